/*
 * Sets up a PaintedButton with one fixed look, where only the label and background colour vary,
 * and runs the given callback on each click.
 */
#include "tbutton_text.h"

#include "app/widgets/text_style.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

TbuttonText::TbuttonText(const QString &label,
                         std::function<void()> onPressed,
                         const QColor &color,
                         QWidget *parent)
    : PaintedButton(parent)
{
    setObjectName(QStringLiteral("buttonText"));
    setText(label);
    ButtonLook look;
    look.background = color;
    look.foreground = QColor(AppColors::white);
    // Half the height of 50, so the ends are half circles; the two values must change together.
    look.radii = CornerRadii::all(25);
    look.font = TextStyle{FontFamily::poppins, 12, 300}.font();
    look.width = 200;
    look.height = 50;
    look.minimumBody = {0, 0};
    setLook(look);
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        // An empty std::function throws when called, so a button without a callback ignores the
        // click.
        if (onPressed)
            onPressed();
    });
}
