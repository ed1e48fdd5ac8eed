/*
 * Lays out a bar as one row, from back button or lead-in space through title and stretch to the
 * actions, and fills the background itself. The static constructors differ in the Params they fill
 * and share the one real constructor, which builds the row once. Colours left unset are resolved
 * against the active theme when backgroundColor() or iconColor() is called, and the theme's
 * changed signal asks for a repaint. A press on the back button ends in goBack().
 */
#include "app_bar_header.h"

#include "style_kit/app/components/button/app_icon_button.h"
#include "style_kit/app/components/image/app_asset_image.h"
#include "style_kit/app/components/input/app_search_box.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/popup/app_modal_host.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {
// Room between the leading control (or the bar's start) and the title.
constexpr int kTitleSpacing = 16;
} // namespace

AppBarHeader::AppBarHeader(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    setObjectName(QStringLiteral("appBarHeader"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (m_params.showBackButton) {
        const double padding = AppSpacer::instance().standard();
        // The handler can capture this because adding the button to the bar's layout makes it a
        // child of the bar, destroyed along with it.
        m_back = AppIconButton::transparent(
            AppIcon::fromAsset(QStringLiteral("assets/icons/arrow_back.svg")),
            [this] { goBack(); },
            iconColor(),
            30,
            QMarginsF(padding, 0, padding, 0));
        m_back->setObjectName(QStringLiteral("appBarHeaderBackButton"));
        row->addWidget(m_back);
    } else {
        row->addSpacing(kTitleSpacing);
    }
    if (m_params.title) {
        // With a button the gap is needed only if a title follows; without one the same 16 already
        // stand at the bar's start.
        if (m_back)
            row->addSpacing(kTitleSpacing);
        // The layout also makes the title a child of the bar, so callers create it without a
        // parent; the actions below are taken over the same way.
        row->addWidget(m_params.title, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    for (QWidget *action : std::as_const(m_params.actions))
        row->addWidget(action, 0, Qt::AlignVCenter);

    // qOverload<> picks the update() without arguments. The repaint reads backgroundColor()
    // afresh, which is how an unset background follows a theme change.
    connect(AppTheme::active(), &AppTheme::changed, this, qOverload<>(&QWidget::update));
}

QColor AppBarHeader::backgroundColor() const
{
    return m_params.backgroundColor.value_or(AppTheme::active()->dynamicPrimaryColorDark());
}

QColor AppBarHeader::iconColor() const
{
    return m_params.iconColor.value_or(AppTheme::active()->themeData().onPrimary);
}

void AppBarHeader::goBack()
{
    // A given action replaces the default wholly, so it must close the dialog or page itself if
    // that is wanted. An empty function, the default in primary(), tests false and takes the other
    // branch.
    if (m_params.onBackPressed)
        m_params.onBackPressed();
    else
        AppModalHost::popFrom(this);
}

QSize AppBarHeader::sizeHint() const
{
    return {QWidget::sizeHint().width(), kHeight};
}

void AppBarHeader::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), backgroundColor());
}

AppBarHeader *AppBarHeader::main()
{
    auto *title = new QWidget;
    auto *row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Only the width is given, so the height follows the drawing's aspect: at a query width of 400
    // the logo is 100 wide, and a 4:1 drawing would be 25 high.
    auto *logo = new AppAssetImage(QStringLiteral("assets/images/orvane_logo_white.svg"),
                                   AppQuery::instance().width() * 0.25,
                                   std::nullopt,
                                   AppBoxFit::contain);
    // The shared element's tag.
    logo->setObjectName(QStringLiteral("logo_orvane"));
    row->addWidget(logo);
    row->addItem(AppSpacer::instance().vWsm());
    Params params;
    params.title = title;
    return new AppBarHeader(params);
}

namespace {

// Shared by white() and transparent(). The background is always set here, so neither variant's
// fill follows the theme.
AppBarHeader *plainVariant(const QString &text,
                           std::function<void()> onBackPressed,
                           QColor background,
                           std::optional<QColor> iconColor)
{
    auto *title = AppText::h5(text);
    title->setFontWeight(400);
    title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    AppBarHeader::Params params;
    params.title = title;
    params.onBackPressed = std::move(onBackPressed);
    params.backgroundColor = background;
    params.iconColor = iconColor;
    params.showBackButton = true;
    return new AppBarHeader(params);
}

} // namespace

AppBarHeader *AppBarHeader::white(std::function<void()> onBackPressed)
{
    return plainVariant(
        QStringLiteral("White App Bar"), std::move(onBackPressed), Qt::white, QColor(Qt::black));
}

AppBarHeader *AppBarHeader::transparent(std::function<void()> onBackPressed)
{
    return plainVariant(QStringLiteral("Transparent App Bar"),
                        std::move(onBackPressed),
                        Qt::transparent,
                        QColor(Qt::black));
}

AppBarHeader *AppBarHeader::black(std::function<void()> onBackPressed)
{
    Params params;
    params.title = AppText::headline(QStringLiteral("Black App Bar"), QColor(Qt::white), true);
    params.onBackPressed = std::move(onBackPressed);
    params.backgroundColor = QColor(Qt::black);
    params.showBackButton = true;
    return new AppBarHeader(params);
}

AppBarHeader *AppBarHeader::primary(const QString &title, std::function<void()> onBackPressed)
{
    // Both colours stay unset, so background and arrow come from the theme while the title is
    // fixed to white.
    Params params;
    params.title = AppText::b1(title, QColor(Qt::white), std::nullopt, true);
    params.onBackPressed = std::move(onBackPressed);
    params.showBackButton = true;
    return new AppBarHeader(params);
}

AppBarHeader *AppBarHeader::primarySearchBar(std::function<void()> onBackPressed,
                                             std::function<void()> onClear,
                                             std::function<void(const QString &)> onSearch)
{
    auto *search = new AppSearchBox(QString(), std::move(onClear), std::move(onSearch));
    search->setObjectName(QStringLiteral("appBarHeaderSearchBox"));
    // The search box stands in the title's place with a fixed share of the width: 400 gives 280.
    search->setFixedWidth(qRound(AppQuery::instance().width() * 0.7));
    Params params;
    params.title = search;
    params.onBackPressed = std::move(onBackPressed);
    params.showBackButton = true;
    return new AppBarHeader(params);
}
