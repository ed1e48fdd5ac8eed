#pragma once

#include "data/api/client/api_types.h"
#include "system/services/service_credentials.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

class VerifierApiClient;

/*
 * The requests that the identity-card and tax-id verification backends take
 * in the same form: a bulk sheet, a path of several check ids, and the PDF
 * summaries of chosen checks or of a period.
 */
namespace VerifierCalls {

// The form of a bulk submission: the business, the user, then the sheet.
MultipartForm bulkSheetForm(const QString &bizId, const QString &userId, const QString &filePath);
// The ids joined by commas, each encoded on its own whatever it holds.
QString idsSegment(const QStringList &ids);

// The PDF summary of the chosen checks. client is an app-wide instance.
QCoro::Task<ByteDownloadReply> pdfSummaryByIds(VerifierApiClient *client,
                                               ServiceCredentials credentials,
                                               QString bizId,
                                               QStringList ids);
// The PDF summary of the checks of a period, with the given bearer; the
// download only for status 200.
QCoro::Task<ByteDownloadReply> pdfSummaryOfPeriod(VerifierApiClient *client,
                                                  QString bizId,
                                                  QString dateFrom,
                                                  QString dateTo,
                                                  QString accessToken);

} // namespace VerifierCalls
