#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

/*
 * Notices that the app's window was destroyed from outside rather than closed:
 * another client of the X server destroyed it (a window tool, the clean-up
 * after a window manager died). Qt is not told: the widget still reads as
 * shown, and the process would run on without a window, holding the
 * single-instance lock, so that every later launch handed over to a copy
 * nobody can see. lost() tells the owner, who ends the run and frees the
 * place for the next launch. Elsewhere than on X11 a window cannot be taken
 * this way, and the watch never speaks. main() owns it for the whole run.
 */
class WindowLossWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit WindowLossWatch(QWidget *window, QObject *parent = nullptr);
    ~WindowLossWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    void lost();

private:
    QPointer<QWidget> m_window;
    bool m_lost = false;
};
