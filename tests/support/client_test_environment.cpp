#include "client_test_environment.h"

#include "local_http_server.h"
#include "system/config/app_environment.h"
#include "system/services/app_local_logger.h"
#include "system/services/app_local_storage.h"
#include "system/services/device_info_service.h"

#include <QCoro/QCoroTask>

namespace {

QStringList &captured()
{
    static QStringList lines;
    return lines;
}

void capture(const QString &line)
{
    captured().append(line);
}

AppLocalStorage &store()
{
    return *QCoro::waitFor(AppLocalStorage::instance());
}

} // namespace

QCoro::Task<PlatformDeviceIds> FakeDeviceInfoSource::readPlatformIds()
{
    ++platformReads;
    if (platformFails)
        co_return PlatformDeviceIds{false, QStringLiteral("device facility failed")};
    PlatformDeviceIds answer = ids; // g++ 12 moves from a member named in co_return
    co_return answer;
}

QCoro::Task<MachineUuidQuery> FakeDeviceInfoSource::queryMachineUuid()
{
    MachineUuidQuery answer = machineUuid;
    co_return answer;
}

ClientTestEnvironment::ClientTestEnvironment(const LocalHttpServer &server)
{
    QByteArray settings;
    for (const char *key : {"TALVYN_CONNECT_BASE_URL",
                            "TALVYN_CONNECT_LBBPR_BASE_URL",
                            "TALVYN_CONNECT_LINKAGE_BASE_URL",
                            "TALVYN_CONNECT_SLIK_BASE_URL",
                            "TALVYN_CONNECT_BANK_SA_BASE_URL",
                            "TALVYN_CONNECT_PEFINDO_BASE_URL",
                            "TALVYN_CONNECT_ID_VERIFIER_BASE_URL",
                            "TALVYN_CONNECT_NPWP_VERIFIER_BASE_URL",
                            "TALVYN_CONNECT_CO_LENDING_BASE_URL"}) {
        settings += QByteArray(key) + '=' + server.baseUrl().toUtf8() + '\n';
    }
    m_settings.loadFromData(settings);
    AppEnvironment::instance().setReader(&m_settings);
    AppLocalStorage::resetForTests();
    AppLocalStorage::configure(m_storeDir.filePath(QStringLiteral("store.json")),
                               m_storeDir.filePath(QStringLiteral("store.key")));
    DeviceInfoService::setSource(&device);
    AppLocalLogger::setCaptureSink(&capture);
}

ClientTestEnvironment::~ClientTestEnvironment()
{
    AppLocalLogger::setCaptureSink(nullptr);
    DeviceInfoService::setSource(nullptr);
    AppEnvironment::instance().setReader(nullptr);
    AppLocalStorage::resetForTests();
}

QStringList ClientTestEnvironment::log()
{
    return captured();
}

void ClientTestEnvironment::clearLog()
{
    captured().clear();
}

void ClientTestEnvironment::storeAccessToken(const QString &token)
{
    QCoro::waitFor(store().saveToken(token, QStringLiteral("refresh-") + token));
}

void ClientTestEnvironment::clearStore()
{
    QCoro::waitFor(store().clearAppLocalStorage());
}
