#pragma once

#include "app/screen/credit_report/credit_activity_page_vm.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

// One file row of an activity detail.
struct CreditActivityDetailData
{
    QString fileId;      // empty when the reply has none
    int number = 0;      // running across pages: 11 is the first row of page 2
    QString fileName;    // "N/A" (Pefindo) or empty (SLIK, bank statements) when the reply has none
    QString bankName;    // bank statements: "-" when the reply has none
    QString description; // "-" when the reply has none
    QString status;      // "unknown" when the reply has none

    bool operator==(const CreditActivityDetailData &) const = default;
};
using PefindoActivityDetailData = CreditActivityDetailData;
using SlikActivityDetailData = CreditActivityDetailData;

/*
 * The state of one backend's activity detail: the session shown, the page,
 * the number of files the backend reports and the rows of that page. One
 * instance per backend lives as long as the app. Emits changed() when a load
 * ends, whatever its outcome.
 *
 * Opening another session drops the rows and total of the one before, so they
 * never stand under the new heading, and makes replies still in flight for it
 * stale. Only the reply to the latest load applies. A load without service
 * credentials, or whose reply fails or cannot be read, drops the rows and
 * total and keeps why (failure()).
 */
class CreditActivityDetailVm : public CreditActivityPageVm
{
    Q_OBJECT

public:
    explicit CreditActivityDetailVm(CreditBureau bureau, QObject *parent = nullptr);

    QString analysisId() const { return m_analysisId; }
    const QList<CreditActivityDetailData> &activityDetailList() const { return m_rows; }

    void setAnalysisId(const QString &analysisId);

    QCoro::Task<> getActivityDetailList(int page);
    QCoro::Task<> loadPage(int page) override { return getActivityDetailList(page); }
    // Fetches the file's PDF result and saves it where the user chooses under
    // the file's name (made safe by the downloader). A failed fetch or a
    // cancel writes nothing and shows nothing.
    QCoro::Task<> downloadPdf(QString fileId, QString fileName, QWidget *dialogParent);

    static CreditActivityDetailData
    rowOf(CreditBureau bureau, const CreditDetailDataDetail &entry, int number);

protected:
    void clearRows() override { m_rows.clear(); }

private:
    QString m_analysisId;
    QList<CreditActivityDetailData> m_rows;
};

class PefindoActivityDetailVm : public CreditActivityDetailVm
{
    Q_OBJECT
public:
    explicit PefindoActivityDetailVm(QObject *parent = nullptr)
        : CreditActivityDetailVm(CreditBureau::pefindo, parent)
    {}
};

class AnalisaMutasiRekeningActivityDetailVm : public CreditActivityDetailVm
{
    Q_OBJECT
public:
    explicit AnalisaMutasiRekeningActivityDetailVm(QObject *parent = nullptr)
        : CreditActivityDetailVm(CreditBureau::bankStatement, parent)
    {}
};

class SlikActivityDetailVm : public CreditActivityDetailVm
{
    Q_OBJECT
public:
    explicit SlikActivityDetailVm(QObject *parent = nullptr)
        : CreditActivityDetailVm(CreditBureau::slik, parent)
    {}
};
