#pragma once

#include "sample_data.h"

#include <QDateTime>
#include <QString>

class SubstituteBackend;

/*
 * The sample bank as a demo shows it: subscribed to every feature service
 * (linkage and co-lending with their partner sign-in and approval texts) and
 * lacking one portal, so the connect flow with its partner sign-in can be
 * shown; a history of eighteen months behind every list, each service used
 * at its own pace on weekdays in the bank's hours (Jakarta); the LBBPR
 * reports month by month, the charts over the six up to the last closed
 * month; the usage history and the invoices counted from the lists at the
 * services' published prices; whole numbers and known statuses where the
 * app reads them. The standard samples keep their odd values for the tests
 * that rely on them; a running demo gets them back with the "samples
 * varieties" switch.
 */
namespace DemoSamples {

// The portal the demo bank has not connected; its partner sign-in takes the
// marketplace's partner account.
inline constexpr const char *kUnconnectedApp = "DADEZEDAR";

// Turns the standard samples into the demo's, dated relative to now. The
// history starts eighteen months before now's month, or in historyStart's
// month when given (a demo kept across days keeps the history it began with).
void apply(SampleData &data, const QDateTime &now, QDate historyStart = QDate());

// Replaces the server's samples with a named set, "demo" or "varieties" (the
// standard samples with their odd values), dated by the server's own clock;
// the credentials issued so far stay valid. False for an unknown name.
bool load(SubstituteBackend &server, const QString &set, QDate historyStart = QDate());

} // namespace DemoSamples
