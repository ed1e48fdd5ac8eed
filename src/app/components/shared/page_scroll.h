#pragma once

#include <QString>
#include <QWidget>

class QScrollArea;

/*
 * The white card that holds a page's content: radius 12, a 1-px border in the
 * theme's border colour. Every page that shows its content on one card draws
 * this one, so the cards of neighbouring pages share their corners and border.
 */
class PageCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kRadius = 12;

    explicit PageCard(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// How a page's box takes the height of its scroll: as high as its content
// (the rest of the page below it stays empty), or at least the height the
// page shows, growing with its content.
enum class PageBoxHeight { content, fillsPage };

// The scrolling body of a page whose content stands in one box: the box takes
// the width, 24 px clear of the frame's right edge and below, and the page's
// scroll bar stands outside the box, at the frame's edge.
QScrollArea *
pageScroll(const QString &scrollName, QWidget *box, PageBoxHeight height = PageBoxHeight::content);
