/*
 * Checks that request logging hides secrets and leaves the rest readable, first piece by piece and
 * then over a whole session. The table-driven tests hand names, header values, URLs and bodies
 * straight to the static functions of ApiRequestLogger; each _data slot fills the rows that the
 * slot of the same name then fetches one at a time. The last test sends real requests through two
 * API clients to a local server and searches the collected log for the secret strings. There a
 * reply has to be set before the request that needs it, as waitFor runs the request to its end.
 */
#include "data/api/client/api_client_talvyn_connect_marketplace.h"
#include "data/api/client/api_client_talvyn_connect_slik.h"
#include "data/api/client/api_request_logger.h"
#include "support/client_test_environment.h"
#include "support/local_http_server.h"

#include <QJsonDocument>
#include <QTemporaryFile>
#include <QTest>

#include <memory>

class TestApiRequestLogger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs secretNames() once for each row added here, with the name as the row's label.
    // Letter case must not matter, and a secret word may be one part of a longer name, as in
    // newPassword, password_confirm or token-expired.
    void secretNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("secret");
        for (const char *name : {"password",
                                 "password_confirm",
                                 "newPassword",
                                 "pdfPassword",
                                 "accessToken",
                                 "refreshToken",
                                 "nextAuthToken",
                                 "token",
                                 "TOKEN",
                                 "token-expired",
                                 "otp",
                                 "OTP",
                                 "signature",
                                 "Signature",
                                 "authorization",
                                 "pass",
                                 "Pass",
                                 "signed",
                                 "Signed"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        // The near misses among these must stay readable: signedAt, otpCode, passport and bypass
        // contain signed, otp or pass from the list above, so a plain substring search would
        // wrongly hide them.
        for (const char *name : {"email",
                                 "appId",
                                 "signedAt",
                                 "original",
                                 "userName",
                                 "otpCode",
                                 "passport",
                                 "bypass"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
    }
    void secretNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, secret);
        QCOMPARE(ApiRequestLogger::isSecretName(name), secret);
    }

    void headers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("masked");
        // clang-format off
        QTest::newRow("bearer")          << "authorization" << "Bearer x" << true;
        // Header names are matched in any letter case: this one has capitals, the next is all in
        // small letters.
        QTest::newRow("signature")       << "TC-X-Signature" << "s" << true;
        QTest::newRow("service token")   << "tc-x-token" << "t" << true;
        QTest::newRow("cookie sent")     << "Cookie" << "tc_lb=abc" << true;
        QTest::newRow("cookie set")      << "set-cookie" << "tc_lb=abc; Path=/; HttpOnly" << true;
        QTest::newRow("app id")          << "app-id" << "a" << false;
        QTest::newRow("device id")       << "x-device-id" << "d" << false;
        // Contains the word cookie but is neither Cookie nor Set-Cookie, so its value is kept.
        QTest::newRow("cookie-like name") << "x-cookie-policy" << "strict" << false;
        // clang-format on
    }
    void headers()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, masked);
        // The whole value gives way to the mask, so "Bearer x" does not even keep its scheme word.
        QCOMPARE(ApiRequestLogger::maskHeaderValue(name, value),
                 masked ? ApiRequestLogger::mask() : value);
    }

    void urls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::newRow("forwarder token") << "http://h/forwarder?appId=a&token=eyJ.x.y"
                                         << "http://h/forwarder?appId=a&token=***";
        QTest::newRow("any case, fragment kept") << "http://h/x?Password=p&q=1#f"
                                                 << "http://h/x?Password=***&q=1#f";
        // %77 is the letter w, so the name is password once decoded. It has to be decoded for the
        // check yet written back as it came, and a second secret in the same query is masked too.
        QTest::newRow("encoded name") << "http://h/x?pass%77ord=p&otp=1"
                                      << "http://h/x?pass%77ord=***&otp=***";
        QTest::newRow("total-assets access value")
            << "http://h/lbbpr/total-assets?pass=0123456789&officeCode=1&bankCode=600001"
            << "http://h/lbbpr/total-assets?pass=***&officeCode=1&bankCode=600001";
        QTest::newRow("no query") << "http://h/login"
                                  << "http://h/login";
        // Without an equals sign there is no value to hide, so no mask may be added after the
        // name.
        QTest::newRow("parameter without value") << "http://h/x?token&a=1"
                                                 << "http://h/x?token&a=1";
    }
    void urls()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(ApiRequestLogger::maskUrl(url), expected);
    }

    void bodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("kept");
        // Secrets sit at the top, in a nested object and in an object inside an array. The otp is
        // a number and Signature holds an object, so values other than strings must be masked too:
        // s1 has to vanish although its own key, v, is harmless.
        QTest::newRow("JSON at any depth")
            << QByteArray(
                   R"({"email":"a@b.c","password":"p1","data":{"accessToken":"at1","user":{"userName":"Ani"},)"
                   R"("apps":[{"refreshToken":"rt1"}]},"otp":123456,"Signature":{"v":"s1"}})")
            << "application/json" << QStringList{"p1", "at1", "rt1", "123456", "s1"}
            << QStringList{"a@b.c", "Ani"};
        // The content type is empty, so the body has to be judged by its content, and its top
        // level is an array instead of an object.
        QTest::newRow("JSON array") << QByteArray(R"([{"nextAuthToken":"n1"},{"name":"x"}])") << ""
                                    << QStringList{"n1"} << QStringList{"x"};
        // The charset after the content type must not hinder the masking. Values are looked for in
        // their encoded form: p%26w must be gone, while a%40b stays as it was sent.
        QTest::newRow("form fields") << QByteArray("email=a%40b&password=p%26w&password_confirm=p2")
                                     << "application/x-www-form-urlencoded; charset=utf-8"
                                     << QStringList{"p%26w", "p2"} << QStringList{"a%40b"};
        // The text ends inside the value of accessToken, with no closing quote, so it cannot be
        // parsed as JSON; at1 must be hidden all the same.
        QTest::newRow("cut JSON")
            << QByteArray("{\"user\":\"u\",\"password\":\"p1\",\"accessToken\":\"at1")
            << "application/json" << QStringList{"p1", "at1"} << QStringList{"u"};
        QTest::newRow("text with pairs")
            << QByteArray("error for token=abc1 and otp=9911, user=u") << "text/plain"
            << QStringList{"abc1", "9911"} << QStringList{"user=u"};
        // A list of megabytes is not read into objects to be masked: its
        // beginning is masked as text.
        QByteArray longList = R"({"accessToken":"at-long","data":[)";
        // Grows the body to at least 1 MiB, far beyond the 20 KiB that bodies() allows for the
        // masked text.
        while (longList.size() < 1024 * 1024)
            longList += R"({"name":"Ani","password":"p-9"},)";
        // The 1 fills the place after the last comma, so the body is valid JSON and its length is
        // what sets it apart from the first row.
        longList += "1]}";
        // The expected note gives the size of the full body, not of the masked beginning, so it is
        // built here, after the closing brackets were added.
        QTest::newRow("long JSON, beginning masked as text")
            << longList << "application/json" << QStringList{"at-long", "p-9"}
            << QStringList{"\"name\":\"Ani\"", QString("(%1 bytes in all)").arg(longList.size())};
        QTest::newRow("HTML untouched")
            << QByteArray("<html><body>Bad gateway</body></html>") << "text/html" << QStringList{}
            << QStringList{"<html><body>Bad gateway</body></html>"};
    }
    void bodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, contentType);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, kept);
        const QString masked = ApiRequestLogger::maskBody(body, contentType);
        // The limit is checked for each row, but the long list is the one that would exceed it if
        // the body were logged whole.
        QVERIFY2(masked.size() <= 20 * 1024, qPrintable(QString::number(masked.size())));
        for (const QString &secret : hidden)
            QVERIFY2(!masked.contains(secret), qPrintable(masked));
        for (const QString &plain : kept)
            QVERIFY2(masked.contains(plain), qPrintable(masked));
    }

    void multipartTextFields()
    {
        MultipartForm form;
        form.addText("pdfPassword", "pdf-pw-1").addText("period", "2024-01");
        // The path is not meant to exist: the description has to be made from the form's own data,
        // with the given file name, without reading the file.
        form.addFile("file", "/nonexistent/a.pdf", "a.pdf", "application/pdf");
        const QString text = ApiRequestLogger::describeForm(form);
        QVERIFY(!text.contains("pdf-pw-1"));
        QVERIFY(text.contains("pdfPassword: ***"));
        QVERIFY(text.contains("period: 2024-01"));
        QVERIFY(text.contains("\"a.pdf\""));
    }

    // The debug log of a sign-in, a refresh, a password reset, a service call and
    // a portal sign-in holds none of the secrets they carried.
    void wholeLogHoldsNoSecret()
    {
        // The server is declared first because locals are destroyed in reverse order: env, which
        // is built on it, goes before it.
        LocalHttpServer server;
        ClientTestEnvironment env(server);
        ClientTestEnvironment::clearStore();
        env.clearLog();
        // Each of these strings is sent or returned by a step below. They are long and unusual
        // enough not to turn up in the log by chance; a new step with a secret needs its value
        // added here.
        const QStringList secrets{"S3cret-pass!",
                                  "AT-sec-1",
                                  "RT-sec-1",
                                  "AT-sec-2",
                                  "RT-sec-2",
                                  "918273",
                                  "New-pass-9",
                                  "SIG-sec-1",
                                  "SVC-sec-1",
                                  "PDF-sec-1",
                                  "PORTAL-sec",
                                  "NEXT-sec",
                                  "SIGNED-sec-1"};

        auto &main = ApiClientTalvynConnectMarketplace::instance();
        server.setReply(
            "POST",
            "/login",
            {200,
             R"({"responseCode":"200","responseMessage":"ok","data":{"accessToken":"AT-sec-1",)"
             R"("refreshToken":"RT-sec-1","user":{"userName":"Ani"}}})"});
        QVERIFY(QCoro::waitFor(main.post("/login",
                                         QJsonObject{{"email", "ani@bank.id"},
                                                     {"password", "S3cret-pass!"},
                                                     {"appName", "talvyn-connect-windows"}}))
                    .ok);
        // The store was emptied at the start, so the token from the sign-in reply is put there
        // explicitly for the calls that follow.
        ClientTestEnvironment::storeAccessToken("AT-sec-1");

        server.setReply(
            "POST",
            "/refresh-token",
            {200,
             R"({"responseCode":"200","data":{"accessToken":"AT-sec-2","refreshToken":"RT-sec-2"}})"});
        // Secrets travel both ways here, the old pair in the request and the new pair in the
        // reply. The result is not checked, as the log is what counts.
        QCoro::waitFor(
            main.post("/refresh-token",
                      QJsonObject{{"accessToken", "AT-sec-1"}, {"refreshToken", "RT-sec-1"}}));

        // The refusal echoes the code and the new password two levels down, so the body of a
        // failed answer has to be masked as well.
        server.setReply("POST",
                        "/reset-password",
                        {422, R"({"context":{"body":{"otp":"918273","password":"New-pass-9"}}})"});
        QCoro::waitFor(main.post("/reset-password",
                                 QJsonObject{{"email", "ani@bank.id"},
                                             {"otp", "918273"},
                                             {"password", "New-pass-9"},
                                             {"password_confirm", "New-pass-9"}}));

        server.setReply(
            "POST",
            "/auth/app-generate-signature",
            {200, R"({"data":{"signature":"SIG-sec-1","token":"SVC-sec-1","appId":"app-1"}})"});
        // The access token is a separate argument here, so this call carries a secret outside its
        // JSON body.
        QCoro::waitFor(main.post(
            "/auth/app-generate-signature", QJsonObject{{"appCode", "SLIK"}}, "AT-sec-1"));

        QTemporaryFile pdf;
        QVERIFY(pdf.open());
        pdf.write("%PDF-1.7");
        // Moves the buffered bytes to disk, so that whoever opens the file by its name finds them.
        pdf.flush();
        MultipartForm form;
        form.addText("pdfPassword", "PDF-sec-1")
            .addFile("file", pdf.fileName(), "report.pdf", "application/pdf");
        // Brings together secrets in request headers and one in a multipart text field. The result
        // is ignored; the check for the path further down shows that the request was logged.
        QCoro::waitFor(ApiClientTalvynConnectSlik::instance().post(
            "/slik/upload",
            {{"tc-x-signature", "SIG-sec-1"}, {"tc-x-token", "SVC-sec-1"}, {"app-id", "app-1"}},
            form));

        // The one-letter values could be found in almost any log, so the three longer ones are
        // those searched for.
        server.setReply(
            "GET",
            "/forwarder",
            {200,
             R"({"responseCode":"200","responseMessage":"ok","data":{"original":"o","authorization":"a",)"
             R"("timestamp":"t","signed":"SIGNED-sec-1","clientServiceResponse":{"verified":true,)"
             R"("accessToken":"PORTAL-sec","nextAuthToken":"NEXT-sec"}}})"});
        // The token is part of the URL itself, so the logged address has to be masked, not just
        // headers and bodies.
        QVERIFY(QCoro::waitFor(main.getToken("/forwarder?appId=p2p&token=AT-sec-2", std::nullopt))
                    .ok());
        // A failure whose message could quote the URL.
        server.setReply("GET", "/forwarder", {502, "<html>Bad gateway</html>", "text/html"});
        QVERIFY(!QCoro::waitFor(main.getToken("/forwarder?appId=p2p&token=AT-sec-2", std::nullopt))
                     .ok());

        const QString log = env.log().join('\n');
        // An empty log would pass the search below, so these three checks first prove that
        // requests were recorded.
        QVERIFY(log.contains("/login"));
        QVERIFY(log.contains("/slik/upload"));
        QVERIFY(log.contains("/forwarder"));
        for (const QString &secret : secrets)
            QVERIFY2(!log.contains(secret), qPrintable(secret + " is in the log:\n" + log));
    }
};

// Runs the tests under a QCoreApplication, which gives waitFor its event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestApiRequestLogger)
#include "tst_api_request_logger.moc"
