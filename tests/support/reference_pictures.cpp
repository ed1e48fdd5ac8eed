#include "reference_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

struct Shade
{
    QRgb rgb;
    qint64 count;
};

// The colours of a picture and how many pixels each covers, the most
// common first (ties by value, so that the order never depends on a hash).
QList<Shade> shadesOf(const QImage &image)
{
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    QList<Shade> shades;
    shades.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        shades.append({it.key(), it.value()});
    std::sort(shades.begin(), shades.end(), [](const Shade &a, const Shade &b) {
        return a.count != b.count ? a.count > b.count : a.rgb < b.rgb;
    });
    return shades;
}

int channel(QRgb rgb, int which)
{
    return which == 0 ? qRed(rgb) : which == 1 ? qGreen(rgb) : qBlue(rgb);
}

// A box of the median cut: shades close to each other that one palette entry
// stands for.
struct Box
{
    QList<Shade> shades;
    qint64 count = 0;
    int widest = 0; // the channel over which the box is longest
    int range = 0;  // and its length there

    void measure()
    {
        count = 0;
        std::array<int, 3> low{255, 255, 255};
        std::array<int, 3> high{0, 0, 0};
        for (const Shade &shade : std::as_const(shades)) {
            count += shade.count;
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], channel(shade.rgb, c));
                high[c] = std::max(high[c], channel(shade.rgb, c));
            }
        }
        range = -1;
        for (int c = 0; c < 3; ++c) {
            if (high[c] - low[c] > range) {
                range = high[c] - low[c];
                widest = c;
            }
        }
    }

    QRgb mean() const
    {
        std::array<qint64, 3> sum{0, 0, 0};
        for (const Shade &shade : shades) {
            for (int c = 0; c < 3; ++c)
                sum[c] += channel(shade.rgb, c) * shade.count;
        }
        const auto average = [&](int c) { return int((sum[c] + count / 2) / count); };
        return qRgb(average(0), average(1), average(2));
    }
};

// Splits `shades` into at most `boxes` boxes of neighbouring shades
// (median cut, weighted by the pixels each covers); one colour for each.
QList<QRgb> medianCut(QList<Shade> shades, int boxes)
{
    QList<Box> cut;
    if (shades.isEmpty() || boxes <= 0)
        return {};
    cut.append({std::move(shades)});
    cut.first().measure();
    while (cut.size() < boxes) {
        // The box that spreads most, weighted by what it covers.
        qsizetype pick = -1;
        double worst = 0;
        for (qsizetype i = 0; i < cut.size(); ++i) {
            const double spread = double(cut.at(i).range) * double(cut.at(i).count);
            if (cut.at(i).shades.size() > 1 && spread > worst) {
                worst = spread;
                pick = i;
            }
        }
        if (pick < 0)
            break;
        Box whole = cut.takeAt(pick);
        const int c = whole.widest;
        std::sort(whole.shades.begin(), whole.shades.end(), [c](const Shade &a, const Shade &b) {
            const int ca = channel(a.rgb, c);
            const int cb = channel(b.rgb, c);
            return ca != cb ? ca < cb : a.rgb < b.rgb;
        });
        qint64 seen = 0;
        qsizetype at = 1;
        for (; at < whole.shades.size() - 1; ++at) {
            seen += whole.shades.at(at - 1).count;
            if (seen * 2 >= whole.count)
                break;
        }
        Box low{whole.shades.mid(0, at)};
        Box high{whole.shades.mid(at)};
        low.measure();
        high.measure();
        cut.append(std::move(low));
        cut.append(std::move(high));
    }
    QList<QRgb> colours;
    for (const Box &box : std::as_const(cut))
        colours.append(box.mean());
    return colours;
}

// The square of how far apart two colours are, in levels of their channels.
int distance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

QImage rgbOf(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The picture with each pixel the nearest colour of `palette`.
QImage inPalette(const QImage &shot, const QList<QRgb> &palette)
{
    const QImage image = rgbOf(shot);
    QHash<QRgb, uchar> index;
    for (qsizetype i = 0; i < palette.size(); ++i)
        index.insert(palette.at(i) | 0xff000000u, uchar(i));
    const auto nearest = [&palette](QRgb rgb) {
        qsizetype best = 0;
        for (qsizetype i = 1; i < palette.size(); ++i) {
            if (distance(rgb, palette.at(i)) < distance(rgb, palette.at(best)))
                best = i;
        }
        return uchar(best);
    };
    QImage result(image.size(), QImage::Format_Indexed8);
    result.setColorTable(palette);
    // Runs of one colour are most of a screen: each run is looked up once.
    QRgb last = 0;
    uchar lastIndex = 0;
    bool any = false;
    for (int y = 0; y < image.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *to = result.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = from[x] | 0xff000000u;
            if (!any || rgb != last) {
                auto found = index.constFind(rgb);
                if (found == index.constEnd())
                    found = index.insert(rgb, nearest(rgb));
                last = rgb;
                lastIndex = found.value();
                any = true;
            }
            to[x] = lastIndex;
        }
    }
    return result;
}

} // namespace

ReferenceSet::ReferenceSet(QString references, QString output)
    : m_references(std::move(references))
    , m_output(std::move(output))
{}

bool ReferenceSet::renewing()
{
    return qEnvironmentVariableIntValue("TALVYN_RENEW_REFERENCES") == 1;
}

QString ReferenceSet::fileNameOf(const QString &name)
{
    static const QRegularExpression others(QStringLiteral("[^A-Za-z0-9]+"));
    QString file = name;
    file.replace(others, QStringLiteral("_"));
    while (file.startsWith(u'_'))
        file.remove(0, 1);
    while (file.endsWith(u'_'))
        file.chop(1);
    return file;
}

QImage ReferenceSet::packed(const QImage &shot)
{
    // The colours that cover a fair area (a page's background, a card, a
    // button, a text's colour in its thick strokes) are kept exactly, so that
    // a colour changed there shows as it is; the rest (the shades along
    // anti-aliased edges, photographs) share the other entries.
    constexpr int kEntries = 256;
    constexpr int kExactEntries = 128;
    constexpr qint64 kExactArea = 24;
    const QImage image = rgbOf(shot);
    const QList<Shade> shades = shadesOf(image);
    QList<QRgb> palette;
    QList<Shade> rest;
    for (const Shade &shade : shades) {
        const bool exact = shades.size() <= kEntries ||
                           (palette.size() < kExactEntries && shade.count >= kExactArea);
        if (exact)
            palette.append(shade.rgb);
        else
            rest.append(shade);
    }
    palette += medianCut(rest, kEntries - int(palette.size()));

    return inPalette(image, palette);
}

QString ReferenceSet::referencePath(const QString &name) const
{
    return QDir(m_references).filePath(fileNameOf(name) + QStringLiteral(".png"));
}

bool ReferenceSet::write(const QImage &image, const QString &path) const
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    // Quality 0: the PNG writer's strongest compression.
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG", 0) && file.commit();
}

QString ReferenceSet::check(const QImage &shot, const QString &name)
{
    m_named.insert(fileNameOf(name));
    const QString path = referencePath(name);
    const QImage stored = QFileInfo::exists(path) ? QImage(path) : QImage();
    const QImage reference = rgbOf(stored);
    const QImage actual = rgbOf(shot);
    // The shot in the reference's own colours: as the reference was made
    // from the shot that it was, an unchanged shot comes out the same, and
    // how far a pixel moves there is how far the reference may be from it.
    const QImage kept = stored.format() == QImage::Format_Indexed8
                            ? rgbOf(inPalette(shot, stored.colorTable()))
                            : actual;

    QString fault;
    QImage difference;
    qint64 differing = 0;
    if (reference.isNull()) {
        fault = QStringLiteral("no reference picture %1").arg(path);
    } else if (reference.size() != actual.size()) {
        fault = QStringLiteral("the shot is %1x%2, its reference %3 %4x%5")
                    .arg(actual.width())
                    .arg(actual.height())
                    .arg(path)
                    .arg(reference.width())
                    .arg(reference.height());
    } else {
        // Where they differ, in red over the reference faded to light grey.
        difference = QImage(actual.size(), QImage::Format_RGB32);
        QRect where;
        for (int y = 0; y < actual.height(); ++y) {
            const auto *is = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
            const auto *near = reinterpret_cast<const QRgb *>(kept.constScanLine(y));
            const auto *was = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
            auto *marked = reinterpret_cast<QRgb *>(difference.scanLine(y));
            for (int x = 0; x < actual.width(); ++x) {
                const bool differs = std::sqrt(distance(is[x], was[x])) >
                                     std::sqrt(distance(is[x], near[x])) + kColourTolerance;
                if (differs) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                    marked[x] = qRgb(230, 0, 0);
                } else {
                    const int grey = 255 - (255 - qGray(was[x])) / 4;
                    marked[x] = qRgb(grey, grey, grey);
                }
            }
        }
        const qint64 pixels = qint64(actual.width()) * actual.height();
        const auto allowed = qint64(double(pixels) * kDifferingShare);
        if (differing > allowed) {
            fault = QStringLiteral("%1 of its %2 pixels differ from %3 (%4 may), within "
                                   "(%5,%6 %7x%8)")
                        .arg(differing)
                        .arg(pixels)
                        .arg(path)
                        .arg(allowed)
                        .arg(where.x())
                        .arg(where.y())
                        .arg(where.width())
                        .arg(where.height());
        }
    }
    // Renewing takes every shot that differs anywhere, so that a change too
    // small to fail leaves no stale reference for a later change to carry.
    if (renewing() && (!fault.isEmpty() || differing > 0)) {
        if (!write(packed(shot), path))
            return QStringLiteral("cannot write the reference %1").arg(path);
        qInfo("renewed the reference %s", qPrintable(path));
        return {};
    }
    if (fault.isEmpty())
        return {};
    const QImage packedShot = packed(shot);
    const QString base = QDir(m_output).filePath(fileNameOf(name));
    const QString actualPath = base + QStringLiteral(".png");
    const QString differencePath = base + QStringLiteral(".diff.png");
    QStringList written;
    if (write(packedShot, actualPath))
        written << actualPath;
    if (!difference.isNull() && write(difference, differencePath))
        written << differencePath;
    return fault +
           QStringLiteral("; see %1; once the change of look is meant, renew the references "
                          "with tools/renew-references.sh")
               .arg(written.join(QStringLiteral(" and ")));
}

QStringList ReferenceSet::unnamed()
{
    QStringList left;
    const QStringList files =
        QDir(m_references).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (m_named.contains(QFileInfo(file).completeBaseName()))
            continue;
        const QString path = QDir(m_references).filePath(file);
        if (renewing() && QFile::remove(path)) {
            qInfo("removed the reference %s, which no shot names", qPrintable(path));
            continue;
        }
        left << path;
    }
    return left;
}
