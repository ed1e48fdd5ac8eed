#pragma once

#include "app/widgets/border_radius_type.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/text_style/app_text_style_data.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

// Colours shared by the form controls.
namespace InputColors {
inline const QColor text{AppColors::darkText};
inline const QColor hint{AppColors::hint};
inline const QColor fill{AppColors::grey50};
inline const QColor border{AppColors::outline};
inline const QColor error{AppColors::standardRed}; // the standard red of error texts and borders
} // namespace InputColors

// One border of a field: an outline around the box or a line under it.
struct FieldBorder
{
    enum class Shape { outline, underline };
    Shape shape = Shape::outline;
    double radius = 8.0; // all corners (outline) or the top corners (underline)
    QColor color = InputColors::border;
    double width = 1.0;

    bool operator==(const FieldBorder &) const = default;
};

// How a field box looks in each of its states.
struct FieldDecoration
{
    QColor fill = InputColors::fill;
    FieldBorder enabled;
    FieldBorder focused;
    FieldBorder error;
    FieldBorder focusedError;
};

/*
 * The outline of a field: the radius given, the colour given or the grey
 * AppColors::outline, width 1.5 for the kind "focus" and 1.0 for any other kind.
 */
FieldBorder getBorder(double radius,
                      const QString &kind = QString(),
                      std::optional<QColor> color = std::nullopt);

// Corner radius of a corner style; inputs only ever get `small` (8).
double toBorderRadius(BorderRadiusType type);

// The common outlined look (fill AppColors::grey50, grey outline, 1.5 when focused,
// red outline on error) at the radius of the corner style.
FieldDecoration outlinedDecoration(BorderRadiusType radiusType);
// The underlined look of the secondary styles: white, grey underline under
// rounded top corners (radius 4), 1.5 when focused, red on error.
FieldDecoration underlinedDecoration();

// The style of entered text: size 14, weight 400, letter spacing 0.
AppTextStyleData fieldTextStyle(const QString &family = FontFamily::poppins,
                                const QColor &color = InputColors::text);
// The error line under a field: standard red, size 10.
AppTextStyleData fieldErrorStyle(const QString &family = FontFamily::poppins);

class QLabel;

// The hidden error line under a field (standard red, size 10), indented like
// the field's text; the control shows it with its message.
QLabel *createErrorLabel(const QString &family, QWidget *parent);

// True when the text holds something, "@", something, a dot and something
// from its start (more text may follow).
bool hasEmailShape(const QString &text);

// Width of the prefix-icon box for a control's size (small, medium, large).
int iconBoxWidth(int sizeIndex);

/*
 * The label above a field (size 12, weight 500, colour AppColors::darkText unless
 * given) with a red "*" after it when required; nullptr when there is no
 * label. The caller owns the widget.
 */
QWidget *getLabel(const std::optional<QString> &label,
                  bool isRequired,
                  std::optional<QColor> color = std::nullopt);

// The prefix icon (20, grey) centred in a box of the width; nullptr without an icon.
QWidget *getIcon(const AppIcon &icon, std::optional<int> width);
