#pragma once

#include <QDate>
#include <QList>
#include <QString>

/*
 * The bank's working days: Monday to Friday, except Indonesia's public
 * holidays and the joint leave days (cuti bersama) that the government set
 * for 2025 and 2026, on which banks close too. The demo's staff work only on
 * these days, so no sample check falls on 17 August, Christmas or Idul Fitri.
 */
namespace DemoCalendar {

struct Holiday
{
    QDate date;
    QString name;
};

// The days off of 2025 and 2026, in date order.
const QList<Holiday> &holidays();
bool isWorkingDay(QDate day);
// The day itself when it is a working day, else the first one after it.
QDate workingDayFrom(QDate day);

} // namespace DemoCalendar
