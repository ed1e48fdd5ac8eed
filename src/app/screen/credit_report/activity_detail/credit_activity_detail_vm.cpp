/*
 * Loads a session's files one page at a time and hands a file's PDF result to the shared download
 * code. A load takes a ticket, waits for credentials and then for the reply, and applies the
 * result only while its ticket is the latest. The session has to be set before loading, because
 * the load copies the id when it starts.
 */
#include "credit_activity_detail_vm.h"

#include "app/components/shared/upload_form/credit_activity_look.h"
#include "utils/page_rows.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

Q_LOGGING_CATEGORY(lcCreditActivityDetail, "talvyn.credit.detail")

CreditActivityDetailVm::CreditActivityDetailVm(CreditBureau bureau, QObject *parent)
    : CreditActivityPageVm(bureau, lcCreditActivityDetail(), "the file list", parent)
{}

void CreditActivityDetailVm::setAnalysisId(const QString &analysisId)
{
    // Reopening the same session keeps its rows and emits nothing.
    if (analysisId == m_analysisId)
        return;
    m_analysisId = analysisId;
    m_total.reset();
    m_failure.reset();
    m_rows.clear();
    m_latest.dropAll();
    Q_EMIT changed();
}

QCoro::Task<> CreditActivityDetailVm::getActivityDetailList(int page)
{
    // Taken before the first wait, so a newer load makes this one stale even while it is still
    // waiting for credentials.
    const LatestRequest::Ticket ticket = m_latest.begin();
    QPointer<CreditActivityDetailVm> self(this);
    const QString analysisId = m_analysisId;
    const std::optional<ServiceCredentials> credentials = co_await serviceCredentials();
    if (!self)
        co_return;
    if (!credentials) {
        endWithoutRequest(ticket);
        co_return;
    }
    CreditBureauRepository repository(m_bureau);
    const ApiResult<CreditActivityDetailResponse> reply =
        co_await repository.getActivityDetail(*credentials, analysisId, page);
    // The pointer is tested first, because m_latest is gone if the object was deleted during the
    // wait.
    if (!self || !m_latest.isLatest(ticket))
        co_return;
    // A reply that reports no failure but carries no payload also ends as a failed load.
    if (reply.failure.failed() || !reply.value || !reply.value->payload) {
        endLoad(LoadFailure::of(reply), reply.error);
        co_return;
    }
    const CreditPagePayload<CreditDetailDataDetail> &payload = *reply.value->payload;
    m_total = payload.total;
    const QList<CreditDetailDataDetail> entries =
        PageRows::of(payload.data, kPageSize, lcCreditActivityDetail());
    QList<CreditActivityDetailData> rows;
    rows.reserve(entries.size());
    // Numbered by the page asked for, at the backend's fixed page size.
    int number = (page - 1) * kPageSize;
    // The number is raised before use: page 2 starts from (2 - 1) * 10 = 10, so its first row gets
    // 11.
    for (const CreditDetailDataDetail &entry : entries)
        rows.append(rowOf(m_bureau, entry, ++number));
    m_rows = rows;
    endLoad(std::nullopt);
}

QCoro::Task<>
CreditActivityDetailVm::downloadPdf(QString fileId, QString fileName, QWidget *dialogParent)
{
    ResultDownload download;
    download.request = &CreditBureauRepository::downloadPdfFile;
    download.id = fileId;
    // The name is the backend's text: the downloader keeps it inside the folder chosen.
    download.fileName = [fileName] { return fileName; };
    download.dialogTitle = CreditActivityLook::of(m_bureau).pdfDialogTitle;
    download.extension = QStringLiteral("pdf");
    download.what = "the PDF result";
    return saveResult(std::move(download), dialogParent);
}

// The substitutes stand in for missing fields only; an empty text sent by the backend stays empty.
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
