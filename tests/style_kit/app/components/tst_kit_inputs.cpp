/*
 * Checks the text input, its ready-made variants and the search box built along the same lines, by
 * typing, clicking and moving focus in a real active window. Each interactive test hands its
 * widget to Window, waits for ready() and only then acts, because focus is not dependable before
 * the window is active. Look is checked through the colours and border widths the input reports,
 * with the painted pixels sampled once.
 */
#include "support/kit_metrics.h"

#include "style_kit/app/components/input/app_input.h"
#include "style_kit/app/components/input/app_input_icon.h"
#include "style_kit/app/components/input/app_search_box.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

namespace {
const QColor kHint(0xFF91979D);
const QColor kNavy(0xFF1C3C6B);

// A shown, active window holding the input, so focus and clicks behave as on screen.
struct Window
{
    // Owns the window, and through Qt's parent links everything in it, which is why the tests
    // create their inputs with plain new and never delete them.
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();

    explicit Window(QWidget *content)
    {
        auto *column = new QVBoxLayout(host.get());
        // The layout makes the host the parent of the content, so the caller must not delete it or
        // keep using it once this Window is gone.
        column->addWidget(content);
        // Something else to hold focus when the input gives it up.
        auto *other = new QLineEdit;
        other->setObjectName(QStringLiteral("otherField"));
        column->addWidget(other);
        host->resize(600, 200);
        host->show();
        host->activateWindow();
    }
    // Waits until the window is active or the wait times out. It only returns the outcome, so each
    // test has to check it with QVERIFY to be stopped by a failure.
    bool ready() const { return QTest::qWaitForWindowActive(host.get()); }
};
} // namespace

class TestKitInputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { KitMetrics::use({400, 800}); }
    void cleanup() { KitMetrics::reset(); }

    void basicLookAndFocus()
    {
        AppInput *input = AppInput::basic();
        Window window(input);
        QVERIFY(window.ready());
        // Moves focus away first, since the input could otherwise have received it when the window
        // was activated, and the unfocused border would not be seen.
        window.host->findChild<QLineEdit *>("otherField")->setFocus();
        QCOMPARE(input->lineEdit()->placeholderText(), QStringLiteral("Basic Input"));
        QVERIFY(input->lineEdit()->isEnabled());
        QCOMPARE(input->fillColor(), AppTheme::active()->dynamicScaffoldBgColor());
        QCOMPARE(input->textColor(), AppTheme::active()->dynamicTextBlack());
        QCOMPARE(input->currentBorderColor(), kNavy);
        QCOMPARE(input->currentBorderWidth(), 1.0);
        QCOMPARE(input->lineEdit()->palette().color(QPalette::PlaceholderText), kHint);

        QTest::mouseClick(
            input, Qt::LeftButton, {}, QPoint(input->width() / 2, input->height() / 2));
        // Polls because the focus change may need events to be handled first; the border checks
        // after it rely on the focus being there.
        QTRY_VERIFY(input->hasFieldFocus());
        QCOMPARE(input->currentBorderWidth(), 2.0);
        QCOMPARE(input->currentBorderColor(), kNavy);
        // The box paints the 2-px focused border.
        QCOMPARE(input->grab().toImage().pixelColor(input->width() / 2, 1), kNavy);
    }

    void typingAndSubmit()
    {
        QStringList changes;
        QString submitted;
        AppInputOptions o;
        o.hint = QStringLiteral("Name");
        o.borderColor = kNavy;
        o.focusedBorderColor = kNavy;
        o.onChanged = [&](const QString &t) { changes << t; };
        o.onSubmitted = [&](const QString &t) { submitted = t; };
        auto *input = new AppInput(o);
        Window window(input);
        QVERIFY(window.ready());
        input->lineEdit()->setFocus();
        QTest::keyClicks(input->lineEdit(), "ab");
        // The callback runs once per key and gets the whole text so far, not the added letter.
        QCOMPARE(changes, (QStringList{"a", "ab"}));
        QTest::keyClick(input->lineEdit(), Qt::Key_Return);
        QCOMPARE(submitted, QStringLiteral("ab"));
        // Submitting hands over the text and leaves it in the field.
        QCOMPARE(input->text(), QStringLiteral("ab"));
    }

    // Disabled without a tap callback: grey and inert. With one (the date field): a button.
    void disabledStates()
    {
        int taps = 0;
        AppInputOptions o;
        o.hint = QStringLiteral("Off");
        o.enabled = false;
        o.borderColor = QColor(0xFFC2C9D1);
        o.focusedBorderColor = QColor(0xFFC2C9D1);
        auto *inert = new AppInput(o);
        AppInput *date = AppInput::datePicker([&] { ++taps; });
        // Both fields share one window, so that the two disabled states are compared under the
        // same conditions.
        auto *both = new QWidget;
        auto *column = new QVBoxLayout(both);
        column->addWidget(inert);
        column->addWidget(date);
        Window window(both);
        QVERIFY(window.ready());

        QVERIFY(!inert->lineEdit()->isEnabled());
        QCOMPARE(inert->fillColor(), AppTheme::active()->dynamicGreyColor());
        QCOMPARE(inert->textColor(), kHint);
        // The reported colour is not enough: the inner line edit is disabled and paints from the
        // Disabled group of its palette, so the grey must have been set there too.
        QCOMPARE(inert->lineEdit()->palette().color(QPalette::Disabled, QPalette::Text), kHint);
        QTest::mouseClick(inert, Qt::LeftButton, {}, QPoint(20, inert->height() / 2));
        QVERIFY(!inert->hasFieldFocus());

        // The line edit is disabled here as well, yet fill and text keep the normal colours,
        // because the tap callback makes the field usable.
        QVERIFY(!date->lineEdit()->isEnabled());
        QCOMPARE(date->lineEdit()->placeholderText(), QStringLiteral("Date Picker Input"));
        QCOMPARE(date->fillColor(), AppTheme::active()->dynamicScaffoldBgColor());
        QCOMPARE(date->textColor(), AppTheme::active()->dynamicTextBlack());
        QCOMPARE(date->suffixIconWidget()->appIcon(), AppIcon::calendarOutlined());
        QCOMPARE(date->suffixIconWidget()->color(), kHint);
        QCOMPARE(date->currentBorderColor(), QColor(0xFFC2C9D1));
        // A tap on the text or on the calendar icon reaches the field's callback
        // (through the window, so that the widget under the pointer is looked up).
        QWindow *screen = date->window()->windowHandle();
        QTest::mouseClick(screen,
                          Qt::LeftButton,
                          {},
                          date->mapTo(date->window(), QPoint(30, date->height() / 2)));
        QCOMPARE(taps, 1);
        QTest::mouseClick(
            screen,
            Qt::LeftButton,
            {},
            date->mapTo(date->window(), QPoint(date->width() - 20, date->height() / 2)));
        QCOMPARE(taps, 2);
    }

    void suffixTap()
    {
        int taps = 0;
        AppInputOptions o;
        o.suffixIcon = AppIcon::close();
        o.onSuffixTap = [&] { ++taps; };
        o.suffixIconColor = QColor(0xFFB02222);
        auto *input = new AppInput(o);
        Window window(input);
        QVERIFY(window.ready());
        QCOMPARE(input->suffixIconWidget()->color(), QColor(0xFFB02222));
        QTest::mouseClick(input->suffixIconWidget(), Qt::LeftButton);
        QCOMPARE(taps, 1);
        // The prefix widget exists even without an icon and is hidden, so callers can reach it
        // without a null check.
        QVERIFY(input->prefixIconWidget()->isHidden());
    }

    void searchBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("clearShown");
        QTest::newRow("a letter") << "a" << true;
        // Spaces alone do not count as text for the clear icon, while a word with spaces around it
        // does.
        QTest::newRow("only spaces") << "   " << false;
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("spaces around a word") << "  bank " << true;
    }
    void searchBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, clearShown);
        int clears = 0;
        QStringList submitted;
        auto *box = new AppSearchBox(
            "Search", [&] { ++clears; }, [&](const QString &t) { submitted << t; });
        Window window(box);
        QVERIFY(window.ready());
        QCOMPARE(box->currentBorderColor(), AppTheme::active()->dynamicPrimaryColor());
        QCOMPARE(box->prefixIconWidget()->appIcon(), AppIcon::search());
        // The empty box starts without the clear icon, so what is seen after typing is the effect
        // of the typing.
        QVERIFY(!box->isClearShown());
        box->lineEdit()->setFocus();
        QTest::keyClicks(box->lineEdit(), typed);
        QCOMPARE(box->isClearShown(), clearShown);
        QCOMPARE(box->suffixIconWidget()->isVisible(), clearShown);
        QTest::keyClick(box->lineEdit(), Qt::Key_Enter);
        // The text is submitted as typed, outer spaces included, and an empty box still submits
        // once with an empty string.
        QCOMPARE(submitted, QStringList{typed});
        // Without a clear icon there is nothing to click, so those rows end here.
        if (!clearShown)
            return;
        QTest::mouseClick(box->suffixIconWidget(), Qt::LeftButton);
        // One click empties the text, hides the icon again and calls the caller's clear callback
        // exactly once.
        QCOMPARE(box->text(), QString());
        QVERIFY(!box->isClearShown());
        QVERIFY(!box->suffixIconWidget()->isVisible());
        QCOMPARE(clears, 1);
    }

    void searchBoxFollowsTheme()
    {
        AppTheme theme;
        // The box is declared after the theme and so is destroyed first. The toggle below has to
        // reach it through the active theme while it is alive and was never shown.
        AppTheme::setActive(&theme);
        const std::unique_ptr<AppSearchBox> box(new AppSearchBox("Search", [] {}));
        QCOMPARE(box->currentBorderColor(), QColor(0xFF1C3C6B));
        theme.toggleTheme();
        QCOMPARE(box->currentBorderColor(), QColor(0xFF8D9DB5));
        QCOMPARE(box->fillColor(), QColor(0xFF121212));
        // The local theme is about to go out of scope, so it must not stay the active one.
        AppTheme::setActive(nullptr);
    }
};

// Provides main() with a QApplication, which the widgets need, and runs init and cleanup around
// each test and data row.
QTEST_MAIN(TestKitInputs)
#include "tst_kit_inputs.moc"
