/*
 * Holds the one window size that the kit's scales are computed from. init() has to come before
 * width() or height(), which both check for it on each read.
 */
#include "app_query.h"

#include "style_kit/system/services/kit_logger.h"

#include <memory>

namespace {
std::unique_ptr<AppQuery> &slot()
{
    static std::unique_ptr<AppQuery> s;
    return s;
}
} // namespace

AppQuery &AppQuery::instance()
{
    auto &s = slot();
    if (!s)
        s.reset(new AppQuery);
    return *s;
}

void AppQuery::resetForTests()
{
    slot().reset();
}

void AppQuery::init(const QSizeF &logicalSize)
{
    // The flag decides, not the size: even an empty size counts as the metrics and blocks later
    // calls.
    if (m_initialized)
        return;
    m_initialized = true;
    m_size = logicalSize;
}

void AppQuery::checkInitialized() const
{
    if (m_initialized)
        return;
    kitLogger().e(QStringLiteral("AppQuery read before init: the screen metrics are unset"));
    // Where asserts are compiled out, reading goes on and the getter returns -1, the default of
    // QSizeF.
    Q_ASSERT_X(false, "AppQuery", "screen metrics read before init");
}

double AppQuery::width() const
{
    checkInitialized();
    return m_size.width();
}

double AppQuery::height() const
{
    checkInitialized();
    return m_size.height();
}
