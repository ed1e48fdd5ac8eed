/*
 * Turns times and year-month texts into the labels that are shown. formatUpdateTime first moves
 * its time through bankTime, then builds the text from a fixed month table, so the machine's
 * locale plays no part. formatDateMonthYearShort checks the shape of its text before QDate judges
 * the month.
 */
#include "date_formatter.h"

#include <QDate>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace {

bool allDigits(const QString &text)
{
    // Only ASCII digits count, and an empty text passes, so callers check the length themselves.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QDateTime DateFormatter::bankTime(const QDateTime &dateTime)
{
    // Local time has no stated zone to shift from. Others move by their offset: 20:00 UTC becomes
    // 03:00 on the next day.
    if (!dateTime.isValid() || dateTime.timeSpec() == Qt::LocalTime)
        return dateTime;
    // At the very end of the representable range the shift has no date: keep the time.
    const QDateTime shifted = dateTime.toOffsetFromUtc(7 * 3600);
    return shifted.isValid() ? shifted : dateTime;
}

QString DateFormatter::formatUpdateTime(const QDateTime &dateTime)
{
    static const QStringList months = {QStringLiteral("Jan"),
                                       QStringLiteral("Feb"),
                                       QStringLiteral("Mar"),
                                       QStringLiteral("Apr"),
                                       QStringLiteral("Mei"),
                                       QStringLiteral("Jun"),
                                       QStringLiteral("Jul"),
                                       QStringLiteral("Agu"),
                                       QStringLiteral("Sep"),
                                       QStringLiteral("Okt"),
                                       QStringLiteral("Nov"),
                                       QStringLiteral("Des")};
    if (!dateTime.isValid())
        return QString();
    const QDateTime shown = bankTime(dateTime);
    const QDate date = shown.date();
    const QTime time = shown.time();
    // One arg call with all five texts fills the markers in a single pass, so inserted text is
    // never taken for a marker.
    return QStringLiteral("%1 %2 %3, %4:%5")
        .arg(twoDigits(date.day()),
             months.at(date.month() - 1),
             QString::number(date.year()),
             twoDigits(time.hour()),
             twoDigits(time.minute()));
}

std::optional<QString> formatDateMonthYearShort(const QString &yearMonth, QString *error)
{
    const QStringList pieces = yearMonth.split(u'-');
    // Accepts "2024-3" and "2024-03", but not "24-3", "2024-" or "2024-3-1".
    const bool wellFormed = pieces.size() == 2 && pieces[0].size() == 4 && allDigits(pieces[0]) &&
                            !pieces[1].isEmpty() && pieces[1].size() <= 2 && allDigits(pieces[1]);
    // A month past 12 is refused rather than rolled into the next year.
    const QDate date = wellFormed ? QDate(pieces[0].toInt(), pieces[1].toInt(), 1) : QDate();
    // Also catches month 0, which has the right shape but makes no valid date.
    if (!date.isValid()) {
        if (error)
            *error = QStringLiteral("Invalid date format: ") + yearMonth;
        return std::nullopt;
    }
    // The charts label months in English whatever the language of the screens.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date, QStringLiteral("MMM yyyy"));
}
