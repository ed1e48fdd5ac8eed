/*
 * Answers the user administration requests of the main backend from the sample data: registering
 * users, changing their e-mail and status, listing them with their apps, and replacing their
 * access. Every route here needs a bearer token. A handler reads its input first, then looks up,
 * changes and answers inside a single withData call, so a change is complete before another
 * request sees it and shows up in the lists from then on. The invited user is not read from the
 * sample users; the two list routes add that entry themselves.
 */
#include "backend_routes.h"
#include "substitute_backend.h"

#include <QJsonArray>

namespace {

using Access = SubstituteBackend::Access;

// The one user the list holds who was invited and has not signed in yet: no
// role, no status, no services.
const QString kInvitedUserId = QStringLiteral("user-invited-01");

// The password and the app codes are left out on purpose of the reply's shape: apps are asked for
// separately through "/app-users/list".
QJsonObject userJson(const SampleUser &user)
{
    return {{"userId", user.userId},
            {"userName", user.userName},
            {"userEmail", user.email},
            {"userStatus", user.status},
            {"roleCode", user.roleCode},
            {"phoneNumber", user.phoneNumber},
            {"division", user.division},
            {"jobPosition", user.jobPosition}};
}

// The handlers keep a reference to the server and run later on its threads, so these routes have
// to be added before start().
void registerAccountRoutes(SubstituteBackend &server)
{
    // A known e-mail is refused with 409; a new user gets the apps named by id.
    server.route("POST",
                 "/cms/users/register",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const QJsonObject body = request.json();
                     const QString email = body.value("userEmail").toString();
                     // A missing field and one of the wrong JSON type both read as empty text, so
                     // they share this answer. "appIds" must be an array but may be empty, which
                     // registers a user without apps; role, phone, division and position are
                     // optional and stay empty when absent.
                     if (email.isEmpty() || body.value("userName").toString().isEmpty() ||
                         !body.value("appIds").isArray()) {
                         reply.setEnvelope(400, "400011004", "Data pengguna tidak lengkap");
                         return;
                     }
                     // The search for the e-mail and the append share one lock; with two separate
                     // calls, two simultaneous registrations of the same address could both pass
                     // the check.
                     server.withData([&](SampleData &data) {
                         if (data.userByEmail(email)) {
                             reply.setEnvelope(409, "409011004", "Email sudah terdaftar");
                             return;
                         }
                         SampleUser user;
                         // Numbered from the length of the list: with 4 users present the new one
                         // becomes "user-new-5". The ids stay distinct as long as users are only
                         // appended.
                         user.userId = QStringLiteral("user-new-%1").arg(data.users.size() + 1);
                         user.userName = body.value("userName").toString();
                         user.email = email;
                         user.roleCode = body.value("roleCode").toString();
                         // No password is read from the request; a registered user gets the one
                         // from the server's options. The status is not set either and keeps the
                         // default of SampleUser.
                         user.password = server.samplePassword();
                         user.phoneNumber = body.value("phoneNumber").toString();
                         user.division = body.value("division").toString();
                         user.jobPosition = body.value("jobPosition").toString();
                         // The request names apps by id while a user stores their codes, which
                         // "/app-users/list" later turns back into ids. An id that matches no app
                         // is skipped without an error, and one given twice is stored twice.
                         for (const QJsonValue &id : body.value("appIds").toArray()) {
                             if (const SampleApp *app = data.appById(id.toString()))
                                 user.appAccess.append(app->code);
                         }
                         data.users.append(user);
                         // The client counts a registration as done by a "200" code.
                         reply.setEnvelope(201,
                                           "200011004",
                                           "Pengguna terdaftar",
                                           QJsonObject{{"userId", user.userId}});
                     });
                 });

    // Despite its path, this route changes the address at once, with no confirming step. The
    // checks run in order: an unknown user gives 404 even when the e-mail is empty as well, and an
    // address is tested for being empty, not for its form.
    server.route("POST",
                 "/cms/users/verify-edit-email",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const QJsonObject body = request.json();
                     const QString email = body.value("email").toString();
                     server.withData([&](SampleData &data) {
                         SampleUser *user = data.userById(body.value("userId").toString());
                         if (!user) {
                             reply.setEnvelope(404, "404011005", "Pengguna tidak ditemukan");
                         } else if (email.isEmpty()) {
                             reply.setEnvelope(422, "422011005", "Email tidak valid");
                         } else if (SampleUser *other = data.userByEmail(email);
                                    other && other->userId != user->userId) {
                             // Only another user's address is a conflict: sending the user's own
                             // current e-mail passes and answers 200.
                             reply.setEnvelope(409, "409011005", "Email sudah digunakan");
                         } else {
                             user->email = email;
                             reply.setEnvelope(200,
                                               "200011005",
                                               "Email berhasil diubah",
                                               QJsonObject{{"userId", user->userId}});
                         }
                     });
                 });

    server.route("POST",
                 "/cms/users/update-status/([^/]+)",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     // Text that is no number and a missing parameter both become 0, which the
                     // range check below refuses: "status=2" is taken, "status=abc" gives 400.
                     const int status = request.queryValue("status").value_or(QString()).toInt();
                     server.withData([&](SampleData &data) {
                         // The user id is the path's first capture. The lookup comes before the
                         // status check, so a request with both wrong gets 404 rather than 400.
                         SampleUser *user = data.userById(request.matches.value(0));
                         if (!user) {
                             reply.setEnvelope(404, "404011006", "Pengguna tidak ditemukan");
                         } else if (status != 1 && status != 2) {
                             reply.setEnvelope(400, "400011006", "Status tidak valid");
                         } else {
                             user->status = status;
                             reply.setEnvelope(200,
                                               "200011006",
                                               "Success",
                                               QJsonObject{{"userId", user->userId}});
                         }
                     });
                 });
}

} // namespace

// The bank's staff (and one invited user who has no role or status yet), the apps
// each one has, and the replacement of a user's apps and role.
void registerUserManagementRoutes(SubstituteBackend &server)
{
    // Adds the three POST routes; the listing and access routes follow here.
    registerAccountRoutes(server);
    server.route("GET",
                 "/biz-users/list",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const QString bizId = request.queryValue("bizId").value_or(QString());
                     server.withData([&](SampleData &data) {
                         QJsonArray users;
                         // A missing or different business id is no error: the reply is still 200,
                         // with an empty list and a total of 0.
                         if (bizId == data.bank.bizId) {
                             for (const SampleUser &user : data.users)
                                 users.append(userJson(user));
                             // Leaves out the status, role, phone, division and position keys
                             // altogether instead of sending them empty, so a client meets a user
                             // who lacks them. The entry comes after the sample users and counts
                             // in the total: 4 of them make 5.
                             users.append(
                                 QJsonObject{{"userId", kInvitedUserId},
                                             {"userName", "Dimas Pratama"},
                                             {"userEmail", "dimas@bpr-sumber-rejeki.test"}});
                         }
                         // The whole list goes out as a single page. Paging and keyword parameters
                         // are not read from the request, so these values stay the same whatever
                         // it asks.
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
                // Without this case the id that "/biz-users/list" has just shown would be answered
                // with 404. An invited user is known but has no apps, hence success with an empty
                // array.
                if (!user && userId == kInvitedUserId) {
                    reply.setEnvelope(
                        200, "200011002", "Success", QJsonObject{{"appUsers", QJsonArray()}});
                    return;
                }
                if (!user) {
                    reply.setEnvelope(404, "404011002", "Pengguna tidak ditemukan");
                    return;
                }
                QJsonArray apps;
                // Follows the order in which the codes are stored. A code that no longer matches
                // an app is passed over, so the reply can hold fewer entries than the user has
                // codes.
                for (const QString &code : user->appAccess) {
                    const SampleApp *app = data.appByCode(code);
                    if (!app)
                        continue;
                    // The entry's id is built from user and code, for example "appuser-u1-ABC" for
                    // user "u1" and code "ABC". Together with the fixed times this makes repeated
                    // requests give equal replies while the data is unchanged.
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
                     // Tested before the user is looked up, so a body without an "apps" array
                     // gives 400 even for an unknown user.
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
                         // Each entry is an object with an "appId", unlike the plain ids that
                         // registration takes. Ids that match no app are dropped.
                         QStringList codes;
                         for (const QJsonValue &entry : body.value("apps").toArray()) {
                             if (const SampleApp *app =
                                     data.appById(entry.toObject().value("appId").toString()))
                                 codes.append(app->code);
                         }
                         // Replaces the list instead of adding to it: an app that the request
                         // leaves out is lost, and an empty array takes away all of them.
                         user->appAccess = codes;
                         // An absent "roleCode" keeps the present role. One that is there but is
                         // not a string, such as null, reads as empty text and clears the role.
                         if (body.contains("roleCode"))
                             user->roleCode = body.value("roleCode").toString();
                         reply.setText(204, QByteArray(), QByteArray());
                     });
                 });
}
