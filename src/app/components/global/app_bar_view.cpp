/*
 * Lays out the top bar and keeps its right-hand part in step with the sign-in state. The
 * constructor builds the fixed left side once, then starts the view model's sign-in check without
 * blocking. Each changed() signal from the model runs rebuildRight(), which throws the right part
 * away and builds a Login button, the user's actions or nothing. The Tutorial link is the one
 * piece that also depends on the page on screen, so its visibility is worked out again at each
 * rebuild and each time the bar is shown.
 */
#include "app_bar_view.h"

#include "account_menu.h"
#include "app/components/shared/image/image_fluid.h"
#include "app/widgets/icon_look.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/reading_focus_order.h"
#include "app_bar_view_model.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/text_style/app_text_style_data.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/route/router_host.h"
#include "system/services/tutorial_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// A flat push button that holds a row of widgets.
QPushButton *flatButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    return button;
}

} // namespace

AppBarView::AppBarView(bool showHomeIcon,
                       bool showDivider,
                       QList<AppBarServices> appBarServices,
                       QWidget *parent)
    : QWidget(parent)
    , m_viewModel(new AppBarViewModel(this))
{
    setObjectName(QStringLiteral("appBarView"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);

    auto *home = flatButton(QStringLiteral("appBarHomeButton"), this);
    auto *homeRow = new QHBoxLayout(home);
    homeRow->setContentsMargins(24, 0, 24, 0);
    homeRow->setSpacing(0);
    // The logo starts 24 px from the left edge without the icon; with it, the 24 px icon and the
    // 20 px gap move the logo to 68 px.
    if (showHomeIcon) {
        homeRow->addWidget(
            new ImageFluid(QStringLiteral("assets/images/home_header_icon.svg"), 24, 24));
        homeRow->addSpacing(20);
    }
    homeRow->addWidget(new ImageFluid(
        QStringLiteral("assets/images/logo_talvyn_connect_new.svg"), std::nullopt, 20));
    home->setFixedHeight(kHeight);
    // The button does not count the widgets in its layout when it works out its own size, so the
    // row's width is handed over by hand.
    home->setMinimumWidth(homeRow->sizeHint().width());
    connect(home, &QPushButton::clicked, this, [] {
        AppNavigator::instance().clearAndPush(DashboardRoute());
    });
    home->setAccessibleName(QStringLiteral("Beranda"));
    home->setToolTip(QStringLiteral("Beranda"));
    // Reachable with Tab, while a mouse click leaves the keyboard focus where it was.
    home->setFocusPolicy(Qt::TabFocus);
    m_home = home;
    m_row->addWidget(home);

    if (showDivider) {
        auto *divider = new QFrame(this);
        divider->setObjectName(QStringLiteral("appBarDivider"));
        divider->setFixedSize(1, 40);
        divider->setStyleSheet(
            QStringLiteral("background: %1;").arg(AppColors::css(AppColors::border)));
        m_row->addWidget(divider);
    }
    for (const AppBarServices &service : appBarServices) {
        m_row->addSpacing(16);
        auto *logo = new ImageFluid(service.imagePath, std::nullopt, service.height, this);
        logo->setObjectName(QStringLiteral("appBarServiceLogo"));
        auto *box = new QWidget(this);
        box->setFixedHeight(52);
        auto *boxRow = new QHBoxLayout(box);
        boxRow->setContentsMargins(0, 0, 0, 0);
        boxRow->addWidget(logo, 0, Qt::AlignVCenter);
        m_row->addWidget(box);
    }
    // Must stay the last item added here: rebuildRight() appends the right part after it, and the
    // stretch is what pushes that part to the far edge.
    m_row->addStretch(1);

    // Connected before setModel(), which emits changed() at once and so already runs the first
    // rebuild.
    connect(m_viewModel, &AppBarViewModel::changed, this, &AppBarView::rebuildRight);
    QPointer<AppBarView> self(this);
    m_viewModel->setModel();
    // The pointers are passed as parameters, not captured: a coroutine copies its parameters into
    // its own frame, while captures would die with this temporary lambda at the first suspension.
    [](QPointer<AppBarView> bar, AppBarViewModel *vm) -> QCoro::Task<> {
        QPointer<AppBarViewModel> model(vm);
        co_await vm->initialize();
        // The bar may be destroyed during the check, hence both guards. initialize() has emitted
        // changed() by now and setModel() emits it again, so rebuildRight() has to cope with
        // running twice on the same state.
        if (bar && model)
            model->setModel();
    }(self, m_viewModel);
}

QString AppBarView::routeShownNow()
{
    AppNavigator &navigator = AppNavigator::instance();
    // The host's page stack is asked first; the navigator's own name serves when there is no host
    // or its stack has no current route.
    if (RouterHost *host = navigator.routerHost()) {
        if (const std::optional<PageRouteInfo> route = host->currentRoute())
            return route->routeName();
    }
    return navigator.getCurrentRouteName();
}

QAbstractButton *AppBarView::loginButton() const
{
    // Depends on the object name set in rebuildRight(); change both together, or this finds
    // nothing.
    return findChild<QAbstractButton *>(QStringLiteral("appBarLoginButton"));
}

QAbstractButton *AppBarView::tutorialButton() const
{
    // isHidden() looks at the slot itself and not at its parents, so the link still counts while
    // the whole bar is off screen.
    if (!m_tutorialSlot || m_tutorialSlot->isHidden())
        return nullptr;
    return m_tutorialSlot->findChild<QAbstractButton *>(QStringLiteral("appBarTutorialButton"));
}

void AppBarView::syncTutorialLink()
{
    // The slot exists only while the signed-in part does; signed out or still unchecked, there is
    // nothing to update.
    if (!m_tutorialSlot)
        return;
    const QString shown = routeShownNow();
    m_tutorialSlot->setHidden(shown == GettingStartedRoute::name() ||
                              shown == AppWebviewDetailRoute::name());
}

void AppBarView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A bar is built with its page, before that page is the one on top.
    syncTutorialLink();
}

void AppBarView::setRightRepeatsPage(bool repeats)
{
    // Remembered as well as applied, because every rebuild makes a new right part that needs the
    // property again.
    m_rightRepeatsPage = repeats;
    if (m_right)
        m_right->setProperty(ReadingFocusOrder::kPassedBy, repeats);
}

PopupMenu *AppBarView::accountMenu() const
{
    return findChild<PopupMenu *>(QStringLiteral("accountMenu"));
}

void AppBarView::rebuildRight()
{
    const std::optional<bool> loggedIn = m_viewModel->isLoggedIn();
    // Keeps hold of the old part while the members are cleared, so the early return below leaves
    // no member pointing at a widget due for deletion.
    QPointer<QWidget> old = m_right;
    if (m_right) {
        m_row->removeWidget(m_right);
        m_right = nullptr;
        m_tutorialSlot = nullptr;
    }
    // Out of view at once: a bar shown before the event loop runs would show
    // the old part too, over the new one's place. Its control that had the
    // keys hands them to its namesake in the new part first.
    const auto dropOld = qScopeGuard([&old, this] {
        // Runs at whichever exit is taken. At the early return m_right is null; at the end it is
        // the new part, already in the row, which is why the focus can move there.
        if (!old)
            return;
        ReadingFocusOrder::handKeysOver(old, m_right);
        old->hide();
        // Deletion waits for the event loop, so a control of the old part that is still handling
        // its own signal is not destroyed under it.
        old->deleteLater();
    });
    // An empty state means the check has not answered yet: the right side stays blank and does not
    // flash a Login button at a signed-in user.
    if (!loggedIn)
        return;
    m_right = new QWidget(this);
    m_right->setObjectName(QStringLiteral("appBarRight"));
    if (m_rightRepeatsPage)
        m_right->setProperty(ReadingFocusOrder::kPassedBy, true);
    auto *row = new QHBoxLayout(m_right);
    row->setContentsMargins(40, 0, 40, 0);
    row->setSpacing(0);
    // Tests the value inside the optional; the line above tested whether there is one.
    if (!*loggedIn) {
        AppElevatedButton::Options options;
        options.backgroundColor = QColor(AppColors::themePrimary);
        options.textColor = QColor(Qt::white);
        AppTextStyleData style;
        style.size = 14;
        style.weight = 500;
        style.color = QColor(Qt::white);
        options.textStyle = style;
        options.icon = AppIcon::person();
        options.shrinkWrap = true;
        auto *login = new AppElevatedButton(
            QStringLiteral("Login"),
            [] { AppNavigator::instance().clearAndPush(LoginRoute()); },
            options,
            m_right);
        login->setObjectName(QStringLiteral("appBarLoginButton"));
        row->addWidget(login, 0, Qt::AlignVCenter);
    } else {
        // Built always; whether it shows depends on the page on screen, which
        // is known only once the bar's own page has been put on top.
        m_tutorialSlot = new QWidget(m_right);
        auto *slotRow = new QHBoxLayout(m_tutorialSlot);
        slotRow->setContentsMargins(0, 0, 24, 0);
        slotRow->setSpacing(0);
        auto *tutorial =
            AccountMenu::tutorialLink(QStringLiteral("appBarTutorialButton"), m_tutorialSlot);
        connect(tutorial, &QPushButton::clicked, this, [] {
            TutorialService::instance().navigateToTutorial();
        });
        slotRow->addWidget(tutorial, 0, Qt::AlignVCenter);
        row->addWidget(m_tutorialSlot, 0, Qt::AlignVCenter);
        // Needed besides showEvent(): the check usually ends after the bar is on screen, and no
        // further show event would come to set the link.
        syncTutorialLink();
        // A missing name gives an empty label, and the menu still follows it.
        auto *name = AccountMenu::nameLabel(m_viewModel->accountName().value_or(QString()),
                                            QStringLiteral("appBarAccountName"),
                                            m_right);
        row->addWidget(name, 0, Qt::AlignVCenter);
        row->addSpacing(8);
        QPointer<AppBarView> self(this);
        auto *menu = AccountMenu::create(
            m_viewModel->roleCode(),
            true,
            [self](const QString &value) {
                // The callback belongs to the menu, so it holds a guarded pointer and does nothing
                // once the bar is gone.
                if (!self)
                    return;
                // The bar goes along to logout() as the widget its loading cover is shown on; the
                // question about unsaved input comes first there and can stop the sign-out.
                if (value == AccountMenu::kSettingsValue)
                    AppNavigator::instance().push(ServiceLinkedManagementRoute());
                else if (value == AccountMenu::kLogoutValue)
                    self->m_viewModel->logout(self.data());
            },
            m_right);
        row->addWidget(menu, 0, Qt::AlignVCenter);
    }
    m_row->addWidget(m_right);
}

void AppBarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The bar's soft shadow along its lower edge.
    QLinearGradient shade(0, height() - 4, 0, height());
    // With the bar 90 px high, the shade runs from clear at y = 86 to black at alpha 28 of 255 at
    // y = 90. The white fill has to come first, as the shade is blended over it.
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 28));
    painter.fillRect(QRect(0, height() - 4, width(), 4), shade);
}
