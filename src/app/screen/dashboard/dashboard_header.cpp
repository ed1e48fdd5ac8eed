#include "dashboard_header.h"

#include "app/components/global/account_menu.h"
#include "app/components/shared/image/image_fluid.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/reading_focus_order.h"
#include "data/api/repository/auth_repository.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"
#include "system/state/context_manager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

DashboardHeader::DashboardHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardHeader"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    // The logo is the page's first stop, where the eye meets it, and does
    // what the compact bar's logo that stands in its place after a scroll
    // does: the dashboard anew, from its top.
    auto *home = new QPushButton(this);
    home->setObjectName(QStringLiteral("dashboardHeaderHome"));
    home->setFlat(true);
    home->setCursor(Qt::PointingHandCursor);
    home->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    home->setFocusPolicy(Qt::TabFocus);
    home->setAccessibleName(QStringLiteral("Beranda"));
    home->setToolTip(QStringLiteral("Beranda"));
    auto *homeRow = new QHBoxLayout(home);
    homeRow->setContentsMargins(0, 0, 0, 0);
    auto *logo = new ImageFluid(
        QStringLiteral("assets/images/logo_talvyn_connect_new.svg"), std::nullopt, 30, home);
    logo->setObjectName(QStringLiteral("dashboardHeaderLogo"));
    homeRow->addWidget(logo);
    home->setMinimumSize(homeRow->sizeHint());
    connect(home, &QPushButton::clicked, this, [] {
        AppNavigator::instance().clearAndPush(DashboardRoute());
    });
    m_row->addWidget(home, 0, Qt::AlignVCenter);
    m_row->addStretch(1);

    auto *tutorial = AccountMenu::tutorialLink(QStringLiteral("dashboardTutorialButton"), this);
    // The header's link opens the whole guide list and records nothing; the
    // floating button is the one that goes through the tutorial service.
    connect(tutorial, &QPushButton::clicked, this, [] {
        AppNavigator::instance().push(GettingStartedRoute());
    });
    m_tutorial = tutorial;
    m_row->addWidget(tutorial, 0, Qt::AlignVCenter);
    m_row->addSpacing(40);

    m_name =
        AccountMenu::nameLabel(QStringLiteral("User"), QStringLiteral("dashboardUserName"), this);
    m_row->addWidget(m_name, 0, Qt::AlignVCenter);
    m_row->addSpacing(8);
    rebuildMenu();

    loadUserName();
    loadRoleCode();
}

QCoro::Task<> DashboardHeader::loadUserName()
{
    QPointer<DashboardHeader> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    m_userName = store->getUserName();
    m_name->setText(m_userName.value_or(QStringLiteral("User")));
}

QCoro::Task<> DashboardHeader::loadRoleCode()
{
    QPointer<DashboardHeader> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    m_roleCode = store->getRoleCode();
    m_loaded = true;
    rebuildMenu();
}

void DashboardHeader::rebuildMenu()
{
    auto *menu = AccountMenu::create(
        m_roleCode, false, [this](const QString &value) { onMenuSelected(value); }, this);
    if (m_menu) {
        // The layout hands back the old item; it is ours to delete.
        delete m_row->replaceWidget(m_menu, menu);
        // Built anew once the session's role is read, which may be just
        // after the page gave the old one the keys on arrival.
        ReadingFocusOrder::handKeysOver(m_menu, menu);
        m_menu->hide();
        m_menu->deleteLater();
    } else {
        m_row->addWidget(menu, 0, Qt::AlignVCenter);
    }
    m_menu = menu;
}

void DashboardHeader::onMenuSelected(const QString &value)
{
    if (value == AccountMenu::kLogoutValue)
        logout();
    else if (value == AccountMenu::kSettingsValue)
        AppNavigator::instance().push(ServiceLinkedManagementRoute());
}

QCoro::Task<> DashboardHeader::logout()
{
    QPointer<DashboardHeader> self(this);
    // Signing out leaves the page: unsaved input is asked about first, once.
    QCoro::Task<bool> question = AppNavigator::instance().mayLeave();
    const bool leave = co_await question;
    if (!leave || !self)
        co_return;
    QPointer<QWidget> window = this->window();
    FullScreenLoading::show(this);
    // Whatever the reply, the local sign-out goes on: it must work offline.
    AuthRepository repository;
    co_await repository.logout();
    if (self && window)
        FullScreenLoading::hide(window);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    co_await store->clearToken();
    co_await store->clearAppLocalStorage();
    // Whatever a form held belonged to the session that just ended.
    ContextManager::setCustomContext(false);
    co_await AppNavigator::instance().clearAndPush(LoginRoute());
}
