#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

/*
 * Where downloads ask for the path to save under: the platform's save dialog
 * with a title, a suggested file name and, where the caller names them, the
 * file types it shows. The app
 * uses the dialog; tests install a fake that answers at once.
 */
class SaveFileChooser
{
public:
    virtual ~SaveFileChooser() = default;

    // The path the user chose, or nothing when the dialog was cancelled or
    // closed with its window. parent may be nullptr.
    virtual QCoro::Task<std::optional<QString>>
    saveFile(QWidget *parent, QString title, QString suggestedName) = 0;
    // The same dialog showing only files that end in one of the extensions
    // (without the dot). A chooser that knows no filter asks as saveFile does.
    virtual QCoro::Task<std::optional<QString>>
    saveFileOfTypes(QWidget *parent, QString title, QString suggestedName, QStringList extensions);

    // The installed chooser, else the platform dialog.
    static SaveFileChooser *instance();
    // nullptr returns to the platform dialog. The caller keeps ownership.
    static void install(SaveFileChooser *chooser);

    // A suggested name that can only name a file in the folder the dialog
    // shows: the name a server or a user sent, with folder separators and
    // reserved characters replaced (GeneralUtils::sanitizeFilename) and no
    // leading "~", which the dialog would read as a home folder.
    static QString safeSuggestedName(const QString &name);
};
