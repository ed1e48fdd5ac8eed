// The sign-in road in a real window against the substitute backend: splash,
// login form, refusals, the refused client version, a whole sign-in with
// what it stores, fetches and reports, and the start with a stored session.
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/sign_in_window.h"

#include "app/app_view.h"
#include "app/components/shared/popup/click_hold.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/popup/t_popup.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/page_stack_router.h"
#include "app/screen/front/splash/splash_screen.h"
#include "app/widgets/button.h"
#include "app/widgets/close_icon_button.h"
#include "data/api/client/api_transfer_timeout.h"
#include "data/model/response/auth/app_token_response.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/text_style/app_fonts.h"
#include "support/file_faults.h"
#include "support/tls_test_server.h"
#include "system/config/app_environment.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"
#include "system/services/preferences_store.h"
#include "system/services/storage_notice.h"
#include "utils/ordered_json_object.h"
#include "utils/package_info.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/modal_layer.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// Drives the application window through its sign-in against a substitute backend, then compares
// what the user sees with what the backend logged and the store kept. A test usually opens the
// window, types into fields found by object name and waits with the QTRY macros, because answers
// arrive through the event loop. The screens' delays run on a clock that the tests advance
// themselves. The store, the navigator and the storage notice are shared by the whole process, so
// their state has to be reset or put back where a test depends on it. The metatype declared here
// lets a test data row carry an optional failure.
Q_DECLARE_METATYPE(std::optional<FailureSwitch>)

namespace {

// Compared with startsWith against the application's log lines, so it has to match their text
// exactly, emoji and closing space included.
const QString kForwarderFailure = QStringLiteral("💥 Error preloading service tokens: ");
// Expected at the start of the line directly after the failure line, not just somewhere in the
// log.
const QString kStackTrace = QStringLiteral("📍 Stack trace: ");

// Reduces a navigation history to its route names in stack order, so that one QCOMPARE checks both
// which pages are open and that no other page lies below them.
QStringList routeNames(const QList<PageRouteInfo> &routes)
{
    QStringList names;
    for (const PageRouteInfo &route : routes)
        names << route.routeName();
    return names;
}

} // namespace

// Adds the sign-in page's helpers to the shared window fixture. m_writes collects the key of each
// store write in the order the observer reports them, which lets a test check the sequence and not
// just the final values.
class TestSignInFlow : public SignInWindowTestCase
{
    Q_OBJECT

    QStringList m_writes;

    // Takes the first sample user with the role. A role that no user has gives a
    // default-constructed user with blank fields, so test rows must name roles that the sample
    // data contains.
    SampleUser userOfRole(const QString &role)
    {
        for (const SampleUser &user : backend().users()) {
            if (user.roleCode == role)
                return user;
        }
        return {};
    }

    // Looked up again on each call, so no pointer is held across a page change that may delete the
    // button.
    Button *loginButton() const { return pageChild<Button>(QStringLiteral("loginButton")); }

    // Returns right after the click, before the answer has come, so callers wait for the outcome
    // themselves. Both texts must be non-empty, because the button stays disabled until each field
    // holds something.
    void submit(const QString &email, const QString &password)
    {
        typeInto(QStringLiteral("loginEmailField"), email);
        typeInto(QStringLiteral("loginPasswordField"), password);
        QTest::mouseClick(loginButton(), Qt::LeftButton);
    }

    // A missing label reads the same as an empty one. The form removes the label when there is no
    // error, so callers can poll this without checking first that the label exists.
    QString errorText() const
    {
        auto *label = pageChild<QLabel>(QStringLiteral("loginErrorText"));
        return label ? label->text() : QString();
    }

    // The label's object name is the popup's name with "Text" added: storageNotKeptPopup gives
    // storageNotKeptPopupText. The search covers the whole window, because a popup is not part of
    // the current page. A popup that is not open gives an empty string.
    QString popupText(const QString &popup) const
    {
        auto *label = view()->findChild<QLabel *>(popup + QStringLiteral("Text"));
        return label ? label->text() : QString();
    }

    // Closed by its button, once it takes clicks.
    void closePopup(PopupConfirm *popup)
    {
        // A popup that has just opened ignores clicks for a while. Moving the test clock on by a
        // second ends that hold; without it the click below would be swallowed and the popup would
        // stay open.
        timers().advance(1000);
        QVERIFY(!ClickHold::isHolding(popup));
        QTest::mouseClick(popup->button(), Qt::LeftButton);
    }

    // Reads the raw file and not the store's getters, so that a search sees what really lies on
    // disk. A file that cannot be opened gives an empty array.
    QByteArray storeFileBytes()
    {
        QFile file(env().storeFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // No secret in any log line, Qt message or the store's file. QVERIFY, not
    // QCOMPARE: a failure must not print the secret either.
    void verifyNowhere(const QString &secret, bool inStoreFile = true)
    {
        // Every string contains the empty string, so an empty secret would make the checks below
        // report a leak that is not there. Stopping here names the real cause.
        QVERIFY(!secret.isEmpty());
        for (const QString &line : output())
            QVERIFY2(!line.contains(secret), "a secret reached the output");
        if (inStoreFile)
            QVERIFY2(!storeFileBytes().contains(secret.toUtf8()),
                     "a secret reached the store file");
    }

    // The base preparation has to come first, since the backend and the store are used right after
    // it. The write list is emptied before the observer is installed, so a test does not begin
    // with keys left by the one before.
    void prepare() override
    {
        SignInWindowTestCase::prepare();
        // With the running version on this list a sign-in ends in the "not accessible" popup. The
        // test of that popup puts the version back before it opens the window.
        backend().withData([](SampleData &data) { data.refusedAppVersions.clear(); });
        m_writes.clear();
        PreferencesStore::setWriteObserverForTests([this](const QString &key) { m_writes << key; });
    }

private Q_SLOTS:
    // The observer captures this object, so it is removed before the object goes; a later store
    // write would otherwise call into a destroyed test.
    void cleanupTestCase() { PreferencesStore::setWriteObserverForTests(nullptr); }

    void emptyStoreShowsTheSplashThenTheLoginPage()
    {
        // Gives the clearing at start something to remove. Without this value the check that no
        // user name is left would pass even if nothing were cleared.
        QCoro::waitFor(store().saveUserName(QStringLiteral("left over")));
        // Built by hand and not with openApp(), because this test has to see the splash page and
        // step the clock through each of its delays.
        std::unique_ptr<AppView> window = std::make_unique<AppView>();
        window->resize(1366, 768);
        window->show();
        auto *splash = qobject_cast<SplashScreen *>(window->router()->currentWidget());
        QVERIFY(splash);
        QCOMPARE(splash->versionText(), QStringLiteral("Version ") + PackageInfo::version());
        // The version is stored first; the check then clears the rest and
        // holds the page two more seconds (the cover goes 500 ms in).
        QTRY_COMPARE(timers().pendingCount(), 2);
        // The version is already stored and the old user name already gone while the splash is
        // still showing: the clearing does not wait for the two-second hold to end.
        QCOMPARE(store().getAppVersion(), PackageInfo::version());
        QVERIFY(!store().getUserName());
        QVERIFY(splash->isPageVisible());
        // Checks both sides of the limit: after 1999 ms the indicator still shows, and one more
        // millisecond, 2000 in all, ends the hold.
        timers().advance(1999);
        QVERIFY(splash->isIndicatorVisible());
        QCOMPARE(window->router()->currentWidget(), splash);
        timers().advance(1);
        QVERIFY(!splash->isIndicatorVisible());
        QVERIFY(!splash->isSignInValid());
        // The login page follows the 500 ms fade-out, as the only page.
        timers().advance(SplashScreen::kFadeOutMs - 1);
        // The same check for the fade: one millisecond before its end the splash is still the
        // current page, and the next step replaces it.
        QCOMPARE(window->router()->currentWidget(), splash);
        timers().advance(1);
        QTRY_COMPARE(window->router()->currentWidget()->objectName(),
                     QStringLiteral("loginScreen"));
        // A stack of one page means that the splash was replaced and not covered, so there is no
        // splash left to go back to.
        QCOMPARE(window->router()->stackSize(), 1);
        QCOMPARE(routeNames(AppNavigator::instance().history()), QStringList{LoginRoute::name()});
        QCOMPARE(store().getAppVersion(), PackageInfo::version()); // survives the clearing
        auto *version = window->findChild<QLabel *>(QStringLiteral("loginVersionText"));
        // The label is waited for, since its text may be filled in after the page is shown.
        QTRY_COMPARE(version->text(), QStringLiteral("Version ") + PackageInfo::version());
    }

    void keyboardAndButtonFollowTheFields()
    {
        openApp();
        // Qt gives keyboard focus to widgets of the active window, so the focus checks below
        // depend on this call.
        view()->activateWindow();
        auto *email = pageChild<QLineEdit>(QStringLiteral("loginEmailField"));
        auto *password = pageChild<QLineEdit>(QStringLiteral("loginPasswordField"));
        QTRY_VERIFY(email->hasFocus());
        QVERIFY(loginButton()->params().isDisabled);

        QTest::keyClicks(email, QStringLiteral(" "));
        QVERIFY(loginButton()->params().isDisabled); // one field only
        QTest::keyClick(email, Qt::Key_Tab);
        QTRY_VERIFY(password->hasFocus());
        QTest::keyClicks(password, QStringLiteral(" "));
        QVERIFY(!loginButton()->params().isDisabled); // a blank is text

        // Enter submits what the button would: here the form refuses the address first.
        QTest::keyClick(password, Qt::Key_Return);
        // Both fields hold a single blank, so the button is enabled, but a blank is not an
        // address. The form stops the request and the backend's count stays at 0.
        QCOMPARE(backend().log().count("POST", "/login"), 0);
        // Selects the blank typed before, so that the address replaces it and is not appended to
        // it.
        QTest::keyClick(email, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(email, env().admin().email);
        // Removes the blank, the password's only character, which disables the button again
        // although the address is now valid.
        QTest::keyClick(password, Qt::Key_Backspace);
        QVERIFY(loginButton()->params().isDisabled);
        QTest::keyClick(password, Qt::Key_Return); // disabled: nothing is sent
        QCOMPARE(backend().log().count("POST", "/login"), 0);
        QTest::keyClicks(password, QStringLiteral("salah-sandi-1"));
        // Return was pressed above; this is the keypad's Enter, a different key code in Qt that
        // must submit as well. The count of 1 afterwards shows that neither earlier key press was
        // sent.
        QTest::keyClick(password, Qt::Key_Enter);
        QTRY_COMPARE(backend().log().count("POST", "/login"), 1);
        QTRY_VERIFY(!errorText().isEmpty());
    }

    void malformedAddressIsRefusedBeforeAnyRequest_data()
    {
        // Both rows fail on the form of the address alone: the first has dots but no at sign, the
        // second has an at sign but no dot after it.
        QTest::addColumn<QString>("email");
        QTest::newRow("no at sign") << "admin.bpr-sumber-rejeki.test";
        QTest::newRow("no dot after the at sign") << "admin@bpr-sumber-rejeki";
    }
    void malformedAddressIsRefusedBeforeAnyRequest()
    {
        QFETCH(QString, email);
        openApp();
        // The password is the right one, which leaves the address as the only reason for a
        // refusal.
        submit(email, backend().samplePassword());
        auto *input = pageChild<Input>(QStringLiteral("loginEmailInput"));
        QCOMPARE(input->errorText(),
                 AppCopy::instance().tr(QStringLiteral("email_validation_text")));
        QCOMPARE(backend().log().count("POST", "/login"), 0);
        QVERIFY(waitingIndicators().isEmpty());
    }

    void refusedSignInShowsTheMessageUntilTheNextEdit()
    {
        openApp();
        submit(env().admin().email, QStringLiteral("Salah-Sandi-999"));
        QTRY_VERIFY(errorText().contains(QStringLiteral("Email atau kata sandi salah")));
        // Under the form, once the form is laid out with it (a posted layout
        // request, late on a loaded machine), and the fields keep what was typed.
        auto *error = pageChild<QWidget>(QStringLiteral("loginErrorText"));
        QTRY_VERIFY(error->mapTo(currentPage(), QPoint()).y() >
                    loginButton()->mapTo(currentPage(), QPoint()).y());
        QCOMPARE(pageChild<QLineEdit>(QStringLiteral("loginEmailField"))->text(),
                 env().admin().email);
        QVERIFY(!store().getAccessToken());

        // One more character in either field counts as an edit. The label must then be gone
        // altogether, not just empty, which is why it is looked up again instead of using the
        // pointer from above.
        QTest::keyClicks(pageChild<QLineEdit>(QStringLiteral("loginPasswordField")),
                         QStringLiteral("x"));
        QVERIFY(!pageChild<QWidget>(QStringLiteral("loginErrorText")));
        QCOMPARE(currentPageName(), QStringLiteral("loginScreen"));
    }

    void refusedClientVersionShowsTheAppNotAccessiblePopup()
    {
        backend().withData(
            [](SampleData &data) { data.refusedAppVersions.insert(PackageInfo::version()); });
        openApp();
        submit(env().admin().email, backend().samplePassword());
        QTRY_VERIFY(topDialog());
        QCOMPARE(topDialog()->objectName(), QStringLiteral("appNotAccessiblePopup"));
        QVERIFY(!store().getAccessToken()); // nothing stored
        QVERIFY(!store().getUserId());
        // The refusal ends the sign-in before the linked portals are asked, so no request to them
        // may appear in the log.
        QCOMPARE(backend().log().count("GET", "/forwarder"), 0);
        QVERIFY(!loginButton()->params().isLoading);

        auto *popup = qobject_cast<TPopupView *>(topDialog());
        QTest::mouseClick(popup->confirmButton(), Qt::LeftButton);
        QCOMPARE(openedUrls(),
                 QList<QUrl>{QUrl(AppEnvironment::instance().talvynConnectDownloadUrl())});

        // A tap outside closes it; the next rebuild of the form shows it again.
        QTest::keyClick(topDialog(), Qt::Key_Escape);
        QTRY_VERIFY(!topDialog());
        // The form remembers the refusal: typing a character rebuilds it and brings the popup
        // back, though nothing was submitted a second time.
        QTest::keyClicks(pageChild<QLineEdit>(QStringLiteral("loginPasswordField")),
                         QStringLiteral("x"));
        QTRY_VERIFY(topDialog());
        QCOMPARE(topDialog()->objectName(), QStringLiteral("appNotAccessiblePopup"));
        // A resize while it is open does not stack a second one.
        view()->resize(1400, 800);
        // Lets the work that the resize started finish before counting; a second popup opened late
        // would otherwise go unseen.
        Settle::all();
        QCOMPARE(view()->modalLayer()->count(), 1);
    }

    void signInStoresTheSessionAndOpensTheDashboard_data()
    {
        // The role picks the sample user, and the list names the portals whose answers must be
        // fetched. The names are in alphabetical order because the test sorts what it fetched
        // before comparing.
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("linkedPortals");
        QTest::newRow("admin: two linked portals, the third not subscribed")
            << "BPR_ADMIN" << QStringList{"ORVANE_P2P", "TESSARO"};
        QTest::newRow("sub-admin: only the P2P portal")
            << "BPR_SUB_ADMIN" << QStringList{"ORVANE_P2P"};
        QTest::newRow("staff: only the deposit portal") << "USER" << QStringList{"TESSARO"};
    }
    void signInStoresTheSessionAndOpensTheDashboard()
    {
        QFETCH(QString, role);
        QFETCH(QStringList, linkedPortals);
        const SampleUser user = userOfRole(role);
        const QString password = backend().samplePassword();
        // The address as the user typed it, capitals and all.
        const QString typed = user.email.left(1).toUpper() + user.email.mid(1);
        openApp();
        // Opening the window writes keys of its own, such as the application version. Emptying the
        // list here makes the sign-in's first write its first entry.
        m_writes.clear();
        submit(typed, password);

        QTRY_COMPARE(currentPageName(), DashboardRoute::name());
        // The dashboard is the only entry, so the sign-in page was replaced and cannot be reached
        // by going back.
        QCOMPARE(routeNames(AppNavigator::instance().history()),
                 QStringList{DashboardRoute::name()});
        QCOMPARE(view()->router()->stackSize(), 1);
        QVERIFY(waitingIndicators().isEmpty());

        // What was sent.
        const RecordedRequest login = *backend().log().last("POST", "/login");
        // The address goes out exactly as typed. The capital first letter would show up any change
        // of case on the way.
        QCOMPARE(login.json().value("email").toString(), typed);
        QCOMPARE(login.json().value("appVersion").toString(), PackageInfo::version());
        // QVERIFY and not QCOMPARE, so that a mismatch does not print the password.
        QVERIFY(login.json().value("password").toString() == password);

        // What was stored, in this order.
        const QString env = store().environment();
        // Each key is the environment's name plus a suffix: an environment called staging gives
        // staging.accessToken first. In this test the local env hides the fixture's env() method.
        QStringList expected;
        for (const char *suffix : {".accessToken",
                                   ".refreshToken",
                                   ".tokenExpTime",
                                   ".tokenGracePeriod",
                                   ".appsKey",
                                   ".userIdKey",
                                   ".userNameKey",
                                   ".userEmailKey",
                                   ".bizIdKey",
                                   ".bizNameKey",
                                   ".bankCodeKey",
                                   ".roleCodeKey"})
            expected << env + QLatin1String(suffix);
        const auto apps = backend().withData([](const SampleData &d) { return d.apps; });
        // The twelve session keys are followed by one key for each application, in the order in
        // which the backend lists them.
        for (const SampleApp &app : apps)
            expected << store().appIdByCodeKey(app.code);
        // Compares only as many writes as are expected. Whatever is stored later, such as the
        // portals' answers, may follow in any number without upsetting this check.
        QCOMPARE(m_writes.mid(0, expected.size()), expected);
        QCOMPARE(store().getUserId(), user.userId);
        QCOMPARE(store().getUserName(), user.userName);
        // The store keeps the address as typed, not the spelling in the backend's own record.
        QCOMPARE(store().getUserEmail(), typed);
        QCOMPARE(store().getRoleCode(), user.roleCode);
        QCOMPARE(store().getBankCode(), QStringLiteral("600123"));
        QCOMPARE(store().getAppIdByCode(QStringLiteral("LBBPR")), QStringLiteral("app-lbbpr"));

        // The linked portals' answers, fetched with the new token, and only theirs.
        const QString token = *store().getAccessToken();
        // Maps a portal's code to its application id. The requests carry the id, so key() looks it
        // up backwards to get the code.
        const auto ids = backend().withData([](const SampleData &d) { return d.forwarderIds; });
        QStringList fetched;
        for (const RecordedRequest &request : backend().log().find("GET", "/forwarder")) {
            QCOMPARE(request.queryValue(QStringLiteral("token")), token);
            fetched << ids.key(*request.queryValue(QStringLiteral("appId")));
        }
        // Sorted because the order in which the requests arrive is not part of what is tested.
        fetched.sort();
        QCOMPARE(fetched, linkedPortals);
        const QList<std::pair<QString, AppClientServiceStorageKey>> portals{
            {"ORVANE_P2P", AppClientServiceStorageKey::clientP2pService},
            {"TESSARO", AppClientServiceStorageKey::clientTessaroService},
            {"DADEZEDAR", AppClientServiceStorageKey::clientSyndicationService}};
        // Checks absence as well as presence: in the staff row TESSARO must have a stored answer,
        // while ORVANE_P2P and DADEZEDAR must have none.
        for (const auto &[code, key] : portals)
            QCOMPARE(store().getClientServiceResponse(key).has_value(),
                     linkedPortals.contains(code));

        // The analytics sink: the user identified, the properties, the event.
        const OrderedJsonObject properties{{"userId", user.userId},
                                           {"userName", user.userName},
                                           {"bizId", "biz-bpr-sumber-rejeki"},
                                           {"roleCode", user.roleCode},
                                           {"email", typed},
                                           {"bizName", "BPR Sumber Rejeki"}};
        // Two events and one profile update are expected. They are sent beside the sign-in, so
        // they may arrive after the dashboard has opened.
        QTRY_COMPARE(backend().log().count("POST", "/track"), 2);
        QTRY_COMPARE(backend().log().count("POST", "/engage"), 1);
        // Sent side by side: their order of arrival is the network's.
        QMap<QString, QByteArray> events;
        for (const RecordedRequest &request : backend().log().find("POST", "/track")) {
            const QJsonObject first = request.jsonDocument().array().at(0).toObject();
            events.insert(first.value("event").toString(), request.body);
        }
        // QMap returns its keys sorted, so this comparison holds whichever event arrived first.
        QCOMPARE(events.keys(), (QStringList{"User Identified", "User Login Success"}));
        // The order of insertion matters here: token and distinct_id come first and the user's
        // properties are merged in behind them, because the request bodies below are compared byte
        // for byte.
        OrderedJsonObject event{{"token", "analytics-test-token"}, {"distinct_id", user.userId}};
        event.merge(properties);
        const OrderedJsonObject success{{"event", "User Login Success"}};
        // The event travels as an array with one object, its name first and its properties second.
        QCOMPARE(events.value("User Login Success"),
                 '[' + OrderedJsonObject(success).insert("properties", event).toJson() + ']');
        OrderedJsonObject update{{"token", "analytics-test-token"}, {"distinct_id", user.userId}};
        update.insert("properties", OrderedJsonObject().insert("$set", properties));
        QCOMPARE(backend().log().last("POST", "/engage")->body, '[' + update.toJson() + ']');

        // Tokens only protected on disk; the password nowhere.
        QVERIFY(storeFileBytes().contains(env.toUtf8() + ".accessToken"));
        verifyNowhere(token);
        verifyNowhere(*store().getRefreshToken());
        verifyNowhere(password);
    }

    // A disk that takes no byte: the sign-in works for this run, and the
    // window says once, not on every failed write, that it will not be kept.
    void signInThatCannotBeKeptIsToldOnce()
    {
        // The notice is given once in a process, so one already given by an earlier test would
        // keep this popup from appearing.
        StorageNotice::instance().resetForTests();
        const SampleUser user = userOfRole(QStringLiteral("BPR_ADMIN"));
        openApp();
        // The text names the folder of the store file, not the file itself, in the platform's own
        // path style.
        const QString told =
            AppCopy::instance()
                .tr(QStringLiteral("storage_not_kept"))
                .replace("{path}",
                         QDir::toNativeSeparators(QFileInfo(env().storeFile()).absolutePath()));
        {
            // The disk stays full until the end of this block, so the sign-in's writes and the
            // extra one further down all fail.
            FileFaults::FullDisk full;
            submit(user.email, backend().samplePassword());
            QTRY_COMPARE(currentPageName(), DashboardRoute::name());
            PopupConfirm *popup = nullptr;
            QTRY_VERIFY((popup = view()->findChild<PopupConfirm *>("storageNotKeptPopup")));
            QCOMPARE(popupText("storageNotKeptPopup"), told);
            closePopup(popup);
            QTRY_VERIFY(!view()->findChild<PopupConfirm *>("storageNotKeptPopup"));
            // More settings that cannot be kept: nothing more is said.
            QCoro::waitFor(store().saveUserName(QStringLiteral("Lagi")));
            // Gives a popup that was posted to the event loop the chance to open before its
            // absence is checked.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QVERIFY(!view()->findChild<PopupConfirm *>("storageNotKeptPopup"));
        }
        QVERIFY(!StorageNotice::instance().isUntold());
        // The value can still be read although the disk took nothing: for this run the store
        // answers from what it holds in memory.
        QCOMPARE(store().getUserId(), user.userId);
    }

    // The requests made before any session (the sign-in, a forgotten or
    // reset password) say why they failed as a page's load does, from the
    // same causes: a server fault, an unreadable or endless answer, no
    // answer, none in time, a server whose certificate nobody trusts;
    // never "an unexpected error". An empty key: the page gave way to the
    // sign-in page (a 401 there ends what it took for a session).
    void firstRequestsTellTheirCause_data()
    {
        // Seven causes for each of three forms make 21 rows. A row carries the key of the message
        // and not its text, so the test looks up the wording itself.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("key");
        const QList<std::pair<const char *, const char *>> causes{
            {"500", "global_error.internal_server_error"},
            {"401", "refusal.refused"},
            {"malformed", "load_failed.unreadable"},
            {"drop", "load_failed.connection"},
            {"no answer", "request_timeout"},
            {"endless", "reply_too_large"},
            {"untrusted certificate", "failure.certificate"}};
        // None of the three carries a sign-in: a 401 is the form's own
        // answer, told on its page, never a sign-out.
        for (const char *form : {"login", "forgot", "reset"}) {
            for (const auto &[cause, key] : causes) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(form, cause)))
                    << form << cause << QString::fromLatin1(key);
            }
        }
    }
    void firstRequestsTellTheirCause()
    {
        QFETCH(QString, form);
        QFETCH(QString, cause);
        QFETCH(QString, key);
        const QString path = form == "login"    ? QStringLiteral("/login")
                             : form == "forgot" ? QStringLiteral("/forgot-password")
                                                : QStringLiteral("/reset-password");
        // A server whose certificate is signed by an authority nobody trusts,
        // reached by a relay's redirect.
        static TestCertificates certificates;
        // The certificates are static, so they are made for the first row and shared by the rest,
        // while each row starts its own server.
        QVERIFY2(certificates.isReady(), qPrintable(certificates.error()));
        TlsTestServer distrusted(
            certificates.certificateFile(TestCertificates::Server::OtherAuthority),
            certificates.keyFile());
        QVERIFY(distrusted.listen());
        // The redirect target is the base URL plus the path without its leading slash, so /login
        // is added as login.
        const QMap<QString, FailureSwitch> failures{
            {"500", FailureSwitch::withStatus(500)},
            {"401", FailureSwitch::withStatus(401)},
            {"malformed", FailureSwitch::malformedBody(200)},
            {"drop", FailureSwitch::drop()},
            {"no answer", FailureSwitch::noAnswer(3000)},
            {"endless", FailureSwitch::endless()},
            {"untrusted certificate",
             FailureSwitch::redirectTo(distrusted.baseUrl().toUtf8() + path.mid(1).toUtf8())}};
        backend().switches().set("POST", path, FailureSwitch(failures.value(cause)).always());

        openApp();
        const QString email = env().admin().email;
        if (form == "login") {
            submit(email, backend().samplePassword());
        } else if (form == "forgot") {
            QTest::mouseClick(pageChild<QAbstractButton>("loginForgotPasswordLink"),
                              Qt::LeftButton);
            QTRY_COMPARE(currentPageName(), QStringLiteral("forgotPasswordScreen"));
            typeInto(QStringLiteral("forgotEmailField"), email);
            QTest::mouseClick(pageChild<QAbstractButton>("forgotSubmitButton"), Qt::LeftButton);
        } else {
            // The reset page is opened directly by its route, with the address as its argument,
            // which spares the test a forgotten-password request that the failure under test has
            // nothing to do with.
            AppNavigator::instance().clearAndPush(ResetPasswordRoute(email));
            QTRY_COMPARE(currentPageName(), QStringLiteral("resetPasswordScreen"));
            typeInto(QStringLiteral("resetPasswordField"), QStringLiteral("Baru-Sandi-456"));
            typeInto(QStringLiteral("resetConfirmField"), QStringLiteral("Baru-Sandi-456"));
            typeInto(QStringLiteral("resetCodeField"), QStringLiteral("123456"));
            QTest::mouseClick(pageChild<QAbstractButton>("resetSubmitButton"), Qt::LeftButton);
        }
        const QString page = currentPageName();
        const QString expected =
            key.isEmpty() ? QString()
                          : AppCopy::instance().tr(key).replace("{status}", QStringLiteral("401"));
        const auto error = [this, form] {
            // The form's name is also the start of its label's object name: forgot gives
            // forgotErrorText. A label that exists but is hidden counts as no message.
            auto *label = pageChild<QLabel>(form + QStringLiteral("ErrorText"));
            return label && label->isVisible() ? label->text() : QString();
        };
        // The screens' clocks in small steps (a long one between two blocks
        // of an endless answer would read as a stalled transfer); a held
        // request ends by its time-out.
        const int step = cause == "no answer" ? ApiTransferTimeout::kDefaultMs / 4 : 10;
        // The comma expression moves the clock on at each poll and then tests the condition, so
        // the waiting itself drives the time-outs. In the "no answer" row four polls add up to the
        // default time-out. The 30000 is real time and only limits a run that hangs.
        QTRY_VERIFY_WITH_TIMEOUT(
            (timers().advance(step),
             key.isEmpty() ? currentPageName() == "loginScreen" : !error().isEmpty()),
            30000);
        if (!key.isEmpty()) {
            // The sign-in page shows it styled.
            QVERIFY2(error().contains(expected), qPrintable(error()));
            // The message must appear on the page that sent the request; a 401 in particular must
            // not lead away from it.
            QCOMPARE(currentPageName(), page);
        }
        // In the certificate row the client has to give up during the TLS handshake, before the
        // form's data is sent. In the other rows nothing points to this server at all.
        QCOMPARE(distrusted.requestsCompleted(), 0);
        QTRY_COMPARE(waitingIndicators(), QStringList());
    }

    // Settings that cannot be kept (their folder's path taken by a file), or
    // a damaged settings file set aside, at the start: the window says so
    // once, with where, in a popup that stays until it is read, over the
    // sign-in page, its text whole at the smallest window and at a laptop's
    // with the settings as deep as a user's home puts them; and the log says
    // it once, not at every write. The window starts as the app starts it:
    // the popup comes before the app's faces, which come after the first
    // frame (in a real X server the frame waits for the server, so the popup
    // is made first).
    void settingsTroubleIsToldAtTheStart_data()
    {
        QTest::addColumn<bool>("folderTaken"); // else the file is damaged
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(1366, 768), QSize(1024, 640)}) {
            const QString at = QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable("folder taken by a file" + at))
                << true << "storageNotKeptPopup" << size;
            QTest::newRow(qPrintable("damaged file" + at))
                << false << "settingsSetAsidePopup" << size;
        }
    }
    void settingsTroubleIsToldAtTheStart()
    {
        QFETCH(bool, folderTaken);
        QFETCH(QString, popup);
        QFETCH(QSize, size);
        StorageNotice::instance().resetForTests();
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // Where a user's settings lie: no space to break the path at.
        QDir dir(home.filePath("home/ayu.lestari.wulandari/.config/Talvyn/talvyn-connect"));
        QVERIFY(dir.mkpath("."));
        // Two ways to cause trouble: a plain file called settings stands where the folder should
        // be, so settings/prefs.json cannot be created, or prefs.json itself breaks off in the
        // middle of a JSON string.
        QFile blocker(dir.filePath(folderTaken ? "settings" : "prefs.json"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write(folderTaken ? "a file" : "{\"staging.userNameKey\": \"Bu");
        blocker.close();
        const QString file = dir.filePath(folderTaken ? "settings/prefs.json" : "prefs.json");
        // The store is shared by the process and already set up for the fixture's file, so it is
        // reset before it is pointed at the temporary folder.
        AppLocalStorage::resetForTests();
        AppLocalStorage::configure(file, dir.filePath("prefs.key"));
        const QFont appFont = QGuiApplication::font();
        // Also runs when a check fails and leaves the test early. The window is closed before the
        // store behind it is reset. Being declared after the temporary folder, the guard runs
        // before that folder is deleted. Fonts are put back too, for the tests that follow.
        const auto restore = qScopeGuard([this, appFont] {
            closeApp();
            AppLocalStorage::resetForTests();
            AppLocalStorage::configure(env().storeFile(),
                                       QFileInfo(env().storeFile()).dir().filePath("prefs.key"));
            AppFonts::registerAll();
            QGuiApplication::setFont(appFont);
        });
        openAppAsStarted(size);
        QCOMPARE(currentPageName(), QStringLiteral("loginScreen"));
        PopupConfirm *shown = nullptr;
        QTRY_VERIFY((shown = view()->findChild<PopupConfirm *>(popup)));
        Settle::all();
        CHECK_INSIDE(shown, view());
        CHECK_TEXTS(shown);
        QStringList cut;
        RenderChecks::Detail::collectCut(shown, RenderChecks::globalRect(view()), false, cut);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // A button whose visible part equals its whole rectangle is neither clipped nor pushed
        // over an edge, so the popup can be closed at this window size.
        for (QAbstractButton *button : {static_cast<QAbstractButton *>(shown->button()),
                                        static_cast<QAbstractButton *>(shown->closeButton())})
            QCOMPARE(RenderChecks::visibleRect(button), RenderChecks::globalRect(button));
        // With POPUP_RENDER_DIR set, the window is also saved as a picture named after the row,
        // with underscores for spaces: damaged_file_1024x640.png.
        if (const QString pictures = qEnvironmentVariable("POPUP_RENDER_DIR"); !pictures.isEmpty())
            view()->grab().save(pictures + QLatin1Char('/') +
                                QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') +
                                QStringLiteral(".png"));
        const QString where = QDir::toNativeSeparators(file);
        if (folderTaken) {
            const QString folder = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
            QCOMPARE(popupText(popup),
                     AppCopy::instance().tr("storage_not_kept").replace("{path}", folder));
        } else {
            // The damaged file is kept under a new name with an ending unknown in advance, hence
            // the pattern. Exactly one such copy may exist, and the popup has to name it.
            const QStringList aside =
                QDir(dir.path()).entryList({QStringLiteral("prefs.json.corrupt-*")}, QDir::Files);
            QCOMPARE(aside.size(), 1);
            QCOMPARE(
                popupText(popup),
                AppCopy::instance()
                    .tr("settings_set_aside.message")
                    .replace("{path}", where)
                    .replace("{aside}", QDir::toNativeSeparators(dir.filePath(aside.first()))));
        }
        QVERIFY(!view()->findChild<PopupConfirm *>(folderTaken ? "settingsSetAsidePopup"
                                                               : "storageNotKeptPopup"));
        closePopup(shown);
        QTRY_VERIFY(!view()->findChild<PopupConfirm *>(popup));

        // A sign-in writes as many keys again: no second popup, no second line.
        submit(env().admin().email, backend().samplePassword());
        QTRY_COMPARE(currentPageName(), DashboardRoute::name());
        QCoreApplication::processEvents();
        QVERIFY(!view()->findChild<PopupConfirm *>(popup));
        const QStringList lines = logs().lines();
        const auto notWritten = std::count_if(lines.begin(), lines.end(), [](const QString &line) {
            return line.contains(QLatin1String("Preferences not written"));
        });
        // With the folder blocked the failure is logged once, however many keys were written. In
        // the damaged-file rows the old file is out of the way, so writing works and the line must
        // not appear.
        QCOMPARE(notWritten, folderTaken ? 1 : 0);
    }

    void failingForwarderDoesNotStopTheSignIn()
    {
        backend().switches().set("GET", "/forwarder", FailureSwitch::drop().always());
        openApp();
        submit(env().admin().email, backend().samplePassword());
        QTRY_COMPARE(currentPageName(), DashboardRoute::name());
        // The administrator has two linked portals, so both must have been tried: the first
        // failure does not stop the second. More than two requests are allowed.
        QVERIFY(backend().log().count("GET", "/forwarder") >= 2);
        QVERIFY(!store().getClientServiceResponse(AppClientServiceStorageKey::clientP2pService));
        QTRY_COMPARE(backend().log().count("POST", "/track"), 2); // analytics went on

        const QStringList lines = logs().lines();
        const auto failure = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
            return line.startsWith(kForwarderFailure);
        });
        QVERIFY(failure != lines.end());
        // The end of the list is checked before the next line is read, since the failure could be
        // the last line logged.
        QVERIFY(failure + 1 != lines.end() && (failure + 1)->startsWith(kStackTrace));
        // The query with the token is masked wherever the failure is told.
        verifyNowhere(*store().getAccessToken());
    }

    void noSignInPathLeavesAWaitingIndicator_data()
    {
        QTest::addColumn<std::optional<FailureSwitch>>("failure");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("message");
        const QString sandi = QString::fromLatin1(SubstituteBackend::kDefaultSamplePassword);
        const QString unexpected = QStringLiteral("Terjadi kesalahan yang tidak terduga");
        QTest::newRow("success") << std::optional<FailureSwitch>() << sandi
                                 << DashboardRoute::name() << QString();
        QTest::newRow("wrong password") << std::optional<FailureSwitch>() << "Salah-999"
                                        << "loginScreen"
                                        << "Email atau kata sandi salah";
        const auto copy = [](const char *key) { return AppCopy::instance().tr(key); };
        QTest::newRow("no network") << std::optional(FailureSwitch::drop().always()) << sandi
                                    << "loginScreen" << copy("load_failed.connection");
        QTest::newRow("HTML error page")
            << std::optional(FailureSwitch::htmlBody(502)) << sandi << "loginScreen"
            << copy("global_error.internal_server_error");
        QTest::newRow("401 without a body")
            << std::optional(FailureSwitch::withStatus(401)) << sandi << "loginScreen"
            << copy("refusal.refused").replace("{status}", "401");
        // A success status and code with no data inside: there is nothing to build a session from,
        // so the sign-in must end as an unexpected error and not open the dashboard.
        QTest::newRow("success without data")
            << std::optional(FailureSwitch::cannedBody(
                   200, R"({"responseCode":"200004001","responseMessage":"OK","data":null})"))
            << sandi << "loginScreen" << unexpected;
        QTest::newRow("slow answer") << std::optional(FailureSwitch::delay(300)) << sandi
                                     << DashboardRoute::name() << QString();
    }
    void noSignInPathLeavesAWaitingIndicator()
    {
        QFETCH(std::optional<FailureSwitch>, failure);
        QFETCH(QString, password);
        QFETCH(QString, page);
        QFETCH(QString, message);
        if (failure)
            backend().switches().set("POST", "/login", *failure);
        openApp();
        submit(env().admin().email, password);
        // Read directly after the click, without waiting: the button itself must show the progress
        // before the answer can arrive. The wait for an empty list follows on the next line.
        QCOMPARE(waitingIndicators(), QStringList{QStringLiteral("loginButton")});
        QTRY_COMPARE(waitingIndicators(), QStringList());
        QTRY_COMPARE(currentPageName(), page);
        if (!message.isEmpty())
            QVERIFY(errorText().contains(message));
        if (page == QLatin1String("loginScreen")) {
            QVERIFY(!store().getAccessToken());
            QVERIFY(!loginButton()->params().isDisabled); // usable again
        }
        // Searches the output only; the store's file is left out by the second argument.
        verifyNowhere(password, false);
    }

    void storedValidTokenSkipsTheLoginPage()
    {
        // The session is stored before the window opens, so the start finds it there as it would
        // after an earlier run.
        env().signIn(env().admin());
        QStringList seen;
        // Records the history at each change, so a sign-in page that showed only for a moment
        // would still be found. The final page alone would not reveal it.
        connect(&AppNavigator::instance(), &AppNavigator::changed, this, [&seen] {
            seen << routeNames(AppNavigator::instance().history());
        });
        openApp();
        QTRY_COMPARE(currentPageName(), DashboardRoute::name());
        // The handler refers to a local variable, so it is disconnected before the test returns; a
        // later navigation would otherwise write to a list that no longer exists.
        AppNavigator::instance().disconnect(this);
        QVERIFY(!seen.contains(LoginRoute::name()));
        QCOMPARE(backend().log().count("POST", "/refresh-token"), 0);
        QCOMPARE(backend().log().count("POST", "/login"), 0);
    }

    void tokenInsideTheRefreshWindowIsRefreshedFirst()
    {
        // 10 minutes left: past the grace point, 15 minutes before expiry.
        const TokenIssuer::Session old = env().signIn(env().admin(), backend().now() + 600);
        // Holds the token as it was when the dashboard became the only page. Reading it after the
        // test's waits could not tell a refresh made before the page opened from one made after.
        std::optional<QString> tokenWhenShown;
        connect(&AppNavigator::instance(), &AppNavigator::changed, this, [&] {
            if (routeNames(AppNavigator::instance().history()) ==
                QStringList{DashboardRoute::name()})
                tokenWhenShown = store().getAccessToken();
        });
        openApp();
        QTRY_COMPARE(currentPageName(), DashboardRoute::name());
        AppNavigator::instance().disconnect(this);
        QCOMPARE(backend().log().count("POST", "/refresh-token"), 1);
        // The value must be present, which shows that the handler ran, and must differ from the
        // old token, which shows that the refresh came first.
        QVERIFY(tokenWhenShown && *tokenWhenShown != old.accessToken);
        // The refresh replaces the tokens and leaves the stored user as it was.
        QCOMPARE(store().getUserName(), env().admin().userName);
    }
};

QTEST_MAIN(TestSignInFlow)
#include "tst_sign_in_flow.moc"
