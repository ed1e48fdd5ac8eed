// The route pages table against the route table: every route has exactly one
// page, and every page builds, with its arguments defaulted, in a signed-in
// window.
#include "app/components/global/global_layout.h"
#include "app/components/internal/webview/web_controller_factory.h"
#include "app/route_pages.h"
#include "app/screen/getting_started/getting_started_vm.h"
#include "app/screen/placeholder/placeholder_screen.h"
#include "support/backend_test_environment.h"
#include "support/fake_web_controller.h"
#include "support/signed_in_window.h"
#include "system/route/app_router.h"
#include "system/route/app_routes.h"

#include <QTest>

namespace {

// A route the table does not know.
class StrayRoute : public PageRouteInfo
{
public:
    StrayRoute()
        : PageRouteInfo(QStringLiteral("StrayRoute"))
    {}
};

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

class TestRoutePages : public BackendTestCase
{
    Q_OBJECT

    void prepare() override
    {
        env().signIn(env().admin());
        // The portal page gets a browser that runs nothing.
        WebControllerFactory::setFactory([](QObject *parent) {
            return new FakeWebController(WebController::State::ready, parent);
        });
    }

private Q_SLOTS:
    void cleanup() { WebControllerFactory::setFactory(nullptr); }

    // A route added to the table without a page, a page for a route the
    // table lacks, or a route registered twice all show here.
    void everyRouteOfTheTableHasOnePage()
    {
        QStringList table;
        for (const RouteEntry &entry : AppRouter::routes())
            table << entry.name;
        QCOMPARE(sorted(RoutePages::routeNames()), sorted(table));
    }

    void everyRouteBuildsItsPage_data()
    {
        QTest::addColumn<QString>("name");
        for (const RouteEntry &entry : AppRouter::routes())
            QTest::newRow(qPrintable(entry.name)) << entry.name;
    }
    void everyRouteBuildsItsPage()
    {
        QFETCH(QString, name);
        const std::optional<PageRouteInfo> route = RoutePages::routeNamed(name);
        QVERIFY(route);
        QCOMPARE(route->routeName(), name);
        QVERIFY(!route->args()); // the page's defaults stand in for the record

        SignedInWindow window;
        QWidget *page = RoutePages::build(*route);
        QVERIFY(page);
        QVERIFY(window.show(page));
        QVERIFY2(page->objectName() != QStringLiteral("unregisteredPage"),
                 "the route got the bare page of an unregistered route");
        // A placeholder, framed or not, names the route it stands for.
        QWidget *body = page;
        if (auto *frame = qobject_cast<GlobalLayout *>(page))
            body = frame->body();
        if (auto *placeholder = qobject_cast<PlaceholderScreen *>(body))
            QCOMPARE(placeholder->routeName(), name);
        // The tutorial page's app-wide view model loads the guides once the page shows;
        // it waits here for them, so that no load is left half-way when the run ends.
        if (name == GettingStartedRoute::name())
            QTRY_VERIFY(!GettingStartedVM::guides().isEmpty());
    }

    void anUnregisteredRouteShowsItself()
    {
        QVERIFY(!RoutePages::routeNamed(QStringLiteral("StrayRoute")));
        QTest::ignoreMessage(QtWarningMsg, "no page registered for StrayRoute");
        std::unique_ptr<QWidget> page(RoutePages::build(StrayRoute()));
        auto *bare = qobject_cast<PlaceholderScreen *>(page.get());
        QVERIFY(bare);
        QCOMPARE(bare->objectName(), QStringLiteral("unregisteredPage"));
        QCOMPARE(bare->routeName(), QStringLiteral("StrayRoute"));
    }
};

QTEST_MAIN(TestRoutePages)
#include "tst_route_pages.moc"
