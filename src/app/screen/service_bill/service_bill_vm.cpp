/*
 * Keeps the state behind the invoice list and runs its three kinds of request: loading a page of
 * rows, uploading a payment proof and downloading an archive. Filters and sorting change the query
 * members and then start a load, which turns the answer into display rows or a failure and emits
 * changed(). Loads may overlap, so each takes a ticket and only the newest may write its result.
 * The requests are coroutines, and the object can be gone after a wait, so they look at a QPointer
 * to it before touching members again. The end of a session resets the list, query and proof
 * state.
 */
#include "service_bill_vm.h"

#include "app/components/internal/chart/line/line_chart_utils.h"
#include "app/components/shared/file_downloader/file_downloader.h"
#include "app/components/shared/file_picker/file_dialog_setup.h"
#include "app/components/shared/popup/toast_helper.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/services/app_local_storage.h"
#include "system/state/session_scope.h"
#include "utils/app_clock.h"
#include "utils/bool_notifier.h"
#include "utils/general_utils.h"
#include "utils/page_rows.h"
#include "utils/picked_file_notifier.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include "service_bill_status.h"

Q_LOGGING_CATEGORY(lcServiceBillVm, "talvyn.service_bill.vm")

namespace {

// A date of the list as written (no zone shift), or invalid.
QDateTime readDate(const QString &text)
{
    // Tries the forms in turn until one reads. A bare day such as 2024-05-01 ends as midnight of
    // that day.
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid()) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid())
            at = QDateTime(day, QTime(0, 0));
    }
    return at;
}

// The formatted date, or the text as received when it cannot be read, so one
// unreadable cell never hides the invoice.
QString dateText(const QString &text, QString (*format)(const QDateTime &))
{
    const QDateTime at = readDate(text);
    return at.isValid() ? format(at) : text;
}

QString extensionOf(const QString &name)
{
    // Only the last dot counts: "bill.v2.PDF" gives "pdf". A name without a dot, or ending in one,
    // gives an empty text, which contentTypeOf does not accept.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

} // namespace

ServiceBillVm::ServiceBillVm(QObject *parent)
    : QObject(parent)
    , m_isUploading(new BoolNotifier(false, this))
    , m_proofFile(new PickedFileNotifier(std::nullopt, this))
{
    // The object can outlive a session, so one session's rows, filters and token must not show up
    // in the next.
    SessionScope::onEnd(this, [this] { startAfresh(); });
}

ServiceBillVm::~ServiceBillVm() = default;

ServiceBillVm &ServiceBillVm::appWide()
{
    // Created on the first call, without a parent, and never deleted.
    static auto *vm = new ServiceBillVm;
    return *vm;
}

ServiceBillVm::ServiceBillListData ServiceBillVm::rowOf(const ServiceBillHistory &invoice)
{
    ServiceBillListData row;
    row.id = invoice.id;
    row.invoiceNumber = invoice.invoiceNumber;
    row.period = dateText(invoice.period, &LineChartUtils::formatDateTimeMonthYearIndoShort);
    row.publishedDate =
        dateText(invoice.publishedDate, &LineChartUtils::formatDateMonthYearIndoShort);
    row.dueDate = dateText(invoice.dueDate, &LineChartUtils::formatDateMonthYearIndoShort);
    row.status = invoice.status;
    row.grandTotal =
        QStringLiteral("Rp ") + LineChartUtils::formatThousand(double(invoice.grandTotal));
    if (invoice.paymentProofPath && !invoice.paymentProofPath->isEmpty()) {
        // The helper returns a notifier that is ours to delete. Only its value is wanted, so the
        // notifier goes at the end of this block. A missing or empty path leaves the row without a
        // proof file.
        const std::unique_ptr<PickedFileNotifier> proof(
            GeneralUtils::createFileNotifierFromUrl(*invoice.paymentProofPath));
        row.paymentProofFile = proof->value();
    }
    return row;
}

QCoro::Task<> ServiceBillVm::doLoad(QString ordering, std::optional<QString> orderBy, bool sorting)
{
    // Taken before the first wait, so tickets follow the order of the calls, not the order in
    // which answers arrive.
    const LatestRequest::Ticket ticket = m_latest.begin();
    QPointer<ServiceBillVm> self(this);
    // A sort leaves the loading flag alone, and the present rows stay until its answer comes.
    if (!sorting) {
        m_isLoading = true;
        Q_EMIT changed();
    }
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    m_bizId = store->getBizId();
    m_accessToken = store->getAccessToken();
    std::optional<LoadFailure> failure;
    QString detail;
    // The failure is set only for a business id without a token. With no business id at all, no
    // request goes out and the rows stay as they are.
    if (m_bizId && !m_accessToken) {
        failure = LoadFailure::credentialsMissing();
    } else if (m_bizId) {
        // Several statuses travel as one text, such as "UNPAID,LATE". An empty selection sends no
        // status filter rather than an empty one.
        const std::optional<QString> statusFilter =
            m_selectedStatuses.isEmpty()
                ? std::nullopt
                : std::optional<QString>(m_selectedStatuses.join(QLatin1Char(',')));
        // Whatever is not exactly "ASC" is sent as "DESC".
        const QString sent =
            ordering == QLatin1String("ASC") ? QStringLiteral("ASC") : QStringLiteral("DESC");
        // Copies held by the coroutine: the members may be reset or changed while the request is
        // under way.
        const QString bizId = *m_bizId;
        const QString token = *m_accessToken;
        const int page = m_currentPage;
        const std::optional<QString> year = m_selectedYear;
        const ApiResult<ServiceBillListResponse> answer = co_await m_repository.getServiceBillList(
            bizId, page, sent, orderBy, year, statusFilter, token);
        // The pointer is tested first, because m_latest is itself a member of the object that may
        // be gone.
        if (!self || !m_latest.isLatest(ticket))
            co_return;
        if (!answer.failure.failed() && answer.value && answer.value->data) {
            const QList<ServiceBillHistory> invoices =
                PageRows::of(answer.value->data->histories,
                             ServiceBillRepository::kListPageSize,
                             lcServiceBillVm());
            QList<ServiceBillListData> rows;
            for (const ServiceBillHistory &invoice : invoices)
                rows.append(rowOf(invoice));
            m_totalData = answer.value->data->total;
            m_serviceBillList = rows;
        } else {
            failure = LoadFailure::of(answer);
            detail = answer.error;
        }
    }
    // Also covers the paths that sent no request: a newer load may have begun during the wait for
    // the storage.
    if (!m_latest.isLatest(ticket))
        co_return;
    // A load that failed (a sort too) shows why, never the rows of an older load.
    m_failure = failure;
    if (failure) {
        failure->log(lcServiceBillVm(), "the invoice list", detail);
        m_serviceBillList.clear();
        m_totalData = 0;
    }
    // Only the newest load gets here. If it is a sort that overtook a plain load, it also lowers
    // the flag that load had raised, since the overtaken one returns early.
    m_isLoading = false;
    Q_EMIT changed();
}

QCoro::Task<> ServiceBillVm::getServiceBillList(QString ordering, std::optional<QString> orderBy)
{
    co_await doLoad(std::move(ordering), std::move(orderBy), false);
}

void ServiceBillVm::startLoad()
{
    // The task is not awaited: it runs up to its first wait, then control returns here and the
    // rest follows from the event loop.
    getServiceBillList(m_ordering, m_orderBy);
}

void ServiceBillVm::onSort(int columnIndex, bool ascending)
{
    // A second click on the same column flips the direction and ignores the argument. Column 2
    // with ascending true gives published_date ASC; column 2 again gives DESC, whatever is passed.
    if (m_sortColumnIndex == columnIndex) {
        m_sortAscending = !m_sortAscending;
    } else {
        m_sortColumnIndex = columnIndex;
        m_sortAscending = ascending;
    }
    m_ordering = m_sortAscending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    switch (columnIndex) {
    case 1:
        m_orderBy = QStringLiteral("period");
        break;
    case 2:
        m_orderBy = QStringLiteral("published_date");
        break;
    case 3:
        m_orderBy = QStringLiteral("due_date");
        break;
    // Other columns have no sort field, so the direction is sent without one.
    default:
        m_orderBy.reset();
    }
    // The page number is kept, unlike with the filters.
    doLoad(m_ordering, m_orderBy, true);
    Q_EMIT changed();
}

void ServiceBillVm::applyYearFilter(std::optional<QString> year)
{
    m_selectedYear = std::move(year);
    // The page in view may not exist in the newly filtered list.
    m_currentPage = 1;
    startLoad();
    Q_EMIT changed();
}

void ServiceBillVm::applyStatusFilter(QStringList statuses)
{
    m_selectedStatuses = std::move(statuses);
    m_currentPage = 1;
    startLoad();
    Q_EMIT changed();
}

void ServiceBillVm::resetFilters()
{
    // Clears the choices but starts no load, and leaves the sort as it is.
    m_selectedYear.reset();
    m_selectedStatuses.clear();
    m_currentPage = 1;
    Q_EMIT changed();
}

void ServiceBillVm::startAfresh()
{
    // An answer still on its way belongs to the old session and must not fill the list again after
    // this reset.
    m_latest.dropAll();
    m_bizId.reset();
    m_accessToken.reset();
    m_currentPage = 1;
    m_sortColumnIndex.reset();
    m_sortAscending = false;
    m_totalData = 0;
    m_ordering = QStringLiteral("DESC");
    m_orderBy.reset();
    // The dropped load returns before its own line that lowers this flag, so it has to be lowered
    // here.
    m_isLoading = false;
    m_failure.reset();
    m_proofFailure = ApiFailure();
    m_selectedYear.reset();
    m_selectedStatuses.clear();
    m_serviceBillList.clear();
    m_fileErrors.clear();
    m_proofFile->setValue(std::nullopt);
    Q_EMIT changed();
}

QList<std::pair<QString, QString>> ServiceBillVm::getStatusList() const
{
    QList<std::pair<QString, QString>> options;
    // The code goes into the query and the translated name is for display; names are looked up
    // afresh on each call.
    for (const InvoiceStatusLook &look : InvoiceStatus::all())
        options.append({look.code, AppCopy::instance().tr(look.nameKey)});
    return options;
}

QStringList ServiceBillVm::yearOptions()
{
    // Newest first, counted from the current local year: in 2024 the list runs 2024, 2023 and so
    // on, kYearOptions entries long.
    const int year = AppClock::now().toLocalTime().date().year();
    QStringList years;
    for (int i = 0; i < kYearOptions; ++i)
        years << QString::number(year - i);
    return years;
}

QString ServiceBillVm::contentTypeOf(const QString &extension)
{
    // This is also the list of accepted proof types: an empty result makes validateFile report
    // "extension".
    const QString lower = extension.toLower();
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (lower == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (lower == QLatin1String("pdf"))
        return QStringLiteral("application/pdf");
    return {};
}

bool ServiceBillVm::validateFile(const PickedFile &file)
{
    // The errors are collected rather than stopping at the first, so one file can have both
    // "extension" and "size". A file without a path skips the disk checks and is judged by its
    // recorded size.
    m_fileErrors.clear();
    if (contentTypeOf(extensionOf(file.fileName)).isEmpty())
        m_fileErrors.append({QStringLiteral("extension")});
    // The size the upload will send: the file as it is now, not as it was picked.
    qint64 size = file.size;
    if (file.path) {
        const QFileInfo info(*file.path);
        if (!info.isFile() || !info.isReadable())
            m_fileErrors.append({QStringLiteral("unreadable")});
        else
            size = info.size();
    }
    // A file of exactly kMaxProofBytes still passes.
    if (size > kMaxProofBytes)
        m_fileErrors.append({QStringLiteral("size")});
    // Emptied since the pick: nothing to send, and the bill would read as paid.
    if (file.path && size == 0)
        m_fileErrors.append({QStringLiteral("empty")});
    Q_EMIT changed();
    return m_fileErrors.isEmpty();
}

QCoro::Task<bool> ServiceBillVm::uploadProof(QString invoiceId)
{
    QPointer<ServiceBillVm> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return false;
    const std::optional<QString> token = store->getAccessToken();
    const std::optional<QString> bizId = store->getBizId();
    const std::optional<PickedFile> file = m_proofFile->value();
    // A proof without a local path has nothing to send, so this ends before the uploading flag is
    // raised.
    if (!file || !file->path || !token || !bizId)
        co_return false;
    // The bare name: the folders of the path stay on this machine.
    const QString name = QFileInfo(*file->path).fileName();
    const QString contentType = contentTypeOf(extensionOf(name));
    m_proofFailure = ApiFailure();
    // From here on, each return with the object still alive must lower this flag first.
    m_isUploading->setValue(true);
    Q_EMIT changed();
    // validateFile judges the picked file's name, while the content type comes from the name in
    // the path. The two can differ, so both are tested.
    if (!validateFile(*file) || contentType.isEmpty()) {
        m_isUploading->setValue(false);
        Q_EMIT changed();
        co_return false;
    }
    MultipartForm form;
    form.addFile(QStringLiteral("file"), *file->path, name, contentType);
    const QString bizIdText = *bizId;
    const QString tokenText = *token;
    const ApiResult<ServiceBillUploadProofResponse> answer =
        co_await m_repository.uploadPaymentProof(bizIdText, form, invoiceId, tokenText);
    if (!self)
        co_return false;
    // Success needs the record in the answer, not just the absence of a failure.
    const bool taken = answer.value && answer.value->data;
    if (!taken) {
        m_proofFailure = answer.failure;
        // A success without the record is an answer that did not read.
        if (!m_proofFailure.failed())
            m_proofFailure.kind = ApiFailure::Kind::unreadable;
    }
    m_isUploading->setValue(false);
    Q_EMIT changed();
    co_return taken;
}

QString ServiceBillVm::defaultZipName()
{
    // Local time to the second, for example Bill_20240305_142530.zip.
    return QStringLiteral("Bill_") +
           AppClock::now().toLocalTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
           QStringLiteral(".zip");
}

QCoro::Task<> ServiceBillVm::downloadZip(QString invoiceId, QWidget *dialogParent)
{
    QPointer<ServiceBillVm> self(this);
    // The widget may close during the waits; this pointer then turns null instead of dangling.
    QPointer<QWidget> parent(dialogParent);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    m_bizId = store->getBizId();
    m_accessToken = store->getAccessToken();
    // Only the token is needed here; without one nothing is fetched and no message is shown.
    if (!m_accessToken) {
        Q_EMIT changed();
        co_return;
    }
    const QString token = *m_accessToken;
    const ByteDownloadReply reply = co_await m_repository.downloadZipFile(invoiceId, token);
    if (!self)
        co_return;
    const std::optional<ByteDownload> &archive = reply.download;
    if (reply.reply.ok && archive) {
        // The server's name for the archive comes first, the dated one is the fallback. Either is
        // sanitized before it reaches the dialog title and the file name.
        QString name = GeneralUtils::extractFilenameFromHeaders(archive->headers);
        if (name.isEmpty())
            name = defaultZipName();
        name = GeneralUtils::sanitizeFilename(name);
        QWidget *owner = parent.data();
        const DownloadedBody bytes = archive->data;
        FileDownloader::Dialog dialog;
        dialog.title = FileDialogSetup::saveTitleFor(name);
        dialog.extensions = QStringList{QStringLiteral("zip")};
        const FileDownloader::Result saved =
            co_await FileDownloader::downloadFileFromBytes(owner, bytes, name, dialog);
        // The downloader logged the failed write.
        if (saved.outcome == FileDownloader::Outcome::failed) {
            // Touches only the parent and the shared copy, not members, so the message appears
            // even if this object went away while the dialog was open. Outcomes other than failed
            // stay silent.
            if (parent)
                ToastHelper::show(parent,
                                  AppCopy::instance().tr(QStringLiteral(
                                      "service_usage.service_bill.list.download_failed")));
        }
        if (!self)
            co_return;
    } else {
        // A reply that is ok but carries no archive is reported here as well.
        const QString what = QStringLiteral("the invoice archive");
        co_await FileDownloader::reportFetchFailure(parent, reply.reply, what);
        if (!self)
            co_return;
    }
    Q_EMIT changed();
}
