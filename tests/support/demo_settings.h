#pragma once

#include <QByteArray>
#include <QString>

// The settings file that tools/run.sh writes for a backend at base; empty
// when the script fails.
QByteArray demoSettings(const QString &base);
