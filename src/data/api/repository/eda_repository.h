#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/auth/apps_app_approval_list_response.h"
#include "data/model/response/eda/apps_app_approval_users_add_response.h"
#include "data/model/response/eda/apps_app_auth_response.h"
#include "data/model/response/eda/apps_app_benefits_list_response.h"
#include "data/model/response/eda/apps_app_image_assets_list_response.h"
#include "data/model/response/eda/apps_app_pricing_schemes_list_response.h"
#include "data/model/response/eda/apps_enable_disable_assign_response.h"
#include "data/model/response/eda/apps_enable_disable_detail_response.h"
#include "data/model/response/eda/apps_enable_disable_list_response.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

/*
 * The main backend's marketplace: the bank's apps and their enabled state,
 * the partner sign-in, the approval documents and their acceptance, the
 * approval documents as one file, and the pricing schemes, benefits and
 * pictures of an app. Stateless: make one where a call is needed. Every call
 * takes the access token from its caller. The reads answer the decoded reply
 * or why there is none (the status, the lost connection, or a reply that did
 * not decode), so a page can tell a failed load from an empty one; so do the
 * connect or disconnect and the partner sign-in, which a user must be told
 * about; the other submissions answer the decoded reply or nothing. A reply
 * that does not decode is logged without its content. Only the partner sign-in
 * also decodes the JSON body of an error reply, so a refusal reaches the user. Used by the
 * linked services, the user forms and the bank-statement package settings.
 */
class EdaRepository
{
public:
    // Approval type codes of the marketplace documents.
    static inline const QString kPricingPolicy = QStringLiteral("PRICING_POLICY");
    static inline const QString kRepresentation =
        QStringLiteral("REPRESENTATION_AGREEMENT_AUTHORIZATION");
    // Image asset types.
    static inline const QString kLogoLandscape = QStringLiteral("LOGO_LANDSCAPE");
    static inline const QString kPreview = QStringLiteral("PREVIEW");

    QCoro::Task<ApiResult<AppsEnableDisableListResponse>> getAppsEnableDisableList(QString bizId,
                                                                                   QString token);
    QCoro::Task<ApiResult<AppsEnableDisableDetailResponse>>
    getAppsEnableDisableDetail(QString appId, QString bizId, QString token);
    // status: "ENABLED" or "DISABLED".
    QCoro::Task<ApiResult<AppsEnableDisableAssignResponse>> appsEnableDisableAssign(
        QString appId, QString bizId, QString token, QString status, QString userId);
    // A refusal's envelope comes as the value, beside its failure.
    QCoro::Task<ApiResult<AppsAppAuthResponse>> appsAppAuth(QString appId,
                                                            QString bizId,
                                                            QString email,
                                                            QString token,
                                                            QString password,
                                                            QString userId);
    // appApprovalTypes: codes joined by commas without blanks.
    QCoro::Task<ApiResult<AppsAppApprovalListResponse>>
    appsAppApprovalList(QString appApprovalTypes, QString appId, QString token);
    QCoro::Task<std::optional<AppsAppApprovalUsersAddResponse>>
    appsAppApprovalUsersAdd(QString appApprovalId, QString token, QString userId);
    // The documents as a PDF or ZIP file; only an HTTP 201 counts, and the
    // reply says why there is none.
    QCoro::Task<ByteDownloadReply>
    appsAppApprovalDownloadPdf(QString appId, QString bizId, QString token, QStringList types);
    QCoro::Task<ApiResult<AppsAppPricingSchemesListResponse>>
    appsAppPricingSchemesList(QString appId, QString token);
    QCoro::Task<ApiResult<AppsAppBenefitsListResponse>> appsAppBenefitsList(QString appId,
                                                                            QString token);
    // type: "LOGO_LANDSCAPE" or "PREVIEW".
    QCoro::Task<ApiResult<AppsAppImageAssetsListResponse>>
    appsImageAssetsList(QString appId, QString token, QString type);
};
