#pragma once

#include "data/model/json_field_reader.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace EdaEnvelope {

/*
 * The marketplace replies share one envelope: "responseCode" and
 * "responseMessage" are required texts, "data" an optional object read as the
 * model's own Data record. A reply that breaks any of these reads as nothing.
 */
template<typename Model>
std::optional<Model> read(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Model m;
    m.responseCode = r.text("responseCode");
    m.responseMessage = r.text("responseMessage");
    m.data = r.model<typename Model::Data>("data", false);
    if (!r.ok())
        return std::nullopt;
    return m;
}

} // namespace EdaEnvelope
