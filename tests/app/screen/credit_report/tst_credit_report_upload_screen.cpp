#include "app/app_view.h"
#include "app/components/global/app_drawer.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/file_picker/file_dropzone.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_password.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/upload_form/upload_progress_line.h"
#include "app/route_pages.h"
#include "app/screen/credit_report/credit_report_upload_screen.h"
#include "app/widgets/button.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/talert_notification.h"
#include "data/api/client/api_transfer_timeout.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/backend_test_environment.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/stray_clicks.h"
#include "support/test_support.h"
#include "support/upload_form_fixture.h"
#include "system/services/app_local_storage.h"
#include "system/state/context_manager.h"

#include "app/components/shared/form/text_editing_controller.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

Q_DECLARE_METATYPE(CreditBureau)

namespace {

// A stored sample report (see the README beside them).
QByteArray sample(const char *name)
{
    QFile file(QStringLiteral(PDF_SAMPLES_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool pdfReaderMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Pdf");
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

class TestCreditReportUploadScreen : public BackendTestCase
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    void prepare() override
    {
        ContextManager::resetForTests();
        backend().withData([](SampleData &data) { data.creditBureaus.clear(); });
        const SampleUser user = env().admin();
        env().signIn(user);
        AppLocalStorage &s = store();
        QCoro::waitFor(s.saveUserId(user.userId));
        QCoro::waitFor(s.saveBizId(QStringLiteral("biz-1")));
        for (const char *code : {"ANALISA_SKOR_KREDIT_PEFINDO", "SLIK"}) {
            const QString appId =
                backend().withData([&](SampleData &data) { return data.appByCode(code)->appId; });
            s.saveAppIdByCode(QString::fromLatin1(code), appId);
        }
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        return TestSupport::writeFile(m_dir, name, bytes);
    }

    static void drop(SignedInWindow &w, const QStringList &paths)
    {
        dropOnZone(w.find<FileDropzone>(QStringLiteral("uploadDropzone")), paths);
    }

    static QLineEdit *sessionName(SignedInWindow &w)
    {
        auto *input = w.find<Input>(QStringLiteral("sessionNameInput"));
        return input ? input->lineEdit() : nullptr;
    }

    static QString sessionMessage(SignedInWindow &w)
    {
        auto *input = w.find<Input>(QStringLiteral("sessionNameInput"));
        return input->errorLabel()->isVisible() ? input->errorLabel()->text() : QString();
    }

    static Button *submit(SignedInWindow &w)
    {
        return w.find<Button>(QStringLiteral("uploadSubmitButton"));
    }

    // Shows the rows end of the form before the shot: the last row and what follows it
    // lie inside the form's view.
    static void scrollToRows(SignedInWindow &w)
    {
        // Rows added to a shown form are shown, and laid out, by posted events; each
        // nested layout asks its parent again, so a few rounds settle them all.
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        QScrollArea *form = nullptr;
        for (QScrollArea *area : w.window->findChildren<QScrollArea *>()) {
            if (area->widget() && area->widget()->objectName() == QLatin1String("uploadForm"))
                form = area;
        }
        QVERIFY(form);
        QWidget *last = nullptr;
        for (int row = 0; QWidget *found = w.find<QWidget>(QStringLiteral("rowDelete%1").arg(row));
             ++row)
            last = found;
        QVERIFY(last);
        form->verticalScrollBar()->setValue(form->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const QRect inView = QRect(last->mapTo(form->viewport(), QPoint(0, 0)), last->size());
        QVERIFY2(form->viewport()->rect().contains(inView), "the last row is outside the view");
    }

    void render(SignedInWindow &w, const QString &name)
    {
        const QString dir = QStringLiteral(CREDIT_RENDER_DIR);
        QDir().mkpath(dir);
        QVERIFY(w.window->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    // Nothing links the PDF reader: its library enters the process on the first
    // count (first here: every other case may count).
    void pdfReaderLoadsOnFirstCount()
    {
        QVERIFY(!pdfReaderMapped());
        CreditReportUploadScreen::installPdfPageCounter();
        QVERIFY(!pdfReaderMapped());
        QCOMPARE(PdfPageCounter::pageCount(pdfOfPages(2)), 2);
        QVERIFY(pdfReaderMapped());
    }

    // The button needs a name and rows; the name's message follows the form's changes.
    void buttonAndMessages()
    {
        AnalisaPefindoUploadVm vm;
        SignedInWindow w;
        QVERIFY(w.show(new AnalisaPefindoUploadScreen(&vm)));
        QTest::keyClicks(sessionName(w), QStringLiteral("Sesi"));
        QVERIFY(submit(w)->params().isDisabled);
        drop(w, {file("a.pdf", pdfOfPages(3))});
        QTRY_VERIFY(!submit(w)->params().isDisabled);

        // Deleting the name disables the button and shows the message.
        sessionName(w)->selectAll();
        QTest::keyClick(sessionName(w), Qt::Key_Backspace);
        QTRY_VERIFY(submit(w)->params().isDisabled);
        QVERIFY(!sessionMessage(w).isEmpty());

        // A bad drop shows its alerts and adds nothing; a good one clears them.
        drop(w, {file("foto.jpg", QByteArray(2048, 'x'))});
        QTRY_VERIFY(w.find<TalertNotification>(QStringLiteral("uploadAlert0")));
        QCOMPARE(vm.files().rows().size(), 1);
        QTest::keyClicks(sessionName(w), QStringLiteral("Sesi"));
        scrollToRows(w);
        render(w, QStringLiteral("pefindo_rows_alerts_1366"));
        drop(w, {file("b.pdf", pdfOfPages(5))});
        QTRY_VERIFY(!w.find<TalertNotification>(QStringLiteral("uploadAlert0")));
        QCOMPARE(vm.files().rows().size(), 2);

        // Typing a password keeps its field and reaches the row.
        auto *pw = w.find<InputPassword>(QStringLiteral("rowPassword1"));
        QVERIFY(pw);
        QTest::keyClicks(pw->lineEdit(), QStringLiteral("rahasia"));
        QCOMPARE(vm.files().rows().at(1).password, QStringLiteral("rahasia"));
        QCOMPARE(w.find<InputPassword>(QStringLiteral("rowPassword1")), pw);

        // Deleting the last rows disables the button.
        QTest::mouseClick(w.find<QWidget>(QStringLiteral("rowDelete1")), Qt::LeftButton);
        QTRY_COMPARE(vm.files().rows().size(), 1);
        QTest::mouseClick(w.find<QWidget>(QStringLiteral("rowDelete0")), Qt::LeftButton);
        QTRY_VERIFY(vm.files().rows().isEmpty());
        QVERIFY(submit(w)->params().isDisabled);
    }

    // A whole submission: the progress popup stays until the end and repaints one line a
    // report; after success the form is empty without a "required" message, nothing counts
    // as unsaved, and OK opens the list without the leave question. Rendered at each step
    // for both backends.
    // Twenty reports in the smallest window: the progress popup stays inside it
    // and its lines scroll.
    void manyFilesScrollInTheProgressPopup()
    {
        AnalisaSlikUploadVm vm;
        SignedInWindow w(AppView::kMinimumSize);
        QVERIFY(w.show(new CreditReportUploadScreen(&vm)));
        QTest::keyClicks(sessionName(w), QStringLiteral("Sesi Banyak"));
        QStringList paths;
        for (int i = 0; i < 20; ++i)
            paths << file(QStringLiteral("laporan-%1.pdf").arg(i + 1),
                          sample("report_3_pages.pdf"));
        drop(w, paths);
        QTRY_VERIFY(!submit(w)->params().isDisabled);
        const QString upload = CreditBureauApi::pathPrefix(CreditBureau::slik) + "/upload";
        backend().switches().set("POST", upload, FailureSwitch::delay(150).always());
        QTest::mouseClick(submit(w), Qt::LeftButton);
        QTRY_VERIFY(w.find<QWidget>(QStringLiteral("uploadProgressPopup")));
        auto *popup = w.find<QWidget>(QStringLiteral("uploadProgressPopup"));
        const QRect shown(popup->mapTo(w.window.get(), QPoint(0, 0)), popup->size());
        QVERIFY(w.window->rect().contains(shown));
        QVERIFY(popup->sizeHint().height() <= shown.height());
        auto *lines = w.find<QScrollArea>(QStringLiteral("uploadProgressLines"));
        QVERIFY(lines);
        QTRY_VERIFY(lines->verticalScrollBar()->maximum() > 0);
        backend().switches().clear("POST", upload);
        QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>(QStringLiteral("uploadResultPopup")), 60000);
    }

    void submission_data()
    {
        QTest::addColumn<CreditBureau>("bureau");
        QTest::newRow("pefindo") << CreditBureau::pefindo;
        QTest::newRow("slik") << CreditBureau::slik;
    }
    void submission()
    {
        QFETCH(CreditBureau, bureau);
        const QString tag = bureau == CreditBureau::pefindo ? "pefindo" : "slik";
        std::unique_ptr<CreditReportUploadVm> vm;
        if (bureau == CreditBureau::pefindo)
            vm = std::make_unique<AnalisaPefindoUploadVm>();
        else
            vm = std::make_unique<AnalisaSlikUploadVm>();
        for (const QSize size : {QSize(1366, 768), QSize(1920, 1080), AppView::kMinimumSize}) {
            SignedInWindow w(size);
            QVERIFY(w.show(new CreditReportUploadScreen(vm.get())));
            render(w, QStringLiteral("%1_empty_%2").arg(tag).arg(size.width()));
        }
        SignedInWindow w;
        auto *screen = new CreditReportUploadScreen(vm.get());
        QVERIFY(w.show(screen));
        QTest::keyClicks(sessionName(w), QStringLiteral("Sesi Uji"));
        drop(w,
             {file("tiga.pdf", sample("report_3_pages.pdf")),
              file("lima.pdf", sample("report_5_pages.pdf"))});
        QTRY_VERIFY(!submit(w)->params().isDisabled);
        scrollToRows(w);
        render(w, tag + QStringLiteral("_rows_1366"));

        backend().switches().set(
            "POST", CreditBureauApi::pathPrefix(bureau) + "/upload", FailureSwitch::delay(300));
        QTest::mouseClick(submit(w), Qt::LeftButton);
        QTRY_VERIFY(w.find<QWidget>(QStringLiteral("uploadProgressPopup")));
        QVERIFY(screen->isLoading());
        auto *first = w.find<QWidget>(QStringLiteral("progressLine0"));
        auto *second = w.find<QWidget>(QStringLiteral("progressLine1"));
        Q_UNUSED(first);
        bool midShot = false;
        bool doneShot = false;
        connect(vm.get(), &CreditReportUploadVm::rowProgressChanged, this, [&](int row) {
            const int progress = vm->files().rows().at(row).progress;
            if (row == 1 && progress >= 40 && !midShot) {
                midShot = true;
                render(w, tag + QStringLiteral("_progress_mid"));
            }
            if (row == 1 && progress == 100 && !doneShot) {
                doneShot = true;
                render(w, tag + QStringLiteral("_progress_done"));
            }
        });
        // A tap outside does not close it.
        QTest::mouseClick(w.layer, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.find<QWidget>(QStringLiteral("uploadProgressPopup")));
        QTRY_VERIFY(static_cast<QWidget *>(second)->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>(QStringLiteral("uploadResultPopup")), 15000);
        QVERIFY(!w.find<QWidget>(QStringLiteral("uploadProgressPopup")));
        QVERIFY(midShot && doneShot);
        render(w, tag + QStringLiteral("_result_success"));
        QVERIFY(!screen->isLoading());
        QVERIFY(vm->files().rows().isEmpty());
        QVERIFY(sessionName(w)->text().isEmpty());
        QVERIFY(sessionMessage(w).isEmpty());
        QVERIFY(submit(w)->params().isDisabled);
        QVERIFY(!ContextManager::getCustomContext()->value);

        // The data was sent: OK opens the list without asking about unsaved input.
        FakeLeaveConfirmation leave;
        leave.answer = true;
        AppNavigator::instance().setLeaveConfirmation(&leave);
        // The outcome takes clicks once the moment after it appeared has passed.
        QVERIFY(StrayClicks::untilClicksCount(w.window.get()));
        QTest::mouseClick(w.find<QWidget>(QStringLiteral("uploadResultOk")), Qt::LeftButton);
        const QString list = bureau == CreditBureau::pefindo
                                 ? AnalisaPefindoActivityListRoute::name()
                                 : AnalisaSlikActivityListRoute::name();
        QTRY_COMPARE(w.pageNames().last(), list);
        QCOMPARE(leave.asked, 0);
        // The emptied name asks again once the user touches it.
        QTest::keyClicks(sessionName(w), QStringLiteral("x"));
        QTest::keyClick(sessionName(w), Qt::Key_Backspace);
        QTRY_VERIFY(!sessionMessage(w).isEmpty());
        AppNavigator::instance().setLeaveConfirmation(nullptr);
    }

    // A progress report repaints its own line only, while the files go out.
    void progressRepaintsOneLine()
    {
        AnalisaSlikUploadVm vm;
        SignedInWindow w;
        QVERIFY(w.show(new CreditReportUploadScreen(&vm)));
        QTest::keyClicks(sessionName(w), QStringLiteral("S"));
        drop(w,
             {file("p1.pdf", QByteArray(9'000'000, ' ').prepend(pdfOfPages(1))),
              file("p2.pdf", pdfOfPages(2))});
        QTRY_VERIFY(!submit(w)->params().isDisabled);
        QTest::mouseClick(submit(w), Qt::LeftButton);
        QTRY_VERIFY(w.find<QWidget>(QStringLiteral("progressLine1")));
        PaintCounter first, second;
        w.find<QWidget>(QStringLiteral("progressLine0"))->installEventFilter(&first);
        w.find<QWidget>(QStringLiteral("progressLine1"))->installEventFilter(&second);
        // From the first file's first report on, only the first line repaints until the
        // second file starts.
        int baseline = -1;
        int firstAtBaseline = 0;
        int secondWhileFirstRan = -1;
        int firstWhileFirstRan = 0;
        connect(&vm, &CreditReportUploadVm::rowProgressChanged, this, [&](int row) {
            if (row == 0 && baseline < 0) {
                baseline = second.count;
                firstAtBaseline = first.count;
            }
            if (row == 1 && secondWhileFirstRan < 0 && baseline >= 0) {
                secondWhileFirstRan = second.count - baseline;
                firstWhileFirstRan = first.count - firstAtBaseline;
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>(QStringLiteral("uploadResultPopup")), 15000);
        QVERIFY(firstWhileFirstRan > 0);
        QCOMPARE(secondWhileFirstRan, 0);
    }

    // Every way a submission fails ends in the failure popup: a refusal, and a
    // submission that ended without an answer (a reply that cannot be read, no app id,
    // no signature pair, a file that vanished since it was dropped). One line goes to
    // the log; OK leaves the page as it was, with its rows and session name. A file
    // whose answer was lost after it had left whole may have arrived: that popup says
    // so instead, and the form is kept as well.
    void failureKeepsTheForm_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<int>("uploads");
        QTest::newRow("server error") << "upload 500"
                                      << "refused or named no session" << 1;
        // The connection closes after the file went out: the upload is not sent again,
        // and it may have arrived.
        QTest::newRow("dropped") << "upload dropped"
                                 << "refused or named no session" << 1;
        QTest::newRow("unreadable upload reply") << "upload malformed"
                                                 << "upload reply did not decode" << 1;
        QTest::newRow("unreadable process reply") << "process malformed"
                                                  << "processing reply did not decode" << 1;
        QTest::newRow("no app id") << "no app id"
                                   << "nothing sent" << 0;
        QTest::newRow("no signature pair") << "no pair"
                                           << "nothing sent" << 0;
        // Gone since it was dropped: named before anything leaves (no log line).
        QTest::newRow("file vanished") << "vanished" << QString() << 0;
        // A backend that reads the files and never answers: the upload ends once
        // nothing moves for the stall limit (shortened here); it may have arrived.
        QTest::newRow("no answer") << "upload stalls" << QString() << 1;
    }
    void failureKeepsTheForm()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, logged);
        QFETCH(int, uploads);
        if (scenario == "no app id") {
            QCoro::waitFor(store().clearAppLocalStorage());
            const SampleUser user = env().admin();
            env().signIn(user);
            QCoro::waitFor(store().saveUserId(user.userId));
            QCoro::waitFor(store().saveBizId(QStringLiteral("biz-1")));
        }
        AnalisaPefindoUploadVm vm;
        SignedInWindow w;
        QVERIFY(w.show(new AnalisaPefindoUploadScreen(&vm)));
        QTest::keyClicks(sessionName(w), QStringLiteral("Sesi"));
        const QString path = file("g.pdf", pdfOfPages(1));
        drop(w, {path});
        QTRY_VERIFY(!submit(w)->params().isDisabled);
        if (scenario == "upload 500")
            backend().switches().set("POST", "/pefindo/upload", FailureSwitch::withStatus(500));
        else if (scenario == "upload malformed")
            backend().switches().set("POST", "/pefindo/upload", FailureSwitch::malformedBody(200));
        else if (scenario == "process malformed")
            backend().switches().set("POST", "/pefindo/process", FailureSwitch::malformedBody(200));
        else if (scenario == "no pair")
            backend().switches().set(
                "POST", "/auth/app-generate-signature", FailureSwitch::withStatus(500).always());
        else if (scenario == "vanished")
            QVERIFY(QFile::remove(path));
        else if (scenario == "upload stalls")
            backend().switches().set("POST", "/pefindo/upload", FailureSwitch::noAnswer(60000));
        else if (scenario == "upload dropped")
            backend().switches().set("POST", "/pefindo/upload", FailureSwitch::drop());
        ApiTransferTimeout::set(scenario == "upload stalls" ? 300 : ApiTransferTimeout::kDefaultMs);
        const auto restore =
            qScopeGuard([] { ApiTransferTimeout::set(ApiTransferTimeout::kDefaultMs); });
        if (!logged.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QRegularExpression::escape(logged)));
        QTest::mouseClick(submit(w), Qt::LeftButton);
        if (scenario == "upload stalls" || scenario == "upload dropped") {
            QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>(QStringLiteral("maybeReceivedPopup")), 15000);
            QTRY_VERIFY(!submit(w)->params().isLoading);
            if (scenario == "upload stalls")
                render(w, QStringLiteral("pefindo_result_no_answer"));
            QVERIFY(!w.find<QWidget>(QStringLiteral("uploadResultPopup")));
            QVERIFY(!w.find<QWidget>(QStringLiteral("uploadProgressPopup")));
            QCOMPARE(backend().log().count("POST", "/pefindo/upload"), uploads);
            QCOMPARE(vm.files().rows().size(), 1);
            QCOMPARE(vm.sessionName(), QStringLiteral("Sesi"));
            backend().switches().reset();
            return;
        }
        if (scenario == "vanished") {
            // Its row goes, the session's name stays, and the file is named.
            QTRY_VERIFY(w.find<QWidget>(QStringLiteral("fileGonePopup")));
            QCOMPARE(w.find<QLabel>(QStringLiteral("fileGonePopupText"))->text(),
                     AppCopy::instance().tr("file_gone.message").replace("{name}", "g.pdf"));
            QVERIFY(!w.find<QWidget>(QStringLiteral("uploadResultPopup")));
            QCOMPARE(backend().log().count("POST", "/pefindo/upload"), 0);
            QCOMPARE(vm.files().rows().size(), 0);
            QCOMPARE(vm.sessionName(), QStringLiteral("Sesi"));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>(QStringLiteral("uploadResultPopup")), 15000);
        QCOMPARE(w.find<QLabel>(QStringLiteral("uploadResultHeading"))->text(),
                 CreditReportUploadScreen::copy(CreditBureau::pefindo, "unggah_berkas_gagal"));
        // Every failure here got an answer or sent nothing: no reason line.
        QVERIFY(!w.find<QLabel>(QStringLiteral("uploadResultReason")));
        QVERIFY(!w.find<QWidget>(QStringLiteral("uploadProgressPopup")));
        if (scenario == "upload 500")
            render(w, QStringLiteral("pefindo_result_failure"));
        QCOMPARE(backend().log().count("POST", "/pefindo/upload"), uploads);
        // The outcome takes clicks once the moment after it appeared has passed.
        QVERIFY(StrayClicks::untilClicksCount(w.window.get()));
        QTest::mouseClick(w.find<QWidget>(QStringLiteral("uploadResultOk")), Qt::LeftButton);
        QTRY_VERIFY(!w.find<QWidget>(QStringLiteral("uploadResultPopup")));
        QCOMPARE(vm.files().rows().size(), 1);
        QCOMPARE(vm.sessionName(), QStringLiteral("Sesi"));
        QCOMPARE(w.pageNames().size(), 1);
        QVERIFY(!submit(w)->params().isLoading);
        backend().switches().reset();
    }

    // A file counts as received once the server answered its upload, not once its last
    // byte went out: until then its line keeps the spinner and a bar in the running
    // colour, also at 100 %; a file answered shows the check while the next one goes.
    void tickWaitsForTheAnswer()
    {
        AnalisaPefindoUploadVm vm;
        SignedInWindow w;
        QVERIFY(w.show(new AnalisaPefindoUploadScreen(&vm)));
        QTest::keyClicks(sessionName(w), QStringLiteral("Sesi"));
        drop(w, {file("satu.pdf", pdfOfPages(1)), file("dua.pdf", pdfOfPages(2))});
        QTRY_VERIFY(!submit(w)->params().isDisabled);
        // The server answers the first file and never the second: that upload ends once
        // nothing has moved for the stall limit (shortened here).
        ApiTransferTimeout::set(300);
        const auto restore =
            qScopeGuard([] { ApiTransferTimeout::set(ApiTransferTimeout::kDefaultMs); });
        QList<bool> doneWhenAllSent{false, false};
        bool firstDoneWhileSecondGoes = false;
        bool sawSecondSent = false;
        connect(&vm, &CreditReportUploadVm::rowProgressChanged, this, [&](int row) {
            auto *line = static_cast<UploadProgressLine *>(
                w.find<QWidget>(QStringLiteral("progressLine%1").arg(row)));
            if (!line)
                return;
            const UploadBerkasListData &data = vm.files().rows().at(row);
            if (data.progress == 100 && !data.answered)
                doneWhenAllSent[row] = line->showsDone();
            if (row == 1 && data.progress > 0) {
                auto *first = static_cast<UploadProgressLine *>(
                    w.find<QWidget>(QStringLiteral("progressLine0")));
                firstDoneWhileSecondGoes = first && first->showsDone();
                if (data.progress == 100 && !sawSecondSent) {
                    sawSecondSent = true;
                    render(w, QStringLiteral("pefindo_progress_awaiting_answer"));
                }
            }
        });
        connect(&vm, &CreditReportUploadVm::changed, this, [&] {
            // Once the first file is in, the server stops answering.
            if (!vm.analysisId().isEmpty())
                backend().switches().set("POST", "/pefindo/upload", FailureSwitch::noAnswer(60000));
        });
        QTest::mouseClick(submit(w), Qt::LeftButton);
        // The second file had left whole: it may have arrived.
        QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>(QStringLiteral("maybeReceivedPopup")), 15000);
        QVERIFY(sawSecondSent);
        QCOMPARE(doneWhenAllSent, (QList<bool>{false, false}));
        QVERIFY(firstDoneWhileSecondGoes);
        backend().switches().reset();
    }

    // An empty file becomes no row and says so: nothing of it could be analysed.
    void emptyFileIsRefused_data()
    {
        QTest::addColumn<CreditBureau>("bureau");
        QTest::newRow("pefindo") << CreditBureau::pefindo;
        QTest::newRow("slik") << CreditBureau::slik;
    }
    void emptyFileIsRefused()
    {
        QFETCH(CreditBureau, bureau);
        std::unique_ptr<CreditReportUploadVm> vm;
        if (bureau == CreditBureau::pefindo)
            vm = std::make_unique<AnalisaPefindoUploadVm>();
        else
            vm = std::make_unique<AnalisaSlikUploadVm>();
        SignedInWindow w;
        QVERIFY(w.show(new CreditReportUploadScreen(vm.get())));
        drop(w, {file("kosong.pdf", QByteArray()), file("isi.pdf", pdfOfPages(1))});
        auto *alert = w.find<TalertNotification>(QStringLiteral("uploadAlert0"));
        QVERIFY(alert);
        QString shown;
        for (const QLabel *text : alert->findChildren<QLabel *>())
            shown += text->text();
        QVERIFY2(shown.contains(QStringLiteral("<b>kosong.pdf</b>")), qPrintable(shown));
        QVERIFY2(shown.contains(
                     CreditReportUploadScreen::copy(bureau, "error_message.file_empty.part_two")
                         .toHtmlEscaped()),
                 qPrintable(shown));
        QVERIFY(!w.find<TalertNotification>(QStringLiteral("uploadAlert1")));
        QVERIFY(vm->files().rows().isEmpty());
    }

    // A refusal that appears below the visible part of the form is brought
    // into view: the user reads why the file was not taken without looking
    // for it. The keys stay where they were.
    void alertComesIntoView_data()
    {
        QTest::addColumn<CreditBureau>("bureau");
        QTest::addColumn<QSize>("size");
        for (const CreditBureau bureau : {CreditBureau::pefindo, CreditBureau::slik}) {
            for (const QSize size : {AppView::kMinimumSize, QSize(1366, 768)}) {
                QTest::addRow("%s %dx%d",
                              bureau == CreditBureau::pefindo ? "pefindo" : "slik",
                              size.width(),
                              size.height())
                    << bureau << size;
            }
        }
    }
    void alertComesIntoView()
    {
        QFETCH(CreditBureau, bureau);
        QFETCH(QSize, size);
        std::unique_ptr<CreditReportUploadVm> vm;
        if (bureau == CreditBureau::pefindo)
            vm = std::make_unique<AnalisaPefindoUploadVm>();
        else
            vm = std::make_unique<AnalisaSlikUploadVm>();
        SignedInWindow w(size);
        QVERIFY(w.show(new CreditReportUploadScreen(vm.get())));
        QScrollArea *form = nullptr;
        for (QScrollArea *area : w.window->findChildren<QScrollArea *>()) {
            if (area->widget() && area->widget()->objectName() == QLatin1String("uploadForm"))
                form = area;
        }
        QVERIFY(form);
        QWidget *focused = QApplication::focusWidget();
        drop(w, {file("kosong.pdf", QByteArray())});
        auto *alert = w.find<TalertNotification>(QStringLiteral("uploadAlert0"));
        QVERIFY(alert);
        Settle::all();
        const QRect place(alert->mapTo(form->viewport(), QPoint(0, 0)), alert->size());
        QVERIFY2(form->viewport()->rect().contains(place),
                 qPrintable(QStringLiteral("the alert at %1,%2 %3x%4 lies outside the view "
                                           "of %5x%6")
                                .arg(place.x())
                                .arg(place.y())
                                .arg(place.width())
                                .arg(place.height())
                                .arg(form->viewport()->width())
                                .arg(form->viewport()->height())));
        QCOMPARE(QApplication::focusWidget(), focused);
        render(w,
               QStringLiteral("alert_in_view_") +
                   QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    }

    // The PDF reader's page count for the success event; anything it cannot open counts -1.
    void pageCount_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("pages");
        QTest::newRow("3 pages") << pdfOfPages(3) << 3;
        QTest::newRow("5 pages") << pdfOfPages(5) << 5;
        QTest::newRow("broken") << pdfOfPages(3).left(200) << -1;
        QTest::newRow("stored, 3 pages") << sample("report_3_pages.pdf") << 3;
        QTest::newRow("stored, 5 pages") << sample("report_5_pages.pdf") << 5;
        QTest::newRow("stored, protected") << sample("report_protected.pdf") << -1;
        QTest::newRow("stored, broken") << sample("report_broken.pdf") << -1;
        QTest::newRow("not a PDF") << QByteArray("PK\x03\x04") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }
    void pageCount()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, pages);
        CreditReportUploadScreen::installPdfPageCounter();
        QCOMPARE(PdfPageCounter::pageCount(bytes), pages);
    }

    // The success entry of the activity log counts the pages of the reports sent, read
    // by the PDF reader; one report it cannot open makes the count -1, and the
    // submission still succeeds.
    void submissionCountsThePages_data()
    {
        QTest::addColumn<QStringList>("samples");
        QTest::addColumn<int>("pages");
        QTest::newRow("3 and 5 pages")
            << QStringList{"report_3_pages.pdf", "report_5_pages.pdf"} << 8;
        QTest::newRow("with a protected report")
            << QStringList{"report_5_pages.pdf", "report_protected.pdf"} << -1;
        QTest::newRow("with a broken report")
            << QStringList{"report_broken.pdf", "report_3_pages.pdf"} << -1;
    }
    void submissionCountsThePages()
    {
        QFETCH(QStringList, samples);
        QFETCH(int, pages);
        AnalisaPefindoUploadVm vm;
        SignedInWindow w;
        QVERIFY(w.show(new AnalisaPefindoUploadScreen(&vm)));
        QTest::keyClicks(sessionName(w), QStringLiteral("Sesi"));
        QStringList paths;
        for (const QString &name : samples)
            paths << file(QStringLiteral("count-") + name, sample(qPrintable(name)));
        drop(w, paths);
        QTRY_VERIFY(!submit(w)->params().isDisabled);
        QCOMPARE(vm.files().rows().size(), samples.size());
        backend().log().clear();
        QTest::mouseClick(submit(w), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>(QStringLiteral("uploadResultPopup")), 15000);
        QVERIFY(vm.files().rows().isEmpty()); // succeeded
        const QList<RecordedRequest> entries =
            backend().log().find("POST", "/log-user/activity/create");
        QCOMPARE(entries.size(), 2);
        const QJsonObject after = entries.at(1).json().value("payload_after").toObject();
        QCOMPARE(after.value("numberOfSuccessFiles").toInt(), samples.size());
        QCOMPARE(after.value("totalPageCount").toInt(), pages);
    }

    // Folders dropped on the page never become rows, even one named like a report,
    // and leave no alert and no veil behind; the files dropped with them still do.
    void droppedFolders_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<bool>("withReport");
        QTest::newRow("a folder") << QStringList{"laporan"} << false;
        QTest::newRow("a folder named like a report") << QStringList{"laporan.pdf"} << false;
        QTest::newRow("folders and a report") << QStringList{"arsip", "lama.pdf"} << true;
    }
    void droppedFolders()
    {
        QFETCH(QStringList, folders);
        QFETCH(bool, withReport);
        AnalisaSlikUploadVm vm;
        SignedInWindow w;
        auto *screen = new AnalisaSlikUploadScreen(&vm);
        QVERIFY(w.show(screen));
        QTest::keyClicks(sessionName(w), QStringLiteral("Sesi"));
        QTemporaryDir parent;
        QStringList paths;
        for (const QString &name : folders) {
            QVERIFY(QDir(parent.path()).mkpath(name + QStringLiteral("/isi")));
            // A report inside the folder must not be taken either.
            QFile inner(parent.filePath(name + QStringLiteral("/isi/dalam.pdf")));
            QVERIFY(inner.open(QIODevice::WriteOnly));
            inner.write(sample("report_3_pages.pdf"));
            paths << parent.filePath(name);
        }
        if (withReport)
            paths << file(QStringLiteral("bersama.pdf"), sample("report_3_pages.pdf"));
        drop(w, paths);
        QCoreApplication::processEvents();
        QVERIFY(!FullScreenLoading::isShowing(screen));
        QVERIFY(!w.find<TalertNotification>(QStringLiteral("uploadAlert0")));
        QCOMPARE(vm.files().rows().size(), withReport ? 1 : 0);
        if (withReport)
            QCOMPARE(vm.files().rows().at(0).fileName, QStringLiteral("bersama.pdf"));
        QCOMPARE(submit(w)->params().isDisabled, !withReport);
    }

    // The routes open the pages inside the frame with their section menu.
    void routesOpenTheFramedPages_data()
    {
        QTest::addColumn<PageRouteInfo>("route");
        QTest::addColumn<QString>("modelKey");
        QTest::addColumn<QString>("activeKey");
        QTest::newRow("pefindo") << PageRouteInfo(AnalisaPefindoUploadRoute())
                                 << "orvaneAnalisaPefindo"
                                 << "unggah_berkas_pefindo";
        QTest::newRow("slik") << PageRouteInfo(AnalisaSlikUploadRoute()) << "orvaneSlik"
                              << "unggah_berkas_slik";
    }
    void routesOpenTheFramedPages()
    {
        QFETCH(PageRouteInfo, route);
        QFETCH(QString, modelKey);
        QFETCH(QString, activeKey);
        SignedInWindow w;
        QWidget *page = RoutePages::build(route);
        QVERIFY(qobject_cast<CreditReportUploadScreen *>(page));
        QVERIFY(w.show(page));
        auto *frame = page->findChild<GlobalLayout *>();
        QVERIFY(frame);
        QCOMPARE(frame->drawerModelKey(), modelKey);
        QCOMPARE(frame->drawer()->activeKey(), std::optional<QString>(activeKey));
    }

    // A file name that looks like markup shows as it is written.
    void fileNamesShowAsWritten()
    {
        AnalisaSlikUploadVm vm;
        SignedInWindow w;
        QVERIFY(w.show(new AnalisaSlikUploadScreen(&vm)));
        const QString name = QStringLiteral("<h1>laporan<i>.pdf");
        drop(w, {file(name, pdfOfPages(1))});
        QTRY_COMPARE(vm.files().rows().size(), 1);
        // The name's cell writes it as plain text, never as markup.
        ElidedLabel *shown = nullptr;
        for (ElidedLabel *label : w.window->findChildren<ElidedLabel *>()) {
            if (label->text() == name)
                shown = label;
        }
        QVERIFY(shown);
    }

    // The rows table with long file names, from the smallest window up: each
    // password field shows its placeholder whole, the table shows what it
    // shows whole (no name under the pinned password column, none cut by an
    // edge), and at the smallest window, where it scrolls sideways, its fades
    // tell where the rows run on, at either end and in the middle.
    void rowsTableShowsWhole_data()
    {
        QTest::addColumn<CreditBureau>("bureau");
        QTest::addColumn<QSize>("size");
        for (const CreditBureau bureau : {CreditBureau::pefindo, CreditBureau::slik}) {
            for (const QSize size : {AppView::kMinimumSize, QSize(1366, 768), QSize(1920, 1080)}) {
                QTest::addRow("%s %dx%d",
                              bureau == CreditBureau::pefindo ? "pefindo" : "slik",
                              size.width(),
                              size.height())
                    << bureau << size;
            }
        }
    }
    void rowsTableShowsWhole()
    {
        QFETCH(CreditBureau, bureau);
        QFETCH(QSize, size);
        std::unique_ptr<CreditReportUploadVm> vm;
        if (bureau == CreditBureau::pefindo)
            vm = std::make_unique<AnalisaPefindoUploadVm>();
        else
            vm = std::make_unique<AnalisaSlikUploadVm>();
        SignedInWindow w(size);
        QVERIFY(w.show(new CreditReportUploadScreen(vm.get())));
        drop(w,
             {file(QStringLiteral("laporan_kredit_debitur_koperasi_sumber_rejeki_desember.pdf"),
                   pdfOfPages(1)),
              file(QStringLiteral("ringkasan.pdf"), pdfOfPages(1)),
              file(QStringLiteral("hasil_pemeriksaan_ideb_nasabah_usaha_mikro_2026_final.pdf"),
                   pdfOfPages(1))});
        QTRY_COMPARE(vm->files().rows().size(), 3);
        scrollToRows(w);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        auto *table = w.find<Datatable>(QStringLiteral("uploadRowsTable"));
        QVERIFY(table);
        QScrollBar *across = table->horizontalScrollBar();
        // The picture first: scrolled sideways halfway where the table scrolls.
        across->setValue(across->maximum() / 2);
        Settle::all();
        render(w, QStringLiteral("rows_table_") + tag);
        across->setValue(0);
        Settle::all();
        for (int row = 0; row < 3; ++row) {
            auto *password = w.find<InputPassword>(QStringLiteral("rowPassword%1").arg(row));
            QVERIFY(password);
            const QString cut =
                RenderChecks::TableChecksDetail::placeholderCut(password->lineEdit());
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
        QStringList faults = RenderChecks::tableFaults(w.window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        if (size != AppView::kMinimumSize)
            return;
        // The names give way before the table scrolls; where it still scrolls
        // sideways, it is faded where the rows run on, at either end and in
        // the middle.
        if (across->maximum() == 0)
            return;
        QVERIFY(table->isRightFadeShown());
        for (const int value : {across->maximum() / 2, across->maximum()}) {
            across->setValue(value);
            Settle::all();
            QVERIFY(table->isLeftFadeShown());
            QCOMPARE(table->isRightFadeShown(), value < across->maximum());
            faults = RenderChecks::tableFaults(w.window.get());
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        }
    }

    // A row's file name is cut only where its place cannot hold it: whole in
    // a column with room for it, else cut in its middle with its start and
    // its extension kept, the row's delete still in view.
    void fileNameCutOnlyWhereItDoesNotFit_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        const QString fits = QStringLiteral("Laporan Kredit Besar.pdf");
        const QString tooLong = QStringLiteral(
            "Rekening_Koran_Mandiri_KCP_Sudirman_Periode_Februari_2024_Lengkap_Final_Revisi.pdf");
        QTest::newRow("fits at 1440x900") << QSize(1440, 900) << fits << true;
        QTest::newRow("fits at 1920x1080") << QSize(1920, 1080) << fits << true;
        QTest::newRow("too long at 1440x900") << QSize(1440, 900) << tooLong << false;
        QTest::newRow("too long at the smallest") << AppView::kMinimumSize << tooLong << false;
    }
    void fileNameCutOnlyWhereItDoesNotFit()
    {
        QFETCH(QSize, size);
        QFETCH(QString, name);
        QFETCH(bool, whole);
        AnalisaPefindoUploadVm vm;
        SignedInWindow w(size);
        QVERIFY(w.show(new AnalisaPefindoUploadScreen(&vm)));
        drop(w, {file(name, pdfOfPages(1))});
        QTRY_COMPARE(vm.files().rows().size(), 1);
        scrollToRows(w);
        Settle::all();
        auto *label = w.find<ElidedLabel>(QStringLiteral("uploadRowFileName"));
        QVERIFY(label);
        const QString shown = label->shownText();
        if (whole) {
            QCOMPARE(shown, name);
        } else {
            QVERIFY2(shown != name && shown.contains(QChar(0x2026)), qPrintable(shown));
            QVERIFY2(shown.startsWith(name.left(8)) && shown.endsWith(QStringLiteral(".pdf")),
                     qPrintable(shown));
        }
        auto *remove = w.find<QWidget>(QStringLiteral("rowDelete0"));
        QVERIFY(remove);
        QVERIFY(!remove->visibleRegion().isEmpty());
        render(w,
               QStringLiteral("file_name_") +
                   QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        // Whatever the size, no name is cut in a place that holds it.
        const QStringList faults = RenderChecks::tableFaults(w.window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The form's card is round at all four corners: the scrolling form inside
    // it does not paint its top corners square.
    void cardKeepsItsRoundCorners()
    {
        AnalisaPefindoUploadVm vm;
        SignedInWindow w;
        QVERIFY(w.show(new AnalisaPefindoUploadScreen(&vm)));
        Settle::all();
        auto *card = w.find<QWidget>(QStringLiteral("uploadCard"));
        QVERIFY(card);
        const QImage shot =
            w.window->grab(QRect(card->mapTo(w.window.get(), QPoint()), card->size())).toImage();
        const double ratio = shot.devicePixelRatio();
        const auto at = [&](int x, int y) {
            return shot.pixelColor(int(x * ratio), int(y * ratio));
        };
        const QColor inside = at(40, 40);
        const int right = card->width() - 3;
        const int bottom = card->height() - 3;
        for (const QPoint corner :
             {QPoint(2, 2), QPoint(right, 2), QPoint(2, bottom), QPoint(right, bottom)}) {
            QVERIFY2(at(corner.x(), corner.y()) != inside &&
                         at(corner.x(), corner.y()) != QColor(0xFA, 0xFA, 0xFA),
                     qPrintable(QStringLiteral("the corner at %1,%2 is square")
                                    .arg(corner.x())
                                    .arg(corner.y())));
        }
    }

    // Leaving the page empties the form for the next visit.
    void leavingEmptiesTheForm()
    {
        AnalisaSlikUploadVm vm;
        {
            SignedInWindow w;
            QVERIFY(w.show(new AnalisaSlikUploadScreen(&vm)));
            QTest::keyClicks(sessionName(w), QStringLiteral("Sesi"));
            drop(w, {file("h.pdf", pdfOfPages(1))});
            QTRY_COMPARE(vm.files().rows().size(), 1);
        }
        QVERIFY(vm.files().rows().isEmpty());
        QVERIFY(vm.sessionName().isEmpty());
    }
};

QTEST_MAIN(TestCreditReportUploadScreen)
#include "tst_credit_report_upload_screen.moc"
