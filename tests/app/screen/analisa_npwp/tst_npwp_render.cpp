/*
 * Drives the NPWP pages and popups through their main states and writes a picture of each one, so
 * that layout can be judged by eye. Each test slot runs once per window size: it opens a page in a
 * fresh signed-in window, brings it into a state by typing, clicking or calling the screen, and
 * calls save under a name for that state. The backend data and the app's own store are seeded
 * before a window opens, because the pages load from them. The checks between the pictures mostly
 * make sure that the wanted state has been reached before it is drawn.
 */
#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/screen/analisa_npwp/activity_list/npwp_activity_list_screen.h"
#include "app/screen/analisa_npwp/activity_list/npwp_activity_list_vm.h"
#include "app/screen/analisa_npwp/popup/hasil_verifikasi_npwp_popup.h"
#include "app/screen/analisa_npwp/popup/npwp_hasil_popup_vm.h"
#include "app/screen/analisa_npwp/submission_npwp/submission_npwp_screen.h"
#include "app/screen/analisa_npwp/submission_npwp/submission_npwp_vm.h"
#include "app/widgets/button.h"
#include "support/answering_open_chooser.h"
#include "support/backend_test_environment.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/table_checks.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {} // namespace

/*
 * Not a check: renders the NPWP check page, its popups and the NPWP check
 * list to PNG files (NPWP_RENDER_DIR) at the usual window sizes, for a look
 * by eye.
 */
class TestNpwpRender : public BackendTestCase
{
    Q_OBJECT

private:
    // Holds the files that bulkForm writes and then picks; the directory is removed together with
    // the test object.
    QTemporaryDir m_files;
    AnsweringOpenChooser m_chooser;
    std::unique_ptr<SignedInWindow> m_window;

    // Signs in as the admin and fills the store with the ids of the user and the bank. The same
    // bank id goes into the store and into the NPWP checks, so the seeded checks belong to the
    // bank that the app works for.
    void prepare() override
    {
        const SampleUser admin = env().admin();
        env().signIn(admin);
        // Copies the sample data out of the callback, so that the bank and app ids can still be
        // read after withData has returned.
        const SampleData data = backend().withData([](const SampleData &d) { return d; });
        QCoro::waitFor(store().saveBizId(data.bank.bizId));
        QCoro::waitFor(store().saveUserId(admin.userId));
        QCoro::waitFor(store().saveUserName(admin.userName));
        store().saveAppIdByCode(QStringLiteral("VERIFIKASI_NPWP"),
                                data.appByCode(QStringLiteral("VERIFIKASI_NPWP"))->appId);
        const QString bizId = data.bank.bizId;
        backend().withData(
            [&](SampleData &d) { d.npwpChecks = NpwpVerificationSamples::standard(bizId); });
        // The chooser is installed by address, so a test can set m_chooser.answer later, just
        // before it picks a file.
        FileChooser::install(&m_chooser);
    }

    // The window first: pages read its metrics when they are made.
    template<typename Page>
    Page *open(QSize size)
    {
        // Drops the old window before the next one is built. Assigning the new one alone would
        // construct it while the old window still existed, and two signed-in windows would overlap
        // for a moment.
        m_window.reset();
        m_window = std::make_unique<SignedInWindow>(size);
        auto *page = new Page;
        // qFail records the failure but does not leave this function, so the page is still
        // returned and the calling test goes on.
        if (!m_window->show(page))
            QTest::qFail("the page did not show", __FILE__, __LINE__);
        return page;
    }

    // Draws the current window to a file named after the state and the data row, for example
    // single_empty_1366x768.png. Call it once the state is reached. A failed QVERIFY in here
    // leaves only this method; the test that called it carries on with its next step.
    void save(const QString &name)
    {
        // Lets pending work finish first, as the grab would otherwise catch a half-drawn state.
        Settle::all();
        CHECK_TABLES(m_window->window.get());
        QDir().mkpath(QStringLiteral(NPWP_RENDER_DIR));
        CHECK_SHOT(m_window->window.get());
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(m_window->window->grab().save(
            QStringLiteral(NPWP_RENDER_DIR "/%1_%2.png").arg(name, tag)));
    }

    // Shared rows for the render tests. The row tag becomes part of the picture's file name, so it
    // may hold only characters that a file name allows.
    void sizes()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }

    // Clicks one option of a named radio group; the index counts from 0 and must exist. Events are
    // processed afterwards so that the page has reacted before the next step.
    void choose(const char *group, int index)
    {
        m_window->find<RadioButtonGroup>(group)->options().at(index)->click();
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    // Closes the window after each row, so no popup left open by one test is found by name in the
    // next.
    void cleanup() { m_window.reset(); }

    void singleForm_data() { sizes(); }
    void singleForm()
    {
        QFETCH(QSize, size);
        auto *screen = open<AjukanVerifikasiNpwpScreen>(size);
        save("single_empty");
        // Sixteen digits for the first document type; with a name typed as well, the button must
        // become enabled.
        QTest::keyClicks(screen->numberInput()->lineEdit(), QStringLiteral("3201012345678901"));
        QTest::keyClicks(m_window->find<Input>("npwpNameInput")->lineEdit(),
                         QStringLiteral("Budi Santoso"));
        QVERIFY(!screen->singleButton()->params().isDisabled);
        QVERIFY(RenderChecks::checkTexts(m_window->window.get(), __FILE__, __LINE__));
        save("single_valid");
        screen->viewModel()->namaLengkapController()->clear();
        screen->viewModel()->nomorKtpController()->setText(QStringLiteral("32010"));
        screen->singleButton()->click(); // disabled: nothing
        // Submitting through the screen bypasses the disabled button. That is how the messages for
        // a missing name and a five-digit number get into the picture.
        screen->submitVerification();    // the form's own messages
        save("single_invalid");
        // Switches to the second document type, for which a 15-digit number is typed below, and
        // then submits a valid form to reach the confirmation popup.
        choose("npwpDocumentType", 1);
        QTest::keyClicks(screen->numberInput()->lineEdit(), QStringLiteral("012345678912345"));
        QTest::keyClicks(m_window->find<Input>("npwpNameInput")->lineEdit(),
                         QStringLiteral("PT Sumber Makmur"));
        screen->submitVerification();
        QTRY_VERIFY(m_window->find<QWidget>("npwpConfirmPopup"));
        save("confirm_popup");
    }

    void bulkForm_data() { sizes(); }
    void bulkForm()
    {
        QFETCH(QSize, size);
        auto *screen = open<AjukanVerifikasiNpwpScreen>(size);
        choose("npwpVerificationType", 1);
        save("bulk_empty");
        const QString path = m_files.filePath("scan.pdf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF");
        file.close();
        // The answer has to be set before pickFile, since the chooser replies with it instead of
        // showing a dialog. This PDF is the file the form turns down; the .xlsx below is accepted.
        m_chooser.answer = {path};
        m_window->find<FilePickerComponent>("npwpBulkPicker")->pickFile();
        QCoreApplication::processEvents();
        save("bulk_invalid");
        const QString sheet = m_files.filePath("daftar_npwp.xlsx");
        QFile xlsx(sheet);
        QVERIFY(xlsx.open(QIODevice::WriteOnly));
        xlsx.write("PK");
        xlsx.close();
        m_chooser.answer = {sheet};
        m_window->find<FilePickerComponent>("npwpBulkPicker")->pickFile();
        // Waits for the button, as the picked sheet need not be accepted by the time pickFile
        // returns.
        QTRY_VERIFY(!screen->bulkButton()->params().isDisabled);
        m_window->find<QWidget>("npwpBulkGuide")->findChild<QAbstractButton *>()->click();
        save("bulk_valid_guide_open");
        screen->submitVerification();
        QTRY_VERIFY(m_window->find<QWidget>("npwpConfirmPopup"));
        save("bulk_confirm_popup");
    }

    void resultPopups_data() { sizes(); }
    void resultPopups()
    {
        QFETCH(QSize, size);
        auto *page = open<QWidget>(size);
        // The failure is set before the popup opens, because the popup starts loading at once. The
        // made-up id "none" keeps the 404 away from the request for npwp-s002 further down.
        backend().switches().set(
            "GET", "/npwp-verification-detail/detail/none", FailureSwitch::withStatus(404));
        auto *unloaded = HasilVerifikasiNpwpPopup::open(page, "X", "none", NpwpDocumentType::npwp);
        QTRY_VERIFY(unloaded->vm()->loadFailed());
        QVERIFY(RenderChecks::checkInside(unloaded, m_window->window.get(), __FILE__, __LINE__));
        save("single_load_failed");
        ModalLayer::closeDialogOf(m_window->find<QWidget>("npwpResultPopup"));
        // Waits until the closed popup is really gone. The next one carries the same object name,
        // and a lookup could otherwise find the old one.
        QTRY_VERIFY(!m_window->find<QWidget>("npwpResultPopup"));

        auto *single =
            HasilVerifikasiNpwpPopup::open(page, "SITI AMINAH", "npwp-s002", NpwpDocumentType::ktp);
        QTRY_VERIFY(!single->vm()->isLoading());
        QVERIFY(RenderChecks::checkInside(single, m_window->window.get(), __FILE__, __LINE__));
        save("single_result");
        ModalLayer::closeDialogOf(single);
        QTRY_VERIFY(!m_window->find<QWidget>("npwpResultPopup"));

        QStringList ids;
        // Adds forty checks that cycle through four statuses and alternate between two number
        // types. Number i ends in 1000 + i, so i = 3 gives 012345678911003; that check has no name
        // and the status PENDING.
        backend().withData([&](SampleData &d) {
            const char *statuses[] = {"ACTIVE", "INACTIVE", "NOT_FOUND", "PENDING"};
            for (int i = 0; i < 40; ++i)
                ids << d.npwpChecks
                           .add(d.bank.bizId,
                                i % 2 ? "NIK" : "NPWP",
                                QStringLiteral("01234567891%1").arg(1000 + i),
                                i == 3 ? QString() : QStringLiteral("NASABAH KE %1").arg(i + 1),
                                statuses[i % 4],
                                "Ayu Lestari",
                                "2025-03-05T03:05:00Z")
                           .toLower();
        });
        // The first three ids cover ACTIVE, INACTIVE and NOT_FOUND in a short list. The nameless
        // PENDING check appears only in the long one below, which must still fit inside the
        // window.
        auto *bulk = HasilVerifikasiNpwpKolektifPopup::open(page, ids.mid(0, 3));
        QTRY_VERIFY(!bulk->vm()->isLoading());
        save("bulk_result");
        ModalLayer::closeDialogOf(bulk);
        QTRY_VERIFY(!m_window->find<QWidget>("npwpBulkResultPopup"));
        auto *longBulk = HasilVerifikasiNpwpKolektifPopup::open(page, ids);
        QTRY_VERIFY(!longBulk->vm()->isLoading());
        QVERIFY(RenderChecks::checkInside(longBulk, m_window->window.get(), __FILE__, __LINE__));
        save("bulk_result_long");
    }

    void list_data() { sizes(); }
    void list()
    {
        QFETCH(QSize, size);
        auto *screen = open<NpwpActivityListScreen>(size);
        QTRY_VERIFY(!screen->viewModel()->isLoading());
        // The seeded standard set has to show as seven rows; change this number when the set
        // changes.
        QTRY_COMPARE(screen->viewModel()->items().size(), 7);
        save("list");
        screen->showStatusLegend();
        QTRY_VERIFY(m_window->find<QWidget>("npwpStatusLegend"));
        save("list_status_legend");
        // The legend is as tall as its wrapped rows: it scrolls in no window.
        const auto *legendScroll =
            m_window->find<QWidget>("npwpStatusLegend")->findChild<QScrollArea *>();
        QVERIFY(legendScroll);
        QVERIFY(!legendScroll->verticalScrollBar()->isVisible());
    }
};

// Supplies main with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TestNpwpRender)
#include "tst_npwp_render.moc"
