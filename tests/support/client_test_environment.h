#pragma once

#include "support/test_support.h"
#include "system/config/dot_env.h"
#include "system/services/device_info_source.h"

#include <QStringList>
#include <QTemporaryDir>

class LocalHttpServer;

// Device facility answers chosen by a test; fails on demand.
class FakeDeviceInfoSource : public DeviceInfoSource
{
public:
    bool platformFails = false;
    PlatformDeviceIds ids{true, {}, QStringLiteral("product-1"), QStringLiteral("device-1")};
    MachineUuidQuery machineUuid; // unavailable by default
    int platformReads = 0;

    QCoro::Task<PlatformDeviceIds> readPlatformIds() override;
    QCoro::Task<MachineUuidQuery> queryMachineUuid() override;
};

/*
 * Points the nine backend settings at a local server and the device facility at
 * a fake, the sign-in store at a fresh folder, and captures the HTTP log. Create it before any
 * client's first use: a client reads its base URL once.
 */
class ClientTestEnvironment
{
public:
    explicit ClientTestEnvironment(const LocalHttpServer &server);
    // Every client at baseUrl ("https://127.0.0.1:<port>/" for a TLS test server).
    explicit ClientTestEnvironment(const QString &baseUrl);
    ~ClientTestEnvironment();

    FakeDeviceInfoSource device;

    // Every line given to the debug logger since the last clearLog().
    QStringList log() const { return m_log.lines(); }
    void clearLog() { m_log.clear(); }
    // Signs in (a stored access token) or out (an empty store).
    static void storeAccessToken(const QString &token);
    static void clearStore();

private:
    DotEnv m_settings;
    TestSupport::LogCapture m_log;
    QTemporaryDir m_storeDir;
};
