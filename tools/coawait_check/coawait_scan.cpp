/*
 * Scans C++ text without parsing it, looking for co_await operands whose bracketed arguments hold
 * a conditional or a braced list. The source is first copied with comments and literals blanked,
 * at unchanged length, so a position in the copy is also a position in the original. From each
 * co_await the scan walks along the operand and hands the inside of each bracket pair to
 * temporaryIn until one gives a reason. All bracket matching relies on the blanked copy, where a
 * bracket inside a string can no longer upset the count.
 */
#include "coawait_scan.h"

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The source with comments and the contents of string and character literals
// blanked (newlines kept), so that brackets and words in them are not read.
QString blankCommentsAndLiterals(const QString &in)
{
    // Characters are overwritten and never removed, since the caller cuts the reported expression
    // out of the original by offsets found in this copy.
    QString out = in;
    const qsizetype n = in.size();
    // Stops at the end of the text, so callers may pass an end beyond it. Newlines survive because
    // line numbers are counted from them.
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k) {
            if (out[k] != QLatin1Char('\n'))
                out[k] = QLatin1Char(' ');
        }
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = in[i];
        const QChar next = i + 1 < n ? in[i + 1] : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            qsizetype end = in.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype end = in.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('R') && next == QLatin1Char('"') &&
                   (i == 0 || !isWordChar(in[i - 1]) || in[i - 1] == QLatin1Char('u') ||
                    in[i - 1] == QLatin1Char('8') || in[i - 1] == QLatin1Char('L') ||
                    in[i - 1] == QLatin1Char('U'))) {
            // A raw string: R"delimiter( ... )delimiter"
            const qsizetype open = in.indexOf(QLatin1Char('('), i + 2);
            if (open < 0) {
                ++i;
                continue;
            }
            // The delimiter is whatever stands between the quote and the bracket: R"x( is closed
            // only by )x", so a plain )" inside does not end it.
            const QString closing =
                QLatin1Char(')') + in.mid(i + 2, open - i - 2) + QLatin1Char('"');
            qsizetype end = in.indexOf(closing, open + 1);
            end = end < 0 ? n : end + closing.size();
            blank(i + 1, end);
            i = end;
        } else if (c == QLatin1Char('"') ||
                   (c == QLatin1Char('\'') && !(i > 0 && in[i - 1].isLetterOrNumber()))) {
            // A string or character literal; a quote between digits is a digit separator.
            qsizetype k = i + 1;
            // Also stops at a line end, so a stray quote blanks no more than its own line.
            while (k < n && in[k] != c && in[k] != QLatin1Char('\n')) {
                // A backslash takes the next character with it, so \" does not end the string.
                if (in[k] == QLatin1Char('\\'))
                    ++k;
                ++k;
            }
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The position after the bracket that closes the one at open, or -1.
qsizetype matchingClose(const QString &s, qsizetype open)
{
    // Only the bracket kind found at open is counted; other kinds are passed over. For "(a(b))"
    // and open 0 the depth goes 1, 2, 1, 0 and the result is 6.
    const QChar opener = s[open];
    const QChar closer = opener == QLatin1Char('(')   ? QLatin1Char(')')
                         : opener == QLatin1Char('[') ? QLatin1Char(']')
                                                      : QLatin1Char('}');
    int depth = 0;
    for (qsizetype k = open; k < s.size(); ++k) {
        if (s[k] == opener)
            ++depth;
        else if (s[k] == closer && --depth == 0)
            return k + 1;
    }
    return -1;
}

// The last non-blank character before pos, and the word ending there.
QChar previousSignificant(const QString &s, qsizetype pos, QString *word)
{
    qsizetype k = pos - 1;
    while (k >= 0 && s[k].isSpace())
        --k;
    if (k < 0)
        return {};
    qsizetype start = k;
    while (start >= 0 && isWordChar(s[start]))
        --start;
    // The word is empty when the character found is not part of a word, as after ")". It is left
    // untouched when nothing but blanks precedes pos.
    if (word)
        *word = s.mid(start + 1, k - start);
    return s[k];
}

// What in an argument list [from, to) builds a temporary in place, or nothing.
QString temporaryIn(const QString &s, qsizetype from, qsizetype to)
{
    for (qsizetype k = from; k < to; ++k) {
        const QChar c = s[k];
        if (c == QLatin1Char('?'))
            return QStringLiteral("conditional expression");
        if (c != QLatin1Char('{'))
            continue;
        QString word;
        // A brace after ")", "]", mutable or noexcept is taken as a lambda body. In "Foo{1}" the
        // character before is the "o" of Foo, so that one is a braced list.
        const QChar before = previousSignificant(s, k, &word);
        const bool lambdaBody = before == QLatin1Char(')') || before == QLatin1Char(']') ||
                                word == QLatin1String("mutable") ||
                                word == QLatin1String("noexcept");
        if (!lambdaBody)
            return QStringLiteral("braced list");
        const qsizetype end = matchingClose(s, k);
        if (end < 0)
            return {};
        // The whole body is skipped, with any "?" or brace in it; the loop's own step then moves
        // past the closing brace.
        k = end - 1;
    }
    return {};
}

// The end of the template argument list opening at pos, when one stands there.
qsizetype templateArgumentsEnd(const QString &s, qsizetype open)
{
    // Nested lists are counted, so in "load<QList<int>>(x)" the second ">" ends the list. A ";",
    // "{" or ")" met first means that the "<" was a comparison.
    int depth = 0;
    for (qsizetype k = open; k < s.size(); ++k) {
        const QChar c = s[k];
        if (c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char('>') && --depth == 0)
            return k + 1;
        else if (c == QLatin1Char('(') || c == QLatin1Char('['))
            k = matchingClose(s, k) - 1;
        else if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char(')'))
            return -1;
        // An unclosed bracket makes matchingClose return -1 and k become -2, which must be caught
        // before it is used as an index.
        if (k < 0)
            return -1;
    }
    return -1;
}

} // namespace

QList<CoAwaitFinding> scanCoAwaitArguments(const QString &source)
{
    const QString s = blankCommentsAndLiterals(source);
    const QLatin1String keyword("co_await");
    QList<CoAwaitFinding> findings;
    // The search resumes one character on, not after the operand, so a co_await nested in the
    // arguments is looked at on its own as well.
    for (qsizetype at = s.indexOf(keyword); at >= 0; at = s.indexOf(keyword, at + 1)) {
        const qsizetype after = at + keyword.size();
        // Skips longer identifiers that merely contain the keyword.
        if ((at > 0 && isWordChar(s[at - 1])) || (after < s.size() && isWordChar(s[after])))
            continue;
        // The operand: names, member access, template arguments and call or
        // subscript brackets, up to whatever ends the postfix expression.
        qsizetype k = after;
        QString reason;
        // The first reason ends the walk, so one co_await gives at most one finding. In "a(x).b(y
        // ? 1 : 2)" the first bracket gives none, the walk goes on, and the second gives
        // "conditional expression".
        while (k < s.size() && reason.isEmpty()) {
            const QChar c = s[k];
            if (c.isSpace() || isWordChar(c) || c == QLatin1Char('.') || c == QLatin1Char(':') ||
                c == QLatin1Char('*') || c == QLatin1Char('&')) {
                ++k;
            } else if (c == QLatin1Char('-') && k + 1 < s.size() && s[k + 1] == QLatin1Char('>')) {
                // Takes both characters of "->"; a lone minus ends the operand.
                k += 2;
            } else if (c == QLatin1Char('<') && k > after && isWordChar(s[k - 1])) {
                const qsizetype end = templateArgumentsEnd(s, k);
                if (end < 0)
                    break;
                k = end;
            } else if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
                const qsizetype end = matchingClose(s, k);
                if (end < 0)
                    break;
                // The range leaves out the brackets themselves, as end lies one past the closing
                // one.
                reason = temporaryIn(s, k + 1, end - 1);
                k = end;
            } else {
                break;
            }
        }
        if (reason.isEmpty())
            continue;
        CoAwaitFinding finding;
        finding.line = int(s.left(at).count(QLatin1Char('\n'))) + 1;
        finding.reason = reason;
        // Cut from the original text, so string arguments show up in the report although the scan
        // saw them blanked.
        finding.expression = source.mid(at, k - at).simplified();
        findings.append(finding);
    }
    return findings;
}
