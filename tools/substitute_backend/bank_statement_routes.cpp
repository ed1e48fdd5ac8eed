/*
 * Answers the bank-statement analysis requests of a SubstituteBackend from the sessions kept in
 * its SampleData. A handler checks the service credentials (bank names excepted), reads its query
 * or form fields, works on the sessions inside withData and wraps the outcome in a JSON envelope;
 * the two downloads send bare bytes on success. A session starts at PENDING_UPLOAD, moves to
 * SUCCESS_UPLOAD with a file and is then handed in by publish or process. An unpaced backend sets
 * the following statuses right in the handlers, while a paced one calls AnalysisPace::settleAll
 * with the current time on hand-in and before list, detail and refresh answer.
 */
#include "analysis_pace.h"
#include "backend_routes.h"
#include "demo_downloads.h"
#include "drawn_ids.h"
#include "substitute_backend.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

using Access = SubstituteBackend::Access;

// The key under which credentialsAccepted looks up the issued credentials; it has to equal the key
// they were stored under, or each checked route answers 401.
constexpr const char *kAppCode = "ANALISA_MUTASI_REKENING";
// One name for three uses: the JSON key in answers, the query parameter of the reads and hand-ins,
// and the form part of the uploads.
constexpr const char *kIdKey = "bankStatementId";

// Derives the "status" word from the HTTP code, so 200 and 201 give "success" and 404 gives
// "error". The caller names the body key because the upload routes answer under "data" and the
// others under "payload".
void setEnvelope(
    Reply &reply, int status, const QString &message, const char *bodyKey, const QJsonValue &body)
{
    QJsonObject envelope{{"status", status < 300 ? "success" : "error"}, {"message", message}};
    // A null body leaves the key out altogether, which is how the error answers are sent. An empty
    // array or object is not null and stays in, so a page without rows still has its payload.
    if (!body.isNull())
        envelope.insert(QString::fromLatin1(bodyKey), body);
    reply.setJson(status, envelope);
}

// Only the signature and token last issued for the service, with their app id, open it.
bool credentialsAccepted(SubstituteBackend &server, const RecordedRequest &request, Reply &reply)
{
    // The test for constEnd comes first, so the iterator is read only when credentials have been
    // issued; before that, a request is refused whatever headers it has.
    const bool accepted = server.withData([&](SampleData &data) {
        const auto issued = data.serviceCredentials.constFind(QString::fromLatin1(kAppCode));
        return issued != data.serviceCredentials.constEnd() &&
               request.header("tc-x-signature") == issued->signature.toUtf8() &&
               request.header("tc-x-token") == issued->token.toUtf8() &&
               request.header("app-id") == issued->appId.toUtf8();
    });
    // The refusal is written here, so a handler that gets false must return at once and leave the
    // reply as it is.
    if (!accepted)
        setEnvelope(reply, 401, "Signature tidak valid", "payload", QJsonValue::Null);
    return accepted;
}

// Works on its own copy of the object and drops the named keys, so a client sees a field that is
// missing rather than null or empty. Names that aren't in the object are ignored.
QJsonObject without(QJsonObject json, const QStringList &absent)
{
    for (const QString &key : absent)
        json.remove(key);
    return json;
}

QJsonObject sessionJson(const BankStatementSession &s)
{
    // "updatedAt" repeats the creation time, and "deletedAt" is sent as an explicit null. The keys
    // in s.absent are removed last, after the full object is built, so any of these fields can be
    // made to go missing for one session.
    return without({{kIdKey, s.id},
                    {"bizId", s.bizId},
                    {"userId", s.userId},
                    {"userName", s.userName},
                    {"sessionId", s.sessionId},
                    {"sessionName", s.sessionName},
                    {"package", s.package},
                    {"status", s.status},
                    {"createdAt", s.createdAt},
                    {"updatedAt", s.createdAt},
                    {"deletedAt", QJsonValue::Null}},
                   s.absent);
}

QJsonObject fileJson(const BankStatementSession &s, const BankStatementFile &f)
{
    // The session id comes from the session passed in, so f has to be one of its files. As with
    // sessions, f.absent decides which keys are left out of the finished row.
    return without({{"fileId", f.fileId},
                    {kIdKey, s.id},
                    {"fileName", f.fileName},
                    {"bankName", f.bankName},
                    {"status", f.status},
                    {"createdAt", f.createdAt},
                    {"updatedAt", f.createdAt},
                    {"deletedAt", QJsonValue::Null},
                    {"description", f.description}},
                   f.absent);
}

// The session-level payload of generate-session, publish and process.
QJsonObject sessionPayload(const BankStatementSession &s, const QString &now, int status)
{
    // Here "status" is a number given by the caller, 0 for a new session and 2 for one handed in,
    // unlike the status text that the list sends. "updatedAt" is the time of the request and isn't
    // stored in the session.
    return {{"createdAt", s.createdAt},
            {"updatedAt", now},
            {kIdKey, s.id},
            {"bizId", s.bizId},
            {"userId", s.userId},
            {"sessionId", s.sessionId},
            {"sessionName", s.sessionName},
            {"status", status}};
}

QJsonObject pageJson(int page, qint64 total, const QJsonArray &rows)
{
    // "page" and "perPage" go out as strings but "total" as a number. The total counts all
    // matching items, not just the rows of this page, and "perPage" has to agree with the ten that
    // pageOf uses.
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
    // A page of 0 or less, which is also what toInt makes of text that isn't a number, counts as
    // the first. The widening to qsizetype comes before the multiplication, so on a 64-bit build a
    // huge page number doesn't overflow.
    const qsizetype first = qsizetype(qMax(page, 1) - 1) * 10;
    // Items are stored oldest first, so the walk runs backwards from the end. With 14 items, page
    // 2 has first = 10 and starts at index 14 - 1 - 10 = 3, giving the four rows 3, 2, 1 and 0.
    // Page 3 would start at -7, so the loop doesn't run and the array stays empty.
    for (qsizetype i = items.size() - 1 - first; i >= 0 && rows.size() < 10; --i)
        rows.append(toJson(items.at(i)));
    return rows;
}

// Hands a session in for analysis: queued now on a paced backend, else at once in the
// status given.
void handIn(SampleData &data, BankStatementSession &session, qint64 now, const char *status)
{
    // The status argument plays no part on this branch. The submission time is set before
    // settleAll runs, so that the call already finds the session handed in.
    if (data.bankStatements.paced) {
        session.submittedAt = now;
        AnalysisPace::settleAll(data, now);
        return;
    }
    // Session and files get the same status, whatever a file had before; a session without files
    // just changes its own.
    session.status = status;
    for (BankStatementFile &f : session.files)
        f.status = status;
}

// Gives a pointer into the stored list, so changes made through it are kept. Use it only inside
// the withData call that found it and before anything is added to or removed from the sessions,
// since that can move them. An unknown id gives nullptr, which the routes turn into a 404.
BankStatementSession *sessionById(SampleData &data, const QString &id)
{
    for (BankStatementSession &s : data.bankStatements.sessions) {
        if (s.id == id)
            return &s;
    }
    return nullptr;
}

// A part that is missing and one that is empty both come out as an empty string. The Komprehensif
// upload relies on this: without a session id in either sense, it opens a new session.
QString partText(const RecordedRequest &request, const char *name)
{
    const RecordedPart *part = request.part(name);
    return part ? QString::fromUtf8(part->content) : QString();
}

// Adds the uploaded file to the session; nullopt when the n-th upload is to fail.
std::optional<BankStatementFile> addFile(SampleData &data,
                                         BankStatementSession &session,
                                         const RecordedPart &file,
                                         const QString &bankName,
                                         const QString &now)
{
    // The counter runs down by one with each upload that gets this far, for both packages
    // together. Set to 2, it lets the first through (2 to 1) and fails the second (1 to 0); at 0
    // the first test stops the countdown, so later uploads succeed. The session is untouched on
    // failure.
    if (data.bankStatements.failUploadAt > 0 && --data.bankStatements.failUploadAt == 0)
        return std::nullopt;
    BankStatementFile added;
    added.fileId = DrawnIds::next();
    added.fileName = file.sentFileName();
    added.bankName = bankName;
    added.status = "SUCCESS_UPLOAD";
    added.createdAt = now;
    added.description = "Berkas diterima";
    // A paced backend reads what it was sent when it analyses it.
    if (data.bankStatements.paced)
        added.refusal = AnalysisPace::refusalOf(file.content);
    // Kept whole when it reached the route whole (see kKeptFileBytes).
    if (file.complete())
        added.content = file.content;
    // An empty bank name is reported by leaving the key out of the file's row, not as an empty
    // string. Komprehensif uploads pass no name, so their rows lack it.
    if (bankName.isEmpty())
        added.absent = QStringList{"bankName"};
    // The file is complete before it is appended, because the list takes a copy; anything set on
    // it later would reach the returned file but not the stored one.
    session.files.append(added);
    session.status = "SUCCESS_UPLOAD";
    return added;
}

// The entry an upload answers with. Its "status" is the number 1, not the status text of the file,
// and the file id appears only as the last piece of "filePath".
QJsonObject uploadedJson(const BankStatementFile &f)
{
    return {{"fileName", f.fileName}, {"status", 1}, {"filePath", "bank-statement/" + f.fileId}};
}

// Registers the routes that fetch data: list, detail, bank names and the two downloads. The
// handlers keep a reference to the server, so it has to outlive them. List and detail settle the
// paced analyses before they read, while the downloads take the data as it stands.
void registerReads(SubstituteBackend &server)
{
    server.route("GET",
                 "/bank-statement/list",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     if (!credentialsAccepted(server, request, reply))
                         return;
                     // A request without a business id is not an error: it looks for sessions
                     // whose id is empty, and normally gets an empty page with a total of 0.
                     const QString bizId = request.queryValue("bizId").value_or(QString());
                     const int page = request.queryValue("page").value_or("1").toInt();
                     const QJsonObject payload = server.withData([&](SampleData &data) {
                         AnalysisPace::settleAll(data, server.now());
                         // Filtering comes before paging, so both the total and the page borders
                         // count only this business's sessions. The stored order is kept, which
                         // pageOf needs for newest first.
                         QList<BankStatementSession> ofBiz;
                         for (const BankStatementSession &s : data.bankStatements.sessions) {
                             if (s.bizId == bizId)
                                 ofBiz.append(s);
                         }
                         return pageJson(page, ofBiz.size(), pageOf(ofBiz, page, sessionJson));
                     });
                     setEnvelope(reply, 200, "Success", "payload", payload);
                 });

    server.route(
        "GET",
        "/bank-statement/detail",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            if (!credentialsAccepted(server, request, reply))
                return;
            const QString id = request.queryValue(kIdKey).value_or(QString());
            const int page = request.queryValue("page").value_or("1").toInt();
            const auto payload =
                server.withData([&](SampleData &data) -> std::optional<QJsonObject> {
                    // Settling comes before the lookup, so the rows show the statuses as of this
                    // request and the pointer is taken after settleAll has finished with the
                    // sessions.
                    AnalysisPace::settleAll(data, server.now());
                    const BankStatementSession *s = sessionById(data, id);
                    if (!s)
                        return std::nullopt;
                    // The lambda holds on to the session as well, since each file row has to name
                    // the session it belongs to. The files are paged like the sessions, last
                    // uploaded first.
                    const QJsonArray rows = pageOf(s->files, page, [&](const BankStatementFile &f) {
                        return fileJson(*s, f);
                    });
                    return pageJson(page, s->files.size(), rows);
                });
            if (payload)
                setEnvelope(reply, 200, "Success", "payload", *payload);
            else
                setEnvelope(reply, 404, "Sesi tidak ditemukan", "payload", QJsonValue::Null);
        });

    // The bank names need only the sign-in; the form fills its bank choice from them.
    server.route(
        "GET",
        "/bank-statement/bank-names",
        Access::Bearer,
        [&server](const RecordedRequest &, Reply &reply) {
            const QStringList names =
                server.withData([](SampleData &data) { return data.bankStatements.bankNames; });
            setEnvelope(reply, 200, "Success", "payload", QJsonArray::fromStringList(names));
        });

    server.route(
        "GET",
        "/bank-statement/download/analysis/excel",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            if (!credentialsAccepted(server, request, reply))
                return;
            const QString id = request.queryValue(kIdKey).value_or(QString());
            QString bankName;
            // The session is copied out, so the workbook can be built after withData has returned
            // without a pointer into the stored list. The business name is fetched in the same
            // call.
            const std::optional<BankStatementSession> session =
                server.withData([&](SampleData &data) -> std::optional<BankStatementSession> {
                    bankName = data.bank.bizName;
                    const BankStatementSession *s = sessionById(data, id);
                    // The explicit optional type is needed: a session and nullopt have no common
                    // type for the conditional operator to pick.
                    return s ? std::optional<BankStatementSession>(*s) : std::nullopt;
                });
            if (!session) {
                setEnvelope(reply, 404, "Sesi tidak ditemukan", "payload", QJsonValue::Null);
                return;
            }
            const QByteArray book = DemoDownloads::bankStatementAnalysis(*session, bankName);
            // An empty result stands for a workbook that couldn't be made and becomes a 500, so
            // the client doesn't get an empty file with a success code.
            if (book.isEmpty()) {
                setEnvelope(reply, 500, "Hasil analisa gagal dibuat", "payload", QJsonValue::Null);
                return;
            }
            // Success sends the workbook itself with no envelope, while the errors above are JSON;
            // a client has to look at the status code before it reads the body.
            reply.setText(
                200, book, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
        });

    server.route(
        "GET",
        "/bank-statement/download/pdf-file",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            if (!credentialsAccepted(server, request, reply))
                return;
            const QString fileId = request.queryValue("fileId").value_or(QString());
            // The request names only the file, so all sessions are searched for it. The session is
            // returned along with the file because drawing a sample statement needs both.
            const auto found = server.withData(
                [&](SampleData &data)
                    -> std::optional<std::pair<BankStatementSession, BankStatementFile>> {
                    for (const BankStatementSession &s : data.bankStatements.sessions) {
                        for (const BankStatementFile &f : s.files) {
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
            // An uploaded statement comes back as it came; a sample's is drawn.
            const QByteArray bytes =
                !found->second.content.isEmpty()
                    ? found->second.content
                    : DemoDownloads::bankStatement(found->first, found->second);
            if (bytes.isEmpty()) {
                setEnvelope(reply, 500, "Berkas gagal dibuat", "payload", QJsonValue::Null);
                return;
            }
            reply.setText(200, bytes, "application/pdf");
        });
}

// Registers the Esensial steps, which a client takes in this order: generate-session gives the id,
// each upload names that id and a bank for its file, and publish hands the session in. Upload and
// publish answer 404 for an id that no session has.
void registerEsensial(SubstituteBackend &server)
{
    server.route("POST",
                 "/bank-statement/generate-session",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     if (!credentialsAccepted(server, request, reply))
                         return;
                     // Read once, so the stored creation time and the "updatedAt" of the answer
                     // are the same text.
                     const QString now = server.nowText();
                     const QJsonObject payload = server.withData([&](SampleData &data) {
                         const QString userId = request.queryValue("userId").value_or(QString());
                         // An unknown user doesn't stop the session from being made; it just gets
                         // an empty user name.
                         const SampleUser *user = data.userById(userId);
                         BankStatementSession s;
                         s.id = DrawnIds::next();
                         s.bizId = request.queryValue("bizId").value_or(QString());
                         s.userId = userId;
                         s.userName = user ? user->userName : QString();
                         // The readable id is built from the first eight characters of the drawn
                         // one: an id starting "3fa9c2d1" gives "AMR-3FA9C2D1". Lookups go by the
                         // full id, not by this one.
                         s.sessionId = "AMR-" + s.id.left(8).toUpper();
                         s.sessionName = request.queryValue("sessionName").value_or(QString());
                         s.package = "esensial";
                         s.status = "PENDING_UPLOAD";
                         s.createdAt = now;
                         data.bankStatements.sessions.append(s);
                         // With this switch on, the session is still stored and will be listed;
                         // only the answer lacks its id. That lets a client be tried against an
                         // incomplete answer.
                         if (data.bankStatements.sessionWithoutId)
                             return without(sessionPayload(s, now, 0), {kIdKey});
                         return sessionPayload(s, now, 0);
                     });
                     setEnvelope(reply, 201, "Sesi dibuat", "payload", payload);
                 });

    server.route(
        "POST",
        "/bank-statement/upload",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            if (!credentialsAccepted(server, request, reply))
                return;
            const RecordedPart *file = request.part("files");
            // A "files" part without a file name counts as no file at all. The check comes before
            // the data is touched, so such a request doesn't use up the failure counter in
            // addFile.
            if (!file || file->fileName.isEmpty()) {
                setEnvelope(reply, 400, "Berkas tidak ada", "data", QJsonValue::Null);
                return;
            }
            const QString now = server.nowText();
            // The lambda changes this through its reference to tell the two failures apart, 404
            // for an unknown session and 500 for an upload made to fail. Both come back as nullopt
            // and share one message.
            int status = 200;
            const auto data = server.withData([&](SampleData &sample) -> std::optional<QJsonArray> {
                BankStatementSession *s = sessionById(sample, partText(request, kIdKey));
                if (!s) {
                    status = 404;
                    return std::nullopt;
                }
                const std::optional<BankStatementFile> added =
                    addFile(sample, *s, *file, partText(request, "bankName"), now);
                if (!added) {
                    status = 500;
                    return std::nullopt;
                }
                return QJsonArray{uploadedJson(*added)};
            });
            if (data)
                setEnvelope(reply, status, "Berkas berhasil diunggah", "data", *data);
            else
                setEnvelope(reply, status, "Berkas gagal diunggah", "data", QJsonValue::Null);
        });

    server.route("POST",
                 "/bank-statement/publish",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     if (!credentialsAccepted(server, request, reply))
                         return;
                     const QString id = request.queryValue(kIdKey).value_or(QString());
                     const QString now = server.nowText();
                     const auto payload =
                         server.withData([&](SampleData &data) -> std::optional<QJsonObject> {
                             BankStatementSession *s = sessionById(data, id);
                             if (!s)
                                 return std::nullopt;
                             // The text status is what the session and its files get on an unpaced
                             // backend. The answer below carries the number 2 either way, so it
                             // doesn't show which path was taken.
                             handIn(data, *s, server.now(), "WAITING_PUBLISH");
                             return sessionPayload(*s, now, 2);
                         });
                     if (payload)
                         setEnvelope(reply, 200, "Success", "payload", *payload);
                     else
                         setEnvelope(
                             reply, 404, "Sesi tidak ditemukan", "payload", QJsonValue::Null);
                 });
}

// Registers the Komprehensif steps. There is no separate call to open a session: the first upload
// returns the id, later uploads send it back as a form part, and process and refresh take it from
// the query.
void registerKomprehensif(SubstituteBackend &server)
{
    // One file a request: the first opens a session from its fields (201), a later one
    // joins the session it names (200).
    server.route(
        "POST",
        "/bank-statement/komprehensif/upload",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            if (!credentialsAccepted(server, request, reply))
                return;
            const RecordedPart *file = request.part("files");
            if (!file || file->fileName.isEmpty()) {
                setEnvelope(reply, 400, "Berkas tidak ada", "data", QJsonValue::Null);
                return;
            }
            const QString now = server.nowText();
            int status = 200;
            const auto data =
                server.withData([&](SampleData &sample) -> std::optional<QJsonObject> {
                    BankStatementState &state = sample.bankStatements;
                    // Counts down like the counter in addFile, but before a session is opened or
                    // looked up, so a refused request leaves the sessions as they were. Set to 1,
                    // it refuses the next upload that has a file; at 0 it is off.
                    if (state.refuseKomprehensifUploadAt > 0 &&
                        --state.refuseKomprehensifUploadAt == 0) {
                        status = 500;
                        return std::nullopt;
                    }
                    BankStatementSession *s = nullptr;
                    const QString joinId = partText(request, kIdKey);
                    if (joinId.isEmpty()) {
                        const QString userId = partText(request, "userId");
                        const SampleUser *user = sample.userById(userId);
                        BankStatementSession created;
                        created.id = DrawnIds::next();
                        created.bizId = partText(request, "bizId");
                        created.userId = userId;
                        created.userName = user ? user->userName : QString();
                        created.sessionId = "AMR-" + created.id.left(8).toUpper();
                        created.sessionName = partText(request, "sessionName");
                        created.package = "komprehensif";
                        created.status = "PENDING_UPLOAD";
                        created.createdAt = now;
                        sample.bankStatements.sessions.append(created);
                        // The pointer has to be taken after the append and from the list: the list
                        // holds a copy, so a file added to the local variable would be lost.
                        s = &sample.bankStatements.sessions.last();
                        // Stays 201 only if the file is added as well; a failure in addFile below
                        // replaces it with 500.
                        status = 201;
                    } else {
                        s = sessionById(sample, joinId);
                        if (!s) {
                            status = 404;
                            return std::nullopt;
                        }
                    }
                    // No bank is passed on, even if the request has a bankName part, because a
                    // Komprehensif upload doesn't take one per file.
                    const std::optional<BankStatementFile> added =
                        addFile(sample, *s, *file, {}, now);
                    if (!added) {
                        status = 500;
                        return std::nullopt;
                    }
                    const QJsonArray files{uploadedJson(*added)};
                    // Counts only uploads that worked, since the failures have returned by now.
                    // When it reaches 0, the file is stored as usual but the answer leaves out the
                    // session id.
                    if (state.komprehensifNoSessionAt > 0 && --state.komprehensifNoSessionAt == 0)
                        return QJsonObject{{"files", files}};
                    return QJsonObject{{kIdKey, s->id}, {"files", files}};
                });
            if (data)
                setEnvelope(reply, status, "Berkas berhasil diunggah", "data", *data);
            else
                setEnvelope(reply, status, "Berkas gagal diunggah", "data", QJsonValue::Null);
        });

    server.route("POST",
                 "/bank-statement/komprehensif/process",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     if (!credentialsAccepted(server, request, reply))
                         return;
                     const QString id = request.queryValue(kIdKey).value_or(QString());
                     const QString now = server.nowText();
                     const auto payload =
                         server.withData([&](SampleData &data) -> std::optional<QJsonObject> {
                             BankStatementSession *s = sessionById(data, id);
                             if (!s)
                                 return std::nullopt;
                             // Differs from publish in the status it hands over: an unpaced
                             // session goes to PROCESSING_PUBLISH here and to WAITING_PUBLISH
                             // there. Refresh accepts both.
                             handIn(data, *s, server.now(), "PROCESSING_PUBLISH");
                             return sessionPayload(*s, now, 2);
                         });
                     if (payload)
                         setEnvelope(reply, 200, "Success", "payload", *payload);
                     else
                         setEnvelope(
                             reply, 404, "Sesi tidak ditemukan", "payload", QJsonValue::Null);
                 });

    // A refresh moves a processing session on to its result: at once, or on a paced
    // backend as far as the clock says.
    server.route("POST",
                 "/bank-statement/komprehensif/refresh",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     if (!credentialsAccepted(server, request, reply))
                         return;
                     const QString id = request.queryValue(kIdKey).value_or(QString());
                     const bool known = server.withData([&](SampleData &data) {
                         // On a paced backend this call is all that a refresh does, which is why
                         // the handler returns early below without setting a status itself.
                         AnalysisPace::settleAll(data, server.now());
                         BankStatementSession *s = sessionById(data, id);
                         if (!s)
                             return false;
                         if (data.bankStatements.paced)
                             return true;
                         // Only a session that has been handed in moves on. One at PENDING_UPLOAD
                         // or FAILED_PUBLISH keeps its status, and so does a finished one on a
                         // second refresh, yet the answer is still 200. When the session does
                         // move, all its files go to SUCCESS_PUBLISH with it.
                         if (s->status == "PROCESSING_PUBLISH" || s->status == "WAITING_PUBLISH") {
                             s->status = "SUCCESS_PUBLISH";
                             for (BankStatementFile &f : s->files)
                                 f.status = "SUCCESS_PUBLISH";
                         }
                         return true;
                     });
                     // The payload holds just the id, so a client has to read the list or the
                     // detail to learn the new status.
                     if (known)
                         setEnvelope(reply, 200, "Success", "payload", QJsonObject{{kIdKey, id}});
                     else
                         setEnvelope(
                             reply, 404, "Sesi tidak ditemukan", "payload", QJsonValue::Null);
                 });
}

} // namespace

// The bank-statement analysis backend: Esensial sessions (created, filled with a bank per
// file, published) and Komprehensif ones (opened by their first file, processed with keyword
// lists, refreshed), their lists and their Excel and PDF results.
void registerBankStatementRoutes(SubstituteBackend &server)
{
    registerReads(server);
    registerEsensial(server);
    registerKomprehensif(server);
}
