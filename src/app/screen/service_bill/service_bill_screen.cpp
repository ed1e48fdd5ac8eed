/*
 * Shows the bills of a ServiceBillVm as a filtered, sorted and paged table, with popups for
 * sending a proof of payment. The widgets are made once in buildBody(); from then on the view
 * model's changed() signal runs rebuild(), which writes filters and rows anew from its state. User
 * actions go the other way: they change the view model or ask it for a load, and the table follows
 * through the next changed(). Page, order and filters live in the view model, so they can outlast
 * the page. BillingScreen, at the end, is a separate page with a title card and no data.
 */
#include "service_bill_screen.h"

#include "app/components/global/app_bar_view.h"
#include "app/components/global/app_drawer.h"
#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/billing/billing_look.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/table_or_spinner.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/failure_popup.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/table_filter/table_filter.h"
#include "app/components/shared/table_filter/table_filter_dropdown.h"
#include "app/widgets/button.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/icon_look.h"
#include "app/widgets/tbadge.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "app/widgets/ttooltip.h"
#include "service_bill_status.h"
#include "service_bill_vm.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"
#include "utils/picked_file_notifier.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Puts the list's prefix before a suffix: key("title") gives
// "service_usage.service_bill.list.title".
QString key(const char *suffix)
{
    return QStringLiteral("service_usage.service_bill.list.") + QLatin1String(suffix);
}

// An underlined link in the primary colour, with an icon before it.
QPushButton *linkButton(const QString &text, const char *iconName)
{
    auto *link = new QPushButton(text);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setFont(BillingLook::font(FontFamily::mulish, 14, 600));
    link->setIcon(IconLook{
        sharedIcon(ControlIcons::named(iconName).resourcePath()), 18, QColor(AppColors::primary)}
                      .pixmap(link->devicePixelRatioF(), QColor(AppColors::primary)));
    link->setIconSize(QSize(18, 18));
    // The style sheet takes its colour as text, so %1 is filled with the "#rrggbb" form that
    // QColor::name() gives.
    link->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; color: "
                       "%1; text-decoration: underline; text-align: left; }")
            .arg(QColor(AppColors::primary).name()));
    return link;
}

} // namespace

// The view model is used without a null check and is not owned: it has to outlive the page, whose
// destructor still calls it. buildBody() must run before rebuild(), which writes to the filters
// and the table made there.
ServiceBillScreen::ServiceBillScreen(ServiceBillVm *vm, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
{
    setObjectName(QStringLiteral("serviceBillScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildBody());
    connect(m_vm, &ServiceBillVm::changed, this, &ServiceBillScreen::rebuild);
    rebuild();
}

ServiceBillScreen::~ServiceBillScreen()
{
    // The filters go with the page; the sort stays for the next visit.
    disconnect(m_vm, nullptr, this, nullptr);
    // The disconnect above has to come first: a changed() sent out by this reset would otherwise
    // call rebuild() on a page already being torn down.
    m_vm->resetFilters();
}

// Wraps a new screen in the settings frame with its "service_bill" entry. The frame keeps a
// callback that reloads the list; the guarded pointer turns it into a no-op if the screen is
// deleted before the frame lets go of it.
GlobalLayout *ServiceBillScreen::page(ServiceBillVm *vm)
{
    auto *screen = new ServiceBillScreen(vm);
    QPointer<ServiceBillScreen> target(screen);
    return new GlobalLayout(BillingLook::settingFrame(
        BillingLook::tr(key("title")), QStringLiteral("service_bill"), screen, [target] {
            if (target)
                target->refreshData();
        }));
}

// Makes the parts that stay for the life of the page. Filters and table start without options or
// rows, which rebuild() supplies, and the scroll area is returned for the caller to place.
QWidget *ServiceBillScreen::buildBody()
{
    const BillingLook::ScrolledCard page =
        BillingLook::scrolledCard(QStringLiteral("serviceBillScroll"));
    QVBoxLayout *column = page.column;

    auto *heading = BillingLook::label(BillingLook::tr(key("title")),
                                       BillingLook::font(FontFamily::poppins, 18, 600),
                                       QColor(AppColors::darkText));
    heading->setObjectName(QStringLiteral("serviceBillHeading"));
    column->addWidget(heading);
    column->addSpacing(12);
    auto *subtitle = BillingLook::label(BillingLook::tr(key("subtitle")),
                                        BillingLook::font(FontFamily::mulish, 16, 400),
                                        QColor(AppColors::secondaryText));
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    column->addSpacing(24);

    auto *filters = new QHBoxLayout;
    filters->setSpacing(12);
    m_yearFilter = new TableFilter({});
    m_yearFilter->setObjectName(QStringLiteral("billYearFilter"));
    m_statusFilter = new TableFilter({});
    m_statusFilter->setObjectName(QStringLiteral("billStatusFilter"));
    filters->addWidget(m_yearFilter);
    filters->addWidget(m_statusFilter);
    filters->addStretch(1);
    auto *learn =
        linkButton(BillingLook::tr(QStringLiteral("button_pelajari_status")), "help_outline");
    learn->setObjectName(QStringLiteral("billStatusHelp"));
    connect(learn, &QPushButton::clicked, this, &ServiceBillScreen::showActivityStatusPopup);
    filters->addWidget(learn);
    column->addLayout(filters);
    column->addSpacing(24);

    // rebuild() hands the table a complete new set of parameters, so page size, row height,
    // stripes and pagination are given there again. A change to one of them has to be made in both
    // places.
    DatatableParams tableParams;
    tableParams.rowsPerPage = ServiceBillRepository::kListPageSize;
    tableParams.rowHeight = 66;
    tableParams.showPagination = true;
    tableParams.isStriped = true;
    m_table = new Datatable(tableParams);
    m_table->setObjectName(QStringLiteral("serviceBillTable"));
    const TableOrSpinner stack = TableOrSpinner::of(
        m_table, QStringLiteral("serviceBillSpinner"), QStringLiteral("serviceBillLoadFailure"));
    m_tableOrSpinner = stack.stack;
    m_failureView = stack.failure;
    QPointer<ServiceBillVm> vm(m_vm);
    // Retry repeats the load in the order the view model holds now, not the order at the time this
    // was set up. The closure guards the view model itself, as it does not go through the page.
    m_failureView->setOnRetry([vm] {
        if (vm)
            vm->getServiceBillList(vm->ordering(), vm->orderBy());
    });
    column->addWidget(m_tableOrSpinner);

    return page.scroll;
}

void ServiceBillScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event whenever it is shown again, for example after being hidden; the
    // flag keeps such a return from throwing the user back to page 1.
    if (m_started)
        return;
    m_started = true;
    // After the first frame: page 1 in the order kept from an earlier visit.
    QPointer<ServiceBillScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->m_vm->setCurrentPage(1);
        self->refreshData();
    });
}

// Loads again with what the view model already holds. It is the common end of the first load, a
// change of page and the frame's refresh.
void ServiceBillScreen::refreshData()
{
    m_vm->getServiceBillList(m_vm->ordering(), m_vm->orderBy());
}

void ServiceBillScreen::onPageChange(int page)
{
    // The page number goes into the view model first, because refreshData() passes on just the
    // order and the load has to find the page there.
    m_vm->setCurrentPage(page);
    refreshData();
}

// Explains the statuses in a popup that can be dismissed by its barrier, as nothing is entered in
// it. Without a modal layer the click has no effect.
void ServiceBillScreen::showActivityStatusPopup()
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;
    ModalOptions options;
    options.barrierDismissible = true;
    layer->showDialog(new InvoiceStatusPopup, options);
}

// Opens the popup for sending or replacing the proof of one invoice. The chosen file sits in the
// view model's proofFile(), so it is set before the popup is made: to the file already on record
// if both name and identifier are known, and to nothing if either is absent.
void ServiceBillScreen::showTransferProofPopup(const QString &invoiceId,
                                               TransferProofMode mode,
                                               std::optional<QString> name,
                                               std::optional<QString> identifier)
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;
    // A fresh record every time: nothing chosen in an earlier popup carries over.
    if (name && identifier)
        m_vm->proofFile()->setValue(PickedFile{*name, 0, std::nullopt, *identifier});
    else
        m_vm->proofFile()->setValue(std::nullopt);
    QPointer<ServiceBillScreen> self(this);
    auto *popup = new TransferProofPopup(invoiceId, mode, identifier, m_vm, [self](bool accepted) {
        if (!self)
            return;
        // Read once, so that the branches below judge the same failure. They go from the special
        // to the general: a proof that may have arrived, then a refusal with a text of its own,
        // then the plain result, which also serves success.
        const ApiFailure why = self->m_vm->proofFailure();
        // The outcome opens while the row's action still has the keys, so
        // that they come back to that row (its action now in the reloaded
        // table) rather than to whatever took them as the table was emptied
        // for the reload.
        // A refusal says the server's reason: the proof did reach it, and
        // "not sent, check the file" may be neither true nor what is wrong.
        // An answer lost after the whole proof had left, or an answer that
        // could not be read, may hide a proof that was taken: the reloaded
        // table shows whether it was.
        if (!accepted && why.mayHaveBeenTaken())
            self->showUncertainPopUp();
        else if (!accepted && !refusalText(why).isEmpty())
            FailurePopup::tellRefusal(self, why);
        else
            self->showResponsePopUp(accepted);
        // The page is loaded again after every outcome, success or not, and the user stays on the
        // page number they were on. self is tested anew because the calls in between open dialogs
        // outside this page.
        if (self)
            self->onPageChange(self->m_vm->currentPage());
    });
    ModalOptions options;
    // A click beside the popup does not close it, so a file already chosen is not lost by a slip.
    options.barrierDismissible = false;
    layer->showDialog(popup, options);
}

// Tells plain success or plain failure. Without a modal layer the message is left out, but the
// caller still reloads the table.
void ServiceBillScreen::showResponsePopUp(bool success)
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;
    ModalOptions options;
    options.outcome = true;
    layer->showDialog(new TransferResultPopup(success), options);
}

// Used when it is not known whether the proof was taken, so the text must promise neither success
// nor failure.
void ServiceBillScreen::showUncertainPopUp()
{
    const QString root = QStringLiteral("service_usage.service_bill.list.pop_up_uncertain_upload.");
    const QString title = BillingLook::tr(root + QStringLiteral("title"));
    const QString text = BillingLook::tr(root + QStringLiteral("subtitle"));
    FailurePopup::showUncertain(this, QStringLiteral("transferResultUncertain"), title, text);
}

// Starts the download and returns without waiting. The coroutine runs on after the returned task
// is dropped, so nothing here learns how it ended.
void ServiceBillScreen::download(const QString &invoiceId)
{
    doDownload(invoiceId);
}

// invoiceId is taken by value: the caller's string may be gone by the time the coroutine resumes,
// and a reference would then dangle.
QCoro::Task<> ServiceBillScreen::doDownload(QString invoiceId)
{
    // The veil belongs to the window: it closes even when this page went meanwhile.
    QPointer<QWidget> window(this->window());
    FullScreenLoading::show(window);
    // These are taken before the wait, while the page is certain to exist, and the part after it
    // reads no member.
    ServiceBillVm *vm = m_vm;
    QWidget *dialogParent = this;
    co_await vm->downloadZip(invoiceId, dialogParent);
    // The window can be closed during the download as well; the guarded pointer is then null and
    // there is no veil left to take down.
    if (window)
        FullScreenLoading::hide(window);
}

// The cell shows the invoice number but downloads by id. The row index serves just to give the
// link a name of its own, such as "billInvoiceLink0" in the first row.
QWidget *ServiceBillScreen::invoiceCell(const QString &id, const QString &number, int index)
{
    auto *link = linkButton(number, "download");
    link->setObjectName(QStringLiteral("billInvoiceLink%1").arg(index));
    QPointer<ServiceBillScreen> self(this);
    connect(link, &QPushButton::clicked, this, [self, id] {
        if (self)
            self->download(id);
    });
    // The tooltip widget wraps the link and is itself the cell, so it is what the table receives.
    return new TTooltip(QStringLiteral("Unduh Invoice ") + number, link, false, 24);
}

QWidget *ServiceBillScreen::statusCell(const QString &status)
{
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    // A status that lookOf() does not know gives no look, and the cell stays blank: no badge with
    // a wrong name or colour is shown.
    const std::optional<InvoiceStatusLook> look = InvoiceStatus::lookOf(status);
    if (look) {
        BadgeParams badge;
        badge.text = BillingLook::tr(look->nameKey);
        badge.width = look->badgeWidth;
        badge.colors = look->colors;
        auto *widget = new tBadge(badge);
        widget->setObjectName(QStringLiteral("billStatusBadge"));
        row->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    row->addStretch(1);
    return cell;
}

// Builds the control that fits the bill's status. The index must be valid in the view model's
// current list, as it is when rebuild() calls this for the rows it is walking through.
QWidget *ServiceBillScreen::actionCell(int index)
{
    // A copy, since the list can be replaced by a later load. The click handlers likewise keep the
    // id and not the index: after a reload the same index may stand for another bill.
    const ServiceBillVm::ServiceBillListData row = m_vm->serviceBillList().at(index);
    auto *cell = new QWidget;
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    QPointer<ServiceBillScreen> self(this);
    switch (InvoiceStatus::actionOf(row.status)) {
    case InvoiceRowAction::upload: {
        ButtonParams params;
        params.label = BillingLook::tr(key("popup_bukti_transfer.header_unggah"));
        params.type = ButtonType::lightBluePrimary;
        params.size = ButtonSize::medium;
        params.mainAxisSize = MainAxisSize::min;
        // The row is 66 high: the table's row actions use a 14 px label.
        params.fontSize = 14;
        params.height = 40;
        params.icon =
            IconLook{sharedIcon(ControlIcons::named("file_upload_outlined").resourcePath()),
                     18,
                     QColor(AppColors::primary)};
        const QString id = row.id;
        // No proof is on record for this action, so name and identifier are left out and the popup
        // starts with no file chosen.
        params.onPressed = [self, id] {
            if (self)
                self->showTransferProofPopup(
                    id, TransferProofMode::upload, std::nullopt, std::nullopt);
        };
        auto *button = new Button(params);
        button->setObjectName(QStringLiteral("billUploadButton%1").arg(index));
        line->addWidget(button);
        break;
    }
    case InvoiceRowAction::update: {
        auto *link =
            linkButton(BillingLook::tr(key("popup_bukti_transfer.header_update")), "edit_outlined");
        link->setObjectName(QStringLiteral("billUpdateLink%1").arg(index));
        const QString id = row.id;
        // The proof is copied for the handler, which may run long after this function has
        // returned.
        const std::optional<PickedFile> proof = row.paymentProofFile;
        connect(link, &QPushButton::clicked, this, [self, id, proof] {
            if (!self)
                return;
            // Without a proof on record both values are absent, and the popup opens empty although
            // it is in update mode. A proof lacking an identifier has the same effect, since the
            // popup needs both.
            const std::optional<QString> name =
                proof ? std::optional<QString>(proof->fileName) : std::nullopt;
            const std::optional<QString> identifier = proof ? proof->identifier : std::nullopt;
            self->showTransferProofPopup(id, TransferProofMode::update, name, identifier);
        });
        line->addWidget(link);
        break;
    }
    // A bill with nothing to do still gets a cell, empty but for the stretch, so the row keeps as
    // many cells as there are columns.
    case InvoiceRowAction::none:
        break;
    }
    line->addStretch(1);
    return cell;
}

// Writes the view model's whole state into the widgets and may run any number of times. The
// filters are refreshed even during a load; the table is refreshed only when no load is running.
void ServiceBillScreen::rebuild()
{
    QPointer<ServiceBillScreen> self(this);

    TableFilterParams year;
    year.label = BillingLook::tr(QStringLiteral("filter_pilih_tahun"));
    year.type = TableFilterType::yearPicker;
    for (const QString &option : ServiceBillVm::yearOptions())
        year.options.append({option, option});
    // With no year selected the list of selected values is left empty, which is how the filter
    // learns that nothing is chosen.
    if (m_vm->selectedYear())
        year.selectedValues = QStringList{*m_vm->selectedYear()};
    year.onSelect = [self](const QString &value) {
        if (self)
            self->m_vm->applyYearFilter(value);
    };
    // Clearing goes through the same call as choosing, with nullopt standing for no year.
    year.onClear = [self] {
        if (self)
            self->m_vm->applyYearFilter(std::nullopt);
    };
    m_yearFilter->setParams(std::move(year));

    TableFilterParams status;
    status.label = BillingLook::tr(QStringLiteral("filter_semua_status"));
    // The caption stays the same whether or not something is chosen; the count carries the
    // difference, so two chosen statuses show as a count of 2.
    status.selectedLabel = status.label;
    status.type = TableFilterType::multipleChoice;
    for (const auto &[code, name] : m_vm->getStatusList())
        status.options.append({code, name});
    status.selectedValues = m_vm->selectedStatuses();
    status.showCount = true;
    status.count = int(m_vm->selectedStatuses().size());
    status.onApply = [self](const QStringList &codes) {
        if (self)
            self->m_vm->applyStatusFilter(codes);
    };
    status.onClear = [self] {
        if (self)
            self->m_vm->applyStatusFilter({});
    };
    m_statusFilter->setParams(std::move(status));

    // The spinner stands in the table's place while a page loads: the table
    // is filled when its rows come, not first with the rows of the last
    // visit behind the spinner.
    if (m_vm->isLoading())
        m_rowsFromBefore = false;
    // The spinner stays up while m_rowsFromBefore holds, even with no load running. The first load
    // seen here clears the flag, and nothing in these methods sets it again.
    TableOrSpinner::show(m_tableOrSpinner, m_vm->isLoading() || m_rowsFromBefore, m_vm->failure());
    // The table keeps its old parameters during a load. The changed() that follows the end of the
    // load comes past this point and replaces them.
    if (m_vm->isLoading())
        return;

    DatatableParams params;
    params.rowsPerPage = ServiceBillRepository::kListPageSize;
    // This is the view model's total and not rows.size(): the table holds the rows of one page,
    // while its pagination has to cover them all.
    params.totalRows = int(m_vm->totalData());
    params.currentPage = m_vm->currentPage();
    // The sorted column is known by its index, here and in onSort() below. Moving a column in
    // params.columns therefore also means checking how the view model reads these indexes.
    params.sortColumnIndex = m_vm->sortColumnIndex();
    params.sortAscending = m_vm->sortAscending();
    params.showPagination = true;
    params.isStriped = true;
    params.rowHeight = 66;
    params.onPageChanged = [self](int page) {
        if (self)
            self->onPageChange(page);
    };
    const auto column = [](const char *heading) {
        DatatableColumn c;
        c.label = BillingLook::tr(key("table.header.") + QLatin1String(heading));
        return c;
    };
    // One handler serves the three sortable columns, which are told apart by the index passed in.
    // The columns for number, status, total and action get no handler.
    const auto sort = [self](int index, bool ascending) {
        if (self)
            self->m_vm->onSort(index, ascending);
    };
    DatatableColumn period = column("period");
    period.onSort = sort;
    DatatableColumn issued = column("date_of_issue");
    issued.onSort = sort;
    DatatableColumn due = column("due_date");
    due.onSort = sort;
    // Amounts line up at the right, under their heading.
    DatatableColumn total = column("total");
    total.numeric = true;
    // Seven columns, in the same order as the cells put together for each row below; a change to
    // one list needs the same change in the other.
    params.columns = {
        column("invoice_number"), period, issued, due, column("status"), total, column("action")};

    // Before the page's first load the table gets its columns only.
    const QList<ServiceBillVm::ServiceBillListData> &rows = m_vm->serviceBillList();
    // The flag is part of the loop condition, so while it holds not one row is made, even if the
    // view model still has rows from an earlier visit.
    for (int i = 0; !m_rowsFromBefore && i < rows.size(); ++i) {
        const ServiceBillVm::ServiceBillListData &row = rows.at(i);
        QWidget *periodCell = BillingLook::textCell(row.period, 72);
        periodCell->setObjectName(QStringLiteral("billPeriod%1").arg(i));
        QWidget *issuedCell = BillingLook::textCell(row.publishedDate, 92);
        issuedCell->setObjectName(QStringLiteral("billIssued%1").arg(i));
        QWidget *dueCell = BillingLook::textCell(row.dueDate, 92);
        dueCell->setObjectName(QStringLiteral("billDue%1").arg(i));
        auto *amount = BillingLook::label(row.grandTotal,
                                          BillingLook::font(FontFamily::mulish, 14, 700),
                                          QColor(AppColors::darkText));
        amount->setObjectName(QStringLiteral("billTotal%1").arg(i));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QWidget *statusWidget = statusCell(row.status);
        statusWidget->setObjectName(QStringLiteral("billStatus%1").arg(i));
        DatatableRow tableRow;
        // The widgets are made anew on each pass, so nothing may hold on to a cell across a
        // rebuild. The index in their object names starts at 0 on every page of the list.
        tableRow.cells = {invoiceCell(row.id, row.invoiceNumber, i),
                          periodCell,
                          issuedCell,
                          dueCell,
                          statusWidget,
                          amount,
                          actionCell(i)};
        params.rows.append(tableRow);
    }
    m_table->setParams(std::move(params));
    m_table->updateGeometry();
    // The stack takes over the table's new minimum height, so a longer page of rows makes the card
    // grow and the outer scroll area takes up the difference. It has to follow setParams(), or the
    // height would be that of the old rows.
    m_tableOrSpinner->setMinimumHeight(m_table->minimumSizeHint().height());
}

// Puts its frame together by hand: the bar on top, below it the settings drawer beside a card that
// holds a title. It takes no view model and loads nothing.
BillingScreen::BillingScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("billingScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarView(true, false));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    const AppDrawerModel menu = AppDrawerModel::setting();
    // The key marks the drawer entry to highlight; it is the same "service_bill" that
    // ServiceBillScreen::page() gives its frame.
    row->addWidget(new AppDrawer(menu.items,
                                 QStringLiteral("service_bill"),
                                 true,
                                 {},
                                 BillingLook::tr(QStringLiteral("drawer.setting"))));
    auto *holder = new QVBoxLayout;
    holder->setContentsMargins(24, 24, 24, 24);
    auto *card = new BillingLook::Card;
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(32, 32, 32, 32);
    auto *title = BillingLook::label(BillingLook::tr(QStringLiteral("drawer.billing")),
                                     BillingLook::font(FontFamily::poppins, 26, 600),
                                     QColor(AppColors::darkText));
    title->setObjectName(QStringLiteral("billingTitle"));
    cardColumn->addWidget(title);
    // Top alignment and the stretch after it keep the card at its own height; without them it
    // would be drawn out over the whole page.
    holder->addWidget(card, 0, Qt::AlignTop);
    holder->addStretch(1);
    row->addLayout(holder, 1);
    column->addLayout(row, 1);
}
