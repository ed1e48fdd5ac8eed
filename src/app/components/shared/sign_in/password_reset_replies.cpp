/*
 * Turns the backend's replies to the two password-reset requests into a yes or no, an outcome and
 * a text to show. A code request is judged by codeSent, and refusalMessage words the answer when
 * it was refused; a reset is sorted by resetOutcome, from which resetMessage picks the text.
 */
#include "password_reset_replies.h"

#include "app/components/shared/load_failure.h"
#include "style_kit/system/localization/app_copy.h"

bool PasswordResetReplies::codeSent(const ApiResult<ForgotPasswordResponse> &result)
{
    return result.value && result.value->responseCode.contains(QLatin1String("200"));
}

QString PasswordResetReplies::refusalMessage(const ApiResult<ForgotPasswordResponse> &result)
{
    const AppCopy &copy = AppCopy::instance();
    if (!result.value)
        return signInFailureText(result);
    if (result.value->responseCode.contains(QLatin1String("404")))
        return copy.tr(QStringLiteral("forgot_password.email_not_found"));
    return result.value->responseMessage;
}

PasswordResetReplies::ResetOutcome
PasswordResetReplies::resetOutcome(const ApiResult<ResetPasswordResponse> &result)
{
    // A missing reply and a reply without a code both become an empty string, which matches no
    // code below and ends as unexpected.
    const QString code = result.value ? result.value->responseCode.value_or(QString()) : QString();
    // Compared whole, because "422004004" contains "200" as well.
    if (code == QLatin1String("200004004"))
        return ResetOutcome::done;
    if (code == QLatin1String("401004004"))
        return ResetOutcome::wrongCode;
    if (code == QLatin1String("422004004"))
        return ResetOutcome::passwordRule;
    return ResetOutcome::unexpected;
}

QString PasswordResetReplies::resetMessage(ResetOutcome outcome)
{
    const AppCopy &copy = AppCopy::instance();
    switch (outcome) {
    case ResetOutcome::wrongCode:
        return copy.tr(QStringLiteral("reset_password_screen.otp_invalid"));
    case ResetOutcome::passwordRule:
        return copy.tr(QStringLiteral("reset_password_screen.password_condition"));
    case ResetOutcome::done:
        return {};
    case ResetOutcome::unexpected:
        break;
    }
    return QStringLiteral("Unexpected Error");
}

QString PasswordResetReplies::resetMessage(const ApiResult<ResetPasswordResponse> &result)
{
    // Checked before sorting: resetOutcome folds a missing reply into unexpected, and the
    // failure's cause would be lost.
    if (!result.value)
        return signInFailureText(result);
    return resetMessage(resetOutcome(result));
}
