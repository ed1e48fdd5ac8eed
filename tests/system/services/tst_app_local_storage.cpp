/*
 * Runs AppLocalStorage against a real preferences file and key file in a temporary folder, with
 * the clock held at a chosen second. A test usually opens the storage, awaits its saves with
 * QCoro::waitFor, then compares the getters with what a separate PreferencesStore reads from disk.
 * The storage instance, the environment reader and the clock source are shared by the whole
 * process, so init(), cleanup() and open() set and reset them in a fixed order. Data planted in
 * the files has to be there before open(), which loads the store.
 */
#include "data/model/response/auth/app_token_response.h"
#include "data/model/response/auth/apps_login_response_data.h"
#include "support/test_support.h"
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"
#include "system/services/app_local_storage.h"
#include "system/services/data_protection.h"
#include "system/services/preferences_store.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets a list of apps travel as a test data column, which appDetail_data() and its QFETCH need.
Q_DECLARE_METATYPE(QList<AppsLoginResponseData>)

namespace {

// Seconds since the epoch that init() sets as the current time. Expiry times are mostly written
// relative to it: kNow + 3600 is 1700003600, one hour ahead.
constexpr qint64 kNow = 1700000000;

// A signed-token shape around the given payload (base64url, '=' left out).
QString token(const QByteArray &payload)
{
    // The first and last parts are the same for every token, so tests differ only in the middle
    // part. The padding has to go because the JWT form is written without it.
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") +
           QString::fromLatin1(
               payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
           QStringLiteral(".c2lnbmF0dXJl");
}

// tokenExpiringAt(1700000000) carries the payload {"sub":"u1","exp":1700000000}, with the expiry
// as a JSON number and not as a text.
QString tokenExpiringAt(qint64 exp)
{
    return token(QByteArrayLiteral("{\"sub\":\"u1\",\"exp\":") + QByteArray::number(exp) + '}');
}

// The lambda copies secs, so it stays valid after this call returns. It remains the clock source
// until the next setNow() or cleanup().
void setNow(qint64 secs)
{
    AppClock::setSource([secs] { return QDateTime::fromSecsSinceEpoch(secs); });
}

// A null pointer becomes an absent field and "" becomes a present but empty one. The appDetail()
// rows depend on that difference.
AppsLoginResponseData
app(const char *code, const char *appId, const char *bizAppId, const char *appUserId)
{
    const auto opt = [](const char *v) {
        return v ? std::optional<QString>(QString::fromUtf8(v)) : std::nullopt;
    };
    return {opt(code), opt(appId), opt(bizAppId), opt(appUserId)};
}

// The plain text fields and the protected ones, by key.
struct Field
{
    // The full name in the store, with the environment prefix the tests run under.
    const char *key;
    // True where the stored text must be sealed, which fieldsUnderTheirKeys() recognises by the
    // "v1:" at its start.
    bool secret;
    // Member pointers let one test body serve every row of kFields. Saving is a coroutine and has
    // to be awaited, while reading is a plain const call.
    QCoro::Task<> (AppLocalStorage::*save)(QString);
    std::optional<QString> (AppLocalStorage::*get)() const;
};

using S = AppLocalStorage;
// clang-format off
const Field kFields[] = {
    {"staging.userIdKey", false, &S::saveUserId, &S::getUserId},
    {"staging.userNameKey", false, &S::saveUserName, &S::getUserName},
    {"staging.userEmailKey", false, &S::saveUserEmail, &S::getUserEmail},
    {"staging.bizIdKey", false, &S::saveBizId, &S::getBizId},
    {"staging.bizNameKey", false, &S::saveBizName, &S::getBizName},
    {"staging.bankCodeKey", false, &S::saveBankCode, &S::getBankCode},
    {"staging.roleCodeKey", false, &S::saveRoleCode, &S::getRoleCode},
    {"staging.appVersionKey", false, &S::saveAppVersion, &S::getAppVersion},
    {"staging.amrPackageKey", false, &S::saveAmrPackage, &S::getAmrPackage},
    {"staging.lbbprSignatureKey", true, &S::saveLbbprSignature, &S::getLbbprSignature},
    {"staging.lbbprTokenKey", true, &S::saveLbbprToken, &S::getLbbprToken},
    {"staging.verifikasiKtpSignatureKey", true, &S::saveVerifikasiKtpSignature, &S::getVerifikasiKtpSignature},
    {"staging.verifikasiKtpTokenKey", true, &S::saveVerifikasiKtpToken, &S::getVerifikasiKtpToken},
    {"staging.verifikasiNpwpSignatureKey", true, &S::saveVerifikasiNpwpSignature, &S::getVerifikasiNpwpSignature},
    {"staging.verifikasiNpwpTokenKey", true, &S::saveVerifikasiNpwpToken, &S::getVerifikasiNpwpToken},
    {"staging.analisaPefindoSignatureKey", true, &S::saveAnalisaPefindoSignature, &S::getAnalisaPefindoSignature},
    {"staging.analisaPefindoTokenKey", true, &S::saveAnalisaPefindoToken, &S::getAnalisaPefindoToken},
    {"staging.analisaSlikSignatureKey", true, &S::saveAnalisaSlikSignature, &S::getAnalisaSlikSignature},
    {"staging.analisaSlikTokenKey", true, &S::saveAnalisaSlikToken, &S::getAnalisaSlikToken},
    {"staging.analisaMutasiRekeningSignatureKey", true, &S::saveAnalisaMutasiRekeningSignature, &S::getAnalisaMutasiRekeningSignature},
    {"staging.analisaMutasiRekeningTokenKey", true, &S::saveAnalisaMutasiRekeningToken, &S::getAnalisaMutasiRekeningToken},
    {"staging.linkageSignatureKey", true, &S::saveLinkageSignature, &S::getLinkageSignature},
    {"staging.linkageTokenKey", true, &S::saveLinkageToken, &S::getLinkageToken},
    {"staging.coLendingSignatureKey", true, &S::saveCoLendingSignature, &S::getCoLendingSignature},
    {"staging.coLendingTokenKey", true, &S::saveColendingToken, &S::getCoLendingToken},
};
// clang-format on

// A portal's sign-in answer as the forwarder decodes it.
ClientServiceResponse portalAnswer(const QString &accessToken,
                                   std::optional<QString> nextAuthToken = std::nullopt)
{
    // The fields not set here keep their defaults, so callers can check how the two tokens are
    // stored without building a whole answer.
    ClientServiceResponse response;
    response.verified = true;
    response.accessToken = accessToken;
    response.nextAuthToken = std::move(nextAuthToken);
    return response;
}

const auto kP2p = AppClientServiceStorageKey::clientP2pService;
// Made of the environment prefix, "clientServiceResponse." and the toString() text of the enum
// value. It is written out in full so that a change in any of the three shows up as a failed test.
const QString kP2pKey =
    QStringLiteral("staging.clientServiceResponse.AppClientServiceStorageKey.clientP2pService");

} // namespace

// Each test function and each data row gets its own folder and a newly opened storage. Only
// m_settings lives through the whole run.
class TestAppLocalStorage : public QObject
{
    Q_OBJECT

private:
    // A member and not a local, because AppEnvironment is given its address and reads from it
    // until cleanupTestCase().
    DotEnv m_settings;
    // Held by pointer so that init() can replace it. Dropping the old QTemporaryDir deletes its
    // folder with the store and key left by the previous test.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Neither "config" nor "data" exists in a new folder, so the first save also has to create the
    // folders.
    QString storeFile() const { return m_dir->filePath(QStringLiteral("config/prefs.json")); }
    QString keyFile() const { return m_dir->filePath(QStringLiteral("data/prefs.key")); }

    // A fresh instance that reads the store from disk, as the next start would.
    AppLocalStorage *open(const QString &keyFile = {})
    {
        // The old instance goes first, otherwise the getters could answer from memory and a value
        // that never reached the disk would pass. Callers take the returned pointer anew after
        // each open().
        AppLocalStorage::resetForTests();
        // The parameter hides the method of the same name, hence this->. An empty argument means
        // the usual key file; another path stands for another user's key.
        AppLocalStorage::configure(storeFile(), keyFile.isEmpty() ? this->keyFile() : keyFile);
        return QCoro::waitFor(AppLocalStorage::instance());
    }

    // What is on disk now, read the way the store reads it.
    std::unique_ptr<PreferencesStore> onDisk() const
    {
        // A new store is loaded on each call, so a check sees the file as it is at that moment and
        // not what an earlier call had read.
        auto store = std::make_unique<PreferencesStore>(storeFile());
        store->load();
        return store;
    }

    // Puts a protected value straight into the file, as an earlier run would have.
    void plantSecret(const QString &key, const QString &plain)
    {
        // Uses the same key file as open(), so the storage can open the value. It must run before
        // open(), and the first use creates the key.
        DataProtection protection(keyFile());
        onDisk()->setText(key, *protection.protect(plain));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // No ENVIRONMENT in the settings: every key starts with "staging.".
        m_settings.loadFromData("BASE_URL=http://localhost/\n");
        // Installed once for all tests. environmentNamePrefixesKeys() swaps it for a moment and
        // must put it back, as the other tests expect "staging." keys.
        AppEnvironment::instance().setReader(&m_settings);
    }
    void cleanupTestCase() { AppEnvironment::instance().setReader(nullptr); }
    void init()
    {
        // Renewed for each data row as well, so a check such as "exactly this key is on disk" is
        // not disturbed by earlier rows.
        m_dir = std::make_unique<QTemporaryDir>();
        setNow(kNow);
    }
    void cleanup()
    {
        // The instance and the clock source outlive the test object's folder. Left in place, they
        // would carry one test's data and time into the next.
        AppLocalStorage::resetForTests();
        AppClock::setSource(nullptr);
    }

    // The row number is the column and not the Field itself, which keeps member pointers out of
    // the test data. The key serves as the row name, so a failure names the field.
    void fieldsUnderTheirKeys_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kFields)); ++i)
            QTest::newRow(kFields[i].key) << i;
    }
    void fieldsUnderTheirKeys()
    {
        QFETCH(int, row);
        const Field &field = kFields[row];
        // The row number makes the value differ between fields, for example "value-0-é" and
        // "value-1-é", and the é shows that text outside ASCII survives saving.
        const QString value = QStringLiteral("value-%1-é").arg(row);

        AppLocalStorage *storage = open();
        // The inner parentheses are needed because a call binds tighter than ->*. Nothing has been
        // saved yet, so the getter must answer with no value and not with an empty text.
        QCOMPARE((storage->*field.get)(), std::nullopt);
        QCoro::waitFor((storage->*field.save)(value));
        QCOMPARE((storage->*field.get)(), value);

        const auto disk = onDisk();
        // Comparing the whole key list, not just looking for the key, catches a save that writes a
        // second entry or one under a neighbour's name.
        QCOMPARE(disk->keys(), QStringList{QLatin1String(field.key)});
        const QString stored = *disk->text(QLatin1String(field.key));
        // A plain field must be stored as it is and a protected one must not: for userIdKey both
        // sides are true, for lbbprTokenKey both are false.
        QCOMPARE(stored == value, !field.secret);
        QCOMPARE(stored.startsWith(QStringLiteral("v1:")), field.secret);
        // Opened again, so this value comes from the file and, for a protected field, through the
        // key file too.
        QCOMPARE((open()->*field.get)(), value);
    }

    void tokensAndTheirExpiry()
    {
        AppLocalStorage *storage = open();
        const QString access = tokenExpiringAt(kNow + 3600);
        QCoro::waitFor(storage->saveToken(access, QStringLiteral("refresh-1")));
        QCOMPARE(storage->getAccessToken(), access);
        QCOMPARE(storage->getRefreshToken(), QStringLiteral("refresh-1"));
        QCOMPARE(storage->getTokenExpTime(), kNow + 3600);
        // The grace moment lies 900 seconds before the expiry: 1700003600 - 900 = 1700002700.
        QCOMPARE(storage->getTokenGracePeriod(), kNow + 3600 - 900);
        QVERIFY(storage->isLogin());

        const auto disk = onDisk();
        // The times are stored as plain integers, while the two tokens below are sealed.
        QCOMPARE(disk->integer(QStringLiteral("staging.tokenExpTime")), kNow + 3600);
        QVERIFY(
            disk->text(QStringLiteral("staging.accessToken"))->startsWith(QStringLiteral("v1:")));
        QVERIFY(
            disk->text(QStringLiteral("staging.refreshToken"))->startsWith(QStringLiteral("v1:")));

        // Clearing removes the two tokens but leaves both times in the store. The login state
        // therefore has to follow from the access token and not from a stored time.
        QCoro::waitFor(storage->clearToken());
        QCOMPARE(storage->getAccessToken(), std::nullopt);
        QCOMPARE(storage->getRefreshToken(), std::nullopt);
        QVERIFY(!storage->isLogin());
        QCOMPARE(onDisk()->keys(),
                 (QStringList{"staging.tokenExpTime", "staging.tokenGracePeriod"}));
    }

    // Two kinds of unusable token are kept apart here. One without three parts, or with exp
    // missing or null, is passed over silently; one whose middle part or exp is malformed gives
    // one log line.
    void expiryStoredOnlyFromAReadableToken_data()
    {
        QTest::addColumn<QString>("access");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("logLines");
        QTest::newRow("readable") << tokenExpiringAt(kNow) << true << 0;
        QTest::newRow("two parts") << QStringLiteral("abc.def") << false << 0;
        QTest::newRow("no exp") << token(R"({"sub":"u1"})") << false << 0;
        QTest::newRow("exp null") << token(R"({"exp":null})") << false << 0;
        QTest::newRow("exp with a fraction") << token(R"({"exp":1700000000.5})") << false << 1;
        // 1e30 is far above the largest 64-bit integer, about 9.22e18, so converting it without a
        // range check would not give a meaningful number.
        QTest::newRow("exp beyond the integer range") << token(R"({"exp":1e30})") << false << 1;
        // Its renewal moment, 900 seconds earlier, would not be an integer.
        QTest::newRow("exp at the integer minimum")
            << token(R"({"exp":-9223372036854775808})") << false << 1;
        QTest::newRow("exp a text") << token(R"({"exp":"1700000000"})") << false << 1;
        QTest::newRow("middle not base64url") << QStringLiteral("a.b*c.d") << false << 1;
        QTest::newRow("middle not JSON") << token("exp=1") << false << 1;
    }
    void expiryStoredOnlyFromAReadableToken()
    {
        QFETCH(QString, access);
        QFETCH(bool, stored);
        QFETCH(int, logLines);
        AppLocalStorage *storage = open();
        // Started after open(), so only the lines written by saveToken() are counted.
        TestSupport::LogCapture log;
        QCoro::waitFor(storage->saveToken(access, QStringLiteral("refresh")));
        // The tokens stay written whatever their middle part says.
        QCOMPARE(storage->getAccessToken(), access);
        QCOMPARE(storage->getRefreshToken(), QStringLiteral("refresh"));
        // The expiry and the grace moment are stored together or not at all, since the second is
        // worked out from the first.
        QCOMPARE(storage->getTokenExpTime().has_value(), stored);
        QCOMPARE(storage->getTokenGracePeriod().has_value(), stored);
        // The count tells silence from a warning, and the loop after it makes sure that a logged
        // line does not carry the token itself.
        QCOMPARE(log.lines().size(), logLines);
        for (const QString &line : log.lines())
            QVERIFY(!line.contains(access));
    }

    void tokenJudgedAgainstTheClock_data()
    {
        QTest::addColumn<QString>("accessToken");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<bool>("expired");
        // The second named by exp still counts as valid: at 1700000000 the token passes, at
        // 1700000001 it is expired.
        QTest::newRow("exp is this second") << tokenExpiringAt(kNow) << kNow << false;
        QTest::newRow("one second after exp") << tokenExpiringAt(kNow) << kNow + 1 << true;
        QTest::newRow("exp ahead") << tokenExpiringAt(kNow + 1000) << kNow << false;
        // '-' and '_' in the middle part, and its "==" left out.
        QTest::newRow("url alphabet, no padding")
            << QStringLiteral("h.eyJleHAiOjE3MDAwMDAwMDAsInMiOiI_Pz8-Pj4ifQ.s") << kNow << false;
        QTest::newRow("padding written out")
            << QStringLiteral("h.eyJleHAiOjE3MDAwMDAwMDAsInMiOiI_Pz8-Pj4ifQ==.s") << kNow << false;
        // What cannot be stored as the expiry is not trusted either.
        QTest::newRow("fractional exp") << token(R"({"exp":1700000000.5})") << kNow << true;
        QTest::newRow("exp 1e30") << token(R"({"exp":1e30})") << kNow << true;
        // 2^63 is one more than the largest qint64, so this is the first whole number that has to
        // be refused.
        QTest::newRow("exp 2^63") << token(R"({"exp":9223372036854775808})") << kNow << true;
        // 2^63 - 1024. Doubles of this size lie 1024 apart, so this is the last one below the
        // limit, and it must still be accepted even if the number passes through a double.
        QTest::newRow("largest whole exp below 2^63")
            << token(R"({"exp":9223372036854774784})") << kNow << false;
        // RFC 7519 section 3.1 example: CR LF inside the payload, exp 1300819380.
        QTest::newRow("RFC 7519 example")
            << QStringLiteral(
                   "eyJ0eXAiOiJKV1QiLA0KICJhbGciOiJIUzI1NiJ9.eyJpc3MiOiJqb2UiLA0KICJleHAiOjEzMD"
                   "A4MTkzODAsDQogImh0dHA6Ly9leGFtcGxlLmNvbS9pc19yb290Ijp0cnVlfQ.dBjftJeZ4CVP-"
                   "mB92K27uhbUJU1p1r_wW1gFWFOEjXk")
            << qint64(1300819380) << false;
        QTest::newRow("two parts")
            << QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjE3MDAwMDAwMDB9") << kNow << true;
        // The first three parts form a valid token, so only the extra part can make it expired.
        // The count of parts must be exactly three.
        QTest::newRow("four parts") << tokenExpiringAt(kNow) + QStringLiteral(".x") << kNow << true;
        QTest::newRow("empty middle") << QStringLiteral("a..c") << kNow << true;
        QTest::newRow("empty token") << QString() << kNow << true;
        QTest::newRow("no exp") << token(R"({"sub":"u1"})") << kNow << true;
        QTest::newRow("exp null") << token(R"({"exp":null})") << kNow << true;
        // 1800000000 lies ahead of the clock, so the row fails on the type alone: a number written
        // as a text is not taken as an expiry.
        QTest::newRow("exp a text") << token(R"({"exp":"1800000000"})") << kNow << true;
        QTest::newRow("payload an array") << token("[1800000000]") << kNow << true;
        QTest::newRow("middle not base64url") << QStringLiteral("a.b*c.d") << kNow << true;
        // Five characters leave a remainder of one when divided by four, and no base64 text
        // without padding can have that length.
        QTest::newRow("middle of bad length") << QStringLiteral("a.abcde.d") << kNow << true;
        // The byte e9 followed by a quote is not valid UTF-8. The expiry is ahead of the clock, so
        // the broken text alone must cause the refusal.
        QTest::newRow("payload not UTF-8")
            << token("{\"n\":\"Jos\xe9\",\"exp\":1800000000}") << kNow << true;
    }
    void tokenJudgedAgainstTheClock()
    {
        QFETCH(QString, accessToken);
        QFETCH(qint64, now);
        QFETCH(bool, expired);
        AppLocalStorage *storage = open();
        // Set after open(), so the storage has to ask the clock when it judges the token and
        // cannot rely on a time taken at start.
        setNow(now);
        // Judged before anything is saved, which shows that the answer depends on the argument and
        // the clock only.
        QCOMPARE(storage->isTokenExpired(accessToken), expired);

        QCoro::waitFor(storage->saveToken(accessToken, QStringLiteral("r")));
        // The saved token must be judged by the same rule as the one passed in, so the login state
        // is the exact opposite of expired.
        QCOMPARE(storage->isLogin(), !expired);
    }

    void clearKeepsOnlyThisEnvironmentsAppVersion()
    {
        // Left by a production build of the client on the same account.
        onDisk()->setText(QStringLiteral("production.appVersionKey"), QStringLiteral("0.9.0"));
        // The two values are planted by two separate stores. The second loads the file first and
        // so keeps the version written by the first.
        onDisk()->setText(QStringLiteral("production.userIdKey"), QStringLiteral("p-user"));

        AppLocalStorage *storage = open();
        QCoro::waitFor(storage->saveAppVersion(QStringLiteral("1.0.0")));
        QCoro::waitFor(storage->saveToken(tokenExpiringAt(kNow + 3600), QStringLiteral("r")));
        QCoro::waitFor(storage->saveApps({app("LBBPR", "a1", "b1", "u1")}));
        for (const Field &field : kFields) {
            // The app version is left out, as "v" would overwrite the "1.0.0" that has to survive
            // the clearing.
            if (QLatin1String(field.key) != QLatin1String("staging.appVersionKey"))
                QCoro::waitFor((storage->*field.save)(QStringLiteral("v")));
        }
        // Called without waitFor, unlike the other saves here; appIdsByCode() finds such a value
        // on disk right after the call.
        storage->saveAppIdByCode(QStringLiteral("LBBPR"), QStringLiteral("a1"));
        QCoro::waitFor(storage->saveClientServiceResponse(kP2p, portalAnswer("t")));

        // Every kind of entry has been written by now, so an entry that the clearing forgets shows
        // up in the checks below.
        QCoro::waitFor(storage->clearAppLocalStorage());

        QCOMPARE(storage->getAppVersion(), QStringLiteral("1.0.0"));
        QVERIFY(!storage->isLogin());
        QCOMPARE(storage->getTokenExpTime(), std::nullopt);
        QCOMPARE(storage->getAppIdByCode(QStringLiteral("LBBPR")), std::nullopt);
        QCOMPARE(storage->getClientServiceResponse(kP2p), std::nullopt);
        // The app list is gone, so the detail falls back to "BIZ_ONLY", although the saved entry
        // had all its ids and would have given "LINKED".
        const QVariantMap detail = QCoro::waitFor(storage->getAppDetail(QStringLiteral("LBBPR")));
        QCOMPARE(detail.value(QStringLiteral("type")).toString(), QStringLiteral("BIZ_ONLY"));
        for (const Field &field : kFields) {
            if (QLatin1String(field.key) != QLatin1String("staging.appVersionKey"))
                QVERIFY2(!(storage->*field.get)(), field.key);
        }
        // The production entries are gone as well, its app version included. The whole key list is
        // compared, so a leftover of either environment fails the test.
        QCOMPARE(onDisk()->keys(), QStringList{"staging.appVersionKey"});
    }

    // With an app id present, the type follows from the two other ids: no business id gives
    // NO_LINK, a business id alone BIZ_ONLY, both LINKED. Without a usable entry the answer is an
    // empty app id and BIZ_ONLY.
    void appDetail_data()
    {
        QTest::addColumn<QList<AppsLoginResponseData>>("apps");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("appId");
        QTest::addColumn<QString>("type");
        const QList<AppsLoginResponseData> none;
        QTest::newRow("no apps stored") << none << "LBBPR"
                                        << ""
                                        << "BIZ_ONLY";
        QTest::newRow("code not among them") << QList{app("SLIK", "s1", "b", "u")} << "LBBPR"
                                             << ""
                                             << "BIZ_ONLY";
        // The business and user ids are both there and would give LINKED, but a missing app id is
        // decided first.
        QTest::newRow("app id null") << QList{app("LBBPR", nullptr, "b", "u")} << "LBBPR"
                                     << ""
                                     << "BIZ_ONLY";
        QTest::newRow("all ids") << QList{app("LBBPR", "a1", "b1", "u1")} << "LBBPR"
                                 << "a1"
                                 << "LINKED";
        QTest::newRow("business only") << QList{app("LBBPR", "a1", "b1", nullptr)} << "LBBPR"
                                       << "a1"
                                       << "BIZ_ONLY";
        QTest::newRow("user but no business") << QList{app("LBBPR", "a1", nullptr, "u1")} << "LBBPR"
                                              << "a1"
                                              << "NO_LINK";
        QTest::newRow("neither") << QList{app("LBBPR", "a1", nullptr, nullptr)} << "LBBPR"
                                 << "a1"
                                 << "NO_LINK";
        // Presence is what counts, not content: three empty texts still give LINKED.
        QTest::newRow("empty ids count as present") << QList{app("LBBPR", "", "", "")} << "LBBPR"
                                                    << ""
                                                    << "LINKED";
        // The later entry has a user id and would give "second" and LINKED, so a mix of the two
        // entries would be noticed as well.
        QTest::newRow("duplicate code: first wins") << QList{app("SLIK", "s1", "b", "u"),
                                                             app("LBBPR", "first", "b1", nullptr),
                                                             app("LBBPR", "second", "b2", "u2")}
                                                    << "LBBPR"
                                                    << "first"
                                                    << "BIZ_ONLY";
        // Asked for with an empty code, so a null code that is turned into "" on the way would
        // wrongly match.
        QTest::newRow("null code never matches") << QList{app(nullptr, "x", "b", "u")} << ""
                                                 << ""
                                                 << "BIZ_ONLY";
    }
    void appDetail()
    {
        QFETCH(QList<AppsLoginResponseData>, apps);
        QFETCH(QString, code);
        QFETCH(QString, appId);
        QFETCH(QString, type);
        AppLocalStorage *storage = open();
        // With an empty list nothing is saved, so the row covers a missing key and not a stored
        // empty list.
        if (!apps.isEmpty())
            QCoro::waitFor(storage->saveApps(apps));
        // Opened again so that the entries are parsed from their stored text. An absent id must
        // come back as absent and an empty one as empty.
        const QVariantMap detail = QCoro::waitFor(open()->getAppDetail(code));
        QCOMPARE(detail, (QVariantMap{{"appId", appId}, {"type", type}}));
    }

    void appsStoredAsJsonTextInFieldOrder()
    {
        AppLocalStorage *storage = open();
        // The first app has a quote and a slash in its ids, the second has no field at all.
        QCoro::waitFor(storage->saveApps(
            {app("LBBPR", "a\"1", nullptr, "u/1"), app(nullptr, nullptr, nullptr, nullptr)}));
        // The text is compared character by character: the quote is escaped, the slash is not,
        // absent fields are written as null, and the order is code, appId, bizAppId, appUserId.
        QCOMPARE(
            onDisk()->textList(QStringLiteral("staging.appsKey")),
            (QStringList{
                "{\"code\":\"LBBPR\",\"appId\":\"a\\\"1\",\"bizAppId\":null,\"appUserId\":\"u/1\"}",
                R"({"code":null,"appId":null,"bizAppId":null,"appUserId":null})"}));
    }

    void unreadableAppEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("not JSON") << QStringLiteral("{code: LBBPR");
        QTest::newRow("not an object") << QStringLiteral("[\"LBBPR\"]");
        QTest::newRow("field of the wrong type") << QStringLiteral(R"({"code":"X","appId":7})");
    }
    // The first entry is valid and would give "a1". One unreadable entry beside it makes the whole
    // list count as absent, with a single log line.
    void unreadableAppEntry()
    {
        QFETCH(QString, entry);
        // Written directly to the file, because saveApps() takes typed entries and could not
        // produce these texts.
        onDisk()->setTextList(
            QStringLiteral("staging.appsKey"),
            {QStringLiteral(R"({"code":"LBBPR","appId":"a1","bizAppId":"b","appUserId":"u"})"),
             entry});
        AppLocalStorage *storage = open();
        TestSupport::LogCapture log;
        const QVariantMap detail = QCoro::waitFor(storage->getAppDetail(QStringLiteral("LBBPR")));
        QCOMPARE(detail, (QVariantMap{{"appId", ""}, {"type", "BIZ_ONLY"}}));
        QCOMPARE(log.lines().size(), 1);
    }

    void appIdsByCode()
    {
        AppLocalStorage *storage = open();
        // The code stands in the middle of the key: prefix, "appInfo.", the code, then ".id".
        QCOMPARE(storage->appIdByCodeKey(QStringLiteral("LBBPR")),
                 QStringLiteral("staging.appInfo.LBBPR.id"));
        // Written with the enum's text and read with the literal "CO_LENDING" below, so both
        // spellings must lead to the same entry.
        QCOMPARE(storage->getAppIdByCode(appCodeText(TcAppCode::coLending)), std::nullopt);
        storage->saveAppIdByCode(appCodeText(TcAppCode::coLending), QStringLiteral("c-1"));
        QCOMPARE(storage->getAppIdByCode(QStringLiteral("CO_LENDING")), QStringLiteral("c-1"));
        QCOMPARE(onDisk()->text(QStringLiteral("staging.appInfo.CO_LENDING.id")),
                 QStringLiteral("c-1"));
        QCOMPARE(appCodeText(TcAppCode::linkage), QStringLiteral("LINKAGE"));
    }

    void portalResponses()
    {
        // These texts become part of the stored keys. If one changed, answers saved earlier under
        // the old text would no longer be found.
        QCOMPARE(toString(AppClientServiceStorageKey::clientTessaroService),
                 QStringLiteral("AppClientServiceStorageKey.clientTessaroService"));
        QCOMPARE(toString(AppClientServiceStorageKey::clientSyndicationService),
                 QStringLiteral("AppClientServiceStorageKey.clientSyndicationService"));

        AppLocalStorage *storage = open();
        // As the portal sent it: a fractional expiry and a nested detail object.
        const auto response = ClientServiceResponse::fromJson(
            QJsonDocument::fromJson(R"({"nextAuthToken":null,"token-expired":3600.0,"verified":true,
                "customerData":{"status":1,"customer_detail":{"z":[1,{"b":2}],"a":null},
                "customer_id":"c1"},"accessToken":"portal-token"})")
                .object());
        // Checked before the value is used, because fromJson() can answer with nothing.
        QVERIFY(response);
        QCoro::waitFor(storage->saveClientServiceResponse(kP2p, *response));
        QCOMPARE(onDisk()->keys(), QStringList{kP2pKey});

        // Read back from disk in the answer's own key order, the expiry a whole number.
        storage = open();
        const std::optional<ClientServiceResponse> stored = storage->getClientServiceResponse(kP2p);
        QVERIFY(stored);
        // Customer fields missing from the input are written as null, 3600.0 becomes 3600, and the
        // nested detail comes back with "a" before "z" although it was sent the other way round.
        QCOMPARE(
            stored->toJsonText(),
            QByteArray(R"({"verified":true,"accessToken":"portal-token","customerData":{)"
                       R"("customer_id":"c1","email":null,"language":null,"status":1,)"
                       R"("show_deposito_menu":null,"customer_detail":{"a":null,"z":[1,{"b":2}]}},)"
                       R"("token-expired":3600,"nextAuthToken":null})"));

        // An entry that was never saved is an ordinary case: it gives no value and, unlike a
        // damaged one, no log line.
        TestSupport::LogCapture log;
        QCOMPARE(
            storage->getClientServiceResponse(AppClientServiceStorageKey::clientTessaroService),
            std::nullopt);
        QCOMPARE(log.lines(), QStringList());
    }

    void portalResponseThatIsNotAnObject_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reason");
        // No reason is given for this row, so the test does not depend on the wording of the JSON
        // parser's message.
        QTest::newRow("not JSON") << QStringLiteral("accessToken=tok-secret-123") << "";
        QTest::newRow("array") << QStringLiteral("[\"tok-secret-123\"]") << "not a JSON object";
        QTest::newRow("object that is no sign-in answer")
            << QStringLiteral("{\"accessToken\":\"tok-secret-123\"}")
            << "field \"verified\" is missing";
    }
    void portalResponseThatIsNotAnObject()
    {
        QFETCH(QString, stored);
        QFETCH(QString, reason);
        // Sealed with the right key, so opening the value succeeds and only the reading of its
        // content can fail.
        plantSecret(kP2pKey, stored);
        AppLocalStorage *storage = open();
        TestSupport::LogCapture log;
        QCOMPARE(storage->getClientServiceResponse(kP2p), std::nullopt);
        QCOMPARE(log.lines().size(), 1);
        const QString line = log.lines().first();
        QVERIFY(line.startsWith(QStringLiteral("Failed to parse clientServiceResponse for "
                                               "AppClientServiceStorageKey.clientP2pService: ")));
        if (!reason.isEmpty())
            QVERIFY(line.endsWith(reason));
        // The stored text contains a token, so the message may say what is wrong but must not
        // quote the content.
        QVERIFY2(!line.contains(QStringLiteral("tok-secret-123")), qPrintable(line));
    }

    void noSecretInClearOnDisk()
    {
        AppLocalStorage *storage = open();
        QStringList secrets;
        const QString access = tokenExpiringAt(kNow + 3600);
        // The positions matter below: 1 is the refresh token, 2 the portal's access token and 3
        // its next token.
        secrets << access << QStringLiteral("refresh-token-plain")
                << QStringLiteral("portal-token-plain") << QStringLiteral("next-auth-plain");
        QCoro::waitFor(storage->saveToken(access, secrets.at(1)));
        QCoro::waitFor(
            storage->saveClientServiceResponse(kP2p, portalAnswer(secrets.at(2), secrets.at(3))));
        for (const Field &field : kFields) {
            if (!field.secret)
                continue;
            // The "plain-" in front keeps the value apart from the key name, which does stand in
            // the file in clear and would otherwise be found by the search.
            secrets << QStringLiteral("plain-%1").arg(QLatin1String(field.key));
            QCoro::waitFor((storage->*field.save)(secrets.last()));
        }
        QCoro::waitFor(storage->saveUserName(QStringLiteral("Plain Name")));

        // Read as raw bytes and not through PreferencesStore, so the search covers everything that
        // is in the file.
        QFile file(storeFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        QVERIFY(raw.contains("Plain Name")); // the search does find clear text
        for (const QString &secret : std::as_const(secrets))
            QVERIFY2(!raw.contains(secret.toUtf8()), qPrintable(secret));
        // Nor the token's middle part, which is what names the user.
        QVERIFY(!raw.contains(access.section(u'.', 1, 1).toUtf8()));
        QVERIFY(TestSupport::ownerOnly(storeFile()));
        QVERIFY(TestSupport::ownerOnly(keyFile()));
    }

    void valueProtectedWithAnotherKeyReadsAsNothing()
    {
        AppLocalStorage *storage = open();
        QCoro::waitFor(storage->saveToken(tokenExpiringAt(kNow + 3600), QStringLiteral("r")));
        QCoro::waitFor(storage->saveLbbprSignature(QStringLiteral("sig")));
        QCoro::waitFor(storage->saveClientServiceResponse(kP2p, portalAnswer("t")));
        QCoro::waitFor(storage->saveUserId(QStringLiteral("u1")));

        // The same store read by another user (another key).
        storage = open(m_dir->filePath(QStringLiteral("other/prefs.key")));
        QCOMPARE(storage->getAccessToken(), std::nullopt);
        QCOMPARE(storage->getRefreshToken(), std::nullopt);
        QVERIFY(!storage->isLogin());
        QCOMPARE(storage->getLbbprSignature(), std::nullopt);
        QCOMPARE(storage->getClientServiceResponse(kP2p), std::nullopt);
        // The user id is stored in clear and stays readable, which shows that the store was loaded
        // and that only the protected values are lost.
        QCOMPARE(storage->getUserId(), QStringLiteral("u1"));
    }

    void corruptStoreIsSetAsideAndStartsEmpty()
    {
        // QFile does not create missing folders, and no save has run yet that would have done so.
        QDir().mkpath(QFileInfo(storeFile()).absolutePath());
        {
            QFile f(storeFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The JSON stops in the middle of an entry. The complete user id before it must not be
            // rescued, as the check below expects no value. The block closes the file before the
            // storage opens it.
            f.write(R"({"staging.userIdKey": "u1", "staging.accessToken": )");
        }
        TestSupport::LogCapture log;
        AppLocalStorage *storage = open();
        QCOMPARE(log.lines().size(), 1);
        QCOMPARE(storage->getUserId(), std::nullopt);
        QVERIFY(!storage->isLogin());
        const QStringList aside = QFileInfo(storeFile()).dir().entryList({"prefs.json.corrupt-*"});
        QCOMPARE(aside.size(), 1);

        // The storage must be usable after the damage: a new value is saved and found again by a
        // second start.
        QCoro::waitFor(storage->saveUserId(QStringLiteral("u2")));
        QCOMPARE(open()->getUserId(), QStringLiteral("u2"));
    }

    void roleCodeSyncNeedsAnEarlierInstance()
    {
        // Makes sure no instance is left, as the static call can only answer from one that already
        // exists.
        AppLocalStorage::resetForTests();
        {
            TestSupport::LogCapture log;
            QCOMPARE(AppLocalStorage::getRoleCodeSync(), std::nullopt);
            QCOMPARE(log.lines().size(), 1);
        }
        QCoro::waitFor(open()->saveRoleCode(QStringLiteral("BPR_ADMIN")));
        // The instance made by open() is still in place, so the static call finds the role code
        // without waiting for a coroutine.
        QCOMPARE(AppLocalStorage::getRoleCodeSync(), QStringLiteral("BPR_ADMIN"));
    }

    void environmentNamePrefixesKeys()
    {
        DotEnv production;
        production.loadFromData("ENVIRONMENT=production\n");
        AppEnvironment::instance().setReader(&production);
        AppLocalStorage *storage = open();
        // Put back before the first check, since a failing QCOMPARE leaves the function and would
        // leave a pointer to the local object behind. The name must be taken while opening: the
        // storage still says "production" after this line.
        AppEnvironment::instance().setReader(&m_settings);
        QCOMPARE(storage->environment(), QStringLiteral("production"));
        QCoro::waitFor(storage->saveUserId(QStringLiteral("u")));
        QCOMPARE(storage->appIdByCodeKey(QStringLiteral("LBBPR")),
                 QStringLiteral("production.appInfo.LBBPR.id"));
        QCOMPARE(onDisk()->keys(), QStringList{"production.userIdKey"});
    }
};

// Gives this file its own main() with a QCoreApplication, so the tests run without a display. The
// .moc include after it is needed because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestAppLocalStorage)
#include "tst_app_local_storage.moc"
