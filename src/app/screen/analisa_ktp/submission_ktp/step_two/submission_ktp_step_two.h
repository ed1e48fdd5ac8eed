#pragma once

#include <QPointer>
#include <QWidget>

class Form;
class QVBoxLayout;
class SubmissionKtpStepTwoVm;

/*
 * Step two of a single KTP check as the user sees it: the KTP photo, the
 * review form (NIK, full name, date of birth) and the selfie when one was
 * sent. It hands the view model its form check while it lives, and validates
 * once more each time it is shown, so a pre-filled form shows its messages.
 */
class SubmissionKtpStepTwo : public QWidget
{
    Q_OBJECT

public:
    explicit SubmissionKtpStepTwo(SubmissionKtpStepTwoVm *vm, QWidget *parent = nullptr);
    ~SubmissionKtpStepTwo() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPhotos();

    QPointer<SubmissionKtpStepTwoVm> m_vm;
    Form *m_form;
    QVBoxLayout *m_ktpSlot;
    QVBoxLayout *m_selfieSlot;
};
