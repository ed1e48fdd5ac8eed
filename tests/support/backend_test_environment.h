#pragma once

#include "substitute_backend/substitute_backend.h"
#include "system/config/dot_env.h"
#include "system/services/device_info_source.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class AppLocalStorage;

// Test tables pass failure switches in columns.
Q_DECLARE_METATYPE(FailureSwitch)

// The columns "failure" and "text" of a data-driven test, with a row for each
// way a read fails that a page tells apart (a server error, an ended session
// where asked for, a dropped connection, an unreadable answer) and the key of
// the text that says so.
void addLoadFailureRows(bool withSession = true);

// The device facility as a test machine reports it.
class FixedDeviceInfoSource : public DeviceInfoSource
{
public:
    static constexpr const char *kProductId = "product-test";
    static constexpr const char *kDeviceId = "device-test";

    QCoro::Task<PlatformDeviceIds> readPlatformIds() override;
    QCoro::Task<MachineUuidQuery> queryMachineUuid() override;
};

/*
 * One substitute backend for a whole test program, with every backend setting
 * and the analytics host pointed at it, the sample portals' forwarder
 * identifiers, a sign-in store in a temporary folder and a fixed device.
 * Create it in initTestCase: the HTTP clients read their base URL once.
 */
class BackendTestEnvironment
{
public:
    BackendTestEnvironment();
    ~BackendTestEnvironment();
    BackendTestEnvironment(const BackendTestEnvironment &) = delete;
    BackendTestEnvironment &operator=(const BackendTestEnvironment &) = delete;

    bool isReady() const { return m_ready; }
    SubstituteBackend &backend() { return m_backend; }
    AppLocalStorage &store();
    // The sign-in store's file on disk.
    QString storeFile() const;

    SampleUser admin();
    // Opens a session for the user at the backend and stores its tokens as the
    // sign-in does; the access token expires at expiresAt (seconds since the
    // epoch) or one backend lifetime from now.
    TokenIssuer::Session signIn(const SampleUser &user,
                                std::optional<qint64> expiresAt = std::nullopt);
    // Adds settings lines ("KEY=value\n") after the backend's own.
    void addSettings(const QByteArray &lines);
    // Empties the store, forgets the backend's request log and failure switches.
    void reset();

private:
    SubstituteBackend m_backend;
    QTemporaryDir m_dir;
    DotEnv m_settings;
    QByteArray m_settingsText;
    FixedDeviceInfoSource m_device;
    bool m_ready = false;
};

/*
 * Base of a test class that runs against the substitute backend: starts the
 * environment before the first test, empties the store and forgets the
 * backend's log and failure switches before each one, and stops it after the
 * last. A test class adds its own per-test steps in prepare().
 */
class BackendTestCase : public QObject
{
    Q_OBJECT

protected:
    BackendTestEnvironment &env() { return *m_env; }
    SubstituteBackend &backend() { return m_env->backend(); }
    AppLocalStorage &store() { return m_env->store(); }
    // Runs before each test, after the reset.
    virtual void prepare() {}

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

private:
    std::unique_ptr<BackendTestEnvironment> m_env;
};
