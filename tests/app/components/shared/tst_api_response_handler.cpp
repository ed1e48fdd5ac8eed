/*
 * Fetches replies over HTTP from a local substitute backend and feeds them to the response handler
 * inside a popup test window, then compares the result, the popup and the log. initTestCase sets
 * up the routes, the base URL and the store once; init gives each data row cleared failure
 * switches and a new window. A switch has to be set before the fetch it should spoil, and an
 * expected popup has to be closed before the handler's task can end. The singletons in use
 * (environment, store, navigator, handler) are cleared again afterwards.
 */
#include "app/components/shared/api_response_handler.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/widgets/button.h"
#include "data/api/client/api_client_talvyn_connect_id_verifier.h"
#include "substitute_backend/substitute_backend.h"
#include "support/fake_navigation.h"
#include "support/popup_test_window.h"
#include "support/stray_clicks.h"
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"
#include "system/state/context_manager.h"

#include <QJsonDocument>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The failure the backend is told to send in place of the route's own reply. With none the route
// answers itself; the other four take their status code from the row's switchStatus column.
enum class Switch { none, status, jsonError, html, malformed };

} // namespace

// Declared before any test data names the type.
Q_DECLARE_METATYPE(Switch)

namespace {

// Blocks on the asynchronous instance() so that a test can use the store as a plain reference. The
// file paths come from configure() in initTestCase, so this is for use after that.
AppLocalStorage &store()
{
    return *QCoro::waitFor(AppLocalStorage::instance());
}

// Stands for an absent message in the data table, whose QString column could not otherwise tell a
// missing message from an empty one.
const QString kNone = QStringLiteral("<none>");

QString orNone(const std::optional<QString> &text)
{
    return text.value_or(kNone);
}

// Adds an open GET route that gives the same status and JSON body to every request, unless a test
// sets a failure switch for its path.
void addJsonRoute(SubstituteBackend &server, const QString &path, int status, QByteArray body)
{
    // The lambda runs when a request arrives, long after this function has returned, so it holds
    // copies of status and body rather than references.
    server.route(QStringLiteral("GET"),
                 path,
                 SubstituteBackend::Access::Open,
                 [status, body](const RecordedRequest &, Reply &reply) {
                     reply.setText(status, body, "application/json");
                 });
}

} // namespace

/*
 * The response handler against real replies of the substitute backend: the
 * result it gives for each status and body, the popup it shows (and that it
 * answers only once the popup has closed), the failures without a response,
 * a closed screen, and the sign-out of the session-expired popup.
 */
class TestApiResponseHandler : public QObject
{
    Q_OBJECT

    SubstituteBackend m_server;
    // AppEnvironment gets the address of this object, so it is a member and outlives every test
    // that reads a setting.
    DotEnv m_settings;
    QTemporaryDir m_storeDir;
    // Made anew in init() for every data row, so a popup left open by one row cannot be counted in
    // the next.
    std::unique_ptr<PopupTestWindow> m_ui;

    // Runs an event loop until the client has its answer. A failure comes back as an ApiReply too:
    // a 503 has a response, a dropped connection has none, so hasResponse() is checked before
    // reply.response is dereferenced.
    ApiReply get(const QString &path)
    {
        return QCoro::waitFor(ApiClientTalvynConnectIdVerifier::instance().get(path, {}));
    }

    // The popup on top, its text, and that the handler still waits for it.
    template<typename Task>
    void expectPopup(const Task &task, const QString &name, const QString &text)
    {
        // The handler opens its popup from a coroutine, so the check polls instead of looking
        // once.
        QTRY_VERIFY(m_ui->layer->topDialog());
        QWidget *popup = m_ui->layer->topDialog();
        QCOMPARE(popup->objectName(), name);
        // The text label is found by the popup's own object name plus "Text", as in
        // serverErrorPopupText. Renaming either object in the app breaks this lookup.
        auto *label = popup->findChild<QLabel *>(name + QStringLiteral("Text"));
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        // This has to come before closeDialog(): closing the popup is what lets the task finish,
        // so a check made later would say nothing about the wait.
        QVERIFY(!task.isReady());
        m_ui->layer->closeDialog(popup);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The usual success reply. Its "data" object is what responseTable() decodes and passes
        // on, and its "message" is what the result should carry.
        addJsonRoute(m_server,
                     QStringLiteral("/probe/ok"),
                     200,
                     "{\"message\":\"Data ditemukan\",\"data\":{\"id\":\"42\"}}");
        // Registered directly because addJsonRoute() would label the body as JSON, and this row
        // needs a plain text reply.
        m_server.route(QStringLiteral("GET"),
                       QStringLiteral("/probe/text"),
                       SubstituteBackend::Access::Open,
                       [](const RecordedRequest &, Reply &reply) {
                           reply.setText(200, "Selesai", "text/plain");
                       });
        addJsonRoute(m_server,
                     QStringLiteral("/probe/error-field"),
                     409,
                     "{\"error\":\"Email sudah dipakai\"}");
        addJsonRoute(m_server,
                     QStringLiteral("/probe/message-503"),
                     503,
                     "{\"message\":\"Layanan sedang dipelihara\"}");
        // A number where a text belongs. The handler turns this 400 into its own unexpected-error
        // result with status 500.
        addJsonRoute(m_server, QStringLiteral("/probe/bad-message"), 400, "{\"message\":12}");
        // The null "message" has to be passed over for "msg" to be used, so the expected message
        // is "Format salah".
        addJsonRoute(m_server,
                     QStringLiteral("/probe/msg"),
                     422,
                     "{\"message\":null,\"msg\":\"Format salah\"}");
        QVERIFY(m_server.start());

        // The base URL is read from the running server and handed to the client as a setting, so
        // the requests of get() end up at the substitute backend.
        m_settings.loadFromData("TALVYN_CONNECT_ID_VERIFIER_BASE_URL=" +
                                m_server.baseUrl().toUtf8());
        AppEnvironment::instance().setReader(&m_settings);
        // The store is pointed at files in the temporary directory, which keeps the test away from
        // the user's own store and is removed with its contents at the end.
        AppLocalStorage::configure(m_storeDir.filePath(QStringLiteral("store.json")),
                                   m_storeDir.filePath(QStringLiteral("store.key")));
    }
    void cleanupTestCase()
    {
        // Takes the reader away while m_settings still exists; the members are destroyed only
        // after this slot.
        AppEnvironment::instance().setReader(nullptr);
        AppLocalStorage::resetForTests();
    }
    void init()
    {
        // Switches belong to the server, which lives for the whole run. Without the reset, a
        // switch from one row could spoil the next row's fetch.
        m_server.switches().reset();
        m_ui = std::make_unique<PopupTestWindow>();
    }
    // Qt Test calls this after a failed check as well, so the window goes away however the test
    // ended.
    void cleanup() { m_ui.reset(); }

    // The first five columns say what is sent and passed in, the other six what is expected. Every
    // row streams its values in the order and with the types of the addColumn calls; an empty
    // popup or logLine means that none is expected.
    void responseTable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Switch>("failure");
        QTest::addColumn<int>("switchStatus");
        QTest::addColumn<bool>("passData");
        QTest::addColumn<int>(
            "handledStatus"); // the status the caller handles itself; 0: no handler
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("popupTextKey");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logLine");

        const QString ok = QStringLiteral("/probe/ok");
        const QString unauthorized = QStringLiteral("unauthorizedPopup");
        const QString forbidden = QStringLiteral("forbiddenPopup");
        const QString server = QStringLiteral("serverErrorPopup");
        const QString serverText = QStringLiteral("global_error.internal_server_error");
        const QString unexpected = QStringLiteral("Unexpected error occurred");

        QTest::newRow("200 with data")
            << ok << Switch::none << 0 << true << 0 << QString() << QString() << 200 << true
            << QStringLiteral("Data ditemukan") << QString();
        QTest::newRow("200 text body is the message")
            << QStringLiteral("/probe/text") << Switch::none << 0 << true << 0 << QString()
            << QString() << 200 << true << QStringLiteral("Selesai") << QString();
        // The server said 200, but the caller hands over no data. The handler reports this as a
        // 500 with the unexpected-error text and a warning, and shows no popup.
        QTest::newRow("200 without data") << ok << Switch::none << 0 << false << 0 << QString()
                                          << QString() << 500 << false << unexpected
                                          << QStringLiteral("ApiResponseHandler error: a success "
                                                            "reply without data");
        // The switched reply is built with the text "Ditolak", yet the result is expected to have
        // no message: the handler does not take that text as one.
        QTest::newRow("401") << ok << Switch::jsonError << 401 << false << 0 << unauthorized
                             << QStringLiteral("session_expired_message") << 401 << false << kNone
                             << QString();
        // The custom handler is asked about 401 and answers false, so the default handling goes on
        // and the session popup appears just as without a handler.
        QTest::newRow("401 while the caller handles only 409")
            << ok << Switch::jsonError << 401 << false << 409 << unauthorized
            << QStringLiteral("session_expired_message") << 401 << false << kNone << QString();
        QTest::newRow("403") << ok << Switch::jsonError << 403 << false << 0 << forbidden
                             << QStringLiteral("access_denied_message") << 403 << false << kNone
                             << QString();
        // The custom handler answers true for 409, so there is neither a popup nor a warning. The
        // next row sends the same reply without a handler and expects the warning, still with no
        // popup.
        QTest::newRow("409 with a handler")
            << QStringLiteral("/probe/error-field") << Switch::none << 0 << false << 409
            << QString() << QString() << 409 << false << QStringLiteral("Email sudah dipakai")
            << QString();
        QTest::newRow("409 without a handler")
            << QStringLiteral("/probe/error-field") << Switch::none << 0 << false << 0 << QString()
            << QString() << 409 << false << QStringLiteral("Email sudah dipakai")
            << QStringLiteral("API Error 409: Email sudah dipakai");
        QTest::newRow("422 msg field after a null message")
            << QStringLiteral("/probe/msg") << Switch::none << 0 << false << 0 << QString()
            << QString() << 422 << false << QStringLiteral("Format salah")
            << QStringLiteral("API Error 422: Format salah");
        QTest::newRow("500 empty body") << ok << Switch::status << 500 << false << 0 << server
                                        << serverText << 500 << false << kNone << QString();
        // A body that does not parse as JSON becomes the message as raw text, while the popup
        // keeps its default wording.
        QTest::newRow("500 malformed JSON")
            << ok << Switch::malformed << 500 << false << 0 << server << serverText << 500 << false
            << QStringLiteral("{\"responseCode\": \"2000040") << QString();
        QTest::newRow("502 proxy page")
            << ok << Switch::html << 502 << false << 0 << server << serverText << 502 << false
            << QStringLiteral("<html>") << QString();
        // The two texts part here: the result carries the body's message for the caller, and the
        // user sees the general server error.
        QTest::newRow("503 shows the default text, not the body's")
            << QStringLiteral("/probe/message-503") << Switch::none << 0 << false << 0 << server
            << serverText << 503 << false << QStringLiteral("Layanan sedang dipelihara")
            << QString();
        QTest::newRow("504") << ok << Switch::jsonError << 504 << false << 0 << server << serverText
                             << 504 << false << kNone << QString();
        QTest::newRow("message that is not a text")
            << QStringLiteral("/probe/bad-message") << Switch::none << 0 << false << 0 << QString()
            << QString() << 500 << false << unexpected
            << QStringLiteral("ApiResponseHandler error: the \"message\" field of the reply is not "
                              "a text");
    }
    // Runs one row: set the switch, fetch, start the handler, close the popup if one is due, then
    // compare the finished result.
    void responseTable()
    {
        QFETCH(QString, path);
        QFETCH(Switch, failure);
        QFETCH(int, switchStatus);
        QFETCH(bool, passData);
        QFETCH(int, handledStatus);
        QFETCH(QString, popup);
        QFETCH(QString, popupTextKey);
        QFETCH(int, status);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(QString, logLine);

        const QString route = QStringLiteral("GET");
        // Switches are kept per method and path, and have to be in place before get() below, or
        // the route's own reply would come back.
        switch (failure) {
        case Switch::none:
            break;
        case Switch::status:
            m_server.switches().set(route, path, FailureSwitch::withStatus(switchStatus));
            break;
        case Switch::jsonError:
            m_server.switches().set(route,
                                    path,
                                    FailureSwitch::jsonError(switchStatus,
                                                             QString::number(switchStatus),
                                                             QStringLiteral("Ditolak")));
            break;
        case Switch::html:
            m_server.switches().set(route, path, FailureSwitch::htmlBody(switchStatus));
            break;
        case Switch::malformed:
            m_server.switches().set(route, path, FailureSwitch::malformedBody(switchStatus));
            break;
        }
        const ApiReply reply = get(path);
        QVERIFY(reply.hasResponse());
        // The caller decodes the data, not the handler. For /probe/ok it is the object with id
        // "42"; with passData false it stays empty, which the handler treats as a failure on a
        // 200.
        std::optional<QJsonObject> data;
        if (passData)
            data = QJsonDocument::fromJson(reply.body())
                       .object()
                       .value(QLatin1String("data"))
                       .toObject();

        QList<int> askedFor;
        // Left empty when handledStatus is 0, which is how a caller without a handler of its own
        // looks to handleResponse().
        ApiResponseHandler::CustomErrorHandler custom;
        if (handledStatus) {
            custom = [&askedFor, handledStatus](int code, std::optional<QString>) {
                askedFor << code;
                return code == handledStatus;
            };
        }
        // Has to be registered before the handler runs. It also acts as a check, since Qt Test
        // fails the test if the announced warning does not come.
        if (!logLine.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(logLine));

        auto task = ApiResponseHandler::instance().handleResponse<QJsonObject>(
            m_ui->window.get(), *reply.response, data, custom);
        if (!popup.isEmpty())
            expectPopup(task, popup, PopupTestWindow::tr(popupTextKey));
        // For a row without a popup this says that none was opened; for the others, that nothing
        // else was open besides the one just closed.
        QCOMPARE(m_ui->layer->count(), 0);
        QTRY_VERIFY(task.isReady());

        const ApiResponse<QJsonObject> result = QCoro::waitFor(task);
        QCOMPARE(result.statusCode, status);
        QCOMPARE(result.success, success);
        // Only the start of the proxy page is compared, because the rest of its markup is up to
        // the backend.
        if (message == QLatin1String("<html>"))
            QVERIFY(orNone(result.message).startsWith(message));
        else
            QCOMPARE(orNone(result.message), message);
        // Data comes through on success alone. The row that gets a 200 but passes no data ends
        // with status 500 and has none either.
        QCOMPARE(result.data.has_value(), passData && status == 200);
        if (result.data)
            QCOMPARE(*result.data, *data);
        // The custom handler is asked exactly once, with the reply's real code: the row that
        // handles 409 but receives 401 expects the list {401}.
        if (handledStatus && status >= 400)
            QCOMPARE(askedFor, QList<int>{status});
    }

    // Each cause without a response told as what it is; a failure of the
    // app's own, which names no cause, keeps the unexpected-error text.
    void failureWithoutResponse_data()
    {
        QTest::addColumn<QString>("errorText"); // the client's; empty: a dropped connection
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("messageKey");
        QTest::addColumn<int>("status");

        // Four of the six causes share this popup and differ by their text. The last two rows use
        // the server error popup instead.
        const QString connection = QStringLiteral("connectionErrorPopup");
        // What the client reports when the connection's own time-out fires;
        // the client sets none, so no backend switch produces one.
        QTest::newRow("time-out") << QStringLiteral("connection timeout: Operation timed out")
                                  << connection << QStringLiteral("request_timeout") << 408;
        // The empty error text makes the test body produce a real dropped connection through the
        // backend rather than a hand-written failure.
        QTest::newRow("dropped connection")
            << QString() << connection << QStringLiteral("load_failed.connection") << 500;
        QTest::newRow("untrusted certificate")
            << QStringLiteral("TLS handshake failed: The issuer certificate of a locally "
                              "looked up certificate could not be found")
            << connection << QStringLiteral("failure.certificate") << 500;
        // This text begins with "connection closed" but must be told as a cut answer, not as the
        // general connection failure of the dropped row.
        QTest::newRow("answer cut short")
            << QStringLiteral("connection closed: answer cut short, the answer ended after 3 "
                              "of 10 bytes")
            << connection << QStringLiteral("failure.cut_short") << 500;
        QTest::newRow("too large")
            << QStringLiteral("reply too large: more than 10 bytes")
            << QStringLiteral("serverErrorPopup") << QStringLiteral("reply_too_large") << 500;
        // The text names none of the causes above, so the user gets the general message and not
        // the technical wording.
        QTest::newRow("the app's own failure")
            << QStringLiteral("download not kept: the disk is full")
            << QStringLiteral("serverErrorPopup") << QStringLiteral("unexpected_error") << 500;
    }
    void failureWithoutResponse()
    {
        QFETCH(QString, errorText);
        QFETCH(QString, popup);
        QFETCH(QString, messageKey);
        QFETCH(int, status);

        ApiReply failure;
        if (!errorText.isEmpty()) {
            // Nothing but the error text is set, so the handler has to work out the cause, the
            // popup and the status from this text.
            failure.errorText = errorText;
        } else {
            m_server.switches().set(
                QStringLiteral("GET"), QStringLiteral("/probe/ok"), FailureSwitch::drop().always());
            failure = get(QStringLiteral("/probe/ok"));
            QVERIFY(!failure.hasResponse());
            // Guards the row's meaning: a client text that spoke of a timeout could lead to the
            // 408 result instead of the expected 500.
            QVERIFY(!failure.errorText.contains(QLatin1String("timeout")));
        }
        auto task = ApiResponseHandler::instance().handleNetworkError<QJsonObject>(
            m_ui->window.get(), failure);
        // The same text is expected twice, in the popup and in the result's message, unlike a 503
        // reply, where the two differ.
        const QString message = PopupTestWindow::tr(messageKey);
        expectPopup(task, popup, message);
        QTRY_VERIFY(task.isReady());
        const ApiResponse<QJsonObject> result = QCoro::waitFor(task);
        QCOMPARE(result.statusCode, status);
        QVERIFY(!result.success);
        QCOMPARE(orNone(result.message), message);
        QVERIFY(!result.data);
    }

    // Both entry points must cope with a screen that is gone: no popup, and a task that ends
    // without anyone to close one.
    void closedScreenGetsNoPopup()
    {
        // QPointer turns null when the widget is deleted, so the handler is given a null screen
        // and not a stale address.
        QPointer<QWidget> screen = new QWidget(m_ui->window.get());
        // A 503 would open the server error popup on a living screen, which makes its absence here
        // meaningful.
        m_server.switches().set(
            QStringLiteral("GET"), QStringLiteral("/probe/ok"), FailureSwitch::withStatus(503));
        const ApiReply reply = get(QStringLiteral("/probe/ok"));
        delete screen; // the user left before the answer came

        const ApiResponse<QJsonObject> handled = QCoro::waitFor(
            ApiResponseHandler::instance().handleResponse<QJsonObject>(screen, *reply.response));
        QCOMPARE(handled.statusCode, 503);
        QVERIFY(!handled.success);

        ApiReply failure;
        failure.errorText = QStringLiteral("connection timeout: Operation timed out");
        const ApiResponse<QJsonObject> network = QCoro::waitFor(
            ApiResponseHandler::instance().handleNetworkError<QJsonObject>(screen, failure));
        // Unlike handleResponse(), which keeps the server's 503, this path has no status to pass
        // on and reports 0 with a fixed text.
        QCOMPARE(network.statusCode, 0);
        QCOMPARE(orNone(network.message), QStringLiteral("Context not mounted"));
        QCOMPARE(m_ui->layer->count(), 0);
    }

    // Follows the session popup through its button: logout request, warning, cleared token, login
    // page, and finally the unchanged 401 for the caller.
    void sessionExpiredButtonSignsOutEvenWhenSignOutFails()
    {
        // These two live on the stack while the navigator is a singleton that points to them, so
        // they are detached in the last lines.
        FakeRouterHost host;
        FakeSessionValidator validator;
        validator.signedIn = false;
        AppNavigator &navigator = AppNavigator::instance();
        navigator.setRouterHost(&host);
        navigator.setSessionValidator(&validator);
        // Two pages deep on purpose: the later comparison with the login route alone shows that
        // the stack was replaced and not added to.
        navigator.replaceAll({DashboardRoute(), UserAccessManagementRoute()});
        QCoro::waitFor(store().saveToken(QStringLiteral("access-1"), QStringLiteral("refresh-1")));
        // A form was half filled when the session ran out.
        ContextManager::setCustomContext(true);

        int logouts = 0;
        // The text returned by the coroutine is the reason for the failure; it turns up in the
        // expected warning as "Error during logout: HTTP 500".
        ApiResponseHandler::instance().setLogoutRequest(
            [&logouts]() -> QCoro::Task<std::optional<QString>> {
                ++logouts;
                co_return QStringLiteral("HTTP 500");
            });
        m_server.switches().set(QStringLiteral("GET"),
                                QStringLiteral("/probe/ok"),
                                FailureSwitch::jsonError(401, QStringLiteral("401"), {}));
        const ApiReply reply = get(QStringLiteral("/probe/ok"));
        QTest::ignoreMessage(QtWarningMsg, "Error during logout: HTTP 500");
        auto task = ApiResponseHandler::instance().handleResponse<QJsonObject>(m_ui->window.get(),
                                                                               *reply.response);
        QTRY_VERIFY(m_ui->layer->topDialog());
        // The cast gives null for any other kind of popup, and the test needs PopupConfirm to
        // reach its button.
        auto *popup = qobject_cast<PopupConfirm *>(m_ui->layer->topDialog());
        QVERIFY(popup);
        QCOMPARE(popup->button()->text(), PopupTestWindow::tr(QStringLiteral("login")));
        // The outcome takes clicks once the moment after it appeared has passed.
        QVERIFY(StrayClicks::untilClicksCount(m_ui->window.get()));
        QTest::mouseClick(popup->button(), Qt::LeftButton);

        // The sign-out runs asynchronously after the click, so this polls until the login page is
        // the only one. The checks below rely on it having finished.
        QTRY_COMPARE(host.names(), QStringList{LoginRoute::name()});
        QCOMPARE(logouts, 1);
        // The token saved above is gone although the logout request failed, so signing out locally
        // does not depend on the server.
        QVERIFY(!store().getAccessToken());
        // The next account signing in is not asked about the lost form.
        QCOMPARE(ContextManager::getCustomContext().value_or(CustomContext{true}).value, false);
        QVERIFY(task.isReady());
        QCOMPARE(QCoro::waitFor(task).statusCode, 401);

        // The request captured a local counter by reference, so it is removed from the singleton
        // before that counter goes out of scope.
        ApiResponseHandler::instance().setLogoutRequest({});
        navigator.setRouterHost(nullptr);
        navigator.setSessionValidator(nullptr);
    }
};

QTEST_MAIN(TestApiResponseHandler)
#include "tst_api_response_handler.moc"
