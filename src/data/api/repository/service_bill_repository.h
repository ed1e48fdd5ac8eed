#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/service_bill/service_bill_responses.h"

#include <QCoro/QCoroTask>

#include <optional>

/*
 * The client side of the bank's invoices on the main backend: one page of
 * the invoice list, the upload of a payment proof for one invoice, and one
 * invoice as a ZIP archive. Stateless; every call carries the access token it
 * is given.
 *
 * The list and the upload give an ApiResult: the decoded envelope (also of an
 * HTTP failure that carried a body, which then as a rule holds no data);
 * nothing when no answer came; or a decoding error (a body that is not the
 * expected JSON), which the caller decides about.
 */
class ServiceBillRepository
{
public:
    static constexpr int kListPageSize = 12;

    QCoro::Task<ApiResult<ServiceBillListResponse>>
    getServiceBillList(QString bizId,
                       int page,
                       QString ordering,
                       std::optional<QString> orderBy,
                       std::optional<QString> year,
                       std::optional<QString> statusFilter,
                       QString accessToken);

    // The form holds the one "file" part; it streams from disk while it is sent.
    QCoro::Task<ApiResult<ServiceBillUploadProofResponse>>
    uploadPaymentProof(QString bizId, MultipartForm form, QString invoiceId, QString accessToken);

    // The archive and the headers that name it, only when the server answers
    // 200; else the reply says why.
    QCoro::Task<ByteDownloadReply> downloadZipFile(QString invoiceId, QString accessToken);

    // "ordering" is left out only when empty; the optional keys when absent or empty.
    static QueryList listQuery(const QString &bizId,
                               int page,
                               const QString &ordering,
                               const std::optional<QString> &orderBy,
                               const std::optional<QString> &year,
                               const std::optional<QString> &statusFilter);
};
