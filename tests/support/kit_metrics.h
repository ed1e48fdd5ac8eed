#pragma once

#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/text_style/app_text_style.h"

#include <QSizeF>

// Tests of the style kit: start the scales anew from a window of this logical size.
namespace KitMetrics {

inline void reset()
{
    AppQuery::resetForTests();
    AppSpacer::resetForTests();
    AppTextStyle::resetForTests();
}

inline void use(const QSizeF &windowSize)
{
    reset();
    AppQuery::instance().init(windowSize);
}

} // namespace KitMetrics
