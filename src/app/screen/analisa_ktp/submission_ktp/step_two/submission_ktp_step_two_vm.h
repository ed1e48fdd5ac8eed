#pragma once

#include "data/api/client/api_types.h"

#include "utils/picked_file.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class PickedFileNotifier;
class TextEditingController;

/*
 * Step two of a single KTP check: the review form pre-filled with what the OCR
 * read, its validation 50 ms after each change, and the verification. A text
 * in the form sets the unfinished-form flag. The page owns it.
 */
class SubmissionKtpStepTwoVm : public QObject
{
    Q_OBJECT

public:
    static constexpr int kValidationDelayMs = 50;

    // How a submission ended.
    struct Outcome
    {
        enum class Kind {
            verified,      // the check is done; its id opens the result
            failed,        // no usable reply: the form stays for another try
            unreadableDate // the date of birth is not "dd MMMM yyyy": nothing was sent
        };
        Kind kind = Kind::failed;
        QString verificationId;
        // failed without an answer after the check had left whole: it may
        // have been taken (and charged).
        bool mayHaveArrived = false;
        // failed: why (kind none when nothing was sent).
        ApiFailure failure;
    };

    explicit SubmissionKtpStepTwoVm(QObject *parent = nullptr);
    ~SubmissionKtpStepTwoVm() override;

    bool isButtonEnabled() const { return m_isButtonEnabled; }
    void setButtonEnabled(bool enabled);
    TextEditingController *nikController() const { return m_nik; }
    TextEditingController *nameController() const { return m_name; }
    TextEditingController *dobController() const { return m_dob; }
    const std::optional<QString> &verificationId() const { return m_verificationId; }
    PickedFileNotifier *ktpFile() const { return m_ktpFile; }
    PickedFileNotifier *selfieFile() const { return m_selfieFile; }

    // The view's form check: the form's verdict, or nothing while it is not on
    // screen. The view sets it while it lives.
    void setFormValidator(std::function<std::optional<bool>()> validator);

    // birthDate is "dd-MM-yyyy"; another text is shown as received.
    void populateData(std::optional<PickedFile> ktp,
                      std::optional<PickedFile> selfie,
                      const QString &name,
                      const QString &nik,
                      const QString &birthDate,
                      const QString &verificationId);
    void addListeners();
    void removeListeners();
    // One validation kValidationDelayMs from now; earlier ones still run.
    void updateButtonState();

    QCoro::Task<Outcome> submitVerification();
    void reset();

Q_SIGNALS:
    void changed();

private:
    void handleFormChange();
    bool isFormDirty() const;
    QCoro::Task<> trackSubmitKtpVerification(QString verificationId);

    bool m_isButtonEnabled = false;
    TextEditingController *m_nik;
    TextEditingController *m_name;
    TextEditingController *m_dob;
    std::optional<QString> m_verificationId;
    PickedFileNotifier *m_ktpFile;
    PickedFileNotifier *m_selfieFile;
    std::function<std::optional<bool>()> m_validator;
    bool m_listening = false;
};
