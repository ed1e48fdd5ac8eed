/*
 * Drives the list screen and the upload popup with real clicks and calls against a substitute
 * backend, then checks both sides: what the widgets show and which requests were logged. A typical
 * test prepares the sample data or a failure switch, opens the page, waits until loading has
 * ended, acts, and waits again for the expected request. The backend log is often cleared just
 * before the action, so that the counts refer to it alone. The popup's view model is shared by the
 * whole application, so a later popup can meet what an earlier one left. Sign-in, store, clock and
 * save dialog are set up in prepare(), and the last two are put back in cleanup().
 */
#include "app/components/global/app_drawer.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/datatable_grid.h"
#include "app/components/shared/datepicker/datepicker2.h"
#include "app/components/shared/datepicker/picker_popup.h"
#include "app/components/shared/file_picker/save_file_chooser.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup_vm.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/screen/lbbpr/lbbpr_list/lbbpr_list_screen.h"
#include "app/screen/lbbpr/lbbpr_list/lbbpr_list_vm.h"
#include "app/widgets/button.h"
#include "app/widgets/elided_label.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/backend_test_environment.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/stray_clicks.h"
#include "support/table_checks.h"
#include "system/services/app_analytics_service.h"
#include "system/services/app_local_storage.h"
#include "utils/app_clock.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <ctime>

namespace {

// Answers the save dialog at once with a path, or as a cancel.
class FakeSaveChooser : public SaveFileChooser
{
public:
    // No value means that the user cancelled the dialog.
    std::optional<QString> answer;
    // Keeps each file name offered, so its size also tells how often the dialog was asked for.
    QStringList suggested;

    // Finishes without suspending, so no native dialog opens and no test has to wait for one.
    QCoro::Task<std::optional<QString>> saveFile(QWidget *, QString, QString name) override
    {
        suggested << name;
        co_return answer;
    }
};

// The raw query text, used where the order of the parameters is part of the check.
QString queryOf(const RecordedRequest &request)
{
    return QString::fromUtf8(request.query);
}

} // namespace

/*
 * The report list and the upload popup against the substitute LBBPR backend:
 * rows as the list draws them, sorting and paging, the ZIP through the save
 * seam, the popup's notice, status rows, rejection banners and analytics event.
 */
class TestLbbprScreens : public BackendTestCase
{
    Q_OBJECT

    std::unique_ptr<SignedInWindow> m_window;
    // The screen works on a plain pointer to this model, so the window holding the screen has to
    // go first. Plain member destruction would run the other way round, which is why cleanup()
    // resets both explicitly.
    std::unique_ptr<LbbprListVM> m_vm;
    // Not owned: it belongs to the page inside m_window and is invalid once the window is reset.
    LbbprListScreen *m_screen = nullptr;
    FakeSaveChooser m_chooser;
    QString m_bankCode;

    // Builds the state that the tests start from: a signed-in admin, the LBBPR app id, bank code
    // and business name in the store, standard sample data, an empty chooser and a fixed clock.
    // Tests that need one of these missing take it away themselves.
    void prepare() override
    {
        env().signIn(env().admin());
        AppLocalStorage &s = store();
        s.saveAppIdByCode(QStringLiteral("LBBPR"), QStringLiteral("app-lbbpr"));
        // Read from the sample data instead of being written out, so the expected queries and file
        // names follow the backend's own bank.
        m_bankCode = backend().withData([](const SampleData &data) { return data.bank.bankCode; });
        QCoro::waitFor(s.saveBankCode(m_bankCode));
        QCoro::waitFor(s.saveBizName(QStringLiteral("BPR Sumber Rejeki")));
        // Tests change the upload outcomes and the uploaded count, so a full new set is put in
        // place here.
        backend().withData([](SampleData &data) { data.lbbpr = LbbprSampleData::standard(); });
        m_chooser.answer.reset();
        m_chooser.suggested.clear();
        // Only the address is installed; the chooser itself stays a member of this class.
        SaveFileChooser::install(&m_chooser);
        // Fixed at 10 March 2025, 09:00 at UTC+7. The popup's current month and the last date of
        // its picker are derived from it.
        AppClock::setSource(
            [] { return QDateTime(QDate(2025, 3, 10), QTime(9, 0), QTimeZone(7 * 3600)); });
    }

    // Opens the list in a signed-in window and waits until rows have arrived. It returns false
    // when the screen is missing, the page is not shown or no rows come in time, so it does not
    // suit a list meant to be empty.
    bool openList(QSize size = {1366, 768})
    {
        m_window = std::make_unique<SignedInWindow>(size);
        m_vm = std::make_unique<LbbprListVM>();
        GlobalLayout *page = LbbprListScreen::page(m_vm.get());
        m_screen = page->findChild<LbbprListScreen *>();
        if (!m_screen || !m_window->show(page))
            return false;
        return QTest::qWaitFor(
            [this] { return !m_screen->isLoading() && !m_vm->rows().isEmpty(); });
    }

    // The path is matched exactly: file list requests to "/lbbpr" are counted apart from these.
    QList<RecordedRequest> listRequests() { return backend().log().find("GET", "/lbbpr/list"); }

public:
    TestLbbprScreens()
    {
        // A machine east of UTC: a late-evening UTC stamp must stay on its day.
        qputenv("TZ", "Asia/Jakarta");
        // The C library reads TZ again only when told to, so setting the variable alone might not
        // take effect.
        tzset();
    }

private Q_SLOTS:
    void cleanup()
    {
        // The window goes before the view model because the screen inside it still points to the
        // model. The chooser and the clock are reset last, when no widget is left to ask them.
        m_window.reset();
        m_screen = nullptr;
        m_vm.reset();
        SaveFileChooser::install(nullptr);
        AppClock::setSource(nullptr);
    }

    // One list entry as its row reads.
    void rowMapping_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("total");
        // Rounded percent: 12 of 41 is 29.27 and reads 29.
        QTest::addColumn<int>("progress");
        QTest::addColumn<QString>("doneDate"); // "" = none
        // clang-format off
        QTest::newRow("no required total counts 41") << R"({"month":3,"year":2024,"uploaded":12})" << "Maret 2024" << 41 << 29 << "";
        // 99.5 rounds to 100 and counts as done. The stamp is already 06:30 on 6 March in Jakarta,
        // yet the row must say 5 March, so the date is taken as written in UTC.
        QTest::newRow("199 of 200 rounds to done") << R"({"month":2,"year":2024,"uploaded":199,"total_required_data":200,"updated_at":"2024-03-05T23:30:00.000Z"})" << "Februari 2024" << 200 << 100 << "5 Maret 2024";
        // The percent is not capped: 260 of 200 reads 130.
        QTest::newRow("more uploaded than required") << R"({"month":1,"year":2024,"uploaded":260,"total_required_data":200})" << "Januari 2024" << 200 << 130 << "";
        // A required total of zero must not be divided by. It also differs from a missing total,
        // which counts as 41.
        QTest::newRow("none required is 0 %") << R"({"month":12,"year":2023,"uploaded":0,"total_required_data":0})" << "Desember 2023" << 0 << 0 << "";
        QTest::newRow("no uploaded count") << R"({"month":9,"year":2023,"total_required_data":41})" << "September 2023" << 41 << 0 << "";
        // Complete at 100 %, but a stamp that cannot be parsed leaves the date out and does not
        // reject the entry.
        QTest::newRow("unreadable stamp") << R"({"month":8,"year":2023,"uploaded":41,"total_required_data":41,"updated_at":"kemarin"})" << "Agustus 2023" << 41 << 100 << "";
        // 100.5 rounds up to 101, which is not exactly 100 and so is not treated as done.
        QTest::newRow("201 of 200 is not done") << R"({"month":1,"year":2024,"uploaded":201,"total_required_data":200})" << "Januari 2024" << 200 << 101 << "";
        // 1 of 8 is 12.5, which becomes 13.
        QTest::newRow("half rounds away from zero") << R"({"month":7,"year":2023,"uploaded":1,"total_required_data":8})" << "Juli 2023" << 8 << 13 << "";
        // clang-format on
    }
    void rowMapping()
    {
        QFETCH(QString, entry);
        QFETCH(QString, label);
        QFETCH(int, total);
        QFETCH(int, progress);
        QFETCH(QString, doneDate);
        const auto detail =
            LbbprListDataDetail::fromJson(QJsonDocument::fromJson(entry.toUtf8()).object());
        // fromJson() can come back empty, so this is checked before the value is dereferenced.
        QVERIFY(detail);
        const LbbprListData row = LbbprListVM::rowOf(*detail);
        QCOMPARE(row.periodLabel, label);
        QCOMPARE(row.totalRequired, total);
        QCOMPARE(row.progress, progress);
        QCOMPARE(row.doneDate.value_or(QString()), doneDate);
        // The list hands the popup its period as text. It must be written just as the popup's own
        // model writes it, since the popup takes month and year from such a text.
        QCOMPARE(LbbprListScreen::popupPeriodOf(row),
                 LbbprUploadPopupVM::periodText(QDate(row.year, row.month, 1)));
    }

    // The first page newest first; done and progress cells; sorting asks ASC then DESC and
    // keeps the page; paging asks for the page the pager reports.
    void listEndToEnd()
    {
        QVERIFY(openList());
        // Compares the whole query, so an added, missing or reordered parameter fails as well.
        QCOMPARE(
            queryOf(listRequests().constLast()),
            QStringLiteral("bankCode=%1&orderDirection=DESC&page=1&pageSize=6").arg(m_bankCode));
        // Eight entries at six to a page: the first page is full and the second holds two.
        QCOMPARE(m_vm->rows().size(), 6);
        QCOMPARE(m_vm->total(), 8);
        QCOMPARE(m_window->find<QLabel>("lbbprPeriod0")->text(), QStringLiteral("Maret 2024"));
        // The lookup gives one label, expected to be that of the newest period: 12 of 41, or 29 %.
        const QLabel *counts = m_window->find<QLabel>("lbbprProgressText");
        QVERIFY(counts);
        QVERIFY2(counts->text().contains("12/41") && counts->text().contains("29%"),
                 qPrintable(counts->text()));
        // Row 1 (199 of 200) shows the done cell; row 2 (201 of 200) the progress cell.
        QList<QWidget *> done = m_window->window->findChildren<QWidget *>("lbbprDoneCell");
        QCOMPARE(done.size(), 2); // 199/200 and 41/41
        // Searches all progress cells, because the check is that 201 of 200 is drawn as progress
        // at all, wherever its row stands.
        const QList<QLabel *> progressTexts =
            m_window->window->findChildren<QLabel *>("lbbprProgressText");
        QVERIFY(std::any_of(progressTexts.begin(), progressTexts.end(), [](QLabel *l) {
            return l->text().contains("201/200");
        }));

        DatatableHeading *period = m_screen->table()->grid()->heading(0);
        QVERIFY(period);
        m_screen->changePage(2);
        QTRY_VERIFY(!m_screen->isLoading() && m_vm->rows().size() == 2);
        QTest::mouseClick(m_screen->table()->grid()->heading(0), Qt::LeftButton);
        // The third request in all: opening the list sent the first and changing the page the
        // second. The list starts descending, so the first click turns it to ascending.
        QTRY_VERIFY(!m_screen->isLoading() && listRequests().size() == 3);
        QTest::mouseClick(m_screen->table()->grid()->heading(0), Qt::LeftButton);
        QTRY_VERIFY(!m_screen->isLoading() && listRequests().size() == 4);
        const QList<RecordedRequest> requests = listRequests();
        QCOMPARE(requests.at(2).queryValue("orderDirection"), QStringLiteral("ASC"));
        QCOMPARE(requests.at(2).queryValue("page"), QStringLiteral("2"));
        QCOMPARE(requests.at(3).queryValue("orderDirection"), QStringLiteral("DESC"));
        QCOMPARE(requests.at(3).queryValue("page"), QStringLiteral("2"));
        // The mark must agree with the last direction sent, and sorting must not have moved the
        // pager back to page 1.
        QCOMPARE(m_screen->table()->grid()->heading(0)->mark(), DatatableHeading::Mark::descending);
        QCOMPARE(m_screen->table()->currentPage(), 2);

        // A new visit with the same view model shows the kept page under its mark.
        auto *again = new LbbprListScreen(m_vm.get());
        QCOMPARE(again->table()->currentPage(), 2);
        delete again;
    }

    // Two loads in flight: the reply to the latest request is the one shown, whichever
    // arrives last.
    void latestRequestWins()
    {
        m_vm = std::make_unique<LbbprListVM>();
        // Holds the reply to the first request back by 400 ms, so that the second load can finish
        // before it.
        backend().switches().set("GET", "/lbbpr/list", FailureSwitch::delay(400));
        // The task is kept and not awaited yet, which leaves this load in flight while the next
        // one starts.
        auto first = m_vm->getLbbprList(QStringLiteral("DESC"), 1);
        // The second load goes out only after the first request has been logged, so the order at
        // the backend is certain.
        QTRY_COMPARE(listRequests().size(), 1);
        QCoro::waitFor(m_vm->getLbbprList(QStringLiteral("DESC"), 2));
        // The late reply has to be in before the check, otherwise the test would end before it
        // could overwrite anything.
        QCoro::waitFor(std::move(first));
        // Page 2 has two rows and begins with month 9. Had the late page 1 won, there would be six
        // rows beginning with March.
        QCOMPARE(m_vm->rows().size(), 2);
        QCOMPARE(m_vm->rows().constFirst().month, 9);
    }

    // A reply that is not the envelope, or no LBBPR app id: the spinner clears, the
    // rows of the last load go and the page says why; without an app id nothing is sent.
    void badAnswersDropTheRows_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<bool>("appId");
        QTest::newRow("HTML") << FailureSwitch::htmlBody(200) << true;
        QTest::newRow("a JSON array") << FailureSwitch::cannedBody(200, "[1]") << true;
        QTest::newRow("no status")
            << FailureSwitch::cannedBody(200, R"({"message":"m","payload":{"data":[]}})") << true;
        // The switch only fills the column here: without an app id no request is sent that could
        // meet it.
        QTest::newRow("no app id") << FailureSwitch::withStatus(500) << false;
    }
    void badAnswersDropTheRows()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(bool, appId);
        // The first load succeeds, so there are rows on the page that the bad answer has to
        // remove.
        QVERIFY(openList());
        const int sent = listRequests().size();
        if (!appId) {
            // Clearing the store removes more than the app id, so the sign-in and the bank code
            // are restored and the app id is the one thing left out.
            QCoro::waitFor(store().clearAppLocalStorage());
            env().signIn(env().admin());
            QCoro::waitFor(store().saveBankCode(m_bankCode));
        }
        backend().switches().set("GET", "/lbbpr/list", failure);
        m_screen->fetch();
        // Checked straight after the call, while the request is still on its way.
        if (appId) // without one the load ends before any request
            QVERIFY(m_screen->isLoading());
        QTRY_VERIFY(!m_screen->isLoading());
        QVERIFY(m_vm->failure());
        QVERIFY(m_vm->rows().isEmpty());
        QVERIFY(m_screen->failureView()->isVisibleTo(m_window->window.get()));
        // One request more when there is an app id, and the same count as before when there is
        // none.
        QCOMPARE(listRequests().size(), appId ? sent + 1 : sent);
    }

    // The ZIP goes through the save seam under its name; a cancel writes nothing; an
    // archive that did not come shows the failure popup; the veil clears whatever happened.
    void zipDownload_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<bool>("written");
        // How often the save dialog is expected: a cancel has asked once, whereas an empty 204
        // answer ends before the question.
        QTest::addColumn<int>("asked");
        QTest::newRow("saved") << true << FailureSwitch() << true << 1;
        QTest::newRow("cancelled") << false << FailureSwitch() << false << 1;
        QTest::newRow("204") << true << FailureSwitch::withStatus(204) << false << 0;
    }
    void zipDownload()
    {
        QFETCH(bool, choose);
        QFETCH(FailureSwitch, failure);
        QFETCH(bool, written);
        QFETCH(int, asked);
        QVERIFY(openList());
        QTemporaryDir dir;
        const QString target = dir.filePath("saved.zip");
        if (choose)
            m_chooser.answer = target;
        // A plain status 500 is read as "no failure" here, which is how the rows with a default
        // FailureSwitch() leave the backend untouched. A row meant to test a real 500 would
        // therefore not set its switch.
        if (failure.status != 500 || failure.kind != FailureSwitch::Kind::Status)
            backend().switches().set("GET", "/lbbpr/download", failure);
        QTest::mouseClick(m_window->find<QAbstractButton>("lbbprZipButton0"), Qt::LeftButton);
        // Checked without waiting: the veil has to be up as soon as the click has been handled.
        QVERIFY(FullScreenLoading::isShowing(m_screen));
        if (failure.status == 204) {
            PopupConfirm *popup = nullptr;
            // The assignment inside the macro is repeated on every poll, so the pointer is set
            // once the popup exists.
            QTRY_VERIFY((popup = m_window->find<PopupConfirm>("serverErrorPopup")));
            QVERIFY(StrayClicks::untilClicksCount(m_window->window.get()));
            QTest::mouseClick(popup->button(), Qt::LeftButton);
        }
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_screen));
        QCOMPARE(m_chooser.suggested.size(), asked);
        // The name carries the year, then the month without a leading zero, then the bank code.
        if (asked)
            QCOMPARE(m_chooser.suggested.constFirst(),
                     QStringLiteral("LBBPR_2024_3_%1.zip").arg(m_bankCode));
        // With a cancel or an empty answer the target must not exist, not even as an empty file.
        QCOMPARE(QFile::exists(target), written);
        QCOMPARE(backend().log().last("GET", "/lbbpr/download")->query,
                 "month=3&year=2024&bankCode=" + m_bankCode.toUtf8());
    }

    // The close icon calls onClose once (the list reloads the same page without its
    // spinner) and closes the dialog, never the page below.
    void popupCloseReloadsTheList()
    {
        QVERIFY(openList());
        // Moves away from page 1 so that the reload can be told from a list that simply starts
        // over.
        m_screen->changePage(2);
        QTRY_VERIFY(!m_screen->isLoading() && m_vm->rows().size() == 2);
        const int before = listRequests().size();
        QTest::mouseClick(m_window->find<QAbstractButton>("lbbprViewButton0"), Qt::LeftButton);
        QTRY_VERIFY(m_window->find<LbbprUploadPopup>("lbbprUploadPopup"));
        auto *popup = m_window->find<LbbprUploadPopup>("lbbprUploadPopup");
        // The count guards the next lines, which dereference the last file list request.
        QTRY_VERIFY(!popup->isLoading() && backend().log().count("GET", "/lbbpr") > 0);
        // The first row of page 2 is September 2023, so both the field and the request must carry
        // that month and not the current one.
        QCOMPARE(LbbprUploadPopupVM::appWide().periodController()->text(),
                 QStringLiteral("September, 2023"));
        QCOMPARE(backend().log().last("GET", "/lbbpr")->queryValue("month"), QStringLiteral("9"));
        QTest::mouseClick(m_window->find<QAbstractButton>("lbbprPopupClose"), Qt::LeftButton);
        // Checked right after the click and before the reload has finished, when a spinner would
        // be showing if the reload used one.
        QVERIFY(!m_screen->isLoading());
        QTRY_COMPARE(m_window->layer->count(), 0);
        QTRY_COMPARE(listRequests().size(), before + 1);
        QCOMPARE(listRequests().constLast().queryValue("page"), QStringLiteral("2"));
        QVERIFY(m_screen->isVisible());
        // The page stack still holds its one entry, so closing took the dialog away and no page
        // with it.
        QCOMPARE(m_window->pageNames(), QStringList{DashboardRoute::name()});
    }

    // Opened without a period in March 2025: the month field, the file list of 3/2025,
    // the ongoing-upload notice and one row per known status.
    void popupOpensTheCurrentMonth()
    {
        m_window = std::make_unique<SignedInWindow>();
        auto *page = new QWidget;
        // A bare widget serves as the page below: the popup needs no list screen, only the
        // callback for its closing.
        QVERIFY(m_window->show(page));
        int closes = 0;
        // Without a period the popup falls back to the clock's month, set in prepare() to March
        // 2025.
        LbbprUploadPopup::open(page, std::nullopt, [&closes] { ++closes; });
        auto *popup = m_window->find<LbbprUploadPopup>("lbbprUploadPopup");
        QVERIFY(popup);
        QTRY_VERIFY(!popup->isLoading() && backend().log().count("GET", "/lbbpr") == 1);
        LbbprUploadPopupVM &vm = LbbprUploadPopupVM::appWide();
        QCOMPARE(vm.periodController()->text(), QStringLiteral("Maret, 2025"));
        QCOMPARE(queryOf(*backend().log().last("GET", "/lbbpr")),
                 QStringLiteral("bankCode=%1&month=3&year=2025").arg(m_bankCode));
        // The notice depends on the statuses in the loaded list, so it is polled for and not
        // expected at once.
        QTRY_VERIFY(m_window->find<QWidget>("lbbprPopupNotice"));
        QCOMPARE(vm.alertMessage(),
                 AppCopy::instance().tr("lbbpr_upload_popup.alert_notification_ongoing_upload"));
        // The picker stops at the end of the current month.
        QCOMPARE(popup->monthField()->params().lastDate->date(), QDate(2025, 3, 31));

        // clang-format off
        const QList<QStringList> expected{
            {"lbbpr_upload_popup.lbbpr_file_list_not_uploaded_status", "upload_file", "#c2c9d1"},
            {"lbbpr_upload_popup.lbbpr_file_list_success_status", "check", "#3bc14a"},
            {"lbbpr_upload_popup.lbbpr_file_list_pending_status", "hourglass_empty", "#b98620"},
            {"lbbpr_upload_popup.lbbpr_file_list_pending_status", "hourglass_empty", "#b98620"},
            {"lbbpr_upload_popup.lbbpr_file_list_failed_status", "close", "#b02222"},
            {"", "", "#000000"}, // an unknown status draws nothing
        };
        // clang-format on
        for (int i = 0; i < expected.size(); ++i) {
            // The index in the object name follows the order of the files in the sample data, and
            // the expected list is written in that same order.
            QWidget *row = m_window->find<QWidget>(QStringLiteral("lbbprFileRow%1").arg(i));
            QVERIFY(row);
            // A property that is not set gives an invalid colour. It is mapped to #000000 below to
            // match the row of the unknown status.
            const QColor colour = row->property("statusColour").value<QColor>();
            QCOMPARE((QStringList{row->property("statusKey").toString(),
                                  row->property("statusIcon").toString(),
                                  colour.isValid() ? colour.name() : QStringLiteral("#000000")}),
                     expected.at(i));
        }
        QTest::mouseClick(m_window->find<QAbstractButton>("lbbprPopupClose"), Qt::LeftButton);
        // Counted before the dialog has left the layer, so the callback is part of the click
        // itself. A second call by then would make the count two.
        QCOMPARE(closes, 1);
        QTRY_COMPARE(m_window->layer->count(), 0);
        QVERIFY(page->isVisible());
    }

    // Statuses of the files on the left, the translation key of the notice on the right; an empty
    // key stands for no notice.
    void noticeRules_data()
    {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("key");
        const QString ongoing = "lbbpr_upload_popup.alert_notification_ongoing_upload";
        const QString tutorial = "lbbpr_upload_popup.alert_notification_tutorial_update";
        // A file still under way decides the notice even beside finished ones, whatever their
        // order.
        QTest::newRow("queued beats success") << QStringList{"SUCCESS_UPLOAD", "QUEUED"} << ongoing;
        QTest::newRow("pending") << QStringList{"PENDING_UPLOAD"} << ongoing;
        // One finished upload is enough for this notice; the files not uploaded yet do not prevent
        // it.
        QTest::newRow("success alone") << QStringList{"NOT_UPLOADED", "SUCCESS_UPLOAD"} << tutorial;
        QTest::newRow("none uploaded or failed")
            << QStringList{"NOT_UPLOADED", "FAILED_UPLOAD"} << "";
        // Statuses are compared exactly, so lower-case spellings count as unknown.
        QTest::newRow("case matters") << QStringList{"queued", "success_upload"} << "";
    }
    void noticeRules()
    {
        QFETCH(QStringList, statuses);
        QFETCH(QString, key);
        QList<LbbprFileListData> files;
        for (const QString &status : statuses)
            files.append({QStringLiteral("f.txt"), status});
        // A missing key and the empty string in the rows are made equal here.
        QCOMPARE(LbbprUploadPopupVM::alertKeyFor(files).value_or(QString()), key);
    }

    // Three files up: one pending (successful), two rejected (banners in order, a missing
    // code reads the ".null" key) and one queued outcome counted in neither list; the
    // event carries the properties in order; the list is fetched again.
    void uploadOutcomes()
    {
        // The analytics service is shared by the application, so the test sets its project and
        // user first and resets it at the end.
        QCoro::waitFor(AppAnalyticsService::instance().init(QStringLiteral("proj")));
        QCoro::waitFor(AppAnalyticsService::instance().setUserId(env().admin().userId));
        QTemporaryDir dir;
        // One file lies two folders deep. The event must name it "a.txt", which shows that the
        // folders are dropped.
        QVERIFY(QDir(dir.path()).mkpath("deep/er"));
        QStringList paths;
        for (const char *name : {"deep/er/a.txt", "b.TXT", "c.csv", "d.txt"}) {
            // Goes out of scope at the end of each turn, which closes the file and writes its byte
            // before the upload reads it.
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
            paths << file.fileName();
        }
        backend().withData([](SampleData &data) {
            // Outcomes are looked up by file name. "a.txt" gets no entry and so takes the
            // backend's default, which this test counts as successful.
            data.lbbpr.uploadOutcomes.insert("b.TXT",
                                             {"FAILED_UPLOAD", QStringLiteral("INVALID_PERIOD")});
            data.lbbpr.uploadOutcomes.insert("c.csv", {"FAILED_UPLOAD", std::nullopt});
            data.lbbpr.uploadOutcomes.insert("d.txt", {"QUEUED", std::nullopt});
        });
        m_window = std::make_unique<SignedInWindow>();
        auto *page = new QWidget;
        QVERIFY(m_window->show(page));
        LbbprUploadPopup::open(page, QStringLiteral("Maret, 2024"), [] {});
        auto *popup = m_window->find<LbbprUploadPopup>("lbbprUploadPopup");
        QTRY_VERIFY(!popup->isLoading() && backend().log().count("GET", "/lbbpr") == 1);
        // Forgets the request made on opening, so that the wait below can only be met by the
        // reload after the upload.
        backend().log().clear();

        popup->handleFiles(paths);
        QTRY_COMPARE(backend().log().count("GET", "/lbbpr"), 1);
        const RecordedRequest upload = *backend().log().last("POST", "/lbbpr/upload");
        // The popup's text "Maret, 2024" has to arrive as plain numbers, with no leading zero in
        // the month.
        QCOMPARE(upload.part("month")->content, QByteArray("3"));
        QCOMPARE(upload.part("year")->content, QByteArray("2024"));

        LbbprUploadPopupVM &vm = LbbprUploadPopupVM::appWide();
        QCOMPARE(vm.uploadErrors().size(), 2);
        QCOMPARE(vm.uploadErrors().at(0).fileName, QStringLiteral("b.TXT"));
        QCOMPARE(vm.uploadErrors().at(0).errorMessage,
                 AppCopy::instance().tr("lbbpr_upload_popup.upload_error.INVALID_PERIOD"));
        QCOMPARE(vm.uploadErrors().at(1).errorMessage,
                 AppCopy::instance().tr("lbbpr_upload_popup.upload_error.null"));
        // The banners are numbered from zero, so two errors give 0 and 1, and there must be no
        // banner 2.
        QTRY_VERIFY(m_window->find<QWidget>("lbbprUploadError1"));
        QVERIFY(!m_window->find<QWidget>("lbbprUploadError2"));

        QTRY_COMPARE(backend().log().count("POST", "/track"), 1);
        const QByteArray body = backend().log().last("POST", "/track")->body;
        QVERIFY2(body.contains(R"("event":"Unggah LBBPR")"), body.constData());
        // Matched as one raw piece of JSON, so the order of the properties counts. The four files
        // split into one successful and two failed; the queued one is only in the total.
        QVERIFY2(
            body.contains(
                R"("pageName":"LBBPR Upload Popup","lbbprPeriodMonth":3,"lbbprPeriodYear":2024,)"
                R"("totalFilesInBatch":4,"successfulUploadCount":1,"failedUploadCount":2,)"
                R"("successfulFileNames":["a.txt"],"failedFileNames":["b.TXT","c.csv"]})"),
            body.constData());
        AppAnalyticsService::instance().resetForTests();
    }

    // A dropped folder or a vanished file: nothing is sent, the event names the problem
    // without the folder.
    void unreadableBatchSendsNothing()
    {
        QCoro::waitFor(AppAnalyticsService::instance().init(QStringLiteral("proj")));
        QCoro::waitFor(AppAnalyticsService::instance().setUserId(env().admin().userId));
        QTemporaryDir dir;
        QFile ok(dir.filePath("a.txt"));
        QVERIFY(ok.open(QIODevice::WriteOnly));
        ok.write("x"); // an empty file is refused before the rest is looked at
        ok.close();
        // Works on the shared model directly, without opening a popup.
        LbbprUploadPopupVM &vm = LbbprUploadPopupVM::appWide();
        // The upload takes its month and year from this field, so it has to be filled before the
        // call.
        vm.periodController()->setText(QStringLiteral("Maret, 2024"));
        backend().log().clear();
        // The first file is readable and the second was never created. One bad file stops the
        // whole batch, so the good one is not sent either.
        QCoro::waitFor(vm.updateLbbprFiles({ok.fileName(), dir.filePath("gone.txt")}));
        QCOMPARE(backend().log().count("POST", "/lbbpr/upload"), 0);
        QTRY_COMPARE(backend().log().count("POST", "/track"), 1);
        const QByteArray body = backend().log().last("POST", "/track")->body;
        // The file name must be in the event, but the path of the folder on this machine must not.
        QVERIFY2(body.contains("gone.txt") && !body.contains(dir.path().toUtf8()),
                 body.constData());
        // These errors are for files that the server rejected. A batch that was never sent has
        // none.
        QVERIFY(vm.uploadErrors().isEmpty());
        AppAnalyticsService::instance().resetForTests();
    }

    // An upload that fails says so in the popup's failure banner and logs one line. One
    // that reached the server fetches the list again; one that never started (no business
    // name, no service pair, a file gone) changed nothing there and fetches nothing.
    void failedUploadsSayWhy_data()
    {
        QTest::addColumn<QString>("scenario");
        // A translation key, or a literal text when it begins with "=".
        QTest::addColumn<QString>("key");
        // Upload requests expected. It also decides below whether the file list has to be fetched
        // again.
        QTest::addColumn<int>("uploads");
        const QString failed = "lbbpr_upload_popup.upload_failure.failed";
        // Each told by its cause, as every failed request is.
        const QString outage = "global_error.internal_server_error";
        QTest::newRow("server error") << "500" << outage << 1;
        QTest::newRow("bad gateway page") << "502" << outage << 1;
        // A user the server gives no access (the staff account): no access,
        // with the server's word, not "failed, try again".
        const QString denial = QStringLiteral("Akses ditolak: pengguna tidak memiliki akses LBBPR");
        // The expected banner joins two texts: the general one about access and the server's own
        // words set into the "{reason}" place. The denial must equal the message in the 403 body
        // used below.
        QTest::newRow("no access")
            << "403"
            << "=" + AppCopy::instance().tr("access_denied_message") + " " +
                   AppCopy::instance().tr("failure.server_said").replace("{reason}", denial)
            << 1;
        QTest::newRow("no access, no word") << "403 bare"
                                            << "access_denied_message" << 1;
        QTest::newRow("unreadable answer") << "malformed" << failed << 1;
        QTest::newRow("no business name") << "no business"
                                          << "lbbpr_upload_popup.upload_failure.no_business" << 0;
        QTest::newRow("no service app id") << "no app id"
                                           << "lbbpr_upload_popup.upload_failure.no_access" << 0;
        QTest::newRow("file gone") << "gone"
                                   << "lbbpr_upload_popup.upload_failure.unreadable" << 0;
        // A refusal says the server's reason ("=": the text itself).
        QTest::newRow("refused with a reason") << "422"
                                               << "=Periode belum dibuka" << 1;
        QTest::newRow("empty file") << "empty"
                                    << "file_empty" << 0;
    }
    void failedUploadsSayWhy()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, key);
        QFETCH(int, uploads);
        QTemporaryDir dir;
        QFile file(dir.filePath("LBBPR_0101.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        m_window = std::make_unique<SignedInWindow>();
        auto *page = new QWidget;
        QVERIFY(m_window->show(page));
        LbbprUploadPopup::open(page, QStringLiteral("Maret, 2024"), [] {});
        auto *popup = m_window->find<LbbprUploadPopup>("lbbprUploadPopup");
        QTRY_VERIFY(!popup->isLoading() && backend().log().count("GET", "/lbbpr") == 1);
        // The label is dereferenced further down, so its presence is checked here first.
        QVERIFY(m_window->find<QLabel>("lbbprPopupProgress"));
        // The faults are set only now, after the popup has loaded without trouble, so that they
        // can affect nothing but the upload.
        if (scenario == "500")
            backend().switches().set("POST", "/lbbpr/upload", FailureSwitch::withStatus(500));
        else if (scenario == "502")
            backend().switches().set("POST", "/lbbpr/upload", FailureSwitch::htmlBody(502));
        else if (scenario == "malformed")
            backend().switches().set("POST", "/lbbpr/upload", FailureSwitch::malformedBody(200));
        else if (scenario == "403")
            backend().switches().set(
                "POST",
                "/lbbpr/upload",
                FailureSwitch::cannedBody(
                    403, R"({"message":"Akses ditolak: pengguna tidak memiliki akses LBBPR"})"));
        else if (scenario == "403 bare")
            backend().switches().set("POST", "/lbbpr/upload", FailureSwitch::withStatus(403));
        else if (scenario == "422")
            backend().switches().set(
                "POST",
                "/lbbpr/upload",
                FailureSwitch::cannedBody(422, R"({"message":"Periode belum dibuka"})"));
        else if (scenario == "empty")
            QVERIFY(file.resize(0));
        else if (scenario == "no business")
            QCoro::waitFor(store().saveBizName(QString()));
        else if (scenario == "no app id") {
            // Signed in again with everything but the service's app id.
            QCoro::waitFor(store().clearAppLocalStorage());
            env().signIn(env().admin());
            // The bank code and business name go back into the store, because a missing business
            // name would end the upload for another reason than the app id.
            QCoro::waitFor(store().saveBankCode(m_bankCode));
            QCoro::waitFor(store().saveBizName(QStringLiteral("BPR Sumber Rejeki")));
        } else if (scenario == "gone")
            QVERIFY(file.remove());
        // Drops everything logged while the popup opened and the scenario was prepared, so the
        // counts below belong to the upload.
        backend().log().clear();
        // Must come before the upload. Besides keeping the expected warning out of the output, it
        // fails the test if no matching warning is logged.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("LBBPR|business name|cannot read|is empty"));
        // As shown just before the upload: signing in again started the popup afresh.
        const QString progress = m_window->find<QLabel>("lbbprPopupProgress")->text();

        popup->handleFiles({file.fileName()});
        QTRY_VERIFY(m_window->find<QWidget>("lbbprUploadFailure"));
        // The leading "=" is cut off a literal text; anything else is looked up as a key.
        QString text = key.startsWith(u'=') ? key.mid(1) : AppCopy::instance().tr(key);
        // The texts use two spellings for the place of the file name, so both are filled in. A
        // text that has neither stays as it is.
        text.replace(QStringLiteral("[FileName]"), QStringLiteral("LBBPR_0101.txt"));
        text.replace(QStringLiteral("{name}"), QStringLiteral("LBBPR_0101.txt"));
        QCOMPARE(LbbprUploadPopupVM::appWide().uploadFailure().value_or(QString()), text);
        // The banner may hold several labels, and it is enough that one of them shows exactly the
        // expected text.
        bool shown = false;
        for (QLabel *label :
             m_window->find<QWidget>("lbbprUploadFailure")->findChildren<QLabel *>())
            shown = shown || label->text() == text;
        QVERIFY(shown);
        QCOMPARE(backend().log().count("POST", "/lbbpr/upload"), uploads);
        // The reload is polled for, as it follows the answer. When nothing was sent, the banner is
        // already up and the count must be zero.
        if (uploads)
            QTRY_COMPARE(backend().log().count("GET", "/lbbpr"), 1);
        else
            QCOMPARE(backend().log().count("GET", "/lbbpr"), 0);
        // Looked for again, because the reload after the upload must not clear the banner.
        QVERIFY(m_window->find<QWidget>("lbbprUploadFailure"));
        // A failed upload leaves the count of uploaded files where it was.
        QCOMPARE(m_window->find<QLabel>("lbbprPopupProgress")->text(), progress);
        backend().switches().reset();
    }

    // The progress line: light grey while nothing is uploaded, dark after.
    // A file list that did not load says why with a retry in the files' place:
    // not "0 of 0 files" on a first open, nor the files of an earlier open as
    // if current. An expired session opens the session popup as well.
    void failedFileListIsTold_data() { addLoadFailureRows(); }
    void failedFileListIsTold()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, text);
        m_window = std::make_unique<SignedInWindow>();
        auto *page = new QWidget;
        QVERIFY(m_window->show(page));
        // An earlier open left the period's files in the shared model.
        LbbprUploadPopup::open(page, QStringLiteral("Maret, 2024"), [] {});
        QTRY_VERIFY(backend().log().count("GET", "/lbbpr") == 1 &&
                    !m_window->find<LbbprUploadPopup>("lbbprUploadPopup")->isLoading());
        // Proves that the first open filled the model; otherwise the later check for stale rows
        // would have nothing to find.
        QVERIFY(m_window->find<QWidget>("lbbprFileRow0"));
        QTest::mouseClick(m_window->find<QAbstractButton>("lbbprPopupClose"), Qt::LeftButton);
        QTRY_VERIFY(!m_window->find<QWidget>("lbbprUploadPopup"));

        // Made lasting with always(), so every further request for the file list fails as well
        // until the switches are reset.
        backend().switches().set("GET", "/lbbpr", failure.always());
        LbbprUploadPopup::open(page, QStringLiteral("Maret, 2024"), [] {});
        auto *popup = m_window->find<LbbprUploadPopup>("lbbprUploadPopup");
        QVERIFY(popup);
        // At least two, not exactly two: one from the first open and one or more from this one.
        QTRY_VERIFY(backend().log().count("GET", "/lbbpr") >= 2 && !popup->isLoading());
        auto *panel = popup->findChild<LoadFailurePanel *>("lbbprPopupLoadFailure");
        QTRY_VERIFY(panel->isVisible());
        // The status is filled in as 500; for a text without that place the replacement does
        // nothing.
        QCOMPARE(panel->text(), AppCopy::instance().tr(text).replace("{status}", "500"));
        QVERIFY(panel->retryButton()->isVisible());
        QVERIFY(!popup->findChild<QLabel *>("lbbprPopupProgress")->isVisible());
        // The row widgets may still exist from the earlier files, so the check is that none of
        // them is visible.
        for (QWidget *row : popup->findChildren<QWidget *>()) {
            if (row->objectName().startsWith("lbbprFileRow"))
                QVERIFY2(!row->isVisible(), qPrintable(row->objectName()));
        }
        // Both sides are compared as truth values: the session popup must be there for the expired
        // session and absent for every other failure.
        QCOMPARE(m_window->find<QWidget>("unauthorizedPopup") != nullptr,
                 text == "load_failed.session");

        // The backend has to answer again before the retry is clicked, since the click sends the
        // next request.
        backend().switches().reset();
        panel->retryButton()->click();
        QTRY_VERIFY(!panel->isVisible() && !popup->isLoading());
        QVERIFY(popup->findChild<QLabel *>("lbbprPopupProgress")->isVisible());
        QTRY_VERIFY(m_window->find<QWidget>("lbbprFileRow0")->isVisible());
    }

    void progressLineColour()
    {
        m_window = std::make_unique<SignedInWindow>();
        auto *page = new QWidget;
        QVERIFY(m_window->show(page));
        // Set before the popup opens, so that its first load already reports nothing uploaded.
        backend().withData([](SampleData &data) { data.lbbpr.filesUploaded = 0; });
        LbbprUploadPopup::open(page, QStringLiteral("Maret, 2024"), [] {});
        auto *popup = m_window->find<LbbprUploadPopup>("lbbprUploadPopup");
        QTRY_VERIFY(!popup->isLoading() && backend().log().count("GET", "/lbbpr") == 1);
        auto *line = m_window->find<QLabel>("lbbprPopupProgress");
        QTRY_VERIFY(line->styleSheet().contains("#c2c9d1"));
        backend().withData([](SampleData &data) { data.lbbpr.filesUploaded = 1; });
        // Loads through the shared model while the popup stays open. The wait ends with the load,
        // and the colour is then checked without polling, so the label has to follow the model
        // directly.
        QCoro::waitFor(LbbprUploadPopupVM::appWide().getLbbprFileList(3, 2024));
        QVERIFY(line->styleSheet().contains("#0e1e35"));
    }

    // Shots for the eye: the list (progress and done cells, pager) and the popup over it.
    void render_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void render()
    {
        QFETCH(QSize, size);
        const QString dir = QStringLiteral(LBBPR_RENDER_DIR);
        QDir().mkpath(dir);
        QVERIFY(openList(size));
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // The narrowest the table gets: beside the open sidebar. Its checks
        // include a finished period's upload line, cut only when the table
        // has no room left to give it.
        const auto *sidebar = m_window->find<AppDrawer>("appDrawer");
        // A condition for the rest of the test: with the sidebar closed the table would be wider
        // and the checks for cut texts weaker.
        QVERIFY(sidebar && sidebar->isVisible() && sidebar->isExpanded());
        CHECK_TABLES(m_window->window.get());
        // The upload counts and their percent show whole, the largest too.
        const QList<QLabel *> counts =
            m_window->window->findChildren<QLabel *>(QStringLiteral("lbbprProgressText"));
        QVERIFY(!counts.isEmpty());
        // A label narrower than its size hint would cut its text, so the width must reach the
        // hint.
        for (const QLabel *count : counts)
            QVERIFY2(count->width() >= count->sizeHint().width(), qPrintable(count->text()));
        QVERIFY(m_window->window->grab().save(dir + "/list_" + tag + ".png"));
        // A finished period's upload line closes with an ellipsis only when no
        // room is left: the action cells keep no empty room beside their buttons.
        bool cut = false;
        for (const ElidedLabel *line :
             m_window->window->findChildren<ElidedLabel *>(QStringLiteral("lbbprLastUpload")))
            cut = cut || (line->isVisible() && line->isElided());
        // Skipped when no line is cut. Otherwise it goes through the rows and stops at the first
        // number without a ZIP button.
        for (int row = 0; cut; ++row) {
            auto *zip = m_window->find<QWidget>(QStringLiteral("lbbprZipButton%1").arg(row));
            if (!zip)
                break;
            const QWidget *cell = zip->parentWidget();
            // The room to the right of the ZIP button: in a cell 100 wide with the button at 60
            // and 40 wide it is 0. One pixel is tolerated.
            const int empty = cell->width() - (zip->x() + zip->width());
            QVERIFY2(empty <= 1,
                     qPrintable(QStringLiteral("the upload line is cut while the action cell of "
                                               "row %1 keeps %2 px empty")
                                    .arg(row)
                                    .arg(empty)));
        }
        // The picture is taken straight after the reload starts, so that it catches the spinner
        // before the answer arrives.
        m_screen->fetch();
        QVERIFY(m_window->window->grab().save(dir + "/list_spinner_" + tag + ".png"));
        QTRY_VERIFY(!m_screen->isLoading());
        backend().withData([](SampleData &data) {
            // The two outcomes give one banner with a known code and one without any, so the
            // picture shows both kinds.
            data.lbbpr.uploadOutcomes.insert("x.txt",
                                             {"FAILED_UPLOAD", QStringLiteral("INVALID_HEADER")});
            data.lbbpr.uploadOutcomes.insert("y.txt", {"FAILED_UPLOAD", std::nullopt});
        });
        m_screen->openUploadPopup(QStringLiteral("Maret, 2024"));
        auto *popup = m_window->find<LbbprUploadPopup>("lbbprUploadPopup");
        QVERIFY(popup);
        QTRY_VERIFY(!popup->isLoading() && backend().log().count("GET", "/lbbpr") == 1);
        QTemporaryDir files;
        QStringList paths;
        for (const char *name : {"x.txt", "y.txt"}) {
            QFile f(files.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x"); // an empty file is refused before anything is sent
            paths << f.fileName();
        }
        // The request from opening the popup is forgotten, so the next wait is for the reload
        // after the upload.
        backend().log().clear();
        popup->handleFiles(paths);
        QTRY_COMPARE(backend().log().count("GET", "/lbbpr"), 1);
        // Banner 1 is the second and last of the two, so both are present when the picture is
        // taken.
        QTRY_VERIFY(m_window->find<QWidget>("lbbprUploadError1"));
        Settle::all();
        QVERIFY(m_window->window->grab().save(dir + "/popup_" + tag + ".png"));
    }
};

QTEST_MAIN(TestLbbprScreens)
#include "tst_lbbpr_screens.moc"
