/*
 * Serves login, token refresh, logout, password reset and the calls that open other applications.
 * Login opens a token session, refresh trades a refresh token for a session, and logout ends the
 * one behind the bearer token. Handlers that need the sample data work on it inside a withData
 * callback, which returns an empty optional or false to refuse, and the reply is written from that
 * result afterwards. Each change to the pending reset codes or the service credentials is followed
 * by keepIssued in the same callback.
 */
#include "backend_routes.h"
#include "substitute_backend.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

// Outcome codes of the main backend: HTTP status, module "004", case. Sign-out "200004003",
// reset done "200004004", wrong reset code "401004004" and the password rule "422004004" are
// the ones the client compares whole; of the others, only the successes contain "200".

namespace {

using Access = SubstituteBackend::Access;

// Keeps a string, even an empty one, and turns a missing or non-text value into an explicit JSON
// null. Without this an undefined value would drop its key from the object, and the client would
// see no field instead of a null one.
QJsonValue textOrNull(const QJsonValue &value)
{
    return value.isString() ? value : QJsonValue(QJsonValue::Null);
}

// At least eight characters with a letter and a digit.
bool followsPasswordRule(const QString &password)
{
    // An empty password yields false from both searches. isLetter and isDigit follow Unicode, so
    // letters outside ASCII count too. For example, "abcdefg1" passes, "abcdef1" is one character
    // short, and "12345678" has no letter.
    const auto hasLetter =
        std::any_of(password.cbegin(), password.cend(), [](QChar c) { return c.isLetter(); });
    const auto hasDigit =
        std::any_of(password.cbegin(), password.cend(), [](QChar c) { return c.isDigit(); });
    return password.size() >= 8 && hasLetter && hasDigit;
}

// Builds the part of the reply that login and refresh share, so both hand the client the same four
// keys. Both callers run it inside withData, where the user reference they looked up belongs to
// the data being read.
QJsonObject
signedInData(const SampleData &data, const SampleUser &user, const TokenIssuer::Session &session)
{
    return {{"accessToken", session.accessToken},
            {"refreshToken", session.refreshToken},
            {"apps", data.appsJson(user)},
            {"user", data.userJson(user)}};
}

// The five keys are present for every portal code, but their values differ. DADEZEDAR gets a null
// customer, a null expiry and a random nextAuthToken; any other code gets the customer, 3600 and a
// null nextAuthToken. Only TESSARO turns show_deposito_menu on.
QJsonObject clientServiceResponse(const QString &portalCode, const SampleUser &user)
{
    QJsonObject customer{{"customer_id", "cust-" + user.userId},
                         {"email", user.email},
                         {"language", "id"},
                         {"status", 1},
                         {"show_deposito_menu", portalCode == "TESSARO" ? 1 : 0},
                         {"customer_detail", QJsonObject{{"name", user.userName}}}};
    const bool syndication = portalCode == "DADEZEDAR";
    return {{"verified", true},
            {"accessToken", TokenIssuer::randomText(24)},
            {"customerData", syndication ? QJsonValue(QJsonValue::Null) : QJsonValue(customer)},
            {"token-expired", syndication ? QJsonValue(QJsonValue::Null) : QJsonValue(3600)},
            {"nextAuthToken",
             syndication ? QJsonValue(TokenIssuer::randomText(24)) : QJsonValue(QJsonValue::Null)}};
}

// Login and refresh are open because a client calling them may hold no valid access token yet, or
// none any more. Logout requires one, since that token is what identifies the session to end.
void registerSignIn(SubstituteBackend &server)
{
    server.route(
        "POST", "/login", Access::Open, [&server](const RecordedRequest &request, Reply &reply) {
            const QJsonObject body = request.json();
            // An absent key gives an undefined value, so missing and non-text fields are both
            // refused here. Empty strings pass this check and go on to the lookup.
            if (!body.value("email").isString() || !body.value("password").isString()) {
                reply.setEnvelope(400, "400004001", "Email dan kata sandi wajib diisi");
                return;
            }
            // The callback returns a finished JSON object, not the user pointer, so nothing that
            // points into the sample data is used after withData has returned. The declared return
            // type lets one lambda return either nullopt or an object.
            const auto signedIn =
                server.withData([&](SampleData &data) -> std::optional<QJsonObject> {
                    const SampleUser *user = data.userByEmail(body.value("email").toString());
                    // An unknown email and a wrong password give the same empty result, so the 401
                    // below does not tell which it was. No token session is opened for either.
                    if (!user || user->password != body.value("password").toString())
                        return std::nullopt;
                    QJsonObject result =
                        signedInData(data, *user, server.tokens().openSession(user->userId));
                    const QString appVersion = body.value("appVersion").toString();
                    // A refused app version does not stop the login: tokens are still issued, and
                    // accessible is false so that the client can act on it. versionCode is the
                    // latest version in the data, not the one the client sent.
                    result.insert(
                        "appFeVersion",
                        QJsonObject{{"appName", textOrNull(body.value("appName"))},
                                    {"versionCode", data.latestAppVersion},
                                    {"accessible", !data.refusedAppVersions.contains(appVersion)}});
                    return result;
                });
            if (!signedIn) {
                reply.setEnvelope(401, "401004001", "Email atau kata sandi salah");
                return;
            }
            reply.setEnvelope(200, "200004001", "Login berhasil", *signedIn);
            // A load balancer in front of the real backend pins a signed-in client to one
            // server with a cookie; the client must neither keep nor resend it.
            const QByteArray cookie = QByteArray(SubstituteBackend::kSessionCookieName) + '=' +
                                      TokenIssuer::randomText(16).toLatin1() + "; Path=/; HttpOnly";
            reply.headers.append({QByteArrayLiteral("Set-Cookie"), cookie});
        });

    server.route(
        "POST",
        "/refresh-token",
        Access::Open,
        [&server](const RecordedRequest &request, Reply &reply) {
            const QJsonValue refreshToken = request.json().value("refreshToken");
            // A missing or non-text token skips rotate and ends as nullopt, just like a token that
            // rotate turns down, so they all share the 401 below.
            const auto session = refreshToken.isString()
                                     ? server.tokens().rotate(refreshToken.toString())
                                     : std::nullopt;
            const auto refreshed =
                server.withData([&](SampleData &data) -> std::optional<QJsonObject> {
                    // A valid session also needs its user in the data; without one the answer is
                    // the same 401 as for a bad token.
                    const SampleUser *user = session ? data.userById(session->userId) : nullptr;
                    if (!user)
                        return std::nullopt;
                    return signedInData(data, *user, *session);
                });
            if (!refreshed)
                reply.setEnvelope(401, "401004002", "Refresh token tidak valid");
            else
                reply.setEnvelope(200, "200004002", "Token berhasil diperbarui", *refreshed);
        });

    server.route(
        "POST", "/logout", Access::Bearer, [&server](const RecordedRequest &request, Reply &reply) {
            // The session to end is found from the bearer token of the request, so the body is not
            // read.
            server.tokens().endSession(QString::fromLatin1(request.bearerToken()));
            reply.setEnvelope(
                200, "200004003", "Logout berhasil", QJsonObject{{"userId", request.userId}});
        });
}

// The two steps are joined by pendingResetCodes: forgot-password stores a code under the
// lower-cased email, and reset-password looks it up and removes it. Both must build the key the
// same way, or a code requested for "Ani" would not be found for "ani".
void registerPasswordReset(SubstituteBackend &server)
{
    server.route("POST",
                 "/forgot-password",
                 Access::Open,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const QJsonValue email = request.json().value("email");
                     if (!email.isString()) {
                         reply.setEnvelope(400, "400004005", "Email wajib diisi");
                         return;
                     }
                     // The upper bound is exclusive, so the code runs from 100000 to 999999:
                     // always six digits, with no leading zero to be lost when the number becomes
                     // text.
                     const QString code =
                         QString::number(QRandomGenerator::system()->bounded(100000, 1000000));
                     const bool known = server.withData([&](SampleData &data) {
                         if (!data.userByEmail(email.toString()))
                             return false;
                         // Inserting replaces a code already pending for this email, so only the
                         // newest one can be used.
                         data.pendingResetCodes.insert(email.toString().toLower(), code);
                         server.keepIssued(data);
                         return true;
                     });
                     // tellResetCode is optional, hence the check before the call. It runs after
                     // withData has returned, so a slow or re-entrant callback does not run inside
                     // the data access. The reply confirms the email but does not carry the code.
                     if (known && server.options().tellResetCode)
                         server.options().tellResetCode(email.toString(), code);
                     if (known)
                         reply.setEnvelope(200,
                                           "200004005",
                                           "Kode OTP telah dikirim ke email",
                                           QJsonObject{{"email", email}});
                     else
                         reply.setEnvelope(404, "404004005", "Email tidak terdaftar");
                 });

    server.route("POST",
                 "/reset-password",
                 Access::Open,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const QJsonObject body = request.json();
                     for (const char *key : {"email", "otp", "password", "password_confirm"}) {
                         if (!body.value(key).isString()) {
                             reply.setEnvelope(400, "400004004", "Data tidak lengkap");
                             return;
                         }
                     }
                     const QString email = body.value("email").toString();
                     const QString password = body.value("password").toString();
                     // Checked before the code is looked at, so a password that breaks the rule or
                     // does not match its confirmation leaves the pending code usable for another
                     // try.
                     if (!followsPasswordRule(password) ||
                         password != body.value("password_confirm").toString()) {
                         reply.setJson(
                             422,
                             {{"responseCode", "422004004"},
                              {"responseMessage", "Kata sandi tidak memenuhi ketentuan"},
                              {"context", QJsonObject{{"body", QJsonObject{{"email", email}}}}}});
                         return;
                     }
                     const bool reset = server.withData([&](SampleData &data) {
                         SampleUser *user = data.userByEmail(email);
                         const auto code = data.pendingResetCodes.constFind(email.toLower());
                         // An unknown user, no pending code and a different code are all refused
                         // alike, and none of them changes the data.
                         if (!user || code == data.pendingResetCodes.constEnd() ||
                             code.value() != body.value("otp").toString())
                             return false;
                         // Erasing the code makes it work once only. The iterator is invalid from
                         // here on, so the comparison with the submitted code has to come first.
                         data.pendingResetCodes.erase(code);
                         server.keepIssued(data);
                         user->password = password;
                         return true;
                     });
                     if (reset)
                         reply.setEnvelope(200, "200004004", "Kata sandi berhasil diubah");
                     else
                         reply.setEnvelope(401, "401004004", "Kode OTP salah");
                 });
}

// Registers two independent calls for reaching another application. The first issues a credential
// and stores it under the application's code; the second builds the answer for a forwarder id and
// does not read that stored credential.
void registerServiceAccess(SubstituteBackend &server)
{
    server.route("POST",
                 "/auth/app-generate-signature",
                 Access::Bearer,
                 [&server](const RecordedRequest &request, Reply &reply) {
                     const QJsonObject body = request.json();
                     const auto issued =
                         server.withData([&](SampleData &data) -> std::optional<ServiceCredential> {
                             // A text appId wins, and appCode is used only when appId is missing
                             // or not text. An appId that matches nothing ends in the 404 and is
                             // not retried by code.
                             const SampleApp *app =
                                 body.value("appId").isString()
                                     ? data.appById(body.value("appId").toString())
                                     : data.appByCode(body.value("appCode").toString());
                             if (!app)
                                 return std::nullopt;
                             const ServiceCredential credential{app->appId,
                                                                TokenIssuer::randomText(32),
                                                                TokenIssuer::randomText(32)};
                             // Keyed by the application's code, whichever field the request used
                             // to name it. The entry belongs to the application and not to a user,
                             // so a later request for the same application replaces it.
                             data.serviceCredentials.insert(app->code, credential);
                             server.keepIssued(data);
                             return credential;
                         });
                     if (!issued) {
                         reply.setEnvelope(404, "404004006", "Aplikasi tidak ditemukan");
                         return;
                     }
                     reply.setEnvelope(200,
                                       "200004006",
                                       "Success",
                                       QJsonObject{{"signature", issued->signature},
                                                   {"token", issued->token},
                                                   {"appId", issued->appId}});
                 });

    server.route(
        "GET",
        "/forwarder",
        Access::Bearer,
        [&server](const RecordedRequest &request, Reply &reply) {
            const QString appId = request.queryValue("appId").value_or(QString());
            const QString portalToken = request.queryValue("token").value_or(QString());
            // The token in the query has to verify in addition to the route's own bearer check. A
            // missing parameter arrives here as an empty string, not as an error of its own.
            if (!server.tokens().verifyAccessToken(portalToken)) {
                reply.setEnvelope(401, "401004007", "Token tidak valid");
                return;
            }
            const auto answer =
                server.withData([&](SampleData &data) -> std::optional<QJsonObject> {
                    // forwarderIds maps portal codes to ids, so key() searches it backwards, by
                    // value. An id it does not hold gives an empty code, which the next check
                    // turns into the 404.
                    const QString portalCode = data.forwarderIds.key(appId);
                    const SampleUser *user = data.userById(request.userId);
                    if (portalCode.isEmpty() || !user)
                        return std::nullopt;
                    const QString timestamp = server.nowText();
                    // The time is read once and used both here and in the timestamp field, so the
                    // two agree. For id "7" and user "u1" the text is "7:u1:" followed by that
                    // time, and the signed field is computed over its UTF-8 bytes.
                    const QString original = appId + ':' + user->userId + ':' + timestamp;
                    return QJsonObject{
                        {"original", original},
                        {"authorization", "Bearer " + TokenIssuer::randomText(24)},
                        {"timestamp", timestamp},
                        {"signed",
                         QString::fromLatin1(QMessageAuthenticationCode::hash(
                                                 original.toUtf8(),
                                                 TokenIssuer::randomText(16).toLatin1(),
                                                 QCryptographicHash::Sha256)
                                                 .toHex())},
                        {"clientServiceResponse", clientServiceResponse(portalCode, *user)}};
                });
            if (!answer)
                reply.setEnvelope(404, "404004007", "Layanan tidak ditemukan");
            else
                reply.setEnvelope(200, "200004007", "Success", *answer);
        });
}

} // namespace

void registerAuthRoutes(SubstituteBackend &server)
{
    registerSignIn(server);
    registerPasswordReset(server);
    registerServiceAccess(server);
}
