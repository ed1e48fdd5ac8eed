/*
 * Fetches drop-down entries from the linkage backend, one GET per list. The public methods just
 * choose a path and its query pairs and hand them to one coroutine template, which sends the
 * request and decodes a success. The codes chosen in one list are passed in by the caller to fetch
 * the next.
 */
#include "global_repository.h"

#include "data/api/client/api_client_talvyn_connect_linkage.h"
#include "data/api/repository/reply_decoding.h"

namespace {

// Path and query are taken by value so that they live in the coroutine's frame; references to the
// callers' temporaries would dangle once the caller had returned its task.
template<typename T>
QCoro::Task<ApiResult<T>> get(QString path, QueryList query = {})
{
    // The linkage client takes a path only; the query is encoded here, value by value.
    const ApiReply reply =
        co_await ApiClientTalvynConnectLinkage::instance().get(ApiClient::appendQuery(path, query));
    co_return ReplyDecoding::successReply<T>(reply);
}

} // namespace

QCoro::Task<ApiResult<MasterGeoResponse>> GlobalRepository::getMasterProvinsiList()
{
    // The method is no coroutine itself: it passes on the task of the template, which already owns
    // copies of the arguments.
    return get<MasterGeoResponse>(QStringLiteral("/utils/dropdown-prov"),
                                  {{QStringLiteral("country"), QStringLiteral("ID")}});
}

QCoro::Task<ApiResult<MasterGeoResponse>> GlobalRepository::getMasterKotaList(QString provinceCode)
{
    return get<MasterGeoResponse>(QStringLiteral("/utils/dropdown-city"),
                                  {{QStringLiteral("country"), QStringLiteral("ID")},
                                   {QStringLiteral("prov"), provinceCode}});
}

QCoro::Task<ApiResult<MasterGeoResponse>>
GlobalRepository::getMasterKecamatanList(QString provinceCode, QString cityCode)
{
    // The city code travels as "kota", and no country is sent, unlike in the two calls above.
    return get<MasterGeoResponse>(
        QStringLiteral("/utils/dropdown-kecamatan"),
        {{QStringLiteral("prov"), provinceCode}, {QStringLiteral("kota"), cityCode}});
}

QCoro::Task<ApiResult<MasterGeoResponse>> GlobalRepository::getMasterKelurahanList(
    QString provinceCode, QString cityCode, QString districtCode)
{
    return get<MasterGeoResponse>(QStringLiteral("/utils/dropdown-kelurahan"),
                                  {{QStringLiteral("prov"), provinceCode},
                                   {QStringLiteral("kota"), cityCode},
                                   {QStringLiteral("camat"), districtCode}});
}

QCoro::Task<ApiResult<MasterBankResponse>> GlobalRepository::getMasterBankList()
{
    return get<MasterBankResponse>(QStringLiteral("/mastercode/bank"));
}
