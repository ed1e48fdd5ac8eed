/*
 * Reads and writes the name and value pair that serves as the entry type of both the bank and the
 * region lists, so a change here reaches both.
 */
#include "master_name_value.h"

#include "data/model/json_field_reader.h"

std::optional<MasterNameValue> MasterNameValue::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    MasterNameValue d;
    d.name = r.optText("name");
    d.value = r.optText("value");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject MasterNameValue::toJson() const
{
    return QJsonObject{{QStringLiteral("name"), JsonFields::orNull(name)},
                       {QStringLiteral("value"), JsonFields::orNull(value)}};
}
