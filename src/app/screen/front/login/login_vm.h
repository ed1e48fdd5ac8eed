#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class TextEditingController;
struct LoginResponseData;

/*
 * The state and the sign-in of one login page: the two fields, the message
 * under the form, whether the backend still accepts this client's version,
 * and whether a sign-in is running. Each login page makes its own and drops
 * it with the page. changed() follows every change; the page rebuilds from it.
 *
 * A successful sign-in stores the session, fetches the linked portals'
 * sign-in answers, identifies the user to analytics and opens the dashboard.
 */
class LoginVM : public QObject
{
    Q_OBJECT

public:
    explicit LoginVM(QObject *parent = nullptr);
    ~LoginVM() override;

    TextEditingController *emailController() const { return m_email; }
    TextEditingController *passwordController() const { return m_password; }

    // The message under the form; empty when there is none.
    QString errorCode() const { return m_errorCode; }
    // False once the backend has refused this client's version; stays false.
    bool appIsAccessible() const { return m_appIsAccessible; }
    bool isLoading() const { return m_loading; }
    // Both fields hold text (a blank is text).
    bool hasBothFields() const;
    // The stored client version, once loaded.
    std::optional<QString> appVersion() const { return m_appVersion; }

    // Loads the version the splash stored; changed() follows.
    void loadAppVersion();
    // Signs in with the fields as typed; ignored while a sign-in runs.
    void submitLogin();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> doLoadAppVersion();
    QCoro::Task<> doSubmitLogin(QString email, QString password);
    void onTextChanged();
    void finishWith(const QString &errorCode);

    TextEditingController *m_email;
    TextEditingController *m_password;
    QString m_errorCode;
    bool m_appIsAccessible = true;
    bool m_loading = false;
    std::optional<QString> m_appVersion;
};
