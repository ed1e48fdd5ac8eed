/*
 * Checks the popups that show the result of one NPWP check or of many, from the loading request to
 * the texts, badges, activity records and saved statement. Before a test, prepare seeds the
 * backend, replaces the save dialog and the clock, and shows an empty page for the popups to lie
 * over. Tests then open a popup, wait for its view model to finish, and compare the widgets, found
 * by object name, with the backend's request log. Failures are switched on per path before a popup
 * opens and cleared before a retry. The window, save dialog and clock are put back in cleanup, so
 * prepare has to run again for the next test.
 */
#include "app/components/shared/file_picker/save_file_chooser.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/verification/hasil_kolektif_ktp_popup.h"
#include "app/screen/analisa_npwp/popup/hasil_verifikasi_npwp_popup.h"
#include "app/screen/analisa_npwp/popup/npwp_hasil_popup_vm.h"
#include "app/widgets/button.h"
#include "app/widgets/tbadge.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/answering_save_chooser.h"
#include "support/backend_test_environment.h"
#include "support/signed_in_window.h"
#include "support/stray_clicks.h"
#include "support/zone_scope.h"
#include "utils/app_clock.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace {

// Looks up the text for a key in the same copy table the app uses, so the expectations follow a
// change of wording.
QString text(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// Event type by which logged picks out the records of these popups; other activity sent to the
// same address is left out.
const QString kEvent = QStringLiteral("Hasil Verifikasi NPWP");

} // namespace

class TestNpwpResultPopups : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<SignedInWindow> m_window;
    // Does not own the page; the pointer turns null by itself when the page is destroyed.
    QPointer<QWidget> m_page;
    AnsweringSaveChooser m_saver;
    QTemporaryDir m_dir;

    // Puts backend, store and window into the same state for each test. The bank id is used both
    // for the store and for the seeded checks, which ties the checks to the signed-in bank.
    void prepare() override
    {
        const SampleUser admin = env().admin();
        env().signIn(admin);
        const SampleData data = backend().withData([](const SampleData &d) { return d; });
        QCoro::waitFor(store().saveBizId(data.bank.bizId));
        QCoro::waitFor(store().saveBizName(data.bank.bizName));
        QCoro::waitFor(store().saveUserId(admin.userId));
        QCoro::waitFor(store().saveUserName(admin.userName));
        QCoro::waitFor(store().saveUserEmail(admin.email));
        store().saveAppIdByCode(QStringLiteral("VERIFIKASI_NPWP"),
                                data.appByCode(QStringLiteral("VERIFIKASI_NPWP"))->appId);
        const QString bizId = data.bank.bizId;
        // Replaces the whole set of checks, so details changed by setDetail or checks added by an
        // earlier test do not carry over.
        backend().withData(
            [&](SampleData &d) { d.npwpChecks = NpwpVerificationSamples::standard(bizId); });
        // A new value sets the count of questions and the last answer back. Without it, the
        // comparison of m_saver.asked with 1 would also count the saves of earlier rows.
        m_saver = AnsweringSaveChooser();
        SaveFileChooser::install(&m_saver);
        // Stops the clock at 5 March 2025, 10:00. The bulk statement's name, which ends in "05 Mar
        // 25", depends on it.
        AppClock::setSource([] { return QDateTime(QDate(2025, 3, 5), QTime(10, 0)); });
        m_window = std::make_unique<SignedInWindow>(QSize(1366, 768));
        m_page = new QWidget;
        QVERIFY(m_window->show(m_page));
    }

    // Returns the payloads of this event that have reached the backend so far, in log order.
    // Records are sent apart from the popup's own loading, so a test that expects one has to wait
    // for it, while an empty list only says that none has arrived yet.
    QList<QJsonObject> logged()
    {
        QList<QJsonObject> found;
        for (const RecordedRequest &r : backend().log().find("POST", "/log-user/activity/create"))
            if (r.json().value("event_type").toString() == kEvent)
                found << r.json().value("payload_after").toObject();
        return found;
    }

    // Changes one field of a check's detail in the backend. An undefined value removes the key
    // altogether, which is not the same as storing a JSON null. The id must belong to a seeded
    // check, and the call has to come before the popup loads.
    void setDetail(const QString &id, const char *field, const QJsonValue &value)
    {
        backend().withData([&](SampleData &d) {
            NpwpCheckRecord *check = d.npwpChecks.byId(id);
            if (value.isUndefined())
                check->detail.remove(QLatin1String(field));
            else
                check->detail.insert(QLatin1String(field), value);
        });
    }

private Q_SLOTS:
    // The window goes first, so that its widgets are destroyed while the test's save chooser and
    // clock are still in place.
    void cleanup()
    {
        m_window.reset();
        SaveFileChooser::install(nullptr);
        AppClock::setSource(nullptr);
    }

    void badges_data()
    {
        // One table drives three badge functions: the first column picks the function, and the
        // expected text is either a copy key or a literal text.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("colour"); // green, red or grey
        // An invalid QVariant stands for a status the backend did not send; the test turns it into
        // an empty optional, not into an empty string.
        const QVariant none;
        // clang-format off
        QTest::newRow("npwp active") << "npwp" << QVariant("ACTIVE") << QString("verifikasi_npwp.form.status.npwp_aktif") << "green";
        QTest::newRow("npwp inactive") << "npwp" << QVariant("INACTIVE") << QString("verifikasi_npwp.popup_pelajari_status.tidak_sesuai") << "red";
        // Statuses are matched case by case: "active" is not "ACTIVE" and gets the same badge as a
        // missing status.
        QTest::newRow("npwp lower case") << "npwp" << QVariant("active") << QString("verifikasi_npwp.form.status.npwp_tidak_ditemukan") << "red";
        QTest::newRow("npwp missing") << "npwp" << none << QString("verifikasi_npwp.form.status.npwp_tidak_ditemukan") << "red";
        QTest::newRow("spt valid") << "spt" << QVariant("VALID") << QString("verifikasi_npwp.form.status.spt_valid") << "green";
        QTest::newRow("spt invalid") << "spt" << QVariant("INVALID") << "SPT Tidak Valid" << "red";
        QTest::newRow("spt lower case") << "spt" << QVariant("valid") << QString("verifikasi_npwp.form.status.spt_tidak_ditemukan") << "red";
        QTest::newRow("bulk active") << "bulk" << QVariant("ACTIVE") << QString("verifikasi_npwp.form.status.sesuai") << "green";
        QTest::newRow("bulk inactive") << "bulk" << QVariant("INACTIVE") << QString("verifikasi_npwp.form.status.tidak_sesuai") << "red";
        QTest::newRow("bulk not found") << "bulk" << QVariant("NOT_FOUND") << QString("verifikasi_npwp.form.status.tidak_sesuai") << "red";
        // The bulk badge treats a status it does not know as failed and grey, whereas the single
        // badges fall back to a red "not found" text.
        QTest::newRow("bulk unknown") << "bulk" << QVariant("PENDING") << QString("verifikasi_npwp.form.status.failed") << "grey";
        QTest::newRow("bulk missing") << "bulk" << none << QString("verifikasi_npwp.form.status.failed") << "grey";
        // clang-format on
    }
    void badges()
    {
        QFETCH(QString, table);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QFETCH(QString, colour);
        std::optional<QString> given;
        // Only a valid value fills the optional. Calling toString without this test would make a
        // missing status look like an empty one.
        if (value.isValid())
            given = value.toString();
        const NpwpStatusBadge badge = table == "npwp"  ? NpwpStatusBadge::npwp(given)
                                      : table == "spt" ? NpwpStatusBadge::spt(given)
                                                       : NpwpStatusBadge::bulk(given);
        // Keys are translated here; the one untranslated text stands as it is.
        QCOMPARE(badge.shownText(), shown.startsWith("verifikasi_npwp.") ? text(shown) : shown);
        const BadgeColorSet expected = colour == "green" ? BadgeColorSet::green()
                                       : colour == "red" ? BadgeColorSet::red()
                                                         : BadgeColorSet::grey();
        // Text and background are compared one by one, so a badge that mixes two colour sets fails
        // too.
        QCOMPARE(badge.colors.text, expected.text);
        QCOMPARE(badge.colors.background, expected.background);
    }

    // The bank's time (UTC plus 7 hours) whatever the machine's zone; a time
    // without a zone as written.
    void localTime_data()
    {
        // Three machine zones, one of them with the bank's own offset. In the other two, code that
        // used the machine's zone would give a different hour.
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Jakarta") << QByteArray("Asia/Jakarta");
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("Makassar") << QByteArray("Asia/Makassar");
    }
    void localTime()
    {
        QFETCH(QByteArray, zone);
        // Sets the machine's zone until the end of the test function; it has to be a named
        // variable, as a temporary would end at once.
        ZoneScope scope(zone);
        // 17:30 UTC plus seven hours is 00:30 on the next day, so the date and the month move as
        // well. With Makassar's own offset of eight hours the text would read 01:30.
        QCOMPARE(NpwpResultText::localTime(QStringLiteral("2025-01-31T17:30:00Z")),
                 QStringLiteral("01 Feb 2025, 00:30"));
        // Without the Z there is nothing to convert: the hour stays 17:30 and only the format
        // changes, with the fraction dropped.
        QCOMPARE(NpwpResultText::localTime(QStringLiteral("2025-01-31T17:30:00.000")),
                 QStringLiteral("31 Jan 2025, 17:30"));
        // Text that is not a time comes back unchanged, and a missing time becomes a dash, so the
        // row is never blank.
        QCOMPARE(NpwpResultText::localTime(QStringLiteral("kemarin")), QStringLiteral("kemarin"));
        QCOMPARE(NpwpResultText::localTime(std::nullopt), QStringLiteral("-"));
    }

    // Each opening loads once, shows the rows for its number type and records
    // the statuses as 1, 2 or 3.
    void singleResult_data()
    {
        // The last two columns hold the numbers expected in the activity record. Row npwp-s003 has
        // different values for the two statuses, which would show up a mix-up between them.
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("ktp");
        QTest::addColumn<int>("npwpStatus");
        QTest::addColumn<int>("sptStatus");
        QTest::newRow("active, by tax number") << "npwp-s001" << false << 1 << 1;
        QTest::newRow("inactive, by card number") << "npwp-s002" << true << 2 << 2;
        QTest::newRow("not found, card row asked") << "npwp-s003" << true << 3 << 2;
        QTest::newRow("statuses missing") << "npwp-s004" << false << 3 << 3;
    }
    void singleResult()
    {
        QFETCH(QString, id);
        QFETCH(bool, ktp);
        QFETCH(int, npwpStatus);
        QFETCH(int, sptStatus);
        // The standard checks carry both statuses, so they are removed here, before the popup
        // opens and asks for the detail. Both must then be recorded as 3, the same number as for
        // "not found".
        if (id == "npwp-s004") {
            setDetail(id, "verificationStatus", QJsonValue::Undefined);
            setDetail(id, "statusSpt", QJsonValue::Undefined);
        }
        int closed = 0;
        const NpwpDocumentType type = ktp ? NpwpDocumentType::ktp : NpwpDocumentType::npwp;
        auto *popup =
            HasilVerifikasiNpwpPopup::open(m_page, "Nama", id, type, [&closed] { ++closed; });
        QVERIFY(popup);
        QTRY_VERIFY(!popup->vm()->isLoading());
        QVERIFY(m_window->find<QWidget>("npwpResultNpwpStatus"));
        // The card number row must be there exactly when the popup was opened for a card number,
        // whatever the check itself contains.
        QCOMPARE(bool(m_window->find<QWidget>("npwpResultKtpNumber")), ktp);
        // The record arrives after the popup has finished loading, hence the wait. The comparison
        // with 1 also fails if opening records the result twice.
        QTRY_COMPARE(logged().size(), 1);
        const QJsonObject properties = logged().first();
        // The exact number of properties is checked, so a property added to the record needs a
        // change here as well.
        QCOMPARE(properties.keys().size(), 7);
        QCOMPARE(properties.value("Reference ID").toString(), id);
        QCOMPARE(properties.value("Status NPWP").toInt(), npwpStatus);
        QCOMPARE(properties.value("Status SPT").toInt(), sptStatus);
        QCOMPARE(backend().log().find("GET", "/npwp-verification-detail/detail/" + id).size(), 1);

        m_window->find<Button>("npwpResultCloseButton")->click();
        // The callback has run by the time click returns, but the popup may take longer to leave
        // the window, so only the second check waits.
        QCOMPARE(closed, 1);
        QTRY_VERIFY(!m_window->find<QWidget>("npwpResultPopup"));
    }

    // A result that does not load says so instead of a verdict, records nothing, and
    // offers another try, which shows the result once the backend answers.
    void aFailedLoadSaysSo_data()
    {
        // Each row pairs a way of failing with the copy key of the notice it must lead to. Answers
        // with status 200 count as failures too when their body cannot be used.
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("said"); // how the notice says why
        QTest::newRow("html") << FailureSwitch::htmlBody(200) << "load_failed.unreadable";
        // Well-formed JSON with a number where the status text belongs: it has to be reported as
        // unreadable, not shown as an unknown status.
        QTest::newRow("status as a number")
            << FailureSwitch::cannedBody(
                   200, R"({"status":"success","message":"ok","data":{"verificationStatus":1}})")
            << "load_failed.unreadable";
        QTest::newRow("no data") << FailureSwitch::cannedBody(200, R"({"status":"success"})")
                                 << "load_failed.unreadable";
        // A refusal is no outage: the server is up and said no.
        QTest::newRow("not found") << FailureSwitch::withStatus(404) << "failure.not_found";
        QTest::newRow("server error") << FailureSwitch::withStatus(500) << "load_failed.server";
        QTest::newRow("session ended") << FailureSwitch::withStatus(401) << "load_failed.session";
        QTest::newRow("dropped") << FailureSwitch::drop() << "load_failed.connection";
        QTest::newRow("truncated") << FailureSwitch::malformedBody() << "load_failed.unreadable";
    }
    void aFailedLoadSaysSo()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, said);
        const QString path = QStringLiteral("/npwp-verification-detail/detail/npwp-s001");
        // The failure has to last beyond the first request. After a dropped connection a second
        // request follows by itself, and if that one succeeded, the popup would never reach its
        // failed state.
        backend().switches().set("GET", path, failure.always());
        auto *popup =
            HasilVerifikasiNpwpPopup::open(m_page, "Nama", "npwp-s001", NpwpDocumentType::npwp);
        QTRY_VERIFY(popup->vm()->loadFailed());
        // The transport asks once more by itself after a dropped connection.
        const qsizetype asked = backend().log().find("GET", path).size();
        // One request, or two for the dropped connection. The number is kept because the retry
        // below is measured against it.
        QVERIFY(asked == 1 || (said == "load_failed.connection" && asked == 2));
        QVERIFY(!popup->vm()->isLoading());
        // An ended session's popup lies over the result popup.
        if (said != "load_failed.session")
            QVERIFY(m_window->find<QWidget>("npwpResultLoadFailed")->isVisible());
        // The status is read from the last logged answer and put into the notice, so the 500 row
        // expects "500" wherever its text has {status}. Texts without the placeholder are left as
        // they are.
        const QString status =
            QString::number(backend().log().find("GET", path).constLast().responseStatus);
        QCOMPARE(
            m_window->find<QWidget>("npwpResultLoadFailed")->property("failureText").toString(),
            AppCopy::instance().tr(said).replace("{status}", status));
        // The session popup must appear for the 401 row and for no other.
        QCOMPARE(m_window->find<QWidget>("unauthorizedPopup") != nullptr,
                 said == "load_failed.session");
        QVERIFY(!m_window->find<QWidget>("npwpResultSpinner")->isVisible());
        // The status row must not exist at all after a failure; a hidden or empty one would not
        // pass.
        QVERIFY(!m_window->find<QWidget>("npwpResultNpwpStatus"));
        QVERIFY(logged().isEmpty());

        // Cleared before the retry, as the next request would otherwise fail in the same way.
        backend().switches().clear("GET", path);
        // The outcome takes clicks once the moment after it appeared has passed.
        QVERIFY(StrayClicks::untilClicksCount(m_window->window.get()));
        QTest::mouseClick(m_window->find<QWidget>("npwpResultRetry"), Qt::LeftButton);
        QTRY_VERIFY(m_window->find<QWidget>("npwpResultNpwpStatus") &&
                    m_window->find<QWidget>("npwpResultNpwpStatus")->isVisible());
        QVERIFY(!popup->vm()->loadFailed());
        // The retry must cost exactly one more request and must leave the popup open, with the
        // failure gone from its view model.
        QCOMPARE(backend().log().find("GET", path).size(), asked + 1);
        m_window->find<QAbstractButton>("npwpResultClose")->click();
        QTRY_VERIFY(!m_window->find<QWidget>("npwpResultPopup"));
    }

    // The bulk popup's counterpart of the failure test. The notice takes the place of the list,
    // and after a successful retry the two change places again.
    void aBulkResultThatDoesNotLoadSaysSo()
    {
        const QString path = QStringLiteral("/npwp-verification-detail/detail/npwp-s001");
        backend().switches().set("GET", path, FailureSwitch::withStatus(500).always());
        // Built by hand with its view model and an exit callback, then shown through the modal
        // layer, instead of by the static open function.
        auto *popup = new HasilVerifikasiNpwpKolektifPopup(
            new NpwpHasilKolektifPopupVM({QStringLiteral("npwp-s001")}), [] {});
        ModalOptions options;
        options.barrierDismissible = false;
        ModalLayer::of(m_page)->showDialog(popup, options);
        QTRY_VERIFY(popup->vm()->loadFailed());
        QVERIFY(m_window->find<QWidget>("npwpBulkResultLoadFailed")->isVisible());
        // The list widget exists even after a failure and is merely hidden, unlike the status row
        // of the single popup.
        QVERIFY(!m_window->find<QWidget>("npwpBulkResultList")->isVisible());
        backend().switches().clear("GET", path);
        QTest::mouseClick(m_window->find<QWidget>("npwpBulkResultRetry"), Qt::LeftButton);
        // Waits for the data first and for the list after it, since the widgets may follow the
        // view model a little later.
        QTRY_VERIFY(popup->vm()->data());
        QTRY_VERIFY(m_window->find<QWidget>("npwpBulkResultList")->isVisible());
        QVERIFY(!popup->vm()->loadFailed());
    }

    // The statement's name holds the name as given or the clock's date; a
    // slash in a name cannot lead the file elsewhere.
    void statementNames_data()
    {
        // In the bulk row the name is unused: a bulk statement covers several checks and is named
        // after the date instead.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bulk");
        QTest::addColumn<QString>("offered");
        QTest::newRow("name") << "SITI AMINAH" << false
                              << "Surat Keterangan Verifikasi NPWP SITI AMINAH.pdf";
        // An empty name leaves no blank before the extension: file names never end a
        // name part with one.
        QTest::newRow("empty name") << "" << false << "Surat Keterangan Verifikasi NPWP.pdf";
        QTest::newRow("bulk") << "" << true << "Surat Keterangan Verifikasi NPWP 05 Mar 25.pdf";
    }
    void statementNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, bulk);
        QFETCH(QString, offered);
        // The row's tag names the target file, for example "empty name.pdf". All rows share one
        // directory, so a common name would let the file of an earlier row satisfy the check that
        // the statement was written.
        m_saver.answer = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
        if (bulk) {
            auto *popup =
                HasilVerifikasiNpwpKolektifPopup::open(m_page, {"npwp-s001", "npwp-s002"});
            QTRY_VERIFY(!popup->vm()->isLoading());
            m_window->find<Button>("npwpBulkResultDownload")->click();
        } else {
            auto *popup =
                HasilVerifikasiNpwpPopup::open(m_page, name, "npwp-s002", NpwpDocumentType::ktp);
            QTRY_VERIFY(!popup->vm()->isLoading());
            m_window->find<Button>("npwpResultDownload")->click();
        }
        // Waits until the save dialog has been asked for a place. The name it was offered is the
        // popup's suggestion; the file itself goes to the path in the answer.
        QTRY_COMPARE(m_saver.asked, 1);
        QCOMPARE(m_saver.askedName, offered);
        // Written on the saving thread: it lands a moment after the answer.
        QTRY_VERIFY(QFile::exists(*m_saver.answer));
        const std::optional<RecordedRequest> asked =
            backend().log().last("POST", "/npwp-verification/pdf-summary/by-ids");
        QVERIFY(asked);
        // The ids travel as one string joined by commas, in the order in which they were given to
        // the popup.
        QCOMPARE(asked->json().value("verificationIds").toString(),
                 bulk ? QStringLiteral("npwp-s001,npwp-s002") : QStringLiteral("npwp-s002"));
    }

    // The name contains "/../", which would change the folder if it were used in a path as it
    // stands. The offered name must have no slash left while the part before it, "PT A", is kept.
    void aSlashInTheNameStaysInTheFolder()
    {
        const QString folder = m_dir.filePath("statements");
        QVERIFY(QDir().mkpath(folder));
        auto *popup = HasilVerifikasiNpwpPopup::open(
            m_page, "PT A/../B", "npwp-s001", NpwpDocumentType::npwp);
        QTRY_VERIFY(!popup->vm()->isLoading());
        // An empty answer means that no file was chosen. The popup must then leave its downloading
        // state again, which the last check waits for.
        m_saver.answer = std::nullopt;
        m_window->find<Button>("npwpResultDownload")->click();
        QTRY_COMPARE(m_saver.asked, 1);
        QVERIFY(!m_saver.askedName.contains(QLatin1Char('/')));
        QVERIFY(m_saver.askedName.startsWith("Surat Keterangan Verifikasi NPWP PT A"));
        QTRY_VERIFY(!popup->vm()->isDownloading());
    }

    // Opens one popup for many checks and follows it from the request to the height of its list.
    // The popup is built by hand so that its exit callback can be counted.
    void bulkResult()
    {
        // Forty checks: one by tax number, the rest by card number.
        QStringList ids;
        backend().withData([&](SampleData &d) {
            for (int i = 0; i < 40; ++i) {
                // Check 0 has a tax number, check 1 lacks a name and check 2 has a status the bulk
                // badge does not know; the others are alike. The long list therefore also contains
                // the odd cases.
                const QString id = d.npwpChecks.add(d.bank.bizId,
                                                    i == 0 ? "NPWP" : "KTP",
                                                    QString::number(100000 + i),
                                                    i == 1 ? QString() : "Nama",
                                                    i == 2 ? "PENDING" : "NOT_FOUND",
                                                    "Ayu",
                                                    "2025-01-31T17:30:00Z");
                // The ids are put into lower case because the request path below is built from
                // them and is compared as text with the log.
                ids << id.toLower();
            }
        });
        ZoneScope zone("Asia/Jakarta");
        int exits = 0;
        auto *popup = new HasilVerifikasiNpwpKolektifPopup(new NpwpHasilKolektifPopupVM(ids),
                                                           [&exits] { ++exits; });
        ModalOptions options;
        options.barrierDismissible = false;
        ModalLayer::of(m_page)->showDialog(popup, options);
        QTRY_VERIFY(!popup->vm()->isLoading());
        // All forty details must come from a single request with the ids joined by commas, not
        // from one request per check.
        QCOMPARE(
            backend().log().find("GET", "/npwp-verification-detail/detail/" + ids.join(',')).size(),
            1);
        // The checks were submitted at 17:30 UTC on 31 January, which is half past midnight on 1
        // February in the bank's time.
        QCOMPARE(m_window->find<QLabel>("npwpBulkResultSubmittedAt")->text(),
                 QStringLiteral("01 Feb 2025, 00:30"));
        QCOMPARE(m_window->find<QLabel>("npwpBulkResultTotal")->text(), QStringLiteral("40"));
        const QList<NpwpDetailPayload> &results = popup->vm()->data()->results;
        QCOMPARE(NpwpHasilKolektifPopupVM::entryTitle(results.at(0)),
                 QStringLiteral("100000 - NPWP"));
        // The backend's type "KTP" is shown as "NIK". This check has no name, and its title is
        // still complete, because only the number and the type go into it.
        QCOMPARE(NpwpHasilKolektifPopupVM::entryTitle(results.at(1)),
                 QStringLiteral("100001 - NIK"));
        // The box scrolls; the dialog does not grow past 30 % of the window.
        BulkResultList *list = popup->list();
        QCOMPARE(list->count(), 40);
        // A list lower than its content is what makes it scroll; the scroll bar's maximum below
        // confirms it.
        QVERIFY(list->height() < list->contentHeight());
        // The limit is cut to whole pixels: a window 768 high gives 230.4, so the list may be at
        // most 230 high.
        QVERIFY(list->height() <= int(m_window->window->height() * 0.3));
        QVERIFY(list->verticalScrollBar()->maximum() > 0);
        // Unlike the single popup, the bulk one has recorded no result event by this point.
        QVERIFY(logged().isEmpty());
        m_window->find<QAbstractButton>("npwpBulkResultClose")->click();
        // The close button must call the exit callback once, and before click returns, as there is
        // no wait here.
        QCOMPARE(exits, 1);
    }
};

QTEST_MAIN(TestNpwpResultPopups)
#include "tst_npwp_result_popups.moc"
