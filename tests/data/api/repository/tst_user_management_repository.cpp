/*
 * Drives two repositories with one signed-in administrator: one lists the bank's users, the other
 * lists a user's apps and rewrites that access. The list calls return a result holding a value, an
 * error text, or neither when the server refuses without a body. The update returns a failure
 * object instead, whose kind separates an answer it cannot accept from an HTTP error status. A
 * switch replaces the substitute's answer from the moment it is set, so the normal cases run first
 * within a test.
 */
#include "data/api/repository/app_users_repository.h"
#include "data/api/repository/bpm_repository.h"
#include "support/backend_test_environment.h"
#include "support/test_support.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QTest>

/*
 * The bank's users and each user's apps against the substitute main backend:
 * request shapes, readers and the 204-only rule of the access update.
 */
class TestUserManagementRepository : public BackendTestCase
{
    Q_OBJECT

    QString m_bizId;
    // getBizUserList() takes the token as an argument and must send it as the bearer token; the
    // calls of AppUsersRepository are given none.
    QString m_token;

    void prepare() override
    {
        m_bizId = backend().withData([](const SampleData &data) { return data.bank.bizId; });
        m_token = env().signIn(env().admin()).accessToken;
    }

private Q_SLOTS:
    void usersList()
    {
        BpmRepository repository;
        const ApiResult<BizUsersListResponse> reply =
            QCoro::waitFor(repository.getBizUserList(m_bizId, m_token));
        QVERIFY2(reply.value && reply.value->data, qPrintable(reply.error));
        const std::optional<RecordedRequest> request =
            backend().log().last("GET", "/biz-users/list");
        // The list is fetched as one page of up to 999999 users instead of page by page. The id is
        // percent-encoded, so one holding "&" could not add a parameter.
        QCOMPARE(request->query,
                 "bizId=" + QUrl::toPercentEncoding(m_bizId) + "&perPage=999999&page=1");
        QCOMPARE(request->bearerToken(), m_token.toUtf8());
        const QList<UsersData> &users = reply.value->data->users;
        QCOMPARE(users.size(), 4);
        QVERIFY(users.at(0).isActive());
        // Invited, without role or status: inactive.
        QVERIFY(!users.at(3).roleCode);
        QVERIFY(!users.at(3).userStatus);
        // Index 3 relies on the order of the sample users. A user without a status counts as
        // inactive and does not make the reply fail.
        QVERIFY(!users.at(3).isActive());
    }

    // The users' readers: 1.0 is active; a null data is no data; a broken reply is an error.
    void usersReader_data()
    {
        // The -1 rows need the error column to tell them apart: a null data is a valid reply,
        // while data without its users list is an error.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("users"); // -1: no data
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("firstActive");
        // clang-format off
        QTest::newRow("status 1.0") << QByteArray(R"({"responseCode":"200","responseMessage":"ok","data":{"page":1,"perPage":1,"total":1,"users":[{"userId":"u","userStatus":1.0}]}})") << 1 << false << true;
        // A status other than zero is not enough: 2 reads without error and is still inactive.
        QTest::newRow("status 2") << QByteArray(R"({"responseCode":"200","responseMessage":"ok","data":{"page":1,"perPage":1,"total":1,"users":[{"userId":"u","userStatus":2}]}})") << 1 << false << false;
        QTest::newRow("data null") << QByteArray(R"({"responseCode":"200","responseMessage":"ok","data":null})") << -1 << false << false;
        QTest::newRow("users missing") << QByteArray(R"({"responseCode":"200","responseMessage":"ok","data":{"page":1,"perPage":1,"total":1}})") << -1 << true << false;
        QTest::newRow("not JSON") << QByteArray("<html>") << -1 << true << false;
        // clang-format on
    }
    void usersReader()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, users);
        QFETCH(bool, error);
        QFETCH(bool, firstActive);
        backend().switches().set("GET", "/biz-users/list", FailureSwitch::cannedBody(200, body));
        BpmRepository repository;
        const ApiResult<BizUsersListResponse> reply =
            QCoro::waitFor(repository.getBizUserList(m_bizId, m_token));
        QCOMPARE(!reply.error.isEmpty(), error);
        // Folds a missing value and a missing data into -1, apart from the 0 of an empty list.
        // size() is cast because QCOMPARE wants both sides of one type.
        const int count =
            reply.value && reply.value->data ? int(reply.value->data->users.size()) : -1;
        QCOMPARE(count, users);
        // Compared only when there is a first user, since at(0) is out of range on an empty list.
        if (count > 0)
            QCOMPARE(reply.value->data->users.at(0).isActive(), firstActive);
    }

    // A 500 without a body leaves both value and error empty, so a caller has to test the value;
    // an empty error alone does not mean success.
    void failedListGivesNothing()
    {
        backend().switches().set("GET", "/biz-users/list", FailureSwitch::withStatus(500));
        BpmRepository repository;
        const ApiResult<BizUsersListResponse> reply =
            QCoro::waitFor(repository.getBizUserList(m_bizId, m_token));
        QVERIFY(!reply.value && reply.error.isEmpty());
    }

    // The apps of one user; an element without customerRefId spoils the whole reply.
    void appsOfUser()
    {
        AppUsersRepository repository;
        ApiResult<AppUsersListResponse> reply =
            QCoro::waitFor(repository.getAppUsers(QStringLiteral("user-staff-01")));
        QVERIFY2(reply.value && reply.value->data, qPrintable(reply.error));
        QCOMPARE(backend().log().last("GET", "/app-users/list")->query,
                 QByteArray("userId=user-staff-01"));
        QCOMPARE(reply.value->data->appUsers.size(), 3);
        QCOMPARE(reply.value->data->appUsers.at(0).appId, QStringLiteral("app-verifikasi-ktp"));

        backend().switches().set(
            "GET",
            "/app-users/list",
            FailureSwitch::cannedBody(
                200,
                R"({"responseCode":"200","responseMessage":"ok","data":{"appUsers":[{"appUserId":"a","appId":"b","userId":"c","createdAt":"2024-01-15T08:00:00Z","modifiedAt":"2024-01-15T08:00:00Z","customerRefId":null}]}})"));
        reply = QCoro::waitFor(repository.getAppUsers(QStringLiteral("user-staff-01")));
        // The entry is complete but for the null customerRefId, so that field alone decides.
        QVERIFY(!reply.value && !reply.error.isEmpty());
        backend().switches().set(
            "GET",
            "/app-users/list",
            FailureSwitch::cannedBody(
                200,
                R"({"responseCode":"200","responseMessage":"ok","data":{"appUsers":[{"appUserId":"a","appId":"b","userId":"c","createdAt":"kemarin","modifiedAt":"2024-01-15T08:00:00Z","customerRefId":"r"}]}})"));
        reply = QCoro::waitFor(repository.getAppUsers(QStringLiteral("user-staff-01")));
        // customerRefId is given this time and createdAt is the bad field: "kemarin" is not a
        // date, and the reply fails instead of keeping an empty date.
        QVERIFY(!reply.value && !reply.error.isEmpty());
    }

    // roleCode first and only when given; done only for 204.
    void updateAccess()
    {
        AppUsersRepository repository;
        const QJsonArray apps{
            QJsonObject{{"appId", "app-slik"}},
            QJsonObject{{"appId", "app-linkage"}, {"customerRefId", "tc-user-staff-01"}}};
        QVERIFY(!QCoro::waitFor(repository.updateUserAccess(apps,
                                                            QStringLiteral("BPR_SUB_ADMIN"),
                                                            QStringLiteral("user-staff-01")))
                     .failed());
        std::optional<RecordedRequest> request =
            backend().log().last("PATCH", "/cms/users/user-staff-01/update-access");
        QVERIFY(request);
        // The bytes are compared because the order matters: a QJsonObject would sort "apps" before
        // "roleCode". An app without customerRefId goes out without that key, not with a null.
        QCOMPARE(
            request->body,
            QByteArray(
                R"({"roleCode":"BPR_SUB_ADMIN","apps":[{"appId":"app-slik"},{"appId":"app-linkage","customerRefId":"tc-user-staff-01"}]})"));
        const SampleUser staff =
            backend().withData([](SampleData &data) { return *data.userById("user-staff-01"); });
        // The substitute stores codes in the order sent: app-slik becomes SLIK and app-linkage
        // becomes LINKAGE.
        QCOMPARE(staff.appAccess, (QStringList{"SLIK", "LINKAGE"}));
        QCOMPARE(staff.roleCode, QStringLiteral("BPR_SUB_ADMIN"));

        const std::optional<QString> noRole;
        QVERIFY(!QCoro::waitFor(repository.updateUserAccess(
                                    QJsonArray(), noRole, QStringLiteral("user-staff-01")))
                     .failed());
        request = backend().log().last("PATCH", "/cms/users/user-staff-01/update-access");
        // Without a role the key is left out, while an empty list of apps is still written as [].
        QCOMPARE(request->body, QByteArray(R"({"apps":[]})"));

        backend().switches().set("PATCH",
                                 "/cms/users/user-staff-01/update-access",
                                 FailureSwitch::cannedBody(200, R"({"responseCode":"200"})"));
        ApiFailure failure = QCoro::waitFor(
            repository.updateUserAccess(QJsonArray(), noRole, QStringLiteral("user-staff-01")));
        // Although 200 is a success status and its body is valid JSON, it does not confirm the
        // update, so it counts as unreadable.
        QCOMPARE(failure.kind, ApiFailure::Kind::unreadable);
        backend().switches().set(
            "PATCH", "/cms/users/user-staff-01/update-access", FailureSwitch::withStatus(500));
        failure = QCoro::waitFor(
            repository.updateUserAccess(QJsonArray(), noRole, QStringLiteral("user-staff-01")));
        // An error status has its own kind and keeps its number, which sets this 500 apart from
        // the 200 above.
        QCOMPARE(failure.kind, ApiFailure::Kind::status);
        QCOMPARE(failure.statusCode, 500);
        // A refusal keeps the server's reason for the dialog to tell.
        backend().switches().set("PATCH",
                                 "/cms/users/user-staff-01/update-access",
                                 FailureSwitch::jsonError(422, "422", "Peran tidak dikenal"));
        failure = QCoro::waitFor(
            repository.updateUserAccess(QJsonArray(), noRole, QStringLiteral("user-staff-01")));
        // A 422 with a JSON error body counts as refused, and its message is taken over unchanged.
        QVERIFY(failure.refused());
        QCOMPARE(failure.serverMessage, QStringLiteral("Peran tidak dikenal"));
    }
};

// The repositories need an event loop for their replies but no window, so a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TestUserManagementRepository)
#include "tst_user_management_repository.moc"
