#pragma once

#include <QString>
#include <QWidget>

class LoadFailurePanel;
class Datatable;
class GlobalLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class ServiceUsageDetailViewModel;

/*
 * The usage of one service in one month: the month, the month's total usage
 * and price, and the month's records, which the user sorts by any column.
 * Works on the app-wide detail view model, so the sort chosen once stays.
 *
 * A month's records come in one answer and show on one page. Only a month
 * with more than rowsPerPage records gets the table's page bar, so that no
 * answer, however long, is made into widgets whole.
 */
class ServiceUsageDetailScreen : public QWidget
{
    Q_OBJECT

public:
    ServiceUsageDetailScreen(QString bizId,
                             QString date,
                             QString serviceType,
                             QString dateFull,
                             ServiceUsageDetailViewModel *vm,
                             QWidget *parent = nullptr);
    // The page in its frame; the frame's title follows the answer's service name.
    static GlobalLayout *page(QString bizId,
                              QString date,
                              QString serviceType,
                              QString dateFull,
                              ServiceUsageDetailViewModel *vm);

    static constexpr int rowsPerPage = 100;

    ServiceUsageDetailViewModel *viewModel() const { return m_vm; }
    Datatable *table() const { return m_table; }
    bool isBannerShown() const { return m_banner; }
    QString title() const;

    void loadData();
    void toggleBanner();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    QString m_bizId;
    QString m_date;
    QString m_serviceType;
    QString m_dateFull;
    ServiceUsageDetailViewModel *m_vm;
    bool m_banner = false;
    bool m_started = false;
    int m_shownPage = 1; // of rowsPerPage records; back to 1 with every new answer or sort
    QStackedWidget *m_states = nullptr; // spinner, "No Data", the card, the load's failure
    LoadFailurePanel *m_failureView = nullptr;
    QVBoxLayout *m_bannerHolder = nullptr;
    QWidget *m_bannerWidget = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_month = nullptr;
    QLabel *m_usage = nullptr;
    QLabel *m_price = nullptr;
    Datatable *m_table = nullptr;
    QStackedWidget *m_tableOrSpinner = nullptr;
};
