#pragma once

#include <QObject>

#include <functional>

class QWidget;

/*
 * Runs work once, just after a window's first frame: the first widget of the
 * window to paint schedules it behind that paint, whose frame is flushed to
 * the screen when the paint returns. The start uses it to make the app's
 * fonts the default only once a frame is on the screen. Owned by the window.
 */
class AfterFirstFrame : public QObject
{
public:
    AfterFirstFrame(QWidget *window, std::function<void()> work);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::function<void()> m_work;
};
