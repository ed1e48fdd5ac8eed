/*
 * Keeps an amount in the controller grouped by dots in threes, and validates or parses such text.
 * On construction and on each later controller change, formatCurrency() passes the text through
 * formatAmount() and writes the result back if it differs. Parsing is stricter than formatting:
 * formatAmount() drops whatever is not a digit, while amountOf() accepts only digits and dots.
 * Both work in qint64, so larger amounts are refused.
 */
#include "input_currency.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/services/app_local_logger.h"

#include <QRegularExpression>

namespace {
const AppLocalLogger &logger()
{
    static const AppLocalLogger instance("talvyn.components.input");
    return instance;
}
} // namespace

InputCurrency::InputCurrency(Params params, QWidget *parent)
    : TextFieldBase(params.controller, outlinedDecoration(params.radiusType), 1, parent)
    , m_params(std::move(params))
{
    setObjectName(QStringLiteral("inputCurrency"));
    setValidatesOnInteraction(true);
    TextInputRules rules;
    rules.allowed = TextInputRules::Allowed::currency;
    editor()->setRules(rules);
    editor()->setPlaceholder(m_params.placeholder, InputColors::hint);
    editor()->setTextStyle(fieldTextStyle());
    layOutColumn(getLabel(m_params.label, m_params.isRequired));

    // Every later change of the controller comes through reformat().
    formatCurrency();
    // Connected after the first formatting, so grouping the initial text cannot reach onChanged
    // through this connection.
    connect(editor(), &TextFieldEditor::userEdited, this, [this](const QString &text) {
        if (m_params.onChanged)
            m_params.onChanged(text);
        userChanged();
    });
}

void InputCurrency::setIsRequired(bool required)
{
    if (m_params.isRequired == required)
        return;
    m_params.isRequired = required;
    replaceLabel(getLabel(m_params.label, m_params.isRequired));
    if (hasError())
        validate();
}

InputCurrency::~InputCurrency()
{
    // The controller outlives the field: stop reformatting it.
    if (controller())
        disconnect(controller(), nullptr, this, nullptr);
}

std::optional<QString> InputCurrency::formatAmount(const QString &text, QString *error)
{
    QString digits;
    digits.reserve(text.size());
    // Only ASCII digits are kept, so existing dots vanish before the text is grouped anew:
    // "1.2345" becomes 12345 and then "12.345".
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    // Conversion fails both for no digits and for a value above 9223372036854775807; the error
    // text tells the two apart. Going through a number also removes leading zeros, so "007" gives
    // "7".
    bool ok = false;
    const qint64 amount = digits.toLongLong(&ok);
    if (!ok) {
        if (error)
            *error = digits.isEmpty() ? QStringLiteral("no digits in the amount")
                                      : QStringLiteral("the amount is too large");
        return std::nullopt;
    }
    const QString plain = QString::number(amount);
    QString grouped;
    grouped.reserve(plain.size() + plain.size() / 3);
    for (int i = 0; i < plain.size(); ++i) {
        // A dot goes before a digit when the count of digits left is a multiple of three. For
        // "1234567" that is at i = 1 and i = 4, giving "1.234.567"; i > 0 prevents a leading dot
        // in "123".
        if (i > 0 && (plain.size() - i) % 3 == 0)
            grouped.append(u'.');
        grouped.append(plain.at(i));
    }
    return grouped;
}

bool InputCurrency::reformat()
{
    return formatCurrency();
}

// Returns true only if it replaced the controller's text. Empty text is a normal state and is not
// logged; text that cannot be formatted is logged and left as it is.
bool InputCurrency::formatCurrency()
{
    TextEditingController *c = controller();
    if (!c || c->text().isEmpty())
        return false;
    QString error;
    const std::optional<QString> grouped = formatAmount(c->text(), &error);
    if (!grouped) {
        logger().e(QStringLiteral("Error formatting currency: ") + error);
        return false;
    }
    // This ends the cycle: setText() is itself a change that comes back through reformat(), and
    // text already grouped stops here.
    if (*grouped == c->text())
        return false;
    c->setText(*grouped);
    return true;
}

std::optional<QString> InputCurrency::validationMessageFor(const Params &p, const QString &text)
{
    const AppCopy &copy = AppCopy::instance();
    if (p.isRequired && text.isEmpty())
        return copy.tr(QStringLiteral("required"));
    static const QRegularExpression allowed(QStringLiteral("^[0-9,.]+$"));
    if (!text.isEmpty() && !allowed.match(text).hasMatch())
        return copy.tr(QStringLiteral("number_validation_text"));
    // The pattern above admits commas, but amountOf() does not. "1.234,5" therefore passes until
    // requiresWholeAmount is set; a value too large for qint64 is refused here too.
    if (p.requiresWholeAmount && !text.isEmpty() && !amountOf(text))
        return copy.tr(QStringLiteral("number_validation_text"));
    return std::nullopt;
}

std::optional<qint64> InputCurrency::amountOf(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char('.'));
    // toLongLong() alone would accept a sign or surrounding spaces, so the pattern rules them out
    // first. It also refuses a text of dots only, which is empty by now. "1.234.567" yields
    // 1234567, and the positions of the dots are not checked.
    static const QRegularExpression onlyDigits(QStringLiteral("^[0-9]+$"));
    if (!onlyDigits.match(digits).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 amount = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return amount;
}

std::optional<QString> InputCurrency::validationMessage() const
{
    return validationMessageFor(m_params, controller() ? controller()->text() : QString());
}
