/*
 * Runs the API clients against a substitute backend that can be told to close a connection
 * unanswered, then compares the number of logged requests with the number each kind of call may
 * cause. Table rows wrap a client call in a Call, so one test body handles JSON, multipart and
 * body-less requests alike. Submissions must be logged once and fail, while reads must be logged
 * twice and be answered. The counts are exact, so the log has to be empty before a counted call,
 * which prepare() and a clear() between two calls see to. Two further tests cover a refused
 * connection and the content of a submission that arrives.
 */
#include "data/api/client/api_client.h"
#include "data/api/client/api_client_talvyn_connect_bank_sa.h"
#include "data/api/client/api_client_talvyn_connect_co_lending.h"
#include "data/api/client/api_client_talvyn_connect_id_verifier.h"
#include "data/api/client/api_client_talvyn_connect_linkage.h"
#include "data/api/client/api_client_talvyn_connect_marketplace.h"
#include "data/api/client/api_client_talvyn_connect_npwp_verifier.h"
#include "data/api/client/api_client_talvyn_connect_pefindo.h"
#include "data/api/client/api_client_talvyn_connect_slik.h"
#include "data/api/client/no_answer_reason.h"
#include "support/backend_test_environment.h"

#include <QCoro/QCoroTask>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using Call = std::function<QCoro::Task<ApiReply>(const QString &file)>;

// A single pair, so its compact form is known byte for byte: submissionBodyArrivesWhole() expects
// {"k":"v"}.
const QJsonObject kJson{{QStringLiteral("k"), QStringLiteral("v")}};

// The text part goes first and the file second, and submissionBodyArrivesWhole() reads the parts
// by that index. The field name is a parameter because the endpoints differ in it: "file", "files"
// or "ktp".
MultipartForm fileForm(const QString &field, const QString &file)
{
    return MultipartForm()
        .addText(QStringLiteral("bizId"), QStringLiteral("B"))
        .addFile(field, file, QStringLiteral("berkas.pdf"), QStringLiteral("application/pdf"));
}

// A POST that only reads: the PDF summary of chosen checks.
QCoro::Task<ApiReply> pdfSummaryByIds()
{
    // Body and headers are locals of the coroutine, so they live in its frame and are still there
    // when it resumes after the co_await.
    const QJsonObject body{{QStringLiteral("ids"), QJsonArray{QStringLiteral("x")}}};
    const HeaderList none;
    const ByteDownloadReply reply =
        co_await ApiClientTalvynConnectIdVerifier::instance().postByte(body, none);
    // Hands on the ApiReply inside the download result, which is the type a Call has to return.
    co_return reply.reply;
}

// A client of an address where nothing listens: every connection is refused.
class RefusedClient : public ApiClient
{
public:
    // Loopback keeps the refusal on this machine, so no network is needed. The test holds as long
    // as nothing listens on port 1.
    RefusedClient()
        : ApiClient(QStringLiteral("http://127.0.0.1:1/"), QStringLiteral("refused"))
    {}
    QCoro::Task<ApiReply> postJson()
    {
        ApiCall call{"POST", QStringLiteral("/x"), {}, kJson, {}};
        co_return co_await send(std::move(call));
    }
};

} // namespace

// Lets a Call be stored in a test table column and fetched again as a QVariant. The macro has to
// stand outside any namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(Call)

/*
 * What reaches the server when it closes the connection after taking a request
 * and before answering: Qt's HTTP channel sends a request once more by itself
 * then. A submission that creates or charges something arrives once, and the
 * call fails; a read is sent again and answered. Counted in the substitute
 * backend's request log.
 */
class TestApiClientResend : public BackendTestCase
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Empty until the first prepare(), which uses that to tell whether the file still has to be
    // written.
    QString m_file;

    void prepare() override
    {
        // The file is written once and shared by later tests, which only read it. It holds 9
        // header bytes and 65536 filler bytes, 65545 in all; the QFile closes at the end of this
        // block, so everything is flushed before an upload reads it.
        if (m_file.isEmpty()) {
            QVERIFY(m_dir.isValid());
            m_file = m_dir.filePath(QStringLiteral("berkas.pdf"));
            QFile file(m_file);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.7\n" + QByteArray(64 * 1024, 'x'));
        }
        env().signIn(env().admin());
        // Comes after signing in, so that requests made by signing in cannot add to a test's
        // count.
        backend().log().clear();
    }

private Q_SLOTS:
    void submissionArrivesOnceOnADroppedConnection_data()
    {
        // Must equal the path the client really requests: the drop and the count are both keyed on
        // it. With a wrong path the drop would never fire and the call would not fail as expected.
        QTest::addColumn<QString>("path");
        QTest::addColumn<Call>("call");
        // The helpers are captured by value, since the rows run after this function has returned.
        // Taking a RequestBody lets the same helper accept plain JSON, ordered JSON or a form.
        const auto npwp = [](RequestBody body) {
            return ApiClientTalvynConnectNpwpVerifier::instance().post(body, {});
        };
        const auto ktp = [](QString path, RequestBody body) {
            return ApiClientTalvynConnectIdVerifier::instance().post(path, body, {});
        };
        const auto linkage = [](QString path, RequestBody body) {
            return ApiClientTalvynConnectLinkage::instance().post(path, body, {});
        };
        // The lambdas below capture these by reference, which binds to the client instances
        // themselves and not to the local names, so the rows stay usable after this function
        // returns.
        auto &main = ApiClientTalvynConnectMarketplace::instance();
        auto &pefindo = ApiClientTalvynConnectPefindo::instance();
        auto &bankSa = ApiClientTalvynConnectBankSa::instance();

        QTest::newRow("NPWP check") << "/npwp-verification/verify" << Call([npwp](const QString &) {
            return npwp(
                OrderedJsonObject().insert(QStringLiteral("inputNumber"), QStringLiteral("1")));
        });
        QTest::newRow("NPWP bulk check")
            << "/npwp-verification/verify"
            << Call([npwp](const QString &f) { return npwp(fileForm(QStringLiteral("file"), f)); });
        QTest::newRow("KTP check")
            << "/identity-verification/verify" << Call([ktp](const QString &) {
                   return ktp(QStringLiteral("/identity-verification/verify"), kJson);
               });
        QTest::newRow("KTP bulk check")
            << "/identity-verification/verify-bulk" << Call([ktp](const QString &f) {
                   return ktp(QStringLiteral("/identity-verification/verify-bulk"),
                              fileForm(QStringLiteral("file"), f));
               });
        QTest::newRow("KTP photo reading") << "/ocr-ktp" << Call([ktp](const QString &f) {
            return ktp(QStringLiteral("/ocr-ktp"), fileForm(QStringLiteral("ktp"), f));
        });
        QTest::newRow("credit upload") << "/pefindo/upload" << Call([&pefindo](const QString &f) {
            return pefindo.post(
                QStringLiteral("/pefindo/upload"), {}, fileForm(QStringLiteral("files"), f));
        });
        // Even without a body, bodySent has to come out true here, because the shared checks ask
        // it of each row.
        QTest::newRow("credit process, no body") << "/slik/process" << Call([](const QString &) {
            return ApiClientTalvynConnectSlik::instance().post(QStringLiteral("/slik/process"), {});
        });
        QTest::newRow("bank statement upload")
            << "/bank-statement/upload" << Call([&bankSa](const QString &f) {
                   return bankSa.post(QStringLiteral("/bank-statement/upload"),
                                      {},
                                      fileForm(QStringLiteral("file"), f));
               });
        QTest::newRow("bank statement process")
            << "/bank-statement/komprehensif/process" << Call([&bankSa](const QString &) {
                   return bankSa.post(
                       QStringLiteral("/bank-statement/komprehensif/process"), {}, kJson);
               });
        QTest::newRow("linkage credit") << "/linkage/kredit" << Call([linkage](const QString &) {
            return linkage(QStringLiteral("/linkage/kredit"), kJson);
        });
        QTest::newRow("linkage deposit, text form")
            << "/linkage/deposit" << Call([linkage](const QString &) {
                   return linkage(
                       QStringLiteral("/linkage/deposit"),
                       MultipartForm().addText(QStringLiteral("k"), QStringLiteral("v")));
               });
        QTest::newRow("co-lending") << "/colending/individu" << Call([](const QString &) {
            return ApiClientTalvynConnectCoLending::instance().postOrdered(
                QStringLiteral("/colending/individu"),
                OrderedJsonObject().insert(QStringLiteral("k"), 1),
                {});
        });
        QTest::newRow("service registration")
            << "/app-approval-users/add" << Call([&main](const QString &) {
                   return main.post(QStringLiteral("/app-approval-users/add"), kJson);
               });
        // No path is passed to postDynamicData(), so the path column states where the client's own
        // choice must arrive.
        QTest::newRow("payment proof")
            << "/billable-invoice/upload-payment-proof" << Call([&main](const QString &f) {
                   return main.postDynamicData(fileForm(QStringLiteral("file"), f),
                                               {{QStringLiteral("invoiceId"), QStringLiteral("9")}},
                                               QStringLiteral("t"));
               });
        // The one row that is not a POST; the test body recognises it by its path.
        QTest::newRow("user change") << "/user/profile" << Call([&main](const QString &) {
            return main.patch(QStringLiteral("/user/profile"), kJson);
        });
    }
    void submissionArrivesOnceOnADroppedConnection()
    {
        QFETCH(QString, path);
        QFETCH(Call, call);
        // The table has no method column, so another PATCH row needs its path added to this
        // condition, or the drop would be set for a POST that never comes.
        const QString method = path == QLatin1String("/user/profile") ? QStringLiteral("PATCH")
                                                                      : QStringLiteral("POST");
        // One drop: a resend would be answered, and processed a second time.
        backend().switches().set(method, path, FailureSwitch::drop());
        const ApiReply reply = QCoro::waitFor(call(m_file));
        QVERIFY(!reply.ok);
        // Tells a missing answer from one that reports an error.
        QVERIFY(!reply.hasResponse());
        QVERIFY2(reply.errorText.startsWith(QLatin1String("connection closed")),
                 qPrintable(reply.errorText));
        QCOMPARE(noAnswerReasonOf(reply), NoAnswerReason::connection);
        // A silent resend would make this 2, and the checks above would already have failed
        // because the second request gets an answer.
        QCOMPARE(backend().log().count(method, path), 1);
        // The whole request had left: it may have been taken, and the caller
        // must not say "not sent".
        QVERIFY(reply.bodySent);
        QVERIFY(ApiFailure::of(reply).mayHaveArrived);

        // The next call is a new submission of the user's and goes out as usual.
        backend().log().clear();
        // The single drop was used up by the first call. Only the count matters here: 1 because
        // the log was just cleared, 2 if the first call were still in it.
        QCoro::waitFor(call(m_file));
        QCOMPARE(backend().log().count(method, path), 1);
    }

    // A request that never left (nothing listens at the address) did not
    // arrive: no doubt to tell.
    void refusedConnectionDidNotArrive()
    {
        RefusedClient client;
        const ApiReply reply = QCoro::waitFor(client.postJson());
        QVERIFY(!reply.ok);
        // The counterpart to the dropped connection: both calls end without an answer, and
        // bodySent is what separates "may have arrived" from "did not".
        QVERIFY(!reply.bodySent);
        QVERIFY(!ApiFailure::of(reply).mayHaveArrived);
    }

    // The body of a submission still arrives whole, files and all.
    void submissionBodyArrivesWhole()
    {
        auto &pefindo = ApiClientTalvynConnectPefindo::instance();
        const MultipartForm form = fileForm(QStringLiteral("files"), m_file);
        QCoro::waitFor(pefindo.post(QStringLiteral("/pefindo/upload"), {}, form));
        // If nothing was logged, the empty record makes the part count below fail as 0 against 2,
        // and the test returns before any part is accessed.
        const RecordedRequest sent =
            backend()
                .log()
                .last(QStringLiteral("POST"), QStringLiteral("/pefindo/upload"))
                .value_or(RecordedRequest{});
        QCOMPARE(sent.parts.size(), 2);
        QCOMPARE(sent.parts.at(0).name, QStringLiteral("bizId"));
        QCOMPARE(sent.parts.at(0).content, QByteArray("B"));
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QCOMPARE(sent.parts.at(1).size, content.size());
        // toHex() yields lower-case digits, so the recorded hash has to be in the same form. Equal
        // size and hash stand in for comparing the file's bytes.
        QCOMPARE(sent.parts.at(1).sha256,
                 QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());

        QCoro::waitFor(ApiClientTalvynConnectNpwpVerifier::instance().post(kJson, {}));
        const RecordedRequest json =
            backend()
                .log()
                .last(QStringLiteral("POST"), QStringLiteral("/npwp-verification/verify"))
                .value_or(RecordedRequest{});
        // Compared as raw bytes, so added whitespace would fail as well as a changed value.
        QCOMPARE(json.body, QByteArray(R"({"k":"v"})"));
    }

    // Reads keep Qt's resend: the second request is answered and the call succeeds.
    void readIsSentAgainOnADroppedConnection_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Call>("call");
        QTest::newRow("GET") << "GET"
                             << "/bank-statement/bank-names" << Call([](const QString &) {
                                    return ApiClientTalvynConnectBankSa::instance().get(
                                        QStringLiteral("/bank-statement/bank-names"));
                                });
        // Shows that the HTTP method alone does not decide: this POST is resent, while the POST
        // rows of the submission table are not.
        QTest::newRow("POST that reads") << "POST"
                                         << "/identity-verification/pdf-summary/by-ids"
                                         << Call([](const QString &) { return pdfSummaryByIds(); });
        // The credential step's signature, which a submission waits for.
        QTest::newRow("service signature")
            << "POST"
            << "/auth/app-generate-signature" << Call([](const QString &) {
                   return ApiClientTalvynConnectMarketplace::instance().post(
                       QStringLiteral("/auth/app-generate-signature"),
                       QJsonObject{{QStringLiteral("appId"), QStringLiteral("app-linkage")}});
               });
    }
    void readIsSentAgainOnADroppedConnection()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(Call, call);
        backend().switches().set(method, path, FailureSwitch::drop());
        const ApiReply reply = QCoro::waitFor(call(m_file));
        // Any answer will do, as the point is that the second attempt got through; the status is
        // not checked.
        QVERIFY(reply.hasResponse());
        // The dropped request is logged too, so one drop and one resend make 2.
        QCOMPARE(backend().log().count(method, path), 2);
    }
};

// Needs only a core application with its event loop, no display. The moc include that follows is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestApiClientResend)
#include "tst_api_client_resend.moc"
