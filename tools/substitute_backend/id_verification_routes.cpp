/*
 * Plays an identity card check service: it reads a card photo, compares it with a selfie, judges
 * typed data or a whole sheet, and shows the results. A single check is one record found again by
 * its verificationId: /ocr-ktp creates it, /face-compare may add a selfie, and
 * /identity-verification/verify judges, bills and lists it. A bulk upload creates finished records
 * in one step. Preset "next" values in data.idChecks decide the outcome, unless readsSampleCards
 * or rowsFromSheet make it follow the photo, the register or the sheet.
 */
#include "backend_routes.h"
#include "demo_people.h"
#include "sample_cards.h"
#include "sheet_rows.h"
#include "substitute_backend.h"
#include "verification_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

using Access = SubstituteBackend::Access;

// The one description behind the header check, the failure replies, the billing and the statement
// routes, so they agree on the app code.
const VerificationRoutes::Service kService{QStringLiteral("VERIFIKASI_KTP"), true};

QJsonObject failure(const QString &message)
{
    return kService.failure(message);
}

QJsonObject success(const QString &message, const QJsonValue &payload)
{
    return {{"status", "success"}, {"message", message}, {"payload", payload}};
}

// On false a route returns at once and leaves the reply as it stands; nothing after the check
// runs.
bool serviceHeadersValid(SubstituteBackend &server, const RecordedRequest &request, Reply &reply)
{
    return kService.headersValid(server, request, reply);
}

// Goes by what the part declares: a file name, a size above zero and one of two content types. A
// null part counts as no image, so callers pass the result of part() without testing it.
bool isImage(const RecordedPart *part)
{
    return part && !part->fileName.isEmpty() && part->size > 0 &&
           (part->contentType == QLatin1String("image/jpeg") ||
            part->contentType == QLatin1String("image/png"));
}

// Joined without a slash, so the base address has to end in one. The image host below answers
// these addresses.
QString imageUrl(SubstituteBackend &server, const QString &kind, const QString &id)
{
    return server.baseUrl() + QStringLiteral("images/%1/%2.png").arg(kind, id);
}

// The detail as sent: a photo address the samples hold relative to this
// server ("images/ktp/...") becomes a full one.
QJsonObject detailAsSent(SubstituteBackend &server, QJsonObject detail)
{
    for (const char *key : {"ktpImageUrl", "selfieImageUrl"}) {
        // A missing or null address reads as empty text, fails the prefix test and so adds no key;
        // an address that is already full stays as it is.
        const QString url = detail.value(key).toString();
        if (url.startsWith(QLatin1String("images/")))
            detail.insert(key, server.baseUrl() + url);
    }
    // The parameter is a copy, so the kept record stays relative to whatever address the server
    // has when it is next asked.
    return detail;
}

// What the population register says of a typed identity: whether it knows the
// NIK, and whether the name and birth date typed are those it holds for it.
struct RegisterAnswer
{
    bool nik = false;
    // Stays false for an unknown NIK, whatever name was typed; the same goes for dob.
    bool name = false;
    bool dob = false;
};

RegisterAnswer registerAnswer(const QString &nik, const QString &name, const QString &dob)
{
    // The NIK alone picks the person; name and date are then compared with that person's. The name
    // may differ in case and spacing, so "  nasabah   satu " equals "NASABAH SATU". The date must
    // be the same text, which is why the callers bring it as dd-MM-yyyy, by pattern in a single
    // check and through birthDateOf() in a sheet.
    const DemoPerson *person = DemoPeople::byNik(nik);
    if (!person)
        return {};
    return {true,
            name.simplified().compare(person->name, Qt::CaseInsensitive) == 0,
            dob == person->dob()};
}

// A sheet's birth date as the register writes it ("dd-MM-yyyy"), from that form or the
// other forms a spreadsheet gives it; any other text as it was.
QString birthDateOf(const QString &cell)
{
    const QString text = cell.trimmed();
    // The day is read before the month, so 03/04/1990 is 3 April. 5/1/1990 fails the two-digit
    // forms, fits d/M/yyyy and comes out as 05-01-1990. 12/31/1990 fits none and is returned as
    // typed.
    for (const char *format : {"dd-MM-yyyy", "dd/MM/yyyy", "yyyy-MM-dd", "d/M/yyyy", "d-M-yyyy"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return date.toString(QStringLiteral("dd-MM-yyyy"));
    }
    return text;
}

// Builds a list row from the detail. A status set on the record itself wins; otherwise it is 2
// when all three flags are true and 1 when one is false or missing, the same numbers the verify
// route answers with.
QJsonObject listRow(const IdCheckRecord &check)
{
    const QJsonObject &d = check.detail;
    const bool match = d.value("isNikVerified").toBool() && d.value("isNameVerified").toBool() &&
                       d.value("isBirthDateVerified").toBool();
    return {{"noRef", check.id},
            {"noKtp", d.value("nik").toString()},
            {"namaLengkap", d.value("name").toString()},
            {"tglLahir", d.value("dob").toString()},
            {"waktuPengajuan", check.submittedAt},
            {"status", check.listStatus.value_or(match ? 2 : 1)}};
}

void registerQueries(SubstituteBackend &server)
{
    server.route(
        "GET",
        "/identity-verification/list",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            if (!serviceHeadersValid(server, request, reply))
                return;
            const VerificationRoutes::ListQuery query =
                VerificationRoutes::ListQuery::of(request, 10);
            const QString &search = query.search;
            const QJsonObject payload = server.withData([&](SampleData &data) {
                QJsonArray rows;
                for (const IdCheckRecord &check : data.idChecks.checks) {
                    // A card that was read but not yet verified stays out of the list, although
                    // the detail routes already find it.
                    if (check.bizId != query.bizId || !check.verified)
                        continue;
                    const QJsonObject row = listRow(check);
                    // The search runs on the finished row, so it looks at the texts the list
                    // shows. A row is dropped only when name, NIK and reference all lack the text;
                    // the name and the reference ignore case.
                    if (!search.isEmpty() &&
                        !row.value("namaLengkap")
                             .toString()
                             .contains(search, Qt::CaseInsensitive) &&
                        !row.value("noKtp").toString().contains(search) &&
                        !row.value("noRef").toString().contains(search, Qt::CaseInsensitive))
                        continue;
                    rows.append(row);
                }
                return query.payload(rows);
            });
            reply.setJson(200, success(QStringLiteral("Success"), payload));
        });

    server.route("GET",
                 "/identity-verification/detail",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     if (!serviceHeadersValid(server, request, reply))
                         return;
                     const QString id = request.queryValue("verificationId").value_or(QString());
                     const auto detail =
                         server.withData([&](SampleData &data) -> std::optional<QJsonObject> {
                             // The record's detail may still be the unfinished one that the card
                             // reading left, with PENDING and no typed data.
                             const IdCheckRecord *check = data.idChecks.byId(id);
                             return check ? std::optional(detailAsSent(server, check->detail))
                                          : std::nullopt;
                         });
                     if (detail)
                         reply.setJson(200, success(QStringLiteral("Success"), *detail));
                     else
                         reply.setJson(404, failure(QStringLiteral("Data tidak ditemukan")));
                 });

    server.route("GET",
                 "/identity-verification/detail/([^/]+)",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     if (!serviceHeadersValid(server, request, reply))
                         return;
                     // One path segment carries several ids separated by commas; empty pieces are
                     // skipped, so "a,b,,c" gives three.
                     const QStringList ids =
                         request.matches.value(0).split(',', Qt::SkipEmptyParts);
                     const auto payload =
                         server.withData([&](SampleData &data) -> std::optional<QJsonObject> {
                             QJsonArray results;
                             QString submittedBy;
                             QString submittedAt;
                             for (const QString &id : ids) {
                                 const IdCheckRecord *check = data.idChecks.byId(id);
                                 // One unknown id turns the whole answer into a 404; no partial
                                 // list is sent.
                                 if (!check)
                                     return std::nullopt;
                                 results.append(detailAsSent(server, check->detail));
                                 // Overwritten in each round, so the head of the reply carries the
                                 // sender and time of the last id. The checks of one bulk upload
                                 // share their sender.
                                 submittedBy = check->detail.value("userName").toString();
                                 submittedAt = check->detail.value("createdAt").toString();
                             }
                             return QJsonObject{{"submittedBy", submittedBy},
                                                {"submissionTime", submittedAt},
                                                {"totalSubmitted", results.size()},
                                                {"results", results}};
                         });
                     if (payload)
                         reply.setJson(200, success(QStringLiteral("Success"), *payload));
                     else
                         reply.setJson(404, failure(QStringLiteral("Data tidak ditemukan")));
                 });
}

// Registers the steps of a single check in the order a client takes them. Only the first creates a
// record; the other two look it up by the id it returned and refuse an id they cannot find.
void registerSingleCheck(SubstituteBackend &server)
{
    // The OCR reply has no envelope: its fields stand at the top level.
    server.route("POST",
                 "/ocr-ktp",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     if (!serviceHeadersValid(server, request, reply))
                         return;
                     const RecordedPart *userId = request.part("userId");
                     const RecordedPart *bizId = request.part("bizId");
                     const RecordedPart *photo = request.part("ktpImage");
                     // Tested before the samples are touched, so a refused photo leaves no record
                     // behind.
                     if (!userId || !bizId || !isImage(photo)) {
                         reply.setJson(400, failure(QStringLiteral("Foto KTP tidak valid")));
                         return;
                     }
                     const QJsonObject answer = server.withData([&](SampleData &data) {
                         IdVerificationSamples &samples = data.idChecks;
                         IdCheckRecord check;
                         check.id = samples.referenceAt(server.now());
                         check.bizId = QString::fromUtf8(bizId->content);
                         // The preset answer, whatever the photo shows. It stays on the record
                         // because the verify route later compares the typed data with it.
                         check.ocrNik = samples.nextNik;
                         check.ocrName = samples.nextName;
                         check.ocrDob = samples.nextBirthDate;
                         if (samples.readsSampleCards) {
                             // The demo's reader makes out its own sample cards only;
                             // any other photo leaves the fields for the user to type.
                             const std::optional<CardFields> card =
                                 photo->complete() ? SampleCards::read(photo->content)
                                                   : std::nullopt;
                             // Overwrites the preset values even when no card was made out. A
                             // photo that is not complete() is not read at all and counts as one
                             // without a card.
                             check.ocrNik = card ? card->nik : QString();
                             check.ocrName = card ? card->name : QString();
                             check.ocrDob = card ? card->dob : QString();
                         }
                         // The result shows the photo that was sent.
                         if (photo->complete()) {
                             // When this is skipped the photo stays empty, and the image host
                             // shows the standard one instead.
                             check.ktpPhoto = photo->content;
                             // Kept with the bytes because the address made below ends in .png
                             // even for a JPEG; the image host answers with this type.
                             check.ktpPhotoType = photo->contentType.toLatin1();
                         }
                         // The state before verification: nothing confirmed, and no nik, name or
                         // dob yet. The values read from the card stay in the ocr fields and go
                         // out in this reply only; the detail receives what the user sends to
                         // verify.
                         check.detail = {{"verificationId", check.id},
                                         {"ktpImageUrl", imageUrl(server, "ktp", check.id)},
                                         {"isNikVerified", false},
                                         {"isNameVerified", false},
                                         {"isBirthDateVerified", false},
                                         {"idVerificationStatus", "PENDING"}};
                         samples.checks.append(check);
                         return QJsonObject{{"id", check.id},
                                            {"status", 1},
                                            {"nik", check.ocrNik},
                                            {"name", check.ocrName},
                                            {"birthDate", check.ocrDob},
                                            {"imageQuality",
                                             QJsonObject{{"blur", false},
                                                         {"dark", false},
                                                         {"grayscale", false},
                                                         {"flashlight", QJsonValue::Null},
                                                         {"blur_score", 0.12},
                                                         {"dark_score", 0.05}}}};
                     });
                     reply.setJson(201, answer);
                 });

    server.route(
        "POST",
        "/face-compare",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            if (!serviceHeadersValid(server, request, reply))
                return;
            const RecordedPart *id = request.part("verificationId");
            const RecordedPart *selfie = request.part("selfieImage");
            // The card photo has to be sent again but is used for nothing beyond this test.
            if (!id || !isImage(request.part("ktpImage")) || !isImage(selfie)) {
                reply.setJson(400, failure(QStringLiteral("Foto tidak valid")));
                return;
            }
            const QString verificationId = QString::fromUtf8(id->content);
            const auto payload =
                server.withData([&](SampleData &data) -> std::optional<QJsonObject> {
                    IdCheckRecord *check = data.idChecks.byId(verificationId);
                    if (!check)
                        return std::nullopt;
                    // Both outcomes are preset and independent of each other: the faces can match
                    // while the selfie counts as not live, which then scores 12 instead of 96.
                    const bool match = data.idChecks.nextFaceMatch;
                    const bool live = data.idChecks.nextSelfieLive;
                    // insert() replaces an existing value, so a second attempt with another selfie
                    // overwrites the first. The address is set even when the bytes are not kept;
                    // the image host then falls back to its standard selfie.
                    check->detail.insert("selfieImageUrl", imageUrl(server, "selfie", check->id));
                    if (selfie->complete()) {
                        check->selfiePhoto = selfie->content;
                        check->selfiePhotoType = selfie->contentType.toLatin1();
                    }
                    check->detail.insert("selfieImageName", selfie->sentFileName());
                    check->detail.insert("similarityStatus", match);
                    // The kept detail spells the key is_live, while the reply below spells it
                    // isLive, so one object cannot stand in for the other.
                    check->detail.insert("selfieImageLiveness",
                                         QJsonObject{{"score", live ? 96 : 12}, {"is_live", live}});
                    return QJsonObject{
                        {"id", check->id},
                        {"status", "COMPLETED"},
                        {"similarityStatus", match},
                        {"livenessResults",
                         QJsonObject{{"ktpImage", QJsonObject{{"isLive", true}, {"score", 98}}},
                                     {"selfieImage",
                                      QJsonObject{{"isLive", live}, {"score", live ? 96 : 12}}}}}};
                });
            if (payload)
                reply.setJson(200, success(QStringLiteral("Success"), *payload));
            else
                reply.setJson(404, failure(QStringLiteral("Verifikasi tidak ditemukan")));
        });

    server.route(
        "POST",
        "/identity-verification/verify",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            if (!serviceHeadersValid(server, request, reply))
                return;
            const QJsonObject body = request.json();
            for (const char *key : {"bizId", "verificationId", "userId", "nik", "name", "dob"}) {
                // isString() turns away a missing key, a null and a number alike, so a NIK sent as
                // a JSON number gets 422. An empty text passes.
                if (!body.value(key).isString()) {
                    reply.setJson(422, failure(QStringLiteral("Data verifikasi tidak lengkap")));
                    return;
                }
            }
            // Tests the shape only: 1-2-1990 is refused, while 31-02-1990 passes and is left to
            // the comparison below.
            static const QRegularExpression dobPattern(QStringLiteral("^\\d{2}-\\d{2}-\\d{4}$"));
            const QString dob = body.value("dob").toString();
            if (!dobPattern.match(dob).hasMatch()) {
                reply.setJson(422, failure(QStringLiteral("Format tanggal lahir salah")));
                return;
            }
            const auto payload = server.withData([&](SampleData &data)
                                                     -> std::optional<QJsonObject> {
                IdCheckRecord *check = data.idChecks.byId(body.value("verificationId").toString());
                // A check that belongs to another business is answered exactly like an unknown
                // one.
                if (!check || check->bizId != body.value("bizId").toString())
                    return std::nullopt;
                const QString nik = body.value("nik").toString();
                const QString name = body.value("name").toString();
                // An unknown user does not stop the check; the detail then carries a null
                // userName.
                const SampleUser *user = data.userById(body.value("userId").toString());
                // With the standard samples the card reading is the measure: NIK and date must be
                // the same text as read, and the name may differ in case.
                bool nikOk = nik == check->ocrNik;
                bool nameOk = name.compare(check->ocrName, Qt::CaseInsensitive) == 0;
                bool dobOk = dob == check->ocrDob;
                if (data.idChecks.readsSampleCards) {
                    // The demo compares what was sent with its population register.
                    const RegisterAnswer known = registerAnswer(nik, name, dob);
                    // All three are replaced, so in the demo the card reading no longer counts:
                    // data typed by hand after an unread photo can still match.
                    nikOk = known.nik;
                    nameOk = known.name;
                    dobOk = known.dob;
                }
                // A reference into the kept record, so verifying the same check again overwrites
                // the earlier answer in place.
                QJsonObject &d = check->detail;
                d.insert("nik", nik);
                d.insert("name", name);
                d.insert("dob", dob);
                d.insert("userName", user ? QJsonValue(user->userName) : QJsonValue::Null);
                d.insert("isNikVerified", nikOk);
                d.insert("isNameVerified", nameOk);
                d.insert("isBirthDateVerified", dobOk);
                d.insert("idVerificationStatus", "COMPLETED");
                d.insert("verificationResult", nikOk && nameOk && dobOk ? "MATCH" : "NOT_MATCH");
                d.insert("createdAt", server.nowText());
                d.insert("updatedAt", server.nowText());
                // Stays in UTC for the billing below; only the text shown is moved to Jakarta, so
                // 18:30 UTC on 3 May reads 01:30 on 4 May.
                const QDateTime now = QDateTime::fromSecsSinceEpoch(server.now(), Qt::UTC);
                check->submittedAt = now.addSecs(7 * 3600).toString("dd MMM yyyy HH:mm");
                // A check is billed once, when it is first answered.
                if (!check->verified)
                    data.billing.recordUse(kService.appCode, now);
                // Has to follow the billing test: set any earlier, it would make the first answer
                // look already billed. It also brings the check into the list.
                check->verified = true;
                // Data that does not match is still a finished check: it goes out with HTTP 200
                // and status 1.
                return QJsonObject{{"id", check->id}, {"status", nikOk && nameOk && dobOk ? 2 : 1}};
            });
            if (payload)
                reply.setJson(200, success(QStringLiteral("Verifikasi berhasil"), *payload));
            else
                reply.setJson(422, failure(QStringLiteral("Verifikasi tidak ditemukan")));
        });
}

// Registers the sheet upload, whose records skip the photo steps and start out verified, and hands
// the statement paths to the shared verification code.
void registerBulkAndStatements(SubstituteBackend &server)
{
    server.route(
        "POST",
        "/identity-verification/verify-bulk",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            if (!serviceHeadersValid(server, request, reply))
                return;
            const RecordedPart *file = request.part("file");
            if (!file || file->size == 0 || !request.part("bizId") || !request.part("userId")) {
                reply.setJson(400, failure(QStringLiteral("Berkas tidak valid")));
                return;
            }
            // The standard samples answer one row per result named; the demo's
            // answer the rows of the sheet, each with its own person.
            const bool fromSheet =
                server.withData([](const SampleData &data) { return data.idChecks.rowsFromSheet; });
            // Stays unset with the standard samples, whose answer does not depend on the file's
            // content; the code below takes an unset sheet as the sign to use made-up rows.
            std::optional<QList<QStringList>> sheet;
            if (fromSheet) {
                sheet = file->complete() ? SheetRows::read(file->content) : std::nullopt;
                // An unreadable sheet and one without rows are refused alike, before a record is
                // made or a use is billed.
                if (!sheet || sheet->isEmpty()) {
                    reply.setJson(422, failure(QStringLiteral("Berkas tidak memuat data KTP")));
                    return;
                }
            }
            const QString bizId = QString::fromUtf8(request.part("bizId")->content);
            const QJsonArray ids = server.withData([&](SampleData &data) {
                QJsonArray issued;
                // The sender comes from the request's own user; the userId part only has to be
                // present.
                const SampleUser *sender = data.userById(request.userId);
                const QString userName = sender ? sender->userName : QStringLiteral("Ayu Lestari");
                const QStringList results = data.idChecks.nextBulkResults;
                // The demo judges each row against its register, as a single check is judged.
                const bool judged = sheet && data.idChecks.readsSampleCards;
                const qsizetype rows = sheet ? sheet->size() : results.size();
                // Without a sheet there is one row per preset result. With a judged sheet the
                // presets are not used. With a sheet that is not judged they repeat in turn: two
                // presets over five rows give row 4 preset 0. The second condition keeps that
                // remainder from dividing by zero when there are no presets.
                for (qsizetype row = 0; row < rows && (judged || !results.isEmpty()); ++row) {
                    IdCheckRecord check;
                    check.id = data.idChecks.referenceAt(server.now());
                    check.bizId = bizId;
                    check.verified = true;
                    const QDateTime now = QDateTime::fromSecsSinceEpoch(server.now(), Qt::UTC);
                    check.submittedAt = now.addSecs(7 * 3600).toString("dd MMM yyyy HH:mm");
                    QString result = judged ? QString() : results.at(row % results.size());
                    // A preset result other than MATCH fails on the birth date alone; the NIK and
                    // the name still count as confirmed.
                    RegisterAnswer known{true, true, result == QLatin1String("MATCH")};
                    // Padding the row to five digits makes sixteen in all, the length of a NIK:
                    // row 0 gives 3174091708900000 and row 12 gives 3174091708900012.
                    QString nik = QStringLiteral("31740917089%1").arg(row, 5, 10, QLatin1Char('0'));
                    QString name = QStringLiteral("NASABAH %1").arg(row + 1);
                    QString dob = QStringLiteral("01-01-1990");
                    if (sheet) {
                        // The sheet's NIK, name and birth date, as its cells hold them.
                        const QStringList cells = sheet->at(row);
                        // The columns are taken in the order NIK, name, birth date. value() gives
                        // an empty text for a cell the row does not have, where at() would be out
                        // of range.
                        nik = cells.value(0).trimmed();
                        name = cells.value(1).simplified().toUpper();
                        dob = birthDateOf(cells.value(2));
                    }
                    // Has to come after the sheet's cells have replaced the made-up person, since
                    // those are the values to judge.
                    if (judged) {
                        known = registerAnswer(nik, name, dob);
                        result = known.nik && known.name && known.dob ? QStringLiteral("MATCH")
                                                                      : QStringLiteral("NOT_MATCH");
                    }
                    check.detail = {{"verificationId", check.id},
                                    {"nik", nik},
                                    {"name", name},
                                    {"dob", dob},
                                    {"userName", sheet ? userName : QStringLiteral("Ayu Lestari")},
                                    {"isNikVerified", known.nik},
                                    {"isNameVerified", known.name},
                                    {"isBirthDateVerified", known.dob},
                                    {"createdAt", server.nowText()}};
                    // An empty preset leaves the key out of the detail altogether.
                    if (!result.isEmpty())
                        check.detail.insert("verificationResult", result);
                    // A person the register knows comes with the card's photo it holds;
                    // for anyone else the check has no photo to show.
                    if (const DemoPerson *person = sheet ? DemoPeople::byNik(nik) : nullptr) {
                        // Found by NIK alone, so a row that failed on its name or date still shows
                        // the card held for that number.
                        check.ktpPhoto = DemoPeople::ktpCard(*person);
                        check.ktpPhotoType = "image/svg+xml";
                        // Kept relative, unlike the address of a single check; detailAsSent()
                        // completes it whenever the detail is sent.
                        check.detail.insert("ktpImageUrl",
                                            QStringLiteral("images/ktp/%1.svg").arg(check.id));
                    }
                    data.idChecks.checks.append(check);
                    // Each row is billed as one use, whether it matched or not. As the record is
                    // already verified, a later verify call on it does not bill again.
                    data.billing.recordUse(kService.appCode,
                                           QDateTime::fromSecsSinceEpoch(server.now(), Qt::UTC));
                    issued.append(check.id);
                }
                return issued;
            });
            reply.setJson(
                201,
                success(QStringLiteral("Berkas diterima"),
                        QJsonObject{{"totalRecords", ids.size()}, {"verificationIds", ids}}));
        });

    VerificationRoutes::registerStatements(
        server,
        kService,
        QStringLiteral("/identity-verification/pdf-summary/by-ids"),
        QStringLiteral("/identity-verification/pdf-summary"),
        [](SampleData &data, const QString &id) { return data.idChecks.byId(id) != nullptr; },
        true);
}

// Where the detail's photo addresses point: each check's own photo (or the
// standard one) with its length, the same photos streamed without one, and
// an address that does not load.
void registerImageHost(SubstituteBackend &server)
{
    // The routes below capture this lambda by value, because the local one is gone when the
    // function returns. The server is held by reference and has to outlive them.
    const auto photo = [&server](const QString &kind, const QString &file, Reply &reply) {
        const bool selfie = kind == QLatin1String("selfie");
        // Cuts at the last dot only: "a.b.svg" gives "a.b". The ending plays no part in finding
        // the check, so one id answers under each ending the route admits.
        const QString id = file.section(QLatin1Char('.'), 0, -2);
        // Bytes and type leave withData() as copies, so the reply is filled in after the samples
        // are let go.
        const auto own = server.withData([&](SampleData &data) {
            const IdCheckRecord *check = data.idChecks.byId(id);
            if (!check)
                return std::pair<QByteArray, QByteArray>();
            return selfie ? std::pair(check->selfiePhoto, check->selfiePhotoType)
                          : std::pair(check->ktpPhoto, check->ktpPhotoType);
        });
        // An unknown id and a check without its own photo both end up with the standard picture
        // and a 200.
        if (!own.first.isEmpty())
            reply.setText(200, own.first, own.second);
        else
            reply.setText(200,
                          selfie ? IdVerificationSamples::selfiePhoto()
                                 : IdVerificationSamples::ktpPhoto(),
                          "image/png");
    };
    // The group of endings is non-capturing, so the matches are just the kind at 0 and the file
    // name at 1.
    server.route("GET",
                 "/images/(ktp|selfie)/([^/]+\\.(?:png|svg|jpg))",
                 Access::Open,
                 [photo](const RecordedRequest &request, Reply &reply) {
                     photo(request.matches.value(0), request.matches.value(1), reply);
                 });
    server.route("GET",
                 "/images/stream/(ktp|selfie)/([^/]+\\.png)",
                 Access::Open,
                 [photo](const RecordedRequest &request, Reply &reply) {
                     photo(request.matches.value(0), request.matches.value(1), reply);
                     reply.chunked = true;
                 });
    // Paths are regular expressions, hence the escaped dot.
    server.route(
        "GET", "/images/broken\\.png", Access::Open, [](const RecordedRequest &, Reply &reply) {
            reply.setText(404, "not found", "text/plain");
        });
}

} // namespace

// The four groups share nothing but the server and its samples: what one adds to data.idChecks the
// others find there.
void registerIdVerificationRoutes(SubstituteBackend &server)
{
    registerQueries(server);
    registerSingleCheck(server);
    registerBulkAndStatements(server);
    registerImageHost(server);
}
