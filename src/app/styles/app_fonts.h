#pragma once

/*
 * The app's two font families, Poppins (headings, labels, buttons) and Mulish
 * (body text), compiled in as resources. Registered once before the first
 * window; until then Qt would fall back to a system font without a word.
 */
namespace AppFonts {

// Registers every bundled face; true when all of them loaded. Later calls do nothing.
bool ensureLoaded();

} // namespace AppFonts
