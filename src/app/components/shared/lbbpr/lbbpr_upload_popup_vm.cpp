/*
 * Keeps the state behind the LBBPR upload popup and runs its two kinds of request: fetching a
 * period's file list and sending a batch of files. Both are coroutines on this object, so after a
 * wait they look whether it still exists before touching it. A list answer passes a ticket check,
 * an upload's outcome a session check, before it is stored. Results go into members and are
 * announced with changed(). A running upload is also registered with UploadUnderWay, and its stop
 * handle is kept in a list so that it can be cut off from outside the coroutine.
 */
#include "lbbpr_upload_popup_vm.h"

#include "app/components/shared/load_failure.h"

#include "app/components/shared/datepicker/indonesian_dates.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/lbbpr/lbbpr_call.h"
#include "data/model/response/lbbpr/lbbpr_file_status.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/services/app_local_storage.h"
#include "system/services/mixpanel_helper.h"
#include "system/state/session_scope.h"
#include "system/state/upload_under_way.h"
#include "utils/ordered_json_object.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcLbbprUpload, "talvyn.lbbpr.upload")

namespace {

// Takes the later of the last slash and the last backslash, so both path styles work: "C:\a/b.txt"
// gives "b.txt". With no separator both searches give -1, and mid(0) returns the whole text.
QString fileNameOf(const QString &path)
{
    return path.mid(
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
}

} // namespace

LbbprUploadPopupVM::LbbprUploadPopupVM(QObject *parent)
    : QObject(parent)
    , m_periodController(new TextEditingController(QString(), this))
{
    SessionScope::onEnd(this, [this] { startAfresh(); });
}

// Leaves m_uploading and m_stops alone: an upload still in flight lowers the count and drops its
// own entry when its request ends, so resetting them here would make the count go below zero.
void LbbprUploadPopupVM::startAfresh()
{
    // Outdates the tickets of fetches in flight first, so that none of them can fill the cleared
    // fields again.
    m_latestFetch.dropAll();
    m_periodController->clear();
    m_uploaded = 0;
    m_totalFiles = 0;
    m_bankCode.reset();
    m_alertMessage.reset();
    m_uploadErrors.clear();
    m_uploadFailure.reset();
    m_lbbprFiles.clear();
    m_listFailure.reset();
    Q_EMIT changed();
}

LbbprUploadPopupVM::~LbbprUploadPopupVM() = default;

LbbprUploadPopupVM &LbbprUploadPopupVM::appWide()
{
    // Built on the first call. Only the pointer is static and no parent is given, so no destructor
    // runs for the object at program exit.
    static auto *vm = new LbbprUploadPopupVM;
    return *vm;
}

QString LbbprUploadPopupVM::periodText(const QDate &date)
{
    return IndonesianDates::format(date, QStringLiteral("MMMM, yyyy"));
}

// Reverses periodText() with the same month names, ignoring case and outer blanks: "maret, 2025"
// splits into "maret" and "2025", matches month 3 and gives 1 March 2025. The day is always 1, as
// only month and year count. The separator must be a comma with a blank; "Maret 2025" is one part
// and gives nothing.
std::optional<QDate> LbbprUploadPopupVM::parsePeriod(const QString &text)
{
    const QStringList parts = text.trimmed().split(QStringLiteral(", "));
    if (parts.size() != 2)
        return std::nullopt;
    bool ok = false;
    const int year = parts.at(1).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    for (int month = 1; month <= 12; ++month) {
        if (IndonesianDates::monthName(month).compare(parts.at(0).trimmed(), Qt::CaseInsensitive) ==
            0)
            return QDate(year, month, 1);
    }
    return std::nullopt;
}

// The order of the two checks is the priority: one queued file among ten successful ones still
// gives the ongoing notice. An empty list, or one with other statuses only, gives no key.
std::optional<QString> LbbprUploadPopupVM::alertKeyFor(const QList<LbbprFileListData> &files)
{
    const auto any = [&files](std::initializer_list<QLatin1StringView> statuses) {
        return std::any_of(files.begin(), files.end(), [&](const LbbprFileListData &file) {
            return std::find(statuses.begin(), statuses.end(), file.status) != statuses.end();
        });
    };
    if (any({LbbprFileStatus::pendingUpload, LbbprFileStatus::queued}))
        return QStringLiteral("lbbpr_upload_popup.alert_notification_ongoing_upload");
    if (any({LbbprFileStatus::successUpload}))
        return QStringLiteral("lbbpr_upload_popup.alert_notification_tutorial_update");
    return std::nullopt;
}

// Goes through the weak handles; one whose upload has already let go of it locks to null and is
// skipped.
void LbbprUploadPopupVM::stopUploads()
{
    // A copy: a stop resumes its upload, which drops its entry.
    const QList<std::weak_ptr<RequestStop>> stops = m_stops;
    for (const std::weak_ptr<RequestStop> &kept : stops) {
        if (const std::shared_ptr<RequestStop> stop = kept.lock())
            stopRun(stop);
    }
}

// Both stopUploads() and the UploadUnderWay callback end here. A handle that has left the list or
// was stopped before is ignored, so an upload is counted once in m_stopsTaken however often it is
// asked to stop.
void LbbprUploadPopupVM::stopRun(const std::shared_ptr<RequestStop> &stop)
{
    // Still listed: its request has not ended yet.
    const bool underWay = std::any_of(
        m_stops.begin(), m_stops.end(), [&stop](const auto &kept) { return kept.lock() == stop; });
    if (!underWay || stop->isStopped())
        return;
    // Counted before the stop, because stop() can resume the upload's coroutine at once, and
    // whatever runs from there should already see the new count.
    ++m_stopsTaken;
    stop->stop();
}

QString LbbprUploadPopupVM::stoppedText(const QString &period)
{
    return AppCopy::instance()
        .tr(QStringLiteral("lbbpr_upload_popup.upload_failure.stopped"))
        .replace(QStringLiteral("[Period]"), period);
}

void LbbprUploadPopupVM::clearUploadErrors()
{
    m_uploadErrors.clear();
    m_uploadFailure.reset();
}

QCoro::Task<> LbbprUploadPopupVM::getLbbprFileList(int month, int year)
{
    // The ticket is drawn before the first wait, so the order of the calls decides which fetch is
    // the latest, not the order in which their credentials or answers arrive.
    const LatestRequest::Ticket ticket = m_latestFetch.begin();
    QPointer<LbbprUploadPopupVM> self(this);
    const std::optional<LbbprCallContext> context = co_await LbbprCall::prepare();
    if (!self)
        co_return;
    if (!context) {
        // An outdated fetch stays silent, since its failure would wipe the rows of the newer one.
        if (m_latestFetch.isLatest(ticket))
            failList(LoadFailure::credentialsMissing(), {});
        co_return;
    }
    m_bankCode = context->bankCode;
    LbbprRepository repository;
    const ApiResult<LbbprFileListResponse> reply =
        co_await repository.getListLbbprFile(context->credentials, context->bankCode, month, year);
    if (!self || !m_latestFetch.isLatest(ticket))
        co_return;
    if (reply.failure.failed() || !reply.value || !reply.value->payload) {
        failList(LoadFailure::of(reply), reply.error);
        co_return;
    }
    const LbbprFileListResponse::Payload &payload = *reply.value->payload;
    // Rows are gathered in a local list and stored after the loop, so an answer with one bad row
    // never leaves half of its files in the members.
    QList<LbbprFileListData> files;
    for (const LbbprFileListDetail &entry : payload.data) {
        // A row without its name or status makes the answer unusable.
        if (!entry.fileName || !entry.status) {
            failList(LoadFailure::of(ApiResult<LbbprFileListResponse>()),
                     QStringLiteral("a file without its name or status"));
            co_return;
        }
        files.append({*entry.fileName, *entry.status});
    }
    m_listFailure.reset();
    m_uploaded = payload.uploaded;
    m_totalFiles = payload.totalFiles;
    m_lbbprFiles = files;
    const std::optional<QString> key = alertKeyFor(files);
    m_alertMessage = key ? std::optional(AppCopy::instance().tr(*key)) : std::nullopt;
    Q_EMIT changed();
}

void LbbprUploadPopupVM::failList(const LoadFailure &failure, const QString &detail)
{
    failure.log(lcLbbprUpload(), "the period's file list", detail);
    // Another period's files, or this one's from an earlier visit, are not the
    // answer: nothing is shown as current.
    m_listFailure = failure;
    m_lbbprFiles.clear();
    // Null means unknown, which differs from the 0 a fresh state starts with.
    m_uploaded.reset();
    m_totalFiles.reset();
    m_alertMessage.reset();
    // The state is complete before either signal goes out, and changed() comes first, so a
    // listener of listLoadFailed() finds listFailure() set.
    Q_EMIT changed();
    Q_EMIT listLoadFailed();
}

// Runs in stages: stored business data, checks of the period and files, service access, the
// request, then the outcome. A stage that fails before the request sets m_uploadFailure and
// returns false. Once the request has been sent the result is true, even if it was stopped or
// refused, because the server's list may have changed.
QCoro::Task<bool> LbbprUploadPopupVM::updateLbbprFiles(QStringList paths)
{
    QPointer<LbbprUploadPopupVM> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return false;
    const std::optional<QString> bankCode = store->getBankCode();
    const std::optional<QString> bizName = store->getBizName();
    // The last upload's result goes away before the checks, so that an early return shows its own
    // reason and no old rejections beside it.
    m_uploadErrors.clear();
    m_uploadFailure.reset();
    Q_EMIT changed();
    if (!bankCode || !bizName || bizName->isEmpty()) {
        qCWarning(lcLbbprUpload, "no bank code or business name stored: nothing uploaded");
        m_uploadFailure =
            AppCopy::instance().tr(QStringLiteral("lbbpr_upload_popup.upload_failure.no_business"));
        Q_EMIT changed();
        co_return false;
    }
    m_bankCode = bankCode;

    const std::optional<QDate> period = parsePeriod(m_periodController->text());
    const QString pageName = QString::fromLatin1(kPageName);
    const QString eventName = QString::fromLatin1(kEventName);
    // A folder, or a file that cannot be read, would make the request fail
    // half-way; the batch is refused before anything is sent. The event names
    // the file, never its folder.
    QString localFailure;
    QString unreadable;
    QString empty;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable()) {
            unreadable = fileNameOf(path);
            localFailure = QStringLiteral("cannot read the file to upload: ") + unreadable;
            break;
        }
        // An empty file has nothing to upload; the server would take it as sent.
        if (info.size() == 0) {
            empty = fileNameOf(path);
            localFailure = QStringLiteral("the file to upload is empty: ") + empty;
            break;
        }
    }
    if (!period)
        localFailure = QStringLiteral("the period is not a month");

    const std::optional<LbbprCallContext> context = co_await LbbprCall::prepare();
    if (!self)
        co_return false;
    if (!context) {
        qCWarning(lcLbbprUpload, "no LBBPR app id or signature pair: nothing uploaded");
        m_uploadFailure =
            AppCopy::instance().tr(QStringLiteral("lbbpr_upload_popup.upload_failure.no_access"));
        Q_EMIT changed();
        co_return false;
    }
    // Local faults found above are reported only after the access check, so missing access is told
    // first when both apply. They are also recorded as an event, unlike the two earlier refusals.
    if (!localFailure.isEmpty()) {
        qCWarning(lcLbbprUpload).noquote() << localFailure;
        if (!unreadable.isEmpty())
            m_uploadFailure =
                AppCopy::instance()
                    .tr(QStringLiteral("lbbpr_upload_popup.upload_failure.unreadable"))
                    .replace(QStringLiteral("[FileName]"), unreadable);
        else if (!empty.isEmpty())
            m_uploadFailure = AppCopy::instance()
                                  .tr(QStringLiteral("file_empty"))
                                  .replace(QStringLiteral("{name}"), empty);
        else
            m_uploadFailure =
                AppCopy::instance().tr(QStringLiteral("lbbpr_upload_popup.upload_failure.failed"));
        OrderedJsonObject properties;
        properties.insert(QStringLiteral("error"), localFailure);
        co_await MixpanelHelper::trackUserEvent(eventName, properties, pageName);
        if (self)
            Q_EMIT changed();
        co_return false;
    }

    // The period holds a value here: without one localFailure was set and the method has returned.
    // The bank code and business name were checked at the top.
    const MultipartForm form =
        LbbprRepository::uploadForm(period->month(), period->year(), *bankCode, *bizName, paths);
    LbbprRepository repository;
    // Remembered before the request and compared after it, to tell whether the session that sent
    // the files has ended meanwhile.
    const quint64 session = SessionScope::ended();
    // The upload under way while its request runs: leaving the window asks
    // about it by its period, and a stop cuts the request off.
    const auto stop = std::make_shared<RequestStop>();
    const QString periodName = m_periodController->text();
    const int total = int(paths.size());
    // Serves as the key that begins and ends this upload in UploadUnderWay, so that uploads
    // running side by side stay apart. As a child of this object it goes when the view model does.
    auto *run = new QObject(this);
    UploadUnderWay::begin(
        run,
        [periodName, total] {
            UploadUnderWay::Progress progress{periodName, 0, total};
            progress.inOneRequest = true;
            return progress;
        },
        [this, stop] { stopRun(stop); });
    // The list holds the handle weakly; this coroutine and the callback above own it.
    m_stops.append(stop);
    ++m_uploading;
    const ApiResult<UploadLbbprFileResponse> reply =
        co_await repository.uploadLbbprFile(context->credentials, form, stop);
    if (!self)
        co_return true;
    // This clean-up comes before the session check, because the count, the list and the
    // registration must be undone for every upload that ends, also one whose outcome is then
    // dropped.
    --m_uploading;
    m_stops.removeIf([&stop](const std::weak_ptr<RequestStop> &kept) {
        return kept.expired() || kept.lock() == stop;
    });
    UploadUnderWay::end(run);
    delete run;
    if (session != SessionScope::ended())
        co_return true;

    OrderedJsonObject properties;
    QList<LbbprUploadedFileErrorListData> errors;
    std::optional<QString> failure;
    // Asked first, so that a cut-off request is reported as stopped by the user, whatever error
    // its reply carries.
    if (stop->isStopped()) {
        properties.insert(QStringLiteral("error"), QStringLiteral("stopped by the user"));
        failure = QStringLiteral("stopped by the user");
    } else if (!reply.error.isEmpty()) {
        properties.insert(QStringLiteral("error"), reply.error);
        failure = reply.error;
    } else if (!reply.value || !reply.value->data) {
        properties.insert(QStringLiteral("error"), QStringLiteral("API response or data is null"));
        failure = QStringLiteral("the upload was refused or its answer was empty");
    } else {
        QJsonArray successful;
        QJsonArray failed;
        QString unusable;
        // Sorts the outcomes by status. With one successful, one pending and one failed entry the
        // counts are 2 and 1. An entry with another status or none lands in neither list, so the
        // two counts can add up to less than totalFilesInBatch.
        for (const UploadLbbprFileDataDetail &entry : *reply.value->data) {
            const QString status = entry.status.value_or(QString());
            const bool ok = status == LbbprFileStatus::successUpload ||
                            status == LbbprFileStatus::pendingUpload;
            const bool rejected = status == LbbprFileStatus::failedUpload;
            if ((ok || rejected) && !entry.fileName) {
                unusable = QStringLiteral("an upload outcome has no fileName");
                break;
            }
            if (ok)
                successful.append(*entry.fileName);
            if (rejected) {
                failed.append(*entry.fileName);
                // The error code is the last part of the translation key; an entry without a code
                // uses the key ending in "null".
                const QString key = QStringLiteral("lbbpr_upload_popup.upload_error.") +
                                    entry.errorCode.value_or(QStringLiteral("null"));
                errors.append({*entry.fileName, AppCopy::instance().tr(key)});
            }
        }
        if (!unusable.isEmpty()) {
            properties.insert(QStringLiteral("error"), unusable);
            failure = unusable;
            // Rejections read before the unusable entry are dropped, so the popup does not show a
            // partial list beside the failure.
            errors.clear();
        } else {
            properties.insert(QStringLiteral("lbbprPeriodMonth"), period->month());
            properties.insert(QStringLiteral("lbbprPeriodYear"), period->year());
            properties.insert(QStringLiteral("totalFilesInBatch"), int(paths.size()));
            properties.insert(QStringLiteral("successfulUploadCount"), int(successful.size()));
            properties.insert(QStringLiteral("failedUploadCount"), int(failed.size()));
            properties.insert(QStringLiteral("successfulFileNames"), successful);
            properties.insert(QStringLiteral("failedFileNames"), failed);
        }
    }
    if (failure)
        qCWarning(lcLbbprUpload).noquote() << "the LBBPR upload failed:" << *failure;
    co_await MixpanelHelper::trackUserEvent(eventName, properties, pageName);
    // The session can also end while the event is being recorded, hence the second check before
    // anything is stored.
    if (!self || session != SessionScope::ended())
        co_return true;
    // A success stores an empty list and leaves m_uploadFailure as it was cleared at the start.
    // Files rejected one by one are listed here and do not make the upload fail as a whole.
    m_uploadErrors = errors;
    // Told by its cause (a refusal's reason, no access, no answer, an
    // untrusted certificate), not a bare "failed"; an answer that may have
    // been taken keeps the plain word.
    const ApiFailure why = reply.failure;
    if (stop->isStopped())
        m_uploadFailure = stoppedText(periodName);
    else if (failure)
        m_uploadFailure = why.failed() && !why.mayHaveBeenTaken()
                              ? failureText(why, FailureUse::submission)
                              : AppCopy::instance().tr(
                                    QStringLiteral("lbbpr_upload_popup.upload_failure.failed"));
    Q_EMIT changed();
    co_return true;
}
