/*
 * Shows the upload page in a window against a scripted backend and checks which body appears,
 * whether the package comes from the feature flags or, when those cannot be read, from the code
 * kept in the store. Each test arranges flags, store and failure switches first and then calls
 * open(), since the page reads the package as it comes up. Test and screen share one setting view
 * model, so a test can read the package again through it and watch the body change. The Esensial
 * view model is app-wide instead, so tests that can show its form reset it at their end.
 */
#include "amr_test_fixture.h"
#include "app/components/global/global_action_header.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/components/shared/banner/not_available_banner.h"
#include "app/components/shared/file_picker/file_dropzone.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/screen/analisa_mutasi_rekening/upload/analisa_mutasi_rekening_upload_mutation_screen.h"
#include "app/screen/analisa_mutasi_rekening/upload/esensial/analisa_mutasi_rekening_esensial_upload_mutation_vm.h"
#include "app/widgets/status_indicator.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/signed_in_window.h"

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace AmrTest;

// QtTest finds the type of a data column by its metatype, which bodyByPackage_data() needs for
// this one. An empty optional is a row without a flags object.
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
        // The window goes before the view model is replaced, as its screen was built on a raw
        // pointer to the old one.
        m_window.reset();
        m_vm = std::make_unique<AnalisaMutasiRekeningSettingVm>();
    }

    // Gives false when the window does not show or the wait runs out. Both conditions are needed:
    // a missing loading screen proves nothing until the flags request is in the log, because the
    // read may not have begun.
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

    // Declared ahead of the window so that it is destroyed after it; the screen in the window was
    // given this raw pointer.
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
        // Wraps the object in an optional because a value streamed into a row must have exactly
        // the column's type.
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
        // Retried, since open() waits for the request and the loading screen, not for the body
        // itself.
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
        // Counted before the click, so the check asks for exactly one more page, however many the
        // host already had.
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
        // Reads through the view model the open screen was built with; the page is not opened
        // again.
        QCoro::waitFor(m_vm->getCurrentPaket());
        QTRY_COMPARE(m_screen->currentBody()->objectName(), QString("amrKomprehensifUploadForm"));
        // A QPointer turns null when its widget is deleted. A rebuilt form would therefore fail
        // the comparison below even at the same address, and the last check can tell that the form
        // is really gone, not just hidden.
        QPointer<QWidget> form = m_screen->currentBody();
        QCoro::waitFor(m_vm->getCurrentPaket());
        QCOMPARE(m_screen->currentBody(), form.data());
        setFlags(backend(), QJsonObject{{"AMR_KOMPREHENSIF", false}, {"AMR_ESENSIAL", false}});
        QCoro::waitFor(m_vm->getCurrentPaket());
        QTRY_COMPARE(m_screen->currentBody()->objectName(), QString("amrUploadNotAvailable"));
        QTRY_VERIFY(!form);
    }

    // The body by the package code the store holds while the flags cannot be read:
    // a form for a known package; else the failure with its retry, never the
    // "no package" banner nor a wait without end.
    void bodyByStoredCode_data()
    {
        QTest::addColumn<std::optional<QString>>("code");
        QTest::addColumn<QString>("body");
        QTest::newRow("absent") << std::optional<QString>() << "amrUploadLoadFailed";
        // The stored code reaches the Esensial form, while the AMR_ESENSIAL flag in
        // bodyByPackage_data() gives the Komprehensif one.
        QTest::newRow("esensial") << std::optional<QString>("esensial") << "amrEsensialUploadForm";
        QTest::newRow("komprehensif")
            << std::optional<QString>("komprehensif") << "amrKomprehensifUploadForm";
        // The code must match exactly: a capital letter and a trailing space make it unknown, so
        // it ends like an absent one.
        QTest::newRow("another text")
            << std::optional<QString>("Esensial ") << "amrUploadLoadFailed";
    }
    void bodyByStoredCode()
    {
        QFETCH(std::optional<QString>, code);
        QFETCH(QString, body);
        if (code)
            QCoro::waitFor(store().saveAmrPackage(*code));
        else
            QCoro::waitFor(store().clearAmrPackage());
        // Fails every read of the flags, which leaves the stored code as the one source of the
        // package.
        backend().switches().set(
            "GET", "/feature-flags/get-detail", FailureSwitch::withStatus(500).always());
        QVERIFY(open());
        QTRY_COMPARE(m_screen->currentBody()->objectName(), body);
        QVERIFY(!m_window->find<QWidget>("amrUploadNotAvailableBanner"));
        AnalisaMutasiRekeningEsensialUploadMutationVm::appWide().reset();
    }

    // A package read that failed, with no package known: why, and a retry that
    // reads again; never "no package" with its offer to choose one. A
    // business without flags (404) is no failure.
    void failedReadIsNotNoPackage_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        QTest::newRow("500") << FailureSwitch::withStatus(500) << "load_failed.server"
                             << "500";
        QTest::newRow("dropped") << FailureSwitch::drop() << "load_failed.connection"
                                 << "";
        QTest::newRow("unreadable") << FailureSwitch::malformedBody(200) << "load_failed.unreadable"
                                    << "";
        // The status decides before the body does: HTML under 502 is a server failure that shows
        // its number, while a malformed body under 200 counts as unreadable and has no status to
        // show.
        QTest::newRow("HTML page") << FailureSwitch::htmlBody(502) << "load_failed.server"
                                   << "502";
    }
    void failedReadIsNotNoPackage()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, text);
        QFETCH(QString, status);
        // A known code left in the store would bring up its form instead of the failure.
        QCoro::waitFor(store().clearAmrPackage());
        // Hidden behind the failure at first; this is what the retry finds once the switches are
        // reset.
        setFlags(backend(), QJsonObject{{"AMR_KOMPREHENSIF", true}, {"AMR_ESENSIAL", false}});
        backend().switches().set("GET", "/feature-flags/get-detail", failure.always());
        QVERIFY(open());
        QTRY_COMPARE(m_screen->currentBody()->objectName(), QString("amrUploadLoadFailed"));
        auto *panel = m_window->find<LoadFailurePanel>("amrUploadLoadFailure");
        QVERIFY(panel && panel->isVisible());
        // For the "500" row the expected text is the load_failed.server copy with {status}
        // replaced by 500.
        QCOMPARE(panel->text(), AppCopy::instance().tr(text).replace("{status}", status));
        QVERIFY(!m_window->find<QWidget>("amrUploadNotAvailableBanner"));
        QVERIFY(!m_window->find<QWidget>("amrUploadStatus"));

        // Must come before the click, or the retry would meet the same failure.
        backend().switches().reset();
        panel->retryButton()->click();
        QTRY_COMPARE(m_screen->currentBody()->objectName(), QString("amrKomprehensifUploadForm"));
        QCOMPARE(m_vm->paketFailure(), std::nullopt);
    }

    // The frame's refresh with the Esensial form shown clears the form and fetches the banks
    // again before reading the package again.
    void refreshClearsTheEsensialForm()
    {
        // With the flags failing, this code is what brings up the Esensial form.
        QCoro::waitFor(store().saveAmrPackage("esensial"));
        backend().switches().set(
            "GET", "/feature-flags/get-detail", FailureSwitch::withStatus(500).always());
        QVERIFY(open());
        AnalisaMutasiRekeningEsensialUploadMutationVm &esensial =
            AnalisaMutasiRekeningEsensialUploadMutationVm::appWide();
        // The banks come by a request open() does not wait for. Waiting here keeps that first
        // fetch out of the log examined after the refresh.
        QTRY_VERIFY(!esensial.bankList().isEmpty());
        QTemporaryDir dir;
        QFile pdf(dir.filePath("mutasi.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
        pdf.close();
        QFile photo(dir.filePath("foto.jpg"));
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write("jpg");
        photo.close();
        esensial.setSessionName("Sesi");
        QStringList accepted;
        esensial.validateFiles({DroppedFile::fromPath(pdf.fileName())}, &accepted);
        esensial.addRow(accepted);
        // The photo is refused and leaves an error, so the form holds one row and one error.
        // Without both, finding them empty after the refresh would prove nothing.
        esensial.validateFiles({DroppedFile::fromPath(photo.fileName())}, &accepted);
        QCOMPARE(esensial.files().rows().size(), 1);
        QCOMPARE(esensial.files().errors().size(), 1);
        // From here on the log holds only what the refresh causes.
        backend().log().clear();
        m_window->window->findChild<GlobalLayout *>()
            ->actionHeader()
            ->findChild<QAbstractButton *>("refreshButton")
            ->click();
        QTRY_VERIFY(!backend().log().find("GET", "/feature-flags/get-detail").isEmpty());
        QTRY_VERIFY(!m_window->find<QWidget>("fullScreenLoading"));
        QVERIFY(esensial.files().rows().isEmpty());
        QVERIFY(esensial.files().errors().isEmpty());
        QVERIFY(esensial.sessionName().isEmpty());
        QVERIFY(!esensial.bankList().isEmpty());
        const QList<RecordedRequest> all = backend().log().all();
        // Index of the first request to each path, -1 while none is seen; the < 0 tests in the
        // loop keep later repeats from moving it.
        qsizetype banks = -1, flags = -1;
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all.at(i).path == "/bank-statement/bank-names" && banks < 0)
                banks = i;
            if (all.at(i).path == "/feature-flags/get-detail" && flags < 0)
                flags = i;
        }
        // Banks at 0 and flags at 1 pass; the reverse order fails, and so does a missing bank
        // request, which stays at -1.
        QVERIFY(banks >= 0 && banks < flags);
        esensial.reset();
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the meta-object code is not linked in.
QTEST_MAIN(TestAmrUpload)
#include "tst_amr_upload.moc"
