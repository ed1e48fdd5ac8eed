#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One app a user has. The dates must read as ISO 8601; only appId is used.
struct AppUser
{
    QString appUserId;
    QString appId;
    QString userId;
    QString createdAt;
    QString modifiedAt;
    std::optional<QString> deletedAt;
    QString customerRefId;

    static std::optional<AppUser> fromJson(const QJsonObject &json, QString *error = nullptr);
};

// The apps of one user.
struct AppUsersListResponse
{
    struct Data
    {
        QList<AppUser> appUsers;

        static std::optional<Data> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    QString responseCode;
    QString responseMessage;
    std::optional<Data> data;

    static std::optional<AppUsersListResponse> fromJson(const QJsonObject &json,
                                                        QString *error = nullptr);
};
