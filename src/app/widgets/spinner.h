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
 * Repaints a widget about 60 times a second while asked to animate; a hidden
 * widget is not repainted.
 */
class SpinnerTicker : public QObject
{
    Q_OBJECT

public:
    explicit SpinnerTicker(QWidget *widget);
    void setRunning(bool running);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QWidget *m_widget;
    int m_timer = 0;
    bool m_running = false;
};
