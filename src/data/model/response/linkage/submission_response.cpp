/*
 * Decodes and rebuilds the reply to a submission; an empty result means that the outcome is
 * unknown, while a refusal still decodes, with success false.
 */
#include "submission_response.h"

#include "data/model/json_field_reader.h"

std::optional<SubmissionResponse> SubmissionResponse::fromJson(const QJsonObject &json,
                                                               QString *error)
{
    JsonFieldReader r(json, error);
    SubmissionResponse d;
    d.success = r.boolean("success");
    d.message = r.text("message");
    // Required, so the reader fails on a missing or null payload as well as on a text.
    const std::optional<double> payload = r.optReal("payload");
    // optReal can return nothing without failing the reader, so absence is caught here; a payload
    // of 0 counts as present. Asking r.ok() first keeps this message from replacing the reader's
    // own error.
    if (r.ok() && !payload) {
        if (error)
            *error = QStringLiteral("payload is missing");
        return std::nullopt;
    }
    if (!r.ok())
        return std::nullopt;
    d.payload = *payload;
    return d;
}

QJsonObject SubmissionResponse::toJson() const
{
    return QJsonObject{{QStringLiteral("success"), success},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("payload"), payload}};
}
