/*
 * Supplies what is particular to the KTP check list on top of a shared activity list screen: one
 * fixed record of copy keys, asset, headers and measures, and the cells of a row. The constructor
 * hands that record to the base and then builds the page, and the cells read their values from the
 * view model's items. A row's detail link opens a popup in the modal layer, which gets only the
 * reference number and loads the check itself.
 */
#include "id_verification_activity_list_screen.h"

#include "app/components/shared/verification/unduh_hasil_verifikasi_menu.h"
#include "id_verification_activity_list_vm.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/shared/modal_layer.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/analisa_ktp_detail_popup.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QPointer>

namespace {

// Built on the first call and shared from then on. The values are matched to the fields by
// position, so one added, dropped or moved here shifts those after it. The seven header keys stand
// in the order in which cellsOf returns its seven cells; the two must change together.
const VerificationActivityListLook &ktpLook()
{
    // clang-format off
    static const VerificationActivityListLook look{
        QStringLiteral("ktp"),
        QStringLiteral("idVerificationActivityListScreen"),
        QStringLiteral("ktp_daftar_aktivitas."),
        QStringLiteral("assets/images/verifikasiktp_appbar_logo.svg"),
        QStringLiteral("daftar_aktivitas_ktp"),
        &AppDrawerModel::analisaKtp,
        [] { AppNavigator::instance().push(AnalisaKtpAjukanRoute()); },
        QStringLiteral("header"), 8,
        QStringLiteral("subheader"),
        QStringLiteral("subheader_2"),
        QStringLiteral("ajukan_button"),
        QStringLiteral("search_placeholder"),
        Input::Size::medium,
        false,
        {QStringLiteral("table.header.id"),
         QStringLiteral("table.header.no_ktp"),
         QStringLiteral("table.header.nama_nasabah"),
         QStringLiteral("table.header.tgl_lahir"),
         QStringLiteral("table.header.waktu_pengajuan"),
         QStringLiteral("table.header.status"),
         QStringLiteral("table.header.aksi")},
        QStringLiteral("table.content.button_copy_id"),
        QStringLiteral("table.content.view_detail"),
        102,
        {{2, QStringLiteral("sesuai"), QStringLiteral("popup.desc_sesuai"), true},
         {0, QStringLiteral("tidak_sesuai"), QStringLiteral("popup.desc_tidak_sesuai"), false}},
        QStringLiteral("desc_status_aktivitas"), 8, 16, 16,
        QMargins(32, 40, 32, 32),
        std::nullopt,
    };
    // clang-format on
    return look;
}

} // namespace

IdVerificationActivityListScreen::IdVerificationActivityListScreen(IdVerificationActivityListVm *vm,
                                                                   QWidget *parent)
    : VerificationActivityListScreen(ktpLook(), vm, new UnduhHasilVerifikasiKtpMenu, parent)
    , m_vm(vm)
{
    // By now m_vm is set and virtual calls reach cellsOf of this class; inside the base
    // constructor neither would hold.
    rebuild();
}

GlobalLayout *IdVerificationActivityListScreen::page(IdVerificationActivityListVm *vm)
{
    return framed(new IdVerificationActivityListScreen(vm));
}

void IdVerificationActivityListScreen::openDetail(const QString &verificationId)
{
    ModalLayer *layer = ModalLayer::of(this);
    // Outside a modal layer the call ends before a popup is created, so none is left without an
    // owner.
    if (!layer)
        return;
    ModalOptions options;
    options.barrierDismissible = false;
    layer->showDialog(new AnalisaKtpDetailPopup(verificationId), options);
}

QList<QWidget *> IdVerificationActivityListScreen::cellsOf(int row)
{
    // The row has to be an index into the items held now, as at() does not recover from one out of
    // range.
    const IdVerificationActivityItem &item = m_vm->items().at(row);
    // A birth date of "N/A" goes on as empty text; another value is passed unchanged.
    const QString birth = item.tglLahir == QLatin1String("N/A") ? QString() : item.tglLahir;
    QPointer<IdVerificationActivityListScreen> self(this);
    // The link may be pressed long after this call, so it keeps its own copy of the id and a
    // guarded pointer to the page.
    const QString id = item.id;
    return {referenceCell(item.noRef, row),
            textCell(item.noKtp, 140, "NoKtp", row),
            nameCell(item.namaLengkap, row),
            textCell(birth, 140, "BirthDate", row),
            textCell(item.waktuPengajuan, 140, "Time", row),
            statusCell(item.status, row),
            detailCell(row, [self, id] {
                if (self)
                    self->openDetail(id);
            })};
}
