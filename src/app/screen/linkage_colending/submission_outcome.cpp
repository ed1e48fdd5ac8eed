#include "submission_outcome.h"

#include "app/components/shared/popup/popup_confirm_submission.h"
#include "app/components/shared/popup/t_popup.h"
#include "app/components/shared/popup/toast_helper.h"
#include "style_kit/system/localization/app_copy.h"

#include <QWidget>

void SubmissionFeedback::show(QWidget *page,
                              const SubmissionOutcome &outcome,
                              const QString &serviceName)
{
    if (!page)
        return;
    switch (outcome.kind) {
    case SubmissionOutcome::Kind::accepted:
        showPopupConfirmSubmission(page, serviceName);
        break;
    case SubmissionOutcome::Kind::refused: {
        // The partner bank said no: its reason, when it gave one, is what the
        // user can act on.
        const QString message = outcome.message;
        TPopup::instance().globalErrorSaying(page, message);
        break;
    }
    case SubmissionOutcome::Kind::failed:
        TPopup::instance().globalError(page);
        break;
    case SubmissionOutcome::Kind::noCredentials:
        ToastHelper::show(page,
                          AppCopy::instance().tr(QStringLiteral("submission_credentials_missing")));
        break;
    }
}
