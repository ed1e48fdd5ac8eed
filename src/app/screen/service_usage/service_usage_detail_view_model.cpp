/*
 * Requests one month's detail records and keeps the sort apart from the stored answer. loadData()
 * replaces the answer or the failure and signals changed(); paginatedDetails() then takes the
 * sorted copy made by sortedDetails() and cuts the current page out of it. A new sort therefore
 * needs no request and leaves the order of the stored records as it came.
 */
#include "service_usage_detail_view_model.h"

#include "system/state/session_scope.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcServiceUsageDetail, "talvyn.service_usage.detail")

ServiceUsageDetailViewModel::ServiceUsageDetailViewModel(QObject *parent)
    : QObject(parent)
{
    SessionScope::onEnd(this, [this] { startAfresh(); });
}

void ServiceUsageDetailViewModel::startAfresh()
{
    // With the tickets dropped, a load still waiting fails its isLatest() check and cannot fill
    // the state cleared below.
    m_latest.dropAll();
    m_page = 1;
    m_isLoading = true;
    m_sortColumnIndex.reset();
    m_sortAscending = true;
    m_response.reset();
    m_failure.reset();
    Q_EMIT changed();
}

ServiceUsageDetailViewModel &ServiceUsageDetailViewModel::appWide()
{
    static auto *vm = new ServiceUsageDetailViewModel;
    return *vm;
}

QCoro::Task<>
ServiceUsageDetailViewModel::loadData(QString bizId, QString date, QString serviceType)
{
    const LatestRequest::Ticket ticket = m_latest.begin();
    QPointer<ServiceUsageDetailViewModel> self(this);
    m_isLoading = true;
    Q_EMIT changed();
    const qint64 page = m_page;
    const qint64 perPage = m_pageSize;
    const ApiResult<ServiceUsageDetailResponse> answer =
        co_await m_repository.getServiceUsageDetail(bizId, date, page, perPage, serviceType);
    // self is tested first: if the object died during the wait, m_latest must not be read. An
    // overtaken load also leaves m_isLoading alone, since the newer load will end it.
    if (!self || !m_latest.isLatest(ticket))
        co_return;
    m_response.reset();
    m_failure.reset();
    if (answer.failure.failed() || !answer.value) {
        m_failure = LoadFailure::of(answer);
        m_failure->log(lcServiceUsageDetail(), "the usage detail", answer.error);
    } else {
        m_response = answer.value;
    }
    m_isLoading = false;
    Q_EMIT changed();
}

void ServiceUsageDetailViewModel::onSort(int columnIndex)
{
    // An unset column equals no index. Choosing column 1 twice sorts ascending, then descending;
    // column 2 after that starts ascending again.
    if (m_sortColumnIndex == columnIndex) {
        m_sortAscending = !m_sortAscending;
    } else {
        m_sortColumnIndex = columnIndex;
        m_sortAscending = true;
    }
    Q_EMIT changed();
}

QList<ServiceUsageHistoryDetail> ServiceUsageDetailViewModel::sortedDetails() const
{
    QList<ServiceUsageHistoryDetail> rows =
        m_response ? m_response->historyDetails : QList<ServiceUsageHistoryDetail>();
    if (!m_sortColumnIndex)
        return rows;
    const int column = *m_sortColumnIndex;
    const bool ascending = m_sortAscending;
    const auto key = [column](const ServiceUsageHistoryDetail &row) -> qint64 {
        switch (column) {
        case 1:
            return row.estimatedUsage;
        case 2:
            return row.estimatedEachCost;
        default:
            return row.actualTotalCost;
        }
    };
    // Equal rows keep the answer's order in both directions, because descending swaps the operands
    // instead of reversing the result.
    std::stable_sort(rows.begin(),
                     rows.end(),
                     [&](const ServiceUsageHistoryDetail &a, const ServiceUsageHistoryDetail &b) {
                         if (column == 0)
                             return ascending ? a.lastUpdated < b.lastUpdated
                                              : b.lastUpdated < a.lastUpdated;
                         return ascending ? key(a) < key(b) : key(b) < key(a);
                     });
    return rows;
}

QList<ServiceUsageHistoryDetail> ServiceUsageDetailViewModel::paginatedDetails() const
{
    const QList<ServiceUsageHistoryDetail> rows = sortedDetails();
    if (rows.isEmpty() || m_page < 1 || m_pageSize < 1)
        return {};
    const qint64 size = rows.size();
    // (page - 1) * pageSize without overflow: a start beyond the rows is empty anyway.
    if (m_page - 1 > size / m_pageSize)
        return {};
    // With 250 rows and 100 to a page, page 3 starts at 200 and ends at 250; page 4 has already
    // returned empty above.
    const qint64 start = (m_page - 1) * m_pageSize;
    if (start >= size)
        return {};
    const qint64 end = std::min(size, start + std::min(m_pageSize, size));
    return rows.mid(qsizetype(start), qsizetype(end - start));
}
