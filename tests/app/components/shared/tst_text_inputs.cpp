/*
 * Drives the shared text fields from both ends: keys, pastes and clicks go into the line edit,
 * while the screen's own texts go in through the controller. The tests then compare what the field
 * shows, what the controller holds, what the change callback received and which error message
 * stands. The validation rules of the plain and currency fields are also checked through static
 * functions, with no widget built. Tests that need focus, clicks or visibility put the field in a
 * Host and check ready() before touching it. The clipboard is shared by the whole run, so each
 * paste is preceded by setting its text.
 */
#include "support/component_env.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_currency.h"
#include "app/components/shared/input/input_password.h"
#include "app/components/shared/input/input_toggle_action.h"
#include "app/components/shared/input/tform_input_text_field.h"
#include "app/widgets/context_menu.h"
#include "app/widgets/field_icon_button.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

using ComponentEnv::copy;
using ComponentEnv::Host;

// Qt Test keeps table cells as QVariant, so an enum used in addColumn and QFETCH has to be
// declared as a metatype first.
Q_DECLARE_METATYPE(Input::KeyboardType)
Q_DECLARE_METATYPE(InputPasswordStyle)
Q_DECLARE_METATYPE(ContextMenuItemKind)

namespace {

// The parameters hold a plain pointer to the controller, so the caller's controller has to exist
// for as long as the field uses it.
Input::Params inputParams(TextEditingController *controller)
{
    Input::Params p;
    p.placeholder = QStringLiteral("Isi di sini");
    p.controller = controller;
    return p;
}

// Builds the whole sentence the length rules should give, such as the word for "minimum", then 8,
// then the word for "characters", with single spaces between. Comparing the full text means a
// change of word order in the fields fails here too.
QString lengthMessage(const char *key, int n)
{
    return copy(key) + u' ' + QString::number(n) + u' ' + copy("characters");
}

} // namespace

// Qt Test finds the private slots through the meta-object and pairs a test with its table by name:
// a slot x runs once for each row of x_data. Renaming one of a pair without the other leaves the
// test without its rows.
class TestTextInputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once before the other slots, so the environment is ready when the
    // tables look up texts with copy().
    void initTestCase() { ComponentEnv::init(); }

    // Several rows break two rules at once, and the expected message shows which rule is asked
    // first: required, then the exact length, then the rule of the keyboard type.
    void inputValidator_data()
    {
        QTest::addColumn<Input::KeyboardType>("keyboard");
        QTest::addColumn<bool>("required");
        QTest::addColumn<int>("exactLength"); // 0: none
        QTest::addColumn<int>("minLength");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "" passes

        using K = Input::KeyboardType;
        const QString required = copy("required");
        // The message starts with the field's label and ends with the exact length, so it depends
        // on the label set in inputValidator() and on the 16 in the rows below.
        const QString ktp = QStringLiteral("Nomor KTP harus 16 digit");
        QTest::newRow("exact, required, empty: required first")
            << K::number << true << 16 << 0 << 0 << "" << required;
        QTest::newRow("exact, 15 digits")
            << K::number << true << 16 << 0 << 0 << "123456789012345" << ktp;
        QTest::newRow("exact, 16 digits") << K::number << true << 16 << 0 << 0 << "1234567890123456"
                                          << "";
        // "12ab" has four characters instead of 16 and also contains letters; the length message
        // is the one expected.
        QTest::newRow("exact wins over the number rule")
            << K::number << true << 16 << 0 << 0 << "12ab" << ktp;
        // Being optional does not excuse an empty text from a minimum: its length 0 is below 8, so
        // the field fails.
        QTest::newRow("optional, min 8, empty fails")
            << K::text << false << 0 << 8 << 0 << "" << lengthMessage("minimum", 8);
        QTest::newRow("required, empty, min 8: required first")
            << K::text << true << 0 << 8 << 0 << "" << required;
        QTest::newRow("longer than max")
            << K::text << false << 0 << 0 << 5 << "abcdef" << lengthMessage("maximum", 5);
        // The maximum is inclusive: five characters pass where the six of the row above fail.
        QTest::newRow("at max") << K::text << false << 0 << 0 << 5 << "abcde"
                                << "";
        // The address format is checked only when the field is required, so an optional field lets
        // any text through, even a filled-in wrong one.
        QTest::newRow("optional e-mail accepts anything")
            << K::emailAddress << false << 0 << 0 << 0 << "not an address"
            << "";
        QTest::newRow("e-mail") << K::emailAddress << true << 0 << 0 << 0 << "ani@bank.co.id"
                                << "";
        // The format does not have to cover the whole text: words after a complete address do not
        // make it fail.
        QTest::newRow("e-mail with text after it")
            << K::emailAddress << true << 0 << 0 << 0 << "ani@bank.id and more"
            << "";
        QTest::newRow("e-mail without a dot after @")
            << K::emailAddress << true << 0 << 0 << 0 << "ani@bank"
            << copy("email_validation_text");
        QTest::newRow("e-mail with a second @ before the dot")
            << K::emailAddress << true << 0 << 0 << 0 << "ani@b@nk.id"
            << copy("email_validation_text");
        QTest::newRow("phone starting with 0") << K::phone << true << 0 << 0 << 0 << "0812"
                                               << "";
        QTest::newRow("phone not starting with 0")
            << K::phone << true << 0 << 0 << 0 << "812" << copy("phone_validation_text");
        // The same "812" fails in the row above; the one difference is that the field is not
        // required.
        QTest::newRow("optional phone skips the rule") << K::phone << false << 0 << 0 << 0 << "812"
                                                       << "";
        QTest::newRow("number with letters")
            << K::number << true << 0 << 0 << 0 << "12a" << copy("number_validation_text");
        // These two characters are digits to Unicode and to QChar::isDigit(), but the number rule
        // accepts just 0 to 9. A check built on isDigit() would let them pass.
        QTest::newRow("number with Arabic-Indic digits")
            << K::number << true << 0 << 0 << 0 << QStringLiteral("\u0661\u0662")
            << copy("number_validation_text");
    }

    // Runs one row against the static rule function, so no widget, focus or event loop takes part.
    void inputValidator()
    {
        QFETCH(Input::KeyboardType, keyboard);
        QFETCH(bool, required);
        QFETCH(int, exactLength);
        QFETCH(int, minLength);
        QFETCH(int, maxLength);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Input::Params p;
        p.keyboardType = keyboard;
        p.label = QStringLiteral("Nomor KTP");
        p.isRequired = required;
        // A zero in the table means that the row sets no such rule. It is left out rather than
        // assigned, because an assigned 0 could be taken as a real length of zero.
        if (exactLength)
            p.exactLength = exactLength;
        if (minLength)
            p.minLength = minLength;
        if (maxLength)
            p.maxLength = maxLength;
        // No message becomes an empty string here, which is why "" in the expected column means
        // that the text passes.
        QCOMPARE(Input::validationMessageFor(p, text).value_or(QString()), expected);
    }

    // Follows one text through the field: a key reaches the controller, then the callback, then
    // the error label, while a text set on the controller goes the other way and skips the
    // callback.
    void inputChecksItselfAfterTyping()
    {
        TextEditingController controller;
        QStringList changes;
        Input::Params p = inputParams(&controller);
        p.isRequired = true;
        p.keyboardType = Input::KeyboardType::phone;
        p.onChanged = [&](const QString &t) { changes << t; };
        auto *form = new Form;
        auto *input = new Input(p, form);
        (new QVBoxLayout(form))->addWidget(input);
        Host host(form);
        QVERIFY(host.ready());
        // The field is required and empty, yet shows no error: it waits for the first change
        // before judging itself.
        QVERIFY(!input->hasError());

        QTest::keyClicks(input->lineEdit(), QStringLiteral("8"));
        QCOMPARE(controller.text(), QStringLiteral("8"));
        QCOMPARE(changes, QStringList{QStringLiteral("8")});
        // "8" satisfies the required rule but does not start with 0, so it is the phone message
        // that appears after the very first key.
        QCOMPARE(input->errorText().value_or(QString()), copy("phone_validation_text"));
        QVERIFY(input->errorLabel()->isVisible());

        // The new text starts with 0, and the old error goes away without a call to validate(): a
        // change made by the screen is checked as well.
        controller.setText(QStringLiteral("0812"));
        QVERIFY(!input->hasError());
        // The screen's own change is shown but not reported.
        QCOMPARE(input->lineEdit()->text(), QStringLiteral("0812"));
        QCOMPARE(changes.size(), 1);
    }

    // The digit filter and the maximum hold for typing and pasting, but not for a text the screen
    // sets through the controller.
    void numberInputKeepsDigitsOnly()
    {
        TextEditingController controller;
        Input::Params p = inputParams(&controller);
        p.keyboardType = Input::KeyboardType::number;
        p.maxLength = 5;
        auto *input = new Input(p);
        Host host(input);
        QVERIFY(host.ready());
        QLineEdit *line = input->lineEdit();
        line->setFocus();

        // The keys arrive one by one, and each letter is dropped without disturbing the digits
        // around it, which leaves 1, 2 and 3.
        QTest::keyClicks(line, QStringLiteral("1a2b3"));
        QCOMPARE(controller.text(), QStringLiteral("123"));

        // A pasted text of letters is ignored; digits within it are kept.
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        line->paste();
        QCOMPARE(controller.text(), QStringLiteral("123"));
        // The paste is filtered, not refused as a whole: "x4y" shrinks to "4", which goes in at
        // the cursor behind "123".
        QApplication::clipboard()->setText(QStringLiteral("x4y"));
        line->paste();
        QCOMPARE(controller.text(), QStringLiteral("1234"));

        // Typing stops at the maximum.
        QTest::keyClicks(line, QStringLiteral("567"));
        // Four of the five places were taken, so the 5 still fits, and the 6 and 7 are dropped.
        QCOMPARE(controller.text(), QStringLiteral("12345"));

        // A longer text set by the screen is kept, and the rule names it.
        controller.setText(QStringLiteral("1234567"));
        // Cutting this text to five digits would silently change the screen's value. All seven
        // stay, and validate() is what reports them.
        QCOMPARE(line->text(), QStringLiteral("1234567"));
        QVERIFY(!input->validate());
        QCOMPARE(input->errorText().value_or(QString()), lengthMessage("maximum", 5));
    }

    // A one-line field draws a line break or a tab as a space; what it holds,
    // and so what a form sends, is that space, not the hidden character.
    void pasteIntoOneLineKeepsWhatIsShown_data()
    {
        // For the text keyboard the held value begins with "Ab ", which the test types before it
        // pastes. This shows that the paste joins the existing text instead of replacing it.
        QTest::addColumn<Input::KeyboardType>("keyboard");
        QTest::addColumn<bool>("masked");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("held");

        using K = Input::KeyboardType;
        QTest::newRow("line break") << K::text << false << QStringLiteral("Siti\nAminah")
                                    << QStringLiteral("Ab Siti Aminah");
        QTest::newRow("tab") << K::text << false << QStringLiteral("Siti\tAminah")
                             << QStringLiteral("Ab Siti Aminah");
        // A carriage return and a line feed are two characters and become two spaces, hence the
        // double space at the end of the expected text.
        QTest::newRow("Windows line end")
            << K::text << false << QStringLiteral("Siti\r\n") << QStringLiteral("Ab Siti  ");
        QTest::newRow("Unicode separators")
            << K::text << false << QStringLiteral("a\u2028b\u2029c") << QStringLiteral("Ab a b c");
        // Guards against a filter that is too eager: ordinary punctuation and accented letters
        // must come through unchanged.
        QTest::newRow("apostrophe and diacritics stay")
            << K::text << false << QStringLiteral("Ma'ruf Désirée")
            << QStringLiteral("Ab Ma'ruf Désirée");
        QTest::newRow("masked text too")
            << K::text << true << QStringLiteral("x\ny") << QStringLiteral("Ab x y");
        // Here the break does not turn into a space, since the digit filter would not accept one:
        // "12", a break and "34" close up to "1234".
        QTest::newRow("digits only: the break is dropped as any other letter")
            << K::number << false << QStringLiteral("12\n34") << QStringLiteral("1234");
    }
    void pasteIntoOneLineKeepsWhatIsShown()
    {
        QFETCH(Input::KeyboardType, keyboard);
        QFETCH(bool, masked);
        QFETCH(QString, pasted);
        QFETCH(QString, held);

        TextEditingController controller;
        QStringList changes;
        Input::Params p = inputParams(&controller);
        p.keyboardType = keyboard;
        p.onChanged = [&](const QString &t) { changes << t; };
        auto *input = new Input(p);
        Host host(input);
        QVERIFY(host.ready());
        QLineEdit *line = input->lineEdit();
        // The echo mode changes just the drawing. QLineEdit::text() still returns the real
        // characters, so the same comparison works for masked rows.
        if (masked)
            line->setEchoMode(QLineEdit::Password);
        line->setFocus();
        // The window system may deliver focus a little later, so the test waits for it before
        // sending the paste shortcut as a key press.
        QTRY_VERIFY(line->hasFocus());
        // A number field would drop the letters and the space, so its row expects no prefix and
        // none is typed.
        if (keyboard == Input::KeyboardType::text)
            QTest::keyClicks(line, QStringLiteral("Ab "));
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(line->text(), held);
        QCOMPARE(controller.text(), held);
        // Has to come before last(), which must not be called on an empty list.
        QVERIFY(!changes.isEmpty());
        QCOMPARE(changes.last(), held);
        // Typing goes on from the text shown.
        QTest::keyClick(line, Qt::Key_End);
        QTest::keyClicks(line, QStringLiteral("9"));
        QCOMPARE(controller.text(), held + u'9');
    }

    // A pasted page stops at the field's maximum: its own, or the usual one of
    // a one-line field, so that no search or name grows past what a server takes.
    void pasteStopsAtTheMaximum_data()
    {
        QTest::addColumn<int>("maxLength"); // 0: none given
        QTest::addColumn<int>("kept");
        // The search and name rows pair a constant with a literal 100, so changing either constant
        // fails the test. The last row compares the default with itself and would follow such a
        // change.
        QTest::newRow("search box") << Input::kSearchMaxLength << 100;
        QTest::newRow("name") << Input::kNameMaxLength << 100;
        QTest::newRow("NIK") << 16 << 16;
        QTest::newRow("no maximum given") << 0 << Input::kDefaultMaxLength;
    }
    void pasteStopsAtTheMaximum()
    {
        QFETCH(int, maxLength);
        QFETCH(int, kept);
        TextEditingController controller;
        Input::Params p = inputParams(&controller);
        // With 0 the parameter is left unset, so the field has to fall back on its default
        // maximum.
        if (maxLength)
            p.maxLength = maxLength;
        auto *input = new Input(p);
        Host host(input);
        QVERIFY(host.ready());
        QLineEdit *line = input->lineEdit();
        line->setFocus();
        QTRY_VERIFY(line->hasFocus());
        // The pasted text has to be longer than every maximum in the table, or the cut would not
        // show.
        QApplication::clipboard()->setText(QString(10000, QLatin1Char('7')));
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(controller.text().size(), kept);
        // Typing past it adds nothing.
        QTest::keyClicks(line, QStringLiteral("12"));
        QCOMPARE(controller.text().size(), kept);
    }

    // Covers two ways of taking a field out of use: a disabled one shows its text but refuses
    // keys, and a hidden one takes no room and does not hold up validation.
    void disabledAndHiddenInput()
    {
        TextEditingController controller(QStringLiteral("tetap"));
        int changes = 0;
        Input::Params p = inputParams(&controller);
        p.isDisabled = true;
        p.isRequired = true;
        p.onChanged = [&](const QString &) { ++changes; };
        auto *input = new Input(p);
        Host host(input);
        QVERIFY(host.ready());
        QVERIFY(input->lineEdit()->isReadOnly());
        QCOMPARE(input->lineEdit()->palette().color(QPalette::Text), InputColors::hint);
        // The key goes straight to the line edit, so it is the read-only state that has to stop
        // it. Neither the text nor the counter may move.
        QTest::keyClicks(input->lineEdit(), QStringLiteral("x"));
        QCOMPARE(controller.text(), QStringLiteral("tetap"));
        QCOMPARE(changes, 0);

        // A screen rebuilding with isDisabled false: editable at once.
        input->setIsDisabled(false);
        QCOMPARE(input->lineEdit()->palette().color(QPalette::Text), InputColors::text);
        input->lineEdit()->setFocus();
        QTest::keyClicks(input->lineEdit(), QStringLiteral("!"));
        // The count is exactly 1: the refused key and the switch to editable have not been
        // reported as changes, just the typed "!".
        QCOMPARE(changes, 1);

        TextEditingController empty;
        Input::Params hiddenParams = inputParams(&empty);
        hiddenParams.isHidden = true;
        hiddenParams.isRequired = true;
        auto *hidden = new Input(hiddenParams, host.window());
        host.window()->layout()->addWidget(hidden);
        QVERIFY(!hidden->isVisible());
        QCOMPARE(hidden->sizeHint(), QSize(0, 0));
        // This field is required and empty, which would normally fail. Hidden fields pass, since a
        // user could not fill in what is not shown.
        QVERIFY(hidden->validate());
    }

    // The expected texts follow from three steps: keep the digits, read them as one 64-bit number,
    // and write that number with a dot before each group of three.
    void currencyFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed digits") << "1234567"
                                      << "1.234.567";
        QTest::newRow("pasted with commas") << "1,234,567"
                                            << "1.234.567";
        // A comma does not start decimals. Dropping it from "1500,5" joins the digits to 15005,
        // shown as "15.005", so the amount grows tenfold.
        QTest::newRow("decimal comma dropped") << "1500,5"
                                               << "15.005";
        // This is what stands in the field when a 5 is typed behind "1.234": the old dot is
        // removed and the groups are counted anew from the right.
        QTest::newRow("regrouped after an edit") << "1.2345"
                                                 << "12.345";
        // Reading the digits as a number removes the zeros in front; the row below shows that a
        // single zero survives.
        QTest::newRow("leading zeros") << "000120"
                                       << "120";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("16 digits") << "1234567890123456"
                                   << "1.234.567.890.123.456";
        // This is 2^63 - 1. A conversion by way of double would round it up to a number ending in
        // 808, so the row also proves that integers are used throughout.
        QTest::newRow("largest 64-bit") << "9223372036854775807"
                                        << "9.223.372.036.854.775.807";
        // Nothing readable: left as typed.
        QTest::newRow("only dots") << "..."
                                   << "...";
        // One more than the row above no longer fits a signed 64-bit integer, so the text stays
        // ungrouped instead of wrapping round or being cut.
        QTest::newRow("beyond 64 bits") << "9223372036854775808"
                                        << "9223372036854775808";
    }

    // The field is built on the stack and not shown: the regrouping hangs on the controller's
    // change, so it needs neither a window nor focus.
    void currencyFormat()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TextEditingController controller;
        InputCurrency::Params p;
        p.controller = &controller;
        InputCurrency input(p);
        // The field answers this call by writing the grouped text back to the controller before
        // setText() returns, so the next line can already read it.
        controller.setText(text);
        QCOMPARE(controller.text(), shown);
        QCOMPARE(input.lineEdit()->text(), shown);
        // Added dots make the text longer, so the cursor has to be moved to the new end. Left at
        // its old place, the next key would land inside the amount.
        QCOMPARE(controller.cursorPosition(), int(shown.size()));
    }

    void currencyAmountRoundTrip()
    {
        // The amount a screen gets back by stripping the dots is the one typed.
        const QString amount = QStringLiteral("9876543210987654");
        // A missing result becomes an empty string, which the comparison below then reports.
        const QString grouped = InputCurrency::formatAmount(amount).value_or(QString());
        QCOMPARE(grouped, QStringLiteral("9.876.543.210.987.654"));
        // QString::remove() changes the string it is called on, so it works on a temporary copy
        // and the grouped text stays usable for the next check.
        QCOMPARE(QString(grouped).remove(u'.'), amount);
        bool ok = false;
        // toLongLong() returns 0 when it fails, so ok is checked as well to show that the digits
        // were really read.
        QCOMPARE(QString(grouped).remove(u'.').toLongLong(&ok), 9876543210987654LL);
        QVERIFY(ok);
    }

    void currencyTypingAndPasting()
    {
        TextEditingController controller;
        QStringList changes;
        InputCurrency::Params p;
        p.controller = &controller;
        p.isRequired = true;
        p.onChanged = [&](const QString &t) { changes << t; };
        auto *input = new InputCurrency(p);
        Host host(input);
        QVERIFY(host.ready());
        QLineEdit *line = input->lineEdit();
        line->setFocus();

        // Each key is regrouped before the next one arrives: "123" becomes "1.234" with the 4, and
        // "123.456" becomes "1.234.567" with the 7.
        QTest::keyClicks(line, QStringLiteral("1234567"));
        QCOMPARE(controller.text(), QStringLiteral("1.234.567"));
        QCOMPARE(line->text(), QStringLiteral("1.234.567"));
        // Seven digits and two dots make nine characters, so the cursor is behind the last digit.
        QCOMPARE(line->cursorPosition(), 9);
        // The callback gets the text as typed, before the regrouping.
        QCOMPARE(changes.last(), QStringLiteral("123.4567"));

        // Line edit and controller are both emptied, so that the paste starts from nothing and is
        // not added to the previous amount.
        line->clear();
        controller.clear();
        // The letters, the space and the commas all go, leaving 2500000, which is then grouped
        // with dots.
        QApplication::clipboard()->setText(QStringLiteral("Rp 2,500,000"));
        line->paste();
        QCOMPARE(controller.text(), QStringLiteral("2.500.000"));

        // Letters typed into the amount are ignored.
        QTest::keyClicks(line, QStringLiteral("abc"));
        QCOMPARE(controller.text(), QStringLiteral("2.500.000"));

        // Deleting everything: empty, and only the required rule speaks.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QCOMPARE(controller.text(), QString());
        // An empty amount contains no number either, but the number message must not appear in
        // place of the required one.
        QCOMPARE(input->errorText().value_or(QString()), copy("required"));
    }

    void currencyValidator_data()
    {
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("optional, empty") << false << ""
                                         << "";
        QTest::newRow("required, empty") << true << "" << copy("required");
        // The validator sees the text with its grouping dots, so the number rule has to accept
        // them.
        QTest::newRow("grouped") << true << "1.500.000"
                                 << "";
        QTest::newRow("letters set by the screen")
            << false << "12a" << copy("number_validation_text");
    }

    void currencyValidator()
    {
        QFETCH(bool, required);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        InputCurrency::Params p;
        p.isRequired = required;
        QCOMPARE(InputCurrency::validationMessageFor(p, text).value_or(QString()), expected);
    }

    // Destroys the field before its controller, as happens when a screen keeps the controller and
    // drops the widget. The field has to take its listener off the controller, or the next change
    // would call into a destroyed object.
    void currencyStopsListeningWhenGone()
    {
        TextEditingController controller;
        {
            InputCurrency::Params p;
            p.controller = &controller;
            InputCurrency input(p);
        }
        // Four digits are the shortest text that grouping would alter, so an unchanged "1234"
        // shows that nothing is listening any more.
        controller.setText(QStringLiteral("1234"));
        QCOMPARE(controller.text(), QStringLiteral("1234"));
    }

    // The two styles differ in looks, so one test body runs for both and expects the same
    // behaviour.
    void passwordMasksAndValidatesOnFormOnly_data()
    {
        QTest::addColumn<InputPasswordStyle>("style");
        QTest::newRow("primary") << InputPasswordStyle::primary;
        QTest::newRow("secondary") << InputPasswordStyle::secondary;
    }

    void passwordMasksAndValidatesOnFormOnly()
    {
        QFETCH(InputPasswordStyle, style);
        TextEditingController controller;
        InputPassword::Params p;
        p.controller = &controller;
        p.isRequired = true;
        p.style = style;
        auto *form = new Form;
        // Nothing registers the field with the form here; being built as its child is enough for
        // form->validate() to reach it.
        auto *password = new InputPassword(p, form);
        (new QVBoxLayout(form))->addWidget(password);
        Host host(form);
        QVERIFY(host.ready());
        QVERIFY(password->isMasked());
        QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Password);
        QTest::mouseClick(password->toggleButton(), Qt::LeftButton);
        QVERIFY(!password->isMasked());
        QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Normal);

        password->lineEdit()->setFocus();
        QTest::keyClicks(password->lineEdit(), QStringLiteral("a"));
        QTest::keyClick(password->lineEdit(), Qt::Key_Backspace);
        // The field is required and has just been emptied, the point at which a plain Input would
        // show its error. The password field stays quiet until the form asks.
        QVERIFY(!password->hasError()); // no check on interaction
        QVERIFY(!form->validate());
        // The message of the other fields, in the app's language.
        QCOMPARE(password->errorText().value_or(QString()), copy("required"));
    }

    // The field starts locked, with its line edit disabled and drawn in the hint colour. The edit
    // button unlocks it, and from then on it is validated like an entry field.
    void toggleActionUnlocksForEditing()
    {
        TextEditingController controller(QStringLiteral("lama@bank.id"));
        InputToggleAction::Params p;
        p.controller = &controller;
        p.label = QStringLiteral("Email");
        auto *field = new InputToggleAction(p);
        Host host(field);
        QVERIFY(host.ready());
        QVERIFY(!field->isEditable());
        QVERIFY(!field->lineEdit()->isEnabled());
        QCOMPARE(field->lineEdit()->palette().color(QPalette::Text), InputColors::hint);
        QTest::keyClicks(field->lineEdit(), QStringLiteral("x"));
        QCOMPARE(controller.text(), QStringLiteral("lama@bank.id"));

        QTest::mouseClick(field->editButton(), Qt::LeftButton);
        QVERIFY(field->isEditable());
        QCOMPARE(field->lineEdit()->palette().color(QPalette::Text), InputColors::text);
        // Selecting the old address first makes the typed text replace it instead of being added
        // to it.
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), QStringLiteral("baru@bank"));
        QCOMPARE(controller.text(), QStringLiteral("baru@bank"));
        // Neither a keyboard type nor isRequired was set above, so the address rule seen here and
        // the required rule below come from this field's own defaults. "baru@bank" fails because
        // no dot follows the @.
        QVERIFY(!field->validate());
        QCOMPARE(field->errorText().value_or(QString()), copy("email_validation_text"));
        controller.clear();
        QVERIFY(!field->validate());
        QCOMPARE(field->errorText().value_or(QString()), copy("required"));
    }

    void tformRowsUseTheScreensRule()
    {
        TextEditingController name;
        TextEditingController secret;
        QString changed;
        TformInputTextField::Params p;
        p.label = QStringLiteral("Nama BPR");
        p.controller = &name;
        p.onChanged = [&](const QString &t) { changed = t; };
        // The rule returns a message when the text fails and nullopt when it passes. The row shows
        // that message as it is.
        p.validator = [](const QString &t) -> std::optional<QString> {
            if (t.size() < 3)
                return QStringLiteral("terlalu pendek");
            return std::nullopt;
        };
        // The parent is a plain widget, not a Form, so the error below can come just from the row
        // checking itself as its text changes.
        auto *column = new QWidget;
        auto *row = new TformInputTextField(p, column);
        TformInputTextField::Params q;
        q.label = QStringLiteral("Kata sandi");
        q.controller = &secret;
        auto *passwordRow = new TformPasswordInputTextField(q, column);
        auto *layout = new QVBoxLayout(column);
        layout->addWidget(row);
        layout->addWidget(passwordRow);
        Host host(column);
        QVERIFY(host.ready());
        row->lineEdit()->setFocus();
        QTest::keyClicks(row->lineEdit(), QStringLiteral("ab"));
        QCOMPARE(changed, QStringLiteral("ab"));
        QCOMPARE(row->errorText().value_or(QString()), QStringLiteral("terlalu pendek"));
        // The third letter brings the text to the length the rule asks for, and the error is
        // withdrawn with that same key.
        QTest::keyClicks(row->lineEdit(), QStringLiteral("c"));
        QVERIFY(!row->hasError());

        QCOMPARE(passwordRow->lineEdit()->echoMode(), QLineEdit::Password);
        QTest::mouseClick(passwordRow->toggleButton(), Qt::LeftButton);
        QVERIFY(passwordRow->isVisibleText());
        QCOMPARE(passwordRow->lineEdit()->echoMode(), QLineEdit::Normal);
    }

    void contextMenuListsWhatApplies()
    {
        TextEditingController controller(QStringLiteral("halo dunia"));
        auto *input = new Input(inputParams(&controller));
        Host host(input);
        QVERIFY(host.ready());
        QLineEdit *line = input->lineEdit();
        QApplication::clipboard()->setText(QStringLiteral("tempel"));
        // The menu depends on the selection, so any selection the field may have taken on being
        // shown is removed before the first menu is built.
        line->deselect();

        // Returns the kinds in menu order, so the comparisons below check the order of the rows as
        // well as their presence.
        const auto kinds = [](QWidget *menu) {
            QList<ContextMenuItemKind> list;
            for (const ContextMenu::Item &item : ContextMenu::itemsOf(menu))
                list << item.kind;
            return list;
        };
        // The caller owns the returned menu; the unique_ptr deletes it when the test ends.
        std::unique_ptr<QWidget> plain(ContextMenu::customContextMenu(line));
        QVERIFY(plain);
        QCOMPARE(kinds(plain.get()),
                 (QList<ContextMenuItemKind>{ContextMenuItemKind::paste,
                                             ContextMenuItemKind::selectAll}));

        // Four characters from position 0 are "halo". The space behind it is not selected, which
        // is why the text left after the cut begins with a space.
        line->setSelection(0, 4);
        std::unique_ptr<QWidget> selected(ContextMenu::customContextMenu(line));
        QCOMPARE(kinds(selected.get()),
                 (QList<ContextMenuItemKind>{ContextMenuItemKind::cut,
                                             ContextMenuItemKind::copy,
                                             ContextMenuItemKind::paste,
                                             ContextMenuItemKind::remove,
                                             ContextMenuItemKind::selectAll}));

        // A row runs the field's own action: cut takes the selection out.
        auto *cut = selected->findChild<QAbstractButton *>(QStringLiteral("contextMenu_cut"));
        QVERIFY(cut);
        cut->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("halo"));
        QCOMPARE(line->text(), QStringLiteral(" dunia"));

        // Anything that is not an editable field gets no menu.
        QVERIFY(!ContextMenu::customContextMenu(host.window()));
        // With this policy Qt sends a signal on a menu request instead of opening the standard
        // menu of QLineEdit, which would otherwise appear in its place.
        QCOMPARE(line->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    // Ties each kind to the file name of its icon, without folder or ending; contextMenuIcons()
    // puts the full resource path together.
    void contextMenuIcons_data()
    {
        QTest::addColumn<ContextMenuItemKind>("kind");
        QTest::addColumn<QString>("icon");
        QTest::newRow("cut") << ContextMenuItemKind::cut << "content_cut";
        QTest::newRow("copy") << ContextMenuItemKind::copy << "content_copy";
        QTest::newRow("paste") << ContextMenuItemKind::paste << "content_paste";
        QTest::newRow("select all") << ContextMenuItemKind::selectAll << "select_all";
        QTest::newRow("delete") << ContextMenuItemKind::remove << "delete";
        QTest::newRow("look up") << ContextMenuItemKind::lookUp << "info";
        QTest::newRow("search web") << ContextMenuItemKind::searchWeb << "search";
        QTest::newRow("share") << ContextMenuItemKind::share << "share";
        QTest::newRow("live text") << ContextMenuItemKind::liveTextInput << "live_help";
        QTest::newRow("custom") << ContextMenuItemKind::custom << "extension";
        QTest::newRow("other") << ContextMenuItemKind::other << "help";
    }

    void contextMenuIcons()
    {
        QFETCH(ContextMenuItemKind, kind);
        QFETCH(QString, icon);
        const AppIcon drawn = ContextMenu::getIconAndLabelButtonItems(kind);
        QCOMPARE(drawn.resourcePath(), QStringLiteral(":/assets/icons/%1.svg").arg(icon));
        QImage probe(16, 16, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is cleared before anything is drawn on it.
        probe.fill(Qt::transparent);
        QPainter painter(&probe);
        // The path check alone would accept a name with no file behind it. Painting has to report
        // success too, though the pixels themselves are not compared.
        QVERIFY(drawn.paint(painter, QRectF(0, 0, 16, 16), Qt::black));
    }
};

// Supplies main() with a QApplication, which widgets and the clipboard need. The .moc include
// after it is required because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(TestTextInputs)
#include "tst_text_inputs.moc"
