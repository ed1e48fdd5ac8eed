/*
 * Draws the arc purely from a time value and keeps a widget repainting while it can be seen.
 * SpinnerTicker only requests updates; the phase comes from the clock at paint time, so late or
 * skipped frames do not slow the turn. A single timer switches between a frame interval and a
 * slower one that just checks whether the widget is back in view.
 */
#include "spinner.h"

#include "style_kit/system/popup/app_modal_host.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>

void Spinner::paint(
    QPainter &painter, const QRectF &box, const QColor &colour, double stroke, qint64 msecs)
{
    constexpr double cycle = 1333.0;
    const double t = std::fmod(double(msecs), cycle) / cycle;
    // Sweep grows and shrinks over a cycle while the whole arc turns.
    const double sweep = 20.0 + 250.0 * (0.5 - 0.5 * std::cos(2.0 * M_PI * t));
    // When the cycle wraps, 360 * t falls from 360 to 0, a whole turn, so the arc does not jump.
    // The sweep meets itself there too: 20 degrees at t = 0, 270 at t = 0.5, 20 again at t = 1.
    const double start = std::fmod(double(msecs) * 0.3 + 360.0 * t, 360.0);

    // The pen is centred on its path, so half the stroke is taken off each side to keep the arc
    // inside the box.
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
    // Started by the first call and shared from then on, so arcs painted at the same moment have
    // the same phase.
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

bool SpinnerTicker::inView(const QWidget *widget)
{
    if (!widget->isVisible())
        return false;
    // A minimised window, or one that another covers whole, draws nothing.
    if (const QWindow *handle = widget->window()->windowHandle(); handle && !handle->isExposed())
        return false;
    return !AppModalHost::isBehindModal(widget);
}

void SpinnerTicker::setRunning(bool running)
{
    m_running = running;
    if (running && !m_timer)
        startAt(inView(m_widget) ? kFrameMs : kLookMs);
    else if (!running && m_timer) {
        killTimer(m_timer);
        m_timer = 0;
        m_interval = 0;
    }
}

void SpinnerTicker::startAt(int interval)
{
    // timerEvent asks for an interval on every tick; restarting an unchanged timer would replace
    // its id and begin its wait afresh.
    if (m_timer && m_interval == interval)
        return;
    if (m_timer)
        killTimer(m_timer);
    m_interval = interval;
    m_timer = startTimer(interval);
}

void SpinnerTicker::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer)
        return;
    if (!inView(m_widget)) {
        startAt(kLookMs);
        return;
    }
    startAt(kFrameMs);
    m_widget->update();
}
