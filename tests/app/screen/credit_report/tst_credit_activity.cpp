/*
 * Checks the credit activity lists and details of both bureaus, from a reply's JSON to the badge,
 * button, request or saved file it leads to. The mapping tests call the view models' static
 * functions; others open a screen through openList() or openDetail(), act on its widgets and
 * compare the request log, the view model and the page, and two load a view model with no screen
 * at all. Loads run through the event loop, so requests are counted before an action and waited
 * for after it. Zone and clock hold for the whole process, so cleanup() sets them back after each
 * row.
 */
#include "app/components/shared/analisa_popup/analisa_status_legend.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/popup_bantuan_cs.h"
#include "app/components/shared/popup/t_snack_bar.h"
#include "app/components/shared/upload_form/credit_activity_look.h"
#include "app/screen/credit_report/activity_detail/credit_activity_detail_screen.h"
#include "app/screen/credit_report/activity_detail/credit_activity_detail_vm.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_screen.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_vm.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tbadge.h"
#include "app/widgets/ttooltip.h"
#include "credit_activity_fixture.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "utils/app_clock.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <ctime>
#include <memory>

using namespace CreditActivityTest;

namespace {

// Expected texts are taken from the app's copy by key, so rewording one does not break the checks.
QString translated(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// Sets the machine's zone for this process.
void setZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    // The C library keeps the zone it has read; tzset() makes it read the changed TZ, and without
    // it local times could still be worked out in the former zone.
    tzset();
}

// What the row offers: "excel", "refresh", "help" or "none".
QString actionIn(const QWidget *window, int index)
{
    // Row widgets carry their index in the name, as in activityExcel0. The checks run in a fixed
    // order, so the first match decides what is reported.
    const auto has = [&](const char *name) {
        return window->findChild<QWidget *>(QString::fromLatin1(name).arg(index)) != nullptr;
    };
    if (has("activityExcel%1"))
        return QStringLiteral("excel");
    if (has("activityRefresh%1"))
        return QStringLiteral("refresh");
    if (has("activityHelp%1"))
        return QStringLiteral("help");
    return QStringLiteral("none");
}

} // namespace

/*
 * The credit-report activity lists and details against the substitute
 * backends, in a shown window: row mapping, paging, the row actions, the
 * downloads through the save seam, and how bad replies and missing
 * credentials end.
 */
class TestCreditActivity : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<SignedInWindow> m_window;
    // The screens hold raw pointers to these view models, so a view model has to outlive the
    // window that shows its screen.
    std::unique_ptr<CreditActivityListVm> m_listVm;
    std::unique_ptr<CreditActivityDetailVm> m_detailVm;
    // Not owned here: both screens belong to the window and are set to null together with it.
    CreditActivityListScreen *m_list = nullptr;
    CreditActivityDetailScreen *m_detail = nullptr;
    RecordingSaveChooser m_chooser;
    // The app's time during a test. The clock source reads it at each call, so changing it moves
    // the app's time on.
    QDateTime m_now;

    void prepare() override
    {
        // Undoes what an earlier row did to the samples, such as the file name changed in
        // pdfDownload().
        resetSamples(backend());
        signIn(env());
        // Until a test sets a path, the save dialog acts as cancelled.
        m_chooser.answer.reset();
        m_chooser.asked.clear();
        SaveFileChooser::install(&m_chooser);
        // A fixed UTC+7 time, in step with the Jakarta zone the process runs in, so local times in
        // file names read as set here.
        m_now = QDateTime(QDate(2024, 1, 5), QTime(14, 30, 5), QTimeZone(7 * 3600));
        AppClock::setSource([this] { return m_now; });
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    // Shows a list of its own and waits for the first load to end. True means that loading is
    // over, not that rows arrived; a failed load ends it as well.
    bool openList(CreditBureau bureau, QSize size = {1366, 768})
    {
        m_window = std::make_unique<SignedInWindow>(size);
        m_listVm = std::make_unique<CreditActivityListVm>(bureau);
        m_list = new CreditActivityListScreen(m_listVm.get());
        if (!m_window->show(m_list))
            return false;
        return QTest::qWaitFor([this] { return !m_list->isLoading(); });
    }

    bool openDetail(CreditBureau bureau, const QString &id, const QString &description = "Sesi")
    {
        m_window = std::make_unique<SignedInWindow>();
        // A test may build the view model beforehand, for instance with a page already set. It is
        // then kept, and the bureau passed in has no effect, so both must agree.
        if (!m_detailVm)
            m_detailVm = std::make_unique<CreditActivityDetailVm>(bureau);
        m_detail = new CreditActivityDetailScreen(m_detailVm.get(), description, id);
        if (!m_window->show(m_detail))
            return false;
        return QTest::qWaitFor([this] { return !m_detail->isLoading(); });
    }

    // Returns the logged requests in order, so constLast() is the newest. The list can be empty,
    // so wait for the request before taking its last element.
    QList<RecordedRequest> requests(CreditBureau bureau, const char *method, const char *tail)
    {
        return backend().log().find(QString::fromLatin1(method), pathOf(bureau, tail));
    }

    // Gives null when the window has no widget of that name and type; several tests use that as
    // the answer to whether something is shown.
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return m_window->find<T>(name);
    }

    QString badgeText(const QString &name) const
    {
        auto *badge = find<tBadge>(name);
        return badge ? badge->params().text : QStringLiteral("<none>");
    }

public:
    // Sets the zone before the first test runs; cleanup() sets it again, because displayTime()
    // changes it.
    TestCreditActivity() { setZone("Asia/Jakarta"); }

    // A file that did not come is told in a popup, as every download tells
    // it; closed here.
    void closeFailurePopup()
    {
        // An ordinary method and not a slot, so Qt Test does not run it as a test. The popup comes
        // only once the failed answer has arrived, hence the wait.
        QTRY_VERIFY(m_window->find<QWidget>("serverErrorPopup"));
        ModalLayer::closeDialogOf(m_window->find<QWidget>("serverErrorPopup"));
    }

private Q_SLOTS:
    void cleanup()
    {
        // The window goes before the view models, since its screen still points to them.
        m_window.reset();
        m_list = nullptr;
        m_detail = nullptr;
        m_listVm.reset();
        m_detailVm.reset();
        SaveFileChooser::install(nullptr);
        // The source installed in prepare() captures this object, so it is taken out with the rest
        // of the row's state.
        AppClock::setSource(nullptr);
        setZone("Asia/Jakarta");
    }

    // One list element as its row reads.
    void rowMapping_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QStringList>("row"); // id, sessionId, user, name, time, status
        const QString name40 = CreditBureauSamples::nameOf40();
        const QString name41 = CreditBureauSamples::nameOf41();
        // %1 takes the session name. The time is 20:30 UTC on 5 January, which seven hours on
        // reads 03:30 on the 6th.
        const QString all = QStringLiteral(
            R"({"pefindoId":"p-1","userName":"Ayu","sessionId":"ses-a1","sessionName":"%1",)"
            R"("status":"SUCCESS_PUBLISH","createdAt":"2024-01-05T20:30:00Z"})");
        QTest::newRow("40 characters stay whole")
            << all.arg(name40)
            << QStringList{"p-1", "ses-a1", "Ayu", name40, "6 Jan 2024 03:30", "SUCCESS_PUBLISH"};
        QTest::newRow("41 characters are cut to 40 and ...") << all.arg(name41)
                                                             << QStringList{"p-1",
                                                                            "ses-a1",
                                                                            "Ayu",
                                                                            name41.left(40) + "...",
                                                                            "6 Jan 2024 03:30",
                                                                            "SUCCESS_PUBLISH"};
        // 39 letters, one character made of two UTF-16 units, then two letters: 42 characters in
        // 43 units. Cutting after 40 units would keep half of the pair; the row expects the whole
        // character and then the dots. The doubled backslashes leave the escape for the JSON
        // parser to decode.
        QTest::newRow("a cut never splits a character")
            << all.arg(QString(39, u'a') + QStringLiteral("\\ud83d\\ude00bc"))
            << QStringList{"p-1",
                           "ses-a1",
                           "Ayu",
                           QString(39, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + "...",
                           "6 Jan 2024 03:30",
                           "SUCCESS_PUBLISH"};
        // One field is enough for an entry: the others come out empty instead of making it fail,
        // and a missing time does not become a date.
        QTest::newRow("fields missing are empty")
            << R"({"sessionName":"Tanpa apa-apa"})"
            << QStringList{"", "", "", "Tanpa apa-apa", "", ""};
        // Text that cannot be read as a time is passed on unchanged, so the user still sees what
        // the backend sent.
        QTest::newRow("a time that is none shows as received")
            << R"({"pefindoId":"p-2","createdAt":"kemarin sore"})"
            << QStringList{"p-2", "", "", "", "kemarin sore", ""};
    }
    void rowMapping()
    {
        QFETCH(QString, element);
        QFETCH(QStringList, row);
        QString error;
        // The name of the id field is passed in, because the bureaus use different ones. The error
        // text is printed only if no entry comes back.
        const auto entry = CreditActivityDataDetail::fromJson(
            QJsonDocument::fromJson(element.toUtf8()).object(), &error, "pefindoId");
        QVERIFY2(entry, qPrintable(error));
        const CreditActivityData mapped = CreditActivityListVm::rowOf(*entry);
        // Compared as one list, so a failure points to the first field that differs.
        QCOMPARE((QStringList{mapped.analysisId,
                              mapped.sessionId,
                              mapped.userName,
                              mapped.sessionName,
                              mapped.createdAt,
                              mapped.status}),
                 row);
    }

    // The lists show UTC + 7 h whatever the machine's zone; a time without a zone is the
    // machine's own.
    void displayTime_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Z in Jakarta") << QByteArray("Asia/Jakarta") << "2024-01-05T20:30:00Z"
                                      << "6 Jan 2024 03:30";
        QTest::newRow("Z in New York") << QByteArray("America/New_York") << "2024-01-05T20:30:00Z"
                                       << "6 Jan 2024 03:30";
        // The offset is already that of the display, so 10:00 stays 10:00 although the machine is
        // in New York.
        QTest::newRow("offset") << QByteArray("America/New_York") << "2024-08-17T10:00:00+07:00"
                                << "17 Agu 2024 10:00";
        QTest::newRow("no zone in Jakarta") << QByteArray("Asia/Jakarta") << "2024-01-03T08:00:00"
                                            << "3 Jan 2024 08:00";
        // In January New York is at UTC-5: 08:00 there is 13:00 UTC, and seven hours on it reads
        // 20:00.
        QTest::newRow("no zone in New York")
            << QByteArray("America/New_York") << "2024-01-03T08:00:00"
            << "3 Jan 2024 20:00";
        // 23:59:59.999 plus seven hours is 06:59:59.999 on the next day, here in the next year.
        // Seconds are cut off, not rounded up to 07:00.
        QTest::newRow("milliseconds") << QByteArray("UTC") << "2023-12-31T23:59:59.999Z"
                                      << "1 Jan 2024 06:59";
    }
    void displayTime()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, time);
        QFETCH(QString, shown);
        setZone(zone);
        QCOMPARE(CreditActivityListVm::displayTime(time), shown);
    }

    void detailRowMapping_data()
    {
        QTest::addColumn<CreditBureau>("bureau");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QStringList>("row"); // fileId, fileName, description, status
        QTest::newRow("Pefindo, all there")
            << CreditBureau::pefindo
            << R"({"fileId":"f1","fileName":"a.pdf","description":"ok","status":"SUCCESS_PUBLISH"})"
            << QStringList{"f1", "a.pdf", "ok", "SUCCESS_PUBLISH"};
        // The same empty object gives different rows: Pefindo fills in N/A for the file name and
        // SLIK leaves it empty. The dash for the description and the status "unknown" are common
        // to both.
        QTest::newRow("Pefindo, nothing")
            << CreditBureau::pefindo << "{}" << QStringList{"", "N/A", "-", "unknown"};
        QTest::newRow("SLIK, nothing")
            << CreditBureau::slik << "{}" << QStringList{"", "", "-", "unknown"};
    }
    void detailRowMapping()
    {
        QFETCH(CreditBureau, bureau);
        QFETCH(QString, element);
        QFETCH(QStringList, row);
        QString error;
        const auto entry =
            CreditDetailDataDetail::fromJson(QJsonDocument::fromJson(element.toUtf8()).object(),
                                             &error,
                                             CreditBureauApi::idKey(bureau));
        QVERIFY(entry);
        // The running number is not in the JSON; the caller passes it in. 7 is just a value to
        // find again in the row.
        const CreditActivityDetailData mapped = CreditActivityDetailVm::rowOf(bureau, *entry, 7);
        QCOMPARE(mapped.number, 7);
        QCOMPARE((QStringList{mapped.fileId, mapped.fileName, mapped.description, mapped.status}),
                 row);
    }

    // Each [TotalBerkas] mark in the text is replaced, not only the first one, and a text without
    // a mark comes back as it was.
    void subtitleText()
    {
        QCOMPARE(
            CreditActivityDetailScreen::subtitleText("[TotalBerkas] berkas, [TotalBerkas]!", 33),
            QStringLiteral("33 berkas, 33!"));
        QCOMPARE(CreditActivityDetailScreen::subtitleText("Tanpa angka", 3),
                 QStringLiteral("Tanpa angka"));
    }

    // Entry returns to page 1 behind the spinner; every row's badge, action and link
    // follow the status tables; the pager asks for the page it shows.
    void listEndToEnd_data()
    {
        QTest::addColumn<CreditBureau>("bureau");
        QTest::newRow("Pefindo") << CreditBureau::pefindo;
        QTest::newRow("SLIK") << CreditBureau::slik;
    }
    void listEndToEnd()
    {
        QFETCH(CreditBureau, bureau);
        // Built by hand and not through openList(), because the page has to be set before the
        // screen is made.
        m_window = std::make_unique<SignedInWindow>();
        m_listVm = std::make_unique<CreditActivityListVm>(bureau);
        // Acts as a page left over from an earlier visit; the request checked below must ask for
        // page 1 all the same.
        m_listVm->setCurrentPage(3);
        m_list = new CreditActivityListScreen(m_listVm.get());
        // Already loading before the window is shown, so the spinner is there from the start and
        // no empty table appears first.
        QVERIFY(m_list->isLoading());
        QVERIFY(m_window->show(m_list));
        QTRY_VERIFY(!m_list->isLoading());
        const SampleData data = backend().withData([](const SampleData &d) { return d; });
        const RecordedRequest first = requests(bureau, "GET", "/list").constLast();
        QCOMPARE(
            QString::fromUtf8(first.query),
            QStringLiteral("bizId=%1&orderDirection=DESC&page=1&pageSize=10").arg(data.bank.bizId));
        // Each bureau sends the app id of its own service, so a mix-up of the two codes shows
        // here.
        QCOMPARE(
            first.header("app-id"),
            data.appByCode(bureau == CreditBureau::pefindo ? "ANALISA_SKOR_KREDIT_PEFINDO" : "SLIK")
                ->appId.toUtf8());
        QCOMPARE(m_listVm->currentPage(), 1);
        QCOMPARE(m_list->table()->currentPage(), 1);
        // Twelve sessions with ten to a page: page 1 is full and page 2 holds the last two.
        QCOMPARE(m_listVm->total(), 12);
        QCOMPARE(m_listVm->activityList().size(), 10);

        const bool pefindo = bureau == CreditBureau::pefindo;
        const QString list = QStringLiteral("amr_daftar_aktivitas.activity_status_list.");
        struct Expected
        {
            const char *action;
            bool link;
            QString badge;
        };
        // clang-format off
        const QList<Expected> expected{
            {"excel",   true,  translated(list + "selesai_dianalisa.title")},
            {"excel",   true,  translated(list + "pending_analisa.title")},
            {"refresh", true,  translated(list + "menunggu_dianalisa.title")},
            {"refresh", true,  translated(list + "proses_analisa.title")},
            {"refresh", true,  translated(list + "proses_analisa.title")},
            {"none",    true,  translated(list + "sedang_diunggah.title")},
            {"help",    true,  translated(list + "gagal_diunggah.title")},
            {"help",    true,  translated(list + "gagal_dianalisa.title")},
            {"none",    false, pefindo ? QStringLiteral("pending_upload") : QStringLiteral("<none>")},
            {"none",    false, pefindo ? QString() : QStringLiteral("<none>")},
        };
        // clang-format on
        QWidget *window = m_window->window.get();
        // Rows 8 and 9 have statuses outside the table, so they offer no action and no link.
        // Pefindo still draws a badge there, with the text pending_upload in one and nothing in
        // the other, while SLIK draws none.
        for (int i = 0; i < expected.size(); ++i) {
            const QByteArray at = QByteArray::number(i);
            QCOMPARE(actionIn(window, i), QString::fromLatin1(expected.at(i).action));
            // A row has either the linked id or the plain one, never both; the two checks together
            // show that exactly one of them exists.
            QVERIFY2((find(QStringLiteral("activityIdLink%1").arg(i)) != nullptr) ==
                         expected.at(i).link,
                     at.constData());
            QVERIFY2((find(QStringLiteral("activityIdText%1").arg(i)) != nullptr) ==
                         !expected.at(i).link,
                     at.constData());
            QCOMPARE(badgeText(QStringLiteral("activityBadge%1").arg(i)), expected.at(i).badge);
        }
        QCOMPARE(find<StyledText>("activityTime0")->text(), QStringLiteral("6 Jan 2024 03:30"));
        QCOMPARE(find<StyledText>("activityTime7")->text(), QStringLiteral("3 Jan 2024 08:00"));
        const QString shortened = CreditBureauSamples::nameOf41().left(40) + "...";
        QCOMPARE(find<StyledText>("activityDescription1")->text(), shortened);
        // The tooltip gives the id in capitals while the row shows it as received.
        QCOMPARE(find<TTooltip>("activityIdTooltip8")->message(), QStringLiteral("SES-7F3A2B02"));
        QCOMPARE(find<ElidedLabel>("activityIdText8")->text(), QStringLiteral("ses-7f3a2b02"));
        const auto tooltips = window->findChildren<TTooltip *>();
        // Looks for the shortened name among the messages of all tooltips in the window, without
        // saying which widget carries it.
        QVERIFY(std::any_of(tooltips.begin(), tooltips.end(), [&](TTooltip *t) {
            return t->message() == shortened;
        }));

        // The last page: the session without an id shows an empty, still linked, id.
        m_list->table()->goToPage(2);
        // SLIK does not report loading during a page change, so isLoading() alone could pass at
        // once on the old rows. The row count tells that page 2 has arrived.
        QTRY_VERIFY(!m_list->isLoading() && m_listVm->activityList().size() == 2);
        QCOMPARE(requests(bureau, "GET", "/list").constLast().queryValue("page"),
                 QStringLiteral("2"));
        QCOMPARE(m_list->table()->currentPage(), 2);
        QVERIFY(find(QStringLiteral("activityIdText0"))); // "ARCHIVED"
        QCOMPARE(find<ActivityLink>("activityIdLink1")->text(), QString());
    }

    // Pefindo hides the table behind the spinner while a page loads; SLIK keeps the rows
    // until the page arrives. Both lists and both details alike.
    void pageChangeSpinner_data()
    {
        QTest::addColumn<CreditBureau>("bureau");
        QTest::addColumn<bool>("detail");
        QTest::newRow("Pefindo list") << CreditBureau::pefindo << false;
        QTest::newRow("SLIK list") << CreditBureau::slik << false;
        QTest::newRow("Pefindo detail") << CreditBureau::pefindo << true;
        QTest::newRow("SLIK detail") << CreditBureau::slik << true;
    }
    void pageChangeSpinner()
    {
        QFETCH(CreditBureau, bureau);
        QFETCH(bool, detail);
        if (detail) {
            // Made before openDetail(), which then keeps this view model.
            m_detailVm = std::make_unique<CreditActivityDetailVm>(bureau);
            QVERIFY(openDetail(bureau, CreditBureauSamples::manyFilesId(keyOf(bureau))));
        } else {
            QVERIFY(openList(bureau));
        }
        const char *tail = detail ? "/detail" : "/list";
        // Set after the first load, so only the page change is slowed down. The 300 ms leave time
        // to look at the page while the request is on its way.
        backend().switches().set("GET", pathOf(bureau, tail), FailureSwitch::delay(300));
        const int sent = requests(bureau, "GET", tail).size();
        Datatable *table = detail ? m_detail->table() : m_list->table();
        table->goToPage(2);
        // Once the request is in the log its reply is still held back, so the loading state read
        // next is the one between the two pages.
        QTRY_COMPARE(requests(bureau, "GET", tail).size(), sent + 1);
        const bool loading = detail ? m_detail->isLoading() : m_list->isLoading();
        QCOMPARE(loading, bureau == CreditBureau::pefindo);
        if (bureau == CreditBureau::slik)
            QVERIFY(table->isVisible());
        QTRY_VERIFY(!(detail ? m_detail->isLoading() : m_list->isLoading()));
        // For SLIK the wait above passes at once, so the page number has to tell that the change
        // is complete.
        QTRY_COMPARE(detail ? m_detailVm->currentPage() : m_listVm->currentPage(), 2);
        // With ten to a page, the detail's second page begins at number 11, and the list's second
        // page has the remaining two of twelve sessions.
        if (detail)
            QTRY_COMPARE(m_detailVm->activityDetailList().constFirst().number, 11);
        else
            QTRY_COMPARE(m_listVm->activityList().size(), 2);
    }

    // The frame's refresh reloads the page shown, so the rows always match the page mark.
    void frameRefreshKeepsThePage()
    {
        QVERIFY(openList(CreditBureau::pefindo));
        m_list->table()->goToPage(2);
        QTRY_VERIFY(!m_list->isLoading() && m_listVm->activityList().size() == 2);
        m_list->refresh();
        // refresh() raises the spinner before it returns. Without that, the wait on the next line
        // could pass before the reload had begun.
        QVERIFY(m_list->isLoading());
        QTRY_VERIFY(!m_list->isLoading());
        QCOMPARE(requests(CreditBureau::pefindo, "GET", "/list").constLast().queryValue("page"),
                 QStringLiteral("2"));
        // The request, the page mark and the rows all have to agree on page 2.
        QCOMPARE(m_list->table()->currentPage(), 2);
        QCOMPARE(m_listVm->activityList().size(), 2);
    }

    // A row's refresh asks the backend, then reloads the page shown, under the veil.
    void rowRefreshReloadsThePage()
    {
        QVERIFY(openList(CreditBureau::slik));
        // Read before the click, because the reload replaces the rows.
        const QString id = m_listVm->activityList().at(2).analysisId;
        // Later counts are taken against this one, so the load that opened the list does not
        // matter.
        const int lists = requests(CreditBureau::slik, "GET", "/list").size();
        QTest::mouseClick(find<QAbstractButton>("activityRefresh2"), Qt::LeftButton);
        // The veil is up as soon as the click has been handled, so the wait for its end cannot
        // pass too early.
        QVERIFY(FullScreenLoading::isShowing(m_list));
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_list));
        const QList<RecordedRequest> refreshes = requests(CreditBureau::slik, "POST", "/refresh");
        QCOMPARE(refreshes.size(), 1);
        QCOMPARE(refreshes.constFirst().queryValue("slikId"), id);
        // The session is named in the query alone; the request has no body.
        QVERIFY(refreshes.constFirst().body.isEmpty());
        const QList<RecordedRequest> after = requests(CreditBureau::slik, "GET", "/list");
        QCOMPARE(after.size(), lists + 1);
        // The sequence number orders requests of different paths, which shows that the list was
        // asked for after the refresh and not alongside it.
        QVERIFY(after.constLast().sequence > refreshes.constFirst().sequence);
        QCOMPARE(after.constLast().queryValue("page"), QStringLiteral("1"));

        // A failed refresh reloads all the same.
        backend().switches().set("POST", "/slik/refresh", FailureSwitch::withStatus(500));
        QTest::mouseClick(find<QAbstractButton>("activityRefresh3"), Qt::LeftButton);
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_list));
        QCOMPARE(requests(CreditBureau::slik, "GET", "/list").size(), lists + 2);
    }

    // The Excel result: named by the local time at which the bytes arrived, an xlsx-only
    // dialog; a cancel, a failed or empty-status answer, or a failed write leave no file.
    void excelDownload_data()
    {
        QTest::addColumn<CreditBureau>("bureau");
        QTest::addColumn<QString>("choose"); // "" cancels; "missing/" a folder that is not there
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<bool>("written");
        // How often the save dialog opens. It is 0 where the download fails, because the bytes are
        // fetched before the user is asked where to put them.
        QTest::addColumn<int>("asked");
        // The bytes arrive a moment after the press, once the clock has moved on.
        const FailureSwitch later = FailureSwitch::delay(200);
        QTest::newRow("Pefindo saved")
            << CreditBureau::pefindo << "hasil.xlsx" << later << true << 1;
        QTest::newRow("SLIK saved") << CreditBureau::slik << "hasil.xlsx" << later << true << 1;
        QTest::newRow("cancelled") << CreditBureau::pefindo << "" << later << false << 1;
        QTest::newRow("failed") << CreditBureau::slik << "hasil.xlsx"
                                << FailureSwitch::withStatus(500) << false << 0;
        // 204 is a success status without content, so there is nothing to save and the row ends
        // like a failure.
        QTest::newRow("204") << CreditBureau::pefindo << "hasil.xlsx"
                             << FailureSwitch::withStatus(204) << false << 0;
        // The dialog is answered with a folder that does not exist, so the failure comes only
        // after the user has chosen.
        QTest::newRow("write fails")
            << CreditBureau::pefindo << "missing/hasil.xlsx" << later << false << 1;
    }
    void excelDownload()
    {
        QFETCH(CreditBureau, bureau);
        QFETCH(QString, choose);
        QFETCH(FailureSwitch, failure);
        QFETCH(bool, written);
        QFETCH(int, asked);
        QVERIFY(openList(bureau));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // For the cancelled row choose is empty and this is the folder itself, which isFile()
        // below does not count as a file.
        const QString target = dir.filePath(choose);
        // In the cancelled row the answer stays without a value, as prepare() left it.
        if (!choose.isEmpty())
            m_chooser.answer = target;
        backend().switches().set("GET", pathOf(bureau, "/download/analysis/excel"), failure);
        QTest::mouseClick(find<QAbstractButton>("activityExcel0"), Qt::LeftButton);
        QVERIFY(FullScreenLoading::isShowing(m_list));
        // Moves the clock while the answer is still on its way: 14:30:05 plus 7 seconds gives
        // 143012 in the file name. A name made at the press would end in 143005.
        m_now = m_now.addSecs(7); // the press was at 14:30:05
        // Rows that never reach the dialog end in a failure popup, which is closed here so that
        // the download can be checked to its end.
        if (!asked)
            closeFailurePopup();
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_list));
        QCOMPARE(m_chooser.asked.size(), asked);
        if (asked) {
            const RecordingSaveChooser::Asked &dialog = m_chooser.asked.constFirst();
            // The prefix follows the bureau; date and time are those of the moved clock.
            QCOMPARE(dialog.suggestedName,
                     (bureau == CreditBureau::pefindo ? QStringLiteral("Pefindo_")
                                                      : QStringLiteral("Slik_")) +
                         "20240105_143012.xlsx");
            QCOMPARE(dialog.extensions, QStringList{"xlsx"});
            QCOMPARE(dialog.title,
                     bureau == CreditBureau::pefindo
                         ? translated("analisa_pefindo.save_excel_dialog_title")
                         : translated("file_dialog.save_excel_title"));
        }
        QCOMPARE(QFileInfo(target).isFile(), written);
        if (written) {
            QFile saved(target);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            // An xlsx file is a ZIP package and begins with these two letters, so this tells the
            // saved bytes from an error page.
            QVERIFY(saved.readAll().startsWith("PK"));
        }
        // Counts everything in the folder, so a partly written or temporary file left beside the
        // target would show too.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(),
                 written ? 1 : 0);
        // The request names the first row's id under the bureau's own key.
        QCOMPARE(requests(bureau, "GET", "/download/analysis/excel")
                     .constLast()
                     .queryValue(idKeyOf(bureau)),
                 m_listVm->activityList().constFirst().analysisId);
    }

    // Copy puts the id as received on the clipboard and says so; help opens the support
    // dialog, which a tap outside does not close; the legend link opens the legend.
    void copyHelpAndLegend()
    {
        QVERIFY(openList(CreditBureau::pefindo));
        QTest::mouseClick(find<QAbstractButton>("activityCopyButton8"), Qt::LeftButton);
        // The id is copied as received, in lower case, and not as the tooltip's capitals.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ses-7f3a2b02"));
        SnackBarMessenger *messenger = SnackBarMessenger::of(m_list);
        QVERIFY(messenger && messenger->current());
        QCOMPARE(messenger->current()->message(),
                 translated("analisa_pefindo.pefindo_daftar_aktivitas.success_copy_id"));

        QTest::mouseClick(find<QAbstractButton>("activityHelp6"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<PopupBantuanCS *>(m_window->layer->topDialog()));
        // Finds what lies under the point near the corner, away from the dialog, and clicks that;
        // childAt() returns null where the layer itself is hit.
        QWidget *outside = m_window->layer->childAt(QPoint(5, 5));
        QTest::mouseClick(outside ? outside : m_window->layer, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(qobject_cast<PopupBantuanCS *>(m_window->layer->topDialog()));
        // The click outside left the dialog open, so it is closed by code. The layer has to be
        // empty before the next step, where the top dialog must be the legend.
        m_window->layer->closeDialog(m_window->layer->topDialog());
        QTRY_COMPARE(m_window->layer->count(), 0);

        QTest::mouseClick(find<QAbstractButton>("activityLegendLink"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<AnalisaPopupActivityStatus *>(m_window->layer->topDialog()));
    }

    // A session without an id copies an empty text.
    void copyWithoutId()
    {
        QVERIFY(openList(CreditBureau::slik));
        m_list->table()->goToPage(2);
        QTRY_VERIFY(m_listVm->activityList().size() == 2);
        QTRY_VERIFY(find<QAbstractButton>("activityCopyButton1"));
        QTest::mouseClick(find<QAbstractButton>("activityCopyButton1"), Qt::LeftButton);
        // prepare() put "before" on the clipboard, so an empty text shows that the copy did take
        // place.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    // The link opens the detail with the shortened name and the backend's session id; an
    // unknown status's id opens nothing.
    void linkOpensTheDetail_data()
    {
        QTest::addColumn<CreditBureau>("bureau");
        QTest::addColumn<QString>("route");
        QTest::newRow("Pefindo") << CreditBureau::pefindo
                                 << AnalisaPefindoActivityDetailRoute::name();
        QTest::newRow("SLIK") << CreditBureau::slik << AnalisaSlikActivityDetailRoute::name();
    }
    void linkOpensTheDetail()
    {
        QFETCH(CreditBureau, bureau);
        QFETCH(QString, route);
        QVERIFY(openList(bureau));
        // The host may already hold pages, so all later counts are relative to this one.
        const qsizetype before = m_window->host.pages.size();
        // Row 8 has an unknown status and shows its id as plain text; the click on it must not
        // open a page.
        QTest::mouseClick(find<QWidget>("activityIdText8"), Qt::LeftButton);
        Settle::events(); // a page opens in the click's own turn
        QCOMPARE(m_window->host.pages.size(), before);
        QTest::mouseClick(find<QAbstractButton>("activityIdLink1"), Qt::LeftButton);
        QTRY_COMPARE(m_window->host.pages.size(), before + 1);
        const PageRouteInfo &opened = m_window->host.pages.constLast().route;
        QCOMPARE(opened.routeName(), route);
        const auto *args = opened.argsAs<ActivityDetailRouteArgs>();
        QVERIFY(args);
        // The detail gets the name as the list shows it, cut to 40 characters, but the backend's
        // own id, such as pefindo-sesi-02 for the second row.
        QCOMPARE(args->activityDescription, CreditBureauSamples::nameOf41().left(40) + "...");
        QCOMPARE(args->id, QStringLiteral("%1-sesi-02").arg(keyOf(bureau)));

        // The upload button opens the bureau's upload page.
        QTest::mouseClick(find<QAbstractButton>("activityUploadButton"), Qt::LeftButton);
        QTRY_COMPARE(m_window->host.pages.size(), before + 2);
        QCOMPARE(m_window->host.pages.constLast().route.routeName(),
                 bureau == CreditBureau::pefindo ? AnalisaPefindoUploadRoute::name()
                                                 : AnalisaSlikUploadRoute::name());
    }

    // Two loads in flight: the reply to the later request is the one shown.
    void latestListLoadWins()
    {
        m_listVm = std::make_unique<CreditActivityListVm>(CreditBureau::pefindo);
        backend().switches().set("GET", "/pefindo/list", FailureSwitch::delay(400));
        auto first = m_listVm->getActivityList(1);
        // The second load starts only once the first request is in the log, so the order of the
        // two is certain.
        QTRY_COMPARE(requests(CreditBureau::pefindo, "GET", "/list").size(), 1);
        QCoro::waitFor(m_listVm->getActivityList(2));
        // Both loads run to their end, so the older reply has its chance to overwrite the newer
        // one. Page 1 would leave ten rows here, page 2 leaves two.
        QCoro::waitFor(std::move(first));
        QCOMPARE(m_listVm->activityList().size(), 2);
    }

    void latestDetailLoadWins()
    {
        m_detailVm = std::make_unique<CreditActivityDetailVm>(CreditBureau::slik);
        // No screen is involved, so the session has to be set by hand before loading.
        m_detailVm->setAnalysisId(CreditBureauSamples::manyFilesId("slik"));
        backend().switches().set("GET", "/slik/detail", FailureSwitch::delay(400));
        // Page 4 would show three files starting at 31 and page 2 shows ten starting at 11, so
        // number and size both tell which reply won.
        auto first = m_detailVm->getActivityDetailList(4);
        QTRY_COMPARE(requests(CreditBureau::slik, "GET", "/detail").size(), 1);
        QCoro::waitFor(m_detailVm->getActivityDetailList(2));
        QCoro::waitFor(std::move(first));
        QCOMPARE(m_detailVm->activityDetailList().constFirst().number, 11);
        QCOMPARE(m_detailVm->activityDetailList().size(), 10);
    }

    // A reply that cannot be read, a failure, a missing app id or no pair: the load ends,
    // the spinner clears, the rows of the last load go and the page says why.
    void badAnswersDropTheRows_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FailureSwitch>("failure");
        // "appId" signs in again without the app ids, "pair" signs in again while the signature
        // request fails, and empty keeps the first sign-in.
        QTest::addColumn<QString>("missing"); // "appId", "pair" or ""
        QTest::newRow("malformed") << "/pefindo/list" << FailureSwitch::malformedBody() << "";
        QTest::newRow("HTML") << "/pefindo/list" << FailureSwitch::htmlBody(200) << "";
        QTest::newRow("data not a list")
            << "/pefindo/list"
            << FailureSwitch::cannedBody(200,
                                         R"({"status":"ok","message":"m","payload":{"data":1}})")
            << "";
        QTest::newRow("500") << "/pefindo/list" << FailureSwitch::withStatus(500) << "";
        QTest::newRow("no payload")
            << "/pefindo/list" << FailureSwitch::cannedBody(200, R"({"status":"ok","message":"m"})")
            << "";
        QTest::newRow("no app id") << "/pefindo/list" << FailureSwitch() << "appId";
        QTest::newRow("no pair") << "/auth/app-generate-signature"
                                 << FailureSwitch::withStatus(500).always() << "pair";
    }
    void badAnswersDropTheRows()
    {
        QFETCH(QString, path);
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, missing);
        QVERIFY(openList(CreditBureau::pefindo));
        // There must be rows to begin with, or finding none at the end would prove nothing.
        QVERIFY(!m_listVm->activityList().isEmpty());
        // Clearing the store makes the app start from nothing: the pair then has to be asked for
        // again, which the switch refuses in the "no pair" row.
        if (!missing.isEmpty()) {
            QCoro::waitFor(store().clearAppLocalStorage());
            signIn(env(), missing != "appId");
        }
        // The row without an app id sets no switch, because its request must not leave at all. The
        // signature path is a POST, the list a GET.
        if (missing != "appId")
            backend().switches().set(path.startsWith("/auth") ? "POST" : "GET", path, failure);
        // Counted after the sign-in, so the difference comes from the refresh alone.
        const int sent = requests(CreditBureau::pefindo, "GET", "/list").size();
        m_list->refresh();
        QTRY_VERIFY(!m_list->isLoading());
        QVERIFY(m_listVm->failure());
        QVERIFY(m_listVm->activityList().isEmpty());
        QVERIFY(!m_listVm->total());
        // Asks whether the panel would show with its window, so the check does not depend on the
        // window's own state on screen.
        QVERIFY(m_list->failureView()->isVisibleTo(m_window->window.get()));
        // Without an app id or a pair no list request goes out. In the other rows exactly one
        // does, so a failed load is not repeated by itself.
        QCOMPARE(requests(CreditBureau::pefindo, "GET", "/list").size(),
                 missing.isEmpty() ? sent + 1 : sent);
    }

    // A detail shows page 1 of the route's session; the files' badges, remarks and names
    // follow the file table; every row has its PDF button.
    void detailEndToEnd_data()
    {
        QTest::addColumn<CreditBureau>("bureau");
        QTest::newRow("Pefindo") << CreditBureau::pefindo;
        QTest::newRow("SLIK") << CreditBureau::slik;
    }
    void detailEndToEnd()
    {
        QFETCH(CreditBureau, bureau);
        // This session holds 33 files, so pages of ten end with three files on page 4.
        const QString id = CreditBureauSamples::manyFilesId(keyOf(bureau));
        m_detailVm = std::make_unique<CreditActivityDetailVm>(bureau);
        // A leftover page again, this time on the view model that openDetail() keeps; the request
        // must still ask for page 1.
        m_detailVm->setCurrentPage(3);
        QVERIFY(openDetail(bureau, id, QStringLiteral("Judul Sesi")));
        const RecordedRequest request = requests(bureau, "GET", "/detail").constLast();
        QCOMPARE(QString::fromUtf8(request.query),
                 QStringLiteral("%1=%2&orderDirection=DESC&page=1&pageSize=10")
                     .arg(idKeyOf(bureau), id));
        QCOMPARE(find<QLabel>("activityDetailHeading")->text(), QStringLiteral("Judul Sesi"));
        const CreditActivityLook &look = CreditActivityLook::of(bureau);
        QCOMPARE(find<QLabel>("activityDetailSubheading")->text(),
                 CreditActivityDetailScreen::subtitleText(look.detailText("subheader"), 33));
        QCOMPARE(m_detail->table()->currentPage(), 1);

        const bool pefindo = bureau == CreditBureau::pefindo;
        const QString file = QStringLiteral("amr_detail_aktivitas.berkas_status_list.");
        // clang-format off
        const QStringList badges{
            translated(file + "sedang_dikirim.title"),
            translated(file + "berhasil_terkirim.title"),
            translated("amr_daftar_aktivitas.activity_status_list.menunggu_dianalisa.title"),
            translated(file + "sedang_dianalisa.title"),
            translated(file + "sedang_dianalisa.title"),
            translated(file + "berhasil_dianalisa.title"),
            translated(file + "gagal_dianalisa.title"),
            translated(file + "gagal_dianalisa.title"),
            pefindo ? QStringLiteral("Lainnya") : QStringLiteral("<none>"),
            pefindo ? QStringLiteral("Lainnya") : QStringLiteral("<none>"),
        };
        // clang-format on
        for (int i = 0; i < badges.size(); ++i) {
            QCOMPARE(badgeText(QStringLiteral("activityFileBadge%1").arg(i)), badges.at(i));
            QVERIFY(find(QStringLiteral("activityPdf%1").arg(i)));
            QCOMPARE(find<StyledText>(QStringLiteral("activityFileNumber%1").arg(i))->text(),
                     QStringLiteral("%1.").arg(i + 1));
        }
        // The defaults of rowOf() as the page shows them: a dash where there is no remark, and N/A
        // or nothing for a missing file name, depending on the bureau.
        QCOMPARE(find<StyledText>("activityFileRemark7")->text(), QStringLiteral("-"));
        QCOMPARE(find<StyledText>("activityFileName8")->text(),
                 pefindo ? QStringLiteral("N/A") : QString());
        // A file without an id still gets a row, with its number and its PDF button.
        QCOMPARE(m_detailVm->activityDetailList().at(9).fileId, QString());

        // Page 4 holds 31. to 33.; a refresh on page 3 keeps page 3 and files 21 to 30.
        m_detail->table()->goToPage(4);
        QTRY_VERIFY(!m_detail->isLoading() && m_detailVm->activityDetailList().size() == 3);
        QCOMPARE(m_detailVm->activityDetailList().constFirst().number, 31);
        QCOMPARE(m_detailVm->activityDetailList().constLast().number, 33);
        m_detail->table()->goToPage(3);
        // Pages 1 to 3 all have ten rows, so the count alone does not say which one came; the
        // first number, 21, does.
        QTRY_VERIFY(!m_detail->isLoading() && m_detailVm->activityDetailList().size() == 10 &&
                    m_detailVm->activityDetailList().constFirst().number == 21);
        m_detail->refresh();
        QVERIFY(m_detail->isLoading());
        QTRY_VERIFY(!m_detail->isLoading());
        QCOMPARE(requests(bureau, "GET", "/detail").constLast().queryValue("page"),
                 QStringLiteral("3"));
        QCOMPARE(m_detail->table()->currentPage(), 3);
        QCOMPARE(m_detailVm->activityDetailList().constFirst().number, 21);
        QCOMPARE(m_detailVm->activityDetailList().constLast().number, 30);
        // The label has to follow the running number across pages and not start again at 1.
        QCOMPARE(find<StyledText>("activityFileNumber0")->text(), QStringLiteral("21."));
    }

    // Opening another session drops the rows and total of the one before, even when the
    // new session's load fails; an empty session counts 0 files.
    void anotherSessionStartsEmpty_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("load arrives") << false;
        QTest::newRow("load fails") << true;
    }
    void anotherSessionStartsEmpty()
    {
        QFETCH(bool, fails);
        m_detailVm = std::make_unique<CreditActivityDetailVm>(CreditBureau::pefindo);
        QVERIFY(openDetail(CreditBureau::pefindo, CreditBureauSamples::manyFilesId("pefindo")));
        QCOMPARE(m_detailVm->activityDetailList().size(), 10);
        // Only the window goes. The view model keeps the ten files of the first session, and these
        // are what the next screen must not show.
        m_window.reset();
        // The 300 ms delay keeps the reply away while the emptied page is looked at.
        backend().switches().set("GET",
                                 "/pefindo/detail",
                                 fails ? FailureSwitch::withStatus(500)
                                       : FailureSwitch::delay(300));
        // Does not use openDetail(), which waits for the load to end; the state before the reply
        // is part of this test.
        m_window = std::make_unique<SignedInWindow>();
        m_detail = new CreditActivityDetailScreen(
            m_detailVm.get(), QStringLiteral("Kosong"), CreditBureauSamples::emptyId("pefindo"));
        QVERIFY(m_window->show(m_detail));
        // Waits until the view model has taken over the new session, since rows and total are
        // dropped with that change.
        QTRY_VERIFY(m_detailVm->analysisId() == CreditBureauSamples::emptyId("pefindo"));
        QVERIFY(m_detailVm->activityDetailList().isEmpty());
        QVERIFY(!m_detailVm->total());
        const QString zero = CreditActivityDetailScreen::subtitleText(
            translated("analisa_pefindo.pefindo_detail_aktivitas.subheader"), 0);
        // While the load is still running, a missing total reads as 0.
        QCOMPARE(find<QLabel>("activityDetailSubheading")->text(), zero);
        QTRY_VERIFY(!m_detail->isLoading());
        QVERIFY(m_detailVm->activityDetailList().isEmpty());
        // An empty session has a total of 0, a failed load has no total at all; the two must stay
        // distinct.
        QCOMPARE(m_detailVm->total(), fails ? std::optional<qint64>() : std::optional<qint64>(0));
        // A failed load counts no files: "0" would say the session is empty.
        const QString unknown = translated("analisa_pefindo.pefindo_detail_aktivitas.subheader")
                                    .replace("[TotalBerkas]", "-");
        QCOMPARE(find<QLabel>("activityDetailSubheading")->text(), fails ? unknown : zero);
        QCOMPARE(m_detail->failureView()->isVisibleTo(m_window->window.get()), fails);
    }

    // The detail after a bad reply or without an app id: the load ends, the rows of
    // the last load go and the page says why; a page without a total counts 0 files.
    void detailBadAnswers_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<bool>("appId");
        QTest::addColumn<bool>("fails");
        QTest::newRow("malformed") << FailureSwitch::malformedBody() << true << true;
        // Lacks status and message and counts as unreadable. The last row has both and is taken as
        // an empty page, though it names no total either.
        QTest::newRow("not the envelope")
            << FailureSwitch::cannedBody(200, R"({"payload":{"data":[]}})") << true << true;
        QTest::newRow("no app id") << FailureSwitch() << false << true;
        QTest::newRow("no total") << FailureSwitch::cannedBody(
                                         200,
                                         R"({"status":"ok","message":"m","payload":{"data":[]}})")
                                  << true << false;
    }
    void detailBadAnswers()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(bool, appId);
        QFETCH(bool, fails);
        m_detailVm = std::make_unique<CreditActivityDetailVm>(CreditBureau::slik);
        QVERIFY(openDetail(CreditBureau::slik, CreditBureauSamples::manyFilesId("slik")));
        QVERIFY(!m_detailVm->activityDetailList().isEmpty());
        // The row without an app id clears the store and signs in again; its switch is not used.
        if (!appId) {
            QCoro::waitFor(store().clearAppLocalStorage());
            signIn(env(), false);
        } else {
            backend().switches().set("GET", "/slik/detail", failure);
        }
        m_detail->refresh();
        QTRY_VERIFY(!m_detail->isLoading());
        QVERIFY(m_detailVm->activityDetailList().isEmpty());
        // Holds for the row that does not fail as well, since its reply names no total.
        QVERIFY(!m_detailVm->total());
        QCOMPARE(bool(m_detailVm->failure()), fails);
        QCOMPARE(m_detail->failureView()->isVisibleTo(m_window->window.get()), fails);
        // With no total in any row, the failure alone decides between a dash and 0.
        const QString subheader = translated("slik_detail_aktivitas.subheader");
        QCOMPARE(find<QLabel>("activityDetailSubheading")->text(),
                 fails ? QString(subheader).replace("[TotalBerkas]", "-")
                       : CreditActivityDetailScreen::subtitleText(subheader, 0));
    }

    // Every row offers its PDF: saved under the file's own name (made safe), with a
    // pdf-only dialog; a failed or empty-status answer saves nothing and opens no dialog.
    void pdfDownload_data()
    {
        QTest::addColumn<CreditBureau>("bureau");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("fileName"); // "" keeps the sample's
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("suggested"); // "" when no dialog opens
        // A short delay, so the veil can still be seen right after the click.
        const FailureSwitch ok = FailureSwitch::delay(20);
        QTest::newRow("Pefindo") << CreditBureau::pefindo << 0 << "" << ok
                                 << "laporan_kredit_01.pdf";
        QTest::newRow("SLIK, failed status row")
            << CreditBureau::slik << 7 << "" << ok << "laporan_kredit_08.pdf";
        // The expected name comes from safeSuggestedName() itself, so the row shows that the
        // screen applies it; the check for a slash at the end looks at the result directly.
        QTest::newRow("a name that climbs folders")
            << CreditBureau::pefindo << 0 << "../../rahasia/laporan.pdf" << ok
            << SaveFileChooser::safeSuggestedName("../../rahasia/laporan.pdf");
        // The default name N/A contains a slash, so it has to go through the same function as a
        // name from the backend.
        QTest::newRow("no name, Pefindo")
            << CreditBureau::pefindo << 8 << "" << ok << SaveFileChooser::safeSuggestedName("N/A");
        QTest::newRow("failed") << CreditBureau::pefindo << 0 << ""
                                << FailureSwitch::withStatus(500) << "";
        QTest::newRow("204") << CreditBureau::slik << 0 << "" << FailureSwitch::withStatus(204)
                             << "";
    }
    void pdfDownload()
    {
        QFETCH(CreditBureau, bureau);
        QFETCH(int, row);
        QFETCH(QString, fileName);
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, suggested);
        const QString session = CreditBureauSamples::manyFilesId(keyOf(bureau));
        if (!fileName.isEmpty()) {
            backend().withData([&](SampleData &data) {
                // Changed before the detail is opened, so the first load already carries it. The
                // detail asks for descending order, which brings the sample's last file up as row
                // 0.
                data.creditBureaus[keyOf(bureau)].sessions.last().files.last().fileName = fileName;
            });
        }
        m_detailVm = std::make_unique<CreditActivityDetailVm>(bureau);
        QVERIFY(openDetail(bureau, session));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Set in the failing rows too: a file found there could only come from a save that must
        // not happen.
        m_chooser.answer = dir.filePath("hasil.pdf");
        backend().switches().set("GET", pathOf(bureau, "/download/pdf-file"), failure);
        QTest::mouseClick(find<QAbstractButton>(QStringLiteral("activityPdf%1").arg(row)),
                          Qt::LeftButton);
        QVERIFY(FullScreenLoading::isShowing(m_detail));
        // A row without a suggested name expects the failure popup instead of the dialog.
        if (suggested.isEmpty())
            closeFailurePopup();
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_detail));
        // The request must name the file of the clicked row, not merely the first one.
        QCOMPARE(requests(bureau, "GET", "/download/pdf-file").constLast().queryValue("fileId"),
                 m_detailVm->activityDetailList().at(row).fileId);
        QCOMPARE(m_chooser.asked.size(), suggested.isEmpty() ? 0 : 1);
        QCOMPARE(QFile::exists(m_chooser.answer.value()), !suggested.isEmpty());
        // Nothing is left open: the failure popup was closed above, and a saved file leaves no
        // popup behind.
        QCOMPARE(m_window->layer->count(), 0);
        // No dialog was asked in these rows, so there is no record to take from the chooser below.
        if (suggested.isEmpty())
            return;
        const RecordingSaveChooser::Asked &dialog = m_chooser.asked.constFirst();
        QCOMPARE(dialog.suggestedName, suggested);
        QVERIFY(!dialog.suggestedName.contains(u'/'));
        QCOMPARE(dialog.extensions, QStringList{"pdf"});
        QCOMPARE(dialog.title,
                 bureau == CreditBureau::pefindo
                     ? translated("analisa_pefindo.save_pdf_dialog_title")
                     : translated("file_dialog.save_pdf_title"));
    }
};

// Makes a QApplication before the test object, which the widgets and the clipboard used here need.
QTEST_MAIN(TestCreditActivity)
#include "tst_credit_activity.moc"
