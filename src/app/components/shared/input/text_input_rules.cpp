#include "text_input_rules.h"

#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

bool isAllowed(TextInputRules::Allowed allowed, char32_t c)
{
    switch (allowed) {
    case TextInputRules::Allowed::any:
        return true;
    case TextInputRules::Allowed::digits:
        return c >= U'0' && c <= U'9';
    case TextInputRules::Allowed::currency:
        return (c >= U'0' && c <= U'9') || c == U',' || c == U'.';
    }
    return true;
}

// The allowed code points of the text; a surrogate pair is kept or dropped whole.
QString allowedPart(TextInputRules::Allowed allowed, const QString &text)
{
    if (allowed == TextInputRules::Allowed::any)
        return text;
    QString kept;
    kept.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const bool pair =
            i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                : char32_t(text.at(i).unicode());
        if (isAllowed(allowed, c))
            kept.append(pair ? text.mid(i, 2) : QString(text.at(i)));
        if (pair)
            ++i;
    }
    return kept;
}

// Where the characters of the text start, and its end.
QList<int> characterStarts(const QString &text)
{
    QList<int> starts{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        starts.append(int(at));
    if (starts.last() != text.size())
        starts.append(int(text.size()));
    return starts;
}

} // namespace

int TextInputRules::characterCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    return int(characterStarts(text).size()) - 1;
}

std::optional<TextInputRules::Result>
TextInputRules::replace(const QString &before, int from, int to, const QString &inserted) const
{
    from = std::clamp(from, 0, int(before.size()));
    to = std::clamp(to, from, int(before.size()));
    const QString head = before.left(from);
    const QString tail = before.mid(to);
    QString kept = allowedPart(allowed, inserted);
    if (maxLength && !kept.isEmpty()) {
        // The longest run of whole characters that still fits; a character
        // added at the seam (a combining mark after a letter) costs nothing.
        const QList<int> starts = characterStarts(kept);
        const auto fits = [&](int characters) {
            return characterCount(head + kept.left(starts.at(characters)) + tail) <= *maxLength;
        };
        // The maximum plus the two seams is the most that can ever fit.
        int low = 0;
        int high = std::min(int(starts.size()) - 1, std::max(0, *maxLength) + 2);
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (fits(middle))
                low = middle;
            else
                high = middle - 1;
        }
        kept = kept.left(starts.at(low));
    }
    if (kept.isEmpty() && !inserted.isEmpty())
        return std::nullopt;
    return Result{head + kept + tail, from + int(kept.size())};
}

std::optional<TextInputRules::Result>
TextInputRules::edit(const QString &before, const QString &after, int cursor) const
{
    cursor = std::clamp(cursor, 0, int(after.size()));
    const QStringView was(before);
    const QStringView now(after);
    // What follows the cursor was there before: the insertion ends at the cursor.
    int suffix = int(after.size()) - cursor;
    if (suffix > before.size() || was.right(suffix) != now.mid(cursor)) {
        suffix = 0;
        const int most = int(std::min(before.size(), after.size()));
        while (suffix < most && was.at(was.size() - 1 - suffix) == now.at(now.size() - 1 - suffix))
            ++suffix;
    }
    const int most = int(std::min(before.size(), after.size())) - suffix;
    int prefix = 0;
    while (prefix < most && was.at(prefix) == now.at(prefix))
        ++prefix;
    // Never split a surrogate pair between the kept and the edited part.
    if (prefix > 0 && now.at(prefix - 1).isHighSurrogate())
        --prefix;
    if (suffix > 0 && now.at(now.size() - suffix).isLowSurrogate())
        --suffix;
    return replace(before,
                   prefix,
                   int(before.size()) - suffix,
                   after.mid(prefix, after.size() - suffix - prefix));
}

TextInputRulesValidator::TextInputRulesValidator(QObject *parent)
    : QValidator(parent)
{}

QValidator::State TextInputRulesValidator::validate(QString &input, int &pos) const
{
    if (m_bypassed)
        return Acceptable;
    // A one-line field draws a pasted line break or tab as a space but would
    // keep the character itself: the text becomes what the field shows, one
    // space for each, so the caret stays where it was.
    for (QChar &c : input) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == 0x85 || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    if (m_rules.isUnrestricted() || input == m_accepted)
        return Acceptable;
    const std::optional<TextInputRules::Result> r = m_rules.edit(m_accepted, input, pos);
    if (!r)
        return Invalid;
    if (r->text != input) {
        input = r->text;
        pos = r->cursor;
    }
    return Acceptable;
}
