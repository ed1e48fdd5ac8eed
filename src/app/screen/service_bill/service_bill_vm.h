#pragma once

#include "app/components/shared/load_failure.h"
#include "data/api/repository/service_bill_repository.h"
#include "utils/latest_request.h"
#include "utils/picked_file.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

class BoolNotifier;
class PickedFileNotifier;
class QWidget;

// Why a proof file was refused; nothing reads more than that there was one.
struct UploadProofFileError
{
    QString rule; // "extension" or "size"
};

/*
 * The bank's invoices: the current page with its total, the year and status
 * filters and the sort, the payment proof held by the proof popup and the
 * upload and download of one invoice. One instance lives as long as the app,
 * so the sort chosen on one visit still applies on the next; the filters are
 * cleared when an invoices page goes away.
 *
 * Loads overlap (a page, filter and sort change close together); only the
 * answer to the latest request is applied, whichever kind it is. Emits
 * changed() after every change.
 */
class ServiceBillVm : public QObject
{
    Q_OBJECT

public:
    // The proof rules: these extensions (any case) and at most 25 MiB.
    static constexpr qint64 kMaxProofBytes = 25LL * 1024 * 1024;
    static constexpr int kYearOptions = 25;

    // One row of the invoice table, its texts ready to show.
    struct ServiceBillListData
    {
        QString id;
        QString invoiceNumber;
        QString period;                             // "Agu 2025"
        QString publishedDate;                      // "01 Sep 2025"
        QString dueDate;                            // "05 Mei 2025"
        QString status;                             // as received
        QString grandTotal;                         // "Rp 1.500.000"
        std::optional<PickedFile> paymentProofFile; // the proof already uploaded

        bool operator==(const ServiceBillListData &) const = default;
    };

    explicit ServiceBillVm(QObject *parent = nullptr);
    ~ServiceBillVm() override;

    static ServiceBillVm &appWide();

    std::optional<QString> bizId() const { return m_bizId; }
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page) { m_currentPage = page; }
    std::optional<int> sortColumnIndex() const { return m_sortColumnIndex; }
    bool sortAscending() const { return m_sortAscending; }
    qint64 totalData() const { return m_totalData; }
    QString ordering() const { return m_ordering; }
    std::optional<QString> orderBy() const { return m_orderBy; }
    bool isLoading() const { return m_isLoading; }
    // Why the latest load brought no invoices; none after one that did.
    const std::optional<LoadFailure> &failure() const { return m_failure; }
    BoolNotifier *isUploading() const { return m_isUploading; }
    std::optional<QString> selectedYear() const { return m_selectedYear; }
    const QStringList &selectedStatuses() const { return m_selectedStatuses; }
    PickedFileNotifier *proofFile() const { return m_proofFile; }
    const QList<ServiceBillListData> &serviceBillList() const { return m_serviceBillList; }
    const QList<UploadProofFileError> &fileErrors() const { return m_fileErrors; }

    // The normal load of the current page: the spinner while it runs; an answer
    // that cannot be used empties the table and keeps why (failure()).
    QCoro::Task<> getServiceBillList(QString ordering, std::optional<QString> orderBy);
    // The same column flips the direction; another takes the one asked for. Keeps the page.
    void onSort(int columnIndex, bool ascending);
    void applyYearFilter(std::optional<QString> year);
    void applyStatusFilter(QStringList statuses);
    // No filter and page 1 for the next visit, which loads them; a page
    // that goes away reads nothing.
    void resetFilters();
    // The session ended: page 1, no filter, no sort, no rows and no proof
    // held; a load still running changes nothing any more.
    void startAfresh();

    // (code, translated name) in the order UNPAID, PENDING, LATE, PAID.
    QList<std::pair<QString, QString>> getStatusList() const;
    // The current year of the clock and the 24 before it, newest first.
    static QStringList yearOptions();

    // Sends the held proof for the invoice; true when the server took it.
    QCoro::Task<bool> uploadProof(QString invoiceId);
    // Why the last proof sent was not taken (none after a success, or when
    // nothing was sent).
    const ApiFailure &proofFailure() const { return m_proofFailure; }
    // Both proof rules on the file as it is on disk now; the breaches go to fileErrors.
    bool validateFile(const PickedFile &file);
    // Fetches the invoice's archive and saves it where the user chooses (dialogParent
    // may go away meanwhile). Nothing is written on a cancel or a failed request;
    // a failed request (the standard failure popup) and a failed write (a
    // message) are reported to dialogParent.
    QCoro::Task<> downloadZip(QString invoiceId, QWidget *dialogParent);

    static ServiceBillListData rowOf(const ServiceBillHistory &invoice);
    // "image/jpeg", "image/png", "application/pdf", or "" for any other extension.
    static QString contentTypeOf(const QString &extension);
    // "Bill_20250310_090000.zip" from the clock's local time.
    static QString defaultZipName();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> doLoad(QString ordering, std::optional<QString> orderBy, bool sorting);
    void startLoad();

    std::optional<QString> m_bizId;
    std::optional<QString> m_accessToken;
    int m_currentPage = 1;
    std::optional<int> m_sortColumnIndex;
    bool m_sortAscending = false;
    qint64 m_totalData = 0;
    QString m_ordering = QStringLiteral("DESC");
    std::optional<QString> m_orderBy;
    bool m_isLoading = false;
    std::optional<LoadFailure> m_failure;
    ApiFailure m_proofFailure;
    BoolNotifier *m_isUploading;
    std::optional<QString> m_selectedYear;
    QStringList m_selectedStatuses;
    PickedFileNotifier *m_proofFile;
    ServiceBillRepository m_repository;
    QList<ServiceBillListData> m_serviceBillList;
    QList<UploadProofFileError> m_fileErrors;
    LatestRequest m_latest;
};
