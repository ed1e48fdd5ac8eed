#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;

/*
 * What every file dialog of the app shares: its labels and buttons from the
 * app's translations (Qt ships none in Indonesian for its own dialog, which
 * would read "Look in" and "File name"), and a file-type filter that names
 * the kind of file ("Dokumen PDF (*.pdf)") rather than a bare pattern. The
 * platform's dialog is used where there is one; tests switch to Qt's own so
 * that they can drive a real window.
 */
namespace FileDialogSetup {

// Applies the labels, the filter for the extensions (without the dot; none:
// every file, which shows no filter) and the native-or-not choice.
void prepare(QFileDialog *dialog, const QStringList &extensions);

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
