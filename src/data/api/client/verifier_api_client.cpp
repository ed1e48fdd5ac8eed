/*
 * Builds the verification backends' calls as ApiCall values and hands them to the base client.
 * Reads, posts and the by-ids summary go out with the stored bearer; the plain summary download
 * takes its bearer from the caller. Both PDF calls start from the summary path given at
 * construction.
 */
#include "verifier_api_client.h"

VerifierApiClient::VerifierApiClient(QString baseUrl, QString logName, QString pdfSummaryPath)
    : ApiClient(std::move(baseUrl), std::move(logName))
    , m_pdfSummaryPath(std::move(pdfSummaryPath))
{}

QCoro::Task<ApiReply>
VerifierApiClient::get(QString path, HeaderList headers, QueryList queryParameters)
{
    return getWithStoredBearer(std::move(path), std::move(headers), std::move(queryParameters));
}

QCoro::Task<ApiReply>
VerifierApiClient::postData(QString path, RequestBody data, HeaderList headers)
{
    ApiCall call{"POST", std::move(path), {}, std::move(data), std::move(headers)};
    co_return co_await sendWithStoredBearer(std::move(call));
}

QCoro::Task<ByteDownloadReply> VerifierApiClient::postByte(QJsonObject data, HeaderList headers)
{
    ApiCall call{"POST",
                 m_pdfSummaryPath + QStringLiteral("/by-ids"),
                 {},
                 std::move(data),
                 std::move(headers)};
    // The body is a PDF, so it is asked for as bytes; onlyReads marks this POST as a call that
    // fetches and changes nothing.
    call.bytesReply = true;
    call.onlyReads = true;
    ByteDownloadReply result;
    result.reply = co_await sendWithStoredBearer(std::move(call));
    const int status = result.reply.statusCode();
    if (result.reply.ok && (status == 200 || status == 201))
        result.download = ByteDownload{result.reply.download(), result.reply.response->headers};
    co_return result;
}

QCoro::Task<ApiReply> VerifierApiClient::getByte(QueryList queryParameters, QString token)
{
    // Goes through send, not sendWithStoredBearer, because the bearer is the argument's.
    ApiCall call{"GET", m_pdfSummaryPath, std::move(queryParameters), {}, bearer(token)};
    call.bytesReply = true;
    co_return co_await send(std::move(call));
}
