/*
 * Calls the repository for the activity list, details, submissions and PDF summaries, then
 * compares the raw request kept in the backend's log with the decoded reply. prepare() seeds the
 * substitute with sample checks, obtains the service credentials and empties the log. Tests that
 * need an unusual answer set a switch for one method and path before making the call. A list or
 * submission comes back in one of three ways: with a value, with an error text for a body that
 * does not read, or with neither when a refusal has no body.
 */
#include "data/api/repository/npwp_verification_repository.h"
#include "support/backend_test_environment.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

/*
 * The tax-id check API against the substitute backend: what each call sends
 * and how each reply (or error body) reads.
 */
class TestNpwpVerificationRepository : public BackendTestCase
{
    Q_OBJECT

private:
    NpwpVerificationRepository m_repository;
    // Filled by prepare() and passed to the calls, except the PDF summary by date range, which
    // takes an access token.
    ServiceCredentials m_credentials;
    QString m_bizId;
    QString m_userId;
    QTemporaryDir m_files;

    // The steps build on one another: the business id is read before the samples made for it, and
    // the app id is stored under its code before the credentials are requested.
    void prepare() override
    {
        const SampleUser admin = env().admin();
        env().signIn(admin);
        m_userId = admin.userId;
        // listQuery_data() and statements() write this id out in their expected queries, so those
        // texts and the sample bank have to agree.
        m_bizId = backend().withData([](const SampleData &data) { return data.bank.bizId; });
        backend().withData([this](SampleData &data) {
            data.npwpChecks = NpwpVerificationSamples::standard(m_bizId);
        });
        const QString appId = backend().withData([](const SampleData &data) {
            return data.appByCode(QStringLiteral("VERIFIKASI_NPWP"))->appId;
        });
        store().saveAppIdByCode(QStringLiteral("VERIFIKASI_NPWP"), appId);
        const CredentialRequest request(CredentialService::verifikasiNpwp);
        const std::optional<ServiceCredentials> credentials =
            QCoro::waitFor(ServiceCredentialStep::obtain(request));
        QVERIFY(credentials);
        m_credentials = *credentials;
        // Cleared last, so a request recorded during the set-up cannot be taken for one made by a
        // test.
        backend().log().clear();
    }

    // Writes a header and one row under the given name and returns the full path. The QFile closes
    // when it goes out of scope, so the content is written out before the caller uploads it. A
    // second call with the same name truncates and rewrites the file.
    QString file(const QString &name)
    {
        const QString path = m_files.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write("nomor,nama\n0123456789012345,BUDI\n");
        return path;
    }

private Q_SLOTS:
    // Qt Test runs listQuery() once for each row here. QFETCH finds a column by its name and type,
    // so both must match the addColumn() calls.
    void listQuery_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("query");
        // The page size of 7 is not an argument of the call, so the repository supplies it. An
        // empty search leaves the parameter out instead of sending "search=".
        QTest::newRow("no search")
            << ""
            << "bizId=biz-bpr-sumber-rejeki&page=2&pageSize=7&orderDirection=ASC";
        QTest::newRow("search")
            << "budi"
            << "bizId=biz-bpr-sumber-rejeki&page=2&pageSize=7&search=budi&orderDirection=ASC";
    }
    void listQuery()
    {
        QFETCH(QString, search);
        QFETCH(QString, query);
        std::optional<QString> searched = search;
        const auto reply = QCoro::waitFor(
            m_repository.getNpwpActivityList(m_credentials, m_bizId, "ASC", 2, searched));
        QVERIFY2(reply.value, qPrintable(reply.error));
        const std::optional<RecordedRequest> sent =
            backend().log().last("GET", "/npwp-verification/list");
        QVERIFY(sent);
        QCOMPARE(QString::fromUtf8(sent->query), query);
        QCOMPARE(sent->header("app-id"), m_credentials.appId.toUtf8());
    }

    // The standard samples give 12 matches but the first page carries 7, so total is the server's
    // count and not the length of data.
    void listReads()
    {
        const auto reply = QCoro::waitFor(
            m_repository.getNpwpActivityList(m_credentials, m_bizId, "ASC", 1, std::nullopt));
        QVERIFY(reply.value && reply.value->payload);
        QCOMPARE(reply.value->payload->total, 12);
        QCOMPARE(reply.value->payload->data.size(), 7);
        QStringList kinds;
        QList<int> statuses;
        for (const NpwpActivityData &row : reply.value->payload->data) {
            kinds << row.jenisIdentitas;
            statuses << row.status;
        }
        // The type is kept in the server's spelling: both "ktp" and "KTP" must be on the page,
        // which fails if the reader changes case.
        QVERIFY(kinds.contains("ktp") && kinds.contains("KTP") && kinds.contains("NPWP"));
        QVERIFY(statuses.contains(9) && statuses.contains(3) && statuses.contains(0));
    }

    void readingRules_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<int>("total");
        QTest::newRow("no message")
            << QByteArray("{\"status\":\"success\",\"payload\":null}") << false << 0;
        // Truncated, not rounded: 12.7 reads as 12 where rounding would give 13.
        QTest::newRow("total 12.7")
            << QByteArray("{\"status\":\"s\",\"message\":\"m\",\"payload\":{\"page\":1,"
                          "\"pageSize\":7,\"total\":12.7,\"data\":[]}}")
            << true << 12;
        QTest::newRow("status a number")
            << QByteArray("{\"status\":200,\"message\":\"m\"}") << false << 0;
        QTest::newRow("html") << QByteArray("<html><body>502</body></html>") << false << 0;
    }
    void readingRules()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        QFETCH(int, total);
        backend().switches().set(
            "GET", "/npwp-verification/list", FailureSwitch::cannedBody(200, body));
        const auto reply = QCoro::waitFor(
            m_repository.getNpwpActivityList(m_credentials, m_bizId, "DESC", 1, std::nullopt));
        QCOMPARE(reply.value.has_value(), reads);
        // Value and error exclude each other here: a body that reads leaves the error empty, one
        // that does not gives an error and no value.
        QCOMPARE(reply.error.isEmpty(), reads);
        if (reads && reply.value->payload)
            QCOMPARE(reply.value->payload->total, total);
    }

    // Covers one id, several ids and a sparse reply. The canned answer is set after the first
    // request for "ab12cd", because it would replace the sample record that the name comparison
    // needs.
    void detailsRead()
    {
        const auto one =
            QCoro::waitFor(m_repository.getVerificationDetail(m_credentials, "ab12cd"));
        QVERIFY(one.value && one.value->data);
        QCOMPARE(one.value->data->namaLengkap.value_or(QString()), QStringLiteral("DEWI LESTARI"));
        QVERIFY(backend().log().last("GET", "/npwp-verification-detail/detail/ab12cd"));

        const QStringList ids = {"npwp-s001", "npwp-s002"};
        const auto bulk =
            QCoro::waitFor(m_repository.getBulkVerificationDetail(m_credentials, ids));
        QVERIFY(bulk.value && bulk.value->data);
        QCOMPARE(bulk.value->data->results.size(), 2);
        const std::optional<RecordedRequest> sent =
            backend().log().last("GET", "/npwp-verification-detail/detail/npwp-s001,npwp-s002");
        QVERIFY(sent);
        QCOMPARE(QString::fromUtf8(sent->query), QStringLiteral("isBulk=true"));

        // A detail without "message" reads.
        backend().switches().set(
            "GET",
            "/npwp-verification-detail/detail/ab12cd",
            FailureSwitch::cannedBody(200, "{\"status\":\"success\",\"data\":{}}"));
        const auto bare =
            QCoro::waitFor(m_repository.getVerificationDetail(m_credentials, "ab12cd"));
        // An empty data object still counts as data. The message is optional here, unlike in the
        // list, where its absence spoils the reply.
        QVERIFY(bare.value && bare.value->data && !bare.value->message);
    }

    // An id is one path segment whatever it holds: a "?" or "#" in it never
    // starts a query or a fragment.
    void idsStayInTheirPathSegment_data()
    {
        QTest::addColumn<QString>("id");
        // Left unescaped, this id would end the path at "ab" and send "isBulk=false" as the query.
        QTest::newRow("question mark") << QStringLiteral("ab?isBulk=false");
        QTest::newRow("hash") << QStringLiteral("ab#cd");
        QTest::newRow("both") << QStringLiteral("a?b#c");
    }
    void idsStayInTheirPathSegment()
    {
        QFETCH(QString, id);
        const QString prefix = QStringLiteral("/npwp-verification-detail/detail/");
        QCoro::waitFor(m_repository.getVerificationDetail(m_credentials, id));
        // The log is searched by the decoded path. If "ab#cd" were cut at the hash, the path would
        // end in "ab" and this search would find nothing.
        std::optional<RecordedRequest> sent = backend().log().last("GET", prefix + id);
        QVERIFY(sent);
        QVERIFY(sent->query.isEmpty());

        QCoro::waitFor(m_repository.getBulkVerificationDetail(m_credentials, {id, "npwp-s002"}));
        sent = backend().log().last("GET", prefix + id + QStringLiteral(",npwp-s002"));
        QVERIFY(sent);
        QCOMPARE(QString::fromUtf8(sent->query), QStringLiteral("isBulk=true"));
    }

    // The numbers differ in length: 15 digits for NPWP, 16 for NIK, and a NIK of 15 digits as the
    // rejected case. The first name ends in a space to show that the repository does not trim it.
    void singleSubmission_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("NPWP") << "NPWP"
                              << "012345678901234"
                              << "BUDI SANTOSO " << true;
        QTest::newRow("NIK") << "NIK"
                             << "3201000000000001"
                             << "SITI" << true;
        QTest::newRow("NIK too short") << "NIK"
                                       << "320100000000000"
                                       << "SITI" << false;
    }
    void singleSubmission()
    {
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // The fields are filled by position from five texts, so the order here has to follow the
        // struct.
        NpwpVerificationRepository::SubmitBody body{type, m_bizId, m_userId, number, name};
        const auto answer = QCoro::waitFor(m_repository.submitVerification(m_credentials, body));
        const auto &reply = answer.result;
        QVERIFY2(reply.value, qPrintable(reply.error));
        // A rejection's body reads as a reply without payload.
        QCOMPARE(reply.value->payload.has_value(), accepted);
        // Also found for the short NIK: the repository sends the number as given, and the refusal
        // comes from the backend.
        const std::optional<RecordedRequest> sent =
            backend().log().last("POST", "/npwp-verification/verify");
        QVERIFY(sent);
        QCOMPARE(sent->json().keys().size(), 5);
        // Checked on the raw bytes, since a QJsonObject sorts its keys and would put "fullName"
        // before "verificationType".
        QVERIFY(sent->body.startsWith("{\"verificationType\":"));
        QVERIFY(sent->body.contains("\"fullName\":\"" + name.toUtf8() + '"'));
        QCOMPARE(sent->header("Content-Type"), QByteArray("application/json"));
    }

    // A refusal without a body gives nothing but its status, which tells an expired
    // sign-in apart.
    void rejectionWithoutBodyGivesNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("bad request") << 400;
        QTest::newRow("sign-in expired") << 401;
    }
    void rejectionWithoutBodyGivesNothing()
    {
        QFETCH(int, status);
        backend().switches().set(
            "POST", "/npwp-verification/verify", FailureSwitch::withStatus(status));
        NpwpVerificationRepository::SubmitBody body{
            "NPWP", m_bizId, m_userId, "012345678901234", "X"};
        const auto answer = QCoro::waitFor(m_repository.submitVerification(m_credentials, body));
        // With value and error both empty, a caller cannot go by the error text and has to look at
        // the value or the status.
        QVERIFY(!answer.result.value && answer.result.error.isEmpty());
        QCOMPARE(answer.statusCode, status);
    }

    void bulkSubmission()
    {
        const auto reply = QCoro::waitFor(m_repository.submitBulkVerification(
            m_credentials, m_bizId, file("daftar.csv"), m_userId));
        QVERIFY(reply.value && reply.value->payload);
        QCOMPARE(reply.value->payload->verificationIds.size(), 3);
        const std::optional<RecordedRequest> sent =
            backend().log().last("POST", "/npwp-verification/verify");
        QVERIFY(sent);
        const RecordedPart *part = sent->part("file");
        QVERIFY(part);
        QCOMPARE(part->fileName, QStringLiteral("daftar.csv"));
        QCOMPARE(
            part->contentType,
            QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
        // A non-text id does not read.
        backend().switches().set(
            "POST",
            "/npwp-verification/verify",
            FailureSwitch::cannedBody(201,
                                      "{\"status\":\"s\",\"payload\":{\"verificationIds\":[\"a\",7]"
                                      ",\"totalRecords\":2}}"));
        const auto broken = QCoro::waitFor(m_repository.submitBulkVerification(
            m_credentials, m_bizId, file("daftar.csv"), m_userId));
        // One number among the ids fails the whole reply; the good id "a" is not returned by
        // itself.
        QVERIFY(!broken.value && !broken.error.isEmpty());
    }

    // The two downloads accept different statuses: by ids takes 200 and 201 but not 204, by range
    // takes 200 and turns 201 down.
    void statements_data()
    {
        QTest::addColumn<bool>("byIds");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("bytes");
        QTest::newRow("by ids 200") << true << 200 << true;
        QTest::newRow("by ids 201") << true << 201 << true;
        QTest::newRow("by ids 204") << true << 204 << false;
        QTest::newRow("range 200") << false << 200 << true;
        QTest::newRow("range 201") << false << 201 << false;
    }
    void statements()
    {
        QFETCH(bool, byIds);
        QFETCH(int, status);
        QFETCH(bool, bytes);
        const QString path =
            byIds ? "/npwp-verification/pdf-summary/by-ids" : "/npwp-verification/pdf-summary";
        // A 200 comes from the substitute itself. The other rows use the same canned PDF text, so
        // the two 201 rows differ in nothing but the call.
        if (status != 200)
            backend().switches().set(
                byIds ? "POST" : "GET",
                path,
                FailureSwitch::cannedBody(status, "%PDF-1.4", "application/pdf"));
        ByteDownloadReply reply;
        if (byIds) {
            const QStringList ids = {"npwp-s001"};
            reply = QCoro::waitFor(
                m_repository.downloadNpwpPdfSummaryByIds(m_credentials, m_bizId, ids));
            const std::optional<RecordedRequest> sent = backend().log().last("POST", path);
            QVERIFY(sent);
            // toString() gives an empty text for an array, so this also shows that the ids are
            // sent as one text.
            QCOMPARE(sent->json().value("verificationIds").toString(), QStringLiteral("npwp-s001"));
        } else {
            const QString token = store().getAccessToken().value_or(QString());
            reply = QCoro::waitFor(
                m_repository.downloadNpwpPdfSummary(m_bizId, "2025-03-03", "2025-03-10", token));
            const std::optional<RecordedRequest> sent = backend().log().last("GET", path);
            QVERIFY(sent);
            QCOMPARE(QString::fromUtf8(sent->query),
                     QStringLiteral(
                         "bizId=biz-bpr-sumber-rejeki&dateFrom=2025-03-03&dateTo=2025-03-10"));
            // This call is given the access token instead of the service credentials, and carries
            // no signature header.
            QVERIFY(sent->header("tc-x-signature").isEmpty());
        }
        QCOMPARE(reply.download.has_value(), bytes);
    }
};

// waitFor() runs an event loop, which needs the application object that this macro creates. The
// class is defined in a .cpp, so its moc output must be included below it.
QTEST_MAIN(TestNpwpVerificationRepository)
#include "tst_npwp_verification_repository.moc"
