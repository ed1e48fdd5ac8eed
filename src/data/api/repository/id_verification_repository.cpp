/*
 * Talks to the identity-check backend: each text call turns the credentials into headers, awaits
 * the shared client and passes the reply to one of two filters that decide whether its body is
 * decoded. One filter accepts any successful status, the other just 200 and 201, and a flag at
 * each call says whether an HTTP error's body is decoded as well. The PDF calls skip these filters
 * and go to the shared verifier helpers.
 */
#include "id_verification_repository.h"

#include "data/api/client/api_client_talvyn_connect_id_verifier.h"
#include "data/api/repository/reply_decoding.h"
#include "data/api/repository/verifier_calls.h"

namespace {

ApiClientTalvynConnectIdVerifier &client()
{
    return ApiClientTalvynConnectIdVerifier::instance();
}

// Any success with a body is read; a failure with a body is read too when the
// call's reply model describes its errors.
template<typename T>
ApiResult<T> anySuccess(const ApiReply &reply, bool readErrorBody)
{
    // With no body there is nothing to decode, so the result carries neither value nor decoding
    // error, just the stamp from the reply. This test precedes the flag, so even a call that reads
    // error bodies gets nothing from a bodiless 500.
    if (!reply.hasResponse() || reply.body().isEmpty())
        return ReplyDecoding::stamped(ApiResult<T>{}, reply);
    // Without this, an error body in another shape would reach the decoder and surface as a read
    // error instead of a plain failure.
    if (!reply.ok && !readErrorBody)
        return ReplyDecoding::stamped(ApiResult<T>{}, reply);
    return ReplyDecoding::stamped(ReplyDecoding::model<T>(reply), reply);
}

// Only 200 or 201 with a body counts as an answer.
template<typename T>
ApiResult<T> createdOrOk(const ApiReply &reply, bool readErrorBody)
{
    // A 201 is decoded, while a 202 gives nothing even if it has a body. HTTP errors skip this
    // block and are judged by the flag alone.
    if (reply.ok) {
        const int status = reply.statusCode();
        if (status != 200 && status != 201)
            return ReplyDecoding::stamped(ApiResult<T>{}, reply);
        return ReplyDecoding::successReply<T>(reply);
    }
    return anySuccess<T>(reply, readErrorBody);
}

} // namespace

QString IdVerificationRepository::imageContentType(const QString &fileName)
{
    // Only the end of the name is compared and the file is not opened, so "scan.png.jpg" counts as
    // a JPEG.
    const QString lower = fileName.toLower();
    if (lower.endsWith(QLatin1String(".png")))
        return QStringLiteral("image/png");
    return QStringLiteral("image/jpeg");
}

QCoro::Task<ApiResult<IdVerificationActivityListResponse>>
IdVerificationRepository::getIdVerificationActivityList(ServiceCredentials credentials,
                                                        QString bizId,
                                                        QString orderDirection,
                                                        int page,
                                                        std::optional<QString> search)
{
    QueryList query{{QStringLiteral("bizId"), bizId},
                    {QStringLiteral("page"), QString::number(page)},
                    {QStringLiteral("pageSize"), QStringLiteral("10")}};
    // A missing search and an empty one are treated alike: the parameter is left out rather than
    // sent blank.
    if (search && !search->isEmpty())
        query.append({QStringLiteral("search"), *search});
    query.append({QStringLiteral("orderDirection"), orderDirection});
    // Headers and query are locals of the coroutine, so they outlive the suspension while the
    // request runs.
    const HeaderList headers = credentials.headers();
    const ApiReply reply =
        co_await client().get(QStringLiteral("/identity-verification/list"), headers, query);
    // The decoding step is handed over as a function. It captures nothing and works on its
    // argument alone, so it does not depend on this coroutine's locals; keep it that way when
    // changing it.
    co_return co_await ReplyDecoding::away(reply, [](const ApiReply &answer) {
        return anySuccess<IdVerificationActivityListResponse>(answer, true);
    });
}

QCoro::Task<ApiResult<IdVerificationDetailResponse>>
IdVerificationRepository::getIdentityVerificationDetail(ServiceCredentials credentials,
                                                        QString verificationId)
{
    const QueryList query{{QStringLiteral("verificationId"), verificationId}};
    const HeaderList headers = credentials.headers();
    const ApiReply reply =
        co_await client().get(QStringLiteral("/identity-verification/detail"), headers, query);
    // The flag is false, so a 404 with a JSON body ends as a failure without a value, not as a
    // decoded reply.
    co_return anySuccess<IdVerificationDetailResponse>(reply, false);
}

QCoro::Task<ApiResult<IdVerificationBulkDetailResponse>>
IdVerificationRepository::getBulkDetail(ServiceCredentials credentials, QStringList ids)
{
    // The ids become part of the path, not a query, which sets this apart from the single-check
    // call above.
    const QString path =
        QStringLiteral("/identity-verification/detail/") + VerifierCalls::idsSegment(ids);
    const HeaderList headers = credentials.headers();
    const ApiReply reply = co_await client().get(path, headers);
    co_return anySuccess<IdVerificationBulkDetailResponse>(reply, true);
}

QCoro::Task<ApiResult<OcrKtpResponse>>
IdVerificationRepository::ocrKtp(ServiceCredentials credentials, MultipartForm form)
{
    const HeaderList headers = credentials.headers();
    // The form is moved into the request body and must not be used after this line.
    const RequestBody body = std::move(form);
    const ApiReply reply = co_await client().post(QStringLiteral("/ocr-ktp"), body, headers);
    // An image upload answered with an HTTP error yields no model, whatever its body holds.
    co_return createdOrOk<OcrKtpResponse>(reply, false);
}

QCoro::Task<ApiResult<FaceCompareResponse>>
IdVerificationRepository::faceCompare(ServiceCredentials credentials, MultipartForm form)
{
    const HeaderList headers = credentials.headers();
    const RequestBody body = std::move(form);
    const ApiReply reply = co_await client().post(QStringLiteral("/face-compare"), body, headers);
    co_return createdOrOk<FaceCompareResponse>(reply, false);
}

QCoro::Task<ApiResult<IdVerificationVerifyResponse>>
IdVerificationRepository::verify(ServiceCredentials credentials,
                                 QString bizId,
                                 QString dob,
                                 QString name,
                                 QString nik,
                                 QString userId,
                                 QString verificationId)
{
    // The backend documents this key order.
    OrderedJsonObject json;
    // The chained inserts set the order in the body, from bizId to dob, which differs from the
    // parameter order. The parameters are all QString, so swapped arguments at a call site still
    // compile.
    json.insert(QStringLiteral("bizId"), bizId)
        .insert(QStringLiteral("verificationId"), verificationId)
        .insert(QStringLiteral("userId"), userId)
        .insert(QStringLiteral("nik"), nik)
        .insert(QStringLiteral("name"), name)
        .insert(QStringLiteral("dob"), dob);
    const RequestBody body = json;
    const HeaderList headers = credentials.headers();
    const ApiReply reply =
        co_await client().post(QStringLiteral("/identity-verification/verify"), body, headers);
    // The flag is true here: a 400 with a JSON body is decoded, so the caller can get a value
    // although the request failed.
    co_return createdOrOk<IdVerificationVerifyResponse>(reply, true);
}

QCoro::Task<ApiResult<IdVerificationBulkVerifyResponse>> IdVerificationRepository::verifyBulkKtp(
    ServiceCredentials credentials, QString bizId, QString filePath, QString userId)
{
    // The helper takes the user id before the file path, the reverse of this method's own
    // parameters. All three are strings, so a mix-up would not be caught by the compiler.
    const RequestBody body = VerifierCalls::bulkSheetForm(bizId, userId, filePath);
    const HeaderList headers = credentials.headers();
    const ApiReply reply =
        co_await client().post(QStringLiteral("/identity-verification/verify-bulk"), body, headers);
    // The wider filter is used on purpose of status: a 202 with a body is decoded here, whereas
    // the single verification would give nothing for it.
    co_return anySuccess<IdVerificationBulkVerifyResponse>(reply, false);
}

QCoro::Task<ByteDownloadReply> IdVerificationRepository::downloadBulkResult(
    ServiceCredentials credentials, QString bizId, QStringList ids)
{
    // Passes on the helper's task without awaiting it. The helper gets a pointer to the shared
    // client, which is not tied to this repository object, so a short-lived repository is enough.
    return VerifierCalls::pdfSummaryByIds(&client(), credentials, bizId, ids);
}

QCoro::Task<ByteDownloadReply> IdVerificationRepository::downloadKtpPdfSummary(QString bizId,
                                                                               QString dateFrom,
                                                                               QString dateTo,
                                                                               QString accessToken)
{
    // Takes a bare access token instead of the service credentials, so no credential headers are
    // built for this call.
    return VerifierCalls::pdfSummaryOfPeriod(&client(), bizId, dateFrom, dateTo, accessToken);
}
