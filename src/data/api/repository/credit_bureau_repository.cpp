/*
 * Runs the session lists, uploads, processing, refresh and downloads of the analysis backends
 * through one set of code, with the path prefix, id key and client chosen by the CreditBureau
 * given at construction. A call builds its path and query, awaits the client, and turns the reply
 * into a typed result with decode, or into a file with download. Uploads and processing also leave
 * their no-answer reason in the object, and a failed download leaves its reply there. These
 * members are written after the await, so the repository must outlive the task.
 */
#include "credit_bureau_repository.h"

#include "data/api/client/api_client_talvyn_connect_bank_sa.h"
#include "data/api/client/api_client_talvyn_connect_pefindo.h"
#include "data/api/client/api_client_talvyn_connect_slik.h"
#include "data/api/repository/reply_decoding.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

// The bank statement case leaves the switch for the final return, so the function has a value on
// every path. There is no default, which lets compilers warn when a new enumerator has no case;
// until it gets one, it would be handled as a bank statement. The other switches on CreditBureau
// here follow the same pattern.
QString CreditBureauApi::pathPrefix(CreditBureau bureau)
{
    switch (bureau) {
    case CreditBureau::pefindo:
        return QStringLiteral("/pefindo");
    case CreditBureau::slik:
        return QStringLiteral("/slik");
    case CreditBureau::bankStatement:
        break;
    }
    return QStringLiteral("/bank-statement");
}

// Gives string literals, which live as long as the program, so callers may keep the pointer. The
// keys are plain ASCII, so QString::fromLatin1 converts them exactly.
const char *CreditBureauApi::idKey(CreditBureau bureau)
{
    switch (bureau) {
    case CreditBureau::pefindo:
        return "pefindoId";
    case CreditBureau::slik:
        return "slikId";
    case CreditBureau::bankStatement:
        break;
    }
    return "bankStatementId";
}

CredentialService CreditBureauApi::credentialService(CreditBureau bureau)
{
    switch (bureau) {
    case CreditBureau::pefindo:
        return CredentialService::analisaPefindo;
    case CreditBureau::slik:
        return CredentialService::analisaSlik;
    case CreditBureau::bankStatement:
        break;
    }
    return CredentialService::analisaMutasiRekening;
}

CredentialRequest CreditBureauApi::credentialRequest(CreditBureau bureau)
{
    CredentialRequest request(credentialService(bureau));
    // The two credit bureaus keep the request's default way of asking; only the bank statements
    // switch it to the app id.
    if (bureau == CreditBureau::bankStatement)
        request.askBy = CredentialRequest::AskBy::appId;
    return request;
}

// The caller gets a reference to the backend's shared instance through the common base type, and
// does not own it.
AnalysisApiClient &CreditBureauApi::client(CreditBureau bureau)
{
    switch (bureau) {
    case CreditBureau::pefindo:
        return ApiClientTalvynConnectPefindo::instance();
    case CreditBureau::slik:
        return ApiClientTalvynConnectSlik::instance();
    case CreditBureau::bankStatement:
        break;
    }
    return ApiClientTalvynConnectBankSa::instance();
}

namespace {

// A JSON reply read with the backend's session id key; failures and empty bodies
// give no value, and say why.
template<typename T>
ApiResult<T> decode(const ApiReply &reply, CreditBureau bureau)
{
    ApiResult<T> result;
    // A failed or empty reply leaves here with no value and no decode error, so callers can tell
    // it from a body that arrived but could not be read.
    if (!reply.ok || reply.body().isEmpty())
        return ReplyDecoding::stamped(std::move(result), reply);
    QString error;
    const std::optional<QJsonObject> json = ReplyDecoding::jsonObject(reply, &error);
    // The reply types are shared by the backends and only the name of the session id differs, so
    // the key is passed in: "slikId" for slik, for example. A wrong key would look for the id
    // under another backend's name.
    if (json)
        result.value = T::fromJson(*json, &error, CreditBureauApi::idKey(bureau));
    // The text is kept only when there is no value. It comes from whichever step failed, the JSON
    // parse or fromJson, since the second runs only after the first succeeded.
    if (!result.value)
        result.error = error;
    return ReplyDecoding::stamped(std::move(result), reply);
}

// Shared by the calls that name a session in the query; for pefindo and the id "7" it gives
// pefindoId=7.
QueryList byId(CreditBureau bureau, const QString &id)
{
    return {{QString::fromLatin1(CreditBureauApi::idKey(bureau)), id}};
}

} // namespace

QCoro::Task<ApiResult<CreditActivityListResponse>>
CreditBureauRepository::getActivityList(ServiceCredentials credentials, QString bizId, int page)
{
    const QString path = CreditBureauApi::pathPrefix(m_bureau) + QStringLiteral("/list");
    const HeaderList headers = credentials.headers();
    // The page size is fixed at 10 and the page number goes out as given, with no range check.
    // getActivityDetail sends the same order and page size, so change the two together if their
    // paging is to stay alike.
    const QueryList query{{QStringLiteral("bizId"), bizId},
                          {QStringLiteral("orderDirection"), QStringLiteral("DESC")},
                          {QStringLiteral("page"), QString::number(page)},
                          {QStringLiteral("pageSize"), QStringLiteral("10")}};
    const ApiReply reply = co_await CreditBureauApi::client(m_bureau).get(path, headers, query);
    // The lambda captures this copy and not the repository, so decoding does not reach back into
    // the object.
    const CreditBureau bureau = m_bureau;
    co_return co_await ReplyDecoding::away(reply, [bureau](const ApiReply &answer) {
        return decode<CreditActivityListResponse>(answer, bureau);
    });
}

QCoro::Task<ApiResult<CreditActivityDetailResponse>> CreditBureauRepository::getActivityDetail(
    ServiceCredentials credentials, QString analysisId, int page)
{
    const QString path = CreditBureauApi::pathPrefix(m_bureau) + QStringLiteral("/detail");
    const HeaderList headers = credentials.headers();
    // The session id comes first and the paging fields are appended after it.
    QueryList query = byId(m_bureau, analysisId);
    query.append({QStringLiteral("orderDirection"), QStringLiteral("DESC")});
    query.append({QStringLiteral("page"), QString::number(page)});
    query.append({QStringLiteral("pageSize"), QStringLiteral("10")});
    const ApiReply reply = co_await CreditBureauApi::client(m_bureau).get(path, headers, query);
    const CreditBureau bureau = m_bureau;
    co_return co_await ReplyDecoding::away(reply, [bureau](const ApiReply &answer) {
        return decode<CreditActivityDetailResponse>(answer, bureau);
    });
}

QCoro::Task<ApiResult<CreditUploadResponse>> CreditBureauRepository::uploadDokumen(
    ServiceCredentials credentials, MultipartForm form, SendProgress onProgress)
{
    const QString path = CreditBureauApi::pathPrefix(m_bureau) + QStringLiteral("/upload");
    const HeaderList headers = credentials.headers();
    // The form is moved into the general request body, so it is empty from here on; the body stays
    // in the coroutine while the client sends it.
    RequestBody body = std::move(form);
    const ApiReply reply =
        co_await CreditBureauApi::client(m_bureau).post(path, headers, body, onProgress);
    // Set before the status check, so the reason belongs to this upload even when the method
    // returns early. A later upload or publish overwrites it, so read noAnswer() before starting
    // another.
    m_noAnswer = noAnswerReasonOf(reply);
    // Another success status (202 and the like) carries no session to join. The
    // failure goes with it: an upload whose answer was lost may have arrived.
    if (reply.statusCode() != 200 && reply.statusCode() != 201)
        co_return ReplyDecoding::stamped(ApiResult<CreditUploadResponse>(), reply);
    co_return decode<CreditUploadResponse>(reply, m_bureau);
}

QCoro::Task<ApiResult<CreditPublishResponse>>
CreditBureauRepository::publish(ServiceCredentials credentials, QString analysisId)
{
    const QString path = CreditBureauApi::pathPrefix(m_bureau) + QStringLiteral("/process");
    const HeaderList headers = credentials.headers();
    const QueryList query = byId(m_bureau, analysisId);
    // The session id travels in the query, so the POST has an empty body and nothing to report
    // progress on.
    const RequestBody none;
    const SendProgress noProgress;
    const ApiReply reply =
        co_await CreditBureauApi::client(m_bureau).post(path, headers, none, noProgress, query);
    // Unlike uploadDokumen, no particular success status is required here: any ok reply with a
    // readable body counts.
    m_noAnswer = noAnswerReasonOf(reply);
    co_return decode<CreditPublishResponse>(reply, m_bureau);
}

QCoro::Task<ApiResult<CreditRefreshResponse>>
CreditBureauRepository::refreshStatusActivityList(ServiceCredentials credentials,
                                                  QString analysisId)
{
    const QString path = CreditBureauApi::pathPrefix(m_bureau) + QStringLiteral("/refresh");
    const HeaderList headers = credentials.headers();
    const QueryList query = byId(m_bureau, analysisId);
    const RequestBody none;
    const SendProgress noProgress;
    const ApiReply reply =
        co_await CreditBureauApi::client(m_bureau).post(path, headers, none, noProgress, query);
    // noAnswer() is left untouched by a refresh, so it still speaks of the last upload or publish.
    co_return decode<CreditRefreshResponse>(reply, m_bureau);
}

namespace {

// The file, or the failed reply in `failure`.
QCoro::Task<std::optional<DownloadedBody>>
download(CreditBureau bureau, QString path, HeaderList headers, QueryList query, ApiReply *failure)
{
    ApiReply reply = co_await CreditBureauApi::client(bureau).getByte(path, headers, query);
    // Stricter than reply.ok: a 204 is a success status but brings no file, so it ends up in
    // failure like a 404 does.
    if (!reply.ok || reply.statusCode() != 200) {
        *failure = std::move(reply);
        co_return std::nullopt;
    }
    co_return reply.download();
}

} // namespace

QCoro::Task<std::optional<DownloadedBody>>
CreditBureauRepository::downloadExcelFile(ServiceCredentials credentials, QString analysisId)
{
    const QString path =
        CreditBureauApi::pathPrefix(m_bureau) + QStringLiteral("/download/analysis/excel");
    const HeaderList headers = credentials.headers();
    const QueryList query = byId(m_bureau, analysisId);
    // Written only when a download fails, and not cleared by a later success. downloadFailure()
    // therefore describes this call only if it returned nothing.
    ApiReply *failure = &m_downloadFailure;
    co_return co_await download(m_bureau, path, headers, query, failure);
}

QCoro::Task<std::optional<DownloadedBody>>
CreditBureauRepository::downloadPdfFile(ServiceCredentials credentials, QString fileId)
{
    const QString path =
        CreditBureauApi::pathPrefix(m_bureau) + QStringLiteral("/download/pdf-file");
    const HeaderList headers = credentials.headers();
    // A file is named by "fileId" on every backend, so idKey is not used here.
    const QueryList query{{QStringLiteral("fileId"), fileId}};
    ApiReply *failure = &m_downloadFailure;
    co_return co_await download(m_bureau, path, headers, query, failure);
}

MultipartForm CreditBureauRepository::uploadForm(CreditBureau bureau, const CreditUploadFile &file)
{
    MultipartForm form;
    // An empty analysisId means the first file of a session. Its four fields are all sent, with an
    // empty text for a missing optional; a later file sends only the id, under the backend's own
    // key.
    if (file.analysisId.isEmpty()) {
        form.addText(QStringLiteral("sessionName"), file.sessionName);
        form.addText(QStringLiteral("userId"), file.userId.value_or(QString()));
        form.addText(QStringLiteral("bizId"), file.bizId.value_or(QString()));
        form.addText(QStringLiteral("bankCode"), file.bankCode.value_or(QString()));
    } else {
        form.addText(QString::fromLatin1(CreditBureauApi::idKey(bureau)), file.analysisId);
    }
    if (!file.password.isEmpty()) {
        // Going through QJsonArray escapes the password for JSON: a"b is sent as ["a\"b"]. Joining
        // the text by hand would break on quotes and backslashes.
        const QJsonArray passwords{file.password};
        form.addText(QStringLiteral("password"),
                     QString::fromUtf8(QJsonDocument(passwords).toJson(QJsonDocument::Compact)));
    }
    form.addFile(QStringLiteral("files"),
                 file.filePath,
                 QFileInfo(file.filePath).fileName(),
                 QStringLiteral("application/pdf"));
    return form;
}
