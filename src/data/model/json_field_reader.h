#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/*
 * Reads the fields of one JSON object into a model. A required field that is
 * missing or null, or any field of another JSON type than asked for, fails the
 * reader; the first problem is kept as the error. Errors name the field, never
 * its value (a value may be a credential). After a failure the getters still
 * return defaults, so a model's fromJson reads every field and checks ok() once.
 */
class JsonFieldReader
{
public:
    JsonFieldReader(const QJsonObject &json, QString *error);

    bool ok() const { return m_ok; }

    QString text(const char *key);
    std::optional<QString> optText(const char *key);
    bool boolean(const char *key);
    std::optional<bool> optBool(const char *key);
    // A number held as an integer: the fraction is dropped; a number beyond the
    // integer range fails the reader.
    std::optional<qint64> optInt(const char *key);
    qint64 integer(const char *key);
    std::optional<double> optReal(const char *key);
    // A list whose every entry is a text.
    std::optional<QStringList> optTextList(const char *key);
    // ISO 8601 date and time; a text that does not parse fails the reader.
    std::optional<QDateTime> optDateTime(const char *key);
    std::optional<QJsonObject> object(const char *key, bool required);
    // Any JSON value, kept as it is; null when absent.
    QJsonValue any(const char *key) const;

    // A nested model: its own error, prefixed with the field's name.
    template<typename T>
    std::optional<T> model(const char *key, bool required)
    {
        return model<T>(key, required, &T::fromJson);
    }

    // The same with a decoder of the caller's, for models read by a rule given at run time.
    template<typename T, typename Decode>
    std::optional<T> model(const char *key, bool required, Decode decode)
    {
        const std::optional<QJsonObject> obj = object(key, required);
        if (!obj)
            return std::nullopt;
        QString inner;
        std::optional<T> result = decode(*obj, &inner);
        if (!result)
            fail(key, QStringLiteral("is invalid: ") + inner);
        return result;
    }

    // A list of nested models; an entry that is not an object, or does not
    // decode, fails the reader.
    template<typename T>
    std::optional<QList<T>> list(const char *key, bool required)
    {
        return list<T>(key, required, &T::fromJson);
    }

    template<typename T, typename Decode>
    std::optional<QList<T>> list(const char *key, bool required, Decode decode)
    {
        const std::optional<QJsonArray> array = arrayValue(key, required);
        if (!array)
            return std::nullopt;
        QList<T> items;
        items.reserve(array->size());
        for (qsizetype i = 0; i < array->size(); ++i) {
            const QJsonValue entry = array->at(i);
            QString inner = QStringLiteral("is not an object");
            std::optional<T> item =
                entry.isObject() ? decode(entry.toObject(), &inner) : std::nullopt;
            if (!item) {
                fail(key, QStringLiteral("entry %1 %2").arg(i).arg(inner));
                return std::nullopt;
            }
            items.append(std::move(*item));
        }
        return items;
    }

private:
    QJsonValue value(const char *key, bool required);
    std::optional<QJsonArray> arrayValue(const char *key, bool required);
    void fail(const char *key, const QString &what);
    std::optional<qint64> wholeNumber(const char *key, const QJsonValue &v);

    const QJsonObject &m_json;
    QString *m_error;
    bool m_ok = true;
};

// Helpers for a model's toJson: an absent value is written as null.
namespace JsonFields {

inline QJsonValue orNull(const std::optional<QString> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

inline QJsonValue orNull(const std::optional<qint64> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

template<typename T>
QJsonValue modelOrNull(const std::optional<T> &v)
{
    return v ? QJsonValue(v->toJson()) : QJsonValue(QJsonValue::Null);
}

template<typename T>
QJsonArray modelList(const QList<T> &items)
{
    QJsonArray array;
    for (const T &item : items)
        array.append(item.toJson());
    return array;
}

} // namespace JsonFields
