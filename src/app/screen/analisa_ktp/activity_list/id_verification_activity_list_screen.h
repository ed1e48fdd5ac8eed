#pragma once

#include <QWidget>

class Datatable;
class GlobalLayout;
class IdVerificationActivityListVm;
class Input;
class QStackedWidget;
class TextEditingController;
class UnduhHasilVerifikasiMenu;
struct IdVerificationActivityItem;

/*
 * The page of the bank's KTP checks: a search field, a table of ten checks a
 * page with a sortable submission time, a status legend, the copy of a
 * reference and the result popup of a row; above the table the button that
 * starts a new check and the date-range statement menu. The view model
 * outlives the page: a new visit shows the kept page, order and search text
 * (in the field, without searching again) and reloads them after the first
 * frame.
 */
class IdVerificationActivityListScreen : public QWidget
{
    Q_OBJECT

public:
    explicit IdVerificationActivityListScreen(IdVerificationActivityListVm *vm,
                                              QWidget *parent = nullptr);
    // The page body inside the frame with the KTP section menu.
    static GlobalLayout *page(IdVerificationActivityListVm *vm);

    IdVerificationActivityListVm *viewModel() const { return m_vm; }
    Datatable *table() const { return m_table; }
    TextEditingController *searchController() const { return m_search; }
    UnduhHasilVerifikasiMenu *downloadMenu() const { return m_menu; }

    void openDetail(const QString &verificationId);
    void showStatusLegend();
    void copyReference(const QString &noRef);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody();
    void rebuild();
    QList<QWidget *> cellsOf(const IdVerificationActivityItem &item, int index);

    IdVerificationActivityListVm *m_vm;
    TextEditingController *m_search;
    Input *m_searchField = nullptr;
    QWidget *m_clearButton = nullptr;
    UnduhHasilVerifikasiMenu *m_menu = nullptr;
    Datatable *m_table = nullptr;
    QStackedWidget *m_tableOrSpinner = nullptr;
    bool m_firstShown = false;
};
