/*
 * Carries the bank-statement analysis calls: opening a session, uploading PDFs, publishing or
 * processing them, refreshing the status and fetching results. Activity lists and result downloads
 * are passed to a CreditBureauRepository set to bankStatement; the rest goes through the
 * bank-statement client. The static form and body builders turn a caller's input into what the
 * upload and process calls send. Replies that share the credit-bureau shapes are decoded with the
 * bank-statement id key, the others with the plain decoder.
 */
#include "bank_sa_repository.h"

#include "data/api/client/api_client_talvyn_connect_bank_sa.h"
#include "data/api/repository/credit_bureau_repository.h"
#include "data/api/repository/reply_decoding.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

AnalysisApiClient &client()
{
    return ApiClientTalvynConnectBankSa::instance();
}

// A success with a body, decoded; failures and empty bodies give nothing.
template<typename T>
ApiResult<T> decode(const ApiReply &reply)
{
    return ReplyDecoding::successReply<T>(reply);
}

// The replies that share the credit-bureau shapes, read with the bank-statement id key.
template<typename T>
ApiResult<T> decodeWithIdKey(const ApiReply &reply)
{
    ApiResult<T> result;
    // A failed or empty reply gives neither value nor error, but is still stamped with the reply,
    // so the caller can tell what happened to the call.
    if (!reply.ok || reply.body().isEmpty())
        return ReplyDecoding::stamped(std::move(result), reply);
    QString error;
    const std::optional<QJsonObject> json = ReplyDecoding::jsonObject(reply, &error);
    // T is told which key holds the id, since the shared shape is also used with another one. Both
    // the JSON step and the model step write their complaint to the same text.
    if (json)
        result.value = T::fromJson(*json, &error, BankSaReply::kIdKey);
    // Whichever step failed, its text becomes the result's error; with a value the error stays
    // unset.
    if (!result.value)
        result.error = error;
    return ReplyDecoding::stamped(std::move(result), reply);
}

// Stricter than ok: the status must be 200 or 201 and the body must not be empty, so a 201 without
// a body is refused too.
bool uploadAccepted(const ApiReply &reply)
{
    // Another success status (202 and the like) carries no session to go on with.
    return (reply.statusCode() == 200 || reply.statusCode() == 201) && !reply.body().isEmpty();
}

QueryList byId(const QString &bankStatementId)
{
    return {{QString::fromLatin1(BankSaReply::kIdKey), bankStatementId}};
}

// The client's post takes the query last, so an empty body and an empty progress callback fill the
// places before it.
QCoro::Task<ApiReply> postWithoutBody(QString path, HeaderList headers, QueryList query)
{
    const RequestBody none;
    const SendProgress noProgress;
    co_return co_await client().post(path, headers, none, noProgress, query);
}

// The part is named by the last piece of the path: "C:/scans/jan.pdf" is sent as "jan.pdf",
// without the local folder. The type is declared as PDF without looking at the file.
void addPdf(MultipartForm &form, const QString &filePath)
{
    form.addFile(QStringLiteral("files"),
                 filePath,
                 QFileInfo(filePath).fileName(),
                 QStringLiteral("application/pdf"));
}

} // namespace

// The lists and the result downloads are the credit-bureau calls under "/bank-statement".
QCoro::Task<ApiResult<BankStatementActivityListResponse>>
BankSaRepository::getBankStatementActivityList(ServiceCredentials credentials,
                                               QString bizId,
                                               int page)
{
    // The local repository lives in this coroutine's frame until the awaited call ends. Returning
    // the inner task without co_await would destroy the repository before the task had run.
    CreditBureauRepository lists(CreditBureau::bankStatement);
    co_return co_await lists.getActivityList(credentials, bizId, page);
}

QCoro::Task<ApiResult<BankStatementActivityDetailResponse>>
BankSaRepository::getBankStatementActivityDetail(ServiceCredentials credentials,
                                                 QString bankStatementId,
                                                 int page)
{
    CreditBureauRepository lists(CreditBureau::bankStatement);
    co_return co_await lists.getActivityDetail(credentials, bankStatementId, page);
}

// The session's name, user and business id all travel in the query; the POST itself has no body.
QCoro::Task<ApiResult<BankStatementGenerateSessionResponse>>
BankSaRepository::unggahMutasiRekeningGenerateSession(ServiceCredentials credentials,
                                                      QString bizId,
                                                      QString sessionName,
                                                      QString userId)
{
    const HeaderList headers = credentials.headers();
    const QueryList query{{QStringLiteral("sessionName"), sessionName},
                          {QStringLiteral("userId"), userId},
                          {QStringLiteral("bizId"), bizId}};
    const ApiReply reply = co_await postWithoutBody(
        QStringLiteral("/bank-statement/generate-session"), headers, query);
    co_return decodeWithIdKey<BankStatementGenerateSessionResponse>(reply);
}

QCoro::Task<ApiResult<BankStatementActivityListBankNamesResponse>>
BankSaRepository::getListBankNames()
{
    // No headers of its own: the client still sends the last credentials it was given.
    const ApiReply reply = co_await client().get(QStringLiteral("/bank-statement/bank-names"));
    co_return decode<BankStatementActivityListBankNamesResponse>(reply);
}

QCoro::Task<ApiResult<BankStatementUploadResponse>> BankSaRepository::uploadBankStatement(
    ServiceCredentials credentials, MultipartForm form, SendProgress onProgress)
{
    const HeaderList headers = credentials.headers();
    // The form is moved into the RequestBody, which makes the upload multipart. The body is a
    // named local, so it stays in the frame while the upload runs.
    RequestBody body = std::move(form);
    const ApiReply reply =
        co_await client().post(QStringLiteral("/bank-statement/upload"), headers, body, onProgress);
    // Stamped with the failure: an upload whose answer was lost may have arrived.
    if (!uploadAccepted(reply))
        co_return ReplyDecoding::stamped(ApiResult<BankStatementUploadResponse>(), reply);
    // uploadAccepted has ruled out failures and empty bodies, so what comes back here is the model
    // or a decoding error.
    co_return decode<BankStatementUploadResponse>(reply);
}

// The id in the query is all that names the statement; there is no body.
QCoro::Task<ApiResult<BankStatementPublishResponse>>
BankSaRepository::publishBankStatement(ServiceCredentials credentials, QString bankStatementId)
{
    const HeaderList headers = credentials.headers();
    const QueryList query = byId(bankStatementId);
    const ApiReply reply =
        co_await postWithoutBody(QStringLiteral("/bank-statement/publish"), headers, query);
    co_return decodeWithIdKey<BankStatementPublishResponse>(reply);
}

// Accepts the same statuses as uploadBankStatement, but the answer is read with the bank-statement
// id key because its shape is shared.
QCoro::Task<ApiResult<BankStatementKomprehensifUploadResponse>>
BankSaRepository::uploadDokumenKomprehensif(ServiceCredentials credentials,
                                            MultipartForm form,
                                            SendProgress onProgress)
{
    const HeaderList headers = credentials.headers();
    RequestBody body = std::move(form);
    const ApiReply reply = co_await client().post(
        QStringLiteral("/bank-statement/komprehensif/upload"), headers, body, onProgress);
    // Stamped with the failure: an upload whose answer was lost may have arrived.
    if (!uploadAccepted(reply))
        co_return ReplyDecoding::stamped(ApiResult<BankStatementKomprehensifUploadResponse>(),
                                         reply);
    co_return decodeWithIdKey<BankStatementKomprehensifUploadResponse>(reply);
}

QCoro::Task<ApiResult<BankStatementPublishResponse>>
BankSaRepository::processDokumenKomprehensif(ServiceCredentials credentials,
                                             QString bankStatementId,
                                             std::optional<QString> windowDressing,
                                             std::optional<QString> supplier,
                                             std::optional<QString> buyer)
{
    const HeaderList headers = credentials.headers();
    const QueryList query = byId(bankStatementId);
    const OrderedJsonObject json = processBody(windowDressing, supplier, buyer);
    // The body stays empty when none of the three texts is given, so no body is passed instead of
    // an empty object. A text that is given but blank still adds its key, and then a body goes
    // out.
    RequestBody body;
    if (!json.isEmpty())
        body = json;
    const SendProgress noProgress;
    const ApiReply reply = co_await client().post(
        QStringLiteral("/bank-statement/komprehensif/process"), headers, body, noProgress, query);
    co_return decodeWithIdKey<BankStatementPublishResponse>(reply);
}

// A POST with the id in the query, although its answer is read like a list's status.
QCoro::Task<ApiResult<RefreshStatusActivityListResponse>>
BankSaRepository::refreshStatusActivityListKomprehensif(ServiceCredentials credentials,
                                                        QString bankStatementId)
{
    const HeaderList headers = credentials.headers();
    const QueryList query = byId(bankStatementId);
    const ApiReply reply = co_await postWithoutBody(
        QStringLiteral("/bank-statement/komprehensif/refresh"), headers, query);
    co_return decodeWithIdKey<RefreshStatusActivityListResponse>(reply);
}

// Takes the id of one result file, whereas the Excel download takes the id of the statement.
QCoro::Task<std::optional<DownloadedBody>>
BankSaRepository::downloadPdfFileBankStatement(ServiceCredentials credentials, QString fileId)
{
    CreditBureauRepository results(CreditBureau::bankStatement);
    co_return co_await results.downloadPdfFile(credentials, fileId);
}

QCoro::Task<std::optional<DownloadedBody>>
BankSaRepository::downloadExcelFileBankStatement(ServiceCredentials credentials,
                                                 QString bankStatementId)
{
    CreditBureauRepository results(CreditBureau::bankStatement);
    co_return co_await results.downloadExcelFile(credentials, bankStatementId);
}

// Blank text gives an empty list, not a list with one empty piece. Otherwise every piece is
// trimmed and empty ones are kept: "A, ,B" gives "A", "" and "B", and "A," gives "A" and "".
QStringList BankSaRepository::splitCommaSeparated(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    QStringList pieces = text.split(QLatin1Char(','));
    for (QString &piece : pieces)
        piece = piece.trimmed();
    return pieces;
}

// An absent text leaves its key out, while a blank one sends an empty array, so the two are
// different requests. With only supplier "A, B" the result is {"supplier":["A","B"]}.
OrderedJsonObject BankSaRepository::processBody(const std::optional<QString> &windowDressing,
                                                const std::optional<QString> &supplier,
                                                const std::optional<QString> &buyer)
{
    OrderedJsonObject body;
    const auto add = [&body](const char *key, const std::optional<QString> &text) {
        if (text)
            body.insert(QString::fromLatin1(key),
                        QJsonArray::fromStringList(splitCommaSeparated(*text)));
    };
    add("windowDressing", windowDressing);
    add("supplier", supplier);
    add("buyer", buyer);
    return body;
}

// Text fields are added before the file. The password is sent as plain text and only when there is
// one; an empty one leaves the field out.
MultipartForm BankSaRepository::esensialUploadForm(const EsensialUploadFile &file)
{
    MultipartForm form;
    form.addText(QString::fromLatin1(BankSaReply::kIdKey), file.bankStatementId);
    form.addText(QStringLiteral("bankName"), file.bankName);
    if (!file.password.isEmpty())
        form.addText(QStringLiteral("password"), file.password);
    addPdf(form, file.filePath);
    return form;
}

// The form takes one of two shapes, depending on whether the file already has a statement id; the
// password and the PDF are added the same way in both.
MultipartForm BankSaRepository::komprehensifUploadForm(const KomprehensifUploadFile &file)
{
    MultipartForm form;
    // Without an id the session is described by its name, user, business and bank code, and absent
    // values are sent as empty text so that the four fields are always there. With an id, only the
    // id is sent.
    if (file.bankStatementId.isEmpty()) {
        form.addText(QStringLiteral("sessionName"), file.sessionName);
        form.addText(QStringLiteral("userId"), file.userId.value_or(QString()));
        form.addText(QStringLiteral("bizId"), file.bizId.value_or(QString()));
        form.addText(QStringLiteral("bankCode"), file.bankCode.value_or(QString()));
    } else {
        form.addText(QString::fromLatin1(BankSaReply::kIdKey), file.bankStatementId);
    }
    if (!file.password.isEmpty()) {
        // Here the password is the text of a JSON array, unlike the plain text in
        // esensialUploadForm: abc becomes ["abc"]. Going through QJsonDocument also escapes quotes
        // and backslashes in the password, which joining strings by hand would not.
        const QJsonArray passwords{file.password};
        form.addText(QStringLiteral("password"),
                     QString::fromUtf8(QJsonDocument(passwords).toJson(QJsonDocument::Compact)));
    }
    addPdf(form, file.filePath);
    return form;
}
