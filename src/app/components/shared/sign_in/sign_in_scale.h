#pragma once

#include <QSizeF>

/*
 * The sizes of the sign-in pages (login, forgot and reset password), taken
 * from the window's current size and taken again at every resize; unlike the
 * kit's scales they are not fixed at start-up.
 *
 * The scale s is 1 from 1536 x 864 up, otherwise the mean of w/1920 and
 * h/1080 kept within 0.3 to 1. Responsive spacing of x is x * s kept within
 * 0.8x to x; adaptive spacing of x is x times a step factor of the height.
 */
struct SignInScale
{
    double scale = 1;
    double heightFactor = 1;

    static SignInScale forWindow(const QSizeF &window);
    static double scaleFor(const QSizeF &window);
    static double heightFactorFor(double height);

    double responsive(double base) const;
    double adaptive(double base) const { return base * heightFactor; }

    double logoWidth() const;
    double logoHeight() const;
    double headerFontSize() const;
    double bodyFontSize() const;
    double versionFontSize() const;
};

/*
 * The marketing pane beside the sign-in forms: its own scale, the smaller of
 * w/1200 and h/800 kept within 0.6 to 1.
 */
struct CopyPaneScale
{
    double scale = 1;

    static CopyPaneScale forWindow(const QSizeF &window);

    double titleFontSize() const;
    double detailFontSize() const;
};
