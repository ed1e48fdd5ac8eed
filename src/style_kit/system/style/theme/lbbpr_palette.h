/*
 * Defines the report screens' opaque colours as inline constants, so all source files share one
 * object per colour. The values equal entries of AppColors but are written out again, so an edit
 * there does not carry over.
 */
#pragma once

#include <QColor>

// The named colours of the monthly-report (LBBPR) screens.
namespace LbbprPalette {

inline const QColor border = QColor::fromRgb(0xE0, 0xE4, 0xE8);
inline const QColor textDark = QColor::fromRgb(0x0E, 0x1E, 0x35);
inline const QColor textGrey = QColor::fromRgb(0x91, 0x97, 0x9D);
inline const QColor textLightGrey = QColor::fromRgb(0xC2, 0xC9, 0xD1);
inline const QColor iconGrey = QColor::fromRgb(0x61, 0x64, 0x69);
inline const QColor separator = QColor::fromRgb(0xD9, 0xD9, 0xD9);
// Equals AppColors::primary, not AppColors::accentBlue, which is a different blue; do not swap
// them by name.
inline const QColor accentBlue = QColor::fromRgb(0x1B, 0x65, 0x8C);
inline const QColor navy = QColor::fromRgb(0x1C, 0x3C, 0x6B);
inline const QColor doneGreen = QColor::fromRgb(0x2C, 0x91, 0x38);
inline const QColor successGreen = QColor::fromRgb(0x3B, 0xC1, 0x4A);
inline const QColor amber = QColor::fromRgb(0xB9, 0x86, 0x20);
inline const QColor amberBackground = QColor::fromRgb(0xFE, 0xF7, 0xEA);
inline const QColor red = QColor::fromRgb(0xB0, 0x22, 0x22);
inline const QColor redBackground = QColor::fromRgb(0xF7, 0xE9, 0xE9);
inline const QColor nearWhite = QColor::fromRgb(0xFD, 0xFD, 0xFD);
inline const QColor white = QColor::fromRgb(0xFF, 0xFF, 0xFF);

} // namespace LbbprPalette
