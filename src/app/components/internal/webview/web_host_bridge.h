#pragma once

#include <QObject>
#include <QString>

/*
 * The object that the page reaches through the web channel as
 * "talvynHost": the page's postMessage calls arrive at postMessage(); the
 * host's messages leave through hostMessage(). It carries text only; the
 * controller decides whether a message is accepted.
 */
class WebHostBridge : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public Q_SLOTS:
    void postMessage(const QString &json, const QString &origin)
    {
        Q_EMIT pageMessage(json, origin);
    }

Q_SIGNALS:
    void pageMessage(const QString &json, const QString &origin);
    void hostMessage(const QString &json);
};
