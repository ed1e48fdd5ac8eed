#pragma once

#include <QColor>
#include <QWidget>

// A plain bar of a fixed size and colour (underlines, dashed spacers).
class AppCustomDivider : public QWidget
{
    Q_OBJECT

public:
    AppCustomDivider(double width, double height, const QColor &color, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF m_size;
    QColor m_color;
};
