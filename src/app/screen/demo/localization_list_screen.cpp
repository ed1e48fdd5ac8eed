/*
 * Shows a text and a button whose strings come from AppCopy, and toggles the language when the
 * button is pressed. refresh() is the one place that looks up both strings; the constructor calls
 * it last to fill the empty texts the two widgets start with.
 */
#include "localization_list_screen.h"

#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/localization/app_copy.h"

#include <QEvent>

LocalizationListScreen::LocalizationListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
    , m_text(AppText::paragraph(QString()))
    , m_button(AppElevatedButton::primary(QString(), [this] { switchLanguage(); }))
{
    setObjectName(QStringLiteral("localizationListScreen"));
    m_text->setObjectName(QStringLiteral("localizationDemoText"));
    m_button->setObjectName(QStringLiteral("changeLanguageButton"));
    addHeading(QStringLiteral("Localization"));
    addWidget(m_text);
    addWidget(m_button);
    finishColumn();
    refresh();
}

void LocalizationListScreen::switchLanguage()
{
    // "in" is the old code of Indonesian.
    QString code = AppCopy::instance().currentLocale().value_or(QString()).section(u'_', 0, 0);
    // Only the part before the underscore counts: "in_ID" gives "in", is read as "id" and so
    // switches to "en". Without a current locale the code is empty and the switch goes to "id".
    if (code == QLatin1String("in"))
        code = QStringLiteral("id");
    AppCopy::instance().changeLanguage(code == QLatin1String("id") ? QStringLiteral("en")
                                                                   : QStringLiteral("id"));
    refresh();
}

void LocalizationListScreen::changeEvent(QEvent *event)
{
    // Covers a language change made elsewhere; after switchLanguage() it merely sets the same
    // texts again.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    GalleryPage::changeEvent(event);
}

void LocalizationListScreen::refresh()
{
    const AppCopy &copy = AppCopy::instance();
    m_text->setText(copy.tr(QStringLiteral("demo_text")));
    m_button->setText(copy.tr(QStringLiteral("change_language_title")));
}
