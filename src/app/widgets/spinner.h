#pragma once

#include <QColor>
#include <QObject>
#include <QRectF>

class QPainter;
class QWidget;

/*
 * The indeterminate circular progress arc: it turns and its sweep breathes
 * between short and long. Drawn by the spinner widget and by loading buttons.
 */
namespace Spinner {

void paint(QPainter &painter, const QRectF &box, const QColor &colour, double stroke, qint64 msecs);

// Milliseconds of a monotonic clock, the phase every arc is drawn at.
qint64 clockMsecs();

} // namespace Spinner

/*
 * Repaints a widget about 60 times a second while asked to animate, as long
 * as the user can see it turn: not while it is hidden, nor while an open
 * dialog of its window lies over it (each frame of a spinner beneath a popup
 * repaints the popup over it too, for nothing the user looks at). Meanwhile
 * it only looks, a few times a second, for the moment it is in view again.
 */
class SpinnerTicker : public QObject
{
    Q_OBJECT

public:
    explicit SpinnerTicker(QWidget *widget);
    void setRunning(bool running);
    // Ticking now at the frame rate, not only looking.
    bool isTicking() const { return m_timer && m_interval == kFrameMs; }

    // Whether an animation drawn on `widget` is seen: shown, and not beneath
    // an open dialog of its window.
    static bool inView(const QWidget *widget);

    static constexpr int kFrameMs = 33;
    static constexpr int kLookMs = 250;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void startAt(int interval);

    QWidget *m_widget;
    int m_timer = 0;
    int m_interval = 0;
    bool m_running = false;
};
