#pragma once

#include <QWidget>

/*
 * A row of dots showing how many PIN digits were entered: the dots below
 * filledCount are amber, the rest grey, each with a ring in the theme's text
 * colour. A change shows at once.
 */
class PinCodeIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit PinCodeIndicator(int length = 6, int filledCount = 0, QWidget *parent = nullptr);

    int length() const { return m_length; }
    int filledCount() const { return m_filled; }
    void setFilledCount(int filledCount);
    // The fill of the dot at a position.
    QColor dotColor(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_length;
    int m_filled;
};
