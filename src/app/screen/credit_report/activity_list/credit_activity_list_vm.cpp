/*
 * Fetches one page of analysis sessions for one bureau and turns the entries into display rows. A
 * load takes a ticket, reads the business id and then the credentials, and asks for the page; its
 * answer is dropped if the object has gone or a newer load has begun. A good answer replaces the
 * total and the rows, while a failure goes to endLoad without touching them here. A refresh brings
 * no rows itself, so the caller has to load the page afterwards.
 */
#include "credit_activity_list_vm.h"

#include "app/components/shared/amr_package/amr_paket.h"
#include "app/components/shared/datepicker/indonesian_dates.h"
#include "app/components/shared/upload_form/credit_activity_look.h"
#include "data/api/repository/bank_sa_repository.h"
#include "system/services/app_local_storage.h"
#include "system/state/session_scope.h"
#include "utils/app_clock.h"
#include "utils/page_rows.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

Q_LOGGING_CATEGORY(lcCreditActivityList, "talvyn.credit.list")

CreditActivityListVm::CreditActivityListVm(CreditBureau bureau, QObject *parent)
    : CreditActivityPageVm(bureau, lcCreditActivityList(), "the session list", parent)
{
    // The view model outlives the page, so the rows of one session must be cleared before another
    // begins.
    SessionScope::onEnd(this, [this] { startAfresh(); });
}

void CreditActivityListVm::startAfresh()
{
    // Tickets go first: an answer still on its way then no longer counts as the latest and cannot
    // refill the list after it was cleared.
    m_latest.dropAll();
    setCurrentPage(1);
    m_total.reset();
    m_failure.reset();
    m_bizId.reset();
    m_activityList.clear();
    Q_EMIT changed();
}

QCoro::Task<> CreditActivityListVm::getActivityList(int page)
{
    // Taken before the first wait, so the order of the calls decides and not that of the answers.
    // If page 2 is asked for and then page 3, a late answer for page 2 is dropped.
    const LatestRequest::Ticket ticket = m_latest.begin();
    QPointer<CreditActivityListVm> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    m_bizId = store->getBizId();
    // A local copy, because startAfresh may reset the member while the credentials are awaited.
    const std::optional<QString> bizId = m_bizId;
    const std::optional<ServiceCredentials> credentials = co_await serviceCredentials();
    if (!self)
        co_return;
    // Without the business or the service's credentials there is nothing to ask for.
    if (!bizId || !credentials) {
        // The ticket is passed along because this path has not checked whether it is still the
        // latest.
        endWithoutRequest(ticket);
        co_return;
    }
    CreditBureauRepository repository(m_bureau);
    const ApiResult<CreditActivityListResponse> reply =
        co_await repository.getActivityList(*credentials, *bizId, page);
    if (!self || !m_latest.isLatest(ticket))
        co_return;
    // A reply without a value, or with a value but no payload, counts as a failure too, which is
    // what allows the plain dereference below.
    if (reply.failure.failed() || !reply.value || !reply.value->payload) {
        endLoad(LoadFailure::of(reply), reply.error);
        co_return;
    }
    const CreditPagePayload<CreditActivityDataDetail> &payload = *reply.value->payload;
    m_total = payload.total;
    const QList<CreditActivityDataDetail> entries =
        PageRows::of(payload.data, kPageSize, lcCreditActivityList());
    QList<CreditActivityData> rows;
    rows.reserve(entries.size());
    for (const CreditActivityDataDetail &entry : entries)
        rows.append(rowOf(entry, m_bureau));
    m_activityList = rows;
    endLoad(std::nullopt);
}

// False tells the caller that the package has no refresh. True does not mean that the backend has
// done it: the reply is not examined, and the screen reloads the page to see the status.
QCoro::Task<bool> CreditActivityListVm::refreshStatusActivity(QString analysisId,
                                                              QString packageLabel)
{
    const bool bankStatement = m_bureau == CreditBureau::bankStatement;
    // The Esensial partner offers no refresh: nothing to ask for.
    if (bankStatement && packageLabel == AmrPakets::displayName(AmrPaket::esensial))
        co_return false;
    QPointer<CreditActivityListVm> self(this);
    const std::optional<ServiceCredentials> credentials = co_await serviceCredentials();
    if (!self)
        co_return false;
    if (credentials && !bankStatement) {
        CreditBureauRepository repository(m_bureau);
        co_await repository.refreshStatusActivityList(*credentials, analysisId);
        if (!self)
            co_return false;
    } else if (credentials && packageLabel == AmrPakets::displayName(AmrPaket::komprehensif)) {
        // Chosen by the label rowOf wrote, which comes from the same displayName, so the
        // comparison holds. A bank statement with another label, such as kNoPackage, matches no
        // branch and sends nothing.
        BankSaRepository repository;
        co_await repository.refreshStatusActivityListKomprehensif(*credentials, analysisId);
        if (!self)
            co_return false;
    }
    Q_EMIT changed();
    co_return true;
}

QCoro::Task<> CreditActivityListVm::downloadExcel(QString analysisId, QWidget *dialogParent)
{
    ResultDownload download;
    download.request = &CreditBureauRepository::downloadExcelFile;
    download.id = analysisId;
    // Named when the bytes are here, not when the button was pressed.
    const CreditBureau bureau = m_bureau;
    download.fileName = [bureau] { return excelFileName(bureau, AppClock::now().toLocalTime()); };
    download.dialogTitle = CreditActivityLook::of(m_bureau).excelDialogTitle;
    download.extension = QStringLiteral("xlsx");
    download.what = "the Excel result";
    // Not a coroutine itself: it hands on the task of saveResult, and the caller awaits that one.
    return saveResult(std::move(download), dialogParent);
}

// Fields the backend left out become empty strings, so the table has no optionals to deal with.
// Bank statements gain a package label, which the refresh later needs; for the other bureaus the
// name is shortened.
CreditActivityData CreditActivityListVm::rowOf(const CreditActivityDataDetail &entry,
                                               CreditBureau bureau)
{
    CreditActivityData row;
    row.analysisId = entry.analysisId.value_or(QString());
    row.sessionId = entry.sessionId.value_or(QString());
    row.userName = entry.userName.value_or(QString());
    row.sessionName = entry.sessionName.value_or(QString());
    row.createdAt = entry.createdAt ? displayTime(*entry.createdAt) : QString();
    row.status = entry.status.value_or(QString());
    if (bureau == CreditBureau::bankStatement) {
        // The table cuts a long name on screen; the row keeps it whole.
        row.packageLabel = entry.package
                               ? AmrPakets::displayName(AmrPakets::fromCode(*entry.package))
                               : kNoPackage;
    } else {
        row.sessionName = shortName(row.sessionName);
    }
    return row;
}

// A name of exactly kNameLimit characters comes back whole. One character more and it is cut to
// kNameLimit, followed by three dots.
QString CreditActivityListVm::shortName(const QString &name)
{
    // Counted in characters, so a name is never cut inside a surrogate pair.
    const QList<uint> characters = name.toUcs4();
    if (characters.size() <= kNameLimit)
        return name;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()),
                             kNameLimit) +
           QStringLiteral("...");
}

// Text that cannot be parsed is returned as it came, so the row still shows something. As an
// example, 18:30 UTC on the 5th shows as 01:30 on the 6th, which is why the date is also taken
// from the shifted value.
QString CreditActivityListVm::displayTime(const QString &serverTime)
{
    QDateTime at = QDateTime::fromString(serverTime, Qt::ISODateWithMs);
    if (!at.isValid())
        return serverTime;
    // A fixed 7 hours on UTC: the bank's hours, whatever zone the machine is in.
    const QDateTime shown = at.toUTC().addSecs(7 * 3600);
    return QStringLiteral("%1 %2 %3 %4")
        .arg(shown.date().day())
        .arg(IndonesianDates::shortMonthName(shown.date().month()))
        .arg(shown.date().year())
        .arg(shown.time().toString(QStringLiteral("HH:mm")));
}

// The time is passed in, so the name depends on its arguments alone. Parts are padded with zeros:
// 09:05:07 ends the name in "_090507.xlsx", and names with one prefix sort by time.
QString CreditActivityListVm::excelFileName(CreditBureau bureau, const QDateTime &at)
{
    return CreditActivityLook::of(bureau).excelFilePrefix +
           at.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".xlsx");
}
