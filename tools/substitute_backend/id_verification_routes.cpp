#include "backend_routes.h"
#include "substitute_backend.h"
#include "verification_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

using Access = SubstituteBackend::Access;

const VerificationRoutes::Service kService{QStringLiteral("VERIFIKASI_KTP"), true};

QJsonObject failure(const QString &message)
{
    return kService.failure(message);
}

QJsonObject success(const QString &message, const QJsonValue &payload)
{
    return {{"status", "success"}, {"message", message}, {"payload", payload}};
}

bool serviceHeadersValid(SubstituteBackend &server, const RecordedRequest &request, Reply &reply)
{
    return kService.headersValid(server, request, reply);
}

bool isImage(const RecordedPart *part)
{
    return part && !part->fileName.isEmpty() && part->size > 0 &&
           (part->contentType == QLatin1String("image/jpeg") ||
            part->contentType == QLatin1String("image/png"));
}

QString imageUrl(SubstituteBackend &server, const QString &kind, const QString &id)
{
    return server.baseUrl() + QStringLiteral("images/%1/%2.png").arg(kind, id);
}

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
                    if (check.bizId != query.bizId || !check.verified)
                        continue;
                    const QJsonObject row = listRow(check);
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
                             const IdCheckRecord *check = data.idChecks.byId(id);
                             return check ? std::optional(check->detail) : std::nullopt;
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
                     const QStringList ids =
                         request.matches.value(0).split(',', Qt::SkipEmptyParts);
                     const auto payload =
                         server.withData([&](SampleData &data) -> std::optional<QJsonObject> {
                             QJsonArray results;
                             QString submittedBy;
                             QString submittedAt;
                             for (const QString &id : ids) {
                                 const IdCheckRecord *check = data.idChecks.byId(id);
                                 if (!check)
                                     return std::nullopt;
                                 results.append(check->detail);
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
                     if (!userId || !bizId || !isImage(request.part("ktpImage"))) {
                         reply.setJson(400, failure(QStringLiteral("Foto KTP tidak valid")));
                         return;
                     }
                     const QJsonObject answer = server.withData([&](SampleData &data) {
                         IdVerificationSamples &samples = data.idChecks;
                         IdCheckRecord check;
                         check.id = QStringLiteral("VRF-%1").arg(
                             ++samples.issued, 5, 10, QLatin1Char('0'));
                         check.bizId = QString::fromUtf8(bizId->content);
                         check.ocrNik = samples.nextNik;
                         check.ocrName = samples.nextName;
                         check.ocrDob = samples.nextBirthDate;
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
                    const bool match = data.idChecks.nextFaceMatch;
                    const bool live = data.idChecks.nextSelfieLive;
                    check->detail.insert("selfieImageUrl", imageUrl(server, "selfie", check->id));
                    check->detail.insert("selfieImageName", selfie->fileName);
                    check->detail.insert("similarityStatus", match);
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
                if (!body.value(key).isString()) {
                    reply.setJson(422, failure(QStringLiteral("Data verifikasi tidak lengkap")));
                    return;
                }
            }
            static const QRegularExpression dobPattern(QStringLiteral("^\\d{2}-\\d{2}-\\d{4}$"));
            const QString dob = body.value("dob").toString();
            if (!dobPattern.match(dob).hasMatch()) {
                reply.setJson(422, failure(QStringLiteral("Format tanggal lahir salah")));
                return;
            }
            const auto payload = server.withData([&](SampleData &data)
                                                     -> std::optional<QJsonObject> {
                IdCheckRecord *check = data.idChecks.byId(body.value("verificationId").toString());
                if (!check || check->bizId != body.value("bizId").toString())
                    return std::nullopt;
                const QString nik = body.value("nik").toString();
                const QString name = body.value("name").toString();
                const SampleUser *user = data.userById(body.value("userId").toString());
                const bool nikOk = nik == check->ocrNik;
                const bool nameOk = name.compare(check->ocrName, Qt::CaseInsensitive) == 0;
                const bool dobOk = dob == check->ocrDob;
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
                const QDateTime now = QDateTime::fromSecsSinceEpoch(server.now(), Qt::UTC);
                check->submittedAt = now.addSecs(7 * 3600).toString("dd MMM yyyy HH:mm");
                check->verified = true;
                return QJsonObject{{"id", check->id}, {"status", nikOk && nameOk && dobOk ? 2 : 1}};
            });
            if (payload)
                reply.setJson(200, success(QStringLiteral("Verifikasi berhasil"), *payload));
            else
                reply.setJson(422, failure(QStringLiteral("Verifikasi tidak ditemukan")));
        });
}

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
            // Every spreadsheet holds the rows the samples name, checked at once.
            const QString bizId = QString::fromUtf8(request.part("bizId")->content);
            const QJsonArray ids = server.withData([&](SampleData &data) {
                QJsonArray issued;
                const QStringList results = data.idChecks.nextBulkResults;
                for (int row = 0; row < results.size(); ++row) {
                    IdCheckRecord check;
                    check.id = QStringLiteral("VRF-%1").arg(
                        ++data.idChecks.issued, 5, 10, QLatin1Char('0'));
                    check.bizId = bizId;
                    check.verified = true;
                    const QDateTime now = QDateTime::fromSecsSinceEpoch(server.now(), Qt::UTC);
                    check.submittedAt = now.addSecs(7 * 3600).toString("dd MMM yyyy HH:mm");
                    const bool matched = results.at(row) == QLatin1String("MATCH");
                    check.detail = {
                        {"verificationId", check.id},
                        {"nik", QStringLiteral("31740917089%1").arg(row, 5, 10, QLatin1Char('0'))},
                        {"name", QStringLiteral("NASABAH %1").arg(row + 1)},
                        {"dob", "01-01-1990"},
                        {"userName", "Ayu Lestari"},
                        {"isNikVerified", true},
                        {"isNameVerified", true},
                        {"isBirthDateVerified", matched},
                        {"createdAt", server.nowText()}};
                    if (!results.at(row).isEmpty())
                        check.detail.insert("verificationResult", results.at(row));
                    data.idChecks.checks.append(check);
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

// Where the detail's photo addresses point: each photo with its length, the
// same photos streamed without one, and an address that does not load.
void registerImageHost(SubstituteBackend &server)
{
    const auto photo = [](const QString &kind) {
        return kind == QLatin1String("selfie") ? IdVerificationSamples::selfiePhoto()
                                               : IdVerificationSamples::ktpPhoto();
    };
    server.route("GET",
                 "/images/(ktp|selfie)/[^/]+\\.png",
                 Access::Open,
                 [photo](const RecordedRequest &request, Reply &reply) {
                     reply.setText(200, photo(request.matches.value(0)), "image/png");
                 });
    server.route("GET",
                 "/images/stream/(ktp|selfie)/[^/]+\\.png",
                 Access::Open,
                 [photo](const RecordedRequest &request, Reply &reply) {
                     reply.setText(200, photo(request.matches.value(0)), "image/png");
                     reply.chunked = true;
                 });
    server.route(
        "GET", "/images/broken\\.png", Access::Open, [](const RecordedRequest &, Reply &reply) {
            reply.setText(404, "not found", "text/plain");
        });
}

} // namespace

void registerIdVerificationRoutes(SubstituteBackend &server)
{
    registerQueries(server);
    registerSingleCheck(server);
    registerBulkAndStatements(server);
    registerImageHost(server);
}
