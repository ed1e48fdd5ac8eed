#pragma once

#include <QString>
#include <QValidator>

#include <optional>

/*
 * What a field lets the user type: a set of allowed characters and a
 * maximum length. Applied to user edits only (typing, pasting, dropping);
 * a text the screen sets through the controller is kept as it is, so a
 * validator can still complain about it.
 *
 * Lengths count characters as the user sees them (a letter with its
 * combining marks, an emoji made of a surrogate pair or of several code
 * points), so a cut never leaves half a character behind: half a surrogate
 * pair reaches the server as "?".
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

    /*
     * The text after the user replaced before[from, to) with inserted: the
     * characters not allowed are dropped from the insertion, then as many
     * whole characters of it are kept as fit under the maximum. Nothing when
     * the edit inserted something and none of it may stay: the whole edit is
     * refused (a refused key does not delete the selection either). Deleting
     * is always allowed, also in a text the screen made longer than the
     * maximum.
     */
    std::optional<Result>
    replace(const QString &before, int from, int to, const QString &inserted) const;

    /*
     * The same for an edit known only by its outcome: the text before and
     * after it and the cursor after it (which ends the inserted part).
     */
    std::optional<Result> edit(const QString &before, const QString &after, int cursor) const;

    bool isUnrestricted() const { return allowed == Allowed::any && !maxLength; }

    // Characters as the user sees them (grapheme clusters).
    static int characterCount(const QString &text);
};

// A line edit's validator that holds user edits to the rules; switched off
// while the program itself sets the text. A refused edit is answered Invalid,
// so the line edit undoes it itself: no change is reported and the undo
// history stays. Line breaks, tabs and other control characters that reach
// the line (a paste, a drop) become spaces, as the line draws them.
class TextInputRulesValidator : public QValidator
{
    Q_OBJECT

public:
    explicit TextInputRulesValidator(QObject *parent = nullptr);

    void setRules(const TextInputRules &rules) { m_rules = rules; }
    void setBypassed(bool bypassed) { m_bypassed = bypassed; }
    // The text the next edit starts from (the line edit's text after each change).
    void setAccepted(const QString &text) { m_accepted = text; }

    State validate(QString &input, int &pos) const override;

private:
    TextInputRules m_rules;
    QString m_accepted;
    bool m_bypassed = false;
};
