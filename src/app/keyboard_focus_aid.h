#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QStackedWidget;
class QWidget;

/*
 * Keyboard use of the window's own controls, in one place so that every
 * button, link, card and icon button behaves alike:
 * - the control that the keys put the focus on shows one ring in the theme's
 *   primary colour (controls with a text cursor show their own focus state),
 *   also when the focus comes back to it from a popup that the keyboard
 *   closed (Escape, or Enter or Space on the popup's button): Qt gives it
 *   back with a reason of its own, the same as after a click; after a click
 *   none shows, also where code then hands the focus on as by a key (back
 *   from a file dialog that a click opened or answered), until the first
 *   key shows it where the focus is;
 *   a scroll area that is a Tab stop (its arrows scroll it) shows it just
 *   inside its edge; no other scroll area, nor a page, ever shows one;
 * - Enter and Return activate the focused button or card, as Space does;
 * - a panel of its own window that a control of the window opened (a
 *   filter's list, the date range's download) shows the ring on what the keys
 *   reach in it, and on the control it starts on when the keys opened it;
 * - the keys of a control that goes (hidden, or deleted with a part built
 *   anew) go to the control now in its place, else the next one in reading
 *   order, not to the control that happens to come next in Qt's chain, nor
 *   to nobody; those of a control that waits (disabled) go to the pages;
 * - a control that the keys reach is scrolled whole into view;
 * - a part of a page that takes the keys for its controls (a form's next
 *   step) hands them, while the keyboard is in use, to its first control;
 * - a dialog opened while the keyboard is in use opens with the ring on the
 *   control that has the keys;
 * - a page opened while the keyboard is in use (the user's last input was a
 *   key) gets the keys on its first control, with the ring, once it has one;
 *   a key or a click before that leaves the focus to the user;
 * - the window asks to be the active one when it first shows, and again
 *   once a popup window that the user closed in it has gone (without a
 *   window manager nothing else gives it the keys back);
 * - the controls that draw their own focus look show it by the ring's rule
 *   (FocusLook): after a click none shows until a key is pressed.
 * The root view installs one for its window; it reads the focus and key
 * events of the window's controls through the application's event filter.
 */
class KeyboardFocusAid : public QObject
{
    Q_OBJECT

public:
    explicit KeyboardFocusAid(QWidget *window);
    ~KeyboardFocusAid() override;

    // The ring's corner radius for a control; a control may ask for its own
    // with the dynamic property "focusRingRadius".
    static constexpr double kDefaultRadius = 8;

    // The control the ring is drawn around now, or nullptr.
    QWidget *ringedControl() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeRing();
    void noteKeyDown();
    void setKeyboardInUse(bool inUse);
    // Once no popup is open, the window asks for the keys again.
    void keysBackToTheWindow();
    // The control that had the keys loses them: where it stood on its page,
    // for the control that takes its place should it go.
    void noteWhereKeysWere(Qt::FocusReason reason);
    struct LostPlace
    {
        QPointer<QWidget> control;
        QPointer<QWidget> page;
        QRect place; // in the page
    };
    // The keys to the stop where the control that lost them stood, or to the
    // next one in reading order; false when its page is no longer shown.
    bool focusWhereItStood(const LostPlace &lost);
    void pageShown();
    // A popup window that a control of the aid's window opened as its panel.
    bool isPanelOfWindow(const QWidget *top) const;
    void queuePageFocus();
    void focusPendingPage();

    QPointer<QWidget> m_window;
    QPointer<QStackedWidget> m_pages;
    QPointer<QWidget> m_focused;
    QPointer<QWidget> m_ring;
    bool m_tabKeyDown = false;
    QPointer<QWidget> m_lastFocus;
    // The page that holds the control with the keys, and where the control
    // that last lost them stood.
    QPointer<QWidget> m_focusPage;
    LostPlace m_lost;
    // A key is being delivered: what it sets off (a popup closed by Escape,
    // by Enter or Space on its close button) was the keyboard's doing.
    bool m_keyDown = false;
    // A popup was closed by a key and the focus has not come back yet: a
    // menu's window gives it back only when the app's window is active again.
    bool m_keyboardClosedPopup = false;
    // The user's last input was a key, not a click.
    bool m_keyboardInUse = false;
    // The keyboard was in use when another window took the keys.
    bool m_keysWhenLeft = true;
    // A page opened from the keyboard that waits for its first control.
    QPointer<QWidget> m_pendingPage;
    // The control such a page's arrival put the keys on, while it may still
    // move them up to a control that a later answer shows above it.
    QPointer<QWidget> m_arrivedOn;
    bool m_pageFocusQueued = false;
    // The window has asked to be the active one on its first show.
    bool m_activationAsked = false;
    // The last press of a mouse button was on one of the app's windows.
    bool m_pressInApp = false;
    bool m_keysBackQueued = false;
};
