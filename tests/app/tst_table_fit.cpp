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
#include "system/route/app_routes.h"

#include <QDir>
#include <QRegularExpression>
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

private Q_SLOTS:
    void tablesShowWhole_data()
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
            for (const QSize size : {QSize(1024, 640), QSize(1366, 768)}) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3")
                                             .arg(QLatin1String(stop.name))
                                             .arg(size.width())
                                             .arg(size.height())))
                    << i << size;
            }
        }
    }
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
};

QTEST_MAIN(TstTableFit)
#include "tst_table_fit.moc"
