/*
 * Turns received KTP check entries into display rows and gives the shared paging view model the
 * step that fetches one page. The reply goes to ActivityListPage::of, which makes the page from
 * it.
 */
#include "id_verification_activity_list_vm.h"

#include "data/api/repository/id_verification_repository.h"

#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcKtpList, "talvyn.ktp.list")

IdVerificationActivityItem
IdVerificationActivityItem::fromEntry(const IdVerificationActivityData &entry)
{
    IdVerificationActivityItem item;
    item.id = entry.noRef;
    item.noRef = entry.noRef;
    item.noKtp = entry.noKtp;
    item.namaLengkap = entry.namaLengkap;
    item.tglLahir = entry.tglLahir;
    item.waktuPengajuan = displayTime(entry.waktuPengajuan);
    item.status = entry.status;
    return item;
}

QString IdVerificationActivityItem::displayTime(const QString &serverTime)
{
    // Both locales are fixed, so the system language changes neither the reading of "Dec" nor the
    // writing of "Des".
    const QDateTime parsed = QLocale(QLocale::English, QLocale::UnitedStates)
                                 .toDateTime(serverTime, QStringLiteral("dd MMM yyyy HH:mm"));
    if (!parsed.isValid())
        return serverTime;
    return QLocale(QStringLiteral("id_ID")).toString(parsed, QStringLiteral("dd MMM yyyy, HH:mm"));
}

IdVerificationActivityListVm::IdVerificationActivityListVm(QObject *parent)
    : VerificationActivityListVmOf(
          CredentialService::verifikasiKtp, kPageSize, OvertakenLoad::stops, lcKtpList(), parent)
{}

IdVerificationActivityListVm &IdVerificationActivityListVm::appWide()
{
    // Held by pointer and not deleted, so no destructor runs at exit, when the application object
    // may already be gone.
    static auto *vm = new IdVerificationActivityListVm;
    return *vm;
}

QCoro::Task<ActivityListPage<IdVerificationActivityItem>>
IdVerificationActivityListVm::fetchPage(ServiceCredentials credentials,
                                        ActivityListQuery query) const
{
    IdVerificationRepository repository;
    // Credentials and query are taken by value and so live in the coroutine across this wait;
    // references could dangle by then.
    const ApiResult<IdVerificationActivityListResponse> reply =
        co_await repository.getIdVerificationActivityList(
            credentials, query.bizId, query.orderDirection, query.page, query.search);
    co_return ActivityListPage<IdVerificationActivityItem>::of(reply, query.pageSize, lcKtpList());
}
