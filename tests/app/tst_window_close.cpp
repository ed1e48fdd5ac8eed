// Closing the app's window in the middle of a navigation, through the real
// page stack and frames after a real sign-in: every navigation ends at the
// close (none is left to a loop that has stopped), nothing of the window's
// teardown may run code into the window being destroyed, and the frames of the
// pages below the top one never keep a stale back or forward state.
#include "support/sign_in_window.h"

#include "app/components/global/global_layout.h"
#include "app/page_stack_router.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/state/context_manager.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTest>

class TstWindowClose : public SignInWindowTestCase
{
    Q_OBJECT

    void prepare() override
    {
        SignInWindowTestCase::prepare();
        env().signIn(env().admin());
    }

    static AppNavigator &nav() { return AppNavigator::instance(); }

    // Pushes the route; the history grows at once, the page once the sign-in
    // check has answered.
    QCoro::Task<QVariant> open(const PageRouteInfo &route)
    {
        const int pages = view()->router()->stackSize();
        QCoro::Task<QVariant> pushed = nav().push(route);
        const bool shown = QTest::qWaitFor(
            [&] {
                const std::optional<PageRouteInfo> top = view()->router()->currentRoute();
                return view()->router()->stackSize() == pages + 1 && top &&
                       top->routeName() == route.routeName();
            },
            10000);
        if (!shown)
            qWarning("%s was not shown", qPrintable(route.routeName()));
        return pushed;
    }

    // The frame of the page at this depth of the stack (0 is the bottom).
    GlobalLayout *frameAt(int depth) const
    {
        QWidget *page = view()->router()->widget(depth);
        if (auto *frame = qobject_cast<GlobalLayout *>(page))
            return frame;
        return page ? page->findChild<GlobalLayout *>() : nullptr;
    }

private Q_SLOTS:
    void closingAfterSteppingBackAndInAgain_data()
    {
        QTest::addColumn<bool>("leaveQuestionOpen");
        QTest::newRow("pages only") << false;
        QTest::newRow("leave question open") << true;
    }
    void closingAfterSteppingBackAndInAgain()
    {
        QFETCH(bool, leaveQuestionOpen);
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);

        // The KTP list, its submission form, the back arrow, the form again.
        open(IdVerificationActivityListRoute());
        open(AnalisaKtpAjukanRoute());
        nav().goBack();
        QCOMPARE(view()->router()->currentRoute()->routeName(),
                 IdVerificationActivityListRoute::name());
        QCOMPARE(nav().forwardList().size(), 1);
        QCoro::Task<QVariant> pending = open(AnalisaKtpAjukanRoute());
        QCOMPARE(view()->router()->currentRoute()->routeName(), AnalisaKtpAjukanRoute::name());

        // The push emptied the forward list: the list page's frame below says so
        // at once, not only when the form above it closes.
        QVERIFY(nav().forwardList().isEmpty());
        const int below = view()->router()->stackSize() - 2;
        GlobalLayout *listFrame = frameAt(below);
        QVERIFY(listFrame);
        QVERIFY(!listFrame->isForwardButtonEnabled());
        QVERIFY(listFrame->isBackButtonEnabled());

        if (leaveQuestionOpen) {
            // A form with unsaved input: the next push waits on the question.
            ContextManager::setCustomContext(true);
            pending = nav().push(DashboardRoute());
            QVERIFY(topDialog());
        }
        QVERIFY(!pending.isReady());

        QPointer<QWidget> page = currentPage();
        QVERIFY(nav().runningNavigations() > 0);
        // In the app, closing its one window ends the event loop: every wait
        // on the window ends at the close, while the window is still whole,
        // never by events queued for a loop that no longer runs. So no
        // spinning here before looking.
        view()->close();
        QVERIFY(page);
        QVERIFY(pending.isReady());
        QCOMPARE(nav().runningNavigations(), 0);
        QVERIFY(!topDialog());
        closeApp();
        QVERIFY(!page);
        QVERIFY(!nav().routerHost());
    }
};

QTEST_MAIN(TstWindowClose)
#include "tst_window_close.moc"
