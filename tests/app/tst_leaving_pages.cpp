// Leaving a page, through the real page stack, frames and bars after a real
// sign-in: every way off a form with typed input asks once (who stays keeps the
// input, who leaves leaves the flag behind with the form), and stepping back
// and forth leaves no hidden pages nor waiting pushes behind.
#include "support/sign_in_window.h"

#include "support/fake_navigation.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/text_field_base.h"
#include "app/page_stack_router.h"
#include "app/widgets/popup_menu.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/state/context_manager.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>
#include <QTest>

namespace {

bool unfinishedForm()
{
    const std::optional<CustomContext> holder = ContextManager::getCustomContext();
    return holder && holder->value;
}

} // namespace

class TstLeavingPages : public SignInWindowTestCase
{
    Q_OBJECT

    void prepare() override
    {
        SignInWindowTestCase::prepare();
        env().signIn(env().admin());
    }

    static AppNavigator &nav() { return AppNavigator::instance(); }

    QString topRoute() const
    {
        const std::optional<PageRouteInfo> top = view()->router()->currentRoute();
        return top ? top->routeName() : QString();
    }

    // Pushes the route and waits until its page is on top.
    void open(const PageRouteInfo &route)
    {
        nav().push(route);
        QTRY_COMPARE_WITH_TIMEOUT(topRoute(), route.routeName(), 10000);
    }

    // Clicks the shown widget of that name on the page on top.
    void click(const QString &name)
    {
        QWidget *widget = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((widget = pageChild<QWidget>(name)) && widget->isVisible() &&
                                     widget->isEnabled(),
                                 10000);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // The entry of the top bar's account menu, chosen as a user does.
    void chooseFromAccountMenu(const QString &value)
    {
        PopupMenu *menu = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (menu = pageChild<PopupMenu>(QStringLiteral("accountMenu"))) != nullptr, 10000);
        QFrame *card = menu->open();
        QVERIFY(card);
        auto *item = card->findChild<QAbstractButton *>(QStringLiteral("popupMenuItem_") + value);
        QVERIFY(item);
        item->click();
    }

    // The leave question on top of the window, answered with that button.
    void answer(const QString &button)
    {
        QTRY_VERIFY(topDialog() && topDialog()->objectName() == QLatin1String("alertDialogView"));
        auto *pressed = topDialog()->findChild<QWidget *>(button);
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton, {}, pressed->rect().center());
        QTRY_VERIFY(!topDialog());
    }

    QLineEdit *field(const QString &name) const
    {
        auto *input = pageChild<TextFieldBase>(name);
        return input ? input->lineEdit() : nullptr;
    }

    // The NPWP form with a number and a name typed, the activity list below it.
    void fillNpwpForm()
    {
        QTRY_VERIFY_WITH_TIMEOUT(field(QStringLiteral("npwpNameInput")), 10000);
        QLineEdit *number = field(QStringLiteral("npwpNpwpNumberInput"));
        if (!number)
            number = field(QStringLiteral("npwpKtpNumberInput"));
        QVERIFY(number);
        QTest::keyClicks(number, QStringLiteral("1234567890123456"));
        QTest::keyClicks(field(QStringLiteral("npwpNameInput")), QStringLiteral("Sari Dewi"));
        QVERIFY(unfinishedForm());
    }

    void takeWayOut(const QString &way)
    {
        if (way == QLatin1String("back"))
            click(QStringLiteral("backButton"));
        else if (way == QLatin1String("forward"))
            click(QStringLiteral("forwardButton"));
        else if (way == QLatin1String("home"))
            click(QStringLiteral("appBarHomeButton"));
        else if (way == QLatin1String("sidebar"))
            click(QStringLiteral("drawerTile_daftar_aktivitas_npwp"));
        else if (way == QLatin1String("settings"))
            chooseFromAccountMenu(QStringLiteral("pengaturan"));
        else if (way == QLatin1String("sign-out"))
            chooseFromAccountMenu(QStringLiteral("logout"));
        else
            QFAIL(qPrintable(way));
    }

private Q_SLOTS:
    void everyWayOutAsksOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("landing");
        QTest::newRow("back arrow") << "back" << NpwpActivityListRoute::name();
        QTest::newRow("forward arrow") << "forward" << NpwpActivityListRoute::name();
        QTest::newRow("home") << "home" << DashboardRoute::name();
        QTest::newRow("sidebar") << "sidebar" << NpwpActivityListRoute::name();
        QTest::newRow("top bar: Keluar") << "sign-out" << LoginRoute::name();
    }
    void everyWayOutAsksOnce()
    {
        QFETCH(QString, way);
        QFETCH(QString, landing);
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        open(NpwpActivityListRoute());
        open(AjukanVerifikasiNpwpRoute());
        if (way == QLatin1String("forward")) {
            // A page ahead to step forward to: the list again, then back to a
            // form that holds nothing yet, so neither move asks.
            click(QStringLiteral("drawerTile_daftar_aktivitas_npwp"));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), NpwpActivityListRoute::name(), 10000);
            click(QStringLiteral("backButton"));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), AjukanVerifikasiNpwpRoute::name(), 10000);
            QVERIFY(!topDialog());
        }
        fillNpwpForm();
        const QStringList history = routeNames(nav().history());
        const QStringList forward = routeNames(nav().forwardList());

        // Staying keeps the page, what was typed, the lists and the flag.
        takeWayOut(way);
        answer(QStringLiteral("alertDialogCancelButton"));
        QCOMPARE(topRoute(), AjukanVerifikasiNpwpRoute::name());
        QCOMPARE(field(QStringLiteral("npwpNameInput"))->text(), QStringLiteral("Sari Dewi"));
        QCOMPARE(routeNames(nav().history()), history);
        QCOMPARE(routeNames(nav().forwardList()), forward);
        QVERIFY(unfinishedForm());

        // Leaving asks once more, and then goes.
        takeWayOut(way);
        answer(QStringLiteral("alertDialogConfirmButton"));
        QTRY_COMPARE_WITH_TIMEOUT(topRoute(), landing, 10000);
        QVERIFY(!unfinishedForm());
        QVERIFY(!topDialog());

        if (way == QLatin1String("back")) {
            // The input was given up: forward shows the form empty, unasked.
            click(QStringLiteral("forwardButton"));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), AjukanVerifikasiNpwpRoute::name(), 10000);
            QTRY_VERIFY(field(QStringLiteral("npwpNameInput")));
            QVERIFY(field(QStringLiteral("npwpNameInput"))->text().isEmpty());
            QVERIFY(!topDialog());
        }
        if (landing != LoginRoute::name()) {
            // The flag went with its form: the next page changes unasked.
            open(AjukanVerifikasiNpwpRoute());
            QVERIFY(!topDialog());
        }
        QCOMPARE(view()->router()->stackSize(), int(nav().history().size()));
    }

    // The linkage credit form asks before the home button too.
    void linkageCreditFormAsksBeforeHome()
    {
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        open(LinkageCreditMainRoute());
        TextFieldBase *name = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((name = pageChild<TextFieldBase>(
                                      QStringLiteral("dataPemohonBadan.namaBadan"))) != nullptr,
                                 10000);
        QTRY_VERIFY(name->isVisible());
        QVERIFY(name->lineEdit());
        QTest::keyClicks(name->lineEdit(), QStringLiteral("CV Maju"));
        QVERIFY(unfinishedForm());

        click(QStringLiteral("appBarHomeButton"));
        answer(QStringLiteral("alertDialogCancelButton"));
        QCOMPARE(topRoute(), LinkageCreditMainRoute::name());
        QCOMPARE(name->lineEdit()->text(), QStringLiteral("CV Maju"));

        click(QStringLiteral("appBarHomeButton"));
        answer(QStringLiteral("alertDialogConfirmButton"));
        QTRY_COMPARE_WITH_TIMEOUT(topRoute(), DashboardRoute::name(), 10000);
        QCOMPARE(nav().history().size(), 1);
        QVERIFY(!unfinishedForm());
    }

    // The LBBPR dashboard, its "Data LBBPR" page, back, back, round after round:
    // the page stack stays as deep as the history and no push is left waiting
    // for a page that left it.
    void roundTripsLeaveNoPagesBehind()
    {
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        for (int round = 0; round < 3; ++round) {
            open(DashboardDetailRoute());
            click(QStringLiteral("drawerTile_data_lbbpr"));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), LbbprListRoute::name(), 10000);
            QCOMPARE(view()->router()->stackSize(), 3);

            click(QStringLiteral("backButton"));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), DashboardDetailRoute::name(), 10000);
            click(QStringLiteral("backButton"));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), DashboardRoute::name(), 10000);
            QCOMPARE(view()->router()->stackSize(), 1);
            QCOMPARE(view()->router()->count(), 1);
            QCOMPARE(nav().runningNavigations(), 0);
        }
    }
};

QTEST_MAIN(TstLeavingPages)
#include "tst_leaving_pages.moc"
