#pragma once

#include "app/widgets/tbadge.h"
#include "data/model/response/id_verification/id_verification_bulk_detail_response.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

class QWidget;

/*
 * The bulk result popup's view model: the ids of one bulk submission, their
 * collective result once loaded, and the PDF statement of all of them. Made
 * by the opener with the ids and dies with the popup. A result that cannot be
 * loaded leaves isLoading set: the popup keeps its spinner and its close.
 */
class HasilKolektifKtpPopupVM : public QObject
{
    Q_OBJECT

public:
    // The badge of one result: its text key, colours and icon.
    struct Badge
    {
        QString textKey;
        BadgeColorSet colors;
        const char *icon = "info_outline";
        QRgb iconColor = AppColors::secondaryText;
    };

    explicit HasilKolektifKtpPopupVM(QStringList verificationIds, QObject *parent = nullptr);

    const QStringList &verificationIds() const { return m_verificationIds; }
    const std::optional<IdVerificationBulkDetailPayload> &result() const { return m_result; }
    bool isLoading() const { return m_isLoading; }
    bool isDownloading() const { return m_isDownloading; }
    // The last fetch ended without a result; a new fetch clears it.
    bool loadFailed() const { return m_loadFailed; }

    QCoro::Task<> fetchResult();
    QCoro::Task<> downloadHasilVerifikasi(QPointer<QWidget> context);
    // A result loaded elsewhere (a benchmark feeds it so).
    void setResult(IdVerificationBulkDetailPayload result);

    // "MATCH" matched, "NOT_MATCH" did not; anything else (another case, or
    // nothing) could not be checked. The comparison is exact.
    static Badge badgeFor(const std::optional<QString> &verificationResult);
    // The server's ISO 8601 time in the bank's time (DateFormatter::bankTime) as
    // "dd MMM yyyy, HH:mm" in Indonesian; the raw text when it does not read.
    static QString submissionTimeText(const QString &submissionTime);
    // "Surat Keterangan Verifikasi KTP 05 Agu 25.pdf" for 5 August 2025.
    static QString statementFileName(const QDate &today);

Q_SIGNALS:
    void changed();

private:
    QStringList m_verificationIds;
    std::optional<IdVerificationBulkDetailPayload> m_result;
    bool m_isLoading = true;
    bool m_isDownloading = false;
    bool m_loadFailed = false;
};
