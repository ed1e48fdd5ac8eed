#pragma once

#include "text_field_base.h"

#include "app/widgets/border_radius_type.h"

#include <optional>

class FieldIconButton;

/*
 * An e-mail field that stays locked (grey, not editable) until its pencil
 * button is pressed; a second press locks it again. The screen compares the
 * controller's text with the stored address to decide what may be sent.
 */
class InputToggleAction : public TextFieldBase
{
    Q_OBJECT

public:
    enum class Size { small, medium, large };

    struct Params
    {
        QString placeholder;
        BorderRadiusType radiusType = BorderRadiusType::small;
        Size size = Size::large;
        std::optional<QString> label;
        TextEditingController *controller = nullptr;
    };

    explicit InputToggleAction(Params params, QWidget *parent = nullptr);

    bool isEditable() const { return m_editable; }
    FieldIconButton *editButton() const { return m_edit; }

    static std::optional<QString> validationMessageFor(const QString &text);
    std::optional<QString> validationMessage() const override;

private:
    void togglePasswordVisibility();
    void applyEditable();

    Params m_params;
    bool m_editable = false;
    FieldIconButton *m_edit;
};
