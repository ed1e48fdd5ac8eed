#pragma once

#include "style_kit/app/components/image/app_icon.h"

#include <QAbstractButton>

#include <functional>

/*
 * A flat icon button of the form controls: the icon at its size and colour
 * with the given room around it, a faint round veil on hover and press.
 */
class FieldIconButton : public QAbstractButton
{
    Q_OBJECT

public:
    FieldIconButton(AppIcon icon,
                    int iconSize,
                    QColor color,
                    std::function<void()> onPressed,
                    QWidget *parent = nullptr);

    void setIcon(AppIcon icon);
    AppIcon appIcon() const { return m_icon; }
    QColor color() const { return m_color; }
    // Room around the icon (the hit area grows with it).
    void setPadding(const QMargins &padding);
    // A round fill behind the icon, across the whole button (none by default).
    void setBackground(const QColor &color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    AppIcon m_icon;
    int m_iconSize;
    QColor m_color;
    QMargins m_padding{8, 8, 8, 8};
    QColor m_background = Qt::transparent;
};
