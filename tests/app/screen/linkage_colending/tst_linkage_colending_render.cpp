/*
 * Takes the linkage and co-lending pages through their empty, faulty, filled, confirmed and failed
 * states and saves a picture of each. Every rendering slot has a _data partner that supplies the
 * window sizes; open() reads the size of the current row, so a new slot needs such a partner too.
 * A slot opens a page, types or scrolls, waits for any popup it wants to show and then calls
 * save(). Backend failures are set up through switches within the slot that needs them.
 */
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/screen/linkage_colending/colending_screen.h"
#include "app/screen/linkage_colending/linkage_deposito_screen.h"
#include "app/screen/linkage_colending/linkage_deposito_vm.h"
#include "app/screen/linkage_colending/submission_landing.h"
#include "app/widgets/button.h"
#include "linkage_test_fixture.h"
#include "support/render_checks.h"
#include "support/settle.h"

#include <QDir>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

/*
 * Not a check: renders the linkage and co-lending pages and their popups to PNG
 * files (LINKAGE_RENDER_DIR) at the usual window sizes, for a look by eye.
 */
class TestLinkageColendingRender : public BackendTestCase
{
    Q_OBJECT

private:
    // Holds the generated letter image and is removed from disk together with the test object.
    QTemporaryDir m_files;
    // Stands in for the system's file dialog. FileChooser is given its address, so it has to stay
    // alive until cleanup() uninstalls it.
    AnsweringOpenChooser m_chooser;
    std::unique_ptr<SignedInWindow> m_window;

    void prepare() override
    {
        // The pages are made before their window: the texts must be there first.
        ComponentEnv::init();
        LinkageTest::signIn(env());
        FileChooser::install(&m_chooser);
    }

    // QFETCH works in a helper as well, since it reads the row being run, but it fails for a slot
    // without a size column. The old window goes first, so two never exist side by side.
    void open(QWidget *page)
    {
        QFETCH(QSize, size);
        m_window.reset();
        m_window = std::make_unique<SignedInWindow>(size);
        QVERIFY(m_window->show(page));
    }

    // The name and the row tag make the file name: deposito_empty in the first row becomes
    // deposito_empty_800x640.png. The folder is created if needed, and a picture from an earlier
    // run is overwritten.
    void save(const QString &name)
    {
        Settle::all();
        QDir().mkpath(QStringLiteral(LINKAGE_RENDER_DIR));
        CHECK_SHOT(m_window->window.get());
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(m_window->window->grab().save(
            QStringLiteral(LINKAGE_RENDER_DIR "/%1_%2.png").arg(name, tag)));
    }

    // Shows the part of a page that doesn't fit into the window. If everything fits, the maximum
    // equals the minimum and the view stays where it is.
    void scrollToBottom(const QString &scroll)
    {
        auto *area = m_window->find<QScrollArea>(scroll);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }

    void type(const QString &field, const QString &text)
    {
        LinkageTest::type(m_window->find<TextFieldBase>(field), text);
    }

    // The row names end up in the file names, so they have to differ and be valid there.
    static void sizes()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800x640") << QSize(800, 640);
        QTest::newRow("1024x640") << QSize(1024, 640);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }

    QString letterImage()
    {
        QImage image(400, 560, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int y = 40; y < 520; y += 24)
            for (int x = 40; x < 360; ++x)
                image.setPixel(x, y, qRgb(80, 80, 80));
        const QString path = m_files.filePath("surat_deposito.png");
        image.save(path);
        return path;
    }

private Q_SLOTS:
    // The window goes first, so that no page is left that could still ask the chooser when it is
    // uninstalled.
    void cleanup()
    {
        m_window.reset();
        FileChooser::install(nullptr);
    }

    void landings_data() { sizes(); }
    void landings()
    {
        open(new LinkageSubmissionScreen);
        save("linkage_landing");
        scrollToBottom("submissionLandingScroll");
        save("linkage_landing_cards");
        // Replaces the first landing page with a new window. Both landing pages use the same name
        // for their scroll area, so the same call scrolls either.
        open(new ColendingSubmissionScreen);
        save("colending_landing");
        scrollToBottom("submissionLandingScroll");
        save("colending_landing_cards");
    }

    void deposito_data() { sizes(); }
    void deposito()
    {
        auto *page = new LinkageDepositoScreen;
        open(page);
        // The bank list arrives from the backend after the page is shown; without the wait,
        // choosing a bank below could come too early.
        QTRY_VERIFY(!page->vm()->bankList().isEmpty());
        save("deposito_empty");
        type("linkageDepositoNamaRekening", "B");
        save("deposito_errors");
        scrollToBottom("linkageDepositoScroll");
        save("deposito_errors_bottom");
        // type() adds to what the field holds, so without clearing it the name typed below would
        // be joined to the B.
        page->vm()->namaRekeningController()->clear();
        type("linkageDepositoNominal", "1500000");
        type("linkageDepositoDetailPenggunaan", "Modal kerja UMKM");
        m_window->find<Select>("linkageDepositoBank")->choose("BANK BNI");
        type("linkageDepositoNoRekening", "0123456789");
        type("linkageDepositoNamaRekening", "BPR Sumber Rejeki");
        // The answer has to be in place before pickFile() is called, because the chooser replies
        // with it instead of showing a dialog.
        m_chooser.answer = {letterImage()};
        m_window->find<FilePickerComponent>("linkageDepositoSurat")->pickFile();
        QCoreApplication::processEvents();
        save("deposito_filled");
        scrollToBottom("linkageDepositoScroll");
        save("deposito_filled_bottom");
        m_window->find<Button>("linkageDepositoSubmit")->click();
        QTRY_VERIFY(m_window->find("popupConfirmSubmission"));
        save("deposito_confirmation");
    }

    void depositoError_data() { sizes(); }
    void depositoError()
    {
        // A refusal in a normal 200 answer: the popup then shows the message given here.
        backend().switches().set(
            "POST",
            "/linkage/deposit",
            FailureSwitch::cannedBody(
                200,
                R"({"success":false,"message":"Kuota deposito bulan ini habis","payload":0})"));
        auto *page = new LinkageDepositoScreen;
        open(page);
        QTRY_VERIFY(!page->vm()->bankList().isEmpty());
        type("linkageDepositoNominal", "1500000");
        type("linkageDepositoDetailPenggunaan", "Modal kerja");
        m_window->find<Select>("linkageDepositoBank")->choose("BANK BNI");
        type("linkageDepositoNoRekening", "0123456789");
        type("linkageDepositoNamaRekening", "BPR Sumber Rejeki");
        m_window->find<Button>("linkageDepositoSubmit")->click();
        QTRY_VERIFY(m_window->find("globalErrorPopup"));
        save("deposito_refused_popup");
    }

    // The bank list that did not come: the form says so where the list goes.
    void depositoBankListFailed_data() { sizes(); }
    void depositoBankListFailed()
    {
        // Set before the page is made, so that already its first request for the list meets the
        // failure.
        backend().switches().set("GET", "/mastercode/bank", FailureSwitch::htmlBody(500));
        open(new LinkageDepositoScreen);
        QTRY_VERIFY(m_window->find("depositoBankListFailure"));
        save("deposito_bank_list_failed");
    }

    void colending_data() { sizes(); }
    void colending()
    {
        open(new ColendingDenganJaminanScreen);
        save("colending_individu_empty");
        type("colendingNamaLengkap", "Budi Santoso");
        // No dot after the @ here, and only seven digits in the phone number below, so both fields
        // show their message in the picture.
        type("colendingEmail", "budi@contoh");
        type("colendingNomorPonsel", "0812345");
        type("colendingNilaiIndividu", "2500000");
        save("colending_individu_errors");
        auto *group = m_window->find<RadioButtonGroup>("colendingApplicantType");
        // Option 1 is the business unit. The individual's form keeps its faulty entries, yet the
        // submission below reaches the confirmation, since only the form on show is checked.
        QTest::mouseClick(group->options().at(1), Qt::LeftButton, {}, QPoint(5, 10));
        type("colendingNamaPerusahaan", "PT Maju Jaya");
        type("colendingNamaPic", "Sari");
        m_window->find<Select>("colendingJabatanPic")->choose("Direktur");
        type("colendingEmailPic", "sari@maju.id");
        type("colendingNomorPonselPic", "0812345678");
        type("colendingNilaiBisnisUnit", "7000000");
        save("colending_bisnis_unit_filled");
        scrollToBottom("colendingScroll");
        save("colending_bisnis_unit_filled_bottom");
        m_window->find<Button>("colendingSubmit")->click();
        QTRY_VERIFY(m_window->find("popupConfirmSubmission"));
        save("colending_confirmation");

        open(new ColendingTanpaJaminanScreen);
        // Concerns the individual's path only, which this page uses because it opens with the
        // individual's form. The submission above went to the other path and was already
        // confirmed.
        backend().switches().set("POST", "/colending/individu", FailureSwitch::withStatus(500));
        type("colendingNamaLengkap", "Budi Santoso");
        type("colendingEmail", "budi@contoh.id");
        type("colendingNomorPonsel", "081234567");
        type("colendingNilaiIndividu", "2500000");
        m_window->find<Button>("colendingSubmit")->click();
        QTRY_VERIFY(m_window->find("globalErrorPopup"));
        save("colending_error_popup");
    }
};

QTEST_MAIN(TestLinkageColendingRender)
#include "tst_linkage_colending_render.moc"
