#include "app_token_response.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>

#include <utility>

namespace {

// Reads fields of one JSON object; the first problem wins and is kept as the
// error. Errors name the field, never its value (it may be a credential).
class FieldReader
{
public:
    FieldReader(const QJsonObject &json, QString *error)
        : m_json(json)
        , m_error(error)
    {}

    bool ok() const { return m_ok; }

    QString text(const char *key)
    {
        const QJsonValue v = value(key, true);
        if (!v.isUndefined() && !v.isString())
            fail(key, "is not a text");
        return v.toString();
    }
    std::optional<QString> optText(const char *key)
    {
        const QJsonValue v = value(key, false);
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isString()) {
            fail(key, "is not a text");
            return std::nullopt;
        }
        return v.toString();
    }
    bool boolean(const char *key)
    {
        const QJsonValue v = value(key, true);
        if (!v.isUndefined() && !v.isBool())
            fail(key, "is not a truth value");
        return v.toBool();
    }
    // A number held as an integer: the fraction is dropped.
    std::optional<qint64> optInt(const char *key)
    {
        const QJsonValue v = value(key, false);
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isDouble()) {
            fail(key, "is not a number");
            return std::nullopt;
        }
        return static_cast<qint64>(v.toDouble());
    }
    std::optional<QJsonObject> object(const char *key, bool required)
    {
        const QJsonValue v = value(key, required);
        if (v.isUndefined() || (!required && v.isNull()))
            return std::nullopt;
        if (!v.isObject()) {
            fail(key, "is not an object");
            return std::nullopt;
        }
        return v.toObject();
    }
    QJsonValue any(const char *key) const
    {
        const QJsonValue v = m_json.value(QLatin1String(key));
        return v.isUndefined() ? QJsonValue(QJsonValue::Null) : v;
    }
    // A nested model: its own error, prefixed with the field's name.
    template<typename T>
    std::optional<T> model(const char *key, bool required)
    {
        const std::optional<QJsonObject> obj = object(key, required);
        if (!obj)
            return std::nullopt;
        QString inner;
        std::optional<T> result = T::fromJson(*obj, &inner);
        if (!result)
            fail(key, ("is invalid: " + inner).toUtf8().constData());
        return result;
    }

private:
    QJsonValue value(const char *key, bool required)
    {
        const QJsonValue v = m_json.value(QLatin1String(key));
        if (required && (v.isUndefined() || v.isNull()))
            fail(key, "is missing");
        return v;
    }
    void fail(const char *key, const char *what)
    {
        if (m_ok && m_error)
            *m_error =
                QStringLiteral("field \"%1\" %2").arg(QLatin1String(key), QString::fromUtf8(what));
        m_ok = false;
    }

    const QJsonObject &m_json;
    QString *m_error;
    bool m_ok = true;
};

QJsonValue orNull(const std::optional<QString> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

QJsonValue orNull(const std::optional<qint64> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

QByteArray valueText(const QJsonValue &value)
{
    // QJsonDocument writes only containers: write a one-element array and unwrap it.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// An object's JSON text with its keys in the given order (QJsonObject sorts them).
QByteArray orderedObjectText(const QList<std::pair<QString, QByteArray>> &fields)
{
    QByteArray out = "{";
    for (const auto &[key, text] : fields) {
        if (out.size() > 1)
            out += ',';
        out += valueText(key) + ':' + text;
    }
    return out + '}';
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
    d.customerDetail = r.any("customer_detail");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject CustomerData::toJson() const
{
    return QJsonObject{{QStringLiteral("customer_id"), orNull(customerId)},
                       {QStringLiteral("email"), orNull(email)},
                       {QStringLiteral("language"), orNull(language)},
                       {QStringLiteral("status"), orNull(status)},
                       {QStringLiteral("show_deposito_menu"), orNull(showDepositoMenu)},
                       {QStringLiteral("customer_detail"), customerDetail}};
}

QByteArray CustomerData::toJsonText() const
{
    return orderedObjectText(
        {{QStringLiteral("customer_id"), valueText(orNull(customerId))},
         {QStringLiteral("email"), valueText(orNull(email))},
         {QStringLiteral("language"), valueText(orNull(language))},
         {QStringLiteral("status"), valueText(orNull(status))},
         {QStringLiteral("show_deposito_menu"), valueText(orNull(showDepositoMenu))},
         {QStringLiteral("customer_detail"), valueText(customerDetail)}});
}

std::optional<ClientServiceResponse> ClientServiceResponse::fromJson(const QJsonObject &json,
                                                                     QString *error)
{
    FieldReader r(json, error);
    ClientServiceResponse d;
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

QByteArray ClientServiceResponse::toJsonText() const
{
    return orderedObjectText({{QStringLiteral("verified"), valueText(verified)},
                              {QStringLiteral("accessToken"), valueText(accessToken)},
                              {QStringLiteral("customerData"),
                               customerData ? customerData->toJsonText() : QByteArray("null")},
                              {QStringLiteral("token-expired"), valueText(orNull(tokenExpired))},
                              {QStringLiteral("nextAuthToken"), valueText(orNull(nextAuthToken))}});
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
