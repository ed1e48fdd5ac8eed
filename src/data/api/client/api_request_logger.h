#pragma once

#include "data/api/client/api_types.h"
#include "system/services/app_local_logger.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

/*
 * Writes what an HTTP client sends and receives to the console logger's
 * debug detail: the request line, headers and body, then the reply or the
 * failure. Release builds write nothing.
 *
 * Credentials never reach the log: header values of "Authorization",
 * "tc-x-signature", "tc-x-token", "Cookie" and "Set-Cookie" (a session cookie
 * is a credential too), and every field whose name contains
 * "password" or "token" (any case) or is "otp", "signature" or "authorization",
 * wherever it appears: JSON bodies at any depth, URL queries, form-encoded
 * bodies and multipart text fields. The masking functions are pure so they can
 * be checked on their own.
 */
class ApiRequestLogger
{
public:
    explicit ApiRequestLogger(QString clientName);

    void logRequest(const QByteArray &method,
                    const QString &url,
                    const HeaderList &headers,
                    const RequestBody &body) const;
    void logRedirect(const QString &from, const QString &to, bool credentialsDropped) const;
    void logReply(const QByteArray &method,
                  const QString &url,
                  const ApiReply &reply,
                  bool bytesReply) const;

    static QString mask() { return QStringLiteral("***"); }
    // Field and query-parameter names whose values are credentials.
    static bool isSecretName(const QString &name);
    // Header names whose values are credentials.
    static bool isSecretHeader(const QString &name);

    static QString maskHeaderValue(const QString &name, const QString &value);
    // Masks the secret parameters of the query of a URL (or of a bare query or
    // form-encoded body); everything else is kept byte for byte.
    static QString maskUrl(const QString &url);
    static QString maskFormEncoded(const QString &text);
    static QJsonValue maskJson(const QJsonValue &value);
    // A body as the log shows it: JSON masked at any depth, a form-encoded body
    // masked by field, any other text scrubbed of name/value pairs with secret names.
    static QString maskBody(const QByteArray &body, const QString &contentType);
    static QString describeForm(const MultipartForm &form);

private:
    QString headersText(const QList<std::pair<QString, QString>> &headers) const;

    QString m_clientName;
    AppLocalLogger m_logger;
};
