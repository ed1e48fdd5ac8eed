#include "backend_routes.h"

void registerAllRoutes(SubstituteBackend &server)
{
    registerAuthRoutes(server);
    registerActivityLogRoutes(server);
    registerFeatureFlagRoutes(server);
    registerIdVerificationRoutes(server);
    registerMasterDataRoutes(server);
    registerAnalyticsRoutes(server);
    registerLbbprRoutes(server);
    registerCreditBureauRoutes(server);
    registerUploadSinkRoutes(server);
    registerWebRoutes(server);
    registerMarketplaceRoutes(server);
    registerBankStatementRoutes(server);
}
