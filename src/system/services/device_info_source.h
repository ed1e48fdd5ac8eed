#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// What the platform's device facility reports, or why it could not.
struct PlatformDeviceIds
{
    bool ok = false;
    QString error;
    std::optional<QString> productId;
    std::optional<QString> deviceId; // the OS device identifier
};

// The outcome of running the machine-UUID query program.
struct MachineUuidQuery
{
    enum class Outcome { Unavailable, FailedToStart, Finished };
    Outcome outcome = Outcome::Unavailable;
    int exitCode = -1;
    QString output; // standard output as text
    QString error;  // why it could not start
};

/*
 * Where the device information comes from: the platform's device facility and
 * the machine-UUID query program. DeviceInfoService reads through this seam;
 * tests put a source in its place that fails on demand.
 */
class DeviceInfoSource
{
public:
    virtual ~DeviceInfoSource() = default;
    virtual QCoro::Task<PlatformDeviceIds> readPlatformIds() = 0;
    virtual QCoro::Task<MachineUuidQuery> queryMachineUuid() = 0;
};
