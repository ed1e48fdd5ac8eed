#pragma once

#include "data/api/repository/auth_repository.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

// How a top bar is drawn; every bar of the app is white.
struct AppBarModel
{
    QColor backgroundColor;

    static AppBarModel defaultAppBar() { return {QColor(Qt::white)}; }
};

/*
 * The state of one top bar: whether the user is signed in (unknown until the
 * check at the bar's start has ended), the stored account name and role, and
 * the sign-out. The sign-out never stops at the server: whatever the reply,
 * the stored sign-in is cleared and the login page opens.
 */
class AppBarViewModel : public QObject
{
    Q_OBJECT

public:
    explicit AppBarViewModel(QObject *parent = nullptr);

    QCoro::Task<> initialize();
    void setModel();
    QCoro::Task<> logout(QPointer<QWidget> context);

    std::optional<bool> isLoggedIn() const { return m_isLoggedIn; }
    std::optional<AppBarModel> model() const { return m_model; }
    std::optional<QString> accountName() const { return m_accountName; }
    std::optional<QString> roleCode() const { return m_roleCode; }

Q_SIGNALS:
    void changed();

private:
    AuthRepository m_authRepository;
    std::optional<bool> m_isLoggedIn;
    std::optional<AppBarModel> m_model;
    std::optional<QString> m_accountName;
    std::optional<QString> m_roleCode;
};
