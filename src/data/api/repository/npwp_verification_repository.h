#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/npwp_verification/npwp_activity_list_response.h"
#include "data/model/response/npwp_verification/npwp_bulk_detail_response.h"
#include "data/model/response/npwp_verification/npwp_bulk_submit_response.h"
#include "data/model/response/npwp_verification/npwp_detail_response.h"
#include "data/model/response/npwp_verification/verification_submit_response.h"
#include "system/services/service_credentials.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

/*
 * The one door to the tax-id (NPWP) check backend: the bank's checks page by
 * page, one result, one bulk result, a single and a bulk submission, and the
 * two PDF statements. Stateless; callers make one where they need it and do
 * the credential step themselves.
 *
 * The JSON calls give the model, nothing when no body came, or a read error;
 * a failure's body is read with the same model (a rejected submission reads
 * as a reply without payload). The PDF calls give the client's download
 * outcome; the caller shows the network-error popup for a failed request.
 */
class NpwpVerificationRepository
{
public:
    static constexpr int kPageSize = 7;

    // The single submission's body, in the order the backend documents.
    struct SubmitBody
    {
        QString verificationType; // "NIK" or "NPWP"
        QString bizId;
        QString userId;
        QString inputNumber;
        QString fullName; // as typed, not trimmed
    };

    QCoro::Task<ApiResult<NpwpActivityListResponse>>
    getNpwpActivityList(ServiceCredentials credentials,
                        QString bizId,
                        QString orderDirection,
                        int page,
                        std::optional<QString> search);
    QCoro::Task<ApiResult<NpwpDetailResponse>> getVerificationDetail(ServiceCredentials credentials,
                                                                     QString verificationId);
    QCoro::Task<ApiResult<NpwpBulkDetailResponse>>
    getBulkVerificationDetail(ServiceCredentials credentials, QStringList ids);
    // The check's decoded reply and the HTTP status it came with (0: no reply
    // came), so that an expired sign-in can be told from other refusals.
    struct SubmitReply
    {
        ApiResult<VerificationSubmitResponse> result;
        int statusCode = 0;
    };
    QCoro::Task<SubmitReply> submitVerification(ServiceCredentials credentials, SubmitBody body);
    // The spreadsheet goes out as a workbook whatever its extension.
    QCoro::Task<ApiResult<NpwpBulkSubmitResponse>> submitBulkVerification(
        ServiceCredentials credentials, QString bizId, QString filePath, QString userId);
    // The statement of the given checks: a download only for 200 or 201.
    QCoro::Task<ByteDownloadReply>
    downloadNpwpPdfSummaryByIds(ServiceCredentials credentials, QString bizId, QStringList ids);
    // The statement of all checks between two dates ("yyyy-MM-dd") with the
    // bearer only: a download only for 200.
    QCoro::Task<ByteDownloadReply>
    downloadNpwpPdfSummary(QString bizId, QString dateFrom, QString dateTo, QString accessToken);
};
