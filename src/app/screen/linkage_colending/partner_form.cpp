#include "partner_form.h"

#include "system/state/context_manager.h"

#include <QPointer>

void PartnerFormVm::enableButton()
{
    m_isButtonDisabled = false;
    ContextManager::setCustomContext(false);
    Q_EMIT changed();
}

void PartnerFormVm::disableButton()
{
    m_isButtonDisabled = true;
    ContextManager::setCustomContext(true);
    Q_EMIT changed();
}

QCoro::Task<> PartnerFormScreen::runSubmission(PartnerFormVm *vm, QString serviceName)
{
    QPointer<PartnerFormScreen> self(this);
    m_isLoading = true;
    rebuild();
    const SubmissionOutcome outcome = co_await vm->submit();
    if (!self)
        co_return;
    m_isLoading = false;
    rebuild();
    SubmissionFeedback::show(this, outcome, serviceName);
}
