/*
 * Drives the feature flag repository against a test backend and checks both sides of each call:
 * the request that was recorded and the result handed back. The tests start from the state made in
 * prepare(), where the stored flags are cleared and an admin is signed in. Results are judged by
 * whether a value is present, by the envelope inside it and, for creation, by the error text.
 * Failure cases first put a switch on a route, then call the repository, so the order of those
 * steps matters.
 */
#include "data/api/repository/feature_flag_repository.h"
#include "support/backend_test_environment.h"
#include "support/test_support.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <memory>

namespace {

// QJsonObject keeps its keys sorted, so AMR_ESENSIAL is written before AMR_KOMPREHENSIF whatever
// the order here. The expected request bodies below depend on that.
const QJsonObject kPackage{{"AMR_KOMPREHENSIF", true}, {"AMR_ESENSIAL", false}};

} // namespace

class TestFeatureFlagRepository : public BackendTestCase
{
    Q_OBJECT

private:
    FeatureFlagRepository m_repository;
    QString m_bizId;

    void prepare() override
    {
        // The id is copied out of the sample data, so requests name a business the backend knows.
        m_bizId = backend().withData([](const SampleData &data) { return data.bank.bizId; });
        backend().withData([](SampleData &data) { data.featureFlags.clear(); });
        env().signIn(env().admin());
    }

private Q_SLOTS:
    // No flags yet (404), create them, read them back, change them.
    void packageSettingRoundTrip()
    {
        // waitFor runs an event loop until the coroutine finishes, which lets the test read the
        // result as if the call were synchronous.
        const auto none = QCoro::waitFor(m_repository.getDetailFeatureFlag(m_bizId));
        QVERIFY(!none.value);
        // The missing value alone can't tell "no flags" from a failed read, so hasNoFlags takes
        // the whole result.
        QVERIFY(FeatureFlagRepository::hasNoFlags(none));
        std::optional<RecordedRequest> request =
            backend().log().last("GET", "/feature-flags/get-detail");
        QVERIFY(request);
        // The recorded query is still percent-encoded, so the expected id is encoded too.
        QCOMPARE(request->query, "bizId=" + QUrl::toPercentEncoding(m_bizId));
        QCOMPARE(request->header("x-product-id"), QByteArray(FixedDeviceInfoSource::kProductId));

        const ApiResult<CreateFeatureFlagResponse> created =
            QCoro::waitFor(m_repository.createFeatureFlag(m_bizId, kPackage));
        // The value is tested before its data is reached, and the error text is printed if either
        // is absent.
        QVERIFY2(created.value && created.value->data, qPrintable(created.error));
        request = backend().log().last("POST", "/feature-flags/create");
        // Compared byte for byte: compact JSON, bizId first, then the flags in sorted key order.
        QCOMPARE(request->body,
                 R"({"bizId":")" + m_bizId.toUtf8() +
                     R"(","featureJson":{"AMR_ESENSIAL":false,"AMR_KOMPREHENSIF":true}})");
        QVERIFY(created.value->data->biz);
        QCOMPARE(created.value->data->biz->bizId, m_bizId);

        const auto detail = QCoro::waitFor(m_repository.getDetailFeatureFlag(m_bizId)).value;
        QVERIFY(detail && detail->data);
        QCOMPARE(detail->data->featureJson, kPackage);
        // Updates address the flag record by its own id, not by the business id, so it has to be
        // read back first.
        const QString flagId = detail->data->featureFlagId;

        const QJsonObject essential{{"AMR_KOMPREHENSIF", false}, {"AMR_ESENSIAL", true}};
        const auto updated =
            QCoro::waitFor(m_repository.updateFeatureFlag(flagId, essential)).value;
        QVERIFY(updated && updated->data);
        QCOMPARE(updated->data->featureJson, essential);
        // Unlike the creation reply, the update reply carries no business, so callers can't count
        // on biz after a change.
        QVERIFY(!updated->data->biz);
        request = backend().log().last("PATCH", "/feature-flags/update");
        QCOMPARE(request->body,
                 R"({"featureFlagId":")" + flagId.toUtf8() +
                     R"(","featureJson":{"AMR_ESENSIAL":true,"AMR_KOMPREHENSIF":false}})");
    }

    // A refused creation is the backend's envelope; a failure that carries no
    // envelope is an error for the caller; no answer is nothing.
    void createFailures_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("responseCode"); // "" = no model
        QTest::addColumn<bool>("error");
        // The refusal arrives as a value with code 422006002 and leaves the error empty, so a
        // caller must look at the code and not only at the error.
        QTest::newRow("422 with an envelope")
            << FailureSwitch::jsonError(422, "422006002", "tidak valid") << "422006002" << false;
        QTest::newRow("500 without a body") << FailureSwitch::withStatus(500) << "" << true;
        QTest::newRow("502 from a proxy") << FailureSwitch::htmlBody(502) << "" << true;
        QTest::newRow("no answer") << FailureSwitch::drop().always() << "" << false;
    }
    void createFailures()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, responseCode);
        QFETCH(bool, error);
        backend().switches().set("POST", "/feature-flags/create", failure);
        const ApiResult<CreateFeatureFlagResponse> result =
            QCoro::waitFor(m_repository.createFeatureFlag(m_bizId, kPackage));
        // Reading the code only when a value exists lets one column cover both refused and absent
        // results.
        QCOMPARE(result.value ? result.value->responseCode : QString(), responseCode);
        // Only the presence of an error is compared; its wording is left open.
        QCOMPARE(!result.error.isEmpty(), error);
    }

    void createTwiceGivesTheConflictEnvelope()
    {
        // This first call stores the flags that the second one collides with.
        QVERIFY(QCoro::waitFor(m_repository.createFeatureFlag(m_bizId, kPackage)).value);
        const ApiResult<CreateFeatureFlagResponse> again =
            QCoro::waitFor(m_repository.createFeatureFlag(m_bizId, kPackage));
        QVERIFY(again.value);
        // The conflict is reported like any other refusal: a value with a code, but without data.
        QCOMPARE(again.value->responseCode, QStringLiteral("409006002"));
        QVERIFY(!again.value->data);
    }

    // A success that does not decode is logged under the operation's heading
    // and gives nothing.
    void undecodableSuccessIsLogged_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("heading");
        QTest::newRow("get detail") << "get"
                                    << "Error getting feature flag details: ";
        QTest::newRow("create") << "create"
                                << "Error creating feature flag: ";
        QTest::newRow("update") << "update"
                                << "Error updating feature flag: ";
    }
    void undecodableSuccessIsLogged()
    {
        QFETCH(QString, operation);
        QFETCH(QString, heading);
        // The capture has to exist before the request is made, or the message would be missed.
        TestSupport::LogCapture log;
        // Starts as true so that the final check passes only if the chosen branch really recorded
        // an empty result.
        bool gotSomething = true;
        if (operation == "get") {
            backend().switches().set(
                "GET", "/feature-flags/get-detail", FailureSwitch::malformedBody(200));
            const auto detail = QCoro::waitFor(m_repository.getDetailFeatureFlag(m_bizId));
            gotSomething = detail.value.has_value();
            // Unreadable is a failed read, not a business without flags.
            QVERIFY(!FeatureFlagRepository::hasNoFlags(detail));
        } else if (operation == "create") {
            // HTML under a success status counts as undecodable and gives nothing, whereas the
            // same kind of body under 502 gives an error in createFailures.
            backend().switches().set("POST", "/feature-flags/create", FailureSwitch::htmlBody(201));
            const auto result = QCoro::waitFor(m_repository.createFeatureFlag(m_bizId, kPackage));
            // Creation can answer through either the value or the error, so both must be empty to
            // count as nothing.
            gotSomething = result.value.has_value() || !result.error.isEmpty();
        } else {
            backend().switches().set(
                "PATCH", "/feature-flags/update", FailureSwitch::malformedBody(200));
            gotSomething =
                QCoro::waitFor(m_repository.updateFeatureFlag("f1", kPackage)).value.has_value();
        }
        QVERIFY(!gotSomething);
        // filter() matches substrings, so the details after the heading may vary, but the heading
        // must be logged exactly once.
        QCOMPARE(log.lines().filter(heading).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFeatureFlagRepository)
#include "tst_feature_flag_repository.moc"
