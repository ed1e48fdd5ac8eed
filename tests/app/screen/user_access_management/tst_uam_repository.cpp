/*
 * Drives the repository's three calls, registration, e-mail change and status change, against a
 * substitute backend and checks both ends: the request that was logged and the ApiResponse that
 * came back. A test sets a failure switch for a path where it needs one, starts the call, and
 * hands the running task to finish(), which deals with the expected popup and then waits for the
 * result. The window with its modal layer and the signed-in administrator are set up in prepare(),
 * and cleanup() drops the window. The last test sends nothing: it compares sample users with the
 * choices of the registration form.
 */
#include "app/screen/user_access_management/registration_form_vm.h"
#include "app/screen/user_access_management/uam_repository.h"
#include "support/backend_test_environment.h"
#include "support/popup_test_window.h"

#include "data/api/client/api_transfer_timeout.h"

#include <tuple>

#include <QCoro/QCoroTask>
#include <QTest>

/*
 * Registration, e-mail change and status change against the substitute main
 * backend: request shapes, the response for each outcome and the popup it
 * shows (closed by the test), and replies that do not read.
 */
class TestUamRepository : public BackendTestCase
{
    Q_OBJECT

    std::unique_ptr<PopupTestWindow> m_ui;
    QString m_bizId;

    // cleanup() destroys the window after every test and data row, so a new one has to be made
    // here. The business id is read from the backend's own data, which lets the expected request
    // body be built without a fixed id.
    void prepare() override
    {
        m_bizId = backend().withData([](const SampleData &data) { return data.bank.bizId; });
        env().signIn(env().admin());
        m_ui = std::make_unique<PopupTestWindow>();
    }

    // Only the e-mail varies, since it decides whether the backend knows the user. The other
    // values are repeated byte for byte in the body that registerShapeAndSuccess() expects, so
    // change both together.
    UamRepository::NewUser newUser(const QString &email)
    {
        UamRepository::NewUser user;
        user.bizId = m_bizId;
        user.userName = QStringLiteral("Eka Putri");
        user.userEmail = email;
        user.phoneNumber = QStringLiteral("081298765432");
        user.division = QStringLiteral("Kredit");
        user.jobPosition = QStringLiteral("Analis");
        user.appIds = {QStringLiteral("app-slik")};
        user.roleCode = QStringLiteral("USER");
        return user;
    }

    // Waits for the task, closing the popup it shows (when one is expected).
    template<typename T>
    ApiResponse<T> finish(QCoro::Task<ApiResponse<T>> &task, const QString &popup)
    {
        // The popup is dealt with before the wait for the task. The task is already running when
        // it gets here, and qWaitFor() keeps the event loop turning until a dialog is on the
        // layer. With an empty name nothing is closed, and callers check for themselves that the
        // layer stayed empty.
        if (!popup.isEmpty()) {
            if (!QTest::qWaitFor([this] { return m_ui->layer->topDialog() != nullptr; }))
                qWarning("no popup came");
            else {
                // QCOMPARE leaves the enclosing function with a bare return, which does not fit a
                // function that returns a response. Inside the lambda it only ends the lambda, so
                // after a wrong name is recorded as a failure the popup is still closed and the
                // task can finish.
                [&] { QCOMPARE(m_ui->layer->topDialog()->objectName(), popup); }();
                m_ui->layer->closeDialog(m_ui->layer->topDialog());
            }
        }
        return QCoro::waitFor(task);
    }

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, failed ones included, so no
    // dialog is carried over into the next.
    void cleanup() { m_ui.reset(); }

    void registerShapeAndSuccess()
    {
        UamRepository repository;
        const UamRepository::NewUser user = newUser(QStringLiteral("eka@bpr-sumber-rejeki.test"));
        auto task = repository.registerCmsUser(m_ui->window.get(), user);
        const ApiResponse<RegisterCmsUserResponse> result = finish(task, QString());
        QVERIFY(result.success);
        QCOMPARE(result.statusCode, 201);
        // There are two levels that may be empty: the reply that was read, and the data inside
        // that reply.
        QVERIFY(result.data->data && !result.data->data->userId.isEmpty());
        // Compares raw bytes, so the order of the keys and the absence of spaces are part of the
        // expectation, not just the values.
        QCOMPARE(backend().log().last("POST", "/cms/users/register")->body,
                 "{\"bizId\":\"" + m_bizId.toUtf8() +
                     "\",\"userName\":\"Eka Putri\",\"userEmail\":\"eka@bpr-sumber-rejeki.test\","
                     "\"phoneNumber\":\"081298765432\",\"division\":\"Kredit\",\"jobPosition\":"
                     "\"Analis\",\"appIds\":[\"app-slik\"],\"roleCode\":\"USER\"}");
    }

    // Each outcome of the registration: its response, its popup, and why it
    // failed as the reply said (a refusal's reason is the envelope's message).
    void registerOutcomes_data()
    {
        QTest::addColumn<FailureSwitch>("failure"); // status 0: the route answers itself
        QTest::addColumn<bool>("knownEmail");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<int>("why"); // ApiFailure::Kind
        QTest::addColumn<QString>("reason");
        // Status 0 is no HTTP status; it marks the rows in which registerOutcomes() sets no switch
        // and the substitute's own route answers.
        const FailureSwitch none = FailureSwitch::withStatus(0);
        const int ok = int(ApiFailure::Kind::none);
        const int refused = int(ApiFailure::Kind::status);
        const int unread = int(ApiFailure::Kind::unreadable);
        const int lost = int(ApiFailure::Kind::connection);
        // clang-format off
        QTest::newRow("201") << none << false << 201 << true << "" << ok << "";
        // No switch here: the route itself refuses the address, because the test registers the
        // administrator's own e-mail. The reason is therefore the backend's text and not one given
        // by the table.
        QTest::newRow("409 known e-mail") << none << true << 409 << false << "" << refused << "Email sudah terdaftar";
        QTest::newRow("400") << FailureSwitch::jsonError(400, "400", "x") << false << 400 << false << "" << refused << "x";
        QTest::newRow("422") << FailureSwitch::jsonError(422, "422", "x") << false << 422 << false << "" << refused << "x";
        // A refusal whose body is a web page has no envelope to read a message from, so the kind
        // is still a refusal but the reason is empty.
        QTest::newRow("413 proxy page") << FailureSwitch::htmlBody(413) << false << 413 << false << "" << refused << "";
        QTest::newRow("403") << FailureSwitch::jsonError(403, "403", "x") << false << 403 << false << "forbiddenPopup" << refused << "x";
        QTest::newRow("500") << FailureSwitch::withStatus(500) << false << 500 << false << "serverErrorPopup" << refused << "";
        // No status ever arrives here, yet the response carries 500. The failure kind and the
        // popup tell it from the row above: connection and connectionErrorPopup, against status
        // and serverErrorPopup.
        QTest::newRow("dropped") << FailureSwitch::drop().always() << false << 500 << false << "connectionErrorPopup" << lost << "";
        // The HTTP status stays 200 while success is false, so a caller that looked at the status
        // alone would take this for a registration.
        QTest::newRow("200 not JSON") << FailureSwitch::htmlBody(200) << false << 200 << false << "" << unread << "";
        // Registration succeeds even when the reply has no data, so success does not promise that
        // there is a user id to read.
        QTest::newRow("202 without data") << FailureSwitch::cannedBody(202, R"({"responseCode":"202","responseMessage":"ok"})") << false << 202 << true << "" << ok << "";
        // clang-format on
    }
    void registerOutcomes()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(bool, knownEmail);
        QFETCH(int, status);
        QFETCH(bool, success);
        QFETCH(QString, popup);
        QFETCH(int, why);
        QFETCH(QString, reason);
        // Both parts are needed: the kind says that the status field counts, and 0 is the marker
        // from the table. In that case no switch is set at all.
        const bool untouched = failure.kind == FailureSwitch::Kind::Status && failure.status == 0;
        if (!untouched)
            backend().switches().set("POST", "/cms/users/register", failure);
        UamRepository repository;
        const UamRepository::NewUser user = newUser(
            knownEmail ? env().admin().email : QStringLiteral("baru@bpr-sumber-rejeki.test"));
        auto task = repository.registerCmsUser(m_ui->window.get(), user);
        const ApiResponse<RegisterCmsUserResponse> result = finish(task, popup);
        QCOMPARE(result.statusCode, status);
        QCOMPARE(result.success, success);
        QCOMPARE(int(result.failure.kind), why);
        QCOMPARE(result.failure.serverMessage, reason);
        // Checked only for rows without a popup, where finish() closed nothing and a dialog on the
        // layer would be an unexpected one. In the other rows finish() has already checked the
        // name.
        if (popup.isEmpty())
            QVERIFY(!m_ui->layer->topDialog());
    }

    // Every outcome of the three operations that the table above leaves out:
    // the response and the popup each one gives.
    void outcomes_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("popup");
        // The same envelope serves the 200, 201 and 202 rows. Its responseCode stays "200" in all
        // of them, so the status that the rows expect has to come from the HTTP reply and not from
        // the body.
        const QByteArray envelope =
            R"({"responseCode":"200","responseMessage":"ok","data":{"userId":"user-staff-01"}})";
        const FailureSwitch timeOut = FailureSwitch::noAnswer(5000);
        const FailureSwitch dropped = FailureSwitch::drop().always();
        // clang-format off
        QTest::newRow("register 200") << "register" << FailureSwitch::cannedBody(200, envelope) << 200 << true << "";
        QTest::newRow("register 401") << "register" << FailureSwitch::jsonError(401, "401", "x") << 401 << false << "unauthorizedPopup";
        QTest::newRow("register time-out") << "register" << timeOut << 408 << false << "connectionErrorPopup";
        // The e-mail and status changes must give the same outcomes, so one set of rows is made
        // for each: "email 200", "status 200" and so on.
        for (const char *operation : {"email", "status"}) {
            const QString name = QString::fromLatin1(operation);
            // newRow() returns a reference, and a lambda with a deduced return type would try to
            // copy the object. Returning its address avoids that, which is why each row below
            // starts with a star.
            const auto row = [&](const char *label) {
                return &QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(label)));
            };
            *row("200") << name << FailureSwitch::cannedBody(200, envelope) << 200 << true << "";
            *row("201") << name << FailureSwitch::cannedBody(201, envelope) << 201 << true << "";
            *row("202") << name << FailureSwitch::cannedBody(202, envelope) << 202 << true << "";
            *row("400") << name << FailureSwitch::jsonError(400, "400", "x") << 400 << false << "";
            *row("401") << name << FailureSwitch::jsonError(401, "401", "x") << 401 << false << "unauthorizedPopup";
            *row("403") << name << FailureSwitch::jsonError(403, "403", "x") << 403 << false << "forbiddenPopup";
            *row("409") << name << FailureSwitch::jsonError(409, "409", "x") << 409 << false << "";
            *row("422") << name << FailureSwitch::jsonError(422, "422", "x") << 422 << false << "";
            *row("500") << name << FailureSwitch::withStatus(500) << 500 << false << "serverErrorPopup";
            *row("time-out") << name << timeOut << 408 << false << "connectionErrorPopup";
            *row("dropped") << name << dropped << 500 << false << "connectionErrorPopup";
        }
        // clang-format on
    }
    void outcomes()
    {
        QFETCH(QString, operation);
        QFETCH(FailureSwitch, failure);
        QFETCH(int, status);
        QFETCH(bool, success);
        QFETCH(QString, popup);
        const QString userId = QStringLiteral("user-staff-01");
        // The switch is keyed by the path, so this must be exactly what the repository calls. For
        // "status" the user id is part of it: /cms/users/update-status/user-staff-01.
        const QString path = operation == "register" ? QStringLiteral("/cms/users/register")
                             : operation == "email"
                                 ? QStringLiteral("/cms/users/verify-edit-email")
                                 : QStringLiteral("/cms/users/update-status/") + userId;
        backend().switches().set("POST", path, failure);
        // A short stall limit ends the request that the backend never answers.
        ApiTransferTimeout::set(
            failure.kind == FailureSwitch::Kind::NoAnswer ? 300 : ApiTransferTimeout::kDefaultMs);
        UamRepository repository;
        // The operations return responses of different types. Each branch copies the three common
        // parts out here, so one set of checks serves them all after the settings have been put
        // back.
        int statusCode = 0;
        bool succeeded = false;
        QString message;
        if (operation == "register") {
            const UamRepository::NewUser user =
                newUser(QStringLiteral("baru@bpr-sumber-rejeki.test"));
            auto task = repository.registerCmsUser(m_ui->window.get(), user);
            const auto result = finish(task, popup);
            std::tie(statusCode, succeeded, message) =
                std::tuple(result.statusCode, result.success, result.message.value_or(QString()));
        } else if (operation == "email") {
            auto task = repository.verifyEditEmail(
                m_ui->window.get(), QStringLiteral("citra.baru@bpr-sumber-rejeki.test"), userId);
            const auto result = finish(task, popup);
            std::tie(statusCode, succeeded, message) =
                std::tuple(result.statusCode, result.success, result.message.value_or(QString()));
        } else {
            auto task = repository.updateCmsUserStatus(m_ui->window.get(), userId, 2);
            const auto result = finish(task, popup);
            std::tie(statusCode, succeeded, message) =
                std::tuple(result.statusCode, result.success, result.message.value_or(QString()));
        }
        // The stall limit is set through a static call and would outlive this row. It is restored
        // before the checks because a failing QCOMPARE returns at once, and the next row would
        // then run with 300 ms.
        ApiTransferTimeout::set(ApiTransferTimeout::kDefaultMs);
        backend().switches().clear("POST", path);
        QCOMPARE(statusCode, status);
        QCOMPARE(succeeded, success);
        // No reply exists after a time-out, so the message must be the app's own localised text.
        if (status == 408)
            QCOMPARE(message, PopupTestWindow::tr(QStringLiteral("request_timeout")));
        if (popup.isEmpty())
            QVERIFY(!m_ui->layer->topDialog());
    }

    void emailChange()
    {
        UamRepository repository;
        auto task = repository.verifyEditEmail(m_ui->window.get(),
                                               QStringLiteral("citra.baru@bpr-sumber-rejeki.test"),
                                               QStringLiteral("user-staff-01"));
        ApiResponse<CmsUserVerifyEditEmailResponse> result = finish(task, QString());
        QVERIFY(result.success);
        QCOMPARE(
            backend().log().last("POST", "/cms/users/verify-edit-email")->body,
            QByteArray(
                "{\"userId\":\"user-staff-01\",\"email\":\"citra.baru@bpr-sumber-rejeki.test\"}"));
        // A known e-mail: 409 without popup, the envelope read for its message.
        auto known = repository.verifyEditEmail(
            m_ui->window.get(), env().admin().email, QStringLiteral("user-staff-01"));
        // Reuses the variable of the first call, so the checks from here on speak of the refused
        // change only. The record is filled although success is false, because the error envelope
        // was read as well.
        result = finish(known, QString());
        QVERIFY(!result.success);
        QCOMPARE(result.statusCode, 409);
        QVERIFY(result.data);
        QCOMPARE(result.data->responseMessage, QStringLiteral("Email sudah digunakan"));
        QVERIFY(!m_ui->layer->topDialog());
        // An error body that does not read gives no record.
        backend().switches().set(
            "POST", "/cms/users/verify-edit-email", FailureSwitch::htmlBody(422));
        // The address does not matter here, as the switch answers whatever is sent. The contrast
        // with the 409 above is the point: the same call leaves the record empty when the error
        // body is a web page.
        auto html = repository.verifyEditEmail(
            m_ui->window.get(), QStringLiteral("x@y.test"), QStringLiteral("user-staff-01"));
        result = finish(html, QString());
        QVERIFY(!result.success && !result.data);
        QCOMPARE(result.statusCode, 422);
    }

    void statusChange()
    {
        UamRepository repository;
        auto task =
            repository.updateCmsUserStatus(m_ui->window.get(), QStringLiteral("user-staff-01"), 2);
        ApiResponse<UpdateCmsUserStatusResponse> result = finish(task, QString());
        QVERIFY(result.success);
        QCOMPARE(result.data->data->userId, QStringLiteral("user-staff-01"));
        // The user id travels in the path and the new status in the query, and the next check
        // wants the body empty.
        QCOMPARE(backend().log().last("POST", "/cms/users/update-status/user-staff-01")->query,
                 QByteArray("status=2"));
        QVERIFY(
            backend().log().last("POST", "/cms/users/update-status/user-staff-01")->body.isEmpty());
        // Looks into the backend's data to see that the change was made for this user, beyond what
        // the reply says.
        QCOMPARE(backend().withData(
                     [](SampleData &data) { return data.userById("user-staff-01")->status; }),
                 2);

        // From here on the path answers from switches, and each set() puts the next canned answer
        // in place for the call that follows it.
        backend().switches().set("POST",
                                 "/cms/users/update-status/user-staff-01",
                                 FailureSwitch::jsonError(403, "403", "ditolak"));
        auto denied =
            repository.updateCmsUserStatus(m_ui->window.get(), QStringLiteral("user-staff-01"), 1);
        result = finish(denied, QStringLiteral("forbiddenPopup"));
        QVERIFY(!result.success);
        QCOMPARE(result.statusCode, 403);

        // A reply whose data is null does not read: a failure without popup.
        backend().switches().set(
            "POST",
            "/cms/users/update-status/user-staff-01",
            FailureSwitch::cannedBody(
                200, R"({"responseCode":"200","responseMessage":"ok","data":null})"));
        // Unlike the registration reply without data, which counts as a success, a null data here
        // makes the status change fail.
        auto nullData =
            repository.updateCmsUserStatus(m_ui->window.get(), QStringLiteral("user-staff-01"), 1);
        result = finish(nullData, QString());
        QVERIFY(!result.success);
        QVERIFY(!m_ui->layer->topDialog());
        // An empty success body: "Unexpected error occurred", status 500, no popup.
        backend().switches().set(
            "POST", "/cms/users/update-status/user-staff-01", FailureSwitch::cannedBody(200, ""));
        auto empty =
            repository.updateCmsUserStatus(m_ui->window.get(), QStringLiteral("user-staff-01"), 1);
        result = finish(empty, QString());
        QVERIFY(!result.success);
        // The backend sent HTTP 200, so this 500 is made on the client's side. That differs from
        // the unreadable registration reply, which keeps its 200.
        QCOMPARE(result.statusCode, 500);
        QCOMPARE(result.message, QStringLiteral("Unexpected error occurred"));
    }

    // The demo's staff work in divisions and positions that the registration
    // form offers, so a new user is entered in the words the others show.
    void demoStaffUseTheFormsWords()
    {
        QVERIFY(env().loadSamples(QStringLiteral("demo")));
        // Matches against the option's "value" entry, exactly and case included, since the staff
        // records must hold the same words that the form would send.
        const auto offered = [](const QList<QMap<QString, QString>> &options, const QString &text) {
            return std::any_of(options.cbegin(), options.cend(), [&](const auto &option) {
                return option.value(QStringLiteral("value")) == text;
            });
        };
        const QList<SampleUser> users = env().users();
        // Without this check an empty sample set would skip the loop and the test would pass
        // having compared nothing.
        QVERIFY(!users.isEmpty());
        for (const SampleUser &user : users) {
            QVERIFY2(offered(RegistrationFormVM::divisions(), user.division),
                     qPrintable(user.userName + ": " + user.division));
            QVERIFY2(offered(RegistrationFormVM::jobPositions(), user.jobPosition),
                     qPrintable(user.userName + ": " + user.jobPosition));
        }
    }
};

QTEST_MAIN(TestUamRepository)
#include "tst_uam_repository.moc"
