/*
 * Creates the single AppVm on first use and its lifecycle handler once.
 */
#include "app_vm.h"

AppVm &AppVm::instance()
{
    static AppVm vm;
    return vm;
}

void AppVm::init()
{
    if (!m_lifecycle)
        m_lifecycle = std::make_unique<AppLifecycleHandler>(nullptr, nullptr);
}
