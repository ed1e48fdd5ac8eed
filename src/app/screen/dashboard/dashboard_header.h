#pragma once

#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class PopupMenu;
class QAbstractButton;
class QHBoxLayout;
class QLabel;

/*
 * The first row of the dashboard: the product logo on the left; the Tutorial
 * link, the user's name ("User" when none is stored) and the account menu on
 * the right. Its sign-out clears the stored sign-in whatever the backend says.
 */
class DashboardHeader : public QWidget
{
    Q_OBJECT

public:
    explicit DashboardHeader(QWidget *parent = nullptr);

    QAbstractButton *tutorialButton() const { return m_tutorial; }
    QLabel *nameLabel() const { return m_name; }
    PopupMenu *accountMenu() const { return m_menu; }
    // True once the role code has been read (the menu then holds its final entries).
    bool isLoaded() const { return m_loaded; }

private:
    QCoro::Task<> loadUserName();
    QCoro::Task<> loadRoleCode();
    void rebuildMenu();
    void onMenuSelected(const QString &value);
    QCoro::Task<> logout();

    std::optional<QString> m_userName;
    std::optional<QString> m_roleCode;
    QAbstractButton *m_tutorial;
    QLabel *m_name;
    PopupMenu *m_menu = nullptr;
    bool m_loaded = false;
    QHBoxLayout *m_row;
};
