/*
 * Sorts HTTP outcomes into readings, popups and replacement status codes, with no state shared
 * between the functions. readResponse() looks at the body first and the status second, so a
 * message field of the wrong type makes the reading unexpected even when the status is 200.
 */
#include "api_response_rules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace ApiResponseRules {

namespace {

// The first of "message", "error", "msg" that is present and not null.
bool messageFromObject(const QJsonObject &body, std::optional<QString> *message, QString *error)
{
    // The order of the names is their rank: {"message": null, "error": "x"} gives "x". Once a text
    // is found the later fields are not looked at, so a wrong type there does not matter.
    for (const char *field : {"message", "error", "msg"}) {
        const QJsonValue value = body.value(QLatin1String(field));
        if (value.isUndefined() || value.isNull())
            continue;
        if (!value.isString()) {
            *error = QStringLiteral("the \"%1\" field of the reply is not a text")
                         .arg(QLatin1String(field));
            return false;
        }
        *message = value.toString();
        return true;
    }
    // Having none of the fields is not a failure; the message just stays unset.
    return true;
}

} // namespace

ResponseReading readResponse(const HttpResponse &response, bool hasData)
{
    ResponseReading reading;
    // A status of 0 or below becomes 500, which the comparison with 400 further down treats as a
    // failure.
    reading.statusCode = response.statusCode > 0 ? response.statusCode : 500;

    if (!response.body.isEmpty()) {
        const ParsedJson json = response.json();
        if (json.error.error != QJsonParseError::NoError) {
            reading.message = response.text();
        } else if (json.document.isObject() &&
                   !messageFromObject(json.document.object(), &reading.message, &reading.error)) {
            reading.kind = ResponseReading::Kind::unexpected;
            reading.message.reset();
            return reading;
        }
    }

    // Redirect codes such as 302 count as success here too, provided there is data.
    if (reading.statusCode < 400) {
        if (!hasData) {
            reading.kind = ResponseReading::Kind::unexpected;
            reading.error = QStringLiteral("a success reply without data");
            return reading;
        }
        reading.kind = ResponseReading::Kind::success;
        return reading;
    }
    reading.kind = ResponseReading::Kind::failure;
    return reading;
}

Popup popupForStatus(int statusCode)
{
    switch (statusCode) {
    case 401:
        return Popup::unauthorized;
    case 403:
        return Popup::forbidden;
    case 500:
    case 502:
    case 503:
    case 504:
        return Popup::serverError;
    default:
        return Popup::none;
    }
}

NetworkErrorOutcome networkErrorOutcome(const QString &failureText)
{
    // The answer came but was refused unread: the server's fault, not the connection's.
    if (failureText.startsWith(ApiReply::kTooLarge) ||
        failureText.startsWith(ApiReply::kEmptyDownload))
        return {500, Popup::serverError};
    // Tested before the TLS prefix, so a TLS failure text that contains "timeout" yields 408. The
    // match is case-sensitive.
    if (failureText.contains(QLatin1String("timeout")))
        return {408, Popup::connectionError};
    // Nothing was sent: the connection was refused at its start.
    if (failureText.startsWith(ApiReply::kTlsFailed))
        return {500, Popup::connectionError};
    return {500, Popup::serverError};
}

} // namespace ApiResponseRules
