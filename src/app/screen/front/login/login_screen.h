#pragma once

#include <QWidget>

class LoginCopywriting;
class LoginMain;
class LoginVM;

/*
 * The page of the login route: the marketing pane and the sign-in pane side
 * by side in equal halves on white. The page owns its LoginVM, so every
 * login page starts empty; both panes take their sizes from the window and
 * follow its resizes.
 */
class LoginScreen : public QWidget
{
    Q_OBJECT

public:
    explicit LoginScreen(QWidget *parent = nullptr);

    LoginVM *viewModel() const { return m_vm; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyWindowSize();

    LoginVM *m_vm;
    LoginCopywriting *m_copy;
    LoginMain *m_main;
};
