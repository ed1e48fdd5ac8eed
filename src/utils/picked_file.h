#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

/*
 * A file the user picked for an upload, or a file already stored on the server
 * shown as if it had been picked. Forms keep one in a PickedFileNotifier they own;
 * the file picker fills and clears it.
 */
struct PickedFile
{
    QString fileName;                  // with its extension
    qint64 size = 0;                   // in bytes; 0 for a stored file
    std::optional<QString> path;       // on disk, when picked locally
    std::optional<QString> identifier; // the web address of a file stored on the server

    friend bool operator==(const PickedFile &, const PickedFile &) = default;

    // Picked locally and no longer there to read (deleted, moved or its rights
    // taken since the pick): sending it would fail before anything leaves.
    bool isGone() const;
    // Picked locally and holding nothing: nothing to upload.
    bool isEmptyLocalFile() const { return path.has_value() && size == 0; }
};
