#pragma once

#include "app/components/shared/sign_in/password_recovery_page.h"

#include <QPointer>

class Button;
class ForgotPasswordVM;
class Input;

/*
 * The page of the forgot-password route: a form for the account's e-mail
 * address beside the marketing pane. It works on the app-wide
 * ForgotPasswordVM and clears it when the form is built, so the page always
 * opens empty.
 */
class ForgotPasswordScreen : public PasswordRecoveryPage
{
    Q_OBJECT

public:
    explicit ForgotPasswordScreen(ForgotPasswordVM *vm = nullptr, QWidget *parent = nullptr);

private:
    bool buildForm() override;
    void rebuild();
    void press();

    QPointer<ForgotPasswordVM> m_vm;
    Input *m_email = nullptr;
    Button *m_button = nullptr;
};
