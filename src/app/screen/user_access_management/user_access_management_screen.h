#pragma once

#include "user_access_management_vm.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>

class LoadFailurePanel;
class Datatable;
class GlobalLayout;
class Input;
class QStackedLayout;
class Button;

/*
 * The bank's users in a table with a name search; the starting point of
 * every user-management action (add a user, activate or deactivate one,
 * change an e-mail or the services). The list loads after the first frame,
 * after each action and by the frame's refresh.
 *
 * The whole list comes in one answer and is paged here, rowsPerPage users to
 * a page: only the page shown is made into widgets, however many users the
 * server sends.
 */
class UserAccessManagementScreen : public QWidget
{
    Q_OBJECT

public:
    explicit UserAccessManagementScreen(QWidget *parent = nullptr);
    // The page in the frame with the settings menu.
    static GlobalLayout *page();

    static constexpr int rowsPerPage = 10;

    UserAccessManagementVm *vm() const { return m_vm; }
    // How many users the search leaves, on every page.
    int shownRowCount() const { return int(m_shown.size()); }
    int currentPage() const { return m_page; }

    // The texts of the status menu's two entries for a status: label, enabled,
    // checked. Entry 0 activates, entry 1 deactivates.
    struct StatusEntry
    {
        QString value;
        QString label;
        bool enabled;
        bool checked;
    };
    static QList<StatusEntry> statusEntries(const QString &status);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onVmChanged();
    void onSearch(const QString &text);
    void rebuildTable();
    QWidget *statusCell(const UserAccessRow &row, int index);
    QWidget *
    iconCell(const QString &icon, const QString &name, bool enabled, std::function<void()> onTap);
    void addUser();
    QCoro::Task<> confirmStatus(UserAccessRow row, int status);
    void showStatusSuccess(const UserAccessRow &row, int status);
    void showEditEmailDialog(const UserAccessRow &row);
    void showEditLayananDialog(const UserAccessRow &row);
    // Reloads the list, for the dialogs.
    std::function<void()> refreshCallback();

    UserAccessManagementVm *m_vm;
    // The places in the view model's rows of the users the search leaves, and
    // the text that left them: a key that adds to it looks among them only.
    QList<qsizetype> m_shown;
    QString m_searched;
    int m_page = 1;
    QStackedLayout *m_stack;
    LoadFailurePanel *m_failureView = nullptr;
    Button *m_addButton;
    Input *m_search;
    Datatable *m_table;
    bool m_firstShown = false;
};
