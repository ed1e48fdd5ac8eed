#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>

// Render tests: one captured picture under its name, and the sheet that shows
// a kind's pictures one below the other on a neutral grey.
struct Shot
{
    QString name;
    QImage image;
};

inline QImage contactSheet(const QList<Shot> &shots)
{
    QFont caption(QStringLiteral("DejaVu Sans"));
    caption.setPixelSize(11);
    const int captionHeight = 16;
    int width = 200;
    int height = 8;
    for (const Shot &s : shots) {
        width = std::max(width, s.image.width() + 16);
        height += captionHeight + s.image.height() + 12;
    }
    QImage sheet(width, height, QImage::Format_ARGB32);
    sheet.fill(QColor(0xFFD9DCE0));
    QPainter p(&sheet);
    p.setFont(caption);
    int y = 8;
    for (const Shot &s : shots) {
        p.setPen(QColor(0xFF333333));
        p.drawText(QPoint(8, y + 12), s.name);
        y += captionHeight;
        p.drawImage(QPoint(8, y), s.image);
        y += s.image.height() + 12;
    }
    return sheet;
}
