#pragma once

#include "style_kit/app/components/image/app_icon.h"

#include <QAbstractButton>

#include <functional>

/*
 * An icon in a 48-px square at the side of a kit input. With a tap callback it
 * is a tap area with feedback (a round veil on hover and press); without one
 * it lets the pointer through to the input under it.
 */
class AppInputIcon : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int boxSize = 48;

    explicit AppInputIcon(QWidget *parent = nullptr);

    void setIcon(AppIcon icon, QColor color);
    void setOnTap(std::function<void()> onTap);
    AppIcon appIcon() const { return m_icon; }
    QColor color() const { return m_color; }

    QSize sizeHint() const override { return {boxSize, boxSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppIcon m_icon;
    QColor m_color;
    std::function<void()> m_onTap;
};
