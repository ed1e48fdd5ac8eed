#include "backend_routes.h"
#include "substitute_backend.h"

#include <QJsonArray>

namespace {

using Access = SubstituteBackend::Access;

QJsonObject userJson(const SampleUser &user)
{
    return {{"userId", user.userId},
            {"userName", user.userName},
            {"userEmail", user.email},
            {"userStatus", 1},
            {"roleCode", user.roleCode},
            {"phoneNumber", "081234567890"},
            {"division", "Operasional"},
            {"jobPosition", "Staf"}};
}

} // namespace

// The bank's staff (and one invited user who has no role or status yet), the apps
// each one has, and the replacement of a user's apps and role.
void registerUserManagementRoutes(SubstituteBackend &server)
{
    server.route("GET",
                 "/biz-users/list",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const QString bizId = request.queryValue("bizId").value_or(QString());
                     server.withData([&](SampleData &data) {
                         QJsonArray users;
                         if (bizId == data.bank.bizId) {
                             for (const SampleUser &user : data.users)
                                 users.append(userJson(user));
                             users.append(
                                 QJsonObject{{"userId", "user-invited-01"},
                                             {"userName", "Dimas Pratama"},
                                             {"userEmail", "dimas@bpr-sumber-rejeki.test"}});
                         }
                         reply.setEnvelope(200,
                                           "200011001",
                                           "Success",
                                           QJsonObject{{"page", 1},
                                                       {"perPage", 999999},
                                                       {"total", users.size()},
                                                       {"users", users},
                                                       {"keyword", QJsonValue::Null}});
                     });
                 });

    server.route(
        "GET",
        "/app-users/list",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            const QString userId = request.queryValue("userId").value_or(QString());
            server.withData([&](SampleData &data) {
                const SampleUser *user = data.userById(userId);
                if (!user) {
                    reply.setEnvelope(404, "404011002", "Pengguna tidak ditemukan");
                    return;
                }
                QJsonArray apps;
                for (const QString &code : user->appAccess) {
                    const SampleApp *app = data.appByCode(code);
                    if (!app)
                        continue;
                    apps.append(QJsonObject{{"appUserId", "appuser-" + userId + "-" + code},
                                            {"appId", app->appId},
                                            {"userId", userId},
                                            {"createdAt", "2024-01-15T08:00:00.000Z"},
                                            {"modifiedAt", "2024-01-15T08:00:00.000Z"},
                                            {"deletedAt", QJsonValue::Null},
                                            {"customerRefId", "tc-" + userId}});
                }
                reply.setEnvelope(200, "200011002", "Success", QJsonObject{{"appUsers", apps}});
            });
        });

    // 204 without a body, as the backend answers; the user's apps and role are replaced.
    server.route("PATCH",
                 "/cms/users/([^/]+)/update-access",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const QString userId = request.matches.value(0);
                     const QJsonObject body = request.json();
                     if (!body.value("apps").isArray()) {
                         reply.setEnvelope(400, "400011003", "Data akses tidak lengkap");
                         return;
                     }
                     server.withData([&](SampleData &data) {
                         SampleUser *user = data.userById(userId);
                         if (!user) {
                             reply.setEnvelope(404, "404011003", "Pengguna tidak ditemukan");
                             return;
                         }
                         QStringList codes;
                         for (const QJsonValue &entry : body.value("apps").toArray()) {
                             if (const SampleApp *app =
                                     data.appById(entry.toObject().value("appId").toString()))
                                 codes.append(app->code);
                         }
                         user->appAccess = codes;
                         if (body.contains("roleCode"))
                             user->roleCode = body.value("roleCode").toString();
                         reply.setText(204, QByteArray(), QByteArray());
                     });
                 });
}
