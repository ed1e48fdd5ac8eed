/*
 * Turns a built-in table of Indonesian days off into a dated list and a lookup set, and decides
 * from them which days count as working days. The search for the next working day tests one day at
 * a time, first by weekday and then against the set, which is itself filled from the list. List
 * and set are built on first use and then kept, so callers need no setup step. The table covers
 * 2025 and 2026; in other years only weekends are off.
 */
#include "demo_calendar.h"

#include <QSet>

namespace {

// Plain numbers and a literal, so the table is constant data; the Qt dates and strings are made
// from it in holidays().
struct Row
{
    int year, month, day;
    const char *name;
};

// As the joint decree of the ministers set them for each year; the joint leave
// days are the ones marked "cuti bersama".
// clang-format off
const Row kRows[] = {
    {2025,  1,  1, "Tahun Baru 2025 Masehi"},
    {2025,  1, 27, "Isra Mikraj Nabi Muhammad SAW"},
    {2025,  1, 28, "Cuti bersama Tahun Baru Imlek"},
    {2025,  1, 29, "Tahun Baru Imlek 2576 Kongzili"},
    {2025,  3, 28, "Cuti bersama Hari Suci Nyepi"},
    {2025,  3, 29, "Hari Suci Nyepi Tahun Baru Saka 1947"},
    {2025,  3, 31, "Idul Fitri 1446 Hijriah"},
    {2025,  4,  1, "Idul Fitri 1446 Hijriah"},
    {2025,  4,  2, "Cuti bersama Idul Fitri"},
    {2025,  4,  3, "Cuti bersama Idul Fitri"},
    {2025,  4,  4, "Cuti bersama Idul Fitri"},
    {2025,  4,  7, "Cuti bersama Idul Fitri"},
    {2025,  4, 18, "Wafat Yesus Kristus"},
    {2025,  4, 20, "Kebangkitan Yesus Kristus (Paskah)"},
    {2025,  5,  1, "Hari Buruh Internasional"},
    {2025,  5, 12, "Hari Raya Waisak 2569 BE"},
    {2025,  5, 13, "Cuti bersama Hari Raya Waisak"},
    {2025,  5, 29, "Kenaikan Yesus Kristus"},
    {2025,  5, 30, "Cuti bersama Kenaikan Yesus Kristus"},
    {2025,  6,  1, "Hari Lahir Pancasila"},
    {2025,  6,  6, "Idul Adha 1446 Hijriah"},
    {2025,  6,  9, "Cuti bersama Idul Adha"},
    {2025,  6, 27, "Tahun Baru Islam 1447 Hijriah"},
    {2025,  8, 17, "Hari Kemerdekaan Republik Indonesia"},
    {2025,  8, 18, "Cuti bersama Hari Kemerdekaan"},
    {2025,  9,  5, "Maulid Nabi Muhammad SAW"},
    {2025, 12, 25, "Hari Raya Natal"},
    {2025, 12, 26, "Cuti bersama Hari Raya Natal"},
    {2026,  1,  1, "Tahun Baru 2026 Masehi"},
    {2026,  1, 16, "Isra Mikraj Nabi Muhammad SAW"},
    {2026,  2, 16, "Cuti bersama Tahun Baru Imlek"},
    {2026,  2, 17, "Tahun Baru Imlek 2577 Kongzili"},
    {2026,  3, 18, "Cuti bersama Hari Suci Nyepi"},
    {2026,  3, 19, "Hari Suci Nyepi Tahun Baru Saka 1948"},
    {2026,  3, 20, "Cuti bersama Idul Fitri"},
    {2026,  3, 21, "Idul Fitri 1447 Hijriah"},
    {2026,  3, 22, "Idul Fitri 1447 Hijriah"},
    {2026,  3, 23, "Cuti bersama Idul Fitri"},
    {2026,  3, 24, "Cuti bersama Idul Fitri"},
    {2026,  4,  3, "Wafat Yesus Kristus"},
    {2026,  4,  5, "Kebangkitan Yesus Kristus (Paskah)"},
    {2026,  5,  1, "Hari Buruh Internasional"},
    {2026,  5, 14, "Kenaikan Yesus Kristus"},
    {2026,  5, 15, "Cuti bersama Kenaikan Yesus Kristus"},
    {2026,  5, 27, "Idul Adha 1447 Hijriah"},
    {2026,  5, 28, "Cuti bersama Idul Adha"},
    {2026,  5, 31, "Hari Raya Waisak 2570 BE"},
    {2026,  6,  1, "Hari Lahir Pancasila"},
    {2026,  6, 16, "Tahun Baru Islam 1448 Hijriah"},
    {2026,  8, 17, "Hari Kemerdekaan Republik Indonesia"},
    {2026,  8, 25, "Maulid Nabi Muhammad SAW"},
    {2026, 12, 24, "Cuti bersama Hari Raya Natal"},
    {2026, 12, 25, "Hari Raya Natal"},
};
// clang-format on

const QSet<QDate> &daysOff()
{
    // Built once, on the first call, and shared by later ones; a date listed twice would collapse
    // into one entry.
    static const QSet<QDate> days = [] {
        QSet<QDate> set;
        for (const DemoCalendar::Holiday &holiday : DemoCalendar::holidays())
            set.insert(holiday.date);
        return set;
    }();
    return days;
}

} // namespace

// Nothing sorts the rows here, so the date order callers are promised is the order of kRows: a new
// row must go in its place.
const QList<DemoCalendar::Holiday> &DemoCalendar::holidays()
{
    static const QList<Holiday> list = [] {
        QList<Holiday> rows;
        for (const Row &row : kRows)
            rows.append({QDate(row.year, row.month, row.day), QString::fromLatin1(row.name)});
        return rows;
    }();
    return list;
}

bool DemoCalendar::isWorkingDay(QDate day)
{
    // Qt counts Monday as 1 and Sunday as 7. Monday 18 August 2025 gives 1 and passes the weekday
    // test, but is in the set, so the result is false.
    return day.dayOfWeek() <= 5 && !daysOff().contains(day);
}

QDate DemoCalendar::workingDayFrom(QDate day)
{
    // From Friday 28 March 2025 this steps over the Nyepi and Idul Fitri days and two weekends,
    // and stops on Tuesday 8 April.
    while (!isWorkingDay(day))
        day = day.addDays(1);
    return day;
}
