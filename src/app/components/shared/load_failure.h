#pragma once

#include "data/api/client/api_types.h"

#include <QLoggingCategory>
#include <QString>

/*
 * Why the rows of a list or detail page did not load: the failure of its
 * request, or no request at all because the service's credentials could not
 * be had. A page that holds one shows it in place of its rows (see
 * LoadFailurePanel), never an empty table or the rows of an older load.
 */
struct LoadFailure
{
    ApiFailure why;
    bool noCredentials = false;

    static LoadFailure credentialsMissing()
    {
        LoadFailure failure;
        failure.noCredentials = true;
        return failure;
    }
    template<typename T>
    static LoadFailure of(const ApiResult<T> &result)
    {
        LoadFailure failure;
        failure.why = result.failure;
        // A success that lacks the part the page reads counts as unreadable.
        if (!failure.why.failed())
            failure.why.kind = ApiFailure::Kind::unreadable;
        return failure;
    }

    bool sessionExpired() const
    {
        return why.kind == ApiFailure::Kind::status && why.statusCode == 401;
    }
    // The user's text, in the current language.
    QString text() const;
    // The one log line of a failed load; what: "the KTP check list".
    void log(const QLoggingCategory &category, const char *what, const QString &detail = {}) const;
};

// What the failed request was for: a page's rows, a submission (the user's
// input went with it), a file to save, or a request made before any session
// (the sign-in, a forgotten or reset password), whose 401 refuses what was
// entered: no session was there to end.
enum class FailureUse { load, submission, download, signIn };

/*
 * What the user is told of a failed request, one text per cause, the same for
 * loads, submissions and downloads: an ended session, no access (403), not
 * found (404), a refusal (the server's reason; without one, only a
 * submission's asks the user to check what was sent, since nothing was
 * entered for a load or a download), a server fault, no answer, no answer in
 * time, an untrusted server certificate (nothing was sent), an answer cut
 * short, too large or unreadable. Every surface reads it, so no screen words
 * a cause its own way.
 */
QString failureText(const ApiFailure &why, FailureUse use);

// The text of a result that brought no model, for the requests made before
// any session: its failure, or an unreadable answer when it had none.
template<typename T>
QString signInFailureText(const ApiResult<T> &result)
{
    return failureText(LoadFailure::of(result).why, FailureUse::signIn);
}

/*
 * What a refusal tells the user: a 4xx other than an ended session (401) or
 * denied access (403) means the server is up and turned this request down, so
 * it is never told as an outage. 413 and 414 name the size of what was sent;
 * another says the server's own reason, or its status when it gave none.
 * Empty for any other failure. Loads, submissions and uploads all read it.
 */
QString refusalText(const ApiFailure &why);
