/*
 * Drives a four-step credit application from an empty form to the confirmation popup, then checks
 * the request that left for the backend. One test function owns the order: it opens the screen,
 * runs a fill helper per step and presses that step's continue button, which must move the
 * wizard's step before the next helper runs. The helpers share the window and the screen pointer,
 * so both have to be set first. Fields are reached by object names that mirror the paths of the
 * JSON body, and the last part reads the recorded body back along those same paths.
 */
#include "app/components/shared/input/input.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_consent_letter.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_main_screen.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_step_page.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_vm.h"
#include "app/widgets/button.h"
#include "linkage_test_fixture.h"
#include "style_kit/system/localization/app_copy.h"

#include <QLabel>
#include <QTest>

namespace {

// Each prefix ends in a dot so that a field name can be appended directly: kOffice + "rt" gives
// "dataPemohonBadan.alamatKantor.rt".
const QString kBadan = QStringLiteral("dataPemohonBadan.");
const QString kPemilik = QStringLiteral("dataPemilikPengurusBadanUsaha.");
const QString kOffice = QStringLiteral("dataPemohonBadan.alamatKantor.");
const QString kKtp = QStringLiteral("dataPemilikPengurusBadanUsaha.alamatSesuaiKtp.");
const QString kGuarantor = QStringLiteral("dataPenjamin.individu.alamat.");

} // namespace

/*
 * The application as a user makes it: every step filled through its widgets,
 * found by name, against the substitute backend, then the consent letter, the
 * send and the way back to the linkage landing.
 */
class TestLinkageCreditWalk : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<SignedInWindow> m_window;
    // A QPointer turns null when the screen is destroyed, so it can't dangle after the window is
    // reset.
    QPointer<LinkageCreditMainScreen> m_screen;

    // Resets the shared context as well as signing in, so that nothing set there earlier in the
    // process reaches this test.
    void prepare() override
    {
        LinkageTest::signIn(env());
        ContextManager::resetForTests();
    }

    LinkageCreditVm *vm() const { return m_screen->creditVm(); }

    // Searches the whole window, not just the screen, which is how the letter and the confirmation
    // popup are reached. The warning names the missing widget, since a failed QVERIFY(next) would
    // print only the expression.
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        T *found = m_window->find<T>(name);
        if (!found)
            qWarning() << "nothing named" << name;
        return found;
    }

    void type(const QString &key, const QString &text)
    {
        auto *widget = m_screen->findChild<TextFieldBase *>(key);
        QVERIFY2(widget, qPrintable(key));
        LinkageTest::type(widget, text);
    }

    // Picks an option as the user does, once the select holds it.
    void pick(const QString &key, const QString &value)
    {
        auto *s = m_screen->findChild<Select *>(key);
        QVERIFY2(s, qPrintable(key));
        // Options may arrive after the select exists, so this retries until one of them has the
        // wanted value. On a timeout the message gives both key and value.
        QTRY_VERIFY2(std::any_of(s->params().items.cbegin(),
                                 s->params().items.cend(),
                                 [&](const auto &o) { return o.value("value") == value; }),
                     qPrintable(key + " " + value));
        s->choose(value);
    }

    // Goes from the widest area to the narrowest. Each code starts with its parent's, 31, 3174,
    // 317401, 3174011001, and each pick waits for its own option before the next begins.
    void chooseAddress(const QString &base)
    {
        pick(base + "provinsi", "31");
        pick(base + "kabKota", "3174");
        pick(base + "kec", "317401");
        pick(base + "kel", "3174011001");
    }

    // Presses the page's continue once the page has judged itself complete.
    void continueFrom(int page, int nextStep)
    {
        // Button names count pages from 1 while currentStep counts from 0, so continueFrom(1, 1)
        // leaves the first page and expects the second. A negative nextStep skips the step check.
        auto *next = find<Button>(QStringLiteral("linkageCreditContinue%1").arg(page));
        QVERIFY(next);
        QTRY_VERIFY2(!next->params().isDisabled, qPrintable(QString::number(page)));
        next->click();
        if (nextStep >= 0)
            QTRY_COMPARE(m_screen->mainVm()->currentStep(), nextStep);
    }

    void fillStepOne()
    {
        type(kBadan + "noIdentitasBadanUsaha", "012345678901234");
        type(kBadan + "namaBadan", "CV Maju Bersama");
        type(kBadan + "pemilikManfaat", "Budi Santoso");
        pick(kBadan + "bidangUsaha", "Konstruksi");
        pick(kBadan + "jenisBadan", "CV");
        // Typed as bare digits; the body check at the end expects the same amount grouped,
        // "200.000.000".
        type(kBadan + "pendapatanPerBulan", "200000000");
        type(kBadan + "noAktaPendirian", "AKTA-12/2015");
        type(kBadan + "noSkKemenkumhamAktaPendirian", "AHU-0012345");
        type(kBadan + "nib", "9120001234567");
        type(kBadan + "telepon", "0211234567");
        type(kBadan + "alamatEmailBadan", "cv@majubersama.id");
        chooseAddress(kOffice);
        type(kOffice + "kodePos", "12810");
        // The full street line has a name of its own, without the office prefix, and its text is
        // later required to be absent from the body.
        type("alamatLengkapKantor", "Jl. Tebet Raya 1");
        type(kOffice + "rt", "001");
        type(kOffice + "rw", "002");
    }

    void fillStepTwo()
    {
        type(kPemilik + "namaSesuaiIdentitasPemilik", "Budi Santoso");
        type(kPemilik + "nikPemilik", "3171010101900001");
        type(kPemilik + "npwp", "0123456789012345");
        type(kPemilik + "teleponPemilik", "08123456789");
        type(kPemilik + "alamatEmailPemilik", "budi@majubersama.id");
        m_screen->findChild<RadioButtonGroup *>(kPemilik + "jenisKelaminPemilik")
            ->options()
            .first()
            ->click();
        type(kPemilik + "tempatLahirPemilik", "Jakarta");
        // The date is written to the view model's text object, not typed into a widget, in
        // year-month-day order.
        vm()->text(kPemilik + "tanggalLahirPemilik")->setText("1990-07-15");
        pick(kPemilik + "statusPernikahanPemilik", "Menikah");
        pick(kPemilik + "pendidikanTerakhir", "S1");
        type(kPemilik + "pekerjaanPemilik", "Wiraswasta");
        pick(kPemilik + "jabatan", "Direktur");
        chooseAddress(kKtp);
        type(kKtp + "kodePos", "12810");
        type("alamatLengkapSesuaiKtp", "Jl. Tebet Barat 2");
        type(kKtp + "rt", "003");
        type(kKtp + "rw", "004");
        // The click lands on the box inside the checkbox component. With it ticked, no separate
        // current address is filled in before the step has to count as complete.
        QTest::mouseClick(
            m_screen->findChild<CustomCheckbox *>(kPemilik + "alamatSaatIniSesuaiKtp")->box(),
            Qt::LeftButton);
    }

    void fillStepThree()
    {
        const QString k = QStringLiteral("dataPermohonanKredit.");
        pick(k + "jenisPermohonanKredit", "Baru");
        pick(k + "tujuanFasilitasKredit", "Modal Kerja");
        type(k + "jumlahPermohonanKredit", "500000000");
        // The option's value is the whole phrase, and the body must carry it unchanged, not a bare
        // 24.
        pick(k + "jangkaWaktuKreditBulan", "2 tahun (24 bulan)");
        m_screen->findChild<RadioButtonGroup *>(k + "periodePembayaran")->options().last()->click();
    }

    // Collateral and an individual guarantor with an address.
    void fillStepFour()
    {
        pick("dataAgunan.agunan", "Tanah dan Bangunan");
        type("dataAgunan.keteranganAgunan", "SHM No. 12");
        m_screen->findChild<RadioButtonGroup *>("dataPenjamin.tipePenjamin")
            ->options()
            .at(0)
            ->click();
        // The fields of an individual guarantor are looked up after the type is chosen, so wait
        // for one of them before typing into the group.
        QTRY_VERIFY(m_screen->findChild<TextFieldBase *>("dataPenjamin.individu.nik"));
        const QString i = QStringLiteral("dataPenjamin.individu.");
        type(i + "namaSesuaiIdentitas", "Siti Aminah");
        type(i + "nik", "3171010101900002");
        m_screen->findChild<RadioButtonGroup *>(i + "jenisKelamin")->options().last()->click();
        type(i + "tempatLahir", "Bandung");
        vm()->text(i + "tanggalLahir")->setText("1985-03-02");
        type(i + "pekerjaan", "Pedagang");
        pick(i + "statusPernikahan", "Menikah");
        type(i + "keterangan", "Istri pemilik");
        chooseAddress(kGuarantor);
        type(kGuarantor + "kodePos", "12810");
        type("alamatLengkapPenjamin", "Jl. Penjamin 3");
        // These numbers differ from the office's 001/002 and the owner's 003/004, so "008" in the
        // body can't have come from another address.
        type(kGuarantor + "rt", "007");
        type(kGuarantor + "rw", "008");
    }

private Q_SLOTS:
    // Qt Test runs this after the test function even when a check ended it early, so the window is
    // destroyed either way.
    void cleanup() { m_window.reset(); }

    void walkThroughTheWizard()
    {
        m_window = std::make_unique<SignedInWindow>();
        // The landing goes in beneath the credit route, giving the history the entry that must
        // remain at the end.
        AppNavigator::instance().push(LinkageSubmissionRoute());
        AppNavigator::instance().push(LinkageCreditMainRoute());
        m_screen = new LinkageCreditMainScreen;
        QVERIFY(m_window->show(m_screen));
        // Wait for the full province list before any address is chosen.
        QTRY_COMPARE(vm()->masterProvinsiList().size(), 38);

        fillStepOne();
        continueFrom(1, 1);
        fillStepTwo();
        continueFrom(2, 2);
        fillStepThree();
        continueFrom(3, 3);
        fillStepFour();

        // The last continue names the letter; closing the letter leaves the step as it was.
        auto *last = find<Button>("linkageCreditContinue5");
        QCOMPARE(last->params().label,
                 AppCopy::instance().tr("continue") + ' ' +
                     AppCopy::instance().tr("consent_letter"));
        QTRY_VERIFY(!last->params().isDisabled);
        QCOMPARE(m_screen->mainVm()->statusOf(3), LinkageCreditMainScreenVm::kFocusedCompleted);
        last->click();
        // Held weakly because the letter is expected to be destroyed on the way back; the wait for
        // null below detects exactly that.
        QPointer<LinkageCreditConsentLetter> first =
            find<LinkageCreditConsentLetter>("linkageCreditConsentLetter");
        QVERIFY(first);
        QTRY_VERIFY(first->isVisible());
        find<Button>("linkageCreditConsentBack")->click();
        QTRY_VERIFY(!first);
        QCOMPARE(m_screen->mainVm()->currentStep(), 3);
        QCOMPARE(m_screen->mainVm()->statusOf(3), LinkageCreditMainScreenVm::kFocusedCompleted);
        QCOMPARE(backend().log().count("POST", "/linkage/kredit"), 0);

        // The first letter is gone, so the button is pressed again and the new letter looked up
        // afresh.
        find<Button>("linkageCreditContinue5")->click();
        auto *letter = find<LinkageCreditConsentLetter>("linkageCreditConsentLetter");
        QVERIFY(letter);
        QTRY_VERIFY(letter->isVisible());
        QVERIFY(find<Button>("linkageCreditConsentSend")->params().isDisabled);
        QTest::mouseClick(find<CustomCheckbox>("linkageCreditConsentDeclaration")->box(),
                          Qt::LeftButton);
        find<Button>("linkageCreditConsentSend")->click();

        // The popup marks the end of the submission, so the log is read only after it appears.
        QTRY_VERIFY(m_window->find("popupConfirmSubmission"));
        QCOMPARE(backend().log().count("POST", "/auth/app-generate-signature"), 1);
        // The recorded request is copied out, so later traffic can't change what is checked.
        const RecordedRequest sent = *backend().log().last("POST", "/linkage/kredit");
        QCOMPARE(sent.responseStatus, 201);
        // Compares bytes, so formatting counts as well as values, and the view model must still
        // hold the form after sending.
        QCOMPARE(sent.body, vm()->toJson().toJson());
        // The "-" fallback makes a missing stored value fail: an empty header would not equal it.
        // The token and app id below use the same fallback.
        QCOMPARE(sent.header("tc-x-signature"),
                 env().store().getLinkageSignature().value_or("-").toUtf8());
        QCOMPARE(sent.header("tc-x-token"), env().store().getLinkageToken().value_or("-").toUtf8());
        QCOMPARE(sent.header("app-id"),
                 env().store().getAppIdByCode(QStringLiteral("LINKAGE")).value_or("-").toUtf8());
        QVERIFY(!sent.bearerToken().isEmpty());
        const QJsonObject body = sent.jsonDocument().object();
        QCOMPARE(body.value("dataPemohonBadan").toObject().value("pendapatanPerBulan").toString(),
                 QStringLiteral("200.000.000"));
        // Comparing QJsonValue objects checks the type too: the code must be the string "3174",
        // not a number.
        QCOMPARE(body.value("dataPemohonBadan")
                     .toObject()
                     .value("alamatKantor")
                     .toObject()
                     .value("kabKota"),
                 QJsonValue("3174"));
        QVERIFY(!sent.body.contains("Tebet Raya"));
        const QJsonObject kredit = body.value("dataPermohonanKredit").toObject();
        QCOMPARE(kredit.value("jumlahPermohonanKredit").toString(), QStringLiteral("500.000.000"));
        QCOMPARE(kredit.value("jangkaWaktuKreditBulan").toString(),
                 QStringLiteral("2 tahun (24 bulan)"));
        QCOMPARE(body.value("dataAgunan").toObject().value("agunan").toString(),
                 QStringLiteral("Tanah dan Bangunan"));
        const QJsonObject penjamin = body.value("dataPenjamin").toObject();
        QCOMPARE(penjamin.value("tipePenjamin").toString(), QStringLiteral("Individu"));
        QCOMPARE(penjamin.value("individu").toObject().value("nik").toString(),
                 QStringLiteral("3171010101900002"));
        QCOMPARE(
            penjamin.value("individu").toObject().value("alamat").toObject().value("rw").toString(),
            QStringLiteral("008"));
        // The guarantor goes out twice, at the top level and inside the applicant's data, and the
        // two copies must be equal.
        QCOMPARE(body.value("dataPemohonBadan").toObject().value("dataPenjamin").toObject(),
                 penjamin);
        // The page the wizard does not show goes out empty.
        QCOMPARE(body.value("dataTambahan")
                     .toObject()
                     .value("dataInvoice")
                     .toObject()
                     .value("payor")
                     .toString(),
                 QString());
        QVERIFY(!sent.body.contains("Jl. Penjamin"));

        // The event may reach the backend after the popup is shown, so its count is retried.
        QTRY_COMPARE(LinkageTest::events(backend(), LinkageCreditVm::kEventName).size(), 1);
        // The borrower type is the legal form picked in step one.
        QCOMPARE(LinkageTest::events(backend(), LinkageCreditVm::kEventName)
                     .first()
                     .value("borrowerType")
                     .toString(),
                 QStringLiteral("CV"));
        // Confirming must leave the landing as the sole page and the sole history entry, with the
        // credit route gone.
        find<Button>("popupConfirmButton")->click();
        QTRY_COMPARE(m_window->pageNames(), QStringList{LinkageSubmissionRoute::name()});
        QCOMPARE(AppNavigator::instance().history().size(), 1);
    }
};

QTEST_MAIN(TestLinkageCreditWalk)
#include "tst_linkage_credit_walk.moc"
