/*
 * Fills in the parameters that the pages of the LBBPR section share and returns a new GlobalLayout
 * around the body. No parent is passed, so the caller has to place the returned frame.
 */
#include "lbbpr_page.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"

namespace LbbprPage {

GlobalLayout *frame(QWidget *body,
                    const QString &title,
                    const QString &activeKey,
                    std::function<void()> onRefresh)
{
    GlobalLayout::Params params;
    params.pageTitle = title;
    params.appBarServices = {{QStringLiteral("assets/images/dashboard_and_data_lbbpr.svg"), 14}};
    params.activeKey = activeKey;
    params.drawerModel = AppDrawerModel::dashboardAndDataLbbpr();
    params.body = body;
    params.onRefresh = std::move(onRefresh);
    return new GlobalLayout(std::move(params));
}

} // namespace LbbprPage
