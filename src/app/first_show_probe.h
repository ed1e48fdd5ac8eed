#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <utility>

/*
 * For the start-up benchmark only: once a window has painted its first frame,
 * writes one line to standard output and ends the event loop:
 *   "first-show rss-kb=<resident set in KiB> web-engine=<0|1> peak-rss-kb=<KiB>"
 * The benchmark's driver times the process from its launch to that line. It
 * reads Qt only, so the benchmark's minimal program reports the same way.
 * Given a widget's object name, it waits for that widget's first frame
 * instead, then lets the page settle (its pictures and data arrive) before
 * it reports.
 */
namespace FirstShowProbe {

// A field of /proc/self/status in KiB; -1 where the file is missing.
inline long statusKb(QLatin1String field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    QTextStream in(&status);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().section(QLatin1Char(' '), 0, 0).toLong();
    }
    return -1;
}

inline long residentKb()
{
    return statusKb(QLatin1String("VmRSS:"));
}

// Whether a library of the web engine is mapped into this process.
inline bool webEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6WebEngine");
}

class Probe : public QObject
{
public:
    Probe(QWidget *window, QString widgetName, int settleMs)
        : QObject(window)
        , m_window(window)
        , m_widgetName(std::move(widgetName))
        , m_settleMs(settleMs)
    {}

protected:
    // Any widget of the window counts: covering children keep the window's
    // own background from being painted at all.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window && isAwaited(watched)) {
            m_seen = true;
            QCoreApplication::instance()->removeEventFilter(this);
            // After the paint returns, the frame is flushed to the window.
            QTimer::singleShot(m_settleMs, this, [] {
                std::printf("first-show rss-kb=%ld web-engine=%d peak-rss-kb=%ld\n",
                            residentKb(),
                            webEngineLoaded() ? 1 : 0,
                            statusKb(QLatin1String("VmHWM:")));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The named widget or one inside it; any widget without a name.
    bool isAwaited(QObject *watched) const
    {
        if (m_widgetName.isEmpty())
            return true;
        for (QObject *o = watched; o; o = o->parent()) {
            if (o->objectName() == m_widgetName)
                return true;
        }
        return false;
    }

    QWidget *m_window;
    const QString m_widgetName;
    const int m_settleMs;
    bool m_seen = false;
};

// Watches window (a top-level widget) from now on, for its first frame or
// for the first frame of its widget named widgetName followed by settleMs.
inline void install(QWidget *window, const QString &widgetName = {}, int settleMs = 0)
{
    QCoreApplication::instance()->installEventFilter(new Probe(window, widgetName, settleMs));
}

} // namespace FirstShowProbe
