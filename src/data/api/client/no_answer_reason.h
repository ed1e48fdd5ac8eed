#pragma once

#include "data/api/client/api_types.h"

// Why a call got no answer, as a user can pass it on to support: the
// connection (refused, dropped, no route to the host), the server's security
// certificate, or a server that took the request and sent nothing back in time.
enum class NoAnswerReason { none, connection, certificate, timedOut };

// Read from the failure kind that ApiClient writes first in a failure's text.
// A reply with a response has none, and so has a failure of the client's own
// (a file to upload that cannot be opened).
NoAnswerReason noAnswerReasonOf(const ApiReply &reply);
