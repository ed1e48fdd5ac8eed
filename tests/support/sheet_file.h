/*
 * Turns rows of text into the bytes of a zip archive, built wholly in memory. One pass over the
 * rows writes the sheet's cells and gathers their texts, so each cell holds only an index into the
 * shared list. The XML parts then go through one loop that appends each to the archive and,
 * alongside, its record to a separate directory. That directory and the closing record come last,
 * because they need the offsets and sizes known only by then.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// A bulk-check workbook as a spreadsheet program saves it: an .xlsx archive
// whose first sheet holds the rows (the first one the heading) as shared
// strings, each entry stored or deflated.
namespace SheetFile {

inline quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed,
        // which would flip the upper 24 bits too.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray xlsxOf(const QList<QStringList> &rows, bool deflated)
{
    // Equal texts are not merged: every cell adds its own entry, so the last index is always the
    // cell just read.
    QStringList strings;
    QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                       "<sheetData>";
    for (qsizetype r = 0; r < rows.size(); ++r) {
        sheet += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        for (qsizetype c = 0; c < rows.at(r).size(); ++c) {
            strings << rows.at(r).at(c);
            // One letter names the column, so a row may hold at most 26 cells. With three cells in
            // each row, the third of the second row becomes C2 with index 5.
            sheet += "<c r=\"" + QByteArray(1, char('A' + c)) + QByteArray::number(r + 1) +
                     "\" t=\"s\"><v>" + QByteArray::number(strings.size() - 1) + "</v></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    QByteArray shared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    // The order must stay that of the list, since cells refer to entries by position.
    for (const QString &text : strings)
        shared += "<si><t>" + text.toHtmlEscaped().toUtf8() + "</t></si>";
    shared += "</sst>";
    const QList<QPair<QByteArray, QByteArray>> entries{
        {"[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>"},
        {"xl/workbook.xml", "<?xml version=\"1.0\"?><workbook/>"},
        {"xl/sharedStrings.xml", shared},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    // Zip fields are little-endian: 0x1234 goes out as 34 12.
    const auto u16 = [](QByteArray &out, quint16 value) {
        out.append(char(value & 0xff)).append(char(value >> 8));
    };
    const auto u32 = [&](QByteArray &out, quint32 value) {
        u16(out, quint16(value & 0xffff));
        u16(out, quint16(value >> 16));
    };
    QByteArray zip;
    QByteArray directory;
    for (const auto &[name, content] : entries) {
        // qCompress gives a length, a zlib header, the raw deflate stream and a checksum.
        const QByteArray packed = deflated ? qCompress(content).mid(6).chopped(4) : content;
        // Taken before the header is appended, so the directory record points at the header's
        // first byte.
        const quint32 offset = quint32(zip.size());
        const quint16 method = deflated ? 8 : 0;
        zip += QByteArray("PK\x03\x04", 4);
        u16(zip, 20);
        u16(zip, 0);
        u16(zip, method);
        u32(zip, 0);
        // The checksum covers the unpacked content, even when the entry is deflated.
        u32(zip, crc32Of(content));
        u32(zip, quint32(packed.size()));
        u32(zip, quint32(content.size()));
        u16(zip, quint16(name.size()));
        u16(zip, 0);
        zip += name + packed;
        directory += QByteArray("PK\x01\x02", 4);
        u16(directory, 20);
        u16(directory, 20);
        u16(directory, 0);
        // Method, checksum and sizes repeat those of the local header and must change together
        // with them.
        u16(directory, method);
        u32(directory, 0);
        u32(directory, crc32Of(content));
        u32(directory, quint32(packed.size()));
        u32(directory, quint32(content.size()));
        u16(directory, quint16(name.size()));
        u16(directory, 0);
        u16(directory, 0);
        u16(directory, 0);
        u16(directory, 0);
        u32(directory, 0);
        u32(directory, offset);
        directory += name;
    }
    // Taken before the directory is appended, as the closing record needs where it begins.
    const quint32 start = quint32(zip.size());
    zip += directory;
    zip += QByteArray("PK\x05\x06", 4);
    u16(zip, 0);
    u16(zip, 0);
    u16(zip, quint16(entries.size()));
    u16(zip, quint16(entries.size()));
    u32(zip, quint32(directory.size()));
    u32(zip, start);
    u16(zip, 0);
    return zip;
}

} // namespace SheetFile
