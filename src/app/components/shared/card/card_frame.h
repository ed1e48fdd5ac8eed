#pragma once

#include <QAbstractButton>

#include <functional>

/*
 * The tappable body of the shared cards: a rounded box with a 1-wide border,
 * filled in horizontal bands (a white top and a grey foot, say), with a faint
 * veil while hovered or pressed as the tap feedback. Its content is laid out
 * by the card; content that is only shown lets taps through, so the whole
 * card is the tap target.
 */
class CardFrame : public QAbstractButton
{
    Q_OBJECT

public:
    struct Band
    {
        int height; // -1: the rest of the card
        QColor fill;
    };

    CardFrame(double radius, QColor border, std::function<void()> onTap, QWidget *parent = nullptr);

    void setBands(QList<Band> bands);
    void setBorderColor(const QColor &color);
    QColor borderColor() const { return m_border; }
    double radius() const { return m_radius; }

    // Children that are only shown pass taps on to the card.
    static void passTapsThrough(QWidget *content);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Whether the pointer rests on the card now.
    bool pointerOver() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius;
    QColor m_border;
    QList<Band> m_bands;
    std::function<void()> m_onTap;
};
