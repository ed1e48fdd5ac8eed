#include "backend_routes.h"
#include "demo_downloads.h"
#include "substitute_backend.h"

// The product's public file storage: plain objects, no sign-in, no envelope. A
// test that wants a missing object sets a 404 switch on its path.
void registerPublicStorageRoutes(SubstituteBackend &server)
{
    server.route("GET",
                 "/guides/template_verifikasi_(ktp|npwp)_massal\\.xlsx",
                 SubstituteBackend::Access::Open,
                 [](const RecordedRequest &request, Reply &reply) {
                     // Each check's own workbook, with the columns its bulk check reads.
                     reply.setText(
                         200,
                         DemoDownloads::bulkTemplate(request.matches.value(0)),
                         "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
                 });
}
