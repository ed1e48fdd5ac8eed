/*
 * Runs CreditBureauRepository against the local test backend and checks both ends of a call: the
 * request the backend logged and the value the caller gets. A call needs service credentials, so
 * the tests fetch them through the credential step first, then wait for the repository's coroutine
 * and read the log. Uploads use small PDFs written to a temporary folder. The session test relies
 * on prepare() having emptied the bureau data, since it counts sessions and files. The reply table
 * arms one canned answer per row and sorts what comes back into model, error or nothing.
 */
#include "data/api/repository/credit_bureau_repository.h"
#include "support/backend_test_environment.h"
#include "support/test_support.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

// QTest keeps table cells by metatype; this makes the enum usable in addColumn<CreditBureau>() and
// QFETCH.
Q_DECLARE_METATYPE(CreditBureau)

namespace {

// Gives an empty list when the file can't be opened or isn't a JSON array. The caller checks the
// count, so missing vectors fail the test rather than skip its loop.
QStringList naughtyStrings()
{
    QFile file(TestSupport::vectorsDir() + QStringLiteral("/naughty-strings/blns.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList strings;
    // The array is returned by value and lives for the whole loop, though the document it came
    // from is a temporary. An element that is no string would become an empty one.
    for (const QJsonValue &v : QJsonDocument::fromJson(file.readAll()).array())
        strings << v.toString();
    return strings;
}

// Declares the column only; the calling _data() function adds the rows. The name must match the
// variable in QFETCH.
void addBureaus()
{
    QTest::addColumn<CreditBureau>("bureau");
}

} // namespace

class TestCreditBureauRepository : public BackendTestCase
{
    Q_OBJECT

private:
    // Holds what pdf() writes. The folder goes away with the test object, so paths stay valid
    // between rows and tests.
    QTemporaryDir m_dir;
    QString m_bizId;

    // Emptying creditBureaus matters for sessionRoundTrip, which expects a total of 1 and its own
    // session in first place.
    void prepare() override
    {
        m_bizId = backend().withData([](const SampleData &data) { return data.bank.bizId; });
        backend().withData([](SampleData &data) { data.creditBureaus.clear(); });
        env().signIn(env().admin());
    }

    // The credential step as a screen runs it, with the sample app's id stored.
    ServiceCredentials credentials(CreditBureau bureau)
    {
        const CredentialService service = CreditBureauApi::credentialService(bureau);
        const QString code = appCodeOf(service);
        // The id leaves withData() as a plain QString, so no pointer into the sample data is kept.
        const QString appId =
            backend().withData([&](SampleData &data) { return data.appByCode(code)->appId; });
        // Stored under the service's own code, and before the step below runs.
        store().saveAppIdByCode(code, appId);
        const CredentialRequest request(service);
        const std::optional<ServiceCredentials> c =
            QCoro::waitFor(ServiceCredentialStep::obtain(request));
        // A step that gives nothing yields default-constructed credentials. There is no report
        // here; it is up to the caller to check the reply it gets with them.
        return c.value_or(ServiceCredentials());
    }

    // Returns the full path, or an empty one when the file can't be opened or written in full.
    // QVERIFY can't be used here, as it returns without a value. Calling again with the same name
    // overwrites the file.
    QString pdf(const QString &name, const QByteArray &bytes = "%PDF-1.4\n%%EOF\n")
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        // write() gives the number of bytes written, or -1 on error, so one comparison covers a
        // short write and a failed one.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
        // f closes and flushes when it leaves scope, so the bytes are on disk before the caller
        // opens the path.
        return path;
    }

    QString path(CreditBureau bureau, const char *tail)
    {
        return CreditBureauApi::pathPrefix(bureau) + QLatin1String(tail);
    }

    // One upload from start to end, with credentials obtained anew on each call. The form and the
    // repository are locals that outlive the coroutine, because waitFor() returns only when it has
    // finished.
    ApiResult<CreditUploadResponse> upload(CreditBureau bureau, const CreditUploadFile &file)
    {
        const MultipartForm form = CreditBureauRepository::uploadForm(bureau, file);
        CreditBureauRepository repository(bureau);
        return QCoro::waitFor(repository.uploadDokumen(credentials(bureau), form, SendProgress()));
    }

private Q_SLOTS:
    // Three files into one session, processed, listed and downloaded: each request has the
    // shape the backend reads, with the service credentials.
    void sessionRoundTrip_data()
    {
        addBureaus();
        QTest::newRow("pefindo") << CreditBureau::pefindo;
        QTest::newRow("slik") << CreditBureau::slik;
    }
    void sessionRoundTrip()
    {
        // One body serves both bureaus: paths and the id's field name are derived from the row's
        // bureau.
        QFETCH(CreditBureau, bureau);
        // The field that carries the session id is named per bureau. The same key is a form part
        // in uploads and a query item in the other calls.
        const QString idKey = QString::fromLatin1(CreditBureauApi::idKey(bureau));
        const ServiceCredentials c = credentials(bureau);
        CreditBureauRepository repository(bureau);

        // Without an analysisId this upload opens a session, and the reply brings the new id.
        CreditUploadFile first;
        first.filePath = pdf("laporan satu.pdf");
        first.sessionName = "Sesi Maret";
        first.userId = env().admin().userId;
        first.bizId = m_bizId;
        first.bankCode = "BK01";
        first.password = "rahasia";
        const ApiResult<CreditUploadResponse> opened = upload(bureau, first);
        QVERIFY2(opened.value && opened.value->data, qPrintable(opened.error));
        // A missing id and an empty one both stop the test here, since every later step is
        // addressed by it.
        const QString id = opened.value->data->analysisId.value_or(QString());
        QVERIFY(!id.isEmpty());

        // Only the id and the file are set, so these uploads join the session instead of opening
        // one. Each reply must repeat the same id.
        CreditUploadFile later;
        later.analysisId = id;
        for (const char *name : {"dua.pdf", "tiga.pdf"}) {
            later.filePath = pdf(name);
            const ApiResult<CreditUploadResponse> joined = upload(bureau, later);
            QVERIFY(joined.value && joined.value->data);
            QCOMPARE(joined.value->data->analysisId, id);
        }

        // One opening upload and two joining ones make 3; index 0 is the opening one.
        const QList<RecordedRequest> uploads =
            backend().log().find("POST", path(bureau, "/upload"));
        QCOMPARE(uploads.size(), 3);
        QStringList names;
        for (const RecordedPart &part : uploads.at(0).parts)
            names << part.name;
        // List equality covers the order of the parts as well as their names, with the file last.
        QCOMPARE(names,
                 QStringList({"sessionName", "userId", "bizId", "bankCode", "password", "files"}));
        QCOMPARE(uploads.at(0).part("sessionName")->content, QByteArray("Sesi Maret"));
        QCOMPARE(uploads.at(0).part("bankCode")->content, QByteArray("BK01"));
        // The password travels as JSON text, not bare: rahasia goes out as ["rahasia"].
        QCOMPARE(uploads.at(0).part("password")->content, QByteArray(R"(["rahasia"])"));
        // Just the file's own name, its space kept, without the temporary folder.
        QCOMPARE(uploads.at(0).part("files")->fileName, QStringLiteral("laporan satu.pdf"));
        QCOMPARE(uploads.at(0).part("files")->contentType, QStringLiteral("application/pdf"));
        for (int i : {1, 2}) {
            names.clear();
            for (const RecordedPart &part : uploads.at(i).parts)
                names << part.name;
            QCOMPARE(names, QStringList({idKey, "files"}));
            QCOMPARE(uploads.at(i).part(idKey)->content, id.toUtf8());
        }
        // upload() fetched its own credentials for each file, so matching c also shows that
        // repeated steps give the same signature, token and app id.
        for (const RecordedRequest &r : uploads) {
            QCOMPARE(r.header("tc-x-signature"), c.signature.toUtf8());
            QCOMPARE(r.header("tc-x-token"), c.token.toUtf8());
            QCOMPARE(r.header("app-id"), c.appId.toUtf8());
            QVERIFY(r.bearerToken().size() > 0);
        }

        const ApiResult<CreditPublishResponse> published =
            QCoro::waitFor(repository.publish(c, id));
        QVERIFY(published.value && published.value->payload);
        QCOMPARE(published.value->payload->analysisId, id);
        const ApiResult<CreditRefreshResponse> refreshed =
            QCoro::waitFor(repository.refreshStatusActivityList(c, id));
        QVERIFY(refreshed.value && refreshed.value->payload);
        // publish() posts to /process and refreshStatusActivityList() to /refresh. Both carry the
        // id in the query and send no body.
        for (const char *tail : {"/process", "/refresh"}) {
            const std::optional<RecordedRequest> r =
                backend().log().last("POST", path(bureau, tail));
            QVERIFY(r);
            // The raw query is compared, so the escaping counts too: an id like a/b would have to
            // arrive as a%2Fb.
            QCOMPARE(r->query, idKey.toUtf8() + "=" + QUrl::toPercentEncoding(id));
            QCOMPARE(r->bodySize, 0);
        }

        const ApiResult<CreditActivityListResponse> list =
            QCoro::waitFor(repository.getActivityList(c, m_bizId, 1));
        QVERIFY2(list.value && list.value->payload, qPrintable(list.error));
        // The list counts sessions, so three files in one session still give 1.
        QCOMPARE(list.value->payload->total, 1);
        QCOMPARE(list.value->payload->data.at(0).analysisId, id);
        QCOMPARE(list.value->payload->data.at(0).sessionName, QStringLiteral("Sesi Maret"));
        QCOMPARE(list.value->payload->data.at(0).status, QStringLiteral("PROCESSING_PUBLISH"));
        // The call passes only bank and page; the sort direction and the page size of 10 are added
        // by the repository.
        QCOMPARE(backend().log().last("GET", path(bureau, "/list"))->query,
                 "bizId=" + QUrl::toPercentEncoding(m_bizId) +
                     "&orderDirection=DESC&page=1&pageSize=10");

        const ApiResult<CreditActivityDetailResponse> detail =
            QCoro::waitFor(repository.getActivityDetail(c, id, 1));
        QVERIFY2(detail.value && detail.value->payload, qPrintable(detail.error));
        // The detail counts files: the first one, dua.pdf and tiga.pdf.
        QCOMPARE(detail.value->payload->total, 3);
        QCOMPARE(backend().log().last("GET", path(bureau, "/detail"))->query,
                 idKey.toUtf8() + "=" + QUrl::toPercentEncoding(id) +
                     "&orderDirection=DESC&page=1&pageSize=10");
        const QString fileId = detail.value->payload->data.at(0).fileId.value_or(QString());

        // The workbook is asked for by session id, the PDF below by file id. An .xlsx file is a
        // ZIP archive, hence the leading PK.
        const std::optional<DownloadedBody> excel =
            QCoro::waitFor(repository.downloadExcelFile(c, id));
        QVERIFY(excel && excel->head(2).startsWith("PK"));
        const std::optional<DownloadedBody> report =
            QCoro::waitFor(repository.downloadPdfFile(c, fileId));
        QVERIFY(report && report->head(4).startsWith("%PDF"));
        QCOMPARE(backend().log().last("GET", path(bureau, "/download/pdf-file"))->query,
                 "fileId=" + QUrl::toPercentEncoding(fileId));
    }

    // Only the signature and token issued for the service open its backend.
    void foreignCredentialsGiveNothing()
    {
        // Only the token is changed; signature and app id stay valid, so the refusal hangs on the
        // token alone.
        ServiceCredentials c = credentials(CreditBureau::pefindo);
        c.token = QStringLiteral("not-the-issued-token");
        CreditBureauRepository repository(CreditBureau::pefindo);
        const ApiResult<CreditActivityListResponse> list =
            QCoro::waitFor(repository.getActivityList(c, m_bizId, 1));
        QVERIFY(!list.value);
        // A refused request has neither a value nor an error text. The error is kept for replies
        // that arrive but can't be read.
        QVERIFY(list.error.isEmpty());
        QCOMPARE(backend().log().last("GET", "/pefindo/list")->responseStatus, 401);
        // SLIK's pair does not open Pefindo's backend either.
        const ServiceCredentials slik = credentials(CreditBureau::slik);
        // Genuine credentials this time, but issued for the other service than the one this
        // repository talks to.
        QVERIFY(!QCoro::waitFor(repository.getActivityList(slik, m_bizId, 1)).value);
    }

    // The part's file name is the file's own name; typed passwords of any content go out as
    // a one-element JSON array that reads back as typed.
    void passwordsAndNames()
    {
        const QStringList strings = naughtyStrings();
        // The floor of 400 also catches a list that has been cut short.
        QVERIFY2(strings.size() > 400, "naughty-strings vectors missing");
        CreditUploadFile file;
        file.filePath = pdf("Laporan.PDF");
        // With an id set the parts are id, password and file, which puts the password at index 1
        // below.
        file.analysisId = "S1";
        for (const QString &password : strings) {
            file.password = password;
            // uploadForm() only builds the form, so this loop sends nothing to the backend.
            const MultipartForm form = CreditBureauRepository::uploadForm(CreditBureau::slik, file);
            const QList<MultipartPart> &parts = form.parts;
            // An empty password gets no part at all, leaving the id and the file.
            if (password.isEmpty()) {
                QCOMPARE(parts.size(), 2);
                continue;
            }
            QCOMPARE(parts.size(), 3);
            QCOMPARE(parts.at(1).name, QStringLiteral("password"));
            // Parsing the value back checks its meaning, however the writer chose to escape it.
            const QJsonDocument doc = QJsonDocument::fromJson(parts.at(1).value.toUtf8());
            QVERIFY(doc.isArray());
            QCOMPARE(doc.array().size(), 1);
            QCOMPARE(doc.array().at(0).toString(), password);
        }
        QCOMPARE(CreditBureauRepository::uploadForm(CreditBureau::slik, file).parts.last().fileName,
                 QStringLiteral("Laporan.PDF"));
        // Sent through the wire too: a password with quotes and a line break arrives escaped.
        file.password = QStringLiteral("a\"b\\c\nd");
        // S1 exists only in the forms above. Without it this upload opens a session of its own.
        file.analysisId.clear();
        QVERIFY(upload(CreditBureau::slik, file).value);
        // The quote, the backslash and the line break each become two characters: 7 typed
        // characters turn into 10, or 14 with the brackets and outer quotes.
        QCOMPARE(backend().log().last("POST", "/slik/upload")->part("password")->content,
                 QByteArray("[\"a\\\"b\\\\c\\nd\"]"));
    }

    // Replies as the backend might give them, read by the rules of each call.
    void replies_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("outcome"); // "model", "nothing", "error"
        // Left open on purpose: each row adds either the closing brace alone or more members and
        // then the brace.
        const QByteArray env = R"({"status":"success","message":"ok")";
        QTest::newRow("list without payload")
            << "list" << FailureSwitch::cannedBody(200, env + "}") << "model";
        // The readers are strict by field: page must be text, while total is a number whose
        // fraction is cut, 12.7 giving 12. The next row sends page as a number and fails.
        QTest::newRow("list total 12.7 and page as text")
            << "list"
            << FailureSwitch::cannedBody(200,
                                         env + R"(,"payload":{"page":"2","total":12.7,"data":[]}})")
            << "model";
        QTest::newRow("list page as a number")
            << "list" << FailureSwitch::cannedBody(200, env + R"(,"payload":{"page":2,"data":[]}})")
            << "error";
        // The payload may be absent, but once present it must have its data list.
        QTest::newRow("list without its data list")
            << "list" << FailureSwitch::cannedBody(200, env + R"(,"payload":{"total":1}})")
            << "error";
        QTest::newRow("list without message")
            << "list" << FailureSwitch::cannedBody(200, R"({"status":"success"})") << "error";
        QTest::newRow("list as HTML") << "list" << FailureSwitch::htmlBody(200) << "error";
        // An empty body counts as no answer, unlike the HTML page above, which is an answer that
        // can't be read.
        QTest::newRow("list empty body")
            << "list" << FailureSwitch::cannedBody(200, "") << "nothing";
        QTest::newRow("list refused") << "list" << FailureSwitch::withStatus(500) << "nothing";
        // An upload accepts 201 but not 202, though both rows send the same body.
        QTest::newRow("upload 201 with a session")
            << "upload" << FailureSwitch::cannedBody(201, env + R"(,"data":{"pefindoId":"P9"}})")
            << "model";
        QTest::newRow("upload 202 with a session")
            << "upload" << FailureSwitch::cannedBody(202, env + R"(,"data":{"pefindoId":"P9"}})")
            << "nothing";
        QTest::newRow("upload 200 empty")
            << "upload" << FailureSwitch::cannedBody(200, "") << "nothing";
        QTest::newRow("upload as HTML") << "upload" << FailureSwitch::htmlBody(200) << "error";
        QTest::newRow("upload failed") << "upload" << FailureSwitch::withStatus(500) << "nothing";
        QTest::newRow("process without payload")
            << "process" << FailureSwitch::cannedBody(200, env + "}") << "model";
        QTest::newRow("process payload not an object")
            << "process" << FailureSwitch::cannedBody(200, env + R"(,"payload":[]})") << "error";
        // An empty answer is no workbook: it is told, never saved as a file.
        QTest::newRow("excel 200 empty")
            << "excel" << FailureSwitch::cannedBody(200, "") << "nothing";
        // Unlike an upload, a download does not accept 201, even with bytes in the body.
        QTest::newRow("excel 201") << "excel" << FailureSwitch::cannedBody(201, "PK") << "nothing";
        QTest::newRow("pdf refused") << "pdf" << FailureSwitch::withStatus(404) << "nothing";
    }
    void replies()
    {
        QFETCH(QString, call);
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, outcome);
        const ServiceCredentials c = credentials(CreditBureau::pefindo);
        PefindoRepository repository;
        // The last branch stands for "pdf", so a misspelt call name in the table would end up
        // there.
        const QString route = call == "list"      ? "/pefindo/list"
                              : call == "upload"  ? "/pefindo/upload"
                              : call == "process" ? "/pefindo/process"
                              : call == "excel"   ? "/pefindo/download/analysis/excel"
                                                  : "/pefindo/download/pdf-file";
        const QString method = call == "upload" || call == "process" ? "POST" : "GET";
        // The switch is keyed by method and route, so both must match what the repository sends.
        backend().switches().set(method, route, failure);

        bool model = false;
        QString error;
        if (call == "list") {
            const auto r = QCoro::waitFor(repository.getActivityList(c, m_bizId, 1));
            model = r.value.has_value();
            error = r.error;
            // Comparing with a QByteArray compares the text of the tag, not two pointers.
            if (QTest::currentDataTag() == QByteArray("list total 12.7 and page as text")) {
                QCOMPARE(r.value->payload->total, 12);
                QCOMPARE(r.value->payload->page, QStringLiteral("2"));
            }
            if (QTest::currentDataTag() == QByteArray("list without payload"))
                QVERIFY(!r.value->payload);
        } else if (call == "upload") {
            CreditUploadFile file;
            file.filePath = pdf("a.pdf");
            const auto r = upload(CreditBureau::pefindo, file);
            model = r.value.has_value();
            error = r.error;
            // The reply names the id pefindoId; the model gives it as analysisId.
            if (model)
                QCOMPARE(r.value->data->analysisId, QStringLiteral("P9"));
        } else if (call == "process") {
            const auto r = QCoro::waitFor(repository.publish(c, "P9"));
            model = r.value.has_value();
            error = r.error;
            if (model)
                QVERIFY(!r.value->payload);
        } else {
            // Downloads return a bare optional with no error text, so their rows can end only in
            // model or nothing.
            const auto r = call == "excel" ? QCoro::waitFor(repository.downloadExcelFile(c, "P9"))
                                           : QCoro::waitFor(repository.downloadPdfFile(c, "F1"));
            model = r.has_value();
            if (model && call == "excel")
                QVERIFY(r->isEmpty());
        }
        // A value wins, then an error text; with neither, the call gave nothing.
        const QString got = model              ? QStringLiteral("model")
                            : !error.isEmpty() ? QStringLiteral("error")
                                               : QStringLiteral("nothing");
        QCOMPARE(got, outcome);
    }
};

// Starts a QCoreApplication without a GUI, which still provides the event loop. The .moc include
// below is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestCreditBureauRepository)
#include "tst_credit_bureau_repository.moc"
