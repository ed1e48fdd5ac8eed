/*
 * Checks what LinkageCreditVm sends and holds, from the JSON body of its form to its page button
 * flags and its region lists. The form tests write through text() and selection() by dotted key,
 * then read the result back out of toJson(), either parsed into an object or as raw bytes where
 * key order matters. The region tests run the apiGetMasterGeoList coroutines against a test
 * backend whose switches can make a request fail or arrive late. The order of those loads matters,
 * because a load at a higher level can empty the lists below it.
 */
#include "app/components/shared/form/text_editing_controller.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_vm.h"
#include "support/backend_test_environment.h"
#include "utils/bool_notifier.h"
#include "utils/optional_text_notifier.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// The first toJson() gives the view model's own body object and the second its bytes, which are
// parsed again here. Going through the bytes means the tests see what a receiver would parse.
// QJsonObject does not keep the written key order, so a check on order has to look at the bytes
// instead.
QJsonObject body(const LinkageCreditVm &vm)
{
    return QJsonDocument::fromJson(vm.toJson().toJson()).object();
}

QStringList names(const OptionList &options)
{
    // The order of the options is kept, so lateAnswers can pick a name by its position in the
    // list.
    QStringList result;
    for (const auto &option : options)
        result << option.value("name");
    return result;
}

// An empty address object: seven keys.
QJsonObject emptyAddress()
{
    // The two kinds of empty differ: parts picked from a list (kel, kabKota, kec, provinsi) are
    // null, while typed parts (kodePos, rt, rw) are empty strings. Mixing them up makes the
    // whole-body comparison in emptyBody fail.
    return QJsonObject{{"kel", QJsonValue::Null},
                       {"kabKota", QJsonValue::Null},
                       {"kodePos", ""},
                       {"kec", QJsonValue::Null},
                       {"provinsi", QJsonValue::Null},
                       {"rt", ""},
                       {"rw", ""}};
}

} // namespace

// The QTest runner calls the private slots by name through the meta object and repeats
// businessSector once for each row that businessSector_data adds. Tests that need a view model
// build their own, so nothing typed or loaded in one form reaches another test.
class TestLinkageCreditVm : public BackendTestCase
{
    Q_OBJECT

private:
    void prepare() override { env().signIn(env().admin()); }

    static void setText(LinkageCreditVm &vm, const char *key, const QString &text)
    {
        TextEditingController *controller = vm.text(QString::fromLatin1(key));
        // A key that matches no text field stops here with the key as the message, before the null
        // pointer is used. QVERIFY2 returns from this helper alone: the failure is recorded, but
        // the calling test runs on to its next statement.
        QVERIFY2(controller, key);
        controller->setText(text);
    }
    static void choose(LinkageCreditVm &vm, const char *key, const QString &value)
    {
        OptionalTextNotifier *holder = vm.selection(QString::fromLatin1(key));
        // Same guard as in setText, for keys of selections. A text field and a selection are
        // looked up by different methods, so a key has to be used with the helper that fits its
        // kind.
        QVERIFY2(holder, key);
        holder->setValue(value);
    }

private Q_SLOTS:
    // A hundred fields: these 99 and the domicile flag.
    void hundredFields()
    {
        QCOMPARE(LinkageCreditVm::fields().size(), 99);
        // The size check above would still pass if one key were entered twice and another left
        // out. Collecting the keys in a set shows it: one duplicate among 99 fields leaves 98
        // keys.
        QSet<QString> keys;
        for (const LinkageCreditVm::Field &field : LinkageCreditVm::fields())
            keys.insert(QString::fromLatin1(field.key));
        QCOMPARE(keys.size(), 99);
    }

    // The body of a new form, as a JSON value (key order means nothing to the peers).
    void emptyBody()
    {
        LinkageCreditVm vm;
        // Built once because the same guarantor object is expected in two places, inside
        // dataPemohonBadan and again at the top level.
        const QJsonObject guarantor{{"individu",
                                     QJsonObject{{"namaSesuaiIdentitas", ""},
                                                 {"nik", ""},
                                                 {"tempatLahir", ""},
                                                 {"tanggalLahir", ""},
                                                 {"jenisKelamin", QJsonValue::Null},
                                                 {"pekerjaan", ""},
                                                 {"statusPernikahan", QJsonValue::Null},
                                                 {"alamat", emptyAddress()},
                                                 {"keterangan", ""}}},
                                    {"badan",
                                     QJsonObject{{"namaBadanUsaha", ""},
                                                 {"noIdentitasBadanUsaha", ""},
                                                 {"jenisBadanUsaha", QJsonValue::Null},
                                                 {"keterangan", ""}}},
                                    {"tipePenjamin", QJsonValue::Null}};
        const QJsonObject credit{
            {"namaLembagaKeuangan", ""}, {"totalKreditLain", ""}, {"sisaAngsuran", ""}};
        // Untouched texts go out as empty strings, untouched selections as null and the domicile
        // flag as false. bidangUsaha is the exception: it can be chosen, yet it is an empty string
        // here, since without a choice the typed sector name is sent and that is still empty.
        // pemilikManfaat is an array holding one empty string, not an empty array, and kreditLain
        // has two entries even when no loan was entered.
        const QJsonObject expected{
            {"dataPemohonBadan",
             QJsonObject{{"noIdentitasBadanUsaha", ""},
                         {"namaBadan", ""},
                         {"pemilikManfaat", QJsonArray{""}},
                         {"bidangUsaha", ""},
                         {"jenisBadan", QJsonValue::Null},
                         {"noAktaPendirian", ""},
                         {"noSkKemenkumhamAktaPendirian", ""},
                         {"noAktaPerubahanTerakhir", ""},
                         {"noSkKemenkumhamAktaPerubahanTerakhir", ""},
                         {"nib", ""},
                         {"telepon", ""},
                         {"alamatEmailBadan", ""},
                         {"alamatKantor", emptyAddress()},
                         {"pendapatanPerBulan", ""},
                         {"kreditLain", QJsonArray{credit, credit}},
                         {"dataPenjamin", guarantor}}},
            {"dataPemilikPengurusBadanUsaha",
             QJsonObject{{"namaSesuaiIdentitasPemilik", ""},
                         {"jabatan", QJsonValue::Null},
                         {"nikPemilik", ""},
                         {"tempatLahirPemilik", ""},
                         {"tanggalLahirPemilik", ""},
                         {"jenisKelaminPemilik", QJsonValue::Null},
                         {"pekerjaanPemilik", ""},
                         {"statusPernikahanPemilik", QJsonValue::Null},
                         {"pendidikanTerakhir", QJsonValue::Null},
                         {"alamatSesuaiKtp", emptyAddress()},
                         {"alamatSaatIni", emptyAddress()},
                         {"teleponPemilik", ""},
                         {"alamatEmailPemilik", ""},
                         {"npwp", ""},
                         {"alamatSaatIniSesuaiKtp", false}}},
            {"dataPermohonanKredit",
             QJsonObject{{"jenisPermohonanKredit", QJsonValue::Null},
                         {"tujuanFasilitasKredit", QJsonValue::Null},
                         {"jumlahPermohonanKredit", ""},
                         {"jangkaWaktuKreditBulan", QJsonValue::Null},
                         {"periodePembayaran", QJsonValue::Null}}},
            {"dataTambahan",
             QJsonObject{{"dataKontrakSuratPerintahKerjaPurchaseOrder",
                          QJsonObject{{"nomor", ""},
                                      {"nilaiProyek", ""},
                                      {"jangkaWaktuPengerjaanProyek", ""},
                                      {"jangkaWaktuPembayaranProyek", ""},
                                      {"payor", ""}}},
                         {"dataInvoice",
                          QJsonObject{{"nomor", ""},
                                      {"nilaiInvoice", ""},
                                      {"jangkaWaktuPengerjaanProyek", ""},
                                      {"jangkaWaktuPembayaranProyek", ""},
                                      {"deskripsiPekerjaan", ""},
                                      {"payor", ""}}}}},
            {"dataAgunan", QJsonObject{{"agunan", QJsonValue::Null}, {"keteranganAgunan", ""}}},
            {"dataPenjamin", guarantor}};
        // Whole objects are compared, so an extra or missing key fails just as a wrong value does.
        QCOMPARE(body(vm), expected);
        // The top level in the documented order.
        QVERIFY(
            vm.toJson().toJson().startsWith(R"({"dataPemohonBadan":{"noIdentitasBadanUsaha":)"));
    }

    // A filled form: texts as typed, amounts with their dots, dates as written,
    // selections by value, street addresses nowhere.
    void filledBody()
    {
        LinkageCreditVm vm;
        // A single text field feeds this array, so the typed name has to come back as its one
        // element.
        setText(vm, "dataPemohonBadan.pemilikManfaat", "Budi Santoso");
        setText(vm, "dataPemohonBadan.pendapatanPerBulan", "200.000.000");
        // Keys ending in 2 fill the second loan. The first is left empty on purpose, to show that
        // it still goes out and that the second does not move up into its place.
        setText(vm, "namaLembagaKeuangan2", "BPR Lain");
        setText(vm, "totalKreditLain2", "15.000.000");
        // These four street texts are fields of the form but not part of the body. Each has its
        // own wording so that a failure tells which one was sent.
        setText(vm, "alamatLengkapKantor", "Jl. Kantor Rahasia 1");
        setText(vm, "alamatLengkapSesuaiKtp", "Jl. KTP Rahasia 2");
        setText(vm, "alamatLengkapSaatIni", "Jl. Domisili Rahasia 3");
        setText(vm, "alamatLengkapPenjamin", "Jl. Penjamin Rahasia 4");
        setText(vm, "dataPemilikPengurusBadanUsaha.tanggalLahirPemilik", "1990-07-15");
        setText(vm, "dataPemohonBadan.alamatKantor.rw", "005");
        choose(vm, "dataPemohonBadan.alamatKantor.provinsi", "33");
        choose(vm, "dataPenjamin.tipePenjamin", "Individu");
        // The guarantor is entered once under the top-level key, and the copy inside
        // dataPemohonBadan has to follow it.
        setText(vm, "dataPenjamin.individu.nik", "3374010101900001");
        vm.alamatSaatIniSesuaiKtp()->setValue(true);

        const QJsonObject json = body(vm);
        const QByteArray raw = vm.toJson().toJson();
        // Searching the raw bytes, not named keys, finds a street text under whatever key it might
        // have been written.
        for (const char *street :
             {"Kantor Rahasia", "KTP Rahasia", "Domisili Rahasia", "Penjamin Rahasia"})
            QVERIFY2(!raw.contains(street), street);
        const QJsonObject pemohon = json.value("dataPemohonBadan").toObject();
        QCOMPARE(pemohon.value("pemilikManfaat").toArray(), QJsonArray{"Budi Santoso"});
        QCOMPARE(pemohon.value("pendapatanPerBulan").toString(), QStringLiteral("200.000.000"));
        const QJsonArray credits = pemohon.value("kreditLain").toArray();
        QCOMPARE(credits.size(), 2);
        // The bytes as the partner reads them: each loan's keys in its order.
        QVERIFY2(raw.contains(R"("kreditLain":[{"namaLembagaKeuangan":"","totalKreditLain":"",)"
                              R"("sisaAngsuran":""},{"namaLembagaKeuangan":"BPR Lain",)"
                              R"("totalKreditLain":"15.000.000","sisaAngsuran":""}])"),
                 raw.constData());
        QCOMPARE(credits.at(0).toObject().value("namaLembagaKeuangan").toString(), QString());
        QCOMPARE(credits.at(1).toObject().value("totalKreditLain").toString(),
                 QStringLiteral("15.000.000"));
        const QJsonObject office = pemohon.value("alamatKantor").toObject();
        // Still seven keys after alamatLengkapKantor was filled, so the street adds no eighth key
        // to the office address.
        QCOMPARE(office.keys().size(), 7);
        QCOMPARE(office.value("provinsi").toString(), QStringLiteral("33"));
        // Choosing a province alone leaves the city null; nothing is filled in for the levels
        // below.
        QVERIFY(office.value("kabKota").isNull());
        QCOMPARE(office.value("rw").toString(), QStringLiteral("005"));
        const QJsonObject owner = json.value("dataPemilikPengurusBadanUsaha").toObject();
        QCOMPARE(owner.value("tanggalLahirPemilik").toString(), QStringLiteral("1990-07-15"));
        QCOMPARE(owner.value("alamatSaatIniSesuaiKtp").toBool(), true);
        QCOMPARE(pemohon.value("dataPenjamin"), json.value("dataPenjamin"));
        QCOMPARE(json.value("dataPenjamin").toObject().value("tipePenjamin").toString(),
                 QStringLiteral("Individu"));
        QCOMPARE(json.value("dataPenjamin")
                     .toObject()
                     .value("individu")
                     .toObject()
                     .value("nik")
                     .toString(),
                 QStringLiteral("3374010101900001"));
    }

    // The sector goes out as chosen; "Lainnya", and no choice, send the typed name.
    void businessSector_data()
    {
        QTest::addColumn<QString>("chosen"); // empty: nothing chosen
        QTest::addColumn<QString>("sent");
        QTest::newRow("an option") << "Perdagangan"
                                   << "Perdagangan";
        QTest::newRow("Lainnya") << "Lainnya"
                                 << "Budidaya Lebah";
        // Guards against matching by ending: only the exact text "Lainnya" gives way to the typed
        // name, so "Aktivitas Jasa Lainnya" must go out as it is.
        QTest::newRow("a longer option ending in Lainnya") << "Aktivitas Jasa Lainnya"
                                                           << "Aktivitas Jasa Lainnya";
        QTest::newRow("nothing chosen") << ""
                                        << "Budidaya Lebah";
    }
    void businessSector()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, sent);
        LinkageCreditVm vm;
        // The typed name is set for each row, including those where an option should win. In the
        // "Perdagangan" row the body must therefore ignore "Budidaya Lebah", not merely find
        // nothing typed.
        setText(vm, "namaBidangUsaha", "Budidaya Lebah");
        // For the empty row the selection is left untouched, because setting it to an empty string
        // would test a different state from having no choice.
        if (!chosen.isEmpty())
            choose(vm, "dataPemohonBadan.bidangUsaha", chosen);
        QCOMPARE(body(vm).value("dataPemohonBadan").toObject().value("bidangUsaha").toString(),
                 sent);
    }

    // Every text field carries any string through the body unchanged.
    void naughtyStrings()
    {
        QFile file(qEnvironmentVariable("TALVYN_VECTORS_DIR") +
                   QStringLiteral("/naughty-strings/blns.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray strings = QJsonDocument::fromJson(file.readAll()).array();
        // Broken JSON would parse to an empty array, and the loop below would then pass without
        // checking anything.
        QVERIFY(strings.size() > 100);
        // One form serves the whole list, so each pass also shows that the new text fully replaces
        // the one before it.
        LinkageCreditVm vm;
        for (const QJsonValue &value : strings) {
            const QString text = value.toString();
            // One field sits directly in its section and the other two objects deeper, so both
            // depths of nesting are covered.
            setText(vm, "dataPemohonBadan.namaBadan", text);
            setText(vm, "dataPenjamin.individu.keterangan", text);
            const QJsonObject json = body(vm);
            QCOMPARE(json.value("dataPemohonBadan").toObject().value("namaBadan").toString(), text);
            QCOMPARE(json.value("dataPenjamin")
                         .toObject()
                         .value("individu")
                         .toObject()
                         .value("keterangan")
                         .toString(),
                     text);
        }
    }

    // Pages 1 to 4 follow their own flag; page 5 opens only after pages 1 to 3.
    void buttonFlags()
    {
        LinkageCreditVm vm;
        // The spy counts notifications, not flag changes: the nine enable and disable calls below
        // must give nine signals, including the refused attempts at page 5 and the two page
        // numbers that do not exist.
        QSignalSpy spy(&vm, &LinkageCreditVm::changed);
        vm.enableButton(5);
        QVERIFY(vm.isButtonDisabledStepFive());
        vm.enableButton(1);
        vm.enableButton(2);
        // Pages 1 and 2 are open but 3 is not, so this attempt is refused. It is not remembered
        // either: after page 3 opens, page 5 has to be asked for again.
        vm.enableButton(5);
        QVERIFY(vm.isButtonDisabledStepFive());
        vm.enableButton(3);
        vm.enableButton(5);
        QVERIFY(!vm.isButtonDisabledStepFive());
        // Page 5 opened while page 4 is still disabled, so page 4 is not among its conditions.
        QVERIFY(vm.isButtonDisabledStepFour());
        vm.disableButton(2);
        QVERIFY(vm.isButtonDisabledStepTwo());
        // Numbers 9 and 0 match no page. They still notify, and page 1 has to keep its state, as
        // the last check shows.
        vm.enableButton(9);
        vm.disableButton(0);
        QCOMPARE(spy.size(), 9);
        QVERIFY(vm.isButtonDisabledStepOne() == false);
    }

    // Reset empties everything; continue empties only the shared lower lists.
    void resetAndContinue()
    {
        LinkageCreditVm vm;
        // Loaded from the top level down, each call naming its parents: 33 for the cities, 33 and
        // 3374 for the districts, then 337401 as well for the villages. Loading provinces last
        // would empty the lower lists again, as cascade shows.
        QCoro::waitFor(vm.apiGetMasterGeoList("provinsi", QString(), QString(), QString()));
        QCoro::waitFor(vm.apiGetMasterGeoList("kota", "33", QString(), QString()));
        QCoro::waitFor(vm.apiGetMasterGeoList("kecamatan", "33", "3374", QString()));
        QCoro::waitFor(vm.apiGetMasterGeoList("kelurahan", "33", "3374", "337401"));
        // The domicile address has lists of its own. Province 31 gives 6 cities here against 35
        // for province 33, so the two city lists cannot be mistaken for each other.
        QCoro::waitFor(vm.apiGetMasterGeoListDomicile("kota", "31", QString(), QString()));
        QCOMPARE(vm.masterKotaList().size(), 35);
        QVERIFY(names(vm.masterKotaList()).contains("KABUPATEN SEMARANG"));
        QCOMPARE(vm.masterKelurahanList().size(), 15);
        QVERIFY(names(vm.masterKelurahanList()).contains("SEKAYU"));
        choose(vm, "dataPemohonBadan.alamatKantor.provinsi", "33");
        vm.onContinue();
        // Continue keeps the 38 provinces, the domicile cities and the chosen province; only the
        // city, district and village lists of the shared set are emptied.
        QCOMPARE(vm.masterProvinsiList().size(), 38);
        QVERIFY(vm.masterKotaList().isEmpty());
        QVERIFY(vm.masterKecamatanList().isEmpty());
        QVERIFY(vm.masterKelurahanList().isEmpty());
        QCOMPARE(vm.masterKotaListDomicile().size(), 6);
        QCOMPARE(*vm.selection("dataPemohonBadan.alamatKantor.provinsi")->value(),
                 QStringLiteral("33"));

        setText(vm, "dataPemohonBadan.nib", "123");
        vm.alamatSaatIniSesuaiKtp()->setValue(true);
        vm.enableButton(1);
        // Created after the edits and enableButton, so that it counts the signals of reset()
        // alone. However much reset() clears, listeners get one notification.
        QSignalSpy spy(&vm, &LinkageCreditVm::changed);
        vm.reset();
        QCOMPARE(spy.size(), 1);
        QVERIFY(vm.text("dataPemohonBadan.nib")->text().isEmpty());
        // Checks that no value is held, which is the state that goes out as null.
        QVERIFY(!vm.selection("dataPemohonBadan.alamatKantor.provinsi")->value());
        QVERIFY(!vm.alamatSaatIniSesuaiKtp()->value());
        QVERIFY(vm.isButtonDisabledStepOne());
        QVERIFY(vm.masterProvinsiList().isEmpty());
        QVERIFY(vm.masterKotaListDomicile().isEmpty());
    }

    // A higher level's answer empties the levels below it; a failed load keeps the
    // lists and still notifies; an unknown kind asks for nothing.
    void cascade()
    {
        LinkageCreditVm vm;
        QCoro::waitFor(vm.apiGetMasterGeoList("kota", "33", QString(), QString()));
        QCoro::waitFor(vm.apiGetMasterGeoList("kecamatan", "33", "3374", QString()));
        // Makes sure there is something to lose; otherwise the empty checks after the province
        // load would prove nothing.
        QVERIFY(!vm.masterKecamatanList().isEmpty());
        QCoro::waitFor(vm.apiGetMasterGeoList("provinsi", QString(), QString(), QString()));
        QCOMPARE(vm.masterProvinsiList().size(), 38);
        QVERIFY(names(vm.masterProvinsiList()).contains("JAWA TENGAH"));
        QVERIFY(vm.masterKotaList().isEmpty());
        QVERIFY(vm.masterKecamatanList().isEmpty());

        // From here the province request is answered with status 500 and an HTML body in place of
        // JSON. The 38 provinces from the earlier load have to survive it.
        backend().switches().set("GET", "/utils/dropdown-prov", FailureSwitch::htmlBody(500));
        QSignalSpy spy(&vm, &LinkageCreditVm::changed);
        QCoro::waitFor(vm.apiGetMasterGeoList("provinsi", QString(), QString(), QString()));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(vm.masterProvinsiList().size(), 38);

        // Clearing the log leaves just the requests of the next call to count. The spy is not
        // cleared, so its size staying at 1 means the unknown kind "negara" sent no signal either.
        backend().log().clear();
        QCoro::waitFor(vm.apiGetMasterGeoList("negara", QString(), QString(), QString()));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(backend().log().all().size(), 0);
    }

    // Answers arriving out of order: the city list answered last keeps the
    // district and village lists loaded with it, and an older city answer never
    // replaces a newer one.
    void lateAnswers()
    {
        LinkageCreditVm vm;
        backend().switches().set("GET", "/utils/dropdown-city", FailureSwitch::delay(300));
        // The three tasks are started without waiting, so they are pending together while the city
        // answer is held back. In cascade the province load was started after the lower lists were
        // filled and emptied them; here the district and village loads start after the city load,
        // so its late answer must leave them alone.
        auto city = vm.apiGetMasterGeoList("kota", "33", QString(), QString());
        auto district = vm.apiGetMasterGeoList("kecamatan", "33", "3374", QString());
        auto village = vm.apiGetMasterGeoList("kelurahan", "33", "3374", "337401");
        QCoro::waitFor(district);
        QCoro::waitFor(village);
        QCoro::waitFor(city);
        QCOMPARE(names(vm.masterKotaList()).value(21), "KABUPATEN SEMARANG");
        QCOMPARE(names(vm.masterKecamatanList()).value(0), "SEMARANG TENGAH");
        QCOMPARE(names(vm.masterKelurahanList()).value(6), "SEKAYU");

        // The delay is set again before the second pair of city loads, which are started in the
        // order 33, then 31.
        backend().switches().set("GET", "/utils/dropdown-city", FailureSwitch::delay(300));
        auto older = vm.apiGetMasterGeoList("kota", "33", QString(), QString());
        auto newer = vm.apiGetMasterGeoList("kota", "31", QString(), QString());
        QCoro::waitFor(newer);
        // Both tasks must finish before the check, or an answer for 33 could still be on its way.
        // The list must then belong to province 31, the last one asked for, whichever answer came
        // last.
        QCoro::waitFor(older);
        QCOMPARE(names(vm.masterKotaList()).value(4), "KOTA ADMINISTRASI JAKARTA SELATAN");
    }
};

// Since the Q_OBJECT class is defined in a .cpp file, the moc output has to be included here,
// after the class. Without it the meta object is undefined and the program does not link.
QTEST_MAIN(TestLinkageCreditVm)
#include "tst_linkage_credit_vm.moc"
