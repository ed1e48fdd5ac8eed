#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <optional>

class PreferencesStore;
class DataProtection;
struct AppsLoginResponseData;
struct ClientServiceResponse;

// Portals whose sign-in answer (client-service response) is kept.
enum class AppClientServiceStorageKey {
    clientP2pService,
    clientTessaroService,
    clientSyndicationService
};
// "AppClientServiceStorageKey.clientP2pService" and so on: part of the storage key.
QString toString(AppClientServiceStorageKey key);

enum class TcAppCode { linkage, coLending };
QString appCodeText(TcAppCode code); // "LINKAGE", "CO_LENDING"

/*
 * The sign-in state and per-service credentials of this client, on a per-user
 * preferences file. Every key starts with the environment name. Tokens,
 * per-service signatures and tokens and the portals' sign-in answers are kept
 * encrypted (DataProtection); everything else is plain.
 *
 * Reached through the asynchronous instance() accessor, which opens the store
 * on first use; reads are synchronous from memory, writes complete when the
 * value is on disk.
 */
class AppLocalStorage
{
public:
    static QCoro::Task<AppLocalStorage *> instance();
    // Where the store and its key live; call before the first instance() (tests, --profile).
    static void configure(const QString &storeFile, const QString &keyFile);
    // Drops the open instance so the next instance() reopens from disk (tests).
    static void resetForTests();

    // Tokens. Both give false when the access token's middle part cannot be
    // decoded or its "exp" is not a whole number (the expiry is then not stored,
    // the tokens are); a token without three parts or without "exp" stores no
    // expiry and gives true.
    QCoro::Task<bool> saveToken(QString accessToken, QString refreshToken);
    QCoro::Task<bool> saveTokenExpTime(QString accessToken);
    std::optional<QString> getAccessToken() const;
    std::optional<QString> getRefreshToken() const;
    std::optional<qint64> getTokenExpTime() const;
    std::optional<qint64> getTokenGracePeriod() const;
    bool isTokenExpired(const QString &token) const;
    bool isLogin() const;
    QCoro::Task<> clearToken();

    // User and business
    QCoro::Task<> saveUserId(QString value);
    QCoro::Task<> saveUserName(QString value);
    QCoro::Task<> saveUserEmail(QString value);
    QCoro::Task<> saveBizId(QString value);
    QCoro::Task<> saveBizName(QString value);
    QCoro::Task<> saveBankCode(QString value);
    QCoro::Task<> saveRoleCode(QString value);
    std::optional<QString> getUserId() const;
    std::optional<QString> getUserName() const;
    std::optional<QString> getUserEmail() const;
    std::optional<QString> getBizId() const;
    std::optional<QString> getBizName() const;
    std::optional<QString> getBankCode() const;
    std::optional<QString> getRoleCode() const;
    // For code that cannot wait; needs an earlier completed instance().
    static std::optional<QString> getRoleCodeSync();

    // Apps
    QCoro::Task<> saveApps(QList<AppsLoginResponseData> apps);
    // {"appId": ..., "type": "LINKED" | "BIZ_ONLY" | "NO_LINK"}; a stored entry that
    // cannot be decoded is logged and gives {"appId": "", "type": "BIZ_ONLY"}.
    QCoro::Task<QVariantMap> getAppDetail(QString appCode) const;
    QString appIdByCodeKey(const QString &appCode) const;
    void saveAppIdByCode(const QString &appCode, const QString &appId);
    std::optional<QString> getAppIdByCode(const QString &appCode) const;

    // Per-service credentials
    QCoro::Task<> saveLbbprSignature(QString v);
    QCoro::Task<> saveLbbprToken(QString v);
    QCoro::Task<> saveVerifikasiKtpSignature(QString v);
    QCoro::Task<> saveVerifikasiKtpToken(QString v);
    QCoro::Task<> saveVerifikasiNpwpSignature(QString v);
    QCoro::Task<> saveVerifikasiNpwpToken(QString v);
    QCoro::Task<> saveAnalisaPefindoSignature(QString v);
    QCoro::Task<> saveAnalisaPefindoToken(QString v);
    QCoro::Task<> saveAnalisaSlikSignature(QString v);
    QCoro::Task<> saveAnalisaSlikToken(QString v);
    QCoro::Task<> saveAnalisaMutasiRekeningSignature(QString v);
    QCoro::Task<> saveAnalisaMutasiRekeningToken(QString v);
    QCoro::Task<> saveLinkageSignature(QString v);
    QCoro::Task<> saveLinkageToken(QString v);
    QCoro::Task<> saveCoLendingSignature(QString v);
    QCoro::Task<> saveColendingToken(QString v);
    std::optional<QString> getLbbprSignature() const;
    std::optional<QString> getLbbprToken() const;
    std::optional<QString> getVerifikasiKtpSignature() const;
    std::optional<QString> getVerifikasiKtpToken() const;
    std::optional<QString> getVerifikasiNpwpSignature() const;
    std::optional<QString> getVerifikasiNpwpToken() const;
    std::optional<QString> getAnalisaPefindoSignature() const;
    std::optional<QString> getAnalisaPefindoToken() const;
    std::optional<QString> getAnalisaSlikSignature() const;
    std::optional<QString> getAnalisaSlikToken() const;
    std::optional<QString> getAnalisaMutasiRekeningSignature() const;
    std::optional<QString> getAnalisaMutasiRekeningToken() const;
    std::optional<QString> getLinkageSignature() const;
    std::optional<QString> getLinkageToken() const;
    std::optional<QString> getCoLendingSignature() const;
    std::optional<QString> getCoLendingToken() const;

    // Portal sign-in answers, kept as the model's JSON text in its own key order
    // (the portal page receives the entries in that order).
    QCoro::Task<> saveClientServiceResponse(AppClientServiceStorageKey portal,
                                            ClientServiceResponse response);
    // Nothing when none is stored, or when the stored text does not decode (logged).
    std::optional<ClientServiceResponse>
    getClientServiceResponse(AppClientServiceStorageKey portal) const;

    // App version and bank-statement package
    QCoro::Task<> saveAppVersion(QString version);
    std::optional<QString> getAppVersion() const;
    QCoro::Task<> saveAmrPackage(QString value);
    std::optional<QString> getAmrPackage() const;
    QCoro::Task<> clearAmrPackage();

    // Removes every key of the store, other environments' included, except this
    // environment's app version.
    QCoro::Task<> clearAppLocalStorage();

    // The environment name every key starts with.
    QString environment() const { return m_env; }

private:
    AppLocalStorage(PreferencesStore *store, DataProtection *protection);

    QString key(QLatin1StringView suffix) const { return m_env + suffix; }
    QString clientServiceKey(AppClientServiceStorageKey portal) const;
    QCoro::Task<> writeText(QString key, QString value);
    QCoro::Task<> writeSecret(QString key, QString value);
    QCoro::Task<> removeKey(QString key);
    // False when the value could not be protected (nothing is then kept under the key).
    bool putSecret(const QString &key, const QString &value);
    std::optional<QString> readText(const QString &key) const;
    std::optional<QString> readSecret(const QString &key) const;

    PreferencesStore *m_store;
    DataProtection *m_protection;
    QString m_env;
};
