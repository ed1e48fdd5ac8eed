#include "app_bar_view_model.h"

#include "app/components/shared/popup/full_screen_loading.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"
#include "system/services/token_manager.h"
#include "system/state/context_manager.h"

#include <QWidget>

AppBarViewModel::AppBarViewModel(QObject *parent)
    : QObject(parent)
{}

QCoro::Task<> AppBarViewModel::initialize()
{
    QPointer<AppBarViewModel> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    std::unique_ptr<TokenManager> tokens = co_await TokenManager::init();
    const bool loggedIn = co_await tokens->validateAccessToken();
    if (!self)
        co_return;
    m_isLoggedIn = loggedIn;
    m_accountName = store->getUserName();
    m_roleCode = store->getRoleCode();
    Q_EMIT changed();
}

void AppBarViewModel::setModel()
{
    m_model = AppBarModel::defaultAppBar();
    Q_EMIT changed();
}

QCoro::Task<> AppBarViewModel::logout(QPointer<QWidget> context)
{
    // Signing out leaves the page: unsaved input is asked about first, once.
    QCoro::Task<bool> question = AppNavigator::instance().mayLeave();
    const bool leave = co_await question;
    if (!leave)
        co_return;
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (context)
        FullScreenLoading::show(context);
    // The reply is not looked at: signing out locally must work offline too.
    AuthRepository repository;
    co_await repository.logout();
    co_await store->clearToken();
    co_await store->clearAppLocalStorage();
    // Whatever a form held belonged to the session that just ended.
    ContextManager::setCustomContext(false);
    if (context)
        FullScreenLoading::hide(context);
    co_await AppNavigator::instance().clearAndPush(LoginRoute());
}
