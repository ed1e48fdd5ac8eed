#pragma once

#include "app/components/shared/load_failure.h"
#include "data/model/response/id_verification/id_verification_detail_response.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

// One KTP check as the result popup shows it.
struct AnalisaKtpDetailData
{
    bool isVerified = false;
    QString submittedBy;
    QString submittedAt;
    QString nik;
    bool isNikVerified = false;
    QString ktpImageUrl;
    QString name;
    bool isNameVerified = false;
    QString dateOfBirth;
    bool isBirthDateVerified = false;
    std::optional<QString> selfieImageUrl;
    std::optional<QString> selfieImageName;
    std::optional<bool> similarityStatus;
    std::optional<bool> isLive;

    static AnalisaKtpDetailData fromPayload(const IdVerificationDetailPayloadData &payload);
};

/*
 * The result popup's view model: loads one check, turns it into the display
 * record, records the result event, and saves the check's PDF statement. One
 * per popup; it dies with the popup.
 */
class AnalisaKtpDetailPopupVM : public QObject
{
    Q_OBJECT

public:
    explicit AnalisaKtpDetailPopupVM(QObject *parent = nullptr);

    const std::optional<AnalisaKtpDetailData> &data() const { return m_data; }
    bool isDownloading() const { return m_isDownloading; }
    // The last load ended without a result (no credentials, a failed request,
    // an answer that does not read); a new load clears it.
    bool loadFailed() const { return m_loadFailed; }
    // Why, while loadFailed() holds.
    const std::optional<LoadFailure> &failure() const { return m_failure; }

    QCoro::Task<> getAnalisaKtpDetail(QString verificationId);
    QCoro::Task<> downloadHasilVerifikasi(QPointer<QWidget> context, QString verificationId);

    // The server's ISO 8601 time plus 7 hours as "dd MMM yyyy, HH:mm" in
    // Indonesian: a time with a zone is taken as UTC, one without as the
    // machine's time. "-" when it does not read.
    static QString submittedAtText(const std::optional<QString> &createdAt);
    // "dd-MM-yyyy" as "dd MMM yyyy" with English month abbreviations; "-" when
    // it does not read.
    static QString dateOfBirthText(const std::optional<QString> &dob);
    // The suggested name of the PDF statement of a check of this person.
    static QString statementFileName(const QString &name);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> trackResultKtpVerification(AnalisaKtpDetailData data, QString verificationId);

    std::optional<AnalisaKtpDetailData> m_data;
    bool m_isDownloading = false;
    bool m_loadFailed = false;
    std::optional<LoadFailure> m_failure;
};
