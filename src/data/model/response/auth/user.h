#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The signed-in user as the sign-in and refresh replies describe it.
struct User
{
    std::optional<QString> userId;
    std::optional<QString> userName;
    std::optional<QString> bizId;
    std::optional<QString> roleCode;
    std::optional<QString> bankCode;
    std::optional<QString> bizName;

    static std::optional<User> fromJson(const QJsonObject &json, QString *error = nullptr);
    QJsonObject toJson() const;
};
