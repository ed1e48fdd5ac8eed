#include "npwp_activity_list_vm.h"

#include "data/api/repository/npwp_verification_repository.h"
#include "system/services/app_local_storage.h"
#include "system/services/service_credentials.h"
#include "utils/app_timer.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>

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
    return jenisIdentitas.toUpper() == QLatin1String("KTP") ? NpwpDocumentType::ktp
                                                            : NpwpDocumentType::npwp;
}

NpwpActivityListVm::NpwpActivityListVm(QObject *parent)
    : QObject(parent)
{
    getActivityList();
}

QCoro::Task<> NpwpActivityListVm::getActivityList()
{
    const LatestRequest::Ticket ticket = m_latest.begin();
    QPointer<NpwpActivityListVm> self(this);
    m_isLoading = true;
    Q_EMIT changed();
    const int page = m_page;
    const QString order = m_orderDirection;
    const QString search = m_search;

    // Every load is sent (the page asks twice on entry); only the latest
    // one's outcome is applied.
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    const std::optional<QString> bizId = store->getBizId();
    std::optional<ServiceCredentials> credentials;
    if (bizId) {
        // One credential step at a time: two loads asking for a new pair at
        // once could store the older pair last, which the backend no longer
        // accepts. A load that waited finds the pair the other one stored.
        while (m_obtainingCredentials) {
            co_await qCoro(this, &NpwpActivityListVm::credentialsSettled);
            if (!self)
                co_return;
        }
        m_obtainingCredentials = true;
        const CredentialRequest request(CredentialService::verifikasiNpwp);
        credentials = co_await ServiceCredentialStep::obtain(request);
        if (!self)
            co_return;
        m_obtainingCredentials = false;
        Q_EMIT credentialsSettled();
    }
    if (!bizId || !credentials) {
        if (!m_latest.isLatest(ticket))
            co_return;
        // Nothing could be asked: the rows of the last load stay.
        m_isLoading = false;
        Q_EMIT changed();
        co_return;
    }

    NpwpVerificationRepository repository;
    const ServiceCredentials sent = *credentials;
    std::optional<QString> searchText;
    if (!search.isEmpty())
        searchText = search;
    const ApiResult<NpwpActivityListResponse> reply =
        co_await repository.getNpwpActivityList(sent, *bizId, order, page, searchText);
    if (!self || !m_latest.isLatest(ticket))
        co_return;
    if (!reply.error.isEmpty()) {
        // A reply that is not the list (a proxy's page, a field of another
        // type, no "message") says nothing about the checks: the rows stay.
        qCWarning(lcNpwpList) << "the check list did not decode:" << reply.error;
    } else {
        // No reply or an error body: no rows and no pages.
        QList<NpwpActivityItem> items;
        int total = 0;
        if (reply.value && reply.value->payload) {
            const NpwpActivityPayload &payload = *reply.value->payload;
            total = payload.total;
            items.reserve(payload.data.size());
            for (const NpwpActivityData &entry : payload.data)
                items.append(NpwpActivityItem::fromEntry(entry));
        }
        m_items = items;
        m_total = total;
    }
    m_isLoading = false;
    Q_EMIT changed();
}

void NpwpActivityListVm::onSearchChanged(const QString &text)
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

void NpwpActivityListVm::onSort(int columnIndex)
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

void NpwpActivityListVm::onPageChange(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    Q_EMIT changed();
    getActivityList();
}
