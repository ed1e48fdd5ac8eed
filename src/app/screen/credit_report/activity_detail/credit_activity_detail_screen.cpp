/*
 * Shows the files of one analysis session as a paged table, with a PDF download per row and a
 * legend of the statuses. The constructor builds the frame and listens to the view model; the
 * first show then selects page 1 and the session, and starts the load. After that, data flows one
 * way: the view model emits changed() and rebuild() remakes the subtitle and table from its state.
 * The look object decides the texts and whether a bank column exists. Callbacks and coroutines
 * hold QPointers, because the page can be gone when they run.
 */
#include "credit_activity_detail_screen.h"

#include "app/components/shared/analisa_popup/analisa_status_legend.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/upload_form/credit_activity_look.h"
#include "app/widgets/button.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/styled_text.h"
#include "credit_activity_detail_vm.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"
#include "utils/general_utils.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using ActivityTexts::label;

namespace {

// The text is limited to maxLines. Callers choose just the horizontal side through across; the
// vertical centring is added here, so they should not pass a vertical flag.
StyledText *cellText(const QString &text,
                     const QColor &colour,
                     const QString &name,
                     int maxLines,
                     Qt::Alignment across = Qt::AlignLeft)
{
    // In the middle of its box, as the row's badge and button are: a text at
    // the top of a taller box reads as a line above its row.
    auto *cell = new StyledText(text,
                                fixedTextStyle(FontFamily::mulish, 14, 400, colour, 1.25),
                                maxLines,
                                across | Qt::AlignVCenter);
    cell->setObjectName(name);
    return cell;
}

// A cell text that is never cut.
QLabel *wholeText(const QString &text,
                  const QColor &colour,
                  const QString &name,
                  Qt::Alignment alignment = Qt::AlignCenter)
{
    QLabel *cell = label(text, ActivityTexts::fontOf(FontFamily::mulish, 14, 400), colour);
    cell->setObjectName(name);
    // By default QLabel guesses the format and would render a name that looks like HTML as rich
    // text. Plain format shows the characters as they came.
    cell->setTextFormat(Qt::PlainText);
    cell->setAlignment(alignment);
    return cell;
}

} // namespace

CreditActivityDetailScreen::CreditActivityDetailScreen(CreditActivityDetailVm *vm,
                                                       QString activityDescription,
                                                       QString id,
                                                       QWidget *parent)
    : CreditActivityPageScreen(vm, parent)
    , m_vm(vm)
    , m_activityDescription(std::move(activityDescription))
    , m_id(std::move(id))
{
    // The body must exist before rebuild() runs, since that writes to m_subtitle and m_table. The
    // view model outlives the page and may still hold rows of an earlier visit, so loading is
    // switched on last, before the first load is even asked for.
    setUpFrame(QStringLiteral("ActivityDetailScreen"), buildBody());
    connect(vm, &CreditActivityDetailVm::changed, this, &CreditActivityDetailScreen::rebuild);
    rebuild();
    setLoading(true);
}

// replace() edits in place, so it works on a copy. With a total of 12, "[TotalBerkas] files"
// becomes "12 files"; a text without the mark comes back unchanged.
QString CreditActivityDetailScreen::subtitleText(const QString &text, qint64 total)
{
    QString shown = text;
    return shown.replace(QStringLiteral("[TotalBerkas]"), QString::number(total));
}

// Creates the parts that stay for the page's life. The heading is final here, while the subtitle
// starts empty and the table without columns or rows; rebuild() fills both.
QWidget *CreditActivityDetailScreen::buildBody()
{
    const ActivityTexts::Card card = ActivityTexts::card(QStringLiteral("activityCard"),
                                                         QStringLiteral("activityContent"),
                                                         QStringLiteral("activityScroll"));
    QVBoxLayout *column = card.column;
    auto *heading = label(m_activityDescription,
                          ActivityTexts::fontOf(FontFamily::poppins, 18, 600),
                          QColor(AppColors::darkText));
    heading->setObjectName(QStringLiteral("activityDetailHeading"));
    heading->setWordWrap(true);
    heading->setTextFormat(Qt::PlainText);
    column->addWidget(heading);
    column->addSpacing(16);

    auto *line = new QHBoxLayout;
    line->setSpacing(16);
    m_subtitle = label(
        QString(), ActivityTexts::fontOf(FontFamily::mulish, 14, 400), QColor(AppColors::darkText));
    m_subtitle->setObjectName(QStringLiteral("activityDetailSubheading"));
    m_subtitle->setWordWrap(true);
    m_subtitle->setTextFormat(Qt::PlainText);
    line->addWidget(m_subtitle, 1);
    auto *legend = new ActivityLink(m_look->detailText(QStringLiteral("button_pelajari_status")),
                                    ActivityTexts::fontOf(FontFamily::poppins, 14, 500),
                                    QColor(AppColors::primary),
                                    true,
                                    QStringLiteral("help_outline"));
    legend->setObjectName(QStringLiteral("activityLegendLink"));
    QPointer<CreditActivityDetailScreen> self(this);
    connect(legend, &QAbstractButton::clicked, this, [self] {
        if (self)
            self->showStatusLegend();
    });
    line->addWidget(legend, 0, Qt::AlignTop);
    column->addLayout(line);
    column->addSpacing(24);

    DatatableParams tableParams;
    tableParams.rowsPerPage = CreditActivityDetailVm::kPageSize;
    // rebuild() replaces these parameters as a whole, so a new row height has to be set there too.
    tableParams.rowHeight = 85;
    tableParams.showPagination = true;
    m_table = new Datatable(tableParams);
    m_table->setObjectName(QStringLiteral("activityDetailTable"));
    column->addWidget(tableOrSpinner(m_table));
    column->addStretch(1);
    return card.outer;
}

void CreditActivityDetailScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the page becomes visible again, for instance after being
    // hidden. The flag keeps the first load to once per page object.
    if (m_entered)
        return;
    m_entered = true;
    // After the first frame: page 1 of the route's session.
    QPointer<CreditActivityDetailScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_vm)
            return;
        // The page is set before the session because setAnalysisId() may emit changed() at once,
        // and the rebuild() it triggers reads the current page. The load comes last, as the
        // request uses the stored session id.
        self->m_vm->setCurrentPage(1);
        self->m_vm->setAnalysisId(self->m_id);
        self->load(1, true);
    });
}

void CreditActivityDetailScreen::downloadPdf(const QString &fileId, const QString &fileName)
{
    // The overlay goes up before the download starts, and doDownloadPdf() takes it down. The
    // returned task can be dropped: a QCoro task starts at once and runs on without its handle.
    FullScreenLoading::show(this);
    doDownloadPdf(fileId, fileName);
}

// The strings are taken by value so that they live in the coroutine's frame; references could
// dangle once the caller returns during the wait.
QCoro::Task<> CreditActivityDetailScreen::doDownloadPdf(QString fileId, QString fileName)
{
    QPointer<CreditActivityDetailScreen> self(this);
    QPointer<CreditActivityDetailVm> vm(m_vm);
    if (vm)
        co_await vm->downloadPdf(fileId, fileName, this);
    // The page may have been deleted during the wait, so the overlay is hidden through the guarded
    // pointer. This point is reached after a failed or cancelled download as well as a saved one.
    if (self)
        FullScreenLoading::hide(self);
}

void CreditActivityDetailScreen::showStatusLegend()
{
    ModalLayer *layer = ModalLayer::of(this);
    // Without a modal layer for this page the click does nothing.
    if (!layer)
        return;
    ModalOptions options;
    options.barrierDismissible = true;
    layer->showDialog(new AnalisaPopupActivityDetailStatus(nullptr, !m_look->bankStatement),
                      options);
}

// Runs once from the constructor and again on each changed(). It makes new cell widgets every
// time, so no pointer to a cell should be kept across calls.
void CreditActivityDetailScreen::rebuild()
{
    if (!m_vm)
        return;
    const qint64 total = m_vm->total().value_or(0);
    // A failed load knows no count: "0" would read as an empty session.
    const QString subheader = m_look->detailText(QStringLiteral("subheader"));
    if (m_vm->failure())
        m_subtitle->setText(
            QString(subheader).replace(QStringLiteral("[TotalBerkas]"), QStringLiteral("-")));
    else
        m_subtitle->setText(subtitleText(subheader, total));

    DatatableParams params;
    params.rowsPerPage = CreditActivityDetailVm::kPageSize;
    params.totalRows = int(total);
    params.currentPage = m_vm->currentPage();
    params.rowHeight = 85;
    params.showPagination = true;
    params.isStriped = false;
    QPointer<CreditActivityDetailScreen> self(this);
    params.onPageChanged = [self](int page) {
        if (self)
            self->onPageChange(page);
    };
    // The bank statements name each file's bank; their headings from the bank on are centred.
    QList<const char *> endings{"no", "nama_berkas", "status_berkas", "keterangan", "aksi"};
    if (m_look->bankStatement)
        endings.insert(2, "nama_bank");
    // Headings and cells are matched by position, so this list and the cells of each row below
    // must keep the same order, with the bank at index 2 in both.
    for (qsizetype i = 0; i < endings.size(); ++i) {
        DatatableColumn column;
        column.label =
            m_look->detailText(QStringLiteral("table.header.") + QLatin1String(endings.at(i)));
        // Index 2 is the bank for bank statements and the status badge otherwise; the number and
        // file name before it keep the default heading alignment.
        if (i >= 2)
            column.headingAlignment = Qt::AlignCenter;
        params.columns.append(column);
    }
    const QColor grey(AppColors::secondaryText);
    // Counts rows from 0 on this page and serves just the object names. The number shown runs
    // across pages, so the first row of page 2 reads "11." but is named activityFileNumber0.
    int index = 0;
    for (const CreditActivityDetailData &row : m_vm->activityDetailList()) {
        auto *number = cellText(QString::number(row.number) + QLatin1Char('.'),
                                QColor(AppColors::black),
                                QStringLiteral("activityFileNumber%1").arg(index),
                                1);
        number->setMinimumWidth(32);
        QWidget *name = nullptr;
        QWidget *bank = nullptr;
        if (m_look->bankStatement) {
            // Shown whole on one line: a long one widens its column.
            name = wholeText(GeneralUtils::oneLine(row.fileName),
                             grey,
                             QStringLiteral("activityFileName%1").arg(index),
                             Qt::AlignLeft | Qt::AlignVCenter);
            bank = wholeText(row.bankName, grey, QStringLiteral("activityFileBank%1").arg(index));
        } else {
            StyledText *cut = cellText(GeneralUtils::oneLine(row.fileName),
                                       grey,
                                       QStringLiteral("activityFileName%1").arg(index),
                                       2);
            cut->setMinimumWidth(180);
            // The fixed height gives names of one and two lines the same box, in which cellText()
            // centres them.
            cut->setFixedHeight(36);
            name = cut;
        }
        const std::optional<AnalisaStatus::StatusBadge> badge =
            AnalisaStatus::detailBadgeFor(m_look->statusScreen, row.status);
        QWidget *status = nullptr;
        // A status that has no badge gets an empty box of fixed size, so the row still has a
        // widget in that position and the later cells do not shift.
        if (badge) {
            status = AnalisaStatus::makeBadge(*badge, 130);
        } else {
            status = new QWidget;
            status->setFixedSize(130, 26);
        }
        status->setObjectName(QStringLiteral("activityFileBadge%1").arg(index));
        QWidget *remark = nullptr;
        if (m_look->bankStatement) {
            remark =
                wholeText(row.description, grey, QStringLiteral("activityFileRemark%1").arg(index));
        } else {
            // Under its centred heading, as the bank statements' whole remark is.
            StyledText *cut = cellText(row.description,
                                       grey,
                                       QStringLiteral("activityFileRemark%1").arg(index),
                                       2,
                                       Qt::AlignHCenter);
            cut->setMinimumWidth(160);
            cut->setFixedHeight(36);
            remark = cut;
        }
        ButtonParams pdf;
        pdf.label = m_look->detailText(QStringLiteral("table.content.button_download_pdf"));
        pdf.type = ButtonType::lightBluePrimary;
        pdf.size = ButtonSize::small;
        pdf.width = 118;
        pdf.height = 37;
        pdf.padding = QMargins(8, 0, 8, 0); // the fixed width leaves no room for more
        pdf.icon = IconLook{sharedIcon(ControlIcons::named("download").resourcePath()),
                            18,
                            QColor(AppColors::primary)};
        // row refers into the view model's list, which another load can replace while the button
        // exists. The handler therefore keeps its own copies of the id and name.
        const QString fileId = row.fileId;
        const QString fileName = row.fileName;
        pdf.onPressed = [self, fileId, fileName] {
            if (self)
                self->downloadPdf(fileId, fileName);
        };
        auto *pdfButton = new Button(pdf);
        pdfButton->setObjectName(QStringLiteral("activityPdf%1").arg(index));

        DatatableRow tableRow;
        // The bank is inserted after the name, at the same index as its heading; for the other
        // backends bank is null and the row keeps five cells.
        tableRow.cells = {number, name, status, remark, pdfButton};
        if (bank)
            tableRow.cells.insert(2, bank);
        params.rows.append(tableRow);
        ++index;
    }
    m_table->setParams(std::move(params));
    m_table->updateGeometry();
    // Read after setParams(), because the hint depends on the new rows: ten rows of 85 alone take
    // 850. Raising the holder's minimum makes room for them instead of letting the layout squeeze
    // the table.
    m_tableOrSpinner->setMinimumHeight(m_table->minimumSizeHint().height());
}
