/*
 * Parses the answer to a user's e-mail change, with the outer fromJson handing the "data" object
 * to Payload.
 */
#include "cms_user_verify_edit_email_response.h"

#include "data/model/json_field_reader.h"

std::optional<CmsUserVerifyEditEmailResponse::Payload>
CmsUserVerifyEditEmailResponse::Payload::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Payload d;
    // Optional, so a data object without "userId" still parses.
    d.userId = r.optText("userId");
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<CmsUserVerifyEditEmailResponse>
CmsUserVerifyEditEmailResponse::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    CmsUserVerifyEditEmailResponse m;
    m.responseCode = r.text("responseCode");
    m.responseMessage = r.text("responseMessage");
    // Also optional: callers must test data, then userId, before using the id.
    m.data = r.model<Payload>("data", false);
    if (!r.ok())
        return std::nullopt;
    return m;
}
