// The route pages table against the route table: every route has exactly one
// page, and every page builds, with its arguments defaulted, in a signed-in
// window.
#include "app/components/global/global_layout.h"
#include "app/components/internal/webview/web_controller_factory.h"
#include "app/components/shared/form/form.h"
#include "app/route_pages.h"
#include "app/screen/analisa_ktp/activity_list/id_verification_activity_list_vm.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_vm.h"
#include "app/screen/getting_started/getting_started_vm.h"
#include "app/screen/lbbpr/lbbpr_list/lbbpr_list_vm.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_step_page.h"
#include "app/screen/placeholder/placeholder_screen.h"
#include "app/screen/service_bill/service_bill_vm.h"
#include "app/screen/service_usage/service_usage_detail_view_model.h"
#include "support/backend_test_environment.h"
#include "support/fake_web_controller.h"
#include "support/signed_in_window.h"
#include "system/route/app_router.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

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

// A list the app keeps for the whole run: how it is made, how a user moves
// it away from where it starts, and where it stands.
struct KeptList
{
    const char *name;
    std::function<QObject *()> make;
    std::function<void(QObject *)> move;
    std::function<QString(QObject *)> place;
};

template<typename Vm>
KeptList creditList(const char *name)
{
    return {name,
            [] { return new Vm; },
            [](QObject *vm) { static_cast<Vm *>(vm)->setCurrentPage(3); },
            [](QObject *vm) {
                auto *list = static_cast<Vm *>(vm);
                return QStringLiteral("page %1, %2 rows")
                    .arg(list->currentPage())
                    .arg(list->activityList().size());
            }};
}

const QList<KeptList> &keptLists()
{
    static const QList<KeptList> lists{
        {"KTP checks",
         [] { return new IdVerificationActivityListVm; },
         [](QObject *vm) {
             auto *list = static_cast<IdVerificationActivityListVm *>(vm);
             list->onSort(IdVerificationActivityListVm::kSortableColumn);
             list->onPageChange(3);
         },
         [](QObject *vm) {
             auto *list = static_cast<IdVerificationActivityListVm *>(vm);
             return QStringLiteral("page %1, %2, search '%3', sorted %4")
                 .arg(list->page())
                 .arg(list->orderDirection(), list->search())
                 .arg(list->sortColumnIndex().value_or(-1));
         }},
        creditList<AnalisaSlikActivityListVm>("SLIK sessions"),
        creditList<AnalisaPefindoActivityListVm>("Pefindo sessions"),
        creditList<AnalisaMutasiRekeningActivityListVm>("bank-statement sessions"),
        {"LBBPR reports",
         [] { return new LbbprListVM; },
         [](QObject *vm) {
             auto *list = static_cast<LbbprListVM *>(vm);
             list->setPage(3);
             list->setSort(1, true);
         },
         [](QObject *vm) {
             auto *list = static_cast<LbbprListVM *>(vm);
             return QStringLiteral("page %1, %2, sorted %3")
                 .arg(list->page())
                 .arg(list->orderDirection())
                 .arg(list->sortColumnIndex().value_or(-1));
         }},
        {"invoices",
         [] { return new ServiceBillVm; },
         [](QObject *vm) {
             auto *list = static_cast<ServiceBillVm *>(vm);
             list->applyYearFilter(QStringLiteral("2024"));
             list->applyStatusFilter({QStringLiteral("PAID")});
             list->setCurrentPage(3);
         },
         [](QObject *vm) {
             auto *list = static_cast<ServiceBillVm *>(vm);
             return QStringLiteral("page %1, year %2, statuses %3, %4 rows")
                 .arg(list->currentPage())
                 .arg(list->selectedYear().value_or(QStringLiteral("-")),
                      list->selectedStatuses().join(QLatin1Char(',')))
                 .arg(list->serviceBillList().size());
         }},
        {"usage detail",
         [] { return new ServiceUsageDetailViewModel; },
         [](QObject *vm) {
             auto *list = static_cast<ServiceUsageDetailViewModel *>(vm);
             list->setPage(3);
             list->onSort(1);
         },
         [](QObject *vm) {
             auto *list = static_cast<ServiceUsageDetailViewModel *>(vm);
             return QStringLiteral("page %1, sorted %2")
                 .arg(list->page())
                 .arg(list->sortColumnIndex().value_or(-1));
         }},
    };
    return lists;
}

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

    // The lists the app keeps between visits keep nothing past the session:
    // once the sign-in state is cleared (sign-out, an expired or refused
    // sign-in), each stands where a fresh one stands.
    void aSessionEndStartsEveryKeptListAfresh_data()
    {
        QTest::addColumn<int>("index");
        for (qsizetype i = 0; i < keptLists().size(); ++i)
            QTest::newRow(keptLists().at(i).name) << int(i);
    }
    void aSessionEndStartsEveryKeptListAfresh()
    {
        QFETCH(int, index);
        const KeptList &kept = keptLists().at(index);
        const std::unique_ptr<QObject> fresh(kept.make());
        const std::unique_ptr<QObject> list(kept.make());
        kept.move(list.get());
        QVERIFY(kept.place(list.get()) != kept.place(fresh.get()));

        QCoro::waitFor(store().clearAppLocalStorage());
        QCOMPARE(kept.place(list.get()), kept.place(fresh.get()));
        // Loads the moves started end without changing anything.
        QTRY_VERIFY(env().everyRequestAnswered());
        QCoreApplication::processEvents();
        QCOMPARE(kept.place(list.get()), kept.place(fresh.get()));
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
        // Every route opens its own page: no placeholder is left, framed or not.
        QWidget *body = page;
        if (auto *frame = qobject_cast<GlobalLayout *>(page))
            body = frame->body();
        QVERIFY2(!qobject_cast<PlaceholderScreen *>(body), "the route opens a placeholder");
        // The tutorial page's app-wide view model loads the guides once the page shows;
        // it waits here for them, so that no load is left half-way when the run ends.
        if (name == GettingStartedRoute::name())
            QTRY_VERIFY(!GettingStartedVM::guides().isEmpty());
    }

    // The wizard's step routes open their step pages, each over a form of its own.
    void linkageStepRoutesOpenTheirSteps_data()
    {
        QTest::addColumn<PageRouteInfo>("route");
        QTest::addColumn<int>("step");
        QTest::newRow("one") << PageRouteInfo(LinkageCreditStepOneRoute()) << 1;
        QTest::newRow("two") << PageRouteInfo(LinkageCreditStepTwoRoute()) << 2;
        QTest::newRow("three") << PageRouteInfo(LinkageCreditStepThreeRoute()) << 3;
        QTest::newRow("four") << PageRouteInfo(LinkageCreditStepFourRoute()) << 4;
        QTest::newRow("five") << PageRouteInfo(LinkageCreditStepFiveRoute()) << 5;
    }
    void linkageStepRoutesOpenTheirSteps()
    {
        QFETCH(PageRouteInfo, route);
        QFETCH(int, step);
        SignedInWindow window;
        QWidget *first = RoutePages::build(route);
        QVERIFY(window.show(first));
        auto *page = first->findChild<LinkageCreditStepPage *>();
        QVERIFY(page);
        QCOMPARE(page->page(), step);
        auto *typed = page->form()->findChild<QLineEdit *>();
        if (!typed)
            return; // a step without a text field has nothing to carry over
        QTest::keyClicks(typed, QStringLiteral("7"));
        QVERIFY(!typed->text().isEmpty());
        // Opened again, the step starts from an empty form.
        std::unique_ptr<QWidget> second(RoutePages::build(route));
        auto *again = second->findChild<LinkageCreditStepPage *>();
        QVERIFY(again);
        QVERIFY(again->form()->findChild<QLineEdit *>()->text().isEmpty());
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
