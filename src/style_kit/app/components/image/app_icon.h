#pragma once

#include <QColor>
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
