/*
 * Runs each charged submission against the substitute backend with one POST path made to fail, and
 * checks what the user is then told. A test sets the failure and its hooks first, then calls
 * send(), which builds the screen, fills it, stores in m_kept how to ask whether the input is
 * still there, and presses the button through confirm() or pressSend(). The test next waits for an
 * outcome popup or the logged request, and for ended(), before it looks at popups, page names, the
 * backend's request log and m_kept. The members carry this state from send() to the checks, and
 * cleanup() empties them after each row.
 */
#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/file_picker/file_dropzone.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/popup/click_hold.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/components/shared/verification/bulk_submission_vm.h"
#include "app/screen/analisa_ktp/submission_ktp/submission_ktp_main_screen.h"
#include "app/screen/analisa_mutasi_rekening/komprehensif_test_fixture.h"
#include "app/screen/analisa_mutasi_rekening/upload/esensial/analisa_mutasi_rekening_esensial_upload_mutation_screen.h"
#include "app/screen/analisa_mutasi_rekening/upload/esensial/analisa_mutasi_rekening_esensial_upload_mutation_vm.h"
#include "app/screen/analisa_npwp/submission_npwp/submission_npwp_screen.h"
#include "app/screen/analisa_npwp/submission_npwp/submission_npwp_vm.h"
#include "app/screen/credit_report/credit_report_upload_screen.h"
#include "app/widgets/button.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/ttext_body.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/answering_open_chooser.h"
#include "support/backend_test_environment.h"
#include "support/fake_navigation.h"
#include "support/manual_timers.h"
#include "support/render_checks.h"
#include "support/signed_in_window.h"
#include "support/stray_clicks.h"
#include "support/test_support.h"
#include "support/upload_form_fixture.h"
#include "system/route/app_routes.h"
#include "system/state/context_manager.h"
#include "system/upload/credit_report_upload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The services whose submissions are charged, each with the app code of its credentials.
const char *const kAppCodes[] = {"VERIFIKASI_KTP",
                                 "VERIFIKASI_NPWP",
                                 "ANALISA_SKOR_KREDIT_PEFINDO",
                                 "SLIK",
                                 "ANALISA_MUTASI_REKENING"};

} // namespace

/*
 * Every charged submission, through its real screen, when the connection is
 * lost after its request had left whole: the server may have taken it and
 * billed it, so the screen says it may have arrived and leads to the
 * service's activity list, rather than "not sent", which invites a second,
 * charged submission. The form keeps what it held, and the request went out
 * once. A refusal the server answered keeps the screen's own failure.
 */
class TestLostAnswerSubmissions : public BackendTestCase
{
    Q_OBJECT

private:
    // Holds the window of each submission except Komprehensif, whose fixture page brings its own.
    // Tests reach either one through window().
    std::unique_ptr<SignedInWindow> m_window;
    // Set only while a Komprehensif row runs. window() and ended() read it as the sign of which
    // kind of page is open.
    std::unique_ptr<KomprehensifTest::Page> m_komprehensif;
    // Owns the view model of the Pefindo, SLIK and Esensial forms. The screen and m_kept hold it
    // as a plain pointer, so it has to live until the window is gone and the last m_kept() call is
    // made.
    std::unique_ptr<QObject> m_vm;
    // Needed by the Esensial screen alone, which takes it as a plain pointer; it must outlive that
    // screen.
    std::unique_ptr<AnalisaMutasiRekeningSettingVm> m_setting;
    // Stands in for the system's file dialog. prepare() installs it by address and cleanup() takes
    // it out again.
    AnsweringOpenChooser m_chooser;
    QTemporaryDir m_files;
    // Read when send() creates the window, so a test that wants another size sets it before that
    // call.
    QSize m_size{1366, 768};
    // Whether the form still holds what was sent.
    std::function<bool()> m_kept;
    // Runs once the form is filled, just before its submit button is pressed.
    std::function<void()> m_beforeSend;
    // The files the form picked.
    QStringList m_picked;
    // Presses a bulk check's confirmation button; a plain click unless set.
    std::function<void(Button *)> m_confirm;
    // Presses an upload form's send button; a plain click unless set.
    std::function<void(QWidget *)> m_press;

    // The plain click has no position in the window. Tests that must click the same spot twice set
    // m_confirm to send a real mouse click through the window instead.
    void confirm(Button *button)
    {
        if (m_confirm)
            m_confirm(button);
        else
            button->click();
    }

    // QTest::mouseClick on a widget hands the event to that widget whatever lies over it. A test
    // that cares which widget is on top at that point sets m_press.
    void pressSend(QWidget *button)
    {
        if (m_press)
            m_press(button);
        else
            QTest::mouseClick(button, Qt::LeftButton);
    }

    void prepare() override
    {
        // Signed in with everything every form reads: business, user, bank code and
        // each service's app id.
        KomprehensifTest::prepare(env());
        // The function returns the data unchanged, so this is a plain read of what the backend
        // holds after the fixture's own preparation.
        const SampleData data = backend().withData([](const SampleData &d) { return d; });
        // Each save is waited for, so the value is stored before a screen is built that may read
        // it.
        QCoro::waitFor(store().saveBizName(data.bank.bizName));
        QCoro::waitFor(store().saveUserName(env().admin().userName));
        QCoro::waitFor(store().saveUserEmail(env().admin().email));
        // The app found for a code is dereferenced at once, so each code in kAppCodes has to exist
        // in the sample data; a new code needs its sample app first.
        for (const char *code : kAppCodes) {
            const QString appCode = QString::fromLatin1(code);
            store().saveAppIdByCode(appCode, data.appByCode(appCode)->appId);
        }
        FileChooser::install(&m_chooser);
    }

    // Usable only after send() has created one of the two windows. The Komprehensif page comes
    // first in the choice because m_window stays empty for that submission.
    SignedInWindow &window() { return m_komprehensif ? *m_komprehensif->window : *m_window; }

    // Remembers the path as well as writing the file, so that a test can later delete what the
    // form picked, or look up its name.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = TestSupport::writeFile(m_files, name, bytes);
        m_picked.append(path);
        return path;
    }

    void beforeSend()
    {
        if (m_beforeSend)
            m_beforeSend();
    }

    // Serves the screens placed in m_window. The Komprehensif page is opened by its own fixture
    // and does not pass through here.
    bool show(QWidget *screen) { return m_window->show(screen); }

    // Opens the submission's screen, fills it and sends it, through its own
    // confirmation where it has one.
    void send(const QString &submission)
    {
        // The window first: it sets up what the screens' styles read.
        if (submission != "Komprehensif")
            m_window = std::make_unique<SignedInWindow>(m_size);
        // Both bulk branches go the same way: choose the second option, pick a file, submit, then
        // confirm in the popup. The request belongs to the confirmation, so the first button alone
        // is not the end of the sending.
        if (submission == "KTP bulk") {
            auto *screen = new SubmissionKtpMainScreen;
            QVERIFY(show(screen));
            window().find<RadioButtonGroup>("ktpVerificationType")->options().at(1)->click();
            // The answer has to be in place before pickFile() below, which is when the chooser is
            // asked for a file.
            m_chooser.answer = {writeFile("daftar.xlsx", "PK\x03\x04 data")};
            // The bulk picker is waited for because it appears as a result of the option chosen
            // above.
            QTRY_VERIFY(window().find<FilePickerComponent>("ktpBulkPicker"));
            window().find<FilePickerComponent>("ktpBulkPicker")->pickFile();
            QTRY_VERIFY(screen->bulkVm()->isFilePicked());
            // A guarded pointer turns null when the screen is deleted. m_kept then answers false
            // for a form that was thrown away, instead of reading a dead object.
            const QPointer<SubmissionKtpMainScreen> kept(screen);
            m_kept = [kept] { return kept && kept->bulkVm()->isFilePicked(); };
            beforeSend();
            window().find<Button>("ktpBulkSubmitButton")->click();
            QTRY_VERIFY(window().find<Button>("ktpSubmitPopupConfirm"));
            confirm(window().find<Button>("ktpSubmitPopupConfirm"));
        } else if (submission == "NPWP bulk") {
            auto *screen = new AjukanVerifikasiNpwpScreen;
            QVERIFY(show(screen));
            window().find<RadioButtonGroup>("npwpVerificationType")->options().at(1)->click();
            m_chooser.answer = {writeFile("daftar.xlsx", "PK\x03\x04 data")};
            QTRY_VERIFY(window().find<FilePickerComponent>("npwpBulkPicker"));
            window().find<FilePickerComponent>("npwpBulkPicker")->pickFile();
            QTRY_VERIFY(screen->viewModel()->bulk()->isFilePicked());
            const QPointer<AjukanVerifikasiNpwpScreen> kept(screen);
            m_kept = [kept] { return kept && kept->viewModel()->bulk()->isFilePicked(); };
            // Comes after the file was accepted and before the first button, so a hook that
            // deletes the file acts between picking and sending.
            beforeSend();
            screen->bulkButton()->click();
            QTRY_VERIFY(window().find<Button>("npwpConfirmPopupConfirm"));
            confirm(window().find<Button>("npwpConfirmPopupConfirm"));
        } else if (submission == "Pefindo" || submission == "SLIK") {
            // The cast gives both branches of the conditional one common type; two unrelated
            // derived pointers would not compile. The screen below is cast for the same reason.
            CreditReportUploadVm *vm =
                submission == "Pefindo"
                    ? static_cast<CreditReportUploadVm *>(new AnalisaPefindoUploadVm)
                    : new AnalisaSlikUploadVm;
            // Ownership goes to the member, while the plain pointer stays in use by the screen and
            // by m_kept.
            m_vm.reset(vm);
            QVERIFY(show(submission == "Pefindo"
                             ? static_cast<QWidget *>(new AnalisaPefindoUploadScreen(vm))
                             : new AnalisaSlikUploadScreen(vm)));
            fillUploadForm({writeFile("laporan.pdf", pdfOfPages(1))});
            // The form counts as kept when it still has its single file row and the session name
            // typed by fillUploadForm(). Losing either one makes this false.
            m_kept = [vm] { return vm->files().rows().size() == 1 && vm->sessionName() == "Sesi"; };
            beforeSend();
            pressSend(window().find<Button>("uploadSubmitButton"));
        } else if (submission == "Esensial") {
            auto *vm = new AnalisaMutasiRekeningEsensialUploadMutationVm;
            m_vm.reset(vm);
            m_setting = std::make_unique<AnalisaMutasiRekeningSettingVm>();
            QVERIFY(
                show(new AnalisaMutasiRekeningEsensialUploadMutationScreen(vm, m_setting.get())));
            // The row's bank is picked by index 0 just below, which needs a list that has already
            // arrived and is not empty.
            QTRY_VERIFY(!vm->bankList().isEmpty());
            // The callback may capture by reference because fillUploadForm() calls it before
            // returning and does not store it.
            fillUploadForm({writeFile("mutasi.pdf", pdfOfPages(1))}, [&] {
                window().find<Select>("rowBank0")->choose(vm->bankList().at(0));
            });
            m_kept = [vm] { return vm->files().rows().size() == 1 && vm->sessionName() == "Sesi"; };
            beforeSend();
            pressSend(window().find<Button>("uploadSubmitButton"));
        } else if (submission == "Komprehensif") {
            // The page creates its own window at m_size, which is why no SignedInWindow was made
            // at the top for this case.
            m_komprehensif = std::make_unique<KomprehensifTest::Page>(env(), m_size);
            QVERIFY(m_komprehensif->open());
            fillUploadForm({writeFile("mutasi.pdf", pdfOfPages(1))});
            // Nothing is captured: the view model is asked for afresh on each call through the
            // fixture's static accessor.
            m_kept = [] {
                const KomprehensifTest::Vm &vm = KomprehensifTest::Page::vm();
                return vm.files().rows().size() == 1 && vm.sessionName() == "Sesi";
            };
            beforeSend();
            pressSend(m_komprehensif->submit());
        } else {
            // Catches a misspelt name in a data row, which would otherwise leave the test waiting
            // for a popup that nothing can open.
            QFAIL("no such submission");
        }
    }

    // Fills an upload form until it can be sent. perRow supplies input that only some forms ask
    // for in each file row, such as the bank for Esensial; when left empty it is skipped.
    void fillUploadForm(const QStringList &paths, const std::function<void()> &perRow = {})
    {
        QTest::keyClicks(window().find<Input>("sessionNameInput")->lineEdit(), "Sesi");
        dropOnZone(window().find<FileDropzone>("uploadDropzone"), paths);
        // Rows are numbered from 0, so this field shows that the first dropped file has its row.
        // perRow needs that row to exist.
        QTRY_VERIFY(window().find<QWidget>("rowPassword0"));
        if (perRow)
            perRow();
        // Returns only once the button is enabled. A press before that would send nothing, and the
        // caller's wait for an outcome would run out.
        QTRY_VERIFY(!window().find<Button>("uploadSubmitButton")->params().isDisabled);
    }

    // The submission has ended: no waiting veil, no progress popup.
    bool ended()
    {
        // Screens show their waiting in different ways, so all three signs must be absent. This is
        // also true before anything was sent; the tests therefore pair it with a popup or a logged
        // request, which proves that the submission had begun.
        return !FullScreenLoading::isShowing(window().window.get()) &&
               !window().find<QWidget>("uploadProgressPopup") &&
               !(m_komprehensif && m_komprehensif->form()->isLoading());
    }

private Q_SLOTS:
    // The windows go first because their screens hold plain pointers to the objects in m_vm and
    // m_setting. The hooks are emptied too: some refer to local variables of the test function
    // that has just returned, and a hook left behind would run in the next row.
    void cleanup()
    {
        m_komprehensif.reset();
        m_window.reset();
        m_vm.reset();
        m_setting.reset();
        m_kept = {};
        m_beforeSend = {};
        m_confirm = {};
        m_press = {};
        m_picked.clear();
        m_size = QSize(1366, 768);
        FileChooser::install(nullptr);
    }

    // Each row names the form, the one POST that loses its connection, and the activity list that
    // the popup has to open.
    void lostAnswerMayHaveArrived_data()
    {
        QTest::addColumn<QString>("submission");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("list");
        // clang-format off
        QTest::newRow("KTP bulk check") << "KTP bulk" << "/identity-verification/verify-bulk" << IdVerificationActivityListRoute::name();
        QTest::newRow("NPWP bulk check") << "NPWP bulk" << "/npwp-verification/verify" << NpwpActivityListRoute::name();
        QTest::newRow("Pefindo report") << "Pefindo" << "/pefindo/upload" << AnalisaPefindoActivityListRoute::name();
        // Same form as the row above, but here the upload is answered and only the following
        // request is dropped, so the doubt is also checked at the second step of a submission.
        QTest::newRow("Pefindo analysis start") << "Pefindo" << "/pefindo/process" << AnalisaPefindoActivityListRoute::name();
        QTest::newRow("SLIK report") << "SLIK" << "/slik/upload" << AnalisaSlikActivityListRoute::name();
        QTest::newRow("SLIK analysis start") << "SLIK" << "/slik/process" << AnalisaSlikActivityListRoute::name();
        QTest::newRow("Esensial statement") << "Esensial" << "/bank-statement/upload" << AnalisaMutasiRekeningActivityListRoute::name();
        QTest::newRow("Esensial analysis start") << "Esensial" << "/bank-statement/publish" << AnalisaMutasiRekeningActivityListRoute::name();
        QTest::newRow("Komprehensif statement") << "Komprehensif" << "/bank-statement/komprehensif/upload" << AnalisaMutasiRekeningActivityListRoute::name();
        QTest::newRow("Komprehensif analysis start") << "Komprehensif" << "/bank-statement/komprehensif/process" << AnalisaMutasiRekeningActivityListRoute::name();
        // clang-format on
    }
    void lostAnswerMayHaveArrived()
    {
        QFETCH(QString, submission);
        QFETCH(QString, path);
        QFETCH(QString, list);
        // Persistent: Qt would hide a one-shot drop by sending the request again.
        backend().switches().set("POST", path, FailureSwitch::drop().always());
        send(submission);
        QTRY_VERIFY_WITH_TIMEOUT(window().find<QWidget>("maybeReceivedPopup"), 15000);
        // The popup alone is not enough: a veil or progress popup left over it would keep the user
        // from reading it.
        QTRY_VERIFY(ended());
        QCOMPARE(window().find<QLabel>("maybeReceivedText")->text(),
                 AppCopy::instance().tr("submission_maybe_received.message"));
        // These popups tell a plain failure. Either of them beside the doubt would contradict it.
        QVERIFY(!window().find<QWidget>("uploadResultPopup"));
        QVERIFY(!window().find<QWidget>("npwpSubmitFailedPopup"));
        // One tap, one charged request on the wire.
        QCOMPARE(backend().log().count("POST", path), 1);
        QVERIFY(m_kept());

        // The button is found by its label, since the popup may hold others. It stays null when no
        // label matches, and the check after the loop reports that.
        Button *toList = nullptr;
        for (Button *button :
             window().find<QWidget>("maybeReceivedPopup")->findChildren<Button *>())
            if (button->params().label ==
                AppCopy::instance().tr("submission_maybe_received.open_list"))
                toList = button;
        QVERIFY(toList);
        toList->click();
        QTRY_COMPARE(window().pageNames().last(), list);
        // Asked again after the move, because opening the list must not have cost the form its
        // input.
        QVERIFY(m_kept());
    }

    // The popup says the form is kept: its cross and Escape close it and
    // nothing else, so the form stays with what it held and nothing asks to
    // leave it; only its own button leads to the list.
    void theDoubtClosesAndKeepsTheForm_data()
    {
        // One upload form and one bulk page, each closed in both ways, which makes four rows.
        QTest::addColumn<QString>("submission");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("how");
        for (const char *how : {"cross", "Escape"}) {
            const QString way = QString::fromLatin1(how);
            QTest::addRow("SLIK report, %s", how) << "SLIK"
                                                  << "/slik/upload" << way;
            QTest::addRow("NPWP bulk check, %s", how) << "NPWP bulk"
                                                      << "/npwp-verification/verify" << way;
        }
    }
    void theDoubtClosesAndKeepsTheForm()
    {
        QFETCH(QString, submission);
        QFETCH(QString, path);
        QFETCH(QString, how);
        backend().switches().set("POST", path, FailureSwitch::drop().always());
        send(submission);
        QTRY_VERIFY_WITH_TIMEOUT(window().find<QWidget>("maybeReceivedPopup"), 15000);
        QTRY_VERIFY(ended());
        // Taken while the popup is open, so that the comparison below shows that closing it moved
        // to no other page.
        const QStringList pages = window().pageNames();
        auto *popup = window().find<PopupConfirm>("maybeReceivedPopup");
        if (how == "cross")
            popup->closeButton()->click();
        else
            QTest::keyClick(popup, Qt::Key_Escape);
        QTRY_VERIFY(!window().find<QWidget>("maybeReceivedPopup"));
        // An absence cannot be waited for. Handling the pending events first gives a leave
        // question the chance to appear before the next line says there is none.
        QCoreApplication::processEvents();
        QVERIFY(!window().find<QWidget>("alertDialogView"));
        QCOMPARE(window().pageNames(), pages);
        QVERIFY(m_kept());
        QCOMPARE(backend().log().count("POST", path), 1);
    }

    // Its list is one more way out that keeps the form as the popup says:
    // it opens over the form with no leave question, and the step back
    // shows the same form again, its input (not known to be sent) asking
    // before it is dropped, even where the complete form's flag was down.
    void theDoubtsListKeepsTheForm_data()
    {
        // Covers both bulk pages, a plain upload form and the Komprehensif page, as each keeps its
        // input in a different place.
        QTest::addColumn<QString>("submission");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("list");
        // clang-format off
        QTest::newRow("KTP bulk check") << "KTP bulk" << "/identity-verification/verify-bulk" << IdVerificationActivityListRoute::name();
        QTest::newRow("NPWP bulk check") << "NPWP bulk" << "/npwp-verification/verify" << NpwpActivityListRoute::name();
        QTest::newRow("SLIK report") << "SLIK" << "/slik/upload" << AnalisaSlikActivityListRoute::name();
        QTest::newRow("Komprehensif statement") << "Komprehensif" << "/bank-statement/komprehensif/upload" << AnalisaMutasiRekeningActivityListRoute::name();
        // clang-format on
    }
    void theDoubtsListKeepsTheForm()
    {
        QFETCH(QString, submission);
        QFETCH(QString, path);
        QFETCH(QString, list);
        backend().switches().set("POST", path, FailureSwitch::drop().always());
        // Takes the place of the real leave question and counts how often it is asked. It lives on
        // this function's stack, so it is unregistered further down, before the function ends.
        FakeLeaveConfirmation leave;
        AppNavigator::instance().setLeaveConfirmation(&leave);
        // True only if a context is registered and its flag is up. No context at all counts as
        // nothing unsent.
        const auto unsent = [] {
            const std::optional<CustomContext> holder = ContextManager::getCustomContext();
            return holder && holder->value;
        };
        send(submission);
        QTRY_VERIFY_WITH_TIMEOUT(window().find<PopupConfirm>("maybeReceivedPopup"), 15000);
        QTRY_VERIFY(ended());
        // The page names with the form on top. The step back from the list must give exactly these
        // again.
        const QStringList pages = window().pageNames();
        window().find<PopupConfirm>("maybeReceivedPopup")->button()->click();
        QTRY_COMPARE(window().pageNames().last(), list);
        AppNavigator::instance().goBack();
        QTRY_COMPARE(window().pageNames(), pages);
        AppNavigator::instance().setLeaveConfirmation(nullptr);
        // Zero covers both moves, opening the list and going back, since the count is read after
        // the two of them.
        QCOMPARE(leave.asked, 0);
        QVERIFY(m_kept());
        // The flag must be up again at this point, so that leaving the form for good still asks
        // about its input.
        QVERIFY(unsent());
        QCOMPARE(backend().log().count("POST", path), 1);
    }

    // The second click of a double-click on "Ya, Ajukan" lands on the outcome
    // that appeared under it: the outcome ignores clicks for as long as a
    // double-click takes, so it stays to be read, and then closes as usual.
    void aDoubleClickLeavesTheOutcome_data()
    {
        // The outcomes come from both kinds of ending, a refusal and a lost answer, since each
        // shows its own popup over the spot that was clicked. Only the drop is made persistent: a
        // refusal is an answer, and Qt does not repeat a request that was answered.
        QTest::addColumn<QString>("submission");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("popup");
        const QByteArray refusal = R"({"message":"Berkas tidak memuat data KTP"})";
        // clang-format off
        QTest::newRow("KTP bulk refusal") << "KTP bulk" << "/identity-verification/verify-bulk" << FailureSwitch::cannedBody(422, refusal) << "refusalPopup";
        QTest::newRow("KTP bulk answer lost") << "KTP bulk" << "/identity-verification/verify-bulk" << FailureSwitch::drop().always() << "maybeReceivedPopup";
        QTest::newRow("NPWP bulk refusal") << "NPWP bulk" << "/npwp-verification/verify" << FailureSwitch::cannedBody(422, refusal) << "refusalPopup";
        // clang-format on
    }
    void aDoubleClickLeavesTheOutcome()
    {
        QFETCH(QString, submission);
        QFETCH(QString, path);
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, popup);
        backend().switches().set("POST", path, failure);
        // Time stands still until advance() is called, so the second click falls within the hold
        // however slowly the machine runs.
        ManualTimers timers;
        QPoint at;
        // Clicks through the native window, so the widget on top at that point receives it. The
        // point is kept for the second click. With a button of 100 by 40 whose corner lies at
        // (600, 400), the centre is (49, 19) in the button and (649, 419) in the window.
        m_confirm = [this, &at](Button *button) {
            QWidget *root = window().window.get();
            at = button->mapTo(root, button->rect().center());
            QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, at);
        };
        send(submission);
        QTRY_VERIFY_WITH_TIMEOUT(window().find<PopupConfirm>(popup), 15000);
        QTRY_VERIFY(ended());
        QWidget *root = window().window.get();
        // The second click, where the first one was.
        QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, at);
        // Lets a close caused by the second click take effect before the popup is looked for.
        QCoreApplication::processEvents();
        QVERIFY(window().find<PopupConfirm>(popup));
        // Still one request: the second click neither closed the outcome nor reached the button
        // beneath it.
        QCOMPARE(backend().log().count("POST", path), 1);

        // Moves the clock past the hold, after which the same kind of click has to work again.
        timers.advance(ClickHold::holdMs());
        Button *ok = window().find<PopupConfirm>(popup)->button();
        QTest::mouseClick(
            root->windowHandle(), Qt::LeftButton, {}, ok->mapTo(root, ok->rect().center()));
        QTRY_VERIFY(!window().find<PopupConfirm>(popup));
        QVERIFY(m_kept());
    }

    // Clicks that follow a send while its outcome appears (the second click
    // of a double-click, a third when nothing seemed to happen, one beside
    // the popup) leave the outcome to be read and send nothing more; past
    // that moment a tap beside it still leaves it, and its own way out
    // closes it with the form kept.
    void strayClicksLeaveTheOutcome_data()
    {
        // Six submissions with two outcomes each give twelve rows. For the upload forms the
        // failing request is the upload itself.
        QTest::addColumn<QString>("submission");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FailureSwitch>("failure");
        const QByteArray refusal = R"({"message":"Berkas tidak memuat data KTP"})";
        const QList<QPair<QString, QString>> routes{
            {"KTP bulk", "/identity-verification/verify-bulk"},
            {"NPWP bulk", "/npwp-verification/verify"},
            {"Pefindo", "/pefindo/upload"},
            {"SLIK", "/slik/upload"},
            {"Esensial", "/bank-statement/upload"},
            {"Komprehensif", "/bank-statement/komprehensif/upload"}};
        for (const auto &[submission, path] : routes) {
            QTest::addRow("%s, answer lost", qPrintable(submission))
                << submission << path << FailureSwitch::drop().always();
            QTest::addRow("%s, refused", qPrintable(submission))
                << submission << path << FailureSwitch::cannedBody(422, refusal);
        }
    }
    void strayClicksLeaveTheOutcome()
    {
        QFETCH(QString, submission);
        QFETCH(QString, path);
        QFETCH(FailureSwitch, failure);
        backend().switches().set("POST", path, failure);
        ManualTimers timers;
        QPoint sentAt;
        // One function serves both hooks: it takes a QWidget pointer, to which a Button pointer
        // converts. A submission uses just one of the hooks, the bulk pages m_confirm and the
        // upload forms m_press, so sentAt holds the point of the click that sent it.
        const auto throughWindow = [this, &sentAt](QWidget *button) {
            QWidget *root = window().window.get();
            sentAt = button->mapTo(root, button->rect().center());
            QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, sentAt);
        };
        m_confirm = throughWindow;
        m_press = throughWindow;
        send(submission);
        // The count is tested together with ended(), which by itself would already be true before
        // the request had left.
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().count("POST", path) == 1 && ended(), 15000);
        // The outcome is taken as whatever dialog is on top, because its name differs between the
        // rows.
        QTRY_VERIFY(window().layer->topDialog());
        QWidget *root = window().window.get();
        // Guarded, since a click that closes the dialog may also delete it. The name is copied on
        // the next line so that a failure message can still tell which dialog it was.
        const QPointer<QWidget> outcome = window().layer->topDialog();
        const QString name = outcome->objectName();
        // Returns an empty text when all went well, otherwise what went wrong. The condition
        // passed in holds as long as no second request was logged.
        const QString went = StrayClicks::clickThrough(
            root, timers, sentAt, [&] { return backend().log().count("POST", path) == 1; });
        QVERIFY2(went.isEmpty(), qPrintable(name + QLatin1Char(' ') + went));

        // From here the hold no longer protects the popup, so its staying open under the next
        // click is its own behaviour.
        timers.advance(ClickHold::holdMs());
        QTest::mouseClick(
            root->windowHandle(), Qt::LeftButton, {}, StrayClicks::beside(root, outcome));
        QCoreApplication::processEvents();
        QVERIFY2(outcome && outcome->isVisible(), "a tap beside the outcome closed it");
        auto *ok = outcome->findChild<Button *>();
        QVERIFY(ok);
        QTest::mouseClick(
            root->windowHandle(), Qt::LeftButton, {}, ok->mapTo(root, ok->rect().center()));
        // Closed may mean deleted or merely hidden; the pointer is tested first so that a deleted
        // dialog is not read.
        QTRY_VERIFY(!outcome || !outcome->isVisible());
        QCOMPARE(backend().log().count("POST", path), 1);
        QVERIFY(m_kept());
    }

    // Over a full upload form, at every window size: the popup and its button
    // lie in the window, and its texts are whole.
    void theDoubtFitsTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void theDoubtFitsTheWindow()
    {
        QFETCH(QSize, size);
        m_size = size;
        // The second request fails rather than the upload, so the popup appears over a form whose
        // file has already gone through.
        backend().switches().set("POST", "/pefindo/process", FailureSwitch::drop().always());
        send("Pefindo");
        QTRY_VERIFY_WITH_TIMEOUT(window().find<QWidget>("maybeReceivedPopup"), 15000);
        QTRY_VERIFY(ended());
        QWidget *root = window().window.get();
        auto *popup = window().find<QWidget>("maybeReceivedPopup");
        CHECK_TEXTS(popup);
        // Checks the popup and the first button in it. A popup without a button gives a null
        // entry, which the first check in the loop reports.
        for (QWidget *part : QList<QWidget *>{popup, popup->findChild<Button *>()}) {
            QVERIFY(part);
            // The part's rectangle in window coordinates. In a window of 1024 by 640, a popup of
            // 480 by 300 at (272, 170) ends at (751, 469) and fits; at (600, 400) it would end at
            // (1079, 699) and fail. Touching the window's edge is allowed.
            const QRect at(part->mapTo(root, QPoint(0, 0)), part->size());
            QVERIFY2(root->rect().contains(at), qPrintable(RenderChecks::describe(part)));
        }
        const QString dir = QStringLiteral(LOST_ANSWER_RENDER_DIR);
        // Saving does not create missing folders, so the folder is made first. The size tag ends
        // the file name, as in pefindo_maybe_received_1366x768.png, and keeps the three pictures
        // apart.
        QDir().mkpath(dir);
        QVERIFY(root->grab().save(dir + QStringLiteral("/pefindo_maybe_received_") +
                                  QString::fromLatin1(QTest::currentDataTag()) +
                                  QStringLiteral(".png")));
    }

    // The server answered with a refusal: it took the request and said no, so
    // the screen tells a failure, never that the answer may have been lost.
    void answeredRefusalKeepsItsMessage_data()
    {
        // The popup differs by form: the bulk pages tell a refusal in a popup of their own, the
        // upload forms in their result popup.
        QTest::addColumn<QString>("submission");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("popup");
        // clang-format off
        QTest::newRow("KTP bulk check") << "KTP bulk" << "/identity-verification/verify-bulk" << "refusalPopup";
        QTest::newRow("NPWP bulk check") << "NPWP bulk" << "/npwp-verification/verify" << "refusalPopup";
        QTest::newRow("Pefindo analysis start") << "Pefindo" << "/pefindo/process" << "uploadResultPopup";
        QTest::newRow("SLIK report") << "SLIK" << "/slik/upload" << "uploadResultPopup";
        QTest::newRow("Esensial analysis start") << "Esensial" << "/bank-statement/publish" << "uploadResultPopup";
        QTest::newRow("Komprehensif statement") << "Komprehensif" << "/bank-statement/komprehensif/upload" << "uploadResultPopup";
        // clang-format on
    }
    void answeredRefusalKeepsItsMessage()
    {
        QFETCH(QString, submission);
        QFETCH(QString, path);
        QFETCH(QString, popup);
        // A bare status without a reason from the server. The case with a reason has its own test
        // below.
        backend().switches().set("POST", path, FailureSwitch::withStatus(400));
        send(submission);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().count("POST", path) == 1 && ended(), 15000);
        if (!popup.isEmpty())
            QTRY_VERIFY(window().find<QWidget>(popup));
        // Pending events are handled first, so that a doubt popup still about to open would be
        // seen by the next check.
        QCoreApplication::processEvents();
        QVERIFY(!window().find<QWidget>("maybeReceivedPopup"));
        QVERIFY(m_kept());
    }

    // A refusal with the server's reason is told with that reason on every
    // charged submission, never as an outage nor as "not sent"; a 413 says the
    // file is too large. The form keeps what it held.
    void refusalIsToldWithItsReason_data()
    {
        // The last column is the label that carries the reason: the popup's text on the bulk
        // pages, a line of the result popup on the upload forms.
        QTest::addColumn<QString>("submission");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reasonLabel");
        const QString popup = "refusalPopupText";
        const QString line = "uploadResultReason";
        // clang-format off
        QTest::newRow("KTP bulk check") << "KTP bulk" << "/identity-verification/verify-bulk" << 422 << popup;
        QTest::newRow("NPWP bulk check") << "NPWP bulk" << "/npwp-verification/verify" << 422 << popup;
        QTest::newRow("Pefindo report") << "Pefindo" << "/pefindo/upload" << 422 << line;
        QTest::newRow("SLIK analysis start") << "SLIK" << "/slik/process" << 400 << line;
        QTest::newRow("Esensial statement") << "Esensial" << "/bank-statement/upload" << 422 << line;
        QTest::newRow("Komprehensif analysis start") << "Komprehensif" << "/bank-statement/komprehensif/process" << 422 << line;
        QTest::newRow("KTP bulk sheet too large") << "KTP bulk" << "/identity-verification/verify-bulk" << 413 << popup;
        QTest::newRow("SLIK report too large") << "SLIK" << "/slik/upload" << 413 << line;
        // clang-format on
    }
    void refusalIsToldWithItsReason()
    {
        QFETCH(QString, submission);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, reasonLabel);
        const QString reason = QStringLiteral("Berkas tidak memuat data KTP");
        // The body is built as JSON from the same string that is compared later, so the two cannot
        // drift apart. The 413 rows send this reason too.
        backend().switches().set(
            "POST",
            path,
            FailureSwitch::cannedBody(status,
                                      QJsonDocument(QJsonObject{{"message", reason}}).toJson()));
        send(submission);
        QTRY_VERIFY_WITH_TIMEOUT(window().find<QLabel>(reasonLabel), 15000);
        QTRY_VERIFY(ended());
        // For 413 the app's own words must win over the server's. A 422 shows "Berkas tidak memuat
        // data KTP" as it was sent, while a 413 with the same body shows the text for a file that
        // is too large.
        const QString expected =
            status == 413 ? AppCopy::instance().tr("refusal.too_large") : reason;
        QCOMPARE(window().find<QLabel>(reasonLabel)->text(), expected);
        // Each of these popups would tell another story than the refusal, so none may stand beside
        // it. The name is the failure message, which shows which one did.
        for (const char *wrong : {"globalErrorPopup",
                                  "serverErrorPopup",
                                  "npwpSubmitFailedPopup",
                                  "maybeReceivedPopup"})
            QVERIFY2(!window().find<QWidget>(QLatin1String(wrong)), wrong);
        QCOMPARE(backend().log().count("POST", path), 1);
        QVERIFY(m_kept());
    }

    // The refusal and the gone file over the bulk page and the upload form, at
    // every window size: the popup and its button lie in the window and its
    // texts are whole.
    void theRefusalFitsTheWindow_data()
    {
        // Three popups at three sizes make nine rows. The row's tag is also the picture's file
        // name, such as ktp_refusal_1366x768, so it is written without spaces and has to stay
        // unique.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("submission");
        QTest::addColumn<QString>("popup");
        for (const QSize size : {QSize(1366, 768), QSize(1920, 1080), QSize(1024, 640)}) {
            const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable("ktp_refusal_" + tag)) << size << "KTP bulk"
                                                            << "refusalPopup";
            QTest::newRow(qPrintable("esensial_refusal_" + tag)) << size << "Esensial"
                                                                 << "uploadResultPopup";
            QTest::newRow(qPrintable("npwp_gone_" + tag)) << size << "NPWP bulk"
                                                          << "fileGonePopup";
        }
    }
    void theRefusalFitsTheWindow()
    {
        QFETCH(QSize, size);
        QFETCH(QString, submission);
        QFETCH(QString, popup);
        m_size = size;
        const QByteArray body = R"({"message":"Berkas tidak memuat data KTP"})";
        // The gone file needs no failing answer from the backend: deleting the picked files just
        // before sending is what brings up its popup.
        if (popup == "fileGonePopup") {
            m_beforeSend = [this] {
                for (const QString &file : std::as_const(m_picked))
                    QFile::remove(file);
            };
        } else {
            // Only the two refusal kinds get here, so whatever is not the KTP bulk page is the
            // Esensial form. A new refusal row for another form would need its own path.
            const QString path = submission == "KTP bulk" ? "/identity-verification/verify-bulk"
                                                          : "/bank-statement/upload";
            backend().switches().set("POST", path, FailureSwitch::cannedBody(422, body));
        }
        send(submission);
        QTRY_VERIFY_WITH_TIMEOUT(window().find<QWidget>(popup), 15000);
        QTRY_VERIFY(ended());
        QWidget *root = window().window.get();
        auto *shown = window().find<QWidget>(popup);
        CHECK_TEXTS(shown);
        for (QWidget *part : QList<QWidget *>{shown, shown->findChild<Button *>()}) {
            QVERIFY(part);
            const QRect at(part->mapTo(root, QPoint(0, 0)), part->size());
            QVERIFY2(root->rect().contains(at), qPrintable(RenderChecks::describe(part)));
        }
        const QString dir = QStringLiteral(LOST_ANSWER_RENDER_DIR);
        QDir().mkpath(dir);
        QVERIFY(root->grab().save(dir + QLatin1Char('/') +
                                  QString::fromLatin1(QTest::currentDataTag()) +
                                  QStringLiteral(".png")));
    }

    // A picked file deleted before the submission: nothing leaves, the popup
    // names the file to pick again, and the page stays with its other input.
    void vanishedFileIsNamed_data()
    {
        // No failure is set on the backend for these rows. A request that left in spite of the
        // missing file would therefore show up in the log.
        QTest::addColumn<QString>("submission");
        QTest::addColumn<QString>("path");
        // clang-format off
        QTest::newRow("KTP bulk check") << "KTP bulk" << "/identity-verification/verify-bulk";
        QTest::newRow("NPWP bulk check") << "NPWP bulk" << "/npwp-verification/verify";
        QTest::newRow("SLIK report") << "SLIK" << "/slik/upload";
        QTest::newRow("Esensial statement") << "Esensial" << "/bank-statement/upload";
        // clang-format on
    }
    void vanishedFileIsNamed()
    {
        QFETCH(QString, submission);
        QFETCH(QString, path);
        // Runs after the form has accepted the file and enabled its button, so the file is lost
        // between the pick and the send, not before the pick.
        m_beforeSend = [this] {
            for (const QString &file : std::as_const(m_picked))
                QVERIFY(QFile::remove(file));
        };
        send(submission);
        QTRY_VERIFY_WITH_TIMEOUT(window().find<QWidget>("fileGonePopup"), 15000);
        // Each of these forms picks one file, so the first entry is the one to be named. The popup
        // shows the bare name without its folder, for example daftar.xlsx for a bulk page or
        // laporan.pdf for SLIK.
        const QString name = QFileInfo(m_picked.value(0)).fileName();
        QCOMPARE(window().find<QLabel>("fileGonePopupText")->text(),
                 AppCopy::instance().tr("file_gone.message").replace("{name}", name));
        // Zero shows that the missing file was noticed before sending, so nothing can have been
        // charged.
        QCOMPARE(backend().log().count("POST", path), 0);
        QVERIFY(!window().find<QWidget>("globalErrorPopup"));
        QVERIFY(!window().find<QWidget>("uploadResultPopup"));
        // The other input stays: the session's name, or the bulk mode.
        if (auto *session = window().find<Input>("sessionNameInput"))
            QCOMPARE(session->lineEdit()->text(), QStringLiteral("Sesi"));
        else
            QVERIFY(window()
                        .find<FilePickerComponent>(submission == "KTP bulk" ? "ktpBulkPicker"
                                                                            : "npwpBulkPicker")
                        ->isVisible());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated
// .moc has to be included after it; without that the program does not link.
QTEST_MAIN(TestLostAnswerSubmissions)
#include "tst_lost_answer_submissions.moc"
