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
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    AlertNotificationParams notice;
    notice.text = AppCopy::instance().tr(QStringLiteral("result_load.failed"));
    notice.textColor = QColor(AppColors::error);
    notice.backgroundColor = QColor(AppColors::redBackground);
    notice.textAlign = Qt::AlignCenter;
    notice.fontSize = 12;
    notice.fontFamily = FontFamily::mulish;
    notice.borderRadius = CornerRadii::all(8);
    notice.padding = QMargins(12, 8, 12, 8);
    auto *alert = new TalertNotification(notice);
    alert->setObjectName(objectPrefix + QStringLiteral("LoadFailed"));
    column->addWidget(alert);

    ButtonParams retry;
    retry.label = AppCopy::instance().tr(QStringLiteral("result_load.retry"));
    retry.type = ButtonType::secondary;
    retry.size = ButtonSize::expanded;
    retry.mainAxisSize = MainAxisSize::max;
    retry.height = 52;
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
