#include "scroll_gutter.h"

#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace ScrollGutter {

void keep(QScrollArea *scroll, QLayout *column, int gap)
{
    QScrollBar *bar = scroll->verticalScrollBar();
    const QMargins base = column->contentsMargins();
    QPointer<QLayout> guard(column);
    QObject::connect(bar, &QScrollBar::rangeChanged, scroll, [guard, base, gap](int, int maximum) {
        if (!guard)
            return;
        const QMargins wanted = base + QMargins(0, 0, maximum > 0 ? gap : 0, 0);
        if (guard->contentsMargins() != wanted)
            guard->setContentsMargins(wanted);
    });
}

void keepBarRoom(QScrollArea *scroll, QLayout *column)
{
    QScrollBar *bar = scroll->verticalScrollBar();
    const QMargins base = column->contentsMargins();
    QPointer<QLayout> guard(column);
    const auto fit = [guard, base, bar](int, int maximum) {
        if (!guard)
            return;
        // The width the scroll area itself takes from the viewport for a bar.
        const int room = maximum > 0 ? 0 : bar->sizeHint().width();
        const QMargins wanted = base + QMargins(0, 0, room, 0);
        if (guard->contentsMargins() != wanted)
            guard->setContentsMargins(wanted);
    };
    QObject::connect(bar, &QScrollBar::rangeChanged, scroll, fit);
    fit(bar->minimum(), bar->maximum());
}

} // namespace ScrollGutter
