#pragma once

#include "data/model/response/auth/apps_login_response_data.h"
#include "data/model/response/auth/user.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class AppLocalStorage;

/*
 * The signed-in session as the store keeps it, written from one place by the
 * sign-in and by every token renewal, so that a field stored at sign-in can
 * never be left stale by a refresh. The keys are written one after the other
 * in the order the rest of the client reads them back.
 *
 * What differs between the callers is theirs to say: only a sign-in knows the
 * e-mail address as typed; a renewal stops at a token whose expiry cannot be
 * stored, while a sign-in goes on; and the apps' ids are stored by the sign-in
 * and the forced renewal only, the latter after its shared refresh has ended.
 */
namespace SessionStore {

// What a sign-in or renewal reply brings for the store.
struct Session
{
    QString accessToken;
    QString refreshToken;
    QList<AppsLoginResponseData> apps;
    User user;
    // The address the user typed at sign-in; a renewal brings none, and the
    // stored one stays.
    std::optional<QString> email;
};

enum class UnreadableExpiry {
    // A renewal ends there: its check fails, and the fields after the tokens
    // keep their stored values.
    Stop,
    // A sign-in stores the whole session anyway: the navigator's check of the
    // new token, right after, decides whether it is a sign-in at all.
    Continue,
};

// Writes the tokens (which also stores their expiry and grace point), the
// apps, then the user's and business's fields, waiting for each; a field the
// reply lacks is stored as the empty text. Gives the empty text, or what failed.
QCoro::Task<QString>
write(AppLocalStorage *store, Session session, UnreadableExpiry onUnreadableExpiry);

enum class IncompleteApp {
    // Store the other apps' ids; an entry without code or id names nothing.
    Skip,
    // Stop at that entry; the ids stored before it stay.
    Stop,
};

// Stores each app's id under its app code, in list order. Gives the empty
// text, or a description of the first app that has no code or no app id.
QString writeAppIds(AppLocalStorage *store,
                    const QList<AppsLoginResponseData> &apps,
                    IncompleteApp onIncomplete);

} // namespace SessionStore
