#include "panel_box.h"

#include <QPainter>
#include <QPainterPath>

PanelBox::PanelBox(QColor fill, QColor border, double radius, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_border(border)
    , m_radius(radius)
{}

void PanelBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The border's line runs half a pixel in from the edge, so that it is
    // drawn whole and sharp, as a style sheet's border is.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, m_radius - 0.5, m_radius - 0.5);
    p.fillPath(path, m_fill);
    if (m_border.alpha() > 0) {
        p.setPen(QPen(m_border, 1));
        p.drawPath(path);
    }
}
