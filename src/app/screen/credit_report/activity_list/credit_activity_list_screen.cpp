/*
 * Shows one backend's analysis sessions as a paged table, and reworks the page when the view model
 * or the package setting reports a change. The first show queues the entry step: it goes to page 1
 * and loads, or for bank statements reads the package first and stops there if none came back.
 * Buttons in the rows start coroutines that hold QPointers to the screen and the view model, since
 * either may go while an answer is awaited. While the spinner is up, rebuild marks the table as
 * behind instead of filling it, and loadingEnds catches up.
 */
#include "credit_activity_list_screen.h"

#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/components/shared/analisa_popup/analisa_status_legend.h"
#include "app/components/shared/banner/not_available_banner.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/popup_bantuan_cs.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/popup/t_snack_bar.h"
#include "app/components/shared/upload_form/credit_activity_look.h"
#include "app/widgets/button.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/ttooltip.h"
#include "credit_activity_list_vm.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using ActivityTexts::label;

namespace {

IconLook iconOf(const char *name, int size, const QColor &colour)
{
    return IconLook{sharedIcon(ControlIcons::named(name).resourcePath()), size, colour};
}

// A text of at most two lines in a box of the given width, closed with an ellipsis.
StyledText *twoLines(const QString &text, int width, const QString &name)
{
    // A single line sits on the row's middle like the badge beside it.
    auto *cell = new StyledText(
        text,
        fixedTextStyle(FontFamily::mulish, 14, 400, QColor(AppColors::darkText), 1.25),
        2,
        Qt::AlignLeft | Qt::AlignVCenter);
    cell->setObjectName(name);
    // Two lines of 14 at the factor 1.25 come to 35, so they fit in 36. The fixed size also keeps
    // the cell the same height for a short and a long text.
    cell->setFixedSize(width, 36);
    return cell;
}

} // namespace

// The setting argument counts for bank statements alone. For the other lists m_setting stays null
// even if one is passed, and the rest of the class reads that null as "there is no package step",
// so it has to be settled before the first rebuild.
CreditActivityListScreen::CreditActivityListScreen(CreditActivityListVm *vm,
                                                   QWidget *parent,
                                                   AnalisaMutasiRekeningSettingVm *setting)
    : CreditActivityPageScreen(vm, parent)
    , m_vm(vm)
{
    if (m_look->bankStatement)
        m_setting = setting ? setting : &AnalisaMutasiRekeningSettingVm::appWide();
    // buildBody creates m_table and, for bank statements, the stack and the notice. It has to run
    // before rebuild and fillTable, which work on them.
    setUpFrame(QStringLiteral("ActivityListScreen"), buildBody());
    // The screen is the receiver here and below, so Qt drops both connections when it is
    // destroyed. The view model and the setting can go on emitting after that.
    connect(vm, &CreditActivityListVm::changed, this, &CreditActivityListScreen::rebuild);
    if (m_setting)
        connect(m_setting,
                &AnalisaMutasiRekeningSettingVm::changed,
                this,
                &CreditActivityListScreen::rebuild);
    rebuild();
    // Its columns before the page's first load: the rows of an earlier
    // visit the view model holds are not shown, even behind the spinner.
    fillTable(false);
    // Raised in the constructor so that the page opens on the spinner; the load itself waits for
    // showEvent.
    setLoading(true);
}

// The banner is created without a parent. It belongs to the QStackedWidget once buildBody has
// added it there.
QWidget *CreditActivityListScreen::buildBanner()
{
    auto *text = new QLabel;
    text->setObjectName(QStringLiteral("activityBannerText"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setMaximumWidth(600);
    text->setFont(ActivityTexts::fontOf(FontFamily::mulish, 16, 400));
    text->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                            .arg(QColor(AppColors::secondaryText).name()));
    // The label renders rich text, so the copy is escaped part by part: an "&" in a translation
    // becomes "&amp;" and shows as typed. The bold tags must be added after the escaping, as
    // below, or they would appear as text.
    const auto part = [this](const char *ending) {
        return m_look->listText(QStringLiteral("not_available.subheader.") + QLatin1String(ending))
            .toHtmlEscaped();
    };
    text->setText(part("part_one") + QStringLiteral("<b>") + part("part_two") +
                  QStringLiteral("</b>") + part("part_three"));
    NotAvailableBannerParams banner;
    banner.title = m_look->listText(QStringLiteral("not_available.header"));
    banner.description = text;
    banner.buttonText = m_look->listText(QStringLiteral("not_available.button"));
    // The handler captures the look and not the screen, so pressing the button needs nothing from
    // this object. The look has to outlive the banner for this to hold.
    const CreditActivityLook *look = m_look;
    banner.onPressed = [look] { look->pushSetting(); };
    auto *widget = new NotAvailableBanner(banner);
    widget->setObjectName(QStringLiteral("activityNotAvailableBanner"));
    return widget;
}

// Lays out the heading, the subheading and the table area, and returns the card's outer widget for
// the page frame. The bank-statement parts are created under m_look->bankStatement; in the other
// lists m_contentOrBanner and m_keptNotice stay null, and rebuild tests them before use.
QWidget *CreditActivityListScreen::buildBody()
{
    const ActivityTexts::Card card = ActivityTexts::card(QStringLiteral("activityCard"),
                                                         QStringLiteral("activityContent"),
                                                         QStringLiteral("activityScroll"));
    QVBoxLayout *column = card.column;
    auto *heading = label(m_look->listText(QStringLiteral("header")),
                          ActivityTexts::fontOf(FontFamily::poppins, 20, 600),
                          QColor(AppColors::darkText));
    heading->setObjectName(QStringLiteral("activityHeading"));
    heading->setWordWrap(true);
    column->addWidget(heading);
    column->addSpacing(8);
    auto *subheading = label(m_look->listText(QStringLiteral("subheader")),
                             ActivityTexts::fontOf(FontFamily::mulish, 16, 400),
                             QColor(AppColors::secondaryText));
    subheading->setObjectName(QStringLiteral("activitySubheading"));
    subheading->setWordWrap(true);
    column->addWidget(subheading);
    column->addSpacing(24);

    // The upload button, the legend link and the table; for the bank statements they
    // share their place with the banner of a bank without a package.
    auto *tableArea = new QWidget;
    tableArea->setObjectName(QStringLiteral("activityTableArea"));
    auto *contentColumn = new QVBoxLayout(tableArea);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(16);
    ButtonParams upload;
    upload.label = AppCopy::instance().tr(m_look->uploadKey);
    upload.type = ButtonType::primary;
    upload.size = ButtonSize::medium;
    upload.height = 45;
    upload.icon = iconOf("file_upload_outlined", 18, QColor(AppColors::white));
    upload.mainAxisSize = MainAxisSize::min;
    const CreditActivityLook *look = m_look;
    upload.onPressed = [look] { look->pushUpload(); };
    auto *uploadButton = new Button(upload);
    uploadButton->setObjectName(QStringLiteral("activityUploadButton"));
    actions->addWidget(uploadButton);
    actions->addStretch(1);
    auto *legend = new ActivityLink(m_look->listText(QStringLiteral("button_pelajari_status")),
                                    ActivityTexts::fontOf(FontFamily::poppins, 14, 500),
                                    QColor(AppColors::secondaryText),
                                    true,
                                    QStringLiteral("help_outline"));
    legend->setObjectName(QStringLiteral("activityLegendLink"));
    QPointer<CreditActivityListScreen> self(this);
    connect(legend, &QAbstractButton::clicked, this, [self] {
        if (self)
            self->showStatusLegend();
    });
    actions->addWidget(legend);
    contentColumn->addLayout(actions);
    contentColumn->addSpacing(24);

    // fillTable later hands the table a whole new set of parameters with these same values. A
    // change to the row height or the paging belongs in both places, or the look would jump at the
    // first fill.
    DatatableParams tableParams;
    tableParams.rowsPerPage = CreditActivityListVm::kPageSize;
    tableParams.rowHeight = 79;
    tableParams.showPagination = true;
    tableParams.isStriped = true;
    m_table = new Datatable(tableParams);
    m_table->setObjectName(QStringLiteral("activityTable"));
    contentColumn->addWidget(tableOrSpinner(m_table));
    if (m_look->bankStatement) {
        // A package kept from an earlier read: its rows show, with the failed
        // package read told above them.
        m_keptNotice = new LoadFailurePanel(QStringLiteral("activityPackageNotice"));
        m_keptNotice->setMinimumHeight(160);
        // Hidden until rebuild finds a kept package together with a failed read.
        m_keptNotice->hide();
        QPointer<CreditActivityListScreen> guard(this);
        // The returned task is dropped here, as it is at the other starts. A QCoro task begins at
        // once and runs on without its handle, so the coroutine has to check for itself, after a
        // co_await, that the screen still exists.
        m_keptNotice->setOnRetry([guard] {
            if (guard)
                guard->enterWithPackage();
        });
        column->addWidget(m_keptNotice);
        // rebuild switches this stack by number: index 0 is the table area and index 1 the banner.
        // The two addWidget calls must keep this order.
        m_contentOrBanner = new QStackedWidget;
        m_contentOrBanner->addWidget(tableArea);
        m_contentOrBanner->addWidget(buildBanner());
        column->addWidget(m_contentOrBanner);
    } else {
        column->addWidget(tableArea);
    }
    column->addStretch(1);
    return card.outer;
}

// Qt sends a show event each time a hidden widget is shown again. m_entered lets the first one
// through, so coming back to the same screen object keeps its page and its rows and starts no
// second load.
void CreditActivityListScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_entered)
        return;
    m_entered = true;
    // After the first frame: back to page 1, whatever the last visit showed.
    QPointer<CreditActivityListScreen> self(this);
    // The zero timer fires once control is back in the event loop. The view model can be gone by
    // then, and self is tested first because m_vm is a member and may be read only while the
    // screen lives.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_vm)
            return;
        if (self->m_setting) {
            self->enterWithPackage();
            return;
        }
        // The page number is set before the load so that the pager and the request agree from the
        // start.
        self->m_vm->setCurrentPage(1);
        self->load(1, true);
    });
}

// Runs on the first entry and again from both retries, the one in the table's place and the one on
// the kept notice. With a package it leaves the spinner up and hands over to load; without one it
// has to end the spinner itself, because no load follows.
QCoro::Task<> CreditActivityListScreen::enterWithPackage()
{
    QPointer<CreditActivityListScreen> self(this);
    QPointer<AnalisaMutasiRekeningSettingVm> setting(m_setting);
    if (!setting)
        co_return;
    setLoading(true);
    const std::optional<AmrPaket> paket = co_await setting->getCurrentPaket();
    // The screen is checked before m_vm, since after the wait even reading the member needs a
    // living screen.
    if (!self || !m_vm)
        co_return;
    // Without a package the banner shows and nothing is asked for; a package
    // that could not be read is told in the table's place instead.
    if (!paket) {
        // (The main backend's own 401 has signed out already.)
        setLoading(false);
        // Comes after the spinner has ended, as rebuild skips the table while a load is on. It
        // also brings up the banner if the answer was that there is no package.
        rebuild();
        co_return;
    }
    m_vm->setCurrentPage(1);
    load(1, true);
}

// A failed package read counts here just while no package is held. With one kept from before, the
// rows can still be shown and the failure goes to m_keptNotice, so the page's own failure, if
// there is one, is reported instead.
std::optional<LoadFailure> CreditActivityListScreen::shownFailure() const
{
    if (m_setting && !m_setting->currentPaket() && m_setting->paketFailure())
        return m_setting->paketFailure();
    return CreditActivityPageScreen::shownFailure();
}

// Tests the same condition as shownFailure, so that the button repeats the read whose failure is
// on display. The two conditions have to change together.
void CreditActivityListScreen::retry()
{
    if (m_setting && !m_setting->currentPaket() && m_setting->paketFailure())
        enterWithPackage();
    else
        refresh();
}

void CreditActivityListScreen::refreshRow(const QString &analysisId, const QString &packageLabel)
{
    // The bank statements ask first (the package may have no refresh), then reload
    // under the veil; the credit reports do both under it.
    if (!m_look->bankStatement)
        FullScreenLoading::show(this);
    // The veil is already up here for the credit reports; doRefreshRow raises it later for bank
    // statements and takes it down for both.
    doRefreshRow(analysisId, packageLabel);
}

// Takes its strings by value because it resumes after refreshRow has returned, when references to
// the caller's strings could dangle. It first asks the backend to refresh the session and then
// fetches the page, as the refresh itself brings no new rows.
QCoro::Task<> CreditActivityListScreen::doRefreshRow(QString analysisId, QString packageLabel)
{
    QPointer<CreditActivityListScreen> self(this);
    QPointer<CreditActivityListVm> vm(m_vm);
    // Mirrors the test in refreshRow and tells whether the veil was raised there. If the two
    // differed, the veil would be shown twice or not at all.
    const bool veiled = !m_look->bankStatement;
    bool supported = true;
    if (vm)
        supported = co_await vm->refreshStatusActivity(analysisId, packageLabel);
    if (self && !supported) {
        showNotSupported();
        co_return;
    }
    if (self && !veiled)
        FullScreenLoading::show(self);
    if (self && vm) {
        // The fetch below goes straight to the view model and not through load, so earlier loads
        // are superseded by hand first.
        supersedeLoads();
        // The page number is read after the refresh has been answered. If the user went from page
        // 2 to page 3 meanwhile, page 3 is the one fetched.
        co_await vm->getActivityList(vm->currentPage());
    }
    if (self) {
        // The direct fetch does not pass through load, so the spinner is ended here, along with
        // the veil. This also runs when the view model has gone and nothing was fetched.
        setLoading(false);
        FullScreenLoading::hide(self);
    }
}

// Does nothing when no modal layer is found for the screen, as do the help and the legend below.
void CreditActivityListScreen::showNotSupported()
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;
    auto *text =
        ActivityTexts::label(m_look->listText(QStringLiteral("table.content.desc_not_supported_2")),
                             ActivityTexts::fontOf(FontFamily::mulish, 16, 400),
                             QColor(AppColors::secondaryText));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    auto *popup =
        new PopupConfirm(m_look->listText(QStringLiteral("table.content.desc_not_supported_1")),
                         {text},
                         std::nullopt,
                         std::nullopt,
                         {},
                         QStringLiteral("OK"));
    popup->setObjectName(QStringLiteral("activityNotSupportedPopup"));
    ModalOptions options;
    // A click beside the popup leaves it open, so that the message is not lost by accident. The
    // status legend is mere reference text and allows such a click.
    options.barrierDismissible = false;
    layer->showDialog(popup, options);
}

// The veil goes up before the coroutine starts, and doDownloadExcel takes it down at its end.
void CreditActivityListScreen::downloadExcel(const QString &analysisId)
{
    FullScreenLoading::show(this);
    doDownloadExcel(analysisId);
}

QCoro::Task<> CreditActivityListScreen::doDownloadExcel(QString analysisId)
{
    QPointer<CreditActivityListScreen> self(this);
    QPointer<CreditActivityListVm> vm(m_vm);
    // The screen goes along as the parent for the save dialog. Whether the download worked is not
    // looked at here: the veil is hidden after the wait in either case, and also when there was no
    // view model to ask.
    if (vm)
        co_await vm->downloadExcel(analysisId, this);
    if (self)
        FullScreenLoading::hide(self);
}

void CreditActivityListScreen::copyId(const QString &sessionId)
{
    // The id as the backend sent it, whatever case the tooltip shows.
    QGuiApplication::clipboard()->setText(sessionId);
    // The clipboard is set before this, so the copy succeeds even where no messenger is found;
    // just the confirmation is left out.
    if (SnackBarMessenger *messenger = SnackBarMessenger::of(this))
        messenger->showSnackBar(
            tSnackBar::show(m_look->listText(QStringLiteral("success_copy_id"))));
}

void CreditActivityListScreen::showHelp()
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;
    ModalOptions options;
    options.barrierDismissible = false;
    layer->showDialog(new PopupBantuanCS, options); // not awaited: the popup closes itself
}

void CreditActivityListScreen::showStatusLegend()
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;
    ModalOptions options;
    options.barrierDismissible = true;
    layer->showDialog(new AnalisaPopupActivityStatus(nullptr, !m_look->bankStatement), options);
}

// The status decides between a link to the session's files and plain text. Both get the same fixed
// size, so ids line up down the column whichever form they take.
QWidget *CreditActivityListScreen::idCell(const CreditActivityData &row, int index)
{
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("activityIdCell%1").arg(index));
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QWidget *text = nullptr;
    const AnalisaStatus::SessionStatusTable &table =
        AnalisaStatus::sessionTable(m_look->statusScreen);
    if (table.linksToDetail(row.status)) {
        auto *link = new ActivityLink(row.sessionId,
                                      ActivityTexts::fontOf(FontFamily::mulish, 14, 600),
                                      QColor(AppColors::primary),
                                      true);
        link->setObjectName(QStringLiteral("activityIdLink%1").arg(index));
        const CreditActivityLook *look = m_look;
        const QString name = row.sessionName;
        // Two ids are in play: the session id is shown and copied, while the analysis id is what
        // the detail page, the refresh and the download ask for.
        const QString id = row.analysisId;
        // The handler keeps copies of the strings and not the row. The row is a reference into the
        // view model's list, which a later load replaces while this link may still exist.
        connect(link, &QAbstractButton::clicked, this, [look, name, id] {
            look->pushDetail(name, id);
        });
        text = link;
    } else {
        auto *plain = new ElidedLabel;
        plain->setObjectName(QStringLiteral("activityIdText%1").arg(index));
        plain->setFont(ActivityTexts::fontOf(FontFamily::mulish, 14, 400));
        plain->setColor(QColor(AppColors::darkText));
        plain->setText(row.sessionId);
        text = plain;
    }
    text->setFixedSize(64, 16);
    // At 64 wide the id is usually cut, so the tooltip carries it in full, in upper case.
    auto *tip = new TTooltip(row.sessionId.toUpper(), text, false, 10);
    tip->setObjectName(QStringLiteral("activityIdTooltip%1").arg(index));
    column->addWidget(tip, 0, Qt::AlignLeft);

    ButtonParams copy;
    copy.label = m_look->listText(QStringLiteral("table.content.button_copy_id"));
    copy.type = ButtonType::grey;
    copy.size = ButtonSize::small;
    // The id of 16, the gap of 8 and this button of 22 come to 46, which leaves room within the
    // row height of 79.
    copy.height = 22;
    copy.fontSize = 11;
    copy.padding = QMargins(8, 0, 8, 0);
    copy.icon = iconOf("content_copy", 12, QColor(AppColors::secondaryText));
    copy.mainAxisSize = MainAxisSize::min;
    QPointer<CreditActivityListScreen> self(this);
    const QString sessionId = row.sessionId;
    copy.onPressed = [self, sessionId] {
        if (self)
            self->copyId(sessionId);
    };
    auto *copyButton = new Button(copy);
    copyButton->setObjectName(QStringLiteral("activityCopyButton%1").arg(index));
    column->addWidget(copyButton, 0, Qt::AlignLeft);
    return cell;
}

// A status with no badge still yields a widget, an empty one as wide as a badge, so the row has
// something to place in its status column.
QWidget *CreditActivityListScreen::badgeCell(const CreditActivityData &row, int index) const
{
    const std::optional<AnalisaStatus::StatusBadge> badge =
        AnalisaStatus::listBadgeFor(m_look->statusScreen, row.status);
    QWidget *cell = nullptr;
    if (badge) {
        cell = AnalisaStatus::makeBadge(*badge, 130);
    } else {
        cell = new QWidget;
        cell->setFixedSize(130, 26);
    }
    cell->setObjectName(QStringLiteral("activityBadge%1").arg(index));
    return cell;
}

// The action comes from the same session table that decides on the id's link, looked up by the raw
// status. A status without an action gives an empty cell, not a null one.
QWidget *CreditActivityListScreen::actionCell(const CreditActivityData &row, int index)
{
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("activityActionCell%1").arg(index));
    // Matches the fixed width of the Excel button, so the column is as wide on a page where no row
    // offers a download.
    cell->setMinimumWidth(100);
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    QPointer<CreditActivityListScreen> self(this);
    const QString id = row.analysisId;
    const QString packageLabel = row.packageLabel;
    // Captures by reference, which holds because it is called within this function alone. The
    // click handlers below run much later and therefore capture copies. The name carries a %1 for
    // the row: "activityRefresh%1" on row 3 becomes "activityRefresh3".
    const auto link = [&](const QString &ending, const char *icon, const QString &name) {
        auto *button = new ActivityLink(m_look->listText(ending),
                                        ActivityTexts::fontOf(FontFamily::poppins, 14, 500),
                                        QColor(AppColors::primary),
                                        false,
                                        QString::fromLatin1(icon));
        button->setObjectName(name.arg(index));
        return button;
    };
    // The switch has no default, so a compiler that checks enum switches can point out an action
    // added later and not handled here.
    switch (AnalisaStatus::sessionTable(m_look->statusScreen).actionFor(row.status)) {
    case AnalisaStatus::RowAction::refresh: {
        auto *refresh = link(QStringLiteral("table.content.button_refresh"),
                             "refresh",
                             QStringLiteral("activityRefresh%1"));
        connect(refresh, &QAbstractButton::clicked, this, [self, id, packageLabel] {
            if (self)
                self->refreshRow(id, packageLabel);
        });
        line->addWidget(refresh);
        break;
    }
    case AnalisaStatus::RowAction::downloadExcel: {
        ButtonParams excel;
        excel.label = AppCopy::instance().tr(m_look->excelButtonKey);
        excel.type = ButtonType::lightBluePrimary;
        excel.size = ButtonSize::small;
        excel.width = 100;
        excel.height = 37;
        excel.padding = QMargins(8, 0, 8, 0); // the fixed width leaves no room for more
        excel.icon = iconOf("download", 18, QColor(AppColors::primary));
        excel.onPressed = [self, id] {
            if (self)
                self->downloadExcel(id);
        };
        auto *button = new Button(excel);
        button->setObjectName(QStringLiteral("activityExcel%1").arg(index));
        line->addWidget(button);
        break;
    }
    case AnalisaStatus::RowAction::help: {
        auto *help = link(QStringLiteral("table.content.button_bantuan"),
                          "support_agent",
                          QStringLiteral("activityHelp%1"));
        connect(help, &QAbstractButton::clicked, this, [self] {
            if (self)
                self->showHelp();
        });
        line->addWidget(help);
        break;
    }
    case AnalisaStatus::RowAction::none:
        break;
    }
    // Takes up the free width, which keeps the action at the left edge of the cell.
    line->addStretch(1);
    return cell;
}

// Runs for changes of the view model and of the package setting alike. The banner and the notice
// are updated even while a load is on; the table has to wait for its end.
void CreditActivityListScreen::rebuild()
{
    if (!m_vm)
        return;
    // The banner says the bank has no package: only once that is known, not
    // while the package is still being read.
    if (m_contentOrBanner)
        m_contentOrBanner->setCurrentIndex(m_setting && m_setting->paketKnown() &&
                                                   !m_setting->currentPaket() &&
                                                   !m_setting->paketFailure()
                                               ? 1
                                               : 0);
    if (m_keptNotice) {
        // The counterpart of shownFailure: package and failure together show this notice, while a
        // failure without a package shows in the table's place. One package failure is therefore
        // not told twice.
        const bool kept = m_setting && m_setting->currentPaket() && m_setting->paketFailure();
        if (kept)
            m_keptNotice->setFailure(*m_setting->paketFailure());
        m_keptNotice->setVisible(kept);
    }
    // The spinner stands in the table's place while a page loads: the table
    // is filled when it shows, not first with the rows of the last visit
    // behind the spinner, nor again for each answer about the package.
    if (isLoading()) {
        // Remembers the skipped fill for loadingEnds. Without the mark, rows that arrived behind
        // the spinner would not reach the table.
        m_tableBehind = true;
        return;
    }
    fillTable();
}

// Filling clears the mark, so a second call does nothing until another change has been skipped.
void CreditActivityListScreen::loadingEnds()
{
    if (m_tableBehind)
        fillTable();
}

// Builds the complete parameters afresh, with new cell widgets for the rows. Without rows it still
// sets the columns, the total and the page, and leaves the table marked as behind so that the next
// end of loading fills it.
void CreditActivityListScreen::fillTable(bool withRows)
{
    m_tableBehind = !withRows;
    DatatableParams params;
    params.rowsPerPage = CreditActivityListVm::kPageSize;
    // The total covers the whole list, not this page: 23 sessions at ten to a page need three
    // pages. Before the first answer it is unknown and counts as 0.
    params.totalRows = int(m_vm->total().value_or(0));
    params.currentPage = m_vm->currentPage();
    params.rowHeight = 79;
    params.showPagination = true;
    params.isStriped = true;
    QPointer<CreditActivityListScreen> self(this);
    params.onPageChanged = [self](int page) {
        if (self)
            self->onPageChange(page);
    };
    // These six headers and the six entries of tableRow.cells below are matched by position, so a
    // column has to be added or moved in both.
    for (const char *ending :
         {"id", "nama_pengguna", "deskripsi", "tanggal_unggah", "status", "aksi"}) {
        DatatableColumn column;
        column.label = m_look->listText(QStringLiteral("table.header.") + QLatin1String(ending));
        params.columns.append(column);
    }
    // Counts rows within the page, from 0, so object names such as "activityUser0" come back on
    // every page.
    int index = 0;
    const QList<CreditActivityData> noRows;
    for (const CreditActivityData &row : withRows ? m_vm->activityList() : noRows) {
        StyledText *user = twoLines(row.userName, 120, QStringLiteral("activityUser%1").arg(index));
        StyledText *description = twoLines(row.sessionName,
                                           m_look->descriptionWidth,
                                           QStringLiteral("activityDescription%1").arg(index));
        StyledText *time =
            twoLines(row.createdAt, 130, QStringLiteral("activityTime%1").arg(index));
        // twoLines fixed the width at 130. Lowering the minimum alone lets this column shrink to
        // 110 when space is short, while 130 stays its maximum.
        time->setMinimumWidth(110);
        DatatableRow tableRow;
        // The name and the description can be cut after two lines, so their tooltips hold the
        // whole text. The upload time is short and goes in bare.
        tableRow.cells = {idCell(row, index),
                          new TTooltip(row.userName, user, true, 24),
                          new TTooltip(row.sessionName, description, true, 24),
                          time,
                          badgeCell(row, index),
                          actionCell(row, index)};
        params.rows.append(tableRow);
        ++index;
    }
    m_table->setParams(std::move(params));
    m_table->updateGeometry();
    // The height hint depends on the rows just set, so this must follow setParams. It makes the
    // holder of table and spinner tall enough for the new page.
    m_tableOrSpinner->setMinimumHeight(m_table->minimumSizeHint().height());
}
