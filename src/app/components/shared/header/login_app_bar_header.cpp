/*
 * Lays out and paints a top bar and the popup menu behind its arrow button. The bar's constructor
 * places whatever widgets its parameters carry, and login() fills those parameters with a divider,
 * a logo and an AccountMenuButton. That button builds its menu once, in its constructor, and each
 * click only pops it up again. The entries are buttons wrapped in widget actions, so they measure
 * and paint themselves and must close the menu on their own.
 */
#include "login_app_bar_header.h"

#include "app/widgets/popup_surface.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include "app/components/shared/image/image_fluid.h"
#include "app/components/shared/page_navigation.h"
#include "app/widgets/styled_text.h"
#include "constants/deployment_texts.h"
#include "style_kit/app/components/button/app_icon_button.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/text_style/app_text_layout.h"
#include "style_kit/system/style/text_style/app_text_style.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QWidgetAction>

#include <cmath>

namespace {
constexpr double kEntryIcon = 18;

// The colour of the kit's normal text, which the menu's texts and arrow take.
QColor defaultTextColor()
{
    return AppTextStyle::instance().defaultNormalTextStyle().color;
}

// An entry of the account menu: its text, a gap of 8 and its icon. A tap only closes the menu.
class AccountMenuEntry : public QAbstractButton
{
public:
    AccountMenuEntry(
        const QString &name, const QString &text, AppIcon icon, bool iconAtBottom, QMenu *menu)
        : QAbstractButton(menu)
        , m_icon(std::move(icon))
        , m_iconAtBottom(iconAtBottom)
    {
        setObjectName(QStringLiteral("loginHeaderEntry_") + name);
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        // The button takes the click itself, so the menu would stay open without this connection.
        connect(this, &QAbstractButton::clicked, menu, &QMenu::close);
    }

    QSize sizeHint() const override
    {
        const QSizeF label = layout().size();
        // The sum mirrors the positions used in paintEvent, so change both together. A label 100.4
        // wide gives 16 + 100.4 + 8 + 18 + 16 = 158.4, rounded up to 159 so that nothing is cut
        // off; a label lower than 48 still gets a 48 high entry.
        return {int(std::ceil(16 + label.width() + 8 + kEntryIcon + 16)),
                std::max(48, int(std::ceil(label.height())))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse())
            painter.fillRect(rect(), QColor(0, 0, 0, 10));
        const AppTextLayout text = layout();
        const QSizeF label = text.size();
        const double top = (height() - label.height()) / 2.0;
        // The label gets one pixel more than it measured, while the icon's x below still counts
        // from the measured width.
        text.paint(painter, QRectF(16, top, label.width() + 1, label.height()), Qt::AlignLeft);
        const double x = 16 + label.width() + 8;
        // In a 48 high entry a 30 high label starts at 9, so the bottom case gives 9 + 30 - 18 - 3
        // = 18 and the centred one 15. At a label height of 24 both give 15.
        const double y =
            m_iconAtBottom ? top + label.height() - kEntryIcon - 3 : (height() - kEntryIcon) / 2.0;
        m_icon.paint(painter, QRectF(x, y, kEntryIcon, kEntryIcon), defaultTextColor());
    }

private:
    // The entry text as the app bar's action titles show it.
    AppTextLayout layout() const
    {
        // Built anew on each call, so sizeHint and paintEvent measure the same text in the same
        // style.
        return AppTextLayout(text(),
                             fixedTextStyle(FontFamily::poppins, 16, 500, defaultTextColor(), 1.5));
    }

    AppIcon m_icon;
    bool m_iconAtBottom;
};

void addEntry(QMenu *menu,
              const QString &name,
              const QString &text,
              const AppIcon &icon,
              bool iconAtBottom = false)
{
    auto *action = new QWidgetAction(menu);
    action->setObjectName(name);
    auto *entry = new AccountMenuEntry(name, text, icon, iconAtBottom, menu);
    entry->resize(entry->sizeHint());
    // The action takes ownership of the entry, and the menu owns the action as its parent.
    action->setDefaultWidget(entry);
    menu->addAction(action);
}

QString menuStyle()
{
    // The radius repeats the 10 given to PopupSurface::setUp in the button's constructor; keep the
    // two equal.
    return QStringLiteral("QMenu { background: %1; border: 1px solid %2; border-radius: 10px; "
                          "padding: 6px 0; }")
        .arg(AppColors::css(AppColors::white), AppColors::css(AppColors::border));
}
} // namespace

AccountMenuButton::AccountMenuButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("loginHeaderAccountMenu"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    m_menu->setObjectName(QStringLiteral("loginHeaderAccountMenuPopup"));
    PopupSurface::setUp(m_menu, 10);
    // Changing window flags hides a window that is showing, so they are set here, before the first
    // popup.
    m_menu->setWindowFlag(Qt::FramelessWindowHint);
    m_menu->setWindowFlag(Qt::NoDropShadowWindowHint);
    m_menu->setStyleSheet(menuStyle());
    // The entries appear in the order they are added.
    addEntry(m_menu,
             QStringLiteral("user_account"),
             DeploymentTexts::accountGreeting(),
             AppIcon::person());
    addEntry(m_menu,
             QStringLiteral("setting"),
             QStringLiteral("Setting"),
             AppIcon::fromAsset(QStringLiteral("assets/icons/settings.svg")),
             true);
    addEntry(m_menu,
             QStringLiteral("logout"),
             QStringLiteral("Logout"),
             AppIcon::fromAsset(QStringLiteral("assets/icons/logout.svg")));
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Lines up the right edges and opens just below the button: with a button 40 wide and a
        // menu of 200, x is -160 in the button's coordinates. popup() returns at once and does not
        // wait for a choice.
        m_menu->popup(mapToGlobal(QPoint(width() - m_menu->sizeHint().width(), height())));
    });
}

void AccountMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(shape, QColor(0, 0, 0, isDown() ? 20 : 10));
    }
    // In the hinted 40 by 40 button the centred arrow box starts at 8, 8.
    QRectF arrow(0, 0, 24, 24);
    arrow.moveCenter(QRectF(rect()).center());
    AppIcon::keyboardArrowDown().paint(painter, arrow, defaultTextColor());
}

LoginAppBarHeader::LoginAppBarHeader(LoginAppBarHeaderParams params, QWidget *parent)
    : QWidget(parent)
    , m_background(params.backgroundColor)
{
    setObjectName(QStringLiteral("loginAppBarHeader"));
    setFixedHeight(toolbarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Elevation 5: a soft shadow under the bar.
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 60));
    // The bar takes ownership of the effect.
    setGraphicsEffect(shadow);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // With the leading block, middle sits in a title area of fixed width; without it, middle goes
    // straight into the row. A null middle is allowed in both cases.
    if (params.showBackAndLogo) {
        auto *leading = new QWidget;
        leading->setObjectName(QStringLiteral("loginHeaderLeading"));
        leading->setFixedWidth(leadingWidth);
        auto *lead = new QHBoxLayout(leading);
        // The margins take 20 of the fixed 180, which leaves 160 for the arrow and the logo
        // together.
        lead->setContentsMargins(10, 0, 10, 0);
        lead->setSpacing(0);
        auto *back = AppIconButton::transparent(
            AppIcon::fromAsset(QStringLiteral("assets/icons/arrow_back.svg")),
            [] { PageNavigation::clearAndPush(QStringLiteral("DashboardRoute")); },
            QColor(AppColors::darkText),
            24,
            QMarginsF(8, 8, 8, 8));
        back->setObjectName(QStringLiteral("loginHeaderBack"));
        // A way back that a click takes is a Tab stop too.
        back->setFocusPolicy(Qt::StrongFocus);
        lead->addWidget(back, 0, Qt::AlignVCenter);
        auto *logo =
            new ImageFluid(QStringLiteral("assets/images/logo_talvyn_connect_new.svg"), 120);
        logo->setObjectName(QStringLiteral("loginHeaderLogo"));
        // Replaces the Preferred policy ImageFluid gives itself. Maximum stops the logo at its
        // hinted width although its stretch of 1 offers it all the room left over, and it may
        // still shrink.
        logo->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        lead->addWidget(logo, 1, Qt::AlignVCenter);

        auto *title = new QWidget;
        title->setObjectName(QStringLiteral("loginHeaderTitle"));
        title->setFixedWidth(200);
        auto *titleRow = new QHBoxLayout(title);
        titleRow->setContentsMargins(0, 0, 0, 0);
        if (params.middle)
            titleRow->addWidget(params.middle, 0, Qt::AlignLeft | Qt::AlignVCenter);
        // Takes up the rest of the 200, so middle stays at the left; with no middle the title area
        // remains as an empty gap.
        titleRow->addStretch(1);
        row->addWidget(leading);
        row->addWidget(title);
    } else if (params.middle) {
        row->addWidget(params.middle, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Pushes the actions to the right edge, whichever branch ran above.
    row->addStretch(1);
    for (QWidget *action : std::as_const(params.actions))
        row->addWidget(action, 0, Qt::AlignVCenter);
}

LoginAppBarHeader *LoginAppBarHeader::login(QWidget *parent)
{
    // Created without a parent, like menuBox below; both get one when the bar's constructor adds
    // them to its layouts.
    auto *middle = new QWidget;
    middle->setObjectName(QStringLiteral("loginHeaderMiddle"));
    auto *row = new QHBoxLayout(middle);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(0);
    auto *bar = new QWidget;
    bar->setFixedSize(2, 30);
    // A plain QWidget does not paint its palette's Window colour by itself; without this the
    // divider would be invisible.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, QColor(AppColors::grey800));
    bar->setPalette(pal);
    row->addWidget(bar, 0, Qt::AlignVCenter);
    auto *maker = new ImageFluid(QStringLiteral("assets/images/logo-orvane-300x150.webp"), 120);
    maker->setObjectName(QStringLiteral("loginHeaderMakerLogo"));
    auto *makerBox = new QWidget;
    auto *makerRow = new QHBoxLayout(makerBox);
    // The logo's 120 and these margins make 140; the divider's 2 and the outer margins bring
    // middle to 162, which fits the title area's 200. Check this sum before widening anything
    // here.
    makerRow->setContentsMargins(10, 0, 10, 0);
    makerRow->addWidget(maker, 0, Qt::AlignVCenter);
    row->addWidget(makerBox, 1);

    auto *menuBox = new QWidget;
    auto *menuRow = new QHBoxLayout(menuBox);
    menuRow->setContentsMargins(0, 0, 10, 0);
    menuRow->addWidget(new AccountMenuButton);

    LoginAppBarHeaderParams params;
    params.showBackAndLogo = true;
    params.backgroundColor = Qt::white;
    params.middle = middle;
    params.actions = {menuBox};
    return new LoginAppBarHeader(params, parent);
}

QSize LoginAppBarHeader::sizeHint() const
{
    // The width comes from the layout, the height from the same constant that fixes it in the
    // constructor.
    return {QWidget::sizeHint().width(), toolbarHeight};
}

void LoginAppBarHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The shadow effect works from what the bar paints, so this fill also gives the shadow its
    // full rectangle.
    painter.fillRect(rect(), m_background);
}
