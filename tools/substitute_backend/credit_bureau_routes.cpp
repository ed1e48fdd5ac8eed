/*
 * Serves one set of routes for each credit bureau; the bureaus differ only in path prefix, id key
 * and app code. A handler first checks the issued credentials, then looks up or changes the sample
 * data inside server.withData(), and writes its reply after that call from the JSON or copies it
 * returned. Uploads create sessions or add files to them; the list, detail, process and download
 * routes then work on those same sessions. Where analysis progress matters,
 * AnalysisPace::settleAll() runs before the statuses are read.
 */
#include "analysis_pace.h"
#include "backend_routes.h"
#include "demo_downloads.h"
#include "drawn_ids.h"
#include "substitute_backend.h"

#include <QJsonArray>

namespace {

// Holds pointers to string literals, which live as long as the program, so the route handlers can
// keep copies by value.
struct Bureau
{
    const char *name;    // path prefix and key of SampleData::creditBureaus
    const char *idKey;   // the session id in queries, forms and replies
    const char *appCode; // whose issued signature and token the routes accept
};

// A new row also needs sessions under its name in SampleData::creditBureaus and credentials issued
// for its app code; without the latter its routes answer 401.
constexpr Bureau kBureaus[] = {
    {"pefindo", "pefindoId", "ANALISA_SKOR_KREDIT_PEFINDO"},
    {"slik", "slikId", "SLIK"},
};

// A null body leaves its key out of the envelope altogether instead of sending null. Status 201
// reads "success", 404 reads "error".
void setEnvelope(
    Reply &reply, int status, const QString &message, const char *bodyKey, const QJsonValue &body)
{
    QJsonObject envelope{{"status", status < 300 ? "success" : "error"}, {"message", message}};
    if (!body.isNull())
        envelope.insert(QString::fromLatin1(bodyKey), body);
    reply.setJson(status, envelope);
}

// The backend takes only the signature and token last issued for its app code, with the
// app id they were issued for.
bool credentialsAccepted(SubstituteBackend &server,
                         const Bureau &bureau,
                         const RecordedRequest &request,
                         Reply &reply)
{
    // All three headers must match the entry byte for byte. If nothing was issued for the app
    // code, the request is refused as well.
    const bool accepted = server.withData([&](SampleData &data) {
        const auto issued = data.serviceCredentials.constFind(QString::fromLatin1(bureau.appCode));
        return issued != data.serviceCredentials.constEnd() &&
               request.header("tc-x-signature") == issued->signature.toUtf8() &&
               request.header("tc-x-token") == issued->token.toUtf8() &&
               request.header("app-id") == issued->appId.toUtf8();
    });
    // On false the 401 reply is already written, so the caller must return without touching it.
    if (!accepted)
        setEnvelope(reply, 401, "Signature tidak valid", "payload", QJsonValue::Null);
    return accepted;
}

// A sample may lack keys, as some replies do.
QJsonObject without(QJsonObject json, const QStringList &absent)
{
    for (const QString &key : absent)
        json.remove(key);
    return json;
}

// The data holds no separate time of change, so updatedAt repeats createdAt. The keys listed in
// session.absent are removed last, from the finished object.
QJsonObject sessionJson(const Bureau &bureau, const CreditReportSession &session)
{
    return without({{bureau.idKey, session.id},
                    {"bizId", session.bizId},
                    {"userId", session.userId},
                    {"userName", session.userName},
                    {"sessionId", session.sessionId},
                    {"sessionName", session.sessionName},
                    {"status", session.status},
                    {"createdAt", session.createdAt},
                    {"updatedAt", session.createdAt},
                    {"deletedAt", QJsonValue::Null}},
                   session.absent);
}

// page and perPage go out as strings but total as a number. perPage must agree with the ten rows
// pageOf() returns. The page is echoed as asked, even when it is 0 and the first page is served.
QJsonObject pageJson(int page, qint64 total, const QJsonArray &rows)
{
    return {{"page", QString::number(page)},
            {"perPage", "10"},
            {"orderDirection", "DESC"},
            {"total", total},
            {"data", rows}};
}

// Newest first, ten a page.
template<typename T, typename F>
QJsonArray pageOf(const QList<T> &items, int page, F toJson)
{
    QJsonArray rows;
    // The list is stored oldest first, so paging walks back from its end. With 33 items, page 4
    // skips 30 and starts at index 2, giving three rows. A page past the end starts below zero and
    // gives none; a page of 0, which is also what text that is no number turns into, counts as 1.
    const qsizetype first = qsizetype(qMax(page, 1) - 1) * 10;
    for (qsizetype i = items.size() - 1 - first; i >= 0 && rows.size() < 10; --i)
        rows.append(toJson(items.at(i)));
    return rows;
}

// The handlers run long after this call returns, so they copy bureau and key and hold only the
// server by reference.
void registerBureau(SubstituteBackend &server, const Bureau &bureau)
{
    using Access = SubstituteBackend::Access;
    const QString prefix = QStringLiteral("/") + QString::fromLatin1(bureau.name);
    const QString key = QString::fromLatin1(bureau.name);

    server.route("GET",
                 prefix + "/list",
                 Access::Bearer,
                 [&server, bureau, key](const RecordedRequest &request, Reply &reply) {
                     if (!credentialsAccepted(server, bureau, request, reply))
                         return;
                     const QString bizId = request.queryValue("bizId").value_or(QString());
                     const int page = request.queryValue("page").value_or("1").toInt();
                     const QJsonObject payload = server.withData([&](SampleData &data) {
                         // Brings the statuses up to the present first, so that the rows show
                         // where the analysis stands at this request.
                         AnalysisPace::settleAll(data, server.now());
                         // Filtered before paging, so that total counts the sessions of this bizId
                         // and not those of the whole bureau.
                         QList<CreditReportSession> ofBiz;
                         for (const CreditReportSession &s : data.creditBureaus[key].sessions) {
                             if (s.bizId == bizId)
                                 ofBiz.append(s);
                         }
                         const QJsonArray rows =
                             pageOf(ofBiz, page, [&](const CreditReportSession &s) {
                                 return sessionJson(bureau, s);
                             });
                         return pageJson(page, ofBiz.size(), rows);
                     });
                     setEnvelope(reply, 200, "Success", "payload", payload);
                 });

    server.route(
        "GET",
        prefix + "/detail",
        Access::Bearer,
        [&server, bureau, key](const RecordedRequest &request, Reply &reply) {
            if (!credentialsAccepted(server, bureau, request, reply))
                return;
            const QString id = request.queryValue(bureau.idKey).value_or(QString());
            const int page = request.queryValue("page").value_or("1").toInt();
            // An empty optional means that no session has this id, which becomes the 404 below; a
            // session without files still answers 200 with no rows.
            const auto payload =
                server.withData([&](SampleData &data) -> std::optional<QJsonObject> {
                    AnalysisPace::settleAll(data, server.now());
                    for (const CreditReportSession &s : data.creditBureaus[key].sessions) {
                        if (s.id != id)
                            continue;
                        // The page number applies to the files of the one session, and total is
                        // their count.
                        const QJsonArray rows =
                            pageOf(s.files, page, [&](const CreditReportFile &f) {
                                // Only a null string becomes JSON null; a description that was set
                                // to empty text stays an empty string.
                                const QJsonValue remark = f.description.isNull()
                                                              ? QJsonValue(QJsonValue::Null)
                                                              : QJsonValue(f.description);
                                return without({{"fileId", f.fileId},
                                                {bureau.idKey, s.id},
                                                {"fileName", f.fileName},
                                                {"description", remark},
                                                {"status", f.status},
                                                {"createdAt", f.createdAt},
                                                {"updatedAt", f.createdAt},
                                                {"deletedAt", QJsonValue::Null}},
                                               f.absent);
                            });
                        return pageJson(page, s.files.size(), rows);
                    }
                    return std::nullopt;
                });
            if (!payload)
                setEnvelope(reply, 404, "Sesi tidak ditemukan", "payload", QJsonValue::Null);
            else
                setEnvelope(reply, 200, "Success", "payload", *payload);
        });

    // One file a request: the first opens a session from its fields (201), a later one
    // joins the session it names (200).
    server.route(
        "POST",
        prefix + "/upload",
        Access::Bearer,
        [&server, bureau, key](const RecordedRequest &request, Reply &reply) {
            if (!credentialsAccepted(server, bureau, request, reply))
                return;
            // A "files" part without a file name is an ordinary text field, so it is refused like
            // a missing one.
            const RecordedPart *file = request.part("files");
            if (!file || file->fileName.isEmpty()) {
                setEnvelope(reply, 400, "Berkas tidak ada", "data", QJsonValue::Null);
                return;
            }
            // A missing field reads as empty text. An absent session id and an empty one therefore
            // both open a new session.
            const auto text = [&](const char *name) {
                const RecordedPart *part = request.part(name);
                return part ? QString::fromUtf8(part->content) : QString();
            };
            // Taken once, so a new session and its first file carry the same creation time.
            const QString now = server.nowText();
            // Set inside the lambda to carry the exact code out, since the optional tells only
            // success from failure.
            int status = 200;
            const auto data =
                server.withData([&](SampleData &sample) -> std::optional<QJsonObject> {
                    CreditBureauState &state = sample.creditBureaus[key];
                    // Counts down to one planned failure. Set to 3, it lets two uploads pass and
                    // fails the third with 500; then it rests at 0 and later uploads succeed. It
                    // runs before any change, so the failed upload leaves no session or file
                    // behind.
                    if (state.failUploadAt > 0 && --state.failUploadAt == 0) {
                        status = 500;
                        return std::nullopt;
                    }
                    CreditReportSession *session = nullptr;
                    const QString joinId = text(bureau.idKey);
                    if (joinId.isEmpty()) {
                        const QString userId = text("userId");
                        // The lookup may find nobody; the session is then still opened, with an
                        // empty user name.
                        const SampleUser *user = sample.userById(userId);
                        CreditReportSession created;
                        created.id = DrawnIds::next();
                        created.bizId = text("bizId");
                        created.userId = userId;
                        created.userName = user ? user->userName : QString();
                        created.sessionId = "SES-" + created.id.left(8).toUpper();
                        created.sessionName = text("sessionName");
                        created.bankCode = text("bankCode");
                        created.status = "PENDING_UPLOAD";
                        created.createdAt = now;
                        state.sessions.append(created);
                        // Taken after the append, since growing the list can move its elements.
                        // The pointer is good only while no further session is added.
                        session = &state.sessions.last();
                        status = 201;
                    } else {
                        // Iterates by reference because the address of the stored session is
                        // needed; a copy would lose the added file.
                        for (CreditReportSession &s : state.sessions) {
                            if (s.id == joinId)
                                session = &s;
                        }
                        // An unknown id does not open a session: the request ends with 404 and the
                        // data stays as it was.
                        if (!session) {
                            status = 404;
                            return std::nullopt;
                        }
                    }
                    CreditReportFile added{
                        DrawnIds::next(), file->sentFileName(), "SUCCESS_UPLOAD", now, file->size};
                    // A paced backend reads what it was sent when it analyses it.
                    if (state.paced)
                        added.refusal = AnalysisPace::refusalOf(file->content);
                    // Kept whole when it reached the route whole (see kKeptFileBytes).
                    if (file->complete())
                        added.content = file->content;
                    session->files.append(added);
                    // Applies to the whole session, so adding a file to one already processed puts
                    // it back to the uploaded state.
                    session->status = "SUCCESS_UPLOAD";
                    // Names only the file of this request, not the earlier ones of the session.
                    // filePath is composed from the bureau and the file id, as in
                    // "slik/<fileId>.pdf"; nothing is written there.
                    const QJsonArray files{
                        QJsonObject{{"fileName", added.fileName},
                                    {"status", 1},
                                    {"filePath", key + "/" + added.fileId + ".pdf"}}};
                    return QJsonObject{{bureau.idKey, session->id}, {"files", files}};
                });
            // The upload route answers under "data", where the other routes use "payload".
            if (data)
                setEnvelope(reply, status, "Berkas berhasil diunggah", "data", *data);
            else
                setEnvelope(reply, status, "Berkas gagal diunggah", "data", QJsonValue::Null);
        });

    // Processing and refresh name the session in the query only.
    for (const char *action : {"process", "refresh"}) {
        // Both actions share one handler; the flag is worked out here and captured, so the handler
        // need not compare text on each request.
        const bool process = QByteArray(action) == "process";
        server.route("POST",
                     prefix + "/" + action,
                     Access::Bearer,
                     [&server, bureau, key, process](const RecordedRequest &request, Reply &reply) {
                         if (!credentialsAccepted(server, bureau, request, reply))
                             return;
                         const QString id = request.queryValue(bureau.idKey).value_or(QString());
                         const QString now = server.nowText();
                         const auto payload =
                             server.withData([&](SampleData &data) -> std::optional<QJsonObject> {
                                 CreditBureauState &state = data.creditBureaus[key];
                                 AnalysisPace::settleAll(data, server.now());
                                 for (CreditReportSession &s : state.sessions) {
                                     if (s.id != id)
                                         continue;
                                     // A refresh has done its work with settleAll() above and
                                     // returns only the id, leaving submittedAt alone.
                                     if (!process)
                                         return QJsonObject{{bureau.idKey, s.id}};
                                     // The submission time is set after the first settleAll(), so
                                     // a second call is needed for the status to take it into
                                     // account before the reply.
                                     if (state.paced) {
                                         // Queued now; the lists read it moving on.
                                         s.submittedAt = server.now();
                                         AnalysisPace::settleAll(data, server.now());
                                     } else {
                                         // Without pacing there is no queue: the session and all
                                         // its files switch to this status in one step.
                                         s.status = "PROCESSING_PUBLISH";
                                         for (CreditReportFile &f : s.files)
                                             f.status = "PROCESSING_PUBLISH";
                                     }
                                     // Here updatedAt is the time of the request, unlike in the
                                     // lists, and status is a fixed number instead of the
                                     // session's status text.
                                     return QJsonObject{{"createdAt", s.createdAt},
                                                        {"updatedAt", now},
                                                        {bureau.idKey, s.id},
                                                        {"bizId", s.bizId},
                                                        {"userId", s.userId},
                                                        {"sessionId", s.sessionId},
                                                        {"sessionName", s.sessionName},
                                                        {"status", 2}};
                                 }
                                 return std::nullopt;
                             });
                         if (!payload)
                             setEnvelope(
                                 reply, 404, "Sesi tidak ditemukan", "payload", QJsonValue::Null);
                         else
                             setEnvelope(reply, 200, "Success", "payload", *payload);
                     });
    }

    server.route(
        "GET",
        prefix + "/download/analysis/excel",
        Access::Bearer,
        [&server, bureau, key](const RecordedRequest &request, Reply &reply) {
            if (!credentialsAccepted(server, bureau, request, reply))
                return;
            const QString id = request.queryValue(bureau.idKey).value_or(QString());
            QString bankName;
            // Returns a copy, so the workbook is built after withData() has ended and does not
            // depend on the stored session staying in place. bankName is filled through the
            // capture in the same call, which keeps both from the same state of the data.
            const std::optional<CreditReportSession> session =
                server.withData([&](SampleData &data) -> std::optional<CreditReportSession> {
                    bankName = data.bank.bizName;
                    for (const CreditReportSession &s : data.creditBureaus[key].sessions) {
                        if (s.id == id)
                            return s;
                    }
                    return std::nullopt;
                });
            if (!session) {
                setEnvelope(reply, 404, "Sesi tidak ditemukan", "payload", QJsonValue::Null);
                return;
            }
            const QByteArray book = DemoDownloads::creditAnalysis(key, *session, bankName);
            // An empty result means that the workbook could not be made; it is reported as an
            // error instead of being sent as an empty download.
            if (book.isEmpty()) {
                setEnvelope(reply, 500, "Hasil analisa gagal dibuat", "payload", QJsonValue::Null);
                return;
            }
            reply.setText(
                200, book, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
        });

    server.route(
        "GET",
        prefix + "/download/pdf-file",
        Access::Bearer,
        [&server, bureau, key](const RecordedRequest &request, Reply &reply) {
            if (!credentialsAccepted(server, bureau, request, reply))
                return;
            const QString fileId = request.queryValue("fileId").value_or(QString());
            QString bankName;
            // The query names only the file, so all sessions of the bureau are searched. The
            // session is copied along with the file because drawing a report needs both.
            const auto found = server.withData(
                [&](SampleData &data)
                    -> std::optional<std::pair<CreditReportSession, CreditReportFile>> {
                    bankName = data.bank.bizName;
                    for (const CreditReportSession &s : data.creditBureaus[key].sessions) {
                        for (const CreditReportFile &f : s.files) {
                            if (f.fileId == fileId)
                                return std::pair(s, f);
                        }
                    }
                    return std::nullopt;
                });
            if (!found) {
                setEnvelope(reply, 404, "Berkas tidak ditemukan", "payload", QJsonValue::Null);
                return;
            }
            // An uploaded report comes back as it came; a sample's is drawn.
            const QByteArray bytes =
                !found->second.content.isEmpty()
                    ? found->second.content
                    : DemoDownloads::creditReport(key, found->first, found->second, bankName);
            // Can only come from drawing, since stored content is used just when it is not empty.
            // An upload that was not kept whole has no content either and is drawn like a
            // sample's.
            if (bytes.isEmpty()) {
                setEnvelope(reply, 500, "Berkas gagal dibuat", "payload", QJsonValue::Null);
                return;
            }
            reply.setText(200, bytes, "application/pdf");
        });
}

} // namespace

// The Pefindo and SLIK analysis backends: sessions of uploaded credit reports, their
// processing, and their Excel and PDF results. The upload is read as a stream, so large
// reports cost the server only their digest.
void registerCreditBureauRoutes(SubstituteBackend &server)
{
    // Registers the full set of routes once per row; the prefixes keep them apart.
    for (const Bureau &bureau : kBureaus)
        registerBureau(server, bureau);
}
