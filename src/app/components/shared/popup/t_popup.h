#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class AppElevatedButton;

/*
 * The card of TPopup's dialogs: the content column and one button, at most
 * maxWidth wide and 500 high (the content scrolls beyond). The button sits at the right (with room
 * after it), or where actionsAlignment puts it. The view never closes itself: its callback decides.
 */
class TPopupView : public QWidget
{
    Q_OBJECT

public:
    struct Params
    {
        QString confirmText;
        std::function<void()> onConfirm;
        QList<QWidget *> content;
        double maxWidth = 500;
        // Where the button sits in its row; none: at the right, 48 from the edge.
        std::optional<Qt::Alignment> actionsAlignment;
    };

    explicit TPopupView(Params params, QWidget *parent = nullptr);

    AppElevatedButton *confirmButton() const { return m_confirm; }
    QRect cardRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppElevatedButton *m_confirm;
};

/*
 * The app's card dialogs: a custom one (content and one button) and the two
 * prepared ones, the server-error popup and the app-not-accessible popup. One
 * instance for the run; it keeps nothing between calls. Every dialog is shown
 * on the modal layer of the window that holds the given context and can be
 * closed by a tap outside it, but the server-error popup: it tells how a
 * request ended, and only its button (or Escape) closes it.
 */
class TPopup
{
public:
    static TPopup &instance();

    TPopup(const TPopup &) = delete;
    TPopup &operator=(const TPopup &) = delete;

    QCoro::Task<> sCustom(QList<QWidget *> content,
                          std::function<void()> onConfirm,
                          QString confirmText,
                          QWidget *context,
                          double maxWidth,
                          std::optional<Qt::Alignment> actionsAlignment = std::nullopt);
    // Shows the view (owned from here on); delivers the dialog's result.
    QCoro::Task<QVariant> showBasicDialog(QWidget *context, QWidget *view);

    // The server-error popup; its "ok" button closes it.
    QCoro::Task<> globalError(QWidget *context);
    // The same popup telling the server's own reason for refusing, under a
    // refusal's title (the usual title and text when it is empty).
    QCoro::Task<> globalErrorSaying(QWidget *context, QString message);
    // This version of the app may not be used; "download" opens the download
    // page in the browser and leaves the popup open.
    QCoro::Task<> appNotAccessible(QWidget *context);

    static inline const QString kSorryImage = QStringLiteral("assets/images/feeling-sorry.svg");

private:
    TPopup() = default;
};
