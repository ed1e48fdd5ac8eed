/*
 * Holds the page's mode and its step, 0 or 1. The step methods ignore moves past either end, while
 * resetStep() signals even if nothing changed.
 */
#include "submission_ktp_main_vm.h"

#include "system/state/context_manager.h"

QString toString(VerificationType type)
{
    return type == VerificationType::single ? QStringLiteral("VerificationType.single")
                                            : QStringLiteral("VerificationType.bulk");
}

SubmissionKtpMainVm::SubmissionKtpMainVm(QObject *parent)
    : QObject(parent)
{}

void SubmissionKtpMainVm::setVerificationType(VerificationType type)
{
    if (type == m_verificationType)
        return;
    m_verificationType = type;
    // The type is stored first, so listeners to the changed() emitted here already read the new
    // one.
    resetStep();
    Q_EMIT verificationTypeChanged();
}

void SubmissionKtpMainVm::nextStep()
{
    if (m_currentStep >= 1)
        return;
    ContextManager::setCustomContext(false);
    m_isStepOneCompleted = true;
    m_currentStep = 1;
    ContextManager::setCustomContext(true);
    Q_EMIT changed();
}

void SubmissionKtpMainVm::previousStep()
{
    if (m_currentStep <= 0)
        return;
    // m_isStepOneCompleted is left set, which lets the page offer the way forward again.
    ContextManager::setCustomContext(false);
    --m_currentStep;
    ContextManager::setCustomContext(true);
    Q_EMIT changed();
}

void SubmissionKtpMainVm::resetStep()
{
    m_currentStep = 0;
    m_isStepOneCompleted = false;
    Q_EMIT changed();
}
