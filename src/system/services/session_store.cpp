/*
 * Puts a sign-in or renewal reply into the store in two separate steps: write() awaits the tokens,
 * the apps and the user's fields one by one, and writeAppIds() files the ids under their app
 * codes. Both return a text that is empty when nothing went wrong.
 */
#include "session_store.h"

#include "system/services/app_local_storage.h"

namespace SessionStore {

QCoro::Task<QString>
write(AppLocalStorage *store, Session session, UnreadableExpiry onUnreadableExpiry)
{
    QString error;
    if (!co_await store->saveToken(session.accessToken, session.refreshToken)) {
        // With Continue this text is still returned at the end, so a non-empty result does not
        // mean that the later fields were left out.
        error = QStringLiteral("the access token carries no readable expiry");
        if (onUnreadableExpiry == UnreadableExpiry::Stop)
            co_return error;
    }
    co_await store->saveApps(session.apps);
    const User &user = session.user;
    co_await store->saveUserId(user.userId.value_or(QString()));
    co_await store->saveUserName(user.userName.value_or(QString()));
    if (session.email)
        co_await store->saveUserEmail(*session.email);
    co_await store->saveBizId(user.bizId.value_or(QString()));
    co_await store->saveBizName(user.bizName.value_or(QString()));
    co_await store->saveBankCode(user.bankCode.value_or(QString()));
    co_await store->saveRoleCode(user.roleCode.value_or(QString()));
    co_return error;
}

QString writeAppIds(AppLocalStorage *store,
                    const QList<AppsLoginResponseData> &apps,
                    IncompleteApp onIncomplete)
{
    QString error;
    for (const AppsLoginResponseData &app : apps) {
        if (!app.code || !app.appId) {
            // Later incomplete entries do not replace the text. With Skip, a list of good,
            // incomplete, good stores two ids and still returns it.
            if (error.isEmpty())
                error = QStringLiteral("an app has no code or no app id");
            if (onIncomplete == IncompleteApp::Stop)
                break;
            continue;
        }
        store->saveAppIdByCode(*app.code, *app.appId);
    }
    return error;
}

} // namespace SessionStore
