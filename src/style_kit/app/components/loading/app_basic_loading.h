#pragma once

#include <QWidget>

class QVariantAnimation;

/*
 * A waiting card: a square of 0.3 of the window width in the theme's card
 * colour (radius 12), centred in the space it gets, with a chasing-dots
 * spinner (two dots that chase each other round a circle, one turn a second)
 * of 0.1 of the window width in the theme's text colour.
 */
class AppBasicLoading : public QWidget
{
    Q_OBJECT

public:
    explicit AppBasicLoading(QWidget *parent = nullptr);

    // Where the spinner is in its cycle, 0 to 1.
    double phase() const { return m_phase; }
    void setPhase(double phase);
    bool isAnimating() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation *m_cycle;
    double m_phase = 0;
};
