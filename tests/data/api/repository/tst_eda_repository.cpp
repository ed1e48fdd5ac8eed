/*
 * Checks EdaRepository and ApprovalTextFetcher against the local test backend, both in what they
 * send and in what a caller gets from good, broken or missing answers. Most tables name an
 * operation as text; run() turns it into one repository call with fixed arguments, and a
 * FailureSwitch armed beforehand for the same method and path decides the reply. prepare() must
 * come first, as it loads the sample marketplace and sets the bank id and token the calls pass
 * along. The remaining tests cover UTC dates, partner sign-in, downloaded files and the decoding
 * of approval texts.
 */
#include "data/api/client/approval_text_fetcher.h"
#include "data/api/repository/eda_repository.h"
#include "support/backend_test_environment.h"
#include "support/test_support.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>
#include <QScopeGuard>
#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>

#include <cstdlib>
#include <ctime>

namespace {

// At namespace scope, so lambdas can use it without capturing it. The literal app-linkage in the
// expected queries and bodies must stay equal to it.
const QString kLinkage = QStringLiteral("app-linkage");

// The query as decoded pairs, in the order sent.
QList<QPair<QString, QString>> queryOf(const RecordedRequest &request)
{
    // A list of pairs keeps the order and any repeated key, which a map would lose.
    return request.queryItems;
}

} // namespace

// The calls take bank id and token as arguments, so the tests pass the values prepare() stored
// instead of leaving the repository to look them up.
class TestEdaRepository : public BackendTestCase
{
    Q_OBJECT

private:
    EdaRepository m_repository;
    QString m_bizId;
    // Passed to the repository calls and expected back by the backend as the bearer token.
    QString m_token;

    void prepare() override
    {
        // Puts the standard catalogue in place; listReaderEdges counts on its 11 apps.
        backend().withData([](SampleData &data) {
            data.marketplace = SampleData::standard(QString()).marketplace;
        });
        m_bizId = backend().withData([](const SampleData &data) { return data.bank.bizId; });
        m_token = env().signIn(env().admin()).accessToken;
    }

    // Runs one operation by name with fixed arguments; true when it gave something.
    bool run(const QString &operation)
    {
        // Reduces each operation's own result type to one bool: ok() where the result has it,
        // otherwise whether the optional holds a value. Tests that need the reason or the content
        // make the call themselves.
        EdaRepository &r = m_repository;
        if (operation == "list")
            return QCoro::waitFor(r.getAppsEnableDisableList(m_bizId, m_token)).ok();
        if (operation == "detail")
            return QCoro::waitFor(r.getAppsEnableDisableDetail(kLinkage, m_bizId, m_token)).ok();
        if (operation == "assign")
            return QCoro::waitFor(r.appsEnableDisableAssign(
                                      kLinkage, m_bizId, m_token, "ENABLED", "user-admin-01"))
                .ok();
        if (operation == "auth")
            return QCoro::waitFor(r.appsAppAuth(kLinkage,
                                                m_bizId,
                                                MarketplaceSamples::kPartnerEmail,
                                                m_token,
                                                MarketplaceSamples::kPartnerPassword,
                                                "user-admin-01"))
                .ok();
        // Both types go in one comma-separated argument and arrive as a single query value.
        if (operation == "approvals")
            return QCoro::waitFor(r.appsAppApprovalList(
                                      "PRICING_POLICY,REPRESENTATION_AGREEMENT_AUTHORIZATION",
                                      kLinkage,
                                      m_token))
                .ok();
        if (operation == "accept")
            return QCoro::waitFor(r.appsAppApprovalUsersAdd("approval-1", m_token, "user-admin-01"))
                .has_value();
        // The result is a struct here, with the file in its optional download member.
        if (operation == "download")
            return QCoro::waitFor(
                       r.appsAppApprovalDownloadPdf(kLinkage, m_bizId, m_token, {"PRICING_POLICY"}))
                .download.has_value();
        if (operation == "pricing")
            return QCoro::waitFor(r.appsAppPricingSchemesList(kLinkage, m_token)).ok();
        if (operation == "benefits")
            return QCoro::waitFor(r.appsAppBenefitsList(kLinkage, m_token)).ok();
        if (operation == "images")
            return QCoro::waitFor(r.appsImageAssetsList(kLinkage, m_token, "PREVIEW")).ok();
        // Ends the whole run. Returning false instead would let a misspelt operation pass in
        // brokenRepliesGiveNothing, which expects false.
        qFatal("unknown operation");
    }

private Q_SLOTS:
    // What each operation sends: method, path, query in order, body keys in order,
    // the bearer and, except for the download, the device headers.
    void requestShapes_data()
    {
        // The table pairs an operation known to run() with what must reach the backend. The list
        // row asks for page 1 of 999999 entries, so the whole catalogue comes in one reply.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query"); // "key=value&..." decoded, "{biz}" for the bank
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("deviceHeaders");
        // clang-format off
        QTest::newRow("list") << "list" << "GET" << "/apps/enable-disable/list"
            << "bizId={biz}&perPage=999999&page=1&ordering=ASC" << QByteArray() << true;
        // The query has the bank before the app, although the call takes the app first.
        QTest::newRow("detail") << "detail" << "GET" << "/apps/enable-disable/detail"
            << "bizId={biz}&appId=app-linkage" << QByteArray() << true;
        // Bodies are compared byte for byte, so key order counts. QJsonObject writes its keys
        // sorted, which would put appId first and fail this row.
        QTest::newRow("assign") << "assign" << "POST" << "/apps/enable-disable/assign" << ""
            << QByteArray(R"({"bizId":"{biz}","userId":"user-admin-01","appId":"app-linkage","status":"ENABLED"})") << true;
        // Joined from pieces because the partner's e-mail and password are constants, which a raw
        // string can't take in.
        QTest::newRow("partner sign-in") << "auth" << "POST" << "/apps/app-auth" << ""
            << QByteArray("{\"bizId\":\"{biz}\",\"userId\":\"user-admin-01\",\"appId\":\"app-linkage\",\"email\":\""
                + QByteArray(MarketplaceSamples::kPartnerEmail) + "\",\"password\":\""
                + MarketplaceSamples::kPartnerPassword + "\"}") << true;
        // The comma is shown decoded. Items are compared after decoding, so this row says nothing
        // about how the comma was escaped.
        QTest::newRow("approval list") << "approvals" << "GET" << "/app-approval/list"
            << "appId=app-linkage&appApprovalTypes=PRICING_POLICY,REPRESENTATION_AGREEMENT_AUTHORIZATION"
            << QByteArray() << true;
        QTest::newRow("accept") << "accept" << "POST" << "/app-approval-users/add" << ""
            << QByteArray(R"({"appApprovalId":"approval-1","userId":"user-admin-01"})") << true;
        // types is an array even for a single type. This is the one row that expects no device
        // headers.
        QTest::newRow("download") << "download" << "POST" << "/app-approval/download-pdf" << ""
            << QByteArray(R"({"appId":"app-linkage","bizId":"{biz}","types":["PRICING_POLICY"]})") << false;
        QTest::newRow("pricing") << "pricing" << "GET" << "/app-pricing-schemes/list"
            << "appId=app-linkage" << QByteArray() << true;
        QTest::newRow("benefits") << "benefits" << "GET" << "/app-benefits/list"
            << "appId=app-linkage" << QByteArray() << true;
        QTest::newRow("images") << "images" << "GET" << "/app-image-assets/list"
            << "appId=app-linkage&type=PREVIEW" << QByteArray() << true;
        // clang-format on
    }
    void requestShapes()
    {
        QFETCH(QString, operation);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, body);
        QFETCH(bool, deviceHeaders);
        // The operation has to succeed against the backend's own answer before its request is
        // looked at.
        QVERIFY(run(operation));
        // Finds the newest request with this method and path, so a wrong verb or address shows up
        // as no request at all.
        const std::optional<RecordedRequest> request = backend().log().last(method, path);
        QVERIFY(request);
        // Rebuilds the query in the table's key=value form, in the order sent.
        QStringList sent;
        for (const auto &[key, value] : queryOf(*request))
            sent << key + "=" + value;
        // replace() edits in place, so it works on a copy of the cell.
        QCOMPARE(sent.join('&'), QString(query).replace("{biz}", m_bizId));
        // GET rows expect an empty body here, just as POST rows expect an empty query above.
        QCOMPARE(request->body, QByteArray(body).replace("{biz}", m_bizId.toUtf8()));
        QCOMPARE(request->bearerToken(), m_token.toUtf8());
        // Compared with the flag rather than just required, so the download row proves the headers
        // are absent.
        QCOMPARE(request->hasHeader("x-device-id"), deviceHeaders);
        QCOMPARE(request->hasHeader("x-product-id"), deviceHeaders);
        // These calls identify themselves by the bearer token alone, without a service signature
        // or app id.
        QVERIFY(!request->hasHeader("tc-x-signature"));
        QVERIFY(!request->hasHeader("app-id"));
    }

    // A reply that breaks its reader, or a failed request, is no answer.
    void brokenRepliesGiveNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FailureSwitch>("failure");
        // Always status 200, so what fails in these rows is the reading of the body and not the
        // status.
        const auto canned = [](const QByteArray &body) {
            return FailureSwitch::cannedBody(200, body);
        };
        // clang-format off
        QTest::newRow("list: not JSON") << "list" << "GET" << "/apps/enable-disable/list" << FailureSwitch::htmlBody(200);
        QTest::newRow("list: empty body") << "list" << "GET" << "/apps/enable-disable/list" << canned("");
        // Everything else in the body is valid, so only the type of app can break it: an object
        // where a list is due.
        QTest::newRow("list: app not an array") << "list" << "GET" << "/apps/enable-disable/list"
            << canned(R"({"responseCode":"200","responseMessage":"ok","data":{"page":1,"perPage":1,"total":1,"app":{}}})");
        QTest::newRow("list: page missing") << "list" << "GET" << "/apps/enable-disable/list"
            << canned(R"({"responseCode":"200","responseMessage":"ok","data":{"perPage":1,"total":1,"app":[]}})");
        // The code must be text: "200" is read, the number 200 is not.
        QTest::newRow("list: responseCode a number") << "list" << "GET" << "/apps/enable-disable/list"
            << canned(R"({"responseCode":200,"responseMessage":"ok"})");
        // Valid JSON, but the top level has to be an object.
        QTest::newRow("list: a JSON array") << "list" << "GET" << "/apps/enable-disable/list" << canned("[]");
        QTest::newRow("list: 500") << "list" << "GET" << "/apps/enable-disable/list" << FailureSwitch::withStatus(500);
        // always() keeps the connection failing for later requests too, so a second try would not
        // get through.
        QTest::newRow("list: dropped") << "list" << "GET" << "/apps/enable-disable/list" << FailureSwitch::drop().always();
        QTest::newRow("detail: app missing") << "detail" << "GET" << "/apps/enable-disable/detail"
            << canned(R"({"responseCode":"200","responseMessage":"ok","data":{}})");
        // A date that can't be parsed spoils the whole reply; it is not quietly left out.
        QTest::newRow("detail: bad date") << "detail" << "GET" << "/apps/enable-disable/detail"
            << canned(R"({"responseCode":"200","responseMessage":"ok","data":{"app":{"lastConnectedAt":"kemarin"}}})");
        QTest::newRow("assign: appId missing") << "assign" << "POST" << "/apps/enable-disable/assign"
            << canned(R"({"responseCode":"200","responseMessage":"ok","data":{"bizId":"b"}})");
        // The envelope is well formed, yet an assign answered with 409 gives nothing. Partner
        // sign-in differs: there a refusal's envelope is handed to the caller.
        QTest::newRow("assign: 409 envelope") << "assign" << "POST" << "/apps/enable-disable/assign"
            << FailureSwitch::jsonError(409, "409010003", "sudah");
        // The list is there, but its elements must be objects.
        QTest::newRow("approvals: list of texts") << "approvals" << "GET" << "/app-approval/list"
            << canned(R"({"data":{"appApproval":["a"]}})");
        QTest::newRow("accept: users missing") << "accept" << "POST" << "/app-approval-users/add"
            << canned(R"({"responseCode":"200","responseMessage":"ok","data":{}})");
        // order must be a number; a digit in quotes is not converted.
        QTest::newRow("pricing: order a text") << "pricing" << "GET" << "/app-pricing-schemes/list"
            << canned(R"({"responseCode":"200","responseMessage":"ok","data":{"appPricingSchemes":[{"order":"1"}]}})");
        QTest::newRow("benefits: list missing") << "benefits" << "GET" << "/app-benefits/list"
            << canned(R"({"responseCode":"200","responseMessage":"ok","data":{}})");
        // Keys are matched by case, so the list under this spelling counts as missing.
        QTest::newRow("images: key with a small letter") << "images" << "GET" << "/app-image-assets/list"
            << canned(R"({"responseCode":"200","responseMessage":"ok","data":{"appImageAssets":[]}})");
        // Status 200 is not taken as a download here, although the bytes and the type fit. The
        // backend's own answer is, as downloadGivesBytesAndHeaders shows.
        QTest::newRow("download: 200 with a file") << "download" << "POST" << "/app-approval/download-pdf"
            << FailureSwitch::cannedBody(200, "%PDF-1.4", "application/pdf");
        QTest::newRow("download: 500") << "download" << "POST" << "/app-approval/download-pdf"
            << FailureSwitch::withStatus(500);
        QTest::newRow("auth: HTML error") << "auth" << "POST" << "/apps/app-auth" << FailureSwitch::htmlBody(502);
        // Status 400 alone is not enough for a refusal: without an envelope there is nothing to
        // hand back. Compare partnerSignIn, where the 400 has one.
        QTest::newRow("auth: error without body") << "auth" << "POST" << "/apps/app-auth" << FailureSwitch::withStatus(400);
        QTest::newRow("auth: dropped") << "auth" << "POST" << "/apps/app-auth" << FailureSwitch::drop().always();
        // clang-format on
    }
    void brokenRepliesGiveNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(FailureSwitch, failure);
        // Armed before the call, for the very method and path the operation uses.
        backend().switches().set(method, path, failure);
        QVERIFY(!run(operation));
    }

    // A read that gives nothing says why, so a page never takes a failed load
    // for an empty one.
    void failedReadsSayWhy_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FailureSwitch>("failure");
        // Kind and status are plain ints, so the enum needs no metatype, and a mismatch is printed
        // as a number.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        const int status = int(ApiFailure::Kind::status);
        const int connection = int(ApiFailure::Kind::connection);
        const int unreadable = int(ApiFailure::Kind::unreadable);
        // clang-format off
        QTest::newRow("list: 500") << "list" << "/apps/enable-disable/list" << FailureSwitch::withStatus(500) << status << 500;
        QTest::newRow("list: 401") << "list" << "/apps/enable-disable/list" << FailureSwitch::withStatus(401) << status << 401;
        // No reply arrived, so there is no HTTP status and 0 is expected.
        QTest::newRow("detail: dropped") << "detail" << "/apps/enable-disable/detail" << FailureSwitch::drop().always() << connection << 0;
        // The request itself succeeded, so the status stays 200 while the kind says the body could
        // not be read.
        QTest::newRow("detail: malformed") << "detail" << "/apps/enable-disable/detail" << FailureSwitch::malformedBody() << unreadable << 200;
        QTest::newRow("benefits: 503") << "benefits" << "/app-benefits/list" << FailureSwitch::withStatus(503) << status << 503;
        QTest::newRow("pricing: malformed") << "pricing" << "/app-pricing-schemes/list" << FailureSwitch::malformedBody() << unreadable << 200;
        QTest::newRow("approvals: dropped") << "approvals" << "/app-approval/list" << FailureSwitch::drop().always() << connection << 0;
        QTest::newRow("images: 500") << "images" << "/app-image-assets/list" << FailureSwitch::withStatus(500) << status << 500;
        // clang-format on
    }
    void failedReadsSayWhy()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(FailureSwitch, failure);
        QFETCH(int, kind);
        QFETCH(int, status);
        // All the operations in this table are reads, so the method is fixed to GET.
        backend().switches().set("GET", path, failure);
        EdaRepository &r = m_repository;
        // The calls are spelled out again because run() gives only a bool and drops the failure.
        ApiFailure why;
        // The final else stands for "images", so a new operation in the table needs its own branch
        // here.
        if (operation == "list")
            why = QCoro::waitFor(r.getAppsEnableDisableList(m_bizId, m_token)).failure;
        else if (operation == "detail")
            why = QCoro::waitFor(r.getAppsEnableDisableDetail(kLinkage, m_bizId, m_token)).failure;
        else if (operation == "benefits")
            why = QCoro::waitFor(r.appsAppBenefitsList(kLinkage, m_token)).failure;
        else if (operation == "pricing")
            why = QCoro::waitFor(r.appsAppPricingSchemesList(kLinkage, m_token)).failure;
        else if (operation == "approvals")
            why =
                QCoro::waitFor(r.appsAppApprovalList("PRICING_POLICY", kLinkage, m_token)).failure;
        else
            why = QCoro::waitFor(r.appsImageAssetsList(kLinkage, m_token, "PREVIEW")).failure;
        QCOMPARE(int(why.kind), kind);
        QCOMPARE(why.statusCode, status);
    }

    void listReaderEdges()
    {
        // Without data: a response without data.
        backend().switches().set(
            "GET",
            "/apps/enable-disable/list",
            FailureSwitch::cannedBody(200, R"({"responseCode":"200","responseMessage":"ok"})"));
        // Only value is kept from the result. The reply is present and its data is not, which
        // differs from a reply that can't be read, where value itself is empty.
        auto reply = QCoro::waitFor(m_repository.getAppsEnableDisableList(m_bizId, m_token)).value;
        QVERIFY(reply && !reply->data);
        // An empty app array: an empty list; numbers with a fraction are whole.
        backend().switches().set(
            "GET",
            "/apps/enable-disable/list",
            FailureSwitch::cannedBody(
                200,
                R"({"responseCode":"200","responseMessage":"ok","data":{"page":1.0,"perPage":999999,"total":0,"app":[]}})"));
        reply = QCoro::waitFor(m_repository.getAppsEnableDisableList(m_bizId, m_token)).value;
        QVERIFY(reply && reply->data);
        // No apps is still data: an empty list inside a present data object.
        QVERIFY(reply->data->app.isEmpty());
        // JSON has one number type, so 1.0 in the body is read as 1.
        QCOMPARE(reply->data->page, 1);
        // The sample bank's whole catalogue.
        reply = QCoro::waitFor(m_repository.getAppsEnableDisableList(m_bizId, m_token)).value;
        // No switch was armed for this third call and the two above are used up, so the backend
        // answers from its sample data.
        QVERIFY(reply && reply->data);
        QCOMPARE(reply->data->app.size(), 11);
        // Refers into reply, so reply must not be assigned again while ktp is in use.
        const AppDetail &ktp = reply->data->app.at(0);
        QCOMPARE(ktp.appStatus, QStringLiteral("ENABLED"));
        // Only the start is checked, which leaves the port open: the path has to be a full address
        // on the local backend.
        QVERIFY(ktp.appImagePath->startsWith("http://127.0.0.1:"));
    }

    // 23:30Z on 1 May stays 1 May, whatever the machine's zone.
    void lastConnectedStaysUtc_data()
    {
        QTest::addColumn<QByteArray>("zone");
        // Seven hours ahead of UTC: read as local time, the moment would be 06:30 on 2 May, so the
        // date would be wrong.
        QTest::newRow("Jakarta") << QByteArray("Asia/Jakarta");
        // Seven hours behind UTC in May: local time would be 16:30 on 1 May, so the date alone
        // would not show the error and the time is checked too.
        QTest::newRow("Los Angeles") << QByteArray("America/Los_Angeles");
    }
    void lastConnectedStaysUtc()
    {
        QFETCH(QByteArray, zone);
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        // Makes the C library read TZ again; setting the variable alone may leave the old zone in
        // use.
        tzset();
        // Runs on every way out, including the early return of a failed QVERIFY, so the changed
        // zone does not reach the next test.
        const auto restore = qScopeGuard([before] {
            qputenv("TZ", before);
            tzset();
        });
        // Changes the backend's own record before the request, so the date passes through the
        // normal reply and reader.
        backend().withData([](SampleData &data) {
            data.marketplace.appById(kLinkage)->lastConnectedAt = "2024-05-01T23:30:00.000Z";
        });
        const auto reply =
            QCoro::waitFor(m_repository.getAppsEnableDisableDetail(kLinkage, m_bizId, m_token))
                .value;
        // Each level is optional and is checked from the outside in before the date is
        // dereferenced.
        QVERIFY(reply && reply->data && reply->data->app.lastConnectedAt);
        const QDateTime at = *reply->data->app.lastConnectedAt;
        // The spec is checked first: the right digits with a local spec would mean another moment.
        QCOMPARE(at.timeSpec(), Qt::UTC);
        QCOMPARE(at.date(), QDate(2024, 5, 1));
        QCOMPARE(at.time(), QTime(23, 30));
    }

    // A refused partner sign-in gives the server's envelope; a 401 signs out instead.
    void partnerSignIn()
    {
        auto refused = QCoro::waitFor(m_repository.appsAppAuth(kLinkage,
                                                               m_bizId,
                                                               MarketplaceSamples::kPartnerEmail,
                                                               m_token,
                                                               "salah",
                                                               "user-admin-01"))
                           .value;
        // The wrong password still gives a value. The caller has to ask isAccepted() to tell a
        // refusal from a success.
        QVERIFY(refused);
        QCOMPARE(refused->responseCode, QStringLiteral("400010004"));
        QCOMPARE(refused->responseMessage, QStringLiteral("Email atau kata sandi mitra salah"));
        QVERIFY(!refused->isAccepted());
        // Confirms that the envelope came with an error status and was read all the same.
        QCOMPARE(backend().log().last("POST", "/apps/app-auth")->responseStatus, 400);

        auto accepted =
            QCoro::waitFor(m_repository.appsAppAuth(kLinkage,
                                                    m_bizId,
                                                    MarketplaceSamples::kPartnerEmail,
                                                    m_token,
                                                    MarketplaceSamples::kPartnerPassword,
                                                    "user-admin-01"))
                .value;
        QVERIFY(accepted && accepted->isAccepted() && accepted->data);

        // The same kind of envelope as the refusal above, but with 401 it is not passed on to the
        // caller.
        backend().switches().set(
            "POST", "/apps/app-auth", FailureSwitch::jsonError(401, "401000001", "expired"));
        QVERIFY(!run("auth"));
        // Polls with the event loop running, since the sign-out may finish after the call has
        // returned. After this the store has no access token, so steps that need one must come
        // earlier.
        QTRY_VERIFY(!store().getAccessToken());
    }

    void downloadGivesBytesAndHeaders()
    {
        // A single type comes back as the PDF itself; two types, further down, come back as one
        // ZIP archive, known by its leading PK.
        const auto one = QCoro::waitFor(m_repository.appsAppApprovalDownloadPdf(
            kLinkage, m_bizId, m_token, {"PRICING_POLICY"}));
        QVERIFY(one.download);
        QVERIFY(one.download->data.head(4).startsWith("%PDF"));
        // A header name maps to a list of values. value(0) gives an empty string when the header
        // is missing, so the comparison fails instead of reading past the end.
        QCOMPARE(one.download->headers.value("content-type").value(0),
                 QStringLiteral("application/pdf"));
        // The header holds more than the file name, so it is searched and not compared whole.
        QVERIFY(one.download->headers.value("content-disposition")
                    .value(0)
                    .contains("PRICING_POLICY.pdf"));
        const auto both = QCoro::waitFor(m_repository.appsAppApprovalDownloadPdf(
            kLinkage,
            m_bizId,
            m_token,
            {"REPRESENTATION_AGREEMENT_AUTHORIZATION", "PRICING_POLICY"}));
        QVERIFY(both.download);
        QVERIFY(both.download->data.head(2).startsWith("PK"));
    }

    // The approval text: decoded by its charset, Latin-1 without one; only http(s) and 200.
    void approvalTexts_data()
    {
        QTest::addColumn<QString>("address");  // "{base}" for the backend
        QTest::addColumn<QString>("contains"); // "" = nothing expected
        // The rows add no slash after {base}, so the base address has to end in one.
        QTest::newRow("UTF-8 with charset")
            << "{base}marketplace-content/approval/partner-terms.html"
            << "Syarat &amp; Ketentuan";
        // The accented letters are written as escapes, which keeps the expected text independent
        // of this source file's encoding.
        QTest::newRow("Latin-1 without charset")
            << "{base}marketplace-content/approval/partner-terms-latin1.html"
            << QStringLiteral("r\u00e9sum\u00e9 \u00a9 Mitra");
        QTest::newRow("404") << "{base}marketplace-content/approval/none.html"
                             << "";
        QTest::newRow("file address") << "file:///etc/hostname"
                                      << "";
        QTest::newRow("resource address") << "qrc:/assets/i18n/id.json"
                                          << "";
        // The same path as the first row without its base, so only the missing scheme can be the
        // cause.
        QTest::newRow("no scheme") << "marketplace-content/approval/partner-terms.html"
                                   << "";
    }
    void approvalTexts()
    {
        QFETCH(QString, address);
        QFETCH(QString, contains);
        // fetch() is called without any repository or token; the address is all it gets.
        const std::optional<QString> text = QCoro::waitFor(
            ApprovalTextFetcher::fetch(QString(address).replace("{base}", backend().baseUrl())));
        // Ties both halves of the table together: a text must come exactly when the row names
        // something to find in it.
        QCOMPARE(text.has_value(), !contains.isEmpty());
        if (text)
            QVERIFY2(text->contains(contains), qPrintable(*text));
    }

    void approvalTextCharsets_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9")
                               << QByteArray("text/html; charset=UTF-8")
                               << QStringLiteral("caf\u00e9");
        // The charset may be quoted and in small letters.
        QTest::newRow("quoted") << QByteArray("caf\xc3\xa9")
                                << QByteArray("text/html; charset=\"utf-8\"")
                                << QStringLiteral("caf\u00e9");
        // The single byte e9 is the same letter in Latin-1, but an incomplete sequence in UTF-8,
        // so this row fails if the default changes.
        QTest::newRow("none") << QByteArray("caf\xe9") << QByteArray("text/html")
                              << QStringLiteral("caf\u00e9");
        // A charset name that isn't known falls back to Latin-1, as if none had been given.
        QTest::newRow("unknown") << QByteArray("caf\xe9")
                                 << QByteArray("text/html; charset=x-no-such")
                                 << QStringLiteral("caf\u00e9");
    }
    void approvalTextCharsets()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, text);
        // decode() takes the bytes and the header value directly, so these rows need no request.
        QCOMPARE(ApprovalTextFetcher::decode(body, contentType), text);
    }
};

QTEST_GUILESS_MAIN(TestEdaRepository)
#include "tst_eda_repository.moc"
