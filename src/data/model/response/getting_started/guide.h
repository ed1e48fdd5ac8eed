#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

/*
 * One getting-started guide of the guide list: a title, a description, a video
 * address, the guide key that the tutorial entry looks up, and nested guides.
 * Every text may be null or missing; the tutorial card treats an empty text
 * like a missing one.
 */
struct Guide
{
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> videoUrl;
    std::optional<QString> guideKey;
    QList<Guide> children;

    // Fails (nullopt, with a reason) when a text field holds something else, or
    // "children" is neither absent, null nor a list of objects. A numeric id is
    // kept as its decimal text.
    static std::optional<Guide> fromJson(const QJsonObject &json, QString *error = nullptr);
    QJsonObject toJson() const;

    bool operator==(const Guide &) const = default;
};
