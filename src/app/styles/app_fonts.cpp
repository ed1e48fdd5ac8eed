/*
 * Registers the bundled Poppins and Mulish font files with Qt once and remembers whether all of
 * them were accepted.
 */
#include "app_fonts.h"

#include <QFontDatabase>
#include <QLoggingCategory>
#include <QStringList>

Q_LOGGING_CATEGORY(lcFonts, "talvyn.styles.fonts")

bool AppFonts::ensureLoaded()
{
    // The static initialiser runs on the first call and its result is kept, so a face that failed
    // is not tried again. The application object must exist by then, as Qt's font database depends
    // on it.
    static const bool loaded = [] {
        const QStringList faces{
            QStringLiteral(":/assets/fonts/poppins/Poppins_300Light.ttf"),
            QStringLiteral(":/assets/fonts/poppins/Poppins_400Regular.ttf"),
            QStringLiteral(":/assets/fonts/poppins/Poppins_500Medium.ttf"),
            QStringLiteral(":/assets/fonts/poppins/Poppins_600SemiBold.ttf"),
            QStringLiteral(":/assets/fonts/poppins/Poppins_700Bold.ttf"),
            QStringLiteral(":/assets/fonts/mulish/Mulish_300Light.ttf"),
            QStringLiteral(":/assets/fonts/mulish/Mulish_400Regular.ttf"),
            QStringLiteral(":/assets/fonts/mulish/Mulish_500Medium.ttf"),
            QStringLiteral(":/assets/fonts/mulish/Mulish_600SemiBold.ttf"),
            QStringLiteral(":/assets/fonts/mulish/Mulish_700Bold.ttf"),
        };
        bool all = true;
        for (const QString &face : faces) {
            // Qt returns -1 for a font it cannot load. The loop goes on, so the remaining faces
            // still register and each failure gets its own warning.
            if (QFontDatabase::addApplicationFont(face) < 0) {
                qCWarning(lcFonts, "font %s not loaded", qPrintable(face));
                all = false;
            }
        }
        return all;
    }();
    return loaded;
}
