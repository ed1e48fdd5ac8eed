/*
 * Exercises the date and month picker field from its pure text functions up to real clicks and key
 * presses on its popups. The text tests call static functions on values, while the interaction
 * tests build a field over a text controller, place it in a shown window, open its popup and then
 * compare the controller text, the callback's dates and the popup's state. The controller text is
 * the state that links one opening to the next, since the popup takes its starting day or month
 * from it. A fixed clock, installed before the first test, makes "today" the same in each run.
 * Many tests come in pairs, where a function ending in _data supplies the rows that the function
 * of the same name fetches.
 */
#include "support/component_env.h"

#include "app/components/shared/datepicker/calendar_popup.h"
#include "app/components/shared/datepicker/datepicker2.h"
#include "app/components/shared/datepicker/indonesian_dates.h"
#include "app/components/shared/datepicker/month_picker_popup.h"
#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/field_box.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/app_clock.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

using ComponentEnv::copy;
using ComponentEnv::Host;

namespace {
// Today for the whole suite. Expected values elsewhere rest on it: an empty unbounded field starts
// on 15 June 2024 and an empty month picker shows 2024 with June chosen. The time of 10:30 is
// deliberately not midnight, so a result that carried the clock's time would fail against
// midnight().
const QDateTime kNow(QDate(2024, 6, 15), QTime(10, 30));

// Builds the value the picker reports through onChanged: a chosen day at 00:00, with no time of
// day left over from the clock. The same form is used for the range limits handed to the picker.
QDateTime midnight(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// Opens the calendar as a user does, by clicking the field.
CalendarPopup *clickOpen(Datepicker2 *picker)
{
    // The click goes to the inner box, because that is the widget that reacts to the mouse. The
    // cast yields null when no popup opened or when it is a month picker, so callers check the
    // result before using it.
    QTest::mouseClick(picker->box(), Qt::LeftButton);
    return qobject_cast<CalendarPopup *>(picker->openPicker());
}
} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last. A slot with a matching _data slot runs once per row, and every row builds
// its own controller and picker, so rows share nothing but the clock and the application.
class TestDatepicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ComponentEnv::init();
        // The clock must be fixed before a picker is built or opened, since the fallback day and
        // month come from it. With the real clock, tests such as pickAMonth would expect 2024 and
        // fail in other years.
        AppClock::setSource([] { return kNow; });
    }
    void cleanupTestCase() { AppClock::setSource(nullptr); }
    // Runs after each test and each data row, also after a failed one. A failing QCOMPARE or
    // QVERIFY returns at once and can leave a popup open, and an open popup takes mouse and
    // keyboard input, which would make the following tests fail for no reason of their own.
    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Covers the leading zero (5 against 05), the Indonesian month names and the form used without
    // a format, which is the ISO order 2024-01-05.
    void dayTexts_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("format"); // "-" for none
        QTest::addColumn<QString>("text");
        QTest::newRow("d MMMM yyyy") << QDate(2024, 1, 5) << "d MMMM yyyy"
                                     << "5 Januari 2024";
        QTest::newRow("dd MMMM yyyy") << QDate(2024, 1, 5) << "dd MMMM yyyy"
                                      << "05 Januari 2024";
        QTest::newRow("August") << QDate(2023, 8, 17) << "d MMMM yyyy"
                                << "17 Agustus 2023";
        QTest::newRow("no format") << QDate(2024, 1, 5) << "-"
                                   << "2024-01-05";
    }

    void dayTexts()
    {
        QFETCH(QDate, day);
        QFETCH(QString, format);
        QFETCH(QString, text);
        // The table column is a plain QString, so "-" stands in for a missing format and is turned
        // into nullopt here. An empty string would not do as the marker, as it could be mistaken
        // for an actual but empty pattern.
        const std::optional<QString> pattern =
            format == QLatin1String("-") ? std::nullopt : std::optional<QString>(format);
        QCOMPARE(Datepicker2::dayText(day, pattern), text);
    }

    // Month text has a comma between name and year and drops the day. The comma matters on the way
    // back: monthPickerOpensOnTheShownMonth expects "Maret 2023" without it to be unreadable.
    void monthTexts_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QString>("text");
        QTest::newRow("March") << QDate(2024, 3, 1) << "Maret, 2024";
        QTest::newRow("May") << QDate(2025, 5, 1) << "Mei, 2025";
        QTest::newRow("December") << QDate(2023, 12, 1) << "Desember, 2023";
    }

    void monthTexts()
    {
        QFETCH(QDate, month);
        QFETCH(QString, text);
        QCOMPARE(Datepicker2::monthText(month), text);
    }

    // The parser accepts day, Indonesian month name and year, in any letter case and with or
    // without a leading zero. The other rows pin down what it must refuse: 31 February is not
    // rolled over to March, and the ISO form is left to other code, since dayOfText does accept
    // it.
    void readBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day"); // invalid: not readable
        QTest::newRow("one-digit day") << "5 Januari 2024" << QDate(2024, 1, 5);
        QTest::newRow("two-digit day") << "05 Januari 2024" << QDate(2024, 1, 5);
        QTest::newRow("any case") << "17 agustus 2023" << QDate(2023, 8, 17);
        QTest::newRow("impossible day") << "31 Februari 2024" << QDate();
        QTest::newRow("hyphenated") << "2024-01-05" << QDate();
        QTest::newRow("English month") << "5 January 2024" << QDate();
        QTest::newRow("month text") << "Maret, 2024" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }

    void readBack()
    {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        // A refused text gives an empty optional, which value_or turns into an invalid QDate. Two
        // invalid dates compare equal, so one comparison serves both the readable and the
        // unreadable rows.
        QCOMPARE(IndonesianDates::parseDayMonthYear(text).value_or(QDate()), day);
    }

    // The starting day is chosen in this order: the day the text names, else the last allowed day,
    // else today. With the text empty, the field without bounds gives 15 June 2024 and the bounded
    // one 31 December 2024.
    void whereTheCalendarStarts()
    {
        TextEditingController controller;
        Datepicker2::Params p;
        p.controller = &controller;
        Datepicker2 plain(p);
        QCOMPARE(plain.startDay(), kNow.date());

        p.lastDate = midnight(2024, 12, 31);
        Datepicker2 bounded(p);
        QCOMPARE(bounded.startDay(), QDate(2024, 12, 31));

        // The text changes after the picker was built, so startDay() has to read the controller at
        // the time of the call. A day remembered from construction would fail from here on.
        controller.setText(QStringLiteral("5 Januari 2024"));
        QCOMPARE(bounded.startDay(), QDate(2024, 1, 5));
        controller.setText(QStringLiteral("2024-02-01")); // as a field without a format writes
        QCOMPARE(bounded.startDay(), QDate(2024, 2, 1));
        controller.setText(QStringLiteral("01/02/2024")); // unreadable: back to the fallback
        QCOMPARE(bounded.startDay(), QDate(2024, 12, 31));
    }

    void pickADayAndReadItBack()
    {
        // The controller and the list are declared before the host, so they are destroyed after
        // it. The picker refers to both, through p.controller and the callback's reference
        // capture, and must not outlive them.
        TextEditingController controller;
        QList<QDateTime> chosen;
        Datepicker2::Params p;
        p.controller = &controller;
        p.dateFormat = QStringLiteral("d MMMM yyyy");
        p.placeholder = QStringLiteral("Tanggal lahir");
        p.onChanged = [&](const QDateTime &m) { chosen << m; };
        auto *picker = new Datepicker2(p);
        Host host(picker);
        QVERIFY(host.ready());

        CalendarPopup *calendar = clickOpen(picker);
        QVERIFY(calendar);
        // The popup becomes visible through the event loop, so the check is retried for a while
        // instead of being made once. Clicks sent before that could miss the grid.
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), std::optional<QDate>(kNow.date()));
        // The calendar opened on June 2024. January has to be shown first, because the click
        // position below is taken from the cell of 5 January in the grid as it is laid out then.
        calendar->showMonth(QDate(2024, 1, 1));
        QTest::mouseClick(calendar->dayGrid(),
                          Qt::LeftButton,
                          {},
                          calendar->dayGrid()->cellRect(QDate(2024, 1, 5)).center());
        // A click on a day marks it in the popup but writes nothing yet. The text and the callback
        // follow on confirm, which is why they are compared after the confirm button was clicked
        // and the popup has gone.
        QCOMPARE(calendar->selectedDate(), std::optional<QDate>(QDate(2024, 1, 5)));
        QTest::mouseClick(calendar->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!picker->openPicker());
        QCOMPARE(controller.text(), QStringLiteral("5 Januari 2024"));
        // Comparing the whole list checks the value and the number of calls together: exactly one
        // call, at midnight of the chosen day.
        QCOMPARE(chosen, QList<QDateTime>{midnight(2024, 1, 5)});

        // The next opening starts on the day written.
        picker->open();
        calendar = qobject_cast<CalendarPopup *>(picker->openPicker());
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), std::optional<QDate>(QDate(2024, 1, 5)));
        QCOMPARE(calendar->shownMonth(), QDate(2024, 1, 1));
        // Cancelling leaves text, state and callback alone.
        QTest::mouseClick(calendar->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!picker->openPicker());
        QCOMPARE(controller.text(), QStringLiteral("5 Januari 2024"));
        QCOMPARE(chosen.size(), 1);
    }

    // The day a field shows, whichever way it was written.
    void dayOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format"); // "-" for none
        QTest::addColumn<QDate>("day");      // invalid: names no day
        const QDate day(2024, 1, 5);
        QTest::newRow("d MMMM yyyy") << "5 Januari 2024"
                                     << "d MMMM yyyy" << day;
        QTest::newRow("dd MMMM yyyy") << "05 Januari 2024"
                                      << "dd MMMM yyyy" << day;
        QTest::newRow("hyphenated") << "2024-01-05"
                                    << "-" << day;
        QTest::newRow("preset in another format") << "05 Januari 2024"
                                                  << "-" << day;
        QTest::newRow("hyphenated in a formatted field") << "2024-01-05"
                                                         << "d MMMM yyyy" << day;
        QTest::newRow("blanks around") << " 2024-01-05 "
                                       << "-" << day;
        QTest::newRow("impossible day") << "2024-02-30"
                                        << "-" << QDate();
        QTest::newRow("slashes") << "05/01/2024"
                                 << "-" << QDate();
        QTest::newRow("empty") << ""
                               << "d MMMM yyyy" << QDate();
    }
    void dayOfText()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QDate, day);
        const std::optional<QString> pattern =
            format == QLatin1String("-") ? std::nullopt : std::optional<QString>(format);
        QCOMPARE(Datepicker2::dayOfText(text, pattern).value_or(QDate()), day);
    }

    // Each format a screen gives its field, with a day in the field as the
    // picker wrote it: a new field (as after a form step is built again)
    // opens on that day, and "Oke" keeps it.
    void reopensOnTheDayShown_data()
    {
        QTest::addColumn<QString>("format"); // "-" for none
        QTest::addColumn<QDate>("day");
        const QStringList formats{
            QStringLiteral("d MMMM yyyy"), QStringLiteral("dd MMMM yyyy"), QStringLiteral("-")};
        const QList<QDate> days{QDate(2008, 12, 14), QDate(2024, 1, 5), QDate(2024, 2, 29)};
        for (const QString &format : formats) {
            for (const QDate &day : days) {
                // addRow takes a printf pattern, so the row names come out like "none, 2024-01-05"
                // and a failure shows which combination broke.
                QTest::addRow(
                    "%s, %s",
                    qPrintable(format == QLatin1String("-") ? QStringLiteral("none") : format),
                    qPrintable(day.toString(Qt::ISODate)))
                    << format << day;
            }
        }
    }
    void reopensOnTheDayShown()
    {
        QFETCH(QString, format);
        QFETCH(QDate, day);
        const std::optional<QString> pattern =
            format == QLatin1String("-") ? std::nullopt : std::optional<QString>(format);
        TextEditingController controller;
        // The text is made by the same function the picker is expected to write with, so this test
        // checks that writing and reading agree, while dayTexts checks the wording itself.
        controller.setText(Datepicker2::dayText(day, pattern));
        const QString shown = controller.text();
        QList<QDateTime> chosen;
        Datepicker2::Params p;
        p.controller = &controller;
        p.dateFormat = pattern;
        // The fallback of a text the picker cannot read is another day.
        p.lastDate = midnight(2024, 12, 31);
        p.onChanged = [&](const QDateTime &m) { chosen << m; };
        auto *picker = new Datepicker2(p);
        Host host(picker);
        QVERIFY(host.ready());

        CalendarPopup *calendar = clickOpen(picker);
        QVERIFY(calendar);
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->shownMonth(), QDate(day.year(), day.month(), 1));
        QCOMPARE(calendar->selectedDate(), std::optional<QDate>(day));
        QTest::mouseClick(calendar->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!picker->openPicker());
        QCOMPARE(controller.text(), shown);
        // Confirming without touching the calendar still reports the day once. The callback
        // therefore means "confirmed", not "changed", and the text must come back letter for
        // letter the same.
        QCOMPARE(chosen, QList<QDateTime>{QDateTime(day, QTime(0, 0))});
    }

    // By keyboard through the field: Enter opens the calendar on the day, the
    // arrows move it by a day or a week (into the next month and back, never
    // past the range), Enter confirms, Escape cancels.
    void keyboardPicksADay()
    {
        TextEditingController controller;
        QList<QDateTime> chosen;
        Datepicker2::Params p;
        p.controller = &controller;
        p.dateFormat = QStringLiteral("d MMMM yyyy");
        // The range ends on 3 July so that the last week step of the walk below has somewhere to
        // be stopped.
        p.lastDate = midnight(2024, 7, 3);
        p.onChanged = [&](const QDateTime &m) { chosen << m; };
        auto *picker = new Datepicker2(p);
        Host host(picker);
        QVERIFY(host.ready());
        QWindow *window = host.window()->windowHandle();
        picker->box()->setFocus();
        QTRY_VERIFY(picker->box()->hasFocus());
        // Set once the field is already shown and focused, so the calendar can open on 28 June
        // only by reading the text at the moment of opening.
        controller.setText(QStringLiteral("28 Juni 2024"));

        // Each key goes where Qt sends a user's: to the focused widget of the
        // popup that has the keyboard.
        const auto press = [](Qt::Key key) {
            QWidget *popup = QApplication::activePopupWidget();
            QVERIFY(popup);
            QTest::keyClick(popup->windowHandle(), key);
        };
        // The key is sent to the window and not to the box, so it takes Qt's normal route to the
        // focused widget. That is why the focus is awaited before the key is pressed.
        QTest::keyClick(window, Qt::Key_Return);
        auto *calendar = qobject_cast<CalendarPopup *>(picker->openPicker());
        QVERIFY(calendar);
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), std::optional<QDate>(QDate(2024, 6, 28)));
        // Three steps from 28 June give 29 June, 30 June and 1 July. The third crosses the month
        // border, and the shown month has to follow the selected day.
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        QCOMPARE(calendar->selectedDate(), std::optional<QDate>(QDate(2024, 7, 1)));
        QCOMPARE(calendar->shownMonth(), QDate(2024, 7, 1));
        // An arrow step that would leave the range is dropped and the day stays on 1 July. It is
        // not moved to the last day, 3 July, as the page keys do in calendarPageKeys.
        press(Qt::Key_Down); // 8 July lies past the last day
        QCOMPARE(calendar->selectedDate(), std::optional<QDate>(QDate(2024, 7, 1)));
        // Up takes 1 July back a week to 24 June and Left one more day to 23 June, so the shown
        // month has to return to June as well.
        press(Qt::Key_Up);
        press(Qt::Key_Left);
        QCOMPARE(calendar->selectedDate(), std::optional<QDate>(QDate(2024, 6, 23)));
        QCOMPARE(calendar->shownMonth(), QDate(2024, 6, 1));
        press(Qt::Key_Enter);
        QTRY_VERIFY(!picker->openPicker());
        QCOMPARE(controller.text(), QStringLiteral("23 Juni 2024"));
        QCOMPARE(chosen, QList<QDateTime>{midnight(2024, 6, 23)});

        // Escape leaves the day as it was, whatever the arrows did.
        QTRY_VERIFY(picker->box()->hasFocus());
        // The focus must be back on the field before this key, as closing the popup hands it over
        // through the event loop. Space opens the calendar just as Return did above.
        QTest::keyClick(window, Qt::Key_Space);
        calendar = qobject_cast<CalendarPopup *>(picker->openPicker());
        QVERIFY(calendar);
        QTRY_VERIFY(calendar->isVisible());
        // The arrow moves the selection to 22 June inside the popup. After Escape the text must
        // still say 23 June and the callback count must still be one, which shows that moving
        // about has no effect outside the popup.
        press(Qt::Key_Left);
        QCOMPARE(calendar->selectedDate(), std::optional<QDate>(QDate(2024, 6, 22)));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!picker->openPicker());
        QCOMPARE(controller.text(), QStringLiteral("23 Juni 2024"));
        QCOMPARE(chosen.size(), 1);
    }

    // The keys a calendar answers besides the arrows, each from 28 June 2024
    // unless the row starts elsewhere, within 1 January 2000 - 3 July 2024.
    void calendarPageKeys_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QDate>("selected");

        const QDate june28(2024, 6, 28);
        QTest::newRow("PageUp: a month back")
            << june28 << int(Qt::Key_PageUp) << false << QDate(2024, 5, 28);
        QTest::newRow("PageDown: a month on, kept to the range")
            << june28 << int(Qt::Key_PageDown) << false << QDate(2024, 7, 3);
        QTest::newRow("PageDown from 31 January: the end of February")
            << QDate(2024, 1, 31) << int(Qt::Key_PageDown) << false << QDate(2024, 2, 29);
        QTest::newRow("Shift+PageUp: a year back")
            << june28 << int(Qt::Key_PageUp) << true << QDate(2023, 6, 28);
        QTest::newRow("Shift+PageUp from 29 February: the 28th")
            << QDate(2024, 2, 29) << int(Qt::Key_PageUp) << true << QDate(2023, 2, 28);
        QTest::newRow("Shift+PageUp past the first day: the first day")
            << QDate(2000, 3, 1) << int(Qt::Key_PageUp) << true << QDate(2000, 1, 1);
        QTest::newRow("Shift+PageDown: a year on, kept to the range")
            << QDate(2023, 12, 1) << int(Qt::Key_PageDown) << true << QDate(2024, 7, 3);
        // Home and End stay within the month and obey the range too: End gives 29 February in a
        // leap year, but 3 July in the month where the range stops.
        QTest::newRow("Home: the month's first day")
            << june28 << int(Qt::Key_Home) << false << QDate(2024, 6, 1);
        QTest::newRow("End: the month's last day")
            << QDate(2024, 2, 3) << int(Qt::Key_End) << false << QDate(2024, 2, 29);
        QTest::newRow("End in the last month: the last day in range")
            << QDate(2024, 7, 1) << int(Qt::Key_End) << false << QDate(2024, 7, 3);
    }
    void calendarPageKeys()
    {
        QFETCH(QDate, start);
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(QDate, selected);

        TextEditingController controller;
        Datepicker2::Params p;
        p.controller = &controller;
        p.dateFormat = QStringLiteral("d MMMM yyyy");
        p.firstDate = midnight(2000, 1, 1);
        p.lastDate = midnight(2024, 7, 3);
        auto *picker = new Datepicker2(p);
        Host host(picker);
        QVERIFY(host.ready());
        controller.setText(Datepicker2::dayText(start, p.dateFormat));
        picker->box()->setFocus();
        QTRY_VERIFY(picker->box()->hasFocus());
        QTest::keyClick(host.window()->windowHandle(), Qt::Key_Return);
        auto *calendar = qobject_cast<CalendarPopup *>(picker->openPicker());
        QVERIFY(calendar);
        QTRY_VERIFY(calendar->isVisible());
        // Makes sure the row really begins on its starting day. Otherwise a wrong result below
        // could come from the opening and not from the key under test.
        QCOMPARE(calendar->selectedDate(), std::optional<QDate>(start));

        QWidget *popup = QApplication::activePopupWidget();
        // The key goes to whichever popup is active, so this confirms that it is the calendar
        // before the key is sent.
        QCOMPARE(popup, calendar);
        QTest::keyClick(
            popup->windowHandle(), Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(calendar->selectedDate(), std::optional<QDate>(selected));
        QCOMPARE(calendar->shownMonth(), QDate(selected.year(), selected.month(), 1));
        // Confirming shows that the day reached by key is also the one written, and not just the
        // one highlighted.
        QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(!picker->openPicker());
        QCOMPARE(controller.text(), Datepicker2::dayText(selected, p.dateFormat));
    }

    // A birth date decades back, by keyboard alone: Tab to the month title,
    // Enter opens the years, the arrows walk them, Enter takes one and the
    // day follows; Enter again confirms.
    void yearListByKeyboard()
    {
        TextEditingController controller;
        Datepicker2::Params p;
        p.controller = &controller;
        p.dateFormat = QStringLiteral("d MMMM yyyy");
        // The range must reach back beyond 1975, or the year that the walk below aims for could
        // not be taken.
        p.firstDate = midnight(1940, 1, 1);
        p.lastDate = midnight(2024, 12, 31);
        auto *picker = new Datepicker2(p);
        Host host(picker);
        QVERIFY(host.ready());
        controller.setText(QStringLiteral("15 Juni 2009"));
        picker->box()->setFocus();
        QTRY_VERIFY(picker->box()->hasFocus());
        QTest::keyClick(host.window()->windowHandle(), Qt::Key_Space);
        auto *calendar = qobject_cast<CalendarPopup *>(picker->openPicker());
        QVERIFY(calendar);
        QTRY_VERIFY(calendar->isVisible());
        QWindow *popup = calendar->windowHandle();
        auto *title = calendar->findChild<QWidget *>(QStringLiteral("calendarTitle"));
        QVERIFY(title);

        // From the days, Shift+Tab walks back through the heading to the title.
        QVERIFY(calendar->dayGrid()->hasFocus());
        // Collects the object name at each stop so that the order is compared as a whole: next,
        // previous, title. Adding a focusable widget to the heading changes this list, and these
        // names must match the ones the popup sets.
        QStringList stops;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(popup, Qt::Key_Backtab, Qt::ShiftModifier);
            stops << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(stops,
                 (QStringList{QStringLiteral("calendarNext"),
                              QStringLiteral("calendarPrevious"),
                              QStringLiteral("calendarTitle")}));
        QTest::keyClick(popup, Qt::Key_Return);
        QVERIFY(calendar->showsYears());
        QVERIFY(QApplication::focusWidget() &&
                QApplication::focusWidget()->objectName() == QStringLiteral("calendarYears"));
        // The list starts on the shown year and earlier years lie above it, so 2009 - 1975 = 34
        // presses of Up lead to 1975.
        for (int i = 0; i < 2009 - 1975; ++i)
            QTest::keyClick(popup, Qt::Key_Up);
        QTest::keyClick(popup, Qt::Key_Return);
        // The year was taken, not the day confirmed.
        QVERIFY(picker->openPicker());
        // Return means different things by mode: in the year list it takes the year and goes back
        // to the days, and in the day grid it confirms. The popup must therefore still be open
        // here, with the focus on the grid so that the arrow keys work again.
        QVERIFY(!calendar->showsYears());
        QVERIFY(calendar->dayGrid()->hasFocus());
        QCOMPARE(calendar->shownMonth(), QDate(1975, 6, 1));
        // Taking a year keeps the day and month, so 15 June 2009 becomes 15 June 1975. One step to
        // the right then makes the confirmed day the 16th, which proves that the keys act on the
        // new year.
        QCOMPARE(calendar->selectedDate(), std::optional<QDate>(QDate(1975, 6, 15)));
        QTest::keyClick(popup, Qt::Key_Right);
        QTest::keyClick(popup, Qt::Key_Enter);
        QTRY_VERIFY(!picker->openPicker());
        QCOMPARE(controller.text(), QStringLiteral("16 Juni 1975"));
    }

    // Each of the picker's stops draws a ring of the brand colour while it
    // has the keyboard focus, and none without.
    void pickerStopsShowTheirFocus_data()
    {
        QTest::addColumn<bool>("months");
        QTest::addColumn<QString>("name");
        QTest::newRow("calendar title") << false << "calendarTitle";
        QTest::newRow("calendar previous") << false << "calendarPrevious";
        QTest::newRow("calendar next") << false << "calendarNext";
        QTest::newRow("calendar cancel") << false << "pickerCancel";
        QTest::newRow("calendar confirm") << false << "pickerConfirm";
        QTest::newRow("month picker previous") << true << "monthPickerPrevious";
        QTest::newRow("month picker month") << true << "month_3";
        QTest::newRow("month picker confirm") << true << "pickerConfirm";
    }
    void pickerStopsShowTheirFocus()
    {
        QFETCH(bool, months);
        QFETCH(QString, name);

        TextEditingController controller;
        Datepicker2::Params p;
        p.controller = &controller;
        p.type = months ? DatePicker2Type::month : DatePicker2Type::date;
        p.dateFormat = QStringLiteral("d MMMM yyyy");
        p.firstDate = midnight(2020, 1, 1);
        p.lastDate = midnight(2024, 12, 31);
        auto *picker = new Datepicker2(p);
        Host host(picker);
        QVERIFY(host.ready());
        // A month in the middle of the range: both arrows act.
        if (!months)
            controller.setText(QStringLiteral("15 Juni 2024"));
        picker->open();
        QWidget *card = picker->openPicker();
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible());
        auto *stop = card->findChild<QWidget *>(name);
        QVERIFY(stop);
        QVERIFY(stop->isEnabled());

        // Brand-coloured pixels on the stop's outermost two pixels.
        const auto ringPixels = [stop] {
            const QImage image = stop->grab().toImage();
            const QColor brand(AppColors::primary);
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const bool edge =
                        x < 2 || y < 2 || x >= image.width() - 2 || y >= image.height() - 2;
                    const QColor c = image.pixelColor(x, y);
                    if (edge && std::abs(c.red() - brand.red()) < 40 &&
                        std::abs(c.green() - brand.green()) < 40 &&
                        std::abs(c.blue() - brand.blue()) < 40)
                        ++count;
                }
            }
            return count;
        };
        // Measured before any Tab, as the baseline. A stop may have brand-coloured edge pixels of
        // its own, so the ring is judged by the increase and not by the bare count.
        const int without = ringPixels();
        // Reached as a user does: Tab until it has the focus.
        for (int i = 0; i < 20 && !stop->hasFocus(); ++i)
            QTest::keyClick(card->windowHandle(), Qt::Key_Tab);
        QVERIFY(stop->hasFocus());
        const int with = ringPixels();
        // The increase must exceed the widget's height in pixels. A ring runs along four sides and
        // passes easily, while a few stray pixels or a line down one side, one pixel wide, do not.
        QVERIFY2(with > without + stop->height(),
                 qPrintable(QStringLiteral("%1 -> %2").arg(without).arg(with)));
    }

    void calendarKeepsToItsRange()
    {
        // The arguments are the first day, the last day and the starting day. Here 30 June lies
        // after the last day, 20 June, so the calendar begins with nothing selected instead of
        // moving the start to a limit.
        CalendarPopup calendar(QDate(2024, 6, 10), QDate(2024, 6, 20), QDate(2024, 6, 30));
        // A starting day outside the range is not selected, and confirm waits.
        QCOMPARE(calendar.selectedDate(), std::optional<QDate>());
        QVERIFY(!calendar.confirmButton()->isEnabled());
        // 9 June is one day before the range and is ignored, while 20 June, the last day itself,
        // is accepted: the limits belong to the range.
        calendar.select(QDate(2024, 6, 9));
        QCOMPARE(calendar.selectedDate(), std::optional<QDate>());
        calendar.select(QDate(2024, 6, 20));
        QCOMPARE(calendar.selectedDate(), std::optional<QDate>(QDate(2024, 6, 20)));
        // Showing a month is held to the range, unlike selecting a day, which is refused. January
        // 2030 ends up as June 2024, the one month this range has.
        calendar.showMonth(QDate(2030, 1, 1));
        QCOMPARE(calendar.shownMonth(), QDate(2024, 6, 1));
    }

    // The year list writes every year at one indent, the chosen one too.
    void yearListKeepsOneIndent()
    {
        CalendarPopup calendar(QDate(2020, 1, 1), QDate(2030, 12, 31), QDate(2024, 6, 10));
        calendar.resize(325, 400);
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        calendar.toggleYears();
        QVERIFY(calendar.showsYears());
        auto *years = calendar.findChild<QListWidget *>(QStringLiteral("calendarYears"));
        QVERIFY(years && years->currentItem());
        // Lets pending layout, scrolling and painting finish before the picture is taken, because
        // the row rectangles read later must match what the picture shows.
        QCoreApplication::processEvents();
        const QImage shot = years->viewport()->grab().toImage();
        // Item rectangles are in logical pixels and the picture is in device pixels. Positions are
        // multiplied by this ratio to read a pixel and divided by it on return, so at a ratio of 2
        // an x of 40 in the picture is reported as 20.
        const double ratio = shot.devicePixelRatio();
        // The first column of a row where ink differs from the row's own ground.
        const auto inkLeft = [&](int row) {
            const QRect box = years->visualItemRect(years->item(row));
            const int y = int((box.top() + box.height() / 2) * ratio);
            const QColor ground = shot.pixelColor(int((box.left() + 1) * ratio), y);
            for (int x = int(box.left() * ratio) + 1; x < int(box.right() * ratio); ++x) {
                for (int dy = -4; dy <= 4; ++dy) {
                    const QColor c = shot.pixelColor(x, y + dy);
                    if (qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green()) +
                            qAbs(c.blue() - ground.blue()) >
                        120)
                        return int(x / ratio);
                }
            }
            return -1;
        };
        const int chosen = years->currentRow();
        // Takes the row above the chosen one, or the one below when the chosen row is the first,
        // so the index stays valid and the row is close enough to be in the picture.
        const int other = chosen > 0 ? chosen - 1 : chosen + 1;
        // Without this check two rows with no ink would both give -1, and the comparison below
        // would pass on nothing. The comparison itself allows one pixel for rounding and differing
        // digit shapes.
        QVERIFY(inkLeft(chosen) > 0 && inkLeft(other) > 0);
        QVERIFY2(qAbs(inkLeft(chosen) - inkLeft(other)) <= 1,
                 qPrintable(QStringLiteral("the chosen year at %1, the others at %2")
                                .arg(inkLeft(chosen))
                                .arg(inkLeft(other))));
    }

    // The placeholder decides whether the month of the first date can be chosen. With firstDate on
    // 15 March 2024, a placeholder containing "akhir" in any letter case makes March selectable,
    // and another one makes the range begin with April.
    void monthRangeStart_data()
    {
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<bool>("marchSelectable");
        QTest::newRow("akhir") << "Periode akhir" << true;
        QTest::newRow("AKHIR in capitals") << "BULAN AKHIR" << true;
        QTest::newRow("mixed case") << "Bulan AkHiR" << true;
        QTest::newRow("other placeholder") << "Periode awal" << false;
    }

    void monthRangeStart()
    {
        QFETCH(QString, placeholder);
        QFETCH(bool, marchSelectable);
        Datepicker2::Params p;
        p.type = DatePicker2Type::month;
        p.placeholder = placeholder;
        p.firstDate = midnight(2024, 3, 15);
        Datepicker2 picker(p);
        // The popup is built directly from the picker's computed first month, so the rule is
        // checked through what can be selected. April and February are the same in every row: the
        // month after is open and the month before is closed, whatever the placeholder says.
        MonthPickerPopup popup(
            picker.firstSelectableMonth(), midnight(2101, 1, 1), QDate(2024, 3, 1));
        QCOMPARE(popup.isSelectable(2024, 3), marchSelectable);
        QVERIFY(popup.isSelectable(2024, 4));
        QVERIFY(!popup.isSelectable(2024, 2));
    }

    void pickAMonth()
    {
        TextEditingController controller;
        QList<QDateTime> chosen;
        Datepicker2::Params p;
        p.controller = &controller;
        p.type = DatePicker2Type::month;
        p.dateFormat = QStringLiteral("d MMMM yyyy"); // not used for months
        p.onChanged = [&](const QDateTime &m) { chosen << m; };
        auto *picker = new Datepicker2(p);
        Host host(picker);
        QVERIFY(host.ready());
        picker->open();
        auto *months = qobject_cast<MonthPickerPopup *>(picker->openPicker());
        QVERIFY(months);
        QTRY_VERIFY(months->isVisible());
        QCOMPARE(months->shownYear(), 2024);
        QCOMPARE(months->cancelButton()->text(), copy("cancel"));
        QCOMPARE(months->confirmButton()->text(), copy("ok"));

        // A click outside leaves it open.
        QTest::mousePress(months, Qt::LeftButton, {}, QPoint(-20, -20));
        QVERIFY(months->isVisible());
        QVERIFY(picker->openPicker());

        // Opening on 2024 and going one year back gives 2023, so choosing the third month must
        // yield "Maret, 2023" and 1 March 2023. A month is reported as its first day at midnight.
        months->findChild<QAbstractButton *>(QStringLiteral("monthPickerPrevious"))->click();
        QTest::mouseClick(months->findChild<QWidget *>(QStringLiteral("month_3")), Qt::LeftButton);
        QTest::mouseClick(months->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!picker->openPicker());
        QCOMPARE(controller.text(), QStringLiteral("Maret, 2023"));
        QCOMPARE(chosen, QList<QDateTime>{midnight(2023, 3, 1)});
        // Reads the month back from the text just written, which is what the next opening would
        // start from.
        QCOMPARE(picker->startMonth(), QDate(2023, 3, 1));
    }

    // The month picker opens on the month its field shows, also when the
    // screen wrote it there (a period handed in), not on today's month.
    void monthPickerOpensOnTheShownMonth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("chosenMonth"); // 0: nothing chosen
        QTest::newRow("written by the screen") << "Maret, 2023" << 2023 << 3;
        QTest::newRow("other case") << "maret, 2023" << 2023 << 3;
        QTest::newRow("empty: today's month") << "" << 2024 << 6;
        QTest::newRow("unreadable: today's month") << "Maret 2023" << 2024 << 6;
        QTest::newRow("past the last month: held to it") << "Juli, 2030" << 2024 << 0;
    }

    void monthPickerOpensOnTheShownMonth()
    {
        QFETCH(QString, text);
        QFETCH(int, year);
        QFETCH(int, chosenMonth);
        TextEditingController controller(text);
        Datepicker2::Params p;
        p.controller = &controller;
        p.type = DatePicker2Type::month;
        p.lastDate = midnight(2024, 6, 30);
        auto *picker = new Datepicker2(p);
        Host host(picker);
        QVERIFY(host.ready());
        picker->open();
        auto *months = qobject_cast<MonthPickerPopup *>(picker->openPicker());
        QVERIFY(months);
        QCOMPARE(months->shownYear(), year);
        // Turns the 0 of the table into an empty optional. Passing it on as a month number would
        // make an invalid date, which is not the same as no selection.
        const std::optional<QDate> chosen =
            chosenMonth ? std::optional<QDate>(QDate(year, chosenMonth, 1)) : std::nullopt;
        QCOMPARE(months->selectedMonth(), chosen);
        // The next arrow acts only before the last year.
        auto *next = months->findChild<QAbstractButton *>(QStringLiteral("monthPickerNext"));
        // The last date lies in 2024, so the arrow has somewhere to go in the 2023 rows and
        // nowhere in the 2024 ones.
        QCOMPARE(next->isEnabled(), year < 2024);
        // ... and looks it: a disabled arrow is drawn far lighter than an active one.
        const auto darkest = [](QWidget *widget) {
            const QImage image = widget->grab().toImage();
            int ink = 255;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ink = std::min(ink, qGray(image.pixel(x, y)));
            return ink;
        };
        auto *previous =
            months->findChild<QAbstractButton *>(QStringLiteral("monthPickerPrevious"));
        if (!next->isEnabled())
            QVERIFY(darkest(next) > darkest(previous) + 60);
        months->close();
    }

    // A picker opened from a field anywhere in the window lies wholly inside
    // it with its buttons: below the field, above it near the bottom, and over
    // the field when the window is too low for either side.
    void pickerOpensInsideTheWindow_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<int>("fieldTop");
        QTest::addColumn<QString>("side");
        const int day = int(DatePicker2Type::date);
        const int month = int(DatePicker2Type::month);
        QTest::newRow("calendar at the top") << day << 560 << 10 << "below";
        QTest::newRow("calendar at the bottom") << day << 560 << 500 << "above";
        QTest::newRow("calendar in a low window") << day << 420 << 150 << "over";
        QTest::newRow("calendar mid-way in the smallest window") << day << 640 << 250 << "over";
        QTest::newRow("months at the top") << month << 560 << 10 << "below";
        QTest::newRow("months at the bottom") << month << 560 << 500 << "above";
    }

    void pickerOpensInsideTheWindow()
    {
        QFETCH(int, type);
        QFETCH(int, windowHeight);
        QFETCH(int, fieldTop);
        QFETCH(QString, side);
        TextEditingController controller;
        Datepicker2::Params p;
        p.controller = &controller;
        p.type = DatePicker2Type(type);
        auto *picker = new Datepicker2(p);
        // A plain window is used here because the test needs exact control over its height and the
        // field's place. It becomes the picker's parent and deletes it at the end of the scope,
        // before the controller, which was declared earlier.
        QWidget window;
        window.setGeometry(0, 0, 500, windowHeight);
        picker->setParent(&window);
        picker->setGeometry(20, fieldTop, 300, 48);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        picker->open();
        PickerPopup *popup = picker->openPicker();
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        // The popup is a window of its own with its geometry in screen coordinates. The window's
        // area, the confirm button and the field are therefore all mapped to the screen before
        // they are compared.
        const QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
        const QRect at = popup->geometry();
        QVERIFY2(area.contains(at),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(at.width())
                                .arg(at.height())));
        QVERIFY(at.contains(QRect(popup->confirmButton()->mapToGlobal(QPoint(0, 0)),
                                  popup->confirmButton()->size())));
        // Not flush on an edge: 24 above and below where the window has that room.
        if (windowHeight >= at.height() + 48)
            QVERIFY2(at.top() - area.top() >= 24 && area.bottom() - at.bottom() >= 24,
                     qPrintable(QStringLiteral("%1 above, %2 below")
                                    .arg(at.top() - area.top())
                                    .arg(area.bottom() - at.bottom())));
        const QRect field(picker->box()->mapToGlobal(QPoint(0, 0)), picker->box()->size());
        // The comparisons are strict, so "below" and "above" mean that popup and field share no
        // pixel row, while "over" demands that they overlap.
        if (side == QLatin1String("below"))
            QVERIFY(at.top() > field.bottom());
        else if (side == QLatin1String("above"))
            QVERIFY(at.bottom() < field.top());
        else
            QVERIFY(at.intersects(field));
        popup->close();
    }

    // An empty field shows no error until the form is validated, so a fresh form does not greet
    // the user with complaints. Validation reaches the picker through the form it was built with,
    // sets the message and marks the box, and a second run with text in the field clears the mark.
    void requiredOnFormValidation()
    {
        TextEditingController controller;
        Datepicker2::Params p;
        p.controller = &controller;
        auto *form = new Form;
        auto *picker = new Datepicker2(p, form);
        (new QVBoxLayout(form))->addWidget(picker);
        QVERIFY(!picker->hasError());
        QVERIFY(!form->validate());
        QCOMPARE(picker->errorText().value_or(QString()), copy("required"));
        QVERIFY(picker->box()->isError());
        controller.setText(QStringLiteral("01 Maret 2024"));
        QVERIFY(form->validate());
        QVERIFY(!picker->box()->isError());
        // Deletes the picker along with the form while the controller it refers to still exists,
        // since the controller is a local that goes at the end of the function.
        delete form;
    }
};

// Provides the main function, with the QApplication that widgets need. The generated moc file is
// included after it because a class with Q_OBJECT that is defined in a .cpp file needs its
// meta-object code compiled in the same file.
QTEST_MAIN(TestDatepicker)
#include "tst_datepicker.moc"
