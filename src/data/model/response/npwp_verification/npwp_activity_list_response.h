#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One tax-id check as the bank's list shows it.
struct NpwpActivityData
{
    QString noRef;          // its lower-case form is the check's verification id
    QString noIdentitas;    // the number that was checked
    QString jenisIdentitas; // "KTP" (any case) for an identity-card number, else NPWP
    QString namaNasabah;
    QString waktuPengajuan; // shown as received
    int status = 0;         // 1 active, 2 not matching, else not found

    static std::optional<NpwpActivityData> fromJson(const QJsonObject &json,
                                                    QString *error = nullptr);
};

struct NpwpActivityPayload
{
    int total = 0;
    QList<NpwpActivityData> data;

    static std::optional<NpwpActivityPayload> fromJson(const QJsonObject &json,
                                                       QString *error = nullptr);
};

// One page of the bank's tax-id checks; the one reply of the service whose
// "message" is required.
struct NpwpActivityListResponse
{
    QString status;
    QString message;
    std::optional<NpwpActivityPayload> payload;

    static std::optional<NpwpActivityListResponse> fromJson(const QJsonObject &json,
                                                            QString *error = nullptr);
};
