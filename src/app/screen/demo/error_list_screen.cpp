#include "error_list_screen.h"

#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/app/components/global/error_view.h"
#include "style_kit/system/popup/app_full_window_frame.h"
#include "style_kit/system/popup/app_modal_host.h"

ErrorListScreen::ErrorListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
{
    setObjectName(QStringLiteral("errorListScreen"));
    AppElevatedButton *open = AppElevatedButton::error(
        QStringLiteral("Press to display Error View"), [this] { errorDialog(); });
    open->setObjectName(QStringLiteral("openErrorViewButton"));
    addWidget(open);
    finishColumn();
}

QCoro::Task<> ErrorListScreen::errorDialog()
{
    AppModalHost *host = AppModalHost::of(this);
    if (!host)
        co_return;
    auto *page =
        new ErrorView(QStringLiteral("assets/images/default/server_error.png"),
                      QStringLiteral("Oops..."),
                      QStringLiteral("Sayangnya ada sesuatu yang salah. Silakan coba lagi."));
    page->setObjectName(QStringLiteral("galleryErrorView"));
    // Only its "Ok" button closes it: neither a click beside it nor Escape.
    AppModalOptions options;
    options.barrierDismissible = false;
    options.refuseBack = true;
    options.insets = {};
    co_await host->showModal(new AppFullWindowFrame(page), options);
}
