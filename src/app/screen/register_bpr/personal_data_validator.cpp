/*
 * Tests one text at a time against a fixed pattern and turns a failure into a translated message.
 * The pattern rules share check(), which looks for an empty text first, so an empty field gets the
 * empty message and not a format error. No state is kept between calls.
 */
#include "personal_data_validator.h"

#include "style_kit/system/localization/app_copy.h"

#include <QRegularExpression>

namespace {

// The rules' patterns; "\z" in place of "$" so that "123\n" is not taken for "123".
const QRegularExpression &numberPattern()
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+\\z"));
    return re;
}

const QRegularExpression &emailPattern()
{
    static const QRegularExpression re(
        QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}\\z"));
    return re;
}

const QRegularExpression &passwordPattern()
{
    // The three lookaheads start from the same place, so the order of the characters is free:
    // "1bcdefgH" passes, "abcdefg1" fails for want of an upper-case letter.
    static const QRegularExpression re(
        QStringLiteral("^(?=.*[A-Z])(?=.*[a-z])(?=.*[0-9]).{8,}\\z"));
    return re;
}

QString message(const char *key)
{
    return AppCopy::instance().tr(QLatin1String(key));
}

std::optional<QString>
check(const QString &value, const QRegularExpression &pattern, const char *errorKey)
{
    if (value.isEmpty())
        return message("error_empty_field");
    if (!pattern.match(value).hasMatch())
        return message(errorKey);
    return std::nullopt;
}

} // namespace

std::optional<QString> PersonalDataValidator::validateNotEmpty(const QString &value) const
{
    if (value.isEmpty())
        return message("error_empty_field");
    return std::nullopt;
}

std::optional<QString> PersonalDataValidator::validateNumberPattern(const QString &value) const
{
    return check(value, numberPattern(), "error_invalid_number_format");
}

std::optional<QString> PersonalDataValidator::validateEmailPattern(const QString &value) const
{
    return check(value, emailPattern(), "error_invalid_email_format");
}

std::optional<QString> PersonalDataValidator::validatePasswordPattern(const QString &value) const
{
    return check(value, passwordPattern(), "error_invalid_password_format");
}
