/*
 * Sends the main backend's requests and has an expired sign-in handled before the caller sees the
 * failure. The usual calls first settle the bearer header, then go through sendFromDevice, which
 * adds the device headers, and on to send. The two byte downloads and the payment-proof upload
 * skip the device step and call send directly. Failures come back as values, after passing through
 * onFailure.
 */
#include "api_client_talvyn_connect_marketplace.h"

#include "data/api/client/expired_sign_in_handler.h"
#include "system/config/app_environment.h"
#include "system/services/device_info_service.h"

#include <QJsonDocument>
#include <QJsonParseError>

ApiClientTalvynConnectMarketplace &ApiClientTalvynConnectMarketplace::instance()
{
    static auto *client = new ApiClientTalvynConnectMarketplace;
    return *client;
}

ApiClientTalvynConnectMarketplace::ApiClientTalvynConnectMarketplace()
    : ApiClient(AppEnvironment::instance().talvynConnectMarketplaceBaseUrl(),
                QStringLiteral("main"))
{}

// Only an absent token falls back to the store. An empty string that was passed in still counts as
// given, so the stored token is not read for it.
QCoro::Task<HeaderList>
ApiClientTalvynConnectMarketplace::tokenOrStored(std::optional<QString> token)
{
    if (token)
        co_return bearer(*token);
    co_return co_await storedBearer();
}

// The order matters because a later entry of the same name wins when the headers are merged. If a
// call already held "x-device-id" with value 7 and the device reported 5, the list would hold 5,
// then 7, and 7 would be used. An id the device service cannot supply is listed with an empty
// value, not left out.
QCoro::Task<ApiReply> ApiClientTalvynConnectMarketplace::sendFromDevice(ApiCall call,
                                                                        HeaderList bearer)
{
    const DeviceInfo device = co_await DeviceInfoService::getWindowsDeviceInfo();
    const HeaderList deviceHeaders{
        {QStringLiteral("x-device-id"), device.deviceId.value_or(QString())},
        {QStringLiteral("x-product-id"), device.productId.value_or(QString())}};
    call.headers = bearer + deviceHeaders + call.headers;
    co_return co_await send(std::move(call));
}

QCoro::Task<ApiReply> ApiClientTalvynConnectMarketplace::post(QString path,
                                                              std::optional<QJsonObject> data,
                                                              std::optional<QString> token)
{
    ApiCall call{"POST", std::move(path)};
    // Without data the body stays as ApiCall creates it; no empty JSON object is put in its place.
    if (data)
        call.body = std::move(*data);
    HeaderList bearerHeader = co_await tokenOrStored(std::move(token));
    co_return co_await sendFromDevice(std::move(call), std::move(bearerHeader));
}

QCoro::Task<ApiReply> ApiClientTalvynConnectMarketplace::post(QString path,
                                                              OrderedJsonObject data,
                                                              std::optional<QString> token)
{
    ApiCall call{"POST", std::move(path), {}, std::move(data)};
    HeaderList bearerHeader = co_await tokenOrStored(std::move(token));
    co_return co_await sendFromDevice(std::move(call), std::move(bearerHeader));
}

QCoro::Task<ApiReply> ApiClientTalvynConnectMarketplace::get(QString path,
                                                             QueryList queryParameters,
                                                             std::optional<QString> token)
{
    ApiCall call{"GET", std::move(path), std::move(queryParameters)};
    HeaderList bearerHeader = co_await tokenOrStored(std::move(token));
    co_return co_await sendFromDevice(std::move(call), std::move(bearerHeader));
}

QCoro::Task<ApiResult<AppTokenResponse>>
ApiClientTalvynConnectMarketplace::getToken(QString path, std::optional<QString> token)
{
    ApiCall call{"GET", std::move(path)};
    HeaderList bearerHeader = co_await tokenOrStored(std::move(token));
    const ApiReply reply = co_await sendFromDevice(std::move(call), std::move(bearerHeader));
    ApiResult<AppTokenResponse> result;
    if (!reply.ok) {
        // The status is reported when the server answered, as in "Failed to get token: 503".
        // Without an answer there is no status to show, so the transport's own text takes its
        // place.
        result.error =
            QStringLiteral("Failed to get token: ") +
            (reply.hasResponse() ? QString::number(reply.statusCode()) : reply.errorText);
        co_return result;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(reply.body(), &parseError);
    // Valid JSON is not enough: an array such as [] parses without error but has no named fields
    // to decode.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        result.error = QStringLiteral("the forwarder reply is not a JSON object");
        co_return result;
    }
    QString decodeError;
    result.value = AppTokenResponse::fromJson(doc.object(), &decodeError);
    // A reply that does not decode leaves value empty, and only then is the decoder's reason
    // copied into error, so value alone tells success from failure.
    if (!result.value)
        result.error = QStringLiteral("the forwarder reply does not decode: ") + decodeError;
    co_return result;
}

QCoro::Task<ApiReply> ApiClientTalvynConnectMarketplace::patch(QString path, QJsonObject data)
{
    ApiCall call{"PATCH", std::move(path), {}, std::move(data)};
    // patch has no token parameter, so it goes out with the stored token or, when none is stored,
    // without a bearer header.
    HeaderList bearerHeader = co_await storedBearer();
    co_return co_await sendFromDevice(std::move(call), std::move(bearerHeader));
}

QCoro::Task<ApiReply> ApiClientTalvynConnectMarketplace::patch(QString path, OrderedJsonObject data)
{
    ApiCall call{"PATCH", std::move(path), {}, std::move(data)};
    HeaderList bearerHeader = co_await storedBearer();
    co_return co_await sendFromDevice(std::move(call), std::move(bearerHeader));
}

QCoro::Task<ApiReply> ApiClientTalvynConnectMarketplace::postByte(QJsonObject data, QString token)
{
    ApiCall call{
        "POST", QStringLiteral("/app-approval/download-pdf"), {}, std::move(data), bearer(token)};
    call.bytesReply = true;
    // This POST only fetches a PDF, so repeating it does no harm. Without the flag, a kept-alive
    // connection that the server had just closed would fail the call instead of being retried by
    // Qt.
    call.onlyReads = true;
    co_return co_await send(std::move(call));
}

QCoro::Task<ApiReply> ApiClientTalvynConnectMarketplace::postDynamicData(MultipartForm form,
                                                                         QueryList queryParameters,
                                                                         QString token)
{
    // onlyReads stays false because this is a submission: a dropped connection fails the call,
    // where a resend could deliver the payment proof twice.
    ApiCall call{"POST",
                 QStringLiteral("/billable-invoice/upload-payment-proof"),
                 std::move(queryParameters),
                 std::move(form),
                 bearer(token)};
    co_return co_await send(std::move(call));
}

QCoro::Task<ApiReply> ApiClientTalvynConnectMarketplace::getByte(QueryList queryParameters,
                                                                 std::optional<QString> token)
{
    HeaderList bearerHeader = co_await tokenOrStored(std::move(token));
    ApiCall call{"GET",
                 QStringLiteral("/billable-invoice/download/zip"),
                 std::move(queryParameters),
                 {},
                 std::move(bearerHeader)};
    call.bytesReply = true;
    co_return co_await send(std::move(call));
}

// Awaiting the handler holds the failed reply back, so the caller resumes only after the handler
// has finished. Failures that appliesTo rejects pass straight through.
QCoro::Task<> ApiClientTalvynConnectMarketplace::onFailure(QString path, ApiReply reply)
{
    if (ExpiredSignInHandler::appliesTo(path, reply))
        co_await ExpiredSignInHandler::handle();
}
