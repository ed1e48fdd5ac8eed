#pragma once

#include <QPointer>
#include <QWidget>

class Button;
class ForgotPasswordVM;
class Input;
class LoginCopywriting;
class PasswordFormPane;

/*
 * The page of the forgot-password route: the marketing pane and a form for
 * the account's e-mail address. It works on the app-wide ForgotPasswordVM,
 * found through the root view when the page first shows (or given, for a
 * page outside the root view), and clears it then, so the page always opens
 * empty. Sizes follow the window.
 */
class ForgotPasswordScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ForgotPasswordScreen(ForgotPasswordVM *vm = nullptr, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ensureBuilt();
    void rebuild();
    void press();
    void applyWindowSize();

    QPointer<ForgotPasswordVM> m_vm;
    LoginCopywriting *m_copy;
    PasswordFormPane *m_pane;
    Input *m_email = nullptr;
    Button *m_button = nullptr;
};
