#pragma once

#include "app/components/internal/chart/components/chart_canvas.h"
#include "app/components/internal/chart/dashboard_chart_vm.h"
#include "app/components/internal/chart/line/line_chart_tooltip_item.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The seven monthly figures drawn over the last six months.
enum class SixMonthMember {
    TotalAsset,
    MarginLabaBersih,
    LabaRugiTahunBerjalan,
    ReturnOnAsset,
    OverviewBopo,
    OverviewLdr,
    KualitasAktivaProduktif,
};

// What sets one member apart from the others; the rest of the family is shared.
struct SixMonthMemberInfo
{
    const char *chartName;    // the chart's objectName
    const char *valueKey;     // the entry's value member, for the console
    const char *axisNameKey;  // translation key of the value axis
    bool ratio = false;       // a ratio rather than an amount
    bool scaledBy100 = false; // plotted as a percent
    bool percentSign = false; // "%" after the axis labels and plain tooltips
    enum class Lower { zero, padded, lowestValue } lower = Lower::zero;
    enum class Tooltip { amount, periodRatio, plotted } tooltip = Tooltip::amount;

    static const SixMonthMemberInfo &of(SixMonthMember member);
};

// One plotted month: its position, its number and its text.
struct SixMonthPoint
{
    int index = 0;
    double value = 0;
    QString title;

    bool operator==(const SixMonthPoint &) const = default;
};

// The loaded series: nothing to plot, or the period labels (bottom) and the values (left).
struct SixMonthChartData
{
    bool isEmpty = false;
    QList<SixMonthPoint> bottomData;
    QList<SixMonthPoint> leftData;
};

/*
 * One of the seven six-month line charts' state: the months of the answer
 * that fall in the six calendar months up to the current one (clock from
 * AppClock), sorted by their period text, with the padded upper bound and the
 * tooltip rows. A chart drawn from its data reads only this.
 */
class SixMonthChartVM : public DashboardChartVM
{
    Q_OBJECT

public:
    explicit SixMonthChartVM(SixMonthMember member, QObject *parent = nullptr);

    // The instance of a member that the dashboard uses, created on first use.
    static SixMonthChartVM &appWide(SixMonthMember member);

    SixMonthMember member() const { return m_member; }
    const SixMonthMemberInfo &info() const { return SixMonthMemberInfo::of(m_member); }
    std::optional<QString> bankCode() const { return m_bankCode; }
    const std::optional<SixMonthChartData> &chartData() const { return m_chartData; }
    const QList<ChartTooltip> &tooltips() const { return m_tooltips; }
    std::optional<double> maxY() const { return m_maxY; }
    std::optional<double> minY() const { return m_minY; }

    bool isDataUnset() const override { return !m_chartData.has_value(); }
    QCoro::Task<> load() override;
    void clearData() override;

    // An answer's (period, value text) pairs made into what the chart draws,
    // with today's date deciding the window. Nothing, with error set, when a
    // kept period has no label.
    struct Plot
    {
        SixMonthChartData chartData;
        QList<ChartTooltip> tooltips;
        std::optional<double> maxY;
        std::optional<double> minY;
    };
    static std::optional<Plot> plot(SixMonthMember member,
                                    const QList<std::pair<QString, QString>> &entries,
                                    QDate today,
                                    QString *error = nullptr);
    static QList<ChartTooltip> generateTooltip(const QList<QList<LineChartTooltipItem>> &rows);

    // Shows a plot as a load that got this far would, and notifies.
    void apply(const Plot &plot);

private:
    void showEmpty();

    SixMonthMember m_member;
    std::optional<QString> m_bankCode;
    std::optional<SixMonthChartData> m_chartData;
    QList<ChartTooltip> m_tooltips;
    std::optional<double> m_maxY;
    std::optional<double> m_minY;
};
