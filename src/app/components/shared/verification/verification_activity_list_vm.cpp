/*
 * Holds what a check list asks for and how its last load ended, and supplies the steps around the
 * subclass's request. A load takes a ticket in beginLoad() and its values from queryNow(), then
 * finishes through endLoad(), directly or by way of fail(). Search, sort and page changes set the
 * state first and start the load after, so the query reads the new values.
 */
#include "verification_activity_list_vm.h"

#include "system/state/session_scope.h"
#include "utils/app_timer.h"

VerificationActivityListVm::VerificationActivityListVm(CredentialService service,
                                                       int pageSize,
                                                       OvertakenLoad overtaken,
                                                       const QLoggingCategory &log,
                                                       QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_log(log)
    , m_pageSize(pageSize)
    , m_overtaken(overtaken)
{
    SessionScope::onEnd(this, [this] { startAfresh(); });
}

LatestRequest::Ticket VerificationActivityListVm::beginLoad()
{
    const LatestRequest::Ticket ticket = m_latest.begin();
    m_isLoading = true;
    Q_EMIT changed();
    return ticket;
}

ActivityListQuery VerificationActivityListVm::queryNow() const
{
    ActivityListQuery query;
    query.orderDirection = m_orderDirection;
    query.page = m_page;
    query.pageSize = m_pageSize;
    if (!m_search.isEmpty())
        query.search = m_search;
    return query;
}

bool VerificationActivityListVm::stillToSend(LatestRequest::Ticket ticket) const
{
    return m_overtaken == OvertakenLoad::isSent || m_latest.isLatest(ticket);
}

void VerificationActivityListVm::fail(const LoadFailure &failure, const QString &detail)
{
    failure.log(m_log, "the check list", detail);
    // Stored before endLoad(), whose changed() makes listeners read failure().
    m_failure = failure;
    m_total = 0;
    endLoad();
    Q_EMIT loadFailed();
}

void VerificationActivityListVm::endLoad()
{
    m_isLoading = false;
    Q_EMIT changed();
}

void VerificationActivityListVm::onSearchChanged(const QString &text)
{
    const quint64 generation = ++m_searchGeneration;
    AppTimer::singleShot(kSearchDelayMs, this, [this, generation, text] {
        // With "a" typed at 0 ms and "ab" at 200 ms, the first wait ends at 500 as generation 1
        // against 2 and does nothing; the second loads "ab" at 700.
        if (generation != m_searchGeneration)
            return;
        m_search = text;
        m_page = 1;
        getActivityList();
    });
}

void VerificationActivityListVm::onSort(int columnIndex)
{
    // An unset index equals no column, so the first click gives ASC and a second on the same
    // column DESC.
    if (m_sortColumnIndex == columnIndex) {
        m_sortAscending = !m_sortAscending;
    } else {
        m_sortColumnIndex = columnIndex;
        m_sortAscending = true;
    }
    m_orderDirection = m_sortAscending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    getActivityList();
}

void VerificationActivityListVm::onPageChange(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    Q_EMIT changed();
    getActivityList();
}

void VerificationActivityListVm::startAfresh()
{
    m_latest.dropAll();
    ++m_searchGeneration;
    m_page = 1;
    m_sortColumnIndex.reset();
    m_sortAscending = false;
    m_orderDirection = QStringLiteral("DESC");
    m_search.clear();
    m_total = 0;
    m_failure.reset();
    m_isLoading = false;
    dropRows();
    Q_EMIT changed();
}
