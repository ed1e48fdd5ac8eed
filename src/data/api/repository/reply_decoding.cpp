#include "reply_decoding.h"

#include <QJsonDocument>
#include <QJsonParseError>

std::optional<QJsonObject> ReplyDecoding::jsonObject(const QByteArray &body, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("the reply is not JSON: %1 at offset %2")
                     .arg(parseError.errorString())
                     .arg(parseError.offset);
        return std::nullopt;
    }
    if (!doc.isObject()) {
        *error = QStringLiteral("the reply is not a JSON object");
        return std::nullopt;
    }
    return doc.object();
}
