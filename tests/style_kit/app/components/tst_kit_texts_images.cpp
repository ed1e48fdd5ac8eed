/*
 * Checks the text widgets, pictures, dividers and small extensions by comparing the values they
 * resolve (style, colour, lines, size, state) with expected ones, and in a few cases the pixels
 * they paint. Screen metrics, the image loader and the active theme are shared by the whole
 * process. The first two are set back in cleanup(), while the colour test sets and clears the
 * theme itself. Network images are replaced by FakeLoader, whose gate lets a test hold an answer
 * back, look at the loading state or delete the widget, and then release it.
 */
#include "support/answer_gate.h"
#include "support/kit_metrics.h"

#include "style_kit/app/components/divider/app_custom_divider.h"
#include "style_kit/app/components/divider/app_divider.h"
#include "style_kit/app/components/divider/app_dotted_divider.h"
#include "style_kit/app/components/image/app_asset_image.h"
#include "style_kit/app/components/image/app_cached_image.h"
#include "style_kit/app/components/image/app_image_loader.h"
#include "style_kit/app/components/text/app_rich_text.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/extension/date_time_extension.h"
#include "style_kit/system/extension/string_extension.h"
#include "style_kit/system/style/text_style/app_text_layout.h"
#include "style_kit/system/style/theme/app_theme.h"
#include "style_kit/system/variables/var_style.h"

#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

using TextFactory = std::function<AppText *()>;
// Makes the function type usable as a test data column: QTest stores each cell by its meta type
// and QFETCH reads it back as the same type. StyleGetter needs the same.
Q_DECLARE_METATYPE(TextFactory)
using StyleGetter = std::function<AppTextStyleData(const AppTextStyle &)>;
Q_DECLARE_METATYPE(StyleGetter)

namespace {
// Answers through its gate, with a picture or (for paths ending in "broken") none.
class FakeLoader : public AppImageLoader
{
public:
    // Raised before the gate is reached, so a request counts even while its answer is held back.
    int calls = 0;
    AnswerGate gate;
    // The address is taken by value because the coroutine reads it after co_await. A reference
    // could by then point at a string that is gone.
    QCoro::Task<QImage> load(QUrl url) override
    {
        ++calls;
        co_await gate.wait();
        if (url.path().endsWith(QLatin1String("broken")))
            co_return QImage();
        // A non-null picture stands for success and a null QImage for failure. Its 40 by 20 size
        // differs from the 120 by 80 asked for in cachedImage().
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::red);
        co_return image;
    }
};
} // namespace

class TestKitTextsImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pins the screen size, on which the expected divider width of 1366 rests.
    void init() { KitMetrics::use({1366, 768}); }
    void cleanup()
    {
        KitMetrics::reset();
        // The loaders are locals of the tests, so the installed pointer must not outlast them.
        AppImageLoader::install(nullptr);
    }

    void textKinds_data()
    {
        // Each row holds how to build the text, which style its size must match, and the string,
        // weight and alignment expected. Weight has its own column because a text kind may set one
        // that differs from the style it is based on.
        QTest::addColumn<TextFactory>("make");
        QTest::addColumn<StyleGetter>("style");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("align");
        const int left = Qt::AlignLeft;
        const int centre = Qt::AlignHCenter;
        // Qt::AlignLeading has the same value as Qt::AlignLeft, so the paragraph row compares like
        // the left-aligned ones. The name only records which was meant.
        const int start = Qt::AlignLeading;
        using T = AppText;
        using S = AppTextStyle;
        const auto row =
            [](const char *name, TextFactory f, StyleGetter s, const char *text, int w, int a) {
                QTest::newRow(name) << f << s << QString::fromLatin1(text) << w << a;
            };
        row(
            "label", [] { return T::label("x"); }, &S::label, "x", 400, left);
        // Factories passed as plain function pointers are called with no arguments, so the text
        // they must show is their own name. Those that take a text are wrapped in a lambda that
        // passes "x".
        row("labelCenter", &T::labelCenter, &S::label, "labelCenter", 400, centre);
        row(
            "paragraph", [] { return T::paragraph("x"); }, &S::paragraph, "x", 400, start);
        row(
            "paragraph bold",
            [] { return T::paragraph("x", Qt::AlignRight, {}, true); },
            &S::paragraph,
            "x",
            600,
            int(Qt::AlignRight));
        row(
            "b1", [] { return T::b1("x"); }, &S::b1, "x", 400, left);
        row(
            "b1 weight", [] { return T::b1("x", {}, 300); }, &S::b1, "x", 300, left);
        // Both a weight of 300 and the bold flag are given, and bold decides: 600. The row above
        // shows that 300 holds without the flag.
        row(
            "b1 bold wins", [] { return T::b1("x", {}, 300, true); }, &S::b1, "x", 600, left);
        row(
            "b1Center", [] { return T::b1Center("x"); }, &S::b1, "x", 400, centre);
        row("b2", &T::b2, &S::b2, "b2", 400, left);
        row(
            "caption",
            [] { return T::caption("x", Qt::AlignHCenter); },
            &S::caption,
            "x",
            400,
            centre);
        row(
            "badge", [] { return T::badge("x"); }, &S::badge, "x", 400, left);
        row(
            "smallest", [] { return T::smallest("x"); }, &S::smallest, "x", 400, left);
        row(
            "headline at 400", [] { return T::headline("x"); }, &S::headline, "x", 400, left);
        row(
            "headline bold",
            [] { return T::headline("x", {}, true); },
            &S::headline,
            "x",
            600,
            left);
        row("sectionHeader is bold",
            &T::sectionHeader,
            &S::sectionHeader,
            "sectionHeader",
            600,
            left);
        row("h1 at 400", &T::h1, &S::h1, "h1", 400, centre);
        row(
            "h2 at 400", [] { return T::h2("x"); }, &S::h2, "x", 400, left);
        row("h3 at 400", &T::h3, &S::h3, "h3", 400, left);
        // The one heading among h1 to h5 that is expected at 600 without asking for bold.
        row("h4 keeps 600", &T::h4, &S::h4, "h4", 600, left);
        row(
            "h5 at 400", [] { return T::h5("x"); }, &S::h5, "x", 400, left);
        row("hero at 400", &T::hero, &S::hero, "hero", 400, left);
        row("title", &T::title, &S::title, "title", 400, left);
        row("formInput", &T::formInput, &S::formInput, "formInput", 400, left);
    }
    void textKinds()
    {
        QFETCH(TextFactory, make);
        QFETCH(StyleGetter, style);
        QFETCH(QString, text);
        QFETCH(int, weight);
        QFETCH(int, align);
        // The factories return a bare pointer to a widget without a parent, so the test takes
        // ownership.
        const std::unique_ptr<AppText> t(make());
        const AppTextStyleData expected = style(AppTextStyle::instance());
        QCOMPARE(t->text(), text);
        QCOMPARE(t->effectiveStyle().size, expected.size);
        QCOMPARE(t->effectiveStyle().weight, weight);
        QCOMPARE(t->effectiveStyle().height, 1.2);
        // The mask drops any vertical flags, so only the horizontal part is compared with the
        // column.
        QCOMPARE(int(t->alignment() & Qt::AlignHorizontal_Mask), align);
        QCOMPARE(t->maxLines(), 3);
    }

    void textColour()
    {
        AppTheme theme;
        AppTheme::setActive(&theme);
        const std::unique_ptr<AppText> themed(AppText::paragraph("x"));
        QCOMPARE(themed->effectiveStyle().color, *theme.themeData().bodyLargeText);
        // The same widget is asked again after the toggle, without being rebuilt, so its colour
        // has to follow the active theme and cannot be fixed at construction.
        theme.toggleTheme();
        QCOMPARE(themed->effectiveStyle().color, *theme.darkTheme().bodyLargeText);
        const std::unique_ptr<AppText> given(AppText::label("x", QColor(0xFFB02222)));
        QCOMPARE(given->effectiveStyle().color, QColor(0xFFB02222));

        // A theme without a large body colour leaves the style's black.
        AppThemeData bare = AppThemeData::light();
        bare.bodyLargeText.reset();
        // The bare data serves as both the light and the dark theme, so the result does not depend
        // on which one is in use.
        AppTheme plain(bare, bare);
        AppTheme::setActive(&plain);
        QCOMPARE(themed->effectiveStyle().color, QColor(0xFF000000));
        // Both themes are locals, so the active pointer is cleared before they go out of scope.
        AppTheme::setActive(nullptr);
    }

    void fourthLineIsCut()
    {
        // 2000 characters, far more than three lines of 800 can hold.
        const QString words = QStringLiteral("word ").repeated(400);
        const std::unique_ptr<AppText> t(AppText::label(words));
        t->resize(800, t->heightForWidth(800));
        QVERIFY(t->isElided());
        const double line = t->effectiveStyle().lineHeight();
        // The total is rounded up once, not line by line: with a line height of 14.4, three lines
        // give 43.2 and so 44, where rounding each line first would give 45.
        QCOMPARE(t->height(), int(std::ceil(3 * line)));

        const std::unique_ptr<AppText> shortText(AppText::label("one line"));
        shortText->resize(800, shortText->heightForWidth(800));
        QVERIFY(!shortText->isElided());
        QCOMPARE(shortText->height(), int(std::ceil(line)));

        // Three lines given by line breaks fit; a fourth is cut.
        const std::unique_ptr<AppText> breaks(AppText::label("a\nb\nc\nd"));
        breaks->resize(800, breaks->heightForWidth(800));
        QVERIFY(breaks->isElided());
        QCOMPARE(breaks->height(), int(std::ceil(3 * line)));
        const AppTextLayout layout(breaks->text(), breaks->effectiveStyle(), 3);
        // The line "c" would fit as it is, but it still gets an ellipsis because "d" was dropped
        // after it.
        QCOMPARE(layout.lines(800).last().text, QStringLiteral("c\u2026"));
        const QList<AppTextLayout::Line> cut =
            AppTextLayout(words, t->effectiveStyle(), 3).lines(800);
        QCOMPARE(cut.size(), 3);
        QVERIFY(cut.last().text.endsWith(QChar(0x2026)));
        // The ellipsis counts towards the width, so words must give way to it for the line to stay
        // within 800.
        QVERIFY(cut.last().width <= 800);
    }

    void richText()
    {
        // The base is made 700 on purpose: the rich text must come out at 400, keeping only the
        // size of the base and taking the colour passed beside it.
        const AppTextStyleData base = AppTextStyle::instance().label().withWeight(700);
        const std::unique_ptr<AppRichText> t(new AppRichText("message", base, QColor(0xFF123456)));
        QCOMPARE(t->maxLines(), 20);
        QCOMPARE(t->effectiveStyle().weight, 400);
        QCOMPARE(t->effectiveStyle().color, QColor(0xFF123456));
        QCOMPARE(t->effectiveStyle().size, base.size);
        QCOMPARE(int(t->alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
    }

    void assetImage()
    {
        // A path of spaces counts as blank, and blank wins over the requested 50 by 50: the
        // picture takes no room at all.
        const std::unique_ptr<AppAssetImage> blank(new AppAssetImage("   ", 50, 50));
        QVERIFY(blank->isBlank());
        QCOMPARE(blank->sizeHint(), QSize(0, 0));

        // A path that cannot be found differs from a blank one: a fallback is shown and the
        // requested 80 by 60 is kept, so the page does not shift.
        const std::unique_ptr<AppAssetImage> missing(
            new AppAssetImage("assets/images/nope.png", 80, 60));
        QVERIFY(missing->isShowingFallback());
        QCOMPARE(missing->sizeHint(), QSize(80, 60));
        QCOMPARE(missing->fit(), AppBoxFit::cover);

        const std::unique_ptr<AppAssetImage> real(
            new AppAssetImage("assets/images/default_no_image.png"));
        QVERIFY(!real->isShowingFallback());
        QCOMPARE(real->sizeHint(), QSize(240, 240));
        // One side given: the other follows the picture's shape.
        const std::unique_ptr<AppAssetImage> oneSide(
            new AppAssetImage(":/assets/images/default_no_image.png", std::nullopt, 60));
        QCOMPARE(oneSide->sizeHint(), QSize(60, 60));
        const std::unique_ptr<AppAssetImage> svg(
            new AppAssetImage("assets/icons/search.svg", 48, 48));
        QVERIFY(!svg->isShowingFallback());
    }

    void boxFit_data()
    {
        QTest::addColumn<int>("fit");
        QTest::addColumn<QRectF>("expected");
        // A 200x100 picture in a 100x100 box.
        QTest::newRow("cover") << int(AppBoxFit::cover) << QRectF(-50, 0, 200, 100);
        // The smaller ratio counts: min(100/200, 100/100) = 0.5 gives 100 by 50, centred at y =
        // (100 - 50) / 2 = 25. Cover takes the larger ratio, 1, which leaves 200 by 100, centred
        // at x = (100 - 200) / 2 = -50.
        QTest::newRow("contain") << int(AppBoxFit::contain) << QRectF(0, 25, 100, 50);
        QTest::newRow("fill") << int(AppBoxFit::fill) << QRectF(0, 0, 100, 100);
        // The height already matches, so the scale is 1 and the result equals cover. The unscaled
        // "none" row coincides with it for the same reason.
        QTest::newRow("fitHeight") << int(AppBoxFit::fitHeight) << QRectF(-50, 0, 200, 100);
        QTest::newRow("none") << int(AppBoxFit::none) << QRectF(-50, 0, 200, 100);
        // Never enlarges: the picture is wider than the box, so it shrinks just as contain does.
        QTest::newRow("scaleDown") << int(AppBoxFit::scaleDown) << QRectF(0, 25, 100, 50);
    }
    void boxFit()
    {
        QFETCH(int, fit);
        QFETCH(QRectF, expected);
        QCOMPARE(appFittedRect(AppBoxFit(fit), QSizeF(200, 100), QRectF(0, 0, 100, 100)), expected);
    }

    void cachedImage_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("withLoader");
        QTest::addColumn<int>("finalState");
        // The number of requests the loader should see. A blank address and an absent loader must
        // fail without any, which tells them apart from a load that was tried and failed.
        QTest::addColumn<int>("loads");
        const int loaded = int(AppCachedImage::State::loaded);
        const int failed = int(AppCachedImage::State::failed);
        QTest::newRow("loads") << "https://img.example/a.png" << true << loaded << 1;
        QTest::newRow("load fails") << "https://img.example/broken" << true << failed << 1;
        QTest::newRow("blank address") << "  " << true << failed << 0;
        QTest::newRow("no loader installed") << "https://img.example/a.png" << false << failed << 0;
    }
    void cachedImage()
    {
        QFETCH(QString, url);
        QFETCH(bool, withLoader);
        QFETCH(int, finalState);
        QFETCH(int, loads);
        FakeLoader loader;
        // The gate is shut and the loader installed before the image is created, so that the
        // loading state can be observed before any answer arrives.
        loader.gate.close();
        AppImageLoader::install(withLoader ? &loader : nullptr);
        const std::unique_ptr<AppCachedImage> image(new AppCachedImage(url, 120, 80));
        QCOMPARE(image->sizeHint(), QSize(120, 80));
        if (loads)
            QCOMPARE(image->state(), AppCachedImage::State::loading);
        loader.gate.open();
        // The answer may arrive through the event loop, so the check is repeated while events are
        // processed until the state matches or the time runs out.
        QTRY_COMPARE(int(image->state()), finalState);
        QCOMPARE(loader.calls, loads);
    }

    void cachedImageGoneBeforeAnswer()
    {
        FakeLoader loader;
        loader.gate.close();
        AppImageLoader::install(&loader);
        QPointer<AppCachedImage> image = new AppCachedImage("https://img.example/a.png", 10, 10);
        delete image;
        // The request outlives the widget that made it: one load is still waiting at the gate
        // after the delete.
        QCOMPARE(loader.gate.waitingCount(), 1);
        loader.gate.open(); // the answer finds no image and changes nothing
        QCOMPARE(loader.calls, 1);
    }

    void dividers()
    {
        // The counts fit one dash per full 20 of width: 215 / 20 = 10.75 gives 10, 19.9 gives 0
        // and 25 gives 1.
        QCOMPARE(AppDottedDivider::dashCount(215), 10);
        const QList<QRectF> dashes = AppDottedDivider::dashRects(215, 1.0);
        QCOMPARE(dashes.size(), 10);
        for (const QRectF &d : dashes)
            QCOMPARE(d.size(), QSizeF(10, 1));
        QCOMPARE(dashes.first().left(), 0.0);
        QCOMPARE(dashes.last().right(), 215.0);
        // Ten dashes of 10 leave 115 to share among nine gaps, about 12.78 each, so that the first
        // dash starts at 0 and the last ends exactly at 215.
        const double gap = dashes[1].left() - dashes[0].right();
        QCOMPARE(dashes[9].left() - dashes[8].right(), gap);
        QCOMPARE(AppDottedDivider::dashCount(19.9), 0);
        QVERIFY(AppDottedDivider::dashRects(0, 1.0).isEmpty());
        // A single dash has no gap to stretch, so it stays at the left edge and the remaining 15
        // are left empty.
        QCOMPARE(AppDottedDivider::dashRects(25, 1.0), QList<QRectF>{QRectF(0, 0, 10, 1)});

        const std::unique_ptr<AppDivider> divider(new AppDivider);
        QCOMPARE(divider->sizeHint(), QSize(1366, 8));
        const std::unique_ptr<AppCustomDivider> underline(
            new AppCustomDivider(30, 5, QColor(0xFF4190EF)));
        QCOMPARE(underline->sizeHint(), QSize(30, 5));

        // The bars paint the colours they promise.
        divider->resize(divider->sizeHint());
        QCOMPARE(divider->grab().toImage().pixelColor(3, 3),
                 AppTheme::active()->dynamicGreyColor());
        underline->resize(underline->sizeHint());
        QCOMPARE(underline->grab().toImage().pixelColor(1, 1), QColor(0xFF4190EF));
    }

    void extensions()
    {
        QVERIFY(StringExtension::isNullOrEmpty(std::nullopt));
        // Text made up only of white space counts as empty, tabs and line breaks included, while
        // spaces around a letter do not make it so.
        QVERIFY(StringExtension::isNullOrEmpty(QStringLiteral(" ")));
        QVERIFY(StringExtension::isNullOrEmpty(QStringLiteral("\t\n")));
        QVERIFY(!StringExtension::isNullOrEmpty(QStringLiteral("a")));
        QVERIFY(StringExtension::isNotNullOrEmpty(QStringLiteral(" a ")));

        // A default-constructed QLocale is a copy of the current default, kept so that it can be
        // put back. The month name depends on the locale, and "Mar" needs an English one.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(DateTimeExtension::formatDate(QDate(2024, 3, 5)), QStringLiteral("05 Mar 2024"));
        // An invalid date gives an empty string.
        QCOMPARE(DateTimeExtension::formatDate(QDate()), QString());
        QLocale::setDefault(previous);

        // fromRgba() keeps the alpha of 0x33, whereas building a QColor directly from the number
        // would ignore it and give opaque black.
        QCOMPARE(kBoxShadowSpread.color, QColor::fromRgba(0x33000000));
        QCOMPARE(kBoxShadowSpread.blurRadius, 10.0);
    }
};

QTEST_MAIN(TestKitTextsImages)
#include "tst_kit_texts_images.moc"
