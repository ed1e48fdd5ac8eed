/*
 * Supplies the shell's controls with spacing, a page colour, translated texts, coloured bars and
 * the bundled fonts. The translation lookup is the one piece of state that can change:
 * setTranslator stores it and tr consults it at each call, so texts fetched earlier keep their old
 * wording. The spacing table and the font result are built on first use and then stay fixed.
 */
#include "kit_seam.h"

#include <QFontDatabase>
#include <QHash>
#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcKitSeam, "talvyn.styles")

namespace {
// Created on first use, so it can be set or read during static initialisation. It is returned by
// reference because setTranslator assigns through it. Nothing locks it, so setting and reading
// must not overlap across threads.
std::function<QString(const QString &)> &translator()
{
    static std::function<QString(const QString &)> lookup;
    return lookup;
}
} // namespace

double KitSeam::spacing(const QString &step)
{
    static const QHash<QString, double> steps{
        {QStringLiteral("none"), 0.0},
        {QStringLiteral("xxs"), 1.0},
        {QStringLiteral("xxsm"), 1.5},
        {QStringLiteral("xs"), 2.0},
        {QStringLiteral("s"), 3.0},
        {QStringLiteral("sm"), 4.0},
        {QStringLiteral("smd"), 4.5},
        {QStringLiteral("md"), 8.0},
        {QStringLiteral("lg"), 10.0},
        {QStringLiteral("xl"), 12.0},
        {QStringLiteral("xxl"), 14.0},
        {QStringLiteral("xxxl"), 16.0},
        {QStringLiteral("xxxxl"), 20.0},
        {QStringLiteral("standard"), 6.0},
    };
    const auto it = steps.constFind(step);
    // Names must match exactly, letter case included. An unknown one logs a warning and yields 0,
    // a layout without that gap.
    if (it == steps.cend()) {
        qCWarning(lcKitSeam, "no spacing step %s", qPrintable(step));
        return 0;
    }
    // "md" gives 4.0 * 8.0 = 32, and "smd" gives 18.
    return 4.0 * *it;
}

QColor KitSeam::pageBackground()
{
    return QColor(0xFFFFFFFF);
}

QString KitSeam::tr(const QString &key)
{
    // Calling an empty std::function throws, hence the test; installing an empty one brings the
    // bare keys back.
    return translator() ? translator()(key) : key;
}

void KitSeam::setTranslator(std::function<QString(const QString &)> lookup)
{
    translator() = std::move(lookup);
}

QWidget *KitSeam::bar(double width, double height, const QColor &colour, QWidget *parent)
{
    auto *bar = new QWidget(parent);
    // Sizes round to whole pixels: 1.5 becomes 2, but 0.4 becomes 0 and the bar vanishes.
    bar->setFixedSize(qRound(width), qRound(height));
    // A plain child widget does not fill itself with its palette's window colour unless this is
    // set.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, colour);
    bar->setPalette(palette);
    return bar;
}

bool KitSeam::loadFonts()
{
    // This once-only result is separate from the one in AppFonts::ensureLoaded, which lists the
    // same faces.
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
            if (QFontDatabase::addApplicationFont(face) < 0) {
                qCWarning(lcKitSeam, "font %s not loaded", qPrintable(face));
                all = false;
            }
        }
        return all;
    }();
    return loaded;
}
