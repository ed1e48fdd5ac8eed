#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

/*
 * Reader of the deployment settings file (".env"), in the syntax of the common
 * dotenv readers: one KEY=VALUE (or "KEY: VALUE") per line, an optional "export "
 * prefix, comments from '#' (an unquoted value ends at the first '#'), single,
 * double or backtick quotes that may span lines (double quotes expand \n and \r),
 * a UTF-8 byte-order mark ignored, later duplicates win. No interpolation.
 * Lines it cannot read are skipped and listed in warnings() by line number only
 * (a line may hold a token), never fatal.
 *
 * One process-wide instance is loaded at start-up; tests make their own.
 */
class DotEnv
{
public:
    static DotEnv &instance();

    // Parses the text and marks the reader as loaded; an earlier load is replaced.
    void loadFromData(const QByteArray &data);
    // Reads a file (a resource path works too); false when it cannot be read, and
    // the reader then stays loaded with no keys so every getter gives its fallback.
    bool loadFromFile(const QString &path);

    bool isLoaded() const { return m_loaded; }
    std::optional<QString> value(const QString &key) const;
    QStringList keys() const { return m_order; }
    QStringList warnings() const { return m_warnings; }

    // The parser on its own, for tests: keys in file order, later duplicates win.
    struct Parsed
    {
        QHash<QString, QString> values;
        QStringList order;
        QStringList warnings;
    };
    static Parsed parse(const QByteArray &data);

private:
    bool m_loaded = false;
    QHash<QString, QString> m_values;
    QStringList m_order;
    QStringList m_warnings;
};
