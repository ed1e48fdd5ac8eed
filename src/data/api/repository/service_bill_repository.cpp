/*
 * Fetches the service bill list, uploads a payment proof and downloads a bill's ZIP, all through
 * the marketplace client with the caller's access token. List and upload replies are decoded by
 * the main backend's rule, so a failure's body reaches the caller as a model. Only the upload logs
 * its problems here; the other two leave that to their callers. No state is kept between calls.
 */
#include "service_bill_repository.h"

#include "data/api/client/api_client_talvyn_connect_marketplace.h"
#include "data/api/repository/reply_decoding.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcServiceBill, "talvyn.service_bill")

namespace {

// A failure with a body decodes like a success; a failure without one is nothing.
template<typename T>
ApiResult<T> envelopeOf(const ApiReply &reply, const char *what)
{
    // Logs at most one warning: the transport error when no response came, or the decoding error
    // when the body could not be read. A failure status with a readable body is not logged here,
    // and the result is returned unchanged in every case.
    ApiResult<T> result = ReplyDecoding::mainBackendReply<T>(reply);
    if (!reply.hasResponse())
        qCWarning(lcServiceBill, "%s: %s", what, qPrintable(reply.errorText));
    else if (!result.error.isEmpty())
        qCWarning(lcServiceBill, "%s unreadable: %s", what, qPrintable(result.error));
    return result;
}

} // namespace

// Page, page size and bizId are always sent, while the other filters are left out when empty. With
// page 2, ordering "desc", no orderBy, year "2024" and an empty status, the query holds page,
// perPage, bizId, ordering and filterYear, in that order.
QueryList ServiceBillRepository::listQuery(const QString &bizId,
                                           int page,
                                           const QString &ordering,
                                           const std::optional<QString> &orderBy,
                                           const std::optional<QString> &year,
                                           const std::optional<QString> &statusFilter)
{
    QueryList query{{QStringLiteral("page"), QString::number(page)},
                    {QStringLiteral("perPage"), QString::number(kListPageSize)},
                    {QStringLiteral("bizId"), bizId}};
    if (!ordering.isEmpty())
        query.append({QStringLiteral("ordering"), ordering});
    if (orderBy && !orderBy->isEmpty())
        query.append({QStringLiteral("orderBy"), *orderBy});
    if (year && !year->isEmpty())
        query.append({QStringLiteral("filterYear"), *year});
    if (statusFilter && !statusFilter->isEmpty())
        query.append({QStringLiteral("filterStatus"), *statusFilter});
    return query;
}

QCoro::Task<ApiResult<ServiceBillListResponse>>
ServiceBillRepository::getServiceBillList(QString bizId,
                                          int page,
                                          QString ordering,
                                          std::optional<QString> orderBy,
                                          std::optional<QString> year,
                                          std::optional<QString> statusFilter,
                                          QString accessToken)
{
    QueryList query = listQuery(bizId, page, ordering, orderBy, year, statusFilter);
    // The token is moved into a named optional, so accessToken must not be read after this line.
    std::optional<QString> token = std::move(accessToken);
    const ApiReply reply = co_await ApiClientTalvynConnectMarketplace::instance().get(
        QStringLiteral("/billable-invoice/list"), std::move(query), std::move(token));
    // The list's caller logs its failures: it knows what a failure meant.
    co_return co_await ReplyDecoding::away(reply, [](const ApiReply &answer) {
        return ReplyDecoding::mainBackendReply<ServiceBillListResponse>(answer);
    });
}

QCoro::Task<ApiResult<ServiceBillUploadProofResponse>> ServiceBillRepository::uploadPaymentProof(
    QString bizId, MultipartForm form, QString invoiceId, QString accessToken)
{
    // The ids travel in the query, not in the form, so the caller's form is sent on without being
    // added to here.
    QueryList query{{QStringLiteral("invoiceId"), invoiceId}, {QStringLiteral("bizId"), bizId}};
    const ApiReply reply = co_await ApiClientTalvynConnectMarketplace::instance().postDynamicData(
        std::move(form), std::move(query), std::move(accessToken));
    // The label only opens the log line; it never reaches the result.
    co_return envelopeOf<ServiceBillUploadProofResponse>(reply, "payment proof upload");
}

QCoro::Task<ByteDownloadReply> ServiceBillRepository::downloadZipFile(QString invoiceId,
                                                                      QString accessToken)
{
    QueryList query{{QStringLiteral("id"), invoiceId}};
    std::optional<QString> token = std::move(accessToken);
    // The caller tells and logs a failure: the reply keeps why.
    ByteDownloadReply result;
    // Stored before any check, so a failed download still carries its status and error text to the
    // caller.
    result.reply = co_await ApiClientTalvynConnectMarketplace::instance().getByte(std::move(query),
                                                                                  std::move(token));
    const ApiReply &reply = result.reply;
    // Exactly 200 is required: another success status, such as 204, leaves the download unset. The
    // test also guards the next line, which dereferences the response for its headers.
    if (reply.ok && reply.statusCode() == 200)
        result.download = ByteDownload{reply.download(), reply.response->headers};
    co_return result;
}
