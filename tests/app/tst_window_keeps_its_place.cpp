// The app's window in an X server of its own without a window manager, as a
// kiosk session runs it. The first web page (a portal, a tutorial video) must
// not replace the window's native window: the user's window keeps its place
// and size. The window asks for the keys when it first shows. And a window
// that nothing made active still moves its focus on Tab: the password is not
// typed into the e-mail field.
#include "app/screen/linkage_colending/linkage_test_fixture.h"
#include "support/settle.h"
#include "support/sign_in_window.h"

#include "app/app_view.h"
#include "app/components/internal/webview/webview.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QSet>
#include <QTest>

class TstWindowKeepsItsPlace : public SignInWindowTestCase
{
    Q_OBJECT

    // The widget that shows the engine's frames, once the engine made it.
    QWidget *engineSurface() const
    {
        for (QWidget *widget : view()->findChildren<QWidget *>()) {
            if (widget->inherits("QQuickWidget") && widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    void prepare() override
    {
        SignInWindowTestCase::prepare();
        // In an X server without a window manager, which would hide what is
        // tested: it places and activates windows itself.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (the test runs under xvfb-run)");
    }

private Q_SLOTS:
    void firstWebPageKeepsTheWindow()
    {
        LinkageTest::signIn(env());
        openApp({1366, 768});
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        view()->move(0, 0);
        QTRY_COMPARE(view()->pos(), QPoint(0, 0));
        Settle::events();
        const WId native = view()->winId();
        const QRect geometry = view()->geometry();

        AppNavigator::instance().push(AppWebviewDetailRoute(
            backend().baseUrl() + QStringLiteral("portal/tessaro?kind=Tessaro"),
            {},
            AppWebView::appTypeTessaro(),
            {},
            QStringLiteral("Tessaro")));
        QTRY_VERIFY_WITH_TIMEOUT(engineSurface(), 45000);
        Settle::events();
        QVERIFY(QTest::qWaitForWindowExposed(view()));
        QCOMPARE(view()->winId(), native);
        QCOMPARE(view()->geometry(), geometry);
        QCOMPARE(view()->windowHandle()->geometry(), geometry);

        // And the page is drawn in it: what the X server shows where the
        // engine's view lies is the portal's page, not an empty box.
        auto *web = view()->findChild<AppWebView *>();
        QVERIFY(web);
        const QDeadlineTimer deadline(45000);
        while (web->isLoading() && !deadline.hasExpired()) {
            timers().advance(100);
            QTest::qWait(20);
        }
        QVERIFY(!web->isLoading());
        // The engine paints after the veil in its own process and tells nothing when.
        QTest::qWait(500);
        const QRect area(web->mapTo(view(), QPoint(0, 0)), web->size());
        const QImage shown = view()->screen()->grabWindow(native).toImage().copy(area);
        QDir().mkpath(QStringLiteral(WINDOW_RENDER_DIR));
        shown.save(QStringLiteral(WINDOW_RENDER_DIR "/portal_in_x_window.png"));
        QSet<QRgb> colours;
        for (int y = 0; y < shown.height(); y += 4) {
            for (int x = 0; x < shown.width(); x += 4)
                colours.insert(shown.pixel(x, y));
        }
        QVERIFY2(colours.size() > 8, "the engine's view shows nothing");
    }

    // Nothing but the window itself makes it the active one here: it asks
    // for the keys as it first shows, so that the sign-in's field shows its
    // text cursor and a Tab its ring before any click.
    void theWindowAsksForTheKeysWhenItFirstShows()
    {
        openApp({1366, 768});
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QStringLiteral("loginScreen"), 10000);
        QTRY_VERIFY(view()->isActiveWindow());
        auto *email = view()->findChild<QLineEdit *>(QStringLiteral("loginEmailField"));
        QVERIFY(email);
        QTRY_COMPARE(QApplication::focusWidget(), email);
        QVERIFY(email->hasFocus());
    }

    void tabMovesOnInAWindowThatIsNotActive()
    {
        openApp({1366, 768});
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QStringLiteral("loginScreen"), 10000);
        // Without a window manager nothing activates the window; should the
        // X server have given it the keyboard anyway, another window takes it.
        QWidget other;
        other.resize(200, 100);
        if (view()->isActiveWindow()) {
            other.show();
            other.activateWindow();
            QTRY_VERIFY(!view()->isActiveWindow());
        }
        auto *email = view()->findChild<QLineEdit *>(QStringLiteral("loginEmailField"));
        auto *password = view()->findChild<QLineEdit *>(QStringLiteral("loginPasswordField"));
        QVERIFY(email && password);
        email->setFocus(Qt::OtherFocusReason);
        QCOMPARE(view()->focusWidget(), email);
        QTest::keyClicks(email, QStringLiteral("staf@bpr.test"));
        QTest::keyClick(email, Qt::Key_Tab);
        // Keys go to the window's focus widget, as the X server sends them.
        QCOMPARE(view()->focusWidget(), password);
        QTest::keyClicks(view()->focusWidget(), QStringLiteral("rahasia"));
        QCOMPARE(email->text(), QStringLiteral("staf@bpr.test"));
        QCOMPARE(password->text(), QStringLiteral("rahasia"));
        QTest::keyClick(password, Qt::Key_Backtab);
        QCOMPARE(view()->focusWidget(), email);
    }
};

QTEST_MAIN(TstWindowKeepsItsPlace)
#include "tst_window_keeps_its_place.moc"
