#pragma once

#include <QColor>
#include <QMargins>
#include <QVariant>

#include <functional>

#include <QCoro/QCoroTask>

class QWidget;

// How a modal surface is shown.
struct AppModalOptions
{
    // A tap outside the dialog (or Escape) closes it with no result.
    bool barrierDismissible = true;
    QColor barrierColor = QColor(0, 0, 0, 0x8A);
    // Room kept free between the window's edges and the dialog.
    QMargins insets = {40, 24, 40, 24};
    // Escape (the back action) never closes it, even when a tap outside does.
    bool refuseBack = false;
    // Stretch the dialog over the window less the insets, instead of giving
    // it its own size.
    bool fill = false;
    // It tells how something the user did ended (done, refused, failed, or
    // not known): it appears where the user may still be clicking, so clicks
    // that come while it appears are ignored, and only its own controls and
    // Escape close it, never a tap outside, before it has been read.
    bool outcome = false;
    // It was opened for the window, not from the dialog below it (the
    // question before leaving): a dialog below that closes leaves it open,
    // where otherwise the dialogs above a closing one close with it.
    bool standsAlone = false;
    // A tap outside or Escape that would close it runs this instead: the
    // dialog's own way out, which may ask before it closes.
    std::function<void()> onDismiss;
};

/*
 * What the kit needs of the window's modal layer: show a surface as a modal
 * dialog and wait for its result, and close it again. The app's modal layer
 * implements it; the kit's dialogs, sheets and the app's popups find it from
 * any widget of the window, so the kit stays free of the app's components.
 */
class AppModalHost
{
public:
    virtual ~AppModalHost() = default;

    // Takes ownership of `dialog`; delivers its result (null when dismissed).
    virtual QCoro::Task<QVariant> showModal(QWidget *dialog, AppModalOptions options) = 0;
    // False when `dialog` is not open on this host.
    virtual bool closeModal(QWidget *dialog, QVariant result) = 0;
    // The dialog that takes input now; nullptr when none is open.
    virtual QWidget *topModal() const = 0;

    // The host that a window ancestor of `view` holds; nullptr when none does.
    static AppModalHost *of(const QWidget *view);
    // Closes the dialog that holds `inside`, on whichever host shows it.
    static bool closeModalOf(QWidget *inside, QVariant result = {});
    // Whether `view` lies beneath the open dialog of its window's host: under
    // its veil or its card, out of reach until the dialog closes. A view of
    // the dialog itself, or of a window that the dialog opened, is not.
    static bool isBehindModal(const QWidget *view);
    // What "back" means for a view: close the dialog that holds it, or, on a
    // page, close the top page through the app's navigator.
    static void popFrom(QWidget *view);
};
