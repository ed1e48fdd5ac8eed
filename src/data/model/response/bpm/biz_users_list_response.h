#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One user of the bank; every field may be missing.
struct UsersData
{
    std::optional<QString> userId;
    std::optional<QString> userName;
    std::optional<QString> userEmail;
    std::optional<qint64> userStatus; // 1 is active; anything else, or none, inactive
    std::optional<QString> roleCode;
    std::optional<QString> phoneNumber;
    std::optional<QString> division;
    std::optional<QString> jobPosition;

    bool isActive() const { return userStatus == 1; }

    static std::optional<UsersData> fromJson(const QJsonObject &json, QString *error = nullptr);
};

// The users of one bank, all in one page.
struct BizUsersListResponse
{
    struct Data
    {
        qint64 page = 0;
        qint64 perPage = 0;
        qint64 total = 0;
        QList<UsersData> users;
        std::optional<QString> keyword;

        static std::optional<Data> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    QString responseCode;
    QString responseMessage;
    std::optional<Data> data;

    static std::optional<BizUsersListResponse> fromJson(const QJsonObject &json,
                                                        QString *error = nullptr);
};
