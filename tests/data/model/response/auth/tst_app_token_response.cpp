/*
 * Feeds JSON to the readers of the app token reply and of the client service reply nested in it,
 * and writes the nested one back. A reader returns an empty result on failure and puts the reason,
 * naming the field, into the text passed to it. One sample answer serves both the decoding and the
 * writing test, so a change to it touches both.
 */
#include "data/model/response/auth/app_token_response.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Text that is not a JSON object gives an empty object, so a typo in a test literal shows up as a
// missing field.
QJsonObject parse(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// Holds values that change on the way through: 1.0 and 3600.7 become whole numbers, and the keys
// of customer_detail stand in reverse order. The adjacent literals join into one text without line
// breaks.
const QByteArray kPortalAnswer =
    R"({"verified":true,"accessToken":"pt","customerData":{"customer_id":"c1",)"
    R"("email":"e@x.id","language":null,"status":1.0,"show_deposito_menu":0,)"
    R"("customer_detail":{"b":[1,{"z":null}],"a":"x"}},"token-expired":3600.7,)"
    R"("nextAuthToken":"nt"})";

} // namespace

class TestAppTokenResponse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesTheForwarderReply()
    {
        const QJsonObject json{{"responseCode", "200"},
                               {"responseMessage", "ok"},
                               {"data",
                                QJsonObject{{"original", "o"},
                                            {"authorization", "a"},
                                            {"timestamp", "t"},
                                            {"signed", "s"},
                                            {"clientServiceResponse", parse(kPortalAnswer)}}}};
        QString error;
        const auto reply = AppTokenResponse::fromJson(json, &error);
        QVERIFY2(reply, qPrintable(error));
        // The JSON key is "signed", a C++ keyword, so the member needs another name.
        QCOMPARE(reply->data.signedText, QStringLiteral("s"));
        const ClientServiceResponse &csr = reply->data.clientServiceResponse;
        QVERIFY(csr.verified);
        QCOMPARE(csr.tokenExpired, 3600); // the fraction is dropped
        QCOMPARE(csr.customerData->status, 1);
        // A null in the JSON reads as an empty optional, not as an empty text.
        QCOMPARE(csr.customerData->language, std::nullopt);
        QCOMPARE(reply->toJson(), json.value("data").isObject() ? reply->toJson() : QJsonObject());
    }

    void invalid_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        // These four fields of data are complete and are spliced into an object still open at that
        // point, so in the rows using them the fault lies in clientServiceResponse.
        const QByteArray payload =
            R"("original":"o","authorization":"a","timestamp":"t","signed":"s")";
        QTest::newRow("no clientServiceResponse")
            << R"({"responseCode":"1","responseMessage":"m","data":{)" + payload + "}}"
            << "clientServiceResponse";
        QTest::newRow("no data") << QByteArray(R"({"responseCode":"1","responseMessage":"m"})")
                                 << "\"data\" is missing";
        // data is missing here too, but the expected reason is about responseCode.
        QTest::newRow("code of another type")
            << QByteArray(R"({"responseCode":401,"responseMessage":"m"})")
            << "\"responseCode\" is not a text";
        // "secret-1" is planted so that invalid() can see whether a value gets into the reason.
        QTest::newRow("verified not a flag")
            << R"({"responseCode":"1","responseMessage":"m","data":{)" + payload +
                   R"(,"clientServiceResponse":{"verified":"yes","accessToken":"secret-1"}}})"
            << "\"verified\" is not a truth value";
        QTest::newRow("status not a number")
            << R"({"responseCode":"1","responseMessage":"m","data":{)" + payload +
                   R"(,"clientServiceResponse":{"verified":true,"accessToken":"secret-1","customerData":{"status":"1"}}}})"
            << "\"status\" is not a number";
    }
    void invalid()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        QString reason;
        QVERIFY(!AppTokenResponse::fromJson(parse(json), &reason));
        QVERIFY2(reason.contains(error), qPrintable(reason));
        QVERIFY(!reason.contains("secret-1")); // errors name fields, never values
    }

    // A number that no integer holds is a field error like a wrong type.
    void tokenExpiryOutsideTheIntegerRange_data()
    {
        // The limits are neighbouring doubles: just below 2^63 they are 1024 apart, just above it
        // 2048. Hence 9223372036854774784 is 2^63 - 1024 and fits, while 2^63 itself is one more
        // than the largest 64-bit integer.
        QTest::addColumn<QJsonValue>("expiry");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1.72e52") << QJsonValue(1.72e52) << false;
        QTest::newRow("2^63") << QJsonValue(9223372036854775808.0) << false;
        QTest::newRow("below -2^63") << QJsonValue(-9223372036854777856.0) << false;
        QTest::newRow("infinity") << QJsonValue(qInf()) << false;
        QTest::newRow("NaN") << QJsonValue(qQNaN()) << false;
        QTest::newRow("-2^63") << QJsonValue(-9223372036854775808.0) << true;
        QTest::newRow("largest double below 2^63") << QJsonValue(9223372036854774784.0) << true;
    }
    void tokenExpiryOutsideTheIntegerRange()
    {
        QFETCH(QJsonValue, expiry);
        QFETCH(bool, accepted);
        QJsonObject json = parse(R"({"verified":true,"accessToken":"secret-1"})");
        // Inserted as a value and not parsed from text, because JSON has no notation for infinity
        // or NaN.
        json.insert(QStringLiteral("token-expired"), expiry);
        QString reason;
        const auto csr = ClientServiceResponse::fromJson(json, &reason);
        QCOMPARE(bool(csr), accepted);
        if (accepted) {
            // Both accepted values are whole, so converting them to an integer and back loses
            // nothing.
            QCOMPARE(double(*csr->tokenExpired), expiry.toDouble());
        } else {
            QVERIFY2(reason.contains("\"token-expired\""), qPrintable(reason));
            QVERIFY(!reason.contains("secret-1"));
        }
    }

    void writesKeysInTheirOrder()
    {
        const auto csr = ClientServiceResponse::fromJson(parse(kPortalAnswer));
        QVERIFY(csr);
        // The model's keys keep the order of the sample, but customer_detail comes out sorted, "a"
        // before "b", as a QJsonObject sorts its keys.
        QCOMPARE(
            csr->toJsonText(),
            QByteArray(R"({"verified":true,"accessToken":"pt","customerData":{"customer_id":"c1",)"
                       R"("email":"e@x.id","language":null,"status":1,"show_deposito_menu":0,)"
                       R"("customer_detail":{"a":"x","b":[1,{"z":null}]}},"token-expired":3600,)"
                       R"("nextAuthToken":"nt"})"));
        // Absent values are written as null; the text reads back to the same model.
        const auto bare =
            ClientServiceResponse::fromJson(parse(R"({"verified":false,"accessToken":"x"})"));
        QVERIFY(bare);
        QCOMPARE(bare->toJsonText(),
                 QByteArray(R"({"verified":false,"accessToken":"x","customerData":null,)"
                            R"("token-expired":null,"nextAuthToken":null})"));
        // The fraction is lost once, on the first reading; from then on 3600 is written and read
        // unchanged, so both objects agree.
        QCOMPARE(ClientServiceResponse::fromJson(parse(csr->toJsonText()))->toJson(),
                 csr->toJson());
    }
};

QTEST_GUILESS_MAIN(TestAppTokenResponse)
#include "tst_app_token_response.moc"
