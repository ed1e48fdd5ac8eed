#include "backend_routes.h"
#include "substitute_backend.h"

#include <QJsonArray>

#include <algorithm>

namespace {

using Access = SubstituteBackend::Access;

void setLbbprJson(Reply &reply, int status, const QString &message, const QJsonObject &extra = {})
{
    QJsonObject body{{"status", status < 300 ? "success" : "error"}, {"message", message}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        body.insert(it.key(), it.value());
    reply.setJson(status, body);
}

// The backend takes only the pair it last issued for "LBBPR", with that app's id.
bool credentialsAccepted(SubstituteBackend &server, const RecordedRequest &request)
{
    return server.withData([&](const SampleData &data) {
        const auto issued = data.serviceCredentials.constFind(QStringLiteral("LBBPR"));
        if (issued == data.serviceCredentials.constEnd())
            return false;
        return request.header("tc-x-signature") == issued->signature.toUtf8() &&
               request.header("tc-x-token") == issued->token.toUtf8() &&
               request.header("app-id") == issued->appId.toUtf8();
    });
}

// Wraps a handler with the credential check.
SubstituteBackend::Handler guarded(SubstituteBackend &server, SubstituteBackend::Handler handler)
{
    return [&server, handler](const RecordedRequest &request, Reply &reply) {
        if (!credentialsAccepted(server, request)) {
            setLbbprJson(reply, 401, "Signature atau token tidak valid");
            return;
        }
        handler(request, reply);
    };
}

int queryInt(const RecordedRequest &request, const char *name, int fallback)
{
    bool ok = false;
    const int value = request.queryValue(QString::fromLatin1(name)).value_or(QString()).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

void registerLbbprRoutes(SubstituteBackend &server)
{
    server.route("GET",
                 "/lbbpr/list",
                 Access::Bearer,
                 guarded(server, [&server](const RecordedRequest &request, Reply &reply) {
                     const bool ascending =
                         request.queryValue("orderDirection").value_or(QString()) == "ASC";
                     const int page = std::max(1, queryInt(request, "page", 1));
                     const int pageSize = std::max(1, queryInt(request, "pageSize", 6));
                     QList<QJsonObject> periods =
                         server.withData([](const SampleData &data) { return data.lbbpr.periods; });
                     if (ascending)
                         std::reverse(periods.begin(), periods.end());
                     QJsonArray rows;
                     for (qsizetype i = qsizetype(page - 1) * pageSize;
                          i < periods.size() && rows.size() < pageSize;
                          ++i)
                         rows.append(periods.at(i));
                     setLbbprJson(reply,
                                  200,
                                  "OK",
                                  {{"payload",
                                    QJsonObject{{"page", page},
                                                {"perPage", pageSize},
                                                {"total", periods.size()},
                                                {"data", rows}}}});
                 }));

    server.route("GET",
                 "/lbbpr/summary",
                 Access::Bearer,
                 guarded(server, [&server](const RecordedRequest &, Reply &reply) {
                     QJsonArray rows;
                     server.withData([&](const SampleData &data) {
                         for (const QJsonObject &period : data.lbbpr.periods) {
                             const int uploaded = period.value("uploaded").toInt();
                             const int total = period.value("total_required_data").toInt(41);
                             rows.append(QJsonObject{{"month", period.value("month")},
                                                     {"year", period.value("year")},
                                                     {"uploaded", uploaded},
                                                     {"finished", uploaded >= total}});
                         }
                     });
                     setLbbprJson(reply, 200, "OK", {{"payload", QJsonObject{{"data", rows}}}});
                 }));

    server.route("GET",
                 "/lbbpr",
                 Access::Bearer,
                 guarded(server, [&server](const RecordedRequest &request, Reply &reply) {
                     // Two arg() calls: arg(int, int) would read the month as a field width.
                     const QString period = QStringLiteral("%1-%2")
                                                .arg(queryInt(request, "year", 0))
                                                .arg(queryInt(request, "month", 0));
                     const QJsonObject payload = server.withData([&](const SampleData &data) {
                         const auto own = data.lbbpr.periodFiles.constFind(period);
                         if (own != data.lbbpr.periodFiles.constEnd())
                             return *own;
                         return QJsonObject{{"uploaded", data.lbbpr.filesUploaded},
                                            {"totalFiles", data.lbbpr.filesTotal},
                                            {"data", data.lbbpr.files}};
                     });
                     setLbbprJson(reply, 200, "OK", {{"payload", payload}});
                 }));

    // Parts are read as a stream (only sizes and digests are kept); each file's outcome
    // comes from the samples, so a test decides which files are rejected and why.
    server.route(
        "POST",
        "/lbbpr/upload",
        Access::Bearer,
        guarded(server, [&server](const RecordedRequest &request, Reply &reply) {
            QJsonArray outcomes;
            server.withData([&](const SampleData &data) {
                for (const RecordedPart &part : request.parts) {
                    if (part.name != "files")
                        continue;
                    const LbbprUploadOutcome outcome = data.lbbpr.uploadOutcomes.value(
                        part.fileName, {QStringLiteral("PENDING_UPLOAD"), std::nullopt});
                    QJsonObject entry{{"fileName", part.fileName}, {"status", outcome.status}};
                    if (outcome.errorCode)
                        entry.insert("errorCode", *outcome.errorCode);
                    outcomes.append(entry);
                }
            });
            setLbbprJson(reply, 200, "OK", {{"data", outcomes}});
        }));

    server.route("GET",
                 "/lbbpr/download",
                 Access::Bearer,
                 guarded(server, [&server](const RecordedRequest &, Reply &reply) {
                     const QByteArray zip =
                         server.withData([](const SampleData &data) { return data.lbbpr.zip; });
                     reply.setText(200, zip, "application/zip");
                 }));

    const QStringList seriesPaths =
        server.withData([](const SampleData &data) { return data.lbbpr.series.keys(); });
    for (const QString &path : seriesPaths) {
        server.route("GET",
                     path,
                     Access::Bearer,
                     guarded(server, [&server, path](const RecordedRequest &request, Reply &reply) {
                         const auto [payload, pass] = server.withData([&](const SampleData &data) {
                             return std::pair(data.lbbpr.series.value(path),
                                              data.lbbpr.totalAssetPass);
                         });
                         if (path == "/lbbpr/total-assets" &&
                             request.queryValue("pass").value_or(QString()) != pass) {
                             setLbbprJson(reply, 403, "Akses ditolak");
                             return;
                         }
                         setLbbprJson(reply, 200, "OK", {{"payload", payload}});
                     }));
    }
}
