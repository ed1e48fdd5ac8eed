#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;

/*
 * What every file dialog of the app shares: its labels and buttons from the
 * app's translations (Qt ships none in Indonesian for its own dialog, which
 * would read "Look in" and "File name"), and a file-type filter that names
 * the kind of file ("Dokumen PDF (*.pdf)") rather than a bare pattern, Qt's
 * own texts of the dialog through the app's translations (QtTextTranslator),
 * the folder it opens in (the one last chosen from, else Documents, else
 * home; never the process's working folder) and, for Qt's own dialog, a size
 * that shows its columns whole. The platform's dialog is used where there is
 * one; tests switch to Qt's own so that they can drive a real window.
 */
namespace FileDialogSetup {

// Puts Qt's own texts of the file dialog into the app's language; call before
// a dialog is made, so that it is made with them.
void ensureTranslated();

// Applies the labels, the filter for the extensions (without the dot; none:
// every file, which shows no filter), the native-or-not choice, the starting
// folder and the size; once the dialog closes, the control that had the keys
// when it was prepared has them again, with its focus ring.
void prepare(QFileDialog *dialog, const QStringList &extensions);

// The folder a new dialog opens in: the one a file was last chosen from in
// this run, when it is still there; else the user's Documents, else home.
QString startFolder();
// Forgets the folder last chosen from (tests).
void forgetLastFolder();

// One filter line per kind of file among the extensions, in their order:
// "Dokumen PDF (*.pdf)", "Arsip ZIP (*.zip)"; extensions of one kind share a
// line ("Gambar (*.png *.jpg)").
QStringList nameFilters(const QStringList &extensions);

// The save dialog's title for a file of this name, by its extension: "Simpan
// File PDF"; a name of no known kind gets the plain "Simpan File".
QString saveTitleFor(const QString &fileName);

// The extension of a file of this name as a filter's list ({"pdf"}), when it
// is of a kind the app names; none otherwise (every file shown).
QStringList filterExtensionsFor(const QString &fileName);

// The title of the Excel templates' save dialog ("Simpan Template").
QString templateTitle();

// False: Qt's own dialog everywhere (tests); true, the default: the
// platform's where it has one.
void setNativeAllowed(bool allowed);
bool isNativeAllowed();

} // namespace FileDialogSetup
