/*
 * Keeps what the chart view models share: the reset when a session ends, the failure log line and
 * the installed source of call details.
 */
#include "dashboard_chart_vm.h"

#include "system/state/session_scope.h"

Q_LOGGING_CATEGORY(lcDashboardCharts, "talvyn.lbbpr.dashboard")

void logChartFailure(const QString &what, const QString &reason)
{
    qCWarning(lcDashboardCharts).noquote() << what << "failed:" << reason;
}

namespace {

DashboardSeriesCalls::Source &installedSource()
{
    static DashboardSeriesCalls::Source source = nullptr;
    return source;
}

} // namespace

DashboardChartVM::DashboardChartVM(QObject *parent)
    : QObject(parent)
{
    SessionScope::onEnd(this, [this] { startAfresh(); });
}

void DashboardChartVM::startAfresh()
{
    // Cleared without a signal of its own, before clearData(), so a listener that clearData()
    // notifies no longer finds the old failure.
    m_failure.reset();
    clearData();
}

void DashboardSeriesCalls::install(Source source)
{
    installedSource() = source;
}

QCoro::Task<std::optional<DashboardSeriesCall>> DashboardSeriesCalls::prepare()
{
    const Source source = installedSource();
    // fetchSeries reports this empty result as missing credentials.
    if (!source)
        co_return std::nullopt;
    std::optional<DashboardSeriesCall> call = co_await source();
    co_return call;
}
