#include "header_list_screen.h"

#include "style_kit/app/components/button/app_icon_button.h"
#include "style_kit/app/components/header/app_bar_header.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/style/dimensions/app_spacer.h"

#include <QVBoxLayout>

HeaderListScreen::HeaderListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
{
    setObjectName(QStringLiteral("headerListScreen"));
    setUnfocusOnBackgroundTap(true);

    // Each bar gets an action of its own: without one it would close the page.
    const auto stay = [] {};
    const QList<std::pair<QString, AppBarHeader *>> bars{
        {QStringLiteral("Black App Bar"), AppBarHeader::black(stay)},
        {QStringLiteral("Main App Bar"), AppBarHeader::main()},
        {QStringLiteral("Primary App Bar"),
         AppBarHeader::primary(QStringLiteral("Primary App Bar"), stay)},
        {QStringLiteral("Primary Searchbar App Bar"),
         AppBarHeader::primarySearchBar(stay, stay, [](const QString &) {})},
        {QStringLiteral("Transparent App Bar"), AppBarHeader::transparent(stay)},
        {QStringLiteral("White App Bar"), AppBarHeader::white(stay)},
    };
    for (const auto &[title, bar] : bars)
        addWidget(headerItemView(bar, title));
    finishColumn();
}

QWidget *HeaderListScreen::headerItemView(AppBarHeader *appBar, const QString &title)
{
    QString name = title;
    name.remove(u' ');
    name[0] = name[0].toLower();
    appBar->setObjectName(name);
    if (AppIconButton *back = appBar->backButton())
        back->setObjectName(name + QStringLiteral("Back"));

    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(AppSpacer::instance().md()));
    column->addWidget(AppText::b1(title, std::nullopt, 700));
    column->addWidget(appBar);
    return section;
}
