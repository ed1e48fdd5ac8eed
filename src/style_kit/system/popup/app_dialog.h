#pragma once

#include "style_kit/app/components/popup/app_dialog_view.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>

struct AppDialogConfirmationOptions
{
    QString confirmText = QStringLiteral("OK");
    std::function<void()> confirmCallback; // none: dismissCurrentPopUp
    QString cancelText = QStringLiteral("Batal");
    std::function<void()> cancelCallback; // none: dismissCurrentPopUp
};
struct AppDialogInformationOptions
{
    bool barrierDismissible = true;
    std::function<void()> confirmCallback; // none: dismissCurrentPopUp
    QString confirmText = QStringLiteral("OK");
    bool disableBackButton = false;
    std::optional<QString> title;
};

/*
 * The kit's dialog service: opens AppDialogView cards (and whole pages) as
 * modal dialogs on the window's modal host, remembers the dialog built last so
 * that a later call can close it, and offers prepared dialogs with fixed texts.
 * One instance for the run; only the component gallery uses it. The prepared
 * texts are literals, not translation keys.
 *
 * A dialog closed by a tap outside or Escape is no longer there to close: the
 * next dismissCurrentPopUp() closes nothing and only forgets it.
 */
class AppDialog
{
public:
    static AppDialog &instance();

    using ConfirmationOptions = AppDialogConfirmationOptions;
    using InformationOptions = AppDialogInformationOptions;

    // Shows the view (owned from here on); delivers the dialog's result.
    QCoro::Task<QVariant> showBasicDialog(QWidget *context,
                                          AppDialogView *view,
                                          bool barrierDismissible = true,
                                          bool disableBackButton = false);
    QCoro::Task<> sConfirmation(QWidget *context,
                                QString message,
                                QString title,
                                ConfirmationOptions options = {});
    QCoro::Task<> sInformation(QWidget *context, QString message, InformationOptions options = {});

    void dismissCurrentPopUp();
    void resetPopUp() { m_currentPopUp.clear(); }
    QWidget *currentPopUp() const { return m_currentPopUp; }

    QCoro::Task<> sNoInternet(QWidget *context);
    QCoro::Task<> sAuthError(QWidget *context);
    // Completes at once; the dialog stays until it is closed.
    QCoro::Task<> sApiError(QWidget *context);
    QCoro::Task<> sError(QWidget *context);
    QCoro::Task<> sWarning(QWidget *context);
    QCoro::Task<> sSuccess(QWidget *context);
    // The page fills the window; a tap outside it (there is none) or Escape closes it.
    QCoro::Task<QVariant> sFullScreenDialog(QWidget *context, QWidget *page);
    QCoro::Task<> sServerMaintenanceFullScreen(QWidget *context);

private:
    AppDialog() = default;
    void remember(QWidget *dialog);
    std::function<void()> orDismiss(std::function<void()> action);
    // A one-button dialog whose confirm button is coloured by the type.
    QCoro::Task<> sTyped(QWidget *context, QString title, QString message, AppDialogType type);
    QCoro::Task<QVariant> showFullWindow(QWidget *context, QWidget *page, bool dismissible);

    QPointer<QWidget> m_currentPopUp;
};
