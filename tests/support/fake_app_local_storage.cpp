// An in-memory stand-in for the sign-in store, for the client tests only: it
// defines just the members those tests and the clients reach. It goes away
// when the real store is linked in.
#include "system/services/app_local_storage.h"

#include "data/api/client/api_client.h"

#include <QHash>

// Holds every saved value under a key built from the environment and a dotted name, such as
// "test.accessToken".
class PreferencesStore
{
public:
    QHash<QString, QString> values;
};

namespace {
AppLocalStorage *g_instance = nullptr;
}

AppLocalStorage::AppLocalStorage(PreferencesStore *store, DataProtection *protection)
    : m_store(store)
    , m_protection(protection)
    , m_env(QStringLiteral("test"))
{}

QCoro::Task<AppLocalStorage *> AppLocalStorage::instance()
{
    // The instance is created on the first call and never deleted, so values saved by one test are
    // still there for the next until something clears them.
    if (!g_instance)
        g_instance = new AppLocalStorage(new PreferencesStore, nullptr);
    co_return g_instance;
}

QCoro::Task<> AppLocalStorage::saveToken(QString accessToken, QString refreshToken)
{
    m_store->values.insert(m_env + QStringLiteral(".accessToken"), accessToken);
    m_store->values.insert(m_env + QStringLiteral(".refreshToken"), refreshToken);
    co_return;
}

std::optional<QString> AppLocalStorage::getAccessToken() const
{
    const auto it = m_store->values.constFind(m_env + QStringLiteral(".accessToken"));
    // A missing key gives nullopt, while a token saved as an empty string comes back as a set
    // optional.
    return it == m_store->values.cend() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<> AppLocalStorage::saveUserId(QString value)
{
    m_store->values.insert(m_env + QStringLiteral(".userIdKey"), value);
    co_return;
}

std::optional<QString> AppLocalStorage::getUserId() const
{
    const auto it = m_store->values.constFind(m_env + QStringLiteral(".userIdKey"));
    return it == m_store->values.cend() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<> AppLocalStorage::clearToken()
{
    // Only the two token keys go; the user id stays until clearAppLocalStorage.
    m_store->values.remove(m_env + QStringLiteral(".accessToken"));
    m_store->values.remove(m_env + QStringLiteral(".refreshToken"));
    co_return;
}

QCoro::Task<> AppLocalStorage::clearAppLocalStorage()
{
    // Empties the map whatever the key prefix, then resets the client's default headers, which are
    // not kept in this map.
    m_store->values.clear();
    ApiClient::resetAllDefaultHeaders();
    co_return;
}
