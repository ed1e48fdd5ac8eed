// The sign-in pages at the window sizes their rules name, following resizes,
// and pictures of every page and state for a person to look at (PNG files
// under the build folder, sign_in_render/).
#include "support/settle.h"
#include "support/sign_in_window.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/text_field_base.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/sign_in/sign_in_widgets.h"
#include "app/page_stack_router.h"
#include "app/screen/front/splash/splash_screen.h"
#include "app/widgets/button.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/package_info.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Where a widget sits in the page.
QRect placeOf(const QWidget *widget, const QWidget *page)
{
    // mapTo() needs page to be an ancestor of widget. The result is in page coordinates, so
    // widgets with different parents can be compared directly.
    return QRect(widget->mapTo(page, QPoint()), widget->size());
}

} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the test of the
// same name. The tests open the app themselves, so none relies on a window or page left by
// another.
class TestSignInLayout : public SignInWindowTestCase
{
    Q_OBJECT

    QWidget *child(const QString &name) const { return pageChild<QWidget>(name); }
    // The name must exist on the current page, since the result of child() is used unchecked.
    // QFont::pixelSize() gives -1 for a font set in points, so a comparison only holds for fonts
    // sized in pixels.
    int pixelSize(const QString &name) const { return child(name)->font().pixelSize(); }

    // Takes the file name without its extension and grabs the whole window, not just the page. A
    // failed check here returns from save() only: the test is marked as failed, but the caller
    // carries on with its next step.
    void save(const QString &name)
    {
        // Settling comes before the grab, so callers can save right after a click or a resize.
        Settle::all();
        const QString dir = QStringLiteral(SIGN_IN_RENDER_DIR);
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(view()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    void loginPageFollowsTheWindow_data()
    {
        // Column names and types must match the QFETCH lines of the test exactly. The two lists
        // are read by index, so their order matters as well.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("logo");
        QTest::addColumn<QList<int>>("fonts"); // header, body (links), version, copy title
        QTest::addColumn<QList<int>>("gaps");  // logo-header, header-form
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(120, 30)
                                     << QList<int>{20, 16, 12, 30} << QList<int>{40, 32};
        // The full gaps of 40 and 32 times 0.85 give 34 and 27.2, which is expected as 27.
        QTest::newRow("1536 x 864: full sizes, gaps at 0.85")
            << QSize(1536, 864) << QSize(120, 30) << QList<int>{20, 16, 12, 30}
            << QList<int>{34, 27};
        QTest::newRow("960 x 540: s 0.5, gaps halved")
            << QSize(960, 540) << QSize(95, 24) << QList<int>{16, 13, 10, 20} << QList<int>{20, 16};
    }
    // Builds the login page in a small window, resizes to the row's size and then measures. The
    // expected values therefore have to come from the resize, not from the size at construction.
    void loginPageFollowsTheWindow()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, logo);
        QFETCH(QList<int>, fonts);
        QFETCH(QList<int>, gaps);
        openApp({1366, 768});
        // The pages' own sizing rules hold below the app window's minimum size too.
        view()->setMinimumSize(0, 0);
        // A page built in a small window follows the window's resizes.
        view()->resize(960, 540);
        // Replaces the page opened at 1366 x 768, so the login page measured below is created
        // while the window is already small.
        AppNavigator::instance().clearAndPush(LoginRoute());
        // Waiting for the small logo proves the small layout was applied before the next resize.
        // In the 960 x 540 row that resize changes nothing and the following check passes at once.
        QTRY_COMPARE(child(QStringLiteral("loginLogo"))->size(), QSize(95, 24));
        view()->resize(window);
        QTRY_COMPARE(child(QStringLiteral("loginLogo"))->size(), logo);
        QCOMPARE(pixelSize(QStringLiteral("loginHeader")), fonts[0]);
        QCOMPARE(pixelSize(QStringLiteral("loginForgotPasswordLink")), fonts[1]);
        QCOMPARE(pixelSize(QStringLiteral("loginCallOurTeamLink")), fonts[1]);
        QCOMPARE(pixelSize(QStringLiteral("loginVersionText")), fonts[2]);
        QCOMPARE(pixelSize(QStringLiteral("loginCopyTitle")), fonts[3]);

        // Fetched only after the navigation, because clearAndPush() replaces the page that was
        // current before it.
        QWidget *page = currentPage();
        const auto gapBetween = [&](const char *upper, const char *lower) {
            // QRect::bottom() is top + height - 1, hence the extra - 1. An upper widget at top 100
            // with height 30 has bottom 129; a lower one at top 170 gives 170 - 129 - 1 = 40.
            return placeOf(child(QLatin1String(lower)), page).top() -
                   placeOf(child(QLatin1String(upper)), page).bottom() - 1;
        };
        // The first gap is polled because positions may still be moving after the logo has its
        // size; the later checks read the layout once.
        QTRY_COMPARE(gapBetween("loginLogo", "loginHeader"), gaps[0]);
        // Every field gets its whole height, whatever size the window had before.
        for (const char *field : {"loginEmailInput", "loginPasswordInput"})
            QCOMPARE(child(QLatin1String(field))->height(),
                     child(QLatin1String(field))->sizeHint().height());
        QCOMPARE(gapBetween("loginHeader", "form"), gaps[1]);

        // Two equal halves; the form box at most 400 wide, centred in its half.
        const QRect copy = placeOf(child(QStringLiteral("loginCopywriting")), page);
        // One pixel of tolerance covers rounding when the width is split.
        QVERIFY(qAbs(copy.width() - window.width() / 2) <= 1);
        const QRect form = placeOf(child(QStringLiteral("form")), page);
        QVERIFY(form.width() <= SignInFormFrame::kMaxBoxWidth);
        const int half = window.width() / 2;
        // The centre of the right half is three quarters across the window: at 1920 wide, 960 +
        // 480 = 1440. The tolerance of 2 absorbs integer rounding in the halves and in
        // QRect::center().
        QVERIFY(qAbs(form.center().x() - (half + half / 2)) <= 2);
        // The version line sits at the bottom, under the form.
        QVERIFY(placeOf(child(QStringLiteral("loginVersionText")), page).top() > form.bottom());
    }

    // The prefix selects the route and also begins the page name and the widget names, so one test
    // body serves both pages.
    void passwordPagesFollowTheWindow_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("logo");
        QTest::addColumn<int>("title");
        QTest::addColumn<int>("link");
        // Qt Test stores a plain string literal as a QString, which matches the type of the prefix
        // column.
        QTest::newRow("forgot, 1920 x 1080")
            << "forgot" << QSize(1920, 1080) << QSize(120, 30) << 20 << 16;
        QTest::newRow("forgot, 960 x 540")
            << "forgot" << QSize(960, 540) << QSize(96, 24) << 16 << 13;
        QTest::newRow("reset, 960 x 540")
            << "reset" << QSize(960, 540) << QSize(96, 24) << 16 << 13;
    }
    void passwordPagesFollowTheWindow()
    {
        QFETCH(QString, prefix);
        QFETCH(QSize, window);
        QFETCH(QSize, logo);
        QFETCH(int, title);
        QFETCH(int, link);
        openApp({1366, 768});
        view()->setMinimumSize(0, 0); // the pages' rules, below the window's minimum
        // Any prefix other than "forgot" opens the reset page, so a row for a third page needs its
        // own branch here.
        if (prefix == QLatin1String("forgot"))
            AppNavigator::instance().clearAndPush(ForgotPasswordRoute());
        else
            AppNavigator::instance().clearAndPush(ResetPasswordRoute(QStringLiteral("a@b.test")));
        // The page must be current before the resize and the lookups, which would otherwise reach
        // the previous page.
        QTRY_VERIFY(currentPageName().startsWith(prefix));
        view()->resize(window);
        QTRY_COMPARE(child(prefix + QStringLiteral("Logo"))->size(), logo);
        QCOMPARE(pixelSize(prefix + QStringLiteral("Title")), title);
        QCOMPARE(pixelSize(prefix + QStringLiteral("BackToLoginLink")), link);
        QCOMPARE(pixelSize(prefix + QStringLiteral("BackToLoginText")), link);
        if (prefix == QLatin1String("reset"))
            QCOMPARE(pixelSize(QStringLiteral("resetResendLink")), link);
        // Fields are found by type, so a field added to either page is checked without being named
        // here.
        for (QWidget *field : currentPage()->findChildren<TextFieldBase *>())
            QTRY_COMPARE(field->height(), field->sizeHint().height());
    }

    // Pictures of every state, for a person to check.
    void renderPages()
    {
        // The splash is taken from a separate local window. save() grabs view(), so the folder and
        // the picture are handled by hand here.
        auto window = std::make_unique<AppView>();
        window->resize(1366, 768);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The splash's fade-in starts once the version is stored; it is shown at its end.
        auto *splash = window->findChild<SplashScreen *>();
        QVERIFY(splash);
        QTRY_VERIFY(splash->isPageVisible());
        Settle::all();
        QVERIFY(QDir().mkpath(QStringLiteral(SIGN_IN_RENDER_DIR)));
        // The macro must expand to a string literal, because it is joined to the file name at
        // compile time.
        QVERIFY(window->grab().save(QStringLiteral(SIGN_IN_RENDER_DIR "/splash.png")));
        // Destroys the splash along with its window, so the splash pointer must not be used after
        // this.
        window.reset();

        openApp({1366, 768});
        save(QStringLiteral("login_empty"));
        typeInto(QStringLiteral("loginEmailField"), env().admin().email);
        typeInto(QStringLiteral("loginPasswordField"), QStringLiteral("Salah-Sandi-9"));
        save(QStringLiteral("login_filled"));
        QTest::mouseClick(pageChild<Button>(QStringLiteral("loginButton")), Qt::LeftButton);
        QTRY_VERIFY(pageChild<QWidget>(QStringLiteral("loginErrorText")));
        save(QStringLiteral("login_error"));

        // The delay is set before the form is sent again, so that the waiting indicator stays up
        // long enough to be seen and saved.
        backend().switches().set("POST", "/login", FailureSwitch::delay(1500));
        QTest::keyClick(pageChild<QLineEdit>(QStringLiteral("loginPasswordField")), Qt::Key_Return);
        QTRY_VERIFY(!waitingIndicators().isEmpty());
        save(QStringLiteral("login_loading"));
        // The delayed login has to finish before the next one is sent from the same form.
        QTRY_VERIFY(waitingIndicators().isEmpty());

        // With the running version among the refused ones, a login with the right password ends in
        // a dialog.
        backend().withData(
            [](SampleData &data) { data.refusedAppVersions.insert(PackageInfo::version()); });
        auto *password = pageChild<QLineEdit>(QStringLiteral("loginPasswordField"));
        // Selects the wrong password still in the field, so that typing replaces it instead of
        // adding to it.
        QTest::keyClick(password, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(password, backend().samplePassword());
        QTest::keyClick(password, Qt::Key_Return);
        QTRY_VERIFY(topDialog());
        save(QStringLiteral("app_not_accessible_popup"));
        backend().withData([](SampleData &data) { data.refusedAppVersions.clear(); });
        QTest::keyClick(topDialog(), Qt::Key_Escape);
        // Without this wait, the next check for a dialog could pass on the one that is still
        // closing.
        QTRY_VERIFY(!topDialog());

        QTest::mouseClick(pageChild<QWidget>(QStringLiteral("loginCallOurTeamLink")),
                          Qt::LeftButton);
        QTRY_VERIFY(topDialog());
        save(QStringLiteral("login_help_popup"));
        ModalLayer::closeDialogOf(topDialog());

        AppNavigator::instance().clearAndPush(ForgotPasswordRoute());
        QTRY_COMPARE(currentPageName(), QStringLiteral("forgotPasswordScreen"));
        typeInto(QStringLiteral("forgotEmailField"), QStringLiteral("tidak.ada@bpr.test"));
        QTest::mouseClick(pageChild<Button>(QStringLiteral("forgotSubmitButton")), Qt::LeftButton);
        // The label is asked for its visibility, so it must already exist on the page; the login
        // error is awaited by its presence instead.
        QTRY_VERIFY(pageChild<QLabel>(QStringLiteral("forgotErrorText"))->isVisible());
        save(QStringLiteral("forgot_password"));

        AppNavigator::instance().clearAndPush(ResetPasswordRoute(env().admin().email));
        QTRY_COMPARE(currentPageName(), QStringLiteral("resetPasswordScreen"));
        // The two passwords differ in their last character, so the form is submitted with a pair
        // that does not match.
        typeInto(QStringLiteral("resetPasswordField"), QStringLiteral("Baru-Sandi-1"));
        typeInto(QStringLiteral("resetConfirmField"), QStringLiteral("Baru-Sandi-2"));
        typeInto(QStringLiteral("resetCodeField"), QStringLiteral("123456"));
        // Set before the click, because the resend request must already find the delay in place.
        backend().switches().set("POST", "/forgot-password", FailureSwitch::delay(3000));
        QTest::mouseClick(pageChild<QWidget>(QStringLiteral("resetResendLink")), Qt::LeftButton);
        timers().advance(2000);
        QTest::mouseClick(pageChild<Button>(QStringLiteral("resetSubmitButton")), Qt::LeftButton);
        save(QStringLiteral("reset_password"));

        // The same page is kept, so its filled fields and messages are shown again after the
        // resize.
        view()->resize(960, 540);
        save(QStringLiteral("reset_password_960x540"));
        AppNavigator::instance().clearAndPush(LoginRoute());
        QTRY_COMPARE(currentPageName(), QStringLiteral("loginScreen"));
        save(QStringLiteral("login_960x540"));
        // The login page is resized rather than reopened, so this picture also shows how a page
        // already built adapts.
        view()->resize(1920, 1080);
        save(QStringLiteral("login_1920x1080"));
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(TestSignInLayout)
#include "tst_sign_in_layout.moc"
