#pragma once

#include "app/components/shared/load_failure.h"
#include "data/api/repository/lbbpr_repository.h"

#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcDashboardCharts)

/*
 * The common face of the dashboard's chart view models, so that the detail
 * screen can clear them all and load a tab's charts without knowing which is
 * which. Each lives as long as the app; changed() follows every change.
 * When the session ends each stands as a new one and drops the answers still
 * in flight: the next account never sees the last one's bank.
 */
class DashboardChartVM : public QObject
{
    Q_OBJECT

public:
    explicit DashboardChartVM(QObject *parent = nullptr);

    // Nothing loaded since creation or the last clear: the chart shows its spinner.
    virtual bool isDataUnset() const = 0;
    // The chart's series load. A failed load keeps the data, writes one
    // console line and sets failure(); several loads may overlap, and the one
    // that ends last stays.
    virtual QCoro::Task<> load() = 0;
    virtual void clearData() = 0;
    // Why the last load failed; nothing after one that answered. The chart
    // tells it in its place (never the no-data picture nor a spinner without end).
    const std::optional<LoadFailure> &failure() const { return m_failure; }
    // No data and no failure, with the loads in flight dropped; run when the session ends.
    void startAfresh();

Q_SIGNALS:
    void changed();

protected:
    void setFailure(std::optional<LoadFailure> failure)
    {
        const bool had = m_failure.has_value();
        m_failure = std::move(failure);
        if (had || m_failure)
            Q_EMIT changed();
    }

private:
    std::optional<LoadFailure> m_failure;
};

// What a series request needs: the bank's code and the LBBPR service's credentials.
struct DashboardSeriesCall
{
    QString bankCode;
    LbbprCallCredentials credentials;
};

/*
 * Where the charts get that for each request. The charts know nothing of the
 * sign-in store or the credential step: the page that shows them installs the
 * source. Without one, every load ends as it does without a stored bank code.
 */
namespace DashboardSeriesCalls {

using Source = QCoro::Task<std::optional<DashboardSeriesCall>> (*)();
void install(Source source);
QCoro::Task<std::optional<DashboardSeriesCall>> prepare();

} // namespace DashboardSeriesCalls

// The one console line of a load that ended with an error; reason never quotes a value.
void logChartFailure(const QString &what, const QString &reason);

// What one series request gave.
template<typename Entry>
struct SeriesReply
{
    enum class Outcome { failed, noPayload, payload };
    Outcome outcome = Outcome::failed;
    QList<Entry> entries;
    QString bankCode;
    std::optional<LoadFailure> failure; // why, when the outcome is failed
};

template<typename Entry>
using SeriesMethod = QCoro::Task<ApiResult<DashboardSeriesResponse<Entry>>> (LbbprRepository::*)(
    LbbprCallCredentials, QString);

/*
 * Prepares the call and asks for one series. A missing bank code, app id or
 * pair, a request that failed, or an answer that does not decode, is a
 * failure that the console hears of once (what names the series; no value is
 * quoted); an answer without a payload list is noPayload.
 */
template<typename Entry>
QCoro::Task<SeriesReply<Entry>> fetchSeries(SeriesMethod<Entry> method, QString what)
{
    SeriesReply<Entry> reply;
    const std::optional<DashboardSeriesCall> context = co_await DashboardSeriesCalls::prepare();
    if (!context) {
        logChartFailure(what, QStringLiteral("no bank code, app id or service pair"));
        reply.failure = LoadFailure::credentialsMissing();
        co_return reply;
    }
    reply.bankCode = context->bankCode;
    LbbprRepository repository;
    const ApiResult<DashboardSeriesResponse<Entry>> result =
        co_await (repository.*method)(context->credentials, context->bankCode);
    if (!result.error.isEmpty() || result.failure.failed()) {
        logChartFailure(what, result.error.isEmpty() ? result.failure.describe() : result.error);
        reply.failure = LoadFailure::of(result);
        co_return reply;
    }
    if (!result.value || !result.value->payload) {
        reply.outcome = SeriesReply<Entry>::Outcome::noPayload;
        co_return reply;
    }
    reply.outcome = SeriesReply<Entry>::Outcome::payload;
    reply.entries = *result.value->payload;
    co_return reply;
}
