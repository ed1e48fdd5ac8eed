/*
 * Checks what settings getters give for keys that are absent, empty or set. The tests feed
 * settings text to an in-memory reader, attach it to the process-wide AppEnvironment and read
 * through its getters; one attaches a reader that has loaded nothing. cleanup detaches the reader
 * again, so no test sees another's settings.
 */
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"

#include <QTest>

class TestAppEnvironment : public QObject
{
    Q_OBJECT

private:
    DotEnv m_reader;

    // The result refers to the shared instance and is not a copy: a later env() call also changes
    // what an earlier result reads, so the env("") calls in fallbacks have to come last.
    AppEnvironment &env(const QByteArray &file)
    {
        m_reader.loadFromData(file);
        AppEnvironment::instance().setReader(&m_reader);
        return AppEnvironment::instance();
    }

private Q_SLOTS:
    // Runs after every data row too. Without it the instance would keep the address of the local
    // reader in readBeforeLoadGivesNoFallback once that test has returned.
    void cleanup() { AppEnvironment::instance().setReader(nullptr); }

    void mainBackendUrl_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("neither key")
            << QByteArray("ENVIRONMENT=dev\n") << QStringLiteral("https://api-staging.talvyn.id/");
        QTest::newRow("BASE_URL only")
            << QByteArray("BASE_URL=http://b/\n") << QStringLiteral("http://b/");
        QTest::newRow("both") << QByteArray(
                                     "BASE_URL=http://b/\nTALVYN_CONNECT_BASE_URL=http://t/\n")
                              << QStringLiteral("http://t/");
        QTest::newRow("primary empty wins")
            << QByteArray("TALVYN_CONNECT_BASE_URL=\nBASE_URL=http://b/\n") << QString();
    }
    void mainBackendUrl()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        QCOMPARE(env(file).talvynConnectMarketplaceBaseUrl(), expected);
    }

    void fallbacks()
    {
        auto &e = env("TALVYN_CONNECT_ID_VERIFIER_BASE_URL=http://id/\nMIXPANEL_PROJECT_TOKEN=\n"
                      "FF_USE_SYNDICATION_PORTAL=TRUE\n");
        QCOMPARE(e.environment(), QStringLiteral("staging"));
        // The tax-id checks fall back to the built-in identity host, not its setting.
        QCOMPARE(e.talvynConnectNpwpVerifierBaseUrl(),
                 QStringLiteral("https://id-verifier-staging.talvyn.id/"));
        QCOMPARE(e.talvynConnectIdVerifierBaseUrl(), QStringLiteral("http://id/"));
        QCOMPARE(e.mixPanelProjectToken(), QString());
        QCOMPARE(e.useSyndicationPortal(), QStringLiteral("TRUE"));
        QVERIFY(e.useSyndicationPortal() != QStringLiteral("true"));
        QCOMPARE(env("").mixPanelProjectToken(), QString());
        QCOMPARE(env("").useSyndicationPortal(), QStringLiteral("false"));
    }

    void readBeforeLoadGivesNoFallback()
    {
        DotEnv unloaded;
        AppEnvironment::instance().setReader(&unloaded);
        // Has to come before the read; the test also fails if this message does not appear.
        QTest::ignoreMessage(QtCriticalMsg,
                             "setting ENVIRONMENT read before the settings file was loaded");
        QCOMPARE(AppEnvironment::instance().environment(), QString());
    }
};

QTEST_GUILESS_MAIN(TestAppEnvironment)
#include "tst_app_environment.moc"
