#pragma once

#include "app/components/shared/load_failure.h"
#include "app/screen/analisa_npwp/activity_list/npwp_activity_list_vm.h"
#include "app/widgets/tbadge.h"
#include "data/model/response/npwp_verification/npwp_bulk_detail_response.h"
#include "data/model/response/npwp_verification/npwp_detail_response.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

class QWidget;

// A status badge of the NPWP results: its text (a copy key, or a text shown
// as it stands), colours and icon.
struct NpwpStatusBadge
{
    QString text;
    bool translated = true;
    BadgeColorSet colors;
    const char *icon = "info_outline";
    QRgb iconColor = AppColors::secondaryText;

    QString shownText() const;
    // The values are compared exactly: upper case, no trimming.
    static NpwpStatusBadge npwp(const std::optional<QString> &verificationStatus);
    static NpwpStatusBadge spt(const std::optional<QString> &statusSpt);
    static NpwpStatusBadge bulk(const std::optional<QString> &verificationStatus);
};

namespace NpwpResultText {
// The server's ISO 8601 time in the bank's time (DateFormatter::bankTime) as
// "dd MMM yyyy, HH:mm" in Indonesian; "-" when missing, the raw text when it does not read.
QString localTime(const std::optional<QString> &isoTime);
// "Surat Keterangan Verifikasi NPWP <what>.pdf"; the saver cleans the name.
QString statementFileName(const QString &what);
} // namespace NpwpResultText

/*
 * The single NPWP result popup's view model: loads one check, records the
 * result event, and saves the check's PDF statement. Made by the opener with
 * the name, the check's id and the kind of number checked; dies with the
 * popup. A result that cannot be loaded ends the loading with loadFailed set;
 * a new fetch clears it.
 */
class NpwpHasilPopupVM : public QObject
{
    Q_OBJECT

public:
    NpwpHasilPopupVM(QString nama,
                     QString verificationId,
                     NpwpDocumentType documentType,
                     QObject *parent = nullptr);

    const QString &nama() const { return m_nama; }
    const QString &verificationId() const { return m_verificationId; }
    NpwpDocumentType documentType() const { return m_documentType; }
    const std::optional<NpwpDetailPayload> &data() const { return m_data; }
    bool isLoading() const { return m_isLoading; }
    bool isDownloading() const { return m_isDownloading; }
    // The last fetch ended without a result; a new fetch clears it.
    bool loadFailed() const { return m_loadFailed; }
    // Why, while loadFailed() holds.
    const std::optional<LoadFailure> &failure() const { return m_failure; }

    bool isNpwpStatusSuccess() const;
    QString npwpStatusText() const;
    bool isSptStatusSuccess() const;
    QString sptStatusText() const;
    QString formattedCreatedAt() const;

    QCoro::Task<> fetchVerificationResult();
    QCoro::Task<> downloadHasilVerifikasi(QPointer<QWidget> context);

Q_SIGNALS:
    void changed();

private:
    QString m_nama;
    QString m_verificationId;
    NpwpDocumentType m_documentType;
    std::optional<NpwpDetailPayload> m_data;
    bool m_isLoading = true;
    bool m_isDownloading = false;
    bool m_loadFailed = false;
    std::optional<LoadFailure> m_failure;
};

/*
 * The bulk NPWP result popup's view model: the ids of one bulk submission,
 * their results once loaded, and the PDF statement of all of them.
 */
class NpwpHasilKolektifPopupVM : public QObject
{
    Q_OBJECT

public:
    explicit NpwpHasilKolektifPopupVM(QStringList verificationIds, QObject *parent = nullptr);

    const QStringList &verificationIds() const { return m_verificationIds; }
    const std::optional<NpwpBulkDetailPayload> &data() const { return m_data; }
    bool isLoading() const { return m_isLoading; }
    bool isDownloading() const { return m_isDownloading; }
    // The last fetch ended without a result; a new fetch clears it.
    bool loadFailed() const { return m_loadFailed; }

    QCoro::Task<> fetchBulkResult();
    QCoro::Task<> downloadHasilVerifikasi(QPointer<QWidget> context);
    // A result loaded elsewhere (a benchmark feeds it so).
    void setResult(NpwpBulkDetailPayload result);

    // The first line of an entry: the number checked and its kind.
    static QString entryTitle(const NpwpDetailPayload &entry);

Q_SIGNALS:
    void changed();

private:
    QStringList m_verificationIds;
    std::optional<NpwpBulkDetailPayload> m_data;
    bool m_isLoading = true;
    bool m_isDownloading = false;
    bool m_loadFailed = false;
};
