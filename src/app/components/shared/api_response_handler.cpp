#include "api_response_handler.h"

#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/widgets/ttext_body.h"
#include "data/api/repository/auth_repository.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"

Q_LOGGING_CATEGORY(lcApiResponse, "talvyn.api.response")

ApiResponseHandler &ApiResponseHandler::instance()
{
    static ApiResponseHandler handler;
    return handler;
}

QString ApiResponseHandler::translate(const QString &key)
{
    return AppCopy::instance().tr(key);
}

QCoro::Task<> ApiResponseHandler::showErrorPopup(QPointer<QWidget> context,
                                                 int statusCode,
                                                 std::optional<QString> message)
{
    if (!context)
        co_return;
    switch (ApiResponseRules::popupForStatus(statusCode)) {
    case ApiResponseRules::Popup::unauthorized:
        co_await showUnauthorizedPopup(context);
        break;
    case ApiResponseRules::Popup::forbidden:
        co_await showForbiddenPopup(context);
        break;
    case ApiResponseRules::Popup::serverError:
        // The default text, not the server's own message.
        co_await showServerErrorPopup(context, std::nullopt);
        break;
    case ApiResponseRules::Popup::connectionError:
    case ApiResponseRules::Popup::none:
        qCWarning(lcApiResponse).noquote()
            << QStringLiteral("API Error %1: %2").arg(statusCode).arg(message.value_or(QString()));
        break;
    }
}

QCoro::Task<> ApiResponseHandler::showServerErrorPopup(QPointer<QWidget> context,
                                                       std::optional<QString> message)
{
    // A named spec: g++ 12 destroys an aggregate temporary of a co_await
    // expression twice.
    const PopupSpec spec{
        QStringLiteral("serverErrorPopup"),
        QStringLiteral("global_error.internal_server_error_title"),
        message.value_or(translate(QStringLiteral("global_error.internal_server_error"))),
        QStringLiteral(":/assets/icons/error.svg"),
        QColor(0xFFF44336),
        QStringLiteral("ok"),
        {}};
    co_await showPopup(context, spec);
}

QCoro::Task<> ApiResponseHandler::showConnectionErrorPopup(QPointer<QWidget> context,
                                                           QString message)
{
    // A named spec: g++ 12 destroys an aggregate temporary of a co_await
    // expression twice.
    const PopupSpec spec{QStringLiteral("connectionErrorPopup"),
                         QStringLiteral("connection_error"),
                         message,
                         QStringLiteral(":/assets/icons/wifi_off.svg"),
                         QColor(0xFFFF9800),
                         QStringLiteral("ok"),
                         {}};
    co_await showPopup(context, spec);
}

QCoro::Task<> ApiResponseHandler::showForbiddenPopup(QPointer<QWidget> context)
{
    // A named spec: g++ 12 destroys an aggregate temporary of a co_await
    // expression twice.
    const PopupSpec spec{QStringLiteral("forbiddenPopup"),
                         QStringLiteral("access_denied"),
                         translate(QStringLiteral("access_denied_message")),
                         QStringLiteral(":/assets/icons/block.svg"),
                         QColor(0xFFF44336),
                         QStringLiteral("ok"),
                         {}};
    co_await showPopup(context, spec);
}

QCoro::Task<> ApiResponseHandler::showUnauthorizedPopup(QPointer<QWidget> context)
{
    // A named spec: g++ 12 destroys an aggregate temporary of a co_await
    // expression twice.
    const PopupSpec spec{QStringLiteral("unauthorizedPopup"),
                         QStringLiteral("session_expired"),
                         translate(QStringLiteral("session_expired_message")),
                         QStringLiteral(":/assets/icons/lock_clock.svg"),
                         QColor(0xFFFF9800),
                         QStringLiteral("login"),
                         [this] { signOut(); }};
    co_await showPopup(context, spec);
}

QCoro::Task<> ApiResponseHandler::showPopup(QPointer<QWidget> context, PopupSpec spec)
{
    ModalLayer *layer = context ? ModalLayer::of(context) : nullptr;
    if (!layer)
        co_return;
    auto *text = new TtextBody(spec.text, 14, 400, Qt::AlignLeft, QColor::fromRgba(0xDD000000));
    text->setObjectName(spec.objectName + QStringLiteral("Text"));
    auto *popup = new PopupConfirm(translate(spec.titleKey),
                                   {text},
                                   IconSpec{QIcon(spec.icon), 30, QColor(Qt::white)},
                                   spec.iconBackground,
                                   spec.onPressed,
                                   translate(spec.buttonKey));
    popup->setObjectName(spec.objectName);
    co_await layer->showDialog(popup);
}

QCoro::Task<> ApiResponseHandler::signOut()
{
    // Whatever the sign-out request answers, the sign-in state goes and the
    // login page opens.
    std::optional<QString> error;
    if (m_logout) {
        error = co_await m_logout();
    } else {
        AuthRepository repository;
        const ApiResult<LogoutResponse> result = co_await repository.logout();
        if (!result.error.isEmpty())
            error = result.error;
    }
    if (error)
        qCWarning(lcApiResponse).noquote() << "Error during logout: " + *error;
    if (AppLocalStorage *storage = co_await AppLocalStorage::instance())
        co_await storage->clearAppLocalStorage();
    else
        qCWarning(lcApiResponse, "Error clearing local storage: the store is not available");
    const PageRouteInfo login = LoginRoute();
    co_await AppNavigator::instance().clearAndPush(login);
}
