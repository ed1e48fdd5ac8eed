#pragma once

#include "utils/picked_file.h"

#include <QCoroTask>
#include <QStringList>

#include <optional>

class QWidget;

/*
 * Where the file controls get files from: the platform's open-file dialog,
 * filtered by extension, for one file or several. The app uses the dialog;
 * tests install a fake that answers at once. An empty list means cancelled.
 */
class FileChooser
{
public:
    virtual ~FileChooser() = default;

    // The chosen paths; empty when the user cancelled. parent may be nullptr.
    virtual QCoro::Task<QStringList>
    openFiles(QWidget *parent, QStringList allowedExtensions, bool allowMultiple) = 0;

    // The installed chooser, else the platform dialog.
    static FileChooser *instance();
    // nullptr returns to the platform dialog. The caller keeps ownership.
    static void install(FileChooser *chooser);
};

/*
 * The record of a file on disk as the controls hand it on: its name, size and
 * path. Nothing when the path is not a regular readable file (a folder, a file
 * that vanished or that may not be read).
 */
std::optional<PickedFile> pickedFileFromPath(const QString &path);

// The text after the last "." of a name, or the whole name when it has none.
QString fileExtensionOf(const QString &fileName);
