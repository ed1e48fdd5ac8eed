#include "system/config/app_environment.h"
#include "system/config/dot_env.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMain, "talvyn.main")

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("talvyn-connect"));
    QApplication::setOrganizationName(QStringLiteral("Talvyn"));
    QApplication::setApplicationVersion(QStringLiteral(TALVYN_VERSION));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption envFile(QStringLiteral("env-file"),
                                     QStringLiteral("Read the deployment settings from <path>."),
                                     QStringLiteral("path"));
    parser.addOption(envFile);
    parser.process(app);

    // The settings come first: everything after reads them.
    const QString envPath = parser.isSet(envFile) ? parser.value(envFile) : QStringLiteral(":/.env");
    if (!DotEnv::instance().loadFromFile(envPath))
        qCWarning(lcMain, "settings file %s not readable; using built-in defaults", qPrintable(envPath));
    for (const QString &w : DotEnv::instance().warnings())
        qCWarning(lcMain, "settings file: %s", qPrintable(w));

    QLabel window(QStringLiteral("Talvyn Connect"));
    window.setWindowTitle(QStringLiteral("Talvyn Connect"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(1366, 768);
    window.show();
    return app.exec();
}
