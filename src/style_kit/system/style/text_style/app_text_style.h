#pragma once

#include "app_text_style_data.h"

#include <QSizeF>

/*
 * The kit's type scale: "Poppins" in black, sizes times a text scale factor of
 * width / 350 (times 0.8 on narrow screens, else 0.9 on screens up to 700
 * high). Created on first use from AppQuery's metrics and fixed for the run;
 * each getter makes a new style. Creating it registers the kit's fonts.
 */
class AppTextStyle
{
public:
    static AppTextStyle &instance();
    // The text scale factor a screen of this logical size gets.
    static double scaleFactorFor(const QSizeF &size);

    double textScaleFactor() const { return m_factor; }

    AppTextStyleData defaultNormalTextStyle() const;
    AppTextStyleData defaultHeaderTextStyle() const;

    AppTextStyleData hero() const;
    AppTextStyleData title() const;
    AppTextStyleData h1() const;
    AppTextStyleData h2() const;
    AppTextStyleData h3() const;
    AppTextStyleData h4() const;
    AppTextStyleData h5() const;
    AppTextStyleData headline() const;
    AppTextStyleData sectionHeader() const;
    AppTextStyleData b1() const;
    AppTextStyleData formInput() const;
    AppTextStyleData paragraph() const;
    AppTextStyleData label() const;
    AppTextStyleData semiBoldLabel() const;
    AppTextStyleData b2() const;
    AppTextStyleData caption() const;
    AppTextStyleData badge() const;
    AppTextStyleData smallest() const;

    // Tests only: the next instance() computes the factor anew.
    static void resetForTests();

private:
    explicit AppTextStyle(double factor);

    AppTextStyleData normal(double size, int weight, double height = 1.2) const;
    AppTextStyleData header(double size) const;

    double m_factor;
};
