#pragma once

#include "data/api/client/api_types.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

/*
 * Turning reply bodies into models without throwing. The outcome is an
 * ApiResult: the model; nothing (no value, no error) when there is nothing to
 * decode; or the decoding error (no value, an error that names the problem but
 * never quotes the body, which may hold credentials).
 */
namespace ReplyDecoding {

// The body as a JSON object, or nullopt with the reason.
std::optional<QJsonObject> jsonObject(const QByteArray &body, QString *error);

template<typename T>
ApiResult<T> model(const QByteArray &body)
{
    ApiResult<T> result;
    QString error;
    const std::optional<QJsonObject> json = jsonObject(body, &error);
    if (json)
        result.value = T::fromJson(*json, &error);
    if (!result.value)
        result.error = error;
    return result;
}

/*
 * The main backend's rule: a reply with a body decodes into the model whatever
 * its status, so a failure's "responseCode" and "responseMessage" reach the
 * caller; no reply at all, or a failure without a body, gives nothing; a
 * success without a body is an error.
 */
template<typename T>
ApiResult<T> mainBackendReply(const ApiReply &reply)
{
    if (!reply.hasResponse())
        return {};
    if (reply.body().isEmpty()) {
        ApiResult<T> result;
        if (reply.ok)
            result.error = QStringLiteral("the reply has no body");
        return result;
    }
    return model<T>(reply.body());
}

// Only a success with a body is decoded; any failure, or an empty body, gives nothing.
template<typename T>
ApiResult<T> successReply(const ApiReply &reply)
{
    if (!reply.ok || reply.body().isEmpty())
        return {};
    return model<T>(reply.body());
}

} // namespace ReplyDecoding
