/*
 * Opens modal dialogs on the AppModalHost found from a context widget and tracks the latest in
 * m_currentPopUp. The prepared dialogs fill in parameters and end in showBasicDialog(), or in
 * showFullWindow() for pages; both remember the surface, hand it to the host and resume when its
 * result arrives. The default button callbacks, and the methods that replace a dialog, close the
 * tracked one through dismissCurrentPopUp(). Only one pointer is kept, so opening a second dialog
 * without dismissing the first puts the first out of that method's reach.
 */
#include "app_dialog.h"

#include "style_kit/app/components/global/error_view.h"
#include "style_kit/system/popup/app_full_window_frame.h"
#include "style_kit/system/popup/app_modal_host.h"
#include "style_kit/system/services/kit_logger.h"

AppDialog &AppDialog::instance()
{
    static AppDialog dialog;
    return dialog;
}

void AppDialog::remember(QWidget *dialog)
{
    // Overwrites the old entry without closing it; callers that mean to replace a dialog call
    // dismissCurrentPopUp() first.
    m_currentPopUp = dialog;
}

void AppDialog::dismissCurrentPopUp()
{
    // A dialog that is already gone is simply forgotten.
    if (m_currentPopUp)
        AppModalHost::closeModalOf(m_currentPopUp);
    resetPopUp();
}

std::function<void()> AppDialog::orDismiss(std::function<void()> action)
{
    // A given action is used as it is, with no dismissal added to it.
    if (action)
        return action;
    // The tracked dialog is looked up when the button is pressed, because the view does not exist
    // yet while its parameters are being filled in.
    return [this] { dismissCurrentPopUp(); };
}

QCoro::Task<QVariant> AppDialog::showBasicDialog(QWidget *context,
                                                 AppDialogView *view,
                                                 bool barrierDismissible,
                                                 bool disableBackButton)
{
    AppModalHost *host = AppModalHost::of(context);
    if (!host) {
        kitLogger().w(QStringLiteral("AppDialog: no modal host for the dialog"));
        // The view was handed over by the caller and no host will take it, so it is deleted here.
        // The null result looks the same to the caller as a dismissed dialog.
        delete view;
        co_return QVariant();
    }
    AppModalOptions options;
    options.barrierDismissible = barrierDismissible;
    options.refuseBack = disableBackButton;
    // Must come before the await: the coroutine resumes only after the dialog has closed, and the
    // buttons need the entry while it is open.
    remember(view);
    co_return co_await host->showModal(view, options);
}

QCoro::Task<> AppDialog::sConfirmation(QWidget *context,
                                       QString message,
                                       QString title,
                                       ConfirmationOptions options)
{
    AppDialogView::Params params;
    params.title = title;
    params.message = message;
    params.confirmText = options.confirmText;
    params.confirmCallback = orDismiss(options.confirmCallback);
    params.cancelText = options.cancelText;
    params.cancelCallback = orDismiss(options.cancelCallback);
    params.type = AppDialogType::basic;
    co_await showBasicDialog(context, new AppDialogView(params));
}

QCoro::Task<> AppDialog::sInformation(QWidget *context, QString message, InformationOptions options)
{
    AppDialogView::Params params;
    params.title = options.title;
    params.message = message;
    params.confirmText = options.confirmText;
    params.confirmCallback = orDismiss(options.confirmCallback);
    params.type = AppDialogType::basic;
    co_await showBasicDialog(
        context, new AppDialogView(params), options.barrierDismissible, options.disableBackButton);
}

QCoro::Task<> AppDialog::sNoInternet(QWidget *context)
{
    // No callbacks are set, so both buttons get the dismissing default. The caller learns only
    // that the dialog ended, not which button was pressed.
    ConfirmationOptions options;
    options.confirmText = QStringLiteral("Coba Lagi");
    options.cancelText = QStringLiteral("Cancel");
    co_await sConfirmation(context,
                           QStringLiteral("Koneksi internet Anda tidak terhubung / tidak bekerja"),
                           QStringLiteral("Koneksi Internet Error"),
                           options);
}

QCoro::Task<> AppDialog::sAuthError(QWidget *context)
{
    InformationOptions options;
    options.title = QStringLiteral("Sesi Berakhir");
    options.confirmText = QStringLiteral("Login");
    // With outside taps and the back action both refused, the user's way out is the confirm
    // button, whose default closes the dialog.
    options.barrierDismissible = false;
    options.disableBackButton = true;
    co_await sInformation(
        context, QStringLiteral("Sesi login anda telah berakhir, silahkan login lagi."), options);
}

QCoro::Task<> AppDialog::sApiError(QWidget *context)
{
    // Closes the tracked dialog first, so that the error replaces it instead of stacking on top.
    dismissCurrentPopUp();
    // Not awaited: the caller goes on while the dialog stays.
    sInformation(context, QStringLiteral("This is Api Error Dialog"));
    co_return;
}

QCoro::Task<>
AppDialog::sTyped(QWidget *context, QString title, QString message, AppDialogType type)
{
    AppDialogView::Params params;
    params.title = title;
    params.message = message;
    params.confirmText = QStringLiteral("OK");
    // An empty action selects the dismissing default.
    params.confirmCallback = orDismiss({});
    params.type = type;
    co_await showBasicDialog(context, new AppDialogView(params));
}

QCoro::Task<> AppDialog::sError(QWidget *context)
{
    co_await sTyped(context,
                    QStringLiteral("Error Dialog"),
                    QStringLiteral("This is Error Dialog"),
                    AppDialogType::error);
}

QCoro::Task<> AppDialog::sWarning(QWidget *context)
{
    co_await sTyped(context,
                    QStringLiteral("Warning Dialog"),
                    QStringLiteral("This is Warning Dialog"),
                    AppDialogType::warning);
}

QCoro::Task<> AppDialog::sSuccess(QWidget *context)
{
    // Goes through sInformation(), so the type stays basic, unlike the error and warning dialogs.
    InformationOptions options;
    options.title = QStringLiteral("Success Dialog");
    options.confirmText = QStringLiteral("Ok");
    co_await sInformation(context, QStringLiteral("This is Success Dialog"), options);
}

QCoro::Task<QVariant> AppDialog::showFullWindow(QWidget *context, QWidget *page, bool dismissible)
{
    AppModalHost *host = AppModalHost::of(context);
    if (!host) {
        kitLogger().w(QStringLiteral("AppDialog: no modal host for the page"));
        // Same ownership rule as in showBasicDialog(): without a host the page is deleted here.
        delete page;
        co_return QVariant();
    }
    auto *frame = new AppFullWindowFrame(page);
    AppModalOptions options;
    options.barrierDismissible = dismissible;
    // One flag drives both ways out: when it is false, neither a tap outside nor Escape closes the
    // page.
    options.refuseBack = !dismissible;
    // Zero insets let the frame reach the window's edges; the default would keep 40 free at the
    // sides and 24 above and below.
    options.insets = {};
    remember(frame);
    co_return co_await host->showModal(frame, options);
}

QCoro::Task<QVariant> AppDialog::sFullScreenDialog(QWidget *context, QWidget *page)
{
    dismissCurrentPopUp();
    co_return co_await showFullWindow(context, page, true);
}

QCoro::Task<> AppDialog::sServerMaintenanceFullScreen(QWidget *context)
{
    dismissCurrentPopUp();
    auto *page =
        new ErrorView(QString(),
                      QStringLiteral("Oops..."),
                      QStringLiteral("Unfortunately something is wrong. Please try again."));
    // On an open host neither a tap outside nor Escape ends this wait; the modal has to be closed
    // from code, for example by dismissCurrentPopUp().
    co_await showFullWindow(context, page, false);
    // The service lives for the run, so `this` is still there.
    resetPopUp();
}
