#pragma once

#include "system/services/device_info_source.h"

#include <QStringList>

/*
 * The device facility of the machine we run on.
 *
 * On Windows: the installation's product id, the OS device identifier, and the
 * hardware UUID printed by "wmic csproduct get uuid".
 * Elsewhere there is no such program; the product id is the OS product name and
 * the device identifier is derived from the OS machine id by a keyed hash, so
 * the raw machine id never leaves the machine and other programs cannot link
 * our identifier to theirs.
 */
class SystemDeviceInfoSource : public DeviceInfoSource
{
public:
    explicit SystemDeviceInfoSource(QString machineIdPath = QStringLiteral("/etc/machine-id"));

    QCoro::Task<PlatformDeviceIds> readPlatformIds() override;
    QCoro::Task<MachineUuidQuery> queryMachineUuid() override;

    // Runs a program without a shell and waits for it without blocking the
    // event loop; no time-out.
    static QCoro::Task<MachineUuidQuery> runProgram(QString program, QStringList arguments);

    // The application-specific id of a machine id (32 hex digits, as in
    // /etc/machine-id): HMAC-SHA256 keyed by the machine id over this
    // application's fixed id, first 128 bits, shaped as a version-4 UUID text.
    // The same derivation as systemd's app-specific machine ids. Nothing when
    // the machine id is not 32 hex digits.
    static std::optional<QString> appSpecificId(const QByteArray &machineIdText);

private:
    QString m_machineIdPath;
};
