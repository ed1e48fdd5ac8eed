#pragma once

#include "style_kit/system/popup/app_modal_host.h"
#include "utils/completer.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QVariant>
#include <QWidget>

using ModalOptions = AppModalOptions;

/*
 * The one layer of a window on which dialogs, veils and popups live, above the
 * page stack. Each shown dialog gets a dimming barrier under it and an
 * awaitable result; later dialogs stack above earlier ones, and only the top
 * one takes input. Pages know nothing of it: closing a page never closes a
 * dialog, and a dialog closes only through closeDialog() (its own buttons call
 * closeDialogOf) or, when dismissible, a tap outside or Escape (unless the
 * options refuse the back action). A dialog that tells an outcome is never
 * dismissible and ignores the clicks that come while it appears (ClickHold).
 * Escape on a dialog that a tap outside does not close presses its close
 * action: the button marked as such, else its close cross, when it has one.
 * It is the style kit's modal host too.
 *
 * The top dialog holds the keyboard while it is open: it takes the focus when
 * it opens, Tab and Shift+Tab go round its own controls, a focus that lands
 * behind it (a page that focuses a field of its own, a control of the dialog
 * hidden or replaced) comes back into it, and keys meant for the page behind
 * reach the dialog instead. Windows of their own (a menu, a picker, a file
 * dialog) that a dialog opens keep their focus.
 *
 * The layer owns the dialogs given to it and deletes them when they close.
 */
class QAbstractButton;

class ModalLayer : public QWidget, public AppModalHost
{
    Q_OBJECT

public:
    // Covers `window` (its parent) and follows its size.
    explicit ModalLayer(QWidget *window);
    ~ModalLayer() override;

    // Shows the dialog centred; delivers what it was closed with (null when
    // dismissed, or when the window went away first).
    QCoro::Task<QVariant> showDialog(QWidget *dialog, ModalOptions options = {});
    // Closes the dialog (and any dialog above it) with the result.
    bool closeDialog(QWidget *dialog, QVariant result = {});
    // Closes this dialog alone: any dialog above it stays open (a waiting veil
    // that goes away under a popup).
    bool closeOnly(QWidget *dialog, QVariant result = {});
    // Closes the dialog that holds `inside`, on whichever layer shows it.
    static bool closeDialogOf(QWidget *inside, QVariant result = {});

    int count() const { return int(m_entries.size()); }
    QWidget *topDialog() const;
    static ModalLayer *of(const QWidget *view);
    // Marks the button that Escape presses on a dialog that a tap outside does
    // not close: the one way out that the dialog offers ("OK", "Tutup").
    static void setCloseAction(QAbstractButton *button);

    QCoro::Task<QVariant> showModal(QWidget *dialog, AppModalOptions options) override
    {
        return showDialog(dialog, options);
    }
    bool closeModal(QWidget *dialog, QVariant result) override
    {
        return closeDialog(dialog, std::move(result));
    }
    QWidget *topModal() const override { return topDialog(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    class Barrier;
    struct Entry
    {
        QPointer<QWidget> barrier;
        QPointer<QWidget> dialog;
        ModalOptions options;
        Completer<QVariant> done;
        QPointer<QWidget> focusBefore;
    };

    void dismissFrom(QWidget *barrier);
    // A tap outside or Escape on the top dialog that allows it.
    void dismissTop();
    void place(const Entry &entry);
    void closeAt(qsizetype index, const QVariant &result);
    void escapeTop();
    // Keys and focus of the layer's window while a dialog is open.
    bool keepKeyboard(QWidget *widget, QEvent *event);
    void bringFocusBack();

    QList<Entry> m_entries;
};
