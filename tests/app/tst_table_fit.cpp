// Every table of the demo at the window sizes people use: the smallest the
// window allows (1024x640), where a table may scroll sideways but shows what
// it shows whole, and a laptop's 1366x768, where no table scrolls. Each stop
// of the tour that opens a page with a table is walked the way a user walks
// it, then the table checks run on the settled page: no column drawn under
// the pinned actions, no text broken inside a word, no value cut short, the
// cells of a row on one line. A picture of each goes under the build folder
// (table_fit/).
#include "support/table_checks.h"
#include "support/tour_case.h"

#include "app/components/shared/datatable/datatable.h"
#include "support/settle.h"
#include "system/route/app_routes.h"

#include <QDir>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

class TstTableFit : public TourTestCase
{
    Q_OBJECT

    void savePicture(QString name)
    {
        const QString dir = QStringLiteral(TABLE_FIT_DIR);
        QVERIFY(QDir().mkpath(dir));
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        QVERIFY(view()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // Walks the stop's steps; false (with the test failed) when one fails.
    bool open(const TourStop &stop, QSize size)
    {
        signIn(QString::fromLatin1(stop.role), size);
        if (QTest::currentTestFailed())
            return false;
        if (!tapEntry(QString::fromLatin1(stop.entry))) {
            QTest::qFail("the entry is missing", __FILE__, __LINE__);
            return false;
        }
        const auto settled = [this] {
            const QStringList waiting = settle();
            return QTest::qVerify(waiting.isEmpty(),
                                  "settled",
                                  qPrintable(waiting.join(QStringLiteral(", "))),
                                  __FILE__,
                                  __LINE__);
        };
        if (!QTest::qWaitFor([this] { return topRouteName() != DashboardRoute::name(); }, 15000) ||
            !settled())
            return false;
        for (const QString &key :
             QString::fromLatin1(stop.tiles).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!tapTile(key) || !settled())
                return false;
        }
        const QString tap = QString::fromLatin1(stop.tap);
        if (!tap.isEmpty()) {
            const QString list = topRouteName();
            if (!tapControl(tap) ||
                !QTest::qWaitFor([&] { return topRouteName() != list; }, 15000) || !settled())
                return false;
        }
        return topRouteName() == stop.page();
    }

    // The stops whose page holds a table, each at the sizes given.
    static void tableStops(const QList<QSize> &sizes)
    {
        QTest::addColumn<int>("stop");
        QTest::addColumn<QSize>("size");
        const QList<TourStop> &stops = TourRoutes::stops();
        for (int i = 0; i < stops.size(); ++i) {
            const TourStop &stop = stops.at(i);
            // The administrator meets every table; the portals hold none.
            if (qstrcmp(stop.role, "BPR_ADMIN") != 0 || stop.outcome != TourStop::Outcome::Opens ||
                stop.page() == AppWebviewDetailRoute::name())
                continue;
            for (const QSize size : sizes) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3")
                                             .arg(QLatin1String(stop.name))
                                             .arg(size.width())
                                             .arg(size.height())))
                    << i << size;
            }
        }
    }

    // Where each shown table stands in the window, sideways, and whether a
    // scroll area around it shows its vertical bar.
    struct Places
    {
        QList<QPair<int, int>> spans;
        bool barShown = false;
    };
    Places places() const
    {
        Settle::all();
        Places places;
        for (const Datatable *table : view()->findChildren<Datatable *>()) {
            if (!table->isVisibleTo(view()))
                continue;
            places.spans << qMakePair(table->mapTo(view(), QPoint(0, 0)).x(), table->width());
            for (const QWidget *up = table->parentWidget(); up; up = up->parentWidget()) {
                if (const auto *area = qobject_cast<const QScrollArea *>(up))
                    places.barShown = places.barShown || area->verticalScrollBar()->isVisible();
            }
        }
        return places;
    }

private Q_SLOTS:
    void tablesShowWhole_data() { tableStops({QSize(1024, 640), QSize(1366, 768)}); }
    void tablesShowWhole()
    {
        QFETCH(int, stop);
        QFETCH(QSize, size);
        QVERIFY(open(TourRoutes::stops().at(stop), size));
        savePicture(QString::fromLatin1(QTest::currentDataTag()));
        QStringList faults = RenderChecks::tableFaults(view());
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A page's scroll bar comes with rows that load and goes with a window
    // tall enough for them (or a filter that empties the list): the table's
    // columns stand where they stood, nothing moves sideways under the
    // pointer.
    void columnsStayAsTheScrollBarGoes_data() { tableStops({QSize(1366, 768)}); }
    void columnsStayAsTheScrollBarGoes()
    {
        QFETCH(int, stop);
        QFETCH(QSize, size);
        QVERIFY(open(TourRoutes::stops().at(stop), size));
        const Places withBar = places();
        if (withBar.spans.isEmpty())
            QSKIP("the page shows no table");
        if (!withBar.barShown)
            QSKIP("the page fits the window without a scroll bar");
        view()->resize(size.width(), 2400);
        const Places without = places();
        if (without.barShown)
            QSKIP("the page needs a scroll bar even in a window 2400 px tall");
        QCOMPARE(without.spans, withBar.spans);
    }
};

QTEST_MAIN(TstTableFit)
#include "tst_table_fit.moc"
