/*
 * Builds the samples that the substitute LBBPR routes answer from. standard() fills a fresh
 * LbbprSampleData with periods, one shared file list and the dashboard series, using the two local
 * helpers for the JSON entries. periodFilesOf() and periodKey() are also called by the routes
 * while they serve requests, to make up a month's file list and to find what is kept for it. The
 * series paths are read once, when the routes are registered, so a path added to the samples later
 * gets no route.
 */
#include "lbbpr_sample_data.h"

namespace {

// An Undefined argument leaves its key out of the entry instead of storing a null. The summary
// route then falls back to its own defaults: September 2023, which has no "uploaded", counts as 0
// of 41 and unfinished.
QJsonObject period(int month, int year, QJsonValue uploaded, QJsonValue total, QJsonValue updatedAt)
{
    QJsonObject entry{{"month", month}, {"year", year}};
    if (!uploaded.isUndefined())
        entry.insert("uploaded", uploaded);
    if (!total.isUndefined())
        entry.insert("total_required_data", total);
    if (!updatedAt.isUndefined())
        entry.insert("updated_at", updatedAt);
    return entry;
}

// Values are texts with two decimals, and each further key lies 10 above the one before, so no two
// keys of a month agree. For month 2 the first key gives "2001.00" and the second "2011.00".
QJsonArray seriesOf(const QStringList &keys)
{
    QJsonArray entries;
    for (int month = 1; month <= 6; ++month) {
        QJsonObject entry{
            {"Period", QStringLiteral("2025-%1").arg(month, 2, 10, QLatin1Char('0'))}};
        for (qsizetype i = 0; i < keys.size(); ++i)
            entry.insert(keys.at(i), QString::number(1000.5 * month + 10 * i, 'f', 2));
        entries.append(entry);
    }
    return entries;
}

} // namespace

// periodFiles and bankCode stay empty here, which makes the routes give the shared list for
// whatever month is asked, skip the file name check and leave the periods as they are after an
// upload.
LbbprSampleData LbbprSampleData::standard()
{
    LbbprSampleData data;
    const QJsonValue none(QJsonValue::Undefined);
    // One period of each kind the list draws: no required total (41 is assumed),
    // one short of complete (rounds to done), more than required, none required,
    // complete, partly uploaded, nothing uploaded, and done without a time stamp.
    data.periods = {
        period(3, 2024, 12, none, none),
        period(2, 2024, 199, 200, "2024-03-05T23:30:00.000Z"),
        period(1, 2024, 201, 200, none),
        period(12, 2023, 0, 0, none),
        period(11, 2023, 41, 41, "2023-12-02T08:15:00.000Z"),
        period(10, 2023, 20, 41, "2023-11-03T10:00:00.000Z"),
        period(9, 2023, none, 41, none),
        period(8, 2023, 41, 41, none),
    };

    const char *kStatuses[] = {
        "NOT_UPLOADED", "SUCCESS_UPLOAD", "PENDING_UPLOAD", "QUEUED", "FAILED_UPLOAD", "ARCHIVED"};
    int form = 0;
    for (const char *status : kStatuses) {
        data.files.append(QJsonObject{{"fileName",
                                       QStringLiteral("LBBPRK-%1-R-M-20240331-600123-01.txt")
                                           .arg(++form * 100, 4, 10, QLatin1Char('0'))},
                                      {"status", status}});
    }
    // Set by hand, not counted from the six entries above, so changing the list does not move
    // them.
    data.filesUploaded = 3;
    data.filesTotal = 41;

    // clang-format off
    const QList<std::pair<const char *, QStringList>> seriesKeys{
        {"/lbbpr/total-assets", {"Aset"}},
        {"/lbbpr/komposisi-nilai-aset", {"Liabilitas", "Ekuitas"}},
        {"/lbbpr/rasio-solvabilitas", {"Solvabilitas"}},
        {"/lbbpr/laba-dan-beban", {"Margin_Laba_Bersih", "Pendapatan", "Beban"}},
        {"/lbbpr/laba-rugi-tahun-berjalan", {"Laba_Rugi_Tahun_Berjalan"}},
        {"/lbbpr/rasio-likuiditas", {"Rasio_Lancar", "Rasio_Kas"}},
        {"/lbbpr/aspek-lancar-vs-kewajiban-lancar", {"Aset_Lancar", "Hutang_Lancar"}},
        {"/lbbpr/ldr", {"kyd_baki_debet", "dana_yg_diterima", "LDR"}},
        {"/lbbpr/kredit-diberikan-vs-dana-pihak-ketiga", {"kyd_baki_debet", "dana_yg_diterima", "LDR"}},
        {"/lbbpr/return-on-asset", {"RoA"}},
        {"/lbbpr/bopo", {"Beban_Ops", "Pend_Ops", "BOPO"}},
        {"/lbbpr/beban-operasional-vs-pendapatan-operasional", {"Beban_Ops", "Pend_Ops", "BOPO"}},
        {"/lbbpr/kualitas-aktiva-produktif", {"app_yg_diklas", "akt_prod", "KAP"}},
    };
    // clang-format on
    for (const auto &[path, keys] : seriesKeys)
        data.series.insert(QString::fromLatin1(path), seriesOf(keys));
    return data;
}

// With total 41, uploaded 20 and current set, forms 0 to 17 are SUCCESS_UPLOAD, 18 and 19
// PENDING_UPLOAD, 20 FAILED_UPLOAD and the rest NOT_UPLOADED. A complete period has no pending or
// failed form, and with uploaded 0 nothing is failed either.
QJsonObject LbbprSampleData::periodFilesOf(
    QDate month, const QString &bankCode, int total, int uploaded, bool current)
{
    uploaded = std::min(uploaded, total);
    // Counting from day 1 matters: a month added to 31 January 2024 is cut to 29 February, and the
    // day before that would be the wrong stamp.
    const QString stamp = QDate(month.year(), month.month(), 1)
                              .addMonths(1)
                              .addDays(-1)
                              .toString(QStringLiteral("yyyyMMdd"));
    QJsonArray files;
    for (int form = 0; form < total; ++form) {
        QString status = QStringLiteral("NOT_UPLOADED");
        if (form < uploaded)
            status = uploaded < total && form >= uploaded - 2 ? QStringLiteral("PENDING_UPLOAD")
                                                              : QStringLiteral("SUCCESS_UPLOAD");
        else if (current && uploaded > 0 && form == uploaded)
            status = QStringLiteral("FAILED_UPLOAD");
        files.append(QJsonObject{{"fileName",
                                  QStringLiteral("LBBPRK-%1-R-M-%2-%3-01.txt")
                                      .arg((form + 1) * 100, 4, 10, QLatin1Char('0'))
                                      .arg(stamp, bankCode)},
                                 {"status", status}});
    }
    return QJsonObject{{"uploaded", uploaded}, {"totalFiles", total}, {"data", files}};
}

// The month is not padded, so March 2024 is "2024-3". A key written by hand as "2024-03" would
// find nothing.
QString LbbprSampleData::periodKey(int year, int month)
{
    return QStringLiteral("%1-%2").arg(year).arg(month);
}
