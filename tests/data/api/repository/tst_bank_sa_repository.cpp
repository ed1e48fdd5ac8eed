/*
 * Drives the bank-statement repository against a substitute backend and compares both the decoded
 * results and the requests the backend recorded. A test first gets service credentials, then calls
 * the repository, blocking on its coroutines, and reads the matching entry from the request log.
 * The round trips pass the id returned by the first call into the later ones, so their steps
 * depend on order. Other tests need no request at all: they check the static helpers that build
 * forms and the process body. The table of canned replies pins down when an answer counts as a
 * model, as an error or as nothing.
 */
#include "data/api/repository/bank_sa_repository.h"
#include "support/backend_test_environment.h"
#include "support/test_support.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

// Lets the processBody table hold std::optional<QString> columns, since QTest keeps its table
// values by metatype. The rows need the optional to tell an absent text from an empty one.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Keeps the order in which the parts arrived and any duplicates, so one list comparison checks
// presence, order and count together.
QStringList partNames(const RecordedRequest &request)
{
    QStringList names;
    for (const RecordedPart &part : request.parts)
        names << part.name;
    return names;
}

// The same list taken from a form that has not been sent, which lets passwords() check a form
// without a request.
QStringList partNames(const MultipartForm &form)
{
    QStringList names;
    for (const MultipartPart &part : form.parts)
        names << part.name;
    return names;
}

} // namespace

// Fixture for the tests below. They share the signed-in backend of the base class, the business id
// read in prepare() and one temporary directory.
class TestBankSaRepository : public BackendTestCase
{
    Q_OBJECT

private:
    // Removed with its files when the test object is destroyed. The tests share it, so a file
    // written again under the same name replaces the earlier one.
    QTemporaryDir m_dir;
    // Read from the sample data in prepare(). It is percent-encoded wherever an expected query is
    // built, because those comparisons are made on the raw query.
    QString m_bizId;

    void prepare() override
    {
        m_bizId = backend().withData([](const SampleData &data) { return data.bank.bizId; });
        // Starts from an empty session list. esensialRoundTrip counts exactly one session
        // afterwards and takes row 0 as the one it created, which holds only without sample
        // sessions.
        backend().withData([](SampleData &data) { data.bankStatements.sessions.clear(); });
        // The user's sign-in supplies the bearer token that checkHeaders() expects next to the
        // three credential headers.
        env().signIn(env().admin());
    }

    // The credential step as the bank-statement screens run it: by the stored app id.
    ServiceCredentials credentials()
    {
        // Takes the app id from the backend's own data, so the id the client asks with is one the
        // backend knows.
        const QString code = appCodeOf(CredentialService::analisaMutasiRekening);
        const QString appId =
            backend().withData([&](SampleData &data) { return data.appByCode(code)->appId; });
        // Has to come before the request: the request is given the service and the way of asking,
        // but not the id itself.
        store().saveAppIdByCode(code, appId);
        CredentialRequest request(CredentialService::analisaMutasiRekening);
        request.askBy = CredentialRequest::AskBy::appId;
        // QCoro::waitFor runs an event loop until the coroutine ends, which lets a plain test
        // function use its result directly.
        const std::optional<ServiceCredentials> c =
            QCoro::waitFor(ServiceCredentialStep::obtain(request));
        // A failed step gives empty credentials instead of stopping here.
        // credentialsAskedOnceByAppId() is the test that checks for non-empty values.
        return c.value_or(ServiceCredentials());
    }

    // Writes a PDF-like file of 20,016 bytes: 9 for the header line, 20,000 of filler and 7 for
    // the end marker. The size matters to the progress check in esensialRoundTrip, which expects a
    // total above 20,000.
    QString pdf(const QString &name)
    {
        const QByteArray bytes = "%PDF-1.4\n" + QByteArray(20'000, 'x') + "\n%%EOF\n";
        const QString path = m_dir.filePath(name);
        QFile f(path);
        // An unopened file or a short write gives an empty path. On success the file is closed
        // when f goes out of scope, before the caller can use the path.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
        return path;
    }

    // Compares the three credential headers with the pair the call was given. A failed check is
    // recorded and ends this helper, while the calling test carries on with its next line.
    static void checkHeaders(const RecordedRequest &r, const ServiceCredentials &c)
    {
        QCOMPARE(r.header("tc-x-signature"), c.signature.toUtf8());
        QCOMPARE(r.header("tc-x-token"), c.token.toUtf8());
        QCOMPARE(r.header("app-id"), c.appId.toUtf8());
        // The user's token is checked for presence alone; its value is not compared here.
        QVERIFY(r.bearerToken().size() > 0);
    }

private Q_SLOTS:
    // The pair is asked for by app id when none is stored, then kept and reused.
    void credentialsAskedOnceByAppId()
    {
        const ServiceCredentials first = credentials();
        QVERIFY(!first.signature.isEmpty() && !first.token.isEmpty());
        // Counted after the first call and compared with the count after the second. The check is
        // therefore that the second call adds no request, not that the log holds a fixed number.
        const QList<RecordedRequest> asked =
            backend().log().find("POST", "/auth/app-generate-signature");
        const ServiceCredentials second = credentials();
        // Equal values alone would not prove reuse, as a backend could issue the same pair twice;
        // the request count below settles it.
        QCOMPARE(second.signature, first.signature);
        QCOMPARE(second.token, first.token);
        QCOMPARE(backend().log().find("POST", "/auth/app-generate-signature").size(), asked.size());
    }

    // An Esensial session: opened, two files with their banks, published, listed, read
    // and downloaded; each request in the shape the backend reads.
    void esensialRoundTrip()
    {
        const ServiceCredentials c = credentials();
        BankSaRepository repository;

        const ApiResult<BankStatementGenerateSessionResponse> session = QCoro::waitFor(
            repository.unggahMutasiRekeningGenerateSession(c, m_bizId, "Sesi Maret", "user-9"));
        // Two levels are tested: value says that the reply was decoded, payload that it carried a
        // session. The second is read only if the first holds, and the error text is printed on
        // failure.
        QVERIFY2(session.value && session.value->payload, qPrintable(session.error));
        // The id is optional in the model. Turning an absent one into an empty text lets the next
        // check fail cleanly before the id is used by the upload, publish, list and detail steps.
        const QString id = session.value->payload->analysisId.value_or(QString());
        QVERIFY(!id.isEmpty());
        const std::optional<RecordedRequest> opened =
            backend().log().last("POST", "/bank-statement/generate-session");
        // Compares the raw query, so the order of the parameters counts and a space must appear as
        // %20: "Sesi Maret" becomes Sesi%20Maret.
        QCOMPARE(opened->query,
                 "sessionName=Sesi%20Maret&userId=user-9&bizId=" +
                     QUrl::toPercentEncoding(m_bizId));
        // Everything travels in the query, so this POST must have no body.
        QCOMPARE(opened->bodySize, 0);

        const ApiResult<BankStatementActivityListBankNamesResponse> banks =
            QCoro::waitFor(repository.getListBankNames());
        QVERIFY(banks.value && banks.value->payload);
        QVERIFY(banks.value->payload->contains("Bank Mandiri"));
        // No headers of its own, yet the client still carries the credentials of the call before.
        checkHeaders(*backend().log().last("GET", "/bank-statement/bank-names"), c);

        // Both counters are captured by reference and hold the values of the latest progress call.
        // They outlive the upload because waitFor returns only when it has finished.
        qint64 sent = 0;
        qint64 total = 0;
        const SendProgress progress = [&](qint64 s, qint64 t) {
            sent = s;
            total = t;
        };
        EsensialUploadFile file;
        file.bankStatementId = id;
        file.bankName = "Bank Mandiri";
        file.password = "rahasia";
        // The blank in the name is deliberate input: the file name of the recorded part must come
        // back with it unchanged.
        file.filePath = pdf("rekening koran.pdf");
        const ApiResult<BankStatementUploadResponse> up =
            QCoro::waitFor(repository.uploadBankStatement(
                c, BankSaRepository::esensialUploadForm(file), progress));
        QVERIFY2(up.value && up.value->data, qPrintable(up.error));
        // The 20,016-byte file alone passes this bound. The equality after it requires the last
        // progress call to report the whole upload as sent.
        QVERIFY(total > 20'000);
        QCOMPARE(sent, total);
        const std::optional<RecordedRequest> upload =
            backend().log().last("POST", "/bank-statement/upload");
        // The order is part of the expectation: the text fields come first and the file last.
        QCOMPARE(partNames(*upload),
                 QStringList({"bankStatementId", "bankName", "password", "files"}));
        QCOMPARE(upload->part("password")->content, QByteArray("rahasia"));
        QCOMPARE(upload->part("bankName")->content, QByteArray("Bank Mandiri"));
        QCOMPARE(upload->part("files")->fileName, QStringLiteral("rekening koran.pdf"));
        QCOMPARE(upload->part("files")->contentType, QStringLiteral("application/pdf"));
        checkHeaders(*upload, c);

        const ApiResult<BankStatementPublishResponse> published =
            QCoro::waitFor(repository.publishBankStatement(c, id));
        QVERIFY(published.value && published.value->payload);
        const std::optional<RecordedRequest> publish =
            backend().log().last("POST", "/bank-statement/publish");
        // Publishing names the session in the query as well, under bankStatementId, although the
        // model calls the same value analysisId.
        QCOMPARE(publish->query, "bankStatementId=" + QUrl::toPercentEncoding(id));
        QCOMPARE(publish->bodySize, 0);

        const ApiResult<BankStatementActivityListResponse> list =
            QCoro::waitFor(repository.getBankStatementActivityList(c, m_bizId, 1));
        QVERIFY2(list.value && list.value->payload, qPrintable(list.error));
        // Exactly one, because prepare() emptied the list and this test opened a single session.
        // That also makes row 0 the session to examine.
        QCOMPARE(list.value->payload->total, 1);
        const BankStatementActivityDataDetail &row = list.value->payload->data.at(0);
        QCOMPARE(row.analysisId, id);
        QCOMPARE(row.package, QStringLiteral("esensial"));
        // The status listed after the publish call, not a final one: the session is still waiting
        // at this point.
        QCOMPARE(row.status, QStringLiteral("WAITING_PUBLISH"));
        // The caller passes just the business id and the page. Descending order and a page size of
        // 10 are added by the repository.
        QCOMPARE(backend().log().last("GET", "/bank-statement/list")->query,
                 "bizId=" + QUrl::toPercentEncoding(m_bizId) +
                     "&orderDirection=DESC&page=1&pageSize=10");

        // Page 2 is asked for to show that the page argument reaches the query. With one uploaded
        // file its rows are of no interest, so only the payload's presence is checked.
        const ApiResult<BankStatementActivityDetailResponse> detail =
            QCoro::waitFor(repository.getBankStatementActivityDetail(c, id, 2));
        QVERIFY2(detail.value && detail.value->payload, qPrintable(detail.error));
        // Read directly after the call, since last() gives the most recent match and the page 1
        // request below would take its place.
        QCOMPARE(backend().log().last("GET", "/bank-statement/detail")->query,
                 "bankStatementId=" + QUrl::toPercentEncoding(id) +
                     "&orderDirection=DESC&page=2&pageSize=10");
        const ApiResult<BankStatementActivityDetailResponse> first =
            QCoro::waitFor(repository.getBankStatementActivityDetail(c, id, 1));
        QCOMPARE(first.value->payload->data.at(0).bankName, QStringLiteral("Bank Mandiri"));
        // The id of the single file, as opposed to the session id. The PDF report further down is
        // fetched by it.
        const QString fileId = first.value->payload->data.at(0).fileId.value_or(QString());

        const std::optional<DownloadedBody> excel =
            QCoro::waitFor(repository.downloadExcelFileBankStatement(c, id));
        // A spreadsheet in the xlsx format is a ZIP archive, and those begin with the letters PK.
        // Two bytes are enough to tell it from an error page.
        QVERIFY(excel && excel->head(2).startsWith("PK"));
        QCOMPARE(backend().log().last("GET", "/bank-statement/download/analysis/excel")->query,
                 "bankStatementId=" + QUrl::toPercentEncoding(id));
        const std::optional<DownloadedBody> report =
            QCoro::waitFor(repository.downloadPdfFileBankStatement(c, fileId));
        // The report goes by file id while the spreadsheet above goes by session id; the two
        // queries differ in the parameter name too.
        QVERIFY(report && report->head(4).startsWith("%PDF"));
        QCOMPARE(backend().log().last("GET", "/bank-statement/download/pdf-file")->query,
                 "fileId=" + QUrl::toPercentEncoding(fileId));
    }

    // A Komprehensif session: the first file opens it, the second joins it, the process call
    // carries the keyword lists and the refresh names the session.
    void komprehensifRoundTrip()
    {
        const ServiceCredentials c = credentials();
        BankSaRepository repository;
        // Opens a session by leaving bankStatementId unset and giving the session name, user,
        // business and bank code instead.
        KomprehensifUploadFile first;
        first.filePath = pdf("satu.pdf");
        first.sessionName = "Sesi April";
        first.userId = env().admin().userId;
        first.bizId = m_bizId;
        first.bankCode = "BK01";
        first.password = "rahasia";
        const ApiResult<BankStatementKomprehensifUploadResponse> opened =
            QCoro::waitFor(repository.uploadDokumenKomprehensif(
                c, BankSaRepository::komprehensifUploadForm(first), SendProgress()));
        // This upload answers with a single object under data that holds the session id; the
        // second upload needs that id.
        QVERIFY2(opened.value && opened.value->data, qPrintable(opened.error));
        const QString id = opened.value->data->analysisId.value_or(QString());
        QVERIFY(!id.isEmpty());

        // Fields left unset here must drop out of the form, which the list of part names for the
        // second upload confirms.
        KomprehensifUploadFile later;
        later.bankStatementId = id;
        later.filePath = pdf("dua.pdf");
        const ApiResult<BankStatementKomprehensifUploadResponse> joined =
            QCoro::waitFor(repository.uploadDokumenKomprehensif(
                c, BankSaRepository::komprehensifUploadForm(later), SendProgress()));
        QVERIFY(joined.value && joined.value->data);
        // The same id as before shows that the file joined the session and did not open another.
        QCOMPARE(joined.value->data->analysisId, id);

        const QList<RecordedRequest> uploads =
            backend().log().find("POST", "/bank-statement/komprehensif/upload");
        // Must be checked before the entries are indexed. The log gives them in sending order, the
        // opening upload first.
        QCOMPARE(uploads.size(), 2);
        QCOMPARE(partNames(uploads.at(0)),
                 QStringList({"sessionName", "userId", "bizId", "bankCode", "password", "files"}));
        // The password rahasia is sent as the JSON text ["rahasia"], where the Esensial form sends
        // the bare word.
        QCOMPARE(uploads.at(0).part("password")->content, QByteArray(R"(["rahasia"])"));
        QCOMPARE(partNames(uploads.at(1)), QStringList({"bankStatementId", "files"}));
        for (const RecordedRequest &r : uploads)
            checkHeaders(r, c);

        // Covers three inputs at once: two words with a blank after the comma, an empty text and a
        // single phrase with an inner blank.
        const ApiResult<BankStatementPublishResponse> processed = QCoro::waitFor(
            repository.processDokumenKomprehensif(c, id, "gaji, transfer", "", "toko a"));
        QVERIFY(processed.value && processed.value->payload);
        const std::optional<RecordedRequest> process =
            backend().log().last("POST", "/bank-statement/komprehensif/process");
        QCOMPARE(process->query, "bankStatementId=" + QUrl::toPercentEncoding(id));
        // A byte comparison, so key order and compact spacing count. "gaji, transfer" loses its
        // blank and becomes two entries, and the empty supplier text gives [] instead of dropping
        // the key.
        QCOMPARE(process->body,
                 QByteArray(
                     R"({"windowDressing":["gaji","transfer"],"supplier":[],"buyer":["toko a"]})"));

        // Runs before the list is read again, so that the status checked below is the one after
        // processing and refreshing.
        const ApiResult<RefreshStatusActivityListResponse> refreshed =
            QCoro::waitFor(repository.refreshStatusActivityListKomprehensif(c, id));
        QVERIFY(refreshed.value && refreshed.value->payload);
        QCOMPARE(backend().log().last("POST", "/bank-statement/komprehensif/refresh")->bodySize, 0);
        const ApiResult<BankStatementActivityListResponse> list =
            QCoro::waitFor(repository.getBankStatementActivityList(c, m_bizId, 1));
        QCOMPARE(list.value->payload->data.at(0).status, QStringLiteral("SUCCESS_PUBLISH"));
        QCOMPARE(list.value->payload->data.at(0).package, QStringLiteral("komprehensif"));
    }

    // The sample bank's sessions: every status code, one unknown code, one without a package;
    // the session of 14 files pages as 10 and 4, its first page lacking a bank, a remark, a name.
    void standardSessions()
    {
        // Puts the sample sessions back, which prepare() has removed. They are built for the same
        // bank and its first user, so the list call for m_bizId finds them.
        backend().withData([](SampleData &data) {
            data.bankStatements = BankStatementSamples::standard(
                data.bank.bizId, data.users.constFirst().userId, data.users.constFirst().userName);
        });
        const ServiceCredentials c = credentials();
        BankSaRepository repository;
        const ApiResult<BankStatementActivityListResponse> page1 =
            QCoro::waitFor(repository.getBankStatementActivityList(c, m_bizId, 1));
        const ApiResult<BankStatementActivityListResponse> page2 =
            QCoro::waitFor(repository.getBankStatementActivityList(c, m_bizId, 2));
        QVERIFY(page1.value && page1.value->payload && page2.value && page2.value->payload);
        // Eleven sessions do not fit a page of 10, hence the two calls; total counts them all
        // whichever page is read.
        QCOMPARE(page1.value->payload->total, 11);
        QSet<QString> statuses;
        int withoutPackage = 0;
        // Loops over pointers to the two payloads, which spares copying them. Both results live to
        // the end of the test, so the pointers stay valid.
        for (const auto *page : {&*page1.value->payload, &*page2.value->payload}) {
            for (const BankStatementActivityDataDetail &row : page->data) {
                // A row without a status enters the set as an empty text, so it cannot stand in
                // for one of the codes below.
                statuses.insert(row.status.value_or(QString()));
                withoutPackage += row.package ? 0 : 1;
            }
        }
        // Requires each of these nine codes to occur but allows others, which leaves room for the
        // sample's unknown code. The message names the one that is missing.
        for (const char *code : {"PENDING_UPLOAD",
                                 "SUCCESS_UPLOAD",
                                 "PROCESSING_PUBLISH",
                                 "WAITING_PUBLISH",
                                 "PENDING_PUBLISH",
                                 "SUCCESS_PUBLISH",
                                 "FAILED_UPLOAD",
                                 "FAILED_PUBLISH",
                                 "ARCHIVED"})
            QVERIFY2(statuses.contains(QLatin1String(code)), code);
        QCOMPARE(withoutPackage, 1);

        const QString many = BankStatementSamples::manyFilesId();
        const auto files1 = QCoro::waitFor(repository.getBankStatementActivityDetail(c, many, 1));
        const auto files2 = QCoro::waitFor(repository.getBankStatementActivityDetail(c, many, 2));
        QVERIFY(files1.value && files1.value->payload && files2.value && files2.value->payload);
        // The total is that of the session, not of the page: 14 files, read as 10 and then 4.
        QCOMPARE(files1.value->payload->total, 14);
        QCOMPARE(files1.value->payload->data.size(), 10);
        QCOMPARE(files2.value->payload->data.size(), 4);
        // Counts absent optionals on the first page. The three counters are added up, so the check
        // asks for three absent values in all.
        int noBank = 0, noRemark = 0, noName = 0;
        for (const BankStatementDetailDataDetail &f : files1.value->payload->data) {
            noBank += f.bankName ? 0 : 1;
            noRemark += f.description ? 0 : 1;
            noName += f.fileName ? 0 : 1;
        }
        QCOMPARE(noBank + noRemark + noName, 3);
    }

    // Only the pair issued for the service opens its backend.
    void foreignCredentialsGiveNothing()
    {
        ServiceCredentials c = credentials();
        // Signature and app id stay as issued, so the refusal can come from the token alone.
        c.token = QStringLiteral("not-the-issued-token");
        BankSaRepository repository;
        const ApiResult<BankStatementActivityListResponse> list =
            QCoro::waitFor(repository.getBankStatementActivityList(c, m_bizId, 1));
        // A refused request gives neither a value nor an error text, the outcome that replies()
        // calls "nothing". The status check below shows that the request did reach the backend and
        // was answered with 401.
        QVERIFY(!list.value);
        QVERIFY(list.error.isEmpty());
        QCOMPARE(backend().log().last("GET", "/bank-statement/list")->responseStatus, 401);
    }

    void splitCommaSeparated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        // A text of blanks alone gives an empty list, not a list with one empty piece. This is a
        // case of its own, because empty pieces of other texts are kept.
        QTest::newRow("blank") << "   " << QStringList();
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("one word") << " gaji " << QStringList({"gaji"});
        // The text is cut at both commas, giving "gaji", " " and "transfer". Trimming empties the
        // middle piece, and it keeps its place.
        QTest::newRow("blank piece between commas")
            << "gaji, ,transfer" << QStringList({"gaji", "", "transfer"});
        // The comma at the end leaves an empty last piece, so two words give three entries.
        QTest::newRow("ends in a comma")
            << "gaji,transfer," << QStringList({"gaji", "transfer", ""});
        // Only the ends of a piece are trimmed: the two blanks inside "toko  a" survive, the one
        // before the comma goes.
        QTest::newRow("inner blanks kept") << "toko  a ,b" << QStringList({"toko  a", "b"});
    }
    void splitCommaSeparated()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QCOMPARE(BankSaRepository::splitCommaSeparated(text), pieces);
    }

    void processBody_data()
    {
        QTest::addColumn<std::optional<QString>>("windowDressing");
        QTest::addColumn<std::optional<QString>>("supplier");
        QTest::addColumn<std::optional<QString>>("buyer");
        QTest::addColumn<QByteArray>("json");
        // An absent text drops its key from the object, whereas an empty or blank one keeps the
        // key with an empty list. The rows below set the two against each other.
        const std::optional<QString> none;
        // A space, an empty text and a tab are treated alike, so each key appears with [].
        QTest::newRow("three blanks")
            << std::optional<QString>(" ") << std::optional<QString>("")
            << std::optional<QString>("\t")
            << QByteArray(R"({"windowDressing":[],"supplier":[],"buyer":[]})");
        QTest::newRow("only buyer") << none << none << std::optional<QString>("a,b")
                                    << QByteArray(R"({"buyer":["a","b"]})");
        // With all three absent the object is empty. processWithoutTextsSendsNoBody() shows that
        // the request then has no body, not even the two braces.
        QTest::newRow("none") << none << none << none << QByteArray("{}");
    }
    void processBody()
    {
        QFETCH(std::optional<QString>, windowDressing);
        QFETCH(std::optional<QString>, supplier);
        QFETCH(std::optional<QString>, buyer);
        QFETCH(QByteArray, json);
        QCOMPARE(BankSaRepository::processBody(windowDressing, supplier, buyer).toJson(), json);
    }

    // No keyword text at all: the process request goes without a body.
    void processWithoutTextsSendsNoBody()
    {
        const ServiceCredentials c = credentials();
        BankSaRepository repository;
        // No session with this id was created, and the result is ignored: the test is about the
        // request that was recorded.
        QCoro::waitFor(repository.processDokumenKomprehensif(
            c, "amr-x", std::nullopt, std::nullopt, std::nullopt));
        const std::optional<RecordedRequest> r =
            backend().log().last("POST", "/bank-statement/komprehensif/process");
        // Guards the dereference below for the case that no such request was logged.
        QVERIFY(r);
        QCOMPARE(r->bodySize, 0);
    }

    // Passwords: Esensial plain, Komprehensif as a one-element JSON list, an empty one left
    // out of both; the file part carries the file's own name.
    void passwords_data()
    {
        // The names column lists the expected parts in order. An empty sent column means that no
        // password part is expected.
        QTest::addColumn<bool>("komprehensif");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("sent");
        // A quote and a comma in the password show that the plain form neither escapes nor splits
        // it.
        QTest::newRow("esensial") << false << "a\"b,c"
                                  << QStringList(
                                         {"bankStatementId", "bankName", "password", "files"})
                                  << "a\"b,c";
        QTest::newRow("esensial empty")
            << false << "" << QStringList({"bankStatementId", "bankName", "files"}) << "";
        // The same password a"b,c as a JSON list: the quote gains a backslash and the comma stays
        // inside the one element, giving ["a\"b,c"].
        QTest::newRow("komprehensif")
            << true << "a\"b,c" << QStringList({"bankStatementId", "password", "files"})
            << "[\"a\\\"b,c\"]";
        QTest::newRow("komprehensif empty")
            << true << "" << QStringList({"bankStatementId", "files"}) << "";
    }
    void passwords()
    {
        QFETCH(bool, komprehensif);
        QFETCH(QString, password);
        QFETCH(QStringList, names);
        QFETCH(QString, sent);
        MultipartForm form;
        // Nothing is written at this path. Building a form needs the name alone; the file's
        // content is not required for these checks.
        const QString path = m_dir.filePath("Mutasi.PDF");
        if (komprehensif) {
            KomprehensifUploadFile file;
            file.filePath = path;
            file.bankStatementId = "S1";
            file.password = password;
            form = BankSaRepository::komprehensifUploadForm(file);
        } else {
            EsensialUploadFile file;
            file.filePath = path;
            file.bankStatementId = "S1";
            file.bankName = "Bank Mandiri";
            file.password = password;
            form = BankSaRepository::esensialUploadForm(file);
        }
        // Must come before the lookup below. Once the names match, an index found in the expected
        // list is also valid in the form's parts.
        QCOMPARE(partNames(form), names);
        // Skipped for empty passwords, since indexOf would then give -1, which is no index into
        // the parts.
        if (!sent.isEmpty())
            QCOMPARE(form.parts.at(names.indexOf("password")).value, sent);
        // The file is the last part in both forms. Its name keeps the upper-case extension, and
        // the content type is still application/pdf.
        QCOMPARE(form.parts.last().fileName, QStringLiteral("Mutasi.PDF"));
        QCOMPARE(form.parts.last().contentType, QStringLiteral("application/pdf"));
    }

    // Replies as the backend might give them, read by the rules of each call.
    void replies_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("outcome"); // "model", "nothing", "error"
        // An object left open on purpose: each row adds its own members and the closing brace. A
        // rest of "}" alone gives {"status":"success","message":"ok"}.
        const QByteArray env = R"({"status":"success","message":"ok")";
        const auto body = [&](int status, const char *rest) {
            return FailureSwitch::cannedBody(status, env + rest);
        };
        // JSON has one number type, so 12.0 counts as the whole number 12; replies() checks the
        // value for this row. The row also has no page member, which is accepted.
        QTest::newRow("list total 12.0")
            << "list" << body(200, R"(,"payload":{"total":12.0,"data":[]}})") << "model";
        // Here page is present with the wrong type. Unlike a missing page, that rejects the whole
        // answer.
        QTest::newRow("list page as a number")
            << "list" << body(200, R"(,"payload":{"page":2,"data":[]}})") << "error";
        QTest::newRow("list without data")
            << "list" << body(200, R"(,"payload":{"total":1}})") << "error";
        QTest::newRow("list without package")
            << "list"
            << body(
                   200,
                   R"(,"payload":{"total":1,"data":[{"bankStatementId":"B1","status":"SUCCESS_UPLOAD"}]}})")
            << "model";
        // The counterpart of the row above: a missing package is fine, one that is not a text
        // rejects the list.
        QTest::newRow("list package not a text")
            << "list" << body(200, R"(,"payload":{"data":[{"package":1}]}})") << "error";
        // Built without the shared opening, because that already contains a status of the right
        // type.
        QTest::newRow("list status not a text")
            << "list" << FailureSwitch::cannedBody(200, R"({"status":1,"message":"ok"})")
            << "error";
        // Status 200 with a body that is not JSON is a decoding error. The 500 of the next row is
        // a refused request and gives nothing.
        QTest::newRow("list as HTML") << "list" << FailureSwitch::htmlBody(200) << "error";
        QTest::newRow("list refused") << "list" << FailureSwitch::withStatus(500) << "nothing";
        QTest::newRow("detail without data")
            << "detail" << body(200, R"(,"payload":{}})") << "error";
        // The bank list may lack its payload and still be a model, while the detail's payload
        // above may not lack its data.
        QTest::newRow("banks without payload") << "banks" << body(200, "}") << "model";
        QTest::newRow("banks with a null")
            << "banks" << body(200, R"(,"payload":["A",null]})") << "error";
        // The body would decode, but 202 is not among the statuses whose body is read. The rows
        // for 200 and 201 below do reach the decoder.
        QTest::newRow("upload 202 with data")
            << "upload" << body(202, R"(,"data":[]})") << "nothing";
        // An accepted status with an empty body gives nothing, not a decoding error.
        QTest::newRow("upload 201 empty")
            << "upload" << FailureSwitch::cannedBody(201, "") << "nothing";
        QTest::newRow("upload 201 with data")
            << "upload" << body(201, R"(,"data":[{"fileName":"a.pdf","status":1}]})") << "model";
        QTest::newRow("upload data not a list")
            << "upload" << body(200, R"(,"data":{}})") << "error";
        QTest::newRow("komprehensif 202")
            << "komprehensif" << body(202, R"(,"data":{"bankStatementId":"B9"}})") << "nothing";
        QTest::newRow("komprehensif 201")
            << "komprehensif" << body(201, R"(,"data":{"bankStatementId":"B9"}})") << "model";
        QTest::newRow("session status not a number")
            << "session" << body(200, R"(,"payload":{"status":"1"}})") << "error";
        // The download takes 200 but not 201, in contrast to the uploads, although the bytes are
        // the same in both rows.
        QTest::newRow("excel 201") << "excel" << FailureSwitch::cannedBody(201, "PK") << "nothing";
        QTest::newRow("excel 200") << "excel" << FailureSwitch::cannedBody(200, "PK") << "model";
    }
    void replies()
    {
        QFETCH(QString, call);
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, outcome);
        const ServiceCredentials c = credentials();
        BankSaRepository repository;
        // clang-format off
        const QHash<QString, std::pair<QString, QString>> routes{
            {"list",         {"GET",  "/bank-statement/list"}},
            {"detail",       {"GET",  "/bank-statement/detail"}},
            {"banks",        {"GET",  "/bank-statement/bank-names"}},
            {"upload",       {"POST", "/bank-statement/upload"}},
            {"komprehensif", {"POST", "/bank-statement/komprehensif/upload"}},
            {"session",      {"POST", "/bank-statement/generate-session"}},
            {"excel",        {"GET",  "/bank-statement/download/analysis/excel"}},
        };
        // clang-format on
        backend().switches().set(routes[call].first, routes[call].second, failure);
        const QString path = pdf("a.pdf");

        bool model = false;
        QString error;
        // Reduces any of the result types to the two facts the outcome needs: whether there is a
        // value, and the error text.
        const auto take = [&](const auto &r) {
            model = r.value.has_value();
            error = r.error;
        };
        if (call == "list") {
            const auto r = QCoro::waitFor(repository.getBankStatementActivityList(c, m_bizId, 1));
            take(r);
            // Two rows need more than their outcome, so they are picked out by tag and checked
            // against the decoded model.
            if (QTest::currentDataTag() == QByteArray("list total 12.0"))
                QCOMPARE(r.value->payload->total, 12);
            if (QTest::currentDataTag() == QByteArray("list without package"))
                QVERIFY(!r.value->payload->data.at(0).package);
        } else if (call == "detail") {
            take(QCoro::waitFor(repository.getBankStatementActivityDetail(c, "B1", 1)));
        } else if (call == "banks") {
            const auto r = QCoro::waitFor(repository.getListBankNames());
            take(r);
            // The row that gives a model here is the one without a payload, so the payload must be
            // absent and not an empty list.
            if (model)
                QVERIFY(!r.value->payload);
        } else if (call == "upload") {
            // The session id, bank and password stay unset: the canned reply decides the outcome,
            // whatever the form contains.
            EsensialUploadFile file;
            file.filePath = path;
            take(QCoro::waitFor(repository.uploadBankStatement(
                c, BankSaRepository::esensialUploadForm(file), SendProgress())));
        } else if (call == "komprehensif") {
            KomprehensifUploadFile file;
            file.filePath = path;
            const auto r = QCoro::waitFor(repository.uploadDokumenKomprehensif(
                c, BankSaRepository::komprehensifUploadForm(file), SendProgress()));
            take(r);
            if (model)
                QCOMPARE(r.value->data->analysisId, QStringLiteral("B9"));
        } else if (call == "session") {
            take(QCoro::waitFor(
                repository.unggahMutasiRekeningGenerateSession(c, m_bizId, "s", "u")));
        } else {
            // This call gives a plain optional without an error text, so its rows can end only as
            // "model" or "nothing".
            model = QCoro::waitFor(repository.downloadExcelFileBankStatement(c, "B1")).has_value();
        }
        // A value is looked at first, then the error text; having neither is "nothing".
        const QString got = model              ? QStringLiteral("model")
                            : !error.isEmpty() ? QStringLiteral("error")
                                               : QStringLiteral("nothing");
        QCOMPARE(got, outcome);
    }
};

// Creates an application object without a GUI, which is enough for the event loop that waitFor
// runs. The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestBankSaRepository)
#include "tst_bank_sa_repository.moc"
