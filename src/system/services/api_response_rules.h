#pragma once

#include "data/api/client/api_types.h"

#include <QString>

#include <optional>

/*
 * The decisions of ApiResponseHandler, kept free of any widget so they are
 * tested alone: what an HTTP response means for the caller, which error popup
 * a failure status asks for, and what a failure without response becomes.
 * The handler (a UI component) only carries them out.
 */
namespace ApiResponseRules {

enum class Popup { none, unauthorized, forbidden, serverError, connectionError };

// What the status and the body of a response say, before any popup.
struct ResponseReading
{
    enum class Kind {
        success,    // below 400 with the caller's model
        failure,    // 400 or above
        unexpected, // the reading itself failed (see error)
    };
    Kind kind = Kind::unexpected;
    int statusCode = 500;
    std::optional<QString> message;
    QString error; // why the reading failed; only for unexpected
};

/*
 * Status: the response's, or 500 when it has none. Message: a JSON object
 * body's "message", else "error", else "msg" (null counts as absent; any other
 * non-text value makes the reading fail); a body that is not JSON is the
 * message as a whole; an empty body or other JSON gives none. A status below
 * 400 without a model is a failed reading too.
 */
ResponseReading readResponse(const HttpResponse &response, bool hasData);

// 401 unauthorized, 403 forbidden, 500/502/503/504 server error, else none.
Popup popupForStatus(int statusCode);

// What a failure without response becomes (the screen is still there); its
// text is the failure's cause, told where every failure is (see failureText).
struct NetworkErrorOutcome
{
    int statusCode = 500;
    Popup popup = Popup::serverError;
};

// An answer refused unread (ApiReply::kTooLarge, kEmptyDownload): 500 and the
// server popup; a failure text containing "timeout": 408 and the connection
// popup; an untrusted certificate: 500 and the connection popup; anything
// else: 500 and the server popup.
NetworkErrorOutcome networkErrorOutcome(const QString &failureText);

// The result texts of the cases that show nothing.
inline const QString kUnexpectedMessage = QStringLiteral("Unexpected error occurred");
inline const QString kContextNotMounted = QStringLiteral("Context not mounted");

} // namespace ApiResponseRules
