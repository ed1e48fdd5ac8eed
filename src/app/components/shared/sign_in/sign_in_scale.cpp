/*
 * Derives the sign-in pages' spacing, logo and font sizes from the window's size. forWindow
 * returns a plain value holding the factors, and the size methods multiply by them within fixed
 * bounds, so a resize needs a new value.
 */
#include "sign_in_scale.h"

#include <algorithm>

SignInScale SignInScale::forWindow(const QSizeF &window)
{
    return {scaleFor(window), heightFactorFor(window.height())};
}

double SignInScale::scaleFor(const QSizeF &window)
{
    // Just below this size the mean applies and the scale jumps: 1535 x 864 gives about 0.8.
    if (window.width() >= 1536 && window.height() >= 864)
        return 1;
    return std::clamp((window.width() / 1920 + window.height() / 1080) / 2, 0.3, 1.0);
}

double SignInScale::heightFactorFor(double height)
{
    if (height < 600)
        return 0.5;
    if (height < 700)
        return 0.6;
    if (height < 800)
        return 0.7;
    if (height < 1000)
        return 0.85;
    return 1;
}

double SignInScale::responsive(double base) const
{
    // A base of 20 at scale 0.5 gives 10, raised to 16. The base must not be negative, or the
    // bounds would swap.
    return std::clamp(base * scale, 0.8 * base, base);
}

double SignInScale::logoWidth() const
{
    return std::clamp(119.5 * scale, 95.0, 119.5);
}

double SignInScale::logoHeight() const
{
    return std::clamp(30 * scale, 24.0, 30.0);
}

double SignInScale::headerFontSize() const
{
    return std::clamp(20 * scale, 16.0, 20.0);
}

double SignInScale::bodyFontSize() const
{
    return std::clamp(16 * scale, 13.0, 16.0);
}

double SignInScale::versionFontSize() const
{
    return std::clamp(12 * scale, 10.0, 12.0);
}

CopyPaneScale CopyPaneScale::forWindow(const QSizeF &window)
{
    // The tighter side decides: 1200 x 600 gives 0.75, and so a title of 22.5.
    return {std::clamp(std::min(window.width() / 1200, window.height() / 800), 0.6, 1.0)};
}

double CopyPaneScale::titleFontSize() const
{
    return std::clamp(30 * scale, 18.0, 30.0);
}

double CopyPaneScale::detailFontSize() const
{
    return std::clamp(14 * scale, 10.0, 14.0);
}
