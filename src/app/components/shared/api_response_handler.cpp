/*
 * Turns a failed API reply into something the user can read, and ends the session when it has
 * expired. tellingOf only describes a reply as a status, a popup kind and a message.
 * showErrorPopup starts from a status code and goes through showPopup, which takes wording, icon
 * and button from specFor and opens the dialog on the modal layer of the context widget. The
 * button of the unauthorized popup leads to signOut, which clears the stored state and opens the
 * login page.
 */
#include "api_response_handler.h"

#include "app/components/shared/load_failure.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/widgets/message_label.h"
#include "app/widgets/text_style.h"
#include "data/api/client/no_answer_reason.h"
#include "data/api/repository/auth_repository.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"
#include "system/state/context_manager.h"
#include "utils/font_family.h"

Q_LOGGING_CATEGORY(lcApiResponse, "talvyn.api.response")

ApiResponseHandler &ApiResponseHandler::instance()
{
    // Created on first use and kept until the program ends, which the popup callback that captures
    // this relies on.
    static ApiResponseHandler handler;
    return handler;
}

QString ApiResponseHandler::translate(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// The cases run from specific to general, and each early return keeps a later one from overwriting
// its message. A reply marked ok is settled first, then a failure status, then a connection
// failure without a known reason, and last the remaining failures.
ApiResponseHandler::NetworkErrorTelling ApiResponseHandler::tellingOf(const ApiReply &error)
{
    using Popup = ApiResponseRules::Popup;
    const ApiResponseRules::NetworkErrorOutcome outcome =
        ApiResponseRules::networkErrorOutcome(error.errorText);
    // Status and popup start with what the rules read from the error text. The branches below
    // replace only what they know better, so a branch that sets just the message keeps these two.
    NetworkErrorTelling telling{outcome.statusCode, outcome.popup, {}};
    const ApiFailure why = ApiFailure::of(error);
    // A success that did not carry what was asked for names no cause.
    if (error.ok) {
        telling.message = translate(QStringLiteral("unexpected_error"));
        return telling;
    }
    // The status found by ApiFailure replaces the one read from the error text.
    if (why.kind == ApiFailure::Kind::status) {
        // A download's failure status: the popup of its status, the text of its cause.
        const Popup byStatus = ApiResponseRules::popupForStatus(why.statusCode);
        telling.statusCode = why.statusCode;
        // A status without a popup of its own falls back to the server error, so this branch never
        // yields Popup::none. showErrorPopup treats the same case differently and only logs it.
        telling.popup = byStatus == Popup::none ? Popup::serverError : byStatus;
        telling.message = failureText(why, FailureUse::download);
        return telling;
    }
    const NoAnswerReason reason = noAnswerReasonOf(error);
    // Without a reason there is no cause to name, so the general text is used and the popup stays
    // the one the rules chose.
    if (why.kind == ApiFailure::Kind::connection && reason == NoAnswerReason::none) {
        telling.message = translate(QStringLiteral("unexpected_error"));
        return telling;
    }
    // A rejected certificate is presented as a connection problem too. For other reasons the popup
    // from the rules stands.
    if (reason == NoAnswerReason::connection || reason == NoAnswerReason::certificate)
        telling.popup = Popup::connectionError;
    // Without a response the text is the same whatever the request was for.
    telling.message = failureText(why, FailureUse::download);
    return telling;
}

// The context is a QPointer, so a widget that has already been destroyed reads as null and nothing
// is shown. The message serves the log line only and does not reach the popup.
QCoro::Task<> ApiResponseHandler::showErrorPopup(QPointer<QWidget> context,
                                                 int statusCode,
                                                 std::optional<QString> message)
{
    if (!context)
        co_return;
    const ApiResponseRules::Popup popup = ApiResponseRules::popupForStatus(statusCode);
    // A status without a popup leaves just a warning in the log, and the user sees nothing.
    if (popup == ApiResponseRules::Popup::none) {
        qCWarning(lcApiResponse).noquote()
            << QStringLiteral("API Error %1: %2").arg(statusCode).arg(message.value_or(QString()));
        co_return;
    }
    // A server error shows the default text, not the server's own message.
    co_await showPopup(context, popup, QString());
}

// Collects what differs between the popups, so showPopup can build them all the same way. An empty
// message asks for the default text where a popup has one.
ApiResponseHandler::PopupLook ApiResponseHandler::specFor(ApiResponseRules::Popup popup,
                                                          const QString &message)
{
    using Popup = ApiResponseRules::Popup;
    const QColor red(AppColors::standardRed);
    const QColor orange(AppColors::orange);
    switch (popup) {
    case Popup::unauthorized:
        // The message passed in is ignored here: an expired session has one fixed text. The button
        // starts signOut without waiting for it to finish, since the callback drops the returned
        // task.
        return {QStringLiteral("unauthorizedPopup"),
                QStringLiteral("session_expired"),
                translate(QStringLiteral("session_expired_message")),
                QStringLiteral(":/assets/icons/lock_clock.svg"),
                orange,
                QStringLiteral("login"),
                [this] { signOut(); }};
    // A message that is given replaces the default text. The empty callback means the button has
    // no extra work of its own.
    case Popup::forbidden:
        return {QStringLiteral("forbiddenPopup"),
                QStringLiteral("access_denied"),
                message.isEmpty() ? translate(QStringLiteral("access_denied_message")) : message,
                QStringLiteral(":/assets/icons/block.svg"),
                red,
                QStringLiteral("ok"),
                {}};
    // The message is used as it comes, with no default behind it, so it must arrive already
    // translated and not empty.
    case Popup::connectionError:
        return {QStringLiteral("connectionErrorPopup"),
                QStringLiteral("connection_error"),
                message,
                QStringLiteral(":/assets/icons/wifi_off.svg"),
                orange,
                QStringLiteral("ok"),
                {}};
    case Popup::serverError:
    case Popup::none:
        break;
    }
    // Popup::none lands here as well, so a caller that wants no popup has to stop before this
    // point, as showErrorPopup does.
    return {QStringLiteral("serverErrorPopup"),
            QStringLiteral("global_error.internal_server_error_title"),
            message.isEmpty() ? translate(QStringLiteral("global_error.internal_server_error"))
                              : message,
            QStringLiteral(":/assets/icons/error.svg"),
            red,
            QStringLiteral("ok"),
            {}};
}

// Popup and message are taken by value, so the coroutine keeps its own copies across the await.
QCoro::Task<> ApiResponseHandler::showPopup(QPointer<QWidget> context,
                                            ApiResponseRules::Popup popup,
                                            QString message)
{
    // A context that is gone and a context without a modal layer end the same way: no dialog is
    // built and the error is not logged here.
    ModalLayer *layer = context ? ModalLayer::of(context) : nullptr;
    if (!layer)
        co_return;
    const PopupLook look = specFor(popup, message);
    // The server's own words may hold a token longer than a line: it breaks.
    auto *text = new MessageLabel(look.text);
    TextStyle{FontFamily::poppins, 14, 400, QColor::fromRgba(AppColors::black87)}.applyTo(text);
    // The label's name derives from the dialog's: forbiddenPopup holds forbiddenPopupText.
    // Changing an objectName in specFor renames both.
    text->setObjectName(look.objectName + QStringLiteral("Text"));
    auto *dialog = new PopupConfirm(translate(look.titleKey),
                                    {text},
                                    IconLook{sharedIcon(look.icon), 30, QColor(Qt::white)},
                                    look.iconBackground,
                                    look.onPressed,
                                    translate(look.buttonKey));
    dialog->setObjectName(look.objectName);
    ModalOptions options;
    options.outcome = true;
    co_await layer->showDialog(dialog, options);
}

// The steps run strictly one after another: the request, the stored data, the state of open forms,
// then the login page. A failure reported by the request or a missing store is logged and does not
// stop the later steps.
QCoro::Task<> ApiResponseHandler::signOut()
{
    // Whatever the sign-out request answers, the sign-in state goes and the
    // login page opens.
    std::optional<QString> error;
    // When m_logout is set it takes the place of the repository call. It returns an error text, or
    // nothing on success.
    if (m_logout) {
        error = co_await m_logout();
    } else {
        AuthRepository repository;
        const ApiResult<LogoutResponse> result = co_await repository.logout();
        // The repository reports success as an empty error text, which leaves the optional unset
        // and so matches what m_logout returns.
        if (!result.error.isEmpty())
            error = result.error;
    }
    if (error)
        qCWarning(lcApiResponse).noquote() << "Error during logout: " + *error;
    if (AppLocalStorage *storage = co_await AppLocalStorage::instance())
        co_await storage->clearAppLocalStorage();
    else
        qCWarning(lcApiResponse, "Error clearing local storage: the store is not available");
    // The form of the ended session is gone with it, and so is the change of
    // an open dialog: nothing is left to keep.
    ContextManager::setCustomContext(false);
    ContextManager::releaseHolders();
    // Navigation comes last, so the login page opens after the clearing above has finished.
    const PageRouteInfo login = LoginRoute();
    co_await AppNavigator::instance().clearAndPush(login);
}
