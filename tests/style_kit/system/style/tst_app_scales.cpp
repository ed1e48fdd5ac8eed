/*
 * Checks that spacing, text sizes and edge insets follow the window size, and that the bundled
 * fonts resolve. KitMetrics::use sets the window before the scales are read, because AppSpacer and
 * AppTextStyle keep the factors of their first use; cleanup resets this shared state after each
 * row. The expected numbers come from a base unit of 4 and a reference width of 350. Tables of
 * named steps and styles are then run through three windows, one for each pair of factors.
 */
#include "support/kit_metrics.h"

#include "style_kit/system/style/text_style/app_fonts.h"

#include <QFontInfo>
#include <QSpacerItem>
#include <QTest>

#include <functional>
#include <memory>

using StyleGetter = std::function<AppTextStyleData(const AppTextStyle &)>;
// Makes the alias a Qt meta type, so that a data column can carry a member function of
// AppTextStyle and QFETCH can read it back.
Q_DECLARE_METATYPE(StyleGetter)
using LengthGetter = std::function<double(const AppSpacer &)>;
Q_DECLARE_METATYPE(LengthGetter)

namespace {
// The tolerance is absolute and wide enough for expected values rounded to three decimals or more:
// 1366 / 350 is 3.902857, written as 3.90286 below.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-3;
}
} // namespace

class TestAppScales : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after a failed row too, so one row's window does not leak into the next.
    void cleanup() { KitMetrics::reset(); }

    void factors_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<double>("text");
        // Text starts from width / 350. Below 350 wide, spacing is 0.5 and text is multiplied by
        // 0.8; otherwise, at 700 high or less, the values are 0.85 and 0.9; in the remaining case
        // both are 1.
        QTest::newRow("1366x768 desktop") << QSizeF(1366, 768) << 1.0 << 1366.0 / 350;
        QTest::newRow("1280x700 not tall") << QSizeF(1280, 700) << 0.85 << 1280.0 / 350 * 0.9;
        QTest::newRow("320 wide, tall") << QSizeF(320, 800) << 0.5 << 320.0 / 350 * 0.8;
        QTest::newRow("320 wide, short: narrow wins")
            << QSizeF(320, 600) << 0.5 << 320.0 / 350 * 0.8;
        // This row and the two after it pin the limits: 350 no longer counts as narrow, 700 still
        // counts as short, and 701 does not.
        QTest::newRow("exactly 350 wide is not narrow") << QSizeF(350, 800) << 1.0 << 1.0;
        QTest::newRow("exactly 700 high is not tall") << QSizeF(350, 700) << 0.85 << 0.9;
        QTest::newRow("701 high is tall") << QSizeF(800, 701) << 1.0 << 800.0 / 350;
    }
    void factors()
    {
        QFETCH(QSizeF, window);
        QFETCH(double, spacing);
        QFETCH(double, text);
        KitMetrics::use(window);
        QCOMPARE(AppSpacer::instance().screenFactor(), spacing);
        QVERIFY2(near(AppTextStyle::instance().textScaleFactor(), text),
                 qPrintable(QString::number(AppTextStyle::instance().textScaleFactor(), 'f', 5)));
        // The spacing unit is 4 before scaling, so it is 4, 3.4 or 2 for the three spacing
        // factors.
        QCOMPARE(AppSpacer::instance().scaledUnit(), 4.0 * spacing);
    }

    void knownValues()
    {
        KitMetrics::use({1366, 768});
        QCOMPARE(AppSpacer::instance().sm(), 16.0);
        QCOMPARE(AppSpacer::instance().md(), 32.0);
        QVERIFY(near(AppTextStyle::instance().textScaleFactor(), 3.90286));
        // A label is 12 before scaling, and 12 * 3.90286 = 46.834. The paragraph below is 14 *
        // 3.90286 = 54.640.
        QVERIFY(near(AppTextStyle::instance().label().size, 46.834));
        QVERIFY(near(AppTextStyle::instance().paragraph().size, 54.640));

        KitMetrics::use({1280, 700});
        // sm is four units: 4 * 4 * 0.85 = 13.6. The product is not exact in binary, hence near
        // and not QCOMPARE.
        QVERIFY(near(AppSpacer::instance().sm(), 13.6));
        QVERIFY(near(AppTextStyle::instance().textScaleFactor(), 3.29143));

        KitMetrics::use({320, 800});
        QCOMPARE(AppSpacer::instance().sm(), 8.0);
        QVERIFY(near(AppTextStyle::instance().textScaleFactor(), 0.73143));
    }

    // Every step of the table, through the insets and (where one exists) the length getter.
    void steps_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<LengthGetter>("getter");
        // An empty std::function marks a step that can be named in insets but is listed without a
        // length getter; steps() tests for this before calling it.
        const LengthGetter none;
        // "none" is a valid step name with length zero, unlike the empty text, which
        // unknownStepName expects to be refused.
        QTest::newRow("none") << "none" << 0.0 << none;
        QTest::newRow("xxs") << "xxs" << 1.0 << LengthGetter(&AppSpacer::xxs);
        QTest::newRow("xxsm") << "xxsm" << 1.5 << none;
        QTest::newRow("xs") << "xs" << 2.0 << LengthGetter(&AppSpacer::xs);
        QTest::newRow("s") << "s" << 3.0 << LengthGetter(&AppSpacer::s);
        QTest::newRow("sm") << "sm" << 4.0 << LengthGetter(&AppSpacer::sm);
        QTest::newRow("smd") << "smd" << 4.5 << LengthGetter(&AppSpacer::smd);
        QTest::newRow("md") << "md" << 8.0 << LengthGetter(&AppSpacer::md);
        QTest::newRow("lg") << "lg" << 10.0 << LengthGetter(&AppSpacer::lg);
        QTest::newRow("xl") << "xl" << 12.0 << LengthGetter(&AppSpacer::xl);
        QTest::newRow("xxl") << "xxl" << 14.0 << LengthGetter(&AppSpacer::xxl);
        QTest::newRow("xxxl") << "xxxl" << 16.0 << LengthGetter(&AppSpacer::xxxl);
        QTest::newRow("xxxxl") << "xxxxl" << 20.0 << none;
        QTest::newRow("standard") << "standard" << 6.0 << LengthGetter(&AppSpacer::standard);
    }
    void steps()
    {
        QFETCH(QString, step);
        QFETCH(double, multiplier);
        QFETCH(LengthGetter, getter);
        // These windows give the spacing factors 1, 0.85 and 0.5, so a step that skipped the
        // scaling would fail in two of them.
        for (const QSizeF window : {QSizeF(1366, 768), QSizeF(1280, 700), QSizeF(320, 800)}) {
            KitMetrics::use(window);
            const AppSpacer &spacer = AppSpacer::instance();
            const double expected = 4.0 * multiplier * spacer.screenFactor();
            QString error;
            const QMarginsF insets = spacer.edgeInsets().only({.left = step}, &error);
            QVERIFY(error.isEmpty());
            QVERIFY(near(insets.left(), expected));
            // Just the left side was named, so a step must not spill over to the sides that were
            // left out.
            QCOMPARE(insets.top() + insets.right() + insets.bottom(), 0.0);
            if (getter)
                QVERIFY(near(getter(spacer), expected));
        }
    }

    void edgeInsets()
    {
        KitMetrics::use({1366, 768});
        const DimensionEdgeInsets &insets = AppSpacer::instance().edgeInsets();
        // QMarginsF takes left, top, right, bottom. With a factor of 1, sm is 4 * 4 = 16 and md is
        // 4 * 8 = 32.
        QCOMPARE(insets.only({.top = "sm", .bottom = "md"}), QMarginsF(0, 16, 0, 32));
        // The named step sets left and right, here 3 * 4 = 12. Top and bottom were not named and
        // come out as 16, the length of sm.
        QCOMPARE(insets.symmetric("s"), QMarginsF(12, 16, 12, 16));
        QCOMPARE(insets.all().standard(), QMarginsF(24, 24, 24, 24));
        QCOMPARE(insets.all().sm(), QMarginsF(16, 16, 16, 16));
        QCOMPARE(insets.top().s(), QMarginsF(0, 12, 0, 0));
        QCOMPARE(insets.right().xs(), QMarginsF(0, 0, 8, 0));
        QCOMPARE(insets.horizontal().s(), QMarginsF(12, 0, 12, 0));
        QCOMPARE(insets.vertical().sm(), QMarginsF(0, 16, 0, 16));

        KitMetrics::use({320, 800});
        // The instance is asked again after the window change. The standard step is 6 * 4 * 0.5 =
        // 12 here, against 24 in the wide window.
        QCOMPARE(AppSpacer::instance().edgeInsets().all().standard(), QMarginsF(12, 12, 12, 12));
    }

    void unknownStepName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("big") << "big";
        QTest::newRow("empty text is a name too") << "";
        QTest::newRow("case matters") << "SM";
    }
    void unknownStepName()
    {
        QFETCH(QString, name);
        KitMetrics::use({1366, 768});
        const DimensionEdgeInsets &insets = AppSpacer::instance().edgeInsets();
        const QString expected =
            QStringLiteral("Size name \"%1\" is not in the list. Check _Helper class.").arg(name);
        QCOMPARE(DimensionEdgeInsets::validateHelperKey(name), expected);
        // No name at all is allowed and gives an empty message, whereas an empty name is refused.
        // That difference is why the argument is optional.
        QCOMPARE(DimensionEdgeInsets::validateHelperKey(std::nullopt), QString());

        QString error;
        // One unknown name voids the whole result: the valid "sm" for the top is dropped as well,
        // and the margins are zero.
        QCOMPARE(insets.only({.top = "sm", .right = name}, &error), QMarginsF());
        QCOMPARE(error, expected);
        // Without this the message of the first call could satisfy the check on the second.
        error.clear();
        QCOMPARE(insets.symmetric(name, &error), QMarginsF());
        QCOMPARE(error, expected);
    }

    void spacers()
    {
        KitMetrics::use({1366, 768});
        const AppSpacer &spacer = AppSpacer::instance();
        // The item is put into no layout that would delete it, so the test takes ownership.
        const std::unique_ptr<QSpacerItem> vertical(spacer.vHsm());
        // The vH items have height and no width, the vW items the reverse. The Fixed policy keeps
        // a layout from stretching the gap.
        QCOMPARE(vertical->sizeHint(), QSize(0, 16));
        QCOMPARE(vertical->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        const std::unique_ptr<QSpacerItem> horizontal(spacer.vWmd());
        QCOMPARE(horizontal->sizeHint(), QSize(32, 0));
        QCOMPARE(horizontal->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        const std::unique_ptr<QSpacerItem> standard(spacer.vHstandard());
        QCOMPARE(standard->sizeHint(), QSize(0, 24));

        KitMetrics::use({320, 800});
        // The free-style height is taken as given: 20 stays 20 although this window halves the
        // named steps.
        const std::unique_ptr<QSpacerItem> free(AppSpacer::instance().vHFreeStyle(20));
        QCOMPARE(free->sizeHint(), QSize(0, 20));
    }

    void textStyles_data()
    {
        QTest::addColumn<StyleGetter>("getter");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<double>("lineHeight");
        QTest::addColumn<double>("letterSpacing"); // 0: the font's default
        // Gives letter spacing a default of 0, so that just the two styles that set it need to
        // spell it out.
        const auto row = [](const char *name,
                            StyleGetter g,
                            double size,
                            int weight,
                            double height,
                            double spacing = 0.0) {
            QTest::newRow(name) << g << size << weight << height << spacing;
        };
        row("defaultNormal", &AppTextStyle::defaultNormalTextStyle, 15, 400, 1.2);
        row("defaultHeader", &AppTextStyle::defaultHeaderTextStyle, 15, 600, 1.2);
        row("hero", &AppTextStyle::hero, 80, 600, 1.2);
        row("title keeps the normal weight", &AppTextStyle::title, 64, 400, 1.2);
        row("h1", &AppTextStyle::h1, 51, 600, 1.2);
        row("h2", &AppTextStyle::h2, 41, 600, 1.2);
        row("h3", &AppTextStyle::h3, 33, 600, 1.2);
        row("h4", &AppTextStyle::h4, 26, 600, 1.2);
        row("h5", &AppTextStyle::h5, 20, 600, 1.2);
        row("headline", &AppTextStyle::headline, 18, 600, 1.2);
        row("sectionHeader", &AppTextStyle::sectionHeader, 16, 600, 1.2, 0.03);
        row("b1", &AppTextStyle::b1, 16, 400, 1.5);
        row("formInput", &AppTextStyle::formInput, 16, 400, 1.2);
        row("paragraph", &AppTextStyle::paragraph, 14, 400, 1.2, -0.2);
        row("label", &AppTextStyle::label, 12, 400, 1.2);
        row("semiBoldLabel", &AppTextStyle::semiBoldLabel, 12, 600, 1.2);
        row("b2", &AppTextStyle::b2, 12, 400, 1.5);
        row("caption", &AppTextStyle::caption, 11, 400, 1.2);
        row("badge", &AppTextStyle::badge, 10, 400, 1.2);
        row("smallest", &AppTextStyle::smallest, 8, 400, 1.2);
    }
    void textStyles()
    {
        QFETCH(StyleGetter, getter);
        QFETCH(double, size);
        QFETCH(int, weight);
        QFETCH(double, lineHeight);
        QFETCH(double, letterSpacing);
        for (const QSizeF window : {QSizeF(1366, 768), QSizeF(1280, 700), QSizeF(320, 800)}) {
            KitMetrics::use(window);
            const AppTextStyle &scale = AppTextStyle::instance();
            const AppTextStyleData style = getter(scale);
            // The table holds sizes before scaling. A label in the 320x800 window is 12 * 0.73143,
            // about 8.78.
            QVERIFY(near(style.size, size * scale.textScaleFactor()));
            QCOMPARE(style.weight, weight);
            // Weight, line height and letter spacing are compared without the factor: they must be
            // the same in the three windows.
            QCOMPARE(style.height, lineHeight);
            QCOMPARE(style.letterSpacing.value_or(0.0), letterSpacing);
            QCOMPARE(style.family, QStringLiteral("Poppins"));
            QCOMPARE(style.color, QColor(0xFF000000));
        }
    }

    // Later windows change nothing once the scales exist.
    void fixedAtFirstUse()
    {
        KitMetrics::use({1366, 768});
        // Reading the two values creates the scales for the wide window; what follows tries to
        // disturb them.
        const double unit = AppSpacer::instance().scaledUnit();
        const double factor = AppTextStyle::instance().textScaleFactor();

        AppQuery::instance().init({320, 600});
        // A second init on metrics that are already set is ignored, so the first window's size
        // remains.
        QCOMPARE(AppQuery::instance().width(), 1366.0);
        QCOMPARE(AppQuery::instance().height(), 768.0);

        // Even new metrics leave the existing scales alone.
        AppQuery::resetForTests();
        AppQuery::instance().init({320, 600});
        // Scales rebuilt for 320x600 would give a unit of 2 and a text factor of 0.73143 in place
        // of 4 and 3.90286.
        QCOMPARE(AppSpacer::instance().scaledUnit(), unit);
        QCOMPARE(AppTextStyle::instance().textScaleFactor(), factor);
    }

    void derivedWidths()
    {
        // 1200 divides evenly by 2, 3 and 4, so the results can be compared exactly.
        KitMetrics::use({1200, 800});
        const AppQuery &q = AppQuery::instance();
        QCOMPARE(q.screenWidthHalf(), 600.0);
        QCOMPARE(q.screenWidthThird(), 400.0);
        QCOMPARE(q.screenWidthFourth(), 300.0);
        QCOMPARE(q.responsiveHeight(), 520.0);
    }

    void fontsResolve_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::newRow("Poppins regular") << "Poppins" << 400;
        QTest::newRow("Poppins semibold") << "Poppins" << 600;
        QTest::newRow("Mulish regular") << "Mulish" << 400;
        QTest::newRow("Mulish bold") << "Mulish" << 700;
    }
    void fontsResolve()
    {
        QFETCH(QString, family);
        QFETCH(int, weight);
        QVERIFY(AppFonts::registerAll());
        QVERIFY(AppFonts::families().contains(family));
        AppTextStyleData style;
        style.family = family;
        style.weight = weight;
        // QFontInfo reports the font that was matched, not the one asked for. A family or weight
        // that failed to register would show up here as its substitute.
        const QFontInfo info(style.font());
        QCOMPARE(info.family(), family);
        QCOMPARE(info.weight(), weight);
    }

    void textWithoutFamilyUsesTheTypeScaleFamily()
    {
        // Changes the font of the whole application, which a default-made QFont then takes on. It
        // runs as the last function, so no other test here sees the change.
        AppFonts::useAsApplicationDefault();
        QCOMPARE(QFontInfo(QFont()).family(), QStringLiteral("Poppins"));
    }
};

QTEST_MAIN(TestAppScales)
#include "tst_app_scales.moc"
