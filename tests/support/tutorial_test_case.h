#pragma once

// The tutorial page's tests against the substitute backend: video and
// thumbnail addresses on the backend, an admin signed in, a fresh guide cache,
// a fake router, the shared image loader and the app's own card services.
#include "app/components/internal/webview/web_controller_factory.h"
#include "app/components/shared/image/network_image_loader.h"
#include "app/screen/getting_started/app_tutorial_card_services.h"
#include "app/screen/getting_started/getting_started_vm.h"
#include "support/backend_test_environment.h"
#include "support/component_env.h"
#include "support/fake_navigation.h"
#include "system/route/app_navigator.h"

#include <memory>

class TutorialTestCase : public BackendTestCase
{
protected:
    FakeRouterHost m_router;
    FakeSessionValidator m_session;
    std::unique_ptr<NetworkImageLoader> m_images;
    AppTutorialCardServices m_cards;

    void prepare() override
    {
        ComponentEnv::init();
        const QByteArray base = backend().baseUrl().chopped(1).toUtf8();
        env().addSettings("VIDEO_EMBED_BASE_URL=" + base + "\nVIDEO_THUMBNAIL_BASE_URL=" + base +
                          "\n");
        env().signIn(env().admin());
        GettingStartedVM::clearCacheForTests();
        // Pushes left waiting by the last test hear that their page went.
        m_router.closeAll();
        AppNavigator::instance().setRouterHost(&m_router);
        AppNavigator::instance().setSessionValidator(&m_session);
        if (!m_images) {
            m_images = std::make_unique<NetworkImageLoader>();
            AppImageLoader::install(m_images.get());
            TutorialCardServices::install(&m_cards);
        }
        WebControllerFactory::setFactory(nullptr);
    }
};
