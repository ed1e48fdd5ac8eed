#pragma once

#include <QDate>
#include <QString>

namespace DateTimeExtension {

// "dd MMM yyyy" in the default locale (05 Mar 2024 in English); an empty text
// for a date that cannot be formatted.
QString formatDate(const QDate &date);

} // namespace DateTimeExtension
