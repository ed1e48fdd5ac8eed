/*
 * Builds the fixed usage and invoice samples and moves them on as time passes and services are
 * used. standard() fills histories, details and invoices from a small service table, without
 * reading the clock, so each call gives the same data. Afterwards recordUse adds single uses to
 * those three lists, and settleProofs marks invoices as paid once the moment worked out by
 * judgedAt has come. Days and months of a use and office hours are those of Jakarta, while the
 * stored stamps are UTC.
 */
#include "billing_samples.h"

#include "demo_calendar.h"
#include "demo_pictures.h"
#include "id_verification_samples.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace {

// The position in the table counts: standard() derives the usage and the hour of each row from it,
// so inserting a service in the middle changes the generated figures of those after it.
struct ServiceSample
{
    const char *type;
    const char *name;
    const char *unit;
    int unitPrice;
};

// clang-format off
const ServiceSample kServices[] = {
    {"VERIFIKASI_KTP", "Verifikasi KTP (Single)", "Transaksi", 1500},
    {"VERIFIKASI_NPWP", "Verifikasi NPWP", "Transaksi", 1000},
    {"ANALISA_SKOR_KREDIT_PEFINDO", "Analisa Skor Kredit (Pefindo)", "Laporan", 25000},
    {"LBBPR", "Dashboard LBBPR", "Periode", 150000},
};
// clang-format on

} // namespace

// Usage and costs go out as texts here, whereas the detail rows carry them as JSON numbers.
QJsonObject UsageHistorySample::toJson() const
{
    return {{"lastUpdated", lastUpdated},
            {"serviceName", serviceName},
            {"serviceType", serviceType},
            {"estimatedUsage", estimatedUsage},
            {"estimatedEachCost", estimatedEachCost},
            {"actualTotalCost", actualTotalCost},
            {"currency", "IDR"},
            {"usageUnit", usageUnit}};
}

// The pointer leads into the invoices list, so changes through it alter the sample itself. It must
// not be kept once the list is changed or replaced.
InvoiceSample *BillingSamples::invoiceById(const QString &id)
{
    for (InvoiceSample &invoice : invoices) {
        if (invoice.id == id)
            return &invoice;
    }
    return nullptr;
}

qint64 BillingSamples::judgedAt(qint64 sent)
{
    constexpr qint64 kJakarta = 7 * 3600;
    constexpr qint64 kChecking = 30 * 60;
    // Shifting the seconds by seven hours and reading them as UTC makes date() and time() give the
    // Jakarta wall clock, whatever the time zone of the machine.
    const QDateTime wall = QDateTime::fromSecsSinceEpoch(sent + kJakarta, Qt::UTC);
    const QTime opens(8, 0);
    const QTime closes(16, 0);
    const bool workingDay = DemoCalendar::isWorkingDay(wall.date());
    // Opening time is included and closing time is not: on a working day 15:59 is judged at 16:29,
    // but 16:00 already waits for the next working day.
    if (workingDay && wall.time() >= opens && wall.time() < closes)
        return sent + kChecking;
    QDate day = wall.date();
    // A proof sent before opening on a working day keeps that day, so 07:00 is judged at 08:30.
    // One sent on a Friday at 17:00 moves on to Saturday first, and workingDayFrom then carries it
    // over the weekend.
    if (!workingDay || wall.time() >= closes)
        day = day.addDays(1);
    day = DemoCalendar::workingDayFrom(day);
    // Here the shift is undone: 08:00 on the Jakarta clock is 01:00 UTC, and with the half hour of
    // checking the result is 01:30 UTC.
    return QDateTime(day, opens, Qt::UTC).toSecsSinceEpoch() - kJakarta + kChecking;
}

// An invoice whose proofJudgedAt is 0 stays "PENDING" however late it gets. Calling this again
// changes nothing more, as a settled invoice is no longer "PENDING".
void BillingSamples::settleProofs(qint64 now)
{
    for (InvoiceSample &invoice : invoices) {
        if (invoice.status == QLatin1String("PENDING") && invoice.proofJudgedAt > 0 &&
            now >= invoice.proofJudgedAt)
            invoice.status = QStringLiteral("PAID");
    }
}

void BillingSamples::recordUse(const QString &type, const QDateTime &at)
{
    const auto service = liveServices.constFind(type);
    if (service == liveServices.constEnd())
        return;
    // A use at 2025-08-31T18:00Z falls on 1 September in Jakarta, and so counts for September in
    // the bill, the detail and the history alike.
    const auto dayOf = [](const QString &stamp) {
        return QDateTime::fromString(stamp, Qt::ISODateWithMs).toUTC().addSecs(7 * 3600).date();
    };
    const QString stamp = at.toUTC().toString(Qt::ISODateWithMs);
    const QDate day = dayOf(stamp);
    const QString month = day.toString(QStringLiteral("MM-yyyy"));
    const qint64 price = service->price;
    for (InvoiceSample &invoice : invoices) {
        const QDate period = QDate::fromString(invoice.period.left(10), Qt::ISODate);
        if (period.year() != day.year() || period.month() != day.month())
            continue;
        invoice.grandTotal += price;
        // The receipt shows the total, so it is drawn anew after the total grows. That needs a
        // payer, a payment time and a proof path, which is also the key its picture is served by.
        if (!payer.isEmpty() && invoice.paidAt > 0 && !invoice.paymentProofPath.isEmpty())
            proofPictures.insert(invoice.paymentProofPath,
                                 DemoPictures::transferReceipt(
                                     invoice.invoiceNumber,
                                     invoice.grandTotal,
                                     QDateTime::fromSecsSinceEpoch(invoice.paidAt, Qt::UTC),
                                     payer));
    }
    // The cost is worked out from the new count rather than added to: a third use at 1500 becomes
    // a fourth with a total of 6000.
    const auto count = [&](QJsonObject &row) {
        const qint64 uses = row.value("estimatedUsage").toInteger() + 1;
        row.insert("estimatedUsage", uses);
        row.insert("actualTotalCost", uses * price);
        row.insert("lastUpdated", stamp);
    };
    // There is one detail row per service and Jakarta day, so a second use on a day raises that
    // row's count instead of adding another.
    auto detail = std::find_if(details.begin(), details.end(), [&](const UsageDetailSample &d) {
        return d.serviceType == type && d.month == month &&
               dayOf(d.row.value("lastUpdated").toString()) == day;
    });
    if (detail != details.end())
        count(detail->row);
    else
        details.append({type,
                        month,
                        QJsonObject{{"lastUpdated", stamp},
                                    {"estimatedUsage", 1},
                                    {"estimatedEachCost", price},
                                    {"actualTotalCost", price}}});

    const auto monthOf = [&](const UsageHistorySample &row) {
        const QDate rowDay = dayOf(row.lastUpdated);
        return rowDay.year() * 100 + rowDay.month();
    };
    const int key = day.year() * 100 + day.month();
    // The history holds its numbers as text, so they are parsed, raised and written back. The row
    // can stay where it is, because its month does not change.
    for (UsageHistorySample &row : histories) {
        if (row.serviceType == type && monthOf(row) == key) {
            const qint64 uses = row.estimatedUsage.toLongLong() + 1;
            row.estimatedUsage = QString::number(uses);
            row.actualTotalCost = QString::number(uses * price);
            row.lastUpdated = stamp;
            return;
        }
    }
    // A first use in its month: the history is newest first.
    UsageHistorySample row;
    row.lastUpdated = stamp;
    row.serviceName = service->name;
    row.serviceType = type;
    row.estimatedUsage = QStringLiteral("1");
    row.estimatedEachCost = QString::number(price);
    row.actualTotalCost = QString::number(price);
    row.usageUnit = service->unit;
    // The new row goes before the first one of an older month: with September, August and June
    // present, July lands ahead of June. If no older month exists, it goes to the end.
    const auto before = std::find_if(histories.begin(),
                                     histories.end(),
                                     [&](const UsageHistorySample &r) { return monthOf(r) < key; });
    histories.insert(before, row);
}

BillingSamples BillingSamples::standard()
{
    BillingSamples samples;
    // Two years, newest first: each month of 2025 up to August and of 2024 from
    // March, one row per service that was used that month.
    for (int year = 2025; year >= 2024; --year) {
        const int lastMonth = year == 2025 ? 8 : 12;
        const int firstMonth = year == 2025 ? 1 : 3;
        for (int month = lastMonth; month >= firstMonth; --month) {
            int index = 0;
            for (const ServiceSample &service : kServices) {
                // The index rises before the skip below, so a service keeps its number in months
                // where another is left out.
                ++index;
                // The LBBPR service bills once a quarter.
                if (QLatin1String(service.type) == QLatin1String("LBBPR") && month % 3 != 0)
                    continue;
                // The formula gives varied but repeatable counts from 40 to 939. For the first
                // service in August 2025: 8 * 37 + 113 + 2025 = 2434, modulo 900 is 634, plus 40
                // makes 674.
                const int usage = QLatin1String(service.type) == QLatin1String("LBBPR")
                                      ? 1
                                      : (month * 37 + index * 113 + year) % 900 + 40;
                // Going to the first of the next month and one day back finds the last day for
                // months of any length.
                const QDate last = QDate(year, month, 1).addMonths(1).addDays(-1);
                UsageHistorySample row;
                row.lastUpdated = QStringLiteral("%1T%2:30:00.000Z")
                                      .arg(last.toString(Qt::ISODate))
                                      .arg(10 + index, 2, 10, QLatin1Char('0'));
                row.serviceName = QString::fromLatin1(service.name);
                row.serviceType = QString::fromLatin1(service.type);
                row.estimatedUsage = QString::number(usage);
                row.estimatedEachCost = QString::number(service.unitPrice);
                row.actualTotalCost = QString::number(qint64(usage) * service.unitPrice);
                row.usageUnit = QString::fromLatin1(service.unit);
                samples.histories.append(row);

                // Three recorded uses a month, their unit prices differing.
                const QString monthText =
                    QStringLiteral("%1-%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
                // The last of the three takes the remainder, so the counts add up to the month's
                // usage: 674 splits into 224, 224 and 226. A usage of 1 splits into 0, 0 and 1.
                const int third = usage / 3;
                // A unit price of 1500 gives 1200, 1500 and 1350, so the detail costs need not add
                // up to the history row's total, which uses the plain unit price.
                const int prices[] = {service.unitPrice - service.unitPrice / 5,
                                      service.unitPrice,
                                      service.unitPrice - service.unitPrice / 10};
                for (int i = 0; i < 3; ++i) {
                    const int count = i == 2 ? usage - 2 * third : third;
                    // The uses fall on the 3rd, 12th and 21st, days that every month has.
                    const QDate day = QDate(year, month, 1).addDays(i * 9 + 2);
                    samples.details.append(
                        {row.serviceType,
                         monthText,
                         QJsonObject{{"lastUpdated", day.toString(Qt::ISODate) + "T08:15:00.000Z"},
                                     {"estimatedUsage", count},
                                     {"estimatedEachCost", prices[i]},
                                     {"actualTotalCost", qint64(count) * prices[i]}}});
                }
            }
        }
    }

    // clang-format off
    samples.invoices = {
        {"inv-2508", "INV/2025/08/0012", "2025-08-01", "2025-09-01T00:00:00.000Z", "2025-09-05", "UNPAID", 1500000, "", "Tagihan Agustus 2025: INV|0012.zip"},
        {"inv-2507", "INV/2025/07/0011", "2025-07-01", "2025-08-01T00:00:00.000Z", "2025-08-05", "PENDING", 2350000, "/billing-proofs/bukti_transfer_juli.png", "Invoice_2025_07.zip"},
        {"inv-2506", "INV/2025/06/0010", "2025-06-01", "2025-07-01T00:00:00.000Z", "2025-07-05", "PENDING", 1875500, "", "Invoice_2025_06.zip"},
        {"inv-2505", "INV/2025/05/0009", "2025-05-01", "2025-06-01T00:00:00.000Z", "2025-05-05", "LATE", 990000, "", ""},
        {"inv-2504", "INV/2025/04/0008", "2025-04-01", "2025-05-01T00:00:00.000Z", "2025-05-05", "PAID", 1200000, "/billing-proofs/receipt", "Invoice_2025_04.zip"},
        {"inv-2503", "INV/2025/03/0007", "2025-03-01", "2025-04-01T00:00:00.000Z", "2025-04-05", "CANCELLED", 450000, "", "Invoice_2025_03.zip"},
        {"inv-2412", "INV/2024/12/0006", "2024-12-01", "2025-01-01T00:00:00.000Z", "2025-01-05", "PAID", 3100000, "/billing-proofs/bukti_desember.pdf", "Invoice_2024_12.zip"},
        {"inv-2411", "INV/2024/11/0005", "2024-11-01", "2024-12-01T00:00:00.000Z", "2024-12-05", "PAID", 2800000, "", "Invoice_2024_11.zip"},
    };
    // clang-format on
    return samples;
}

// The ID card sample photo doubles as the proof picture. The proof route sends it as "image/png",
// so a replacement has to be a PNG too.
QByteArray BillingSamples::proofPicture()
{
    return IdVerificationSamples::ktpPhoto();
}
