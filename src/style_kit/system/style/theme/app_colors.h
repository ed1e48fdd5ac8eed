#pragma once

#include <QColor>
#include <QRgb>
#include <QString>

/*
 * Every colour of the client's look, named once. Screens, shared controls and
 * the kit name these instead of writing values, and AppThemeData builds both
 * themes from them, so a change of brand touches this file alone.
 *
 * The values are plain ARGB numbers (constexpr, free of start-up order): wrap
 * them as QColor(AppColors::primary), or QColor::fromRgba for the translucent
 * ones, since QColor(QRgb) drops the alpha byte. tools/theme-literals.py keeps
 * the rest of the tree free of colour values.
 */
namespace AppColors {

// clang-format off

// The look of the screens: brand, text and status colours.
inline constexpr QRgb primary       = 0xFF1B658C; // actions, links, active marks
inline constexpr QRgb darkText      = 0xFF0E1E35; // headings and body text
inline constexpr QRgb secondaryText = 0xFF616469; // descriptions, inactive icons
inline constexpr QRgb error         = 0xFFB02222;
inline constexpr QRgb warning       = 0xFFF7B32B;
inline constexpr QRgb success       = 0xFF3BC14A;

// The brand palette of the light theme; the kit's named variants use it too.
inline constexpr QRgb themePrimary   = 0xFF1C3C6B; // primary and filled-button colour
inline constexpr QRgb onPrimary      = 0xFFF8F9FA;
inline constexpr QRgb secondary      = 0xFF94B6D6;
inline constexpr QRgb divider        = 0xFFF0F2F4;
inline constexpr QRgb card           = 0xFFFDFDFD;
inline constexpr QRgb onSurface      = 0xFF161616; // icons and body text of the theme
inline constexpr QRgb surfaceHighest = 0xFFE9ECDE;

// The brand palette of the dark theme, where it differs from the colours above.
inline constexpr QRgb darkThemePrimary    = 0xFF8D9DB5;
inline constexpr QRgb darkThemeBackground = 0xFF121212;
inline constexpr QRgb dimGrey             = 0xFF707070; // also the dark theme's divider

// Fields, outlines and surfaces.
inline constexpr QRgb border          = 0xFFE0E4E8; // cards, tooltips, table rules
inline constexpr QRgb ruleGrey        = 0xFFE6EAEE; // lines between the parts of a form
inline constexpr QRgb outline         = 0xFFC2C9D1; // resting input outline, disabled marks
inline constexpr QRgb hint            = 0xFF91979D; // placeholders, locked text, muted icons
inline constexpr QRgb offWhite        = 0xFFFCFCFC;
inline constexpr QRgb lightBlue       = 0xFFE8F0F4; // pale primary fill
inline constexpr QRgb lightBlueBorder = 0xFFC8DAE3;
inline constexpr QRgb paleBlue        = 0xFFD2DFE8;
inline constexpr QRgb paleSteel       = 0xFFCADBEB;
inline constexpr QRgb hoverBlue       = 0xFFF2F8FE;
inline constexpr QRgb splashBlue      = 0xFFE8F4FD;
inline constexpr QRgb paleGrey        = 0xFFF3F4F6;
inline constexpr QRgb disabledFill    = 0xFFDFDFE1;
inline constexpr QRgb spinnerGrey     = 0xFFD9D9D9;
inline constexpr QRgb slateGrey       = 0xFF9AA5B1;
inline constexpr QRgb blueGrey        = 0xFF455A64;
inline constexpr QRgb hoverGrey       = 0xFFF5F7F9;
inline constexpr QRgb midGrey         = 0xFF808080;
inline constexpr QRgb charcoal        = 0xFF374151; // banner titles
inline constexpr QRgb chartGreen      = 0xFF8BC34A; // the second series of the dashboard charts
inline constexpr QRgb periwinkle      = 0xFF889AD8; // an area under a dashboard line

// Further blues of single controls and pages.
inline constexpr QRgb linkBlue   = 0xFF306382;
inline constexpr QRgb accentBlue = 0xFF4190EF;
inline constexpr QRgb blue       = 0xFF2196F3;
inline constexpr QRgb royalBlue  = 0xFF216EBC;
inline constexpr QRgb editBlue   = 0xFF2563EB;
inline constexpr QRgb skyBlue    = 0xFF67AACD;
inline constexpr QRgb officeBlue = 0xFF3C6C88;
inline constexpr QRgb mutedBlue  = 0xFF4481A1;
inline constexpr QRgb ratingBlue = 0xFF88B8FF;

// The status badges' sets: text, background, border (the grey set is
// secondaryText on divider with grey300).
inline constexpr QRgb redBackground   = 0xFFF7E9E9;
inline constexpr QRgb redBorder       = 0xFFECCFCF;
inline constexpr QRgb green           = 0xFF2C9138;
inline constexpr QRgb greenBackground = 0xFFEBF9ED;
inline constexpr QRgb greenBorder     = 0xFFC9F9CE;
inline constexpr QRgb amber           = 0xFFB98620;
inline constexpr QRgb amberBackground = 0xFFFEF7EA;
inline constexpr QRgb amberBorder     = 0xFFFDECCA;
inline constexpr QRgb paleAmber       = 0xFFFFF7E6;
inline constexpr QRgb paleGreen       = 0xFF9DE0A4;
inline constexpr QRgb gold            = 0xFFDAA713;

// Standard material colours the controls take as they are.
inline constexpr QRgb standardRed   = 0xFFF44336; // error texts and borders of inputs
inline constexpr QRgb stepIdle      = 0xFFD1D5DB; // steps not reached yet, and the lines between steps
inline constexpr QRgb orange        = 0xFFFF9800;
inline constexpr QRgb brightOrange  = 0xFFFFA500;
inline constexpr QRgb materialGreen = 0xFF4CAF50;
inline constexpr QRgb white         = 0xFFFFFFFF;
inline constexpr QRgb black         = 0xFF000000;
inline constexpr QRgb grey50        = 0xFFFAFAFA;
inline constexpr QRgb grey200       = 0xFFEEEEEE;
inline constexpr QRgb grey300       = 0xFFE0E0E0;
inline constexpr QRgb grey400       = 0xFFBDBDBD;
inline constexpr QRgb grey500       = 0xFF9E9E9E;
inline constexpr QRgb grey600       = 0xFF757575;
inline constexpr QRgb grey800       = 0xFF424242;

// Translucent colours (QColor::fromRgba).
inline constexpr QRgb transparent  = 0x00000000;
inline constexpr QRgb black87      = 0xDD000000; // icons on light surfaces
inline constexpr QRgb black54      = 0x8A000000;
inline constexpr QRgb black38      = 0x61000000; // disabled marks
inline constexpr QRgb black20      = 0x33000000; // the kit's soft shadow
inline constexpr QRgb white70      = 0xB3FFFFFF;
inline constexpr QRgb primaryTint  = 0x141B658C; // pressed and chosen rows
inline constexpr QRgb primaryGlow  = 0x4C1B658C;
inline constexpr QRgb primaryHaze  = 0x161B658C;
inline constexpr QRgb amberTint    = 0x14B98620;

// clang-format on

// A colour of the palette with another alpha (0..255).
inline QColor withAlpha(QRgb rgb, int alpha)
{
    QColor colour = QColor::fromRgba(rgb);
    colour.setAlpha(alpha);
    return colour;
}

// The colour as a style sheet or HTML writes it: "#RRGGBB" when opaque, else "rgba(r,g,b,a)".
inline QString css(QRgb rgb)
{
    if (qAlpha(rgb) == 255)
        return QStringLiteral("#%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(qRed(rgb))
        .arg(qGreen(rgb))
        .arg(qBlue(rgb))
        .arg(qAlpha(rgb));
}

inline QString css(const QColor &colour)
{
    return css(colour.rgba());
}

} // namespace AppColors
