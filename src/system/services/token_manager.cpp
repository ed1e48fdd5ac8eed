#include "token_manager.h"

#include "data/api/repository/auth_repository.h"
#include "system/services/app_local_logger.h"
#include "system/services/app_local_storage.h"
#include "system/services/session_store.h"
#include "utils/app_clock.h"

#include <coroutine>
#include <vector>

namespace {

const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.session");
    return log;
}

void logFailure(const QString &error)
{
    logger().e(QStringLiteral("Error during token validation: ") + error);
}

// What one refresh brought: the decoded reply, if any, and what failed while
// refreshing or storing (empty when nothing did).
struct RefreshOutcome
{
    std::optional<RefreshTokenResponse> reply;
    QString error;
};

// One refresh in flight. Callers that arrive while it runs wait on it and read
// its outcome; everything runs on the UI thread, so no locking is needed.
class RefreshFlight
{
public:
    struct Awaiter
    {
        RefreshFlight &flight;
        bool await_ready() const noexcept { return flight.m_done; }
        void await_suspend(std::coroutine_handle<> waiter) { flight.m_waiters.push_back(waiter); }
        void await_resume() const noexcept {}
    };

    Awaiter finished() { return Awaiter{*this}; }
    const RefreshOutcome &outcome() const { return m_outcome; }

    void finish(RefreshOutcome outcome)
    {
        m_outcome = std::move(outcome);
        m_done = true;
        const std::vector<std::coroutine_handle<>> waiters = std::exchange(m_waiters, {});
        for (std::coroutine_handle<> waiter : waiters)
            waiter.resume();
    }

private:
    bool m_done = false;
    RefreshOutcome m_outcome;
    std::vector<std::coroutine_handle<>> m_waiters;
};

std::shared_ptr<RefreshFlight> &currentFlight()
{
    static std::shared_ptr<RefreshFlight> flight;
    return flight;
}

// The renewed sign-in: the same session a sign-in stores, but for the typed
// e-mail, which a renewal does not bring.
QCoro::Task<QString> storeRenewedSignIn(AppLocalStorage *storage, RefreshTokenResponseData data)
{
    SessionStore::Session session{data.accessToken, data.refreshToken, data.apps, data.user, {}};
    co_return co_await SessionStore::write(storage, session, SessionStore::UnreadableExpiry::Stop);
}

QCoro::Task<RefreshOutcome> refreshAndStore(AppLocalStorage *storage)
{
    RefreshOutcome outcome;
    ApiResult<RefreshTokenResponse> result = co_await AuthRepository().refreshToken();
    if (!result.error.isEmpty()) {
        outcome.error = result.error;
        co_return outcome;
    }
    outcome.reply = std::move(result.value);
    // No reply, or a reply without data (a refused refresh): the stored token
    // stays in use until it expires.
    if (outcome.reply && outcome.reply->data)
        outcome.error = co_await storeRenewedSignIn(storage, *outcome.reply->data);
    co_return outcome;
}

// Sends a refresh and stores its answer, or waits for the one already in flight.
// The flight ends only after the new tokens are stored, so a refresh started
// after it reads the new refresh token.
QCoro::Task<RefreshOutcome> sharedRefresh(AppLocalStorage *storage)
{
    if (std::shared_ptr<RefreshFlight> flight = currentFlight()) {
        co_await flight->finished();
        co_return flight->outcome();
    }
    const auto flight = std::make_shared<RefreshFlight>();
    currentFlight() = flight;
    RefreshOutcome outcome = co_await refreshAndStore(storage);
    currentFlight().reset();
    flight->finish(outcome);
    co_return outcome;
}

} // namespace

TokenManager::TokenManager(AppLocalStorage *storage)
    : m_storage(storage)
{}

QCoro::Task<std::unique_ptr<TokenManager>> TokenManager::init()
{
    AppLocalStorage *storage = co_await AppLocalStorage::instance();
    co_return std::unique_ptr<TokenManager>(new TokenManager(storage));
}

QCoro::Task<bool> TokenManager::validateAccessToken()
{
    // Only locals after the first suspension: the caller may drop this manager.
    AppLocalStorage *storage = m_storage;
    if (!storage->isLogin()) {
        co_await storage->clearAppLocalStorage();
        co_return false;
    }

    const std::optional<qint64> grace = storage->getTokenGracePeriod();
    const std::optional<qint64> exp = storage->getTokenExpTime();
    const qint64 now = AppClock::nowSecs();
    if (grace && exp && *grace <= now && now < *exp) {
        const RefreshOutcome outcome = co_await sharedRefresh(storage);
        if (!outcome.error.isEmpty()) {
            logFailure(outcome.error);
            co_return false;
        }
        // An HTTP 401 on the refresh cleared the sign-in and opened the login
        // page meanwhile: the navigation that asked must not cover it.
        if (!storage->getAccessToken())
            co_return false;
    }
    co_return true;
}

QCoro::Task<bool> TokenManager::refreshToken()
{
    AppLocalStorage *storage = m_storage;
    const RefreshOutcome outcome = co_await sharedRefresh(storage);
    if (!outcome.error.isEmpty()) {
        logFailure(outcome.error);
        // A refused refresh ended the sign-in while it was answered; any
        // other failure leaves the stored one in use.
        co_return storage->getAccessToken().has_value();
    }
    if (!outcome.reply || !outcome.reply->data)
        co_return storage->getAccessToken().has_value();
    const QString incomplete = SessionStore::writeAppIds(
        storage, outcome.reply->data->apps, SessionStore::IncompleteApp::Stop);
    if (!incomplete.isEmpty())
        logFailure(incomplete);
    co_return true;
}
