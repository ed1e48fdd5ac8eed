/*
 * Loads the pages of the bank's report periods and downloads the ZIP archive of one period. Both
 * paths are coroutines that wait for the call context (credentials and bank code) and then ask the
 * repository. A list load also holds a ticket, so a reply overtaken by a later request or by the
 * end of the session is not applied. A usable reply becomes display rows through rowOf();
 * otherwise fail() drops the rows and total and keeps the reason. Either way changed() tells the
 * view to read the state again.
 */
#include "lbbpr_list_vm.h"

#include "app/components/shared/datepicker/indonesian_dates.h"
#include "app/components/shared/file_downloader/file_downloader.h"
#include "app/components/shared/lbbpr/lbbpr_call.h"
#include "app/components/shared/popup/toast_helper.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/state/session_scope.h"
#include "utils/page_rows.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <cmath>

Q_LOGGING_CATEGORY(lcLbbprList, "talvyn.lbbpr.list")

LbbprListVM::LbbprListVM(QObject *parent)
    : QObject(parent)
{
    SessionScope::onEnd(this, [this] { startAfresh(); });
}

void LbbprListVM::startAfresh()
{
    // The tickets go first: a load still waiting then fails its isLatest() check and cannot refill
    // the rows cleared below.
    m_latest.dropAll();
    m_bankCode.reset();
    m_page = 1;
    m_sortColumnIndex.reset();
    m_sortAscending = false;
    m_orderDirection = QStringLiteral("DESC");
    m_total.reset();
    m_rows.clear();
    m_failure.reset();
    Q_EMIT changed();
}

LbbprListVM &LbbprListVM::appWide()
{
    // Created on the first call and held by a plain pointer, so no destructor runs for it at
    // program exit, when the application object may already be gone.
    static auto *vm = new LbbprListVM;
    return *vm;
}

void LbbprListVM::setSort(int columnIndex, bool ascending)
{
    // Only the marks and the direction change here. Nothing is loaded and changed() is not
    // emitted, so the caller has to start a load with the new orderDirection() itself.
    m_sortColumnIndex = columnIndex;
    m_sortAscending = ascending;
    m_orderDirection = ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
}

// The direction is taken by value because the coroutine still needs it after its first wait, when
// a caller's temporary would be gone. The page and direction used are the arguments, not m_page
// and m_orderDirection.
QCoro::Task<> LbbprListVM::getLbbprList(QString orderDirection, int page)
{
    // Taken before the first wait, so the order of the calls counts and not the order of the
    // replies: if page 2 and then page 3 are requested and page 2 answers last, its ticket is no
    // longer the latest.
    const LatestRequest::Ticket ticket = m_latest.begin();
    QPointer<LbbprListVM> self(this);
    const std::optional<LbbprCallContext> context = co_await LbbprCall::prepare();
    if (!self)
        co_return;
    if (!context) {
        // An overtaken load stays silent, or its failure would wipe the rows of the newer one.
        if (m_latest.isLatest(ticket))
            fail(LoadFailure::credentialsMissing(), {});
        co_return;
    }
    m_bankCode = context->bankCode;
    LbbprRepository repository;
    const ApiResult<LbbprListResponse> reply = co_await repository.getListDataLbbpr(
        context->credentials, context->bankCode, orderDirection, page);
    // The pointer is tested first because m_latest is a member and must not be read once the view
    // model is gone.
    if (!self || !m_latest.isLatest(ticket))
        co_return;
    // A reply without a payload counts as a failure even when the call itself reported none.
    if (reply.failure.failed() || !reply.value || !reply.value->payload) {
        fail(LoadFailure::of(reply), reply.error);
        co_return;
    }
    m_failure.reset();
    const LbbprListResponse::Payload &payload = *reply.value->payload;
    m_total = payload.total;
    const QList<LbbprListDataDetail> entries = PageRows::of(payload.data, kPageSize, lcLbbprList());
    QList<LbbprListData> rows;
    rows.reserve(entries.size());
    for (const LbbprListDataDetail &entry : entries)
        rows.append(rowOf(entry));
    m_rows = rows;
    Q_EMIT changed();
}

void LbbprListVM::fail(const LoadFailure &failure, const QString &detail)
{
    failure.log(lcLbbprList(), "the report list", detail);
    m_failure = failure;
    m_total.reset();
    m_rows.clear();
    Q_EMIT changed();
    Q_EMIT loadFailed();
}

QCoro::Task<> LbbprListVM::downloadLbbprZip(int month, int year, QWidget *dialogParent)
{
    QPointer<LbbprListVM> self(this);
    QPointer<QWidget> parent(dialogParent);
    const std::optional<LbbprCallContext> context = co_await LbbprCall::prepare();
    if (!self || !context)
        co_return;
    m_bankCode = context->bankCode;
    LbbprRepository repository;
    const ByteDownloadReply reply =
        co_await repository.downloadLbbprZip(context->credentials, context->bankCode, month, year);
    // From here on no member is used: the bank code comes from the context and zipFileName() is
    // static, so the save can finish after the view model is gone.
    if (!reply.reply.ok || !reply.download) {
        const QString what = QStringLiteral("the ZIP archive");
        co_await FileDownloader::reportFetchFailure(parent, reply.reply, what);
        co_return;
    }
    const DownloadedBody bytes = reply.download->data;
    const QString fileName = zipFileName(year, month, context->bankCode);
    QWidget *owner = parent.data();
    const FileDownloader::Result saved =
        co_await FileDownloader::downloadFileFromBytes(owner, bytes, fileName);
    // The downloader logged the failed write; the user hears of it here.
    if (saved.outcome == FileDownloader::Outcome::failed && parent)
        ToastHelper::show(
            parent,
            AppCopy::instance().tr(QStringLiteral("service_linked_management.download_failed")));
}

LbbprListData LbbprListVM::rowOf(const LbbprListDataDetail &entry)
{
    LbbprListData row;
    row.month = int(entry.month.value_or(0));
    row.year = int(entry.year.value_or(0));
    row.periodLabel =
        (row.month >= 1 && row.month <= 12 ? IndonesianDates::monthName(row.month) : QString()) +
        QLatin1Char(' ') + QString::number(row.year);
    row.uploadedCount = entry.uploaded.value_or(0);
    // The default stands in only for an absent number. A 0 that was sent stays 0 and leads to 0 %
    // below. With 23 of 36 files the whole-number formula gives (4600 + 36) / 72 = 64; the result
    // is not capped, so 201 of 200 gives 101.
    row.totalRequired = entry.totalRequiredData.value_or(kDefaultTotalRequired);
    // Rounded half away from zero in whole numbers: in floating point 201 of 200
    // reads 100.4999..., which would round to a complete period. A period that
    // needs no file shows 0 % rather than dividing by zero.
    if (row.totalRequired > 0 && row.uploadedCount >= 0)
        row.progress = int((200 * row.uploadedCount + row.totalRequired) / (2 * row.totalRequired));
    else if (row.totalRequired != 0)
        row.progress = int(std::round(double(row.uploadedCount) / double(row.totalRequired) * 100));
    if (entry.updatedAt) {
        // The date as written: a late-evening UTC time stays on its own day.
        QDateTime at = QDateTime::fromString(*entry.updatedAt, Qt::ISODateWithMs);
        if (!at.isValid())
            at = QDateTime::fromString(*entry.updatedAt, Qt::ISODate);
        // A time that neither format can read leaves doneDate unset, just like an absent one.
        if (at.isValid())
            row.doneDate = IndonesianDates::format(at.date(), QStringLiteral("d MMMM yyyy"));
    }
    return row;
}

QString LbbprListVM::zipFileName(int year, int month, const QString &bankCode)
{
    // The bank code is filled in last, so a percent sign followed by a digit inside it cannot be
    // taken for one of the markers.
    return QStringLiteral("LBBPR_%1_%2_%3.zip").arg(year).arg(month).arg(bankCode);
}
