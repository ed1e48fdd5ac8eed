#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class BulkSubmissionVm;
class Button;
class GlobalLayout;
class QScrollArea;
class QVBoxLayout;
class SubmissionKtpMainVm;
class SubmissionKtpStepOneVm;
class SubmissionKtpStepTwoVm;

/*
 * The page where a user starts KTP checks: the mode choice ("Satu Nama" or
 * "Kolektif") and, for one person, the two steps (photos, then review) with
 * the step's button. The page makes and owns its view models, so a new visit
 * starts empty; the frame's back and forward move between the steps.
 */
class SubmissionKtpMainScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SubmissionKtpMainScreen(QWidget *parent = nullptr);
    ~SubmissionKtpMainScreen() override;

    SubmissionKtpMainVm *mainVm() const { return m_mainVm; }
    SubmissionKtpStepOneVm *stepOneVm() const { return m_stepOneVm; }
    SubmissionKtpStepTwoVm *stepTwoVm() const { return m_stepTwoVm; }
    BulkSubmissionVm *bulkVm() const { return m_bulkVm; }
    GlobalLayout *frame() const { return m_frame; }

private:
    void rebuild();
    void handleVerificationTypeChange(const QString &value);
    void resetForm();
    void scrollToTop();
    void stepButtonPressed();
    QCoro::Task<> runStepOne(QPointer<QWidget> popup);
    QCoro::Task<> runVerification(QPointer<QWidget> popup);
    QCoro::Task<> showResult(QString verificationId);
    QWidget *buildBulkSection();
    QCoro::Task<> runBulkVerification(QPointer<QWidget> popup);

    SubmissionKtpMainVm *m_mainVm;
    SubmissionKtpStepOneVm *m_stepOneVm;
    SubmissionKtpStepTwoVm *m_stepTwoVm;
    BulkSubmissionVm *m_bulkVm;
    GlobalLayout *m_frame = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_stepOneHeader = nullptr;
    QWidget *m_stepTwoHeader = nullptr;
    QWidget *m_singleSection = nullptr;
    QWidget *m_bulkSection = nullptr;
    QWidget *m_stepOne = nullptr;
    QWidget *m_stepTwo = nullptr;
    Button *m_stepButton = nullptr;
    Button *m_bulkButton = nullptr;
    int m_shownStep = 0;
};

// The question before step one is sent, over the window of context; the
// confirm action gets the popup, which it closes itself.
QCoro::Task<> showConfirmStepOnePopup(QWidget *context, std::function<void(QWidget *)> onConfirm);
// Step one failed: its close button opens the KTP check list.
// reason: the server's refusal, told in place of the unclear-photo text.
QCoro::Task<> showFailedStepOnePopup(QWidget *context, QString reason);
