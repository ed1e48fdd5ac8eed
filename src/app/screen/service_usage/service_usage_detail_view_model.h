#pragma once

#include "app/components/shared/load_failure.h"
#include "data/api/repository/service_usage_repository.h"
#include "utils/latest_request.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

/*
 * The usage of one service in one month: the last answer with its totals
 * and records, and the sort the user chose, which the client applies. One
 * instance lives as long as the app, so the sort chosen for one month still
 * applies to the next, and the last answer's title and totals show while a
 * new one loads. Only the latest request's answer is applied. Emits
 * changed() after every change.
 */
class ServiceUsageDetailViewModel : public QObject
{
    Q_OBJECT

public:
    // Every record of the month on one page.
    static constexpr qint64 kPageSize = 9999999999LL;

    explicit ServiceUsageDetailViewModel(QObject *parent = nullptr);

    static ServiceUsageDetailViewModel &appWide();

    qint64 pageSize() const { return m_pageSize; }
    qint64 page() const { return m_page; }
    void setPage(qint64 page) { m_page = page; }
    // The session ended: page 1, no sort and no answer; a load still running
    // changes nothing any more.
    void startAfresh();
    bool isLoading() const { return m_isLoading; }
    std::optional<int> sortColumnIndex() const { return m_sortColumnIndex; }
    bool sortAscending() const { return m_sortAscending; }
    const std::optional<ServiceUsageDetailResponse> &response() const { return m_response; }
    // Why the latest load brought nothing; none after one that did.
    const std::optional<LoadFailure> &failure() const { return m_failure; }

    // No answer (a failure, or one that cannot be read) drops the previous one.
    QCoro::Task<> loadData(QString bizId, QString date, QString serviceType);
    // 0 last update, 1 usage, 2 unit price, 3 total. No request.
    void onSort(int columnIndex);

    QList<ServiceUsageHistoryDetail> sortedDetails() const;
    QList<ServiceUsageHistoryDetail> paginatedDetails() const;

Q_SIGNALS:
    void changed();

private:
    qint64 m_pageSize = kPageSize;
    qint64 m_page = 1;
    bool m_isLoading = true;
    std::optional<int> m_sortColumnIndex;
    bool m_sortAscending = true;
    std::optional<ServiceUsageDetailResponse> m_response;
    std::optional<LoadFailure> m_failure;
    ServiceUsageRepository m_repository;
    LatestRequest m_latest;
};
