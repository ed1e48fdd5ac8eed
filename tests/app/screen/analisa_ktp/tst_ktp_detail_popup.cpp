/*
 * Checks the popup that shows one KTP check: its verdict, its texts, its photos, the failure
 * notice with retry, the statement download and the ways to close it. The rules for verdict, time
 * and birth date are tested as plain functions on data rows. The rest runs in a signed-in window:
 * addCheck() stores a check in the backend, and open() shows the popup for its id and returns once
 * the load has ended. From there the tests click, then compare widgets, saved files and logged
 * events.
 */
#include "app/components/shared/file_picker/save_file_chooser.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/analisa_ktp_detail_popup.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/analisa_ktp_detail_popup_vm.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/ktp_photo_view.h"
#include "app/widgets/button.h"
#include "ktp_test_fixture.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/answering_save_chooser.h"
#include "support/signed_in_window.h"
#include "support/stray_clicks.h"
#include "support/zone_scope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>

namespace {

// Sets only the three identity flags; the selfie, its match and its liveness keep their defaults
// for the caller to fill in.
IdVerificationDetailPayloadData payload(bool nik, bool name, bool dob)
{
    IdVerificationDetailPayloadData p;
    p.isNikVerified = nik;
    p.isNameVerified = name;
    p.isBirthDateVerified = dob;
    return p;
}

} // namespace

class TestKtpDetailPopup : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<SignedInWindow> m_window;
    AnsweringSaveChooser m_saver;
    // Shared by all tests of this object, so a file saved by statement() can still be here later.
    // That is why cancelSavesNothing() compares listings and does not expect an empty folder.
    QTemporaryDir m_dir;

    void prepare() override
    {
        KtpTest::signIn(env());
        backend().withData([](SampleData &data) { data.idChecks = IdVerificationSamples(); });
        SaveFileChooser::install(&m_saver);
        // The chooser outlives the single test, so its last answer and name are wiped. An empty
        // answer stands for a user who cancels.
        m_saver.answer.reset();
        m_saver.askedName.clear();
        m_window = std::make_unique<SignedInWindow>(QSize(1366, 900));
        // A blank page is enough, since the popup is shown over it.
        QVERIFY(m_window->show(new QWidget));
    }

    // A check held by the backend with the given detail.
    QString addCheck(const QJsonObject &detail)
    {
        // withData() hands back what the lambda returns, here the id of the new check.
        return backend().withData([&](SampleData &data) {
            IdCheckRecord check;
            // The number comes from the count of checks held, so with 4 checks the new one is
            // VRF-T4. Ids stay distinct as long as checks are only appended.
            check.id = QStringLiteral("VRF-T%1").arg(data.idChecks.checks.size());
            check.bizId = data.bank.bizId;
            check.verified = true;
            check.detail = detail;
            // Written after the copy, so the detail names the same id as its record, whatever the
            // caller passed in.
            check.detail.insert("verificationId", check.id);
            data.idChecks.checks.append(check);
            return check.id;
        });
    }

    // Returns the popup even when the wait fails, after marking the test as failed: QVERIFY cannot
    // be used in a function that returns a value. The popup is handed to the window's layer and
    // not deleted here.
    AnalisaKtpDetailPopup *
    open(const QString &id, std::function<void()> onClose = {}, ModalOptions options = {})
    {
        auto *popup = new AnalisaKtpDetailPopup(id, std::move(onClose));
        m_window->layer->showDialog(popup, options);
        // Shown, the popup starts its load under the veil; wait for both.
        const bool ready =
            QTest::qWaitFor([popup] { return popup->isVisible(); }) && QTest::qWaitFor([this] {
                return !FullScreenLoading::isShowing(m_window->window.get());
            });
        if (!ready)
            QTest::qFail("the popup did not finish loading", __FILE__, __LINE__);
        return popup;
    }

    // A missing label gives an empty string, so the test fails on a comparison and not on a null
    // pointer.
    QString text(const QString &name) const
    {
        auto *label = m_window->find<QLabel>(name);
        return label ? label->text() : QString();
    }

    // A check that passes in full except for liveness, which is false. Tests overwrite single
    // fields to get their case. The name contains slashes and dots on purpose, and the image
    // addresses point at the test backend.
    QJsonObject fullDetail()
    {
        const QString base = backend().baseUrl();
        return {{"nik", "3174091708900001"},
                {"isNikVerified", true},
                {"name", "BUDI/../SANTOSO"},
                {"userName", "Admin Bank"},
                {"isNameVerified", true},
                {"dob", "17-12-1990"},
                {"isBirthDateVerified", true},
                {"ktpImageUrl", base + "images/ktp/a.png"},
                {"selfieImageUrl", base + "images/stream/selfie/a.png"},
                {"selfieImageName", "selfie.png"},
                {"similarityStatus", true},
                {"selfieImageLiveness", QJsonObject{{"score", 12}, {"is_live", false}}},
                {"createdAt", "2025-03-01T03:05:00Z"}};
    }

private Q_SLOTS:
    // The window and any popup in it go before the chooser is taken out, so nothing can ask for it
    // afterwards.
    void cleanup()
    {
        m_window.reset();
        SaveFileChooser::install(nullptr);
    }

    // Three flags and, when a selfie was sent, its face match; liveness never counts.
    void overallResult_data()
    {
        QTest::addColumn<bool>("nik");
        QTest::addColumn<bool>("name");
        QTest::addColumn<bool>("dob");
        QTest::addColumn<bool>("selfieUrl");
        QTest::addColumn<std::optional<bool>>("similarity");
        QTest::addColumn<std::optional<bool>>("live");
        QTest::addColumn<bool>("verified");
        const auto none = std::optional<bool>();
        // A face match of false is ignored here because no selfie was sent.
        QTest::newRow("no selfie, no match")
            << true << true << true << false << std::optional(false) << none << true;
        QTest::newRow("no selfie, nothing")
            << true << true << true << false << none << none << true;
        // With a selfie, an unknown match counts as no match: only an explicit true passes.
        QTest::newRow("selfie, match unknown")
            << true << true << true << true << none << none << false;
        QTest::newRow("selfie, no match")
            << true << true << true << true << std::optional(false) << std::optional(true) << false;
        // The match decides and liveness does not: the selfie is marked as not live and the check
        // still passes.
        QTest::newRow("selfie matches, fake")
            << true << true << true << true << std::optional(true) << std::optional(false) << true;
        QTest::newRow("name differs") << true << false << true << false << none << none << false;
        QTest::newRow("date differs") << true << true << false << false << none << none << false;
        // A matching face does not make up for a wrong identity flag.
        QTest::newRow("nik differs")
            << false << true << true << true << std::optional(true) << none << false;
    }
    void overallResult()
    {
        QFETCH(bool, nik);
        QFETCH(bool, name);
        QFETCH(bool, dob);
        QFETCH(bool, selfieUrl);
        QFETCH(std::optional<bool>, similarity);
        QFETCH(std::optional<bool>, live);
        QFETCH(bool, verified);
        IdVerificationDetailPayloadData p = payload(nik, name, dob);
        // Only the presence of an address matters to the verdict; no image is fetched in this
        // test.
        if (selfieUrl)
            p.selfieImageUrl = QStringLiteral("http://x/s.png");
        p.similarityStatus = similarity;
        // An empty optional leaves the liveness unset, so the rows can tell "unknown" from "not
        // live".
        if (live)
            p.selfieImageLiveness = IdVerificationDetailSelfieImageData{50, *live};
        QCOMPARE(AnalisaKtpDetailData::fromPayload(p).isVerified, verified);
    }

    // A time with a zone is UTC + 7 h; a zoneless one is its own wall time
    // + 7 h, whatever the machine's zone.
    void submissionTime_data()
    {
        // Nine rows come from three zones times three forms of time. Each form expects one text
        // under all three zones, so any use of the machine's zone breaks at least one row.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("shown");
        for (const QByteArray &zone :
             {QByteArray("UTC"), QByteArray("Asia/Jakarta"), QByteArray("America/New_York")}) {
            QTest::addRow("Z under %s", zone.constData()) << zone << "2025-03-01T03:05:00Z"
                                                          << "01 Mar 2025, 10:05";
            // 10:05 at +07:00 is 03:05 UTC, the same moment as in the row above, and so the same
            // text.
            QTest::addRow("offset under %s", zone.constData())
                << zone << "2025-03-01T10:05:00+07:00"
                << "01 Mar 2025, 10:05";
            // 20:30 plus seven hours is 03:30 on the next day, so this row also covers the change
            // of date. The month appears in Indonesian, "Agu".
            QTest::addRow("zoneless under %s", zone.constData()) << zone << "2025-08-17T20:30:00"
                                                                 << "18 Agu 2025, 03:30";
        }
        // Unreadable and empty times both become a dash here, while the bulk popup gives
        // unreadable text back as it is.
        QTest::newRow("not a time") << QByteArray("UTC") << "kemarin"
                                    << "-";
        QTest::newRow("empty") << QByteArray("UTC") << ""
                               << "-";
    }
    void submissionTime()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, createdAt);
        QFETCH(QString, shown);
        // The scope needs a name: an unnamed temporary would be gone before the next line computes
        // the text.
        const ZoneScope scope(zone);
        QCOMPARE(AnalisaKtpDetailPopupVM::submittedAtText(createdAt), shown);
    }

    void birthDate_data()
    {
        // Dates arrive as day-month-year, and the month is shown in English: "Aug" and "Dec", not
        // the Indonesian "Agu" used for the submission time. A date in year-month-day order is not
        // guessed at and gives a dash.
        QTest::addColumn<QString>("dob");
        QTest::addColumn<QString>("shown");
        QTest::newRow("August") << "17-08-1990"
                                << "17 Aug 1990";
        QTest::newRow("December, English") << "17-12-1990"
                                           << "17 Dec 1990";
        QTest::newRow("other form") << "1990-12-17"
                                    << "-";
    }
    void birthDate()
    {
        QFETCH(QString, dob);
        QFETCH(QString, shown);
        QCOMPARE(AnalisaKtpDetailPopupVM::dateOfBirthText(dob), shown);
    }

    // The loaded result, the tracked statuses and the photos, in memory only.
    void loadedResult()
    {
        // The full detail fails liveness, yet the verified mark is expected below, the same rule
        // as in overallResult().
        const QString id = addCheck(fullDetail());
        AnalisaKtpDetailPopup *popup = open(id);
        QVERIFY(popup->vm()->data());
        QCOMPARE(text("ktpDetailSubmittedAt"), QStringLiteral("01 Mar 2025, 10:05"));
        QCOMPARE(text("ktpDetailDobValue"), QStringLiteral("17 Dec 1990"));
        QCOMPARE(text("ktpDetailSubmittedBy"), QStringLiteral("Admin Bank"));
        QVERIFY(m_window->find("ktpDetailVerified"));
        QVERIFY(m_window->find("ktpDetailLiveness"));

        const QList<QJsonObject> events = KtpTest::loggedEvents(backend(), "Hasil KTP Verifikasi");
        // One opening tracks one event, not one per status.
        QCOMPARE(events.size(), 1);
        const QJsonObject e = events.at(0);
        QCOMPARE(e.value("Reference ID").toString(), id);
        // The statuses are numbers: the passed KTP check and the matching selfie are sent as 1,
        // and the selfie that is not live as 2.
        QCOMPARE(e.value("Status KTP").toInt(), 1);
        QCOMPARE(e.value("Status Kecocokan Swafoto").toInt(), 1);
        QCOMPARE(e.value("Status Keaslian Swafoto").toInt(), 2);

        // The selfie host announces no length: the ring turns, the photo arrives.
        const QString cacheBefore = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        // Taken before the photo loads and compared after, so a photo written to the cache folder
        // would raise the count.
        const qsizetype filesBefore = QDir(cacheBefore).entryList(QDir::Files).size();
        m_window->find<QWidget>("ktpDetailSelfieToggle")->setFocus();
        QTest::mouseClick(m_window->find<QWidget>("ktpDetailSelfieToggle"), Qt::LeftButton);
        // The photo starts loading only after the click, so its state is polled until it arrives.
        QTRY_COMPARE(popup->selfiePhoto()->state(), KtpPhotoView::State::loaded);
        QCOMPARE(QDir(cacheBefore).entryList(QDir::Files).size(), filesBefore);
    }

    void photoThatDoesNotLoad()
    {
        QJsonObject detail = fullDetail();
        // Replaces just the KTP photo address, so the check itself still loads and only the image
        // fails.
        detail.insert("ktpImageUrl", backend().baseUrl() + "images/broken.png");
        AnalisaKtpDetailPopup *popup = open(addCheck(detail));
        popup->ktpPhoto()->setUrl(detail.value("ktpImageUrl").toString());
        QTRY_COMPARE(popup->ktpPhoto()->state(), KtpPhotoView::State::failed);
        // An empty address is checked without waiting: the state has to be failed at once and must
        // not go back to loading.
        popup->ktpPhoto()->setUrl(QString());
        QCOMPARE(popup->ktpPhoto()->state(), KtpPhotoView::State::failed);
    }

    // A load that fails ends the veil on a notice that says why the result
    // could not be loaded (a server fault is not a lost connection), never on a
    // verdict, and tracks nothing; an ended session opens the session popup;
    // trying again once the cause is gone shows the result.
    void noData_data()
    {
        // The word in this column picks the cause that noData() sets up; a new row needs a
        // matching branch there.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("said"); // "" for the general notice
        QTest::newRow("unknown check") << "unknown"
                                       << "";
        // The backend refuses a signature without an app id as an ended session.
        QTest::newRow("no app id stored") << "noAppId"
                                          << "load_failed.session";
        QTest::newRow("dropped") << "dropped"
                                 << "load_failed.connection";
        QTest::newRow("server error") << "500"
                                      << "load_failed.server";
        QTest::newRow("session ended") << "401"
                                       << "load_failed.session";
        QTest::newRow("truncated answer") << "truncated"
                                          << "load_failed.unreadable";
    }
    // Each row runs twice through the load: first with its cause in place, then, once the cause is
    // lifted, through the retry button.
    void noData()
    {
        QFETCH(QString, how);
        QFETCH(QString, said);
        // The path goes without the id, because the switch is set before addCheck() has made one.
        const QString detailPath = QStringLiteral("/identity-verification/detail");
        // Kept so that the stored app id can be put back before the retry; the "noAppId" row
        // overwrites it with an empty one.
        const std::optional<QString> appId =
            store().getAppIdByCode(QStringLiteral("VERIFIKASI_KTP"));
        if (how == "noAppId")
            store().saveAppIdByCode(QStringLiteral("VERIFIKASI_KTP"), QString());
        // The failure is set with always(), so it stays in force until reset() lifts it further
        // down.
        if (how == "dropped")
            backend().switches().set("GET", detailPath, FailureSwitch::drop().always());
        if (how == "500")
            backend().switches().set("GET", detailPath, FailureSwitch::withStatus(500).always());
        if (how == "truncated")
            backend().switches().set("GET", detailPath, FailureSwitch::malformedBody().always());
        if (how == "401")
            backend().switches().set("GET", detailPath, FailureSwitch::withStatus(401).always());
        // In every row but "unknown" the check exists with a full, passing detail, so the retry
        // has a result to show.
        const QString id = how == "unknown" ? QStringLiteral("VRF-NONE") : addCheck(fullDetail());
        AnalisaKtpDetailPopup *popup = open(id);
        QVERIFY(!popup->vm()->data());
        QVERIFY(popup->vm()->loadFailed());
        QVERIFY(m_window->find("ktpDetailLoadFailed"));
        // Only the server text has a status to fill in; for the others the replacement changes
        // nothing. Rows with an empty expectation skip the wording and check just that the notice
        // is there.
        if (!said.isEmpty())
            QCOMPARE(m_window->find("ktpDetailLoadFailed")->property("failureText").toString(),
                     AppCopy::instance().tr(said).replace("{status}", "500"));
        // Must hold in both directions: the session popup opens in the two session rows and stays
        // away in the others.
        QCOMPARE(m_window->find("unauthorizedPopup") != nullptr, said == "load_failed.session");
        // Neither verdict may show: a load that failed says nothing about the person. Values and
        // download are absent too, while the close button stays.
        QVERIFY(!m_window->find("ktpDetailNotVerified"));
        QVERIFY(!m_window->find("ktpDetailVerified"));
        QVERIFY(!m_window->find("ktpDetailNikValue"));
        QVERIFY(!m_window->find("ktpDetailDownload"));
        QVERIFY(m_window->find("ktpDetailClose"));
        QVERIFY(KtpTest::loggedEvents(backend(), "Hasil KTP Verifikasi").isEmpty());

        // The cause has to be lifted before the retry is clicked, or the second load would fail
        // like the first.
        backend().switches().reset();
        if (appId)
            store().saveAppIdByCode(QStringLiteral("VERIFIKASI_KTP"), *appId);
        // The count so far, so that the retry is recognised by exactly one more request.
        const int asked = backend().log().count("GET", detailPath);
        // A popup the failure brought over it takes clicks once its moment
        // after appearing has passed.
        QVERIFY(StrayClicks::untilClicksCount(m_window->window.get()));
        QTest::mouseClick(m_window->find<QWidget>("ktpDetailRetry"), Qt::LeftButton);
        // An unknown id stays unknown, so this retry fails again. The request is awaited first,
        // because the notice of the first load may still be on screen.
        if (how == "unknown") {
            QTRY_COMPARE(backend().log().count("GET", detailPath), asked + 1);
            QTRY_VERIFY(!FullScreenLoading::isShowing(m_window->window.get()) &&
                        m_window->find("ktpDetailLoadFailed"));
            QVERIFY(!m_window->find("ktpDetailNotVerified"));
        } else {
            QTRY_VERIFY(m_window->find("ktpDetailVerified"));
            QVERIFY(!m_window->find("ktpDetailLoadFailed"));
            QCOMPARE(text("ktpDetailNikValue"), QStringLiteral("3174091708900001"));
        }
    }

    // The statement is offered under the person's name; a name from the server
    // cannot point the save elsewhere; cancel saves nothing.
    void statement_data()
    {
        // Slashes in the name become underscores: "../../etc/x" is offered as ".._.._etc_x", one
        // file name without folders. An empty name is replaced by a dash.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("a name") << "BUDI SANTOSO"
                                << "Surat Keterangan Verifikasi KTP BUDI SANTOSO.pdf";
        QTest::newRow("no name") << ""
                                 << "Surat Keterangan Verifikasi KTP -.pdf";
        QTest::newRow("slashes") << "../../etc/x"
                                 << "Surat Keterangan Verifikasi KTP .._.._etc_x.pdf";
    }
    void statement()
    {
        QFETCH(QString, name);
        QFETCH(QString, suggested);
        QJsonObject detail = fullDetail();
        detail.insert("name", name);
        AnalisaKtpDetailPopup *popup = open(addCheck(detail));
        // The first click is cancelled and serves only to read the suggested name; the second one,
        // with a path as the answer, does the saving.
        m_saver.answer.reset();
        m_window->find<Button>("ktpDetailDownload")->click();
        QTRY_VERIFY(!popup->vm()->isDownloading());
        QCOMPARE(m_saver.askedName, suggested);

        const QString path = m_dir.filePath("statement.pdf");
        m_saver.answer = path;
        m_window->find<Button>("ktpDetailDownload")->click();
        QTRY_VERIFY(QFile::exists(path));
        QTRY_VERIFY(!popup->vm()->isDownloading());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // PDF files begin with these bytes, so an error body saved under the name would be
        // noticed.
        QVERIFY(saved.readAll().startsWith("%PDF"));
    }

    void cancelSavesNothing()
    {
        AnalisaKtpDetailPopup *popup = open(addCheck(fullDetail()));
        // The folder may hold files of earlier tests, so the listing from before is what the one
        // after must equal.
        const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
        m_window->find<Button>("ktpDetailDownload")->click();
        // prepare() cleared the name, so a non-empty one proves that the chooser was really asked
        // before the test looks for files.
        QTRY_VERIFY(!m_saver.askedName.isEmpty());
        QTRY_VERIFY(!popup->vm()->isDownloading());
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
        // A cancelled save must also free the button from its loading state, or the user could not
        // try again.
        QVERIFY(!m_window->find<Button>("ktpDetailDownload")->params().isLoading);
    }

    // Shown as the list and the submission show it (a tap outside does not
    // close it), it closes by its button, its cross and Escape alike.
    void closeRunsTheCloseAction_data()
    {
        QTest::addColumn<int>("how"); // 0 button, 1 cross, 2 Escape
        QTest::newRow("button") << 0;
        QTest::newRow("cross") << 1;
        QTest::newRow("escape") << 2;
    }
    void closeRunsTheCloseAction()
    {
        QFETCH(int, how);
        // Counts the calls, so a close that runs its action twice fails just like one that never
        // does.
        int closed = 0;
        ModalOptions options;
        options.barrierDismissible = false;
        AnalisaKtpDetailPopup *popup = open(
            addCheck(fullDetail()), [&closed] { ++closed; }, options);
        if (how == 0) {
            m_window->find<Button>("ktpDetailClose")->click();
        } else if (how == 1) {
            m_window->find<QAbstractButton>("ktpDetailCardClose")->click();
        } else {
            // A real key press goes to the focused widget, so Escape is sent there if it lies
            // inside the popup. Without focus, or with focus elsewhere, the popup gets the key
            // itself.
            QWidget *focused = QApplication::focusWidget();
            QTest::keyClick(focused && popup->isAncestorOf(focused) ? focused : popup,
                            Qt::Key_Escape);
        }
        // Compared without waiting: the action has to run during the click or key press, while the
        // popup may take a moment longer to leave the window.
        QCOMPARE(closed, 1);
        QTRY_VERIFY(!m_window->find("ktpDetailPopup"));
    }
};

// Supplies main() with the application object for the widgets; the moc output is included because
// the class lives in this .cpp file.
QTEST_MAIN(TestKtpDetailPopup)
#include "tst_ktp_detail_popup.moc"
