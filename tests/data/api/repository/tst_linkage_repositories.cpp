/*
 * Drives the two repositories against a substitute backend and checks both ends of a submission:
 * the request the backend recorded, and the ApiResult handed to the caller. prepare() signs in and
 * stores the app ids, credentials() obtains a new set for one service, and the static builders
 * supply the bodies. outcome() folds a result into one word, so that replies of different types
 * can share one table of expectations. The request tests check the outcome before they read the
 * log, because the logged entry is dereferenced directly.
 */
#include "data/api/repository/co_landing_repository.h"
#include "data/api/repository/linkage_repository.h"
#include "support/backend_test_environment.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a submission gave: "success", "refused", "error" (unreadable) or "nothing".
template<typename T>
QString outcome(const ApiResult<T> &result)
{
    // The error is looked at first, so a result that carries one counts as "error" whatever its
    // value holds.
    if (!result.error.isEmpty())
        return QStringLiteral("error");
    // No value and no error text is a category of its own: a 400, 401 or 202 reply ends here. The
    // test also guards the dereference below.
    if (!result.value)
        return QStringLiteral("nothing");
    return result.value->success ? QStringLiteral("success") : QStringLiteral("refused");
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, so replies()
// runs twelve times, and each run obtains its own credentials.
class TestLinkageRepositories : public BackendTestCase
{
    Q_OBJECT

private:
    // The folder is deleted together with the test object, so the letter written into it needs no
    // cleanup.
    QTemporaryDir m_files;

    // The sign-in supplies the bearer that the request tests expect to be non-empty. The app ids
    // come from the backend's own sample data, so both sides agree on them.
    void prepare() override
    {
        env().signIn(env().admin());
        for (const QString &code : {QStringLiteral("LINKAGE"), QStringLiteral("CO_LENDING")}) {
            // Both codes must exist in the sample data, as the entry found is dereferenced at
            // once. The lambda returns the id by value, so it stays usable after the access to the
            // data has ended.
            const QString appId =
                backend().withData([&](SampleData &d) { return d.appByCode(code)->appId; });
            env().store().saveAppIdByCode(code, appId);
        }
    }

    // Waits for the coroutine and returns plain credentials, so the tests need no unwrapping of
    // their own.
    ServiceCredentials credentials(CredentialService service)
    {
        CredentialRequest request(service);
        request.askBy = CredentialRequest::AskBy::appId;
        // A call asks for a new set even if an earlier one is still good.
        // staleCredentialsAreRefused() needs this: its second call makes the first set obsolete.
        request.renew = CredentialRequest::Renew::always;
        const std::optional<ServiceCredentials> c =
            QCoro::waitFor(ServiceCredentialStep::obtain(request));
        // QVERIFY cannot be used here, since it leaves with a bare return and this method returns
        // a value. qFatal ends the whole test program instead of failing a single row.
        if (!c)
            qFatal("no credentials");
        return *c;
    }

    // The amount is a number here but travels as text in its form part, which is why
    // depositRequest() expects "1500000". The account number is a string, so its leading zero is
    // kept.
    static LinkageDepositoBody depositBody()
    {
        LinkageDepositoBody body;
        body.nominal = 1500000;
        body.detailPenggunaan = QStringLiteral("Modal kerja");
        body.namaBank = QStringLiteral("BANK BNI");
        body.namaRekeningBank = QStringLiteral("BPR Sumber Rejeki");
        body.noRekeningBank = QStringLiteral("0123456789");
        return body;
    }

    // The order of the keys is part of the expectation: coLendingRequests() compares the whole
    // serialized body. The phone number is a text and the amount a number, so only the first
    // appears in quotes.
    static OrderedJsonObject individu()
    {
        return {{"namaLengkap", "Budi"},
                {"email", "budi@contoh.id"},
                {"nomorPonsel", "081234567"},
                {"nilaiPengajuan", 2500000},
                {"jenisPinjaman", "CLB"}};
    }

    // A credit application in the body's shape, its sections shortened.
    static OrderedJsonObject credit(const QString &namaBadan = QStringLiteral("CV Sumber Rejeki"))
    {
        // A default QJsonValue is JSON null, so jenisBadan is present without a value. An empty
        // namaBadan is what creditRefusedByTheBackend() uses to get a refusal.
        OrderedJsonObject pemohon{{"namaBadan", namaBadan}, {"jenisBadan", QJsonValue()}};
        OrderedJsonObject kredit{{"jumlahPermohonanKredit", "200.000.000"}};
        OrderedJsonObject body;
        body.insert("dataPemohonBadan", pemohon)
            .insert("dataPemilikPengurusBadanUsaha", OrderedJsonObject())
            .insert("dataPermohonanKredit", kredit)
            .insert("dataTambahan", OrderedJsonObject())
            .insert("dataAgunan", OrderedJsonObject())
            .insert("dataPenjamin", OrderedJsonObject{{"tipePenjamin", QJsonValue()}});
        return body;
    }

    // coLendingRequests() checks how this body starts, so namaPerusahaan and namaPic have to stay
    // the first two keys, in this order.
    static OrderedJsonObject bisnisUnit()
    {
        return {{"namaPerusahaan", "PT Maju"},
                {"namaPic", "Sari"},
                {"jabatanPic", "Direktur"},
                {"emailPic", "sari@maju.id"},
                {"nomorPonselPic", "0812345678"},
                {"nilaiPengajuan", 7000000},
                {"jenisPinjaman", "UC"}};
    }

private Q_SLOTS:
    // Five text parts in the backend's order, the letter as a sixth under its base name,
    // and the linkage credentials with the bearer.
    void depositRequest_data()
    {
        QTest::addColumn<bool>("withLetter");
        QTest::newRow("without a letter") << false;
        QTest::newRow("with a letter") << true;
    }
    void depositRequest()
    {
        QFETCH(bool, withLetter);
        const ServiceCredentials c = credentials(CredentialService::linkage);
        // Stays empty in the row without a letter, where the request must then have no "file" part
        // at all, not an empty one.
        std::optional<QString> letter;
        if (withLetter) {
            QFile file(m_files.filePath(QStringLiteral("Surat Deposito.pdf")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(300 * 1024, 'p'));
            // Closing flushes the buffered bytes. The repository gets only the path, and the part
            // size is later compared with the full 300 * 1024 = 307200 bytes.
            file.close();
            // This is the full path inside the temporary folder, while the recorded part must show
            // only "Surat Deposito.pdf", space included.
            letter = file.fileName();
        }
        const auto result =
            QCoro::waitFor(LinkageRepository().submitDeposito(depositBody(), letter, c));
        QCOMPARE(outcome(result), QStringLiteral("success"));

        const RecordedRequest sent = *backend().log().last("POST", "/linkage/deposit");
        QVERIFY(sent.multipart);
        QStringList names;
        for (const RecordedPart &part : sent.parts)
            names << part.name;
        QStringList expected{
            "nominal", "detailPenggunaan", "namaBank", "namaRekeningBank", "noRekeningBank"};
        if (withLetter)
            expected << "file";
        // Comparing whole lists checks the order and also catches a surplus or repeated part, such
        // as a "file" in the row without a letter.
        QCOMPARE(names, expected);
        QCOMPARE(sent.part("nominal")->content, QByteArray("1500000"));
        QCOMPARE(sent.part("namaBank")->content, QByteArray("BANK BNI"));
        if (withLetter) {
            QCOMPARE(sent.part("file")->fileName, QStringLiteral("Surat Deposito.pdf"));
            // The generic type is expected although the name ends in .pdf.
            QCOMPARE(sent.part("file")->contentType, QStringLiteral("application/octet-stream"));
            QCOMPARE(sent.part("file")->size, 300 * 1024);
        }
        QCOMPARE(sent.header("tc-x-signature"), c.signature.toUtf8());
        QCOMPARE(sent.header("tc-x-token"), c.token.toUtf8());
        QCOMPARE(sent.header("app-id"), c.appId.toUtf8());
        QVERIFY(!sent.bearerToken().isEmpty());
    }

    // The body goes byte for byte as built, with the linkage credentials and the
    // bearer; the substitute answers an accepted application with 201.
    void creditRequest()
    {
        const ServiceCredentials c = credentials(CredentialService::linkage);
        // Kept in a variable so that the bytes sent and the bytes expected are serialized from the
        // same object.
        const OrderedJsonObject body = credit();
        const auto result = QCoro::waitFor(LinkageRepository().submitLinkageCredit(body, c));
        QCOMPARE(outcome(result), QStringLiteral("success"));
        const RecordedRequest sent = *backend().log().last("POST", "/linkage/kredit");
        QCOMPARE(sent.responseStatus, 201);
        QCOMPARE(sent.body, body.toJson());
        QCOMPARE(sent.header("content-type"), QByteArray("application/json"));
        QCOMPARE(sent.header("tc-x-signature"), c.signature.toUtf8());
        QCOMPARE(sent.header("tc-x-token"), c.token.toUtf8());
        QCOMPARE(sent.header("app-id"), c.appId.toUtf8());
        QVERIFY(!sent.bearerToken().isEmpty());
    }

    // What the substitute itself turns down: an application without the
    // applicant's name is refused with a reason, a body of another shape is a 400.
    void creditRefusedByTheBackend()
    {
        const ServiceCredentials c = credentials(CredentialService::linkage);
        const auto refused =
            QCoro::waitFor(LinkageRepository().submitLinkageCredit(credit(QString()), c));
        QCOMPARE(outcome(refused), QStringLiteral("refused"));
        // A refusal is still a decoded reply, so value is set here and its message can be read.
        // The outcome check above has to come first.
        QVERIFY(!refused.value->message.isEmpty());
        // A text stands where credit() puts an object.
        const OrderedJsonObject wrongShape{{"dataPemohonBadan", "x"}};
        const auto wrong = QCoro::waitFor(LinkageRepository().submitLinkageCredit(wrongShape, c));
        QCOMPARE(outcome(wrong), QStringLiteral("nothing"));
        // Both submissions went to the same path; last() returns the later one, which is the body
        // of the wrong shape.
        QCOMPARE(backend().log().last("POST", "/linkage/kredit")->responseStatus, 400);
    }

    void letterFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("absolute") << "/home/a/surat.pdf"
                                  << "surat.pdf";
        QTest::newRow("no folder") << "surat.pdf"
                                   << "surat.pdf";
        // Only the forward slash separates folders. The string is C:\docs\surat.pdf once the
        // escapes are resolved, has no forward slash, and so comes back whole.
        QTest::newRow("backslashes kept") << "C:\\docs\\surat.pdf"
                                          << "C:\\docs\\surat.pdf";
    }
    void letterFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(LinkageRepository::letterFileName(path), name);
    }

    // Keys in the written order; the business unit goes without an app id, also
    // right after an individual request on the same client.
    void coLendingRequests()
    {
        const ServiceCredentials c = credentials(CredentialService::coLending);
        // One object sends both requests on purpose: an app id left over from the first would show
        // up in the headers of the second.
        CoLandingRepository repository;
        QCOMPARE(outcome(QCoro::waitFor(repository.submitIndividu(individu(), c))),
                 QStringLiteral("success"));
        QCOMPARE(outcome(QCoro::waitFor(repository.submitBisnisUnit(bisnisUnit(), c))),
                 QStringLiteral("success"));

        const RecordedRequest one = *backend().log().last("POST", "/colending/individu");
        // The adjacent raw strings join into one line without spaces, and the amount stands
        // unquoted as 2500000.
        QCOMPARE(one.body,
                 QByteArray(R"({"namaLengkap":"Budi","email":"budi@contoh.id",)"
                            R"("nomorPonsel":"081234567","nilaiPengajuan":2500000,)"
                            R"("jenisPinjaman":"CLB"})"));
        QCOMPARE(one.header("app-id"), c.appId.toUtf8());
        QCOMPARE(one.header("content-type"), QByteArray("application/json"));

        const RecordedRequest two = *backend().log().last("POST", "/colending/bisnis_unit");
        QVERIFY(two.body.startsWith(R"({"namaPerusahaan":"PT Maju","namaPic":"Sari",)"));
        QCOMPARE(two.header("tc-x-signature"), c.signature.toUtf8());
        QCOMPARE(two.header("tc-x-token"), c.token.toUtf8());
        // The same credentials gave the first request its app-id header, so its absence here is
        // the doing of submitBisnisUnit() and not of an empty id.
        QVERIFY(!two.hasHeader("app-id"));
        QVERIFY(!two.bearerToken().isEmpty());
    }

    // Only 200 or 201 with a complete reply is an answer; success false is an answer
    // the caller has to refuse.
    void replies_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("expected");
        const auto canned = [](int status, const char *body) {
            return FailureSwitch::cannedBody(status, QByteArray(body));
        };
        QTest::newRow("201") << canned(201, R"({"success":true,"message":"ok","payload":7})")
                             << "success";
        QTest::newRow("success false")
            << canned(200, R"({"success":false,"message":"Kuota habis","payload":0})") << "refused";
        // From here to the empty 200 the status is accepted but the reply is not: a missing, null
        // or wrongly typed field makes the whole reply unreadable, with no default put in its
        // place.
        QTest::newRow("payload missing")
            << canned(200, R"({"success":true,"message":"ok"})") << "error";
        QTest::newRow("payload null")
            << canned(200, R"({"success":true,"message":"ok","payload":null})") << "error";
        QTest::newRow("payload a text")
            << canned(200, R"({"success":true,"message":"ok","payload":"7"})") << "error";
        QTest::newRow("success a text")
            << canned(200, R"({"success":"true","message":"ok","payload":7})") << "error";
        QTest::newRow("empty 200") << canned(200, "") << "error";
        // The body is the one from the 201 row, so the status alone turns "success" into
        // "nothing".
        QTest::newRow("202") << canned(202, R"({"success":true,"message":"ok","payload":7})")
                             << "nothing";
        // The body would decode to a refusal, but under a 500 it does not count as an answer.
        QTest::newRow("500 JSON") << canned(500, R"({"success":false,"message":"x","payload":0})")
                                  << "nothing";
        // The same kind of page gives "error" under 200 and "nothing" under 502: an unreadable
        // body matters only once the status is accepted.
        QTest::newRow("HTML 200") << FailureSwitch::htmlBody(200) << "error";
        QTest::newRow("HTML 502") << FailureSwitch::htmlBody(502) << "nothing";
        QTest::newRow("dropped") << FailureSwitch::drop().always() << "nothing";
    }
    // Puts one failure on all four submission paths, so both repositories are held to the same
    // reading of a reply. The credential requests use none of these paths and go through
    // undisturbed.
    void replies()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, expected);
        const ServiceCredentials linkage = credentials(CredentialService::linkage);
        const ServiceCredentials coLending = credentials(CredentialService::coLending);
        backend().switches().set("POST", "/linkage/deposit", failure);
        backend().switches().set("POST", "/linkage/kredit", failure);
        backend().switches().set("POST", "/colending/individu", failure);
        backend().switches().set("POST", "/colending/bisnis_unit", failure);
        CoLandingRepository repository;
        QCOMPARE(outcome(QCoro::waitFor(
                     LinkageRepository().submitDeposito(depositBody(), std::nullopt, linkage))),
                 expected);
        QCOMPARE(
            outcome(QCoro::waitFor(LinkageRepository().submitLinkageCredit(credit(), linkage))),
            expected);
        QCOMPARE(outcome(QCoro::waitFor(repository.submitIndividu(individu(), coLending))),
                 expected);
        QCOMPARE(outcome(QCoro::waitFor(repository.submitBisnisUnit(bisnisUnit(), coLending))),
                 expected);
    }

    // The substitute backend refuses what the real one would: stale credentials.
    void staleCredentialsAreRefused()
    {
        const ServiceCredentials old = credentials(CredentialService::coLending);
        // Called only for its effect, so the result is dropped: the renewal makes the set in old
        // stale.
        credentials(CredentialService::coLending);
        const auto result = QCoro::waitFor(CoLandingRepository().submitIndividu(individu(), old));
        QCOMPARE(outcome(result), QStringLiteral("nothing"));
        QCOMPARE(backend().log().last("POST", "/colending/individu")->responseStatus, 401);
    }
};

QTEST_GUILESS_MAIN(TestLinkageRepositories)
#include "tst_linkage_repositories.moc"
