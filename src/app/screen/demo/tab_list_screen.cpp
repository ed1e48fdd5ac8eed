/*
 * Builds a gallery page that stacks three tab bars, each on its own coloured strip. The
 * constructor creates one controller per bar with the page as parent, and the three builder
 * methods then fill an AppTabBarView::Params with tabs, icons, colour and the matching controller.
 * band() wraps the finished bar in a painted holder, which the page adds to its column. The
 * controllers have to exist before the builders run, because the builders read them from the
 * members.
 */
#include "tab_list_screen.h"

#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/app/components/tab/app_tab_bar_view.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QVBoxLayout>

namespace {

const QColor kNavy(AppColors::themePrimary);
const QColor kBlue(AppColors::accentBlue);
const QColor kGrey(AppColors::hint);
const QColor kLightGrey(AppColors::outline);

AppIcon icon(const char *name)
{
    // The name is the bare file stem: icon("label") loads assets/icons/label.svg.
    return AppIcon::fromAsset(QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(name)));
}

// A tab bar on a band of its own colour.
QWidget *band(AppTabBarView::Params params, const QColor &colour, const QString &name)
{
    auto *holder = new QWidget;
    // The holder and the bar get related names, so textTabBar sits inside textTabBarBand and
    // either can be looked up.
    holder->setObjectName(name + QStringLiteral("Band"));
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // band would show its parent's background.
    holder->setAutoFillBackground(true);
    QPalette palette = holder->palette();
    palette.setColor(QPalette::Window, colour);
    holder->setPalette(palette);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new AppTabBarView(std::move(params));
    bar->setObjectName(name);
    layout->addWidget(bar);
    return holder;
}

} // namespace

TabListScreen::TabListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
    , m_textTabController(new AppTabController(3, this))
    , m_iconTabController(new AppTabController(3, this))
    , m_textIconTabController(new AppTabController(4, this))
{
    setObjectName(QStringLiteral("tabListScreen"));
    setUnfocusOnBackgroundTap(true);
    addHeading(QStringLiteral("Tab Bar"));
    addWidget(textTabBarView());
    addWidget(iconTabBarView());
    addWidget(textIconTabBarView());
    finishColumn();
}

QWidget *TabListScreen::textTabBarView()
{
    AppTabBarView::Params params;
    params.tabs = {QStringLiteral("Tab 1"), QStringLiteral("Tab 2"), QStringLiteral("Tab 3")};
    params.controller = m_textTabController;
    params.unselectedLabelColor = kGrey;
    return band(std::move(params), kNavy, QStringLiteral("textTabBar"));
}

QWidget *TabListScreen::iconTabBarView()
{
    AppTabBarView::Params params;
    // The empty labels still count as tabs: three entries, to match the three icons and the 3
    // given to the controller.
    params.tabs = {QString(), QString(), QString()};
    params.icons = {icon("local_bar"), icon("label"), icon("inbox")};
    params.controller = m_iconTabController;
    params.unselectedLabelColor = kLightGrey;
    return band(std::move(params), kBlue, QStringLiteral("iconTabBar"));
}

QWidget *TabListScreen::textIconTabBarView()
{
    AppTabBarView::Params params;
    params.tabs = {QStringLiteral("Tab 1"),
                   QStringLiteral("Tab 2"),
                   QStringLiteral("Tab 3"),
                   QStringLiteral("Tab 4")};
    params.icons = {icon("local_bar"), icon("label"), icon("inbox"), icon("plagiarism")};
    params.controller = m_textIconTabController;
    params.unselectedLabelColor = kGrey;
    return band(std::move(params), kNavy, QStringLiteral("textIconTabBar"));
}
