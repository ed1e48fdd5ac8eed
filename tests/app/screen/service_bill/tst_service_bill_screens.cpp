/*
 * Drives the invoices page with a real view model against a substitute backend, and checks both
 * what the page shows and which requests it sent. A test sets up its sample data first, then
 * openBills() shows the page and waits for its first list load; after that the test acts through
 * widgets or the view model and compares the backend's request log. File and save dialogs are
 * replaced by fakes whose answers the test sets before the click, and the clock is pinned. The
 * view model lives apart from the window, so a page can be closed and opened again on the same
 * state. cleanup() closes the page, lets its last load end and takes the fakes back, in that
 * order.
 */
#include "app/components/global/global_layout.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/datatable_grid.h"
#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/file_picker/save_file_chooser.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/table_filter/table_filter.h"
#include "app/components/shared/table_filter/table_filter_dropdown.h"
#include "app/screen/service_bill/service_bill_screen.h"
#include "app/screen/service_bill/service_bill_status.h"
#include "app/screen/service_bill/service_bill_vm.h"
#include "app/screen/service_bill/transfer_proof_popup.h"
#include "app/widgets/button.h"
#include "app/widgets/tbadge.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/backend_test_environment.h"
#include "support/client_replies.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/stray_clicks.h"
#include "support/test_support.h"
#include "system/services/app_local_storage.h"
#include "utils/app_clock.h"
#include "utils/bool_notifier.h"
#include "utils/picked_file_notifier.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrl>

#include <ctime>

namespace {

// Looks the key up at the moment of the call. The data tables below therefore keep keys rather
// than texts, and the test bodies translate them.
QString text(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// Hands back the prepared paths at once. The extensions passed in are ignored, so a file of the
// wrong type or size reaches the picker field and the field's own checks are what the tests see.
class FakeFileChooser : public FileChooser
{
public:
    QStringList answer;
    QCoro::Task<QStringList> openFiles(QWidget *, QStringList, bool) override { co_return answer; }
};

// Records what the app asked for and replies with the prepared answer. Both entry points note the
// title and the suggested name, but the extensions are noted by saveFileOfTypes alone, so a filled
// types list shows which of the two was called.
class FakeSaveChooser : public SaveFileChooser
{
public:
    // No value stands for a cancelled dialog.
    std::optional<QString> answer;
    QStringList suggested;
    QStringList titles;
    QList<QStringList> types;
    QCoro::Task<std::optional<QString>> saveFile(QWidget *, QString title, QString name) override
    {
        titles << title;
        suggested << name;
        co_return answer;
    }
    QCoro::Task<std::optional<QString>>
    saveFileOfTypes(QWidget *, QString title, QString name, QStringList extensions) override
    {
        titles << title;
        types << extensions;
        suggested << name;
        co_return answer;
    }
};

// Builds an invoice from the fields a row formats. The id, number and status are fixed, as the
// rows test does not look at them; a proof left out stays nullopt, which is a different case from
// an empty address.
ServiceBillHistory invoiceOf(const QString &period,
                             const QString &published,
                             const QString &due,
                             qint64 total,
                             std::optional<QString> proof = std::nullopt)
{
    ServiceBillHistory invoice;
    invoice.id = "i";
    invoice.invoiceNumber = "INV/1";
    invoice.period = period;
    invoice.publishedDate = published;
    invoice.dueDate = due;
    invoice.status = "UNPAID";
    invoice.grandTotal = total;
    invoice.paymentProofPath = std::move(proof);
    return invoice;
}

// Hashes the file from disk as lower-case hex, the form it is compared in with a recorded upload
// part. A file that cannot be opened gives an empty result.
QByteArray sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

} // namespace

/*
 * The invoices page against the substitute main backend: rows and statuses,
 * sort and filters and the requests they send, overlapping loads, the proof
 * popup from the row action to the result popup, and the invoice archive
 * through the save seam.
 */
class TestServiceBillScreens : public BackendTestCase
{
    Q_OBJECT

    std::unique_ptr<SignedInWindow> m_window;
    // Created by the first openBills() of a test and kept through closeBills(), so that a second
    // visit to the page meets the state the first one left.
    std::unique_ptr<ServiceBillVm> m_vm;
    // Not owned: the screen belongs to the page shown in m_window and goes with it, which is why
    // closeBills() sets this to null.
    ServiceBillScreen *m_screen = nullptr;
    // Installed by address in prepare(), so both fakes must outlive their use by the app;
    // cleanup() withdraws them.
    FakeFileChooser m_files;
    FakeSaveChooser m_saves;
    // Shared by the tests of this class, not made anew for each. A file written again under the
    // same name replaces the earlier one.
    QTemporaryDir m_dir;
    QString m_bizId;

    // Puts back what an earlier test may have changed: the sample billing data, the answers and
    // records of both fakes, and the clock. cleanup() is its counterpart.
    void prepare() override
    {
        env().signIn(env().admin());
        m_bizId = backend().withData([](SampleData &data) {
            data.billing = BillingSamples::standard();
            return data.bank.bizId;
        });
        // Saved before a page is opened, since the list and upload requests are expected to carry
        // this bizId in their query.
        QCoro::waitFor(store().saveBizId(m_bizId));
        m_files.answer.clear();
        FileChooser::install(&m_files);
        m_saves.answer.reset();
        m_saves.suggested.clear();
        m_saves.titles.clear();
        m_saves.types.clear();
        SaveFileChooser::install(&m_saves);
        // Pins the time to 10 March 2025, 09:00 at UTC+7. The archive test relies on it: a
        // download without a name is suggested as Bill_20250310_090000.zip.
        AppClock::setSource(
            [] { return QDateTime(QDate(2025, 3, 10), QTime(9, 0), QTimeZone(7 * 3600)); });
        // Cleared last, so that requests sent by the setup above do not count in a test.
        // billingPage() expects the log to be entirely empty.
        backend().log().clear();
    }

    // Shows the page and returns true once its first list load has been answered. Data changes and
    // view model state meant for that load must be in place before the call. It gives false if the
    // screen is not found, the window does not show, or the load does not end in time.
    bool openBills(QSize size = {1366, 768})
    {
        m_window = std::make_unique<SignedInWindow>(size);
        if (!m_vm)
            m_vm = std::make_unique<ServiceBillVm>();
        GlobalLayout *page = ServiceBillScreen::page(m_vm.get());
        m_screen = page->findChild<ServiceBillScreen *>();
        // Counted before the page is shown, so the wait below asks for a request newer than those
        // of an earlier visit in the same test.
        const int before = listCount();
        if (!m_screen || !m_window->show(page))
            return false;
        // settled() is not enough alone: before the first request goes out, no request is
        // unanswered and the view model is idle, so it would be true at once. The count has to
        // rise first.
        return QTest::qWaitFor([this, before] { return listCount() > before && settled(); });
    }
    // Destroys the window with its page but leaves the view model alive. The page reloads the list
    // as it goes, so a caller that continues with the view model should wait for settled().
    void closeBills()
    {
        m_window.reset();
        m_screen = nullptr;
    }

    int listCount() { return backend().log().count("GET", "/billable-invoice/list"); }
    // Every list request answered and the view model idle.
    bool settled()
    {
        // A recorded request has status 0 until it is answered. An empty log counts as answered,
        // and a request that has not yet reached the backend is not seen here. A sort does not set
        // isLoading(), so a test that clicks a heading waits for listCount() to rise before it
        // calls this.
        return QTest::qWaitFor([this] {
            const QList<RecordedRequest> all =
                backend().log().find("GET", "/billable-invoice/list");
            const bool answered = std::all_of(all.begin(), all.end(), [](const RecordedRequest &r) {
                return r.responseStatus != 0;
            });
            return answered && !m_vm->isLoading();
        });
    }
    // With no list request in the log this gives an empty record, whose keys then read as "-"
    // through query(), so a comparison fails instead of the test crashing.
    RecordedRequest lastList()
    {
        return backend().log().last("GET", "/billable-invoice/list").value_or(RecordedRequest{});
    }
    // Gives "-" for a key that is absent. That keeps "the key was not sent" apart from "the key
    // was sent empty", which filters() needs when it checks cleared filters.
    QString query(const RecordedRequest &request, const char *name)
    {
        return request.queryValue(QString::fromLatin1(name)).value_or(QStringLiteral("-"));
    }
    // Thirty more invoices, so there are three pages.
    void manyInvoices()
    {
        // Added to the 8 standard invoices this makes 38, so at 12 per page the first three pages
        // are full. To matter for the first load it must run before openBills().
        backend().withData([](SampleData &data) {
            for (int i = 0; i < 30; ++i) {
                // A copy, not a reference, because the append below may move the list's storage.
                // Apart from id and period the extra invoices repeat the last sample.
                InvoiceSample extra = data.billing.invoices.last();
                extra.id = QStringLiteral("extra-%1").arg(i);
                // One month apart from January 2020: extra-0 is 2020-01-01 and extra-29 is
                // 2022-06-01. The periods are distinct, so sorting by period gives one definite
                // order; latestReplyWins() depends on that.
                extra.period = QDate(2020, 1, 1).addMonths(i).toString(Qt::ISODate);
                data.billing.invoices.append(extra);
            }
        });
    }
    // Makes a file of exactly the given size in the temporary folder and returns its path, or an
    // empty string if it cannot be opened.
    QString writeFile(const QString &name, qint64 size)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        // Writes at most 4096 bytes and lets resize() extend the file with zeros, so 60 MB needs
        // no buffer of that size. The content is no real image or PDF, so a content type such as
        // application/pdf in a recorded upload has to come from the file's name.
        file.write(QByteArray(int(std::min<qint64>(size, 4096)), 'p'));
        file.resize(size);
        return file.fileName();
    }
    // Finds the index in the loaded list, which is also the number at the end of the row's widget
    // names, as in billUploadButton0. Gives -1 when the invoice is not in the rows now loaded.
    int rowOfInvoice(const QString &id)
    {
        const auto rows = m_vm->serviceBillList();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).id == id)
                return i;
        }
        return -1;
    }
    // Opens the popup as a user does, through whichever action the row offers: the upload button
    // or the update link. Returns null for an invoice that is not loaded.
    TransferProofPopup *openProof(const QString &id)
    {
        const int row = rowOfInvoice(id);
        if (row < 0)
            return nullptr;
        if (auto *upload = m_window->find<Button>(QStringLiteral("billUploadButton%1").arg(row)))
            upload->click();
        else if (auto *update =
                     m_window->find<QPushButton>(QStringLiteral("billUpdateLink%1").arg(row)))
            update->click();
        return m_window->find<TransferProofPopup>("transferProofPopup");
    }

public:
    TestServiceBillScreens()
    {
        // Fixes the process's local time to UTC+7, the offset of the pinned clock, whatever zone
        // the machine uses. tzset() makes the C library read the changed variable.
        qputenv("TZ", "Asia/Jakarta");
        tzset();
    }

private Q_SLOTS:
    void cleanup()
    {
        // The window goes first because its page works on the view model, which is destroyed
        // further down.
        closeBills();
        // Leaving the page reloads the list with its filters cleared. That load
        // ends here: sent after the view model went, its request would reach the
        // next test's log and count, as the last list request, in its place.
        if (m_vm)
            QVERIFY(settled());
        m_vm.reset();
        // The fakes are members of this object, so the pointers handed out in prepare() are taken
        // back at the end of the test.
        FileChooser::install(nullptr);
        SaveFileChooser::install(nullptr);
        AppClock::setSource(nullptr);
    }

    // One invoice as its row shows it.
    void rows_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("published");
        QTest::addColumn<QString>("due");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("proof");        // "-": none
        QTest::addColumn<QStringList>("expected"); // period, published, due, total, proof name
        // clang-format off
        QTest::newRow("plain dates") << "2025-08-01" << "2025-09-01T00:00:00.000Z" << "2025-09-05" << qint64(1500000) << "-" << QStringList{"Agu 2025", "01 Sep 2025", "05 Sep 2025", "Rp 1.500.000", "-"};
        QTest::newRow("May stays whole") << "2025-05-01" << "2025-05-05" << "2025-05-05" << qint64(0) << "-" << QStringList{"Mei 2025", "05 Mei 2025", "05 Mei 2025", "Rp 0", "-"};
        // 23:30 UTC on 31 August is already 06:30 on 1 September in Jakarta. The expected cell
        // still says 31 Agu: the day is taken as written, without a change of zone.
        QTest::newRow("UTC evening keeps its day") << "2025-08-01" << "2025-08-31T23:30:00Z" << "2025-09-05" << qint64(999) << "-" << QStringList{"Agu 2025", "31 Agu 2025", "05 Sep 2025", "Rp 999", "-"};
        // Text that is no date passes through unchanged, and the other cells of the row are
        // formatted as usual.
        QTest::newRow("unreadable date shown as received") << "2025-08-01" << "2025-09-01" << "kemarin" << qint64(1) << "-" << QStringList{"Agu 2025", "01 Sep 2025", "kemarin", "Rp 1", "-"};
        // The name is the last segment of the address with its escapes undone: bukti%20juli.png
        // becomes "bukti juli.png".
        QTest::newRow("proof named by its address") << "2025-08-01" << "2025-09-01" << "2025-09-05" << qint64(1) << "http://h/p/bukti%20juli.png" << QStringList{"Agu 2025", "01 Sep 2025", "05 Sep 2025", "Rp 1", "bukti juli.png"};
        // A last segment without a dot is not taken as a file name, so the fixed name
        // payment_proof.png stands in.
        QTest::newRow("proof address without a dot") << "2025-08-01" << "2025-09-01" << "2025-09-05" << qint64(1) << "http://h/p/receipt" << QStringList{"Agu 2025", "01 Sep 2025", "05 Sep 2025", "Rp 1", "payment_proof.png"};
        // An empty address counts as no proof, the same result as an absent one.
        QTest::newRow("empty proof address") << "2025-08-01" << "2025-09-01" << "2025-09-05" << qint64(1) << "" << QStringList{"Agu 2025", "01 Sep 2025", "05 Sep 2025", "Rp 1", "-"};
        // clang-format on
    }
    // Calls rowOf() directly, so no window, page or request is involved. Either a formatting
    // change or a change to the proof rules shows up here.
    void rows()
    {
        QFETCH(QString, period);
        QFETCH(QString, published);
        QFETCH(QString, due);
        QFETCH(qint64, total);
        QFETCH(QString, proof);
        QFETCH(QStringList, expected);
        // Turns the table's "-" into an absent proof while leaving "" as a present but empty
        // address, as the two are separate rows of the table.
        const std::optional<QString> proofPath =
            proof == "-" ? std::nullopt : std::optional<QString>(proof);
        const ServiceBillVm::ServiceBillListData row =
            ServiceBillVm::rowOf(invoiceOf(period, published, due, total, proofPath));
        const QString proofName = row.paymentProofFile ? row.paymentProofFile->fileName : "-";
        QCOMPARE(
            (QStringList{row.period, row.publishedDate, row.dueDate, row.grandTotal, proofName}),
            expected);
        // A proof built from an address is not a local file: the full address is kept as the
        // identifier, the path is unset and the size is 0.
        if (row.paymentProofFile) {
            QCOMPARE(row.paymentProofFile->identifier, proofPath);
            QVERIFY(!row.paymentProofFile->path);
            QCOMPARE(row.paymentProofFile->size, qint64(0));
        }
    }

    // The one status table: badge, width, filter option and row action.
    void statuses_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("badgeKey"); // "-": no badge
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("action"); // "upload", "update" or "-"
        // Common start of the title keys; the rest is the status's own part, which does not follow
        // the code by name: PENDING uses waiting_for_verification.
        const QString root = "service_usage.service_bill.list.popup_pelajari_status.status_list.";
        // clang-format off
        QTest::newRow("UNPAID") << "UNPAID" << root + "unpaid.title" << 90 << "upload";
        QTest::newRow("PENDING") << "PENDING" << root + "waiting_for_verification.title" << 133 << "update";
        QTest::newRow("LATE") << "LATE" << root + "late.title" << 75 << "upload";
        QTest::newRow("PAID") << "PAID" << root + "paid.title" << 51 << "-";
        // A code outside the table gets no badge, no action and no filter option. The width is not
        // compared in this case, since there is no badge to measure.
        QTest::newRow("unknown") << "CANCELLED" << "-" << 0 << "-";
        // clang-format on
    }
    void statuses()
    {
        QFETCH(QString, code);
        QFETCH(QString, badgeKey);
        QFETCH(int, width);
        QFETCH(QString, action);
        // Leaves one invoice carrying the status under test, so its widgets are those of row 0. It
        // has to happen before openBills(), which loads the list.
        backend().withData([&](SampleData &data) {
            InvoiceSample only = data.billing.invoices.first();
            only.status = code;
            data.billing.invoices = {only};
        });
        QVERIFY(openBills());
        QCOMPARE(m_vm->serviceBillList().size(), 1);
        // The cell is looked up first and the badge inside it second: the cell is expected for an
        // unknown status too, and only the badge may be missing.
        auto *badge = m_window->find<QWidget>("billStatus0")->findChild<tBadge *>();
        QCOMPARE(badge ? badge->params().text : QStringLiteral("-"),
                 badgeKey == "-" ? QStringLiteral("-") : text(badgeKey));
        if (badge)
            QCOMPARE(badge->params().width.value_or(0), double(width));
        // Reads the action off the widgets present in the row. A row with neither the button nor
        // the link gives "-", as expected for PAID and for an unknown code.
        const QString shown = m_window->find<Button>("billUploadButton0")      ? "upload"
                              : m_window->find<QPushButton>("billUpdateLink0") ? "update"
                                                                               : "-";
        QCOMPARE(shown, action);
        // A filter option exactly for the four codes, in their order.
        const QList<std::pair<QString, QString>> options = m_vm->getStatusList();
        // Code and label must match in the same option. For the unknown code the label looked up
        // is "-", but the code already fails to match, so the result is false as wanted.
        const bool offered = std::any_of(options.begin(), options.end(), [&](const auto &o) {
            return o.first == code && o.second == text(badgeKey);
        });
        QCOMPARE(offered, badgeKey != "-");
        QCOMPARE(options.at(1).first, QStringLiteral("PENDING"));
        QCOMPARE(options.at(2).first, QStringLiteral("LATE"));
    }

    // The first request, then period taps ASC, DESC, ASC and due date ASC, on the same page.
    void sorting()
    {
        manyInvoices();
        QVERIFY(openBills());
        // The first load names an ordering but no orderBy key. The whole query is compared, so an
        // added or reordered parameter fails here.
        QCOMPARE(QString::fromUtf8(lastList().query),
                 "page=1&perPage=12&bizId=" + m_bizId + "&ordering=DESC");
        // Moves off page 1 first, so the page=2 checks below can tell a sort that keeps the page
        // from one that returns to the start.
        m_screen->onPageChange(2);
        QVERIFY(settled());
        // These three lists run in step, one entry per click. The first tap on the period heading
        // gives ASC although the page opened with DESC, and moving to the due date heading starts
        // at ASC again instead of continuing the period's turn.
        const QStringList orders{"ASC", "DESC", "ASC", "ASC"};
        const QStringList keys{"period", "period", "period", "due_date"};
        const int headings[] = {1, 1, 1, 3};
        for (int i = 0; i < 4; ++i) {
            const int before = listCount();
            QTest::mouseClick(m_screen->table()->grid()->heading(headings[i]), Qt::LeftButton);
            // Waits for the request itself, because a sort does not set the loading state and
            // settled() could otherwise pass on the previous load. The exact count also catches a
            // click that sends two requests.
            QTRY_COMPARE(listCount(), before + 1);
            QVERIFY(settled());
            QCOMPARE(query(lastList(), "ordering"), orders.at(i));
            QCOMPARE(query(lastList(), "orderBy"), keys.at(i));
            QCOMPARE(query(lastList(), "page"), QStringLiteral("2"));
        }
        // These headings do not sort. As there is no event to wait for when nothing is sent, the
        // test lets the clicks run and the replies be read before it compares the count.
        const int before = listCount();
        TestSupport::LogCapture replies;
        for (int heading : {0, 4, 5, 6})
            QTest::mouseClick(m_screen->table()->grid()->heading(heading), Qt::LeftButton);
        // What the clicks set off has run, and a request they sent has its reply.
        Settle::events();
        QTRY_VERIFY(ClientReplies::allRead(replies.lines()));
        QCOMPARE(listCount(), before);
        // The clicks on the other headings also leave the sort mark where it was, on the due date.
        QCOMPARE(m_screen->table()->grid()->heading(3)->mark(), DatatableHeading::Mark::ascending);
    }

    // Any filter returns to page 1; clearing sends neither key.
    void filters()
    {
        manyInvoices();
        QVERIFY(openBills());
        // Starts from page 3, so the page=1 in the next request can only come from applying the
        // filter.
        m_screen->onPageChange(3);
        QVERIFY(settled());
        m_screen->yearFilter()->select(QStringLiteral("2025"));
        QVERIFY(settled());
        QCOMPARE(query(lastList(), "page"), QStringLiteral("1"));
        QCOMPARE(query(lastList(), "filterYear"), QStringLiteral("2025"));
        // Leaves page 1 again, so that the status filter's own return to page 1 is visible.
        m_screen->onPageChange(2);
        QVERIFY(settled());
        // Several statuses travel in one parameter, joined by a comma in the order given. The year
        // filter is still set, so the total of 2 below is the result of both filters together.
        m_vm->applyStatusFilter({"UNPAID", "LATE"});
        QVERIFY(settled());
        QCOMPARE(query(lastList(), "page"), QStringLiteral("1"));
        QCOMPARE(query(lastList(), "filterStatus"), QStringLiteral("UNPAID,LATE"));
        QCOMPARE(m_vm->totalData(), qint64(2));
        QCOMPARE(m_screen->statusFilter()->params().count, 2);
        // The filters are cleared one after the other, with a wait between them, so the last
        // recorded request is the one sent after both are gone.
        m_screen->statusFilter()->clear();
        QVERIFY(settled());
        m_screen->yearFilter()->clear();
        QVERIFY(settled());
        QCOMPARE(query(lastList(), "filterYear"), QStringLiteral("-"));
        QCOMPARE(query(lastList(), "filterStatus"), QStringLiteral("-"));
        QCOMPARE(query(lastList(), "page"), QStringLiteral("1"));
    }

    void yearOptions()
    {
        // 00:30 on 1 January 2031 at UTC+7 is still 17:30 on 31 December 2030 in UTC. A first
        // option of 2031 shows that the year comes from the clock's own zone.
        AppClock::setSource(
            [] { return QDateTime(QDate(2031, 1, 1), QTime(0, 30), QTimeZone(7 * 3600)); });
        const QStringList years = ServiceBillVm::yearOptions();
        // The list runs backwards from the current year and includes it: 25 entries from 2031 end
        // at 2031 - 24 = 2007.
        QCOMPARE(years.size(), 25);
        QCOMPARE(years.first(), QStringLiteral("2031"));
        QCOMPARE(years.last(), QStringLiteral("2007"));
    }

    // Leaving the page clears the filters and keeps the sort for the next visit.
    void leavingThePage()
    {
        QVERIFY(openBills());
        // Column 3 is the due date, the same heading index as in sorting(); the second visit must
        // send it as due_date with ASC.
        m_vm->onSort(3, true);
        QVERIFY(settled());
        m_vm->applyYearFilter(QStringLiteral("2024"));
        QVERIFY(settled());
        closeBills();
        // The filter is gone as soon as the page is closed, before the reload it causes has been
        // answered. The wait that follows ends that reload, so it cannot be mistaken for the first
        // request of the second visit.
        QVERIFY(!m_vm->selectedYear());
        QVERIFY(settled());
        QVERIFY(openBills());
        const RecordedRequest first = lastList();
        QCOMPARE(query(first, "filterYear"), QStringLiteral("-"));
        QCOMPARE(query(first, "orderBy"), QStringLiteral("due_date"));
        QCOMPARE(query(first, "ordering"), QStringLiteral("ASC"));
        // The screen is a new object here, so the mark on its heading has to come from the sort
        // kept in the view model.
        QCOMPARE(m_screen->table()->grid()->heading(3)->mark(), DatatableHeading::Mark::ascending);
    }

    // One unreadable date: the other invoices still show, the cell as received.
    void unreadableDate()
    {
        // Changes the second invoice, which is shown in row 1. Row 0 is checked as well, to show
        // that one bad value does not spoil its neighbours.
        backend().withData([](SampleData &data) { data.billing.invoices[1].dueDate = "segera"; });
        QVERIFY(openBills());
        QCOMPARE(m_vm->serviceBillList().size(), 8);
        QCOMPARE(m_vm->totalData(), qint64(8));
        QCOMPARE(m_window->find<QLabel>("billDue1")->text(), QStringLiteral("segera"));
        QCOMPARE(m_window->find<QLabel>("billDue0")->text(), QStringLiteral("05 Sep 2025"));
        QCOMPARE(m_window->find<QLabel>("billTotal0")->text(), QStringLiteral("Rp 1.500.000"));
        QCOMPARE(m_window->find<QLabel>("billPeriod0")->text(), QStringLiteral("Agu 2025"));
    }

    // An answer with no invoices shows a table without rows.
    void noInvoices()
    {
        backend().withData([](SampleData &data) { data.billing.invoices.clear(); });
        QVERIFY(openBills());
        QCOMPARE(m_vm->totalData(), qint64(0));
        QCOMPARE(m_screen->table()->grid()->rowCount(), 0);
        // The seven columns stay although there are no rows.
        QCOMPARE(m_screen->table()->grid()->columnCount(), 7);
    }

    // A load that fails, a sort's too, whatever the reply: the rows of the last
    // load go and the page says why in their place; a good load brings them back.
    void failedLoads_data()
    {
        // The sort column chooses how the failing load is started: true goes through onSort(),
        // false through the screen's refreshData().
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<bool>("sort");
        QTest::newRow("error envelope")
            << FailureSwitch::jsonError(500, "5000000", "Gagal").always() << false;
        // Persistent: the client resends a request whose connection closed unanswered.
        QTest::newRow("unreadable sort") << FailureSwitch::malformedBody(200).always() << true;
        QTest::newRow("unreadable") << FailureSwitch::malformedBody(200).always() << false;
    }
    void failedLoads()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(bool, sort);
        QVERIFY(openBills());
        // Taken from a good load before the failure is switched on, so there are rows to lose and
        // a size to compare with after the retry.
        const auto rows = m_vm->serviceBillList();
        QVERIFY(!rows.isEmpty());
        backend().switches().set("GET", "/billable-invoice/list", failure);
        const int before = listCount();
        if (sort)
            m_vm->onSort(1, true);
        else
            m_screen->refreshData();
        // A sort keeps the rows in view while it loads: wait for its request.
        // Nor does it say when its answer was read: the failure does.
        QTRY_VERIFY(listCount() > before);
        QTRY_VERIFY(m_vm->failure());
        QVERIFY(settled());
        QVERIFY(m_vm->serviceBillList().isEmpty());
        QCOMPARE(m_vm->totalData(), qint64(0));
        // The failure panel and the table take turns: exactly one of them is visible in the
        // window. isVisibleTo() asks about their state inside the window, whatever the window's
        // own visibility.
        QVERIFY(m_screen->failureView()->isVisibleTo(m_window->window.get()));
        QVERIFY(!m_screen->table()->isVisibleTo(m_window->window.get()));
        // The fault is lifted before the retry click; otherwise the retry would meet the same
        // answer.
        backend().switches().clear("GET", "/billable-invoice/list");
        m_screen->failureView()->retryButton()->click();
        QVERIFY(settled());
        QCOMPARE(m_vm->serviceBillList().size(), rows.size());
        QVERIFY(!m_vm->failure());
        QVERIFY(m_screen->table()->isVisibleTo(m_window->window.get()));
    }

    // A page load answered slowly and a sort answered at once: the sort's rows stay,
    // and the spinner ends although the sort never set it.
    void latestReplyWins()
    {
        manyInvoices();
        QVERIFY(openBills());
        // Set without always(), unlike the faults in failedLoads_data(): the delay is for the page
        // load alone, and the sort after it is to be answered at once.
        backend().switches().set("GET", "/billable-invoice/list", FailureSwitch::delay(400));
        m_vm->setCurrentPage(2);
        const int before = listCount();
        // The task is kept so that its end can be awaited below; that is how the test knows the
        // late answer has been dealt with and not merely overlooked.
        QCoro::Task<> slow = m_vm->getServiceBillList(m_vm->ordering(), m_vm->orderBy());
        // The slow request has to reach the backend before the sort is sent. Otherwise the sort
        // might take the delay and the order under test would be reversed.
        QTRY_COMPARE(listCount(), before + 1);
        QVERIFY(m_vm->isLoading());
        m_vm->onSort(1, true);
        QTRY_VERIFY(!m_vm->isLoading());
        // The slow answer has been handled by the time its load ends.
        QCoro::waitFor(std::move(slow));
        // Page 2 in ascending periods; the slow newest-first page 2 would start at extra-25.
        QVERIFY(settled());
        // Ascending, page 1 holds extra-0 to extra-11, so page 2 starts at extra-12. Newest first,
        // page 1 holds the 8 standard invoices and extra-29 to extra-26, so a late answer that won
        // would put extra-25 here.
        QCOMPARE(m_vm->serviceBillList().first().id, QStringLiteral("extra-12"));
    }

    // Upload mode end to end: disabled until a file, the part as sent, the reload and
    // the result popup; the popup closes itself only.
    // Escape closes the proof popup as its cross does, as every dialog
    // closes on it, before a file is chosen too.
    void escapeClosesTheProofPopup()
    {
        QVERIFY(openBills());
        QVERIFY(openProof("inv-2508"));
        // The key goes to the modal layer rather than to the popup, with no file chosen yet.
        QTest::keyClick(m_window->layer, Qt::Key_Escape);
        QTRY_VERIFY(!m_window->find<TransferProofPopup>("transferProofPopup"));
    }

    // Follows one upload from the row's button to the reloaded list, with a second dialog on top
    // to show that the end of the upload closes the proof popup itself and not whatever is
    // uppermost.
    void uploadProof()
    {
        QVERIFY(openBills());
        TransferProofPopup *popup = openProof("inv-2508");
        QVERIFY(popup);
        QVERIFY(popup->actionButton()->params().isDisabled);
        const QString path = writeFile("receipt.jpg", 70000);
        m_files.answer = {path};
        popup->fileField()->pickFile();
        QTRY_VERIFY(!popup->actionButton()->params().isDisabled);
        // A dialog opened above the proof popup outlives the upload's end.
        backend().switches().set(
            "POST", "/billable-invoice/upload-payment-proof", FailureSwitch::delay(300));
        // Counted before the click, as a successful upload is expected to cause exactly one more
        // list request.
        const int lists = listCount();
        popup->actionButton()->click();
        // Checked straight after the click without waiting: the uploading state must be set at
        // once, so that neither a second click nor the close icon can act in between. The 300 ms
        // delay keeps the answer away while these lines run.
        QVERIFY(m_vm->isUploading()->value());
        QVERIFY(popup->actionButton()->params().isLoading);
        QVERIFY(!popup->closeIcon()->isEnabled());
        popup->close(); // ignored while uploading
        QVERIFY(m_window->find<TransferProofPopup>("transferProofPopup"));
        // Opened while the answer is still out, so it lies above the proof popup when the upload
        // ends.
        m_window->layer->showDialog(new InvoiceStatusPopup, {});
        QTRY_VERIFY(m_window->find<QWidget>("transferResultSuccess"));
        QVERIFY(!m_window->find<TransferProofPopup>("transferProofPopup"));
        QVERIFY(m_window->find<InvoiceStatusPopup>("invoiceStatusPopup"));
        QTRY_COMPARE(listCount(), lists + 1);
        QVERIFY(!m_vm->isUploading()->value());
        const RecordedRequest upload =
            backend().log().last("POST", "/billable-invoice/upload-payment-proof").value();
        QCOMPARE(QString::fromUtf8(upload.query), "invoiceId=inv-2508&bizId=" + m_bizId);
        QCOMPARE(upload.parts.size(), 1);
        QCOMPARE(upload.parts.first().name, QStringLiteral("file"));
        QCOMPARE(upload.parts.first().fileName, QStringLiteral("receipt.jpg"));
        QCOMPARE(upload.parts.first().contentType, QStringLiteral("image/jpeg"));
        // Compares a hash of the received part with one of the file on disk, which covers the
        // whole content and not just its length.
        QCOMPARE(upload.parts.first().sha256, sha256Of(path));
        // The result popup closes itself and nothing else.
        m_window->find<Button>("transferResultOk")->click();
        QTRY_VERIFY(!m_window->find<QWidget>("transferResultSuccess"));
        QVERIFY(m_window->find<InvoiceStatusPopup>("invoiceStatusPopup"));
        // The invoice now awaits verification.
        QTRY_COMPARE(m_vm->serviceBillList().first().status, QStringLiteral("PENDING"));
    }

    // The size limit is inclusive. A proof over it is refused at the pick, as
    // the other pickers refuse one: the field says so, the button stays off.
    // One that grew past it after the pick fails at the send, without a request.
    void sizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("grownTo"); // 0: as picked
        QTest::addColumn<bool>("sent");
        // 25 MiB is 25 * 1024 * 1024 = 26214400 bytes. That size is sent, and 26214401 is refused.
        QTest::newRow("exactly 25 MiB") << qint64(26214400) << qint64(0) << true;
        QTest::newRow("one byte more") << qint64(26214401) << qint64(0) << false;
        QTest::newRow("60 MB") << qint64(60000000) << qint64(0) << false;
        // Picked at exactly the limit and then made one byte longer, so the pick succeeds and the
        // second check, at sending, has to catch it.
        QTest::newRow("grown after the pick") << qint64(26214400) << qint64(26214401) << false;
    }
    // The table leads to three outcomes: refused at the pick, failed at the send, or sent. The
    // first ends the test early in the branch below; the other two share the rest.
    void sizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, grownTo);
        QFETCH(bool, sent);
        QVERIFY(openBills());
        TransferProofPopup *popup = openProof("inv-2505");
        QVERIFY(popup);
        const QString path = writeFile("bukti.pdf", size);
        m_files.answer = {path};
        popup->fileField()->pickFile();
        if (size > ServiceBillVm::kMaxProofBytes) {
            QTRY_VERIFY(popup->fileField()->error());
            QVERIFY2(popup->fileField()->error()->startsWith(QStringLiteral("File size (")),
                     qPrintable(*popup->fileField()->error()));
            // A refused file must not be held by the view model either, since a held file is what
            // the upload would send.
            QVERIFY(!m_vm->proofFile()->value());
            QVERIFY(popup->actionButton()->params().isDisabled);
            // Clicks the disabled button on purpose and lets queued events run, so that a request
            // or a popup set off by the click would have shown itself before the checks.
            popup->actionButton()->click();
            QCoreApplication::processEvents();
            QCOMPARE(backend().log().count("POST", "/billable-invoice/upload-payment-proof"), 0);
            QVERIFY(!m_window->find<QWidget>("transferResultFailure"));
            QVERIFY(m_window->find<TransferProofPopup>("transferProofPopup"));
            return;
        }
        QTRY_VERIFY(!popup->actionButton()->params().isDisabled);
        QVERIFY(!popup->fileField()->error());
        // Changes the file on disk behind the app's back; the size noted at the pick is now out of
        // date.
        if (grownTo > 0)
            QVERIFY(QFile::resize(path, grownTo));
        popup->actionButton()->click();
        // 25 MiB over loopback on a busy machine: the wait is for the transfer, not a clock.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_window->find<QWidget>(sent ? "transferResultSuccess" : "transferResultFailure"),
            60000);
        // The file that grew ends in the failure popup with no request recorded, so the size is
        // checked again before anything leaves the app. The reason is left in fileErrors().
        const int uploads = backend().log().count("POST", "/billable-invoice/upload-payment-proof");
        QCOMPARE(uploads, sent ? 1 : 0);
        if (sent) {
            const RecordedRequest upload =
                backend().log().last("POST", "/billable-invoice/upload-payment-proof").value();
            QCOMPARE(upload.parts.first().size, size);
            QCOMPARE(upload.parts.first().contentType, QStringLiteral("application/pdf"));
        } else {
            QCOMPARE(m_vm->fileErrors().size(), 1);
        }
        QVERIFY(!m_vm->isUploading()->value());
    }

    // An empty proof is refused at the pick, as the other pickers refuse one:
    // the field says so, the button stays off and nothing is sent or confirmed.
    void emptyProofIsRefused()
    {
        QVERIFY(openBills());
        TransferProofPopup *popup = openProof("inv-2505");
        QVERIFY(popup);
        m_files.answer = {writeFile("zero.pdf", 0)};
        popup->fileField()->pickFile();
        QTRY_VERIFY(popup->fileField()->error());
        // The message is a template with a {name} placeholder, filled with the bare file name and
        // not the whole path.
        QCOMPARE(*popup->fileField()->error(),
                 AppCopy::instance().tr("file_empty").replace("{name}", "zero.pdf"));
        QVERIFY(!m_vm->proofFile()->value());
        QVERIFY(popup->actionButton()->params().isDisabled);
        popup->actionButton()->click();
        QCoreApplication::processEvents();
        QCOMPARE(backend().log().count("POST", "/billable-invoice/upload-payment-proof"), 0);
        QVERIFY(!m_window->find<QWidget>("transferResultSuccess"));
        QVERIFY(m_window->find<TransferProofPopup>("transferProofPopup"));
    }

    // The field compares extensions as written: .JPG is refused, the popup stays.
    void upperCaseExtension()
    {
        QVERIFY(openBills());
        TransferProofPopup *popup = openProof("inv-2508");
        // The fake chooser does not filter by type, so the file reaches the field just as one
        // would from a dialog that let it through.
        m_files.answer = {writeFile("receipt.JPG", 100)};
        popup->fileField()->pickFile();
        QTRY_COMPARE(popup->fileField()->error().value_or(QString()),
                     QStringLiteral("Invalid file format"));
        QVERIFY(!m_vm->proofFile()->value());
        QVERIFY(popup->actionButton()->params().isDisabled);
    }

    // Update mode: the proof's name from its address, disabled until another file.
    void updateMode_data()
    {
        QTest::addColumn<QString>("proofPath"); // "" = none
        QTest::addColumn<QString>("shown");     // "" = no file held
        QTest::newRow("named proof") << "/billing-proofs/bukti_transfer_juli.png"
                                     << "bukti_transfer_juli.png";
        QTest::newRow("address without a dot") << "/billing-proofs/receipt"
                                               << "payment_proof.png";
        // Every sign of the name reaches the app through the escaped address, and
        // shows as the user chose it.
        QTest::newRow("name with signs") << "/billing-proofs/bukti ñ%&'\"$(x)#日本.pdf"
                                         << "bukti ñ%&'\"$(x)#日本.pdf";
        QTest::newRow("no proof") << ""
                                  << "";
    }
    // Opens the popup on an invoice that may already have a proof. The file it holds then is a
    // name and an address without local content, so there is nothing to send until another file is
    // picked.
    void updateMode()
    {
        QFETCH(QString, proofPath);
        QFETCH(QString, shown);
        // Set before the page opens, because the popup takes the proof from the loaded row and not
        // from a request of its own.
        backend().withData([&](SampleData &data) {
            data.billing.invoiceById("inv-2507")->paymentProofPath = proofPath;
        });
        QVERIFY(openBills());
        TransferProofPopup *popup = openProof("inv-2507");
        QVERIFY(popup);
        const std::optional<PickedFile> held = m_vm->proofFile()->value();
        QCOMPARE(held ? held->fileName : QString(), shown);
        if (held) {
            QVERIFY(!held->path);
            // The name with signs depends on escaping in the address: a bare # would start the
            // fragment and cut the path before "日本". Decoding the path fully must give back what
            // was stored.
            QCOMPARE(QUrl(*held->identifier).path(QUrl::FullyDecoded), proofPath);
            QCOMPARE(popup->fileField()->shownText(), shown);
        }
        // The button stays off even when a proof is shown, because that proof is already with the
        // server.
        QVERIFY(popup->actionButton()->params().isDisabled);
        m_files.answer = {writeFile("baru.png", 100)};
        popup->fileField()->pickFile();
        QTRY_VERIFY(!popup->actionButton()->params().isDisabled);
        popup->actionButton()->click();
        QTRY_VERIFY(m_window->find<QWidget>("transferResultSuccess"));
        QCOMPARE(backend()
                     .log()
                     .last("POST", "/billable-invoice/upload-payment-proof")
                     ->parts.first()
                     .contentType,
                 QStringLiteral("image/png"));
    }

    // A proof keeps the name the user gave it, every sign of it: quoted on the wire
    // as browsers quote a name (the header stays whole), kept by the server as it
    // was chosen, and shown so when its popup opens again.
    void proofKeepsItsName()
    {
        // Mixes a space, quotes, a percent sign, a hash and letters outside ASCII, each of which
        // could be changed in the upload header, in the address or in the field.
        const QString name = QStringLiteral("bukti ñ%&'\"$(x)#日本.pdf");
        QVERIFY(openBills());
        TransferProofPopup *popup = openProof("inv-2508");
        QVERIFY(popup);
        m_files.answer = {writeFile(name, 2000)};
        popup->fileField()->pickFile();
        QTRY_VERIFY(!popup->actionButton()->params().isDisabled);
        QCOMPARE(popup->fileField()->shownText(), name);
        const int lists = listCount();
        popup->actionButton()->click();
        QTRY_VERIFY(m_window->find<QWidget>("transferResultSuccess"));
        const RecordedPart sent =
            backend().log().last("POST", "/billable-invoice/upload-payment-proof")->parts.first();
        // In the header the double quote alone is rewritten, to %22, since it would otherwise end
        // the quoted name. The other signs, the percent sign included, go out as they are, and
        // sentFileName() turns the name back.
        QCOMPARE(sent.fileName, QStringLiteral("bukti ñ%&'%22$(x)#日本.pdf"));
        QCOMPARE(sent.sentFileName(), name);
        m_window->find<Button>("transferResultOk")->click();
        QTRY_COMPARE(listCount(), lists + 1);
        // value() gives a default row for an index of -1, so a try made while the list is empty or
        // still loading just fails to match and is repeated.
        QTRY_COMPARE(m_vm->serviceBillList().value(rowOfInvoice("inv-2508")).status,
                     QStringLiteral("PENDING"));
        const std::optional<PickedFile> proof =
            m_vm->serviceBillList().value(rowOfInvoice("inv-2508")).paymentProofFile;
        QVERIFY(proof);
        QCOMPARE(proof->fileName, name);
        // The invoice is now PENDING, so this second opening goes through the row's update link
        // and not the upload button.
        popup = openProof("inv-2508");
        QVERIFY(popup);
        QCOMPARE(popup->fileField()->shownText(), name);
    }

    // Whatever breaks, the failure popup shows and nothing stays loading.
    void uploadFailures_data()
    {
        // The fault column names something done to the file on disk, while failure is what the
        // backend answers. The vanished file needs no backend fault, so its row passes a delay of
        // 0.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<bool>("requested");
        QTest::newRow("file vanished") << "vanish" << FailureSwitch::delay(0) << false;
        QTest::newRow("error envelope")
            << "" << FailureSwitch::jsonError(500, "5000000", "Gagal") << true;
        // A lost answer, or a success that cannot be read, may hide a proof
        // that was taken: see proofRefusals.
    }
    void uploadFailures()
    {
        QFETCH(QString, fault);
        QFETCH(FailureSwitch, failure);
        QFETCH(bool, requested);
        QVERIFY(openBills());
        TransferProofPopup *popup = openProof("inv-2505");
        const QString path = writeFile("bukti.png", 500);
        m_files.answer = {path};
        popup->fileField()->pickFile();
        QTRY_VERIFY(!popup->actionButton()->params().isDisabled);
        // Removed after the pick has been accepted, so the loss is found at the send. That row
        // expects no upload request in the log.
        if (fault == "vanish")
            QVERIFY(QFile::remove(path));
        backend().switches().set("POST", "/billable-invoice/upload-payment-proof", failure);
        popup->actionButton()->click();
        QTRY_VERIFY(m_window->find<QWidget>("transferResultFailure"));
        QTRY_VERIFY(!m_window->find<TransferProofPopup>("transferProofPopup"));
        QVERIFY(!m_vm->isUploading()->value());
        // Asks whether a request was sent, not how many; proofRefusals() is the test that holds
        // the count to one.
        QCOMPARE(backend().log().count("POST", "/billable-invoice/upload-payment-proof") > 0,
                 requested);
        QCOMPARE(m_window->find<QLabel>("transferResultTitle")->text(),
                 text("service_usage.service_bill.list.pop_up_failed_upload.title"));
    }

    // A refused proof reached the server: its reason (or the size for 413) is
    // told, never "not sent, check the file"; a fault of the server, or a
    // request that never left, keeps the failure popup; an answer lost after
    // the whole proof had left says it may have arrived. The table page
    // reloads either way.
    void proofRefusals_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("shown"); // the popup's text; "" for the failure popup
        // Used with 409, 413 and 422. For 409 and 422 the popup must show this text as the server
        // sent it, while 413 shows the app's own text about the size.
        const QString reason =
            QStringLiteral("Bukti transfer untuk tagihan ini sudah diverifikasi");
        // clang-format off
        QTest::newRow("422 with a reason") << FailureSwitch::jsonError(422, "4220000", reason) << "refusalPopup" << reason;
        QTest::newRow("400 without a body") << FailureSwitch::withStatus(400) << "refusalPopup" << "refusal.refused";
        QTest::newRow("409 with a reason") << FailureSwitch::jsonError(409, "4090000", reason) << "refusalPopup" << reason;
        // A proxy's page carries no reason the app could read, so the status alone has to lead to
        // the message about the size.
        QTest::newRow("413 from a proxy") << FailureSwitch::htmlBody(413) << "refusalPopup" << "refusal.too_large";
        // The size message wins over a reason sent along with a 413.
        QTest::newRow("413 with a reason") << FailureSwitch::jsonError(413, "4130000", reason) << "refusalPopup" << "refusal.too_large";
        QTest::newRow("502 proxy page") << FailureSwitch::htmlBody(502) << "transferResultFailure" << "";
        QTest::newRow("no answer before sending") << FailureSwitch::unreachable() << "transferResultFailure" << "";
        // The dropped answer and the unreadable success end alike: the whole proof went out, so
        // the app can claim neither success nor failure.
        QTest::newRow("answer lost after sending") << FailureSwitch::drop().always() << "transferResultUncertain" << "service_usage.service_bill.list.pop_up_uncertain_upload.subtitle";
        QTest::newRow("success it cannot read") << FailureSwitch::malformedBody(200) << "transferResultUncertain" << "service_usage.service_bill.list.pop_up_uncertain_upload.subtitle";
        // clang-format on
    }
    // One body for three kinds of outcome. The popup column is both the object name to wait for
    // and, with "Text" added, the name of the label that holds the message.
    void proofRefusals()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, popup);
        QFETCH(QString, shown);
        QVERIFY(openBills());
        TransferProofPopup *proof = openProof("inv-2505");
        m_files.answer = {writeFile("bukti.png", 500)};
        proof->fileField()->pickFile();
        QTRY_VERIFY(!proof->actionButton()->params().isDisabled);
        backend().switches().set("POST", "/billable-invoice/upload-payment-proof", failure);
        const int lists = backend().log().count("GET", "/billable-invoice/list");
        proof->actionButton()->click();
        QTRY_VERIFY(m_window->find<QWidget>(popup));
        QTRY_VERIFY(!m_window->find<TransferProofPopup>("transferProofPopup"));
        QVERIFY(!m_vm->isUploading()->value());
        // The proof is posted exactly once. This matters most for the dropped connection, where a
        // silent second try could deliver the same proof twice.
        QCOMPARE(backend().log().count("POST", "/billable-invoice/upload-payment-proof"), 1);
        // The app's texts are read here: the table is made before they are loaded.
        if (!shown.isEmpty())
            QCOMPARE(m_window->find<QLabel>(popup + "Text")->text(),
                     text(shown).replace("{status}", QString::number(failure.status)));
        // The expected popup must stand alone; each other name in the list must be absent. The
        // name is passed as the message, so a failing run says which popup was too many.
        for (const char *other : {"refusalPopup",
                                  "transferResultFailure",
                                  "transferResultUncertain",
                                  "serverErrorPopup"})
            QVERIFY2(popup == QLatin1String(other) || !m_window->find<QWidget>(other), other);
        // The list is loaded again after a failure too, since the server may hold a newer state of
        // the invoice than the rows show.
        QTRY_VERIFY(backend().log().count("GET", "/billable-invoice/list") > lists);
    }

    // Every opening starts afresh; the close icon closes the proof popup alone.
    void popupsCloseThemselves()
    {
        QVERIFY(openBills());
        TransferProofPopup *popup = openProof("inv-2508");
        m_files.answer = {writeFile("a.png", 10)};
        popup->fileField()->pickFile();
        // A file has to be held before the popup is closed; otherwise the check on the next
        // opening would prove nothing.
        QTRY_VERIFY(m_vm->proofFile()->value());
        popup->closeIcon()->click();
        QTRY_VERIFY(!m_window->find<TransferProofPopup>("transferProofPopup"));
        popup = openProof("inv-2505");
        // Opened for a different invoice, the popup must not offer the file picked for the first
        // one.
        QVERIFY(!m_vm->proofFile()->value());
        QVERIFY(popup->actionButton()->params().isDisabled);
        popup->closeIcon()->click();

        m_window->find<QPushButton>("billStatusHelp")->click();
        auto *status = m_window->find<InvoiceStatusPopup>("invoiceStatusPopup");
        QVERIFY(status);
        QCOMPARE(status->findChildren<tBadge *>().size(), 4);
        // In this popup the four badges share one width of 133, the width PENDING has in the
        // table; there the widths differ by status.
        for (tBadge *badge : status->findChildren<tBadge *>())
            QCOMPARE(badge->params().width.value_or(0), 133.0);
        m_window->find<Button>("invoiceStatusOk")->click();
        QTRY_VERIFY(!m_window->find<InvoiceStatusPopup>("invoiceStatusPopup"));
        // An empty layer shows that the second proof popup, closed without a wait above, is gone
        // as well. The single page name shows that closing popups did not leave the page.
        QCOMPARE(m_window->layer->count(), 0);
        QCOMPARE(m_window->pageNames().size(), 1);
    }

    // The archive through the save seam; the veil closes whatever happens.
    void archive_data()
    {
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QString>("target"); // "-": cancel; "bad": a folder that does not exist
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("suggested"); // "-": the dialog is not shown
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("message");
        // clang-format off
        QTest::newRow("name from the header, made safe") << "inv-2508" << "a.zip" << FailureSwitch::delay(0) << "Tagihan Agustus 2025_ INV_0012.zip" << true << false;
        // Without a name from the server the suggestion is built from the clock: 10 March 2025,
        // 09:00:00 gives Bill_20250310_090000.zip.
        QTest::newRow("no name: Bill_ and the time") << "inv-2505" << "b.zip" << FailureSwitch::delay(0) << "Bill_20250310_090000.zip" << true << false;
        QTest::newRow("cancelled") << "inv-2508" << "-" << FailureSwitch::delay(0) << "Tagihan Agustus 2025_ INV_0012.zip" << false << false;
        // A 204 is a success by its class but carries no archive, so it is treated like an error
        // and no save dialog appears.
        QTest::newRow("not 200") << "inv-2508" << "c.zip" << FailureSwitch::cannedBody(204, QByteArray()) << "-" << false << false;
        QTest::newRow("error status") << "inv-2508" << "c.zip" << FailureSwitch::jsonError(500, "5000000", "x") << "-" << false << false;
        // The download succeeds and the dialog returns a path, but its folder does not exist. This
        // is the one row that expects a toast.
        QTest::newRow("cannot be written") << "inv-2508" << "bad" << FailureSwitch::delay(0) << "Tagihan Agustus 2025_ INV_0012.zip" << false << true;
        // clang-format on
    }
    // Follows the download from the row's invoice link to the file on disk. The dialog's suggested
    // name, the file and the toast are checked separately, so the rows can tell a cancelled
    // dialog, a failed download and a failed write apart.
    void archive()
    {
        QFETCH(QString, invoice);
        QFETCH(QString, target);
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, suggested);
        QFETCH(bool, written);
        QFETCH(bool, message);
        QVERIFY(openBills());
        const QString path =
            target == "bad" ? m_dir.filePath("missing/folder/x.zip") : m_dir.filePath(target);
        // For a cancelled dialog the answer stays empty, as prepare() left it. The path is then
        // still a valid place in the temporary folder, so the check that nothing was written there
        // means something.
        if (target != "-")
            m_saves.answer = path;
        backend().switches().set("GET", "/billable-invoice/download/zip", failure);
        const int row = rowOfInvoice(invoice);
        QVERIFY(row >= 0);
        m_window->find<QPushButton>(QStringLiteral("billInvoiceLink%1").arg(row))->click();
        // Checked right after the click: the veil has to be up before the download starts to take
        // time.
        QVERIFY(FullScreenLoading::isShowing(m_window->window.get()));
        // An archive that did not come says so in the failure popup.
        if (suggested == "-") {
            PopupConfirm *popup = nullptr;
            QTRY_VERIFY((popup = m_window->find<PopupConfirm>("serverErrorPopup")));
            QVERIFY(StrayClicks::untilClicksCount(m_window->window.get()));
            QTest::mouseClick(popup->button(), Qt::LeftButton);
        }
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
        // "-" stands for a dialog that was not asked for, since the fake then recorded no name.
        QCOMPARE(m_saves.suggested.value(0, "-"), suggested);
        if (suggested != "-") {
            QCOMPARE(m_saves.titles,
                     QStringList{AppCopy::instance().tr("file_dialog.save_zip_title")});
            // Filled by the call that takes extensions, so this also shows that the archive is
            // saved through that one, with zip as its one type.
            QCOMPARE(m_saves.types, QList<QStringList>{QStringList{"zip"}});
        }
        QCOMPARE(QFile::exists(path), written);
        if (written) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Zip files begin with the letters PK, so this tells an archive from an error page
            // saved under the same name.
            QVERIFY(file.readAll().startsWith("PK"));
        }
        // A toast appears exactly when the file could not be written; cancelling and a download
        // that failed leave none.
        QCOMPARE(ToastHelper::current() != nullptr, message);
        QCOMPARE(query(backend().log().last("GET", "/billable-invoice/download/zip").value(), "id"),
                 invoice);
    }

    void billingPage()
    {
        // Opens the page without openBills(), as there is no list to wait for. No view model is
        // made either, so cleanup() has no load to wait out.
        m_window = std::make_unique<SignedInWindow>();
        auto *page = new BillingScreen;
        QVERIFY(m_window->show(page));
        QCOMPARE(m_window->find<QLabel>("billingTitle")->text(), text("drawer.billing"));
        // The page shows its title without asking the backend for anything; prepare() emptied the
        // log, so a single request would be seen.
        QCOMPARE(int(backend().log().all().size()), 0);
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so its generated moc
// code has to be included at the end, after the class is complete.
QTEST_MAIN(TestServiceBillScreens)
#include "tst_service_bill_screens.moc"
