#pragma once

#include <QString>

#include <optional>

// The texts and number readings the dashboard charts share.
namespace ChartTexts {

// "1,234,567": cut toward zero, comma-grouped, "0" for zero.
QString amount(double value);
// "85.30%": two decimals and a percent sign.
QString percent(double value);
// A decimal number as a text gives it ("12", "-0.5", "1e3"); "NaN", "Infinity"
// and texts that overflow are not numbers.
std::optional<double> real(const QString &text);
// Digits with an optional sign; a decimal point or an overflow is not a whole number.
std::optional<qint64> whole(const QString &text);

} // namespace ChartTexts
