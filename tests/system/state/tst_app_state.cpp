/*
 * Covers two objects that views look up through their QObject parents: the breakpoints, which turn
 * a window width into a range name, and the providers, which make app-wide objects on demand. The
 * first is checked by table and by its change signal, the second through an event list that the
 * test types write to when they are made and dropped.
 */
#include "system/state/app_providers.h"
#include "system/state/responsive_breakpoints.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Shared by the constructors and destructors below; a test that reads it has to clear it first.
QStringList g_events;

struct Theme
{
    Theme() { g_events << QStringLiteral("make Theme"); }
    ~Theme() { g_events << QStringLiteral("drop Theme"); }
};

struct ListVm
{
    ListVm() { g_events << QStringLiteral("make ListVm"); }
    ~ListVm() { g_events << QStringLiteral("drop ListVm"); }
};

struct NeverRegistered
{
};

} // namespace

class TestAppState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both ends of a range belong to it: 450 is still MOBILE and 451 is already TABLET. The ranges
    // meet at whole numbers, so a width such as 450.5 lies in none and has an empty name.
    void breakpoints_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0.0 << QStringLiteral("MOBILE");
        QTest::newRow("450") << 450.0 << QStringLiteral("MOBILE");
        QTest::newRow("450.5 falls between ranges") << 450.5 << QString();
        QTest::newRow("451") << 451.0 << QStringLiteral("TABLET");
        QTest::newRow("800") << 800.0 << QStringLiteral("TABLET");
        QTest::newRow("800.2") << 800.2 << QString();
        QTest::newRow("801") << 801.0 << QStringLiteral("DESKTOP");
        QTest::newRow("1920") << 1920.0 << QStringLiteral("DESKTOP");
        QTest::newRow("1921") << 1921.0 << QStringLiteral("4K");
        QTest::newRow("7680") << 7680.0 << QStringLiteral("4K");
    }
    void breakpoints()
    {
        QFETCH(double, width);
        QTEST(ResponsiveBreakpoints::nameForWidth(width), "name");
    }

    void breakpointsTellViewsOfChanges()
    {
        QObject root;
        auto *breakpoints = new ResponsiveBreakpoints(&root);
        // Stack objects with a parent must be declared after it. They are then destroyed first and
        // leave the parent's child list, so the parent does not delete them again.
        QObject page(&root);
        QObject label(&page);
        // The breakpoints are a child of root, not an ancestor of the label, so the search has to
        // climb from label over page to root and look at the children there.
        QCOMPARE(ResponsiveBreakpoints::of(&label), breakpoints);

        QSignalSpy changed(breakpoints, &ResponsiveBreakpoints::activeNameChanged);
        breakpoints->setWidth(1366);
        breakpoints->setWidth(1500); // same range: no news
        breakpoints->setWidth(450.5);
        breakpoints->setWidth(400);
        // Four widths but three signals: 1366 gives DESKTOP, 1500 changes nothing, 450.5 gives the
        // empty name and 400 gives MOBILE.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("DESKTOP"));
        QCOMPARE(changed.at(1).at(0).toString(), QString());
        QVERIFY(breakpoints->isActive(QStringLiteral("MOBILE")));
        QVERIFY(!breakpoints->isActive(QStringLiteral("TABLET")));
    }

    void providersMakeOnFirstReadAndDropNewestFirst()
    {
        g_events.clear();
        {
            QObject root;
            auto *providers = new AppProviders(&root);
            providers->add<Theme>();
            providers->add<ListVm>();
            QCOMPARE(providers->size(), 2);
            QVERIFY(g_events.isEmpty()); // nothing made before a read

            QObject view(&root);
            ListVm *vm = AppProviders::of(&view)->get<ListVm>();
            QVERIFY(vm);
            QCOMPARE(providers->get<ListVm>(), vm); // kept, not remade
            // Asking whether an object exists must not make it; the get() on the next line does.
            QVERIFY(!providers->isCreated<Theme>());
            QVERIFY(providers->get<Theme>());
            QCOMPARE(g_events,
                     (QStringList{QStringLiteral("make ListVm"), QStringLiteral("make Theme")}));

            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no app-wide object of type"));
            QCOMPARE(providers->get<NeverRegistered>(), nullptr);
        }
        // Leaving the block destroys root and the providers with it. The first two events are the
        // makes. Theme was added first but made last, so it is dropped first: the order of making
        // counts, not that of adding.
        QCOMPARE(g_events.mid(2),
                 (QStringList{QStringLiteral("drop Theme"), QStringLiteral("drop ListVm")}));
    }
};

QTEST_GUILESS_MAIN(TestAppState)
#include "tst_app_state.moc"
