/*
 * Builds the e-mail form of the forgot-password page and keeps it in step with its view model.
 * buildForm() finds and clears the view model, creates the field and button, and subscribes to
 * changed(), after which rebuild() copies the state into the widgets. A button press and the Enter
 * key both end in press(), which validates the form before it submits.
 */
#include "forgot_password_screen.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/sign_in/password_form_pane.h"
#include "app/screen/forgot_password/forgot_password_vm.h"
#include "app/widgets/button.h"
#include "style_kit/system/localization/app_copy.h"

#include <QLineEdit>
#include <QVBoxLayout>

ForgotPasswordScreen::ForgotPasswordScreen(ForgotPasswordVM *vm, QWidget *parent)
    : PasswordRecoveryPage(
          QStringLiteral("forgot"), QStringLiteral("forgot_password.title"), parent)
    , m_vm(vm)
{
    setObjectName(QStringLiteral("forgotPasswordScreen"));
    // Without a view model the form is not built here; buildForm() then looks up the app-wide one
    // when it is called.
    if (m_vm)
        ensureBuilt();
}

bool ForgotPasswordScreen::buildForm()
{
    if (!m_vm)
        m_vm = appWide<ForgotPasswordVM>();
    // False means that nothing was built: m_email and m_button are still null and no signal is
    // connected.
    if (!m_vm)
        return false;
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
    m_button = submitButton(QStringLiteral("forgotSubmitButton"), [this] { press(); });

    pane()->formColumn()->addWidget(m_email);
    pane()->addGap(20);
    pane()->formColumn()->addWidget(m_button);
    connect(m_email->lineEdit(), &QLineEdit::returnPressed, this, &ForgotPasswordScreen::press);
    m_email->lineEdit()->setFocus(Qt::OtherFocusReason);

    // Connected only now because rebuild() dereferences m_button, and the clear() above has
    // already emitted changed(). The direct call sets the first state.
    connect(m_vm, &ForgotPasswordVM::changed, this, &ForgotPasswordScreen::rebuild);
    rebuild();
    return true;
}

void ForgotPasswordScreen::rebuild()
{
    m_button->setIsDisabled(m_vm->emailController()->text().isEmpty());
    m_button->setIsLoading(m_vm->isLoading());
    pane()->setErrorText(m_vm->errorCode());
}

void ForgotPasswordScreen::press()
{
    // Enter in the field does not go through the button, so the conditions that disable it or show
    // it loading are checked again here.
    if (!m_vm || m_vm->emailController()->text().isEmpty() || m_vm->isLoading())
        return;
    if (pane()->form()->validate())
        m_vm->submitForgotPasswordEmail();
}
