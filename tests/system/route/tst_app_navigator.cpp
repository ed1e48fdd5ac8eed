/*
 * Drives AppNavigator against a fake page host, a fake sign-in check and a fake leave question.
 * After each step the tests compare three things that can differ: the pages open in the host, the
 * navigator's history and forward lists, and the process-wide flag for unsaved input. The fakes
 * answer at once unless their hold is set; then a test completes the pending answers itself, in
 * the order it needs. The later tests cover forms that are kept while out of view, and the upload
 * that the leave question also guards.
 */
#include "support/fake_navigation.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/state/context_manager.h"
#include "system/state/upload_under_way.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Data rows carry route names as plain strings, and this turns them into routes, with fixed
// arguments for the two that get one. A name without a branch here ends the whole test run through
// qFatal, so a row that uses another route needs a branch first.
PageRouteInfo route(const QString &name)
{
    if (name == ResetPasswordRoute::name())
        return ResetPasswordRoute(QStringLiteral("user@bank.id"));
    if (name == ForgotPasswordRoute::name())
        return ForgotPasswordRoute();
    if (name == LoginRoute::name())
        return LoginRoute();
    if (name == ContactUsRoute::name())
        return ContactUsRoute();
    if (name == PrivacyPolicyRoute::name())
        return PrivacyPolicyRoute();
    if (name == TermsAndConditionsRoute::name())
        return TermsAndConditionsRoute();
    if (name == DashboardRoute::name())
        return DashboardRoute();
    if (name == MainRoute::name())
        return MainRoute();
    if (name == GettingStartedRoute::name())
        return GettingStartedRoute(QStringLiteral("main-slik"));
    qFatal("test has no route %s", qPrintable(name));
}

// Keeps the order of the names; handed to replaceAll, the last one becomes the page on top and the
// end of the history.
QList<PageRouteInfo> routes(const QStringList &names)
{
    QList<PageRouteInfo> out;
    for (const QString &name : names)
        out << route(name);
    return out;
}

// -1: never stored
int flagState()
{
    // Keeps "never stored" apart from a stored false, because the rows expect the navigator to
    // leave a flag that was not there unstored: -1 stays -1, while a confirmed question turns 1
    // into 0.
    const auto holder = ContextManager::getCustomContext();
    return holder ? int(holder->value) : -1;
}

} // namespace

class TestAppNavigator : public QObject
{
    Q_OBJECT

    FakeRouterHost m_host;
    FakeSessionValidator m_validator;
    FakeLeaveConfirmation m_confirmation;
    // Declared after the fakes, so it is destroyed before them: it holds their addresses.
    std::unique_ptr<AppNavigator> m_nav;

private Q_SLOTS:
    // Runs before each data row as well. The host and the flag outlive a row, so open pages, kept
    // pages and the stored flag have to be cleared here; the rows that start from -1 rely on that
    // reset. The navigator is built anew, which empties its lists and undoes a row's detached
    // host, check or question.
    void init()
    {
        m_host.closeAll();
        m_host.releaseKept();
        m_validator = {};
        m_confirmation = {};
        ContextManager::resetForTests();
        m_nav = std::make_unique<AppNavigator>();
        m_nav->setRouterHost(&m_host);
        m_nav->setSessionValidator(&m_validator);
        m_nav->setLeaveConfirmation(&m_confirmation);
    }

    // Starting point of every push row: history [Contact], forward [Privacy],
    // pages [Contact] (the page stepped back from left the stack).
    void push_data()
    {
        QTest::addColumn<int>("flag"); // -1 never stored, 0 false, 1 true
        QTest::addColumn<bool>("window");
        QTest::addColumn<int>("answer"); // -1 dismissed, 0 cancel, 1 confirm
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QStringList>("forward");
        QTest::addColumn<int>("flagAfter");
        QTest::addColumn<int>("checks");
        QTest::addColumn<int>("notified");

        const QString c = QStringLiteral("ContactUsRoute");
        const QString p = QStringLiteral("PrivacyPolicyRoute");
        const QString d = QStringLiteral("DashboardRoute");
        const QString login = QStringLiteral("LoginRoute");
        const QString reset = QStringLiteral("ResetPasswordRoute");
        const QString forgot = QStringLiteral("ForgotPasswordRoute");

        // The history and forward lists change the moment the page is pushed, so
        // whoever shows them hears of it at once, while the pushed page stays open
        // (the forward list held Privacy); a stay changes nothing and tells nobody.
        QTest::newRow("no flag, signed in")
            << -1 << true << 1 << d << true << false << QStringList{c, d} << QStringList{c, d}
            << QStringList{} << -1 << 1 << 1;
        QTest::newRow("flag false") << 0 << true << 1 << d << true << false << QStringList{c, d}
                                    << QStringList{c, d} << QStringList{} << 0 << 1 << 1;
        QTest::newRow("flag set, confirm")
            << 1 << true << 1 << d << true << true << QStringList{c, d} << QStringList{c, d}
            << QStringList{} << 0 << 1 << 1;
        // The question comes before the sign-in check: who stays causes no check at all (0), keeps
        // Privacy in the forward list, and hears no change.
        QTest::newRow("flag set, cancel") << 1 << true << 0 << d << true << true << QStringList{c}
                                          << QStringList{c} << QStringList{p} << 1 << 0 << 0;
        QTest::newRow("flag set, tap outside")
            << 1 << true << -1 << d << true << true << QStringList{c} << QStringList{c}
            << QStringList{p} << 1 << 0 << 0;
        // Without a window there is nothing to ask through, so the push goes ahead. The flag stays
        // 1, since only a confirmed answer clears it.
        QTest::newRow("flag set, no window yet")
            << 1 << false << 0 << d << true << false << QStringList{c, d} << QStringList{c, d}
            << QStringList{} << 1 << 1 << 1;
        // Pages and history part here: Login takes the place of Contact on the stack, while the
        // history still records the target, [Contact, Dashboard]. The change is signalled twice,
        // against once for a push whose page opens and stays.
        QTest::newRow("signed out: login replaces the current page")
            << -1 << true << 1 << d << false << false << QStringList{login} << QStringList{c, d}
            << QStringList{} << -1 << 1 << 2;
        // The reset and forgot password pages must be reachable while signed out, so they open on
        // top of Contact with 0 checks.
        QTest::newRow("signed out, reset password skips the check")
            << -1 << true << 1 << reset << false << false << QStringList{c, reset}
            << QStringList{c, reset} << QStringList{} << -1 << 0 << 1;
        QTest::newRow("signed out, forgot password skips the check")
            << -1 << true << 1 << forgot << false << false << QStringList{c, forgot}
            << QStringList{c, forgot} << QStringList{} << -1 << 0 << 1;
        // A push of Login while signed out goes through the same path: one check, then Login alone
        // on the stack, and not a second Login above the first.
        QTest::newRow("login route is checked like any other")
            << -1 << true << 1 << login << false << false << QStringList{login}
            << QStringList{c, login} << QStringList{} << -1 << 1 << 2;
        // The question is answered before the check fails, so the flag is already 0 when Login
        // appears.
        QTest::newRow("flag set, confirm, then signed out")
            << 1 << true << 1 << d << false << true << QStringList{login} << QStringList{c, d}
            << QStringList{} << 0 << 1 << 2;
    }
    void push()
    {
        QFETCH(int, flag);
        QFETCH(bool, window);
        QFETCH(int, answer);
        QFETCH(QString, target);
        QFETCH(bool, signedIn);

        m_nav->replaceAll(
            routes({QStringLiteral("ContactUsRoute"), QStringLiteral("PrivacyPolicyRoute")}));
        // Moves Privacy to the forward list. It has to happen before the flag is set below,
        // because a step back with the flag up would itself ask and be counted in asked.
        m_nav->goBack();
        if (flag >= 0)
            ContextManager::setCustomContext(flag == 1);
        if (!window)
            m_nav->setLeaveConfirmation(nullptr);
        // Maps the int column to the three outcomes of the question: -1 gives no value
        // (dismissed), 0 gives false, 1 gives true.
        m_confirmation.answer = answer < 0 ? std::nullopt : std::optional<bool>(answer == 1);
        m_validator.signedIn = signedIn;

        // Attached after the setup, so that the signals of replaceAll and goBack are not counted.
        QSignalSpy changed(m_nav.get(), &AppNavigator::changed);
        m_nav->push(route(target));

        QTEST(m_confirmation.asked == 1, "asked");
        QTEST(m_host.names(), "pages");
        QTEST(routeNames(m_nav->history()), "history");
        QTEST(routeNames(m_nav->forwardList()), "forward");
        QTEST(flagState(), "flagAfter");
        QTEST(m_validator.calls, "checks");
        QTEST(int(changed.count()), "notified");
    }

    void pushDeliversThePageResultWhenItCloses()
    {
        m_nav->replaceAll(routes({QStringLiteral("ContactUsRoute")}));
        QSignalSpy changed(m_nav.get(), &AppNavigator::changed);
        // The task stands for the page's whole life: it stays unfinished while Dashboard is open,
        // and the value given to pop becomes its result.
        auto pushed = m_nav->push(DashboardRoute());
        QVERIFY(!pushed.isReady());
        m_nav->pop(QStringLiteral("picked"));
        QVERIFY(pushed.isReady());
        QCOMPARE(QCoro::waitFor(pushed), QVariant(QStringLiteral("picked")));
        // One for the push's lists, one for the pop, one for the push that completed.
        QCOMPARE(changed.count(), 3);
        // pop leaves the lists alone: the history still ends on the closed page.
        QCOMPARE(routeNames(m_nav->history()),
                 (QStringList{QStringLiteral("ContactUsRoute"), QStringLiteral("DashboardRoute")}));
    }

    void clearAndPush_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("onlyPage");
        QTest::addColumn<int>("checks");

        QTest::newRow("signed in")
            << QStringLiteral("DashboardRoute") << true << QStringLiteral("DashboardRoute") << 1;
        // Unlike push, which keeps the refused target in the history, a refused clearAndPush
        // leaves Login as the history's single entry too.
        QTest::newRow("signed out")
            << QStringLiteral("DashboardRoute") << false << QStringLiteral("LoginRoute") << 1;
        // Login is checked here as well, but the answer makes no difference to the page: both
        // Login rows end the same.
        QTest::newRow("login, signed in")
            << QStringLiteral("LoginRoute") << true << QStringLiteral("LoginRoute") << 1;
        QTest::newRow("login, signed out")
            << QStringLiteral("LoginRoute") << false << QStringLiteral("LoginRoute") << 1;
        QTest::newRow("reset password, unchecked") << QStringLiteral("ResetPasswordRoute") << false
                                                   << QStringLiteral("ResetPasswordRoute") << 0;
    }
    void clearAndPush()
    {
        QFETCH(QString, target);
        QFETCH(bool, signedIn);
        QFETCH(QString, onlyPage);

        m_nav->replaceAll(
            routes({QStringLiteral("ContactUsRoute"), QStringLiteral("PrivacyPolicyRoute")}));
        m_nav->goBack();
        m_validator.signedIn = signedIn;

        QSignalSpy changed(m_nav.get(), &AppNavigator::changed);
        m_nav->clearAndPush(route(target));

        QCOMPARE(m_host.names(), QStringList{onlyPage});
        QCOMPARE(routeNames(m_nav->history()), QStringList{onlyPage});
        QVERIFY(m_nav->forwardList().isEmpty());
        QTEST(m_validator.calls, "checks");
        // Two signals in each row, whether the target was checked, refused or let through
        // unchecked.
        QCOMPARE(changed.count(), 2);
    }

    void backAndForwardMoveBetweenTheLists()
    {
        const QString a = QStringLiteral("ContactUsRoute");
        const QString b = QStringLiteral("PrivacyPolicyRoute");
        const QString c = QStringLiteral("TermsAndConditionsRoute");
        const QString d = QStringLiteral("DashboardRoute");
        m_nav->replaceAll(routes({a, b, c}));
        QSignalSpy changed(m_nav.get(), &AppNavigator::changed);

        // Puts the top page and both lists into one value, so that one comparison shows them in
        // step. After the first step back it reads Privacy, "Contact,Privacy", "Terms", with the
        // full route names.
        auto state = [&] {
            return QStringList{m_host.names().last(),
                               routeNames(m_nav->history()).join(','),
                               routeNames(m_nav->forwardList()).join(',')};
        };

        m_nav->goBack();
        QCOMPARE(state(), (QStringList{b, a + ',' + b, c}));
        m_nav->goBack();
        // The page just left goes to the end of the forward list, and goForward takes from that
        // end: from "Terms,Privacy" the next step forward opens Privacy, which leaves Terms.
        QCOMPARE(state(), (QStringList{a, a, c + ',' + b}));
        m_nav->goBack(); // one entry left: nothing happens, nobody hears
        QCOMPARE(state(), (QStringList{a, a, c + ',' + b}));
        QCOMPARE(changed.count(), 2);
        m_nav->goForward();
        QCOMPARE(state(), (QStringList{b, a + ',' + b, c}));
        // The stack follows the history: a page per entry, never one more.
        QCOMPARE(m_host.names(), (QStringList{a, b}));

        // A push drops what was left to go forward to: Terms is gone, so the goForward that
        // follows finds nothing and changes nothing.
        m_nav->push(route(d));
        QCOMPARE(routeNames(m_nav->history()), (QStringList{a, b, d}));
        QVERIFY(m_nav->forwardList().isEmpty());

        m_nav->goForward(); // empty forward list
        QCOMPARE(routeNames(m_nav->history()), (QStringList{a, b, d}));
        QCOMPARE(m_confirmation.asked, 0);
        QCOMPARE(m_validator.calls, 1); // only the push checked the sign-in
    }

    // Each way off the page asks once while a form holds unsaved input: who
    // stays keeps the page, both lists and the flag; who leaves clears the
    // flag and goes. Sign-out asks through mayLeave before it ends the session.
    // Starting point: history [Contact, Privacy], forward [Terms], pages
    // [Contact, Privacy].
    void everyWayOutAsksOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer"); // -1 dismissed, 0 cancel, 1 confirm
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QStringList>("forward");

        const QString c = QStringLiteral("ContactUsRoute");
        const QString p = QStringLiteral("PrivacyPolicyRoute");
        const QString t = QStringLiteral("TermsAndConditionsRoute");
        const QString d = QStringLiteral("DashboardRoute");
        struct Way
        {
            const char *name;
            QStringList pages, history, forward; // after leaving
        };
        // These are the results for an answer of confirm. Back turns the forward list [Terms] into
        // [Terms, Privacy], with the page just left at the end. Sign-out changes neither pages nor
        // lists, because mayLeave only asks and leaves the next step to its caller.
        const QList<Way> ways{
            {"push", {c, p, d}, {c, p, d}, {}},
            {"clearAndPush", {d}, {d}, {}},
            {"back", {c}, {c}, {t, p}},
            {"forward", {c, p, t}, {c, p, t}, {}},
            {"sign-out", {c, p}, {c, p}, {t}},
        };
        // Five ways by three answers make 15 rows. Cancel and dismissed share one expectation, the
        // unchanged starting point, since a question closed without an answer counts as staying.
        for (const Way &way : ways) {
            for (int answer : {1, 0, -1}) {
                const bool leaves = answer == 1;
                const char *said = answer == 1 ? "confirm" : answer == 0 ? "cancel" : "dismissed";
                QTest::addRow("%s, %s", way.name, said)
                    << QString::fromLatin1(way.name) << answer
                    << (leaves ? way.pages : QStringList{c, p})
                    << (leaves ? way.history : QStringList{c, p})
                    << (leaves ? way.forward : QStringList{t});
            }
        }
    }
    void everyWayOutAsksOnce()
    {
        QFETCH(QString, way);
        QFETCH(int, answer);
        const QString c = QStringLiteral("ContactUsRoute");
        const QString p = QStringLiteral("PrivacyPolicyRoute");
        const QString t = QStringLiteral("TermsAndConditionsRoute");
        m_nav->replaceAll(routes({c, p, t}));
        // Done while the flag is still unset; after the next lines this same call would ask and
        // raise asked to 2.
        m_nav->goBack();
        QCOMPARE(m_host.names(), (QStringList{c, p}));
        ContextManager::setCustomContext(true);
        m_confirmation.answer = answer < 0 ? std::nullopt : std::optional<bool>(answer == 1);

        // Stays empty for the four ways that hand back no answer, so the comparison near the end
        // applies to sign-out alone.
        std::optional<bool> mayLeave;
        if (way == QLatin1String("push"))
            m_nav->push(DashboardRoute());
        else if (way == QLatin1String("clearAndPush"))
            m_nav->clearAndPush(DashboardRoute());
        else if (way == QLatin1String("back"))
            m_nav->goBack();
        else if (way == QLatin1String("forward"))
            m_nav->goForward();
        else
            mayLeave = QCoro::waitFor(m_nav->mayLeave());

        QCOMPARE(m_confirmation.asked, 1);
        QTEST(m_host.names(), "pages");
        QTEST(routeNames(m_nav->history()), "history");
        QTEST(routeNames(m_nav->forwardList()), "forward");
        QCOMPARE(flagState(), answer == 1 ? 0 : 1);
        if (mayLeave)
            QCOMPARE(*mayLeave, answer == 1);
        // A confirmed push is still running, because it waits for its page to close. The other
        // ways count 0 once done, clearAndPush included, though its page is open too.
        QCOMPARE(m_nav->runningNavigations(), way == QLatin1String("push") && answer == 1 ? 1 : 0);
    }

    void aSecondWayOutWhileTheQuestionIsOpenIsRefused()
    {
        m_nav->replaceAll(
            routes({QStringLiteral("ContactUsRoute"), QStringLiteral("PrivacyPolicyRoute")}));
        ContextManager::setCustomContext(true);
        // The answer is held back, so the goBack below stops at the question and counts as one
        // running navigation.
        m_confirmation.hold = true;

        m_nav->goBack();
        QCOMPARE(m_nav->runningNavigations(), 1);
        // With the question open these two are turned away, not queued: neither asks again,
        // neither raises the running count, and the answer below carries out only the step back.
        m_nav->push(DashboardRoute());
        m_nav->clearAndPush(DashboardRoute());
        QCOMPARE(m_confirmation.asked, 1);
        QCOMPARE(m_nav->runningNavigations(), 1);

        // Completing the answer resumes the waiting goBack within this call, so its results can be
        // checked on the very next lines without an event loop.
        m_confirmation.pending.first().complete(true);
        QCOMPARE(routeNames(m_nav->history()), QStringList{QStringLiteral("ContactUsRoute")});
        QCOMPARE(m_host.names(), QStringList{QStringLiteral("ContactUsRoute")});
        QCOMPARE(m_nav->runningNavigations(), 0);
        QCOMPARE(flagState(), 0);
    }

    // While the question is open an upload under way holds: it starts no
    // further request until the answer, which it hears from the event loop,
    // after the way out's own step. Leaving stops it; staying (or a question
    // dismissed) lets it go on.
    void theQuestionHoldsAnUploadUnderWay_data()
    {
        QTest::addColumn<int>("answer"); // -1 dismissed, 0 cancel, 1 confirm
        QTest::newRow("confirm") << 1;
        QTest::newRow("cancel") << 0;
        QTest::newRow("dismissed") << -1;
    }
    void theQuestionHoldsAnUploadUnderWay()
    {
        QFETCH(int, answer);
        m_nav->replaceAll(
            routes({QStringLiteral("ContactUsRoute"), QStringLiteral("PrivacyPolicyRoute")}));
        QObject upload;
        bool stopped = false;
        // No flag is set in this test: the upload alone is enough to make goBack ask. The first
        // callback reports how far the upload is, the second is run when the user chooses to
        // leave.
        UploadUnderWay::begin(
            &upload,
            [] {
                return UploadUnderWay::Progress{QStringLiteral("Sesi"), 1, 3};
            },
            [&stopped] { stopped = true; });
        m_confirmation.hold = true;

        // With no question open there is nothing to wait for, so the task is ready at once, even
        // though an upload is under way.
        QCoro::Task<> before = UploadUnderWay::untilAnswered();
        QVERIFY(before.isReady());
        m_nav->goBack();
        QCOMPARE(m_confirmation.asked, 1);
        QVERIFY(UploadUnderWay::isHeld());
        QCoro::Task<> waiting = UploadUnderWay::untilAnswered();
        QVERIFY(!waiting.isReady());

        m_confirmation.pending.first().complete(answer < 0 ? std::nullopt
                                                           : std::optional<bool>(answer == 1));
        QVERIFY(!UploadUnderWay::isHeld());
        // Leaving runs the stop callback and closes Privacy, which leaves one page; staying leaves
        // both pages and the upload untouched.
        QCOMPARE(stopped, answer == 1);
        QCOMPARE(m_host.names().size(), answer == 1 ? 1 : 2);
        QVERIFY(!waiting.isReady());
        // The hold is already lifted, but the waiting upload resumes in a later turn of the event
        // loop, which this macro runs. Resuming it earlier would let it send before the way out
        // had done its own step.
        QTRY_VERIFY(waiting.isReady());
        // Has to come before the test returns: the callbacks registered above refer to stopped,
        // which is a local variable.
        UploadUnderWay::end(&upload);
    }

    // A list, its detail, back, many times: the stack holds the list page and
    // the page below, and no push is left waiting for a page nobody can reach.
    void roundTripsLeaveNoPagesBehind()
    {
        const QString c = QStringLiteral("ContactUsRoute");
        const QString p = QStringLiteral("PrivacyPolicyRoute");
        const QString t = QStringLiteral("TermsAndConditionsRoute");
        m_nav->replaceAll(routes({c}));
        m_nav->push(route(p));
        QCOMPARE(m_nav->runningNavigations(), 1);
        for (int round = 0; round < 3; ++round) {
            // The first round starts with one running push, the one for Privacy. Stepping back
            // from Terms closes the Terms page and puts a new Privacy page in place of the old
            // one, so both pushes complete and the count falls to 0.
            m_nav->push(route(t));
            QCOMPARE(m_host.names(), (QStringList{c, p, t}));
            m_nav->goBack();
            QCOMPARE(m_host.names(), (QStringList{c, p}));
            QCOMPARE(routeNames(m_nav->forwardList()), QStringList{t});
            // The page stepped to is new: nobody waits on it.
            QCOMPARE(m_nav->runningNavigations(), 0);
        }
        m_nav->goBack();
        QCOMPARE(m_host.names(), QStringList{c});
        // The forward list holds [Terms, Privacy] now, so the first step opens Privacy and the
        // second Terms. Pages opened by goForward have no push waiting on them, hence 0 running at
        // the end.
        m_nav->goForward();
        m_nav->goForward();
        QCOMPARE(m_host.names(), (QStringList{c, p, t}));
        QCOMPARE(m_nav->runningNavigations(), 0);
    }

    // After a pop the history still ends on the closed page; a step back then
    // puts a new page in place of the one the pop uncovered, and nothing more.
    void backAfterAPop()
    {
        const QString c = QStringLiteral("ContactUsRoute");
        const QString p = QStringLiteral("PrivacyPolicyRoute");
        const QString t = QStringLiteral("TermsAndConditionsRoute");
        m_nav->replaceAll(routes({c, p, t}));
        m_nav->pop();
        QCOMPARE(m_host.names(), (QStringList{c, p}));
        // The history has three entries and the stack two pages. Shortening the history to two
        // leaves the number of pages right already; closing one more would show Contact while the
        // history ends on Privacy.
        m_nav->goBack();
        QCOMPARE(routeNames(m_nav->history()), (QStringList{c, p}));
        QCOMPARE(m_host.names(), (QStringList{c, p}));
        QCOMPARE(m_host.stackSize(), 2);
    }

    void popNeedsAPageBelow()
    {
        m_nav->replaceAll(routes({QStringLiteral("ContactUsRoute")}));
        QSignalSpy changed(m_nav.get(), &AppNavigator::changed);
        // The last page has nothing below it to uncover, so the pop is ignored and no change is
        // signalled.
        m_nav->pop();
        QCOMPARE(m_host.stackSize(), 1);
        QCOMPARE(changed.count(), 0);

        m_nav->replaceAll(
            routes({QStringLiteral("ContactUsRoute"), QStringLiteral("DashboardRoute")}));
        // With two pages the top one closes, but the history keeps both entries: a pop works on
        // the stack alone.
        m_nav->pop();
        QCOMPARE(m_host.names(), QStringList{QStringLiteral("ContactUsRoute")});
        QCOMPARE(m_nav->history().size(), 2);
    }

    void failedCheckOfAnEarlierPushStillEndsOnLogin()
    {
        m_nav->replaceAll(routes({QStringLiteral("ContactUsRoute")}));
        // Holds both checks, so that they can be answered in the opposite order of the pushes.
        m_validator.hold = true;
        m_nav->push(DashboardRoute());
        m_nav->push(PrivacyPolicyRoute());
        QCOMPARE(m_validator.pending.size(), 2);
        QCOMPARE(m_host.stackSize(), 1); // nothing reaches the router before its check

        m_validator.pending[1].complete(true);
        QCOMPARE(m_host.names().last(), QStringLiteral("PrivacyPolicyRoute"));
        // The refusal belongs to the older push, yet Login replaces whatever is on top now, the
        // Privacy page, and gives [Contact, Login]. The history keeps both targets in the order of
        // the calls, because it was written before the checks were answered.
        m_validator.pending[0].complete(false);
        QCOMPARE(m_host.names(),
                 (QStringList{QStringLiteral("ContactUsRoute"), QStringLiteral("LoginRoute")}));
        QCOMPARE(routeNames(m_nav->history()),
                 (QStringList{QStringLiteral("ContactUsRoute"),
                              QStringLiteral("DashboardRoute"),
                              QStringLiteral("PrivacyPolicyRoute")}));
    }

    void checkFinishingAfterThePageStackWentAway()
    {
        m_nav->replaceAll(routes({QStringLiteral("ContactUsRoute")}));
        m_validator.hold = true;
        auto pushed = m_nav->push(DashboardRoute());
        auto cleared = m_nav->clearAndPush(DashboardRoute());
        // Takes the host away while two navigations wait for their checks. One check then passes
        // and one fails, so both the path to the target and the path to Login are run without a
        // host; the tasks must still finish and the old host must stay as it was.
        m_nav->setRouterHost(nullptr);
        m_validator.pending[0].complete(true);
        m_validator.pending[1].complete(false);
        QVERIFY(pushed.isReady());
        QVERIFY(cleared.isReady());
        QCOMPARE(m_host.names(), QStringList{QStringLiteral("ContactUsRoute")});
    }

    void withoutASignInCheckEveryGuardedRouteEndsOnLogin()
    {
        // A missing check counts as signed out, so a guarded route ends on Login instead of
        // opening unchecked.
        m_nav->setSessionValidator(nullptr);
        QTest::ignoreMessage(QtWarningMsg,
                             "no sign-in check attached; treating the session as signed out");
        m_nav->clearAndPush(DashboardRoute());
        QCOMPARE(m_host.names(), QStringList{QStringLiteral("LoginRoute")});
    }

    void openLoginRouteMakesLoginTheOnlyPage()
    {
        m_nav->replaceAll(
            routes({QStringLiteral("ContactUsRoute"), QStringLiteral("DashboardRoute")}));
        // Replaces the history as well as the stack, so a step back from Login cannot return to
        // Dashboard.
        m_nav->openLoginRoute();
        QCOMPARE(m_host.names(), QStringList{QStringLiteral("LoginRoute")});
        QCOMPARE(routeNames(m_nav->history()), QStringList{QStringLiteral("LoginRoute")});
    }

    void currentRoute_data()
    {
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("empty history")
            << QStringList{} << QStringLiteral("Unknown Route") << QString();
        QTest::newRow("dashboard")
            << QStringList{QStringLiteral("DashboardRoute")} << QStringLiteral("DashboardRoute")
            << QStringLiteral("/dashboard");
        // The route is built with the key main-slik, yet the reported path is the pattern with its
        // placeholder and not the path with the key filled in.
        QTest::newRow("tutorial keeps the pattern")
            << QStringList{QStringLiteral("DashboardRoute"), QStringLiteral("GettingStartedRoute")}
            << QStringLiteral("GettingStartedRoute") << QStringLiteral("/tutorial/:guideKey?");
        QTest::newRow("entry without a path")
            << QStringList{QStringLiteral("MainRoute")} << QStringLiteral("MainRoute") << QString();
    }
    void currentRoute()
    {
        QFETCH(QStringList, history);
        // An empty row leaves the fresh navigator alone, whose history is empty already;
        // replaceAll is not called with an empty list.
        if (!history.isEmpty())
            m_nav->replaceAll(routes(history));
        QTEST(m_nav->getCurrentRouteName(), "name");
        QTEST(m_nav->getCurrentRoutePath(), "path");
    }

    // A page opened over a form for a look elsewhere, with the form kept (a
    // submission whose answer was lost leads to its list so): no question on
    // the way there, and every way back to the form's route (back, a pop,
    // its sidebar entry, a visit after home, steps further and back) shows
    // the same page again, still holding its unsent input. Out of view the
    // form asks nothing (home, a reload of the list); the ways that end the
    // session with it show it and ask over it. Left at the question, or sent,
    // it goes: the next visit builds a fresh form.
    void lookElsewhereKeepsThePage_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer"); // the leave question's, when asked
        QTest::addColumn<int>("asked");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<bool>("keptOnTop"); // the form's own page, on top
        QTest::addColumn<int>("flagAfter");
        const QString d = QStringLiteral("DashboardRoute");
        const QString c = QStringLiteral("ContactUsRoute");     // the form
        const QString p = QStringLiteral("PrivacyPolicyRoute"); // its list
        // clang-format off
        QTest::newRow("back") << "back" << 1 << 0 << QStringList{d, c} << true << 1;
        // The flag is lowered before the form is left and still reads 1 on return: a kept form
        // counts as unsent whatever its flag said when it was left.
        QTest::newRow("back, kept with the form's flag down") << "flag down" << 1 << 0 << QStringList{d, c} << true << 1;
        // The pop uncovers the form but leaves the history alone, so that still ends on the closed
        // list page.
        QTest::newRow("the page closes itself") << "pop" << 1 << 0 << QStringList{d, c, p} << true << 1;
        // The push adds a second Contact entry to the history, but what it shows is the kept page
        // and not a new one.
        QTest::newRow("the form's sidebar entry") << "sidebar" << 1 << 0 << QStringList{d, c, p, c} << true << 1;
        QTest::newRow("a further look, then back twice") << "further" << 1 << 0 << QStringList{d, c} << true << 1;
        QTest::newRow("home, then the form's entry") << "home" << 1 << 0 << QStringList{d, c} << true << 1;
        // Back shows the form again at no question; the step forward from it then asks, and who
        // stays has the form and its flag as before.
        QTest::newRow("back, then forward: stayed") << "forward" << 0 << 1 << QStringList{d, c} << true << 1;
        QTest::newRow("back, then forward: left, back builds afresh") << "forward" << 1 << 1 << QStringList{d, c} << false << 0;
        QTest::newRow("back, then sent, forward and back afresh") << "sent" << 1 << 0 << QStringList{d, c} << false << 0;
        // The kept form lies under its list when mayLeave is called. It is brought to the top
        // first, which adds a Contact entry to the history, so the user sees what the question is
        // about.
        QTest::newRow("sign-out shows it and asks: stayed") << "sign-out" << 0 << 1 << QStringList{d, c, p, c} << true << 1;
        // Here the form is still on top after a confirmed answer, since mayLeave itself goes
        // nowhere; what tells it from staying is the flag, now 0.
        QTest::newRow("sign-out shows it and asks: left") << "sign-out" << 1 << 1 << QStringList{d, c, p, c} << true << 0;
        // Opening Login through replaceAll ends the keeping without a question, so a later visit
        // to the form's route finds a new page with no unsent input.
        QTest::newRow("the sign-in page after the session") << "login" << 1 << 0 << QStringList{LoginRoute::name(), c} << false << 0;
        // clang-format on
    }
    void lookElsewhereKeepsThePage()
    {
        QFETCH(QString, way);
        QFETCH(int, answer);
        m_confirmation.answer = answer == 1;
        m_nav->replaceAll(routes({QStringLiteral("DashboardRoute")}));
        QCoro::Task<QVariant> form = m_nav->push(route(QStringLiteral("ContactUsRoute")));
        // The id tells one page object from another. The name could not: a rebuilt form is also a
        // ContactUsRoute.
        const int formPage = m_host.topId();
        // A complete upload form reports nothing unsent; its send is not
        // known all the same.
        ContextManager::setCustomContext(way != "flag down");
        QCoro::Task<QVariant> look =
            m_nav->pushKeepingCurrent(route(QStringLiteral("PrivacyPolicyRoute")));
        QCOMPARE(m_confirmation.asked, 0);
        // The form stays on the stack below its list: Dashboard, Contact and Privacy.
        QCOMPARE(m_host.names().size(), 3);
        // The page on top holds nothing unsent, and nothing asks over it.
        QCOMPARE(flagState(), 0);
        QCOMPARE(QCoro::waitFor(m_nav->mayReload()), true);
        QCOMPARE(m_confirmation.asked, 0);

        const auto back = [this] { m_nav->goBack(); };
        if (way == "back" || way == "flag down") {
            back();
        } else if (way == "pop") {
            m_nav->pop();
        } else if (way == "sidebar") {
            m_nav->push(route(QStringLiteral("ContactUsRoute")));
        } else if (way == "further") {
            QCoro::Task<QVariant> further =
                m_nav->push(route(QStringLiteral("TermsAndConditionsRoute")));
            back();
            back();
        } else if (way == "home") {
            m_nav->clearAndPush(route(QStringLiteral("DashboardRoute")));
            // The kept form is not among the open pages now, yet the push that follows gets the
            // very same page back.
            QCOMPARE(m_host.names(), QStringList{QStringLiteral("DashboardRoute")});
            m_nav->push(route(QStringLiteral("ContactUsRoute")));
        } else if (way == "forward") {
            back();
            m_nav->goForward();
            // After a confirmed answer the list is on top, and this step goes back to the form's
            // route. Who stayed is on the form already, and a further step back would ask again.
            if (answer == 1)
                back();
        } else if (way == "sent") {
            back();
            // Stands for a form that was sent. It has to follow the step back, because the flag
            // speaks for the page on top; lowered earlier, it would say nothing about the form.
            // The step forward then asks nothing and lets the form go.
            ContextManager::setCustomContext(false);
            m_nav->goForward();
            back();
        } else if (way == "sign-out") {
            QCOMPARE(QCoro::waitFor(m_nav->mayLeave()), answer == 1);
        } else if (way == "login") {
            m_nav->replaceAll(routes({LoginRoute::name()}));
            m_nav->push(route(QStringLiteral("ContactUsRoute")));
        }
        QTEST(m_confirmation.asked, "asked");
        QTEST(routeNames(m_nav->history()), "history");
        QFETCH(bool, keptOnTop);
        // Both checks are needed: the first shows that it is the same page object, the second that
        // the host still treats it as kept. A form built afresh fails both.
        QCOMPARE(m_host.topId() == formPage, keptOnTop);
        QCOMPARE(m_host.keptOnTop(), keptOnTop);
        QTEST(flagState(), "flagAfter");
    }

    // A form kept on screen (its submission's answer was lost, and the user
    // was told that what it holds stays): the first way off it by navigation
    // keeps it unasked and every way back finds it; the ways that would drop
    // it (sign-out, a reload) ask over it; once shown again it asks like any
    // kept form, and sent or emptied it goes.
    void aFormKeptOnScreenLeavesUnasked_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer"); // the leave question's, when asked
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("keptOnTop"); // the form's own page, on top at the end
        QTest::addColumn<int>("flagAfter");
        // clang-format off
        QTest::newRow("back, then forward") << "back" << 1 << 0 << true << 1;
        QTest::newRow("a push (sidebar), then its entry") << "push" << 1 << 0 << true << 1;
        QTest::newRow("home, then its entry") << "home" << 1 << 0 << true << 1;
        QTest::newRow("the page closes itself, then its entry") << "pop" << 1 << 0 << true << 1;
        QTest::newRow("sign-out asks: stayed") << "sign-out" << 0 << 1 << true << 1;
        QTest::newRow("sign-out asks: left") << "sign-out" << 1 << 1 << true << 0;
        QTest::newRow("a reload asks") << "reload" << 0 << 1 << true << 1;
        // The unasked leave is good for one time. Here the form is left and shown again without a
        // question, and the second step back asks; in the next row it is confirmed, so Dashboard
        // ends on top with the flag at 0.
        QTest::newRow("shown again, a way off asks: stayed") << "again" << 0 << 1 << true << 1;
        QTest::newRow("shown again, a way off asks: left") << "again" << 1 << 1 << false << 0;
        QTest::newRow("sent, it goes") << "sent" << 1 << 0 << false << 0;
        // Going to Login differs from going home, though both use clearAndPush: home keeps the
        // form unasked, while Login would drop it and therefore asks once.
        QTest::newRow("the sign-in page after the session") << "login" << 1 << 1 << false << 0;
        // clang-format on
    }
    void aFormKeptOnScreenLeavesUnasked()
    {
        QFETCH(QString, way);
        QFETCH(int, answer);
        m_confirmation.answer = answer == 1;
        const PageRouteInfo d = route(QStringLiteral("DashboardRoute"));
        const PageRouteInfo c = route(QStringLiteral("ContactUsRoute")); // the form
        const PageRouteInfo p = route(QStringLiteral("PrivacyPolicyRoute"));
        m_nav->replaceAll({d});
        QCoro::Task<QVariant> form = m_nav->push(c);
        const int formPage = m_host.topId();
        ContextManager::setCustomContext(true);
        // Marks the page on top as kept without opening anything over it, unlike
        // pushKeepingCurrent; the host reports it as kept while it is still in view.
        m_nav->keepCurrent();
        QVERIFY(m_host.keptOnTop());

        if (way == "back") {
            m_nav->goBack();
            QCOMPARE(m_host.names(), QStringList{QStringLiteral("DashboardRoute")});
            m_nav->goForward();
        } else if (way == "push") {
            // An ordinary push, not pushKeepingCurrent: the earlier keepCurrent is what lets it
            // pass without a question and saves the form for the push of its own route below.
            QCoro::Task<QVariant> look = m_nav->push(p);
            QCOMPARE(m_host.topId() == formPage, false);
            m_nav->push(c);
        } else if (way == "home") {
            m_nav->clearAndPush(d);
            QCOMPARE(m_host.names(), QStringList{QStringLiteral("DashboardRoute")});
            m_nav->push(c);
        } else if (way == "pop") {
            // Closes the form's page itself. A page that is not kept would be gone after this; the
            // push that follows must bring back the same one.
            m_nav->pop();
            m_nav->push(c);
        } else if (way == "sign-out") {
            QCOMPARE(QCoro::waitFor(m_nav->mayLeave()), answer == 1);
        } else if (way == "reload") {
            // A reload would drop the form although the user goes nowhere, so it asks; the row
            // answers with cancel, hence false and an unchanged flag.
            QCOMPARE(QCoro::waitFor(m_nav->mayReload()), false);
        } else if (way == "again") {
            m_nav->goBack();
            m_nav->goForward();
            // Proves that the question counted at the end comes from the second step back and not
            // from this first round trip.
            QCOMPARE(m_confirmation.asked, 0);
            QCOMPARE(m_host.topId(), formPage);
            m_nav->goBack();
        } else if (way == "sent") {
            // With nothing unsent left the keeping lapses: the step back drops the page without
            // asking, and the step forward builds another one, with a new id.
            ContextManager::setCustomContext(false);
            m_nav->goBack();
            m_nav->goForward();
        } else if (way == "login") {
            m_nav->clearAndPush(LoginRoute());
            // Puts Dashboard back as the base before the form's route is opened, as after a new
            // sign-in. A form that had outlived the session would turn up again here under its old
            // id.
            m_nav->replaceAll({d});
            m_nav->push(c);
        }
        QTEST(m_confirmation.asked, "asked");
        QFETCH(bool, keptOnTop);
        QCOMPARE(m_host.topId() == formPage, keptOnTop);
        QTEST(flagState(), "flagAfter");
    }

    // A window's close while the question is open for another way out: the
    // navigator says that it asks, and tells the answer when it comes.
    void theOpenQuestionIsToldWhenAnswered_data()
    {
        QTest::addColumn<int>("answer"); // -1 dismissed, 0 cancel, 1 confirm
        QTest::newRow("confirm") << 1;
        QTest::newRow("cancel") << 0;
        QTest::newRow("dismissed") << -1;
    }
    void theOpenQuestionIsToldWhenAnswered()
    {
        QFETCH(int, answer);
        m_nav->replaceAll({route(QStringLiteral("ContactUsRoute"))});
        ContextManager::setCustomContext(true);
        m_confirmation.hold = true;
        QSignalSpy answered(m_nav.get(), &AppNavigator::answered);
        QVERIFY(!m_nav->isAsking());
        m_nav->push(DashboardRoute());
        QVERIFY(m_nav->isAsking());
        // The flag is still up, but an open question is reported through isAsking alone. A window
        // that wants to close must therefore look at both: wouldAsk being false does not mean that
        // it may close now.
        QVERIFY(!m_nav->wouldAsk());
        QCOMPARE(answered.count(), 0);
        std::optional<bool> given;
        if (answer >= 0)
            given = answer == 1;
        m_confirmation.pending.first().complete(given);
        QVERIFY(!m_nav->isAsking());
        // The signal comes once, and a dismissed question is told as false, the same as a cancel,
        // so a listener sees only whether the user leaves.
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.first().first().toBool(), answer == 1);
    }

    // The upload's own stop (the cross of the dialog that sends it) asks
    // about the upload alone: nothing to ask without one; confirmed, the
    // upload stops and the page's own input stays unsent.
    void theUploadsOwnStopAsksAboutItAlone_data()
    {
        QTest::addColumn<bool>("uploading");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("stopped");
        // With no upload the call answers true at once and asks nobody, although the flag for
        // unsaved input is up.
        QTest::newRow("no upload") << false << 1 << 0 << false;
        QTest::newRow("stopped") << true << 1 << 1 << true;
        QTest::newRow("kept") << true << 0 << 1 << false;
    }
    void theUploadsOwnStopAsksAboutItAlone()
    {
        QFETCH(bool, uploading);
        QFETCH(int, answer);
        m_confirmation.answer = answer == 1;
        m_nav->replaceAll({route(QStringLiteral("ContactUsRoute"))});
        // Raised in every row to show that this question leaves it alone: it is still 1 at the end
        // even when the upload was stopped, whereas a confirmed mayLeave would have cleared it.
        ContextManager::setCustomContext(true);
        QObject owner;
        bool stopped = false;
        if (uploading)
            UploadUnderWay::begin(
                &owner, [] { return UploadUnderWay::Progress{}; }, [&stopped] { stopped = true; });
        const bool mayGo = QCoro::waitFor(m_nav->mayStopUpload());
        // Ends the entry before owner and stopped go out of scope. It also runs in the row where
        // no upload was begun.
        UploadUnderWay::end(&owner);
        QCOMPARE(mayGo, answer == 1);
        QTEST(m_confirmation.asked, "asked");
        QTEST(stopped, "stopped");
        QCOMPARE(flagState(), 1);
    }

    void contextKeyText()
    {
        // The text carries the enum's name in front of the value, not the bare value.
        QCOMPARE(toString(ContextKey::unfinishedForm), QStringLiteral("ContextKey.unfinishedForm"));
    }
};

// Starts the tests with a QCoreApplication, which provides the event loop that QTRY_VERIFY needs
// but no windows; the fakes stand in for those.
QTEST_GUILESS_MAIN(TestAppNavigator)
#include "tst_app_navigator.moc"
