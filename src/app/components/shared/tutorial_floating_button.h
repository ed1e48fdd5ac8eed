#pragma once

#include <QAbstractButton>

class TTooltip;

/*
 * The round help button that opens the getting-started page at the guide of
 * the current page (TutorialService; not awaited). A "Tutorial" hint shows
 * above it while the pointer rests on it. The frame places it on the pages
 * that have a guide.
 */
class TutorialFloatingButton : public QWidget
{
    Q_OBJECT

public:
    explicit TutorialFloatingButton(QWidget *parent = nullptr);

    // The round button's side.
    static int buttonSize();
    // The room a scrolling page keeps below its last control, so that,
    // scrolled to its end, the control stands clear of the button.
    static int pageEndRoom();
    // Puts the button at the lower right of `area` (in its parent) and on top
    // of the page's content.
    void placeIn(const QRect &area);

    QAbstractButton *button() const { return m_button; }
    TTooltip *tooltip() const { return m_tooltip; }

private:
    QAbstractButton *m_button;
    TTooltip *m_tooltip;
};
