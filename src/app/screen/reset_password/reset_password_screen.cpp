/*
 * Lays out the reset form once and afterwards keeps it in step with the view model. buildForm()
 * makes the inputs on the view model's own text controllers, so typed text lives there and not in
 * the page; its changed() signal leads to rebuild(), which refreshes the button, the error text
 * and the resend link. Submitting goes through press() and a new code through resend(). The
 * countdown is the page's own state: a chain of one-second ticks, each scheduling the next, with a
 * generation number that retires an older chain.
 */
#include "reset_password_screen.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_password.h"
#include "app/components/shared/sign_in/password_form_pane.h"
#include "app/components/shared/sign_in/sign_in_widgets.h"
#include "app/screen/reset_password/reset_password_vm.h"
#include "app/widgets/button.h"
#include "app/widgets/field_icon_button.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/app_timer.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QColor kActiveLinkInk(AppColors::linkBlue);
const QColor kRestingLinkInk(AppColors::outline);

QString translated(const QString &key)
{
    return AppCopy::instance().tr(key);
}

InputPassword *passwordInput(const QString &key, TextEditingController *controller)
{
    InputPassword::Params params;
    params.placeholder = translated(key);
    params.label = params.placeholder;
    params.prefixIcon = AppIcon::fromAsset(QStringLiteral("assets/icons/lock_outlined.svg"));
    params.isRequired = true;
    params.controller = controller;
    return new InputPassword(std::move(params));
}

} // namespace

// With a view model given, the form is built at once; without one, buildForm() looks up the
// app-wide one when the base page calls for it. The call belongs in this constructor's body, since
// a virtual call made from the base constructor would not reach this class's buildForm().
ResetPasswordScreen::ResetPasswordScreen(QString email, ResetPasswordVM *vm, QWidget *parent)
    : PasswordRecoveryPage(
          QStringLiteral("reset"), QStringLiteral("reset_password_screen.title"), parent)
    , m_email(std::move(email))
    , m_vm(vm)
{
    setObjectName(QStringLiteral("resetPasswordScreen"));
    if (m_vm)
        ensureBuilt();
}

// Answers false, with no widget made, when no view model can be found. The widget pointers are
// then still null, which rebuild() allows for.
bool ResetPasswordScreen::buildForm()
{
    if (!m_vm)
        m_vm = appWide<ResetPasswordVM>();
    if (!m_vm)
        return false;
    // Address and clearing both come before the connection to changed() below, so the signals they
    // emit do not reach rebuild() while widgets are missing.
    m_vm->setEmail(m_email);
    // The view model outlives every page: this one starts from nothing.
    m_vm->clear();

    m_password = passwordInput(QStringLiteral("reset_password_screen.password_field"),
                               m_vm->passwordController());
    m_password->setObjectName(QStringLiteral("resetPasswordInput"));
    m_password->lineEdit()->setObjectName(QStringLiteral("resetPasswordField"));
    m_password->toggleButton()->setObjectName(QStringLiteral("resetPasswordToggle"));
    m_confirmation = passwordInput(QStringLiteral("reset_password_screen.password_confirm_field"),
                                   m_vm->confirmationController());
    m_confirmation->setObjectName(QStringLiteral("resetConfirmInput"));
    m_confirmation->lineEdit()->setObjectName(QStringLiteral("resetConfirmField"));
    m_confirmation->toggleButton()->setObjectName(QStringLiteral("resetConfirmToggle"));

    Input::Params code;
    code.placeholder = translated(QStringLiteral("reset_password_screen.otp_field"));
    code.label = code.placeholder;
    code.prefixIcon = AppIcon::fromAsset(QStringLiteral("assets/icons/mail_outlined.svg"));
    code.isRequired = true;
    code.controller = m_vm->codeController();
    m_code = new Input(std::move(code));
    m_code->setObjectName(QStringLiteral("resetCodeInput"));
    m_code->lineEdit()->setObjectName(QStringLiteral("resetCodeField"));

    // Text and size are provisional: rebuild() puts in the wording and the scaled size before
    // buildForm() returns.
    m_resend = new SignInLink(QString(), passwordPaneLinkStyle(16, kActiveLinkInk));
    m_resend->setObjectName(QStringLiteral("resetResendLink"));
    connect(m_resend, &SignInLink::clicked, this, &ResetPasswordScreen::resend);

    m_button = submitButton(QStringLiteral("resetSubmitButton"), [this] { press(); });

    QVBoxLayout *column = pane()->formColumn();
    column->addWidget(m_password);
    pane()->addGap(16);
    column->addWidget(m_confirmation);
    pane()->addGap(16);
    column->addWidget(m_code);
    pane()->addGap(16);
    column->addWidget(m_resend, 0, Qt::AlignRight);
    pane()->addGap(20);
    column->addWidget(m_button);

    // Return in any of the three fields acts like the button. The key does not pass through the
    // button's disabled state, which is why press() checks the same conditions again.
    for (QLineEdit *field :
         {m_password->lineEdit(), m_confirmation->lineEdit(), m_code->lineEdit()})
        connect(field, &QLineEdit::returnPressed, this, &ResetPasswordScreen::press);
    m_password->lineEdit()->setFocus(Qt::OtherFocusReason);

    connect(m_vm, &ResetPasswordVM::changed, this, &ResetPasswordScreen::rebuild);
    rebuild();
    return true;
}

void ResetPasswordScreen::windowSizeApplied()
{
    rebuild(); // the resend link takes the new size
}

void ResetPasswordScreen::rebuild()
{
    // A window size can be applied before the form exists, and m_vm turns null by itself if the
    // view model is destroyed first.
    if (!m_vm || !m_button)
        return;
    m_button->setIsDisabled(!m_vm->hasAllFields());
    m_button->setIsLoading(m_vm->isLoading());
    pane()->setErrorText(m_vm->errorCode());

    const double size = pane()->scale().responsive(16);
    if (m_resendAllowed) {
        m_resend->setText(translated(QStringLiteral("reset_password_screen.send_otp_again")));
        m_resend->setStyle(passwordPaneLinkStyle(size, kActiveLinkInk));
    } else {
        // The translated sentence carries the mark "[Second]"; with 3 seconds left it is replaced
        // by "3".
        m_resend->setText(translated(QStringLiteral("reset_password_screen.please_wait_otp"))
                              .replace(QStringLiteral("[Second]"), QString::number(m_secondsLeft)));
        m_resend->setStyle(passwordPaneLinkStyle(size, kRestingLinkInk));
    }
    m_resend->setEnabled(m_resendAllowed);
}

// Cheap conditions come first, so the form's validators do not run while a field is empty or a
// request is out. Only a form that validates is submitted.
void ResetPasswordScreen::press()
{
    if (!m_vm || !m_vm->hasAllFields() || m_vm->isLoading())
        return;
    if (pane()->form()->validate())
        m_vm->submitResetPassword();
}

void ResetPasswordScreen::resend()
{
    if (!m_resendAllowed || !m_vm)
        return;
    // The link is put to rest before the request goes out, so a second tap cannot ask for another
    // code while the first answer is awaited.
    startResendCooldown();
    m_vm->resendOtp();
}

void ResetPasswordScreen::startResendCooldown()
{
    m_resendAllowed = false;
    m_secondsLeft = kCooldownSeconds;
    rebuild();
    // The raised number makes a tick left over from an earlier countdown stale, so two chains
    // cannot count down the same seconds together.
    scheduleTick(++m_cooldownGeneration);
}

void ResetPasswordScreen::scheduleTick(int generation)
{
    // One tick a second; the page is the timer's context, so it ends with the page.
    AppTimer::singleShot(1000, this, [this, generation] {
        if (generation != m_cooldownGeneration)
            return;
        // Zero is shown for a full second too: ticks one to five take 5 down to 0, and the sixth
        // finds 0, frees the link and schedules no further tick.
        if (m_secondsLeft <= 0) {
            m_resendAllowed = true;
        } else {
            --m_secondsLeft;
            scheduleTick(generation);
        }
        rebuild();
    });
}
