/*
 * Creates the login view model and lays out the two halves of the login page. Both halves take
 * their sizes from the window and not from this widget, so every resize and every show passes the
 * current window size to them.
 */
#include "login_screen.h"

#include "app/components/shared/sign_in/login_copywriting.h"
#include "app/components/shared/sign_in/sign_in_page.h"
#include "app/screen/front/login/login_main.h"
#include "app/screen/front/login/login_vm.h"

LoginScreen::LoginScreen(QWidget *parent)
    : QWidget(parent)
    , m_vm(new LoginVM(this))
    , m_copy(new LoginCopywriting)
    , m_main(new LoginMain(m_vm))
{
    setObjectName(QStringLiteral("loginScreen"));
    SignInPage::layOutHalves(this, m_copy, m_main);
}

void LoginScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWindowSize();
}

void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyWindowSize();
}

void LoginScreen::applyWindowSize()
{
    // Measured once, so both halves scale from the same size.
    const QSizeF window = SignInPage::windowSize(this);
    m_copy->applyWindowSize(window);
    m_main->applyWindowSize(window);
}
