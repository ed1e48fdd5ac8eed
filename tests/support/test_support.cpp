/*
 * Supplies tests with folders named by the environment, settings lines for one backend URL, small
 * files, a permission check and a log capture. The capture keeps its lines in one list for the
 * whole process, so two captures alive together would share lines, and the first to end would
 * remove the sink for both.
 */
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

QByteArray TestSupport::backendUrlSettings(const QString &baseUrl)
{
    QByteArray settings;
    for (const char *key : {"TALVYN_CONNECT_BASE_URL",
                            "TALVYN_CONNECT_LBBPR_BASE_URL",
                            "TALVYN_CONNECT_LINKAGE_BASE_URL",
                            "TALVYN_CONNECT_SLIK_BASE_URL",
                            "TALVYN_CONNECT_BANK_SA_BASE_URL",
                            "TALVYN_CONNECT_PEFINDO_BASE_URL",
                            "TALVYN_CONNECT_ID_VERIFIER_BASE_URL",
                            "TALVYN_CONNECT_NPWP_VERIFIER_BASE_URL",
                            "TALVYN_CONNECT_CO_LENDING_BASE_URL",
                            "TALVYN_CONNECT_PUBLIC_STORAGE_URL"}) {
        // The URL is inserted without quoting, and the closing newline lets callers append more
        // settings.
        settings += QByteArray(key) + '=' + baseUrl.toUtf8() + '\n';
    }
    return settings;
}

QString
TestSupport::writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    // A short write counts as failure too. On success f closes on return, which flushes the bytes
    // before the caller uses the path.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

bool TestSupport::ownerOnly(const QString &path)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions p = QFile::permissions(path);
    // Mode 0600 passes; 0640 fails on group read and 0700 on owner execute.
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
    // The sink goes first, so no later line lands in the cleared list.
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
