#pragma once

#include <QList>
#include <QWidget>

class QVariantAnimation;

/*
 * Shows one page of several, covering the window. The page at the selected
 * index is fully opaque at full size; every other page is transparent, shrunk
 * to 0.95 about its bottom centre and takes no pointer input. A new selection
 * cross-fades and scales the two pages over the duration. Every page stays
 * built, so a hidden page keeps its state.
 */
class AppAnimatedStack : public QWidget
{
    Q_OBJECT

public:
    AppAnimatedStack(int selectedIndex,
                     QList<QWidget *> children,
                     int durationMs = 500,
                     QWidget *parent = nullptr);

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    const QList<QWidget *> &pages() const { return m_pages; }
    // Where the page is heading: 1 for the selected page, else 0.
    double targetOpacity(int index) const { return index == m_selected ? 1.0 : 0.0; }
    double targetScale(int index) const { return index == m_selected ? 1.0 : 0.95; }
    // How visible the page is drawn now (0 to 1).
    double currentOpacity(int index) const;
    bool takesInput(int index) const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class PageEffect;

    int m_selected;
    QList<QWidget *> m_pages;
    QList<PageEffect *> m_effects;
    QList<QVariantAnimation *> m_animations;
    int m_duration;
};
