#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The unit of a value-axis label: money amounts, or values already multiplied by 100.
enum class DataUnit { finance, percentage };

/*
 * Axis bounds and the number and date texts of the dashboard charts. The
 * thousands and date formatters are also what the billing and usage screens
 * show money and months with, so every text here is fixed by its locale, never
 * by the machine's.
 */
class LineChartUtils
{
public:
    LineChartUtils() = delete;

    /*
     * Padded axis bounds {"min", "max"} of decimal-number texts: the bounds
     * step outwards from 0 by a round step (1, 10, or a power of ten a digit
     * shorter than the largest magnitude). Nothing, with error set, for an
     * empty list or a text that is not a finite decimal number.
     */
    static std::optional<QMap<QString, double>> calculateMinMaxPadding(const QStringList &values,
                                                                       QString *error = nullptr);

    // A value-axis label: "9,999.99", "10.00K" ... "10.00T" for money, "12.35%"
    // for a percentage, "0" (or "-0") for anything smaller than a thousandth.
    static QString formatString(DataUnit unit, double value);

    // "1.234.568": rounded to a whole number, point-grouped.
    static QString formatThousand(double value);

    // 5 January 2024 gives "05 Jan 2024" (the long month name cut to three letters).
    static QString formatDateMonthYearIndoShort(const QDateTime &dateTime);
    // "Jan 2024"
    static QString formatDateTimeMonthYearIndoShort(const QDateTime &dateTime);
    // "Januari 2024"
    static QString formatDateTimeMonthYearIndo(const QDateTime &dateTime);
    // "05 Jan 2024"
    static QString formatDateTimeDateMonthYearIndoShort(const QDateTime &dateTime);
    // "01-2024", the month parameter of the usage requests.
    static QString formatDateTimeAPI(const QDateTime &dateTime);

    /*
     * The compact label of an automatic value axis at value: "1.5B", "2M",
     * "40", with as many decimals as the axis range needs to tell its labels
     * apart. range is the axis's upper bound minus its lower bound.
     */
    static QString compactValue(double value, double range);
};
