/*
 * Puts the app's settings, sign-in store and device facility under a test's control for the
 * lifetime of one object. The constructor hands pointers to its own members to process-wide
 * objects and the destructor takes them out, so two environments must not overlap. The token
 * helpers are static and act on whichever store is configured at that moment.
 */
#include "client_test_environment.h"

#include "local_http_server.h"
#include "system/config/app_environment.h"
#include "system/services/app_local_storage.h"
#include "system/services/device_info_service.h"
#include "test_support.h"

#include <QCoro/QCoroTask>

namespace {

AppLocalStorage &store()
{
    return *QCoro::waitFor(AppLocalStorage::instance());
}

} // namespace

QCoro::Task<PlatformDeviceIds> FakeDeviceInfoSource::readPlatformIds()
{
    // Counted before the failure check, so failed reads are included.
    ++platformReads;
    if (platformFails)
        co_return PlatformDeviceIds{false, QStringLiteral("device facility failed")};
    PlatformDeviceIds answer = ids; // g++ 12 moves from a member named in co_return
    co_return answer;
}

QCoro::Task<MachineUuidQuery> FakeDeviceInfoSource::queryMachineUuid()
{
    // Copied for the same reason as above: the next query must find the member unchanged.
    MachineUuidQuery answer = machineUuid;
    co_return answer;
}

ClientTestEnvironment::ClientTestEnvironment(const LocalHttpServer &server)
    : ClientTestEnvironment(server.baseUrl())
{}

ClientTestEnvironment::ClientTestEnvironment(const QString &baseUrl)
{
    m_settings.loadFromData(TestSupport::backendUrlSettings(baseUrl));
    AppEnvironment::instance().setReader(&m_settings);
    AppLocalStorage::resetForTests();
    AppLocalStorage::configure(m_storeDir.filePath(QStringLiteral("store.json")),
                               m_storeDir.filePath(QStringLiteral("store.key")));
    DeviceInfoService::setSource(&device);
}

ClientTestEnvironment::~ClientTestEnvironment()
{
    DeviceInfoService::setSource(nullptr);
    AppEnvironment::instance().setReader(nullptr);
    AppLocalStorage::resetForTests();
}

void ClientTestEnvironment::storeAccessToken(const QString &token)
{
    // The refresh token is derived from the access token, so a test can predict it: "abc" is
    // stored with "refresh-abc".
    QCoro::waitFor(store().saveToken(token, QStringLiteral("refresh-") + token));
}

void ClientTestEnvironment::clearStore()
{
    QCoro::waitFor(store().clearAppLocalStorage());
}
