/*
 * Holds the reply to recording a user's acceptance: a code and a message around an optional Data,
 * which wraps a single record.
 */
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The record of one user's acceptance of an approval document.
struct AppApprovalUsersData
{
    QString appApprovalId;
    QString userId;
    QString appApprovalUserId;
    QString createdAt;
    QString modifiedAt;
    std::optional<QString> deletedAt;

    static std::optional<AppApprovalUsersData> fromJson(const QJsonObject &json,
                                                        QString *error = nullptr);
};

struct AppsAppApprovalUsersAddResponse
{
    struct Data
    {
        // Held by value, since Data is built only after the record has decoded.
        AppApprovalUsersData appApprovalUsers;

        static std::optional<Data> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    // EdaEnvelope::read fills these three members by name and needs a nested Data type.
    QString responseCode;
    QString responseMessage;
    std::optional<Data> data;

    static std::optional<AppsAppApprovalUsersAddResponse> fromJson(const QJsonObject &json,
                                                                   QString *error = nullptr);
};
