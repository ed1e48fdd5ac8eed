/*
 * Registers the bearer-only route that acknowledges a user activity: it checks two required text
 * fields, builds an entry with a new id and the server's time, and returns that entry in the
 * reply, while the handler itself stores nothing.
 */
#include "backend_routes.h"
#include "substitute_backend.h"

#include <QUuid>

void registerActivityLogRoutes(SubstituteBackend &server)
{
    server.route(
        "POST",
        "/log-user/activity/create",
        SubstituteBackend::Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            const QJsonObject body = request.json();
            if (!body.value("service").isString() || !body.value("event_type").isString()) {
                reply.setEnvelope(400, "400005001", "Data aktivitas tidak lengkap");
                return;
            }
            const QString now = server.nowText();
            QJsonObject entry{{"execution_id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                              {"date_execution", now},
                              {"created_at", now}};
            // Copies these keys only when they were sent: one sent as null stays null, and a
            // missing one stays missing. The service field is required above but not echoed.
            for (const char *key : {"collection",
                                    "event_type",
                                    "payload_after",
                                    "payload_before",
                                    "user_id",
                                    "user_name"}) {
                if (body.contains(key))
                    entry.insert(key, body.value(key));
            }
            reply.setEnvelope(200, "200005001", "Aktivitas tercatat", entry);
        });
}
