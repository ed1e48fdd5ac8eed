#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/id_verification/id_verification_activity_list_response.h"
#include "data/model/response/id_verification/id_verification_bulk_detail_response.h"
#include "data/model/response/id_verification/id_verification_bulk_verify_response.h"
#include "data/model/response/id_verification/id_verification_detail_response.h"
#include "data/model/response/id_verification/id_verification_face_compare_response.h"
#include "data/model/response/id_verification/id_verification_ocr_ktp_response.h"
#include "data/model/response/id_verification/id_verification_verify_response.h"
#include "system/services/service_credentials.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

/*
 * The one door to the identity-check backend: KTP OCR, face comparison, single
 * and bulk verification, the activity list, the details of one or several
 * checks and the two PDF summaries. Stateless; callers make one where they need
 * it and do the credential step themselves.
 *
 * Text replies come back as an ApiResult: the model; nothing (no value, no
 * error) when the call failed or was not answered in a way that counts; or a
 * read error when a body that should be read is not the reply's JSON. What an
 * HTTP error's body means differs per call (see each).
 *
 * The PDF calls give the client's download outcome; the caller shows the
 * network-error popup for a failed request (this layer shows nothing).
 */
class IdVerificationRepository
{
public:
    // "image/jpeg" for .jpg and .jpeg, "image/png" for .png, whatever the case;
    // "image/jpeg" for anything else.
    static QString imageContentType(const QString &fileName);

    // An HTTP error with a body is read as the list reply.
    QCoro::Task<ApiResult<IdVerificationActivityListResponse>>
    getIdVerificationActivityList(ServiceCredentials credentials,
                                  QString bizId,
                                  QString orderDirection,
                                  int page,
                                  std::optional<QString> search);

    // Any failure gives nothing.
    QCoro::Task<ApiResult<IdVerificationDetailResponse>>
    getIdentityVerificationDetail(ServiceCredentials credentials, QString verificationId);

    // An HTTP error with a body is read as the bulk-detail reply.
    QCoro::Task<ApiResult<IdVerificationBulkDetailResponse>>
    getBulkDetail(ServiceCredentials credentials, QStringList ids);

    // Only 200 or 201 with a body is read; any failure gives nothing.
    QCoro::Task<ApiResult<OcrKtpResponse>> ocrKtp(ServiceCredentials credentials,
                                                  MultipartForm form);
    QCoro::Task<ApiResult<FaceCompareResponse>> faceCompare(ServiceCredentials credentials,
                                                            MultipartForm form);

    // Only 200 or 201 with a body is read; an HTTP error with a body is read as
    // the verification reply (usually without payload). dob is "dd-MM-yyyy".
    QCoro::Task<ApiResult<IdVerificationVerifyResponse>> verify(ServiceCredentials credentials,
                                                                QString bizId,
                                                                QString dob,
                                                                QString name,
                                                                QString nik,
                                                                QString userId,
                                                                QString verificationId);

    // The spreadsheet goes out as a workbook whatever its extension. Any failure
    // gives nothing.
    QCoro::Task<ApiResult<IdVerificationBulkVerifyResponse>>
    verifyBulkKtp(ServiceCredentials credentials, QString bizId, QString filePath, QString userId);

    // The PDF statement of the given checks: a download only for 200 or 201.
    QCoro::Task<ByteDownloadReply>
    downloadBulkResult(ServiceCredentials credentials, QString bizId, QStringList ids);

    // The PDF statement of all checks between two dates ("yyyy-MM-dd"), with
    // the bearer only: a download only for 200.
    QCoro::Task<ByteDownloadReply>
    downloadKtpPdfSummary(QString bizId, QString dateFrom, QString dateTo, QString accessToken);
};
