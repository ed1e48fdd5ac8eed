#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class Button;
class Input;
class InputPassword;
class LoginCopywriting;
class PasswordFormPane;
class ResetPasswordVM;
class SignInLink;

/*
 * The page of the reset-password route: the marketing pane and a form for
 * the new password (twice) and the mailed code, with a link that asks for a
 * new code. It works on the app-wide ResetPasswordVM, found through the root
 * view when the page first shows (or given, for a page outside the root
 * view); it hands the view model the page's address and clears it then.
 *
 * After a resend the link rests for a countdown the page owns: 5 down to 0,
 * one step a second (AppTimer, so tests step it), active again 6 s after
 * the tap. The countdown ends with the page.
 */
class ResetPasswordScreen : public QWidget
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

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ensureBuilt();
    void rebuild();
    void press();
    void resend();
    void startResendCooldown();
    void scheduleTick(int generation);
    void applyWindowSize();

    QString m_email;
    QPointer<ResetPasswordVM> m_vm;
    LoginCopywriting *m_copy;
    PasswordFormPane *m_pane;
    InputPassword *m_password = nullptr;
    InputPassword *m_confirmation = nullptr;
    Input *m_code = nullptr;
    SignInLink *m_resend = nullptr;
    Button *m_button = nullptr;
    int m_secondsLeft = 0;
    bool m_resendAllowed = true;
    int m_cooldownGeneration = 0;
};
