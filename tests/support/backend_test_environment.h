#pragma once

#include "substitute_backend/substitute_backend.h"
#include "system/config/dot_env.h"
#include "system/services/device_info_source.h"

#include <QList>
#include <QMap>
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
// where asked for, a dropped connection, an unreadable answer, one without
// end) and the key of the text that says so.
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
 * A substitute backend that runs in another process, as far as the window
 * tests ask it things: a bench keeps the backend's samples and buffers out of
 * the memory it measures. Its owner starts it and keeps it running.
 */
class OutOfProcessBackend
{
public:
    virtual ~OutOfProcessBackend() = default;
    virtual QString baseUrl() const = 0;
    // Portal app code -> forwarder identifier.
    virtual QMap<QString, QString> forwarderIds() const = 0;
    // Replaces its samples with a named set; false for an unknown name or no answer.
    virtual bool loadSamples(const QString &set) = 0;
    // Empty when it does not answer.
    virtual QList<SampleUser> users() = 0;
    // Requests received and not answered yet; -1 when it does not answer.
    virtual int unansweredRequests() = 0;
    virtual void clearLog() = 0;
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
    // Starts a backend of its own, in this process.
    BackendTestEnvironment();
    // Runs against that backend, which outlives the environment.
    explicit BackendTestEnvironment(OutOfProcessBackend *outOfProcess);
    ~BackendTestEnvironment();
    BackendTestEnvironment(const BackendTestEnvironment &) = delete;
    BackendTestEnvironment &operator=(const BackendTestEnvironment &) = delete;

    bool isReady() const { return m_ready; }
    // The backend of its own; only when it started one.
    SubstituteBackend &backend()
    {
        Q_ASSERT(m_backend);
        return *m_backend;
    }

    // The same on either backend.
    QString baseUrl() const;
    bool loadSamples(const QString &set);
    QList<SampleUser> users();
    // Every request the backend received has its answer (the client may not
    // have read it yet).
    bool everyRequestAnswered();
    void clearLog();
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
    void configure(const QMap<QString, QString> &forwarderIds);

    std::unique_ptr<SubstituteBackend> m_backend;
    OutOfProcessBackend *m_outOfProcess = nullptr;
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
    // The store knows the service's app id (by its code) and the bank's id,
    // as after the user's first visit to the service.
    void knowService(const QString &code);
    // Runs before each test, after the reset.
    virtual void prepare() {}
    // A backend in another process to run against; none (the default) starts
    // one in this process.
    virtual OutOfProcessBackend *outOfProcessBackend() { return nullptr; }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

private:
    std::unique_ptr<BackendTestEnvironment> m_env;
};
