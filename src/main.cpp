#include "app/app_view.h"
#include "app/native_splash.h"
#include "app/styles/kit_seam.h"
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMain, "talvyn.main")

int main(int argc, char *argv[])
{
    // 1. The UI binding, with the start-up cover kept until the splash page drops it.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("talvyn-connect"));
    QApplication::setOrganizationName(QStringLiteral("Talvyn"));
    QApplication::setApplicationVersion(QStringLiteral(TALVYN_VERSION));
    NativeSplash::instance().preserve();

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption envFile(QStringLiteral("env-file"),
                                     QStringLiteral("Read the deployment settings from <path>."),
                                     QStringLiteral("path"));
    parser.addOption(envFile);
    parser.process(app);

    // 2. The portrait-up orientation request has nothing to lock on a desktop window.

    // 3. SEAM: the translation loader ("id" and "en_US", falling back to
    //    Indonesian, from ":/assets/i18n") is created here when translation lands.

    // 4. The settings: everything after reads them.
    const QString envPath =
        parser.isSet(envFile) ? parser.value(envFile) : QStringLiteral(":/.env");
    if (!DotEnv::instance().loadFromFile(envPath))
        qCWarning(
            lcMain, "settings file %s not readable; using built-in defaults", qPrintable(envPath));
    for (const QString &w : DotEnv::instance().warnings())
        qCWarning(lcMain, "settings file: %s", qPrintable(w));

    // 5. SEAM: AppAnalyticsService::init(AppEnvironment::instance().mixPanelProjectToken())
    //    when analytics lands (an empty token when the key is missing).

    // 6. The root view in the app's one window.
    KitSeam::loadFonts();
    AppView view;
    view.resize(1366, 768);
    view.show();
    return app.exec();
}
