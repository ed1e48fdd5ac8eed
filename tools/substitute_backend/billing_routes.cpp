/*
 * Answers the usage history, invoice, payment proof and archive requests of the substitute backend
 * out of the sample data the server holds. The handlers read their query, pick or change samples
 * inside withData, and build the reply from copies once that call has returned. The list routes
 * first bring the data up to the server's clock, so an invoice can turn from "PENDING" to "PAID"
 * between two equal requests. An uploaded proof sets the status, times and path on the invoice
 * that later lists, receipts and settleProofs read.
 */
#include "analysis_pace.h"
#include "backend_routes.h"
#include "demo_downloads.h"
#include "substitute_backend.h"

#include <QDateTime>
#include <QJsonArray>
#include <QUrl>

#include <algorithm>

namespace {

using Access = SubstituteBackend::Access;

// Missing text, letters and numbers too large for 64 bits all fail the conversion and give the
// fallback. A readable number passes unchanged, 0 and negatives included; pageOf answers those
// with an empty page.
qint64 queryNumber(const RecordedRequest &request, const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value =
        request.queryValue(QString::fromLatin1(name)).value_or(QString()).toLongLong(&ok);
    return ok ? value : fallback;
}

// year * 100 + month of an ISO 8601 text or of "MM-yyyy"; 0 when unreadable.
int monthKeyOfIso(const QString &iso)
{
    // The month is taken in UTC: "2025-09-01T01:00:00+07:00" is 18:00 on 31 August there and gives
    // 202508. Text that does not parse as a time is tried as a plain date before the result falls
    // to 0.
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    const QDate date = at.isValid() ? at.toUTC().date() : QDate::fromString(iso, Qt::ISODate);
    return date.isValid() ? date.year() * 100 + date.month() : 0;
}

int monthKeyOfParameter(const QString &text)
{
    // "08-2025" gives 2025 * 100 + 8 = 202508, the scale of monthKeyOfIso, so both keys compare as
    // plain numbers. An empty text splits into a single part and gives 0, which usageHistoryList
    // takes as no limit.
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return 0;
    return parts.at(1).toInt() * 100 + parts.at(0).toInt();
}

// A page of rows, 1-based; nothing past the end.
template<typename T>
QList<T> pageOf(const QList<T> &rows, qint64 page, qint64 perPage)
{
    QList<T> out;
    if (page < 1 || perPage < 1)
        return out;
    // With 14 rows and 10 a page, page 2 starts at index 10 and yields the last four rows, while
    // page 3 starts at 20 and yields none.
    const qint64 start = (page - 1) * perPage;
    for (qint64 i = start; i < rows.size() && i - start < perPage; ++i)
        out.append(rows.at(qsizetype(i)));
    return out;
}

// The address of a proof stored on this server, as the client must load it. The stored
// path ends with the name the proof was sent with, which may hold any character: the
// address carries it percent-escaped, so that a '%', '#', '?' or '/' of the name reads as
// the name's own and the server finds it by its decoded path.
QString proofAddress(const RecordedRequest &request, const QString &path)
{
    if (path.isEmpty())
        return {};
    static const QString folder = QStringLiteral("/billing-proofs/");
    // Behind the folder even '/' is escaped, so the name "a/b#1.png" becomes "a%2Fb%231.png". A
    // path outside the folder keeps its slashes, since there they separate directories.
    const bool inFolder = path.startsWith(folder);
    const QByteArray escaped =
        inFolder ? folder.toLatin1() + QUrl::toPercentEncoding(path.mid(folder.size()))
                 : QUrl::toPercentEncoding(path, "/");
    // The host is the one the request named, so the address leads back by the same name and port
    // the client used.
    return QStringLiteral("http://") + QString::fromUtf8(request.header("host")) +
           QString::fromLatin1(escaped);
}

// The request is needed only for the host of the proof address. The fields that drive the samples,
// such as proofJudgedAt, paidAt and zipName, are not sent.
QJsonObject invoiceJson(const RecordedRequest &request, const InvoiceSample &invoice)
{
    QJsonObject json{{"id", invoice.id},
                     {"sessionId", "session-" + invoice.id},
                     {"invoiceNumber", invoice.invoiceNumber},
                     {"period", invoice.period},
                     {"publishedDate", invoice.publishedDate},
                     {"dueDate", invoice.dueDate},
                     {"status", invoice.status},
                     {"grandTotal", invoice.grandTotal}};
    // A missing proof is sometimes absent and sometimes null, as the backend answers.
    if (!invoice.paymentProofPath.isEmpty())
        json.insert("paymentProofPath", proofAddress(request, invoice.paymentProofPath));
    else if (invoice.status == QLatin1String("PENDING"))
        json.insert("paymentProofPath", QJsonValue::Null);
    return json;
}

// These dates are ISO texts with the year first, so comparing them as strings orders them by time.
// An unknown orderBy falls back to the period instead of failing.
QString orderKeyOf(const InvoiceSample &invoice, const QString &orderBy)
{
    if (orderBy == QLatin1String("published_date"))
        return invoice.publishedDate;
    if (orderBy == QLatin1String("due_date"))
        return invoice.dueDate;
    return invoice.period;
}

// Another bank's bizId is no error here: the reply is still a 200, with total 0 and empty lists.
void usageHistoryList(SubstituteBackend &server, const RecordedRequest &request, Reply &reply)
{
    const int start = monthKeyOfParameter(request.queryValue("dateStart").value_or(QString()));
    const int end = monthKeyOfParameter(request.queryValue("dateEnd").value_or(QString()));
    const bool ascending = request.queryValue("ordering").value_or(QString()) == "ASC";
    const QString bizId = request.queryValue("bizId").value_or(QString());
    QList<UsageHistorySample> rows;
    QJsonArray services;
    server.withData([&](SampleData &data) {
        AnalysisPace::settleAll(data, server.now());
        if (bizId != data.bank.bizId)
            return;
        for (const UsageHistorySample &row : data.billing.histories) {
            const int key = monthKeyOfIso(row.lastUpdated);
            // A bound of 0 was missing or unreadable and is skipped. Both ends are inclusive:
            // 202506 to 202508 keeps June, July and August.
            if ((start && key < start) || (end && key > end))
                continue;
            rows.append(row);
        }
        // Services are gathered from the whole history, not from the rows kept above, so the list
        // does not shrink with the chosen months. The first row of a type supplies its name.
        QStringList seen;
        for (const UsageHistorySample &row : data.billing.histories) {
            if (seen.contains(row.serviceType))
                continue;
            seen << row.serviceType;
            services.append(QJsonObject{{"type", row.serviceType}, {"name", row.serviceName}});
        }
    });
    // Histories are stored newest first, so reversing them gives the ascending order without a
    // sort. It has to happen before paging, or only the rows within a page would be turned round.
    // Any ordering other than "ASC" keeps the stored order.
    if (ascending)
        std::reverse(rows.begin(), rows.end());
    const qint64 page = queryNumber(request, "page", 1);
    const qint64 perPage = queryNumber(request, "perPage", 10);
    QJsonArray histories;
    for (const UsageHistorySample &row : pageOf(rows, page, perPage))
        histories.append(row.toJson());
    // The total counts the filtered rows before paging, which lets the client work out how many
    // pages there are.
    reply.setEnvelope(200,
                      "2000000",
                      "Success",
                      QJsonObject{{"page", page},
                                  {"perPage", perPage},
                                  {"total", rows.size()},
                                  {"histories", histories},
                                  {"serviceList", services}});
}

// The month is compared as text with the "MM-yyyy" of the samples, so "08-2025" matches and
// "8-2025" does not. A request that matches nothing still gets a 200 with zero totals.
void usageHistoryDetail(SubstituteBackend &server, const RecordedRequest &request, Reply &reply)
{
    const QString month = request.queryValue("date").value_or(QString());
    const QString type = request.queryValue("serviceType").value_or(QString());
    const QString bizId = request.queryValue("bizId").value_or(QString());
    QList<QJsonObject> rows;
    QJsonObject detail;
    bool wrapped = true;
    server.withData([&](SampleData &data) {
        AnalysisPace::settleAll(data, server.now());
        wrapped = data.billing.detailWrapped;
        if (bizId != data.bank.bizId)
            return;
        for (const UsageDetailSample &row : data.billing.details) {
            if (row.serviceType == type && row.month == month)
                rows.append(row.row);
        }
        // Name and unit come from the first history row of the service, whatever its month. If the
        // service has none, both keys are absent from the reply.
        for (const UsageHistorySample &row : data.billing.histories) {
            if (row.serviceType == type) {
                detail.insert("serviceName", row.serviceName);
                detail.insert("usageUnit", row.usageUnit);
                break;
            }
        }
    });
    qint64 usage = 0;
    qint64 price = 0;
    // The sums run over every matching row, not just the requested page, so they stay the same
    // while the client pages through. A value that is missing or no integer adds 0.
    for (const QJsonObject &row : rows) {
        usage += row.value("estimatedUsage").toInteger();
        price += row.value("actualTotalCost").toInteger();
    }
    QJsonArray details;
    for (const QJsonObject &row :
         pageOf(rows, queryNumber(request, "page", 1), queryNumber(request, "perPage", 10)))
        details.append(row);
    detail.insert("historyDetails", details);
    detail.insert("page", queryNumber(request, "page", 1));
    detail.insert("perPage", queryNumber(request, "perPage", 10));
    detail.insert("total", rows.size());
    detail.insert("totalUsage", usage);
    detail.insert("totalPrice", price);
    detail.insert("serviceType", type);
    detail.insert("currency", "IDR");
    // The same object goes out in either form, so tests can switch detailWrapped to check that a
    // client reads both.
    if (wrapped)
        reply.setEnvelope(200, "2000000", "Success", detail);
    else
        reply.setJson(200, detail);
}

void invoiceList(SubstituteBackend &server, const RecordedRequest &request, Reply &reply)
{
    const QString year = request.queryValue("filterYear").value_or(QString());
    // "PAID,LATE" becomes two statuses. Skipping empty parts matters for a missing filter, which
    // must give an empty list, meaning all statuses, and not one empty status that matches
    // nothing.
    const QStringList statuses = request.queryValue("filterStatus")
                                     .value_or(QString())
                                     .split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString orderBy = request.queryValue("orderBy").value_or(QStringLiteral("period"));
    const bool ascending = request.queryValue("ordering").value_or(QString()) == "ASC";
    const QString bizId = request.queryValue("bizId").value_or(QString());
    QList<InvoiceSample> rows;
    server.withData([&](SampleData &data) {
        AnalysisPace::settleAll(data, server.now());
        // Proofs are settled before the status filter runs; otherwise an invoice judged by now
        // would still be listed under "PENDING" and be missed under "PAID".
        data.billing.settleProofs(server.now());
        if (bizId != data.bank.bizId)
            return;
        for (const InvoiceSample &invoice : data.billing.invoices) {
            // The period starts with its year, as in "2025-08-01", so a prefix test is enough.
            if (!year.isEmpty() && !invoice.period.startsWith(year))
                continue;
            if (!statuses.isEmpty() && !statuses.contains(invoice.status))
                continue;
            rows.append(invoice);
        }
    });
    // The sort is stable, so invoices with equal keys keep their stored order and do not jump
    // between pages from one request to the next.
    std::stable_sort(rows.begin(), rows.end(), [&](const InvoiceSample &a, const InvoiceSample &b) {
        const QString left = orderKeyOf(a, orderBy);
        const QString right = orderKeyOf(b, orderBy);
        // Descending order swaps the operands instead of negating the result. A negated "less
        // than" would be true for equal keys, which std::stable_sort does not allow.
        return ascending ? left < right : right < left;
    });
    const qint64 page = queryNumber(request, "page", 1);
    const qint64 perPage = queryNumber(request, "perPage", 12);
    QJsonArray histories;
    for (const InvoiceSample &invoice : pageOf(rows, page, perPage))
        histories.append(invoiceJson(request, invoice));
    reply.setEnvelope(200,
                      "2000000",
                      "Success",
                      QJsonObject{{"page", page},
                                  {"perPage", perPage},
                                  {"total", rows.size()},
                                  {"histories", histories}});
}

} // namespace

// The handlers capture the server by reference, so it must outlive them.
void registerBillingRoutes(SubstituteBackend &server)
{
    server.route("GET",
                 "/billable-event/usage-history-list",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     usageHistoryList(server, request, reply);
                 });
    server.route("GET",
                 "/billable-event/usage-history-detail",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     usageHistoryDetail(server, request, reply);
                 });
    server.route("GET",
                 "/billable-invoice/list",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     invoiceList(server, request, reply);
                 });

    // The proof becomes the invoice's and the invoice awaits verification.
    server.route("POST",
                 "/billable-invoice/upload-payment-proof",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const QString id = request.queryValue("invoiceId").value_or(QString());
                     const QString bizId = request.queryValue("bizId").value_or(QString());
                     const RecordedPart *file = request.part("file");
                     // The file is checked before the invoice is looked up, so a request without
                     // one gets 400 even when its invoice does not exist.
                     if (!file || file->fileName.isEmpty()) {
                         reply.setEnvelope(400, "4000000", "File bukti pembayaran wajib diisi");
                         return;
                     }
                     const std::optional<QJsonObject> accepted =
                         server.withData([&](SampleData &data) -> std::optional<QJsonObject> {
                             InvoiceSample *invoice = data.billing.invoiceById(id);
                             // An unknown invoice and another bank's bizId both end in the same
                             // 404, and nothing has been changed by then.
                             if (!invoice || bizId != data.bank.bizId)
                                 return std::nullopt;
                             invoice->status = QStringLiteral("PENDING");
                             // The transfer its proof shows was made by the time it was sent.
                             invoice->paidAt = server.now();
                             // The moment of judgement is fixed at upload, and settleProofs later
                             // compares the clock with it. Where the samples do not judge proofs,
                             // the field keeps the value it had.
                             if (data.billing.judgesProofs)
                                 invoice->proofJudgedAt = BillingSamples::judgedAt(server.now());
                             // The path is stored unescaped; proofAddress escapes it when the
                             // invoice is listed. Only the name is kept, not the uploaded bytes,
                             // so the address shows the shared picture unless proofPictures has an
                             // entry for this path.
                             invoice->paymentProofPath =
                                 QStringLiteral("/billing-proofs/") + file->sentFileName();
                             data.billing.uploadedProofNames.append(file->sentFileName());
                             return QJsonObject{{"id", invoice->id},
                                                {"invoiceNumber", invoice->invoiceNumber},
                                                {"status", 1}};
                         });
                     if (!accepted) {
                         reply.setEnvelope(404, "4040000", "Tagihan tidak ditemukan");
                         return;
                     }
                     reply.setEnvelope(200, "2000000", "Success", *accepted);
                 });

    server.route("GET",
                 "/billable-invoice/download/zip",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const QString id = request.queryValue("id").value_or(QString());
                     QList<DemoDownloads::InvoiceLine> lines;
                     SampleBank bank;
                     // The invoice, its lines and the bank are copied out while the data is at
                     // hand, because the pointer from invoiceById leads into the sample list and
                     // must not be used after withData returns.
                     const std::optional<InvoiceSample> invoice =
                         server.withData([&](SampleData &data) -> std::optional<InvoiceSample> {
                             AnalysisPace::settleAll(data, server.now());
                             const InvoiceSample *found = data.billing.invoiceById(id);
                             if (!found)
                                 return std::nullopt;
                             lines = DemoDownloads::invoiceLines(data.billing, *found);
                             bank = data.bank;
                             return *found;
                         });
                     if (!invoice) {
                         reply.setEnvelope(404, "4040000", "Tagihan tidak ditemukan");
                         return;
                     }
                     const QByteArray zip = DemoDownloads::invoiceArchive(*invoice, lines, bank);
                     // An empty archive means it could not be built, so the client gets an error
                     // envelope instead of a zip of no bytes.
                     if (zip.isEmpty()) {
                         reply.setEnvelope(500, "5000000", "Arsip tagihan gagal dibuat");
                         return;
                     }
                     reply.setText(200, zip, "application/zip");
                     if (!invoice->zipName.isEmpty())
                         reply.headers.append(
                             {"Content-Disposition",
                              "attachment; filename=\"" + invoice->zipName.toUtf8() + "\""});
                 });

    // The pictures behind the proof addresses; anyone may load them, as from a storage bucket.
    server.route("GET",
                 "/billing-proofs/.+",
                 Access::Open,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     // A path without a picture of its own yields a pair of empty byte arrays, and
                     // the empty first one selects the shared picture below. Thus a proof path
                     // that has no drawn picture still answers 200.
                     const auto own = server.withData([&](const SampleData &data) {
                         return data.billing.proofPictures.value(request.path);
                     });
                     if (!own.first.isEmpty())
                         reply.setText(200, own.first, own.second);
                     else
                         reply.setText(200, BillingSamples::proofPicture(), "image/png");
                 });
}
