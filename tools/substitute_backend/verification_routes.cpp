/*
 * Holds what the verification services share: their error body, the check of their service
 * headers, the paging of their lists and the two routes that answer with a PDF statement. Service
 * says which service a route serves, and isKtp picks the record type and the drawing from it. Both
 * statement routes copy the records and the bank out under the data lock and draw after it is
 * released, so a slow drawing does not hold up other requests.
 */
#include "verification_routes.h"

#include "statement_documents.h"
#include "substitute_backend.h"

#include <QDate>

#include <tuple>

namespace VerificationRoutes {

// Depending on nullPayloadOnError, "payload" is either present as null or missing as a key, which
// a strict client can tell apart.
QJsonObject Service::failure(const QString &message) const
{
    QJsonObject body{{"status", "error"}, {"message", message}};
    if (nullPayloadOnError)
        body.insert("payload", QJsonValue::Null);
    return body;
}

// On false the 401 is already in the reply, and the caller has to return without touching it. Do
// not call this inside withData: it takes the same lock, which is not recursive.
bool Service::headersValid(SubstituteBackend &server,
                           const RecordedRequest &request,
                           Reply &reply) const
{
    const bool valid = server.withData([&](SampleData &data) {
        // A service with no credentials issued under its code fails here, whatever the headers
        // say; otherwise all three must match exactly.
        const auto issued = data.serviceCredentials.constFind(appCode);
        return issued != data.serviceCredentials.constEnd() &&
               request.header("tc-x-signature") == issued->signature.toUtf8() &&
               request.header("tc-x-token") == issued->token.toUtf8() &&
               request.header("app-id") == issued->appId.toUtf8();
    });
    if (!valid)
        reply.setJson(401, failure(QStringLiteral("Signature tidak valid")));
    return valid;
}

// Defaults stand in for missing parameters only. Text that is no number becomes 0 and is raised to
// 1, so "pageSize=abc" asks for one row per page, not for the default size. Anything but exactly
// "ASC" sorts newest first.
ListQuery ListQuery::of(const RecordedRequest &request, int defaultPageSize)
{
    ListQuery query;
    query.bizId = request.queryValue("bizId").value_or(QString());
    query.page = qMax(1, request.queryValue("page").value_or("1").toInt());
    const QString size = QString::number(defaultPageSize);
    query.pageSize = qMax(1, request.queryValue("pageSize").value_or(size).toInt());
    query.search = request.queryValue("search").value_or(QString());
    query.ascending = request.queryValue("orderDirection") == QStringLiteral("ASC");
    return query;
}

// Expects rows that are already filtered: bizId and search are not applied here, and "total"
// counts every row passed in, not those on the page.
QJsonObject ListQuery::payload(const QJsonArray &oldestFirst) const
{
    QJsonArray rows;
    for (const QJsonValue &row : oldestFirst) {
        if (ascending)
            rows.append(row);
        else
            rows.prepend(row);
    }
    QJsonArray pageRows;
    // With 25 rows and a page size of 10, page 2 takes indexes 10 to 19, page 3 takes 20 to 24 and
    // page 4 is empty without being an error.
    for (int i = (page - 1) * pageSize; i < rows.size() && i < page * pageSize; ++i)
        pageRows.append(rows.at(i));
    return QJsonObject{
        {"page", page}, {"pageSize", pageSize}, {"total", rows.size()}, {"data", pageRows}};
}

namespace {

// A two-way choice: every service with another code is handled as NPWP.
bool isKtp(const Service &service)
{
    return service.appCode == QLatin1String("VERIFIKASI_KTP");
}

// Uses the server's clock, not the machine's, so a frozen or shifted clock reaches the statement
// too.
QDateTime printedAt(const SubstituteBackend &server)
{
    return QDateTime::fromSecsSinceEpoch(server.now(), Qt::UTC);
}

} // namespace

// The handlers hold their own copies of the service and of isCheck, so the caller's may go away
// after registration; the server is held by reference.
void registerStatements(SubstituteBackend &server,
                        const Service &service,
                        const QString &byIdsPath,
                        const QString &rangePath,
                        std::function<bool(SampleData &, const QString &)> isCheck,
                        bool namesTheFile)
{
    using Access = SubstituteBackend::Access;
    server.route(
        "POST",
        byIdsPath,
        Access::Bearer,
        [&server, service, isCheck, namesTheFile](const RecordedRequest &request, Reply &reply) {
            if (!service.headersValid(server, request, reply))
                return;
            // The ids come as one comma-separated string, not an array. Empty pieces are dropped,
            // so "a,,b" gives two ids, but spaces are kept as part of an id.
            const QStringList ids =
                request.json().value("verificationIds").toString().split(',', Qt::SkipEmptyParts);
            // The statement is drawn from the records the list and detail answer with,
            // copied out so that the drawing does not hold the data.
            struct Chosen
            {
                QList<IdCheckRecord> ktp;
                QList<NpwpCheckRecord> npwp;
                SampleBank bank;
            };
            const std::optional<Chosen> chosen =
                server.withData([&](SampleData &data) -> std::optional<Chosen> {
                    Chosen found{{}, {}, data.bank};
                    for (const QString &id : ids) {
                        // One id that fails the check refuses the whole request, so a statement is
                        // not drawn from just part of the selection.
                        if (!isCheck(data, id))
                            return std::nullopt;
                        if (const IdCheckRecord *check = data.idChecks.byId(id);
                            isKtp(service) && check)
                            found.ktp.append(*check);
                        if (const NpwpCheckRecord *check = data.npwpChecks.byId(id);
                            !isKtp(service) && check)
                            found.npwp.append(*check);
                    }
                    return found;
                });
            // The empty list needs its own test: with no ids the loop above refuses nothing and
            // returns an empty but present selection.
            if (ids.isEmpty() || !chosen) {
                reply.setJson(404, service.failure(QStringLiteral("Data tidak ditemukan")));
                return;
            }
            const QByteArray statement =
                isKtp(service)
                    ? StatementDocuments::ktpStatement(chosen->ktp, chosen->bank, printedAt(server))
                    : StatementDocuments::npwpStatement(
                          chosen->npwp, chosen->bank, printedAt(server));
            reply.setText(200, statement, "application/pdf");
            if (namesTheFile)
                reply.headers.append(qMakePair(QByteArray("Content-Disposition"),
                                               QByteArray("attachment; filename=\"summary.pdf\"")));
        });

    // The date-range statement is asked with the bearer only.
    server.route(
        "GET",
        rangePath,
        Access::Bearer,
        [&server, service](const RecordedRequest &request, Reply &reply) {
            const QString from = request.queryValue("dateFrom").value_or(QString());
            const QString to = request.queryValue("dateTo").value_or(QString());
            const QDate fromDay = QDate::fromString(from, QStringLiteral("yyyy-MM-dd"));
            const QDate toDay = QDate::fromString(to, QStringLiteral("yyyy-MM-dd"));
            // Impossible dates such as "2024-02-30" parse as invalid and end here along with
            // missing ones. Equal dates pass and make a period of one day.
            if (!fromDay.isValid() || !toDay.isValid() || toDay < fromDay ||
                request.queryValue("bizId").value_or(QString()).isEmpty()) {
                reply.setJson(400, service.failure(QStringLiteral("Tanggal tidak lengkap")));
                return;
            }
            // The period's checks of the business, as its list shows them.
            const StatementDocuments::Period period{fromDay, toDay};
            const QString bizId = request.queryValue("bizId").value_or(QString());
            // Both lists are always returned, the unused one empty, because the lambda needs a
            // single return type. The tuple holds copies, which stay valid once the lock is gone.
            const auto [ktp, npwp, bank] = server.withData([&](SampleData &data) {
                const bool ktpChecks = isKtp(service);
                return std::tuple(
                    ktpChecks ? StatementDocuments::ktpChecksOf(data.idChecks, bizId, period)
                              : QList<IdCheckRecord>(),
                    ktpChecks ? QList<NpwpCheckRecord>()
                              : StatementDocuments::npwpChecksOf(data.npwpChecks, bizId, period),
                    data.bank);
            });
            // A period without checks is still drawn and answered with 200, unlike an empty
            // selection of ids, which gets 404.
            const QByteArray statement =
                isKtp(service)
                    ? StatementDocuments::ktpStatement(ktp, bank, printedAt(server), period)
                    : StatementDocuments::npwpStatement(npwp, bank, printedAt(server), period);
            reply.setText(200, statement, "application/pdf");
        });
}

} // namespace VerificationRoutes
