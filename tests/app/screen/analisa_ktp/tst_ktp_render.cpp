/*
 * Walks the KTP check pages and their popups through a chosen set of states against a test backend
 * and saves a PNG of each one. The tests run once per window size; the size's row name ends up in
 * the file name. A test usually calls open() for a fresh window, changes the page through its
 * widgets or view models, waits for the change to show, then calls save(), or saveWithPopups()
 * when separate popup windows belong in the picture. Time stands still unless a test advances
 * m_timers, so delayed validation and the fake download move only when told to. Some layout checks
 * run along the way, so a run can fail as well as draw.
 */
#include "app/components/global/global_layout.h"
#include "app/components/shared/consent_letter/collapsible_guide.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/datatable_grid.h"
#include "app/components/shared/datepicker/calendar_popup.h"
#include "app/components/shared/datepicker/datepicker2.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/file_picker/save_file_chooser.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/field_box.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/verification/hasil_kolektif_ktp_popup.h"
#include "app/components/shared/verification/hasil_kolektif_ktp_popup_vm.h"
#include "app/components/shared/verification/unduh_hasil_verifikasi_menu.h"
#include "app/screen/analisa_ktp/activity_list/id_verification_activity_list_screen.h"
#include "app/screen/analisa_ktp/activity_list/id_verification_activity_list_vm.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/analisa_ktp_detail_popup.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/analisa_ktp_detail_popup_vm.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/ktp_photo_view.h"
#include "app/screen/analisa_ktp/submission_ktp/step_two/submission_ktp_step_two_vm.h"
#include "app/screen/analisa_ktp/submission_ktp/submission_ktp_main_screen.h"
#include "app/screen/analisa_ktp/submission_ktp/submission_ktp_main_vm.h"
#include "app/widgets/button.h"
#include "ktp_test_fixture.h"
#include "support/manual_timers.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/table_checks.h"
#include "utils/app_clock.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

/*
 * Not a check: renders the KTP check page and its popups to PNG files
 * (KTP_RENDER_DIR) at the usual window sizes, for a look by eye.
 */
class TestKtpRender : public BackendTestCase
{
    Q_OBJECT

private:
    // Holds the files written for the pickers. The directory and its contents are removed when the
    // test object is destroyed.
    QTemporaryDir m_files;
    // Set its answer before calling pickFile(), since that answer is the file the picker receives.
    // prepare() installs a pointer to this member.
    AnsweringOpenChooser m_chooser;
    // Declared before m_window so that, with members destroyed in reverse order, the window and
    // its widgets go while the timers still exist. cleanup() keeps the same order by hand.
    std::unique_ptr<ManualTimers> m_timers;
    std::unique_ptr<SignedInWindow> m_window;
    // A QPointer, so it turns null once the page is deleted instead of dangling after the window
    // is reset.
    QPointer<SubmissionKtpMainScreen> m_screen;

    // Signs in and replaces the sample checks with a default-constructed set, so records appended
    // by result() in one run do not show up in the next.
    void prepare() override
    {
        KtpTest::signIn(env());
        backend().withData([](SampleData &data) { data.idChecks = IdVerificationSamples(); });
        FileChooser::install(&m_chooser);
    }

    // The old window is dropped first, and the new timers are made before the new window, so
    // nothing in the new page starts on real time. Call it before using m_window or m_screen.
    void open(QSize size)
    {
        m_window.reset();
        m_timers = std::make_unique<ManualTimers>();
        m_window = std::make_unique<SignedInWindow>(size);
        m_screen = new SubmissionKtpMainScreen;
        QVERIFY(m_window->show(m_screen));
    }

    // The file name joins the name with the current data row: "step1_empty" in row "1366x768"
    // becomes step1_empty_1366x768.png. Callers therefore need a _data function, or pictures of
    // different runs would overwrite each other. KTP_RENDER_DIR has to be a string literal, as it
    // is joined to the pattern at compile time.
    void save(const QString &name)
    {
        // Settling comes before the checks and the grab, so that both look at the same finished
        // state.
        Settle::all();
        CHECK_TABLES(m_window->window.get());
        QDir().mkpath(QStringLiteral(KTP_RENDER_DIR));
        CHECK_SHOT(m_window->window.get());
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(m_window->window->grab().save(
            QStringLiteral(KTP_RENDER_DIR "/%1_%2.png").arg(name, tag)));
    }

    // The window with the app's own popup windows (menus, pickers) drawn over
    // it where they stand.
    void saveWithPopups(const QString &name)
    {
        Settle::all();
        QDir().mkpath(QStringLiteral(KTP_RENDER_DIR));
        QWidget *window = m_window->window.get();
        CHECK_SHOT(window);
        // grab() draws the window and its child widgets only. A menu or calendar is a top-level
        // window of its own and would be absent from the picture, which is why it is painted on
        // below.
        QPixmap shot = window->grab();
        QPainter painter(&shot);
        // The popup that has the keyboard is the one opened last, on top.
        QList<QWidget *> popups;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top == window || !top->isVisible() || !(top->windowFlags() & Qt::Popup))
                continue;
            // The list is painted from first to last, so the last entry lies on top. The active
            // popup is appended and the others are prepended, which keeps it last whatever order
            // topLevelWidgets() returns.
            if (top == QApplication::activePopupWidget())
                popups.append(top);
            else
                popups.prepend(top);
        }
        // Goes through global coordinates to place each popup. One at global (700, 400) over a
        // window whose origin is at (100, 50) is drawn at (600, 350); what lies beyond the
        // window's edge is cut off.
        for (QWidget *top : popups)
            painter.drawPixmap(window->mapFromGlobal(top->mapToGlobal(QPoint())), top->grab());
        // Ends painting on the pixmap before it is read for saving.
        painter.end();
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(shot.save(QStringLiteral(KTP_RENDER_DIR "/%1_%2.png").arg(name, tag)));
    }

    // Writes a 4096-byte file under the given name and lets the named picker choose it. The events
    // are processed so that queued updates have run before the caller looks at the page.
    void pick(const QString &picker, const QString &name)
    {
        m_chooser.answer = {KtpTest::writeFile(m_files, name, 4096)};
        m_window->find<FilePickerComponent>(picker)->pickFile();
        QCoreApplication::processEvents();
    }

    // Tests also call this inside QTRY_VERIFY to wait for a button, so a null result there just
    // means "not there yet".
    Button *button(const QString &name) { return m_window->find<Button>(name); }

    // Takes the single check from two picked photos to the second step. The step button only opens
    // a question; the requests start from its confirm button.
    void toStepTwo()
    {
        pick("ktpPhotoPicker", "ktp.png");
        pick("ktpSelfiePicker", "selfie.png");
        button("ktpStepButton")->click();
        QTRY_VERIFY(button("ktpStepOneConfirmButton"));
        button("ktpStepOneConfirmButton")->click();
        // Steps count from 0, so 1 is the second step. The page gets there only after the backend
        // has answered, hence the retrying comparison.
        QTRY_COMPARE(m_screen->mainVm()->currentStep(), 1);
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_screen));
        // The second step checks its fields after a delay. Without this advance a shot would show
        // the form before its validation had run.
        m_timers->advance(SubmissionKtpStepTwoVm::kValidationDelayMs);
    }

    // Shared rows for the _data functions. The row names double as file name suffixes, so they
    // must stay unique and valid in a file name.
    void sizes()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }

    // Stores a check with the given detail and opens its result popup. The id comes from the
    // list's size before the append: with two checks stored, the new one is VRF-R2, so successive
    // calls get different ids.
    AnalisaKtpDetailPopup *result(const QJsonObject &detail)
    {
        const QString id = backend().withData([&](SampleData &data) {
            IdCheckRecord check;
            check.id = QStringLiteral("VRF-R%1").arg(data.idChecks.checks.size());
            check.bizId = data.bank.bizId;
            check.detail = detail;
            data.idChecks.checks.append(check);
            return check.id;
        });
        auto *popup = new AnalisaKtpDetailPopup(id);
        m_window->layer->showDialog(popup);
        // First waits for the popup to appear, then for the loading cover to go. qWaitFor() is
        // used because the QTRY macros leave with a bare return, which does not compile in a
        // function that returns a value.
        const bool ready =
            QTest::qWaitFor([popup] { return popup->isVisible(); }) && QTest::qWaitFor([this] {
                return !FullScreenLoading::isShowing(m_window->window.get());
            });
        // qFail() records the failure but does not leave the function, so the popup is still
        // returned to the caller.
        if (!ready)
            QTest::qFail("the popup did not finish loading", __FILE__, __LINE__);
        return popup;
    }

    // Clicks 10 pixels in from the top left corner, so the widget has to be larger than that in
    // both directions.
    void tap(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, 10)); }

private Q_SLOTS:
    // Qt Test calls this after each data row, also after a failed one. The window goes before the
    // timers its widgets may still be using.
    void cleanup()
    {
        m_window.reset();
        m_timers.reset();
    }

    void stepOne_data() { sizes(); }
    void stepOne()
    {
        QFETCH(QSize, size);
        open(size);
        save("step1_empty");
        pick("ktpPhotoPicker", "ktp.png");
        // The upper-case extension is what gets this pick refused; 100 bytes is far below the size
        // limit. The shot shows an accepted and a refused pick side by side.
        m_chooser.answer = {KtpTest::writeFile(m_files, "selfie.JPG", 100)};
        m_window->find<FilePickerComponent>("ktpSelfiePicker")->pickFile();
        QCoreApplication::processEvents();
        save("step1_picked_refused");
        m_window->find<QWidget>("ktpGuideKtp")->findChild<QAbstractButton *>()->click();
        save("step1_guide_open");
        // The refused selfie does not hold this up, because the step needs only the KTP photo.
        button("ktpStepButton")->click();
        QTRY_VERIFY(button("ktpStepOneConfirmButton"));
        save("step1_confirm_popup");
    }

    void stepOneFailed_data() { sizes(); }
    void stepOneFailed()
    {
        QFETCH(QSize, size);
        open(size);
        // The failure has to be in place before the confirm click, which sends the OCR request.
        // The page itself opens normally.
        backend().switches().set("POST", "/ocr-ktp", FailureSwitch::withStatus(500));
        pick("ktpPhotoPicker", "ktp.png");
        button("ktpStepButton")->click();
        QTRY_VERIFY(button("ktpStepOneConfirmButton"));
        button("ktpStepOneConfirmButton")->click();
        QTRY_VERIFY(m_window->find("ktpStepOneFailedPopup"));
        save("step1_failed_popup");
    }

    void stepTwo_data() { sizes(); }
    void stepTwo()
    {
        QFETCH(QSize, size);
        open(size);
        toStepTwo();
        save("step2_valid");
        button("ktpStepButton")->click();
        QTRY_VERIFY(button("ktpSubmitPopupConfirm"));
        save("step2_submit_popup");
        m_window->find<QWidget>("ktpSubmitPopupCardClose")->findChild<QWidget *>();
        // closeDialogOf() finds the dialog from a widget inside it. The question is closed without
        // confirming, so nothing is sent and the form stays for the next shot.
        ModalLayer::closeDialogOf(button("ktpSubmitPopupConfirm"));
        // Fifteen digits, one short of a full NIK. Together with the emptied name this shows two
        // field errors in one picture once the delay has passed.
        m_screen->stepTwoVm()->nikController()->setText("317409170890000");
        m_screen->stepTwoVm()->nameController()->clear();
        m_timers->advance(SubmissionKtpStepTwoVm::kValidationDelayMs);
        save("step2_invalid");
    }

    void resultPopup_data() { sizes(); }
    void resultPopup()
    {
        QFETCH(QSize, size);
        open(size);
        const QString base = backend().baseUrl();
        // Detail of a check in which everything matches; the later case is copied from it. The
        // image addresses are joined straight to the base address, so that has to end with a
        // slash.
        const QJsonObject verified{
            {"nik", "3174091708900001"},
            {"isNikVerified", true},
            {"name", "BUDI SANTOSO"},
            {"userName", "Ayu Lestari"},
            {"isNameVerified", true},
            {"dob", "17-08-1990"},
            {"isBirthDateVerified", true},
            {"ktpImageUrl", base + "images/ktp/a.png"},
            {"selfieImageUrl", base + "images/stream/selfie/a.png"},
            {"selfieImageName", "selfie.png"},
            {"similarityStatus", true},
            {"selfieImageLiveness", QJsonObject{{"score", 96}, {"is_live", true}}},
            {"createdAt", "2025-03-01T03:05:00Z"}};
        AnalisaKtpDetailPopup *popup = result(verified);
        save("result_verified");
        tap(m_window->find<QWidget>("ktpDetailKtpToggle"));
        tap(m_window->find<QWidget>("ktpDetailSelfieToggle"));
        // The photos load after their toggles are opened. Waiting for both states keeps a
        // half-loaded picture out of the shot.
        QTRY_COMPARE(popup->ktpPhoto()->state(), KtpPhotoView::State::loaded);
        QTRY_COMPARE(popup->selfiePhoto()->state(), KtpPhotoView::State::loaded);
        save("result_photos_open");
        ModalLayer::closeDialogOf(popup);

        QJsonObject notVerified = verified;
        // Only some answers are turned round. The NIK and birth date stay verified, so the popup
        // shows good and bad results together.
        notVerified.insert("isNameVerified", false);
        notVerified.insert("similarityStatus", false);
        notVerified.insert("selfieImageLiveness", QJsonObject{{"score", 12}, {"is_live", false}});
        notVerified.insert("ktpImageUrl", base + "images/broken.png");
        result(notVerified);
        save("result_not_verified");
        ModalLayer::closeDialogOf(m_window->find<QWidget>("ktpDetailPopup"));

        // No record has this id, which gives the popup's state without data. It is built directly
        // because result() would store a record first.
        auto *none = new AnalisaKtpDetailPopup(QStringLiteral("VRF-NONE"));
        m_window->layer->showDialog(none);
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
        save("result_no_data");
    }

    void activityList_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void activityList()
    {
        QFETCH(QSize, size);
        const QString bizId = backend().withData([](SampleData &d) { return d.bank.bizId; });
        backend().withData(
            [&](SampleData &d) { d.idChecks = IdVerificationSamples::standard(bizId); });
        // Pins the app's date to 5 August 2025, 10:00, before the page is built, so that anything
        // drawn from the current date is the same in every run. The source is put back at the end.
        AppClock::setSource([] { return QDateTime(QDate(2025, 8, 5), QTime(10, 0)); });
        m_window.reset();
        m_timers = std::make_unique<ManualTimers>();
        m_window = std::make_unique<SignedInWindow>(size);
        IdVerificationActivityListVm vm;
        QWidget *page = IdVerificationActivityListScreen::page(&vm);
        auto *screen = page->findChild<IdVerificationActivityListScreen *>();
        QVERIFY(m_window->show(page));
        QTRY_VERIFY(!vm.items().isEmpty());
        QTRY_VERIFY(!vm.isLoading());
        // Sorting comes after the first load has finished and is followed by its own wait, so the
        // shot shows the sorted rows.
        vm.onSort(IdVerificationActivityListVm::kSortableColumn);
        QTRY_VERIFY(!vm.isLoading());
        m_window->find<QAbstractButton>("ktpListCopy2")->click();
        save("list_sorted_snackbar");
        CHECK_TEXTS(screen);
        screen->table()->grid()->heading(5)->click();
        QTRY_VERIFY(m_window->find<QWidget>("ktpStatusLegend"));
        save("list_status_legend");
        // Matters most in the 1024x640 row, where a legend opened from a heading has the least
        // room.
        CHECK_INSIDE(m_window->find<QWidget>("ktpStatusLegend"), m_window->window.get());
        ModalLayer::closeDialogOf(m_window->find<QWidget>("ktpStatusLegend"));

        // Held in a QPointer because closing popups can delete the panel before the test is done
        // with it; the end of the test checks for that.
        QPointer<UnduhHasilVerifikasiPanel> panel = screen->downloadMenu()->open();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        saveWithPopups("range_empty");
        // The days as the calendar writes them (a calendar closed over the
        // panel would make the offscreen platform close every popup).
        const QString pattern = QStringLiteral("d MMMM yyyy");
        // Sets the field's text and reports the date separately, because choosing a day in the
        // calendar does both. The shot needs the text, and the download needs the dates.
        panel->startController()->setText(Datepicker2::dayText(QDate(2025, 3, 3), pattern));
        panel->onStartDateChanged(QDate(2025, 3, 3));
        panel->endController()->setText(Datepicker2::dayText(QDate(2025, 3, 10), pattern));
        panel->onEndDateChanged(QDate(2025, 3, 10));
        saveWithPopups("range_filled");
        CHECK_TEXTS(panel);
        // Downloading: the save dialog answers (cancelled) only once the test
        // moves time on, after the shot.
        struct Waiting : SaveFileChooser
        {
            QObject guard;
            QCoro::Task<std::optional<QString>> saveFile(QWidget *, QString, QString) override
            {
                // The same 1000 ms that the test advances further down. Until then the download
                // stays in its waiting state long enough to be drawn.
                co_await AppTimer::sleep(1000, &guard);
                co_return std::nullopt;
            }
        };
        Waiting waiting;
        // Installs a pointer to a local object. It must be taken out before this function returns,
        // and only after the download has ended, since the suspended saveFile() still uses its
        // guard.
        SaveFileChooser::install(&waiting);
        panel->handleDownload();
        QTRY_VERIFY(panel->isDownloading());
        saveWithPopups("range_downloading");
        m_timers->advance(1000);
        QTRY_VERIFY(!panel->isDownloading());
        SaveFileChooser::install(nullptr);
        // The to-date's calendar, opened from its field as a user opens it.
        FieldBox *to = panel->endPicker()->box();
        QTest::mouseClick(to, Qt::LeftButton, {}, to->rect().center());
        QPointer<PickerPopup> calendar = panel->endPicker()->openPicker();
        QVERIFY(calendar && QTest::qWaitForWindowExposed(calendar));
        saveWithPopups("range_calendar_open");
        calendar->close();
        // Closing the calendar can take the panel with it, in which case the QPointer is null by
        // now.
        if (panel)
            panel->close();
        AppClock::setSource(nullptr);
    }

    void bulkForm_data() { sizes(); }
    void bulkForm()
    {
        QFETCH(QSize, size);
        open(size);
        // The second option is the bulk check; the first is the single check that a fresh page
        // starts with.
        m_window->find<RadioButtonGroup>("ktpVerificationType")->options().at(1)->click();
        QCoreApplication::processEvents();
        m_window->find<CollapsibleGuide>("ktpBulkGuide")->toggleExpanded();
        save("bulk_form_guide_open");
        m_chooser.answer = {KtpTest::writeFile(m_files, "data.csv", 2048)};
        m_window->find<FilePickerComponent>("ktpBulkPicker")->pickFile();
        QCoreApplication::processEvents();
        save("bulk_form_picked");
        CHECK_TEXTS(m_screen);
    }

    void bulkResult_data() { sizes(); }
    void bulkResult()
    {
        QFETCH(QSize, size);
        open(size);
        auto *loading = new HasilKolektifKtpPopup(new HasilKolektifKtpPopupVM({"VRF-NONE"}));
        m_window->layer->showDialog(loading);
        // Waits only until the request has reached the backend, not for its answer to be shown, so
        // that the popup is caught while loading.
        QTRY_VERIFY(
            !backend().log().find("GET", "/identity-verification/detail/VRF-NONE").isEmpty());
        save("bulk_result_loading");
        ModalLayer::closeDialogOf(loading);

        IdVerificationBulkDetailPayload payload;
        payload.submittedBy = QStringLiteral("Ayu Lestari");
        payload.submissionTime = QStringLiteral("2025-03-01T03:05:00Z");
        // The rows cycle through these by i % 4: row 0 is MATCH, row 1 NOT_MATCH, row 2
        // lower-case, row 3 has no result, and row 4 starts again. The last row, 49, is NOT_MATCH.
        const QStringList results = {"MATCH", "NOT_MATCH", "match", ""};
        for (int i = 0; i < 50; ++i) {
            IdVerificationDetailPayloadData entry;
            // Eleven fixed digits and the index padded to five make the 16 digits of a NIK: i = 7
            // gives 3174091708900007.
            entry.nik = QStringLiteral("31740917089%1").arg(i, 5, 10, QLatin1Char('0'));
            // Row 3 has no name and, by the cycle above, no result either, so one row shows both
            // gaps.
            entry.name = i == 3 ? QString() : QStringLiteral("NASABAH NOMOR %1").arg(i + 1);
            const QString result = results.at(i % 4);
            if (!result.isEmpty())
                entry.verificationResult = result;
            payload.results << entry;
        }
        payload.totalSubmitted = int(payload.results.size());
        auto *vm = new HasilKolektifKtpPopupVM({"VRF-A"});
        auto *popup = new HasilKolektifKtpPopup(vm);
        // The result is set before the dialog is shown, so the popup opens with its list already
        // filled.
        vm->setResult(payload);
        m_window->layer->showDialog(popup);
        QTRY_VERIFY(popup->isVisible());
        save("bulk_result_long_list");
        CHECK_INSIDE(popup, m_window->window.get());
        CHECK_TEXTS(popup);
        // Fifty rows must scroll inside the list instead of stretching the popup. The limit is 30%
        // of the window height: 230 pixels at 768.
        QVERIFY(popup->list()->height() <= int(size.height() * 0.3));
    }
};

QTEST_MAIN(TestKtpRender)
#include "tst_ktp_render.moc"
