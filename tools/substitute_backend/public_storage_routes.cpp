#include "backend_routes.h"
#include "substitute_backend.h"

// The product's public file storage: plain objects, no sign-in, no envelope. A
// test that wants a missing object sets a 404 switch on its path.
void registerPublicStorageRoutes(SubstituteBackend &server)
{
    server.route("GET",
                 "/guides/template_verifikasi_(ktp|npwp)_massal\\.xlsx",
                 SubstituteBackend::Access::Open,
                 [](const RecordedRequest &, Reply &reply) {
                     reply.setText(
                         200,
                         IdVerificationSamples::bulkTemplate(),
                         "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
                 });
}
