/*
 * Parses the answer to a user's status change, where both the "data" object and its "userId" are
 * required.
 */
#include "update_cms_user_status_response.h"

#include "data/model/json_field_reader.h"

std::optional<UpdateCmsUserStatusResponse::Payload>
UpdateCmsUserStatusResponse::Payload::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Payload d;
    // An empty text passes here, so the caller still has to test for it.
    d.userId = r.text("userId");
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<UpdateCmsUserStatusResponse>
UpdateCmsUserStatusResponse::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    UpdateCmsUserStatusResponse m;
    m.responseCode = r.text("responseCode");
    m.responseMessage = r.text("responseMessage");
    // The true makes an answer without data fail, even when its code and message are present.
    m.data = r.model<Payload>("data", true);
    if (!r.ok())
        return std::nullopt;
    return m;
}
