/*
 * Drives the bank-statement activity list and detail screens in a shown window, checking both what
 * the widgets show and which requests reached the substitute backend. prepare() seeds sessions,
 * sign-in data and package flags and builds new view models; openList() or openDetail() then
 * builds a window and waits for the first load. Test bodies click widgets found by object name and
 * poll with the QTRY macros, because replies arrive through the event loop. Flags, delays and
 * dialog answers have to be set before the step that reads them. The time zone, the clock source
 * and the installed save chooser are shared by the whole process, so cleanup() puts them back
 * after each test. The row mapping and file status tests call the mapping functions directly and
 * open no window.
 */
#include "amr_test_fixture.h"
#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/components/shared/analisa_popup/analisa_status.h"
#include "app/components/shared/analisa_popup/analisa_status_legend.h"
#include "app/components/shared/banner/not_available_banner.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/screen/analisa_mutasi_rekening/upload/analisa_mutasi_rekening_upload_mutation_screen.h"
#include "app/screen/credit_report/activity_detail/credit_activity_detail_screen.h"
#include "app/screen/credit_report/activity_detail/credit_activity_detail_vm.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_screen.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_vm.h"
#include "app/widgets/button.h"
#include "app/widgets/tbadge.h"
#include "app/widgets/ttooltip.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/client_replies.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/test_support.h"
#include "utils/app_clock.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <memory>

using namespace AmrTest;

namespace {

// Expected texts are looked up by key at run time, so the tests check which key a widget uses and
// do not depend on the wording of the current language.
QString translated(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// Changing TZ alone is not enough: tzset() makes the C library read the variable again. The change
// holds for the whole process, which is why cleanup() sets Jakarta again after a test that moved
// to another zone.
void setZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}

// The package most tests run with. A test that needs another one calls setFlags() again before
// opening a page, as withoutPackageTheBannerShows() does.
const QJsonObject kKomprehensif{{"AMR_KOMPREHENSIF", true}, {"AMR_ESENSIAL", false}};

} // namespace

/*
 * The bank-statement activity list and detail against the substitute
 * backends, in a shown window: the banner without a package, the status
 * table, the refresh by package, the Excel and PDF results, copying, paging
 * and the file rows.
 */
class TestAmrActivity : public BackendTestCase
{
    Q_OBJECT

private:
    // Declared before the view models, so plain member destruction would remove it after them.
    // cleanup() and prepare() reset it explicitly, so that no screen is left holding a pointer to
    // a view model that is gone.
    std::unique_ptr<SignedInWindow> m_window;
    // Passed to the list screen as a raw pointer, so it has to outlive the window. It starts
    // without a known package in each test, which noBannerWhileThePackageIsRead() relies on.
    std::unique_ptr<AnalisaMutasiRekeningSettingVm> m_setting;
    std::unique_ptr<CreditActivityListVm> m_listVm;
    std::unique_ptr<CreditActivityDetailVm> m_detailVm;
    // Null until a test builds the list screen. Nothing in this class deletes it, and prepare()
    // clears it before dropping the window so no stale pointer is carried into the next test.
    CreditActivityListScreen *m_list = nullptr;
    CreditActivityDetailScreen *m_detail = nullptr;
    // Holds the answer for the next dialog and a record of the earlier ones. An empty answer
    // stands for a cancelled dialog, and that is the state prepare() leaves it in.
    RecordingSaveChooser m_chooser;
    // One folder for the whole run, removed when the test object is destroyed. Files written by
    // one test stay there for later ones, so a new test that checks for a file needs a name of its
    // own.
    QTemporaryDir m_dir;

    void prepare() override
    {
        // The sessions are made for the first sample user and the sample bank, and they are
        // replaced in full, so changes made by an earlier test, such as a finished analysis, do
        // not carry over.
        backend().withData([](SampleData &data) {
            const SampleUser &owner = data.users.constFirst();
            data.bankStatements =
                BankStatementSamples::standard(data.bank.bizId, owner.userId, owner.userName);
        });
        signIn(env());
        setFlags(backend(), kKomprehensif);
        m_chooser.answer.reset();
        m_chooser.asked.clear();
        SaveFileChooser::install(&m_chooser);
        // The fixed time makes the suggested file name predictable: 5 January 2024, 14:30:05
        // becomes 20240105_143005 in excelDownload().
        const QDateTime now(QDate(2024, 1, 5), QTime(14, 30, 5)); // local time
        AppClock::setSource([now] { return now; });
        // A known text that differs from any id, so the clipboard check in copyLinkAndLegend()
        // cannot pass on something left from before.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        m_list = nullptr;
        m_detail = nullptr;
        // The old window goes before the view models below are replaced, because its screens were
        // given raw pointers to them.
        m_window.reset();
        m_setting = std::make_unique<AnalisaMutasiRekeningSettingVm>();
        m_listVm = std::make_unique<AnalisaMutasiRekeningActivityListVm>();
        m_detailVm = std::make_unique<AnalisaMutasiRekeningActivityDetailVm>();
    }

    // Needs prepare() to have run, since it uses the view models made there. Returns false when
    // the window does not show or the wait times out, so callers wrap it in QVERIFY.
    bool openList(QSize size = {1366, 768})
    {
        m_window = std::make_unique<SignedInWindow>(size);
        m_list =
            new AnalisaMutasiRekeningActivityListScreen(m_listVm.get(), nullptr, m_setting.get());
        if (!m_window->show(m_list))
            return false;
        // Being idle is not enough, as a screen that has not started loading could look idle too.
        // The logged flag request shows that the package was really asked for.
        return QTest::qWaitFor([this] {
            return !m_list->isLoading() &&
                   !backend().log().find("GET", "/feature-flags/get-detail").isEmpty();
        });
    }

    // Unlike the list, the detail takes no package setting, so the end of loading is the only
    // thing to wait for. The description is the session name handed over by the caller, not
    // something read from the backend here.
    bool openDetail(const QString &id, const QString &description = "Sesi")
    {
        m_window = std::make_unique<SignedInWindow>();
        m_detail = new AnalisaMutasiRekeningActivityDetailScreen(m_detailVm.get(), description, id);
        if (!m_window->show(m_detail))
            return false;
        return QTest::qWaitFor([this] { return !m_detail->isLoading(); });
    }

    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        // Gives null when no widget has that name and type, and several checks use this to prove
        // that something is absent. A window must be open, since m_window is used without a check.
        return m_window->find<T>(name);
    }

    QList<RecordedRequest> requests(const char *method, const char *path)
    {
        // The log is read afresh on each call, so it can be polled inside QTRY macros. It holds
        // all such requests of the test so far, hence the baselines that tests take before acting.
        return backend().log().find(QString::fromLatin1(method), QString::fromLatin1(path));
    }

    // Tells the action of a row by which button exists: for index 5 it looks for activityExcel5,
    // then activityRefresh5, then activityHelp5. The first hit wins, so a row with two of them
    // would be reported by the earlier one only.
    QString actionOf(int index) const
    {
        const auto has = [&](const char *name) {
            return find(QString::fromLatin1(name).arg(index)) != nullptr;
        };
        if (has("activityExcel%1"))
            return QStringLiteral("excel");
        if (has("activityRefresh%1"))
            return QStringLiteral("refresh");
        if (has("activityHelp%1"))
            return QStringLiteral("help");
        return QStringLiteral("none");
    }

public:
    // Runs before the first test, so the local time that prepare() builds is already Jakarta time.
    TestAmrActivity() { setZone("Asia/Jakarta"); }

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also when a check failed, so
    // a broken test does not leave its clock, chooser or zone to the next one.
    void cleanup()
    {
        m_window.reset();
        SaveFileChooser::install(nullptr);
        AppClock::setSource(nullptr);
        setZone("Asia/Jakarta");
    }

    // No package: the banner stands in for the upload button, legend and table; no list is
    // asked for; its button opens the package setting.
    void withoutPackageTheBannerShows()
    {
        // Replaces the flags set by prepare(). The record exists but holds false for both
        // packages, which is a different case from having no record at all.
        setFlags(backend(), QJsonObject{{"AMR_KOMPREHENSIF", false}, {"AMR_ESENSIAL", false}});
        QVERIFY(openList());
        QVERIFY(find("activityNotAvailableBanner")->isVisible());
        QVERIFY(!find("activityTableArea")->isVisible());
        QVERIFY(requests("GET", "/bank-statement/list").isEmpty());
        QVERIFY(find<QLabel>("activityBannerText")->text().contains("<b>"));
        // Taken as a baseline because opening the window may itself have added pages; only the one
        // page added by the click counts.
        const qsizetype before = m_window->host.pages.size();
        QTest::mouseClick(find<NotAvailableBanner>("activityNotAvailableBanner")->button(),
                          Qt::LeftButton);
        QTRY_COMPARE(m_window->host.pages.size(), before + 1);
        QCOMPARE(m_window->host.pages.constLast().route.routeName(),
                 AnalisaMutasiRekeningSettingRoute::name());
        // The frame's refresh asks all the same.
        m_list->refresh();
        QTRY_VERIFY(!m_list->isLoading());
        // The log held no list request before, so exactly one proves that refresh() asked although
        // the banner was showing.
        QCOMPARE(requests("GET", "/bank-statement/list").size(), 1);
    }

    // A new session has no package kept: while the first read of it is under
    // way, neither page says the bank has none.
    void noBannerWhileThePackageIsRead()
    {
        QVERIFY(!m_setting->paketKnown());
        // The reply is held back for 600 ms, which leaves time to look at the page while the
        // package is still unknown.
        backend().switches().set("GET", "/feature-flags/get-detail", FailureSwitch::delay(600));
        // Builds the window by hand, because openList() returns only after loading and the state
        // under test would be over by then.
        m_window = std::make_unique<SignedInWindow>();
        m_list =
            new AnalisaMutasiRekeningActivityListScreen(m_listVm.get(), nullptr, m_setting.get());
        QVERIFY(m_window->show(m_list));
        // Once the request is logged and its reply still delayed, the page is surely in the middle
        // of the read. The next two checks have to run inside that gap, so slow steps should not
        // be put between them.
        QTRY_VERIFY(!requests("GET", "/feature-flags/get-detail").isEmpty());
        QVERIFY(!find("activityNotAvailableBanner")->isVisible());
        QVERIFY(find("activityTableArea")->isVisible());
        QTRY_VERIFY(!m_list->isLoading());
        QVERIFY(!find("activityNotAvailableBanner")->isVisible());
        QTRY_VERIFY(!requests("GET", "/bank-statement/list").isEmpty());

        backend().switches().set("GET", "/feature-flags/get-detail", FailureSwitch::delay(600));
        // m_setting knows the package by now, so the upload page gets a view model of its own that
        // has read nothing yet.
        AnalisaMutasiRekeningSettingVm fresh;
        m_window = std::make_unique<SignedInWindow>();
        QVERIFY(m_window->show(new AnalisaMutasiRekeningUploadMutationScreen(&fresh)));
        // Checks that the notice does not exist at all, not merely that it is hidden. The form can
        // appear only later, so it is waited for.
        QVERIFY(!find("amrUploadNotAvailable"));
        QTRY_VERIFY(find("amrKomprehensifUploadForm"));
    }

    // Every status of the list: its badge, whether the id links to the detail, its action.
    void statusTable()
    {
        QVERIFY(openList());
        QVERIFY(find("activityTableArea")->isVisible());
        struct Expected
        {
            // Position of the row on the current page, which is also the number at the end of its
            // widget names.
            int index;
            const char *badge; // legend name, or nullptr for none
            AnalisaStatus::BadgeLook look;
            bool link;
            const char *action;
        };
        using L = AnalisaStatus::BadgeLook;
        // clang-format off
        const Expected rows[] = {
            {9, "sedang_diunggah",   L::neutral, true,  "none"},
            {8, "proses_analisa",    L::pending, true,  "refresh"},
            {7, "proses_analisa",    L::pending, true,  "refresh"},
            {6, "proses_analisa",    L::pending, false, "refresh"},
            {5, "pending_analisa",   L::pending, true,  "excel"},
            {4, "gagal_diunggah",    L::danger,  true,  "help"},
            {3, "gagal_dianalisa",   L::danger,  true,  "help"},
            {2, nullptr,             L::neutral, false, "none"},
        };
        // clang-format on
        for (const Expected &e : rows) {
            // Names the row in the failure message; without it a failed check in this loop would
            // not tell which status was wrong.
            const QString tag = QStringLiteral("row %1").arg(e.index);
            auto *badge = find<tBadge>(QStringLiteral("activityBadge%1").arg(e.index));
            if (e.badge) {
                QVERIFY2(badge, qPrintable(tag));
                QCOMPARE(badge->params().text,
                         translated(AnalisaStatus::kListPrefix + e.badge + ".title"));
                // Only the text colour of the look is compared. It is looked up through
                // colorsFor(), so a change of the palette does not break the test.
                QCOMPARE(badge->params().colors.text, AnalisaStatus::colorsFor(e.look).text);
            } else {
                QVERIFY2(!badge, qPrintable(tag));
            }
            QCOMPARE(find(QStringLiteral("activityIdLink%1").arg(e.index)) != nullptr, e.link);
            QCOMPARE(actionOf(e.index), QString::fromLatin1(e.action));
        }
        // Widget names count from 0 on each page, so the single session of page 2 is found as
        // activityBadge0 and not as activityBadge10.
        m_list->table()->goToPage(2);
        QTRY_COMPARE(m_listVm->activityList().size(), 1);
        QCOMPARE(find<tBadge>("activityBadge0")->params().text,
                 translated(AnalisaStatus::kListPrefix + "selesai_dianalisa.title"));
        QCOMPARE(actionOf(0), QStringLiteral("excel"));
        QCOMPARE(m_list->table()->currentPage(), 2);
    }

    // The rows: names whole, the package as its display name, times on UTC + 7.
    void rowMapping_data()
    {
        // The same times are mapped in two process zones with the same expected text. New York is
        // five hours behind UTC in January, so a conversion to local time would turn 07:30 UTC
        // into 02:30 instead of 14:30.
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Jakarta") << QByteArray("Asia/Jakarta");
        QTest::newRow("New York") << QByteArray("America/New_York");
    }
    void rowMapping()
    {
        QFETCH(QByteArray, zone);
        setZone(zone);
        CreditActivityDataDetail entry;
        entry.analysisId = "B1";
        entry.sessionName = QString(60, QLatin1Char('n'));
        entry.createdAt = "2024-01-05T07:30:00.000Z";
        entry.package = "komprehensif";
        CreditActivityData row = CreditActivityListVm::rowOf(entry, CreditBureau::bankStatement);
        // Sixty letters without a space: the mapping must hand the name on whole and leave any
        // shortening to the display.
        QCOMPARE(row.sessionName, entry.sessionName.value());
        QCOMPARE(row.createdAt, QStringLiteral("5 Jan 2024 14:30"));
        QCOMPARE(row.packageLabel, QStringLiteral("Komprehensif"));
        // This time crosses midnight: 20:15 UTC plus seven hours is 03:15 on the next day, so 17
        // August becomes 18 August. It also has no milliseconds, unlike the first one, so both
        // forms must be readable.
        entry.createdAt = "2024-08-17T20:15:00Z";
        entry.package = "premium";
        row = CreditActivityListVm::rowOf(entry, CreditBureau::bankStatement);
        QCOMPARE(row.createdAt, QStringLiteral("18 Agu 2024 03:15"));
        QCOMPARE(row.packageLabel, QStringLiteral("Esensial"));
        // A missing package is its own case and gets the fixed placeholder, not an empty label.
        entry.package.reset();
        row = CreditActivityListVm::rowOf(entry, CreditBureau::bankStatement);
        QCOMPARE(row.packageLabel, CreditActivityListVm::kNoPackage);
    }

    // The refresh by package: Esensial (or an unknown package) has none and says so;
    // Komprehensif asks and reloads under the veil; no package reloads without asking.
    void refreshByPackage()
    {
        QVERIFY(openList());
        // Later counts are compared with this baseline, so the loads done while opening the page
        // do not matter.
        const int lists = requests("GET", "/bank-statement/list").size();
        QTest::mouseClick(find<QAbstractButton>("activityRefresh8"), Qt::LeftButton); // esensial
        QTRY_VERIFY(find("activityNotSupportedPopup"));
        QVERIFY(requests("POST", "/bank-statement/komprehensif/refresh").isEmpty());
        QCOMPARE(requests("GET", "/bank-statement/list").size(), lists);
        QTest::mouseClick(find<PopupConfirm>("activityNotSupportedPopup")->button(),
                          Qt::LeftButton);
        QTRY_VERIFY(!find("activityNotSupportedPopup"));

        // "premium" is the stored name that rowMapping() shows as Esensial, so it has to end in
        // the same notice as the row before.
        QTest::mouseClick(find<QAbstractButton>("activityRefresh0"), Qt::LeftButton); // premium
        QTRY_VERIFY(find("activityNotSupportedPopup"));
        QTest::mouseClick(find<PopupConfirm>("activityNotSupportedPopup")->button(),
                          Qt::LeftButton);
        QTRY_VERIFY(!find("activityNotSupportedPopup"));

        // The id is read before the click, because the reload replaces the rows the view model
        // holds.
        const QString komprehensifId = m_listVm->activityList().at(7).analysisId;
        QTest::mouseClick(find<QAbstractButton>("activityRefresh7"), Qt::LeftButton);
        QTRY_COMPARE(requests("GET", "/bank-statement/list").size(), lists + 1);
        // The request is logged before its reply has been handled, so the count alone does not
        // mean the new rows are in. The end of the veil is awaited before the status is read.
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_list));
        const QList<RecordedRequest> refreshes =
            requests("POST", "/bank-statement/komprehensif/refresh");
        QCOMPARE(refreshes.size(), 1);
        QCOMPARE(refreshes.constFirst().queryValue("bankStatementId"), komprehensifId);
        // The sample backend finishes the analysis on a refresh.
        QCOMPARE(m_listVm->activityList().at(7).status, QStringLiteral("SUCCESS_PUBLISH"));

        QTest::mouseClick(find<QAbstractButton>("activityRefresh1"), Qt::LeftButton); // no package
        QTRY_COMPARE(requests("GET", "/bank-statement/list").size(), lists + 2);
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_list));
        // Still 1, the request of the Komprehensif row: the row without a package reloaded the
        // list, giving lists + 2, but asked for no refresh.
        QCOMPARE(requests("POST", "/bank-statement/komprehensif/refresh").size(), 1);
    }

    // The Excel result is saved as BANK_SA_ and the local time; a cancel writes nothing.
    void excelDownload()
    {
        QVERIFY(openList());
        // The chooser replies as soon as it is asked, so its answer has to be in place before the
        // click.
        m_chooser.answer = m_dir.filePath("hasil.xlsx");
        QTest::mouseClick(find<QAbstractButton>("activityExcel5"), Qt::LeftButton);
        QTRY_COMPARE(m_chooser.asked.size(), 1);
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_list));
        QCOMPARE(m_chooser.asked.at(0).suggestedName,
                 QStringLiteral("BANK_SA_20240105_143005.xlsx"));
        QCOMPARE(m_chooser.asked.at(0).title, translated("file_dialog.save_excel_title"));
        QCOMPARE(m_chooser.asked.at(0).extensions, QStringList({"xlsx"}));
        QVERIFY(QFile::exists(m_dir.filePath("hasil.xlsx")));
        QCOMPARE(requests("GET", "/bank-statement/download/analysis/excel")
                     .constLast()
                     .queryValue("bankStatementId"),
                 m_listVm->activityList().at(5).analysisId);
        // An empty answer plays the user closing the dialog. The recorded count going to 2 shows
        // that the dialog was reached, so the missing toast is the result of the cancel and not of
        // a click that did nothing.
        m_chooser.answer.reset();
        QTest::mouseClick(find<QAbstractButton>("activityExcel5"), Qt::LeftButton);
        QTRY_COMPARE(m_chooser.asked.size(), 2);
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_list));
        QVERIFY(ToastHelper::current() == nullptr);
        // A target that cannot be written: the veil ends and a short message says so.
        m_chooser.answer = m_dir.filePath("no-such-folder/x/hasil.xlsx");
        QTest::mouseClick(find<QAbstractButton>("activityExcel5"), Qt::LeftButton);
        // The failure is only known after the dialog was answered and the file was tried, so the
        // toast is polled for rather than checked at once.
        QTRY_VERIFY(ToastHelper::current() != nullptr);
        QCOMPARE(ToastHelper::current()->message(),
                 translated("amr_daftar_aktivitas.error.save_failed"));
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_list));
    }

    // Copy puts the id as received, the link opens the detail with the session's name and
    // id, the legend has no row for a waiting analysis.
    void copyLinkAndLegend()
    {
        QVERIFY(openList());
        QTest::mouseClick(find<QAbstractButton>("activityCopyButton9"), Qt::LeftButton);
        // The copied id keeps its mixed case while the tooltip of the same row shows it in
        // capitals. Copying the displayed text instead of the stored id would fail here.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("amr-02-7f3K9q"));
        QCOMPARE(find<TTooltip>("activityIdTooltip9")->message(), QStringLiteral("AMR-02-7F3K9Q"));
        const qsizetype before = m_window->host.pages.size();
        QTest::mouseClick(find<QAbstractButton>("activityIdLink9"), Qt::LeftButton);
        QTRY_COMPARE(m_window->host.pages.size(), before + 1);
        const PageRouteInfo &opened = m_window->host.pages.constLast().route;
        QCOMPARE(opened.routeName(), AnalisaMutasiRekeningActivityDetailRoute::name());
        const auto *args = opened.argsAs<ActivityDetailRouteArgs>();
        QCOMPARE(args->activityDescription, QStringLiteral("Mutasi Toko Makmur"));
        // The route carries amr-sesi-02, not the amr-02-7f3K9q that was copied above: a session
        // has one id for display and copying and another for opening its detail.
        QCOMPARE(args->id, QStringLiteral("amr-sesi-02"));
        m_list->showStatusLegend();
        AnalisaPopupActivityStatus *legend = nullptr;
        // The assignment inside the macro is intended: the lookup is repeated until the popup
        // exists, and the pointer found last is then used below.
        QTRY_VERIFY((legend = find<AnalisaPopupActivityStatus>("analisaPopupActivityStatus")));
        QCOMPARE(legend->findChildren<tBadge *>().size(), 6);
    }

    // Frame refresh keeps the page; of two page changes in flight the later one shows.
    void pagesStayMarked()
    {
        QVERIFY(openList());
        m_list->table()->goToPage(2);
        QTRY_COMPARE(m_listVm->activityList().size(), 1);
        m_list->refresh();
        QTRY_VERIFY(!m_list->isLoading());
        // Looks at the last request sent, so it proves that the refresh asked the backend for page
        // 2 and did not merely leave the page mark in place.
        QCOMPARE(requests("GET", "/bank-statement/list").constLast().queryValue("page"),
                 QStringLiteral("2"));
        QCOMPARE(m_list->table()->currentPage(), 2);
        QCOMPARE(m_listVm->activityList().size(), 1);

        // Only the page 1 request is meant to be slow, so that its reply comes after the one for
        // page 2 although it was asked for first.
        backend().switches().set("GET", "/bank-statement/list", FailureSwitch::delay(400));
        const int asked = requests("GET", "/bank-statement/list").size();
        // Starts before either page change, so the two replies counted below are those of these
        // two requests and not of earlier loads.
        TestSupport::LogCapture replies;
        m_list->table()->goToPage(1);
        // The slow request has to be logged before the switches are reset; reset any earlier, it
        // could miss the delay and the replies would come in the order they were asked for.
        QTRY_COMPARE(requests("GET", "/bank-statement/list").size(), asked + 1);
        backend().switches().reset();
        m_list->table()->goToPage(2);
        QTRY_COMPARE(requests("GET", "/bank-statement/list").size(), asked + 2);
        // The slow page-1 reply has been read and must not show.
        QTRY_VERIFY(ClientReplies::allRead(replies.lines(), 2));
        Settle::events();
        QCOMPARE(m_list->table()->currentPage(), 2);
        // One row is the content of page 2. Had the late reply for page 1 been taken, its longer
        // list would show here under a page mark of 2.
        QCOMPARE(m_listVm->activityList().size(), 1);
    }

    // The files: page 2 numbered on, bank and remark "-" when missing, a whole name in one
    // line, the PDF saved under the file's name; the legend has five rows.
    void detail()
    {
        QVERIFY(openDetail(BankStatementSamples::manyFilesId(), "Mutasi CV Sinar Jaya 2023"));
        QCOMPARE(m_detailVm->total(), 14);
        QVERIFY(find<QLabel>("activityDetailSubheading")->text().contains("14"));
        QStringList banks, remarks, names;
        // Fourteen files make a full first page of ten, so all ten rows exist and the lookups can
        // be used without a null check.
        for (int i = 0; i < 10; ++i) {
            banks << find<QLabel>(QStringLiteral("activityFileBank%1").arg(i))->text();
            remarks << find<QLabel>(QStringLiteral("activityFileRemark%1").arg(i))->text();
            names << find<QLabel>(QStringLiteral("activityFileName%1").arg(i))->text();
        }
        QVERIFY(banks.contains("-"));
        QVERIFY(remarks.contains("-"));
        // One sample file has no name. Its label stays empty, unlike bank and remark, which fall
        // back to "-".
        QVERIFY(names.contains(QString()));
        // A status no table knows shows no badge but still offers the PDF.
        const int archived = banks.indexOf("-");
        // The row is found through its missing bank because in the samples the first file without
        // a bank is also the one with the unknown status.
        QVERIFY(!find<tBadge>(QStringLiteral("activityFileBadge%1").arg(archived)));
        QVERIFY(find(QStringLiteral("activityPdf%1").arg(archived)));

        m_chooser.answer = m_dir.filePath("berkas.pdf");
        QTest::mouseClick(find<QAbstractButton>("activityPdf0"), Qt::LeftButton);
        QTRY_COMPARE(m_chooser.asked.size(), 1);
        // The file's own name is suggested, not one built from the clock as for the Excel result.
        QCOMPARE(m_chooser.asked.at(0).suggestedName,
                 m_detailVm->activityDetailList().at(0).fileName);
        QCOMPARE(m_chooser.asked.at(0).title, translated("file_dialog.save_pdf_title"));
        QCOMPARE(m_chooser.asked.at(0).extensions, QStringList({"pdf"}));
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_detail));

        m_detail->table()->goToPage(2);
        QTRY_COMPARE(m_detailVm->activityDetailList().size(), 4);
        // Row numbers run on across pages: ten files on page 1 make the first one here 11, and the
        // four that are left end at 14.
        QCOMPARE(m_detailVm->activityDetailList().constFirst().number, 11);
        QCOMPARE(m_detailVm->activityDetailList().constLast().number, 14);
        m_detail->refresh();
        QTRY_VERIFY(!m_detail->isLoading());
        QCOMPARE(m_detail->table()->currentPage(), 2);

        m_detail->showStatusLegend();
        AnalisaPopupActivityDetailStatus *legend = nullptr;
        QTRY_VERIFY(
            (legend = find<AnalisaPopupActivityDetailStatus>("analisaPopupActivityDetailStatus")));
        QCOMPARE(legend->findChildren<tBadge *>().size(), 5);
    }

    // The file table: a failed upload reads like a failed analysis, a waiting or pending one
    // as in analysis.
    void fileStatuses_data()
    {
        // Each row pairs a status code with the middle part of its text key. An empty name means
        // that no badge is expected.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("PENDING_UPLOAD") << "PENDING_UPLOAD"
                                        << "sedang_dikirim";
        QTest::newRow("SUCCESS_UPLOAD") << "SUCCESS_UPLOAD"
                                        << "berhasil_terkirim";
        QTest::newRow("WAITING_PUBLISH") << "WAITING_PUBLISH"
                                         << "sedang_dianalisa";
        QTest::newRow("PROCESSING_PUBLISH") << "PROCESSING_PUBLISH"
                                            << "sedang_dianalisa";
        QTest::newRow("PENDING_PUBLISH") << "PENDING_PUBLISH"
                                         << "sedang_dianalisa";
        QTest::newRow("SUCCESS_PUBLISH") << "SUCCESS_PUBLISH"
                                         << "berhasil_dianalisa";
        QTest::newRow("FAILED_PUBLISH") << "FAILED_PUBLISH"
                                        << "gagal_dianalisa";
        QTest::newRow("FAILED_UPLOAD") << "FAILED_UPLOAD"
                                       << "gagal_dianalisa";
        // The codes are matched with their case: FAILED_UPLOAD has a badge, the same word in small
        // letters has none.
        QTest::newRow("lower case") << "failed_upload"
                                    << "";
    }
    void fileStatuses()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        const std::optional<AnalisaStatus::StatusBadge> badge =
            AnalisaStatus::detailBadgeFor(AnalisaStatus::Screen::bankStatement, code);
        // Checked before the key is read, since the result is empty for an unknown code and must
        // not be dereferenced then.
        QCOMPARE(badge.has_value(), !name.isEmpty());
        if (badge)
            QCOMPARE(badge->key, AnalisaStatus::kDetailPrefix + name + ".title");
    }

    // The list asks for the service pair by app id when none is stored, and keeps it.
    void credentialsByAppId()
    {
        QVERIFY(openList());
        const QList<RecordedRequest> asked = requests("POST", "/auth/app-generate-signature");
        QCOMPARE(asked.size(), 1);
        // The expected id comes from the sample data, the same record signIn() stored it from, so
        // the test holds no copy of the value.
        const QString appId =
            backend().withData([](SampleData &data) { return data.appByCode(kAppCode)->appId; });
        QCOMPARE(asked.constFirst().json().value("appId").toString(), appId);
        m_list->refresh();
        QTRY_VERIFY(!m_list->isLoading());
        // The refresh loads the list again but the count stays at 1, so the pair from the first
        // call was used again.
        QCOMPARE(requests("POST", "/auth/app-generate-signature").size(), 1);
    }

    // Bad replies: the spinner clears, the rows of the last load go and the
    // page says why in their place, a refusal as much as an unreadable reply.
    void badRepliesDropTheRows_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        // The status is 200 but the body is HTML, so looking at the status alone would take this
        // reply for a success.
        QTest::newRow("not JSON") << FailureSwitch::htmlBody(200);
        QTest::newRow("refused") << FailureSwitch::withStatus(500);
    }
    void badRepliesDropTheRows()
    {
        QFETCH(FailureSwitch, failure);
        QVERIFY(openList());
        // Without rows from a good first load, the empty list checked further down would prove
        // nothing.
        QVERIFY(!m_listVm->activityList().isEmpty());
        // Set only after the page has loaded, so the failure meets the refresh and not the
        // opening.
        backend().switches().set("GET", "/bank-statement/list", failure);
        m_list->refresh();
        QTRY_VERIFY(!m_list->isLoading());
        QVERIFY(m_listVm->activityList().isEmpty());
        // The failure view and the table are checked as a pair: the message has to take the place
        // of the table, not appear beside it. isVisibleTo() asks relative to the window, so the
        // result does not depend on whether the window itself is on screen.
        QVERIFY(m_list->failureView()->isVisibleTo(m_window->window.get()));
        QVERIFY(!m_list->table()->isVisibleTo(m_window->window.get()));
    }
};

// Supplies main() with the application object and the run of all test slots. As the Q_OBJECT class
// is defined in a .cpp, its moc output has to be included after it, or the build would lack the
// meta-object code.
QTEST_MAIN(TestAmrActivity)
#include "tst_amr_activity.moc"
