/*
 * Reads a card's number, name and birth date from the text chunks of a PNG without decoding its
 * pixels, and gives nothing unless all three are present.
 */
#include "sample_cards.h"

#include <QHash>
#include <QtEndian>

std::optional<CardFields> SampleCards::read(const QByteArray &picture)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!picture.startsWith(signature))
        return std::nullopt;
    QHash<QByteArray, QString> texts;
    qsizetype at = signature.size();
    // Chunks: length (4 bytes, big-endian), type (4), data, CRC (4); text chunks
    // hold a keyword, a zero byte and Latin-1 text.
    while (at + 12 <= picture.size()) {
        const quint32 length = qFromBigEndian<quint32>(picture.constData() + at);
        // The loop condition keeps the subtraction from going negative. With 16 bytes left after
        // the framing, a stated length of 20 rejects the picture.
        if (length > quint32(picture.size() - at - 12))
            return std::nullopt;
        const QByteArray type = picture.mid(at + 4, 4);
        if (type == "tEXt") {
            const QByteArray data = picture.mid(at + 8, length);
            const qsizetype zero = data.indexOf('\0');
            // Skips chunks without a keyword or without the zero byte.
            if (zero > 0)
                texts.insert(data.left(zero), QString::fromLatin1(data.mid(zero + 1)));
        } else if (type == "IEND") {
            break;
        }
        // Steps over the CRC, which is not checked.
        at += 12 + qsizetype(length);
    }
    CardFields fields{texts.value("KTP-NIK"), texts.value("KTP-Nama"), texts.value("KTP-Lahir")};
    if (fields.nik.isEmpty() || fields.name.isEmpty() || fields.dob.isEmpty())
        return std::nullopt;
    return fields;
}
