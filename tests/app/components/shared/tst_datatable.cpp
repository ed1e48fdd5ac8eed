#include "support/kit_metrics.h"

#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/datatable_grid.h"
#include "app/components/shared/datatable/datatable_pager.h"
#include "app/widgets/styled_text.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/settle.h"
#include "support/table_checks.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace {

QList<DatatableRow> textRows(int count, int columns, const QString &text = QStringLiteral("cell"))
{
    QList<DatatableRow> rows;
    for (int r = 0; r < count; ++r) {
        DatatableRow row;
        for (int c = 0; c < columns; ++c)
            row.cells << new QLabel(QStringLiteral("%1 %2.%3").arg(text).arg(r).arg(c));
        rows << row;
    }
    return rows;
}

QList<DatatableColumn> plainColumns(int count)
{
    QList<DatatableColumn> columns;
    for (int c = 0; c < count; ++c)
        columns << DatatableColumn{QStringLiteral("Column %1").arg(c)};
    return columns;
}

// A page of rows with the pagination bar over totalRows at ten rows a page.
DatatableParams
pagedParams(int totalRows, int columns, const QString &text = QStringLiteral("cell"))
{
    DatatableParams p;
    p.columns = plainColumns(columns);
    p.rows = textRows(10, columns, text);
    p.rowsPerPage = 10;
    p.totalRows = totalRows;
    p.showPagination = true;
    return p;
}

StyledText *styledCell(const QString &text, int maxLines = 1)
{
    return new StyledText(
        text,
        fixedTextStyle(QStringLiteral("Mulish"), 14, 400, QColor(0xFF0E1E35), 1.25),
        maxLines);
}

// A cell with two buttons in a row, as the lists' action cells are built.
QWidget *actionCell(int row)
{
    auto *cell = new QWidget;
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    auto *edit = new QPushButton(QStringLiteral("Ubah Email"));
    edit->setObjectName(QStringLiteral("edit%1").arg(row));
    line->addWidget(edit);
    line->addWidget(new QPushButton(QStringLiteral("Pengaturan")));
    return cell;
}

// Short, long and very long texts beside an action column: what a list
// screen's table holds.
DatatableParams listParams()
{
    DatatableParams p;
    p.columns = {DatatableColumn{QStringLiteral("No")},
                 DatatableColumn{QStringLiteral("Nama Lengkap")},
                 DatatableColumn{QStringLiteral("Deskripsi")},
                 DatatableColumn{QStringLiteral("Aksi")}};
    for (int r = 0; r < 3; ++r) {
        DatatableRow row;
        row.cells = {
            styledCell(QString::number(r + 1)),
            styledCell(QStringLiteral("Ayu Lestari Wulandari %1").arg(r)),
            styledCell(QStringLiteral("Laporan kredit debitur untuk pengajuan pinjaman modal "
                                      "kerja cabang Bandung nomor %1")
                           .arg(r),
                       2),
            actionCell(r)};
        p.rows << row;
    }
    return p;
}

} // namespace

class TestDatatable : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

    // Shows the table alone in a window of the given width.
    Datatable *show(DatatableParams params, int width = 900)
    {
        m_window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(m_window.get());
        column->setContentsMargins(0, 0, 0, 0);
        auto *table = new Datatable(std::move(params));
        column->addWidget(table);
        column->addStretch(1);
        m_window->resize(width, 900);
        m_window->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_window.get())); }();
        return table;
    }

    // The bar's button of that name once the replaced buttons are gone.
    static QAbstractButton *button(Datatable *table, const QString &name)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return table->findChild<QAbstractButton *>(name);
    }

    // A window that is one scrolling page, with the column its widgets go in.
    struct ScrollingPage
    {
        QScrollArea *page;
        QVBoxLayout *column;
    };
    ScrollingPage scrollingPage()
    {
        m_window = std::make_unique<QWidget>();
        auto *outer = new QVBoxLayout(m_window.get());
        outer->setContentsMargins(0, 0, 0, 0);
        auto *page = new QScrollArea;
        page->setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        page->setWidget(content);
        outer->addWidget(page);
        return {page, column};
    }

private Q_SLOTS:
    void init() { KitMetrics::use({1366, 768}); }
    void cleanup()
    {
        m_window.reset();
        KitMetrics::reset();
    }

    void pageTaps()
    {
        QList<int> told;
        DatatableParams p = pagedParams(95, 2);
        p.onPageChanged = [&](int page) { told << page; };
        Datatable *table = show(p);
        QCOMPARE(table->currentPage(), 1);
        QCOMPARE(table->totalPage(), 10);

        QTest::mouseClick(button(table, "datatablePage3"), Qt::LeftButton);
        QCOMPARE(table->currentPage(), 3);
        QCOMPARE(told, QList<int>{3});
        // The bar follows the page at once: the current page is now framed.
        auto *current = qobject_cast<DatatablePageButton *>(button(table, "datatablePage3"));
        QVERIFY(current->isHighlighted());

        // The framed page again still reports, with the same number.
        QTest::mouseClick(current, Qt::LeftButton);
        QCOMPARE(told, (QList<int>{3, 3}));

        QTest::mouseClick(button(table, "datatableNext"), Qt::LeftButton);
        QCOMPARE(told.last(), 4);
        QTest::mouseClick(button(table, "datatablePrevious"), Qt::LeftButton);
        QCOMPARE(told.last(), 3);
        QTest::mouseClick(button(table, "datatablePage10"), Qt::LeftButton);
        QCOMPARE(table->currentPage(), 10);
        QVERIFY(!button(table, "datatableNext")->isEnabled());
        const int before = told.size();
        QTest::mouseClick(button(table, "datatableNext"), Qt::LeftButton);
        QCOMPARE(told.size(), before);
        QCOMPARE(table->currentPage(), 10);
    }

    // The usual screen: the page callback fetches and rebuilds the table at once,
    // which replaces the very button that was tapped.
    void rebuildFromThePageCallback()
    {
        Datatable *table = nullptr;
        int rebuilds = 0;
        DatatableParams p = pagedParams(60, 3);
        std::function<void(int)> onPage;
        onPage = [&](int page) {
            DatatableParams next = pagedParams(60, 3, QStringLiteral("page%1").arg(page));
            next.onPageChanged = onPage;
            table->setParams(std::move(next));
            ++rebuilds;
        };
        p.onPageChanged = onPage;
        table = show(p);
        QTest::mouseClick(button(table, "datatablePage2"), Qt::LeftButton);
        QTest::mouseClick(button(table, "datatablePage3"), Qt::LeftButton);
        QCOMPARE(rebuilds, 2);
        QCOMPARE(table->currentPage(), 3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(qobject_cast<QLabel *>(table->grid()->cell(0, 0))->text(), "page3 0.0");
        QCOMPARE(table->grid()->rowCount(), 10);
    }

    // A cell's own tap may switch the page: the cells left behind live on
    // hidden until control returns to the event loop, then all go; a table
    // closed before that takes them with it.
    void leftCellsGo()
    {
        Datatable *table = nullptr;
        const auto cellsOf = [&] {
            QList<QPointer<QWidget>> cells;
            for (int r = 0; r < table->grid()->rowCount(); ++r) {
                for (int c = 0; c < table->grid()->columnCount(); ++c)
                    cells << table->grid()->cell(r, c);
            }
            return cells;
        };
        const auto allGone = [](const QList<QPointer<QWidget>> &cells) {
            return std::all_of(cells.begin(), cells.end(), [](const auto &c) { return !c; });
        };
        DatatableParams p = pagedParams(30, 2);
        auto *next = new QPushButton(QStringLiteral("Berikutnya"));
        delete p.rows[0].cells[1];
        p.rows[0].cells[1] = next;
        QList<QPointer<QWidget>> left;
        bool tapSurvived = false;
        connect(next, &QPushButton::clicked, this, [&] {
            left = cellsOf();
            table->setParams(pagedParams(30, 2, QStringLiteral("next")));
            tapSurvived = !left.contains(nullptr) && !next->isVisible();
        });
        table = show(p);
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(tapSurvived);
        QCOMPARE(left.size(), 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(allGone(left));
        QCOMPARE(qobject_cast<QLabel *>(table->grid()->cell(0, 0))->text(), "next 0.0");

        left = cellsOf();
        table->setParams(pagedParams(30, 2, QStringLiteral("last")));
        m_window.reset();
        QVERIFY(allGone(left));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void callerPage_data()
    {
        QTest::addColumn<std::optional<int>>("given");
        QTest::addColumn<int>("expected");
        QTest::newRow("another page is adopted") << std::optional<int>(5) << 5;
        QTest::newRow("none keeps the table's") << std::optional<int>() << 2;
        QTest::newRow("the same page") << std::optional<int>(2) << 2;
    }

    void callerPage()
    {
        QFETCH(std::optional<int>, given);
        QFETCH(int, expected);
        int calls = 0;
        DatatableParams p;
        p.columns = plainColumns(1);
        p.rowsPerPage = 10;
        p.totalRows = 100;
        p.showPagination = true;
        p.currentPage = 2;
        p.onPageChanged = [&](int) { ++calls; };
        Datatable *table = show(p);
        QCOMPARE(table->currentPage(), 2);
        DatatableParams again = p;
        again.currentPage = given;
        table->setParams(again);
        QCOMPARE(table->currentPage(), expected);
        QCOMPARE(calls, 0);
        // The bar shows the adopted page.
        bool framed = false;
        for (const DatatablePageItem &item : table->pager()->items())
            framed |= item.highlighted && item.page == expected;
        QVERIFY(framed);
    }

    void sortHeadings()
    {
        QList<std::pair<int, bool>> asked;
        const auto sort = [&](int index, bool ascending) { asked.append({index, ascending}); };
        DatatableParams p;
        p.columns = {DatatableColumn{"Name", false, sort},
                     DatatableColumn{"Plain"},
                     DatatableColumn{"Amount", true, sort}};
        p.sortColumnIndex = 0;
        p.sortAscending = true;
        Datatable *table = show(p);
        using Mark = DatatableHeading::Mark;
        QCOMPARE(table->grid()->heading(0)->mark(), Mark::ascending);
        QCOMPARE(table->grid()->heading(1)->mark(), Mark::none);
        QCOMPARE(table->grid()->heading(2)->mark(), Mark::unsorted);

        // The sorted column asks for ascending again: the caller flips the direction.
        QTest::mouseClick(table->grid()->heading(0), Qt::LeftButton);
        QTest::mouseClick(table->grid()->heading(2), Qt::LeftButton);
        QTest::mouseClick(table->grid()->heading(1), Qt::LeftButton);
        QCOMPARE(asked, (QList<std::pair<int, bool>>{{0, true}, {2, true}}));

        // The marks follow only what the caller passes back.
        DatatableParams back = p;
        back.sortColumnIndex = 2;
        back.sortAscending = false;
        table->setParams(back);
        QCOMPARE(table->grid()->heading(0)->mark(), Mark::unsorted);
        QCOMPARE(table->grid()->heading(2)->mark(), Mark::descending);
    }

    // The regions of a heading that take a tap are Tab stops: a sortable or
    // tappable heading, then its info icon, in the order they stand; Space
    // takes them; Shift+Tab walks back the same way. A plain heading is none.
    void headingsAreKeyboardStops()
    {
        QList<int> sorted;
        int infos = 0;
        int taps = 0;
        DatatableParams p;
        const auto sort = [&](int index, bool) { sorted << index; };
        p.columns = {DatatableColumn{"No"},
                     DatatableColumn{"Waktu Pengajuan", false, sort},
                     DatatableColumn{"Total Biaya", true, sort},
                     DatatableColumn{"Status"}};
        p.columns[2].onInfo = [&] { ++infos; };
        p.columns[3].onTap = [&] { ++taps; };
        p.columns[3].trailingIcon = IconLook{QIcon(), 18, std::nullopt};
        p.rows = textRows(2, 4);
        Datatable *table = show(p);
        DatatableGrid *grid = table->grid();
        QAbstractButton *info = grid->heading(2)->infoButton();
        QVERIFY(info);
        QCOMPARE(info->objectName(), QStringLiteral("datatableHeading2Info"));
        QVERIFY(!info->accessibleName().isEmpty());
        QCOMPARE(grid->heading(0)->focusPolicy(), Qt::NoFocus);
        const QList<QWidget *> stops{grid->heading(1), grid->heading(2), info, grid->heading(3)};
        for (QWidget *stop : stops)
            QVERIFY2(stop->focusPolicy() & Qt::TabFocus, qPrintable(stop->objectName()));
        // Where the info icon is drawn, its button stands.
        QCOMPARE(info->geometry(), grid->heading(2)->infoRect().toAlignedRect());

        m_window->activateWindow();
        stops.first()->setFocus(Qt::TabFocusReason);
        for (qsizetype i = 1; i < stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), stops.at(i));
        }
        for (qsizetype i = stops.size() - 2; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), stops.at(i));
        }
        QTest::keyClick(grid->heading(1), Qt::Key_Space);
        QTest::keyClick(info, Qt::Key_Space);
        QTest::keyClick(grid->heading(3), Qt::Key_Space);
        QCOMPARE(sorted, QList<int>{1});
        QCOMPARE(infos, 1);
        QCOMPARE(taps, 1);
        // A click on the info icon is the icon's, not the sort's.
        QTest::mouseClick(info, Qt::LeftButton);
        QCOMPARE(infos, 2);
        QCOMPARE(sorted, QList<int>{1});
    }

    // Sorted by a heading's key, the table comes back with the focus on that
    // heading (its new one, with its new mark), whether the rows come at
    // once or after the table gave way to a spinner.
    void sortByKeyKeepsTheFocus_data()
    {
        QTest::addColumn<bool>("throughSpinner");
        QTest::newRow("at once") << false;
        QTest::newRow("after a spinner") << true;
    }
    void sortByKeyKeepsTheFocus()
    {
        QFETCH(bool, throughSpinner);
        m_window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(m_window.get());
        auto *stack = new QStackedWidget;
        auto *spinner = new QLabel(QStringLiteral("spinner"));
        auto *before = new QPushButton(QStringLiteral("before"));
        column->addWidget(before);
        column->addWidget(stack);
        DatatableParams p;
        Datatable *table = nullptr;
        std::function<void(int, bool)> sort = [&](int index, bool) {
            DatatableParams next = p;
            next.sortColumnIndex = index;
            next.sortAscending = !p.sortAscending;
            next.rows = textRows(2, 3);
            p = next;
            if (throughSpinner) {
                stack->setCurrentWidget(spinner);
                QMetaObject::invokeMethod(
                    table,
                    [&, next] {
                        table->setParams(next);
                        stack->setCurrentWidget(table);
                    },
                    Qt::QueuedConnection);
            } else {
                table->setParams(next);
            }
        };
        p.columns = {DatatableColumn{"No"},
                     DatatableColumn{"Periode", false, [&](int i, bool a) { sort(i, a); }},
                     DatatableColumn{"Jatuh Tempo", false, [&](int i, bool a) { sort(i, a); }}};
        p.rows = textRows(2, 3);
        table = new Datatable(p);
        stack->addWidget(table);
        stack->addWidget(spinner);
        m_window->resize(900, 600);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        table->grid()->heading(2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(table->grid()->heading(2), Qt::Key_Space);
        QTRY_COMPARE(table->grid()->heading(2)->mark(), DatatableHeading::Mark::ascending);
        QTRY_COMPARE(QApplication::focusWidget(), table->grid()->heading(2));
        if (throughSpinner)
            return; // the stack places the focus as it shows the table again
        // A click sorts without taking the focus to the heading.
        before->setFocus();
        QTest::mouseClick(table->grid()->heading(1), Qt::LeftButton);
        QTRY_COMPARE(table->grid()->heading(1)->mark(), DatatableHeading::Mark::descending);
        Settle::events();
        QVERIFY(!table->grid()->heading(1)->hasFocus());
    }

    void rowFills_data()
    {
        QTest::addColumn<bool>("striped");
        QTest::addColumn<QColor>("row0");
        QTest::addColumn<QColor>("row1");
        QTest::newRow("striped ignores the rows' colours")
            << true << QColor(0xFFFFFFFF) << QColor(0xFFFAFAFA);
        QTest::newRow("lined keeps them") << false << QColor(Qt::red) << QColor(Qt::transparent);
    }

    void rowFills()
    {
        QFETCH(bool, striped);
        QFETCH(QColor, row0);
        QFETCH(QColor, row1);
        DatatableParams p;
        p.columns = plainColumns(1);
        p.rows = textRows(3, 1);
        p.rows[0].color = QColor(Qt::red);
        p.isStriped = striped;
        p.rowHeight = 40;
        Datatable *table = show(p);
        QCOMPARE(table->grid()->rowBackground(0), row0);
        QCOMPARE(table->grid()->rowBackground(1), row1);
        // The painted pixels say the same, halfway into each row.
        const QImage shot = table->grid()->grab().toImage();
        QCOMPARE(shot.pixelColor(5, 42 + 20), striped ? row0 : QColor(Qt::red));
        if (striped)
            QCOMPARE(shot.pixelColor(5, 42 + 40 + 20), row1);
        else
            QCOMPARE_NE(shot.pixelColor(5, 42 + 40 + 20), QColor(Qt::red));
    }

    // A grid that tells Qt it paints every pixel itself is not painted over
    // the page first: it must then leave no pixel unpainted.
    void fillsItsWholeArea_data()
    {
        QTest::addColumn<bool>("striped");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QColor>("rowColor");
        QTest::addColumn<double>("rowHeight");
        QTest::addColumn<bool>("opaque");
        const QColor none;
        QTest::newRow("striped") << true << 3 << none << 40.0 << true;
        QTest::newRow("every row filled") << false << 3 << QColor(Qt::yellow) << 40.0 << true;
        QTest::newRow("rows without fill") << false << 3 << none << 40.0 << false;
        QTest::newRow("translucent rows")
            << false << 3 << QColor::fromRgba(0x80FFFF00) << 40.0 << false;
        QTest::newRow("no rows") << true << 0 << none << 40.0 << false;
        QTest::newRow("fractional row height") << true << 3 << none << 40.5 << false;
    }

    void fillsItsWholeArea()
    {
        QFETCH(bool, striped);
        QFETCH(int, rows);
        QFETCH(QColor, rowColor);
        QFETCH(double, rowHeight);
        QFETCH(bool, opaque);
        DatatableParams p;
        p.columns = plainColumns(2);
        p.rows = textRows(rows, 2);
        for (DatatableRow &row : p.rows) {
            if (rowColor.isValid())
                row.color = rowColor;
        }
        p.isStriped = striped;
        p.rowHeight = rowHeight;
        DatatableGrid *grid = show(p)->grid();
        if (grid->testAttribute(Qt::WA_OpaquePaintEvent)) {
            // The grid's own paint alone, on nothing.
            QImage shot(grid->size(), QImage::Format_ARGB32_Premultiplied);
            shot.fill(Qt::transparent);
            grid->render(&shot, QPoint(), QRegion(), QWidget::RenderFlags());
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    if (qAlpha(shot.pixel(x, y)) != 255)
                        QFAIL(
                            qPrintable(QStringLiteral("pixel %1,%2 left unpainted").arg(x).arg(y)));
                }
            }
        }
        QCOMPARE(grid->testAttribute(Qt::WA_OpaquePaintEvent), opaque);
    }

    void rowHeightAndCellPlacement()
    {
        DatatableParams p;
        p.columns = {DatatableColumn{"Text"}, DatatableColumn{"Amount", true}};
        p.rows = textRows(2, 2);
        p.rowHeight = 77;
        Datatable *table = show(p, 600);
        DatatableGrid *grid = table->grid();
        QCOMPARE(grid->height(), 42 + 2 * 77);
        QWidget *text = grid->cell(1, 0);
        QWidget *amount = grid->cell(1, 1);
        QCOMPARE(text->geometry().center().y(), 42 + 77 + 77 / 2);
        QCOMPARE(text->x(), int(Datatable::horizontalMargin));
        // A numeric column ends its cells at the column's end, under its heading's end.
        QCOMPARE(amount->geometry().right(), grid->heading(1)->geometry().right());
    }

    void widthAndFades()
    {
        DatatableParams narrow;
        narrow.columns = plainColumns(2);
        narrow.rows = textRows(2, 2);
        Datatable *table = show(narrow, 900);
        // Narrower than its space: fills it, nothing scrolls, no fades.
        QCOMPARE(table->grid()->width(), table->width());
        QVERIFY(table->grid()->naturalWidth() < table->width());
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        QVERIFY(!table->isLeftFadeShown());
        QVERIFY(!table->isRightFadeShown());
        QVERIFY(!table->findChild<QScrollBar *>("datatableScrollBar")->isVisible());

        DatatableParams wide;
        wide.columns = plainColumns(12);
        wide.rows = textRows(3, 12, QStringLiteral("a rather long cell text"));
        table = show(wide, 500);
        QScrollBar *bar = table->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QVERIFY(!table->isLeftFadeShown());
        QVERIFY(table->isRightFadeShown());
        QVERIFY(table->findChild<QScrollBar *>("datatableScrollBar")->isVisible());
        bar->setValue(bar->maximum() / 2);
        QVERIFY(table->isLeftFadeShown());
        QVERIFY(table->isRightFadeShown());
        bar->setValue(bar->maximum());
        QVERIFY(table->isLeftFadeShown());
        QVERIFY(!table->isRightFadeShown());
        QVERIFY(table->findChild<QWidget *>("datatableLeftFade")->isVisible());
        QVERIFY(!table->findChild<QWidget *>("datatableRightFade")->isVisible());
    }

    // Narrower than the columns' preferred widths: the texts give way (the
    // widest first), the action column keeps its whole width, and only below
    // the texts' narrowest does the table scroll sideways.
    void fitsItsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<bool>("textsGiveWay");
        QTest::addColumn<bool>("pinned");
        QTest::newRow("roomy") << 1400 << false << false << false;
        QTest::newRow("a little short") << 800 << false << true << false;
        QTest::newRow("below the narrowest") << 600 << true << true << true;
        // The two buttons would take more than a third of the view.
        QTest::newRow("far below the narrowest") << 300 << true << true << false;
    }
    void fitsItsWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, scrolls);
        QFETCH(bool, textsGiveWay);
        QFETCH(bool, pinned);
        Datatable *table = show(listParams(), width);
        DatatableGrid *grid = table->grid();
        QVERIFY(grid->isActionColumn(3));
        QVERIFY(!grid->isActionColumn(2));
        QTRY_COMPARE(table->horizontalScrollBar()->maximum() > 0, scrolls);
        QCOMPARE(table->findChild<QScrollBar *>("datatableScrollBar")->isVisible(), scrolls);
        QCOMPARE(grid->narrowestWidth() > table->width(), scrolls);
        QCOMPARE(grid->naturalWidth() > table->width(), textsGiveWay);

        // Every action stands whole, inside its column and inside the table's width.
        for (int r = 0; r < grid->rowCount(); ++r) {
            QWidget *actions = grid->cell(r, 3);
            QCOMPARE(actions->width(), actions->sizeHint().width());
            QVERIFY(actions->x() >= grid->columnLeft(3));
            QVERIFY(actions->geometry().right() < grid->columnLeft(3) + grid->columnWidth(3));
        }
        // The description gives way by wrapping over its two lines, whole.
        const auto *description = qobject_cast<StyledText *>(grid->cell(0, 2));
        QVERIFY(!description->isElided());
        if (!scrolls)
            QCOMPARE(grid->width(), table->width());
        // Wherever the table is scrolled, its actions stay in view: a table
        // that must scroll pins them to its visible right edge, unless they
        // would take more than about a third of it; then they scroll with the
        // rest and show whole at its end.
        QScrollBar *position = table->horizontalScrollBar();
        QCOMPARE(grid->areActionsTooWideToPin(), scrolls && !pinned);
        for (const int value : {0, position->maximum() / 2, position->maximum()}) {
            position->setValue(value);
            const QStringList faults = RenderChecks::tableFaults(m_window.get());
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
            QCOMPARE(grid->isPinned(3), pinned);
            if (scrolls && !pinned && value < position->maximum())
                continue;
            const int right = grid->columnLeft(3) + grid->columnWidth(3);
            QVERIFY(grid->columnLeft(3) >= value);
            QVERIFY(right <= value + table->width());
        }
        if (textsGiveWay && !scrolls) {
            // The short number column keeps its width while the long texts give way.
            QVERIFY(grid->columnWidth(0) >= grid->heading(0)->sizeHint().width());
            QVERIFY(grid->columnWidth(0) >= grid->cell(0, 0)->sizeHint().width());
            QVERIFY(grid->columnWidth(2) < description->sizeHint().width());
        }
    }

    // A value its screen lets wrap at a capped width (an address on two
    // lines where the window is short of room) shows on one line wherever the
    // table has the room: its column takes what it needs before the rest is
    // spread, goes back to the cap when the window narrows again, and the
    // picture check finds nothing. Each row shows the table roomy first,
    // then at its width (relative to the table's natural one).
    void valuesWholeWhereThereIsRoom_data()
    {
        QTest::addColumn<int>("beyondNatural");
        QTest::newRow("roomy") << 600;
        QTest::newRow("just the room it needs") << 60;
        QTest::newRow("half the room it needs") << 30;
        QTest::newRow("short of room") << -40;
    }
    void valuesWholeWhereThereIsRoom()
    {
        QFETCH(int, beyondNatural);
        const QString address = QStringLiteral("subadmin@bpr-sumber-rejeki.test");
        const int line = styledCell(address, 2)->sizeHint().width();
        const int cap = line - 60;
        const auto capped = [&] {
            StyledText *text = styledCell(address, 2);
            text->setMaximumWidth(cap);
            return text;
        };
        DatatableParams p;
        p.columns = {DatatableColumn{QStringLiteral("Nama")},
                     DatatableColumn{QStringLiteral("Email")},
                     DatatableColumn{QStringLiteral("Telepon")}};
        // Alone in its cell, and inside the hint that shows it whole.
        p.rows = {
            DatatableRow{
                {styledCell(QStringLiteral("Ayu")), capped(), styledCell(QStringLiteral("0812"))}},
            DatatableRow{{styledCell(QStringLiteral("Budi")),
                          new TTooltip(address, capped()),
                          styledCell(QStringLiteral("0813"))}}};
        Datatable *table = show(p, 1400);
        DatatableGrid *grid = table->grid();
        const auto texts = [&] {
            return QList<StyledText *>{qobject_cast<StyledText *>(grid->cell(0, 1)),
                                       grid->cell(1, 1)->findChild<StyledText *>()};
        };
        QTRY_COMPARE(texts().at(1)->width(), line);
        m_window->resize(grid->naturalWidth() + beyondNatural, 900);
        const int expected = std::min(line, cap + std::max(0, beyondNatural));
        for (StyledText *text : texts()) {
            QVERIFY(text);
            if (beyondNatural >= 0)
                QTRY_COMPARE(text->width(), expected);
            else
                QTRY_VERIFY(text->width() <= cap);
            QCOMPARE(text->heightForWidth(text->width()) > text->heightForWidth(line),
                     expected < line);
        }
        const QStringList faults = RenderChecks::tableFaults(m_window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Columns that cannot give way (fixed widths of 100): the room at the
    // table's ends goes first, down to 8; the gaps between the columns keep
    // their 32 until then and narrow down to 12 only after.
    void endsGiveWayBeforeGaps_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("spacing");
        // 300 px of columns; 412 with full ends and gaps, 340 at their narrowest.
        QTest::newRow("full") << 412 << 24 << 32;
        QTest::newRow("ends narrowed") << 390 << 13 << 32;
        QTest::newRow("ends at their narrowest") << 380 << 8 << 32;
        QTest::newRow("gaps narrowed") << 360 << 8 << 22;
        QTest::newRow("all at their narrowest") << 340 << 8 << 12;
    }
    void endsGiveWayBeforeGaps()
    {
        QFETCH(int, width);
        QFETCH(int, margin);
        QFETCH(int, spacing);
        DatatableParams p;
        p.columns = plainColumns(3);
        p.columns[0].label = p.columns[1].label = p.columns[2].label = QStringLiteral("Id");
        DatatableRow row;
        for (int c = 0; c < 3; ++c) {
            auto *cell = new QLabel(QStringLiteral("x"));
            cell->setFixedWidth(100);
            row.cells << cell;
        }
        p.rows = {row};
        DatatableGrid *grid = show(p, width)->grid();
        QCOMPARE(grid->width(), width);
        QCOMPARE(grid->columnLeft(0), margin);
        for (int c = 1; c < 3; ++c) {
            QCOMPARE(grid->columnWidth(c - 1), 100);
            QCOMPARE(grid->columnLeft(c) - grid->columnLeft(c - 1) - 100, spacing);
        }
    }

    // A text cut by the table shows itself whole on hover; a whole one shows nothing.
    void cutTextsShowATooltip()
    {
        // A width the screen set on a text cuts it by design.
        DatatableParams p = listParams();
        auto *fixed = styledCell(QStringLiteral("Laporan kredit debitur untuk pengajuan pinjaman"));
        fixed->setMaximumWidth(120);
        delete p.rows[1].cells[2];
        p.rows[1].cells[2] = fixed;
        Datatable *table = show(p, 1366);
        auto *description = qobject_cast<StyledText *>(table->grid()->cell(1, 2));
        auto *number = table->grid()->cell(1, 0);
        QVERIFY(description->isElided());
        const QPoint at = description->mapToGlobal(QPoint(4, 4));
        QHelpEvent onCut(QEvent::ToolTip, QPoint(4, 4), at);
        QCoreApplication::sendEvent(description, &onCut);
        QTRY_COMPARE(QToolTip::text(), description->text());
        QToolTip::hideText();
        QHelpEvent onWhole(QEvent::ToolTip, QPoint(2, 2), number->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(number, &onWhole);
        QTRY_VERIFY(QToolTip::text().isEmpty() || !QToolTip::isVisible());
    }

    // Cells stand where their heading stands: under the middle of a centred
    // heading, at the end of a numeric one, at the start otherwise.
    void cellsUnderTheirHeadings_data()
    {
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<std::optional<Qt::Alignment>>("heading");
        QTest::addColumn<Qt::Alignment>("expected");
        using Align = std::optional<Qt::Alignment>;
        QTest::newRow("plain") << false << Align() << Qt::Alignment(Qt::AlignLeft);
        QTest::newRow("numeric") << true << Align() << Qt::Alignment(Qt::AlignRight);
        QTest::newRow("centred heading")
            << false << Align(Qt::AlignHCenter) << Qt::Alignment(Qt::AlignHCenter);
    }
    void cellsUnderTheirHeadings()
    {
        QFETCH(bool, numeric);
        QFETCH(std::optional<Qt::Alignment>, heading);
        QFETCH(Qt::Alignment, expected);
        DatatableParams p;
        DatatableColumn column{QStringLiteral("Status Berkas Kredit"), numeric};
        column.headingAlignment = heading;
        p.columns = {column, DatatableColumn{QStringLiteral("Other")}};
        p.rows = textRows(2, 2, QStringLiteral("ok"));
        Datatable *table = show(p, 700);
        DatatableGrid *grid = table->grid();
        const QRect cell = grid->cell(1, 0)->geometry();
        const int left = grid->columnLeft(0);
        const int right = left + grid->columnWidth(0);
        if (expected & Qt::AlignLeft)
            QCOMPARE(cell.left(), left);
        else if (expected & Qt::AlignRight)
            QVERIFY(std::abs(cell.right() + 1 - right) <= 1);
        else
            QVERIFY(std::abs(cell.center().x() - (left + right) / 2) <= 1);
    }

    // A heading with less room than its label wraps it onto two lines and keeps
    // its sort mark whole; too little even for two lines shows it on hover.
    void headingsWrap()
    {
        DatatableParams p;
        p.columns = {
            DatatableColumn{QStringLiteral("Tanggal Pengajuan Terakhir"), false, [](int, bool) {}},
            DatatableColumn{QStringLiteral("Aksi")}};
        for (int r = 0; r < 2; ++r)
            p.rows << DatatableRow{{styledCell(QStringLiteral("1 Maret 2026")), actionCell(r)}};
        Datatable *table = show(p, 900);
        DatatableHeading *heading = table->grid()->heading(0);
        QVERIFY(!heading->isLabelCut());
        const int preferred = heading->sizeHint().width();
        QVERIFY(heading->minimumSizeHint().width() < preferred);
        heading->resize(heading->minimumSizeHint().width(), heading->height());
        QVERIFY(!heading->isLabelCut());
        heading->resize(heading->minimumSizeHint().width() / 2, heading->height());
        QVERIFY(heading->isLabelCut());
    }

    // The render check finds what a user would miss: a table that scrolls at
    // a roomy size, and an action column that the view cuts (one that is not
    // the table's last, so nothing pins it). A table the page has scrolled
    // out of view up or down is judged sideways alone: scrolling reaches it.
    void renderCheckFindsCutActions_data()
    {
        QTest::addColumn<bool>("actionsFirst");
        QTest::addColumn<bool>("scrollToEnd");
        QTest::addColumn<bool>("belowView");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("actions last, pinned")
            << false << false << false << QStringList{QStringLiteral("scrolls sideways")};
        QTest::newRow("actions first, in view")
            << true << false << false << QStringList{QStringLiteral("scrolls sideways")};
        QTest::newRow("actions first, scrolled away")
            << true << true << false
            << QStringList{QStringLiteral("scrolls sideways"), QStringLiteral("action column 0")};
        QTest::newRow("actions last, pinned, below the view")
            << false << false << true << QStringList{QStringLiteral("scrolls sideways")};
        QTest::newRow("actions first, scrolled away, below the view")
            << true << true << true
            << QStringList{QStringLiteral("scrolls sideways"), QStringLiteral("action column 0")};
    }
    void renderCheckFindsCutActions()
    {
        QFETCH(bool, actionsFirst);
        QFETCH(bool, scrollToEnd);
        QFETCH(bool, belowView);
        QFETCH(QStringList, expected);
        // Rigid texts (plain labels do not give way) make the table scroll.
        DatatableParams p;
        p.columns = plainColumns(6);
        p.columns.insert(actionsFirst ? 0 : 6, DatatableColumn{QStringLiteral("Aksi")});
        for (int r = 0; r < 2; ++r) {
            DatatableRow row;
            for (int c = 0; c < 6; ++c)
                row.cells << new QLabel(
                    QStringLiteral("a label that never shrinks, however narrow the window %1")
                        .arg(c));
            row.cells.insert(actionsFirst ? 0 : 6, actionCell(r));
            p.rows << row;
        }
        Datatable *table = show(p, 1366);
        m_window->resize(1366, 768);
        QTRY_VERIFY(m_window->findChild<QScrollBar *>("datatableScrollBar")->isVisible());
        if (scrollToEnd)
            table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
        // Where a page's scroll would leave it: wholly under the window's bottom edge.
        if (belowView)
            table->move(table->x(), m_window->height() + 40);
        const QStringList faults = RenderChecks::tableFaults(m_window.get());
        QCOMPARE(faults.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(faults.at(i).contains(expected.at(i)), qPrintable(faults.at(i)));
    }

    // A table without rows says so where the rows would stand, and stops
    // saying it once rows come.
    void emptySaysSo()
    {
        DatatableParams p;
        p.columns = plainColumns(3);
        Datatable *table = show(p);
        StyledText *none = table->grid()->emptyText();
        QVERIFY(none);
        QVERIFY(none->isVisible());
        QCOMPARE(none->text(), AppCopy::instance().tr(QStringLiteral("data_not_yet_available")));
        QVERIFY(none->y() >= int(Datatable::headingHeight));
        QVERIFY(none->geometry().bottom() < table->grid()->height());
        p.rows = textRows(2, 3);
        table->setParams(p);
        QVERIFY(!none->isVisible());
    }

    // What the checks of a picture find in a table: a name broken inside a
    // word, a date closed with an ellipsis below its own width, a column in
    // view left blank, pinned actions that take most of the table. Each
    // fixture forces one fault past the table's own care (a width set on the
    // cell, a column hidden).
    void checksFindWhatIsNotWhole_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("word split") << "split"
                                    << "breaks a word: BAM";
        QTest::newRow("value cut") << "cut"
                                   << "closes with an ellipsis";
        QTest::newRow("value wrapped beside room") << "wrapped"
                                                   << "wraps at 100 px in a place of";
        QTest::newRow("column in view left blank") << "blank"
                                                   << "\"Nama\" is blank where it is in view";
        QTest::newRow("a blank column beside the actions") << "blank beside actions"
                                                           << "is blank where it is in view";
    }
    void checksFindWhatIsNotWhole()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expected);
        DatatableParams p = listParams();
        StyledText *name = styledCell(QStringLiteral("BAMBANG HERMAWAN"), 2);
        StyledText *date = styledCell(QStringLiteral("25-01-1990"));
        if (fault == QLatin1String("split"))
            name->setFixedWidth(40);
        if (fault == QLatin1String("cut"))
            date->setFixedWidth(40);
        p.columns.insert(1, DatatableColumn{QStringLiteral("Nama")});
        p.columns.insert(2, DatatableColumn{QStringLiteral("Lahir")});
        p.rows[0].cells.insert(1, name);
        p.rows[0].cells.insert(2, date);
        for (int r = 1; r < p.rows.size(); ++r) {
            p.rows[r].cells.insert(1, styledCell(QStringLiteral("Ayu")));
            p.rows[r].cells.insert(2, styledCell(QStringLiteral("01-02-1991")));
        }
        const bool blank = fault.startsWith(QLatin1String("blank"));
        Datatable *table = show(p, blank ? 420 : 1366);
        // Narrowed after the table placed it, in a column that keeps its room.
        if (fault == QLatin1String("wrapped")) {
            QTRY_VERIFY(name->width() > 100);
            name->setMaximumWidth(100);
            QTRY_COMPARE(name->width(), 100);
        }
        QStringList faults;
        if (blank) {
            QScrollBar *position = table->horizontalScrollBar();
            QTRY_VERIFY(position->maximum() > 0);
            DatatableGrid *grid = table->grid();
            // The column partly in view left of the actions when scrolled
            // to the end, or the name column at the start.
            const bool besideActions = fault == QLatin1String("blank beside actions");
            if (besideActions)
                position->setValue(position->maximum());
            const int hidden = besideActions ? grid->columnCount() - 2 : 1;
            grid->heading(hidden)->hide();
            for (int r = 0; r < grid->rowCount(); ++r)
                grid->cell(r, hidden)->hide();
        }
        faults = RenderChecks::tableFaults(m_window.get());
        QVERIFY2(faults.join(QLatin1Char('\n')).contains(expected),
                 qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Wherever a table that scrolls is scrolled, every column at least partly
    // in view is drawn there, clipped by the table's edge, a fade or the
    // pinned actions (never left blank); a column wholly in view is under no
    // fade, and the pinned actions stay whole and take no more than about a
    // third of the table. No text broken inside a word, no value cut short.
    void shownColumnsAreDrawn_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 420;
        QTest::newRow("a phone's width") << 560;
        QTest::newRow("a small window") << 760;
    }
    void shownColumnsAreDrawn()
    {
        QFETCH(int, width);
        DatatableParams p = listParams();
        for (int r = 0; r < p.rows.size(); ++r) {
            p.rows[r].cells.insert(1, styledCell(QStringLiteral("25-01-1990")));
            p.rows[r].cells.insert(2, styledCell(QStringLiteral("BAMBANG HERMAWAN SUSILO"), 2));
        }
        p.columns.insert(1, DatatableColumn{QStringLiteral("Tanggal Lahir")});
        p.columns.insert(2, DatatableColumn{QStringLiteral("Nama Nasabah")});
        Datatable *table = show(p, width);
        QScrollBar *position = table->horizontalScrollBar();
        QTRY_VERIFY(position->maximum() > 0);
        for (int v = 0; v <= position->maximum(); v += 5) {
            position->setValue(v);
            const QStringList faults = RenderChecks::tableFaults(m_window.get());
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QStringLiteral("at %1: ").arg(v) + faults.join(QLatin1Char('\n'))));
        }
    }

    // Scrolled beneath the pinned actions, a cell takes no pointer meant
    // for the room beside them; Tab onto a cell out of sight (beneath them
    // or past the left edge) scrolls it into view.
    void pinnedActionsKeepTheirRoom()
    {
        DatatableParams p = listParams();
        for (int r = 0; r < p.rows.size(); ++r) {
            // A text that takes the focus (its words can be selected).
            auto *link = new QLabel(QStringLiteral("Dokumen-%1.pdf").arg(r));
            link->setObjectName(QStringLiteral("link%1").arg(r));
            link->setFocusPolicy(Qt::TabFocus);
            p.rows[r].cells.insert(3, link);
        }
        p.columns.insert(3, DatatableColumn{QStringLiteral("Berkas")});
        Datatable *table = show(p, 600);
        QScrollBar *position = table->horizontalScrollBar();
        QTRY_VERIFY(position->maximum() > 0);
        DatatableGrid *grid = table->grid();
        QVERIFY(grid->isPinned(4));
        auto *link = table->findChild<QLabel *>(QStringLiteral("link0"));
        const QWidget *backdrop =
            grid->findChild<QWidget *>(QStringLiteral("datatablePinBackdrop"));
        QVERIFY(backdrop && backdrop->isVisible());
        // Scrolled so that the link runs beneath the actions' backdrop, the
        // backdrop takes the pointer there; the link shows its first half.
        const int shown = table->width() - grid->pinnedWidth();
        position->setValue(link->x() + link->width() / 2 - shown);
        QVERIFY(link->x() < backdrop->x() && link->geometry().right() > backdrop->x());
        const QPoint under(backdrop->x() + 1, link->geometry().center().y());
        QCOMPARE(grid->childAt(under), backdrop);
        QCOMPARE(grid->childAt(QPoint(backdrop->x() - 2, under.y())), link);
        position->setValue(0);

        // The focus onto the link brings it whole into view beside the actions.
        link->setFocus(Qt::TabFocusReason);
        Settle::events();
        const int right = link->geometry().right() - position->value();
        QVERIFY2(link->x() >= position->value() && right < backdrop->x() - position->value(),
                 qPrintable(QStringLiteral("link at %1..%2, scrolled to %3, actions from %4")
                                .arg(link->x())
                                .arg(link->geometry().right())
                                .arg(position->value())
                                .arg(backdrop->x())));
        // And onto the first column, scrolled out at the left, back to it.
        position->setValue(position->maximum());
        grid->cell(0, 0)->setFocusPolicy(Qt::TabFocus);
        grid->cell(0, 0)->setFocus(Qt::TabFocusReason);
        Settle::events();
        QVERIFY(position->value() <= grid->cell(0, 0)->x());
    }

    // Pinned actions take no more than about a third of a table that
    // scrolls; wider ones scroll with the rest, and Tab onto one of them
    // brings it whole into view.
    void pinnedActionsTakeTwoFifthsAtMost_data()
    {
        QTest::addColumn<int>("actionWidth");
        QTest::addColumn<bool>("pinned");
        QTest::newRow("narrow actions, pinned") << 120 << true;
        QTest::newRow("actions under two fifths, pinned") << 130 << true;
        QTest::newRow("actions wider than two fifths, scrolled") << 200 << false;
    }
    void pinnedActionsTakeTwoFifthsAtMost()
    {
        QFETCH(int, actionWidth);
        QFETCH(bool, pinned);
        DatatableParams p = listParams();
        for (int r = 0; r < p.rows.size(); ++r) {
            auto *button = new QPushButton(QStringLiteral("Unggah Bukti Transfer"));
            button->setObjectName(QStringLiteral("upload%1").arg(r));
            button->setFixedWidth(actionWidth);
            delete p.rows[r].cells[3];
            p.rows[r].cells[3] = button;
        }
        Datatable *table = show(p, 420);
        QScrollBar *position = table->horizontalScrollBar();
        QTRY_VERIFY(position->maximum() > 0);
        DatatableGrid *grid = table->grid();
        QCOMPARE(grid->isPinned(3), pinned);
        QCOMPARE(grid->areActionsTooWideToPin(), !pinned);
        if (pinned)
            QVERIFY(grid->pinnedWidth() <= 420 * DatatableGrid::pinnedShare);
        for (const int v : {0, position->maximum() / 2, position->maximum()}) {
            position->setValue(v);
            const QStringList faults = RenderChecks::tableFaults(m_window.get());
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }
        position->setValue(0);
        auto *upload = table->findChild<QPushButton *>(QStringLiteral("upload1"));
        upload->setFocus(Qt::TabFocusReason);
        Settle::events();
        const int left = upload->x() - position->value();
        QVERIFY2(left >= 0 && left + upload->width() <= table->width(),
                 qPrintable(QStringLiteral("at %1 in a view of %2").arg(left).arg(table->width())));
    }

    // New rows that move the pinned actions (other widths, the same table
    // width) take the fade along: it stays beside the actions, never over them.
    void fadeFollowsThePinnedActions()
    {
        Datatable *table = show(listParams(), 640);
        QScrollBar *position = table->horizontalScrollBar();
        QTRY_VERIFY(position->maximum() > 0);
        QVERIFY(table->isRightFadeShown());
        const QWidget *backdrop = table->grid()->findChild<QWidget *>("datatablePinBackdrop");
        QVERIFY(backdrop);
        const int before = backdrop->mapTo(table, QPoint(0, 0)).x();
        QVERIFY(backdrop->isVisible());
        DatatableParams wider = listParams();
        for (DatatableRow &row : wider.rows) {
            row.cells[3]->findChildren<QPushButton *>().constLast()->setText(
                QStringLiteral("Pengaturan Akun"));
        }
        table->setParams(wider);
        Settle::events();
        QVERIFY(backdrop->mapTo(table, QPoint(0, 0)).x() != before);
        const QStringList faults = RenderChecks::tableFaults(m_window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The wheel with Shift held (or a sideways wheel) scrolls the table
    // sideways; the plain wheel leaves it to the page.
    void wheelScrollsSideways()
    {
        DatatableParams p = listParams();
        Datatable *table = show(p, 420);
        QScrollBar *position = table->horizontalScrollBar();
        QTRY_VERIFY(position->maximum() > 0);
        QWidget *cell = table->grid()->cell(0, 0);
        const auto wheel = [&](QPoint delta, Qt::KeyboardModifiers modifiers) {
            const QPointF at(2, 2);
            QWheelEvent event(at,
                              cell->mapToGlobal(at),
                              QPoint(),
                              delta,
                              Qt::NoButton,
                              modifiers,
                              Qt::NoScrollPhase,
                              false);
            // Sent, a wheel event is not handed on to the parents as a
            // real one is: it goes to the view the cells scroll in.
            QApplication::sendEvent(cell->parentWidget()->parentWidget(), &event);
        };
        wheel({0, -120}, Qt::NoModifier);
        QCOMPARE(position->value(), 0);
        wheel({0, -120}, Qt::ShiftModifier);
        QVERIFY(position->value() > 0);
        const int shifted = position->value();
        wheel({-120, 0}, Qt::NoModifier);
        QVERIFY(position->value() > shifted);
        wheel({0, 120}, Qt::ShiftModifier);
        wheel({0, 120}, Qt::ShiftModifier);
        QCOMPARE(position->value(), 0);
    }

    // A long table in a page that scrolls: its sideways bar stands at the
    // bottom of the part the page shows, not at the table's end.
    void barStaysInSight()
    {
        const ScrollingPage scrolling = scrollingPage();
        QScrollArea *page = scrolling.page;
        DatatableParams p = listParams();
        p.rows.clear();
        for (int r = 0; r < 12; ++r)
            p.rows << listParams().rows.first();
        auto *table = new Datatable(p);
        scrolling.column->addWidget(table);
        m_window->resize(420, 500);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        auto *bar = table->findChild<QScrollBar *>(QStringLiteral("datatableScrollBar"));
        QTRY_VERIFY(bar->isVisible());
        const auto inSight = [&] {
            const QRect shown(page->viewport()->mapToGlobal(QPoint()), page->viewport()->size());
            const QRect placed(bar->mapToGlobal(QPoint()), bar->size());
            return shown.contains(placed);
        };
        QTRY_VERIFY(inSight());
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum() / 2);
        QVERIFY(inSight());
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
        QVERIFY(inSight());
        QCOMPARE(bar->geometry().bottom(), bar->parentWidget()->height() - 1);
    }

    // Refreshing or sorting keeps the page where the user is: a table that
    // loses the focused cell, or gives way to a spinner while it holds the
    // focus, does not hand the focus to a control further down the page
    // (which would scroll the page to it).
    void pageKeepsItsPlace_data()
    {
        QTest::addColumn<bool>("spinner");
        QTest::newRow("rows replaced") << false;
        QTest::newRow("table gives way to a spinner") << true;
    }
    void pageKeepsItsPlace()
    {
        QFETCH(bool, spinner);
        const ScrollingPage scrolling = scrollingPage();
        QScrollArea *page = scrolling.page;
        QVBoxLayout *column = scrolling.column;
        auto *stack = new QStackedWidget;
        auto *table = new Datatable(listParams());
        stack->addWidget(table);
        stack->addWidget(new QLabel(QStringLiteral("...")));
        column->addWidget(stack);
        column->addSpacing(2000);
        auto *below = new QPushButton(QStringLiteral("far below"));
        column->addWidget(below);
        m_window->resize(1366, 600);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        QWidget *edit = table->findChild<QPushButton *>(QStringLiteral("edit1"));
        QVERIFY(edit);
        edit->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(page->verticalScrollBar()->value(), 0);
        if (spinner)
            stack->setCurrentIndex(1);
        else
            table->setParams(listParams());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(page->verticalScrollBar()->value(), 0);
        QVERIFY(!below->hasFocus());
    }

    // A list page holds its table in a card that gives way to a spinner
    // while the rows load, in a page that scrolls. Each of the table's
    // holders lays itself out one turn of the event loop after the one
    // below it; a frame drawn (or a picture taken) in between showed the
    // card at its old height and the table squeezed, its pagination over
    // its rows. The table's new height reaches the page before control
    // returns to the event loop, whether its rows came, went or came with
    // the card switching back from its spinner.
    void holdersFollowItsHeight_data()
    {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<QString>("order");
        const QString none;
        const QString before = QStringLiteral("card back, then rows");
        const QString behind = QStringLiteral("rows behind it, then card back");
        QTest::newRow("rows come back with the card") << 0 << 4 << before;
        QTest::newRow("rows come behind the spinner") << 0 << 4 << behind;
        QTest::newRow("rows come in place") << 0 << 4 << none;
        QTest::newRow("more rows") << 2 << 8 << none;
        QTest::newRow("more rows behind the spinner") << 2 << 8 << behind;
        QTest::newRow("fewer rows") << 8 << 1 << none;
        QTest::newRow("fewer rows back with the card") << 8 << 2 << before;
    }
    void holdersFollowItsHeight()
    {
        QFETCH(int, rowsBefore);
        QFETCH(int, rowsAfter);
        QFETCH(QString, order);
        const auto params = [](int rows) {
            DatatableParams p;
            p.columns = plainColumns(3);
            p.rows = textRows(rows, 3);
            p.rowHeight = 77;
            p.rowsPerPage = 10;
            p.totalRows = rows;
            p.showPagination = true;
            return p;
        };
        const ScrollingPage scrolling = scrollingPage();
        QScrollArea *page = scrolling.page;
        QWidget *content = page->widget();
        QVBoxLayout *column = scrolling.column;
        auto *card = new QWidget;
        auto *stack = new QStackedLayout(card);
        stack->addWidget(new QLabel(QStringLiteral("...")));
        auto *list = new QWidget;
        auto *listColumn = new QVBoxLayout(list);
        auto *subtitle = new QLabel(QStringLiteral("Kelola pengguna yang dapat mengakses layanan"));
        subtitle->setWordWrap(true);
        listColumn->addWidget(subtitle);
        auto *table = new Datatable(params(rowsBefore));
        listColumn->addWidget(table);
        stack->addWidget(list);
        stack->setCurrentIndex(1);
        column->addWidget(card);
        column->addStretch(1);
        m_window->resize(1024, 640);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        Settle::all();
        if (!order.isEmpty()) {
            stack->setCurrentIndex(0);
            Settle::all();
        }
        if (order.startsWith(QLatin1String("card back")))
            stack->setCurrentIndex(1);
        table->setParams(params(rowsAfter));
        stack->setCurrentIndex(1);
        // Before any event is handled.
        QStringList faults;
        RenderChecks::TableChecksDetail::squeezeFaults(table, QStringLiteral("table"), faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(table->height(), table->sizeHint().height());
        const int wanted = content->layout()->totalHeightForWidth(content->width());
        QCOMPARE(content->height(), std::max(wanted, page->viewport()->height()));
        // And nothing settles it differently afterwards.
        Settle::all();
        QCOMPARE(table->height(), table->sizeHint().height());
    }

    void barOnlyWhenAsked()
    {
        DatatableParams p;
        p.columns = plainColumns(1);
        p.rows = textRows(4, 1);
        Datatable *table = show(p);
        QVERIFY(!table->pager()->isVisible());
        p.rows = textRows(4, 1);
        p.showPagination = true;
        p.rowsPerPage = 2;
        p.totalRows = 4;
        table->setParams(p);
        QVERIFY(table->pager()->isVisible());
        QCOMPARE(table->totalPage(), 2);
    }
};

QTEST_MAIN(TestDatatable)
#include "tst_datatable.moc"
