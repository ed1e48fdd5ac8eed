#pragma once

#include "style_kit/app/components/image/app_picture.h"

#include <QWidget>

#include <optional>

/*
 * An asset image drawn by the renderer its file name asks for: a name
 * ending in ".svg" (any case) is drawn as a vector picture, any other as a
 * raster one. It is fitted inside its box (contain); a missing side follows
 * the picture's aspect.
 */
class ImageFluid : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { vector, raster };

    explicit ImageFluid(const QString &path,
                        std::optional<double> width = std::nullopt,
                        std::optional<double> height = std::nullopt,
                        QWidget *parent = nullptr);

    static Kind kindFor(const QString &path);
    Kind kind() const { return m_kind; }
    bool isNull() const { return m_picture.isNull(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    AppPicture m_picture;
    std::optional<double> m_width;
    std::optional<double> m_height;
};
