/*
 * Restyles an existing scroll bar as a thin rounded handle on a clear track, choosing the style
 * sheet's property names by orientation so one template serves both directions.
 */
#include "slim_scroll_bar.h"

#include <QScrollBar>

void makeSlimScrollBar(QScrollBar *bar, int thickness)
{
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    const QString kind = horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical");
    const QString across = horizontal ? QStringLiteral("height") : QStringLiteral("width");
    const QString along = horizontal ? QStringLiteral("min-width") : QStringLiteral("min-height");
    const QString ends = horizontal ? QStringLiteral("width") : QStringLiteral("height");
    // Each arg call fills the lowest placeholders left, so their order matters. A horizontal bar
    // of thickness 7 gets height 7px and, by integer division, radius 3px.
    bar->setStyleSheet(
        QStringLiteral(
            "QScrollBar:%1 { %2: %3px; background: transparent; margin: 0; border: none; }"
            "QScrollBar::handle:%1 { background: rgba(0, 0, 0, 80); border-radius: %4px; %5: 28px; "
            "}"
            "QScrollBar::add-line:%1, QScrollBar::sub-line:%1 { %6: 0; border: none; background: "
            "none; }"
            "QScrollBar::add-page:%1, QScrollBar::sub-page:%1 { background: none; }")
            .arg(kind, across)
            .arg(thickness)
            .arg(thickness / 2)
            .arg(along, ends));
}
