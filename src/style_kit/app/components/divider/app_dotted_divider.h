#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QWidget>

// A dashed line over the width it is given: one 10-wide dash per 20 of width, spread evenly.
class AppDottedDivider : public QWidget
{
    Q_OBJECT

public:
    explicit AppDottedDivider(const QColor &color,
                              double dashHeight = 1.0,
                              QWidget *parent = nullptr);

    static int dashCount(double width);
    // The dashes for a width: first at the start, last at the end, equal gaps between.
    static QList<QRectF> dashRects(double width, double dashHeight);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    double m_dashHeight;
};
