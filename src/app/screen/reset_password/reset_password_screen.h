#pragma once

#include "app/components/shared/sign_in/password_recovery_page.h"

#include <QPointer>
#include <QString>

class Button;
class Input;
class InputPassword;
class ResetPasswordVM;
class SignInLink;

/*
 * The page of the reset-password route: a form for the new password (twice)
 * and the mailed code, with a link that asks for a new code, beside the
 * marketing pane. It works on the app-wide ResetPasswordVM; when the form is
 * built it hands the view model the page's address and clears it.
 *
 * After a resend the link rests for a countdown the page owns: 5 down to 0,
 * one step a second (AppTimer, so tests step it), active again 6 s after
 * the tap. The countdown ends with the page.
 */
class ResetPasswordScreen : public PasswordRecoveryPage
{
    Q_OBJECT

public:
    static constexpr int kCooldownSeconds = 5;

    explicit ResetPasswordScreen(QString email,
                                 ResetPasswordVM *vm = nullptr,
                                 QWidget *parent = nullptr);

    QString email() const { return m_email; }
    int secondsLeft() const { return m_secondsLeft; }
    bool isResendAllowed() const { return m_resendAllowed; }

private:
    bool buildForm() override;
    void windowSizeApplied() override;
    void rebuild();
    void press();
    void resend();
    void startResendCooldown();
    void scheduleTick(int generation);

    QString m_email;
    QPointer<ResetPasswordVM> m_vm;
    InputPassword *m_password = nullptr;
    InputPassword *m_confirmation = nullptr;
    Input *m_code = nullptr;
    SignInLink *m_resend = nullptr;
    Button *m_button = nullptr;
    int m_secondsLeft = 0;
    bool m_resendAllowed = true;
    int m_cooldownGeneration = 0;
};
