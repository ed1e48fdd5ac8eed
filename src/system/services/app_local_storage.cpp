/*
 * Keeps the client's session across runs: tokens with their expiry, user and business fields,
 * linked apps, per-service credentials and portal answers. instance() opens one PreferencesStore
 * and one DataProtection on first use, and the methods work through these two. Plain values go by
 * writeText() and readText(); secrets go by putSecret() and readSecret(), which seal them on the
 * way in and open them on the way out. Expiry is read out of the access token itself, both when it
 * is stored and when the sign-in state is asked for. configure() must come before the first
 * instance(), and getRoleCodeSync() works only after it.
 */
#include "app_local_storage.h"

#include "app_local_logger.h"
#include "data/api/client/api_client.h"
#include "data/model/response/auth/app_token_response.h"
#include "data/model/response/auth/apps_login_response_data.h"
#include "data_protection.h"
#include "preferences_store.h"
#include "system/config/app_environment.h"
#include "system/state/session_scope.h"
#include "utils/app_clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QStringDecoder>

#include <limits>
#include <memory>

namespace {

// Suffixes that key() puts behind the environment name. They are the on-disk format: change one
// and the value saved under the old name is no longer found.
constexpr QLatin1StringView kAccessToken(".accessToken");
constexpr QLatin1StringView kRefreshToken(".refreshToken");
constexpr QLatin1StringView kTokenExpTime(".tokenExpTime");
constexpr QLatin1StringView kTokenGracePeriod(".tokenGracePeriod");
constexpr QLatin1StringView kApps(".appsKey");
constexpr QLatin1StringView kUserId(".userIdKey");
constexpr QLatin1StringView kUserName(".userNameKey");
constexpr QLatin1StringView kUserEmail(".userEmailKey");
constexpr QLatin1StringView kBizId(".bizIdKey");
constexpr QLatin1StringView kBizName(".bizNameKey");
constexpr QLatin1StringView kBankCode(".bankCodeKey");
constexpr QLatin1StringView kRoleCode(".roleCodeKey");
constexpr QLatin1StringView kAppVersion(".appVersionKey");
constexpr QLatin1StringView kAmrPackage(".amrPackageKey");
// From here to the end of the list the suffixes come in signature and token pairs, and their
// values are written through writeSecret(), so they lie sealed in the store.
constexpr QLatin1StringView kLbbprSignature(".lbbprSignatureKey");
constexpr QLatin1StringView kLbbprToken(".lbbprTokenKey");
constexpr QLatin1StringView kKtpSignature(".verifikasiKtpSignatureKey");
constexpr QLatin1StringView kKtpToken(".verifikasiKtpTokenKey");
constexpr QLatin1StringView kNpwpSignature(".verifikasiNpwpSignatureKey");
constexpr QLatin1StringView kNpwpToken(".verifikasiNpwpTokenKey");
constexpr QLatin1StringView kPefindoSignature(".analisaPefindoSignatureKey");
constexpr QLatin1StringView kPefindoToken(".analisaPefindoTokenKey");
constexpr QLatin1StringView kSlikSignature(".analisaSlikSignatureKey");
constexpr QLatin1StringView kSlikToken(".analisaSlikTokenKey");
constexpr QLatin1StringView kMutasiSignature(".analisaMutasiRekeningSignatureKey");
constexpr QLatin1StringView kMutasiToken(".analisaMutasiRekeningTokenKey");
constexpr QLatin1StringView kLinkageSignature(".linkageSignatureKey");
constexpr QLatin1StringView kLinkageToken(".linkageTokenKey");
constexpr QLatin1StringView kCoLendingSignature(".coLendingSignatureKey");
constexpr QLatin1StringView kCoLendingToken(".coLendingTokenKey");

// The refresh window opens this long before the access token expires.
constexpr qint64 kGracePeriodSecs = 900;

// Built on first call and then shared by the free functions and the methods here, so their lines
// carry one category.
const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.storage");
    return log;
}

// Process-wide state behind instance(). The member order matters: members are destroyed in
// reverse, so the instance goes before the store and the protection it holds raw pointers to.
struct Shared
{
    // An empty path means the default one; instance() decides that when it opens the store.
    QString storeFile;
    QString keyFile;
    std::unique_ptr<PreferencesStore> store;
    std::unique_ptr<DataProtection> protection;
    std::unique_ptr<AppLocalStorage> instance;
};

// A function-local static exists from its first use, so configure() can be called early without
// depending on the order in which globals are initialised.
Shared &shared()
{
    static Shared s;
    return s;
}

QString defaultStoreFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/preferences.json");
}

// The key goes under the application data location, while the values it seals go under the
// configuration location.
QString defaultKeyFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/preferences.key");
}

// What the middle part of an access token says about its expiry.
struct TokenExp
{
    // NotThreeParts and Missing mean that the token says nothing of an expiry, which
    // saveTokenExpTime() accepts. Undecodable means that the middle part could not be read, which
    // it reports as a failure. expirySecs() refuses all three.
    enum Status { NotThreeParts, Undecodable, Missing, Present } status;
    QJsonValue exp;
    QString error;
};

// Looks at the middle part alone and stops at the first step that fails, giving the status and a
// reason that never quotes the token. exp is filled in for Present only.
TokenExp readTokenExp(const QString &token)
{
    // split() keeps empty parts, so "a..c" still counts as three; its empty middle then fails as
    // JSON and ends up Undecodable. An empty token gives one part and so NotThreeParts.
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3)
        return {TokenExp::NotThreeParts, {}, QStringLiteral("not a three-part token")};
    // base64url with its trailing '=' left out: put them back.
    QByteArray middle = parts.at(1).toLatin1();
    // A middle part of 10 characters gets two '=' to reach 12. A length such as 9, which base64
    // cannot produce, would get three, and the strict decoding below refuses that.
    while (middle.size() % 4 != 0)
        middle.append('=');
    // Without the abort flag Qt skips characters outside the alphabet and decodes the rest, so a
    // damaged token could pass as a different payload.
    const auto bytes = QByteArray::fromBase64Encoding(
        middle, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return {TokenExp::Undecodable, {}, QStringLiteral("middle part is not base64url")};
    // Stateless makes a multi-byte sequence cut off at the end count as an error; otherwise the
    // decoder would hold it back, waiting for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes.decoded);
    if (utf8.hasError())
        return {TokenExp::Undecodable, {}, QStringLiteral("middle part is not UTF-8")};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return {TokenExp::Undecodable, {}, error.errorString()};
    if (!doc.isObject())
        return {TokenExp::Undecodable, {}, QStringLiteral("payload is not a JSON object")};
    const QJsonValue exp = doc.object().value(QLatin1String("exp"));
    // An explicit null is treated like an absent "exp", not like a value of the wrong type.
    if (exp.isUndefined() || exp.isNull())
        return {TokenExp::Missing, {}, {}};
    return {TokenExp::Present, exp, {}};
}

// Stands for "no whole number" in expirySecs(). As the lowest qint64 it lies below the range check
// there, so one comparison refuses both it and real values that are too small.
constexpr qint64 kNotWhole = std::numeric_limits<qint64>::min();

// The one reading of "exp", for the stored expiry and for the expired check
// alike: whole seconds that this client can count with (its renewal moment,
// kGracePeriodSecs earlier, included). A fraction, a number too large or too
// small, or any other type is refused, and such a token counts as expired.
std::optional<qint64> expirySecs(const TokenExp &t)
{
    if (t.status != TokenExp::Present)
        return std::nullopt;
    // toInteger() gives the fallback for anything that is not exactly a qint64: 1700000000 comes
    // through, while 1700000000.5 and the string "1700000000" both become kNotWhole.
    const qint64 exp = t.exp.toInteger(kNotWhole);
    // Guarantees that subtracting kGracePeriodSecs later cannot overflow. Other negative values
    // pass and simply read as long expired.
    if (exp < std::numeric_limits<qint64>::min() + kGracePeriodSecs)
        return std::nullopt;
    return exp;
}

} // namespace

// clientServiceKey() builds storage keys from these texts, so rewording one cuts off the answers
// already saved under it.
QString toString(AppClientServiceStorageKey key)
{
    switch (key) {
    case AppClientServiceStorageKey::clientP2pService:
        return QStringLiteral("AppClientServiceStorageKey.clientP2pService");
    case AppClientServiceStorageKey::clientTessaroService:
        return QStringLiteral("AppClientServiceStorageKey.clientTessaroService");
    case AppClientServiceStorageKey::clientSyndicationService:
        return QStringLiteral("AppClientServiceStorageKey.clientSyndicationService");
    }
    // Reached only with a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new portal is added without its text.
    return {};
}

// Anything other than linkage gives "CO_LENDING", so a further enumerator would need its own case
// here.
QString appCodeText(TcAppCode code)
{
    return code == TcAppCode::linkage ? QStringLiteral("LINKAGE") : QStringLiteral("CO_LENDING");
}

// ---- Instance ----

AppLocalStorage::AppLocalStorage(PreferencesStore *store, DataProtection *protection)
    : m_store(store)
    , m_protection(protection)
    , m_env(AppEnvironment::instance().environment())
{}

// Nothing here suspends between the checks and the creations, so two callers on the same thread
// cannot both open the store. The returned pointer stays owned by shared(): callers must not
// delete it, and it dangles after resetForTests().
QCoro::Task<AppLocalStorage *> AppLocalStorage::instance()
{
    Shared &s = shared();
    // Store and protection are created together, so testing the store covers both.
    if (!s.store) {
        s.store = std::make_unique<PreferencesStore>(s.storeFile.isEmpty() ? defaultStoreFile()
                                                                           : s.storeFile);
        // Reads are answered from memory, so the file has to be loaded before an instance is
        // handed out.
        s.store->load();
        s.protection =
            std::make_unique<DataProtection>(s.keyFile.isEmpty() ? defaultKeyFile() : s.keyFile);
    }
    // The constructor is private and std::make_unique could not reach it, hence the plain new.
    if (!s.instance)
        s.instance.reset(new AppLocalStorage(s.store.get(), s.protection.get()));
    co_return s.instance.get();
}

// Only records the paths. Once the store is open they have no effect until resetForTests() has
// dropped it and instance() opens it again; an empty path selects the default.
void AppLocalStorage::configure(const QString &storeFile, const QString &keyFile)
{
    shared().storeFile = storeFile;
    shared().keyFile = keyFile;
}

void AppLocalStorage::resetForTests()
{
    Shared &s = shared();
    // The instance goes first because it points into the other two. The configured paths are kept,
    // so the next instance() opens the same files.
    s.instance.reset();
    s.protection.reset();
    s.store.reset();
}

// ---- Plain and protected values ----

QCoro::Task<> AppLocalStorage::writeText(QString key, QString value)
{
    m_store->setText(key, value);
    co_return;
}

QCoro::Task<> AppLocalStorage::writeSecret(QString key, QString value)
{
    // The outcome is not passed on here. A caller that must know it uses putSecret() directly, as
    // saveClientServiceResponse() does.
    putSecret(key, value);
    co_return;
}

QCoro::Task<> AppLocalStorage::removeKey(QString key)
{
    m_store->remove(key);
    co_return;
}

// Every secret reaches the store through here. Afterwards the key holds either the new sealed
// value or nothing at all.
bool AppLocalStorage::putSecret(const QString &key, const QString &value)
{
    if (const auto sealed = m_protection->protect(value)) {
        m_store->setText(key, *sealed);
        return true;
    }
    // Never the secret in clear, and never an older one left to stand in for it.
    logger().e(QStringLiteral("Value for %1 could not be protected; not stored").arg(key));
    m_store->remove(key);
    return false;
}

std::optional<QString> AppLocalStorage::readText(const QString &key) const
{
    return m_store->text(key);
}

// Gives nothing both for a missing key and for a value that cannot be opened; only the second is
// logged, by key and without the value. The sealed text stays in the store in that case.
std::optional<QString> AppLocalStorage::readSecret(const QString &key) const
{
    const auto sealed = m_store->text(key);
    if (!sealed)
        return std::nullopt;
    auto plain = m_protection->unprotect(*sealed);
    if (!plain)
        logger().w(
            QStringLiteral("Value for %1 could not be unprotected; read as absent").arg(key));
    return plain;
}

// ---- Tokens ----

QCoro::Task<bool> AppLocalStorage::saveToken(QString accessToken, QString refreshToken)
{
    // The tokens go in before the expiry is examined, so the result speaks of the expiry alone. A
    // caller that gets false still finds both tokens under their keys.
    co_await writeSecret(key(kAccessToken), accessToken);
    co_await writeSecret(key(kRefreshToken), refreshToken);
    co_return co_await saveTokenExpTime(accessToken);
}

QCoro::Task<bool> AppLocalStorage::saveTokenExpTime(QString accessToken)
{
    const TokenExp t = readTokenExp(accessToken);
    // A token that makes no statement on its expiry is not an error. Nothing is written, so values
    // stored earlier remain as they were.
    if (t.status == TokenExp::NotThreeParts || t.status == TokenExp::Missing)
        co_return true;
    const std::optional<qint64> exp = expirySecs(t);
    if (!exp) {
        // An empty error text here means that "exp" was present but expirySecs() refused its
        // value; otherwise decoding failed and the text says why.
        logger().e(QStringLiteral("Token expiry not stored: %1")
                       .arg(t.error.isEmpty() ? QStringLiteral("exp is not a whole number in range")
                                              : t.error));
        co_return false;
    }
    // With exp 1700000000 these two lines store 1700000000 and 1699999100. The subtraction cannot
    // overflow, as expirySecs() has checked the range.
    m_store->setInteger(key(kTokenExpTime), *exp);
    m_store->setInteger(key(kTokenGracePeriod), *exp - kGracePeriodSecs);
    co_return true;
}

std::optional<QString> AppLocalStorage::getAccessToken() const
{
    return readSecret(key(kAccessToken));
}

std::optional<QString> AppLocalStorage::getRefreshToken() const
{
    return readSecret(key(kRefreshToken));
}

std::optional<qint64> AppLocalStorage::getTokenExpTime() const
{
    return m_store->integer(key(kTokenExpTime));
}

std::optional<qint64> AppLocalStorage::getTokenGracePeriod() const
{
    return m_store->integer(key(kTokenGracePeriod));
}

// Judges the token passed in, not the stored expiry time, so it can be asked about a token that
// was never saved. With exp 1700000000 the answer is false at 1700000000 and true from 1700000001
// on.
bool AppLocalStorage::isTokenExpired(const QString &token) const
{
    const std::optional<qint64> exp = expirySecs(readTokenExp(token));
    // Valid through the whole second that "exp" names.
    return !exp || AppClock::nowSecs() > *exp;
}

// A missing access token, one that cannot be unprotected and an expired one all count as signed
// out. The refresh token plays no part.
bool AppLocalStorage::isLogin() const
{
    const auto token = getAccessToken();
    return token && !isTokenExpired(*token);
}

// Leaves the stored expiry and grace times in place. isLogin() is false all the same, because it
// needs the access token itself.
QCoro::Task<> AppLocalStorage::clearToken()
{
    co_await removeKey(key(kAccessToken));
    co_await removeKey(key(kRefreshToken));
}

// ---- User and business ----

QCoro::Task<> AppLocalStorage::saveUserId(QString value)
{
    // Hands back writeText()'s task instead of being a coroutine itself. The value moves into
    // writeText()'s by-value parameter, which the coroutine keeps for as long as it runs; the
    // setters below work the same way.
    return writeText(key(kUserId), std::move(value));
}

QCoro::Task<> AppLocalStorage::saveUserName(QString value)
{
    return writeText(key(kUserName), std::move(value));
}

QCoro::Task<> AppLocalStorage::saveUserEmail(QString value)
{
    return writeText(key(kUserEmail), std::move(value));
}

QCoro::Task<> AppLocalStorage::saveBizId(QString value)
{
    return writeText(key(kBizId), std::move(value));
}

QCoro::Task<> AppLocalStorage::saveBizName(QString value)
{
    return writeText(key(kBizName), std::move(value));
}

QCoro::Task<> AppLocalStorage::saveBankCode(QString value)
{
    return writeText(key(kBankCode), std::move(value));
}

QCoro::Task<> AppLocalStorage::saveRoleCode(QString value)
{
    return writeText(key(kRoleCode), std::move(value));
}

std::optional<QString> AppLocalStorage::getUserId() const
{
    return readText(key(kUserId));
}

std::optional<QString> AppLocalStorage::getUserName() const
{
    return readText(key(kUserName));
}

std::optional<QString> AppLocalStorage::getUserEmail() const
{
    return readText(key(kUserEmail));
}

std::optional<QString> AppLocalStorage::getBizId() const
{
    return readText(key(kBizId));
}

std::optional<QString> AppLocalStorage::getBizName() const
{
    return readText(key(kBizName));
}

std::optional<QString> AppLocalStorage::getBankCode() const
{
    return readText(key(kBankCode));
}

std::optional<QString> AppLocalStorage::getRoleCode() const
{
    return readText(key(kRoleCode));
}

// Never opens the store: it takes the instance only if one exists already. Without one it logs an
// error and gives nothing, which a caller cannot tell from a role code that was never saved.
std::optional<QString> AppLocalStorage::getRoleCodeSync()
{
    const AppLocalStorage *storage = shared().instance.get();
    if (!storage) {
        logger().e(QStringLiteral("AppLocalStorage used before instance() completed"));
        return std::nullopt;
    }
    return storage->getRoleCode();
}

// ---- Apps ----

QCoro::Task<> AppLocalStorage::saveApps(QList<AppsLoginResponseData> apps)
{
    // The new list replaces the stored one as a whole. Its order is kept, and getAppDetail()
    // relies on it when a code occurs twice.
    QStringList entries;
    entries.reserve(apps.size());
    for (const AppsLoginResponseData &app : std::as_const(apps))
        entries << app.toJsonText();
    m_store->setTextList(key(kApps), entries);
    co_return;
}

// Decodes every stored entry, even after a match, so one unreadable entry anywhere in the list
// yields the fallback for whichever code was asked.
QCoro::Task<QVariantMap> AppLocalStorage::getAppDetail(QString appCode) const
{
    // Builds the fallback, the same map that an unknown app code gets, so callers need no separate
    // error path; only the log tells the two apart.
    const auto failed = [](const QString &why) {
        logger().e(
            QStringLiteral("Stored app entry unreadable (%1); app treated as unlinked").arg(why));
        return QVariantMap{{QStringLiteral("appId"), QString()},
                           {QStringLiteral("type"), QStringLiteral("BIZ_ONLY")}};
    };
    // No stored list counts as an empty one: the loop does not run and the result is an empty
    // appId with "BIZ_ONLY", without a log line.
    const QStringList entries = m_store->textList(key(kApps)).value_or(QStringList());
    std::optional<AppsLoginResponseData> match;
    for (const QString &entry : entries) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(entry.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError)
            co_return failed(error.errorString());
        if (!doc.isObject())
            co_return failed(QStringLiteral("not a JSON object"));
        QString why;
        const auto app = AppsLoginResponseData::fromJson(doc.object(), &why);
        if (!app)
            co_return failed(why);
        // The first entry with the code wins; later duplicates are decoded but not used.
        if (!match && app->code == appCode)
            match = app;
    }

    QString type = QStringLiteral("BIZ_ONLY");
    // The type means something only with an appId, so a match that lacks one is answered like no
    // match at all.
    if (!match || !match->appId)
        co_return QVariantMap{{QStringLiteral("appId"), QString()}, {QStringLiteral("type"), type}};
    // With appId "A1": no bizAppId gives "NO_LINK", bizAppId and appUserId together give "LINKED",
    // and bizAppId without appUserId keeps the initial "BIZ_ONLY".
    if (!match->bizAppId)
        type = QStringLiteral("NO_LINK");
    else if (match->appUserId)
        type = QStringLiteral("LINKED");
    co_return QVariantMap{{QStringLiteral("appId"), *match->appId}, {QStringLiteral("type"), type}};
}

// For the code "LINKAGE" the key is the environment name followed by ".appInfo.LINKAGE.id". These
// ids are separate from the list that saveApps() writes, and neither updates the other.
QString AppLocalStorage::appIdByCodeKey(const QString &appCode) const
{
    return m_env + QStringLiteral(".appInfo.") + appCode + QStringLiteral(".id");
}

// Unlike the other setters this is an ordinary call with no task to await; the store has the value
// when it returns.
void AppLocalStorage::saveAppIdByCode(const QString &appCode, const QString &appId)
{
    m_store->setText(appIdByCodeKey(appCode), appId);
}

std::optional<QString> AppLocalStorage::getAppIdByCode(const QString &appCode) const
{
    return readText(appIdByCodeKey(appCode));
}

// ---- Per-service credentials ----

QCoro::Task<> AppLocalStorage::saveLbbprSignature(QString v)
{
    // The credential setters differ only in their key. If sealing fails, putSecret() removes the
    // older value too, so the matching getter gives nothing instead of an outdated credential.
    return writeSecret(key(kLbbprSignature), std::move(v));
}

QCoro::Task<> AppLocalStorage::saveLbbprToken(QString v)
{
    return writeSecret(key(kLbbprToken), std::move(v));
}

QCoro::Task<> AppLocalStorage::saveVerifikasiKtpSignature(QString v)
{
    return writeSecret(key(kKtpSignature), std::move(v));
}

QCoro::Task<> AppLocalStorage::saveVerifikasiKtpToken(QString v)
{
    return writeSecret(key(kKtpToken), std::move(v));
}

QCoro::Task<> AppLocalStorage::saveVerifikasiNpwpSignature(QString v)
{
    return writeSecret(key(kNpwpSignature), std::move(v));
}

QCoro::Task<> AppLocalStorage::saveVerifikasiNpwpToken(QString v)
{
    return writeSecret(key(kNpwpToken), std::move(v));
}

QCoro::Task<> AppLocalStorage::saveAnalisaPefindoSignature(QString v)
{
    return writeSecret(key(kPefindoSignature), std::move(v));
}

QCoro::Task<> AppLocalStorage::saveAnalisaPefindoToken(QString v)
{
    return writeSecret(key(kPefindoToken), std::move(v));
}

QCoro::Task<> AppLocalStorage::saveAnalisaSlikSignature(QString v)
{
    return writeSecret(key(kSlikSignature), std::move(v));
}

QCoro::Task<> AppLocalStorage::saveAnalisaSlikToken(QString v)
{
    return writeSecret(key(kSlikToken), std::move(v));
}

QCoro::Task<> AppLocalStorage::saveAnalisaMutasiRekeningSignature(QString v)
{
    return writeSecret(key(kMutasiSignature), std::move(v));
}

QCoro::Task<> AppLocalStorage::saveAnalisaMutasiRekeningToken(QString v)
{
    return writeSecret(key(kMutasiToken), std::move(v));
}

QCoro::Task<> AppLocalStorage::saveLinkageSignature(QString v)
{
    return writeSecret(key(kLinkageSignature), std::move(v));
}

QCoro::Task<> AppLocalStorage::saveLinkageToken(QString v)
{
    return writeSecret(key(kLinkageToken), std::move(v));
}

QCoro::Task<> AppLocalStorage::saveCoLendingSignature(QString v)
{
    return writeSecret(key(kCoLendingSignature), std::move(v));
}

// The name is spelled with a small l, but it writes the key that getCoLendingToken() reads.
QCoro::Task<> AppLocalStorage::saveColendingToken(QString v)
{
    return writeSecret(key(kCoLendingToken), std::move(v));
}

// In this getter and those that follow, nothing means either that no value was saved or that it
// could not be unprotected; readSecret() logs the latter.
std::optional<QString> AppLocalStorage::getLbbprSignature() const
{
    return readSecret(key(kLbbprSignature));
}

std::optional<QString> AppLocalStorage::getLbbprToken() const
{
    return readSecret(key(kLbbprToken));
}

std::optional<QString> AppLocalStorage::getVerifikasiKtpSignature() const
{
    return readSecret(key(kKtpSignature));
}

std::optional<QString> AppLocalStorage::getVerifikasiKtpToken() const
{
    return readSecret(key(kKtpToken));
}

std::optional<QString> AppLocalStorage::getVerifikasiNpwpSignature() const
{
    return readSecret(key(kNpwpSignature));
}

std::optional<QString> AppLocalStorage::getVerifikasiNpwpToken() const
{
    return readSecret(key(kNpwpToken));
}

std::optional<QString> AppLocalStorage::getAnalisaPefindoSignature() const
{
    return readSecret(key(kPefindoSignature));
}

std::optional<QString> AppLocalStorage::getAnalisaPefindoToken() const
{
    return readSecret(key(kPefindoToken));
}

std::optional<QString> AppLocalStorage::getAnalisaSlikSignature() const
{
    return readSecret(key(kSlikSignature));
}

std::optional<QString> AppLocalStorage::getAnalisaSlikToken() const
{
    return readSecret(key(kSlikToken));
}

std::optional<QString> AppLocalStorage::getAnalisaMutasiRekeningSignature() const
{
    return readSecret(key(kMutasiSignature));
}

std::optional<QString> AppLocalStorage::getAnalisaMutasiRekeningToken() const
{
    return readSecret(key(kMutasiToken));
}

std::optional<QString> AppLocalStorage::getLinkageSignature() const
{
    return readSecret(key(kLinkageSignature));
}

std::optional<QString> AppLocalStorage::getLinkageToken() const
{
    return readSecret(key(kLinkageToken));
}

std::optional<QString> AppLocalStorage::getCoLendingSignature() const
{
    return readSecret(key(kCoLendingSignature));
}

std::optional<QString> AppLocalStorage::getCoLendingToken() const
{
    return readSecret(key(kCoLendingToken));
}

// ---- Portal sign-in answers ----

QString AppLocalStorage::clientServiceKey(AppClientServiceStorageKey portal) const
{
    // For the first portal this is the environment name followed by
    // ".clientServiceResponse.AppClientServiceStorageKey.clientP2pService". Saving and reading
    // both come through here, so they cannot drift apart.
    return m_env + QStringLiteral(".clientServiceResponse.") + toString(portal);
}

QCoro::Task<> AppLocalStorage::saveClientServiceResponse(AppClientServiceStorageKey portal,
                                                         ClientServiceResponse response)
{
    // The answer is sealed as one text, since it carries the portal's token. When that fails,
    // putSecret() logs the key and this line adds the portal; the earlier answer is gone by then.
    if (!putSecret(clientServiceKey(portal), QString::fromUtf8(response.toJsonText())))
        logger().e(QStringLiteral("Failed to save client service response for %1: %2")
                       .arg(toString(portal), QStringLiteral("the value could not be protected")));
    co_return;
}

std::optional<ClientServiceResponse>
AppLocalStorage::getClientServiceResponse(AppClientServiceStorageKey portal) const
{
    // Absent and unprotectable answers end here, before any parsing; the error lines below are for
    // text that was opened but does not fit the model.
    const auto text = readSecret(clientServiceKey(portal));
    if (!text)
        return std::nullopt;
    // The reason only: the stored text carries the portal's token.
    const auto failed = [&](const QString &why) {
        logger().e(QStringLiteral("Failed to parse clientServiceResponse for ") + toString(portal) +
                   QStringLiteral(": ") + why);
        return std::nullopt;
    };
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return failed(error.errorString());
    // A JSON array parses without error but has no named fields to build the response from.
    if (!doc.isObject())
        return failed(QStringLiteral("not a JSON object"));
    QString why;
    // fromJson() explains a refusal through why, which goes to the log in place of the text
    // itself.
    std::optional<ClientServiceResponse> response =
        ClientServiceResponse::fromJson(doc.object(), &why);
    if (!response)
        return failed(why);
    return response;
}

// ---- App version, bank-statement package, clearing ----

QCoro::Task<> AppLocalStorage::saveAppVersion(QString version)
{
    // clearAppLocalStorage() spares this key, so the version outlasts a clearing of the session.
    return writeText(key(kAppVersion), std::move(version));
}

std::optional<QString> AppLocalStorage::getAppVersion() const
{
    return readText(key(kAppVersion));
}

QCoro::Task<> AppLocalStorage::saveAmrPackage(QString value)
{
    return writeText(key(kAmrPackage), std::move(value));
}

std::optional<QString> AppLocalStorage::getAmrPackage() const
{
    return readText(key(kAmrPackage));
}

QCoro::Task<> AppLocalStorage::clearAmrPackage()
{
    // Removes the key instead of storing an empty text, so that getAmrPackage() reads from an
    // absent key again.
    return removeKey(key(kAmrPackage));
}

QCoro::Task<> AppLocalStorage::clearAppLocalStorage()
{
    // Other environments' keys go too; only this environment's app version stays.
    const QString keep = key(kAppVersion);
    // Works on a list of key names taken beforehand. The version's key is struck from that list,
    // so its value is never removed and needs no writing back; if no version is stored, striking
    // it changes nothing.
    QStringList doomed = m_store->keys();
    doomed.removeAll(keep);
    // The store stays open and this instance stays usable: later saves start from the emptied
    // store.
    m_store->remove(doomed);
    // Headers the clients remember from the last session must not outlive it.
    ApiClient::resetAllDefaultHeaders();
    // Nor the lists' places: the next account starts each one afresh.
    SessionScope::end();
    co_return;
}
