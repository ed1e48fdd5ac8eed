/*
 * Talks to the NPWP check backend through one shared client: a list, two kinds of detail, two
 * kinds of submission and two PDF statements. The JSON calls take their headers from the
 * credentials, await the request and pass the reply to bodyOf, which reads a failure's body with
 * the same model as a success. The PDF calls hand the client to VerifierCalls and return its task.
 */
#include "npwp_verification_repository.h"

#include "data/api/client/api_client_talvyn_connect_npwp_verifier.h"
#include "data/api/repository/reply_decoding.h"
#include "data/api/repository/verifier_calls.h"

#include <QUrl>

namespace {

// Returns a reference, so &client() in the PDF calls is the address of the shared instance and not
// of a copy.
ApiClientTalvynConnectNpwpVerifier &client()
{
    return ApiClientTalvynConnectNpwpVerifier::instance();
}

// Any reply with a body is read, a failure's too; no body gives nothing.
template<typename T>
ApiResult<T> bodyOf(const ApiReply &reply)
{
    // Unlike mainBackendReply, an empty success body sets no decoding error here; stamped still
    // marks it as an unreadable failure, because there is no value.
    if (!reply.hasResponse() || reply.body().isEmpty())
        return ReplyDecoding::stamped(ApiResult<T>{}, reply);
    return ReplyDecoding::stamped(ReplyDecoding::model<T>(reply), reply);
}

const QString kDetailPath = QStringLiteral("/npwp-verification-detail/detail/");

} // namespace

QCoro::Task<ApiResult<NpwpActivityListResponse>>
NpwpVerificationRepository::getNpwpActivityList(ServiceCredentials credentials,
                                                QString bizId,
                                                QString orderDirection,
                                                int page,
                                                std::optional<QString> search)
{
    QueryList query{{QStringLiteral("bizId"), bizId},
                    {QStringLiteral("page"), QString::number(page)},
                    {QStringLiteral("pageSize"), QString::number(kPageSize)}};
    // A missing search and an empty one both leave the parameter out; text made only of spaces is
    // still sent.
    if (search && !search->isEmpty())
        query.append({QStringLiteral("search"), *search});
    query.append({QStringLiteral("orderDirection"), orderDirection});
    const HeaderList headers = credentials.headers();
    const ApiReply reply =
        co_await client().get(QStringLiteral("/npwp-verification/list"), headers, query);
    // The decoder captures nothing, so it can run on the reply worker without reaching into this
    // coroutine's frame.
    co_return co_await ReplyDecoding::away(
        reply, [](const ApiReply &answer) { return bodyOf<NpwpActivityListResponse>(answer); });
}

// Percent-encoding keeps a slash in the id from splitting the path: "a/b" becomes "a%2Fb". The
// encoded bytes are plain ASCII, so fromLatin1 loses nothing.
QCoro::Task<ApiResult<NpwpDetailResponse>>
NpwpVerificationRepository::getVerificationDetail(ServiceCredentials credentials,
                                                  QString verificationId)
{
    // The id is one path segment whatever it holds.
    const QString path = kDetailPath + QString::fromLatin1(QUrl::toPercentEncoding(verificationId));
    const HeaderList headers = credentials.headers();
    const ApiReply reply = co_await client().get(path, headers);
    co_return bodyOf<NpwpDetailResponse>(reply);
}

QCoro::Task<ApiResult<NpwpBulkDetailResponse>>
NpwpVerificationRepository::getBulkVerificationDetail(ServiceCredentials credentials,
                                                      QStringList ids)
{
    // The query is written into the path itself, so this string must not be percent-encoded as a
    // whole: the "?" would become "%3F" and stop marking the query.
    const QString path =
        kDetailPath + VerifierCalls::idsSegment(ids) + QStringLiteral("?isBulk=true");
    const HeaderList headers = credentials.headers();
    const ApiReply reply = co_await client().get(path, headers);
    co_return bodyOf<NpwpBulkDetailResponse>(reply);
}

QCoro::Task<NpwpVerificationRepository::SubmitReply>
NpwpVerificationRepository::submitVerification(ServiceCredentials credentials, SubmitBody body)
{
    OrderedJsonObject json;
    json.insert(QStringLiteral("verificationType"), body.verificationType)
        .insert(QStringLiteral("bizId"), body.bizId)
        .insert(QStringLiteral("userId"), body.userId)
        .insert(QStringLiteral("inputNumber"), body.inputNumber)
        .insert(QStringLiteral("fullName"), body.fullName);
    const RequestBody sent = json;
    const HeaderList headers = credentials.headers();
    const ApiReply reply = co_await client().post(sent, headers);
    SubmitReply submitted;
    // A refusal with a readable body can still give a value, so having a value does not mean the
    // check was accepted; the status from the same reply is kept beside it for that reason.
    submitted.result = bodyOf<VerificationSubmitResponse>(reply);
    submitted.statusCode = reply.statusCode();
    co_return submitted;
}

QCoro::Task<ApiResult<NpwpBulkSubmitResponse>> NpwpVerificationRepository::submitBulkVerification(
    ServiceCredentials credentials, QString bizId, QString filePath, QString userId)
{
    const RequestBody sent = VerifierCalls::bulkSheetForm(bizId, userId, filePath);
    const HeaderList headers = credentials.headers();
    const ApiReply reply = co_await client().post(sent, headers);
    co_return bodyOf<NpwpBulkSubmitResponse>(reply);
}

// A plain function, not a coroutine: it returns the helper's task at once, and its own parameters
// end there, so the task can count only on what the helper holds itself.
QCoro::Task<ByteDownloadReply> NpwpVerificationRepository::downloadNpwpPdfSummaryByIds(
    ServiceCredentials credentials, QString bizId, QStringList ids)
{
    return VerifierCalls::pdfSummaryByIds(&client(), credentials, bizId, ids);
}

// The dates are passed on as text; neither their format nor their order is checked here.
QCoro::Task<ByteDownloadReply> NpwpVerificationRepository::downloadNpwpPdfSummary(
    QString bizId, QString dateFrom, QString dateTo, QString accessToken)
{
    return VerifierCalls::pdfSummaryOfPeriod(&client(), bizId, dateFrom, dateTo, accessToken);
}
