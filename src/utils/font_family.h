#pragma once

#include <QString>

// Names of the bundled font families, as registered from the resources.
class FontFamily
{
public:
    FontFamily() = delete;

    // The heading font.
    static inline const QString poppins = QStringLiteral("Poppins");
    // The body font of the secondary looks.
    static inline const QString mulish = QStringLiteral("Mulish");
};
