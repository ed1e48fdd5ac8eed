#include "app/components/global/global_action_header.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/datepicker/calendar_popup.h"
#include "app/components/shared/datepicker/datepicker2.h"
#include "app/components/shared/datepicker/picker_popup.h"
#include "app/components/shared/form/form.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_currency.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_main_screen.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_sections.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_step_page.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_vm.h"
#include "app/widgets/button.h"
#include "app/widgets/elided_label.h"
#include "linkage_test_fixture.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/settle.h"
#include "utils/app_clock.h"
#include "utils/bool_notifier.h"
#include "utils/optional_text_notifier.h"

#include <QDir>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

using Vm = LinkageCreditMainScreenVm;

const QString kKtp = QStringLiteral("dataPemilikPengurusBadanUsaha.alamatSesuaiKtp.");
const QString kDom = QStringLiteral("dataPemilikPengurusBadanUsaha.alamatSaatIni.");
const QString kOffice = QStringLiteral("dataPemohonBadan.alamatKantor.");
const QString kGuarantor = QStringLiteral("dataPenjamin.individu.alamat.");

QString copyOf(const char *key)
{
    return AppCopy::instance().tr(QString::fromLatin1(key));
}

// The sizes a widget is given while it is watched.
class ResizeLog : public QObject
{
public:
    QList<QSize> sizes;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            sizes << static_cast<QResizeEvent *>(event)->size();
        return false;
    }
};

} // namespace

class TestLinkageCreditForms : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<SignedInWindow> m_window;
    QPointer<LinkageCreditMainScreen> m_screen;

    void prepare() override
    {
        env().signIn(env().admin());
        ContextManager::resetForTests();
    }

    void open(QSize size = {1366, 768})
    {
        m_window.reset();
        m_window = std::make_unique<SignedInWindow>(size);
        m_screen = new LinkageCreditMainScreen;
        QVERIFY(m_window->show(m_screen));
        QTRY_COMPARE(vm()->masterProvinsiList().size(), 38);
    }

    LinkageCreditVm *vm() const { return m_screen->creditVm(); }
    Vm *steps() const { return m_screen->mainVm(); }

    template<typename T>
    T *field(const QString &key) const
    {
        auto *found = m_screen->findChild<T *>(key);
        if (!found)
            qWarning() << "no field" << key;
        return found;
    }
    Input *input(const QString &key) const { return field<Input>(key); }
    Select *select(const QString &key) const { return field<Select>(key); }

    Button *continueButton(int page) const
    {
        return m_screen->findChild<Button *>(QStringLiteral("linkageCreditContinue%1").arg(page));
    }

    void type(const QString &key, const QString &text)
    {
        auto *widget = m_screen->findChild<TextFieldBase *>(key);
        QVERIFY2(widget, qPrintable(key));
        LinkageTest::type(widget, text);
    }
    void clearAndType(const QString &key, const QString &text)
    {
        auto *widget = m_screen->findChild<TextFieldBase *>(key);
        QVERIFY2(widget, qPrintable(key));
        widget->editor()->editor()->setFocus();
        QTest::keyClick(widget->editor()->editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(widget->editor()->editor(), Qt::Key_Delete);
        if (!text.isEmpty())
            LinkageTest::type(widget, text);
    }

    // Whether the select lists the option (its list may come from the backend).
    bool holds(const QString &key, const QString &value) const
    {
        const Select *s = select(key);
        return s && std::any_of(s->params().items.cbegin(),
                                s->params().items.cend(),
                                [&](const auto &o) { return o.value("value") == value; });
    }

    // Picks an option as the user does, once the select holds it.
    void pick(const QString &key, const QString &value)
    {
        Select *s = select(key);
        QVERIFY2(s, qPrintable(key));
        QTRY_VERIFY2(holds(key, value), qPrintable(key + " " + value));
        s->choose(value);
    }

    void chooseAddress(const QString &base)
    {
        pick(base + "provinsi", "31");
        pick(base + "kabKota", "3174");
        pick(base + "kec", "317401");
        pick(base + "kel", "3174011001");
    }

    void fillStepOne()
    {
        type("dataPemohonBadan.noIdentitasBadanUsaha", "012345678901234");
        type("dataPemohonBadan.namaBadan", "CV Maju");
        type("dataPemohonBadan.pemilikManfaat", "Budi");
        pick("dataPemohonBadan.bidangUsaha", "Konstruksi");
        pick("dataPemohonBadan.jenisBadan", "CV");
        type("dataPemohonBadan.pendapatanPerBulan", "200000000");
        type("dataPemohonBadan.noAktaPendirian", "A-1");
        type("dataPemohonBadan.noSkKemenkumhamAktaPendirian", "SK-1");
        type("dataPemohonBadan.nib", "NIB1");
        type("dataPemohonBadan.telepon", "0211234567");
        type("dataPemohonBadan.alamatEmailBadan", "cv@maju.id");
        chooseAddress(kOffice);
        type(kOffice + "kodePos", "12810");
        type("alamatLengkapKantor", "Jl. Tebet Raya 1");
        type(kOffice + "rt", "001");
        type(kOffice + "rw", "002");
    }

    void fillStepTwo(bool domicile = true)
    {
        const QString p = QStringLiteral("dataPemilikPengurusBadanUsaha.");
        type(p + "namaSesuaiIdentitasPemilik", "Budi Santoso");
        type(p + "nikPemilik", "3171010101900001");
        type(p + "npwp", "0123456789012345");
        type(p + "teleponPemilik", "08123456789");
        type(p + "alamatEmailPemilik", "budi@maju.id");
        field<RadioButtonGroup>(p + "jenisKelaminPemilik")->options().first()->click();
        type(p + "tempatLahirPemilik", "Jakarta");
        vm()->text(p + "tanggalLahirPemilik")->setText("1990-07-15");
        pick(p + "statusPernikahanPemilik", "Menikah");
        pick(p + "pendidikanTerakhir", "S1");
        type(p + "pekerjaanPemilik", "Wiraswasta");
        pick(p + "jabatan", "Direktur");
        chooseAddress(kKtp);
        type(kKtp + "kodePos", "12810");
        type("alamatLengkapSesuaiKtp", "Jl. Tebet Barat 2");
        type(kKtp + "rt", "003");
        type(kKtp + "rw", "004");
        if (domicile)
            field<CustomCheckbox>("dataPemilikPengurusBadanUsaha.alamatSaatIniSesuaiKtp")
                ->box()
                ->setFocus();
        if (domicile)
            QTest::mouseClick(
                field<CustomCheckbox>("dataPemilikPengurusBadanUsaha.alamatSaatIniSesuaiKtp")
                    ->box(),
                Qt::LeftButton);
    }

    // Step one filled and left forward: step two on screen.
    void reachStepTwo()
    {
        fillStepOne();
        QTRY_VERIFY(!continueButton(1)->params().isDisabled);
        continueButton(1)->click();
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepTwoScreen *>());
    }

    // The window as shown, with an open select's menu (a window of its own)
    // drawn under its field, where the field places it on a real screen.
    void save(const QString &name, Select *opened = nullptr)
    {
        Settle::all();
        // Even the narrowest window shows the whole width of the wizard.
        const auto *scroll =
            m_window->window->findChild<QScrollArea *>(QStringLiteral("linkageCreditScroll"));
        QVERIFY(scroll);
        QVERIFY2(!scroll->horizontalScrollBar()->isVisible(), qPrintable(name));
        QDir().mkpath(QStringLiteral(LINKAGE_RENDER_DIR));
        QPixmap picture = m_window->window->grab();
        if (opened && opened->menu()) {
            QPainter painter(&picture);
            const QPoint below =
                opened->mapTo(m_window->window.get(), QPoint(0, opened->height() + 3));
            painter.drawPixmap(below, opened->menu()->grab());
        }
        QVERIFY(picture.save(QStringLiteral(LINKAGE_RENDER_DIR "/credit_%1.png").arg(name)));
    }

    // Steps three and four are reached without filling the earlier ones: the
    // step bar's moves do not judge.
    void reachStep(int step)
    {
        while (steps()->currentStep() < step)
            steps()->goToNextStep();
        QTRY_VERIFY(step == 2 ? bool(m_screen->findChild<LinkageCreditStepThreeScreen *>())
                              : bool(m_screen->findChild<LinkageCreditStepFiveScreen *>()));
    }

    void fillStepThree()
    {
        const QString p = QStringLiteral("dataPermohonanKredit.");
        pick(p + "jenisPermohonanKredit", "Baru");
        pick(p + "tujuanFasilitasKredit", "Modal Kerja");
        type(p + "jumlahPermohonanKredit", "200000000");
        pick(p + "jangkaWaktuKreditBulan", "2 tahun (24 bulan)");
        field<RadioButtonGroup>(p + "periodePembayaran")->options().last()->click();
    }

    void chooseGuarantor(const QString &kind)
    {
        auto *group = field<RadioButtonGroup>("dataPenjamin.tipePenjamin");
        QVERIFY(group);
        group->options().at(kind == QStringLiteral("Individu") ? 0 : 1)->click();
    }

    void fillCollateral()
    {
        pick("dataAgunan.agunan", "Tanah dan Bangunan");
        type("dataAgunan.keteranganAgunan", "SHM No. 12");
    }

    void fillBusinessGuarantor()
    {
        const QString b = QStringLiteral("dataPenjamin.badan.");
        type(b + "namaBadanUsaha", "PT Penjamin");
        pick(b + "jenisBadanUsaha", "PT");
        type(b + "noIdentitasBadanUsaha", "012345678901234");
        type(b + "keterangan", "Induk usaha");
    }

    void fillIndividualGuarantor()
    {
        const QString i = QStringLiteral("dataPenjamin.individu.");
        type(i + "namaSesuaiIdentitas", "Siti Aminah");
        type(i + "nik", "3171010101900002");
        field<RadioButtonGroup>(i + "jenisKelamin")->options().last()->click();
        type(i + "tempatLahir", "Bandung");
        vm()->text(i + "tanggalLahir")->setText("1985-03-02");
        type(i + "pekerjaan", "Pedagang");
        pick(i + "statusPernikahan", "Menikah");
        type(i + "keterangan", "Istri pemilik");
        chooseAddress(kGuarantor);
        type(kGuarantor + "kodePos", "12810");
        type("alamatLengkapPenjamin", "Jl. Penjamin 3");
        type(kGuarantor + "rt", "007");
        type(kGuarantor + "rw", "008");
    }

    // Saved once the frame's header and the step bar, which each change of
    // a step's status builds anew, are shown again.
    void saveSettled(const QString &name)
    {
        QTRY_VERIFY(m_screen->frame()->actionHeader()->isVisible());
        const auto items = m_screen->findChild<QWidget *>("linkageCreditStepBar")
                               ->findChildren<LinkageCreditStepItem *>();
        QTRY_VERIFY(std::all_of(
            items.cbegin(), items.cend(), [](const QWidget *item) { return item->isVisible(); }));
        save(name);
    }

    // A field's top edge on the screen; -1 when it is not there.
    int top(const QString &key) const
    {
        auto *w = m_screen->findChild<QWidget *>(key);
        return w ? w->mapTo(m_screen, QPoint(0, 0)).y() : -1;
    }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        AppClock::setSource(nullptr);
    }

    // Before the office RW holds text, edits judge nothing; the first edit
    // marks the form unfinished. Once it does, the whole page is judged.
    void stepOneJudgedOnceTheSentinelIsFilled()
    {
        open();
        QVERIFY(!LinkageTest::unfinishedFlag());
        type("dataPemohonBadan.namaBadan", "CV Maju");
        QVERIFY(LinkageTest::unfinishedFlag());
        Settle::events();
        QVERIFY(!input("dataPemohonBadan.nib")->hasError());
        QVERIFY(continueButton(1)->params().isDisabled);
        QCOMPARE(steps()->statusOf(0), Vm::kFocused);

        type(kOffice + "rw", "002");
        QTRY_COMPARE(input("dataPemohonBadan.nib")->errorText(), copyOf("required"));
        QVERIFY(select("dataPemohonBadan.bidangUsaha")->hasError());
        QVERIFY(!input("dataPemohonBadan.noAktaPerubahanTerakhir")->hasError());
        QVERIFY(continueButton(1)->params().isDisabled);
    }

    // A complete step one enables continue and completes the step; a cleared
    // field undoes both; continue empties the lower lists before step two.
    void stepOneCompleteAndContinue()
    {
        open();
        fillStepOne();
        QTRY_VERIFY(!continueButton(1)->params().isDisabled);
        QCOMPARE(steps()->statusOf(0), Vm::kFocusedCompleted);
        clearAndType("dataPemohonBadan.nib", QString());
        QTRY_VERIFY(continueButton(1)->params().isDisabled);
        QCOMPARE(steps()->statusOf(0), Vm::kFocused);
        type("dataPemohonBadan.nib", "NIB1");
        QTRY_VERIFY(!continueButton(1)->params().isDisabled);

        QVERIFY(!vm()->masterKotaList().isEmpty());
        continueButton(1)->click();
        QVERIFY(vm()->masterKotaList().isEmpty());
        QVERIFY(vm()->masterKecamatanList().isEmpty());
        QVERIFY(vm()->masterKelurahanList().isEmpty());
        QCOMPARE(vm()->masterProvinsiList().size(), 38);
        QTRY_COMPARE(steps()->currentStep(), 1);
        QCOMPARE(steps()->statusOf(0), Vm::kCompleted);
        QCOMPARE(steps()->statusOf(1), Vm::kFocused);
        QCOMPARE(vm()->selection(kOffice + "kabKota")->value(), std::optional<QString>("3174"));
        // The body carries the grouped amount and none of the street address.
        const QByteArray body = vm()->toJson().toJson();
        QVERIFY(body.contains("\"200.000.000\""));
        QVERIFY(!body.contains("Tebet Raya"));
    }

    void fieldRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("stepTwo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("message");
        const QString minimum15 = copyOf("minimum") + " 15 " + copyOf("characters");
        const QString minimum16 = copyOf("minimum") + " 16 " + copyOf("characters");
        const QString npwpBadan = "dataPemohonBadan.noIdentitasBadanUsaha";
        const QString nik = "dataPemilikPengurusBadanUsaha.nikPemilik";
        const QString npwp = "dataPemilikPengurusBadanUsaha.npwp";
        const QString phone = "dataPemohonBadan.telepon";
        const QString ownerPhone = "dataPemilikPengurusBadanUsaha.teleponPemilik";
        // clang-format off
        QTest::newRow("business npwp 14") << npwpBadan << false << "01234567890123" << "01234567890123" << minimum15;
        QTest::newRow("business npwp 17 stops at 16") << npwpBadan << false << "01234567890123456" << "0123456789012345" << "";
        QTest::newRow("business npwp letters") << npwpBadan << false << "01a2345678901234b5" << "0123456789012345" << "";
        QTest::newRow("phone from 8") << phone << false << "81234567" << "81234567" << copyOf("phone_validation_text");
        QTest::newRow("phone from 0") << phone << false << "081234567" << "081234567" << "";
        QTest::newRow("email") << "dataPemohonBadan.alamatEmailBadan" << false << "cv@maju" << "cv@maju" << copyOf("email_validation_text");
        QTest::newRow("nik 15") << nik << true << "317101010190000" << "317101010190000" << minimum16;
        QTest::newRow("nik 17 stops at 16") << nik << true << "31710101019000012" << "3171010101900001" << "";
        QTest::newRow("owner npwp 15") << npwp << true << "012345678901234" << "012345678901234" << "";
        QTest::newRow("owner npwp 16") << npwp << true << "0123456789012345" << "0123456789012345" << "";
        QTest::newRow("owner phone from 8") << ownerPhone << true << "8123" << "8123" << copyOf("phone_validation_text");
        QTest::newRow("postal code letters") << kOffice + "kodePos" << false << "12a810" << "12810" << "";
        // clang-format on
    }

    // Lengths and keyboards: what typing leaves in the field and the message shown.
    void fieldRules()
    {
        QFETCH(QString, key);
        QFETCH(bool, stepTwo);
        QFETCH(QString, typed);
        QFETCH(QString, held);
        QFETCH(QString, message);
        open();
        if (stepTwo)
            reachStepTwo();
        type(key, typed);
        QCOMPARE(vm()->text(key)->text(), held);
        QCOMPARE(input(key)->errorText().value_or(QString()), message);
    }

    // Only "Lainnya" asks for the sector's name, and only after a choice on this visit.
    void otherSectorName()
    {
        open();
        const QString sector = "dataPemohonBadan.bidangUsaha";
        QVERIFY(input("namaBidangUsaha")->params().isHidden);
        pick(sector, "Aktivitas Jasa Lainnya");
        QVERIFY(input("namaBidangUsaha")->params().isHidden);
        pick(sector, "Lainnya");
        QVERIFY(!input("namaBidangUsaha")->params().isHidden);
        QVERIFY(input("namaBidangUsaha")->params().isRequired);
        type("namaBidangUsaha", "Budidaya Lebah");
        pick(sector, "Konstruksi");
        QVERIFY(input("namaBidangUsaha")->params().isHidden);
        QCOMPARE(vm()->text("namaBidangUsaha")->text(), QStringLiteral("Budidaya Lebah"));
        pick(sector, "Lainnya");
        // A new visit forgets the choice made here.
        steps()->setStatusFocusedCompleted();
        steps()->goToNextStep();
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepTwoScreen *>());
        steps()->jumpToStep(0);
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepOneScreen *>());
        QVERIFY(input("namaBidangUsaha")->params().isHidden);
        // With "Lainnya" the typed name is what goes out.
        QCOMPARE(QJsonDocument::fromJson(vm()->toJson().toJson())
                     .object()["dataPemohonBadan"]
                     .toObject()["bidangUsaha"]
                     .toString(),
                 QStringLiteral("Budidaya Lebah"));
    }

    // The last amendment's pair and each other-credit entry's group are
    // optional until one of their fields holds text.
    void pairAndGroupRules()
    {
        open();
        const QString akta = "dataPemohonBadan.noAktaPerubahanTerakhir";
        const QString sk = "dataPemohonBadan.noSkKemenkumhamAktaPerubahanTerakhir";
        QVERIFY(!input(akta)->params().isRequired);
        type(sk, "X");
        QVERIFY(input(akta)->params().isRequired);
        QVERIFY(input(sk)->params().isRequired);
        clearAndType(sk, QString());
        QVERIFY(!input(akta)->params().isRequired);

        type("totalKreditLain1", "5000");
        QVERIFY(input("namaLembagaKeuangan1")->params().isRequired);
        QVERIFY(field<InputCurrency>("totalKreditLain1")->params().isRequired);
        QVERIFY(input("sisaAngsuran1")->params().isRequired);
        QVERIFY(!input("namaLembagaKeuangan2")->params().isRequired);

        // A full step one with a half-filled entry is not complete...
        fillStepOne();
        QTRY_COMPARE(input("namaLembagaKeuangan1")->errorText(), copyOf("required"));
        QVERIFY(continueButton(1)->params().isDisabled);
        // ...but after a new visit the entry is optional until edited again.
        steps()->setStatusFocusedCompleted();
        steps()->goToNextStep();
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepTwoScreen *>());
        steps()->jumpToStep(0);
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepOneScreen *>());
        QVERIFY(!input("namaLembagaKeuangan1")->params().isRequired);
        type("dataPemohonBadan.nib", "2");
        QTRY_VERIFY(!continueButton(1)->params().isDisabled);
    }

    // Each level empties those below it; the next level's list follows.
    void regionCascade()
    {
        open();
        chooseAddress(kOffice);
        pick(kOffice + "kec", "317402");
        QCOMPARE(vm()->selection(kOffice + "kabKota")->value(), std::optional<QString>("3174"));
        QCOMPARE(vm()->selection(kOffice + "kel")->value(), std::nullopt);
        pick(kOffice + "provinsi", "33");
        QCOMPARE(vm()->selection(kOffice + "kabKota")->value(), std::nullopt);
        QCOMPARE(vm()->selection(kOffice + "kec")->value(), std::nullopt);
        QTRY_COMPARE(select(kOffice + "kabKota")->params().items.first().value("value"),
                     QStringLiteral("3301"));
        QCOMPARE(select(kOffice + "kabKota")->params().items.size(), 35);
    }

    // The bank's own regency: its districts and each district's villages are there to
    // choose, so the first step can be completed with an address in it.
    void stepOneInTheBanksOwnRegency()
    {
        open();
        fillStepOne();
        pick(kOffice + "provinsi", "33");
        pick(kOffice + "kabKota", "3322");
        QTRY_COMPARE(vm()->masterKecamatanList().size(), 19);
        pick(kOffice + "kec", "332219");
        pick(kOffice + "kel", "3322191007");
        QCOMPARE(select(kOffice + "kabKota")->shownText(), QStringLiteral("KABUPATEN SEMARANG"));
        QCOMPARE(select(kOffice + "kec")->shownText(), QStringLiteral("UNGARAN TIMUR"));
        QCOMPARE(select(kOffice + "kel")->shownText(), QStringLiteral("GEDANGANAK"));
        QTRY_VERIFY(!continueButton(1)->params().isDisabled);
        QCOMPARE(steps()->statusOf(0), Vm::kFocusedCompleted);
    }

    // On a new visit the chosen levels' lists come back, even with the city
    // list answering last.
    void cascadeReloadOnEntry()
    {
        open();
        chooseAddress(kOffice);
        steps()->setStatusFocusedCompleted();
        steps()->goToNextStep();
        vm()->onContinue();
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepTwoScreen *>());
        backend().switches().set("GET", "/utils/dropdown-city", FailureSwitch::delay(200));
        backend().log().clear();
        steps()->jumpToStep(0);
        QTRY_COMPARE(backend().log().count("GET", "/utils/dropdown-city"), 1);
        QTRY_COMPARE(vm()->masterKotaList().size(), 6);
        QCOMPARE(vm()->masterKecamatanList().size(), 10);
        QCOMPARE(vm()->masterKelurahanList().size(), 7);
        QCOMPARE(select(kOffice + "kel")->shownText(), QStringLiteral("TEBET TIMUR"));
    }

    // Step two is not even judged while the domicile RW is empty.
    void stepTwoGatedByDomicileRw()
    {
        open();
        reachStepTwo();
        fillStepTwo(false);
        const QString p = QStringLiteral("dataPemilikPengurusBadanUsaha.");
        pick(kDom + "provinsi", "31");
        pick(kDom + "kabKota", "3174");
        pick(kDom + "kec", "317401");
        pick(kDom + "kel", "3174011001");
        type(kDom + "kodePos", "12810");
        type("alamatLengkapSaatIni", "Jl. Domisili");
        type(kDom + "rt", "005");
        Settle::events();
        QVERIFY(continueButton(2)->params().isDisabled);
        QVERIFY(!input(p + "pekerjaanPemilik")->hasError());
        type(kDom + "rw", "006");
        QTRY_VERIFY(!continueButton(2)->params().isDisabled);
        QCOMPARE(steps()->statusOf(1), Vm::kFocusedCompleted);
        QCOMPARE(vm()->selection(p + "jenisKelaminPemilik")->value(),
                 std::optional<QString>("Laki-laki"));
        // The domicile's own lists, not the shared ones.
        QCOMPARE(vm()->masterKotaListDomicile().size(), 6);
        continueButton(2)->click();
        QTRY_COMPARE(steps()->currentStep(), 2);
        QCOMPARE(steps()->statusOf(1), Vm::kCompleted);
    }

    // On 15 June the calendar stops at 1 January seventeen years back; the
    // limit follows the clock at each rebuild.
    void birthDateLimit()
    {
        open();
        reachStepTwo();
        // Set after signing in: the session's tokens judge the clock too.
        AppClock::setSource([] { return QDateTime(QDate(2030, 6, 15), QTime(9, 0)); });
        vm()->disableButton(2); // any change of the form state rebuilds
        auto *picker = field<Datepicker2>("dataPemilikPengurusBadanUsaha.tanggalLahirPemilik");
        QCOMPARE(picker->params().lastDate->date(), QDate(2013, 1, 1));
        QCOMPARE(picker->params().firstDate, std::nullopt);
        QCOMPARE(picker->startDay(), QDate(2013, 1, 1));
    }

    // A birth date picked in step two, after a visit to step three: the field
    // is built anew, its picker opens on the day it shows (written
    // hyphenated), and "Oke" keeps that day.
    void birthDateKeptAcrossSteps()
    {
        open();
        reachStepTwo();
        const QString key = QStringLiteral("dataPemilikPengurusBadanUsaha.tanggalLahirPemilik");
        auto *picker = field<Datepicker2>(key);
        const QDate day = picker->params().lastDate->date().addDays(-18); // 14 December
        QTest::mouseClick(picker->box(), Qt::LeftButton);
        auto *calendar = qobject_cast<CalendarPopup *>(picker->openPicker());
        QVERIFY(calendar && QTest::qWaitForWindowExposed(calendar));
        calendar->showMonth(day);
        QTest::mouseClick(
            calendar->dayGrid(), Qt::LeftButton, {}, calendar->dayGrid()->cellRect(day).center());
        QTest::mouseClick(calendar->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!picker->openPicker());
        const QString written = day.toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(vm()->text(key)->text(), written);

        QPointer<Datepicker2> first(picker);
        reachStep(2);
        steps()->jumpToStep(1);
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepTwoScreen *>());
        QTRY_VERIFY(!first && field<Datepicker2>(key));
        picker = field<Datepicker2>(key);
        picker->box()->setFocus();
        QTest::mouseClick(picker->box(), Qt::LeftButton);
        calendar = qobject_cast<CalendarPopup *>(picker->openPicker());
        QVERIFY(calendar && QTest::qWaitForWindowExposed(calendar));
        QCOMPARE(calendar->shownMonth(), QDate(day.year(), day.month(), 1));
        QCOMPARE(calendar->selectedDate(), std::optional<QDate>(day));
        // The picture: the window with the calendar drawn where it opened.
        Settle::all();
        QDir().mkpath(QStringLiteral(LINKAGE_RENDER_DIR));
        QPixmap picture = m_window->window->grab();
        QPainter painter(&picture);
        painter.drawPixmap(m_window->window->mapFromGlobal(calendar->mapToGlobal(QPoint())),
                           calendar->grab());
        painter.end();
        QVERIFY(picture.save(QStringLiteral(LINKAGE_RENDER_DIR "/credit_birth_date_reopened.png")));
        QTest::mouseClick(calendar->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!picker->openPicker());
        QCOMPARE(vm()->text(key)->text(), written);
    }

    // Ticking copies the identity-card address once and locks the domicile;
    // unticking keeps the copy editable; the lock comes back on a new visit.
    void domicileCopy()
    {
        open();
        reachStepTwo();
        fillStepTwo(true);
        auto *box = field<CustomCheckbox>("dataPemilikPengurusBadanUsaha.alamatSaatIniSesuaiKtp");
        QVERIFY(vm()->alamatSaatIniSesuaiKtp()->value());
        for (const char *part : {"provinsi", "kabKota", "kec", "kel"}) {
            QCOMPARE(vm()->selection(kDom + part)->value(), vm()->selection(kKtp + part)->value());
            QVERIFY(select(kDom + part)->params().isDisabled);
        }
        for (const char *part : {"kodePos", "rt", "rw"}) {
            QCOMPARE(vm()->text(kDom + part)->text(), vm()->text(kKtp + part)->text());
            QVERIFY(input(kDom + part)->params().isDisabled);
        }
        QCOMPARE(vm()->text("alamatLengkapSaatIni")->text(), QStringLiteral("Jl. Tebet Barat 2"));
        QVERIFY(input("alamatLengkapSaatIni")->params().isDisabled);
        QCOMPARE(select(kDom + "kel")->shownText(), QStringLiteral("TEBET TIMUR"));
        QCOMPARE(vm()->masterKelurahanListDomicile(), vm()->masterKelurahanList());
        QTRY_VERIFY(!continueButton(2)->params().isDisabled);

        // Back and forth: locked again after the first frame.
        steps()->jumpToStep(0);
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepOneScreen *>());
        steps()->jumpToStep(1);
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepTwoScreen *>());
        QTRY_VERIFY(select(kDom + "provinsi")->params().isDisabled);
        QVERIFY(input(kDom + "rw")->params().isDisabled);

        // Unticking keeps the values and frees the fields; a new province then
        // loads into the domicile's lists only.
        box = field<CustomCheckbox>("dataPemilikPengurusBadanUsaha.alamatSaatIniSesuaiKtp");
        QTest::mouseClick(box->box(), Qt::LeftButton);
        QVERIFY(!vm()->alamatSaatIniSesuaiKtp()->value());
        QVERIFY(!select(kDom + "provinsi")->params().isDisabled);
        QCOMPARE(vm()->text(kDom + "rw")->text(), QStringLiteral("004"));
        backend().log().clear();
        pick(kDom + "provinsi", "33");
        QCOMPARE(vm()->selection(kDom + "kabKota")->value(), std::nullopt);
        QTRY_COMPARE(vm()->masterKotaListDomicile().first().value("value"), QStringLiteral("3301"));
        QVERIFY(vm()->masterKotaList().isEmpty() ||
                vm()->masterKotaList().first().value("value") == QStringLiteral("3101"));
    }

    // While the box is ticked the domicile is the identity-card address: a
    // street typed after the tick is carried over (the step can be completed
    // without unticking), and so is each later change, field by field, with
    // the domicile's own lists following its values.
    void domicileFollowsWhileTicked()
    {
        open();
        reachStepTwo();
        fillStepTwo(false);
        clearAndType("alamatLengkapSesuaiKtp", QString());
        auto *box = field<CustomCheckbox>("dataPemilikPengurusBadanUsaha.alamatSaatIniSesuaiKtp");
        QTest::mouseClick(box->box(), Qt::LeftButton);
        QVERIFY(vm()->alamatSaatIniSesuaiKtp()->value());
        QTRY_VERIFY(input("alamatLengkapSaatIni")->hasError());
        QVERIFY(continueButton(2)->params().isDisabled);

        type("alamatLengkapSesuaiKtp", "Jl. Tebet Barat 2");
        QCOMPARE(vm()->text("alamatLengkapSaatIni")->text(), QStringLiteral("Jl. Tebet Barat 2"));
        QVERIFY(input("alamatLengkapSaatIni")->params().isDisabled);
        QTRY_VERIFY(!input("alamatLengkapSaatIni")->hasError());
        QTRY_VERIFY(!continueButton(2)->params().isDisabled);

        clearAndType(kKtp + "rw", "009");
        QCOMPARE(vm()->text(kDom + "rw")->text(), QStringLiteral("009"));
        clearAndType(kKtp + "kodePos", "12920");
        QCOMPARE(vm()->text(kDom + "kodePos")->text(), QStringLiteral("12920"));

        // Another district: the domicile's village empties with the card's,
        // its list loads the new district's villages, and the village chosen
        // next is the domicile's too.
        pick(kKtp + "kec", "317402");
        QCOMPARE(vm()->selection(kDom + "kec")->value(), std::optional<QString>("317402"));
        QCOMPARE(vm()->selection(kDom + "kel")->value(), std::nullopt);
        QTRY_VERIFY(continueButton(2)->params().isDisabled);
        // Wait for the new district's villages.
        QTRY_COMPARE(vm()->masterKelurahanListDomicile().value(0).value("value"),
                     QStringLiteral("3174021001"));
        QCOMPARE(vm()->masterKelurahanListDomicile().size(), 8);
        pick(kKtp + "kel", "3174021004");
        QCOMPARE(vm()->selection(kDom + "kel")->value(), std::optional<QString>("3174021004"));
        QCOMPARE(select(kDom + "kel")->shownText(), QStringLiteral("KARET"));
        QVERIFY(select(kDom + "kel")->params().isDisabled);
        QTRY_VERIFY(!continueButton(2)->params().isDisabled);

        // Another city: the domicile follows and loads that city's districts.
        pick(kKtp + "kabKota", "3175");
        QCOMPARE(vm()->selection(kDom + "kabKota")->value(), std::optional<QString>("3175"));
        for (const char *part : {"kec", "kel"})
            QCOMPARE(vm()->selection(kDom + part)->value(), std::nullopt);

        // Unticked, the domicile no longer follows.
        QTest::mouseClick(box->box(), Qt::LeftButton);
        QVERIFY(!vm()->alamatSaatIniSesuaiKtp()->value());
        clearAndType("alamatLengkapSesuaiKtp", "Jl. Lain");
        QCOMPARE(vm()->text("alamatLengkapSaatIni")->text(), QStringLiteral("Jl. Tebet Barat 2"));
    }

    // A level whose load answered no region at all says so, where a level
    // still waiting for the one above shows its label.
    void emptyRegionListSaysSo()
    {
        open();
        const auto shown = [this](const QString &key) {
            return select(key)->findChild<ElidedLabel *>("selectText")->text();
        };
        QCOMPARE(shown(kOffice + "kec"),
                 copyOf("linkage_credit.step_one.address_data_subsection.kecamatan"));
        // Every city of the register has districts: the backend answers one with none.
        backend().switches().set(
            "GET",
            "/utils/dropdown-kecamatan",
            FailureSwitch::cannedBody(200, R"({"status":"success","data":[]})"));
        pick(kOffice + "provinsi", "31");
        pick(kOffice + "kabKota", "3175");
        QTRY_COMPARE(shown(kOffice + "kec"), QStringLiteral("Data belum tersedia"));
        QCOMPARE(shown(kOffice + "kel"),
                 copyOf("linkage_credit.step_one.address_data_subsection.desa_kelurahan"));
        backend().switches().clear("GET", "/utils/dropdown-kecamatan");
        pick(kOffice + "kabKota", "3174");
        QTRY_COMPARE(shown(kOffice + "kec"),
                     copyOf("linkage_credit.step_one.address_data_subsection.kecamatan"));
    }

    // The card keeps its place from step to step, whether the step needs the
    // scroll bar or not: nothing moves sideways under the pointer.
    void cardKeepsItsPlaceAcrossSteps()
    {
        open({1920, 1080});
        const auto place = [this] {
            Settle::all();
            const auto *column = m_screen->findChild<QWidget *>("linkageCreditColumn");
            return column ? column->mapTo(m_window->window.get(), QPoint(0, 0)).x() : -1;
        };
        QScrollBar *bar = m_screen->scrollArea()->verticalScrollBar();
        const int first = place();
        const bool firstScrolls = bar->maximum() > 0;
        reachStep(3);
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepFiveScreen *>());
        const int last = place();
        // Only a pair of steps of which one scrolls and one does not shows it.
        QVERIFY(firstScrolls != (bar->maximum() > 0));
        QCOMPARE(last, first);
    }

    // The page ends with its card: no blank below it (the height the card
    // would need in the narrowest column), first shown or shown again after
    // the longer step two.
    void noBlankBelowTheCard_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void noBlankBelowTheCard()
    {
        QFETCH(QSize, size);
        open(size);
        QWidget *content = m_screen->scrollArea()->widget();
        const auto blankBelowCard = [content] {
            Settle::all();
            const QWidget *card = content->findChild<QWidget *>("linkageCreditCard");
            return content->height() - card->geometry().bottom() - 1;
        };
        fillStepOne();
        // The page's own margin below the card, no more.
        QCOMPARE(blankBelowCard(), 24);
        reachStepTwo();
        QCOMPARE(blankBelowCard(), 24);
        // Back by the step's own button, at the end of the longer step.
        QScrollBar *bar = m_screen->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        auto *back = m_screen->findChild<Button *>(QStringLiteral("linkageCreditBack2"));
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepOneScreen *>());
        QCOMPARE(blankBelowCard(), 24);
    }

    // The step that becomes complete while the user is at the page's end
    // stays where it is: the frame's header, built anew for the step's new
    // state, never leaves its room to the page even for a moment (the page
    // would move up, and at its end lose its place).
    void completingTheStepKeepsThePlace()
    {
        open({1366, 768});
        reachStep(3);
        chooseGuarantor("Badan Usaha");
        fillCollateral();
        fillBusinessGuarantor();
        QTRY_COMPARE(steps()->statusOf(3), Vm::kFocusedCompleted);
        const QString last = QStringLiteral("dataPenjamin.badan.noIdentitasBadanUsaha");
        clearAndType(last, QString());
        QTRY_COMPARE(steps()->statusOf(3), Vm::kFocused);
        Settle::all();
        QScrollBar *bar = m_screen->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QWidget *viewport = m_screen->scrollArea()->viewport();
        ResizeLog resizes;
        viewport->installEventFilter(&resizes);
        type(last, "012345678901234");
        QTRY_COMPARE(steps()->statusOf(3), Vm::kFocusedCompleted);
        Settle::all();
        viewport->removeEventFilter(&resizes);
        QCOMPARE(resizes.sizes, QList<QSize>());
    }

    // The wizard's refresh empties the form and goes back to a fresh step one.
    void refreshStartsOver()
    {
        open();
        reachStepTwo();
        type("dataPemilikPengurusBadanUsaha.namaSesuaiIdentitasPemilik", "Budi");
        m_screen->frame()->actionHeader()->refreshButton()->click();
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepOneScreen *>());
        QVERIFY(vm()->text("dataPemohonBadan.namaBadan")->text().isEmpty());
        QVERIFY(continueButton(1)->params().isDisabled);
        QCOMPARE(steps()->statusOf(1), Vm::kUnvisited);
        QTRY_COMPARE(vm()->masterProvinsiList().size(), 38);
    }

    // Not a check: the step pages for a look by eye.
    void renderSteps()
    {
        for (const QSize size : {QSize(1366, 768), QSize(1920, 1080), QSize(1024, 640)}) {
            const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            open(size);
            save("forms_step1_empty_" + tag);
            type("dataPemohonBadan.namaBadan", "CV Maju");
            type(kOffice + "rw", "002");
            QTRY_VERIFY(input("dataPemohonBadan.nib")->hasError());
            save("forms_step1_messages_" + tag);
            fillStepOne();
            QTRY_VERIFY(!continueButton(1)->params().isDisabled);
            auto *scroll = m_screen->scrollArea();
            scroll->ensureWidgetVisible(input(kOffice + "rw"));
            save("forms_step1_filled_" + tag);
            continueButton(1)->click();
            QTRY_VERIFY(m_screen->findChild<LinkageCreditStepTwoScreen *>());
            fillStepTwo(true);
            // The locked domicile shows the KTP address once its own lists hold it.
            QTRY_VERIFY(holds(kDom + "kel", "3174011001"));
            Settle::all();
            scroll->ensureWidgetVisible(input(kDom + "rw"));
            save("forms_step2_locked_" + tag);
            scroll->ensureWidgetVisible(select(kKtp + "provinsi"), 0, 400);
            select(kKtp + "kec")->openMenu();
            QTRY_VERIFY(select(kKtp + "kec")->menu());
            save("forms_step2_open_select_" + tag, select(kKtp + "kec"));
            select(kKtp + "kec")->menu()->close();
        }
    }

    // An "other" kind or purpose asks for its name right under its select,
    // another choice drops it again (its text stays), and a new visit starts
    // without either name until the select is chosen again.
    void stepThreeOtherNames_data()
    {
        QTest::addColumn<QString>("selectKey");
        QTest::addColumn<QString>("nameKey");
        QTest::addColumn<QString>("otherNameKey");
        QTest::addColumn<QString>("another");
        QTest::newRow("kind") << "dataPermohonanKredit.jenisPermohonanKredit"
                              << "namaJenisPermohonanKredit"
                              << "namaTujuanFasilitasKredit"
                              << "Baru";
        QTest::newRow("purpose") << "dataPermohonanKredit.tujuanFasilitasKredit"
                                 << "namaTujuanFasilitasKredit"
                                 << "namaJenisPermohonanKredit"
                                 << "Investasi";
    }
    void stepThreeOtherNames()
    {
        QFETCH(QString, selectKey);
        QFETCH(QString, nameKey);
        QFETCH(QString, otherNameKey);
        QFETCH(QString, another);
        open();
        reachStep(2);
        QVERIFY(input(nameKey)->params().isHidden);
        QVERIFY(input(nameKey)->isHidden());
        pick(selectKey, "Lainnya");
        QVERIFY(!input(nameKey)->params().isHidden);
        QVERIFY(input(nameKey)->params().isRequired);
        QVERIFY(input(otherNameKey)->params().isHidden);
        QTRY_VERIFY(top(nameKey) > top(selectKey));
        const int gap = top(nameKey) - top(selectKey);
        QVERIFY2(gap < select(selectKey)->height() + 40, qPrintable(QString::number(gap)));
        type(nameKey, "Restrukturisasi");

        // Required while shown: a complete page waits for the name.
        fillStepThree();
        pick(selectKey, "Lainnya");
        clearAndType(nameKey, QString());
        QTRY_COMPARE(input(nameKey)->errorText(), copyOf("required"));
        QVERIFY(continueButton(3)->params().isDisabled);
        type(nameKey, "Restrukturisasi");
        QTRY_VERIFY(!continueButton(3)->params().isDisabled);

        // Another choice drops the field; the page is complete without it.
        pick(selectKey, another);
        QVERIFY(input(nameKey)->params().isHidden);
        clearAndType("dataPermohonanKredit.jumlahPermohonanKredit", "5000000");
        QTRY_VERIFY(!continueButton(3)->params().isDisabled);
        QCOMPARE(steps()->statusOf(2), Vm::kFocusedCompleted);
        QCOMPARE(vm()->text(nameKey)->text(), QStringLiteral("Restrukturisasi"));

        // A new visit with "Lainnya" still chosen shows neither name.
        pick(selectKey, "Lainnya");
        steps()->jumpToStep(1);
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepTwoScreen *>());
        steps()->jumpToStep(2);
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepThreeScreen *>());
        QCOMPARE(vm()->selection(selectKey)->value(), std::optional<QString>("Lainnya"));
        QVERIFY(input(nameKey)->params().isHidden);
        QVERIFY(input(otherNameKey)->params().isHidden);
        pick(selectKey, "Lainnya");
        QVERIFY(!input(nameKey)->params().isHidden);
        // The name is the form's own: the body has no key for it.
        QVERIFY(!vm()->toJson().toJson().contains("Restrukturisasi"));
    }

    // The amount is grouped as typed and sent grouped; the term goes as its
    // text; a complete step three moves on to the collateral and guarantor.
    void stepThreeAmountTermAndContinue()
    {
        open();
        reachStep(2);
        QCOMPARE(field<InputCurrency>("dataPermohonanKredit.jumlahPermohonanKredit")
                     ->params()
                     .placeholder,
                 copyOf("example") + ": 200.000.000");
        // Judged only once the repayment is chosen.
        type("dataPermohonanKredit.jumlahPermohonanKredit", "200000000");
        Settle::events();
        QVERIFY(!select("dataPermohonanKredit.jenisPermohonanKredit")->hasError());
        QCOMPARE(vm()->text("dataPermohonanKredit.jumlahPermohonanKredit")->text(),
                 QStringLiteral("200.000.000"));
        QCOMPARE(
            field<InputCurrency>("dataPermohonanKredit.jumlahPermohonanKredit")->editor()->text(),
            QStringLiteral("200.000.000"));
        clearAndType("dataPermohonanKredit.jumlahPermohonanKredit", QString());
        fillStepThree();
        QTRY_VERIFY(!continueButton(3)->params().isDisabled);
        QCOMPARE(steps()->statusOf(2), Vm::kFocusedCompleted);
        const QJsonObject credit = QJsonDocument::fromJson(vm()->toJson().toJson())
                                       .object()
                                       .value("dataPermohonanKredit")
                                       .toObject();
        QCOMPARE(credit.value("jumlahPermohonanKredit").toString(), QStringLiteral("200.000.000"));
        QCOMPARE(credit.value("jangkaWaktuKreditBulan").toString(),
                 QStringLiteral("2 tahun (24 bulan)"));
        QCOMPARE(credit.value("periodePembayaran").toString(), QStringLiteral("Bullet"));
        QCOMPARE(credit.value("jenisPermohonanKredit").toString(), QStringLiteral("Baru"));

        continueButton(3)->click();
        QTRY_VERIFY(m_screen->findChild<LinkageCreditStepFiveScreen *>());
        QCOMPARE(steps()->statusOf(2), Vm::kCompleted);
        QCOMPARE(steps()->statusOf(3), Vm::kFocused);
    }

    // Without a repayment choice the page does not pass, and says why.
    void stepThreeRepaymentRequired()
    {
        open();
        reachStep(2);
        auto *page = m_screen->findChild<LinkageCreditStepThreeScreen *>();
        QVERIFY(!page->form()->validate());
        auto *period = field<RadioButtonGroup>("dataPermohonanKredit.periodePembayaran");
        QCOMPARE(period->errorText(), copyOf("required"));
        QCOMPARE(input("namaJenisPermohonanKredit")->errorText(), std::nullopt);
        period->options().first()->click();
        QTRY_COMPARE(period->errorText(), std::nullopt);
        QCOMPARE(vm()->selection("dataPermohonanKredit.periodePembayaran")->value(),
                 std::optional<QString>("Angsuran"));
    }

    // The guarantor's kind decides which sections stand in the form, and
    // only those are judged. The step completes with steps one to three still
    // open, but its continue waits for them.
    void stepFourGuarantorKinds()
    {
        open();
        reachStep(3);
        auto *page = m_screen->findChild<LinkageCreditStepFiveScreen *>();
        QCOMPARE(continueButton(5)->params().label,
                 copyOf("continue") + " " + copyOf("consent_letter"));
        QVERIFY(!m_screen->findChild<IndividualGuarantorDataSubsection *>());
        QVERIFY(!m_screen->findChild<BusinessGuarantorDataSubsection *>());
        chooseGuarantor("Individu");
        QVERIFY(page->showIndividu());
        QVERIFY(m_screen->findChild<IndividualGuarantorDataSubsection *>());
        QVERIFY(m_screen->findChild<QWidget *>("linkageCreditGuarantorAddressDataSubsection"));
        QVERIFY(!m_screen->findChild<BusinessGuarantorDataSubsection *>());
        QTRY_VERIFY(top("dataPenjamin.individu.nik") < top(kGuarantor + "provinsi"));
        type("dataPenjamin.individu.namaSesuaiIdentitas", "Siti");

        chooseGuarantor("Badan Usaha");
        QVERIFY(page->showBusiness() && !page->showIndividu());
        QVERIFY(!m_screen->findChild<IndividualGuarantorDataSubsection *>());
        QVERIFY(!m_screen->findChild<QWidget *>("linkageCreditGuarantorAddressDataSubsection"));
        QVERIFY(m_screen->findChild<BusinessGuarantorDataSubsection *>());
        QCOMPARE(vm()->selection("dataPenjamin.tipePenjamin")->value(),
                 std::optional<QString>("Badan Usaha"));
        fillCollateral();
        fillBusinessGuarantor();
        // The individual's empty fields are not judged.
        QTRY_COMPARE(steps()->statusOf(3), Vm::kFocusedCompleted);
        QVERIFY(continueButton(5)->params().isDisabled);
        QCOMPARE(vm()->text("dataPenjamin.individu.namaSesuaiIdentitas")->text(),
                 QStringLiteral("Siti"));

        // Once steps one to three are complete, the next change opens it.
        for (int p : {1, 2, 3})
            vm()->enableButton(p);
        clearAndType("dataPenjamin.badan.keterangan", "Induk usaha grup");
        QTRY_VERIFY(!continueButton(5)->params().isDisabled);
        QSignalSpy letter(page, &LinkageCreditStepFiveScreen::consentLetterRequested);
        continueButton(5)->click();
        QCOMPARE(letter.size(), 1);
        QCOMPARE(steps()->currentStep(), 3);
        QCOMPARE(steps()->statusOf(3), Vm::kFocusedCompleted);
        // Closed again, as the user does before changing the form: an open
        // letter holds the keyboard.
        if (QWidget *open = m_window->layer->topDialog())
            m_window->layer->closeDialog(open);

        // Back to the individual: its empty fields now hold the step back.
        chooseGuarantor("Individu");
        QTRY_VERIFY(continueButton(5)->params().isDisabled);
        QCOMPARE(steps()->statusOf(3), Vm::kFocused);
        QCOMPARE(input("dataPenjamin.individu.nik")->errorText(), copyOf("required"));
        fillIndividualGuarantor();
        QTRY_VERIFY(!continueButton(5)->params().isDisabled);
        const QJsonObject guarantor = QJsonDocument::fromJson(vm()->toJson().toJson())
                                          .object()
                                          .value("dataPenjamin")
                                          .toObject();
        QCOMPARE(guarantor.value("tipePenjamin").toString(), QStringLiteral("Individu"));
        QCOMPARE(guarantor.value("badan").toObject().value("namaBadanUsaha").toString(),
                 QStringLiteral("PT Penjamin"));
        QCOMPARE(guarantor.value("individu")
                     .toObject()
                     .value("alamat")
                     .toObject()
                     .value("rw")
                     .toString(),
                 QStringLiteral("008"));
        QVERIFY(!vm()->toJson().toJson().contains("Jl. Penjamin"));
    }

    // A kind chosen on an earlier visit brings its sections back after the
    // first frame, and a filled guarantor is judged again.
    void stepFourStoredKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("sentinel");
        QTest::addColumn<QString>("judgedEmpty");
        QTest::newRow("individual")
            << "Individu"
            << "linkageCreditIndividualGuarantorDataSubsection" << kGuarantor + "rw"
            << "dataPenjamin.individu.nik";
        QTest::newRow("business") << "Badan Usaha"
                                  << "linkageCreditBusinessGuarantorDataSubsection"
                                  << "dataPenjamin.badan.keterangan"
                                  << "dataPenjamin.badan.namaBadanUsaha";
    }
    void stepFourStoredKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, section);
        QFETCH(QString, sentinel);
        QFETCH(QString, judgedEmpty);
        open();
        vm()->selection("dataPenjamin.tipePenjamin")->setValue(kind);
        vm()->text(sentinel)->setText("1");
        steps()->goToNextStep();
        steps()->goToNextStep();
        steps()->goToNextStep();
        auto *page = m_screen->findChild<LinkageCreditStepFiveScreen *>();
        QVERIFY(page);
        QVERIFY(!page->showIndividu() && !page->showBusiness());
        QVERIFY(!m_screen->findChild<QWidget *>(section));
        QTRY_VERIFY(m_screen->findChild<QWidget *>(section));
        QTRY_COMPARE(input(judgedEmpty)->errorText(), copyOf("required"));
        QCOMPARE(steps()->statusOf(3), Vm::kFocused);
    }

    // "Lainnya" asks for the collateral's or the legal form's name; the
    // legal form's name stands between the legal form and the tax number.
    void stepFourOtherNames_data()
    {
        QTest::addColumn<QString>("guarantor");
        QTest::addColumn<QString>("selectKey");
        QTest::addColumn<QString>("nameKey");
        QTest::addColumn<QString>("nextKey");
        QTest::addColumn<QString>("another");
        QTest::newRow("collateral") << ""
                                    << "dataAgunan.agunan"
                                    << "namaAgunan"
                                    << "dataAgunan.keteranganAgunan"
                                    << "Kendaraan Bermotor";
        QTest::newRow("legal form") << "Badan Usaha"
                                    << "dataPenjamin.badan.jenisBadanUsaha"
                                    << "namaJenisBadanUsaha"
                                    << "dataPenjamin.badan.noIdentitasBadanUsaha"
                                    << "Koperasi";
    }
    void stepFourOtherNames()
    {
        QFETCH(QString, guarantor);
        QFETCH(QString, selectKey);
        QFETCH(QString, nameKey);
        QFETCH(QString, nextKey);
        QFETCH(QString, another);
        open();
        reachStep(3);
        if (!guarantor.isEmpty())
            chooseGuarantor(guarantor);
        QVERIFY(input(nameKey)->params().isHidden);
        pick(selectKey, "Lainnya");
        QVERIFY(!input(nameKey)->params().isHidden);
        QVERIFY(input(nameKey)->params().isRequired);
        QTRY_VERIFY(top(selectKey) < top(nameKey));
        QVERIFY(top(nameKey) < top(nextKey));
        QVERIFY(!m_screen->findChild<LinkageCreditStepFiveScreen *>()->form()->validate());
        QCOMPARE(input(nameKey)->errorText(), copyOf("required"));
        type(nameKey, "Mesin Produksi");
        pick(selectKey, another);
        QVERIFY(input(nameKey)->params().isHidden);
        QCOMPARE(vm()->text(nameKey)->text(), QStringLiteral("Mesin Produksi"));
        QVERIFY(!vm()->toJson().toJson().contains("Mesin Produksi"));
    }

    void guarantorFieldRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("message");
        const QString minimum15 = copyOf("minimum") + " 15 " + copyOf("characters");
        const QString minimum16 = copyOf("minimum") + " 16 " + copyOf("characters");
        const QString nik = "dataPenjamin.individu.nik";
        const QString npwp = "dataPenjamin.badan.noIdentitasBadanUsaha";
        // clang-format off
        QTest::newRow("nik 16") << "Individu" << nik << "3171010101900002" << "3171010101900002" << "";
        QTest::newRow("nik 15") << "Individu" << nik << "317101010190000" << "317101010190000" << minimum16;
        QTest::newRow("nik 17 stops at 16") << "Individu" << nik << "31710101019000021" << "3171010101900002" << "";
        QTest::newRow("nik letters") << "Individu" << nik << "3171a010101900002" << "3171010101900002" << "";
        QTest::newRow("postal code letters") << "Individu" << kGuarantor + "kodePos" << "12a810" << "12810" << "";
        QTest::newRow("business npwp 14") << "Badan Usaha" << npwp << "01234567890123" << "01234567890123" << minimum15;
        QTest::newRow("business npwp 15") << "Badan Usaha" << npwp << "012345678901234" << "012345678901234" << "";
        QTest::newRow("business npwp 16") << "Badan Usaha" << npwp << "0123456789012345" << "0123456789012345" << "";
        // clang-format on
    }
    void guarantorFieldRules()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, held);
        QFETCH(QString, message);
        open();
        reachStep(3);
        chooseGuarantor(kind);
        type(key, typed);
        QCOMPARE(vm()->text(key)->text(), held);
        QCOMPARE(input(key)->errorText().value_or(QString()), message);
    }

    // The guarantor's address runs the cascade over the shared lists.
    void guarantorCascade()
    {
        open();
        reachStep(3);
        chooseGuarantor("Individu");
        chooseAddress(kGuarantor);
        QCOMPARE(select(kGuarantor + "kel")->shownText(), QStringLiteral("TEBET TIMUR"));
        pick(kGuarantor + "provinsi", "33");
        for (const char *part : {"kabKota", "kec", "kel"})
            QCOMPARE(vm()->selection(kGuarantor + part)->value(), std::nullopt);
        QTRY_COMPARE(select(kGuarantor + "kabKota")->params().items.first().value("value"),
                     QStringLiteral("3301"));
        // The office address keeps its own choice.
        QCOMPARE(vm()->selection(kOffice + "provinsi")->value(), std::nullopt);
    }

    // Moving off the last step to another step of the same wizard keeps the
    // question: what was typed on any step is still unsent, and the page is
    // still left only after asking. Emptied again, the wizard asks nothing.
    void leavingStepFourKeepsTheFlag_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::newRow("back button") << "back";
        QTest::newRow("step bar jump") << "jump";
        QTest::newRow("header back") << "header";
    }
    void leavingStepFourKeepsTheFlag()
    {
        QFETCH(QString, leave);
        open();
        reachStep(3);
        type("dataAgunan.keteranganAgunan", "Ruko");
        QVERIFY(LinkageTest::unfinishedFlag());
        if (leave == "back")
            m_screen->findChild<Button *>("linkageCreditBack5")->click();
        else if (leave == "jump")
            steps()->jumpToStep(0);
        else
            steps()->goToPreviousStep();
        QTRY_VERIFY(!m_screen->findChild<LinkageCreditStepFiveScreen *>());
        QVERIFY(LinkageTest::unfinishedFlag());
        const QString other = leave == "jump"
                                  ? QStringLiteral("dataPemohonBadan.nib")
                                  : QStringLiteral("dataPermohonanKredit.jumlahPermohonanKredit");
        type(other, "5");
        QVERIFY(LinkageTest::unfinishedFlag());
        vm()->reset();
        type(other, "5");
        QVERIFY(LinkageTest::unfinishedFlag());
        vm()->text(other)->clear();
        QVERIFY(!LinkageTest::unfinishedFlag());
    }

    // Strings of every kind reach the body unchanged from the new sections'
    // fields, and the body stays valid JSON.
    void naughtyStringsReachTheBody()
    {
        QFile file(qEnvironmentVariable("TALVYN_VECTORS_DIR") +
                   QStringLiteral("/naughty-strings/blns.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray strings = QJsonDocument::fromJson(file.readAll()).array();
        QVERIFY(strings.size() > 100);
        open();
        reachStep(3);
        chooseGuarantor("Individu");
        const QStringList individual{"dataPenjamin.individu.namaSesuaiIdentitas",
                                     "dataPenjamin.individu.tempatLahir",
                                     "dataPenjamin.individu.pekerjaan",
                                     "dataPenjamin.individu.keterangan",
                                     kGuarantor + "rt",
                                     kGuarantor + "rw",
                                     "dataAgunan.keteranganAgunan"};
        const QStringList business{"dataPenjamin.badan.namaBadanUsaha",
                                   "dataPenjamin.badan.keterangan"};
        const auto bodyAt = [](const QJsonObject &body, const QString &key) {
            const QStringList path = key.split('.');
            QJsonValue v = body;
            for (const QString &part : path)
                v = v.toObject().value(part);
            return v.toString();
        };
        const auto check = [&](const QStringList &keys) {
            for (const QJsonValue &value : strings) {
                const QString text = value.toString();
                for (const QString &key : keys)
                    input(key)->controller()->setText(text);
                QJsonParseError error;
                const QJsonObject body =
                    QJsonDocument::fromJson(vm()->toJson().toJson(), &error).object();
                QCOMPARE(error.error, QJsonParseError::NoError);
                for (const QString &key : keys)
                    QCOMPARE(bodyAt(body, key), text);
            }
        };
        check(individual);
        chooseGuarantor("Badan Usaha");
        check(business);
    }

    // The contract and invoice page, which the wizard does not show, works in
    // any host that provides the two view models.
    void contractAndInvoicePage()
    {
        ComponentEnv::init();
        LinkageCreditVm form;
        Vm wizard;
        wizard.goToNextStep();
        QWidget host;
        host.resize(1366, 768);
        auto *page = new LinkageCreditStepFourScreen(&form, &wizard, &host);
        host.show();
        const auto in = [page](const QString &key) {
            return page->findChild<TextFieldBase *>(key);
        };
        const QString po = "dataTambahan.dataKontrakSuratPerintahKerjaPurchaseOrder.";
        const QString inv = "dataTambahan.dataInvoice.";
        // clang-format off
        const QList<std::pair<QString, QString>> typed{
            {po + "nomor", "PO-77"}, {po + "nilaiProyek", "150000000"},
            {po + "jangkaWaktuPengerjaanProyek", "90"}, {po + "jangkaWaktuPembayaranProyek", "30"},
            {po + "payor", "Dinas PU"}, {inv + "nomor", "INV-9"}, {inv + "nilaiInvoice", "75000000"},
            {inv + "jangkaWaktuPengerjaanProyek", "60"}, {inv + "jangkaWaktuPembayaranProyek", "14"},
            {inv + "deskripsiPekerjaan", "Pengaspalan jalan desa"}};
        // clang-format on
        QVERIFY(page->findChild<QWidget *>("linkageCreditPurchaseOrderDataSubsection"));
        QVERIFY(page->findChild<QWidget *>("linkageCreditInvoiceDataSubsection"));
        QVERIFY(page->backButton());
        QCOMPARE(page->continueButton()->objectName(), QStringLiteral("linkageCreditContinue4"));

        // Nothing is judged before the invoice's payor holds text.
        LinkageTest::type(in(po + "nomor"), "PO-77");
        QVERIFY(LinkageTest::unfinishedFlag());
        Settle::events();
        QVERIFY(!in(po + "payor")->hasError());
        LinkageTest::type(in(inv + "payor"), "Dinas PU");
        QTRY_COMPARE(in(po + "payor")->errorText(), copyOf("required"));
        QVERIFY(page->continueButton()->params().isDisabled);
        QCOMPARE(wizard.statusOf(1), Vm::kFocused);

        for (const auto &[key, text] : typed.mid(1))
            LinkageTest::type(in(key), text);
        QTRY_VERIFY(!page->continueButton()->params().isDisabled);
        QCOMPARE(wizard.statusOf(1), Vm::kFocusedCompleted);
        QVERIFY(!form.isButtonDisabledStepFour());
        // Page four plays no part in the last step's continue.
        QVERIFY(form.isButtonDisabledStepFive());

        const QJsonObject extra = QJsonDocument::fromJson(form.toJson().toJson())
                                      .object()
                                      .value("dataTambahan")
                                      .toObject();
        QCOMPARE(extra.value("dataKontrakSuratPerintahKerjaPurchaseOrder")
                     .toObject()
                     .value("nilaiProyek")
                     .toString(),
                 QStringLiteral("150.000.000"));
        QCOMPARE(extra.value("dataInvoice").toObject().value("deskripsiPekerjaan").toString(),
                 QStringLiteral("Pengaspalan jalan desa"));
        QCOMPARE(extra.value("dataInvoice").toObject().value("payor").toString(),
                 QStringLiteral("Dinas PU"));

        page->continueButton()->click();
        QTRY_COMPARE(wizard.currentStep(), 2);
        QCOMPARE(wizard.statusOf(1), Vm::kCompleted);
        page->backButton()->click();
        QTRY_COMPARE(wizard.currentStep(), 1);
    }

    // Not a check: steps three and four for a look by eye.
    void renderLaterSteps()
    {
        for (const QSize size : {QSize(1366, 768), QSize(1920, 1080), QSize(1024, 640)}) {
            const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            open(size);
            reachStep(2);
            pick("dataPermohonanKredit.jenisPermohonanKredit", "Lainnya");
            type("namaJenisPermohonanKredit", "Restrukturisasi");
            pick("dataPermohonanKredit.tujuanFasilitasKredit", "Lainnya");
            type("namaTujuanFasilitasKredit", "Renovasi gudang");
            type("dataPermohonanKredit.jumlahPermohonanKredit", "200000000");
            pick("dataPermohonanKredit.jangkaWaktuKreditBulan", "2 tahun (24 bulan)");
            Settle::all(); // the step's scroll to the top has ended
            m_screen->scrollArea()->ensureWidgetVisible(
                select("dataPermohonanKredit.jenisPermohonanKredit"), 0, 300);
            saveSettled("later_step3_other_names_" + tag);
            field<RadioButtonGroup>("dataPermohonanKredit.periodePembayaran")
                ->options()
                .first()
                ->click();
            QTRY_VERIFY(!continueButton(3)->params().isDisabled);
            m_screen->scrollArea()->ensureWidgetVisible(continueButton(3));
            saveSettled("later_step3_filled_" + tag);
            continueButton(3)->click();
            QTRY_VERIFY(m_screen->findChild<LinkageCreditStepFiveScreen *>());
            Settle::all();
            saveSettled("later_step4_empty_" + tag);
            pick("dataAgunan.agunan", "Lainnya");
            type("namaAgunan", "Mesin Produksi");
            type("dataAgunan.keteranganAgunan", "Dua unit mesin jahit industri");
            chooseGuarantor("Individu");
            fillIndividualGuarantor();
            m_screen->scrollArea()->ensureWidgetVisible(
                input("dataPenjamin.individu.namaSesuaiIdentitas"), 0, 200);
            saveSettled("later_step4_individual_" + tag);
            m_screen->scrollArea()->ensureWidgetVisible(continueButton(5));
            saveSettled("later_step4_individual_address_" + tag);
            chooseGuarantor("Badan Usaha");
            type("dataPenjamin.badan.namaBadanUsaha", "PT Penjamin");
            pick("dataPenjamin.badan.jenisBadanUsaha", "Lainnya");
            m_screen->scrollArea()->ensureWidgetVisible(continueButton(5));
            Settle::all();
            QVERIFY(!m_screen->findChild<LinkageCreditStepFiveScreen *>()->form()->validate());
            saveSettled("later_step4_business_" + tag);
        }
    }
};

QTEST_MAIN(TestLinkageCreditForms)
#include "tst_linkage_credit_forms.moc"
