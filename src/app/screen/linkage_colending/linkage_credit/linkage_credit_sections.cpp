/*
 * Builds the form sections of the credit wizard's pages, from the business data down to the
 * guarantor. LinkageCreditSection supplies the column, the copy prefix and the field helpers, and
 * its subclasses fill that column in their constructors. The values live in LinkageCreditVm under
 * string keys; a field gets the controller or notifier for its key, so a section made again can
 * show what was entered before. The view model's changed() signal runs rebuild(), which brings
 * lists, limits and visibility up to date. Address sections also request region lists and offer a
 * retry when one fails.
 */
#include "linkage_credit_sections.h"

#include "linkage_credit_vm.h"

#include "app/components/shared/datepicker/datepicker2.h"
#include "app/components/shared/datepicker/picker_popup.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_currency.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/select/select.h"
#include "app/widgets/subtitle.h"
#include "style_kit/system/localization/app_copy.h"
#include "utils/app_clock.h"
#include "utils/bool_notifier.h"
#include "utils/optional_text_notifier.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Keyboard = Input::KeyboardType;

// This text is both an option the user can pick and the value the handlers compare with to show a
// free-text name field, so the two uses must stay the same string.
const QString kLainnya = QStringLiteral("Lainnya");
const QString kIndividu = QStringLiteral("Individu");
const QString kBadanUsaha = QStringLiteral("Badan Usaha");

// For keys outside a section's own prefix, such as "example" or "sex"; a section's own texts go
// through LinkageCreditSection::copy().
QString copyOf(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// The same text fills both roles, so "PT" becomes {value: "PT", name: "PT"} and a handler can
// compare what it receives with the listed text. An empty list gives no options, which is how the
// region selects start.
OptionList optionsOf(const QStringList &texts)
{
    OptionList options;
    for (const QString &text : texts)
        options.append({{QStringLiteral("value"), text}, {QStringLiteral("name"), text}});
    return options;
}

// rebuild() runs at each changed() of the view model, whatever the change was about. Comparing
// first leaves a select alone while its options are still the same.
void follow(Select *select, const OptionList &items)
{
    if (select->params().items != items)
        select->setItems(items);
}

} // namespace

LinkageCreditSection::LinkageCreditSection(LinkageCreditVm *vm,
                                           const QString &prefix,
                                           QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_prefix(prefix)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    // The section is the context object, so the connection ends when the section is destroyed; the
    // view model outlives the pages and would otherwise call into a deleted one. rebuild() waits
    // for the signal and is not called from here, since a derived section's fields do not exist
    // yet at this point.
    connect(m_vm, &LinkageCreditVm::changed, this, [this] { rebuild(); });
}

// The prefix ends in a dot and the key is appended as it is:
// "linkage_credit.step_one.data_subsection." and "title" give
// "linkage_credit.step_one.data_subsection.title".
QString LinkageCreditSection::copy(const QString &key) const
{
    return copyOf(m_prefix + key);
}

void LinkageCreditSection::addTitle(const QString &title)
{
    m_column->addWidget(new Subtitle(title, FontWeightType::semibold, FontSizeType::large));
}

// Both fields get stretch 1 and so an equal claim on the width, 30 apart; the top alignment keeps
// them level when one is taller. A field that addInput() made is already in the column, so callers
// take it out before they pass it here.
void LinkageCreditSection::addRow(QWidget *left, QWidget *right)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(30);
    row->addWidget(left, 1, Qt::AlignTop);
    row->addWidget(right, 1, Qt::AlignTop);
    m_column->addLayout(row);
}

// Joins a form key with a copy key: the first picks the view model's controller, the second the
// label, which doubles as the placeholder. The label can be dereferenced because it has just been
// set. Callers may still change the result, for example maxLines or the lengths, before they build
// the field.
Input::Params LinkageCreditSection::inputParams(const QString &key,
                                                const QString &labelKey,
                                                Input::KeyboardType keyboard,
                                                bool required) const
{
    Input::Params params;
    params.keyboardType = keyboard;
    params.label = copy(labelKey);
    params.placeholder = *params.label;
    params.isRequired = required;
    params.controller = m_vm->text(key);
    return params;
}

// The key passed here becomes the object name only; the controller is already in the params.
// Callers that prepare the params themselves pass the same key to both calls so that name and data
// match. Adding the field to the column makes the section its parent, and so its owner.
Input *LinkageCreditSection::addInput(const Input::Params &params, const QString &key)
{
    auto *field = new Input(params);
    field->setObjectName(key);
    m_column->addWidget(field);
    return field;
}

Input *LinkageCreditSection::addInput(const QString &key,
                                      const QString &labelKey,
                                      Input::KeyboardType keyboard,
                                      bool required)
{
    return addInput(inputParams(key, labelKey, keyboard, required), key);
}

// The bounds go to the field as they are: 15 and 16 leave room for either length, while 16 and 16
// ask for exactly sixteen.
Input *LinkageCreditSection::addDigits(const QString &key,
                                       const QString &labelKey,
                                       int minLength,
                                       int maxLength)
{
    Input::Params params = inputParams(key, labelKey, Keyboard::number);
    params.minLength = minLength;
    params.maxLength = maxLength;
    return addInput(params, key);
}

// The notifier is fetched first because the initial value is read from it: a choice made before
// this section was built is shown again. The options may be empty, to be filled later through
// setItems(), and a caller that needs no follow-up leaves onChanged out.
Select *
LinkageCreditSection::addSelect(const QString &key,
                                const QString &labelKey,
                                const QStringList &options,
                                std::function<void(const std::optional<QString> &)> onChanged)
{
    Select::Params params;
    params.items = optionsOf(options);
    params.label = copy(labelKey);
    params.placeholder = params.label;
    params.valueNotifier = m_vm->selection(key);
    params.initialValue = params.valueNotifier->value();
    params.onChanged = std::move(onChanged);
    auto *select = new Select(params);
    select->setObjectName(key);
    m_column->addWidget(select);
    return select;
}

// --- step one ---

const QStringList &DataSubsection::bidangUsahaOptions()
{
    // Built on the first call and shared from then on. The texts are fixed rather than looked up
    // as copy keys because each one is also the option's value. kLainnya closes the list and is
    // the entry that opens the name field in DataSubsection.
    static const QStringList options{
        QStringLiteral("Pertanian, Kehutanan, dan Perikanan"),
        QStringLiteral("Pertambangan dan Penggalian"),
        QStringLiteral("Industri Pengolahan"),
        QStringLiteral("Pengadaan Listrik, Gas, Uap/Air Panas"),
        QStringLiteral("Pengadaan Air, Pengelolaan Air Limbah"),
        QStringLiteral("Perdagangan Besar dan Eceran, Reparasi"),
        QStringLiteral("Pengangkutan dan Perdagangan"),
        QStringLiteral("Penyediaan Akomodasi dan Penyediaan"),
        QStringLiteral("Informasi dan Komunikasi"),
        QStringLiteral("Aktivitas Profesional, Ilmiah, dan Teknis"),
        QStringLiteral("Konstruksi"),
        QStringLiteral("Real Estate"),
        QStringLiteral("Aktivitas Keuangan dan Asuransi"),
        QStringLiteral("Aktivitas Penyewaan dan Sewa Guna Usaha"),
        QStringLiteral("Administrasi Pemerintahan, Pertahanan"),
        QStringLiteral("Pendidikan"),
        QStringLiteral("Aktivitas Kesehatan Manusia"),
        QStringLiteral("Aktivitas Kesenian, Hiburan, Rekreasi"),
        QStringLiteral("Aktivitas Jasa Lainnya"),
        kLainnya,
    };
    return options;
}

// The helpers append to the column, so the order of the calls below is the order of the fields on
// the page; a field moved in the code moves on the screen as well.
DataSubsection::DataSubsection(LinkageCreditVm *vm, QWidget *parent)
    : LinkageCreditSection(vm, QStringLiteral("linkage_credit.step_one.data_subsection."), parent)
{
    setObjectName(QStringLiteral("linkageCreditDataSubsection"));
    addTitle(copy(QStringLiteral("title")));
    addDigits(QStringLiteral("dataPemohonBadan.noIdentitasBadanUsaha"),
              QStringLiteral("npwp_badan_usaha"),
              15,
              16);
    addInput(
        QStringLiteral("dataPemohonBadan.namaBadan"), QStringLiteral("nama_badan"), Keyboard::text);
    addInput(QStringLiteral("dataPemohonBadan.pemilikManfaat"),
             QStringLiteral("pemilik_manfaat"),
             Keyboard::text);
    addSelect(QStringLiteral("dataPemohonBadan.bidangUsaha"),
              QStringLiteral("bidang_usaha"),
              bidangUsahaOptions(),
              [this](const std::optional<QString> &value) {
                  // Remembered because rebuild() also runs on changes of the view model, where no
                  // value is passed in.
                  m_lastSector = value;
                  rebuild();
              });
    m_namaBidangUsaha = addInput(
        QStringLiteral("namaBidangUsaha"), QStringLiteral("nama_bidang_usaha"), Keyboard::text);
    m_namaBidangUsaha->setIsHidden(true);
    // No handler is given, so Lainnya opens no further field here, unlike in the sector select
    // above.
    addSelect(QStringLiteral("dataPemohonBadan.jenisBadan"),
              QStringLiteral("jenis_badan_usaha"),
              {QStringLiteral("CV"),
               QStringLiteral("PT"),
               QStringLiteral("PT Perorangan"),
               QStringLiteral("UD"),
               QStringLiteral("Koperasi"),
               kLainnya});
    // Filled in by hand: the label comes from the section's prefix, while the hint joins the
    // shared "example" text with an amount grouped by dots. The form key is needed twice, for the
    // controller and for the object name.
    InputCurrency::Params income;
    income.label = copy(QStringLiteral("pendapatan_perbulan"));
    income.placeholder = copyOf(QStringLiteral("example")) + QStringLiteral(": 200.000.000");
    income.isRequired = true;
    income.controller = m_vm->text(QStringLiteral("dataPemohonBadan.pendapatanPerBulan"));
    auto *incomeField = new InputCurrency(income);
    incomeField->setObjectName(QStringLiteral("dataPemohonBadan.pendapatanPerBulan"));
    m_column->addWidget(incomeField);
}

void DataSubsection::rebuild()
{
    // "Lainnya" shows the field and "Konstruksi" hides it. An empty optional differs from kLainnya
    // too, so without a choice the field is hidden as well.
    m_namaBidangUsaha->setIsHidden(m_lastSector != kLainnya);
}

SecondDataSubsection::SecondDataSubsection(LinkageCreditVm *vm, QWidget *parent)
    : LinkageCreditSection(
          vm, QStringLiteral("linkage_credit.step_one.second_data_subsection."), parent)
{
    setObjectName(QStringLiteral("linkageCreditSecondDataSubsection"));
    addTitle(copy(QStringLiteral("title")));
    addInput(QStringLiteral("dataPemohonBadan.noAktaPendirian"),
             QStringLiteral("no_akta_pendirian"),
             Keyboard::text);
    addInput(QStringLiteral("dataPemohonBadan.noSkKemenkumhamAktaPendirian"),
             QStringLiteral("no_sk_kemenkumham_akta_pendirian"),
             Keyboard::text);
    // Starts optional. The pointer is kept, as is m_sk below, so that pairEdited can switch the
    // two together.
    m_akta = addInput(QStringLiteral("dataPemohonBadan.noAktaPerubahanTerakhir"),
                      QStringLiteral("no_akta_perubahan_terakhir"),
                      Keyboard::text,
                      false);
    m_sk = addInput(QStringLiteral("dataPemohonBadan.noSkKemenkumhamAktaPerubahanTerakhir"),
                    QStringLiteral("no_sk_kemenkumham_akta_perubahan_terakhir"),
                    Keyboard::text,
                    false);
    addInput(QStringLiteral("dataPemohonBadan.nib"), QStringLiteral("nib"), Keyboard::text);
    addInput(QStringLiteral("dataPemohonBadan.telepon"),
             QStringLiteral("nomor_telepon"),
             Keyboard::phone);
    addInput(QStringLiteral("dataPemohonBadan.alamatEmailBadan"),
             QStringLiteral("alamat_email_badan_usaha"),
             Keyboard::emailAddress);
    // Either number of the last amendment makes both required.
    const auto pairEdited = [this] {
        // Worked out from both texts at each edit, so it also goes back: with one number typed in,
        // true || false makes both required; deleting it gives false || false and both are
        // optional again.
        m_required =
            !m_akta->controller()->text().isEmpty() || !m_sk->controller()->text().isEmpty();
        m_akta->setIsRequired(m_required);
        m_sk->setIsRequired(m_required);
    };
    // Either field can be the first one filled, so both report to the same handler. Each
    // connection holds its own copy of the lambda, which therefore stays usable after the
    // constructor returns, and the context object ends the connections with the section.
    for (Input *field : {m_akta, m_sk})
        connect(field->editor(), &TextFieldEditor::userEdited, this, pairEdited);
}

OtherCreditSubsection::OtherCreditSubsection(LinkageCreditVm *vm, int entry, QWidget *parent)
    : LinkageCreditSection(
          vm, QStringLiteral("linkage_credit.step_one.other_credit_subsection."), parent)
{
    // The number is part of the form keys, the object name and the title, so several of these
    // sections can exist without sharing data. Entry 2 uses namaLembagaKeuangan2, totalKreditLain2
    // and sisaAngsuran2.
    const QString n = QString::number(entry);
    setObjectName(QStringLiteral("linkageCreditOtherCredit%1Subsection").arg(n));
    addTitle(copy(QStringLiteral("title")) + QLatin1Char(' ') + n);
    m_nama = addInput(QStringLiteral("namaLembagaKeuangan") + n,
                      QStringLiteral("nama_lembaga_keuangan"),
                      Keyboard::text,
                      false);
    InputCurrency::Params total;
    total.label = copy(QStringLiteral("total_kredit_lain"));
    total.placeholder = *total.label;
    total.controller = m_vm->text(QStringLiteral("totalKreditLain") + n);
    m_total = new InputCurrency(total);
    m_total->setObjectName(QStringLiteral("totalKreditLain") + n);
    m_column->addWidget(m_total);
    m_sisa = addInput(QStringLiteral("sisaAngsuran") + n,
                      QStringLiteral("sisa_angsuran"),
                      Keyboard::number,
                      false);
    // The element type is spelled out because the list mixes Input and InputCurrency pointers,
    // from which no single type would be deduced. An edit in one of the three reaches
    // fieldEdited().
    for (TextFieldBase *field : std::initializer_list<TextFieldBase *>{m_nama, m_total, m_sisa})
        connect(field->editor(),
                &TextFieldEditor::userEdited,
                this,
                &OtherCreditSubsection::fieldEdited);
}

// An entry is given whole or not at all: one filled field makes all three required, and the demand
// drops when the last of them is emptied. The texts are all read again, so it does not matter
// which field sent the signal.
void OtherCreditSubsection::fieldEdited()
{
    m_required = !m_nama->controller()->text().isEmpty() ||
                 !m_total->controller()->text().isEmpty() ||
                 !m_sisa->controller()->text().isEmpty();
    m_nama->setIsRequired(m_required);
    m_total->setIsRequired(m_required);
    m_sisa->setIsRequired(m_required);
}

// --- addresses ---

namespace {

// The identity-card and domicile addresses share one group of texts, so they leave the switch
// together for the return below it. With no default label, a compiler that checks enum switches
// can point out a newly added kind here.
QString addressPrefix(RegionAddressSubsection::Kind kind)
{
    using Kind = RegionAddressSubsection::Kind;
    switch (kind) {
    case Kind::kantor:
        return QStringLiteral("linkage_credit.step_one.address_data_subsection.");
    case Kind::sesuaiKtp:
    case Kind::saatIni:
        break;
    case Kind::penjamin:
        return QStringLiteral("linkage_credit.step_five.guarantor_address_data.");
    }
    return QStringLiteral("linkage_credit.step_two.owner_address_subsection.");
}

} // namespace

// Builds one address form in four variants. The kind sets the key base, the street's key, the
// object name and the texts, and gives the domicile an extra box for copying the identity-card
// address. The controls after that are the same for the four kinds.
RegionAddressSubsection::RegionAddressSubsection(LinkageCreditVm *vm, Kind kind, QWidget *parent)
    : LinkageCreditSection(vm, addressPrefix(kind), parent)
    , m_kind(kind)
{
    // The street's key stands alone, outside m_base, so it goes to the view model without path().
    // The label starts with the key three kinds share; the kantor case alone replaces it.
    QString street;
    QString streetLabel = QStringLiteral("alamat_lengkap");
    switch (kind) {
    case Kind::kantor:
        m_base = QStringLiteral("dataPemohonBadan.alamatKantor.");
        street = QStringLiteral("alamatLengkapKantor");
        streetLabel = QStringLiteral("alamat_lengkap_kantor");
        setObjectName(QStringLiteral("linkageCreditAddressDataSubsection"));
        break;
    case Kind::sesuaiKtp:
        m_base = QStringLiteral("dataPemilikPengurusBadanUsaha.alamatSesuaiKtp.");
        street = QStringLiteral("alamatLengkapSesuaiKtp");
        setObjectName(QStringLiteral("linkageCreditOwnerAddressSubsection"));
        break;
    case Kind::saatIni:
        m_base = QStringLiteral("dataPemilikPengurusBadanUsaha.alamatSaatIni.");
        street = QStringLiteral("alamatLengkapSaatIni");
        setObjectName(QStringLiteral("linkageCreditOwnerDomicileSubsection"));
        break;
    case Kind::penjamin:
        m_base = QStringLiteral("dataPenjamin.individu.alamat.");
        street = QStringLiteral("alamatLengkapPenjamin");
        setObjectName(QStringLiteral("linkageCreditGuarantorAddressDataSubsection"));
        break;
    }
    addTitle(
        copy(kind == Kind::saatIni ? QStringLiteral("title_domicile") : QStringLiteral("title")));
    // The box goes in before the selects so that it stands above them. Its notifier comes from the
    // view model, so the tick outlasts this section and reloadChosenLists() can read it to lock
    // the fields again.
    if (kind == Kind::saatIni) {
        CustomCheckbox::Params box;
        box.text = copy(QStringLiteral("alamat_sesuai_ktp"));
        box.size = CustomCheckbox::Size::medium;
        box.valueNotifier = m_vm->alamatSaatIniSesuaiKtp();
        box.initialValue = box.valueNotifier->value();
        box.onChanged = [this](bool value) { domicileTicked(value); };
        m_sameAsKtp = new CustomCheckbox(box);
        m_sameAsKtp->setObjectName(
            QStringLiteral("dataPemilikPengurusBadanUsaha.alamatSaatIniSesuaiKtp"));
        m_column->addWidget(m_sameAsKtp);
    }
    // The cascade: each choice empties the levels below and loads the next one.
    m_provinsi = addSelect(path("provinsi"), QStringLiteral("provinsi"), {}, [this](const auto &v) {
        provinceChosen(v);
    });
    m_kota = addSelect(
        path("kabKota"), QStringLiteral("kota"), {}, [this](const auto &v) { cityChosen(v); });
    m_kecamatan = addSelect(
        path("kec"), QStringLiteral("kecamatan"), {}, [this](const auto &v) { districtChosen(v); });
    // The lowest level: no list depends on it, so it has no handler. The four selects start
    // without options, and rebuild() hands them the view model's lists.
    m_kelurahan = addSelect(path("kel"), QStringLiteral("desa_kelurahan"), {});

    Input *postal = addInput(path("kodePos"), QStringLiteral("kode_pos"), Keyboard::number);
    Input::Params streetParams = inputParams(street, streetLabel, Keyboard::text);
    streetParams.maxLines = 4;
    Input *streetField = addInput(streetParams, street);
    Input *rt = addInput(path("rt"), QStringLiteral("rt"), Keyboard::text);
    Input *rw = addInput(path("rw"), QStringLiteral("rw"), Keyboard::text);
    // addInput() appended both to the column; they leave it here to be placed side by side.
    // removeWidget() takes them out of the layout only, and they stay children of the section.
    m_column->removeWidget(rt);
    m_column->removeWidget(rw);
    addRow(rt, rw);
    // The text fields that are locked together with the four selects. One left out of this list
    // would stay editable in a copied domicile.
    m_texts = {postal, streetField, rt, rw};
    // Needs the four selects and m_texts, hence this late. It shows the lists the view model
    // already has without waiting for the next changed().
    rebuild();
    // Runs from the event loop, after the constructor has returned, and is dropped if the section
    // is destroyed first.
    QTimer::singleShot(0, this, &RegionAddressSubsection::reloadChosenLists);
    connect(m_vm, &LinkageCreditVm::regionListFailed, this, &RegionAddressSubsection::tellFailure);
}

void RegionAddressSubsection::tellFailure()
{
    // Every address of the step hears it; the one popup is enough.
    const QString name = QStringLiteral("linkageRegionListFailure");
    const QWidget *open = window()->findChild<QWidget *>(name);
    // A hidden section keeps quiet, and regionFailure() must hold a value because it is
    // dereferenced below. An existing popup counts only while it is visible, so one closed earlier
    // does not block the next message.
    if (!isVisible() || !m_vm->regionFailure() || (open && open->isVisible()))
        return;
    // The retry may be pressed long after this call. If the view model is gone by then, the
    // guarded pointer is null and the press does nothing, instead of calling through a dangling
    // pointer.
    QPointer<LinkageCreditVm> vm(m_vm);
    // Passing on the name the search above looks for lets the other address sections find this
    // popup and add none of their own.
    LoadFailurePanel::offerRetry(this,
                                 *m_vm->regionFailure(),
                                 name,
                                 copyOf(QStringLiteral("load_failed.region_list")),
                                 [vm] {
                                     if (vm)
                                         vm->retryRegionList();
                                 });
}

// The base ends in a dot: with "dataPemohonBadan.alamatKantor." the part "kabKota" gives
// "dataPemohonBadan.alamatKantor.kabKota", the key of the selection and the object name of its
// select.
QString RegionAddressSubsection::path(const char *part) const
{
    return m_base + QLatin1String(part);
}

// No choice comes back as an empty string, which reloadChosenLists() tests with isEmpty(). The
// value is read from the view model, so it is there even when this section has just been built.
QString RegionAddressSubsection::chosen(const char *part) const
{
    return m_vm->selection(path(part))->value().value_or(QString());
}

// Called at construction, on changed() and when the lock changes, so it does not assume what
// differs: options and placeholders are compared before they are set, and the disabled state is
// simply set again.
void RegionAddressSubsection::rebuild()
{
    follow(m_provinsi, m_vm->masterProvinsiList());
    const bool domicile = m_kind == Kind::saatIni;
    // The domicile has its own lists for the three lower levels, so that a city chosen there does
    // not replace the districts another address on the page offers. The provinces are common to
    // all kinds.
    follow(m_kota, domicile ? m_vm->masterKotaListDomicile() : m_vm->masterKotaList());
    follow(m_kecamatan,
           domicile ? m_vm->masterKecamatanListDomicile() : m_vm->masterKecamatanList());
    follow(m_kelurahan,
           domicile ? m_vm->masterKelurahanListDomicile() : m_vm->masterKelurahanList());
    const QList<std::pair<Select *, QString>> levels{{m_kota, LinkageCreditVm::kKota},
                                                     {m_kecamatan, LinkageCreditVm::kKecamatan},
                                                     {m_kelurahan, LinkageCreditVm::kKelurahan}};
    for (const auto &[select, level] : levels) {
        // When answeredEmpty() holds for the level, the placeholder says that there is no data
        // yet. Otherwise it goes back to the label, which is what addSelect() started with, so the
        // message does not stay once the answer changes.
        const bool none = m_vm->answeredEmpty(level, domicile);
        const std::optional<QString> placeholder =
            none ? copyOf(QStringLiteral("data_not_yet_available")) : select->params().label;
        if (select->params().placeholder != placeholder)
            select->setPlaceholder(placeholder);
    }
    // The lock is turned on only in the domicile section, by its box or by a return to a ticked
    // one; for the other kinds this repeats the state they already have.
    for (Select *select : {m_provinsi, m_kota, m_kecamatan, m_kelurahan})
        select->setIsDisabled(m_locked);
    for (Input *field : std::as_const(m_texts))
        field->setIsDisabled(m_locked);
}

// The province is read from the view model, so a caller names only the levels between it and the
// wanted list: nothing for kKota, the city for kKecamatan, the city and the district for
// kKelurahan. The kind picks the request method that goes with the lists rebuild() reads.
void RegionAddressSubsection::load(const QString &level,
                                   const QString &city,
                                   const QString &district)
{
    const QString province = chosen("provinsi");
    if (m_kind == Kind::saatIni)
        m_vm->apiGetMasterGeoListDomicile(level, province, city, district);
    else
        m_vm->apiGetMasterGeoList(level, province, city, district);
}

void RegionAddressSubsection::provinceChosen(const std::optional<QString> &value)
{
    // A new province makes the three choices below it meaningless, so they are emptied before the
    // cities are requested. Unlike load(), the request uses the value just received and does not
    // depend on the selection already holding it. With no value, the province goes out as an empty
    // string.
    for (const char *part : {"kabKota", "kec", "kel"})
        m_vm->selection(path(part))->setValue(std::nullopt);
    const QString province = value.value_or(QString());
    if (m_kind == Kind::saatIni)
        m_vm->apiGetMasterGeoListDomicile(LinkageCreditVm::kKota, province, QString(), QString());
    else
        m_vm->apiGetMasterGeoList(LinkageCreditVm::kKota, province, QString(), QString());
}

void RegionAddressSubsection::cityChosen(const std::optional<QString> &value)
{
    // The province stays and the two levels below the city are emptied. Only an actual choice
    // leads to a request: without a city there is no parent to list districts for.
    for (const char *part : {"kec", "kel"})
        m_vm->selection(path(part))->setValue(std::nullopt);
    if (value)
        load(LinkageCreditVm::kKecamatan, *value, QString());
}

void RegionAddressSubsection::districtChosen(const std::optional<QString> &value)
{
    // A village belongs to one district, so the old choice goes first. The city was chosen earlier
    // and is read back with chosen(), while the district is taken from the argument.
    m_vm->selection(path("kel"))->setValue(std::nullopt);
    if (value)
        load(LinkageCreditVm::kKelurahan, chosen("kabKota"), *value);
}

// A new section can start with choices made earlier, for which its own handlers have not run, so
// the lists that go with them are requested here. With nothing chosen below the province, no
// request is sent.
void RegionAddressSubsection::reloadChosenLists()
{
    // Requested top down: the form state keeps a list that a later request
    // filled, whatever order the answers come in.
    const QString city = chosen("kabKota");
    const QString district = chosen("kec");
    // The test is on the level whose list is fetched: a chosen city asks for the cities of its
    // province, a chosen district for the districts of its city. load() adds the province itself.
    if (!city.isEmpty())
        load(LinkageCreditVm::kKota, QString(), QString());
    if (!district.isEmpty())
        load(LinkageCreditVm::kKecamatan, city, QString());
    if (!chosen("kel").isEmpty())
        load(LinkageCreditVm::kKelurahan, city, district);
    // A domicile copied on an earlier visit comes back locked.
    if (m_kind == Kind::saatIni && m_vm->alamatSaatIniSesuaiKtp()->value()) {
        // The tick's handler has not run in this new section, so the lock is set here, and
        // rebuild() is called directly to carry it to the fields.
        m_locked = true;
        rebuild();
    }
}

void RegionAddressSubsection::domicileTicked(bool value)
{
    // The form state copies the identity-card address, and keeps following it
    // while the box stays ticked.
    m_locked = value;
    // Brings the new lock to the selects and text fields. Unticking enables them again; this
    // method does not touch their values.
    rebuild();
}

// --- step two ---

OwnerDataSubsection::OwnerDataSubsection(LinkageCreditVm *vm, QWidget *parent)
    : LinkageCreditSection(
          vm, QStringLiteral("linkage_credit.step_two.owner_data_subsection."), parent)
{
    setObjectName(QStringLiteral("linkageCreditOwnerDataSubsection"));
    addTitle(copy(QStringLiteral("title")));
    // The trailing dot lets the field names be appended directly. SecondOwnerDataSubsection uses
    // the same base, so the two sections fill one group of keys and must not reuse each other's
    // names.
    const QString base = QStringLiteral("dataPemilikPengurusBadanUsaha.");
    addInput(base + QStringLiteral("namaSesuaiIdentitasPemilik"),
             QStringLiteral("nama_sesuai_ktp"),
             Keyboard::text);
    // Equal bounds leave sixteen as the one length for the nik; the npwp below may have fifteen or
    // sixteen.
    addDigits(base + QStringLiteral("nikPemilik"), QStringLiteral("nik"), 16, 16);
    addDigits(base + QStringLiteral("npwp"), QStringLiteral("npwp"), 15, 16);
    addInput(
        base + QStringLiteral("teleponPemilik"), QStringLiteral("no_telepon"), Keyboard::phone);
    addInput(base + QStringLiteral("alamatEmailPemilik"),
             QStringLiteral("email"),
             Keyboard::emailAddress);
}

// Static, so that the individual guarantor's picker uses the same limit. Through all of 2024 the
// result is 1 January 2007, and on 1 January 2025 it moves to 1 January 2008; a birthday within
// the year changes nothing.
QDate SecondOwnerDataSubsection::lastBirthDate()
{
    // The calendar year counts, not the day: born in the year seventeen years
    // back at the latest, on its first day.
    return QDate(AppClock::now().date().year() - 17, 1, 1);
}

SecondOwnerDataSubsection::SecondOwnerDataSubsection(LinkageCreditVm *vm, QWidget *parent)
    : LinkageCreditSection(
          vm, QStringLiteral("linkage_credit.step_two.second_owner_data_subsection."), parent)
{
    setObjectName(QStringLiteral("linkageCreditSecondOwnerDataSubsection"));
    addTitle(copy(QStringLiteral("title")));
    const QString base = QStringLiteral("dataPemilikPengurusBadanUsaha.");

    // The items are written out because value and name differ in the first entry, which
    // optionsOf() cannot express.
    RadioButtonGroup::Params gender;
    // The backend spells the first one with a small second l.
    gender.items = {{{QStringLiteral("value"), QStringLiteral("Laki-laki")},
                     {QStringLiteral("name"), QStringLiteral("Laki-Laki")}},
                    {{QStringLiteral("value"), QStringLiteral("Perempuan")},
                     {QStringLiteral("name"), QStringLiteral("Perempuan")}}};
    gender.label = copyOf(QStringLiteral("sex"));
    gender.layoutDirection = RadioButtonGroup::LayoutDirection::horizontal;
    gender.valueNotifier = m_vm->selection(base + QStringLiteral("jenisKelaminPemilik"));
    gender.initialValue = gender.valueNotifier->value();
    auto *genderField = new RadioButtonGroup(gender);
    genderField->setObjectName(base + QStringLiteral("jenisKelaminPemilik"));
    m_column->addWidget(genderField);

    Input *place = addInput(base + QStringLiteral("tempatLahirPemilik"),
                            QStringLiteral("tempat_lahir"),
                            Keyboard::text);
    // The picker gets a text controller like the plain inputs, so the date is held as text under
    // its key. Its limit is midnight at the start of the last allowed day.
    Datepicker2::Params birth;
    birth.label = copy(QStringLiteral("tanggal_lahir"));
    birth.placeholder = *birth.label;
    birth.controller = m_vm->text(base + QStringLiteral("tanggalLahirPemilik"));
    birth.lastDate = QDateTime(lastBirthDate(), QTime(0, 0));
    m_tanggalLahir = new Datepicker2(birth);
    m_tanggalLahir->setObjectName(base + QStringLiteral("tanggalLahirPemilik"));
    // Only the place was put in the column by a helper; the picker was built directly and goes
    // straight into the row.
    m_column->removeWidget(place);
    addRow(place, m_tanggalLahir);

    addSelect(base + QStringLiteral("statusPernikahanPemilik"),
              QStringLiteral("status_pernikahan"),
              {QStringLiteral("Lajang"), QStringLiteral("Menikah"), QStringLiteral("Cerai")});
    addSelect(base + QStringLiteral("pendidikanTerakhir"),
              QStringLiteral("pendidikan_terakhir"),
              {QStringLiteral("SD"),
               QStringLiteral("SMP"),
               QStringLiteral("SMA/SMK"),
               QStringLiteral("D1"),
               QStringLiteral("D2"),
               QStringLiteral("D3"),
               QStringLiteral("S1"),
               QStringLiteral("S2"),
               QStringLiteral("S3")});
    addInput(
        base + QStringLiteral("pekerjaanPemilik"), QStringLiteral("pekerjaan"), Keyboard::text);
    addSelect(base + QStringLiteral("jabatan"),
              QStringLiteral("jabatan"),
              {QStringLiteral("Direktur"),
               QStringLiteral("Kepala Bagian/Manager"),
               QStringLiteral("Staff"),
               kLainnya});
}

void SecondOwnerDataSubsection::rebuild()
{
    // The limit depends on the current year, and the page can stay open past New Year. Setting it
    // again at each change of the view model lets it catch up with the clock.
    m_tanggalLahir->setLastDate(QDateTime(lastBirthDate(), QTime(0, 0)));
}

// --- the credit asked for, and the project behind it ---

namespace {

// An amount field; its hint shows the grouping it keeps.
InputCurrency *
amountField(LinkageCreditVm *vm, const QString &key, const QString &label, const QString &hint)
{
    InputCurrency::Params params;
    params.label = label;
    params.placeholder = hint;
    params.isRequired = true;
    params.controller = vm->text(key);
    // Returned without a parent: the caller's addWidget() gives the field one, and with it an
    // owner.
    auto *field = new InputCurrency(params);
    field->setObjectName(key);
    return field;
}

// A group of options with the same text as value and name.
RadioButtonGroup *radioGroup(LinkageCreditVm *vm,
                             const QString &key,
                             const QString &label,
                             OptionList items,
                             std::function<void(const QString &)> onChanged = {})
{
    RadioButtonGroup::Params params;
    params.items = std::move(items);
    params.label = label;
    params.layoutDirection = RadioButtonGroup::LayoutDirection::horizontal;
    params.valueNotifier = vm->selection(key);
    // The notifier has to be set before this line, which reads the choice already stored there to
    // preselect it.
    params.initialValue = params.valueNotifier->value();
    // The default, an empty function, is for a group whose choice changes nothing else in its
    // section.
    params.onChanged = std::move(onChanged);
    auto *group = new RadioButtonGroup(params);
    group->setObjectName(key);
    return group;
}

// DataSubsection writes out the same six texts for the applicant's own legal form, so a change to
// the list has to be made in both places if they are to agree.
const QStringList &legalForms()
{
    static const QStringList forms{QStringLiteral("CV"),
                                   QStringLiteral("PT"),
                                   QStringLiteral("PT Perorangan"),
                                   QStringLiteral("UD"),
                                   QStringLiteral("Koperasi"),
                                   kLainnya};
    return forms;
}

} // namespace

// Two selects can each open a name field of their own. Each keeps its own flag, and
// showOtherNames() applies both.
CreditApplicationDataSubsection::CreditApplicationDataSubsection(LinkageCreditVm *vm,
                                                                 QWidget *parent)
    : LinkageCreditSection(
          vm, QStringLiteral("linkage_credit.step_three.credit_application_data."), parent)
{
    setObjectName(QStringLiteral("linkageCreditCreditApplicationDataSubsection"));
    addTitle(copy(QStringLiteral("title")));
    const QString base = QStringLiteral("dataPermohonanKredit.");
    addSelect(base + QStringLiteral("jenisPermohonanKredit"),
              QStringLiteral("jenis_permohonan_kredit"),
              {QStringLiteral("Baru"),
               QStringLiteral("Perpanjangan"),
               QStringLiteral("Take Over"),
               kLainnya},
              [this](const std::optional<QString> &value) {
                  // "Take Over" or an emptied choice gives true and hides the name field;
                  // "Lainnya" gives false and shows it.
                  m_otherKindHidden = value != kLainnya;
                  showOtherNames();
              });
    // The key is passed whole, without the base the selects use; the same goes for
    // namaTujuanFasilitasKredit below.
    m_namaJenis = addInput(QStringLiteral("namaJenisPermohonanKredit"),
                           QStringLiteral("nama_jenis_permohonan_kredit"),
                           Keyboard::text);
    addSelect(base + QStringLiteral("tujuanFasilitasKredit"),
              QStringLiteral("tujuan_fasilitas_kredit"),
              {QStringLiteral("Modal Kerja"), QStringLiteral("Investasi"), kLainnya},
              [this](const std::optional<QString> &value) {
                  m_otherPurposeHidden = value != kLainnya;
                  showOtherNames();
              });
    m_namaTujuan = addInput(QStringLiteral("namaTujuanFasilitasKredit"),
                            QStringLiteral("nama_tujuan_fasilitas_kredit"),
                            Keyboard::text);
    m_column->addWidget(
        amountField(m_vm,
                    base + QStringLiteral("jumlahPermohonanKredit"),
                    copy(QStringLiteral("nominal_permohonan_kredit")),
                    copyOf(QStringLiteral("example")) + QStringLiteral(": 200.000.000")));
    // The term goes out as the option's text, not as a number of months.
    addSelect(base + QStringLiteral("jangkaWaktuKreditBulan"),
              QStringLiteral("jangka_waktu_kredit"),
              {QStringLiteral("1 tahun (12 bulan)"),
               QStringLiteral("2 tahun (24 bulan)"),
               QStringLiteral("3 tahun (36 bulan)")});
    m_column->addWidget(
        radioGroup(m_vm,
                   base + QStringLiteral("periodePembayaran"),
                   copy(QStringLiteral("periode_pembayaran")),
                   optionsOf({QStringLiteral("Angsuran"), QStringLiteral("Bullet")})));
    // Brings the two new fields to the state of their flags. It cannot come earlier, because both
    // fields must exist by then.
    showOtherNames();
}

// Both handlers end here. The field whose select was not touched gets the state it already had.
void CreditApplicationDataSubsection::showOtherNames()
{
    m_namaJenis->setIsHidden(m_otherKindHidden);
    m_namaTujuan->setIsHidden(m_otherPurposeHidden);
}

// Shared by the purchase order and invoice sections, whose first four fields differ only in key
// base and amount. For the invoice, "dataTambahan.dataInvoice." and "nilaiInvoice" give the
// amount's key "dataTambahan.dataInvoice.nilaiInvoice". The labels go through copy(), so each
// section needs these copy keys under its own prefix.
void LinkageCreditSection::addContractTerms(const QString &base,
                                            const QString &valueKey,
                                            const QString &valueLabelKey)
{
    addInput(base + QStringLiteral("nomor"), QStringLiteral("nomor"), Keyboard::text);
    // Looked up once, as the amount field shows it both as its label and as its hint.
    const QString label = copy(valueLabelKey);
    m_column->addWidget(amountField(m_vm, base + valueKey, label, label));
    addInput(base + QStringLiteral("jangkaWaktuPengerjaanProyek"),
             QStringLiteral("jangka_waktu_pengerjaan_proyek"),
             Keyboard::number);
    addInput(base + QStringLiteral("jangkaWaktuPembayaranProyek"),
             QStringLiteral("jangka_waktu_pembayaran_proyek"),
             Keyboard::number);
}

PurchaseOrderDataSubsection::PurchaseOrderDataSubsection(LinkageCreditVm *vm, QWidget *parent)
    : LinkageCreditSection(
          vm, QStringLiteral("linkage_credit.step_four.purchase_order_data."), parent)
{
    setObjectName(QStringLiteral("linkageCreditPurchaseOrderDataSubsection"));
    addTitle(copy(QStringLiteral("title")));
    const QString base = QStringLiteral("dataTambahan.dataKontrakSuratPerintahKerjaPurchaseOrder.");
    // Puts in the first four fields; the payor is appended after them and so closes the section.
    addContractTerms(base, QStringLiteral("nilaiProyek"), QStringLiteral("nilai_proyek"));
    addInput(base + QStringLiteral("payor"), QStringLiteral("payor"), Keyboard::text);
}

InvoiceDataSubsection::InvoiceDataSubsection(LinkageCreditVm *vm, QWidget *parent)
    : LinkageCreditSection(vm, QStringLiteral("linkage_credit.step_four.invoice_data."), parent)
{
    setObjectName(QStringLiteral("linkageCreditInvoiceDataSubsection"));
    addTitle(copy(QStringLiteral("title")));
    const QString base = QStringLiteral("dataTambahan.dataInvoice.");
    addContractTerms(base, QStringLiteral("nilaiInvoice"), QStringLiteral("nilai_invoice"));
    // Built in two steps because the short addInput() has no parameter for maxLines. The key
    // appears twice: here it picks the controller, and below it names the field.
    Input::Params description = inputParams(base + QStringLiteral("deskripsiPekerjaan"),
                                            QStringLiteral("deskripsi_pekerjaan"),
                                            Keyboard::text);
    description.maxLines = 4;
    addInput(description, base + QStringLiteral("deskripsiPekerjaan"));
    addInput(base + QStringLiteral("payor"), QStringLiteral("payor"), Keyboard::text);
}

// --- collateral and guarantor ---

CollateralDataSubsection::CollateralDataSubsection(LinkageCreditVm *vm, QWidget *parent)
    : LinkageCreditSection(vm, QStringLiteral("linkage_credit.step_five.collateral_data."), parent)
{
    setObjectName(QStringLiteral("linkageCreditCollateralDataSubsection"));
    addTitle(copy(QStringLiteral("title")));
    addSelect(
        QStringLiteral("dataAgunan.agunan"),
        QStringLiteral("agunan"),
        {QStringLiteral("Tanah dan Bangunan"), QStringLiteral("Kendaraan Bermotor"), kLainnya},
        [this](const std::optional<QString> &value) {
            // The handler uses m_namaAgunan, which is assigned after the select has been made, so
            // it relies on not being called before the constructor gets that far.
            m_otherHidden = value != kLainnya;
            m_namaAgunan->setIsHidden(m_otherHidden);
        });
    m_namaAgunan =
        addInput(QStringLiteral("namaAgunan"), QStringLiteral("nama_agunan"), Keyboard::text);
    // The flag's starting state has to be carried to the new field here, as the handler acts only
    // when a choice changes.
    m_namaAgunan->setIsHidden(m_otherHidden);
    Input::Params description = inputParams(QStringLiteral("dataAgunan.keteranganAgunan"),
                                            QStringLiteral("keterangan"),
                                            Keyboard::text);
    description.maxLines = 4;
    addInput(description, QStringLiteral("dataAgunan.keteranganAgunan"));
}

// This section does not know the sections for the guarantor's details: it reports the chosen kind
// through the callback, and the receiver shows or hides them. The callback must hold a function,
// since report() calls it without a check.
GuarantorDataSubsection::GuarantorDataSubsection(LinkageCreditVm *vm,
                                                 ShowGuarantor showGuarantor,
                                                 QWidget *parent)
    : LinkageCreditSection(vm, QStringLiteral("linkage_credit.step_five.guarantor_data."), parent)
    , m_showGuarantor(std::move(showGuarantor))
{
    setObjectName(QStringLiteral("linkageCreditGuarantorDataSubsection"));
    addTitle(copy(QStringLiteral("title")));
    const QString key = QStringLiteral("dataPenjamin.tipePenjamin");
    m_column->addWidget(radioGroup(m_vm,
                                   key,
                                   copy(QStringLiteral("pilih_data_penjamin")),
                                   optionsOf({kIndividu, kBadanUsaha}),
                                   [this](const QString &value) { report(value); }));
    // A kind chosen on an earlier visit brings its sections back.
    QTimer::singleShot(0, this, [this, key] { report(m_vm->selection(key)->value()); });
}

// "Individu" sends (true, false) and "Badan Usaha" sends (false, true), so the two flags are never
// both set. With no choice neither branch runs and the callback is not called, which leaves the
// page as it is.
void GuarantorDataSubsection::report(const std::optional<QString> &kind)
{
    if (kind == kIndividu)
        m_showGuarantor(true, false);
    else if (kind == kBadanUsaha)
        m_showGuarantor(false, true);
}

IndividualGuarantorDataSubsection::IndividualGuarantorDataSubsection(LinkageCreditVm *vm,
                                                                     QWidget *parent)
    : LinkageCreditSection(
          vm, QStringLiteral("linkage_credit.step_five.individual_guarantor_data."), parent)
{
    setObjectName(QStringLiteral("linkageCreditIndividualGuarantorDataSubsection"));
    addTitle(copy(QStringLiteral("title")));
    // The guarantor's address is a section of its own, RegionAddressSubsection of kind penjamin,
    // whose region keys continue this base with "alamat.".
    const QString base = QStringLiteral("dataPenjamin.individu.");
    addInput(base + QStringLiteral("namaSesuaiIdentitas"),
             QStringLiteral("nama_sesuai_ktp"),
             Keyboard::text);
    addDigits(base + QStringLiteral("nik"), QStringLiteral("nik"), 16, 16);
    // The backend spells the first one with a small second l.
    m_column->addWidget(radioGroup(m_vm,
                                   base + QStringLiteral("jenisKelamin"),
                                   copyOf(QStringLiteral("sex")),
                                   {{{QStringLiteral("value"), QStringLiteral("Laki-laki")},
                                     {QStringLiteral("name"), QStringLiteral("Laki-Laki")}},
                                    {{QStringLiteral("value"), QStringLiteral("Perempuan")},
                                     {QStringLiteral("name"), QStringLiteral("Perempuan")}}}));
    // The pointer is kept to move the field out of the column and beside the date further down.
    Input *place = addInput(
        base + QStringLiteral("tempatLahir"), QStringLiteral("tempat_lahir"), Keyboard::text);
    Datepicker2::Params birth;
    birth.label = copy(QStringLiteral("tanggal_lahir"));
    birth.placeholder = *birth.label;
    birth.controller = m_vm->text(base + QStringLiteral("tanggalLahir"));
    // The same limit as for the owner, computed once here and renewed by rebuild().
    birth.lastDate = QDateTime(SecondOwnerDataSubsection::lastBirthDate(), QTime(0, 0));
    m_tanggalLahir = new Datepicker2(birth);
    m_tanggalLahir->setObjectName(base + QStringLiteral("tanggalLahir"));
    m_column->removeWidget(place);
    addRow(place, m_tanggalLahir);
    addInput(
        base + QStringLiteral("pekerjaan"), QStringLiteral("pekerjaan_sesuai_ktp"), Keyboard::text);
    addSelect(base + QStringLiteral("statusPernikahan"),
              QStringLiteral("status_pernikahan"),
              {QStringLiteral("Lajang"), QStringLiteral("Menikah"), QStringLiteral("Cerai")});
    Input::Params description = inputParams(
        base + QStringLiteral("keterangan"), QStringLiteral("keterangan"), Keyboard::text);
    description.maxLines = 4;
    addInput(description, base + QStringLiteral("keterangan"));
}

void IndividualGuarantorDataSubsection::rebuild()
{
    // Renewed for the same reason as the owner's date: the limit moves when the year changes while
    // the page is open.
    m_tanggalLahir->setLastDate(QDateTime(SecondOwnerDataSubsection::lastBirthDate(), QTime(0, 0)));
}

BusinessGuarantorDataSubsection::BusinessGuarantorDataSubsection(LinkageCreditVm *vm,
                                                                 QWidget *parent)
    : LinkageCreditSection(
          vm, QStringLiteral("linkage_credit.step_five.business_guarantor_data."), parent)
{
    setObjectName(QStringLiteral("linkageCreditBusinessGuarantorDataSubsection"));
    addTitle(copy(QStringLiteral("title")));
    // The name of another legal form is held under namaJenisBadanUsaha, outside this base, and is
    // therefore passed as a whole key below.
    const QString base = QStringLiteral("dataPenjamin.badan.");
    addInput(base + QStringLiteral("namaBadanUsaha"),
             QStringLiteral("nama_badan_usaha"),
             Keyboard::text);
    addSelect(base + QStringLiteral("jenisBadanUsaha"),
              QStringLiteral("jenis_badan_usaha"),
              legalForms(),
              [this](const std::optional<QString> &value) {
                  // This flag reads the other way round from the hidden flags of the sections
                  // above: true means that "Lainnya" was chosen, hence the negation for
                  // setIsHidden(). An emptied choice gives false and hides the field.
                  m_otherShown = value == kLainnya;
                  m_namaJenis->setIsHidden(!m_otherShown);
              });
    // Between the legal form and the tax number.
    m_namaJenis = addInput(QStringLiteral("namaJenisBadanUsaha"),
                           QStringLiteral("nama_jenis_badan_usaha"),
                           Keyboard::text);
    m_namaJenis->setIsHidden(!m_otherShown);
    addDigits(
        base + QStringLiteral("noIdentitasBadanUsaha"), QStringLiteral("npwp_badan_usaha"), 15, 16);
    Input::Params description = inputParams(
        base + QStringLiteral("keterangan"), QStringLiteral("keterangan"), Keyboard::text);
    description.maxLines = 4;
    addInput(description, base + QStringLiteral("keterangan"));
}
