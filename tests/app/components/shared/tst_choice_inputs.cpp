/*
 * Drives a drop-down, a radio group and a checkbox with mouse and key events, then compares what
 * they show, what their validation answers and what they report. A test fills a Params struct,
 * builds the widget from it and, where input events are needed, puts it in a Host window that must
 * be ready first. Values travel two ways: a user's choice goes to the callback and the bound
 * notifier, while a value set on the notifier changes the widget without calling back. Tests with
 * a _data partner run once per row of its table.
 */
#include "support/component_env.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/widgets/elided_label.h"
#include "utils/bool_notifier.h"
#include "utils/optional_text_notifier.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using ComponentEnv::copy;
using ComponentEnv::Host;

// QTest stores table cells by meta-type, so the enum is declared as one before addColumn and
// QFETCH use it. The macro specialises a template in the global namespace and can't move into the
// anonymous one below.
Q_DECLARE_METATYPE(SelectStyle)

namespace {

// The order and the letters matter to the tests: index 1 is the row that gets clicked, index 3 is
// the one with the empty value, "la" matches two names, and "x" occurs in no name but equals a
// value when case is ignored.
OptionList genders()
{
    return {{{"value", "L"}, {"name", "Laki-laki"}},
            {{"value", "P"}, {"name", "Perempuan"}},
            {{"value", "X"}, {"name", "Lainnya"}},
            {{"value", ""}, {"name", "Tidak disebut"}}};
}

using Reports = QList<std::optional<QString>>;

} // namespace

class TestChoiceInputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ComponentEnv::init(); }

    void selectShowsAndJudgesTheChosenOption_data()
    {
        // A marker stands for "none" because the empty string is a case of its own here: the row
        // with "" sets initialValue to an empty text, while "-" leaves it unset.
        QTest::addColumn<QString>("initial"); // "-" for none
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("valid");
        QTest::newRow("third option") << "X"
                                      << "Lainnya" << true;
        QTest::newRow("no initial value") << "-"
                                          << "" << false;
        QTest::newRow("empty value counts as none") << ""
                                                    << "" << false;
        // A value none of the options carries: an empty field that passes.
        QTest::newRow("unknown value") << "Z"
                                       << "" << true;
    }

    // Builds the select on the stack without a window, since shownText() and validate() are asked
    // directly and no input event is sent.
    void selectShowsAndJudgesTheChosenOption()
    {
        QFETCH(QString, initial);
        QFETCH(QString, shown);
        QFETCH(bool, valid);
        Select::Params p;
        p.items = genders();
        p.label = QStringLiteral("Jenis kelamin");
        if (initial != QLatin1String("-"))
            p.initialValue = initial;
        Select select(p);
        QCOMPARE(select.shownText(), shown);
        QCOMPARE(select.validate(), valid);
        // The message is read after validate() has run and only for failing rows; value_or turns a
        // missing message into an empty text, so the comparison fails instead of reading an empty
        // optional.
        if (!valid)
            QCOMPARE(select.errorText().value_or(QString()), copy("required"));
    }

    // Picks two options through the menu and records the order of the two reports. The callback
    // must come first, so that code run from it still finds the notifier's former value.
    void selectReportsThroughCallbackThenNotifier()
    {
        OptionalTextNotifier notifier;
        QStringList order;
        Reports reported;
        // Holds what the notifier contained while the callback ran. Picking X and then the empty
        // option gives {nullopt, X}: the value one step behind the one being reported.
        Reports notifierAtCallback;
        Select::Params p;
        p.items = genders();
        p.valueNotifier = &notifier;
        p.onChanged = [&](const std::optional<QString> &v) {
            order << QStringLiteral("callback");
            reported << v;
            notifierAtCallback << notifier.value();
        };
        auto *select = new Select(p);
        connect(&notifier, &OptionalTextNotifier::changed, this, [&] {
            order << QStringLiteral("notifier");
        });
        // Declared after the notifier and the recording lists, so it is destroyed before them and
        // they outlive the window.
        Host host(select);
        QVERIFY(host.ready());

        QTest::mouseClick(select->findChild<QWidget *>(QStringLiteral("selectField")),
                          Qt::LeftButton);
        SelectMenu *menu = select->menu();
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        // Capitals find "Perempuan", so the search ignores case. The result is compared by value,
        // which gives "P".
        QTest::keyClicks(menu->searchBox(), QStringLiteral("PEREM"));
        QCOMPARE(menu->shownValues(), QStringList{QStringLiteral("P")});
        // Without clearing, the "x" would be appended to "PEREM" and match nothing.
        menu->searchBox()->clear();
        QTest::keyClicks(menu->searchBox(), QStringLiteral("x"));
        QCOMPARE(menu->shownValues(), QStringList{QStringLiteral("X")}); // by value too
        // Down goes from the search box into the list and marks the one row left; Return then
        // takes it. Both keys are sent to the search box.
        QTest::keyClick(menu->searchBox(), Qt::Key_Down);
        QTest::keyClick(menu->searchBox(), Qt::Key_Return);
        // Polls while events are handled, because the menu need not be gone the moment Return is
        // processed. The comparisons after it look at the finished state.
        QTRY_VERIFY(!select->menu());
        QCOMPARE(reported, Reports{QStringLiteral("X")});
        QCOMPARE(order, (QStringList{QStringLiteral("callback"), QStringLiteral("notifier")}));
        QCOMPARE(notifier.value(), std::optional<QString>(QStringLiteral("X")));
        QCOMPARE(select->shownText(), QStringLiteral("Lainnya"));

        // The option whose value is "" reports nothing.
        select->openMenu();
        // Row 3 of genders() is "Tidak disebut". Its empty value must arrive as nullopt, not as an
        // optional holding an empty text, in the callback and in the notifier alike.
        select->menu()->pickRow(3);
        QCOMPARE(reported.last(), std::optional<QString>());
        QCOMPARE(notifier.value(), std::optional<QString>());
        // Each time the callback ran before the notifier was set.
        QCOMPARE(notifierAtCallback, (Reports{std::nullopt, QStringLiteral("X")}));
        // Having picked the option with the empty value counts as having chosen nothing, so the
        // required check fails.
        QVERIFY(!select->validate());
    }

    // A menu whose options fit its most height shows them all without a
    // scroll bar; a longer one scrolls, and its end is its last option, not
    // blank space.
    void menuScrollsOnlyWhatDoesNotFit_data()
    {
        // The number of options to build, with the expected answer to whether the list has to
        // scroll; three and six must fit within the menu's height limit, twenty must not.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("three") << 3 << false;
        QTest::newRow("six") << 6 << false;
        QTest::newRow("twenty") << 20 << true;
    }
    void menuScrollsOnlyWhatDoesNotFit()
    {
        QFETCH(int, count);
        QFETCH(bool, scrolls);
        Select::Params p;
        for (int i = 0; i < count; ++i)
            p.items.append(
                {{"value", QString::number(i)}, {"name", QStringLiteral("Pilihan %1").arg(i)}});
        auto *select = new Select(p);
        // The window is 700 high, well above the 300 that the menu may take, so the list's length
        // decides whether it scrolls.
        Host host(select, {800, 700});
        QVERIFY(host.ready());
        select->openMenu();
        SelectMenu *menu = select->menu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        // Showing the menu leaves layout requests in the event queue. Delivering them here makes
        // the heights and the scroll range below final before they are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(menu->height() <= 300);
        QScrollBar *bar = menu->list()->verticalScrollBar();
        // A scroll bar's maximum is how far the content can move; 0 means everything fits. The
        // range and the visible bar are checked apart, as a list can scroll with its bar hidden.
        QCOMPARE(bar->maximum() > 0, scrolls);
        QCOMPARE(bar->isVisible(), scrolls);
        // Goes to the end of the list; where everything fits the maximum is 0 and nothing moves.
        bar->setValue(bar->maximum());
        const QRect last = menu->list()->visualItemRect(menu->list()->item(count - 1));
        // QRect::bottom() is top + height - 1, so a row at 200 with height 40 ends at 239 and the
        // 1 brings it to 240. Equality with the viewport's height means no blank strip below the
        // last option and no part of it cut off.
        QCOMPARE(last.bottom() + 1, menu->list()->viewport()->height());
    }

    // Enter in the search box picks the marked option; with none marked it
    // picks the only one the search left, and otherwise keeps the menu open.
    void enterInSearchPicks_data()
    {
        QTest::addColumn<QString>("initial"); // "-" for none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked"); // "-" for no pick
        QTest::newRow("one match left") << "-"
                                        << "PEREM"
                                        << "P";
        // "lainn" leaves "Lainnya" alone and hides the chosen "Laki-laki". Enter must take the
        // visible match, not the hidden choice.
        QTest::newRow("one match left, the chosen one filtered out") << "L"
                                                                     << "lainn"
                                                                     << "X";
        // "la" leaves "Laki-laki" and "Lainnya". The chosen one is among them and still marked, so
        // Enter reports L again.
        QTest::newRow("the chosen one still shown among others") << "L"
                                                                 << "la"
                                                                 << "L";
        // What the user typed for: the first option the search leaves.
        QTest::newRow("several matches, none marked") << "-"
                                                      << "la"
                                                      << "L";
        QTest::newRow("no match") << "-"
                                  << "zzz"
                                  << "-";
    }
    void enterInSearchPicks()
    {
        QFETCH(QString, initial);
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        Reports reported;
        Select::Params p;
        p.items = genders();
        if (initial != QLatin1String("-"))
            p.initialValue = initial;
        p.onChanged = [&](const std::optional<QString> &v) { reported << v; };
        auto *select = new Select(p);
        Host host(select);
        QVERIFY(host.ready());
        select->openMenu();
        QVERIFY(select->menu());
        QTest::keyClicks(select->menu()->searchBox(), typed);
        QTest::keyClick(select->menu()->searchBox(), Qt::Key_Return);
        // With no pick expected, the menu must still be open and nothing reported. The early
        // return is needed because the wait below expects the menu to go and would run into its
        // time limit.
        if (picked == QLatin1String("-")) {
            QVERIFY(select->menu() && select->menu()->isVisible());
            QVERIFY(reported.isEmpty());
            return;
        }
        QTRY_VERIFY(!select->menu());
        // Comparing the whole list also proves that one press of Enter reports once.
        QCOMPARE(reported, Reports{picked});
    }

    // However an option is taken or the menu left (Enter in the search, Down
    // into the list and Enter there, a click, Escape), the keys are back on
    // the drop-down's field and the next Tab goes on to the field after it.
    void keysBackOnTheFieldAfterTheMenu_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("picked"); // "-" for no pick
        QTest::newRow("Enter in the search") << "search"
                                             << "P";
        QTest::newRow("Down and Enter in the list") << "list"
                                                    << "P";
        QTest::newRow("a click on an option") << "click"
                                              << "P";
        QTest::newRow("Escape") << "escape"
                                << "-";
    }
    // Opens the menu from the keyboard, leaves it in the way the row names, and then follows the
    // focus: first back to the field, then by Tab to the line edit below it.
    void keysBackOnTheFieldAfterTheMenu()
    {
        QFETCH(QString, way);
        QFETCH(QString, picked);
        Reports reported;
        Select::Params p;
        p.items = genders();
        p.onChanged = [&](const std::optional<QString> &v) { reported << v; };
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *select = new Select(p);
        auto *after = new QLineEdit;
        after->setObjectName(QStringLiteral("fieldAfter"));
        // No tab order is set by hand; it follows the order in which the widgets join the page, so
        // the select has to be added before the line edit.
        column->addWidget(select);
        column->addWidget(after);
        column->addStretch(1);
        Host host(content);
        QVERIFY(host.ready());
        auto *field = select->findChild<QWidget *>(QStringLiteral("selectField"));
        QVERIFY(field);
        field->setFocus(Qt::TabFocusReason);
        // Focus takes effect once the window is active, which can need some turns of the event
        // loop, hence the polling.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTest::keyClick(field, Qt::Key_Down);
        // A QPointer turns null when its object is deleted. The wait for !menu further down
        // depends on that; a plain pointer would keep its old address.
        const QPointer<SelectMenu> menu = select->menu();
        QVERIFY(menu && menu->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), menu->searchBox());
        if (way == QLatin1String("search")) {
            QTest::keyClicks(menu->searchBox(), QStringLiteral("Per"));
            QTest::keyClick(menu->searchBox(), Qt::Key_Return);
        } else if (way == QLatin1String("list")) {
            // The first Down moves the keys into the list with its first row marked, the second
            // reaches row 1, "Perempuan", and Return takes it. The later keys go to the list
            // because the focus has moved there.
            QTest::keyClick(menu->searchBox(), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), menu->list());
            QTest::keyClick(menu->list(), Qt::Key_Down);
            QTest::keyClick(menu->list(), Qt::Key_Return);
        } else if (way == QLatin1String("click")) {
            QListWidget *list = menu->list();
            const QRect item = list->visualItemRect(list->item(1));
            // visualItemRect() is given in the viewport's coordinates, and the viewport is the
            // widget that receives a list's mouse events, so the click goes there and not to the
            // list itself.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        } else {
            QTest::keyClick(menu->searchBox(), Qt::Key_Escape);
        }
        QTRY_VERIFY(!menu);
        // "-" becomes an empty list, so leaving by Escape must not have reported anything.
        QCOMPARE(reported, picked == QLatin1String("-") ? Reports() : Reports{picked});
        // A window manager makes the window the active one again once the
        // menu's window has gone; the offscreen platform leaves it to us.
        host.window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), host.window());
        // On failure the message names the widget that holds the focus, or says "nothing" when
        // there is none.
        QTRY_VERIFY2(
            QApplication::focusWidget() == field,
            qPrintable(QStringLiteral("the keys are on ") +
                       (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                    : QStringLiteral("nothing"))));
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
    }

    // Changes the value from outside through the notifier and checks that the text and the form's
    // verdict follow, while the callback stays silent.
    void selectFollowsItsNotifier()
    {
        OptionalTextNotifier notifier(QStringLiteral("P"));
        int calls = 0;
        Select::Params p;
        p.items = genders();
        p.initialValue = QStringLiteral("P");
        p.valueNotifier = &notifier;
        p.onChanged = [&](const std::optional<QString> &) { ++calls; };
        auto *form = new Form;
        // The form is passed to the constructor as well; the results of form->validate() below
        // change with this select's value.
        auto *select = new Select(p, form);
        (new QVBoxLayout(form))->addWidget(select);
        QVERIFY(form->validate());
        // Clearing the notifier must empty the text and leave calls at 0. A callback here would
        // report a change that the user did not make.
        notifier.setValue(std::nullopt);
        QCOMPARE(select->shownText(), QString());
        QCOMPARE(calls, 0);
        QVERIFY(!form->validate());
        QCOMPARE(select->errorText().value_or(QString()), copy("required"));
        notifier.setValue(QStringLiteral("L"));
        QCOMPARE(select->shownText(), QStringLiteral("Laki-laki"));
        // The form has no parent, so the test deletes it, and the select goes with it as its child
        // while the notifier is still alive.
        delete form;
    }

    void selectMessagesByStyle_data()
    {
        // A column of the enum type works through the meta-type declared at the top; the row texts
        // again use "-" for a Params field left unset.
        QTest::addColumn<SelectStyle>("style");
        QTest::addColumn<QString>("errorText"); // "-" for none
        QTest::addColumn<QString>("expected");
        QTest::newRow("primary ignores errorText")
            << SelectStyle::primary << "Pilih kota" << copy("required");
        QTest::newRow("secondary with errorText") << SelectStyle::secondary << "Pilih kota"
                                                  << "Pilih kota";
        QTest::newRow("secondary without") << SelectStyle::secondary << "-" << copy("required");
    }

    // Validates with nothing chosen, so the required check fails in each row, and compares which
    // message results. The secondary style takes errorText when one is given and falls back to the
    // common one; primary uses the common one regardless.
    void selectMessagesByStyle()
    {
        QFETCH(SelectStyle, style);
        QFETCH(QString, errorText);
        QFETCH(QString, expected);
        Select::Params p;
        p.items = genders();
        p.style = style;
        if (errorText != QLatin1String("-"))
            p.errorText = errorText;
        Select select(p);
        QVERIFY(!select.validate());
        QCOMPARE(select.errorText().value_or(QString()), expected);
    }

    void selectThatCannotOpen_data()
    {
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("empty");
        QTest::newRow("disabled") << true << false;
        QTest::newRow("no options") << false << true;
    }

    // Clicks a select that is disabled or has no options and expects no menu. The two cases differ
    // in validation, although both show the same placeholder.
    void selectThatCannotOpen()
    {
        QFETCH(bool, disabled);
        QFETCH(bool, empty);
        Select::Params p;
        p.items = empty ? OptionList() : genders();
        p.isDisabled = disabled;
        auto *select = new Select(p);
        Host host(select);
        QVERIFY(host.ready());
        QTest::mouseClick(select->findChild<QWidget *>(QStringLiteral("selectField")),
                          Qt::LeftButton);
        QVERIFY(!select->menu());
        // A disabled select always passes; an enabled empty one does not.
        QCOMPARE(select->validate(), disabled);
        // The placeholder is read from the label itself, because shownText() is empty while
        // nothing is chosen.
        QCOMPARE(select->findChild<ElidedLabel *>(QStringLiteral("selectText"))->text(),
                 copy("select_option"));
    }

    void radioGroupTapsAndNotifier()
    {
        OptionalTextNotifier notifier;
        QStringList reported;
        RadioButtonGroup::Params p;
        // The third option has no "value" key at all, unlike an option whose value is empty.
        p.items = {{{"value", "ya"}, {"name", "Ya"}},
                   {{"value", "tidak"}, {"name", "Tidak"}},
                   {{"name", "Tanpa nilai"}}};
        p.label = QStringLiteral("Punya jaminan?");
        p.onChanged = [&](const QString &v) { reported << v; };
        p.valueNotifier = &notifier;
        auto *form = new Form;
        auto *group = new RadioButtonGroup(p, form);
        (new QVBoxLayout(form))->addWidget(group);
        Host host(form);
        QVERIFY(host.ready());
        // The error label exists from the start and is hidden until validation fails, so it can be
        // looked up once and watched.
        auto *error = group->findChild<QLabel *>(QStringLiteral("radioButtonGroupError"));
        QVERIFY(!error->isVisible()); // nothing shown before the form validates
        QVERIFY(!form->validate());
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), copy("required"));

        QTest::mouseClick(group->options().at(1), Qt::LeftButton);
        QCOMPARE(reported, QStringList{QStringLiteral("tidak")});
        QCOMPARE(notifier.value(), std::optional<QString>(QStringLiteral("tidak")));
        QVERIFY(group->options().at(1)->isOn());
        QVERIFY(form->validate());

        // From the notifier: the mark moves, the field's value stays.
        notifier.setValue(QStringLiteral("ya"));
        // After "tidak" was clicked, the notifier's "ya" moves the mark to index 0, yet
        // fieldValue() still answers "tidak" and the count of reports stays 1.
        QVERIFY(group->options().at(0)->isOn());
        QVERIFY(!group->options().at(1)->isOn());
        QCOMPARE(group->fieldValue(), std::optional<QString>(QStringLiteral("tidak")));
        QCOMPARE(reported.size(), 1);

        // An option without a value reports an empty text.
        QTest::mouseClick(group->options().at(2), Qt::LeftButton);
        // This callback takes a plain QString, so a missing value can't arrive as nullopt. QString
        // treats null and empty as equal, so either form passes.
        QCOMPARE(reported.last(), QString());
    }

    // The arrows walk the group's options and stop at its ends, never out to
    // the next field; they move the focus only, and Space chooses.
    void radioArrowsStayInTheGroup()
    {
        QStringList reported;
        RadioButtonGroup::Params p;
        p.items = {{{"value", "ya"}, {"name", "Ya"}},
                   {{"value", "tidak"}, {"name", "Tidak"}},
                   {{"value", "mungkin"}, {"name", "Mungkin"}}};
        p.onChanged = [&](const QString &v) { reported << v; };
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        auto *group = new RadioButtonGroup(p);
        auto *next = new QLineEdit;
        next->setObjectName(QStringLiteral("nextField"));
        column->addWidget(group);
        column->addWidget(next);
        Host host(page);
        QVERIFY(host.ready());
        // Keys are sent to the window, not to a widget, so Qt passes them to whatever holds the
        // focus at that moment, as with a real keyboard.
        QWindow *window = host.window()->windowHandle();
        const QList<RadioOption *> options = group->options();
        options.at(0)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(options.at(0)->hasFocus());

        // Sends one key and answers the object name of the widget that then has the focus, or an
        // empty text when none has. Option names are built from the value, such as
        // radioOption_tidak.
        const auto focusedAfter = [&](Qt::Key key) {
            QTest::keyClick(window, key);
            QWidget *now = QApplication::focusWidget();
            return now ? now->objectName() : QString();
        };
        // The walk over three options is ya, tidak, mungkin, stays at mungkin, then back to tidak
        // and ya, and stays at ya. Right and Down go forward, Left and Up back.
        QCOMPARE(focusedAfter(Qt::Key_Right), QStringLiteral("radioOption_tidak"));
        QCOMPARE(focusedAfter(Qt::Key_Down), QStringLiteral("radioOption_mungkin"));
        QCOMPARE(focusedAfter(Qt::Key_Right), QStringLiteral("radioOption_mungkin"));
        QCOMPARE(focusedAfter(Qt::Key_Left), QStringLiteral("radioOption_tidak"));
        QCOMPARE(focusedAfter(Qt::Key_Up), QStringLiteral("radioOption_ya"));
        QCOMPARE(focusedAfter(Qt::Key_Left), QStringLiteral("radioOption_ya"));
        // Six arrow presses have moved the focus without a report; the choice is made by Space a
        // few lines down.
        QVERIFY(reported.isEmpty());
        QCOMPARE(focusedAfter(Qt::Key_Right), QStringLiteral("radioOption_tidak"));
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(reported, QStringList{QStringLiteral("tidak")});
        QVERIFY(options.at(1)->isOn());
        // Tab still leaves the group by its next option, then to the field.
        QCOMPARE(focusedAfter(Qt::Key_Tab), QStringLiteral("radioOption_mungkin"));
        QCOMPARE(focusedAfter(Qt::Key_Tab), QStringLiteral("nextField"));
    }

    void checkboxTogglesByBoxAndCaption()
    {
        BoolNotifier notifier;
        QList<bool> reported;
        CustomCheckbox::Params p;
        p.text = QStringLiteral("Saya setuju");
        p.onChanged = [&](bool v) { reported << v; };
        p.valueNotifier = &notifier;
        auto *box = new CustomCheckbox(p);
        Host host(box);
        QVERIFY(host.ready());
        // Two clicks on the caption and one on the box toggle the same state: true, false, true.
        // The notifier therefore ends as true.
        QTest::mouseClick(box->caption(), Qt::LeftButton);
        QTest::mouseClick(box->caption(), Qt::LeftButton);
        QTest::mouseClick(box->box(), Qt::LeftButton);
        QCOMPARE(reported, (QList<bool>{true, false, true}));
        QVERIFY(notifier.value());
        // A value from the notifier unticks the box without a callback, so the count stays at the
        // three clicks.
        notifier.setValue(false);
        QVERIFY(!box->isChecked());
        QCOMPARE(reported.size(), 3);
    }

    // Clicks both the caption and the box, since either one toggles an enabled checkbox, and
    // expects no report, no tick and a grey caption.
    void disabledCheckboxIgnoresTaps()
    {
        int calls = 0;
        CustomCheckbox::Params p;
        p.text = QStringLiteral("Tidak bisa");
        p.isDisabled = true;
        p.onChanged = [&](bool) { ++calls; };
        auto *box = new CustomCheckbox(p);
        Host host(box);
        QVERIFY(host.ready());
        QTest::mouseClick(box->caption(), Qt::LeftButton);
        QTest::mouseClick(box->box(), Qt::LeftButton);
        QCOMPARE(calls, 0);
        QVERIFY(!box->isChecked());
        // This QColor constructor ignores the alpha byte, so the expected colour is an opaque grey
        // with 158 in red, green and blue.
        QCOMPARE(box->caption()->palette().color(QPalette::WindowText), QColor(0xFF9E9E9E));
    }
};

// Supplies a main() with a QApplication, which widgets need. The .moc include below it is required
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestChoiceInputs)
#include "tst_choice_inputs.moc"
