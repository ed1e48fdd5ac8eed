#pragma once

#include <QObject>

/*
 * The start-up cover. Windows shows a native splash until the app's first page
 * removes it; this platform has none, so the root view draws a plain cover
 * over its pages while the splash is kept, and drops it on remove(). The
 * splash page calls remove() once its first frame has been shown.
 */
class NativeSplash : public QObject
{
    Q_OBJECT

public:
    static NativeSplash &instance();

    void preserve();
    void remove();
    bool isPreserved() const { return m_preserved; }

Q_SIGNALS:
    void removed();

private:
    NativeSplash() = default;
    bool m_preserved = false;
};
