#include "demo_screen.h"

#include "animation_list_screen.h"
#include "button_list_screen.h"
#include "container_list_screen.h"
#include "divider_list_screen.h"
#include "error_list_screen.h"
#include "header_list_screen.h"
#include "image_list_screen.h"
#include "indicator_list_screen.h"
#include "input_list_screen.h"
#include "keypad_list_screen.h"
#include "list_item_screen.h"
#include "loading_list_screen.h"
#include "localization_list_screen.h"
#include "navigation_list_screen.h"
#include "popup_list_screen.h"
#include "scroll_view_list_screen.h"
#include "scrollable_navigation_bar.h"
#include "tab_list_screen.h"
#include "text_list_screen.h"
#include "theme_list_screen.h"

#include "style_kit/app/components/animation/app_animated_stack.h"
#include "style_kit/app/components/header/app_bar_header.h"

#include <QAbstractButton>
#include <QVBoxLayout>

namespace {

struct Entry
{
    const char *label;
    const char *icon; // an SVG of assets/icons
    QWidget *(*make)();
};

template<typename Page>
QWidget *make()
{
    return new Page;
}

// Item and page of each position. The theme page has no item of its own in
// the pages' first plan; it gets the last one, so that it can be reached.
const Entry kEntries[] = {
    {"Button", "rounded_rectangle", &make<ButtonListScreen>},
    {"Divider", "safety_divider", &make<DividerListScreen>},
    {"Header", "terrain_outlined", &make<HeaderListScreen>},
    {"Indicator", "keyboard_control", &make<IndicatorListScreen>},
    {"Input", "input", &make<InputListScreen>},
    {"Animation", "animation", &make<AnimationListScreen>},
    {"Container", "square", &make<ContainerListScreen>},
    {"Error", "error", &make<ErrorListScreen>},
    {"Image", "image", &make<ImageListScreen>},
    {"List", "list", &make<ListItemScreen>},
    {"Navigation", "navigate_next", &make<NavigationListScreen>},
    {"Scroll View", "list", &make<ScrollViewListScreen>},
    {"Text", "text_format", &make<TextListScreen>},
    {"Keypad", "pin", &make<KeypadListScreen>},
    {"Loading", "refresh", &make<LoadingListScreen>},
    {"Popup", "message_outlined", &make<PopupListScreen>},
    {"Tab", "table_chart", &make<TabListScreen>},
    {"Language", "language", &make<LocalizationListScreen>},
    {"Theme", "dark_mode", &make<ThemeListScreen>},
};

} // namespace

QStringList DemoScreen::itemLabels()
{
    QStringList labels;
    for (const Entry &entry : kEntries)
        labels.append(QLatin1String(entry.label));
    return labels;
}

DemoScreen::DemoScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("demoScreen"));

    ScrollableNavigationBar::Params bar;
    for (const Entry &entry : kEntries) {
        m_pages.append(entry.make());
        bar.items.append({AppIcon::fromAsset(
                              QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(entry.icon))),
                          QLatin1String(entry.label)});
    }
    bar.currentIndex = m_selected;
    bar.onTap = [this](int index) { select(index); };
    // The gallery's items keep their order and all stay.
    bar.onReorder = [](int, int) {};
    bar.onDelete = [](int) {};
    bar.deleteOverlay = [] { return new QWidget; };
    bar.backgroundColor = Qt::white;
    bar.animationDurationMs = 300;
    m_bar = new ScrollableNavigationBar(std::move(bar));
    m_bar->setObjectName(QStringLiteral("demoNavigationBar"));
    for (int i = 0; i < m_bar->count(); ++i) {
        QString name = QLatin1String(kEntries[i].label);
        name.remove(u' ');
        m_bar->itemButton(i)->setObjectName(QStringLiteral("demoItem") + name);
    }

    m_stack = new AppAnimatedStack(m_selected, m_pages, 500);
    m_stack->setObjectName(QStringLiteral("demoPages"));

    AppBarHeader *header = AppBarHeader::main();
    header->setObjectName(QStringLiteral("demoAppBar"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(m_stack, 1);
    column->addWidget(m_bar);
}

void DemoScreen::select(int index)
{
    if (index < 0 || index >= m_pages.size())
        return;
    m_selected = index;
    m_bar->setCurrentIndex(index);
    m_stack->setSelectedIndex(index);
}
