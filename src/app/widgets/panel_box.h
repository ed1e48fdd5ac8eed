#pragma once

#include <QColor>
#include <QWidget>

/*
 * A page's white panel: filled, with a one-pixel border and rounded corners,
 * painted by itself. A style sheet on the panel would put every control inside
 * it (a form's fields, labels, buttons) through the style sheet engine when
 * the page is shown, most of the time a long form took to appear. It looks
 * as that style sheet did, to the pixel, and what lies inside it takes the
 * palette it took then.
 */
class PanelBox : public QWidget
{
public:
    PanelBox(QColor fill, QColor border, double radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_border;
    double m_radius;
};
