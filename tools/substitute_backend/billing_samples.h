#pragma once

#include <QByteArray>
#include <QDateTime>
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
    // When the finance team has judged its proof (seconds since the epoch): a
    // "PENDING" invoice is "PAID" from then on. 0: it waits as set.
    qint64 proofJudgedAt = 0;
    // When it was paid (seconds since the epoch), as its receipt states; 0: not known.
    qint64 paidAt = 0;
};

// The main backend's usage and invoice samples: two years of usage over four
// services, the month details, invoices of every status (and one the client
// does not know), "PENDING" ones with and without a proof, and the proof pictures.
// Tests change them through SubstituteBackend::withData.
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

    // A service whose usage the history follows as it happens (the demo's):
    // its name and unit as the history writes them and its price a use.
    struct LiveService
    {
        QString name;
        QString unit;
        qint64 price = 0;
    };
    QHash<QString, LiveService> liveServices; // by service type

    // Whether a proof sent is judged in the bank's working day (judgedAt), as
    // the demo's finance team does; otherwise it waits as the tests set it.
    bool judgesProofs = false;
    // Who pays the bills, where the samples draw each paid bill's transfer
    // receipt (the demo's); empty where the receipts are the shared picture.
    QString payer;

    InvoiceSample *invoiceById(const QString &id);
    // When a proof sent at that moment is judged: half an hour later in office
    // hours (weekdays 08:00 to 16:00 in Jakarta), else half an hour after the next
    // working day opens.
    static qint64 judgedAt(qint64 sent);
    // Marks the invoices whose proof has been judged by now as paid.
    void settleProofs(qint64 now);
    // Counts one use of a followed service at that moment in its month's row,
    // its day's detail row (days and months of Jakarta) and, where its month
    // was billed already (a restart answers the month's work again after its
    // bill was drawn), in that bill and its receipt; other services' uses are
    // not counted.
    void recordUse(const QString &type, const QDateTime &at);

    static BillingSamples standard();
    // A small PNG picture for the proof addresses.
    static QByteArray proofPicture();
};
