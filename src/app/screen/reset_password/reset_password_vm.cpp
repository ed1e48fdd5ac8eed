/*
 * Holds the reset form's text and sends it to the backend in coroutines. The public methods check
 * and announce state, then pass copies of the values and the current generation to doSubmit() or
 * doResend(). After the wait those compare the generation with m_generation, which clear() raises,
 * and drop an answer meant for an earlier page. A good answer ends in navigation, a bad one in
 * m_errorCode.
 */
#include "reset_password_vm.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/sign_in/password_reset_replies.h"
#include "data/api/repository/auth_repository.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QPointer>

ResetPasswordVM::ResetPasswordVM(QObject *parent)
    : QObject(parent)
    , m_code(new TextEditingController(QString(), this))
    , m_password(new TextEditingController(QString(), this))
    , m_confirmation(new TextEditingController(QString(), this))
{
    // An edit in any field takes the old message away, since it spoke of the text before the edit.
    for (TextEditingController *field : {m_code, m_password, m_confirmation}) {
        connect(field, &TextEditingController::changed, this, [this] {
            m_errorCode.clear();
            Q_EMIT changed();
        });
    }
}

ResetPasswordVM::~ResetPasswordVM()
{
    // The controllers are children and are deleted by QObject's destructor, after m_errorCode is
    // gone; cut off here, they cannot run the lambda on it.
    for (TextEditingController *field : {m_code, m_password, m_confirmation})
        field->disconnect(this);
}

bool ResetPasswordVM::hasAllFields() const
{
    return !m_password->text().isEmpty() && !m_confirmation->text().isEmpty() &&
           !m_code->text().isEmpty();
}

void ResetPasswordVM::setEmail(const QString &email)
{
    m_email = email;
    Q_EMIT changed();
}

void ResetPasswordVM::clear()
{
    // A dropped answer returns before it would reset m_loading, so the flag is lowered here;
    // otherwise the next page could not submit.
    ++m_generation;
    m_loading = false;
    for (TextEditingController *field : {m_code, m_password, m_confirmation})
        field->clear();
    m_errorCode.clear();
    Q_EMIT changed();
}

void ResetPasswordVM::submitResetPassword()
{
    if (m_loading)
        return;
    // Caught here: a mismatch never reaches the backend.
    if (m_password->text() != m_confirmation->text()) {
        m_errorCode = AppCopy::instance().tr(
            QStringLiteral("reset_password_screen.password_confirm_not_same"));
        Q_EMIT changed();
        return;
    }
    m_loading = true;
    Q_EMIT changed();
    // The texts travel by value, so edits made while the request is out do not change what was
    // sent.
    doSubmit(m_email.value_or(QString()),
             m_code->text(),
             m_password->text(),
             m_confirmation->text(),
             m_generation);
}

QCoro::Task<> ResetPasswordVM::doSubmit(
    QString email, QString code, QString password, QString confirmation, int generation)
{
    QPointer<ResetPasswordVM> self(this);
    const ApiResult<ResetPasswordResponse> result =
        co_await AuthRepository().resetPassword(email, code, password, confirmation);
    // self is tested first, because m_generation may be read only while the object still exists.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    const PasswordResetReplies::ResetOutcome outcome = PasswordResetReplies::resetOutcome(result);
    if (outcome == PasswordResetReplies::ResetOutcome::done) {
        // A push, not a replacement: the reset page stays in the history below.
        AppNavigator::instance().push(LoginRoute());
        co_return;
    }
    m_errorCode = PasswordResetReplies::resetMessage(result);
    Q_EMIT changed();
}

// m_loading is neither read nor set here: a resend does not block a submit, and spacing out
// repeated requests is left to the caller.
void ResetPasswordVM::resendOtp()
{
    doResend(m_email.value_or(QString()), m_generation);
}

QCoro::Task<> ResetPasswordVM::doResend(QString email, int generation)
{
    QPointer<ResetPasswordVM> self(this);
    const ApiResult<ForgotPasswordResponse> result =
        co_await AuthRepository().forgotPassword(email);
    if (!self || generation != m_generation)
        co_return;
    if (PasswordResetReplies::codeSent(result)) {
        // A fresh reset page for the same address, with its own empty state.
        AppNavigator::instance().clearAndPush(ResetPasswordRoute(email));
    } else {
        m_errorCode = PasswordResetReplies::refusalMessage(result);
    }
    Q_EMIT changed();
}
