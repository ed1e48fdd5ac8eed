#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdio>

/*
 * For the start-up benchmark only: once a window has painted its first frame,
 * writes one line to standard output and ends the event loop:
 *   "first-show rss-kb=<resident set in KiB> web-engine=<0|1>"
 * The benchmark's driver times the process from its launch to that line. It
 * reads Qt only, so the benchmark's minimal program reports the same way.
 */
namespace FirstShowProbe {

// VmRSS of /proc/self/status in KiB; -1 where the file is missing.
inline long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    QTextStream in(&status);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        if (line.startsWith(QLatin1String("VmRSS:")))
            return line.mid(6).trimmed().section(QLatin1Char(' '), 0, 0).toLong();
    }
    return -1;
}

// Whether the web engine's library is mapped into this process.
inline bool webEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6WebEngineCore");
}

class Probe : public QObject
{
public:
    explicit Probe(QWidget *window)
        : QObject(window)
        , m_window(window)
    {}

protected:
    // Any widget of the window counts: covering children keep the window's
    // own background from being painted at all.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window) {
            m_seen = true;
            QCoreApplication::instance()->removeEventFilter(this);
            // After the paint returns, the frame is flushed to the window.
            QTimer::singleShot(0, this, [] {
                std::printf("first-show rss-kb=%ld web-engine=%d\n",
                            residentKb(),
                            webEngineLoaded() ? 1 : 0);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    bool m_seen = false;
};

// Watches window (a top-level widget) from now on.
inline void install(QWidget *window)
{
    QCoreApplication::instance()->installEventFilter(new Probe(window));
}

} // namespace FirstShowProbe
