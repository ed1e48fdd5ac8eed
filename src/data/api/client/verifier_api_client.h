#pragma once

#include "data/api/client/api_client.h"

#include <QJsonObject>

/*
 * The calls shared by the identity-card and tax-id verification backends:
 * reads with the caller's service headers, PDF summaries of chosen checks, and
 * a PDF summary download with a given bearer.
 */
class VerifierApiClient : public ApiClient
{
public:
    QCoro::Task<ApiReply> get(QString path, HeaderList headers, QueryList queryParameters = {});
    // POST <summary path>/by-ids with a JSON body. The download is there only
    // for status 200 or 201; another success status carries nothing.
    QCoro::Task<ByteDownloadReply> postByte(QJsonObject data, HeaderList headers);
    // GET <summary path> with the given bearer and no caller headers.
    QCoro::Task<ApiReply> getByte(QueryList queryParameters, QString token);

protected:
    VerifierApiClient(QString baseUrl, QString logName, QString pdfSummaryPath);

    // Multipart when data is a form, JSON when it is a map.
    QCoro::Task<ApiReply> postData(QString path, RequestBody data, HeaderList headers);

private:
    QString m_pdfSummaryPath;
};
