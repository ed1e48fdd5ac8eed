#pragma once

#include "dimension_edge_insets.h"

#include <QSizeF>

class QSpacerItem;

/*
 * The kit's spacing scale: a base unit of 4 logical pixels times a screen
 * factor (0.5 on narrow screens, 0.85 on screens up to 700 high, else 1.0)
 * times a named step. Created on first use from AppQuery's metrics and fixed
 * for the run. The spacer items are new objects for the caller's layout.
 */
class AppSpacer
{
public:
    static constexpr double baseUnit = 4.0;

    static AppSpacer &instance();
    // The factor a screen of this logical size gets.
    static double screenFactorFor(const QSizeF &size);

    double screenFactor() const { return m_factor; }
    double scaledUnit() const { return baseUnit * m_factor; }

    double xxs() const { return length(1.0); }
    double xs() const { return length(2.0); }
    double s() const { return length(3.0); }
    double sm() const { return length(4.0); }
    double smd() const { return length(4.5); }
    double md() const { return length(8.0); }
    double lg() const { return length(10.0); }
    double xl() const { return length(12.0); }
    double xxl() const { return length(14.0); }
    double xxxl() const { return length(16.0); }
    double standard() const { return length(6.0); }

    // Vertical spacers: no width, the step's length as height.
    QSpacerItem *vHxxs() const { return vertical(xxs()); }
    QSpacerItem *vHxs() const { return vertical(xs()); }
    QSpacerItem *vHs() const { return vertical(s()); }
    QSpacerItem *vHsm() const { return vertical(sm()); }
    QSpacerItem *vHsmd() const { return vertical(smd()); }
    QSpacerItem *vHmd() const { return vertical(md()); }
    QSpacerItem *vHlg() const { return vertical(lg()); }
    QSpacerItem *vHxl() const { return vertical(xl()); }
    QSpacerItem *vHxxl() const { return vertical(xxl()); }
    QSpacerItem *vHxxxl() const { return vertical(xxxl()); }
    QSpacerItem *vHstandard() const { return vertical(standard()); }
    // Horizontal spacers: the step's length as width, no height.
    QSpacerItem *vWxxs() const { return horizontal(xxs()); }
    QSpacerItem *vWxs() const { return horizontal(xs()); }
    QSpacerItem *vWsm() const { return horizontal(sm()); }
    QSpacerItem *vWmd() const { return horizontal(md()); }
    // Exactly that height, not scaled.
    QSpacerItem *vHFreeStyle(double height) const { return vertical(height); }

    const DimensionEdgeInsets &edgeInsets() const { return m_edgeInsets; }

    // Tests only: the next instance() computes the factor anew.
    static void resetForTests();

private:
    explicit AppSpacer(double factor);

    double length(double multiplier) const { return baseUnit * multiplier * m_factor; }
    static QSpacerItem *vertical(double height);
    static QSpacerItem *horizontal(double width);

    double m_factor;
    DimensionEdgeInsets m_edgeInsets;
};
