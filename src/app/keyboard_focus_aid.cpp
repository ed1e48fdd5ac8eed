#include "keyboard_focus_aid.h"

#include "app/components/global/global_layout.h"
#include "app/components/shared/modal_layer.h"
#include "app/widgets/reading_focus_order.h"
#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/theme/app_theme.h"
#include "style_kit/system/style/theme/app_theme_data.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextEdit>

#include <utility>

namespace {

QColor ringColour()
{
    const AppTheme *theme = AppTheme::active();
    return theme ? theme->dynamicPrimaryColor() : AppThemeData::light().primary;
}

// Drawn around the focused control, kGap outside its edge; it takes no input.
constexpr int kGap = 3;

class FocusRing : public QWidget
{
public:
    explicit FocusRing(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("keyboardFocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    double radius = KeyboardFocusAid::kDefaultRadius;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(ringColour(), 2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const double r = qMin(radius, qMin(box.width(), box.height()) / 2);
        painter.drawRoundedRect(box, r, r);
    }
};

// A scroll area is a stop of its own (its keys scroll it); a text view shows
// its own focus state and is not one of these.
bool isScrollArea(const QWidget *widget)
{
    return qobject_cast<const QAbstractScrollArea *>(widget) &&
           !qobject_cast<const QTextEdit *>(widget) &&
           !qobject_cast<const QPlainTextEdit *>(widget);
}

// A scroll area that is a Tab stop of its own (a letter read by scrolling it
// with the arrows). Any other takes the focus only to scroll (a click on a
// page's empty space): a frame round the whole page or table would point at
// nothing the user can press.
bool isScrollStop(const QWidget *widget)
{
    return isScrollArea(widget) && widget->property(ReadingFocusOrder::kScrollStop).toBool();
}

// The controls that get the ring: buttons, links and cards, drop-down
// buttons (whose own look shows no focus), scroll areas that are stops, and
// any control that asks for it with the property "takesFocusRing" (a painted
// photo that opens on Enter).
bool isRinged(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QComboBox *>(widget) || isScrollStop(widget) ||
           widget->property("takesFocusRing").toBool();
}

// Keys that only change what another key does: pressed alone they are no
// use of the control that has the focus.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

bool isKeyboardReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// The reasons Qt gives when the focus comes back from a closed popup: the
// modal layer's and Qt's own for a menu's window, or the window's when it is
// active again after the menu's window.
bool isReturnReason(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

// A popup: a window of its own that closes when left (a menu, a picker), or
// a dialog on the window's modal layer.
bool isPopup(const QWidget *widget)
{
    return (widget->isWindow() && widget->windowType() == Qt::Popup) ||
           qobject_cast<const ModalLayer *>(widget->parentWidget());
}

// Runs `then` once what the current event set going has run its course: a
// control that a page puts in its layout is shown from the event loop, after
// this event, and placed by the layout requests that its showing posts.
template<typename Then>
void whenSettled(QObject *context, Then then)
{
    QMetaObject::invokeMethod(
        context,
        [context, then] {
            QMetaObject::invokeMethod(
                context,
                [then] {
                    for (int round = 0; round < 4; ++round)
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                    then();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

bool isInPopup(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (isPopup(w))
            return true;
    }
    return false;
}

} // namespace

bool KeyboardFocusAid::isPanelOfWindow(const QWidget *top) const
{
    const QWidget *opener = top->parentWidget();
    return m_window && top->windowType() == Qt::Popup && opener &&
           opener->window() == m_window->window();
}

KeyboardFocusAid::KeyboardFocusAid(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // The focus events carry the reason (keyboard or not); the application's
    // filter sees them for every control of the window.
    qApp->installEventFilter(this);
    FocusLook::setKeysInUse(m_keyboardInUse);
    m_pages = window->findChild<QStackedWidget *>(QStringLiteral("pageStack"));
    if (m_pages)
        connect(m_pages, &QStackedWidget::currentChanged, this, &KeyboardFocusAid::pageShown);
}

KeyboardFocusAid::~KeyboardFocusAid()
{
    qApp->removeEventFilter(this);
    FocusLook::followFocusAlone();
    delete m_ring.data();
}

void KeyboardFocusAid::setKeyboardInUse(bool inUse)
{
    m_keyboardInUse = inUse;
    // The controls that draw their own focus look show it by the same rule.
    FocusLook::setKeysInUse(inUse);
}

QWidget *KeyboardFocusAid::ringedControl() const
{
    return m_ring && m_ring->isVisible() ? m_focused.data() : nullptr;
}

bool KeyboardFocusAid::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        auto *widget = qobject_cast<QWidget *>(watched);
        // Qt hands the focus on "as by Tab" when the focused control is hidden
        // or disabled (a page's part replaced, a step changed, a button that
        // waits for its answer): no Tab was pressed, so no ring; a control
        // that went hands the keys to the control now in its place, or the
        // next one in reading order, and one that waits, or a page left, to
        // the pages, rather than to whatever control comes next in Qt's chain
        // (the top bar's logo, the help button).
        if (!widget)
            break;
        const QPointer<QWidget> before = std::exchange(m_lastFocus, widget);
        // The page that holds it, read now: its place there is read when it
        // loses the keys, which may be in the middle of its deletion, when
        // nothing but its boxes' places may be asked of the page.
        QWidget *shown = m_pages ? m_pages->currentWidget() : nullptr;
        m_focusPage = shown && shown->isAncestorOf(widget) ? shown : nullptr;
        // The keys went elsewhere than where a page put them on arrival: the
        // page no longer moves them up to a control shown later.
        if (m_arrivedOn && widget != m_arrivedOn) {
            m_arrivedOn = nullptr;
            m_pendingPage = nullptr;
        }
        const bool handedOn =
            before && before != widget && (!before->isVisible() || !before->isEnabled());
        if (handedOn && !m_tabKeyDown &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && m_window &&
            widget->window() == m_window->window()) {
            // Over an open popup the pages are out of reach: the modal layer
            // keeps the focus in the popup.
            const ModalLayer *layer = m_window->findChild<ModalLayer *>();
            if (layer && layer->count() > 0) {
                if (m_ring)
                    m_ring->hide();
                break;
            }
            const bool gone = !before->isVisible();
            whenSettled(this, [this, gone, lost = m_lost, widget = QPointer<QWidget>(widget)] {
                if (!m_pages || !widget || !widget->hasFocus())
                    return;
                if (!gone || !focusWhereItStood(lost))
                    m_pages->setFocus(Qt::OtherFocusReason);
            });
            if (m_ring)
                m_ring->hide();
            break;
        }
        if (!m_window)
            break;
        // A panel of its own window that a control of this one opened (the
        // date-range download's) shows the ring on what the keys reach in it:
        // by Tab, given back to it (after a file dialog), or handed back to
        // it by the part that stood in for it while it was busy (a download's
        // button, back from its "downloading" box) while the keyboard is in
        // use; windows of their own beyond that (menus) draw their own focus.
        // A panel opened by keys (a filter's list) shows the ring on the
        // control it gives the keys to.
        const bool inWindow = widget->window() == m_window->window();
        if (!inWindow) {
            const bool backFromStandIn =
                handedOn && reason == Qt::OtherFocusReason && m_keyboardInUse;
            const bool openedByKeys = reason == Qt::PopupFocusReason && m_keyboardInUse;
            if (!isPanelOfWindow(widget->window()) ||
                !(isKeyboardReason(reason) || backFromStandIn || openedByKeys) || !isRinged(widget))
                break;
            m_focused = widget;
            placeRing();
            break;
        }
        // The focus is back from a popup that a key closed: given back while
        // the key is delivered, or later when the window is active again.
        bool backByKeyboard = false;
        if (!isInPopup(widget)) {
            // Or back from a window of its own (a file dialog) that the keys
            // answered: the last input was a key.
            backByKeyboard =
                isReturnReason(reason) && (m_keyDown || m_keyboardClosedPopup || m_keyboardInUse);
            m_keyboardClosedPopup = false;
        }
        if (!isRinged(widget)) {
            QStackedWidget *pages =
                m_window->findChild<QStackedWidget *>(QStringLiteral("pageStack"));
            // Back from a closed popup (a result's OK) on a part of the page
            // rather than on a control: the control that had the keys went
            // while the popup was open (the row's button of a list loaded
            // again). While the keyboard is in use the page gets them as a
            // page opened by keys does, on its first control with the ring.
            if (m_keyboardInUse && reason == Qt::PopupFocusReason &&
                !(widget->focusPolicy() & Qt::TabFocus) && !isInPopup(widget) && pages &&
                pages->currentWidget() && pages->currentWidget()->isAncestorOf(widget)) {
                m_pendingPage = pages->currentWidget();
                queuePageFocus();
                break;
            }
            // A part of the page that took the keys for its controls (the
            // step a form shows after the last): while the keyboard is in
            // use its first control has them, where the eye finds them, as
            // on a page opened by keys.
            if (m_keyboardInUse && reason == Qt::OtherFocusReason &&
                !(widget->focusPolicy() & Qt::TabFocus) && !isInPopup(widget) && pages &&
                pages->currentWidget() && pages->currentWidget()->isAncestorOf(widget)) {
                QMetaObject::invokeMethod(
                    this,
                    [part = QPointer<QWidget>(widget)] {
                        if (!part || !part->hasFocus())
                            return;
                        if (QWidget *first = ReadingFocusOrder::arrivalStop(part))
                            first->setFocus(Qt::ShortcutFocusReason);
                    },
                    Qt::QueuedConnection);
            }
            break;
        }
        m_focused = widget;
        // A dialog that opens puts the keys on its button: while the keyboard
        // is in use the ring shows where Enter goes; opened by a click, the
        // dialog shows it with the first key, as a page does.
        const bool intoDialog =
            reason == Qt::PopupFocusReason && isInPopup(widget) && (m_keyboardInUse || m_keyDown);
        // The ring that comes back with the focus marks the popup's opener. A
        // scroll area opens no popup: the focus lands on one (a table, a page)
        // when the opener took none, and a ring round the whole table or card
        // would point at nothing the user pressed. Tab rings it as a stop.
        // Focus that code hands on "as by a key" (back after a file dialog,
        // after a sort) is ringed only while the keys are in use: after a
        // click (on a page's empty space, whose scroll area took the focus)
        // no ring shows until a key is pressed.
        const bool byKeys = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            (reason == Qt::ShortcutFocusReason && m_keyboardInUse);
        if (byKeys || (backByKeyboard && !isScrollArea(widget)) || intoDialog) {
            // What the keys reach shows whole, its ring too, not cut at the
            // edge of the page or dialog that scrolls it.
            ReadingFocusOrder::reveal(widget);
            placeRing();
        } else if (m_ring)
            m_ring->hide();
        break;
    }
    case QEvent::Hide:
        if (m_keyDown && watched->isWidgetType() && isPopup(static_cast<QWidget *>(watched)))
            m_keyboardClosedPopup = true;
        // A popup window that the user closed in the app (Escape, a pick, a
        // click on the window): the keys go back to the window.
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow() &&
            static_cast<QWidget *>(watched)->windowType() == Qt::Popup &&
            (m_keyDown || m_pressInApp))
            keysBackToTheWindow();
        // The veil over a page that waits for the keys has gone.
        if (m_pendingPage && watched->isWidgetType() &&
            qobject_cast<ModalLayer *>(static_cast<QWidget *>(watched)->parentWidget()))
            queuePageFocus();
        if (watched == m_focused) {
            m_focused = nullptr;
            if (m_ring)
                m_ring->hide();
        }
        break;
    case QEvent::FocusOut:
        if (watched == m_focused) {
            m_focused = nullptr;
            if (m_ring)
                m_ring->hide();
        }
        if (watched == m_lastFocus)
            noteWhereKeysWere(static_cast<QFocusEvent *>(event)->reason());
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The ring may live in an ancestor above the control's parent: a box
        // between them that moves (a message shown above it pushes the rest
        // down) carries the control away from a ring that is not told.
        if (m_focused && m_ring && m_ring->isVisible() && watched->isWidgetType() &&
            (watched == m_focused || static_cast<QWidget *>(watched)->isAncestorOf(m_focused)))
            placeRing();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A click: what closes now is the mouse's doing. One outside the
        // app's windows (on another program, while a popup holds the mouse)
        // leaves the keys where that program takes them.
        m_pressInApp =
            QApplication::topLevelAt(
                static_cast<QMouseEvent *>(event)->globalPosition().toPoint()) != nullptr;
        m_keyDown = false;
        m_keyboardClosedPopup = false;
        setKeyboardInUse(false);
        m_pendingPage = nullptr;
        m_arrivedOn = nullptr;
        break;
    case QEvent::Show:
        // The window asks for the keys when it first shows: without a window
        // manager (a kiosk session) nothing else makes it active, and the
        // keys would reach it with no ring and no text cursor shown.
        if (!m_activationAsked && m_window && watched == m_window->window()) {
            m_activationAsked = true;
            m_window->window()->activateWindow();
        }
        // A page that opened before its controls came (a list that loads)
        // gets the keys once one is there.
        if (m_pendingPage && watched->isWidgetType() &&
            (watched == m_pendingPage ||
             m_pendingPage->isAncestorOf(static_cast<QWidget *>(watched))))
            queuePageFocus();
        break;
    case QEvent::WindowDeactivate:
        // Another window takes the keys (a file dialog): what its user does
        // there (typing a file name) is no key on this window's controls.
        if (m_window && watched == m_window->window())
            m_keysWhenLeft = m_keyboardInUse || m_keyDown;
        break;
    case QEvent::WindowActivate:
        // Back from it: the control that it hands the keys back to shows the
        // ring only when the keys opened it as well as answered it; after a
        // click on its opener it shows with the first key.
        if (m_window && watched == m_window->window() && !m_keysWhenLeft)
            setKeyboardInUse(false);
        break;
    case QEvent::KeyRelease:
        // Space presses a button when it is let go.
        noteKeyDown();
        break;
    case QEvent::KeyPress: {
        noteKeyDown();
        // The user's next key goes where they put it, not to a page that
        // opens later.
        m_pendingPage = nullptr;
        m_arrivedOn = nullptr;
        setKeyboardInUse(true);
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The first key on a control that a click, or code after a click,
        // gave the focus shows where the keys are before it acts.
        if (!isModifierKey(key) && m_focused && watched == m_focused && m_focused->hasFocus() &&
            !(m_ring && m_ring->isVisible()))
            placeRing();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !m_tabKeyDown) {
            // Whatever focus moves while this key is delivered was asked for.
            m_tabKeyDown = true;
            QMetaObject::invokeMethod(
                this, [this] { m_tabKeyDown = false; }, Qt::QueuedConnection);
        }
        auto *button = qobject_cast<QAbstractButton *>(m_focused.data());
        if (button && watched == button && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
            button->isEnabled()) {
            button->click();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardFocusAid::noteWhereKeysWere(Qt::FocusReason reason)
{
    QWidget *control = m_lastFocus;
    QWidget *page = m_focusPage;
    if (!control || !page || !page->isAncestorOf(control)) {
        m_lost = {};
        return;
    }
    m_lost.control = m_lastFocus;
    m_lost.page = page;
    m_lost.place = QRect(control->mapTo(page, QPoint(0, 0)), control->size());
    if (reason != Qt::OtherFocusReason)
        return;
    // A control deleted with the keys (a part of the page built anew) clears
    // them and hands them to nobody: they would reach the window itself, and
    // the next key would start over from its first control.
    whenSettled(this, [this, lost = m_lost] {
        if ((lost.control && lost.control->isVisible()) || !m_window ||
            m_window->window()->focusWidget())
            return;
        if (const ModalLayer *layer = m_window->findChild<ModalLayer *>();
            layer && layer->count() > 0)
            return;
        focusWhereItStood(lost);
    });
}

bool KeyboardFocusAid::focusWhereItStood(const LostPlace &lost)
{
    QWidget *page = lost.page;
    if (!m_pages || !page || m_pages->currentWidget() != page || !page->isVisible())
        return false;
    QWidget *target = ReadingFocusOrder::stopAtOrAfter(page, lost.place);
    if (!target)
        return false;
    // As code hands it on: the ring shows while the keyboard is in use.
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void KeyboardFocusAid::keysBackToTheWindow()
{
    if (std::exchange(m_keysBackQueued, true))
        return;
    // A popup window takes the keyboard from the X server while it is open
    // and lets it go when it closes; the server then sends the keys to the
    // window that had them before. When that was a window that has gone (a
    // file dialog opened from a panel), they go to no window at all: a
    // window manager would give them to the app's window, but a kiosk
    // session has none. The window asks for them itself, and Qt gives them
    // to the control that had them there (the popup's opener).
    whenSettled(this, [this] {
        m_keysBackQueued = false;
        QWidget *window = m_window ? m_window->window() : nullptr;
        if (!window || !window->isVisible() || window->isMinimized() ||
            QApplication::activePopupWidget() || QApplication::activeModalWidget())
            return;
        window->activateWindow();
    });
}

void KeyboardFocusAid::noteKeyDown()
{
    if (std::exchange(m_keyDown, true))
        return;
    QMetaObject::invokeMethod(
        this, [this] { m_keyDown = false; }, Qt::QueuedConnection);
}

void KeyboardFocusAid::placeRing()
{
    QWidget *parent = m_focused ? m_focused->parentWidget() : nullptr;
    if (!parent)
        return;
    // The ring lives in the nearest box that holds it whole, so that a tight
    // parent does not cut it; it stays inside a scrolled content, whose moves
    // it then follows. A scroll area, as large as the page it scrolls, has
    // its ring just inside its edge.
    const int gap = isScrollArea(m_focused) ? 0 : kGap;
    QRect place = m_focused->geometry().adjusted(-gap, -gap, gap, gap);
    while (!parent->rect().contains(place) && !parent->isWindow() && parent->parentWidget() &&
           !qobject_cast<QAbstractScrollArea *>(parent->parentWidget()->parentWidget())) {
        place.translate(parent->pos());
        parent = parent->parentWidget();
    }
    // A control at the very edge of a scrolled content (a card flush with the
    // page's left side) keeps its ring whole on its own edge rather than cut.
    place = place.intersected(parent->rect());
    if (!m_ring)
        m_ring = new FocusRing(parent);
    else if (m_ring->parentWidget() != parent)
        m_ring->setParent(parent);
    const QVariant radius = m_focused->property("focusRingRadius");
    static_cast<FocusRing *>(m_ring.data())->radius =
        (radius.isValid() ? radius.toDouble() : kDefaultRadius) + kGap;
    m_ring->setGeometry(place);
    m_ring->show();
    m_ring->raise();
}

void KeyboardFocusAid::pageShown()
{
    auto *pages = qobject_cast<QStackedWidget *>(sender());
    if (!m_keyboardInUse || !pages || !pages->currentWidget())
        return;
    // A page opened from the keyboard (Enter on a sidebar entry or a page's
    // button): the next key belongs on the page's first field or main
    // control, not on the frame's first button ten stops away.
    m_pendingPage = pages->currentWidget();
    m_arrivedOn = nullptr;
    queuePageFocus();
}

void KeyboardFocusAid::queuePageFocus()
{
    if (std::exchange(m_pageFocusQueued, true))
        return;
    QMetaObject::invokeMethod(this, &KeyboardFocusAid::focusPendingPage, Qt::QueuedConnection);
}

void KeyboardFocusAid::focusPendingPage()
{
    m_pageFocusQueued = false;
    QWidget *page = m_pendingPage;
    if (!page || !page->isVisible() || !m_window)
        return;
    // A popup over the page (its loading veil) holds the keys until it
    // closes; the page gets them then.
    if (const ModalLayer *layer = m_window->findChild<ModalLayer *>(); layer && layer->count() > 0)
        return;
    // The part of the page that is its own: the frame's bars around it
    // repeat on every page.
    QWidget *main = page;
    if (auto *frame = qobject_cast<GlobalLayout *>(page); frame && frame->body())
        main = frame->body();
    else if (auto *inner = page->findChild<GlobalLayout *>(); inner && inner->body())
        main = inner->body();
    QWidget *now = QApplication::focusWidget();
    // The page put the keys on a field of its own (a text field, which shows
    // them, or a control with its ring). A part that holds them (a list's
    // loading box), or a control that the page's stack gave them back to
    // unseen (the one it had when the page was left), is no such choice; nor
    // is the control that the arrival itself chose.
    const bool arrivedThere = m_arrivedOn && now == m_arrivedOn;
    const bool chosen =
        !arrivedThere && now && main->isAncestorOf(now) &&
        (isRinged(now) ? ringedControl() == now : bool(now->focusPolicy() & Qt::TabFocus));
    if (chosen) {
        m_pendingPage = nullptr;
        m_arrivedOn = nullptr;
        return;
    }
    // The first control in reading order, never a destructive one (a
    // service's "disconnect" at the top of its page).
    QWidget *first = ReadingFocusOrder::arrivalStop(main);
    if (!first || (arrivedThere && first == now))
        return; // its controls come later, or the arrival put the keys there
    // The page stays pending: a part above that comes with a later answer
    // (a period row over the tabs) takes the keys up to its first control,
    // until the user presses a key, clicks or moves the keys.
    m_arrivedOn = first;
    // As by a key: the ring shows, a text field shows its own focus look.
    if (first->hasFocus())
        first->clearFocus();
    first->setFocus(Qt::ShortcutFocusReason);
}
