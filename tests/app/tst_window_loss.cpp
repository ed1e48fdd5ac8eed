// The app's window destroyed from outside (another X client destroys it, as a
// window tool or the clean-up after a window manager died does), not closed:
// the running copy must not stay on without a window, holding the
// single-instance lock, so that the next launch hands over to it and nothing
// appears. The app runs as the user runs it, in a real X server of the test's
// own.
#include "support/backend_test_environment.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <memory>

namespace {

// Generous for two shared cores, but bounded.
constexpr int kTimeout = 60000;

struct XcbFree
{
    void operator()(void *p) const { std::free(p); }
};
template<typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

// The process's main window (top-level, mapped, at least the app's smallest
// width), or 0.
xcb_window_t shownWindowOf(xcb_connection_t *connection, qint64 pid)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const QByteArray name("_NET_WM_PID");
    XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, name.size(), name.constData()), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return 0;
    XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr));
    if (!tree)
        return 0;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        XcbReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, children[i], atom->atom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr));
        if (!property || xcb_get_property_value_length(property.get()) != 4)
            continue;
        if (*static_cast<const quint32 *>(xcb_get_property_value(property.get())) != pid)
            continue;
        XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        // The main window, not a tooltip or a menu of the same process.
        XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[i]), nullptr));
        if (geometry && geometry->width >= 1024)
            return children[i];
    }
    return 0;
}

} // namespace

class TstWindowLoss : public BackendTestCase
{
    Q_OBJECT

    QProcess m_server;
    QString m_display;
    QTemporaryDir m_home;
    QString m_settings;

    QProcessEnvironment appEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        // No session bus: with a display set, D-Bus would start one through the
        // X server (or reach the desktop's), and its reader's buffer outlives
        // the run, which the sanitized build reports as a leak.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + m_home.filePath(QStringLiteral("no-bus")));
        return env;
    }

    void start(QProcess &app, const QStringList &extra = {})
    {
        app.setProcessEnvironment(appEnvironment());
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(TALVYN_APP_PATH),
                  QStringList{QStringLiteral("--env-file"), m_settings} + extra);
        QVERIFY2(app.waitForStarted(kTimeout), qPrintable(app.errorString()));
    }

    // An X server of the test's own, and the app's settings pointing at the
    // substitute backend.
    void startDisplay(const QString &xvfb)
    {
        QVERIFY(m_home.isValid());
        // A display nobody holds: the lock file of each number tells.
        for (int number = 140 + int(QCoreApplication::applicationPid() % 300); number < 1000;
             ++number) {
            if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
                m_display = QStringLiteral(":%1").arg(number);
                break;
            }
        }
        QVERIFY(!m_display.isEmpty());
        m_server.start(xvfb,
                       {m_display,
                        QStringLiteral("-screen"),
                        QStringLiteral("0"),
                        QStringLiteral("1366x768x24"),
                        QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        QVERIFY(m_server.waitForStarted(kTimeout));
        const QString socket = QStringLiteral("/tmp/.X11-unix/X") + m_display.mid(1);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), kTimeout);

        QFile settings(m_home.filePath(QStringLiteral("test.env")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(TestSupport::backendUrlSettings(backend().baseUrl()) +
                       "MIXPANEL_API_HOST=" + backend().baseUrl().toUtf8() + '\n');
        m_settings = settings.fileName();
    }

    void stopDisplay()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(10000))
                m_server.kill();
        }
    }

private Q_SLOTS:
    // The window destroyed under the first copy: it ends, and the next launch
    // shows a window of its own rather than handing over to it.
    void destroyedWindowFreesThePlace()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("needs Xvfb");
        const auto stop = qScopeGuard([this] { stopDisplay(); });
        startDisplay(xvfb);
        if (QTest::currentTestFailed())
            return;
        QProcess first;
        start(first);
        xcb_connection_t *connection = xcb_connect(qPrintable(m_display), nullptr);
        QVERIFY(connection && !xcb_connection_has_error(connection));
        const auto disconnect = qScopeGuard([connection] { xcb_disconnect(connection); });
        xcb_window_t window = 0;
        QTRY_VERIFY_WITH_TIMEOUT((window = shownWindowOf(connection, first.processId())) != 0,
                                 kTimeout);

        xcb_destroy_window(connection, window);
        xcb_flush(connection);
        const bool ended = first.waitForFinished(30000);
        const QByteArray firstOut = first.readAll();
        if (!ended) {
            first.kill();
            first.waitForFinished(10000);
        }
        QVERIFY2(ended, firstOut.constData());
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);

        QProcess next;
        start(next, {QStringLiteral("--exit-after-first-show")});
        QVERIFY(next.waitForFinished(kTimeout));
        const QByteArray out = next.readAll();
        QVERIFY2(next.exitCode() == 0, out.constData());
        QVERIFY2(out.contains("first-show rss-kb="), out.constData());
    }
};

QTEST_MAIN(TstWindowLoss)
#include "tst_window_loss.moc"
