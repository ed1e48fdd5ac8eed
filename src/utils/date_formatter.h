#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Date texts of the tables.
class DateFormatter
{
public:
    DateFormatter() = delete;

    /*
     * The bank's wall time of a time the servers sent: one that carries its zone
     * ("...Z", "+07:00") as UTC plus 7 hours (Jakarta, whatever the machine's
     * zone), as the identity-check result reads it; one without a zone (local
     * time) as written. Every screen that shows a time of day goes through it, so
     * one moment reads the same on each of them. Invalid stays invalid.
     */
    static QDateTime bankTime(const QDateTime &dateTime);

    // "05 Agu 2024, 09:07" from the fields of the bank's wall time (bankTime);
    // "" for an invalid date-time.
    static QString formatUpdateTime(const QDateTime &dateTime);
};

/*
 * A year-month text of the monthly-report series ("2024-3", "2024-12") as the
 * charts label it ("Mar 2024", English month abbreviation). Nothing, with error
 * set to "Invalid date format: " and the text, when it is not a year of four
 * digits, a dash and a month from 1 to 12.
 */
std::optional<QString> formatDateMonthYearShort(const QString &yearMonth, QString *error = nullptr);
