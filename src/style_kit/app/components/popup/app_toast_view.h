#pragma once

#include "style_kit/app/components/image/app_icon.h"

#include <QWidget>

#include <optional>

class AppText;

/*
 * The kit's toast card: the message centred over the free width and, after a
 * small gap, the icon (in its colour, else the theme's text colour) or an
 * empty box. Background the theme's page colour, radius 8, the kit's soft
 * shadow.
 */
class AppToastView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kIconSize = 24;
    // Room around the card for its shadow.
    static constexpr int kShadowRoom = 12;

    AppToastView(const QString &text,
                 AppIcon icon = {},
                 std::optional<QColor> iconColor = std::nullopt,
                 QWidget *parent = nullptr);

    QString text() const;
    AppIcon icon() const { return m_icon; }
    QColor resolvedIconColor() const;
    QRect cardRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppText *m_text;
    AppIcon m_icon;
    std::optional<QColor> m_iconColor;
    QWidget *m_iconBox;
};
