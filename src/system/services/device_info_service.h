#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class DeviceInfoSource;

// The two values the main backend identifies a machine by.
struct DeviceInfo
{
    std::optional<QString> productId;
    std::optional<QString> deviceId;
};

/*
 * Device information for the main backend's "x-product-id" and "x-device-id"
 * headers, the root view's diagnostics and the sign-in. Nothing is cached:
 * every call asks the source again. It never fails: errors are logged (debug
 * builds) and become missing values.
 */
class DeviceInfoService
{
public:
    DeviceInfoService() = delete;

    static QCoro::Task<DeviceInfo> getWindowsDeviceInfo();

    // The machine UUID in the output of "wmic csproduct get uuid": with exit
    // code 0, the second line of the trimmed output (a line ends at CR LF, LF or
    // CR), trimmed, when it is not empty. The first line is the column heading.
    static std::optional<QString> parseMachineUuidOutput(int exitCode, const QString &output);

    // Tests replace the platform; nullptr restores it. The source is not owned.
    static void setSource(DeviceInfoSource *source);

private:
    static QCoro::Task<std::optional<QString>> getWindowsUUID();
};
