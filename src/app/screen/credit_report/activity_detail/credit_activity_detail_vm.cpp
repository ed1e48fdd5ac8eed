#include "credit_activity_detail_vm.h"

#include "app/components/shared/file_downloader/file_downloader.h"
#include "app/components/shared/upload_form/credit_activity_look.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

Q_LOGGING_CATEGORY(lcCreditActivityDetail, "talvyn.credit.detail")

CreditActivityDetailVm::CreditActivityDetailVm(CreditBureau bureau, QObject *parent)
    : QObject(parent)
    , m_bureau(bureau)
{}

void CreditActivityDetailVm::setAnalysisId(const QString &analysisId)
{
    if (analysisId == m_analysisId)
        return;
    m_analysisId = analysisId;
    m_total.reset();
    m_rows.clear();
    m_latest.dropAll();
    Q_EMIT changed();
}

QCoro::Task<> CreditActivityDetailVm::getActivityDetailList(int page)
{
    const LatestRequest::Ticket ticket = m_latest.begin();
    QPointer<CreditActivityDetailVm> self(this);
    const QString analysisId = m_analysisId;
    const CredentialRequest request = CreditBureauApi::credentialRequest(m_bureau);
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!self)
        co_return;
    if (!credentials) {
        if (m_latest.isLatest(ticket)) {
            Q_EMIT changed();
            Q_EMIT loadFailed();
        }
        co_return;
    }
    CreditBureauRepository repository(m_bureau);
    const ApiResult<CreditActivityDetailResponse> reply =
        co_await repository.getActivityDetail(*credentials, analysisId, page);
    if (!self || !m_latest.isLatest(ticket))
        co_return;
    const bool unreadable = !reply.error.isEmpty();
    if (unreadable)
        qCWarning(lcCreditActivityDetail) << "the file list did not decode:" << reply.error;
    if (reply.value && reply.value->payload) {
        const CreditPagePayload<CreditDetailDataDetail> &payload = *reply.value->payload;
        m_total = payload.total;
        QList<CreditActivityDetailData> rows;
        rows.reserve(payload.data.size());
        // Numbered by the page asked for, at the backend's fixed page size.
        int number = (page - 1) * kPageSize;
        for (const CreditDetailDataDetail &entry : payload.data)
            rows.append(rowOf(m_bureau, entry, ++number));
        m_rows = rows;
    }
    Q_EMIT changed();
    if (unreadable)
        Q_EMIT loadFailed();
}

QCoro::Task<>
CreditActivityDetailVm::downloadPdf(QString fileId, QString fileName, QWidget *dialogParent)
{
    QPointer<CreditActivityDetailVm> self(this);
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
        co_await repository.downloadPdfFile(*credentials, fileId);
    if (!self)
        co_return;
    if (!bytes) {
        qCWarning(lcCreditActivityDetail, "could not fetch the PDF result");
        Q_EMIT saveFailed();
        co_return;
    }
    FileDownloader::Dialog dialog;
    dialog.title = CreditActivityLook::of(m_bureau).pdfDialogTitle.text();
    dialog.extensions = QStringList{QStringLiteral("pdf")};
    QWidget *owner = parent.data();
    // The name is the backend's text: the downloader keeps it inside the folder chosen.
    const FileDownloader::Result saved =
        co_await FileDownloader::downloadFileFromBytes(owner, *bytes, fileName, dialog);
    // The downloader logged the failed write.
    if (saved.outcome == FileDownloader::Outcome::failed && self)
        Q_EMIT saveFailed();
}

CreditActivityDetailData
CreditActivityDetailVm::rowOf(CreditBureau bureau, const CreditDetailDataDetail &entry, int number)
{
    CreditActivityDetailData row;
    row.fileId = entry.fileId.value_or(QString());
    row.number = number;
    row.fileName = entry.fileName.value_or(CreditActivityLook::of(bureau).absentFileName);
    row.bankName = entry.bankName.value_or(QStringLiteral("-"));
    row.description = entry.description.value_or(QStringLiteral("-"));
    row.status = entry.status.value_or(QStringLiteral("unknown"));
    return row;
}
