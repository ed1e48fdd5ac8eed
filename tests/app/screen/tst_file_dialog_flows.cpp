// Each flow that asks for a file, driven through Qt's own file dialog as a user
// would: the dialog opens with its own title, file types and Indonesian labels,
// the path is typed and accepted, and the flow ends with its outcome in view.
// The other tests answer the choosers with fakes that open no window; these
// catch what only a real dialog does (it closes popups, it takes the focus).
// The same flows, with an answering chooser, show what follows the dialog
// when a download fails or its server stalls.
#include "app/components/global/global_layout.h"
#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/components/shared/consent_letter/consent_letter.h"
#include "app/components/shared/file_picker/file_dropzone.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup.h"
#include "app/components/shared/popup/click_hold.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/verification/bulk_submission_vm.h"
#include "app/components/shared/verification/hasil_kolektif_ktp_popup.h"
#include "app/components/shared/verification/hasil_kolektif_ktp_popup_vm.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/analisa_ktp_detail_popup.h"
#include "app/screen/analisa_ktp/submission_ktp/step_one/submission_ktp_step_one_vm.h"
#include "app/screen/analisa_ktp/submission_ktp/submission_ktp_main_screen.h"
#include "app/screen/analisa_mutasi_rekening/setting/analisa_mutasi_rekening_setting_screen.h"
#include "app/screen/analisa_mutasi_rekening/upload/esensial/analisa_mutasi_rekening_esensial_upload_mutation_screen.h"
#include "app/screen/analisa_mutasi_rekening/upload/esensial/analisa_mutasi_rekening_esensial_upload_mutation_vm.h"
#include "app/screen/analisa_mutasi_rekening/upload/komprehensif/analisa_mutasi_rekening_komprehensif_upload_mutation_screen.h"
#include "app/screen/analisa_mutasi_rekening/upload/komprehensif/analisa_mutasi_rekening_komprehensif_upload_mutation_vm.h"
#include "app/screen/analisa_npwp/popup/hasil_verifikasi_npwp_popup.h"
#include "app/screen/analisa_npwp/popup/npwp_hasil_popup_vm.h"
#include "app/screen/analisa_npwp/submission_npwp/submission_npwp_screen.h"
#include "app/screen/analisa_npwp/submission_npwp/submission_npwp_vm.h"
#include "app/screen/credit_report/activity_detail/credit_activity_detail_screen.h"
#include "app/screen/credit_report/activity_detail/credit_activity_detail_vm.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_screen.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_vm.h"
#include "app/screen/credit_report/credit_report_upload_screen.h"
#include "app/screen/lbbpr/lbbpr_list/lbbpr_list_screen.h"
#include "app/screen/lbbpr/lbbpr_list/lbbpr_list_vm.h"
#include "app/screen/service_bill/service_bill_screen.h"
#include "app/screen/service_bill/service_bill_vm.h"
#include "app/screen/service_bill/transfer_proof_popup.h"
#include "app/screen/service_linked/service_linked_management_detail_screen.h"
#include "app/screen/service_linked/service_linked_management_vm.h"
#include "app/widgets/button.h"
#include "app/widgets/region_key_stop.h"
#include "data/api/client/api_transfer_timeout.h"
#include "data/api/client/bounded_reply_body.h"
#include "style_kit/system/localization/app_copy.h"
#include "substitute_backend/credit_bureau_samples.h"
#include "support/backend_test_environment.h"
#include "support/manual_timers.h"
#include "support/real_file_dialog.h"
#include "support/signed_in_window.h"
#include "support/stray_clicks.h"
#include "support/test_support.h"
#include "support/upload_form_fixture.h"
#include "system/services/app_local_storage.h"
#include "utils/picked_file_notifier.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs file flows of the app in a signed-in window against a substitute backend, from the button a
// user presses to the saved or accepted file. One helper opens a flow's page and triggers its
// request, and another waits for the flow's own sign of success. The first test answers Qt's real
// dialog, while the later ones install a chooser that replies at once and make the backend fail,
// stall or send odd or large bodies. Flows are picked by name, so the names in the data tables
// must match those the helpers compare. Window, view models and temporary folder are shared state,
// and the first two are dropped after each row.
QString copy(const char *key)
{
    return AppCopy::instance().tr(QLatin1String(key));
}

// "Dokumen PDF (*.pdf)"
QString filter(const char *typeKey, const char *patterns)
{
    return copy(typeKey) + QStringLiteral(" (") + QLatin1String(patterns) + u')';
}

} // namespace

// QtTest uses one object for all rows, so the members outlive a single row. prepare() sets up the
// backend data and window, and cleanup() drops the window and view models again.
class TestFileDialogFlows : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<SignedInWindow> m_window;
    // Held as a plain QObject because the type differs by flow. finished() casts it back by the
    // flow's name, so a branch of start() that changes the type stored here needs the matching
    // cast changed too.
    std::unique_ptr<QObject> m_owned;   // the view model of the page under test
    std::unique_ptr<QObject> m_setting; // and the package setting a statement form reads
    // One folder serves all rows, and files written by earlier rows stay in it. The save rows of
    // the dialog test therefore use different file names, since finished() takes an existing
    // non-empty file as success.
    QTemporaryDir m_dir;

    // The order matters: sign in, fill the local storage from the sample bank and user, replace
    // the sample data, and build the window last so that it starts from a complete state.
    void prepare() override
    {
        const SampleUser admin = env().admin();
        env().signIn(admin);
        AppLocalStorage &s = store();
        // Takes a copy, so the values can be read afterwards without going through the backend
        // again. It is made before the data is replaced further down.
        const SampleData data = backend().withData([](const SampleData &d) { return d; });
        // The storage calls are coroutines. Waiting for each one here means that the values are
        // stored before a page reads them.
        QCoro::waitFor(s.saveBizId(data.bank.bizId));
        QCoro::waitFor(s.saveBizName(data.bank.bizName));
        QCoro::waitFor(s.saveBankCode(data.bank.bankCode));
        QCoro::waitFor(s.saveUserId(admin.userId));
        QCoro::waitFor(s.saveUserName(admin.userName));
        QCoro::waitFor(s.saveUserEmail(admin.email));
        QCoro::waitFor(s.saveRoleCode(QStringLiteral("BPR_ADMIN")));
        // The result of appByCode() is dereferenced without a check, so each code in this list has
        // to exist in the sample data. LBBPR is not in the list and gets a fixed id below.
        for (const char *code : {"VERIFIKASI_KTP",
                                 "VERIFIKASI_NPWP",
                                 "ANALISA_SKOR_KREDIT_PEFINDO",
                                 "ANALISA_MUTASI_REKENING"})
            s.saveAppIdByCode(QLatin1String(code), data.appByCode(QLatin1String(code))->appId);
        s.saveAppIdByCode(QStringLiteral("LBBPR"), QStringLiteral("app-lbbpr"));
        backend().withData([](SampleData &d) {
            d.lbbpr = LbbprSampleData::standard();
            d.idChecks = IdVerificationSamples();
            // Left empty on purpose for the rows: the credit result flows insert their own pefindo
            // records in start(), and the KTP flows append the checks they need.
            d.creditBureaus.clear();
            d.billing = BillingSamples::standard();
            // The records are made for the same bank id that was saved as the signed-in user's
            // business above.
            d.npwpChecks = NpwpVerificationSamples::standard(d.bank.bizId);
            d.marketplace = SampleData::standard(QString()).marketplace;
            d.featureFlags.clear();
        });
        m_window = std::make_unique<SignedInWindow>(QSize(1366, 900));
    }

    // A chooser that answers at once, for the cases about what follows the dialog.
    class AnsweringChooser : public SaveFileChooser
    {
    public:
        QCoro::Task<std::optional<QString>> saveFile(QWidget *, QString, QString) override
        {
            // Both chooser methods add to the same counter, so a test need not know which of the
            // two a flow calls. A count of 0 shows that the flow never got as far as asking for a
            // path.
            ++asked;
            const std::optional<QString> chosen = answer; // co_return would move from the member
            co_return chosen;
        }
        QCoro::Task<std::optional<QString>>
        saveFileOfTypes(QWidget *, QString, QString, QStringList) override
        {
            ++asked;
            const std::optional<QString> chosen = answer;
            co_return chosen;
        }
        // Empty until a test sets it. The tests that use this chooser set a path before they call
        // start().
        std::optional<QString> answer;
        int asked = 0;
    };

    // Warnings of the app's own categories, collected while one case runs.
    static inline QStringList s_warnings;
    // Static, as is the list above, because a Qt message handler is a plain function and cannot
    // reach the test object. It holds the handler that was active before, for forwarding and for
    // restoring it.
    static inline QtMessageHandler s_nextHandler = nullptr;
    static void
    collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // The category may be null, so it is tested before the bytes are built from it. Messages
        // of other levels, or from categories outside the prefix, are not collected.
        if (type == QtWarningMsg && context.category &&
            QByteArray(context.category).startsWith("talvyn."))
            s_warnings << text;
        // Passes every message on, collected or not, so the test's normal output stays as it would
        // be without this hook.
        if (s_nextHandler)
            s_nextHandler(type, context, text);
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        return TestSupport::writeFile(m_dir, name, bytes);
    }

    // Opens the flow's page and asks for the file as its user would; false when
    // the page did not come up.
    bool start(const QString &flow)
    {
        // A true result means only that the request was triggered. The dialog or the download may
        // still be on its way, so callers wait for it themselves. Where a branch makes a view
        // model for a page, it goes into m_owned, while the page receives the bare pointer.
        if (flow == "LBBPR ZIP") {
            auto *vm = new LbbprListVM;
            m_owned.reset(vm);
            GlobalLayout *page = LbbprListScreen::page(vm);
            // The page is a layout around the screen, and the loading state belongs to the screen,
            // so the screen has to be looked up inside it.
            auto *screen = page->findChild<LbbprListScreen *>();
            if (!screen || !m_window->show(page))
                return false;
            // Waiting for the end of loading alone would not be enough: the click below needs a
            // row 0, so the list must also have rows.
            if (!QTest::qWaitFor(
                    [screen, vm] { return !screen->isLoading() && !vm->rows().isEmpty(); }))
                return false;
            QTest::mouseClick(m_window->find<QAbstractButton>("lbbprZipButton0"), Qt::LeftButton);
            return true;
        }
        if (flow == "KTP statement") {
            // The record has to be in the backend before the popup is built with its id. The
            // lambda returns that id, so the popup and the record cannot drift apart.
            const QString id = backend().withData([](SampleData &d) {
                IdCheckRecord check;
                check.id = QStringLiteral("VRF-DLG");
                check.bizId = d.bank.bizId;
                check.verified = true;
                check.detail = QJsonObject{{"verificationId", check.id},
                                           {"nik", "3174091708900001"},
                                           {"isNikVerified", true},
                                           {"name", "BUDI SANTOSO"},
                                           {"isNameVerified", true},
                                           {"dob", "17-12-1990"},
                                           {"isBirthDateVerified", true},
                                           {"createdAt", "2025-03-01T03:05:00Z"}};
                d.idChecks.checks.append(check);
                return check.id;
            });
            // A popup flow needs no page of its own. An empty widget fills the window, and the
            // popup is shown in the layer above it.
            if (!m_window->show(new QWidget))
                return false;
            auto *popup = new AnalisaKtpDetailPopup(id);
            m_window->layer->showDialog(popup);
            // Two waits in a row: first the button has to exist, then the loading veil has to be
            // gone, so that the press happens in the state in which a user could make it.
            if (!QTest::qWaitFor([this] { return m_window->find<Button>("ktpDetailDownload"); }))
                return false;
            if (!QTest::qWaitFor(
                    [this] { return !FullScreenLoading::isShowing(m_window->window.get()); }))
                return false;
            m_window->find<Button>("ktpDetailDownload")->click();
            return true;
        }
        // Both NPWP flows start on the same screen and switch it to its second verification type.
        // They part only after that, one to the file picker and one to the template link.
        if (flow == "NPWP template" || flow == "NPWP spreadsheet") {
            auto *screen = new AjukanVerifikasiNpwpScreen;
            if (!m_window->show(screen))
                return false;
            m_window->find<RadioButtonGroup>("npwpVerificationType")->options().at(1)->click();
            // Lets events queued by the switch run before the widgets of the bulk form are looked
            // up.
            QCoreApplication::processEvents();
            if (flow == "NPWP spreadsheet") {
                m_window->find<FilePickerComponent>("npwpBulkPicker")->pickFile();
                return true;
            }
            auto *row = m_window->find<QWidget>("npwpBulkGuideLinkRow");
            if (!row)
                return false;
            // The link's own stop, as Enter on it presses it.
            const QList<RegionKeyStop *> links = row->findChildren<RegionKeyStop *>();
            if (links.isEmpty())
                return false;
            links.constFirst()->click();
            return true;
        }
        if (flow == "KTP photo") {
            // The screen is not given a view model here, so nothing goes into m_owned. finished()
            // reaches the chosen file through the screen instead.
            if (!m_window->show(new SubmissionKtpMainScreen))
                return false;
            m_window->find<FilePickerComponent>("ktpPhotoPicker")->pickFile();
            return true;
        }
        if (flow == "credit report files") {
            auto *vm = new AnalisaPefindoUploadVm;
            m_owned.reset(vm);
            if (!m_window->show(new AnalisaPefindoUploadScreen(vm)))
                return false;
            m_window->find<FileDropzone>("uploadDropzone")->pickFile();
            return true;
        }
        if (flow == "LBBPR upload") {
            auto *page = new QWidget;
            if (!m_window->show(page))
                return false;
            // The callback does nothing, because the outcome is judged by the upload request in
            // the backend's log.
            LbbprUploadPopup::open(page, QStringLiteral("Maret, 2024"), [] {});
            auto *popup = m_window->find<LbbprUploadPopup>("lbbprUploadPopup");
            // Its month and file list first, as a user sees them.
            if (!popup || !QTest::qWaitFor([this, popup] {
                    // The log count is checked together with the loading flag. A popup that has
                    // not sent its request yet could also report that it is not loading.
                    return !popup->isLoading() && backend().log().count("GET", "/lbbpr") == 1;
                }))
                return false;
            m_window->find<FileDropzone>("lbbprPopupDropzone")->pickFile();
            return true;
        }
        if (flow == "payment proof" || flow == "bill ZIP") {
            auto *vm = new ServiceBillVm;
            m_owned.reset(vm);
            if (!m_window->show(ServiceBillScreen::page(vm)))
                return false;
            // The bill is found by its id, and its position then gives the object names of its
            // buttons. If it stands at index 2, the link is billInvoiceLink2 and the upload button
            // is billUploadButton2.
            const QString invoice = QStringLiteral("inv-2505");
            int row = -1;
            if (!QTest::qWaitFor([vm, &row, invoice] {
                    const auto &rows = vm->serviceBillList();
                    // The loading check sits in the loop condition, so no position is taken from a
                    // list that is still loading. row then stays at -1 and the wait goes on.
                    for (int i = 0; i < rows.size() && !vm->isLoading(); ++i) {
                        if (rows.at(i).id == invoice)
                            row = i;
                    }
                    return row >= 0;
                }))
                return false;
            if (flow == "bill ZIP") {
                m_window->find<QPushButton>(QStringLiteral("billInvoiceLink%1").arg(row))->click();
                return true;
            }
            if (auto *upload =
                    m_window->find<Button>(QStringLiteral("billUploadButton%1").arg(row)))
                upload->click();
            else
                return false;
            auto *popup = m_window->find<TransferProofPopup>("transferProofPopup");
            if (!popup)
                return false;
            popup->fileField()->pickFile();
            return true;
        }
        if (flow == "Excel result" || flow == "PDF result") {
            // prepare() cleared the credit bureaus, so the records are inserted here, before
            // either screen is created and asks for them. They belong to the sample bank and its
            // first user.
            backend().withData([](SampleData &d) {
                const SampleUser &owner = d.users.constFirst();
                d.creditBureaus.insert(
                    QStringLiteral("pefindo"),
                    CreditBureauSamples::standard(
                        QStringLiteral("pefindo"), d.bank.bizId, owner.userId, owner.userName));
            });
            if (flow == "Excel result") {
                auto *vm = new CreditActivityListVm(CreditBureau::pefindo);
                m_owned.reset(vm);
                auto *screen = new CreditActivityListScreen(vm);
                if (!m_window->show(screen) ||
                    !QTest::qWaitFor([screen] { return !screen->isLoading(); }))
                    return false;
                // The list offers the Excel file per row, and the click goes to the first one. The
                // PDF button used below is on the detail screen of a single session.
                QTest::mouseClick(m_window->find<QAbstractButton>("activityExcel0"),
                                  Qt::LeftButton);
                return true;
            }
            auto *vm = new CreditActivityDetailVm(CreditBureau::pefindo);
            m_owned.reset(vm);
            auto *screen = new CreditActivityDetailScreen(
                vm, QStringLiteral("Sesi"), CreditBureauSamples::manyFilesId("pefindo"));
            if (!m_window->show(screen) ||
                !QTest::qWaitFor([screen] { return !screen->isLoading(); }))
                return false;
            QTest::mouseClick(m_window->find<QAbstractButton>("activityPdf0"), Qt::LeftButton);
            return true;
        }
        if (flow == "NPWP result") {
            auto *page = new QWidget;
            if (!m_window->show(page))
                return false;
            // The popup loads its own data after it is opened. The download button is pressed only
            // once its view model has finished loading.
            auto *popup = HasilVerifikasiNpwpPopup::open(
                page, QStringLiteral("SITI AMINAH"), "npwp-s002", NpwpDocumentType::ktp);
            if (!QTest::qWaitFor([popup] { return !popup->vm()->isLoading(); }))
                return false;
            m_window->find<Button>("npwpResultDownload")->click();
            return true;
        }
        if (flow == "KTP bulk result") {
            const QStringList ids = {QStringLiteral("VRF-B1"), QStringLiteral("VRF-B2")};
            // Both ids must be known to the backend, because the popup's download asks for its
            // document by these ids.
            backend().withData([&ids](SampleData &d) {
                for (const QString &id : ids) {
                    IdCheckRecord check;
                    check.id = id;
                    check.bizId = d.bank.bizId;
                    check.verified = true;
                    d.idChecks.checks.append(check);
                }
            });
            if (!m_window->show(new QWidget))
                return false;
            // The popup gets its content straight from this payload. The total of 2 matches the
            // two ids and the two results, which can stay blank because this flow looks only at
            // the download.
            IdVerificationBulkDetailPayload payload;
            payload.submittedBy = QStringLiteral("Ayu Lestari");
            payload.submissionTime = QStringLiteral("2025-03-01T03:05:00Z");
            payload.totalSubmitted = 2;
            payload.results = {IdVerificationDetailPayloadData(),
                               IdVerificationDetailPayloadData()};
            auto *vm = new HasilKolektifKtpPopupVM(ids);
            vm->setResult(payload);
            auto *popup = new HasilKolektifKtpPopup(vm);
            m_window->layer->showDialog(popup);
            if (!QTest::qWaitFor([popup] { return popup->isVisible(); }))
                return false;
            m_window->find<Button>("ktpBulkResultDownload")->click();
            return true;
        }
        if (flow == "consent documents") {
            auto *vm = new ServiceLinkedManagementVM;
            m_owned.reset(vm);
            auto *screen =
                new ServiceLinkedManagementDetailScreen(QStringLiteral("app-linkage"), vm);
            // The loading flag and the veil are separate signals, and both must be clear before
            // the connect button is pressed.
            if (!m_window->show(screen) || !QTest::qWaitFor([this, screen] {
                    return !screen->isLoading() &&
                           !FullScreenLoading::isShowing(m_window->window.get());
                }))
                return false;
            m_window->find<Button>("serviceLinkedConnectButton")->click();
            ConsentLetter *letter = nullptr;
            // The assignment inside the condition is intended: each poll stores what it found, and
            // a null pointer counts as not yet. After a successful wait, letter is set and can be
            // used below.
            if (!QTest::qWaitFor(
                    [&] { return (letter = m_window->find<ConsentLetter>("consentLetter")); }))
                return false;
            QTest::mouseClick(letter->downloadLink(), Qt::LeftButton);
            return true;
        }
        if (flow == "package documents") {
            auto *vm = new AnalisaMutasiRekeningSettingVm;
            m_owned.reset(vm);
            if (!m_window->show(new AnalisaMutasiRekeningSettingScreen(vm)) ||
                !QTest::qWaitFor([this] {
                    // The veil is also absent before the page has sent its request. Asking for the
                    // logged request first keeps the wait from ending too early.
                    return backend().log().count("GET", "/apps/enable-disable/detail") > 0 &&
                           !FullScreenLoading::isShowing(m_window->window.get());
                }))
                return false;
            QTest::mouseClick(m_window->find<Button>("amrCardButton_komprehensif"), Qt::LeftButton);
            ConsentLetter *letter = nullptr;
            if (!QTest::qWaitFor(
                    [&] { return (letter = m_window->find<ConsentLetter>("amrConsentLetter")); }))
                return false;
            QTest::mouseClick(letter->downloadLink(), Qt::LeftButton);
            return true;
        }
        if (flow == "Esensial statements" || flow == "Komprehensif statements") {
            auto *setting = new AnalisaMutasiRekeningSettingVm;
            // Kept apart from m_owned because the Esensial form uses two objects, its own view
            // model and this setting. The Komprehensif form is not given the setting.
            m_setting.reset(setting);
            QWidget *form = nullptr;
            // The Komprehensif form empties itself as it shows; the Esensial
            // one then asks for its banks.
            std::function<bool()> entered = [] { return true; };
            if (flow == "Esensial statements") {
                auto *vm = new AnalisaMutasiRekeningEsensialUploadMutationVm;
                m_owned.reset(vm);
                form = new AnalisaMutasiRekeningEsensialUploadMutationScreen(vm, setting);
                // Replaces the condition that is always true, so the Esensial flow also waits for
                // its bank list. The capture is a copy of the pointer, and m_owned keeps the
                // object alive.
                entered = [vm] { return !vm->bankList().isEmpty(); };
            } else {
                auto *vm = new AnalisaMutasiRekeningKomprehensifUploadMutationVm;
                m_owned.reset(vm);
                form = new AnalisaMutasiRekeningKomprehensifUploadMutationScreen(vm);
            }
            if (!m_window->show(form) || !QTest::qWaitFor([this, entered] {
                    return entered() && !FullScreenLoading::isShowing(m_window->window.get());
                }))
                return false;
            // Both forms name their drop area alike, so one lookup serves either of them.
            m_window->find<FileDropzone>("uploadDropzone")->pickFile();
            return true;
        }
        // An unknown name fails the caller's check on start() instead of passing as a flow that
        // did nothing. A new row in a data table needs a branch above.
        return false;
    }

    // What the flow shows or keeps once the chosen file went its way.
    bool finished(const QString &flow, const QString &path)
    {
        // Flows that hand a file to the app have their own check below. Any other name is treated
        // as a save and judged by the file on disk, so a new upload flow has to be added here as
        // well.
        if (flow == "NPWP spreadsheet") {
            auto *screen = m_window->window->findChild<AjukanVerifikasiNpwpScreen *>();
            return QTest::qWaitFor(
                [screen] { return screen->viewModel()->bulk()->isFilePicked(); });
        }
        if (flow == "KTP photo") {
            auto *screen = m_window->window->findChild<SubmissionKtpMainScreen *>();
            return QTest::qWaitFor([screen, path] {
                // The optional is tested before the path is read, since it is empty until the
                // picker has delivered its file.
                const std::optional<PickedFile> &picked = screen->stepOneVm()->ktpFile()->value();
                return picked && picked->path == path;
            });
        }
        if (flow == "credit report files") {
            // The cast relies on start() having stored this very type for this flow.
            auto *vm = static_cast<AnalisaPefindoUploadVm *>(m_owned.get());
            return QTest::qWaitFor([vm, path] {
                // Exactly one row is expected, so a file added twice would fail the wait even
                // though its path is right.
                return vm->files().rows().size() == 1 &&
                       vm->files().rows().constFirst().filePath == path;
            });
        }
        if (flow == "LBBPR upload")
            return QTest::qWaitFor(
                [this] { return backend().log().count("POST", "/lbbpr/upload") == 1; });
        // Choosing the file does not complete this flow. A valid file enables the action button,
        // pressing that sends the proof, and both the success view and one logged upload are
        // required.
        if (flow == "payment proof") {
            auto *popup = m_window->find<TransferProofPopup>("transferProofPopup");
            if (!popup ||
                !QTest::qWaitFor([popup] { return !popup->actionButton()->params().isDisabled; }))
                return false;
            popup->actionButton()->click();
            return QTest::qWaitFor([this] {
                return m_window->find<QWidget>("transferResultSuccess") &&
                       backend().log().count("POST", "/billable-invoice/upload-payment-proof") == 1;
            });
        }
        if (flow == "Esensial statements")
            return QTest::qWaitFor([this, path] {
                // The rows are fetched again at each poll, so the check sees the list as it is at
                // that moment.
                const auto &rows =
                    static_cast<AnalisaMutasiRekeningEsensialUploadMutationVm *>(m_owned.get())
                        ->files()
                        .rows();
                return rows.size() == 1 && rows.constFirst().filePath == path;
            });
        if (flow == "Komprehensif statements")
            return QTest::qWaitFor([this, path] {
                const auto &rows =
                    static_cast<AnalisaMutasiRekeningKomprehensifUploadMutationVm *>(m_owned.get())
                        ->files()
                        .rows();
                return rows.size() == 1 && rows.constFirst().filePath == path;
            });
        // A save: the file is written where the user typed.
        return QTest::qWaitFor(
            [path] { return QFile::exists(path) && QFileInfo(path).size() > 0; });
    }

private Q_SLOTS:
    // QtTest calls this after each row, also after a failed one. The window goes first because its
    // widgets use the view models through bare pointers. The setting goes last because the
    // Esensial form's view was built on it.
    void cleanup()
    {
        m_window.reset();
        m_owned.reset();
        m_setting.reset();
    }

    void theRealDialogCompletesTheFlow_data()
    {
        // The flow is a column of its own and not read from the row's tag, as start() and
        // finished() compare this value.
        QTest::addColumn<QString>("flow");
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("title");       // its translation key
        // The expected filters are compared in order, and an empty list means that they are not
        // checked. An entry such as "file_dialog.type_pdf|*.pdf" is split at the bar into a
        // translation key and the patterns.
        QTest::addColumn<QStringList>("filters"); // type key "|" patterns
        QTest::addColumn<QString>("answer");
        // Written to disk before an upload flow starts. Save rows leave it empty, because there
        // the flow itself produces the bytes.
        QTest::addColumn<QByteArray>("content");
        // clang-format off
        QTest::newRow("LBBPR ZIP") << "LBBPR ZIP" << true << "file_dialog.save_zip_title"
            << QStringList{"file_dialog.type_zip|*.zip"} << "laporan.zip" << QByteArray();
        QTest::newRow("KTP statement") << "KTP statement" << true << "file_dialog.save_pdf_title"
            << QStringList{"file_dialog.type_pdf|*.pdf"} << "surat.pdf" << QByteArray();
        QTest::newRow("NPWP template") << "NPWP template" << true << "file_dialog.save_template_title"
            << QStringList{"file_dialog.type_excel|*.xlsx"} << "template.xlsx" << QByteArray();
        QTest::newRow("NPWP spreadsheet") << "NPWP spreadsheet" << false << "file_dialog.open_title"
            << QStringList() << "data.xlsx" << QByteArray("PK\x03\x04 data");
        QTest::newRow("KTP photo") << "KTP photo" << false << "file_dialog.open_title"
            << QStringList{"file_dialog.type_image|*.jpg *.jpeg *.png"} << "ktp.png" << IdVerificationSamples::ktpPhoto();
        QTest::newRow("credit report files") << "credit report files" << false << "file_dialog.open_title"
            << QStringList{"file_dialog.type_pdf|*.pdf"} << "laporan.pdf" << pdfOfPages(1);
        QTest::newRow("LBBPR upload") << "LBBPR upload" << false << "file_dialog.open_title"
            << QStringList() << "LBBPR_0101.txt" << QByteArray("x");
        // Three filters: first one that covers images and PDF together, then each kind alone. A
        // change in their order would fail the comparison.
        QTest::newRow("payment proof") << "payment proof" << false << "file_dialog.open_title"
            << QStringList{"file_dialog.type_other|*.jpg *.jpeg *.png *.pdf", "file_dialog.type_image|*.jpg *.jpeg *.png", "file_dialog.type_pdf|*.pdf"} << "bukti.png" << QByteArray(500, 'p');
        QTest::newRow("Excel result") << "Excel result" << true << "analisa_pefindo.save_excel_dialog_title"
            << QStringList{"file_dialog.type_excel|*.xlsx"} << "hasil.xlsx" << QByteArray();
        QTest::newRow("PDF result") << "PDF result" << true << "analisa_pefindo.save_pdf_dialog_title"
            << QStringList{"file_dialog.type_pdf|*.pdf"} << "hasil.pdf" << QByteArray();
        QTest::newRow("NPWP result") << "NPWP result" << true << "file_dialog.save_pdf_title"
            << QStringList{"file_dialog.type_pdf|*.pdf"} << "npwp.pdf" << QByteArray();
        QTest::newRow("KTP bulk result") << "KTP bulk result" << true << "file_dialog.save_pdf_title"
            << QStringList{"file_dialog.type_pdf|*.pdf"} << "ktp.pdf" << QByteArray();
        QTest::newRow("bill ZIP") << "bill ZIP" << true << "file_dialog.save_zip_title"
            << QStringList{"file_dialog.type_zip|*.zip"} << "tagihan.zip" << QByteArray();
        // The flow can deliver either kind, so the dialog offers ZIP and PDF. The name typed here
        // ends in .pdf.
        QTest::newRow("consent documents") << "consent documents" << true << "file_dialog.save_pdf_title"
            << QStringList{"file_dialog.type_zip|*.zip", "file_dialog.type_pdf|*.pdf"} << "persetujuan.pdf" << QByteArray();
        QTest::newRow("package documents") << "package documents" << true << "file_dialog.save_pdf_title"
            << QStringList{"file_dialog.type_zip|*.zip", "file_dialog.type_pdf|*.pdf"} << "paket.pdf" << QByteArray();
        QTest::newRow("Esensial statements") << "Esensial statements" << false << "file_dialog.open_title"
            << QStringList{"file_dialog.type_pdf|*.pdf"} << "mutasi.pdf" << pdfOfPages(1);
        QTest::newRow("Komprehensif statements") << "Komprehensif statements" << false << "file_dialog.open_title"
            << QStringList{"file_dialog.type_pdf|*.pdf"} << "mutasi.pdf" << pdfOfPages(1);
        // clang-format on
    }
    // Runs one row from the first press to its outcome. The dialog is inspected while it is open,
    // so its title, mode, filters and labels are compared before the path is typed.
    void theRealDialogCompletesTheFlow()
    {
        QFETCH(QString, flow);
        QFETCH(bool, saving);
        QFETCH(QString, title);
        QFETCH(QStringList, filters);
        QFETCH(QString, answer);
        QFETCH(QByteArray, content);
        // Created before start(), so that it is in place by the time the flow opens its dialog.
        RealFileDialogs dialogs;
        // For a save, the path only names a file that is yet to be written. For an upload, the
        // file must already exist, because an open dialog accepts only existing files.
        const QString path = saving ? m_dir.filePath(answer) : file(answer, content);
        QVERIFY(!path.isEmpty());
        QVERIFY(start(flow));

        // start() returns as soon as the button is pressed, so the dialog has to be waited for. A
        // null result ends the row here, before the pointer is used.
        QFileDialog *dialog = RealFileDialogs::waitForDialog();
        QVERIFY2(dialog, "no file dialog came up");
        // Only Qt's own dialog is made of widgets the test can read and type into. A platform
        // dialog would be out of its reach.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->windowTitle(), copy(title.toLatin1().constData()));
        QCOMPARE(dialog->acceptMode(), saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (!filters.isEmpty()) {
            // Builds the texts the dialog should list from the table's entries. The part before
            // the bar is translated, and the part after it goes in brackets as it stands.
            QStringList shown;
            for (const QString &line : filters)
                shown << filter(line.section(u'|', 0, 0).toLatin1().constData(),
                                line.section(u'|', 1).toLatin1().constData());
            QCOMPARE(dialog->nameFilters(), shown);
        }
        // Qt's own words would be English; every label comes from the translations.
        QCOMPARE(dialog->labelText(QFileDialog::LookIn), copy("file_dialog.look_in"));
        QCOMPARE(dialog->labelText(QFileDialog::FileName), copy("file_dialog.file_name"));
        QCOMPARE(dialog->labelText(QFileDialog::FileType), copy("file_dialog.file_type"));
        QCOMPARE(dialog->labelText(QFileDialog::Accept),
                 copy(saving ? "file_dialog.save" : "file_dialog.open"));
        QCOMPARE(dialog->labelText(QFileDialog::Reject), copy("file_dialog.cancel"));

        // Types the path and accepts the dialog. The flow goes on from there, and finished() waits
        // for the result.
        QVERIFY(RealFileDialogs::answer(path));
        QVERIFY2(finished(flow, path), qPrintable(flow + " did not finish"));
    }

    // A download that goes wrong says so on its screen and in one line of the
    // log, without the local path: bytes that never arrived bring the standard
    // failure popup (or the screen's own message), a write that failed after
    // the dialog the screen's message. Closing it leaves the screen as it was.
    void aFailedDownloadTellsTheUser_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("route");   // method and path of the download
        // Decides which half of the download breaks. When true, the backend's answer is replaced
        // and the chooser must not be asked. When false, the backend answers normally and the
        // chosen path cannot be written.
        QTest::addColumn<bool>("fetchFails"); // else the write does
        QTest::addColumn<QString>("shown");   // a popup's object name, or a message's key
        QTest::addColumn<QString>("logged");  // the one line, as a pattern
        // Method and path share one string, which failedDownload() splits at the first space.
        // "POST /app-approval/download-pdf" becomes "POST" and "/app-approval/download-pdf".
        const QString ktp = QStringLiteral("POST /identity-verification/pdf-summary/by-ids");
        const QString npwp = QStringLiteral("POST /npwp-verification/pdf-summary/by-ids");
        const QString approval = QStringLiteral("POST /app-approval/download-pdf");
        const QString notFetched = QStringLiteral("^could not fetch ");
        const QString popup = QStringLiteral("serverErrorPopup");
        // The class [^/]+ allows no slash between "save" and the colon. A line that names the file
        // as "hasil.pdf" matches, while one with a full path such as "/tmp/hasil.pdf" does not.
        const QString saveError = QStringLiteral("^could not save [^/]+: ");
        // clang-format off
        QTest::newRow("LBBPR ZIP, fetch") << "LBBPR ZIP" << "GET /lbbpr/download" << true << popup << notFetched;
        QTest::newRow("LBBPR ZIP, write") << "LBBPR ZIP" << "GET /lbbpr/download" << false << "service_linked_management.download_failed" << saveError;
        QTest::newRow("template, fetch") << "NPWP template" << "GET /guides/template_verifikasi_npwp_massal.xlsx" << true << popup << notFetched;
        QTest::newRow("template, write") << "NPWP template" << "GET /guides/template_verifikasi_npwp_massal.xlsx" << false << "service_linked_management.download_failed" << saveError;
        QTest::newRow("KTP statement, fetch") << "KTP statement" << ktp << true << popup << notFetched;
        QTest::newRow("KTP statement, write") << "KTP statement" << ktp << false << "ktp_daftar_aktivitas.unduh_popup.gagal_unduh" << saveError;
        QTest::newRow("KTP bulk result, fetch") << "KTP bulk result" << ktp << true << popup << notFetched;
        QTest::newRow("KTP bulk result, write") << "KTP bulk result" << ktp << false << "ktp_daftar_aktivitas.unduh_popup.gagal_unduh" << saveError;
        QTest::newRow("NPWP result, fetch") << "NPWP result" << npwp << true << popup << notFetched;
        QTest::newRow("NPWP result, write") << "NPWP result" << npwp << false << "verifikasi_npwp.unduh_popup.gagal_unduh" << saveError;
        QTest::newRow("Excel result, fetch") << "Excel result" << "GET /pefindo/download/analysis/excel" << true << popup << notFetched;
        QTest::newRow("Excel result, write") << "Excel result" << "GET /pefindo/download/analysis/excel" << false << "amr_daftar_aktivitas.error.save_failed" << saveError;
        QTest::newRow("PDF result, fetch") << "PDF result" << "GET /pefindo/download/pdf-file" << true << popup << notFetched;
        QTest::newRow("PDF result, write") << "PDF result" << "GET /pefindo/download/pdf-file" << false << "amr_daftar_aktivitas.error.save_failed" << saveError;
        QTest::newRow("bill ZIP, fetch") << "bill ZIP" << "GET /billable-invoice/download/zip" << true << popup << notFetched;
        QTest::newRow("bill ZIP, write") << "bill ZIP" << "GET /billable-invoice/download/zip" << false << "service_usage.service_bill.list.download_failed" << saveError;
        QTest::newRow("consent documents, fetch") << "consent documents" << approval << true << popup << notFetched;
        QTest::newRow("consent documents, write") << "consent documents" << approval << false << "service_linked_management.download_failed" << saveError;
        QTest::newRow("package documents, fetch") << "package documents" << approval << true << popup << notFetched;
        QTest::newRow("package documents, write") << "package documents" << approval << false << "amr_setting.error.download_failed" << saveError;
        // clang-format on
    }
    // Each flow appears twice, once with a failing fetch and once with a failing write. The status
    // 500 is passed in both cases, but it is installed only for the fetch. The empty last argument
    // leaves the popup's text unchecked.
    void aFailedDownloadTellsTheUser()
    {
        QFETCH(QString, flow);
        QFETCH(QString, route);
        QFETCH(bool, fetchFails);
        QFETCH(QString, shown);
        QFETCH(QString, logged);
        failedDownload(flow, route, fetchFails, shown, logged, FailureSwitch::withStatus(500), {});
    }

    // Answers no server should send: a file without end, one announced past
    // the limit of a download, an empty one. Each is refused and told as
    // such, nothing is asked or written.
    void aHostileDownloadIsRefused_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("route");
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("shown");     // a popup's object name, or a message's key
        QTest::addColumn<QString>("popupText"); // the popup's text's key, when it is checked
        const QString ktp = QStringLiteral("POST /identity-verification/pdf-summary/by-ids");
        const QString npwp = QStringLiteral("POST /npwp-verification/pdf-summary/by-ids");
        const QString popup = QStringLiteral("serverErrorPopup");
        const QByteArray pdf = "%PDF-1.7\n";
        // This answer has no end, so the download can finish only because the client stops at its
        // own limit.
        const FailureSwitch endless = FailureSwitch::endless(200, pdf, "0", "application/pdf");
        // Announces four times the allowed size, so the excess is already known from the announced
        // length. The endless case above has to be noticed while bytes arrive.
        const FailureSwitch huge =
            FailureSwitch::huge(ReplyLimits::kDownloadBytes * 4, 200, pdf, "0", "application/pdf");
        // A success status and the right type, but no bytes. Without a check for this, the user
        // would be asked where to save an empty file.
        const FailureSwitch empty = FailureSwitch::cannedBody(200, {}, "application/pdf");
        const FailureSwitch cut =
            FailureSwitch::cutShort(128 * 1024, 64 * 1024, 200, pdf, "0", "application/pdf");
        // A broken connection brings a different popup from an answer that arrived and was
        // refused, so the cut rows name this one.
        const QString connection = QStringLiteral("connectionErrorPopup");
        // clang-format off
        QTest::newRow("KTP statement, endless") << "KTP statement" << ktp << endless << popup << "reply_too_large";
        QTest::newRow("NPWP result, past the limit") << "NPWP result" << npwp << huge << popup << "reply_too_large";
        QTest::newRow("KTP statement, empty") << "KTP statement" << ktp << empty << popup << "download_empty";
        QTest::newRow("LBBPR ZIP, empty") << "LBBPR ZIP" << "GET /lbbpr/download" << empty << popup << "download_empty";
        QTest::newRow("bill ZIP, past the limit") << "bill ZIP" << "GET /billable-invoice/download/zip" << huge << popup << "reply_too_large";
        QTest::newRow("PDF result, endless") << "PDF result" << "GET /pefindo/download/pdf-file" << endless << popup << "reply_too_large";
        // The answer began and its connection ended: cut short, told alike.
        QTest::newRow("KTP statement, cut") << "KTP statement" << ktp << cut << connection << "failure.cut_short";
        QTest::newRow("LBBPR ZIP, cut") << "LBBPR ZIP" << "GET /lbbpr/download" << cut << connection << "failure.cut_short";
        QTest::newRow("PDF result, cut") << "PDF result" << "GET /pefindo/download/pdf-file" << cut << connection << "failure.cut_short";
        // clang-format on
    }
    // Every row counts as a failed fetch, so failedDownload() also checks that the chooser was not
    // asked and that no file exists.
    void aHostileDownloadIsRefused()
    {
        QFETCH(QString, flow);
        QFETCH(QString, route);
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, shown);
        QFETCH(QString, popupText);
        // An empty key stays an empty text, which tells failedDownload() to skip the comparison.
        // Otherwise the key is turned into the words the popup should show.
        const QString text = popupText.isEmpty() ? QString() : copy(qPrintable(popupText));
        failedDownload(
            flow, route, true, shown, QStringLiteral("^could not fetch "), failure, text);
    }

    // A page in place of the file, with a success status (a proxy's sign-in
    // or error page, a JSON answer): no dialog, nothing written, and the
    // user told that the server sent no file, with the page's own words.
    void aPageInPlaceOfTheFileIsRefused_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("route");
        QTest::addColumn<FailureSwitch>("failure");
        // The words are expected after the general sentence. When this is empty, the general
        // sentence must stand alone.
        QTest::addColumn<QString>("said"); // the page's short text, as told
        const QString ktp = QStringLiteral("POST /identity-verification/pdf-summary/by-ids");
        const QString approval = QStringLiteral("POST /app-approval/download-pdf");
        const FailureSwitch page = FailureSwitch::htmlBody(200);
        // The consent documents' success is a 201.
        const FailureSwitch created = FailureSwitch::htmlBody(201);
        // The title here is awkward: an upper-case tag, line breaks and blanks around the text, an
        // escaped ampersand and a nested tag. The matching row expects plain text from it, "Masuk
        // & Verifikasi Proxy".
        const FailureSwitch signIn = FailureSwitch::cannedBody(
            200,
            "<!DOCTYPE html><html><head><meta charset=utf-8>\n<TITLE>\n  Masuk &amp; "
            "Verifikasi <b>Proxy</b>\n</TITLE></head><body><form></form></body></html>",
            "text/html");
        // A page whose type claims the file: its bytes give it away.
        const FailureSwitch disguised = FailureSwitch::cannedBody(
            200, "<html><head><title>Akses Diblokir</title></head></html>", "application/zip");
        // For a JSON answer, the words told to the user come from its message field.
        const FailureSwitch json = FailureSwitch::cannedBody(
            200, "{\"message\":\"Sesi gateway berakhir\"}", "application/json");
        // A real file whose type is a page's: the type is believed over the name.
        const FailureSwitch typedAsPage = FailureSwitch::cannedBody(200, "%PDF-1.7\n", "text/html");
        // clang-format off
        QTest::newRow("LBBPR ZIP") << "LBBPR ZIP" << "GET /lbbpr/download" << page << "200 Error";
        QTest::newRow("template") << "NPWP template" << "GET /guides/template_verifikasi_npwp_massal.xlsx" << page << "200 Error";
        QTest::newRow("KTP statement") << "KTP statement" << ktp << page << "200 Error";
        QTest::newRow("KTP bulk result") << "KTP bulk result" << ktp << page << "200 Error";
        QTest::newRow("NPWP result") << "NPWP result" << "POST /npwp-verification/pdf-summary/by-ids" << page << "200 Error";
        QTest::newRow("Excel result") << "Excel result" << "GET /pefindo/download/analysis/excel" << page << "200 Error";
        QTest::newRow("PDF result") << "PDF result" << "GET /pefindo/download/pdf-file" << page << "200 Error";
        QTest::newRow("bill ZIP") << "bill ZIP" << "GET /billable-invoice/download/zip" << page << "200 Error";
        QTest::newRow("consent documents") << "consent documents" << approval << created << "201 Error";
        QTest::newRow("package documents") << "package documents" << approval << created << "201 Error";
        QTest::newRow("sign-in page, its title as text") << "bill ZIP" << "GET /billable-invoice/download/zip" << signIn << "Masuk & Verifikasi Proxy";
        QTest::newRow("page typed as the file") << "LBBPR ZIP" << "GET /lbbpr/download" << disguised << "Akses Diblokir";
        QTest::newRow("JSON answer") << "KTP statement" << ktp << json << "Sesi gateway berakhir";
        // The body starts like a PDF and has no title to quote, so no server words are expected.
        // It is still refused because of its type.
        QTest::newRow("file typed as a page") << "PDF result" << "GET /pefindo/download/pdf-file" << typedAsPage << "";
        // clang-format on
    }
    // The expected text is put together as the popup shows it: the sentence that no file came and,
    // if the page had words of its own, a blank and the sentence that quotes them. For the JSON
    // row, the quoted part is "Sesi gateway berakhir".
    void aPageInPlaceOfTheFileIsRefused()
    {
        QFETCH(QString, flow);
        QFETCH(QString, route);
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, said);
        QString text = copy("download_not_a_file");
        if (!said.isEmpty())
            text += QLatin1Char(' ') + copy("failure.server_said").replace("{reason}", said);
        failedDownload(flow,
                       route,
                       true,
                       QStringLiteral("serverErrorPopup"),
                       QStringLiteral("^could not fetch "),
                       failure,
                       text);
    }

    // A download the server refused (a 4xx with its reason) tells that
    // reason, whichever repository fetched it, where "try again later" would
    // not help; a 403 says there is no access (and the server's word), a
    // bare 404 that the file was not found, never the unexpected error.
    void aRefusedDownloadTellsTheServersReason_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("status");
        // When false, the answer carries the bare status without a readable reason, so the text
        // must come from the translations alone.
        QTest::addColumn<bool>("withReason");
        QTest::addColumn<QString>("shown");
        const QString approval = QStringLiteral("POST /app-approval/download-pdf");
        // The popup depends on the status: 400 and 404 use this one, and 403 uses the one for
        // missing access.
        const QString refusal = QStringLiteral("refusalPopup");
        const QString forbidden = QStringLiteral("forbiddenPopup");
        // clang-format off
        QTest::newRow("LBBPR ZIP") << "LBBPR ZIP" << "GET /lbbpr/download" << 400 << true << refusal;
        QTest::newRow("bill ZIP") << "bill ZIP" << "GET /billable-invoice/download/zip" << 400 << true << refusal;
        QTest::newRow("consent documents") << "consent documents" << approval << 400 << true << refusal;
        QTest::newRow("package documents") << "package documents" << approval << 400 << true << refusal;
        QTest::newRow("KTP statement") << "KTP statement" << "POST /identity-verification/pdf-summary/by-ids" << 400 << true << refusal;
        QTest::newRow("PDF result") << "PDF result" << "GET /pefindo/download/pdf-file" << 400 << true << refusal;
        QTest::newRow("LBBPR ZIP, no access") << "LBBPR ZIP" << "GET /lbbpr/download" << 403 << true << forbidden;
        QTest::newRow("consent documents, no access") << "consent documents" << approval << 403 << true << forbidden;
        QTest::newRow("bill ZIP, no access") << "bill ZIP" << "GET /billable-invoice/download/zip" << 403 << false << forbidden;
        QTest::newRow("bill ZIP, not found") << "bill ZIP" << "GET /billable-invoice/download/zip" << 404 << false << refusal;
        QTest::newRow("PDF result, not found") << "PDF result" << "GET /pefindo/download/pdf-file" << 404 << false << refusal;
        // clang-format on
    }
    // The expected text starts as the server's reason and is replaced for two statuses. A 400
    // shows the reason alone, a 403 shows the access sentence with the reason quoted after it if
    // there is one, and a 404 shows the not-found sentence.
    void aRefusedDownloadTellsTheServersReason()
    {
        QFETCH(QString, flow);
        QFETCH(QString, route);
        QFETCH(int, status);
        QFETCH(bool, withReason);
        QFETCH(QString, shown);
        const QString reason = QStringLiteral("Periode belum lengkap");
        QString text = reason;
        if (status == 403) {
            text = copy("access_denied_message");
            if (withReason)
                text += QLatin1Char(' ') + copy("failure.server_said").replace("{reason}", reason);
        } else if (status == 404) {
            text = copy("failure.not_found");
        }
        // The code in the JSON error is the status followed by a fixed tail, so a 400 gives
        // "400000001". Rows without a reason use the plain status answer.
        const FailureSwitch failure =
            withReason
                ? FailureSwitch::jsonError(status, QString::number(status) + "000001", reason)
                : FailureSwitch::withStatus(status);
        failedDownload(
            flow, route, true, shown, QStringLiteral("^could not fetch "), failure, text);
    }

    // A file far past what stays in memory while it arrives goes from the
    // client's kept copy to the chosen file byte for byte, with nothing left
    // beside it.
    void aLargeDownloadIsSavedWhole_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("route");
        // Sent as the answer's content type, and also used to choose the opening bytes of the
        // body. Anything other than application/pdf gets the ZIP opening, which suits the
        // spreadsheet template too, since an .xlsx file is a ZIP package.
        QTest::addColumn<QByteArray>("type");
        // clang-format off
        QTest::newRow("LBBPR ZIP") << "LBBPR ZIP" << "GET /lbbpr/download" << QByteArray("application/zip");
        QTest::newRow("bill ZIP") << "bill ZIP" << "GET /billable-invoice/download/zip" << QByteArray("application/zip");
        QTest::newRow("consent documents") << "consent documents" << "POST /app-approval/download-pdf" << QByteArray("application/pdf");
        QTest::newRow("KTP bulk result") << "KTP bulk result" << "POST /identity-verification/pdf-summary/by-ids" << QByteArray("application/pdf");
        QTest::newRow("PDF result") << "PDF result" << "GET /pefindo/download/pdf-file" << QByteArray("application/pdf");
        QTest::newRow("template") << "NPWP template" << "GET /guides/template_verifikasi_npwp_massal.xlsx" << QByteArray("application/octet-stream");
        // clang-format on
    }
    // The backend sends a body built here, so the saved file can be compared with the exact bytes
    // that were sent, whichever flow fetched them.
    void aLargeDownloadIsSavedWhole()
    {
        QFETCH(QString, flow);
        QFETCH(QString, route);
        QFETCH(QByteArray, type);
        // Bytes that are not all alike, so that a cut or shifted copy shows.
        QByteArray bytes(3 * 1024 * 1024 + 5, Qt::Uninitialized);
        // The term i * 7 alone would repeat every 256 bytes, and i / 251 breaks that pattern.
        // Position 1000 holds 7000 + 3, which is 91 as a byte, while position 1256 holds 8792 + 5,
        // which is 93. A copy shifted by 256 bytes therefore differs.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 + i / 251);
        // Opening as a file of its kind does, or it is not saved at all.
        const QByteArray signature =
            type == "application/pdf" ? QByteArray("%PDF-") : QByteArray("PK\x03\x04", 4);
        // Overwrites as many bytes as the signature has, so the total size stays the same.
        bytes.replace(0, signature.size(), signature);
        // The status the route answers a success with.
        const int status = flow == QLatin1String("consent documents") ? 201 : 200;
        // Set before start(), since the flow may send its request as soon as its button is
        // pressed.
        backend().switches().set(route.section(u' ', 0, 0),
                                 route.section(u' ', 1),
                                 FailureSwitch::cannedBody(status, bytes, type));
        AnsweringChooser chooser;
        SaveFileChooser::install(&chooser);
        // Declared after the chooser, so it runs before the chooser is destroyed. The installed
        // pointer therefore never outlives the object, even when a check returns early.
        const auto restore = qScopeGuard([] { SaveFileChooser::install(nullptr); });
        // A folder of its own, not m_dir, because the last check lists everything in it and files
        // of other rows would spoil that.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        chooser.answer = folder.filePath(QStringLiteral("chosen.bin"));
        QVERIFY(start(flow));
        // Exactly one question is expected. The chooser answers at once, so the write follows
        // without a dialog.
        QTRY_COMPARE(chooser.asked, 1);
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
        QTRY_COMPARE(QFileInfo(*chooser.answer).size(), bytes.size());
        QFile saved(*chooser.answer);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll() == bytes);
        // Hidden entries are listed too, so a temporary file left next to the saved one would show
        // up here.
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("chosen.bin")});
    }

private:
    // Shared by the failure tests: runs one flow to its failure, checks what the user sees,
    // dismisses it, then checks the disk, the backend's log and the app's warnings. A failed check
    // returns only from this helper and not from its caller, so the callers use it as their last
    // step.
    void failedDownload(const QString &flow,
                        const QString &route,
                        bool fetchFails,
                        const QString &shown,
                        const QString &logged,
                        const FailureSwitch &failure,
                        const QString &popupText) // as shown; empty: not checked
    {
        AnsweringChooser chooser;
        SaveFileChooser::install(&chooser);
        const auto restore = qScopeGuard([] { SaveFileChooser::install(nullptr); });
        // A folder that is not there: the write fails after the dialog.
        chooser.answer = m_dir.filePath(QStringLiteral("gone/") + flow + QStringLiteral(".bin"));
        // When the write is meant to fail, no switch is set and the backend delivers the file as
        // usual.
        if (fetchFails)
            backend().switches().set(route.section(u' ', 0, 0), route.section(u' ', 1), failure);
        // The list is static and still holds the lines of the previous row, so it is emptied
        // before the hook goes in.
        s_warnings.clear();
        s_nextHandler = qInstallMessageHandler(collectWarnings);
        // Puts the former handler back on every way out, including an early return from a failed
        // check.
        const auto unhook = qScopeGuard([] { qInstallMessageHandler(s_nextHandler); });
        QVERIFY(start(flow));
        // What the page holds open (its popup, the letter), the veil aside.
        const int open = m_window->layer->count() -
                         (FullScreenLoading::isShowing(m_window->window.get()) ? 1 : 0);

        // Each message as the user sees it, for the eye.
        const auto picture = [this] {
            // The picture is named after the data row, so each row has its own file. The folder is
            // created first because saving does not create it.
            QDir().mkpath(QStringLiteral(FLOWS_RENDER_DIR));
            return m_window->window->grab().save(QStringLiteral(FLOWS_RENDER_DIR "/") +
                                                 QString::fromLatin1(QTest::currentDataTag()) +
                                                 QStringLiteral(".png"));
        };
        // The ending of the expected name chooses the branch. "serverErrorPopup" is looked up as a
        // widget, while "amr_setting.error.download_failed" is a translation key whose text must
        // appear in a toast.
        if (shown.endsWith(QLatin1String("Popup"))) {
            PopupConfirm *popup = nullptr;
            // An endless answer is read to the download limit first: seconds
            // on a busy machine.
            QVERIFY(QTest::qWaitFor([&] { return (popup = m_window->find<PopupConfirm>(shown)); },
                                    30000));
            QTRY_VERIFY(popup->isVisible());
            // The text label is found by the popup's name with "Text" added, for example
            // serverErrorPopupText.
            if (!popupText.isEmpty())
                QCOMPARE(m_window->find<QLabel>(shown + QStringLiteral("Text"))->text(), popupText);
            QVERIFY(picture());
            // An outcome ignores clicks for as long as a double-click takes.
            QTRY_VERIFY(!ClickHold::isHolding(popup));
            QTest::mouseClick(popup->button(), Qt::LeftButton);
            // The popup may take a moment to go away after the click, so its absence is polled
            // for.
            QTRY_VERIFY(!m_window->find<PopupConfirm>(shown));
        } else {
            QTRY_VERIFY(ToastHelper::current());
            QCOMPARE(ToastHelper::current()->message(), copy(shown.toLatin1().constData()));
            // The veil must be gone before the picture is taken, or it would cover the message.
            QTRY_VERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
            QVERIFY(picture());
        }
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
        // The bytes are fetched before the path is asked for. A failed fetch therefore means no
        // question at all, and a failed write means exactly one.
        QCOMPARE(chooser.asked, fetchFails ? 0 : 1);
        QVERIFY(!QFileInfo::exists(*chooser.answer));
        // At least one request is required and not exactly one, so a repeated request does not
        // fail the row. It proves that the failure came from the expected route.
        QVERIFY(backend().log().count(route.section(u' ', 0, 0), route.section(u' ', 1)) >= 1);
        // What the screen had open is still there, and nothing else.
        QCOMPARE(m_window->layer->count(), open);
        const QRegularExpression line(logged);
        const QStringList lines = s_warnings.filter(line);
        // Only lines that match the pattern are counted, so other warnings do not disturb the
        // count. If it is not 1, all collected lines are printed.
        QVERIFY2(lines.size() == 1, qPrintable(s_warnings.join(u'\n')));
        // Looks at every collected warning and not just the matching one, so the temporary
        // folder's path must not appear in any of them.
        for (const QString &warning : std::as_const(s_warnings))
            QVERIFY2(!warning.contains(m_dir.path()), qPrintable(warning));
    }

private Q_SLOTS:
    // A download whose server stops sending halfway ends once nothing has
    // moved for the stall limit, on the timer seam's clock: the connection
    // popup, and the popup it came from can download again.
    void aStalledDownloadEnds()
    {
        constexpr int kLimitMs = 4000;
        const QString route = QStringLiteral("/identity-verification/pdf-summary/by-ids");
        AnsweringChooser chooser;
        SaveFileChooser::install(&chooser);
        // Two global settings are restored together, the chooser and the transfer limit, so that a
        // failure halfway does not leave the short limit to later tests.
        const auto restore = qScopeGuard([] {
            SaveFileChooser::install(nullptr);
            ApiTransferTimeout::set(ApiTransferTimeout::kDefaultMs);
        });
        chooser.answer = m_dir.filePath(QStringLiteral("hasil.pdf"));
        // Takes over the timers before the limit is set and the download starts, so the stall is
        // measured on this clock and not in real time.
        ManualTimers timers;
        ApiTransferTimeout::set(kLimitMs);
        // Held far longer than the test runs; the server's stop ends the hold.
        backend().switches().set("POST", route, FailureSwitch::stallMidBody(120000));
        QVERIFY(start(QStringLiteral("KTP bulk result")));
        auto *popup = m_window->find<HasilKolektifKtpPopup>("ktpBulkResultPopup");
        QVERIFY(popup);
        // The headers and half the body are on their way; then nothing.
        QTRY_VERIFY(backend().log().count("POST", route) == 1 &&
                    backend().log().last("POST", route)->responseStatus == 200);
        // No time has passed on the manual clock yet, so the download must still be running and,
        // as checked next, no failure may be shown.
        QVERIFY(popup->vm()->isDownloading());

        QVERIFY(!m_window->find<PopupConfirm>("connectionErrorPopup"));

        // Time moves a quarter of the limit at a turn, until the popup shows:
        // never before the limit has passed without progress.
        PopupConfirm *failure = nullptr;
        // The comma expression moves the clock by 1000 ms and then looks for the popup, once per
        // poll. The real pauses between polls let network events run. The outer brackets make it a
        // single macro argument.
        QTRY_VERIFY((timers.advance(kLimitMs / 4),
                     (failure = m_window->find<PopupConfirm>("connectionErrorPopup"))));
        QVERIFY(timers.now() >= kLimitMs);
        QCOMPARE(m_window->find<QLabel>("connectionErrorPopupText")->text(),
                 copy("request_timeout"));
        // The stall came while bytes were still being fetched, so the user was never asked for a
        // path.
        QCOMPARE(chooser.asked, 0);
        // The hold that ignores early clicks runs on the same manual clock. It has to be moved
        // past that time, or the click below would have no effect.
        timers.advance(ClickHold::holdMs());
        QTest::mouseClick(failure->button(), Qt::LeftButton);
        QTRY_VERIFY(!popup->vm()->isDownloading());
        QTRY_VERIFY(!m_window->find<PopupConfirm>("connectionErrorPopup"));

        // The popup stays usable: the next try goes through and writes the file.
        m_window->find<Button>("ktpBulkResultDownload")->click();
        QTRY_VERIFY(QFileInfo(*chooser.answer).size() > 0);
        QTRY_VERIFY(!popup->vm()->isDownloading());
        // One request that stalled and one that succeeded. A higher count would mean that the app
        // had repeated a request by itself.
        QCOMPARE(backend().log().count("POST", route), 2);
    }
};

QTEST_MAIN(TestFileDialogFlows)
#include "tst_file_dialog_flows.moc"
