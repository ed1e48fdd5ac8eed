/*
 * Converts a tree of getting-started guides from and to JSON. Both directions call themselves for
 * the entries of "children", so nesting may have any depth the JSON has. Reading is lenient about
 * missing and null fields but strict about wrong types: one bad field anywhere refuses the whole
 * tree.
 */
#include "guide.h"

#include <QJsonArray>
#include <QJsonValue>

namespace {

// Returns false only for a value of the wrong type. A missing or null field counts as success and
// leaves out untouched; error may be null.
bool readText(const QJsonObject &json,
              const char *name,
              std::optional<QString> &out,
              QString *error)
{
    const QJsonValue v = json.value(QLatin1String(name));
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isString()) {
        if (error)
            *error = QStringLiteral("field \"%1\" is not a text").arg(QLatin1String(name));
        return false;
    }
    out = v.toString();
    return true;
}

QJsonValue textOrNull(const std::optional<QString> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

} // namespace

std::optional<Guide> Guide::fromJson(const QJsonObject &json, QString *error)
{
    Guide g;
    const QJsonValue id = json.value(QLatin1String("id"));
    // An id may come as a number or as a text and is kept as text: 7 becomes "7". Numbers are
    // handled first because readText would refuse them.
    if (id.isDouble()) {
        g.id = QString::number(id.toInteger());
    } else if (!readText(json, "id", g.id, error)) {
        return std::nullopt;
    }
    if (!readText(json, "title", g.title, error) ||
        !readText(json, "description", g.description, error) ||
        !readText(json, "videoUrl", g.videoUrl, error) ||
        !readText(json, "guideKey", g.guideKey, error))
        return std::nullopt;

    // Missing, null and empty lists all give a guide without children.
    const QJsonValue children = json.value(QLatin1String("children"));
    if (children.isUndefined() || children.isNull())
        return g;
    if (!children.isArray()) {
        if (error)
            *error = QStringLiteral("field \"children\" is not a list");
        return std::nullopt;
    }
    for (const QJsonValue &child : children.toArray()) {
        if (!child.isObject()) {
            if (error)
                *error = QStringLiteral("an entry of \"children\" is not an object");
            return std::nullopt;
        }
        // The nested call has already filled error, so a failure is simply passed up.
        std::optional<Guide> decoded = fromJson(child.toObject(), error);
        if (!decoded)
            return std::nullopt;
        g.children.append(std::move(*decoded));
    }
    return g;
}

// The result can be read back by fromJson, though not always in the form first received: a numeric
// id 7 is written as the text "7", a missing text as null, and a missing "children" as an empty
// list.
QJsonObject Guide::toJson() const
{
    QJsonArray kids;
    for (const Guide &child : children)
        kids.append(child.toJson());
    return QJsonObject{{QStringLiteral("id"), textOrNull(id)},
                       {QStringLiteral("title"), textOrNull(title)},
                       {QStringLiteral("description"), textOrNull(description)},
                       {QStringLiteral("videoUrl"), textOrNull(videoUrl)},
                       {QStringLiteral("guideKey"), textOrNull(guideKey)},
                       {QStringLiteral("children"), kids}};
}
