#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class PickedFileNotifier;
class QObject;

/*
 * File-name and text helpers shared by the download, upload and user screens.
 * All members are static and never fail: a problem is written to the console and
 * the documented fallback is returned.
 */
class GeneralUtils
{
public:
    GeneralUtils() = delete;

    /*
     * The file name a response's content-disposition header suggests, already made
     * safe to save (sanitizeFilename), or "" when the header names none. The header
     * name is matched in any case; when several match, the last in map order wins,
     * and of a list value the first element counts. filename* (RFC 5987) is
     * preferred over filename; only the last path segment of the name is kept.
     */
    static QString extractFilenameFromHeaders(const QMap<QString, QStringList> &headers);
    static QString extractFilenameFromHeaders(const QMap<QString, QString> &headers);

    // The percent-decoded last segment of the URL's path when it holds a ".", as
    // the user named the file (only control and bidirectional characters become
    // "_", and a name over 255 units is cut); "file" otherwise or when the URL
    // cannot be read. A name to show, not to save under: sanitizeFilename makes
    // that.
    static QString extractFilenameFromUrl(const QString &url);

    // A holder of a picked-file record standing for a file already stored at url
    // (size 0, the URL as identifier); named "payment_proof.png" when the URL
    // gives no usable name. Owned by parent, or by the caller when there is none.
    static PickedFileNotifier *createFileNotifierFromUrl(const QString &url,
                                                         QObject *parent = nullptr);

    /*
     * A name that Windows accepts and that shows as what it is: the reserved
     * characters, control characters and bidirectional controls become "_",
     * leading and trailing dots and blanks go, the name is cut to 255 UTF-16 units
     * keeping the extension (blanks and dots the cut leaves before it go too), and
     * a reserved device name gets "_file" appended. An empty name stays empty; a
     * name with nothing left is "file". Applying it twice changes nothing more.
     */
    static QString sanitizeFilename(const QString &name);

    // The text as one line: each line break (\n, \r, \r\n, the Unicode line
    // and paragraph separators, vertical tab, form feed) and each tab becomes
    // one blank. A file name may hold them, and a one-line field or cell draws
    // it on one line.
    static QString oneLine(const QString &text);

    // "BPR_SUB_ADMIN" -> "Bpr Sub Admin"; "" -> "N/A".
    static QString formatStringConstantCase(const QString &code);
};
