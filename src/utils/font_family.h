#pragma once

#include <QString>

// Names of the bundled font families, as registered from the resources.
class FontFamily
{
public:
    FontFamily() = delete;

    // Headings, labels, buttons and inputs.
    static inline const QString poppins = QStringLiteral("Poppins");
    // Body text and table headings.
    static inline const QString mulish = QStringLiteral("Mulish");
};
