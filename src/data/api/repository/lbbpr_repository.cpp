/*
 * Exchanges LBBPR data with its backend: report lists, file uploads, a ZIP download and the
 * dashboard's figures. Each request turns the caller's credentials into the same three headers.
 * Model reads run through one GET template, with a thin layer on top for the calls whose query is
 * the bank code alone; a macro writes twelve of those methods. Upload and download call the client
 * directly, because they apply their own status checks to the reply.
 */
#include "lbbpr_repository.h"

#include "data/api/client/api_client_talvyn_connect_lbbpr.h"
#include "data/api/repository/reply_decoding.h"
#include "system/config/app_environment.h"

namespace {

ApiClientTalvynConnectLbbpr &client()
{
    return ApiClientTalvynConnectLbbpr::instance();
}

// The list holds its own string values, so it stays valid after the credentials it was built from
// are gone.
HeaderList headersOf(const LbbprCallCredentials &credentials)
{
    return {{QStringLiteral("tc-x-signature"), credentials.signature},
            {QStringLiteral("tc-x-token"), credentials.token},
            {QStringLiteral("app-id"), credentials.appId}};
}

// A GET whose body, when there is one, must decode into T.
template<typename T>
QCoro::Task<ApiResult<T>> getModel(QString path, LbbprCallCredentials credentials, QueryList query)
{
    // Path, credentials and query are by-value parameters, so they stay in this coroutine's frame
    // until the reply is there.
    const HeaderList headers = headersOf(credentials);
    const ApiReply reply = co_await client().get(path, headers, query);
    // The lambda captures nothing and decodes just the reply it is given. A failed request comes
    // back without a value, and a body that does not decode comes back as an error.
    co_return co_await ReplyDecoding::away(
        reply, [](const ApiReply &answer) { return ReplyDecoding::successReply<T>(answer); });
}

template<typename T>
QCoro::Task<ApiResult<T>>
getSeries(QString path, LbbprCallCredentials credentials, QString bankCode)
{
    // Only the bank code is sent; a call that needs more parameters has to build its query and use
    // the GET template directly.
    const QueryList query{{QStringLiteral("bankCode"), bankCode}};
    co_return co_await getModel<T>(std::move(path), std::move(credentials), query);
}

QString bareName(const QString &path)
{
    // Taking the later of the two separators handles both path styles: in "C:\in\a.txt" the last
    // backslash is at 5 and there is no slash (-1), so the name starts at 6 and is "a.txt". With
    // no separator both are -1 and the whole text is kept from 0.
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

} // namespace

QCoro::Task<ApiResult<LbbprListResponse>> LbbprRepository::getListDataLbbpr(
    LbbprCallCredentials credentials, QString bankCode, QString orderDirection, int page)
{
    // The page size comes from the class constant, so a caller that counts pages should use the
    // same constant rather than a number of its own.
    const QueryList query{{QStringLiteral("bankCode"), bankCode},
                          {QStringLiteral("orderDirection"), orderDirection},
                          {QStringLiteral("page"), QString::number(page)},
                          {QStringLiteral("pageSize"), QString::number(kListPageSize)}};
    co_return co_await getModel<LbbprListResponse>(
        QStringLiteral("/lbbpr/list"), std::move(credentials), query);
}

QCoro::Task<ApiResult<LbbprSummaryResponse>>
LbbprRepository::getLbbprSummary(LbbprCallCredentials credentials, QString bankCode)
{
    co_return co_await getSeries<LbbprSummaryResponse>(
        QStringLiteral("/lbbpr/summary"), std::move(credentials), std::move(bankCode));
}

QCoro::Task<ApiResult<LbbprFileListResponse>> LbbprRepository::getListLbbprFile(
    LbbprCallCredentials credentials, QString bankCode, int month, int year)
{
    const QueryList query{{QStringLiteral("bankCode"), bankCode},
                          {QStringLiteral("month"), QString::number(month)},
                          {QStringLiteral("year"), QString::number(year)}};
    co_return co_await getModel<LbbprFileListResponse>(
        QStringLiteral("/lbbpr"), std::move(credentials), query);
}

QCoro::Task<ApiResult<UploadLbbprFileResponse>>
LbbprRepository::uploadLbbprFile(LbbprCallCredentials credentials, MultipartForm form)
{
    // An empty pointer stands for an upload that nobody can stop. As a typed variable it also
    // selects the three-argument overload, whose task is passed on as it is.
    std::shared_ptr<RequestStop> none;
    return uploadLbbprFile(std::move(credentials), std::move(form), none);
}

QCoro::Task<ApiResult<UploadLbbprFileResponse>> LbbprRepository::uploadLbbprFile(
    LbbprCallCredentials credentials, MultipartForm form, std::shared_ptr<RequestStop> stop)
{
    const HeaderList headers = headersOf(credentials);
    // Form and stop handle are moved into the request, so neither may be used below. The call
    // names no path, unlike the GETs above.
    const ApiReply reply = co_await client().post(std::move(form), headers, std::move(stop));
    // Stamped with why it has no answer: a refusal's reason reaches the popup.
    const int status = reply.statusCode();
    // Every condition has to hold before decoding: a 202 with a body and a 200 with an empty one
    // both end here, with neither value nor decoding error.
    if (!reply.ok || (status != 200 && status != 201) || reply.body().isEmpty())
        co_return ReplyDecoding::stamped(ApiResult<UploadLbbprFileResponse>{}, reply);
    // Here a body exists, so a decoding error stays in the result and lets the caller tell an
    // unreadable answer from a refused upload.
    co_return ReplyDecoding::stamped(ReplyDecoding::model<UploadLbbprFileResponse>(reply), reply);
}

QCoro::Task<ByteDownloadReply> LbbprRepository::downloadLbbprZip(LbbprCallCredentials credentials,
                                                                 QString bankCode,
                                                                 int month,
                                                                 int year)
{
    const HeaderList headers = headersOf(credentials);
    const QueryList query{{QStringLiteral("month"), QString::number(month)},
                          {QStringLiteral("year"), QString::number(year)},
                          {QStringLiteral("bankCode"), bankCode}};
    ByteDownloadReply result;
    // The reply is stored before it is judged, so the caller can still read why there is no
    // download when that member stays unset.
    result.reply = co_await client().getByte(headers, query);
    // Only 200 counts, so a 201, which the upload accepts, gives no download. Testing ok first
    // also keeps the response's headers from being read for a request that failed.
    if (result.reply.ok && result.reply.statusCode() == 200)
        result.download = ByteDownload{result.reply.download(), result.reply.response->headers};
    co_return result;
}

MultipartForm LbbprRepository::uploadForm(
    int month, int year, QString bankCode, QString bizName, QStringList paths)
{
    MultipartForm form;
    form.addText(QStringLiteral("month"), QString::number(month))
        .addText(QStringLiteral("year"), QString::number(year))
        .addText(QStringLiteral("bankCode"), bankCode)
        .addText(QStringLiteral("bizName"), bizName);
    // Each path adds one more entry under the same field name: three paths give three "files"
    // entries. An empty list leaves a form with just the four text fields, so a caller that
    // requires a file must check before.
    for (const QString &path : paths) {
        // Lower-casing a copy lets "DATA.TXT" count as text too, while the path itself keeps its
        // case for opening. Anything else, such as "data.csv", is sent as plain bytes.
        const bool text = path.toLower().endsWith(QLatin1String(".txt"));
        // The name handed over beside the path is stripped of its folders, so the user's directory
        // layout is not part of it.
        form.addFile(QStringLiteral("files"),
                     path,
                     bareName(path),
                     text ? QStringLiteral("text/plain")
                          : QStringLiteral("application/octet-stream"));
    }
    return form;
}

QCoro::Task<ApiResult<DashboardTotalAssetResponse>>
LbbprRepository::getDashboardTotalAsset(LbbprCallCredentials credentials, QString bankCode)
{
    // The backend wants its fixed access value first; it comes from the
    // deployment's settings and the client's log masks it.
    const QueryList query{
        {QStringLiteral("pass"), AppEnvironment::instance().lbbprTotalAssetPass()},
        {QStringLiteral("officeCode"), QStringLiteral("1")},
        {QStringLiteral("bankCode"), bankCode},
        {QStringLiteral("order"), QStringLiteral("DESC")},
        {QStringLiteral("pageSize"), QStringLiteral("25")}};
    // Goes to the GET template directly, since the bank-code helper could not carry the other four
    // parameters.
    co_return co_await getModel<DashboardTotalAssetResponse>(
        QStringLiteral("/lbbpr/total-assets"), std::move(credentials), query);
}

// clang-format off
#define TALVYN_LBBPR_SERIES_CALL(Method, Response, Path)                                           \
    QCoro::Task<ApiResult<Response>> LbbprRepository::Method(LbbprCallCredentials credentials,    \
                                                             QString bankCode)                     \
    {                                                                                              \
        co_return co_await getSeries<Response>(                                                    \
            QStringLiteral(Path), std::move(credentials), std::move(bankCode));                    \
    }

// Each line below expands to a full member definition, closing brace included, so it takes no
// semicolon. The path must be a string literal because QStringLiteral builds its data at compile
// time. A new entry also needs a matching declaration in the class, and a response type that the
// decoder can read.
TALVYN_LBBPR_SERIES_CALL(getDashboardKomposisiNilaiAset, DashboardKomposisiNilaiAsetResponse, "/lbbpr/komposisi-nilai-aset")
TALVYN_LBBPR_SERIES_CALL(getDashboardRasioSolvabilitas, DashboardRasioSolvabilitasResponse, "/lbbpr/rasio-solvabilitas")
TALVYN_LBBPR_SERIES_CALL(getDashboardOvvLabaBeban, DashboardOverviewLabaBebanResponse, "/lbbpr/laba-dan-beban")
TALVYN_LBBPR_SERIES_CALL(getLabaRugiTahunBerjalan, DashboardLabaRugiTahunBerjalanResponse, "/lbbpr/laba-rugi-tahun-berjalan")
TALVYN_LBBPR_SERIES_CALL(getDashboardRasioLikuiditas, DashboardRasioLikuiditasResponse, "/lbbpr/rasio-likuiditas")
TALVYN_LBBPR_SERIES_CALL(getDashboardAsetLancarVsKewajibanLancar, DashboardAsetLancarVsKewajibanLancarResponse, "/lbbpr/aspek-lancar-vs-kewajiban-lancar")
TALVYN_LBBPR_SERIES_CALL(getDashboardOverviewLdr, DashboardOverviewLDRResponse, "/lbbpr/ldr")
TALVYN_LBBPR_SERIES_CALL(getDashboardKreditDiberikanVsDanaPihakKetiga, DashboardKreditDiberikanVsDanaPihakKetigaResponse, "/lbbpr/kredit-diberikan-vs-dana-pihak-ketiga")
TALVYN_LBBPR_SERIES_CALL(getDashboardReturnOnAsset, DashboardReturnOnAssetResponse, "/lbbpr/return-on-asset")
TALVYN_LBBPR_SERIES_CALL(getDashboardOverviewBopo, DashboardOverviewBopoResponse, "/lbbpr/bopo")
TALVYN_LBBPR_SERIES_CALL(getDashboardBebanOperasionalVsPendapatanOperasional, DashboardBebanOperasionalVsPendapatanOperasionalResponse, "/lbbpr/beban-operasional-vs-pendapatan-operasional")
TALVYN_LBBPR_SERIES_CALL(getDashboardKualitasAktivaProduktif, DashboardKualitasAktivaProduktifResponse, "/lbbpr/kualitas-aktiva-produktif")
// clang-format on

#undef TALVYN_LBBPR_SERIES_CALL
