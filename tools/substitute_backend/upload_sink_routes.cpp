#include "backend_routes.h"
#include "substitute_backend.h"

#include <QJsonArray>

// Takes any body on POST or PUT and answers with what arrived: the body's size and digest,
// and each multipart part's name, file name, content type, size and digest.
void registerUploadSinkRoutes(SubstituteBackend &server)
{
    for (const char *method : {"POST", "PUT"}) {
        server.route(method,
                     "/upload-sink",
                     SubstituteBackend::Access::Open,
                     [](const RecordedRequest &request, Reply &reply) {
                         QJsonArray parts;
                         for (const RecordedPart &part : request.parts) {
                             parts.append(
                                 QJsonObject{{"name", part.name},
                                             {"fileName", part.fileName},
                                             {"contentType", part.contentType},
                                             {"size", part.size},
                                             {"sha256", QString::fromLatin1(part.sha256)}});
                         }
                         reply.setJson(200,
                                       {{"bodySize", request.bodySize},
                                        {"sha256", QString::fromLatin1(request.bodySha256)},
                                        {"parts", parts}});
                     });
    }
}
