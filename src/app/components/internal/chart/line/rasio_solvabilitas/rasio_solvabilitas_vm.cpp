/*
 * Loads the solvency series and keeps it as a list of plotted items. load() fetches, drops an
 * outdated answer, converts the entries and then publishes the list through changed().
 */
#include "rasio_solvabilitas_vm.h"

#include "app/components/internal/chart/chart_texts.h"
#include "system/state/session_scope.h"

RasioSolvabilitasVM &RasioSolvabilitasVM::appWide()
{
    static auto *vm = new RasioSolvabilitasVM;
    // Created at the first call and never deleted, so the reference stays valid until the program
    // ends.
    return *vm;
}

void RasioSolvabilitasVM::clearData()
{
    m_list.reset();
    Q_EMIT changed();
}

std::optional<QList<RasioSolvabilitasItem>>
RasioSolvabilitasVM::itemsOf(const QList<RasioSolvabilitasData> &entries, QString *error)
{
    QList<RasioSolvabilitasItem> items;
    items.reserve(entries.size());
    for (const RasioSolvabilitasData &entry : entries) {
        const std::optional<double> ratio = ChartTexts::real(entry.solvabilitas);
        if (!ratio) {
            if (error)
                *error = QStringLiteral("\"Solvabilitas\" is not a number");
            // One unreadable ratio rejects the whole answer, so the chart never shows a series
            // with a period left out.
            return std::nullopt;
        }
        items.append({entry.period, *ratio});
    }
    return items;
}

QCoro::Task<> RasioSolvabilitasVM::load()
{
    QPointer<RasioSolvabilitasVM> self(this);
    const QString what = QStringLiteral("rasioSolvabilitasChart");
    const quint64 began = SessionScope::ended();
    const SeriesReply<RasioSolvabilitasData> reply = co_await fetchSeries<RasioSolvabilitasData>(
        &LbbprRepository::getDashboardRasioSolvabilitas, what);
    // The object may be destroyed or the session may end during the wait; self is tested before
    // any member is touched.
    if (!self || began != SessionScope::ended())
        co_return;
    if (!reply.bankCode.isEmpty())
        m_bankCode = reply.bankCode;
    if (reply.outcome == SeriesReply<RasioSolvabilitasData>::Outcome::failed) {
        setFailure(reply.failure);
        co_return;
    }
    if (reply.outcome != SeriesReply<RasioSolvabilitasData>::Outcome::payload) {
        setFailure(std::nullopt);
        co_return;
    }
    QString error;
    const std::optional<QList<RasioSolvabilitasItem>> items = itemsOf(reply.entries, &error);
    if (!items) {
        logChartFailure(what, error);
        setFailure(LoadFailure::of(ApiResult<bool>()));
        co_return;
    }
    // After an earlier failure this already emits changed(), with the old list still in place;
    // otherwise it emits nothing, so the signal below is needed.
    setFailure(std::nullopt);
    m_list = *items;
    Q_EMIT changed();
}
