/*
 * Formats chart numbers as text and parses text into numbers, with an empty optional for input
 * that is not a usable number.
 */
#include "chart_texts.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

QString ChartTexts::amount(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Past what a whole number holds, the largest one stands in.
    constexpr double limit = 9.2e18;
    // Casting a double beyond the qint64 range is undefined, so the clamp must come first; -0.7
    // truncates to "0".
    const qint64 whole = qint64(std::trunc(std::clamp(value, -limit, limit)));
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(whole);
}

QString ChartTexts::percent(double value)
{
    // The value is already in percent and is not scaled: 85.3 gives "85.30%".
    return QString::number(value, 'f', 2) + u'%';
}

std::optional<double> ChartTexts::real(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> ChartTexts::whole(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype start = 0;
    if (trimmed.startsWith(u'+') || trimmed.startsWith(u'-'))
        start = 1;
    // Rejects empty text and a lone sign.
    if (trimmed.size() == start)
        return std::nullopt;
    for (qsizetype i = start; i < trimmed.size(); ++i) {
        if (trimmed.at(i) < u'0' || trimmed.at(i) > u'9')
            return std::nullopt;
    }
    // Only digits remain here, so a failure means overflow.
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}
