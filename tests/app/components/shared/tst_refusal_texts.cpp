/*
 * Checks which words a failed request ends up with. Replies are built by hand, either as an answer
 * with a status and body or as an error text alone, and ApiFailure::of() turns each into a kind,
 * some flags and the server's own message. refusalText(), LoadFailure::text() and failureText()
 * then make the words from that failure, the last one also by what the request was for. Expected
 * texts that are not the server's own are looked up through ComponentEnv::copy(), so
 * ComponentEnv::init() has to come first; QTest runs initTestCase() before it calls the data
 * functions.
 */
#include "app/components/shared/load_failure.h"
#include "data/api/client/api_types.h"
#include "support/component_env.h"

#include <QTest>

// Lets QTest keep an ApiReply in a data column, as oneTextPerCause_data() does.
Q_DECLARE_METATYPE(ApiReply)

namespace {

// A reply that did get an answer, whatever its status. Replies without any answer are made
// elsewhere by setting errorText alone.
ApiReply answered(int status, const QByteArray &body)
{
    ApiReply reply;
    // 4xx and 5xx are failures: 399 would still be ok, 400 is not.
    reply.ok = status < 400;
    reply.response = HttpResponse{status, {}, body};
    return reply;
}

} // namespace

/*
 * What a refused request tells the user: the server's reason as it wrote it,
 * one line and bounded, or the size of what was sent (413, 414), or the status;
 * never the outage text, which tells the user to wait for a server that is up.
 */
class TestRefusalTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ComponentEnv::init(); }

    void serverMessage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const QString reason = QStringLiteral("Berkas tidak memuat data KTP");
        // clang-format off
        QTest::newRow("message") << QByteArray(R"({"status":"error","message":"Berkas tidak memuat data KTP"})") << reason;
        QTest::newRow("main backend envelope") << QByteArray(R"({"responseCode":"422","responseMessage":"Berkas tidak memuat data KTP"})") << reason;
        QTest::newRow("error field") << QByteArray(R"({"error":"Berkas tidak memuat data KTP"})") << reason;
        QTest::newRow("msg field") << QByteArray(R"({"msg":"Berkas tidak memuat data KTP"})") << reason;
        // A null counts as absent, so the search goes on to the next field instead of ending with
        // no message.
        QTest::newRow("null message, then error") << QByteArray(R"({"message":null,"error":"Berkas tidak memuat data KTP"})") << reason;
        // An object is not turned into text; the user would otherwise read raw JSON.
        QTest::newRow("message not a text") << QByteArray(R"({"message":{"id":"x"}})") << QString();
        QTest::newRow("blank message") << QByteArray(R"({"message":"  \n "})") << QString();
        // The escapes are decoded by the JSON parser. The line break and the tab inside each
        // become one space, and the break at the end is dropped.
        QTest::newRow("line breaks and tabs") << QByteArray(R"({"message":"Berkas\ntidak\tvalid\r\n"})") << QStringLiteral("Berkas tidak valid");
        QTest::newRow("HTML page") << QByteArray("<html><body><h1>422</h1></body></html>") << QString();
        QTest::newRow("JSON array") << QByteArray(R"(["Berkas tidak valid"])") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
        // The message itself is fine here, but with 70000 bytes of padding the body is too big to
        // be read for a reason, so none is given.
        QTest::newRow("huge body") << (QByteArray(R"({"message":"x","pad":")") + QByteArray(70000, 'a') + "\"}") << QString();
        // 400 letters are cut to 299 plus the ellipsis character, which makes 300 in all.
        QTest::newRow("long message cut") << (QByteArray(R"({"message":")") + QByteArray(400, 'b') + "\"}") << QString(299, QLatin1Char('b')) + QChar(0x2026);
        // clang-format on
    }
    void serverMessage()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        const ApiFailure failure = ApiFailure::of(answered(422, body));
        QCOMPARE(failure.kind, ApiFailure::Kind::status);
        QCOMPARE(failure.statusCode, 422);
        // QCOMPARE holds a null and an empty QString equal, so rows with QString() only ask for no
        // text.
        QCOMPARE(failure.serverMessage, message);
    }

    void refusal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("refusal");  // "" none: not a refusal
        QTest::addColumn<QString>("loadText"); // what a failed load's panel says
        // Looks the expected words up by key, so the rows check which text is chosen and not how
        // it is worded.
        const auto tr = [](const char *key) { return ComponentEnv::copy(key); };
        const QString reason = QStringLiteral("Berkas tidak memuat data KTP");
        const QByteArray withReason = R"({"message":"Berkas tidak memuat data KTP"})";
        const QString notFound = tr("failure.not_found");
        // For a denied load the server's reason is added behind the fixed sentence, whereas for a
        // 422 it replaces the text altogether.
        const QString forbidden = tr("load_failed.forbidden") + QLatin1Char(' ') +
                                  tr("failure.server_said").replace("{reason}", reason);
        const QString server500 = tr("load_failed.server").replace("{status}", "500");
        const QString server502 = tr("load_failed.server").replace("{status}", "502");
        // clang-format off
        QTest::newRow("422 with a reason") << 422 << withReason << reason << reason;
        QTest::newRow("404 without a body") << 404 << QByteArray() << notFound << notFound;
        // Without a reason the two columns differ: the refusal text and the load panel each have
        // their own sentence, both with the status filled in.
        QTest::newRow("400 without a body") << 400 << QByteArray() << tr("refusal.refused").replace("{status}", "400") << tr("failure.refused").replace("{status}", "400");
        QTest::newRow("414 search too long") << 414 << QByteArray("<html>414</html>") << tr("refusal.too_long") << tr("refusal.too_long");
        // For 414 the fixed text wins even over a reason from the server.
        QTest::newRow("414 with a reason") << 414 << withReason << tr("refusal.too_long") << tr("refusal.too_long");
        // Nothing was picked for a load: the size of a file is no reason there.
        QTest::newRow("413 file too large") << 413 << QByteArray() << tr("refusal.too_large") << tr("failure.refused").replace("{status}", "413");
        // A 401 gives no refusal text although it lies in the 4xx range, and its reason is dropped
        // in favour of the session text.
        QTest::newRow("401 ended session") << 401 << withReason << "" << tr("load_failed.session");
        QTest::newRow("403 denied") << 403 << withReason << "" << forbidden;
        QTest::newRow("403 denied without a reason") << 403 << QByteArray() << "" << tr("load_failed.forbidden");
        // The body does carry a reason, but for a server fault only the status is shown.
        QTest::newRow("500 outage") << 500 << withReason << "" << server500;
        QTest::newRow("502 proxy page") << 502 << QByteArray("<html>502</html>") << "" << server502;
        // clang-format on
    }
    void refusal()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, refusal);
        QFETCH(QString, loadText);
        const ApiFailure failure = ApiFailure::of(answered(status, body));
        QCOMPARE(refusalText(failure), refusal);
        // refused() covers the whole 4xx range, so 401 and 403 count as refused even though
        // refusalText() is empty for them. One must not be used as a test for the other.
        QCOMPARE(failure.refused(), status >= 400 && status < 500);
        LoadFailure load;
        load.why = failure;
        QCOMPARE(load.text(), loadText);
        // The outage text is barred for every status below 500; from 500 on the right side is true
        // and this check asks nothing.
        QVERIFY(load.text() != ComponentEnv::copy("global_error.internal_server_error") ||
                status >= 500);
    }

    // One text per cause, the same for a load, a submission and a download
    // but where the request's purpose changes the words: only a submission
    // carried input that a refusal may ask the user to check.
    void oneTextPerCause_data()
    {
        QTest::addColumn<ApiReply>("reply");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("submission");
        QTest::addColumn<QString>("download");
        const auto tr = [](const char *key) { return ComponentEnv::copy(key); };
        // A reply that got no answer. It carries nothing but the error text, so the cause can be
        // told only from the wording of that text.
        const auto lost = [](const QString &text) {
            ApiReply reply;
            reply.errorText = text;
            return reply;
        };
        const QString certificate = tr("failure.certificate");
        const QString cut = tr("failure.cut_short");
        const QString refused = tr("failure.refused").replace("{status}", "409");
        const QString reason = QStringLiteral("Periode belum lengkap");
        const QString denied = tr("access_denied_message") + QLatin1Char(' ') +
                               tr("failure.server_said").replace("{reason}", reason);
        // clang-format off
        QTest::newRow("not found") << answered(404, {}) << tr("failure.not_found") << tr("failure.not_found") << tr("failure.not_found");
        // Only the submission column uses the refusal.refused sentence, which goes on to ask the
        // user to check the input.
        QTest::newRow("refused without a reason") << answered(409, {}) << refused << tr("refusal.refused").replace("{status}", "409") << refused;
        QTest::newRow("refused with a reason") << answered(409, R"({"message":"Periode belum lengkap"})") << reason << reason << reason;
        QTest::newRow("no access, with the server's word") << answered(403, R"({"message":"Periode belum lengkap"})") << tr("load_failed.forbidden") + QLatin1Char(' ') + tr("failure.server_said").replace("{reason}", reason) << denied << denied;
        // Only a load names the status; the other two show the general server error.
        QTest::newRow("server fault") << answered(503, {}) << tr("load_failed.server").replace("{status}", "503") << tr("global_error.internal_server_error") << tr("global_error.internal_server_error");
        QTest::newRow("untrusted certificate") << lost("TLS handshake failed: The certificate has expired") << certificate << certificate << certificate;
        QTest::newRow("cut short") << lost("connection closed: answer cut short, the answer ended after 3 of 9 bytes") << cut << cut << cut;
        QTest::newRow("no answer") << lost("connection refused: Connection refused") << tr("load_failed.connection") << tr("load_failed.connection") << tr("load_failed.connection");
        QTest::newRow("no answer in time") << lost("connection timeout: transfer stalled") << tr("load_failed.timeout") << tr("request_timeout") << tr("request_timeout");
        // This is an answer that was too big to receive, not a 413 about what was sent.
        QTest::newRow("too large") << lost("reply too large: more than 9 bytes") << tr("load_failed.too_large") << tr("reply_too_large") << tr("reply_too_large");
        QTest::newRow("empty file") << lost("empty download: no bytes") << tr("download_empty") << tr("download_empty") << tr("download_empty");
        // clang-format on
    }
    void oneTextPerCause()
    {
        QFETCH(ApiReply, reply);
        QFETCH(QString, load);
        QFETCH(QString, submission);
        QFETCH(QString, download);
        const ApiFailure why = ApiFailure::of(reply);
        QCOMPARE(failureText(why, FailureUse::load), load);
        QCOMPARE(failureText(why, FailureUse::submission), submission);
        QCOMPARE(failureText(why, FailureUse::download), download);
        // Nothing was entered for a load or a download.
        const QString check = ComponentEnv::copy("refusal.refused").section(u'.', 1).trimmed();
        // check is what follows the first full stop of refusal.refused, the request to look at the
        // input. Were there no second sentence, check would be empty, contains() would be true and
        // this line would fail, so the test cannot pass for nothing.
        QVERIFY(!failureText(why, FailureUse::load).contains(check));
        QVERIFY(!failureText(why, FailureUse::download).contains(check));
    }

    // A request made before any session (the sign-in, a forgotten or reset
    // password) tells each cause as a submission does: the user entered what
    // it sent.
    void aSignInTellsEachCauseAsASubmission_data() { oneTextPerCause_data(); }
    // Runs on the rows of oneTextPerCause_data() and reads just two of the columns, so a row added
    // there is tested here as well.
    void aSignInTellsEachCauseAsASubmission()
    {
        QFETCH(ApiReply, reply);
        QFETCH(QString, submission);
        QCOMPARE(failureText(ApiFailure::of(reply), FailureUse::signIn), submission);
    }

    // A certificate that stopped the handshake sent nothing: not "may have arrived".
    void anUntrustedCertificateSentNothing()
    {
        ApiReply reply;
        reply.errorText = QStringLiteral("TLS handshake failed: The certificate has expired");
        const ApiFailure why = ApiFailure::of(reply);
        // A rejected certificate is a connection failure by kind; the flag below sets it apart
        // from a server that could not be reached.
        QCOMPARE(why.kind, ApiFailure::Kind::connection);
        QVERIFY(why.untrustedCertificate);
        QVERIFY(!why.mayHaveArrived);
        QVERIFY(!why.cutShort);
    }

    // No answer at all is no refusal: nothing for the refusal text to say.
    void noAnswerIsNoRefusal()
    {
        ApiReply lost;
        lost.errorText = QStringLiteral("connection refused");
        QVERIFY(refusalText(ApiFailure::of(lost)).isEmpty());
        // A default ApiFailure, with no reply behind it, must give no text either.
        QVERIFY(refusalText(ApiFailure()).isEmpty());
    }
};

QTEST_MAIN(TestRefusalTexts)
#include "tst_refusal_texts.moc"
