/*
 * Shows the usage of one service for one business and date: three figures above a striped,
 * sortable table of usage records. page() puts the screen into the app frame, and the first show
 * starts a load through the view model. Answers come back through its changed() signal, on which
 * the screen goes back to the first table page and rebuild() redraws everything from the view
 * model's current state, while the frame gets a fresh title. Turning a table page or toggling the
 * banner also ends in rebuild(), but without a new load.
 */
#include "service_usage_detail_screen.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/internal/chart/line/line_chart_utils.h"
#include "app/components/shared/billing/billing_look.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/icon_look.h"
#include "app/widgets/scroll_gutter.h"
#include "app/widgets/talert_notification.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "service_usage_detail_view_model.h"
#include "service_usage_view_model.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString key(const char *suffix)
{
    return QStringLiteral("service_usage.usage_history.detail.") + QLatin1String(suffix);
}

QString rupiah(qint64 amount)
{
    // The amount passes through double, which holds whole numbers exactly up to 2^53, about nine
    // quadrillion.
    return QStringLiteral("Rp ") + LineChartUtils::formatThousand(double(amount));
}

// One of the three figures: a caption above a bold value.
QWidget *figure(const QString &caption, QLabel **value, const QString &name)
{
    // The caller receives the value label through the out pointer and fills it later; the label
    // starts empty. The box has no parent until the caller adds it to a layout.
    auto *box = new QWidget;
    box->setObjectName(name);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(4);
    // The selector names this one box, so the border does not spread to the labels inside it. It
    // matches through the object name set above, so the name must be usable as a style sheet id,
    // such as usageDetailMonth.
    box->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 8px; }")
                           .arg(name, QColor(AppColors::border).name()));
    column->addWidget(BillingLook::label(
        caption, BillingLook::font(FontFamily::mulish, 14, 400), QColor(AppColors::secondaryText)));
    *value = BillingLook::label(
        QString(), BillingLook::font(FontFamily::poppins, 18, 600), QColor(AppColors::darkText));
    (*value)->setObjectName(name + QStringLiteral("Value"));
    column->addWidget(*value);
    return box;
}

} // namespace

// vm is read at once by the closing rebuild() and again by later callbacks, so it must not be null
// and must outlive the screen's use of it.
ServiceUsageDetailScreen::ServiceUsageDetailScreen(QString bizId,
                                                   QString date,
                                                   QString serviceType,
                                                   QString dateFull,
                                                   ServiceUsageDetailViewModel *vm,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_bizId(std::move(bizId))
    , m_date(std::move(date))
    , m_serviceType(std::move(serviceType))
    , m_dateFull(std::move(dateFull))
    , m_vm(vm)
{
    setObjectName(QStringLiteral("serviceUsageDetailScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // rebuild() picks these pages by number, so the order in which they are added counts: 0
    // spinner, 1 no data, 2 content, 3 load failure.
    m_states = new QStackedWidget;
    layout->addWidget(m_states);

    auto *spinnerPage = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(spinnerPage);
    auto *spinner = new TcircularProgressIndicator;
    spinner->setObjectName(QStringLiteral("usageDetailSpinner"));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_states->addWidget(spinnerPage);

    auto *noData = BillingLook::label(QStringLiteral("No Data"),
                                      BillingLook::font(FontFamily::mulish, 16, 400),
                                      QColor(AppColors::secondaryText));
    noData->setObjectName(QStringLiteral("usageDetailNoData"));
    noData->setAlignment(Qt::AlignCenter);
    m_states->addWidget(noData);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 24, 24);
    ScrollGutter::keepBarRoom(scroll, outer);
    auto *card = new BillingLook::Card;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);
    // Stands empty until the banner is switched on. With no margins here and no spacing in the
    // column, the card has no gap at its top while there is no banner.
    m_bannerHolder = new QVBoxLayout;
    m_bannerHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_bannerHolder);
    m_title = BillingLook::label(
        QString(), BillingLook::font(FontFamily::poppins, 18, 600), QColor(AppColors::darkText));
    m_title->setObjectName(QStringLiteral("usageDetailTitle"));
    column->addWidget(m_title);
    column->addSpacing(24);
    auto *figures = new QHBoxLayout;
    figures->setSpacing(16);
    // The equal stretch of 1 gives the three figures the same share of the width, however long
    // their values are.
    figures->addWidget(
        figure(BillingLook::tr(key("subtitle1")), &m_month, QStringLiteral("usageDetailMonth")), 1);
    figures->addWidget(
        figure(BillingLook::tr(key("subtitle2")), &m_usage, QStringLiteral("usageDetailUsage")), 1);
    figures->addWidget(
        figure(BillingLook::tr(key("subtitle3")), &m_price, QStringLiteral("usageDetailPrice")), 1);
    column->addLayout(figures);
    column->addSpacing(24);

    // A second stack inside the content page: 0 is the table, 1 a spinner in its place, so the
    // title and figures stay visible during a reload.
    m_tableOrSpinner = new QStackedWidget;
    DatatableParams tableParams;
    tableParams.isStriped = true;
    m_table = new Datatable(tableParams);
    m_table->setObjectName(QStringLiteral("usageDetailTable"));
    m_tableOrSpinner->addWidget(m_table);
    auto *tableSpinnerHolder = new QWidget;
    auto *tableSpinnerLayout = new QHBoxLayout(tableSpinnerHolder);
    tableSpinnerLayout->addWidget(
        new TcircularProgressIndicator, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_tableOrSpinner->addWidget(tableSpinnerHolder);
    column->addWidget(m_tableOrSpinner);
    outer->addWidget(card);
    outer->addStretch(1);
    scroll->setWidget(content);
    m_states->addWidget(scroll);
    m_failureView = new LoadFailurePanel(QStringLiteral("usageDetailLoadFailure"));
    QPointer<ServiceUsageDetailScreen> self(this);
    // The panel keeps this callback, so it holds a guarded pointer and does nothing once the
    // screen is gone.
    m_failureView->setOnRetry([self] {
        if (self)
            self->loadData();
    });
    m_states->addWidget(m_failureView);

    // New data or a new sort order may leave fewer or different rows on the page being viewed, so
    // each change returns to the first one.
    connect(m_vm, &ServiceUsageDetailViewModel::changed, this, [this] {
        m_shownPage = 1;
        rebuild();
    });
    // Sets the right state before any signal arrives; the view model may already hold a response
    // or be loading.
    rebuild();
}

GlobalLayout *ServiceUsageDetailScreen::page(QString bizId,
                                             QString date,
                                             QString serviceType,
                                             QString dateFull,
                                             ServiceUsageDetailViewModel *vm)
{
    auto *screen = new ServiceUsageDetailScreen(
        std::move(bizId), std::move(date), std::move(serviceType), std::move(dateFull), vm);
    // Run once now and again after each change, because the frame's title depends on the response:
    // the plain title without one, the title with the service name once it is there. The same
    // screen is handed over each time as the body.
    const auto paramsOf = [vm](ServiceUsageDetailScreen *body) {
        QPointer<ServiceUsageDetailScreen> target(body);
        return BillingLook::settingFrame(vm->response() ? body->title()
                                                        : BillingLook::tr(key("title")),
                                         QStringLiteral("usage_history"),
                                         body,
                                         [target] {
                                             if (target)
                                                 target->loadData();
                                         });
    };
    auto *frame = new GlobalLayout(paramsOf(screen));
    QPointer<GlobalLayout> framePointer(frame);
    // With the screen as context the connection ends when the screen is destroyed; the guarded
    // pointer covers the frame going first.
    connect(vm, &ServiceUsageDetailViewModel::changed, screen, [framePointer, screen, paramsOf] {
        if (framePointer)
            framePointer->rebuildWith(paramsOf(screen));
    });
    return frame;
}

QString ServiceUsageDetailScreen::title() const
{
    // Without a response the name is empty and the title would end in a bare space, so page() and
    // rebuild() check for a response before calling this.
    const QString name = m_vm->response() ? m_vm->response()->serviceName : QString();
    return BillingLook::tr(key("title")) + QLatin1Char(' ') + name;
}

void ServiceUsageDetailScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again; the flag limits the automatic
    // load to the first.
    if (m_started)
        return;
    m_started = true;
    // After the first frame.
    QPointer<ServiceUsageDetailScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        // The view model comes from outside and may still stand on another page, so the page is
        // set before the load that uses it.
        self->m_vm->setPage(1);
        self->loadData();
    });
}

void ServiceUsageDetailScreen::loadData()
{
    // Shared by the first show, the retry button and the frame's callback. Nothing is returned
    // here; the outcome arrives through changed().
    m_vm->loadData(m_bizId, m_date, m_serviceType);
}

void ServiceUsageDetailScreen::toggleBanner()
{
    m_banner = !m_banner;
    rebuild();
}

void ServiceUsageDetailScreen::rebuild()
{
    const std::optional<ServiceUsageDetailResponse> &response = m_vm->response();
    if (!response) {
        // A failed load tells why, not "No Data".
        const std::optional<LoadFailure> &failure = m_vm->failure();
        // The panel is filled before it is brought to the front, and left alone while a retry
        // runs.
        if (failure && !m_vm->isLoading())
            m_failureView->setFailure(*failure);
        // Loading wins over an older failure: a retry after a failure shows page 0, then 3 if it
        // fails again, or 1 if it ends with neither response nor failure.
        m_states->setCurrentIndex(m_vm->isLoading() ? 0 : failure ? 3 : 1);
        return;
    }
    m_states->setCurrentIndex(2);

    // The banner is created when first needed and kept across rebuilds, so a redraw with the flag
    // unchanged neither duplicates nor recreates it.
    if (m_banner && !m_bannerWidget) {
        AlertNotificationParams params;
        params.type = AlertNotificationType::richtext;
        // The text is shown as rich text, so characters such as < and & are escaped to appear as
        // written.
        params.richText = BillingLook::tr(key("badge_info")).toHtmlEscaped();
        params.backgroundColor = QColor(AppColors::amberBackground);
        params.icon = IconLook{sharedIcon(ControlIcons::named("refresh").resourcePath()),
                               20,
                               QColor(AppColors::amber)};
        params.borderRadius = CornerRadii::all(8);
        params.padding = QMargins(16, 12, 16, 12);
        params.margin = QMargins(0, 0, 0, 16);
        m_bannerWidget = new TalertNotification(params);
        m_bannerWidget->setObjectName(QStringLiteral("usageDetailBanner"));
        m_bannerHolder->addWidget(m_bannerWidget);
    } else if (!m_banner && m_bannerWidget) {
        // Deletion waits for the event loop, while the pointer is cleared at once so that the next
        // toggle builds a new banner.
        m_bannerWidget->deleteLater();
        m_bannerWidget = nullptr;
    }

    m_title->setText(title());
    m_month->setText(
        LineChartUtils::formatDateTimeMonthYearIndo(ServiceUsageViewModel::dateTimeOf(m_dateFull)));
    m_usage->setText(LineChartUtils::formatThousand(double(response->totalUsage)) +
                     QLatin1Char(' ') + response->usageUnit);
    m_price->setText(rupiah(response->totalPrice));

    const QList<ServiceUsageHistoryDetail> details = m_vm->paginatedDetails();
    DatatableParams params;
    params.isStriped = true;
    params.sortColumnIndex = m_vm->sortColumnIndex();
    params.sortAscending = m_vm->sortAscending();
    QPointer<ServiceUsageDetailScreen> self(this);
    // The view model's current page of records is split again here when it is longer than one
    // table page. If rowsPerPage were 10, 25 records would give three table pages, turned locally
    // without a load.
    if (details.size() > rowsPerPage) {
        params.rowsPerPage = rowsPerPage;
        params.totalRows = int(details.size());
        params.showPagination = true;
        params.currentPage = m_shownPage;
        params.onPageChanged = [self](int page) {
            if (!self)
                return;
            self->m_shownPage = page;
            self->rebuild();
        };
    } else {
        // Both counts are capped at 2^30 before the cast, so a huge 64-bit value cannot overflow
        // int.
        params.rowsPerPage = int(std::min<qint64>(m_vm->pageSize(), 1 << 30));
        params.totalRows = int(std::min<qint64>(response->total, 1 << 30));
    }
    // The direction the table passes is ignored: the view model gets the column alone, and the
    // header takes its arrow from sortColumnIndex() and sortAscending() at the next rebuild.
    const auto sort = [self](int column, bool) {
        if (self)
            self->m_vm->onSort(column);
    };
    const auto column = [sort](const char *heading, bool numeric) {
        DatatableColumn c;
        c.label = BillingLook::tr(key("table.") + QLatin1String(heading));
        c.numeric = numeric;
        c.onSort = sort;
        return c;
    };
    DatatableColumn total = column("total", true);
    // Only the total column gets an info action, which shows or hides the banner.
    total.onInfo = [self] {
        if (self)
            self->toggleBanner();
    };
    // This order must match the cells of each row below, and the position is also the column
    // number that onSort() receives.
    params.columns = {
        column("update", false), column("pemakaian", true), column("harga", true), total};

    int index = 0;
    // Table pages count from 1: with 10 rows per page, page 3 starts at record 20. mid() stops at
    // the end of the list, so a last page may be shorter.
    const qsizetype first = qsizetype(m_shownPage - 1) * rowsPerPage;
    for (const ServiceUsageHistoryDetail &detail : details.mid(first, rowsPerPage)) {
        QDateTime at = ServiceUsageViewModel::dateTimeOf(detail.lastUpdated);
        // A date that cannot be parsed is shown as the raw text received, not as an empty cell.
        auto *updated = BillingLook::label(
            at.isValid() ? LineChartUtils::formatDateTimeDateMonthYearIndoShort(at)
                         : detail.lastUpdated,
            BillingLook::font(FontFamily::mulish, 14, 400),
            QColor(AppColors::darkText));
        updated->setObjectName(QStringLiteral("detailUpdated%1").arg(index));
        // Zero or negative usage shows a dash without a unit.
        QWidget *usage = detail.estimatedUsage <= 0
                             ? BillingLook::stackedCell(QStringLiteral("-"), QString(), true)
                             : BillingLook::stackedCell(
                                   LineChartUtils::formatThousand(double(detail.estimatedUsage)),
                                   response->usageUnit,
                                   true);
        usage->setObjectName(QStringLiteral("detailUsage%1").arg(index));
        // Each record's own unit price, so the column shows what its sort orders by.
        QWidget *price = BillingLook::stackedCell(
            rupiah(detail.estimatedEachCost), QStringLiteral("per ") + response->usageUnit, true);
        price->setObjectName(QStringLiteral("detailPrice%1").arg(index));
        QWidget *cost = BillingLook::stackedCell(rupiah(detail.actualTotalCost), QString(), true);
        cost->setObjectName(QStringLiteral("detailTotal%1").arg(index));
        DatatableRow row;
        row.cells = {updated, usage, price, cost};
        params.rows.append(row);
        ++index;
    }
    m_table->setParams(std::move(params));
    m_table->updateGeometry();
    // A response can still be present while a new load runs; the spinner then covers the table
    // alone.
    m_tableOrSpinner->setCurrentIndex(m_vm->isLoading() ? 1 : 0);
    // Taken after setParams() so that the height fits the new rows. It is set on the stack, so the
    // area keeps that height while the spinner is shown.
    m_tableOrSpinner->setMinimumHeight(m_table->minimumSizeHint().height());
}
