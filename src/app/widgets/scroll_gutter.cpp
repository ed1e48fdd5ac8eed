#include "scroll_gutter.h"

#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

namespace ScrollGutter {

namespace {

// Keeps the column's right margin at its first value plus what `extra` asks
// for, with the bar shown or not, as the bar comes and goes.
void follow(QScrollArea *scroll, QLayout *column, std::function<int(const QScrollBar *)> extra)
{
    QScrollBar *bar = scroll->verticalScrollBar();
    const QMargins base = column->contentsMargins();
    QPointer<QLayout> guard(column);
    const auto fit = [guard, base, bar, extra = std::move(extra)] {
        if (!guard)
            return;
        const QMargins wanted = base + QMargins(0, 0, extra(bar), 0);
        if (guard->contentsMargins() != wanted)
            guard->setContentsMargins(wanted);
    };
    QObject::connect(bar, &QScrollBar::rangeChanged, scroll, fit);
    fit();
}

} // namespace

void keep(QScrollArea *scroll, QLayout *column, int gap)
{
    follow(scroll, column, [gap](const QScrollBar *bar) { return bar->maximum() > 0 ? gap : 0; });
}

void keepBarRoom(QScrollArea *scroll, QLayout *column)
{
    // The width the scroll area itself takes from the viewport for a bar.
    follow(scroll, column, [](const QScrollBar *bar) {
        return bar->maximum() > 0 ? 0 : bar->sizeHint().width();
    });
}

} // namespace ScrollGutter
