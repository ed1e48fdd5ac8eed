#include "app/components/global/global_layout.h"
#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/screen/analisa_ktp/activity_list/id_verification_activity_list_screen.h"
#include "app/screen/analisa_ktp/activity_list/id_verification_activity_list_vm.h"
#include "app/screen/analisa_mutasi_rekening/upload/analisa_mutasi_rekening_upload_mutation_screen.h"
#include "app/screen/analisa_npwp/activity_list/npwp_activity_list_screen.h"
#include "app/screen/credit_report/activity_detail/credit_activity_detail_screen.h"
#include "app/screen/credit_report/activity_detail/credit_activity_detail_vm.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_screen.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_vm.h"
#include "app/screen/lbbpr/lbbpr_list/lbbpr_list_screen.h"
#include "app/screen/lbbpr/lbbpr_list/lbbpr_list_vm.h"
#include "app/screen/service_bill/service_bill_screen.h"
#include "app/screen/service_bill/service_bill_vm.h"
#include "app/screen/service_linked/service_linked_management_detail_screen.h"
#include "app/screen/service_linked/service_linked_management_vm.h"
#include "app/screen/service_usage/service_usage_detail_screen.h"
#include "app/screen/service_usage/service_usage_detail_view_model.h"
#include "app/screen/service_usage/service_usage_screen.h"
#include "app/screen/service_usage/service_usage_view_model.h"
#include "app/screen/user_access_management/user_access_management_screen.h"
#include "app/screen/user_access_management/user_access_management_vm.h"
#include "data/api/client/api_transfer_timeout.h"
#include "data/api/client/bounded_reply_body.h"
#include "style_kit/system/localization/app_copy.h"
#include "substitute_backend/bank_statement_samples.h"
#include "substitute_backend/billing_samples.h"
#include "substitute_backend/credit_bureau_samples.h"
#include "substitute_backend/id_verification_samples.h"
#include "substitute_backend/lbbpr_sample_data.h"
#include "substitute_backend/npwp_verification_samples.h"
#include "support/backend_test_environment.h"
#include "support/manual_timers.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "system/route/session_bridge.h"
#include "system/services/app_local_storage.h"
#include "system/services/session_expiry_navigator.h"

#include <QAbstractButton>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

namespace {

QString copyOf(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// What a list or detail page is made of for these checks: how to open it on
// the window, the request its rows come from and what it calls its failure.
struct Route
{
    const char *name;
    QString path;
    QString failureName;
    // The main backend's client signs out by itself on 401; the service
    // backends' pages open the session-expired popup.
    bool mainBackend = false;
    // Owns what the page needs beyond the window (its view model).
    std::function<QWidget *(std::shared_ptr<QObject> &keep, const QString &bizId)> open;
};

// A load read to the client's data limit, or a page built while other suites
// run beside it, takes seconds on a busy machine; each wait ends at its
// outcome, so the long limit costs only a failing run.
constexpr int kLoadWaitMs = 30000;

const QString kBankStatementId = QStringLiteral("bank-statement");

QList<Route> routes()
{
    const auto creditList = [](CreditBureau bureau) {
        return [bureau](std::shared_ptr<QObject> &keep, const QString &) -> QWidget * {
            auto vm = std::make_shared<CreditActivityListVm>(bureau);
            keep = vm;
            if (bureau == CreditBureau::bankStatement) {
                // The page asks for the package first: one that has one.
                auto *setting = new AnalisaMutasiRekeningSettingVm(vm.get());
                return new AnalisaMutasiRekeningActivityListScreen(vm.get(), nullptr, setting);
            }
            return new CreditActivityListScreen(vm.get());
        };
    };
    const auto creditDetail = [](CreditBureau bureau, QString id) {
        return [bureau, id](std::shared_ptr<QObject> &keep, const QString &) -> QWidget * {
            auto vm = std::make_shared<CreditActivityDetailVm>(bureau);
            keep = vm;
            return new CreditActivityDetailScreen(vm.get(), QStringLiteral("Sesi"), id);
        };
    };
    return {
        {"KTP list",
         "/identity-verification/list",
         "ktpListLoadFailure",
         false,
         [](std::shared_ptr<QObject> &keep, const QString &) -> QWidget * {
             auto vm = std::make_shared<IdVerificationActivityListVm>();
             keep = vm;
             return IdVerificationActivityListScreen::page(vm.get());
         }},
        {"NPWP list",
         "/npwp-verification/list",
         "npwpListLoadFailure",
         false,
         [](std::shared_ptr<QObject> &, const QString &) -> QWidget * {
             return NpwpActivityListScreen::page();
         }},
        {"Pefindo list",
         "/pefindo/list",
         "activityLoadFailure",
         false,
         creditList(CreditBureau::pefindo)},
        {"SLIK list", "/slik/list", "activityLoadFailure", false, creditList(CreditBureau::slik)},
        {"bank-statement list",
         "/bank-statement/list",
         "activityLoadFailure",
         false,
         creditList(CreditBureau::bankStatement)},
        {"Pefindo detail",
         "/pefindo/detail",
         "activityLoadFailure",
         false,
         creditDetail(CreditBureau::pefindo, CreditBureauSamples::manyFilesId("pefindo"))},
        {"SLIK detail",
         "/slik/detail",
         "activityLoadFailure",
         false,
         creditDetail(CreditBureau::slik, CreditBureauSamples::manyFilesId("slik"))},
        {"bank-statement detail",
         "/bank-statement/detail",
         "activityLoadFailure",
         false,
         creditDetail(CreditBureau::bankStatement, BankStatementSamples::manyFilesId())},
        {"LBBPR list",
         "/lbbpr/list",
         "lbbprListLoadFailure",
         false,
         [](std::shared_ptr<QObject> &keep, const QString &) -> QWidget * {
             auto vm = std::make_shared<LbbprListVM>();
             keep = vm;
             return LbbprListScreen::page(vm.get());
         }},
        {"invoices",
         "/billable-invoice/list",
         "serviceBillLoadFailure",
         true,
         [](std::shared_ptr<QObject> &keep, const QString &) -> QWidget * {
             auto vm = std::make_shared<ServiceBillVm>();
             keep = vm;
             return ServiceBillScreen::page(vm.get());
         }},
        {"usage history",
         "/billable-event/usage-history-list",
         "serviceUsageLoadFailure",
         true,
         [](std::shared_ptr<QObject> &, const QString &) -> QWidget * {
             return ServiceUsageScreen::page();
         }},
        {"usage detail",
         "/billable-event/usage-history-detail",
         "usageDetailLoadFailure",
         true,
         [](std::shared_ptr<QObject> &keep, const QString &bizId) -> QWidget * {
             auto vm = std::make_shared<ServiceUsageDetailViewModel>();
             keep = vm;
             return ServiceUsageDetailScreen::page(
                 bizId, "06-2025", "VERIFIKASI_KTP", "2025-06-30T11:30:00.000Z", vm.get());
         }},
        {"users list",
         "/biz-users/list",
         "userListLoadFailure",
         true,
         [](std::shared_ptr<QObject> &, const QString &) -> QWidget * {
             return UserAccessManagementScreen::page();
         }},
    };
}

// The texts of a page that has nothing to show; none of them may stand for a
// load that failed.
QStringList noDataTexts()
{
    return {copyOf(QStringLiteral("data_not_yet_available")),
            QStringLiteral("No Data"),
            copyOf(QStringLiteral("service_usage.usage_history.list.no_data"))};
}

} // namespace

/*
 * Every list and detail page whose load fails, through the page itself
 * against the substitute backend: it tells why in place of its rows with a
 * way to load again, never "no data" and never the rows of an older load; a
 * 401 takes the session-expired path.
 */
class TestLoadFailures : public BackendTestCase
{
    Q_OBJECT

    std::unique_ptr<SignedInWindow> m_window;
    std::shared_ptr<QObject> m_keep;
    QWidget *m_page = nullptr;
    QString m_bizId;

    void prepare() override
    {
        const SampleUser admin = env().admin();
        env().signIn(admin);
        const SampleData data = backend().withData([](SampleData &d) {
            const SampleUser &owner = d.users.constFirst();
            d.idChecks = IdVerificationSamples::standard(d.bank.bizId);
            d.npwpChecks = NpwpVerificationSamples::standard(d.bank.bizId);
            for (const QString &bureau : {QStringLiteral("pefindo"), QStringLiteral("slik")}) {
                d.creditBureaus.insert(bureau,
                                       CreditBureauSamples::standard(
                                           bureau, d.bank.bizId, owner.userId, owner.userName));
            }
            d.bankStatements =
                BankStatementSamples::standard(d.bank.bizId, owner.userId, owner.userName);
            d.featureFlags.clear();
            d.featureFlags.append({QStringLiteral("flag-1"),
                                   d.bank.bizId,
                                   QJsonObject{{"AMR_KOMPREHENSIF", true}, {"AMR_ESENSIAL", false}},
                                   QStringLiteral("2024-01-01T00:00:00.000Z"),
                                   QStringLiteral("2024-01-01T00:00:00.000Z")});
            d.lbbpr = LbbprSampleData::standard();
            d.billing = BillingSamples::standard();
            return d;
        });
        m_bizId = data.bank.bizId;
        AppLocalStorage &s = store();
        QCoro::waitFor(s.saveBizId(data.bank.bizId));
        QCoro::waitFor(s.saveBizName(data.bank.bizName));
        QCoro::waitFor(s.saveUserId(admin.userId));
        QCoro::waitFor(s.saveUserName(admin.userName));
        QCoro::waitFor(s.saveRoleCode(QStringLiteral("ADMIN")));
        QCoro::waitFor(s.saveBankCode(data.bank.bankCode));
        for (const char *code : {"VERIFIKASI_KTP",
                                 "VERIFIKASI_NPWP",
                                 "ANALISA_SKOR_KREDIT_PEFINDO",
                                 "SLIK",
                                 "ANALISA_MUTASI_REKENING"}) {
            const QString appCode = QString::fromLatin1(code);
            s.saveAppIdByCode(appCode, data.appByCode(appCode)->appId);
        }
        s.saveAppIdByCode(QStringLiteral("LBBPR"), QStringLiteral("app-lbbpr"));
        ServiceUsageViewModel::clearSavedFilters();
    }

    void open(const Route &route)
    {
        m_window = std::make_unique<SignedInWindow>(QSize(1366, 900));
        m_page = route.open(m_keep, m_bizId);
        QVERIFY(m_window->show(m_page));
    }

    LoadFailurePanel *failureView(const Route &route) const
    {
        return m_window->find<LoadFailurePanel>(route.failureName);
    }
    bool failureShown(const Route &route) const
    {
        LoadFailurePanel *view = failureView(route);
        return view && view->isVisibleTo(m_window->window.get());
    }
    // A table of the page in view, with at least one row.
    bool rowsShown() const
    {
        const QList<Datatable *> tables = m_window->window->findChildren<Datatable *>();
        for (Datatable *table : tables) {
            if (table->isVisibleTo(m_window->window.get()) && table->grid()->rowCount() > 0)
                return true;
        }
        return false;
    }
    bool tableShown() const
    {
        const QList<Datatable *> tables = m_window->window->findChildren<Datatable *>();
        for (Datatable *table : tables) {
            if (table->isVisibleTo(m_window->window.get()))
                return true;
        }
        return false;
    }
    QStringList noDataShown() const
    {
        QStringList shown;
        const QStringList texts = noDataTexts();
        for (QLabel *label : m_window->window->findChildren<QLabel *>()) {
            if (label->isVisibleTo(m_window->window.get()) && texts.contains(label->text()))
                shown << label->text();
        }
        return shown;
    }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        m_keep.reset();
        m_page = nullptr;
        backend().switches().reset();
        ApiTransferTimeout::set(ApiTransferTimeout::kDefaultMs);
        SessionExpiryNavigator::set(nullptr);
    }

    // Each page against each way a load fails: what the user sees.
    void aFailedLoadIsTold_data()
    {
        QTest::addColumn<int>("route");
        QTest::addColumn<QString>("kind");
        const QList<Route> all = routes();
        for (int i = 0; i < all.size(); ++i) {
            for (const char *kind : {"500",
                                     "401",
                                     "404",
                                     "400",
                                     "malformed",
                                     "html",
                                     "drop",
                                     "cut",
                                     "no answer",
                                     "endless",
                                     "huge"}) {
                QTest::addRow("%s, %s", all.at(i).name, kind) << i << QString::fromLatin1(kind);
            }
        }
    }
    void aFailedLoadIsTold()
    {
        QFETCH(int, route);
        QFETCH(QString, kind);
        const Route r = routes().at(route);
        FailureSwitch failure;
        QString expectedKey;
        QString status;
        if (kind == "500") {
            failure = FailureSwitch::withStatus(500);
            expectedKey = "load_failed.server";
            status = "500";
        } else if (kind == "401") {
            failure = FailureSwitch::withStatus(401);
            expectedKey = "load_failed.session";
        } else if (kind == "404") {
            // Nothing was entered for a load: never "check what you entered".
            failure = FailureSwitch::withStatus(404);
            expectedKey = "failure.not_found";
        } else if (kind == "400") {
            failure = FailureSwitch::withStatus(400);
            expectedKey = "failure.refused";
            status = "400";
        } else if (kind == "cut") {
            // The answer began, then its connection ended: it answered, so it
            // is no server that cannot be reached.
            failure = FailureSwitch::cutShort(8192, 4096);
            expectedKey = "failure.cut_short";
        } else if (kind == "malformed") {
            failure = FailureSwitch::malformedBody(200);
            expectedKey = "load_failed.unreadable";
        } else if (kind == "html") {
            failure = FailureSwitch::htmlBody(502);
            expectedKey = "load_failed.server";
            status = "502";
        } else if (kind == "endless") {
            // Read as it comes until past the limit of a data answer.
            failure = FailureSwitch::endless();
            expectedKey = "load_failed.too_large";
        } else if (kind == "huge") {
            // Refused on its announced length, before a byte of it is read.
            failure = FailureSwitch::huge(ReplyLimits::kDataBytes * 40);
            expectedKey = "load_failed.too_large";
        } else if (kind == "drop") {
            failure = FailureSwitch::drop();
            expectedKey = "load_failed.connection";
        } else {
            // No answer at all: the transfer's time-out ends it, on the test's clock.
            // The server lets go after a few seconds of real time, long after that.
            failure = FailureSwitch::noAnswer(3000);
            expectedKey = "load_failed.timeout";
        }
        backend().switches().set("GET", r.path, failure.always());
        std::unique_ptr<ManualTimers> timers;
        if (kind == "no answer")
            timers = std::make_unique<ManualTimers>();

        // The main backend's client signs out through the app's session bridge.
        if (kind == "401" && r.mainBackend)
            SessionBridge::install();

        open(r);
        // Time moves only once the request is on its way: a time-out stepped
        // earlier would end it before the server saw it.
        QTRY_VERIFY_WITH_TIMEOUT(!backend().log().find("GET", r.path).isEmpty(), kLoadWaitMs);
        if (timers) {
            // Every request the page sends is held; a minute without progress ends
            // each. A page may send its last load a moment after its first: time
            // moves on until the page has told the outcome.
            QTRY_VERIFY_WITH_TIMEOUT(
                (timers->advance(ApiTransferTimeout::kDefaultMs + 1), failureShown(r)),
                kLoadWaitMs);
        }
        QString expected = copyOf(expectedKey);
        if (!status.isEmpty())
            expected.replace("{status}", status);

        if (kind == "401" && r.mainBackend) {
            // The main backend's own handler signs out and opens the login page.
            QTRY_COMPARE_WITH_TIMEOUT(
                m_window->host.names().value(0), LoginRoute().routeName(), kLoadWaitMs);
            QVERIFY(!store().getAccessToken());
            // Signing out starts the lists kept for the session afresh: the page
            // left behind the login keeps nothing of the account, not even its
            // failure, so there is no more to see on it.
            return;
        } else if (kind == "401") {
            QTRY_VERIFY_WITH_TIMEOUT(m_window->find<QWidget>("unauthorizedPopup"), kLoadWaitMs);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(failureShown(r), qPrintable(r.failureName), kLoadWaitMs);
        QCOMPARE(failureView(r)->text(), expected);
        QVERIFY(failureView(r)->retryButton()->isVisibleTo(m_window->window.get()));
        QVERIFY(!tableShown());
        QCOMPARE(noDataShown(), QStringList());
        // A detail whose files did not load counts none: "0" would say the session is empty.
        if (auto *count = m_window->find<QLabel>("activityDetailSubheading"))
            QVERIFY2(!count->text().contains(QRegularExpression("\\b0\\b")),
                     qPrintable(count->text()));
    }

    // A page that showed rows and then fails to load shows none of them, and
    // its button loads again.
    void olderRowsGoAndRetryLoads_data()
    {
        QTest::addColumn<int>("route");
        const QList<Route> all = routes();
        for (int i = 0; i < all.size(); ++i)
            QTest::addRow("%s", all.at(i).name) << i;
    }
    void olderRowsGoAndRetryLoads()
    {
        QFETCH(int, route);
        const Route r = routes().at(route);
        open(r);
        QTRY_VERIFY_WITH_TIMEOUT(rowsShown(), kLoadWaitMs);

        backend().switches().set("GET", r.path, FailureSwitch::withStatus(500).always());
        const qsizetype before = backend().log().find("GET", r.path).size();
        // The frame's refresh, as the user gives it.
        auto *refresh = m_window->find<QAbstractButton>("refreshButton");
        QVERIFY(refresh);
        refresh->click();
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().find("GET", r.path).size() > before, kLoadWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(failureShown(r), kLoadWaitMs);
        QVERIFY(!rowsShown());

        backend().switches().clear("GET", r.path);
        failureView(r)->retryButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(rowsShown(), kLoadWaitMs);
        QVERIFY(!failureShown(r));
    }

    // Pictures for the eye: pages whose load failed, at the three window sizes.
    void render_data()
    {
        QTest::addColumn<int>("route");
        QTest::addColumn<QSize>("size");
        const QList<Route> all = routes();
        for (int i : {0, 5, 8}) {
            for (const QSize size : {QSize(1366, 768), QSize(1920, 1080), QSize(1024, 640)}) {
                QTest::addRow("%s %dx%d", all.at(i).name, size.width(), size.height()) << i << size;
            }
        }
    }
    void render()
    {
        QFETCH(int, route);
        QFETCH(QSize, size);
        const Route r = routes().at(route);
        backend().switches().set("GET", r.path, FailureSwitch::withStatus(500).always());
        m_window = std::make_unique<SignedInWindow>(size);
        m_page = r.open(m_keep, m_bizId);
        QVERIFY(m_window->show(m_page));
        QTRY_VERIFY(failureShown(r));
        Settle::all();
        CHECK_SHOT(m_window->window.get());
        const QString dir = QStringLiteral(LOAD_FAILURES_RENDER_DIR);
        QDir().mkpath(dir);
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        QVERIFY(m_window->window->grab().save(dir + "/" + name + ".png"));
    }

    // Pictures for the eye: the linked service detail and the bank-statement
    // upload page whose first read failed, at the three window sizes.
    void renderPages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        for (const char *page : {"linked_service_detail", "bank_statement_upload"}) {
            for (const QSize size : {QSize(1366, 768), QSize(1920, 1080), QSize(1024, 640)}) {
                QTest::addRow("%s %dx%d", page, size.width(), size.height())
                    << QString::fromLatin1(page) << size;
            }
        }
    }
    void renderPages()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        m_window = std::make_unique<SignedInWindow>(size);
        QString panel;
        if (page == "linked_service_detail") {
            backend().switches().set(
                "GET", "/apps/enable-disable/detail", FailureSwitch::withStatus(500).always());
            // An administrator: the page's frame with its section menu.
            QCoro::waitFor(store().saveRoleCode(QStringLiteral("BPR_ADMIN")));
            auto vm = std::make_shared<ServiceLinkedManagementVM>();
            m_keep = vm;
            const QString appId = QStringLiteral("app-linkage");
            m_page = new ServiceLinkedManagementDetailScreen(appId, vm.get());
            panel = QStringLiteral("serviceLinkedDetailLoadFailure");
        } else {
            backend().switches().set(
                "GET", "/feature-flags/get-detail", FailureSwitch::withStatus(500).always());
            QCoro::waitFor(store().clearAmrPackage());
            auto vm = std::make_shared<AnalisaMutasiRekeningSettingVm>();
            m_keep = vm;
            m_page = new AnalisaMutasiRekeningUploadMutationScreen(vm.get());
            panel = QStringLiteral("amrUploadLoadFailure");
        }
        QVERIFY(m_window->show(m_page));
        QTRY_VERIFY(m_window->find<LoadFailurePanel>(panel) &&
                    m_window->find<LoadFailurePanel>(panel)->isVisible());
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
        Settle::all();
        CHECK_SHOT(m_window->window.get());
        const QString dir = QStringLiteral(LOAD_FAILURES_RENDER_DIR);
        QDir().mkpath(dir);
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        QVERIFY(m_window->window->grab().save(dir + "/" + name + ".png"));
    }
};

QTEST_MAIN(TestLoadFailures)
#include "tst_load_failures.moc"
