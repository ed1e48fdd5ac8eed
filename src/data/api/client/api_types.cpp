#include "api_types.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A refusal's reason is a sentence; a bigger body is not one worth reading.
constexpr qsizetype kMaxBodyRead = 64 * 1024;
constexpr qsizetype kMaxMessage = 300;

} // namespace

ParsedJson ParsedJson::of(const QByteArray &body)
{
    ParsedJson json;
    json.document = QJsonDocument::fromJson(body, &json.error);
    return json;
}

QString ApiFailure::messageOf(const HttpResponse &response)
{
    if (response.body.isEmpty() || response.body.size() > kMaxBodyRead)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    if (!document.isObject())
        return {};
    const QJsonObject body = document.object();
    for (const char *field : {"message", "responseMessage", "error", "msg"}) {
        const QJsonValue value = body.value(QLatin1String(field));
        if (!value.isString())
            continue;
        const QString text = oneLine(value.toString());
        if (!text.isEmpty())
            return text;
    }
    return {};
}

QString ApiFailure::oneLine(QString text)
{
    // One line: the text goes into a popup or a panel sentence, never as markup.
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    text = text.simplified();
    if (text.size() > kMaxMessage)
        text = text.left(kMaxMessage - 1) + QChar(0x2026);
    return text;
}
