/*
 * Turns the screen metrics into one scale factor, kept in a single object built on demand. The
 * first instance() call reads AppQuery, so AppQuery::init must have run by then. Lengths stay
 * fractional until a spacer item rounds them to whole pixels.
 */
#include "app_spacer.h"

#include "style_kit/system/style/media_query/app_query.h"

#include <QSpacerItem>

#include <cmath>
#include <memory>

namespace {
std::unique_ptr<AppSpacer> &slot()
{
    static std::unique_ptr<AppSpacer> s;
    return s;
}
} // namespace

AppSpacer::AppSpacer(double factor)
    : m_factor(factor)
    , m_edgeInsets(baseUnit * factor)
{}

AppSpacer &AppSpacer::instance()
{
    auto &s = slot();
    if (!s) {
        const AppQuery &q = AppQuery::instance();
        s.reset(new AppSpacer(screenFactorFor({q.width(), q.height()})));
    }
    return *s;
}

void AppSpacer::resetForTests()
{
    slot().reset();
}

double AppSpacer::screenFactorFor(const QSizeF &size)
{
    // Width is tested first, so 340 by 900 gives 0.5 despite its height; 350 by 700 gives 0.85,
    // since exactly 700 does not count as tall.
    if (size.width() < AppQuery::narrowWidth)
        return 0.5;
    if (size.height() <= AppQuery::tallHeight)
        return 0.85;
    return 1.0;
}

QSpacerItem *AppSpacer::vertical(double height)
{
    // Rounds to the nearest pixel: step "sm" at factor 0.85 is 13.6 and becomes 14, where a plain
    // cast would give 13.
    return new QSpacerItem(0, int(std::lround(height)), QSizePolicy::Minimum, QSizePolicy::Fixed);
}

QSpacerItem *AppSpacer::horizontal(double width)
{
    return new QSpacerItem(int(std::lround(width)), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
}
