#include "lbbpr_list_screen.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/table_or_spinner.h"
#include "app/components/shared/datepicker/indonesian_dates.h"
#include "app/components/shared/lbbpr/lbbpr_page.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/page_scroll.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/widgets/button.h"
#include "app/widgets/control_fonts.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/kept_height_label.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "app/widgets/ttooltip.h"
#include "lbbpr_list_vm.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <algorithm>

namespace {

QString copyText(const char *key)
{
    return AppCopy::instance().tr(QLatin1String(key));
}

QFont fontOf(const QString &family, int pixelSize, int weight)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

QLabel *label(const QString &text, const QFont &font, const QColor &colour)
{
    auto *l = new KeptHeightLabel(text);
    l->setFont(font);
    ControlFonts::setTextColor(l, colour);
    return l;
}

IconLook iconOf(const char *name, int size, const QColor &colour)
{
    return IconLook{sharedIcon(ControlIcons::named(name).resourcePath()), size, colour};
}

// The upload progress of a period: a rounded bar, value 0 to 1.
class ProgressBar : public QWidget
{
public:
    explicit ProgressBar(double value)
        : m_value(std::clamp(value, 0.0, 1.0))
    {
        setFixedSize(120, 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF track(rect());
        p.setBrush(QColor(AppColors::border));
        p.drawRoundedRect(track, 4, 4);
        if (m_value > 0) {
            QRectF fill = track;
            fill.setWidth(std::max(track.height(), track.width() * m_value));
            p.setBrush(QColor(AppColors::primary));
            p.drawRoundedRect(fill, 4, 4);
        }
    }

private:
    double m_value;
};

} // namespace

LbbprListScreen::LbbprListScreen(LbbprListVM *vm, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
{
    setObjectName(QStringLiteral("lbbprListScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildBody());

    connect(m_vm, &LbbprListVM::changed, this, &LbbprListScreen::rebuild);
    QPointer<LbbprListScreen> self(this);
    connect(m_vm, &LbbprListVM::loadFailed, this, [self] {
        if (self && self->m_vm->failure())
            LoadFailurePanel::tell(self, *self->m_vm->failure());
    });
    rebuild();
}

GlobalLayout *LbbprListScreen::page(LbbprListVM *vm)
{
    auto *screen = new LbbprListScreen(vm);
    QPointer<LbbprListScreen> target(screen);
    return LbbprPage::frame(
        screen, copyText("lbbpr_list.header"), QStringLiteral("data_lbbpr"), [target] {
            if (target)
                target->fetch();
        });
}

QWidget *LbbprListScreen::buildBody()
{
    auto *box = new PageCard;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);
    auto *heading = label(copyText("lbbpr_list.header"),
                          fontOf(FontFamily::poppins, 18, 600),
                          QColor(AppColors::darkText));
    heading->setObjectName(QStringLiteral("lbbprListHeading"));
    column->addWidget(heading);
    column->addSpacing(16);
    auto *subtitle = label(copyText("lbbpr_list.subheader"),
                           fontOf(FontFamily::mulish, 16, 400),
                           QColor(AppColors::hint));
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    column->addSpacing(24);

    ButtonParams upload;
    upload.label = copyText("lbbpr_list.upload_lbbpr");
    upload.size = ButtonSize::medium;
    upload.type = ButtonType::primary;
    upload.radiusType = BorderRadiusType::small;
    upload.icon = iconOf("file_upload_outlined", 16, QColor(AppColors::white));
    upload.height = 45;
    upload.fontSize = 14;
    upload.fontWeight = 400;
    upload.mainAxisSize = MainAxisSize::min;
    QPointer<LbbprListScreen> self(this);
    upload.onPressed = [self] {
        if (self)
            self->openUploadPopup(std::nullopt);
    };
    auto *uploadButton = new Button(upload);
    uploadButton->setObjectName(QStringLiteral("lbbprUploadButton"));
    column->addWidget(uploadButton, 0, Qt::AlignLeft);
    column->addSpacing(24);

    DatatableParams tableParams;
    tableParams.rowsPerPage = LbbprListVM::kPageSize;
    tableParams.rowHeight = 88;
    tableParams.showPagination = true;
    tableParams.isStriped = true;
    m_table = new Datatable(tableParams);
    m_table->setObjectName(QStringLiteral("lbbprListTable"));
    const TableOrSpinner stack = TableOrSpinner::of(
        m_table, QStringLiteral("lbbprListSpinner"), QStringLiteral("lbbprListLoadFailure"));
    m_tableOrSpinner = stack.stack;
    m_spinner = stack.spinner;
    m_failureView = stack.failure;
    m_failureView->setOnRetry([self] {
        if (self)
            self->fetch();
    });
    column->addWidget(m_tableOrSpinner);

    return pageScroll(QStringLiteral("lbbprListScroll"), box);
}

void LbbprListScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstShown)
        return;
    m_firstShown = true;
    // After the first frame, as the frame's refresh would.
    QPointer<LbbprListScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->fetch();
    });
}

void LbbprListScreen::setLoading(bool loading)
{
    m_loading = loading;
    showState();
}

void LbbprListScreen::showState()
{
    TableOrSpinner::show(m_tableOrSpinner, m_loading, m_vm->failure());
}

void LbbprListScreen::fetch()
{
    setLoading(true);
    QPointer<LbbprListScreen> self(this);
    QCoro::connect(m_vm->getLbbprList(m_vm->orderDirection(), m_vm->page()), this, [self] {
        if (self)
            self->setLoading(false);
    });
}

void LbbprListScreen::sortBy(int columnIndex, bool ascending)
{
    m_vm->setSort(columnIndex, ascending);
    fetch();
}

void LbbprListScreen::changePage(int page)
{
    m_vm->setPage(page);
    fetch();
}

void LbbprListScreen::openUploadPopup(std::optional<QString> period)
{
    QPointer<LbbprListScreen> self(this);
    LbbprUploadPopup::open(this, std::move(period), [self] {
        // The table updates when the view model notifies; no spinner.
        if (!self)
            return;
        self->rebuild();
        self->m_vm->getLbbprList(self->m_vm->orderDirection(), self->m_vm->page());
    });
}

void LbbprListScreen::downloadZip(int month, int year)
{
    FullScreenLoading::show(this);
    QPointer<LbbprListScreen> self(this);
    QCoro::connect(m_vm->downloadLbbprZip(month, year, this), this, [self] {
        if (self)
            FullScreenLoading::hide(self);
    });
}

QString LbbprListScreen::popupPeriodOf(const LbbprListData &row)
{
    return IndonesianDates::format(QDate(row.year, row.month, 1), QStringLiteral("MMMM, yyyy"));
}

QWidget *LbbprListScreen::statusCell(const LbbprListData &row) const
{
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    // Both kinds ask for the completed cell's 280, so the column keeps its
    // width whichever rows a page holds; a narrow window may take it down to
    // the progress bar's 120, or to the upload line where a row has one.
    constexpr int kWidth = 280;
    column->addSpacerItem(new QSpacerItem(kWidth, 0, QSizePolicy::Preferred, QSizePolicy::Fixed));
    cell->setMinimumWidth(120);
    if (row.progress == 100) {
        cell->setObjectName(QStringLiteral("lbbprDoneCell"));
        column->addWidget(label(copyText("lbbpr_list.table.content.done_unggah"),
                                fontOf(FontFamily::mulish, 14, 600),
                                QColor(AppColors::green)));
        column->addSpacing(4);
        const QString line = copyText("lbbpr_list.table.content.last_upload") + QLatin1Char(' ') +
                             row.doneDate.value_or(QStringLiteral("-"));
        auto *text = new ElidedLabel;
        text->setObjectName(QStringLiteral("lbbprLastUpload"));
        text->setFont(fontOf(FontFamily::mulish, 12, 400));
        text->setColor(QColor(AppColors::hint));
        text->setText(line);
        column->addWidget(new TTooltip(line, text, true, 24));
        // The date is what the line is for: the table takes room from its
        // ends or other columns before it cuts the line. Only a line wider
        // than the cell's 280 closes with its ellipsis (whole in its tooltip).
        cell->setMinimumWidth(std::clamp(text->sizeHint().width(), 120, kWidth));
    } else {
        cell->setObjectName(QStringLiteral("lbbprProgressCell"));
        // The text and the 120-wide bar at the start; large counts widen the
        // text rather than cut the percent.
        QString counts = copyText("lbbpr_list.table.content.status_unggah");
        counts.replace(QStringLiteral("[progress]"), QString::number(row.uploadedCount));
        counts.replace(QStringLiteral("[TotalRequiredData]"), QString::number(row.totalRequired));
        const QString html =
            QStringLiteral(
                "%1<span style=\"color:%2; font-size:12px;\">&nbsp;&nbsp;&bull;&nbsp;&nbsp;</span>"
                "<span style=\"font-weight:600;\">%3%</span>")
                .arg(counts.toHtmlEscaped(), QColor(AppColors::spinnerGrey).name())
                .arg(row.progress);
        auto *text = label(html, fontOf(FontFamily::mulish, 14, 400), QColor(AppColors::darkText));
        text->setObjectName(QStringLiteral("lbbprProgressText"));
        text->setTextFormat(Qt::RichText);
        // The column never takes this cell below its text: the percent stays whole.
        cell->setMinimumWidth(std::max(120, text->sizeHint().width()));
        column->addWidget(text);
        column->addSpacing(8);
        column->addWidget(new ProgressBar(row.progress / 100.0));
    }
    column->addStretch(1);
    return cell;
}

QWidget *LbbprListScreen::actionCell(const LbbprListData &row, int index)
{
    auto *cell = new QWidget;
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    const auto button = [](const char *key, const char *icon, std::function<void()> onPressed) {
        ButtonParams params;
        params.label = copyText(key);
        params.size = ButtonSize::small;
        params.type = ButtonType::lightBluePrimary;
        params.icon = iconOf(icon, 18, QColor(AppColors::primary));
        params.height = 37;
        params.fontSize = 14;
        params.fontWeight = 500;
        params.mainAxisSize = MainAxisSize::min;
        params.onPressed = std::move(onPressed);
        return new Button(params);
    };
    QPointer<LbbprListScreen> self(this);
    const QString period = popupPeriodOf(row);
    auto *view =
        button("lbbpr_list.table.content.button_view", "visibility_outlined", [self, period] {
            if (self)
                self->openUploadPopup(period);
        });
    view->setObjectName(QStringLiteral("lbbprViewButton%1").arg(index));
    const int month = row.month;
    const int year = row.year;
    auto *zip = button(
        "lbbpr_list.table.content.button_download", "folder_zip_outlined", [self, month, year] {
            if (self)
                self->downloadZip(month, year);
        });
    zip->setObjectName(QStringLiteral("lbbprZipButton%1").arg(index));
    line->addWidget(view);
    line->addWidget(zip);
    // 280 wide where the table has room; a narrow table may take the room
    // beside the buttons (for the status line), never the buttons.
    constexpr int kWidth = 280;
    const int buttons = line->sizeHint().width();
    line->addSpacerItem(new QSpacerItem(std::max(0, kWidth - buttons - line->spacing()),
                                        0,
                                        QSizePolicy::Preferred,
                                        QSizePolicy::Minimum));
    cell->setMinimumWidth(std::min(buttons, kWidth));
    cell->setMaximumWidth(std::max(buttons, kWidth));
    return cell;
}

void LbbprListScreen::rebuild()
{
    showState();
    DatatableParams params;
    params.rowsPerPage = LbbprListVM::kPageSize;
    params.sortAscending = m_vm->sortAscending();
    params.sortColumnIndex = m_vm->sortColumnIndex();
    params.totalRows = int(m_vm->total().value_or(0));
    params.rowHeight = 88;
    params.showPagination = true;
    params.isStriped = true;
    // A new visit shows the kept page under a matching page mark.
    params.currentPage = m_vm->page();
    QPointer<LbbprListScreen> self(this);
    params.onPageChanged = [self](int page) {
        if (self)
            self->changePage(page);
    };

    DatatableColumn period;
    period.label = copyText("lbbpr_list.table.header.periode_lbbpr");
    period.leadingIcon = iconOf("swap_vert", 18, QColor(AppColors::secondaryText));
    // The shared table always asks for ascending; the direction is decided here:
    // ascending on a column not yet sorted, else the opposite of the marked one.
    period.onSort = [self](int columnIndex, bool) {
        if (!self)
            return;
        const LbbprListVM *vm = self->m_vm;
        const bool ascending = vm->sortColumnIndex() == columnIndex ? !vm->sortAscending() : true;
        self->sortBy(columnIndex, ascending);
    };
    DatatableColumn status;
    status.label = copyText("lbbpr_list.table.header.status_unggahan");
    DatatableColumn action;
    action.label = copyText("lbbpr_list.table.header.action");
    params.columns = {period, status, action};

    int index = 0;
    for (const LbbprListData &row : m_vm->rows()) {
        auto *periodCell = label(
            row.periodLabel, fontOf(FontFamily::mulish, 14, 400), QColor(AppColors::darkText));
        periodCell->setObjectName(QStringLiteral("lbbprPeriod%1").arg(index));
        periodCell->setWordWrap(true);
        periodCell->setFixedWidth(120);
        periodCell->setMaximumHeight(periodCell->fontMetrics().lineSpacing() * 2);
        DatatableRow tableRow;
        tableRow.cells = {periodCell, statusCell(row), actionCell(row, index)};
        params.rows.append(tableRow);
        ++index;
    }
    m_table->setParams(std::move(params));
    // The page scrolls as a whole: the table takes the height of all its rows.
    m_table->updateGeometry();
    m_tableOrSpinner->setMinimumHeight(m_table->minimumSizeHint().height());
}
