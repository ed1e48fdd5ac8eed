/*
 * Answers device questions through whichever DeviceInfoSource is current, the system one unless
 * setSource() installed another. getWindowsDeviceInfo() needs the platform ids first and leaves
 * both fields empty if they fail; the device id then comes from getWindowsUUID(), which prefers
 * the query program and falls back on the platform's own identifier.
 */
#include "device_info_service.h"

#include "system/services/app_local_logger.h"
#include "system/services/system_device_info_source.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

DeviceInfoSource *g_source = nullptr;

DeviceInfoSource &source()
{
    static SystemDeviceInfoSource system;
    return g_source ? *g_source : system;
}

const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.device");
    return log;
}

} // namespace

void DeviceInfoService::setSource(DeviceInfoSource *source)
{
    g_source = source;
}

std::optional<QString> DeviceInfoService::parseMachineUuidOutput(int exitCode,
                                                                 const QString &output)
{
    if (exitCode != 0)
        return std::nullopt;
    // CR LF stands first so that the pair counts as one line end: "UUID\r\nAB-1 \r\n" gives "UUID"
    // and "AB-1". With CR tried first, an empty line would come between them.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = output.trimmed().split(lineEnd);
    if (lines.size() < 2)
        return std::nullopt;
    const QString uuid = lines.at(1).trimmed();
    if (uuid.isEmpty())
        return std::nullopt;
    return uuid;
}

QCoro::Task<DeviceInfo> DeviceInfoService::getWindowsDeviceInfo()
{
    const PlatformDeviceIds ids = co_await source().readPlatformIds();
    if (!ids.ok) {
        logger().e(QStringLiteral("device information unavailable: %1").arg(ids.error));
        co_return DeviceInfo{};
    }
    DeviceInfo info;
    info.productId = ids.productId;
    info.deviceId = co_await getWindowsUUID();
    co_return info;
}

QCoro::Task<std::optional<QString>> DeviceInfoService::getWindowsUUID()
{
    const MachineUuidQuery query = co_await source().queryMachineUuid();
    if (query.outcome == MachineUuidQuery::Outcome::Finished) {
        if (auto uuid = parseMachineUuidOutput(query.exitCode, query.output))
            co_return uuid;
    } else if (query.outcome == MachineUuidQuery::Outcome::FailedToStart) {
        logger().e(QStringLiteral("machine UUID query failed: %1").arg(query.error));
    }
    // Reached when the query was unavailable, did not start, or finished without a usable UUID;
    // only a failed start has been logged by then.
    const PlatformDeviceIds ids = co_await source().readPlatformIds();
    if (!ids.ok) {
        logger().e(QStringLiteral("device identifier unavailable: %1").arg(ids.error));
        co_return std::nullopt;
    }
    co_return ids.deviceId;
}
