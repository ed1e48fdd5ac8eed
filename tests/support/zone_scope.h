#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Runs the test's code under another zone of the machine.
class ZoneScope
{
public:
    explicit ZoneScope(const QByteArray &zone)
        : m_saved(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_saved.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_saved);
        tzset();
    }

private:
    QByteArray m_saved;
};
