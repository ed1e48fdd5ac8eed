#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One row of the bank's identity checks, its texts as the server wrote them.
struct IdVerificationActivityData
{
    QString noRef;
    QString noKtp;
    QString namaLengkap;
    QString tglLahir;
    QString waktuPengajuan;
    int status = 0; // 2 is a match

    static std::optional<IdVerificationActivityData> fromJson(const QJsonObject &json,
                                                              QString *error = nullptr);
};

// One page of the identity checks of a bank.
struct IdVerificationActivityListResponse
{
    struct Payload
    {
        int total = 0;
        QList<IdVerificationActivityData> data;

        static std::optional<Payload> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    std::optional<Payload> payload;

    static std::optional<IdVerificationActivityListResponse> fromJson(const QJsonObject &json,
                                                                      QString *error = nullptr);
};
