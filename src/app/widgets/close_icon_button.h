#pragma once

#include <QAbstractButton>
#include <QColor>

// A cross drawn in one colour at a given size: the close control of banners
// and popups.
class CloseIconButton : public QAbstractButton
{
    Q_OBJECT

public:
    CloseIconButton(int size, const QColor &color, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
    QColor m_color;
};
