/*
 * Drives the NPWP submission page in a shown window against a substitute backend, from typed input
 * to the request it sends and the popup or page that ends it. prepare() signs in, stores the ids
 * the form reads, installs the answering choosers and shows the screen; the tests then act through
 * choose(), type(), pick() and confirm(), and cleanup() takes it all down. What was sent is read
 * from the backend's request log, and bad answers are set as switches on single paths. Outcomes
 * come through the event loop, so tests wait for them before checking what depends on them.
 */
#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/file_picker/save_file_chooser.h"
#include "app/components/shared/form/form_field_widget.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/verification/bulk_submission_screen.h"
#include "app/components/shared/verification/bulk_submission_vm.h"
#include "app/screen/analisa_npwp/popup/hasil_verifikasi_npwp_popup.h"
#include "app/screen/analisa_npwp/popup/npwp_hasil_popup_vm.h"
#include "app/screen/analisa_npwp/submission_npwp/submission_npwp_screen.h"
#include "app/screen/analisa_npwp/submission_npwp/submission_npwp_vm.h"
#include "app/widgets/button.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/region_key_stop.h"
#include "app/widgets/ttext_body.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/answering_open_chooser.h"
#include "support/answering_save_chooser.h"
#include "support/backend_test_environment.h"
#include "support/manual_timers.h"
#include "support/signed_in_window.h"
#include "support/stray_clicks.h"
#include "system/route/app_routes.h"
#include "system/state/context_manager.h"
#include "utils/picked_file_notifier.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

namespace {

// Single and bulk checks both post here, so one path serves to count them and to make either fail.
const QString kVerify = QStringLiteral("/npwp-verification/verify");
const QString kTemplate = QStringLiteral("/guides/template_verifikasi_npwp_massal.xlsx");
// The submit event goes out as a request of its own, so it can fail while the check itself
// succeeds.
const QString kLog = QStringLiteral("/log-user/activity/create");

// Reads the app-wide flag that says the form holds unsent input. When no context is stored, the
// value of a default-built CustomContext counts.
bool unfinished()
{
    return ContextManager::getCustomContext().value_or(CustomContext()).value;
}

} // namespace

// Qt Test runs every row on one object, so members that carry state are renewed in prepare() or
// released in cleanup().
class TestNpwpSubmission : public BackendTestCase
{
    Q_OBJECT

private:
    // Holds the window, its modal layer and the opened pages; cleanup() destroys it after each
    // row.
    std::unique_ptr<SignedInWindow> m_window;
    // A QPointer, so it turns null when the screen is destroyed with its window instead of
    // dangling until the next prepare().
    QPointer<AjukanVerifikasiNpwpScreen> m_screen;
    // Answers the open dialog with the path that pick() sets just before the picker asks.
    AnsweringOpenChooser m_chooser;
    // Answers the save dialog and counts how often it was asked, which is why each row needs a new
    // one.
    AnsweringSaveChooser m_saver;
    // Holds the picked spreadsheets and the saved template; the folder goes with the test object.
    QTemporaryDir m_files;

    // The sign-in and the stored ids come before the screen is made, because the form reads them,
    // and the choosers are installed before the window shows, so that no real dialog opens in a
    // test.
    void prepare() override
    {
        const SampleUser admin = env().admin();
        env().signIn(admin);
        // The lambda returns by value, which takes a copy out of the backend; the ids can then be
        // read without calling withData() for each.
        const SampleData data = backend().withData([](const SampleData &d) { return d; });
        // The store saves in coroutines; waitFor() runs the event loop until each has ended, so
        // the value is there before the screen asks for it.
        QCoro::waitFor(store().saveBizId(data.bank.bizId));
        QCoro::waitFor(store().saveBizName(data.bank.bizName));
        QCoro::waitFor(store().saveUserId(admin.userId));
        QCoro::waitFor(store().saveUserName(admin.userName));
        QCoro::waitFor(store().saveUserEmail(admin.email));
        // Without this id the form cannot send at all; signInWithoutAppId() leaves it out to reach
        // that case.
        store().saveAppIdByCode(QStringLiteral("VERIFIKASI_NPWP"),
                                data.appByCode(QStringLiteral("VERIFIKASI_NPWP"))->appId);
        FileChooser::install(&m_chooser);
        // Assigning a new value drops the count and the answer of the row before, while the member
        // keeps its address, which install() is given next.
        m_saver = AnsweringSaveChooser();
        SaveFileChooser::install(&m_saver);
        m_window = std::make_unique<SignedInWindow>(QSize(1366, 900));
        m_screen = new AjukanVerifikasiNpwpScreen;
        QVERIFY(m_window->show(m_screen));
    }

    // Goes through the screen at each call, so it may be used only while the window is up.
    AjukanVerifikasiNpwpVM *vm() { return m_screen->viewModel(); }

    // Signed in again with everything the form reads but the service's app id.
    void signInWithoutAppId()
    {
        // Clearing is what removes the app id that prepare() saved. The sign-in, business and user
        // ids are put back below, so the app id is the one thing the form misses.
        QCoro::waitFor(store().clearAppLocalStorage());
        const SampleUser admin = env().admin();
        env().signIn(admin);
        const SampleData data = backend().withData([](const SampleData &d) { return d; });
        QCoro::waitFor(store().saveBizId(data.bank.bizId));
        QCoro::waitFor(store().saveBizName(data.bank.bizName));
        QCoro::waitFor(store().saveUserId(admin.userId));
    }

    // Clicks the option itself, so the screen's own change handling runs. The index counts from 0
    // and must be within the group: for npwpDocumentType 0 is KTP and 1 NPWP, for
    // npwpVerificationType 0 is the single form and 1 the spreadsheet.
    void choose(const char *group, int index)
    {
        m_window->find<RadioButtonGroup>(group)->options().at(index)->click();
        // Handles what the click posted, so callers can look up the fields of the new choice
        // straight away.
        QCoreApplication::processEvents();
    }

    // Sends key by key, so the field's filter sees each character as it would from a keyboard. The
    // number goes to the number input current at that moment; a test that wants another kind calls
    // choose() first.
    void type(const QString &number, const QString &name)
    {
        QTest::keyClicks(m_screen->numberInput()->lineEdit(), number);
        QTest::keyClicks(m_window->find<Input>("npwpNameInput")->lineEdit(), name);
    }

    // Writes a small file, lets the chooser answer with it and waits until the view model holds
    // the pick. A second call with the same name overwrites the file.
    void pick(const QString &name)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Begins with the ZIP signature that an xlsx package starts with; what follows is no real
        // workbook.
        file.write("PK\x03\x04 data");
        // Closed before the pick, so the bytes are on disk when the picker looks at the file.
        file.close();
        m_chooser.answer = {path};
        m_window->find<FilePickerComponent>("npwpBulkPicker")->pickFile();
        QTRY_VERIFY(vm()->bulk()->isFilePicked());
    }

    // Sending takes two steps: the form's button opens a confirmation, and the button in it starts
    // the check. Returns right after that second click, so the caller has to wait for the outcome.
    void confirm(Button *submit)
    {
        submit->click();
        QTRY_VERIFY(m_window->find<Button>("npwpConfirmPopupConfirm"));
        m_window->find<Button>("npwpConfirmPopupConfirm")->click();
    }

    // Picks the log requests with this event_type and returns their payload_after objects in log
    // order. A request without that field reads as empty text and matches no named event.
    QList<QJsonObject> logged(const QString &event)
    {
        QList<QJsonObject> found;
        for (const RecordedRequest &r : backend().log().find("POST", kLog))
            if (r.json().value("event_type").toString() == event)
                found << r.json().value("payload_after").toObject();
        return found;
    }

private Q_SLOTS:
    // The window goes first, while the choosers its screen may call are still installed. Passing
    // null afterwards leaves no pointer to this object's members behind.
    void cleanup()
    {
        m_window.reset();
        FileChooser::install(nullptr);
        SaveFileChooser::install(nullptr);
    }

    // The rows mark the edges of the rule: NPWP takes 15 or 16 digits but not 14, KTP takes 16 but
    // not 15. A name of one blank is enough, an empty one is not.
    void theButtonFollowsTheForm_data()
    {
        QTest::addColumn<int>("kind"); // 0 KTP, 1 NPWP
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("npwp 15 digits") << 1 << "012345678912345"
                                        << "Budi" << true;
        QTest::newRow("npwp 16 digits") << 1 << "0123456789123456"
                                        << "Budi" << true;
        QTest::newRow("npwp 14 digits") << 1 << "01234567891234"
                                        << "Budi" << false;
        QTest::newRow("ktp 15 digits") << 0 << "320101234567890"
                                       << "Budi" << false;
        QTest::newRow("ktp 16 digits, one blank") << 0 << "3201012345678901"
                                                  << " " << true;
        // 17 keys are typed; without the letter 16 digits remain, the length KTP needs.
        QTest::newRow("ktp, letters dropped") << 0 << "3201a012345678901"
                                              << "Budi" << true;
        QTest::newRow("no name") << 1 << "012345678912345"
                                 << "" << false;
    }
    void theButtonFollowsTheForm()
    {
        QFETCH(int, kind);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        // Checked before typing, so a row that ends enabled shows that the input did it.
        QVERIFY(m_screen->singleButton()->params().isDisabled);
        choose("npwpDocumentType", kind);
        type(number, name);
        QCOMPARE(!m_screen->singleButton()->params().isDisabled, enabled);
        // Input counts as unfinished even where the button stays disabled, as with 14 digits or an
        // empty name.
        QCOMPARE(unfinished(), true);
    }

    // Switching the kind of number or of submission empties every field.
    void switchingEmptiesTheForm()
    {
        // No kind is chosen first: the page starts on KTP, and the switch to NPWP further down is
        // the change under test.
        type("3201012345678901", "Budi");
        QVERIFY(!m_screen->singleButton()->params().isDisabled);
        QVERIFY(unfinished());
        choose("npwpDocumentType", 1);
        // Each kind of number has a controller of its own. Both are checked, since emptying only
        // the visible one would let the old number come back with the next switch.
        QCOMPARE(vm()->nomorKtpController()->text(), QString());
        QCOMPARE(vm()->nomorNpwpController()->text(), QString());
        QCOMPARE(vm()->namaLengkapController()->text(), QString());
        // The screen now returns another field, so a pointer to the number input must not be kept
        // across a switch.
        QCOMPARE(m_screen->numberInput()->objectName(), QStringLiteral("npwpNpwpNumberInput"));
        QVERIFY(m_screen->singleButton()->params().isDisabled);
        QVERIFY(!unfinished());

        // The same rule for the kind of submission, both ways: typed fields go when the
        // spreadsheet is chosen, and a picked file goes on the way back.
        type("012345678912345", "Budi");
        choose("npwpVerificationType", 1);
        QVERIFY(!unfinished());
        QVERIFY(m_screen->bulkButton()->params().isDisabled);
        pick("data.xlsx");
        QVERIFY(unfinished());
        QVERIFY(!m_screen->bulkButton()->params().isDisabled);
        // A pick raises the flag and enables the button; removing the file through the picker has
        // to undo both.
        m_window->find<FilePickerComponent>("npwpBulkPicker")->removeFile();
        QVERIFY(m_screen->bulkButton()->params().isDisabled);
        QVERIFY(!unfinished());
        // Picked once more, so that the switch back has something to empty.
        pick("data.xlsx");
        choose("npwpVerificationType", 0);
        QVERIFY(!vm()->bulk()->isFilePicked());
        QCOMPARE(vm()->nomorNpwpController()->text(), QString());
        QVERIFY(!unfinished());
    }

    // The check as sent, its event and log entry, then its result; the
    // popup opens also when the event or the log entry fails.
    void aSingleCheckOpensItsResult_data()
    {
        QTest::addColumn<bool>("logFails");
        QTest::newRow("recorded") << false;
        QTest::newRow("log fails") << true;
    }
    void aSingleCheckOpensItsResult()
    {
        QFETCH(bool, logFails);
        // Only the log path fails. The check is answered as usual, so the result has to open in
        // both rows.
        if (logFails)
            backend().switches().set("POST", kLog, FailureSwitch::withStatus(500).always());
        choose("npwpDocumentType", 1);
        // The blank after the name is meant: it is expected in the request and in the popup below,
        // so trimming it anywhere on the way fails the row.
        type("012345678912345", "Budi Santoso ");
        confirm(m_screen->singleButton());
        QTRY_COMPARE(backend().log().find("POST", kVerify).size(), 1);
        const QJsonObject body = backend().log().find("POST", kVerify).first().json();
        QCOMPARE(body.value("verificationType").toString(), QStringLiteral("NPWP"));
        QCOMPARE(body.value("inputNumber").toString(), QStringLiteral("012345678912345"));
        QCOMPARE(body.value("fullName").toString(), QStringLiteral("Budi Santoso "));
        // Looked up at each use, because the popup appears late and a stored pointer could outlive
        // it.
        const auto popup = [&] {
            return m_window->find<HasilVerifikasiNpwpPopup>("npwpResultPopup");
        };
        QTRY_VERIFY(popup());
        QVERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
        QCOMPARE(popup()->vm()->nama(), QStringLiteral("Budi Santoso "));
        QCOMPARE(popup()->vm()->documentType(), NpwpDocumentType::npwp);
        QVERIFY(!popup()->vm()->verificationId().isEmpty());
        // The form is empty and nothing holds the user on the page.
        QCOMPARE(vm()->namaLengkapController()->text(), QString());
        QVERIFY(!unfinished());
        // The entry is read only where logging works. It must carry the same id as the popup,
        // which ties the log to the check; it may arrive after the popup, hence the wait.
        if (!logFails) {
            QTRY_COMPARE(logged("Submit NPWP Verifikasi").size(), 1);
            const QJsonObject properties = logged("Submit NPWP Verifikasi").first();
            QCOMPARE(properties.value("Reference ID").toString(), popup()->vm()->verificationId());
            QCOMPARE(properties.value("Jenis Nomor").toString(), QStringLiteral("NPWP"));
            QVERIFY(properties.contains("Tanggal Submit"));
        }
        // The popup opens before its content has loaded, so the test waits for that load before
        // closing it.
        QTRY_VERIFY(!popup()->vm()->isLoading());
        m_window->find<Button>("npwpResultCloseButton")->click();
        // value() returns an empty name where last() would assert: with no page open yet the index
        // is -1, and the wait simply goes on.
        QTRY_COMPARE(m_window->pageNames().value(m_window->pageNames().size() - 1),
                     NpwpActivityListRoute::name());
        backend().switches().clear("POST", kLog);
    }

    // After a sent check the emptied form shows no "required" behind the result,
    // the result names the tax number the register holds for the card or the one
    // checked, and Escape closes it as its cross does, onto the activity list.
    void aSentCheckLeavesACleanForm_data()
    {
        QTest::addColumn<int>("kind"); // 0 KTP, 1 NPWP
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("npwpShown");
        // A card's result shows another number than the one typed: 3201012345678901 goes in and
        // the register's 091012345678901 comes out. The tax number comes back as typed.
        QTest::newRow("identity card") << 0 << "3201012345678901"
                                       << "091012345678901";
        QTest::newRow("tax number") << 1 << "012345678912345"
                                    << "012345678912345";
    }
    void aSentCheckLeavesACleanForm()
    {
        QFETCH(int, kind);
        QFETCH(QString, number);
        QFETCH(QString, npwpShown);
        choose("npwpDocumentType", kind);
        type(number, "Budi Santoso");
        confirm(m_screen->singleButton());
        const auto popup = [&] {
            return m_window->find<HasilVerifikasiNpwpPopup>("npwpResultPopup");
        };
        QTRY_VERIFY(popup());
        QTRY_VERIFY(!popup()->vm()->isLoading());
        // The fields were emptied by the app and not by the user, so none may complain of being
        // blank. The message names the field that does.
        for (FormFieldWidget *field :
             m_window->find<QWidget>("npwpSingleForm")->findChildren<FormFieldWidget *>())
            QVERIFY2(!field->hasError(), qPrintable(field->objectName()));
        QTRY_VERIFY(m_window->find<ElidedLabel>("npwpResultNpwpNumber"));
        QCOMPARE(m_window->find<ElidedLabel>("npwpResultNpwpNumber")->text(), npwpShown);
        QCOMPARE(m_window->find<QWidget>("npwpResultNpwpStatus") != nullptr, true);

        // Escape goes to the focused widget if it lies inside the popup, as a real key press
        // would, and otherwise to the popup itself.
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused && popup()->isAncestorOf(focused) ? focused : popup(),
                        Qt::Key_Escape);
        // Closing may delete the popup or only hide it; either will do.
        QTRY_VERIFY(!popup() || !popup()->isVisible());
        QTRY_COMPARE(m_window->pageNames().value(m_window->pageNames().size() - 1),
                     NpwpActivityListRoute::name());
    }

    // A check that is not accepted keeps the form and says so: an expired sign-in, a
    // refusal of access and a server fault with the app's popups for them (the first
    // leads to the login page), a refusal with its reason, and the form's own
    // "not sent" only when nothing left the machine.
    void aRejectedCheckKeepsTheForm_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        // Object name of the popup that has to end the row.
        QTest::addColumn<QString>("popup");
        // Refused: the server's reason, not "not sent" (it was sent).
        QTest::newRow("400 with a body")
            << FailureSwitch::cannedBody(400, R"({"status":"error","message":"Nomor tidak valid"})")
            << "refusalPopup";
        // Answered, but not readably: sent all the same.
        QTest::newRow("html") << FailureSwitch::htmlBody(200) << "submissionUnreadablePopup";
        // The check left whole: it may have arrived (see aLostAnswerMayHaveArrived).
        QTest::newRow("no reply") << FailureSwitch::drop().always() << "maybeReceivedPopup";
        QTest::newRow("session expired")
            << FailureSwitch::cannedBody(401, R"({"status":"error","message":"Unauthorized"})")
            << "unauthorizedPopup";
        QTest::newRow("server error") << FailureSwitch::withStatus(500) << "serverErrorPopup";
        // This row's switch is never set; the body knows the row by its name and signs in without
        // an app id instead.
        QTest::newRow("no app id") << FailureSwitch() << "npwpSubmitFailedPopup";
    }
    void aRejectedCheckKeepsTheForm()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, popup);
        // The row's name picks the branch, so renaming "no app id" in the table needs the same
        // change here.
        const bool sends = QLatin1String(QTest::currentDataTag()) != QLatin1String("no app id");
        if (sends)
            backend().switches().set("POST", kVerify, failure);
        else
            signInWithoutAppId();
        type("3201012345678901", "Budi");
        confirm(m_screen->singleButton());
        QTRY_VERIFY(m_window->find<QWidget>(popup));
        QVERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
        // Without an app id nothing may have been posted. In the other rows the check must be in
        // the log, even where its answer was lost or unreadable.
        QCOMPARE(backend().log().find("POST", kVerify).isEmpty(), !sends);
        QVERIFY(!m_window->find<QWidget>("npwpResultPopup"));
        QCOMPARE(vm()->namaLengkapController()->text(), QStringLiteral("Budi"));
        QCOMPARE(m_screen->numberInput()->lineEdit()->text(), QStringLiteral("3201012345678901"));
        // The event belongs to accepted checks, so none may be logged here.
        QVERIFY(logged("Submit NPWP Verifikasi").isEmpty());
        backend().switches().clear("POST", kVerify);
    }

    // Clicks that follow "Ya, Ajukan" while the outcome of a single check
    // appears, where that button was and beside the popup: the outcome stays
    // to be read and no second check leaves; Escape then closes it and the
    // form keeps what was typed.
    void strayClicksLeaveTheOutcome_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::newRow("answer lost") << FailureSwitch::drop().always();
        QTest::newRow("refused") << FailureSwitch::cannedBody(
            400, R"({"status":"error","message":"Nomor tidak valid"})");
    }
    void strayClicksLeaveTheOutcome()
    {
        QFETCH(FailureSwitch, failure);
        backend().switches().set("POST", kVerify, failure);
        // Made before the first click and handed to clickThrough() below, so it is already in
        // place when the outcome appears.
        ManualTimers timers;
        type("3201012345678901", "Budi");
        // Does not use confirm(), because the place of the confirming button is needed afterwards.
        m_screen->singleButton()->click();
        Button *yes = nullptr;
        QTRY_VERIFY((yes = m_window->find<Button>("npwpConfirmPopupConfirm")));
        QWidget *root = m_window->window.get();
        // Worked out in window coordinates while the button still exists; the stray clicks land on
        // this point once it is gone.
        const QPoint at = yes->mapTo(root, yes->rect().center());
        // Sent to the native window at that point and not to the button, so whatever lies on top
        // there gets the click, as with a real mouse.
        QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, at);
        // All three have to hold at once. With the confirmation still up, topDialog() could return
        // that instead of the outcome.
        QTRY_VERIFY(!m_window->find<QWidget>("npwpConfirmPopupConfirm") &&
                    !FullScreenLoading::isShowing(root) && m_window->layer->topDialog());
        const QPointer<QWidget> outcome = m_window->layer->topDialog();
        // Kept for the message below, since the popup itself may be gone by the time
        // clickThrough() reports something.
        const QString name = outcome->objectName();
        // True while exactly one check is in the log; used during the clicks and again after
        // Escape, so a repeat at either point shows.
        const auto once = [this] { return backend().log().find("POST", kVerify).size() == 1; };
        const QString went = StrayClicks::clickThrough(root, timers, at, once);
        // An empty text means that nothing went wrong; any other is printed after the popup's
        // name.
        QVERIFY2(went.isEmpty(), qPrintable(name + QLatin1Char(' ') + went));
        QTest::keyClick(outcome, Qt::Key_Escape);
        QTRY_VERIFY(!outcome || !outcome->isVisible());
        QCOMPARE(vm()->namaLengkapController()->text(), QStringLiteral("Budi"));
        QVERIFY(once());
        backend().switches().clear("POST", kVerify);
    }

    // A check whose answer was lost after it had left whole may have been
    // received, and each check is charged: the popup says so rather than "not
    // sent", and its button opens the check list to look before sending again.
    void aLostAnswerMayHaveArrived()
    {
        backend().switches().set("POST", kVerify, FailureSwitch::drop().always());
        type("3201012345678901", "Budi");
        confirm(m_screen->singleButton());
        QTRY_VERIFY(m_window->find<QWidget>("maybeReceivedPopup"));
        QVERIFY(!m_window->find<QWidget>("npwpSubmitFailedPopup"));
        QCOMPARE(m_window->find<QLabel>("maybeReceivedText")->text(),
                 AppCopy::instance().tr("submission_maybe_received.message"));
        // Sent once: a submission is never sent again by the transport.
        QCOMPARE(backend().log().find("POST", kVerify).size(), 1);
        auto *popup = m_window->find<QWidget>("maybeReceivedPopup");
        // The popup's buttons are told apart by their translated label; if the pointer stays null,
        // none of them carries that text.
        Button *toList = nullptr;
        for (Button *candidate : popup->findChildren<Button *>()) {
            if (candidate->params().label ==
                AppCopy::instance().tr("submission_maybe_received.open_list"))
                toList = candidate;
        }
        QVERIFY(toList);
        toList->click();
        QTRY_COMPARE(m_window->pageNames().last(), NpwpActivityListRoute::name());
        // The name is still in the view model after the list has opened, so the user can look
        // there first and then send again without retyping.
        QCOMPARE(vm()->namaLengkapController()->text(), QStringLiteral("Budi"));
        backend().switches().clear("POST", kVerify);
    }

    void aSpreadsheetOpensTheBulkResult()
    {
        choose("npwpVerificationType", 1);
        pick("data.xlsx");
        confirm(m_screen->bulkButton());
        QTRY_VERIFY(m_window->find<HasilVerifikasiNpwpKolektifPopup>("npwpBulkResultPopup"));
        auto *popup = m_window->find<HasilVerifikasiNpwpKolektifPopup>("npwpBulkResultPopup");
        // The picked bytes hold no rows. The three ids come from the substitute backend's samples,
        // the nextBulkStatuses that aSpreadsheetWithoutIdsStays() clears.
        QCOMPARE(popup->vm()->verificationIds().size(), 3);
        // An accepted file leaves the form, unlike one whose answer could not be read.
        QVERIFY(!vm()->bulk()->isFilePicked());
        QTRY_VERIFY(!popup->vm()->isLoading());
        QCOMPARE(popup->list()->count(), 3);
        // No event for a spreadsheet.
        QVERIFY(logged("Submit NPWP Verifikasi").isEmpty());
        m_window->find<Button>("npwpBulkResultToList")->click();
        QTRY_COMPARE(m_window->pageNames().value(m_window->pageNames().size() - 1),
                     NpwpActivityListRoute::name());
    }

    void aSpreadsheetWithoutIdsStays_data()
    {
        // Chooses what goes wrong in the body: "no ids", "number", or else the file is deleted.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("popup");
        // Sent and answered without ids: not "not sent".
        QTest::newRow("no ids") << "no ids"
                                << "submissionUnreadablePopup";
        QTest::newRow("ids a number") << "number"
                                      << "submissionUnreadablePopup";
        // Gone since the pick: named, to be picked again.
        QTest::newRow("file deleted") << "deleted"
                                      << "fileGonePopup";
    }
    void aSpreadsheetWithoutIdsStays()
    {
        QFETCH(QString, how);
        QFETCH(QString, popup);
        choose("npwpVerificationType", 1);
        pick("data.xlsx");
        if (how == "no ids")
            backend().withData([](SampleData &d) { d.npwpChecks.nextBulkStatuses.clear(); });
        else if (how == "number")
            backend().switches().set(
                "POST",
                kVerify,
                FailureSwitch::cannedBody(
                    201,
                    R"({"status":"success","message":"ok","payload":{"verificationIds":[7]}})"));
        else
            QVERIFY(QFile::remove(m_files.filePath("data.xlsx")));
        // The file was deleted after the pick, so the form learns of it only now, on sending.
        confirm(m_screen->bulkButton());
        QTRY_VERIFY(m_window->find<QWidget>(popup));
        QVERIFY(!m_window->find<QWidget>("npwpSubmitFailedPopup"));
        QVERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
        QVERIFY(!m_window->find<QWidget>("npwpBulkResultPopup"));
        // The file stays for another try, unless it is gone.
        QCOMPARE(vm()->bulk()->isFilePicked(), how != "deleted");
        QCOMPARE(m_screen->bulkButton()->params().isDisabled, how == "deleted");
        // A missing file is noticed before anything is posted; the other two rows were sent once
        // and not repeated.
        QCOMPARE(backend().log().count("POST", kVerify), how == "deleted" ? 0 : 1);
        backend().switches().clear("POST", kVerify);
    }

    // The bold format list and both link texts fetch the template.
    // The number field that follows the chosen document type is the next
    // stop after the type, whichever kind was chosen; Shift+Tab comes back.
    void tabFromTheTypeReachesTheNumber_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::newRow("KTP number") << 0 << "npwpKtpNumberInput";
        QTest::newRow("NPWP number") << 1 << "npwpNpwpNumberInput";
    }
    void tabFromTheTypeReachesTheNumber()
    {
        QFETCH(int, kind);
        QFETCH(QString, field);
        // The focus widget is only reported for the active window, so the test waits for
        // activation before it uses Tab.
        m_window->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window->window.get()));
        choose("npwpDocumentType", kind);
        // Starts from the last option, from where Tab has to leave the group whichever kind is
        // checked.
        QWidget *last = m_window->find<RadioButtonGroup>("npwpDocumentType")->options().constLast();
        last->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), last);
        QTest::keyClick(last, Qt::Key_Tab);
        auto *number = m_window->find<Input>(field);
        QVERIFY(number);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(number->lineEdit()));
        QTest::keyClick(number->lineEdit(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget *>(m_window->find<Input>("npwpNameInput")->lineEdit()));
        // Two steps back: from the name to the number, then from the number to the option where
        // the test began.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), last);
    }

    // Whether the page's scroll bar is there or not (switching the kind of
    // check, at several window heights), the form stays in its place.
    void theFormKeepsItsPlaceAsTheScrollBarComesAndGoes()
    {
        auto *scroll = m_window->find<QScrollArea>("npwpPageScroll");
        auto *title = m_window->find<QWidget>("npwpFormTitle");
        QVERIFY(scroll && title);
        // Gathers the bar's states; two entries mean that it was seen both shown and hidden.
        QSet<bool> barShown;
        // The title's left edge in window coordinates, taken 15 times: five heights with three
        // choices each.
        QList<int> places;
        for (int height : {500, 700, 900, 1200, 1600}) {
            m_screen->resize(1366, height);
            for (int mode : {0, 1, 0}) {
                choose("npwpVerificationType", mode);
                // Handling events can post new ones, as when a layout shows the scroll bar and has
                // to run again; three rounds let that settle.
                for (int i = 0; i < 3; ++i)
                    QCoreApplication::processEvents();
                barShown << scroll->verticalScrollBar()->isVisible();
                places << title->mapTo(m_window->window.get(), QPoint()).x();
            }
        }
        // Both cases were seen, else this proves nothing.
        QCOMPARE(barShown.size(), 2);
        // Compared with the first place exactly, so a shift of a single pixel fails.
        for (int place : std::as_const(places))
            QCOMPARE(place, places.constFirst());
    }

    // Each link of the guide is one Tab stop (two links side by side to the
    // template make one), and Space on it downloads the template.
    void theGuideDownloadsTheTemplate_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("words");
        QTest::newRow("formats") << "npwpBulkGuideFormatRow"
                                 << "xls, xlsx, csv.";
        QTest::newRow("template links") << "npwpBulkGuideLinkRow"
                                        << "template verifikasi NPWP (unduh di sini)";
    }
    void theGuideDownloadsTheTemplate()
    {
        QFETCH(QString, row);
        QFETCH(QString, words);
        choose("npwpVerificationType", 1);
        m_saver.answer = m_files.filePath("template.xlsx");
        auto *holder = m_window->find<QWidget>(row);
        QVERIFY(holder);
        const QList<RegionKeyStop *> links = holder->findChildren<RegionKeyStop *>();
        QCOMPARE(links.size(), 1);
        // simplified() evens out the white space between joined parts, so only the words are
        // compared.
        QCOMPARE(links.constFirst()->accessibleName().simplified(), words);
        QTest::keyClick(links.constFirst(), Qt::Key_Space);
        QTRY_COMPARE(m_saver.asked, 1);
        // The name offered to the user is not the file name in the request path.
        QCOMPARE(m_saver.askedName, QStringLiteral("Template Verifikasi NPWP Massal.xlsx"));
        QCOMPARE(backend().log().find("GET", kTemplate).size(), 1);
        // Writing follows the dialog, so the file is looked for only after the veil has gone.
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
        QVERIFY(QFile::exists(*m_saver.answer));
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its generated moc code has to be included here,
// after the class.
QTEST_MAIN(TestNpwpSubmission)
#include "tst_npwp_submission.moc"
