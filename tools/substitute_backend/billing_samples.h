#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// One row of the bank's usage history: a service in a month.
struct UsageHistorySample
{
    QString lastUpdated; // ISO 8601 UTC
    QString serviceName;
    QString serviceType;
    QString estimatedUsage;
    QString estimatedEachCost;
    QString actualTotalCost;
    QString usageUnit;

    QJsonObject toJson() const;
};

// One recorded use of a service, listed by the usage detail of its month.
struct UsageDetailSample
{
    QString serviceType;
    QString month; // "MM-yyyy"
    QJsonObject row;
};

// One invoice. paymentProofPath is a path on this server ("" for none), which the
// list answers as a full address; zipName "" leaves the archive unnamed.
struct InvoiceSample
{
    QString id;
    QString invoiceNumber;
    QString period;
    QString publishedDate;
    QString dueDate;
    QString status;
    qint64 grandTotal = 0;
    QString paymentProofPath;
    QString zipName;
};

// The main backend's usage and invoice samples: two years of usage over four
// services, the month details, invoices of every status (and one the client
// does not know), "PENDING" ones with and without a proof, proof pictures and
// the invoice archives. Tests change them through SubstituteBackend::withData.
struct BillingSamples
{
    QList<UsageHistorySample> histories; // newest first
    QList<UsageDetailSample> details;
    // Detail answers wrapped in "data" (the backend's usual form) or at the top level.
    bool detailWrapped = true;
    QList<InvoiceSample> invoices;
    QList<QString> uploadedProofNames; // in arrival order
    // The picture behind a proof address and its content type, where the
    // samples drew one of their own; others get proofPicture().
    QHash<QString, QPair<QByteArray, QByteArray>> proofPictures;

    InvoiceSample *invoiceById(const QString &id);

    static BillingSamples standard();
    // A small PNG picture for the proof addresses.
    static QByteArray proofPicture();
    // A small ZIP archive naming the invoice.
    static QByteArray invoiceArchive(const QString &invoiceNumber);
};
