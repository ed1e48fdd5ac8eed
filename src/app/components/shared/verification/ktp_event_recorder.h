#pragma once

#include "utils/ordered_json_object.h"

#include <QCoro/QCoroTask>
#include <QString>

class AppLocalStorage;

/*
 * The KTP check screens record each step twice: as an analytics event and as
 * an entry of the product's activity log with the same properties. Both are
 * awaited; neither result is read.
 */
namespace KtpEventRecorder {

// The stored value, or "N/A" when none is stored.
QString orNa(const std::optional<QString> &value);

// "Nama BPR", "Email" and "Nama Lengkap" of the signed-in user, in this order.
OrderedJsonObject userProperties(const AppLocalStorage &store);

// The local date and time in ISO 8601 form without zone, with microseconds.
QString localTimestamp();

QCoro::Task<> record(QString eventName, QString pageName, OrderedJsonObject properties);

} // namespace KtpEventRecorder
