#pragma once

#include <QWidget>

#include <optional>

class Datatable;
class GlobalLayout;
class LoadFailurePanel;
class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;
class ServiceUsageViewModel;
class TableFilter;
struct ServiceUsageHistory;

/*
 * The bank's billed usage, one row per service and month, with filters by
 * year, month and service, a sort on the period and last-update columns, and
 * a link from each period to that month's detail. The page owns its view
 * model; the year and month choices are the page's own.
 */
class ServiceUsageScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ServiceUsageScreen(QWidget *parent = nullptr);
    ~ServiceUsageScreen() override;
    // The page in its frame with the settings menu.
    static GlobalLayout *page();

    ServiceUsageViewModel *viewModel() const { return m_vm; }
    Datatable *table() const { return m_table; }
    LoadFailurePanel *failureView() const { return m_failureView; }
    TableFilter *yearFilter() const { return m_yearFilter; }
    TableFilter *monthFilter() const { return m_monthFilter; }
    TableFilter *servicesFilter() const { return m_servicesFilter; }
    std::optional<QString> chosenYear() const { return m_year; }
    std::optional<QString> chosenMonth() const { return m_month; }
    bool isBannerShown() const { return m_banner; }

    void chooseYear(const QString &year);
    void clearYear();
    void chooseMonth(const QString &month);
    void clearMonth();
    void applyServices(const QStringList &codes);
    void refresh();
    void toggleBanner();
    void openDetail(const ServiceUsageHistory &row);

    // "Mei 2024": the Indonesian month abbreviation and the year of the row's period.
    static QString periodText(const QString &lastUpdated);
    // The name before a parenthesised ending and the part inside, or the whole name alone.
    static std::pair<QString, std::optional<QString>> splitServiceName(const QString &name);
    // An amount text as the table shows it: thousands grouped, 0 when not a number.
    static QString amountText(const QString &number);

private:
    QWidget *buildBody();
    void rebuild();
    void rebuildFilters();
    QList<QWidget *> cellsOf(const ServiceUsageHistory &row, int index);

    ServiceUsageViewModel *m_vm;
    std::optional<QString> m_year;
    std::optional<QString> m_month;
    bool m_banner = false;
    QVBoxLayout *m_bannerHolder = nullptr;
    QWidget *m_bannerWidget = nullptr;
    TableFilter *m_yearFilter = nullptr;
    TableFilter *m_monthFilter = nullptr;
    TableFilter *m_servicesFilter = nullptr;
    QHBoxLayout *m_filterRow = nullptr;
    qsizetype m_offeredServices = -1;
    Datatable *m_table = nullptr;
    QStackedWidget *m_tableOrSpinner = nullptr;
    LoadFailurePanel *m_failureView = nullptr;
};
