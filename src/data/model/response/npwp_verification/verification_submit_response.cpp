/*
 * Parses the answer to a single submitted check, the outer reply passing its "payload" object on
 * to the inner fromJson.
 */
#include "verification_submit_response.h"

#include "data/model/json_field_reader.h"

std::optional<VerificationSubmitPayload>
VerificationSubmitPayload::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    VerificationSubmitPayload d;
    d.verificationId = r.text("verificationId");
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<VerificationSubmitResponse>
VerificationSubmitResponse::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    VerificationSubmitResponse d;
    d.status = r.text("status");
    d.message = r.optText("message");
    // An absent payload is accepted, but one without "verificationId" rejects the whole answer.
    d.payload = r.model<VerificationSubmitPayload>("payload", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}
