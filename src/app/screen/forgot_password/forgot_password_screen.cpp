#include "forgot_password_screen.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/screen/forgot_password/forgot_password_vm.h"
#include "app/screen/forgot_password/password_form_pane.h"
#include "app/screen/front/login/login_copywriting.h"
#include "app/screen/front/login/sign_in_page.h"
#include "app/widgets/button.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/state/app_providers.h"

#include <QLineEdit>
#include <QVBoxLayout>

ForgotPasswordScreen::ForgotPasswordScreen(ForgotPasswordVM *vm, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_copy(new LoginCopywriting)
    , m_pane(
          new PasswordFormPane(QStringLiteral("forgot"), QStringLiteral("forgot_password.title")))
{
    setObjectName(QStringLiteral("forgotPasswordScreen"));
    SignInPage::layOutHalves(this, m_copy, m_pane);
    if (m_vm)
        ensureBuilt();
}

void ForgotPasswordScreen::showEvent(QShowEvent *event)
{
    ensureBuilt();
    QWidget::showEvent(event);
    applyWindowSize();
}

void ForgotPasswordScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWindowSize();
}

void ForgotPasswordScreen::ensureBuilt()
{
    if (m_email)
        return;
    if (!m_vm) {
        if (AppProviders *providers = AppProviders::of(this))
            m_vm = providers->get<ForgotPasswordVM>();
    }
    if (!m_vm)
        return;
    // The view model outlives every page: this one starts from nothing.
    m_vm->clear();

    const AppCopy &copy = AppCopy::instance();
    Input::Params email;
    email.keyboardType = Input::KeyboardType::emailAddress;
    email.placeholder = copy.tr(QStringLiteral("forgot_password.email_field_placeholder"));
    email.label = copy.tr(QStringLiteral("forgot_password.email_field"));
    email.prefixIcon = AppIcon::fromAsset(QStringLiteral("assets/icons/mail_outlined.svg"));
    email.isRequired = true;
    email.controller = m_vm->emailController();
    m_email = new Input(std::move(email));
    m_email->setObjectName(QStringLiteral("forgotEmailInput"));
    m_email->lineEdit()->setObjectName(QStringLiteral("forgotEmailField"));

    ButtonParams button;
    button.label = copy.tr(QStringLiteral("submit"));
    button.fontWeight = 400;
    button.mainAxisSize = MainAxisSize::max;
    button.onPressed = [this] { press(); };
    m_button = new Button(std::move(button));
    m_button->setObjectName(QStringLiteral("forgotSubmitButton"));

    m_pane->formColumn()->addWidget(m_email);
    m_pane->addGap(20);
    m_pane->formColumn()->addWidget(m_button);
    connect(m_email->lineEdit(), &QLineEdit::returnPressed, this, &ForgotPasswordScreen::press);
    m_email->lineEdit()->setFocus(Qt::OtherFocusReason);

    connect(m_vm, &ForgotPasswordVM::changed, this, &ForgotPasswordScreen::rebuild);
    rebuild();
}

void ForgotPasswordScreen::applyWindowSize()
{
    const QSizeF window = SignInPage::windowSize(this);
    m_copy->applyWindowSize(window);
    m_pane->applyWindowSize(window);
}

void ForgotPasswordScreen::rebuild()
{
    m_button->setIsDisabled(m_vm->emailController()->text().isEmpty());
    m_button->setIsLoading(m_vm->isLoading());
    m_pane->setErrorText(m_vm->errorCode());
}

void ForgotPasswordScreen::press()
{
    if (!m_vm || m_vm->emailController()->text().isEmpty() || m_vm->isLoading())
        return;
    if (m_pane->form()->validate())
        m_vm->submitForgotPasswordEmail();
}
