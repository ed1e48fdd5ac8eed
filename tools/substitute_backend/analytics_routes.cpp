#include "backend_routes.h"
#include "substitute_backend.h"

// The ingestion API answers "1" when it took the batch (a JSON array) and "0" otherwise.
void registerAnalyticsRoutes(SubstituteBackend &server)
{
    for (const char *path : {"/track", "/engage"}) {
        server.route("POST",
                     path,
                     SubstituteBackend::Access::Open,
                     [](const RecordedRequest &request, Reply &reply) {
                         reply.setText(
                             200, request.jsonDocument().isArray() ? "1" : "0", "text/plain");
                     });
    }
}
