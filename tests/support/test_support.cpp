#include "test_support.h"

#include "system/services/app_local_logger.h"

#include <QFile>
#include <QtGlobal>

namespace {
QStringList g_captured;
}

QString TestSupport::vectorsDir()
{
    return qEnvironmentVariable("TALVYN_VECTORS_DIR");
}

QString TestSupport::fixturesDir()
{
    return qEnvironmentVariable("TALVYN_FIXTURES_DIR");
}

bool TestSupport::ownerOnly(const QString &path)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions p = QFile::permissions(path);
    return p.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && !(p & others) &&
           !p.testFlag(QFileDevice::ExeOwner);
}

TestSupport::LogCapture::LogCapture()
{
    g_captured.clear();
    AppLocalLogger::setCaptureSink([](const QString &line) { g_captured << line; });
}

TestSupport::LogCapture::~LogCapture()
{
    AppLocalLogger::setCaptureSink(nullptr);
    g_captured.clear();
}

QStringList TestSupport::LogCapture::lines() const
{
    return g_captured;
}

void TestSupport::LogCapture::clear()
{
    g_captured.clear();
}
