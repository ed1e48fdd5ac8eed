/*
 * Serves tax number checks: listing them, showing their results, taking new ones singly or as a
 * sheet, and producing statements. Each handler of the first three first lets kService check the
 * request's headers, then works on the shared SampleData inside server.withData. New checks are
 * stored through npwpChecks.add, so the list, detail and statement routes find them afterwards.
 * The flags in npwpChecks decide whether a result comes from the sheet and the tax register or
 * from preset values.
 */
#include "backend_routes.h"
#include "demo_people.h"
#include "sheet_rows.h"
#include "substitute_backend.h"
#include "verification_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

using Access = SubstituteBackend::Access;

const VerificationRoutes::Service kService{QStringLiteral("VERIFIKASI_NPWP"), false};

QJsonObject failure(const QString &message)
{
    return kService.failure(message);
}

// On false the callers return at once without writing a reply, so the refusal is left to
// headersValid.
bool serviceHeadersValid(SubstituteBackend &server, const RecordedRequest &request, Reply &reply)
{
    return kService.headersValid(server, request, reply);
}

// The status goes out here as the record's number, for example 1, while the detail of the same
// check says "ACTIVE".
QJsonObject listRow(const NpwpCheckRecord &check)
{
    return {{"noRef", check.id},
            {"noIdentitas", check.number},
            {"jenisIdentitas", check.kind},
            {"namaNasabah", check.name},
            {"waktuPengajuan", check.submittedAt},
            {"status", check.status}};
}

void registerQueries(SubstituteBackend &server)
{
    server.route(
        "GET",
        "/npwp-verification/list",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            if (!serviceHeadersValid(server, request, reply))
                return;
            const VerificationRoutes::ListQuery query =
                VerificationRoutes::ListQuery::of(request, 7);
            const QString &search = query.search;
            // The rows are built inside withData and leave it as a finished JSON value, so no
            // reference to a stored record outlives the call.
            const QJsonObject payload = server.withData([&](SampleData &data) {
                QJsonArray rows;
                for (const NpwpCheckRecord &check : data.npwpChecks.checks) {
                    if (check.bizId != query.bizId)
                        continue;
                    // One match among name, number and id is enough. Only name and id ignore case,
                    // as a number has none.
                    if (!search.isEmpty() && !check.name.contains(search, Qt::CaseInsensitive) &&
                        !check.number.contains(search) &&
                        !check.id.contains(search, Qt::CaseInsensitive))
                        continue;
                    rows.append(listRow(check));
                }
                return query.payload(rows);
            });
            reply.setJson(200,
                          {{"status", "success"}, {"message", "Success"}, {"payload", payload}});
        });

    // One result, or with "?isBulk=true" the results of several checks.
    server.route(
        "GET",
        "/npwp-verification-detail/detail/([^/]+)",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            if (!serviceHeadersValid(server, request, reply))
                return;
            // Empty parts are dropped, so "A,,B," asks for two checks. An empty id would otherwise
            // be looked up, and a lookup that finds nothing fails the whole request.
            const QStringList ids = request.matches.value(0).split(',', Qt::SkipEmptyParts);
            const bool bulk = request.queryValue("isBulk") == QStringLiteral("true");
            // The return type is spelled out because the branches return different types. An empty
            // optional becomes the 404 below.
            const auto body = server.withData([&](SampleData &data) -> std::optional<QJsonValue> {
                QJsonArray results;
                QString submittedBy;
                QString submittedAt;
                for (const QString &id : ids) {
                    const NpwpCheckRecord *check = data.npwpChecks.byId(id);
                    // One unknown id refuses the whole request, even in bulk, rather than
                    // answering a shorter list.
                    if (!check)
                        return std::nullopt;
                    results.append(check->detail);
                    // Each pass overwrites these two, so a bulk answer carries the sender and time
                    // of the last id asked for.
                    submittedBy = check->detail.value("userName").toString();
                    submittedAt = check->detail.value("createdAt").toString();
                }
                // Without the bulk flag exactly one id must be given: "A,B" answers 404 even when
                // both checks exist.
                if (!bulk)
                    return results.size() == 1 ? std::optional<QJsonValue>(results.first())
                                               : std::nullopt;
                return QJsonObject{{"submittedBy", submittedBy},
                                   {"submissionTime", submittedAt},
                                   {"totalSubmitted", results.size()},
                                   {"results", results}};
            });
            if (body)
                reply.setJson(200,
                              {{"status", "success"}, {"message", "Success"}, {"data", *body}});
            else
                reply.setJson(404, failure(QStringLiteral("Data tidak ditemukan")));
        });
}

// A single check as JSON, or a spreadsheet as a multipart form, on one path.
void registerSubmissions(SubstituteBackend &server)
{
    server.route(
        "POST",
        "/npwp-verification/verify",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            if (!serviceHeadersValid(server, request, reply))
                return;
            // The time is read once, so all rows of a sheet share it. The reference numbering
            // moves only checks with a later time, so a row never renumbers an earlier row of the
            // same upload.
            const QString now = server.nowText();
            // The presence of a "file" part selects the sheet branch, which always returns by
            // itself. Anything else is read as a JSON body further down.
            if (const RecordedPart *file = request.part("file")) {
                const RecordedPart *bizId = request.part("bizId");
                // The userId part only has to be present. The sender's name is found through
                // request.userId.
                if (file->size == 0 || !bizId || !request.part("userId")) {
                    reply.setJson(400, failure(QStringLiteral("Berkas tidak valid")));
                    return;
                }
                // The standard samples answer one row per status named; the demo's
                // answer the rows of the sheet (number kind, number, name).
                const bool fromSheet = server.withData(
                    [](const SampleData &data) { return data.npwpChecks.rowsFromSheet; });
                std::optional<QList<QStringList>> sheet;
                if (fromSheet) {
                    // A part that does not report itself complete is not read. It is refused with
                    // 422 like an unreadable or an empty sheet, so from here on a set sheet has at
                    // least one row.
                    sheet = file->complete() ? SheetRows::read(file->content) : std::nullopt;
                    if (!sheet || sheet->isEmpty()) {
                        reply.setJson(422,
                                      failure(QStringLiteral("Berkas tidak memuat data NPWP")));
                        return;
                    }
                }
                const QJsonArray ids = server.withData([&](SampleData &data) {
                    QJsonArray issued;
                    // The list is copied and not used up, so the next upload meets the same
                    // statuses.
                    const QStringList statuses = data.npwpChecks.nextBulkStatuses;
                    const SampleUser *sender = data.userById(request.userId);
                    // Rows without a sheet carry a fixed sender's name, as do those whose sender
                    // is unknown.
                    const QString userName =
                        sender && sheet ? sender->userName : QStringLiteral("Ayu Lestari");
                    // The demo looks each row up in its tax register, as a single check is.
                    const bool lookedUp = sheet && data.npwpChecks.answersFromRegister;
                    const qsizetype rows = sheet ? sheet->size() : statuses.size();
                    // With no statuses and no register lookup the loop must not start, since row %
                    // statuses.size() would divide by zero. The upload is then accepted with an
                    // empty list of ids.
                    for (qsizetype row = 0; row < rows && (lookedUp || !statuses.isEmpty());
                         ++row) {
                        // These are the values of a row made up without a sheet. Row 3, for
                        // example, becomes kind NIK, number 012345678900003 and name NASABAH 4.
                        QString kind = row % 2 ? QStringLiteral("NIK") : QStringLiteral("NPWP");
                        QString number =
                            QStringLiteral("01234567890%1").arg(row, 4, 10, QLatin1Char('0'));
                        QString name = QStringLiteral("NASABAH %1").arg(row + 1);
                        QString address = QStringLiteral("Jl. Pemuda No. 12, Semarang");
                        // The statuses repeat when a sheet has more rows than there are statuses:
                        // with two of them, row 4 takes the first again.
                        QString status = lookedUp ? QString() : statuses.at(row % statuses.size());
                        QString registered;
                        if (sheet) {
                            const QStringList cells = sheet->at(row);
                            // cells.value gives an empty string for a missing cell, so short rows
                            // do no harm. NIK and KTP both mean the identity card, and any other
                            // word, or none, counts as NPWP.
                            const QString given = cells.value(0).trimmed().toUpper();
                            kind = given == QLatin1String("NIK") || given == QLatin1String("KTP")
                                       ? QStringLiteral("NIK")
                                       : QStringLiteral("NPWP");
                            // A sheet may write an NPWP with its dots and dash.
                            static const QRegularExpression marks(QStringLiteral("[.\\- ]"));
                            number = cells.value(1).remove(marks);
                            name = cells.value(2).simplified().toUpper();
                        }
                        if (lookedUp) {
                            // No taxpayer means NOT_FOUND with an empty address and tax number.
                            // Both values must be replaced here, or the preset address would show
                            // on a check that found nobody.
                            const std::optional<DemoTaxpayer> taxpayer =
                                DemoPeople::taxpayerOf(kind, number);
                            status = !taxpayer          ? QStringLiteral("NOT_FOUND")
                                     : taxpayer->active ? QStringLiteral("ACTIVE")
                                                        : QStringLiteral("INACTIVE");
                            address = taxpayer ? taxpayer->address : QString();
                            registered = taxpayer ? taxpayer->npwp : QString();
                        }
                        // Use is recorded per row and whatever the result, so a sheet of five rows
                        // counts five times, rows not found included.
                        data.billing.recordUse(
                            QStringLiteral("VERIFIKASI_NPWP"),
                            QDateTime::fromSecsSinceEpoch(server.now(), Qt::UTC));
                        // The ids are collected in the order of the sheet's rows, which lets the
                        // caller match them up by position.
                        issued.append(data.npwpChecks.add(QString::fromUtf8(bizId->content),
                                                          kind,
                                                          number,
                                                          name,
                                                          status,
                                                          userName,
                                                          now,
                                                          address,
                                                          registered));
                    }
                    return issued;
                });
                reply.setJson(201,
                              {{"status", "success"},
                               {"message", "Berkas diterima"},
                               {"payload",
                                QJsonObject{{"message", "Diproses"},
                                            {"verificationIds", ids},
                                            {"totalRecords", ids.size()}}}});
                return;
            }
            const QJsonObject body = request.json();
            static const QRegularExpression digits(QStringLiteral("^\\d+$"));
            const QString type = body.value("verificationType").toString();
            const QString number = body.value("inputNumber").toString();
            const QString name = body.value("fullName").toString();
            // A NIK must have 16 digits. An NPWP may have 15 or, by the exception below, 16. An
            // unknown type also gets 15 here, but the test of the type refuses it anyway.
            const int wanted = type == QLatin1String("NIK") ? 16 : 15;
            if ((type != QLatin1String("NIK") && type != QLatin1String("NPWP")) ||
                !digits.match(number).hasMatch() ||
                (number.size() != wanted &&
                 !(type == QLatin1String("NPWP") && number.size() == 16)) ||
                name.isEmpty() || !body.value("bizId").isString() ||
                !body.value("userId").isString()) {
                reply.setJson(400, failure(QStringLiteral("Data tidak valid")));
                return;
            }
            const QString id = server.withData([&](SampleData &data) {
                const SampleUser *user = data.userById(body.value("userId").toString());
                // The use is recorded only after the input has passed validation, so a refused
                // request costs nothing. A check that finds no taxpayer still counts.
                data.billing.recordUse(QStringLiteral("VERIFIKASI_NPWP"),
                                       QDateTime::fromSecsSinceEpoch(server.now(), Qt::UTC));
                // An unknown userId does not stop the check; it is stored with an empty sender's
                // name.
                const QString userName = user ? user->userName : QString();
                const QString bizId = body.value("bizId").toString();
                // Without the register any well-formed single check is ACTIVE. The preset bulk
                // statuses play no part here.
                if (!data.npwpChecks.answersFromRegister)
                    return data.npwpChecks.add(
                        bizId, type, number, name, QStringLiteral("ACTIVE"), userName, now);
                const std::optional<DemoTaxpayer> taxpayer = DemoPeople::taxpayerOf(type, number);
                const QString status = !taxpayer          ? QStringLiteral("NOT_FOUND")
                                       : taxpayer->active ? QStringLiteral("ACTIVE")
                                                          : QStringLiteral("INACTIVE");
                return data.npwpChecks.add(bizId,
                                           type,
                                           number,
                                           name,
                                           status,
                                           userName,
                                           now,
                                           taxpayer ? taxpayer->address : QString(),
                                           taxpayer ? taxpayer->npwp : QString());
            });
            // The id is given in lower case, as the detail's verificationId writes it, while the
            // list shows it as stored. byId ignores case, so both forms lead to the same check.
            reply.setJson(201,
                          {{"status", "success"},
                           {"message", "Verifikasi berhasil"},
                           {"payload", QJsonObject{{"verificationId", id.toLower()}}}});
        });
}

} // namespace

void registerNpwpVerificationRoutes(SubstituteBackend &server)
{
    registerQueries(server);
    registerSubmissions(server);
    // The statement routes are shared code that knows nothing of these records, so this callback
    // tells it whether an id exists.
    VerificationRoutes::registerStatements(
        server,
        kService,
        QStringLiteral("/npwp-verification/pdf-summary/by-ids"),
        QStringLiteral("/npwp-verification/pdf-summary"),
        [](SampleData &data, const QString &id) { return data.npwpChecks.byId(id) != nullptr; },
        false);
}
