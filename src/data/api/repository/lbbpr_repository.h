#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/lbbpr/lbbpr_dashboard_responses.h"
#include "data/model/response/lbbpr/lbbpr_responses.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

// What every LBBPR call carries: the app id of "LBBPR" and the service's signature and token.
struct LbbprCallCredentials
{
    QString appId;
    QString signature;
    QString token;
};

/*
 * The client side of the monthly-report (LBBPR) backend: the report list, the
 * upload timeline, the file list of one period, the upload of a period's
 * files, the ZIP archive of a period and the thirteen dashboard series.
 * Stateless: callers create one wherever they need it, after the credential
 * step gave them the service's pair.
 *
 * A JSON operation gives an ApiResult: the decoded answer; nothing (no value,
 * no error) for a failed request or an empty body; or a decoding error (a body
 * that is not the expected envelope), which ends the caller's operation. Each
 * call hands the client "tc-x-signature", "tc-x-token" and "app-id", in order.
 */
class LbbprRepository
{
public:
    static constexpr int kListPageSize = 6;

    QCoro::Task<ApiResult<LbbprListResponse>> getListDataLbbpr(LbbprCallCredentials credentials,
                                                               QString bankCode,
                                                               QString orderDirection,
                                                               int page);
    QCoro::Task<ApiResult<LbbprSummaryResponse>> getLbbprSummary(LbbprCallCredentials credentials,
                                                                 QString bankCode);
    QCoro::Task<ApiResult<LbbprFileListResponse>>
    getListLbbprFile(LbbprCallCredentials credentials, QString bankCode, int month, int year);
    // Only a 200 or 201 with a body is decoded; any other success, or an empty body, is nothing.
    // A stop given ends the upload under way (its result a failure).
    QCoro::Task<ApiResult<UploadLbbprFileResponse>>
    uploadLbbprFile(LbbprCallCredentials credentials, MultipartForm form);
    QCoro::Task<ApiResult<UploadLbbprFileResponse>> uploadLbbprFile(
        LbbprCallCredentials credentials, MultipartForm form, std::shared_ptr<RequestStop> stop);
    // The archive, only when the server answers 200; else the reply says why.
    QCoro::Task<ByteDownloadReply>
    downloadLbbprZip(LbbprCallCredentials credentials, QString bankCode, int month, int year);

    // The upload form: "month" (no leading zero), "year", "bankCode", "bizName",
    // then one "files" part per path in the order given, under its bare name,
    // "text/plain" for a ".txt" path in any letter case, else
    // "application/octet-stream". Files stream from disk while the request is sent.
    static MultipartForm
    uploadForm(int month, int year, QString bankCode, QString bizName, QStringList paths);

    // The dashboard series; all but the first take the bank code alone as query.
    QCoro::Task<ApiResult<DashboardTotalAssetResponse>>
    getDashboardTotalAsset(LbbprCallCredentials credentials, QString bankCode);
    QCoro::Task<ApiResult<DashboardKomposisiNilaiAsetResponse>>
    getDashboardKomposisiNilaiAset(LbbprCallCredentials credentials, QString bankCode);
    QCoro::Task<ApiResult<DashboardRasioSolvabilitasResponse>>
    getDashboardRasioSolvabilitas(LbbprCallCredentials credentials, QString bankCode);
    QCoro::Task<ApiResult<DashboardOverviewLabaBebanResponse>>
    getDashboardOvvLabaBeban(LbbprCallCredentials credentials, QString bankCode);
    QCoro::Task<ApiResult<DashboardLabaRugiTahunBerjalanResponse>>
    getLabaRugiTahunBerjalan(LbbprCallCredentials credentials, QString bankCode);
    QCoro::Task<ApiResult<DashboardRasioLikuiditasResponse>>
    getDashboardRasioLikuiditas(LbbprCallCredentials credentials, QString bankCode);
    QCoro::Task<ApiResult<DashboardAsetLancarVsKewajibanLancarResponse>>
    getDashboardAsetLancarVsKewajibanLancar(LbbprCallCredentials credentials, QString bankCode);
    QCoro::Task<ApiResult<DashboardOverviewLDRResponse>>
    getDashboardOverviewLdr(LbbprCallCredentials credentials, QString bankCode);
    QCoro::Task<ApiResult<DashboardKreditDiberikanVsDanaPihakKetigaResponse>>
    getDashboardKreditDiberikanVsDanaPihakKetiga(LbbprCallCredentials credentials,
                                                 QString bankCode);
    QCoro::Task<ApiResult<DashboardReturnOnAssetResponse>>
    getDashboardReturnOnAsset(LbbprCallCredentials credentials, QString bankCode);
    QCoro::Task<ApiResult<DashboardOverviewBopoResponse>>
    getDashboardOverviewBopo(LbbprCallCredentials credentials, QString bankCode);
    QCoro::Task<ApiResult<DashboardBebanOperasionalVsPendapatanOperasionalResponse>>
    getDashboardBebanOperasionalVsPendapatanOperasional(LbbprCallCredentials credentials,
                                                        QString bankCode);
    QCoro::Task<ApiResult<DashboardKualitasAktivaProduktifResponse>>
    getDashboardKualitasAktivaProduktif(LbbprCallCredentials credentials, QString bankCode);
};
