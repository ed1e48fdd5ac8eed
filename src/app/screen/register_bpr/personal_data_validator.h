#pragma once

#include <QString>

#include <optional>

/*
 * The field rules of the BPR registration form. Each rule takes the field's
 * text and answers the translated error message, or nothing when the text
 * is valid. An absent or empty text always gives "error_empty_field". The
 * patterns are case-sensitive and end only at the end of the text (a
 * trailing line break does not count as the end).
 */
class PersonalDataValidator
{
public:
    // Any non-empty text.
    std::optional<QString> validateNotEmpty(const QString &value) const;
    // Digits only: no space, sign or dash.
    std::optional<QString> validateNumberPattern(const QString &value) const;
    // local@domain.tld, the part after the last dot at least two letters.
    std::optional<QString> validateEmailPattern(const QString &value) const;
    // At least 8 characters with an upper-case letter, a lower-case letter and a digit.
    std::optional<QString> validatePasswordPattern(const QString &value) const;
};
