/*
 * Derives the type scale from one factor, kept in a single object built on demand. The first
 * instance() call reads AppQuery, so AppQuery::init must have run by then. The named getters end
 * in normal(), which multiplies a design size by the factor, and they return styles by value, so a
 * caller can alter its copy without touching the scale.
 */
#include "app_text_style.h"

#include "app_fonts.h"
#include "style_kit/system/style/media_query/app_query.h"

#include <memory>

namespace {
std::unique_ptr<AppTextStyle> &slot()
{
    static std::unique_ptr<AppTextStyle> s;
    return s;
}
} // namespace

AppTextStyle::AppTextStyle(double factor)
    : m_factor(factor)
{
    // Done here so that the faces are registered before the first style is handed out through
    // instance(). Repeated calls return early.
    AppFonts::registerAll();
}

AppTextStyle &AppTextStyle::instance()
{
    auto &s = slot();
    if (!s) {
        const AppQuery &q = AppQuery::instance();
        s.reset(new AppTextStyle(scaleFactorFor({q.width(), q.height()})));
    }
    return *s;
}

void AppTextStyle::resetForTests()
{
    slot().reset();
}

double AppTextStyle::scaleFactorFor(const QSizeF &size)
{
    // A width of 350 is the design width, with factor 1.0. A 420 by 800 screen gets 1.2 and 420 by
    // 700 gets 1.2 * 0.9 = 1.08. A width of 280 gets 0.8 * 0.8 = 0.64, whatever its height. There
    // is no upper bound: 1400 by 900 gets 4.0.
    const double byWidth = size.width() / 3.5 / 100;
    if (size.width() < AppQuery::narrowWidth)
        return byWidth * 0.8;
    return byWidth * (size.height() > AppQuery::tallHeight ? 1.0 : 0.9);
}

AppTextStyleData AppTextStyle::defaultNormalTextStyle() const
{
    return normal(15, 400);
}

AppTextStyleData AppTextStyle::defaultHeaderTextStyle() const
{
    return normal(15, 600);
}

AppTextStyleData AppTextStyle::normal(double size, int weight, double height) const
{
    AppTextStyleData style;
    // Only the size is scaled; weight and height are stored as given. At factor 1.08 a size of 15
    // becomes 16.2.
    style.size = size * m_factor;
    style.weight = weight;
    style.height = height;
    return style;
}

AppTextStyleData AppTextStyle::header(double size) const
{
    // Headers differ from plain text by weight 600 and keep the default height of 1.2.
    return normal(size, 600);
}

AppTextStyleData AppTextStyle::hero() const
{
    return header(80);
}
// The largest plain style keeps the normal weight although it outsizes h1.
AppTextStyleData AppTextStyle::title() const
{
    return normal(64, 400);
}
AppTextStyleData AppTextStyle::h1() const
{
    return header(51);
}
AppTextStyleData AppTextStyle::h2() const
{
    return header(41);
}
AppTextStyleData AppTextStyle::h3() const
{
    return header(33);
}
AppTextStyleData AppTextStyle::h4() const
{
    return header(26);
}
AppTextStyleData AppTextStyle::h5() const
{
    return header(20);
}
AppTextStyleData AppTextStyle::headline() const
{
    return normal(18, 600);
}

AppTextStyleData AppTextStyle::sectionHeader() const
{
    AppTextStyleData style = normal(16, 600);
    // Set after normal() and so not multiplied by the factor: the value is the same on each
    // screen.
    style.letterSpacing = 0.03;
    return style;
}

AppTextStyleData AppTextStyle::b1() const
{
    // Passes 1.5 in place of the default 1.2, as b2() does.
    return normal(16, 400, 1.5);
}
AppTextStyleData AppTextStyle::formInput() const
{
    return normal(16, 400);
}

AppTextStyleData AppTextStyle::paragraph() const
{
    AppTextStyleData style = normal(14, 400);
    // Negative, so it draws the letters closer together; like the spacing in sectionHeader(), it
    // is not scaled.
    style.letterSpacing = -0.2;
    return style;
}

AppTextStyleData AppTextStyle::label() const
{
    return normal(12, 400);
}
AppTextStyleData AppTextStyle::semiBoldLabel() const
{
    // Starts from label(), so a change to the label's size carries over to this style.
    return label().withWeight(600);
}
AppTextStyleData AppTextStyle::b2() const
{
    return normal(12, 400, 1.5);
}
AppTextStyleData AppTextStyle::caption() const
{
    return normal(11, 400);
}
AppTextStyleData AppTextStyle::badge() const
{
    return normal(10, 400);
}
AppTextStyleData AppTextStyle::smallest() const
{
    return normal(8, 400);
}
