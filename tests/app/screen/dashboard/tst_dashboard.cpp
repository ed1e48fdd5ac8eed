/*
 * Each case builds a real window with dashboard widgets, acts on them as a user would, and reads
 * the result from the window's page list, the request log of the backend and the local store. Card
 * cases share one path: sign in a sample user by role, show the screen, attach a spy to the card's
 * finished signal, start the run, wait, then compare. The sign-in has to come before the screen is
 * built, and a spy before the action it watches. Two header cases skip the sign-in and show the
 * header alone. Window and screen pointers are shared by the tests and dropped after each one.
 */
#include "app/components/global/app_bar_view.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/screen/dashboard/dashboard_header.h"
#include "app/screen/dashboard/dashboard_screen.h"
#include "app/screen/dashboard/dashboard_sections.h"
#include "app/screen/dashboard/dashboard_service_card.h"
#include "app/screen/dashboard/popup_denied_service.h"
#include "app/widgets/popup_menu.h"
#include "data/model/response/auth/apps_login_response_data.h"
#include "support/backend_test_environment.h"
#include "support/client_replies.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/test_support.h"
#include "system/route/session_bridge.h"
#include "system/services/app_local_storage.h"
#include "system/services/session_expiry_navigator.h"
#include "system/state/context_manager.h"
#include "utils/bool_notifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

/*
 * The home dashboard against the substitute backend's sample bank: each card's
 * access rule for each sample account, the forced refresh before the link type
 * is read, the header's sign-out and the top bar that follows the scroll.
 */
class TestDashboard : public BackendTestCase
{
    Q_OBJECT

    std::unique_ptr<SignedInWindow> m_window;
    // Borrowed pointer: nothing here deletes the screen, and cleanup() nulls it right after
    // dropping the window. It stays null in tests that show a bare DashboardHeader.
    DashboardScreen *m_screen = nullptr;

    // Returns a copy of the first sample user with this role code. An unknown role gives a default
    // SampleUser instead of a failure, so a mistyped role shows up later, in the sign-in or the
    // dashboard.
    SampleUser userOfRole(const QString &role)
    {
        for (const SampleUser &user : backend().users()) {
            if (user.roleCode == role)
                return user;
        }
        return {};
    }

    // Hands back the result of show() instead of checking it here: a failing QVERIFY returns just
    // from the function it stands in, so the test itself has to verify the result to stop.
    bool openDashboardAs(const QString &role)
    {
        // The sign-in is stored before the screen exists, so the widgets start from this user's
        // data.
        env().signIn(userOfRole(role));
        m_window = std::make_unique<SignedInWindow>();
        m_screen = new DashboardScreen;
        return m_window->show(m_screen);
    }

    // Finds a card by object name, for example "serviceCard_SLIK" for the code SLIK. It needs an
    // open window, since m_window is used unchecked.
    DashboardServiceCard *card(const QString &appCode) const
    {
        return m_window->find<DashboardServiceCard>(QStringLiteral("serviceCard_") + appCode);
    }

    // Counts the refresh requests logged so far, not those since the last call: two finished card
    // runs in one test give 2.
    int refreshes() { return backend().log().count("POST", "/refresh-token"); }

    // Sidebar and context are held statically and outlive a window, so what one test leaves in
    // them, such as a collapsed sidebar or a custom context, would otherwise reach the next.
    void prepare() override
    {
        GlobalLayoutState::resetSidebarState();
        ContextManager::resetForTests();
    }

private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, also when a check has ended
    // the test early.
    void cleanup()
    {
        m_window.reset();
        m_screen = nullptr;
    }

    void accessOutcomes_data()
    {
        // The plain literals in the rows become QString through QTestData's overload for char
        // pointers, so they match these column types. The body key is read just for rows with an
        // empty page.
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("appCode");
        QTest::addColumn<QString>("expectedPage"); // empty: the denied popup
        QTest::addColumn<QString>("bodyKey");
        const QString detail = ServiceLinkedManagementDetailRoute::name();
        QTest::newRow("admin, linked SLIK opens its activity list")
            << "BPR_ADMIN"
            << "SLIK" << AnalisaSlikActivityListRoute::name() << "";
        QTest::newRow("admin, linked P2P portal opens the portal page")
            << "BPR_ADMIN"
            << "ORVANE_P2P" << AppWebviewDetailRoute::name() << "";
        // The same LINKAGE card is refused for the plain user in the last row, so the pair pins
        // the role, not the link, as what decides.
        QTest::newRow("admin, unlinked linkage opens the service detail")
            << "BPR_ADMIN"
            << "LINKAGE" << detail << "";
        QTest::newRow("admin, user-linked syndication without the bank opens the detail")
            << "BPR_ADMIN"
            << "DADEZEDAR" << detail << "";
        // Sub-admin and user are both refused a bank-only service, but with different texts; the
        // body key tells the two apart.
        QTest::newRow("sub-admin, bank-only deposit portal is refused with the sub-admin body")
            << "BPR_SUB_ADMIN"
            << "TESSARO"
            << ""
            << "popup_confirmation.layanan.description_1_sub_admin";
        QTest::newRow("sub-admin, unlinked co-lending opens the service detail")
            << "BPR_SUB_ADMIN"
            << "CO_LENDING" << detail << "";
        QTest::newRow("user, linked KTP opens its activity list")
            << "USER"
            << "VERIFIKASI_KTP" << IdVerificationActivityListRoute::name() << "";
        QTest::newRow("user, bank-only NPWP is refused with the user body")
            << "USER"
            << "VERIFIKASI_NPWP"
            << ""
            << "popup_confirmation.layanan.description_1_user";
        QTest::newRow("user, unlinked linkage is refused")
            << "USER"
            << "LINKAGE"
            << ""
            << "popup_confirmation.layanan.description_1_user";
    }
    void accessOutcomes()
    {
        QFETCH(QString, role);
        QFETCH(QString, appCode);
        QFETCH(QString, expectedPage);
        QFETCH(QString, bodyKey);
        QVERIFY(openDashboardAs(role));
        DashboardServiceCard *serviceCard = card(appCode);
        QVERIFY(serviceCard);
        // The spy has to exist before the click, or a signal sent early in the run would go
        // unrecorded.
        QSignalSpy finished(serviceCard, &DashboardServiceCard::runFinished);
        QTest::mouseClick(serviceCard->card(), Qt::LeftButton);
        // Runs the event loop until a new signal arrives, and gives false after ten seconds. A
        // signal sent before wait() starts does not end it, so the run has to finish after the
        // click has returned.
        QVERIFY(finished.wait(10000));
        // One refresh per run is expected for refused services too, not just for those that open.
        QCOMPARE(refreshes(), 1);

        auto *popup = m_window->find<QWidget>(QStringLiteral("deniedServicePopup"));
        if (expectedPage.isEmpty()) {
            // The list holds the dashboard alone, so the refusal has opened no page behind the
            // popup.
            QCOMPARE(m_window->pageNames(), QStringList{DashboardRoute::name()});
            QVERIFY(popup);
            auto *body = m_window->find<QLabel>(QStringLiteral("deniedServiceBody"));
            QCOMPARE(body->text(), boldMarkupToHtml(ComponentEnv::copy(bodyKey.toLatin1())));
            // The comparison above runs the expected copy through the same markup conversion, so
            // it would also pass if neither side had any bold text. This check rules that out.
            QVERIFY(body->text().contains(QLatin1String("<b>")));
            QVERIFY(popup->findChildren<QLabel *>().size() > 1);
            // Escape closes the refusal as its cross and its button do.
            QPointer<QWidget> shown(popup);
            // Key events normally go to the focused widget. The key is sent there if focus is
            // inside the popup, otherwise to the popup itself, so the test does not depend on
            // which child took focus.
            QWidget *focused = QApplication::focusWidget();
            QTest::keyClick(focused && popup->isAncestorOf(focused) ? focused : popup,
                            Qt::Key_Escape);
            // Accepts a popup that is deleted as well as one that is hidden: the QPointer turns
            // null on deletion, which keeps the visibility call from touching a dead widget.
            QTRY_VERIFY(!shown || !shown->isVisible());
            QCOMPARE(m_window->pageNames(), QStringList{DashboardRoute::name()});
            return;
        }
        QVERIFY(!popup);
        QCOMPARE(m_window->pageNames().last(), expectedPage);
        const PageRouteInfo opened = m_window->host.pages.last().route;
        // The argument type selects the checks: detail pages are checked here, the portal page
        // below, and rows that open an activity list pass through neither block.
        if (const auto *args = opened.argsAs<ServiceLinkedManagementDetailRouteArgs>()) {
            const SampleApp *app =
                backend().withData([&](SampleData &data) { return data.appByCode(appCode); });
            QCOMPARE(args->appId, app->appId);
            QCOMPARE(args->fromPage.routeName(), DashboardRoute::name());
        }
        if (const auto *args = opened.argsAs<AppWebviewDetailRouteArgs>()) {
            QCOMPARE(args->appType, appCode);
            // The fixed title fits because ORVANE_P2P is the one row that expects this page.
            QCOMPARE(args->pageTitle, QStringLiteral("Orvane P2P"));
            QVERIFY(!args->drawerItems.isEmpty());
            QVERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
        }
    }

    // The stored apps still say the user lacks the service; the refresh the
    // card forces brings the new link, so the service opens.
    void cardReadsTheLinkAfterARefresh()
    {
        QVERIFY(openDashboardAs(QStringLiteral("USER")));
        AppsLoginResponseData stale;
        stale.code = QStringLiteral("VERIFIKASI_KTP");
        stale.appId = QStringLiteral("app-verifikasi-ktp");
        stale.bizAppId = QStringLiteral("bizapp-verifikasi-ktp");
        // Blocks until the write is done, so the read below sees the stale record. It comes after
        // the sign-in so that it replaces the apps stored there.
        QCoro::waitFor(store().saveApps({stale}));
        // Proves the starting point: BIZ_ONLY is the state in which a plain user is refused.
        // Without this check the test could pass on an already linked record and say nothing about
        // the refresh.
        QCOMPARE(QCoro::waitFor(store().getAppDetail(QStringLiteral("VERIFIKASI_KTP")))
                     .value(QStringLiteral("type"))
                     .toString(),
                 QStringLiteral("BIZ_ONLY"));

        DashboardServiceCard *serviceCard = card(QStringLiteral("VERIFIKASI_KTP"));
        QSignalSpy finished(serviceCard, &DashboardServiceCard::runFinished);
        serviceCard->tap();
        QVERIFY(finished.wait(10000));
        QCOMPARE(refreshes(), 1);
        QCOMPARE(m_window->pageNames().last(), IdVerificationActivityListRoute::name());
        // A supporting card records after the refresh: the entry names the refreshed user.
        const auto entry = backend().log().last("POST", "/log-user/activity/create");
        QVERIFY(entry);
        QCOMPARE(entry->json().value("event_type").toString(),
                 QStringLiteral("Access Orvane Menu Verifikasi KTP"));
        QCOMPARE(entry->json().value("user_name").toString(), userOfRole("USER").userName);
    }

    void secondTapWhileWorkingStartsNothing()
    {
        QVERIFY(openDashboardAs(QStringLiteral("BPR_ADMIN")));
        DashboardServiceCard *serviceCard = card(QStringLiteral("SLIK"));
        QSignalSpy finished(serviceCard, &DashboardServiceCard::runFinished);
        TestSupport::LogCapture replies;
        serviceCard->tap();
        // Checked with no event loop in between, so tap() has to mark the card as working before
        // it returns; the two further attempts rely on that.
        QVERIFY(serviceCard->isWorking());
        // Tries both ways in, a real click and a direct call, since a guard on one need not cover
        // the other.
        QTest::mouseClick(serviceCard->card(), Qt::LeftButton);
        serviceCard->tap();
        QVERIFY(finished.wait(10000));
        // A second run would have sent requests: every reply is read and handled.
        QTRY_VERIFY(ClientReplies::allRead(replies.lines()));
        Settle::events();
        // A second run would have added its own finished signal, refresh request and page; the
        // three comparisons look for each.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(refreshes(), 1);
        QCOMPARE(m_window->pageNames(),
                 (QStringList{DashboardRoute::name(), AnalisaSlikActivityListRoute::name()}));
        // Once done, a tap works again.
        serviceCard->tap();
        // The same spy serves again, because wait() looks for a new signal and not for the one
        // already recorded.
        QVERIFY(finished.wait(10000));
        QCOMPARE(refreshes(), 2);
    }

    // A refresh that the server refuses ends the sign-in: the card says
    // nothing about the service (the store it would read is emptied) and the
    // ended session is told as every 401 tells it. A refresh that fails
    // otherwise leaves the stored sign-in, and the card goes on from it.
    void failedRefreshBeforeTheService_data()
    {
        // An empty page marks the row where the sign-in must survive; the other rows name the page
        // that must be left alone in the window.
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expectedPage");
        QTest::newRow("user, refresh refused") << "USER" << 401 << LoginRoute::name();
        QTest::newRow("admin, refresh refused") << "BPR_ADMIN" << 401 << LoginRoute::name();
        // What the stored apps say then is the card's own rule: not looked at here.
        QTest::newRow("admin, refresh failed on the server") << "BPR_ADMIN" << 500 << QString();
    }
    void failedRefreshBeforeTheService()
    {
        QFETCH(QString, role);
        QFETCH(int, status);
        QFETCH(QString, expectedPage);
        SessionBridge::install();
        // The navigator is static, so it is cleared on every way out of the test, including the
        // early return and a failing check.
        const auto uninstall = qScopeGuard([] { SessionExpiryNavigator::set(nullptr); });
        QVERIFY(openDashboardAs(role));
        // Set once the dashboard is open, so the failure meets the card's own refresh and not the
        // sign-in. For the 401 row the reply carries status 401 and the code "401".
        backend().switches().set(
            "POST",
            "/refresh-token",
            FailureSwitch::jsonError(status, QString::number(status), "ditolak").always());
        DashboardServiceCard *serviceCard = card(QStringLiteral("DADEZEDAR"));
        QVERIFY(serviceCard);
        QSignalSpy finished(serviceCard, &DashboardServiceCard::runFinished);
        QTest::mouseClick(serviceCard->card(), Qt::LeftButton);
        QVERIFY(finished.wait(10000));
        // Compares two booleans, so one line covers both outcomes: the popup has to be there for
        // 401 and absent for 500. It retries because the popup may come after the card has
        // finished.
        QTRY_COMPARE(m_window->find<QWidget>(QStringLiteral("unauthorizedPopup")) != nullptr,
                     status == 401);
        // The token is gone after 401 and still stored after 500.
        QCOMPARE(store().getAccessToken().has_value(), status != 401);
        if (expectedPage.isEmpty()) {
            QVERIFY(!m_window->pageNames().contains(LoginRoute::name()));
            return;
        }
        QTRY_COMPARE(m_window->pageNames(), QStringList{expectedPage});
        // Lets pending events run first, so that a refusal popup arriving late would still be
        // caught by the next check.
        Settle::events();
        QVERIFY(!m_window->find<QWidget>(QStringLiteral("deniedServicePopup")));
    }

    void cardOpensTheSidebarAgain()
    {
        QVERIFY(openDashboardAs(QStringLiteral("BPR_ADMIN")));
        // Collapsed by hand first; if it were already expanded, the check after the tap would
        // prove nothing.
        GlobalLayoutState::isSidebarExpanded().setValue(false);
        DashboardServiceCard *serviceCard = card(QStringLiteral("ANALISA_MUTASI_REKENING"));
        QSignalSpy finished(serviceCard, &DashboardServiceCard::runFinished);
        serviceCard->tap();
        // Read straight after tap(), before any waiting: the sidebar has to open at the start of
        // the run, not when the service is reached.
        QVERIFY(GlobalLayoutState::isSidebarExpanded().value());
        QVERIFY(!GlobalLayoutState::lastDrawerModelKey());
        // Lets the run end before cleanup() destroys the window under it.
        QVERIFY(finished.wait(10000));
    }

    void lbbprButtonOpensTheDashboardForEveryone()
    {
        // Uses the plain user, the role that is refused several services in accessOutcomes().
        QVERIFY(openDashboardAs(QStringLiteral("USER")));
        QSignalSpy finished(m_screen->mainSection(), &DashboardMainSection::lbbprRunFinished);
        QTest::mouseClick(m_screen->mainSection()->lbbprButton(), Qt::LeftButton);
        QVERIFY(finished.wait(10000));
        QCOMPARE(m_window->pageNames().last(), DashboardDetailRoute::name());
        QCOMPARE(backend().log().count("POST", "/auth/app-generate-signature"), 1);
        QVERIFY(store().getLbbprSignature());
        // Unlike a service card, this button opens its page without forcing a refresh.
        QCOMPARE(refreshes(), 0);
        // With a stored pair no new signature is asked for.
        QTest::mouseClick(m_screen->mainSection()->lbbprButton(), Qt::LeftButton);
        QVERIFY(finished.wait(10000));
        QCOMPARE(backend().log().count("POST", "/auth/app-generate-signature"), 1);
    }

    void headerMenuFollowsTheRole_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("settings");
        QTest::newRow("admin") << "BPR_ADMIN" << true;
        QTest::newRow("sub-admin") << "BPR_SUB_ADMIN" << true;
        QTest::newRow("user") << "USER" << false;
        QTest::newRow("no role") << "" << false;
    }
    // Works without a signed-in user: role and name are written straight to the store before the
    // header is built, and the header is shown on its own.
    void headerMenuFollowsTheRole()
    {
        QFETCH(QString, role);
        QFETCH(bool, settings);
        // For the "no role" row nothing is written, so the header meets a missing role and not a
        // stored empty one.
        if (!role.isEmpty())
            QCoro::waitFor(store().saveRoleCode(role));
        QCoro::waitFor(store().saveUserName(QStringLiteral("Ayu Lestari")));
        m_window = std::make_unique<SignedInWindow>();
        auto *header = new DashboardHeader;
        QVERIFY(m_window->show(header));
        // The header fills itself after it is shown, so name and menu are read once it reports
        // being loaded.
        QTRY_VERIFY(header->isLoaded());
        QCOMPARE(header->nameLabel()->text(), QStringLiteral("Ayu Lestari"));
        QFrame *menu = header->accountMenu()->open();
        // Turns the found pointer into a bool, so one comparison demands the settings entry for
        // admins and its absence for the others.
        QCOMPARE(bool(menu->findChild<QAbstractButton *>("popupMenuItem_pengaturan")), settings);
        QVERIFY(menu->findChild<QAbstractButton *>("popupMenuItem_logout"));
        menu->close();
    }

    void headerShowsUserWithoutAName()
    {
        // This test stores no name, so the label has to fall back to its default text.
        m_window = std::make_unique<SignedInWindow>();
        auto *header = new DashboardHeader;
        QVERIFY(m_window->show(header));
        QTRY_VERIFY(header->isLoaded());
        QCOMPARE(header->nameLabel()->text(), QStringLiteral("User"));
    }

    void headerSignOutWorksWithTheBackendDown()
    {
        QVERIFY(openDashboardAs(QStringLiteral("BPR_ADMIN")));
        // Stored as a value that has to outlive the sign-out, in contrast to the tokens checked at
        // the end.
        QCoro::waitFor(store().saveAppVersion(QStringLiteral("1.2.3")));
        // The request gets no usable answer, so the local sign-out must not depend on the server's
        // reply.
        backend().switches().set("POST", "/logout", FailureSwitch::drop().always());
        DashboardHeader *header = m_screen->mainSection()->header();
        // A form left unfinished belongs to the session that ends.
        ContextManager::setCustomContext(true);
        QFrame *menu = header->accountMenu()->open();
        menu->findChild<QAbstractButton *>("popupMenuItem_logout")->click();
        // Waits longer than the five seconds QTRY_COMPARE allows by default, which leaves time for
        // the logout request to fail first.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->pageNames(), QStringList{LoginRoute::name()}, 10000);
        QVERIFY(!ContextManager::getCustomContext()->value);
        QVERIFY(!store().getAccessToken());
        QVERIFY(!store().getRefreshToken());
        QCOMPARE(store().getAppVersion(), std::optional<QString>(QStringLiteral("1.2.3")));
        QVERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
    }

    void topBarFollowsTheScroll()
    {
        QVERIFY(openDashboardAs(QStringLiteral("BPR_ADMIN")));
        QScrollBar *bar = m_screen->scrollArea()->verticalScrollBar();
        // A scroll bar clamps values to its range, so the page has to be long enough for the later
        // jump to 300 to take effect.
        QVERIFY(bar->maximum() > 400);
        // The bar does not exist while hidden, so appBar() is null until the threshold is passed.
        QVERIFY(!m_screen->appBar());
        bar->setValue(150);
        // With the next step this pins the threshold: 150 still hides the bar and 151 shows it, so
        // the comparison is strictly greater than 150.
        QVERIFY(!m_screen->isTopBarShown());
        // The content moves with the wheel only: the bar comes over it
        // rather than pushing it down.
        const QWidget *section = m_screen->secondSection();
        const int before = section->mapTo(m_screen, QPoint()).y();
        bar->setValue(151);
        QVERIFY(m_screen->isTopBarShown());
        QVERIFY(m_screen->appBar());
        // Delivers queued layout requests now, so a bar that took up space would already have
        // moved the section when it is measured.
        QCoreApplication::sendPostedEvents();
        // Scrolling by one pixel lifts the section by exactly one. A bar laid out above the
        // content would add its own height to this position.
        QCOMPARE(section->mapTo(m_screen, QPoint()).y(), before - 1);
        QCOMPARE(bar->value(), 151);
        // Its logo stands where the header's stood.
        const QWidget *home =
            m_screen->appBar()->findChild<QWidget *>(QStringLiteral("appBarHomeButton"));
        const QWidget *headerLogo =
            m_screen->mainSection()->findChild<QWidget *>(QStringLiteral("dashboardHeaderLogo"));
        QVERIFY(home && headerLogo && !home->children().isEmpty());
        // Takes the first child widget found in the home button as the logo. It is checked
        // separately because the children tested above may include objects that are not widgets.
        const auto *barLogo = home->findChild<QWidget *>();
        QVERIFY(barLogo);
        // Both positions are mapped to the screen widget so they share one origin; one pixel of
        // difference is allowed for rounding.
        QVERIFY2(std::abs(barLogo->mapTo(m_screen, QPoint()).x() -
                          headerLogo->mapTo(m_screen, QPoint()).x()) <= 1,
                 qPrintable(QStringLiteral("%1 against %2")
                                .arg(barLogo->mapTo(m_screen, QPoint()).x())
                                .arg(headerLogo->mapTo(m_screen, QPoint()).x())));
        bar->setValue(300);
        QVERIFY(m_screen->isTopBarShown());
        // Going back to exactly 150 hides the bar and makes appBar() null again, so the widgets
        // found inside it above must not be used past this point.
        bar->setValue(150);
        QVERIFY(!m_screen->isTopBarShown());
        QVERIFY(!m_screen->appBar());
    }
};

// Creates the QApplication that widgets need and runs the private slots as tests. The moc include
// after it is required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
