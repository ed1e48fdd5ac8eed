#include "app/components/global/global_layout.h"
#include "app/components/internal/chart/line/rasio_solvabilitas/rasio_solvabilitas.h"
#include "app/components/internal/chart/line/six_month/six_month_chart.h"
#include "app/components/internal/chart/two_series/two_series_chart.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup_vm.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/screen/dashboard_detail/dashboard_detail_screen.h"
#include "app/screen/dashboard_detail/dashboard_detail_vm.h"
#include "app/screen/dashboard_detail/upload_timeline.h"
#include "style_kit/system/localization/app_copy.h"
#include "substitute_backend/lbbpr_dashboard_samples.h"
#include "support/backend_test_environment.h"
#include "support/client_replies.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/test_support.h"
#include "system/services/app_local_storage.h"
#include "system/services/service_credentials.h"
#include "utils/app_clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>

namespace {

// The series each tab asks for.
// clang-format off
const QStringList kTabPaths[] = {
    {"/lbbpr/rasio-solvabilitas", "/lbbpr/komposisi-nilai-aset", "/lbbpr/total-assets"},
    {"/lbbpr/laba-rugi-tahun-berjalan", "/lbbpr/laba-dan-beban"},
    {"/lbbpr/ldr", "/lbbpr/aspek-lancar-vs-kewajiban-lancar", "/lbbpr/kredit-diberikan-vs-dana-pihak-ketiga", "/lbbpr/rasio-likuiditas"},
    {"/lbbpr/return-on-asset", "/lbbpr/bopo", "/lbbpr/kualitas-aktiva-produktif", "/lbbpr/beban-operasional-vs-pendapatan-operasional"},
};
// clang-format on

} // namespace

/*
 * The LBBPR dashboard against the substitute backend: what a first visit and
 * a refresh ask for, which tab loads when, the timeline and its popup, the
 * heading, a failed series, and shots of every tab and state for the eye.
 */
class TestDashboardDetail : public BackendTestCase
{
    Q_OBJECT

    std::unique_ptr<SignedInWindow> m_window;
    DashboardDetailScreen *m_screen = nullptr;
    // The API clients' lines of the running test: which replies have been read.
    TestSupport::LogCapture m_replies;

    void prepare() override
    {
        m_replies.clear();
        // The total-assets series wants the configured access value.
        const QByteArray pass = LbbprSampleData::standard().totalAssetPass.toUtf8();
        env().addSettings("TALVYN_CONNECT_LBBPR_PASS=" + pass + '\n');
        env().signIn(env().admin());
        AppLocalStorage &s = store();
        s.saveAppIdByCode(QStringLiteral("LBBPR"), QStringLiteral("app-lbbpr"));
        const QString bankCode =
            backend().withData([](const SampleData &data) { return data.bank.bankCode; });
        QCoro::waitFor(s.saveBankCode(bankCode));
        QCoro::waitFor(s.saveBizName(QStringLiteral("BPR Sumber Rejeki")));
        // The home dashboard's button stores the service's pair before it opens
        // the page; the charts' loads then share it rather than each asking anew.
        const CredentialRequest request(CredentialService::lbbpr);
        QVERIFY(QCoro::waitFor(ServiceCredentialStep::obtain(request)));
        backend().log().clear();
        backend().withData([](SampleData &data) {
            data.lbbpr = LbbprSampleData::standard();
            LbbprDashboardSamples::apply(data.lbbpr, QDate(2024, 3, 1));
        });
        AppClock::setSource(
            [] { return QDateTime(QDate(2024, 3, 15), QTime(9, 0), QTimeZone(7 * 3600)); });
    }

    // Every request the page sent has its answer, and the page is done loading.
    bool settled()
    {
        return QTest::qWaitFor([this] {
            if (m_screen->isLoading())
                return false;
            for (DashboardChartVM *chart : chartsOfTab(m_screen->currentTab())) {
                if (chart->isDataUnset())
                    return false;
            }
            return true;
        });
    }

    // Every request sent so far has its reply read and no new one follows:
    // loads started twice have both ended, so none can land on a later state.
    // A follow-up leaves in the turn its reply set off, so once those turns
    // have run, a request not yet read would be one that left.
    void quiet()
    {
        // An endless answer is read to the client's data limit first: seconds
        // on a busy machine.
        do {
            QTRY_VERIFY_WITH_TIMEOUT(ClientReplies::allRead(m_replies.lines()), 30000);
            Settle::events();
        } while (!ClientReplies::allRead(m_replies.lines()));
    }

    QList<DashboardChartVM *> chartsOfTab(int tab)
    {
        switch (tab) {
        case 0:
            return {&RasioSolvabilitasVM::appWide(),
                    &KomposisiNilaiAsetVM::appWide(),
                    &SixMonthChartVM::appWide(SixMonthMember::TotalAsset)};
        case 1:
            return {&SixMonthChartVM::appWide(SixMonthMember::LabaRugiTahunBerjalan),
                    &SixMonthChartVM::appWide(SixMonthMember::MarginLabaBersih),
                    DashboardDetailVM::appWide().ovvLabaBeban()};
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

    // Shows the page and waits for its load: the summary read and, unless told
    // otherwise, every chart of the first tab holding its answer.
    bool open(QSize size = {1366, 768}, bool chartsToo = true)
    {
        const int summaries = backend().log().count("GET", "/lbbpr/summary");
        m_window = std::make_unique<SignedInWindow>(size);
        GlobalLayout *page = DashboardDetailScreen::page();
        m_screen = page->findChild<DashboardDetailScreen *>();
        if (!m_screen || !m_window->show(page))
            return false;
        const bool read = QTest::qWaitFor([this, summaries] {
            // The timeline shows what was read once the page has rebuilt.
            return backend().log().count("GET", "/lbbpr/summary") > summaries &&
                   !m_screen->isLoading() &&
                   m_screen->timeline()->periods() ==
                       DashboardDetailVM::appWide().summaryDataList();
        });
        return read && (!chartsToo || settled());
    }

    // The series paths asked for since the log was last cleared.
    QSet<QString> seriesAsked()
    {
        QSet<QString> paths;
        for (const RecordedRequest &request : backend().log().all()) {
            if (request.path.startsWith("/lbbpr/") && request.path != "/lbbpr/summary")
                paths.insert(request.path);
        }
        return paths;
    }

    QSet<QString> pathsOfTabs(std::initializer_list<int> tabs)
    {
        QSet<QString> paths;
        for (const int tab : tabs) {
            for (const QString &path : kTabPaths[tab])
                paths.insert(path);
        }
        return paths;
    }

    // The pointer over period k's label (sent straight to the timeline: the
    // platform's own pointer moves are not delivered when the cursor stands still).
    void hoverPeriod(int period)
    {
        UploadTimeline *timeline = m_screen->timeline();
        const QPointF at = timeline->labelRect(period).center();
        QMouseEvent move(QEvent::MouseMove,
                         at,
                         timeline->mapToGlobal(at),
                         Qt::NoButton,
                         Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(timeline, &move);
    }

    void selectTab(int tab)
    {
        auto *bar = m_window->find<QWidget>("summaryTabBar");
        const int cell = bar->width() / DashboardDetailScreen::kTabs;
        QTest::mouseClick(
            bar, Qt::LeftButton, {}, QPoint(cell * tab + cell / 2, bar->height() / 2));
    }

private Q_SLOTS:
    void cleanup()
    {
        // The charts' view models outlive the page: a reply still out would
        // land in the next case's charts.
        if (m_screen)
            quiet();
        m_window.reset();
        m_screen = nullptr;
        AppClock::setSource(nullptr);
    }

    // A first visit reads the name and the summary and loads the first tab only;
    // each other tab loads when first chosen and never again.
    void tabsLoadOnFirstSight()
    {
        QVERIFY(open());
        QCOMPARE(backend().log().count("GET", "/lbbpr/summary"), 1);
        QCOMPARE(seriesAsked(), pathsOfTabs({0}));
        QVERIFY(m_screen->summaryHeading().contains("BPR Sumber Rejeki"));
        QVERIFY(!m_screen->summaryHeading().contains("[BizName]"));
        QVERIFY(!m_screen->tabContent(1));

        for (const int tab : {1, 2, 3}) {
            selectTab(tab);
            QCOMPARE(m_screen->currentTab(), tab);
            QVERIFY(settled());
        }
        QCOMPARE(seriesAsked(), pathsOfTabs({0, 1, 2, 3}));
        // The composition carries every request header of the service.
        const RecordedRequest total = *backend().log().last("GET", "/lbbpr/total-assets");
        QCOMPARE(total.header("app-id"), QByteArray("app-lbbpr"));
        QVERIFY(!total.header("tc-x-signature").isEmpty());

        quiet();
        const int before = backend().log().all().size();
        selectTab(0);
        // A request the tab sent would have its reply read by now.
        Settle::events();
        QTRY_VERIFY(ClientReplies::allRead(m_replies.lines()));
        QCOMPARE(backend().log().all().size(), before);
        QVERIFY(m_screen->tabContent(0)->isVisible());
        QVERIFY(!m_screen->tabContent(3)->isVisible());
    }

    // Opening the page asks each series of the first tab once, on the first
    // visit (nothing loaded yet) as on a later one.
    void openingAsksEachSeriesOnce_data()
    {
        QTest::addColumn<bool>("firstVisit");
        QTest::newRow("first visit") << true;
        QTest::newRow("later visit") << false;
    }
    void openingAsksEachSeriesOnce()
    {
        QFETCH(bool, firstVisit);
        if (firstVisit) {
            for (DashboardChartVM *chart : chartsOfTab(0))
                chart->clearData();
        } else {
            QVERIFY(open());
            quiet();
            m_window.reset();
            backend().log().clear();
        }
        QVERIFY(open());
        quiet();
        for (const QString &path : kTabPaths[0])
            QCOMPARE(backend().log().count("GET", path), 1);
        QCOMPARE(backend().log().count("GET", "/lbbpr/summary"), 1);
    }

    // A refresh on the second tab clears every chart and reloads that tab alone;
    // the first tab reloads when it is chosen again.
    void refreshReloadsTheShownTab()
    {
        QVERIFY(open());
        selectTab(1);
        QVERIFY(settled());
        quiet();
        backend().log().clear();
        m_screen->fetchData();
        QVERIFY(RasioSolvabilitasVM::appWide().isDataUnset());
        QVERIFY(SixMonthChartVM::appWide(SixMonthMember::OverviewBopo).isDataUnset());
        QVERIFY(settled());
        QCOMPARE(backend().log().count("GET", "/lbbpr/summary"), 1);
        QCOMPARE(seriesAsked(), pathsOfTabs({1}));
        QVERIFY(RasioSolvabilitasVM::appWide().isDataUnset());
        selectTab(0);
        QVERIFY(settled());
        QCOMPARE(seriesAsked(), pathsOfTabs({0, 1}));
    }

    // The timeline shows the summary newest first; a click on March 2024 opens the
    // popup for "Maret, 2024", whose close reloads the summary; a tap outside does not.
    void timelineOpensThePeriod()
    {
        QVERIFY(open());
        UploadTimeline *timeline = m_screen->timeline();
        QTRY_COMPARE(timeline->periods().size(), 6);
        QCOMPARE(timeline->periods().first().label, QStringLiteral("Mar 2024"));
        QVERIFY(!timeline->periods().first().isFinished);
        QVERIFY(timeline->periods().at(2).isFinished);
        QCOMPARE(timeline->hovered(), QList<bool>(6, false));

        hoverPeriod(0);
        QVERIFY(timeline->hovered().at(0));
        QTest::mouseClick(timeline, Qt::LeftButton, {}, timeline->labelRect(0).center());
        QTRY_VERIFY(m_window->find<LbbprUploadPopup>("lbbprUploadPopup"));
        QTRY_COMPARE(LbbprUploadPopupVM::appWide().periodController()->text(),
                     QStringLiteral("Maret, 2024"));
        auto *popup = m_window->find<LbbprUploadPopup>("lbbprUploadPopup");
        QTRY_VERIFY(!popup->isLoading());
        QCOMPARE(backend().log().count("GET", "/lbbpr/summary"), 1);
        QTest::mouseClick(m_window->find<QAbstractButton>("lbbprPopupClose"), Qt::LeftButton);
        QTRY_COMPARE(m_window->layer->count(), 0);
        QTRY_COMPARE(backend().log().count("GET", "/lbbpr/summary"), 2);

        // Outside the dialog: it closes without the reload.
        QTest::mouseClick(timeline, Qt::LeftButton, {}, timeline->labelRect(1).center());
        QTRY_VERIFY(m_window->find<LbbprUploadPopup>("lbbprUploadPopup"));
        QTRY_COMPARE(LbbprUploadPopupVM::appWide().periodController()->text(),
                     QStringLiteral("Februari, 2024"));
        auto *barrier = m_window->find<QWidget>("modalBarrier");
        QVERIFY(barrier);
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(m_window->layer->count(), 0);
        // A reload the close started would have its reply read by now.
        Settle::events();
        QTRY_VERIFY(ClientReplies::allRead(m_replies.lines()));
        QCOMPARE(backend().log().count("GET", "/lbbpr/summary"), 2);
    }

    // Fewer than six periods: empty nodes without labels, nothing read past the list.
    void shortSummary()
    {
        backend().withData([](SampleData &data) { data.lbbpr.periods.resize(2); });
        QVERIFY(open());
        UploadTimeline *timeline = m_screen->timeline();
        QTRY_COMPARE(timeline->periods().size(), 2);
        QVERIFY(timeline->labelRect(2).isEmpty());
        QTest::mouseClick(timeline, Qt::LeftButton, {}, timeline->nodeCentre(4) + QPoint(0, 25));
        Settle::events(); // a popup opens in the click's own turn
        QCOMPARE(m_window->layer->count(), 0);
        QVERIFY(!timeline->grab().isNull());
    }

    // A series that does not decode, or a value that does not read, tells its
    // failure in the chart's place with a retry (never the spinner without
    // end) and tells the console once.
    void failedSeriesKeepsTheChart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("undecodable") << "/lbbpr/total-assets" << QByteArray("{\"status\":");
        QTest::newRow("a number for a text")
            << "/lbbpr/rasio-solvabilitas"
            << QByteArray(
                   R"({"status":"s","message":"m","payload":[{"Period":"2024-01","Solvabilitas":0.5}]})");
        QTest::newRow("value not a number")
            << "/lbbpr/komposisi-nilai-aset"
            << QByteArray(
                   R"({"status":"s","message":"m","payload":[{"Period":"2024-01","Liabilitas":"NaN"}]})");
    }
    void failedSeriesKeepsTheChart()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        backend().switches().set("GET", path, FailureSwitch::cannedBody(200, body).always());
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &context, const QString &message) {
                if (QByteArray(context.category) == "talvyn.lbbpr.dashboard")
                    lines << message;
            });
        const bool opened = open({1366, 768}, false);
        quiet();
        // One line per failed load (a rebuild while the chart is unset loads it again),
        // and no value of the answer in it. The backend has answered every load; the
        // page may still be reading the last answer.
        const bool logged = QTest::qWaitFor(
            [this, &path] { return lines.size() == backend().log().count("GET", path); });
        qInstallMessageHandler(previous);
        QVERIFY(opened);
        const int loads = backend().log().count("GET", path);
        QVERIFY(loads >= 1);
        QVERIFY2(logged,
                 qPrintable(QStringLiteral("%1 lines for %2 loads").arg(lines.size()).arg(loads)));
        for (const QString &line : std::as_const(lines)) {
            QVERIFY2(line.contains("failed:"), qPrintable(line));
            QVERIFY2(!line.contains("0.5") && !line.contains("NaN"), qPrintable(line));
        }
        ChartFrame *frame = nullptr;
        if (path == "/lbbpr/total-assets")
            frame = m_window->find<SixMonthChart>("totalAssetChart")->frame();
        else if (path == "/lbbpr/rasio-solvabilitas")
            frame = m_window->find<RasioSolvabilitas>("rasioSolvabilitasChart")->frame();
        else
            frame = m_window->find<TwoSeriesChart>("komposisiNilaiAsetChart")->frame();
        QTRY_COMPARE_WITH_TIMEOUT(frame->state(), ChartFrame::State::failed, 30000);
        QVERIFY(frame->findChild<LoadFailurePanel *>("chartLoadFailure")->isVisible());
        backend().switches().clear("GET", path);
    }

    // A summary that did not load says why in the periods' place, with a
    // retry, never the periods of an earlier load as if current nor a spinner
    // without end; the retry brings them. An ended session opens its popup.
    void failedSummaryIsTold_data() { addLoadFailureRows(); }
    void failedSummaryIsTold()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, text);
        // An earlier visit read the periods.
        QVERIFY(open({1366, 768}, false));
        QVERIFY(!DashboardDetailVM::appWide().summaryDataList().isEmpty());
        m_window.reset();
        backend().switches().set("GET", "/lbbpr/summary", failure.always());
        m_window = std::make_unique<SignedInWindow>();
        GlobalLayout *page = DashboardDetailScreen::page();
        m_screen = page->findChild<DashboardDetailScreen *>();
        QVERIFY(m_window->show(page));
        QTRY_VERIFY_WITH_TIMEOUT(
            m_window->find<QWidget>("dashboardSummaryLoadFailure")->isVisible(), 30000);
        QVERIFY(!m_screen->isLoading());
        QVERIFY(!m_screen->timeline()->isVisible());
        QCOMPARE(m_window->find<QLabel>("dashboardSummaryLoadFailureText")->text(),
                 AppCopy::instance().tr(text).replace("{status}", "500"));
        QCOMPARE(m_window->find<QWidget>("unauthorizedPopup") != nullptr,
                 text == "load_failed.session");
        backend().switches().reset();
        m_window->find<QAbstractButton>("dashboardSummaryRetry")->click();
        QTRY_VERIFY(m_screen->timeline()->isVisible() && !m_screen->isLoading());
        QVERIFY(!m_window->find<QWidget>("dashboardSummaryLoadFailure")->isVisible());
        quiet();
    }

    // A series whose request failed says so in the chart's place, never the
    // no-data picture; its retry draws the chart once the server answers.
    void failedSeriesIsTold_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::newRow("500") << FailureSwitch::withStatus(500);
        QTest::newRow("dropped") << FailureSwitch::drop();
    }
    void failedSeriesIsTold()
    {
        QFETCH(FailureSwitch, failure);
        backend().switches().set("GET", "/lbbpr/total-assets", failure.always());
        QVERIFY(open({1366, 768}, false));
        ChartFrame *frame = m_window->find<SixMonthChart>("totalAssetChart")->frame();
        QTRY_COMPARE_WITH_TIMEOUT(frame->state(), ChartFrame::State::failed, 30000);
        // The page starts more than one load of the series, and the answer
        // that comes last is shown: every load of the failing server ends
        // before the server comes back, or one that ends after the retry
        // would stand in its place.
        quiet();
        QCOMPARE(frame->state(), ChartFrame::State::failed);
        auto *panel = frame->findChild<LoadFailurePanel *>("chartLoadFailure");
        QVERIFY(panel->isVisible() && !panel->text().isEmpty());
        QVERIFY(!frame->findChild<QWidget *>("chartNotFound")->isVisible());
        backend().switches().reset();
        panel->retryButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(frame->state(), ChartFrame::State::chart, 20000);
        quiet();
    }

    // Without a bank code nothing is asked: the charts say their data could not
    // be had, the
    // timeline says why the periods did not load (the page's load ends there,
    // no spinner without end), and the console hears why.
    void noBankCode()
    {
        QCoro::waitFor(store().saveBankCode(QString()));
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &context, const QString &message) {
                if (QByteArray(context.category) == "talvyn.lbbpr.dashboard")
                    lines << message;
            });
        m_window = std::make_unique<SignedInWindow>();
        GlobalLayout *page = DashboardDetailScreen::page();
        m_screen = page->findChild<DashboardDetailScreen *>();
        QVERIFY(m_window->show(page));
        const bool told = QTest::qWaitFor([] { return lines.size() >= 4; });
        // A request the page sent would have its reply read by now.
        Settle::events();
        QTRY_VERIFY(ClientReplies::allRead(m_replies.lines()));
        qInstallMessageHandler(previous);
        QVERIFY(told);
        QTRY_VERIFY(!m_screen->isLoading());
        QTRY_VERIFY(m_window->find<QWidget>("dashboardSummaryLoadFailure")->isVisible());
        QCOMPARE(m_window->find<QLabel>("dashboardSummaryLoadFailureText")->text(),
                 AppCopy::instance().tr("load_failed.credentials"));
        QCOMPARE(backend().log().all().size(), 0);
        QTRY_COMPARE(m_window->find<SixMonthChart>("totalAssetChart")->frame()->state(),
                     ChartFrame::State::failed);
        for (const QString &line : std::as_const(lines))
            QVERIFY2(line.contains("no bank code, app id or service pair"), qPrintable(line));
    }

    // An empty answer shows the placeholder; an answer without payload keeps the spinner
    // of the two-series and solvency charts and shows no data in the six-month ones.
    void emptyAnswers()
    {
        backend().withData([](SampleData &data) {
            data.lbbpr.series.insert("/lbbpr/komposisi-nilai-aset", QJsonArray());
            data.lbbpr.series.insert("/lbbpr/total-assets", QJsonArray());
        });
        backend().switches().set(
            "GET",
            "/lbbpr/rasio-solvabilitas",
            FailureSwitch::cannedBody(200, R"({"status":"s","message":"m"})").always());
        m_window = std::make_unique<SignedInWindow>();
        GlobalLayout *page = DashboardDetailScreen::page();
        m_screen = page->findChild<DashboardDetailScreen *>();
        QVERIFY(m_window->show(page));
        auto *total = m_window->find<SixMonthChart>("totalAssetChart");
        auto *composition = m_window->find<TwoSeriesChart>("komposisiNilaiAsetChart");
        QTRY_COMPARE(total->frame()->state(), ChartFrame::State::empty);
        QTRY_COMPARE(composition->frame()->state(), ChartFrame::State::empty);
        QTRY_VERIFY(!m_screen->isLoading());
        // The answer without payload has been read, and changed nothing.
        QTRY_VERIFY(m_replies.lines().join('\n').contains("--> GET") &&
                    m_replies.lines().join('\n').contains("/lbbpr/rasio-solvabilitas") &&
                    ClientReplies::allRead(m_replies.lines()));
        Settle::events();
        QCOMPARE(m_window->find<RasioSolvabilitas>("rasioSolvabilitasChart")->frame()->state(),
                 ChartFrame::State::loading);
        backend().switches().reset();
    }

    // Shots for the eye: each tab, a tooltip of each chart kind, the states and the timeline.
    void render_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void render()
    {
        QFETCH(QSize, size);
        const QString dir = QStringLiteral(DASHBOARD_RENDER_DIR);
        QDir().mkpath(dir);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(open(size));
        auto *scroll = m_window->find<QScrollArea>("dashboardDetailScroll");
        QVERIFY(scroll);
        const auto shot = [&](const QString &name) {
            Settle::all();
            QVERIFY(m_window->window->grab().save(dir + "/" + name + "_" + tag + ".png"));
        };
        const auto hover = [&](const char *chart, int position) {
            auto *widget = m_window->find<QWidget>(chart);
            QVERIFY(widget);
            scroll->ensureWidgetVisible(widget, 0, 0);
            auto *canvas = widget->findChild<ChartCanvas *>("chartCanvas");
            QVERIFY(canvas);
            // Where the pointer would be; the canvas may lie under the scroll area's edge.
            const QPointF point = canvas->pointAt(position, canvas->valueRange().second / 2);
            QVERIFY2(canvas->touchAt(point) == position,
                     qPrintable(QStringLiteral("%1 %2x%3 count %4 at %5,%6 visible %7")
                                    .arg(chart)
                                    .arg(canvas->width())
                                    .arg(canvas->height())
                                    .arg(canvas->positionCount())
                                    .arg(point.x())
                                    .arg(point.y())
                                    .arg(canvas->isVisible())));
        };

        // The timeline with a hovered open period, then the first tab.
        hoverPeriod(1);
        QVERIFY(m_screen->timeline()->hovered().at(1));
        shot("timeline");
        hover("totalAssetChart", 3);
        shot("tab1_total_asset_tooltip");
        hover("komposisiNilaiAsetChart", 4);
        shot("tab1_composition_tooltip");
        hover("rasioSolvabilitasChart", 2);
        shot("tab1_solvency_tooltip");

        selectTab(1);
        QVERIFY(settled());
        hover("ovvLabaBebanChart", 5);
        shot("tab2_income_expense_tooltip");
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        shot("tab2_bottom");

        selectTab(2);
        QVERIFY(settled());
        hover("asetLancarVsKewajibanLancarChart", 1);
        shot("tab3_current_assets_tooltip");
        hover("kreditDiberikanVsDanaPihakKetigaChart", 0);
        shot("tab3_loans_tooltip");

        selectTab(3);
        QVERIFY(settled());
        hover("overviewBopoChart", 4);
        shot("tab4_bopo_tooltip");
        hover("bebanOperasionalVsPendapatanOperasionalChart", 2);
        shot("tab4_operating_tooltip");

        // Loading: the timeline's spinner and every chart's while the answers wait.
        backend().switches().set("GET", "/lbbpr/summary", FailureSwitch::delay(600));
        for (const QString &path : kTabPaths[3])
            backend().switches().set("GET", path, FailureSwitch::delay(600));
        scroll->verticalScrollBar()->setValue(0);
        m_screen->fetchData();
        QTRY_VERIFY(m_screen->isLoading());
        shot("loading");
        QVERIFY(settled());
        quiet();

        // No data in every chart of the tab.
        backend().withData([](SampleData &data) {
            for (const QString &path : kTabPaths[3])
                data.lbbpr.series.insert(path, QJsonArray());
        });
        m_screen->fetchData();
        QTRY_VERIFY(!m_screen->isLoading());
        QTRY_COMPARE(m_window->find<SixMonthChart>("overviewBopoChart")->frame()->state(),
                     ChartFrame::State::empty);
        shot("no_data");

        // Every label of the page fits its box.
        for (QLabel *label : m_window->window->findChildren<QLabel *>()) {
            if (!label->isVisible())
                continue;
            const QString reason = RenderChecks::cutReason(label);
            QVERIFY2(reason.isEmpty(), qPrintable(RenderChecks::describe(label) + ": " + reason));
        }
    }
};

QTEST_MAIN(TestDashboardDetail)
#include "tst_dashboard_detail.moc"
