#include "id_verification_activity_list_vm.h"

#include "data/api/repository/id_verification_repository.h"
#include "system/services/app_local_storage.h"
#include "system/services/service_credentials.h"
#include "utils/app_timer.h"

#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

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
    const QDateTime parsed = QLocale(QLocale::English, QLocale::UnitedStates)
                                 .toDateTime(serverTime, QStringLiteral("dd MMM yyyy HH:mm"));
    if (!parsed.isValid())
        return serverTime;
    return QLocale(QStringLiteral("id_ID")).toString(parsed, QStringLiteral("dd MMM yyyy, HH:mm"));
}

IdVerificationActivityListVm::IdVerificationActivityListVm(QObject *parent)
    : QObject(parent)
{}

IdVerificationActivityListVm &IdVerificationActivityListVm::appWide()
{
    static auto *vm = new IdVerificationActivityListVm;
    return *vm;
}

QCoro::Task<> IdVerificationActivityListVm::getActivityList()
{
    const LatestRequest::Ticket ticket = m_latest.begin();
    QPointer<IdVerificationActivityListVm> self(this);
    m_isLoading = true;
    Q_EMIT changed();
    const int page = m_page;
    const QString order = m_orderDirection;
    const QString search = m_search;

    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self || !m_latest.isLatest(ticket))
        co_return;
    const std::optional<QString> bizId = store->getBizId();
    std::optional<ServiceCredentials> credentials;
    if (bizId) {
        const CredentialRequest request(CredentialService::verifikasiKtp);
        credentials = co_await ServiceCredentialStep::obtain(request);
        if (!self || !m_latest.isLatest(ticket))
            co_return;
    }
    if (!bizId || !credentials) {
        // Nothing could be asked: the rows of the last load stay.
        m_isLoading = false;
        Q_EMIT changed();
        co_return;
    }

    IdVerificationRepository repository;
    const ServiceCredentials sent = *credentials;
    std::optional<QString> searchText;
    if (!search.isEmpty())
        searchText = search;
    const ApiResult<IdVerificationActivityListResponse> reply =
        co_await repository.getIdVerificationActivityList(sent, *bizId, order, page, searchText);
    if (!self || !m_latest.isLatest(ticket))
        co_return;
    if (!reply.error.isEmpty()) {
        // A reply that is not the list (a proxy's page, a field of another
        // type) says nothing about the checks: the rows shown stay.
        qCWarning(lcKtpList) << "the check list did not decode:" << reply.error;
    } else {
        // No reply or an error body: no rows and no pages.
        QList<IdVerificationActivityItem> items;
        int total = 0;
        if (reply.value && reply.value->payload) {
            const IdVerificationActivityListResponse::Payload &payload = *reply.value->payload;
            total = payload.total;
            items.reserve(payload.data.size());
            for (const IdVerificationActivityData &entry : payload.data)
                items.append(IdVerificationActivityItem::fromEntry(entry));
        }
        m_items = items;
        m_total = total;
    }
    m_isLoading = false;
    Q_EMIT changed();
}

void IdVerificationActivityListVm::onSearchChanged(const QString &text)
{
    const quint64 generation = ++m_searchGeneration;
    AppTimer::singleShot(kSearchDelayMs, this, [this, generation, text] {
        if (generation != m_searchGeneration)
            return;
        m_search = text;
        m_page = 1;
        getActivityList();
    });
}

void IdVerificationActivityListVm::onSort(int columnIndex)
{
    if (m_sortColumnIndex == columnIndex) {
        m_sortAscending = !m_sortAscending;
    } else {
        m_sortColumnIndex = columnIndex;
        m_sortAscending = true;
    }
    m_orderDirection = m_sortAscending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    getActivityList();
}

void IdVerificationActivityListVm::onPageChange(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    Q_EMIT changed();
    getActivityList();
}
