#pragma once

#include "data/api/client/api_response.h"
#include "data/api/client/api_types.h"
#include "system/services/api_response_rules.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcApiResponse)

/*
 * Turns the outcome of an HTTP call into an ApiResponse and, unless the caller
 * handles the failure itself, shows the standard error popup for it on the
 * calling screen's window: session expired (its button signs out and opens the
 * login page), access denied, server error, connection error. A call returns
 * only after the popup it showed has been closed; a screen that was closed in
 * the meantime gets no popup. Never fails towards the caller. One instance for
 * the run. What each outcome means is decided in ApiResponseRules.
 */
class ApiResponseHandler
{
public:
    // Answers true when the caller handles this failure (status, message) itself.
    using CustomErrorHandler = std::function<bool(int, std::optional<QString>)>;
    // The main backend's sign-out request; an error text when it failed.
    using LogoutRequest = std::function<QCoro::Task<std::optional<QString>>()>;

    static ApiResponseHandler &instance();

    ApiResponseHandler(const ApiResponseHandler &) = delete;
    ApiResponseHandler &operator=(const ApiResponseHandler &) = delete;

    // The response of a completed call, or the one attached to a request failure.
    template<typename T>
    QCoro::Task<ApiResponse<T>> handleResponse(QPointer<QWidget> context,
                                               HttpResponse response,
                                               std::optional<T> data = std::nullopt,
                                               CustomErrorHandler customErrorHandler = {})
    {
        using Kind = ApiResponseRules::ResponseReading::Kind;
        const ApiResponseRules::ResponseReading reading =
            ApiResponseRules::readResponse(response, data.has_value());
        switch (reading.kind) {
        case Kind::unexpected:
            qCWarning(lcApiResponse).noquote() << "ApiResponseHandler error: " + reading.error;
            co_return ApiResponse<T>::error(ApiResponseRules::kUnexpectedMessage, 500);
        case Kind::success:
            co_return ApiResponse<T>::successOf(
                std::move(*data), reading.message, reading.statusCode);
        case Kind::failure:
            break;
        }
        const bool handled =
            customErrorHandler && customErrorHandler(reading.statusCode, reading.message);
        if (!handled)
            co_await showErrorPopup(context, reading.statusCode, reading.message);
        co_return ApiResponse<T>{std::move(data), reading.message, reading.statusCode, false};
    }

    // A request failure without a response.
    template<typename T>
    QCoro::Task<ApiResponse<T>> handleNetworkError(QPointer<QWidget> context, ApiReply error)
    {
        if (!context)
            co_return ApiResponse<T>::error(ApiResponseRules::kContextNotMounted, 0);
        const NetworkErrorTelling telling = tellingOf(error);
        co_await showPopup(context, telling.popup, telling.message);
        co_return ApiResponse<T>::error(telling.message, telling.statusCode);
    }

    // Shows the popup of that kind with the given text (empty: the popup's
    // own); its button does what the popup's does. Done once it is closed.
    QCoro::Task<>
    showPopup(QPointer<QWidget> context, ApiResponseRules::Popup popup, QString message);

    // Tests replace the main backend's sign-out request; an empty one restores it.
    void setLogoutRequest(LogoutRequest request) { m_logout = std::move(request); }

private:
    ApiResponseHandler() = default;

    static QString translate(const QString &key);

    QCoro::Task<>
    showErrorPopup(QPointer<QWidget> context, int statusCode, std::optional<QString> message);
    // What a popup shows: the title and button keys, the text, the icon on
    // its coloured circle, and what its button does after closing it. An
    // empty message gives a server error its default text.
    struct PopupLook
    {
        QString objectName;
        QString titleKey;
        QString text;
        QString icon;
        QColor iconBackground;
        QString buttonKey;
        std::function<void()> onPressed;
    };
    PopupLook specFor(ApiResponseRules::Popup popup, const QString &message);
    // What a failure without a response shows and gives: the text of its
    // cause, or the unexpected-error text for a failure of the app's own
    // (a file it could not open or keep), which names no cause.
    struct NetworkErrorTelling
    {
        int statusCode = 500;
        ApiResponseRules::Popup popup = ApiResponseRules::Popup::serverError;
        QString message;
    };
    static NetworkErrorTelling tellingOf(const ApiReply &error);
    QCoro::Task<> signOut();

    LogoutRequest m_logout;
};
