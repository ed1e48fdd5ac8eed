/*
 * Computes padded axis bounds and turns numbers and dates into chart texts. The bounds come from
 * parsing all the texts first, then walking outwards from 0 in steps sized by the largest
 * magnitude. The formatters are independent of one another and hold no state; each takes its
 * locale explicitly or uses locale-free number formatting.
 */
#include "line_chart_utils.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

QLocale indonesian()
{
    return QLocale(QLocale::Indonesian, QLocale::Indonesia);
}

QLocale english()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// Digits of a non-negative magnitude written as a whole number, halves rounded up.
int wholeDigits(double magnitude)
{
    const double rounded = std::round(magnitude);
    // The cast to qint64 is kept to magnitudes it can hold; larger ones get their digit count from
    // the logarithm.
    if (rounded < 1e15)
        return int(QString::number(qint64(rounded)).size());
    return int(std::floor(std::log10(rounded))) + 1;
}

double stepFor(double magnitude)
{
    if (magnitude < 10)
        return 1;
    if (magnitude < 100)
        return 10;
    // 4,500 has four digits and gives 1,000. Rounding comes first, so 999.6 counts as 1000 and
    // also gives 1,000.
    return std::pow(10.0, wholeDigits(magnitude) - 1);
}

} // namespace

std::optional<QMap<QString, double>>
LineChartUtils::calculateMinMaxPadding(const QStringList &values, QString *error)
{
    if (values.isEmpty()) {
        if (error)
            *error = QStringLiteral("No values for the axis bounds");
        return std::nullopt;
    }
    QList<double> numbers;
    numbers.reserve(values.size());
    for (const QString &text : values) {
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        // "NaN", "Infinity" and overflowing texts would leave the bounds
        // without a step, so they count as not numbers at all.
        if (!ok || !std::isfinite(number)) {
            if (error)
                *error = QStringLiteral("A value for the axis bounds is not a number");
            // One bad text rejects the whole list, so bounds are never worked out from only part
            // of the values.
            return std::nullopt;
        }
        numbers.append(number);
    }
    const auto [lowest, highest] = std::minmax_element(numbers.cbegin(), numbers.cend());
    const double min = *lowest;
    const double max = *highest;
    const double step = stepFor(std::max(std::abs(min), std::abs(max)));

    // The counters bound the loops; a step of at least a tenth of the largest
    // magnitude ends them after about eleven rounds anyway.
    double lower = 0;
    // For -25 and 130 the step is 100: lower goes 0, -100 and stops, upper goes 0, 100, 200 and
    // stops. When the lowest value is positive the loop breaks at once and lower stays 0.
    for (int i = 0; i < std::abs(min); ++i) {
        if (lower < min)
            break;
        lower -= step;
    }
    double upper = 0;
    for (int i = 0; i < max; ++i) {
        // The comparison is strict, so a maximum of 200 moves on to 300 and keeps space above it.
        // With a step of 1 the counter can end the loop first: a maximum of 3 gives 3.
        if (upper > max)
            break;
        upper += step;
    }
    return QMap<QString, double>{{QStringLiteral("min"), lower}, {QStringLiteral("max"), upper}};
}

QString LineChartUtils::formatString(DataUnit unit, double value)
{
    // Tested before the unit, so a zero percentage reads "0" and not "0.00%".
    if (std::abs(value) < 0.001)
        return value < 0 ? QStringLiteral("-0") : QStringLiteral("0");
    if (unit == DataUnit::percentage)
        return QString::number(value, 'f', 2) + u'%';

    struct Scale
    {
        double from;
        double divisor;
        const char *suffix;
    };
    // clang-format off
    static constexpr Scale scales[] = {
        {1e13, 1e12, "T"},
        {1e10, 1e9,  "B"},
        {1e7,  1e6,  "M"},
        {1e4,  1e3,  "K"},
    };
    // clang-format on
    for (const Scale &scale : scales) {
        // The largest scale comes first and the first match wins. Each threshold is ten times its
        // divisor, so 9,500 stays "9,500.00" while 12,500 becomes "12.50K".
        if (value >= scale.from)
            return english().toString(value / scale.divisor, 'f', 2) + QLatin1String(scale.suffix);
    }
    return english().toString(value, 'f', 2);
}

QString LineChartUtils::formatThousand(double value)
{
    // llround has no meaningful result for NaN or infinity, so they are shown as zero.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return indonesian().toString(std::llround(value));
}

QString LineChartUtils::formatDateMonthYearIndoShort(const QDateTime &dateTime)
{
    QStringList words =
        indonesian().toString(dateTime.date(), QStringLiteral("dd MMMM yyyy")).split(u' ');
    // The second word is the month, so "Agustus" becomes "Agu". The size check covers an invalid
    // date, whose text is empty and has no second word.
    if (words.size() > 1 && words[1].size() > 3)
        words[1].truncate(3);
    return words.join(u' ');
}

QString LineChartUtils::formatDateTimeMonthYearIndoShort(const QDateTime &dateTime)
{
    return indonesian().toString(dateTime.date(), QStringLiteral("MMM yyyy"));
}

QString LineChartUtils::formatDateTimeMonthYearIndo(const QDateTime &dateTime)
{
    return indonesian().toString(dateTime.date(), QStringLiteral("MMMM yyyy"));
}

QString LineChartUtils::formatDateTimeDateMonthYearIndoShort(const QDateTime &dateTime)
{
    return indonesian().toString(dateTime.date(), QStringLiteral("dd MMM yyyy"));
}

QString LineChartUtils::formatDateTimeAPI(const QDateTime &dateTime)
{
    return QLocale::c().toString(dateTime.date(), QStringLiteral("MM-yyyy"));
}

QString LineChartUtils::compactValue(double value, double range)
{
    // The scale is chosen and the digits written without the sign, which is put back at the end;
    // -1,500 becomes "1.5", then "-1.5", then "-1.5K".
    const double magnitude = std::abs(value);
    QString text;
    QString suffix;
    if (magnitude >= 1e9) {
        text = QString::number(magnitude / 1e9, 'f', 1);
        suffix = QStringLiteral("B");
    } else if (magnitude >= 1e6) {
        text = QString::number(magnitude / 1e6, 'f', 1);
        suffix = QStringLiteral("M");
    } else if (magnitude >= 1e3) {
        text = QString::number(magnitude / 1e3, 'f', 1);
        suffix = QStringLiteral("K");
    } else {
        // One decimal for a range of 1 or more, one more for each factor of
        // ten below that, at most ten.
        const double span = std::abs(range);
        int decimals = 1;
        for (int candidate = 1; candidate <= 10; ++candidate) {
            // A range of 1 passes at the first candidate and gives one decimal; 0.25 fails against
            // 1 but passes against 0.1 and gives two.
            if (span >= std::pow(10.0, 1 - candidate)) {
                decimals = candidate;
                break;
            }
        }
        text = QString::number(magnitude, 'f', decimals);
    }
    // Only a lone zero decimal is dropped: "2.0" becomes "2", while "0.50" stays as it is.
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    if (value < 0)
        text.prepend(u'-');
    // A small negative can round to zero: -0.01 at a range of 1 becomes "0.0", "0", "-0" and
    // finally "0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text + suffix;
}
