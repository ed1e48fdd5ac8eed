#include "backend_routes.h"
#include "demo_downloads.h"
#include "substitute_backend.h"

#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>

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

// Whether the bank gave the signed-in user the monthly reports: the dashboard opens
// for every user, but its data and uploads are the service's.
bool userMayUse(SubstituteBackend &server, const RecordedRequest &request)
{
    return server.withData([&](SampleData &data) {
        const SampleUser *user = data.userById(request.userId);
        return user && user->appAccess.contains(QStringLiteral("LBBPR"));
    });
}

// Wraps a handler with the credential and access checks.
SubstituteBackend::Handler guarded(SubstituteBackend &server, SubstituteBackend::Handler handler)
{
    return [&server, handler](const RecordedRequest &request, Reply &reply) {
        if (!credentialsAccepted(server, request)) {
            setLbbprJson(reply, 401, "Signature atau token tidak valid");
            return;
        }
        if (!userMayUse(server, request)) {
            setLbbprJson(reply, 403, "Akses ditolak: pengguna tidak memiliki akses LBBPR");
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

// The form an LBBPR file is for: "LBBPRK-0100-R-M-..." is form 0100.
QString formOf(const QString &fileName)
{
    // The regulator's names are upper case; a file renamed to lower case is the same form.
    return fileName.section(QLatin1Char('-'), 0, 1).toUpper();
}

/*
 * Where the samples name the bank (the demo's), a file is checked as the
 * regulator's format asks before it is taken: "LBBPRK-<form>-R-M-<yyyyMMdd>-
 * <bank code>-<nn>.txt", dated in the period it is sent for and carrying the
 * bank's own code. Gives the code of the reason it is refused, or nothing.
 */
std::optional<QString>
refusalOf(const LbbprSampleData &lbbpr, const QString &fileName, int year, int month)
{
    if (lbbpr.bankCode.isEmpty())
        return std::nullopt;
    static const QRegularExpression format(
        QStringLiteral("^LBBPRK-\\d{4}-R-M-(\\d{8})-(\\d{6})-\\d{2}\\.txt$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch parts = format.match(fileName);
    if (!parts.hasMatch())
        return QStringLiteral("INVALID_FILE_NAME");
    const QDate dated = QDate::fromString(parts.captured(1), QStringLiteral("yyyyMMdd"));
    if (!dated.isValid() || dated.year() != year || dated.month() != month)
        return QStringLiteral("INVALID_PERIOD");
    if (parts.captured(2) != lbbpr.bankCode)
        return QStringLiteral("INVALID_BANK_CODE");
    return std::nullopt;
}

/*
 * Where every period has its own files (the demo's), an upload takes effect
 * as the backend's does: the period's entry for that form takes the file and
 * its status, the period's count follows, and a month the list did not hold
 * joins it. An upload for a period of the shared list changes nothing.
 */
void takeUpload(LbbprSampleData &lbbpr,
                int year,
                int month,
                const QString &fileName,
                const QString &status,
                const QString &now)
{
    const QDate first(year, month, 1);
    if (lbbpr.periodFiles.isEmpty() || !first.isValid())
        return;
    const QString key = LbbprSampleData::periodKey(year, month);
    if (!lbbpr.periodFiles.contains(key))
        lbbpr.periodFiles.insert(
            key, LbbprSampleData::periodFilesOf(first, lbbpr.bankCode, 41, 0, false));
    QJsonObject files = lbbpr.periodFiles.value(key);
    QJsonArray entries = files.value("data").toArray();
    qsizetype at = -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString name = entries.at(i).toObject().value("fileName").toString();
        // Names are read in any case, as the format check reads them.
        if (name.compare(fileName, Qt::CaseInsensitive) == 0 ||
            (at < 0 && formOf(name).compare(formOf(fileName), Qt::CaseInsensitive) == 0))
            at = i;
    }
    if (at < 0)
        return;
    entries.replace(at, QJsonObject{{"fileName", fileName}, {"status", status}});
    int uploaded = 0;
    for (const QJsonValue &entry : std::as_const(entries)) {
        const QString state = entry.toObject().value("status").toString();
        uploaded +=
            state == QLatin1String("SUCCESS_UPLOAD") || state == QLatin1String("PENDING_UPLOAD");
    }
    files.insert("data", entries);
    files.insert("uploaded", uploaded);
    lbbpr.periodFiles.insert(key, files);

    QJsonObject entry{{"month", month}, {"year", year}, {"total_required_data", entries.size()}};
    qsizetype listed = -1;
    for (qsizetype i = 0; i < lbbpr.periods.size(); ++i) {
        const QJsonObject &period = lbbpr.periods.at(i);
        if (period.value("year").toInt() == year && period.value("month").toInt() == month)
            listed = i;
    }
    if (listed >= 0)
        entry = lbbpr.periods.at(listed);
    entry.insert("uploaded", uploaded);
    entry.insert("updated_at", now);
    if (listed >= 0) {
        lbbpr.periods[listed] = entry;
        return;
    }
    // Newest first: before the first period older than this one.
    qsizetype before = 0;
    while (before < lbbpr.periods.size() && QDate(lbbpr.periods.at(before).value("year").toInt(),
                                                  lbbpr.periods.at(before).value("month").toInt(),
                                                  1) > first)
        ++before;
    lbbpr.periods.insert(before, entry);
}

// A period's files as its list gives them: its own where the samples keep each
// period's (the demo's), the shared list otherwise.
QJsonObject filesOfPeriod(const LbbprSampleData &lbbpr, int year, int month)
{
    const auto own = lbbpr.periodFiles.constFind(LbbprSampleData::periodKey(year, month));
    if (own != lbbpr.periodFiles.constEnd())
        return *own;
    if (!lbbpr.periodFiles.isEmpty())
        return {};
    return QJsonObject{
        {"uploaded", lbbpr.filesUploaded}, {"totalFiles", lbbpr.filesTotal}, {"data", lbbpr.files}};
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
                         const qsizetype shown =
                             data.lbbpr.summaryLength > 0
                                 ? std::min<qsizetype>(data.lbbpr.summaryLength,
                                                       data.lbbpr.periods.size())
                                 : data.lbbpr.periods.size();
                         for (const QJsonObject &period : data.lbbpr.periods.mid(0, shown)) {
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
                     const int year = queryInt(request, "year", 0);
                     const int month = queryInt(request, "month", 0);
                     const QString period = LbbprSampleData::periodKey(year, month);
                     const QJsonObject payload = server.withData([&](const SampleData &data) {
                         const auto own = data.lbbpr.periodFiles.constFind(period);
                         if (own != data.lbbpr.periodFiles.constEnd())
                             return *own;
                         // Where every period has its own files, one the list does not
                         // hold has none uploaded yet: its own forms, all still to send.
                         const QDate first(year, month, 1);
                         if (!data.lbbpr.periodFiles.isEmpty() && first.isValid())
                             return LbbprSampleData::periodFilesOf(
                                 first, data.lbbpr.bankCode, 41, 0, false);
                         return QJsonObject{{"uploaded", data.lbbpr.filesUploaded},
                                            {"totalFiles", data.lbbpr.filesTotal},
                                            {"data", data.lbbpr.files}};
                     });
                     setLbbprJson(reply, 200, "OK", {{"payload", payload}});
                 }));

    // Parts are read as a stream, a file kept whole up to kKeptFileBytes; each file's outcome
    // comes from the samples, so a test decides which files are rejected and why.
    server.route(
        "POST",
        "/lbbpr/upload",
        Access::Bearer,
        guarded(server, [&server](const RecordedRequest &request, Reply &reply) {
            QJsonArray outcomes;
            const auto field = [&request](const char *name) {
                const RecordedPart *part = request.part(QString::fromLatin1(name));
                return part ? QString::fromUtf8(part->content).toInt() : 0;
            };
            const int year = field("year");
            const int month = field("month");
            const QString now = server.nowText();
            server.withData([&](SampleData &data) {
                for (const RecordedPart &part : request.parts) {
                    if (part.name != "files")
                        continue;
                    LbbprUploadOutcome outcome = data.lbbpr.uploadOutcomes.value(
                        part.fileName, {QStringLiteral("PENDING_UPLOAD"), std::nullopt});
                    const std::optional<QString> refused =
                        data.lbbpr.uploadOutcomes.contains(part.fileName)
                            ? std::nullopt
                            : refusalOf(data.lbbpr, part.fileName, year, month);
                    if (refused)
                        outcome = {QStringLiteral("FAILED_UPLOAD"), refused};
                    QJsonObject entry{{"fileName", part.fileName}, {"status", outcome.status}};
                    if (outcome.errorCode)
                        entry.insert("errorCode", *outcome.errorCode);
                    outcomes.append(entry);
                    // A file of another period or bank is not filed under this one.
                    if (refused)
                        continue;
                    takeUpload(data.lbbpr, year, month, part.fileName, outcome.status, now);
                    // Kept whole when it reached the route whole (see kKeptFileBytes).
                    if (part.complete())
                        data.lbbpr.uploadedFiles[LbbprSampleData::periodKey(year, month)].insert(
                            part.fileName, part.content);
                }
            });
            setLbbprJson(reply, 200, "OK", {{"data", outcomes}});
        }));

    server.route("GET",
                 "/lbbpr/download",
                 Access::Bearer,
                 guarded(server, [&server](const RecordedRequest &request, Reply &reply) {
                     const int year = queryInt(request, "year", 0);
                     const int month = queryInt(request, "month", 0);
                     QString bankCode;
                     std::optional<LbbprBooks> books;
                     QHash<QString, QByteArray> uploaded;
                     const QJsonObject files = server.withData([&](const SampleData &data) {
                         bankCode = data.lbbpr.bankCode;
                         const QString key = LbbprSampleData::periodKey(year, month);
                         if (data.lbbpr.books.contains(key))
                             books = data.lbbpr.books.value(key);
                         uploaded = data.lbbpr.uploadedFiles.value(key);
                         return filesOfPeriod(data.lbbpr, year, month);
                     });
                     // The period's files as its list names them, those the backend received.
                     const QByteArray zip =
                         DemoDownloads::lbbprArchive(files, year, month, bankCode, books, uploaded);
                     if (zip.isEmpty()) {
                         setLbbprJson(reply, 404, "Belum ada berkas pada periode ini");
                         return;
                     }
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
