/*
 * Turns the backend's guide envelope into a GuideListApiResponse and back. Parsing tests the types
 * of all three keys first, then hands the entries of the list to Guide::fromJson one by one and
 * stops at the first bad one, so a caller gets the whole list or nothing.
 */
#include "guide_list_api_response.h"

#include <QJsonArray>

std::optional<GuideListApiResponse> GuideListApiResponse::fromJson(const QJsonObject &json,
                                                                   QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<GuideListApiResponse> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QJsonValue code = json.value(QLatin1String("responseCode"));
    const QJsonValue message = json.value(QLatin1String("responseMessage"));
    const QJsonValue data = json.value(QLatin1String("data"));
    // A missing key reads as Undefined and a JSON null as Null, so both fail these tests, as does
    // a numeric code such as 200.
    if (!code.isString())
        return fail(QStringLiteral("field \"responseCode\" is missing or not a text"));
    if (!message.isString())
        return fail(QStringLiteral("field \"responseMessage\" is missing or not a text"));
    if (!data.isArray())
        return fail(QStringLiteral("field \"data\" is missing or not a list"));
    GuideListApiResponse out;
    out.responseCode = code.toString();
    out.responseMessage = message.toString();
    for (const QJsonValue &entry : data.toArray()) {
        if (!entry.isObject())
            return fail(QStringLiteral("an entry of \"data\" is not an object"));
        // Guide::fromJson gets the caller's error pointer, so the return below goes around fail()
        // and leaves that reason in place.
        std::optional<Guide> guide = Guide::fromJson(entry.toObject(), error);
        if (!guide)
            return std::nullopt;
        out.data.append(std::move(*guide));
    }
    return out;
}

QJsonObject GuideListApiResponse::toJson() const
{
    QJsonArray list;
    for (const Guide &guide : data)
        list.append(guide.toJson());
    return {{QStringLiteral("responseCode"), responseCode},
            {QStringLiteral("responseMessage"), responseMessage},
            {QStringLiteral("data"), list}};
}
