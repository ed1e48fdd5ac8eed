#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

/*
 * The per-service credentials the main backend issues for one app: the
 * signature and token that the service backends check ("tc-x-signature",
 * "tc-x-token"), and the app's id. Every field may be missing.
 */
struct AppSignatureGenerateReponse
{
    struct Data
    {
        std::optional<QString> signature;
        std::optional<QString> token;
        std::optional<QString> appId;

        static std::optional<Data> fromJson(const QJsonObject &json, QString *error = nullptr);
        QJsonObject toJson() const;
    };

    std::optional<QString> responseCode;
    std::optional<QString> responseMessage;
    std::optional<Data> data;

    static std::optional<AppSignatureGenerateReponse> fromJson(const QJsonObject &json,
                                                               QString *error = nullptr);
    QJsonObject toJson() const;
};
