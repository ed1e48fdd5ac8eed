/*
 * Drives the bulk verification form and its result popup in a signed-in window against a backend
 * that records requests. prepare() sets up sample data, choosers with preset answers and the
 * window, and cleanup() removes them again. The submission tests run through openBulkMode(),
 * pick() and submit() in that order, each step relying on the state the one before left. Other
 * tests build the popup themselves or call its static text functions, with no form at all.
 */
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/file_picker/save_file_chooser.h"
#include "app/components/shared/popup/click_hold.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/verification/bulk_submission_screen.h"
#include "app/components/shared/verification/bulk_submission_vm.h"
#include "app/components/shared/verification/hasil_kolektif_ktp_popup.h"
#include "app/components/shared/verification/hasil_kolektif_ktp_popup_vm.h"
#include "app/screen/analisa_ktp/submission_ktp/submission_ktp_main_screen.h"
#include "app/widgets/button.h"
#include "ktp_test_fixture.h"
#include "support/answering_save_chooser.h"
#include "support/signed_in_window.h"
#include "support/stray_clicks.h"
#include "support/zone_scope.h"
#include "system/route/app_routes.h"
#include "system/state/context_manager.h"
#include "utils/app_clock.h"
#include "utils/picked_file_notifier.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace {

// Serves both as the key for setting a failure and as the path looked up in the request log, so
// the two cannot drift apart.
const QString kBulk = QStringLiteral("/identity-verification/verify-bulk");
const QString kTemplate = QStringLiteral("/guides/template_verifikasi_ktp_massal.xlsx");

} // namespace

class TestKtpBulk : public BackendTestCase
{
    Q_OBJECT

private:
    // Owned here and rebuilt by prepare(). The screens and popups a test creates are handed to it
    // and not deleted by the test.
    std::unique_ptr<SignedInWindow> m_window;
    // A QPointer because the test does not delete the screen: it turns null once the widget is
    // destroyed.
    QPointer<SubmissionKtpMainScreen> m_screen;
    // Both choosers are installed by address, so they must stay alive until cleanup() has put null
    // in their place.
    AnsweringOpenChooser m_chooser;
    AnsweringSaveChooser m_saver;
    // Lives as long as the test object, so files written by one test are still there in the next.
    QTemporaryDir m_files;

    void prepare() override
    {
        KtpTest::signIn(env());
        // Fresh samples give every test the same starting list, whatever checks were added to the
        // data before.
        backend().withData([](SampleData &data) { data.idChecks = IdVerificationSamples(); });
        FileChooser::install(&m_chooser);
        // Assigning a new object clears the answer, the asked name and the counter in one go. The
        // tests that expect asked to be 0 or 1 count from here.
        m_saver = AnsweringSaveChooser();
        SaveFileChooser::install(&m_saver);
        m_window = std::make_unique<SignedInWindow>(QSize(1366, 900));
    }

    // Has to come before pick() and submit(), which look for widgets of the bulk form. A QVERIFY
    // that fails in a helper leaves only the helper; the calling test goes on.
    void openBulkMode()
    {
        m_screen = new SubmissionKtpMainScreen;
        QVERIFY(m_window->show(m_screen));
        mode(1);
    }

    // Index 0 is the check of one person and index 1 the bulk check, by position among the radio
    // options.
    void mode(int index)
    {
        m_window->find<RadioButtonGroup>("ktpVerificationType")->options().at(index)->click();
        // Lets work queued by the click run before the caller looks at the form.
        QCoreApplication::processEvents();
    }

    // The answer is set before pickFile(), since the picker takes its file from the installed
    // chooser.
    void pick(const QString &name)
    {
        m_chooser.answer = {KtpTest::writeFile(m_files, name, 2048)};
        m_window->find<FilePickerComponent>("ktpBulkPicker")->pickFile();
        // A .pdf is not accepted, so waiting for it to be picked would run into the timeout; for
        // that name the wait ends at once.
        QTRY_VERIFY(m_screen->bulkVm()->isFilePicked() || name.endsWith(".pdf"));
    }

    Button *submitButton() { return m_window->find<Button>("ktpBulkSubmitButton"); }

    // Goes through both clicks, the form's button and the confirm popup. It says nothing about the
    // outcome, so accepted and failed uploads can both use it and check the result themselves.
    void submit()
    {
        submitButton()->click();
        QTRY_VERIFY(m_window->find<Button>("ktpSubmitPopupConfirm"));
        m_window->find<Button>("ktpSubmitPopupConfirm")->click();
        // The request is awaited before the veil. Asking for the veil first could succeed before
        // it was ever shown, and the caller would look too early.
        QTRY_VERIFY(!backend().log().find("POST", kBulk).isEmpty());
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
    }

private Q_SLOTS:
    // Qt Test runs this after every test function and every data row, also after a failed one. The
    // window goes first, while the choosers are still installed; the null clock source undoes the
    // fixed date of theStatementOfAllIds().
    void cleanup()
    {
        m_window.reset();
        FileChooser::install(nullptr);
        SaveFileChooser::install(nullptr);
        AppClock::setSource(nullptr);
    }

    void onlyASpreadsheetEnablesTheButton()
    {
        openBulkMode();
        QVERIFY(m_window->find<QWidget>("bulk_verification")->isVisible());
        QVERIFY(submitButton()->params().isDisabled);
        pick("scan.pdf");
        QVERIFY(submitButton()->params().isDisabled);
        // Nothing is removed between the rounds, so each pick also shows that a new spreadsheet
        // can follow an earlier one.
        for (const char *name : {"daftar.xls", "daftar.xlsx", "data.csv"}) {
            pick(QString::fromLatin1(name));
            QVERIFY2(!submitButton()->params().isDisabled, name);
            // The custom context follows the picked file: true with one, false after it is
            // removed. A context that was never set counts as a default CustomContext.
            QVERIFY(ContextManager::getCustomContext().value_or(CustomContext()).value);
        }
        m_window->find<FilePickerComponent>("ktpBulkPicker")->removeFile();
        QVERIFY(submitButton()->params().isDisabled);
        QVERIFY(!ContextManager::getCustomContext().value_or(CustomContext()).value);
        // Switching to one person and back shows an empty picker.
        pick("data.csv");
        mode(0);
        mode(1);
        QVERIFY(!m_screen->bulkVm()->isFilePicked());
        QVERIFY(submitButton()->params().isDisabled);
    }

    void aSubmissionOpensItsResult()
    {
        openBulkMode();
        pick("data.csv");
        submit();
        // The log keeps every request, so last() takes the upload just sent.
        const RecordedRequest sent = backend().log().find("POST", kBulk).last();
        const RecordedPart *file = sent.part("file");
        QVERIFY(file);
        QCOMPARE(file->fileName, QStringLiteral("data.csv"));
        // The part carries the xlsx type although the file is data.csv: the type does not follow
        // the extension.
        QCOMPARE(
            file->contentType,
            QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
        auto *popup = m_window->find<HasilKolektifKtpPopup>("ktpBulkResultPopup");
        QTRY_VERIFY(popup);
        // The ids are copied out of the backend's data. The comparison below covers the whole
        // list, so the popup must hold exactly these ids in the same order.
        const QStringList issued = backend().withData([](SampleData &d) {
            QStringList ids;
            for (const IdCheckRecord &check : d.idChecks.checks)
                ids << check.id;
            return ids;
        });
        QCOMPARE(popup->vm()->verificationIds(), issued);
        // An accepted upload empties the picker and locks the button, the opposite of what
        // noIdsKeepTheFile() expects after a failure.
        QVERIFY(!m_screen->bulkVm()->isFilePicked());
        QVERIFY(submitButton()->params().isDisabled);
        QTRY_VERIFY(!popup->vm()->isLoading());
        // All ids travel in a single request, joined by commas: ids A and B would ask for
        // detail/A,B once, not for two details.
        QCOMPARE(
            backend().log().find("GET", "/identity-verification/detail/" + issued.join(',')).size(),
            1);
        QCOMPARE(popup->list()->count(), 4);
        QCOMPARE(m_window->find<QLabel>("ktpBulkResultTotal")->text(), QStringLiteral("4"));
        // The exit leads to the check list.
        m_window->find<Button>("ktpBulkResultToList")->click();
        QTRY_VERIFY(!m_window->find<QWidget>("ktpBulkResultPopup"));
        // The last page name is where the user ends up after the popup has closed.
        QCOMPARE(m_window->pageNames().value(m_window->pageNames().size() - 1),
                 IdVerificationActivityListRoute::name());
    }

    void noIdsKeepTheFile_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("popup");
        // Both bodies claim success and come with 201, so neither the status code nor the status
        // field is enough: the ids themselves must be a list with something in it.
        const QByteArray numberIds =
            R"({"status":"success","message":"ok","payload":{"totalRecords":1,"verificationIds":7}})";
        const QByteArray noIds =
            R"({"status":"success","message":"ok","payload":{"totalRecords":0,"verificationIds":[]}})";
        // Refused with a reason: the reason, never the outage text.
        QTest::newRow("400") << FailureSwitch::jsonError(400, "400", "Berkas tidak valid")
                             << "refusalPopup";
        // A bare 503 brings no reason from the backend, so it gets the server error popup and not
        // the refusal one.
        QTest::newRow("server fault") << FailureSwitch::withStatus(503) << "serverErrorPopup";
        // Sent and answered, but without ids to show.
        QTest::newRow("html") << FailureSwitch::htmlBody(200) << "submissionUnreadablePopup";
        QTest::newRow("ids a number")
            << FailureSwitch::cannedBody(201, numberIds) << "submissionUnreadablePopup";
        QTest::newRow("no ids") << FailureSwitch::cannedBody(201, noIds)
                                << "submissionUnreadablePopup";
        // Without a reply nobody can tell whether the file arrived, so this row expects a popup of
        // its own and not a plain error.
        QTest::newRow("no reply") << FailureSwitch::drop().always() << "maybeReceivedPopup";
    }
    void noIdsKeepTheFile()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, popup);
        openBulkMode();
        pick("data.csv");
        // Set after the pick and just before the upload, so only the POST meets the failure.
        backend().switches().set("POST", kBulk, failure);
        submit();
        // The failure is told: the veil going away alone would read as a check
        // still on its way.
        QTRY_VERIFY(m_window->find<QWidget>(popup));
        // The specific popup must be the only one; the global error popup on top would report the
        // same failure twice.
        QVERIFY(!m_window->find<QWidget>("globalErrorPopup"));
        if (popup == "refusalPopup")
            QCOMPARE(m_window->find<QLabel>("refusalPopupText")->text(),
                     QStringLiteral("Berkas tidak valid"));
        QVERIFY(!m_window->find<QWidget>("ktpBulkResultPopup"));
        // The file stays picked and the button stays enabled, so the user can send again without
        // choosing the file anew.
        QVERIFY(m_screen->bulkVm()->isFilePicked());
        QVERIFY(!submitButton()->params().isDisabled);
        backend().switches().clear("POST", kBulk);
    }

    void theTemplate_data()
    {
        // The two columns vary separately: the unwritable row still answers 200, so what fails
        // there is the save and not the download.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("writable");
        QTest::newRow("saved") << 200 << true;
        QTest::newRow("missing") << 404 << true;
        QTest::newRow("unwritable folder") << 200 << false;
    }
    void theTemplate()
    {
        QFETCH(int, status);
        QFETCH(bool, writable);
        openBulkMode();
        QTemporaryDir folder;
        QString path = folder.filePath("template.xlsx");
        if (!writable) {
            // A folder that cannot be made: its name is taken by a file.
            QFile blocker(folder.filePath("blocker"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            // The parent of this path is a regular file, so the save fails whatever rights the
            // user running the test has; a read-only folder would not stop an administrator.
            path = folder.filePath("blocker/template.xlsx");
        }
        m_saver.answer = path;
        if (status != 200)
            backend().switches().set("GET", kTemplate, FailureSwitch::withStatus(status));
        auto *form = m_window->find<BulkSubmissionScreen>("bulkSubmissionScreen");
        form->downloadTemplate();
        QTRY_COMPARE(backend().log().find("GET", kTemplate).size(), 1);
        // A template that did not come says so (a refusal as one); the veil
        // waits for the popup.
        if (status != 200) {
            // QTRY_VERIFY evaluates its expression again on each try, so the assignment inside it
            // repeats the lookup and leaves the found popup here for the click below.
            PopupConfirm *failure = nullptr;
            QTRY_VERIFY((failure = m_window->find<PopupConfirm>("refusalPopup")));
            // An outcome ignores clicks for as long as a double-click takes.
            QTRY_VERIFY(!ClickHold::isHolding(failure));
            QTest::mouseClick(failure->button(), Qt::LeftButton);
        }
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
        const RecordedRequest asked = backend().log().find("GET", kTemplate).first();
        // The template is fetched without a session token or a signature.
        QVERIFY(asked.header("Authorization").isEmpty());
        QVERIFY(asked.header("tc-x-signature").isEmpty());
        if (status != 200) {
            // After a failed download the user is not asked where to save. The count is reliable
            // because prepare() started it at zero.
            QCOMPARE(m_saver.asked, 0);
            return;
        }
        QCOMPARE(m_saver.askedName, QStringLiteral("Template Verifikasi KTP Massal.xlsx"));
        // The file exists just when the folder is writable, and a toast shows just when it is not,
        // so a failed save is told and a good one stays quiet.
        QCOMPARE(QFile::exists(path), writable);
        QCOMPARE(ToastHelper::current() != nullptr, !writable);
        if (!writable) {
            // Hidden files are listed too, so a leftover temporary or partial file would show up
            // beside the blocker.
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("blocker")});
        } else {
            QFile saved(path);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), IdVerificationSamples::bulkTemplate());
        }
    }

    void badges_data()
    {
        // Only the exact upper-case words give green or red. Lower-case "match" and a missing
        // field both end on the grey failed badge, so an unknown answer never looks like a
        // verdict.
        QTest::addColumn<QString>("result"); // "(none)": the field is missing
        QTest::addColumn<QString>("key");
        QTest::addColumn<QColor>("text");
        QTest::newRow("MATCH") << "MATCH"
                               << "ktp_verifikasi_ktp.form.sesuai" << BadgeColorSet::green().text;
        QTest::newRow("NOT_MATCH")
            << "NOT_MATCH"
            << "ktp_verifikasi_ktp.form.tidak_sesuai" << BadgeColorSet::red().text;
        QTest::newRow("match") << "match"
                               << "ktp_verifikasi_ktp.form.failed" << BadgeColorSet::grey().text;
        QTest::newRow("missing") << "(none)"
                                 << "ktp_verifikasi_ktp.form.failed" << BadgeColorSet::grey().text;
    }
    void badges()
    {
        QFETCH(QString, result);
        QFETCH(QString, key);
        QFETCH(QColor, text);
        std::optional<QString> given;
        // The marker becomes an empty optional, which is how badgeFor() is told that the field was
        // absent.
        if (result != QLatin1String("(none)"))
            given = result;
        const HasilKolektifKtpPopupVM::Badge badge = HasilKolektifKtpPopupVM::badgeFor(given);
        QCOMPARE(badge.textKey, key);
        QCOMPARE(badge.colors.text, text);
    }

    void submissionTime_data()
    {
        // 03:05 UTC plus seven hours is 10:05 on the same day. Both rows expect that text; only
        // the machine's zone differs.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("shown");
        // The bank's time, whatever the machine's zone.
        QTest::newRow("UTC+7") << QByteArray("Asia/Jakarta") << "01 Mar 2025, 10:05";
        QTest::newRow("UTC") << QByteArray("UTC") << "01 Mar 2025, 10:05";
    }
    void submissionTime()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, shown);
        ZoneScope scope(zone);
        QCOMPARE(HasilKolektifKtpPopupVM::submissionTimeText("2025-03-01T03:05:00Z"), shown);
        // Text that is no date comes back unchanged and is not replaced by a dash.
        QCOMPARE(HasilKolektifKtpPopupVM::submissionTimeText("kemarin"), QStringLiteral("kemarin"));
    }

    void theStatementOfAllIds()
    {
        // 5 August 2025 by the clock; no signature pair stored yet.
        AppClock::setSource([] { return QDateTime(QDate(2025, 8, 5), QTime(9, 30)); });
        const QStringList ids = {QStringLiteral("VRF-B1"), QStringLiteral("VRF-B2")};
        // The backend needs records for both ids under the signed-in bank, since the statement is
        // requested by id and not built from the payload below.
        backend().withData([&](SampleData &d) {
            for (const QString &id : ids) {
                IdCheckRecord check;
                check.id = id;
                check.bizId = d.bank.bizId;
                check.verified = true;
                d.idChecks.checks.append(check);
            }
        });
        m_screen = new SubmissionKtpMainScreen;
        QVERIFY(m_window->show(m_screen));
        IdVerificationBulkDetailPayload payload;
        payload.submittedBy = QStringLiteral("Ayu Lestari");
        payload.submissionTime = QStringLiteral("2025-03-01T03:05:00Z");
        payload.totalSubmitted = 2;
        payload.results = {IdVerificationDetailPayloadData(), IdVerificationDetailPayloadData()};
        auto *vm = new HasilKolektifKtpPopupVM(ids);
        // The result is put in by hand, so this test needs no upload before it.
        vm->setResult(payload);
        auto *popup = new HasilKolektifKtpPopup(vm);
        m_window->layer->showDialog(popup);
        QTRY_VERIFY(popup->isVisible());
        // The starting point for the same check at the end: without it, a pair left from before
        // could not be told from one kept by the download.
        QVERIFY(!store().getVerifikasiKtpSignature());

        m_saver.answer = m_files.filePath("bulk.pdf");
        m_window->find<Button>("ktpBulkResultDownload")->click();
        // Waiting for the chooser first proves the download has begun; isDownloading() alone could
        // still be false from before the click.
        QTRY_COMPARE(m_saver.asked, 1);
        QTRY_VERIFY(!vm->isDownloading());
        QCOMPARE(m_saver.askedName,
                 QStringLiteral("Surat Keterangan Verifikasi KTP 05 Agu 25.pdf"));
        const RecordedRequest asked =
            backend().log().find("POST", "/identity-verification/pdf-summary/by-ids").last();
        // The ids go out as one comma-joined string. A JSON array would turn into an empty string
        // here and fail the comparison.
        QCOMPARE(asked.json().value("verificationIds").toString(), QStringLiteral("VRF-B1,VRF-B2"));
        QVERIFY(QFile::exists(m_files.filePath("bulk.pdf")));
        // The pair obtained for this download is not kept.
        QCOMPARE(backend().log().find("POST", "/auth/app-generate-signature").size(), 1);
        QVERIFY(!store().getVerifikasiKtpSignature());
        QVERIFY(!store().getVerifikasiKtpToken());
    }

    // A result that does not load says so, never shows rows or badges, and offers
    // another try; the close still leads to the list.
    void aResultThatDoesNotLoadSaysSo()
    {
        // No check with the id VRF-NONE is added to the backend, so the load below is bound to
        // fail.
        m_screen = new SubmissionKtpMainScreen;
        QVERIFY(m_window->show(m_screen));
        HasilKolektifKtpPopup *popup =
            HasilKolektifKtpPopup::open(m_screen, {QStringLiteral("VRF-NONE")});
        const QString path = QStringLiteral("/identity-verification/detail/VRF-NONE");
        QTRY_VERIFY(popup->vm()->loadFailed());
        // Exactly one request: a failed load is not repeated until the user asks for it.
        QCOMPARE(backend().log().find("GET", path).size(), 1);
        QVERIFY(!popup->vm()->isLoading());
        QVERIFY(m_window->find<QWidget>("ktpBulkResultLoadFailed")->isVisible());
        QVERIFY(!m_window->find<QWidget>("ktpBulkResultSpinner")->isVisible());
        QVERIFY(!m_window->find<QWidget>("ktpBulkResultList")->isVisible());
        // The outcome takes clicks once the moment after it appeared has passed.
        QVERIFY(StrayClicks::untilClicksCount(m_window->window.get()));
        QTest::mouseClick(m_window->find<QWidget>("ktpBulkResultRetry"), Qt::LeftButton);
        // The second request is awaited before loadFailed(), which could still be true from the
        // first load.
        QTRY_COMPARE(backend().log().find("GET", path).size(), 2);
        QTRY_VERIFY(popup->vm()->loadFailed());
        m_window->find<QAbstractButton>("ktpBulkResultClose")->click();
        QTRY_VERIFY(!m_window->find<QWidget>("ktpBulkResultPopup"));
        QCOMPARE(m_window->pageNames().value(m_window->pageNames().size() - 1),
                 IdVerificationActivityListRoute::name());
    }
};

QTEST_MAIN(TestKtpBulk)
#include "tst_ktp_bulk.moc"
