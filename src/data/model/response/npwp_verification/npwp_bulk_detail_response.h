#pragma once

#include "npwp_detail_response.h"

#include <QList>

// The results of the checks of one bulk submission.
struct NpwpBulkDetailPayload
{
    QString submittedBy;
    QString submissionTime; // ISO 8601
    int totalSubmitted = 0;
    QList<NpwpDetailPayload> results;

    static std::optional<NpwpBulkDetailPayload> fromJson(const QJsonObject &json,
                                                         QString *error = nullptr);
};

// The reply of a bulk result; the body stands under "data".
struct NpwpBulkDetailResponse
{
    QString status;
    std::optional<QString> message;
    std::optional<NpwpBulkDetailPayload> data;

    static std::optional<NpwpBulkDetailResponse> fromJson(const QJsonObject &json,
                                                          QString *error = nullptr);
};
