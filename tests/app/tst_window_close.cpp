// Closing the app's window in the middle of a navigation, through the real
// page stack and frames after a real sign-in: every navigation ends at the
// close (none is left to a loop that has stopped), nothing of the window's
// teardown may run code into the window being destroyed, and the frames of the
// pages below the top one never keep a stale back or forward state.
#include "support/sign_in_window.h"

#include "app/components/global/global_layout.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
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

private:
    bool questionOnTop() const
    {
        return topDialog() && topDialog()->objectName() == QLatin1String("alertDialogView");
    }

    // The question is the dialog on top, and drawn on top where the user meets it.
    bool questionInView() const
    {
        if (!questionOnTop() || !topDialog()->isVisible())
            return false;
        QWidget *question = topDialog();
        QWidget *hit = view()->modalLayer()->childAt(question->geometry().center());
        return hit == question || question->isAncestorOf(hit);
    }

    void press(const char *button)
    {
        auto *pressed = topDialog()->findChild<QWidget *>(QLatin1String(button));
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton, {}, pressed->rect().center());
    }

private Q_SLOTS:
    // A close with input unsent asks, and the question stays until it is
    // answered, whatever the page's own work does to its dialogs meanwhile:
    // a popup under the question that closes when its work ends (an upload's
    // progress) no longer takes the question with it, and a dialog opened
    // after it (a veil, a popup) goes beneath it instead of hiding it. Left,
    // the window closes; stayed, the next close asks again.
    void aCloseAlwaysAsksOrCloses_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("leave");
        for (const char *meanwhile :
             {"a popup below closes", "a veil opens over it", "a popup opens over it"}) {
            QTest::addRow("%s, left", meanwhile) << QString::fromLatin1(meanwhile) << true;
            QTest::addRow("%s, stayed", meanwhile) << QString::fromLatin1(meanwhile) << false;
        }
    }
    void aCloseAlwaysAsksOrCloses()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, leave);
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        ContextManager::setCustomContext(true);
        ModalLayer *layer = view()->modalLayer();
        const auto popup = [] {
            auto *widget = new QWidget;
            widget->setObjectName(QStringLiteral("pagePopup"));
            widget->setMinimumSize(300, 200);
            return widget;
        };

        const QPointer<QWidget> below =
            meanwhile == QLatin1String("a popup below closes") ? popup() : nullptr;
        if (below)
            layer->showDialog(below, ModalOptions());
        QVERIFY(!view()->close());
        QVERIFY(questionInView());

        QPointer<QWidget> after;
        if (below) {
            // As its own work ends.
            QVERIFY(layer->closeDialog(below));
        } else if (meanwhile == QLatin1String("a veil opens over it")) {
            FullScreenLoading::show(currentPage());
            QVERIFY(FullScreenLoading::isShowing(currentPage()));
        } else {
            after = popup();
            layer->showDialog(after, ModalOptions());
        }
        QVERIFY2(questionInView(),
                 qPrintable(QStringLiteral("on top: ") +
                            (topDialog() ? topDialog()->objectName() : QString())));

        if (leave) {
            press("alertDialogConfirmButton");
            QTRY_VERIFY(!view()->isVisible());
            return;
        }
        press("alertDialogCancelButton");
        QVERIFY(view()->isVisible());
        QVERIFY(!questionOnTop());
        // What the page opened meanwhile is there, on top once the question went.
        if (after)
            QCOMPARE(topDialog(), after.data());
        if (FullScreenLoading::isShowing(currentPage()))
            FullScreenLoading::hide(currentPage());
        QVERIFY(!view()->close());
        QVERIFY(questionInView());
        press("alertDialogConfirmButton");
        QTRY_VERIFY(!view()->isVisible());
    }
};

QTEST_MAIN(TstWindowClose)
#include "tst_window_close.moc"
