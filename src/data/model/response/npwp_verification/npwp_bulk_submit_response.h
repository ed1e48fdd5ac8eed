/*
 * Holds the typed answer to a bulk upload of tax numbers: an outer status and message around an
 * optional payload that carries the ids of the checks.
 */
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

struct NpwpBulkSubmitPayload
{
    std::optional<QString> message;
    QStringList verificationIds; // the new checks
    int totalRecords = 0;

    static std::optional<NpwpBulkSubmitPayload> fromJson(const QJsonObject &json,
                                                         QString *error = nullptr);
};

// The answer to a spreadsheet of numbers sent for checking.
struct NpwpBulkSubmitResponse
{
    QString status;
    std::optional<QString> message;
    // Test this before use, as a status can come without a payload.
    std::optional<NpwpBulkSubmitPayload> payload;

    static std::optional<NpwpBulkSubmitResponse> fromJson(const QJsonObject &json,
                                                          QString *error = nullptr);
};
