#include "page_scroll.h"

#include "app/widgets/scroll_gutter.h"

#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea *pageScroll(const QString &scrollName, QWidget *box)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(scrollName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 24, 24);
    outer->addWidget(box);
    outer->addStretch(1);
    scroll->setWidget(content);
    ScrollGutter::keepBarRoom(scroll, outer);
    return scroll;
}
