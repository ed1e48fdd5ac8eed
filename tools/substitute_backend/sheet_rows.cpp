/*
 * Reads the data rows of a sheet as lists of trimmed texts, from a zipped workbook or from
 * separated plain text. The first bytes choose the way: a ZIP signature leads through unzip,
 * sharedStrings and worksheetRows, and other content goes to textRows if it passes as UTF-8 text.
 * Both ways end in one shared pass that drops blank rows and takes the first remaining row as the
 * heading. Unreadable content gives no value, while a sheet with nothing below its heading gives
 * an empty list.
 */
#include "sheet_rows.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zlib.h>

#include <algorithm>

namespace {

// The lowest byte comes first, so the bytes 50 4b 03 04 read as 0x04034b50. A field reaching past
// the end reads as 0, which makes the signature checks in unzip fail on a cut-off archive.
quint32 le(const QByteArray &bytes, qsizetype at, int width)
{
    if (at < 0 || at + width > bytes.size())
        return 0;
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// The entries of a ZIP archive by name, read through its central directory
// (local headers may leave their sizes to a trailing descriptor).
QHash<QString, QByteArray> unzip(const QByteArray &zip)
{
    QHash<QString, QByteArray> entries;
    // The end record closes the archive, behind everything but an optional comment, so the search
    // runs from the back.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return entries;
    const quint32 count = le(zip, end + 10, 2);
    qsizetype at = le(zip, end + 16, 4);
    for (quint32 n = 0; n < count; ++n) {
        if (le(zip, at, 4) != 0x02014b50)
            break;
        const quint32 method = le(zip, at + 10, 2);
        const quint32 packed = le(zip, at + 20, 4);
        const quint32 size = le(zip, at + 24, 4);
        const quint32 nameLength = le(zip, at + 28, 2);
        const quint32 skip = nameLength + le(zip, at + 30, 2) + le(zip, at + 32, 2);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        const qsizetype local = le(zip, at + 42, 4);
        // Moves on before any check can skip this entry, so that each continue below goes to the
        // next one: 46 fixed bytes, then name, extra field and comment.
        at += 46 + skip;
        // The size is tested before the output buffer is allocated, so an entry stating more than
        // 64 MiB costs no memory.
        if (le(zip, local, 4) != 0x04034b50 || size > 64u * 1024 * 1024)
            continue;
        // The local header has its own name and extra-field lengths, which can differ from those
        // in the central directory, so they are read again here.
        const qsizetype data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        const QByteArray raw = zip.mid(data, packed);
        if (method == 0) {
            entries.insert(name, raw);
            continue;
        }
        if (method != 8)
            continue;
        QByteArray out(qsizetype(size), '\0');
        z_stream stream{};
        // Negative window bits mean raw deflate data, as ZIP holds it, with no zlib header.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            continue;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
        stream.avail_in = uInt(raw.size());
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = uInt(out.size());
        const int result = inflate(&stream, Z_FINISH);
        inflateEnd(&stream);
        // The buffer has just the stated size, so data that is damaged or unpacks to more does not
        // reach the end of the stream, and the entry is left out.
        if (result == Z_STREAM_END)
            entries.insert(name, out.left(qsizetype(stream.total_out)));
    }
    return entries;
}

QStringList sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    QString current;
    bool inItem = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (inItem && reader.isStartElement() && reader.name() == QLatin1String("t")) {
            current += reader.readElementText();
        } else if (reader.isEndElement() && reader.name() == QLatin1String("si")) {
            inItem = false;
            // Cells refer to these texts by position, so an empty item must be added too. An item
            // made of several runs has been joined into one text by now.
            strings << current;
        }
    }
    return strings;
}

// 0 for "A1", 1 for "B7", 26 for "AA3".
int columnOf(const QString &reference)
{
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        // Counts in base 26 with A as 1: for "AA3" the value goes from 1 to 27, and taking one off
        // at the end gives 26.
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return std::max(0, column - 1);
}

QList<QStringList> worksheetRows(const QByteArray &xml, const QStringList &strings)
{
    QList<QStringList> rows;
    QXmlStreamReader reader(xml);
    QStringList row;
    int column = 0;
    QString type;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == QLatin1String("row")) {
                row.clear();
            } else if (reader.name() == QLatin1String("c")) {
                column = columnOf(reader.attributes().value(QLatin1String("r")).toString());
                type = reader.attributes().value(QLatin1String("t")).toString();
            } else if (reader.name() == QLatin1String("v") || reader.name() == QLatin1String("t")) {
                QString value = reader.readElementText();
                // For this type the cell holds an index into the shared strings; an index outside
                // the list gives an empty text.
                if (type == QLatin1String("s"))
                    value = strings.value(value.toInt());
                // Workbooks may leave out empty cells, so the gap is filled: a row with only A1
                // and D1 still has its second value at index 3.
                while (row.size() <= column)
                    row << QString();
                row[column] += value;
            }
        } else if (reader.isEndElement() && reader.name() == QLatin1String("row")) {
            rows << row;
        }
    }
    return rows;
}

QList<QStringList> textRows(const QByteArray &bytes)
{
    static const QRegularExpression separator(QStringLiteral("[,;\\t]"));
    QList<QStringList> rows;
    for (const QString &line : QString::fromUtf8(bytes).split(QRegularExpression("\r?\n")))
        rows << line.split(separator);
    return rows;
}

// Bytes that are not valid UTF-8 are replaced when decoded and do not come back the same, so the
// round trip tells text from binary data.
bool isText(const QByteArray &bytes)
{
    return !bytes.isEmpty() && !bytes.contains('\0') && QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace

std::optional<QList<QStringList>> SheetRows::read(const QByteArray &bytes)
{
    QList<QStringList> rows;
    if (bytes.startsWith("PK\x03\x04")) {
        const QHash<QString, QByteArray> entries = unzip(bytes);
        QStringList sheets;
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            if (it.key().startsWith(QLatin1String("xl/worksheets/sheet")) &&
                it.key().endsWith(QLatin1String(".xml")))
                sheets << it.key();
        }
        if (sheets.isEmpty())
            return std::nullopt;
        // QHash has no fixed order; sorting makes the choice the same in each run, and
        // "sheet1.xml" comes before "sheet10.xml" and "sheet2.xml".
        std::sort(sheets.begin(), sheets.end());
        rows = worksheetRows(entries.value(sheets.first()),
                             sharedStrings(entries.value(QStringLiteral("xl/sharedStrings.xml"))));
    } else if (isText(bytes)) {
        rows = textRows(bytes);
    } else {
        return std::nullopt;
    }
    QList<QStringList> data;
    bool heading = true;
    for (QStringList &row : rows) {
        for (QString &cell : row)
            cell = cell.trimmed();
        // Also true for a row with no cells at all, so blank lines above the heading are not
        // mistaken for it.
        if (std::all_of(row.cbegin(), row.cend(), [](const QString &c) { return c.isEmpty(); }))
            continue;
        if (heading) {
            heading = false;
            continue;
        }
        data << row;
    }
    return data;
}
