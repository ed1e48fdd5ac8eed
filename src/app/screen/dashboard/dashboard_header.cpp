#include "dashboard_header.h"

#include "app/components/global/account_menu.h"
#include "app/components/shared/image/image_fluid.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/widgets/icon_spec.h"
#include "app/widgets/popup_menu.h"
#include "data/api/repository/auth_repository.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

QFont actionFont()
{
    QFont font(QStringLiteral("Poppins"));
    font.setPixelSize(16);
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

DashboardHeader::DashboardHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardHeader"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    auto *logo = new ImageFluid(QStringLiteral("assets/images/logo_talvyn_connect_new.svg"),
                                std::nullopt, 30, this);
    logo->setObjectName(QStringLiteral("dashboardHeaderLogo"));
    m_row->addWidget(logo, 0, Qt::AlignVCenter);
    m_row->addStretch(1);

    auto *tutorial = new QPushButton(this);
    tutorial->setObjectName(QStringLiteral("dashboardTutorialButton"));
    tutorial->setFlat(true);
    tutorial->setCursor(Qt::PointingHandCursor);
    tutorial->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto *tutorialRow = new QHBoxLayout(tutorial);
    tutorialRow->setContentsMargins(0, 0, 0, 0);
    tutorialRow->setSpacing(8);
    auto *text = new QLabel(QStringLiteral("Tutorial"), tutorial);
    text->setFont(actionFont());
    text->setStyleSheet(QStringLiteral("color: #1B658C;"));
    auto *icon = new QLabel(tutorial);
    const IconSpec help{QIcon(QStringLiteral(":/assets/icons/help_outline.svg")), 24,
                        QColor(0xFF1B658C)};
    icon->setPixmap(help.pixmap(devicePixelRatioF(), help.color));
    tutorialRow->addWidget(text);
    tutorialRow->addWidget(icon);
    tutorial->setMinimumSize(tutorialRow->sizeHint());
    // The header's link opens the whole guide list and records nothing; the
    // floating button is the one that goes through the tutorial service.
    connect(tutorial, &QPushButton::clicked, this,
            [] { AppNavigator::instance().push(GettingStartedRoute()); });
    m_tutorial = tutorial;
    m_row->addWidget(tutorial, 0, Qt::AlignVCenter);
    m_row->addSpacing(40);

    m_name = new QLabel(QStringLiteral("User"), this);
    m_name->setObjectName(QStringLiteral("dashboardUserName"));
    m_name->setFont(actionFont());
    m_name->setStyleSheet(QStringLiteral("color: #1B658C;"));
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
    auto *menu = AccountMenu::create(m_roleCode, false,
                                     [this](const QString &value) { onMenuSelected(value); }, this);
    if (m_menu) {
        m_row->replaceWidget(m_menu, menu);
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
    co_await AppNavigator::instance().clearAndPush(LoginRoute());
}
