#pragma once

#include "data/api/client/api_types.h"
#include "data/api/client/reply_worker.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <optional>
#include <type_traits>

/*
 * Turning reply bodies into models without throwing. The outcome is an
 * ApiResult: the model; nothing (no value, no error) when there is nothing to
 * decode; or the decoding error (no value, an error that names the problem but
 * never quotes the body, which may hold credentials). The helpers that read a
 * whole reply also say why it failed (see stamped).
 */
namespace ReplyDecoding {

// The body as a JSON object, or nullopt with the reason.
std::optional<QJsonObject> jsonObject(const ParsedJson &body, QString *error);
std::optional<QJsonObject> jsonObject(const QByteArray &body, QString *error);
// The reply's body, as the client may have read it already (see HttpResponse).
std::optional<QJsonObject> jsonObject(const ApiReply &reply, QString *error);

template<typename T>
ApiResult<T> model(const ApiReply &reply)
{
    ApiResult<T> result;
    QString error;
    const std::optional<QJsonObject> json = jsonObject(reply, &error);
    if (json)
        result.value = T::fromJson(*json, &error);
    if (!result.value)
        result.error = error;
    return result;
}

/*
 * Gives a result made from the reply the reason it failed: a reply that is not
 * a success fails with its status or its missing answer (a model read from its
 * body stays, for the server's error fields); a success that gave no model
 * fails as unreadable.
 */
template<typename T>
ApiResult<T> stamped(ApiResult<T> result, const ApiReply &reply)
{
    if (!reply.ok)
        result.failure = ApiFailure::of(reply);
    else if (!result.value)
        result.failure = ApiFailure::unreadable(reply);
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
        return stamped(ApiResult<T>{}, reply);
    if (reply.body().isEmpty()) {
        ApiResult<T> result;
        if (reply.ok)
            result.error = QStringLiteral("the reply has no body");
        return stamped(std::move(result), reply);
    }
    return stamped(model<T>(reply), reply);
}

// Only a success with a body is decoded; any failure, or an empty body, gives nothing.
template<typename T>
ApiResult<T> successReply(const ApiReply &reply)
{
    if (!reply.ok || reply.body().isEmpty())
        return stamped(ApiResult<T>{}, reply);
    return stamped(model<T>(reply), reply);
}

/*
 * decode(reply) on the reply worker when the client read the reply's JSON
 * there (a body large enough for reading it to hold the window: such a list
 * brings tens of thousands of rows, and making them models takes about as
 * long again); at once otherwise. For the calls whose answers are lists.
 */
template<typename Decode>
QCoro::Task<std::invoke_result_t<Decode, const ApiReply &>> away(ApiReply reply, Decode decode)
{
    if (!reply.response || !reply.response->parsed)
        co_return decode(reply);
    // Named, not temporaries of the awaited expression: this compiler
    // destroys those twice.
    auto work = [reply, decode] { return decode(reply); };
    auto read = ReplyWorker::run(std::move(work));
    co_return co_await read;
}

} // namespace ReplyDecoding
