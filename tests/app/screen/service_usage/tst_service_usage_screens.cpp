/*
 * Opens the usage history and detail pages in a signed-in window and checks what they show against
 * what they asked the backend for. A case usually plants billing samples, opens a page, acts on
 * it, waits until the view model stops loading, and then reads cells by object name and row number
 * and queries from the request log. The saved filters are static in the view model and the time
 * zone belongs to the process, so both are reset around the cases. Expected money, dates and
 * captions are the Indonesian texts the pages draw.
 */
#include "app/components/global/global_layout.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/datatable_grid.h"
#include "app/components/shared/datatable/datatable_pager.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/table_filter/table_filter.h"
#include "app/components/shared/table_filter/table_filter_dropdown.h"
#include "app/screen/service_usage/service_usage_detail_screen.h"
#include "app/screen/service_usage/service_usage_detail_view_model.h"
#include "app/screen/service_usage/service_usage_screen.h"
#include "app/screen/service_usage/service_usage_view_model.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/backend_test_environment.h"
#include "support/signed_in_window.h"
#include "system/services/app_local_storage.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <ctime>

namespace {

QString text(const char *key)
{
    return AppCopy::instance().tr(QLatin1String(key));
}

// The value line of a cell made of a value above a caption.
QString valueOf(QWidget *cell)
{
    const QLabel *value = cell ? cell->findChild<QLabel *>(QStringLiteral("cellValue")) : nullptr;
    return value ? value->text() : QStringLiteral("<none>");
}

// An empty result can mean no cell, no caption label or an empty caption. Where the difference
// matters, check the same cell with valueOf too, which tells a missing one apart.
QString captionOf(QWidget *cell)
{
    const QLabel *caption =
        cell ? cell->findChild<QLabel *>(QStringLiteral("cellCaption")) : nullptr;
    return caption ? caption->text() : QString();
}

// Only the stamp, name, type and unit price vary. Usage is fixed at 12 and the total at 18000,
// which is 12 times the default price of 1500; another price does not change the total.
UsageHistorySample historyRow(const QString &lastUpdated,
                              const QString &name,
                              const QString &type,
                              const QString &price = QStringLiteral("1500"))
{
    return {lastUpdated, name, type, "12", price, "18000", "Transaksi"};
}

// tzset makes the C library read TZ again; the variable alone may leave the old zone in use.
// Nothing is restored here: cleanup returns to Jakarta after each case.
void setTimeZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}

} // namespace

/*
 * The usage history and detail pages against the substitute main backend:
 * the filters and the requests they send, the sort, the period link and the
 * cells, saved filters, overlapping loads and replies that cannot be used.
 */
class TestServiceUsageScreens : public BackendTestCase
{
    Q_OBJECT

    std::unique_ptr<SignedInWindow> m_window;
    // Points into the page shown in m_window and owns nothing, so it is set to null once the
    // window is gone.
    ServiceUsageScreen *m_screen = nullptr;
    QString m_bizId;

    void prepare() override
    {
        // Order matters in what follows: sign in, take the business id from the samples, save it
        // where the page looks for it, and only then empty the log.
        env().signIn(env().admin());
        m_bizId = backend().withData([](SampleData &data) {
            // Cases overwrite the billing data, so each one starts again from the standard
            // samples.
            data.billing = BillingSamples::standard();
            return data.bank.bizId;
        });
        QCoro::waitFor(store().saveBizId(m_bizId));
        // The saved filters are static and would otherwise carry a choice from one case into the
        // first request of the next.
        ServiceUsageViewModel::clearSavedFilters();
        // Cleared last, so that request counts and "last request" lookups see only what the case
        // itself causes.
        backend().log().clear();
    }

    // Opens the history page and waits for its first load. It returns false when the screen is not
    // found in the page, the window does not show or the load does not end in time, so callers
    // wrap it in QVERIFY.
    bool openUsage(QSize size = {1366, 768})
    {
        m_window = std::make_unique<SignedInWindow>(size);
        GlobalLayout *page = ServiceUsageScreen::page();
        m_screen = page->findChild<ServiceUsageScreen *>();
        if (!m_screen || !m_window->show(page))
            return false;
        return QTest::qWaitFor([this] { return !m_screen->viewModel()->isLoading(); });
    }

    // Waits for a load that is already running. It relies on the action before it having set
    // isLoading by the time it returns; otherwise this would succeed at once and the checks would
    // read old state.
    bool settled()
    {
        return QTest::qWaitFor([this] { return !m_screen->viewModel()->isLoading(); });
    }

    QList<RecordedRequest> listRequests()
    {
        return backend().log().find("GET", "/billable-event/usage-history-list");
    }
    // With no request logged the index is -1, and value() then gives a default-constructed request
    // instead of reading out of range.
    RecordedRequest lastList() { return listRequests().value(listRequests().size() - 1); }

    // A parameter that was not sent reads as "-", which keeps it apart from one sent with an empty
    // value.
    QString query(const RecordedRequest &request, const char *name)
    {
        return request.queryValue(QString::fromLatin1(name)).value_or(QStringLiteral("-"));
    }

    // The KTP checks' detail of May 2024 in a shown window, once its answer is
    // in; null when the page did not show or the answer did not come.
    GlobalLayout *openMayOfKtp(ServiceUsageDetailViewModel &vm)
    {
        m_window = std::make_unique<SignedInWindow>();
        GlobalLayout *page =
            ServiceUsageDetailScreen::page(m_bizId, "05-2024", "KTP", "2024-05-31T13:30:00Z", &vm);
        // isLoading is also false before the load begins, so the wait asks for a response as well.
        // The view model belongs to the caller, who can go on using it with this page.
        if (!m_window->show(page) ||
            !QTest::qWaitFor([&vm] { return vm.response() && !vm.isLoading(); }))
            return nullptr;
        return page;
    }

public:
    // Sets the zone before the first case; cleanup sets it again after each one. Cases that do not
    // choose a zone therefore run in Jakarta time.
    TestServiceUsageScreens() { setTimeZone("Asia/Jakarta"); }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        m_screen = nullptr;
        setTimeZone("Asia/Jakarta");
    }

    // Each step as the page runs it; the last request and the page state after them.
    void filters_data()
    {
        // Steps are separated by blanks, each a verb with an optional value after a colon, and run
        // from left to right. The other columns describe the last request and the month choice
        // once all steps are done.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("dateStart"); // "-": not sent
        QTest::addColumn<QString>("dateEnd");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("month"); // the page's month choice, "-": none
        // clang-format off
        QTest::newRow("year") << "year:2024" << "01-2024" << "12-2024" << "1" << "-";
        // A year alone asks for January to December; a month then narrows both ends to itself, so
        // 2024 and 03 send 03-2024 as start and as end.
        QTest::newRow("then a month") << "year:2024 month:03" << "03-2024" << "03-2024" << "1" << "03";
        QTest::newRow("month cleared") << "year:2024 month:03 clearMonth" << "01-2024" << "12-2024" << "1" << "-";
        // Clearing the year takes the month with it, since a month has no meaning without a year:
        // no range is sent and no month stays chosen.
        QTest::newRow("year cleared") << "year:2024 month:03 clearYear" << "-" << "-" << "1" << "-";
        // Changing a filter goes back to page 1, because page 3 of the old result need not exist
        // in the new one.
        QTest::newRow("year from page 3") << "page:3 year:2025" << "01-2025" << "12-2025" << "1" << "-";
        QTest::newRow("month from page 3") << "year:2025 page:3 month:07" << "07-2025" << "07-2025" << "1" << "07";
        QTest::newRow("services from page 3") << "page:3 services:LBBPR" << "-" << "-" << "1" << "-";
        // "services:" with nothing after the colon applies an empty choice. It too returns to page
        // 1.
        QTest::newRow("services cleared on page 3") << "services:LBBPR page:3 services:" << "-" << "-" << "1" << "-";
        // The reverse of the rows above: moving to another page must keep the chosen range in the
        // request.
        QTest::newRow("page keeps the range") << "year:2024 page:2" << "01-2024" << "12-2024" << "2" << "-";
        // clang-format on
    }
    void filters()
    {
        QFETCH(QString, steps);
        QFETCH(QString, dateStart);
        QFETCH(QString, dateEnd);
        QFETCH(QString, page);
        QFETCH(QString, month);
        QVERIFY(openUsage());
        // Before a year is chosen the month offers nothing.
        QVERIFY(!TableFilterRules::isEnabled(m_screen->monthFilter()->params()));
        for (const QString &step : steps.split(u' ')) {
            const QString verb = step.section(u':', 0, 0);
            // Empty for a step without a colon, such as clearMonth, and for "services:", where
            // splitting with SkipEmptyParts gives an empty list and not one blank name.
            const QString value = step.section(u':', 1);
            if (verb == "year")
                m_screen->chooseYear(value);
            else if (verb == "month")
                m_screen->chooseMonth(value);
            else if (verb == "clearMonth")
                m_screen->clearMonth();
            else if (verb == "clearYear")
                m_screen->clearYear();
            else if (verb == "page")
                m_screen->viewModel()->onPageChange(value.toInt());
            else if (verb == "services")
                m_screen->applyServices(value.split(u',', Qt::SkipEmptyParts));
            // Every step is finished before the next begins; overlapping loads are a separate
            // case.
            QVERIFY(settled());
        }
        const RecordedRequest last = lastList();
        QCOMPARE(query(last, "dateStart"), dateStart);
        QCOMPARE(query(last, "dateEnd"), dateEnd);
        QCOMPARE(query(last, "page"), page);
        QCOMPARE(m_screen->chosenMonth().value_or("-"), month);
        QCOMPARE(m_screen->table()->currentPage(), page.toInt());
        // The month offers its choices exactly while a year is chosen.
        QCOMPARE(TableFilterRules::isEnabled(m_screen->monthFilter()->params()),
                 m_screen->chosenYear().has_value());
        // The rows shown lie in the range asked for.
        const UsageDateRange range = m_screen->viewModel()->dateRange();
        // The rows are tested with the view model's own range check. When no year is chosen the
        // range has no start or end, and the rows must pass it as well.
        for (const ServiceUsageHistory &row : m_screen->viewModel()->histories())
            QVERIFY(ServiceUsageViewModel::inRange(row.lastUpdated, range));
    }

    // The first load has no ordering; the period heading sends ASC then DESC, the
    // last-update heading ASC again; the page stays.
    void sortOrder()
    {
        QVERIFY(openUsage());
        QCOMPARE(query(lastList(), "ordering"), QStringLiteral("-"));
        // Starts from page 2 so that a sort which went back to page 1 would show in the query.
        m_screen->viewModel()->onPageChange(2);
        QVERIFY(settled());
        DatatableGrid *grid = m_screen->table()->grid();
        const QStringList expected{"ASC", "DESC", "ASC"};
        // Heading 0 is clicked twice and gives ASC, then DESC; heading 2 is a new column and
        // starts at ASC again instead of carrying on from DESC.
        const int headings[] = {0, 0, 2};
        for (int i = 0; i < 3; ++i) {
            const int before = int(listRequests().size());
            QTest::mouseClick(grid->heading(headings[i]), Qt::LeftButton);
            // The request reaches the backend only after the event loop has run, so its arrival is
            // awaited; the exact count also shows that one click sends one request.
            QTRY_COMPARE(int(listRequests().size()), before + 1);
            QVERIFY(settled());
            QCOMPARE(query(lastList(), "ordering"), expected.at(i));
            QCOMPARE(query(lastList(), "page"), QStringLiteral("2"));
            // Taken again after the load, so that the next click does not rely on the old grid
            // object having survived it.
            grid = m_screen->table()->grid();
        }
        QCOMPARE(grid->heading(2)->mark(), DatatableHeading::Mark::ascending);
        // Only the column sorted last carries a mark; the one clicked first has lost its own.
        QCOMPARE(grid->heading(0)->mark(), DatatableHeading::Mark::unsorted);
        // Headings that do not sort send nothing.
        const int before = int(listRequests().size());
        QTest::mouseClick(grid->heading(1), Qt::LeftButton);
        QTest::mouseClick(grid->heading(3), Qt::LeftButton);
        QCOMPARE(int(listRequests().size()), before);
    }

    // A stamp with a zone is the bank's time (UTC plus 7 hours) and month, whatever
    // zone the machine is in; one without a zone reads as written.
    void periodLink_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("lastUpdated");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("updated");
        // clang-format off
        QTest::newRow("Z, afternoon, UTC") << QByteArray("UTC") << "2026-12-16T13:51:00.000Z" << "Des 2026" << "12-2026" << "16 Des 2026, 20:51";
        // 23:30 UTC on 31 May plus 7 hours is 06:30 on 1 June, so the row belongs to June although
        // its text says May.
        QTest::newRow("Z, Jakarta") << QByteArray("Asia/Jakarta") << "2024-05-31T23:30:00Z" << "Jun 2024" << "06-2024" << "01 Jun 2024, 06:30";
        QTest::newRow("Z, Los Angeles") << QByteArray("America/Los_Angeles") << "2024-05-31T23:30:00.000Z" << "Jun 2024" << "06-2024" << "01 Jun 2024, 06:30";
        // 16:59 UTC becomes 23:59 on 31 May, the last minute before the month changes at 17:00
        // UTC.
        QTest::newRow("Z, Los Angeles, evening") << QByteArray("America/Los_Angeles") << "2024-05-31T16:59:00Z" << "Mei 2024" << "05-2024" << "31 Mei 2024, 23:59";
        QTest::newRow("offset, Jakarta") << QByteArray("Asia/Jakarta") << "2024-06-01T05:00:00+07:00" << "Jun 2024" << "06-2024" << "01 Jun 2024, 05:00";
        // 05:00 at +09:00 is 20:00 UTC the day before, and 7 hours later it is 03:00 on 1 June.
        // The stamp's own offset is used for the conversion but not shown.
        QTest::newRow("other offset, UTC") << QByteArray("UTC") << "2024-06-01T05:00:00+09:00" << "Jun 2024" << "06-2024" << "01 Jun 2024, 03:00";
        // With no zone in the text nothing is added: adding 7 hours to 23:30 would move this row
        // into September.
        QTest::newRow("no designator, Los Angeles") << QByteArray("America/Los_Angeles") << "2024-08-31T23:30:00" << "Agu 2024" << "08-2024" << "31 Agu 2024, 23:30";
        // clang-format on
    }
    void periodLink()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, lastUpdated);
        QFETCH(QString, label);
        QFETCH(QString, date);
        QFETCH(QString, updated);
        // Set before the page is built, as its cells are formatted in whatever zone is then in
        // force.
        setTimeZone(zone);
        backend().withData([&](SampleData &data) {
            // Replaces the whole history by one row, so that the names ending in 0 refer to it.
            data.billing.histories = {historyRow(lastUpdated, "Verifikasi KTP", "VERIFIKASI_KTP")};
        });
        QVERIFY(openUsage());
        auto *link = m_window->find<QPushButton>("usagePeriodLink0");
        QVERIFY(link);
        QCOMPARE(link->text(), label);
        QCOMPARE(m_window->find<QLabel>("usageUpdated0")->text(), updated);
        // The month filter of that month keeps the row.
        const QString month = date;
        // The filter and the label must agree on the month. A filter that compared the raw text
        // would put the stamp 2024-05-31T23:30:00Z in May while the link says June.
        QVERIFY(ServiceUsageViewModel::inRange(lastUpdated, {month, month}));
        link->click();
        QTRY_COMPARE(m_window->pageNames().size(), 2);
        // The detail page gets its input from the route arguments, so these are checked and not
        // the drawn page.
        const auto *args = m_window->host.pages.last().route.argsAs<ServiceUsageDetailRouteArgs>();
        QVERIFY(args);
        QCOMPARE(args->date, date);
        QCOMPARE(args->bizId, m_bizId);
        QCOMPARE(args->serviceType, QStringLiteral("VERIFIKASI_KTP"));
        // The stamp is passed on exactly as the server wrote it, not in its converted form.
        QCOMPARE(args->dateFull, lastUpdated);
    }

    void serviceName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("detail"); // "-": none
        QTest::newRow("parenthesised end") << "Verifikasi KTP (Single)"
                                           << "Verifikasi KTP"
                                           << "Single";
        // The blank after the closing parenthesis means the name does not end with one, so it is
        // not split and comes back unchanged, blanks included.
        QTest::newRow("blanks inside") << "Analisa  ( Pefindo ) "
                                       << "Analisa  ( Pefindo ) "
                                       << "-";
        // Once a name is split, both parts lose their outer blanks: "Analisa Skor  " and " Pefindo
        // " become "Analisa Skor" and "Pefindo".
        QTest::newRow("trimmed parts") << "Analisa Skor  ( Pefindo )"
                                       << "Analisa Skor"
                                       << "Pefindo";
        QTest::newRow("no closing parenthesis") << "Verifikasi (Bulk"
                                                << "Verifikasi (Bulk"
                                                << "-";
        // Parentheses in the middle are part of the name; only a pair that closes it is taken as
        // the detail.
        QTest::newRow("parentheses inside") << "Analisa (A) Skor"
                                            << "Analisa (A) Skor"
                                            << "-";
        QTest::newRow("plain") << "Dashboard LBBPR"
                               << "Dashboard LBBPR"
                               << "-";
    }
    void serviceName()
    {
        QFETCH(QString, name);
        QFETCH(QString, main);
        QFETCH(QString, detail);
        const auto [first, second] = ServiceUsageScreen::splitServiceName(name);
        QCOMPARE(first, main);
        QCOMPARE(second.value_or("-"), detail);
    }

    // Amounts as the three numeric columns show them.
    void cells()
    {
        backend().withData([](SampleData &data) {
            data.billing.histories = {
                historyRow(
                    "2025-08-31T10:00:00Z", "Verifikasi KTP (Single)", "VERIFIKASI_KTP", "n/a"),
                historyRow("2025-08-31T10:00:00Z", "Dashboard LBBPR", "LBBPR", "1234567.89")};
            // Replaces the default total of the second row, so that an empty amount is covered
            // next to the unreadable price "n/a" of the first.
            data.billing.histories[1].actualTotalCost = "";
        });
        QVERIFY(openUsage());
        QCOMPARE(valueOf(m_window->find<QWidget>("usageService0")),
                 QStringLiteral("Verifikasi KTP"));
        QCOMPARE(captionOf(m_window->find<QWidget>("usageService0")), QStringLiteral("Single"));
        // A name without a closing pair of parentheses has no caption.
        QCOMPARE(captionOf(m_window->find<QWidget>("usageService1")), QString());
        // An amount that is not a number is shown as zero and not as the raw text.
        QCOMPARE(valueOf(m_window->find<QWidget>("usagePrice0")), QStringLiteral("Rp 0"));
        QCOMPARE(captionOf(m_window->find<QWidget>("usagePrice0")),
                 QStringLiteral("per Transaksi"));
        // 1234567.89 is rounded to whole rupiah, 1234568, and grouped with dots.
        QCOMPARE(valueOf(m_window->find<QWidget>("usagePrice1")), QStringLiteral("Rp 1.234.568"));
        QCOMPARE(valueOf(m_window->find<QWidget>("usageTotal0")), QStringLiteral("Rp 18.000"));
        QCOMPARE(valueOf(m_window->find<QWidget>("usageTotal1")), QStringLiteral("Rp 0"));
        QCOMPARE(valueOf(m_window->find<QWidget>("usageAmount0")), QStringLiteral("12"));
        QCOMPARE(captionOf(m_window->find<QWidget>("usageAmount0")), QStringLiteral("Transaksi"));

        // The total's info icon shows the banner and sorts nothing.
        DatatableHeading *total = m_screen->table()->grid()->heading(5);
        const int before = int(listRequests().size());
        // Clicks the middle of the icon's own area. The icon lies inside a heading, so the click
        // must open the banner without also counting as a click on the heading.
        QTest::mouseClick(total, Qt::LeftButton, {}, total->infoRect().center().toPoint());
        QVERIFY(m_screen->isBannerShown());
        QVERIFY(m_window->find<QWidget>("usageInfoBanner"));
        QCOMPARE(int(listRequests().size()), before);
    }

    // A services choice that leaves nothing of the page shows no rows (no no-data row)
    // while the pager still counts the server's total; an empty page shows the no-data row.
    void rowsAndNoData()
    {
        QVERIFY(openUsage());
        const qint64 total = m_screen->viewModel()->total();
        // More than one page of 10 is needed, or the pager check below would say nothing about the
        // server's total.
        QVERIFY(total > 10);
        // The service choice is applied to the rows of the loaded page, so it can empty the table
        // while the server's total stays as it was.
        m_screen->applyServices({QStringLiteral("LINKAGE")});
        QVERIFY(settled());
        QCOMPARE(m_screen->table()->grid()->rowCount(), 0);
        // Rounds up to whole pages of 10: 11 records give 2 pages, and 20 give 2 as well.
        QCOMPARE(m_screen->table()->totalPage(), int((total + 9) / 10));
        QVERIFY(!m_window->find<QLabel>("usageNoData"));

        // The data changes only on the backend; clearing the service choice then makes the page
        // load again and receive it.
        backend().withData([](SampleData &data) { data.billing.histories.clear(); });
        m_screen->applyServices({});
        QVERIFY(settled());
        // The single row is the no-data row itself, whose label stands in column 3.
        QCOMPARE(m_screen->table()->grid()->rowCount(), 1);
        QTRY_VERIFY(m_window->find<QLabel>("usageNoData"));
        QCOMPARE(m_window->find<QLabel>("usageNoData")->text(),
                 text("service_usage.usage_history.list.no_data"));
        QCOMPARE(m_screen->table()->grid()->cell(0, 3)->objectName(),
                 QStringLiteral("usageNoData"));
    }

    // Saved filters reach a second page only while the first is open; closing and
    // refreshing clear them.
    void savedFilters()
    {
        QVERIFY(openUsage());
        m_screen->chooseYear(QStringLiteral("2024"));
        QVERIFY(settled());
        m_screen->applyServices({QStringLiteral("LBBPR")});
        QVERIFY(settled());
        {
            // Emptied so that the request looked up below comes from the second page and not from
            // the first one's filter steps.
            backend().log().clear();
            // Never shown in a window: constructing the screen is enough to start its load with
            // the saved filters.
            ServiceUsageScreen second;
            QTRY_VERIFY(!second.viewModel()->isLoading());
            QCOMPARE(query(lastList(), "dateStart"), QStringLiteral("01-2024"));
            QCOMPARE(second.viewModel()->selectedLayananList(), QStringList{"LBBPR"});
            // The saved range reaches the request and the view model, but the second page's own
            // year choice stays empty.
            QVERIFY(!second.chosenYear());
            for (const ServiceUsageHistory &row :
                 second.viewModel()->getFilteredData(second.viewModel()->histories()))
                QCOMPARE(row.serviceType, QStringLiteral("LBBPR"));
        }
        // The second page went: nothing is saved any more.
        QVERIFY(ServiceUsageViewModel::savedLayananList().isEmpty());
        QVERIFY(!ServiceUsageViewModel::savedDateRange().start);

        m_screen->chooseYear(QStringLiteral("2025"));
        QVERIFY(settled());
        m_screen->chooseMonth(QStringLiteral("02"));
        QVERIFY(settled());
        backend().log().clear();
        m_screen->refresh();
        QVERIFY(settled());
        // A refresh resets year, month, services and page together and sends one request for it,
        // not one for each filter it clears.
        QCOMPARE(int(listRequests().size()), 1);
        QCOMPARE(query(lastList(), "dateStart"), QStringLiteral("-"));
        QCOMPARE(query(lastList(), "page"), QStringLiteral("1"));
        QVERIFY(!m_screen->chosenYear() && !m_screen->chosenMonth());
        QVERIFY(!ServiceUsageViewModel::savedDateRange().start);
        QCOMPARE(int(m_screen->viewModel()->serviceList().size()), 4);

        m_window.reset();
        // Built after the window has closed; a new view model takes over saved filters, so empty
        // ones show that closing the page cleared them.
        ServiceUsageViewModel fresh;
        QVERIFY(fresh.selectedLayananList().isEmpty() && !fresh.dateRange().start);
    }

    // Overlapping loads: the slow page-2 answer arrives after page 3's and is dropped.
    void latestReplyWins()
    {
        QVERIFY(openUsage());
        ServiceUsageRepository repository;
        // Fetched straight from the repository before the delay is set, as the reference for what
        // page 3 contains.
        const auto page3 = QCoro::waitFor(repository.getServiceUsageList(m_bizId, 3));
        QVERIFY(page3.value && page3.value->data);
        // Set without always(), so it is meant for the next request alone, the one for page 2.
        backend().switches().set(
            "GET", "/billable-event/usage-history-list", FailureSwitch::delay(400));
        ServiceUsageViewModel *vm = m_screen->viewModel();
        const int before = backend().log().count("GET", "/billable-event/usage-history-list");
        QCoro::Task<> slow = vm->onPageChange(2);
        // Waits until page 2's request has reached the backend. If page 3 were sent sooner, it
        // could take the delay itself and the replies would arrive in the order asked.
        QTRY_COMPARE(backend().log().count("GET", "/billable-event/usage-history-list"),
                     before + 1);
        QCoro::Task<> fast = vm->onPageChange(3);
        QCoro::waitFor(std::move(fast));
        QCOMPARE(vm->histories(), page3.value->data->histories);
        // The late reply must really have arrived before the check is repeated; stopping after the
        // first comparison would not show that it is dropped.
        QCoro::waitFor(std::move(slow));
        QCOMPARE(vm->histories(), page3.value->data->histories);
        QCOMPARE(vm->page(), 3);
        // The dropped reply must not leave the loading flag set either.
        QVERIFY(!vm->isLoading());
    }

    // A reply that is no answer: the spinner ends, the rows of the last load go and
    // the page says why. The switches are persistent: the client resends a request
    // whose connection closed unanswered.
    void badReplies_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        // estimatedUsage is a bare number here, while the usage samples carry it as text. The JSON
        // is valid and the envelope reports success, but the record cannot be read.
        const QByteArray numberAmount =
            R"({"responseCode":"2000000","responseMessage":"OK","data":{"page":1,"perPage":10,"total":1,"histories":[{"lastUpdated":"2025-01-31T00:00:00Z","serviceName":"A","serviceType":"A","estimatedUsage":5,"estimatedEachCost":"1","actualTotalCost":"5","currency":"IDR","usageUnit":"x"}],"serviceList":[]}})";
        QTest::newRow("not JSON") << FailureSwitch::malformedBody(200).always();
        QTest::newRow("proxy page") << FailureSwitch::htmlBody(502).always();
        QTest::newRow("no body") << FailureSwitch::cannedBody(200, QByteArray()).always();
        QTest::newRow("breaks the reader") << FailureSwitch::cannedBody(200, numberAmount).always();
        QTest::newRow("error envelope")
            << FailureSwitch::jsonError(500, "5000000", "Gagal").always();
        QTest::newRow("no answer") << FailureSwitch::drop().always();
    }
    void badReplies()
    {
        QFETCH(FailureSwitch, failure);
        QVERIFY(openUsage());
        // Makes sure there were rows to lose, so that the empty list below is the work of the
        // failed load.
        QVERIFY(!m_screen->viewModel()->histories().isEmpty());
        // Installed only after the page has opened, so the first load succeeds and the second one
        // fails.
        backend().switches().set("GET", "/billable-event/usage-history-list", failure);
        m_screen->viewModel()->onPageChange(2);
        QVERIFY(settled());
        QVERIFY(m_screen->viewModel()->failure());
        QVERIFY(m_screen->viewModel()->histories().isEmpty());
        QCOMPARE(m_screen->viewModel()->total(), 0);
        // isVisibleTo asks whether the widget would show along with the window, so the result does
        // not depend on the window's own visibility.
        QVERIFY(m_screen->failureView()->isVisibleTo(m_window->window.get()));
        QVERIFY(!m_screen->table()->isVisibleTo(m_window->window.get()));
        // A failure must not look like an empty month: the panel replaces the table and no no-data
        // row is made.
        QVERIFY(!m_window->find<QLabel>("usageNoData"));
    }

    void withoutBusinessId()
    {
        // Drops what prepare stored, the saved business id included. Signing in again restores the
        // session but not the id.
        env().reset();
        env().signIn(env().admin());
        QVERIFY(openUsage());
        // Without an id there is nothing to ask for: the load ends without a request and the page
        // shows the no-data row.
        QCOMPARE(int(listRequests().size()), 0);
        QVERIFY(m_window->find<QLabel>("usageNoData"));
    }

    // The detail: "-" for no usage, each record's own unit price, sorting on the client.
    void detail()
    {
        backend().withData([](SampleData &data) {
            data.billing.histories = {historyRow("2024-05-31T13:30:00Z", "Verifikasi KTP", "KTP")};
            // Each record's total is its usage times its unit price, so the sums expected below
            // can be worked out from the three calls.
            const auto row = [](const char *at, int usage, int each) {
                return UsageDetailSample{"KTP",
                                         "05-2024",
                                         QJsonObject{{"lastUpdated", at},
                                                     {"estimatedUsage", usage},
                                                     {"estimatedEachCost", each},
                                                     {"actualTotalCost", usage * each}}};
            };
            // Usage adds up to 0 + 1 + 5 = 6 and cost to 0 + 1500 + 6000 = 7500. The prices are
            // deliberately out of order here, so sorting changes what is shown.
            data.billing.details = {row("2024-05-03T08:00:00Z", 0, 1000),
                                    row("2024-05-12T08:00:00Z", 1, 1500),
                                    row("2024-05-21T08:00:00Z", 5, 1200)};
        });
        ServiceUsageDetailViewModel vm;
        GlobalLayout *page = openMayOfKtp(vm);
        QVERIFY(page);
        const RecordedRequest request =
            backend().log().last("GET", "/billable-event/usage-history-detail").value();
        // Compares the whole query text, so the order of the parameters is fixed too. The very
        // large perPage asks for the month in one answer, which sorting on the client needs.
        QCOMPARE(QString::fromUtf8(request.query),
                 "page=1&perPage=9999999999&bizId=" + m_bizId + "&date=05-2024&serviceType=KTP");
        QCOMPARE(m_window->find<QLabel>("usageDetailTitle")->text(),
                 text("service_usage.usage_history.detail.title") + " Verifikasi KTP");
        QCOMPARE(page->pageTitle(), m_window->find<QLabel>("usageDetailTitle")->text());
        QCOMPARE(m_window->find<QLabel>("usageDetailMonthValue")->text(),
                 QStringLiteral("Mei 2024"));
        QCOMPARE(m_window->find<QLabel>("usageDetailUsageValue")->text(),
                 QStringLiteral("6 Transaksi"));
        QCOMPARE(m_window->find<QLabel>("usageDetailPriceValue")->text(),
                 QStringLiteral("Rp 7.500"));
        QCOMPARE(valueOf(m_window->find<QWidget>("detailUsage0")), QStringLiteral("-"));
        QCOMPARE(valueOf(m_window->find<QWidget>("detailUsage1")), QStringLiteral("1"));
        QCOMPARE(captionOf(m_window->find<QWidget>("detailUsage1")), QStringLiteral("Transaksi"));
        QCOMPARE(m_window->find<QLabel>("detailUpdated0")->text(), QStringLiteral("03 Mei 2024"));
        // Reads the prices from the top row down, looking the cells up afresh at each call, so it
        // can be polled while the table is being rebuilt after a sort.
        const auto prices = [this] {
            QStringList out;
            for (int i = 0; i < 3; ++i)
                out << valueOf(m_window->find<QWidget>(QStringLiteral("detailPrice%1").arg(i)));
            return out;
        };
        // Before any tap the records stand in the order they were sent.
        QCOMPARE(prices(), (QStringList{"Rp 1.000", "Rp 1.500", "Rp 1.200"}));

        // First tap ascending, second descending, another column ascending.
        auto *grid = page->findChild<ServiceUsageDetailScreen *>()->table()->grid();
        QTest::mouseClick(grid->heading(2), Qt::LeftButton);
        QTRY_COMPARE(prices(), (QStringList{"Rp 1.000", "Rp 1.200", "Rp 1.500"}));
        // Fetched again because the sort may have rebuilt the table.
        grid = page->findChild<ServiceUsageDetailScreen *>()->table()->grid();
        QTest::mouseClick(grid->heading(2), Qt::LeftButton);
        QTRY_COMPARE(prices(), (QStringList{"Rp 1.500", "Rp 1.200", "Rp 1.000"}));
        vm.onSort(1);
        QCOMPARE(vm.sortColumnIndex(), 1);
        QVERIFY(vm.sortAscending());
        // Ascending by usage gives 0, 1, 5, so the last row shows 5. The column differs from the
        // one tapped before, so the direction starts at ascending.
        QTRY_COMPARE(valueOf(m_window->find<QWidget>("detailUsage2")), QStringLiteral("5"));

        // The sort stays for another month; an answer without records keeps the headings.
        m_window.reset();
        m_window = std::make_unique<SignedInWindow>();
        // The view model is the same as before, which is how the sort survives the change of page.
        // No history row has the type "NONE", so the title ends after the label and its blank.
        page =
            ServiceUsageDetailScreen::page(m_bizId, "06-2024", "NONE", "2024-06-30T00:00:00Z", &vm);
        QVERIFY(m_window->show(page));
        // Also waits for an empty record list, because the answer of the previous month could
        // still satisfy the first two conditions.
        QTRY_VERIFY(vm.response() && !vm.isLoading() && vm.response()->historyDetails.isEmpty());
        QCOMPARE(vm.sortColumnIndex(), 1);
        grid = page->findChild<ServiceUsageDetailScreen *>()->table()->grid();
        QTRY_COMPARE(grid->columnCount(), 4);
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(m_window->find<QLabel>("usageDetailTitle")->text(),
                 text("service_usage.usage_history.detail.title") + " ");
        QCOMPARE(m_window->find<QLabel>("usageDetailPriceValue")->text(), QStringLiteral("Rp 0"));

        // A failed call drops the answer and says why, never "No Data".
        backend().switches().set("GET",
                                 "/billable-event/usage-history-detail",
                                 FailureSwitch::jsonError(500, "5000000", "Gagal"));
        page->findChild<ServiceUsageDetailScreen *>()->loadData();
        QTRY_VERIFY(!vm.isLoading());
        // The earlier answer is dropped as well, so no old figures stand beside the failure.
        QVERIFY(!vm.response());
        QTRY_VERIFY(m_window->find<QWidget>("usageDetailLoadFailure")->isVisible());
        QVERIFY(!m_window->find<QLabel>("usageDetailNoData")->isVisible());
    }

    // A refresh while a load runs: only the later answer is kept.
    void detailLatestReplyWins()
    {
        ServiceUsageDetailViewModel vm;
        backend().switches().set(
            "GET", "/billable-event/usage-history-detail", FailureSwitch::delay(400));
        QCoro::Task<> slow = vm.loadData(m_bizId, "03-2024", "LBBPR");
        // No page is open and prepare emptied the log, so the first request makes the count
        // exactly 1. Waiting for it keeps the delay on the March load.
        QTRY_COMPARE(backend().log().count("GET", "/billable-event/usage-history-detail"), 1);
        QCoro::Task<> fast = vm.loadData(m_bizId, "06-2024", "LBBPR");
        QCoro::waitFor(std::move(fast));
        // The March reply is awaited to its end as well; only then does the June content show that
        // the late answer was discarded.
        QCoro::waitFor(std::move(slow));
        QVERIFY(vm.response());
        // The stamps tell the two answers apart, since both loads ask for the same service.
        QVERIFY(vm.response()->historyDetails.constFirst().lastUpdated.startsWith("2024-06"));
        QVERIFY(!vm.isLoading());
    }

    // A month of more records than a page holds (a server may send tens of
    // thousands): the table makes rows for one page at a time, with the
    // page bar under it; the sort orders all the records, and takes the
    // table back to the first page. A month that fits shows no bar.
    void aLongMonthIsShownAPageAtATime()
    {
        constexpr int count = 3000;
        backend().withData([](SampleData &data) {
            data.billing.histories = {historyRow("2024-05-31T13:30:00Z", "Verifikasi KTP", "KTP")};
            data.billing.details.clear();
            for (int i = 0; i < count; ++i) {
                // One record a minute: 3000 minutes are 50 hours, so the last stamp is 01:59 on 3
                // May and all records stay in the month.
                const QString at = QDateTime(QDate(2024, 5, 1), QTime(0, 0), Qt::UTC)
                                       .addSecs(qint64(i) * 60)
                                       .toString(Qt::ISODate);
                data.billing.details.append(
                    UsageDetailSample{"KTP",
                                      "05-2024",
                                      QJsonObject{{"lastUpdated", at},
                                                  {"estimatedUsage", i + 1},
                                                  {"estimatedEachCost", 1000},
                                                  {"actualTotalCost", (i + 1) * 1000}}});
            }
        });
        ServiceUsageDetailViewModel vm;
        GlobalLayout *page = openMayOfKtp(vm);
        QVERIFY(page);
        QCOMPARE(int(vm.response()->historyDetails.size()), count);
        Datatable *table = page->findChild<ServiceUsageDetailScreen *>()->table();
        constexpr int perPage = ServiceUsageDetailScreen::rowsPerPage;
        QCOMPARE(table->grid()->rowCount(), perPage);
        // 3000 records at 100 a page make exactly 30 pages, so the division leaves no remainder to
        // round up.
        QCOMPARE(table->totalPage(), count / perPage);
        QVERIFY(table->pager()->isVisible());
        const auto usageOf = [this](int row) {
            // The cells of the last page go later; only the current ones count.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return valueOf(m_window->find<QWidget>(QStringLiteral("detailUsage%1").arg(row)));
        };
        QCOMPARE(usageOf(0), QStringLiteral("1"));
        QCOMPARE(usageOf(perPage - 1), QStringLiteral("100"));

        table->goToPage(2);
        QCOMPARE(table->grid()->rowCount(), perPage);
        // Page 2 begins with record 101, as page 1 ended with 100.
        QCOMPARE(usageOf(0), QStringLiteral("101"));
        table->goToPage(count / perPage);
        QCOMPARE(usageOf(perPage - 1), QStringLiteral("3.000"));

        // Descending by usage: the largest record first, on page 1.
        vm.onSort(1);
        // The first call sorts column 1 ascending and the second turns it to descending.
        vm.onSort(1);
        // The table stood on the last page, so reaching page 1 shows that the sort moved it back.
        QTRY_COMPARE(table->currentPage(), 1);
        QCOMPARE(usageOf(0), QStringLiteral("3.000"));

        // Three records: one page, no bar.
        backend().withData([](SampleData &data) { data.billing.details.resize(3); });
        page->findChild<ServiceUsageDetailScreen *>()->loadData();
        QTRY_VERIFY(!vm.isLoading());
        QCOMPARE(table->grid()->rowCount(), 3);
        QVERIFY(!table->pager()->isVisibleTo(table));
    }

    // Every row of the month at once; a page past the rows is empty.
    void detailPaging()
    {
        ServiceUsageDetailViewModel vm;
        QCoro::waitFor(vm.loadData(m_bizId, "06-2024", "VERIFIKASI_KTP"));
        QCOMPARE(int(vm.paginatedDetails().size()), 3);
        // Three records fit on page 1, so page 2 lies past the end. The view model returns an
        // empty list there and does not fall back to the last page that has rows.
        vm.setPage(2);
        QVERIFY(vm.paginatedDetails().isEmpty());
        vm.setPage(1);
    }
};

QTEST_MAIN(TestServiceUsageScreens)
#include "tst_service_usage_screens.moc"
