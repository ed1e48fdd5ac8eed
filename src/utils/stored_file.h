#pragma once

#include <QByteArray>
#include <QString>

/*
 * The two questions the per-user files (preferences, storage key) ask before they
 * touch the disk, answered so that nothing the user had is lost: is the file
 * there at all, and did a new content reach the disk whole.
 */
namespace StoredFile {

enum class Presence {
    Present,
    // Nothing at the path: no file, or a folder on the way is missing.
    Absent,
    // The file system refused to say (a folder that cannot be searched, an I/O
    // error): there may be a file that this run must not write over.
    Unknown,
};

// What is at path; for Unknown, the system's reason in *problem.
Presence presence(const QString &path, QString *problem);

/*
 * Replaces the file at path with bytes, readable and writable by its owner only,
 * through a temporary file in the same folder and a rename. The old file stays
 * as it was unless every byte reached the disk; on failure the reason is in
 * *problem and the temporary file is gone.
 */
bool replace(const QString &path, const QByteArray &bytes, QString *problem);

} // namespace StoredFile
