/*
 * Works the table filter chip and its dropdown by mouse and by keys, and checks what is reported
 * to the callbacks in TableFilterParams. show() puts a chip in a window, a click or Space opens
 * the dropdown, and row() and action() find its controls by object name. The committed selection
 * lives in the parameters and changes only through setParams(); for a multiple choice the open
 * panel edits a working copy, which is reported on apply and dropped by a tap outside. The chip's
 * text, count and year list come from TableFilterRules and are also tested without a window.
 * init() fixes the clock, since the year list starts from it.
 */
#include "support/kit_metrics.h"

#include "app/components/shared/table_filter/table_filter.h"
#include "app/components/shared/table_filter/table_filter_dropdown.h"
#include "style_kit/system/localization/translation_loader.h"
#include "style_kit/system/style/focus_look.h"
#include "utils/app_clock.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

// Lets QTest keep the filter type in a data column.
Q_DECLARE_METATYPE(TableFilterType)

namespace {
// The order is part of the tests: Down and Up move through the rows in this order, so one Up from
// LATE reaches PENDING.
const QList<TableFilterOption> kStatuses = {
    {"UNPAID", "Belum Dibayar"}, {"PENDING", "Menunggu"}, {"LATE", "Terlambat"}, {"PAID", "Lunas"}};
// A multiple choice of the four statuses, with the committed selection given.
TableFilterParams statusChoice(std::optional<QStringList> selected = std::nullopt)
{
    TableFilterParams p;
    p.label = QStringLiteral("Semua Status");
    p.type = TableFilterType::multipleChoice;
    p.options = kStatuses;
    // Left out, the selection stays nullopt, which means that nothing has been committed.
    p.selectedValues = std::move(selected);
    return p;
}
} // namespace

class TestTableFilter : public QObject
{
    Q_OBJECT

    std::unique_ptr<TranslationLoader> m_loader;
    // Owns the chip as a child widget; a pointer returned by show() is good until the next show()
    // or cleanup().
    std::unique_ptr<QWidget> m_window;

    TableFilter *show(TableFilterParams params)
    {
        m_window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(m_window.get());
        auto *filter = new TableFilter(std::move(params));
        // The alignment keeps the chip at its own size; without it the layout would stretch the
        // chip across the window.
        column->addWidget(filter, 0, Qt::AlignLeft | Qt::AlignTop);
        m_window->resize(600, 500);
        m_window->show();
        // QVERIFY returns without a value on failure, which does not compile in a function
        // returning a pointer; the lambda gives it a place to return from.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_window.get())); }();
        return filter;
    }

    // Gives nullptr both for a closed dropdown and for a row that is not there, so a test for a
    // missing row must have the dropdown open.
    static TableFilterRow *row(TableFilter *filter, const QString &value)
    {
        if (!filter->dropdown())
            return nullptr;
        // The row for all has the empty value and is named tableFilterRow_all; the others end in
        // their value, such as tableFilterRow_LATE.
        return filter->dropdown()->findChild<TableFilterRow *>(
            QStringLiteral("tableFilterRow_") + (value.isEmpty() ? QStringLiteral("all") : value));
    }

    // As with row(), nullptr proves that an action is missing only while the dropdown is open.
    static QAbstractButton *action(TableFilter *filter, const char *name)
    {
        return filter->dropdown() ? filter->dropdown()->findChild<QAbstractButton *>(name)
                                  : nullptr;
    }

    // A press outside the open dropdown, as the user's tap next to it.
    static void tapOutside(TableFilter *filter)
    {
        QWidget *dropdown = filter->dropdown();
        // The event goes to the dropdown itself with a point outside its rectangle, the way Qt
        // delivers an outside press to an open popup.
        QTest::mouseClick(dropdown, Qt::LeftButton, {}, QPoint(-20, -20));
        // The dropdown may be hidden first and deleted later, so either state counts as closed.
        QTRY_VERIFY(!filter->dropdown() || !filter->dropdown()->isVisible());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_loader = std::make_unique<TranslationLoader>();
        // Needed for the translated texts the tests compare, such as "Maret" and "Semua".
        QVERIFY(m_loader->changeLanguage(QStringLiteral("id")));
    }

    void init()
    {
        KitMetrics::use({1366, 768});
        // Fixed to 5 March 2026, so that the year list runs from 2026 whenever the tests are run.
        AppClock::setSource([] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); });
    }

    void cleanup()
    {
        m_window.reset();
        // Takes back what setKeysInUse() set in aClickOpensThePanelWithNoRowMarked(), also when
        // that test returned early.
        FocusLook::followFocusAlone();
        // Objects passed to deleteLater() are deleted now, while the fixed clock and the metrics
        // still apply, and not in the middle of the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppClock::setSource(nullptr);
        KitMetrics::reset();
    }

    void chipText_data()
    {
        QTest::addColumn<TableFilterType>("type");
        QTest::addColumn<std::optional<QStringList>>("selected");
        QTest::addColumn<std::optional<QString>>("selectedLabel");
        QTest::addColumn<QString>("text");
        using T = TableFilterType;
        using L = std::optional<QStringList>;
        using S = std::optional<QString>;
        const S none;
        QTest::newRow("single: nothing chosen") << T::singleChoice << L() << none << "Status";
        QTest::newRow("single: empty choice")
            << T::singleChoice << L(QStringList()) << none << "Status";
        // A single choice shows only the first value: LATE gives "Terlambat" and PAID is ignored.
        QTest::newRow("single: an option")
            << T::singleChoice << L(QStringList{"LATE", "PAID"}) << none << "Terlambat";
        // A value without an option is shown as it is, so a stale selection stays visible.
        QTest::newRow("single: no such option")
            << T::singleChoice << L(QStringList{"GONE"}) << none << "GONE";
        QTest::newRow("year: chosen")
            << T::yearPicker << L(QStringList{"2024"}) << none << "Tahun 2024";
        QTest::newRow("year: nothing chosen") << T::yearPicker << L() << none << "Status";
        // A multiple choice shows selectedLabel, never the chosen options, and only while
        // something is selected; the inactive row below falls back to the label.
        QTest::newRow("multiple: active with label")
            << T::multipleChoice << L(QStringList{"PAID"}) << S("Semua Status") << "Semua Status";
        QTest::newRow("multiple: active without label")
            << T::multipleChoice << L(QStringList{"PAID"}) << none << "Status";
        QTest::newRow("multiple: inactive")
            << T::multipleChoice << L(QStringList()) << S("Semua Status") << "Status";
        // The two digits are read as a number, and the month's name comes from the translations.
        QTest::newRow("month 03") << T::monthPicker << L(QStringList{"03"}) << none << "Maret";
        QTest::newRow("month 12") << T::monthPicker << L(QStringList{"12"}) << none << "Desember";
        QTest::newRow("month 00") << T::monthPicker << L(QStringList{"00"}) << none << "";
        // A value that names no month shows the label: 13 and -1 are out of range, and "Mar" and
        // "2.5" are not whole numbers.
        QTest::newRow("month 13") << T::monthPicker << L(QStringList{"13"}) << none << "Status";
        QTest::newRow("month -1") << T::monthPicker << L(QStringList{"-1"}) << none << "Status";
        QTest::newRow("month not a number")
            << T::monthPicker << L(QStringList{"Mar"}) << none << "Status";
        QTest::newRow("month 2.5") << T::monthPicker << L(QStringList{"2.5"}) << none << "Status";
        QTest::newRow("month nothing chosen") << T::monthPicker << L() << none << "Status";
    }

    void chipText()
    {
        QFETCH(TableFilterType, type);
        QFETCH(std::optional<QStringList>, selected);
        QFETCH(std::optional<QString>, selectedLabel);
        QFETCH(QString, text);
        TableFilterParams p;
        p.label = QStringLiteral("Status");
        p.type = type;
        p.options = kStatuses;
        // The year chip looks its text up in the options, as the screens pass them.
        p.options << TableFilterOption{"2024", "2024"};
        p.selectedValues = selected;
        p.selectedLabel = selectedLabel;
        // The text is worked out from the parameters alone, so no chip is built here.
        QCOMPARE(TableFilterRules::displayText(p), text);
    }

    void countBadge_data()
    {
        QTest::addColumn<bool>("showCount");
        QTest::addColumn<std::optional<int>>("count");
        QTest::addColumn<bool>("shown");
        QTest::newRow("count 2") << true << std::optional<int>(2) << true;
        QTest::newRow("count 1") << true << std::optional<int>(1) << true;
        // Zero is treated like no count at all.
        QTest::newRow("count 0") << true << std::optional<int>(0) << false;
        QTest::newRow("no count") << true << std::optional<int>() << false;
        // Without showCount even a count of 3 stays hidden.
        QTest::newRow("not asked") << false << std::optional<int>(3) << false;
    }

    void countBadge()
    {
        QFETCH(bool, showCount);
        QFETCH(std::optional<int>, count);
        QFETCH(bool, shown);
        TableFilterParams p;
        p.label = QStringLiteral("Layanan");
        p.showCount = showCount;
        p.count = count;
        QCOMPARE(TableFilterRules::showsCount(p), shown);
        // The badge widens the chip.
        const int withBadge = TableFilter(p).sizeHint().width();
        p.showCount = false;
        // Both chips differ in showCount alone, so a wider first chip can only come from the
        // badge. When no badge is due the widths must not grow, and the comparison gives false, as
        // shown does.
        QCOMPARE(withBadge > TableFilter(p).sizeHint().width(), shown);
    }

    // The year list counts from the clock, whatever the options hold.
    void yearList()
    {
        QString chosen;
        TableFilterParams p;
        p.label = QStringLiteral("Pilih Tahun");
        p.type = TableFilterType::yearPicker;
        // An option that must not turn up in the list, to prove that the options are not its
        // source.
        p.options = {{"1999", "1999"}};
        p.onSelect = [&](const QString &v) { chosen = v; };
        TableFilter *filter = show(p);
        QTest::mouseClick(filter, Qt::LeftButton);
        QVERIFY(filter->dropdown());
        QStringList years;
        for (TableFilterRow *r : filter->dropdown()->rows())
            years << r->option().value;
        // Ten years, newest first, from the clock's 2026 down to 2017. There is no row for all
        // because onClear is not set.
        QCOMPARE(
            years,
            (QStringList{
                "2026", "2025", "2024", "2023", "2022", "2021", "2020", "2019", "2018", "2017"}));
        QTest::mouseClick(row(filter, "2019"), Qt::LeftButton);
        QCOMPARE(chosen, "2019");
        // The panel goes away in a later event, so its end is waited for and not checked at once.
        QTRY_VERIFY(!filter->dropdown());

        // One second into 2031 the list already runs from 2031 to 2022: yearRows() reads the clock
        // on each call and keeps nothing from the first.
        AppClock::setSource([] { return QDateTime(QDate(2031, 1, 1), QTime(0, 0, 1)); });
        QCOMPARE(TableFilterRules::yearRows().first().value, "2031");
        QCOMPARE(TableFilterRules::yearRows().last().value, "2022");
    }

    void monthsReportTwoDigits()
    {
        QString chosen;
        TableFilterParams p;
        p.label = QStringLiteral("Pilih Bulan");
        p.type = TableFilterType::monthPicker;
        p.onSelect = [&](const QString &v) { chosen = v; };
        TableFilter *filter = show(p);
        QTest::mouseClick(filter, Qt::LeftButton);
        // Twelve rows although no options were passed: the months do not come from the parameters.
        QCOMPARE(filter->dropdown()->rows().size(), 12);
        QCOMPARE(row(filter, "03")->text(), "Maret");
        QTest::mouseClick(row(filter, "03"), Qt::LeftButton);
        // The value keeps its leading zero, "03" and not "3", while the row shows the name.
        QCOMPARE(chosen, "03");
    }

    void disabledNeverOpens()
    {
        int cleared = 0;
        TableFilterParams p;
        p.label = QStringLiteral("Pilih Bulan");
        p.type = TableFilterType::monthPicker;
        // onClear is set but onSelect is not. A month chip that cannot report a choice is
        // disabled, and onClear alone does not enable it.
        p.onClear = [&] { ++cleared; };
        TableFilter *filter = show(p);
        QVERIFY(!filter->isEnabled());
        QCOMPARE(filter->backgroundColor(), QColor(0xFFFAFAFA));
        QCOMPARE(filter->frameColor(), QColor(0xFFC2C9D1));
        QCOMPARE(filter->textColor(), QColor(0xFFC2C9D1));
        QTest::mouseClick(filter, Qt::LeftButton);
        // Qt already keeps clicks from a disabled widget, so the click above would pass in any
        // case. The direct call checks that openDropdown() itself refuses.
        filter->openDropdown();
        QVERIFY(!filter->dropdown());
        QCOMPARE(cleared, 0);
    }

    void chipColours()
    {
        TableFilterParams p;
        p.label = QStringLiteral("Status");
        p.type = TableFilterType::singleChoice;
        p.options = kStatuses;
        p.onSelect = [](const QString &) {};
        p.activeColor = QColor(0xFF112233);
        p.borderColor = QColor(0xFF445566);
        TableFilter filter(p);
        QCOMPARE(filter.backgroundColor(), QColor(0xFFFCFCFC));
        // borderColor frames the chip only while nothing is selected; activeColor takes over
        // below.
        QCOMPARE(filter.frameColor(), QColor(0xFF445566));
        QCOMPARE(filter.textColor(), QColor(0xFF1B658C));
        QCOMPARE(filter.arrowColor(), QColor(0xFF616469));
        p.selectedValues = QStringList{"PAID"};
        // The same chip is given a selection, so this also checks that setParams() changes the
        // colours of an existing chip.
        filter.setParams(p);
        QCOMPARE(filter.backgroundColor(), QColor(0xFFE8F0F4));
        // activeColor is used for the frame, the text and the arrow alike; the background takes a
        // colour of its own.
        QCOMPARE(filter.frameColor(), QColor(0xFF112233));
        QCOMPARE(filter.textColor(), QColor(0xFF112233));
        QCOMPARE(filter.arrowColor(), QColor(0xFF112233));
    }

    // The row for all reports the empty text through onSelect, not onClear.
    void singleChoiceRowForAll()
    {
        QStringList selected;
        int cleared = 0;
        TableFilterParams p;
        p.label = QStringLiteral("Status");
        p.type = TableFilterType::singleChoice;
        p.options = kStatuses;
        p.selectedValues = QStringList{"LATE"};
        p.onSelect = [&](const QString &v) { selected << v; };
        p.onClear = [&] { ++cleared; };
        TableFilter *filter = show(p);
        QTest::mouseClick(filter, Qt::LeftButton);
        QVERIFY(row(filter, "LATE")->isChosen());
        // With LATE committed the row for all must not look chosen as well.
        QVERIFY(!row(filter, "")->isChosen());
        QCOMPARE(row(filter, "")->text(), "Semua");
        // No actions on a single choice.
        QVERIFY(!action(filter, "tableFilterClear"));
        QTest::mouseClick(row(filter, ""), Qt::LeftButton);
        // A list holding one empty text, not an empty list: onSelect was called exactly once, with
        // "".
        QCOMPARE(selected, QStringList{""});
        QCOMPARE(cleared, 0);
        QTRY_VERIFY(!filter->dropdown());

        // Without onClear there is no row for all.
        p.onClear = nullptr;
        // The new parameters are set while the dropdown is closed and show in the rows at the next
        // opening.
        filter->setParams(p);
        QTest::mouseClick(filter, Qt::LeftButton);
        QVERIFY(!row(filter, ""));
        // Just the four statuses are left.
        QCOMPARE(filter->dropdown()->rows().size(), kStatuses.size());
    }

    void multipleChoiceApply()
    {
        QList<QStringList> applied;
        TableFilterParams p = statusChoice(QStringList{"PAID"});
        p.selectedLabel = QStringLiteral("Semua Status");
        p.onApply = [&](const QStringList &v) { applied << v; };
        p.onClear = [] {};
        TableFilter *filter = show(p);
        QTest::mouseClick(filter, Qt::LeftButton);
        QVERIFY(row(filter, "PAID")->isChosen());
        // Each click on a row turns its box over and leaves the panel open.
        QTest::mouseClick(row(filter, "UNPAID"), Qt::LeftButton);
        QTest::mouseClick(row(filter, "LATE"), Qt::LeftButton);
        QVERIFY(row(filter, "UNPAID")->isChosen());
        // Nothing is reported until apply; then in the order ticked after the committed.
        QVERIFY(applied.isEmpty());
        QTest::mouseClick(action(filter, "tableFilterApply"), Qt::LeftButton);
        // The committed PAID stays in front and the new ticks follow in click order. In the order
        // of the options the list would be UNPAID, LATE, PAID.
        QCOMPARE(applied, (QList<QStringList>{{"PAID", "UNPAID", "LATE"}}));
        QTRY_VERIFY(!filter->dropdown());

        // Every box unticked applies an empty list.
        QTest::mouseClick(filter, Qt::LeftButton);
        // The chip's parameters still hold PAID, since the test did not pass the applied list back
        // through setParams(). Reopened, the panel starts from PAID again, so this one click
        // empties the selection.
        QTest::mouseClick(row(filter, "PAID"), Qt::LeftButton);
        QTest::mouseClick(action(filter, "tableFilterApply"), Qt::LeftButton);
        QCOMPARE(applied.last(), QStringList());
    }

    void outsideTapDropsTheWorkingCopy()
    {
        int reports = 0;
        TableFilterParams p = statusChoice(QStringList{"LATE"});
        // Both callbacks raise the same counter, so a single check at the end rules out either
        // report.
        p.onApply = [&](const QStringList &) { ++reports; };
        p.onClear = [&] { ++reports; };
        TableFilter *filter = show(p);
        QTest::mouseClick(filter, Qt::LeftButton);
        QTest::mouseClick(row(filter, "PAID"), Qt::LeftButton);
        QTest::mouseClick(row(filter, "LATE"), Qt::LeftButton);
        // From LATE, the first click gives LATE and PAID, and the second takes LATE out again.
        QCOMPARE(filter->workingSelection(), QStringList{"PAID"});
        tapOutside(filter);
        QCOMPARE(reports, 0);

        // Reopened, it shows the committed selection again.
        QTest::mouseClick(filter, Qt::LeftButton);
        // The working copy is made anew from the parameters at each opening.
        QCOMPARE(filter->workingSelection(), QStringList{"LATE"});
        QVERIFY(row(filter, "LATE")->isChosen());
        QVERIFY(!row(filter, "PAID")->isChosen());
        tapOutside(filter);
    }

    // The clear action follows the committed selection, not the working copy.
    void clearFollowsTheCommittedSelection()
    {
        int cleared = 0;
        TableFilterParams p = statusChoice();
        p.onApply = [](const QStringList &) {};
        p.onClear = [&] { ++cleared; };
        TableFilter *filter = show(p);
        QTest::mouseClick(filter, Qt::LeftButton);
        QTest::mouseClick(row(filter, "PAID"), Qt::LeftButton);
        // PAID is ticked but nothing is committed, so there is nothing to clear yet; apply is
        // offered all the same.
        QVERIFY(!action(filter, "tableFilterClear"));
        QVERIFY(action(filter, "tableFilterApply"));
        tapOutside(filter);

        p.selectedValues = QStringList{"PAID"};
        // The chip learns of a committed selection only through its parameters, as a screen would
        // hand them back after an apply.
        filter->setParams(p);
        QTest::mouseClick(filter, Qt::LeftButton);
        QVERIFY(action(filter, "tableFilterClear"));
        QTest::mouseClick(action(filter, "tableFilterClear"), Qt::LeftButton);
        QCOMPARE(cleared, 1);
        QTRY_VERIFY(!filter->dropdown());
    }

    // The keys reach the clear link where the eye reads it, after the last
    // row and before "Terapkan", and Space on it clears.
    void clearByKeys()
    {
        int cleared = 0;
        TableFilterParams p = statusChoice(QStringList{"PAID"});
        p.onApply = [](const QStringList &) {};
        p.onClear = [&] { ++cleared; };
        TableFilter *filter = show(p);
        QTest::mouseClick(filter, Qt::LeftButton);
        QAbstractButton *clear = action(filter, "tableFilterClear");
        QVERIFY(clear);
        // Starts on the last row, so that a single Tab must reach the clear link.
        row(filter, "PAID")->setFocus(Qt::TabFocusReason);
        // Keys go to whatever has the focus at that moment, so the widget is asked for again after
        // each move.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), clear);
        QTest::keyClick(clear, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), action(filter, "tableFilterApply"));
        // Going back from apply must lead to the clear link too, so the order holds in both
        // directions.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), clear);
        QTest::keyClick(clear, Qt::Key_Space);
        QCOMPARE(cleared, 1);
        QTRY_VERIFY(!filter->dropdown());
    }

    // Screens rebuild (even replace) the chip from inside its callbacks.
    void callbackReplacesTheChip()
    {
        TableFilterParams p;
        p.label = QStringLiteral("Status");
        p.type = TableFilterType::singleChoice;
        p.options = kStatuses;
        // Declared before the callback, which captures it by reference; show() fills it in
        // afterwards, and the callback then deletes the chip that called it.
        TableFilter *filter = nullptr;
        p.onSelect = [&](const QString &) {
            // The chip disappears while the click on its row is still being handled, so the code
            // that calls onSelect must not touch the chip afterwards. The delete also takes it out
            // of m_window, so cleanup() does not delete it twice.
            delete filter;
            filter = nullptr;
        };
        filter = show(p);
        QTest::mouseClick(filter, Qt::LeftButton);
        // A QPointer turns null when the dropdown is destroyed; a plain pointer would dangle and
        // could not be checked.
        QPointer<TableFilterDropdown> dropdown = filter->dropdown();
        QTest::mouseClick(row(filter, "PAID"), Qt::LeftButton);
        QVERIFY(!filter);
        // The dropdown must go away even with no chip left to close it.
        QTRY_VERIFY(!dropdown);
    }

    // The panel by keys alone: Space on the chip opens it with the keys on
    // the chosen row (else the first), the arrows move, Enter takes a row or
    // ticks a box as Space does, Tab reaches every row and action and no
    // stop that shows nothing, Enter on "Terapkan" applies, and Escape closes
    // it without a report. Steps: "down", "up", "enter", "space", "escape",
    // "tab:<name>" (Tab until that control has the keys).
    void keysAloneWorkThePanel_data()
    {
        QTest::addColumn<TableFilterType>("type");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("startsOn");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("reported"); // "" for none
        using T = TableFilterType;
        // clang-format off
        QTest::newRow("single choice, Down and Enter") << T::singleChoice << QStringList() << "tableFilterRow_all" << "down enter" << "select UNPAID";
        QTest::newRow("single choice, from the chosen row") << T::singleChoice << QStringList{"LATE"} << "tableFilterRow_LATE" << "up enter" << "select PENDING";
        // Years run downwards, so two Downs from 2025 reach 2023.
        QTest::newRow("year, Down and Enter") << T::yearPicker << QStringList{"2025"} << "tableFilterRow_2025" << "down down enter" << "select 2023";
        // The list does not wrap: Up on the first row stays there, and Space takes 2026.
        QTest::newRow("year, Up stops at the top") << T::yearPicker << QStringList() << "tableFilterRow_2026" << "up space" << "select 2026";
        QTest::newRow("months, Escape") << T::monthPicker << QStringList() << "tableFilterRow_01" << "down escape" << "";
        // Two Downs from UNPAID pass PENDING and reach LATE. The report lists the two in the order
        // they were ticked.
        QTest::newRow("multiple choice, Enter ticks and applies") << T::multipleChoice << QStringList() << "tableFilterRow_UNPAID" << "enter down down enter tab:tableFilterApply enter" << "apply UNPAID,LATE";
        // The space at the end is meant: an empty list joins to nothing behind "apply ", which
        // still differs from no report at all.
        QTest::newRow("multiple choice, untick the chosen") << T::multipleChoice << QStringList{"PAID"} << "tableFilterRow_PAID" << "enter tab:tableFilterApply enter" << "apply ";
        QTest::newRow("multiple choice, clear by Space") << T::multipleChoice << QStringList{"PAID"} << "tableFilterRow_PAID" << "tab:tableFilterClear space" << "clear";
        // clang-format on
    }
    void keysAloneWorkThePanel()
    {
        QFETCH(TableFilterType, type);
        QFETCH(QStringList, selected);
        QFETCH(QString, startsOn);
        QFETCH(QString, steps);
        QFETCH(QString, reported);
        QStringList reports;
        TableFilterParams p;
        p.label = QStringLiteral("Status");
        p.type = type;
        p.options = kStatuses;
        // For an empty column the selection stays nullopt, as on a chip where nothing was ever
        // chosen.
        if (!selected.isEmpty())
            p.selectedValues = selected;
        // All three callbacks are set for each type, so a report through the wrong one shows up
        // under its own word.
        p.onSelect = [&](const QString &v) { reports << QStringLiteral("select ") + v; };
        p.onApply = [&](const QStringList &v) {
            reports << QStringLiteral("apply ") + v.join(QLatin1Char(','));
        };
        p.onClear = [&] { reports << QStringLiteral("clear"); };
        TableFilter *filter = show(p);
        filter->setFocus(Qt::TabFocusReason);
        QTest::keyClick(filter, Qt::Key_Space);
        const QPointer<TableFilterDropdown> dropdown = filter->dropdown();
        QVERIFY(dropdown && dropdown->isVisible());
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), startsOn);

        // Tab goes round the rows and the actions, each once.
        QWidget *start = QApplication::focusWidget();
        QList<QWidget *> round{start};
        // The limit ends the walk should Tab never return to the start. The longest list here has
        // 12 months and the row for all, well under 40 stops.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == start)
                break;
            round << QApplication::focusWidget();
        }
        // Fails when the limit ended the loop, and makes sure that the steps begin on the row
        // named in startsOn.
        QCOMPARE(QApplication::focusWidget(), start);
        QList<QWidget *> expected;
        // Rows and actions are all buttons, so the visible buttons are exactly the stops that Tab
        // should make.
        for (QAbstractButton *control : dropdown->findChildren<QAbstractButton *>()) {
            if (control->isVisible())
                expected << control;
        }
        // Sorting by address leaves the order of the stops out of the comparison, but a stop that
        // is missing, extra or visited twice still fails.
        std::sort(round.begin(), round.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(round, expected);

        for (const QString &step : steps.split(QLatin1Char(' '))) {
            // A step that closes the panel must be the last one; any step after it fails here by
            // name instead of using a deleted widget.
            QVERIFY2(dropdown, qPrintable(QStringLiteral("closed before ") + step));
            QWidget *now = QApplication::focusWidget();
            QVERIFY(now && dropdown->isAncestorOf(now));
            if (step.startsWith(QLatin1String("tab:"))) {
                const QString name = step.mid(4);
                // At most 40 presses, so a control that cannot be reached fails in the comparison
                // below and does not loop for ever.
                for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != name; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget()->objectName(), name);
                continue;
            }
            const QHash<QString, Qt::Key> keys{{"down", Qt::Key_Down},
                                               {"up", Qt::Key_Up},
                                               {"enter", Qt::Key_Return},
                                               {"space", Qt::Key_Space},
                                               {"escape", Qt::Key_Escape}};
            // Stops a mistyped step: the lookup would otherwise return a default key that means
            // nothing.
            QVERIFY2(keys.contains(step), qPrintable(step));
            QTest::keyClick(now, keys.value(step));
        }
        // Every row of steps ends with the panel closed, by a choice, an apply, a clear or Escape.
        QTRY_VERIFY(!dropdown);
        // An empty column asks for no report whatever, not for one empty report.
        QCOMPARE(reports, reported.isEmpty() ? QStringList() : QStringList{reported});
    }

    // The row under the keys is in view: the list opens scrolled to the
    // chosen row, and Down to the list's end scrolls along with each row,
    // the keys there at each step. Steps: how many Downs from the start.
    void theRowUnderTheKeysShows_data()
    {
        QTest::addColumn<TableFilterType>("type");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("startsOn");
        QTest::addColumn<int>("downs");
        using T = TableFilterType;
        // clang-format off
        QTest::newRow("months, November chosen") << T::monthPicker << QStringList{"11"} << "tableFilterRow_11" << 1;
        // Eleven Downs lead from row 01 to row 12, the end of the list.
        QTest::newRow("months, ten Downs") << T::monthPicker << QStringList() << "tableFilterRow_01" << 11;
        // No Down at all: this row checks only that the list opens scrolled to its last year.
        QTest::newRow("years, the last chosen") << T::yearPicker << QStringList{"2017"} << "tableFilterRow_2017" << 0;
        // Nine Downs lead from 2026 to 2017, the last of the ten years.
        QTest::newRow("years, eight Downs") << T::yearPicker << QStringList() << "tableFilterRow_2026" << 9;
        // clang-format on
    }
    void theRowUnderTheKeysShows()
    {
        QFETCH(TableFilterType, type);
        QFETCH(QStringList, selected);
        QFETCH(QString, startsOn);
        QFETCH(int, downs);
        TableFilterParams p;
        p.label = QStringLiteral("Pilih");
        p.type = type;
        p.options = TableFilterRules::yearRows();
        if (!selected.isEmpty())
            p.selectedValues = selected;
        p.onSelect = [](const QString &) {};
        p.onClear = [] {};
        TableFilter *filter = show(p);
        filter->setFocus(Qt::TabFocusReason);
        QTest::keyClick(filter, Qt::Key_Space);
        const QPointer<TableFilterDropdown> dropdown = filter->dropdown();
        // Places can be compared only once the panel has been laid out and shown, so its exposure
        // is waited for.
        QVERIFY(dropdown && QTest::qWaitForWindowExposed(dropdown));
        auto *body = dropdown->findChild<QScrollArea *>(QStringLiteral("tableFilterBody"));
        QVERIFY(body);
        // The list is longer than its room: it scrolls.
        QVERIFY(body->verticalScrollBar()->maximum() > 0);
        // Maps the row into the viewport, which moves with the scroll bar. The whole row has to
        // fit, so one that is cut at an edge counts as out of view.
        const auto inView = [body](const QWidget *row) {
            const QRect box(row->mapTo(body->viewport(), QPoint(0, 0)), row->size());
            return body->viewport()->rect().contains(box);
        };
        QCOMPARE(QApplication::focusWidget()->objectName(), startsOn);
        QVERIFY2(inView(QApplication::focusWidget()), "opened with the chosen row out of view");
        for (int i = 0; i < downs; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            // Checked after each key and not only at the end, so a list that scrolls too late is
            // caught at the row where it happens.
            QVERIFY2(inView(QApplication::focusWidget()),
                     qPrintable(QApplication::focusWidget()->objectName() +
                                QStringLiteral(" has the keys out of view")));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!dropdown);
    }

    // Opened by a click, the panel holds the keys itself, no row marked:
    // the first Tab goes to the first row, the first arrow to the chosen row.
    void aClickOpensThePanelWithNoRowMarked_data()
    {
        // The key is kept as an int and turned back into a Qt::Key where it is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("reaches");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << "tableFilterRow_all";
        // The first arrow lands on the chosen row and does not step past it: from LATE, Down would
        // otherwise give PAID and Up PENDING.
        QTest::newRow("Down") << int(Qt::Key_Down) << "tableFilterRow_LATE";
        QTest::newRow("Up") << int(Qt::Key_Up) << "tableFilterRow_LATE";
    }
    void aClickOpensThePanelWithNoRowMarked()
    {
        QFETCH(int, key);
        QFETCH(QString, reaches);
        TableFilterParams p;
        p.label = QStringLiteral("Status");
        p.type = TableFilterType::singleChoice;
        p.options = kStatuses;
        p.selectedValues = QStringList{"LATE"};
        p.onSelect = [](const QString &) {};
        p.onClear = [] {};
        TableFilter *filter = show(p);
        // The window's keyboard aid tells that the last input was a click.
        FocusLook::setKeysInUse(false);
        QTest::mouseClick(filter, Qt::LeftButton);
        const QPointer<TableFilterDropdown> dropdown = filter->dropdown();
        QVERIFY(dropdown && QTest::qWaitForWindowExposed(dropdown));
        // The panel itself has the focus, so keys work at once although no row is marked. The
        // focus may come with a later event, hence the wait.
        QTRY_COMPARE(QApplication::focusWidget(), dropdown.data());
        for (TableFilterRow *each : dropdown->rows())
            QVERIFY2(!FocusLook::shows(each), qPrintable(each->objectName()));
        // Set by hand to go with the key press that follows, as it was set to false for the click.
        FocusLook::setKeysInUse(true);
        QTest::keyClick(dropdown, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget()->objectName(), reaches);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!dropdown);
    }

    void dropdownSizeAndPlace()
    {
        TableFilterParams p;
        p.label = QStringLiteral("Layanan");
        p.type = TableFilterType::multipleChoice;
        // Thirty rows are more than the panel may show, so the height limit of 400 is really put
        // to use.
        for (int i = 0; i < 30; ++i)
            p.options << TableFilterOption{QString::number(i), QStringLiteral("Layanan %1").arg(i)};
        p.selectedValues = QStringList{"3"};
        p.onApply = [](const QStringList &) {};
        p.onClear = [] {};
        TableFilter *filter = show(p);
        QTest::mouseClick(filter, Qt::LeftButton);
        QWidget *dropdown = filter->dropdown();
        QCOMPARE(dropdown->width(), 280);
        QVERIFY(dropdown->height() <= 400);
        // The first pixel under the chip's lower left corner, in screen coordinates, because the
        // position of a window of its own is given in those as well.
        const QPoint chip = filter->mapToGlobal(QPoint(0, filter->height()));
        // The panel lines up with the chip's left edge and leaves a gap of 4 pixels below it.
        QCOMPARE(dropdown->pos(), chip + QPoint(0, 4));
        // Closes the panel, so that none is left open over the next test.
        tapOutside(filter);
    }
};

QTEST_MAIN(TestTableFilter)
#include "tst_table_filter.moc"
