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
 */
class UserAccessManagementScreen : public QWidget
{
    Q_OBJECT

public:
    explicit UserAccessManagementScreen(QWidget *parent = nullptr);
    // The page in the frame with the settings menu.
    static GlobalLayout *page();

    UserAccessManagementVm *vm() const { return m_vm; }
    const QList<UserAccessRow> &shownRows() const { return m_shownRows; }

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
    QList<UserAccessRow> m_shownRows;
    QStackedLayout *m_stack;
    LoadFailurePanel *m_failureView = nullptr;
    Button *m_addButton;
    Input *m_search;
    Datatable *m_table;
    bool m_firstShown = false;
};
