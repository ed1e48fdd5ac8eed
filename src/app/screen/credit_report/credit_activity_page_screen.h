#pragma once

#include <QPointer>
#include <QWidget>

class CreditActivityPageVm;
class Datatable;
class QStackedWidget;
struct CreditActivityLook;

/*
 * What the activity list and the activity detail screens of one analysis
 * backend have in common: the page frame with its logo, menu and refresh, the
 * bank statements' failure toasts, and a table that gives way to a spinner
 * while a page loads. Loads are not serialised; only the one started last
 * takes the spinner away, since an earlier one that ends later is not what
 * the table will show.
 */
class CreditActivityPageScreen : public QWidget
{
    Q_OBJECT

public:
    bool isLoading() const { return m_loading; }

    // The frame's refresh: the page shown again, behind the spinner.
    void refresh();
    void onPageChange(int page);

protected:
    CreditActivityPageScreen(CreditActivityPageVm *vm, QWidget *parent);

    // Names the screen ("analisaSlik" + nameEnding) and puts body in the page frame.
    void setUpFrame(const QString &nameEnding, QWidget *body);
    // The stack of the table and the spinner shown in its place.
    QStackedWidget *tableOrSpinner(Datatable *table);
    void setLoading(bool loading);
    void load(int page, bool withSpinner);
    // A page load still running stops being the one that ends the spinner.
    void supersedeLoads() { ++m_loadGeneration; }

    const CreditActivityLook *m_look;
    QStackedWidget *m_tableOrSpinner = nullptr;

private:
    QPointer<CreditActivityPageVm> m_pageVm;
    bool m_loading = true;
    int m_loadGeneration = 0;
};
