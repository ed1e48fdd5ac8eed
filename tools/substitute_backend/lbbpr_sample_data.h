#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// What the substitute LBBPR backend answers for one uploaded file.
struct LbbprUploadOutcome
{
    QString status;
    std::optional<QString> errorCode; // absent: the answer has no "errorCode"
};

// A bank's books at a month's end, in rupiah: what its report forms state and
// what the dashboard's series of that month show.
struct LbbprBooks
{
    // Assets, which add up to the total the dashboard shows.
    qint64 cash = 0;
    qint64 placements = 0; // with other banks
    qint64 loans = 0;
    qint64 fixedAssets = 0;
    qint64 otherAssets = 0;
    // Liabilities and equity, which add up to the same total.
    qint64 funds = 0; // third-party funds
    qint64 otherLiabilities = 0;
    qint64 equity = 0;
    // The month's income and expense, operational and not.
    qint64 operatingIncome = 0;
    qint64 otherIncome = 0;
    qint64 operatingExpense = 0;
    qint64 otherExpense = 0;

    qint64 assets() const { return cash + placements + loans + fixedAssets + otherAssets; }
};

// The monthly-report backend's samples: the bank's periods (newest first), the
// file list of a period, the outcome of each uploaded file, a ZIP archive and
// the thirteen dashboard series. Tests change them through SubstituteBackend::withData.
struct LbbprSampleData
{
    // The access value the total-assets series wants in its "pass" query member.
    QString totalAssetPass = QStringLiteral("0123456789");
    // Entries of "/lbbpr/list", newest first (the "DESC" order).
    QList<QJsonObject> periods;
    // "data" of "/lbbpr" for every period, with its counts.
    QJsonArray files;
    qint64 filesUploaded = 0;
    qint64 filesTotal = 0;
    // The "/lbbpr" payload of one period by "yyyy-M", when the samples give
    // each period its own files (the demo's); a period without one gets the
    // shared list above.
    QHash<QString, QJsonObject> periodFiles;
    // The bank whose file names a period's forms carry, when periods have their own files.
    QString bankCode;
    // How many of the newest periods the dashboard's summary names; 0: all.
    int summaryLength = 0;
    // By uploaded file name; a file without an entry is "PENDING_UPLOAD".
    QHash<QString, LbbprUploadOutcome> uploadOutcomes;
    // "payload" of each series, by path.
    QHash<QString, QJsonArray> series;
    // The books of each month by periodKey, where the samples keep them (the
    // demo's): a sample report file states its month's.
    QHash<QString, LbbprBooks> books;
    // What was uploaded, by periodKey and then file name: the period's archive
    // gives it back as it came.
    QHash<QString, QHash<QString, QByteArray>> uploadedFiles;

    static LbbprSampleData standard();

    // The "/lbbpr" payload of one period: its forms in order, the first
    // uploaded ones received (the last two of an open period still being
    // processed), then the ones it lacks; a current period has the form after
    // them rejected. The file names carry the month's last day.
    static QJsonObject
    periodFilesOf(QDate month, const QString &bankCode, int total, int uploaded, bool current);
    // The key of periodFiles for a month.
    static QString periodKey(int year, int month);
};
