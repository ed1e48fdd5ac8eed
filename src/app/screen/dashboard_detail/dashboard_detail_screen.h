#pragma once

#include <QList>
#include <QWidget>

#include <QCoro/QCoroTask>

class DashboardChartVM;
class DashboardDetailVM;
class GlobalLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class SummaryTabBar;
class UploadTimeline;

/*
 * The bank's LBBPR dashboard: the six-period upload timeline, whose periods
 * open the upload popup, and four tabs of ratio and amount charts. A tab's
 * charts load when the tab is shown while their data is unset, so a tab seen
 * once sends nothing when it comes back; the refresh clears every chart and
 * reloads the summary. The view models outlive the page.
 */
class DashboardDetailScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTabs = 4;

    explicit DashboardDetailScreen(DashboardDetailVM *vm, QWidget *parent = nullptr);
    // The page in the frame with the LBBPR section menu, on the app-wide view models.
    static GlobalLayout *page();

    DashboardDetailVM *viewModel() const { return m_vm; }
    bool isLoading() const { return m_loading; }
    int currentTab() const;
    void setCurrentTab(int tab);
    UploadTimeline *timeline() const { return m_timeline; }
    // The tab's content, or nullptr before the tab was first shown.
    QWidget *tabContent(int tab) const { return m_tabContents.value(tab); }
    // The summary heading as shown.
    QString summaryHeading() const;

    // The page's load and its refresh: clears every chart, then reads the
    // business name and the summary.
    QCoro::Task<> fetchData();
    // The periods again, after their load failed.
    QCoro::Task<> reloadSummary();
    void openPeriod(int period);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildBody();
    QWidget *buildTab(int tab);
    void scheduleRebuild();
    void rebuild();
    void startTabLoads();
    QList<DashboardChartVM *> chartsOfTab(int tab) const;
    QList<DashboardChartVM *> allCharts() const;

    DashboardDetailVM *m_vm;
    SummaryTabBar *m_tabBar = nullptr;
    QVBoxLayout *m_tabHolder = nullptr;
    QList<QWidget *> m_tabContents;
    UploadTimeline *m_timeline = nullptr;
    QWidget *m_illustration = nullptr;
    QStackedWidget *m_timelineOrSpinner = nullptr;
    QLabel *m_summaryFailureText = nullptr;
    QLabel *m_summaryHeading = nullptr;
    bool m_loading = false;
    bool m_firstShown = false;
    // The charts load from the page's first fetch on, which clears them first:
    // a load started before it would be cleared and sent again.
    bool m_fetchStarted = false;
    // The charts asked for since they were last cleared: a chart stays unset
    // while its answer is out, and a rebuild then must not ask again.
    QList<DashboardChartVM *> m_asked;
    bool m_rebuildPending = false;
};
