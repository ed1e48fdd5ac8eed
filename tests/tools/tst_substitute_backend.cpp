/*
 * Drives an in-process substitute HTTP server the way a client would, and checks its replies, its
 * request log and the sample data behind it. A new server and network manager are made before a
 * test function or data row runs, so switches, tokens and data changed by one do not reach the
 * next. Requests go through begin, which builds and sends, and finish, which waits in a local
 * event loop and condenses the reply into an Answer; most helpers wrap that pair. Tests about time
 * set the server's clock first, then load samples, sign in and fetch service headers, since each
 * step depends on the one before.
 */
#include "substitute_backend/demo_calendar.h"
#include "substitute_backend/demo_people.h"
#include "substitute_backend/demo_samples.h"
#include "substitute_backend/demo_state.h"
#include "substitute_backend/region_register.h"
#include "substitute_backend/substitute_backend.h"
#include "support/sheet_file.h"
#include "support/tls_test_server.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <mutex>

// QTest::addColumn and QFETCH carry cells by meta type, so the two types used as columns are
// declared to it: FailureSwitch for failureSwitchReplies and the list of sheet rows for
// demoBulkAnswersTheSheetRows. The macro specializes a Qt template in the global namespace, so it
// has to stand outside the anonymous namespace that follows.
Q_DECLARE_METATYPE(FailureSwitch)
Q_DECLARE_METATYPE(QList<QStringList>)

namespace {

// Sign-in addresses of three sample users, one for each role code that signIn_data expects:
// BPR_ADMIN, BPR_SUB_ADMIN and USER. The server must hold these users in its samples, since
// helpers dereference userByEmail(kAdmin) without a check. Tests of access pair kAdmin with
// kStaff, because the staff user lacks the monthly reports that the administrator has.
const QString kAdmin = QStringLiteral("admin@bpr-sumber-rejeki.test");
const QString kSubAdmin = QStringLiteral("subadmin@bpr-sumber-rejeki.test");
const QString kStaff = QStringLiteral("staf@bpr-sumber-rejeki.test");

// What is left of a reply after finish has scheduled it for deletion: plain copies, so a test can
// hold several answers and compare them. The accessors parse the body again on each call and do
// not fail. A body that is no JSON object, or a missing key, gives an empty object or an empty
// string, so a test that must tell "absent" from "empty" has to look at json() or body itself.
struct Answer
{
    int status = 0; // 0: no HTTP answer
    // Needed beside status, because a dropped connection, a refused one and a request without an
    // answer can share status 0. The error value is what tells them apart, as dropSwitch and
    // unreachableSwitch do.
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray contentType;
    QByteArray body;

    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    // Reads the envelope key "data", which the account and billing routes fill. Several service
    // routes answer under "payload" instead, and their tests go through json(). A null "data" also
    // comes out here as an empty object, so refusals are checked with json().value("data").
    QJsonObject data() const { return json().value("data").toObject(); }
    QString code() const { return json().value("responseCode").toString(); }
};

// The link type of an app entry, as the client's store derives it.
QString linkType(const QJsonObject &app)
{
    // The order of the checks decides. A null appId gives BIZ_ONLY whatever else is set; a null
    // bizAppId then gives NO_LINK even if a user link exists; with both ids set, appUserId decides
    // between BIZ_ONLY and LINKED. The keys must be present with an explicit null: a missing key
    // reads as undefined, for which isNull is false, and the entry would fall through to LINKED.
    if (app.value("appId").isNull())
        return "BIZ_ONLY";
    if (app.value("bizAppId").isNull())
        return "NO_LINK";
    return app.value("appUserId").isNull() ? "BIZ_ONLY" : "LINKED";
}

} // namespace

// Talks to the substitute backend through QNetworkAccessManager, the stack the client uses.
class TestSubstituteBackend : public QObject
{
    Q_OBJECT

private:
    // Replaced in the middle of some tests by a server with other options, or by a second one that
    // stands for a restart. What is read from it beforehand (ids, tokens, sessions) must be copied
    // out, since its data goes with it.
    std::unique_ptr<SubstituteBackend> m_server;
    // A QNetworkAccessManager keeps connections open for reuse. The tests that restart the server
    // therefore drop the manager first and make a new one once the new server listens, so that no
    // request is tried on a connection to the old server.
    std::unique_ptr<QNetworkAccessManager> m_nam;

    // Sends without waiting, so a test can have several requests in flight or look at the server
    // while one hangs. The caller must hand the reply to finish or delete it. An empty bearer
    // leaves out the Authorization header, which is how the tests without a sign-in are written.
    QNetworkReply *begin(const QByteArray &method,
                         const QString &pathAndQuery,
                         const QJsonObject &body = {},
                         const QString &bearer = {},
                         const QList<QPair<QByteArray, QByteArray>> &headers = {})
    {
        // The base URL ends in a slash and the given path starts with one, so the first character
        // is dropped: "/login" is joined as "login". A path given without its slash would lose its
        // first letter. Percent escapes are passed on as written, which the query tests rely on.
        QNetworkRequest request(QUrl(m_server->baseUrl() + pathAndQuery.mid(1)));
        if (!bearer.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + bearer.toLatin1());
        // Set after the bearer, and setRawHeader replaces a header of the same name, so an
        // Authorization entry in this list would win over the bearer argument. An empty value
        // still sends the header, as requestLogKeepsQueryAndHeaders checks for one of its three.
        for (const auto &[name, value] : headers)
            request.setRawHeader(name, value);
        QByteArray payload;
        // An empty object means "no body": the request then goes out without payload and without
        // content type. So an empty JSON object cannot be sent this way; analyticsSink posts the
        // bytes "{}" itself for that reason.
        if (!body.isEmpty()) {
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
        }
        // The method travels as text, so GET, POST, PATCH and DELETE share one path through the
        // code. The payload is empty for requests without a body.
        return m_nam->sendCustomRequest(request, method, payload);
    }

    // Turns the asynchronous reply into a value by running a nested event loop. While it waits,
    // other replies of this thread make progress as well, so a second reply may be finished before
    // finish is called for it.
    static Answer finish(QNetworkReply *reply)
    {
        // Without this check a reply that had finished earlier would never emit the signal again,
        // and the loop would run until the time limit. That happens with two requests in flight:
        // waiting for the first may complete the second.
        if (!reply->isFinished()) {
            QEventLoop loop;
            connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            // Limits the wait to 15 seconds. The loop is the timer's context object, so the timer
            // is dropped when the loop goes out of scope. After a timeout the reply is read as it
            // stands: with no response header received, status is 0 while error is still NoError.
            QTimer::singleShot(15000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        Answer answer;
        // The attribute is an invalid variant when no status line arrived, and toInt turns that
        // into 0, the value that Answer documents.
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.error = reply->error();
        answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        answer.body = reply->readAll();
        // Deletion waits for the event loop, since the reply may still be finishing its signal
        // handling. Its values have been copied by now, and a multipart form parented to it is
        // freed along with it.
        reply->deleteLater();
        return answer;
    }

    // Sends switch lines to the control route as tools/backend-switch.sh does.
    Answer control(const QString &lines)
    {
        // Built by hand because begin sends JSON, while this route reads plain text with one
        // switch per line. The lines take effect on the server before the answer comes back, so
        // the next request already sees them.
        QNetworkRequest request(QUrl(m_server->baseUrl() + "substitute/switches"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
        return finish(m_nam->post(request, lines.toUtf8()));
    }

    // The usual call for routes that need no more than a bearer. It blocks until the answer is
    // there or the limit in finish is reached, and a failed request shows up in the returned
    // Answer, not as a test failure.
    Answer send(const QByteArray &method,
                const QString &pathAndQuery,
                const QJsonObject &body = {},
                const QString &bearer = {})
    {
        return finish(begin(method, pathAndQuery, body, bearer));
    }

    // Shares its name with the test slot signIn(), which takes no arguments. This one is not
    // declared under Q_SLOTS, so the test runner does not list it. The version argument is there
    // for refusedClientVersion, which signs in as two versions of the client.
    Answer
    signIn(const QString &email, const QString &password, const QString &appVersion = "1.0.0")
    {
        return send("POST",
                    "/login",
                    {{"email", email},
                     {"password", password},
                     {"appName", "talvyn-connect-windows"},
                     {"appVersion", appVersion}});
    }

    // Each call is a fresh sign-in, so it returns a new token dated by the server's clock at that
    // moment; tests call it again after moving the clock. If the sign-in fails the result is an
    // empty string, begin then sends no Authorization header, and the next request fails with 401.
    // After a password reset it no longer works for that user.
    QString accessTokenOf(const QString &email)
    {
        return signIn(email, m_server->samplePassword()).data().value("accessToken").toString();
    }

    // Multipart POST of text fields and one file, with a service's headers.
    Answer postForm(const QString &path,
                    const QList<QPair<QByteArray, QByteArray>> &fields,
                    const QByteArray &fileName,
                    const QByteArray &content,
                    const QString &bearer,
                    const QList<QPair<QByteArray, QByteArray>> &headers,
                    const QByteArray &fileField = "file",
                    const QByteArray &contentType =
                        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")
    {
        // The parts go into the body in the order they are appended: text fields first, the file
        // last. The helper builds its own request instead of using begin, because a multipart body
        // brings its own content type with the boundary in it.
        auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto &[name, value] : fields) {
            QHttpPart field;
            field.setHeader(QNetworkRequest::ContentDispositionHeader,
                            "form-data; name=\"" + name + "\"");
            field.setBody(value);
            form->append(field);
        }
        QHttpPart file;
        // Both names are pasted between the quotes as they are. A caller whose file name holds a
        // quote has to escape it beforehand, as transferProofAddressIsEscaped does by writing %22.
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       "form-data; name=\"" + fileField + "\"; filename=\"" + fileName + "\"");
        file.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        file.setBody(content);
        form->append(file);
        QNetworkRequest request(QUrl(m_server->baseUrl() + path.mid(1)));
        request.setRawHeader("Authorization", "Bearer " + bearer.toLatin1());
        for (const auto &[name, value] : headers)
            request.setRawHeader(name, value);
        QNetworkReply *reply = m_nam->post(request, form);
        // The manager reads the form while it sends, so the form has to live as long as the reply.
        // As a child of the reply it is freed by the deleteLater in finish, which must therefore
        // not be skipped.
        form->setParent(reply);
        return finish(reply);
    }

    // The service headers of a signature issued for the app code.
    QList<QPair<QByteArray, QByteArray>> serviceHeaders(const QString &token, const QString &code)
    {
        // A service route wants the bearer and these three headers together, and all three are
        // taken from one reply because they belong to each other:
        // demoIssuedCredentialsOutliveARestart changes the signature alone and is refused with
        // 401. The token must come from a valid sign-in; if the signature is refused, the three
        // values are empty.
        const Answer issued =
            send("POST", "/auth/app-generate-signature", {{"appCode", code}}, token);
        return {{"tc-x-signature", issued.data().value("signature").toString().toLatin1()},
                {"tc-x-token", issued.data().value("token").toString().toLatin1()},
                {"app-id", issued.data().value("appId").toString().toLatin1()}};
    }

    // The counterpart of send for service routes: extra headers, no body. A POST sent with it
    // carries its arguments in the query. Requests that need both a JSON body and service headers
    // call begin and finish directly.
    Answer sendWith(const QByteArray &method,
                    const QString &pathAndQuery,
                    const QString &bearer,
                    const QList<QPair<QByteArray, QByteArray>> &headers)
    {
        return finish(begin(method, pathAndQuery, {}, bearer, headers));
    }

    // A KTP photo sent to the reader as the administrator, with the KTP
    // service's headers; a JPEG-like photo unless one is given.
    Answer readKtp(const QString &token,
                   const QList<QPair<QByteArray, QByteArray>> &headers,
                   const QByteArray &photo = QByteArray("\xff\xd8\xff\xe0", 4) +
                                             QByteArray(512, 'k'),
                   const QByteArray &fileName = "ktp.jpg",
                   const QByteArray &type = "image/jpeg")
    {
        // The ids are copied inside the lambda and used after it has returned, so no reference
        // into the server's data is kept. The same pattern recurs in the tests below wherever a
        // request needs the business id and the user id.
        const auto [bizId, userId] = m_server->withData([](SampleData &data) {
            return std::pair(data.bank.bizId, data.userByEmail(kAdmin)->userId);
        });
        // The default photo starts with the four bytes that open a JPEG file and goes on with
        // filler, so it passes as a picture but shows no card. With the demo's samples the reader
        // then returns empty fields and the user's typing decides. The image has to be sent in the
        // field "ktpImage"; the reply is a 201 whose "id" names the new check.
        return postForm("/ocr-ktp",
                        {{"userId", userId.toUtf8()}, {"bizId", bizId.toUtf8()}},
                        fileName,
                        photo,
                        token,
                        headers,
                        "ktpImage",
                        type);
    }

private Q_SLOTS:
    // Runs before each test function and before each data row. The port and the base URL are
    // meaningful only once start has succeeded, hence the order. When a check here fails, Qt Test
    // skips the test function it was to prepare.
    void init()
    {
        m_server = std::make_unique<SubstituteBackend>();
        QVERIFY(m_server->start());
        QVERIFY(m_server->port() > 0);
        m_nam = std::make_unique<QNetworkAccessManager>();
    }

    // Runs after a failed test too, so tests may return early and leave switches or connections
    // behind. The manager goes first, so that its connections are closed before the server they
    // lead to is destroyed.
    void cleanup()
    {
        m_nam.reset();
        m_server.reset();
    }

    // An empty role marks a row whose sign-in must be refused. The wrong password and the unknown
    // address expect the same status and code, so the reply does not tell which of the two was
    // wrong. The row in capitals requires the address to be matched without regard to case.
    void signIn_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("role");

        const QString right = SubstituteBackend::kDefaultSamplePassword;
        QTest::newRow("admin") << kAdmin << right << 200 << "200004001"
                               << "BPR_ADMIN";
        QTest::newRow("sub-admin") << kSubAdmin << right << 200 << "200004001"
                                   << "BPR_SUB_ADMIN";
        QTest::newRow("user, e-mail in capitals") << kStaff.toUpper() << right << 200 << "200004001"
                                                  << "USER";
        QTest::newRow("wrong password") << kAdmin << "Salah-123" << 401 << "401004001"
                                        << "";
        QTest::newRow("unknown e-mail") << "nobody@x.test" << right << 401 << "401004001"
                                        << "";
    }
    void signIn()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(QString, role);

        // Overload resolution picks the helper with arguments here, not this slot. Status and code
        // are compared for the refused rows as well, before the split on the role.
        const Answer answer = signIn(email, password);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.code(), code);
        QVERIFY(answer.json().contains("responseMessage"));
        // A refusal must carry "data" as an explicit null. A missing key would read as undefined,
        // isNull would be false and the check would fail, which is intended: the envelope keeps
        // its shape on errors.
        if (role.isEmpty()) {
            QVERIFY(answer.json().value("data").isNull());
            return;
        }
        const QJsonObject data = answer.data();
        QCOMPARE(data.value("user").toObject().value("roleCode").toString(), role);
        QCOMPARE(data.value("user").toObject().value("bankCode").toString(), "600123");
        QCOMPARE(data.value("apps").toArray().size(), 11);
        // Two dots mean three parts, the form of a JSON Web Token: header, payload and signature.
        // The tests on expiry and corruption rely on that layout.
        QCOMPARE(data.value("accessToken").toString().count('.'), 2);
        QVERIFY(!data.value("refreshToken").toString().isEmpty());
        QCOMPARE(data.value("appFeVersion").toObject().value("accessible"), QJsonValue(true));
        // Ties the two halves of the reply together: the server's own verification of the returned
        // token must name the same user that the "user" object describes.
        QCOMPARE(m_server->tokens().verifyAccessToken(data.value("accessToken").toString()),
                 data.value("user").toObject().value("userId").toString());
    }

    // A missing field is the sender's mistake (400), not a refused sign-in (401). Codes of
    // successful replies contain "200", so an error code must not contain that run of digits
    // anywhere, or a reader that searches for it would take the error for a success.
    void signInWithoutPasswordIsABadRequest()
    {
        const Answer answer = send("POST", "/login", {{"email", kAdmin}});
        QCOMPARE(answer.status, 400);
        QVERIFY(!answer.code().contains("200"));
    }

    // The refused version still receives a complete sign-in reply, and the flag inside it carries
    // the verdict. The lambda returns the raw QJsonValue, so a missing "accessible" would be
    // undefined and equal neither true nor false.
    void refusedClientVersion()
    {
        m_server->withData([](SampleData &data) { data.refusedAppVersions.insert("0.9.0"); });
        const auto accessible = [this](const QString &version) {
            return signIn(kAdmin, m_server->samplePassword(), version)
                .data()
                .value("appFeVersion")
                .toObject()
                .value("accessible");
        };
        QCOMPARE(accessible("0.9.0"), QJsonValue(false));
        QCOMPARE(accessible("1.0.0"), QJsonValue(true));
    }

    // The rows cover the three outcomes of linkType for users of different roles. The second row
    // is the reason for the order of the checks in linkType: a user link is present there, but
    // without a subscription the result is still NO_LINK.
    void everyLinkTypeOccurs_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("appCode");
        QTest::addColumn<QString>("type");
        QTest::newRow("admin, P2P portal") << kAdmin << "ORVANE_P2P"
                                           << "LINKED";
        QTest::newRow("admin, syndication: user link, no subscription") << kAdmin << "DADEZEDAR"
                                                                        << "NO_LINK";
        QTest::newRow("sub-admin, monthly reports") << kSubAdmin << "LBBPR"
                                                    << "BIZ_ONLY";
        QTest::newRow("user, deposit portal") << kStaff << "TESSARO"
                                              << "LINKED";
        QTest::newRow("user, Pefindo") << kStaff << "ANALISA_SKOR_KREDIT_PEFINDO"
                                       << "BIZ_ONLY";
        QTest::newRow("user, co-lending") << kStaff << "CO_LENDING"
                                          << "NO_LINK";
    }
    void everyLinkTypeOccurs()
    {
        QFETCH(QString, email);
        QFETCH(QString, appCode);
        QFETCH(QString, type);
        // The loop below ends the test at the first entry with the wanted code, so the comparison
        // runs once and the remaining entries are not looked at.
        const QJsonArray apps =
            signIn(email, m_server->samplePassword()).data().value("apps").toArray();
        for (const QJsonValue &app : apps) {
            if (app.toObject().value("code").toString() == appCode) {
                QCOMPARE(linkType(app.toObject()), type);
                return;
            }
        }
        // Reached when no entry carried the code. Without it a renamed or missing app would let
        // the row pass with nothing compared.
        QFAIL("app code missing from the sign-in reply");
    }

    // The server's clock (machine time plus offset) sets "iat" and "exp", and judges bearers.
    void tokenExpiryFollowsServerClock()
    {
        // With an offset of -3000 and a lifetime of 600 seconds, a token issued at machine time T
        // must carry an "exp" of T - 3000 + 600 = T - 2400. By the machine's own clock that is
        // already past, so a server that mixed up the two clocks would be noticed.
        m_server->setClockOffset(-3000);
        m_server->setTokenLifetime(600);
        // The machine time is taken before and after the sign-in, because a second may tick in
        // between. The expiry must fall between the two readings plus the lifetime, both ends
        // included.
        const qint64 before = QDateTime::currentSecsSinceEpoch() - 3000;
        const QJsonObject payload = TokenIssuer::payloadOf(accessTokenOf(kAdmin));
        const qint64 after = QDateTime::currentSecsSinceEpoch() - 3000;
        const qint64 exp = qint64(payload.value("exp").toDouble());
        QVERIFY(exp >= before + 600 && exp <= after + 600);
        QCOMPARE(payload.value("sub").toString(), "user-admin-01");
    }

    // The rows pin the boundary: a token whose expiry equals the current second still counts, one
    // second later it does not. A passing bearer shows as 404 and not as 200, since a fresh server
    // has no feature flags to return.
    void bearerValidity_data()
    {
        QTest::addColumn<qint64>("expFromNow");
        QTest::addColumn<int>("corrupt"); // 0 none, 1 signature, 2 payload
        QTest::addColumn<int>("status");
        QTest::newRow("valid") << qint64(60) << 0 << 404; // no flags yet: past the bearer check
        QTest::newRow("expires this second") << qint64(0) << 0 << 404;
        QTest::newRow("expired a second ago") << qint64(-1) << 0 << 401;
        QTest::newRow("signature changed") << qint64(60) << 1 << 401;
        QTest::newRow("payload changed") << qint64(60) << 2 << 401;
    }
    void bearerValidity()
    {
        QFETCH(qint64, expFromNow);
        QFETCH(int, corrupt);
        QFETCH(int, status);
        // The offset stays in force when the clock is frozen: the server's time is the frozen
        // second plus 5000. A token that expires at now() + 60 therefore lies 5060 seconds ahead
        // of the machine, and the last-second row is judged in the very second it was minted.
        m_server->setClockOffset(5000); // minted and judged on the server's own clock
        // ...which stands still: a second that ticks between minting and judging
        // would expire the token of the last-second row.
        m_server->freezeClock(QDateTime::currentSecsSinceEpoch());
        QString token = m_server->mintAccessToken("user-admin-01", m_server->now() + expFromNow);
        // Cutting two characters off the end damages the signature and leaves header and payload
        // whole.
        if (corrupt == 1)
            token.chop(2);
        // Changes one character in the payload, the second after the first dot. An 'a' becomes 'b'
        // and anything else becomes 'a', so the text is sure to differ while its length and
        // alphabet stay valid. The signature then no longer fits the payload.
        if (corrupt == 2)
            token.replace(
                token.indexOf('.') + 2, 1, token.at(token.indexOf('.') + 2) == 'a' ? "b" : "a");
        const Answer answer =
            send("GET", "/feature-flags/get-detail?bizId=biz-bpr-sumber-rejeki", {}, token);
        QCOMPARE(answer.status, status);
    }

    // The bearer is checked before the route does its work, and the refusal keeps the envelope
    // with an explicit null under "data".
    void missingBearerIsRefused()
    {
        const Answer answer = send("GET", "/mastercode/bank");
        QCOMPARE(answer.status, 401);
        QCOMPARE(answer.json().value("data"), QJsonValue(QJsonValue::Null));
    }

    // Follows one refresh token through its life: it works once and yields a new pair, a second
    // use is refused with its own code, and the new refresh token works in its place. The access
    // token in the request is a filler word, which shows that the route goes by the refresh token.
    void refreshTokensRotate()
    {
        const QJsonObject first = signIn(kSubAdmin, m_server->samplePassword()).data();
        const QString oldRefresh = first.value("refreshToken").toString();
        const auto refresh = [this](const QString &token) {
            return send(
                "POST", "/refresh-token", {{"accessToken", "ignored"}, {"refreshToken", token}});
        };

        const Answer renewed = refresh(oldRefresh);
        QCOMPARE(renewed.status, 200);
        QCOMPARE(renewed.code(), "200004002");
        const QJsonObject data = renewed.data();
        QVERIFY(data.value("refreshToken").toString() != oldRefresh);
        // Both access tokens may be minted in the same second for the same user. They can differ
        // only if a token carries something besides the user and the times.
        QVERIFY(data.value("accessToken").toString() != first.value("accessToken").toString());
        QCOMPARE(data.value("user").toObject().value("roleCode").toString(), "BPR_SUB_ADMIN");
        QCOMPARE(data.value("apps").toArray().size(), 11);
        QVERIFY(!data.contains("appFeVersion"));

        // Sent after the renewal succeeded, so the refusal is due to the token being spent. The
        // renewed token is tried afterwards to show that presenting the old one has not ended the
        // new session. The last check gives a null token, which is refused with 401 just as an
        // unknown one is.
        const Answer reused = refresh(oldRefresh);
        QCOMPARE(reused.status, 401);
        QCOMPARE(reused.code(), "401004002");
        QCOMPARE(refresh(data.value("refreshToken").toString()).status, 200);
        QCOMPARE(send("POST", "/refresh-token", {{"refreshToken", QJsonValue::Null}}).status, 401);
    }

    // Two refreshes with one token in flight at once: one wins, the other is refused, as a
    // client without single flight would see.
    void concurrentRefreshesWithOneToken()
    {
        const QString token =
            signIn(kAdmin, m_server->samplePassword()).data().value("refreshToken").toString();
        // The delay applies to both requests, so the second is on its way before the first is
        // answered. Without it the two could be handled one after the other and the test would
        // prove no more than refreshTokensRotate does.
        m_server->switches().set("POST", "/refresh-token", FailureSwitch::delay(100).always());
        QNetworkReply *a = begin("POST", "/refresh-token", {{"refreshToken", token}});
        QNetworkReply *b = begin("POST", "/refresh-token", {{"refreshToken", token}});
        // Values in a braced list are evaluated from left to right, so a is waited for first.
        // Either request may win, so the statuses are sorted before the comparison.
        QList<int> statuses{finish(a).status, finish(b).status};
        std::sort(statuses.begin(), statuses.end());
        QCOMPARE(statuses, (QList<int>{200, 401}));
    }

    // Signing out needs the bearer: without one the route answers 401 and the session goes on, as
    // the successful sign-out after it shows. Afterwards both tokens of the session are refused,
    // the access token by an ordinary route and the refresh token by the refresh route.
    void signOutEndsTheSession()
    {
        const QJsonObject data = signIn(kStaff, m_server->samplePassword()).data();
        const QString access = data.value("accessToken").toString();
        QCOMPARE(send("POST", "/logout").status, 401);

        const Answer answer = send("POST", "/logout", {}, access);
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.code(), "200004003");
        QCOMPARE(answer.data().value("userId").toString(), "user-staff-01");
        QCOMPARE(send("GET", "/mastercode/bank", {}, access).status, 401);
        QCOMPARE(
            send("POST", "/refresh-token", {{"refreshToken", data.value("refreshToken")}}).status,
            401);
    }

    // The code is told to whoever runs the server (the demo prints it in place of the
    // e-mail) with the address it was sent to, and it resets the password.
    void passwordReset()
    {
        // The callback is run by the server while the test may be reading the list, so both sides
        // take the mutex. List and mutex are captured by reference and live in this function, so
        // no reset code may be asked for after it returns.
        std::mutex toldMutex;
        QList<QPair<QString, QString>> told;
        SubstituteBackend::Options options;
        options.tellResetCode = [&](const QString &email, const QString &code) {
            std::lock_guard lock(toldMutex);
            told.append({email, code});
        };
        // The options are fixed at construction, so the server from init is replaced as a whole.
        // The manager is dropped first because its connections belong to the old server, and made
        // again once the new one listens.
        m_nam.reset();
        m_server = std::make_unique<SubstituteBackend>(options);
        QVERIFY(m_server->start());
        m_nam = std::make_unique<QNetworkAccessManager>();

        // An address without a user gets 404 here, unlike at sign-in, where an unknown address and
        // a wrong password look alike. The comparison of "told" further down holds exactly one
        // entry, so this request must not have triggered the callback.
        const Answer unknown = send("POST", "/forgot-password", {{"email", "nobody@x.test"}});
        QCOMPARE(unknown.status, 404);
        QVERIFY(unknown.code().contains("404"));

        const Answer sent = send("POST", "/forgot-password", {{"email", kStaff}});
        QCOMPARE(sent.status, 200);
        QVERIFY(sent.code().contains("200"));
        QCOMPARE(sent.data().value("email").toString(), kStaff);
        // The pending code is read from the server's data and compared with what the callback was
        // told, so the two sources check each other. The key is the address as stored.
        const QString code = m_server->withData(
            [](SampleData &data) { return data.pendingResetCodes.value(kStaff); });
        QCOMPARE(code.size(), 6);
        {
            std::lock_guard lock(toldMutex);
            QCOMPARE(told, (QList<QPair<QString, QString>>{{kStaff, code}}));
        }

        const auto reset =
            [this](const QString &otp, const QString &password, const QString &confirm) {
                return send("POST",
                            "/reset-password",
                            {{"email", kStaff},
                             {"otp", otp},
                             {"password", password},
                             {"password_confirm", confirm}});
            };
        // Picks a code that is certain to be wrong: "111111", or "222222" in case the server
        // happened to draw "111111".
        const QString wrongCode = code == "111111" ? "222222" : "111111";
        // The order matters. The three refusals come first and must not use up the code, since the
        // same code succeeds right after them; after that success it is refused like a wrong one.
        // Too short a password and an unequal confirmation share one code, while a wrong reset
        // code has another.
        QCOMPARE(reset(wrongCode, "Baru-Sandi-9", "Baru-Sandi-9").code(), "401004004");
        QCOMPARE(reset(code, "pendek", "pendek").code(), "422004004");
        QCOMPARE(reset(code, "Baru-Sandi-9", "Baru-Sandi-8").code(), "422004004");
        const Answer done = reset(code, "Baru-Sandi-9", "Baru-Sandi-9");
        QCOMPARE(done.status, 200);
        QCOMPARE(done.code(), "200004004");
        QCOMPARE(reset(code, "Baru-Sandi-9", "Baru-Sandi-9").code(), "401004004"); // code used up

        QCOMPARE(signIn(kStaff, "Baru-Sandi-9").status, 200);
        QCOMPARE(signIn(kStaff, m_server->samplePassword()).status, 401);
    }

    // A request names the app by id or by code and sends null for the other. The last column is
    // the app code under which the server keeps the issued credential; empty means the request
    // must be refused.
    void serviceSignature_data()
    {
        QTest::addColumn<QJsonValue>("appId");
        QTest::addColumn<QJsonValue>("appCode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("issuedFor");
        const QJsonValue null(QJsonValue::Null);
        QTest::newRow("by code") << null << QJsonValue("SLIK") << 200 << "SLIK";
        QTest::newRow("by id") << QJsonValue("app-linkage") << null << 200 << "LINKAGE";
        QTest::newRow("unknown") << null << QJsonValue("NOPE") << 404 << "";
    }
    void serviceSignature()
    {
        QFETCH(QJsonValue, appId);
        QFETCH(QJsonValue, appCode);
        QFETCH(int, status);
        QFETCH(QString, issuedFor);
        const Answer answer = send("POST",
                                   "/auth/app-generate-signature",
                                   {{"appId", appId}, {"appCode", appCode}},
                                   accessTokenOf(kAdmin));
        QCOMPARE(answer.status, status);
        if (issuedFor.isEmpty())
            return;
        // The reply is compared with the credential that the server holds for the app, not with
        // fixed text, since the values are made by the server. The final check guards against both
        // sides being empty and so equal.
        const auto issued = m_server->withData(
            [&](SampleData &data) { return data.serviceCredentials.value(issuedFor); });
        QCOMPARE(answer.data().value("signature").toString(), issued.signature);
        QCOMPARE(answer.data().value("token").toString(), issued.token);
        QCOMPARE(answer.data().value("appId").toString(), issued.appId);
        QVERIFY(!issued.signature.isEmpty() && !issued.token.isEmpty());
    }

    // The portals answer with the same frame but differ in one field: two carry customer data and
    // no extra token, the third the reverse. The columns state both fields, so a field that
    // appears where it does not belong fails as well.
    void forwarder_data()
    {
        QTest::addColumn<QString>("portal");
        QTest::addColumn<bool>("hasCustomer");
        QTest::addColumn<bool>("hasNextAuthToken");
        QTest::newRow("P2P") << "ORVANE_P2P" << true << false;
        QTest::newRow("deposit") << "TESSARO" << true << false;
        QTest::newRow("syndication") << "DADEZEDAR" << false << true;
    }
    void forwarder()
    {
        QFETCH(QString, portal);
        QFETCH(bool, hasCustomer);
        QFETCH(bool, hasNextAuthToken);
        const QString token = accessTokenOf(kAdmin);
        const QString id =
            m_server->withData([&](SampleData &data) { return data.forwarderIds.value(portal); });

        // The token goes in twice, as bearer and in the query, and the two are judged separately:
        // at the end a wrong query token gives 401 although the bearer is valid. The token is
        // written into the query unescaped, which works because its three parts use the URL-safe
        // base64 alphabet.
        const Answer answer = send("GET", "/forwarder?appId=" + id + "&token=" + token, {}, token);
        QCOMPARE(answer.status, 200);
        const QJsonObject data = answer.data();
        for (const char *key : {"original", "authorization", "timestamp", "signed"})
            QVERIFY2(data.value(key).isString(), key);
        const QJsonObject service = data.value("clientServiceResponse").toObject();
        QCOMPARE(service.value("verified"), QJsonValue(true));
        QVERIFY(!service.value("accessToken").toString().isEmpty());
        QCOMPARE(service.value("customerData").isObject(), hasCustomer);
        QCOMPARE(service.value("nextAuthToken").isString(), hasNextAuthToken);

        QCOMPARE(send("GET", "/forwarder?appId=nope&token=" + token, {}, token).status, 404);
        QCOMPARE(send("GET", "/forwarder?appId=" + id + "&token=forged", {}, token).status, 401);
    }

    // The reply gives back the stored record, to which the server has added an execution id. The
    // field "collection" must not show up in it. The last request leaves out required fields and
    // has to be refused with 400, not stored half empty.
    void activityLog()
    {
        const QString token = accessTokenOf(kAdmin);
        const QJsonObject body{{"service", "tc-be"},
                               {"event_type", "Access Menu"},
                               {"payload_after", QJsonObject{{"status", "ok"}}},
                               {"payload_before", QJsonObject{}},
                               {"user_id", "user-admin-01"},
                               {"user_name", "Ayu Lestari"}};
        const Answer answer = send("POST", "/log-user/activity/create", body, token);
        QCOMPARE(answer.status, 200);
        QVERIFY(answer.code().contains("200"));
        const QJsonObject data = answer.data();
        QCOMPARE(data.value("event_type").toString(), "Access Menu");
        QCOMPARE(data.value("payload_after").toObject().value("status").toString(), "ok");
        QVERIFY(!data.contains("collection"));
        QVERIFY(!data.value("execution_id").toString().isEmpty());

        QCOMPARE(send("POST", "/log-user/activity/create", {{"service", "tc-be"}}, token).status,
                 400);
    }

    void featureFlags()
    {
        const QString token = accessTokenOf(kAdmin);
        const QString detail = "/feature-flags/get-detail?bizId=biz-bpr-sumber-rejeki";
        // Nothing is stored yet, so reading gives 404. bearerValidity relies on the same starting
        // state to recognise a request that got past the bearer check.
        QCOMPARE(send("GET", detail, {}, token).status, 404);

        const QJsonObject flags{{"AMR_KOMPREHENSIF", true}, {"AMR_ESENSIAL", false}};
        const QJsonObject create{{"bizId", "biz-bpr-sumber-rejeki"}, {"featureJson", flags}};
        // Creating answers with HTTP status 201 while the code inside the envelope still contains
        // "200". A second creation for the same business is a conflict (409) and must not carry
        // that run of digits. The business object comes with the creation reply and not with the
        // update.
        const Answer created = send("POST", "/feature-flags/create", create, token);
        QCOMPARE(created.status, 201);
        QVERIFY(created.code().contains("200"));
        QCOMPARE(created.data().value("biz").toObject().value("bankCode").toString(), "600123");
        const Answer again = send("POST", "/feature-flags/create", create, token);
        QCOMPARE(again.status, 409);
        QVERIFY(!again.code().contains("200"));

        const QString id = created.data().value("featureFlagId").toString();
        const QJsonObject changed{{"AMR_KOMPREHENSIF", false}, {"AMR_ESENSIAL", true}};
        const Answer updated = send("PATCH",
                                    "/feature-flags/update",
                                    {{"featureFlagId", id}, {"featureJson", changed}},
                                    token);
        QCOMPARE(updated.status, 200);
        QVERIFY(!updated.data().contains("biz"));
        // Read back through the query by business, while the update went by flag id. The id must
        // be the one from the creation, which shows that the update changed the record in place.
        const Answer read = send("GET", detail, {}, token);
        QCOMPARE(read.status, 200);
        QCOMPARE(read.data().value("featureJson").toObject(), changed);
        QCOMPARE(read.data().value("featureFlagId").toString(), id);
        QCOMPARE(send("PATCH",
                      "/feature-flags/update",
                      {{"featureFlagId", "nope"}, {"featureJson", changed}},
                      token)
                     .status,
                 404);
    }

    // The region lists are the country's register: every province, regency and
    // city, district and village, each level inside the one its query names.
    void masterData_data()
    {
        // The codes nest by prefix: two digits for a province, four for a regency or city, six for
        // a district, ten for a village. So 3322191007 lies in district 332219, regency 3322,
        // province 33. A query whose levels do not fit each other, or which lacks its parent,
        // expects an empty list with status 200, not an error.
        QTest::addColumn<QString>("pathAndQuery");
        QTest::addColumn<QString>("listKey");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("includes"); // "value name"
        QTest::newRow("provinces")
            << "/utils/dropdown-prov?country=ID"
            << "data" << 38
            << QStringList{"31 DKI JAKARTA", "33 JAWA TENGAH", "96 PAPUA BARAT DAYA"};
        QTest::newRow("provinces of no other country") << "/utils/dropdown-prov?country=MY"
                                                       << "data" << 0 << QStringList{};
        QTest::newRow("regencies and cities of Central Java")
            << "/utils/dropdown-city?country=ID&prov=33"
            << "data" << 35 << QStringList{"3322 KABUPATEN SEMARANG", "3374 KOTA SEMARANG"};
        QTest::newRow("the bank's own regency has its districts")
            << "/utils/dropdown-kecamatan?prov=33&kota=3322"
            << "data" << 19 << QStringList{"332201 GETASAN", "332219 UNGARAN TIMUR"};
        QTest::newRow("and each district its villages")
            << "/utils/dropdown-kelurahan?prov=33&kota=3322&camat=332219"
            << "data" << 10 << QStringList{"3322191007 GEDANGANAK"};
        QTest::newRow("Jakarta's districts")
            << "/utils/dropdown-kecamatan?prov=31&kota=3174"
            << "data" << 10 << QStringList{"317401 TEBET", "317402 SETIABUDI"};
        QTest::newRow("Jakarta's villages")
            << "/utils/dropdown-kelurahan?prov=31&kota=3174&camat=317401"
            << "data" << 7 << QStringList{"3174011001 TEBET TIMUR", "3174011004 KEBON BARU"};
        QTest::newRow("a city of another province") << "/utils/dropdown-kecamatan?prov=31&kota=3374"
                                                    << "data" << 0 << QStringList{};
        QTest::newRow("a district given as the city")
            << "/utils/dropdown-kecamatan?prov=33&kota=332219"
            << "data" << 0 << QStringList{};
        QTest::newRow("no province") << "/utils/dropdown-city?country=ID"
                                     << "data" << 0 << QStringList{};
        // %26 and %20 stand for an ampersand and a space inside the value. If the server decoded
        // the query before splitting it, the ampersand would cut the value in two.
        QTest::newRow("unknown city code") << "/utils/dropdown-kecamatan?prov=31&kota=A%26B%20C"
                                           << "data" << 0 << QStringList{};
        // The one row that is not a region list. It shares the test but finds its entries under
        // "payload" instead of "data", which is why the key is a column.
        QTest::newRow("banks") << "/mastercode/bank"
                               << "payload" << 5
                               << QStringList{"002 BANK BRI", "600123 BPR SUMBER REJEKI"};
    }
    void masterData()
    {
        QFETCH(QString, pathAndQuery);
        QFETCH(QString, listKey);
        QFETCH(int, count);
        QFETCH(QStringList, includes);
        const Answer answer = send("GET", pathAndQuery, {}, accessTokenOf(kAdmin));
        QCOMPARE(answer.status, 200);
        // Each entry is flattened to "value name", the form used in the "includes" column. The
        // name is checked to be text first, since toString would turn another type into an empty
        // string.
        QStringList got;
        for (const QJsonValue &entry : answer.json().value(listKey).toArray()) {
            QVERIFY(entry.toObject().value("name").isString());
            got.append(entry.toObject().value("value").toString() + ' ' +
                       entry.toObject().value("name").toString());
        }
        QCOMPARE(got.size(), count);
        for (const QString &entry : includes)
            QVERIFY2(got.contains(entry), qPrintable(entry));
        // The server has to deliver the list in order. Within one list of regions the codes have
        // the same length, so sorting the joined texts is the same as sorting by code.
        QStringList sorted = got;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(got, sorted);
    }

    // The sink answers plain text: "1" for an array of events and "0" for a body that is not an
    // array, with status 200 checked for the first. No bearer is sent. The log must hold the batch
    // byte for byte, so that tests of the client can read its events from there.
    void analyticsSink()
    {
        const QByteArray batch = R"([{"event":"User Login Success","properties":{"token":"t"}}])";
        QNetworkRequest request(QUrl(m_server->baseUrl() + "track"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        const Answer accepted = finish(m_nam->post(request, batch));
        QCOMPARE(accepted.status, 200);
        QCOMPARE(accepted.body, "1");
        request.setUrl(QUrl(m_server->baseUrl() + "engage"));
        QCOMPARE(finish(m_nam->post(request, QByteArray("{}"))).body, "0");

        const auto tracked = m_server->log().find("POST", "/track");
        QCOMPARE(tracked.size(), 1);
        QCOMPARE(tracked.first().body, batch);
        QCOMPARE(
            tracked.first().jsonDocument().array().first().toObject().value("event").toString(),
            "User Login Success");
    }

    // A content type that the switch does not set is expected empty. The malformed row has status
    // 200 and claims JSON, so a client can find the damage only by parsing. The last column says
    // whether the body must parse as an object.
    void failureSwitchReplies_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("jsonObject");
        QTest::newRow("status") << FailureSwitch::withStatus(503) << 503 << QByteArray() << false;
        QTest::newRow("JSON envelope") << FailureSwitch::jsonError(422, "422009001", "Tidak valid")
                                       << 422 << QByteArray("application/json") << true;
        QTest::newRow("malformed body")
            << FailureSwitch::malformedBody() << 200 << QByteArray("application/json") << false;
        QTest::newRow("HTML page") << FailureSwitch::htmlBody(502) << 502
                                   << QByteArray("text/html; charset=utf-8") << false;
    }
    void failureSwitchReplies()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, jsonObject);
        // These credentials are right, so the one cause of a failure is the switch. The same body
        // is sent again at the end and has to succeed, which shows that a switch without always()
        // is used up by one request.
        const QJsonObject body{{"email", kAdmin}, {"password", m_server->samplePassword()}};
        m_server->switches().set("POST", "/login", failure);

        const Answer failed = send("POST", "/login", body);
        QCOMPARE(failed.status, status);
        QCOMPARE(failed.contentType, contentType);
        QCOMPARE(QJsonDocument::fromJson(failed.body).isObject(), jsonObject);
        if (jsonObject)
            QCOMPARE(failed.code(), failure.responseCode);
        // Has to come before the second sign-in, because last() returns the newest entry for the
        // route. The log records the status that the switch sent, not the one that the route would
        // have given.
        QCOMPARE(m_server->log().last("POST", "/login")->responseStatus, status);

        QCOMPARE(send("POST", "/login", body).status, 200); // one-shot
    }

    // The lines a tester sends while a demo runs; "/probe" answers 404 when nothing fails.
    void controlRouteSwitchLines_data()
    {
        // The third column lists the answers to successive probes, so it shows how long a switch
        // lasts: {503, 404} is a switch used up by the first probe, {502, 502} one that stays. The
        // "html" line without a number expects 502, so that is the status used when none is given.
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("controlStatus");
        QTest::addColumn<QList<int>>("probes"); // the next answers of GET /probe
        QTest::newRow("one-shot status") << "GET /probe status 503" << 200 << QList<int>{503, 404};
        QTest::newRow("kept for every request")
            << "GET /probe html always" << 200 << QList<int>{502, 502};
        QTest::newRow("status by number, method in any case")
            << "get /probe json 422 always" << 200 << QList<int>{422, 422};
        QTest::newRow("cleared by route")
            << "GET /probe status 500 always\nGET /probe clear" << 200 << QList<int>{404};
        QTest::newRow("reset clears every switch")
            << "GET /probe status 500 always\n\nreset" << 200 << QList<int>{404};
        QTest::newRow("another method's switch stays apart")
            << "POST /probe status 500 always" << 200 << QList<int>{404};
        QTest::newRow("unknown kind refused") << "GET /probe explode" << 400 << QList<int>{404};
        QTest::newRow("number that is not whole refused")
            << "GET /probe status 5x0" << 400 << QList<int>{404};
        QTest::newRow("path without slash refused")
            << "GET probe status 500" << 400 << QList<int>{404};
        // The first line is refused and the second would be valid by itself. The probe answers
        // 404, so the second was not applied: the lines are worked through in order and the first
        // bad one ends the run.
        QTest::newRow("a refused line stops the later ones")
            << "GET /probe nonsense\nGET /probe status 500" << 400 << QList<int>{404};
        QTest::newRow("unknown sample set refused") << "samples broken" << 400 << QList<int>{404};
    }
    void controlRouteSwitchLines()
    {
        QFETCH(QString, lines);
        QFETCH(int, controlStatus);
        QFETCH(QList<int>, probes);
        // One call carries the whole text, line breaks included. The probes follow one after
        // another, and their order matters for one-shot switches.
        QCOMPARE(control(lines).status, controlStatus);
        for (int expected : probes)
            QCOMPARE(send("GET", "/probe").status, expected);
    }

    // The demo's bank, dated by the server's clock: every feature service
    // subscribed, one portal left to connect, the LBBPR dashboard over the six
    // months up to the last closed one in whole rupiah, lists up to today.
    void demoSamplesAreAliveAndCurrent()
    {
        // A clock far from the samples' own dates: nothing may stay behind.
        const QDateTime wanted(QDate(2031, 3, 14), QTime(9, 30), Qt::UTC);
        // The offset is the wanted time minus the machine's, so the server starts at the wanted
        // moment and keeps running from there. It has to be set before the samples are loaded,
        // since they are dated when the control line is handled.
        m_server->setClockOffset(wanted.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch());
        QCOMPARE(control("samples demo").status, 200);
        // Read back after loading, because a few seconds may have passed since the offset was set.
        // The bounds below compare with this value, so a sample dated at the moment of loading is
        // not taken for one from the future.
        const QDateTime now = QDateTime::fromSecsSinceEpoch(m_server->now(), Qt::UTC);

        const QJsonArray apps =
            signIn(kAdmin, m_server->samplePassword()).data().value("apps").toArray();
        QCOMPARE(apps.size(), 11);
        for (const QJsonValue &app : apps) {
            const QString code = app.toObject().value("code").toString();
            QCOMPARE(linkType(app.toObject()),
                     code == DemoSamples::kUnconnectedApp ? QString("NO_LINK") : QString("LINKED"));
        }
        // QVERIFY and QCOMPARE return from the function they stand in, which here is the lambda. A
        // failure is recorded, the rest of the lambda is skipped, and the test goes on after
        // withData.
        m_server->withData([&](SampleData &data) {
            for (const MarketplaceApp &app : data.marketplace.apps) {
                QVERIFY2(!app.logo.isEmpty(), qPrintable(app.appId));
                QCOMPARE(app.enabled, app.appId != "app-dadezedar");
            }
            QVERIFY(!data.marketplace.appById("app-dadezedar")->signinApiUrl.isEmpty());

            // The last closed month is the one before the server's current month. addMonths copes
            // with the turn of the year and with shorter months.
            const QDate lastMonth = now.date().addMonths(-1);
            const QString lastPeriod = lastMonth.toString("yyyy-MM");
            // The fields that hold ratios. The names must match the keys in the series exactly,
            // since the check below treats a key that is not listed here as an amount in whole
            // rupiah.
            const QSet<QString> ratios{
                "Solvabilitas", "Rasio_Lancar", "Rasio_Kas", "LDR", "RoA", "BOPO", "KAP"};
            QCOMPARE(data.lbbpr.series.size(), 13);
            for (auto it = data.lbbpr.series.cbegin(); it != data.lbbpr.series.cend(); ++it) {
                QCOMPARE(it.value().size(), 6);
                QCOMPARE(it.value().last().toObject().value("Period").toString(), lastPeriod);
                const QJsonObject entry = it.value().first().toObject();
                // Looks at the first entry of a series and takes its fields one by one; the period
                // is a label and is skipped. The values are stored as text, and toLongLong reports
                // through "whole" whether the text is an integer. The test works both ways: an
                // amount with decimals fails, and so does a ratio without them.
                for (auto field = entry.begin(); field != entry.end(); ++field) {
                    if (field.key() == "Period")
                        continue;
                    bool whole = false;
                    field.value().toString().toLongLong(&whole);
                    QVERIFY2(whole == !ratios.contains(field.key()),
                             qPrintable(it.key() + ' ' + field.key()));
                }
            }
            // The report being sent now is the last closed month's.
            QCOMPARE(data.lbbpr.periods.first().value("month").toInt(), lastMonth.month());

            // Sessions must lie between two years ago and now by the server's clock. A timestamp
            // that cannot be parsed gives an invalid date and is caught by the lower bound.
            const QDateTime twoYearsAgo = now.addYears(-2);
            for (const CreditReportSession &session : data.creditBureaus.value("slik").sessions) {
                const QDateTime at = QDateTime::fromString(session.createdAt, Qt::ISODateWithMs);
                QVERIFY2(at <= now && at >= twoYearsAgo, qPrintable(session.createdAt));
            }
            // Stored oldest first, as uploads append; the newest is from this week.
            QVERIFY(data.creditBureaus.value("slik").sessions.last().createdAt >
                    now.addDays(-7).toString(Qt::ISODateWithMs));
        });

        // The odd samples come back on demand, for a tester to see their failure paths.
        QCOMPARE(control("samples varieties").status, 200);
        // The other sample set keeps the awkward values that the demo set avoids: an amount
        // written with a decimal point and an app without a logo. Loading it replaces the demo's
        // data in the running server.
        m_server->withData([](SampleData &data) {
            QVERIFY(data.lbbpr.series.value("/lbbpr/total-assets")
                        .first()
                        .toObject()
                        .value("Aset")
                        .toString()
                        .contains('.'));
            QVERIFY(data.marketplace.appById("app-dadezedar")->logo.isEmpty());
        });
    }

    // The demo's figures agree from list to detail: a usage month's recorded
    // uses add up to its row, an invoice bills its month and falls due after it
    // is issued, an LBBPR period's files match its counts, and a check's list
    // time is its detail's moment in Jakarta's wall time.
    void demoFiguresAddUp()
    {
        // The clock is left alone here, so the samples are dated by the real day and the test
        // works on a different month as time goes by. Expectations are therefore computed from the
        // data and not written down.
        QCOMPARE(control("samples demo").status, 200);
        const QDate today = QDateTime::fromSecsSinceEpoch(m_server->now(), Qt::UTC).date();
        m_server->withData([&](SampleData &data) {
            // Sums by "yyyy-MM" over the services. It is filled completely by the first loop
            // before the invoices below are compared with it, so the two loops cannot be swapped.
            QHash<QString, qint64> monthTotal;
            for (const UsageHistorySample &row : data.billing.histories) {
                const QDate month = QDate::fromString(row.lastUpdated.left(10), Qt::ISODate);
                monthTotal[month.toString("yyyy-MM")] += row.actualTotalCost.toLongLong();
                qint64 usage = 0;
                qint64 cost = 0;
                for (const UsageDetailSample &detail : data.billing.details) {
                    // A detail belongs to a row when service and month agree. The two sides write
                    // the month differently: the detail has "MM-yyyy", while the row has a full
                    // timestamp whose first ten characters are parsed as a date.
                    if (detail.serviceType != row.serviceType ||
                        detail.month != month.toString("MM-yyyy"))
                        continue;
                    // Details hold their figures as JSON numbers and the history rows hold them as
                    // text, hence toInteger on one side and toLongLong on the other. The unit
                    // price has to be the same in the row and in each of its details.
                    usage += detail.row.value("estimatedUsage").toInteger();
                    cost += detail.row.value("actualTotalCost").toInteger();
                    QCOMPARE(detail.row.value("estimatedEachCost").toInteger(),
                             row.estimatedEachCost.toLongLong());
                }
                const QString what = row.serviceType + ' ' + row.lastUpdated;
                QVERIFY2(usage == row.estimatedUsage.toLongLong(), qPrintable(what));
                QVERIFY2(cost == row.actualTotalCost.toLongLong(), qPrintable(what));
            }
            // An empty list would let the loop below pass without checking a single invoice.
            QVERIFY(!data.billing.invoices.isEmpty());
            for (const InvoiceSample &invoice : data.billing.invoices) {
                const QDate issued = QDate::fromString(invoice.publishedDate.left(10), Qt::ISODate);
                const QDate due = QDate::fromString(invoice.dueDate, Qt::ISODate);
                QVERIFY2(due > issued, qPrintable(invoice.invoiceNumber));
                QVERIFY2(issued <= today, qPrintable(invoice.invoiceNumber));
                // The first seven characters of the period are the "yyyy-MM" key used above.
                // value() gives 0 for a month without usage, so an invoice with an amount for such
                // a month fails. The invoice number carries the year of the billed period, not
                // that of the date of issue.
                QCOMPARE(invoice.grandTotal, monthTotal.value(invoice.period.left(7)));
                QVERIFY(invoice.invoiceNumber.startsWith("INV/" + invoice.period.left(4)));
                // Only statuses the invoice page shows as a badge.
                QVERIFY2(
                    QStringList({"UNPAID", "PENDING", "LATE", "PAID"}).contains(invoice.status),
                    qPrintable(invoice.invoiceNumber + ' ' + invoice.status));
            }

            QCOMPARE(data.lbbpr.periodFiles.size(), data.lbbpr.periods.size());
            // The files of a period are kept in a map under "year-month" with the month not
            // padded, so February ends in "-2". A padded key would find nothing and value() would
            // return an empty object, whose counts of 0 would then fail.
            for (const QJsonObject &period : data.lbbpr.periods) {
                const QString key = QStringLiteral("%1-%2")
                                        .arg(period.value("year").toInt())
                                        .arg(period.value("month").toInt());
                const QJsonObject files = data.lbbpr.periodFiles.value(key);
                const int uploaded = period.value("uploaded").toInt();
                QCOMPARE(files.value("uploaded").toInt(), uploaded);
                QCOMPARE(files.value("totalFiles").toInt(),
                         period.value("total_required_data").toInt());
                // Counted from the files themselves, then compared with the number that the period
                // states. Adding a bool adds 1 for a file that was accepted or is waiting; a file
                // with another status adds 0.
                int received = 0;
                for (const QJsonValue &file : files.value("data").toArray()) {
                    const QString status = file.toObject().value("status").toString();
                    received += status == "SUCCESS_UPLOAD" || status == "PENDING_UPLOAD";
                    QVERIFY2(file.toObject()
                                 .value("fileName")
                                 .toString()
                                 .contains(QDate(period.value("year").toInt(),
                                                 period.value("month").toInt(),
                                                 1)
                                               .toString("yyyyMM")),
                             qPrintable(key));
                }
                QVERIFY2(received == uploaded, qPrintable(key));
            }

            // Month names are written in English whatever the machine's language, so the expected
            // text is made with a fixed locale. Jakarta is seven hours ahead of UTC all year, so
            // 03:00 UTC has to read 10:00 in the list.
            const QLocale english(QLocale::English, QLocale::UnitedStates);
            for (const IdCheckRecord &check : data.idChecks.checks) {
                const QDateTime at = QDateTime::fromString(
                    check.detail.value("createdAt").toString(), Qt::ISODateWithMs);
                QCOMPARE(at.timeSpec(), Qt::UTC);
                QCOMPARE(
                    check.submittedAt,
                    english.toString(at.addSecs(7 * 3600), QStringLiteral("dd MMM yyyy HH:mm")));
                QVERIFY(!check.ktpPhoto.isEmpty());
            }
            // These checks write their list time with digits only, so no locale is needed. The
            // shift of seven hours is the same as above, which also moves an evening in UTC to the
            // next day's date.
            for (const NpwpCheckRecord &check : data.npwpChecks.checks) {
                const QDateTime at = QDateTime::fromString(
                    check.detail.value("createdAt").toString(), Qt::ISODateWithMs);
                QCOMPARE(check.submittedAt, at.addSecs(7 * 3600).toString("dd/MM/yyyy HH:mm"));
                QVERIFY(check.kind == "KTP" || check.kind == "NPWP");
                QVERIFY(check.id.startsWith("NPWP-"));
            }
        });
    }

    // Believable people: names, NIKs and addresses differ between checks, and
    // the two credit bureaus hold sessions of their own.
    void demoPeopleDiffer()
    {
        QCOMPARE(control("samples demo").status, 200);
        m_server->withData([&](SampleData &data) {
            // Sets drop repeats, so their sizes count different people. The number of NIKs must
            // equal the number of names: a customer who comes twice adds to neither, while one
            // name with two NIKs, or the reverse, would make the sizes differ.
            QSet<QString> names, niks, addresses;
            for (const IdCheckRecord &check : data.idChecks.checks) {
                names << check.detail.value("name").toString();
                niks << check.detail.value("nik").toString();
                QCOMPARE(check.detail.value("nik").toString().size(), 16);
            }
            // The addresses come from the tax-id checks, since those records carry them. The limit
            // is lower than that for names because several people may share an address.
            for (const NpwpCheckRecord &check : data.npwpChecks.checks)
                addresses << check.detail.value("alamat").toString();
            QVERIFY(names.size() >= 10);
            QCOMPARE(niks.size(), names.size());
            QVERIFY(addresses.size() >= 8);
            QSet<QString> pefindo, slik;
            for (const CreditReportSession &session :
                 data.creditBureaus.value("pefindo").sessions) {
                pefindo << session.sessionName;
                for (const CreditReportFile &file : session.files)
                    QVERIFY2(!file.description.contains("Status lama") &&
                                 !file.description.contains("Tanpa pengenal"),
                             qPrintable(file.description));
            }
            for (const CreditReportSession &session : data.creditBureaus.value("slik").sessions)
                slik << session.sessionName;
            // Without this check two empty sets would not intersect and the next line would prove
            // nothing. The session names hold the people's names, so sets that overlap would mean
            // that both bureaus show the same session.
            QVERIFY(!pefindo.isEmpty());
            QVERIFY(!pefindo.intersects(slik));
        });
    }

    // A demo bulk check answers the rows of the sheet that was sent, by KTP
    // and by NPWP, and its list shows what its result showed.
    void demoBulkAnswersTheSheetRows_data()
    {
        // An empty list of rows marks a file the server has to refuse. That covers a workbook that
        // cannot be read and one that holds nothing below its heading.
        QTest::addColumn<QString>("service");
        QTest::addColumn<QByteArray>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<QStringList>>("rows"); // without the heading; none: unreadable
        const QList<QStringList> ktp{{"3374035204790002", "Sri Wahyuningsih", "12-04-1979"},
                                     {"3322010311850001", "Agus Setiawan", "03-11-1985"}};
        const QList<QStringList> npwp{{"NPWP", "093511517000000", "Heru Prasetyo"},
                                      {"NIK", "3371012101820004", "Heru Prasetyo"},
                                      {"NPWP", "710297426517000", "Siti Maryam"}};
        // The heading differs by service and is the first line of each readable sheet. It is
        // prepended to the rows in the file but left out of the expected rows, so a server that
        // took it for data would return one result too many.
        const QStringList ktpHeading{"nik", "nama", "tanggal_lahir"};
        const QStringList npwpHeading{"jenis", "nomor", "nama"};
        QTest::newRow("KTP deflated workbook")
            << "ktp" << QByteArray("daftar.xlsx")
            << SheetFile::xlsxOf(QList<QStringList>{ktpHeading} + ktp, true) << ktp;
        QTest::newRow("KTP stored workbook")
            << "ktp" << QByteArray("daftar.xlsx")
            << SheetFile::xlsxOf(QList<QStringList>{ktpHeading} + ktp.mid(0, 1), false)
            << ktp.mid(0, 1);
        // The same two people as in the workbook row, as semicolon-separated text with an empty
        // line between them. The expected rows are unchanged, so the empty line must be skipped
        // and not answered as a third check.
        QTest::newRow("KTP text with a blank line")
            << "ktp" << QByteArray("daftar.csv")
            << QByteArray(
                   "nik;nama;tanggal_lahir\r\n3374035204790002;Sri Wahyuningsih;12-04-1979\r\n"
                   "\r\n3322010311850001;Agus Setiawan;03-11-1985\r\n")
            << ktp;
        QTest::newRow("KTP unreadable")
            << "ktp" << QByteArray("daftar.xls") << QByteArray("\xd0\xcf\x11\xe0\0\0binary", 14)
            << QList<QStringList>{};
        QTest::newRow("NPWP deflated workbook")
            << "npwp" << QByteArray("daftar.xlsx")
            << SheetFile::xlsxOf(QList<QStringList>{npwpHeading} + npwp, true) << npwp;
        QTest::newRow("NPWP heading only")
            << "npwp" << QByteArray("daftar.xlsx") << SheetFile::xlsxOf({npwpHeading}, true)
            << QList<QStringList>{};
    }
    void demoBulkAnswersTheSheetRows()
    {
        QFETCH(QString, service);
        QFETCH(QByteArray, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(control("samples demo").status, 200);
        const bool ktp = service == "ktp";
        const QString token = accessTokenOf(kAdmin);
        // The headers belong to one app code, so the two services need different ones. Everything
        // after this line uses the headers fetched here.
        const auto headers = serviceHeaders(token, ktp ? "VERIFIKASI_KTP" : "VERIFIKASI_NPWP");
        const auto [bizId, userId] = m_server->withData([](SampleData &data) {
            return std::pair(data.bank.bizId, data.userByEmail(kAdmin)->userId);
        });
        const Answer sent =
            postForm(ktp ? "/identity-verification/verify-bulk" : "/npwp-verification/verify",
                     {{"bizId", bizId.toUtf8()}, {"userId", userId.toUtf8()}},
                     fileName,
                     content,
                     token,
                     headers);
        // For a refused file the status is all there is to check; the steps below need the issued
        // ids.
        if (rows.isEmpty()) {
            QCOMPARE(sent.status, 422);
            return;
        }
        QCOMPARE(sent.status, 201);
        const QJsonArray ids =
            sent.json().value("payload").toObject().value("verificationIds").toArray();
        QCOMPARE(ids.size(), rows.size());
        QStringList idTexts;
        // New checks are numbered on in the samples' own form.
        const QRegularExpression ownForm(ktp ? "^VRF-S\\d{4}$" : "^NPWP-\\d{6}$",
                                         QRegularExpression::CaseInsensitiveOption);
        for (const QJsonValue &id : ids) {
            idTexts << id.toString();
            QVERIFY2(ownForm.match(id.toString()).hasMatch(), qPrintable(id.toString()));
        }

        // The detail route takes several ids joined by commas and returns one result for each. The
        // tax-id route needs isBulk=true in addition, and its answer sits under "data" instead of
        // "payload".
        const Answer detail = sendWith(
            "GET",
            (ktp ? "/identity-verification/detail/" : "/npwp-verification-detail/detail/") +
                idTexts.join(',') + (ktp ? "" : "?isBulk=true"),
            token,
            headers);
        QCOMPARE(detail.status, 200);
        const QJsonObject payload = detail.json().value(ktp ? "payload" : "data").toObject();
        const QJsonArray results = payload.value("results").toArray();
        QCOMPARE(payload.value("totalSubmitted").toInt(), rows.size());
        QCOMPARE(results.size(), rows.size());
        QHash<QString, QString> shown; // reference -> the popup's status
        // Results are expected in the order of the sheet, so row i, id i and result i belong
        // together. The sheet holds names in mixed case while the answer gives them in capitals,
        // hence toUpper on the expected side.
        for (int i = 0; i < rows.size(); ++i) {
            const QJsonObject result = results.at(i).toObject();
            if (ktp) {
                QCOMPARE(result.value("nik").toString(), rows.at(i).at(0));
                QCOMPARE(result.value("name").toString(), rows.at(i).at(1).toUpper());
                shown.insert(idTexts.at(i), result.value("verificationResult").toString());
            } else {
                // The first cell says which kind of number the row holds, and that decides the
                // field in which the answer repeats it.
                QCOMPARE(
                    result.value(rows.at(i).at(0) == "NPWP" ? "nomorNpwp" : "nomorKtp").toString(),
                    rows.at(i).at(1));
                QCOMPARE(result.value("namaLengkap").toString(), rows.at(i).at(2).toUpper());
                // The list shows references in capitals, so the key is converted here; otherwise
                // the lookup in the loop below would miss the row.
                shown.insert(idTexts.at(i).toUpper(),
                             result.value("verificationStatus").toString());
            }
        }

        // Asks for the newest ten in descending order. The checks just made are the newest, and
        // the sheets hold at most three rows, so they fit on the first page among the older
        // samples.
        const Answer list = sendWith(
            "GET",
            QStringLiteral("%1?bizId=%2&page=1&pageSize=10&orderDirection=DESC")
                .arg(ktp ? "/identity-verification/list" : "/npwp-verification/list", bizId),
            token,
            headers);
        QCOMPARE(list.status, 200);
        int listed = 0;
        for (const QJsonValue &value :
             list.json().value("payload").toObject().value("data").toArray()) {
            const QJsonObject row = value.toObject();
            const QString ref = row.value("noRef").toString();
            // Older sample checks share the page and are passed over. The counter below makes sure
            // that this does not hide a missing new one.
            if (!shown.contains(ref))
                continue;
            ++listed;
            const int status = row.value("status").toInt();
            // The list's badge says what the result's badge said.
            if (ktp)
                QCOMPARE(status == 2, shown.value(ref) == "MATCH");
            else
                QCOMPARE(status,
                         shown.value(ref) == "ACTIVE"     ? 1
                         : shown.value(ref) == "INACTIVE" ? 2
                                                          : 0);
        }
        // Each new check must have turned up in the list. Without the count the loop would pass if
        // the page held none of them.
        QCOMPARE(listed, rows.size());
    }

    // A new KTP check shows the photo that was sent for it.
    void demoCheckShowsItsUploadedPhoto()
    {
        QCOMPARE(control("samples demo").status, 200);
        const QString token = accessTokenOf(kAdmin);
        const auto headers = serviceHeaders(token, "VERIFIKASI_KTP");
        const auto [bizId, userId] = m_server->withData([](SampleData &data) {
            return std::pair(data.bank.bizId, data.userByEmail(kAdmin)->userId);
        });
        // Recognised as a JPEG by its first four bytes; the filler makes it differ in size from
        // the default of readKtp. The same bytes are compared with what the server gives back.
        const QByteArray photo = QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(2048, 'k');
        auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        // Same form as in readKtp, written out with its own image. The field names are what the
        // route reads, so the image has to go in as "ktpImage".
        for (const auto &[name, value] : QList<QPair<QByteArray, QByteArray>>{
                 {"userId", userId.toUtf8()}, {"bizId", bizId.toUtf8()}}) {
            QHttpPart field;
            field.setHeader(QNetworkRequest::ContentDispositionHeader,
                            "form-data; name=\"" + name + "\"");
            field.setBody(value);
            form->append(field);
        }
        QHttpPart image;
        image.setHeader(QNetworkRequest::ContentDispositionHeader,
                        "form-data; name=\"ktpImage\"; filename=\"ktp.jpg\"");
        image.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpeg");
        image.setBody(photo);
        form->append(image);
        QNetworkRequest request(QUrl(m_server->baseUrl() + "ocr-ktp"));
        request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        for (const auto &[name, value] : headers)
            request.setRawHeader(name, value);
        QNetworkReply *reply = m_nam->post(request, form);
        form->setParent(reply);
        const Answer ocr = finish(reply);
        QCOMPARE(ocr.status, 201);
        const QString id = ocr.json().value("id").toString();
        const Answer detail =
            sendWith("GET", "/identity-verification/detail?verificationId=" + id, token, headers);
        const QString url =
            detail.json().value("payload").toObject().value("ktpImageUrl").toString();
        // The detail gives an absolute address on this server. The base is cut off and a slash put
        // in front, because send expects a path and adds the base itself; without this check the
        // cut could remove the wrong characters.
        QVERIFY(url.startsWith(m_server->baseUrl()));
        const Answer shown = send("GET", "/" + url.mid(m_server->baseUrl().size()));
        QCOMPARE(shown.status, 200);
        QCOMPARE(shown.body, photo);
        QCOMPARE(shown.contentType, QByteArray("image/jpeg"));
        // The log keeps the part's digest, not its bytes.
        QVERIFY(m_server->log().last("POST", "/ocr-ktp")->part("ktpImage")->content.isEmpty());

        // A sample check of the demo shows the card of its own person.
        const QString sample = m_server->withData(
            [](SampleData &data) { return data.idChecks.checks.constFirst().id; });
        // A check from the samples has no uploaded photo, so the server has to supply a card of
        // its own. The name and the number from the detail are searched for in the bytes of that
        // picture, so they must stand in it as plain text.
        const Answer seeded = sendWith(
            "GET", "/identity-verification/detail?verificationId=" + sample, token, headers);
        const QJsonObject seededDetail = seeded.json().value("payload").toObject();
        const Answer card = send(
            "GET",
            "/" + seededDetail.value("ktpImageUrl").toString().mid(m_server->baseUrl().size()));
        QCOMPARE(card.status, 200);
        QVERIFY(card.body.contains(seededDetail.value("name").toString().toUtf8()));
        QVERIFY(card.body.contains(seededDetail.value("nik").toString().toUtf8()));
    }

private:
    // Sets the server's clock and loads the demo's samples dated by it.
    void demoAt(const QDateTime &now)
    {
        // The clock has to be set first: the samples get their dates when the control line is
        // handled. The comparison here returns from this helper alone, so after a failure the
        // calling test goes on with whatever samples are loaded.
        m_server->setClockOffset(now.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch());
        QCOMPARE(control("samples demo").status, 200);
    }

    // Stops the server's clock where it is, so that only stepClock moves it.
    void freezeClock() { m_server->freezeClock(QDateTime::currentSecsSinceEpoch()); }
    // Moves the server's clock on by that many seconds.
    void stepClock(qint64 seconds)
    {
        // Adds to the offset now in force, so steps accumulate: 90 and then 120 put the server 210
        // seconds on. Called on a clock that is still running it would add to the passing time as
        // well. After a long step a bearer may have expired, so tests sign in again.
        m_server->setClockOffset(m_server->tokens().clockOffset() + seconds);
    }

    // The moments each list of the demo holds (UTC) and the people they are
    // about, oldest first, by service.
    static QHash<QString, QList<QPair<QDateTime, QString>>> demoActivity(const SampleData &data)
    {
        // Converted to UTC so that timestamps written with another offset compare by the moment
        // they mean.
        const auto at = [](const QString &text) {
            return QDateTime::fromString(text, Qt::ISODateWithMs).toUTC();
        };
        QHash<QString, QList<QPair<QDateTime, QString>>> lists;
        for (const IdCheckRecord &check : data.idChecks.checks)
            lists["KTP"].append({at(check.detail.value("createdAt").toString()),
                                 check.detail.value("name").toString()});
        for (const NpwpCheckRecord &check : data.npwpChecks.checks)
            lists["NPWP"].append({at(check.detail.value("createdAt").toString()), check.name});
        for (const QString &bureau : {QStringLiteral("pefindo"), QStringLiteral("slik")}) {
            // Cuts the person out of a session name: the text before the first " - " is kept and
            // the fixed prefix removed, so "SLIK A - B" gives "A". Without that, the same person
            // would look different in each list and the comparison of orders would prove nothing.
            for (const CreditReportSession &session : data.creditBureaus.value(bureau).sessions)
                lists[bureau].append({at(session.createdAt),
                                      session.sessionName.section(" - ", 0, 0)
                                          .remove("Skor Kredit ")
                                          .remove("SLIK ")});
        }
        // Here the whole session name stands for the person, since nothing is removed from it.
        // With this list there are five in the result, the number that
        // demoServicesKeepTheirOwnHours expects.
        for (const BankStatementSession &session : data.bankStatements.sessions)
            lists["AMR"].append({at(session.createdAt), session.sessionName});
        return lists;
    }

private Q_SLOTS:
    // Whatever the clock a demo starts at, each service has a history of its
    // own: sent on working days in the bank's hours (Jakarta), none to come,
    // no minute shared with another service, about more than twelve people
    // who do not come in the same order from one list to the next.
    void demoServicesKeepTheirOwnHours_data()
    {
        // The starting moments are given in UTC and chosen for their place in Jakarta's week: at
        // noon, on a day off, before opening and late in the evening. The generator must cope with
        // a "today" that has no working hours yet or none at all.
        QTest::addColumn<QDateTime>("now");
        QTest::newRow("Wednesday, noon in Jakarta")
            << QDateTime(QDate(2031, 3, 12), QTime(5, 0), Qt::UTC);
        QTest::newRow("Saturday") << QDateTime(QDate(2031, 3, 15), QTime(3, 0), Qt::UTC);
        QTest::newRow("Monday before opening")
            << QDateTime(QDate(2031, 3, 17), QTime(0, 30), Qt::UTC);
        QTest::newRow("first of a month, late evening")
            << QDateTime(QDate(2031, 4, 1), QTime(14, 0), Qt::UTC);
        // Eighteen months over the holidays of 2025 and 2026.
        QTest::newRow("mid-December 2026") << QDateTime(QDate(2026, 12, 16), QTime(6, 0), Qt::UTC);
    }
    void demoServicesKeepTheirOwnHours()
    {
        QFETCH(QDateTime, now);
        demoAt(now);
        QSet<QDate> daysOff;
        // Reduced to the dates, for quick lookup. The check that follows uses a national holiday
        // known to be in the list; an empty list would make the test on days off pass for any
        // date.
        for (const DemoCalendar::Holiday &holiday : DemoCalendar::holidays())
            daysOff.insert(holiday.date);
        QVERIFY(daysOff.contains(QDate(2026, 8, 17)));
        m_server->withData([&](SampleData &data) {
            const auto lists = demoActivity(data);
            QCOMPARE(lists.size(), 5);
            // Maps a minute since the epoch to the service that used it. As it is filled across
            // all five lists, it also catches two entries of one service in the same minute, not
            // just entries of different services.
            QHash<qint64, QString> serviceOfMinute;
            QHash<QString, QStringList> newest;
            for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
                QSet<QString> people;
                QVERIFY2(it->size() > 40, qPrintable(it.key()));
                for (const auto &[at, who] : *it) {
                    // Seven hours are added to get Jakarta's wall time, though the value stays
                    // marked as UTC. So date(), dayOfWeek() and time() can be read directly: 01:00
                    // UTC becomes 08:00, the first minute allowed.
                    const QDateTime jakarta = at.addSecs(7 * 3600);
                    const QString what = it.key() + ' ' + jakarta.toString(Qt::ISODate);
                    QVERIFY2(at.isValid() && at <= now, qPrintable(what));
                    QVERIFY2(jakarta.date().dayOfWeek() <= 5, qPrintable(what));
                    QVERIFY2(!daysOff.contains(jakarta.date()), qPrintable(what));
                    // The opening hour counts and the closing hour does not: 15:59 passes, 16:00
                    // fails. Weekends and holidays are excluded by the two checks before this one,
                    // which use the Jakarta date and not the UTC date.
                    QVERIFY2(jakarta.time() >= QTime(8, 0) && jakarta.time() < QTime(16, 0),
                             qPrintable(what));
                    const qint64 minute = at.toSecsSinceEpoch() / 60;
                    QVERIFY2(!serviceOfMinute.contains(minute),
                             qPrintable(what + " shared with " + serviceOfMinute.value(minute)));
                    serviceOfMinute.insert(minute, it.key());
                    people << who;
                }
                QVERIFY2(people.size() > 12, qPrintable(it.key()));
                // A list's first page, newest first.
                for (qsizetype i = it->size() - 1; i >= 0 && i >= it->size() - 12; --i)
                    newest[it.key()] << it->at(i).second;
            }
            // The last twelve people of each list, newest first, are compared as sequences. Two
            // services may share customers, but the first page of one must not repeat the other's
            // in the same order.
            QVERIFY(newest.value("KTP") != newest.value("pefindo"));
            QVERIFY(newest.value("pefindo") != newest.value("slik"));
            QVERIFY(newest.value("KTP") != newest.value("NPWP"));
        });
    }

    // The bill follows the lists: a month's usage of a service counts its
    // billed entries of that month (the checks that were processed, the
    // analyses that finished, the LBBPR reports sent; the current month's so
    // far), every closed month with usage has its invoice, each use is billed at the price the
    // service's basic scheme publishes, and each paid bill carries a PNG
    // receipt of its own month.
    void demoBillFollowsTheLists()
    {
        const QDateTime now(QDate(2031, 3, 12), QTime(5, 0), Qt::UTC);
        demoAt(now);
        // Written as "MM-yyyy", the key used in this test for usage, bills and invoices alike. The
        // invoice file names further down use a different form, made separately.
        const QString thisMonth = now.date().toString("MM-yyyy");
        QHash<QString, QString> proofs; // path -> invoice number
        m_server->withData([&](SampleData &data) {
            // The expected usage, counted from the service lists themselves. It is compared as a
            // whole with the billing history, so a month or a service that appears on one side
            // alone fails too.
            QHash<QString, QHash<QString, qint64>> used; // type -> "MM-yyyy" -> count
            const auto count = [&](const QString &type, const QString &when, bool billed) {
                const QString month =
                    QDateTime::fromString(when, Qt::ISODateWithMs).toString("MM-yyyy");
                // The map is touched only for a billed entry. A month that had nothing but
                // unbilled ones must get no key, because the comparison with the history looks at
                // keys as well as at counts.
                if (billed)
                    ++used[type][month];
            };
            // A check without a list status counts as processed, since value_or(2) supplies the
            // state for a match; status 0 is the one that is not billed. Tax-id checks below are
            // billed without such a condition, and sessions count only when they ended with
            // success.
            for (const IdCheckRecord &check : data.idChecks.checks)
                count("VERIFIKASI_KTP",
                      check.detail.value("createdAt").toString(),
                      check.listStatus.value_or(2) != 0);
            for (const NpwpCheckRecord &check : data.npwpChecks.checks)
                count("VERIFIKASI_NPWP", check.detail.value("createdAt").toString(), true);
            for (const auto &[bureau, type] :
                 {std::pair("pefindo", "ANALISA_SKOR_KREDIT_PEFINDO"), std::pair("slik", "SLIK")}) {
                for (const CreditReportSession &session : data.creditBureaus.value(bureau).sessions)
                    count(type, session.createdAt, session.status == "SUCCESS_PUBLISH");
            }
            for (const BankStatementSession &session : data.bankStatements.sessions)
                count("ANALISA_MUTASI_REKENING",
                      session.createdAt,
                      session.status == "SUCCESS_PUBLISH");
            // A period that has been sent carries "updated_at", and one without the key is not
            // billed. The timestamp is the date of sending, so a report is counted in the month
            // after the one it describes.
            for (const QJsonObject &period : data.lbbpr.periods)
                count(
                    "LBBPR", period.value("updated_at").toString(), period.contains("updated_at"));

            // The basic scheme's price of each service, as its page publishes it.
            static const QRegularExpression price("Rp ([\\d.]+) per");
            QHash<QString, qint64> published;
            for (const MarketplaceApp &app : data.marketplace.apps) {
                // The marketplace entry and the sample app share an id, and the app's code is what
                // billing uses as service type. Entries without an app or without schemes are
                // skipped; a billed service that ends up without a price fails in the loop below.
                const SampleApp *sample = data.appById(app.appId);
                if (!sample || app.pricingSchemes.isEmpty())
                    continue;
                const QRegularExpressionMatch match =
                    price.match(app.pricingSchemes.first().description);
                if (match.hasMatch())
                    published.insert(sample->code, match.captured(1).remove('.').toLongLong());
            }

            QHash<QString, qint64> monthTotal;
            QHash<QString, QHash<QString, qint64>> billed;
            for (const UsageHistorySample &row : data.billing.histories) {
                const QString month =
                    QDateTime::fromString(row.lastUpdated, Qt::ISODateWithMs).toString("MM-yyyy");
                const QString what = row.serviceType + ' ' + month;
                // Assigned and not added, since there is one history row for a service and month.
                // The price check next to it compares each row with the price published for that
                // service.
                billed[row.serviceType][month] = row.estimatedUsage.toLongLong();
                QVERIFY2(published.contains(row.serviceType), qPrintable(what));
                QCOMPARE(row.estimatedEachCost.toLongLong(), published.value(row.serviceType));
                monthTotal[month] += row.actualTotalCost.toLongLong();
            }
            // Compares two nested maps in one go. The size check then makes sure that six services
            // took part, so an empty history and empty lists cannot pass as equal.
            QCOMPARE(billed, used);
            QCOMPARE(used.size(), 6);
            // Eighteen closed months, each with its invoice, serials in order;
            // the current month is billed when it closes.
            QCOMPARE(monthTotal.size(), 19);
            // Eighteen closed months and the current one make 19. remove() returns true when the
            // key was there, so this line checks that the current month has usage and drops it as
            // well, leaving the months that must have an invoice.
            QVERIFY(monthTotal.remove(thisMonth));
            QHash<QString, qint64> invoiced;
            QStringList serials;
            for (const InvoiceSample &invoice : data.billing.invoices) {
                const QString month =
                    QDate::fromString(invoice.period, Qt::ISODate).toString("MM-yyyy");
                invoiced.insert(month, invoice.grandTotal);
                // Takes the last part of the number after the slash. The invoices are stored
                // newest first, so prepending gives the oldest first, and the serials must then be
                // in rising order. They are compared as text, so they need equal width.
                serials.prepend(invoice.invoiceNumber.section('/', -1));
                // A proof belongs to an invoice that is paid or waiting for judgement. Its file
                // name ends in the billed month as "yyyy_MM", and no two invoices may share a
                // path. Invoices in another state must have none.
                if (invoice.status == "PAID" || invoice.status == "PENDING") {
                    const QString tag =
                        QDate::fromString(invoice.period, Qt::ISODate).toString("yyyy_MM");
                    QVERIFY2(invoice.paymentProofPath.endsWith(tag + ".png"),
                             qPrintable(invoice.paymentProofPath));
                    QVERIFY2(!proofs.contains(invoice.paymentProofPath),
                             qPrintable(invoice.paymentProofPath));
                    proofs.insert(invoice.paymentProofPath, invoice.invoiceNumber);
                } else {
                    QVERIFY(invoice.paymentProofPath.isEmpty());
                }
            }
            QCOMPARE(invoiced, monthTotal);
            QStringList ordered = serials;
            std::sort(ordered.begin(), ordered.end());
            QCOMPARE(serials, ordered);
            // Sorting alone would accept the same serial twice in a row. Comparing the count with
            // that of a set rules out repeats.
            QCOMPARE(serials.size(), QSet<QString>(serials.cbegin(), serials.cend()).size());
        });
        // The pictures are fetched after withData has returned; only paths were collected inside.
        // The lower limit keeps the loop from passing on a handful of proofs.
        QVERIFY(proofs.size() >= 16);
        QSet<QByteArray> pictures;
        for (auto it = proofs.cbegin(); it != proofs.cend(); ++it) {
            const Answer picture = send("GET", it.key());
            QCOMPARE(picture.status, 200);
            QCOMPARE(picture.contentType, QByteArray("image/png"));
            // The eight bytes that open a PNG file. The text has no zero byte, so it can be passed
            // as an ordinary string.
            QVERIFY2(picture.body.startsWith("\x89PNG\r\n\x1a\n"), qPrintable(it.key()));
            pictures << picture.body;
        }
        // Each receipt names its own bill and amount, so no two are alike.
        QCOMPARE(pictures.size(), proofs.size());
    }

    // Each LBBPR period holds files of its own month, dated no later than
    // its month's end, which has passed; the list runs month by month over
    // the billed months; a month the list does not hold has its own forms,
    // none sent; an upload takes effect on the file, the period's count and
    // the list.
    void demoLbbprPeriodsHoldTheirOwnFiles()
    {
        const QDateTime now(QDate(2031, 3, 12), QTime(5, 0), Qt::UTC);
        demoAt(now);
        // The first day of the last closed month. The server stands in the middle of the month
        // after it, so the month in progress is not in the list.
        const QDate lastClosed(2031, 2, 1);
        m_server->withData([&](SampleData &data) {
            QCOMPARE(data.lbbpr.periods.size(), 19);
            QSet<QString> names;
            for (qsizetype i = 0; i < data.lbbpr.periods.size(); ++i) {
                const QJsonObject &period = data.lbbpr.periods.at(i);
                const QDate month(period.value("year").toInt(), period.value("month").toInt(), 1);
                // The periods are stored newest first without gaps: entry 0 is the last closed
                // month and entry i lies i months before it.
                QCOMPARE(month, lastClosed.addMonths(-int(i)));
                // The last day of a month is the day before the first of the next one, which gets
                // leap years and month lengths right. The file names contain this date between two
                // hyphens, so a file of another month cannot match.
                const QDate end = month.addMonths(1).addDays(-1);
                QVERIFY(end < now.date());
                const QJsonObject files = data.lbbpr.periodFiles.value(
                    LbbprSampleData::periodKey(month.year(), month.month()));
                for (const QJsonValue &file : files.value("data").toArray()) {
                    const QString name = file.toObject().value("fileName").toString();
                    QVERIFY2(name.contains("-" + end.toString("yyyyMMdd") + "-"), qPrintable(name));
                    names << name;
                }
                if (period.contains("updated_at")) {
                    const QDateTime sent = QDateTime::fromString(
                        period.value("updated_at").toString(), Qt::ISODateWithMs);
                    // A report is sent after its month has closed, so the time has to be later
                    // than the last minute of that month and not later than the server's clock.
                    QVERIFY(sent > QDateTime(end, QTime(23, 59), Qt::UTC) && sent <= now);
                }
            }
            // 19 periods with 41 files each make 779 names. The set would be smaller if two
            // periods shared a name.
            QCOMPARE(names.size(), 19 * 41);
            // Only the report being sent now is open.
            QVERIFY(data.lbbpr.periods.first().value("uploaded").toInt() < 41);
            QCOMPARE(data.lbbpr.periods.at(1).value("uploaded").toInt(), 41);
        });

        const QString token = accessTokenOf(kAdmin);
        const auto headers = serviceHeaders(token, "LBBPR");
        // Asks the server again on each call, so the state before and after the upload can be
        // compared. The counts and the files come from the same "payload".
        const auto filesOf = [&](int year, int month) {
            return sendWith("GET",
                            QStringLiteral("/lbbpr?month=%1&year=%2&bankCode=600123")
                                .arg(month)
                                .arg(year),
                            token,
                            headers)
                .json()
                .value("payload")
                .toObject();
        };
        // The current month is not in the list of periods, yet asking for it must give the
        // complete set of forms, with nothing sent. The names must carry the end of that month,
        // which shows that they were made for it and not copied from the newest period.
        const QJsonObject unlisted = filesOf(2031, 3);
        QCOMPARE(unlisted.value("uploaded").toInt(), 0);
        QCOMPARE(unlisted.value("data").toArray().size(), 41);
        for (const QJsonValue &file : unlisted.value("data").toArray()) {
            QCOMPARE(file.toObject().value("status").toString(), QString("NOT_UPLOADED"));
            QVERIFY(file.toObject().value("fileName").toString().contains("-20310331-"));
        }

        const QJsonObject before = filesOf(2031, 2);
        const int uploaded = before.value("uploaded").toInt();
        // Takes the first file that has not been sent. The newest period is the open one, so there
        // has to be at least one; the check after the loop ends the test otherwise.
        QString missing;
        for (const QJsonValue &file : before.value("data").toArray()) {
            if (missing.isEmpty() && file.toObject().value("status") == "NOT_UPLOADED")
                missing = file.toObject().value("fileName").toString();
        }
        QVERIFY(!missing.isEmpty());
        // The upload names its month, year and bank in text fields, and the file goes under the
        // form's expected name in the field "files". The effect is then looked for in three
        // places: the count of the period, the status of the file and the list.
        const Answer sent = postForm("/lbbpr/upload",
                                     {{"month", "2"},
                                      {"year", "2031"},
                                      {"bankCode", "600123"},
                                      {"bizName", "BPR Sumber Rejeki"}},
                                     missing.toUtf8(),
                                     "LBBPR isi",
                                     token,
                                     headers,
                                     "files",
                                     "text/plain");
        QCOMPARE(sent.status, 200);
        const QJsonObject after = filesOf(2031, 2);
        QCOMPARE(after.value("uploaded").toInt(), uploaded + 1);
        // Stays false if the name does not turn up again, so a file that vanished from the period
        // fails just as one with the wrong status does.
        bool taken = false;
        for (const QJsonValue &file : after.value("data").toArray()) {
            if (file.toObject().value("fileName").toString() == missing)
                taken = file.toObject().value("status").toString() == "PENDING_UPLOAD";
        }
        QVERIFY(taken);
        const QJsonArray list = sendWith("GET", "/lbbpr/list?page=1&pageSize=6", token, headers)
                                    .json()
                                    .value("payload")
                                    .toObject()
                                    .value("data")
                                    .toArray();
        QCOMPARE(list.first().toObject().value("uploaded").toInt(), uploaded + 1);
    }

    // The figures of the bank's reports hold together and move as a bank's
    // do: assets are liabilities plus equity, third-party funds lie within
    // the liabilities, the loan-to-deposit ratio is the loans over those
    // funds, the year's profit so far adds up its months' margins, and no
    // series climbs by the same step every month.
    void demoLbbprChartsHoldTogether()
    {
        demoAt(QDateTime(QDate(2031, 3, 12), QTime(5, 0), Qt::UTC));
        m_server->withData([&](SampleData &data) {
            // Copies a series into a list of objects so the months can be addressed by index. The
            // series are expected to run over the same months in the same order; entry i of one is
            // compared with entry i of the others.
            const auto series = [&](const char *path) {
                QList<QJsonObject> entries;
                for (const QJsonValue &entry : data.lbbpr.series.value(path))
                    entries << entry.toObject();
                return entries;
            };
            // The amounts are stored as text. A missing key would read as 0, which the sums below
            // would show as a difference.
            const auto amount = [](const QJsonObject &entry, const char *key) {
                return entry.value(key).toString().toDouble();
            };
            const QList<QJsonObject> assets = series("/lbbpr/total-assets");
            const QList<QJsonObject> composition = series("/lbbpr/komposisi-nilai-aset");
            const QList<QJsonObject> loans = series("/lbbpr/kredit-diberikan-vs-dana-pihak-ketiga");
            const QList<QJsonObject> margins = series("/lbbpr/laba-dan-beban");
            const QList<QJsonObject> profit = series("/lbbpr/laba-rugi-tahun-berjalan");
            QCOMPARE(assets.size(), 6);
            QSet<qint64> steps;
            for (int i = 0; i < 6; ++i) {
                const QString period = assets.at(i).value("Period").toString();
                const double liabilities = amount(composition.at(i), "Liabilitas");
                // The figures are rounded to whole rupiah one by one, so assets may differ from
                // liabilities plus equity by 1. The net margin below gets the same allowance
                // against income minus expenses.
                QVERIFY(std::abs(amount(assets.at(i), "Aset") - liabilities -
                                 amount(composition.at(i), "Ekuitas")) <= 1);
                QVERIFY2(amount(loans.at(i), "dana_yg_diterima") <= liabilities,
                         qPrintable(period));
                // The ratio is stored as a fraction and not as a percentage: loans of 80 over
                // funds of 100 must give 0.8. The tolerance allows for the digits to which the
                // text was rounded.
                QVERIFY(std::abs(amount(loans.at(i), "LDR") -
                                 amount(loans.at(i), "kyd_baki_debet") /
                                     amount(loans.at(i), "dana_yg_diterima")) < 0.0001);
                const double margin = amount(margins.at(i), "Margin_Laba_Bersih");
                QVERIFY(std::abs(margin - amount(margins.at(i), "Pendapatan") +
                                 amount(margins.at(i), "Beban")) <= 1);
                const double yearToDate = amount(profit.at(i), "Laba_Rugi_Tahun_Berjalan");
                QVERIFY2(margin > 0 && yearToDate >= margin, qPrintable(period));
                // Within a year, the profit to date must grow by exactly this month's margin.
                // Three rounded figures meet here, so 2 is allowed. January is left out because
                // the count starts again; it is checked below, where profit to date and margin
                // have to agree.
                if (i > 0 && !period.endsWith("-01")) {
                    QVERIFY2(std::abs(yearToDate -
                                      amount(profit.at(i - 1), "Laba_Rugi_Tahun_Berjalan") -
                                      margin) <= 2,
                             qPrintable(period));
                }
                if (period.endsWith("-01"))
                    QVERIFY(std::abs(yearToDate - margin) <= 1);
                if (i > 0)
                    steps << qint64(amount(assets.at(i), "Aset") -
                                    amount(assets.at(i - 1), "Aset"));
            }
            // Six months give five differences, and a set of five means that they are all
            // different. A series that rose by a fixed amount would leave a set of one.
            QCOMPARE(steps.size(), 5);
        });
    }

    // A check the user sends in a demo takes effect as a real one would: its
    // reference runs on in the samples' own form, it heads its list, and its
    // answer is about what the user typed on the review step, whatever the
    // photo: a well-formed NIK whose birth date agrees with the one typed matches.
    void demoNewCheckTakesEffect_data()
    {
        // Digits 7 to 12 of a NIK are the birth date, and for a woman 40 is added to the day. So
        // 520479 in the first row means day 52 - 40 = 12, month 04, year 79, which agrees with the
        // typed date; the man's 031185 is read as it stands. The third row types the 13th and must
        // fail on the date alone.
        QTest::addColumn<QString>("nik");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dob");
        QTest::addColumn<bool>("nikOk");
        QTest::addColumn<bool>("dobOk");
        QTest::newRow("another person, typed whole") << "3374035204790002"
                                                     << "SRI WAHYUNINGSIH"
                                                     << "12-04-1979" << true << true;
        QTest::newRow("a man's NIK") << "3322010311850001"
                                     << "AGUS SETIAWAN"
                                     << "03-11-1985" << true << true;
        QTest::newRow("birth date not the NIK's") << "3374035204790002"
                                                  << "SRI WAHYUNINGSIH"
                                                  << "13-04-1979" << true << false;
        QTest::newRow("NIK one digit short") << "337403520479000"
                                             << "SRI WAHYUNINGSIH"
                                             << "12-04-1979" << false << false;
    }
    void demoNewCheckTakesEffect()
    {
        QFETCH(QString, nik);
        QFETCH(QString, name);
        QFETCH(QString, dob);
        QFETCH(bool, nikOk);
        QFETCH(bool, dobOk);
        demoAt(QDateTime(QDate(2031, 3, 12), QTime(5, 0), Qt::UTC));
        const QString token = accessTokenOf(kAdmin);
        const auto headers = serviceHeaders(token, "VERIFIKASI_KTP");
        // The newest reference is read before the new check is made, because the test expects the
        // number that follows it. New checks are appended, so the last record holds it.
        const auto [bizId, userId, lastId] = m_server->withData([](SampleData &data) {
            return std::tuple(data.bank.bizId,
                              data.userByEmail(kAdmin)->userId,
                              data.idChecks.checks.constLast().id);
        });
        // The default photo shows no card, so nothing in the result can come from the picture.
        // What is verified afterwards is what the user typed.
        const Answer ocr = readKtp(token, headers);
        QCOMPARE(ocr.status, 201);
        const QString id = ocr.json().value("id").toString();
        static const QRegularExpression reference("^VRF-S(\\d{4})$");
        QVERIFY2(reference.match(id).hasMatch(), qPrintable(id));
        // Compares the numbers and not the texts: after S0041 the next must be S0042. The prefix
        // and the four digits were checked on the line before.
        QCOMPARE(reference.match(id).captured(1).toInt(),
                 reference.match(lastId).captured(1).toInt() + 1);
        const Answer verified = finish(begin("POST",
                                             "/identity-verification/verify",
                                             {{"bizId", bizId},
                                              {"verificationId", id},
                                              {"userId", userId},
                                              {"nik", nik},
                                              {"name", name},
                                              {"dob", dob}},
                                             token,
                                             headers));
        QCOMPARE(verified.status, 200);
        // State 2 is a match and 1 is not. Both the NIK and the birth date have to agree for a
        // match; the name has no column of its own here and is expected to follow the NIK.
        QCOMPARE(verified.json().value("payload").toObject().value("status").toInt(),
                 nikOk && dobOk ? 2 : 1);
        const QJsonObject detail =
            sendWith("GET", "/identity-verification/detail?verificationId=" + id, token, headers)
                .json()
                .value("payload")
                .toObject();
        QCOMPARE(detail.value("nik").toString(), nik);
        QCOMPARE(detail.value("name").toString(), name);
        QCOMPARE(detail.value("isNikVerified").toBool(), nikOk);
        QCOMPARE(detail.value("isNameVerified").toBool(), nikOk);
        QCOMPARE(detail.value("isBirthDateVerified").toBool(), dobOk);
        const QJsonArray rows =
            sendWith("GET",
                     "/identity-verification/list?bizId=" + bizId + "&page=1&pageSize=10",
                     token,
                     headers)
                .json()
                .value("payload")
                .toObject()
                .value("data")
                .toArray();
        // The new check has to be first in a list that was asked for without an order, so newest
        // first is what the route gives by default. The row shows the typed number, not one read
        // from the photo.
        QCOMPARE(rows.first().toObject().value("noRef").toString(), id);
        QCOMPARE(rows.first().toObject().value("noKtp").toString(), nik);
        // The check counts in this month's usage, at the published price.
        m_server->withData([&](SampleData &data) {
            const UsageHistorySample &newest = data.billing.histories.constFirst();
            QCOMPARE(newest.lastUpdated.left(7), QString("2031-03"));
            // Stays 0 if the month has no row for the service, and the comparison below then
            // fails, since the new check itself is counted. The rows are recomputed after the
            // check, because the samples were billed before it was made.
            qint64 thisMonth = 0;
            for (const UsageHistorySample &row : data.billing.histories) {
                if (row.serviceType == "VERIFIKASI_KTP" && row.lastUpdated.startsWith("2031-03"))
                    thisMonth = row.estimatedUsage.toLongLong();
            }
            qint64 listed = 0;
            for (const IdCheckRecord &check : data.idChecks.checks) {
                // Same rule as in demoBillFollowsTheLists: status 0 is not billed and no status
                // counts as processed. The result of the comparison is added as 0 or 1.
                listed += check.listStatus.value_or(2) != 0 &&
                          check.detail.value("createdAt").toString().startsWith("2031-03");
            }
            QCOMPARE(thisMonth, listed);
        });
    }

    // A session handed in for analysis moves on with the server's clock, a
    // minute queued and two analysed, and each list or detail reads where it
    // has got to; a file that is not a PDF ends failed with its own reason, and
    // a session none of whose files could be read ends failed.
    void demoSessionFinishesWithTheClock_data()
    {
        // The three services follow the same steps on different paths and name their session id
        // differently, so both are columns. The id key is used in the form, in the query and in
        // the replies.
        QTest::addColumn<QString>("appCode");
        QTest::addColumn<QString>("prefix");  // of the list, detail and process paths
        QTest::addColumn<QString>("upload");  // the path of the upload opening a session
        QTest::addColumn<QString>("process"); // the path handing it in
        QTest::addColumn<QString>("idKey");
        QTest::newRow("Pefindo") << "ANALISA_SKOR_KREDIT_PEFINDO"
                                 << "/pefindo"
                                 << "/pefindo/upload"
                                 << "/pefindo/process"
                                 << "pefindoId";
        QTest::newRow("SLIK") << "SLIK"
                              << "/slik"
                              << "/slik/upload"
                              << "/slik/process"
                              << "slikId";
        QTest::newRow("bank statements") << "ANALISA_MUTASI_REKENING"
                                         << "/bank-statement"
                                         << "/bank-statement/komprehensif/upload"
                                         << "/bank-statement/komprehensif/process"
                                         << "bankStatementId";
    }
    void demoSessionFinishesWithTheClock()
    {
        QFETCH(QString, appCode);
        QFETCH(QString, prefix);
        QFETCH(QString, upload);
        QFETCH(QString, process);
        QFETCH(QString, idKey);
        demoAt(QDateTime(QDate(2031, 3, 12), QTime(3, 0), Qt::UTC));
        // Freezing keeps the offset that demoAt has set, so the server stays at the chosen
        // morning. From here on time moves by stepClock alone, and a slow machine cannot push a
        // session into its next state.
        freezeClock();
        QString token = accessTokenOf(kAdmin);
        auto headers = serviceHeaders(token, appCode);
        // Plain names, which the lambdas below can capture.
        const QString bizId = m_server->withData([](SampleData &data) { return data.bank.bizId; });
        const QString userId =
            m_server->withData([](SampleData &data) { return data.userByEmail(kAdmin)->userId; });
        const QByteArray pdf = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n";
        // Opens a session with its first file, adds the others, hands it in.
        const auto handIn = [&](const QList<QPair<QByteArray, QByteArray>> &files) {
            QString id;
            for (const auto &[name, content] : files) {
                QList<QPair<QByteArray, QByteArray>> fields{{"bizId", bizId.toUtf8()},
                                                            {"userId", userId.toUtf8()},
                                                            {"sessionName", "Sesi uji"},
                                                            {"bankCode", "600123"}};
                // The first upload goes without an id and opens the session; the reply gives the
                // id, which the following uploads must carry to join it. Without the field each
                // file would open a session of its own.
                if (!id.isEmpty())
                    fields.append({idKey.toUtf8(), id.toUtf8()});
                const Answer sent = postForm(
                    upload, fields, name, content, token, headers, "files", "application/pdf");
                // The lambda returns a value, so the QTest macros cannot be used in it. A failure
                // is reported as an empty id, which the check after the two calls turns into a
                // test failure.
                if (sent.status != 200 && sent.status != 201)
                    return QString();
                id = sent.json().value("data").toObject().value(idKey).toString();
            }
            const Answer handed =
                sendWith("POST", process + "?" + idKey + "=" + id, token, headers);
            return handed.status == 200 ? id : QString();
        };
        // One session mixes a readable file with one that is not a PDF, and the other has no
        // readable file at all. The second one's file is named as a PDF but starts with the bytes
        // of a JPEG, so the content has to decide and not the name.
        const QString mixed = handIn({{"laporan.pdf", pdf}, {"catatan.docx", "PK\x03\x04 x"}});
        const QString unreadable = handIn({{"foto.pdf", "\xff\xd8\xff\xe0 not a document"}});
        QVERIFY(!mixed.isEmpty() && !unreadable.isEmpty());

        const auto sessionStatus = [&](const QString &id) {
            const QJsonArray rows =
                sendWith("GET", prefix + "/list?bizId=" + bizId + "&page=1", token, headers)
                    .json()
                    .value("payload")
                    .toObject()
                    .value("data")
                    .toArray();
            // Returns an empty text when the session is not on the first page, which no comparison
            // below accepts.
            for (const QJsonValue &row : rows) {
                if (row.toObject().value(idKey).toString() == id)
                    return row.toObject().value("status").toString();
            }
            return QString();
        };
        // The files' statuses and remarks by name.
        const auto files = [&](const QString &id) {
            QHash<QString, QPair<QString, QString>> byName;
            const QJsonArray rows =
                sendWith("GET", prefix + "/detail?" + idKey + "=" + id + "&page=1", token, headers)
                    .json()
                    .value("payload")
                    .toObject()
                    .value("data")
                    .toArray();
            for (const QJsonValue &row : rows)
                byName.insert(row.toObject().value("fileName").toString(),
                              {row.toObject().value("status").toString(),
                               row.toObject().value("description").toString()});
            return byName;
        };
        QCOMPARE(sessionStatus(mixed), QString("WAITING_PUBLISH"));
        QCOMPARE(files(mixed).value("laporan.pdf").first, QString("WAITING_PUBLISH"));

        // 90 seconds after the hand-in the minute in the queue is over and the analysis of two
        // minutes is under way, ending at 180. The file that will fail reads as in progress too,
        // so the outcome is not shown early.
        stepClock(90);
        QCOMPARE(sessionStatus(mixed), QString("PROCESSING_PUBLISH"));
        QCOMPARE(files(mixed).value("catatan.docx").first, QString("PROCESSING_PUBLISH"));
        QCOMPARE(sessionStatus(unreadable), QString("PROCESSING_PUBLISH"));

        // 90 + 120 = 210 seconds, past the end at 180. One success is enough for the mixed session
        // to end well, while its unreadable file gets its own failure with a remark that names the
        // format expected.
        stepClock(120);
        QCOMPARE(sessionStatus(mixed), QString("SUCCESS_PUBLISH"));
        const auto done = files(mixed);
        QCOMPARE(done.value("laporan.pdf").first, QString("SUCCESS_PUBLISH"));
        QVERIFY(!done.value("laporan.pdf").second.isEmpty());
        QCOMPARE(done.value("catatan.docx").first, QString("FAILED_PUBLISH"));
        QVERIFY2(done.value("catatan.docx").second.contains("PDF"),
                 qPrintable(done.value("catatan.docx").second));
        QCOMPARE(sessionStatus(unreadable), QString("FAILED_PUBLISH"));
        // It stays finished.
        stepClock(3600);
        // An hour may outlast the bearer, so token and headers are fetched anew. Both are captured
        // by reference, and the lambda uses the new values without being changed.
        token = accessTokenOf(kAdmin);
        headers = serviceHeaders(token, appCode);
        QCOMPARE(sessionStatus(mixed), QString("SUCCESS_PUBLISH"));
    }

    // An upload session never handed in (stopped by the user, or its hand-in lost) is never
    // analysed: it reads as on its way while its files may still come, then ends failed, its
    // files with the reason, and stays so; it never reads as under analysis.
    void demoStoppedUploadEndsFailed_data()
    {
        // When "open" and "upload" are the same path, the first file opens the session. When they
        // differ, the session is opened by name and may stay without files, which is the case of
        // the last row.
        QTest::addColumn<QString>("appCode");
        QTest::addColumn<QString>("prefix"); // of the list and detail paths
        // The path opening the session: by its first file, or by its name alone (Esensial).
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("upload"); // the path of a file joining it
        QTest::addColumn<QString>("idKey");
        QTest::addColumn<int>("files"); // how many were sent before the upload stopped
        QTest::newRow("Pefindo") << "ANALISA_SKOR_KREDIT_PEFINDO"
                                 << "/pefindo"
                                 << "/pefindo/upload"
                                 << "/pefindo/upload"
                                 << "pefindoId" << 2;
        QTest::newRow("SLIK") << "SLIK"
                              << "/slik"
                              << "/slik/upload"
                              << "/slik/upload"
                              << "slikId" << 1;
        QTest::newRow("Komprehensif") << "ANALISA_MUTASI_REKENING"
                                      << "/bank-statement"
                                      << "/bank-statement/komprehensif/upload"
                                      << "/bank-statement/komprehensif/upload"
                                      << "bankStatementId" << 2;
        QTest::newRow("Esensial") << "ANALISA_MUTASI_REKENING"
                                  << "/bank-statement"
                                  << "/bank-statement/generate-session"
                                  << "/bank-statement/upload"
                                  << "bankStatementId" << 1;
        QTest::newRow("Esensial, no file") << "ANALISA_MUTASI_REKENING"
                                           << "/bank-statement"
                                           << "/bank-statement/generate-session"
                                           << "/bank-statement/upload"
                                           << "bankStatementId" << 0;
    }
    void demoStoppedUploadEndsFailed()
    {
        QFETCH(QString, appCode);
        QFETCH(QString, prefix);
        QFETCH(QString, open);
        QFETCH(QString, upload);
        QFETCH(QString, idKey);
        QFETCH(int, files);
        // The backends paced as the demo's are, over the standard samples.
        freezeClock();
        // Turns on the timed progress alone, which spares the row the cost of building the demo's
        // whole history. The freeze comes first, so the uploads are stamped with a clock that
        // stands still.
        m_server->withData([](SampleData &data) {
            data.bankStatements.paced = true;
            data.creditBureaus["pefindo"].paced = true;
            data.creditBureaus["slik"].paced = true;
        });
        QString token = accessTokenOf(kAdmin);
        auto headers = serviceHeaders(token, appCode);
        const auto [bizId, userId] = m_server->withData([](SampleData &data) {
            return std::pair(data.bank.bizId, data.userByEmail(kAdmin)->userId);
        });
        const QByteArray pdf = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n";
        QString id;
        // Opens the session with query arguments and without a body. Its reply has the id under
        // "payload", while the upload further down returns it under "data".
        if (open != upload) {
            id = sendWith("POST",
                          open + "?bizId=" + bizId + "&userId=" + userId + "&sessionName=Sesi",
                          token,
                          headers)
                     .json()
                     .value("payload")
                     .toObject()
                     .value(idKey)
                     .toString();
            QVERIFY(!id.isEmpty());
        }
        // With two files the second arrives 240 seconds after the first. The waiting time must
        // count from the last one: the check nine minutes later is 540 seconds after it but 780
        // after the opening, and the session still has to read as on its way.
        for (int n = 0; n < files; ++n) {
            // Each file after the first comes a few minutes after the one before.
            if (n > 0)
                stepClock(240);
            QList<QPair<QByteArray, QByteArray>> fields{{"bizId", bizId.toUtf8()},
                                                        {"userId", userId.toUtf8()},
                                                        {"sessionName", "Sesi"},
                                                        {"bankCode", "600123"},
                                                        {"bankName", "BANK BRI"}};
            if (!id.isEmpty())
                fields.append({idKey.toUtf8(), id.toUtf8()});
            const Answer sent = postForm(upload,
                                         fields,
                                         "mutasi_" + QByteArray::number(n) + ".pdf",
                                         pdf,
                                         token,
                                         headers,
                                         "files",
                                         "application/pdf");
            QVERIFY2(sent.status == 200 || sent.status == 201, sent.body.constData());
            // Only the first upload of a session opened by its file sets the id. A session opened
            // by name has one already, and later files must not change it.
            if (id.isEmpty())
                id = sent.json().value("data").toObject().value(idKey).toString();
        }
        QVERIFY(!id.isEmpty());
        const auto sessionStatus = [&] {
            const QJsonArray rows =
                sendWith("GET", prefix + "/list?bizId=" + bizId + "&page=1", token, headers)
                    .json()
                    .value("payload")
                    .toObject()
                    .value("data")
                    .toArray();
            for (const QJsonValue &row : rows) {
                if (row.toObject().value(idKey).toString() == id)
                    return row.toObject().value("status").toString();
            }
            return QString();
        };
        // A session that has received a file reads as uploaded, one without a file as pending.
        // Neither word claims that an analysis has begun.
        const QString onItsWay = files > 0 ? "SUCCESS_UPLOAD" : "PENDING_UPLOAD";
        QCOMPARE(sessionStatus(), onItsWay);
        // Nine minutes, then one more: 540 seconds leave the state as it was, and 600 end the
        // wait. The two steps pin the limit to between nine and ten minutes after the last file.
        stepClock(9 * 60);
        QCOMPARE(sessionStatus(), onItsWay);

        // Ten minutes after its last file (or its opening) nothing more is awaited.
        stepClock(60);
        QCOMPARE(sessionStatus(), QString("FAILED_UPLOAD"));
        const QJsonArray rows =
            sendWith("GET", prefix + "/detail?" + idKey + "=" + id + "&page=1", token, headers)
                .json()
                .value("payload")
                .toObject()
                .value("data")
                .toArray();
        // For the row without files this expects an empty detail, and the loop then has nothing to
        // check. The other rows must show each of their files as failed, with the remark that it
        // was not analysed.
        QCOMPARE(rows.size(), files);
        for (const QJsonValue &row : rows) {
            QCOMPARE(row.toObject().value("status").toString(), QString("FAILED_UPLOAD"));
            QVERIFY(row.toObject().value("description").toString().contains("tidak dianalisa"));
        }
        // It stays so the next day.
        stepClock(24 * 3600);
        token = accessTokenOf(kAdmin);
        headers = serviceHeaders(token, appCode);
        QCOMPARE(sessionStatus(), QString("FAILED_UPLOAD"));
    }

    // An analysis is billed when it ends analysed, as a check is when it is
    // processed: the SLIK, Pefindo and bank-statement sessions finished today
    // count in the month's usage and in the day's detail, one none of whose
    // files could be read is not billed, and the month's invoice charges
    // them, also when a restart in the next month answers them again after
    // the bill was drawn.
    void demoAnalysesAreBilledWhenTheyFinish()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // 14:00 on the last working day of December in Jakarta.
        const QDateTime sent(QDate(2026, 12, 31), QTime(7, 0), Qt::UTC);
        // The clock is frozen at an absolute time, and with no offset set the server reads exactly
        // that. The same call with a later time is used further down to move on.
        m_server->freezeClock(sent.toSecsSinceEpoch());
        DemoState state(folder.path());
        QString error;
        // The order is fixed: open prepares the folder for the server's present time, restore puts
        // the samples and the kept work into the server, and keepJournal has the requests that
        // follow recorded. Requests sent before the last step would not be kept.
        QVERIFY2(state.open(m_server->now(), &error), qPrintable(error));
        state.restore(*m_server);
        m_server->keepJournal(state.journal());
        QString token = accessTokenOf(kAdmin);
        const QString bizId = m_server->withData([](SampleData &data) { return data.bank.bizId; });
        const QString userId =
            m_server->withData([](SampleData &data) { return data.userByEmail(kAdmin)->userId; });
        // This month's uses of a service, in the history and in the detail of today.
        const auto used = [&](const QString &type) {
            qint64 month = 0;
            const QJsonArray rows =
                send("GET",
                     "/billable-event/usage-history-list?page=1&perPage=50&bizId=" + bizId +
                         "&dateStart=12-2026&dateEnd=12-2026&ordering=DESC",
                     {},
                     token)
                    .data()
                    .value("histories")
                    .toArray();
            for (const QJsonValue &row : rows) {
                // The history gives its usage as text and the detail gives it as a number, so the
                // two are converted differently.
                if (row.toObject().value("serviceType").toString() == type)
                    month += row.toObject().value("estimatedUsage").toString().toLongLong();
            }
            qint64 today = 0;
            const QJsonArray days =
                send("GET",
                     "/billable-event/usage-history-detail?page=1&perPage=9999999999&bizId=" +
                         bizId + "&date=12-2026&serviceType=" + type,
                     {},
                     token)
                    .data()
                    .value("historyDetails")
                    .toArray();
            for (const QJsonValue &day : days) {
                const QDateTime at = QDateTime::fromString(
                    day.toObject().value("lastUpdated").toString(), Qt::ISODateWithMs);
                // The day is Jakarta's: the timestamp is brought to UTC, shifted by seven hours
                // and then reduced to its date. Without the shift an entry from the early morning
                // would fall on the day before.
                if (at.toUTC().addSecs(7 * 3600).date() == QDate(2026, 12, 31))
                    today += day.toObject().value("estimatedUsage").toInteger();
            }
            return std::pair(month, today);
        };
        struct Service
        {
            QString type;
            QString upload;
            QString process;
            QString idKey;
        };
        const QList<Service> services{
            {"SLIK", "/slik/upload", "/slik/process", "slikId"},
            {"ANALISA_SKOR_KREDIT_PEFINDO", "/pefindo/upload", "/pefindo/process", "pefindoId"},
            {"ANALISA_MUTASI_REKENING",
             "/bank-statement/komprehensif/upload",
             "/bank-statement/komprehensif/process",
             "bankStatementId"}};
        // The samples already contain uses for this day and month, so the numbers before the new
        // sessions are kept and the test looks at the increase.
        QHash<QString, std::pair<qint64, qint64>> before;
        for (const Service &service : services) {
            before.insert(service.type, used(service.type));
            const auto headers = serviceHeaders(token, service.type);
            // One session that is read and one that is not.
            for (const QByteArray &content : {QByteArray("%PDF-1.4\n% laporan\n%%EOF\n"),
                                              QByteArray("\xff\xd8\xff\xe0 foto")}) {
                const Answer opened = postForm(service.upload,
                                               {{"bizId", bizId.toUtf8()},
                                                {"userId", userId.toUtf8()},
                                                {"sessionName", "Sesi hari ini"},
                                                {"bankCode", "600123"}},
                                               "laporan.pdf",
                                               content,
                                               token,
                                               headers,
                                               "files",
                                               "application/pdf");
                QCOMPARE(opened.status, 201);
                const QString id =
                    opened.json().value("data").toObject().value(service.idKey).toString();
                QCOMPARE(
                    sendWith(
                        "POST", service.process + "?" + service.idKey + "=" + id, token, headers)
                        .status,
                    200);
            }
        }
        // Not billed while it waits or is analysed.
        m_server->freezeClock(sent.addSecs(120).toSecsSinceEpoch());
        for (const Service &service : services)
            QCOMPARE(used(service.type), before.value(service.type));
        // At 200 seconds both sessions have ended. The readable one adds 1 to the month and 1 to
        // the day; a result of 2 would mean that the failed one was billed.
        m_server->freezeClock(sent.addSecs(200).toSecsSinceEpoch());
        for (const Service &service : services) {
            const auto [month, today] = before.value(service.type);
            QCOMPARE(used(service.type), std::pair(month + 1, today + 1));
        }

        // The next morning the month is billed; the demo rolls into it.
        m_server->freezeClock(
            QDateTime(QDate(2027, 1, 1), QTime(1, 0), Qt::UTC).toSecsSinceEpoch());
        QVERIFY(state.rollOver(*m_server));
        token = accessTokenOf(kAdmin);
        const QJsonArray invoices = send("GET",
                                         "/billable-invoice/list?page=1&perPage=12&bizId=" + bizId +
                                             "&filterYear=2026&orderBy=period&ordering=DESC",
                                         {},
                                         token)
                                        .data()
                                        .value("histories")
                                        .toArray();
        QVERIFY(!invoices.isEmpty());
        // Ordered by period descending within the year, so the first entry is the year's last
        // month. The check on its period makes sure that the sum below is compared with the right
        // bill.
        const QJsonObject december = invoices.first().toObject();
        QVERIFY2(december.value("period").toString().startsWith("2026-12"),
                 qPrintable(december.value("period").toString()));
        qint64 billed = 0;
        // Asks for at least one more than before and not for exactly one, because the samples have
        // been laid down again for a later clock and the day may hold more of them.
        for (const Service &service : services)
            QVERIFY(used(service.type).second >= before.value(service.type).second + 1);
        const QJsonArray rows =
            send("GET",
                 "/billable-event/usage-history-list?page=1&perPage=50&bizId=" + bizId +
                     "&dateStart=12-2026&dateEnd=12-2026",
                 {},
                 token)
                .data()
                .value("histories")
                .toArray();
        // Adds up the rows of the month over all services, not just the three used here, since the
        // invoice covers the whole month.
        for (const QJsonValue &row : rows)
            billed += row.toObject().value("actualTotalCost").toString().toLongLong();
        QCOMPARE(december.value("grandTotal").toInteger(), billed);
    }

    // The demo's samples: one sent long ago has finished, none waits in the
    // queue since its morning.
    void demoSamplesAreNotLeftQueued()
    {
        demoAt(QDateTime(QDate(2031, 3, 12), QTime(3, 0), Qt::UTC));
        m_server->withData([](SampleData &data) {
            // The states in which a session can rest, failures included. A sample in a waiting or
            // running state would be wrong here, since the samples are laid down as finished work
            // and no hand-in drives them on.
            const QSet<QString> ended{"SUCCESS_PUBLISH", "FAILED_UPLOAD", "FAILED_PUBLISH"};
            for (const QString &bureau : {QStringLiteral("pefindo"), QStringLiteral("slik")}) {
                for (const CreditReportSession &s : data.creditBureaus.value(bureau).sessions)
                    QVERIFY2(ended.contains(s.status), qPrintable(s.createdAt + ' ' + s.status));
            }
            for (const BankStatementSession &s : data.bankStatements.sessions)
                QVERIFY2(ended.contains(s.status), qPrintable(s.createdAt + ' ' + s.status));
        });
    }

    // The reader makes out the demo's own sample cards and nothing else; the
    // result compares what was sent with the demo's population register.
    void demoReadsItsSampleCards_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("known"); // whether the register knows the card's NIK
        // The folder is given by the build as a macro. The rows are made from the files found in
        // it, so a new card is tested without a change here.
        const QDir cards(QStringLiteral(SAMPLE_CARDS_DIR));
        const QStringList names = cards.entryList({"*.png"}, QDir::Files, QDir::Name);
        // An empty or wrong folder would give no rows and the test would check nothing.
        // "pendatang" in a file name marks a card whose holder the register does not know.
        QVERIFY(names.size() >= 3);
        for (const QString &name : names)
            QTest::newRow(qPrintable(name))
                << cards.filePath(name) << !name.contains(QLatin1String("pendatang"));
    }
    void demoReadsItsSampleCards()
    {
        QFETCH(QString, file);
        QFETCH(bool, known);
        QFile card(file);
        QVERIFY(card.open(QIODevice::ReadOnly));
        const QByteArray picture = card.readAll();
        demoAt(QDateTime(QDate(2031, 3, 12), QTime(3, 0), Qt::UTC));
        const QString token = accessTokenOf(kAdmin);
        const auto headers = serviceHeaders(token, "VERIFIKASI_KTP");
        const auto [bizId, userId] = m_server->withData([](SampleData &data) {
            return std::pair(data.bank.bizId, data.userByEmail(kAdmin)->userId);
        });
        const Answer ocr = readKtp(token, headers, picture, "ktp.png", "image/png");
        QCOMPARE(ocr.status, 201);
        // Taken from the reader's reply and sent back unchanged below, as a user would who accepts
        // what was read. The checks in between make sure that the fields are complete and that the
        // date is a real one in the day-first form.
        const QString nik = ocr.json().value("nik").toString();
        const QString name = ocr.json().value("name").toString();
        const QString dob = ocr.json().value("birthDate").toString();
        QCOMPARE(nik.size(), 16);
        QVERIFY(!name.isEmpty());
        QVERIFY(QDate::fromString(dob, "dd-MM-yyyy").isValid());
        // The card's own person, as its file is named.
        QVERIFY2(QFileInfo(file).baseName().contains(name.section(' ', 0, 0).toLower()),
                 qPrintable(name));
        const Answer verified = finish(begin("POST",
                                             "/identity-verification/verify",
                                             {{"bizId", bizId},
                                              {"verificationId", ocr.json().value("id")},
                                              {"userId", userId},
                                              {"nik", nik},
                                              {"name", name},
                                              {"dob", dob}},
                                             token,
                                             headers));
        QCOMPARE(verified.status, 200);
        // The same reading gives a match for a person of the register and a mismatch for a card
        // whose NIK it does not hold. So being readable is not enough; the register decides.
        QCOMPARE(verified.json().value("payload").toObject().value("status").toInt(),
                 known ? 2 : 1);
    }

    // Any other photo reads as empty fields for the user to type; what is then
    // typed is judged against the register: a NIK it does not know, another
    // person's name or birth date is not "sesuai".
    void demoCheckIsJudgedByTheRegister_data()
    {
        // NIK, name and date have a column each, because they are judged separately. The first row
        // types the name in mixed case and must match, so case does not count. With a NIK that is
        // unknown or too short there is no person to compare with, and all three fail.
        QTest::addColumn<QString>("nik");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dob");
        QTest::addColumn<bool>("nikOk");
        QTest::addColumn<bool>("nameOk");
        QTest::addColumn<bool>("dobOk");
        QTest::newRow("a person of the register") << "3374035204790002"
                                                  << "Sri Wahyuningsih"
                                                  << "12-04-1979" << true << true << true;
        QTest::newRow("another birth date") << "3374035204790002"
                                            << "SRI WAHYUNINGSIH"
                                            << "13-04-1979" << true << true << false;
        QTest::newRow("another person's name") << "3374035204790002"
                                               << "AGUS SETIAWAN"
                                               << "12-04-1979" << true << false << true;
        QTest::newRow("a NIK it does not know") << "3374011203900001"
                                                << "BUDI SANTOSO"
                                                << "12-03-1990" << false << false << false;
        QTest::newRow("NIK one digit short") << "337403520479000"
                                             << "SRI WAHYUNINGSIH"
                                             << "12-04-1979" << false << false << false;
    }
    void demoCheckIsJudgedByTheRegister()
    {
        QFETCH(QString, nik);
        QFETCH(QString, name);
        QFETCH(QString, dob);
        QFETCH(bool, nikOk);
        QFETCH(bool, nameOk);
        QFETCH(bool, dobOk);
        demoAt(QDateTime(QDate(2031, 3, 12), QTime(5, 0), Qt::UTC));
        const QString token = accessTokenOf(kAdmin);
        const auto headers = serviceHeaders(token, "VERIFIKASI_KTP");
        const auto [bizId, userId] = m_server->withData([](SampleData &data) {
            return std::pair(data.bank.bizId, data.userByEmail(kAdmin)->userId);
        });
        const Answer ocr = readKtp(token, headers);
        QCOMPARE(ocr.status, 201);
        // toString gives an empty text both for an empty field and for a missing one; either
        // leaves the form blank for the user to fill in.
        for (const char *field : {"nik", "name", "birthDate"})
            QCOMPARE(ocr.json().value(field).toString(), QString());
        const QString id = ocr.json().value("id").toString();
        const Answer verified = finish(begin("POST",
                                             "/identity-verification/verify",
                                             {{"bizId", bizId},
                                              {"verificationId", id},
                                              {"userId", userId},
                                              {"nik", nik},
                                              {"name", name},
                                              {"dob", dob}},
                                             token,
                                             headers));
        QCOMPARE(verified.status, 200);
        // A match needs all three to agree. Single mismatches are told apart by the flags in the
        // detail, which are compared below.
        QCOMPARE(verified.json().value("payload").toObject().value("status").toInt(),
                 nikOk && nameOk && dobOk ? 2 : 1);
        const QJsonObject detail =
            sendWith("GET", "/identity-verification/detail?verificationId=" + id, token, headers)
                .json()
                .value("payload")
                .toObject();
        QCOMPARE(detail.value("isNikVerified").toBool(), nikOk);
        QCOMPARE(detail.value("isNameVerified").toBool(), nameOk);
        QCOMPARE(detail.value("isBirthDateVerified").toBool(), dobOk);
    }

    // A new tax-id check answers from the register: the person a number names,
    // or a taxpayer of the town the NIK's region or the NPWP's tax office names,
    // registered at that town's office; a number of no town it covers is not found.
    void demoNpwpAnswersFromTheRegion_data()
    {
        // Digits 10 to 12 of a 15-digit NPWP name the tax office: 123456781507000 has 507 there.
        // For a NIK the first four digits name the town, so 3319 leads to a town whose office is
        // 506. An empty town marks a number for which nothing may be found.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("town");   // empty: not found
        QTest::addColumn<QString>("office"); // the NPWP's digits 10 to 12
        QTest::newRow("a Kudus person's NIK") << "NIK"
                                              << "3319051708680003"
                                              << "Kab. Kudus"
                                              << "506";
        QTest::newRow("a Kudus NIK of no person") << "NIK"
                                                  << "3319054404880002"
                                                  << "Kab. Kudus"
                                                  << "506";
        QTest::newRow("a Magelang NIK of no person") << "NIK"
                                                     << "3371012305800004"
                                                     << "Kota Magelang"
                                                     << "524";
        QTest::newRow("an NPWP of the Pati office") << "NPWP"
                                                    << "123456781507000"
                                                    << "Kab. Pati"
                                                    << "507";
        QTest::newRow("a Jakarta NIK") << "NIK"
                                       << "3174012305800004"
                                       << "Jakarta Selatan"
                                       << "012";
        QTest::newRow("an NPWP of a Medan office") << "NPWP"
                                                   << "123456786122000"
                                                   << "Kota Medan"
                                                   << "122";
        QTest::newRow("a NIK of no town covered") << "NIK"
                                                  << "9171012305800004" << QString() << QString();
    }
    void demoNpwpAnswersFromTheRegion()
    {
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(QString, town);
        QFETCH(QString, office);
        // The demo's samples are loaded so that the check is answered from the register. The full
        // name sent is the same in each row and belongs to no one, so the number alone has to lead
        // to the answer.
        demoAt(QDateTime(QDate(2031, 3, 12), QTime(5, 0), Qt::UTC));
        const QString token = accessTokenOf(kAdmin);
        const auto headers = serviceHeaders(token, "VERIFIKASI_NPWP");
        const auto [bizId, userId] = m_server->withData([](SampleData &data) {
            return std::pair(data.bank.bizId, data.userByEmail(kAdmin)->userId);
        });
        const Answer sent = finish(begin("POST",
                                         "/npwp-verification/verify",
                                         {{"bizId", bizId},
                                          {"userId", userId},
                                          {"verificationType", type},
                                          {"inputNumber", number},
                                          {"fullName", "NASABAH UJI"}},
                                         token,
                                         headers));
        QCOMPARE(sent.status, 201);
        const QString id =
            sent.json().value("payload").toObject().value("verificationId").toString();
        const QJsonObject detail =
            sendWith("GET", "/npwp-verification-detail/detail/" + id, token, headers)
                .json()
                .value("data")
                .toObject();
        const QString status = detail.value("verificationStatus").toString();
        // Nothing else is known about a number that was not found, so the comparisons of office
        // and address are left out for it.
        if (town.isEmpty()) {
            QCOMPARE(status, QString("NOT_FOUND"));
            return;
        }
        // This number's taxpayer is registered; some others of the town are not.
        QVERIFY2(status == "ACTIVE" || status == "INACTIVE", qPrintable(status));
        const QString npwp = detail.value("nomorNpwp").toString();
        QCOMPARE(npwp.size(), 15);
        // Positions count from 0, so mid(9, 3) takes the tenth to the twelfth digit. The length is
        // checked first, because in a shorter number the same positions would mean something else.
        QCOMPARE(npwp.mid(9, 3), office);
        QVERIFY2(detail.value("alamat").toString().endsWith(town),
                 qPrintable(detail.value("alamat").toString()));
        QVERIFY(detail.value("alamat").toString().contains(" RT "));
    }

    // A person checked alone and in a bulk sheet gets the same answer from the one register:
    // a KTP row with another birth date is not "sesuai" in either, an NPWP row by NIK finds
    // the same taxpayer, number, town and standing as the single check, in any town covered.
    void demoSingleAndBulkAgree_data()
    {
        // What the cells mean depends on the service: a KTP row has the three values of a check,
        // an NPWP row the kind and the number. "yes" means a match for the first and any result
        // other than not found for the second.
        QTest::addColumn<QString>("service");
        QTest::addColumn<QStringList>("cells"); // KTP: NIK, name, birth date; NPWP: kind, number
        QTest::addColumn<bool>("yes");          // KTP: matches; NPWP: found
        const QString bambang = QStringLiteral("3319051708680003");
        QTest::newRow("KTP Bambang")
            << "ktp" << QStringList{bambang, "Bambang Sutrisno", "17-08-1968"} << true;
        QTest::newRow("KTP Bambang, another birth date")
            << "ktp" << QStringList{bambang, "BAMBANG SUTRISNO", "18-08-1968"} << false;
        QTest::newRow("KTP another's name")
            << "ktp" << QStringList{"3374035204790002", "AGUS SETIAWAN", "12-04-1979"} << false;
        QTest::newRow("KTP a Jakarta card")
            << "ktp" << QStringList{"3171011406860002", "RIZAL FAUZI", "14-06-1986"} << true;
        QTest::newRow("KTP a NIK of no one")
            << "ktp" << QStringList{"3374011203900001", "BUDI SANTOSO", "12-03-1990"} << false;
        QTest::newRow("NPWP by Bambang's NIK") << "npwp" << QStringList{"NIK", bambang} << true;
        QTest::newRow("NPWP Bambang's NPWP")
            << "npwp" << QStringList{"NPWP", "170868003506000"} << true;
        QTest::newRow("NPWP a Jakarta NIK")
            << "npwp" << QStringList{"NIK", "3171012305800004"} << true;
        QTest::newRow("NPWP a Surabaya NIK")
            << "npwp" << QStringList{"NIK", "3578011505790001"} << true;
        QTest::newRow("NPWP a NIK of no town covered")
            << "npwp" << QStringList{"NIK", "9171012305800004"} << false;
    }
    void demoSingleAndBulkAgree()
    {
        QFETCH(QString, service);
        QFETCH(QStringList, cells);
        QFETCH(bool, yes);
        // The demo's register and sheet reading, without the cost of its whole history.
        m_server->withData([](SampleData &data) {
            data.idChecks.readsSampleCards = true;
            data.idChecks.rowsFromSheet = true;
            data.npwpChecks.answersFromRegister = true;
            data.npwpChecks.rowsFromSheet = true;
        });
        const bool ktp = service == "ktp";
        const QString token = accessTokenOf(kAdmin);
        const auto headers = serviceHeaders(token, ktp ? "VERIFIKASI_KTP" : "VERIFIKASI_NPWP");
        const auto [bizId, userId] = m_server->withData([](SampleData &data) {
            return std::pair(data.bank.bizId, data.userByEmail(kAdmin)->userId);
        });
        const QList<QPair<QByteArray, QByteArray>> ids{{"bizId", bizId.toUtf8()},
                                                       {"userId", userId.toUtf8()}};
        // Both checks are read through the route for a single one, also the one that came from the
        // sheet, so the two results have the same shape and can be compared field by field.
        const auto detailOf = [&](const QString &id) {
            const Answer answer =
                ktp ? sendWith("GET",
                               "/identity-verification/detail?verificationId=" + id,
                               token,
                               headers)
                    : sendWith("GET", "/npwp-verification-detail/detail/" + id, token, headers);
            return answer.json().value(ktp ? "payload" : "data").toObject();
        };
        QString single;
        if (ktp) {
            // A KTP check needs a photo before it can be verified. The default one shows no card,
            // so the typed cells are the only input, as they are in the sheet.
            const Answer ocr = readKtp(token, headers);
            single = ocr.json().value("id").toString();
            const Answer verified = finish(begin("POST",
                                                 "/identity-verification/verify",
                                                 {{"bizId", bizId},
                                                  {"verificationId", single},
                                                  {"userId", userId},
                                                  {"nik", cells.at(0)},
                                                  {"name", cells.at(1)},
                                                  {"dob", cells.at(2)}},
                                                 token,
                                                 headers));
            QCOMPARE(verified.status, 200);
        } else {
            const Answer sent = finish(begin("POST",
                                             "/npwp-verification/verify",
                                             {{"bizId", bizId},
                                              {"userId", userId},
                                              {"verificationType", cells.at(0)},
                                              {"inputNumber", cells.at(1)},
                                              {"fullName", "NASABAH UJI"}},
                                             token,
                                             headers));
            QCOMPARE(sent.status, 201);
            single = sent.json().value("payload").toObject().value("verificationId").toString();
        }
        // Builds a sheet with a heading and one row. A KTP row has its three cells already, and
        // the empty one added is cut off by mid(0, 3); an NPWP row has two and gets the name as
        // its third, the same name that the single check sent.
        const QByteArray sheet =
            (ktp ? QByteArray("nik;nama;tanggal_lahir\r\n") : QByteArray("jenis;nomor;nama\r\n")) +
            (cells + QStringList{ktp ? QString() : "NASABAH UJI"}).mid(0, 3).join(';').toUtf8() +
            "\r\n";
        const Answer bulk =
            postForm(ktp ? "/identity-verification/verify-bulk" : "/npwp-verification/verify",
                     ids,
                     "daftar.csv",
                     sheet,
                     token,
                     headers,
                     "file",
                     "text/csv");
        QCOMPARE(bulk.status, 201);
        const QJsonArray issued =
            bulk.json().value("payload").toObject().value("verificationIds").toArray();
        QCOMPARE(issued.size(), 1);

        const QJsonObject alone = detailOf(single);
        const QJsonObject inSheet = detailOf(issued.first().toString());
        // The fields that carry the verdict. Ids, references and times differ between two checks
        // and are left out.
        const QStringList fields =
            ktp ? QStringList{"isNikVerified",
                              "isNameVerified",
                              "isBirthDateVerified",
                              "verificationResult"}
                : QStringList{"verificationStatus", "nomorNpwp", "alamat", "statusSpt"};
        for (const QString &field : fields) {
            // A field missing from both answers would read as undefined on both sides and compare
            // equal, so its presence is checked first.
            QVERIFY2(alone.contains(field), qPrintable(field));
            QCOMPARE(inSheet.value(field), alone.value(field));
        }
        if (ktp)
            QCOMPARE(alone.value("verificationResult").toString() == "MATCH", yes);
        else
            QCOMPARE(alone.value("verificationStatus").toString() != "NOT_FOUND", yes);
    }

    // The demo's people have names that fit them: a man's given name never comes with a
    // woman's second name, nor a woman's with a man's.
    void demoNamesFitTheirPeople()
    {
        // clang-format off
        const QSet<QString> mens{"MUHAMMAD", "AHMAD", "BAMBANG", "GUNAWAN", "DARMAWAN", "SAPTO",
            "JOKO", "BUDI", "EKO", "AGUNG", "HENDRA", "SAPUTRA", "PRASETYO", "SANTOSO",
            "NUGROHO", "SETIAWAN", "KURNIAWAN", "WIBOWO", "HARTONO", "SUSANTO", "UTOMO",
            "PRATAMA", "FIRMANSYAH", "HIDAYAT", "SUPARMAN"};
        // Names that occur for one sex only in the demo. A word that is in neither list is not
        // judged, so a new name has to be added here to be covered.
        const QSet<QString> womens{"SETYANINGSIH", "ASTUTI", "LESTARI", "HANDAYANI", "WAHYUNI",
            "MULYANI", "SURYANI", "PURWATI", "ANGGRAINI", "FEBRIANTI", "WULANDARI", "SAPUTRI",
            "RATIH", "SRI", "DEWI", "RINA", "PUTRI", "AYU", "INDAH", "KARTINI", "SUKINAH", "NI"};
        // clang-format on
        QSet<QString> names;
        // Each word of a name is looked up in the list of the other sex: a woman's name must have
        // none of the men's words, a man's none of the women's. The words must be in capitals and
        // separated by single spaces.
        for (const DemoPerson &person : DemoPeople::all()) {
            names << person.name;
            for (const QString &word : person.name.split(' '))
                QVERIFY2(!(person.woman ? mens : womens).contains(word), qPrintable(person.name));
        }
        // A smaller set would mean that two people share a name, and the tests that identify a
        // person by name would no longer be certain whom they found.
        QCOMPARE(names.size(), DemoPeople::all().size());
    }

    // Each of the demo's people lives where their NIK says: its first six digits
    // name the district of their address, their village lies in it and their town
    // is the regency or city of those digits.
    void demoPeopleLiveWhereTheirNikSays()
    {
        for (const DemoPerson &person : DemoPeople::all()) {
            // The first six digits of a NIK are the code of a district, and the first four of
            // those the regency or city. So 331905 is a district of 3319, and the register has to
            // know both codes.
            const QString district = person.nik.left(6);
            QCOMPARE(RegionRegister::nameOf(district), person.district);
            QStringList villages;
            for (const RegionRegister::Region &village : RegionRegister::inside(district))
                villages << village.name;
            QVERIFY2(villages.contains(person.village),
                     qPrintable(person.name + ": " + person.village));
            QString town = person.town.toUpper();
            // Takes the kind of place off the front, so "Kab. X" in capitals becomes "X". The
            // register writes the kind in full, as in "KABUPATEN X", so the comparison asks
            // whether its name ends with what is left.
            town.remove(QRegularExpression(QStringLiteral("^(KAB|KOTA)\\.? ")));
            QVERIFY2(RegionRegister::nameOf(person.nik.left(4)).endsWith(town),
                     qPrintable(person.name + ": " + person.town));
        }
    }

    // The demo's customers are the bank's customers, not its staff, and live as
    // their place does: a village's people in its hamlets, a town's on its own
    // streets (none of Semarang's in Solo or Magelang), fishing only by the sea,
    // farming outside the cities.
    void demoPeopleLiveAsTheirPlaceDoes()
    {
        // The people's names are in capitals and the staff names are not, so they are converted
        // before the lookup. The check below on a known name makes sure that the conversion and
        // the list work; an empty set would exclude nobody.
        QSet<QString> staff;
        for (const QString &name : SampleData::staffNames())
            staff << name.toUpper();
        QVERIFY(staff.contains("AYU LESTARI"));
        // Mountain and inland districts, far from any sea.
        const QSet<QString> inland{"GETASAN",
                                   "JAMBU",
                                   "PABELAN",
                                   "BERGAS",
                                   "LIMBANGAN",
                                   "BLADO",
                                   "CANDIROTO",
                                   "NGADIREJO",
                                   "PRINGSURAT",
                                   "MEJOBO",
                                   "GEBOG",
                                   "TAMBAKROMO",
                                   "JAKEN",
                                   "GAJAH"};
        QHash<QString, QSet<QString>> streetsOf; // by town
        // Matches the house number at the end of an address. Without it "JL. X NO. 1" and "JL. X
        // NO. 2" would count as two streets, and the same street in two towns would go unnoticed.
        static const QRegularExpression number(QStringLiteral(" NO\\. \\d+$"));
        for (const DemoPerson &person : DemoPeople::all()) {
            // Put together before the checks, since each of them may need it as its message.
            const QString who = person.name + ", " + person.fullAddress() + ", " + person.job;
            QVERIFY2(!staff.contains(person.name), qPrintable(who));
            if (person.district == QLatin1String("GETASAN"))
                QVERIFY2(person.address.startsWith(QLatin1String("DK. ")), qPrintable(who));
            if (person.job == QLatin1String("NELAYAN/PERIKANAN"))
                QVERIFY2(!inland.contains(person.district) &&
                             !person.town.startsWith(QLatin1String("Kab. Semarang")),
                         qPrintable(who));
            if (person.town.startsWith(QLatin1String("Kota ")))
                QVERIFY2(person.job != QLatin1String("PETANI/PEKEBUN"), qPrintable(who));
            // Collected for each town while the loop runs and compared after it. An address that
            // does not start with a street is a hamlet and is left out.
            if (person.address.startsWith(QLatin1String("JL. ")))
                streetsOf[person.town] << QString(person.address).remove(number);
        }
        const QStringList towns{"Kota Semarang", "Kota Surakarta", "Kota Magelang"};
        for (const QString &town : towns) {
            // A town without streets would not intersect with any other, so a minimum is asked for
            // before the comparison.
            QVERIFY2(streetsOf.value(town).size() > 3, qPrintable(town));
            for (const QString &other : towns) {
                if (other != town)
                    QVERIFY2(!streetsOf.value(town).intersects(streetsOf.value(other)),
                             qPrintable(town + " / " + other));
            }
        }
        QVERIFY(streetsOf.value("Kota Semarang").contains("JL. DR. CIPTO"));
    }

    // An NPWP is the tax office's number: no person's shows their birth date, and no
    // two people share one.
    void demoNpwpsHideTheBirthDate()
    {
        // Digits 7 to 12 of the NIK are the birth date, for a woman with 40 added to the day. That
        // run of six must not occur anywhere in the person's tax number.
        QSet<QString> npwps;
        for (const DemoPerson &person : DemoPeople::all()) {
            const QString npwp = person.npwp();
            QCOMPARE(npwp.size(), 15);
            QVERIFY2(!npwp.contains(person.nik.mid(6, 6)), qPrintable(person.nik + " " + npwp));
            npwps << npwp;
            // A taxpayer found by the NIK of no person of the demo is numbered the same way.
            const QString stranger = person.nik.left(6) + QStringLiteral("0101019999");
            const std::optional<DemoTaxpayer> taxpayer = DemoPeople::taxpayerOf("NIK", stranger);
            if (taxpayer)
                QVERIFY2(!taxpayer->npwp.contains(QStringLiteral("010101")),
                         qPrintable(taxpayer->npwp));
        }
        QCOMPARE(npwps.size(), DemoPeople::all().size());
    }

    // Not every taxpayer the register finds is active.
    void demoNpwpIsNotAlwaysActive()
    {
        // taxpayerOf is called directly, without a request to the server. It must find each person
        // by NIK and return the same number as the person's own npwp().
        demoAt(QDateTime(QDate(2031, 3, 12), QTime(5, 0), Qt::UTC));
        QSet<bool> active;
        for (const DemoPerson &person : DemoPeople::all()) {
            const std::optional<DemoTaxpayer> taxpayer = DemoPeople::taxpayerOf("NIK", person.nik);
            QVERIFY(taxpayer);
            QCOMPARE(taxpayer->npwp, person.npwp());
            active << taxpayer->active;
        }
        // A set of two bools holds both values, so at least one taxpayer is active and at least
        // one is not. Which people are which is left open.
        QCOMPARE(active.size(), 2);
    }

    // The monthly reports are the service's: a user the bank did not give them
    // reads and uploads nothing, though the dashboard opens for everyone.
    void lbbprRefusedWithoutAccess_data()
    {
        // The staff user can sign in and even obtains service headers, and is still refused on the
        // reports. So the refusal comes from the user's access and not from a missing signature.
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("status");
        QTest::newRow("administrator") << kAdmin << 200;
        QTest::newRow("staff without the reports") << kStaff << 403;
    }
    void lbbprRefusedWithoutAccess()
    {
        QFETCH(QString, email);
        QFETCH(int, status);
        QCOMPARE(control("samples demo").status, 200);
        const QString token = accessTokenOf(email);
        const auto headers = serviceHeaders(token, "LBBPR");
        QCOMPARE(sendWith("GET", "/lbbpr/list?page=1&pageSize=6", token, headers).status, status);
        QCOMPARE(sendWith("GET", "/lbbpr/summary", token, headers).status, status);
        // Expects 403 from both users for different reasons: the administrator may use the service
        // but the pass is wrong, the staff user may not use it at all.
        QCOMPARE(sendWith("GET", "/lbbpr/total-assets?pass=x", token, headers).status,
                 status == 200 ? 403 : status); // the series still wants its pass
        // The number of files received for the newest period, read from the data because the staff
        // user is not allowed to see it through the routes.
        const int before = m_server->withData(
            [](SampleData &data) { return data.lbbpr.periods.first().value("uploaded").toInt(); });
        // Puts the newest period together as an ISO date, with the month padded to two digits; an
        // unpadded month would not parse. The period depends on the real date, as this test does
        // not set the clock.
        const QDate month = QDate::fromString(m_server->withData([](SampleData &data) {
            const QJsonObject &first = data.lbbpr.periods.first();
            return QStringLiteral("%1-%2-01")
                .arg(first.value("year").toInt())
                .arg(first.value("month").toInt(), 2, 10, QLatin1Char('0'));
        }),
                                              Qt::ISODate);
        // The file name carries the last day of the period's month, got by adding a month and
        // going back one day, so the name is right for whatever month the test runs in.
        const Answer sent = postForm("/lbbpr/upload",
                                     {{"month", QByteArray::number(month.month())},
                                      {"year", QByteArray::number(month.year())},
                                      {"bankCode", "600123"},
                                      {"bizName", "BPR Sumber Rejeki"}},
                                     QStringLiteral("LBBPRK-4100-R-M-%1-600123-01.txt")
                                         .arg(month.addMonths(1).addDays(-1).toString("yyyyMMdd"))
                                         .toUtf8(),
                                     "isi",
                                     token,
                                     headers,
                                     "files",
                                     "text/plain");
        QCOMPARE(sent.status, status);
        // A refusal says why, so the app can tell the user it is about access.
        if (status == 403)
            QVERIFY2(sent.json().value("message").toString().contains("akses", Qt::CaseInsensitive),
                     sent.body.constData());
        const int after = m_server->withData(
            [](SampleData &data) { return data.lbbpr.periods.first().value("uploaded").toInt(); });
        // The count must stay the same exactly when the upload was refused. The comparison also
        // fails if an accepted upload changed nothing.
        QCOMPARE(after == before, status != 200);
    }

    // A report file is checked as the regulator's format asks: one of another
    // period or bank, or misnamed, is refused with its own reason and not
    // filed under the period.
    void demoLbbprRefusesFilesOfOthers_data()
    {
        // The rows vary one part of the name at a time. The name holds the last day of the month
        // and the bank code, so a real date of another month and a day that does not exist give
        // the same reason, while a wrong bank has its own. The second row requires the name to be
        // read without regard to case.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("errorCode"); // empty: none
        QTest::newRow("the period's own") << "LBBPRK-4100-R-M-20310228-600123-01.txt"
                                          << "PENDING_UPLOAD" << QString();
        QTest::newRow("lower-case name") << "lbbprk-4100-r-m-20310228-600123-01.txt"
                                         << "PENDING_UPLOAD" << QString();
        QTest::newRow("another month") << "LBBPRK-4100-R-M-20310131-600123-01.txt"
                                       << "FAILED_UPLOAD"
                                       << "INVALID_PERIOD";
        QTest::newRow("another bank") << "LBBPRK-4100-R-M-20310228-999999-01.txt"
                                      << "FAILED_UPLOAD"
                                      << "INVALID_BANK_CODE";
        QTest::newRow("not a date") << "LBBPRK-4100-R-M-20310231-600123-01.txt"
                                    << "FAILED_UPLOAD"
                                    << "INVALID_PERIOD";
        QTest::newRow("no format") << "neraca februari.txt"
                                   << "FAILED_UPLOAD"
                                   << "INVALID_FILE_NAME";
    }
    void demoLbbprRefusesFilesOfOthers()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, status);
        QFETCH(QString, errorCode);
        demoAt(QDateTime(QDate(2031, 3, 12), QTime(3, 0), Qt::UTC));
        const QString token = accessTokenOf(kAdmin);
        const auto headers = serviceHeaders(token, "LBBPR");
        // Read through the route before and after the upload. The month asked for stays the same
        // in each row, so a file of another period must not be counted in it.
        const auto uploadedOf = [&] {
            return sendWith("GET", "/lbbpr?month=2&year=2031&bankCode=600123", token, headers)
                .json()
                .value("payload")
                .toObject()
                .value("uploaded")
                .toInt();
        };
        const int before = uploadedOf();
        const Answer sent = postForm("/lbbpr/upload",
                                     {{"month", "2"},
                                      {"year", "2031"},
                                      {"bankCode", "600123"},
                                      {"bizName", "BPR Sumber Rejeki"}},
                                     fileName.toUtf8(),
                                     "isi",
                                     token,
                                     headers,
                                     "files",
                                     "text/plain");
        // The request as a whole succeeds even if the file is refused. The verdict stands in the
        // entry for the file, which repeats the name exactly as it was sent.
        QCOMPARE(sent.status, 200);
        const QJsonObject outcome = sent.json().value("data").toArray().first().toObject();
        QCOMPARE(outcome.value("fileName").toString(), fileName);
        QCOMPARE(outcome.value("status").toString(), status);
        // A missing key reads as an empty text, which equals the empty column. The line below then
        // asks whether the key is there at all, so an accepted file must not carry an empty error
        // code.
        QCOMPARE(outcome.value("errorCode").toString(), errorCode);
        QCOMPARE(outcome.contains("errorCode"), !errorCode.isEmpty());
        // A refused file leaves the count as it was; an accepted one raises it.
        QCOMPARE(uploadedOf() > before, errorCode.isEmpty());
    }

    // A transfer proof is judged in the bank's working day: half an hour after
    // it is sent in office hours, else half an hour into the next working day;
    // the invoice list then reads it paid.
    void demoTransferProofIsJudged_data()
    {
        // Both times are in UTC, seven hours behind Jakarta. The bank opens at 08:00 there, so a
        // proof sent outside the hours is judged at 08:30, which is 01:30 UTC. The Friday row
        // skips the weekend, and the row before opening is judged on the morning that follows by
        // the Jakarta date.
        QTest::addColumn<QDateTime>("sent"); // UTC
        QTest::addColumn<QDateTime>("judged");
        const auto utc = [](int y, int m, int d, int h, int min) {
            return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
        };
        // 10:00 on a Wednesday in Jakarta
        QTest::newRow("office hours") << utc(2031, 3, 12, 3, 0) << utc(2031, 3, 12, 3, 30);
        // 20:51 on a Wednesday: the next morning
        QTest::newRow("evening") << utc(2031, 3, 12, 13, 51) << utc(2031, 3, 13, 1, 30);
        // 06:00 on a Thursday: that morning
        QTest::newRow("before opening") << utc(2031, 3, 12, 23, 0) << utc(2031, 3, 13, 1, 30);
        // 17:00 on a Friday: Monday morning
        QTest::newRow("Friday evening") << utc(2031, 3, 14, 10, 0) << utc(2031, 3, 17, 1, 30);
    }
    void demoTransferProofIsJudged()
    {
        QFETCH(QDateTime, sent);
        QFETCH(QDateTime, judged);
        // The rule is checked on the function first and then through the server, so a failure
        // shows whether the calculation or its use is wrong.
        QCOMPARE(BillingSamples::judgedAt(sent.toSecsSinceEpoch()), judged.toSecsSinceEpoch());
        demoAt(sent);
        // The clock must be frozen before the upload, since the time of judgement is counted from
        // the moment it is received. The steps below then land exactly a minute before and a
        // minute after.
        freezeClock();
        QString token = accessTokenOf(kAdmin);
        const QString bizId = m_server->withData([](SampleData &data) { return data.bank.bizId; });
        // The newest invoice stands first and is the one still open in the demo's samples. The
        // last check of this test covers the others.
        const QString invoiceId = m_server->withData(
            [](SampleData &data) { return data.billing.invoices.constFirst().id; });
        const Answer uploaded = postForm(
            "/billable-invoice/upload-payment-proof?invoiceId=" + invoiceId + "&bizId=" + bizId,
            {},
            "bukti.png",
            "\x89PNG\r\n\x1a\n",
            token,
            {},
            "file",
            "image/png");
        QCOMPARE(uploaded.status, 200);
        const auto statusOf = [&] {
            token = accessTokenOf(kAdmin); // the clock may have moved past its expiry
            const QJsonArray rows =
                send("GET",
                     "/billable-invoice/list?bizId=" + bizId + "&page=1&perPage=50",
                     {},
                     token)
                    .data()
                    .value("histories")
                    .toArray();
            for (const QJsonValue &row : rows) {
                if (row.toObject().value("id").toString() == invoiceId)
                    return row.toObject().value("status").toString();
            }
            return QString();
        };
        QCOMPARE(statusOf(), QString("PENDING"));
        // Moves to 60 seconds before the judgement; the next step of 120 ends 60 seconds after it.
        // The change must come from the clock alone, as no request but the list is sent in
        // between.
        stepClock(sent.secsTo(judged) - 60);
        QCOMPARE(statusOf(), QString("PENDING"));
        stepClock(120);
        QCOMPARE(statusOf(), QString("PAID"));
        // No sample proof still waits: each was judged in its own working day.
        m_server->withData([](SampleData &data) {
            for (const InvoiceSample &invoice : data.billing.invoices.mid(1))
                QVERIFY2(invoice.status == "PAID", qPrintable(invoice.id + ' ' + invoice.status));
        });
    }

    // A proof's address carries its name escaped: every sign of the name is the
    // name's own when the address is read back, and the address loads the proof.
    void transferProofAddressIsEscaped()
    {
        const QString token = accessTokenOf(kAdmin);
        const QString bizId = m_server->withData([](SampleData &data) { return data.bank.bizId; });
        const QString invoiceId = m_server->withData(
            [](SampleData &data) { return data.billing.invoices.constFirst().id; });
        // The name holds signs that have a meaning in an address: a percent sign, an ampersand,
        // quotes, a hash. It also has letters outside ASCII. Each would damage the address or
        // change its meaning if it were pasted in unescaped.
        const QString name = QStringLiteral("bukti ñ%&'\"$(x)#日本.pdf");
        // On the wire as the app and browsers write a quoted name: '"' as %22.
        QByteArray wireName = name.toUtf8();
        // postForm puts the name between quotes as it is, so a quote inside would end it early.
        // The server has to turn %22 back into a quote; the bare percent sign in the name is sent
        // unchanged and has to survive.
        wireName.replace('"', "%22");
        const Answer uploaded = postForm(
            "/billable-invoice/upload-payment-proof?invoiceId=" + invoiceId + "&bizId=" + bizId,
            {},
            wireName,
            "%PDF-1.4",
            token,
            {},
            "file",
            "application/pdf");
        QCOMPARE(uploaded.status, 200);
        QString address;
        const Answer list =
            send("GET", "/billable-invoice/list?bizId=" + bizId + "&page=1&perPage=50", {}, token);
        for (const QJsonValue &row : list.data().value("histories").toArray()) {
            if (row.toObject().value("id").toString() == invoiceId)
                address = row.toObject().value("paymentProofPath").toString();
        }
        // Strict mode rejects an address with signs that should have been escaped, where the
        // tolerant mode would repair them. The checks below make sure that neither a hash nor a
        // question mark cut the path short.
        const QUrl url(address, QUrl::StrictMode);
        QVERIFY2(url.isValid(), qPrintable(address));
        QVERIFY2(!url.hasFragment() && !url.hasQuery(), qPrintable(address));
        // Decoding the path has to give back the original name, quote included. Fetching the
        // address afterwards shows that the server understands its own escapes.
        QCOMPARE(url.path(QUrl::FullyDecoded), "/billing-proofs/" + name);
        QNetworkReply *reply = m_nam->get(QNetworkRequest(url));
        QCOMPARE(finish(reply).status, 200);
    }

    // The bank meets most customers once; a few come back some months later.
    void demoCustomersMostlyComeOnce()
    {
        demoAt(QDateTime(QDate(2026, 12, 16), QTime(6, 0), Qt::UTC));
        m_server->withData([&](SampleData &data) {
            // Groups the checks by NIK, so the size of the map is the number of different people.
            QHash<QString, QList<QDateTime>> checksOf;
            for (const IdCheckRecord &check : data.idChecks.checks) {
                checksOf[check.detail.value("nik").toString()].append(QDateTime::fromString(
                    check.detail.value("createdAt").toString(), Qt::ISODateWithMs));
            }
            const qsizetype checks = data.idChecks.checks.size();
            // At least three quarters of the checks must be of different people, written as a
            // product to stay with whole numbers: 75 people in 100 checks pass, 74 do not.
            QVERIFY2(
                checksOf.size() * 4 >= checks * 3,
                qPrintable(
                    QStringLiteral("%1 people in %2 checks").arg(checksOf.size()).arg(checks)));
            bool cameBack = false;
            for (auto it = checksOf.cbegin(); it != checksOf.cend(); ++it) {
                // No customer comes more than three times. The times are sorted before the first
                // and the last are compared, and one customer with at least 30 days between them
                // is enough.
                QVERIFY2(it->size() <= 3, qPrintable(it.key()));
                if (it->size() > 1) {
                    QList<QDateTime> times = *it;
                    std::sort(times.begin(), times.end());
                    cameBack = cameBack || times.first().daysTo(times.last()) >= 30;
                }
            }
            QVERIFY(cameBack);
        });
    }

    // Work done in a demo outlives its server: what changed the samples is answered again
    // over the next start's samples, at its own time and with the ids it was given; what
    // was refused, and the sign-ins, are not kept.
    void demoWorkOutlivesARestart()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDateTime sent(QDate(2026, 12, 14), QTime(3, 0), Qt::UTC);
        m_server->freezeClock(sent.toSecsSinceEpoch());
        // Held by pointer because a second one on the same folder takes its place later, as a
        // program started again would do. The folder is new, so the first restore has nothing to
        // answer again and returns 0.
        auto state = std::make_unique<DemoState>(folder.path());
        QString error;
        QVERIFY2(state->open(m_server->now(), &error), qPrintable(error));
        QCOMPARE(state->restore(*m_server), 0);
        m_server->keepJournal(state->journal());

        const QString token = accessTokenOf(kAdmin);
        const QJsonObject newUser{{"userEmail", "rina.kusuma@bpr-sumber-rejeki.test"},
                                  {"userName", "Rina Kusuma"},
                                  {"roleCode", "USER"},
                                  {"appIds", QJsonArray()}};
        // The first registration changes the samples and is kept. The second is refused as a
        // repeat and must not be, which is why the restart below expects two requests and not
        // three.
        QCOMPARE(send("POST", "/cms/users/register", newUser, token).status, 201);
        QCOMPARE(send("POST", "/cms/users/register", newUser, token).status, 409);
        const auto [bizId, userId, bankCode] = m_server->withData([](SampleData &data) {
            return std::tuple(
                data.bank.bizId, data.userByEmail(kAdmin)->userId, data.bank.bankCode);
        });
        const Answer upload = postForm("/slik/upload",
                                       {{"userId", userId.toUtf8()},
                                        {"bizId", bizId.toUtf8()},
                                        {"bankCode", bankCode.toUtf8()},
                                        {"sessionName", "SLIK Rina Kusuma"}},
                                       "ideb_rina.pdf",
                                       "%PDF-1.4\n% the report\n%%EOF\n",
                                       token,
                                       serviceHeaders(token, "SLIK"),
                                       "files",
                                       "application/pdf");
        QCOMPARE(upload.status, 201);
        // Returns a copy in an optional, so the session from before the restart can still be
        // compared after its server is gone. It is a named lambda because both servers are asked
        // with it.
        const auto sessionOf = [](SampleData &data) -> std::optional<CreditReportSession> {
            for (const CreditReportSession &session : data.creditBureaus.value("slik").sessions) {
                if (session.sessionName == QLatin1String("SLIK Rina Kusuma"))
                    return session;
            }
            return std::nullopt;
        };
        const std::optional<CreditReportSession> before = m_server->withData(sessionOf);
        QVERIFY(before);
        // No credential reaches the kept file.
        QFile kept(QDir(folder.path()).filePath("requests.jsonl"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QByteArray keptText = kept.readAll();
        // The file must have content, or the search for the token would pass on an empty one. The
        // bearer was part of each of the requests, so it would be found if they had been written
        // down whole.
        QVERIFY(!keptText.isEmpty());
        QVERIFY(!keptText.contains(token.toLatin1()));

        // A new server (its tokens are new too) on the same folder, two hours later.
        m_nam.reset();
        m_server = std::make_unique<SubstituteBackend>();
        // The clock is set before the state is opened, because open is given the server's time and
        // the samples are dated by it. Two hours later is the same day, so a difference in the
        // session must come from the restoring.
        m_server->freezeClock(sent.addSecs(2 * 3600).toSecsSinceEpoch());
        QVERIFY(m_server->start());
        m_nam = std::make_unique<QNetworkAccessManager>();
        state = std::make_unique<DemoState>(folder.path());
        QVERIFY2(state->open(m_server->now(), &error), qPrintable(error));
        // The two are the registration and the upload. The sign-ins and the request for a
        // signature also succeeded, but they did not change the samples.
        QCOMPARE(state->restore(*m_server), 2);
        QVERIFY(m_server->withData([](SampleData &data) {
            return data.userByEmail("rina.kusuma@bpr-sumber-rejeki.test") != nullptr;
        }));
        const std::optional<CreditReportSession> after = m_server->withData(sessionOf);
        QVERIFY(after);
        QCOMPARE(after->id, before->id);
        // The session keeps the moment it was sent, although it was answered again two hours
        // later. The ids must be the same too, because an app that was open during the restart
        // still holds them.
        QCOMPARE(after->createdAt, before->createdAt);
        QCOMPARE(after->files.size(), before->files.size());
        QCOMPARE(after->files.value(0).fileId, before->files.value(0).fileId);
    }

    // A single KTP check (the card read, the selfie compared, the result sent) is kept with
    // its photos: after a restart it is listed with its result under its own reference,
    // though sample checks made since are numbered around it. The sign-in of before holds:
    // its token is accepted and its refresh token rotates, while a session signed out stays
    // out; the key that signs them is readable by the owner alone.
    void demoKtpCheckOutlivesARestart()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile card(QDir(QStringLiteral(SAMPLE_CARDS_DIR)).filePath("ktp_bambang_sutrisno.png"));
        QVERIFY(card.open(QIODevice::ReadOnly));
        const QByteArray picture = card.readAll();
        const QByteArray selfie = QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(900, 's');
        // 10:00 on a Monday in Jakarta; the restart comes the next day at noon.
        const QDateTime sent(QDate(2026, 12, 14), QTime(3, 0), Qt::UTC);
        const QDateTime restarted = sent.addSecs(26 * 3600);
        m_server->freezeClock(sent.toSecsSinceEpoch());
        // Two days, so that the token issued now is still within its time after the restart 26
        // hours later. A refusal then would mean that the sessions were not kept.
        m_server->setTokenLifetime(2 * 24 * 3600);
        auto state = std::make_unique<DemoState>(folder.path());
        QString error;
        QVERIFY2(state->open(m_server->now(), &error), qPrintable(error));
        // Keeps the key and the sessions in the folder. It has to be called before the first
        // sign-in, since a token signed with another key would not be accepted after the restart.
        QVERIFY2(state->keepSessions(*m_server, &error), qPrintable(error));
        QCOMPARE(state->restore(*m_server), 0);
        m_server->keepJournal(state->journal());

        const QJsonObject session = signIn(kAdmin, m_server->samplePassword()).data();
        const QString token = session.value("accessToken").toString();
        // A second user signs in and out before the restart. The token has not run out, so its
        // refusal afterwards must come from the kept record of the sign-out.
        const QString signedOut = accessTokenOf(kStaff);
        QCOMPARE(send("POST", "/logout", {}, signedOut).status, 200);
        auto headers = serviceHeaders(token, "VERIFIKASI_KTP");
        const auto [bizId, userId] = m_server->withData([](SampleData &data) {
            return std::pair(data.bank.bizId, data.userByEmail(kAdmin)->userId);
        });
        const Answer ocr = readKtp(token, headers, picture, "ktp.png", "image/png");
        QCOMPARE(ocr.status, 201);
        const QString id = ocr.json().value("id").toString();
        QCOMPARE(ocr.json().value("name").toString(), QString("BAMBANG SUTRISNO"));
        auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        // Name, file name, type and content of each part. The id is a text field and has neither
        // file name nor type; the loop leaves both out of the headers when they are empty.
        const QList<std::tuple<QByteArray, QByteArray, QByteArray, QByteArray>> parts{
            {"verificationId", {}, {}, id.toUtf8()},
            {"ktpImage", "ktp.png", "image/png", picture},
            {"selfieImage", "selfie.jpg", "image/jpeg", selfie}};
        for (const auto &[name, fileName, type, body] : parts) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           "form-data; name=\"" + name + "\"" +
                               (fileName.isEmpty() ? "" : "; filename=\"" + fileName + "\""));
            if (!type.isEmpty())
                part.setHeader(QNetworkRequest::ContentTypeHeader, type);
            part.setBody(body);
            form->append(part);
        }
        QNetworkRequest compare(QUrl(m_server->baseUrl() + "face-compare"));
        compare.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        for (const auto &[name, value] : headers)
            compare.setRawHeader(name, value);
        QNetworkReply *compared = m_nam->post(compare, form);
        form->setParent(compared);
        // The comparison of the faces must be done before the verification in this test, as in the
        // app's order of steps. Its photos are needed again after the restart, so the same bytes
        // are used there for comparison.
        QCOMPARE(finish(compared).status, 200);
        const Answer verified = finish(begin("POST",
                                             "/identity-verification/verify",
                                             {{"bizId", bizId},
                                              {"verificationId", id},
                                              {"userId", userId},
                                              {"nik", ocr.json().value("nik")},
                                              {"name", ocr.json().value("name")},
                                              {"dob", ocr.json().value("birthDate")}},
                                             token,
                                             headers));
        QCOMPARE(verified.status, 200);
        QCOMPARE(verified.json().value("payload").toObject().value("status").toInt(), 2);

        // A new server, its clock a day on, on the same folder.
        m_nam.reset();
        m_server = std::make_unique<SubstituteBackend>();
        // The sequence for a server with sessions: set the clock, open the folder, take over key
        // and sessions, start, then restore the work. The sessions are in place before the first
        // request can arrive.
        m_server->freezeClock(restarted.toSecsSinceEpoch());
        state = std::make_unique<DemoState>(folder.path());
        QVERIFY2(state->open(m_server->now(), &error), qPrintable(error));
        QVERIFY2(state->keepSessions(*m_server, &error), qPrintable(error));
        QVERIFY(m_server->start());
        m_nam = std::make_unique<QNetworkAccessManager>();
        // Three requests changed the samples: the reading of the card, the comparison of the faces
        // and the verification. The sign-out belongs to the sessions and is not counted.
        QCOMPARE(state->restore(*m_server), 3);
        m_server->keepJournal(state->journal());
        // Samples sent after the check came with the new day.
        QVERIFY(m_server->withData([&](SampleData &data) {
            return std::any_of(data.idChecks.checks.cbegin(),
                               data.idChecks.checks.cend(),
                               [&](const IdCheckRecord &check) {
                                   return QDateTime::fromString(
                                              check.detail.value("createdAt").toString(),
                                              Qt::ISODateWithMs) > sent.addSecs(60);
                               });
        }));

        QCOMPARE(send("GET", "/mastercode/bank", {}, signedOut).status, 401);
        // The service headers are fetched again with the old access token, which shows that the
        // new server accepts it.
        headers = serviceHeaders(token, "VERIFIKASI_KTP");
        const Answer list = sendWith(
            "GET",
            QStringLiteral("/identity-verification/list?bizId=%1&page=1&pageSize=10&search=%2")
                .arg(bizId, id),
            token,
            headers);
        QCOMPARE(list.status, 200);
        const QJsonArray rows = list.json().value("payload").toObject().value("data").toArray();
        // The search by reference must find exactly one row. Two would mean that a sample was
        // given the same number as the restored check.
        QCOMPARE(rows.size(), 1);
        const QJsonObject row = rows.first().toObject();
        QCOMPARE(row.value("noRef").toString(), id);
        QCOMPARE(row.value("namaLengkap").toString(), QString("BAMBANG SUTRISNO"));
        QCOMPARE(row.value("status").toInt(), 2);
        const QJsonObject detail =
            sendWith("GET", "/identity-verification/detail?verificationId=" + id, token, headers)
                .json()
                .value("payload")
                .toObject();
        QCOMPARE(detail.value("verificationResult").toString(), QString("MATCH"));
        // Both photos have to come back byte for byte, so they were kept with the requests and not
        // replaced by a drawn card.
        for (const auto &[key, photo] :
             {std::pair("ktpImageUrl", picture), {"selfieImageUrl", selfie}}) {
            const QString url = detail.value(key).toString();
            QVERIFY2(url.startsWith(m_server->baseUrl()), key);
            QCOMPARE(send("GET", "/" + url.mid(m_server->baseUrl().size())).body, photo);
        }
        const Answer renewed =
            send("POST", "/refresh-token", {{"refreshToken", session.value("refreshToken")}});
        QCOMPARE(renewed.status, 200);

        // The key and the sessions are the owner's alone, and no token is kept in the clear.
        constexpr auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        const QDir kept(folder.path());
        for (const QString &name :
             {QString("."), QString("signing-key"), QString("sessions.json")}) {
            const QFileInfo info(kept.filePath(name));
            QVERIFY2(info.exists(), qPrintable(name));
            QVERIFY2(!(info.permissions() & others), qPrintable(name));
        }
        QFile sessions(kept.filePath("sessions.json"));
        QVERIFY(sessions.open(QIODevice::ReadOnly));
        // Looks for the newest refresh token, the one just issued, which the server has to
        // recognise later without having written it down as it is.
        QVERIFY(!sessions.readAll().contains(
            renewed.data().value("refreshToken").toString().toLatin1()));
    }

    // What the app holds from the server outlives its restart as the sign-in does: each
    // service's signature and token issued before it open that service's first page after
    // it, on a new server over the same folder; a password reset before it holds after it,
    // and a reset code sent before it resets the password after it. A pair never issued is
    // still refused, and the kept file is the owner's alone.
    void demoIssuedCredentialsOutliveARestart()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDateTime sent(QDate(2026, 12, 14), QTime(3, 0), Qt::UTC);
        m_server->freezeClock(sent.toSecsSinceEpoch());
        auto state = std::make_unique<DemoState>(folder.path());
        QString error;
        QVERIFY2(state->open(m_server->now(), &error), qPrintable(error));
        QVERIFY2(state->keepSessions(*m_server, &error), qPrintable(error));
        m_server->keepJournal(state->journal());

        const QString token = accessTokenOf(kAdmin);
        const QString bizId = m_server->withData([](SampleData &data) { return data.bank.bizId; });
        // The first read of each service's pages, by the app code its credential is for.
        const QList<QPair<QString, QString>> reads{
            {"VERIFIKASI_KTP", "/identity-verification/list?bizId=%1&page=1&pageSize=10"},
            {"VERIFIKASI_NPWP", "/npwp-verification/list?bizId=%1&page=1&pageSize=7"},
            {"SLIK", "/slik/list?bizId=%1&page=1"},
            {"ANALISA_SKOR_KREDIT_PEFINDO", "/pefindo/list?bizId=%1&page=1"},
            {"ANALISA_MUTASI_REKENING", "/bank-statement/list?bizId=%1&page=1"},
            {"LBBPR", "/lbbpr/list?bizId=%1&page=1&pageSize=6"}};
        // The headers are kept as an app would hold them in memory. The same values are sent after
        // the restart without asking for new ones.
        QHash<QString, QList<QPair<QByteArray, QByteArray>>> held;
        for (const auto &[appCode, path] : reads) {
            held.insert(appCode, serviceHeaders(token, appCode));
            QCOMPARE(sendWith("GET", path.arg(bizId), token, held.value(appCode)).status, 200);
        }
        // Returns the code now pending, or an empty text if the request failed. It is read from
        // the data because the reply does not give it away.
        const auto resetCode = [&] {
            const Answer asked = send("POST", "/forgot-password", {{"email", kStaff}});
            return asked.status == 200 ? m_server->withData([](SampleData &data) {
                return data.pendingResetCodes.value(kStaff);
            })
                                       : QString();
        };
        const auto reset = [&](const QString &code, const QString &password) {
            return send("POST",
                        "/reset-password",
                        {{"email", kStaff},
                         {"otp", code},
                         {"password", password},
                         {"password_confirm", password}})
                .status;
        };
        // Two states are left for the restart: a password already changed, and a new code that has
        // been sent but not used. Both must still hold afterwards, and each is tried below.
        QCOMPARE(reset(resetCode(), "Baru-Sandi-9"), 200);
        const QString pendingCode = resetCode();
        QVERIFY(!pendingCode.isEmpty());

        // A new server on the same folder, ten minutes later.
        m_nam.reset();
        m_server = std::make_unique<SubstituteBackend>();
        // Ten minutes is little enough that the bearer from before is used again without a new
        // sign-in. The key is taken over by keepSessions before the server starts.
        m_server->freezeClock(sent.addSecs(600).toSecsSinceEpoch());
        state = std::make_unique<DemoState>(folder.path());
        QVERIFY2(state->open(m_server->now(), &error), qPrintable(error));
        QVERIFY2(state->keepSessions(*m_server, &error), qPrintable(error));
        QVERIFY(m_server->start());
        m_nam = std::make_unique<QNetworkAccessManager>();
        state->restore(*m_server);
        m_server->keepJournal(state->journal());

        for (const auto &[appCode, path] : reads) {
            const Answer answer = sendWith("GET", path.arg(bizId), token, held.value(appCode));
            QVERIFY2(answer.status == 200,
                     qPrintable(appCode + ": " + QString::number(answer.status)));
        }
        // Changes the signature and leaves the token and the app id as issued. Being refused shows
        // that the new server compares with the kept values and does not accept whatever comes
        // first.
        auto forged = held.value("SLIK");
        forged[0].second = "not-issued";
        QCOMPARE(sendWith("GET", reads.at(2).second.arg(bizId), token, forged).status, 401);
        QCOMPARE(signIn(kStaff, "Baru-Sandi-9").status, 200);
        QCOMPARE(reset(pendingCode, "Lain-Sandi-7"), 200);

        const QFileInfo kept(QDir(folder.path()).filePath("issued.json"));
        QVERIFY(kept.exists());
        // Removes the rights to read and write of the owner and of the current user; nothing may
        // be left. That also excludes the right to execute, unlike the check in
        // demoKtpCheckOutlivesARestart, which looks at group and others alone.
        QCOMPARE(kept.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::Permissions());
    }

    // A kept demo left running into a new month brings its report periods and bill to the
    // new month, with the work done kept; the same day rolls nothing.
    void demoRollsIntoANewMonth()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // 23:30 on New Year's Eve in Jakarta.
        const QDateTime evening(QDate(2026, 12, 31), QTime(16, 30), Qt::UTC);
        // 16:30 UTC is 23:30 in Jakarta, the last half hour of the month there. The clock is set
        // before open, so the state starts in the old month.
        m_server->freezeClock(evening.toSecsSinceEpoch());
        DemoState state(folder.path());
        QString error;
        QVERIFY2(state.open(m_server->now(), &error), qPrintable(error));
        state.restore(*m_server);
        m_server->keepJournal(state.journal());
        const QJsonObject newUser{{"userEmail", "yoga@bpr-sumber-rejeki.test"},
                                  {"userName", "Yoga Pratama"},
                                  {"roleCode", "USER"},
                                  {"appIds", QJsonArray()}};
        QCOMPARE(send("POST", "/cms/users/register", newUser, accessTokenOf(kAdmin)).status, 201);
        // The newest period stands first. value(0) gives an empty object if there is none, which
        // leads to an invalid date and fails the comparison.
        const auto newestPeriod = [](SampleData &data) {
            const QJsonObject period = data.lbbpr.periods.value(0);
            return QDate(period.value("year").toInt(), period.value("month").toInt(), 1);
        };
        // In the last hour of a month, that month is not closed yet, so the newest report period
        // is the one before it. Rolling over at this point must change nothing and return false.
        QCOMPARE(m_server->withData(newestPeriod), QDate(2026, 11, 1));
        QVERIFY(!state.rollOver(*m_server));

        // An hour later it is 00:30 in Jakarta but still 17:30 UTC on the old day. The roll must
        // happen all the same, so the month turns by Jakarta's date and not by UTC.
        m_server->freezeClock(evening.addSecs(3600).toSecsSinceEpoch());
        QVERIFY(state.rollOver(*m_server));
        QCOMPARE(m_server->withData(newestPeriod), QDate(2026, 12, 1));
        m_server->withData([](SampleData &data) {
            // The user registered before the roll must still be there, since the samples are laid
            // down again and the kept work is answered on top. The month just closed must have its
            // invoice.
            QVERIFY(data.userByEmail("yoga@bpr-sumber-rejeki.test"));
            QVERIFY(std::any_of(data.billing.invoices.cbegin(),
                                data.billing.invoices.cend(),
                                [](const InvoiceSample &invoice) {
                                    return invoice.period.startsWith(QLatin1String("2026-12"));
                                }));
        });
        // A second call in the same month has nothing to do and returns false, so it can be called
        // repeatedly while the demo runs.
        QVERIFY(!state.rollOver(*m_server));
    }

    void persistentSwitchUntilReset()
    {
        // Two failures in a row show that always() keeps the switch in place. Another route
        // answers as usual meanwhile, and reset() on the switches brings the first route back
        // without a new server.
        m_server->switches().set(
            "GET", "/mastercode/bank", FailureSwitch::withStatus(500).always());
        const QString token = accessTokenOf(kAdmin);
        QCOMPARE(send("GET", "/mastercode/bank", {}, token).status, 500);
        QCOMPARE(send("GET", "/mastercode/bank", {}, token).status, 500);
        QCOMPARE(send("GET", "/utils/dropdown-prov?country=ID", {}, token).status, 200);
        m_server->switches().reset();
        QCOMPARE(send("GET", "/mastercode/bank", {}, token).status, 200);
    }

    void delaySwitch()
    {
        // The switch delays one answer and changes nothing else: the route still judges the body,
        // which is an object and not an array, and says "0". The time is taken on the client's
        // side, so the whole trip must last at least as long as the delay.
        m_server->switches().set("POST", "/track", FailureSwitch::delay(300));
        QElapsedTimer timer;
        timer.start();
        const Answer answer = send("POST", "/track", {{"not", "an array"}});
        QVERIFY(timer.elapsed() >= 300);
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, "0");
    }

    // Held: logged at once, answered as usual only once the test lets go;
    // a request that comes after a release waits for the next one.
    void heldSwitch()
    {
        // The switch stays on for both requests. QTRY_COMPARE runs the event loop while it waits,
        // which the first request needs in order to leave this process at all.
        m_server->switches().set("POST", "/track", FailureSwitch::held().always());
        QNetworkReply *first = begin("POST", "/track", {{"not", "an array"}});
        QTRY_COMPARE(m_server->heldCount(), 1);
        QCOMPARE(m_server->log().count("POST", "/track"), 1);
        QVERIFY(!first->isFinished());
        m_server->releaseHeld();
        const Answer answered = finish(first);
        QCOMPARE(answered.status, 200);
        QCOMPARE(answered.body, "0");

        QNetworkReply *second = begin("POST", "/track", {{"not", "an array"}});
        QTRY_COMPARE(m_server->heldCount(), 1);
        // Resetting the switches does not let go of a request that is already held; releaseHeld is
        // still needed for it. Afterwards no held request may remain.
        m_server->switches().reset();
        m_server->releaseHeld();
        QCOMPARE(finish(second).status, 200);
        QCOMPARE(m_server->heldCount(), 0);
    }

    void dropSwitch()
    {
        // The connection is closed without an answer, so the client sees status 0 and a closed
        // remote. The log still has the request, with 0 as its status.
        m_server->switches().set("POST", "/login", FailureSwitch::drop().always());
        const Answer answer = send("POST", "/login", {{"email", kAdmin}});
        QCOMPARE(answer.status, 0);
        QCOMPARE(answer.error, QNetworkReply::RemoteHostClosedError);
        QCOMPARE(m_server->log().last("POST", "/login")->responseStatus, 0);
    }

    // The request is sent on, unchanged, to a port where nothing listens: a
    // client that follows it gets no answer.
    void unreachableSwitch()
    {
        // The redirect is a 307, which tells the client to repeat the same method and body at the
        // new address. The manager follows it by itself, so the test sees the refused connection
        // and not the redirect; the log is where the 307 can be found.
        m_server->switches().set("POST", "/login", FailureSwitch::unreachable());
        const Answer answer = send("POST", "/login", {{"email", kAdmin}});
        QCOMPARE(answer.error, QNetworkReply::ConnectionRefusedError);
        QCOMPARE(answer.body, QByteArray());
        // On a busy machine a second, bodiless POST has been logged after
        // the redirect (answered 400): the answer to check is the switch's.
        QStringList statuses;
        for (const RecordedRequest &request : m_server->log().find("POST", "/login"))
            statuses << QString::number(request.responseStatus);
        QVERIFY2(statuses.contains(QStringLiteral("307")), qPrintable(statuses.join(u' ')));
    }

    void noAnswerSwitch()
    {
        // The server keeps the connection open for the given time and then ends it without an
        // answer. The lower limit on the time shows that the client was kept waiting; the kind of
        // error is left open.
        m_server->switches().set("GET", "/forwarder", FailureSwitch::noAnswer(400).always());
        QElapsedTimer timer;
        timer.start();
        const Answer answer = send("GET", "/forwarder?appId=x&token=y");
        QVERIFY(timer.elapsed() >= 400);
        QCOMPARE(answer.status, 0);
        QVERIFY(answer.error != QNetworkReply::NoError);
    }

    // An answer cut short announces its whole length and sends the bytes
    // before the cut, no more: a client can tell it from a whole one.
    void cutShortSwitch()
    {
        // Announces 200 KiB and sends 70 KiB. The reply is read directly and not through finish,
        // because Answer does not keep the announced length.
        m_server->switches().set(
            "GET", "/forwarder", FailureSwitch::cutShort(200 * 1024, 70 * 1024).always());
        QNetworkReply *reply = begin("GET", "/forwarder");
        // A reply that has not finished in time gives -1, which cannot be mistaken for a length,
        // so the comparison below fails with a clear value.
        const qint64 announced =
            QTest::qWaitFor([reply] { return reply->isFinished(); }, 15000)
                ? reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()
                : -1;
        QCOMPARE(announced, 200 * 1024);
        QCOMPARE(reply->readAll().size(), 70 * 1024);
        reply->deleteLater();
    }

    // A hanging request must not hold up the test that stops the server.
    void stopEndsAHangingRequest()
    {
        // The request would hang for 60 seconds. Stopping must take less than 3, so the server has
        // to end it and not wait for it. The log is asked first, to be sure that the request has
        // reached the server.
        m_server->switches().set("GET", "/forwarder", FailureSwitch::noAnswer(60000));
        QNetworkReply *reply = begin("GET", "/forwarder");
        QTRY_COMPARE(m_server->log().count("GET", "/forwarder"), 1);
        QElapsedTimer timer;
        timer.start();
        m_server->stop();
        QVERIFY2(timer.elapsed() < 3000, QByteArray::number(timer.elapsed()));
        // Collected after the stop: the client's side must have ended as well, without a status.
        QCOMPARE(finish(reply).status, 0);
    }

    void requestLogKeepsQueryAndHeaders()
    {
        const QString token = accessTokenOf(kAdmin);
        // The sign-in for the token is in the log too. Clearing it leaves the one request that the
        // test is about.
        m_server->log().clear();
        finish(begin("GET",
                     "/utils/dropdown-kecamatan?prov=31&kota=A%26B%20C+D",
                     {},
                     token,
                     {{"x-device-id", "device-1"}, {"x-product-id", ""}, {"tc-x-token", "a%2Bb"}}));

        // The query is kept twice: as it was sent, with its escapes, and split into decoded pairs.
        // In the pairs %26 is an ampersand, and both %20 and the plus sign become a space, so
        // "A%26B%20C+D" reads "A&B C D".
        const QList<RecordedRequest> entries = m_server->log().all();
        QCOMPARE(entries.size(), 1);
        const RecordedRequest &entry = entries.first();
        QCOMPARE(entry.method, "GET");
        QCOMPARE(entry.path, "/utils/dropdown-kecamatan");
        QCOMPARE(entry.query, "prov=31&kota=A%26B%20C+D");
        QCOMPARE(entry.queryItems,
                 (QList<QPair<QString, QString>>{{"prov", "31"}, {"kota", "A&B C D"}}));
        // Header names are looked up without regard to case. The user id comes from the bearer and
        // not from a header of the request. The last check makes sure that variables of the
        // server's environment are not listed as headers.
        QCOMPARE(entry.header("X-Device-Id"), "device-1");
        QVERIFY(entry.hasHeader("x-product-id"));      // empty values are headers too
        QCOMPARE(entry.header("tc-x-token"), "a%2Bb"); // as sent, not decoded
        QCOMPARE(entry.bearerToken(), token.toLatin1());
        QCOMPARE(entry.userId, "user-admin-01");
        QCOMPARE(entry.responseStatus, 200);
        QVERIFY(!entry.hasHeader("REMOTE_ADDR"));
    }

    void requestLogKeepsJsonBody()
    {
        send("POST", "/login", {{"email", kAdmin}, {"password", "x"}});
        // Copied out of the log, since last() gives access to an entry that the log owns. A small
        // body like this is kept whole, so its size and its digest can be checked against the kept
        // bytes.
        const RecordedRequest entry = *m_server->log().last("POST", "/login");
        QCOMPARE(entry.json().value("email").toString(), kAdmin);
        QCOMPARE(entry.bodySize, entry.body.size());
        QCOMPARE(entry.bodySha256,
                 QCryptographicHash::hash(entry.body, QCryptographicHash::Sha256).toHex());
        QVERIFY(!entry.multipart);
    }

    // File parts are counted and digested, never kept; text fields keep their content.
    void requestLogKeepsMultipartParts()
    {
        QTemporaryFile file;
        QVERIFY(file.open());
        QByteArray chunk(64 * 1024, Qt::Uninitialized);
        QCryptographicHash digest(QCryptographicHash::Sha256);
        // 48 blocks of 64 KiB make 3 MiB. The digest is fed the same blocks while they are
        // written, so the expected value does not depend on reading the file again. The filling
        // letter changes from block to block, so lost or swapped blocks would show.
        for (int i = 0; i < 48; ++i) { // 3 MiB, over the kept-body cap
            chunk.fill(char('a' + i % 26));
            file.write(chunk);
            digest.addData(chunk);
        }
        // Writing has left the position at the end; without going back, the upload would send
        // nothing. The file has to stay open until finish returns, because the form reads from it
        // while it sends.
        QVERIFY(file.seek(0));

        auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart field;
        field.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"password\"");
        field.setBody("pdf-secret");
        QHttpPart upload;
        upload.setHeader(QNetworkRequest::ContentDispositionHeader,
                         "form-data; name=\"file\"; filename=\"mutasi.pdf\"");
        upload.setHeader(QNetworkRequest::ContentTypeHeader, "application/pdf");
        upload.setBodyDevice(&file);
        form->append(field);
        form->append(upload);
        QNetworkReply *reply =
            m_nam->post(QNetworkRequest(QUrl(m_server->baseUrl() + "upload-sink")), form);
        form->setParent(reply);
        const Answer answer = finish(reply);
        QCOMPARE(answer.status, 200);

        const RecordedRequest entry = *m_server->log().last("POST", "/upload-sink");
        QVERIFY(entry.multipart);
        // The body as a whole is larger than the file by the boundaries, the part headers and the
        // text field. None of its bytes are kept for a multipart request; the parts hold what is
        // needed.
        QVERIFY(entry.bodySize > file.size());
        QVERIFY(entry.body.isEmpty());
        QCOMPARE(entry.parts.size(), 2);
        QCOMPARE(entry.part("password")->content, "pdf-secret");
        // Name, type, size and digest of a file are kept and its content is not, whereas the text
        // field above has its content. The reply below reports the same size and digest, with the
        // file second because it was appended second.
        const RecordedPart *part = entry.part("file");
        QCOMPARE(part->fileName, "mutasi.pdf");
        QCOMPARE(part->contentType, "application/pdf");
        QCOMPARE(part->size, file.size());
        QCOMPARE(part->sha256, digest.result().toHex());
        QVERIFY(part->content.isEmpty());

        const QJsonArray reported = answer.json().value("parts").toArray();
        QCOMPARE(reported.size(), 2);
        QCOMPARE(reported.at(1).toObject().value("size").toInteger(), file.size());
        QCOMPARE(reported.at(1).toObject().value("sha256").toString().toLatin1(),
                 digest.result().toHex());
    }

    void largePlainBodyKeepsOnlyItsHead()
    {
        // 4096 bytes over the limit, so the cut is visible. Size and digest must describe the
        // whole body, which means that they are computed while it arrives and not from the part
        // that was kept.
        const QByteArray body(RecordedRequest::kKeptBodyBytes + 4096, 'z');
        QNetworkRequest request(QUrl(m_server->baseUrl() + "upload-sink"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
        QCOMPARE(finish(m_nam->put(request, body)).status, 200);
        const RecordedRequest entry = *m_server->log().last("PUT", "/upload-sink");
        QCOMPARE(entry.bodySize, body.size());
        QCOMPARE(entry.body.size(), RecordedRequest::kKeptBodyBytes);
        QCOMPARE(entry.bodySha256,
                 QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
    }

    void brokenMultipartIsABadRequest()
    {
        QNetworkRequest request(QUrl(m_server->baseUrl() + "upload-sink"));
        // The header is set raw to fix the boundary, so the body can be written by hand to match
        // it.
        request.setRawHeader("Content-Type", "multipart/form-data; boundary=XX");
        const QByteArray unterminated =
            "--XX\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nb";
        // Without the closing boundary the server cannot know whether the part is complete, and
        // refuses it. With the end added, the same bytes are accepted. The log entry looked at
        // afterwards is the second one, as last() gives the newest.
        QCOMPARE(finish(m_nam->post(request, unterminated)).status, 400);
        QCOMPARE(finish(m_nam->post(request, unterminated + "\r\n--XX--\r\n")).status, 200);
        QCOMPARE(m_server->log().last("POST", "/upload-sink")->part("a")->content, "b");
    }

    void unknownPathIsLoggedAnd404()
    {
        // Sent without a bearer, so the path is judged before the sign-in: an unknown route gives
        // 404 and not 401. It is logged all the same, which lets a test find out that a client
        // called something unexpected.
        const Answer answer = send("DELETE", "/no/such/path");
        QCOMPARE(answer.status, 404);
        QVERIFY(answer.code().contains("404"));
        QCOMPARE(m_server->log().count("DELETE", "/no/such/path"), 1);
    }

    // With a certificate the same routes answer over https, a body of several TLS
    // records and a second request on the kept connection alike; plain http to that
    // port gets no answer.
    void servesHttps()
    {
        // Made in this function and kept until its end, since the options refer to its files. The
        // trust is added for this process before the first connection, or the client would refuse
        // the certificate.
        const TestCertificates certificates;
        QVERIFY2(certificates.isReady(), qPrintable(certificates.error()));
        certificates.trustInThisProcess();
        SubstituteBackend::Options options;
        options.tlsCertificateFile = certificates.certificateFile(TestCertificates::Server::Valid);
        options.tlsKeyFile = certificates.keyFile();
        m_server = std::make_unique<SubstituteBackend>(options);
        QVERIFY(m_server->start());
        QVERIFY(m_server->baseUrl().startsWith(QLatin1String("https://")));

        // A TLS record carries at most 16 KiB, so the body is spread over many of them; the odd 17
        // bytes keep it from ending on a record boundary. Size and digest in the reply show that
        // it was put together completely.
        const QByteArray body(3 * 1024 * 1024 + 17, 'q');
        QNetworkRequest request(QUrl(m_server->baseUrl() + "upload-sink"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
        const Answer answer = finish(m_nam->put(request, body));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.json().value("bodySize").toInteger(), body.size());
        QCOMPARE(answer.json().value("sha256").toString().toLatin1(),
                 QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
        QCOMPARE(send("DELETE", "/no/such/path").status, 404);

        QString plain = m_server->baseUrl();
        // Replaces the first five characters, "https", by "http" and keeps host and port. The
        // server must not answer a plain request there, so the client ends with an error and
        // without a status.
        plain.replace(0, 5, QStringLiteral("http"));
        const Answer refused = finish(m_nam->get(QNetworkRequest(QUrl(plain + "upload-sink"))));
        QCOMPARE(refused.status, 0);
        QVERIFY(refused.error != QNetworkReply::NoError);
    }
};

// Runs the test with an application object that has no user interface, so no display is needed.
// The class is declared in this source file, which is why the output of moc has to be included
// below it.
QTEST_GUILESS_MAIN(TestSubstituteBackend)
#include "tst_substitute_backend.moc"
