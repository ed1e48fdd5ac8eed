/*
 * Funnels the four level methods into write(), which hands a line first to a process-wide capture
 * sink, if one is set, and then to Qt's categorised logging when the build lets that level
 * through. writes() asks the same questions in advance, so a caller can skip building detail that
 * would go nowhere.
 */
#include "app_local_logger.h"

namespace {

AppLocalLogger::Sink g_sink = nullptr;

// Developers' detail stays out of release builds; warnings and errors do not.
bool writesInThisBuild(QtMsgType type)
{
#ifdef QT_NO_DEBUG
    return type != QtDebugMsg && type != QtInfoMsg;
#else
    Q_UNUSED(type);
    return true;
#endif
}

} // namespace

AppLocalLogger::AppLocalLogger(const char *category)
    : m_category(category)
{}

void AppLocalLogger::setCaptureSink(Sink sink)
{
    g_sink = sink;
}

void AppLocalLogger::d(const QString &message) const
{
    write(QtDebugMsg, message);
}

void AppLocalLogger::i(const QString &message) const
{
    write(QtInfoMsg, message);
}

void AppLocalLogger::w(const QString &message) const
{
    write(QtWarningMsg, message);
}

void AppLocalLogger::e(const QString &message) const
{
    write(QtCriticalMsg, message);
}

bool AppLocalLogger::writes(QtMsgType type) const
{
    if (!m_enabled)
        return false;
    // With a sink set the answer is true whatever the build or category, because write() calls the
    // sink before it looks at either.
    if (g_sink)
        return true;
    return writesInThisBuild(type) && m_category.isEnabled(type);
}

void AppLocalLogger::write(QtMsgType type, const QString &message) const
{
    if (!m_enabled)
        return;
    if (g_sink)
        g_sink(message);
    if (!writesInThisBuild(type))
        return;
    switch (type) {
    case QtDebugMsg:
        // noquote() stops Qt from wrapping the text in quotation marks and escaping characters in
        // it.
        qCDebug(m_category).noquote() << message;
        break;
    case QtInfoMsg:
        qCInfo(m_category).noquote() << message;
        break;
    case QtWarningMsg:
        qCWarning(m_category).noquote() << message;
        break;
    default:
        qCCritical(m_category).noquote() << message;
        break;
    }
}
