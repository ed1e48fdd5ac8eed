/*
 * Checks the chart helpers that turn raw texts and numbers into axis bounds, axis labels and
 * Indonesian dates. A slot ending in _data fills a table, and Qt Test then runs the slot of the
 * same name once per row, so a new case is normally just a new row. The helpers are called as
 * plain functions with their results compared directly; the slots share no state and can run in
 * any order.
 */
#include "app/components/internal/chart/line/line_chart_utils.h"

#include <QTest>

#include <limits>

class TestLineChartUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected bounds fit a step that is a power of ten with as many digits as the rounded
    // largest magnitude: 420 has three digits, so the step is 100 and the top is 500. Zero stays
    // inside the range, which is why 3, 7, 12 starts at 0 and not at 3.
    void calculateMinMaxPadding_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        // clang-format off
        QTest::newRow("step 10") << QStringList{"3", "7", "12"} << 0.0 << 20.0;
        // A maximum on a whole step gets one step more.
        QTest::newRow("both signs") << QStringList{"-25", "40"} << -30.0 << 50.0;
        // The step does not fall below 1, so 0.8 goes up to 1.
        QTest::newRow("fractions") << QStringList{"0.2", "0.8"} << 0.0 << 1.0;
        // With step 1 the counter stops the loop at a whole extreme itself.
        QTest::newRow("step 1, whole") << QStringList{"2", "5"} << 0.0 << 5.0;
        QTest::newRow("step 1, half") << QStringList{"2", "5.5"} << 0.0 << 6.0;
        QTest::newRow("step 1, negative") << QStringList{"-5", "2"} << -5.0 << 2.0;
        QTest::newRow("step 100") << QStringList{"150", "420"} << 0.0 << 500.0;
        // The step comes from -120, the larger magnitude, although -40 is the maximum. The bottom
        // goes down to -200 and the top stays at 0.
        QTest::newRow("all negative") << QStringList{"-120", "-40"} << -200.0 << 0.0;
        // Zeros alone are valid input and give bounds of equal value, so code that divides by max
        // minus min has to handle 0.
        QTest::newRow("all zero") << QStringList{"0", "0"} << 0.0 << 0.0;
        QTest::newRow("one value") << QStringList{"30"} << 0.0 << 40.0;
        QTest::newRow("five digits") << QStringList{"12345"} << 0.0 << 20000.0;
        // 999.5 rounds to the four digits of 1000.
        QTest::newRow("rounds up a digit") << QStringList{"999.5"} << 0.0 << 1000.0;
        QTest::newRow("billions") << QStringList{"1234567890.5", "5"} << 0.0 << 2e9;
        QTest::newRow("blank around") << QStringList{" 7 "} << 0.0 << 7.0;
        // clang-format on
    }
    void calculateMinMaxPadding()
    {
        QFETCH(QStringList, values);
        QFETCH(double, min);
        QFETCH(double, max);
        const auto bounds = LineChartUtils::calculateMinMaxPadding(values);
        // QVERIFY leaves the slot on failure, so the lines below never dereference an empty
        // optional.
        QVERIFY(bounds.has_value());
        QCOMPARE(bounds->keys(), QStringList({"max", "min"}));
        // QCOMPARE allows doubles a small relative difference, which shrinks to nothing at 0: a
        // bound expected as 0 must be exactly 0.
        QCOMPARE(bounds->value("min"), min);
        QCOMPARE(bounds->value("max"), max);
    }

    void calculateMinMaxPaddingRefuses_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::newRow("empty") << QStringList{};
        // One unreadable entry refuses the whole list; the 12 is not used on its own.
        QTest::newRow("letters") << QStringList{"12", "abc"};
        QTest::newRow("empty text") << QStringList{""};
        QTest::newRow("NaN") << QStringList{"NaN"};
        QTest::newRow("Infinity") << QStringList{"Infinity"};
        // The largest double is about 1.8e308, so this text has digits but no finite value.
        QTest::newRow("overflow") << QStringList{"1e400"};
        QTest::newRow("grouped") << QStringList{"1,000"};
    }
    void calculateMinMaxPaddingRefuses()
    {
        QFETCH(QStringList, values);
        QString error;
        // The error pointer is optional, as the call in calculateMinMaxPadding() shows; when it is
        // given, a refusal must also leave a reason in it.
        QCOMPARE(LineChartUtils::calculateMinMaxPadding(values, &error), std::nullopt);
        QVERIFY(!error.isEmpty());
    }

    // Finance values change suffix at ten times the unit, not at the unit: 9,999.99 stays plain,
    // while 1e4 is divided by 1e3 and gives 10.00K. M, B and T follow the same way at 1e7, 1e10
    // and 1e13.
    void formatString_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // The unit travels through the table as an int, which needs no metatype of its own, and is
        // cast back in formatString().
        const int finance = int(DataUnit::finance);
        const int percentage = int(DataUnit::percentage);
        // clang-format off
        QTest::newRow("below 10K") << finance << 9999.99 << "9,999.99";
        QTest::newRow("half") << finance << 0.5 << "0.50";
        QTest::newRow("10K") << finance << 1e4 << "10.00K";
        // The suffix is chosen before rounding: 9999999 is below 1e7, so it is divided by 1000 to
        // 9999.999 and rounds to 10,000.00K instead of moving on to M.
        QTest::newRow("K rounding") << finance << 9999999.0 << "10,000.00K";
        QTest::newRow("K grouping") << finance << 2345678.0 << "2,345.68K";
        QTest::newRow("10M") << finance << 1e7 << "10.00M";
        QTest::newRow("M top") << finance << 1e10 - 1 << "10,000.00M";
        QTest::newRow("10B") << finance << 1e10 << "10.00B";
        QTest::newRow("12.5B") << finance << 1.25e10 << "12.50B";
        QTest::newRow("10T") << finance << 1e13 << "10.00T";
        // Chosen by the value itself: a negative value is never scaled.
        QTest::newRow("negative") << finance << -50000.0 << "-50,000.00";
        // Below 0.001 in size the text is a bare 0 without decimals or percent sign; 0.001 itself
        // already gets the full format, 0.00 or 0.00%.
        QTest::newRow("tiny finance") << finance << 0.0009 << "0";
        QTest::newRow("tiny percentage") << percentage << 0.0009 << "0";
        QTest::newRow("tiny negative") << finance << -0.0009 << "-0";
        QTest::newRow("zero finance") << finance << 0.0 << "0";
        QTest::newRow("zero percentage") << percentage << 0.0 << "0";
        QTest::newRow("thousandth finance") << finance << 0.001 << "0.00";
        QTest::newRow("thousandth percentage") << percentage << 0.001 << "0.00%";
        QTest::newRow("percentage") << percentage << 12.345 << "12.35%";
        QTest::newRow("percentage 150") << percentage << 150.0 << "150.00%";
        QTest::newRow("negative percentage") << percentage << -3.2 << "-3.20%";
        QTest::newRow("percentage ungrouped") << percentage << 12345.0 << "12345.00%";
        // clang-format on
    }
    void formatString()
    {
        QFETCH(int, unit);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(LineChartUtils::formatString(DataUnit(unit), value), expected);
    }

    void formatThousand_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rounded and grouped") << 1234567.89 << "1.234.568";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("small") << 999.0 << "999";
        QTest::newRow("negative") << -2500.0 << "-2.500";
        // Rounding half to even would give 1.500 here.
        QTest::newRow("half up") << 1500.5 << "1.501";
        QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << "0";
    }
    void formatThousand()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(LineChartUtils::formatThousand(value), expected);
    }

    void dateFormatters_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("expected");
        // The five formatters in their order: day-month-year short, month-year
        // short, month-year long, day-month-year short (locale's abbreviation),
        // the request month.
        QTest::newRow("January")
            << QDate(2024, 1, 5)
            << QStringList{"05 Jan 2024", "Jan 2024", "Januari 2024", "05 Jan 2024", "01-2024"};
        QTest::newRow("May stays whole")
            << QDate(2023, 5, 17)
            << QStringList{"17 Mei 2023", "Mei 2023", "Mei 2023", "17 Mei 2023", "05-2023"};
        QTest::newRow("August")
            << QDate(2024, 8, 31)
            << QStringList{"31 Agu 2024", "Agu 2024", "Agustus 2024", "31 Agu 2024", "08-2024"};
        QTest::newRow("December")
            << QDate(2025, 12, 1)
            << QStringList{"01 Des 2025", "Des 2025", "Desember 2025", "01 Des 2025", "12-2025"};
    }
    void dateFormatters()
    {
        QFETCH(QDate, date);
        QFETCH(QStringList, expected);
        // Half an hour before midnight, so a formatter that moved the time to a zone further east
        // would turn 31 August into September and fail.
        const QDateTime at(date, QTime(23, 30));
        QCOMPARE(LineChartUtils::formatDateMonthYearIndoShort(at), expected[0]);
        QCOMPARE(LineChartUtils::formatDateTimeMonthYearIndoShort(at), expected[1]);
        QCOMPARE(LineChartUtils::formatDateTimeMonthYearIndo(at), expected[2]);
        QCOMPARE(LineChartUtils::formatDateTimeDateMonthYearIndoShort(at), expected[3]);
        QCOMPARE(LineChartUtils::formatDateTimeAPI(at), expected[4]);
    }

    // The range, not the value, decides the decimals of small numbers: one for a range of 1 or
    // more, two for 0.5, three for 0.05. Unlike formatString(), large negative values are scaled
    // too.
    void compactValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("range");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("billions") << 1.5e9 << 2e9 << "1.5B";
        QTest::newRow("millions, whole") << 2e6 << 1e7 << "2M";
        QTest::newRow("thousands") << 2500.0 << 1e4 << "2.5K";
        QTest::newRow("negative millions") << -3.26e6 << 1e7 << "-3.3M";
        QTest::newRow("whole on a wide axis") << 40.0 << 90.0 << "40";
        QTest::newRow("fraction on a wide axis") << 2.5 << 10.0 << "2.5";
        QTest::newRow("tiny negative becomes 0") << -0.04 << 1.0 << "0";
        QTest::newRow("range a tenth") << 0.25 << 0.5 << "0.25";
        QTest::newRow("range a hundredth") << 0.015 << 0.05 << "0.015";
        // Ten decimals are the most these rows reach, and the trailing zero stays, whereas 2e6
        // drops its decimal and reads 2M.
        QTest::newRow("range at the last step") << 2e-9 << 1e-9 << "0.0000000020";
        QTest::newRow("range smaller still") << 0.0 << 1e-12 << "0";
        QTest::newRow("negative range") << 0.5 << -1.0 << "0.5";
        // clang-format on
    }
    void compactValue()
    {
        QFETCH(double, value);
        QFETCH(double, range);
        QFETCH(QString, expected);
        QCOMPARE(LineChartUtils::compactValue(value, range), expected);
    }
};

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestLineChartUtils)
#include "tst_line_chart_utils.moc"
