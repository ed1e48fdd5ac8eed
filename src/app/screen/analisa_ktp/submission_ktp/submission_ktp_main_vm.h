#pragma once

#include <QObject>
#include <QString>

enum class VerificationType { single, bulk };

// "VerificationType.single", "VerificationType.bulk"
QString toString(VerificationType type);

/*
 * The step controller of the KTP check page: which mode is chosen and, in the
 * single mode, which of the two steps is shown. Every move between steps sets
 * the unfinished-form flag (the page holds input on either step); a change of
 * mode returns to step one. The page owns it.
 */
class SubmissionKtpMainVm : public QObject
{
    Q_OBJECT

public:
    explicit SubmissionKtpMainVm(QObject *parent = nullptr);

    int currentStep() const { return m_currentStep; }
    bool isStepOneCompleted() const { return m_isStepOneCompleted; }
    VerificationType verificationType() const { return m_verificationType; }
    // A different value resets the steps and reports verificationTypeChanged.
    void setVerificationType(VerificationType type);

    void nextStep();
    void previousStep();
    void resetStep();

Q_SIGNALS:
    void changed();
    void verificationTypeChanged();

private:
    int m_currentStep = 0;
    bool m_isStepOneCompleted = false;
    VerificationType m_verificationType = VerificationType::single;
};
