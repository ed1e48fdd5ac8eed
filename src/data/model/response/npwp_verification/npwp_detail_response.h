#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The result of one tax-id check; every field may be missing.
struct NpwpDetailPayload
{
    std::optional<QString> verificationId;
    std::optional<QString> userName;
    std::optional<QString> verificationType;   // "NPWP" when a tax number was checked
    std::optional<QString> verificationStatus; // "ACTIVE", "INACTIVE", "NOT_FOUND", ...
    std::optional<QString> nomorNpwp;
    std::optional<QString> nomorKtp;
    std::optional<QString> namaLengkap;
    std::optional<QString> alamat;
    std::optional<QString> statusWp;
    std::optional<QString> statusSpt; // "VALID", "INVALID", ...
    std::optional<QString> referenceId;
    std::optional<QString> createdAt; // ISO 8601

    static std::optional<NpwpDetailPayload> fromJson(const QJsonObject &json,
                                                     QString *error = nullptr);
};

// The reply of one result; the body stands under "data".
struct NpwpDetailResponse
{
    QString status;
    std::optional<QString> message;
    std::optional<NpwpDetailPayload> data;

    static std::optional<NpwpDetailResponse> fromJson(const QJsonObject &json,
                                                      QString *error = nullptr);
};
