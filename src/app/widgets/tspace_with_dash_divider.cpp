/*
 * Stacks one divider bar in a layout without side margins, so only the top and bottom gaps add to
 * it.
 */
#include "tspace_with_dash_divider.h"

#include "style_kit/app/components/divider/app_custom_divider.h"
#include "style_kit/system/style/dimensions/app_spacer.h"

#include <QVBoxLayout>

TspaceWithDashDivider::TspaceWithDashDivider(
    double width, double height, const QColor &color, bool withSpacing, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    // The step is rounded because layout margins are whole pixels; without spacing both gaps are
    // 0.
    const int gap = withSpacing ? qRound(AppSpacer::instance().s()) : 0;
    column->setContentsMargins(0, gap, 0, gap);
    column->setSpacing(0);
    column->addWidget(new AppCustomDivider(width, height, color, this));
}
