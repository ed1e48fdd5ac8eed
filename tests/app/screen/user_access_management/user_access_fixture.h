#pragma once

#include "app/components/shared/popup/full_screen_loading.h"
#include "support/backend_test_environment.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>

/*
 * A signed-in user of the sample bank with the role code stored as the
 * sign-in stores it, for the user access tests. Sample users: the
 * administrator, the sub-administrator, a plain user, and an invited user
 * without role or status.
 */
class UserAccessTestCase : public BackendTestCase
{
protected:
    static inline const QString kAdminId = QStringLiteral("user-admin-01");
    static inline const QString kSubAdminId = QStringLiteral("user-subadmin-01");
    static inline const QString kStaffId = QStringLiteral("user-staff-01");

    void prepare() override
    {
        // Users and apps as the samples have them: earlier tests change both.
        backend().withData([](SampleData &data) {
            const QString password = data.users.constFirst().password;
            const SampleData fresh = SampleData::standard(password);
            data.users = fresh.users;
            data.marketplace = fresh.marketplace;
        });
        signInAs(kAdminId, QStringLiteral("BPR_ADMIN"));
    }

    // The sample user's session with the given role code stored ("" = none).
    void signInAs(const QString &userId, const QString &roleCode)
    {
        const SampleUser user =
            backend().withData([&](SampleData &data) { return *data.userById(userId); });
        env().signIn(user);
        AppLocalStorage &s = store();
        const QString bizId =
            backend().withData([](const SampleData &data) { return data.bank.bizId; });
        QCoro::waitFor(s.saveBizId(bizId));
        QCoro::waitFor(s.saveUserId(user.userId));
        QCoro::waitFor(s.saveUserName(user.userName));
        if (!roleCode.isEmpty())
            QCoro::waitFor(s.saveRoleCode(roleCode));
    }
};
