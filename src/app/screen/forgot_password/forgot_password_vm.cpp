/*
 * Holds the state of the forgot-password request. Typing clears the last message, submitting
 * starts a coroutine, and its answer either opens the reset page or leaves a refusal message.
 */
#include "forgot_password_vm.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/sign_in/password_reset_replies.h"
#include "data/api/repository/auth_repository.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QPointer>

ForgotPasswordVM::ForgotPasswordVM(QObject *parent)
    : QObject(parent)
    , m_email(new TextEditingController(QString(), this))
{
    connect(m_email, &TextEditingController::changed, this, [this] {
        m_errorCode.clear();
        Q_EMIT changed();
    });
}

ForgotPasswordVM::~ForgotPasswordVM()
{
    // The controller is a child, destroyed after this object's own members; cutting the connection
    // first keeps the lambda from touching m_errorCode by then.
    m_email->disconnect(this);
}

void ForgotPasswordVM::clear()
{
    // A request sent at generation 0 finds 1 after a clear and drops its answer, so m_loading can
    // be reset at once.
    ++m_generation;
    m_loading = false;
    m_email->clear();
    m_errorCode.clear();
    Q_EMIT changed();
}

void ForgotPasswordVM::submitForgotPasswordEmail()
{
    if (m_loading)
        return;
    m_loading = true;
    Q_EMIT changed();
    doSubmit(m_email->text(), m_generation);
}

// The address is taken by value, so the coroutine keeps its own copy while it waits.
QCoro::Task<> ForgotPasswordVM::doSubmit(QString email, int generation)
{
    QPointer<ForgotPasswordVM> self(this);
    const ApiResult<ForgotPasswordResponse> result =
        co_await AuthRepository().forgotPassword(email);
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    if (PasswordResetReplies::codeSent(result))
        AppNavigator::instance().clearAndPush(ResetPasswordRoute(email));
    else
        m_errorCode = PasswordResetReplies::refusalMessage(result);
    Q_EMIT changed();
}
