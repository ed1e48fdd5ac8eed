/*
 * Stacks a notice above a retry button. The button is built once, while setFailure() replaces the
 * whole notice whenever its text has to change; the constructor calls it first, so the view has a
 * notice from the start.
 */
#include "load_failure_view.h"

#include "app/widgets/button.h"
#include "app/widgets/talert_notification.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QPointer>
#include <QVBoxLayout>

LoadFailureView::LoadFailureView(const QString &objectPrefix,
                                 QObject *context,
                                 std::function<void()> onRetry,
                                 QWidget *parent)
    : QWidget(parent)
    , m_prefix(objectPrefix)
{
    auto *column = new QVBoxLayout(this);
    m_column = column;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // Needs m_column, which is why the layout is stored first; the retry button is then appended
    // below this notice.
    setFailure(std::nullopt);

    ButtonParams retry;
    retry.label = AppCopy::instance().tr(QStringLiteral("result_load.retry"));
    retry.type = ButtonType::secondary;
    retry.size = ButtonSize::expanded;
    retry.mainAxisSize = MainAxisSize::max;
    retry.height = 52;
    // The context is checked twice: at the press, and again in the queued call, since it may be
    // destroyed between the two. Queuing lets the button's click handling finish before onRetry
    // can delete the button.
    retry.onPressed = [guard = QPointer<QObject>(context), onRetry = std::move(onRetry)] {
        if (!guard)
            return;
        QMetaObject::invokeMethod(
            guard.data(),
            [guard, onRetry] {
                if (guard)
                    onRetry();
            },
            Qt::QueuedConnection);
    };
    auto *button = new Button(retry);
    button->setObjectName(objectPrefix + QStringLiteral("Retry"));
    column->addWidget(button);
}

void LoadFailureView::setFailure(const std::optional<LoadFailure> &failure)
{
    // Failures are compared by the text they show, so two different causes with equal wording
    // count as the same and keep the notice.
    const auto same = [](const std::optional<LoadFailure> &a, const std::optional<LoadFailure> &b) {
        return a.has_value() == b.has_value() && (!a || (a->text() == b->text()));
    };
    // On the constructor's call both sides are empty and would compare as equal; m_noticeSet makes
    // that first call build the general notice all the same.
    if (m_noticeSet && same(failure, m_failure))
        return;
    m_noticeSet = true;
    m_failure = failure;
    const QString text =
        failure ? failure->text() : AppCopy::instance().tr(QStringLiteral("result_load.failed"));
    AlertNotificationParams notice;
    notice.text = text;
    notice.textColor = QColor(AppColors::error);
    notice.backgroundColor = QColor(AppColors::redBackground);
    notice.textAlign = Qt::AlignCenter;
    notice.fontSize = 12;
    notice.fontFamily = FontFamily::mulish;
    notice.borderRadius = CornerRadii::all(8);
    notice.padding = QMargins(12, 8, 12, 8);
    auto *alert = new TalertNotification(notice);
    alert->setObjectName(m_prefix + QStringLiteral("LoadFailed"));
    alert->setProperty("failureText", text);
    // Deleting the old notice also takes it out of the layout, so index 0 is again the place above
    // the button; on the first call the pointer is null and this does nothing.
    delete m_notice;
    m_notice = alert;
    m_column->insertWidget(0, alert);
    // A layout shows a new child only on the next turn of the event loop: the
    // view would stand one frame without its reason, and a reader of it right
    // after the failure would find none.
    alert->show();
}
