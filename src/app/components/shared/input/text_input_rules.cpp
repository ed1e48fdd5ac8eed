#include "text_input_rules.h"

#include <algorithm>

namespace {
bool isAllowed(TextInputRules::Allowed allowed, QChar c)
{
    switch (allowed) {
    case TextInputRules::Allowed::any:
        return true;
    case TextInputRules::Allowed::digits:
        return c >= u'0' && c <= u'9';
    case TextInputRules::Allowed::currency:
        return (c >= u'0' && c <= u'9') || c == u',' || c == u'.';
    }
    return true;
}
} // namespace

TextInputRules::Result TextInputRules::apply(const QString &text, int cursor) const
{
    Result r;
    r.cursor = std::clamp(cursor, 0, int(text.size()));
    r.text.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (isAllowed(allowed, text.at(i)))
            r.text.append(text.at(i));
        else if (i < cursor)
            --r.cursor;
    }
    if (maxLength && r.text.size() > *maxLength) {
        const int excess = int(r.text.size()) - std::max(0, *maxLength);
        const int beforeCursor = std::min(excess, r.cursor);
        r.text.remove(r.cursor - beforeCursor, beforeCursor);
        r.cursor -= beforeCursor;
        r.text.truncate(std::max(0, *maxLength));
        r.cursor = std::min(r.cursor, int(r.text.size()));
    }
    return r;
}

TextInputRulesValidator::TextInputRulesValidator(QObject *parent)
    : QValidator(parent)
{}

QValidator::State TextInputRulesValidator::validate(QString &input, int &pos) const
{
    if (m_bypassed || m_rules.isUnrestricted())
        return Acceptable;
    const TextInputRules::Result r = m_rules.apply(input, pos);
    input = r.text;
    pos = r.cursor;
    return Acceptable;
}
