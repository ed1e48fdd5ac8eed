#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

/*
 * A one-colour icon drawn from an SVG asset and tinted with the colour it is
 * painted in (the SVG's own colours only give its shape). The named icons are
 * the kit's own drawings; fromAsset takes any SVG of the resources, by its
 * asset name ("assets/icons/x.svg") or resource path (":/assets/icons/x.svg").
 */
class AppIcon
{
public:
    AppIcon() = default;
    static AppIcon fromAsset(const QString &assetName);

    static AppIcon download();
    static AppIcon calendarOutlined();
    static AppIcon search();
    static AppIcon close();
    static AppIcon arrowForward();
    static AppIcon keyboardArrowDown();
    static AppIcon person();

    bool isNull() const { return m_path.isEmpty(); }
    QString resourcePath() const { return m_path; }

    // Paints the icon into rect in colour; false when the SVG cannot be read.
    bool paint(QPainter &painter, const QRectF &rect, const QColor &color) const;

    bool operator==(const AppIcon &) const = default;

private:
    explicit AppIcon(QString path)
        : m_path(std::move(path))
    {}

    QString m_path;
};

// Asset names ("assets/...") map to the resource path; ":/..." passes unchanged.
QString appResourcePath(const QString &assetName);

// The one QIcon of a resource picture (":/..."), the same for every caller.
// Qt keeps an icon's drawn sizes under that icon's own serial number, so an
// icon built anew for each widget or paint never finds what the last one drew
// and fills the picture cache with copies. The resources are a fixed set, so
// the registry stays small. Any other path gets an icon of its own. For the
// UI thread only.
QIcon sharedIcon(const QString &resourcePath);

// The picture in one colour over its shape (its own colours give only the shape).
QPixmap tintedPixmap(const QPixmap &picture, const QColor &colour);

// sharedIcon's picture drawn at size (logical pixels, for twice the density) in
// one colour, as a QIcon: shared per picture, size and colour.
QIcon sharedTintedIcon(const QString &resourcePath, int size, const QColor &colour);
