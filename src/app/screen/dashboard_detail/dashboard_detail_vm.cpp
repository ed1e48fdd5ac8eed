/*
 * Fetches, converts and holds the state the dashboard page reads, and emits changed() so that the
 * page reads it again. getSummaryDataList() first obtains the sign-in context, then requests the
 * summary and passes its entries through summaryOf(), so the period list is replaced as a whole or
 * not at all. The chart's view model is a child whose changed() is forwarded, and its requests
 * take bank code and credentials from the same LbbprCall::prepare(). The coroutines that write
 * members can resume after this object is gone, so they check a QPointer after each wait.
 */
#include "dashboard_detail_vm.h"

#include "app/components/shared/lbbpr/lbbpr_call.h"
#include "system/services/app_local_storage.h"
#include "system/state/session_scope.h"

#include <QPointer>

#include <algorithm>

namespace {

// The charts' series requests go through the same LBBPR sign-in step as the page's own.
QCoro::Task<std::optional<DashboardSeriesCall>> lbbprSeriesCall()
{
    const std::optional<LbbprCallContext> context = co_await LbbprCall::prepare();
    // Without a context there is no bank code or credentials to fill in, so the caller gets
    // nothing rather than a half-filled call.
    if (!context)
        co_return std::nullopt;
    DashboardSeriesCall call;
    call.bankCode = context->bankCode;
    call.credentials = context->credentials;
    co_return call;
}

} // namespace

DashboardDetailVM::DashboardDetailVM(QObject *parent)
    : QObject(parent)
    , m_ovvLabaBeban(new OvvLabaBebanVM(this))
{
    DashboardSeriesCalls::install(&lbbprSeriesCall);
    connect(m_ovvLabaBeban, &DashboardChartVM::changed, this, &DashboardDetailVM::changed);
    // The chart clears itself at the session's end.
    SessionScope::onEnd(this, [this] { startAfresh(); });
}

// A summary request still in flight is not cancelled here; it finds the session count changed when
// it resumes and leaves the cleared members alone.
void DashboardDetailVM::startAfresh()
{
    m_bankCode.reset();
    m_summaryDataList.clear();
    m_summaryFailure.reset();
    m_bizName.reset();
    Q_EMIT changed();
}

DashboardDetailVM &DashboardDetailVM::appWide()
{
    // Created on the first call and kept through a pointer, so no static destructor runs for it at
    // exit.
    static auto *vm = new DashboardDetailVM;
    return *vm;
}

QCoro::Task<> DashboardDetailVM::getBizName()
{
    QPointer<DashboardDetailVM> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    m_bizName = store->getBizName();
    Q_EMIT changed();
}

// The table starts at index 0, so month 5 reads names[4], "Mei".
QString DashboardDetailVM::monthLabel(int month)
{
    static const char *const names[] = {
        "Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
    if (month < 1 || month > 12)
        return QString();
    return QLatin1String(names[month - 1]);
}

// One incomplete entry rejects the whole list, while an empty list is a valid, empty result.
// Entries for Jan, Feb and Mar come back as Mar, Feb, Jan, because the order is simply reversed,
// not sorted by date.
std::optional<QList<SummaryData>>
DashboardDetailVM::summaryOf(const QList<SummaryDataDetail> &entries, QString *error)
{
    QList<SummaryData> periods;
    periods.reserve(entries.size());
    for (const SummaryDataDetail &entry : entries) {
        if (!entry.month || !entry.year) {
            if (error)
                *error = QStringLiteral("a summary period has no month or year");
            return std::nullopt;
        }
        SummaryData period;
        period.month = int(*entry.month);
        period.year = int(*entry.year);
        period.label = monthLabel(period.month) + u' ' + QString::number(*entry.year);
        period.isFinished = entry.finished.value_or(false);
        periods.append(period);
    }
    std::reverse(periods.begin(), periods.end());
    return periods;
}

QCoro::Task<bool> DashboardDetailVM::getSummaryDataList()
{
    QPointer<DashboardDetailVM> self(this);
    // Read before the first wait, so that a session ending during either wait shows up as a
    // different count.
    const quint64 session = SessionScope::ended();
    const std::optional<LbbprCallContext> context = co_await LbbprCall::prepare();
    if (!self || session != SessionScope::ended())
        co_return false;
    if (!context) {
        logChartFailure(QStringLiteral("the upload summary"),
                        QStringLiteral("no bank code, app id or service pair"));
        m_summaryFailure = LoadFailure::credentialsMissing();
        Q_EMIT changed();
        co_return false;
    }
    m_bankCode = context->bankCode;
    LbbprRepository repository;
    const ApiResult<LbbprSummaryResponse> reply =
        co_await repository.getLbbprSummary(context->credentials, context->bankCode);
    if (!self || session != SessionScope::ended())
        co_return false;
    if (!reply.error.isEmpty() || reply.failure.failed()) {
        logChartFailure(QStringLiteral("the upload summary"),
                        reply.error.isEmpty() ? reply.failure.describe() : reply.error);
        m_summaryFailure = LoadFailure::of(reply);
        Q_EMIT changed();
        co_return false;
    }
    // An answer without a payload still counts as success: the old failure goes, the periods shown
    // stay.
    m_summaryFailure.reset();
    if (!reply.value || !reply.value->payload) {
        Q_EMIT changed();
        co_return true;
    }
    QString error;
    const std::optional<QList<SummaryData>> periods = summaryOf(reply.value->payload->data, &error);
    if (!periods) {
        logChartFailure(QStringLiteral("the upload summary"), error);
        // The call itself succeeded, so the reply holds no failure to convert; a default result is
        // converted instead.
        m_summaryFailure = LoadFailure::of(ApiResult<LbbprSummaryResponse>());
        Q_EMIT changed();
        co_return false;
    }
    m_summaryDataList = *periods;
    Q_EMIT changed();
    co_return true;
}

QCoro::Task<> DashboardDetailVM::getOvvLabaBebanList()
{
    return m_ovvLabaBeban->load();
}

void DashboardDetailVM::clearOvvLabaBebanData()
{
    m_ovvLabaBeban->clearData();
}

void DashboardDetailVM::clearGraphData()
{
    m_ovvLabaBeban->clearData();
}
