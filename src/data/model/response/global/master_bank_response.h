#pragma once

#include "data/model/response/global/master_name_value.h"

#include <QList>

// The banks from the linkage backend.
struct MasterBankResponse
{
    QList<MasterBankDetail> payload; // empty when the reply has none
    std::optional<bool> success;
    std::optional<QString> message;

    static std::optional<MasterBankResponse> fromJson(const QJsonObject &json,
                                                      QString *error = nullptr);
    QJsonObject toJson() const;
};
