#pragma once

#include <QColor>

// The brand's named colours for screens that paint beyond the theme's roles.
namespace AppColors {
// clang-format off
inline const QColor textHeading = QColor(0xFF0E1E35);
inline const QColor textBody = QColor(0xFF616469);
inline const QColor iconGrey = QColor(0xFF91979D);
inline const QColor primaryBlue = QColor(0xFF1B658C);
inline const QColor primaryPale = QColor(0xFFE8F0F4);
inline const QColor borderGrey = QColor(0xFFE0E4E8);
inline const QColor dividerGrey = QColor(0xFFE6EAEE);
inline const QColor separatorGrey = QColor(0xFFF0F2F4);
inline const QColor surfacePale = QColor(0xFFFAFAFA);
inline const QColor guideAmber = QColor(0xFFB98620);
inline const QColor successGreen = QColor(0xFF3BC14A);
inline const QColor successText = QColor(0xFF2C9138);
inline const QColor successBackground = QColor(0xFFEBF9ED);
inline const QColor successBorder = QColor(0xFFC9F9CE);
inline const QColor dangerText = QColor(0xFFB02222);
inline const QColor dangerBackground = QColor(0xFFF7E9E9);
inline const QColor dangerBorder = QColor(0xFFECCFCF);
// clang-format on
} // namespace AppColors
