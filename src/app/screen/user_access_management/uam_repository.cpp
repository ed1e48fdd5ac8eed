#include "uam_repository.h"

#include "app/components/shared/api_response_handler.h"
#include "data/api/client/api_client_talvyn_connect_marketplace.h"
#include "data/api/repository/reply_decoding.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcUam, "talvyn.repository.uam")

namespace {

ApiClientTalvynConnectMarketplace &client()
{
    return ApiClientTalvynConnectMarketplace::instance();
}

bool knownEmail(int status, std::optional<QString>)
{
    return status == 409;
}

// A reply that does not read: a failed response without popup.
template<typename T>
ApiResponse<T> unreadable(const ApiReply &reply, const QString &error)
{
    qCWarning(lcUam).noquote() << "the reply did not read:" << error;
    return ApiResponse<T>::error(ApiResponseRules::kUnexpectedMessage, reply.statusCode());
}

// Why a response that is no success failed, from its reply: a refusal keeps
// the server's reason for the caller to tell.
template<typename T>
ApiResponse<T> withFailure(ApiResponse<T> response, const ApiReply &reply)
{
    if (!response.success)
        response.failure = reply.ok ? ApiFailure::unreadable(reply) : ApiFailure::of(reply);
    return response;
}

/*
 * The common road: no answer goes to the network-error popup; an answered
 * request goes to the handler with the record read from its body when
 * readBody says so (an empty body gives no record).
 */
template<typename T>
QCoro::Task<ApiResponse<T>> handle(QPointer<QWidget> context,
                                   ApiReply reply,
                                   bool readBody,
                                   ApiResponseHandler::CustomErrorHandler custom)
{
    ApiResponseHandler &handler = ApiResponseHandler::instance();
    if (!reply.hasResponse()) {
        ApiResponse<T> lost = co_await handler.handleNetworkError<T>(context, reply);
        co_return withFailure(std::move(lost), reply);
    }
    std::optional<T> record;
    if (readBody && !reply.body().isEmpty()) {
        ApiResult<T> read = ReplyDecoding::model<T>(reply);
        if (!read.value)
            co_return withFailure(unreadable<T>(reply, read.error), reply);
        record = std::move(read.value);
    }
    const HttpResponse response = *reply.response;
    ApiResponse<T> handled = co_await handler.handleResponse<T>(context, response, record, custom);
    co_return withFailure(std::move(handled), reply);
}

} // namespace

QCoro::Task<ApiResponse<RegisterCmsUserResponse>>
UamRepository::registerCmsUser(QPointer<QWidget> context, NewUser user)
{
    const OrderedJsonObject body{
        {QStringLiteral("bizId"), user.bizId},
        {QStringLiteral("userName"), user.userName},
        {QStringLiteral("userEmail"), user.userEmail},
        {QStringLiteral("phoneNumber"), user.phoneNumber},
        {QStringLiteral("division"), user.division},
        {QStringLiteral("jobPosition"), user.jobPosition},
        {QStringLiteral("appIds"), QJsonArray::fromStringList(user.appIds)},
        {QStringLiteral("roleCode"), user.roleCode}};
    const QString path = QStringLiteral("/cms/users/register");
    const ApiReply reply = co_await client().post(path, body);
    // A failure's body is not read.
    const bool readBody = reply.ok;
    const ApiResponseHandler::CustomErrorHandler custom = &knownEmail;
    co_return co_await handle<RegisterCmsUserResponse>(context, reply, readBody, custom);
}

QCoro::Task<ApiResponse<CmsUserVerifyEditEmailResponse>>
UamRepository::verifyEditEmail(QPointer<QWidget> context, QString email, QString userId)
{
    const OrderedJsonObject body{{QStringLiteral("userId"), userId},
                                 {QStringLiteral("email"), email}};
    // The one relative path of the client; it joins the base as "/cms/..." would.
    const QString path = QStringLiteral("cms/users/verify-edit-email");
    const ApiReply reply = co_await client().post(path, body);
    const ApiResponseHandler::CustomErrorHandler custom = &knownEmail;
    if (reply.ok || !reply.hasResponse())
        co_return co_await handle<CmsUserVerifyEditEmailResponse>(context, reply, true, custom);
    // A refusal's envelope carries the message the dialog shows; one that does
    // not read is only logged.
    std::optional<CmsUserVerifyEditEmailResponse> record;
    if (!reply.body().isEmpty()) {
        ApiResult<CmsUserVerifyEditEmailResponse> read =
            ReplyDecoding::model<CmsUserVerifyEditEmailResponse>(reply);
        if (read.value)
            record = std::move(read.value);
        else
            qCWarning(lcUam).noquote() << "Failed to parse error response: " + read.error;
    }
    const HttpResponse response = *reply.response;
    ApiResponse<CmsUserVerifyEditEmailResponse> handled =
        co_await ApiResponseHandler::instance().handleResponse<CmsUserVerifyEditEmailResponse>(
            context, response, record, custom);
    co_return withFailure(std::move(handled), reply);
}

QCoro::Task<ApiResponse<UpdateCmsUserStatusResponse>>
UamRepository::updateCmsUserStatus(QPointer<QWidget> context, QString userId, int status)
{
    const QString path = QStringLiteral("/cms/users/update-status/") +
                         QString::fromLatin1(QUrl::toPercentEncoding(userId)) +
                         QStringLiteral("?status=") + QString::number(status);
    const std::optional<QJsonObject> noBody;
    const ApiReply reply = co_await client().post(path, noBody);
    const bool readBody = reply.ok;
    const ApiResponseHandler::CustomErrorHandler none;
    co_return co_await handle<UpdateCmsUserStatusResponse>(context, reply, readBody, none);
}
