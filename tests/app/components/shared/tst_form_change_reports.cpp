// What the form controls tell their form and their screen: one report per
// real change of a value, whoever made it; nothing for an edit the rules
// refuse, which also leaves the undo history alone.
#include "support/component_env.h"

#include "app/components/shared/datepicker/datepicker2.h"
#include "app/components/shared/datepicker/month_picker_popup.h"
#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_currency.h"
#include "app/components/shared/input/input_password.h"
#include "app/components/shared/input/input_toggle_action.h"
#include "app/components/shared/input/tform_input_text_field.h"
#include "app/widgets/field_icon_button.h"
#include "utils/app_clock.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using ComponentEnv::Host;

namespace {

/*
 * One control of the given kind in a form, on screen, bound to a controller
 * holding the preset text; the control's change callback (where it has one)
 * writes into `reported`.
 *   input, digits (number keyboard, max 4), lines (4 lines, max 5),
 *   lineDigits (4 lines, number keyboard), disabled (a disabled input),
 *   currency, password, passwordSecondary, toggle (unlocked), tform,
 *   tformPassword, datepicker
 */
class Rig
{
public:
    // The preset is in the controller before the field is built, and the signal spy is created
    // last, so neither the preset nor the setup counts as a change. A kind that matches no branch
    // falls through to a plain Input, so a misspelt kind in a data row shows up as a wrong result,
    // not as an error here.
    Rig(const QString &kind, const QString &preset)
        : controller(preset)
        , form(new Form)
    {
        // Captures this, so the callback writes into the member list of this very object; a Rig
        // has to stay where it was built for as long as its control lives.
        const auto report = [this](const QString &t) { reported << t; };
        if (kind == QLatin1String("currency")) {
            InputCurrency::Params p;
            p.controller = &controller;
            p.onChanged = report;
            // The same object is kept under two base types: field goes into the layout, text gives
            // the tests access to the editor. The datepicker branch sets field alone.
            field = text = new InputCurrency(p, form);
        } else if (kind.startsWith(QLatin1String("password"))) {
            // Both password kinds share this branch and differ in style alone. No callback is
            // handed over, so their data rows expect an empty list of reports although the form
            // still hears the changes.
            InputPassword::Params p;
            p.controller = &controller;
            p.style = kind == QLatin1String("password") ? InputPasswordStyle::primary
                                                        : InputPasswordStyle::secondary;
            field = text = new InputPassword(p, form);
        } else if (kind == QLatin1String("toggle")) {
            InputToggleAction::Params p;
            p.controller = &controller;
            auto *toggle = new InputToggleAction(p, form);
            field = text = toggle;
            // The control starts locked; editor() presses this button before handing out the
            // widget, while the programmatic test leaves it unpressed and so covers the locked
            // state.
            unlock = toggle->editButton();
        } else if (kind.startsWith(QLatin1String("tform"))) {
            TformInputTextField::Params p;
            p.label = QStringLiteral("Nama");
            p.controller = &controller;
            p.onChanged = report;
            field = text = kind == QLatin1String("tform")
                               ? new TformInputTextField(p, form)
                               : new TformPasswordInputTextField(p, form);
        } else if (kind == QLatin1String("datepicker")) {
            Datepicker2::Params p;
            p.controller = &controller;
            p.type = DatePicker2Type::month;
            // A picked month arrives as a date and time; storing it as ISO text lets the one
            // string list serve this kind too.
            p.onChanged = [this](const QDateTime &m) { reported << m.toString(Qt::ISODate); };
            field = datepicker = new Datepicker2(p, form);
        } else {
            Input::Params p;
            p.placeholder = QStringLiteral("Isi");
            p.controller = &controller;
            p.onChanged = report;
            // The two limits are kept apart where possible: lineDigits has the digit rule without
            // a maximum, lines has a maximum without the digit rule, and digits has both.
            if (kind == QLatin1String("digits") || kind == QLatin1String("lineDigits"))
                p.keyboardType = Input::KeyboardType::number;
            if (kind == QLatin1String("digits"))
                p.maxLength = 4;
            if (kind.startsWith(QLatin1String("line"))) {
                p.maxLines = 4;
                if (kind == QLatin1String("lines"))
                    p.maxLength = 5;
            }
            // Passed to every plain input, but true for the disabled kind alone.
            p.isDisabled = kind == QLatin1String("disabled");
            field = text = new Input(p, form);
        }
        (new QVBoxLayout(form))->addWidget(field);
        host = std::make_unique<Host>(form);
        // Starts counting here, after the form has been built and handed to its host, so a test's
        // counts begin at zero.
        changes = std::make_unique<QSignalSpy>(form, &Form::changed);
    }

    bool ready() const { return host->ready(); }

    // The widget that takes the keys, focused.
    QWidget *editor()
    {
        // Clears the pointer after the click, so a second call does not press the edit button
        // again. Needs a kind with a text field, as text is null for the datepicker.
        if (unlock) {
            QTest::mouseClick(unlock, Qt::LeftButton);
            unlock = nullptr;
        }
        QWidget *e = text->editor()->editor();
        e->setFocus();
        return e;
    }
    // Reads the text from the editor and not from the controller, so that a test can compare the
    // two and notice when they drift apart. Like editor(), it cannot be called for the datepicker.
    QString shown() const { return text->editor()->text(); }

    // Declared first and so destroyed last: the control holds a pointer to it, and the host is
    // torn down before the controller goes.
    TextEditingController controller;
    Form *form;
    FormFieldWidget *field = nullptr;
    // Null for the datepicker, which has no text editor; check it before calling shown() or
    // editor().
    TextFieldBase *text = nullptr;
    Datepicker2 *datepicker = nullptr;
    // Set for the toggle kind until editor() has pressed it, otherwise null.
    QAbstractButton *unlock = nullptr;
    // One entry for each call of the control's callback, in the order of the calls, so it proves
    // both the number and the content of the reports.
    QStringList reported;
    std::unique_ptr<Host> host;
    std::unique_ptr<QSignalSpy> changes;
};

// Fixes today in June 2024, which makes the month picker open on 2024; that is why a click on
// month 3 gives "Maret, 2024" whenever the test runs.
const QDateTime kNow(QDate(2024, 6, 15), QTime(10, 30));

} // namespace

// Each data row or test builds its own Rig, so counts, undo history and controller text never
// carry over from one to the next.
class TestFormChangeReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ComponentEnv::init();
        AppClock::setSource([] { return kNow; });
    }
    // Takes the fixed clock away again, so the application clock no longer refers to this test's
    // function.
    void cleanupTestCase() { AppClock::setSource(nullptr); }

    // The text is typed key by key, so the expected number of form changes equals the number of
    // accepted keys: "1a2b" into a digits field has two accepted keys, hence 2 changes and the
    // reports "1" and "12".
    void keystrokes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");        // in the controller and the field
        QTest::addColumn<int>("formChanges");     // Form::changed
        QTest::addColumn<QStringList>("reports"); // the control's callback

        // clang-format off
        QTest::newRow("input") << "input" << "" << "abc" << "abc" << 3
                               << QStringList{"a", "ab", "abc"};
        QTest::newRow("password, primary") << "password" << "" << "s" << "s" << 1 << QStringList{};
        QTest::newRow("password, secondary") << "passwordSecondary" << "" << "rahasia"
                                             << "rahasia" << 7 << QStringList{};
        // The expected text ends in the typed x, which also shows that the cursor stands behind
        // the preset once the field is unlocked.
        QTest::newRow("toggle action, unlocked") << "toggle" << "ani@bank.id" << "x"
                                                 << "ani@bank.idx" << 1 << QStringList{};
        QTest::newRow("tform row") << "tform" << "" << "ab" << "ab" << 2 << QStringList{"a", "ab"};
        QTest::newRow("tform password row") << "tformPassword" << "" << "pw" << "pw" << 2
                                            << QStringList{"p", "pw"};
        // The callback gets the typed text, the controller the regrouped one.
        QTest::newRow("currency") << "currency" << "" << "1234" << "1.234" << 4
                                  << QStringList{"1", "12", "123", "1234"};
        // Holds two of at most four characters, so there is still room and the refusal can come
        // from the digit rule alone.
        QTest::newRow("digits field refuses a letter") << "digits" << "12" << "a" << "12" << 0
                                                       << QStringList{};
        QTest::newRow("digits field, letters among digits") << "digits" << "" << "1a2b" << "12"
                                                            << 2 << QStringList{"1", "12"};
        // The reverse case: 5 is a digit, but the four places are taken, so the length rule is
        // what refuses it.
        QTest::newRow("full field refuses a digit") << "digits" << "1234" << "5" << "1234" << 0
                                                    << QStringList{};
        QTest::newRow("currency refuses a letter") << "currency" << "1.000" << "a" << "1.000" << 0
                                                   << QStringList{};
        // Keys six and seven come after the maximum of 5 is reached; they change nothing and are
        // not reported, which leaves five reports for seven keys.
        QTest::newRow("four lines, seven keys, max 5") << "lines" << "" << "abcdefg" << "abcde"
                                                       << 5
                                                       << QStringList{"a", "ab", "abc", "abcd",
                                                                      "abcde"};
        QTest::newRow("four lines, digits only") << "lineDigits" << "" << "1a2" << "12" << 2
                                                 << QStringList{"1", "12"};
        // The keys are sent straight to the editor, so the disabled state itself has to keep them
        // out, not the lack of a way to reach the field.
        QTest::newRow("disabled input") << "disabled" << "tetap" << "x" << "tetap" << 0
                                        << QStringList{};
        // clang-format on
    }

    void keystrokes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, preset);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, formChanges);
        QFETCH(QStringList, reports);
        Rig rig(kind, preset);
        QVERIFY(rig.ready());
        QTest::keyClicks(rig.editor(), typed);
        QCOMPARE(rig.controller.text(), text);
        // The controller and the editor are checked separately, since a refused or regrouped key
        // could leave one of them behind the other. For currency both must read "1.234" after the
        // fourth key, with that key still counted once.
        QCOMPARE(rig.shown(), text);
        QCOMPARE(rig.changes->count(), formChanges);
        QCOMPARE(rig.reported, reports);
    }

    // Unlike typing, setting a text from the program also works on a disabled or locked control.
    // The two text columns differ in the currency row alone, where the amount is regrouped.
    void programChanges_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("set");  // what the screen sets
        QTest::addColumn<QString>("text"); // what the controller then holds
        QTest::newRow("input") << "input"
                               << "Ani"
                               << "Ani";
        QTest::newRow("disabled input") << "disabled"
                                        << "baru"
                                        << "baru";
        QTest::newRow("four lines") << "lines"
                                    << "a\nb"
                                    << "a\nb";
        // The screen's amount is regrouped and reported once, regrouped.
        QTest::newRow("currency") << "currency"
                                  << "1500000"
                                  << "1.500.000";
        QTest::newRow("password") << "password"
                                  << "rahasia"
                                  << "rahasia";
        QTest::newRow("toggle action, locked") << "toggle"
                                               << "ani@bank.id"
                                               << "ani@bank.id";
        QTest::newRow("tform row") << "tform"
                                   << "BPR Maju"
                                   << "BPR Maju";
        QTest::newRow("date field") << "datepicker"
                                    << "Maret, 2024"
                                    << "Maret, 2024";
    }

    // The screen (or its view model) sets a text, sets it again, moves only
    // the cursor, and resets the field: the form hears each real change once;
    // the control's own callback hears none of them.
    void programChanges()
    {
        QFETCH(QString, kind);
        QFETCH(QString, set);
        QFETCH(QString, text);
        Rig rig(kind, QString());
        QVERIFY(rig.ready());

        rig.controller.setText(set);
        QCOMPARE(rig.controller.text(), text);
        QCOMPARE(rig.changes->count(), 1);
        // The date field has no text editor to read, so for that kind the controller's text is the
        // only one checked.
        if (rig.text)
            QCOMPARE(rig.shown(), text);

        // Repeats the text the controller now holds and not the one first set: in the currency row
        // "1500000" differs from the held "1.500.000". The next call keeps the text and puts the
        // cursor at 0, so neither may raise the count.
        rig.controller.setText(text);
        rig.controller.setValue(text, 0);
        QCOMPARE(rig.changes->count(), 1);

        // The field is not empty at this point, so clearing it is a real change and brings the
        // count from 1 to 2.
        rig.controller.clear();
        QCOMPARE(rig.changes->count(), 2);
        QCOMPARE(rig.reported, QStringList{});
    }

    // A month picked by the user reaches the controller and the callback, and
    // the form once.
    void pickReportsOnce()
    {
        Rig rig(QStringLiteral("datepicker"), QString());
        QVERIFY(rig.ready());
        rig.datepicker->open();
        auto *months = qobject_cast<MonthPickerPopup *>(rig.datepicker->openPicker());
        QVERIFY(months);
        // The popup has to be on screen before it is clicked, otherwise the clicks may miss its
        // buttons.
        QTRY_VERIFY(months->isVisible());
        QTest::mouseClick(months->findChild<QWidget *>(QStringLiteral("month_3")), Qt::LeftButton);
        QTest::mouseClick(months->confirmButton(), Qt::LeftButton);
        // The popup goes away through the event loop, so the results are read after it has closed.
        // Choosing the month and confirming it are two clicks, yet together they make one report.
        QTRY_VERIFY(!rig.datepicker->openPicker());
        QCOMPARE(rig.controller.text(), QStringLiteral("Maret, 2024"));
        QCOMPARE(rig.reported.size(), 1);
        QCOMPARE(rig.changes->count(), 1);
    }

    // Covers both refusal rules, digits and length, in both the one-line and the four-line editor.
    // Every accepted text fits its limits, so the last key alone is turned away.
    void refusedKeyKeepsUndo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");   // accepted
        QTest::addColumn<QString>("refused"); // then refused
        QTest::newRow("one line, digits") << "digits"
                                          << "12"
                                          << "a";
        QTest::newRow("one line, full") << "digits"
                                        << "1234"
                                        << "5";
        QTest::newRow("four lines, full") << "lines"
                                          << "abcde"
                                          << "f";
        QTest::newRow("four lines, digits") << "lineDigits"
                                            << "12"
                                            << "x";
    }

    void refusedKeyKeepsUndo()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, refused);
        Rig rig(kind, QString());
        QVERIFY(rig.ready());
        QWidget *editor = rig.editor();
        QTest::keyClicks(editor, typed);
        QTest::keyClicks(editor, refused);
        QCOMPARE(rig.controller.text(), typed);
        // Counted after the refused key, so the check below measures undo and redo alone. With
        // "12" typed there are 2 reports here, then one for the empty text and one for "12" again,
        // 4 in total.
        const int reportsBefore = int(rig.reported.size());

        // The typed run is undone as one step, as the editors group typing.
        QTest::keySequence(editor, QKeySequence::Undo);
        // A refused key that left its own entry in the history would use up this undo, and the
        // field would still show the typed text.
        QCOMPARE(rig.shown(), QString());
        QCOMPARE(rig.controller.text(), QString());
        QTest::keySequence(editor, QKeySequence::Redo);
        QCOMPARE(rig.shown(), typed);
        QCOMPARE(rig.controller.text(), typed);
        // Undo and redo are real changes, and reported as such.
        QCOMPARE(rig.reported.size(), reportsBefore + 2);
        QCOMPARE(rig.reported.last(), typed);
    }

    // A text the screen made longer than the maximum: the user may shorten it
    // and undo that, but not lengthen it.
    void tooLongPresetCanShrinkOnly()
    {
        // Seven digits in a field that takes at most four: a length rule that looked at the result
        // alone would also refuse the backspace, as six is still too many.
        Rig rig(QStringLiteral("digits"), QStringLiteral("1234567"));
        QVERIFY(rig.ready());
        QWidget *editor = rig.editor();
        // Puts the cursor at the end, so the backspace removes the 7 wherever the cursor stood at
        // first.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(rig.controller.text(), QStringLiteral("123456"));
        QTest::keyClicks(editor, QStringLiteral("9"));
        QCOMPARE(rig.controller.text(), QStringLiteral("123456"));
        // Brings back seven digits, above the maximum, because undo restores an earlier text and
        // does not count as lengthening by the user. The refused 9 left no entry, so one undo is
        // enough and two reports are expected.
        QTest::keySequence(editor, QKeySequence::Undo);
        QCOMPARE(rig.controller.text(), QStringLiteral("1234567"));
        QCOMPARE(rig.reported, (QStringList{"123456", "1234567"}));
    }
};

QTEST_MAIN(TestFormChangeReports)
#include "tst_form_change_reports.moc"
