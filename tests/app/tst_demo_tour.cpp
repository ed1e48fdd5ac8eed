// The demo as a new user meets it: each sample account signs in through the
// login page of the app's own window against the substitute backend with the
// demo's samples and settings, then takes one way into a screen (a dashboard
// card, the LBBPR button or the account menu's settings, then sidebar tiles).
// Every screen must settle on data: no spinner left once the backend has
// answered, no "Data belum tersedia", no error popup, no empty table where the
// samples hold rows, and no warning, missing picture or failed request in the
// log. A role meets exactly the entries its role gives. A picture of each
// screen goes under the build folder (demo_tour/).
#include "support/tour_case.h"

#include "app/components/shared/datatable/datatable.h"
#include "app/widgets/styled_text.h"
#include "system/route/app_routes.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// A table whose grid holds headings and no cell.
bool isEmptyTable(const Datatable *table)
{
    for (const QWidget *grid : table->findChildren<QWidget *>()) {
        if (qstrcmp(grid->metaObject()->className(), "DatatableGrid") != 0)
            continue;
        for (const QWidget *child : grid->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // The grid's own "no data" line is not a row.
            if (child->isVisible() &&
                !child->objectName().startsWith(QLatin1String("datatableHeading")) &&
                child->objectName() != QLatin1String("datatableNoData"))
                return false;
        }
        return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(TourStop::Outcome)

class TstDemoTour : public TourTestCase
{
    Q_OBJECT

    // The visible labels that tell the user there is nothing to show.
    QStringList noDataTexts() const
    {
        QStringList found;
        for (const QLabel *label : view()->findChildren<QLabel *>()) {
            if (label->isVisible() && label->text().contains(QLatin1String("Data belum tersedia")))
                found << label->objectName() + QStringLiteral(" in ") +
                             label->parentWidget()->objectName();
        }
        for (const StyledText *text : view()->findChildren<StyledText *>()) {
            if (text->isVisible() && text->text().contains(QLatin1String("Data belum tersedia")))
                found << text->objectName() + QStringLiteral(" in ") +
                             text->parentWidget()->objectName();
        }
        return found;
    }

    QStringList emptyTables() const
    {
        QStringList found;
        for (const Datatable *table : view()->findChildren<Datatable *>()) {
            if (table->isVisible() && isEmptyTable(table))
                found << table->parentWidget()->objectName();
        }
        return found;
    }

    static QString focusName()
    {
        const QWidget *focused = QApplication::focusWidget();
        return focused ? QStringLiteral("focus on %1 (%2)")
                             .arg(focused->objectName(),
                                  QString::fromLatin1(focused->metaObject()->className()))
                       : QStringLiteral("no focus");
    }

    void savePicture(QString name)
    {
        const QString dir = QStringLiteral(DEMO_TOUR_DIR);
        QVERIFY(QDir().mkpath(dir));
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        QVERIFY(view()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    void tour_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("tiles");
        QTest::addColumn<TourStop::Outcome>("outcome");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("emptyTablesAllowed");
        QTest::addColumn<QString>("tap");
        for (const TourStop &stop : TourRoutes::stops()) {
            QTest::newRow(stop.name)
                << QString::fromLatin1(stop.role) << QString::fromLatin1(stop.entry)
                << QString::fromLatin1(stop.tiles) << stop.outcome
                << (stop.page ? stop.page() : QString()) << stop.emptyTablesAllowed
                << QString::fromLatin1(stop.tap);
        }
    }
    void tour()
    {
        QFETCH(QString, role);
        QFETCH(QString, entry);
        QFETCH(QString, tiles);
        QFETCH(TourStop::Outcome, outcome);
        QFETCH(QString, page);
        QFETCH(bool, emptyTablesAllowed);
        QFETCH(QString, tap);
        signIn(role);
        if (QTest::currentTestFailed())
            return;

        const bool tapped = tapEntry(entry);
        if (outcome == TourStop::Outcome::Absent) {
            QVERIFY2(!tapped, "the role was offered an entry it must not have");
            return;
        }
        QVERIFY2(tapped, "the entry is missing");
        if (outcome == TourStop::Outcome::Denied) {
            QVERIFY(settle(true).isEmpty());
            QTRY_VERIFY(view()->findChild<QWidget *>(QStringLiteral("deniedServicePopup")));
            QCOMPARE(topRouteName(), DashboardRoute::name());
            QVERIFY2(unexpectedWarnings().isEmpty(),
                     qPrintable(unexpectedWarnings().join(QLatin1Char('\n'))));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(topRouteName() != DashboardRoute::name(), 15000);
        QStringList waiting = settle();
        QVERIFY2(waiting.isEmpty(),
                 qPrintable(QStringLiteral("still waiting: ") + waiting.join(", ")));

        for (const QString &key : tiles.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QVERIFY2(tapTile(key), qPrintable(QStringLiteral("no tile ") + key));
            waiting = settle();
            QVERIFY2(waiting.isEmpty(),
                     qPrintable(QStringLiteral("still waiting: ") + waiting.join(", ")));
        }

        if (!tap.isEmpty()) {
            const QString list = topRouteName();
            QVERIFY2(tapControl(tap), qPrintable(QStringLiteral("nothing to tap: ") + tap));
            QTRY_VERIFY_WITH_TIMEOUT(topRouteName() != list, 15000);
            waiting = settle();
            QVERIFY2(waiting.isEmpty(),
                     qPrintable(QStringLiteral("still waiting: ") + waiting.join(", ")));
        }

        // For a look by eye, before the verdict.
        savePicture(QString::fromLatin1(QTest::currentDataTag()));

        QCOMPARE(topRouteName(), page);
        // The message is built before the check: no dereference of a missing dialog.
        const QString dialog = topDialog() ? topDialog()->objectName() : QString();
        QVERIFY2(!topDialog(), qPrintable(QStringLiteral("a popup: ") + dialog));
        QVERIFY2(noDataTexts().isEmpty(), qPrintable(noDataTexts().join(", ")));
        // Nothing was typed: no control wears the keyboard's ring, and the focus
        // did not slip to the top bar while the screen's parts came and went.
        const QWidget *ring = view()->findChild<QWidget *>(QStringLiteral("keyboardFocusRing"));
        QVERIFY2(!ring || !ring->isVisible(), qPrintable(focusName()));
        const QWidget *bar = view()->window()->findChild<QWidget *>(QStringLiteral("appBarView"));
        QVERIFY2(!bar || !bar->isAncestorOf(QApplication::focusWidget()), qPrintable(focusName()));
        if (!emptyTablesAllowed)
            QVERIFY2(emptyTables().isEmpty(),
                     qPrintable(QStringLiteral("empty table in ") + emptyTables().join(", ")));
        QVERIFY2(unexpectedWarnings().isEmpty(),
                 qPrintable(unexpectedWarnings().join(QLatin1Char('\n'))));
    }

    // The two dashboards a demo opens on, at the window sizes people use, for a look by eye.
    void dashboardsAtEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void dashboardsAtEverySize()
    {
        QFETCH(QSize, size);
        signIn(QStringLiteral("BPR_ADMIN"), size);
        if (QTest::currentTestFailed())
            return;
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        savePicture(QStringLiteral("dashboard_") + tag);
        QVERIFY(tapEntry(QStringLiteral("LBBPR")));
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), DashboardDetailRoute::name(), 15000);
        const QStringList waiting = settle();
        QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(", ")));
        savePicture(QStringLiteral("lbbpr_dashboard_") + tag);
        QVERIFY2(noDataTexts().isEmpty(), qPrintable(noDataTexts().join(", ")));
        QVERIFY2(unexpectedWarnings().isEmpty(),
                 qPrintable(unexpectedWarnings().join(QLatin1Char('\n'))));
    }

    // Every stop names a page that exists, and each role is toured.
    void tableCoversTheRoles()
    {
        QSet<QString> roles;
        for (const TourStop &stop : TourRoutes::stops()) {
            roles << QString::fromLatin1(stop.role);
            QCOMPARE(stop.page != nullptr, stop.outcome == TourStop::Outcome::Opens);
        }
        QCOMPARE(roles, (QSet<QString>{"BPR_ADMIN", "BPR_SUB_ADMIN", "USER"}));
    }
};

QTEST_MAIN(TstDemoTour)
#include "tst_demo_tour.moc"
