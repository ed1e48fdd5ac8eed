/*
 * Checks both sides of IdVerificationRepository: the requests it sends (query, headers, path, body
 * and form parts) and which replies it turns into a model. The request tests make a call and then
 * read the backend's log. The reply tests plant a failure switch on a route, run the operation
 * through run() and compare a simplified Outcome. Most work on a check that newCheck() first
 * creates through OCR, and they all rely on the credentials and ids that prepare() obtained.
 */
#include "data/api/client/api_client.h"
#include "data/api/repository/id_verification_repository.h"
#include "support/backend_test_environment.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An operation of the repository, run by the table tests below.
enum class Op { list, detail, bulkDetail, ocr, faceCompare, verify, bulkVerify };

// What a call gave: the model (with or without its payload), nothing, or a read error.
enum class Outcome { payload, noPayload, nothing, readError };

} // namespace

// Lets the enums travel through QVariant, as table columns and QFETCH need. The macro has to stand
// at global scope, outside the anonymous namespace that holds the enums.
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(Outcome)

class TestIdVerificationRepository : public BackendTestCase
{
    Q_OBJECT

private:
    IdVerificationRepository m_repository;
    ServiceCredentials m_credentials;
    QString m_bizId;
    QString m_userId;
    QTemporaryDir m_files;

    // Signs in, stores the app id under its code, then trades both for the service credentials, in
    // that order. Clearing the log at the end keeps these setup requests out of the lookups and
    // counts the tests make.
    void prepare() override
    {
        const SampleUser admin = env().admin();
        env().signIn(admin);
        m_userId = admin.userId;
        m_bizId = backend().withData([](const SampleData &data) { return data.bank.bizId; });
        // The result of appByCode() is dereferenced at once, so the sample data must hold an app
        // with this code.
        const QString appId = backend().withData([](const SampleData &data) {
            return data.appByCode(QStringLiteral("VERIFIKASI_KTP"))->appId;
        });
        store().saveAppIdByCode(QStringLiteral("VERIFIKASI_KTP"), appId);
        const CredentialRequest request(CredentialService::verifikasiKtp);
        const std::optional<ServiceCredentials> credentials =
            QCoro::waitFor(ServiceCredentialStep::obtain(request));
        QVERIFY(credentials);
        m_credentials = *credentials;
        backend().log().clear();
    }

    // Writes a file of the given size filled with "x" into the temporary directory and returns its
    // full path. The same name overwrites the earlier file. The path comes back even if opening
    // failed. QFile closes and flushes when it goes out of scope, so the caller finds the content
    // on disk.
    QString file(const QString &name, qint64 size = 64)
    {
        const QString path = m_files.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray(size, 'x'));
        return path;
    }

    // The order of the adds is the order of the parts on the wire, which
    // imagePartsAndContentTypes() checks. Callers that need a face comparison append the selfie
    // and the verification id to this form.
    MultipartForm ocrForm(const QString &ktpName)
    {
        MultipartForm form;
        form.addText("userId", m_userId)
            .addText("bizId", m_bizId)
            .addFile("ktpImage",
                     file(ktpName),
                     ktpName,
                     IdVerificationRepository::imageContentType(ktpName));
        return form;
    }

    // Posts an OCR request and returns the id of the check it creates, or an empty string if no
    // model came back. It leaves an /ocr-ktp entry in the log and is itself subject to a switch
    // set on that route.
    QString newCheck()
    {
        const ApiResult<OcrKtpResponse> ocr =
            QCoro::waitFor(m_repository.ocrKtp(m_credentials, ocrForm("ktp.jpg")));
        return ocr.value ? ocr.value->id : QString();
    }

    // Reduces a result to an Outcome. The error is tested first, so an undecodable body counts as
    // readError and not as nothing: HTML with status 200 has an error text, while a refused 400
    // has neither error nor value. The caller says whether there is a payload, because the OCR
    // model has no such member.
    template<typename T>
    static Outcome outcomeOf(const ApiResult<T> &result, bool hasPayload)
    {
        if (!result.error.isEmpty())
            return Outcome::readError;
        if (!result.value)
            return Outcome::nothing;
        return hasPayload ? Outcome::payload : Outcome::noPayload;
    }

    // Performs one operation with fixed, valid arguments, so the outcome depends on the reply
    // alone. The id is used by the detail, face comparison and verify cases and ignored by the
    // list, OCR and bulk upload.
    Outcome run(Op op, const QString &id)
    {
        switch (op) {
        case Op::list: {
            const auto r = QCoro::waitFor(m_repository.getIdVerificationActivityList(
                m_credentials, m_bizId, "DESC", 1, std::nullopt));
            return outcomeOf(r, r.value && r.value->payload);
        }
        case Op::detail: {
            const auto r =
                QCoro::waitFor(m_repository.getIdentityVerificationDetail(m_credentials, id));
            return outcomeOf(r, r.value && r.value->payload);
        }
        case Op::bulkDetail: {
            const auto r = QCoro::waitFor(m_repository.getBulkDetail(m_credentials, {id}));
            return outcomeOf(r, r.value && r.value->payload);
        }
        case Op::ocr: {
            const auto r = QCoro::waitFor(m_repository.ocrKtp(m_credentials, ocrForm("ktp.png")));
            // The OCR fields sit directly in the model, so a decoded value already counts as a
            // payload.
            return outcomeOf(r, true);
        }
        case Op::faceCompare: {
            // The form repeats the KTP photo beside the selfie, and the id ties the comparison to
            // the earlier OCR.
            MultipartForm form = ocrForm("ktp.jpg");
            form.addFile("selfieImage", file("selfie.jpg"), "selfie.jpg", "image/jpeg")
                .addText("verificationId", id);
            const auto r = QCoro::waitFor(m_repository.faceCompare(m_credentials, form));
            return outcomeOf(r, r.value && r.value->payload);
        }
        case Op::verify: {
            // Birth date, name and NIK are neighbouring text arguments; swapping them would still
            // compile.
            const auto r = QCoro::waitFor(m_repository.verify(m_credentials,
                                                              m_bizId,
                                                              "17-08-1990",
                                                              "BUDI SANTOSO",
                                                              "3174091708900001",
                                                              m_userId,
                                                              id));
            return outcomeOf(r, r.value && r.value->payload);
        }
        case Op::bulkVerify: {
            const auto r = QCoro::waitFor(
                m_repository.verifyBulkKtp(m_credentials, m_bizId, file("daftar.xlsx"), m_userId));
            return outcomeOf(r, r.value && r.value->payload);
        }
        }
        // Reached only by a value outside the enumerators. Leaving out a default label lets the
        // compiler warn when a new Op has no case.
        return Outcome::readError;
    }

    // Must name the very route that run() requests for the same operation. With a wrong path the
    // switch would not touch the call, and the row would see the backend's ordinary answer. Of
    // these routes, only the bulk detail carries the id in its path.
    static std::pair<QString, QString> routeOf(Op op, const QString &id)
    {
        switch (op) {
        case Op::list:
            return {"GET", "/identity-verification/list"};
        case Op::detail:
            return {"GET", "/identity-verification/detail"};
        case Op::bulkDetail:
            return {"GET", "/identity-verification/detail/" + id};
        case Op::ocr:
            return {"POST", "/ocr-ktp"};
        case Op::faceCompare:
            return {"POST", "/face-compare"};
        case Op::verify:
            return {"POST", "/identity-verification/verify"};
        case Op::bulkVerify:
            return {"POST", "/identity-verification/verify-bulk"};
        }
        return {};
    }

private Q_SLOTS:
    void listQuery_data()
    {
        QTest::addColumn<int>("page");
        // Optional, so that a missing search and an empty one can be told apart in the rows; both
        // must leave the parameter out.
        QTest::addColumn<std::optional<QString>>("search");
        QTest::addColumn<QString>("orderDirection");
        QTest::addColumn<QByteArray>("query"); // after "bizId=<id>&"
        QTest::newRow("no search") << 1 << std::optional<QString>() << "DESC"
                                   << QByteArray("page=1&pageSize=10&orderDirection=DESC");
        QTest::newRow("empty search left out")
            << 3 << std::optional<QString>("") << "ASC"
            << QByteArray("page=3&pageSize=10&orderDirection=ASC");
        // The space has to arrive as %20, because the test compares the raw query text and not
        // decoded pairs.
        QTest::newRow("search before the order")
            << 2 << std::optional<QString>("budi s") << "DESC"
            << QByteArray("page=2&pageSize=10&search=budi%20s&orderDirection=DESC");
    }
    void listQuery()
    {
        QFETCH(int, page);
        QFETCH(std::optional<QString>, search);
        QFETCH(QString, orderDirection);
        QFETCH(QByteArray, query);
        const auto reply = QCoro::waitFor(m_repository.getIdVerificationActivityList(
            m_credentials, m_bizId, orderDirection, page, search));
        QVERIFY2(reply.value && reply.value->payload, qPrintable(reply.error));
        const auto request = backend().log().last("GET", "/identity-verification/list");
        QVERIFY(request);
        // Comparing the whole string fixes the order and the encoding of the parameters together.
        // The business id is encoded here in the same way as the request is expected to encode it.
        QCOMPARE(request->query, "bizId=" + QUrl::toPercentEncoding(m_bizId) + '&' + query);
    }

    // Every call but the date-range statement carries the three service headers
    // (the backend refuses the call otherwise), in this order.
    void serviceHeaders()
    {
        // The face comparison refers to an existing check, so one is made first. Its OCR request
        // is logged under another path and does not disturb the lookup below.
        const QString id = newCheck();
        QVERIFY(!id.isEmpty());
        QCOMPARE(run(Op::faceCompare, id), Outcome::payload);
        const auto request = backend().log().last("POST", "/face-compare");
        QVERIFY(request);
        QStringList names;
        // Goes through the headers in the order they arrived. Names are lower-cased first, so
        // their spelling on the wire does not matter.
        for (const auto &[name, value] : request->headers) {
            if (ApiClient::isServiceHeader(QString::fromLatin1(name).toLower()))
                names << QString::fromLatin1(name).toLower();
        }
        // Equality of the lists also catches a header sent twice or left out.
        QCOMPARE(names, QStringList({"tc-x-signature", "tc-x-token", "app-id"}));
        QCOMPARE(request->header("app-id"), m_credentials.appId.toUtf8());
    }

    // Two things are checked: several ids go out as one request with commas between them, and the
    // results come back in the order asked for. The first call uses made-up ids and ignores its
    // reply, since the path is all it is for.
    void bulkDetailPathJoinsTheIds()
    {
        QCoro::waitFor(m_repository.getBulkDetail(m_credentials, {"a", "b", "c"}));
        QCOMPARE(backend().log().count("GET", "/identity-verification/detail/a,b,c"), 1);

        const QString x = newCheck();
        const QString y = newCheck();
        const auto reply = QCoro::waitFor(m_repository.getBulkDetail(m_credentials, {x, y}));
        QVERIFY(reply.value && reply.value->payload);
        QCOMPARE(reply.value->payload->totalSubmitted, 2);
        // value(1) gives a default entry when the list is shorter, so a missing result fails the
        // comparison without reading past the end.
        QCOMPARE(reply.value->payload->results.value(1).verificationId, y);
    }

    // Each id is one path segment whatever it holds: a "?" or "#" in it never
    // starts a query or a fragment.
    void bulkDetailEncodesEachId_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("question mark") << QStringList{"a?b=1", "c"};
        QTest::newRow("hash") << QStringList{"a", "b#c"};
    }
    void bulkDetailEncodesEachId()
    {
        QFETCH(QStringList, ids);
        QCoro::waitFor(m_repository.getBulkDetail(m_credentials, ids));
        // The lookup uses the ids as they were given, for example "a?b=1,c". If the "?" went out
        // unencoded, the path would stop at "a" and the rest would become the query, so this
        // request would not be found.
        const std::optional<RecordedRequest> sent =
            backend().log().last("GET", "/identity-verification/detail/" + ids.join(','));
        QVERIFY(sent);
        QVERIFY(sent->query.isEmpty());
    }

    // OCR, then face comparison with the OCR's id and the KTP photo again.
    void imagePartsAndContentTypes_data()
    {
        // The type follows the extension without regard to case: "selfie.PNG" gives image/png. An
        // extension it does not know, such as .webp, falls back to image/jpeg.
        QTest::addColumn<QString>("ktpName");
        QTest::addColumn<QString>("selfieName");
        QTest::addColumn<QString>("ktpType");
        QTest::addColumn<QString>("selfieType");
        QTest::newRow("upper-case png") << "ktp.jpeg"
                                        << "selfie.PNG"
                                        << "image/jpeg"
                                        << "image/png";
        QTest::newRow("unknown extension") << "scan.webp"
                                           << "Selfie.JPG"
                                           << "image/jpeg"
                                           << "image/jpeg";
    }
    void imagePartsAndContentTypes()
    {
        QFETCH(QString, ktpName);
        QFETCH(QString, selfieName);
        QFETCH(QString, ktpType);
        QFETCH(QString, selfieType);
        const auto ocr = QCoro::waitFor(m_repository.ocrKtp(m_credentials, ocrForm(ktpName)));
        QVERIFY2(ocr.value, qPrintable(ocr.error));
        // The uploaded image is just filler bytes, so these values are the backend's fixed sample
        // reading and not something taken from the picture.
        QCOMPARE(ocr.value->nik, QStringLiteral("3174091708900001"));
        QCOMPARE(ocr.value->birthDate, QStringLiteral("17-08-1990"));
        // Not const, because the same variable later takes the face comparison request.
        auto request = backend().log().last("POST", "/ocr-ktp");
        QCOMPARE(request->parts.size(), 3);
        QCOMPARE(request->parts.at(0).name, QStringLiteral("userId"));
        QCOMPARE(request->parts.at(1).name, QStringLiteral("bizId"));
        QCOMPARE(request->part("ktpImage")->fileName, ktpName);
        QCOMPARE(request->part("ktpImage")->contentType, ktpType);

        // The second form starts from the same three parts, then adds the selfie and the id
        // returned by the OCR.
        MultipartForm form = ocrForm(ktpName);
        form.addFile("selfieImage",
                     file(selfieName),
                     selfieName,
                     IdVerificationRepository::imageContentType(selfieName))
            .addText("verificationId", ocr.value->id);
        const auto compared = QCoro::waitFor(m_repository.faceCompare(m_credentials, form));
        QVERIFY(compared.value && compared.value->payload);
        request = backend().log().last("POST", "/face-compare");
        QStringList names;
        for (const RecordedPart &part : request->parts)
            names << part.name;
        // The full list of names fixes both the number of parts and their order.
        QCOMPARE(names,
                 QStringList({"userId", "bizId", "ktpImage", "selfieImage", "verificationId"}));
        QCOMPARE(request->part("selfieImage")->contentType, selfieType);
        QCOMPARE(request->part("verificationId")->content, ocr.value->id.toUtf8());
    }

    // Compares the body byte for byte, so the key order and the absence of spaces count. The keys
    // do not follow the arguments: the call takes birth date, name, NIK, while the body has nik,
    // name, dob. The ids are pasted in without JSON escaping and so must not contain characters
    // that need it.
    void verifyBodyKeysInOrder()
    {
        const QString id = newCheck();
        const auto reply = QCoro::waitFor(m_repository.verify(
            m_credentials, m_bizId, "17-08-1990", "Budi", "3174091708900001", m_userId, id));
        QVERIFY(reply.value && reply.value->payload);
        QCOMPARE(reply.value->payload->id, id);
        const auto request = backend().log().last("POST", "/identity-verification/verify");
        QCOMPARE(request->body,
                 R"({"bizId":")" + m_bizId.toUtf8() + R"(","verificationId":")" + id.toUtf8() +
                     R"(","userId":")" + m_userId.toUtf8() +
                     R"(","nik":"3174091708900001","name":"Budi","dob":"17-08-1990"})");
    }

    // The workbook type whatever the extension, and the bare file name.
    void bulkVerifySendsAWorkbook()
    {
        // The .csv name would suggest another type, which shows that the extension is not
        // consulted. The argument is a full path, yet the part must carry the name without its
        // directory.
        const auto reply = QCoro::waitFor(
            m_repository.verifyBulkKtp(m_credentials, m_bizId, file("daftar.csv"), m_userId));
        QVERIFY(reply.value && reply.value->payload && reply.value->payload->verificationIds);
        QCOMPARE(reply.value->payload->verificationIds->size(), 4);
        const auto request = backend().log().last("POST", "/identity-verification/verify-bulk");
        // Points into the request above, which has to stay alive while the part is read.
        const RecordedPart *part = request->part("file");
        QVERIFY(part);
        QCOMPARE(part->fileName, QStringLiteral("daftar.csv"));
        QCOMPARE(
            part->contentType,
            QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    }

    // Downloads a PDF for two chosen checks, then repeats the call with a 204 in place of the
    // answer.
    void statementOfChosenChecks()
    {
        const QString x = newCheck();
        const QString y = newCheck();
        const ByteDownloadReply reply =
            QCoro::waitFor(m_repository.downloadBulkResult(m_credentials, m_bizId, {x, y}));
        QVERIFY(reply.download);
        QVERIFY(reply.download->data.head(4).startsWith("%PDF"));
        const auto request =
            backend().log().last("POST", "/identity-verification/pdf-summary/by-ids");
        // The ids travel as one comma-separated string and not as a JSON array.
        QCOMPARE(request->json().value("verificationIds").toString(), x + ',' + y);

        backend().switches().set(
            "POST", "/identity-verification/pdf-summary/by-ids", FailureSwitch::withStatus(204));
        const ByteDownloadReply empty =
            QCoro::waitFor(m_repository.downloadBulkResult(m_credentials, m_bizId, {x, y}));
        // A 204 is a successful reply with no document. A caller has to look at download, as ok
        // alone does not promise any bytes.
        QVERIFY(empty.reply.ok);
        QVERIFY(!empty.download);
    }

    // Bearer only, with the token it is given; only 200 counts.
    void dateRangeStatement()
    {
        // Dereferenced without a check, which relies on the sign-in in prepare() having stored a
        // token.
        const QString token = *store().getAccessToken();
        const ByteDownloadReply reply = QCoro::waitFor(
            m_repository.downloadKtpPdfSummary(m_bizId, "2024-05-01", "2024-05-31", token));
        QVERIFY(reply.download);
        const auto request = backend().log().last("GET", "/identity-verification/pdf-summary");
        QCOMPARE(request->query,
                 "bizId=" + QUrl::toPercentEncoding(m_bizId) +
                     "&dateFrom=2024-05-01&dateTo=2024-05-31");
        QCOMPARE(request->bearerToken(), token.toUtf8());
        // The service signature stays off this request, unlike the calls that take the
        // credentials.
        QVERIFY(!request->hasHeader("tc-x-signature"));

        // 201 is also a success status, yet it must not yield a download here.
        backend().switches().set(
            "GET", "/identity-verification/pdf-summary", FailureSwitch::withStatus(201));
        QVERIFY(
            !QCoro::waitFor(m_repository.downloadKtpPdfSummary(m_bizId, "a", "b", token)).download);
    }

    // Which answers count, per call.
    void replyAcceptance_data()
    {
        // The accepted statuses differ by operation. A 400 with a JSON body is read for the list
        // but dropped for OCR and bulk upload, and a 404 body is read for bulk detail but not for
        // the single detail. A status that is not accepted gives nothing, whatever its body; an
        // accepted one with a body that cannot be decoded gives readError.
        QTest::addColumn<Op>("op");
        QTest::addColumn<std::optional<FailureSwitch>>("failure");
        QTest::addColumn<Outcome>("outcome");
        // No switch at all: the backend answers as usual.
        const auto none = std::optional<FailureSwitch>();
        const auto sw = [](FailureSwitch f) { return std::optional<FailureSwitch>(f); };
        // Valid JSON with a status and a message but no payload key, so an operation that reads it
        // gets a model with an empty payload.
        const QByteArray noPayload = R"({"status":"error","message":"tidak valid"})";
        // clang-format off
        QTest::newRow("ocr 201") << Op::ocr << none << Outcome::payload;
        QTest::newRow("ocr 202") << Op::ocr << sw(FailureSwitch::cannedBody(202, R"({"id":"x"})")) << Outcome::nothing;
        QTest::newRow("ocr 200 empty") << Op::ocr << sw(FailureSwitch::cannedBody(200, "")) << Outcome::nothing;
        // Every other field is there, so the missing nik alone makes the decoding fail.
        QTest::newRow("ocr without nik") << Op::ocr << sw(FailureSwitch::cannedBody(201, R"({"id":"x","status":1,"name":"A","birthDate":"01-01-1990"})")) << Outcome::readError;
        QTest::newRow("ocr 200 html") << Op::ocr << sw(FailureSwitch::htmlBody(200)) << Outcome::readError;
        QTest::newRow("ocr 400") << Op::ocr << sw(FailureSwitch::cannedBody(400, noPayload)) << Outcome::nothing;
        // With the connection dropped there is no body to decode, so the outcome is nothing and
        // not a read error.
        QTest::newRow("ocr dropped") << Op::ocr << sw(FailureSwitch::drop().always()) << Outcome::nothing;
        // The Outcome is about the payload being there, not about what it says: a false similarity
        // is still an answer.
        QTest::newRow("face compare, no match still a payload") << Op::faceCompare << sw(FailureSwitch::cannedBody(200, R"({"status":"ok","message":"m","payload":{"similarityStatus":false}})")) << Outcome::payload;
        QTest::newRow("face compare without payload") << Op::faceCompare << sw(FailureSwitch::cannedBody(200, R"({"status":"ok","message":"m","payload":null})")) << Outcome::noPayload;
        QTest::newRow("face compare 500") << Op::faceCompare << sw(FailureSwitch::htmlBody(500)) << Outcome::nothing;
        QTest::newRow("verify 200") << Op::verify << none << Outcome::payload;
        // Verify reads a 422 body, so the refusal reaches the caller as a model; the next row
        // shows that the same status with HTML is a decoding error.
        QTest::newRow("verify 422 with a body") << Op::verify << sw(FailureSwitch::cannedBody(422, noPayload)) << Outcome::noPayload;
        QTest::newRow("verify 422 html") << Op::verify << sw(FailureSwitch::htmlBody(422)) << Outcome::readError;
        QTest::newRow("verify 202") << Op::verify << sw(FailureSwitch::cannedBody(202, noPayload)) << Outcome::nothing;
        QTest::newRow("verify dropped") << Op::verify << sw(FailureSwitch::drop().always()) << Outcome::nothing;
        QTest::newRow("list 400 with a body") << Op::list << sw(FailureSwitch::cannedBody(400, noPayload)) << Outcome::noPayload;
        QTest::newRow("list 204") << Op::list << sw(FailureSwitch::withStatus(204)) << Outcome::nothing;
        QTest::newRow("list 202 read") << Op::list << sw(FailureSwitch::cannedBody(202, noPayload)) << Outcome::noPayload;
        QTest::newRow("detail") << Op::detail << none << Outcome::payload;
        QTest::newRow("detail 404 with a body") << Op::detail << sw(FailureSwitch::cannedBody(404, noPayload)) << Outcome::nothing;
        // The null message is accepted as well; it does not turn the reply into a read error.
        QTest::newRow("bulk detail 404 with a body") << Op::bulkDetail << sw(FailureSwitch::cannedBody(404, R"({"status":"error","message":null})")) << Outcome::noPayload;
        QTest::newRow("bulk verify 201") << Op::bulkVerify << none << Outcome::payload;
        QTest::newRow("bulk verify 400") << Op::bulkVerify << sw(FailureSwitch::cannedBody(400, noPayload)) << Outcome::nothing;
        // One number among the ids spoils the whole reply; the valid "a" is not kept.
        QTest::newRow("bulk verify, an id not text") << Op::bulkVerify << sw(FailureSwitch::cannedBody(201, R"({"status":"ok","message":"m","payload":{"verificationIds":["a",2]}})")) << Outcome::readError;
        // clang-format on
    }
    void replyAcceptance()
    {
        QFETCH(Op, op);
        QFETCH(std::optional<FailureSwitch>, failure);
        QFETCH(Outcome, outcome);
        // Has to come before the switch is set. For the OCR rows the switch sits on the route
        // newCheck() itself uses, so the other order would leave no id to test with.
        const QString id = newCheck();
        QVERIFY(!id.isEmpty());
        if (failure) {
            const auto [method, path] = routeOf(op, id);
            backend().switches().set(method, path, *failure);
        }
        QCOMPARE(run(op, id), outcome);
    }
};

// Runs the slots with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestIdVerificationRepository)
#include "tst_id_verification_repository.moc"
