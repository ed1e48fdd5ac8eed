/*
 * Maps a region list reply to MasterGeoResponse and back; the entries are parsed by
 * MasterNameValue, for which MasterGeoDetail is an alias.
 */
#include "master_geo_response.h"

#include "data/model/json_field_reader.h"

std::optional<MasterGeoResponse> MasterGeoResponse::fromJson(const QJsonObject &json,
                                                             QString *error)
{
    JsonFieldReader r(json, error);
    MasterGeoResponse d;
    // Falls back to an empty list, so callers can loop without testing for one.
    d.data = r.list<MasterGeoDetail>("data", false).value_or(QList<MasterGeoDetail>());
    d.status = r.optText("status");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject MasterGeoResponse::toJson() const
{
    return QJsonObject{{QStringLiteral("data"), JsonFields::modelList(data)},
                       {QStringLiteral("status"), JsonFields::orNull(status)}};
}
