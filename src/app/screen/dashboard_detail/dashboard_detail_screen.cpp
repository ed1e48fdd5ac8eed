/*
 * Draws the dashboard detail page: an upload card with a timeline of periods, and a tabbed summary
 * of charts. The widgets hold little data of their own; view models hold it, and their change
 * signal, like a tab change, schedules one deferred rebuild that copies the present state into the
 * widgets. The first show starts fetchData, which clears the charts and reads the business name
 * and then the summary. Charts load lazily: each rebuild asks for those of the shown tab that are
 * unset and not yet asked for. Coroutines and delayed callbacks hold a QPointer, because the
 * screen may be destroyed while they wait.
 */
#include "dashboard_detail_screen.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/internal/chart/line/rasio_solvabilitas/rasio_solvabilitas.h"
#include "app/components/internal/chart/line/six_month/six_month_chart.h"
#include "app/components/internal/chart/two_series/two_series_chart.h"
#include "app/components/shared/datepicker/indonesian_dates.h"
#include "app/components/shared/lbbpr/lbbpr_page.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/page_scroll.h"
#include "app/widgets/button.h"
#include "app/widgets/control_fonts.h"
#include "app/widgets/kept_height_label.h"
#include "app/widgets/region_key_stop.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "dashboard_detail_vm.h"
#include "style_kit/app/components/image/app_asset_image.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "upload_timeline.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString copyText(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// The size is in pixels, so it does not follow the screen's point scaling. The weight comes as a
// plain number such as 400 or 600 and is cast, because QFont takes its own enum.
QFont fontOf(const QString &family, int pixelSize, int weight)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

QLabel *label(const QString &text, const QFont &font, QRgb colour)
{
    // Created without a parent; the layout that a caller adds it to gives it one, and with it an
    // owner.
    auto *l = new KeptHeightLabel(text);
    // File names and server values among the texts: never read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    ControlFonts::setTextColor(l, QColor(colour));
    return l;
}

// A white box with a light border: the page's card and each chart's card.
class Card : public QWidget
{
public:
    explicit Card(int radius, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_radius(radius)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(AppColors::border), 1));
        p.setBrush(QColor(AppColors::white));
        // A pen of width 1 is centred on the path, so the half-pixel inset keeps the border inside
        // the widget and on whole pixels: at a width of 100 the left edge runs at 0.5 and covers 0
        // to 1, the right edge at 99.5 covers 99 to 100.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }

private:
    int m_radius;
};

// A chart under its title, in a card of its own.
QWidget *chartCard(const char *titleKey, QWidget *chart)
{
    auto *card = new Card(8);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(label(copyText(QLatin1String(titleKey)),
                            fontOf(FontFamily::poppins, 14, 500),
                            AppColors::darkText));
    column->addWidget(chart);
    return card;
}

// Returns the card as it is: a widget added straight to the tab's column already gets the full
// width.
QWidget *fullRow(QWidget *card)
{
    return card;
}

// Places two cards side by side. Equal stretch factors share what the gap leaves: a row 816 wide
// gives 400 to each card, as long as neither needs more as its minimum.
QWidget *splitRow(QWidget *left, QWidget *right)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    line->addWidget(left, 1);
    line->addWidget(right, 1);
    return row;
}

// The chart widget is new, but its view model is the application-wide one for this member, the
// same object that chartsOfTab returns. A load started there therefore fills the chart shown here.
SixMonthChart *sixMonth(SixMonthMember member)
{
    return new SixMonthChart(&SixMonthChartVM::appWide(member));
}

} // namespace

// The four tab labels; the chosen one sits on a pale box. Each tab is a Tab
// stop of its own, chosen by Enter or Space as by a click.
class SummaryTabBar : public QWidget
{
    Q_OBJECT

public:
    explicit SummaryTabBar(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("summaryTabBar"));
        setFixedHeight(45);
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
        // The translation keys count from 1 and the tab indexes from 0: the first pass reads
        // "dashboard.section_2_1_tabbar_title" and stands for tab 0, named "summaryTab0".
        for (int tab = 1; tab <= DashboardDetailScreen::kTabs; ++tab) {
            m_titles.append(
                copyText(QStringLiteral("dashboard.section_2_%1_tabbar_title").arg(tab)));
            auto *stop = new RegionKeyStop(this);
            stop->setObjectName(QStringLiteral("summaryTab%1").arg(tab - 1));
            stop->setAccessibleName(m_titles.constLast());
            connect(stop, &QAbstractButton::clicked, this, [this, tab] { setCurrent(tab - 1); });
            // Kept in the order of the titles, because resizeEvent places each stop by its
            // position in this list.
            m_keyStops << stop;
        }
    }

    int current() const { return m_current; }
    void setCurrent(int tab)
    {
        // An index out of range or the tab already shown changes nothing, so currentChanged tells
        // of real changes only and a second click on the same tab causes no rebuild.
        if (tab == m_current || tab < 0 || tab >= m_titles.size())
            return;
        // Stored before the signal goes out, so a slot that asks for current() gets the new tab.
        m_current = tab;
        update();
        Q_EMIT currentChanged(tab);
    }
    QRect cellRect(int tab) const
    {
        // Edge to edge: no pixel between two tabs belongs to neither.
        const double cell = width() / double(m_titles.size());
        // Both edges are cut to whole pixels from the same products, so one cell ends where the
        // next begins. With four tabs in 402 pixels a cell is 100.5: the left edges are 0, 100,
        // 201 and 301, and the widths 100, 101, 100 and 101.
        const int left = int(tab * cell);
        return QRect(left, 0, int((tab + 1) * cell) - left, height());
    }

Q_SIGNALS:
    void currentChanged(int tab);

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // The cells follow the bar's width, so the key stops move with each resize; otherwise they
        // would no longer cover the cells that paintEvent draws.
        for (int tab = 0; tab < m_keyStops.size(); ++tab)
            m_keyStops.at(tab)->setGeometry(cellRect(tab));
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Uses the same cellRect as the painting, so the area that reacts is the one drawn. The
        // cells do not overlap, so at most one matches the point.
        for (int tab = 0; tab < m_titles.size(); ++tab) {
            if (cellRect(tab).contains(event->position().toPoint()))
                setCurrent(tab);
        }
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int tab = 0; tab < m_titles.size(); ++tab) {
            const QRectF cell = cellRect(tab);
            // The pale box is painted before the text of its cell, which would otherwise be
            // covered.
            if (tab == m_current) {
                p.setPen(QPen(QColor(AppColors::lightBlueBorder), 1));
                p.setBrush(QColor(AppColors::lightBlue));
                p.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
            }
            p.setFont(fontOf(FontFamily::poppins, 14, tab == m_current ? 600 : 500));
            p.setPen(QColor(AppColors::primary));
            p.drawText(
                cell.adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextWordWrap, m_titles.at(tab));
        }
    }

private:
    QStringList m_titles;
    QList<RegionKeyStop *> m_keyStops;
    int m_current = 0;
};

// Expects a view model that lives at least as long as the screen, which stores the bare pointer
// and never deletes it.
DashboardDetailScreen::DashboardDetailScreen(DashboardDetailVM *vm, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_tabContents(kTabs, nullptr)
{
    setObjectName(QStringLiteral("dashboardDetailScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Has to come before the connections and the rebuild: buildBody creates the tab bar, the
    // timeline and the labels that they use.
    layout->addWidget(buildBody());
    connect(m_vm, &DashboardDetailVM::changed, this, &DashboardDetailScreen::scheduleRebuild);
    connect(
        m_tabBar, &SummaryTabBar::currentChanged, this, &DashboardDetailScreen::scheduleRebuild);
    connect(m_timeline, &UploadTimeline::periodClicked, this, &DashboardDetailScreen::openPeriod);
    // Run directly and not scheduled, so the first tab and the heading are in place when the
    // constructor returns. It starts no chart load, because m_fetchStarted is still false.
    rebuild();
}

GlobalLayout *DashboardDetailScreen::page()
{
    auto *screen = new DashboardDetailScreen(&DashboardDetailVM::appWide());
    // The callback given to the frame can outlast the screen, so it holds a guarded pointer and
    // does nothing once the screen is gone.
    QPointer<DashboardDetailScreen> target(screen);
    return LbbprPage::frame(screen,
                            copyText(QStringLiteral("dashboard.header")),
                            QStringLiteral("dashboard_detail"),
                            [target] {
                                if (target)
                                    target->fetchData();
                            });
}

// Creates the fixed parts of the page once and stores those that change in members. Texts and
// periods that depend on data stay empty here; rebuild fills them and adds the tab contents.
QWidget *DashboardDetailScreen::buildBody()
{
    auto *page = new Card(12);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(24);
    auto *heading = label(copyText(QStringLiteral("dashboard.header")),
                          fontOf(FontFamily::poppins, 20, 600),
                          AppColors::darkText);
    heading->setObjectName(QStringLiteral("dashboardDetailHeading"));
    column->addWidget(heading);

    // The upload card: texts and timeline on the left, the illustration on the right.
    auto *upload = new Card(8);
    upload->setObjectName(QStringLiteral("uploadCard"));
    auto *uploadRow = new QHBoxLayout(upload);
    uploadRow->setContentsMargins(24, 24, 24, 24);
    uploadRow->setSpacing(24);
    auto *uploadTexts = new QVBoxLayout;
    uploadTexts->setSpacing(8);
    uploadTexts->addWidget(label(copyText(QStringLiteral("dashboard.section_1_header")),
                                 fontOf(FontFamily::poppins, 16, 600),
                                 AppColors::darkText));
    auto *description = label(copyText(QStringLiteral("dashboard.section_1_description")),
                              fontOf(FontFamily::mulish, 16, 400),
                              AppColors::hint);
    description->setWordWrap(true);
    uploadTexts->addWidget(description);
    uploadTexts->addSpacing(16);
    // The order in which pages are added is fixed by rebuild, which picks them by number: 0 is the
    // timeline, 1 the spinner and 2 the failure with its retry.
    m_timelineOrSpinner = new QStackedWidget;
    // One height for all three pages, so the card does not jump when the spinner gives way to the
    // periods.
    m_timelineOrSpinner->setFixedHeight(63);
    m_timeline = new UploadTimeline;
    m_timelineOrSpinner->addWidget(m_timeline);
    auto *spinnerHolder = new QWidget;
    auto *spinnerLine = new QHBoxLayout(spinnerHolder);
    spinnerLine->setContentsMargins(0, 0, 0, 0);
    auto *spinner = new TcircularProgressIndicator;
    spinner->setObjectName(QStringLiteral("timelineSpinner"));
    spinnerLine->addWidget(spinner, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_timelineOrSpinner->addWidget(spinnerHolder);
    // A summary that did not load: why, and a retry, in the periods' place.
    auto *failureHolder = new QWidget;
    failureHolder->setObjectName(QStringLiteral("dashboardSummaryLoadFailure"));
    auto *failureLine = new QHBoxLayout(failureHolder);
    failureLine->setContentsMargins(0, 0, 0, 0);
    failureLine->setSpacing(16);
    // Empty until a rebuild finds a summary failure and writes its text here.
    m_summaryFailureText =
        label(QString(), fontOf(FontFamily::mulish, 14, 400), AppColors::standardRed);
    m_summaryFailureText->setObjectName(QStringLiteral("dashboardSummaryLoadFailureText"));
    m_summaryFailureText->setWordWrap(true);
    failureLine->addWidget(m_summaryFailureText, 1);
    ButtonParams retry;
    retry.label = copyText(QStringLiteral("load_failed.retry"));
    retry.type = ButtonType::secondary;
    retry.size = ButtonSize::medium;
    retry.height = 40;
    retry.fontSize = 14;
    retry.mainAxisSize = MainAxisSize::min;
    // The button's callback checks this pointer before it calls the screen, as the callback itself
    // does not keep the screen alive.
    QPointer<DashboardDetailScreen> guard(this);
    retry.onPressed = [guard] {
        if (guard)
            guard->reloadSummary();
    };
    auto *retryButton = new Button(retry);
    retryButton->setObjectName(QStringLiteral("dashboardSummaryRetry"));
    failureLine->addWidget(retryButton, 0, Qt::AlignVCenter);
    m_timelineOrSpinner->addWidget(failureHolder);
    uploadTexts->addWidget(m_timelineOrSpinner);
    // Takes up the spare height when the illustration is taller than the texts, so the texts stay
    // together at the top.
    uploadTexts->addStretch(1);
    uploadRow->addLayout(uploadTexts, 1);
    // A picture that was not supplied leaves its place blank.
    auto *picture = new AppAssetImage(
        QStringLiteral("assets/images/setup_analythic.svg"), 200, 175, AppBoxFit::contain);
    picture->setObjectName(QStringLiteral("uploadIllustration"));
    m_illustration = picture;
    uploadRow->addWidget(picture, 0, Qt::AlignVCenter);
    column->addWidget(upload);

    // The summary: its heading, the tab bar and the shown tab.
    auto *summary = new QWidget;
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(0, 0, 0, 0);
    summaryColumn->setSpacing(16);
    m_summaryHeading = new QLabel;
    m_summaryHeading->setObjectName(QStringLiteral("summaryHeading"));
    // Needed for the two coloured spans that rebuild writes; it is also why rebuild escapes the
    // texts it puts between them.
    m_summaryHeading->setTextFormat(Qt::RichText);
    m_summaryHeading->setWordWrap(true);
    m_summaryHeading->setFont(fontOf(FontFamily::poppins, 16, 600));
    summaryColumn->addWidget(m_summaryHeading);
    m_tabBar = new SummaryTabBar;
    summaryColumn->addWidget(m_tabBar);
    // Starts empty. Tab contents are added when first chosen and then stay in this layout, hidden
    // while another tab is shown.
    m_tabHolder = new QVBoxLayout;
    m_tabHolder->setContentsMargins(0, 0, 0, 0);
    summaryColumn->addLayout(m_tabHolder);
    column->addWidget(summary);

    return pageScroll(QStringLiteral("dashboardDetailScroll"), page);
}

// Builds the widgets of one tab but starts no load. The view models used for a tab must match
// those in chartsOfTab: a chart missing there would be shown without this screen ever asking for
// its data.
QWidget *DashboardDetailScreen::buildTab(int tab)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("dashboardTab%1").arg(tab));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    DashboardDetailVM *vm = m_vm;
    switch (tab) {
    case 0:
        column->addWidget(fullRow(
            chartCard("dashboard.tab_1_ovv_total_aset", sixMonth(SixMonthMember::TotalAsset))));
        column->addWidget(splitRow(
            chartCard("dashboard.tab_1_komposisi_nilai_aset",
                      TwoSeriesCharts::KomposisiNilaiAset(&KomposisiNilaiAsetVM::appWide())),
            chartCard("dashboard.tab_1_rasio_solvabilitas",
                      new RasioSolvabilitas(&RasioSolvabilitasVM::appWide()))));
        break;
    case 1:
        // This chart's view model comes from the screen's own view model and not from an
        // application-wide accessor, so allCharts leaves it out.
        column->addWidget(fullRow(chartCard("dashboard.tab_2_ovv_laba_beban",
                                            TwoSeriesCharts::OvvLabaBeban(vm->ovvLabaBeban()))));
        column->addWidget(splitRow(chartCard("dashboard.tab_2_ovv_margin_laba_bersih",
                                             sixMonth(SixMonthMember::MarginLabaBersih)),
                                   chartCard("dashboard.tab_2_ovv_laba_rugi_tahun_berjalan",
                                             sixMonth(SixMonthMember::LabaRugiTahunBerjalan))));
        break;
    case 2:
        column->addWidget(splitRow(chartCard("dashboard.tab_3_ovv_rasio_likuiditas",
                                             TwoSeriesCharts::OverviewRasioLikuiditas(
                                                 &OverviewRasioLikuiditasVM::appWide())),
                                   chartCard("dashboard.tab_3_aset_kewajiban_lancar",
                                             TwoSeriesCharts::AsetLancarVsKewajibanLancar(
                                                 &AsetLancarVsKewajibanLancarVM::appWide()))));
        column->addWidget(
            splitRow(chartCard("dashboard.tab_3_ovv_ldr", sixMonth(SixMonthMember::OverviewLdr)),
                     chartCard("dashboard.tab_3_kredit_v_dana_third_party",
                               TwoSeriesCharts::KreditDiberikanVsDanaPihakKetiga(
                                   &KreditDiberikanVsDanaPihakKetigaVM::appWide()))));
        break;
    // Stands for index 3, the last tab; chartsOfTab uses the same fallback, so the two agree.
    default:
        column->addWidget(splitRow(
            chartCard("dashboard.tab_4_ovv_roa", sixMonth(SixMonthMember::ReturnOnAsset)),
            chartCard("dashboard.tab_4_ovv_bopo", sixMonth(SixMonthMember::OverviewBopo))));
        column->addWidget(
            splitRow(chartCard("dashboard.tab_4_beban_pendapatan_operasional",
                               TwoSeriesCharts::BebanOperasionalVsPendapatanOperasional(
                                   &BebanOperasionalVsPendapatanOperasionalVM::appWide())),
                     chartCard("dashboard.tab_4_ovv_kualitas_aktiva_produktif",
                               sixMonth(SixMonthMember::KualitasAktivaProduktif))));
        break;
    }
    return content;
}

// The view models whose data a tab needs, in the order in which startTabLoads asks for them. That
// order is independent of the order of the cards on the page.
QList<DashboardChartVM *> DashboardDetailScreen::chartsOfTab(int tab) const
{
    switch (tab) {
    case 0:
        return {&RasioSolvabilitasVM::appWide(),
                &KomposisiNilaiAsetVM::appWide(),
                &SixMonthChartVM::appWide(SixMonthMember::TotalAsset)};
    case 1:
        return {&SixMonthChartVM::appWide(SixMonthMember::LabaRugiTahunBerjalan),
                &SixMonthChartVM::appWide(SixMonthMember::MarginLabaBersih),
                m_vm->ovvLabaBeban()};
    case 2:
        return {&SixMonthChartVM::appWide(SixMonthMember::OverviewLdr),
                &AsetLancarVsKewajibanLancarVM::appWide(),
                &KreditDiberikanVsDanaPihakKetigaVM::appWide(),
                &OverviewRasioLikuiditasVM::appWide()};
    default:
        return {&SixMonthChartVM::appWide(SixMonthMember::ReturnOnAsset),
                &SixMonthChartVM::appWide(SixMonthMember::OverviewBopo),
                &SixMonthChartVM::appWide(SixMonthMember::KualitasAktivaProduktif),
                &BebanOperasionalVsPendapatanOperasionalVM::appWide()};
    }
}

// The thirteen application-wide charts of all the tabs. The fourteenth, ovvLabaBeban, belongs to
// the screen's view model, and fetchData deals with it in a separate call. A chart added to a tab
// needs a place here too, or a refresh would leave its old data standing.
QList<DashboardChartVM *> DashboardDetailScreen::allCharts() const
{
    return {&RasioSolvabilitasVM::appWide(),
            &SixMonthChartVM::appWide(SixMonthMember::TotalAsset),
            &SixMonthChartVM::appWide(SixMonthMember::ReturnOnAsset),
            &SixMonthChartVM::appWide(SixMonthMember::OverviewLdr),
            &SixMonthChartVM::appWide(SixMonthMember::MarginLabaBersih),
            &SixMonthChartVM::appWide(SixMonthMember::LabaRugiTahunBerjalan),
            &SixMonthChartVM::appWide(SixMonthMember::OverviewBopo),
            &SixMonthChartVM::appWide(SixMonthMember::KualitasAktivaProduktif),
            &BebanOperasionalVsPendapatanOperasionalVM::appWide(),
            &AsetLancarVsKewajibanLancarVM::appWide(),
            &KomposisiNilaiAsetVM::appWide(),
            &KreditDiberikanVsDanaPihakKetigaVM::appWide(),
            &OverviewRasioLikuiditasVM::appWide()};
}

int DashboardDetailScreen::currentTab() const
{
    return m_tabBar->current();
}

void DashboardDetailScreen::setCurrentTab(int tab)
{
    m_tabBar->setCurrent(tab);
}

QString DashboardDetailScreen::summaryHeading() const
{
    return m_summaryHeading->text();
}

void DashboardDetailScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later shows, such as a return from a hidden state, do not fetch again; a refresh then has to
    // come through the callback set up in page().
    if (m_firstShown)
        return;
    m_firstShown = true;
    // After the first frame.
    QPointer<DashboardDetailScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->fetchData();
    });
}

void DashboardDetailScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // On a narrow window the timeline needs the illustration's room.
    m_illustration->setVisible(width() >= 900);
}

// Several notifications in one turn of the event loop give one rebuild, as
// one frame would; each rebuild looks at the shown tab's charts again.
void DashboardDetailScreen::scheduleRebuild()
{
    // A rebuild already waiting will read the latest state when it runs, so a further request adds
    // nothing.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QPointer<DashboardDetailScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        // Cleared before the rebuild and not after it: a change reported while the rebuild runs,
        // for example by a load it starts, then schedules another pass and is not lost.
        self->m_rebuildPending = false;
        self->rebuild();
    });
}

void DashboardDetailScreen::startTabLoads()
{
    // The constructor's rebuild comes here before any fetch. Loading then would be wasted, since
    // fetchData clears the charts when it starts.
    if (!m_fetchStarted)
        return;
    for (DashboardChartVM *chart : chartsOfTab(currentTab())) {
        // A chart can still be unset while its load is under way, and rebuilds keep coming in the
        // meantime. The list of charts already asked for stops each of them from starting the same
        // load again.
        if (chart->isDataUnset() && !m_asked.contains(chart)) {
            m_asked.append(chart);
            chart->load();
        }
    }
}

// Brings the widgets in line with the view model and the flags. It can run at any time and any
// number of times, because it sets whole values and builds a tab only when that tab is missing.
void DashboardDetailScreen::rebuild()
{
    const std::optional<LoadFailure> &summaryFailure = m_vm->summaryFailure();
    if (summaryFailure)
        m_summaryFailureText->setText(summaryFailure->text());
    // Loading goes before failure: during a retry the earlier failure may still be recorded, and
    // the spinner should show all the same.
    m_timelineOrSpinner->setCurrentIndex(m_loading ? 1 : summaryFailure ? 2 : 0);
    m_timeline->setPeriods(m_vm->summaryDataList());

    QString heading = copyText(QStringLiteral("dashboard.section_2_header"));
    // While the name is not known the placeholder is replaced by nothing, so "[BizName]" itself
    // does not reach the page.
    heading.replace(QStringLiteral("[BizName]"), m_vm->bizName().value_or(QString()));
    // The four values go in through one arg call, which replaces all the markers in a single pass.
    // In a chain of calls a "%4" inside the business name would be taken for a marker.
    m_summaryHeading->setText(
        QStringLiteral("<span style=\"color:%1; font-weight:600;\">%2</span>"
                       "<span style=\"color:%3; font-weight:400;\"> (%4)</span>")
            .arg(AppColors::css(AppColors::darkText),
                 heading.toHtmlEscaped(),
                 AppColors::css(AppColors::hint),
                 copyText(QStringLiteral("dashboard.last_six_month_data")).toHtmlEscaped()));

    // Only the shown tab is in the page, so the page is as tall as that tab.
    const int tab = currentTab();
    // A tab's charts are built the first time it is shown and kept, so going back to it only
    // changes visibility.
    if (!m_tabContents.at(tab)) {
        m_tabContents[tab] = buildTab(tab);
        m_tabHolder->addWidget(m_tabContents.at(tab));
    }
    for (int k = 0; k < kTabs; ++k) {
        if (m_tabContents.at(k))
            m_tabContents.at(k)->setVisible(k == tab);
    }
    // Comes last, when the widgets of the shown tab exist. This is how both a tab change and a
    // refresh lead to loads.
    startTabLoads();
}

// A full refresh. The part up to the first wait runs at once in the caller's turn; after each wait
// the guarded pointer is tested before any member is used, because the screen may be gone by then.
QCoro::Task<> DashboardDetailScreen::fetchData()
{
    QPointer<DashboardDetailScreen> self(this);
    // Set ahead of the scheduled rebuild, whose startTabLoads would otherwise return without
    // asking for anything.
    m_fetchStarted = true;
    if (isVisible()) {
        m_loading = true;
        // The rebuild runs in a later turn of the event loop, after the clearing below, so it
        // finds the shown tab's charts unset and loads them while the summary is still being read.
        scheduleRebuild();
    }
    for (DashboardChartVM *chart : allCharts())
        chart->clearData();
    // Without this the charts asked for before would stay empty after the clearing. With tab 0
    // shown, its charts load again at the next rebuild, and those of tab 1 when that tab is next
    // opened.
    m_asked.clear();
    m_vm->clearOvvLabaBebanData();
    m_vm->clearGraphData();

    DashboardDetailVM *vm = m_vm;
    // The two reads run one after the other: the summary is asked for when the name's read has
    // ended.
    co_await vm->getBizName();
    if (!self)
        co_return;
    const bool summaryRead = co_await vm->getSummaryDataList();
    if (!self)
        co_return;
    if (!summaryRead) {
        // Told in the periods' place; the wait ends here, never spins on.
        m_loading = false;
        scheduleRebuild();
        if (m_vm->summaryFailure())
            LoadFailurePanel::tell(this, *m_vm->summaryFailure());
        co_return;
    }
    // The timeline's hover state is tied to the number of periods, so it is set anew for the list
    // just read, which may be shorter or longer than the last.
    m_timeline->resetHovered(m_vm->summaryDataList().size());
    if (isVisible()) {
        m_loading = false;
        scheduleRebuild();
    }
}

// Reads the summary alone for the retry button; the charts and the business name stay as they are.
// The spinner covers the failure until the answer comes, and a second failure puts it back with
// its new text.
QCoro::Task<> DashboardDetailScreen::reloadSummary()
{
    QPointer<DashboardDetailScreen> self(this);
    m_loading = true;
    scheduleRebuild();
    DashboardDetailVM *vm = m_vm;
    const bool read = co_await vm->getSummaryDataList();
    if (!self)
        co_return;
    m_loading = false;
    if (read)
        m_timeline->resetHovered(m_vm->summaryDataList().size());
    else if (m_vm->summaryFailure())
        LoadFailurePanel::tell(this, *m_vm->summaryFailure());
    // Needed for both results: it takes the spinner away and shows either the periods or the
    // failure.
    scheduleRebuild();
}

void DashboardDetailScreen::openPeriod(int period)
{
    const QList<SummaryData> &periods = m_vm->summaryDataList();
    // The index comes from a click on the timeline and is tested against the list as it is now,
    // not as it was when the timeline was last filled.
    if (period < 0 || period >= periods.size())
        return;
    const SummaryData &entry = periods.at(period);
    // The day is there only to make a full date, as the text shows month and year. An entry with
    // month 0 or 13 gives an invalid date, and no popup opens for it.
    const QDate first(entry.year, entry.month, 1);
    if (!first.isValid())
        return;
    const QString text = IndonesianDates::format(first, QStringLiteral("MMMM, yyyy"));
    QPointer<DashboardDetailScreen> self(this);
    LbbprUploadPopup::open(this, text, [self] {
        if (!self)
            return;
        self->scheduleRebuild();
        self->m_vm->getSummaryDataList();
    });
}

#include "dashboard_detail_screen.moc"
