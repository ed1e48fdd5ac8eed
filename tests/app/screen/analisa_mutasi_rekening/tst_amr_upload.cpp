#include "amr_test_fixture.h"
#include "app/components/shared/banner/not_available_banner.h"
#include "app/screen/analisa_mutasi_rekening/setting/analisa_mutasi_rekening_setting_vm.h"
#include "app/screen/analisa_mutasi_rekening/upload/analisa_mutasi_rekening_upload_mutation_screen.h"
#include "app/widgets/status_indicator.h"
#include "support/signed_in_window.h"

#include <QTest>

#include <memory>

using namespace AmrTest;

Q_DECLARE_METATYPE(std::optional<QJsonObject>)

/*
 * The bank-statement upload entry against the substitute main backend: which
 * body the bank's package gives, the banner's way to the setting, and the
 * body following the package when it changes.
 */
class TestAmrUpload : public BackendTestCase
{
    Q_OBJECT

private:
    void prepare() override
    {
        signIn(env());
        m_window.reset();
        m_vm = std::make_unique<AnalisaMutasiRekeningSettingVm>();
    }

    bool open()
    {
        m_window = std::make_unique<SignedInWindow>(QSize(1366, 768));
        m_screen = new AnalisaMutasiRekeningUploadMutationScreen(m_vm.get());
        if (!m_window->show(m_screen))
            return false;
        return QTest::qWaitFor([this] {
            return !backend().log().find("GET", "/feature-flags/get-detail").isEmpty() &&
                   !m_window->find<QWidget>("fullScreenLoading");
        });
    }

    std::unique_ptr<AnalisaMutasiRekeningSettingVm> m_vm;
    std::unique_ptr<SignedInWindow> m_window;
    AnalisaMutasiRekeningUploadMutationScreen *m_screen = nullptr;

private Q_SLOTS:
    void cleanup() { m_window.reset(); }

    // The business's flags decide the body; a business found with the Esensial
    // flag reads as Komprehensif, so its form is the Komprehensif one.
    void bodyByPackage_data()
    {
        QTest::addColumn<std::optional<QJsonObject>>("flags");
        QTest::addColumn<QString>("body");
        const auto flags = [](bool komprehensif, bool esensial) {
            return std::optional(
                QJsonObject{{"AMR_KOMPREHENSIF", komprehensif}, {"AMR_ESENSIAL", esensial}});
        };
        QTest::newRow("no flags") << std::optional<QJsonObject>() << "amrUploadNotAvailable";
        QTest::newRow("none") << flags(false, false) << "amrUploadNotAvailable";
        QTest::newRow("komprehensif") << flags(true, false) << "amrKomprehensifUploadForm";
        QTest::newRow("esensial") << flags(false, true) << "amrKomprehensifUploadForm";
    }
    void bodyByPackage()
    {
        QFETCH(std::optional<QJsonObject>, flags);
        QFETCH(QString, body);
        setFlags(backend(), flags);
        QVERIFY(open());
        QTRY_COMPARE(m_screen->currentBody()->objectName(), body);
        QVERIFY(m_screen->currentBody()->isVisible());
    }

    // No package: the heading, the inactive indicator and the banner, whose button opens the
    // package setting.
    void bannerLeadsToTheSetting()
    {
        setFlags(backend(), std::nullopt);
        QVERIFY(open());
        auto *indicator = m_window->find<StatusIndicator>("amrUploadStatus");
        QVERIFY(indicator);
        QVERIFY(!indicator->isActive());
        QVERIFY(m_window->find<QLabel>("amrUploadBannerText")->text().contains("<b>"));
        const qsizetype before = m_window->host.pages.size();
        QTest::mouseClick(
            m_window->find<NotAvailableBanner>("amrUploadNotAvailableBanner")->button(),
            Qt::LeftButton);
        QTRY_COMPARE(m_window->host.pages.size(), before + 1);
        QCOMPARE(m_window->host.pages.constLast().route.routeName(),
                 AnalisaMutasiRekeningSettingRoute::name());
    }

    // The body follows a package that changes while the page is open, and a
    // notification that keeps the package keeps the form (and what is typed in it).
    void followsThePackage()
    {
        setFlags(backend(), std::nullopt);
        QVERIFY(open());
        QCOMPARE(m_screen->shownPaket(), std::nullopt);
        setFlags(backend(), QJsonObject{{"AMR_KOMPREHENSIF", true}, {"AMR_ESENSIAL", false}});
        QCoro::waitFor(m_vm->getCurrentPaket());
        QTRY_COMPARE(m_screen->currentBody()->objectName(), QString("amrKomprehensifUploadForm"));
        QPointer<QWidget> form = m_screen->currentBody();
        QCoro::waitFor(m_vm->getCurrentPaket());
        QCOMPARE(m_screen->currentBody(), form.data());
        setFlags(backend(), QJsonObject{{"AMR_KOMPREHENSIF", false}, {"AMR_ESENSIAL", false}});
        QCoro::waitFor(m_vm->getCurrentPaket());
        QTRY_COMPARE(m_screen->currentBody()->objectName(), QString("amrUploadNotAvailable"));
        QTRY_VERIFY(!form);
    }
};

QTEST_MAIN(TestAmrUpload)
#include "tst_amr_upload.moc"
