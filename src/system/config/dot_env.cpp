#include "dot_env.h"

#include <QFile>
#include <QList>
#include <QStringView>

#include <algorithm>

DotEnv &DotEnv::instance()
{
    static DotEnv reader;
    return reader;
}

namespace {

// Blanks inside a line (the text is split at line feeds before this is asked).
bool isBlank(QChar c)
{
    return c != u'\n' && c.isSpace();
}

// Keys are ASCII letters, digits, '_', '.' and '-', as the common readers take them.
bool isKeyChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_' || u == u'.' || u == u'-';
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'' || c == u'`';
}

qsizetype lineEndFrom(const QString &text, qsizetype pos)
{
    const qsizetype end = text.indexOf(u'\n', pos);
    return end < 0 ? text.size() : end;
}

// True when nothing but blanks and an optional comment follows pos on its line.
// It looks no further than the first other character: asked for every escaped
// quote of a long line, a search for the line's end would make the parse
// quadratic.
bool onlyCommentFollows(const QString &text, qsizetype pos)
{
    while (pos < text.size() && isBlank(text.at(pos)))
        ++pos;
    return pos == text.size() || text.at(pos) == u'\n' || text.at(pos) == u'#';
}

// Where a quoted value that opens at `open` closes: the first quote not written as
// backslash-quote, else (as a backtracking reader would) the escaped ones from the last
// back, each only when nothing but a comment follows it. -1 when none fits.
qsizetype closingQuote(const QString &text, qsizetype open)
{
    const QChar quote = text.at(open);
    QList<qsizetype> candidates;
    QList<qsizetype> escaped;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size() && text.at(i + 1) == quote) {
            escaped << ++i;
        } else if (text.at(i) == quote) {
            candidates << i;
            break;
        }
    }
    std::reverse(escaped.begin(), escaped.end());
    candidates << escaped;
    for (qsizetype close : std::as_const(candidates)) {
        if (onlyCommentFollows(text, close + 1))
            return close;
    }
    return -1;
}

QString expandNewlines(QString value)
{
    value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    value.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
    return value;
}

} // namespace

DotEnv::Parsed DotEnv::parse(const QByteArray &data)
{
    Parsed parsed;
    QString text = QString::fromUtf8(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');

    qsizetype pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        const qsizetype end = lineEndFrom(text, pos);
        const qsizetype lineStart = pos;
        ++lineNo;
        pos = end + 1;
        const auto warn = [&](const char *what) {
            // The line's text stays out: a settings line may hold a token.
            parsed.warnings << QStringLiteral("line %1: %2").arg(lineNo).arg(QLatin1String(what));
        };

        qsizetype i = lineStart;
        while (i < end && isBlank(text.at(i)))
            ++i;
        if (i == end || text.at(i) == u'#')
            continue;

        // "export KEY=..." declares KEY; "export=..." is a key named export.
        static const QString exportWord = QStringLiteral("export");
        if (QStringView(text).mid(i, end - i).startsWith(exportWord)) {
            qsizetype j = i + exportWord.size();
            const qsizetype afterWord = j;
            while (j < end && isBlank(text.at(j)))
                ++j;
            if (j > afterWord && j < end && isKeyChar(text.at(j)))
                i = j;
        }

        const qsizetype keyStart = i;
        while (i < end && isKeyChar(text.at(i)))
            ++i;
        if (i == keyStart) {
            warn("no key");
            continue;
        }
        const QString key = text.mid(keyStart, i - keyStart);

        // "KEY = value", or "KEY: value" (colon right after the key, then a blank).
        qsizetype valueStart = -1;
        qsizetype j = i;
        while (j < end && isBlank(text.at(j)))
            ++j;
        if (j < end && text.at(j) == u'=')
            valueStart = j + 1;
        else if (i + 1 < end && text.at(i) == u':' && isBlank(text.at(i + 1)))
            valueStart = i + 1;
        if (valueStart < 0) {
            warn("no KEY=VALUE");
            continue;
        }

        qsizetype v = valueStart;
        while (v < end && isBlank(text.at(v)))
            ++v;

        QString value;
        bool quoted = false;
        if (v < end && isQuote(text.at(v))) {
            // A quoted value may run over several lines up to its closing quote.
            const qsizetype close = closingQuote(text, v);
            if (close >= 0) {
                value = text.mid(v + 1, close - v - 1);
                if (text.at(v) == u'"')
                    value = expandNewlines(value);
                lineNo += int(QStringView(text).mid(v, close - v).count(u'\n'));
                pos = lineEndFrom(text, close) + 1;
                quoted = true;
            }
        }
        if (!quoted) {
            // Unquoted (or a quote never closed): up to a '#', blanks trimmed.
            // Searched within the line only: to the end of the text for every
            // line would make the parse quadratic in the file's size.
            qsizetype stop = QStringView(text).mid(v, end - v).indexOf(u'#');
            stop = stop < 0 ? end : v + stop;
            value = text.mid(v, stop - v).trimmed();
            const QChar first = value.isEmpty() ? QChar() : value.front();
            if (value.size() >= 2 && isQuote(first) && value.back() == first)
                value = value.mid(1, value.size() - 2);
            if (first == u'"')
                value = expandNewlines(value);
        }

        if (!parsed.values.contains(key))
            parsed.order << key;
        parsed.values.insert(key, value);
    }
    return parsed;
}

void DotEnv::loadFromData(const QByteArray &data)
{
    Parsed parsed = parse(data);
    m_values = std::move(parsed.values);
    m_order = std::move(parsed.order);
    m_warnings = std::move(parsed.warnings);
    m_loaded = true;
}

bool DotEnv::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        loadFromData({});
        m_warnings << QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    loadFromData(file.readAll());
    return true;
}

std::optional<QString> DotEnv::value(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}
