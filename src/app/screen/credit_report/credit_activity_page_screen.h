#pragma once

#include "app/components/shared/load_failure.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class CreditActivityPageVm;
class Datatable;
class LoadFailurePanel;
class QStackedWidget;
struct CreditActivityLook;

/*
 * What the activity list and the activity detail screens of one analysis
 * backend have in common: the page frame with its logo, menu and refresh, the
 * toasts of a failed save, and a table that gives way to a spinner while a
 * page loads and to the failure of the load when it failed. Loads are not serialised; only the one
 * started last takes the spinner away, since an earlier one that ends later is not what the table
 * will show.
 */
class CreditActivityPageScreen : public QWidget
{
    Q_OBJECT

public:
    bool isLoading() const { return m_loading; }
    LoadFailurePanel *failureView() const { return m_failureView; }

    // The frame's refresh: the page shown again, behind the spinner.
    void refresh();
    void onPageChange(int page);

protected:
    CreditActivityPageScreen(CreditActivityPageVm *vm, QWidget *parent);

    // Names the screen ("analisaSlik" + nameEnding) and puts body in the page frame.
    void setUpFrame(const QString &nameEnding, QWidget *body);
    // The stack of the table, the spinner and the load's failure shown in its place.
    QStackedWidget *tableOrSpinner(Datatable *table);
    void setLoading(bool loading);
    // The failure the table's place tells: the last page load's, unless a
    // page has a load of its own before its rows (see the bank statements).
    virtual std::optional<LoadFailure> shownFailure() const;
    // The failure panel's retry: the page shown again.
    virtual void retry() { refresh(); }
    // The spinner is about to give the table's place back.
    virtual void loadingEnds() {}
    void load(int page, bool withSpinner);
    // A page load still running stops being the one that ends the spinner.
    void supersedeLoads() { ++m_loadGeneration; }

    const CreditActivityLook *m_look;
    QStackedWidget *m_tableOrSpinner = nullptr;
    LoadFailurePanel *m_failureView = nullptr;

private:
    QPointer<CreditActivityPageVm> m_pageVm;
    bool m_loading = true;
    int m_loadGeneration = 0;
};
