#include "demo_samples.h"

#include "lbbpr_dashboard_samples.h"
#include "substitute_backend.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace {

QString slugOf(const QString &code)
{
    return code.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
}

// A sample time stamp in any of the forms the samples hold, read as UTC.
QDateTime readStamp(const QString &text)
{
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODate);
    if (at.isValid() && at.timeSpec() == Qt::LocalTime)
        at.setTimeSpec(Qt::UTC);
    return at;
}

/*
 * Lays a list's time stamps (newest first) over the last weeks: the first
 * three hours before now, each next one 5 to 41 hours earlier, so the list
 * reads like the work of a small bank's team.
 */
template<typename Item, typename Get>
void spreadOverRecentDays(QList<Item> &items, const QDateTime &now, Get stampOf)
{
    QDateTime at = now.addSecs(-3 * 3600);
    for (qsizetype i = 0; i < items.size(); ++i) {
        stampOf(items[i]) = at.toString(Qt::ISODateWithMs);
        at = at.addSecs(-(5 + (i * 7) % 37) * 3600 - (i * 613) % 3600);
    }
}

const QStringList kCreditStatuses = {"SUCCESS_PUBLISH",
                                     "PROCESSING_PUBLISH",
                                     "WAITING_PUBLISH",
                                     "PENDING_PUBLISH",
                                     "SUCCESS_UPLOAD",
                                     "PENDING_UPLOAD",
                                     "FAILED_UPLOAD",
                                     "FAILED_PUBLISH"};

void applyCreditBureaus(SampleData &data, const QDateTime &now)
{
    for (CreditBureauState &state : data.creditBureaus) {
        // Newest first while the dates are spread.
        std::sort(state.sessions.begin(),
                  state.sessions.end(),
                  [](const CreditReportSession &a, const CreditReportSession &b) {
                      return readStamp(a.createdAt) > readStamp(b.createdAt);
                  });
        spreadOverRecentDays(
            state.sessions, now, [](CreditReportSession &s) -> QString & { return s.createdAt; });
        for (qsizetype i = 0; i < state.sessions.size(); ++i) {
            CreditReportSession &session = state.sessions[i];
            session.absent.clear();
            if (session.sessionId.isEmpty())
                session.sessionId = QStringLiteral("SES-%1").arg(7000 + i);
            session.sessionId = session.sessionId.toUpper();
            const QString status = session.status.toUpper();
            session.status = kCreditStatuses.contains(status)
                                 ? status
                                 : kCreditStatuses.at(i % kCreditStatuses.size());
            const QDateTime created = readStamp(session.createdAt);
            for (qsizetype n = 0; n < session.files.size(); ++n) {
                CreditReportFile &file = session.files[n];
                file.absent.clear();
                file.createdAt = created.addSecs(60 * (n + 1)).toString(Qt::ISODateWithMs);
                if (!kCreditStatuses.contains(file.status))
                    file.status = session.status;
            }
        }
        // Stored oldest first, as uploads append: the list answers from the end.
        std::reverse(state.sessions.begin(), state.sessions.end());
    }
}

void applyBankStatements(SampleData &data, const QDateTime &now)
{
    BankStatementState &state = data.bankStatements;
    std::sort(state.sessions.begin(),
              state.sessions.end(),
              [](const BankStatementSession &a, const BankStatementSession &b) {
                  return readStamp(a.createdAt) > readStamp(b.createdAt);
              });
    // The session with its files heads the list: the first one a visitor opens.
    const auto fullest =
        std::max_element(state.sessions.begin(),
                         state.sessions.end(),
                         [](const BankStatementSession &a, const BankStatementSession &b) {
                             return a.files.size() < b.files.size();
                         });
    if (fullest != state.sessions.end())
        std::rotate(state.sessions.begin(), fullest, fullest + 1);
    spreadOverRecentDays(
        state.sessions, now, [](BankStatementSession &s) -> QString & { return s.createdAt; });
    // The odd sessions of the test samples (no package, an unknown one, a status
    // the app does not know) read as ordinary ones here.
    const QStringList names = {"Mutasi Apotek Sehat Sentosa", "Mutasi Toko Bangunan Jaya"};
    qsizetype renamed = 0;
    for (BankStatementSession &session : state.sessions) {
        if (session.package != QLatin1String("esensial") &&
            session.package != QLatin1String("komprehensif")) {
            session.package = QStringLiteral("komprehensif");
            session.sessionName = names.value(renamed++ % names.size());
        }
        if (!kCreditStatuses.contains(session.status))
            session.status = QStringLiteral("SUCCESS_PUBLISH");
    }
    for (BankStatementSession &session : state.sessions) {
        session.absent.clear();
        const QDateTime created = readStamp(session.createdAt);
        for (qsizetype n = 0; n < session.files.size(); ++n) {
            session.files[n].absent.clear();
            session.files[n].createdAt = created.addSecs(60 * (n + 1)).toString(Qt::ISODateWithMs);
        }
    }
    std::reverse(state.sessions.begin(), state.sessions.end());
}

void applyIdChecks(SampleData &data, const QDateTime &now)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QList<IdCheckRecord> &checks = data.idChecks.checks;
    // The samples are oldest first; the newest is the last.
    std::reverse(checks.begin(), checks.end());
    spreadOverRecentDays(
        checks, now, [](IdCheckRecord &check) -> QString & { return check.submittedAt; });
    for (qsizetype i = 0; i < checks.size(); ++i) {
        IdCheckRecord &check = checks[i];
        const QDateTime at = readStamp(check.submittedAt);
        check.submittedAt = english.toString(at, QStringLiteral("dd MMM yyyy HH:mm"));
        check.id = check.id.toUpper();
        check.detail.insert("verificationId", check.id);
        check.detail.insert("createdAt", at.toString(Qt::ISODateWithMs));
        if (check.detail.value("name").toString().isEmpty())
            check.detail.insert("name", QStringLiteral("AHMAD FAUZI"));
        if (check.detail.value("dob").toString() == QLatin1String("N/A")) {
            const QDate born(1968 + int(i), 1 + int(i) % 12, 3 + int(i) % 25);
            check.detail.insert("dob", born.toString(QStringLiteral("dd-MM-yyyy")));
        }
    }
    std::reverse(checks.begin(), checks.end());
}

void applyNpwpChecks(SampleData &data, const QDateTime &now)
{
    QList<NpwpCheckRecord> &checks = data.npwpChecks.checks;
    std::reverse(checks.begin(), checks.end());
    QList<QString> stamps(checks.size());
    spreadOverRecentDays(stamps, now, [](QString &stamp) -> QString & { return stamp; });
    for (qsizetype i = 0; i < checks.size(); ++i) {
        NpwpCheckRecord &check = checks[i];
        const QDateTime at = readStamp(stamps.at(i));
        // The list shows Jakarta time, as the backend writes it.
        check.submittedAt = at.addSecs(7 * 3600).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        check.detail.insert("createdAt", at.toString(Qt::ISODateWithMs));
    }
    std::reverse(checks.begin(), checks.end());
}

void applyLbbpr(SampleData &data, QDate today)
{
    // The six calendar months up to the current one, as the charts read them; the
    // newest two reports are still being filled, the current period's files with them.
    const QDate lastMonth(today.year(), today.month(), 1);
    LbbprDashboardSamples::apply(data.lbbpr, lastMonth);
    // The report list is answered newest first.
    std::reverse(data.lbbpr.periods.begin(), data.lbbpr.periods.end());
    const QDate lastDay = lastMonth.addMonths(1).addDays(-1);
    const QString stamp = lastDay.toString(QStringLiteral("yyyyMMdd"));
    for (qsizetype i = 0; i < data.lbbpr.periods.size(); ++i) {
        QJsonObject period = data.lbbpr.periods.at(i);
        const QDate month(period.value("year").toInt(), period.value("month").toInt(), 1);
        // Sent in the first days after the month closed, at office hours.
        const QDateTime sent(
            month.addMonths(1).addDays(2 + int(i)), QTime(9 + int(i), 20), Qt::UTC);
        if (sent < QDateTime(today, QTime(0, 0), Qt::UTC))
            period.insert("updated_at", sent.toString(Qt::ISODateWithMs));
        data.lbbpr.periods[i] = period;
    }
    QJsonArray files;
    for (qsizetype i = 0; i < data.lbbpr.files.size(); ++i) {
        QJsonObject file = data.lbbpr.files.at(i).toObject();
        file.insert("fileName",
                    QStringLiteral("LBBPRK-%1-R-M-%2-%3-01.txt")
                        .arg((i + 1) * 100, 4, 10, QLatin1Char('0'))
                        .arg(stamp, data.bank.bankCode));
        files.append(file);
    }
    data.lbbpr.files = files;
}

void applySubscriptions(SampleData &data, const QDateTime &now)
{
    QStringList subscribed;
    for (SampleApp &app : data.apps) {
        if (app.code != QLatin1String(DemoSamples::kUnconnectedApp) && app.bizAppId.isEmpty())
            app.bizAppId = "bizapp-" + slugOf(app.code);
        if (!app.bizAppId.isEmpty())
            subscribed << app.code;
    }
    // The administrator reaches every service of the bank, and was given the
    // portal the bank has not connected yet (so the card opens its detail).
    for (SampleUser &user : data.users) {
        if (user.roleCode == QLatin1String("BPR_ADMIN"))
            user.appAccess = subscribed + QStringList{DemoSamples::kUnconnectedApp};
    }
    for (MarketplaceApp &app : data.marketplace.apps) {
        const SampleApp *sample = data.appById(app.appId);
        const bool unconnected =
            sample && sample->code == QLatin1String(DemoSamples::kUnconnectedApp);
        app.enabled = !unconnected;
        if (app.logo.isEmpty())
            app.logo = "logo-" + slugOf(sample ? sample->code : app.appId) + ".svg";
        if (app.previews.isEmpty())
            app.previews = {"preview-1.svg", "preview-2.svg"};
        if (unconnected) {
            // Connecting it asks for the partner's account and both approvals.
            app.signinApiUrl = "https://partner.example.test/api/sign-in";
            app.lastConnectedBy.clear();
            app.lastConnectedByName.clear();
            app.lastConnectedAt.clear();
            if (app.approvals.isEmpty()) {
                app.approvals = {{"approval-demo-1", "PRICING_POLICY", "pricing-policy.html"},
                                 {"approval-demo-2",
                                  "REPRESENTATION_AGREEMENT_AUTHORIZATION",
                                  "partner-terms.html"}};
            }
        } else {
            if (app.approvals.isEmpty() || sample->code == QLatin1String("LINKAGE")) {
                app.approvals = {
                    {"approval-" + app.appId + "-1", "PRICING_POLICY", "pricing-policy.html"},
                    {"approval-" + app.appId + "-2",
                     "REPRESENTATION_AGREEMENT_AUTHORIZATION",
                     "partner-terms.html"}};
            }
            app.lastConnectedBy = "user-admin-01";
            app.lastConnectedByName = "Ayu Lestari";
            app.lastConnectedAt = now.addDays(-40).toString(Qt::ISODateWithMs);
        }
    }
}

// A text that starts with a "yyyy-MM-dd" date, moved by whole months (a month's
// last day stays its last day); other texts stay as they are.
QString movedByMonths(const QString &text, int months)
{
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return text;
    QDate moved = date.addMonths(months);
    if (date.day() == date.daysInMonth())
        moved = QDate(moved.year(), moved.month(), moved.daysInMonth());
    return moved.toString(QStringLiteral("yyyy-MM-dd")) + text.mid(10);
}

// The usage history and the invoices, moved so that the newest usage month is the
// one that just closed and the newest invoice was published this month.
void applyBilling(SampleData &data, QDate today)
{
    BillingSamples &billing = data.billing;
    if (billing.histories.isEmpty())
        return;
    const QDate newest = QDate::fromString(billing.histories.constFirst().lastUpdated.left(10),
                                           QStringLiteral("yyyy-MM-dd"));
    const QDate target = QDate(today.year(), today.month(), 1).addMonths(-1);
    const int months = (target.year() - newest.year()) * 12 + target.month() - newest.month();
    for (UsageHistorySample &row : billing.histories)
        row.lastUpdated = movedByMonths(row.lastUpdated, months);
    for (UsageDetailSample &detail : billing.details) {
        const QDate month =
            QDate::fromString(QStringLiteral("01-") + detail.month, QStringLiteral("dd-MM-yyyy"));
        detail.month = month.addMonths(months).toString(QStringLiteral("MM-yyyy"));
        detail.row.insert("lastUpdated",
                          movedByMonths(detail.row.value("lastUpdated").toString(), months));
    }
    for (InvoiceSample &invoice : billing.invoices) {
        invoice.period = movedByMonths(invoice.period, months);
        invoice.publishedDate = movedByMonths(invoice.publishedDate, months);
        invoice.dueDate = movedByMonths(invoice.dueDate, months);
        const QDate period = QDate::fromString(invoice.period, QStringLiteral("yyyy-MM-dd"));
        const QString serial = invoice.invoiceNumber.section(QLatin1Char('/'), -1);
        invoice.invoiceNumber = period.toString(QStringLiteral("'INV/'yyyy'/'MM'/'")) + serial;
        if (!invoice.zipName.isEmpty())
            invoice.zipName = period.toString(QStringLiteral("'Invoice_'yyyy'_'MM'.zip'"));
    }
}

// The bank chose its bank-statement package long ago: the analysis screens open on it.
void applyFeatureFlags(SampleData &data, const QDateTime &now)
{
    const QString since = now.addDays(-90).toString(Qt::ISODateWithMs);
    data.featureFlags = {{QStringLiteral("ff-%1").arg(data.bank.bankCode),
                          data.bank.bizId,
                          QJsonObject{{"AMR_KOMPREHENSIF", true}, {"AMR_ESENSIAL", false}},
                          since,
                          since}};
}

} // namespace

void DemoSamples::apply(SampleData &data, const QDateTime &now)
{
    applySubscriptions(data, now);
    applyFeatureFlags(data, now);
    applyBilling(data, now.date());
    applyLbbpr(data, now.date());
    applyCreditBureaus(data, now);
    applyBankStatements(data, now);
    applyIdChecks(data, now);
    applyNpwpChecks(data, now);
}

bool DemoSamples::load(SubstituteBackend &server, const QString &set)
{
    if (set != QLatin1String("demo") && set != QLatin1String("varieties"))
        return false;
    SampleData fresh = SampleData::standard(server.samplePassword());
    if (set == QLatin1String("demo"))
        apply(fresh, QDateTime::fromSecsSinceEpoch(server.now(), Qt::UTC));
    server.withData([&](SampleData &data) {
        fresh.serviceCredentials = data.serviceCredentials;
        fresh.pendingResetCodes = data.pendingResetCodes;
        data = fresh;
    });
    return true;
}
