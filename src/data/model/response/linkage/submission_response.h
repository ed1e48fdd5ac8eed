#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

/*
 * The reply of a linkage credit, linkage deposit or co-lending submission: whether the
 * partner bank took it, its message and a number it attaches. A reply that
 * lacks any of the three, or holds another JSON type, does not decode: the
 * submission's outcome is then unknown and counts as failed.
 */
struct SubmissionResponse
{
    bool success = false;
    QString message;
    double payload = 0;

    static std::optional<SubmissionResponse> fromJson(const QJsonObject &json,
                                                      QString *error = nullptr);
    QJsonObject toJson() const;
};

// The deposit's reply.
using LinkageDepositoResponse = SubmissionResponse;
// The linkage credit application's reply.
using LinkageCreditResponse = SubmissionResponse;
// The co-lending requests' reply.
using ColendingResponse = SubmissionResponse;
