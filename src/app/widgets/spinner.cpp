#include "spinner.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTimerEvent>
#include <QWidget>

#include <cmath>

void Spinner::paint(
    QPainter &painter, const QRectF &box, const QColor &colour, double stroke, qint64 msecs)
{
    constexpr double cycle = 1333.0;
    const double t = std::fmod(double(msecs), cycle) / cycle;
    // Sweep grows and shrinks over a cycle while the whole arc turns.
    const double sweep = 20.0 + 250.0 * (0.5 - 0.5 * std::cos(2.0 * M_PI * t));
    const double start = std::fmod(double(msecs) * 0.3 + 360.0 * t, 360.0);

    const QRectF arc = box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, stroke);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Qt counts angles counter-clockwise in 1/16 degree; the arc turns clockwise.
    painter.drawArc(arc, int(-start * 16), int(-sweep * 16));
    painter.restore();
}

qint64 Spinner::clockMsecs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

SpinnerTicker::SpinnerTicker(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{}

void SpinnerTicker::setRunning(bool running)
{
    m_running = running;
    if (running && !m_timer)
        m_timer = startTimer(16);
    else if (!running && m_timer) {
        killTimer(m_timer);
        m_timer = 0;
    }
}

void SpinnerTicker::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer)
        return;
    if (m_widget->isVisible())
        m_widget->update();
}
