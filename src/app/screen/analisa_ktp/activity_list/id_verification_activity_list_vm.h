#pragma once

#include "data/model/response/id_verification/id_verification_activity_list_response.h"
#include "utils/latest_request.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// One row of the KTP check list.
struct IdVerificationActivityItem
{
    QString id;    // the reference number
    QString noRef; // the same, as received
    QString noKtp;
    QString namaLengkap;
    QString tglLahir;       // as received; "N/A" is possible
    QString waktuPengajuan; // display form, or the raw text when it does not read
    int status = 0;         // 2: the data matched

    static IdVerificationActivityItem fromEntry(const IdVerificationActivityData &entry);
    // "05 Aug 2025 14:30" as "05 Agu 2025, 14:30", the wall time unchanged; a
    // text in another form comes back as it is.
    static QString displayTime(const QString &serverTime);
};

/*
 * The state of the bank's KTP check list: page, order, search text, the
 * table's sort mark, the server's total and the rows of the current page. One
 * instance lives as long as the app, so a new visit starts from what the last
 * one left. Emits changed() after each change.
 *
 * Loads are not serialised, but only the latest one's reply is applied and
 * only its end clears the loading flag: a slow earlier reply can neither put
 * its rows under another page mark nor hide the spinner of a load still
 * running. The search waits 500 ms after the last change of the field.
 */
class IdVerificationActivityListVm : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;
    static constexpr int kSearchDelayMs = 500;
    // The only column that sorts: the submission time.
    static constexpr int kSortableColumn = 4;

    explicit IdVerificationActivityListVm(QObject *parent = nullptr);

    // The instance the page uses, created on first use and kept for the run.
    static IdVerificationActivityListVm &appWide();

    int page() const { return m_page; }
    int pageSize() const { return kPageSize; }
    std::optional<int> sortColumnIndex() const { return m_sortColumnIndex; }
    bool sortAscending() const { return m_sortAscending; }
    int total() const { return m_total; }
    QString orderDirection() const { return m_orderDirection; }
    const QList<IdVerificationActivityItem> &items() const { return m_items; }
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

private:
    int m_page = 1;
    std::optional<int> m_sortColumnIndex;
    bool m_sortAscending = false;
    int m_total = 0;
    QString m_orderDirection = QStringLiteral("DESC");
    QList<IdVerificationActivityItem> m_items;
    bool m_isLoading = false;
    QString m_search;
    LatestRequest m_latest;
    // A newer change of the search field voids the wait of an older one.
    quint64 m_searchGeneration = 0;
};
