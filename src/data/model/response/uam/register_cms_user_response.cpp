/*
 * Parses the answer to a user's registration, with the outer fromJson handing the "data" object to
 * Payload.
 */
#include "register_cms_user_response.h"

#include "data/model/json_field_reader.h"

std::optional<RegisterCmsUserResponse::Payload>
RegisterCmsUserResponse::Payload::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Payload d;
    // Required once data is present: an object without "userId" rejects the whole answer.
    d.userId = r.text("userId");
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<RegisterCmsUserResponse> RegisterCmsUserResponse::fromJson(const QJsonObject &json,
                                                                         QString *error)
{
    JsonFieldReader r(json, error);
    RegisterCmsUserResponse m;
    m.responseCode = r.text("responseCode");
    m.responseMessage = r.text("responseMessage");
    // Data may be absent, so the code and message can still be read without it.
    m.data = r.model<Payload>("data", false);
    if (!r.ok())
        return std::nullopt;
    return m;
}
