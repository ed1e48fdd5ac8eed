#include "app/components/global/app_bar_view.h"
#include "app/components/global/app_bar_view_model.h"
#include "app/components/global/app_drawer.h"
#include "app/components/global/global_action_header.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/modal_layer.h"
#include "app/route_pages.h"
#include "app/screen/dashboard/dashboard_header.h"
#include "app/screen/dashboard/dashboard_screen.h"
#include "app/screen/dashboard/dashboard_sections.h"
#include "app/screen/dashboard/popup_denied_service.h"
#include "app/screen/placeholder/framed_placeholder.h"
#include "app/widgets/popup_menu.h"
#include "support/backend_test_environment.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "system/services/app_local_storage.h"
#include "utils/bool_notifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

/*
 * Renders the dashboard and the page frame at the desktop sizes into PNG files
 * for a look by eye (FRAME_RENDER_DIR): the dashboard at the top and scrolled,
 * the frame with the sidebar expanded and collapsed, a hover menu, the denied
 * popup and the open account menu. Each shot also checks what it must show.
 */
class TestFrameRender : public BackendTestCase
{
    Q_OBJECT

    std::unique_ptr<SignedInWindow> m_window;

    void prepare() override
    {
        GlobalLayoutState::resetSidebarState();
        env().signIn(env().admin());
        QCoro::waitFor(store().saveUserName(QStringLiteral("Ayu Lestari")));
        QCoro::waitFor(store().saveRoleCode(QStringLiteral("BPR_ADMIN")));
    }

    static QString dir()
    {
        QDir().mkpath(QStringLiteral(FRAME_RENDER_DIR));
        return QStringLiteral(FRAME_RENDER_DIR);
    }

    // The window, with popups that live in windows of their own painted where they show.
    // Each shot shows the window's dialog and popups whole inside the window and cuts no text.
    void save(const QString &name, QList<QWidget *> popups = {})
    {
        Settle::all();
        QWidget *window = m_window->window.get();
        CHECK_TEXTS(window);
        CHECK_LAYOUT(window);
        // The help button floats over the page, which runs under it.
        const QStringList band =
            RenderChecks::helpBandFaults(window) + RenderChecks::helpButtonAtEndFaults(window);
        QVERIFY2(band.isEmpty(), qPrintable(band.join(QLatin1Char('\n'))));
        if (ModalLayer *layer = ModalLayer::of(window); layer && layer->topDialog())
            CHECK_INSIDE(layer->topDialog(), window);
        for (QWidget *popup : popups) {
            CHECK_INSIDE(popup, window);
            CHECK_TEXTS(popup);
        }
        QPixmap shot = m_window->window->grab();
        QPainter painter(&shot);
        for (QWidget *popup : popups) {
            const QPoint at = m_window->window->mapFromGlobal(popup->mapToGlobal(QPoint()));
            painter.drawPixmap(at, popup->grab());
        }
        painter.end();
        QVERIFY(shot.save(dir() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    QSize sizeOf(const QString &tag)
    {
        if (tag == QLatin1String("1920x1080"))
            return {1920, 1080};
        if (tag == QLatin1String("narrow"))
            return {1024, 640};
        return {1366, 768};
    }

private Q_SLOTS:
    void cleanup() { m_window.reset(); }

    void shots_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("1366x768") << "1366x768";
        QTest::newRow("1920x1080") << "1920x1080";
        QTest::newRow("narrow") << "narrow";
    }
    void shots()
    {
        QFETCH(QString, tag);
        const QSize size = sizeOf(tag);

        // The dashboard, at the top and scrolled past the top bar's threshold.
        m_window = std::make_unique<SignedInWindow>(size);
        auto *dashboard = new DashboardScreen;
        QVERIFY(m_window->show(dashboard));
        // The greeting and the role's cards come from the local store.
        QTRY_VERIFY(dashboard->mainSection()->header()->isLoaded());
        save(QStringLiteral("dashboard_top_") + tag);
        dashboard->scrollArea()->verticalScrollBar()->setValue(400);
        QVERIFY(dashboard->appBar());
        QTRY_VERIFY_WITH_TIMEOUT(dashboard->appBar()->accountMenu(), 10000);
        // The bar is built anew once its sign-in check has ended.
        QTRY_VERIFY(dashboard->appBar()->viewModel()->isLoggedIn().has_value());
        save(QStringLiteral("dashboard_scrolled_") + tag);
        // At its end the footer shows whole, the help button over the page.
        QScrollBar *bar = dashboard->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        save(QStringLiteral("dashboard_bottom_") + tag);
        dashboard->scrollArea()->verticalScrollBar()->setValue(0);
        showPopupDeniedService(
            dashboard, QStringLiteral("Tessaro"), QStringLiteral("BPR_SUB_ADMIN"));
        QTRY_VERIFY(m_window->find(QStringLiteral("deniedServicePopup")));
        save(QStringLiteral("denied_popup_") + tag);
        m_window.reset();

        // The frame of a placeholder page, expanded, collapsed and with a hover menu.
        m_window = std::make_unique<SignedInWindow>(size);
        const AppWebviewDetailRoute portal(
            QStringLiteral("https://p2p.example.test"),
            AppDrawerModel::orvanep2p().items,
            QStringLiteral("ORVANE_P2P"),
            {{QStringLiteral("assets/images/p2p_appbar_monochrome.svg"), 23}},
            QStringLiteral("Orvane P2P"),
            std::nullopt,
            QStringLiteral("Layanan P2P"));
        AppNavigator::instance().push(portal);
        FramedPlaceholder::Section portalMenu;
        portalMenu.model = {portal.argsAs<AppWebviewDetailRouteArgs>()->drawerItems,
                            AppDrawerModel::kIframeDrawerModelKey};
        portalMenu.activeKey = portal.argsAs<AppWebviewDetailRouteArgs>()->initialUrl;
        auto *frame = qobject_cast<GlobalLayout *>(FramedPlaceholder::build(portal, portalMenu));
        QVERIFY(frame);
        QVERIFY(m_window->show(frame));
        QTRY_VERIFY_WITH_TIMEOUT(frame->appBar()->accountMenu(), 10000);
        QTRY_VERIFY(frame->appBar()->viewModel()->isLoggedIn().has_value());
        save(QStringLiteral("frame_expanded_") + tag);

        QFrame *menu = frame->appBar()->accountMenu()->open();
        save(QStringLiteral("topbar_menu_") + tag, {menu});
        menu->close();

        frame->actionHeader()->toggleButton()->click();
        Settle::all(); // the sidebar's width animation ends
        QTRY_COMPARE(frame->drawer()->width(), AppDrawer::kCollapsedWidth);
        save(QStringLiteral("frame_collapsed_") + tag);

        DrawerTile *group = frame->drawer()->tile(QStringLiteral("akunSaya"));
        QVERIFY(group);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), group->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(group, &enter);
        QVERIFY(frame->drawer()->hoverMenu(QStringLiteral("akunSaya")));
        save(QStringLiteral("hover_menu_") + tag);
    }

    // The legacy section pages in their frames: an LBBPR page with its two items.
    void lbbprFrame()
    {
        m_window = std::make_unique<SignedInWindow>();
        auto *frame = qobject_cast<GlobalLayout *>(RoutePages::build(LbbprListRoute()));
        QVERIFY(m_window->show(frame));
        QTRY_VERIFY_WITH_TIMEOUT(frame->appBar()->accountMenu(), 10000);
        QTRY_VERIFY(frame->appBar()->viewModel()->isLoggedIn().has_value());
        save(QStringLiteral("frame_lbbpr_1366x768"));
    }
};

QTEST_MAIN(TestFrameRender)
#include "tst_frame_render.moc"
