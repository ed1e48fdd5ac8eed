#include "panel_box.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

PanelBox::PanelBox(QColor fill, QColor border, double radius, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_border(border)
    , m_radius(radius)
{
    // What lies inside keeps the application's palette, as it did under the
    // style sheet this panel replaced: a style sheet stops a parent's palette
    // at the styled widget, so the page's grey never reached the scroll bars
    // inside (their groove and edges are drawn from the window colour).
    const QPalette application = QApplication::palette(this);
    QPalette own = application;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            if (r != QPalette::NoRole)
                own.setBrush(g, r, application.brush(g, r));
        }
    }
    setPalette(own);
}

void PanelBox::paintEvent(QPaintEvent *)
{
    // Drawn as the style sheet engine draws a box with a one-pixel border
    // and round corners, so that the panels look as they did: the fill inside
    // the border's middle line, then edge by edge (bottom, right, left, top)
    // its straight part and the two eighths of a circle at its ends.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const double x = box.x();
    const double y = box.y();
    const double w = box.width();
    const double h = box.height();
    // Corners that do not fit are square, as a style sheet's are.
    const double r = (2 * m_radius > w || 2 * m_radius > h) ? 0 : m_radius;
    constexpr double half = 0.5; // half the border's width

    if (m_fill.alpha() > 0) {
        if (r > 0) {
            QPainterPath inside;
            const double d = 2 * r - 2 * half;
            inside.moveTo(x + r, y + half);
            inside.lineTo(x + w - r, y + half);
            inside.arcTo(x + w - 2 * r + half, y + half, d, d, 90, -90);
            inside.lineTo(x + w - half, y + h - r);
            inside.arcTo(x + w - 2 * r + half, y + h - 2 * r + half, d, d, 0, -90);
            inside.lineTo(x + r, y + h - half);
            inside.arcTo(x + half, y + h - 2 * r + half, d, d, 270, -90);
            inside.lineTo(x + half, y + r);
            inside.arcTo(x + half, y + half, d, d, 180, -90);
            inside.closeSubpath();
            p.fillPath(inside, m_fill);
        } else {
            p.fillRect(box, m_fill);
        }
    }
    if (m_border.alpha() == 0)
        return;

    QPen arcPen(m_border, 2 * half, Qt::SolidLine, Qt::SquareCap);
    const double d = 2 * r - 2 * half;
    const auto edge = [&](const QRectF &straight,
                          const QRectF &first,
                          int firstStart,
                          int firstSpan,
                          const QRectF &second,
                          int secondStart,
                          int secondSpan) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_border);
        p.drawRect(straight);
        if (r <= 0)
            return;
        p.setPen(arcPen);
        p.setBrush(Qt::NoBrush);
        p.drawArc(first, firstStart * 16, firstSpan * 16);
        p.drawArc(second, secondStart * 16, secondSpan * 16);
    };
    // Bottom, right, left, top: each later edge is drawn over the one before.
    edge(QRectF(x + r, y + h - 2 * half, w - 2 * r, 2 * half),
         QRectF(x + half, y + h - 2 * r + half, d, d),
         -90,
         -45,
         QRectF(x + w - 2 * r + half, y + h - 2 * r + half, d, d),
         -90,
         45);
    edge(QRectF(x + w - 2 * half, y + r, 2 * half, h - 2 * r),
         QRectF(x + w - 2 * r + half, y + half, d, d),
         45,
         -45,
         QRectF(x + w - 2 * r + half, y + h - 2 * r + half, d, d),
         315,
         45);
    edge(QRectF(x, y + r, 2 * half, h - 2 * r),
         QRectF(x + half, y + half, d, d),
         135,
         45,
         QRectF(x + half, y + h - 2 * r + half, d, d),
         180,
         45);
    edge(QRectF(x + r, y, w - 2 * r, 2 * half),
         QRectF(x + half, y + half, d, d),
         135,
         -45,
         QRectF(x + w - 2 * r + half, y + half, d, d),
         45,
         45);
}
