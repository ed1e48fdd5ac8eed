#include "credit_activity_list_vm.h"

#include "app/components/shared/amr_package/amr_paket.h"
#include "app/components/shared/datepicker/indonesian_dates.h"
#include "app/components/shared/file_downloader/file_downloader.h"
#include "app/components/shared/upload_form/credit_activity_look.h"
#include "data/api/repository/bank_sa_repository.h"
#include "system/services/app_local_storage.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

Q_LOGGING_CATEGORY(lcCreditActivityList, "talvyn.credit.list")

CreditActivityListVm::CreditActivityListVm(CreditBureau bureau, QObject *parent)
    : QObject(parent)
    , m_bureau(bureau)
{}

QCoro::Task<> CreditActivityListVm::getActivityList(int page)
{
    const LatestRequest::Ticket ticket = m_latest.begin();
    QPointer<CreditActivityListVm> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    m_bizId = store->getBizId();
    const std::optional<QString> bizId = m_bizId;
    const CredentialRequest request = CreditBureauApi::credentialRequest(m_bureau);
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!self)
        co_return;
    // Without the business or the service's credentials there is nothing to ask for.
    if (!bizId || !credentials) {
        if (m_latest.isLatest(ticket)) {
            Q_EMIT changed();
            Q_EMIT loadFailed();
        }
        co_return;
    }
    CreditBureauRepository repository(m_bureau);
    const ApiResult<CreditActivityListResponse> reply =
        co_await repository.getActivityList(*credentials, *bizId, page);
    if (!self || !m_latest.isLatest(ticket))
        co_return;
    const bool unreadable = !reply.error.isEmpty();
    if (unreadable)
        qCWarning(lcCreditActivityList) << "the session list did not decode:" << reply.error;
    if (reply.value && reply.value->payload) {
        const CreditPagePayload<CreditActivityDataDetail> &payload = *reply.value->payload;
        m_total = payload.total;
        QList<CreditActivityData> rows;
        rows.reserve(payload.data.size());
        for (const CreditActivityDataDetail &entry : payload.data)
            rows.append(rowOf(entry, m_bureau));
        m_activityList = rows;
    }
    Q_EMIT changed();
    if (unreadable)
        Q_EMIT loadFailed();
}

QCoro::Task<bool> CreditActivityListVm::refreshStatusActivity(QString analysisId,
                                                              QString packageLabel)
{
    const bool bankStatement = m_bureau == CreditBureau::bankStatement;
    // The Esensial partner offers no refresh: nothing to ask for.
    if (bankStatement && packageLabel == AmrPakets::displayName(AmrPaket::esensial))
        co_return false;
    QPointer<CreditActivityListVm> self(this);
    const CredentialRequest request = CreditBureauApi::credentialRequest(m_bureau);
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!self)
        co_return false;
    if (credentials && !bankStatement) {
        CreditBureauRepository repository(m_bureau);
        co_await repository.refreshStatusActivityList(*credentials, analysisId);
        if (!self)
            co_return false;
    } else if (credentials && packageLabel == AmrPakets::displayName(AmrPaket::komprehensif)) {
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
    QPointer<CreditActivityListVm> self(this);
    QPointer<QWidget> parent(dialogParent);
    const CredentialRequest request = CreditBureauApi::credentialRequest(m_bureau);
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!self)
        co_return;
    if (!credentials) {
        Q_EMIT saveFailed();
        co_return;
    }
    CreditBureauRepository repository(m_bureau);
    const std::optional<QByteArray> bytes =
        co_await repository.downloadExcelFile(*credentials, analysisId);
    if (!self)
        co_return;
    if (!bytes) {
        qCWarning(lcCreditActivityList, "could not fetch the Excel result");
        Q_EMIT saveFailed();
        co_return;
    }
    // Named when the bytes are here, not when the button was pressed.
    const QString fileName = excelFileName(m_bureau, AppClock::now().toLocalTime());
    FileDownloader::Dialog dialog;
    dialog.title = CreditActivityLook::of(m_bureau).excelDialogTitle.text();
    dialog.extensions = QStringList{QStringLiteral("xlsx")};
    QWidget *owner = parent.data();
    const FileDownloader::Result saved =
        co_await FileDownloader::downloadFileFromBytes(owner, *bytes, fileName, dialog);
    // The downloader logged the failed write.
    if (saved.outcome == FileDownloader::Outcome::failed && self)
        Q_EMIT saveFailed();
}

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

QString CreditActivityListVm::excelFileName(CreditBureau bureau, const QDateTime &at)
{
    return CreditActivityLook::of(bureau).excelFilePrefix +
           at.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".xlsx");
}
