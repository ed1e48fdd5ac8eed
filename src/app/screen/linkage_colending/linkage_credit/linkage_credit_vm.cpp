/*
 * Holds the state of the credit application: a text controller or selection holder for each entry
 * of the field table, one button flag per page, the region option lists and the sent flag. Region
 * loads pass through loadLevel, which numbers each request, and apply, which uses the numbers to
 * keep late answers from overwriting newer lists. While the same-address flag is on, changes to
 * the identity-card address are mirrored into the domicile address. On submission toJson turns the
 * state into the request body, and onSubmit obtains credentials, sends it and reports an outcome.
 * Asynchronous steps check that the object still exists before touching it after a wait.
 */
#include "linkage_credit_vm.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/load_failure.h"
#include "data/api/repository/global_repository.h"
#include "data/api/repository/linkage_repository.h"
#include "system/services/mixpanel_helper.h"
#include "system/services/service_credentials.h"
#include "utils/bool_notifier.h"
#include "utils/optional_text_notifier.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcLinkageCredit, "talvyn.linkage.credit")

namespace {

using K = LinkageCreditVm::FieldKind;

// Both prefixes end in a dot and are joined to a bare field name, so kBadan plus "telepon" gives
// the table key "dataPemohonBadan.telepon".
const QString kBadan = QStringLiteral("dataPemohonBadan.");
const QString kPemilik = QStringLiteral("dataPemilikPengurusBadanUsaha.");
const QString kLainnya = QStringLiteral("Lainnya");

} // namespace

// The list of keys the constructor turns into controllers and holders. A key missing here makes
// text() or selection() return null, so a new field has to be entered before a page or toJson uses
// it. Most dotted keys follow the path of the value in the request body. The table is built on the
// first call and lives until the program ends, so the returned reference stays valid.
const QList<LinkageCreditVm::Field> &LinkageCreditVm::fields()
{
    // clang-format off
    static const QList<Field> table{
        {"dataPemohonBadan.noIdentitasBadanUsaha", K::text},
        {"dataPemohonBadan.namaBadan", K::text},
        {"dataPemohonBadan.pemilikManfaat", K::text},
        {"dataPemohonBadan.bidangUsaha", K::selection},
        {"namaBidangUsaha", K::text},
        {"dataPemohonBadan.jenisBadan", K::selection},
        {"dataPemohonBadan.pendapatanPerBulan", K::currency},
        {"dataPemohonBadan.noAktaPendirian", K::text},
        {"dataPemohonBadan.noSkKemenkumhamAktaPendirian", K::text},
        {"dataPemohonBadan.noAktaPerubahanTerakhir", K::text},
        {"dataPemohonBadan.noSkKemenkumhamAktaPerubahanTerakhir", K::text},
        {"dataPemohonBadan.nib", K::text},
        {"dataPemohonBadan.telepon", K::text},
        {"dataPemohonBadan.alamatEmailBadan", K::text},
        {"dataPemohonBadan.alamatKantor.provinsi", K::selection},
        {"dataPemohonBadan.alamatKantor.kabKota", K::selection},
        {"dataPemohonBadan.alamatKantor.kec", K::selection},
        {"dataPemohonBadan.alamatKantor.kel", K::selection},
        {"dataPemohonBadan.alamatKantor.kodePos", K::text},
        {"alamatLengkapKantor", K::text},
        {"dataPemohonBadan.alamatKantor.rt", K::text},
        {"dataPemohonBadan.alamatKantor.rw", K::text},
        {"namaLembagaKeuangan1", K::text},
        {"totalKreditLain1", K::currency},
        {"sisaAngsuran1", K::text},
        {"namaLembagaKeuangan2", K::text},
        {"totalKreditLain2", K::currency},
        {"sisaAngsuran2", K::text},
        {"dataPemilikPengurusBadanUsaha.namaSesuaiIdentitasPemilik", K::text},
        {"dataPemilikPengurusBadanUsaha.nikPemilik", K::text},
        {"dataPemilikPengurusBadanUsaha.npwp", K::text},
        {"dataPemilikPengurusBadanUsaha.teleponPemilik", K::text},
        {"dataPemilikPengurusBadanUsaha.alamatEmailPemilik", K::text},
        {"dataPemilikPengurusBadanUsaha.jenisKelaminPemilik", K::selection},
        {"dataPemilikPengurusBadanUsaha.tempatLahirPemilik", K::text},
        {"dataPemilikPengurusBadanUsaha.tanggalLahirPemilik", K::date},
        {"dataPemilikPengurusBadanUsaha.statusPernikahanPemilik", K::selection},
        {"dataPemilikPengurusBadanUsaha.pendidikanTerakhir", K::selection},
        {"dataPemilikPengurusBadanUsaha.pekerjaanPemilik", K::text},
        {"dataPemilikPengurusBadanUsaha.jabatan", K::selection},
        {"dataPemilikPengurusBadanUsaha.alamatSesuaiKtp.provinsi", K::selection},
        {"dataPemilikPengurusBadanUsaha.alamatSesuaiKtp.kabKota", K::selection},
        {"dataPemilikPengurusBadanUsaha.alamatSesuaiKtp.kec", K::selection},
        {"dataPemilikPengurusBadanUsaha.alamatSesuaiKtp.kel", K::selection},
        {"dataPemilikPengurusBadanUsaha.alamatSesuaiKtp.kodePos", K::text},
        {"alamatLengkapSesuaiKtp", K::text},
        {"dataPemilikPengurusBadanUsaha.alamatSesuaiKtp.rt", K::text},
        {"dataPemilikPengurusBadanUsaha.alamatSesuaiKtp.rw", K::text},
        {"dataPemilikPengurusBadanUsaha.alamatSaatIni.provinsi", K::selection},
        {"dataPemilikPengurusBadanUsaha.alamatSaatIni.kabKota", K::selection},
        {"dataPemilikPengurusBadanUsaha.alamatSaatIni.kec", K::selection},
        {"dataPemilikPengurusBadanUsaha.alamatSaatIni.kel", K::selection},
        {"dataPemilikPengurusBadanUsaha.alamatSaatIni.kodePos", K::text},
        {"alamatLengkapSaatIni", K::text},
        {"dataPemilikPengurusBadanUsaha.alamatSaatIni.rt", K::text},
        {"dataPemilikPengurusBadanUsaha.alamatSaatIni.rw", K::text},
        {"dataPermohonanKredit.jenisPermohonanKredit", K::selection},
        {"namaJenisPermohonanKredit", K::text},
        {"dataPermohonanKredit.tujuanFasilitasKredit", K::selection},
        {"namaTujuanFasilitasKredit", K::text},
        {"dataPermohonanKredit.jumlahPermohonanKredit", K::currency},
        {"dataPermohonanKredit.jangkaWaktuKreditBulan", K::selection},
        {"dataPermohonanKredit.periodePembayaran", K::selection},
        {"dataTambahan.dataKontrakSuratPerintahKerjaPurchaseOrder.nomor", K::text},
        {"dataTambahan.dataKontrakSuratPerintahKerjaPurchaseOrder.nilaiProyek", K::currency},
        {"dataTambahan.dataKontrakSuratPerintahKerjaPurchaseOrder.jangkaWaktuPengerjaanProyek", K::text},
        {"dataTambahan.dataKontrakSuratPerintahKerjaPurchaseOrder.jangkaWaktuPembayaranProyek", K::text},
        {"dataTambahan.dataKontrakSuratPerintahKerjaPurchaseOrder.payor", K::text},
        {"dataTambahan.dataInvoice.nomor", K::text},
        {"dataTambahan.dataInvoice.nilaiInvoice", K::currency},
        {"dataTambahan.dataInvoice.jangkaWaktuPengerjaanProyek", K::text},
        {"dataTambahan.dataInvoice.jangkaWaktuPembayaranProyek", K::text},
        {"dataTambahan.dataInvoice.deskripsiPekerjaan", K::text},
        {"dataTambahan.dataInvoice.payor", K::text},
        {"dataAgunan.agunan", K::selection},
        {"namaAgunan", K::text},
        {"dataAgunan.keteranganAgunan", K::text},
        {"dataPenjamin.tipePenjamin", K::selection},
        {"dataPenjamin.individu.namaSesuaiIdentitas", K::text},
        {"dataPenjamin.individu.nik", K::text},
        {"dataPenjamin.individu.jenisKelamin", K::selection},
        {"dataPenjamin.individu.tempatLahir", K::text},
        {"dataPenjamin.individu.tanggalLahir", K::date},
        {"dataPenjamin.individu.pekerjaan", K::text},
        {"dataPenjamin.individu.statusPernikahan", K::selection},
        {"dataPenjamin.individu.keterangan", K::text},
        {"dataPenjamin.individu.alamat.provinsi", K::selection},
        {"dataPenjamin.individu.alamat.kabKota", K::selection},
        {"dataPenjamin.individu.alamat.kec", K::selection},
        {"dataPenjamin.individu.alamat.kel", K::selection},
        {"dataPenjamin.individu.alamat.kodePos", K::text},
        {"alamatLengkapPenjamin", K::text},
        {"dataPenjamin.individu.alamat.rt", K::text},
        {"dataPenjamin.individu.alamat.rw", K::text},
        {"dataPenjamin.badan.namaBadanUsaha", K::text},
        {"dataPenjamin.badan.jenisBadanUsaha", K::selection},
        {"namaJenisBadanUsaha", K::text},
        {"dataPenjamin.badan.noIdentitasBadanUsaha", K::text},
        {"dataPenjamin.badan.keterangan", K::text},
    };
    // clang-format on
    return table;
}

LinkageCreditVm::LinkageCreditVm(QObject *parent)
    : QObject(parent)
    , m_alamatSaatIniSesuaiKtp(new BoolNotifier(false, this))
{
    // Runs before the connections below, which look their notifiers up in these maps and would get
    // null pointers otherwise.
    for (const Field &field : fields()) {
        const QString key = QString::fromLatin1(field.key);
        // Only selections can be unset; currency and date fields share the plain text controller
        // and are empty strings when unfilled.
        if (field.kind == FieldKind::selection)
            m_selections.insert(key, new OptionalTextNotifier(std::nullopt, this));
        else
            m_texts.insert(key, new TextEditingController(QString(), this));
    }
    // Switching the flag on copies the whole address at once. Switching it off just ends the
    // mirroring: the copied values stay and can be edited.
    connect(m_alamatSaatIniSesuaiKtp, &BoolNotifier::changed, this, [this] {
        if (m_alamatSaatIniSesuaiKtp->value())
            copyKtpToDomicile();
    });
    for (const auto &[from, to] : domicileTwinTexts()) {
        TextEditingController *source = m_texts.value(from);
        // The flag is read on each change, so the connection can stay in place for the life of the
        // object and does nothing while the flag is off.
        connect(source, &TextEditingController::changed, this, [this, source, to] {
            if (m_alamatSaatIniSesuaiKtp->value())
                m_texts.value(to)->setText(source->text());
        });
    }
    // The lambda keeps the bare pointer, which is sound because part points to a string literal
    // and not to a temporary.
    for (const char *part : {"provinsi", "kabKota", "kec", "kel"}) {
        connect(
            m_selections.value(kPemilik + QStringLiteral("alamatSesuaiKtp.") + QLatin1String(part)),
            &OptionalTextNotifier::changed,
            this,
            [this, part] { followKtpSelection(part); });
    }
}

// Each pair runs from the identity-card key to its domicile key, and both the constructor and
// copyKtpToDomicile rely on that order. The full address lines have keys of their own without the
// common prefix, so the pairs are written out rather than derived.
const QList<std::pair<QString, QString>> &LinkageCreditVm::domicileTwinTexts()
{
    static const QList<std::pair<QString, QString>> pairs{
        {kPemilik + QStringLiteral("alamatSesuaiKtp.kodePos"),
         kPemilik + QStringLiteral("alamatSaatIni.kodePos")},
        {QStringLiteral("alamatLengkapSesuaiKtp"), QStringLiteral("alamatLengkapSaatIni")},
        {kPemilik + QStringLiteral("alamatSesuaiKtp.rt"),
         kPemilik + QStringLiteral("alamatSaatIni.rt")},
        {kPemilik + QStringLiteral("alamatSesuaiKtp.rw"),
         kPemilik + QStringLiteral("alamatSaatIni.rw")},
    };
    return pairs;
}

// Copies lists first, then selections, then texts. The province list has no domicile twin, so
// three lists are copied but four selections.
void LinkageCreditVm::copyKtpToDomicile()
{
    // The identity-card lists as they stand, with what each load answered.
    const std::pair<ListId, ListId> twins[] = {
        {Kota, KotaDomicile}, {Kecamatan, KecamatanDomicile}, {Kelurahan, KelurahanDomicile}};
    for (const auto &[from, to] : twins) {
        // The request stamp set below settles races with loads already sent. If the last request
        // was number 7, a domicile answer to request 6 or 7 is dropped by apply, since 7 is not
        // less than either, while request 8 can still fill the list.
        m_lists[to].options = m_lists[from].options;
        m_lists[to].answered = m_lists[from].answered;
        // Newer than any domicile load still on its way.
        m_lists[to].filledBy = m_lastRequest;
    }
    // Announced before the selections change, so whoever reacts to a new value finds its options
    // already in the list.
    Q_EMIT changed();
    const QString ktp = kPemilik + QStringLiteral("alamatSesuaiKtp.");
    const QString domicile = kPemilik + QStringLiteral("alamatSaatIni.");
    for (const char *part : {"provinsi", "kabKota", "kec", "kel"})
        m_selections.value(domicile + QLatin1String(part))
            ->setValue(m_selections.value(ktp + QLatin1String(part))->value());
    for (const auto &[from, to] : domicileTwinTexts())
        m_texts.value(to)->setText(m_texts.value(from)->text());
}

// Mirrors one changed level of the identity-card address into the domicile, then loads the
// domicile options for the level beneath it.
void LinkageCreditVm::followKtpSelection(const char *part)
{
    if (!m_alamatSaatIniSesuaiKtp->value())
        return;
    const QString domicile = kPemilik + QStringLiteral("alamatSaatIni.");
    const std::optional<QString> value =
        m_selections.value(kPemilik + QStringLiteral("alamatSesuaiKtp.") + QLatin1String(part))
            ->value();
    m_selections.value(domicile + QLatin1String(part))->setValue(value);
    // A cleared selection is still mirrored by the line above, but there is no parent to load a
    // lower level for. This also keeps reset from sending requests while the flag is on.
    if (!value || value->isEmpty())
        return;
    // The domicile keeps lists of its own: the level below the changed one is
    // loaded for it as its own cascade would.
    const auto chosen = [&](const char *name) {
        // Reads the parents from the domicile selections; an unset one becomes an empty string.
        return m_selections.value(domicile + QLatin1String(name))->value().value_or(QString());
    };
    // Wrapped in a QByteArray so that the comparisons look at the characters and not at the
    // pointers. Choosing city B in province A reaches the kabKota branch and asks for the
    // districts of A and B. "kel" matches no branch because no level lies below it.
    const QByteArray level(part);
    if (level == "provinsi")
        apiGetMasterGeoListDomicile(kKota, *value, QString(), QString());
    else if (level == "kabKota")
        apiGetMasterGeoListDomicile(kKecamatan, chosen("provinsi"), *value, QString());
    else if (level == "kec")
        apiGetMasterGeoListDomicile(kKelurahan, chosen("provinsi"), chosen("kabKota"), *value);
}

// The controllers and notifiers are children of this object and go with it; region loads still
// waiting notice the loss through their QPointer.
LinkageCreditVm::~LinkageCreditVm() = default;

// Returns null for an unknown key and also for a key of the selection kind. The step pages use the
// result unchecked, so their keys must be in the field table as non-selection fields.
TextEditingController *LinkageCreditVm::text(const QString &key) const
{
    return m_texts.value(key);
}

// The counterpart of text() for the selection kind, with the same null result for other keys.
OptionalTextNotifier *LinkageCreditVm::selection(const QString &key) const
{
    return m_selections.value(key);
}

bool LinkageCreditVm::isButtonDisabledStep(int page) const
{
    // Pages count from 1 and flags from 0, so page 5 reads index 4. The range tests come first and
    // keep a wrong page number from reaching the array; such a page counts as disabled.
    return page < 1 || page > 5 || m_buttonDisabled[page - 1];
}

void LinkageCreditVm::enableButton(int page)
{
    if (page >= 1 && page <= 4) {
        m_buttonDisabled[page - 1] = false;
    } else if (page == 5) {
        // The last step opens only once the three steps before it are complete;
        // the purchase-order page is no step of the wizard and plays no part.
        if (!m_buttonDisabled[0] && !m_buttonDisabled[1] && !m_buttonDisabled[2])
            m_buttonDisabled[4] = false;
    }
    // Sent even if no flag changed, for instance when page five is refused; listeners read the
    // current flag for themselves.
    Q_EMIT changed();
}

void LinkageCreditVm::disableButton(int page)
{
    if (page >= 1 && page <= 5)
        m_buttonDisabled[page - 1] = true;
    Q_EMIT changed();
}

void LinkageCreditVm::reset()
{
    // Cleared while the same-address flag may still be on: the mirroring then just copies empty
    // values into a domicile that is being emptied too.
    for (TextEditingController *controller : std::as_const(m_texts))
        controller->clear();
    for (OptionalTextNotifier *holder : std::as_const(m_selections))
        holder->setValue(std::nullopt);
    m_alamatSaatIniSesuaiKtp->setValue(false);
    for (bool &flag : m_buttonDisabled)
        flag = true;
    // Opens the way for another application, since onSubmit answers without sending while this is
    // set. The request counter is not set back, so numbers handed out later stay higher than those
    // of loads still in flight.
    m_sent = false;
    // Loads still in flight fill their lists again when they answer.
    for (RegionList &list : m_lists)
        list = RegionList();
    Q_EMIT changed();
}

// Tells whether anything would be lost by leaving. A selection counts as soon as it holds a value,
// even an empty string, and the same-address flag counts by itself.
bool LinkageCreditVm::hasInput() const
{
    for (const TextEditingController *controller : m_texts) {
        if (!controller->text().isEmpty())
            return true;
    }
    for (const OptionalTextNotifier *holder : m_selections) {
        if (holder->value().has_value())
            return true;
    }
    return m_alamatSaatIniSesuaiKtp->value();
}

// Clears the shared lists below the province before the next page uses them. The province list is
// kept because it does not depend on an earlier choice, and the domicile lists are left alone.
void LinkageCreditVm::onContinue()
{
    for (ListId id : {Kota, Kecamatan, Kelurahan}) {
        m_lists[id].options.clear();
        // Without this the emptied list would look like a region that was loaded and has no
        // places, and answeredEmpty would return true.
        m_lists[id].answered = false;
    }
}

// Separates a list that was loaded and came back empty from one that has not been loaded, which
// has no options either.
bool LinkageCreditVm::answeredEmpty(const QString &kind, bool domicile) const
{
    // Stays negative for provinces and unknown kinds, which therefore give false before the list
    // array is indexed.
    int id = -1;
    if (kind == kKota)
        id = domicile ? KotaDomicile : Kota;
    else if (kind == kKecamatan)
        id = domicile ? KecamatanDomicile : Kecamatan;
    else if (kind == kKelurahan)
        id = domicile ? KelurahanDomicile : Kelurahan;
    return id >= 0 && m_lists[id].answered && m_lists[id].options.isEmpty();
}

// The first entry of levels is the list to fill and the rest are the lists to clear, because their
// options belonged to the former parent. A city load gives Kota, Kecamatan, Kelurahan: cities are
// filled, districts and villages emptied. An unknown kind ends without a request. The strings are
// taken by value so that they outlive the wait for the answer.
QCoro::Task<>
LinkageCreditVm::apiGetMasterGeoList(QString kind, QString province, QString city, QString district)
{
    QList<int> levels;
    if (kind == kProvinsi)
        levels = {Provinsi, Kota, Kecamatan, Kelurahan};
    else if (kind == kKota)
        levels = {Kota, Kecamatan, Kelurahan};
    else if (kind == kKecamatan)
        levels = {Kecamatan, Kelurahan};
    else if (kind == kKelurahan)
        levels = {Kelurahan};
    else
        co_return;
    co_await loadLevel(kind, province, city, district, levels);
}

// The same cascade for the domicile lists. It has no province branch, so a province request made
// here does nothing.
QCoro::Task<> LinkageCreditVm::apiGetMasterGeoListDomicile(QString kind,
                                                           QString province,
                                                           QString city,
                                                           QString district)
{
    QList<int> levels;
    if (kind == kKota)
        levels = {KotaDomicile, KecamatanDomicile, KelurahanDomicile};
    else if (kind == kKecamatan)
        levels = {KecamatanDomicile, KelurahanDomicile};
    else if (kind == kKelurahan)
        levels = {KelurahanDomicile};
    else
        co_return;
    co_await loadLevel(kind, province, city, district, levels);
}

// Shared end of both cascades: sends the request that fits the kind, then either hands the options
// to apply or keeps the failure together with a way to repeat the call. The kinds have been
// filtered by the callers, which is why the last branch can take villages without a test.
QCoro::Task<> LinkageCreditVm::loadLevel(
    QString kind, QString province, QString city, QString district, QList<int> levels)
{
    // The object may be deleted while the request is out. Parameters and locals live in the
    // coroutine and survive, but members may be touched only after self has been checked.
    QPointer<LinkageCreditVm> self(this);
    // Taken before the wait, so the numbers follow the order of asking and not the order of the
    // answers.
    const quint64 request = ++m_lastRequest;
    GlobalRepository repository;
    ApiResult<MasterGeoResponse> reply;
    if (kind == kProvinsi)
        reply = co_await repository.getMasterProvinsiList();
    else if (kind == kKota)
        reply = co_await repository.getMasterKotaList(province);
    else if (kind == kKecamatan)
        reply = co_await repository.getMasterKecamatanList(province, city);
    else
        reply = co_await repository.getMasterKelurahanList(province, city, district);
    if (!self)
        co_return;
    if (reply.value) {
        OptionList options;
        // An entry without a name or value is kept, with an empty string in its place.
        for (const MasterGeoDetail &entry : reply.value->data)
            options.append({{QStringLiteral("name"), entry.name.value_or(QString())},
                            {QStringLiteral("value"), entry.value.value_or(QString())}});
        apply(request, levels, options);
        // A successful load also drops the stored failure and its retry, so retryRegionList has
        // nothing to repeat afterwards.
        m_regionFailure.reset();
        m_regionRetry = nullptr;
        Q_EMIT changed();
        co_return;
    }
    // An empty select would read as a region without places: the page says
    // why and asks again for this very list.
    m_regionFailure = LoadFailure::of(reply);
    m_regionFailure->log(lcLinkageCredit(), "a region list", kind + QLatin1Char(' ') + reply.error);
    // Keeps copies of all arguments, so the retry asks for the same list whatever is selected by
    // then. It runs as a new request with a higher number, and does nothing once the object is
    // gone.
    m_regionRetry = [self, kind, province, city, district, levels] {
        if (self)
            self->loadLevel(kind, province, city, district, levels);
    };
    // Both signals come after the failure and the retry are stored, so a listener can read the
    // reason or call retryRegionList straight away.
    Q_EMIT changed();
    Q_EMIT regionListFailed();
}

void LinkageCreditVm::retryRegionList()
{
    // Works on a copy, because the repeated load may replace or clear m_regionRetry while the
    // function is still running. With nothing stored the call does nothing.
    if (const std::function<void()> retry = m_regionRetry)
        retry();
}

// Puts an answer into its target list and clears the levels beneath it. The levels must not be
// empty, and they are taken by value because the first is removed here. Say request 4 asks for
// cities and request 5 for districts, and 5 answers first: the districts are stamped 5. When 4
// arrives it fills the cities, but 5 is not less than 4, so the districts stay.
void LinkageCreditVm::apply(quint64 request, QList<int> levels, const OptionList &options)
{
    // Answers may come in any order: one replaces only what an older request
    // left, so a list that a later load has filled survives an earlier answer.
    const int target = levels.takeFirst();
    // A cleared level is stamped as well, so an even older answer cannot bring back options of the
    // former parent. It is marked unanswered, since being empty here says nothing about the
    // region.
    for (int lower : std::as_const(levels)) {
        if (m_lists[lower].filledBy < request) {
            m_lists[lower].options.clear();
            m_lists[lower].filledBy = request;
            m_lists[lower].answered = false;
        }
    }
    if (m_lists[target].filledBy < request) {
        m_lists[target].options = options;
        m_lists[target].filledBy = request;
        m_lists[target].answered = true;
    }
}

// Gives a JSON string for each text field, amounts and dates included; an unfilled field goes out
// as an empty string and not as null.
QJsonValue LinkageCreditVm::textValue(const char *key) const
{
    const TextEditingController *controller = m_texts.value(QString::fromLatin1(key));
    return controller ? controller->text() : QString();
}

// Unlike textValue, an unset selection becomes JSON null, so the receiver can tell it from a
// selected empty string.
QJsonValue LinkageCreditVm::selectionValue(const char *key) const
{
    const OptionalTextNotifier *holder = m_selections.value(QString::fromLatin1(key));
    if (!holder || !holder->value())
        return QJsonValue(QJsonValue::Null);
    return *holder->value();
}

// Builds one address block from the keys under the prefix, which must end in a dot:
// "dataPemohonBadan.alamatKantor." and "rt" give "dataPemohonBadan.alamatKantor.rt".
OrderedJsonObject LinkageCreditVm::address(const QString &prefix) const
{
    const auto key = [&prefix](const char *name) {
        // Returns an owning byte array. The temporary lives until the end of the whole insert
        // chain, so the constData pointers below stay valid while they are read.
        return (prefix + QLatin1String(name)).toLatin1();
    };
    OrderedJsonObject object;
    object.insert(QStringLiteral("kel"), selectionValue(key("kel").constData()))
        .insert(QStringLiteral("kabKota"), selectionValue(key("kabKota").constData()))
        .insert(QStringLiteral("kodePos"), textValue(key("kodePos").constData()))
        .insert(QStringLiteral("kec"), selectionValue(key("kec").constData()))
        .insert(QStringLiteral("provinsi"), selectionValue(key("provinsi").constData()))
        .insert(QStringLiteral("rt"), textValue(key("rt").constData()))
        .insert(QStringLiteral("rw"), textValue(key("rw").constData()));
    return object;
}

// Both the individual and the business part are written whatever tipePenjamin says. The part that
// was not filled in goes out with empty strings and nulls rather than being left out.
OrderedJsonObject LinkageCreditVm::guarantor() const
{
    OrderedJsonObject individu;
    individu
        .insert(QStringLiteral("namaSesuaiIdentitas"),
                textValue("dataPenjamin.individu.namaSesuaiIdentitas"))
        .insert(QStringLiteral("nik"), textValue("dataPenjamin.individu.nik"))
        .insert(QStringLiteral("tempatLahir"), textValue("dataPenjamin.individu.tempatLahir"))
        .insert(QStringLiteral("tanggalLahir"), textValue("dataPenjamin.individu.tanggalLahir"))
        .insert(QStringLiteral("jenisKelamin"),
                selectionValue("dataPenjamin.individu.jenisKelamin"))
        .insert(QStringLiteral("pekerjaan"), textValue("dataPenjamin.individu.pekerjaan"))
        .insert(QStringLiteral("statusPernikahan"),
                selectionValue("dataPenjamin.individu.statusPernikahan"))
        .insert(QStringLiteral("alamat"), address(QStringLiteral("dataPenjamin.individu.alamat.")))
        .insert(QStringLiteral("keterangan"), textValue("dataPenjamin.individu.keterangan"));
    OrderedJsonObject badan;
    badan.insert(QStringLiteral("namaBadanUsaha"), textValue("dataPenjamin.badan.namaBadanUsaha"))
        .insert(QStringLiteral("noIdentitasBadanUsaha"),
                textValue("dataPenjamin.badan.noIdentitasBadanUsaha"))
        .insert(QStringLiteral("jenisBadanUsaha"),
                selectionValue("dataPenjamin.badan.jenisBadanUsaha"))
        .insert(QStringLiteral("keterangan"), textValue("dataPenjamin.badan.keterangan"));
    OrderedJsonObject object;
    object.insert(QStringLiteral("individu"), individu)
        .insert(QStringLiteral("badan"), badan)
        .insert(QStringLiteral("tipePenjamin"), selectionValue("dataPenjamin.tipePenjamin"));
    return object;
}

// Reads the whole form state into the request body without changing it. Blocks are put together
// first and joined at the end, and the insert order is kept in the output.
OrderedJsonObject LinkageCreditVm::toJson() const
{
    const auto badan = [](const char *name) { return (kBadan + QLatin1String(name)).toLatin1(); };
    const auto pemilik = [](const char *name) {
        return (kPemilik + QLatin1String(name)).toLatin1();
    };
    // Short forms for the two kinds of lookup: t for text fields, s for selections. Using the
    // wrong one finds no entry and yields an empty string or null without any warning, so the
    // choice must match the field table.
    const auto t = [this](const QByteArray &key) { return textValue(key.constData()); };
    const auto s = [this](const QByteArray &key) { return selectionValue(key.constData()); };

    // "Lainnya" asks the user to name the sector: the typed name is what the
    // partner bank needs, so it goes out in place of the option.
    QJsonValue bidangUsaha = s(badan("bidangUsaha"));
    // An unset selection takes the typed name too, so this entry is a string in either case. A
    // listed sector goes out as chosen, and the typed name is then ignored.
    if (bidangUsaha.isNull() || bidangUsaha.toString() == kLainnya)
        bidangUsaha = textValue("namaBidangUsaha");
    // Each loan in the partner's order (a QJsonObject would sort the keys).
    QList<OrderedJsonObject> kreditLain;
    // The suffix picks the numbered form fields, as in "totalKreditLain1", while the names sent
    // carry no number. Both loans are written even when their fields are empty, so the array has
    // two entries.
    for (const char *n : {"1", "2"}) {
        const QByteArray suffix(n);
        kreditLain.append(OrderedJsonObject{
            {QStringLiteral("namaLembagaKeuangan"), t("namaLembagaKeuangan" + suffix)},
            {QStringLiteral("totalKreditLain"), t("totalKreditLain" + suffix)},
            {QStringLiteral("sisaAngsuran"), t("sisaAngsuran" + suffix)}});
    }
    // Built once because it goes out twice, inside the applicant block and again at the top level
    // of the body.
    const OrderedJsonObject penjamin = guarantor();

    OrderedJsonObject pemohon;
    // pemilikManfaat is one text field in the form but is sent as an array with a single element,
    // which is an empty string when the field is blank.
    pemohon.insert(QStringLiteral("noIdentitasBadanUsaha"), t(badan("noIdentitasBadanUsaha")))
        .insert(QStringLiteral("namaBadan"), t(badan("namaBadan")))
        .insert(QStringLiteral("pemilikManfaat"), QJsonArray{t(badan("pemilikManfaat"))})
        .insert(QStringLiteral("bidangUsaha"), bidangUsaha)
        .insert(QStringLiteral("jenisBadan"), s(badan("jenisBadan")))
        .insert(QStringLiteral("noAktaPendirian"), t(badan("noAktaPendirian")))
        .insert(QStringLiteral("noSkKemenkumhamAktaPendirian"),
                t(badan("noSkKemenkumhamAktaPendirian")))
        .insert(QStringLiteral("noAktaPerubahanTerakhir"), t(badan("noAktaPerubahanTerakhir")))
        .insert(QStringLiteral("noSkKemenkumhamAktaPerubahanTerakhir"),
                t(badan("noSkKemenkumhamAktaPerubahanTerakhir")))
        .insert(QStringLiteral("nib"), t(badan("nib")))
        .insert(QStringLiteral("telepon"), t(badan("telepon")))
        .insert(QStringLiteral("alamatEmailBadan"), t(badan("alamatEmailBadan")))
        .insert(QStringLiteral("alamatKantor"), address(kBadan + QStringLiteral("alamatKantor.")))
        .insert(QStringLiteral("pendapatanPerBulan"), t(badan("pendapatanPerBulan")))
        .insert(QStringLiteral("kreditLain"), kreditLain)
        .insert(QStringLiteral("dataPenjamin"), penjamin);

    OrderedJsonObject pemilikObject;
    // The domicile address is written in full even when it equals the identity-card address; the
    // flag at the end is sent beside it as a boolean.
    pemilikObject
        .insert(QStringLiteral("namaSesuaiIdentitasPemilik"),
                t(pemilik("namaSesuaiIdentitasPemilik")))
        .insert(QStringLiteral("jabatan"), s(pemilik("jabatan")))
        .insert(QStringLiteral("nikPemilik"), t(pemilik("nikPemilik")))
        .insert(QStringLiteral("tempatLahirPemilik"), t(pemilik("tempatLahirPemilik")))
        .insert(QStringLiteral("tanggalLahirPemilik"), t(pemilik("tanggalLahirPemilik")))
        .insert(QStringLiteral("jenisKelaminPemilik"), s(pemilik("jenisKelaminPemilik")))
        .insert(QStringLiteral("pekerjaanPemilik"), t(pemilik("pekerjaanPemilik")))
        .insert(QStringLiteral("statusPernikahanPemilik"), s(pemilik("statusPernikahanPemilik")))
        .insert(QStringLiteral("pendidikanTerakhir"), s(pemilik("pendidikanTerakhir")))
        .insert(QStringLiteral("alamatSesuaiKtp"),
                address(kPemilik + QStringLiteral("alamatSesuaiKtp.")))
        .insert(QStringLiteral("alamatSaatIni"),
                address(kPemilik + QStringLiteral("alamatSaatIni.")))
        .insert(QStringLiteral("teleponPemilik"), t(pemilik("teleponPemilik")))
        .insert(QStringLiteral("alamatEmailPemilik"), t(pemilik("alamatEmailPemilik")))
        .insert(QStringLiteral("npwp"), t(pemilik("npwp")))
        .insert(QStringLiteral("alamatSaatIniSesuaiKtp"), m_alamatSaatIniSesuaiKtp->value());

    OrderedJsonObject kredit;
    kredit
        .insert(QStringLiteral("jenisPermohonanKredit"),
                s("dataPermohonanKredit.jenisPermohonanKredit"))
        .insert(QStringLiteral("tujuanFasilitasKredit"),
                s("dataPermohonanKredit.tujuanFasilitasKredit"))
        .insert(QStringLiteral("jumlahPermohonanKredit"),
                t("dataPermohonanKredit.jumlahPermohonanKredit"))
        .insert(QStringLiteral("jangkaWaktuKreditBulan"),
                s("dataPermohonanKredit.jangkaWaktuKreditBulan"))
        .insert(QStringLiteral("periodePembayaran"), s("dataPermohonanKredit.periodePembayaran"));

    const QByteArray po("dataTambahan.dataKontrakSuratPerintahKerjaPurchaseOrder.");
    OrderedJsonObject purchaseOrder;
    // The same name serves as the JSON key and as the tail of the form key, so a rename here has
    // to be made in the field table as well. The invoice loop below works the same way.
    for (const char *name : {"nomor",
                             "nilaiProyek",
                             "jangkaWaktuPengerjaanProyek",
                             "jangkaWaktuPembayaranProyek",
                             "payor"})
        purchaseOrder.insert(QString::fromLatin1(name), t(po + name));
    const QByteArray inv("dataTambahan.dataInvoice.");
    OrderedJsonObject invoice;
    for (const char *name : {"nomor",
                             "nilaiInvoice",
                             "jangkaWaktuPengerjaanProyek",
                             "jangkaWaktuPembayaranProyek",
                             "deskripsiPekerjaan",
                             "payor"})
        invoice.insert(QString::fromLatin1(name), t(inv + name));
    OrderedJsonObject tambahan;
    tambahan.insert(QStringLiteral("dataKontrakSuratPerintahKerjaPurchaseOrder"), purchaseOrder)
        .insert(QStringLiteral("dataInvoice"), invoice);

    OrderedJsonObject agunan;
    agunan.insert(QStringLiteral("agunan"), s("dataAgunan.agunan"))
        .insert(QStringLiteral("keteranganAgunan"), t("dataAgunan.keteranganAgunan"));

    OrderedJsonObject body;
    body.insert(QStringLiteral("dataPemohonBadan"), pemohon)
        .insert(QStringLiteral("dataPemilikPengurusBadanUsaha"), pemilikObject)
        .insert(QStringLiteral("dataPermohonanKredit"), kredit)
        .insert(QStringLiteral("dataTambahan"), tambahan)
        .insert(QStringLiteral("dataAgunan"), agunan)
        .insert(QStringLiteral("dataPenjamin"), penjamin);
    return body;
}

// Sends the application and reports how it went. An outcome is produced on each path, and just a
// reply marked successful sets m_sent, so after missing credentials, a failed call or a refusal
// the user can submit again.
QCoro::Task<SubmissionOutcome> LinkageCreditVm::onSubmit()
{
    // Everything the request needs is read before the first suspension: the
    // wizard may be gone by the time an answer comes.
    SubmissionOutcome outcome;
    // Returns before any request is made or any event is tracked.
    if (m_sent) {
        // One application, one request: the user is told again that it went.
        outcome.kind = SubmissionOutcome::Kind::accepted;
        co_return outcome;
    }
    const QPointer<LinkageCreditVm> self(this);
    // A snapshot: edits made while the credentials or the reply are awaited do not reach this
    // request.
    const OrderedJsonObject body = toJson();
    const std::optional<QString> legalForm =
        m_selections.value(QStringLiteral("dataPemohonBadan.jenisBadan"))->value();

    // The linkage pair is asked for once and then reused until sign-out.
    CredentialRequest request(CredentialService::linkage);
    request.askBy = CredentialRequest::AskBy::appId;
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    // Without credentials the application is not sent at all.
    if (!credentials) {
        outcome.kind = SubmissionOutcome::Kind::noCredentials;
        co_return outcome;
    }

    LinkageRepository repository;
    const ServiceCredentials pair = *credentials;
    const ApiResult<LinkageCreditResponse> reply =
        co_await repository.submitLinkageCredit(body, pair);
    // No value means that the call itself failed, and the feedback is derived from that failure. A
    // value with success unset is an answer that turned the application down; its own message is
    // passed on to the user.
    if (!reply.value) {
        outcome = SubmissionFeedback::ofFailure(reply.failure);
        co_return outcome;
    }
    if (!reply.value->success) {
        outcome.kind = SubmissionOutcome::Kind::refused;
        outcome.message = reply.value->message;
        co_return outcome;
    }
    outcome.kind = SubmissionOutcome::Kind::accepted;
    // The application counts as accepted even if the wizard has gone in the meantime; then there
    // is just no object left to mark.
    if (self)
        m_sent = true;

    OrderedJsonObject properties;
    properties.insert(QStringLiteral("linkageType"), QStringLiteral("Kredit"));
    // Uses the legal form read before the first wait, with "N/A" standing in when none was
    // selected.
    properties.insert(QStringLiteral("borrowerType"), legalForm.value_or(QStringLiteral("N/A")));
    const QString eventName = kEventName;
    const QString pageName = kPageName;
    // Tracking runs after acceptance alone, and the outcome is handed back once this call has
    // finished.
    co_await MixpanelHelper::trackUserEvent(eventName, properties, pageName);
    co_return outcome;
}
