#include "backend_test_environment.h"

#include "support/test_support.h"
#include "system/config/app_environment.h"
#include "system/services/app_local_storage.h"
#include "system/services/device_info_service.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTest>

void addLoadFailureRows(bool withSession)
{
    QTest::addColumn<FailureSwitch>("failure");
    QTest::addColumn<QString>("text");
    QTest::newRow("500") << FailureSwitch::withStatus(500) << "load_failed.server";
    if (withSession)
        QTest::newRow("401") << FailureSwitch::withStatus(401) << "load_failed.session";
    QTest::newRow("dropped") << FailureSwitch::drop() << "load_failed.connection";
    QTest::newRow("unreadable") << FailureSwitch::malformedBody(200) << "load_failed.unreadable";
}

QCoro::Task<PlatformDeviceIds> FixedDeviceInfoSource::readPlatformIds()
{
    co_return PlatformDeviceIds{
        true, {}, QString::fromLatin1(kProductId), QString::fromLatin1(kDeviceId)};
}

QCoro::Task<MachineUuidQuery> FixedDeviceInfoSource::queryMachineUuid()
{
    co_return MachineUuidQuery{};
}

BackendTestEnvironment::BackendTestEnvironment()
{
    if (!m_backend.start() || !m_dir.isValid())
        return;
    QByteArray settings =
        "ENVIRONMENT=staging\n" + TestSupport::backendUrlSettings(m_backend.baseUrl());
    settings += "MIXPANEL_API_HOST=" + m_backend.baseUrl().toUtf8() + '\n';
    const auto ids = m_backend.withData([](const SampleData &data) { return data.forwarderIds; });
    settings += "FORWARDER_ID_ORVANE_P2P=" + ids.value("ORVANE_P2P").toUtf8() + '\n';
    settings += "FORWARDER_ID_TESSARO=" + ids.value("TESSARO").toUtf8() + '\n';
    settings += "FORWARDER_ID_DADEZEDAR=" + ids.value("DADEZEDAR").toUtf8() + '\n';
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
    DeviceInfoService::setSource(nullptr);
    AppEnvironment::instance().setReader(nullptr);
    AppLocalStorage::resetForTests();
    m_backend.stop();
}

AppLocalStorage &BackendTestEnvironment::store()
{
    return *QCoro::waitFor(AppLocalStorage::instance());
}

QString BackendTestEnvironment::storeFile() const
{
    return m_dir.filePath(QStringLiteral("prefs.json"));
}

SampleUser BackendTestEnvironment::admin()
{
    return m_backend.users().constFirst();
}

TokenIssuer::Session BackendTestEnvironment::signIn(const SampleUser &user,
                                                    std::optional<qint64> expiresAt)
{
    const TokenIssuer::Session session = m_backend.tokens().openSession(user.userId, expiresAt);
    QCoro::waitFor(store().saveToken(session.accessToken, session.refreshToken));
    return session;
}

void BackendTestEnvironment::addSettings(const QByteArray &lines)
{
    m_settingsText += lines;
    m_settings.loadFromData(m_settingsText);
}

void BackendTestEnvironment::reset()
{
    QCoro::waitFor(store().clearAppLocalStorage());
    m_backend.log().clear();
    m_backend.switches().reset();
}

void BackendTestCase::initTestCase()
{
    m_env = std::make_unique<BackendTestEnvironment>();
    QVERIFY(m_env->isReady());
}

void BackendTestCase::init()
{
    m_env->reset();
    prepare();
}

void BackendTestCase::cleanupTestCase()
{
    // A wait whose context was destroyed resumes from the event loop; a test that
    // ends without running the loop again would leave it suspended for good.
    QCoreApplication::sendPostedEvents();
    m_env.reset();
}
