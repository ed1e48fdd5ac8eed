#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Which check a dropped file failed; fileCount (the drop would pass the form's
// limit on the number of files) names no file; fileEmpty: the file holds no byte.
enum class UploadBerkasErrorType { fileType, fileSize, fileCount, fileEmpty };
using PefindoUploadBerkasErrorType = UploadBerkasErrorType;
using SlikUploadBerkasErrorType = UploadBerkasErrorType;
using AmrUploadBerkasErrorType = UploadBerkasErrorType;

// One file to upload, as one line of an upload form's table.
struct UploadBerkasListData
{
    QString id;     // random, keys the table line; never sent
    int number = 0; // 1-based position
    QString fileName;
    QString filePath;
    int progress = 0;                    // percent, 0 to 100
    bool answered = false;               // the server answered this file's upload
    QString password;                    // typed for this file; sent only when not empty
    std::optional<QString> selectedBank; // the issuing bank, on forms that ask for one
};

// One failed check of the last drop, shown as an alert above the rows.
struct UploadBerkasListError
{
    QString fileName;
    UploadBerkasErrorType errorType = UploadBerkasErrorType::fileType;

    bool operator==(const UploadBerkasListError &) const = default;
};

// A dropped item as the checks see it: its path and its size, none when it is not a
// readable regular file (a folder, a file gone before the check).
struct DroppedFile
{
    QString path;
    std::optional<qint64> size;

    static DroppedFile fromPath(const QString &path);
};

/*
 * The rows and the alerts of an upload form, and the checks a drop passes
 * before any of its files becomes a row. Each form gives its own size limit.
 * The form's view model owns one and tells its screen after each change.
 */
class UploadBerkasList
{
public:
    // maxFiles: how many rows the form takes at most, none for no limit.
    explicit UploadBerkasList(qint64 sizeLimit, std::optional<int> maxFiles = std::nullopt)
        : m_sizeLimit(sizeLimit)
        , m_maxFiles(maxFiles)
    {}

    // The name shown and sent for a path: the file's own name.
    static QString fileNameOf(const QString &path);
    // The text after the last "." of the whole path, lower-cased; the whole path when none.
    static QString extensionOf(const QString &path);
    // sent / total as a whole percentage, kept within 0 to 100 (0 while the total is unknown).
    static int progressPercent(qint64 sent, qint64 total);

    /*
     * Checks one drop and replaces the alerts with its errors: one fileCount
     * first when the drop and the rows together pass the form's limit, then a
     * file's own (a file can give two, the type first; an empty file is
     * refused with fileEmpty, as nothing of it could be analysed). Items that
     * are not readable files are left out of the drop without an alert.
     * Answers the files that may become rows: all the readable ones when no
     * error was found, none otherwise.
     */
    QStringList validateFiles(const QList<DroppedFile> &drop);
    // One row per file, numbered after the existing ones.
    void addRows(const QStringList &paths);
    // Removes the row at that position and renumbers the rest; false when there is none.
    bool removeRow(int position);
    bool removeError(int position);
    void clear();

    const QList<UploadBerkasListData> &rows() const { return m_rows; }
    QList<UploadBerkasListData> &rows() { return m_rows; }
    const QList<UploadBerkasListError> &errors() const { return m_errors; }
    qint64 sizeLimit() const { return m_sizeLimit; }

private:
    qint64 m_sizeLimit;
    std::optional<int> m_maxFiles;
    QList<UploadBerkasListData> m_rows;
    QList<UploadBerkasListError> m_errors;
};
