// The demo as a new user meets it: each sample account signs in through the
// login page of the app's own window against the substitute backend with the
// demo's samples and settings, then takes one way into a screen (a dashboard
// card, the LBBPR button or the account menu's settings, then sidebar tiles).
// Every screen must settle on data: no spinner left once the backend has
// answered, no "Data belum tersedia", no error popup, no empty table where the
// samples hold rows, and no warning, missing picture or failed request in the
// log. A role meets exactly the entries its role gives. A picture of each
// screen goes under the build folder (demo_tour/).
#include "support/sign_in_window.h"
#include "support/tour_routes.h"

#include "app/components/shared/datatable/datatable.h"
#include "app/screen/dashboard/dashboard_header.h"
#include "app/screen/dashboard/dashboard_service_card.h"
#include "app/widgets/button.h"
#include "app/widgets/popup_menu.h"
#include "substitute_backend/demo_samples.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Warnings and errors of Qt and the app's log, with their category.
QStringList g_warnings;
QtMessageHandler g_next = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << QStringLiteral("%1: %2").arg(QLatin1String(context.category), message);
    if (g_next)
        g_next(type, context, message);
}

// What the offscreen platform of headless runs says of itself: it cannot
// raise a window or grab the keyboard (a popup asks both), and it has no GL,
// so the web engine says it draws without one. Under a window system none of
// these is printed; any other warning still fails the tour.
bool isOffscreenPlatformNote(const QString &line)
{
    static const QStringList kNotes = {
        QStringLiteral("This plugin does not support raise()"),
        QStringLiteral("This plugin does not support grabbing the keyboard"),
        QStringLiteral("WebEngineContext used before QtWebEngineCore::initialize() or OpenGL "
                       "context creation failed."),
        QStringLiteral("No suitable graphics backend found"),
    };
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    return std::any_of(kNotes.cbegin(), kNotes.cend(), [&](const QString &note) {
        return line.trimmed().endsWith(note);
    });
}

// The settings file that tools/run.sh writes for a backend at base.
QByteArray demoSettings(const QString &base)
{
    QProcess script;
    script.start(QStringLiteral("bash"), {QStringLiteral(DEMO_ENV_SCRIPT), base});
    if (!script.waitForFinished(20000) || script.exitCode() != 0)
        return {};
    return script.readAllStandardOutput();
}

// A table whose grid holds headings and no cell.
bool isEmptyTable(const Datatable *table)
{
    for (const QWidget *grid : table->findChildren<QWidget *>()) {
        if (qstrcmp(grid->metaObject()->className(), "DatatableGrid") != 0)
            continue;
        for (const QWidget *child : grid->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() &&
                !child->objectName().startsWith(QLatin1String("datatableHeading")))
                return false;
        }
        return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(TourStop::Outcome)

class TstDemoTour : public SignInWindowTestCase
{
    Q_OBJECT

    void prepare() override
    {
        SignInWindowTestCase::prepare();
        static const bool once = [this] {
            g_next = qInstallMessageHandler(collectWarnings);
            // Exactly the settings of a demo run, so a setting the demo lacks fails here.
            env().addSettings(demoSettings(backend().baseUrl()));
            return true;
        }();
        Q_UNUSED(once)
        QVERIFY(DemoSamples::load(backend(), QStringLiteral("demo")));
        g_warnings.clear();
    }

    SampleUser userOfRole(const QString &role)
    {
        for (const SampleUser &user : backend().users()) {
            if (user.roleCode == role)
                return user;
        }
        return {};
    }

    bool everyRequestAnswered()
    {
        const QList<RecordedRequest> requests = backend().log().all();
        return std::all_of(requests.cbegin(), requests.cend(), [](const RecordedRequest &r) {
            return r.responseStatus != 0;
        });
    }

    // Steps the screens' timers until the backend has answered every request and
    // nothing tells the user to wait; what still waits when the deadline passes.
    QStringList settle(bool dialogExpected = false)
    {
        const QDeadlineTimer deadline(20000);
        QStringList waiting;
        do {
            timers().advance(100);
            // The answers come over loopback from the backend's own thread: a
            // short turn of the event loop lets them in between timer steps.
            QTest::qWait(20);
            waiting = waitingIndicators();
            if (dialogExpected)
                waiting.removeIf(
                    [](const QString &w) { return w.startsWith(QLatin1String("dialog ")); });
            if (waiting.isEmpty() && everyRequestAnswered())
                return {};
        } while (!deadline.hasExpired());
        if (!everyRequestAnswered())
            waiting << QStringLiteral("a request without answer");
        return waiting;
    }

    QString topRouteName() const
    {
        const QList<PageRouteInfo> history = AppNavigator::instance().history();
        return history.isEmpty() ? QString() : history.last().routeName();
    }

    void signIn(const QString &role, QSize size = {1366, 768})
    {
        const SampleUser user = userOfRole(role);
        QVERIFY(!user.email.isEmpty());
        openApp(size);
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QStringLiteral("loginScreen"), 10000);
        typeInto(QStringLiteral("loginEmailField"), user.email);
        typeInto(QStringLiteral("loginPasswordField"), user.password);
        QTest::mouseClick(pageChild<Button>(QStringLiteral("loginButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 15000);
        const QStringList waiting = settle();
        QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(QLatin1String(", "))));
    }

    // Taps the dashboard's way in; false when the role has no such entry.
    bool tapEntry(const QString &entry)
    {
        if (entry == QLatin1String("SETTINGS")) {
            auto *header = pageChild<DashboardHeader>(QStringLiteral("dashboardHeader"));
            if (!header || !header->accountMenu())
                return false;
            QFrame *menu = header->accountMenu()->open();
            auto *item =
                menu
                    ? menu->findChild<QAbstractButton *>(QStringLiteral("popupMenuItem_pengaturan"))
                    : nullptr;
            if (!item) {
                if (menu)
                    menu->close();
                return false;
            }
            item->click();
            return true;
        }
        if (entry == QLatin1String("LBBPR")) {
            auto *button = pageChild<QWidget>(QStringLiteral("lbbprDashboardButton"));
            if (!button)
                return false;
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
        auto *card = pageChild<DashboardServiceCard>(QStringLiteral("serviceCard_") + entry);
        if (!card)
            return false;
        card->ensurePolished();
        QTest::mouseClick(card->card(), Qt::LeftButton);
        return true;
    }

    // The visible labels that tell the user there is nothing to show.
    QStringList noDataTexts() const
    {
        QStringList found;
        for (const QLabel *label : view()->findChildren<QLabel *>()) {
            if (label->isVisible() && label->text().contains(QLatin1String("Data belum tersedia")))
                found << label->objectName() + QStringLiteral(" in ") +
                             label->parentWidget()->objectName();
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

    void savePicture(QString name)
    {
        const QString dir = QStringLiteral(DEMO_TOUR_DIR);
        QVERIFY(QDir().mkpath(dir));
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        QVERIFY(view()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    QStringList unexpectedWarnings() const
    {
        QStringList found;
        for (const QString &line : std::as_const(g_warnings)) {
            if (!isOffscreenPlatformNote(line))
                found << line;
        }
        return found;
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
        for (const TourStop &stop : TourRoutes::stops()) {
            QTest::newRow(stop.name)
                << QString::fromLatin1(stop.role) << QString::fromLatin1(stop.entry)
                << QString::fromLatin1(stop.tiles) << stop.outcome
                << (stop.page ? stop.page() : QString()) << stop.emptyTablesAllowed;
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
            auto *tile = pageChild<QWidget>(QStringLiteral("drawerTile_") + key);
            QVERIFY2(tile && tile->isVisible(), qPrintable(QStringLiteral("no tile ") + key));
            QTest::mouseClick(
                tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, tile->height() / 2));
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
