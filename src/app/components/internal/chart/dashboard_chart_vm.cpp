#include "dashboard_chart_vm.h"

Q_LOGGING_CATEGORY(lcDashboardCharts, "talvyn.lbbpr.dashboard")

void logChartFailure(const QString &what, const QString &reason)
{
    qCWarning(lcDashboardCharts).noquote() << what << "failed:" << reason;
}
