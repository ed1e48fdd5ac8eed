#pragma once

#include "text_field_base.h"

#include "app/widgets/border_radius_type.h"

#include <functional>
#include <optional>

/*
 * An amount field: whatever reaches the controller (typed, pasted or set by
 * the screen) is regrouped with dots between the thousands, 1500000 showing
 * as 1.500.000, and the grouped text stays in the controller. Amounts are
 * whole numbers of at most 64 bits, handled as digits, never as floating
 * point; a text that cannot be read as one is left as typed.
 */
class InputCurrency : public TextFieldBase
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
        bool isRequired = false;
        TextEditingController *controller = nullptr;
        std::function<void(const QString &)> onChanged;
        // Also refuse, with "number_validation_text", a text that amountOf cannot
        // read: forms that send the amount as an integer.
        bool requiresWholeAmount = false;
    };

    explicit InputCurrency(Params params, QWidget *parent = nullptr);
    ~InputCurrency() override;

    const Params &params() const { return m_params; }
    // The star follows; a shown message is judged again by the new rule.
    void setIsRequired(bool required);

    /*
     * The grouped form of a text: everything but digits dropped (dots, commas
     * and any other separator), leading zeros dropped, dots every three digits
     * ("1,234,567" -> "1.234.567"). Nothing, with error set, when no digit is
     * left or the amount exceeds a signed 64-bit integer.
     */
    static std::optional<QString> formatAmount(const QString &text, QString *error = nullptr);

    // The amount a shown text stands for: the text without its grouping dots, read
    // as a signed 64-bit integer. Nothing for an empty text, one with anything but
    // digits left (a comma), or one too large.
    static std::optional<qint64> amountOf(const QString &text);

    static std::optional<QString> validationMessageFor(const Params &params, const QString &text);
    std::optional<QString> validationMessage() const override;

protected:
    bool reformat() override;

private:
    // Regroups the controller's text; true when it set a new text.
    bool formatCurrency();

    Params m_params;
};
