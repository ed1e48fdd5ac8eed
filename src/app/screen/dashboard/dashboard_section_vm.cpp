/*
 * Reads the stored session, turns it into one set of properties and sends that to Mixpanel first
 * and to the activity log once the first send has finished. The main section's view model inherits
 * this recording and adds a credential step for LBBPR. Neither coroutine reads a member, so what
 * they need across a wait sits in locals and by-value parameters.
 */
#include "dashboard_section_vm.h"

#include "system/services/app_local_storage.h"
#include "system/services/mixpanel_helper.h"
#include "system/services/service_credentials.h"
#include "utils/app_clock.h"

#include <QDateTime>

namespace {

// Local time, ISO-8601 with milliseconds and no zone designator.
QString accessTime()
{
    return AppClock::now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString orNa(const std::optional<QString> &value)
{
    // A missing value becomes the text N/A, so the property keys stay the same for a partly filled
    // session; a stored empty string passes through unchanged.
    return value.value_or(QStringLiteral("N/A"));
}

} // namespace

DashboardSecondSectionVM::DashboardSecondSectionVM(QObject *parent)
    : QObject(parent)
{}

QCoro::Task<> DashboardSecondSectionVM::trackAndLogServiceAccess(QString eventName)
{
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    const std::optional<QString> bizId = store->getBizId();
    const std::optional<QString> userId = store->getUserId();
    const std::optional<QString> userName = store->getUserName();
    OrderedJsonObject properties;
    properties.insert(QStringLiteral("Nama BPR"), orNa(store->getBizName()));
    properties.insert(QStringLiteral("Email"), orNa(store->getUserEmail()));
    properties.insert(QStringLiteral("Nama Lengkap"), orNa(userName));
    properties.insert(QStringLiteral("Tanggal Akses"), accessTime());
    co_await MixpanelHelper::trackUserEvent(eventName, properties, QStringLiteral("Dashboard"));
    std::optional<QString> collection;
    // Without a business id the collection stays unset rather than naming a path with a gap; id 42
    // gives activity_record.42.activity.
    if (bizId)
        collection = QStringLiteral("activity_record.") + *bizId + QStringLiteral(".activity");
    LogUserActivityRepository repository;
    co_await repository.logUserActivity(
        collection, eventName, properties, OrderedJsonObject(), orNa(userId), orNa(userName));
}

DashboardMainSectionVM::DashboardMainSectionVM(QObject *parent)
    : DashboardSecondSectionVM(parent)
{}

QCoro::Task<bool> DashboardMainSectionVM::generateAppSignatureLbbpr()
{
    // The home dashboard may be the first to ask for the LBBPR pair, before
    // sign-in stored an app id for it: the reply's app id is kept too.
    CredentialRequest request(CredentialService::lbbpr);
    request.keepAppIdFromReply = true;
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    co_return credentials.has_value();
}
