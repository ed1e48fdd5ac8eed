#pragma once

#include "data/api/client/api_response.h"
#include "data/model/response/uam/cms_user_verify_edit_email_response.h"
#include "data/model/response/uam/register_cms_user_response.h"
#include "data/model/response/uam/update_cms_user_status_response.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoro/QCoroTask>

/*
 * A bank's user accounts on the main backend: registration, e-mail change
 * and status change. Every outcome comes back as an ApiResponse made by
 * ApiResponseHandler, which also shows the standard error popups on the
 * calling screen (context); a 409 of the registration and the e-mail change
 * (a known e-mail) is left to the caller without a popup. A response that is
 * no success carries its failure, so the caller can tell a refusal's reason. A reply that does
 * not read is a failed response with ApiResponseRules' unexpected-error text
 * and no popup, so the caller can end its loading state with a short message.
 * Stateless; lives with the screens because it needs their window for popups.
 */
class UamRepository
{
public:
    struct NewUser
    {
        QString bizId;
        QString userName;
        QString userEmail;
        QString phoneNumber;
        QString division;
        QString jobPosition;
        QStringList appIds;
        QString roleCode;
    };

    QCoro::Task<ApiResponse<RegisterCmsUserResponse>> registerCmsUser(QPointer<QWidget> context,
                                                                      NewUser user);
    QCoro::Task<ApiResponse<CmsUserVerifyEditEmailResponse>>
    verifyEditEmail(QPointer<QWidget> context, QString email, QString userId);
    // status: 1 activates, 2 deactivates.
    QCoro::Task<ApiResponse<UpdateCmsUserStatusResponse>>
    updateCmsUserStatus(QPointer<QWidget> context, QString userId, int status);
};
