/*
 * Hands one SubstituteBackend to the registration function of one backend area after another, so a
 * single call gives it the routes of them all. A new area has to be called here too, or this call
 * leaves its routes out.
 */
#include "backend_routes.h"

void registerAllRoutes(SubstituteBackend &server)
{
    registerAuthRoutes(server);
    registerActivityLogRoutes(server);
    registerFeatureFlagRoutes(server);
    registerIdVerificationRoutes(server);
    registerPublicStorageRoutes(server);
    registerNpwpVerificationRoutes(server);
    registerMasterDataRoutes(server);
    registerLinkageRoutes(server);
    registerAnalyticsRoutes(server);
    registerLbbprRoutes(server);
    registerCreditBureauRoutes(server);
    registerUploadSinkRoutes(server);
    registerWebRoutes(server);
    registerBillingRoutes(server);
    registerMarketplaceRoutes(server);
    registerBankStatementRoutes(server);
    registerUserManagementRoutes(server);
    registerControlRoutes(server);
}
