/*
 * Builds a general text field from its Params and judges its text. The constructor turns the
 * parameters into typing rules for the editor, fills the row of the box and connects user edits;
 * the setters later change m_params and refresh what depends on it. The length and format rules
 * sit in the static validationMessageFor(), which needs no widget, while validationMessage() feeds
 * it the controller's text. Typing limits and validation are separate: the default maxima restrict
 * the editor but produce no message.
 */
#include "input.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "style_kit/system/localization/app_copy.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QRegularExpression>

namespace {

QString family(const Input::Params &p)
{
    return p.fontFamily.value_or(FontFamily::poppins);
}

// Joins translated words around the number, so the key "minimum" with 3 gives the translation of
// "minimum", then 3, then the translation of "characters".
QString lengthMessage(const char *key, int length)
{
    const AppCopy &copy = AppCopy::instance();
    return copy.tr(QLatin1String(key)) + u' ' + QString::number(length) + u' ' +
           copy.tr(QStringLiteral("characters"));
}

} // namespace

// The base class is initialised before m_params, so it can still read params. After the move,
// params must not be used, and the body reads m_params throughout.
Input::Input(Params params, QWidget *parent)
    : TextFieldBase(
          params.controller, outlinedDecoration(params.radiusType), params.maxLines, parent)
    , m_params(std::move(params))
{
    setObjectName(QStringLiteral("input"));
    setValidatesOnInteraction(true);

    TextInputRules rules;
    if (m_params.keyboardType == KeyboardType::number ||
        m_params.keyboardType == KeyboardType::phone)
        rules.allowed = TextInputRules::Allowed::digits;
    // An explicit maximum wins, then the exact length, then a default by line count. With only
    // exactLength 16 the limit is 16; with neither, one line gets 255 and several lines get 2000.
    rules.maxLength = m_params.maxLength ? m_params.maxLength
                      : m_params.exactLength
                          ? m_params.exactLength
                          : std::optional<int>(m_params.maxLines > 1 ? kDefaultMaxLengthMultiLine
                                                                     : kDefaultMaxLength);
    editor()->setRules(rules);
    editor()->setPlaceholder(m_params.placeholder, InputColors::hint);
    // The error line speaks in the field's own font.
    setErrorFamily(family(m_params));

    // A fixed icon box width is passed only for one-line fields. The result may be null, which
    // later code takes to mean that there is no prefix.
    m_prefix = getIcon(m_params.prefixIcon,
                       m_params.maxLines <= 1 ? std::optional<int>(iconBoxWidth(int(m_params.size)))
                                              : std::nullopt);
    if (m_prefix) {
        box()->row()->insertWidget(0, m_prefix);
        // The icon box replaces the field's own start padding.
        box()->row()->setContentsMargins(0, 0, 12, 0);
    }
    // Adding the caller's widget to the row makes the box its parent, so it is destroyed together
    // with the field.
    if (m_params.suffixIcon)
        box()->row()->addWidget(m_params.suffixIcon);
    // This comes after the prefix step because it sets all margins again, keeping the start at 0
    // when there is a prefix. It also lifts the minimum height of 48 that FieldBox sets for a
    // single line.
    if (m_params.maxLines > 1) {
        box()->row()->setContentsMargins(m_prefix ? 0 : 12, 12, 12, 12);
        box()->setMinimumHeight(0);
    }

    layOutColumn(getLabel(m_params.label, m_params.isRequired));
    // The caller's onChanged runs before userChanged(), so parameters it alters, such as
    // setIsRequired(), are already in place when the field handles the edit.
    connect(editor(), &TextFieldEditor::userEdited, this, [this](const QString &text) {
        if (m_params.isDisabled)
            return;
        if (m_params.onChanged)
            m_params.onChanged(text);
        userChanged();
    });
    applyState();
}

void Input::setIsDisabled(bool disabled)
{
    m_params.isDisabled = disabled;
    applyState();
}

void Input::setLabel(const std::optional<QString> &label)
{
    m_params.label = label;
    replaceLabel(getLabel(m_params.label, m_params.isRequired));
}

void Input::setIsRequired(bool required)
{
    if (m_params.isRequired == required)
        return;
    m_params.isRequired = required;
    replaceLabel(getLabel(m_params.label, m_params.isRequired));
    // Only a message already on show is judged again. Making an untouched empty field required
    // therefore does not turn it red at once.
    if (hasError())
        validate();
}

void Input::setPlaceholder(const QString &placeholder)
{
    m_params.placeholder = placeholder;
    editor()->setPlaceholder(placeholder, InputColors::hint);
}

void Input::setIsHidden(bool hidden)
{
    m_params.isHidden = hidden;
    applyState();
}

void Input::applyState()
{
    const bool disabled = m_params.isDisabled;
    editor()->setReadOnly(disabled);
    editor()->setTextStyle(
        fieldTextStyle(family(m_params), disabled ? InputColors::hint : InputColors::text));
    // A disabled field draws its "disabled" border, which is the normal one.
    // Only an explicit hide is undone, so a field not yet placed never opens as a window.
    if (m_params.isHidden)
        hide();
    else if (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide))
        show();
    // sizeHint() and minimumSizeHint() depend on isHidden, so the layout has to be told to ask for
    // them again.
    updateGeometry();
}

std::optional<QString> Input::validationMessageFor(const Params &p, const QString &text)
{
    const AppCopy &copy = AppCopy::instance();
    const int length = TextInputRules::characterCount(text);
    // The exact length comes before the other checks and also binds optional fields, but an empty
    // text is left to the required check. With exactLength 16, a text of 15 characters fails here.
    if (p.exactLength && !text.isEmpty() && length != *p.exactLength)
        return p.label.value_or(QString()) + QStringLiteral(" harus ") +
               QString::number(*p.exactLength) + QStringLiteral(" digit");
    if (p.isRequired && text.isEmpty())
        return copy.tr(QStringLiteral("required"));
    if (p.minLength && length < *p.minLength)
        return lengthMessage("minimum", *p.minLength);
    if (p.maxLength && length > *p.maxLength)
        return lengthMessage("maximum", *p.maxLength);
    // The format checks below apply to required fields only. The text cannot be empty from here
    // on, since that case has already returned.
    if (!p.isRequired)
        return std::nullopt;
    switch (p.keyboardType) {
    case KeyboardType::number: {
        static const QRegularExpression digits(QStringLiteral("^\\d+$"));
        if (!digits.match(text).hasMatch())
            return copy.tr(QStringLiteral("number_validation_text"));
        break;
    }
    case KeyboardType::emailAddress: {
        if (!hasEmailShape(text))
            return copy.tr(QStringLiteral("email_validation_text"));
        break;
    }
    case KeyboardType::phone:
        // Only the leading zero is tested: "0812" passes and "62812" does not. Keeping to digits
        // is the task of the typing rules set in the constructor.
        if (!text.startsWith(u'0'))
            return copy.tr(QStringLiteral("phone_validation_text"));
        break;
    case KeyboardType::text:
        break;
    }
    return std::nullopt;
}

std::optional<QString> Input::validationMessage() const
{
    if (m_params.isHidden)
        return std::nullopt;
    // Without a controller the field is judged as empty, so a required one reports that it is
    // missing.
    return validationMessageFor(m_params, controller() ? controller()->text() : QString());
}

QSize Input::sizeHint() const
{
    return m_params.isHidden ? QSize(0, 0) : TextFieldBase::sizeHint();
}

QSize Input::minimumSizeHint() const
{
    return m_params.isHidden ? QSize(0, 0) : TextFieldBase::minimumSizeHint();
}
