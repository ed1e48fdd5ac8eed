/*
 * Brings the three forms of a reply body down to one check on parsed JSON; the error pointer is
 * written only on failure and must not be null.
 */
#include "reply_decoding.h"

#include <QJsonDocument>
#include <QJsonParseError>

std::optional<QJsonObject> ReplyDecoding::jsonObject(const ParsedJson &body, QString *error)
{
    // Checked first so that broken JSON is reported with its offset; a valid array such as "[1]"
    // passes here and is refused by the object check.
    if (body.error.error != QJsonParseError::NoError) {
        *error = QStringLiteral("the reply is not JSON: %1 at offset %2")
                     .arg(body.error.errorString())
                     .arg(body.error.offset);
        return std::nullopt;
    }
    if (!body.document.isObject()) {
        *error = QStringLiteral("the reply is not a JSON object");
        return std::nullopt;
    }
    return body.document.object();
}

std::optional<QJsonObject> ReplyDecoding::jsonObject(const QByteArray &body, QString *error)
{
    return jsonObject(ParsedJson::of(body), error);
}

std::optional<QJsonObject> ReplyDecoding::jsonObject(const ApiReply &reply, QString *error)
{
    // A reply without a response is treated as an empty body.
    return jsonObject(reply.response ? reply.response->json() : ParsedJson::of({}), error);
}
