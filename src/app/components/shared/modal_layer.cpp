#include "modal_layer.h"

#include "app/components/shared/popup/click_hold.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/focus_return_path.h"
#include "app/widgets/reading_focus_order.h"

#include "system/state/context_manager.h"
#include "utils/ancestor_lookup.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Where the focus goes back to when its dialog closes: the control that had
// it (or the one built in its place) and that control's parents up to the
// page, nearest first. Kept on the dialog.
class FocusReturn : public QObject
{
public:
    explicit FocusReturn(QObject *dialog)
        : QObject(dialog)
    {
        setObjectName(QStringLiteral("modalFocusReturn"));
    }
    static const FocusReturn *of(const QObject *dialog)
    {
        return dynamic_cast<const FocusReturn *>(dialog->findChild<QObject *>(
            QStringLiteral("modalFocusReturn"), Qt::FindDirectChildrenOnly));
    }
    FocusReturnPath path;
};

} // namespace

class ModalLayer::Barrier : public QWidget
{
public:
    Barrier(ModalLayer *layer, QColor colour)
        : QWidget(layer)
        , m_layer(layer)
        , m_colour(colour)
    {
        setObjectName(QStringLiteral("modalBarrier"));
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        m_layer->dismissFrom(this);
    }

private:
    ModalLayer *m_layer;
    QColor m_colour;
};

ModalLayer::ModalLayer(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("modalLayer"));
    setGeometry(window->rect());
    window->installEventFilter(this);
    installEventFilter(this);
    QWidget::hide();
}

ModalLayer::~ModalLayer()
{
    // Whoever waits on a dialog hears "no answer" rather than waiting forever,
    // from the event loop once the window is gone, so that its guards see the
    // window's widgets gone rather than half destroyed.
    const QList<Entry> entries = std::exchange(m_entries, {});
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return; // the app is going away; nobody waits any more
    app->removeEventFilter(this);
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        QMetaObject::invokeMethod(
            app,
            [done = entries.at(i).done]() mutable { done.complete(QVariant()); },
            Qt::QueuedConnection);
    }
}

QCoro::Task<QVariant> ModalLayer::showDialog(QWidget *dialog, ModalOptions options)
{
    Entry entry;
    entry.options = options;
    if (options.outcome) {
        entry.options.barrierDismissible = false;
        ClickHold::start(dialog);
    }
    // With nothing focused (a popup that opened by itself), the page's
    // widget under the window's middle stands for the place to come back to.
    // It is a container, not a field that would then hold a text cursor.
    entry.focusBefore = QApplication::focusWidget();
    QWidget *before = entry.focusBefore;
    if (!before || !parentWidget()->isAncestorOf(before)) {
        const QRect area = parentWidget()->rect();
        before = parentWidget()->childAt(area.center());
        if (before && (before == this || isAncestorOf(before)))
            before = nullptr;
        while (before && before->focusPolicy() != Qt::NoFocus)
            before = before->parentWidget();
    }
    // A question asked for the window (the one before leaving) stays on top
    // until it is answered: what a page's own work opens meanwhile (an
    // upload's progress, a veil, a result) goes beneath it, where it would
    // otherwise hide the question and leave the way out unanswerable.
    qsizetype at = m_entries.size();
    if (!options.standsAlone) {
        while (at > 0 && m_entries.at(at - 1).options.standsAlone)
            --at;
    }
    auto *back = new FocusReturn(dialog);
    back->path = FocusReturnPath(before, parentWidget());
    // Beneath the question, the focus it holds is not this dialog's to give
    // back: the question's own place is, the page's control before it.
    if (at < m_entries.size() && m_entries.at(at).dialog) {
        if (const FocusReturn *question = FocusReturn::of(m_entries.at(at).dialog)) {
            back->path = question->path;
            entry.focusBefore = nullptr;
        }
    }
    entry.barrier = new Barrier(this, options.barrierColor);
    entry.dialog = dialog;
    dialog->setParent(this);
    dialog->installEventFilter(this);
    if (m_entries.isEmpty())
        qApp->installEventFilter(this);
    m_entries.insert(at, entry);

    setGeometry(parentWidget()->rect());
    QWidget::show();
    raise();
    entry.barrier->setGeometry(rect());
    entry.barrier->show();
    entry.barrier->raise();
    place(entry);
    dialog->show();
    dialog->raise();
    // Placed again now that its parts have their widths: a body that grows
    // with its text (AppGrowingScrollView) knows how tall it is only then.
    place(entry);
    for (qsizetype above = at + 1; above < m_entries.size(); ++above) {
        const Entry &kept = m_entries.at(above);
        if (kept.barrier)
            kept.barrier->raise();
        if (kept.dialog)
            kept.dialog->raise();
    }

    // Focus moves into the dialog when it is the top one: its first control
    // in reading order, the one Tab would reach first. The order of creation
    // is not the eye's (a result's OK is made before the card it sits in),
    // and a scroll area that only carries the dialog's body is no control:
    // Enter there would go nowhere.
    if (at == m_entries.size() - 1) {
        const QList<QWidget *> stops = ReadingFocusOrder::tabStops(dialog);
        (stops.isEmpty() ? dialog : stops.constFirst())->setFocus(Qt::PopupFocusReason);
    }

    const Completer<QVariant> done = entry.done;
    co_return co_await done;
}

QWidget *ModalLayer::topDialog() const
{
    return m_entries.isEmpty() ? nullptr : m_entries.last().dialog.data();
}

ModalLayer *ModalLayer::of(const QWidget *view)
{
    return findInAncestors<ModalLayer>(view);
}

bool ModalLayer::closeDialog(QWidget *dialog, QVariant result)
{
    const auto indexOf = [this](const QWidget *barrier) {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).barrier == barrier)
                return i;
        }
        return qsizetype(-1);
    };
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).dialog != dialog)
            continue;
        // Dialogs above it were opened from it; they go first, unanswered,
        // top first. One that stands alone was opened for the window (the
        // leave question) and stays: it waits for its own answer. Each is
        // found again by its barrier, since a closing dialog's caller may
        // open or close others.
        const QPointer<QWidget> own = m_entries.at(i).barrier;
        QList<QPointer<QWidget>> above;
        for (qsizetype j = m_entries.size() - 1; j > i; --j) {
            if (!m_entries.at(j).options.standsAlone)
                above << m_entries.at(j).barrier;
        }
        for (const QPointer<QWidget> &barrier : std::as_const(above)) {
            const qsizetype at = barrier ? indexOf(barrier) : -1;
            if (at >= 0)
                closeAt(at, QVariant());
        }
        const qsizetype at = own ? indexOf(own) : -1;
        if (at >= 0)
            closeAt(at, result);
        return true;
    }
    return false;
}

bool ModalLayer::closeOnly(QWidget *dialog, QVariant result)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).dialog == dialog) {
            closeAt(i, result);
            return true;
        }
    }
    return false;
}

bool ModalLayer::closeDialogOf(QWidget *inside, QVariant result)
{
    for (QWidget *w = inside; w; w = w->parentWidget()) {
        if (auto *layer = qobject_cast<ModalLayer *>(w->parentWidget()))
            return layer->closeDialog(w, result);
    }
    return false;
}

void ModalLayer::closeAt(qsizetype index, const QVariant &result)
{
    const Entry entry = m_entries.takeAt(index);
    // A closed dialog's change is gone (sent, or given up by its own way out).
    ContextManager::releaseWithin(entry.dialog);
    // Focus goes back only from the top dialog; one closed under another
    // leaves the focus where it is. It goes back before the dialog is hidden:
    // hidden with the keys, the dialog would hand them on "as by Tab" to the
    // control after it in the window's chain (the top bar's home button),
    // which reads as no key's doing and sends them to the pages instead.
    if (index == m_entries.size()) {
        const FocusReturn *back = entry.dialog ? FocusReturn::of(entry.dialog) : nullptr;
        if (back) {
            if (QWidget *place = back->path.target())
                place->setFocus(Qt::PopupFocusReason);
            // The control went while the dialog was open (a table laid out
            // anew by what the dialog did): the one of its name that the page
            // built in its place, or the one that stands where it stood,
            // takes the keys once it shows, unless another dialog has taken
            // them meanwhile.
            if (back->path.awaitsStandIn()) {
                const QPointer<QWidget> below = topDialog();
                QMetaObject::invokeMethod(
                    this,
                    [this, below, path = back->path] {
                        if (topDialog() != below.data())
                            return;
                        if (QWidget *control = path.standIn())
                            control->setFocus(Qt::PopupFocusReason);
                    },
                    Qt::QueuedConnection);
            }
        } else if (entry.focusBefore) {
            entry.focusBefore->setFocus(Qt::PopupFocusReason);
        }
    }
    if (entry.barrier)
        entry.barrier->deleteLater();
    if (entry.dialog) {
        entry.dialog->removeEventFilter(this);
        entry.dialog->hide();
        entry.dialog->deleteLater();
    }
    if (m_entries.isEmpty()) {
        qApp->removeEventFilter(this);
        QWidget::hide();
    }
    // Last: the waiting coroutine resumes inside this call.
    Completer<QVariant> done = entry.done;
    done.complete(result);
}

void ModalLayer::dismissFrom(QWidget *barrier)
{
    if (m_entries.isEmpty() || m_entries.last().barrier != barrier)
        return;
    if (m_entries.last().options.barrierDismissible)
        dismissTop();
}

void ModalLayer::dismissTop()
{
    const Entry &top = m_entries.last();
    if (top.options.onDismiss) {
        // A copy: it may close the dialog and its entry with it.
        const std::function<void()> dismiss = top.options.onDismiss;
        dismiss();
        return;
    }
    closeAt(m_entries.size() - 1, QVariant());
}

namespace {

// The dialog's wish, kept inside `area`: centred, as wide as it asks, as high
// as it needs at that width, never more than the area or its own limits.
QRect fitted(const QWidget *dialog, const QRect &area)
{
    QSize size = dialog->sizeHint().expandedTo(dialog->minimumSize());
    size = size.boundedTo(dialog->maximumSize()).boundedTo(area.size());
    if (dialog->hasHeightForWidth())
        size.setHeight(std::min(
            {area.height(), dialog->maximumHeight(), dialog->heightForWidth(size.width())}));
    QRect geometry(QPoint(0, 0), size);
    geometry.moveCenter(area.center());
    return geometry;
}

} // namespace

void ModalLayer::place(const Entry &entry)
{
    QWidget *dialog = entry.dialog;
    if (!dialog)
        return;
    const QRect area = rect().marginsRemoved(entry.options.insets);
    if (entry.options.fill) {
        dialog->setGeometry(area);
        return;
    }
    dialog->setGeometry(fitted(dialog, area));
}

bool ModalLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_entries.isEmpty() && watched->isWidgetType() &&
        keepKeyboard(static_cast<QWidget *>(watched), event))
        return true;
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        for (const Entry &entry : std::as_const(m_entries)) {
            if (entry.barrier)
                entry.barrier->setGeometry(rect());
            place(entry);
        }
    } else if (watched == this && event->type() == QEvent::LayoutRequest) {
        // A dialog whose size hint changed (a message that appeared inside
        // it) asks its parent, this layer, to lay it out again.
        for (const Entry &entry : std::as_const(m_entries))
            place(entry);
    } else if (event->type() == QEvent::LayoutRequest) {
        for (const Entry &entry : std::as_const(m_entries)) {
            if (entry.dialog == watched)
                place(entry);
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

const char *const kCloseAction = "modalCloseAction";

bool isInside(const QWidget *root, const QWidget *widget)
{
    return widget && (widget == root || root->isAncestorOf(widget));
}

// What Escape presses on a popup that a tap outside does not close: the button
// the popup marked as its close action, else its cross, the one nearest its
// top (then its right), so that the cross of a notice inside the popup's body
// is not taken for it. Nothing when the popup has neither in use.
QAbstractButton *closeActionOf(QWidget *dialog)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->property(kCloseAction).toBool() && button->isVisibleTo(dialog) &&
            button->isEnabled())
            return button;
    }
    QAbstractButton *found = nullptr;
    QPoint foundAt;
    for (CloseIconButton *cross : dialog->findChildren<CloseIconButton *>()) {
        if (!cross->isVisibleTo(dialog) || !cross->isEnabled())
            continue;
        const QPoint at = cross->mapTo(dialog, QPoint(0, 0));
        if (!found || at.y() < foundAt.y() || (at.y() == foundAt.y() && at.x() > foundAt.x())) {
            found = cross;
            foundAt = at;
        }
    }
    return found;
}

} // namespace

void ModalLayer::setCloseAction(QAbstractButton *button)
{
    button->setProperty(kCloseAction, true);
}

void ModalLayer::escapeTop()
{
    if (m_entries.isEmpty())
        return;
    const Entry &top = m_entries.last();
    if (top.options.refuseBack)
        return;
    if (top.options.barrierDismissible) {
        dismissTop();
    } else if (QAbstractButton *action = top.dialog ? closeActionOf(top.dialog) : nullptr) {
        // A popup that only its own controls close: Escape is its close
        // action, with whatever that does after closing (a popup may lead on
        // to another page).
        action->click();
    }
}

void ModalLayer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !m_entries.isEmpty()) {
        escapeTop();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ModalLayer::keepKeyboard(QWidget *widget, QEvent *event)
{
    QWidget *dialog = topDialog();
    if (!dialog)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Looked at once Qt has settled where the focus goes: a control of the
        // dialog that is hidden or deleted hands it on by itself first.
        QMetaObject::invokeMethod(this, &ModalLayer::bringFocusBack, Qt::QueuedConnection);
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        break;
    default:
        return false;
    }
    // Keys of other windows (a menu or a picker the dialog opened) and of the
    // dialog itself go their way; the layer's own Escape and Tab are below.
    if (widget->window() != window() || isInside(dialog, widget) || widget == this)
        return false;
    // The page behind gets nothing: the key is the dialog's.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            escapeTop();
        } else if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            if (!ReadingFocusOrder::moveFocus(dialog, next))
                dialog->setFocus(Qt::PopupFocusReason);
        } else {
            bringFocusBack();
        }
    }
    event->accept();
    return true;
}

void ModalLayer::bringFocusBack()
{
    QWidget *dialog = topDialog();
    if (!dialog || !dialog->isVisible())
        return;
    QWidget *now = QApplication::focusWidget();
    if (isInside(dialog, now))
        return;
    // Another window has the keyboard: a menu or picker opened from the
    // dialog, a file dialog, another application.
    if (now && now->window() != window())
        return;
    if (QWidget *active = QApplication::activeWindow(); active && active != window())
        return;
    const QList<QWidget *> stops = ReadingFocusOrder::tabStops(dialog);
    (stops.isEmpty() ? dialog : stops.constFirst())->setFocus(Qt::PopupFocusReason);
}

bool ModalLayer::focusNextPrevChild(bool next)
{
    // Tab stays inside the top dialog, in reading order; the pages below are
    // out of reach.
    QWidget *dialog = topDialog();
    if (!dialog)
        return QWidget::focusNextPrevChild(next);
    ReadingFocusOrder::moveFocus(dialog, next);
    return true;
}
