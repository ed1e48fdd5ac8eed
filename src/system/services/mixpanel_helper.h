#pragma once

#include "utils/ordered_json_object.h"

#include <QString>

#include <QCoro/QCoroTask>

/*
 * Analytics events of the signed-in user: the standard properties of the user
 * and the device, then the page, then the caller's own properties (a caller's
 * key replaces a standard one), sent through AppAnalyticsService.
 */
class MixpanelHelper
{
public:
    MixpanelHelper() = delete;

    // Starts the event and returns without waiting for its request.
    static QCoro::Task<>
    trackUserEvent(QString eventName, OrderedJsonObject properties, QString pageName);
    // A tutorial opened from the menu.
    static QCoro::Task<> trackMenuAccess(OrderedJsonObject properties);

    // "userId", "userName", "email", "bizId", "bizName", "roleCode" from the
    // store ("N/A" when missing, the empty text when stored empty), then
    // "deviceType", "operatingSystem" and "geoId".
    static QCoro::Task<OrderedJsonObject> standardProperties();
    // The OS family and version, e.g. "windows (Windows 10 Version 22H2)" or
    // "linux (Debian GNU/Linux 12 (bookworm))".
    static QString operatingSystem();
};
