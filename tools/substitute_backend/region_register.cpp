/*
 * Answers lookups of region codes and names from one table held in memory. The first lookup of any
 * kind unpacks the gzipped file of tab-separated codes and names, sorts the regions into four
 * levels by the length of their code, and indexes them by code and by name. Later calls share that
 * read-only copy, so they need no lock.
 */
#include "region_register.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <zlib.h>

#include <algorithm>

namespace {

// The code lengths of the four levels: province, regency or city, district, village.
constexpr qsizetype kLengths[] = {2, 4, 6, 10};

// Inflates in 64 KiB steps until zlib reports something other than Z_OK. Input that is cut short
// or damaged ends the loop without Z_STREAM_END and gives an empty array, so half a register is
// never loaded.
QByteArray gunzipped(const QByteArray &packed)
{
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header, not a bare zlib one.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return {};
    QByteArray text;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
        stream.avail_out = uInt(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        text.append(chunk.constData(), chunk.size() - qsizetype(stream.avail_out));
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? text : QByteArray();
}

struct Register
{
    QList<RegionRegister::Region> levels[4]; // each sorted by code
    QHash<QString, QString> names;
    QMultiHash<QString, QString> codesByName;
};

// "KABUPATEN SEMARANG" and "KOTA ADMINISTRASI JAKARTA PUSAT" as "SEMARANG" and
// "JAKARTA PUSAT"; another name as it is.
QString withoutRegencyKind(const QString &name)
{
    static const QRegularExpression kind(QStringLiteral("^(KABUPATEN|KOTA)( ADMINISTRASI)? "));
    return QString(name).remove(kind);
}

// Built once, on first use; the static's initialisation is thread-safe. When the file cannot be
// opened the empty register stays for the life of the process, and every lookup finds nothing.
const Register &theRegister()
{
    static const Register regions = [] {
        Register loaded;
        QFile file(QStringLiteral(TALVYN_REGIONS_FILE));
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("substitute backend: cannot read the regions in %s", TALVYN_REGIONS_FILE);
            return loaded;
        }
        const QByteArray text = gunzipped(file.readAll());
        for (const QByteArray &line : text.split('\n')) {
            const qsizetype tab = line.indexOf('\t');
            if (tab < 0)
                continue;
            const QString code = QString::fromLatin1(line.left(tab));
            const auto level = std::find(std::begin(kLengths), std::end(kLengths), code.size());
            if (level == std::end(kLengths))
                continue;
            QString name = QString::fromUtf8(line.mid(tab + 1)).toUpper();
            // Jakarta's province goes by its short name on its people's cards and in the
            // lists banks pick from, and users look for it by that ("dki").
            if (code == QLatin1String("31"))
                name = QStringLiteral("DKI JAKARTA");
            loaded.levels[level - std::begin(kLengths)].append({code, name});
            loaded.names.insert(code, name);
            loaded.codesByName.insert(name, code);
            // Only four-digit codes get the short name too, so a village whose name begins with
            // KOTA keeps it whole. The comparison avoids a second identical entry, which named()
            // would return as a duplicate.
            if (code.size() == 4 && withoutRegencyKind(name) != name)
                loaded.codesByName.insert(withoutRegencyKind(name), code);
        }
        // inside() searches these lists by bisection, so they must be in code order.
        for (auto &level : loaded.levels) {
            std::sort(level.begin(), level.end(), [](const auto &a, const auto &b) {
                return a.code < b.code;
            });
        }
        return loaded;
    }();
    return regions;
}

} // namespace

QList<RegionRegister::Region> RegionRegister::inside(const QString &parent)
{
    const auto level = std::find(std::begin(kLengths), std::end(kLengths), parent.size());
    // An empty parent selects level 0. "33" has length index 0 and so selects level 1, the
    // four-digit codes; a village gives 4, which has no level below it.
    const qsizetype below = parent.isEmpty() ? 0 : level - std::begin(kLengths) + 1;
    if ((!parent.isEmpty() && level == std::end(kLengths)) || below >= 4)
        return {};
    const QList<Region> &regions = theRegister().levels[below];
    // A parent sorts just before the codes it begins, so the children form one run starting here:
    // for "33", from the first "33.." code up to the first "34..".
    auto first = std::lower_bound(
        regions.cbegin(), regions.cend(), parent, [](const Region &r, const QString &code) {
            return r.code < code;
        });
    QList<Region> found;
    for (; first != regions.cend() && first->code.startsWith(parent); ++first)
        found.append(*first);
    return found;
}

QString RegionRegister::nameOf(const QString &code)
{
    return theRegister().names.value(code);
}

QList<RegionRegister::Region> RegionRegister::named(const QString &name)
{
    const Register &regions = theRegister();
    // The hash returns its values in no useful order, hence the sort.
    QStringList codes = regions.codesByName.values(name);
    std::sort(codes.begin(), codes.end());
    QList<Region> found;
    for (const QString &code : codes)
        found.append({code, regions.names.value(code)});
    return found;
}
