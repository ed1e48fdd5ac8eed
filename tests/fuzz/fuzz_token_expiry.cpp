// The access token's expiry: the stored expiry and the expired check read "exp"
// the same way. A token whose expiry is stored is expired exactly when the
// clock is past it; a token whose expiry is refused is expired.
#include "fuzz_support.h"

#include "system/services/app_local_storage.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstring>

namespace {

AppLocalStorage *storage()
{
    static AppLocalStorage *instance = [] {
        Fuzz::ensureApplication();
        QLoggingCategory::setFilterRules(QStringLiteral("talvyn.*=false"));
        static QTemporaryDir dir;
        AppLocalStorage::configure(dir.filePath(QStringLiteral("preferences.json")),
                                   dir.filePath(QStringLiteral("preferences.key")));
        return QCoro::waitFor(AppLocalStorage::instance());
    }();
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AppLocalStorage *store = storage();
    // The first 8 bytes pick the clock, the rest is the token (raw, or its
    // middle part when it has no dot, so the fuzzer reaches "exp" quickly).
    qint64 now = 1700000000;
    if (size >= 8) {
        std::memcpy(&now, data, sizeof now);
        data += 8;
        size -= 8;
    }
    AppClock::setSource([now] { return QDateTime::fromSecsSinceEpoch(now, Qt::UTC); });
    QString token = QString::fromUtf8(Fuzz::bytes(data, size));
    if (!token.contains(u'.'))
        token = QStringLiteral("h.") + token + QStringLiteral(".s");

    const qint64 clock = AppClock::nowSecs();
    // clearToken() keeps the expiry of the last token; this clears it too.
    QCoro::waitFor(store->clearAppLocalStorage());
    const bool stored = QCoro::waitFor(store->saveTokenExpTime(token));
    const std::optional<qint64> exp = store->getTokenExpTime();
    const bool expired = store->isTokenExpired(token);
    if (exp) {
        if (expired != (clock > *exp))
            Fuzz::broken("expired check and stored expiry disagree", token);
        if (store->getTokenGracePeriod() != *exp - 900)
            Fuzz::broken("renewal moment is not 900 seconds before the expiry", token);
    } else if (!expired && stored) {
        Fuzz::broken("a token without a stored expiry counts as valid", token);
    }
    if (!stored && !expired)
        Fuzz::broken("an expiry refused for storing is trusted", token);
    AppClock::setSource(nullptr);
    return 0;
}
