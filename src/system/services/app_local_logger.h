#pragma once

#include <QLoggingCategory>
#include <QString>

/*
 * Console logger of one area, under the logger's category. Warnings and
 * errors (w, e) are written in every build: they are the lines someone
 * reading a user's console needs ("Failed to parse ...", "Error during token
 * validation: ..."). Debug and info detail (d, i) is for developers and is
 * written in debug builds only. Never hand it a secret: masking is the
 * caller's job.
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
    // Whether a line of this type would go anywhere (this build, the category,
    // a test's capture): detail that is costly to build is built only then.
    bool writes(QtMsgType type) const;
    const QLoggingCategory &category() const { return m_category; }

    // Tests capture what would be written, in any build.
    using Sink = void (*)(const QString &line);
    static void setCaptureSink(Sink sink);

private:
    void write(QtMsgType type, const QString &message) const;

    QLoggingCategory m_category;
    bool m_enabled = true;
};
