#pragma once

#include "data/model/json_field_reader.h"

#include <QJsonObject>
#include <QString>

#include <optional>

/*
 * The main backend's reply envelope, the same for success and failure:
 * "responseCode" (callers judge success by whether it contains "200"),
 * "responseMessage" (shown to the user as it comes), "data" (the payload,
 * absent or null on failure) and an optional "responseCodeName". Each reply
 * names its own payload type.
 */
template<typename Data>
struct MainBackendResponse
{
    using DataType = Data;

    QString responseCode;
    QString responseMessage;
    std::optional<Data> data;
    std::optional<QString> responseCodeName;

    static std::optional<MainBackendResponse> fromJson(const QJsonObject &json,
                                                       QString *error = nullptr)
    {
        JsonFieldReader r(json, error);
        MainBackendResponse d;
        d.responseCode = r.text("responseCode");
        d.responseMessage = r.text("responseMessage");
        d.data = r.model<Data>("data", false);
        d.responseCodeName = r.optText("responseCodeName");
        if (!r.ok())
            return std::nullopt;
        return d;
    }

    QJsonObject toJson() const
    {
        QJsonObject json{{QStringLiteral("responseCode"), responseCode},
                         {QStringLiteral("responseMessage"), responseMessage},
                         {QStringLiteral("data"), JsonFields::modelOrNull(data)}};
        if (responseCodeName)
            json.insert(QStringLiteral("responseCodeName"), *responseCodeName);
        return json;
    }
};
