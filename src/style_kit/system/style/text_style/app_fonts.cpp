#include "app_fonts.h"

#include "style_kit/system/services/kit_logger.h"
#include "style_kit/system/style/text_style/app_text_style_data.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QWidget>

namespace {
bool g_registered = false;
bool g_allLoaded = false;
QStringList g_families;

// Widgets made before the faces were registered (the start registers them
// after the first frame) measured their texts in a stand-in face and keep
// those measures: a label's height, a popup laid out on it, its scroll
// range. Qt tells them nothing when a face they name arrives, so they are
// told that their font changed and measure again. Posted: registering may
// happen inside a widget's constructor.
void remeasureWidgets()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    for (QWidget *widget : QApplication::allWidgets())
        QCoreApplication::postEvent(widget, new QEvent(QEvent::FontChange));
}
} // namespace

bool AppFonts::registerAll()
{
    if (g_registered)
        return g_allLoaded;
    g_registered = true;
    g_allLoaded = true;
    const QStringList files = {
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
    const qsizetype before = g_families.size();
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0) {
            g_allLoaded = false;
            kitLogger().w(QStringLiteral("font not loaded: %1").arg(file));
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!g_families.contains(family))
                g_families.append(family);
        }
    }
    if (g_families.size() > before)
        remeasureWidgets();
    return g_allLoaded;
}

QStringList AppFonts::families()
{
    return g_families;
}

void AppFonts::resetForTests()
{
    QFontDatabase::removeAllApplicationFonts();
    g_registered = false;
    g_allLoaded = false;
    g_families.clear();
}

void AppFonts::useAsApplicationDefault()
{
    registerAll();
    QFont font = QGuiApplication::font();
    font.setFamily(AppTextStyleData().family);
    QGuiApplication::setFont(font);
}
