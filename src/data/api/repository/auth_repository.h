#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/auth/app_signature_generate_reponse.h"
#include "data/model/response/auth/app_token_response.h"
#include "data/model/response/auth/forgot_password_response.h"
#include "data/model/response/auth/login_response.h"
#include "data/model/response/auth/logout_response.h"
#include "data/model/response/auth/refresh_token_response.h"
#include "data/model/response/auth/reset_password_response.h"
#include "system/services/app_local_storage.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

/*
 * The main backend's sign-in and credential requests: sign-in, token refresh,
 * sign-out, the two password-reset steps, the per-service signature and token,
 * and the forwarder that fetches a sibling portal's sign-in answer. Stateless:
 * make one wherever it is needed.
 *
 * Every operation gives an ApiResult: the model, also for a failure reply whose
 * body decodes (so the caller sees its "responseCode" and "responseMessage");
 * nothing (no value, no error) when no reply came; or an error when the reply
 * does not decode (an HTML page from a proxy, a missing field). No exception
 * leaves these calls.
 */
class AuthRepository
{
public:
    QCoro::Task<ApiResult<LoginResponse>>
    login(QString appVersion, QString email, QString password);
    QCoro::Task<ApiResult<RefreshTokenResponse>> refreshToken();
    QCoro::Task<ApiResult<LogoutResponse>> logout();
    QCoro::Task<ApiResult<ForgotPasswordResponse>> forgotPassword(QString email);
    QCoro::Task<ApiResult<ResetPasswordResponse>>
    resetPassword(QString email, QString otp, QString password, QString passwordConfirm);
    // Either identifies the app; both keys are always sent, the one not given as null.
    QCoro::Task<ApiResult<AppSignatureGenerateReponse>>
    generateAppSignature(std::optional<QString> appCode = std::nullopt,
                         std::optional<QString> appId = std::nullopt);

    // Fetches the portal's sign-in answer for the signed-in user (token: the
    // user's access token) and stores its client-service response. Every
    // failure is an error ("Failed to get token: " and the status or the
    // transport failure, or the decoding error); nothing is stored then.
    QCoro::Task<ApiResult<AppTokenResponse>>
    getClientAppServiceToken(AppClientServiceStorageKey portal, QString token);

    // The identifier of the portal's service record at the backend (a setting).
    static QString forwarderId(AppClientServiceStorageKey portal);
};
