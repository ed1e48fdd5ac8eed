#pragma once

#include "data/model/response/global/master_name_value.h"

#include <QList>

// Provinces, cities, districts or villages from the linkage backend.
struct MasterGeoResponse
{
    QList<MasterGeoDetail> data; // empty when the reply has none
    std::optional<QString> status;

    static std::optional<MasterGeoResponse> fromJson(const QJsonObject &json,
                                                     QString *error = nullptr);
    QJsonObject toJson() const;
};
