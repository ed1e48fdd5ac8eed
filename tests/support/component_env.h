#pragma once

#include "support/kit_metrics.h"

#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/localization/translation_loader.h"
#include "style_kit/system/style/text_style/app_fonts.h"

#include <QApplication>
#include <QWidget>

// Tests of the app's shared controls: the app's own Indonesian texts, the fonts
// and a desktop-sized window for the scales. Call once, from initTestCase.
namespace ComponentEnv {

inline void init()
{
    static TranslationLoader *loader = [] {
        auto *l = new TranslationLoader(qApp);
        AppCopy::instance().init(l);
        return l;
    }();
    Q_UNUSED(loader);
    AppFonts::registerAll();
    KitMetrics::use({1366, 768});
}

inline QString copy(const char *key)
{
    return AppCopy::instance().tr(QLatin1String(key));
}

// A shown, active top-level window holding the widget, so that focus, clicks
// and popups behave as on screen. Deletes the window with the widget.
class Host
{
public:
    explicit Host(QWidget *content, QSize size = {800, 600});
    ~Host() { delete m_window; }
    Host(const Host &) = delete;
    Host &operator=(const Host &) = delete;

    QWidget *window() const { return m_window; }
    bool ready() const;

private:
    QWidget *m_window;
};

} // namespace ComponentEnv
