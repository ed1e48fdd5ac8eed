#pragma once

#include "app/components/shared/load_failure.h"
#include "data/api/repository/service_usage_repository.h"
#include "utils/latest_request.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

// The month range of the usage filters, each end "MM-yyyy".
struct UsageDateRange
{
    std::optional<QString> start;
    std::optional<QString> end;
};

/*
 * The state of one usage history page: the server's page of rows with its
 * total and the services it offers for filtering, the filters (services,
 * month range), the sort mark and the ordering sent. Owned by its screen.
 *
 * The services selection and the month range are also kept class-wide for the
 * run, so a second usage page opened while the first is still open (the back
 * move from the detail, the sidebar) starts with them; closing or refreshing
 * a page clears them.
 *
 * Loads overlap freely (a filter changed again before the answer came); only
 * the answer to the latest request is applied. Emits changed() after every
 * change.
 */
class ServiceUsageViewModel : public QObject
{
    Q_OBJECT

public:
    explicit ServiceUsageViewModel(QObject *parent = nullptr);
    ~ServiceUsageViewModel() override;

    bool isLoading() const { return m_isLoading; }
    // Why the latest load brought no rows; none after one that did.
    const std::optional<LoadFailure> &failure() const { return m_failure; }
    const QStringList &selectedLayananList() const { return m_selected; }
    const UsageDateRange &dateRange() const { return m_range; }
    std::optional<int> sortColumnIndex() const { return m_sortColumnIndex; }
    bool sortAscending() const { return m_sortAscending; }
    std::optional<QString> ordering() const { return m_ordering; }
    int page() const { return m_page; }
    qint64 total() const { return m_total; }
    const QList<ServiceUsageHistory> &histories() const { return m_histories; }
    const QList<ServiceType> &serviceList() const { return m_serviceList; }
    std::optional<QString> bizId() const { return m_bizId; }

    // Reads the business id, then loads page 1 with the saved filters and the service list.
    QCoro::Task<> init();
    QCoro::Task<> onPageChange(int page);
    // The same column flips the direction; another is marked ascending. Keeps the page.
    QCoro::Task<> onSort(int columnIndex);
    QCoro::Task<> setSelectedLayananList(QStringList codes);
    QCoro::Task<> setDateRange(std::optional<QString> start, std::optional<QString> end);
    QCoro::Task<> resetFilters();
    // The frame's refresh: every filter and the saved ones cleared, page 1 with
    // the current ordering, the service list loaded again.
    QCoro::Task<> refresh();
    // The page goes away: the saved filters are cleared and no answer still on
    // its way is applied.
    void dispose();

    // The rows the table shows, in their received order.
    QList<ServiceUsageHistory> getFilteredData(const QList<ServiceUsageHistory> &rows) const;
    // The services filter's options: value = type, name = name.
    QList<std::pair<QString, QString>> layananList() const;

    // The saved filters that a new page starts from.
    static QStringList savedLayananList();
    static UsageDateRange savedDateRange();
    static void clearSavedFilters();

    // The date-time of a row as the bank reads it (DateFormatter::bankTime): with a
    // zone designator in Jakarta's time, without one as written. Invalid when unreadable.
    static QDateTime dateTimeOf(const QString &lastUpdated);
    // Whether a row's month lies in the range; both ends inclusive, either absent: no test.
    static bool inRange(const QString &lastUpdated, const UsageDateRange &range);

Q_SIGNALS:
    void changed();

private:
    enum class Apply { rows, rowsAndServices };
    QCoro::Task<>
    load(int page, UsageDateRange range, std::optional<QString> ordering, Apply apply);

    bool m_isLoading = true;
    std::optional<LoadFailure> m_failure;
    QStringList m_selected;
    UsageDateRange m_range;
    std::optional<int> m_sortColumnIndex;
    bool m_sortAscending = true;
    std::optional<QString> m_ordering;
    int m_page = 1;
    qint64 m_total = 0;
    QList<ServiceUsageHistory> m_histories;
    QList<ServiceType> m_serviceList;
    std::optional<QString> m_bizId;
    bool m_bizIdRead = false;
    ServiceUsageRepository m_repository;
    LatestRequest m_latest;
};
