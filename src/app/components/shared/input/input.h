#pragma once

#include "text_field_base.h"

#include "app/widgets/border_radius_type.h"
#include "style_kit/app/components/image/app_icon.h"

#include <functional>
#include <optional>

/*
 * The app's general text field (text, number, e-mail or phone) with its
 * length and format rules. The screen owns the controller; the field checks
 * itself after each user change and whenever the enclosing form validates.
 * A hidden field takes no room and never fails; a disabled one is read-only,
 * grey and reports no changes. Lengths count characters as the user sees
 * them (see TextInputRules).
 */
class Input : public TextFieldBase
{
    Q_OBJECT

public:
    enum class KeyboardType { text, number, emailAddress, phone };
    enum class Size { small, medium, large };

    struct Params
    {
        KeyboardType keyboardType = KeyboardType::text;
        QString placeholder;
        AppIcon prefixIcon;
        QWidget *suffixIcon = nullptr; // an icon button of the caller, shown as it is
        BorderRadiusType radiusType = BorderRadiusType::small;
        Size size = Size::large;
        std::optional<QString> label;
        std::optional<int> minLength;
        std::optional<int> maxLength;
        bool isRequired = false;
        bool isHidden = false;
        bool isDisabled = false;
        int maxLines = 1;
        TextEditingController *controller = nullptr;
        std::function<void(const QString &)> onChanged;
        std::optional<QString> fontFamily; // FontFamily::poppins when absent
        std::optional<int> exactLength;
    };

    // What typing may reach in a field that names no maximum: a one-line field
    // holds a name, a number or an address line, never pages of text, and a
    // search or request that grows without end is refused by servers (414).
    static constexpr int kDefaultMaxLength = 255;
    static constexpr int kDefaultMaxLengthMultiLine = 2000;
    // The usual maxima of a person's name, a session's name and a search.
    static constexpr int kNameMaxLength = 100;
    static constexpr int kSearchMaxLength = 100;

    explicit Input(Params params, QWidget *parent = nullptr);

    const Params &params() const { return m_params; }
    // A screen that rebuilds with new values: disabled, hidden, label and
    // placeholder follow at once.
    void setIsDisabled(bool disabled);
    void setIsHidden(bool hidden);
    // The star follows; a shown message is judged again by the new rule.
    void setIsRequired(bool required);
    void setLabel(const std::optional<QString> &label);
    void setPlaceholder(const QString &placeholder);

    // The rule for a text, first failing check first.
    static std::optional<QString> validationMessageFor(const Params &params, const QString &text);
    std::optional<QString> validationMessage() const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void applyState();

    Params m_params;
    QWidget *m_prefix = nullptr;
};
