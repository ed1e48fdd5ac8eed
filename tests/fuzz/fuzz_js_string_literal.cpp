// Text placed into a page script: the literal reads back, by the language's own
// rules, as exactly the text, and nothing in it can end the string, the line or
// the script element around it.
#include "fuzz_support.h"

#include "utils/js_string_literal.h"

#include <optional>

namespace {

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// A double-quoted JavaScript string literal read as an engine reads it;
// nothing when it is not one.
std::optional<QString> readLiteral(const QString &literal)
{
    if (literal.size() < 2 || literal.front() != u'"' || literal.back() != u'"')
        return std::nullopt;
    QString out;
    const qsizetype end = literal.size() - 1;
    for (qsizetype i = 1; i < end; ++i) {
        const QChar c = literal[i];
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029)
            return std::nullopt; // ends the string or the line
        if (u != u'\\') {
            out += c;
            continue;
        }
        if (++i >= end)
            return std::nullopt;
        const char16_t e = literal[i].unicode();
        switch (e) {
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u't':
            out += u'\t';
            break;
        case u'b':
            out += u'\b';
            break;
        case u'f':
            out += u'\f';
            break;
        case u'v':
            out += u'\v';
            break;
        case u'0':
            out += QChar(0);
            break;
        case u'x': {
            if (i + 2 >= end + 1)
                return std::nullopt;
            const int h = hexValue(literal[i + 1]), l = hexValue(literal[i + 2]);
            if (h < 0 || l < 0)
                return std::nullopt;
            out += QChar(char16_t(h * 16 + l));
            i += 2;
            break;
        }
        case u'u': {
            if (i + 4 >= end + 1)
                return std::nullopt;
            int value = 0;
            for (int k = 1; k <= 4; ++k) {
                const int d = hexValue(literal[i + k]);
                if (d < 0)
                    return std::nullopt;
                value = value * 16 + d;
            }
            out += QChar(char16_t(value));
            i += 4;
            break;
        }
        default:
            out += literal[i]; // \" \\ \' and any other character stand for themselves
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QString &text : Fuzz::texts(Fuzz::bytes(data, size))) {
        const QString literal = JsString::literal(text);
        const std::optional<QString> back = readLiteral(literal);
        if (!back)
            Fuzz::broken("not a string literal", literal);
        if (*back != text)
            Fuzz::broken("does not read back to the text", literal);
        if (literal.contains(u'<') || literal.contains(u'>'))
            Fuzz::broken("a raw angle bracket (\"</script>\", \"<!--\")", literal);
        for (const QChar c : literal) {
            if (c.isSurrogate())
                Fuzz::broken("a raw surrogate half", literal);
        }
    }
    return 0;
}
