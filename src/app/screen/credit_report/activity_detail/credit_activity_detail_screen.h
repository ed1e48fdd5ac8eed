#pragma once

#include "app/screen/credit_report/credit_activity_page_screen.h"

#include <QPointer>

#include <QCoro/QCoroTask>

class CreditActivityDetailVm;
class Datatable;
class QLabel;
struct CreditActivityDetailData;

/*
 * The files of one analysis session of an analysis backend, ten to a page:
 * number, name, (for a bank statement, its bank,) status badge, the backend's
 * remark and the file's PDF result. The heading is the session name as the list showed it. The view
 * model outlives the page; each visit starts on page 1 of the route's session
 * behind the spinner, and the frame's refresh reloads the page shown.
 */
class CreditActivityDetailScreen : public CreditActivityPageScreen
{
    Q_OBJECT

public:
    CreditActivityDetailScreen(CreditActivityDetailVm *vm,
                               QString activityDescription,
                               QString id,
                               QWidget *parent = nullptr);

    CreditActivityDetailVm *vm() const { return m_vm; }
    Datatable *table() const { return m_table; }
    QString activityDescription() const { return m_activityDescription; }
    QString id() const { return m_id; }

    void downloadPdf(const QString &fileId, const QString &fileName);
    void showStatusLegend();

    // The subheading text with every "[TotalBerkas]" replaced by the total.
    static QString subtitleText(const QString &text, qint64 total);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody();
    void rebuild();
    QCoro::Task<> doDownloadPdf(QString fileId, QString fileName);

    QPointer<CreditActivityDetailVm> m_vm;
    QString m_activityDescription;
    QString m_id;
    QLabel *m_subtitle = nullptr;
    Datatable *m_table = nullptr;
    bool m_entered = false;
};

class AnalisaPefindoActivityDetailScreen : public CreditActivityDetailScreen
{
    Q_OBJECT
public:
    using CreditActivityDetailScreen::CreditActivityDetailScreen;
};

class AnalisaMutasiRekeningActivityDetailScreen : public CreditActivityDetailScreen
{
    Q_OBJECT
public:
    using CreditActivityDetailScreen::CreditActivityDetailScreen;
};

class AnalisaSlikActivityDetailScreen : public CreditActivityDetailScreen
{
    Q_OBJECT
public:
    using CreditActivityDetailScreen::CreditActivityDetailScreen;
};
