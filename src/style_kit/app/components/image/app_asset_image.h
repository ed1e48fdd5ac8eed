#pragma once

#include "app_picture.h"

#include <QWidget>

#include <optional>

/*
 * An image of the application's assets ("assets/images/x.png" or a ":/" path;
 * raster or SVG), fitted into its box (cover unless told) and clipped to it.
 * A blank path gives an empty box; an asset that cannot be read shows the
 * kit's "no image" picture at the same size and fit.
 */
class AppAssetImage : public QWidget
{
    Q_OBJECT

public:
    static inline const QString fallbackAsset =
        QStringLiteral(":/assets/images/default_no_image.png");

    explicit AppAssetImage(const QString &path,
                           std::optional<double> width = std::nullopt,
                           std::optional<double> height = std::nullopt,
                           AppBoxFit fit = AppBoxFit::cover,
                           QWidget *parent = nullptr);

    bool isBlank() const { return m_blank; }
    bool isShowingFallback() const { return m_fallback; }
    AppBoxFit fit() const { return m_fit; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppPicture m_picture;
    std::optional<double> m_width;
    std::optional<double> m_height;
    AppBoxFit m_fit;
    bool m_blank = false;
    bool m_fallback = false;
};

// The size an image takes: given sides win, a missing side follows the picture's aspect.
QSizeF
appImageBoxSize(const QSizeF &natural, std::optional<double> width, std::optional<double> height);
