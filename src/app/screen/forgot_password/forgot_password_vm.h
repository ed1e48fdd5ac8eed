#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

class TextEditingController;

/*
 * The first step of a password reset: the account's e-mail address, sent to
 * the backend, which mails a reset code and opens the reset page. One for the
 * whole run, published by the root view; the page clears it when it opens.
 * changed() follows every change.
 */
class ForgotPasswordVM : public QObject
{
    Q_OBJECT

public:
    explicit ForgotPasswordVM(QObject *parent = nullptr);
    ~ForgotPasswordVM() override;

    TextEditingController *emailController() const { return m_email; }
    QString errorCode() const { return m_errorCode; }
    bool isLoading() const { return m_loading; }

    // Empties the field and the message; an answer still on its way is dropped.
    void clear();
    // Asks for a reset code for the typed address; ignored while one is asked.
    void submitForgotPasswordEmail();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> doSubmit(QString email, int generation);

    TextEditingController *m_email;
    QString m_errorCode;
    bool m_loading = false;
    // Counts clears: an answer that arrives after one belongs to no page.
    int m_generation = 0;
};
