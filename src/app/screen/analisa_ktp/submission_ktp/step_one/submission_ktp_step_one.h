#pragma once

#include <QWidget>

class SubmissionKtpStepOneVm;

/*
 * Step one of a single KTP check as the user sees it: the guides for the KTP
 * photo and the selfie, then the two photo fields bound to the view model.
 */
class SubmissionKtpStepOne : public QWidget
{
    Q_OBJECT

public:
    explicit SubmissionKtpStepOne(SubmissionKtpStepOneVm *vm, QWidget *parent = nullptr);

private:
    QWidget *guideUploadKtp();
    QWidget *guideUploadSelfie();
    QWidget *uploadKtp();
    QWidget *uploadSelfie();

    SubmissionKtpStepOneVm *m_vm;
};
