#pragma once

#include "data/model/response/id_verification/id_verification_detail_response.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The results of the checks of one bulk submission.
struct IdVerificationBulkDetailPayload
{
    QString submittedBy;
    QString submissionTime;
    int totalSubmitted = 0;
    QList<IdVerificationDetailPayloadData> results;

    static std::optional<IdVerificationBulkDetailPayload> fromJson(const QJsonObject &json,
                                                                   QString *error = nullptr);
    QJsonObject toJson() const;
};

struct IdVerificationBulkDetailResponse
{
    QString status;
    std::optional<QString> message; // the one reply of the service where it may be null
    std::optional<IdVerificationBulkDetailPayload> payload;

    static std::optional<IdVerificationBulkDetailResponse> fromJson(const QJsonObject &json,
                                                                    QString *error = nullptr);
    QJsonObject toJson() const;
};
