#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

/*
 * One approval document of an app: its type code ("PRICING_POLICY",
 * "REPRESENTATION_AGREEMENT_AUTHORIZATION" or a package-specific code) and the
 * address of its HTML text.
 */
struct AppApprovalListData
{
    std::optional<QString> appApprovalId;
    std::optional<QString> appId;
    std::optional<QString> type;
    std::optional<QString> contentPath;
    std::optional<QString> version;
    std::optional<QString> createdAt;
    std::optional<QString> modifiedAt;
    std::optional<QString> deletedAt;

    static std::optional<AppApprovalListData> fromJson(const QJsonObject &json,
                                                       QString *error = nullptr);
};

// The approval documents of an app; every key of the envelope may be missing.
struct AppsAppApprovalListResponse
{
    struct Data
    {
        std::optional<QList<AppApprovalListData>> appApproval;

        static std::optional<Data> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    std::optional<QString> responseCode;
    std::optional<QString> responseMessage;
    std::optional<Data> data;

    static std::optional<AppsAppApprovalListResponse> fromJson(const QJsonObject &json,
                                                               QString *error = nullptr);
};
