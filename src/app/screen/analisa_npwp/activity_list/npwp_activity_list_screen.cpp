/*
 * Gives the shared verification list page its NPWP texts, sizes and row cells, and opens the
 * result popup of a row. The constructor makes the view model, hands it to the base and draws the
 * first state. cellsOf() turns one item of that view model into the cells of a row, and the link
 * in the last cell leads to openDetail(), which emits the signal and then opens the popup with the
 * same values.
 */
#include "npwp_activity_list_screen.h"

#include "npwp_activity_list_vm.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/shared/verification/unduh_hasil_verifikasi_menu.h"
#include "app/screen/analisa_npwp/popup/hasil_verifikasi_npwp_popup.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QPointer>

namespace {

// Filled by position, so the values must follow the member order of the struct. The seven column
// keys also stand in the order in which cellsOf() returns its cells; a change to one list needs
// the same change in the other.
const VerificationActivityListLook &npwpLook()
{
    // clang-format off
    static const VerificationActivityListLook look{
        QStringLiteral("npwp"),
        QStringLiteral("npwpActivityListScreen"),
        QStringLiteral("verifikasi_npwp."),
        QStringLiteral("assets/images/verifikasinpwp_appbar_logo.svg"),
        QStringLiteral("daftar_aktivitas_npwp"),
        &AppDrawerModel::analisaNpwp,
        [] { AppNavigator::instance().push(AjukanVerifikasiNpwpRoute()); },
        QStringLiteral("title"), 16,
        QStringLiteral("desc_1"),
        QStringLiteral("desc_2"),
        QStringLiteral("button_ajukan"),
        QStringLiteral("cari_nomor"),
        Input::Size::small,
        true,
        {QStringLiteral("no_ref"),
         QStringLiteral("no_identitas"),
         QStringLiteral("jenis_identitas"),
         QStringLiteral("nama_nasabah"),
         QStringLiteral("waktu_pengajuan"),
         QStringLiteral("status"),
         QStringLiteral("aksi")},
        QStringLiteral("table.content.button_copy_ref"),
        QStringLiteral("lihat_hasil"),
        128,
        {{1, QStringLiteral("popup_pelajari_status.aktif"),
          QStringLiteral("popup_pelajari_status.desc_aktif"), true},
         {2, QStringLiteral("popup_pelajari_status.tidak_sesuai"),
          QStringLiteral("popup_pelajari_status.desc_tidak_sesuai"), false},
         {0, QStringLiteral("popup_pelajari_status.tidak_ditemukan"),
          QStringLiteral("popup_pelajari_status.desc_tidak_ditemukan"), false}},
        QStringLiteral("popup_pelajari_status.desc"), 24, 24, 8,
        QMargins(40, 40, 40, 40),
        16,
    };
    // clang-format on
    return look;
}

} // namespace

NpwpActivityListScreen::NpwpActivityListScreen(QWidget *parent)
    : NpwpActivityListScreen(new NpwpActivityListVm, parent)
{}

// Takes the view model as an argument so that the same object reaches both the base and the typed
// m_vm.
NpwpActivityListScreen::NpwpActivityListScreen(NpwpActivityListVm *vm, QWidget *parent)
    : VerificationActivityListScreen(npwpLook(), vm, new UnduhHasilVerifikasiNpwpMenu, parent)
    , m_vm(vm)
{
    m_vm->setParent(this);
    // Drawn here because m_vm is set by now; while the base constructor runs, this class's
    // cellsOf() cannot be reached yet.
    rebuild();
}

GlobalLayout *NpwpActivityListScreen::page()
{
    return framed(new NpwpActivityListScreen);
}

void NpwpActivityListScreen::openDetail(const NpwpActivityItem &item)
{
    Q_EMIT resultRequested(
        item.namaNasabah, item.verificationId(), item.documentType() == NpwpDocumentType::ktp);
    // Opened from the list, closing it just closes it.
    HasilVerifikasiNpwpPopup::open(
        this, item.namaNasabah, item.verificationId(), item.documentType());
}

QList<QWidget *> NpwpActivityListScreen::cellsOf(int row)
{
    // The row must be a valid index into the current items, as at() does no recovery.
    const NpwpActivityItem &item = m_vm->items().at(row);
    // The link keeps a guarded page pointer and its own copy of the item, so a click still opens
    // the row as drawn after the list has been replaced, and does nothing once the page is gone.
    QPointer<NpwpActivityListScreen> self(this);
    return {referenceCell(item.noRef, row),
            textCell(item.noIdentitas, 140, "Number", row),
            textCell(item.jenisIdentitas, 140, "Kind", row),
            nameCell(item.namaNasabah, row),
            textCell(item.waktuPengajuan, 140, "Time", row),
            statusCell(item.status, row),
            detailCell(row, [self, item] {
                if (self)
                    self->openDetail(item);
            })};
}
