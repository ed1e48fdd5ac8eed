/*
 * Reads typed fields from one JSON object and gathers the outcome in a single flag. Apart from
 * any(), the getters fetch through value(), directly or by way of object(), arrayValue() or
 * optText(), and then test the type; problems go to fail(), which keeps the first. The flag never
 * returns to ok, so a caller can read all its fields and ask once at the end. An optional field
 * may be absent or null, but a wrong type still fails the reader.
 */
#include "json_field_reader.h"

#include <cmath>

// Keeps a reference to json, not a copy, so the object must outlive the reader. error may be null;
// then ok() alone tells of a failure.
JsonFieldReader::JsonFieldReader(const QJsonObject &json, QString *error)
    : m_json(json)
    , m_error(error)
{}

// Returns the missing or null value even after failing on it, so the getters test for it again
// before they check the type.
QJsonValue JsonFieldReader::value(const char *key, bool required)
{
    const QJsonValue v = m_json.value(QLatin1String(key));
    if (required && (v.isUndefined() || v.isNull()))
        fail(key, QStringLiteral("is missing"));
    return v;
}

void JsonFieldReader::fail(const char *key, const QString &what)
{
    // m_ok must be read before it is cleared below, or no message would be written. The
    // two-argument arg() fills both places in one pass, so a "%1" inside a nested error text stays
    // as it is.
    if (m_ok && m_error)
        *m_error = QStringLiteral("field \"%1\" %2").arg(QLatin1String(key), what);
    m_ok = false;
}

QString JsonFieldReader::text(const char *key)
{
    const QJsonValue v = value(key, true);
    if (!v.isUndefined() && !v.isNull() && !v.isString())
        fail(key, QStringLiteral("is not a text"));
    return v.toString();
}

std::optional<QString> JsonFieldReader::optText(const char *key)
{
    const QJsonValue v = value(key, false);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString()) {
        fail(key, QStringLiteral("is not a text"));
        return std::nullopt;
    }
    return v.toString();
}

bool JsonFieldReader::boolean(const char *key)
{
    const QJsonValue v = value(key, true);
    if (!v.isUndefined() && !v.isNull() && !v.isBool())
        fail(key, QStringLiteral("is not a truth value"));
    return v.toBool();
}

std::optional<bool> JsonFieldReader::optBool(const char *key)
{
    const QJsonValue v = value(key, false);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isBool()) {
        fail(key, QStringLiteral("is not a truth value"));
        return std::nullopt;
    }
    return v.toBool();
}

// Shared by optInt and integer, which deal with missing and null first. The fraction is cut toward
// zero: 1.9 gives 1 and -1.9 gives -1.
std::optional<qint64> JsonFieldReader::wholeNumber(const char *key, const QJsonValue &v)
{
    if (!v.isDouble()) {
        fail(key, QStringLiteral("is not a number"));
        return std::nullopt;
    }
    // The fraction goes first; what is left must fit the integer (a cast of a
    // value out of range is undefined), and NaN fits nothing.
    const double whole = std::trunc(v.toDouble());
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The range is half open because -2^63 fits a qint64 and 2^63 is one too large. The test is
    // negated as a whole since comparisons with NaN are false.
    if (!(whole >= -limit && whole < limit)) {
        fail(key, QStringLiteral("is outside the integer range"));
        return std::nullopt;
    }
    return static_cast<qint64>(whole);
}

std::optional<qint64> JsonFieldReader::optInt(const char *key)
{
    const QJsonValue v = value(key, false);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return wholeNumber(key, v);
}

qint64 JsonFieldReader::integer(const char *key)
{
    const QJsonValue v = value(key, true);
    if (v.isUndefined() || v.isNull())
        return 0;
    // A failed read gives 0 just like a real 0; ok() tells them apart.
    return wholeNumber(key, v).value_or(0);
}

std::optional<double> JsonFieldReader::optReal(const char *key)
{
    const QJsonValue v = value(key, false);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isDouble()) {
        fail(key, QStringLiteral("is not a number"));
        return std::nullopt;
    }
    return v.toDouble();
}

std::optional<QStringList> JsonFieldReader::optTextList(const char *key)
{
    // An empty array gives an empty list; nullopt means absent, null or failed.
    const std::optional<QJsonArray> array = arrayValue(key, false);
    if (!array)
        return std::nullopt;
    QStringList items;
    for (qsizetype i = 0; i < array->size(); ++i) {
        if (!array->at(i).isString()) {
            // Entries count from 0, so a bad third entry of "tags" reads: field "tags" entry 2 is
            // not a text.
            fail(key, QStringLiteral("entry %1 is not a text").arg(i));
            return std::nullopt;
        }
        items.append(array->at(i).toString());
    }
    return items;
}

std::optional<QDateTime> JsonFieldReader::optDateTime(const char *key)
{
    const std::optional<QString> text = optText(key);
    if (!text)
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        // ISO 8601 also allows a blank between date and time.
        QString withT = *text;
        // In "2024-05-01 08:30:00" the blank is at index 10, right after the date; the size check
        // keeps at() inside the text.
        if (withT.size() > 10 && withT.at(10) == QLatin1Char(' '))
            withT[10] = QLatin1Char('T');
        parsed = QDateTime::fromString(withT, Qt::ISODateWithMs);
    }
    if (!parsed.isValid()) {
        fail(key, QStringLiteral("is not an ISO 8601 date and time"));
        return std::nullopt;
    }
    return parsed;
}

std::optional<QJsonObject> JsonFieldReader::object(const char *key, bool required)
{
    const QJsonValue v = value(key, required);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isObject()) {
        fail(key, QStringLiteral("is not an object"));
        return std::nullopt;
    }
    return v.toObject();
}

std::optional<QJsonArray> JsonFieldReader::arrayValue(const char *key, bool required)
{
    const QJsonValue v = value(key, required);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isArray()) {
        fail(key, QStringLiteral("is not a list"));
        return std::nullopt;
    }
    return v.toArray();
}

// Never fails the reader. Undefined becomes null because an undefined value put into a QJsonObject
// would drop its key.
QJsonValue JsonFieldReader::any(const char *key) const
{
    const QJsonValue v = m_json.value(QLatin1String(key));
    return v.isUndefined() ? QJsonValue(QJsonValue::Null) : v;
}
