#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One entry of a master-data list: the name shown to the user and the code sent back.
struct MasterNameValue
{
    std::optional<QString> name;
    std::optional<QString> value;

    static std::optional<MasterNameValue> fromJson(const QJsonObject &json,
                                                   QString *error = nullptr);
    QJsonObject toJson() const;
};

using MasterGeoDetail = MasterNameValue;
using MasterBankDetail = MasterNameValue;
