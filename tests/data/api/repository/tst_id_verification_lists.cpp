/*
 * Runs IdVerificationRepository calls against the test backend and compares the answers with known
 * sample checks. prepare() signs an admin in, loads the samples and obtains the service
 * credentials, and the slots read the members it fills. Table slots take their rows from the
 * matching _data slot. QCoro::waitFor turns the coroutine calls into blocking ones, after which a
 * slot looks at the model or at the request the backend logged.
 */
#include "data/api/client/public_file_storage_client.h"
#include "data/api/repository/id_verification_repository.h"
#include "support/backend_test_environment.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

/*
 * The identity-check lists as the backend pages, searches and orders them,
 * the bulk results as the reader takes them, the date-range statement's
 * query, and the template storage's plain GET.
 */
class TestIdVerificationLists : public BackendTestCase
{
    Q_OBJECT

private:
    IdVerificationRepository m_repository;
    ServiceCredentials m_credentials;
    QString m_bizId;
    QString m_userId;
    QTemporaryDir m_files;

    // Sign-in and the stored app id come before the credentials are requested. The log is cleared
    // last, so a later lookup finds requests of the test and not of this setup.
    void prepare() override
    {
        const SampleUser admin = env().admin();
        env().signIn(admin);
        m_userId = admin.userId;
        m_bizId = backend().withData([](const SampleData &data) { return data.bank.bizId; });
        backend().withData(
            [this](SampleData &data) { data.idChecks = IdVerificationSamples::standard(m_bizId); });
        const QString appId = backend().withData([](const SampleData &data) {
            return data.appByCode(QStringLiteral("VERIFIKASI_KTP"))->appId;
        });
        store().saveAppIdByCode(QStringLiteral("VERIFIKASI_KTP"), appId);
        const CredentialRequest request(CredentialService::verifikasiKtp);
        const std::optional<ServiceCredentials> credentials =
            QCoro::waitFor(ServiceCredentialStep::obtain(request));
        // QVERIFY returns from prepare() when it fails, so the optional is not dereferenced while
        // empty.
        QVERIFY(credentials);
        m_credentials = *credentials;
        backend().log().clear();
    }

private Q_SLOTS:
    // 25 samples in pages of 10: page 3 in descending order skips 20 and holds the 5 oldest, from
    // S0005 down. Page 4 would start at row 31, so it has no rows while the total stays 25.
    void pages_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        QTest::newRow("newest first") << "DESC" << 1 << "" << 25 << 10 << "VRF-S0025";
        QTest::newRow("last page") << "DESC" << 3 << "" << 25 << 5 << "VRF-S0005";
        QTest::newRow("oldest first") << "ASC" << 1 << "" << 25 << 10 << "VRF-S0001";
        QTest::newRow("past the end") << "ASC" << 4 << "" << 25 << 0 << "";
        QTest::newRow("name") << "DESC" << 1 << "budi" << 1 << 1 << "VRF-S0001";
        // Searching in capitals finds a reference stored in small letters, and the reply keeps the
        // stored spelling.
        QTest::newRow("lower-case reference")
            << "DESC" << 1 << "VRF-S0003" << 1 << 1 << "vrf-s0003";
    }
    void pages()
    {
        QFETCH(QString, order);
        QFETCH(int, page);
        QFETCH(QString, search);
        QFETCH(int, total);
        QFETCH(int, rows);
        QFETCH(QString, first);
        // An empty cell means no search at all, passed as nullopt and not as empty text.
        std::optional<QString> searched;
        if (!search.isEmpty())
            searched = search;
        const auto reply = QCoro::waitFor(m_repository.getIdVerificationActivityList(
            m_credentials, m_bizId, order, page, searched));
        QVERIFY(reply.value && reply.value->payload);
        QCOMPARE(reply.value->payload->total, total);
        QCOMPARE(reply.value->payload->data.size(), rows);
        // first() needs a non-empty list, so the row past the end stops at the size check.
        if (rows > 0)
            QCOMPARE(reply.value->payload->data.first().noRef, first);
    }

    // Uploads a file, then asks for the details of the ids it was given. Four ids are expected
    // though the file holds just four bytes, so the count does not follow from rows in it.
    void bulkResultsAsTheReaderTakesThem()
    {
        const QString path = m_files.filePath("daftar.xlsx");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("PK..");
        out.close();
        const auto verified =
            QCoro::waitFor(m_repository.verifyBulkKtp(m_credentials, m_bizId, path, m_userId));
        QVERIFY(verified.value && verified.value->payload);
        const QStringList ids = *verified.value->payload->verificationIds;
        QCOMPARE(ids.size(), 4);
        const auto detail = QCoro::waitFor(m_repository.getBulkDetail(m_credentials, ids));
        QVERIFY2(detail.value && detail.value->payload, qPrintable(detail.error));
        QList<std::optional<QString>> results;
        for (const IdVerificationDetailPayloadData &entry : detail.value->payload->results)
            results << entry.verificationResult;
        // Compared by position and by exact text: lower-case "match" comes through unchanged, and
        // an entry with no result stays nullopt.
        const QList<std::optional<QString>> expected = {QStringLiteral("MATCH"),
                                                        QStringLiteral("NOT_MATCH"),
                                                        QStringLiteral("match"),
                                                        std::nullopt};
        QVERIFY(results == expected);
        QCOMPARE(detail.value->payload->totalSubmitted, 4);
    }

    // Equal dates are a valid one-day range. A start after the end, or a day-first date, gives no
    // download.
    void rangeStatementChecksItsDates_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("served");
        QTest::newRow("a week") << "2025-03-03"
                                << "2025-03-10" << true;
        QTest::newRow("one day") << "2025-03-03"
                                 << "2025-03-03" << true;
        QTest::newRow("reversed") << "2025-03-10"
                                  << "2025-03-03" << false;
        QTest::newRow("another form") << "03-03-2025"
                                      << "2025-03-10" << false;
    }
    void rangeStatementChecksItsDates()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, served);
        const QString token = store().getAccessToken().value_or(QString());
        const ByteDownloadReply reply =
            QCoro::waitFor(m_repository.downloadKtpPdfSummary(m_bizId, from, to, token));
        QCOMPARE(reply.download.has_value(), served);
        // Without a valid bearer nothing is served.
        if (served) {
            // Same dates as the call just served, so the token is the one thing that differs.
            const ByteDownloadReply refused = QCoro::waitFor(
                m_repository.downloadKtpPdfSummary(m_bizId, from, to, QStringLiteral("x.y.z")));
            QVERIFY(!refused.download);
            QCOMPARE(refused.reply.statusCode(), 401);
        }
    }

    void theTemplateIsAPlainGet()
    {
        const ApiReply reply = QCoro::waitFor(PublicFileStorageClient::instance().getObject(
            QStringLiteral("guides/template_verifikasi_ktp_massal.xlsx")));
        QVERIFY(reply.ok);
        QCOMPARE(reply.download().readAll(), IdVerificationSamples::bulkTemplate());
        const std::optional<RecordedRequest> asked =
            backend().log().last("GET", "/guides/template_verifikasi_ktp_massal.xlsx");
        QVERIFY(asked && asked->header("Authorization").isEmpty());
        // Set after the successful GET, since it makes the same path answer 404.
        backend().switches().set(
            "GET", "/guides/template_verifikasi_ktp_massal.xlsx", FailureSwitch::withStatus(404));
        const ApiReply missing = QCoro::waitFor(PublicFileStorageClient::instance().getObject(
            QStringLiteral("guides/template_verifikasi_ktp_massal.xlsx")));
        QVERIFY(!missing.ok);
        QCOMPARE(missing.statusCode(), 404);
    }
};

// Creates the application object and runs the slots. The class with Q_OBJECT is in a .cpp file, so
// its generated .moc has to be included after it.
QTEST_MAIN(TestIdVerificationLists)
#include "tst_id_verification_lists.moc"
