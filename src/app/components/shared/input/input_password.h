#pragma once

#include "text_field_base.h"

#include "app/widgets/border_radius_type.h"
#include "style_kit/app/components/image/app_icon.h"

#include <optional>

class FieldIconButton;

// The two looks of the password field.
enum class InputPasswordStyle { primary, secondary };

/*
 * A masked password field with an eye button that shows and hides the text;
 * it starts masked. It has no change callback, but each keystroke reaches
 * the enclosing form. Checked only when the form validates; its one rule
 * answers the translated "required" message that the other fields give.
 */
class InputPassword : public TextFieldBase
{
    Q_OBJECT

public:
    enum class Size { small, medium, large };

    struct Params
    {
        QString placeholder;
        AppIcon prefixIcon;
        BorderRadiusType radiusType = BorderRadiusType::small;
        Size size = Size::large;
        std::optional<QString> label;
        bool isRequired = false;
        TextEditingController *controller = nullptr;
        InputPasswordStyle style = InputPasswordStyle::primary;
    };

    explicit InputPassword(Params params, QWidget *parent = nullptr);

    bool isMasked() const { return m_masked; }
    FieldIconButton *toggleButton() const { return m_toggle; }

    std::optional<QString> validationMessage() const override;

private:
    void togglePasswordVisibility();
    void nameToggle();

    Params m_params;
    bool m_masked = true;
    FieldIconButton *m_toggle;
};
