#include "app_view.h"

#include "app/app_vm.h"
#include "app/components/shared/alert_dialog/leave_confirmation_dialog.h"
#include "app/components/shared/modal_layer.h"
#include "app/native_splash.h"
#include "app/page_stack_router.h"
#include "app/route_pages.h"
#include "app/styles/kit_seam.h"
#include "system/route/app_navigator.h"
#include "system/state/app_providers.h"
#include "system/state/responsive_breakpoints.h"

#include <QResizeEvent>
#include <QVBoxLayout>

AppView::AppView(QWidget *parent)
    : QWidget(parent)
    , m_providers(new AppProviders(this))
    , m_breakpoints(new ResponsiveBreakpoints(this))
    , m_router(new PageStackRouter(&RoutePages::build, this))
{
    setObjectName(QStringLiteral("appView"));
    setWindowTitle(QStringLiteral("Talvyn Connect"));

    AppVm::instance().init();
    // SEAM: start the device-information read here (not awaited) when the
    // device service lands; it only writes "Product ID: ..." and "Device ID: ..."
    // (or "Error getting device information: ...") through AppVm's logger.
    // SEAM: AppCopy::instance().init(...) runs here when translation lands
    // (first call only; it switches the language to "id").

    registerAppWideObjects();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_router);

    if (NativeSplash::instance().isPreserved()) {
        m_startupCover = new QWidget(this);
        m_startupCover->setObjectName(QStringLiteral("startupCover"));
        m_startupCover->setAutoFillBackground(true);
        m_startupCover->setGeometry(rect());
        connect(&NativeSplash::instance(), &NativeSplash::removed, m_startupCover, &QWidget::hide);
    }
    m_modalLayer = new ModalLayer(this);
    m_leaveConfirmation = std::make_unique<LeaveConfirmationDialog>(m_modalLayer);
    applyTheme();

    AppNavigator &navigator = AppNavigator::instance();
    navigator.setRouterHost(m_router);
    navigator.setLeaveConfirmation(m_leaveConfirmation.get());
    m_router->showInitialRoute();

    m_breakpoints->setWidth(width());
}

AppView::~AppView()
{
    // The navigator outlives every window: it must stop reaching into this one
    // before the pages and the dialogs go.
    AppNavigator &navigator = AppNavigator::instance();
    if (navigator.routerHost() == m_router) {
        navigator.setRouterHost(nullptr);
        navigator.setLeaveConfirmation(nullptr);
    }
}

void AppView::registerAppWideObjects()
{
    // In this order; each is made the first time a view reads it.
    // SEAM: m_providers->add<AppTheme>(); first, when the style kit lands, and
    // the app-wide view models after it as their screens land.
}

void AppView::applyTheme()
{
    // SEAM: read the page background from AppTheme (and follow its changes)
    // when the style kit lands.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, KitSeam::pageBackground());
    setPalette(palette);
    setAutoFillBackground(true);
    if (m_startupCover)
        m_startupCover->setPalette(palette);
}

void AppView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_startupCover)
        m_startupCover->setGeometry(rect());
    m_breakpoints->setWidth(event->size().width());
}
