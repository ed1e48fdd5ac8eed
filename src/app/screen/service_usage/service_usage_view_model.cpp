/*
 * Loads the usage history page by page and holds the filters, page and ordering that shape each
 * request. An action that loads first changes this state and signals changed(), then awaits
 * load(), which signals again when it has applied its answer. The filters are also kept in statics
 * that outlive the object, until dispose(), refresh() or resetFilters() empties them. The date
 * range is both sent with the request and checked on the rows, while the service choice is applied
 * only in getFilteredData().
 */
#include "service_usage_view_model.h"

#include "system/services/app_local_storage.h"
#include "utils/date_formatter.h"
#include "utils/page_rows.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimeZone>

Q_LOGGING_CATEGORY(lcServiceUsageVm, "talvyn.service_usage.vm")

namespace {

// One list for the whole process, made on first use. A new view model starts with a copy of it, so
// each change of the selection has to be written to both.
QStringList &savedSelection()
{
    static QStringList saved;
    return saved;
}

UsageDateRange &savedRange()
{
    static UsageDateRange saved;
    return saved;
}

// "MM-yyyy" as (month, year); nothing when unreadable.
std::optional<std::pair<int, int>> monthYearOf(const QString &text)
{
    // "05-2024" gives (5, 2024). A full date such as "2024-05-01" has three parts and gives
    // nothing.
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return std::nullopt;
    bool monthOk = false;
    bool yearOk = false;
    const int month = parts.at(0).toInt(&monthOk);
    const int year = parts.at(1).toInt(&yearOk);
    if (!monthOk || !yearOk)
        return std::nullopt;
    return std::pair(month, year);
}

} // namespace

ServiceUsageViewModel::ServiceUsageViewModel(QObject *parent)
    : QObject(parent)
    , m_selected(savedSelection())
    , m_range(savedRange())
{}

ServiceUsageViewModel::~ServiceUsageViewModel() = default;

QStringList ServiceUsageViewModel::savedLayananList()
{
    return savedSelection();
}

UsageDateRange ServiceUsageViewModel::savedDateRange()
{
    return savedRange();
}

void ServiceUsageViewModel::clearSavedFilters()
{
    savedSelection().clear();
    savedRange() = {};
}

QDateTime ServiceUsageViewModel::dateTimeOf(const QString &lastUpdated)
{
    // Text that neither form can read gives an invalid time, which callers have to test for.
    QDateTime at = QDateTime::fromString(lastUpdated, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(lastUpdated, Qt::ISODate);
    if (!at.isValid())
        return {};
    // The row's day and month are the bank's, as its time is shown.
    return DateFormatter::bankTime(at);
}

bool ServiceUsageViewModel::inRange(const QString &lastUpdated, const UsageDateRange &range)
{
    // A range with an end missing or unreadable restricts nothing. Under a usable range, a row
    // whose own date is unreadable is left out.
    if (!range.start || !range.end)
        return true;
    const std::optional<std::pair<int, int>> start = monthYearOf(*range.start);
    const std::optional<std::pair<int, int>> end = monthYearOf(*range.end);
    if (!start || !end)
        return true;
    const QDateTime at = dateTimeOf(lastUpdated);
    if (!at.isValid())
        return false;
    const int m = at.date().month();
    const int y = at.date().year();
    const auto [sm, sy] = *start;
    const auto [em, ey] = *end;
    // Months matter only in the boundary years. For 11-2023 to 02-2024, December 2023 passes
    // because 12 is not below 11, and March 2024 fails because 3 is above 2.
    return !(y < sy || y > ey || (y == sy && m < sm) || (y == ey && m > em));
}

QList<ServiceUsageHistory>
ServiceUsageViewModel::getFilteredData(const QList<ServiceUsageHistory> &rows) const
{
    QList<ServiceUsageHistory> out;
    for (const ServiceUsageHistory &row : rows) {
        // An empty selection admits every service; otherwise a row must pass both this test and
        // the date range.
        if (!m_selected.isEmpty() && !m_selected.contains(row.serviceType))
            continue;
        if (!inRange(row.lastUpdated, m_range))
            continue;
        out.append(row);
    }
    return out;
}

QList<std::pair<QString, QString>> ServiceUsageViewModel::layananList() const
{
    QList<std::pair<QString, QString>> options;
    for (const ServiceType &service : m_serviceList)
        options.append({service.type, service.name});
    return options;
}

QCoro::Task<> ServiceUsageViewModel::load(int page,
                                          UsageDateRange range,
                                          std::optional<QString> ordering,
                                          Apply apply)
{
    // The ticket is taken before the first wait, so the order of the calls, not of the replies,
    // decides which answer counts. The arguments are taken by value because they must last across
    // the waits.
    const LatestRequest::Ticket ticket = m_latest.begin();
    QPointer<ServiceUsageViewModel> self(this);
    // The bizId is read once and then reused; init() and refresh() reset the flag to have it read
    // again.
    if (!m_bizIdRead) {
        AppLocalStorage *store = co_await AppLocalStorage::instance();
        if (!self)
            co_return;
        m_bizId = store->getBizId();
        m_bizIdRead = true;
    }
    if (!m_bizId) {
        // Nothing can be requested without a bizId, so loading ends here, but only the latest load
        // may say so.
        if (m_latest.isLatest(ticket)) {
            m_isLoading = false;
            Q_EMIT changed();
        }
        co_return;
    }
    // A copy, because a refresh() during the wait may replace m_bizId.
    const QString bizId = *m_bizId;
    const ApiResult<ServiceUsageListResponse> answer =
        co_await m_repository.getServiceUsageList(bizId, page, range.start, range.end, ordering);
    if (!self || !m_latest.isLatest(ticket))
        co_return;
    // No answer, a failure status, an unreadable one or one without data: the
    // rows of an older load go, and the page tells why.
    if (!answer.failure.failed() && answer.value && answer.value->data) {
        const ServiceUsageListData &data = *answer.value->data;
        m_failure.reset();
        m_total = data.total;
        m_histories = PageRows::of(
            data.histories, ServiceUsageRepository::kHistoryPageSize, lcServiceUsageVm());
        // Page turns, sorts and filter changes keep the known services, so the filter's options
        // stay as they are.
        if (apply == Apply::rowsAndServices)
            m_serviceList = data.serviceList;
    } else {
        m_failure = LoadFailure::of(answer);
        m_failure->log(lcServiceUsageVm(), "the usage history", answer.error);
        m_total = 0;
        m_histories.clear();
    }
    m_isLoading = false;
    Q_EMIT changed();
}

QCoro::Task<> ServiceUsageViewModel::init()
{
    m_bizIdRead = false;
    m_isLoading = true;
    Q_EMIT changed();
    // The first load carries no ordering, whatever a sort may have set.
    const std::optional<QString> noOrdering;
    UsageDateRange range = m_range;
    co_await load(m_page, std::move(range), noOrdering, Apply::rowsAndServices);
}

QCoro::Task<> ServiceUsageViewModel::onPageChange(int page)
{
    m_page = page;
    m_isLoading = true;
    Q_EMIT changed();
    UsageDateRange range = m_range;
    std::optional<QString> ordering = m_ordering;
    co_await load(m_page, std::move(range), std::move(ordering), Apply::rows);
}

QCoro::Task<> ServiceUsageViewModel::onSort(int columnIndex)
{
    if (m_sortColumnIndex == columnIndex) {
        m_sortAscending = !m_sortAscending;
    } else {
        m_sortColumnIndex = columnIndex;
        m_sortAscending = true;
    }
    // The request carries the direction only: the first choice of a column sends "ASC", the next
    // choice of the same one "DESC". The page number stays, and m_isLoading is not raised.
    m_ordering = m_sortAscending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    Q_EMIT changed();
    UsageDateRange range = m_range;
    std::optional<QString> ordering = m_ordering;
    co_await load(m_page, std::move(range), std::move(ordering), Apply::rows);
}

QCoro::Task<> ServiceUsageViewModel::setSelectedLayananList(QStringList codes)
{
    m_selected = codes;
    savedSelection() = codes;
    // Starts from the first page, as the former page number belonged to the former selection.
    m_page = 1;
    m_isLoading = true;
    Q_EMIT changed();
    UsageDateRange range = m_range;
    std::optional<QString> ordering = m_ordering;
    co_await load(1, std::move(range), std::move(ordering), Apply::rows);
}

QCoro::Task<> ServiceUsageViewModel::setDateRange(std::optional<QString> start,
                                                  std::optional<QString> end)
{
    m_page = 1;
    m_isLoading = true;
    m_range = {start, end};
    // Saved before the signal, so that whoever reacts to changed() finds both copies of the range
    // equal.
    savedRange() = m_range;
    Q_EMIT changed();
    UsageDateRange range = m_range;
    std::optional<QString> ordering = m_ordering;
    co_await load(1, std::move(range), std::move(ordering), Apply::rows);
}

QCoro::Task<> ServiceUsageViewModel::resetFilters()
{
    // Drops the filters but keeps the ordering, and loads rows only; refresh() also reads the
    // bizId and the services again.
    m_selected.clear();
    m_range = {};
    m_page = 1;
    clearSavedFilters();
    m_isLoading = true;
    Q_EMIT changed();
    UsageDateRange range;
    std::optional<QString> ordering = m_ordering;
    co_await load(1, std::move(range), std::move(ordering), Apply::rows);
}

QCoro::Task<> ServiceUsageViewModel::refresh()
{
    m_selected.clear();
    m_range = {};
    m_page = 1;
    clearSavedFilters();
    m_bizIdRead = false;
    m_isLoading = true;
    Q_EMIT changed();
    UsageDateRange range;
    std::optional<QString> ordering = m_ordering;
    co_await load(1, std::move(range), std::move(ordering), Apply::rowsAndServices);
}

void ServiceUsageViewModel::dispose()
{
    clearSavedFilters();
    // Running loads are not stopped; their answers fail the isLatest() check and are thrown away
    // without a signal.
    m_latest.dropAll();
}
