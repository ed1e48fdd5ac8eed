/*
 * Declares the bulk upload answer as an outer response around an optional payload, each with its
 * own parser and writer.
 */
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

struct IdVerificationBulkVerifyPayload
{
    // Unset differs from 0, so test it before dereferencing.
    std::optional<int> totalRecords;
    // May be unset independently of totalRecords; neither field implies the other.
    std::optional<QStringList> verificationIds;

    static std::optional<IdVerificationBulkVerifyPayload> fromJson(const QJsonObject &json,
                                                                   QString *error = nullptr);
    QJsonObject toJson() const;
};

// The answer to a spreadsheet of identities sent for checking.
struct IdVerificationBulkVerifyResponse
{
    QString status;
    QString message;
    // Has to be tested even after a successful fromJson.
    std::optional<IdVerificationBulkVerifyPayload> payload;

    static std::optional<IdVerificationBulkVerifyResponse> fromJson(const QJsonObject &json,
                                                                    QString *error = nullptr);
    QJsonObject toJson() const;
};
