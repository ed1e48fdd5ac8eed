/*
 * Drives the usage, usage detail, invoice and billing pages against a test backend and saves a
 * picture of each state reached. prepare() sets up the account, sample data, file chooser and
 * clock, a test opens a window of the row's size and steps through the page, and shot() settles,
 * checks and saves. The steps within a test build on each other, since the page, its view model
 * and the backend keep their state from one shot to the next. cleanup() takes back the window and
 * the two global replacements.
 */
#include "app/components/global/global_layout.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/table_filter/table_filter.h"
#include "app/components/shared/table_filter/table_filter_dropdown.h"
#include "app/screen/service_bill/service_bill_screen.h"
#include "app/screen/service_bill/service_bill_vm.h"
#include "app/screen/service_bill/transfer_proof_popup.h"
#include "app/screen/service_usage/service_usage_detail_screen.h"
#include "app/screen/service_usage/service_usage_detail_view_model.h"
#include "app/screen/service_usage/service_usage_screen.h"
#include "app/screen/service_usage/service_usage_view_model.h"
#include "app/widgets/button.h"
#include "support/backend_test_environment.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/table_checks.h"
#include "system/services/app_local_storage.h"
#include "utils/app_clock.h"
#include "utils/bool_notifier.h"
#include "utils/picked_file_notifier.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

// Answers at once with the list set beforehand and opens no dialog, whatever the arguments. Set
// answer before the page asks, as it is read when the call runs.
class FakeFileChooser : public FileChooser
{
public:
    QStringList answer;
    QCoro::Task<QStringList> openFiles(QWidget *, QStringList, bool) override { co_return answer; }
};

} // namespace

/*
 * Pictures of the usage and invoice pages and their popups at the common
 * window sizes and the window's minimum, for the eye; each shot also checks
 * that no text is cut and that popups stay inside the window.
 */
class TestBillingRender : public BackendTestCase
{
    Q_OBJECT

    // The view models outlive the pages, as the app's do.
    ServiceBillVm m_billVm;
    ServiceUsageDetailViewModel m_detailVm;
    // Declared after the view models, so it is destroyed before them even if cleanup() has not
    // run.
    std::unique_ptr<SignedInWindow> m_window;
    // Installed as a global chooser by pointer, so it must be uninstalled before this object goes;
    // cleanup() does that.
    FakeFileChooser m_files;
    QTemporaryDir m_dir;

    // Sets the ground for the pages before any window exists. The chooser and the clock are
    // global, and cleanup() has to put both back.
    void prepare() override
    {
        env().signIn(env().admin());
        // Fills the sample bills and reads the bank's id in one step, so the id stored below
        // belongs to the same data the backend serves.
        const QString bizId = backend().withData([](SampleData &data) {
            data.billing = BillingSamples::standard();
            return data.bank.bizId;
        });
        // Waits for the coroutine to finish, so the id is stored before a page or usage() reads it
        // back.
        QCoro::waitFor(store().saveBizId(bizId));
        QCoro::waitFor(store().saveRoleCode(QStringLiteral("BPR_ADMIN")));
        FileChooser::install(&m_files);
        // A fixed moment, 09:00 on 10 September 2025 at 7 * 3600 seconds east of UTC, keeps
        // pictures and relative dates the same on any day and in any time zone.
        AppClock::setSource(
            [] { return QDateTime(QDate(2025, 9, 10), QTime(9, 0), QTimeZone(7 * 3600)); });
        // The saved filters are static and outlive a page. usage() ends with February 2024 chosen,
        // which could otherwise be the starting point of the next row.
        ServiceUsageViewModel::clearSavedFilters();
    }

    // The window, with an open filter dropdown (a popup of its own) drawn where it stands.
    QString shot(const QString &name, QWidget *dropdown = nullptr)
    {
        // The folder comes from the build as a macro and must be a string literal, as
        // QStringLiteral accepts nothing else.
        const QString dir = QStringLiteral(BILLING_RENDER_DIR);
        QDir().mkpath(dir);
        // The row's name becomes part of the file name, as in usage_1366x768.png, so the sizes do
        // not overwrite each other. Call shot() only from a test with data rows.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Pending work has to finish before the checks and the grab, or they would see a
        // half-drawn page.
        Settle::all();
        CHECK_TABLES(m_window->window.get());
        const QString path = dir + QLatin1Char('/') + name + QLatin1Char('_') + tag + ".png";
        CHECK_SHOT(m_window->window.get());
        QPixmap picture = m_window->window->grab();
        // Grabbing the window leaves out a separate popup, so it is painted in afterwards. Its
        // corner goes through screen coordinates: a window at 100,50 and a dropdown at 400,300 put
        // it at 300,250 in the picture.
        if (dropdown) {
            QPainter painter(&picture);
            painter.drawPixmap(m_window->window->mapFromGlobal(dropdown->mapToGlobal(QPoint(0, 0))),
                               dropdown->grab());
        }
        // An empty string reports that the file could not be written; callers test for it.
        return picture.save(path) ? path : QString();
    }

    // A window of that size; pages are built after it, once the app's texts are loaded.
    void openWindow(QSize size) { m_window = std::make_unique<SignedInWindow>(size); }
    bool show(QWidget *page) { return m_window->show(page); }

private Q_SLOTS:
    void cleanup()
    {
        // The window goes first, so its page is gone before the chooser and the clock are taken
        // away.
        m_window.reset();
        FileChooser::install(nullptr);
        AppClock::setSource(nullptr);
    }

    // The sizes shared by the three tests; invoices_data() and billingPage_data() call this, so a
    // row added here adds pictures to all of them.
    void usage_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void usage()
    {
        QFETCH(QSize, size);
        openWindow(size);
        GlobalLayout *page = ServiceUsageScreen::page();
        // The page is the frame around the screen, so the screen is looked up inside it by type.
        auto *screen = page->findChild<ServiceUsageScreen *>();
        QVERIFY(show(page));
        QTRY_VERIFY(!screen->viewModel()->isLoading());
        QVERIFY(!shot("usage").isEmpty());
        RenderChecks::checkTexts(screen, __FILE__, __LINE__);

        screen->toggleBanner();
        screen->chooseYear(QStringLiteral("2024"));
        // Choosing a year starts a new load. The month dropdown is opened after it, so that a late
        // answer does not change the page under the open popup.
        QTRY_VERIFY(!screen->viewModel()->isLoading());
        screen->monthFilter()->openDropdown();
        QTRY_VERIFY(screen->monthFilter()->dropdown());
        QVERIFY(!shot("usage_banner_filter", screen->monthFilter()->dropdown()).isEmpty());
        RenderChecks::checkTexts(screen, __FILE__, __LINE__);
        // A month chosen to leave the table empty, for the picture of the page without data.
        screen->monthFilter()->select(QStringLiteral("02"));
        QTRY_VERIFY(!screen->viewModel()->isLoading());
        QVERIFY(!shot("usage_no_data").isEmpty());

        // Starts the detail page in a fresh window. The first window is destroyed by this
        // assignment, so its widgets must not be used below.
        openWindow(size);
        ServiceUsageDetailViewModel &vm = m_detailVm;
        GlobalLayout *detail =
            ServiceUsageDetailScreen::page(store().getBizId().value_or(QString()),
                                           "06-2025",
                                           "VERIFIKASI_KTP",
                                           "2025-06-30T11:30:00.000Z",
                                           &vm);
        QVERIFY(show(detail));
        // Both conditions are needed: "not loading" alone also fits a view model that has no
        // answer yet.
        QTRY_VERIFY(vm.response() && !vm.isLoading());
        detail->findChild<ServiceUsageDetailScreen *>()->toggleBanner();
        QVERIFY(!shot("usage_detail").isEmpty());
        RenderChecks::checkTexts(detail->body(), __FILE__, __LINE__);
    }

    void invoices_data() { usage_data(); }
    // One long walk on a single page: the list, the status popup, an upload with its result, the
    // update form and the failure popup. Each popup is closed and waited for before the next
    // opens, so lookups by name find the right one.
    void invoices()
    {
        QFETCH(QSize, size);
        openWindow(size);
        ServiceBillVm &vm = m_billVm;
        GlobalLayout *page = ServiceBillScreen::page(&vm);
        auto *screen = page->findChild<ServiceBillScreen *>();
        QVERIFY(show(page));
        QTRY_VERIFY(!vm.serviceBillList().isEmpty() && !vm.isLoading());
        QVERIFY(!shot("invoices").isEmpty());
        // A table that scrolls sideways shows its bar where the page shows the table.
        auto *table = page->findChild<Datatable *>(QStringLiteral("serviceBillTable"));
        QVERIFY(table);
        // A window wide enough for all columns has no scroll range, and then there is no bar to
        // check.
        if (table->horizontalScrollBar()->maximum() > 0) {
            auto *bar = table->findChild<QScrollBar *>(QStringLiteral("datatableScrollBar"));
            QVERIFY(bar && bar->isVisible());
            // The bar's corner is mapped into window coordinates, since its own position is
            // relative to its parent.
            const QRect placed(bar->mapTo(m_window->window.get(), QPoint()), bar->size());
            QVERIFY2(m_window->window->rect().contains(placed),
                     qPrintable(QStringLiteral("bar at %1,%2").arg(placed.x()).arg(placed.y())));
        }
        RenderChecks::checkTexts(screen, __FILE__, __LINE__);
        // The first invoice's upload button stands whole in the table's view as
        // the page opens, at the narrowest window too: never a cut stub at the
        // edge that only a sideways scroll reveals.
        {
            auto *upload = page->findChild<QWidget *>(QStringLiteral("billUploadButton0"));
            QVERIFY(upload && upload->isVisible());
            const QRect placed(upload->mapTo(table, QPoint()), upload->size());
            // contains() asks for the whole rectangle, so a button cut by a single pixel fails,
            // and the message gives its left and right edges and the view's width.
            QVERIFY2(table->rect().contains(placed),
                     qPrintable(QStringLiteral("at %1..%2 in a view of %3")
                                    .arg(placed.left())
                                    .arg(placed.right())
                                    .arg(table->width())));
        }

        screen->showActivityStatusPopup();
        auto *status = m_window->find<QWidget>("invoiceStatusPopup");
        QVERIFY(!shot("invoices_status_popup").isEmpty());
        RenderChecks::checkInside(status, m_window->window.get(), __FILE__, __LINE__);
        RenderChecks::checkTexts(status, __FILE__, __LINE__);
        m_window->find<Button>("invoiceStatusOk")->click();
        // The popup may go away only after the event loop has run, so its absence is awaited.
        QTRY_VERIFY(!m_window->find<QWidget>("invoiceStatusPopup"));

        // Upload mode starts without an earlier proof, hence the two empty optionals for name and
        // address; the update further down passes both.
        screen->showTransferProofPopup(
            "inv-2508", TransferProofMode::upload, std::nullopt, std::nullopt);
        auto *popup = m_window->find<TransferProofPopup>("transferProofPopup");
        QVERIFY(!shot("proof_upload_empty").isEmpty());
        RenderChecks::checkInside(popup, m_window->window.get(), __FILE__, __LINE__);
        // A name as a phone names a shared picture, with an emoji in it: every
        // character of it is drawn, none left as a gap.
        QFile file(m_dir.filePath(QStringLiteral("bukti transfer agustus \U0001F4C4.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content is 2000 letters and no real picture; this test is about the name and the
        // enabled button.
        file.write(QByteArray(2000, 'x'));
        file.close();
        m_files.answer = {file.fileName()};
        popup->fileField()->pickFile();
        // The button is enabled once the chosen file has reached the popup, which may take a turn
        // of the event loop.
        QTRY_VERIFY(!popup->actionButton()->params().isDisabled);
        QVERIFY(!shot("proof_upload_chosen").isEmpty());
        RenderChecks::checkTexts(popup, __FILE__, __LINE__);
        // Holds back the backend's answer, so the upload is still running while its picture is
        // taken. It must be set before the click.
        backend().switches().set(
            "POST", "/billable-invoice/upload-payment-proof", FailureSwitch::delay(500));
        popup->actionButton()->click();
        // Checked without waiting: the flag has to be up by the time click() returns, or the popup
        // would accept a second click.
        QVERIFY(vm.isUploading()->value());
        QVERIFY(!shot("proof_uploading").isEmpty());
        QTRY_VERIFY(m_window->find<QWidget>("transferResultSuccess"));
        QVERIFY(!shot("proof_result_success").isEmpty());
        RenderChecks::checkInside(m_window->find<QWidget>("transferResultSuccess"),
                                  m_window->window.get(),
                                  __FILE__,
                                  __LINE__);
        m_window->find<Button>("transferResultOk")->click();
        QTRY_VERIFY(!m_window->find<QWidget>("transferResultSuccess"));

        // The upload may cause the list to load again, so the next popup waits until the view
        // model is idle.
        QTRY_VERIFY(!vm.isLoading());
        screen->showTransferProofPopup(
            "inv-2507",
            TransferProofMode::update,
            QStringLiteral("bukti_transfer_juli.png"),
            QStringLiteral("http://127.0.0.1/x/bukti_transfer_juli.png"));
        QVERIFY(!shot("proof_update").isEmpty());
        RenderChecks::checkTexts(m_window->find<QWidget>("transferProofPopup"), __FILE__, __LINE__);
        m_window->find<TransferProofPopup>("transferProofPopup")->close();
        QTRY_VERIFY(!m_window->find<QWidget>("transferProofPopup"));
        // Shows the failure popup directly, so no failing upload has to be staged for its picture.
        screen->showResponsePopUp(false);
        QVERIFY(!shot("proof_result_failure").isEmpty());
        RenderChecks::checkTexts(
            m_window->find<QWidget>("transferResultFailure"), __FILE__, __LINE__);
    }

    void billingPage_data() { usage_data(); }
    void billingPage()
    {
        QFETCH(QSize, size);
        openWindow(size);
        // This page is shown without a view model, and there is no load to wait for beyond the
        // settling inside shot().
        QVERIFY(show(new BillingScreen));
        QVERIFY(!shot("billing").isEmpty());
    }
};

QTEST_MAIN(TestBillingRender)
#include "tst_billing_render.moc"
