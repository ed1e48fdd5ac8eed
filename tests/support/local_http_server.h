#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <utility>

/*
 * A small HTTP server for client tests: listens on 127.0.0.1 on a free port in
 * its own thread, records every request, and answers each method and path with
 * the reply a test set (200 "{}" by default).
 */
class LocalHttpServer
{
public:
    struct Part
    {
        QString name;
        QString fileName;
        QString contentType;
        QByteArray content;
    };
    struct Request
    {
        QString method;
        QString path;                              // without the query
        QString target;                            // as sent: path and query, still encoded
        QMap<QString, QString> headers;            // lower-case names
        QList<std::pair<QString, QString>> params; // decoded query parameters
        QByteArray body;
        QList<Part> parts; // a multipart body's parts

        bool hasHeader(const QString &name) const { return headers.contains(name.toLower()); }
        QString header(const QString &name) const { return headers.value(name.toLower()); }
        QString param(const QString &name) const;
        const Part *part(const QString &name) const;
    };
    struct Reply
    {
        int status = 200;
        QByteArray body = "{}";
        QString contentType = QStringLiteral("application/json");
        QList<std::pair<QString, QString>> headers;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    int port() const;
    QString origin() const;  // "http://127.0.0.1:<port>"
    QString baseUrl() const; // origin() + "/"

    // path without the query; method "GET", "POST", ...
    void setReply(const QString &method, const QString &path, Reply reply);
    void clear(); // forgets requests and replies

    QList<Request> requests() const;
    Request lastRequest() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
