#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

/*
 * SEAM until the style kit library is linked: the few kit values that the
 * shell's controls need, fixed at what the kit gives for a window wider than
 * 350 and taller than 700 (spacing factor 1.0). When the kit lands, each call
 * here becomes the kit's own:
 *   spacing("sm")     -> AppSpacer::instance().sm() (and so on per step)
 *   pageBackground()  -> the current AppTheme's page background colour
 *   tr(key)           -> AppCopy::instance().tr(key)
 *   bar(w, h, colour) -> AppCustomDivider
 *   loadFonts()       -> AppFonts::registerAll()
 */
namespace KitSeam {

// Base unit 4 times the step's multiplier ("s" 12, "sm" 16, "standard" 24, "xxl" 56).
double spacing(const QString &step);

QColor pageBackground();

// The key itself until a translation lookup is installed.
QString tr(const QString &key);
void setTranslator(std::function<QString(const QString &)> lookup);

// A solid bar of the given size and colour.
QWidget *bar(double width, double height, const QColor &colour, QWidget *parent = nullptr);

// Registers the bundled Poppins and Mulish faces; true when all loaded. Later
// calls do nothing.
bool loadFonts();

} // namespace KitSeam
