/*
 * Turns a window width into a range name and signals only when that name changes, so listeners
 * hear of crossings between ranges and not of each resized pixel.
 */
#include "responsive_breakpoints.h"

#include "utils/ancestor_lookup.h"

QList<ResponsiveBreakpoints::Breakpoint> ResponsiveBreakpoints::ranges()
{
    return {{0, 450, mobile()},
            {451, 800, tablet()},
            {801, 1920, desktop()},
            {1921, std::nullopt, fourK()}};
}

QString ResponsiveBreakpoints::nameForWidth(double width)
{
    for (const Breakpoint &range : ranges()) {
        if (width >= range.start && (!range.end || width <= *range.end))
            return range.name;
    }
    return {};
}

ResponsiveBreakpoints::ResponsiveBreakpoints(QObject *parent)
    : QObject(parent)
{}

void ResponsiveBreakpoints::setWidth(double width)
{
    m_width = width;
    const QString active = nameForWidth(width);
    // Going from 450 to 450.5 changes MOBILE to the empty name, which is signalled too; 451 then
    // signals TABLET.
    if (active == m_active)
        return;
    m_active = active;
    Q_EMIT activeNameChanged(m_active);
}

ResponsiveBreakpoints *ResponsiveBreakpoints::of(const QObject *view)
{
    return findInAncestors<ResponsiveBreakpoints>(view);
}
