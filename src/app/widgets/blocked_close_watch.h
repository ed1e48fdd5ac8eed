#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

/*
 * Notices a close asked of a window while a modal window of the app (a file
 * dialog) blocks it: the window manager's close button, or another client's
 * request to close it. Qt drops such a close before the window hears of it,
 * so the user's close would be lost without a trace; closeAsked() tells the
 * window's owner, who answers it once the modal window has gone. Elsewhere
 * than on X11 nothing reaches a blocked window, and the watch never speaks.
 * The window owns it.
 */
class BlockedCloseWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit BlockedCloseWatch(QWidget *window);
    ~BlockedCloseWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    // From the event loop.
    void closeAsked();

private:
    QPointer<QWidget> m_window;
    quint32 m_protocols = 0;
    quint32 m_deleteWindow = 0;
};
