#pragma once

#include "app/screen/credit_report/credit_activity_page_vm.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

// One session row of an activity list, as the cells show it.
struct CreditActivityData
{
    QString analysisId;  // the backend's session id ("pefindoId" or "slikId")
    QString sessionId;   // never shortened; empty when the reply has none
    QString userName;    // empty when the reply has none
    QString sessionName; // credit reports: shortened to 40 characters and "..."
    QString createdAt;   // "6 Jan 2024 03:30"; the text as received when it is no time
    QString status;      // the code as received; empty when the reply has none
    // Bank statements: the package's display name ("Esensial" for an unknown code),
    // kNoPackage when the session names none. It decides the row's refresh only.
    QString packageLabel;

    bool operator==(const CreditActivityData &) const = default;
};
using PefindoActivityData = CreditActivityData;
using SlikActivityData = CreditActivityData;

/*
 * The state of one backend's activity list: the business id of the last load,
 * the page shown, the total the backend reports and the rows of that page.
 * One instance per backend lives as long as the app, so the rows survive
 * between visits. Emits changed() when a load ends, whatever its outcome.
 *
 * Loads are not serialised; only the reply to the latest request is applied,
 * so a slow reply cannot put another page's rows under the page mark. A load
 * without a stored app id or service credentials, or whose reply fails or
 * cannot be read, drops the rows and total and keeps why (failure()).
 */
class CreditActivityListVm : public CreditActivityPageVm
{
    Q_OBJECT

public:
    static constexpr int kNameLimit = 40;
    static inline const QString kNoPackage = QStringLiteral("-");

    explicit CreditActivityListVm(CreditBureau bureau, QObject *parent = nullptr);

    std::optional<QString> bizId() const { return m_bizId; }
    const QList<CreditActivityData> &activityList() const { return m_activityList; }

    QCoro::Task<> getActivityList(int page);
    QCoro::Task<> loadPage(int page) override { return getActivityList(page); }
    /*
     * Asks the backend to look at the session again; the reply is not read.
     * False when the session's package has no refresh (a bank statement of
     * the Esensial package): nothing is sent then. A bank statement without a
     * package is not sent either, yet answers true so the page is reloaded.
     */
    QCoro::Task<bool> refreshStatusActivity(QString analysisId, QString packageLabel = {});
    // Fetches the session's Excel result and saves it where the user chooses,
    // named by the local time at which the bytes arrived. dialogParent may be
    // nullptr or go away meanwhile. A failed fetch or a cancel writes nothing.
    QCoro::Task<> downloadExcel(QString analysisId, QWidget *dialogParent);
    // The session ended: page 1 and no rows; a load still running changes
    // nothing any more.
    void startAfresh();

    static CreditActivityData rowOf(const CreditActivityDataDetail &entry,
                                    CreditBureau bureau = CreditBureau::pefindo);
    // The first 40 characters and "..." for a longer name; never a half character.
    static QString shortName(const QString &name);
    // A server time as the lists show it: read as ISO 8601 (local time when it
    // names no zone), taken to UTC, moved 7 hours on whatever the machine's
    // zone, "d MMM yyyy HH:mm" with Indonesian month names. A text that is no
    // time comes back as it was.
    static QString displayTime(const QString &serverTime);
    // "Pefindo_20240105_143005.xlsx" (or "Slik_", "BANK_SA_") for the local time given.
    static QString excelFileName(CreditBureau bureau, const QDateTime &at);

protected:
    void clearRows() override { m_activityList.clear(); }

private:
    std::optional<QString> m_bizId;
    QList<CreditActivityData> m_activityList;
};

class AnalisaPefindoActivityListVm : public CreditActivityListVm
{
    Q_OBJECT
public:
    explicit AnalisaPefindoActivityListVm(QObject *parent = nullptr)
        : CreditActivityListVm(CreditBureau::pefindo, parent)
    {}
};

class AnalisaMutasiRekeningActivityListVm : public CreditActivityListVm
{
    Q_OBJECT
public:
    explicit AnalisaMutasiRekeningActivityListVm(QObject *parent = nullptr)
        : CreditActivityListVm(CreditBureau::bankStatement, parent)
    {}
};

class AnalisaSlikActivityListVm : public CreditActivityListVm
{
    Q_OBJECT
public:
    explicit AnalisaSlikActivityListVm(QObject *parent = nullptr)
        : CreditActivityListVm(CreditBureau::slik, parent)
    {}
};
