#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class Datatable;
class GlobalLayout;
class LbbprListVM;
class LoadFailurePanel;
class QStackedWidget;
class TcircularProgressIndicator;
struct LbbprListData;

/*
 * The page of the bank's monthly LBBPR report periods, six to a page: each
 * row shows how many of the period's files were uploaded and offers the
 * period's upload popup and its ZIP archive. The button above the table opens
 * the popup for the current month. The view model outlives the page; the
 * loading flag belongs to the page and starts cleared on every visit.
 */
class LbbprListScreen : public QWidget
{
    Q_OBJECT

public:
    // The page body; page() puts it in the frame with the section menu.
    explicit LbbprListScreen(LbbprListVM *vm, QWidget *parent = nullptr);
    static GlobalLayout *page(LbbprListVM *vm);

    LbbprListVM *viewModel() const { return m_vm; }
    bool isLoading() const { return m_loading; }
    Datatable *table() const { return m_table; }
    LoadFailurePanel *failureView() const { return m_failureView; }

    // The screen's load: the spinner replaces the table until the reply.
    void fetch();
    void sortBy(int columnIndex, bool ascending);
    void changePage(int page);
    void openUploadPopup(std::optional<QString> period);
    void downloadZip(int month, int year);

    // The popup's period text of a row ("Maret, 2024").
    static QString popupPeriodOf(const LbbprListData &row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody();
    void rebuild();
    void setLoading(bool loading);
    // The table, the spinner or the failure of the last load, as they stand.
    void showState();
    QWidget *statusCell(const LbbprListData &row) const;
    QWidget *actionCell(const LbbprListData &row, int index);

    LbbprListVM *m_vm;
    Datatable *m_table = nullptr;
    TcircularProgressIndicator *m_spinner = nullptr;
    QStackedWidget *m_tableOrSpinner = nullptr;
    LoadFailurePanel *m_failureView = nullptr;
    bool m_loading = false;
    bool m_firstShown = false;
};
