// The sign-in pages' size rules at the window sizes that matter, and how the
// portal fetch's failure text is masked before it is printed.
#include "app/components/shared/sign_in/sign_in_scale.h"
#include "app/screen/front/login/service_token_preloader.h"

#include <QTest>

// Four data-driven checks of plain functions: window sizes, heights or texts go in, and numbers or
// masked text are compared. No widget is built, and no state passes from one row to the next.
class TestSignInRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formSizes_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("heightFactor");
        QTest::addColumn<QList<double>>("sizes"); // logo w, logo h, header, body, version
        QTest::newRow("1920 x 1080")
            << QSizeF(1920, 1080) << 1.0 << 1.0 << QList<double>{119.5, 30, 20, 16, 12};
        // Full size starts where both sides reach 0.8 of 1920 x 1080, that is 1536 x 864. The gaps
        // follow the height steps separately, so they can shrink while the fonts stay full.
        QTest::newRow("1536 x 864: full sizes, gaps at 0.85")
            << QSizeF(1536, 864) << 1.0 << 0.85 << QList<double>{119.5, 30, 20, 16, 12};
        // Below that, the scale is the mean of the two ratios: (1536/1920 + 863/1080) / 2 =
        // 0.79954. The logo width 119.5 becomes 95.545, while the height 30 gives 23.99 and is
        // lifted to its floor of 24.
        QTest::newRow("1536 x 863: one pixel short, scaled")
            << QSizeF(1536, 863) << 0.79954 << 0.85 << QList<double>{95.545, 24, 16, 13, 10};
        QTest::newRow("960 x 540: s 0.5, every size at its floor")
            << QSizeF(960, 540) << 0.5 << 0.5 << QList<double>{95, 24, 16, 13, 10};
        // The mean ratio would be about 0.243 here, so the floor of 0.3 applies.
        QTest::newRow("400 x 300: scale at its floor 0.3")
            << QSizeF(400, 300) << 0.3 << 0.5 << QList<double>{95, 24, 16, 13, 10};
        QTest::newRow("3840 x 2160")
            << QSizeF(3840, 2160) << 1.0 << 1.0 << QList<double>{119.5, 30, 20, 16, 12};
        // The mean is 0.85359, above 0.8, yet the width misses 1536, so the sizes are still
        // scaled.
        QTest::newRow("1500 x 1000: between floor and ceiling")
            << QSizeF(1500, 1000) << 0.85359 << 1.0
            << QList<double>{102.004, 25.608, 17.072, 13.657, 10.243};
    }
    void formSizes()
    {
        QFETCH(QSizeF, window);
        QFETCH(double, scale);
        QFETCH(double, heightFactor);
        QFETCH(QList<double>, sizes);
        const SignInScale s = SignInScale::forWindow(window);
        // The expected values in the rows are rounded, so an exact comparison would fail.
        const auto near = [](double a, double b) { return qAbs(a - b) < 0.001; };
        QVERIFY2(near(s.scale, scale), qPrintable(QString::number(s.scale)));
        QCOMPARE(s.heightFactor, heightFactor);
        // The order must match the "sizes" column, because the loop below pairs the values by
        // index.
        const QList<double> actual{s.logoWidth(),
                                   s.logoHeight(),
                                   s.headerFontSize(),
                                   s.bodyFontSize(),
                                   s.versionFontSize()};
        for (int i = 0; i < sizes.size(); ++i)
            QVERIFY2(near(actual[i], sizes[i]), qPrintable(QString::number(actual[i])));
    }

    void heightSteps_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("factor");
        QTest::newRow("599") << 599.0 << 0.5;
        QTest::newRow("600") << 600.0 << 0.6;
        QTest::newRow("699") << 699.0 << 0.6;
        QTest::newRow("700") << 700.0 << 0.7;
        QTest::newRow("799") << 799.0 << 0.7;
        // Each step includes its lower bound, and 800 to 999 share 0.85.
        QTest::newRow("800") << 800.0 << 0.85;
        QTest::newRow("999") << 999.0 << 0.85;
        QTest::newRow("1000") << 1000.0 << 1.0;
    }
    void heightSteps()
    {
        QFETCH(double, height);
        QFETCH(double, factor);
        QCOMPARE(SignInScale::heightFactorFor(height), factor);
        // Adaptive spacing has no floor; responsive spacing keeps 0.8 of its base.
        const SignInScale s{0.3, factor};
        // With base 40 and factor 0.5 the adaptive gap is 20. The responsive one would be 12 at
        // scale 0.3, so its floor of 32 holds whatever the height factor.
        QCOMPARE(s.adaptive(40), 40 * factor);
        QCOMPARE(s.responsive(40), 32.0);
    }

    void copyPaneSizes_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<double>("title");
        QTest::addColumn<double>("detail");
        QTest::newRow("1200 x 800 and up: full") << QSizeF(1366, 800) << 30.0 << 14.0;
        // The smaller ratio decides: 768/800 = 0.96 gives 30 * 0.96 = 28.8 and 14 * 0.96 = 13.44.
        QTest::newRow("height rules: 1366 x 768") << QSizeF(1366, 768) << 28.8 << 13.44;
        // Here 540/800 = 0.675 gives a title of 20.25; the detail would be 9.45 and stops at 10.
        QTest::newRow("960 x 540: the detail at its floor") << QSizeF(960, 540) << 20.25 << 10.0;
        QTest::newRow("600 x 400: the scale at its floor 0.6") << QSizeF(600, 400) << 18.0 << 10.0;
    }
    void copyPaneSizes()
    {
        QFETCH(QSizeF, window);
        QFETCH(double, title);
        QFETCH(double, detail);
        const CopyPaneScale s = CopyPaneScale::forWindow(window);
        QCOMPARE(s.titleFontSize(), title);
        QCOMPARE(s.detailFontSize(), detail);
    }

    void failureTextIsMasked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a URL with the token in its query")
            << "Error transferring http://127.0.0.1:9/forwarder?appId=p2p&token=eyJ.secret.sig"
               " - server replied: Bad Gateway"
            << "Error transferring http://127.0.0.1:9/forwarder?appId=p2p&token=*** - server "
               "replied: Bad Gateway";
        // Without a "token=" in front, the secret can only be found by its value, which is why
        // masked() is given the token too.
        QTest::newRow("the token on its own") << "bad token eyJ.secret.sig in frame"
                                              << "bad token *** in frame";
        QTest::newRow("nothing secret") << "Failed to get token: 502"
                                        << "Failed to get token: 502";
    }
    void failureTextIsMasked()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ServiceTokenPreloader::masked(text, QStringLiteral("eyJ.secret.sig")), expected);
    }
};

QTEST_GUILESS_MAIN(TestSignInRules)
#include "tst_sign_in_rules.moc"
