#pragma once

#include "style_kit/app/components/image/app_icon.h"

#include <QAbstractButton>
#include <QMarginsF>

#include <functional>
#include <optional>

// What an AppIconButton may be given besides its icon and tap callback.
struct AppIconButtonOptions
{
    std::optional<double> iconSize;
    std::optional<QColor> iconColor;
    QColor backgroundColor = QColor(Qt::transparent);
    QColor borderColor = QColor(Qt::transparent);
    QMarginsF padding;
};

/*
 * A round icon button: a circle filled with the background colour, a 2-px
 * ring in the border colour unless that colour is fully transparent, and the
 * icon (24 and the theme's icon colour unless told) inside the padding.
 */
class AppIconButton : public QAbstractButton
{
    Q_OBJECT

public:
    using Options = AppIconButtonOptions;

    AppIconButton(AppIcon icon,
                  std::function<void()> onTap,
                  Options options = {},
                  QWidget *parent = nullptr);

    static AppIconButton *primary(std::function<void()> onTap);
    static AppIconButton *primaryBorder(AppIcon icon, std::function<void()> onTap);
    static AppIconButton *white(std::function<void()> onTap);
    static AppIconButton *black(std::function<void()> onTap);
    static AppIconButton *transparent(AppIcon icon,
                                      std::function<void()> onTap,
                                      std::optional<QColor> iconColor = std::nullopt,
                                      std::optional<double> iconSize = std::nullopt,
                                      std::optional<QMarginsF> padding = std::nullopt);

    const Options &options() const { return m_options; }
    AppIcon icon() const { return m_icon; }
    bool hasBorder() const;
    QColor resolvedIconColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double iconSize() const;
    double borderWidth() const;

    AppIcon m_icon;
    std::function<void()> m_onTap;
    Options m_options;
};
