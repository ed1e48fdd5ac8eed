#pragma once

#include "data/api/client/api_client.h"
#include "data/model/response/auth/app_token_response.h"

#include <QJsonObject>

/*
 * The main backend: sign-in and session, the marketplace, billing and the
 * activity log. Its calls of post, get, getToken and patch also carry the
 * device headers "x-device-id" and "x-product-id". An HTTP 401 on any path but
 * sign-in and the forwarder signs the user out (ExpiredSignInHandler) before the
 * failure reaches the caller.
 */
class ApiClientTalvynConnectMarketplace : public ApiClient
{
public:
    static ApiClientTalvynConnectMarketplace &instance();

    // Bearer: the token when given, else the stored one.
    QCoro::Task<ApiReply> post(QString path,
                               std::optional<QJsonObject> data = std::nullopt,
                               std::optional<QString> token = std::nullopt);
    // The same with a body whose keys go out in the caller's order.
    QCoro::Task<ApiReply>
    post(QString path, OrderedJsonObject data, std::optional<QString> token = std::nullopt);
    QCoro::Task<ApiReply>
    get(QString path, QueryList queryParameters = {}, std::optional<QString> token = std::nullopt);
    // GET whose JSON reply is decoded; a failure reads "Failed to get token: "
    // and the status (or the transport failure).
    QCoro::Task<ApiResult<AppTokenResponse>> getToken(QString path, std::optional<QString> token);
    // Bearer: the stored token.
    QCoro::Task<ApiReply> patch(QString path, QJsonObject data);
    // The same with a body whose keys go out in the caller's order.
    QCoro::Task<ApiReply> patch(QString path, OrderedJsonObject data);

    // Without device headers. Bearer: the given token.
    QCoro::Task<ApiReply> postByte(QJsonObject data, QString token);
    QCoro::Task<ApiReply>
    postDynamicData(MultipartForm form, QueryList queryParameters, QString token);
    // Bearer: the token when given, else the stored one.
    QCoro::Task<ApiReply> getByte(QueryList queryParameters,
                                  std::optional<QString> token = std::nullopt);

protected:
    QCoro::Task<> onFailure(QString path, ApiReply reply) override;

private:
    ApiClientTalvynConnectMarketplace();
    // The bearer header of the token, or of the stored token when none is given.
    static QCoro::Task<HeaderList> tokenOrStored(std::optional<QString> token);
    // Writes the bearer, then the device headers, in front of the call's headers.
    QCoro::Task<ApiReply> sendFromDevice(ApiCall call, HeaderList bearer);
};
