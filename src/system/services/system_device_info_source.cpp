/*
 * Gathers identifiers of the machine. readPlatformIds() takes them from the registry and Qt on
 * Windows; elsewhere it takes the product name from Qt and passes the text of the machine id file
 * through appSpecificId(), which gives a UUID derived by a keyed hash instead of the raw id.
 * queryMachineUuid() runs an external program on Windows through runProgram(), which suspends
 * until ProcessEnd tells that the process is over; elsewhere it returns a default result without
 * starting anything.
 */
#include "system_device_info_source.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

#include <QCoro/QCoroSignal>

namespace {

// This application's fixed id: the message of the keyed hash. It is not a
// secret; the machine id is the key.
const QByteArray kApplicationId = QByteArray::fromHex("f30d79f500af4935a42d7941181a2346");

// Tells when a process has ended: it finished, or it could not start.
class ProcessEnd : public QObject
{
    Q_OBJECT
public:
    explicit ProcessEnd(QProcess &process)
    {
        connect(&process, &QProcess::finished, this, &ProcessEnd::markEnded);
        connect(&process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            // Other errors are left to finished(), which Qt also emits after a crash but not after
            // a failed start.
            if (error == QProcess::FailedToStart)
                markEnded();
        });
    }
    bool hasEnded() const { return m_ended; }

Q_SIGNALS:
    void ended();

private:
    void markEnded()
    {
        m_ended = true;
        Q_EMIT ended();
    }
    bool m_ended = false;
};

} // namespace

SystemDeviceInfoSource::SystemDeviceInfoSource(QString machineIdPath)
    : m_machineIdPath(std::move(machineIdPath))
{}

std::optional<QString> SystemDeviceInfoSource::appSpecificId(const QByteArray &machineIdText)
{
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-fA-F]{32}$"));
    const QByteArray text = machineIdText.trimmed();
    // 32 hex digits are the 16 bytes used as the key; trimming first removes the line end a text
    // file usually has.
    if (!hex32.match(QString::fromLatin1(text)).hasMatch())
        return std::nullopt;
    QByteArray id = QMessageAuthenticationCode::hash(
                        kApplicationId, QByteArray::fromHex(text), QCryptographicHash::Sha256)
                        .left(16);
    // Sets the version (4) and variant bits of a UUID and keeps the rest of the hash: 0xAB in byte
    // 6 becomes 0x4B, 0xFF in byte 8 becomes 0xBF.
    id[6] = char((id[6] & 0x0F) | 0x40);
    id[8] = char((id[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(id).toString(QUuid::WithoutBraces);
}

QCoro::Task<PlatformDeviceIds> SystemDeviceInfoSource::readPlatformIds()
{
    PlatformDeviceIds ids;
    ids.ok = true;
#ifdef Q_OS_WIN
    const QSettings windows(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"),
        QSettings::NativeFormat);
    const QString productId = windows.value(QStringLiteral("ProductId")).toString();
    if (!productId.isEmpty())
        ids.productId = productId;
    const QByteArray machineId = QSysInfo::machineUniqueId();
    if (!machineId.isEmpty())
        ids.deviceId = QString::fromLatin1(machineId);
#else
    ids.productId = QSysInfo::prettyProductName();
    QFile file(m_machineIdPath);
    // A file that cannot be opened or holds no valid id leaves deviceId unset, while ok stays
    // true.
    if (file.open(QIODevice::ReadOnly))
        ids.deviceId = appSpecificId(file.read(256));
#endif
    co_return ids;
}

QCoro::Task<MachineUuidQuery> SystemDeviceInfoSource::queryMachineUuid()
{
#ifdef Q_OS_WIN
    QStringList arguments{
        QStringLiteral("csproduct"), QStringLiteral("get"), QStringLiteral("uuid")};
    co_return co_await runProgram(QStringLiteral("wmic"), std::move(arguments));
#else
    co_return MachineUuidQuery{};
#endif
}

QCoro::Task<MachineUuidQuery> SystemDeviceInfoSource::runProgram(QString program,
                                                                 QStringList arguments)
{
    MachineUuidQuery result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    const ProcessEnd end(process);
    process.start(QIODevice::ReadOnly);
    // A failed start can be signalled inside start() already; waiting for ended() after that would
    // never resume, hence the remembered flag.
    if (!end.hasEnded())
        co_await qCoro(&end, &ProcessEnd::ended);

    if (process.error() == QProcess::FailedToStart) {
        result.outcome = MachineUuidQuery::Outcome::FailedToStart;
        result.error = process.errorString();
        co_return result;
    }
    result.outcome = MachineUuidQuery::Outcome::Finished;
    // After a crash the exit code means nothing, so -1 stands in for it and the outcome is still
    // Finished.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    co_return result;
}

#include "system_device_info_source.moc"
