/*
 * Sends the main backend's sign-in and credential calls and decodes the answers into models. Most
 * operations build an ordered JSON body and pass it to the post helper here, which also serves the
 * call that has no body. Operations that act for the signed-in user read the stored access token
 * first. The forwarder call takes another way: it uses the client's getToken and writes part of
 * its answer to local storage before returning.
 */
#include "auth_repository.h"

#include "data/api/client/api_client_talvyn_connect_marketplace.h"
#include "data/api/repository/reply_decoding.h"
#include "system/config/app_environment.h"
#include "utils/ordered_json_object.h"

namespace {

// The backend's version gate keys on this name.
const QString kAppName = QStringLiteral("talvyn-connect-windows");

// An absent value becomes JSON null, so its key stays in the body; an empty text stays an empty
// text.
QJsonValue textOrNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

ApiClientTalvynConnectMarketplace &client()
{
    return ApiClientTalvynConnectMarketplace::instance();
}

// Parameters are taken by value, so the coroutine's frame owns them and they outlast the caller's
// temporaries across the co_await. The reply goes to mainBackendReply without a check of ok here,
// so that a failure reply can be decoded as well.
template<typename T>
QCoro::Task<ApiResult<T>> post(QString path,
                               std::optional<OrderedJsonObject> body,
                               std::optional<QString> token = std::nullopt)
{
    // One co_await per statement: g++ 12 miscompiles a co_await inside a conditional.
    ApiReply reply;
    if (body)
        reply = co_await client().post(std::move(path), std::move(*body), std::move(token));
    else
        reply = co_await client().post(std::move(path), std::nullopt, std::move(token));
    co_return ReplyDecoding::mainBackendReply<T>(reply);
}

QCoro::Task<std::optional<QString>> storedAccessToken()
{
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    co_return store->getAccessToken();
}

} // namespace

QCoro::Task<ApiResult<LoginResponse>>
AuthRepository::login(QString appVersion, QString email, QString password)
{
    // Bodies are built before the co_await: g++ 12 cannot keep a braced list in one.
    OrderedJsonObject body{{QStringLiteral("email"), email},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("appName"), kAppName},
                           {QStringLiteral("appVersion"), appVersion}};
    co_return co_await post<LoginResponse>(QStringLiteral("/login"), std::move(body));
}

// The stored tokens travel in the body, and no token argument is given to post. One that is not
// stored is sent as null. The answer is only returned: nothing here writes the new tokens to
// storage, so that is left to the caller.
QCoro::Task<ApiResult<RefreshTokenResponse>> AuthRepository::refreshToken()
{
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    OrderedJsonObject body{{QStringLiteral("accessToken"), textOrNull(store->getAccessToken())},
                           {QStringLiteral("refreshToken"), textOrNull(store->getRefreshToken())}};
    co_return co_await post<RefreshTokenResponse>(QStringLiteral("/refresh-token"),
                                                  std::move(body));
}

// Sends the stored token with no body. The local tokens are not cleared here, whatever the backend
// answers.
QCoro::Task<ApiResult<LogoutResponse>> AuthRepository::logout()
{
    const std::optional<QString> token = co_await storedAccessToken();
    co_return co_await post<LogoutResponse>(QStringLiteral("/logout"), std::nullopt, token);
}

QCoro::Task<ApiResult<ForgotPasswordResponse>> AuthRepository::forgotPassword(QString email)
{
    OrderedJsonObject body{{QStringLiteral("email"), email}};
    co_return co_await post<ForgotPasswordResponse>(QStringLiteral("/forgot-password"),
                                                    std::move(body));
}

QCoro::Task<ApiResult<ResetPasswordResponse>>
AuthRepository::resetPassword(QString email, QString otp, QString password, QString passwordConfirm)
{
    // Both password texts go out as given; nothing here compares them. The key "password_confirm"
    // is spelled with an underscore, unlike the camel-case keys of the other bodies.
    OrderedJsonObject body{{QStringLiteral("email"), email},
                           {QStringLiteral("otp"), otp},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("password_confirm"), passwordConfirm}};
    co_return co_await post<ResetPasswordResponse>(QStringLiteral("/reset-password"),
                                                   std::move(body));
}

// Called with only appCode "X", the body is {"appId":null,"appCode":"X"}. The stored access token
// goes along as the call's token.
QCoro::Task<ApiResult<AppSignatureGenerateReponse>>
AuthRepository::generateAppSignature(std::optional<QString> appCode, std::optional<QString> appId)
{
    const std::optional<QString> token = co_await storedAccessToken();
    OrderedJsonObject body{{QStringLiteral("appId"), textOrNull(appId)},
                           {QStringLiteral("appCode"), textOrNull(appCode)}};
    co_return co_await post<AppSignatureGenerateReponse>(
        QStringLiteral("/auth/app-generate-signature"), std::move(body), token);
}

QCoro::Task<ApiResult<AppTokenResponse>>
AuthRepository::getClientAppServiceToken(AppClientServiceStorageKey portal, QString token)
{
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    // The token goes into the query as it is: access tokens are URL-safe text.
    const QString path = QStringLiteral("/forwarder?appId=") + forwarderId(portal) +
                         QStringLiteral("&token=") + token;
    // Two tokens are in play: the caller's is part of the query, and the stored one is passed to
    // the client separately.
    ApiResult<AppTokenResponse> result = co_await client().getToken(path, store->getAccessToken());
    // The save is awaited before the result is returned, so a caller never continues while it is
    // still under way. A result without a value leaves the store as it was.
    if (result.value)
        co_await store->saveClientServiceResponse(portal, result.value->data.clientServiceResponse);
    co_return result;
}

// Each portal has its own setting; the syndication portal's is read by forwarderIdDadezedar. The
// switch has no default, so that a compiler can warn when a new portal is not handled; a value
// outside the cases gives an empty id.
QString AuthRepository::forwarderId(AppClientServiceStorageKey portal)
{
    const AppEnvironment &env = AppEnvironment::instance();
    switch (portal) {
    case AppClientServiceStorageKey::clientP2pService:
        return env.forwarderIdP2p();
    case AppClientServiceStorageKey::clientTessaroService:
        return env.forwarderIdTessaro();
    case AppClientServiceStorageKey::clientSyndicationService:
        return env.forwarderIdDadezedar();
    }
    return {};
}
