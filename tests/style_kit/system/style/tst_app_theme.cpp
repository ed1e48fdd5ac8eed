/*
 * Checks the light and dark palettes, the switch between them, the shared active theme and the
 * spelling of colours for style sheets. Most functions build their own AppTheme, so a toggle does
 * not reach the next test; activeHolder alone works on the process-wide holder and puts the
 * built-in theme back before it ends.
 */
#include "style_kit/system/style/theme/app_colors.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QSignalSpy>
#include <QTest>

class TestAppTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsLight()
    {
        AppTheme theme;
        QVERIFY(!theme.isDark());
        // Whole theme data is compared as a value, so the colours checked below are samples on top
        // of it.
        QCOMPARE(theme.themeData(), theme.lightTheme());
        QCOMPARE(theme.dynamicPrimaryColor(), QColor(0xFF1C3C6B));
        QCOMPARE(theme.dynamicGreyColor(), QColor(0xFFF0F2F4));
        QCOMPARE(theme.dynamicCardBgColor(), QColor(0xFFFDFDFD));
        QCOMPARE(theme.dynamicScaffoldBgColor(), QColor(0xFFFFFFFF));
    }

    void toggleNotifiesOncePerSwitch()
    {
        AppTheme theme;
        QSignalSpy spy(&theme, &AppTheme::changed);
        theme.toggleTheme();
        QCOMPARE(spy.count(), 1);
        QVERIFY(theme.isDark());
        QCOMPARE(theme.dynamicPrimaryColor(), QColor(0xFF8D9DB5));
        QCOMPARE(theme.dynamicGreyColor(), QColor(0xFF707070));
        QCOMPARE(theme.dynamicCardBgColor(), QColor(0xFF424242));
        theme.toggleTheme();
        QCOMPARE(spy.count(), 2);
        QVERIFY(!theme.isDark());
        QCOMPARE(theme.themeData(), theme.lightTheme());
    }

    void textBlackFallsBackToBlack()
    {
        AppThemeData light = AppThemeData::light();
        // The text colour is optional. With none set in the light data the theme answers black,
        // while the dark data's own colour is used after the toggle.
        light.bodySmallText.reset();
        AppThemeData dark = AppThemeData::dark();
        dark.bodySmallText = QColor(0xFFABCDEF);
        AppTheme theme(light, dark);
        QCOMPARE(theme.dynamicTextBlack(), QColor(0xFF000000));
        theme.toggleTheme();
        QCOMPARE(theme.dynamicTextBlack(), QColor(0xFFABCDEF));
    }

    void activeHolder()
    {
        // A theme is available before one has been installed, and asking again returns the same
        // object.
        AppTheme *builtIn = AppTheme::active();
        QVERIFY(builtIn);
        QCOMPARE(AppTheme::active(), builtIn);
        {
            // The inner scope destroys this theme while it is still the active one, without a call
            // to setActive first.
            AppTheme installed;
            AppTheme::setActive(&installed);
            QCOMPARE(AppTheme::active(), &installed);
        }
        // A holder that is gone is no longer handed out.
        QCOMPARE(AppTheme::active(), builtIn);
        AppTheme::setActive(nullptr);
        QCOMPARE(AppTheme::active(), builtIn);
    }

    // Style sheets and HTML spell the palette through css(): a wrong digit or a
    // lost leading zero would show another colour with no warning from Qt.
    void cssSpelling_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("css");
        // clang-format off
        QTest::newRow("opaque") << QColor::fromRgba(AppColors::darkText) << "#0E1E35";
        QTest::newRow("leading zeros") << QColor::fromRgba(0xFF00000A) << "#00000A";
        // The alpha is written as 0 to 255 and not as a fraction: 26 stays 26. An opaque colour
        // takes the # form instead.
        QTest::newRow("translucent") << AppColors::withAlpha(AppColors::hint, 26) << "rgba(145,151,157,26)";
        // fromRgba is needed here because QColor's constructor from a QRgb ignores the alpha and
        // would make this opaque black.
        QTest::newRow("transparent") << QColor::fromRgba(AppColors::transparent) << "rgba(0,0,0,0)";
        // clang-format on
    }
    void cssSpelling()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, css);
        QCOMPARE(AppColors::css(colour), css);
        // An opaque colour reads back from its text as the colour written.
        if (colour.alpha() == 255)
            QCOMPARE(QColor::fromString(css).rgb(), colour.rgb());
    }

    void withAlphaKeepsTheColour()
    {
        const QColor tint = AppColors::withAlpha(AppColors::primary, 28);
        QCOMPARE(tint.alpha(), 28);
        // rgb() reports full opacity whatever the alpha is, so this compares red, green and blue
        // alone.
        QCOMPARE(tint.rgb(), QColor(AppColors::primary).rgb());
    }
};

QTEST_MAIN(TestAppTheme)
#include "tst_app_theme.moc"
