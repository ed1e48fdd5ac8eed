/*
 * Reads and writes the app token answer, nested as AppTokenResponse, Payload,
 * ClientServiceResponse and CustomerData. Decoding goes down through JsonFieldReader::model, and
 * an inner failure comes up as the error of the level above. Writing has two forms: toJson gives a
 * QJsonObject, which sorts its keys, while toJsonText, on the two inner types, goes through an
 * OrderedJsonObject to keep a chosen order. Both forms of the customer record come from
 * orderedCustomer, so its keys are listed in one place.
 */
#include "app_token_response.h"

#include "data/model/json_field_reader.h"
#include "utils/ordered_json_object.h"

#include <utility>

using FieldReader = JsonFieldReader;
using JsonFields::orNull;

namespace {

// The customer record with its keys in the order the portal page expects.
OrderedJsonObject orderedCustomer(const CustomerData &d)
{
    return OrderedJsonObject{{QStringLiteral("customer_id"), orNull(d.customerId)},
                             {QStringLiteral("email"), orNull(d.email)},
                             {QStringLiteral("language"), orNull(d.language)},
                             {QStringLiteral("status"), orNull(d.status)},
                             {QStringLiteral("show_deposito_menu"), orNull(d.showDepositoMenu)},
                             {QStringLiteral("customer_detail"), d.customerDetail}};
}

} // namespace

std::optional<CustomerData> CustomerData::fromJson(const QJsonObject &json, QString *error)
{
    FieldReader r(json, error);
    CustomerData d;
    d.customerId = r.optText("customer_id");
    d.email = r.optText("email");
    d.language = r.optText("language");
    d.status = r.optInt("status");
    d.showDepositoMenu = r.optInt("show_deposito_menu");
    // Taken whatever its JSON type, so this field can't fail the record; when absent it is held,
    // and later written, as null.
    d.customerDetail = r.any("customer_detail");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject CustomerData::toJson() const
{
    // The order is lost here, as QJsonObject sorts its keys; toJsonText is the form that keeps it.
    return orderedCustomer(*this).toObject();
}

QByteArray CustomerData::toJsonText() const
{
    return orderedCustomer(*this).toJson();
}

std::optional<ClientServiceResponse> ClientServiceResponse::fromJson(const QJsonObject &json,
                                                                     QString *error)
{
    FieldReader r(json, error);
    ClientServiceResponse d;
    // This and accessToken are required. When one is missing, d holds false or an empty text, and
    // the ok() check below keeps it from being returned.
    d.verified = r.boolean("verified");
    d.accessToken = r.text("accessToken");
    d.customerData = r.model<CustomerData>("customerData", false);
    d.tokenExpired = r.optInt("token-expired");
    d.nextAuthToken = r.optText("nextAuthToken");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject ClientServiceResponse::toJson() const
{
    return QJsonObject{
        {QStringLiteral("verified"), verified},
        {QStringLiteral("accessToken"), accessToken},
        {QStringLiteral("customerData"),
         customerData ? QJsonValue(customerData->toJson()) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("token-expired"), orNull(tokenExpired)},
        {QStringLiteral("nextAuthToken"), orNull(nextAuthToken)}};
}

// Lists the same five keys as toJson, but separately, so a field added to one must be added to the
// other.
QByteArray ClientServiceResponse::toJsonText() const
{
    OrderedJsonObject ordered{{QStringLiteral("verified"), verified},
                              {QStringLiteral("accessToken"), accessToken}};
    // The record goes in as an ordered object; customerData->toJson() would sort its keys. Without
    // a record the key is still written, as null, in the same place.
    if (customerData)
        ordered.insert(QStringLiteral("customerData"), orderedCustomer(*customerData));
    else
        ordered.insert(QStringLiteral("customerData"), QJsonValue(QJsonValue::Null));
    ordered.insert(QStringLiteral("token-expired"), orNull(tokenExpired))
        .insert(QStringLiteral("nextAuthToken"), orNull(nextAuthToken));
    return ordered.toJson();
}

std::optional<AppTokenResponse::Payload>
AppTokenResponse::Payload::fromJson(const QJsonObject &json, QString *error)
{
    FieldReader r(json, error);
    Payload d;
    d.original = r.text("original");
    d.authorization = r.text("authorization");
    d.timestamp = r.text("timestamp");
    d.signedText = r.text("signed");
    // The member isn't optional, so it is filled only from a decoded model. Otherwise model() has
    // already failed r, and the default one left in d isn't returned.
    if (auto csr = r.model<ClientServiceResponse>("clientServiceResponse", true))
        d.clientServiceResponse = std::move(*csr);
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject AppTokenResponse::Payload::toJson() const
{
    return QJsonObject{{QStringLiteral("original"), original},
                       {QStringLiteral("authorization"), authorization},
                       {QStringLiteral("timestamp"), timestamp},
                       {QStringLiteral("signed"), signedText},
                       {QStringLiteral("clientServiceResponse"), clientServiceResponse.toJson()}};
}

std::optional<AppTokenResponse> AppTokenResponse::fromJson(const QJsonObject &json, QString *error)
{
    FieldReader r(json, error);
    AppTokenResponse d;
    d.responseCode = r.text("responseCode");
    d.responseMessage = r.text("responseMessage");
    // "data" is required here, unlike customerData further in. Errors gain a prefix per level: a
    // missing "signed" reads: field "data" is invalid: field "signed" is missing.
    if (auto payload = r.model<Payload>("data", true))
        d.data = std::move(*payload);
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject AppTokenResponse::toJson() const
{
    return QJsonObject{{QStringLiteral("responseCode"), responseCode},
                       {QStringLiteral("responseMessage"), responseMessage},
                       {QStringLiteral("data"), data.toJson()}};
}
