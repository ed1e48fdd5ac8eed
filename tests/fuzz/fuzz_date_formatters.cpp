// The date texts of the tables: any date-time and any year-month text give a
// text of the documented shape, or nothing with the documented error.
#include "fuzz_support.h"

#include "utils/date_formatter.h"

#include <QRegularExpression>

#include <cstring>

// Drives two formatters from one input: its first eight bytes become a timestamp, and the whole
// input, those bytes included, is split into texts for the year-month formatter. Inputs under
// eight bytes skip the timestamp half.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    if (size >= 8) {
        qint64 msecs = 0;
        std::memcpy(&msecs, data, sizeof msecs);
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
        const QString text = DateFormatter::formatUpdateTime(when);
        // The timestamp can be any 64-bit value, so the year may be negative or longer than four
        // digits.
        static const QRegularExpression updateShape(
            QStringLiteral("^[0-9]{2} [A-Z][a-z]{2} -?[0-9]+, [0-9]{2}:[0-9]{2}$"));
        // Holds both ways: a valid date must give text, an invalid one must give none.
        if (when.isValid() != !text.isEmpty())
            Fuzz::broken("an empty text for a valid date or a text for an invalid one", text);
        if (!text.isEmpty() && !updateShape.match(text).hasMatch())
            Fuzz::broken("update time of another shape", text);
    }
    static const QRegularExpression yearMonth(QStringLiteral("^[0-9]{4}-(0?[1-9]|1[0-2])$"));
    static const QRegularExpression chartShape(QStringLiteral("^[A-Z][a-z]{2} [0-9]{4}$"));
    for (const QString &text : Fuzz::texts(input)) {
        // Declared per text, so a message from an earlier text cannot satisfy the check below.
        QString error;
        const std::optional<QString> label = formatDateMonthYearShort(text, &error);
        if (label) {
            if (!chartShape.match(*label).hasMatch())
                Fuzz::broken("month label of another shape", *label);
            // Surrounding whitespace is tolerated: " 2024-3 " may get a label, "2024-13" may not.
            if (!yearMonth.match(text.trimmed()).hasMatch() && !yearMonth.match(text).hasMatch())
                Fuzz::broken("a label for a text that is no year and month", text);
        } else if (!error.startsWith(QLatin1String("Invalid date format: "))) {
            Fuzz::broken("no label and no error", error);
        }
    }
    return 0;
}
