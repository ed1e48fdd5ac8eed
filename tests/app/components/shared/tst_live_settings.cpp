// Settings a screen changes while its form is shown (options from the
// server, locks, bounds, labels), menus and pickers that stay on screen, the
// error line's font and the share of a server image loaded so far.
#include "support/component_env.h"

#include "app/components/shared/datepicker/calendar_popup.h"
#include "app/components/shared/datepicker/datepicker2.h"
#include "app/components/shared/datepicker/month_picker_popup.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/file_picker/picked_image_view.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/field_box.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_password.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/widgets/elided_label.h"
#include "style_kit/app/components/image/app_image_loader.h"
#include "utils/app_clock.h"
#include "utils/font_family.h"
#include "utils/optional_text_notifier.h"
#include "utils/picked_file_notifier.h"

#include <QApplication>
#include <QCoroSignal>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

using ComponentEnv::copy;
using ComponentEnv::Host;

namespace {

// Today for the date tests: a picker without bounds starts on this day, and bounds that exclude it
// force the picker to start elsewhere.
const QDateTime kNow(QDate(2024, 6, 15), QTime(10, 30));

// Bounds are passed as date and time; building them at the start of the day keeps comparisons on
// whole days.
QDateTime midnight(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// Gives each option a name that differs from its value: "A" becomes value "A" with name "Kota A".
// A test can then tell whether a control shows the name or the value. An empty list of values
// gives an empty option list.
OptionList options(const QStringList &values)
{
    OptionList list;
    for (const QString &v : values)
        list.append(
            {{QStringLiteral("value"), v}, {QStringLiteral("name"), QStringLiteral("Kota ") + v}});
    return list;
}

// The label holds rich text, so it is turned into plain text first and the required mark can be
// compared as part of the string, as in "Kota*". Without a label widget the result is an empty
// string.
QString labelText(const QWidget *control)
{
    const auto *label = control->findChild<QLabel *>(QStringLiteral("fieldLabel"));
    return label ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : QString();
}

// A loader that tells the progress it is given and answers when released.
class HeldLoader : public QObject, public AppImageLoader
{
    Q_OBJECT

public:
    QCoro::Task<QImage> load(QUrl) override { co_return QImage(); }
    // Runs up to the wait as soon as it is called, so progress is set when the caller gets its
    // task back. A second load overwrites the stored callback, and both loads then wait for the
    // same signal. After the wait the coroutine still belongs to this object, so a test must let
    // its loads end before the loader is destroyed.
    QCoro::Task<QImage> loadWithProgress(QUrl, Progress onProgress) override
    {
        progress = onProgress;
        co_await qCoro(this, &HeldLoader::released);
        // Any image that is not null will do, since the tests look at the loading state and not at
        // the pixels.
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        co_return image;
    }
    // The callback of the latest load; empty until a load with progress has begun.
    Progress progress;

Q_SIGNALS:
    void released();
};

} // namespace

// Controls are changed after they are built, and often after they are shown, since a setter that
// merely stored the value would leave the widgets on screen as they were.
class TestLiveSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ComponentEnv::init();
        AppClock::setSource([] { return kNow; });
    }
    void cleanupTestCase() { AppClock::setSource(nullptr); }
    // A failed check returns from its test at once and can leave a menu or picker open. Closing
    // popups until none is active keeps the next test from sending its clicks and keys to them.
    void cleanup()
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    // New options never touch the choice: a value the list lacks stays chosen and valid but has no
    // name to show, so the shown text is empty. Whether the menu can open depends on the new list
    // having options.
    void selectTakesNewItems_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("initial"); // "-": none
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("opens");
        // clang-format off
        QTest::newRow("list arrives for a preset value") << QStringList{} << "B"
                                                         << QStringList{"A", "B"} << "Kota B"
                                                         << true << true;
        QTest::newRow("value the new list lacks stays chosen") << QStringList{"A", "B"} << "B"
                                                               << QStringList{"C"} << "" << true
                                                               << true;
        // The dash leaves the initial value unset. Nothing is chosen, so validation fails,
        // although the menu can open as soon as the list arrives.
        QTest::newRow("no choice, list arrives") << QStringList{} << "-" << QStringList{"A"} << ""
                                                 << false << true;
        // Validation looks at the choice and not at the list, so the field passes even when there
        // is nothing left to open.
        QTest::newRow("list emptied") << QStringList{"A"} << "A" << QStringList{} << "" << true
                                      << false;
        // clang-format on
    }

    void selectTakesNewItems()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, initial);
        QFETCH(QStringList, after);
        QFETCH(QString, shown);
        QFETCH(bool, valid);
        QFETCH(bool, opens);
        int reports = 0;
        Select::Params p;
        p.items = options(before);
        if (initial != QLatin1String("-"))
            p.initialValue = initial;
        // Counts reports to the screen. Replacing the list is the program's doing, and the count
        // must stay 0 even when the shown text changes.
        p.onChanged = [&](const std::optional<QString> &) { ++reports; };
        Select select(p);
        // Taken before the list is replaced, so the check compares against what the control held
        // and works for the row without a choice too.
        const std::optional<QString> chosen = select.chosenValue();
        select.setItems(options(after));
        QCOMPARE(select.chosenValue(), chosen);
        QCOMPARE(select.shownText(), shown);
        QCOMPARE(select.canOpen(), opens);
        QCOMPARE(select.validate(), valid);
        QCOMPARE(reports, 0);
    }

    void selectLocksAndUnlocks()
    {
        Select::Params p;
        p.items = options({"A", "B"});
        p.label = QStringLiteral("Provinsi");
        auto *select = new Select(p);
        Host host(select);
        QVERIFY(host.ready());
        // A select is required unless told otherwise, so with nothing chosen it fails before
        // anything else is tested.
        QVERIFY(!select->validate());
        auto *text = select->findChild<ElidedLabel *>(QStringLiteral("selectText"));
        select->choose(QStringLiteral("A"));
        select->validate();
        // The first validation failed; the text must be back in its normal colour once a choice
        // makes the field pass.
        QCOMPARE(text->color(), InputColors::text);

        // Locked: grey, cannot open, passes; an open menu closes.
        select->choose(QString());
        // The empty choice makes the field fail again, so a message is showing when the lock comes
        // and the test can see it disappear.
        QVERIFY(!select->validate());
        select->openMenu();
        QVERIFY(select->menu());
        select->setIsDisabled(true);
        // The menu is closed through the event loop, so its pointer may stay set for a moment
        // after the lock.
        QTRY_VERIFY(!select->menu());
        QVERIFY(!select->canOpen());
        QVERIFY(!select->hasError()); // the shown message followed the lock
        // Opening while locked does nothing; the call is allowed and leaves the menu pointer null.
        select->openMenu();
        QVERIFY(!select->menu());

        select->setIsDisabled(false);
        QVERIFY(select->canOpen());
        QVERIFY(!select->hasError()); // nothing new shown before the form validates
        // Unlocking brings the requirement back, but silently: the field fails again at the next
        // validation and not before.
        QVERIFY(!select->validate());

        select->setLabel(QStringLiteral("Kota"));
        QCOMPARE(labelText(select), QStringLiteral("Kota*"));
        // Removing the label takes the widget away, not just its text, so no empty line stays
        // above the field.
        select->setLabel(std::nullopt);
        QVERIFY(!select->findChild<QLabel *>(QStringLiteral("fieldLabel")));
        select->setPlaceholder(QStringLiteral("Pilih kota"));
        // Visible because nothing is chosen at this point; with a choice the field would show the
        // option's name. Dropping the placeholder brings back the default copy.
        QCOMPARE(text->text(), QStringLiteral("Pilih kota"));
        select->setPlaceholder(std::nullopt);
        QCOMPARE(text->text(), copy("select_option"));
    }

    // Options that arrive while the menu is open replace its rows; what the
    // user typed into the search box still narrows them.
    void openMenuTakesNewItems()
    {
        Select::Params p;
        p.items = options({"A"});
        auto *select = new Select(p);
        Host host(select);
        QVERIFY(host.ready());
        select->openMenu();
        SelectMenu *menu = select->menu();
        QVERIFY(menu);
        // The one option is named "Kota A", which has no b in it, so the menu has no rows left
        // before the new list arrives.
        QTest::keyClicks(menu->searchBox(), QStringLiteral("b"));
        QCOMPARE(menu->shownValues(), QStringList{});
        select->setItems(options({"A", "B", "Bb"}));
        // The same menu object must survive, or the search text and the user's place in it would
        // be lost. The lower-case b then matches both "Kota B" and "Kota Bb".
        QCOMPARE(select->menu(), menu);
        QCOMPARE(menu->shownValues(), (QStringList{"B", "Bb"}));
        // Counting from zero, 2 is the place of Bb in the full list A, B, Bb; the narrowed list
        // has just two rows.
        menu->pickRow(2);
        QCOMPARE(select->chosenValue(), std::optional<QString>(QStringLiteral("Bb")));
    }

    // Rectangles are x, y, width, height, and the menu keeps a gap of 2 to the field. A field at
    // 100 with height 48 ends at 148, so the menu starts at 150.
    void menuPlacement_data()
    {
        QTest::addColumn<QRect>("field");
        QTest::addColumn<QSize>("menu");
        QTest::addColumn<QRect>("expected");
        // On a screen of 1280 by 800.
        // clang-format off
        QTest::newRow("room below") << QRect(100, 100, 400, 48) << QSize(400, 300)
                                    << QRect(100, 150, 400, 300);
        // Below, the menu would run from 750 to 1050 and leave the screen. Above, it starts at 700
        // - 2 - 300 = 398.
        QTest::newRow("near the bottom: above")
            << QRect(100, 700, 400, 48) << QSize(400, 300) << QRect(100, 398, 400, 300);
        // The limit is inclusive: 450 + 48 + 2 + 300 is exactly 800, the height of the screen.
        QTest::newRow("just fits below") << QRect(100, 450, 400, 48) << QSize(400, 300)
                                         << QRect(100, 500, 400, 300);
        // One pixel lower the sum is 801, so the menu moves above the field, to 451 - 2 - 300 =
        // 149.
        QTest::newRow("one pixel short below") << QRect(100, 451, 400, 48) << QSize(400, 300)
                                               << QRect(100, 149, 400, 300);
        // There is room for 498 above and 250 below, both short of 600. The larger side wins and
        // the menu is cut to its 498.
        QTest::newRow("fits nowhere, more room above")
            << QRect(100, 500, 400, 48) << QSize(400, 600) << QRect(100, 0, 400, 498);
        // Here 198 above stands against 550 below, so the menu stays below and is cut to 550.
        QTest::newRow("fits nowhere, more room below")
            << QRect(100, 200, 400, 48) << QSize(400, 600) << QRect(100, 250, 400, 550);
        // Starting at the field's left edge the menu would end at 1400; it is pushed left to 1280
        // - 300 = 980 and keeps its width.
        QTest::newRow("held inside at the right edge")
            << QRect(1100, 100, 150, 48) << QSize(300, 200) << QRect(980, 150, 300, 200);
        QTest::newRow("held inside at the left edge")
            << QRect(-50, 100, 200, 48) << QSize(200, 200) << QRect(0, 150, 200, 200);
        // clang-format on
    }

    void menuPlacement()
    {
        QFETCH(QRect, field);
        QFETCH(QSize, menu);
        QFETCH(QRect, expected);
        // The calculation takes the screen as an argument and needs no widget, so these rows do
        // not depend on the display the test runs on.
        QCOMPARE(SelectMenu::placement(field, menu, QRect(0, 0, 1280, 800)), expected);
    }

    // On the screen: a select at the bottom of the window opens upwards and
    // stays whole on the screen.
    void menuNearTheBottomOpensAbove()
    {
        Select::Params p;
        p.items = options({"1", "2", "3", "4", "5", "6", "7", "8"});
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // The stretch takes up the free height and pushes the select to the bottom edge of the
        // window.
        layout->addStretch(1);
        auto *select = new Select(p);
        layout->addWidget(select);
        const QRect area = window.screen()->availableGeometry();
        // Leaves 20 pixels free on each of the top, left and bottom sides, so the field ends up
        // near the screen's bottom without crossing it.
        window.setGeometry(area.left() + 20, area.top() + 20, 400, area.height() - 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The position is settled by the window system and the layout, so the test waits until the
        // field really is within 100 pixels of the bottom; otherwise the menu could rightly open
        // below.
        QTRY_VERIFY(select->mapToGlobal(QPoint(0, select->height())).y() > area.bottom() - 100);
        auto *field = select->findChild<FieldBox *>(QStringLiteral("selectField"));
        select->openMenu();
        SelectMenu *menu = select->menu();
        QVERIFY(menu);
        const int fieldTop = field->mapToGlobal(QPoint(0, 0)).y();
        // The full height shows that the menu moved above instead of being cut to the little room
        // below.
        QCOMPARE(menu->height(), menu->naturalHeight());
        QVERIFY(area.contains(menu->frameGeometry()));
        // Just above the field (the offscreen platform adds a frame of 2 to
        // a moved popup, so the gap is checked loosely).
        QVERIFY(menu->geometry().bottom() < fieldTop);
        QVERIFY(menu->geometry().bottom() >= fieldTop - 5);
    }

    void radioTakesNewItems()
    {
        OptionalTextNotifier notifier;
        RadioButtonGroup::Params p;
        p.items = options({"A", "B"});
        p.label = QStringLiteral("Status");
        p.initialValue = QStringLiteral("B");
        // The notifier is a local declared ahead of the group and the host, so it outlives both.
        p.valueNotifier = &notifier;
        auto *group = new RadioButtonGroup(p);
        Host host(group);
        QVERIFY(host.ready());

        group->setItems(options({"B", "C"}));
        QCOMPARE(group->options().size(), 2);
        QCOMPARE(group->options().at(0)->value(), QStringLiteral("B"));
        // B moved from the second place to the first. The mark has to follow the value and not the
        // position, or C would now be on.
        QVERIFY(group->options().at(0)->isOn());
        // Buttons added to a parent that is already on screen are not shown by themselves, so the
        // new one is checked for being visible.
        QTRY_VERIFY(group->options().at(1)->isVisible());
        // The old buttons may be removed a little later than the new ones are made, so the test
        // waits until just the two new ones are children of the group.
        QTRY_COMPARE(group->findChildren<RadioOption *>().size(), 2);
        QCOMPARE(group->fieldValue(), std::optional<QString>(QStringLiteral("B")));

        // The new buttons work: a tap reports and moves the mark.
        QTest::mouseClick(group->options().at(1), Qt::LeftButton);
        QCOMPARE(notifier.value(), std::optional<QString>(QStringLiteral("C")));
        QVERIFY(group->options().at(1)->isOn());

        // A choice the new list lacks is kept, and still passes.
        group->setItems(options({"D"}));
        // C was chosen by the tap and is missing from the new list, which holds D alone. No button
        // is on, yet the value is kept and counts as an answer.
        QCOMPARE(group->chosenValue(), std::optional<QString>(QStringLiteral("C")));
        QVERIFY(!group->options().at(0)->isOn());
        QVERIFY(group->validate());

        group->setLabel(QStringLiteral("Status baru"));
        QCOMPARE(labelText(group), QStringLiteral("Status baru*"));
    }

    void datepickerTakesNewBounds()
    {
        TextEditingController controller;
        Datepicker2::Params p;
        p.controller = &controller;
        p.placeholder = QStringLiteral("Pilih tanggal");
        auto *picker = new Datepicker2(p);
        Host host(picker);
        QVERIFY(host.ready());
        // Without bounds and without a text, the picker starts on today, 15 June 2024.
        QCOMPARE(picker->startDay(), kNow.date());

        // The to-date of a range: its last day moves with the other field.
        picker->setLastDate(midnight(2024, 3, 10));
        picker->setFirstDate(midnight(2024, 3, 3));
        // Today lies after the last day, so the start is pulled back to the last day allowed, 10
        // March, and not to the first.
        QCOMPARE(picker->startDay(), QDate(2024, 3, 10));
        picker->open();
        auto *calendar = qobject_cast<CalendarPopup *>(picker->openPicker());
        QVERIFY(calendar);
        // The calendar opens with the start day marked although the controller's text is still
        // empty.
        QCOMPARE(calendar->selectedDate(), std::optional<QDate>(QDate(2024, 3, 10)));
        // Both bounds are inclusive: 3 and 10 March can be chosen, 2 and 11 March cannot.
        QVERIFY(calendar->dayGrid()->isSelectable(QDate(2024, 3, 3)));
        QVERIFY(!calendar->dayGrid()->isSelectable(QDate(2024, 3, 2)));
        QVERIFY(!calendar->dayGrid()->isSelectable(QDate(2024, 3, 11)));
        calendar->close();
        // Waits until the closed calendar is gone, so the bounds that follow are set with no
        // picker open.
        QTRY_VERIFY(!picker->openPicker());

        // A text already chosen stays, also outside the new bounds.
        controller.setText(QStringLiteral("05 Januari 2024"));
        // The first bound is dropped before the last one moves to 2023; with 3 March 2024 still in
        // place the range would be the wrong way round.
        picker->setFirstDate(std::nullopt);
        picker->setLastDate(midnight(2023, 12, 31));
        QCOMPARE(controller.text(), QStringLiteral("05 Januari 2024"));
        // The bounds limit what can be picked and are not checked again against a text already
        // there: 5 January 2024 lies after the last day and still passes.
        QVERIFY(picker->validate());

        auto *text = picker->findChild<ElidedLabel *>(QStringLiteral("datepickerText"));
        // The placeholder is seen when there is no text, so the chosen date is cleared before the
        // new placeholder is compared.
        controller.clear();
        picker->setPlaceholder(QStringLiteral("Tanggal akhir"));
        QCOMPARE(text->text(), QStringLiteral("Tanggal akhir"));
        picker->setLabel(QStringLiteral("Sampai"));
        QCOMPARE(labelText(picker), QStringLiteral("Sampai*"));
        picker->setLabel(std::nullopt);
        QVERIFY(!picker->findChild<QLabel *>(QStringLiteral("fieldLabel")));
    }

    // In month mode the placeholder decides where the range starts, so a new
    // placeholder moves it.
    void monthRangeFollowsPlaceholder()
    {
        Datepicker2::Params p;
        p.type = DatePicker2Type::month;
        p.placeholder = QStringLiteral("Periode awal");
        p.firstDate = midnight(2024, 3, 15);
        Datepicker2 picker(p);
        // With this placeholder the first date is used as it stands, 15 March. In the popup a
        // bound in the middle of a month shuts that month out, so the difference to 1 March
        // decides whether March can be chosen.
        QCOMPARE(picker.firstSelectableMonth(), midnight(2024, 3, 15));
        picker.setPlaceholder(QStringLiteral("Periode akhir"));
        QCOMPARE(picker.firstSelectableMonth(), midnight(2024, 3, 1));
        picker.setFirstDate(midnight(2024, 5, 20));
        // A first date set later goes through the same rule: under the new placeholder 20 May
        // becomes 1 May.
        QCOMPARE(picker.firstSelectableMonth(), midnight(2024, 5, 1));
    }

    // A month can be chosen when its first day lies within the bounds. The start is June 2024 in
    // each row, so the popup has to leave 2024 wherever the range holds no month of that year.
    void monthPickerOpensInsideTheBounds_data()
    {
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("selectableMonths"); // in the year shown
        const QDate june24(2024, 6, 1);
        // clang-format off
        QTest::newRow("start inside") << midnight(1950, 1, 1) << midnight(2101, 1, 1) << june24
                                      << 2024 << true << true << 12;
        // 1 May 2022 is not after 20 May 2022, so May counts: January to May make five months, and
        // there is no later year to go to.
        QTest::newRow("last date before today") << midnight(1950, 1, 1) << midnight(2022, 5, 20)
                                                << june24 << 2022 << true << false << 5;
        // The range begins on the first of February, so January alone drops out and eleven months
        // remain.
        QTest::newRow("first date after today") << midnight(2026, 2, 1) << midnight(2101, 1, 1)
                                                << june24 << 2026 << false << true << 11;
        // The 15th of December: December itself cannot be chosen, so the
        // first year with a month to choose is the next one.
        QTest::newRow("first date late in December") << midnight(2025, 12, 15)
                                                     << midnight(2101, 1, 1) << june24 << 2026
                                                     << false << true << 12;
        // Both arrows are off, as the range has no other year. March to August are six months.
        QTest::newRow("a range in one year") << midnight(2020, 3, 1) << midnight(2020, 8, 31)
                                             << june24 << 2020 << false << false << 6;
        // No month is both after May 2024 and before May 2023, so nothing can be chosen. The popup
        // must still settle on a year instead of searching without end.
        QTest::newRow("bounds the wrong way round") << midnight(2024, 5, 1)
                                                    << midnight(2023, 5, 1) << june24 << 2024
                                                    << true << false << 0;
        // clang-format on
    }

    void monthPickerOpensInsideTheBounds()
    {
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, last);
        QFETCH(QDate, start);
        QFETCH(int, year);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        QFETCH(int, selectableMonths);
        MonthPickerPopup popup(first, last, start);
        QCOMPARE(popup.shownYear(), year);
        QCOMPARE(
            popup.findChild<QAbstractButton *>(QStringLiteral("monthPickerPrevious"))->isEnabled(),
            previous);
        QCOMPARE(popup.findChild<QAbstractButton *>(QStringLiteral("monthPickerNext"))->isEnabled(),
                 next);
        int selectable = 0;
        // Asks about the twelve months of the expected year, which counts the selectable ones
        // without clicking through the buttons.
        for (int month = 1; month <= 12; ++month)
            selectable += popup.isSelectable(year, month) ? 1 : 0;
        QCOMPARE(selectable, selectableMonths);
        // 1900 lies before the bounds of every row, so the popup has to refuse or adjust it. The
        // smaller of the two years is the limit, which also holds for the row with swapped bounds.
        popup.showYear(1900);
        QVERIFY(popup.shownYear() >= std::min(first.date().year(), last.date().year()));
    }

    // The month field of a screen whose last date lies before today opens on
    // the last year it allows.
    void monthFieldOpensOnTheLastAllowedYear()
    {
        TextEditingController controller;
        Datepicker2::Params p;
        p.controller = &controller;
        p.type = DatePicker2Type::month;
        // Ends two years before the fixed today. The popup alone is covered by the rows above;
        // this goes through the field, which has to hand its bounds on when it opens the picker.
        p.lastDate = midnight(2022, 5, 20);
        auto *picker = new Datepicker2(p);
        Host host(picker);
        QVERIFY(host.ready());
        picker->open();
        auto *months = qobject_cast<MonthPickerPopup *>(picker->openPicker());
        QVERIFY(months);
        QCOMPARE(months->shownYear(), 2022);
        // May 2022 is the month of the last date and stays selectable, since its first day comes
        // before the 20th.
        QVERIFY(months->isSelectable(2022, 5));
    }

    void inputTakesLabelAndPlaceholder()
    {
        TextEditingController controller;
        Input::Params p;
        p.placeholder = QStringLiteral("lama");
        p.controller = &controller;
        p.isRequired = true;
        auto *input = new Input(p);
        Host host(input);
        QVERIFY(host.ready());
        // No label was given, so there is no label widget yet; setting one later has to create it
        // and not merely change a text.
        QVERIFY(!input->findChild<QLabel *>(QStringLiteral("fieldLabel")));
        input->setLabel(QStringLiteral("Nomor KTP"));
        QCOMPARE(labelText(input), QStringLiteral("Nomor KTP*"));
        input->setPlaceholder(QStringLiteral("baru"));
        QCOMPARE(input->lineEdit()->placeholderText(), QStringLiteral("baru"));
        // The exact-length message names the new label.
        Input::Params q = input->params();
        // Works on a copy of the parameters, so the exact length is tried without changing the
        // shown input. The text "123" has 3 digits and not 16, which brings up the message with
        // the label set above.
        q.exactLength = 16;
        QCOMPARE(Input::validationMessageFor(q, QStringLiteral("123")).value_or(QString()),
                 QStringLiteral("Nomor KTP harus 16 digit"));
        input->setLabel(std::nullopt);
        QVERIFY(!input->findChild<QLabel *>(QStringLiteral("fieldLabel")));
    }

    // The error line takes its font from the field, which depends on the control's style or on an
    // explicit family. The two input rows differ in that family alone.
    void errorLineUsesTheFieldsFont_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        QTest::newRow("input") << "input" << FontFamily::poppins;
        QTest::newRow("input in Mulish") << "inputMulish" << FontFamily::mulish;
        QTest::newRow("password, secondary") << "password" << FontFamily::mulish;
        QTest::newRow("select, secondary") << "select" << FontFamily::mulish;
    }

    void errorLineUsesTheFieldsFont()
    {
        QFETCH(QString, control);
        QFETCH(QString, family);
        TextEditingController controller;
        // Declared after the controller and so destroyed before it, as the input and the password
        // hold a pointer to it.
        std::unique_ptr<FormFieldWidget> field;
        if (control.startsWith(QLatin1String("input"))) {
            Input::Params p;
            p.controller = &controller;
            p.isRequired = true;
            if (control == QLatin1String("inputMulish"))
                p.fontFamily = FontFamily::mulish;
            field = std::make_unique<Input>(p);
        } else if (control == QLatin1String("password")) {
            InputPassword::Params p;
            p.controller = &controller;
            p.isRequired = true;
            p.style = InputPasswordStyle::secondary;
            field = std::make_unique<InputPassword>(p);
        } else {
            Select::Params p;
            p.style = SelectStyle::secondary;
            field = std::make_unique<Select>(p);
        }
        // Each control is required and empty, so this call fails and puts the message on its error
        // line; before it there is no error label to look for.
        QVERIFY(!field->validate());
        QLabel *error = nullptr;
        for (QLabel *label : field->findChildren<QLabel *>()) {
            // Finds the error line by its message, because a field may hold other labels too and
            // their fonts are not what is tested.
            if (label->text() == field->errorText())
                error = label;
        }
        QVERIFY(error);
        QCOMPARE(error->font().family(), family);
    }

    // The steps are a flat list read in pairs: 10, 100, 90, 100 means 10 of 100 and then 90 of
    // 100, and the last pair counts, giving 0.9. A share above the total is held at 1, and an
    // unknown total of -1 gives no share at all.
    void previewShowsTheShareLoaded_data()
    {
        QTest::addColumn<QList<qint64>>("steps"); // received, total pairs
        QTest::addColumn<double>("fraction");     // -1: none shown
        QTest::newRow("total known") << QList<qint64>{50, 200} << 0.25;
        QTest::newRow("total unknown") << QList<qint64>{50, -1} << -1.0;
        QTest::newRow("grows") << QList<qint64>{10, 100, 90, 100} << 0.9;
        QTest::newRow("more than the total") << QList<qint64>{150, 100} << 1.0;
    }

    void previewShowsTheShareLoaded()
    {
        QFETCH(QList<qint64>, steps);
        QFETCH(double, fraction);
        HeldLoader loader;
        // Has to be installed before the view is built, since the view starts loading in its
        // constructor; the next check relies on the callback being there already.
        AppImageLoader::install(&loader);
        PickedFile file;
        file.fileName = QStringLiteral("ktp.png");
        file.identifier = QStringLiteral("https://files.example/ktp.png");
        PickedImageView::Options options;
        options.showsFraction = true;
        PickedImageView view(file, options);
        QVERIFY(loader.progress);
        // Advances by two, and the bound i + 1 keeps a pair from reading past the end of the list.
        for (int i = 0; i + 1 < steps.size(); i += 2)
            loader.progress(steps.at(i), steps.at(i + 1));
        // Progress alone does not end the loading, not even at a full share; that takes the image
        // itself.
        QCOMPARE(view.state(), PickedImageView::State::loading);
        if (fraction < 0)
            QVERIFY(!view.loadedFraction());
        else
            QCOMPARE(view.loadedFraction().value_or(-1), fraction);
        Q_EMIT loader.released();
        // The load resumes inside the loader, a local of this test, so it has to finish before the
        // test returns. The loader is then taken out again, because the installed pointer would
        // outlive it.
        QTRY_COMPARE(view.state(), PickedImageView::State::loaded);
        AppImageLoader::install(nullptr);
    }

    // The file picker's preview below the field shows the share; the full
    // view of the dialog keeps its plain spinner.
    void filePickerPreviewShowsTheShare()
    {
        HeldLoader loader;
        AppImageLoader::install(&loader);
        PickedFileNotifier value;
        PickedFile file;
        file.fileName = QStringLiteral("bukti.png");
        file.identifier = QStringLiteral("https://files.example/bukti.png");
        // Set before the picker is built, so the preview exists right after construction and can
        // be found among its children.
        value.setValue(file);
        FilePickerComponent::Params p;
        p.value = &value;
        p.allowedExtensions = {QStringLiteral("png")};
        p.previewType = FilePickerPreviewType::defaultPreview;
        FilePickerComponent picker(p);
        auto *view = picker.findChild<PickedImageView *>();
        QVERIFY(view);
        loader.progress(3, 4);
        QCOMPARE(view->loadedFraction().value_or(-1), 0.75);
        PickedImageView::Options plain;
        // Starts a second load, which replaces the stored callback: the progress call that follows
        // reaches this view and no longer the preview. Its options leave the share off, so it must
        // report none even for 3 of 4.
        PickedImageView dialogView(file, plain);
        loader.progress(3, 4);
        QVERIFY(!dialogView.loadedFraction());
        // Both loads resume from the event loop; the views wait for them to end.
        Q_EMIT loader.released();
        // The one signal releases both waiting loads. Each view is waited for in turn, since both
        // must be done before the loader is taken out and destroyed.
        QTRY_COMPARE(view->state(), PickedImageView::State::loaded);
        QTRY_COMPARE(dialogView.state(), PickedImageView::State::loaded);
        AppImageLoader::install(nullptr);
    }
};

QTEST_MAIN(TestLiveSettings)
#include "tst_live_settings.moc"
