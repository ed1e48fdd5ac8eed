#pragma once

#include "app/components/internal/chart/line/line_chart_utils.h"
#include "system/state/session_scope.h"
#include "two_series_items.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

/*
 * The state of one two-series chart: the items of the last answer in answer
 * order (nothing filtered or sorted), the padded upper bound of the values
 * that share the axis, and the grid interval, a fifth of it. An empty answer
 * keeps the bound and interval of the one before.
 */
template<typename Item>
class TwoSeriesChartVM : public DashboardChartVM
{
public:
    using Entry = typename Item::Entry;

    explicit TwoSeriesChartVM(QObject *parent = nullptr)
        : DashboardChartVM(parent)
    {
        if (Item::kStartsEmpty)
            m_items = QList<Item>();
    }

    static TwoSeriesChartVM &appWide()
    {
        static auto *vm = new TwoSeriesChartVM;
        return *vm;
    }

    std::optional<QString> bankCode() const { return m_bankCode; }
    const std::optional<QList<Item>> &items() const { return m_items; }
    std::optional<double> maxY() const { return m_maxY; }
    std::optional<double> interval() const { return m_interval; }

    bool isDataUnset() const override { return !m_items.has_value(); }
    void clearData() override
    {
        m_items.reset();
        Q_EMIT changed();
    }

    struct Converted
    {
        QList<Item> items;
        std::optional<double> maxY;
    };
    // The answer's entries as items with their upper bound; nothing, with
    // error set, when a value does not read.
    static std::optional<Converted> itemsOf(const QList<Entry> &entries, QString *error = nullptr)
    {
        Converted converted;
        QStringList boundTexts;
        for (const Entry &entry : entries) {
            const std::optional<Item> item = Item::fromEntry(entry, &boundTexts, error);
            if (!item)
                return std::nullopt;
            converted.items.append(*item);
        }
        if (!converted.items.isEmpty()) {
            const auto bounds = LineChartUtils::calculateMinMaxPadding(boundTexts, error);
            if (!bounds)
                return std::nullopt;
            converted.maxY = bounds->value(QStringLiteral("max"));
        }
        return converted;
    }

    QCoro::Task<> load() override
    {
        QPointer<DashboardChartVM> self(this);
        const QString what = QString::fromLatin1(Item::kName);
        const quint64 began = SessionScope::ended();
        const SeriesReply<Entry> reply = co_await fetchSeries<Entry>(Item::method(), what);
        if (!self || began != SessionScope::ended())
            co_return;
        if (!reply.bankCode.isEmpty())
            m_bankCode = reply.bankCode;
        if (reply.outcome == SeriesReply<Entry>::Outcome::failed) {
            setFailure(reply.failure);
            co_return;
        }
        if (reply.outcome != SeriesReply<Entry>::Outcome::payload) {
            setFailure(std::nullopt);
            co_return;
        }
        QString error;
        const std::optional<Converted> converted = itemsOf(reply.entries, &error);
        if (!converted) {
            logChartFailure(what, error);
            setFailure(LoadFailure::of(ApiResult<bool>()));
            co_return;
        }
        setFailure(std::nullopt);
        apply(*converted);
    }

    // Shows converted items as a load would: an empty list keeps bound and interval.
    void apply(const Converted &converted)
    {
        m_items = converted.items;
        if (converted.maxY) {
            m_maxY = converted.maxY;
            m_interval = *converted.maxY / 5;
        }
        Q_EMIT changed();
    }

private:
    std::optional<QString> m_bankCode;
    std::optional<QList<Item>> m_items;
    std::optional<double> m_maxY;
    std::optional<double> m_interval;
};

using KomposisiNilaiAsetVM = TwoSeriesChartVM<KomposisiNilaiAsetItem>;
using OvvLabaBebanVM = TwoSeriesChartVM<OvvLabaBebanAndMarginLabaBersihItem>;
using OverviewRasioLikuiditasVM = TwoSeriesChartVM<OverviewRasioLikuiditasItem>;
using AsetLancarVsKewajibanLancarVM = TwoSeriesChartVM<AsetLancarVsKewajibanLancarItem>;
using KreditDiberikanVsDanaPihakKetigaVM = TwoSeriesChartVM<KreditDiberikanVsDanaPihakKetigaItem>;
using BebanOperasionalVsPendapatanOperasionalVM =
    TwoSeriesChartVM<BebanOperasionalVsPendapatanOperasionalItem>;
