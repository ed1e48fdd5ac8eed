/*
 * Builds the popup for an accepted submission and shows it on the window's modal layer as an
 * outcome. The service name decides two things: the wording, where it replaces a placeholder, and
 * the landing route, which is fixed while the popup is built. The second description is cut into
 * spans, each span becomes a piece of HTML, and the joined string goes into one rich-text label.
 * PopupConfirm closes the popup before it runs the callback that settles the form and moves on.
 */
#include "popup_confirm_submission.h"

#include "app/components/shared/form/unsent_input.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/widgets/ttext_body.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/font_family.h"

#include <QLabel>
#include <QRegularExpression>

namespace PopupConfirmSubmission {

namespace {

QString translate(const QString &key)
{
    return AppCopy::instance().tr(QStringLiteral("popup_confirmation.submission.") + key);
}

// Mulish 16 in grey, or the eta's dark bold.
QString spanHtml(const TextSpan &span)
{
    // The texts are escaped, so a service name with "<" or "&" shows as typed. The text is also
    // the last argument filled in: a "%1" inside it is not taken for a place marker by a later arg
    // call.
    const QString colour = AppColors::css(span.eta ? AppColors::darkText : AppColors::grey600);
    const int weight = span.eta ? 700 : 400;
    return QStringLiteral("<span style=\"color:%1; font-weight:%2;\">%3</span>")
        .arg(colour)
        .arg(weight)
        .arg(span.text.toHtmlEscaped());
}

} // namespace

PageRouteInfo landingRouteFor(const QString &serviceName)
{
    // "Bank LINKAGE" leads to the linkage page; every other name, an empty one included, falls
    // through to co-lending.
    if (serviceName.toLower().contains(QLatin1String("linkage")))
        return LinkageSubmissionRoute();
    return ColendingSubmissionRoute();
}

QList<TextSpan>
generateTextSpans(const QString &description, const QString &eta, const QString &serviceName)
{
    // The dollar sign is escaped because it would otherwise mean the end of the text. Static, so
    // the pattern is set up once.
    static const QRegularExpression placeholder(QStringLiteral("\\$eta|\\$service"));
    QList<TextSpan> spans;
    qsizetype from = 0;
    auto plain = [&spans](const QString &text) {
        if (!text.isEmpty())
            spans.append({text, false});
    };
    // "Sent to $service, reply in $eta." gives "Sent to ", the service name, ", reply in ", the
    // eta text marked as eta, and ".". Only the description is searched: a service name that
    // itself holds "$eta" goes in unchanged. `from` is the end of the last placeholder, and the
    // text after the final one is added below the loop.
    for (auto it = placeholder.globalMatch(description); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        plain(description.mid(from, match.capturedStart() - from));
        if (match.captured() == QLatin1String("$eta"))
            spans.append({eta, true});
        else
            plain(serviceName);
        from = match.capturedEnd();
    }
    plain(description.mid(from));
    return spans;
}

PopupConfirm *popUpConfirm(const QString &serviceName)
{
    // Worked out now and captured by value below, since the callback runs long after this call and
    // its serviceName reference have ended.
    const PageRouteInfo landing = landingRouteFor(serviceName);
    QString title = translate(QStringLiteral("title"));
    title.replace(QLatin1String("$service"), serviceName);

    auto *first = new TtextBody(translate(QStringLiteral("description_1")),
                                16,
                                400,
                                Qt::AlignLeft,
                                QColor(AppColors::grey600),
                                FontFamily::mulish);
    first->setObjectName(QStringLiteral("popupSubmissionDescription1"));
    first->setWordWrap(true);

    QString html;
    for (const TextSpan &span : generateTextSpans(translate(QStringLiteral("description_2")),
                                                  translate(QStringLiteral("eta")),
                                                  serviceName))
        html += spanHtml(span);
    auto *second =
        new TtextBody(QString(), 16, 400, Qt::AlignLeft, std::nullopt, FontFamily::mulish);
    second->setObjectName(QStringLiteral("popupSubmissionDescription2"));
    // No colour is given to the label, as each span carries its own. The format is set explicitly
    // so that the text is not left to Qt's guess.
    second->setTextFormat(Qt::RichText);
    second->setWordWrap(true);
    second->setText(html);

    auto *gap = new QWidget;
    gap->setFixedHeight(8);

    IconLook icon{sharedIcon(QStringLiteral(":/assets/icons/check_circle_outline.svg")),
                  30,
                  QColor(AppColors::success)};
    auto *popup = new PopupConfirm(
        title,
        {first, gap, second},
        icon,
        std::nullopt,
        [landing] {
            // Shown only for an accepted submission: the form behind it is
            // finished, and the way on to the landing asks nothing.
            UnsentInput::settle();
            // Must come after settle(): navigation would otherwise still find unsent input in the
            // form being left.
            AppNavigator::instance().clearAndPush(landing);
        },
        QStringLiteral("OK"));
    popup->setObjectName(QStringLiteral("popupConfirmSubmission"));
    return popup;
}

} // namespace PopupConfirmSubmission

void showPopupConfirmSubmission(QWidget *context, const QString &serviceName)
{
    // Looked up before the popup is built, so without a layer there is nothing to delete.
    ModalLayer *layer = ModalLayer::of(context);
    if (!layer)
        return;
    ModalOptions options;
    options.outcome = true;
    layer->showDialog(PopupConfirmSubmission::popUpConfirm(serviceName), options);
}
