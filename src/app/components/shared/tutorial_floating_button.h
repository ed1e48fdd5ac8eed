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

    QAbstractButton *button() const { return m_button; }
    TTooltip *tooltip() const { return m_tooltip; }

private:
    QAbstractButton *m_button;
    TTooltip *m_tooltip;
};
