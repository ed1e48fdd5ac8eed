#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

/*
 * Date texts of the date fields, in the Indonesian locale (id_ID): month
 * names Januari..Desember, day names Minggu..Sabtu.
 */
namespace IndonesianDates {

QLocale locale();

// The date in a pattern of day, month and year letters ("d MMMM yyyy",
// "MMMM, yyyy"), with Indonesian names.
QString format(const QDate &date, const QString &pattern);

/*
 * Reads a "dd MMMM yyyy" text with an Indonesian month name ("05 Januari
 * 2024"); a one-digit day and any case of the month name are accepted, as
 * are surrounding blanks. Nothing for any other text or an impossible day
 * ("31 Februari 2024").
 */
std::optional<QDate> parseDayMonthYear(const QString &text);

// "Januari" .. "Desember".
QString monthName(int month);
// "Jan", "Feb", .. "Agu", .. "Des".
QString shortMonthName(int month);

} // namespace IndonesianDates
