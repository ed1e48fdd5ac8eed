#pragma once

#include "data/api/client/api_types.h"

#include <QString>

#include <QCoro/QCoroTask>

/*
 * Turns the main backend's HTTP 401 into a sign-out: the stored sign-in state
 * is cleared and the login page opened; the failed call then still ends as a
 * failure, so its caller's own error handling runs. Sign-in ("/login"), the
 * portal forwarder ("/forwarder") and the forgotten and reset password requests
 * ("/forgot-password", "/reset-password") answer 401 for their own reasons and
 * are left alone. Only the main-backend client uses it; a 401 of a service backend
 * changes nothing in the sign-in state.
 */
class ExpiredSignInHandler
{
public:
    ExpiredSignInHandler() = delete;

    // path as the caller gave it, query included.
    static bool appliesTo(const QString &path, const ApiReply &reply);
    static QCoro::Task<> handle();
};
