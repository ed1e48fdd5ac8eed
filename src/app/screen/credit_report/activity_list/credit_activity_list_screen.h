#pragma once

#include "app/screen/credit_report/credit_activity_page_screen.h"

#include <QPointer>

#include <QCoro/QCoroTask>

class AnalisaMutasiRekeningSettingVm;
class CreditActivityListVm;
class Datatable;
class QStackedWidget;
struct CreditActivityData;

/*
 * The activity list of one analysis backend (Pefindo, SLIK, bank statements):
 * the bank's analysis sessions ten to a page, each with its id (a link to its
 * files where the status allows, and a copy button), uploader, name, upload
 * time, status badge and the action its status offers (refresh, Excel result
 * or help). The page frame's refresh and a row's refresh reload the page
 * shown. The view model outlives the page; each visit starts again on page 1
 * behind the spinner. The bank-statement list first reads the bank's analysis
 * package (from setting, the app-wide one when none is given) and shows, in
 * place of the table, a banner leading to the package setting while there is
 * none; it then loads nothing.
 */
class CreditActivityListScreen : public CreditActivityPageScreen
{
    Q_OBJECT

public:
    explicit CreditActivityListScreen(CreditActivityListVm *vm,
                                      QWidget *parent = nullptr,
                                      AnalisaMutasiRekeningSettingVm *setting = nullptr);

    CreditActivityListVm *vm() const { return m_vm; }
    const CreditActivityLook &look() const { return *m_look; }
    Datatable *table() const { return m_table; }

    void refreshRow(const QString &analysisId, const QString &packageLabel = {});
    void showNotSupported();
    void downloadExcel(const QString &analysisId);
    void copyId(const QString &sessionId);
    void showHelp();
    void showStatusLegend();

protected:
    void showEvent(QShowEvent *event) override;
    // The bank statements read the package first: a package read that failed
    // is told in the table's place (never the "no package" banner), and its
    // retry reads the package again.
    std::optional<LoadFailure> shownFailure() const override;
    void retry() override;

private:
    QWidget *buildBody();
    void rebuild();
    void fillTable(bool withRows = true);
    void loadingEnds() override;
    QCoro::Task<> doRefreshRow(QString analysisId, QString packageLabel);
    QCoro::Task<> enterWithPackage();
    QWidget *buildBanner();
    QCoro::Task<> doDownloadExcel(QString analysisId);
    QWidget *idCell(const CreditActivityData &row, int index);
    QWidget *badgeCell(const CreditActivityData &row, int index) const;
    QWidget *actionCell(const CreditActivityData &row, int index);

    QPointer<CreditActivityListVm> m_vm;
    Datatable *m_table = nullptr;
    QPointer<AnalisaMutasiRekeningSettingVm> m_setting;
    QStackedWidget *m_contentOrBanner = nullptr;
    LoadFailurePanel *m_keptNotice = nullptr;
    bool m_entered = false;
    // Rows came (or the page opened with an earlier visit's) while the
    // spinner stood in the table's place: the table is filled when it shows.
    bool m_tableBehind = true;
};

class AnalisaPefindoActivityListScreen : public CreditActivityListScreen
{
    Q_OBJECT
public:
    using CreditActivityListScreen::CreditActivityListScreen;
};

class AnalisaMutasiRekeningActivityListScreen : public CreditActivityListScreen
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
