#pragma once

#include "app/components/shared/modal_layer.h"
#include "support/component_env.h"
#include "support/fake_navigation.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QTest>
#include <QWidget>

#include <memory>

/*
 * A shown window with its modal layer for the signed-in screens, and the app's
 * navigator on a page stack that only records routes (the history starts at
 * the dashboard). The screen under test fills the window.
 */
class SignedInWindow
{
public:
    explicit SignedInWindow(QSize size = {1366, 768})
    {
        ComponentEnv::init();
        AppNavigator &navigator = AppNavigator::instance();
        navigator.setRouterHost(&host);
        navigator.setSessionValidator(&validator);
        navigator.replaceAll({DashboardRoute()});
        window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("signedInWindow"));
        window->resize(size);
        layer = new ModalLayer(window.get());
    }
    ~SignedInWindow()
    {
        window.reset();
        AppNavigator &navigator = AppNavigator::instance();
        navigator.setRouterHost(nullptr);
        navigator.setSessionValidator(nullptr);
    }
    SignedInWindow(const SignedInWindow &) = delete;
    SignedInWindow &operator=(const SignedInWindow &) = delete;

    // Puts the screen into the window and shows it; true once it is on screen.
    bool show(QWidget *screen)
    {
        screen->setParent(window.get());
        screen->setGeometry(window->rect());
        layer->raise();
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return window->findChild<T *>(name);
    }

    QStringList pageNames() const { return host.names(); }

    FakeRouterHost host;
    FakeSessionValidator validator;
    std::unique_ptr<QWidget> window;
    ModalLayer *layer = nullptr;
};
