#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

/*
 * A JSON object that writes its keys in the order they were first set.
 * QJsonObject sorts its keys; request bodies, analytics events and the stored
 * portal answers go out in a fixed key order, so they are built with this.
 * Setting a key that is already present replaces its value in place. Values are
 * kept as compact JSON text, so a nested ordered object keeps its order too
 * (a plain QJsonObject value is written with its keys sorted).
 */
class OrderedJsonObject
{
public:
    OrderedJsonObject() = default;
    OrderedJsonObject(std::initializer_list<std::pair<QString, QJsonValue>> fields);
    // The object's keys in QJsonObject's (sorted) order.
    static OrderedJsonObject fromObject(const QJsonObject &object);

    OrderedJsonObject &insert(const QString &key, const QJsonValue &value);
    OrderedJsonObject &insert(const QString &key, const OrderedJsonObject &value);
    // An array of objects, each in its own order.
    OrderedJsonObject &insert(const QString &key, const QList<OrderedJsonObject> &items);
    // Every field of other, in its order, set on this one.
    OrderedJsonObject &merge(const OrderedJsonObject &other);
    void remove(const QString &key);

    bool contains(const QString &key) const;
    QJsonValue value(const QString &key) const; // undefined when absent
    QStringList keys() const;
    qsizetype size() const { return m_fields.size(); }
    bool isEmpty() const { return m_fields.isEmpty(); }

    // Compact JSON text with the keys in order.
    QByteArray toJson() const;
    QJsonObject toObject() const;

    // Compact JSON text of one value (a text keeps JSON's own escaping).
    static QByteArray valueText(const QJsonValue &value);

    bool operator==(const OrderedJsonObject &) const = default;

private:
    OrderedJsonObject &insertText(const QString &key, QByteArray text);

    QList<std::pair<QString, QByteArray>> m_fields; // key, compact JSON text of the value
};
