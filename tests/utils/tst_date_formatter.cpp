/*
 * Checks two date formatters against tables of input and expected text. Qt Test runs each _data
 * slot first, then calls the slot of the same name once per row, which fetches the columns by
 * name. One formatter turns a QDateTime into day, Indonesian month, year and time; the other turns
 * "year-month" text into an English month and year, or returns nothing and fills an error string.
 * Neither table depends on the clock of the machine.
 */
#include "utils/date_formatter.h"

#include <QTest>
#include <QTimeZone>

class TestDateFormatter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatUpdateTime_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded day and hour")
            << QDateTime(QDate(2024, 8, 5), QTime(9, 7)) << "05 Agu 2024, 09:07";
        QTest::newRow("Indonesian May")
            << QDateTime(QDate(2023, 5, 17), QTime(0, 0)) << "17 Mei 2023, 00:00";
        // The seconds are cut off, not rounded: 23:59:59 must not become midnight of the next
        // year.
        QTest::newRow("end of year")
            << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)) << "31 Des 2024, 23:59";
        // A time with its zone reads in the bank's time, UTC plus 7 hours, whatever
        // the zone of the machine; one without a zone as written.
        QTest::newRow("other zone in the bank's time")
            << QDateTime(QDate(2024, 10, 1), QTime(22, 30), QTimeZone(-5 * 3600))
            << "02 Okt 2024, 10:30";
        QTest::newRow("UTC afternoon")
            << QDateTime(QDate(2026, 12, 16), QTime(13, 51), QTimeZone::utc())
            << "16 Des 2026, 20:51";
        // 19:43 plus 7 hours is 26:43, so 02:43 on the next day, which here also changes the month
        // and the year.
        QTest::newRow("UTC night crosses the day")
            << QDateTime(QDate(2026, 12, 31), QTime(19, 43), QTimeZone::utc())
            << "01 Jan 2027, 02:43";
        QTest::newRow("Jakarta offset kept")
            << QDateTime(QDate(2024, 10, 1), QTime(22, 30), QTimeZone(7 * 3600))
            << "01 Okt 2024, 22:30";
        // A null QDateTime gives an empty text.
        QTest::newRow("invalid") << QDateTime() << "";
    }
    void formatUpdateTime()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(QString, expected);
        QCOMPARE(DateFormatter::formatUpdateTime(dateTime), expected);
    }

    void formatDateMonthYearShort_data()
    {
        QTest::addColumn<QString>("yearMonth");
        QTest::addColumn<QString>("expected"); // empty: a format error
        QTest::newRow("one-digit month") << "2024-3"
                                         << "Mar 2024";
        QTest::newRow("two-digit month") << "2024-12"
                                         << "Dec 2024";
        QTest::newRow("padded month") << "2024-03"
                                      << "Mar 2024";
        QTest::newRow("year alone") << "2024"
                                    << "";
        QTest::newRow("full date") << "2024-01-05"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
        // The month must be checked against 1 to 12 before any date arithmetic, which could carry
        // 13 over into the next year.
        QTest::newRow("month 13 is not next January") << "2024-13"
                                                      << "";
        QTest::newRow("month 0") << "2024-0"
                                 << "";
        QTest::newRow("short year") << "24-3"
                                    << "";
        QTest::newRow("letters") << "2024-x"
                                 << "";
        // QString::toInt() accepts a leading plus sign, so a successful conversion alone does not
        // prove that the month is made of digits.
        QTest::newRow("signed month") << "2024-+3"
                                      << "";
    }
    void formatDateMonthYearShort()
    {
        QFETCH(QString, yearMonth);
        QFETCH(QString, expected);
        // A known starting value shows whether the formatter wrote to the string: success must
        // leave it alone, failure must replace it.
        QString error = QStringLiteral("untouched");
        const std::optional<QString> text = ::formatDateMonthYearShort(yearMonth, &error);
        if (expected.isEmpty()) {
            QCOMPARE(text, std::nullopt);
            // The message ends with the input exactly as given; for the empty row it ends after
            // the colon and blank.
            QCOMPARE(error, QStringLiteral("Invalid date format: ") + yearMonth);
        } else {
            QCOMPARE(text, expected);
            QCOMPARE(error, QStringLiteral("untouched"));
        }
    }
};

QTEST_GUILESS_MAIN(TestDateFormatter)
#include "tst_date_formatter.moc"
