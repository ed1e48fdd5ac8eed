#pragma once

#include <QScrollArea>

/*
 * A scroll view of one child that stops hard at its ends, without a frame;
 * the child keeps the view's width (vertical) or height (horizontal).
 */
class AppSingleChildScrollView : public QScrollArea
{
    Q_OBJECT

public:
    explicit AppSingleChildScrollView(QWidget *child,
                                      Qt::Orientation scrollDirection = Qt::Vertical,
                                      QWidget *parent = nullptr);

    Qt::Orientation scrollDirection() const { return m_direction; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitChild();

    Qt::Orientation m_direction;
};
