/*
 * Checks the number keypad and the PIN dots as a user meets them: keys are clicked in a shown
 * window and report through callbacks, and dots are read both as reported colours and as painted
 * pixels. A fixed 400 by 800 metric is set before each test and undone after it, so the expected
 * sizes do not depend on the real screen.
 */
#include "support/kit_metrics.h"

#include "style_kit/app/components/indicator/pin_code_indicator.h"
#include "style_kit/app/components/keypad/app_number_keypad.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QAbstractButton>
#include <QTest>

class TestKeypad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { KitMetrics::use({400, 800}); }
    void cleanup() { KitMetrics::reset(); }

    void keysReportWhatTheyShow()
    {
        QList<int> digits;
        int deletes = 0;
        int fingerprints = 0;
        AppNumberKeypad pad(
            [&](int d) { digits << d; }, [&] { ++deletes; }, [&] { ++fingerprints; }, false, true);
        pad.resize(400, 400);
        pad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pad));
        // Key numbers are positions on the pad, not digits: 11 reports 0, 10 is the fingerprint
        // key and 12 the delete key. Positions 0 and 13 lie outside the pad and give null.
        for (int key : {1, 5, 9, 11, 11})
            QTest::mouseClick(pad.key(key), Qt::LeftButton);
        QCOMPARE(digits, (QList<int>{1, 5, 9, 0, 0})); // the key below 8 is 0, never 11
        QTest::mouseClick(pad.key(10), Qt::LeftButton);
        QTest::mouseClick(pad.key(10), Qt::LeftButton);
        QTest::mouseClick(pad.key(12), Qt::LeftButton);
        QCOMPARE(fingerprints, 2);
        QCOMPARE(deletes, 1);
        QVERIFY(!pad.key(0));
        QVERIFY(!pad.key(13));
        // Each key is 0.24 of the window width high.
        QCOMPARE(pad.key(5)->height(), 96);
    }

    void pinDots_data()
    {
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("amber");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("below zero") << -2 << 0;
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("all") << 6 << 6;
        QTest::newRow("above the length") << 9 << 6;
    }

    void pinDots()
    {
        QFETCH(int, filled);
        QFETCH(int, amber);
        PinCodeIndicator dots(6, filled);
        int count = 0;
        // Each dot must have one of the two colours, so the amber count settles the rest: 9 filled
        // of 6 counts 6, and -2 counts 0.
        for (int i = 0; i < dots.length(); ++i) {
            const QColor c = dots.dotColor(i);
            QVERIFY(c == QColor(0xFFF7B32B) || c == QColor(0xFF91979D));
            count += c == QColor(0xFFF7B32B);
        }
        QCOMPARE(count, amber);
        // The change shows at once in what is painted.
        dots.setFilledCount(1);
        dots.resize(dots.sizeHint());
        const double sm = AppSpacer::instance().sm();
        const QImage image = dots.grab().toImage();
        // With one dot filled, 1.5 sm from the left falls in an amber dot and 4.5 sm in a grey
        // one.
        QCOMPARE(image.pixelColor(int(sm + sm / 2), image.height() / 2), QColor(0xFFF7B32B));
        QCOMPARE(image.pixelColor(int(4 * sm + sm / 2), image.height() / 2), QColor(0xFF91979D));
    }
};

QTEST_MAIN(TestKeypad)
#include "tst_keypad.moc"
