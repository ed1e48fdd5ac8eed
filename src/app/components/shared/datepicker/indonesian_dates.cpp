/*
 * Writes and reads dates with the month names of one fixed locale, so a "d MMMM yyyy" text can be
 * read back whatever language the system uses.
 */
#include "indonesian_dates.h"

#include <QRegularExpression>

namespace IndonesianDates {

QLocale locale()
{
    return QLocale(QLocale::Indonesian, QLocale::Indonesia);
}

QString format(const QDate &date, const QString &pattern)
{
    return locale().toString(date, pattern);
}

std::optional<QDate> parseDayMonthYear(const QString &text)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\s*(\\d{1,2})\\s+(\\p{L}+)\\s+(\\d{4})\\s*$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString name = match.captured(2);
    for (int month = 1; month <= 12; ++month) {
        if (name.compare(monthName(month), Qt::CaseInsensitive) != 0)
            continue;
        // toInt turns "05" into 5, and QDate checks the day against its month and year: 29
        // Februari 2024 is taken, 29 Februari 2023 gives nothing.
        const QDate date(match.captured(3).toInt(), month, match.captured(1).toInt());
        if (!date.isValid())
            return std::nullopt;
        return date;
    }
    return std::nullopt;
}

QString monthName(int month)
{
    return locale().monthName(month, QLocale::LongFormat);
}

QString shortMonthName(int month)
{
    return locale().monthName(month, QLocale::ShortFormat);
}

} // namespace IndonesianDates
