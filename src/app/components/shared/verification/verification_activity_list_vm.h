#pragma once

#include "app/components/shared/load_failure.h"
#include "data/api/client/api_types.h"
#include "system/services/app_local_storage.h"
#include "system/services/service_credentials.h"
#include "utils/latest_request.h"
#include "utils/page_rows.h"

#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// What one list request asks for, as the load read it when it started.
struct ActivityListQuery
{
    QString bizId;
    QString orderDirection;
    int page = 1;
    int pageSize = 0;              // the rows a page holds
    std::optional<QString> search; // none when the field is empty
};

// A list reply as the list uses it: why it failed (a failure status, no
// answer, or a reply without the page: error then holds what did not read), or
// the page's rows (at most a page's worth: see PageRows) and the server's total.
template<typename Item>
struct ActivityListPage
{
    std::optional<LoadFailure> failure;
    QString error;
    QList<Item> items;
    int total = 0;

    // Each entry of the reply's payload, up to pageSize of them, made a row by Item::fromEntry.
    template<typename Response>
    static ActivityListPage
    of(const ApiResult<Response> &reply, int pageSize, const QLoggingCategory &log)
    {
        ActivityListPage page;
        page.error = reply.error;
        if (reply.failure.failed() || !reply.value || !reply.value->payload) {
            page.failure = LoadFailure::of(reply);
            return page;
        }
        page.total = reply.value->payload->total;
        const auto entries = PageRows::of(reply.value->payload->data, pageSize, log);
        page.items.reserve(entries.size());
        for (const auto &entry : entries)
            page.items.append(Item::fromEntry(entry));
        return page;
    }
};

/*
 * The state of a check list of the bank (KTP or NPWP checks): page, order,
 * search text, the table's sort mark, the server's total and whether a load
 * runs. The search waits kSearchDelayMs after the last change of the field.
 * Emits changed() after each change. The rows, and the request that brings
 * them, belong to VerificationActivityListVmOf.
 *
 * Loads are not serialised, but only the latest one's reply is applied and
 * only its end clears the loading flag: a slow earlier reply can neither put
 * its rows under another page mark nor hide the spinner of a load still
 * running.
 */
class VerificationActivityListVm : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSearchDelayMs = 500;
    // The only column that sorts: the submission time.
    static constexpr int kSortableColumn = 4;

    // Whether a load that a newer one overtook while it waited for the store
    // or the credentials still sends its request (its reply is dropped all the
    // same) or stops there.
    enum class OvertakenLoad { stops, isSent };

    int page() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    std::optional<int> sortColumnIndex() const { return m_sortColumnIndex; }
    bool sortAscending() const { return m_sortAscending; }
    int total() const { return m_total; }
    QString orderDirection() const { return m_orderDirection; }
    bool isLoading() const { return m_isLoading; }
    // Why the last load brought no rows; none after a load that did.
    const std::optional<LoadFailure> &failure() const { return m_failure; }
    QString search() const { return m_search; }
    virtual int rowCount() const = 0;

    // Loads page() with orderDirection() and search(); notifies at its start and end.
    virtual QCoro::Task<> getActivityList() = 0;
    // Restarts the search wait: when it ends the text applies from page 1.
    void onSearchChanged(const QString &text);
    // Flips (or starts ascending on) the column's order and reloads the same page.
    void onSort(int columnIndex);
    // Another page reloads; the same page does nothing.
    void onPageChange(int page);
    // The session ended: page 1, newest first, no search and no rows; a load
    // or a search wait still running changes nothing any more.
    void startAfresh();

Q_SIGNALS:
    void changed();
    // The latest load failed (after the changed() that shows it); told once per load.
    void loadFailed();

protected:
    VerificationActivityListVm(CredentialService service,
                               int pageSize,
                               OvertakenLoad overtaken,
                               const QLoggingCategory &log,
                               QObject *parent);

    // The steps of a load before and after its typed request.
    LatestRequest::Ticket beginLoad();
    ActivityListQuery queryNow() const;
    // False when a newer load overtook this one and it is not to be sent.
    bool stillToSend(LatestRequest::Ticket ticket) const;
    bool isLatest(LatestRequest::Ticket ticket) const { return m_latest.isLatest(ticket); }
    void keepTotal(int total) { m_total = total; }
    // A load that failed: logged once; its rows and total go (the subclass
    // drops its rows), so nothing older stands as the current page.
    void fail(const LoadFailure &failure, const QString &detail);
    void succeed() { m_failure.reset(); }
    void endLoad();
    virtual void dropRows() = 0;

    const CredentialService m_service;

private:
    const QLoggingCategory &m_log;
    const int m_pageSize;
    const OvertakenLoad m_overtaken;
    int m_page = 1;
    std::optional<int> m_sortColumnIndex;
    bool m_sortAscending = false;
    int m_total = 0;
    QString m_orderDirection = QStringLiteral("DESC");
    bool m_isLoading = false;
    QString m_search;
    std::optional<LoadFailure> m_failure;
    LatestRequest m_latest;
    // A newer change of the search field voids the wait of an older one.
    quint64 m_searchGeneration = 0;
};

// A check list whose rows are Items; fetchPage sends the service's request.
template<typename Item>
class VerificationActivityListVmOf : public VerificationActivityListVm
{
public:
    const QList<Item> &items() const { return m_items; }
    int rowCount() const override { return int(m_items.size()); }

    QCoro::Task<> getActivityList() override;

protected:
    using VerificationActivityListVm::VerificationActivityListVm;
    void dropRows() override { m_items.clear(); }

    // Runs on no member after its request: the list may be gone by then.
    virtual QCoro::Task<ActivityListPage<Item>> fetchPage(ServiceCredentials credentials,
                                                          ActivityListQuery query) const = 0;

private:
    QList<Item> m_items;
};

template<typename Item>
QCoro::Task<> VerificationActivityListVmOf<Item>::getActivityList()
{
    const LatestRequest::Ticket ticket = beginLoad();
    QPointer<VerificationActivityListVm> self(this);
    ActivityListQuery query = queryNow();

    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self || !stillToSend(ticket))
        co_return;
    const std::optional<QString> bizId = store->getBizId();
    std::optional<ServiceCredentials> credentials;
    if (bizId) {
        // Overlapping loads share one ask for a new pair (the step sees to it).
        const CredentialRequest request(m_service);
        credentials = co_await ServiceCredentialStep::obtain(request);
        if (!self || !stillToSend(ticket))
            co_return;
    }
    if (!bizId || !credentials) {
        if (!isLatest(ticket))
            co_return;
        // Nothing could be asked: the rows of the last load are not this page's.
        m_items.clear();
        fail(LoadFailure::credentialsMissing(), {});
        co_return;
    }

    query.bizId = *bizId;
    const ServiceCredentials sent = *credentials;
    const ActivityListPage<Item> reply = co_await fetchPage(sent, query);
    if (!self || !isLatest(ticket))
        co_return;
    if (reply.failure) {
        m_items.clear();
        fail(*reply.failure, reply.error);
        co_return;
    }
    m_items = reply.items;
    keepTotal(reply.total);
    succeed();
    endLoad();
}
