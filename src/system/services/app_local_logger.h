#pragma once

#include <QLoggingCategory>
#include <QString>

/*
 * Console logger for diagnostics that only a developer needs. In debug builds
 * the lines go to the console under the logger's category; in release builds
 * nothing is written. Never hand it a secret: masking is the caller's job.
 */
class AppLocalLogger
{
public:
    explicit AppLocalLogger(const char *category = "talvyn.app");

    void d(const QString &message) const;
    void i(const QString &message) const;
    void w(const QString &message) const;
    void e(const QString &message) const;

    bool enabled() const { return m_enabled; }
    const QLoggingCategory &category() const { return m_category; }

    // Tests capture what would be written, in any build.
    using Sink = void (*)(const QString &line);
    static void setCaptureSink(Sink sink);

private:
    void write(QtMsgType type, const QString &message) const;

    QLoggingCategory m_category;
    bool m_enabled = true;
};
