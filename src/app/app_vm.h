#pragma once

#include "app/app_lifecycle_handler.h"
#include "system/services/app_local_logger.h"

#include <memory>

/*
 * The root view model, one for the run: the application's logger and a
 * lifecycle handler that init() creates once.
 */
class AppVm
{
public:
    static AppVm &instance();

    // Creates the lifecycle handler on the first call; later calls do nothing.
    void init();

    AppLifecycleHandler *lifecycleHandler() const { return m_lifecycle.get(); }
    const AppLocalLogger &logger() const { return m_logger; }

private:
    AppVm() = default;

    AppLocalLogger m_logger{"talvyn.app"};
    std::unique_ptr<AppLifecycleHandler> m_lifecycle;
};
