/*
 * Runs a bash script on base and returns its standard output, waiting at most 20 seconds.
 */
#include "demo_settings.h"

#include <QProcess>

QByteArray demoSettings(const QString &base)
{
    QProcess script;
    script.start(QStringLiteral("bash"), {QStringLiteral(DEMO_ENV_SCRIPT), base});
    if (!script.waitForFinished(20000) || script.exitCode() != 0)
        return {};
    return script.readAllStandardOutput();
}
