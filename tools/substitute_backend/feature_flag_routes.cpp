/*
 * Answers the reading, creating and updating of feature flags, of which a business holds at most
 * one through these routes. Each route checks the body or query first, then does its lookup and
 * change inside a single withData() call. The last digit of a response code tells the route (1
 * read, 2 create, 3 update), and the codes of refusals begin with their HTTP status.
 */
#include "backend_routes.h"
#include "drawn_ids.h"
#include "substitute_backend.h"

namespace {

using Access = SubstituteBackend::Access;

QJsonObject flagJson(const FeatureFlagRecord &flag)
{
    return {{"featureFlagId", flag.featureFlagId},
            {"featureJson", flag.featureJson},
            {"createdAt", flag.createdAt},
            {"modifiedAt", flag.modifiedAt}};
}

// The bank's creation time serves as modifiedAt too, so changing a flag leaves this part of the
// reply as it was.
QJsonObject bizJson(const SampleBank &bank)
{
    return {{"bizId", bank.bizId},
            {"name", bank.bizName},
            {"address", bank.address},
            {"province", bank.province},
            {"createdAt", bank.createdAt},
            {"modifiedAt", bank.createdAt},
            {"deletedAt", QJsonValue::Null},
            {"bankCode", bank.bankCode}};
}

QJsonObject flagWithBiz(const SampleData &data, const FeatureFlagRecord &flag)
{
    QJsonObject object = flagJson(flag);
    object.insert("biz", bizJson(data.bank));
    return object;
}

} // namespace

// Flags are kept for the sample bank only; a bank starts without them.
void registerFeatureFlagRoutes(SubstituteBackend &server)
{
    server.route("GET",
                 "/feature-flags/get-detail",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const QString bizId = request.queryValue("bizId").value_or(QString());
                     // The reply object is built inside withData(), so the pointer into the
                     // samples is not used after the call ends.
                     const auto found =
                         server.withData([&](SampleData &data) -> std::optional<QJsonObject> {
                             const FeatureFlagRecord *flag = data.featureFlagOfBiz(bizId);
                             return flag ? std::optional(flagWithBiz(data, *flag)) : std::nullopt;
                         });
                     if (found)
                         reply.setEnvelope(200, "200006001", "Success", *found);
                     else
                         reply.setEnvelope(404, "404006001", "Feature flag tidak ditemukan");
                 });

    server.route(
        "POST",
        "/feature-flags/create",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            const QJsonObject body = request.json();
            // The type tests also catch missing keys. Without them toObject() would quietly turn a
            // wrong type into an empty object; an empty object that was really sent is accepted.
            if (!body.value("bizId").isString() || !body.value("featureJson").isObject()) {
                reply.setEnvelope(400, "400006002", "Data feature flag tidak lengkap");
                return;
            }
            const QString bizId = body.value("bizId").toString();
            server.withData([&](SampleData &data) {
                // An unknown business is told apart before the duplicate test, so 409 always means
                // that the sample bank already has its flag.
                if (bizId != data.bank.bizId) {
                    reply.setEnvelope(404, "404006002", "Bisnis tidak ditemukan");
                } else if (data.featureFlagOfBiz(bizId)) {
                    reply.setEnvelope(409, "409006002", "Feature flag sudah ada");
                } else {
                    // Read once, so a new flag's createdAt and modifiedAt are the same text.
                    const QString now = server.nowText();
                    // The id is drawn only after both tests have passed, so a refused request uses
                    // up none of the ids queued for a replay.
                    data.featureFlags.append(
                        {DrawnIds::next(), bizId, body.value("featureJson").toObject(), now, now});
                    reply.setEnvelope(201,
                                      "200006002",
                                      "Feature flag dibuat",
                                      flagWithBiz(data, data.featureFlags.constLast()));
                }
            });
        });

    server.route(
        "PATCH",
        "/feature-flags/update",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            const QJsonObject body = request.json();
            if (!body.value("featureFlagId").isString() || !body.value("featureJson").isObject()) {
                reply.setEnvelope(400, "400006003", "Data feature flag tidak lengkap");
                return;
            }
            server.withData([&](SampleData &data) {
                // Points into the samples: the assignments below change the kept record itself.
                FeatureFlagRecord *flag =
                    data.featureFlagById(body.value("featureFlagId").toString());
                if (!flag) {
                    reply.setEnvelope(404, "404006003", "Feature flag tidak ditemukan");
                    return;
                }
                // The new object replaces the old one whole, without merging: {"a":1,"b":2}
                // updated with {"a":3} leaves {"a":3}.
                flag->featureJson = body.value("featureJson").toObject();
                flag->modifiedAt = server.nowText();
                reply.setEnvelope(200, "200006003", "Feature flag diperbarui", flagJson(*flag));
            });
        });
}
