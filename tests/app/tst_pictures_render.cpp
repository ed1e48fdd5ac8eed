#include "app/components/global/app_bar_view.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/image/image_fluid.h"
#include "app/route_pages.h"
#include "style_kit/app/components/image/app_asset_image.h"
#include "support/backend_test_environment.h"
#include "support/signed_in_window.h"
#include "system/services/app_local_storage.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

template<typename Route>
QWidget *pageOf()
{
    return RoutePages::build(Route());
}

struct Page
{
    const char *name;
    QWidget *(*build)();
};

// clang-format off
const Page kPages[] = {
    {"ktp_list", &pageOf<IdVerificationActivityListRoute>},
    {"ktp_guide", &pageOf<AnalisaKtpAjukanRoute>},
    {"npwp_list", &pageOf<NpwpActivityListRoute>},
    {"pefindo_list", &pageOf<AnalisaPefindoActivityListRoute>},
    {"pefindo_upload", &pageOf<AnalisaPefindoUploadRoute>},
    {"slik_list", &pageOf<AnalisaSlikActivityListRoute>},
    {"slik_upload", &pageOf<AnalisaSlikUploadRoute>},
    {"amr_list", &pageOf<AnalisaMutasiRekeningActivityListRoute>},
    {"amr_upload", &pageOf<AnalisaMutasiRekeningUploadMutationRoute>},
    {"amr_packages", &pageOf<AnalisaMutasiRekeningSettingRoute>},
    {"linkage_landing", &pageOf<LinkageSubmissionRoute>},
    {"linkage_credit", &pageOf<LinkageCreditMainRoute>},
    {"linkage_deposito", &pageOf<LinkageDepositoRoute>},
    {"colending_landing", &pageOf<ColendingSubmissionRoute>},
    {"colending_with_guarantee", &pageOf<ColendingDenganJaminanRoute>},
    {"lbbpr_dashboard", &pageOf<DashboardDetailRoute>},
};
// clang-format on

} // namespace

/*
 * The pages that show the service marks, partner logos, package cards, guide
 * examples and illustrations, at 1366x768 with the sidebar open, saved to PNG
 * files for a look by eye (PICTURES_RENDER_DIR): the whole window and its top
 * bar. Each shot checks that every picture on the page was read: no image box
 * stands empty and none shows the kit's "no image" stand-in.
 */
class TestPicturesRender : public BackendTestCase
{
    Q_OBJECT

    std::unique_ptr<SignedInWindow> m_window;

    void prepare() override
    {
        GlobalLayoutState::resetSidebarState();
        env().signIn(env().admin());
        QCoro::waitFor(store().saveUserName(QStringLiteral("Ayu Lestari")));
        QCoro::waitFor(store().saveRoleCode(QStringLiteral("BPR_ADMIN")));
    }

    static QString dir()
    {
        QDir().mkpath(QStringLiteral(PICTURES_RENDER_DIR));
        return QStringLiteral(PICTURES_RENDER_DIR);
    }

    // The pictures of the window that did not read, by their place in the tree.
    static QStringList unreadPictures(QWidget *root)
    {
        QStringList faults;
        for (const ImageFluid *image : root->findChildren<ImageFluid *>()) {
            if (image->isNull())
                faults << QStringLiteral("empty image under ") +
                              image->parentWidget()->objectName();
        }
        for (const AppAssetImage *image : root->findChildren<AppAssetImage *>()) {
            if (image->isShowingFallback())
                faults << QStringLiteral("stand-in picture under ") +
                              image->parentWidget()->objectName();
        }
        return faults;
    }

private Q_SLOTS:
    void cleanup() { m_window.reset(); }

    void pages_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kPages)); ++i)
            QTest::newRow(kPages[i].name) << i;
    }

    void pages()
    {
        QFETCH(int, index);
        const QString name = QLatin1String(kPages[index].name);
        m_window = std::make_unique<SignedInWindow>();
        QWidget *page = kPages[index].build();
        QVERIFY(m_window->show(page));
        // The page is its frame, or holds it.
        auto *frame = qobject_cast<GlobalLayout *>(page);
        if (!frame)
            frame = page->findChild<GlobalLayout *>();
        QVERIFY(frame);
        // The frame is up once the top bar has its account menu.
        QTRY_VERIFY_WITH_TIMEOUT(frame->appBar()->accountMenu(), 10000);
        QApplication::processEvents();

        const QStringList faults = unreadPictures(m_window->window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The top bar shows the service's mark.
        const auto *mark = frame->appBar()->findChild<ImageFluid *>("appBarServiceLogo");
        QVERIFY(mark && !mark->isNull());

        QVERIFY(m_window->window->grab().save(dir() + QLatin1Char('/') + name +
                                              QStringLiteral("_1366x768.png")));
        QVERIFY(frame->appBar()->grab().save(dir() + QLatin1Char('/') + name +
                                             QStringLiteral("_topbar.png")));
    }
};

QTEST_MAIN(TestPicturesRender)
#include "tst_pictures_render.moc"
