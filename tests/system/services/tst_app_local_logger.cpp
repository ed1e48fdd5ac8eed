// Which lines of the console logger reach Qt's message output. Built twice:
// as the suite is built, and with QT_NO_DEBUG as a release build compiles the
// logger, so the release behaviour is checked on every run.
#include "system/services/app_local_logger.h"

#include <QList>
#include <QTest>

namespace {

struct Written
{
    QtMsgType type;
    QString category;
    QString text;
};

// Filled by collect() while a test runs and emptied by init(), so each data row counts its own
// lines from zero.
QList<Written> g_written;

// A message handler is a plain function pointer and carries no state of its own, which is why the
// lines go to a global list.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_written.append({type, QString::fromLatin1(context.category), text});
}

#ifdef QT_NO_DEBUG
constexpr bool kReleaseBuild = true;
#else
constexpr bool kReleaseBuild = false;
#endif

} // namespace

class TestAppLocalLogger : public QObject
{
    Q_OBJECT

    QtMessageHandler m_previous = nullptr;

private Q_SLOTS:
    void init()
    {
        // The list is emptied before the handler goes in, so lines written between two tests are
        // not counted.
        g_written.clear();
        m_previous = qInstallMessageHandler(collect);
    }
    // Puts back the handler that init() replaced, so a failure report does not end up in
    // g_written.
    void cleanup() { qInstallMessageHandler(m_previous); }

    void linesOfEachKind_data()
    {
        QTest::addColumn<char>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("written");
        // clang-format off
        QTest::newRow("debug detail") << 'd' << int(QtDebugMsg) << !kReleaseBuild;
        QTest::newRow("info detail")  << 'i' << int(QtInfoMsg) << !kReleaseBuild;
        QTest::newRow("warning")      << 'w' << int(QtWarningMsg) << true;
        QTest::newRow("error")        << 'e' << int(QtCriticalMsg) << true;
        // clang-format on
    }
    // Runs one logger call per row. In a build with QT_NO_DEBUG the rows 'd' and 'i' expect an
    // empty list, while 'w' and 'e' expect one line in both builds.
    void linesOfEachKind()
    {
        QFETCH(char, kind);
        QFETCH(int, type);
        QFETCH(bool, written);
        const AppLocalLogger logger("talvyn.test");
        const QString line = QStringLiteral("Error during token validation: no reply");
        switch (kind) {
        case 'd':
            logger.d(line);
            break;
        case 'i':
            logger.i(line);
            break;
        case 'w':
            logger.w(line);
            break;
        default:
            logger.e(line);
            break;
        }
        // The count is compared first because QCOMPARE leaves the function on a mismatch, so
        // first() is not called on an empty list.
        QCOMPARE(g_written.size(), written ? 1 : 0);
        if (written) {
            QCOMPARE(int(g_written.first().type), type);
            QCOMPARE(g_written.first().category, QStringLiteral("talvyn.test"));
            QCOMPARE(g_written.first().text, line);
        }
    }
};

QTEST_GUILESS_MAIN(TestAppLocalLogger)
#include "tst_app_local_logger.moc"
