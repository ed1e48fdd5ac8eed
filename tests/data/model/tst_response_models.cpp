/*
 * Runs JSON texts through the readers of many reply models and compares the whole error message,
 * where an empty text stands for success. decoders() maps a short model name to a function that
 * hides the model's type, so one test body serves every row of decoding_data(). The remaining
 * tests look at what the table does not check: field contents, a round trip, missing lists and
 * dates. The last one covers the JSON object that keeps its keys in insertion order.
 */
#include "data/model/response/auth/app_signature_generate_reponse.h"
#include "data/model/response/auth/app_token_response.h"
#include "data/model/response/auth/forgot_password_response.h"
#include "data/model/response/auth/login_response.h"
#include "data/model/response/auth/logout_response.h"
#include "data/model/response/auth/refresh_token_response.h"
#include "data/model/response/auth/reset_password_response.h"
#include "data/model/response/bpm/biz_users_list_response.h"
#include "data/model/response/feature/create_feature_flag_response.h"
#include "data/model/response/feature/get_detail_feature_flag_response.h"
#include "data/model/response/feature/update_feature_flag_response.h"
#include "data/model/response/global/master_bank_response.h"
#include "data/model/response/global/master_geo_response.h"
#include "data/model/response/log_user_activity/log_user_activity_response.h"
#include "utils/ordered_json_object.h"

#include <QJsonDocument>
#include <QTest>

#include <functional>

namespace {

// Decodes the text with the named model's reader; gives the error, or "" on success.
using Decoder = std::function<QString(const QJsonObject &)>;

// Wraps the static fromJson() of a model in the common signature. The returned function captures
// nothing, so it can outlive this call.
template<typename T>
Decoder decoder()
{
    return [](const QJsonObject &json) {
        // Preset so that a reader failing without a reason gives this text, since an empty text
        // would pass for success.
        QString error = QStringLiteral("(no error given)");
        return T::fromJson(json, &error) ? QString() : error;
    };
}

// Built on the first call and shared from then on. A new model needs an entry here under the name
// its rows use. "user page" goes straight to the nested Data reader, without the reply around it.
const QHash<QString, Decoder> &decoders()
{
    static const QHash<QString, Decoder> all{
        {"login", decoder<LoginResponse>()},
        {"refresh", decoder<RefreshTokenResponse>()},
        {"logout", decoder<LogoutResponse>()},
        {"forgot", decoder<ForgotPasswordResponse>()},
        {"reset", decoder<ResetPasswordResponse>()},
        {"signature", decoder<AppSignatureGenerateReponse>()},
        {"forwarder", decoder<AppTokenResponse>()},
        {"activity", decoder<LogUserActivityResponse>()},
        {"geo", decoder<MasterGeoResponse>()},
        {"bank", decoder<MasterBankResponse>()},
        {"flag detail", decoder<GetDetailFeatureFlagResponse>()},
        {"flag update", decoder<UpdateFeatureFlagResponse>()},
        {"user page", decoder<BizUsersListResponse::Data>()},
    };
    return all;
}

// Gives an empty object for broken text without complaint; decoding() parses for itself so that it
// can report a syntax error.
QJsonObject parse(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// Rows cut and change this text by exact match, spaces and line breaks included. If the layout
// here changes, replace() may find nothing, and the row then runs on the unchanged reply.
const QByteArray kSignedIn = R"({"responseCode":"200004001","responseMessage":"ok","data":{
    "accessToken":"a.b.c","refreshToken":"r1",
    "apps":[{"code":"SLIK","appId":"app-slik","bizAppId":null}],
    "user":{"userId":"u1","userName":"Ayu","bizId":"b1","roleCode":"USER","bankCode":"600","bizName":"BPR"},
    "appFeVersion":{"appName":"talvyn-connect-windows","versionCode":"1.0.0","accessible":true}}})";

} // namespace

class TestResponseModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Required fields, JSON types and nested models, reply by reply. "" = decodes.
    void decoding_data()
    {
        // Messages nest from the outside in: an object on the way adds its name and "is invalid:",
        // and a list adds the index of the entry. The error column has to hold the complete chain.
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");

        QTest::newRow("sign-in, complete") << "login" << kSignedIn << "";
        QTest::newRow("sign-in refused: data null")
            << "login"
            << QByteArray(R"({"responseCode":"400004001","responseMessage":"no","data":null})")
            << "";
        // Absent data decodes just as the null above does, so a caller must test data before using
        // it.
        QTest::newRow("sign-in: data absent, code name given")
            << "login"
            << QByteArray(R"({"responseCode":"401","responseMessage":"no","responseCodeName":"X"})")
            << "";
        QTest::newRow("sign-in: no responseCode")
            << "login" << QByteArray(R"({"responseMessage":"no"})")
            << R"(field "responseCode" is missing)";
        QTest::newRow("sign-in: responseCode a number")
            << "login" << QByteArray(R"({"responseCode":200,"responseMessage":"no"})")
            << R"(field "responseCode" is not a text)";
        // The tolerance ends at the type: null or absent data passes, but a text in its place is
        // an error.
        QTest::newRow("sign-in: data not an object")
            << "login" << QByteArray(R"({"responseCode":"200","responseMessage":"","data":"x"})")
            << R"(field "data" is not an object)";
        // replace() works in place, so it is applied to a copy of the constant. The field lies two
        // objects deep, which gives a message of three parts.
        QTest::newRow("sign-in: accessible missing")
            << "login" << QByteArray(kSignedIn).replace(R"(,"accessible":true)", "")
            << R"(field "data" is invalid: field "appFeVersion" is invalid: field "accessible" is missing)";
        // A required whole number: the fraction is dropped, what does not fit fails.
        QTest::newRow("user page: fraction dropped")
            << "user page" << QByteArray(R"({"page":2.9,"perPage":10,"total":-0.5,"users":[]})")
            << "";
        // 1e300 is a valid JSON number, so the text parses and the reader's own range check has to
        // stop it.
        QTest::newRow("user page: beyond the integer range")
            << "user page" << QByteArray(R"({"page":1e300,"perPage":10,"total":0,"users":[]})")
            << R"(field "page" is outside the integer range)";
        // The largest 64-bit integer is 9223372036854775807; this total is one more.
        QTest::newRow("user page: 2^63 does not fit")
            << "user page"
            << QByteArray(R"({"page":1,"perPage":10,"total":9223372036854775808,"users":[]})")
            << R"(field "total" is outside the integer range)";
        QTest::newRow("user page: a text")
            << "user page" << QByteArray(R"({"page":"1","perPage":10,"total":0,"users":[]})")
            << R"(field "page" is not a number)";
        // Null in a required field is reported as missing, not as a wrong type.
        QTest::newRow("user page: null")
            << "user page" << QByteArray(R"({"page":null,"perPage":10,"total":0,"users":[]})")
            << R"(field "page" is missing)";
        // The 7 goes in front of the sample entry, so the bad one has index 0. It fails the whole
        // reply instead of being skipped.
        QTest::newRow("sign-in: an app entry not an object")
            << "login" << QByteArray(kSignedIn).replace(R"([{"code")", R"([7,{"code")")
            << R"(field "data" is invalid: field "apps" entry 0 is not an object)";
        QTest::newRow("sign-in: an app code a number")
            << "login" << QByteArray(kSignedIn).replace(R"("SLIK")", "5")
            << R"(field "data" is invalid: field "apps" entry 0 field "code" is not a text)";
        QTest::newRow("sign-in: user missing")
            << "login"
            << QByteArray(kSignedIn).replace(
                   R"("user":{"userId":"u1","userName":"Ayu","bizId":"b1","roleCode":"USER","bankCode":"600","bizName":"BPR"},)",
                   "")
            << R"(field "data" is invalid: field "user" is missing)";
        // The pattern starts with the comma and line break after the user object and takes one
        // closing brace with it; the two left over close data and the reply.
        QTest::newRow("refresh: the sign-in payload without version")
            << "refresh"
            << QByteArray(kSignedIn).replace(
                   R"(,
    "appFeVersion":{"appName":"talvyn-connect-windows","versionCode":"1.0.0","accessible":true})",
                   "")
            << "";
        // bizAppId is null in the sample and accepted, but the refresh token is required, so null
        // counts as missing.
        QTest::newRow("refresh: refresh token null")
            << "refresh" << QByteArray(kSignedIn).replace(R"("r1")", "null")
            << R"(field "data" is invalid: field "refreshToken" is missing)";
        QTest::newRow("sign-out")
            << "logout"
            << QByteArray(
                   R"({"responseCode":"200004003","responseMessage":"ok","data":{"userId":"u1"}})")
            << "";
        QTest::newRow("sign-out: data without user id")
            << "logout"
            << QByteArray(R"({"responseCode":"200004003","responseMessage":"ok","data":{}})")
            << R"(field "data" is invalid: field "userId" is missing)";
        QTest::newRow("forgot password: data without e-mail")
            << "forgot" << QByteArray(R"({"responseCode":"200","responseMessage":"ok","data":{}})")
            << R"(field "data" is invalid: field "email" is missing)";
        // An empty object decodes, so a caller cannot count on even responseCode being there.
        QTest::newRow("reset password: everything optional") << "reset" << QByteArray("{}") << "";
        QTest::newRow("reset password: context body echoed")
            << "reset"
            << QByteArray(
                   R"({"responseCode":"422004004","context":{"body":{"email":"a@b.c","passwordConfirm":null}}})")
            << "";
        QTest::newRow("reset password: context a list")
            << "reset" << QByteArray(R"({"context":[]})") << R"(field "context" is not an object)";
        QTest::newRow("signature: everything optional") << "signature" << QByteArray("{}") << "";
        QTest::newRow("signature: token a number")
            << "signature" << QByteArray(R"({"data":{"token":1}})")
            << R"(field "data" is invalid: field "token" is not a text)";
        QTest::newRow("forwarder: no clientServiceResponse")
            << "forwarder"
            << QByteArray(
                   R"({"responseCode":"200004007","responseMessage":"ok","data":{"original":"o",
                "authorization":"Bearer x","timestamp":"t","signed":"s"}})")
            << R"(field "data" is invalid: field "clientServiceResponse" is missing)";
        // Both spellings are accepted: "T" with milliseconds and a zone, and a space without
        // either.
        QTest::newRow("activity: lastLogin in ISO 8601")
            << "activity"
            << QByteArray(R"({"responseCode":"200","responseMessage":"ok","data":{"event_type":"E",
                "payload_after":{"status":"ACTIVE","lastLogin":"2024-05-01T10:20:30.123Z"},
                "payload_before":{"lastLogin":"2024-05-01 10:20:30"}}})")
            << "";
        QTest::newRow("activity: lastLogin unparsable")
            << "activity"
            << QByteArray(
                   R"({"responseCode":"200","responseMessage":"ok","data":{"payload_after":{"lastLogin":"yesterday"}}})")
            << R"(field "data" is invalid: field "payload_after" is invalid: field "lastLogin" is not an ISO 8601 date and time)";
        QTest::newRow("geo: one entry")
            << "geo" << QByteArray(R"({"status":"ok","data":[{"name":"DKI","value":"31"}]})") << "";
        // This reply keeps its list under "payload", where the geo reply uses "data". The value of
        // an entry must be a text: "31" passes there, 2 fails here.
        QTest::newRow("bank: value a number")
            << "bank" << QByteArray(R"({"payload":[{"name":"BRI","value":2}]})")
            << R"(field "payload" entry 0 field "value" is not a text)";
        QTest::newRow("bank: success a text") << "bank" << QByteArray(R"({"success":"yes"})")
                                              << R"(field "success" is not a truth value)";
        QTest::newRow("flag: complete with business")
            << "flag detail"
            << QByteArray(
                   R"({"responseCode":"200","responseMessage":"ok","data":{"featureFlagId":"f1",
                "featureJson":{"AMR_ESENSIAL":true},"createdAt":"t","modifiedAt":"t",
                "biz":{"bizId":"b1","name":"BPR","createdAt":"t","modifiedAt":"t","deletedAt":null}}})")
            << "";
        QTest::newRow("flag: featureJson missing")
            << "flag detail"
            << QByteArray(
                   R"({"responseCode":"200","responseMessage":"ok","data":{"featureFlagId":"f1","createdAt":"t","modifiedAt":"t"}})")
            << R"(field "data" is invalid: field "featureJson" is missing)";
        // When biz is present, its name is required. The update reader in the next row accepts an
        // even shorter biz because it does not read it.
        QTest::newRow("flag: business without name")
            << "flag detail"
            << QByteArray(
                   R"({"responseCode":"200","responseMessage":"ok","data":{"featureFlagId":"f1",
                "featureJson":{},"createdAt":"t","modifiedAt":"t","biz":{"bizId":"b1","createdAt":"t","modifiedAt":"t"}}})")
            << R"(field "data" is invalid: field "biz" is invalid: field "name" is missing)";
        QTest::newRow("flag update: a business is not read")
            << "flag update"
            << QByteArray(
                   R"({"responseCode":"200","responseMessage":"ok","data":{"featureFlagId":"f1",
                "featureJson":{},"createdAt":"t","modifiedAt":"t","biz":{"bizId":"b1"}}})")
            << "";
    }
    void decoding()
    {
        QFETCH(QString, model);
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        // A typo in a row is reported as a syntax error here instead of turning up as a missing
        // field.
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
        QVERIFY2(parseError.error == QJsonParseError::NoError,
                 qPrintable(parseError.errorString()));
        // QHash::value() gives an empty function for an unknown model name, and calling that
        // throws std::bad_function_call.
        QCOMPARE(decoders().value(model)(doc.object()), error);
    }

    void signInReplyFields()
    {
        const auto reply = LoginResponse::fromJson(parse(kSignedIn));
        QVERIFY(reply && reply->data);
        QCOMPARE(reply->data->apps.size(), 1);
        // The sample writes bizAppId as null, which reads as an empty optional and not as an empty
        // text.
        QCOMPARE(reply->data->apps.first().bizAppId, std::nullopt);
        QCOMPARE(reply->data->user.bizName, QStringLiteral("BPR"));
        QVERIFY(reply->data->appFeVersion.accessible);
        // Written back and read again, it is the same reply.
        const auto again = LoginResponse::fromJson(reply->toJson());
        QVERIFY(again && again->data);
        // The second reading starts from toJson(), so a required field left out there would
        // already have failed above.
        QCOMPARE(again->toJson(), reply->toJson());
    }

    void masterDataWithoutEntries()
    {
        const auto geo = MasterGeoResponse::fromJson(parse(R"({"status":"success"})"));
        QVERIFY(geo);
        // A missing list reads as an empty one and not as an error, so callers can loop over it
        // without a check.
        QVERIFY(geo->data.isEmpty());
        QCOMPARE(geo->status, QStringLiteral("success"));
    }

    void activityDatesAreParsed()
    {
        const auto reply = LogUserActivityResponse::fromJson(parse(
            R"({"responseCode":"200","responseMessage":"ok","data":{"payload_after":{"lastLogin":"2024-05-01T10:20:30.123Z"}}})"));
        QVERIFY(reply && reply->data && reply->data->payloadAfter);
        // The "Z" makes the time UTC, and the milliseconds survive: .123 is the last argument of
        // QTime.
        QCOMPARE(reply->data->payloadAfter->lastLogin,
                 QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30, 123), Qt::UTC));
    }

    void orderedObjectKeepsKeyOrder()
    {
        // "z" stands before "a" so that sorted output would show.
        OrderedJsonObject inner{{QStringLiteral("z"), 1}, {QStringLiteral("a"), 2}};
        OrderedJsonObject outer{{QStringLiteral("service"), QStringLiteral("tc-be")},
                                {QStringLiteral("collection"), QJsonValue::Null}};
        outer.insert(QStringLiteral("payload"), inner);
        // A key set again keeps its place; a merged object adds its new keys at the end.
        outer.insert(QStringLiteral("service"), QStringLiteral("x\"y"));
        // "collection" exists and keeps second place while its null becomes 3; "b" is new and goes
        // last.
        outer.merge(
            OrderedJsonObject{{QStringLiteral("collection"), 3}, {QStringLiteral("b"), true}});
        QCOMPARE(
            outer.toJson(),
            QByteArray(R"({"service":"x\"y","collection":3,"payload":{"z":1,"a":2},"b":true})"));
        QCOMPARE(outer.keys(), QStringList({"service", "collection", "payload", "b"}));
        // value() hands the nested object over as an ordinary QJsonObject, which sorts its keys,
        // so the order is gone here although toJson() writes "z" first.
        QCOMPARE(outer.value(QStringLiteral("payload")),
                 QJsonValue(QJsonObject{{"a", 2}, {"z", 1}}));
        // Undefined, not null, marks a missing key, which keeps it apart from a key stored with
        // null, as "collection" was at first.
        QVERIFY(outer.value(QStringLiteral("none")).isUndefined());
        outer.remove(QStringLiteral("payload"));
        QCOMPARE(outer.toObject(),
                 (QJsonObject{{"service", "x\"y"}, {"collection", 3}, {"b", true}}));
    }
};

QTEST_GUILESS_MAIN(TestResponseModels)
#include "tst_response_models.moc"
