#include "amr_test_fixture.h"
#include "app/components/shared/alert_dialog/leave_confirmation_dialog.h"
#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/components/shared/file_picker/file_dropzone.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_password.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/screen/analisa_mutasi_rekening/upload/esensial/analisa_mutasi_rekening_esensial_upload_mutation_screen.h"
#include "app/screen/analisa_mutasi_rekening/upload/esensial/analisa_mutasi_rekening_esensial_upload_mutation_vm.h"
#include "app/screen/credit_report/credit_report_upload_screen.h"
#include "app/widgets/button.h"
#include "app/widgets/talert_notification.h"
#include "app/widgets/ttext_heading.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/signed_in_window.h"
#include "support/stray_clicks.h"
#include "support/test_support.h"
#include "support/upload_form_fixture.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_analytics_service.h"
#include "system/state/context_manager.h"
#include "system/upload/credit_report_upload.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace AmrTest;

namespace {

using Vm = AnalisaMutasiRekeningEsensialUploadMutationVm;
using Screen = AnalisaMutasiRekeningEsensialUploadMutationScreen;

constexpr qint64 kLimit = 10'485'760;

// A stored sample PDF (see the README beside them).
QByteArray sample(const QString &name)
{
    QFile file(QStringLiteral(PDF_SAMPLES_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The outside PDFs and the page counts two outside tools gave for them.
QString vectorsDir()
{
    return QStringLiteral(PDF_VECTORS_DIR);
}

struct VectorCount
{
    QString file;
    int qpdf = 0;
    int pdfinfo = 0;
};

QList<VectorCount> vectorCounts()
{
    QList<VectorCount> counts;
    QFile tsv(vectorsDir() + QStringLiteral("/page-counts.tsv"));
    if (!tsv.open(QIODevice::ReadOnly))
        return counts;
    const QList<QByteArray> lines = tsv.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cells = lines.at(i).split('\t');
        if (cells.size() >= 3)
            counts.append(
                {QString::fromUtf8(cells.at(0)), cells.at(1).toInt(), cells.at(2).toInt()});
    }
    return counts;
}

// The drop of one file: its name and size (a PDF sample heads it when it is one).
struct DropFile
{
    QString name;
    qint64 size;
};

} // namespace

Q_DECLARE_METATYPE(QList<DropFile>)
Q_DECLARE_METATYPE(QList<UploadBerkasListError>)

/*
 * The Esensial upload form against the substitute backend: the drop checks,
 * the submit button's rules, whole submissions with their requests, popups
 * and analytics, and the ways a submission can fail.
 */
class TestAmrEsensialUpload : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Vm> m_vm;
    std::unique_ptr<AnalisaMutasiRekeningSettingVm> m_setting;
    std::unique_ptr<SignedInWindow> m_window;
    Screen *m_screen = nullptr;

    void prepare() override
    {
        CreditReportUploadScreen::installPdfPageCounter();
        ContextManager::resetForTests();
        AppAnalyticsService::instance().resetForTests();
        signIn(env());
        // The backend's data outlive a test: its switches of the last one go.
        backend().withData([](SampleData &d) {
            d.bankStatements.failUploadAt = 0;
            d.bankStatements.sessionWithoutId = false;
        });
        const SampleUser admin = env().admin();
        QCoro::waitFor(AppAnalyticsService::instance().init(QStringLiteral("proj")));
        QCoro::waitFor(AppAnalyticsService::instance().setUserId(admin.userId));
        m_dir = std::make_unique<QTemporaryDir>();
        m_window.reset();
        m_vm = std::make_unique<Vm>();
        m_setting = std::make_unique<AnalisaMutasiRekeningSettingVm>();
        backend().log().clear();
    }

    // The form in a window, entered: the bank list is in.
    bool open(QSize size = {1366, 768})
    {
        m_window = std::make_unique<SignedInWindow>(size);
        m_screen = new Screen(m_vm.get(), m_setting.get());
        if (!m_window->show(m_screen))
            return false;
        return QTest::qWaitFor([this] { return !m_vm->bankList().isEmpty(); });
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        return TestSupport::writeFile(*m_dir, name, bytes);
    }

    // A file of exactly that size (sparse: only its length is read by the checks).
    QString sized(const QString &name, qint64 size)
    {
        const QString path = m_dir->filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(size))
            return {};
        return path;
    }

    void drop(const QStringList &paths)
    {
        dropOnZone(m_window->find<FileDropzone>(QStringLiteral("uploadDropzone")), paths);
    }

    // n small PDFs dropped at once.
    void dropPdfs(int n, const QString &prefix = QStringLiteral("mutasi"))
    {
        QStringList paths;
        for (int i = 0; i < n; ++i)
            paths << file(QStringLiteral("%1-%2.pdf").arg(prefix).arg(i + 1),
                          sample(QStringLiteral("report_3_pages.pdf")));
        drop(paths);
    }

    QLineEdit *sessionName() const
    {
        return m_window->find<Input>(QStringLiteral("sessionNameInput"))->lineEdit();
    }
    QString sessionMessage() const
    {
        auto *input = m_window->find<Input>(QStringLiteral("sessionNameInput"));
        return input->errorLabel()->isVisible() ? input->errorLabel()->text() : QString();
    }
    Button *submit() const { return m_window->find<Button>(QStringLiteral("uploadSubmitButton")); }
    Select *bank(int row) const
    {
        return m_window->find<Select>(QStringLiteral("rowBank%1").arg(row));
    }
    QString bankName(int i) const { return m_vm->bankList().at(i); }

    void chooseBanks()
    {
        for (int row = 0; row < m_vm->files().rows().size(); ++row)
            bank(row)->choose(bankName(row % m_vm->bankList().size()));
    }

    QWidget *resultPopup() const { return m_window->find<QWidget>("uploadResultPopup"); }
    QString resultText() const
    {
        return m_window->find<TtextHeading>(QStringLiteral("uploadResultHeading"))->text();
    }

    // The events sent to the analytics API, by name, with their properties.
    QList<QJsonObject> events(const QString &name)
    {
        QList<QJsonObject> found;
        for (const RecordedRequest &r : backend().log().find("POST", "/track")) {
            for (const QJsonValue &e : r.jsonDocument().array()) {
                if (e.toObject().value("event").toString() == name)
                    found << e.toObject().value("properties").toObject();
            }
        }
        return found;
    }

    // The form filled: a name, the files with a bank each and their passwords.
    void fill(const QString &name, const QStringList &paths, const QStringList &passwords = {})
    {
        QTest::keyClicks(sessionName(), name);
        drop(paths);
        QTRY_COMPARE(m_vm->files().rows().size(), paths.size());
        chooseBanks();
        for (int i = 0; i < passwords.size(); ++i) {
            if (!passwords.at(i).isEmpty())
                QTest::keyClicks(
                    m_window->find<InputPassword>(QStringLiteral("rowPassword%1").arg(i))
                        ->lineEdit(),
                    passwords.at(i));
        }
        QTRY_VERIFY(!submit()->params().isDisabled);
    }

    void submitAndWait()
    {
        QTest::mouseClick(submit(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(resultPopup(), 20000);
        QTRY_VERIFY(!m_screen->isLoading());
    }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        AppNavigator::instance().setLeaveConfirmation(nullptr);
    }

    // Bank names that do not come are told, in any of the ways they fail, and
    // asked for again on request; an expired session takes the sign-out path.
    void bankListFailureIsTold_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        // The copy's key and the status it names; no key: the session-expired popup.
        // The copy is read in the test itself, once the window has loaded it.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("status");
        QTest::newRow("500") << FailureSwitch::withStatus(500) << "load_failed.server"
                             << "500";
        QTest::newRow("401") << FailureSwitch::withStatus(401) << QString() << QString();
        QTest::newRow("malformed")
            << FailureSwitch::malformedBody(200) << "load_failed.unreadable" << QString();
        QTest::newRow("html") << FailureSwitch::htmlBody(502) << "load_failed.server"
                              << "502";
        QTest::newRow("drop") << FailureSwitch::drop().always() << "load_failed.connection"
                              << QString();
    }
    void bankListFailureIsTold()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, key);
        QFETCH(QString, status);
        backend().switches().set("GET", "/bank-statement/bank-names", failure);
        m_window = std::make_unique<SignedInWindow>();
        m_screen = new Screen(m_vm.get(), m_setting.get());
        QVERIFY(m_window->show(m_screen));
        if (key.isEmpty()) {
            QTRY_VERIFY(m_window->find<QWidget>("unauthorizedPopup"));
            return;
        }
        QTRY_VERIFY(m_window->find<QWidget>("amrBankListFailure"));
        QString text = AppCopy::instance().tr(key);
        if (!status.isEmpty())
            text.replace("{status}", status);
        QCOMPARE(m_window->find<QLabel>("amrBankListFailureText")->text(), text);
        QVERIFY(m_vm->bankList().isEmpty());
        backend().switches().clear("GET", "/bank-statement/bank-names");
        m_window->find<QAbstractButton>("amrBankListFailureRetry")->click();
        QTRY_VERIFY(!m_vm->bankList().isEmpty());
        QVERIFY(!m_window->find<QWidget>("amrBankListFailure"));
    }

    // The checks of one drop, onto rows already listed: the count counts both, a file at
    // the size limit passes and one byte more fails, the extension is read lower-cased
    // from the whole path; the count alert comes first, then each file's type before its
    // size. Any alert rejects the whole drop.
    void dropChecks_data()
    {
        QTest::addColumn<int>("listed");
        QTest::addColumn<QList<DropFile>>("files");
        QTest::addColumn<QList<UploadBerkasListError>>("alerts");
        using E = AmrUploadBerkasErrorType;
        const auto pdf = [](const char *name, qint64 size = 1024) {
            return DropFile{QString::fromLatin1(name), size};
        };
        // clang-format off
        QTest::newRow("30 in all") << 29 << QList{pdf("a.pdf")} << QList<UploadBerkasListError>{};
        QTest::newRow("31 in all") << 29 << QList{pdf("a.pdf"), pdf("b.pdf")}
                                   << QList<UploadBerkasListError>{{QString(), E::fileCount}};
        QTest::newRow("31 in one drop") << 0 << QList<DropFile>() /* filled below */
                                        << QList<UploadBerkasListError>{{QString(), E::fileCount}};
        QTest::newRow("at the size limit") << 0 << QList{pdf("batas.pdf", kLimit)}
                                           << QList<UploadBerkasListError>{};
        QTest::newRow("one byte over") << 0 << QList{pdf("lebih.pdf", kLimit + 1)}
                                       << QList<UploadBerkasListError>{{"lebih.pdf", E::fileSize}};
        QTest::newRow("capital PDF") << 0 << QList{pdf("MUTASI.PDF")} << QList<UploadBerkasListError>{};
        QTest::newRow("pdf then zip") << 0 << QList{pdf("mutasi.pdf.zip")}
                                      << QList<UploadBerkasListError>{{"mutasi.pdf.zip", E::fileType}};
        QTest::newRow("no extension") << 0 << QList{pdf("mutasi")}
                                      << QList<UploadBerkasListError>{{"mutasi", E::fileType}};
        QTest::newRow("empty file") << 0 << QList{pdf("kosong.pdf", 0), pdf("isi.pdf")}
                                    << QList<UploadBerkasListError>{{"kosong.pdf", E::fileEmpty}};
        QTest::newRow("neither PDF nor small") << 0 << QList{pdf("foto.jpg", kLimit + 1)}
            << QList<UploadBerkasListError>{{"foto.jpg", E::fileType}, {"foto.jpg", E::fileSize}};
        QTest::newRow("count, then each file in order")
            << 28 << QList{pdf("foto.png"), pdf("ok.pdf"), pdf("besar.pdf", kLimit + 1)}
            << QList<UploadBerkasListError>{{QString(), E::fileCount},
                                            {"foto.png", E::fileType},
                                            {"besar.pdf", E::fileSize}};
        // clang-format on
    }
    void dropChecks()
    {
        QFETCH(int, listed);
        QFETCH(QList<DropFile>, files);
        QFETCH(QList<UploadBerkasListError>, alerts);
        if (QByteArray(QTest::currentDataTag()) == "31 in one drop") {
            for (int i = 0; i < 31; ++i)
                files << DropFile{QStringLiteral("satu-%1.pdf").arg(i), 1024};
        }
        QVERIFY(open());
        if (listed > 0) {
            dropPdfs(listed, QStringLiteral("lama"));
            QTRY_COMPARE(m_vm->files().rows().size(), listed);
        }
        QStringList paths;
        for (const DropFile &f : files)
            paths << sized(f.name, f.size);
        drop(paths);
        QCOMPARE(m_vm->files().errors(), alerts);
        QCOMPARE(m_vm->files().rows().size(), listed + (alerts.isEmpty() ? files.size() : 0));
        QVERIFY(!FullScreenLoading::isShowing(m_screen));
        // One alert line per error, in order, the file name in bold.
        for (int i = 0; i < alerts.size(); ++i) {
            auto *alert =
                m_window->find<TalertNotification>(QStringLiteral("uploadAlert%1").arg(i));
            QVERIFY(alert);
            QString shown;
            for (const QLabel *text : alert->findChildren<QLabel *>())
                shown += text->text();
            if (!alerts.at(i).fileName.isEmpty())
                QVERIFY2(shown.contains("<b>" + alerts.at(i).fileName + "</b>"), qPrintable(shown));
        }
        QVERIFY(!m_window->find<TalertNotification>(
            QStringLiteral("uploadAlert%1").arg(alerts.size())));
        // The next good drop clears the alerts.
        if (!alerts.isEmpty() && listed < 30) {
            drop({file("baru.pdf", sample("report_3_pages.pdf"))});
            QVERIFY(m_vm->files().errors().isEmpty());
            QCOMPARE(m_vm->files().rows().last().number, listed + 1);
        }
    }

    // The rows show the file's own name; the folders above it go nowhere.
    void rowsShowTheFileNameOnly()
    {
        QVERIFY(open());
        QVERIFY(QDir(m_dir->path()).mkpath("rumah/arsip.2024"));
        const QString path = file("rumah/arsip.2024/Mutasi Jan.pdf", sample("report_3_pages.pdf"));
        drop({path});
        QTRY_COMPARE(m_vm->files().rows().size(), 1);
        QCOMPARE(m_vm->files().rows().at(0).fileName, QStringLiteral("Mutasi Jan.pdf"));
        // A file without an extension inside a folder whose name holds a dot fails on type.
        drop({sized("rumah/arsip.2024/mutasi", 10)});
        QCOMPARE(m_vm->files().errors(),
                 (QList<UploadBerkasListError>{{"mutasi", AmrUploadBerkasErrorType::fileType}}));
    }

    // The submit button's rules: adding rows disables it (a new row has no bank); the form
    // check enables it once every field passes; removing rows enables it exactly when rows
    // remain and all have a bank, the session name aside.
    void buttonRules_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("unfinished");
        // Steps: name:<text>, drop:<n>, bank:<row>, remove:<row>, clearName.
        // clang-format off
        QTest::newRow("rows without a bank") << QStringList{"name:Sesi", "drop:2"} << true << true;
        QTest::newRow("one row lacks a bank") << QStringList{"name:Sesi", "drop:2", "bank:0"} << true << true;
        QTest::newRow("complete") << QStringList{"name:Sesi", "drop:2", "bank:0", "bank:1"} << false << false;
        QTest::newRow("no name") << QStringList{"drop:1", "bank:0"} << true << true;
        QTest::newRow("name of spaces") << QStringList{"name:   ", "drop:1", "bank:0"} << false << false;
        QTest::newRow("adding to a complete form") << QStringList{"name:Sesi", "drop:1", "bank:0", "drop:1"} << true << true;
        QTest::newRow("removing the row without a bank")
            << QStringList{"name:Sesi", "drop:1", "bank:0", "drop:1", "remove:1"} << false << true;
        QTest::newRow("removing leaves every bank, no name")
            << QStringList{"drop:2", "bank:0", "remove:1"} << false << true;
        QTest::newRow("removing the last row") << QStringList{"name:Sesi", "drop:1", "bank:0", "remove:0"} << true << false;
        QTest::newRow("name cleared") << QStringList{"name:Sesi", "drop:1", "bank:0", "clearName"} << true << true;
        // clang-format on
    }
    void buttonRules()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, disabled);
        QFETCH(bool, unfinished);
        QVERIFY(open());
        int dropped = 0;
        for (const QString &step : steps) {
            const QString arg = step.section(':', 1);
            if (step.startsWith("name:"))
                QTest::keyClicks(sessionName(), arg);
            else if (step.startsWith("drop:"))
                dropPdfs(arg.toInt(), QStringLiteral("d%1").arg(dropped++));
            else if (step.startsWith("bank:"))
                bank(arg.toInt())->choose(bankName(0));
            else if (step.startsWith("remove:"))
                QTest::mouseClick(m_window->find<QWidget>(QStringLiteral("rowDelete%1").arg(arg)),
                                  Qt::LeftButton);
            else if (step == "clearName") {
                sessionName()->selectAll();
                QTest::keyClick(sessionName(), Qt::Key_Backspace);
            }
            QCoreApplication::processEvents();
        }
        QCOMPARE(m_vm->isButtonDisabled(), disabled);
        QCOMPARE(submit()->params().isDisabled, disabled);
        QCOMPARE(ContextManager::getCustomContext()->value, unfinished);
    }

    // A row without a bank shows the bank's message as soon as the form changes.
    void bankMessageShows()
    {
        QVERIFY(open());
        dropPdfs(1);
        QTRY_COMPARE(m_vm->files().rows().size(), 1);
        QTest::keyClicks(sessionName(), "S");
        QTRY_COMPARE(bank(0)->validationMessage(),
                     std::optional(AppCopy::instance().tr(
                         QStringLiteral("amr_unggah_mutasi.error_message.empty_bank"))));
    }

    // A whole submission: a new session under the name as typed, each file in its own
    // request (bank, the password only when typed, the file) into it, then the publish;
    // progress reaches 100 on every line; the form is then reset and the result popup's
    // OK meets the leave question before the activity list opens.
    void submission()
    {
        QVERIFY(open());
        const QStringList paths{file("jan.pdf", sample("report_3_pages.pdf")),
                                file("feb.pdf", sample("report_5_pages.pdf")),
                                file("mar.pdf", sample("report_3_pages.pdf"))};
        fill(QStringLiteral("  Sesi Maret "), paths, {"rahasia-1", QString(), "rahasia 3"});
        int progressLinesDone = 0;
        connect(m_vm.get(), &Vm::rowProgressChanged, this, [&](int row) {
            auto *line = m_window->find<QWidget>(QStringLiteral("progressLine%1").arg(row));
            // Each line once: when its file is sent whole and the server answered it.
            const UploadBerkasListData &data = m_vm->files().rows().at(row);
            if (line && data.progress == 100 && data.answered)
                ++progressLinesDone;
        });
        const QStringList banks = m_vm->bankList(); // the reset empties it
        TestSupport::LogCapture log;
        submitAndWait();
        QCOMPARE(resultText(), QStringLiteral("Unggah berkas berhasil"));
        QCOMPARE(progressLinesDone, 3);

        const QList<RecordedRequest> sessions =
            backend().log().find("POST", "/bank-statement/generate-session");
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(sessions.at(0).queryValue("sessionName"), std::optional<QString>("  Sesi Maret "));
        QCOMPARE(sessions.at(0).queryItems.at(0).first, QStringLiteral("sessionName"));
        const QString id =
            backend().withData([](SampleData &d) { return d.bankStatements.sessions.last().id; });
        const QList<RecordedRequest> uploads =
            backend().log().find("POST", "/bank-statement/upload");
        QCOMPARE(uploads.size(), 3);
        const QList<QStringList> partNames{{"bankStatementId", "bankName", "password", "files"},
                                           {"bankStatementId", "bankName", "files"},
                                           {"bankStatementId", "bankName", "password", "files"}};
        const QStringList passwords{"rahasia-1", QString(), "rahasia 3"};
        const QStringList names{"jan.pdf", "feb.pdf", "mar.pdf"};
        for (int i = 0; i < 3; ++i) {
            const RecordedRequest &u = uploads.at(i);
            QStringList got;
            for (const RecordedPart &p : u.parts)
                got << p.name;
            QCOMPARE(got, partNames.at(i));
            QCOMPARE(QString::fromUtf8(u.part("bankStatementId")->content), id);
            QCOMPARE(QString::fromUtf8(u.part("bankName")->content), banks.at(i));
            if (!passwords.at(i).isEmpty())
                QCOMPARE(QString::fromUtf8(u.part("password")->content), passwords.at(i));
            QCOMPARE(u.part("files")->fileName, names.at(i));
            QCOMPARE(u.part("files")->contentType, QStringLiteral("application/pdf"));
            QCOMPARE(u.part("files")->size, QFileInfo(paths.at(i)).size());
        }
        const QList<RecordedRequest> published =
            backend().log().find("POST", "/bank-statement/publish");
        QCOMPARE(published.size(), 1);
        QCOMPARE(published.at(0).queryValue("bankStatementId"), std::optional(id));
        QVERIFY(published.at(0).sequence > uploads.last().sequence);

        // The debug log of the requests holds no typed password.
        const QString logged = log.lines().join('\n');
        QVERIFY(logged.contains("/bank-statement/upload"));
        QVERIFY(!logged.contains("rahasia"));

        // Analytics: the start with the rows' names, the success with the page count.
        const QList<QJsonObject> started = events("Unggah Analisa Mutasi Rekening (Essensial)");
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.at(0).value("amrVersion").toString(), QStringLiteral("Essensial"));
        QCOMPARE(started.at(0).value("numberOfFiles").toInt(), 3);
        QCOMPARE(started.at(0).value("fileList").toArray(), QJsonArray::fromStringList(names));
        QCOMPARE(started.at(0).value("pageName").toString(),
                 QStringLiteral("Unggah Mutasi AMR Page (Essensial)"));
        // Sent without waiting: it may arrive after the popup.
        QTRY_COMPARE(events("Success Unggah AMR (Essensial)").size(), 1);
        const QList<QJsonObject> succeeded = events("Success Unggah AMR (Essensial)");
        QCOMPARE(succeeded.at(0).value("amrVersion").toString(), QStringLiteral("Essensial"));
        QCOMPARE(succeeded.at(0).value("numberOfSuccessFiles").toInt(), 3);
        QCOMPARE(succeeded.at(0).value("totalPageCount").toInt(), 11);

        // Reset: no rows, no session, no bank list; the app emptied the name, so it shows
        // no "required", and nothing counts as unsaved: OK opens the list without asking.
        QVERIFY(m_vm->files().rows().isEmpty());
        QVERIFY(m_vm->bankStatementId().isEmpty());
        QVERIFY(m_vm->bankList().isEmpty());
        QVERIFY(submit()->params().isDisabled);
        QVERIFY(!ContextManager::getCustomContext()->value);
        QVERIFY(sessionMessage().isEmpty());
        FakeLeaveConfirmation leave;
        leave.answer = true;
        AppNavigator::instance().setLeaveConfirmation(&leave);
        // The outcome takes clicks once the moment after it appeared has passed.
        QVERIFY(StrayClicks::untilClicksCount(m_window->window.get()));
        QTest::mouseClick(m_window->find<QWidget>(QStringLiteral("uploadResultOk")),
                          Qt::LeftButton);
        QTRY_COMPARE(m_window->pageNames().last(), AnalisaMutasiRekeningActivityListRoute::name());
        QCOMPARE(leave.asked, 0);
    }

    // The backend refuses the second file: the failure popup, no later file, and the form
    // as it was: rows, banks, passwords and the progress reached.
    void refusalAtTheSecondFile()
    {
        QVERIFY(open());
        fill("Sesi",
             {file("a.pdf", sample("report_3_pages.pdf")),
              file("b.pdf", sample("report_3_pages.pdf")),
              file("c.pdf", sample("report_3_pages.pdf"))},
             {"sandi-a", "sandi-b"});
        backend().withData([](SampleData &d) { d.bankStatements.failUploadAt = 2; });
        submitAndWait();
        QCOMPARE(resultText(), QStringLiteral("Unggah berkas gagal"));
        QCOMPARE(backend().log().count("POST", "/bank-statement/upload"), 2);
        QCOMPARE(backend().log().count("POST", "/bank-statement/publish"), 0);
        const QList<UploadBerkasListData> &rows = m_vm->files().rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).progress, 100);
        QCOMPARE(rows.at(2).progress, 0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rows.at(i).selectedBank, std::optional(bankName(i)));
        QCOMPARE(rows.at(0).password, QStringLiteral("sandi-a"));
        QCOMPARE(rows.at(1).password, QStringLiteral("sandi-b"));
        QCOMPARE(m_vm->sessionName(), QStringLiteral("Sesi"));
        QVERIFY(events("Success Unggah AMR (Essensial)").isEmpty());
        // OK closes the popup and stays.
        // The outcome takes clicks once the moment after it appeared has passed.
        QVERIFY(StrayClicks::untilClicksCount(m_window->window.get()));
        QTest::mouseClick(m_window->find<QWidget>(QStringLiteral("uploadResultOk")),
                          Qt::LeftButton);
        QTRY_VERIFY(!resultPopup());
        QCOMPARE(m_window->pageNames().size(), 1);
        QVERIFY(!submit()->params().isDisabled);

        // The next submission asks for a session of its own.
        submitAndWait();
        QCOMPARE(resultText(), QStringLiteral("Unggah berkas berhasil"));
        const QList<RecordedRequest> uploads =
            backend().log().find("POST", "/bank-statement/upload");
        QCOMPARE(uploads.size(), 5);
        QVERIFY(uploads.at(0).part("bankStatementId")->content !=
                uploads.at(2).part("bankStatementId")->content);
        // The success is counted once; its event leaves after the popup shows
        // and, not waited for, reached the backend during the next test.
        QTRY_COMPARE(events("Success Unggah AMR (Essensial)").size(), 1);
    }

    // Every way a submission can fail ends in the failure popup with the form kept, the
    // button usable again, and no file sent after the failure.
    void failures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("uploadsSent");
        QTest::addColumn<int>("publishes");
        QTest::newRow("session without an id") << "sessionWithoutId" << 0 << 0;
        QTest::newRow("session refused") << "sessionRefused" << 0 << 0;
        QTest::newRow("session reply undecodable") << "sessionUndecodable" << 0 << 0;
        QTest::newRow("credential step refused") << "credentialsRefused" << 0 << 0;
        QTest::newRow("upload reply undecodable") << "uploadUndecodable" << 1 << 0;
        QTest::newRow("upload answered 202") << "upload202" << 1 << 0;
        QTest::newRow("file vanished") << "vanished" << 1 << 0;
        QTest::newRow("publish refused") << "publishRefused" << 2 << 1;
        QTest::newRow("publish reply undecodable") << "publishUndecodable" << 2 << 1;
    }
    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(int, uploadsSent);
        QFETCH(int, publishes);
        QVERIFY(open());
        const QStringList paths{file("satu.pdf", sample("report_3_pages.pdf")),
                                file("dua.pdf", sample("report_5_pages.pdf"))};
        fill("Sesi", paths);
        FailureSwitches &switches = backend().switches();
        const QString session = "/bank-statement/generate-session";
        const QString upload = "/bank-statement/upload";
        const QString publish = "/bank-statement/publish";
        if (fault == "sessionWithoutId")
            backend().withData([](SampleData &d) { d.bankStatements.sessionWithoutId = true; });
        else if (fault == "sessionRefused")
            switches.set("POST", session, FailureSwitch::withStatus(500));
        else if (fault == "sessionUndecodable")
            switches.set("POST", session, FailureSwitch::malformedBody(201));
        else if (fault == "credentialsRefused")
            switches.set("POST", "/auth/app-generate-signature", FailureSwitch::withStatus(500));
        else if (fault == "uploadUndecodable")
            switches.set(
                "POST", upload, FailureSwitch::cannedBody(200, "<html>ok</html>", "text/html"));
        else if (fault == "upload202")
            switches.set(
                "POST",
                upload,
                FailureSwitch::cannedBody(202, R"({"status":"ok","message":"ok","data":[]})"));
        else if (fault == "vanished")
            connect(m_vm.get(), &Vm::rowProgressChanged, this, [&](int row) {
                if (row == 0 && m_vm->files().rows().at(0).progress == 100)
                    QFile::remove(paths.at(1));
            });
        else if (fault == "publishRefused")
            switches.set("POST", publish, FailureSwitch::withStatus(500));
        else if (fault == "publishUndecodable")
            switches.set("POST", publish, FailureSwitch::malformedBody(200));
        submitAndWait();
        QCOMPARE(resultText(), QStringLiteral("Unggah berkas gagal"));
        QVERIFY(!m_window->find<QWidget>("uploadProgressPopup"));
        QCOMPARE(backend().log().count("POST", upload), uploadsSent);
        QCOMPARE(backend().log().count("POST", publish), publishes);
        QCOMPARE(m_vm->files().rows().size(), 2);
        QCOMPARE(m_vm->sessionName(), QStringLiteral("Sesi"));
        QVERIFY(!m_vm->isSubmitting());
        QVERIFY(!submit()->params().isDisabled);
        QVERIFY(events("Success Unggah AMR (Essensial)").isEmpty());
    }

    // Dropped items that are not readable files never become rows and leave no veil.
    void unreadableDrops_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("folder named like a PDF") << "folder.pdf";
        QTest::newRow("unreadable file") << "unreadable";
        QTest::newRow("file gone before the check") << "gone";
    }
    void unreadableDrops()
    {
        QFETCH(QString, kind);
        QVERIFY(open());
        QString path;
        if (kind.startsWith("folder")) {
            path = m_dir->filePath(kind == "folder" ? "arsip" : "arsip.pdf");
            QVERIFY(QDir().mkpath(path + "/isi"));
            file((kind == "folder" ? "arsip" : "arsip.pdf") + QStringLiteral("/isi/dalam.pdf"),
                 sample("report_3_pages.pdf"));
        } else if (kind == "unreadable") {
            path = file("terkunci.pdf", sample("report_3_pages.pdf"));
            QFile::setPermissions(path, QFileDevice::Permissions());
            if (QFileInfo(path).isReadable())
                QSKIP("running as a user who reads every file");
        } else {
            path = m_dir->filePath("hilang.pdf");
        }
        drop({path, file("bersama.pdf", sample("report_3_pages.pdf"))});
        QVERIFY(!FullScreenLoading::isShowing(m_screen));
        QCOMPARE(m_vm->files().rows().size(), 1);
        QCOMPARE(m_vm->files().rows().at(0).fileName, QStringLiteral("bersama.pdf"));
        QVERIFY(m_vm->files().errors().isEmpty());
    }

    // The page count of the success event, by the PDF reader, against the counts two
    // outside tools gave for the same files.
    void pageCountOfOutsideFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pages");
        for (const VectorCount &c : vectorCounts()) {
            if (c.qpdf == c.pdfinfo)
                QTest::newRow(qPrintable(c.file)) << c.file << c.qpdf;
        }
    }
    void pageCountOfOutsideFiles()
    {
        QFETCH(QString, name);
        QFETCH(int, pages);
        QFile f(vectorsDir() + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(PdfPageCounter::pageCount(f.readAll()), pages);
    }

    // A submission's "totalPageCount": the sum over the files, -1 with a file that opens
    // only with its password (sent with it, and the submission succeeds).
    void submissionPageCount_data()
    {
        QTest::addColumn<bool>("withProtected");
        QTest::newRow("outside files") << false;
        QTest::newRow("with a protected file") << true;
    }
    void submissionPageCount()
    {
        QFETCH(bool, withProtected);
        QVERIFY(open());
        QStringList paths;
        int expected = 0;
        for (const VectorCount &c : vectorCounts()) {
            QFile f(vectorsDir() + QLatin1Char('/') + c.file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            paths << file(c.file, f.readAll());
            expected += c.qpdf;
        }
        QVERIFY(paths.size() >= 2);
        QStringList passwords;
        if (withProtected) {
            paths << file("terlindungi.pdf", sample("report_protected.pdf"));
            for (int i = 0; i < paths.size() - 1; ++i)
                passwords << QString();
            passwords << "kunci";
            expected = -1;
        }
        fill("Halaman", paths, passwords);
        submitAndWait();
        QCOMPARE(resultText(), QStringLiteral("Unggah berkas berhasil"));
        // Sent without waiting: it may arrive after the popup.
        QTRY_COMPARE(events("Success Unggah AMR (Essensial)").size(), 1);
        const QList<QJsonObject> succeeded = events("Success Unggah AMR (Essensial)");
        QCOMPARE(succeeded.at(0).value("totalPageCount").toInt(), expected);
    }

    // Entering the form empties it and fetches the banks; leaving it empties it.
    void entryAndLeaving()
    {
        m_vm->setSessionName("lama");
        QVERIFY(open());
        QVERIFY(m_vm->sessionName().isEmpty());
        QCOMPARE(m_vm->bankList(),
                 backend().withData([](SampleData &d) { return d.bankStatements.bankNames; }));
        QTest::keyClicks(sessionName(), "Sesi");
        dropPdfs(1);
        QTRY_COMPARE(m_vm->files().rows().size(), 1);
        m_window.reset();
        QVERIFY(m_vm->files().rows().isEmpty());
        QVERIFY(m_vm->sessionName().isEmpty());
    }

    // Leaving while the files go out asks about the upload by name, with how
    // far it has come and what leaving does; confirmed, the files not yet sent
    // are not sent and the session is never published (a session holding one
    // of its six statements would be analysed as if whole). Staying lets it end.
    void leavingDuringTheUploadStopsIt_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("left") << true;
        QTest::newRow("stayed") << false;
    }
    void leavingDuringTheUploadStopsIt()
    {
        QFETCH(bool, leave);
        QVERIFY(open());
        QStringList paths;
        for (int i = 1; i <= 6; ++i)
            paths << file(QStringLiteral("mutasi-%1.pdf").arg(i), sample("report_3_pages.pdf"));
        fill("Sesi Juni", paths);
        LeaveConfirmationDialog question(m_window->layer);
        AppNavigator::instance().setLeaveConfirmation(&question);
        backend().switches().set(
            "POST", "/bank-statement/upload", FailureSwitch::delay(300).always());
        QTest::mouseClick(submit(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_vm->files().rows().at(0).answered, 10000);

        AppNavigator::instance().push(DashboardRoute());
        QTRY_VERIFY(m_window->find<QWidget>(QStringLiteral("alertDialogView")));
        const int sent = backend().log().count("POST", "/bank-statement/upload");
        QCOMPARE(m_window->find<QLabel>(QStringLiteral("alertDialogTitle"))->text(),
                 QStringLiteral("Hentikan unggahan?"));
        const QString description =
            m_window->find<QLabel>(QStringLiteral("alertDialogDescription"))->text();
        QVERIFY2(description.contains(QStringLiteral("Sesi Juni")) &&
                     description.contains(QStringLiteral(" dari 6 berkas sudah terkirim")) &&
                     description.contains(QStringLiteral("berkas yang belum terkirim tidak "
                                                         "dikirim dan sesi ini tidak dianalisa")),
                 qPrintable(description));
        QTest::mouseClick(m_window->find<QWidget>(leave
                                                      ? QStringLiteral("alertDialogConfirmButton")
                                                      : QStringLiteral("alertDialogCancelButton")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_vm->isSubmitting(), 20000);
        QTRY_VERIFY(env().everyRequestAnswered());
        const int uploads = backend().log().count("POST", "/bank-statement/upload");
        if (leave) {
            // The file on its way when the user chose ends; no other one leaves.
            QVERIFY2(uploads <= sent + 1 && uploads < 6, qPrintable(QString::number(uploads)));
            QCOMPARE(backend().log().count("POST", "/bank-statement/publish"), 0);
            QCOMPARE(m_window->pageNames().last(), DashboardRoute::name());
        } else {
            QCOMPARE(uploads, 6);
            QCOMPARE(backend().log().count("POST", "/bank-statement/publish"), 1);
        }
    }

    // Without a bank list the selects offer nothing and the form cannot be completed.
    void noBankList()
    {
        backend().switches().set(
            "GET", "/bank-statement/bank-names", FailureSwitch::withStatus(500).always());
        m_window = std::make_unique<SignedInWindow>();
        m_screen = new Screen(m_vm.get(), m_setting.get());
        QVERIFY(m_window->show(m_screen));
        QTRY_VERIFY(!backend().log().find("GET", "/bank-statement/bank-names").isEmpty());
        QTest::keyClicks(sessionName(), "Sesi");
        dropPdfs(1);
        QTRY_COMPARE(m_vm->files().rows().size(), 1);
        QVERIFY(bank(0)->params().items.isEmpty());
        QVERIFY(submit()->params().isDisabled);
    }
};

QTEST_MAIN(TestAmrEsensialUpload)
#include "tst_amr_esensial_upload.moc"
