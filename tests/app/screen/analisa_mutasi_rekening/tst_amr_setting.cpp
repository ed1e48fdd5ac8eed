/*
 * Checks the package setting at two depths: some tests call the view model and wait for its
 * coroutines, others open the page in a window and click through it. A test first arranges the
 * flag record, the stored package, the role or a failure, then acts, then compares the backend's
 * record and request log, the local store and the page. The flag record outranks the stored
 * package, which counts only when the record is missing or its flag is not a boolean. prepare()
 * sets the common start, and open() comes after whatever the page reads on entry has been
 * arranged.
 */
#include "amr_test_fixture.h"
#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/components/shared/consent_letter/consent_letter.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/screen/analisa_mutasi_rekening/setting/analisa_mutasi_rekening_setting_screen.h"
#include "app/widgets/status_indicator.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/signed_in_window.h"
#include "utils/app_clock.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <ctime>
#include <memory>

using namespace AmrTest;

// The data tables use these types as columns, and addColumn and QFETCH work through Qt's
// metatypes. The macro has to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<QJsonObject>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The tables hold keys and the test functions translate them. refusedConnectShowsAMessage also
// passes a server's reason through here and relies on a text that is no key coming back unchanged.
QString translated(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// tzset makes the C library read TZ again, since a changed variable alone may not reach a zone
// already cached. The setting holds for the whole process, so a caller has to set the old value
// again.
void setZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}

// Builds a flag record in which an empty argument leaves its key out, which differs from false.
// For example, flags({}, {}) holds OTHER_FEATURE alone, and flags(true, false) holds three keys.
// OTHER_FEATURE stands for the business's other flags, so comparing a whole record also catches a
// write that loses them.
QJsonObject flags(std::optional<bool> komprehensif, std::optional<bool> esensial)
{
    QJsonObject json{{"OTHER_FEATURE", true}};
    if (komprehensif)
        json.insert("AMR_KOMPREHENSIF", *komprehensif);
    if (esensial)
        json.insert("AMR_ESENSIAL", *esensial);
    return json;
}

} // namespace

/*
 * The bank-statement package setting against the substitute main backend: how
 * the flags read and write, the card buttons by package and role, connecting
 * with the consent letter, stopping, the documents' download and the last
 * connection line.
 */
class TestAmrSetting : public BackendTestCase
{
    Q_OBJECT

private:
    // Made by open(), so it is null in the tests that work on the view model alone; cardButton()
    // may be used only after open().
    std::unique_ptr<SignedInWindow> m_window;
    std::unique_ptr<AnalisaMutasiRekeningSettingVm> m_vm;
    // Made by open() and handed to the window, and not deleted here.
    AnalisaMutasiRekeningSettingScreen *m_screen = nullptr;
    // Takes the place of the file dialog: answer is the path it gives back, an empty answer is a
    // cancel, and asked keeps each question with its title, suggested name and extensions.
    RecordingSaveChooser m_chooser;
    QTemporaryDir m_dir;

    // Puts back everything a test before may have changed: sign-in, flag record, file chooser,
    // clock, window and view model. With no record and no answer set, a test starts without a flag
    // package and with a chooser that cancels.
    void prepare() override
    {
        signIn(env());
        setFlags(backend(), std::nullopt);
        m_chooser.answer.reset();
        m_chooser.asked.clear();
        SaveFileChooser::install(&m_chooser);
        const QDateTime now(QDate(2024, 1, 5), QTime(14, 30, 5)); // local time
        // A fixed clock makes names built from the time predictable: 5 January 2024, 14:30:05
        // becomes 20240105_143005 in documentFallbackNames. The lambda holds its own copy of the
        // time, so it stays valid after this method returns.
        AppClock::setSource([now] { return now; });
        m_screen = nullptr;
        // The old window goes before the view model is replaced, because its screen was given a
        // plain pointer to that view model.
        m_window.reset();
        m_vm = std::make_unique<AnalisaMutasiRekeningSettingVm>();
    }

    // Flags, stored package and failures that concern the entry's reads have to be set before this
    // call. Gives false when the window does not show or the reads do not end in time.
    bool open(QSize size = {1366, 768})
    {
        m_window = std::make_unique<SignedInWindow>(size);
        m_screen = new AnalisaMutasiRekeningSettingScreen(m_vm.get());
        if (!m_window->show(m_screen))
            return false;
        // The three reads of the entry are over once the veil is gone and the backend was asked.
        return QTest::qWaitFor([this] {
            return backend().log().find("GET", "/apps/enable-disable/detail").size() > 0 &&
                   !m_window->find<QWidget>("fullScreenLoading");
        });
    }

    // The object name is the prefix and the package's code, so esensial gives
    // "amrCardButton_esensial". The result is null when the page has no such button, so callers
    // check it where that matters.
    Button *cardButton(AmrPaket paket) const
    {
        return m_window->find<Button>(QStringLiteral("amrCardButton_") + AmrPakets::code(paket));
    }

    // Counts requests sent, whether or not they were taken, so zero means that no write was even
    // tried.
    int flagWrites()
    {
        return backend().log().find("POST", "/feature-flags/create").size() +
               backend().log().find("PATCH", "/feature-flags/update").size();
    }

private Q_SLOTS:
    // The package as the flags give it; reading never writes a flag.
    void reader_data()
    {
        QTest::addColumn<std::optional<QJsonObject>>("record");
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<std::optional<QString>>("paket");
        // A typed empty value, because a row's values must have exactly the type of their column;
        // std::nullopt has a type of its own. The records below are wrapped in std::optional for
        // the same reason.
        const std::optional<QString> none;
        const std::optional<QString> k = QStringLiteral("komprehensif");
        const std::optional<QString> e = QStringLiteral("esensial");
        QTest::newRow("no record keeps the stored package")
            << std::optional<QJsonObject>() << e << e;
        // A record without the two flags is still an answer: it means no package, and the stored
        // komprehensif is cleared. Only a missing record leaves the store as it was.
        QTest::newRow("no flags") << std::optional(flags({}, {})) << k << none;
        QTest::newRow("both false") << std::optional(flags(false, false)) << k << none;
        QTest::newRow("komprehensif") << std::optional(flags(true, false)) << none << k;
        QTest::newRow("esensial reads as komprehensif")
            << std::optional(flags(false, true)) << none << k;
        // With both flags on komprehensif wins, and it replaces the stored esensial.
        QTest::newRow("both set") << std::optional(flags(true, true)) << e << k;
        // The value is the text "true" and not a boolean, so the record says nothing about the
        // package and the stored esensial holds.
        QTest::newRow("not a boolean keeps the stored package")
            << std::optional(QJsonObject{{"AMR_KOMPREHENSIF", "true"}}) << e << e;
    }
    void reader()
    {
        QFETCH(std::optional<QJsonObject>, record);
        QFETCH(std::optional<QString>, stored);
        QFETCH(std::optional<QString>, paket);
        setFlags(backend(), record);
        if (stored)
            QCoro::waitFor(store().saveAmrPackage(*stored));
        // waitFor runs an event loop until the coroutine has finished, so the answer can arrive
        // while the test stands here.
        const std::optional<AmrPaket> read = QCoro::waitFor(m_vm->getCurrentPaket());
        QCOMPARE(read.has_value(), paket.has_value());
        if (paket)
            QCOMPARE(AmrPakets::code(*read), *paket);
        // Reading also brings the store in line, so the expected package is compared twice: as the
        // result and as what is stored afterwards.
        QCOMPARE(store().getAmrPackage(), paket);
        QCOMPARE(flagWrites(), 0);
        QCOMPARE(flagsOf(backend()), record);
    }

    // Without a record the flags are created, with one updated by its id; both keys are
    // written and the business's other flags stay.
    void writer()
    {
        // prepare() left no record, so this write has to go to the create request.
        QVERIFY(QCoro::waitFor(m_vm->saveCurrentActivePaket(AmrPaket::esensial)));
        const std::optional<RecordedRequest> created =
            backend().log().last("POST", "/feature-flags/create");
        QVERIFY(created);
        QCOMPARE(created->json().value("featureJson").toObject(),
                 QJsonObject({{"AMR_KOMPREHENSIF", false}, {"AMR_ESENSIAL", true}}));
        QCOMPARE(store().getAmrPackage(), QStringLiteral("esensial"));

        // Now a record exists, with the other package on and OTHER_FEATURE beside it. The switch
        // must turn one flag on and the other off in the same update, and the whole record is
        // compared so that a lost OTHER_FEATURE shows.
        setFlags(backend(), flags(false, true));
        QVERIFY(QCoro::waitFor(m_vm->saveCurrentActivePaket(AmrPaket::komprehensif)));
        const std::optional<RecordedRequest> updated =
            backend().log().last("PATCH", "/feature-flags/update");
        QVERIFY(updated);
        QCOMPARE(updated->json().value("featureFlagId").toString(), QStringLiteral("flag-1"));
        QCOMPARE(flagsOf(backend()), flags(true, false));
        QCOMPARE(m_vm->currentPaket(), AmrPaket::komprehensif);

        // An empty package is how a stop is written: both keys stay in the record as false, while
        // the stored key is removed.
        QVERIFY(QCoro::waitFor(m_vm->saveCurrentActivePaket(std::nullopt)));
        QCOMPARE(flagsOf(backend()), flags(false, false));
        QCOMPARE(store().getAmrPackage(), std::optional<QString>());
        QVERIFY(!m_vm->currentPaket());
    }

    // A refused write changes nothing here either: the package and the stored key stay.
    void refusedWriteKeepsThePackage_data()
    {
        QTest::addColumn<bool>("withRecord");
        QTest::newRow("create refused") << false;
        QTest::newRow("update refused") << true;
    }
    void refusedWriteKeepsThePackage()
    {
        QFETCH(bool, withRecord);
        // The record decides which request is sent: with one the write is an update, without one a
        // create. The failure is set on that same request.
        if (withRecord)
            setFlags(backend(), flags(true, false));
        QCoro::waitFor(store().saveAmrPackage("komprehensif"));
        // Reading first gives the view model komprehensif in both rows, from the flag when there
        // is a record and from the store when there is none. Without it there would be no package
        // that a refusal could keep.
        QCoro::waitFor(m_vm->getCurrentPaket());
        backend().switches().set(withRecord ? "PATCH" : "POST",
                                 withRecord ? "/feature-flags/update" : "/feature-flags/create",
                                 FailureSwitch::jsonError(500, "500006000", "Gagal"));
        QVERIFY(!QCoro::waitFor(m_vm->saveCurrentActivePaket(AmrPaket::esensial)));
        QCOMPARE(store().getAmrPackage(), QStringLiteral("komprehensif"));
        QCOMPARE(m_vm->currentPaket(), AmrPaket::komprehensif);
        // A 500 is a server fault and not a refusal, so its text "Gagal" is not offered as a
        // reason.
        QVERIFY(refusalText(m_vm->saveFailure()).isEmpty());
        // A refusal keeps the server's reason for the page to tell.
        backend().switches().set(withRecord ? "PATCH" : "POST",
                                 withRecord ? "/feature-flags/update" : "/feature-flags/create",
                                 FailureSwitch::jsonError(422, "422006001", "Paket ditolak"));
        QVERIFY(!QCoro::waitFor(m_vm->saveCurrentActivePaket(AmrPaket::esensial)));
        // The second failure replaces the first, and a 422 does carry a reason meant for the user.
        QCOMPARE(refusalText(m_vm->saveFailure()), QStringLiteral("Paket ditolak"));
        QCOMPARE(m_vm->currentPaket(), AmrPaket::komprehensif);
        // Without a business nothing is written and nothing counts as done.
        env().reset();
        env().signIn(env().admin());
        QVERIFY(!QCoro::waitFor(m_vm->saveCurrentActivePaket(AmrPaket::esensial)));
        // The two refused writes above are not in this count, because the reset started the
        // request log anew.
        QCOMPARE(flagWrites(), 0);
    }

    // The card buttons by active package and role: only an administrator may press them.
    void cardButtons_data()
    {
        // The columns are the flag record, the stored package, the role, the two expected label
        // keys and whether the buttons can be pressed. The labels depend on the package alone and
        // the enabled state on the role alone, so the USER rows repeat the labels of the ADMIN
        // rows.
        QTest::addColumn<std::optional<QJsonObject>>("record");
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<std::optional<QString>>("role");
        QTest::addColumn<QStringList>("labels"); // esensial, komprehensif
        QTest::addColumn<bool>("enabled");
        const QString pilih = "amr_setting.button_pilih_paket";
        const QString alihkan = "amr_setting.button_alihkan_paket";
        const QString hentikan = "amr_setting.button_hentikan_paket";
        const std::optional<QString> admin = QStringLiteral("ADMIN");
        const std::optional<QString> user = QStringLiteral("USER");
        QTest::newRow("none, admin") << std::optional<QJsonObject>() << std::optional<QString>()
                                     << admin << QStringList{pilih, pilih} << true;
        QTest::newRow("komprehensif, admin")
            << std::optional(flags(true, false)) << std::optional<QString>() << admin
            << QStringList{alihkan, hentikan} << true;
        // The esensial flag reads as komprehensif, so the labels equal those of the row above. The
        // next row reaches an active esensial through the stored package without a record.
        QTest::newRow("esensial flag, admin")
            << std::optional(flags(false, true)) << std::optional<QString>() << admin
            << QStringList{alihkan, hentikan} << true;
        QTest::newRow("esensial, admin")
            << std::optional<QJsonObject>() << std::optional<QString>("esensial") << admin
            << QStringList{hentikan, alihkan} << true;
        QTest::newRow("none, USER") << std::optional<QJsonObject>() << std::optional<QString>()
                                    << user << QStringList{pilih, pilih} << false;
        QTest::newRow("komprehensif, USER")
            << std::optional(flags(true, false)) << std::optional<QString>() << user
            << QStringList{alihkan, hentikan} << false;
        // Signed in without a role, the buttons are disabled just as for USER.
        QTest::newRow("komprehensif, no role")
            << std::optional(flags(true, false)) << std::optional<QString>()
            << std::optional<QString>() << QStringList{alihkan, hentikan} << false;
    }
    void cardButtons()
    {
        QFETCH(std::optional<QJsonObject>, record);
        QFETCH(std::optional<QString>, stored);
        QFETCH(std::optional<QString>, role);
        QFETCH(QStringList, labels);
        QFETCH(bool, enabled);
        // prepare() has already signed in with its own role, so the environment is started again
        // for the row's role. Flags and stored package come after the reset, which would wipe
        // them.
        env().reset();
        signIn(env(), role);
        setFlags(backend(), record);
        if (stored)
            QCoro::waitFor(store().saveAmrPackage(*stored));
        QVERIFY(open());
        // In the same order as the labels column, since the loop uses one index for both.
        const AmrPaket cards[] = {AmrPaket::esensial, AmrPaket::komprehensif};
        for (int i = 0; i < 2; ++i) {
            Button *button = cardButton(cards[i]);
            QVERIFY(button);
            QCOMPARE(button->params().label, translated(labels.at(i)));
            QCOMPARE(!button->params().isDisabled, enabled);
            // The expected look follows from the label: stopping is danger, switching is
            // secondary, choosing is primary.
            const ButtonType type = labels.at(i).endsWith("hentikan_paket")  ? ButtonType::danger
                                    : labels.at(i).endsWith("alihkan_paket") ? ButtonType::secondary
                                                                             : ButtonType::primary;
            QCOMPARE(button->params().type, type);
        }
        // Enough for this table, because each record in it turns a package on. A row with both
        // flags false would need its own expected value here.
        const bool active = record.has_value() || stored.has_value();
        QCOMPARE(m_window->find<StatusIndicator>("amrSettingStatus")->isActive(), active);
        QCOMPARE(m_window->find<QWidget>("amrSettingSubheading")->isVisible(), !active);
        QCOMPARE(m_window->find<QWidget>("amrSettingActions")->isVisible(), active);
        // The documents' download is for every role.
        if (active)
            QVERIFY(!m_window->find<Button>("amrSettingDownloadZip")->params().isDisabled);
        // Opening the page only reads, whatever the role or package.
        QCOMPARE(flagWrites(), 0);
    }

    // Connecting: the consent letter of the package's two documents, each document saved
    // alone, then the flags, the two acceptances (pricing first) and the success popup.
    void connectWithConsent()
    {
        // Set before the first click, because the chooser answers as soon as it is asked; left
        // empty, the download would be a cancel.
        m_chooser.answer = m_dir.filePath("dokumen.pdf");
        QVERIFY(open());
        QTest::mouseClick(cardButton(AmrPaket::komprehensif), Qt::LeftButton);
        ConsentLetter *letter = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (letter = m_window->find<ConsentLetter>("amrConsentLetter")); }));
        // One box for each of the package's two documents.
        QCOMPARE(letter->checkboxes().size(), 2);
        QVERIFY(letter->tabBar());

        QTest::mouseClick(letter->downloadLink(), Qt::LeftButton);
        // The download runs through the event loop, so the test waits for the chooser to be asked
        // before it looks at the question.
        QVERIFY(QTest::qWaitFor([&] { return m_chooser.asked.size() == 1; }));
        QCOMPARE(m_chooser.asked.at(0).title,
                 AppCopy::instance().tr(QStringLiteral("file_dialog.save_pdf_title")));
        QCOMPARE(m_chooser.asked.at(0).suggestedName,
                 QStringLiteral("REPRESENTATION_AGREEMENT_AUTHORIZATION_AMR_DIRIDEZ.pdf"));
        QCOMPARE(m_chooser.asked.at(0).extensions, QStringList({"zip", "pdf"}));
        // The chooser is asked while the download is still under way. The test goes on with the
        // boxes only when the veil is gone.
        QVERIFY(QTest::qWaitFor([&] { return !m_window->find<QWidget>("fullScreenLoading"); }));

        for (CustomCheckbox *box : letter->checkboxes())
            QTest::mouseClick(box->box(), Qt::LeftButton);
        QVERIFY(!letter->isSubmitDisabled());
        QTest::mouseClick(letter->submitButton(), Qt::LeftButton);
        PopupConfirm *success = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (success = m_window->find<PopupConfirm>("amrSuccessPopup")); }));
        // The letter must be closed by the time the success popup is there, so the two dialogs
        // never stand together.
        QVERIFY(!m_window->find<ConsentLetter>("amrConsentLetter"));
        QCOMPARE(flagsOf(backend()),
                 QJsonObject({{"AMR_KOMPREHENSIF", true}, {"AMR_ESENSIAL", false}}));
        QCOMPARE(store().getAmrPackage(), QStringLiteral("komprehensif"));
        const QList<RecordedRequest> accepted =
            backend().log().find("POST", "/app-approval-users/add");
        QCOMPARE(accepted.size(), 2);
        // The "?" makes a missing id fail. A request without the key reads as an empty text, and
        // an empty fallback would match it by mistake.
        QCOMPARE(accepted.at(0).json().value("appApprovalId").toString(),
                 m_vm->approval(AmrPakets::pricingCode(AmrPaket::komprehensif)).id.value_or("?"));
        QCOMPARE(
            accepted.at(1).json().value("appApprovalId").toString(),
            m_vm->approval(AmrPakets::partnerTermsCode(AmrPaket::komprehensif)).id.value_or("?"));
        // The page follows the new package without being opened again: the button just used to
        // connect now offers to stop.
        QCOMPARE(cardButton(AmrPaket::komprehensif)->params().label,
                 translated("amr_setting.button_hentikan_paket"));

        // The action column saves the active package's two documents as one file.
        QTest::mouseClick(m_window->find<PopupConfirm>("amrSuccessPopup")->button(),
                          Qt::LeftButton);
        QTRY_VERIFY(!m_window->find<PopupConfirm>("amrSuccessPopup"));
        QTest::mouseClick(m_window->find<Button>("amrSettingDownloadZip"), Qt::LeftButton);
        // The second question in this test; the first came from the single document in the letter.
        QTRY_COMPARE(m_chooser.asked.size(), 2);
        QVERIFY(m_chooser.asked.at(1).suggestedName.endsWith(".zip"));
        // The single document's download went to the same request earlier, so the last one is
        // taken, which belongs to the zip.
        const QJsonArray types = backend()
                                     .log()
                                     .last("POST", "/app-approval/download-pdf")
                                     ->json()
                                     .value("types")
                                     .toArray();
        // Here the partner terms come first and the pricing second, the reverse of the order in
        // which the acceptances were sent.
        QCOMPARE(types,
                 QJsonArray({AmrPakets::partnerTermsCode(AmrPaket::komprehensif),
                             AmrPakets::pricingCode(AmrPaket::komprehensif)}));
    }

    // A flag write that was not taken ends the connect with a message: no
    // acceptance, no success popup. A refusal's message is the server's reason
    // (or the size, or the status); an answer lost after the write had left,
    // or a success that cannot be read, says it may have been kept; any other
    // failure says nothing was kept.
    void refusedConnectShowsAMessage_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("shown");
        const QString reason = QStringLiteral("Paket ini belum tersedia untuk bank Anda");
        // clang-format off
        QTest::newRow("500") << FailureSwitch::withStatus(500) << "amr_setting.error.save_failed";
        QTest::newRow("422 envelope") << FailureSwitch::jsonError(422, "422006001", reason) << reason;
        QTest::newRow("400 without a body") << FailureSwitch::withStatus(400) << "refusal.refused";
        QTest::newRow("413 proxy page") << FailureSwitch::htmlBody(413) << "refusal.too_large";
        QTest::newRow("no answer before sending") << FailureSwitch::unreachable() << "amr_setting.error.save_failed";
        QTest::newRow("answer lost after sending") << FailureSwitch::drop().always() << "amr_setting.error.save_uncertain";
        QTest::newRow("success it cannot read") << FailureSwitch::malformedBody(200) << "amr_setting.error.save_uncertain";
        // clang-format on
    }
    void refusedConnectShowsAMessage()
    {
        QFETCH(FailureSwitch, failure);
        // Either a text key or the server's own reason. A "{status}" in the text is filled with
        // the failure's status, so the 400 row expects the number 400 in its place; a text without
        // it stays as it is.
        QFETCH(QString, shown);
        QVERIFY(open());
        // The create request is the one to fail, because prepare() left no record to update. It is
        // set after open(), as the entry's reads do not use it.
        backend().switches().set("POST", "/feature-flags/create", failure);
        QTest::mouseClick(cardButton(AmrPaket::esensial), Qt::LeftButton);
        ConsentLetter *letter = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (letter = m_window->find<ConsentLetter>("amrConsentLetter")); }));
        for (CustomCheckbox *box : letter->checkboxes())
            QTest::mouseClick(box->box(), Qt::LeftButton);
        QTest::mouseClick(letter->submitButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([] { return ToastHelper::current() != nullptr; }));
        // The app's texts are read here: the table is made before they are loaded.
        QCOMPARE(ToastHelper::current()->message(),
                 translated(shown).replace("{status}", QString::number(failure.status)));
        QVERIFY(!m_window->find<PopupConfirm>("amrSuccessPopup"));
        // Exactly one request, also when the answer was lost or unreadable: the write may already
        // have been kept, so it must not be sent again unasked.
        QCOMPARE(backend().log().count("POST", "/feature-flags/create"), 1);
        QVERIFY(backend().log().find("POST", "/app-approval-users/add").isEmpty());
        QVERIFY(!m_vm->currentPaket());
    }

    // A listed document whose text did not arrive stops the connect; nothing is written.
    void missingDocumentStopsTheConnect()
    {
        // Set before open(), because the texts of the documents are read on entry.
        backend().switches().set("GET",
                                 "/marketplace-content/approval/partner-terms.html",
                                 FailureSwitch::withStatus(404));
        QVERIFY(open());
        // A document that is listed but has no text differs from no document at all: the first
        // stops the connect, the second lets it through at once, as noDocumentsConnectsAtOnce
        // shows.
        QCOMPARE(m_vm->connectPlan(AmrPaket::komprehensif),
                 AnalisaMutasiRekeningSettingVm::ConnectPlan::textsMissing);
        QTest::mouseClick(cardButton(AmrPaket::komprehensif), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([] { return ToastHelper::current() != nullptr; }));
        QVERIFY(!m_window->find<ConsentLetter>("amrConsentLetter"));
        QCOMPARE(flagWrites(), 0);
        // The refresh reads the documents again.
        backend().switches().reset();
        // Starts the reading without waiting for it, so the plan is polled below until the texts
        // have come. The failure has to be lifted first, or the document would be missing again.
        m_vm->getAppApproval();
        QVERIFY(QTest::qWaitFor([&] {
            return m_vm->connectPlan(AmrPaket::komprehensif) ==
                   AnalisaMutasiRekeningSettingVm::ConnectPlan::consentLetter;
        }));
    }

    // The two packages list the same two documents: the opening reads each
    // once, and each package has both texts.
    void aSharedDocumentIsReadOnce()
    {
        QVERIFY(open());
        // Two packages share each file, so reading once for each package would log two requests
        // for a file instead of one.
        for (const QString file : {"pricing-policy.html", "partner-terms.html"})
            QCOMPARE(backend().log().count("GET", "/marketplace-content/approval/" + file), 1);
        for (const AmrPaket paket : {AmrPaket::esensial, AmrPaket::komprehensif}) {
            QCOMPARE(m_vm->connectPlan(paket),
                     AnalisaMutasiRekeningSettingVm::ConnectPlan::consentLetter);
            // A text that never arrived and one that arrived empty both fail here, since value_or
            // turns the first into the second.
            QVERIFY(
                !m_vm->approval(AmrPakets::pricingCode(paket)).text.value_or(QString()).isEmpty());
            QVERIFY(!m_vm->approval(AmrPakets::partnerTermsCode(paket))
                         .text.value_or(QString())
                         .isEmpty());
        }
    }

    // A package the backend lists no document for is connected at once.
    void noDocumentsConnectsAtOnce()
    {
        // The approvals hang on the marketplace entry, which is found by id, and the id is found
        // by the app's code. They are cleared before open() so that the page never sees them.
        backend().withData([](SampleData &data) {
            const QString appId = data.appByCode(kAppCode)->appId;
            data.marketplace.appById(appId)->approvals.clear();
        });
        QVERIFY(open());
        QTest::mouseClick(cardButton(AmrPaket::esensial), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return m_window->find<PopupConfirm>("amrSuccessPopup"); }));
        QVERIFY(!m_window->find<ConsentLetter>("amrConsentLetter"));
        // Skipping the letter does not skip the write: the flags are set as usual, and only the
        // acceptances fall away, since there is nothing to accept.
        QCOMPARE(flagsOf(backend()),
                 QJsonObject({{"AMR_KOMPREHENSIF", false}, {"AMR_ESENSIAL", true}}));
        QVERIFY(backend().log().find("POST", "/app-approval-users/add").isEmpty());
    }

    // Stop: both flags cleared after the confirmation; no approval, no popup.
    void stop()
    {
        // Komprehensif has to be active before the page opens; otherwise the same button would
        // start a connect.
        setFlags(backend(), flags(true, false));
        QVERIFY(open());
        QTest::mouseClick(cardButton(AmrPaket::komprehensif), Qt::LeftButton);
        QWidget *popup = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (popup = m_window->find<QWidget>("amrStopPopup")); }));
        QTest::mouseClick(m_window->find<Button>("amrStopConfirm"), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !m_window->find<QWidget>("amrStopPopup"); }));
        // The record stays with both flags false and OTHER_FEATURE untouched, so a stop is an
        // update and not a removal.
        QCOMPARE(flagsOf(backend()), flags(false, false));
        QCOMPARE(store().getAmrPackage(), std::optional<QString>());
        // The page is back to its look without a package: the subheading is shown and the action
        // column is hidden.
        QVERIFY(m_window->find<QWidget>("amrSettingSubheading")->isVisible());
        QVERIFY(!m_window->find<QWidget>("amrSettingActions")->isVisible());
        QVERIFY(!m_window->find<PopupConfirm>("amrSuccessPopup"));
        QVERIFY(backend().log().find("POST", "/app-approval-users/add").isEmpty());
    }

    // The documents without a file name: "APPROVAL_" and the local time, the extension by
    // the content type; a cancel writes nothing; an unwritable target shows a message.
    void documentFallbackNames_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("name");
        // The mixed case is on purpose: content types are compared without regard to case. A type
        // that is not PDF, such as the octet stream below, gets the zip extension.
        QTest::newRow("pdf") << QByteArray("Application/PDF") << "APPROVAL_20240105_143005.pdf";
        QTest::newRow("zip") << QByteArray("application/zip") << "APPROVAL_20240105_143005.zip";
        QTest::newRow("octet stream")
            << QByteArray("application/octet-stream") << "APPROVAL_20240105_143005.zip";
    }
    void documentFallbackNames()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QString, name);
        // Bytes of the kind the name says: a page in their place is no file.
        const QByteArray bytes = name.endsWith(QLatin1String(".pdf")) ? QByteArray("%PDF-1.7")
                                                                      : QByteArray("PK\x03\x04", 4);
        // The answer carries only bytes and a content type, no file name, so the name has to be
        // made up from the clock that prepare() fixed.
        backend().switches().set("POST",
                                 "/app-approval/download-pdf",
                                 FailureSwitch::cannedBody(201, bytes, contentType));
        // No answer is set yet, so the chooser cancels. The call still gives true, because a
        // cancel is a choice of the user and not a failure.
        QVERIFY(
            QCoro::waitFor(m_vm->downloadPdfAppApproval({"PRICING_POLICY_AMR_DIRIDEZ"}, nullptr)));
        QCOMPARE(m_chooser.asked.size(), 1);
        QCOMPARE(m_chooser.asked.at(0).suggestedName, name);
        // The folders in this path do not exist, so the file cannot be opened for writing and the
        // second call gives false.
        m_chooser.answer = m_dir.filePath("missing-folder/x/" + name);
        QVERIFY(
            !QCoro::waitFor(m_vm->downloadPdfAppApproval({"PRICING_POLICY_AMR_DIRIDEZ"}, nullptr)));
    }

    // The last connection: the day as the backend wrote it, whatever the machine's zone.
    void lastConnectedLine_data()
    {
        QTest::addColumn<QByteArray>("zone");
        // The sample time is 23:30 UTC on 1 May. In Jakarta, seven hours ahead, that is already
        // 06:30 on 2 May, so a conversion to local time would show the wrong day in this row.
        QTest::newRow("Jakarta") << QByteArray("Asia/Jakarta");
        QTest::newRow("New York") << QByteArray("America/New_York");
    }
    void lastConnectedLine()
    {
        QFETCH(QByteArray, zone);
        const QByteArray before = qgetenv("TZ");
        // Set before open(), so that the page reads and shows the date under the row's zone.
        setZone(zone);
        setFlags(backend(), flags(true, false));
        backend().withData([](SampleData &data) {
            MarketplaceApp *app = data.marketplace.appById(data.appByCode(kAppCode)->appId);
            app->lastConnectedByName = "Ayu Lestari";
            app->lastConnectedAt = "2024-05-01T23:30:00.000Z";
        });
        QVERIFY(open());
        // The old value is set again before the compares below, because a failing compare returns
        // from the method at once.
        setZone(before);
        QCOMPARE(m_vm->lastConnectedDate(), QStringLiteral("01 Mei 2024"));
        QVERIFY(m_window->find<QWidget>("amrSettingLog")->isVisible());
        // The name is followed by the package in brackets, which comes from the flags set above:
        // komprehensif is on, so the line ends in "Komprehensif)".
        QCOMPARE(m_window->find<QLabel>("amrSettingLogName")->text(),
                 " Ayu Lestari (" + translated("service_linked_management.package_label") +
                     " Komprehensif)");
        QVERIFY(m_window->find<QLabel>("amrSettingLogText")->text().contains("01 Mei 2024"));
    }
};

QTEST_MAIN(TestAmrSetting)
#include "tst_amr_setting.moc"
