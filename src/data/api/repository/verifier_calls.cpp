/*
 * Builds the bulk upload form and the id path segment, and sends the two PDF summary requests
 * through a VerifierApiClient. The summary by ids posts them as one comma-joined text and returns
 * the client's result unchanged, while the period summary assembles the download from the reply
 * itself. Both coroutines keep the bare client pointer across a suspension, so the client must
 * outlive them.
 */
#include "verifier_calls.h"

#include "data/api/client/verifier_api_client.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QUrl>

namespace VerifierCalls {

MultipartForm bulkSheetForm(const QString &bizId, const QString &userId, const QString &filePath)
{
    MultipartForm form;
    form.addText(QStringLiteral("bizId"), bizId)
        .addText(QStringLiteral("userId"), userId)
        .addFile(
            QStringLiteral("file"),
            filePath,
            QFileInfo(filePath).fileName(),
            QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    return form;
}

// Encoding before joining keeps a comma inside an id apart from the separators: "a,b" and "c"
// become "a%2Cb,c". An empty list gives an empty segment.
QString idsSegment(const QStringList &ids)
{
    QStringList encoded;
    for (const QString &id : ids)
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(id));
    return encoded.join(QLatin1Char(','));
}

QCoro::Task<ByteDownloadReply> pdfSummaryByIds(VerifierApiClient *client,
                                               ServiceCredentials credentials,
                                               QString bizId,
                                               QStringList ids)
{
    // QJsonObject sorts its keys, which is the order the backend documents.
    const QJsonObject body{{QStringLiteral("bizId"), bizId},
                           {QStringLiteral("verificationIds"), ids.join(QLatin1Char(','))}};
    const HeaderList headers = credentials.headers();
    co_return co_await client->postByte(body, headers);
}

QCoro::Task<ByteDownloadReply> pdfSummaryOfPeriod(
    VerifierApiClient *client, QString bizId, QString dateFrom, QString dateTo, QString accessToken)
{
    const QueryList query{{QStringLiteral("bizId"), bizId},
                          {QStringLiteral("dateFrom"), dateFrom},
                          {QStringLiteral("dateTo"), dateTo}};
    ByteDownloadReply result;
    result.reply = co_await client->getByte(query, accessToken);
    // The response is dereferenced only past this check. Any other outcome leaves the download
    // unset, and the caller still gets the reply.
    if (result.reply.ok && result.reply.statusCode() == 200)
        result.download = ByteDownload{result.reply.download(), result.reply.response->headers};
    co_return result;
}

} // namespace VerifierCalls
