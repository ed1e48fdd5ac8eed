// Every section's sidebar menu, entry by entry: each icon it names loads,
// and a tap opens the page the section's menu promises (or nothing, for
// groups and portal entries). Then the fallback menu's sign-out, tapped in a
// window that is not the active one.
#include "app/components/global/app_drawer.h"
#include "app/components/global/app_drawer_model.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/screen/main/main_screen.h"
#include "support/backend_test_environment.h"
#include "support/signed_in_window.h"
#include "system/config/app_environment.h"
#include "system/services/app_local_storage.h"

#include <QApplication>
#include <QSvgRenderer>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Factory = AppDrawerModel (*)();

// The menu builders under the names the table's rows use. tableCoversTheCatalogue compares these
// names with the table's, so a builder added here needs rows in kCatalogue, and a row with a new
// name needs a builder here.
const QMap<QString, Factory> &factories()
{
    // Built on the first call and kept, so the reference stays valid and cbegin() and cend() taken
    // from two separate calls belong to the same map.
    static const QMap<QString, Factory> all{
        {"defaultDrawer", &AppDrawerModel::defaultDrawer},
        {"setting", &AppDrawerModel::setting},
        {"dashboardAndDataLbbpr", &AppDrawerModel::dashboardAndDataLbbpr},
        {"analisaKtp", &AppDrawerModel::analisaKtp},
        {"analisaNpwp", &AppDrawerModel::analisaNpwp},
        {"analisaPefindo", &AppDrawerModel::analisaPefindo},
        {"analisaSlik", &AppDrawerModel::analisaSlik},
        {"analisaMutasiRekening", &AppDrawerModel::analisaMutasiRekening},
        {"linkage", &AppDrawerModel::linkage},
        {"colending", &AppDrawerModel::colending},
        {"orvanep2p", &AppDrawerModel::orvanep2p},
        {"orvaneTessaro", &AppDrawerModel::orvaneTessaro},
        {"orvaneDadezedar", &AppDrawerModel::orvaneDadezedar},
        {"orvanePortalDadezedar", &AppDrawerModel::orvanePortalDadezedar},
    };
    return all;
}

// The entry at a path of 1-based positions ("3.7.1": the first child of the
// seventh child of the third item), or nullptr.
const DrawerItem *entryAt(const QList<DrawerItem> &items, const QString &path)
{
    // Goes down one list per step. For "3.7.1" the indexes are 2, 6 and 0: the third item, its
    // seventh child, and that child's first child.
    const QList<DrawerItem> *level = &items;
    const DrawerItem *entry = nullptr;
    for (const QString &step : path.split(QLatin1Char('.'))) {
        const int index = step.toInt() - 1;
        // toInt() gives 0 for a step that is no number, so such a step, like an empty path,
        // becomes index -1 and ends here.
        if (!level || index < 0 || index >= level->size())
            return nullptr;
        // Points into the caller's list, not at a copy: the list has to outlive the result.
        entry = &level->at(index);
        level = &entry->children;
    }
    return entry;
}

// Counts the items with all their descendants, groups included. The setting menu of an
// administrator has three items, the last with two children, which makes 5, the number of its rows
// in the table.
int entryCount(const QList<DrawerItem> &items)
{
    int count = 0;
    for (const DrawerItem &item : items)
        count += 1 + entryCount(item.children);
    return count;
}

// An icon as the sidebar draws it, from the resources.
bool pictureLoads(const QString &asset)
{
    // The renderer is invalid both when the resource is absent and when it is not a readable SVG,
    // so one check covers a wrong name and a broken picture.
    return QSvgRenderer(QStringLiteral(":/") + asset).isValid();
}

// One entry of a menu as the section's menu table gives it: where it sits
// (1-based positions, "3.7.1" being the first child of the seventh child of
// the third item), its key (a portal's "/path" follows the portal's base
// address), whether it has an icon pair, whether it is a portal entry, and the
// page a tap opens (none for groups, portal entries and inert items).
struct CatalogueEntry
{
    const char *factory;
    const char *path;
    const char *key;
    bool icons;
    bool web;
    // A function rather than the name itself, so a row stays a plain constant and the name is
    // asked for when the test data is built. nullptr stands for "opens no page".
    QString (*opens)();
};

// The windows the loading veil was shown in, in order, while it lives.
class VeilWatcher : public QObject
{
public:
    // A filter on the application object sees the events of its widgets wherever they are, so the
    // veil is noticed without knowing beforehand which window it will appear in.
    VeilWatcher() { qApp->installEventFilter(this); }
    ~VeilWatcher() override { qApp->removeEventFilter(this); }

    QList<QWidget *> windows;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The veil is recognised by its object name: if that name changes, nothing is recorded and
        // the check on the windows fails.
        if (event->type() == QEvent::Show &&
            watched->objectName() == QLatin1String("fullScreenLoading")) {
            if (auto *widget = qobject_cast<QWidget *>(watched))
                windows << widget->window();
        }
        // Watching must not change what happens: false lets the event go on to its receiver.
        return false;
    }
};

// Gives the static name() of any route type one common signature, so that routes of different
// types fit the same column of the table.
template<typename Route>
QString nameOf()
{
    return Route::name();
}

// clang-format off
const CatalogueEntry kCatalogue[] = {
    {"setting", "1", "service_linked", true, false, &nameOf<ServiceLinkedManagementRoute>},
    {"setting", "2", "user_account", true, false, &nameOf<UserAccessManagementRoute>},
    {"setting", "3", "service_usage", true, true, nullptr},
    {"setting", "3.1", "usage_history", false, false, &nameOf<ServiceUsageRoute>},
    {"setting", "3.2", "service_bill", false, false, &nameOf<ServiceBillRoute>},
    {"dashboardAndDataLbbpr", "1", "dashboard_detail", true, false, &nameOf<DashboardDetailRoute>},
    {"dashboardAndDataLbbpr", "2", "data_lbbpr", true, false, &nameOf<LbbprListRoute>},
    {"analisaKtp", "1", "daftar_aktivitas_ktp", true, false, &nameOf<IdVerificationActivityListRoute>},
    {"analisaKtp", "2", "unggah_data_ktp", true, false, &nameOf<AnalisaKtpAjukanRoute>},
    {"analisaNpwp", "1", "daftar_aktivitas_npwp", true, false, &nameOf<NpwpActivityListRoute>},
    {"analisaNpwp", "2", "ajukan_verifikasi_npwp", true, false, &nameOf<AjukanVerifikasiNpwpRoute>},
    {"analisaPefindo", "1", "daftar_aktivitas_pefindo", true, false, &nameOf<AnalisaPefindoActivityListRoute>},
    {"analisaPefindo", "2", "unggah_berkas_pefindo", true, false, &nameOf<AnalisaPefindoUploadRoute>},
    {"analisaSlik", "1", "daftar_aktivitas_slik", true, false, &nameOf<AnalisaSlikActivityListRoute>},
    {"analisaSlik", "2", "unggah_berkas_slik", true, false, &nameOf<AnalisaSlikUploadRoute>},
    {"analisaMutasiRekening", "1", "daftar_aktivitas", true, false, &nameOf<AnalisaMutasiRekeningActivityListRoute>},
    {"analisaMutasiRekening", "2", "unggah_mutasi", true, false, &nameOf<AnalisaMutasiRekeningUploadMutationRoute>},
    {"linkage", "1", "linkage_beranda", true, false, &nameOf<LinkageSubmissionRoute>},
    {"linkage", "2", "linkage_kredit", true, false, &nameOf<LinkageCreditMainRoute>},
    {"linkage", "3", "linkage_deposito", true, false, &nameOf<LinkageDepositoRoute>},
    {"colending", "1", "colending_beranda", true, false, &nameOf<ColendingSubmissionRoute>},
    {"colending", "2", "colending_dengan_jaminan", true, false, &nameOf<ColendingDenganJaminanRoute>},
    {"colending", "3", "colending_tanpa_jaminan", true, false, &nameOf<ColendingTanpaJaminanRoute>},

    {"orvanep2p", "1", "/beranda", true, true, nullptr},
    {"orvanep2p", "2", "/proyek", true, true, nullptr},
    {"orvanep2p", "3", "/pendanaanku", true, true, nullptr},
    {"orvanep2p", "4", "/aktivitas", true, true, nullptr},
    {"orvanep2p", "5", "/keranjang", true, true, nullptr},
    {"orvanep2p", "6", "akunSaya", true, true, nullptr},
    {"orvanep2p", "6.1", "/akun-bank", false, true, nullptr},
    {"orvanep2p", "6.2", "/npwp-saya", false, true, nullptr},
    {"orvaneTessaro", "1", "/home", true, true, nullptr},
    {"orvaneTessaro", "2", "/product", true, true, nullptr},
    {"orvaneTessaro", "3", "/invoice", true, true, nullptr},
    {"orvaneTessaro", "4", "/document", true, true, nullptr},
    {"orvaneTessaro", "5", "/profile", true, true, nullptr},
    {"orvaneDadezedar", "1", "/beranda", true, true, nullptr},
    {"orvaneDadezedar", "2", "/proyek", true, true, nullptr},
    {"orvaneDadezedar", "3", "/pendanaanku", true, true, nullptr},
    {"orvaneDadezedar", "4", "/aktivitas", true, true, nullptr},
    {"orvaneDadezedar", "5", "/keranjang", true, true, nullptr},
    {"orvaneDadezedar", "6", "akunSaya", true, true, nullptr},
    {"orvaneDadezedar", "6.1", "/akun-bank", false, true, nullptr},
    {"orvanePortalDadezedar", "1", "/dashboard", true, true, nullptr},
    {"orvanePortalDadezedar", "2", "/opportunities", true, true, nullptr},
    {"orvanePortalDadezedar", "3", "/my-funding", true, true, nullptr},
    {"orvanePortalDadezedar", "4", "/my-cart", true, true, nullptr},
    {"orvanePortalDadezedar", "5", "akunSaya", true, true, nullptr},
    {"orvanePortalDadezedar", "5.1", "/my-profile", false, true, nullptr},
    {"orvanePortalDadezedar", "5.2", "/my-bank-account", false, true, nullptr},
    {"orvanePortalDadezedar", "5.3", "/two-factor-auth", false, true, nullptr},

    {"defaultDrawer", "1", "home", true, false, nullptr},
    {"defaultDrawer", "2", "settings", true, false, nullptr},
    {"defaultDrawer", "3", "bprVelmora", false, true, nullptr},
    {"defaultDrawer", "3.1", "bprVelmoraHome", true, true, nullptr},
    {"defaultDrawer", "3.2", "opportunity", true, true, nullptr},
    {"defaultDrawer", "3.3", "payment", true, true, nullptr},
    {"defaultDrawer", "3.4", "activity", true, true, nullptr},
    {"defaultDrawer", "3.5", "cart", true, true, nullptr},
    {"defaultDrawer", "3.6", "myAccount", true, true, nullptr},
    {"defaultDrawer", "3.7", "service_usage", true, true, nullptr},
    {"defaultDrawer", "3.7.1", "service_usage", false, false, &nameOf<ServiceUsageRoute>},
    {"defaultDrawer", "3.7.2", "service_bill", false, false, nullptr},
    {"defaultDrawer", "4", "orvaneP2p", false, false, &nameOf<AppWebviewDetailRoute>},
    {"defaultDrawer", "5", "tessaro", false, false, &nameOf<AppWebviewDetailRoute>},
    {"defaultDrawer", "6", "linkageRequest", false, false, nullptr},
    {"defaultDrawer", "6.1", "credit", true, false, &nameOf<LinkageCreditMainRoute>},
    {"defaultDrawer", "6.2", "deposito", true, false, &nameOf<LinkageDepositoRoute>},
    {"defaultDrawer", "7", "linkageRequestPage", false, false, &nameOf<LinkageSubmissionRoute>},
    {"defaultDrawer", "8", "colendingRequest", false, false, nullptr},
    {"defaultDrawer", "8.1", "withGuarantee", true, false, &nameOf<ColendingDenganJaminanRoute>},
    {"defaultDrawer", "8.2", "withoutGuarantee", true, false, &nameOf<ColendingTanpaJaminanRoute>},
    {"defaultDrawer", "9", "coLendingRequestPage", false, false, &nameOf<ColendingSubmissionRoute>},
    {"defaultDrawer", "10", "something", true, false, &nameOf<LoginRoute>},
};
// clang-format on

} // namespace

class TestDrawerCatalogue : public BackendTestCase
{
    Q_OBJECT

    std::unique_ptr<SignedInWindow> m_window;

    void prepare() override
    {
        // The role has to be stored before a test builds its menus. With BPR_ADMIN the setting
        // menu has three items; an ordinary user's has two, and the rows "3", "3.1" and "3.2"
        // would then find no entry.
        env().signIn(env().admin());
        QCoro::waitFor(store().saveRoleCode(QStringLiteral("BPR_ADMIN")));
        m_window = std::make_unique<SignedInWindow>();
    }

private Q_SLOTS:
    // Qt Test runs this after each data row as well, also after a failed one, so the pages a row
    // opened do not show up in the next row's list.
    void cleanup() { m_window.reset(); }

    void everyEntry_data()
    {
        QTest::addColumn<QString>("factory");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("icons");
        QTest::addColumn<bool>("web");
        QTest::addColumn<QString>("opens");
        for (const CatalogueEntry &e : kCatalogue) {
            // The tag joins three fields because the key alone is not unique: in the fallback menu
            // service_usage is both 3.7 and its child 3.7.1. A row without a page passes an empty
            // string, which everyEntry reads as "the tap opens nothing".
            QTest::addRow("%s %s %s", e.factory, e.path, e.key)
                << QString::fromLatin1(e.factory) << QString::fromLatin1(e.path)
                << QString::fromLatin1(e.key) << e.icons << e.web
                << (e.opens ? e.opens() : QString());
        }
    }
    void everyEntry()
    {
        QFETCH(QString, factory);
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(bool, icons);
        QFETCH(bool, web);
        QFETCH(QString, opens);
        // For an unknown name value() would return a null function pointer, and the next line
        // would call it.
        QVERIFY(factories().contains(factory));
        // Kept in a local variable because the entry found below points into its items.
        const AppDrawerModel model = factories().value(factory)();
        const DrawerItem *entry = entryAt(model.items, path);
        QVERIFY(entry);

        // A leading slash marks a portal address, which depends on the configuration and so is put
        // together here. Both Dadezedar menus take the last branch and share one base address.
        if (key.startsWith(QLatin1Char('/'))) {
            const AppEnvironment &environment = AppEnvironment::instance();
            const QString base = factory == QLatin1String("orvanep2p")
                                     ? environment.clientOrvaneP2PBaseUrl()
                                 : factory == QLatin1String("orvaneTessaro")
                                     ? environment.clientAdminBPRBaseUrl()
                                     : environment.clientSyndicationBaseUrl();
            QCOMPARE(entry->key, base + key);
        } else {
            QCOMPARE(entry->key, key);
        }
        // An entry has both pictures or neither: the table's single flag is held against each of
        // them.
        QCOMPARE(entry->icon.has_value(), icons);
        QCOMPARE(entry->activeIcon.has_value(), icons);
        for (const std::optional<QString> &icon : {entry->icon, entry->activeIcon}) {
            if (icon)
                QVERIFY2(pictureLoads(*icon), qPrintable(*icon));
        }
        QCOMPARE(entry->isWebview, web);

        // Entries that open nothing need an action too, since the tap below is made for every row.
        QVERIFY(entry->onTap);
        // The expected list is built on the one found before the tap, so the check does not depend
        // on which pages the window starts with.
        const QStringList before = m_window->pageNames();
        entry->onTap(m_window->window.get());
        if (opens.isEmpty()) {
            // Lets navigation that was only queued by the tap run first; without it, the unchanged
            // list would prove little.
            QCoreApplication::processEvents();
            QCOMPARE(m_window->pageNames(), before);
        } else if (opens == LoginRoute::name()) {
            // The sign-out asks the backend first.
            QTRY_COMPARE_WITH_TIMEOUT(m_window->pageNames(), QStringList{opens}, 10000);
        } else {
            // Compared without waiting: the page has to be open by the time the action returns,
            // and on top of the earlier pages instead of in their place.
            QCOMPARE(m_window->pageNames(), before + QStringList{opens});
        }
    }

    // The table names every entry of every menu, so none goes unchecked.
    void tableCoversTheCatalogue()
    {
        QMap<QString, int> rows;
        for (const CatalogueEntry &e : kCatalogue)
            ++rows[QString::fromLatin1(e.factory)];
        // Both maps give their keys sorted, so the order of the rows in the table does not matter.
        QCOMPARE(rows.keys(), factories().keys());
        // An entry added to a menu raises its count and fails here until it has a row. For
        // orvanep2p, six items and two children make 8, against 8 rows. Whether each row points at
        // the right entry is left to everyEntry.
        for (auto it = factories().cbegin(); it != factories().cend(); ++it)
            QCOMPARE(rows.value(it.key()), entryCount(it.value()().items));
    }

    // The fallback menu's sign-out veils the tapped sidebar's own window,
    // whichever window is active (offscreen, none may be).
    void fallbackSignOutVeilsTheSidebarsWindow()
    {
        auto *page = new MainScreen;
        QVERIFY(m_window->show(page));
        QWidget other;
        other.resize(200, 200);
        other.show();
        other.activateWindow();
        // The test needs the other window to be really active; otherwise a veil placed on the
        // active window could land on the right one by chance.
        QTRY_COMPARE(QApplication::activeWindow(), &other);

        // Installed just before the tap, so that a veil shown earlier, while the page was being
        // set up, does not count.
        VeilWatcher veils;
        QVERIFY(page->drawer()->isExpanded());
        // "something" is the key of the fallback menu's sign-out, the tenth entry in the table.
        QTest::mouseClick(page->drawer()->tile(QStringLiteral("something")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->pageNames(), QStringList{LoginRoute::name()}, 10000);
        // The whole list is compared: a veil in the other window fails, and so does a second one
        // in the right window.
        QCOMPARE(veils.windows, QList<QWidget *>{m_window->window.get()});
        // The login page alone is not enough: the veil must be gone as well, or it would cover
        // that page.
        QVERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
        QVERIFY(!store().getAccessToken());
    }
};

// The test class is declared in a .cpp file, so the code moc generates for its Q_OBJECT is
// included below, after the class it refers to.
QTEST_MAIN(TestDrawerCatalogue)
#include "tst_drawer_catalogue.moc"
