#include "app/components/global/app_bar_view_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/datatable_grid.h"
#include "app/components/shared/datepicker/calendar_popup.h"
#include "app/components/shared/datepicker/datepicker2.h"
#include "app/components/shared/file_picker/save_file_chooser.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/field_box.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/popup/t_snack_bar.h"
#include "app/components/shared/verification/unduh_hasil_verifikasi_menu.h"
#include "app/screen/analisa_ktp/activity_list/id_verification_activity_list_screen.h"
#include "app/screen/analisa_ktp/activity_list/id_verification_activity_list_vm.h"
#include "app/widgets/button.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tbadge.h"
#include "app/widgets/ttooltip.h"
#include "data/api/client/bounded_reply_body.h"
#include "ktp_test_fixture.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/client_replies.h"
#include "support/crowded_list.h"
#include "support/manual_timers.h"
#include "support/real_file_dialog.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/test_support.h"
#include "utils/app_clock.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QWheelEvent>

namespace {

const QString kList = QStringLiteral("/identity-verification/list");
const QString kRange = QStringLiteral("/identity-verification/pdf-summary");

// Answers the save dialog with a path and notes what it was asked, and
// whether a statement had already been requested by then.
class RecordingSaveChooser : public SaveFileChooser
{
public:
    QCoro::Task<std::optional<QString>> saveFile(QWidget *, QString title, QString name) override
    {
        ++asked;
        askedTitle = title;
        askedName = name;
        requestedBefore = backend ? backend->log().find("GET", kRange).size() : 0;
        std::optional<QString> result = answer;
        co_return result;
    }
    SubstituteBackend *backend = nullptr;
    std::optional<QString> answer;
    int asked = 0;
    QString askedTitle;
    QString askedName;
    qsizetype requestedBefore = -1;
};

QString text(const char *key)
{
    return AppCopy::instance().tr(QLatin1String(key));
}

} // namespace

class TestKtpActivityList : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<ManualTimers> m_timers;
    std::unique_ptr<SignedInWindow> m_window;
    std::unique_ptr<IdVerificationActivityListVm> m_vm;
    QPointer<IdVerificationActivityListScreen> m_screen;
    RecordingSaveChooser m_saver;
    QTemporaryDir m_dir;

    void prepare() override
    {
        KtpTest::signIn(env());
        const QString bizId = backend().withData([](SampleData &d) { return d.bank.bizId; });
        backend().withData(
            [&](SampleData &d) { d.idChecks = IdVerificationSamples::standard(bizId); });
        m_timers = std::make_unique<ManualTimers>();
        m_vm = std::make_unique<IdVerificationActivityListVm>();
        m_saver = RecordingSaveChooser();
        m_saver.backend = &backend();
        SaveFileChooser::install(&m_saver);
        // 5 August 2025, 10:00 here.
        AppClock::setSource([] { return QDateTime(QDate(2025, 8, 5), QTime(10, 0)); });
        m_window = std::make_unique<SignedInWindow>(QSize(1366, 900));
    }

    // Opens the page on the test's view model and waits for its first load.
    void openPage()
    {
        m_screen = new IdVerificationActivityListScreen(m_vm.get());
        QVERIFY(m_window->show(m_screen));
        QTRY_COMPARE(backend().log().find("GET", kList).size(), 1);
        QTRY_VERIFY(!m_vm->isLoading());
    }

    QList<RecordedRequest> lists() { return backend().log().find("GET", kList); }

    // A query value of the last list request; "(none)" when absent.
    QString last(const char *name)
    {
        const QList<RecordedRequest> all = lists();
        const std::optional<QString> value =
            all.isEmpty() ? std::nullopt : all.last().queryValue(QLatin1String(name));
        return value.value_or(QStringLiteral("(none)"));
    }

    QLineEdit *searchLine()
    {
        auto *field = m_window->find<Input>("ktpListSearch");
        return field ? field->lineEdit() : nullptr;
    }

    QString snack()
    {
        SnackBarMessenger *messenger = SnackBarMessenger::of(m_window->window.get());
        return messenger && messenger->current() ? messenger->current()->message() : QString();
    }

    UnduhHasilVerifikasiPanel *openPanel()
    {
        UnduhHasilVerifikasiPanel *panel = m_screen->downloadMenu()->open();
        if (!QTest::qWaitForWindowExposed(panel))
            QTest::qFail("the panel did not show", __FILE__, __LINE__);
        return panel;
    }

    // Chooses a day in a date field as its calendar does: the field's text,
    // then the change. (Closing the calendar, a popup over the panel's popup,
    // makes the offscreen platform deactivate the app, which closes every
    // popup; the calendar itself is the shared picker's, tested with it.)
    static void pick(UnduhHasilVerifikasiPanel *panel, bool from, QDate day)
    {
        Datepicker2 *field = from ? panel->startPicker() : panel->endPicker();
        field->params().controller->setText(Datepicker2::dayText(day, field->params().dateFormat));
        if (from)
            panel->onStartDateChanged(day);
        else
            panel->onEndDateChanged(day);
    }

    // Asks for a week's statement from the KTP or NPWP menu on a page of its
    // own, saved under the data row's name; the panel, while it lasts.
    QPointer<UnduhHasilVerifikasiPanel> requestWeekFromMenu(bool npwp)
    {
        auto *page = new QWidget;
        UnduhHasilVerifikasiMenu *menu =
            npwp ? static_cast<UnduhHasilVerifikasiMenu *>(new UnduhHasilVerifikasiNpwpMenu(page))
                 : new UnduhHasilVerifikasiKtpMenu(page);
        menu->move(600, 300);
        if (!m_window->show(page))
            return nullptr;
        menu->trigger()->click();
        QPointer<UnduhHasilVerifikasiPanel> panel = menu->panel();
        if (!panel || !QTest::qWaitForWindowExposed(panel))
            return nullptr;
        pick(panel, true, QDate(2025, 3, 3));
        pick(panel, false, QDate(2025, 3, 10));
        m_saver.answer = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
        panel->downloadButton()->click();
        return panel;
    }

    // Opens the list and leaves it searched for "a", oldest first, on page 2.
    void leaveAPlace()
    {
        openPage();
        QTest::keyClicks(searchLine(), QStringLiteral("a"));
        m_timers->advance(IdVerificationActivityListVm::kSearchDelayMs);
        QTRY_COMPARE(lists().size(), 2);
        QTRY_VERIFY(!m_vm->isLoading());
        m_vm->onSort(IdVerificationActivityListVm::kSortableColumn);
        QTRY_VERIFY(!m_vm->isLoading());
        m_vm->onPageChange(2);
        QTRY_VERIFY(!m_vm->isLoading());
    }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        m_vm.reset();
        m_timers.reset();
        SaveFileChooser::install(nullptr);
        AppClock::setSource(nullptr);
    }

    void rowsShowTheChecksAsReceived()
    {
        openPage();
        QCOMPARE(m_vm->total(), 25);
        QCOMPARE(m_vm->items().size(), 10);
        QCOMPARE(last("orderDirection"), QStringLiteral("DESC"));
        QCOMPARE(last("search"), QStringLiteral("(none)"));
        // Newest first: the 25th check's time does not read and shows raw.
        QCOMPARE(m_window->find<StyledText>("ktpListTime0")->text(),
                 QStringLiteral("2025-08-06T09:12:00Z"));
        QCOMPARE(m_window->find<StyledText>("ktpListTime1")->text(),
                 QStringLiteral("05 Agu 2025, 14:30"));
        QCOMPARE(m_window->find<StyledText>("ktpListBirthDate1")->text(), QStringLiteral("-"));
        // Status 2 alone is green; 0 and 1 are red.
        const QList<std::pair<int, int>> statuses = {{0, 2}, {1, 0}, {2, 1}};
        for (const auto &[row, status] : statuses) {
            QCOMPARE(m_vm->items().at(row).status, status);
            auto *badge = m_window->find<tBadge>(QStringLiteral("ktpListStatus%1").arg(row));
            const bool green = status == 2;
            QCOMPARE(badge->params().colors.text,
                     green ? BadgeColorSet::green().text : BadgeColorSet::red().text);
            QCOMPARE(
                badge->params().text,
                text(green ? "ktp_daftar_aktivitas.sesuai" : "ktp_daftar_aktivitas.tidak_sesuai"));
        }
        // A lower-case reference shows in upper case and is copied as received.
        QCOMPARE(m_vm->items().at(2).noRef, QStringLiteral("vrf-s0023"));
        QCOMPARE(m_window->find<ElidedLabel>("ktpListReferenceText2")->text(),
                 QStringLiteral("VRF-S0023"));
        m_window->find<Button>("ktpListCopy2")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("vrf-s0023"));
        QCOMPARE(snack(), text("ktp_daftar_aktivitas.success_copy_id"));
        // The row's link opens the result popup for its check.
        m_window->find<QAbstractButton>("ktpListDetail2")->click();
        QTRY_VERIFY(m_window->find<QWidget>("ktpDetailPopup"));
        QTRY_VERIFY(!backend().log().find("GET", "/identity-verification/detail").isEmpty());
        QCOMPARE(backend()
                     .log()
                     .find("GET", "/identity-verification/detail")
                     .last()
                     .queryValue("verificationId")
                     .value_or(QString()),
                 QStringLiteral("vrf-s0023"));
    }

    // A page of ten answered with as many rows as fit under the client's data
    // limit (tens of thousands, all well-formed): the page shows its first
    // ten, drawn, and the pager the server's total; the rest are never laid
    // out, which would freeze the window for minutes.
    void aPageCrowdedPastItsSizeShowsItsFirstRows()
    {
        const CrowdedKtpList crowded = CrowdedKtpList::of(
            backend().withData([](const SampleData &d) { return d.idChecks.checks; }),
            ReplyLimits::kDataBytes - 16);
        QVERIFY2(crowded.rows > 20000, qPrintable(QString::number(crowded.rows)));
        backend().switches().set(
            "GET",
            kList,
            FailureSwitch::cannedBody(200, crowded.body, FailureSwitch::kPlainJson).always());
        openPage();
        QVERIFY(!m_vm->failure());
        QCOMPARE(m_vm->total(), crowded.rows);
        QCOMPARE(m_vm->items().size(), IdVerificationActivityListVm::kPageSize);
        auto *table = m_window->find<Datatable>("ktpListTable");
        QCOMPARE(table->grid()->rowCount(), IdVerificationActivityListVm::kPageSize);
        QCOMPARE(table->totalPage(),
                 (crowded.rows + IdVerificationActivityListVm::kPageSize - 1) /
                     IdVerificationActivityListVm::kPageSize);
        for (int row = 0; row < IdVerificationActivityListVm::kPageSize; ++row) {
            QCOMPARE(m_window->find<ElidedLabel>(QStringLiteral("ktpListReferenceText%1").arg(row))
                         ->text(),
                     CrowdedKtpList::reference(row).toUpper());
        }
        QCOMPARE(m_window->find<StyledText>("ktpListName0")->text(),
                 QStringLiteral("BUDI SANTOSO"));
        // Drawn: every column of the rows in view shows on the window's pixels.
        const QStringList faults = RenderChecks::tableFaults(m_window->window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void displayTime_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("shown");
        QTest::newRow("august") << "05 Aug 2025 14:30"
                                << "05 Agu 2025, 14:30";
        QTest::newRow("december") << "31 Dec 2024 23:59"
                                  << "31 Des 2024, 23:59";
        QTest::newRow("iso") << "2025-08-05T14:30:00Z"
                             << "2025-08-05T14:30:00Z";
        QTest::newRow("empty") << ""
                               << "";
    }
    void displayTime()
    {
        QFETCH(QString, server);
        QFETCH(QString, shown);
        QCOMPARE(IdVerificationActivityItem::displayTime(server), shown);
    }

    // A name's hint belongs to its row: the wheel scrolls another row under
    // the pointer without a leave, and the hint goes with the turn.
    void nameHintLeavesWithTheWheel()
    {
        openPage();
        QWidget *name =
            m_screen->findChildren<QWidget *>(QRegularExpression(QStringLiteral("ListName0$")))
                .value(0);
        QVERIFY(name);
        auto *hint = qobject_cast<TTooltip *>(name->parentWidget());
        QVERIFY(hint);
        const QPoint at = name->rect().center();
        QEnterEvent enter(at, name->mapTo(name->window(), at), name->mapToGlobal(at));
        QApplication::sendEvent(name, &enter);
        m_timers->advance(500);
        QVERIFY(hint->bubble() && hint->bubble()->isVisible());

        // The wheel turns over the name: the event reaches the name first.
        const auto turn = [&](int delta) {
            QWheelEvent wheel(QPointF(at),
                              name->mapToGlobal(QPointF(at)),
                              QPoint(),
                              QPoint(0, delta),
                              Qt::NoButton,
                              Qt::NoModifier,
                              Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(name, &wheel);
        };
        turn(-120);
        QVERIFY(!hint->bubble() || !hint->bubble()->isVisible());
        // A show still pending when the wheel turns does not come later.
        QApplication::sendEvent(name, &enter);
        turn(120);
        m_timers->advance(500);
        QVERIFY(!hint->bubble() || !hint->bubble()->isVisible());
    }

    void searchWaitsForTheLastKeystroke()
    {
        openPage();
        m_vm->onPageChange(2);
        QTRY_VERIFY(!m_vm->isLoading());
        backend().log().clear();
        QTest::keyClicks(searchLine(), QStringLiteral("bud"));
        QCOMPARE(m_timers->advance(IdVerificationActivityListVm::kSearchDelayMs - 1), 0);
        m_timers->advance(1);
        QTRY_COMPARE(lists().size(), 1);
        QCOMPARE(last("search"), QStringLiteral("bud"));
        QCOMPARE(last("page"), QStringLiteral("1"));
        QTRY_VERIFY(!m_vm->isLoading());
        QCOMPARE(m_vm->total(), 1);

        // A cursor move alone searches again, from page 1.
        backend().log().clear();
        searchLine()->setCursorPosition(0);
        m_timers->advance(IdVerificationActivityListVm::kSearchDelayMs);
        QTRY_COMPARE(lists().size(), 1);
        QCOMPARE(last("search"), QStringLiteral("bud"));
        QTRY_VERIFY(!m_vm->isLoading());

        // The cross empties the field: one load without the search.
        auto *clear = m_window->find<QAbstractButton>("ktpListSearchClear");
        QVERIFY(clear->isVisible());
        backend().log().clear();
        clear->click();
        m_timers->advance(IdVerificationActivityListVm::kSearchDelayMs);
        QTRY_COMPARE(lists().size(), 1);
        QCOMPARE(last("search"), QStringLiteral("(none)"));
        QCOMPARE(last("page"), QStringLiteral("1"));
        QTRY_VERIFY(!m_vm->isLoading());
        QVERIFY(!clear->isVisible());
        m_timers->advance(10 * IdVerificationActivityListVm::kSearchDelayMs);
        QCOMPARE(lists().size(), 1);
    }

    void sortKeepsThePage()
    {
        openPage();
        m_screen->table()->goToPage(3);
        QTRY_COMPARE(last("page"), QStringLiteral("3"));
        QTRY_VERIFY(!m_vm->isLoading());
        backend().log().clear();
        // The same page asks nothing.
        m_screen->table()->goToPage(3);
        QCoreApplication::processEvents();
        QCOMPARE(lists().size(), 0);

        QAbstractButton *heading = m_screen->table()->grid()->heading(4);
        heading->click();
        QTRY_COMPARE(lists().size(), 1);
        QCOMPARE(last("page"), QStringLiteral("3"));
        QCOMPARE(last("orderDirection"), QStringLiteral("ASC"));
        QTRY_VERIFY(!m_vm->isLoading());
        QCOMPARE(m_screen->table()->grid()->heading(4)->mark(), DatatableHeading::Mark::ascending);
        m_screen->table()->grid()->heading(4)->click();
        QTRY_COMPARE(lists().size(), 2);
        QCOMPARE(last("orderDirection"), QStringLiteral("DESC"));
        QTRY_VERIFY(!m_vm->isLoading());
        // The status heading explains the statuses.
        m_screen->table()->grid()->heading(5)->click();
        QTRY_VERIFY(m_window->find<QWidget>("ktpStatusLegend"));
    }

    // A reply that is not the list, whatever its form: the rows of the last
    // load go and the page says why in their place.
    void unusableReplies_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        const QByteArray errorBody = R"({"status":"error","message":"Gagal","payload":null})";
        const QByteArray noTotal =
            R"({"status":"success","message":"ok","payload":{"page":1,"pageSize":10,"data":[]}})";
        QTest::newRow("error body") << FailureSwitch::cannedBody(500, errorBody);
        QTest::newRow("no reply") << FailureSwitch::drop().always();
        QTest::newRow("html page") << FailureSwitch::htmlBody(200);
        QTest::newRow("no total") << FailureSwitch::cannedBody(200, noTotal);
    }
    void unusableReplies()
    {
        QFETCH(FailureSwitch, failure);
        openPage();
        QVERIFY(!m_screen->failureView()->isVisibleTo(m_window->window.get()));
        backend().switches().set("GET", kList, failure);
        m_vm->getActivityList();
        QTRY_VERIFY(!m_vm->isLoading());
        QVERIFY(m_vm->failure());
        QCOMPARE(m_vm->items().size(), 0);
        QCOMPARE(m_screen->table()->totalPage(), 0);
        QVERIFY(m_screen->failureView()->isVisibleTo(m_window->window.get()));
        QVERIFY(!m_screen->table()->isVisibleTo(m_window->window.get()));
        backend().switches().clear("GET", kList);
    }

    void onlyTheLatestLoadApplies()
    {
        openPage();
        TestSupport::LogCapture replies;
        // Page 3's reply comes late; page 2's, arriving first, is stale.
        backend().switches().set("GET", kList, FailureSwitch::delay(400));
        m_vm->onPageChange(3);
        m_vm->onPageChange(2);
        QTRY_COMPARE(lists().size(), 3);
        QTRY_VERIFY(!m_vm->isLoading());
        QCOMPARE(m_vm->page(), 2);
        const QString firstOfPage2 = m_vm->items().value(0).noRef;
        QCOMPARE(firstOfPage2, QStringLiteral("VRF-S0015"));
        // The late page-3 reply changes nothing.
        QTRY_VERIFY(ClientReplies::allRead(replies.lines(), 2));
        Settle::events();
        QCOMPARE(m_vm->items().value(0).noRef, firstOfPage2);
        QCOMPARE(m_screen->table()->currentPage(), 2);

        // And a stale reply does not end the spinner of the load still running.
        m_vm->onPageChange(1);
        QTRY_COMPARE(lists().size(), 4);
        backend().switches().set("GET", kList, FailureSwitch::delay(400));
        m_vm->onPageChange(3);
        // Page 1's reply is read; only page 3's, held back, is still out.
        QTRY_VERIFY([&replies] {
            const auto out = ClientReplies::unread(replies.lines());
            return out.size() == 1 && out.constBegin().value() == 1 &&
                   out.constBegin().key().contains(QRegularExpression("[?&]page=3(&|$)"));
        }());
        Settle::events();
        QVERIFY(m_vm->isLoading());
        QTRY_VERIFY(!m_vm->isLoading());
        QCOMPARE(m_vm->page(), 3);
        QCOMPARE(m_vm->items().size(), 5);
    }

    void aNewVisitKeepsPageOrderAndSearch()
    {
        leaveAPlace();
        if (QTest::currentTestFailed())
            return;
        m_window = std::make_unique<SignedInWindow>(QSize(1366, 900));
        backend().log().clear();

        m_screen = new IdVerificationActivityListScreen(m_vm.get());
        QVERIFY(m_window->show(m_screen));
        QTRY_COMPARE(lists().size(), 1);
        QCOMPARE(last("page"), QStringLiteral("2"));
        QCOMPARE(last("orderDirection"), QStringLiteral("ASC"));
        QCOMPARE(last("search"), QStringLiteral("a"));
        // The filter in force stands in the field, and showing it searches nothing.
        QCOMPARE(searchLine()->text(), QStringLiteral("a"));
        QTRY_VERIFY(!m_vm->isLoading());
        m_timers->advance(10 * IdVerificationActivityListVm::kSearchDelayMs);
        QCoreApplication::processEvents();
        QCOMPARE(lists().size(), 1);
    }

    // What one account left (a later page, a search, the oldest first) is
    // not where the next account starts: its list opens on page 1, newest
    // first, with no search, and shows none of the last account's rows.
    void anotherAccountStartsAfresh()
    {
        env().reset();
        KtpTest::signIn(env(), QStringLiteral("staf@bpr-sumber-rejeki.test"));
        leaveAPlace();
        if (QTest::currentTestFailed())
            return;

        AppBarViewModel bar;
        QCoro::waitFor(bar.logout(nullptr));
        QCOMPARE(m_window->pageNames().last(), LoginRoute::name());
        QCOMPARE(m_vm->rowCount(), 0);
        KtpTest::signIn(env());
        m_window = std::make_unique<SignedInWindow>(QSize(1366, 900));
        backend().log().clear();

        m_screen = new IdVerificationActivityListScreen(m_vm.get());
        QVERIFY(m_window->show(m_screen));
        QTRY_COMPARE(lists().size(), 1);
        QCOMPARE(last("page"), QStringLiteral("1"));
        QCOMPARE(last("orderDirection"), QStringLiteral("DESC"));
        QCOMPARE(last("search"), QStringLiteral("(none)"));
        QCOMPARE(searchLine()->text(), QString());
        QTRY_VERIFY(!m_vm->isLoading());
        QCOMPARE(m_vm->page(), 1);
        QVERIFY(!m_vm->sortColumnIndex());
    }

    void rangeNeedsBothDatesInOrder()
    {
        openPage();
        UnduhHasilVerifikasiPanel *panel = openPanel();
        QVERIFY(panel->downloadButton()->params().isDisabled);
        // The bounds: 1 January 2000 and today from the clock.
        const QDateTime now = AppClock::now();
        QCOMPARE(panel->startPicker()->params().firstDate->date(), QDate(2000, 1, 1));
        QCOMPARE(panel->startPicker()->params().lastDate, now);
        QCOMPARE(panel->endPicker()->params().lastDate, now);
        pick(panel, true, QDate(2025, 3, 3));
        QCOMPARE(panel->startPicker()->params().dateFormat, QStringLiteral("d MMMM yyyy"));
        QCOMPARE(panel->startController()->text(), QStringLiteral("3 Maret 2025"));
        QVERIFY(panel->downloadButton()->params().isDisabled);
        pick(panel, false, QDate(2025, 3, 10));
        QVERIFY(!panel->downloadButton()->params().isDisabled);
        QCOMPARE(panel->endPicker()->params().firstDate->date(), QDate(2025, 3, 3));
        QCOMPARE(panel->startPicker()->params().lastDate->date(), QDate(2025, 3, 10));
        // The same day at both ends is a range.
        pick(panel, true, QDate(2025, 3, 10));
        QVERIFY(!panel->downloadButton()->params().isDisabled);
        // A from-date past the to-date empties the to-date.
        panel->onStartDateChanged(QDate(2025, 3, 12));
        QVERIFY(!panel->endDate());
        QCOMPARE(panel->endController()->text(), QString());
        QVERIFY(panel->downloadButton()->params().isDisabled);
        panel->close();
        // Reopened, the panel starts empty.
        UnduhHasilVerifikasiPanel *again = openPanel();
        QVERIFY(!again->startDate() && !again->endDate());
        QCOMPARE(again->startController()->text(), QString());
    }

    // The panel is a popup window of its own, not a dialog: Enter must press
    // its button as Space and the pointer do.
    void rangeDownloadsInOrder_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("click") << 0;
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void rangeDownloadsInOrder()
    {
        QFETCH(int, key);
        openPage();
        UnduhHasilVerifikasiPanel *panel = openPanel();
        pick(panel, true, QDate(2025, 3, 3));
        pick(panel, false, QDate(2025, 3, 10));
        const QString path = m_dir.filePath("range.pdf");
        m_saver.answer = path;
        if (key == 0) {
            panel->downloadButton()->click();
        } else {
            // To the focused button itself: which window the platform hands
            // keys to is not what is tested here.
            panel->downloadButton()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(panel->downloadButton(), Qt::Key(key));
        }
        QVERIFY(panel->isDownloading());
        QTRY_COMPARE(snack(), text("ktp_daftar_aktivitas.unduh_popup.berhasil_unduh"));
        QVERIFY(!panel->isDownloading());
        QCOMPARE(m_saver.askedName,
                 QStringLiteral("Surat Keterangan Verifikasi KTP 03 Mar 2025 - 10 Mar 2025.pdf"));
        QCOMPARE(m_saver.askedTitle, text("ktp_daftar_aktivitas.unduh_popup.simpan_file_sebagai"));
        QCOMPARE(m_saver.requestedBefore, 0);
        const QList<RecordedRequest> asked = backend().log().find("GET", kRange);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().queryValue("dateFrom").value_or(QString()),
                 QStringLiteral("2025-03-03"));
        QCOMPARE(asked.first().queryValue("dateTo").value_or(QString()),
                 QStringLiteral("2025-03-10"));
        QCOMPARE(asked.first().queryValue("bizId").value_or(QString()),
                 backend().withData([](SampleData &d) { return d.bank.bizId; }));
        QVERIFY(asked.first().header("Authorization").startsWith("Bearer "));
        for (const char *name : {"tc-x-signature", "tc-x-token", "app-id"})
            QVERIFY2(asked.first().header(name).isEmpty(), name);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith("%PDF"));
    }

    void rangeFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no business id") << "noBiz";
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("success other than 200") << "204";
        QTest::newRow("server error") << "500";
        QTest::newRow("unwritable folder") << "readOnly";
    }
    void rangeFailures()
    {
        QFETCH(QString, kind);
        openPage();
        UnduhHasilVerifikasiPanel *panel = openPanel();
        pick(panel, true, QDate(2025, 3, 3));
        pick(panel, false, QDate(2025, 3, 10));
        QString path = m_dir.filePath(kind + ".pdf");
        QTemporaryDir locked;
        if (kind == "noBiz")
            QCoro::waitFor(store().saveBizId(QString()));
        if (kind == "204")
            backend().switches().set("GET", kRange, FailureSwitch::withStatus(204));
        if (kind == "500")
            backend().switches().set("GET", kRange, FailureSwitch::withStatus(500).always());
        if (kind == "readOnly") {
            // A folder that cannot be made: its name is taken by a file.
            QFile blocker(locked.filePath("blocker"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            path = locked.filePath("blocker/statement.pdf");
        }
        m_saver.answer = kind == "cancel" ? std::nullopt : std::optional<QString>(path);
        panel->downloadButton()->click();
        if (kind == "500") {
            // The error popup first; the failure text once it is closed.
            QTRY_VERIFY(m_window->find<QWidget>("serverErrorPopup"));
            QVERIFY(!panel->isVisible());
            ModalLayer::closeDialogOf(m_window->find<QWidget>("serverErrorPopup"));
        }
        QTRY_VERIFY(!panel->isDownloading());
        if (kind == "noBiz") {
            QCOMPARE(snack(), text("ktp_daftar_aktivitas.unduh_popup.akses_tidak_ditemukan"));
            QCOMPARE(m_saver.asked, 0);
        } else if (kind == "cancel") {
            QCOMPARE(snack(), QString());
            QCOMPARE(backend().log().find("GET", kRange).size(), 0);
        } else {
            QCOMPARE(snack(), text("ktp_daftar_aktivitas.unduh_popup.gagal_unduh"));
        }
        QVERIFY(!QFile::exists(path));
        if (kind == "readOnly")
            QCOMPARE(QDir(locked.path()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("blocker")});
        backend().switches().clear("GET", kRange);
    }

    // A statement far past what the client keeps in memory reaches the path
    // chosen before it was fetched byte for byte, with nothing else left
    // beside it. (A chunked answer cut short is at times noticed only by the
    // no-progress limit, after a minute, so the cut case waits for a trace.)
    void aLargeRangeIsSavedWhole()
    {
        openPage();
        UnduhHasilVerifikasiPanel *panel = openPanel();
        pick(panel, true, QDate(2025, 3, 3));
        pick(panel, false, QDate(2025, 3, 10));
        const QString name = QStringLiteral("large.pdf");
        const QString path = m_dir.filePath(name);
        m_saver.answer = path;
        constexpr qint64 kSize = 3 * 1024 * 1024;
        QByteArray bytes = "%PDF-1.7\n";
        for (qint64 i = bytes.size(); i < kSize; ++i)
            bytes.append(char(i * 7 + i / 251));
        backend().switches().set(
            "GET",
            kRange,
            FailureSwitch::cannedBody(200, bytes, QByteArrayLiteral("application/pdf")).always());
        const auto clear = qScopeGuard([this] { backend().switches().clear("GET", kRange); });
        panel->downloadButton()->click();
        QTRY_VERIFY(!panel->isDownloading());
        QCOMPARE(snack(), text("ktp_daftar_aktivitas.unduh_popup.berhasil_unduh"));
        const QStringList left =
            QDir(m_dir.path())
                .entryList({QStringLiteral("large*")}, QDir::AllEntries | QDir::Hidden);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll() == bytes);
        QCOMPARE(left, QStringList{name});
    }

    // A large statement sent without a length and cut short by the server:
    // the cut is told at once, and nothing of the save is left beside the
    // chosen name.
    void aCutRangeIsToldAndLeavesNoFile()
    {
        openPage();
        UnduhHasilVerifikasiPanel *panel = openPanel();
        pick(panel, true, QDate(2025, 3, 3));
        pick(panel, false, QDate(2025, 3, 10));
        const QString path = m_dir.filePath(QStringLiteral("cut.pdf"));
        m_saver.answer = path;
        FailureSwitch answer = FailureSwitch::cutShort(
            6 * 1024 * 1024, 3 * 1024 * 1024, 200, "%PDF-1.7\n", "0", "application/pdf");
        backend().switches().set("GET", kRange, answer.always());
        const auto clear = qScopeGuard([this] { backend().switches().clear("GET", kRange); });
        panel->downloadButton()->click();
        // The connection's failure first; the download's outcome once it is closed.
        PopupConfirm *popup = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((popup = m_window->window->findChild<PopupConfirm *>()), 30000);
        ModalLayer::closeDialogOf(popup);
        QTRY_VERIFY(!panel->isDownloading());
        QCOMPARE(snack(), text("ktp_daftar_aktivitas.unduh_popup.gagal_unduh"));
        QVERIFY(!QFile::exists(path));
        const QStringList left =
            QDir(m_dir.path()).entryList({QStringLiteral("cut*")}, QDir::AllEntries | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
    }

    // A failed request: its error popup, in the page's layer, is what the
    // user sees on top, with nothing of the panel over it; the panel's button
    // is back at once, and the panel returns with its dates when the popup is
    // closed, the failure told on the page.
    void aFailedRangeIsToldOnTop_data()
    {
        QTest::addColumn<bool>("npwp");
        QTest::newRow("KTP") << false;
        QTest::newRow("NPWP") << true;
    }
    void aFailedRangeIsToldOnTop()
    {
        QFETCH(bool, npwp);
        const QString route = npwp ? QStringLiteral("/npwp-verification/pdf-summary") : kRange;
        backend().switches().set("GET", route, FailureSwitch::withStatus(500).always());
        QPointer<UnduhHasilVerifikasiPanel> panel = requestWeekFromMenu(npwp);
        QVERIFY(panel);

        QTRY_VERIFY(m_window->find<QWidget>("serverErrorPopup"));
        QWidget *error = m_window->find<QWidget>("serverErrorPopup");
        QTRY_VERIFY(error->isVisible());
        Settle::all();
        // Nothing of its own window over the popup: it is the one on top.
        const QStringList over = RenderChecks::windowsOver(error);
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QLatin1Char('\n'))));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QVERIFY(panel);
        QVERIFY(!panel->isDownloading());
        QVERIFY(panel->downloadButton()->isVisibleTo(panel));
        QVERIFY(!panel->downloadButton()->params().isDisabled);

        ModalLayer::closeDialogOf(error);
        QTRY_COMPARE(snack(),
                     AppCopy::instance().tr(npwp ? "verifikasi_npwp.unduh_popup.gagal_unduh"
                                                 : "ktp_daftar_aktivitas.unduh_popup.gagal_unduh"));
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(panel->startDate(), std::optional<QDate>(QDate(2025, 3, 3)));
        QCOMPARE(panel->endController()->text(), QStringLiteral("10 Maret 2025"));
        QVERIFY(panel->downloadButton()->isVisible());
        QVERIFY(!QFile::exists(*m_saver.answer));
        backend().switches().clear("GET", route);
    }

    // A statement the server refused says its reason, or its status without
    // one, as every other download does; a fault of the server or no answer
    // keeps the usual popup. The failure is told on the page once it closes.
    void aRefusedRangeTellsWhy_data()
    {
        QTest::addColumn<bool>("npwp");
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>(
            "shown"); // the reason, or the key of the app's text; "" for the usual popup
        const QString reason = QStringLiteral("Rentang tanggal melebihi 31 hari");
        for (const bool npwp : {false, true}) {
            const auto row = [npwp](const char *label) -> QTestData & {
                return QTest::newRow(qPrintable(QLatin1String(npwp ? "NPWP, " : "KTP, ") +
                                                QLatin1String(label)))
                       << npwp;
            };
            // clang-format off
            row("refusal with a reason") << FailureSwitch::jsonError(422, "422000001", reason) << "refusalPopup" << reason;
            // A download carried nothing the user typed: not "check what you entered".
            row("refusal without a body") << FailureSwitch::withStatus(400) << "refusalPopup" << "failure.refused";
            row("404 proxy page") << FailureSwitch::htmlBody(404) << "refusalPopup" << "failure.not_found";
            row("414") << FailureSwitch::withStatus(414) << "refusalPopup" << "refusal.too_long";
            row("502 proxy page") << FailureSwitch::htmlBody(502).always() << "serverErrorPopup" << "";
            // No answer: the connection popup naming it, not an unexpected error.
            row("no answer before sending") << FailureSwitch::unreachable().always() << "connectionErrorPopup" << "load_failed.connection";
            row("connection dropped") << FailureSwitch::drop().always() << "connectionErrorPopup" << "load_failed.connection";
            // clang-format on
        }
    }
    void aRefusedRangeTellsWhy()
    {
        QFETCH(bool, npwp);
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, popup);
        QFETCH(QString, shown);
        const QString route = npwp ? QStringLiteral("/npwp-verification/pdf-summary") : kRange;
        backend().switches().set("GET", route, failure);
        const auto clear = qScopeGuard([&] { backend().switches().clear("GET", route); });
        QPointer<UnduhHasilVerifikasiPanel> panel = requestWeekFromMenu(npwp);
        QVERIFY(panel);

        QTRY_VERIFY(m_window->find<QWidget>(popup));
        QWidget *told = m_window->find<QWidget>(popup);
        if (!shown.isEmpty())
            QCOMPARE(
                m_window->find<QLabel>(popup + "Text")->text(),
                AppCopy::instance().tr(shown).replace("{status}", QString::number(failure.status)));
        for (const char *other : {"refusalPopup", "serverErrorPopup", "connectionErrorPopup"})
            QVERIFY2(popup == QLatin1String(other) || !m_window->find<QWidget>(other), other);
        QVERIFY(!backend().log().find("GET", route).isEmpty());
        ModalLayer::closeDialogOf(told);
        QTRY_COMPARE(snack(),
                     AppCopy::instance().tr(npwp ? "verifikasi_npwp.unduh_popup.gagal_unduh"
                                                 : "ktp_daftar_aktivitas.unduh_popup.gagal_unduh"));
        QVERIFY(!QFile::exists(*m_saver.answer));
    }

    // At the smallest window the app allows, the to-date field's calendar,
    // opened from the panel as a user opens it, keeps its buttons in the
    // window, the panel leaves its trigger in view, and Enter confirms.
    void rangePickerInTheSmallestWindow()
    {
        m_window = std::make_unique<SignedInWindow>(QSize(1024, 640));
        QWidget *page = IdVerificationActivityListScreen::page(m_vm.get());
        QVERIFY(m_window->show(page));
        m_screen = page->findChild<IdVerificationActivityListScreen *>();
        QTRY_VERIFY(!m_vm->isLoading());
        QWidget *window = m_window->window.get();
        Button *trigger = m_screen->downloadMenu()->trigger();
        QTest::mouseClick(trigger, Qt::LeftButton, {}, trigger->rect().center());
        QPointer<UnduhHasilVerifikasiPanel> panel = m_screen->downloadMenu()->panel();
        QVERIFY(panel && QTest::qWaitForWindowExposed(panel));
        QVERIFY2(!RenderChecks::globalRect(panel).intersects(RenderChecks::globalRect(trigger)),
                 "the panel covers its trigger");
        // Below its button, as in a larger window, not beside it over the
        // page's other actions: the page scrolls to make the room.
        const QRect panelAt = RenderChecks::globalRect(panel);
        const QRect triggerAt = RenderChecks::globalRect(trigger);
        QVERIFY2(panelAt.top() > triggerAt.bottom() && panelAt.left() == triggerAt.left(),
                 qPrintable(QStringLiteral("the panel at %1,%2, its button at %3,%4")
                                .arg(panelAt.x())
                                .arg(panelAt.y())
                                .arg(triggerAt.x())
                                .arg(triggerAt.y())));
        QVERIFY(RenderChecks::globalRect(window).contains(panelAt));
        QVERIFY(RenderChecks::globalRect(window).contains(triggerAt));

        FieldBox *to = panel->endPicker()->box();
        QTest::mouseClick(to, Qt::LeftButton, {}, to->rect().center());
        QPointer<PickerPopup> calendar = panel->endPicker()->openPicker();
        QVERIFY(calendar && QTest::qWaitForWindowExposed(calendar));
        const QStringList faults = RenderChecks::popupFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(RenderChecks::globalRect(window).contains(
            RenderChecks::globalRect(calendar->confirmButton())));
        // Kept off the window's edges: 24 above and below, 16 at the sides.
        const QRect area = RenderChecks::globalRect(window);
        const QRect shownAt = RenderChecks::globalRect(calendar);
        QVERIFY2(shownAt.top() - area.top() >= 24 && area.bottom() - shownAt.bottom() >= 24 &&
                     shownAt.left() - area.left() >= 16 && area.right() - shownAt.right() >= 16,
                 qPrintable(QStringLiteral("the calendar at %1,%2 %3x%4")
                                .arg(shownAt.x() - area.x())
                                .arg(shownAt.y() - area.y())
                                .arg(shownAt.width())
                                .arg(shownAt.height())));

        // Opened on today, the last day offered; Enter takes it.
        QString taken;
        QObject guard;
        TextEditingController *toText = panel->endController();
        connect(toText, &TextEditingController::changed, &guard, [&taken, toText] {
            taken = toText->text();
        });
        QTest::keyClick(calendar->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(!calendar);
        QCOMPARE(taken, QStringLiteral("5 Agustus 2025"));
    }

    // A panel that the user closes while the statement is on its way still
    // tells the outcome on the page: closing it is not cancelling.
    void aClosedPanelStillTellsItsOutcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("saved") << 200 << "ktp_daftar_aktivitas.unduh_popup.berhasil_unduh";
        QTest::newRow("server error") << 500 << "ktp_daftar_aktivitas.unduh_popup.gagal_unduh";
    }
    void aClosedPanelStillTellsItsOutcome()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        openPage();
        UnduhHasilVerifikasiPanel *panel = openPanel();
        pick(panel, true, QDate(2025, 3, 3));
        pick(panel, false, QDate(2025, 3, 3));
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
        m_saver.answer = path;
        // The answer is held back long enough to close the panel first.
        FailureSwitch held =
            status == 200 ? FailureSwitch::delay(500) : FailureSwitch::withStatus(status).always();
        held.delayMs = 500;
        backend().switches().set("GET", kRange, held);
        panel->downloadButton()->click();
        QTRY_COMPARE(backend().log().find("GET", kRange).size(), 1);
        QPointer<UnduhHasilVerifikasiPanel> watched(panel);
        panel->close();
        QTRY_VERIFY(!watched);
        if (status != 200) {
            QTRY_VERIFY(m_window->find<QWidget>("serverErrorPopup"));
            ModalLayer::closeDialogOf(m_window->find<QWidget>("serverErrorPopup"));
        }
        QTRY_COMPARE(snack(), text(message.toLatin1().constData()));
        QCOMPARE(QFile::exists(path), status == 200);
        backend().switches().clear("GET", kRange);
    }

    // Qt's own save dialog closes every popup when it opens: the panel comes
    // back after it, with the keys where they were, and stays open whatever
    // the outcome, which reaches the page above it. The panel holds the keys
    // from its opening on, so Qt gives them back to the page's window as the
    // dialog takes the panel away; the activations this asks for are delivered only once the dialog
    // has been answered and deleted, and the last one, of a window gone,
    // reads as the app losing the keyboard (which closes every popup).
    void theRealSaveDialog_data()
    {
        QTest::addColumn<bool>("npwp");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("KTP saved")
            << false << 200 << "ktp_daftar_aktivitas.unduh_popup.berhasil_unduh";
        QTest::newRow("KTP server error")
            << false << 500 << "ktp_daftar_aktivitas.unduh_popup.gagal_unduh";
        QTest::newRow("NPWP saved") << true << 200 << "verifikasi_npwp.unduh_popup.berhasil_unduh";
    }
    void theRealSaveDialog()
    {
        QFETCH(bool, npwp);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QString route = npwp ? QStringLiteral("/npwp-verification/pdf-summary") : kRange;
        if (status != 200)
            backend().switches().set("GET", route, FailureSwitch::withStatus(status).always());
        auto *page = new QWidget;
        UnduhHasilVerifikasiMenu *menu =
            npwp ? static_cast<UnduhHasilVerifikasiMenu *>(new UnduhHasilVerifikasiNpwpMenu(page))
                 : new UnduhHasilVerifikasiKtpMenu(page);
        QVERIFY(m_window->show(page));
        RealFileDialogs dialogs;
        menu->trigger()->click();
        QPointer<UnduhHasilVerifikasiPanel> panel = menu->panel();
        QVERIFY(panel && QTest::qWaitForWindowExposed(panel));
        FieldBox *first = panel->startPicker()->box();
        QCOMPARE(QApplication::focusWidget(), first);
        pick(panel, true, QDate(2025, 3, 3));
        pick(panel, false, QDate(2025, 3, 10));
        panel->downloadButton()->click();

        QFileDialog *dialog = RealFileDialogs::waitForDialog();
        QVERIFY(dialog);
        QCOMPARE(
            dialog->windowTitle(),
            AppCopy::instance().tr(npwp ? "verifikasi_npwp.unduh_popup.simpan_file_sebagai"
                                        : "ktp_daftar_aktivitas.unduh_popup.simpan_file_sebagai"));
        QCOMPARE(dialog->nameFilters(), QStringList{text("file_dialog.type_pdf") + " (*.pdf)"});
        QCOMPARE(dialog->labelText(QFileDialog::FileName), text("file_dialog.file_name"));
        QCOMPARE(dialog->labelText(QFileDialog::Accept), text("file_dialog.save"));
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
        QVERIFY(RealFileDialogs::answer(path));
        if (status != 200) {
            QTRY_VERIFY(m_window->find<QWidget>("serverErrorPopup"));
            ModalLayer::closeDialogOf(m_window->find<QWidget>("serverErrorPopup"));
        }
        QTRY_COMPARE(snack(), text(message.toLatin1().constData()));
        QVERIFY(panel);
        QCOMPARE(QFile::exists(path), status == 200);
        // Nothing in the panel closes it, a saved statement neither: it is
        // open with the keys, and the message reads whole above it.
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), panel.data());
        QTRY_VERIFY(panel->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(!panel->isDownloading());
        const QWidget *bar = SnackBarMessenger::of(m_window->window.get())->current();
        QVERIFY(bar && bar->isVisible());
        QVERIFY(!QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()).intersects(panel->geometry()));
        // The keys reach it: Escape closes it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!panel);
        backend().switches().clear("GET", route);
    }

    // Both statement menus are one code with a table of differences: each
    // asks its own service and names its own file and texts.
    void twinMenus_data()
    {
        QTest::addColumn<bool>("npwp");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("KTP") << false << kRange << "ktp_daftar_aktivitas.unduh_popup."
                             << "Surat Keterangan Verifikasi KTP 03 Mar 2025 - 10 Mar 2025.pdf";
        QTest::newRow("NPWP") << true << QStringLiteral("/npwp-verification/pdf-summary")
                              << "verifikasi_npwp.unduh_popup."
                              << "Surat Keterangan Verifikasi NPWP 03 Mar 2025 - 10 Mar 2025.pdf";
    }
    void twinMenus()
    {
        QFETCH(bool, npwp);
        QFETCH(QString, path);
        QFETCH(QString, prefix);
        QFETCH(QString, fileName);
        auto *page = new QWidget;
        UnduhHasilVerifikasiMenu *menu =
            npwp ? static_cast<UnduhHasilVerifikasiMenu *>(new UnduhHasilVerifikasiNpwpMenu(page))
                 : new UnduhHasilVerifikasiKtpMenu(page);
        QVERIFY(m_window->show(page));
        QCOMPARE(menu->trigger()->params().label,
                 AppCopy::instance().tr(prefix + "unduh_hasil_verifikasi_button"));
        menu->trigger()->click();
        UnduhHasilVerifikasiPanel *panel = menu->panel();
        QVERIFY(panel && QTest::qWaitForWindowExposed(panel));
        pick(panel, true, QDate(2025, 3, 3));
        pick(panel, false, QDate(2025, 3, 10));
        m_saver.answer = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
        panel->downloadButton()->click();
        QTRY_COMPARE(snack(), AppCopy::instance().tr(prefix + "berhasil_unduh"));
        QCOMPARE(m_saver.askedName, fileName);
        QCOMPARE(m_saver.askedTitle, AppCopy::instance().tr(prefix + "simpan_file_sebagai"));
        const std::optional<RecordedRequest> asked = backend().log().last("GET", path);
        QVERIFY(asked);
        QCOMPARE(asked->queryValue("dateFrom").value_or(QString()), QStringLiteral("2025-03-03"));
        QVERIFY(asked->header("tc-x-signature").isEmpty());
        QVERIFY(QFile::exists(*m_saver.answer));
    }
};

QTEST_MAIN(TestKtpActivityList)
#include "tst_ktp_activity_list.moc"
