#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QString>
#include <QtEndian>

#include <random>

// Figures that follow from a text: the same session, invoice or bank always
// draws the same numbers, in every run and on every machine.
class Seeded
{
public:
    explicit Seeded(const QString &key)
    {
        const QByteArray digest =
            QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
        m_engine.seed(qFromLittleEndian<quint64>(digest.constData()));
    }
    // A whole number in [low, high].
    qint64 between(qint64 low, qint64 high)
    {
        return std::uniform_int_distribution<qint64>(low, high)(m_engine);
    }
    template<typename T>
    const T &pick(const QList<T> &items)
    {
        return items.at(between(0, items.size() - 1));
    }

private:
    std::mt19937_64 m_engine;
};
