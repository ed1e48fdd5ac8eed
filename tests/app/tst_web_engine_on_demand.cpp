// The web engine's libraries enter the process only when a web screen opens:
// the app's first window is shown without them, and a portal page brings them.
#include "app/components/internal/webview/web_controller.h"
#include "app/components/internal/webview/web_controller_factory.h"
#include "app/first_show_probe.h"
#include "support/backend_test_environment.h"
#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Generous for two shared cores, but bounded.
constexpr int kTimeout = 60000;

} // namespace

class TstWebEngineOnDemand : public BackendTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void appShowsItsFirstWindowWithoutTheEngine()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        // Every address of the app on the substitute backend: nothing leaves the machine.
        QFile settings(home.filePath(QStringLiteral("test.env")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(TestSupport::backendUrlSettings(backend().baseUrl()) +
                       "MIXPANEL_API_HOST=" + backend().baseUrl().toUtf8() + '\n');
        settings.close();
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(TALVYN_APP_PATH),
                  {QStringLiteral("--env-file"),
                   settings.fileName(),
                   QStringLiteral("--exit-after-first-show")});
        QVERIFY2(app.waitForFinished(kTimeout), qPrintable(app.errorString()));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        const QString out = QString::fromUtf8(app.readAllStandardOutput());
        const auto report =
            QRegularExpression(QStringLiteral(R"(first-show rss-kb=\d+ web-engine=(\d))"))
                .match(out);
        QVERIFY2(report.hasMatch(), qPrintable(out));
        QCOMPARE(report.captured(1), QStringLiteral("0"));
    }

    void portalPageBringsTheEngine()
    {
        // This program links the web views, as the app does.
        QVERIFY(!FirstShowProbe::webEngineLoaded());
        std::unique_ptr<WebController> controller(WebControllerFactory::create(nullptr));
        QVERIFY2(QCoro::waitFor(WebController::whenReady(controller.get())),
                 qPrintable(controller->initError()));
        bool loaded = false;
        connect(controller.get(),
                &WebController::loadingStateChanged,
                this,
                [&loaded](WebLoadingState state) {
                    loaded = loaded || state == WebLoadingState::navigationCompleted;
                });
        controller->loadUrl(backend().baseUrl() + QStringLiteral("portal/plain"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded, kTimeout);
        QVERIFY(FirstShowProbe::webEngineLoaded());
    }

    // Run as root without any sandbox switch of its own (a root shell, a
    // container), the engine ends the whole process unless the app starts it
    // as it must run there: the portal page above, in a process of its own
    // with the switches the tests set taken away, loads and ends well.
    void portalOpensAsRoot()
    {
#ifdef Q_OS_UNIX
        if (::geteuid() != 0)
            QSKIP("needs root: the engine refuses its sandbox only there");
#else
        QSKIP("the root rule is the engine's on Linux");
#endif
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        QString flags = env.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        flags.remove(QStringLiteral("--no-sandbox"));
        env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), flags.simplified());
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("portalPageBringsTheEngine")});
        QVERIFY2(child.waitForFinished(kTimeout), qPrintable(child.errorString()));
        const QString out = QString::fromUtf8(child.readAll());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(out));
        QVERIFY2(
            out.contains(QLatin1String("PASS   : TstWebEngineOnDemand::portalPageBringsTheEngine")),
            qPrintable(out));
    }
};

QTEST_MAIN(TstWebEngineOnDemand)
#include "tst_web_engine_on_demand.moc"
