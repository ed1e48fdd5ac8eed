#include "dot_env.h"

#include <QFile>

DotEnv &DotEnv::instance()
{
    static DotEnv reader;
    return reader;
}

namespace {

bool isKeyChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'-';
}

QString unescapeDoubleQuoted(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar n = text.at(i + 1);
            if (n == u'n') {
                out += u'\n';
                ++i;
                continue;
            }
            if (n == u'r') {
                out += u'\r';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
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
        qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0)
            end = text.size();
        QString line = text.mid(pos, end - pos);
        ++lineNo;
        pos = end + 1;

        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;

        QString rest = trimmed;
        if (rest.startsWith(QStringLiteral("export ")))
            rest = rest.mid(7).trimmed();

        // "KEY=VALUE", or "KEY: VALUE" as the common dotenv readers accept.
        qsizetype sep = rest.indexOf(u'=');
        const qsizetype colon = rest.indexOf(QStringLiteral(": "));
        if (colon > 0 && (sep < 0 || colon < sep))
            sep = colon;
        if (sep <= 0) {
            parsed.warnings << QStringLiteral("line %1: no KEY=VALUE").arg(lineNo);
            continue;
        }
        const QString key = rest.left(sep).trimmed();
        bool keyOk = !key.isEmpty();
        for (QChar c : key)
            keyOk = keyOk && isKeyChar(c);
        if (!keyOk) {
            parsed.warnings << QStringLiteral("line %1: invalid key").arg(lineNo);
            continue;
        }

        QString value = rest.mid(sep + 1);
        // Leading blanks before the value never count.
        qsizetype v = 0;
        while (v < value.size() && (value.at(v) == u' ' || value.at(v) == u'\t'))
            ++v;
        value = value.mid(v);

        if (!value.isEmpty() && (value.at(0) == u'"' || value.at(0) == u'\'' || value.at(0) == u'`')) {
            const QChar quote = value.at(0);
            // A quoted value may run over several lines until its closing quote.
            QString body = value.mid(1);
            qsizetype close = body.indexOf(quote);
            while (close < 0 && pos < text.size()) {
                qsizetype nextEnd = text.indexOf(u'\n', pos);
                if (nextEnd < 0)
                    nextEnd = text.size();
                body += u'\n' + text.mid(pos, nextEnd - pos);
                pos = nextEnd + 1;
                ++lineNo;
                close = body.indexOf(quote);
            }
            if (close < 0) {
                // No closing quote anywhere: keep the line's own text as dotenv does.
                value = value.trimmed();
            } else {
                value = body.left(close);
                if (quote == u'"')
                    value = unescapeDoubleQuoted(value);
            }
        } else {
            const qsizetype hash = value.indexOf(QStringLiteral(" #"));
            if (hash >= 0)
                value = value.left(hash);
            else if (value.startsWith(u'#'))
                value.clear();
            value = value.trimmed();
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
