#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Date texts of the tables.
class DateFormatter
{
public:
    DateFormatter() = delete;

    // "05 Agu 2024, 09:07" from the date-time's own fields (no zone conversion);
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
