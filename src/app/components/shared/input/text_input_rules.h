#pragma once

#include <QString>
#include <QValidator>

#include <optional>

/*
 * What a field lets the user type: a set of allowed characters and a
 * maximum length. Applied to user edits only (typing, pasting, dropping);
 * a text the screen sets through the controller is kept as it is, so a
 * validator can still complain about it.
 */
struct TextInputRules
{
    enum class Allowed { any, digits, currency }; // currency: digits, "," and "."
    Allowed allowed = Allowed::any;
    std::optional<int> maxLength;

    struct Result
    {
        QString text;
        int cursor = 0;
    };
    // Drops the characters not allowed, then, above the maximum, the
    // characters just before the cursor (the ones that were just typed).
    Result apply(const QString &text, int cursor) const;
    bool isUnrestricted() const { return allowed == Allowed::any && !maxLength; }
};

// A line edit's validator that rewrites user edits by the rules; switched
// off while the program itself sets the text.
class TextInputRulesValidator : public QValidator
{
    Q_OBJECT

public:
    explicit TextInputRulesValidator(QObject *parent = nullptr);

    void setRules(const TextInputRules &rules) { m_rules = rules; }
    void setBypassed(bool bypassed) { m_bypassed = bypassed; }

    State validate(QString &input, int &pos) const override;

private:
    TextInputRules m_rules;
    bool m_bypassed = false;
};
