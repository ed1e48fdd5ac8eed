#include "tspace_with_dash_divider.h"

#include "app/styles/kit_seam.h"

#include <QVBoxLayout>

TspaceWithDashDivider::TspaceWithDashDivider(
    double width, double height, const QColor &color, bool withSpacing, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    const int gap = withSpacing ? qRound(KitSeam::spacing(QStringLiteral("s"))) : 0;
    column->setContentsMargins(0, gap, 0, gap);
    column->setSpacing(0);
    column->addWidget(KitSeam::bar(width, height, color, this));
}
