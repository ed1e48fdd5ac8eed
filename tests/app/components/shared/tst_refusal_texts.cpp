#include "app/components/shared/load_failure.h"
#include "data/api/client/api_types.h"
#include "support/component_env.h"

#include <QTest>

namespace {

ApiReply answered(int status, const QByteArray &body)
{
    ApiReply reply;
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
        QTest::newRow("null message, then error") << QByteArray(R"({"message":null,"error":"Berkas tidak memuat data KTP"})") << reason;
        QTest::newRow("message not a text") << QByteArray(R"({"message":{"id":"x"}})") << QString();
        QTest::newRow("blank message") << QByteArray(R"({"message":"  \n "})") << QString();
        QTest::newRow("line breaks and tabs") << QByteArray(R"({"message":"Berkas\ntidak\tvalid\r\n"})") << QStringLiteral("Berkas tidak valid");
        QTest::newRow("HTML page") << QByteArray("<html><body><h1>422</h1></body></html>") << QString();
        QTest::newRow("JSON array") << QByteArray(R"(["Berkas tidak valid"])") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("huge body") << (QByteArray(R"({"message":"x","pad":")") + QByteArray(70000, 'a') + "\"}") << QString();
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
        QCOMPARE(failure.serverMessage, message);
    }

    void refusal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("refusal");  // "" none: not a refusal
        QTest::addColumn<QString>("loadText"); // what a failed load's panel says
        const auto tr = [](const char *key) { return ComponentEnv::copy(key); };
        const QString reason = QStringLiteral("Berkas tidak memuat data KTP");
        const QByteArray withReason = R"({"message":"Berkas tidak memuat data KTP"})";
        const QString refused404 = tr("refusal.refused").replace("{status}", "404");
        const QString server500 = tr("load_failed.server").replace("{status}", "500");
        const QString server502 = tr("load_failed.server").replace("{status}", "502");
        // clang-format off
        QTest::newRow("422 with a reason") << 422 << withReason << reason << reason;
        QTest::newRow("404 without a body") << 404 << QByteArray() << refused404 << refused404;
        QTest::newRow("414 search too long") << 414 << QByteArray("<html>414</html>") << tr("refusal.too_long") << tr("refusal.too_long");
        QTest::newRow("414 with a reason") << 414 << withReason << tr("refusal.too_long") << tr("refusal.too_long");
        QTest::newRow("413 file too large") << 413 << QByteArray() << tr("refusal.too_large") << tr("refusal.too_large");
        QTest::newRow("401 ended session") << 401 << withReason << "" << tr("load_failed.session");
        QTest::newRow("403 denied") << 403 << withReason << "" << tr("load_failed.forbidden");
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
        QCOMPARE(failure.refused(), status >= 400 && status < 500);
        LoadFailure load;
        load.why = failure;
        QCOMPARE(load.text(), loadText);
        QVERIFY(load.text() != ComponentEnv::copy("global_error.internal_server_error") ||
                status >= 500);
    }

    // No answer at all is no refusal: nothing for the refusal text to say.
    void noAnswerIsNoRefusal()
    {
        ApiReply lost;
        lost.errorText = QStringLiteral("connection refused");
        QVERIFY(refusalText(ApiFailure::of(lost)).isEmpty());
        QVERIFY(refusalText(ApiFailure()).isEmpty());
    }
};

QTEST_MAIN(TestRefusalTexts)
#include "tst_refusal_texts.moc"
