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

} // namespace ScrollGutter
