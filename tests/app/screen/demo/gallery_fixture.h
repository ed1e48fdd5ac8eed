#pragma once

#include "app/app_view.h"
#include "app/page_stack_router.h"
#include "app/screen/demo/demo_screen.h"
#include "app/screen/demo/scrollable_navigation_bar.h"
#include "style_kit/app/components/animation/app_animated_stack.h"
#include "style_kit/system/localization/translation_loader.h"
#include "support/fake_navigation.h"
#include "support/kit_metrics.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/state/context_manager.h"

#include <QAbstractButton>
#include <QTest>

#include <memory>

// The app's window at a desktop size, signed in, with the gallery pushed
// through the navigator as code does it.
class GalleryFixture
{
public:
    static constexpr QSize windowSize{1366, 768};

    // Once per test program, before the first open().
    void initOnce()
    {
        QVERIFY(m_translations.changeLanguage(QStringLiteral("id")));
        KitMetrics::use(windowSize);
    }

    void open()
    {
        ContextManager::resetForTests();
        AppNavigator &nav = AppNavigator::instance();
        nav.setSessionValidator(&m_validator);
        nav.replaceAll({});
        m_view = std::make_unique<AppView>();
        m_view->resize(windowSize);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QTRY_COMPARE(nav.history().size(), 1); // past the splash
        nav.push(DemoRoute());
        QTRY_VERIFY(demo());
    }

    void close()
    {
        m_view.reset();
        AppNavigator::instance().setSessionValidator(nullptr);
    }

    AppView *view() const { return m_view.get(); }
    DemoScreen *demo() const
    {
        return m_view ? qobject_cast<DemoScreen *>(m_view->router()->currentWidget()) : nullptr;
    }

    // Taps the bar's item and waits until its page is settled in front.
    void select(int index)
    {
        QAbstractButton *item = demo()->navigationBar()->itemButton(index);
        QVERIFY(item);
        QTest::mouseClick(item, Qt::LeftButton);
        QTRY_COMPARE(demo()->selectedIndex(), index);
        QTRY_COMPARE(demo()->stack()->currentOpacity(index), 1.0);
    }

    template<typename Page>
    Page *page(int index) const
    {
        return qobject_cast<Page *>(demo()->page(index));
    }

    TranslationLoader &translations() { return m_translations; }

private:
    TranslationLoader m_translations;
    FakeSessionValidator m_validator{};
    std::unique_ptr<AppView> m_view;
};
