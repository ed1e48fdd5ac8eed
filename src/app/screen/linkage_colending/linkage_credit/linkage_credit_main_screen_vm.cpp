/*
 * Moves the wizard between its steps and keeps a status and a ready-to-draw icon for each of them.
 * Both maps are written together by setStatus(), so they agree. A move settles the step being left
 * first, then the step arrived at, and emits changed() last, when the state is consistent.
 */
#include "linkage_credit_main_screen_vm.h"

#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"

LinkageCreditMainScreenVm::LinkageCreditMainScreenVm(QObject *parent)
    : QObject(parent)
{
    initializeStepStatuses();
}

// Writes without notifying: the constructor has no listeners yet, and reset() sends changed()
// itself afterwards.
void LinkageCreditMainScreenVm::initializeStepStatuses()
{
    m_currentStep = 0;
    m_previousStep = 0;
    for (int i = 0; i < m_totalSteps; ++i)
        setStatus(i, kUnvisited);
    setStatus(0, kFocused);
}

void LinkageCreditMainScreenVm::setStatus(int index, const QString &status)
{
    m_stepStatuses.insert(index, status);
    m_stepIcons.insert(index, iconForStatus(status, index));
}

LinkageCreditMainScreenVm::StepIcon LinkageCreditMainScreenVm::iconForStatus(const QString &status,
                                                                             int index)
{
    StepIcon icon;
    icon.status = status;
    icon.index = index;
    if (status == kFocused || status == kFocusedCompleted) {
        icon.icon = StepIconKind::ringWithDot;
        icon.colour = AppColors::primary;
    } else if (status == kCompleted) {
        icon.icon = StepIconKind::checkCircle;
        icon.colour = AppColors::primary;
    } else if (status == kIncomplete) {
        icon.icon = StepIconKind::warning;
        icon.colour = AppColors::standardRed;
    } else {
        icon.icon = StepIconKind::emptyCircle;
        icon.colour = AppColors::stepIdle;
    }
    return icon;
}

QString LinkageCreditMainScreenVm::getStepTitle(int index)
{
    return AppCopy::instance().tr(
        QStringLiteral("linkage_credit.main_screen.step_%1_title").arg(index + 1));
}

QString LinkageCreditMainScreenVm::getStepSubTitle(int index)
{
    return AppCopy::instance().tr(
        QStringLiteral("linkage_credit.main_screen.step_%1_subtitle").arg(index + 1));
}

QString LinkageCreditMainScreenVm::arrivalStatus(int index) const
{
    // A completed step stays known as completed while it is focused, so leaving it later gives
    // completed again; an unvisited or incomplete one becomes plain focused.
    return statusOf(index) == kCompleted ? kFocusedCompleted : kFocused;
}

void LinkageCreditMainScreenVm::goToNextStep()
{
    if (m_currentStep >= m_stepStatuses.size() - 1)
        return;
    // Going forward marks the step completed whatever its status was, so the caller decides when
    // it may be left.
    setStatus(m_currentStep, kCompleted);
    ++m_currentStep;
    setStatus(m_currentStep, arrivalStatus(m_currentStep));
    Q_EMIT changed();
}

void LinkageCreditMainScreenVm::goToPreviousStep()
{
    if (m_currentStep <= 0)
        return;
    // Left as focused, the step becomes incomplete; left as focused_completed, it becomes
    // completed.
    setStatus(m_currentStep, statusOf(m_currentStep) == kFocused ? kIncomplete : kCompleted);
    --m_currentStep;
    setStatus(m_currentStep, arrivalStatus(m_currentStep));
    Q_EMIT changed();
}

void LinkageCreditMainScreenVm::jumpToStep(int index)
{
    if (!m_stepStatuses.contains(index) || statusOf(index) == kUnvisited)
        return;
    const QString left = statusOf(m_currentStep);
    // Written before arrivalStatus() reads the target, so a jump to the current step keeps its
    // status: focused_completed turns completed, then focused_completed again.
    setStatus(m_currentStep,
              left == kCompleted || left == kFocusedCompleted ? kCompleted : kIncomplete);
    m_currentStep = index;
    setStatus(index, arrivalStatus(index));
    Q_EMIT changed();
}

void LinkageCreditMainScreenVm::setStatusFocused()
{
    setStatus(m_currentStep, kFocused);
    Q_EMIT changed();
}

void LinkageCreditMainScreenVm::setStatusFocusedCompleted()
{
    setStatus(m_currentStep, kFocusedCompleted);
    Q_EMIT changed();
}

void LinkageCreditMainScreenVm::setPreviousStep(int value)
{
    // The screen's rebuild, run by changed(), can lead back here; an equal value ends that round.
    if (value == m_previousStep)
        return;
    m_previousStep = value;
    Q_EMIT changed();
}

void LinkageCreditMainScreenVm::reset()
{
    initializeStepStatuses();
    Q_EMIT changed();
}
