#pragma once

#include "app/components/shared/load_failure.h"
#include "data/model/response/lbbpr/lbbpr_responses.h"
#include "utils/latest_request.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

// One row of the report list.
struct LbbprListData
{
    QString periodLabel; // "Maret 2024"
    qint64 uploadedCount = 0;
    std::optional<QString> doneDate; // "5 Maret 2024"
    int progress = 0;                // percent, rounded half away from zero
    int month = 0;
    int year = 0;
    qint64 totalRequired = 0;

    bool operator==(const LbbprListData &) const = default;
};

/*
 * The state of the LBBPR report list: the requested page and order, the
 * table's sort marks, the server's total and the rows of the current page.
 * One instance lives as long as the app, so a new visit shows the page and
 * order of the last one. Emits changed() after each reply that changed it.
 *
 * Loads are not serialised; only the reply to the latest request is applied,
 * so a slow reply cannot show page 2 under the page-3 mark.
 */
class LbbprListVM : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 6;
    // The number of report files of a period whose answer names none.
    static constexpr qint64 kDefaultTotalRequired = 41;

    explicit LbbprListVM(QObject *parent = nullptr);

    // The instance the page uses, created on first use and kept for the run.
    static LbbprListVM &appWide();

    std::optional<QString> bankCode() const { return m_bankCode; }
    int page() const { return m_page; }
    std::optional<int> sortColumnIndex() const { return m_sortColumnIndex; }
    bool sortAscending() const { return m_sortAscending; }
    std::optional<qint64> total() const { return m_total; }
    QString orderDirection() const { return m_orderDirection; }
    const QList<LbbprListData> &rows() const { return m_rows; }
    // Why the latest load brought no rows; none after one that did.
    const std::optional<LoadFailure> &failure() const { return m_failure; }

    void setPage(int page) { m_page = page; }
    // The table's new sort marks; the order direction follows them.
    void setSort(int columnIndex, bool ascending);
    // The session ended: page 1, newest first, no rows and no bank; a load
    // still running changes nothing any more.
    void startAfresh();

    // Loads one page with the order direction. A load that brought no usable
    // reply drops the rows and total and keeps why.
    QCoro::Task<> getLbbprList(QString orderDirection, int page);
    // Fetches the period's ZIP archive and saves it where the user chooses
    // (dialogParent, may be nullptr or go away meanwhile). Nothing is written on
    // a cancel or a missing reply.
    QCoro::Task<> downloadLbbprZip(int month, int year, QWidget *dialogParent);

    static LbbprListData rowOf(const LbbprListDataDetail &entry);
    // "LBBPR_2024_3_600123.zip": the month is not padded.
    static QString zipFileName(int year, int month, const QString &bankCode);

Q_SIGNALS:
    void changed();
    // The latest load failed (after the changed() that shows it).
    void loadFailed();

private:
    std::optional<QString> m_bankCode;
    int m_page = 1;
    std::optional<int> m_sortColumnIndex;
    bool m_sortAscending = false;
    std::optional<qint64> m_total;
    QString m_orderDirection = QStringLiteral("DESC");
    QList<LbbprListData> m_rows;
    std::optional<LoadFailure> m_failure;
    LatestRequest m_latest;

    void fail(const LoadFailure &failure, const QString &detail);
};
