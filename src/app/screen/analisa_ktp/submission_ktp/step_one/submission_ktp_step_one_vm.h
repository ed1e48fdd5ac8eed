#pragma once

#include "data/api/client/api_types.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class PickedFileNotifier;

/*
 * Step one of a single KTP check: the KTP photo (required) and an optional
 * selfie; the OCR of the photo and, with a selfie, the face comparison. What
 * the OCR read stays here for step two. Holding either photo sets the
 * unfinished-form flag. The page owns it.
 */
class SubmissionKtpStepOneVm : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxPhotoBytes = 2097152;

    explicit SubmissionKtpStepOneVm(QObject *parent = nullptr);

    bool isValid() const { return m_isValid; }
    PickedFileNotifier *ktpFile() const { return m_ktpFile; }
    PickedFileNotifier *selfieFile() const { return m_selfieFile; }
    const std::optional<QString> &verificationId() const { return m_verificationId; }
    const std::optional<QString> &nik() const { return m_nik; }
    const std::optional<QString> &name() const { return m_name; }
    const std::optional<QString> &birthDate() const { return m_birthDate; }

    // OCR, then the face comparison when a selfie is held, then the success
    // event; true when every call answered.
    QCoro::Task<bool> submitStepOne();
    // True when the OCR answered with a readable reply.
    QCoro::Task<bool> uploadKtpGetOcr();
    // True when a selfie is held and the comparison answered with a payload,
    // whatever the payload says.
    QCoro::Task<bool> uploadSelfie();

    // Why the last step one failed: a picked photo that could no longer be
    // read when it was to be sent (its notifier; nothing was sent), and the
    // failure of the call that failed (kind none when none was made).
    PickedFileNotifier *lastGoneFile() const { return m_goneFile; }
    const ApiFailure &lastFailure() const { return m_lastFailure; }

    void validateForm();
    // Clears the flag, the photos and what the OCR read.
    void reset();

Q_SIGNALS:
    void changed();

private:
    void handleFormChange();
    bool isFormDirty() const;
    // The user's ids read for the request; false when either is not stored.
    QCoro::Task<bool> readIds();
    QCoro::Task<> trackSuccessStep1(bool selfieSent, QString verificationId);
    static void addImage(MultipartForm &form, const QString &field, const PickedFileNotifier &file);
    // Notes the first held photo that is gone; true when one is.
    bool noteGoneFile();

    bool m_isValid = false;
    PickedFileNotifier *m_ktpFile;
    PickedFileNotifier *m_selfieFile;
    std::optional<QString> m_verificationId;
    std::optional<QString> m_nik;
    std::optional<QString> m_name;
    std::optional<QString> m_birthDate;
    std::optional<QString> m_bizId;
    std::optional<QString> m_userId;
    PickedFileNotifier *m_goneFile = nullptr;
    ApiFailure m_lastFailure;
};
