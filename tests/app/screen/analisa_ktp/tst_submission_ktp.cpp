/*
 * Tests the two-step KTP submission page from the first photo pick to the sent verification. Each
 * test starts on the fresh page built by prepare(), works its widgets, and checks the outcome in
 * the view models, in the popups and in the backend's log of requests. Failure cases set the
 * backend's answer before the step that asks for it. runStepOne() and submitStepTwo() only carry a
 * step through and leave the outcome to the caller, so passing and failing tests can share them.
 * Delayed validation runs when a test advances the manual timers, and the unfinished-form flag is
 * global state that prepare() clears.
 */
#include "app/components/shared/datepicker/datepicker2.h"
#include "app/components/shared/datepicker/picker_popup.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/analisa_ktp_detail_popup.h"
#include "app/screen/analisa_ktp/submission_ktp/step_one/submission_ktp_step_one_vm.h"
#include "app/screen/analisa_ktp/submission_ktp/step_two/submission_ktp_step_two_vm.h"
#include "app/screen/analisa_ktp/submission_ktp/submission_ktp_main_screen.h"
#include "app/screen/analisa_ktp/submission_ktp/submission_ktp_main_vm.h"
#include "app/widgets/button.h"
#include "app/widgets/ttext_body.h"
#include "ktp_test_fixture.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/focus_order.h"
#include "support/manual_timers.h"
#include "support/signed_in_window.h"
#include "system/state/context_manager.h"
#include "utils/picked_file_notifier.h"
#include <QLabel>
#include <QLineEdit>

#include <QApplication>
#include <QSet>
#include <QTest>

namespace {

// The unfinished-form flag as the rest of the app sees it. No stored context counts as false, the
// same as a stored false.
bool flag()
{
    const std::optional<CustomContext> context = ContextManager::getCustomContext();
    return context && context->value;
}

} // namespace

class TestSubmissionKtp : public BackendTestCase
{
    Q_OBJECT

private:
    // A pick returns the file at filePath(name) in here; photoDeletedBeforeSending() relies on
    // that to delete exactly the picked file.
    QTemporaryDir m_files;
    AnsweringOpenChooser m_chooser;
    // Comes before m_window so that it is destroyed after it, as in cleanup().
    std::unique_ptr<ManualTimers> m_timers;
    std::unique_ptr<SignedInWindow> m_window;
    QPointer<SubmissionKtpMainScreen> m_screen;

    // Clears the shared context before the page is built, so a flag left by an earlier test cannot
    // leak in. The timers also have to exist before the window, or its delays would run on real
    // time.
    void prepare() override
    {
        KtpTest::signIn(env());
        backend().withData([](SampleData &data) { data.idChecks = IdVerificationSamples(); });
        ContextManager::resetForTests();
        FileChooser::install(&m_chooser);
        m_window.reset();
        m_timers = std::make_unique<ManualTimers>();
        m_window = std::make_unique<SignedInWindow>();
        m_screen = new SubmissionKtpMainScreen;
        QVERIFY(m_window->show(m_screen));
    }

    // Defaults to QWidget so that a test can ask whether something exists without naming its type.
    // Tests read a null result as "not on the page".
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return m_window->find<T>(name);
    }

    // One button serves both steps: it continues from the first and sends from the second.
    Button *stepButton() const { return find<Button>("ktpStepButton"); }

    // The size matters only to the limit tests; the default is well within what the pickers
    // accept. The file must be written and set as the answer before pickFile() asks for it.
    void pick(const QString &pickerName, const QString &fileName, qint64 size = 2048)
    {
        m_chooser.answer = {KtpTest::writeFile(m_files, fileName, size)};
        find<FilePickerComponent>(pickerName)->pickFile();
        QCoreApplication::processEvents();
    }

    // Continue, then the question's confirm button; waits for the flow to end.
    void runStepOne()
    {
        stepButton()->click();
        QTRY_VERIFY(find<Button>("ktpStepOneConfirmButton"));
        find<Button>("ktpStepOneConfirmButton")->click();
        // Makes no claim about success, because failing runs come through here too. It waits for
        // the cover and the question to go; callers check the step or the failure popup.
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_screen));
        QTRY_VERIFY(!find("ktpStepOneConfirmPopup"));
        // On success the second step is now showing, and its delayed validation has to run before
        // the send button's state means anything.
        m_timers->advance(SubmissionKtpStepTwoVm::kValidationDelayMs);
    }

    // For tests that start on the second step. Step numbers count from 0, so the comparison with 1
    // confirms the move.
    void passStepOne(bool withSelfie = false)
    {
        pick("ktpPhotoPicker", "ktp.jpg");
        if (withSelfie)
            pick("ktpSelfiePicker", "selfie.png");
        runStepOne();
        QTRY_COMPARE(m_screen->mainVm()->currentStep(), 1);
    }

    // Returns an empty string both for a field without an error and for a missing field. Use it to
    // expect an error; an empty result alone does not prove that the field is valid.
    QString fieldError(const QString &name) const
    {
        auto *field = find<FormFieldWidget>(name);
        return field && field->errorText() ? *field->errorText() : QString();
    }

    // Send, then the confirm button of the question.
    void submitStepTwo()
    {
        // Checked first so that a disabled button shows up here as the cause, not as a question
        // that never opens.
        QVERIFY(!stepButton()->params().isDisabled);
        stepButton()->click();
        QTRY_VERIFY(find<Button>("ktpSubmitPopupConfirm"));
        find<Button>("ktpSubmitPopupConfirm")->click();
        // As in runStepOne(), only the end of the flow is awaited. A result popup or an error
        // popup may follow, and the caller looks for the one it expects.
        QTRY_VERIFY(!find("ktpSubmitPopup"));
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_screen));
    }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        m_timers.reset();
        // Takes back the pointer to m_chooser, so the app does not keep using it outside a test.
        FileChooser::install(nullptr);
    }

    void freshPageShowsStepOne()
    {
        QVERIFY(find("ktpStepOneHeader")->isVisible());
        // The second step's header already exists on a fresh page but is hidden, so visibility is
        // checked and not existence.
        QVERIFY(!find("ktpStepTwoHeader")->isVisible());
        QCOMPARE(find<RadioButtonGroup>("ktpVerificationType")->chosenValue(),
                 QStringLiteral("Satu Nama"));
        QVERIFY(stepButton()->params().isDisabled);
        QVERIFY(!flag());
    }

    void continueNeedsTheKtpPhoto()
    {
        pick("ktpSelfiePicker", "selfie.png");
        QVERIFY(stepButton()->params().isDisabled);
        // A selfie alone counts as unfinished work even though it is not enough to continue. The
        // flag and the button follow different rules.
        QVERIFY(flag());
        pick("ktpPhotoPicker", "ktp.png");
        QVERIFY(!stepButton()->params().isDisabled);
        // Empties the pick through the view model, to show that the button follows the value in
        // both directions.
        m_screen->stepOneVm()->ktpFile()->setValue(std::nullopt);
        QVERIFY(stepButton()->params().isDisabled);
    }

    void photoLimits_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("error"); // empty: accepted
        // 2 × 1024 × 1024 = 2097152 bytes. The limit is inclusive, so exactly this size is
        // accepted.
        QTest::newRow("2 MB exactly") << "ktp.jpg" << qint64(2097152) << "";
        // 2097153 bytes is about 2.000001 MB. With two decimals both figures in the message read
        // 2.00 MB, although the file is over the limit.
        QTest::newRow("one byte more")
            << "ktp.jpg" << qint64(2097153)
            << "File size (2.00 MB) exceeds maximum allowed size (2.00 MB)";
        // Only 1024 bytes, so the extension must be the cause: the format check is case-sensitive.
        QTest::newRow("upper-case extension")
            << "scan.JPG" << qint64(1024) << "Invalid file format";
    }
    void photoLimits()
    {
        QFETCH(QString, fileName);
        QFETCH(qint64, size);
        QFETCH(QString, error);
        pick("ktpPhotoPicker", fileName, size);
        auto *picker = find<FilePickerComponent>("ktpPhotoPicker");
        // One expected error decides three things: the message shown, whether the view model keeps
        // the file, and whether the step can go on. A refused file must not be held.
        QCOMPARE(picker->error().value_or(QString()), error);
        QCOMPARE(m_screen->stepOneVm()->ktpFile()->value().has_value(), error.isEmpty());
        QCOMPARE(stepButton()->params().isDisabled, !error.isEmpty());
    }

    // Without a selfie only the OCR runs; with one the comparison follows with
    // the OCR's id; a failing comparison clears the photos and sends no event.
    void stepOne_data()
    {
        QTest::addColumn<bool>("selfie");
        QTest::addColumn<bool>("compareFails");
        // The event carries 1 when a selfie was uploaded and 2 when it was not.
        QTest::addColumn<int>("swafoto"); // the event's value; 0: no event
        QTest::newRow("KTP photo only") << false << false << 2;
        QTest::newRow("with a selfie") << true << false << 1;
        QTest::newRow("comparison fails") << true << true << 0;
    }
    void stepOne()
    {
        QFETCH(bool, selfie);
        QFETCH(bool, compareFails);
        QFETCH(int, swafoto);
        // Only the comparison fails. The OCR before it still succeeds, so its request is counted
        // once in each row.
        if (compareFails)
            backend().switches().set("POST", "/face-compare", FailureSwitch::htmlBody(500));
        pick("ktpPhotoPicker", "ktp.jpg");
        if (selfie)
            pick("ktpSelfiePicker", "selfie.png");
        runStepOne();

        QCOMPARE(backend().log().count("POST", "/ocr-ktp"), 1);
        QTRY_COMPARE(backend().log().count("POST", "/face-compare"), selfie ? 1 : 0);
        // prepare() emptied the checks, so the first one is the record this run's OCR created.
        // value(0) gives a default record if there is none, and the comparisons below then fail
        // instead of crashing.
        const QString ocrId =
            backend().withData([](const SampleData &d) { return d.idChecks.checks.value(0).id; });
        if (selfie) {
            const auto compare = backend().log().last("POST", "/face-compare");
            // The comparison has to carry the OCR's id, which ties both requests to the same
            // check. It also sends both photos again.
            QCOMPARE(compare->part("verificationId")->content, ocrId.toUtf8());
            QCOMPARE(compare->part("ktpImage")->fileName, QStringLiteral("ktp.jpg"));
            QCOMPARE(compare->part("selfieImage")->contentType, QStringLiteral("image/png"));
        }
        const QList<QJsonObject> events =
            KtpTest::loggedEvents(backend(), "Success Step 1 KTP Verifikasi");
        if (swafoto == 0) {
            // Ends the failing row here: no success event, both photos cleared, and still on the
            // first step.
            QVERIFY(events.isEmpty());
            QTRY_VERIFY(find("ktpStepOneFailedPopup"));
            QVERIFY(!m_screen->stepOneVm()->ktpFile()->value());
            QVERIFY(!m_screen->stepOneVm()->selfieFile()->value());
            QCOMPARE(m_screen->mainVm()->currentStep(), 0);
            return;
        }
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.at(0).value("Reference ID").toString(), ocrId);
        QCOMPARE(events.at(0).value("Unggah File Swafoto").toInt(), swafoto);
        QCOMPARE(m_screen->mainVm()->currentStep(), 1);
        QVERIFY(find("ktpStepTwoHeader")->isVisible());
        // The selfie's photo on the second step exists only if one was picked; its absence is
        // expected in the other row.
        QCOMPARE(find("ktpStepTwoSelfiePhoto") != nullptr, selfie);
    }

    // The failure popup's close opens the list without asking: the reset
    // cleared the unfinished-form flag.
    void failurePopupOpensTheList()
    {
        backend().switches().set("POST", "/ocr-ktp", FailureSwitch::drop().always());
        pick("ktpPhotoPicker", "ktp.jpg");
        runStepOne();
        QTRY_VERIFY(find("ktpStepOneFailedPopup"));
        QVERIFY(!flag());
        find<QWidget>("ktpStepOneFailedPopup")->findChild<Button *>()->click();
        // Compares the newest page name. value() returns an empty string if the list is empty, so
        // the retrying comparison can wait without an out-of-range access.
        QTRY_COMPARE(m_window->pageNames().value(m_window->pageNames().size() - 1),
                     IdVerificationActivityListRoute::name());
    }

    // Replies that end step one as a failure, however they fail.
    void stepOneFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FailureSwitch>("failure");
        // A success status is not enough in itself: 202 with an empty object must still count as a
        // failed OCR.
        QTest::newRow("OCR 202") << "/ocr-ktp" << FailureSwitch::cannedBody(202, "{}");
        // Has the id, status, name and birth date and lacks only the nik, so the row shows that
        // this one field is required.
        QTest::newRow("OCR without nik")
            << "/ocr-ktp"
            << FailureSwitch::cannedBody(
                   201, R"({"id":"x","status":1,"name":"A","birthDate":"01-01-1990"})");
        QTest::newRow("OCR 422") << "/ocr-ktp" << FailureSwitch::jsonError(422, "x", "y");
        // Status 200 and "ok", but the payload is null. The comparison must judge the payload and
        // not just the status.
        QTest::newRow("comparison without payload")
            << "/face-compare"
            << FailureSwitch::cannedBody(200, R"({"status":"ok","message":"m","payload":null})");
    }
    void stepOneFailures()
    {
        QFETCH(QString, path);
        QFETCH(FailureSwitch, failure);
        backend().switches().set("POST", path, failure);
        pick("ktpPhotoPicker", "ktp.jpg");
        // The selfie is needed so that the /face-compare row gets as far as its request. The OCR
        // rows fail before it.
        pick("ktpSelfiePicker", "selfie.jpg");
        runStepOne();
        QTRY_VERIFY(find("ktpStepOneFailedPopup"));
        QVERIFY(!FullScreenLoading::isShowing(m_screen));
        QVERIFY(!m_screen->stepOneVm()->ktpFile()->value());
    }

    // A photo deleted after its pick: nothing is sent, the popup names the
    // file to pick again (not an unclear photo), and its close leaves the
    // page as it was with the other pick.
    void photoDeletedBeforeSending_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("kept");
        QTest::newRow("KTP photo") << "ktp.jpg"
                                   << "selfie.png";
        QTest::newRow("selfie") << "selfie.png"
                                << "ktp.jpg";
    }
    void photoDeletedBeforeSending()
    {
        QFETCH(QString, gone);
        QFETCH(QString, kept);
        pick("ktpPhotoPicker", "ktp.jpg");
        pick("ktpSelfiePicker", "selfie.png");
        // Deleted after both picks were accepted, so the loss can only be noticed when the step
        // reads the files for sending.
        QVERIFY(QFile::remove(m_files.filePath(gone)));
        // Remembered before the run, to show later that closing the popup opened no other page.
        const QStringList pages = m_window->pageNames();
        runStepOne();
        QTRY_VERIFY(find("fileGonePopup"));
        QVERIFY(!find("ktpStepOneFailedPopup"));
        QCOMPARE(find<QLabel>("fileGonePopupText")->text(),
                 AppCopy::instance().tr("file_gone.message").replace("{name}", gone));
        // Either photo gone stops the step before its first (charged) request.
        QCOMPARE(backend().log().count("POST", "/ocr-ktp"), 0);
        QCOMPARE(backend().log().count("POST", "/face-compare"), 0);
        find<QWidget>("fileGonePopup")->findChild<Button *>()->click();
        QTRY_VERIFY(!find("fileGonePopup"));
        QCOMPARE(m_window->pageNames(), pages);
        QCOMPARE(m_screen->mainVm()->currentStep(), 0);
        SubmissionKtpStepOneVm *one = m_screen->stepOneVm();
        // Maps the row's names to the two picks. In the "KTP photo" row gone is ktp.jpg, so
        // keptPick is the selfie and gonePick the KTP photo. Only the lost pick is emptied.
        PickedFileNotifier *keptPick = kept == "ktp.jpg" ? one->ktpFile() : one->selfieFile();
        PickedFileNotifier *gonePick = gone == "ktp.jpg" ? one->ktpFile() : one->selfieFile();
        QVERIFY(keptPick->value());
        QCOMPARE(keptPick->value()->fileName, kept);
        QVERIFY(!gonePick->value());
    }

    void stepTwoIsPrefilledAndSendsTheDateBack()
    {
        passStepOne();
        SubmissionKtpStepTwoVm *two = m_screen->stepTwoVm();
        QCOMPARE(two->nikController()->text(), QStringLiteral("3174091708900001"));
        QCOMPARE(two->nameController()->text(), QStringLiteral("BUDI SANTOSO"));
        // The form shows the date with the month spelled out, while the request must carry
        // 17-08-1990. Together with the check after sending, this covers the conversion in both
        // directions.
        QCOMPARE(two->dobController()->text(), QStringLiteral("17 Agustus 1990"));
        QVERIFY(!stepButton()->params().isDisabled);
        submitStepTwo();
        const auto verify = backend().log().last("POST", "/identity-verification/verify");
        QVERIFY(verify);
        QCOMPARE(verify->json().value("dob").toString(), QStringLiteral("17-08-1990"));
        QTRY_VERIFY(find<AnalisaKtpDetailPopup>("ktpDetailPopup"));
        QCOMPARE(KtpTest::loggedEvents(backend(), "Submit KTP Verifikasi").size(), 1);
    }

    // The single check's result popup holds the keyboard: it has the focus
    // once its answer shows, Tab and Shift+Tab go round its own controls (its
    // cross, "Tutup", "Unduh") and never to the page behind, and Escape closes
    // it as its cross does, on to the check list.
    void resultPopupHoldsTheKeyboard()
    {
        // Key presses and focusWidget() need an active window, so the test waits for that before
        // it looks at the focus.
        m_window->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window->window.get()));
        passStepOne();
        submitStepTwo();
        QTRY_VERIFY(find<AnalisaKtpDetailPopup>("ktpDetailPopup"));
        QWidget *popup = find("ktpDetailPopup");
        // The download button shows once the answer is in, and the tab stops are collected only
        // after that. Collected earlier, they could lack it.
        QTRY_VERIFY(find("ktpDetailDownload") && find("ktpDetailDownload")->isVisible());
        QTRY_VERIFY(popup->isAncestorOf(QApplication::focusWidget()));
        const QList<QWidget *> stops = FocusOrder::tabStops(popup);
        for (const char *name : {"ktpDetailCardClose", "ktpDetailClose", "ktpDetailDownload"})
            QVERIFY2(stops.contains(find(QLatin1String(name))), name);
        for (const bool backwards : {false, true}) {
            QSet<QWidget *> reached;
            // Twice round: three stops mean six presses. That passes the end of the chain, where
            // focus would slip to the page behind if the popup did not hold it.
            for (int i = 0; i < 2 * stops.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(),
                                Qt::Key_Tab,
                                backwards ? Qt::ShiftModifier : Qt::NoModifier);
                QVERIFY2(popup->isAncestorOf(QApplication::focusWidget()),
                         qPrintable(QApplication::focusWidget()->objectName()));
                reached << QApplication::focusWidget();
            }
            // Equal sets mean that every stop can be reached by keyboard in this direction and
            // that focus landed nowhere else.
            QCOMPARE(reached, QSet<QWidget *>(stops.cbegin(), stops.cend()));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!find("ktpDetailPopup"));
        QTRY_COMPARE(m_window->pageNames().value(m_window->pageNames().size() - 1),
                     IdVerificationActivityListRoute::name());
    }

    void fifteenDigitNikIsFlaggedAtOnce()
    {
        // Set before the first step runs, because the OCR answer is built from it. The short NIK
        // then arrives by prefill and not by typing.
        backend().withData([](SampleData &d) { d.idChecks.nextNik = "317409170890000"; });
        passStepOne();
        QCOMPARE(m_screen->stepTwoVm()->nikController()->text(), QStringLiteral("317409170890000"));
        // Nobody has edited the field, so this shows that prefilled values are validated as well
        // and block sending.
        QTRY_VERIFY(fieldError("ktpNikInput").endsWith(" harus 16 digit"));
        QVERIFY(stepButton()->params().isDisabled);
    }

    void nikTakesDigitsOnlyUpTo16()
    {
        passStepOne();
        auto *nik = find<Input>("ktpNikInput");
        TextEditingController *text = m_screen->stepTwoVm()->nikController();
        text->clear();
        // Typed as key presses so that the input's own filtering is used. Dropping "ab" leaves 18
        // digits, 123456789012345678, and the cut at 16 gives 1234567890123456.
        QTest::keyClicks(nik->lineEdit(), "12ab3456789012345678");
        QCOMPARE(text->text(), QStringLiteral("1234567890123456"));
    }

    void emptyNameDisablesSubmit()
    {
        passStepOne();
        m_screen->stepTwoVm()->nameController()->clear();
        // The button is still enabled right after the change, because validation waits for its
        // delay. Checking both sides of the advance pins down that order.
        QVERIFY(!stepButton()->params().isDisabled);
        m_timers->advance(SubmissionKtpStepTwoVm::kValidationDelayMs);
        QVERIFY(stepButton()->params().isDisabled);
        QVERIFY(!fieldError("ktpNameInput").isEmpty());
    }

    void backAndForwardKeepTheSteps()
    {
        passStepOne(true);
        m_screen->stepTwoVm()->nameController()->setText("BUDI");
        // Moves through the view model directly, not the step button, so going forward again runs
        // no OCR. The request count at the end confirms it.
        m_screen->mainVm()->previousStep();
        QCOMPARE(m_screen->mainVm()->currentStep(), 0);
        QVERIFY(m_screen->stepOneVm()->ktpFile()->value());
        QVERIFY(m_screen->stepOneVm()->selfieFile()->value());
        m_screen->mainVm()->nextStep();
        QCOMPARE(m_screen->mainVm()->currentStep(), 1);
        QCOMPARE(m_screen->stepTwoVm()->nameController()->text(), QStringLiteral("BUDI"));
        QCOMPARE(backend().log().count("POST", "/ocr-ktp"), 1);
    }

    // The unfinished-form flag after each kind of change.
    void unfinishedFormFlag_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("flagAfter");
        QTest::newRow("selfie picked") << "pickSelfie" << true;
        QTest::newRow("KTP photo picked, then removed") << "pickAndRemove" << false;
        QTest::newRow("step one reset") << "resetStepOne" << false;
        QTest::newRow("moved to step two") << "stepTwo" << true;
        // Going back keeps the photos and the form, so there is still work to lose.
        QTest::newRow("moved back to step one") << "back" << true;
        QTest::newRow("step two emptied") << "emptyStepTwo" << false;
        // A photo is picked first, so the false here comes from the switch to bulk clearing it and
        // not from a page that was empty all along.
        QTest::newRow("bulk chosen") << "bulk" << false;
        QTest::newRow("verification sent") << "sent" << false;
    }
    void unfinishedFormFlag()
    {
        QFETCH(QString, action);
        QFETCH(bool, flagAfter);
        SubmissionKtpStepOneVm *one = m_screen->stepOneVm();
        SubmissionKtpStepTwoVm *two = m_screen->stepTwoVm();
        if (action == "pickSelfie") {
            pick("ktpSelfiePicker", "selfie.jpg");
        } else if (action == "pickAndRemove") {
            pick("ktpPhotoPicker", "ktp.jpg");
            one->ktpFile()->setValue(std::nullopt);
        } else if (action == "resetStepOne") {
            pick("ktpPhotoPicker", "ktp.jpg");
            one->reset();
        } else if (action == "stepTwo") {
            passStepOne();
        } else if (action == "back") {
            passStepOne();
            m_screen->mainVm()->previousStep();
        } else if (action == "emptyStepTwo") {
            passStepOne();
            // All three fields are emptied, since the row expects the flag to drop once nothing is
            // left on the second step.
            two->nikController()->clear();
            two->nameController()->clear();
            two->dobController()->clear();
        } else if (action == "bulk") {
            pick("ktpPhotoPicker", "ktp.jpg");
            find<RadioButtonGroup>("ktpVerificationType")->options().at(1)->click();
            QVERIFY(!one->ktpFile()->value());
        } else if (action == "sent") {
            // The form starts again empty behind the result.
            passStepOne();
            submitStepTwo();
            QTRY_VERIFY(find<AnalisaKtpDetailPopup>("ktpDetailPopup"));
            QCOMPARE(m_screen->mainVm()->currentStep(), 0);
            QVERIFY(!one->ktpFile()->value());
            QVERIFY(two->nikController()->text().isEmpty());
        }
        // Read straight after the action, with no waiting, so the flag has to be up to date at
        // once.
        QCOMPARE(flag(), flagAfter);
    }

    // A failed verification is reported as such and the form stays for another
    // try; no placeholder check is opened.
    void failedVerificationKeepsTheForm_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("popup");
        // A refusal says the server's reason, never that the server is down.
        QTest::newRow("422 without payload")
            << FailureSwitch::cannedBody(422, R"({"status":"error","message":"x"})")
            << "refusalPopup";
        QTest::newRow("server fault") << FailureSwitch::withStatus(500) << "serverErrorPopup";
        // The check left whole and its answer was lost: it may have been taken
        // (and charged), so the popup says so and leads to the list.
        QTest::newRow("dropped") << FailureSwitch::drop().always() << "maybeReceivedPopup";
        // Answered but unreadable: it was sent, so not "not sent" either.
        QTest::newRow("unreadable") << FailureSwitch::htmlBody(200) << "submissionUnreadablePopup";
    }
    void failedVerificationKeepsTheForm()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, popup);
        passStepOne();
        // Set after the first step has passed; only the final request fails.
        backend().switches().set("POST", "/identity-verification/verify", failure);
        submitStepTwo();
        QTRY_VERIFY(find(popup));
        // No row names globalErrorPopup, so this requires it to be absent: the specific popup must
        // not come together with the general one.
        QCOMPARE(find("globalErrorPopup") != nullptr, popup == "globalErrorPopup");
        if (popup == "refusalPopup")
            QCOMPARE(find<QLabel>("refusalPopupText")->text(), QStringLiteral("x"));
        // Exactly one request, because a repeat might submit the check twice. Nothing may be
        // retried without the user.
        QCOMPARE(backend().log().count("POST", "/identity-verification/verify"), 1);
        QVERIFY(!find("ktpDetailPopup"));
        QCOMPARE(backend().log().count("GET", "/identity-verification/detail"), 0);
        // The form still holds what was entered, so the user can send again without repeating the
        // first step.
        QCOMPARE(m_screen->stepTwoVm()->nikController()->text(),
                 QStringLiteral("3174091708900001"));
        // The submit event is logged once even though the verification failed; it records the
        // attempt and not its success.
        QCOMPARE(KtpTest::loggedEvents(backend(), "Submit KTP Verifikasi").size(), 1);
    }

    // An OCR date in another form is shown as received; at submission nothing
    // is sent and the field empties, so its required message asks for a date.
    void unreadableBirthDate()
    {
        // Year first with slashes, unlike the 17-08-1990 that a request carries, so it cannot be
        // converted for sending.
        backend().withData([](SampleData &d) { d.idChecks.nextBirthDate = "1990/08/17"; });
        passStepOne();
        QCOMPARE(m_screen->stepTwoVm()->dobController()->text(), QStringLiteral("1990/08/17"));
        // submitStepTwo() requires an enabled button, so this also shows that validation lets the
        // unreadable date through and that only sending catches it.
        submitStepTwo();
        QCOMPARE(backend().log().count("POST", "/identity-verification/verify"), 0);
        QVERIFY(m_screen->stepTwoVm()->dobController()->text().isEmpty());
        // The field was emptied by the attempt to send; its required message and the disabled
        // button follow only after the validation delay.
        m_timers->advance(SubmissionKtpStepTwoVm::kValidationDelayMs);
        QVERIFY(!fieldError("ktpDobInput").isEmpty());
        QVERIFY(stepButton()->params().isDisabled);
    }
};

QTEST_MAIN(TestSubmissionKtp)
#include "tst_submission_ktp.moc"
