/*
 * Parses the invoice list and the reply to a payment-proof upload, each fromJson filling a local
 * struct and returning it only if the reader met no failure.
 */
#include "service_bill_responses.h"

#include "data/model/json_field_reader.h"

std::optional<ServiceBillHistory> ServiceBillHistory::fromJson(const QJsonObject &json,
                                                               QString *error)
{
    JsonFieldReader reader(json, error);
    ServiceBillHistory out;
    out.id = reader.text("id");
    out.sessionId = reader.text("sessionId");
    out.invoiceNumber = reader.text("invoiceNumber");
    out.period = reader.text("period");
    out.publishedDate = reader.text("publishedDate");
    out.dueDate = reader.text("dueDate");
    out.status = reader.text("status");
    // Read as optional first to tell an absent amount from a real 0: a grandTotal of 0 is kept,
    // while null goes on to the required read below, which marks the reader as failed.
    const std::optional<qint64> grandTotal = reader.optInt("grandTotal");
    if (!grandTotal)
        reader.integer("grandTotal"); // a missing or null amount fails the answer
    out.grandTotal = grandTotal.value_or(0);
    out.paymentProofPath = reader.optText("paymentProofPath");
    if (!reader.ok())
        return std::nullopt;
    return out;
}

std::optional<ServiceBillListData> ServiceBillListData::fromJson(const QJsonObject &json,
                                                                 QString *error)
{
    JsonFieldReader reader(json, error);
    ServiceBillListData out;
    out.page = reader.integer("page");
    out.perPage = reader.integer("perPage");
    out.total = reader.integer("total");
    // The empty list only fills the gap after a failed read and is dropped by the check below; an
    // invoice that fails to parse rejects its whole page.
    out.histories =
        reader.list<ServiceBillHistory>("histories", true).value_or(QList<ServiceBillHistory>());
    if (!reader.ok())
        return std::nullopt;
    return out;
}

std::optional<ServiceBillUploadProofData>
ServiceBillUploadProofData::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader reader(json, error);
    ServiceBillUploadProofData out;
    out.id = reader.text("id");
    out.invoiceNumber = reader.text("invoiceNumber");
    // Read as an integer, so a text such as "PAID" fails here.
    out.status = reader.integer("status");
    if (!reader.ok())
        return std::nullopt;
    return out;
}
