/*
 * Checks the kit's elevated, text and icon buttons and its dropdown, mostly through what they
 * report about themselves: resolved colours, label style, size hints and animation state.
 * Table-driven tests hold a factory in each row, so that the matching test builds a fresh widget
 * and compares it with the row's expected look. Press tests replace real time with ManualTimers,
 * which has to exist before the first click, and step it to either side of each change. Sizes rest
 * on the 1366 by 768 metric set before each test, and colours on the active theme unless a test
 * passes or installs its own.
 */
#include "support/kit_metrics.h"
#include "support/manual_timers.h"

#include "style_kit/app/components/button/app_dropdown.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/app/components/button/app_icon_button.h"
#include "style_kit/app/components/button/app_text_button.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using ButtonFactory = std::function<AppElevatedButton *(std::function<void()>)>;
// Lets the factory travel through a test-data column: addColumn and QFETCH store values by their
// registered meta-type.
Q_DECLARE_METATYPE(ButtonFactory)
using OptionalColor = std::optional<QColor>;
// An empty optional and a transparent colour are different results here: colorRules expects the
// first where no colour applies and the second as the fill of an outlined button.
Q_DECLARE_METATYPE(OptionalColor)

namespace {
const QColor kWhite(0xFFFFFFFF);
// Comes from Qt::transparent because QColor built from a QRgb number ignores the alpha byte and is
// opaque, so a literal such as 0x00000000 would give solid black.
const QColor kClear(Qt::transparent);
const QColor kNavy(0xFF1C3C6B);
} // namespace

class TestKitButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and again before each data row, so no row inherits another's
    // metrics. The width of 1366 is what the full-width size hints below are compared with.
    void init() { KitMetrics::use({1366, 768}); }
    void cleanup() { KitMetrics::reset(); }

    void variantColors_data()
    {
        QTest::addColumn<ButtonFactory>("make");
        QTest::addColumn<QString>("label");
        QTest::addColumn<OptionalColor>("fill");
        QTest::addColumn<OptionalColor>("border");
        QTest::addColumn<QColor>("labelColor");
        QTest::addColumn<bool>("outlined");
        QTest::addColumn<bool>("expanded");
        using B = AppElevatedButton;
        // Brings the factories that take a label and a callback to the same shape as those that
        // take a callback alone, by fixing the label to "Given". The inner lambda copies f, since
        // the table outlives this function.
        const auto given = [](AppElevatedButton *(*f)(const QString &, std::function<void()>)) {
            return ButtonFactory(
                [f](std::function<void()> cb) { return f(QStringLiteral("Given"), cb); });
        };
        // The built-in theme's button style gives the primary button its navy fill and border.
        QTest::newRow("primary") << given(&B::primary) << "Given" << OptionalColor(kNavy)
                                 << OptionalColor(kNavy) << kWhite << false << false;
        QTest::newRow("error") << given(&B::error) << "Given" << OptionalColor(QColor(0xFFB02222))
                               << OptionalColor(QColor(0xFFB02222)) << kWhite << false << false;
        QTest::newRow("warning") << given(&B::warning) << "Given"
                                 << OptionalColor(QColor(0xFFF7B32B))
                                 << OptionalColor(QColor(0xFFF7B32B)) << kWhite << false << false;
        // Of the variants in this table, this is the one expected to be expanded as well as
        // outlined. An outlined row has a transparent fill and shows its colour in the border and
        // the label.
        QTest::newRow("outlinedPrimary")
            << given(&B::outlinedPrimary) << "Given" << OptionalColor(kClear)
            << OptionalColor(kNavy) << kNavy << true << true;
        QTest::newRow("secondary")
            << ButtonFactory(&B::secondary) << "Secondary" << OptionalColor(QColor(0xFF94B6D6))
            << OptionalColor(QColor(0xFF94B6D6)) << kWhite << false << false;
        QTest::newRow("primaryLight")
            << ButtonFactory(&B::primaryLight) << "Primary Light"
            << OptionalColor(QColor(0xFF4190EF)) << OptionalColor(QColor(0xFF4190EF)) << kWhite
            << false << false;
        // Fill and border are transparent colours, not empty optionals, and the button does not
        // count as outlined although it looks unfilled.
        QTest::newRow("primaryTransparent")
            << ButtonFactory(&B::primaryTransparent) << "Primary Transparent"
            << OptionalColor(kClear) << OptionalColor(kClear) << kNavy << false << false;
        QTest::newRow("subduedDefault")
            << ButtonFactory(&B::subduedDefault) << "Subdued Default"
            << OptionalColor(QColor(0xFFF0F2F4)) << OptionalColor(QColor(0xFFE0E0E0))
            << QColor(0xFF0E1E35) << false << false;
        QTest::newRow("outlinedCritical")
            << ButtonFactory(&B::outlinedCritical) << "Outlined Critical" << OptionalColor(kClear)
            << OptionalColor(QColor(0xFFB02222)) << QColor(0xFFB02222) << true << false;
        QTest::newRow("outlinedWarning")
            << ButtonFactory(&B::outlinedWarning) << "Outlined Warning" << OptionalColor(kClear)
            << OptionalColor(QColor(0xFFF7B32B)) << QColor(0xFFB98620) << true << false;
    }
    void variantColors()
    {
        QFETCH(ButtonFactory, make);
        QFETCH(QString, label);
        QFETCH(OptionalColor, fill);
        QFETCH(OptionalColor, border);
        QFETCH(QColor, labelColor);
        QFETCH(bool, outlined);
        QFETCH(bool, expanded);
        // The factory returns a button without a parent, so the test owns it and deletes it even
        // when a comparison returns early. The callback is empty because nothing is clicked here.
        const std::unique_ptr<AppElevatedButton> button(make([] {}));
        QCOMPARE(button->text(), label);
        const auto colors = button->colors();
        QCOMPARE(colors.fill, fill);
        QCOMPARE(colors.border, border);
        QCOMPARE(colors.label, labelColor);
        QCOMPARE(button->options().isOutlined, outlined);
        QCOMPARE(button->options().isExpanded, expanded);
        // None of the ready-made variants sets shrink-wrapping, padding or a text style of its
        // own, which is why the label style and the width checked below are the general defaults.
        QVERIFY(!button->options().shrinkWrap);
        QVERIFY(!button->options().padding && !button->options().textStyle);
        QVERIFY(!button->hasIcon());
        QVERIFY(!button->objectName().isEmpty());
        // The label is always weight 500; unless told, in the type scale's label size.
        QCOMPARE(button->labelStyle().weight, 500);
        QCOMPARE(button->labelStyle().size, AppTextStyle::instance().label().size);
        QCOMPARE(button->labelStyle().color, labelColor);
        // Not shrink-wrapped: as wide as the screen.
        QCOMPARE(button->sizeHint().width(), 1366);
    }

    // The colour rules for callers' own combinations, with and without a themed button style.
    void colorRules()
    {
        // resolveColors takes the theme as an argument, so both themes can be compared side by
        // side without touching the active one. The plain copy differs from the branded one only
        // in having no button style.
        AppThemeData plain = AppThemeData::light();
        plain.elevatedButton.reset();
        const AppThemeData branded = AppThemeData::light();
        AppElevatedButton::Options o;

        auto c = AppElevatedButton::resolveColors(o, plain);
        QVERIFY2(!c.fill && !c.border,
                 "a theme without a button style gives no fill and no border");
        // The label colour does not come from the button style: without one it is still the
        // theme's onPrimary.
        QCOMPARE(c.label, branded.onPrimary);

        o.borderColor = QColor(0xFF123456);
        c = AppElevatedButton::resolveColors(o, branded);
        // With no background given, the border colour becomes the fill. The border itself is the
        // theme style's, not the caller's 0xFF123456.
        QCOMPARE(c.fill, OptionalColor(QColor(0xFF123456)));
        QCOMPARE(c.border, OptionalColor(branded.elevatedButton->border));
        c = AppElevatedButton::resolveColors(o, plain);
        // Without a themed style the border stays empty, although the caller named a border
        // colour: that colour alone does not draw a border.
        QCOMPARE(c.border, OptionalColor());

        AppElevatedButton::Options outlined;
        outlined.isOutlined = true;
        outlined.backgroundColor = QColor(0xFFFF0000);
        c = AppElevatedButton::resolveColors(outlined, branded);
        // Being outlined outranks the caller's background: the red is dropped for a transparent
        // fill, and border and label both take the theme's primary colour.
        QCOMPARE(c.fill, OptionalColor(kClear));
        QCOMPARE(c.border, OptionalColor(branded.primary));
        QCOMPARE(c.label, branded.primary);

        AppElevatedButton::Options filledOnly;
        filledOnly.backgroundColor = QColor(0xFF1B658C);
        c = AppElevatedButton::resolveColors(filledOnly, plain);
        QCOMPARE(c.fill, OptionalColor(QColor(0xFF1B658C)));
        // When the theme has no button style, a given background serves as the border colour too,
        // so 0xFF1B658C appears in both places.
        QCOMPARE(c.border, OptionalColor(QColor(0xFF1B658C)));
    }

    void colorsFollowTheTheme()
    {
        // The theme is declared before the button and therefore destroyed after it. It is
        // installed by pointer, so toggling it later reaches a button that already exists.
        AppTheme theme;
        AppTheme::setActive(&theme);
        const std::unique_ptr<AppElevatedButton> button(
            AppElevatedButton::outlinedPrimary("x", [] {}));
        QCOMPARE(button->colors().label, QColor(0xFF1C3C6B));
        theme.toggleTheme();
        // The same button answers with the new colour, without being rebuilt: colours have to be
        // resolved from the active theme, not fixed at construction.
        QCOMPARE(button->colors().label, QColor(0xFF8D9DB5));
        // Withdraws the local theme while it still exists, so the active theme does not point at
        // an object that is gone once this function returns.
        AppTheme::setActive(nullptr);
    }

    void iconAndWidth()
    {
        // One options object serves three buttons and gathers settings on the way: first a blank
        // SVG name, then an icon beside the blank name, then a real SVG name beside the icon.
        AppElevatedButton::Options o;
        o.svgIcon = QStringLiteral("   ");
        o.shrinkWrap = true;
        const auto noop = [] {};
        const std::unique_ptr<AppElevatedButton> blank(new AppElevatedButton("Label", noop, o));
        QVERIFY2(!blank->hasIcon(), "an SVG name of spaces and no icon: the label alone");
        const int labelOnly = blank->sizeHint().width();
        // Shrink-wrapping makes the hint follow the content, not the 1366-wide screen. This width
        // is the base for the icon's share measured next.
        QVERIFY(labelOnly < 1366);

        o.icon = AppIcon::person();
        const std::unique_ptr<AppElevatedButton> withIcon(new AppElevatedButton("Label", noop, o));
        QVERIFY(withIcon->hasIcon());
        // Icon 20 and its right margin of step "xs" (8 at this size).
        QCOMPARE(withIcon->sizeHint().width(), labelOnly + 28);

        o.svgIcon = QStringLiteral("assets/icons/download.svg");
        const std::unique_ptr<AppElevatedButton> svg(new AppElevatedButton("Label", noop, o));
        QVERIFY(svg->hasIcon());
    }

    void pressAnimationSteps()
    {
        // Replaces real waiting for the button's scheduled steps, so that 199 ms and 200 ms can be
        // told apart exactly.
        ManualTimers timers;
        int calls = 0;
        const std::unique_ptr<AppElevatedButton> button(
            AppElevatedButton::error("Go", [&] { ++calls; }));
        button->click();
        // The callback runs within the click itself, before the clock has moved, and does not wait
        // for the animation to end.
        QCOMPARE(calls, 1);
        QCOMPARE(button->animationState(), AppButtonAnimationState::stateShrink);
        QVERIFY(button->isBusy());
        // The steps change at 200 and 400 ms after the press. The advances of 199, 1, 199 and 1
        // stop just before and exactly on each limit, which pins both durations.
        timers.advance(199);
        QCOMPARE(button->animationState(), AppButtonAnimationState::stateShrink);
        timers.advance(1);
        QCOMPARE(button->animationState(), AppButtonAnimationState::stateGrow);
        QVERIFY(button->isBusy());
        timers.advance(199);
        QCOMPARE(button->animationState(), AppButtonAnimationState::stateGrow);
        QVERIFY(button->isBusy());
        timers.advance(1);
        QCOMPARE(button->animationState(), AppButtonAnimationState::stateNormal);
        QVERIFY(!button->isBusy());
        // The state has settled, but the painted scale may still be on its way there, so this
        // waits with the event loop running until it reaches 1.0.
        QTRY_COMPARE(button->currentScale(), 1.0);
        QCOMPARE(calls, 1);
        QCOMPARE(appButtonAnimationScale(AppButtonAnimationState::stateShrink), 0.94);
        QCOMPARE(appButtonAnimationScale(AppButtonAnimationState::stateGrow), 1.04);
    }

    // Presses at 0, 100 and 150 ms: the second only ends the busy spell, the third calls back.
    void pressWhileBusy()
    {
        ManualTimers timers;
        int calls = 0;
        const std::unique_ptr<AppElevatedButton> button(
            AppElevatedButton::primary("Go", [&] { ++calls; }));
        button->click();
        timers.advance(100);
        button->click();
        QCOMPARE(calls, 1);
        // A press during the busy spell is used up by ending it: the callback count stays at 1 and
        // the button is free for the next press.
        QVERIFY(!button->isBusy());
        timers.advance(50);
        button->click();
        QCOMPARE(calls, 2);
        QVERIFY(button->isBusy());
        // The first press's steps still run: its settling ends the busy spell.
        timers.advance(249);
        // The clock stands at 150 + 249 = 399 ms, one short of the first press's settling.
        QVERIFY(button->isBusy());
        timers.advance(1);
        // At 400 ms the first press settles and clears the busy state, although the third press,
        // made at 150 ms, would by its own steps last until 550 ms.
        QVERIFY(!button->isBusy());
        QCOMPARE(calls, 2);
    }

    void pressByMouseAndDestroyWhileBusy()
    {
        ManualTimers timers;
        int calls = 0;
        // QPointer becomes null when the button is deleted, which lets the test delete it by hand
        // halfway and check it afterwards.
        QPointer<AppElevatedButton> button = AppElevatedButton::warning("Go", [&] { ++calls; });
        // The button is never shown or laid out, so it needs a real size for the simulated click
        // to land inside it.
        button->resize(button->sizeHint());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(calls, 1);
        // Both steps, at 200 and 400 ms, are scheduled by the press at once; the second is not
        // started by the first.
        QCOMPARE(timers.pendingCount(), 2);
        delete button;
        // The scheduled steps went with the button.
        QCOMPARE(timers.pendingCount(), 0);
        // 450 ms would pass both step times, so a step left behind by the deleted button would
        // show up here.
        QCOMPARE(timers.advance(450), 0);
        QVERIFY(button.isNull());
    }

    void textButtons_data()
    {
        QTest::addColumn<std::function<AppTextButton *()>>("make");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("color");
        using T = AppTextButton;
        const auto noop = [] {};
        const auto row = [&](const char *name,
                             T *(*f)(std::function<void()>, bool),
                             const char *label,
                             QRgb rgb) {
            // The stored function copies f and noop, because it is called later from textButtons,
            // when the locals of this function no longer exist. The true it passes asks for the
            // arrow.
            QTest::newRow(name) << std::function<T *()>([=] { return f(noop, true); })
                                << QString::fromLatin1(label) << QColor::fromRgba(rgb);
        };
        row("primaryText", &T::primaryText, "Default Text Button", 0xFF000000);
        row("primary", &T::primary, "Primary Text Button", 0xFF1C3C6B);
        row("secondary", &T::secondary, "Secondary Text Button", 0xFF1C3C6B);
        row("critical", &T::critical, "Critical Text Button", 0xFFB02222);
        row("warning", &T::warning, "Warning Text Button", 0xFFF7B32B);
        row("success", &T::success, "Success Text Button", 0xFF3BC14A);
        row("rating", &T::rating, "Rating Text Button", 0xFF88B8FF);
    }
    void textButtons()
    {
        QFETCH(std::function<AppTextButton *()>, make);
        QFETCH(QString, label);
        QFETCH(QColor, color);
        const std::unique_ptr<AppTextButton> button(make());
        QCOMPARE(button->text(), label);
        QCOMPARE(button->labelStyle().color, color);
        QCOMPARE(button->labelStyle().weight, 500);
        QVERIFY(button->options().withArrow);
        // A factory may leave the colour option empty; the arrow is compared with the label colour
        // only where one was set.
        if (button->options().color)
            QCOMPARE(button->arrowColor(), color);
    }

    void textButtonTapAndEllipsis()
    {
        int taps = 0;
        AppTextButton::Options o;
        o.color = QColor(0xFFB02222);
        o.withArrow = true;
        const QString longLabel = QStringLiteral("word ").repeated(200);
        const std::unique_ptr<AppTextButton> button(new AppTextButton(
            longLabel, [&] { ++taps; }, o));
        QCOMPARE(button->arrowColor(), QColor(0xFFB02222));
        QCOMPARE(button->labelStyle().color, QColor(0xFFB02222));
        // The height is asked for at the very width the button then gets, as wrapping depends on
        // it. The cap on lines shows in the result: two line heights, rounded up.
        button->resize(600, button->heightForWidth(600));
        QVERIFY(button->isElided());
        // Two lines at most.
        QCOMPARE(button->height(), int(std::ceil(2 * button->labelStyle().lineHeight())));
        QTest::mouseClick(button.get(), Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    void iconButtons()
    {
        int taps = 0;
        const auto tap = [&] { ++taps; };
        const std::unique_ptr<AppIconButton> bare(
            AppIconButton::transparent(AppIcon::close(), tap));
        QVERIFY(!bare->hasBorder());
        QCOMPARE(bare->options().padding, QMarginsF());
        // With no padding and no ring, the hint is the bare 24-pixel icon.
        QCOMPARE(bare->sizeHint(), QSize(24, 24));
        QCOMPARE(bare->resolvedIconColor(), AppTheme::active()->themeData().icon);

        const std::unique_ptr<AppIconButton> primary(AppIconButton::primary(tap));
        QVERIFY(primary->hasBorder());
        QCOMPARE(primary->icon(), AppIcon::download());
        QCOMPARE(primary->resolvedIconColor(), kWhite);
        // Icon 24, padding "xs" (8) and the 2-px ring on each side.
        QCOMPARE(primary->sizeHint(), QSize(44, 44));
        const std::unique_ptr<AppIconButton> white(AppIconButton::white(tap));
        QCOMPARE(white->sizeHint(), QSize(52, 52));
        QCOMPARE(white->options().backgroundColor, kWhite);
        const std::unique_ptr<AppIconButton> ring(
            AppIconButton::primaryBorder(AppIcon::search(), tap));
        QVERIFY(ring->hasBorder());
        QCOMPARE(ring->options().backgroundColor.alpha(), 0);

        primary->resize(primary->sizeHint());
        QTest::mouseClick(primary.get(), Qt::LeftButton);
        // All four buttons share one counter, so a value of 1 also shows that building and
        // measuring them calls nothing.
        QCOMPARE(taps, 1);
    }

    void dropdown()
    {
        QStringList chosen;
        const std::unique_ptr<AppDropdown> dropdown(
            AppDropdown::primary([&](const QString &t) { chosen << t; }));
        QCOMPARE(dropdown->count(), 5);
        QCOMPARE(dropdown->itemText(4), QStringLiteral("Dropdown Data 5"));
        // Nothing is chosen at first, so the index is -1 and no entry is current; the hint is a
        // separate text, not a sixth entry.
        QCOMPARE(dropdown->currentIndex(), -1);
        QCOMPARE(dropdown->hint(), QStringLiteral("This is Dropdown"));
        QCOMPARE(dropdown->borderColor(), kNavy);
        QCOMPARE(dropdown->sizeHint().width(), 1366);

        dropdown->show();
        QVERIFY(QTest::qWaitForWindowExposed(dropdown.get()));
        dropdown->setFocus();
        // From index -1 the Down key moves to entry 0, and the choice is reported through the
        // callback. The dropdown must be shown and focused before it is sent the key.
        QTest::keyClick(dropdown.get(), Qt::Key_Down);
        QCOMPARE(chosen, QStringList{QStringLiteral("Dropdown Data 1")});

        // A preset is given by its text and becomes the current entry at construction.
        const std::unique_ptr<AppDropdown> preset(
            AppDropdown::primary([](const QString &) {}, "Dropdown Data 3"));
        QCOMPARE(preset->currentText(), QStringLiteral("Dropdown Data 3"));
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestKitButtons)
#include "tst_kit_buttons.moc"
