#pragma once

#include "app/components/internal/chart/two_series/two_series_chart_vm.h"
#include "app/components/shared/load_failure.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// One period of the upload timeline.
struct SummaryData
{
    QString label; // "Mei 2024"
    bool isFinished = false;
    int month = 0;
    int year = 0;

    bool operator==(const SummaryData &) const = default;
};

/*
 * The LBBPR dashboard's own state: the upload summary that the timeline
 * shows (newest first), the stored business name of the summary heading and
 * the income-and-expense series of its bar chart. Lives as long as the app;
 * changed() follows every change, the chart's included. When the session
 * ends it stands as a new one and drops the summary still in flight.
 */
class DashboardDetailVM : public QObject
{
    Q_OBJECT

public:
    explicit DashboardDetailVM(QObject *parent = nullptr);

    static DashboardDetailVM &appWide();

    std::optional<QString> bankCode() const { return m_bankCode; }
    const QList<SummaryData> &summaryDataList() const { return m_summaryDataList; }
    // Why the last summary load failed; nothing after one that succeeded. The
    // periods kept meanwhile are an older answer, not the current one.
    const std::optional<LoadFailure> &summaryFailure() const { return m_summaryFailure; }
    std::optional<QString> bizName() const { return m_bizName; }
    const std::optional<QList<OvvLabaBebanAndMarginLabaBersihItem>> &ovvLabaBebanList() const
    {
        return m_ovvLabaBeban->items();
    }
    std::optional<double> ovvLabaBebanMaxY() const { return m_ovvLabaBeban->maxY(); }
    std::optional<double> ovvLabaBebanInterval() const { return m_ovvLabaBeban->interval(); }
    // The income-and-expense chart's state, for its chart.
    OvvLabaBebanVM *ovvLabaBeban() const { return m_ovvLabaBeban; }

    QCoro::Task<> getBizName();
    // Keeps the periods shown when no usable answer came. A failed load (no
    // pair, an undecodable answer, a period without month or year) changes
    // nothing and gives false, so that the page's load stops there.
    QCoro::Task<bool> getSummaryDataList();
    QCoro::Task<> getOvvLabaBebanList();
    void clearOvvLabaBebanData();
    void clearGraphData();
    // As a new instance stands; run when the session ends.
    void startAfresh();

    // "Jan" ... "Des" by month number; an empty text outside 1 to 12.
    static QString monthLabel(int month);
    // The answer's periods as the timeline shows them, newest first; nothing,
    // with error set, when an entry lacks its month or year.
    static std::optional<QList<SummaryData>> summaryOf(const QList<SummaryDataDetail> &entries,
                                                       QString *error = nullptr);

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_bankCode;
    QList<SummaryData> m_summaryDataList;
    std::optional<LoadFailure> m_summaryFailure;
    std::optional<QString> m_bizName;
    OvvLabaBebanVM *m_ovvLabaBeban;
    // Counts the ended sessions: a summary applies only in the session that asked.
};
