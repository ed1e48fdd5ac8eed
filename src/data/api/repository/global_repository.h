#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/global/master_bank_response.h"
#include "data/model/response/global/master_geo_response.h"

#include <QString>

#include <QCoro/QCoroTask>

/*
 * The master data of the linkage forms' drop-down fields, from the linkage
 * backend: provinces, cities (kota), districts (kecamatan), villages
 * (kelurahan) and banks. Each level is filtered by the codes ("value") picked
 * one level up. Stateless.
 *
 * Gives the decoded reply; nothing when the request fails or the reply has no
 * body; an error when the reply does not decode.
 */
class GlobalRepository
{
public:
    QCoro::Task<ApiResult<MasterGeoResponse>> getMasterProvinsiList();
    QCoro::Task<ApiResult<MasterGeoResponse>> getMasterKotaList(QString provinceCode);
    QCoro::Task<ApiResult<MasterGeoResponse>> getMasterKecamatanList(QString provinceCode,
                                                                     QString cityCode);
    QCoro::Task<ApiResult<MasterGeoResponse>>
    getMasterKelurahanList(QString provinceCode, QString cityCode, QString districtCode);
    QCoro::Task<ApiResult<MasterBankResponse>> getMasterBankList();
};
