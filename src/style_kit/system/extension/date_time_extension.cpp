/*
 * Formats a date as text, taking the month name from the default QLocale.
 */
#include "date_time_extension.h"

#include <QLocale>

QString DateTimeExtension::formatDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QLocale().toString(date, QStringLiteral("dd MMM yyyy"));
}
