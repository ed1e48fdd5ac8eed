// The credential step before a service call, against the substitute backend:
// which pair a caller gets, when a new one is asked for, what is kept.
#include "support/backend_test_environment.h"
#include "system/services/app_local_storage.h"
#include "system/services/service_credentials.h"

#include <QCoro/QCoroTask>
#include <QRegularExpression>
#include <QTest>

namespace {

// Used for counting requests, for looking one up in the log and for setting a failure, so it must
// stay the path the step posts to. If it drifted, the count would be 0 and rows that expect no
// request would pass without proving anything.
constexpr char kSignaturePath[] = "/auth/app-generate-signature";

// What the store holds for a service before the step runs.
enum class Stored { nothing, signatureOnly, pair };
// What the caller gets back.
enum class Given { nothing, storedPair, newPair };

// The two halves are separate optionals because the store saves and reads them separately. A
// signature without a token is a state of its own here, and an unset half is not the same as an
// empty string.
struct StoredPair
{
    std::optional<QString> signature;
    std::optional<QString> token;
};

} // namespace

// Lets addColumn and QFETCH carry these enums as typed test data. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(CredentialService)
Q_DECLARE_METATYPE(CredentialRequest::AskBy)
Q_DECLARE_METATYPE(Stored)
Q_DECLARE_METATYPE(Given)

class TestServiceCredentials : public BackendTestCase
{
    Q_OBJECT

    void prepare() override { env().signIn(env().admin()); }

    // Counts what reached the backend, not what the step meant to do, so 0 proves that the caller
    // was served, or turned away, without a request.
    int signatureRequests() { return backend().log().count("POST", kSignaturePath); }

    // The pair the store holds for the service, read the way the step reads it.
    StoredPair storedPair(CredentialService service)
    {
        AppLocalStorage &s = store();
        // There is no default case, so a compiler that checks enum switches can point out a
        // service added later without a reader here.
        switch (service) {
        case CredentialService::lbbpr:
            return {s.getLbbprSignature(), s.getLbbprToken()};
        case CredentialService::verifikasiKtp:
            return {s.getVerifikasiKtpSignature(), s.getVerifikasiKtpToken()};
        case CredentialService::verifikasiNpwp:
            return {s.getVerifikasiNpwpSignature(), s.getVerifikasiNpwpToken()};
        case CredentialService::analisaPefindo:
            return {s.getAnalisaPefindoSignature(), s.getAnalisaPefindoToken()};
        case CredentialService::analisaSlik:
            return {s.getAnalisaSlikSignature(), s.getAnalisaSlikToken()};
        case CredentialService::analisaMutasiRekening:
            return {s.getAnalisaMutasiRekeningSignature(), s.getAnalisaMutasiRekeningToken()};
        case CredentialService::linkage:
            return {s.getLinkageSignature(), s.getLinkageToken()};
        case CredentialService::coLending:
            return {s.getCoLendingSignature(), s.getCoLendingToken()};
        }
        // A service without a case above reads as if neither half were stored.
        return {};
    }

    // Stores what a row starts from; the old pair is recognisable.
    void storeBefore(CredentialService service, bool appId, Stored stored)
    {
        // The code is the key of the stored app id and also its source. For coLending, CO_LENDING
        // gives "app-co-lending", which the rows that ask by app id spell out in their expected
        // bodies. Changing this rule means changing those bodies too.
        const QString code = appCodeOf(service);
        if (appId)
            store().saveAppIdByCode(code,
                                    QStringLiteral("app-") + code.toLower().replace('_', '-'));
        // Leaving here lets a row that starts without a pair use any service. Only rows that start
        // from a pair or half of one need a case in the switch below.
        if (stored == Stored::nothing)
            return;
        const QString signature = QStringLiteral("old-signature");
        const QString token = QStringLiteral("old-token");
        AppLocalStorage &s = store();
        switch (service) {
        case CredentialService::verifikasiKtp:
            // The signature goes in for both remaining states and the token only for a full pair,
            // which is how signatureOnly becomes a half pair. Each save is waited for, so the step
            // finds the values when it reads the store.
            QCoro::waitFor(s.saveVerifikasiKtpSignature(signature));
            if (stored == Stored::pair)
                QCoro::waitFor(s.saveVerifikasiKtpToken(token));
            break;
        case CredentialService::analisaSlik:
            QCoro::waitFor(s.saveAnalisaSlikSignature(signature));
            if (stored == Stored::pair)
                QCoro::waitFor(s.saveAnalisaSlikToken(token));
            break;
        case CredentialService::coLending:
            QCoro::waitFor(s.saveCoLendingSignature(signature));
            if (stored == Stored::pair)
                QCoro::waitFor(s.saveColendingToken(token));
            break;
        default:
            // A row that starts from a stored pair of another service needs its own case above.
            // QFAIL marks the test as failed and returns from this helper only.
            QFAIL("no stored pair prepared for this service");
        }
    }

    // The pair the backend issued last for the service's app.
    ServiceCredential issued(CredentialService service)
    {
        const QString code = appCodeOf(service);
        // Read through withData, the test's way to the backend's sample data. The result is the
        // latest pair at the moment of the call, so it has to be asked for after the step has
        // finished.
        return backend().withData(
            [&](SampleData &data) { return data.serviceCredentials.value(code); });
    }

private Q_SLOTS:
    void obtainFollowsTheCallersRule_data()
    {
        QTest::addColumn<CredentialService>("service");
        QTest::addColumn<CredentialRequest::AskBy>("askBy");
        QTest::addColumn<bool>("renewAlways");
        QTest::addColumn<bool>("keepNewPair");
        QTest::addColumn<bool>("keepAppIdFromReply");
        QTest::addColumn<bool>("appIdStored");
        QTest::addColumn<Stored>("stored");
        // Compared byte for byte with what was sent, so the order of the keys and the explicit
        // null belong to the expectation.
        QTest::addColumn<QByteArray>("body"); // of the signature request; empty: none sent
        QTest::addColumn<Given>("given");

        using S = CredentialService;
        const auto code = CredentialRequest::AskBy::appCode;
        const auto id = CredentialRequest::AskBy::appId;
        // clang-format off
        QTest::newRow("cached pair used")
            << S::analisaSlik << code << false << true << false << true << Stored::pair
            << QByteArray() << Given::storedPair;
        // An app id is stored, yet the body has "appId":null. Asking by code sends the code alone,
        // and the stored id serves only the headers of the later service call.
        QTest::newRow("missing pair asked by app code and kept")
            << S::analisaSlik << code << false << true << false << true << Stored::nothing
            << QByteArray(R"({"appId":null,"appCode":"SLIK"})") << Given::newPair;
        // Half a pair counts as none. The step asks again, and the old signature is replaced
        // together with the missing token, so the two kept halves come from the same reply.
        QTest::newRow("token missing alone")
            << S::verifikasiKtp << code << false << true << false << true << Stored::signatureOnly
            << QByteArray(R"({"appId":null,"appCode":"VERIFIKASI_KTP"})") << Given::newPair;
        // The id in the body is the one storeBefore derived from the code, which shows that it was
        // read from the store.
        QTest::newRow("missing pair asked by stored app id")
            << S::analisaMutasiRekening << id << false << true << false << true << Stored::nothing
            << QByteArray(R"({"appId":"app-analisa-mutasi-rekening","appCode":null})") << Given::newPair;
        // Starts from a full pair, so only the renew rule can cause the request. The new pair must
        // then overwrite "old-signature" and "old-token".
        QTest::newRow("new pair every time, stored one ignored")
            << S::coLending << id << true << true << false << true << Stored::pair
            << QByteArray(R"({"appId":"app-co-lending","appCode":null})") << Given::newPair;
        // The store is empty before and must be empty afterwards, although the caller does receive
        // a pair.
        QTest::newRow("new pair for one call, not kept")
            << S::verifikasiNpwp << code << false << false << false << true << Stored::nothing
            << QByteArray(R"({"appId":null,"appCode":"VERIFIKASI_NPWP"})") << Given::newPair;
        // The body would need only the code, but the service call needs an app id. With none
        // stored and none to be taken from the reply, the step gives up before it sends anything.
        QTest::newRow("no app id by code: no request")
            << S::analisaPefindo << code << false << true << false << false << Stored::nothing
            << QByteArray() << Given::nothing;
        QTest::newRow("no app id by app id: no request")
            << S::linkage << id << false << true << false << false << Stored::nothing
            << QByteArray() << Given::nothing;
        // Differs from the Pefindo row in keepAppIdFromReply: the missing id no longer stops the
        // step, because the reply can supply it.
        QTest::newRow("app id taken from the reply")
            << S::lbbpr << code << false << true << true << false << Stored::nothing
            << QByteArray(R"({"appId":null,"appCode":"LBBPR"})") << Given::newPair;
        // clang-format on
    }
    void obtainFollowsTheCallersRule()
    {
        QFETCH(CredentialService, service);
        QFETCH(CredentialRequest::AskBy, askBy);
        QFETCH(bool, renewAlways);
        QFETCH(bool, keepNewPair);
        QFETCH(bool, keepAppIdFromReply);
        QFETCH(bool, appIdStored);
        QFETCH(Stored, stored);
        QFETCH(QByteArray, body);
        QFETCH(Given, given);
        storeBefore(service, appIdStored, stored);
        // Taken after storeBefore and ahead of the step, so the checks below can tell an untouched
        // store from a rewritten one.
        const StoredPair before = storedPair(service);
        const QString code = appCodeOf(service);
        const std::optional<QString> appIdBefore = store().getAppIdByCode(code);

        // All four settings are assigned from the row, so no row depends on the defaults of the
        // request.
        CredentialRequest request(service);
        request.askBy = askBy;
        request.renew = renewAlways ? CredentialRequest::Renew::always
                                    : CredentialRequest::Renew::whenPairMissing;
        request.keepNewPair = keepNewPair;
        request.keepAppIdFromReply = keepAppIdFromReply;
        const std::optional<ServiceCredentials> credentials =
            QCoro::waitFor(ServiceCredentialStep::obtain(request));

        // The request, when one was due, names the app one way only and
        // carries the signed-in user's bearer token.
        if (body.isEmpty()) {
            // An empty body in the row stands for no request at all, not for a request with an
            // empty body.
            QCOMPARE(signatureRequests(), 0);
        } else {
            // Has to come before the lookup: QCOMPARE leaves the test when it fails, so last() is
            // dereferenced only once a request is known to be in the log.
            QCOMPARE(signatureRequests(), 1);
            const RecordedRequest sent = *backend().log().last("POST", kSignaturePath);
            QCOMPARE(sent.body, body);
            QCOMPARE(QString::fromUtf8(sent.bearerToken()), *store().getAccessToken());
        }

        const StoredPair after = storedPair(service);
        switch (given) {
        // Giving nothing must also change nothing: both halves and the app id are compared with
        // their state before the step.
        case Given::nothing:
            QVERIFY(!credentials);
            QCOMPARE(after.signature, before.signature);
            QCOMPARE(after.token, before.token);
            QCOMPARE(store().getAppIdByCode(code), appIdBefore);
            // Returns instead of breaking, because the checks after the switch dereference the
            // credentials and demand a stored app id, and these rows have neither.
            return;
        case Given::storedPair:
            QVERIFY(credentials);
            // Rows with this outcome start from Stored::pair, so both optionals hold a value and
            // the caller must get "old-signature" and "old-token".
            QCOMPARE(credentials->signature, *before.signature);
            QCOMPARE(credentials->token, *before.token);
            break;
        case Given::newPair: {
            QVERIFY(credentials);
            const ServiceCredential fresh = issued(service);
            // Without this check, an app the backend issued nothing for could match credentials
            // that are just as empty.
            QVERIFY(!fresh.signature.isEmpty());
            QCOMPARE(credentials->signature, fresh.signature);
            QCOMPARE(credentials->token, fresh.token);
            if (keepNewPair) {
                QCOMPARE(after.signature, std::optional<QString>(fresh.signature));
                QCOMPARE(after.token, std::optional<QString>(fresh.token));
            } else {
                // For a pair meant for one call the store must look as it did before the step,
                // even though the caller holds the new pair.
                QCOMPARE(after.signature, before.signature);
                QCOMPARE(after.token, before.token);
            }
            break;
        }
        }
        // The app id the call names is the stored one (or, for the dashboard's
        // step, the reply's, which is then stored).
        const std::optional<QString> appIdAfter = store().getAppIdByCode(code);
        // Guards the dereference in the next line and also proves, for the row that started
        // without an app id, that the reply's id was stored.
        QVERIFY(appIdAfter);
        QCOMPARE(credentials->appId, *appIdAfter);
        // Skipped when the id may come from the reply: in the LBBPR row it goes from unset to set,
        // so before and after differ by design.
        if (!keepAppIdFromReply)
            QCOMPARE(appIdAfter, appIdBefore);
        // Built from the credentials already checked above, so this comparison is about the header
        // names and which value goes under which name.
        const HeaderList headers{{QStringLiteral("tc-x-signature"), credentials->signature},
                                 {QStringLiteral("tc-x-token"), credentials->token},
                                 {QStringLiteral("app-id"), credentials->appId}};
        QCOMPARE(credentials->headers(), headers);
    }

    // A request that brings no usable pair keeps nothing: the old half pair
    // stays as it was, and the caller makes no service call.
    void failureStoresNothing_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        // clang-format off
        QTest::newRow("refused with an error body") << FailureSwitch::jsonError(500, "500004006", "Gagal");
        // With always() the drop also meets repeated requests, so trying again cannot turn this
        // row into a success.
        QTest::newRow("no reply")                   << FailureSwitch::drop().always();
        QTest::newRow("body not JSON")              << FailureSwitch::htmlBody(200);
        // This reply and the next are successes by status and code with one half missing, so the
        // step has to look at the halves themselves.
        QTest::newRow("reply without token")
            << FailureSwitch::cannedBody(200, R"({"responseCode":"200004006","responseMessage":"Success","data":{"signature":"s-1","appId":"app-slik"}})");
        QTest::newRow("reply without signature")
            << FailureSwitch::cannedBody(200, R"({"responseCode":"200004006","responseMessage":"Success","data":{"token":"t-1","appId":"app-slik"}})");
        // clang-format on
    }
    void failureStoresNothing()
    {
        QFETCH(FailureSwitch, failure);
        // Starting from half a pair makes the step ask, and leaves a known value that a faulty
        // save would overwrite.
        storeBefore(CredentialService::analisaSlik, true, Stored::signatureOnly);
        backend().switches().set("POST", kSignaturePath, failure);

        CredentialRequest request(CredentialService::analisaSlik);
        request.keepAppIdFromReply = true;
        const std::optional<ServiceCredentials> credentials =
            QCoro::waitFor(ServiceCredentialStep::obtain(request));

        QVERIFY(!credentials);
        // A lower bound, because what matters is that the step did ask. Without it the test would
        // also pass if no request had been sent.
        QVERIFY(signatureRequests() >= 1);
        const StoredPair after = storedPair(CredentialService::analisaSlik);
        QCOMPARE(after.signature, std::optional<QString>(QStringLiteral("old-signature")));
        // In the row without a signature the reply does carry the token "t-1". Storing it beside
        // "old-signature" would form a pair from two different sources, so the token must stay
        // unset.
        QCOMPARE(after.token, std::optional<QString>());
        QCOMPARE(store().getAppIdByCode(QStringLiteral("SLIK")),
                 std::optional<QString>(QStringLiteral("app-slik")));
    }

    // Two screens that load at once, with no pair stored: the backend honours
    // only the pair it issued last, so callers that keep the pair share one
    // ask; callers that want a pair of their own each ask.
    void overlappingAsks_data()
    {
        QTest::addColumn<bool>("renewAlways");
        QTest::addColumn<bool>("keepNewPair");
        QTest::addColumn<int>("asks");
        // clang-format off
        QTest::newRow("kept pair: one ask")       << false << true  << 1;
        QTest::newRow("renewed every time")       << true  << true  << 2;
        // A pair that is not kept belongs to the caller that asked for it, so there is nothing to
        // share and each call costs one request.
        QTest::newRow("pair for one call only")   << false << false << 2;
        // clang-format on
    }
    void overlappingAsks()
    {
        QFETCH(bool, renewAlways);
        QFETCH(bool, keepNewPair);
        QFETCH(int, asks);
        // The app id has to be there, or neither call would send a request and the counts below
        // would be 0.
        storeBefore(CredentialService::verifikasiNpwp, true, Stored::nothing);
        CredentialRequest request(CredentialService::verifikasiNpwp);
        request.renew = renewAlways ? CredentialRequest::Renew::always
                                    : CredentialRequest::Renew::whenPairMissing;
        request.keepNewPair = keepNewPair;

        // A QCoro task starts running when it is called, up to its first suspension. Starting both
        // before waiting for either makes them overlap; waiting for the first here would turn the
        // test into two calls in a row.
        QCoro::Task<std::optional<ServiceCredentials>> first =
            ServiceCredentialStep::obtain(request);
        QCoro::Task<std::optional<ServiceCredentials>> second =
            ServiceCredentialStep::obtain(request);
        const std::optional<ServiceCredentials> a = QCoro::waitFor(std::move(first));
        const std::optional<ServiceCredentials> b = QCoro::waitFor(std::move(second));

        QVERIFY(a && b);
        QCOMPARE(signatureRequests(), asks);
        // Read once both tasks are done, since every further ask changes which pair the backend
        // honours.
        const ServiceCredential honoured = issued(CredentialService::verifikasiNpwp);
        if (asks == 1) {
            // Both hold the one pair the backend honours now.
            QCOMPARE(a->signature, honoured.signature);
            QCOMPARE(a->token, honoured.token);
            QCOMPARE(b->signature, honoured.signature);
        } else {
            // Each has a pair of its own; the backend answers the two asks in
            // either order, so the one it honours now is one of them.
            QVERIFY(a->signature != b->signature);
            QVERIFY(a->signature == honoured.signature || b->signature == honoured.signature);
        }
    }

    // When the shared ask fails, the caller that waited asks for itself.
    void waiterAsksAfterAFailedAsk()
    {
        storeBefore(CredentialService::verifikasiNpwp, true, Stored::nothing);
        // Set without always(), so it fails only the first request. The waiter's own request then
        // gets a normal reply.
        backend().switches().set(
            "POST", kSignaturePath, FailureSwitch::jsonError(500, "500004006", "Gagal"));
        const CredentialRequest request(CredentialService::verifikasiNpwp);
        QCoro::Task<std::optional<ServiceCredentials>> first =
            ServiceCredentialStep::obtain(request);
        QCoro::Task<std::optional<ServiceCredentials>> second =
            ServiceCredentialStep::obtain(request);
        // Has to be registered before the tasks are waited for, as the failing ask logs the
        // warning. Qt Test also fails the test if the announced message never comes.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("no signature and token for VERIFIKASI_NPWP"));
        QVERIFY(!QCoro::waitFor(std::move(first)));
        const std::optional<ServiceCredentials> b = QCoro::waitFor(std::move(second));
        QVERIFY(b);
        // One is the shared ask that failed and one is the waiter's own. A count of 1 would mean
        // the waiter had merely inherited the failure.
        QCOMPARE(signatureRequests(), 2);
        QCOMPARE(b->signature, issued(CredentialService::verifikasiNpwp).signature);
    }

    // The step's own diagnostics never quote a signature or a token.
    void noSecretInTheLog()
    {
        storeBefore(CredentialService::analisaSlik, true, Stored::nothing);
        // The reply has a signature but no token, so the step must reject it while holding a value
        // that it could quote in its warning.
        backend().switches().set(
            "POST",
            kSignaturePath,
            FailureSwitch::cannedBody(
                200,
                R"({"responseCode":"200004006","responseMessage":"Success","data":{"signature":"sig-secret-1"}})"));
        // The whole line, so nothing of the reply can hide in it.
        QTest::ignoreMessage(QtWarningMsg,
                             "no signature and token for SLIK: a reply without signature or token");
        const CredentialRequest request(CredentialService::analisaSlik);
        QVERIFY(!QCoro::waitFor(ServiceCredentialStep::obtain(request)));
    }
};

QTEST_GUILESS_MAIN(TestServiceCredentials)
#include "tst_service_credentials.moc"
