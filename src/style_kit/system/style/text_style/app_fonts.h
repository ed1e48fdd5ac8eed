#pragma once

#include <QStringList>

/*
 * Registers the kit's font files (Poppins for headings, labels, buttons and
 * inputs; Mulish for body text) from the resources with the font database.
 * Safe to call more than once; needs a QGuiApplication.
 */
namespace AppFonts {

// True when every file loaded; a file that fails is named in the kit's log.
// Widgets made before are told that their font changed, so that they measure
// their texts again in the faces now there.
bool registerAll();
// The families registered so far.
QStringList families();
// Makes the type scale's family the application's default, so that a text
// given no family of its own (a badge, a plain label) is not drawn in the
// system's face. Registers the fonts first.
void useAsApplicationDefault();
// Removes the faces again, so that a test can start as the app starts.
void resetForTests();

} // namespace AppFonts
