// The route pages table against the route table: every route has exactly one
// page, and every page builds, with its arguments defaulted, in a signed-in
// window.
#include "app/components/global/global_layout.h"
#include "app/components/internal/chart/line/rasio_solvabilitas/rasio_solvabilitas_vm.h"
#include "app/components/internal/webview/web_controller_factory.h"
#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup_vm.h"
#include "app/route_pages.h"
#include "app/screen/analisa_ktp/activity_list/id_verification_activity_list_vm.h"
#include "app/screen/analisa_mutasi_rekening/amr_test_fixture.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_vm.h"
#include "app/screen/dashboard_detail/dashboard_detail_vm.h"
#include "app/screen/getting_started/getting_started_vm.h"
#include "app/screen/lbbpr/lbbpr_list/lbbpr_list_vm.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_step_page.h"
#include "app/screen/placeholder/placeholder_screen.h"
#include "app/screen/service_bill/service_bill_vm.h"
#include "app/screen/service_linked/service_linked_management_vm.h"
#include "app/screen/service_usage/service_usage_detail_view_model.h"
#include "support/backend_test_environment.h"
#include "support/fake_web_controller.h"
#include "support/signed_in_window.h"
#include "system/route/app_router.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"
#include "system/upload/credit_report_upload.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A route the table does not know.
class StrayRoute : public PageRouteInfo
{
public:
    // The name handed to the base is the one the last test looks up and the one the warning must
    // quote, so the three strings change together.
    StrayRoute()
        : PageRouteInfo(QStringLiteral("StrayRoute"))
    {}
};

// Takes its list by value, so the caller's list keeps its order. Duplicates stay in: {B, A, A}
// becomes {A, A, B}, which still differs from {A, B}.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// The running test's backend and sign-in, for the rows that need a bank's records.
BackendTestEnvironment *testEnv = nullptr;

} // namespace

// A list or state the app keeps for the whole run: how it is made, how a user
// moves it away from where it starts (with a load left in flight where it has
// one), and where it stands.
struct KeptList
{
    // Names the test's data row, so it has to be unique enough to tell a failure by.
    const char *name;
    // Returns a new object that the caller owns. The test calls it twice per row, once for the
    // reference and once for the object it moves.
    std::function<QObject *()> make;
    // Expects an object from the same entry's make: the static_cast inside checks nothing at run
    // time.
    std::function<void(QObject *)> move;
    // Writes the state as text so that view models without a common interface can be compared.
    // Only what goes into the text is compared; state left out of it can survive a session end
    // unnoticed.
    std::function<QString(QObject *)> place;
};

// Serves the view models that share setCurrentPage(), currentPage() and activityList(); a type
// without one of them does not compile here. The lambdas capture nothing, so the entry can outlive
// this call.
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

// Built on the first call and kept for the run, so the row indexes made by the data function point
// at the same entries when the test body reads them.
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
             // -1 stands for "no column sorted", which keeps it apart from column 0. The direction
             // and the search text fill %2 and %3 in one step, then the column takes %4.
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
             // An unset column prints as -1: page 1 with no sort ends in "sorted -1", while a sort
             // on column 1 ends in "sorted 1".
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
             // Statuses are joined in list order, so {PAID} prints as "PAID" and no status as
             // nothing between the commas. A missing year prints as "-".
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
        {"linked services",
         [] { return new ServiceLinkedManagementVM; },
         [](QObject *vm) {
             auto *services = static_cast<ServiceLinkedManagementVM *>(vm);
             // The first load is waited for, so that its result is in place before the session
             // ends.
             QCoro::waitFor(services->getAppList());
             services->emailController()->setText(QStringLiteral("mitra@bank.test"));
             // Started but not waited for: the coroutine runs on after its task is dropped, so
             // this load is still under way when the test clears the sign-in state.
             services->getAppList();
         },
         [](QObject *vm) {
             auto *services = static_cast<ServiceLinkedManagementVM *>(vm);
             // The booleans print as 1 or 0. The loading flag is part of the text, so a list that
             // still claims to load after the session end counts as a difference.
             return QStringLiteral("%1 cards, loading %2, failed %3, e-mail '%4', role %5")
                 .arg(services->appList().size())
                 .arg(services->isListLoading())
                 .arg(services->listFailure().has_value())
                 .arg(services->emailController()->text(),
                      services->roleCode().value_or(QStringLiteral("-")));
         }},
        {"bank-statement package",
         [] { return new AnalisaMutasiRekeningSettingVm; },
         [](QObject *vm) {
             auto *setting = static_cast<AnalisaMutasiRekeningSettingVm *>(vm);
             // testEnv is read when the move runs, not when the list is built, so prepare() must
             // have set it by then. The sign-in and the flag come before the reads below, which
             // depend on the backend's state.
             AmrTest::signIn(*testEnv);
             AmrTest::setFlags(testEnv->backend(), QJsonObject{{"AMR_KOMPREHENSIF", true}});
             QCoro::waitFor(setting->getCurrentPaket());
             QCoro::waitFor(setting->getAppApproval());
             QCoro::waitFor(setting->getAmrLastConnectedLog());
             // These two reads are repeated without waiting, so that answers asked for by the old
             // session are still due when it ends.
             setting->getCurrentPaket();
             setting->getAmrLastConnectedLog();
         },
         [](QObject *vm) {
             auto *setting = static_cast<AnalisaMutasiRekeningSettingVm *>(vm);
             // The plan is an enum and goes in as its int value, since arg() takes numbers and
             // text. Two different plans therefore give two different texts.
             return QStringLiteral("package %1, role %2, may change %3, plan %4, last by '%5'")
                 .arg(setting->currentPaketCode().value_or(QStringLiteral("-")),
                      setting->roleCode().value_or(QStringLiteral("-")))
                 .arg(setting->canChangePaket())
                 .arg(int(setting->connectPlan(AmrPaket::komprehensif)))
                 .arg(setting->lastConnectedName());
         }},
        {"SLIK upload form",
         [] { return new AnalisaSlikUploadVm; },
         [](QObject *vm) {
             auto *form = static_cast<AnalisaSlikUploadVm *>(vm);
             form->setSessionName(QStringLiteral("Sesi staf"));
             // The test's own executable serves as the file: it exists wherever the test runs, so
             // no fixture is needed.
             form->addRow({QCoreApplication::applicationFilePath()});
         },
         [](QObject *vm) {
             auto *form = static_cast<AnalisaSlikUploadVm *>(vm);
             return QStringLiteral("session '%1', %2 rows, button off %3")
                 .arg(form->sessionName())
                 .arg(form->files().rows().size())
                 .arg(form->isButtonDisabled());
         }},
        {"tutorials",
         [] { return new GettingStartedVM; },
         [](QObject *vm) { static_cast<GettingStartedVM *>(vm)->searchTutorial("kredit"); },
         [](QObject *vm) {
             auto *guides = static_cast<GettingStartedVM *>(vm);
             return QStringLiteral("search '%1', topic %2")
                 .arg(guides->searchText())
                 .arg(guides->selectedGuide().has_value());
         }},
        {"LBBPR upload popup",
         [] { return new LbbprUploadPopupVM; },
         [](QObject *vm) {
             auto *popup = static_cast<LbbprUploadPopupVM *>(vm);
             popup->periodController()->setText(QStringLiteral("Maret, 2025"));
             // Month 3 of 2025 matches the period typed above. This load ends first; the same call
             // below is left in flight.
             QCoro::waitFor(popup->getLbbprFileList(3, 2025));
             popup->getLbbprFileList(3, 2025);
         },
         [](QObject *vm) {
             auto *popup = static_cast<LbbprUploadPopupVM *>(vm);
             // Both counters print -1 when unset, so "no upload yet" is not mistaken for 0 of 0.
             return QStringLiteral("period '%1', %2 files, %3 of %4, failed %5")
                 .arg(popup->periodController()->text())
                 .arg(popup->lbbprFiles().size())
                 .arg(popup->uploaded().value_or(-1))
                 .arg(popup->totalFiles().value_or(-1))
                 .arg(popup->listFailure().has_value());
         }},
        {"LBBPR dashboard",
         [] { return new DashboardDetailVM; },
         [](QObject *vm) {
             auto *dashboard = static_cast<DashboardDetailVM *>(vm);
             // The name and the periods are both loaded before the summary is asked for again, so
             // the session ends with data to drop and an answer still to come.
             QCoro::waitFor(dashboard->getBizName());
             QCoro::waitFor(dashboard->getSummaryDataList());
             dashboard->getSummaryDataList();
         },
         [](QObject *vm) {
             auto *dashboard = static_cast<DashboardDetailVM *>(vm);
             return QStringLiteral("bank '%1', %2 periods, failed %3")
                 .arg(dashboard->bizName().value_or(QStringLiteral("-")))
                 .arg(dashboard->summaryDataList().size())
                 .arg(dashboard->summaryFailure().has_value());
         }},
        {"LBBPR dashboard chart",
         [] { return new RasioSolvabilitasVM; },
         [](QObject *vm) {
             auto *chart = static_cast<RasioSolvabilitasVM *>(vm);
             QCoro::waitFor(chart->load());
             chart->load();
         },
         [](QObject *vm) {
             auto *chart = static_cast<RasioSolvabilitasVM *>(vm);
             // Only two flags make up this text, so the waited load has to flip one of them, or
             // the test stops at its check that the move had an effect.
             return QStringLiteral("unset %1, failed %2")
                 .arg(chart->isDataUnset())
                 .arg(chart->failure().has_value());
         }},
    };
    return lists;
}

// Qt Test runs each private slot as a test, and one with a partner named with _data once per row
// of it. The rows come from the tables under test, so a new route or kept list is covered as soon
// as it is listed.
class TestRoutePages : public BackendTestCase
{
    Q_OBJECT

    void prepare() override
    {
        // A borrowed pointer for the lambdas of keptLists(), which have no access to this object's
        // env().
        testEnv = &env();
        env().signIn(env().admin());
        // The portal page gets a browser that runs nothing.
        WebControllerFactory::setFactory([](QObject *parent) {
            // The controller starts in the ready state, so a page has no browser start-up to wait
            // for.
            return new FakeWebController(WebController::State::ready, parent);
        });
    }

private Q_SLOTS:
    // The factory is set for the whole process, not for one object. Qt Test calls this slot after
    // each test function and data row, a failed one too, so the fake does not leak into what
    // follows.
    void cleanup() { WebControllerFactory::setFactory(nullptr); }

    // A route added to the table without a page, a page for a route the
    // table lacks, or a route registered twice all show here.
    void everyRouteOfTheTableHasOnePage()
    {
        QStringList table;
        for (const RouteEntry &entry : AppRouter::routes())
            table << entry.name;
        // Both sides are sorted because the two tables may list their routes in different orders.
        // The whole lists are compared, not sets, so a name registered twice makes one list longer
        // and fails.
        QCOMPARE(sorted(RoutePages::routeNames()), sorted(table));
    }

    // The lists the app keeps between visits keep nothing past the session:
    // once the sign-in state is cleared (sign-out, an expired or refused
    // sign-in), each stands where a fresh one stands.
    void aSessionEndStartsEveryKeptListAfresh_data()
    {
        // The row carries an index, not the entry: int is a type Qt Test can store without a
        // metatype declaration for KeptList.
        QTest::addColumn<int>("index");
        for (qsizetype i = 0; i < keptLists().size(); ++i)
            QTest::newRow(keptLists().at(i).name) << int(i);
    }
    void aSessionEndStartsEveryKeptListAfresh()
    {
        QFETCH(int, index);
        const KeptList &kept = keptLists().at(index);
        // The untouched twin is the yardstick, so the test needs no hard-coded starting values.
        const std::unique_ptr<QObject> fresh(kept.make());
        const std::unique_ptr<QObject> list(kept.make());
        kept.move(list.get());
        // Guards the comparisons below: if the move changed nothing, they would pass without
        // proving anything.
        QVERIFY(kept.place(list.get()) != kept.place(fresh.get()));

        QCoro::waitFor(store().clearAppLocalStorage());
        QCOMPARE(kept.place(list.get()), kept.place(fresh.get()));
        // Loads the moves started end without changing anything.
        QTRY_VERIFY(env().everyRequestAnswered());
        // An answered request may still have its result queued in the event loop; this pass
        // delivers it before the last comparison.
        QCoreApplication::processEvents();
        // Compared a second time because a late answer could write the old session's rows into a
        // list that was already reset.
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
        // Looked up by name, as the lookup returns an empty optional for an unknown one. The check
        // must come before the route is dereferenced.
        const std::optional<PageRouteInfo> route = RoutePages::routeNamed(name);
        QVERIFY(route);
        QCOMPARE(route->routeName(), name);
        QVERIFY(!route->args()); // the page's defaults stand in for the record

        SignedInWindow window;
        QWidget *page = RoutePages::build(*route);
        QVERIFY(page);
        QVERIFY(window.show(page));
        // A page that is not null proves little: build() returns a bare page for a route it does
        // not know, and this object name is what marks it.
        QVERIFY2(page->objectName() != QStringLiteral("unregisteredPage"),
                 "the route got the bare page of an unregistered route");
        // Every route opens its own page: no placeholder is left, framed or not.
        QWidget *body = page;
        // A framed page is a GlobalLayout itself, so a cast on it would miss a placeholder inside.
        // The frame's body is checked instead; an unframed page is checked as it is.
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
        // The explicit PageRouteInfo gives the cell the exact type of its column, which Qt Test
        // requires; the step route's own type would not match.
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
        // findChild() looks only at descendants, so the step page has to sit inside the widget
        // that build() returns.
        auto *page = first->findChild<LinkageCreditStepPage *>();
        QVERIFY(page);
        QCOMPARE(page->page(), step);
        auto *typed = page->form()->findChild<QLineEdit *>();
        if (!typed)
            return; // a step without a text field has nothing to carry over
        QTest::keyClicks(typed, QStringLiteral("7"));
        // Makes sure the key arrived. If the field had refused it, the empty field checked at the
        // end would prove nothing.
        QVERIFY(!typed->text().isEmpty());
        // Opened again, the step starts from an empty form.
        std::unique_ptr<QWidget> second(RoutePages::build(route));
        // Built while the first page is still open with its typed text, so a form shared between
        // the two would show that text here. This page is never shown in the window, so the test
        // frees it itself.
        auto *again = second->findChild<LinkageCreditStepPage *>();
        QVERIFY(again);
        QVERIFY(again->form()->findChild<QLineEdit *>()->text().isEmpty());
    }

    void anUnregisteredRouteShowsItself()
    {
        // The two entry points treat an unknown route differently: the lookup gives nothing, while
        // build() below still gives a page.
        QVERIFY(!RoutePages::routeNamed(QStringLiteral("StrayRoute")));
        // Has to precede build(), as it announces a message to come. The test also fails if the
        // warning does not appear with exactly this text.
        QTest::ignoreMessage(QtWarningMsg, "no page registered for StrayRoute");
        std::unique_ptr<QWidget> page(RoutePages::build(StrayRoute()));
        // The cast is made on the page itself, so the bare page must come without a frame around
        // it.
        auto *bare = qobject_cast<PlaceholderScreen *>(page.get());
        QVERIFY(bare);
        QCOMPARE(bare->objectName(), QStringLiteral("unregisteredPage"));
        // The page keeps the name it was asked for, which tells whoever meets it which route lacks
        // a page.
        QCOMPARE(bare->routeName(), QStringLiteral("StrayRoute"));
    }
};

QTEST_MAIN(TestRoutePages)
#include "tst_route_pages.moc"
