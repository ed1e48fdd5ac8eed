#pragma once

#include "data/model/response/main_backend_response.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

/*
 * The main backend's invoice answers: the paged invoice list and the reply to
 * a payment-proof upload, each in the backend's envelope. Required fields that
 * are missing or of another JSON type reject the answer; numbers read into
 * integers are truncated toward zero (12.9 is 12). Nothing writes these back.
 */

// One invoice of the list.
struct ServiceBillHistory
{
    QString id;
    QString sessionId;
    QString invoiceNumber;
    QString period;        // ISO 8601 date or date-time of the billed month
    QString publishedDate; // ISO 8601
    QString dueDate;       // ISO 8601
    QString status; // "UNPAID", "PENDING", "LATE", "PAID", or a code the client does not know
    qint64 grandTotal = 0;                   // rupiah
    std::optional<QString> paymentProofPath; // the proof already uploaded

    static std::optional<ServiceBillHistory> fromJson(const QJsonObject &json,
                                                      QString *error = nullptr);
    bool operator==(const ServiceBillHistory &) const = default;
};

// One page of the invoice list.
struct ServiceBillListData
{
    qint64 page = 0;
    qint64 perPage = 0;
    qint64 total = 0; // invoices that match, over all pages
    QList<ServiceBillHistory> histories;

    static std::optional<ServiceBillListData> fromJson(const QJsonObject &json,
                                                       QString *error = nullptr);
};

struct ServiceBillUploadProofData
{
    QString id;
    QString invoiceNumber;
    qint64 status = 0; // a number here, unlike the list's status code

    static std::optional<ServiceBillUploadProofData> fromJson(const QJsonObject &json,
                                                              QString *error = nullptr);
};

using ServiceBillListResponse = MainBackendResponse<ServiceBillListData>;
using ServiceBillUploadProofResponse = MainBackendResponse<ServiceBillUploadProofData>;
