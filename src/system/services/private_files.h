#pragma once

#include <QStringList>

/*
 * The app's own files are its user's alone: the sign-in and settings, the
 * storage key, the image cache and Qt's file-dialog history (which lists the
 * folders where customers' documents were picked, often named after the
 * customer). On a bank's shared computer no other account may read them.
 * Called once at start, before anything is written: from then on every file
 * and folder this process makes is private (umask 077), and the app's folders
 * and the dialog history left readable by an earlier version are made private.
 */
namespace PrivateFiles {

// Sets the mask, then makes the app's config, data and cache folders (and
// every folder beneath them) 0700, their files and the dialog history 0600.
void applyToProcess();

// The app's own folders: config, data and cache.
QStringList appFolders();
// Where Qt keeps its file dialog's history for this user.
QString qtDialogHistoryFile();

} // namespace PrivateFiles
