/*
 * Runs a form's submission on behalf of its page. runSubmission() marks the page as loading,
 * awaits the view model, records an accepted form and shows the outcome. Once a form is recorded,
 * reportInput() no longer reports its input as unsent.
 */
#include "partner_form.h"

#include "app/components/shared/form/unsent_input.h"

#include <QPointer>

void PartnerFormVm::enableButton()
{
    m_isButtonDisabled = false;
    Q_EMIT changed();
}

void PartnerFormVm::disableButton()
{
    m_isButtonDisabled = true;
    Q_EMIT changed();
}

void PartnerFormScreen::reportInput(const PartnerFormVm *vm)
{
    UnsentInput::report(this, !isSent() && vm->hasInput());
}

QCoro::Task<> PartnerFormScreen::runSubmission(PartnerFormVm *vm, QString serviceName)
{
    if (isSent()) {
        // Accepted once already: the same request is never made twice; the
        // confirmation leads on to the landing as the first one did.
        SubmissionOutcome accepted;
        accepted.kind = SubmissionOutcome::Kind::accepted;
        SubmissionFeedback::show(this, accepted, serviceName);
        co_return;
    }
    QPointer<PartnerFormScreen> self(this);
    // Taken before the wait, so that the form recorded as sent is the one submitted, even if
    // formKey() has changed meanwhile.
    const QString form = formKey();
    m_isLoading = true;
    rebuild();
    const SubmissionOutcome outcome = co_await vm->submit();
    // The page may be gone after the wait, so no member is touched before this check.
    if (!self)
        co_return;
    m_isLoading = false;
    if (outcome.accepted()) {
        m_sentForms.insert(form);
        UnsentInput::settle();
    }
    rebuild();
    SubmissionFeedback::show(this, outcome, serviceName);
}
