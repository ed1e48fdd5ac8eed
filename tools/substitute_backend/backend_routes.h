#pragma once

class SubstituteBackend;

// Each backend area adds its routes in its own file; registerAllRoutes calls them all when
// a SubstituteBackend is created.
void registerAllRoutes(SubstituteBackend &server);

// Main backend: sign-in, refresh, sign-out, password reset, service credentials, forwarder.
void registerAuthRoutes(SubstituteBackend &server);
// Main backend: the activity log.
void registerActivityLogRoutes(SubstituteBackend &server);
// Main backend: the feature flags of a business.
void registerFeatureFlagRoutes(SubstituteBackend &server);
// Identity-check backend: OCR, face comparison, verification, details, PDF statements, and
// an image host for the checks' photos.
void registerIdVerificationRoutes(SubstituteBackend &server);
// Tax-id check backend: list, results, submissions, PDF statements.
void registerNpwpVerificationRoutes(SubstituteBackend &server);
// The public file storage: the bulk-check spreadsheet templates.
void registerPublicStorageRoutes(SubstituteBackend &server);
// Linkage backend: the master data of the drop-down fields.
void registerMasterDataRoutes(SubstituteBackend &server);
// Linkage and co-lending backends: the deposit and the two co-lending submissions.
void registerLinkageRoutes(SubstituteBackend &server);
// Analytics ingestion API: "/track" and "/engage".
void registerAnalyticsRoutes(SubstituteBackend &server);
// LBBPR backend: report list, summary, file list, upload, ZIP download, dashboard series.
void registerLbbprRoutes(SubstituteBackend &server);
// Pefindo and SLIK analysis backends: sessions, uploads, processing, results.
void registerCreditBureauRoutes(SubstituteBackend &server);
// "/upload-sink": takes any body and reports what arrived, for the HTTP client tests.
void registerUploadSinkRoutes(SubstituteBackend &server);
// The main backend's getting-started guides; a portal page that speaks the
// portals' page messages, its attachment downloads; the video player's embed
// page and thumbnails.
void registerWebRoutes(SubstituteBackend &server);
// Main backend: the bank's usage history and detail, its invoices, payment-proof uploads,
// invoice archives and the proof pictures.
void registerBillingRoutes(SubstituteBackend &server);
// Main backend: the marketplace (apps, partner sign-in, approvals, pricing, benefits,
// pictures) and the content host of its approval texts and pictures.
void registerMarketplaceRoutes(SubstituteBackend &server);
// Bank-statement analysis backend: sessions of both packages, uploads, publish, process,
// refresh, bank names, results.
void registerBankStatementRoutes(SubstituteBackend &server);
// Main backend: the bank's users, the apps of each user and their replacement.
void registerUserManagementRoutes(SubstituteBackend &server);
// "/substitute/switches": failure switches and sample sets turned by hand while a demo runs.
void registerControlRoutes(SubstituteBackend &server);
