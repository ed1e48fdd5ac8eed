/*
 * Runs the NPWP activity list page in a window against a test backend and checks both the list
 * requests it sends and what it shows for the replies. prepare() signs in and seeds the checks, a
 * test then opens the page, acts through its widgets or its view model, and reads the outcome from
 * the request log and the rows. Two kinds of time are at work: the search delay moves only when a
 * test advances the manual timers, while replies arrive through the real event loop and are
 * awaited with the QTRY macros. Request counts run from the last clearing of the log, so a test
 * clears it before counting afresh.
 */
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/datatable_grid.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/popup/t_snack_bar.h"
#include "app/components/shared/verification/unduh_hasil_verifikasi_menu.h"
#include "app/screen/analisa_npwp/activity_list/npwp_activity_list_screen.h"
#include "app/screen/analisa_npwp/activity_list/npwp_activity_list_vm.h"
#include "app/widgets/button.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tbadge.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/backend_test_environment.h"
#include "support/client_replies.h"
#include "support/manual_timers.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kList = QStringLiteral("/npwp-verification/list");

// Expected wording comes from the app's own copy table, so the checks compare which text is chosen
// and do not break when its wording changes.
QString text(const char *key)
{
    return AppCopy::instance().tr(QLatin1String(key));
}

} // namespace

class TestNpwpActivityList : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<ManualTimers> m_timers;
    std::unique_ptr<SignedInWindow> m_window;
    // The window deletes the page it shows. This pointer then turns null by itself, which
    // eachVisitStartsAfresh() uses to see that the old page is gone.
    QPointer<NpwpActivityListScreen> m_screen;

    void prepare() override
    {
        const SampleUser admin = env().admin();
        env().signIn(admin);
        // A copy of the sample data, taken out for its ids; the change to npwpChecks below does
        // not reach it.
        const SampleData data = backend().withData([](const SampleData &d) { return d; });
        QCoro::waitFor(store().saveBizId(data.bank.bizId));
        store().saveAppIdByCode(QStringLiteral("VERIFIKASI_NPWP"),
                                data.appByCode(QStringLiteral("VERIFIKASI_NPWP"))->appId);
        const QString bizId = data.bank.bizId;
        backend().withData(
            [&](SampleData &d) { d.npwpChecks = NpwpVerificationSamples::standard(bizId); });
        // Made before the window and any page, so a page's search delay is under the test's
        // control from the start.
        m_timers = std::make_unique<ManualTimers>();
        m_window = std::make_unique<SignedInWindow>(QSize(1366, 900));
    }

    // Needs a live page: m_screen is null until a test creates one and again once its window is
    // gone.
    NpwpActivityListVm *vm() { return m_screen->viewModel(); }

    // Opens a new page and waits for its one load on entry.
    void openPage()
    {
        m_screen = new NpwpActivityListScreen;
        QVERIFY(m_window->show(m_screen));
        // Waits for exactly one list request, so the log must hold none when this is called. A
        // test that opens a second page clears the log first.
        QTRY_COMPARE(lists().size(), 1);
        QTRY_VERIFY(!vm()->isLoading());
    }

    QList<RecordedRequest> lists() { return backend().log().find("GET", kList); }

    // A query value of the last list request; "(none)" when absent.
    QString last(const char *name)
    {
        // "(none)" is also the answer when no list request was logged at all, so the tests settle
        // the number of requests before or beside it. A parameter sent with an empty value gives
        // an empty string and does not pass for an absent one.
        const QList<RecordedRequest> all = lists();
        const std::optional<QString> value =
            all.isEmpty() ? std::nullopt : all.last().queryValue(QLatin1String(name));
        return value.value_or(QStringLiteral("(none)"));
    }

    QLineEdit *searchLine()
    {
        auto *field = m_window->find<Input>("npwpListSearch");
        return field ? field->lineEdit() : nullptr;
    }

    QString snack()
    {
        // Empty both when the window has no messenger and when no message is showing.
        SnackBarMessenger *messenger = SnackBarMessenger::of(m_window->window.get());
        return messenger && messenger->current() ? messenger->current()->message() : QString();
    }

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row. The window goes first, so its
    // page is destroyed while the manual timers still exist.
    void cleanup()
    {
        m_window.reset();
        m_timers.reset();
    }

    void aVisitAsksOnceForTheFirstPage()
    {
        openPage();
        // Gives a surplus second load the chance to reach the log before the count is checked.
        Settle::events();
        QCOMPARE(lists().size(), 1);
        QCOMPARE(last("page"), QStringLiteral("1"));
        QCOMPARE(last("pageSize"), QStringLiteral("7"));
        QCOMPARE(last("orderDirection"), QStringLiteral("DESC"));
        QCOMPARE(last("search"), QStringLiteral("(none)"));
        // The total counts all checks, the items only the loaded page: 12 checks at 7 a page leave
        // 5 for page 2.
        QCOMPARE(vm()->total(), 12);
        QCOMPARE(vm()->items().size(), 7);
        QVERIFY(qobject_cast<UnduhHasilVerifikasiNpwpMenu *>(m_screen->downloadMenu()));
        // Shown again (another window's page over it, then back) it asks nothing.
        m_screen->hide();
        m_screen->show();
        QCoreApplication::processEvents();
        QCOMPARE(lists().size(), 1);
    }

    void rowsShowTheChecksAsReceived()
    {
        openPage();
        // Oldest first: every status and number kind on one page.
        m_screen->table()->grid()->heading(NpwpActivityListVm::kSortableColumn)->click();
        // The request is awaited before the end of loading, so the checks below do not run against
        // the rows of the previous order.
        QTRY_COMPARE(last("orderDirection"), QStringLiteral("ASC"));
        QTRY_VERIFY(!vm()->isLoading());
        const QString aktif = text("verifikasi_npwp.popup_pelajari_status.aktif");
        const QString tidakSesuai = text("verifikasi_npwp.popup_pelajari_status.tidak_sesuai");
        const QString notFound = text("verifikasi_npwp.popup_pelajari_status.tidak_ditemukan");
        // clang-format off
        const struct { int row; int status; QString shown; bool green; } badges[] = {
            {0, 1, aktif, true}, {1, 2, tidakSesuai, false}, {2, 0, notFound, false},
            {3, 3, notFound, false}, {4, 9, notFound, false},
        };
        // clang-format on
        for (const auto &b : badges) {
            // The number is checked first, so the badge is known to stand for that status. Status
            // 1 is the only green one; 2 has its own red text, and 0, 3 and the unlisted 9 share
            // the red "tidak_ditemukan".
            QCOMPARE(vm()->items().at(b.row).status, b.status);
            auto *badge = m_window->find<tBadge>(QStringLiteral("npwpListStatus%1").arg(b.row));
            QCOMPARE(badge->params().text, b.shown);
            QCOMPARE(badge->params().colors.text,
                     b.green ? BadgeColorSet::green().text : BadgeColorSet::red().text);
        }
        // The time and the kind as the server wrote them.
        QCOMPARE(m_window->find<StyledText>("npwpListTime0")->text(),
                 QStringLiteral("06/01/2025 09:00"));
        QCOMPARE(m_window->find<StyledText>("npwpListKind2")->text(), QStringLiteral("ktp"));

        // A mixed-case reference: shown upper, copied as received, opened lower.
        QCOMPARE(vm()->items().at(4).noRef, QStringLiteral("AB12cd"));
        QCOMPARE(m_window->find<ElidedLabel>("npwpListReferenceText4")->text(),
                 QStringLiteral("AB12CD"));
        m_window->find<Button>("npwpListCopy4")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("AB12cd"));
        QCOMPARE(snack(), text("verifikasi_npwp.success_copy_id"));

        // The result link: the name, the reference in lower case, and the
        // identity-card row for "KTP" in any case.
        QSignalSpy opened(m_screen.data(), &NpwpActivityListScreen::resultRequested);
        // clang-format off
        const struct { int row; QString name; QString id; bool ktp; } links[] = {
            {4, "DEWI LESTARI", "ab12cd", true},        // "KTP"
            {2, "CV MAJU JAYA", "npwp-s003", true},     // "ktp"
            {3, "AGUS PRASETYO", "npwp-s004", false},   // "NPWP"
        };
        // clang-format on
        for (const auto &link : links) {
            m_window->find<QAbstractButton>(QStringLiteral("npwpListDetail%1").arg(link.row))
                ->click();
            QCOMPARE(opened.size(), 1);
            // Taking the signal out empties the spy, so every pass can expect exactly one and a
            // link that fires twice fails.
            const QList<QVariant> args = opened.takeFirst();
            QCOMPARE(args.at(0).toString(), link.name);
            QCOMPARE(args.at(1).toString(), link.id);
            QCOMPARE(args.at(2).toBool(), link.ktp);
        }
    }

    void searchWaitsForTheLastKeystroke()
    {
        openPage();
        // Starting from page 2 is what makes the later check for page 1 prove that a search goes
        // back to the start.
        m_screen->table()->goToPage(2);
        QTRY_COMPARE(last("page"), QStringLiteral("2"));
        QTRY_VERIFY(!vm()->isLoading());
        backend().log().clear();
        QTest::keyClicks(searchLine(), QStringLiteral("jay"));
        // Manual time stands still during the typing, so all three keystrokes fall on one instant.
        // One millisecond short of the delay nothing is due; the next one brings a single request
        // for the whole "jay".
        QCOMPARE(m_timers->advance(NpwpActivityListVm::kSearchDelayMs - 1), 0);
        m_timers->advance(1);
        QTRY_COMPARE(lists().size(), 1);
        QCOMPARE(last("search"), QStringLiteral("jay"));
        QCOMPARE(last("page"), QStringLiteral("1"));
        QTRY_VERIFY(!vm()->isLoading());
        QCOMPARE(vm()->total(), 2);

        // The cross empties the field: one load without the search.
        auto *clear = m_window->find<QAbstractButton>("npwpListSearchClear");
        QVERIFY(clear->isVisible());
        backend().log().clear();
        clear->click();
        // The cross hides at once with the emptied field, before any time passes or any reply
        // arrives.
        QVERIFY(!clear->isVisible());
        m_timers->advance(NpwpActivityListVm::kSearchDelayMs);
        QTRY_COMPARE(lists().size(), 1);
        QCOMPARE(last("search"), QStringLiteral("(none)"));
        QTRY_VERIFY(!vm()->isLoading());
        // Ten more delays pass to show that clearing the field left no second search waiting.
        m_timers->advance(10 * NpwpActivityListVm::kSearchDelayMs);
        QCOMPARE(lists().size(), 1);
    }

    void sortKeepsThePage()
    {
        openPage();
        m_screen->table()->goToPage(2);
        QTRY_COMPARE(last("page"), QStringLiteral("2"));
        QTRY_VERIFY(!vm()->isLoading());
        backend().log().clear();
        // The same page asks nothing.
        m_screen->table()->goToPage(2);
        QCoreApplication::processEvents();
        QCOMPARE(lists().size(), 0);

        m_screen->table()->grid()->heading(NpwpActivityListVm::kSortableColumn)->click();
        QTRY_COMPARE(lists().size(), 1);
        // Unlike a search, a new order leaves the page where it was.
        QCOMPARE(last("page"), QStringLiteral("2"));
        QCOMPARE(last("orderDirection"), QStringLiteral("ASC"));
        QTRY_VERIFY(!vm()->isLoading());
        m_screen->table()->grid()->heading(NpwpActivityListVm::kSortableColumn)->click();
        // The log was not cleared between the clicks, so the count is 2: the first click turned
        // DESC into ASC, the second turns it back.
        QTRY_COMPARE(lists().size(), 2);
        QCOMPARE(last("orderDirection"), QStringLiteral("DESC"));
        QTRY_VERIFY(!vm()->isLoading());
        // The status heading explains the three statuses.
        m_screen->table()->grid()->heading(5)->click();
        QTRY_VERIFY(m_window->find<QWidget>("npwpStatusLegend"));
        m_window->find<QAbstractButton>("npwpStatusLegendOk")->click();
        // Checked repeatedly because the legend may leave the window only on a later turn of the
        // event loop.
        QTRY_VERIFY(!m_window->find<QWidget>("npwpStatusLegend"));
    }

    // A reply that is not the list, whatever its form: the rows of the last
    // load go and the page says why in their place.
    void unusableReplies_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        const QByteArray errorBody = R"({"status":"error","message":"Gagal","payload":null})";
        // A 200 reply marked "success" is still refused when its message or, as in the next body,
        // its payload is absent.
        const QByteArray noMessage = R"({"status":"success","payload":{"total":1,"data":[]}})";
        const QByteArray noPayload = R"({"status":"success","message":"ok"})";
        // The status is the text "1" instead of the number 1. One such row must make the whole
        // reply a failure, not merely drop out of the list.
        const QByteArray textStatus =
            R"({"status":"success","message":"ok","payload":{"page":1,"pageSize":7,"total":1,"data":[{"noRef":"A","noIdentitas":"1","jenisIdentitas":"NPWP","namaNasabah":"A","waktuPengajuan":"x","status":"1"}]}})";
        QTest::newRow("error body") << FailureSwitch::cannedBody(400, errorBody);
        // Keeps dropping, so a repeated request gets no reply either.
        QTest::newRow("no reply") << FailureSwitch::drop().always();
        QTest::newRow("no payload") << FailureSwitch::cannedBody(200, noPayload);
        QTest::newRow("html page") << FailureSwitch::htmlBody(200);
        QTest::newRow("no message") << FailureSwitch::cannedBody(200, noMessage);
        QTest::newRow("status as text") << FailureSwitch::cannedBody(200, textStatus);
    }
    void unusableReplies()
    {
        QFETCH(FailureSwitch, failure);
        // A good load comes first and fills the list with rows, so the zero items below mean they
        // were removed, not that they were never there.
        openPage();
        backend().switches().set("GET", kList, failure);
        vm()->getActivityList();
        QTRY_VERIFY(!vm()->isLoading());
        QVERIFY(vm()->failure());
        QCOMPARE(vm()->items().size(), 0);
        QCOMPARE(m_screen->table()->totalPage(), 0);
        // Asks whether the panel is shown relative to the window, whatever the state of the window
        // itself.
        QVERIFY(m_screen->failureView()->isVisibleTo(m_window->window.get()));
        backend().switches().clear("GET", kList);
    }

    // The page's load on entry overtaken by a reload: the first reply,
    // arriving last, is stale.
    void onlyTheLatestLoadApplies()
    {
        FailureSwitch empty = FailureSwitch::cannedBody(
            200, R"({"status":"success","message":"ok","payload":{"total":0,"data":[]}})");
        // The held-back reply carries no rows and a total of 0, so it cannot be mistaken for the
        // normal one with 7 rows and a total of 12. The switch serves one request: the first load
        // takes it and the reload gets the normal reply.
        empty.delayMs = 400;
        backend().switches().set("GET", kList, empty);
        // Capturing starts before the first load, because the waits below count the replies read
        // from these lines.
        TestSupport::LogCapture replies;
        // The first load leaves after the page's first frame, the reload once
        // it has: the first one's reply is held back and comes last.
        m_screen = new NpwpActivityListScreen;
        QVERIFY(m_window->show(m_screen));
        QTRY_COMPARE(lists().size(), 1);
        // Sent only once the first request is logged; otherwise the reload could be the one to
        // meet the delayed reply.
        vm()->getActivityList();
        QTRY_COMPARE(lists().size(), 2);
        QTRY_VERIFY(!vm()->isLoading());
        QCOMPARE(vm()->items().size(), 7);
        // Without this wait the checks below could pass simply because the stale reply had not
        // arrived yet.
        QTRY_VERIFY(ClientReplies::allRead(replies.lines(), 2));
        Settle::events();
        QCOMPARE(vm()->items().size(), 7);
        QCOMPARE(vm()->total(), 12);

        // And a stale reply does not end the spinner of the load still running.
        backend().switches().set("GET", kList, FailureSwitch::delay(400));
        vm()->onPageChange(2);
        QTRY_COMPARE(lists().size(), 3);
        vm()->onPageChange(1);
        QTRY_COMPARE(lists().size(), 4);
        QTRY_VERIFY(!vm()->isLoading());
        QCOMPARE(vm()->page(), 1);
        QCOMPARE(vm()->items().size(), 7);
        // The count covers the whole test: two replies from the first half and two from these page
        // changes.
        QTRY_VERIFY(ClientReplies::allRead(replies.lines(), 4));
        Settle::events();
        // Page 2 would hold only 5 rows, so 7 rows led by this reference show that page 1 is the
        // one kept. value(0) gives an empty item on an empty list, which fails the comparison
        // instead of reading out of bounds.
        QCOMPARE(vm()->items().value(0).noRef, QStringLiteral("NPWP-S012"));
    }

    // Loads that overlap with no pair stored (the page's two on entry) ask
    // for one pair together: a second ask would void the first one's pair.
    void overlappingLoadsShareOneSignatureAsk()
    {
        // With a pair already stored, neither load would need to ask and the count of one below
        // would prove nothing.
        QVERIFY(!store().getVerifikasiNpwpSignature());
        // A view model without a page, so the two calls here are the only loads; vm() cannot be
        // used as there is no m_screen.
        NpwpActivityListVm list;
        list.getActivityList();
        list.getActivityList();
        QTRY_COMPARE(lists().size(), 2);
        QTRY_VERIFY(!list.isLoading());
        QCOMPARE(backend().log().count("POST", "/auth/app-generate-signature"), 1);
        const QList<RecordedRequest> sent = lists();
        // Equal signatures show that both requests used the pair from the single ask.
        QCOMPARE(sent.at(0).header("tc-x-signature"), sent.at(1).header("tc-x-signature"));
        QCOMPARE(list.items().size(), 7);
    }

    void eachVisitStartsAfresh()
    {
        openPage();
        QTest::keyClicks(searchLine(), QStringLiteral("a"));
        m_timers->advance(NpwpActivityListVm::kSearchDelayMs);
        QTRY_COMPARE(lists().size(), 2);
        QTRY_VERIFY(!vm()->isLoading());
        vm()->onSort(NpwpActivityListVm::kSortableColumn);
        QTRY_VERIFY(!vm()->isLoading());
        // The new window is built before the old one is destroyed by the assignment, and the old
        // page goes with its window. The typed search and the changed order are thus left behind
        // on a page that no longer exists.
        m_window = std::make_unique<SignedInWindow>(QSize(1366, 900));
        QVERIFY(!m_screen);
        // openPage() waits for a count of exactly one, which the first visit's requests would make
        // unreachable.
        backend().log().clear();

        openPage();
        QCOMPARE(last("page"), QStringLiteral("1"));
        QCOMPARE(last("orderDirection"), QStringLiteral("DESC"));
        QCOMPARE(last("search"), QStringLiteral("(none)"));
        QCOMPARE(searchLine()->text(), QString());
        QVERIFY(!vm()->sortColumnIndex());
        // A pending search of the old page dies with it.
        m_timers->advance(10 * NpwpActivityListVm::kSearchDelayMs);
        // m_timers is the same object for both windows, so a timer surviving from the first page
        // would have run in this advance and could add a request.
        QCoreApplication::processEvents();
        QCOMPARE(lists().size(), 1);
    }
};

// The class carries Q_OBJECT inside a .cpp file, so its moc output has to be included here, after
// the class definition.
QTEST_MAIN(TestNpwpActivityList)
#include "tst_npwp_activity_list.moc"
