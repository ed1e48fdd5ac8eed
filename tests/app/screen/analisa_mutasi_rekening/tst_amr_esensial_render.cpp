#include "amr_test_fixture.h"
#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/components/shared/file_picker/file_dropzone.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/screen/analisa_mutasi_rekening/upload/analisa_mutasi_rekening_upload_mutation_screen.h"
#include "app/screen/analisa_mutasi_rekening/upload/esensial/analisa_mutasi_rekening_esensial_upload_mutation_vm.h"
#include "app/widgets/button.h"
#include "support/render_checks.h"
#include "support/signed_in_window.h"
#include "support/stray_clicks.h"
#include "support/test_support.h"
#include "support/upload_form_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace AmrTest;

/*
 * Pictures of the Esensial upload form inside the upload page at the usual
 * sizes and the window's minimum: empty, with rows and the alerts of a bad
 * drop, with a bank menu open, during a submission and with either result.
 * Each shot also checks that no text is cut.
 */
class TestAmrEsensialRender : public BackendTestCase
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    void prepare() override
    {
        // The page's view model is app-wide: a row that stopped half-way leaves its
        // submission running and its files behind (the page keeps a running submission's
        // form), which the next row must not inherit.
        AnalisaMutasiRekeningEsensialUploadMutationVm &vm =
            AnalisaMutasiRekeningEsensialUploadMutationVm::appWide();
        QVERIFY(QTest::qWaitFor([&vm] { return !vm.isSubmitting(); }, 30000));
        vm.reset();
        signIn(env());
        // A business without flags (404) keeps the stored package: the Esensial
        // form, which no flag read gives.
        QCoro::waitFor(store().saveAmrPackage(QStringLiteral("esensial")));
        backend().switches().set(
            "GET", "/feature-flags/get-detail", FailureSwitch::withStatus(404).always());
    }

    static QString dir()
    {
        const QString path = QStringLiteral(AMR_ESENSIAL_RENDER_DIR);
        QDir().mkpath(path);
        return path;
    }

    static void settle()
    {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }

    static bool shoot(SignedInWindow &window, const QString &name, QWidget *over = nullptr)
    {
        settle();
        CHECK_SHOT(window.window.get());
        QImage scene(window.window->size(), QImage::Format_RGB32);
        {
            QPainter p(&scene);
            p.drawPixmap(0, 0, window.window->grab());
            // A menu is a window of its own: drawn where it stands over the page.
            if (over)
                p.drawPixmap(over->mapToGlobal(QPoint(0, 0)) -
                                 window.window->mapToGlobal(QPoint(0, 0)),
                             over->grab());
        }
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        return scene.save(dir() + "/" + name + "_" + tag + ".png");
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        return TestSupport::writeFile(m_dir, name, bytes);
    }

    static QByteArray pdf()
    {
        QFile f(QStringLiteral(PDF_SAMPLES_DIR "/report_3_pages.pdf"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void drop(SignedInWindow &w, const QStringList &paths)
    {
        dropOnZone(w.find<FileDropzone>(QStringLiteral("uploadDropzone")), paths);
    }

    // The rows end of the form in view.
    static void scrollToRows(SignedInWindow &w)
    {
        settle();
        for (QScrollArea *area : w.window->findChildren<QScrollArea *>()) {
            if (area->widget() && area->widget()->objectName() == QLatin1String("uploadForm")) {
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                if (QWidget *row = w.find<QWidget>(QStringLiteral("rowBank0")))
                    area->ensureWidgetVisible(row, 0, 120);
            }
        }
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void form_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void form()
    {
        QFETCH(QSize, size);
        AnalisaMutasiRekeningEsensialUploadMutationVm &vm =
            AnalisaMutasiRekeningEsensialUploadMutationVm::appWide();
        AnalisaMutasiRekeningSettingVm setting;
        SignedInWindow w(size);
        QVERIFY(w.show(new AnalisaMutasiRekeningUploadMutationScreen(&setting)));
        QTRY_VERIFY(w.find<QWidget>("amrEsensialUploadForm"));
        QTRY_VERIFY(!vm.bankList().isEmpty());
        QTRY_VERIFY(!w.find<QWidget>("fullScreenLoading"));
        QVERIFY(shoot(w, "esensial_empty"));

        drop(w,
             {file("Mutasi BCA Januari 2024.pdf", pdf()),
              // A name with no blank to wrap at, longer than its column.
              file("Rekening_Koran_Mandiri_KCP_Sudirman_Periode_Februari_2024_Lengkap.pdf", pdf()),
              file("mutasi-bri-maret.pdf", pdf())});
        QTRY_COMPARE(vm.files().rows().size(), 3);
        QFile big(m_dir.filePath("rekening koran lengkap.pdf"));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(12 * 1024 * 1024));
        big.close();
        drop(w, {file("foto-buku-tabungan.jpg", "jpg"), big.fileName()});
        QCOMPARE(vm.files().errors().size(), 2);
        QTest::keyClicks(w.find<Input>("sessionNameInput")->lineEdit(), "Analisa Maret 2024");
        scrollToRows(w);
        QVERIFY(shoot(w, "esensial_rows_alerts"));

        w.find<Select>("rowBank0")->choose(vm.bankList().at(0));
        w.find<Select>("rowBank1")->choose(vm.bankList().at(1));
        auto *open = w.find<Select>("rowBank2");
        open->openMenu();
        QTRY_VERIFY(open->menu() && open->menu()->isVisible());
        QVERIFY(shoot(w, "esensial_bank_open", open->menu()));
        open->menu()->close();
        open->choose(vm.bankList().at(3));
        scrollToRows(w);
        QVERIFY(shoot(w, "esensial_rows_complete"));

        // During the submission: the uploads answer late, so the popup shows them going.
        backend().switches().set(
            "POST", "/bank-statement/upload", FailureSwitch::delay(400).always());
        auto *submit = w.find<Button>("uploadSubmitButton");
        QTRY_VERIFY(!submit->params().isDisabled);
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(vm.files().rows().size() == 3 &&
                                     vm.files().rows().at(0).progress == 100 &&
                                     backend().log().count("POST", "/bank-statement/upload") >= 2,
                                 15000);
        QVERIFY(w.find<QWidget>("uploadProgressPopup"));
        QVERIFY(shoot(w, "esensial_progress"));
        QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>("uploadResultPopup"), 20000);
        QVERIFY(shoot(w, "esensial_result_success"));
        backend().switches().clear("POST", "/bank-statement/upload");
        // The outcome takes clicks once the moment after it appeared has passed.
        QVERIFY(StrayClicks::untilClicksCount(w.window.get()));
        QTest::mouseClick(w.find<QWidget>("uploadResultOk"), Qt::LeftButton);
        QTRY_VERIFY(!w.find<QWidget>("uploadResultPopup"));

        // A refused publish: the failure popup over the kept form.
        QCoro::waitFor(vm.apiGetMasterBankList());
        drop(w, {file("mutasi-bni-april.pdf", pdf())});
        QTRY_COMPARE(vm.files().rows().size(), 1);
        w.find<Select>("rowBank0")->choose(vm.bankList().at(2));
        QTest::keyClicks(w.find<Input>("sessionNameInput")->lineEdit(), "Analisa April");
        backend().switches().set("POST", "/bank-statement/publish", FailureSwitch::withStatus(500));
        QTRY_VERIFY(!submit->params().isDisabled);
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>("uploadResultPopup"), 20000);
        QVERIFY(shoot(w, "esensial_result_failure"));
    }

    // Thirty statements: the progress lines scroll inside the popup, which stays in the
    // window, and the line of the file going out stays in view.
    // The bank names that did not come: the popup that says so, and asks again.
    void bankListFailed_data() { form_data(); }
    void bankListFailed()
    {
        QFETCH(QSize, size);
        backend().switches().set(
            "GET", "/bank-statement/bank-names", FailureSwitch::withStatus(500));
        AnalisaMutasiRekeningSettingVm setting;
        SignedInWindow w(size);
        QVERIFY(w.show(new AnalisaMutasiRekeningUploadMutationScreen(&setting)));
        QTRY_VERIFY(w.find<QWidget>("amrBankListFailure"));
        QTRY_VERIFY(!w.find<QWidget>("fullScreenLoading"));
        QVERIFY(shoot(w, "esensial_bank_list_failed"));
    }

    void progressOfThirty_data() { form_data(); }
    void progressOfThirty()
    {
        QFETCH(QSize, size);
        AnalisaMutasiRekeningEsensialUploadMutationVm &vm =
            AnalisaMutasiRekeningEsensialUploadMutationVm::appWide();
        AnalisaMutasiRekeningSettingVm setting;
        SignedInWindow w(size);
        QVERIFY(w.show(new AnalisaMutasiRekeningUploadMutationScreen(&setting)));
        QTRY_VERIFY(!vm.bankList().isEmpty());
        QTRY_VERIFY(!w.find<QWidget>("fullScreenLoading"));
        QStringList paths;
        for (int i = 0; i < 30; ++i)
            paths << file(
                QStringLiteral("mutasi-rekening-%1.pdf").arg(i + 1, 2, 10, QLatin1Char('0')),
                pdf());
        drop(w, paths);
        QTRY_COMPARE(vm.files().rows().size(), 30);
        for (int i = 0; i < 30; ++i)
            w.find<Select>(QStringLiteral("rowBank%1").arg(i))->choose(vm.bankList().at(i % 4));
        QTest::keyClicks(w.find<Input>("sessionNameInput")->lineEdit(), "Tiga Puluh");
        backend().switches().set(
            "POST", "/bank-statement/upload", FailureSwitch::delay(150).always());
        auto *submit = w.find<Button>("uploadSubmitButton");
        QTRY_VERIFY(!submit->params().isDisabled);
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            vm.files().rows().size() == 30 && vm.files().rows().at(11).progress == 100, 30000);
        auto *popup = w.find<QWidget>("uploadProgressPopup");
        QVERIFY(popup);
        CHECK_INSIDE(popup, w.window.get());
        QVERIFY(shoot(w, "esensial_progress_thirty"));
        backend().switches().clear("POST", "/bank-statement/upload");
        QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>("uploadResultPopup"), 60000);
    }
};

QTEST_MAIN(TestAmrEsensialRender)
#include "tst_amr_esensial_render.moc"
