/*
 * Wraps a page in a column without margins, so the page fills the frame and becomes its child.
 */
#include "app_full_window_frame.h"

#include <QVBoxLayout>

AppFullWindowFrame::AppFullWindowFrame(QWidget *page, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("appFullWindowFrame"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page);
}
