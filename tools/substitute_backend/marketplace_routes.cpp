/*
 * Answers the clients' requests about the bank's add-on services: listing them, switching them on
 * or off, signing in at the partner, the consent documents, and the price, benefit and picture
 * sections. A handler reads the query or JSON body, enters the server's sample data through
 * withData (mostly by way of withApp, which finds the service), and fills the reply while still
 * inside. Assign, partner sign-in and document acceptance change that shared data; the other
 * routes only read it. Full addresses are built per request, because they need the port the server
 * has by then. The files those addresses name come from the one route that is open without
 * sign-in.
 */
#include "backend_routes.h"
#include "statement_documents.h"
#include "substitute_backend.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

using Access = SubstituteBackend::Access;

// The folder has to be "approval" or "images", since the content route's pattern accepts no other,
// and the file name must not hold a slash. A new folder needs adding in both places.
QString contentUrl(SubstituteBackend &server, const QString &folder, const QString &file)
{
    // The path starts without a slash because the base URL already ends in one; addressOf relies
    // on the same by dropping the slash of its path. Passing both values to one arg() call fills
    // them in a single pass, so a "%1" inside a value is not replaced again.
    return server.baseUrl() + QStringLiteral("marketplace-content/%1/%2").arg(folder, file);
}

// Tells "no value yet" apart from a text: a service that was never connected has empty connection
// fields, and the client gets null for them rather than "".
QJsonValue textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// A path on this server ("/...") as the full address the clients follow: the samples
// are made before the server knows its port.
QString addressOf(SubstituteBackend &server, const QString &url)
{
    // With "/daftar" the first character is cut and "daftar" is joined to the base URL, which
    // supplies the slash. A full address, and also an empty one, does not start with "/" and
    // passes unchanged, so an empty sign-in address stays empty for the client.
    return url.startsWith(QLatin1Char('/')) ? server.baseUrl() + url.mid(1) : url;
}

// Builds the JSON of one service for both the list and the detail route. The flag adds the fields
// on who connected it last, which the detail route asks for and the list route leaves out.
QJsonObject appJson(SubstituteBackend &server, const MarketplaceApp &app, bool withConnection)
{
    // The summary is copied before replace(), which edits in place and would otherwise write this
    // server's address into the samples. Only links that begin with href="/ are completed; a link
    // with a full address does not match and stays as it is. A service without a logo gets null,
    // not an address with no file name.
    QJsonObject json{
        {"appId", app.appId},
        {"appName", app.appName},
        {"appDescription", app.description},
        {"appGeneralSummary",
         QString(app.generalSummary)
             .replace(QStringLiteral("href=\"/"), QStringLiteral("href=\"") + server.baseUrl())},
        {"appImagePath",
         app.logo.isEmpty() ? QJsonValue(QJsonValue::Null)
                            : QJsonValue(contentUrl(server, "images", app.logo))},
        {"appSigninApiUrl", addressOf(server, app.signinApiUrl)},
        {"appSignupUrl", addressOf(server, app.signupUrl)},
        {"appStatus", app.enabled ? "ENABLED" : "DISABLED"},
    };
    if (withConnection) {
        json.insert("lastConnectedBy", textOrNull(app.lastConnectedBy));
        json.insert("lastConnectedByName", textOrNull(app.lastConnectedByName));
        json.insert("lastConnectedAt", textOrNull(app.lastConnectedAt));
    }
    return json;
}

// The app of the request's "appId" (query or body), or a 404 envelope.
template<typename F>
void withApp(SubstituteBackend &server, const QString &appId, Reply &reply, F &&f)
{
    // The lookup and the callback run in one withData call, so the service found is the one the
    // callback reads or changes. The references passed to f are meant for that call only and must
    // not be kept after it.
    server.withData([&](SampleData &data) {
        // A missing "appId" reaches this point as an empty text, which matches no service with a
        // real id and so ends in the 404.
        MarketplaceApp *app = data.marketplace.appById(appId);
        if (!app) {
            reply.setEnvelope(404, "404010001", "Aplikasi tidak ditemukan");
            return;
        }
        // Reached only for a service that exists, so a callback needs no check of its own and is
        // the one to fill the reply on this path.
        f(data, *app);
    });
}

// Shared by the assign and the partner sign-in routes, so both leave the same trace of who
// connected the service and when. It must be called from inside withData, as it edits the sample
// data through the references it is given.
void connect(SubstituteBackend &server,
             MarketplaceApp &app,
             SampleData &data,
             const QString &userId)
{
    app.enabled = true;
    app.lastConnectedBy = userId;
    const SampleUser *user = data.userById(userId);
    // A user id that is not among the sample users is shown as the name itself, so the client
    // still has something to print.
    app.lastConnectedByName = user ? user->userName : userId;
    // The time comes from the server's own clock, the same source that the acceptance route stamps
    // its records with.
    app.lastConnectedAt = server.nowText();
}

void registerApps(SubstituteBackend &server)
{
    server.route("GET",
                 "/apps/enable-disable/list",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     // The default of 10 applies only when the parameter is absent. A value that
                     // is no number turns into 0, and the answer then lists no services but still
                     // gives the total.
                     const qint64 perPage =
                         request.queryValue("perPage").value_or("10").toLongLong();
                     server.withData([&](SampleData &data) {
                         QJsonArray apps;
                         for (const MarketplaceApp &app : data.marketplace.apps) {
                             // Stops adding at the page size while "total" below still counts the
                             // whole catalogue: with 11 services and perPage 10, ten are listed
                             // and the total says 11. The answer is always page 1.
                             if (apps.size() < perPage)
                                 apps.append(appJson(server, app, false));
                         }
                         reply.setEnvelope(200,
                                           "200010001",
                                           "Success",
                                           QJsonObject{{"page", 1},
                                                       {"perPage", perPage},
                                                       {"total", data.marketplace.apps.size()},
                                                       {"app", apps}});
                     });
                 });

    server.route("GET",
                 "/apps/enable-disable/detail",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     // Takes the same JSON as the list, with the connection fields switched on. An
                     // absent id becomes an empty text and is left to withApp to refuse.
                     withApp(server,
                             request.queryValue("appId").value_or(QString()),
                             reply,
                             [&](SampleData &, MarketplaceApp &app) {
                                 reply.setEnvelope(
                                     200,
                                     "200010002",
                                     "Success",
                                     QJsonObject{{"app", appJson(server, app, true)}});
                             });
                 });

    server.route("POST",
                 "/apps/enable-disable/assign",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const QJsonObject body = request.json();
                     const QString status = body.value("status").toString();
                     // The status is checked before the service is looked up, so a bad status
                     // gives 400 even for an unknown id. A missing or non-text status reads as
                     // empty and is refused here too; the comparison is case-sensitive.
                     if (status != "ENABLED" && status != "DISABLED") {
                         reply.setEnvelope(400, "400010003", "Status tidak valid");
                         return;
                     }
                     withApp(server,
                             body.value("appId").toString(),
                             reply,
                             [&](SampleData &data, MarketplaceApp &app) {
                                 // Enabling goes through connect and records the signed-in user.
                                 // Disabling clears the flag alone, so the detail route goes on
                                 // telling who connected the service last. Enabling a service that
                                 // is already on renews that record.
                                 if (status == "ENABLED")
                                     connect(server, app, data, request.userId);
                                 else
                                     app.enabled = false;
                                 reply.setEnvelope(
                                     200,
                                     "200010003",
                                     "Success",
                                     QJsonObject{{"appId", app.appId}, {"bizId", data.bank.bizId}});
                             });
                 });

    // The partner's one account; a wrong one is refused with HTTP 400 and a JSON body.
    server.route(
        "POST",
        "/apps/app-auth",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            const QJsonObject body = request.json();
            // The service is looked up before the account is compared, so an unknown id answers
            // 404 whatever the e-mail and password are.
            withApp(
                server,
                body.value("appId").toString(),
                reply,
                [&](SampleData &data, MarketplaceApp &app) {
                    // Both texts must match exactly, including upper and lower case. On a refusal
                    // the handler returns before connect, so the service keeps the state and
                    // connection record it had.
                    if (body.value("email").toString() != MarketplaceSamples::kPartnerEmail ||
                        body.value("password").toString() != MarketplaceSamples::kPartnerPassword) {
                        reply.setEnvelope(400, "400010004", "Email atau kata sandi mitra salah");
                        return;
                    }
                    // A successful sign-in already enables the service; no assign request has to
                    // follow. The reference id in the answer is derived from the service id, so
                    // signing in again returns the same one.
                    connect(server, app, data, request.userId);
                    reply.setEnvelope(200,
                                      "200010004",
                                      "Success",
                                      QJsonObject{{"customerRefId", "cust-" + app.appId}});
                });
        });
}

void registerApprovals(SubstituteBackend &server)
{
    server.route(
        "GET",
        "/app-approval/list",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            // The wanted types come as one comma-separated value and are compared as they stand,
            // without trimming spaces. Without the parameter the list holds one empty text, which
            // matches no named type, so the answer is a success with an empty list.
            const QStringList types =
                request.queryValue("appApprovalTypes").value_or(QString()).split(',');
            withApp(
                server,
                request.queryValue("appId").value_or(QString()),
                reply,
                [&](SampleData &, MarketplaceApp &app) {
                    QJsonArray list;
                    // Walks the service's own documents rather than the requested types, so the
                    // answer keeps the order of the samples, and a type asked for twice still
                    // appears once.
                    for (const MarketplaceApproval &approval : app.approvals) {
                        if (!types.contains(approval.type))
                            continue;
                        list.append(QJsonObject{
                            {"appApprovalId", approval.appApprovalId},
                            {"appId", app.appId},
                            {"type", approval.type},
                            {"contentPath", contentUrl(server, "approval", approval.contentFile)},
                            {"version", "1"},
                            {"createdAt", "2024-01-15T08:00:00.000Z"},
                            {"modifiedAt", "2024-01-15T08:00:00.000Z"},
                            {"deletedAt", QJsonValue::Null}});
                    }
                    reply.setEnvelope(
                        200, "200010005", "Success", QJsonObject{{"appApproval", list}});
                });
        });

    server.route("POST",
                 "/app-approval-users/add",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const QJsonObject body = request.json();
                     const QString approvalId = body.value("appApprovalId").toString();
                     const QString userId = body.value("userId").toString();
                     // Both ids are required before anything is stored; an absent or non-text
                     // value reads as empty and is refused, leaving the acceptances and their
                     // counter untouched.
                     if (approvalId.isEmpty() || userId.isEmpty()) {
                         reply.setEnvelope(400, "400010006", "Data persetujuan tidak lengkap");
                         return;
                     }
                     // Read once so that createdAt and modifiedAt of the new record are equal; two
                     // reads could fall on different moments.
                     const QString now = server.nowText();
                     // Storing the acceptance and raising the counter happen in one withData call,
                     // which hands back the lambda's result. The number therefore belongs to this
                     // acceptance: a counter at 4 becomes 5 and the id is "approval-user-5".
                     // Reading the counter afterwards could pick up another request's number.
                     const int number = server.withData([&](SampleData &data) {
                         data.marketplace.acceptances.append({approvalId, userId});
                         return ++data.marketplace.acceptanceCount;
                     });
                     reply.setEnvelope(
                         200,
                         "200010006",
                         "Success",
                         QJsonObject{{"appApprovalUsers",
                                      QJsonObject{{"appApprovalId", approvalId},
                                                  {"userId", userId},
                                                  {"appApprovalUserId",
                                                   QStringLiteral("approval-user-%1").arg(number)},
                                                  {"createdAt", now},
                                                  {"modifiedAt", now},
                                                  {"deletedAt", QJsonValue::Null}}}});
                 });

    // One document as a PDF, several as a ZIP archive; the real backend answers 201.
    server.route(
        "POST",
        "/app-approval/download-pdf",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            const QJsonObject body = request.json();
            const QJsonArray types = body.value("types").toArray();
            // A missing field, or one that is no array, also arrives as an empty array. This check
            // must stay ahead of the code below, which takes the first entry and needs at least
            // one.
            if (types.isEmpty()) {
                reply.setEnvelope(400, "400010007", "Jenis dokumen kosong");
                return;
            }
            withApp(server,
                    body.value("appId").toString(),
                    reply,
                    [&](SampleData &data, MarketplaceApp &app) {
                        // Counts the entries asked for, not the different ones: the same type
                        // given twice makes an archive. The content type and the file name below
                        // follow this same flag, so they agree with the body.
                        const bool one = types.size() == 1;
                        QStringList asked;
                        for (const QJsonValue &type : types)
                            asked << type.toString();
                        // The documents take their date from the server's clock, in seconds and
                        // read as UTC, and not from the machine's local time.
                        const QDateTime now = QDateTime::fromSecsSinceEpoch(server.now(), Qt::UTC);
                        reply.setText(
                            201,
                            one ? StatementDocuments::consentDocument(
                                      app, asked.constFirst(), data.bank, now)
                                : StatementDocuments::consentArchive(app, asked, data.bank, now),
                            one ? "application/pdf" : "application/zip");
                        // A single document is named after its type, while an archive takes the
                        // service id, as in "<appId>.zip". The name is turned into UTF-8 bytes
                        // because the header is assembled as bytes.
                        const QByteArray name =
                            one ? StatementDocuments::consentFileName(asked.constFirst()).toUtf8()
                                : app.appId.toUtf8() + ".zip";
                        reply.headers.append(
                            {"Content-Disposition", "attachment; filename=\"" + name + "\""});
                    });
        });
}

void registerSections(SubstituteBackend &server)
{
    server.route(
        "GET",
        "/app-pricing-schemes/list",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            withApp(server,
                    request.queryValue("appId").value_or(QString()),
                    reply,
                    [&](SampleData &, MarketplaceApp &app) {
                        // The cards have no ids of their own, so the id is made from the service
                        // id and the position, counted from 1: the second card gets
                        // "<appId>-pricing-2". Reordering the samples therefore changes which card
                        // an id stands for.
                        QJsonArray list;
                        int order = 0;
                        for (const MarketplaceCard &card : app.pricingSchemes) {
                            ++order;
                            list.append(QJsonObject{
                                {"appPricingSchemeId",
                                 QStringLiteral("%1-pricing-%2").arg(app.appId).arg(order)},
                                {"appId", app.appId},
                                {"title", card.title},
                                {"description", card.description},
                                {"order", order}});
                        }
                        reply.setEnvelope(
                            200, "200010008", "Success", QJsonObject{{"appPricingSchemes", list}});
                    });
        });

    server.route("GET",
                 "/app-benefits/list",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     withApp(
                         server,
                         request.queryValue("appId").value_or(QString()),
                         reply,
                         [&](SampleData &, MarketplaceApp &app) {
                             // Numbered from 1 like the price cards, but with an icon address as
                             // well. The content route can resolve it as long as the card names a
                             // file that MarketplaceSamples::content knows.
                             QJsonArray list;
                             int order = 0;
                             for (const MarketplaceCard &card : app.benefits) {
                                 ++order;
                                 list.append(QJsonObject{
                                     {"appBenefitId",
                                      QStringLiteral("%1-benefit-%2").arg(app.appId).arg(order)},
                                     {"appId", app.appId},
                                     {"title", card.title},
                                     {"description", card.description},
                                     {"imagePath", contentUrl(server, "images", card.icon)},
                                     {"order", order}});
                             }
                             reply.setEnvelope(
                                 200, "200010009", "Success", QJsonObject{{"appBenefits", list}});
                         });
                 });

    server.route("GET",
                 "/app-image-assets/list",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const QString type = request.queryValue("type").value_or(QString());
                     withApp(server,
                             request.queryValue("appId").value_or(QString()),
                             reply,
                             [&](SampleData &, MarketplaceApp &app) {
                                 // Stays empty for an unknown type, and for a logo request on a
                                 // service without a logo; both are answered as a success with no
                                 // pictures, not as an error.
                                 QStringList files;
                                 if (type == "LOGO_LANDSCAPE" && !app.logo.isEmpty())
                                     files = {app.logo};
                                 else if (type == "PREVIEW")
                                     files = app.previews;
                                 QJsonArray list;
                                 int order = 0;
                                 // A file listed twice gives two entries with their own id and
                                 // order: previews that start and end with the same file in a list
                                 // of five get positions 1 and 5. The count starts again for each
                                 // request, so an id is distinct only among pictures of one type.
                                 for (const QString &file : files) {
                                     ++order;
                                     list.append(QJsonObject{
                                         {"appImageAssetId",
                                          QStringLiteral("%1-image-%2").arg(app.appId).arg(order)},
                                         {"appId", app.appId},
                                         {"imagePath", contentUrl(server, "images", file)},
                                         {"order", order},
                                         {"type", type}});
                                 }
                                 reply.setEnvelope(200,
                                                   "200010010",
                                                   "Success",
                                                   QJsonObject{{"AppImageAssets", list}});
                             });
                 });
}

// The approval texts and the pictures, served without sign-in as an outside host would.
void registerContentHost(SubstituteBackend &server)
{
    // The pattern allows one name without a slash after the folder. The handler captures no
    // server, because the contents are fixed by file name and need none of the sample data.
    server.route("GET",
                 "/marketplace-content/(approval|images)/([^/]+)",
                 Access::Open,
                 [](const RecordedRequest &request, Reply &reply) {
                     // Only the file name is passed on, so the folder in the address does not
                     // affect what is returned. An unknown name gives an empty optional and
                     // becomes a plain-text 404 instead of the JSON envelope.
                     const auto content = MarketplaceSamples::content(request.matches.value(1));
                     if (!content)
                         reply.setText(404, "not found", "text/plain");
                     else
                         reply.setText(200, content->first, content->second);
                 });
}

} // namespace

// Only adds the handlers; no sample data is read until a request arrives. Most of the handlers
// keep a reference to the server, so it has to outlive them.
void registerMarketplaceRoutes(SubstituteBackend &server)
{
    registerApps(server);
    registerApprovals(server);
    registerSections(server);
    registerContentHost(server);
}
