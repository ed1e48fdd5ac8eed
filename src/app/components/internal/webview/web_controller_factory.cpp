#include "web_controller_factory.h"

#include "web_controller.h"
#include "web_controller_plugin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QPluginLoader>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// Qt's own setter of the global share context (exported by Qt GUI, declared
// only in its private headers; Qt WebEngine calls it the same way).
void qt_gl_set_global_share_context(QOpenGLContext *context);

Q_LOGGING_CATEGORY(lcWebFactory, "talvyn.web")

namespace {

std::function<WebController *(QObject *)> &factorySlot()
{
    static std::function<WebController *(QObject *)> factory;
    return factory;
}

QString &downloadDirectory()
{
    static QString directory;
    return directory;
}

// A browser that could not be made; the web screens show it as failed.
class UnavailableWebController : public WebController
{
public:
    UnavailableWebController(QString error, QObject *parent)
        : WebController(parent)
        , m_error(std::move(error))
    {}

    State state() const override { return State::failed; }
    QString initError() const override { return m_error; }
    void loadUrl(const QString &) override {}
    void runScript(const QString &) override {}
    QCoro::Task<QVariant> evaluate(QString) override { co_return QVariant(); }
    void setUserAgent(const QString &) override {}
    void goBack() override {}
    void goForward() override {}
    void reload() override {}
    void postToPage(const QJsonValue &) override {}
    QWidget *view() const override { return nullptr; }

private:
    const QString m_error;
};

QOpenGLContext *&shareContext()
{
    static QOpenGLContext *context = nullptr;
    return context;
}

void deleteShareContext()
{
    qt_gl_set_global_share_context(nullptr);
    delete shareContext();
    shareContext() = nullptr;
}

// The engine hands its frames to Qt through one global GL context, which it
// makes before the application object exists when it is linked, and which
// Qt makes at start-up under Qt::AA_ShareOpenGLContexts. Both bring the GL
// stack into every process (under an X server without a GPU, a software
// rasteriser of some 60 MB); made here, only a process that opens a web
// screen pays for it. Made before the module loads, so the engine finds it.
void ensureShareContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    shareContext() = new QOpenGLContext;
    if (!shareContext()->create())
        qCInfo(lcWebFactory, "no GL context to share; the web engine draws in software");
    qt_gl_set_global_share_context(shareContext());
    qAddPostRoutine(deleteShareContext);
}

// Chromium refuses to start its sandbox as root and ends the whole process,
// the app with it (a root shell on a fresh machine, a container). As root the
// engine runs with its sandbox switched off, which is what the engine itself
// asks for there; the line in the log says why.
void allowEngineAsRoot()
{
#ifdef Q_OS_UNIX
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qCWarning(lcWebFactory, "running as root: the web engine starts without its sandbox");
#endif
}

struct Module
{
    WebControllerPlugin *plugin = nullptr;
    QString error;
};

// Loaded once and kept: the engine cannot be unloaded from a running process.
const Module &module()
{
    static const Module loaded = [] {
        Module m;
        const QStringList candidates{
            QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                QStringLiteral(TALVYN_WEB_ENGINE_MODULE_NAME),
            QStringLiteral(TALVYN_WEB_ENGINE_MODULE_PATH),
        };
        QString path;
        for (const QString &candidate : candidates) {
            if (QFileInfo(candidate).isFile()) {
                path = candidate;
                break;
            }
        }
        if (path.isEmpty()) {
            m.error = QStringLiteral("the web engine module %1 was not found")
                          .arg(QStringLiteral(TALVYN_WEB_ENGINE_MODULE_NAME));
            qCWarning(lcWebFactory, "%s", qPrintable(m.error));
            return m;
        }
        ensureShareContext();
        allowEngineAsRoot();
        auto *loader = new QPluginLoader(path, QCoreApplication::instance());
        loader->setLoadHints(QLibrary::PreventUnloadHint);
        m.plugin = qobject_cast<WebControllerPlugin *>(loader->instance());
        if (!m.plugin) {
            m.error = QStringLiteral("the web engine module could not be loaded: %1")
                          .arg(loader->errorString());
            qCWarning(lcWebFactory, "%s", qPrintable(m.error));
        }
        return m;
    }();
    return loaded;
}

} // namespace

namespace WebControllerFactory {

WebController *create(QObject *parent)
{
    if (factorySlot())
        return factorySlot()(parent);
    const Module &m = module();
    if (!m.plugin)
        return new UnavailableWebController(m.error, parent);
    m.plugin->setDownloadDirectory(downloadDirectory());
    return m.plugin->create(parent);
}

void setFactory(std::function<WebController *(QObject *)> factory)
{
    factorySlot() = std::move(factory);
}

void setDownloadDirectory(const QString &directory)
{
    downloadDirectory() = directory;
}

} // namespace WebControllerFactory
