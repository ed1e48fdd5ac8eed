#pragma once

#include "app/components/internal/chart/dashboard_chart_vm.h"

#include <QList>
#include <QString>

#include <optional>

// One plotted period of the solvency chart: the period as received and its ratio.
struct RasioSolvabilitasItem
{
    QString period;
    double solvabilitas = 0;

    bool operator==(const RasioSolvabilitasItem &) const = default;
};

/*
 * The solvency ratio of every period of the answer, in answer order, as a
 * fraction; unlike the six-month charts nothing is filtered or scaled.
 */
class RasioSolvabilitasVM : public DashboardChartVM
{
    Q_OBJECT

public:
    using DashboardChartVM::DashboardChartVM;

    static RasioSolvabilitasVM &appWide();

    std::optional<QString> bankCode() const { return m_bankCode; }
    const std::optional<QList<RasioSolvabilitasItem>> &rasioSolvabilitasList() const
    {
        return m_list;
    }

    bool isDataUnset() const override { return !m_list.has_value(); }
    QCoro::Task<> load() override;
    void clearData() override;

    // The answer's entries as items; nothing, with error set, when a ratio is not a number.
    static std::optional<QList<RasioSolvabilitasItem>>
    itemsOf(const QList<RasioSolvabilitasData> &entries, QString *error = nullptr);

private:
    std::optional<QString> m_bankCode;
    std::optional<QList<RasioSolvabilitasItem>> m_list;
};
