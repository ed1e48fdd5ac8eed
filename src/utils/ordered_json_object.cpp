/*
 * Keeps each field as a key with its value already written as compact JSON text. The insert
 * overloads turn their value into such text and pass it to insertText, which alone decides between
 * replacing and appending and so keeps keys unique and in order. Writing the object is then mere
 * joining, while reading a value or converting to QJsonObject parses the text again.
 */
#include "ordered_json_object.h"

#include <QJsonArray>
#include <QJsonDocument>

OrderedJsonObject::OrderedJsonObject(std::initializer_list<std::pair<QString, QJsonValue>> fields)
{
    for (const auto &[key, value] : fields)
        insert(key, value);
}

OrderedJsonObject OrderedJsonObject::fromObject(const QJsonObject &object)
{
    OrderedJsonObject ordered;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        ordered.insert(it.key(), it.value());
    return ordered;
}

OrderedJsonObject &OrderedJsonObject::insert(const QString &key, const QJsonValue &value)
{
    return insertText(key, valueText(value));
}

OrderedJsonObject &OrderedJsonObject::insert(const QString &key, const OrderedJsonObject &value)
{
    return insertText(key, value.toJson());
}

OrderedJsonObject &OrderedJsonObject::insert(const QString &key,
                                             const QList<OrderedJsonObject> &items)
{
    // Joined by hand, since a QJsonArray would sort the keys of each item; an empty list gives
    // "[]".
    QByteArray text = "[";
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ',';
        text += items.at(i).toJson();
    }
    text += ']';
    return insertText(key, std::move(text));
}

OrderedJsonObject &OrderedJsonObject::merge(const OrderedJsonObject &other)
{
    for (const auto &[key, text] : other.m_fields)
        insertText(key, text);
    return *this;
}

OrderedJsonObject &OrderedJsonObject::insertText(const QString &key, QByteArray text)
{
    // A linear search: setting "a", "b", then "a" again leaves "a" first with its new text.
    for (auto &field : m_fields) {
        if (field.first == key) {
            field.second = std::move(text);
            return *this;
        }
    }
    m_fields.append({key, std::move(text)});
    return *this;
}

void OrderedJsonObject::remove(const QString &key)
{
    m_fields.removeIf([&](const auto &field) { return field.first == key; });
}

bool OrderedJsonObject::contains(const QString &key) const
{
    return std::any_of(
        m_fields.cbegin(), m_fields.cend(), [&](const auto &field) { return field.first == key; });
}

QJsonValue OrderedJsonObject::value(const QString &key) const
{
    for (const auto &[name, text] : m_fields) {
        // The stored text may be a bare number or string, so it is wrapped in an array for
        // parsing, the reverse of valueText. A nested object read this way has its keys sorted.
        if (name == key)
            return QJsonDocument::fromJson('[' + text + ']').array().at(0);
    }
    return QJsonValue(QJsonValue::Undefined);
}

QStringList OrderedJsonObject::keys() const
{
    QStringList names;
    names.reserve(m_fields.size());
    for (const auto &field : m_fields)
        names << field.first;
    return names;
}

QByteArray OrderedJsonObject::toJson() const
{
    QByteArray out = "{";
    for (const auto &[key, text] : m_fields) {
        // Longer than the opening brace means that a field is already written and a comma is due.
        if (out.size() > 1)
            out += ',';
        // The key goes through valueText too, which adds its quotes and escapes.
        out += valueText(key) + ':' + text;
    }
    return out + '}';
}

QJsonObject OrderedJsonObject::toObject() const
{
    return QJsonDocument::fromJson(toJson()).object();
}

QByteArray OrderedJsonObject::valueText(const QJsonValue &value)
{
    // QJsonDocument writes only containers: write a one-element array and unwrap it.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Drops the outer brackets: ["a"] becomes "a" with its quotes, and [5] becomes 5.
    return array.mid(1, array.size() - 2);
}
