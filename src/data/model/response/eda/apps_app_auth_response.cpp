/*
 * Decodes the sign-in reply; the shared envelope reads the outer texts and has Data read the
 * optional body.
 */
#include "apps_app_auth_response.h"

#include "data/model/json_field_reader.h"
#include "data/model/response/eda/eda_envelope.h"

std::optional<AppsAppAuthResponse::Data>
AppsAppAuthResponse::Data::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Data d;
    // Required only inside a body: a reply without "data" still decodes, with data left empty.
    d.customerRefId = r.text("customerRefId");
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppsAppAuthResponse> AppsAppAuthResponse::fromJson(const QJsonObject &json,
                                                                 QString *error)
{
    return EdaEnvelope::read<AppsAppAuthResponse>(json, error);
}
