#pragma once

#include "style_kit/system/style/theme/app_colors.h"
#include "text_field_base.h"

#include <functional>
#include <optional>

class FieldIconButton;

// The field look of the BPR registration rows: insets 12 across and 8 down,
// radius 12, AppColors::paleSteel outline, AppColors::blueGrey when focused, red on error.
FieldDecoration tCustomInputDecoration();

/*
 * A registration-form row: the label in a 200-wide column, a gap of 75, and
 * the field filling the rest. The screen gives the rule and the change
 * callback; the row checks itself after each user change. The password row
 * masks its text until its eye button is pressed.
 */
class TformInputTextField : public TextFieldBase
{
    Q_OBJECT

public:
    struct Params
    {
        QString label;
        TextEditingController *controller = nullptr;
        std::function<void(const QString &)> onChanged;
        std::function<std::optional<QString>(const QString &)> validator;
    };

    explicit TformInputTextField(Params params, QWidget *parent = nullptr);

    std::optional<QString> validationMessage() const override;

protected:
    TformInputTextField(Params params, bool password, QWidget *parent);

    Params m_params;
};

class TformPasswordInputTextField : public TformInputTextField
{
    Q_OBJECT

public:
    explicit TformPasswordInputTextField(Params params, QWidget *parent = nullptr);

    bool isVisibleText() const { return m_visible; }
    FieldIconButton *toggleButton() const { return m_toggle; }

private:
    bool m_visible = false;
    FieldIconButton *m_toggle;
};
