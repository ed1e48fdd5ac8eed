/*
 * Turns the server's NPWP check entries into list rows and fetches one page of them with the
 * credentials and query it is handed.
 */
#include "npwp_activity_list_vm.h"

#include "data/api/repository/npwp_verification_repository.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNpwpList, "talvyn.npwp.list")

NpwpActivityItem NpwpActivityItem::fromEntry(const NpwpActivityData &entry)
{
    NpwpActivityItem item;
    item.id = entry.noRef;
    item.noRef = entry.noRef;
    item.noIdentitas = entry.noIdentitas;
    item.jenisIdentitas = entry.jenisIdentitas;
    item.namaNasabah = entry.namaNasabah;
    item.waktuPengajuan = entry.waktuPengajuan;
    item.status = entry.status;
    return item;
}

NpwpDocumentType NpwpActivityItem::documentType() const
{
    // Every kind other than "KTP" counts as a tax number, an empty one too: "ktp" gives ktp, while
    // "NPWP" and "" give npwp.
    return jenisIdentitas.toUpper() == QLatin1String("KTP") ? NpwpDocumentType::ktp
                                                            : NpwpDocumentType::npwp;
}

NpwpActivityListVm::NpwpActivityListVm(QObject *parent)
    : VerificationActivityListVmOf(
          CredentialService::verifikasiNpwp, kPageSize, OvertakenLoad::isSent, lcNpwpList(), parent)
{}

QCoro::Task<ActivityListPage<NpwpActivityItem>>
NpwpActivityListVm::fetchPage(ServiceCredentials credentials, ActivityListQuery query) const
{
    // The repository is a local and the parameters come by value, so all of them live in the
    // coroutine's frame until the reply is there.
    NpwpVerificationRepository repository;
    const ApiResult<NpwpActivityListResponse> reply = co_await repository.getNpwpActivityList(
        credentials, query.bizId, query.orderDirection, query.page, query.search);
    co_return ActivityListPage<NpwpActivityItem>::of(reply, query.pageSize, lcNpwpList());
}
