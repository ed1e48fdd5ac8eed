/*
 * Checks the fixed year, month and label lists by count and sample entries, then builds the two
 * screens to check what they show and hold. The table is driven through its pager, and the form by
 * handing a real temporary file to one of its pickers. The last test shows both screens at three
 * window sizes and saves pictures of them, without comparing these to anything. Each test builds
 * its own screens, so none depends on another having run.
 */
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/datatable_grid.h"
#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/screen/lbbpr/prototype/lb_bpr_form_screen.h"
#include "app/screen/lbbpr/prototype/lb_bpr_table_screen.h"
#include "app/screen/lbbpr/prototype/lbbpr_form_vm.h"
#include "support/component_env.h"
#include "utils/picked_file.h"
#include "utils/picked_file_notifier.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

/*
 * The two early report pages: their fixed lists, the sample table and the
 * pickers that hold one file each.
 */
class TestLbbprPrototype : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ComponentEnv::init(); }

    void fixedLists()
    {
        const LbbprTextMapList years = LbbprFormVm::getYear();
        QCOMPARE(years.size(), 25);
        // The years run backwards from 2024 to 2000, which makes 25. The value is the position
        // counted from one and not the year: 2024 has "1" and 2000 has "25".
        QCOMPARE(years.constFirst().value("name"), QStringLiteral("2024"));
        QCOMPARE(years.constFirst().value("value"), QStringLiteral("1"));
        QCOMPARE(years.constLast().value("name"), QStringLiteral("2000"));
        QCOMPARE(years.constLast().value("value"), QStringLiteral("25"));

        const LbbprTextMapList months = LbbprFormVm::getMonth();
        QCOMPARE(months.size(), 12);
        QCOMPARE(months.at(2).value("name"), QStringLiteral("Maret"));
        QCOMPARE(months.at(11).value("value"), QStringLiteral("12"));

        const LbbprTextMapList basic = LbbprFormVm::getLabelBasicDataBpr();
        const LbbprTextMapList data = LbbprFormVm::getLabelDataBpr();
        QCOMPARE(basic.size(), 13);
        QCOMPARE(data.size(), 21);
        QCOMPARE(basic.at(3).value("format"),
                 QStringLiteral("Format judul: LBBPRK-0003-R-M-XXXXXXXX-XXXXXX-01.txt"));
        // A title that ends with a blank keeps it.
        QCOMPARE(data.at(14).value("title"),
                 QStringLiteral("LBI 0500 - Laporan Daftar Rekening Penempatan Pada "));
        QCOMPARE(data.at(7).value("format"),
                 QStringLiteral("Format judul: LBBPRK-0014-R-M-XXXXXXXX-XXXXXX-01.txt"));
    }

    // Thirty identical rows, ten to a page.
    void sampleTable()
    {
        const QList<QVariantMap> rows = LbBprTableScreen::sampleRows();
        QCOMPARE(rows.size(), 30);
        // Every row is compared with the first, so a single differing cell fails the check.
        QVERIFY(std::all_of(rows.begin(), rows.end(), [&](const QVariantMap &row) {
            return row == rows.constFirst();
        }));
        LbBprTableScreen screen;
        // 30 rows at ten to a page make three pages.
        QCOMPARE(screen.table()->totalPage(), 3);
        const QList<QLabel *> labels = screen.table()->findChildren<QLabel *>();
        QVERIFY(std::any_of(
            labels.begin(), labels.end(), [](QLabel *l) { return l->text() == "23/36"; }));
        screen.table()->goToPage(3);
        QCOMPARE(screen.table()->currentPage(), 3);
    }

    // A file taken by one picker leaves every other picker empty.
    void pickersHoldOneFileEach()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("LBBPRK-0003.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        // Closing writes the byte out, so the picker is given a file that is not empty.
        file.close();
        LbBprFormScreen screen;
        // One picker for each label: 13 basic ones and 21 data ones.
        QCOMPARE(screen.pickedFiles().size(), 34);
        // The number in the object name must equal the position in pickedFiles(), as the loop
        // below expects the file at index 3. That holds while the basic pickers come first in the
        // list.
        auto *picker = screen.findChild<FilePickerComponent *>("basicPicker3");
        QVERIFY(picker);
        const std::optional<PickedFile> picked = pickedFileFromPath(file.fileName());
        QVERIFY(picked);
        picker->takeFile(*picked);
        for (int i = 0; i < screen.pickedFiles().size(); ++i)
            QCOMPARE(screen.pickedFiles().at(i)->value().has_value(), i == 3);
    }

    void render_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void render()
    {
        QFETCH(QSize, size);
        // LBBPR_RENDER_DIR is a macro that the build has to define as a string literal.
        const QString dir = QStringLiteral(LBBPR_RENDER_DIR);
        QDir().mkpath(dir);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        LbBprFormScreen form;
        form.resize(size);
        form.show();
        // Waiting for the exposed window lets the first layout happen before the picture is taken.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.grab().save(dir + "/form_" + tag + ".png"));
        LbBprTableScreen table;
        table.resize(size);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QVERIFY(table.grab().save(dir + "/table_" + tag + ".png"));
    }
};

QTEST_MAIN(TestLbbprPrototype)
#include "tst_lbbpr_prototype.moc"
