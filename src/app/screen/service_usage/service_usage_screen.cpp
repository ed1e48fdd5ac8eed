/*
 * Builds the usage history page once and then refills it from its view model. Filter choices, page
 * turns, sorts and retries are passed to the view model, whose changed() signal runs rebuild() to
 * set the filters, columns and rows anew. The year and month are kept here and turned into a
 * "MM-yyyy" range, so they must be set before the view model is called: it signals before it waits
 * for an answer. Callbacks given to child widgets hold guarded pointers and do nothing once their
 * target is gone.
 */
#include "service_usage_screen.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/internal/chart/line/line_chart_utils.h"
#include "app/components/shared/billing/billing_look.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/table_or_spinner.h"
#include "app/components/shared/datepicker/indonesian_dates.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/table_filter/table_filter.h"
#include "app/components/shared/table_filter/table_filter_dropdown.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/icon_look.h"
#include "app/widgets/talert_notification.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "service_usage_view_model.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/date_formatter.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Position of the "pemakaian" column, counted from 0 among the six columns of rebuild(). It must
// follow any change in their order.
constexpr int kNoDataColumn = 3;

// Puts the page's common prefix before a text key: "title" becomes
// "service_usage.usage_history.list.title".
QString key(const char *suffix)
{
    return QStringLiteral("service_usage.usage_history.list.") + QLatin1String(suffix);
}

} // namespace

ServiceUsageScreen::ServiceUsageScreen(QWidget *parent)
    : QWidget(parent)
    , m_vm(new ServiceUsageViewModel(this))
{
    setObjectName(QStringLiteral("serviceUsageScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The body has to exist before the first rebuild(), which writes to the filter row, the banner
    // holder and the table without checking them for null.
    layout->addWidget(buildBody());
    connect(m_vm, &ServiceUsageViewModel::changed, this, &ServiceUsageScreen::rebuild);
    rebuild();
    // The task is not awaited: init() runs up to its first wait within this call and goes on from
    // the event loop later.
    m_vm->init();
}

ServiceUsageScreen::~ServiceUsageScreen()
{
    // Leaving clears the saved filters; nothing of a reply still on its way shows.
    m_year.reset();
    m_month.reset();
    // The view model is a child of this widget, so it is still alive here and is deleted only
    // after this body. dispose() makes a load that ends in between fail its ticket check, so it
    // sends no changed() to a page half taken down.
    m_vm->dispose();
}

GlobalLayout *ServiceUsageScreen::page()
{
    auto *screen = new ServiceUsageScreen;
    // The refresh callback is handed to the frame and is not bound to the screen's lifetime, hence
    // the guarded pointer.
    QPointer<ServiceUsageScreen> target(screen);
    return new GlobalLayout(BillingLook::settingFrame(
        BillingLook::tr(key("title")), QStringLiteral("usage_history"), screen, [target] {
            if (target)
                target->refresh();
        }));
}

// Creates the parts that stay for the page's whole life. The year and month filters and the table
// start without contents, and the services filter does not exist yet; rebuild() supplies all of
// these.
QWidget *ServiceUsageScreen::buildBody()
{
    const BillingLook::ScrolledCard page =
        BillingLook::scrolledCard(QStringLiteral("serviceUsageScroll"));
    QVBoxLayout *column = page.column;

    // Holds the banner's place at the top of the card, so that rebuild() can add or remove it
    // without disturbing the widgets below.
    m_bannerHolder = new QVBoxLayout;
    m_bannerHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_bannerHolder);

    auto *heading = BillingLook::label(BillingLook::tr(key("title")),
                                       BillingLook::font(FontFamily::poppins, 18, 600),
                                       QColor(AppColors::darkText));
    heading->setObjectName(QStringLiteral("serviceUsageHeading"));
    column->addWidget(heading);
    column->addSpacing(12);
    // The label reads its text as HTML, so both translated parts are escaped and only the bold
    // tags added here act as markup.
    auto *description = new QLabel(
        BillingLook::tr(key("description_part1")).toHtmlEscaped() + QStringLiteral(" <b>") +
        BillingLook::tr(key("description_part2_bold")).toHtmlEscaped() + QStringLiteral("</b>"));
    description->setObjectName(QStringLiteral("serviceUsageDescription"));
    description->setTextFormat(Qt::RichText);
    description->setWordWrap(true);
    description->setFont(BillingLook::font(FontFamily::mulish, 16, 400));
    description->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                   .arg(QColor(AppColors::secondaryText).name()));
    column->addWidget(description);
    column->addSpacing(24);

    m_filterRow = new QHBoxLayout;
    m_filterRow->setContentsMargins(0, 0, 0, 0);
    m_filterRow->setSpacing(12);
    m_yearFilter = new TableFilter({});
    m_yearFilter->setObjectName(QStringLiteral("usageYearFilter"));
    m_monthFilter = new TableFilter({});
    m_monthFilter->setObjectName(QStringLiteral("usageMonthFilter"));
    m_filterRow->addWidget(m_yearFilter);
    m_filterRow->addWidget(m_monthFilter);
    m_filterRow->addStretch(1);
    column->addLayout(m_filterRow);
    column->addSpacing(24);

    DatatableParams tableParams;
    tableParams.rowsPerPage = ServiceUsageRepository::kHistoryPageSize;
    tableParams.showPagination = true;
    tableParams.isStriped = true;
    m_table = new Datatable(tableParams);
    m_table->setObjectName(QStringLiteral("serviceUsageTable"));
    const TableOrSpinner stack = TableOrSpinner::of(
        m_table, QStringLiteral("serviceUsageSpinner"), QStringLiteral("serviceUsageLoadFailure"));
    m_tableOrSpinner = stack.stack;
    m_failureView = stack.failure;
    QPointer<ServiceUsageViewModel> vm(m_vm);
    // Asking for the page already chosen repeats the request with the present range and ordering.
    m_failureView->setOnRetry([vm] {
        if (vm)
            vm->onPageChange(vm->page());
    });
    column->addWidget(m_tableOrSpinner);

    return page.scroll;
}

// A year alone stands for January to December: "2024" gives the range 01-2024 to 12-2024. A month
// chosen earlier is dropped, so that the month filter agrees with this whole-year range when
// setDateRange() signals.
void ServiceUsageScreen::chooseYear(const QString &year)
{
    m_year = year;
    m_month.reset();
    m_vm->setDateRange(QStringLiteral("01-") + year, QStringLiteral("12-") + year);
}

void ServiceUsageScreen::clearYear()
{
    // A month means nothing without its year, so both go. The empty range then lets the rows of
    // every period through.
    m_year.reset();
    m_month.reset();
    m_vm->setDateRange(std::nullopt, std::nullopt);
}

void ServiceUsageScreen::chooseMonth(const QString &month)
{
    // A month needs a year to form a range. With 2024 chosen, "05" gives 05-2024 as both start and
    // end, which limits the rows to that one month.
    if (!m_year)
        return;
    m_month = month;
    const QString both = month + QLatin1Char('-') + *m_year;
    m_vm->setDateRange(both, both);
}

void ServiceUsageScreen::clearMonth()
{
    // Widens the range to the whole chosen year again. Without a year there is no range to change,
    // so the page is only redrawn and nothing is requested.
    m_month.reset();
    if (m_year)
        m_vm->setDateRange(QStringLiteral("01-") + *m_year, QStringLiteral("12-") + *m_year);
    else
        rebuild();
}

void ServiceUsageScreen::applyServices(const QStringList &codes)
{
    m_vm->setSelectedLayananList(codes);
}

void ServiceUsageScreen::refresh()
{
    // Both are cleared first because the view model's refresh() signals before it loads; otherwise
    // that rebuild would show the old choices beside an already empty range.
    m_year.reset();
    m_month.reset();
    m_vm->refresh();
}

void ServiceUsageScreen::toggleBanner()
{
    m_banner = !m_banner;
    rebuild();
}

void ServiceUsageScreen::openDetail(const ServiceUsageHistory &row)
{
    // The route gets the date twice: formatted from the parsed time, and as the row's own
    // unchanged text. A missing bizId is passed as an empty string.
    const QDateTime at = ServiceUsageViewModel::dateTimeOf(row.lastUpdated);
    ServiceUsageDetailRoute route(m_vm->bizId().value_or(QString()),
                                  LineChartUtils::formatDateTimeAPI(at),
                                  row.serviceType,
                                  row.lastUpdated);
    AppNavigator::instance().push(std::move(route));
}

QString ServiceUsageScreen::periodText(const QString &lastUpdated)
{
    const QDateTime at = ServiceUsageViewModel::dateTimeOf(lastUpdated);
    // Unreadable text is shown as it came, so the link to the detail still has a caption. For
    // readable text the month is taken after the change to the bank's time, which can move a row
    // near midnight into the neighbouring month.
    if (!at.isValid())
        return lastUpdated;
    return IndonesianDates::shortMonthName(at.date().month()) + QLatin1Char(' ') +
           QString::number(at.date().year());
}

std::pair<QString, std::optional<QString>> ServiceUsageScreen::splitServiceName(const QString &name)
{
    // The text must end in a closing parenthesis and have something before the opening one.
    // "Storage (Standard)" gives "Storage" and "Standard", while "Storage" or "(Standard)" comes
    // back whole without a second part. The pattern is static, so it is built once and not for
    // each row.
    static const QRegularExpression pattern(QStringLiteral("^(.+?)\\s*\\((.+?)\\)$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return {name, std::nullopt};
    return {match.captured(1).trimmed(), match.captured(2).trimmed()};
}

QString ServiceUsageScreen::amountText(const QString &number)
{
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    return LineChartUtils::formatThousand(ok ? value : 0);
}

// Derives all three filters from the state of the page and the view model, never from what the
// controls show. A choice cleared elsewhere, as by refresh(), therefore disappears from the
// controls as well.
void ServiceUsageScreen::rebuildFilters()
{
    QPointer<ServiceUsageScreen> self(this);

    TableFilterParams year;
    year.label = BillingLook::tr(QStringLiteral("filter_pilih_tahun"));
    year.type = TableFilterType::yearPicker;
    for (const TableFilterOption &option : TableFilterRules::yearRows())
        year.options.append(option);
    if (m_year)
        year.selectedValues = QStringList{*m_year};
    year.onSelect = [self](const QString &value) {
        if (self)
            self->chooseYear(value);
    };
    year.onClear = [self] {
        if (self)
            self->clearYear();
    };
    m_yearFilter->setParams(std::move(year));

    // Without a year the month offers nothing and shows disabled.
    TableFilterParams month;
    month.label = BillingLook::tr(QStringLiteral("filter_pilih_bulan"));
    month.type = TableFilterType::monthPicker;
    month.options = TableFilterRules::monthRows();
    if (m_month)
        month.selectedValues = QStringList{*m_month};
    if (m_year) {
        month.onSelect = [self](const QString &value) {
            if (self)
                self->chooseMonth(value);
        };
        // Clearing is offered only while a month is chosen; clearMonth() then returns to the whole
        // year.
        if (m_month) {
            month.onClear = [self] {
                if (self)
                    self->clearMonth();
            };
        }
    }
    m_monthFilter->setParams(std::move(month));

    TableFilterParams services;
    services.label = BillingLook::tr(QStringLiteral("filter_layanan"));
    services.selectedLabel = services.label;
    services.type = TableFilterType::multipleChoice;
    for (const auto &[value, name] : m_vm->layananList())
        services.options.append({value, name});
    services.selectedValues = m_vm->selectedLayananList();
    services.showCount = true;
    services.count = int(m_vm->selectedLayananList().size());
    services.onApply = [self](const QStringList &codes) {
        if (self)
            self->applyServices(codes);
    };
    // Clearing applies an empty list, which getFilteredData() takes as no restriction.
    services.onClear = [self] {
        if (self)
            self->applyServices({});
    };
    // A new set of services gets a fresh control, so no stale ticks survive.
    if (!m_servicesFilter || m_offeredServices != services.options.size()) {
        // Deletion waits for the event loop, so the old control outlives the handler that may have
        // led here.
        if (m_servicesFilter)
            m_servicesFilter->deleteLater();
        m_servicesFilter = new TableFilter(services);
        m_servicesFilter->setObjectName(QStringLiteral("usageServicesFilter"));
        // The year and month filters hold places 0 and 1, so place 2 puts this control right after
        // them and before the stretch that keeps the row to the left.
        m_filterRow->insertWidget(2, m_servicesFilter);
        m_offeredServices = services.options.size();
    } else {
        // While the number of options stays the same the control is kept, so page turns and sorts
        // do not replace it.
        m_servicesFilter->setParams(std::move(services));
    }
}

// Makes the cells in the order of the columns set up in rebuild(), and the two must change
// together. The index only numbers the object names within the shown page, starting at 0.
QList<QWidget *> ServiceUsageScreen::cellsOf(const ServiceUsageHistory &row, int index)
{
    QPointer<ServiceUsageScreen> self(this);
    auto *link = new QPushButton(periodText(row.lastUpdated));
    link->setObjectName(QStringLiteral("usagePeriodLink%1").arg(index));
    link->setCursor(Qt::PointingHandCursor);
    link->setFlat(true);
    link->setFont(BillingLook::font(FontFamily::mulish, 14, 600));
    link->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; color: "
                       "%1; text-decoration: underline; text-align: left; }")
            .arg(QColor(AppColors::primary).name()));
    // The row is captured by value, since the reference points into a temporary list that is gone
    // once rebuild() has finished.
    connect(link, &QPushButton::clicked, this, [self, row] {
        if (self)
            self->openDetail(row);
    });

    // A name without a parenthesised ending leaves the second line of the cell empty.
    const auto [name, detail] = splitServiceName(row.serviceName);
    QWidget *service = BillingLook::stackedCell(name, detail.value_or(QString()), false);
    service->setObjectName(QStringLiteral("usageService%1").arg(index));

    auto *updated = BillingLook::label(
        DateFormatter::formatUpdateTime(ServiceUsageViewModel::dateTimeOf(row.lastUpdated)),
        BillingLook::font(FontFamily::mulish, 14, 400),
        QColor(AppColors::darkText));
    updated->setObjectName(QStringLiteral("usageUpdated%1").arg(index));

    QWidget *usage = BillingLook::stackedCell(amountText(row.estimatedUsage), row.usageUnit, true);
    usage->setObjectName(QStringLiteral("usageAmount%1").arg(index));
    QWidget *price =
        BillingLook::stackedCell(QStringLiteral("Rp ") + amountText(row.estimatedEachCost),
                                 QStringLiteral("per ") + row.usageUnit,
                                 true);
    price->setObjectName(QStringLiteral("usagePrice%1").arg(index));
    QWidget *total = BillingLook::stackedCell(
        QStringLiteral("Rp ") + amountText(row.actualTotalCost), QString(), true, 600);
    total->setObjectName(QStringLiteral("usageTotal%1").arg(index));
    return {link, service, updated, usage, price, total};
}

// Brings the whole page into line with the present state and may run any number of times. The
// banner is created or removed only when its flag and its widget disagree, while the table gets a
// complete new set of parameters each time.
void ServiceUsageScreen::rebuild()
{
    // The banner.
    if (m_banner && !m_bannerWidget) {
        AlertNotificationParams params;
        params.type = AlertNotificationType::richtext;
        // The banner takes rich text, so the translation is escaped to show its characters
        // literally.
        params.richText = BillingLook::tr(key("badge_info")).toHtmlEscaped();
        params.backgroundColor = QColor(AppColors::amberBackground);
        params.textColor = QColor(AppColors::darkText);
        params.icon = IconLook{sharedIcon(ControlIcons::named("info_outline").resourcePath()),
                               20,
                               QColor(AppColors::amber)};
        params.borderRadius = CornerRadii::all(8);
        params.padding = QMargins(16, 12, 16, 12);
        params.margin = QMargins(0, 0, 0, 16);
        m_bannerWidget = new TalertNotification(params);
        m_bannerWidget->setObjectName(QStringLiteral("usageInfoBanner"));
        m_bannerHolder->addWidget(m_bannerWidget);
    } else if (!m_banner && m_bannerWidget) {
        // The pointer is cleared at once though the widget goes later, so a quick second toggle
        // makes a new banner instead of relying on one about to be deleted.
        m_bannerWidget->deleteLater();
        m_bannerWidget = nullptr;
    }

    rebuildFilters();

    DatatableParams params;
    params.rowsPerPage = ServiceUsageRepository::kHistoryPageSize;
    params.showPagination = true;
    params.isStriped = true;
    params.currentPage = m_vm->page();
    // The total comes from the answer, not from the rows added below, which cover one page and may
    // be thinned out by the filters.
    params.totalRows = int(m_vm->total());
    params.sortColumnIndex = m_vm->sortColumnIndex();
    params.sortAscending = m_vm->sortAscending();
    QPointer<ServiceUsageScreen> self(this);
    params.onPageChanged = [self](int page) {
        if (self)
            self->m_vm->onPageChange(page);
    };
    // The direction the table offers is ignored; the view model's onSort() works it out from the
    // column chosen before.
    const auto sortable = [self](int column, bool) {
        if (self)
            self->m_vm->onSort(column);
    };
    const auto column = [](const char *heading, bool numeric) {
        DatatableColumn c;
        c.label = BillingLook::tr(key("table.") + QLatin1String(heading));
        c.numeric = numeric;
        return c;
    };
    DatatableColumn period = column("period", false);
    period.onSort = sortable;
    DatatableColumn update = column("update", false);
    update.onSort = sortable;
    DatatableColumn total = column("total", true);
    total.onInfo = [self] {
        if (self)
            self->toggleBanner();
    };
    // Positions count: 0 and 2 are the sortable columns whose index reaches onSort(), and both the
    // cells and kNoDataColumn rely on this order.
    params.columns = {period,
                      column("layanan", false),
                      update,
                      column("pemakaian", true),
                      column("harga", true),
                      total};

    // "No data" is for a load that brought none, not for one that failed.
    if (m_vm->histories().isEmpty() && !m_vm->failure()) {
        DatatableRow row;
        for (int c = 0; c < params.columns.size(); ++c) {
            if (c != kNoDataColumn) {
                // The row gets a cell for every column, so empty widgets stand on both sides of
                // the text.
                row.cells.append(new QWidget);
                continue;
            }
            auto *noData = BillingLook::label(BillingLook::tr(key("no_data")),
                                              BillingLook::font(FontFamily::mulish, 14, 400),
                                              QColor(AppColors::hint));
            noData->setObjectName(QStringLiteral("usageNoData"));
            noData->setAlignment(Qt::AlignCenter);
            row.cells.append(noData);
        }
        params.rows.append(row);
    } else {
        int index = 0;
        // The chosen service codes are not part of the request, so this is where they take effect.
        // After a failed load the histories are empty and the table gets no rows.
        for (const ServiceUsageHistory &history : m_vm->getFilteredData(m_vm->histories())) {
            DatatableRow row;
            row.cells = cellsOf(history, index++);
            params.rows.append(row);
        }
    }
    m_table->setParams(std::move(params));
    m_table->updateGeometry();
    TableOrSpinner::show(m_tableOrSpinner, m_vm->isLoading(), m_vm->failure());
    // Measured after setParams(), so that the stack has room for the new rows, and keeps that
    // height while it shows something other than the table.
    m_tableOrSpinner->setMinimumHeight(m_table->minimumSizeHint().height());
}
