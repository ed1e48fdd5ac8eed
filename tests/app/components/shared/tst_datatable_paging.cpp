/*
 * Checks how a row count becomes a page count and how that count becomes the items of a paging
 * bar. Each table row runs both steps in turn, passing the computed page count on to the item
 * builder, and compares the result as a short string. That string leaves out the page an arrow
 * leads to, so a separate test reads the arrow targets straight from the items.
 */
#include "app/components/shared/datatable/datatable_paging.h"

#include <QTest>

#include <climits>

namespace {
// The bar as text: "[n]" the current page, "..." a gap, "<" and ">" the arrows
// (in parentheses when disabled).
QString describe(const QList<DatatablePageItem> &items)
{
    QStringList parts;
    for (const DatatablePageItem &item : items) {
        switch (item.kind) {
        case DatatablePageItem::Kind::previous:
            parts << (item.enabled ? QStringLiteral("<") : QStringLiteral("(<)"));
            break;
        case DatatablePageItem::Kind::next:
            parts << (item.enabled ? QStringLiteral(">") : QStringLiteral("(>)"));
            break;
        case DatatablePageItem::Kind::gap:
            parts << QStringLiteral("...");
            break;
        case DatatablePageItem::Kind::page:
            // The parentheses make arg() apply to whichever pattern was chosen: page 6 gives "[6]"
            // when highlighted and "6" otherwise.
            parts << (item.highlighted ? QStringLiteral("[%1]") : QStringLiteral("%1"))
                         .arg(item.page);
            break;
        }
    }
    return parts.join(u' ');
}
} // namespace

class TestDatatablePaging : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bar_data()
    {
        // Column names and types must match the QFETCH calls in bar(), and each row streams its
        // values in this column order.
        QTest::addColumn<int>("totalRows");
        QTest::addColumn<int>("rowsPerPage");
        QTest::addColumn<int>("currentPage");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<QString>("bar");

        // Zero pages still yields a bar with page 1 highlighted and both arrows disabled.
        QTest::newRow("no rows") << 0 << 10 << 1 << 0 << "(<) [1] (>)";
        QTest::newRow("one row") << 1 << 10 << 1 << 1 << "(<) [1] (>)";
        QTest::newRow("exactly one page") << 10 << 10 << 1 << 1 << "(<) [1] (>)";
        QTest::newRow("one row over a page") << 11 << 10 << 1 << 2 << "(<) [1] 2 >";
        QTest::newRow("25 rows by 10, page 2") << 25 << 10 << 2 << 3 << "< 1 [2] 3 >";
        QTest::newRow("4 pages, page 2") << 40 << 10 << 2 << 4 << "< 1 [2] 3 4 >";
        QTest::newRow("5 pages, page 1") << 50 << 10 << 1 << 5 << "(<) [1] 2 3 4 5 >";
        QTest::newRow("5 pages, page 3") << 50 << 10 << 3 << 5 << "< 1 2 [3] 4 5 >";
        QTest::newRow("5 pages, page 5") << 50 << 10 << 5 << 5 << "< 1 2 3 4 [5] (>)";
        // From six pages on a gap can appear, even where it hides a single page: here only page 5
        // is left out.
        QTest::newRow("6 pages, page 3") << 60 << 10 << 3 << 6 << "< 1 2 [3] 4 ... 6 >";
        QTest::newRow("6 pages, page 4") << 60 << 10 << 4 << 6 << "< 1 ... 3 [4] 5 6 >";
        QTest::newRow("10 pages, page 1") << 100 << 10 << 1 << 10 << "(<) [1] 2 3 4 ... 10 >";
        QTest::newRow("10 pages, page 6") << 100 << 10 << 6 << 10 << "< 1 ... 5 [6] 7 ... 10 >";
        QTest::newRow("10 pages, page 8") << 100 << 10 << 8 << 10 << "< 1 ... 7 [8] 9 10 >";
        // A partly filled last page counts: 95 rows by 10 give 10 pages.
        QTest::newRow("10 pages, last page") << 95 << 10 << 10 << 10 << "< 1 ... 7 8 9 [10] (>)";
        QTest::newRow("many pages, middle")
            << 1000 << 7 << 70 << 143 << "< 1 ... 69 [70] 71 ... 143 >";
        // Page 12 of 10 gets the same window as the last page, but no number is highlighted.
        QTest::newRow("page beyond the count") << 100 << 10 << 12 << 10 << "< 1 ... 7 8 9 10 (>)";
        // Fewer than one row per page has no page count; it must not divide by zero.
        QTest::newRow("no rows per page") << 25 << 0 << 1 << 0 << "(<) [1] (>)";
        QTest::newRow("negative rows per page") << 25 << -3 << 1 << 0 << "(<) [1] (>)";
        QTest::newRow("negative total") << -5 << 10 << 1 << 0 << "(<) [1] (>)";
        // The page count equals INT_MAX here, so arithmetic that steps past the total or the last
        // page would overflow int.
        QTest::newRow("largest total") << INT_MAX << 1 << 1 << INT_MAX
                                       << QStringLiteral("(<) [1] 2 3 4 ... %1 >").arg(INT_MAX);
    }

    void bar()
    {
        QFETCH(int, totalRows);
        QFETCH(int, rowsPerPage);
        QFETCH(int, currentPage);
        QFETCH(int, totalPages);
        QFETCH(QString, bar);
        const int t = DatatablePaging::totalPages(totalRows, rowsPerPage);
        // A failed QCOMPARE returns from the function, so the bar is compared only once the page
        // count is right.
        QCOMPARE(t, totalPages);
        QCOMPARE(describe(DatatablePaging::items(currentPage, t)), bar);
    }

    // Every button goes where its label says; the arrows one page either side.
    void targets()
    {
        const QList<DatatablePageItem> items = DatatablePaging::items(6, 10);
        // The arrows are the outermost items, so from page 6 they lead to 5 and 7.
        QCOMPARE(items.first().page, 5);
        QCOMPARE(items.last().page, 7);
        for (const DatatablePageItem &item : items) {
            if (item.kind == DatatablePageItem::Kind::page)
                QVERIFY(item.enabled);
        }
    }
};

// No GUI application is created, so the test runs without a display.
QTEST_GUILESS_MAIN(TestDatatablePaging)
#include "tst_datatable_paging.moc"
