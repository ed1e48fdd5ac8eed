#pragma once

#include "data/model/response/npwp_verification/npwp_activity_list_response.h"
#include "utils/latest_request.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// Which number a tax-id check was made with: an identity-card number or a
// tax number. The result popup shows the identity-card row only for `ktp`.
enum class NpwpDocumentType { ktp, npwp };

// One row of the NPWP check list, every field as the server sent it.
struct NpwpActivityItem
{
    QString id;    // the reference; the row's key
    QString noRef; // the same, as received
    QString noIdentitas;
    QString jenisIdentitas;
    QString namaNasabah;
    QString waktuPengajuan; // shown unchanged
    int status = 0;         // 1 active, 2 not matching, else not found

    static NpwpActivityItem fromEntry(const NpwpActivityData &entry);
    // What the row's result link opens: the check's id is the reference in
    // lower case; "KTP" in any case means an identity-card number.
    QString verificationId() const { return noRef.toLower(); }
    NpwpDocumentType documentType() const;
};

/*
 * The state of the bank's NPWP check list: page, order, search text, the
 * table's sort mark, the server's total and the rows of the current page.
 * The page makes one for each visit, so every visit starts from page 1 in
 * the server's order without a search. Creating it starts the first load.
 * Emits changed() after each change.
 *
 * Loads are not serialised, but only the latest one's reply is applied and
 * only its end clears the loading flag: the page's two loads on entry, or a
 * search typed during a page change, cannot leave the rows of an older
 * request or hide the spinner of the load still running.
 */
class NpwpActivityListVm : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 7;
    static constexpr int kSearchDelayMs = 500;
    // The only column that sorts: the submission time.
    static constexpr int kSortableColumn = 4;

    explicit NpwpActivityListVm(QObject *parent = nullptr);

    int page() const { return m_page; }
    int pageSize() const { return kPageSize; }
    std::optional<int> sortColumnIndex() const { return m_sortColumnIndex; }
    bool sortAscending() const { return m_sortAscending; }
    int total() const { return m_total; }
    QString orderDirection() const { return m_orderDirection; }
    const QList<NpwpActivityItem> &items() const { return m_items; }
    bool isLoading() const { return m_isLoading; }
    QString search() const { return m_search; }

    // Loads page() with orderDirection() and search(); notifies at its start and end.
    QCoro::Task<> getActivityList();
    // Restarts the search wait: when it ends the text applies from page 1.
    void onSearchChanged(const QString &text);
    // Flips (or starts ascending on) the column's order and reloads the same page.
    void onSort(int columnIndex);
    // Another page reloads; the same page does nothing.
    void onPageChange(int page);

Q_SIGNALS:
    void changed();
    // A load's credential step has ended.
    void credentialsSettled();

private:
    int m_page = 1;
    std::optional<int> m_sortColumnIndex;
    bool m_sortAscending = false;
    int m_total = 0;
    QString m_orderDirection = QStringLiteral("DESC");
    QList<NpwpActivityItem> m_items;
    bool m_isLoading = false;
    QString m_search;
    LatestRequest m_latest;
    bool m_obtainingCredentials = false;
    // A newer change of the search field voids the wait of an older one.
    quint64 m_searchGeneration = 0;
};
