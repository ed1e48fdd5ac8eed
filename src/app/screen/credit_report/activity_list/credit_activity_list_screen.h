#pragma once

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

class CreditActivityListVm;
class Datatable;
class QStackedWidget;
struct CreditActivityData;
struct CreditActivityLook;

/*
 * The activity list of one credit-bureau backend: the bank's analysis
 * sessions ten to a page, each with its id (a link to its files where the
 * status allows, and a copy button), uploader, name, upload time, status badge
 * and the action its status offers (refresh, Excel result or help). The page
 * frame's refresh and a row's refresh reload the page shown. The view model
 * outlives the page; each visit starts again on page 1 behind the spinner.
 */
class CreditActivityListScreen : public QWidget
{
    Q_OBJECT

public:
    explicit CreditActivityListScreen(CreditActivityListVm *vm, QWidget *parent = nullptr);

    CreditActivityListVm *vm() const { return m_vm; }
    const CreditActivityLook &look() const { return *m_look; }
    bool isLoading() const { return m_loading; }
    Datatable *table() const { return m_table; }

    // The frame's refresh: the page shown again, behind the spinner.
    void refresh();
    void onPageChange(int page);
    void refreshRow(const QString &analysisId);
    void downloadExcel(const QString &analysisId);
    void copyId(const QString &sessionId);
    void showHelp();
    void showStatusLegend();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody();
    void rebuild();
    void setLoading(bool loading);
    void load(int page, bool withSpinner);
    QCoro::Task<> doRefreshRow(QString analysisId);
    QCoro::Task<> doDownloadExcel(QString analysisId);
    QWidget *idCell(const CreditActivityData &row, int index);
    QWidget *badgeCell(const CreditActivityData &row, int index) const;
    QWidget *actionCell(const CreditActivityData &row, int index);

    QPointer<CreditActivityListVm> m_vm;
    const CreditActivityLook *m_look;
    Datatable *m_table = nullptr;
    QStackedWidget *m_tableOrSpinner = nullptr;
    bool m_loading = true;
    bool m_entered = false;
    int m_loadGeneration = 0;
};

class AnalisaPefindoActivityListScreen : public CreditActivityListScreen
{
    Q_OBJECT
public:
    using CreditActivityListScreen::CreditActivityListScreen;
};

class AnalisaSlikActivityListScreen : public CreditActivityListScreen
{
    Q_OBJECT
public:
    using CreditActivityListScreen::CreditActivityListScreen;
};
