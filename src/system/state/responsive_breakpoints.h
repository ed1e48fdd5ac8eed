#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

/*
 * Named ranges of the window's width in logical pixels, both bounds inclusive:
 * "MOBILE" 0-450, "TABLET" 451-800, "DESKTOP" 801-1920, "4K" from 1921. The
 * root view owns one instance and feeds it the window width; any view below
 * it reads the active name through of() and hears activeNameChanged().
 */
class ResponsiveBreakpoints : public QObject
{
    Q_OBJECT

public:
    struct Breakpoint
    {
        double start;
        std::optional<double> end; // nothing: unbounded
        QString name;
    };

    static QString mobile() { return QStringLiteral("MOBILE"); }
    static QString tablet() { return QStringLiteral("TABLET"); }
    static QString desktop() { return QStringLiteral("DESKTOP"); }
    static QString fourK() { return QStringLiteral("4K"); }

    static QList<Breakpoint> ranges();
    // The first range holding the width; empty when none does (a fractional
    // width between two ranges).
    static QString nameForWidth(double width);

    explicit ResponsiveBreakpoints(QObject *parent = nullptr);

    void setWidth(double width);
    double width() const { return m_width; }
    QString activeName() const { return m_active; }
    bool isActive(const QString &name) const { return !m_active.isEmpty() && m_active == name; }

    // The instance that the root view above `view` publishes; nullptr outside one.
    static ResponsiveBreakpoints *of(const QObject *view);

Q_SIGNALS:
    void activeNameChanged(const QString &name);

private:
    double m_width = 0;
    QString m_active = nameForWidth(0);
};
