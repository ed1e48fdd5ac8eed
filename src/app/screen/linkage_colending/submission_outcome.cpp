#include "submission_outcome.h"

#include "app/components/shared/load_failure.h"
#include "app/components/shared/popup/maybe_received_popup.h"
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
    case SubmissionOutcome::Kind::mayHaveArrived: {
        // No list of partner submissions to look in: the popup only closes.
        const std::optional<PageRouteInfo> noList;
        MaybeReceivedPopup::show(page, noList);
        break;
    }
    case SubmissionOutcome::Kind::noCredentials:
        ToastHelper::show(page,
                          AppCopy::instance().tr(QStringLiteral("submission_credentials_missing")));
        break;
    }
}

SubmissionOutcome SubmissionFeedback::ofFailure(const ApiFailure &why)
{
    SubmissionOutcome outcome;
    if (why.mayHaveBeenTaken()) {
        outcome.kind = SubmissionOutcome::Kind::mayHaveArrived;
        return outcome;
    }
    // Refused without a body the reply reads as (a proxy's 413, a bare 4xx):
    // still a refusal, with what it can say.
    if (const QString refusal = refusalText(why); !refusal.isEmpty()) {
        outcome.kind = SubmissionOutcome::Kind::refused;
        outcome.message = refusal;
    }
    return outcome;
}
