// Each flow that asks for a file, driven through Qt's own file dialog as a user
// would: the dialog opens with its own title, file types and Indonesian labels,
// the path is typed and accepted, and the flow ends with its outcome in view.
// The other tests answer the choosers with fakes that open no window; these
// catch what only a real dialog does (it closes popups, it takes the focus).
#include "app/components/global/global_layout.h"
#include "app/components/shared/file_picker/file_dropzone.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/verification/bulk_submission_vm.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/analisa_ktp_detail_popup.h"
#include "app/screen/analisa_ktp/submission_ktp/step_one/submission_ktp_step_one_vm.h"
#include "app/screen/analisa_ktp/submission_ktp/submission_ktp_main_screen.h"
#include "app/screen/analisa_npwp/submission_npwp/submission_npwp_screen.h"
#include "app/screen/analisa_npwp/submission_npwp/submission_npwp_vm.h"
#include "app/screen/credit_report/credit_report_upload_screen.h"
#include "app/screen/lbbpr/lbbpr_list/lbbpr_list_screen.h"
#include "app/screen/lbbpr/lbbpr_list/lbbpr_list_vm.h"
#include "app/widgets/button.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/backend_test_environment.h"
#include "support/real_file_dialog.h"
#include "support/signed_in_window.h"
#include "support/upload_form_fixture.h"
#include "system/services/app_local_storage.h"
#include "utils/picked_file_notifier.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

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

class TestFileDialogFlows : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<SignedInWindow> m_window;
    std::unique_ptr<QObject> m_owned; // the view model of the page under test
    QTemporaryDir m_dir;

    void prepare() override
    {
        const SampleUser admin = env().admin();
        env().signIn(admin);
        AppLocalStorage &s = store();
        const SampleData data = backend().withData([](const SampleData &d) { return d; });
        QCoro::waitFor(s.saveBizId(data.bank.bizId));
        QCoro::waitFor(s.saveBizName(data.bank.bizName));
        QCoro::waitFor(s.saveBankCode(data.bank.bankCode));
        QCoro::waitFor(s.saveUserId(admin.userId));
        QCoro::waitFor(s.saveUserName(admin.userName));
        QCoro::waitFor(s.saveUserEmail(admin.email));
        for (const char *code :
             {"VERIFIKASI_KTP", "VERIFIKASI_NPWP", "ANALISA_SKOR_KREDIT_PEFINDO"})
            s.saveAppIdByCode(QLatin1String(code), data.appByCode(QLatin1String(code))->appId);
        s.saveAppIdByCode(QStringLiteral("LBBPR"), QStringLiteral("app-lbbpr"));
        backend().withData([](SampleData &d) {
            d.lbbpr = LbbprSampleData::standard();
            d.idChecks = IdVerificationSamples();
            d.creditBureaus.clear();
        });
        m_window = std::make_unique<SignedInWindow>(QSize(1366, 900));
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return {};
        return path;
    }

    // Opens the flow's page and asks for the file as its user would; false when
    // the page did not come up.
    bool start(const QString &flow)
    {
        if (flow == "LBBPR ZIP") {
            auto *vm = new LbbprListVM;
            m_owned.reset(vm);
            GlobalLayout *page = LbbprListScreen::page(vm);
            auto *screen = page->findChild<LbbprListScreen *>();
            if (!screen || !m_window->show(page))
                return false;
            if (!QTest::qWaitFor(
                    [screen, vm] { return !screen->isLoading() && !vm->rows().isEmpty(); }))
                return false;
            QTest::mouseClick(m_window->find<QAbstractButton>("lbbprZipButton0"), Qt::LeftButton);
            return true;
        }
        if (flow == "KTP statement") {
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
            if (!m_window->show(new QWidget))
                return false;
            auto *popup = new AnalisaKtpDetailPopup(id);
            m_window->layer->showDialog(popup);
            if (!QTest::qWaitFor([this] { return m_window->find<Button>("ktpDetailDownload"); }))
                return false;
            if (!QTest::qWaitFor(
                    [this] { return !FullScreenLoading::isShowing(m_window->window.get()); }))
                return false;
            m_window->find<Button>("ktpDetailDownload")->click();
            return true;
        }
        if (flow == "NPWP template" || flow == "NPWP spreadsheet") {
            auto *screen = new AjukanVerifikasiNpwpScreen;
            if (!m_window->show(screen))
                return false;
            m_window->find<RadioButtonGroup>("npwpVerificationType")->options().at(1)->click();
            QCoreApplication::processEvents();
            if (flow == "NPWP spreadsheet") {
                m_window->find<FilePickerComponent>("npwpBulkPicker")->pickFile();
                return true;
            }
            auto *row = m_window->find<QWidget>("npwpBulkGuideLinkRow");
            if (!row)
                return false;
            Q_EMIT row->findChildren<QLabel *>().last()->linkActivated(QStringLiteral("template"));
            return true;
        }
        if (flow == "KTP photo") {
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
            LbbprUploadPopup::open(page, QStringLiteral("Maret, 2024"), [] {});
            auto *popup = m_window->find<LbbprUploadPopup>("lbbprUploadPopup");
            // Its month and file list first, as a user sees them.
            if (!popup || !QTest::qWaitFor([this, popup] {
                    return !popup->isLoading() && backend().log().count("GET", "/lbbpr") == 1;
                }))
                return false;
            m_window->find<FileDropzone>("lbbprPopupDropzone")->pickFile();
            return true;
        }
        return false;
    }

    // What the flow shows or keeps once the chosen file went its way.
    bool finished(const QString &flow, const QString &path)
    {
        if (flow == "NPWP spreadsheet") {
            auto *screen = m_window->window->findChild<AjukanVerifikasiNpwpScreen *>();
            return QTest::qWaitFor(
                [screen] { return screen->viewModel()->bulk()->isFilePicked(); });
        }
        if (flow == "KTP photo") {
            auto *screen = m_window->window->findChild<SubmissionKtpMainScreen *>();
            return QTest::qWaitFor([screen, path] {
                const std::optional<PickedFile> &picked = screen->stepOneVm()->ktpFile()->value();
                return picked && picked->path == path;
            });
        }
        if (flow == "credit report files") {
            auto *vm = static_cast<AnalisaPefindoUploadVm *>(m_owned.get());
            return QTest::qWaitFor([vm, path] {
                return vm->files().rows().size() == 1 &&
                       vm->files().rows().constFirst().filePath == path;
            });
        }
        if (flow == "LBBPR upload")
            return QTest::qWaitFor(
                [this] { return backend().log().count("POST", "/lbbpr/upload") == 1; });
        // A save: the file is written where the user typed.
        return QTest::qWaitFor(
            [path] { return QFile::exists(path) && QFileInfo(path).size() > 0; });
    }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        m_owned.reset();
    }

    void theRealDialogCompletesTheFlow_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("title");       // its translation key
        QTest::addColumn<QStringList>("filters"); // type key "|" patterns
        QTest::addColumn<QString>("answer");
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
        // clang-format on
    }
    void theRealDialogCompletesTheFlow()
    {
        QFETCH(QString, flow);
        QFETCH(bool, saving);
        QFETCH(QString, title);
        QFETCH(QStringList, filters);
        QFETCH(QString, answer);
        QFETCH(QByteArray, content);
        RealFileDialogs dialogs;
        const QString path = saving ? m_dir.filePath(answer) : file(answer, content);
        QVERIFY(!path.isEmpty());
        QVERIFY(start(flow));

        QFileDialog *dialog = RealFileDialogs::waitForDialog();
        QVERIFY2(dialog, "no file dialog came up");
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->windowTitle(), copy(title.toLatin1().constData()));
        QCOMPARE(dialog->acceptMode(), saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (!filters.isEmpty()) {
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

        QVERIFY(RealFileDialogs::answer(path));
        QVERIFY2(finished(flow, path), qPrintable(flow + " did not finish"));
    }
};

QTEST_MAIN(TestFileDialogFlows)
#include "tst_file_dialog_flows.moc"
