/*
 * Submits credit reports through the upload form's view model to a test backend, for both bureaus,
 * and checks the requests, the events and what is left in the form. prepare() signs a user in and
 * stores the data that the forms are built from; fill() turns byte strings into files and rows.
 * uploadBerkas() sends the rows one after another and then asks for processing. The first upload
 * opens a session by name, the later ones carry the id from its reply, so a failure on the way
 * decides how many requests the backend sees.
 */
#include "support/backend_test_environment.h"
#include "support/test_support.h"
#include "system/services/app_analytics_service.h"
#include "system/services/app_local_storage.h"
#include "system/state/context_manager.h"
#include "system/upload/credit_report_upload.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The two enums are used as columns of the data tables, which store their values as QVariant.
Q_DECLARE_METATYPE(CreditBureau)
Q_DECLARE_METATYPE(CreditReportUploadVm::Answer)

namespace {

// Stand-in reports: the page counter reads "pages=N" from the bytes, and a "locked" report
// needs a password, as the PDF reader would say.
int fakePageCount(const QByteArray &pdf)
{
    // Checked before the number, so "pages=5 locked" counts as -1 and not as 5.
    if (pdf.contains("locked"))
        return -1;
    // Latin-1 maps each byte to one character, so content that is not valid UTF-8 can be searched
    // too.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("pages=(\\d+)")).match(QString::fromLatin1(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TestCreditReportUpload : public BackendTestCase
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_bizId;
    SampleUser m_user;

    void prepare() override
    {
        // Replaces the page counter, because the reports in these tests are short texts and not
        // real PDF files.
        PdfPageCounter::install(&fakePageCount);
        // The context and the analytics service are shared instances; without the resets a test
        // would start with the flag or the user of the one before.
        ContextManager::resetForTests();
        AppAnalyticsService::instance().resetForTests();
        // Drops the sessions and the planned upload failures of the previous test.
        // resubmitAfterProcessingFailureOpensANewSession() counts sessions and needs to start from
        // none.
        backend().withData([](SampleData &data) { data.creditBureaus.clear(); });
        m_user = env().admin();
        m_bizId = backend().withData([](const SampleData &data) { return data.bank.bizId; });
        env().signIn(m_user);
        AppLocalStorage &s = store();
        // These values come back later: user id, business id and bank code as parts of the upload
        // form, the bank's name and the e-mail in the activity log.
        QCoro::waitFor(s.saveUserId(m_user.userId));
        QCoro::waitFor(s.saveUserName(m_user.userName));
        QCoro::waitFor(s.saveUserEmail(m_user.email));
        QCoro::waitFor(s.saveBizId(m_bizId));
        QCoro::waitFor(s.saveBizName(QStringLiteral("BPR Sampel")));
        QCoro::waitFor(s.saveBankCode(QStringLiteral("600001")));
        // Sign-in stores the app ids of the user's services; one row goes without.
        const bool withAppIds = !QByteArray(QTest::currentDataTag()).contains("no app id");
        // Tests without a data table have no tag, which gives an empty byte array, so they get the
        // app ids as well. Only the rows named "no app id" skip this loop.
        for (const char *code : {"ANALISA_SKOR_KREDIT_PEFINDO", "SLIK"}) {
            if (!withAppIds)
                break;
            const QString appId =
                backend().withData([&](SampleData &data) { return data.appByCode(code)->appId; });
            s.saveAppIdByCode(QString::fromLatin1(code), appId);
        }
        QCoro::waitFor(AppAnalyticsService::instance().init(QStringLiteral("proj")));
        QCoro::waitFor(AppAnalyticsService::instance().setUserId(m_user.userId));
        // Must stay last: the tests count requests, and those made while setting up must not be
        // among them.
        backend().log().clear();
    }

    QString report(const QString &name, const QByteArray &content)
    {
        return TestSupport::writeFile(m_dir, name, content);
    }

    // A form with a session name and the given reports as rows.
    void fill(CreditReportUploadVm &vm, const QList<QByteArray> &contents)
    {
        vm.setSessionName(QStringLiteral("Sesi Uji"));
        QStringList paths;
        // File names count from 1 and rows from 0, so row 2 holds laporan-3.pdf.
        for (int i = 0; i < contents.size(); ++i)
            paths << report(QStringLiteral("laporan-%1.pdf").arg(i + 1), contents.at(i));
        QStringList accepted;
        // All files arrive as one drop. validateFiles() puts the paths it accepts into the list,
        // and addRow() turns them into rows; the comparison at the end makes sure that none was
        // refused or merged.
        QVERIFY(vm.validateFiles(
            [&] {
                QList<DroppedFile> drop;
                for (const QString &p : paths)
                    drop << DroppedFile::fromPath(p);
                return drop;
            }(),
            &accepted));
        vm.addRow(accepted);
        QCOMPARE(vm.files().rows().size(), contents.size());
    }

    // The events sent to the analytics API, by name, with their properties.
    QList<QJsonObject> events(const QString &name)
    {
        QList<QJsonObject> found;
        // One request to the analytics API carries an array of events, so the events are counted
        // one by one and not by request.
        for (const RecordedRequest &r : backend().log().find("POST", "/track")) {
            for (const QJsonValue &e : r.jsonDocument().array()) {
                if (e.toObject().value("event").toString() == name)
                    found << e.toObject().value("properties").toObject();
            }
        }
        return found;
    }

private Q_SLOTS:

    // How a submission of reports ends, for each backend.
    void outcomes_data()
    {
        QTest::addColumn<CreditBureau>("bureau");
        QTest::addColumn<QString>("scenario");
        // failed is the answer when an upload or the processing is refused, or when its reply
        // lacks the expected data. error is for a reply that is no JSON at all and for a missing
        // app id, where nothing is sent.
        QTest::addColumn<CreditReportUploadVm::Answer>("answer");
        QTest::addColumn<int>("uploadsSent");
        QTest::addColumn<int>("processed");
        QTest::addColumn<int>("totalPageCount"); // of the success event; 0 = no event
        using A = CreditReportUploadVm::Answer;
        // Each scenario runs for both bureaus, so the eight lines below give 16 rows.
        for (const auto &[bureau, tag] :
             {std::pair{CreditBureau::pefindo, "pefindo"}, std::pair{CreditBureau::slik, "slik"}}) {
            // Creates the row and fills the first two columns; the line that calls it adds the
            // other four. The scenario becomes part of the row's name, which prepare() searches
            // for "no app id", so renaming that scenario would change the setup.
            const auto row = [&](const char *scenario) {
                const QString name =
                    QString::fromLatin1(tag) + QStringLiteral(": ") + QString::fromLatin1(scenario);
                // For "all succeed" the page total is 3 + 5 = 8. With a protected report the count
                // is unknown, and the event then carries -1 for the whole session, not 3 + (-1) =
                // 2.
                QTestData &data = QTest::newRow(qPrintable(name));
                data << bureau << QString::fromLatin1(scenario);
                return &data;
            };
            // clang-format off
            *row("all succeed") << A::succeeded << 2 << 1 << 8;
            *row("a protected report") << A::succeeded << 2 << 1 << -1;
            *row("second upload fails") << A::failed << 2 << 0 << 0;
            *row("reply without a session") << A::failed << 1 << 0 << 0;
            *row("processing fails") << A::failed << 2 << 1 << 0;
            *row("processing without payload") << A::failed << 2 << 1 << 0;
            *row("upload answers HTML") << A::error << 1 << 0 << 0;
            *row("no app id") << A::error << 0 << 0 << 0;
            // clang-format on
        }
    }
    void outcomes()
    {
        QFETCH(CreditBureau, bureau);
        QFETCH(QString, scenario);
        QFETCH(CreditReportUploadVm::Answer, answer);
        QFETCH(int, uploadsSent);
        QFETCH(int, processed);
        QFETCH(int, totalPageCount);
        const QString prefix = CreditBureauApi::pathPrefix(bureau);
        // The name under which the backend keeps this bureau's data, without the slash that the
        // path prefix has.
        const QString key = bureau == CreditBureau::pefindo ? "pefindo" : "slik";

        CreditReportUploadVm vm(bureau, 26'214'400);
        QList<QByteArray> contents{"%PDF pages=3", "%PDF pages=5"};
        if (scenario == "a protected report")
            contents[1] = "%PDF pages=5 locked";
        // A third report makes the stop visible: the second upload is refused and the third must
        // not leave, so the backend sees 2 uploads and not 3.
        if (scenario == "second upload fails")
            contents << "%PDF pages=1";
        fill(vm, contents);
        vm.setRowPassword(0, QStringLiteral("sandi"));

        // Set in the backend's data for this bureau, which prepare() clears again for the next
        // row.
        if (scenario == "second upload fails")
            backend().withData([&](SampleData &d) { d.creditBureaus[key].failUploadAt = 2; });
        // The status says created, but the data holds no session id. The next file could not be
        // added to a session, so the submission ends after one upload.
        if (scenario == "reply without a session")
            backend().switches().set(
                "POST",
                prefix + "/upload",
                FailureSwitch::cannedBody(201, R"({"status":"s","message":"m","data":{}})"));
        // Both files are in by then, so this row expects 2 uploads and 1 processing request.
        if (scenario == "processing fails")
            backend().switches().set("POST", prefix + "/process", FailureSwitch::withStatus(500));
        // Status 200 is not enough; a reply without "data" counts as a failed start.
        if (scenario == "processing without payload")
            backend().switches().set(
                "POST",
                prefix + "/process",
                FailureSwitch::cannedBody(200, R"({"status":"s","message":"m"})"));
        // HTML with status 200, as opposed to a proper refusal, must end as error.
        if (scenario == "upload answers HTML")
            backend().switches().set("POST", prefix + "/upload", FailureSwitch::htmlBody(200));

        const CreditReportUploadVm::Answer got = QCoro::waitFor(vm.uploadBerkas());
        QCOMPARE(got, answer);
        QCOMPARE(backend().log().count("POST", prefix + "/upload"), uploadsSent);
        QCOMPARE(backend().log().count("POST", prefix + "/process"), processed);

        // The two names differ in more than the bureau: "unggah" is lower case for Pefindo and
        // upper case for SLIK. events() compares the exact text, so the spelling matters.
        const QString success = bureau == CreditBureau::pefindo
                                    ? QStringLiteral("Success unggah Berkas Analisa Pefindo")
                                    : QStringLiteral("Success Unggah Berkas Analisa SLIK");
        if (answer == CreditReportUploadVm::Answer::succeeded) {
            // Events may reach the backend after uploadBerkas() has returned, so this waits for
            // the event instead of looking once.
            QTRY_COMPARE(events(success).size(), 1);
            QCOMPARE(events(success).at(0).value("totalPageCount").toInt(), totalPageCount);
            QCOMPARE(events(success).at(0).value("numberOfSuccessFiles").toInt(), 2);
            // Success empties the form, and an empty form cannot be submitted.
            QVERIFY(vm.files().rows().isEmpty());
            QVERIFY(vm.sessionName().isEmpty());
            QVERIFY(vm.analysisId().isEmpty());
            QVERIFY(vm.isButtonDisabled());
        } else {
            // Without success the rows and the name stay, so the user can submit again without
            // filling in the form anew.
            QCOMPARE(events(success).size(), 0);
            QCOMPARE(vm.files().rows().size(), contents.size());
            QCOMPARE(vm.sessionName(), QStringLiteral("Sesi Uji"));
            // After failed, the session id is dropped as well, so a new attempt cannot add to the
            // old session. For error this table makes no statement about the id.
            if (answer == CreditReportUploadVm::Answer::failed)
                QVERIFY(vm.analysisId().isEmpty());
        }
    }

    // A failed processing start leaves no session behind: the next submit opens a new one
    // and sends every file into it, never into the session that already holds them.
    void resubmitAfterProcessingFailureOpensANewSession()
    {
        CreditReportUploadVm vm(CreditBureau::pefindo, 26'214'400);
        fill(vm, {"%PDF pages=3", "%PDF pages=5"});
        // The switch acts on one request only: the second submission below gets a normal reply
        // without the switch being taken back.
        backend().switches().set("POST", "/pefindo/process", FailureSwitch::withStatus(500));
        QCOMPARE(QCoro::waitFor(vm.uploadBerkas()), CreditReportUploadVm::Answer::failed);
        QCOMPARE(QCoro::waitFor(vm.uploadBerkas()), CreditReportUploadVm::Answer::succeeded);
        const QList<RecordedRequest> uploads = backend().log().find("POST", "/pefindo/upload");
        // Two uploads for each submission. Index 2 is the first upload of the second one, so it
        // must carry a session name and no session id.
        QCOMPARE(uploads.size(), 4);
        QVERIFY(uploads.at(2).part("sessionName"));
        QVERIFY(!uploads.at(2).part("pefindoId"));
        // The session of the failed attempt remains in the backend beside the new one.
        QCOMPARE(backend().withData(
                     [](SampleData &d) { return d.creditBureaus["pefindo"].sessions.size(); }),
                 2);
    }

    // The forms carry the stored sign-in data, the typed name and passwords.
    void formsFromTheStore()
    {
        CreditReportUploadVm vm(CreditBureau::slik, 10'485'760);
        fill(vm, {"%PDF pages=1", "%PDF pages=2", "%PDF pages=3"});
        // The quotes have to survive being packed into JSON, and the word is looked for in the log
        // below.
        vm.setRowPassword(1, QStringLiteral("kata \"sandi\""));
        TestSupport::LogCapture log;
        QCOMPARE(QCoro::waitFor(vm.uploadBerkas()), CreditReportUploadVm::Answer::succeeded);
        // The debug log of the requests names the password field, never its value.
        const QString logged = log.lines().join(QLatin1Char('\n'));
        // Finding the field's name shows that the requests were logged at all; without that, the
        // missing value on the next line would prove nothing.
        QVERIFY(logged.contains(QStringLiteral("password")));
        QVERIFY(!logged.contains(QStringLiteral("sandi")));
        const QList<RecordedRequest> uploads = backend().log().find("POST", "/slik/upload");
        QCOMPARE(uploads.size(), 3);
        // Only the first upload carries the name, as it opens the session.
        QCOMPARE(uploads.at(0).part("sessionName")->content, QByteArray("Sesi Uji"));
        QCOMPARE(uploads.at(0).part("userId")->content, m_user.userId.toUtf8());
        QCOMPARE(uploads.at(0).part("bizId")->content, m_bizId.toUtf8());
        QCOMPARE(uploads.at(0).part("bankCode")->content, QByteArray("600001"));
        // Without a password the part is left out altogether, not sent empty.
        QVERIFY(!uploads.at(0).part("password"));
        // The id from the first reply: later uploads send it in place of the name, and it must be
        // the same one each time.
        const QByteArray id = uploads.at(1).part("slikId")->content;
        QVERIFY(!id.isEmpty());
        QCOMPARE(uploads.at(2).part("slikId")->content, id);
        QVERIFY(!uploads.at(1).part("sessionName"));
        // The password travels as a JSON array with one element. Parsing it here checks that the
        // quotes were escaped.
        QCOMPARE(QJsonDocument::fromJson(uploads.at(1).part("password")->content).array(),
                 QJsonArray({QStringLiteral("kata \"sandi\"")}));
        QVERIFY(!uploads.at(2).part("password"));
        QCOMPARE(uploads.at(2).part("files")->contentType, QStringLiteral("application/pdf"));
        // Only the file's name is sent, without the directory it was read from.
        QCOMPARE(uploads.at(2).part("files")->fileName, QStringLiteral("laporan-3.pdf"));
    }

    // Pefindo's events also go to the activity log, with the bank's name and the user's
    // e-mail that the analytics events lack; SLIK's go to analytics only.
    void activityLog_data()
    {
        QTest::addColumn<CreditBureau>("bureau");
        QTest::newRow("pefindo") << CreditBureau::pefindo;
        QTest::newRow("slik") << CreditBureau::slik;
    }
    void activityLog()
    {
        QFETCH(CreditBureau, bureau);
        CreditReportUploadVm vm(bureau, 26'214'400);
        fill(vm, {"%PDF pages=3"});
        QCOMPARE(QCoro::waitFor(vm.uploadBerkas()), CreditReportUploadVm::Answer::succeeded);
        const QList<RecordedRequest> entries =
            backend().log().find("POST", "/log-user/activity/create");
        // For SLIK the log must stay empty. The event is awaited as well, so the test cannot pass
        // just because nothing was reported anywhere.
        if (bureau == CreditBureau::slik) {
            QCOMPARE(entries.size(), 0);
            QTRY_COMPARE(events("Unggah Berkas Analisa SLIK").size(), 1);
            return;
        }
        // One entry for the start of the upload and one for its success, in this order; the page
        // total is only in the second.
        QCOMPARE(entries.size(), 2);
        const QJsonObject start = entries.at(0).json();
        QCOMPARE(start.value("event_type").toString(),
                 QStringLiteral("Unggah berkas Analisa Pefindo"));
        QCOMPARE(start.value("collection").toString(), "activity_record." + m_bizId + ".activity");
        const QJsonObject after = start.value("payload_after").toObject();
        QCOMPARE(after.value("numberOfFiles").toInt(), 1);
        QCOMPARE(after.value("fileList").toArray(), QJsonArray({QStringLiteral("laporan-1.pdf")}));
        QCOMPARE(after.value("Nama BPR").toString(), QStringLiteral("BPR Sampel"));
        QCOMPARE(after.value("Email").toString(), m_user.email);
        QCOMPARE(start.value("user_name").toString(), m_user.userName);
        QCOMPARE(
            entries.at(1).json().value("payload_after").toObject().value("totalPageCount").toInt(),
            3);
        // The same start event on its way to analytics, where the e-mail and the bank's name must
        // be absent.
        QTRY_COMPARE(events("Unggah berkas Analisa Pefindo").size(), 1);
        const QJsonObject event = events("Unggah berkas Analisa Pefindo").at(0);
        QVERIFY(!event.contains("Email"));
        QVERIFY(!event.contains("Nama BPR"));
        QCOMPARE(event.value("pageName").toString(),
                 QStringLiteral("Unggah Berkas Analisa Pefindo Page"));
    }

    // Each progress report names its own row and tells something new: the
    // percentages climb within 0 to 100, and the server's answer comes last.
    void progressReportsItsRow()
    {
        CreditReportUploadVm vm(CreditBureau::pefindo, 26'214'400);
        // The first report is padded to a little over 300,000 bytes, so its progress can come in
        // several steps. The page marker is put in front of the padding.
        fill(vm, {QByteArray(300'000, 'x').prepend("%PDF pages=1 "), "%PDF pages=2"});
        QList<std::pair<int, bool>> seen[2];
        // Reads the row at the moment of the signal, because the next report overwrites the
        // values. The list index is the row that the signal names.
        connect(&vm, &CreditReportUploadVm::rowProgressChanged, this, [&](int row) {
            const UploadBerkasListData &data = vm.files().rows().at(row);
            seen[row].append({data.progress, data.answered});
        });
        QCOMPARE(QCoro::waitFor(vm.uploadBerkas()), CreditReportUploadVm::Answer::succeeded);
        for (const QList<std::pair<int, bool>> &row : seen) {
            QVERIFY(!row.isEmpty());
            // The last report of a row is 100 percent with the server's answer in.
            QCOMPARE(row.last(), std::make_pair(100, true));
            for (int i = 0; i < row.size(); ++i) {
                QVERIFY(row.at(i).first >= 0 && row.at(i).first <= 100);
                // Pairs compare by percentage first and then by the flag, with false below true.
                // So (100, false) followed by (100, true) counts as a step forward, while the same
                // pair twice fails.
                if (i > 0)
                    QVERIFY(row.at(i) > row.at(i - 1));
            }
        }
    }

    // The session ends (sign-out, a refused sign-in) once the first report is
    // in: no further report leaves, the session is not processed, and the form
    // keeps nothing of it for the next account.
    void aSessionEndStopsTheUploadAndEmptiesTheForm()
    {
        CreditReportUploadVm vm(CreditBureau::slik, 10'485'760);
        fill(vm, {"%PDF pages=1", "%PDF pages=2"});
        vm.setRowPassword(0, QStringLiteral("sandi"));
        bool ended = false;
        // Ends the session from within the upload: the signal arrives while uploadBerkas() is
        // still running, between the first reply and the second send.
        connect(&vm, &CreditReportUploadVm::rowProgressChanged, this, [&](int row) {
            // Passes over progress before the answer and signals of the other row, and makes sure
            // that the session is ended once.
            if (ended || row != 0 || !vm.files().rows().at(0).answered)
                return;
            // Set before the blocking call, since waiting runs the event loop and may lead back
            // into this handler.
            ended = true;
            // Emptying the store is what ends the session here; the view model has to notice it
            // before it sends the next report.
            QCoro::waitFor(store().clearAppLocalStorage());
        });
        QCOMPARE(QCoro::waitFor(vm.uploadBerkas()), CreditReportUploadVm::Answer::error);
        QVERIFY(ended);
        const QString prefix = CreditBureauApi::pathPrefix(CreditBureau::slik);
        QCOMPARE(backend().log().count("POST", prefix + "/upload"), 1);
        QCOMPARE(backend().log().count("POST", prefix + "/process"), 0);
        // Other errors keep the rows, this one must not: they belong to an account that is no
        // longer signed in.
        QVERIFY(vm.files().rows().isEmpty());
        QVERIFY(vm.sessionName().isEmpty());
        QVERIFY(vm.isButtonDisabled());
    }

    // The rows and the unfinished-form flag follow the form's rules.
    void buttonAndFlag()
    {
        CreditReportUploadVm vm(CreditBureau::slik, 10'485'760);
        QVERIFY(vm.isButtonDisabled());
        QStringList accepted;
        const QString path = report("x.pdf", "%PDF pages=1");
        QVERIFY(vm.validateFiles({DroppedFile::fromPath(path)}, &accepted));
        vm.addRow(accepted);
        QVERIFY(vm.isButtonDisabled()); // no session name yet
        // The flag marks a form that was begun but not completed: a row is there, the name is
        // missing.
        QVERIFY(ContextManager::getCustomContext()->value);
        vm.setSessionName("S");
        // Works out the state again from the rows and the name. With both present the button is
        // released and the flag is lowered.
        vm.enableButton();
        QVERIFY(!vm.isButtonDisabled());
        QVERIFY(!ContextManager::getCustomContext()->value);
        // The name is still set, but without a row there is nothing to submit.
        vm.removeRow(0);
        QVERIFY(vm.isButtonDisabled());
        vm.reset();
        QVERIFY(vm.sessionName().isEmpty());
        QVERIFY(vm.files().rows().isEmpty());
    }

    // A report deleted after it was listed ends the submission with an error, rows kept.
    void fileGoneBeforeItsSend()
    {
        CreditReportUploadVm vm(CreditBureau::pefindo, 26'214'400);
        fill(vm, {"%PDF pages=3", "%PDF pages=5"});
        // The row already exists, so listing the file does not keep it; it is needed again when
        // its turn to be sent comes.
        QVERIFY(QFile::remove(vm.files().rows().at(1).filePath));
        QCOMPARE(QCoro::waitFor(vm.uploadBerkas()), CreditReportUploadVm::Answer::error);
        // The first report leaves before the missing one is noticed, so files are not all checked
        // up front.
        QCOMPARE(backend().log().count("POST", "/pefindo/upload"), 1);
        QCOMPARE(vm.files().rows().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCreditReportUpload)
#include "tst_credit_report_upload.moc"
