#pragma once

#include <QWidget>

class Datatable;
class GlobalLayout;
class Input;
class NpwpActivityListVm;
class QStackedWidget;
class TextEditingController;
class UnduhHasilVerifikasiMenu;
struct NpwpActivityItem;

/*
 * The page of the bank's NPWP checks: a search field, a table of seven
 * checks a page with a sortable submission time, a status legend, the copy
 * of a reference and the result popup of a row; above the table the button
 * that starts a new check and the date-range statement menu. The page owns
 * its view model, so each visit starts from the first page in the server's
 * order; it loads once more after its first frame.
 */
class NpwpActivityListScreen : public QWidget
{
    Q_OBJECT

public:
    explicit NpwpActivityListScreen(QWidget *parent = nullptr);
    // The page body inside the frame with the NPWP section menu.
    static GlobalLayout *page();

    NpwpActivityListVm *viewModel() const { return m_vm; }
    Datatable *table() const { return m_table; }
    TextEditingController *searchController() const { return m_search; }
    UnduhHasilVerifikasiMenu *downloadMenu() const { return m_menu; }

    void openDetail(const NpwpActivityItem &item);
    void showStatusLegend();
    void copyReference(const QString &noRef);

Q_SIGNALS:
    // A row's result link was tapped: the values its result popup opens with.
    void resultRequested(const QString &fullName, const QString &verificationId, bool ktpNumber);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody();
    void rebuild();
    QList<QWidget *> cellsOf(const NpwpActivityItem &item, int index);

    NpwpActivityListVm *m_vm;
    TextEditingController *m_search;
    Input *m_searchField = nullptr;
    QWidget *m_clearButton = nullptr;
    UnduhHasilVerifikasiMenu *m_menu = nullptr;
    Datatable *m_table = nullptr;
    QStackedWidget *m_tableOrSpinner = nullptr;
    bool m_firstShown = false;
};
