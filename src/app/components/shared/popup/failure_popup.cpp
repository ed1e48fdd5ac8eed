/*
 * Turns a failure into one popup and finishes when that popup is closed. The fixed cases (a
 * refusal, a file that is gone, an unreadable answer) go through show() to showSigned(), which
 * builds the dialog; the other causes go to the shared response handler, and a possibly received
 * submission to its own popup. tellSubmissionFailure() sits on top: it picks the first case that
 * fits, so the order of its tests decides what the user reads.
 */
#include "failure_popup.h"

#include "app/components/shared/api_response_handler.h"
#include "app/components/shared/load_failure.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/maybe_received_popup.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/widgets/message_label.h"
#include "app/widgets/text_style.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QJsonObject>
#include <QPointer>

namespace {

// The strings are taken by value because the coroutine outlives the call: its frame keeps its own
// copies while the popup is open.
QCoro::Task<>
showSigned(QWidget *context, QString objectName, QString title, QString text, QColor sign)
{
    // Without a context or a layer nothing is shown and the task finishes at once, so a caller
    // cannot tell this from a popup that was closed.
    ModalLayer *layer = context ? ModalLayer::of(context) : nullptr;
    if (!layer)
        co_return;
    // The text may carry a path, a file name or the server's words: any
    // word too long for its line breaks rather than runs past the edge.
    auto *body = new MessageLabel(text);
    TextStyle{FontFamily::poppins, 14, 400, QColor::fromRgba(AppColors::black87)}.applyTo(body);
    body->setObjectName(objectName + QStringLiteral("Text"));
    auto *popup = new PopupConfirm(
        title,
        {body},
        IconLook{
            sharedIcon(QStringLiteral(":/assets/icons/error_outline.svg")), 30, QColor(Qt::white)},
        sign,
        {},
        AppCopy::instance().tr(QStringLiteral("ok")));
    popup->setObjectName(objectName);
    ModalOptions options;
    options.outcome = true;
    co_await layer->showDialog(popup, options);
}

} // namespace

QCoro::Task<> FailurePopup::show(QWidget *context, QString objectName, QString title, QString text)
{
    const QColor red(AppColors::standardRed);
    co_await showSigned(context, objectName, title, text, red);
}

QCoro::Task<>
FailurePopup::showUncertain(QWidget *context, QString objectName, QString title, QString text)
{
    const QColor amber(AppColors::amber);
    co_await showSigned(context, objectName, title, text, amber);
}

QCoro::Task<bool> FailurePopup::tellRefusal(QWidget *context, ApiFailure why)
{
    // An empty text is the sign that this failure is no refusal; the test comes before any popup,
    // so false means the screen was left untouched.
    if (refusalText(why).isEmpty())
        co_return false;
    co_await tellFailure(context, why, FailureUse::submission);
    co_return true;
}

QCoro::Task<> FailurePopup::tellFailure(QWidget *context, ApiFailure why, FailureUse use)
{
    using Popup = ApiResponseRules::Popup;
    const QPointer<QWidget> guard(context);
    const QString text = failureText(why, use);
    // Stands for an unreadable answer, for a failure of no kind, and for a status that
    // popupForStatus() maps to none.
    Popup popup = Popup::serverError;
    switch (why.kind) {
    case ApiFailure::Kind::status:
        // 401 and 403 are kept out even when refused() holds for them: they concern the session or
        // access rather than what was sent, so the status mapping below picks their popup.
        if (why.refused() && why.statusCode != 401 && why.statusCode != 403) {
            const QString name = QStringLiteral("refusalPopup");
            const QString title = AppCopy::instance().tr(QStringLiteral("refusal.title"));
            co_await show(context, name, title, text);
            co_return;
        }
        if (const Popup byStatus = ApiResponseRules::popupForStatus(why.statusCode);
            byStatus != Popup::none)
            popup = byStatus;
        break;
    case ApiFailure::Kind::connection:
    case ApiFailure::Kind::timeout:
        popup = Popup::connectionError;
        break;
    case ApiFailure::Kind::unreadable:
    case ApiFailure::Kind::none:
        break;
    }
    co_await ApiResponseHandler::instance().showPopup(guard, popup, text);
}

QString FailurePopup::fileGoneText(const QString &fileName)
{
    // Replaces every {name} in the copy; a text without the placeholder stays as it is.
    return AppCopy::instance()
        .tr(QStringLiteral("file_gone.message"))
        .replace(QStringLiteral("{name}"), fileName);
}

QCoro::Task<> FailurePopup::tellFileGone(QWidget *context, QString fileName)
{
    const QString name = QStringLiteral("fileGonePopup");
    const QString title = AppCopy::instance().tr(QStringLiteral("file_gone.title"));
    const QString text = fileGoneText(fileName);
    co_await show(context, name, title, text);
}

QCoro::Task<bool> FailurePopup::tellSubmissionFailure(QWidget *context,
                                                      ApiFailure why,
                                                      QString goneFile,
                                                      std::optional<PageRouteInfo> list)
{
    // A named file wins over the failure: why is not looked at, whatever it holds.
    if (!goneFile.isEmpty()) {
        co_await tellFileGone(context, goneFile);
        co_return true;
    }
    // An ended session, no access, a server fault, a refusal, and a
    // certificate that stopped the request before anything left: each told
    // by its cause.
    if (why.kind == ApiFailure::Kind::status || why.untrustedCertificate) {
        co_await tellFailure(context, why, FailureUse::submission);
        co_return true;
    }
    // Comes before the unreadable test: a failure with this flag is told as uncertain even if its
    // kind is unreadable, since sending again could submit twice.
    if (why.mayHaveArrived) {
        co_await MaybeReceivedPopup::show(context, list);
        co_return true;
    }
    // Has its own text here, where tellFailure() would show the server popup for the same kind.
    if (why.kind == ApiFailure::Kind::unreadable) {
        const auto copy = [](const char *key) {
            return AppCopy::instance().tr(QStringLiteral("submission_unreadable.") +
                                          QLatin1String(key));
        };
        const QString name = QStringLiteral("submissionUnreadablePopup");
        const QString title = copy("title");
        const QString text = copy("message");
        co_await show(context, name, title, text);
        co_return true;
    }
    // What is left is a connection failure or timeout without mayHaveArrived, or no failure kind
    // at all.
    co_return false;
}
