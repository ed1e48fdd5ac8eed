#pragma once

#include "guide.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The main backend's envelope around the getting-started guide list.
struct GuideListApiResponse
{
    QString responseCode;
    QString responseMessage;
    QList<Guide> data;

    // Fails when a required key is missing or of the wrong type.
    static std::optional<GuideListApiResponse> fromJson(const QJsonObject &json,
                                                        QString *error = nullptr);
    QJsonObject toJson() const;
};
