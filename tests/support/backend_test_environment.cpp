/*
 * Points the app's settings reader, device source and sign-in store at a substitute backend, in
 * this process or another. Both constructors get the forwarder identifiers and hand them to
 * configure(), the one place that sets m_ready; the destructor takes the settings and the device
 * source out again. Exactly one of m_backend and m_outOfProcess is set, and the calls that work on
 * either backend branch on m_backend. admin(), signIn() and knowService() go through backend(), so
 * they need the in-process one. BackendTestCase builds the environment once and resets it before
 * each test.
 */
#include "backend_test_environment.h"

#include "substitute_backend/demo_samples.h"
#include "support/test_support.h"
#include "system/config/app_environment.h"
#include "system/services/app_local_storage.h"
#include "system/services/device_info_service.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTest>

#include <algorithm>

void addLoadFailureRows(bool withSession)
{
    // Cells are streamed in the order the columns are added, so each row gives the switch first
    // and the text key second.
    QTest::addColumn<FailureSwitch>("failure");
    QTest::addColumn<QString>("text");
    QTest::newRow("500") << FailureSwitch::withStatus(500) << "load_failed.server";
    if (withSession)
        QTest::newRow("401") << FailureSwitch::withStatus(401) << "load_failed.session";
    QTest::newRow("dropped") << FailureSwitch::drop() << "load_failed.connection";
    QTest::newRow("unreadable") << FailureSwitch::malformedBody(200) << "load_failed.unreadable";
    QTest::newRow("endless") << FailureSwitch::endless() << "load_failed.too_large";
}

QCoro::Task<PlatformDeviceIds> FixedDeviceInfoSource::readPlatformIds()
{
    co_return PlatformDeviceIds{
        true, {}, QString::fromLatin1(kProductId), QString::fromLatin1(kDeviceId)};
}

QCoro::Task<MachineUuidQuery> FixedDeviceInfoSource::queryMachineUuid()
{
    // The default query stands for a machine UUID that is not available.
    co_return MachineUuidQuery{};
}

BackendTestEnvironment::BackendTestEnvironment()
    : m_backend(std::make_unique<SubstituteBackend>())
{
    // A backend that does not start leaves m_ready false, and the QVERIFY in initTestCase() then
    // fails.
    if (!m_backend->start())
        return;
    configure(m_backend->withData([](const SampleData &data) { return data.forwarderIds; }));
}

BackendTestEnvironment::BackendTestEnvironment(OutOfProcessBackend *outOfProcess)
    : m_outOfProcess(outOfProcess)
{
    if (m_outOfProcess->baseUrl().isEmpty())
        return;
    configure(m_outOfProcess->forwarderIds());
}

void BackendTestEnvironment::configure(const QMap<QString, QString> &forwarderIds)
{
    // Without a temporary folder the store has no place for its files, so this returns before any
    // shared object is changed.
    if (!m_dir.isValid())
        return;
    QByteArray settings = "ENVIRONMENT=staging\n" + TestSupport::backendUrlSettings(baseUrl());
    settings += "MIXPANEL_API_HOST=" + baseUrl().toUtf8() + '\n';
    // A portal missing from the map gives an empty value, so its line reads just
    // "FORWARDER_ID_ORVANE_P2P=".
    settings += "FORWARDER_ID_ORVANE_P2P=" + forwarderIds.value("ORVANE_P2P").toUtf8() + '\n';
    settings += "FORWARDER_ID_TESSARO=" + forwarderIds.value("TESSARO").toUtf8() + '\n';
    settings += "FORWARDER_ID_DADEZEDAR=" + forwarderIds.value("DADEZEDAR").toUtf8() + '\n';
    // The full text is kept because addSettings() appends to it and loads the whole again.
    m_settingsText = settings;
    m_settings.loadFromData(settings);
    AppEnvironment::instance().setReader(&m_settings);
    DeviceInfoService::setSource(&m_device);
    AppLocalStorage::resetForTests();
    AppLocalStorage::configure(storeFile(), m_dir.filePath(QStringLiteral("prefs.key")));
    m_ready = true;
}

BackendTestEnvironment::~BackendTestEnvironment()
{
    // The shared objects were given pointers to members of this object, so they are cleared before
    // those members are destroyed.
    DeviceInfoService::setSource(nullptr);
    AppEnvironment::instance().setReader(nullptr);
    AppLocalStorage::resetForTests();
    if (m_backend)
        m_backend->stop();
}

AppLocalStorage &BackendTestEnvironment::store()
{
    // Runs an event loop until the store is ready, so other pending events may be handled during
    // this call.
    return *QCoro::waitFor(AppLocalStorage::instance());
}

QString BackendTestEnvironment::storeFile() const
{
    return m_dir.filePath(QStringLiteral("prefs.json"));
}

QString BackendTestEnvironment::baseUrl() const
{
    return m_backend ? m_backend->baseUrl() : m_outOfProcess->baseUrl();
}

bool BackendTestEnvironment::loadSamples(const QString &set)
{
    return m_backend ? DemoSamples::load(*m_backend, set) : m_outOfProcess->loadSamples(set);
}

QList<SampleUser> BackendTestEnvironment::users()
{
    return m_backend ? m_backend->users() : m_outOfProcess->users();
}

bool BackendTestEnvironment::everyRequestAnswered()
{
    // A backend that does not answer reports -1, which counts as false here.
    if (!m_backend)
        return m_outOfProcess->unansweredRequests() == 0;
    const QList<RecordedRequest> requests = m_backend->log().all();
    // A status of 0 marks a request still without an answer; an empty log gives true.
    return std::all_of(requests.cbegin(), requests.cend(), [](const RecordedRequest &r) {
        return r.responseStatus != 0;
    });
}

void BackendTestEnvironment::clearLog()
{
    if (m_backend)
        m_backend->log().clear();
    else
        m_outOfProcess->clearLog();
}

SampleUser BackendTestEnvironment::admin()
{
    // Relies on the order of the sample users: the first one is taken as the admin, and the list
    // must not be empty.
    return backend().users().constFirst();
}

TokenIssuer::Session BackendTestEnvironment::signIn(const SampleUser &user,
                                                    std::optional<qint64> expiresAt)
{
    const TokenIssuer::Session session = backend().tokens().openSession(user.userId, expiresAt);
    // Waits for the save to finish, so that a request made right after signIn() finds the tokens
    // in the store.
    QCoro::waitFor(store().saveToken(session.accessToken, session.refreshToken));
    return session;
}

void BackendTestEnvironment::addSettings(const QByteArray &lines)
{
    // Each line needs its own line end: adding "A=1" and then "B=2" without one would give the
    // single line "A=1B=2".
    m_settingsText += lines;
    m_settings.loadFromData(m_settingsText);
}

void BackendTestEnvironment::reset()
{
    // Settings added with addSettings() are not undone here; they stay in force for the later
    // tests of the same environment.
    QCoro::waitFor(store().clearAppLocalStorage());
    clearLog();
    // A backend in another process takes no failure switches.
    if (m_backend) {
        m_backend->switches().reset();
        // A request an earlier test held is answered, not left waiting into this one.
        m_backend->releaseHeld();
    }
}

void BackendTestCase::initTestCase()
{
    // Asked here and not in a constructor, where the override of the test class would not be
    // called yet.
    OutOfProcessBackend *outOfProcess = outOfProcessBackend();
    m_env = outOfProcess ? std::make_unique<BackendTestEnvironment>(outOfProcess)
                         : std::make_unique<BackendTestEnvironment>();
    QVERIFY(m_env->isReady());
}

void BackendTestCase::init()
{
    m_env->reset();
    // Comes after the reset, which would otherwise wipe what prepare() stores or switches on.
    prepare();
}

void BackendTestCase::cleanupTestCase()
{
    // A wait whose context was destroyed resumes from the event loop; a test that
    // ends without running the loop again would leave it suspended for good.
    QCoreApplication::sendPostedEvents();
    // Goes last, since the waits resumed above may still use the environment.
    m_env.reset();
}

void BackendTestCase::knowService(const QString &code)
{
    // The code must be one the samples know, as the lookup's result is used directly. The lambda
    // returns the id by value, so it does not depend on the sample data after withData() ends.
    store().saveAppIdByCode(
        code, backend().withData([&](SampleData &d) { return d.appByCode(code)->appId; }));
    QCoro::waitFor(store().saveBizId(
        backend().withData([](const SampleData &data) { return data.bank.bizId; })));
}
