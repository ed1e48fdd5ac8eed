#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/auth/forgot_password_response.h"
#include "data/model/response/auth/reset_password_response.h"

#include <QString>

/*
 * What the two password-reset steps make of the backend's answers. The
 * forgot-password page and the reset page's resend ask for a code the same
 * way, so they read its answer the same way.
 */
namespace PasswordResetReplies {

// The backend sent a reset code (its "responseCode" contains "200").
bool codeSent(const ApiResult<ForgotPasswordResponse> &result);
// The message for a refused code request: the translated not-found text for
// a code containing "404", else the backend's own message; the failure's
// cause, as every failed request tells it, when no usable reply came.
QString refusalMessage(const ApiResult<ForgotPasswordResponse> &result);

// The outcome of a reset, by its "responseCode" compared whole.
enum class ResetOutcome { done, wrongCode, passwordRule, unexpected };
ResetOutcome resetOutcome(const ApiResult<ResetPasswordResponse> &result);
// The message of a refused reset ("Unexpected Error" for anything unknown).
QString resetMessage(ResetOutcome outcome);
// The message of a reset that was not done: the failure's cause when no
// usable reply came, else resetMessage of its outcome.
QString resetMessage(const ApiResult<ResetPasswordResponse> &result);

} // namespace PasswordResetReplies
