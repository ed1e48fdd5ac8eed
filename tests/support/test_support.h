#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Shared helpers of the test suite: where fixtures and outside vectors live.
namespace TestSupport {

// ../shared/vectors of the checkout (TALVYN_VECTORS_DIR), for outside test data.
QString vectorsDir();
// tests/fixtures (TALVYN_FIXTURES_DIR).
QString fixturesDir();

// "KEY=baseUrl" lines that point the nine backend clients' settings at one server.
QByteArray backendUrlSettings(const QString &baseUrl);

// True when the file is readable and writable by its owner and nobody else (0600).
bool ownerOnly(const QString &path);

// Writes a file of these bytes in the folder; an empty path when it could not.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes);

// Collects the lines AppLocalLogger writes while it lives (one at a time).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    void clear();
};

} // namespace TestSupport
