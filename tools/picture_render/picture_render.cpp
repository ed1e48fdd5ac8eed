// Draws an SVG of assets/sources into a bitmap (WebP, PNG) at a given size, with
// the app's own fonts, for the pictures that the screens name as bitmaps. A
// tool for whoever redraws a picture, not part of the product build; render.sh
// beside it says how to build it and redraws every bitmap from its source.
//
//   picture_render <fonts dir> <in.svg> <out.webp> <width> <height> [blur]
//
// blur (pixels) softens the whole picture, for the examples of an unsharp photo:
// Qt's SVG renderer draws no filters.

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

// Three passes of a box blur of the given radius, across and then down: close
// to a Gaussian blur, and enough for a flat drawing.
void boxBlur(QImage &image, int radius)
{
    const int w = image.width();
    const int h = image.height();
    const auto pass = [&](bool across) {
        const int lines = across ? h : w;
        const int length = across ? w : h;
        QList<QRgb> line(length);
        for (int l = 0; l < lines; ++l) {
            const auto at = [&](int i) -> QRgb & {
                auto *row = reinterpret_cast<QRgb *>(image.scanLine(across ? l : i));
                return row[across ? i : l];
            };
            for (int i = 0; i < length; ++i)
                line[i] = at(i);
            for (int i = 0; i < length; ++i) {
                int a = 0, r = 0, g = 0, b = 0, n = 0;
                for (int k = qMax(0, i - radius); k <= qMin(length - 1, i + radius); ++k, ++n) {
                    a += qAlpha(line[k]);
                    r += qRed(line[k]);
                    g += qGreen(line[k]);
                    b += qBlue(line[k]);
                }
                at(i) = qRgba(r / n, g / n, b / n, a / n);
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 6 && argc != 7) {
        err << "usage: picture_render <fonts dir> <in.svg> <out> <width> <height> [blur]\n";
        return 2;
    }
    QDirIterator fonts(QString::fromLocal8Bit(argv[1]),
                       {QStringLiteral("*.ttf")},
                       QDir::Files,
                       QDirIterator::Subdirectories);
    while (fonts.hasNext()) {
        if (QFontDatabase::addApplicationFont(fonts.next()) < 0)
            err << "font not loaded: " << fonts.filePath() << '\n';
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[2]));
    if (!svg.isValid()) {
        err << "not a readable SVG: " << argv[2] << '\n';
        return 1;
    }
    const int width = QByteArray(argv[4]).toInt();
    const int height = QByteArray(argv[5]).toInt();
    if (width <= 0 || height <= 0) {
        err << "width and height must be positive\n";
        return 2;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    svg.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    if (argc == 7)
        boxBlur(image, QByteArray(argv[6]).toInt());
    // Lossless: flat drawings keep their hard edges and exact colours.
    if (!image.save(QString::fromLocal8Bit(argv[3]), nullptr, 100)) {
        err << "cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
