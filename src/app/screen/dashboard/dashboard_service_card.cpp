#include "dashboard_service_card.h"

#include "app/components/global/global_layout.h"
#include "app/components/shared/image/image_fluid.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "popup_denied_service.h"
#include "service_access.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"
#include "system/services/token_manager.h"

#include <QPointer>
#include <QVBoxLayout>

DashboardServiceCard::DashboardServiceCard(CardLook look, Recorder recorder, QWidget *parent)
    : QWidget(parent)
    , m_spec(std::move(look))
    , m_recorder(std::move(recorder))
{
    setObjectName(QStringLiteral("serviceCard_") + m_spec.appCode);
    // Cards of a row share its width equally, whatever their logos ask for.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *logo = new ImageFluid(m_spec.logo, m_spec.logoWidth, m_spec.logoHeight);
    logo->setObjectName(QStringLiteral("serviceCardLogo"));
    // A logo keeps its height in a narrow card; only a card too narrow for its
    // whole width draws it smaller, never cut.
    logo->setMinimumHeight(logo->sizeHint().height());
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(logo, 0, Qt::AlignLeft | Qt::AlignVCenter);
    headerRow->addStretch(1);
    m_card = new ServiceCard(
        header, m_spec.description, m_spec.type, [this] { tap(); }, this);
    m_card->setObjectName(QStringLiteral("serviceCardButton_") + m_spec.appCode);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_card);
}

void DashboardServiceCard::tap()
{
    if (m_working)
        return;
    m_working = true;
    run();
}

QCoro::Task<> DashboardServiceCard::run()
{
    QPointer<DashboardServiceCard> self(this);
    const CardLook look = m_spec;
    const Recorder recorder = m_recorder;

    // The window outlives the dashboard that a refused refresh replaces.
    const QPointer<QWidget> window(this->window());

    GlobalLayoutState::resetSidebarState();
    if (look.isPortal)
        co_await recorder(look.eventName);
    bool signedIn = false;
    {
        std::unique_ptr<TokenManager> tokens = co_await TokenManager::init();
        signedIn = co_await tokens->refreshToken();
    }
    if (!signedIn) {
        // The refresh was refused: the sign-in ended and the login page
        // opened. The emptied store says nothing about the service, so no
        // verdict on it; the ended session is told as any other 401 tells it.
        if (window) {
            LoadFailure ended;
            ended.why.kind = ApiFailure::Kind::status;
            ended.why.statusCode = 401;
            LoadFailurePanel::tell(window, ended);
        }
        if (self) {
            m_working = false;
            Q_EMIT runFinished();
        }
        co_return;
    }
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    const QVariantMap detail = co_await store->getAppDetail(look.appCode);
    if (!look.isPortal)
        co_await recorder(look.eventName);
    const QString role = ServiceAccess::effectiveRole(store->getRoleCode());
    if (!self)
        co_return;

    const QString linkType = detail.value(QStringLiteral("type")).toString();
    switch (ServiceAccess::decide(linkType, role)) {
    case ServiceAccess::Outcome::openService:
        if (look.isPortal) {
            FullScreenLoading::show(this);
            AppNavigator::instance().push(look.linkedRoute());
            FullScreenLoading::hide(this);
        } else {
            AppNavigator::instance().push(look.linkedRoute());
        }
        break;
    case ServiceAccess::Outcome::deniedPopup:
        showPopupDeniedService(this, look.popupName, role);
        break;
    case ServiceAccess::Outcome::serviceDetail:
        AppNavigator::instance().push(ServiceLinkedManagementDetailRoute(
            DashboardRoute(), detail.value(QStringLiteral("appId")).toString()));
        break;
    }
    if (!self)
        co_return;
    m_working = false;
    Q_EMIT runFinished();
}
