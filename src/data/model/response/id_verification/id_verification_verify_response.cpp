/*
 * Parses the answer to one verification, keeping just the optional id inside an optional payload.
 */
#include "id_verification_verify_response.h"

#include "data/model/json_field_reader.h"

std::optional<IdVerificationVerifyPayloadData>
IdVerificationVerifyPayloadData::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    IdVerificationVerifyPayloadData d;
    d.id = r.optText("id");
    r.optInt("status");
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<IdVerificationVerifyResponse>
IdVerificationVerifyResponse::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    IdVerificationVerifyResponse d;
    r.text("status");
    r.text("message");
    // Callers have two things to test, the payload and then its id, since a payload may come
    // without one.
    d.payload = r.model<IdVerificationVerifyPayloadData>("payload", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}
