/*
 * Loads one monthly figure and shapes it for a line chart. load() picks the repository call for
 * its member, reduces the typed entries to (period, text) pairs and hands them to plot(), which
 * keeps the six-month window, sorts, scales and works out bounds, labels and tooltips without
 * touching the object. apply() then stores the result and emits changed. Chart data has three
 * states to tell apart: unset, present but empty, and present with points. A reply that returns
 * after the object or its session has ended is dropped.
 */
#include "six_month_chart_vm.h"

#include "app/components/internal/chart/chart_texts.h"
#include "app/components/internal/chart/line/line_chart_utils.h"
#include "system/state/session_scope.h"
#include "utils/app_clock.h"
#include "utils/date_formatter.h"

#include <QHash>
#include <QPointer>

#include <algorithm>

namespace {

using Pairs = QList<std::pair<QString, QString>>;
using Info = SixMonthMemberInfo;

// clang-format off
const Info kMembers[] = {
    {"totalAssetChart", "Aset", "dashboard.total_aset", false, false, false, Info::Lower::zero, Info::Tooltip::amount},
    {"marginLabaBersihChart", "Margin_Laba_Bersih", "dashboard.margin_laba_bersih", false, false, false, Info::Lower::zero, Info::Tooltip::amount},
    {"labaRugiTahunBerjalanChart", "Laba_Rugi_Tahun_Berjalan", "dashboard.laba_rugi_tahun_berjalan", false, false, false, Info::Lower::zero, Info::Tooltip::amount},
    {"returnOnAssetChart", "RoA", "dashboard.roa", true, true, true, Info::Lower::padded, Info::Tooltip::plotted},
    {"overviewBopoChart", "BOPO", "dashboard.bopo", true, true, true, Info::Lower::zero, Info::Tooltip::periodRatio},
    {"overviewLdrChart", "LDR", "dashboard.ldr", true, true, true, Info::Lower::zero, Info::Tooltip::periodRatio},
    {"kualitasAktivaProduktifChart", "KAP", "dashboard.kualitas_aktiva_produktif", true, false, false, Info::Lower::lowestValue, Info::Tooltip::plotted},
};
// clang-format on

template<typename Entry>
QCoro::Task<SeriesReply<std::pair<QString, QString>>>
pairsOf(SeriesMethod<Entry> method, QString Entry::*field, QString what)
{
    const SeriesReply<Entry> reply = co_await fetchSeries<Entry>(method, what);
    SeriesReply<std::pair<QString, QString>> pairs;
    // Outcome is a separate type in each SeriesReply instantiation, so the value is carried across
    // through its number.
    pairs.outcome = typename SeriesReply<std::pair<QString, QString>>::Outcome(int(reply.outcome));
    pairs.bankCode = reply.bankCode;
    pairs.failure = reply.failure;
    for (const Entry &entry : reply.entries)
        pairs.entries.append({entry.period, entry.*field});
    co_return pairs;
}

// Not a coroutine itself: it returns the task of pairsOf(), which takes the name by value, so the
// local text does not dangle once this function returns.
QCoro::Task<SeriesReply<std::pair<QString, QString>>> requestOf(SixMonthMember member)
{
    const QString what = QString::fromLatin1(SixMonthMemberInfo::of(member).chartName);
    switch (member) {
    case SixMonthMember::TotalAsset:
        return pairsOf<TotalAssetData>(
            &LbbprRepository::getDashboardTotalAsset, &TotalAssetData::aset, what);
    case SixMonthMember::MarginLabaBersih:
        return pairsOf<OverviewLabaBebanData>(&LbbprRepository::getDashboardOvvLabaBeban,
                                              &OverviewLabaBebanData::marginLabaBersih,
                                              what);
    case SixMonthMember::LabaRugiTahunBerjalan:
        return pairsOf<LabaRugiTahunBerjalanData>(&LbbprRepository::getLabaRugiTahunBerjalan,
                                                  &LabaRugiTahunBerjalanData::labaRugiTahunBerjalan,
                                                  what);
    case SixMonthMember::ReturnOnAsset:
        return pairsOf<ReturnOnAssetData>(
            &LbbprRepository::getDashboardReturnOnAsset, &ReturnOnAssetData::roA, what);
    case SixMonthMember::OverviewBopo:
        return pairsOf<OverviewBopoData>(
            &LbbprRepository::getDashboardOverviewBopo, &OverviewBopoData::bopo, what);
    case SixMonthMember::OverviewLdr:
        return pairsOf<OverviewLDRData>(
            &LbbprRepository::getDashboardOverviewLdr, &OverviewLDRData::ldr, what);
    case SixMonthMember::KualitasAktivaProduktif:
        break;
    }
    return pairsOf<KualitasAktivaProduktifData>(
        &LbbprRepository::getDashboardKualitasAktivaProduktif,
        &KualitasAktivaProduktifData::kap,
        what);
}

// Months counted from year 0, so that stepping back over January carries into the year before.
std::optional<int> monthNumberOf(const QString &period)
{
    const QStringList parts = period.split(u'-');
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<qint64> year = ChartTexts::whole(parts.at(0));
    const std::optional<qint64> month = ChartTexts::whole(parts.at(1));
    // Far-off years cannot fall in the window; they are kept out of the arithmetic.
    if (!year || !month || std::abs(*year) > 100000 || std::abs(*month) > 100000)
        return std::nullopt;
    // "2023-12" gives 2023 * 12 + 11 = 24287 and "2024-01" gives 24288, so neighbouring months
    // differ by one. With the limits above, the result stays within about 1.3 million either way,
    // well inside an int.
    return int(*year * 12 + (*month - 1));
}

} // namespace

const SixMonthMemberInfo &SixMonthMemberInfo::of(SixMonthMember member)
{
    // The rows of kMembers must stay in the order of the enum; a new member needs its row at the
    // same position.
    return kMembers[int(member)];
}

SixMonthChartVM::SixMonthChartVM(SixMonthMember member, QObject *parent)
    : DashboardChartVM(parent)
    , m_member(member)
{}

SixMonthChartVM &SixMonthChartVM::appWide(SixMonthMember member)
{
    static SixMonthChartVM *vms[std::size(kMembers)] = {};
    SixMonthChartVM *&vm = vms[int(member)];
    if (!vm)
        vm = new SixMonthChartVM(member);
    return *vm;
}

void SixMonthChartVM::clearData()
{
    m_chartData.reset();
    m_tooltips.clear();
    Q_EMIT changed();
}

void SixMonthChartVM::showEmpty()
{
    SixMonthChartData empty;
    empty.isEmpty = true;
    m_chartData = empty;
    Q_EMIT changed();
}

void SixMonthChartVM::apply(const Plot &plot)
{
    if (plot.chartData.isEmpty) {
        showEmpty();
        return;
    }
    m_maxY = plot.maxY;
    if (info().lower == SixMonthMemberInfo::Lower::padded)
        m_minY = plot.minY;
    m_tooltips = plot.tooltips;
    m_chartData = plot.chartData;
    // Emitted last, because listeners read the stored fields when the signal arrives.
    Q_EMIT changed();
}

QCoro::Task<> SixMonthChartVM::load()
{
    // The object can be destroyed while the request is awaited, so this is checked before any
    // member is touched again.
    QPointer<SixMonthChartVM> self(this);
    const SixMonthMember member = m_member;
    // A changed value after the wait means the reply belongs to a session that is over.
    const quint64 began = SessionScope::ended();
    const SeriesReply<std::pair<QString, QString>> reply = co_await requestOf(member);
    if (!self || began != SessionScope::ended())
        co_return;
    // Taken before the outcome is looked at, so a failed reply can still update it; an empty code
    // leaves the old one in place.
    if (!reply.bankCode.isEmpty())
        m_bankCode = reply.bankCode;
    using Outcome = SeriesReply<std::pair<QString, QString>>::Outcome;
    if (reply.outcome == Outcome::failed) {
        setFailure(reply.failure);
        co_return;
    }
    // No payload and no entries both count as an empty chart, not a failure. The failure is
    // cleared first, since SixMonthChart checks it before the data when showEmpty() notifies.
    if (reply.outcome == Outcome::noPayload || reply.entries.isEmpty()) {
        setFailure(std::nullopt);
        showEmpty();
        co_return;
    }
    QString error;
    const std::optional<Plot> drawn = plot(member, reply.entries, AppClock::now().date(), &error);
    if (!drawn) {
        logChartFailure(QString::fromLatin1(info().chartName), error);
        setFailure(LoadFailure::of(ApiResult<bool>()));
        co_return;
    }
    setFailure(std::nullopt);
    apply(*drawn);
}

std::optional<SixMonthChartVM::Plot>
SixMonthChartVM::plot(SixMonthMember member, const Pairs &entries, QDate today, QString *error)
{
    const SixMonthMemberInfo &info = SixMonthMemberInfo::of(member);
    Plot result;

    // The six calendar months up to and including the current one.
    const int current = today.year() * 12 + (today.month() - 1);
    // With today in March 2024, current is 24290 and the window starts at 24285, October 2023.
    // Months without an entry are not filled in, repeated periods are all kept, and unreadable
    // periods are dropped without an error.
    Pairs kept;
    for (const auto &entry : entries) {
        const std::optional<int> month = monthNumberOf(entry.first);
        if (month && *month >= current - 5 && *month <= current)
            kept.append(entry);
    }
    // By the period as text: calendar order for "yyyy-MM" texts.
    std::stable_sort(
        kept.begin(), kept.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // A window without entries is a valid empty plot, not an error, and the bounds below never get
    // an empty list.
    if (kept.isEmpty()) {
        result.chartData.isEmpty = true;
        return result;
    }

    QList<double> values;
    QStringList valueTexts;
    for (const auto &entry : std::as_const(kept)) {
        // Text that is no number counts as 0 instead of being skipped, which keeps values in step
        // with kept.
        double value = ChartTexts::real(entry.second).value_or(0);
        if (info.scaledBy100)
            value *= 100;
        values.append(value);
        // 17 significant digits let a double survive the trip through text, so the bounds are
        // worked out from the plotted numbers.
        valueTexts.append(QString::number(value, 'g', 17));
    }
    // A ratio that overflows once scaled by 100 has no bounds: the chart fails
    // rather than drawing from a value that is not there.
    const auto bounds = LineChartUtils::calculateMinMaxPadding(valueTexts, error);
    if (!bounds)
        return std::nullopt;
    result.maxY = bounds->value(QStringLiteral("max"));
    result.minY = bounds->value(QStringLiteral("min"));

    // For a repeated period the last insert wins: entries of 80 and 82 for one month are plotted
    // apart, but both periodRatio tooltips show 82.
    QHash<QString, double> ratioOfPeriod;
    for (qsizetype i = 0; i < kept.size(); ++i)
        ratioOfPeriod.insert(kept.at(i).first, values.at(i));

    QList<QList<LineChartTooltipItem>> rows;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        QString labelError;
        const std::optional<QString> label =
            formatDateMonthYearShort(kept.at(i).first, &labelError);
        if (!label) {
            if (error)
                *error = QStringLiteral("a period has no month label");
            return std::nullopt;
        }
        const double value = values.at(i);
        result.chartData.bottomData.append({int(i), double(i), *label});
        const QString title = info.ratio ? ChartTexts::percent(value) : ChartTexts::amount(value);
        result.chartData.leftData.append({int(i), value, title});
        if (info.tooltip == SixMonthMemberInfo::Tooltip::amount)
            rows.append({LineChartTooltipItem{ChartTexts::amount(value)}});
        else if (info.tooltip == SixMonthMemberInfo::Tooltip::periodRatio)
            rows.append(
                {LineChartTooltipItem{ChartTexts::percent(ratioOfPeriod.value(kept.at(i).first))}});
    }
    result.tooltips = generateTooltip(rows);
    return result;
}

QList<ChartTooltip> SixMonthChartVM::generateTooltip(const QList<QList<LineChartTooltipItem>> &rows)
{
    QList<ChartTooltip> tooltips;
    for (const auto &row : rows) {
        // Skipping a row moves the later ones forward, while tooltips are looked up by position.
        // plot() passes only rows with one item, so its rows line up with the points.
        if (row.isEmpty())
            continue;
        ChartTooltip runs;
        for (qsizetype i = 0; i < row.size(); ++i) {
            // Items "a" and "b" become the runs "a\n" and "b": the last has no line break, so the
            // tooltip does not end in a blank line.
            const bool last = i == row.size() - 1;
            runs.append({row.at(i).text + (last ? QString() : QStringLiteral("\n")), false});
        }
        tooltips.append(runs);
    }
    return tooltips;
}
