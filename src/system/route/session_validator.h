#pragma once

#include <QCoro/QCoroTask>

/*
 * The sign-in check AppNavigator runs before a guarded route opens. The app
 * serves it with the session's token manager (true while the stored sign-in is
 * valid, refreshing or clearing it on the way); tests serve it with a fake.
 */
class SessionValidator
{
public:
    virtual ~SessionValidator() = default;
    virtual QCoro::Task<bool> validateAccessToken() = 0;
};
