#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class TextEditingController;

/*
 * The second step of a password reset: the new password twice and the code
 * the backend mailed, for the address of the first step; and a new code on
 * request. One for the whole run, published by the root view; each reset
 * page gives it the address and clears it when it opens. changed() follows
 * every change.
 */
class ResetPasswordVM : public QObject
{
    Q_OBJECT

public:
    explicit ResetPasswordVM(QObject *parent = nullptr);
    ~ResetPasswordVM() override;

    TextEditingController *codeController() const { return m_code; }
    TextEditingController *passwordController() const { return m_password; }
    TextEditingController *confirmationController() const { return m_confirmation; }
    std::optional<QString> email() const { return m_email; }
    QString errorCode() const { return m_errorCode; }
    bool isLoading() const { return m_loading; }
    // The new password, its confirmation and the code all hold text.
    bool hasAllFields() const;

    void setEmail(const QString &email);
    // Empties the three fields and the message; answers still on their way are dropped.
    void clear();
    // Sets the new password when both entries match; ignored while one is sent.
    void submitResetPassword();
    // Asks for a new code for the same address.
    void resendOtp();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<>
    doSubmit(QString email, QString code, QString password, QString confirmation, int generation);
    QCoro::Task<> doResend(QString email, int generation);

    std::optional<QString> m_email;
    TextEditingController *m_code;
    TextEditingController *m_password;
    TextEditingController *m_confirmation;
    QString m_errorCode;
    bool m_loading = false;
    // Counts clears: an answer that arrives after one belongs to no page.
    int m_generation = 0;
};
