/*
 * Draws the card and builds the scrolling body around a page's box. The scroll area is returned
 * without a parent, so the caller must place it.
 */
#include "page_scroll.h"

#include "app/widgets/scroll_gutter.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

PageCard::PageCard(QWidget *parent)
    : QWidget(parent)
{}

void PageCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(AppColors::border), 1));
    p.setBrush(QColor(AppColors::white));
    // Half a pixel inwards puts the 1-px pen on pixel centres: a card 100 px wide is outlined from
    // 0.5 to 99.5, so the border is neither clipped nor smeared over two pixels.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

QScrollArea *pageScroll(const QString &scrollName, QWidget *box, PageBoxHeight height)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(scrollName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 24, 24);
    if (height == PageBoxHeight::fillsPage) {
        outer->addWidget(box, 1);
    } else {
        // With no stretch of its own the box leaves spare height to the stretch below.
        outer->addWidget(box);
        outer->addStretch(1);
    }
    scroll->setWidget(content);
    ScrollGutter::keepBarRoom(scroll, outer);
    return scroll;
}
