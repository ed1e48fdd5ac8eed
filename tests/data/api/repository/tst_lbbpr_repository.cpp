/*
 * Tests LbbprRepository from three sides: how its models read JSON, what its requests look like on
 * the wire, and which replies count. prepare() supplies a password setting, a signed-in user, the
 * credentials and sample data, then clears the request log. The request tests make a call and read
 * back the logged request, comparing order as well as content. The reply tests set a failure
 * switch on a route before calling and reduce the result to a word or a flag.
 */
#include "data/api/repository/lbbpr_repository.h"
#include "support/backend_test_environment.h"
#include "support/test_support.h"
#include "system/services/app_local_storage.h"
#include "system/services/service_credentials.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Serves both as the setting the repository reads and as the text the tests look for in the query
// and the log. Digits need no percent-encoding, so it looks the same in each place.
constexpr char kPass[] = "0123456789";

// The names and values of the three service headers, in the order they arrived.
QList<QPair<QByteArray, QByteArray>> serviceHeaders(const RecordedRequest &request)
{
    QList<QPair<QByteArray, QByteArray>> out;
    for (const auto &header : request.headers) {
        // Lower-cased so that matching and comparison do not depend on the spelling used on the
        // wire. Values are left as they are, and a header sent twice would appear twice.
        const QByteArray name = header.first.toLower();
        if (name == "tc-x-signature" || name == "tc-x-token" || name == "app-id")
            out.append({name, header.second});
    }
    return out;
}

// Keeps the order and any repeated names, so a comparison with a fixed list checks both.
QStringList queryNames(const RecordedRequest &request)
{
    QStringList names;
    for (const auto &item : request.queryItems)
        names << item.first;
    return names;
}

// What a decoding gave: "value", "nothing" or "error".
template<typename T>
QString outcomeOf(const ApiResult<T> &result)
{
    // A value is enough, even one without a payload: a list reply with only status and message
    // counts as "value".
    if (result.value)
        return QStringLiteral("value");
    return result.error.isEmpty() ? QStringLiteral("nothing") : QStringLiteral("error");
}

} // namespace

class TestLbbprRepository : public BackendTestCase
{
    Q_OBJECT

private:
    LbbprRepository m_repository;
    // The app id with the signature and token issued for it. Tests pass it unchanged, or copy it
    // before altering a field.
    LbbprCallCredentials m_credentials;
    QString m_bankCode;

    // The password setting goes in before any call is made, and the app id is stored before
    // credentials are requested for it. Clearing the log last keeps the setup requests away from
    // lastRequest().
    void prepare() override
    {
        env().addSettings(QByteArray("TALVYN_CONNECT_LBBPR_PASS=") + kPass + '\n');
        env().signIn(env().admin());
        // A fixed id, so that listRequestShape() can expect it literally in the app-id header.
        store().saveAppIdByCode(QStringLiteral("LBBPR"), QStringLiteral("app-lbbpr"));
        const CredentialRequest request(CredentialService::lbbpr);
        const std::optional<ServiceCredentials> credentials =
            QCoro::waitFor(ServiceCredentialStep::obtain(request));
        QVERIFY(credentials);
        // Filled by position: app id, signature, token. All three are text, so a changed order
        // would still compile and show up only in the headers.
        m_credentials = {credentials->appId, credentials->signature, credentials->token};
        m_bankCode = backend().withData([](const SampleData &data) { return data.bank.bankCode; });
        backend().withData([](SampleData &data) { data.lbbpr = LbbprSampleData::standard(); });
        backend().log().clear();
    }

    // The one request of the path in the log.
    RecordedRequest lastRequest(const QString &method, const QString &path)
    {
        const std::optional<RecordedRequest> request = backend().log().last(method, path);
        // With no matching request this is a default object, so the comparison that follows fails
        // normally where an empty optional would be dereferenced.
        return request.value_or(RecordedRequest{});
    }

private Q_SLOTS:
    // Reading rules that need no backend.
    void readers()
    {
        // Feeds JSON straight to the models. Whole numbers written as 2.0 and 3.0 are read as
        // integers, and an optional field is empty both when it is null and when its key is
        // absent.
        QString error;
        const auto list = LbbprListResponse::fromJson(
            QJsonDocument::fromJson(R"({"status":"s","message":"m","payload":{"total":2.0,"data":[
                {"month":3.0,"year":2024,"uploaded":12,"updated_at":null}]}})")
                .object(),
            &error);
        QVERIFY2(list && list->payload, qPrintable(error));
        QCOMPARE(list->payload->total, 2);
        QCOMPARE(list->payload->data.constFirst().month, 3);
        // This key is absent from the entry, while updated_at below is present but null; both end
        // as nullopt.
        QCOMPARE(list->payload->data.constFirst().totalRequiredData, std::nullopt);
        QCOMPARE(list->payload->data.constFirst().updatedAt, std::nullopt);

        // A payload may lack its total, and an empty data array is still a payload.
        const auto empty = LbbprListResponse::fromJson(
            QJsonDocument::fromJson(R"({"status":"s","message":"m","payload":{"data":[]}})")
                .object());
        QVERIFY(empty && empty->payload && empty->payload->data.isEmpty());
        // A null payload gives a model without one and is no decoding error.
        const auto without = LbbprListResponse::fromJson(
            QJsonDocument::fromJson(R"({"status":"s","message":"m","payload":null})").object());
        QVERIFY(without && !without->payload);

        // The figures are text. A null kyd_baki_debet and a missing figure both become "0", while
        // "0.81" is kept as written.
        const auto ldr = DashboardOverviewLDRResponse::fromJson(
            QJsonDocument::fromJson(R"({"status":"s","message":"m","payload":[
                {"Period":"2025-07","kyd_baki_debet":null,"LDR":"0.81"}]})")
                .object());
        QVERIFY(ldr && ldr->payload);
        const OverviewLDRData expected{"2025-07", "0", "0", "0.81"};
        QCOMPARE(ldr->payload->constFirst(), expected);
        // Written back, the answer reads the same.
        QCOMPARE(DashboardOverviewLDRResponse::fromJson(ldr->toJson())->payload, ldr->payload);
        // The same round trip for the list entries, whose empty optional fields must survive being
        // written and read again.
        QCOMPARE(LbbprListResponse::fromJson(list->toJson())->payload->data, list->payload->data);
    }

    // The list asks for bankCode, orderDirection, page and pageSize 6, in that order, and
    // every call hands over the pair and the app id in the order the backend documents.
    void listRequestShape()
    {
        // Page 2 is asked for because it is the short one, so the page size shows in the result as
        // well as in the query.
        const ApiResult<LbbprListResponse> result =
            QCoro::waitFor(m_repository.getListDataLbbpr(m_credentials, m_bankCode, "DESC", 2));
        QVERIFY2(result.value && result.value->payload, qPrintable(result.error));
        const RecordedRequest request = lastRequest("GET", "/lbbpr/list");
        // Compared as raw text, which fixes the order of the parameters and not only their values.
        QCOMPARE(request.query,
                 "bankCode=" + m_bankCode.toUtf8() + "&orderDirection=DESC&page=2&pageSize=6");
        const QList<QPair<QByteArray, QByteArray>> expected{
            {"tc-x-signature", m_credentials.signature.toUtf8()},
            {"tc-x-token", m_credentials.token.toUtf8()},
            {"app-id", "app-lbbpr"}};
        QCOMPARE(serviceHeaders(request), expected);
        QVERIFY(request.bearerToken().size() > 0);
        // 8 sample periods: the second page holds the last two, newest first.
        QCOMPARE(result.value->payload->total, 8);
        QCOMPARE(result.value->payload->data.size(), 2);
        QCOMPARE(result.value->payload->data.at(0).month, 9);
    }

    // The order of the parameters is not the same for each call: the file list puts bankCode
    // first, while the archive download puts it last.
    void otherRequestShapes()
    {
        QVERIFY(QCoro::waitFor(m_repository.getLbbprSummary(m_credentials, m_bankCode)).value);
        QCOMPARE(lastRequest("GET", "/lbbpr/summary").query, "bankCode=" + m_bankCode.toUtf8());

        const auto files =
            QCoro::waitFor(m_repository.getListLbbprFile(m_credentials, m_bankCode, 3, 2024));
        QVERIFY(files.value && files.value->payload);
        // The file list lives at the bare /lbbpr path; month and year select the period.
        QCOMPARE(lastRequest("GET", "/lbbpr").query,
                 "bankCode=" + m_bankCode.toUtf8() + "&month=3&year=2024");
        // The total is a figure of its own and not the number of entries: 41 files are reported
        // while 6 are listed.
        QCOMPARE(files.value->payload->totalFiles, 41);
        QCOMPARE(files.value->payload->data.size(), 6);

        const auto zip =
            QCoro::waitFor(m_repository.downloadLbbprZip(m_credentials, m_bankCode, 3, 2024));
        QVERIFY(zip.download);
        // A zip archive begins with the letters PK, so this tells an archive from an error text.
        QVERIFY(zip.download->data.head(2).startsWith("PK"));
        QCOMPARE(lastRequest("GET", "/lbbpr/download").query,
                 "month=3&year=2024&bankCode=" + m_bankCode.toUtf8());
    }

    // "pass", "officeCode", "bankCode", "order", "pageSize", in that order, whatever the bank;
    // the debug log never shows the pass value.
    void totalAssetsQuery_data()
    {
        QTest::addColumn<QString>("bankCode");
        // An empty cell stands for the sample bank, whose code the test takes from m_bankCode.
        QTest::newRow("sample bank") << QString();
        QTest::newRow("another bank") << QStringLiteral("700999");
    }
    void totalAssetsQuery()
    {
        QFETCH(QString, bankCode);
        if (bankCode.isEmpty())
            bankCode = m_bankCode;
        // Has to exist before the call, so that the lines logged while the request is sent are
        // captured.
        TestSupport::LogCapture log;
        const auto result =
            QCoro::waitFor(m_repository.getDashboardTotalAsset(m_credentials, bankCode));
        QVERIFY2(result.value && result.value->payload, qPrintable(result.error));
        const RecordedRequest request = lastRequest("GET", "/lbbpr/total-assets");
        QCOMPARE(queryNames(request),
                 (QStringList{"pass", "officeCode", "bankCode", "order", "pageSize"}));
        // Only bankCode varies between the rows; officeCode stays "1" for the other bank too.
        const QList<QPair<QString, QString>> expected{{"pass", kPass},
                                                      {"officeCode", "1"},
                                                      {"bankCode", bankCode},
                                                      {"order", "DESC"},
                                                      {"pageSize", "25"}};
        QCOMPARE(request.queryItems, expected);
        const QString logged = log.lines().join('\n');
        // The value of pass is masked, but the parameter after it is still readable in the log.
        // The next check looks for the plain value in all captured lines.
        QVERIFY2(logged.contains("/lbbpr/total-assets?pass=***&officeCode=1"), qPrintable(logged));
        QVERIFY(!logged.contains(QLatin1String(kPass)));
    }

    // Every series reaches its path with the bank code alone and reads the sample entries.
    void dashboardSeries()
    {
        // Generic because each series has its own response type. The task is moved on since QCoro
        // tasks cannot be copied. A failing check returns from the lambda alone, so the remaining
        // series are still tried. The path is put in front of the error to tell which one failed.
        const auto check = [this](auto task, const char *path, int expectedEntries) {
            const auto result = QCoro::waitFor(std::move(task));
            QVERIFY2(result.value && result.value->payload,
                     qPrintable(QString::fromLatin1(path) + result.error));
            QCOMPARE(result.value->payload->size(), expectedEntries);
            QCOMPARE(result.value->payload->constFirst().period, QStringLiteral("2025-01"));
            // Total assets sends more than the bank code; totalAssetsQuery() covers its query.
            if (QLatin1String(path) != QLatin1String("/lbbpr/total-assets"))
                QCOMPARE(lastRequest("GET", QString::fromLatin1(path)).query,
                         "bankCode=" + m_bankCode.toUtf8());
        };
        const LbbprCallCredentials c = m_credentials;
        const QString b = m_bankCode;
        // clang-format off
        check(m_repository.getDashboardTotalAsset(c, b), "/lbbpr/total-assets", 6);
        check(m_repository.getDashboardKomposisiNilaiAset(c, b), "/lbbpr/komposisi-nilai-aset", 6);
        check(m_repository.getDashboardRasioSolvabilitas(c, b), "/lbbpr/rasio-solvabilitas", 6);
        check(m_repository.getDashboardOvvLabaBeban(c, b), "/lbbpr/laba-dan-beban", 6);
        check(m_repository.getLabaRugiTahunBerjalan(c, b), "/lbbpr/laba-rugi-tahun-berjalan", 6);
        check(m_repository.getDashboardRasioLikuiditas(c, b), "/lbbpr/rasio-likuiditas", 6);
        // The path says "aspek" where the method says "Aset". The log is searched by this exact
        // text, so it has to stay as it is.
        check(m_repository.getDashboardAsetLancarVsKewajibanLancar(c, b), "/lbbpr/aspek-lancar-vs-kewajiban-lancar", 6);
        check(m_repository.getDashboardOverviewLdr(c, b), "/lbbpr/ldr", 6);
        check(m_repository.getDashboardKreditDiberikanVsDanaPihakKetiga(c, b), "/lbbpr/kredit-diberikan-vs-dana-pihak-ketiga", 6);
        check(m_repository.getDashboardReturnOnAsset(c, b), "/lbbpr/return-on-asset", 6);
        check(m_repository.getDashboardOverviewBopo(c, b), "/lbbpr/bopo", 6);
        check(m_repository.getDashboardBebanOperasionalVsPendapatanOperasional(c, b), "/lbbpr/beban-operasional-vs-pendapatan-operasional", 6);
        check(m_repository.getDashboardKualitasAktivaProduktif(c, b), "/lbbpr/kualitas-aktiva-produktif", 6);
        // clang-format on
        const auto kap = QCoro::waitFor(m_repository.getDashboardKualitasAktivaProduktif(c, b));
        // The figure stays text, which keeps its last zero; a number would come back as 1020.5.
        QCOMPARE(kap.value->payload->constFirst().kap, QStringLiteral("1020.50"));
    }

    // The form: four text fields, then one "files" part per file under its bare name.
    void uploadForm()
    {
        // Puts the three files at different depths, so that a directory left in a part name would
        // show. The extensions cover .TXT in capitals, .txt and one that is not plain text.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("a/b"));
        const QStringList paths{dir.filePath("a/b/LBBPRK-0100.TXT"),
                                dir.filePath("a/report.txt"),
                                dir.filePath("notes.csv")};
        for (const QString &path : paths) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("row\n");
        }
        // The outcomes are keyed by bare file name. The first file has no entry and is expected to
        // come back as PENDING_UPLOAD. The two failures differ in that only one has an error code.
        backend().withData([](SampleData &data) {
            data.lbbpr.uploadOutcomes.insert("report.txt",
                                             {"FAILED_UPLOAD", QStringLiteral("INVALID_HEADER")});
            data.lbbpr.uploadOutcomes.insert("notes.csv", {"FAILED_UPLOAD", std::nullopt});
        });
        // Static, so the form can be built without a repository object. The paths keep their order
        // as parts.
        const MultipartForm form =
            LbbprRepository::uploadForm(3, 2024, m_bankCode, "BPR Sumber Rejeki", paths);
        const auto result = QCoro::waitFor(m_repository.uploadLbbprFile(m_credentials, form));
        QVERIFY2(result.value && result.value->data, qPrintable(result.error));

        const RecordedRequest request = lastRequest("POST", "/lbbpr/upload");
        QVERIFY(request.multipart);
        QList<QStringList> parts;
        // Flattens each part to name, file name, type and content so that one comparison covers
        // them all. The file parts are expected with empty content although each file holds a
        // line, so this says nothing about the bytes sent.
        for (const RecordedPart &part : request.parts)
            parts.append(
                {part.name, part.fileName, part.contentType, QString::fromUtf8(part.content)});
        // clang-format off
        const QList<QStringList> expected{
            {"month", "", "", "3"},
            {"year", "", "", "2024"},
            {"bankCode", "", "", m_bankCode},
            {"bizName", "", "", "BPR Sumber Rejeki"},
            {"files", "LBBPRK-0100.TXT", "text/plain", ""},
            {"files", "report.txt", "text/plain", ""},
            {"files", "notes.csv", "application/octet-stream", ""},
        };
        // clang-format on
        QCOMPARE(parts, expected);
        QCOMPARE(serviceHeaders(request).size(), 3);

        const QList<UploadLbbprFileDataDetail> &data = *result.value->data;
        // The answers follow the order of the files in the form, which lets the checks go by
        // position.
        QCOMPARE(data.size(), 3);
        QCOMPARE(data.at(0).status, QStringLiteral("PENDING_UPLOAD"));
        QCOMPARE(data.at(1).errorCode, QStringLiteral("INVALID_HEADER"));
        // A failure without a reason stays nullopt and does not become an empty text.
        QCOMPARE(data.at(2).errorCode, std::nullopt);
    }

    // How the answers of a misbehaving backend read: a value, nothing, or a decoding error.
    void replies_data()
    {
        // The operation picks the call in replies(). A row's outcome depends on the status first
        // and the body second: a status that is not accepted, or an empty body, gives "nothing",
        // while a body of the wrong shape gives "error".
        QTest::addColumn<QString>("operation");
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("outcome");

        // Answers with status 200, so these rows test the decoding and not the status.
        const auto canned = [](const char *body) { return FailureSwitch::cannedBody(200, body); };
        // clang-format off
        QTest::newRow("list: no payload") << "list" << canned(R"({"status":"success","message":"OK"})") << "value";
        QTest::newRow("list: no status") << "list" << canned(R"({"message":"OK","payload":{"data":[]}})") << "error";
        QTest::newRow("list: status not a text") << "list" << canned(R"({"status":1,"message":"OK"})") << "error";
        // Once there is a payload its data is required, though total may be missing, as readers()
        // shows.
        QTest::newRow("list: payload without data") << "list" << canned(R"({"status":"s","message":"m","payload":{"total":3}})") << "error";
        // The object inside the array would nearly pass, but the top level itself has to be an
        // object.
        QTest::newRow("list: a JSON array") << "list" << canned(R"([{"status":"s"}])") << "error";
        QTest::newRow("list: HTML") << "list" << FailureSwitch::htmlBody(200) << "error";
        QTest::newRow("list: HTTP 500") << "list" << FailureSwitch::withStatus(500) << "nothing";
        QTest::newRow("list: empty body") << "list" << FailureSwitch::cannedBody(200, "") << "nothing";
        QTest::newRow("list: refused pair") << "list" << FailureSwitch::jsonError(401, "401", "no") << "nothing";
        // A single entry with a number for its name makes the whole reply an error; the entry is
        // not skipped.
        QTest::newRow("files: entry without a text name") << "files" << canned(R"({"status":"s","message":"m","payload":{"data":[{"fileName":7}]}})") << "error";
        // The body is complete, so the status alone is the reason: the upload takes 200 and 201
        // but not 202.
        QTest::newRow("upload: HTTP 202") << "upload" << FailureSwitch::cannedBody(202, R"({"status":"s","message":"m","data":[]})") << "nothing";
        QTest::newRow("upload: 200, empty body") << "upload" << FailureSwitch::cannedBody(200, "") << "nothing";
        QTest::newRow("upload: 201 with data") << "upload" << FailureSwitch::cannedBody(201, R"({"status":"s","message":"m","data":[]})") << "value";
        QTest::newRow("upload: no status") << "upload" << canned(R"({"message":"m","data":[]})") << "error";
        // Series figures have to be text, so the number 0.5 is refused where "0.5" would be read.
        QTest::newRow("series: a number value") << "series" << canned(R"({"status":"s","message":"m","payload":[{"Period":"2025-01","RoA":0.5}]})") << "error";
        // Period is required, unlike the figures, which can fall back to "0".
        QTest::newRow("series: no Period") << "series" << canned(R"({"status":"s","message":"m","payload":[{"RoA":"0.5"}]})") << "error";
        QTest::newRow("series: null payload") << "series" << canned(R"({"status":"s","message":"m","payload":null})") << "value";
        // clang-format on
    }
    void replies()
    {
        QFETCH(QString, operation);
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, outcome);
        QTemporaryDir dir;
        const QString file = dir.filePath("a.txt");
        // Creates an empty file for the upload row to send. The temporary QFile closes at the end
        // of the statement.
        QFile(file).open(QIODevice::WriteOnly);
        const LbbprCallCredentials c = m_credentials;
        QString got;
        if (operation == "list") {
            // Each branch sets the switch on the exact route of the call that follows; the path
            // has to match or the usual sample answer would come back.
            backend().switches().set("GET", "/lbbpr/list", failure);
            got =
                outcomeOf(QCoro::waitFor(m_repository.getListDataLbbpr(c, m_bankCode, "DESC", 1)));
        } else if (operation == "files") {
            backend().switches().set("GET", "/lbbpr", failure);
            got = outcomeOf(QCoro::waitFor(m_repository.getListLbbprFile(c, m_bankCode, 3, 2024)));
        } else if (operation == "upload") {
            backend().switches().set("POST", "/lbbpr/upload", failure);
            const MultipartForm form =
                LbbprRepository::uploadForm(3, 2024, m_bankCode, "B", {file});
            got = outcomeOf(QCoro::waitFor(m_repository.uploadLbbprFile(c, form)));
        } else {
            // Stands for all the series. The RoA key in the table's bodies belongs to this one.
            backend().switches().set("GET", "/lbbpr/return-on-asset", failure);
            got = outcomeOf(QCoro::waitFor(m_repository.getDashboardReturnOnAsset(c, m_bankCode)));
        }
        QCOMPARE(got, outcome);
    }

    // Only a 200 carries the archive.
    void downloadStatuses_data()
    {
        // The 201 and 200 rows carry the same bytes and type, so the difference between them is
        // the status alone.
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<bool>("bytes");
        QTest::addColumn<QString>("reason"); // what the reply keeps of a refusal
        // clang-format off
        QTest::newRow("204") << FailureSwitch::withStatus(204) << false << QString();
        QTest::newRow("201") << FailureSwitch::cannedBody(201, "PK", "application/zip") << false << QString();
        QTest::newRow("404") << FailureSwitch::withStatus(404) << false << QString();
        // Only this row has a message in its body, so it is the one with a reason to keep; the
        // others expect an empty text.
        QTest::newRow("refused") << FailureSwitch::jsonError(400, "400000001", "Periode belum lengkap") << false << "Periode belum lengkap";
        QTest::newRow("200") << FailureSwitch::cannedBody(200, "PK", "application/zip") << true << QString();
        // clang-format on
    }
    void downloadStatuses()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(bool, bytes);
        QFETCH(QString, reason);
        backend().switches().set("GET", "/lbbpr/download", failure);
        const ByteDownloadReply zip =
            QCoro::waitFor(m_repository.downloadLbbprZip(m_credentials, m_bankCode, 3, 2024));
        QCOMPARE(zip.download.has_value(), bytes);
        // Why there is no archive stays with the reply, for the user to be told.
        QCOMPARE(ApiFailure::of(zip.reply).serverMessage, reason);
    }

    // A pair the backend did not issue is refused: the operation gives nothing.
    void foreignPairIsRefused()
    {
        // Works on a copy and changes the token alone, so the app id and signature remain the
        // issued ones and m_credentials stays usable.
        LbbprCallCredentials foreign = m_credentials;
        foreign.token = QStringLiteral("not-issued");
        const auto result =
            QCoro::waitFor(m_repository.getListDataLbbpr(foreign, m_bankCode, "ASC", 1));
        QCOMPARE(outcomeOf(result), QStringLiteral("nothing"));
        // Shows that the request was sent and refused by the backend, and not held back before
        // sending.
        QCOMPARE(lastRequest("GET", "/lbbpr/list").responseStatus, 401);
    }
};

// These tests need an event loop but no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestLbbprRepository)
#include "tst_lbbpr_repository.moc"
