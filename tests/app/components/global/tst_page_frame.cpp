/*
 * Puts real frames, main screens and top bars into a signed-in window, works them with clicks,
 * keys and hover events, and checks the page list, the sidebar and the stored sign-in afterwards.
 * Most tests go through openFrame, which makes the window on first use; a test that needs another
 * size, or other data in place first, prepares that before. The sidebar state and the form context
 * outlive a frame, so prepare resets them. Effects that arrive through the event loop or the
 * backend are waited for, while the hover delay runs on hand-driven timers.
 */
#include "app/components/global/app_bar_view.h"
#include "app/components/global/app_bar_view_model.h"
#include "app/components/global/app_drawer.h"
#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_action_header.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/tutorial_floating_button.h"
#include "app/route_pages.h"
#include "app/screen/main/main_screen.h"
#include "app/widgets/popup_menu.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "support/backend_test_environment.h"
#include "support/client_replies.h"
#include "support/manual_timers.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/test_support.h"
#include "system/services/app_local_storage.h"
#include "system/state/context_manager.h"
#include "utils/bool_notifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

// Declared before any test data names the type.
Q_DECLARE_METATYPE(PageRouteInfo)

/*
 * The frame of the signed-in pages: the shared sidebar state across pages and
 * sections, the sidebar's groups and hover menus, back and forward against the
 * navigator's lists, the top bar's sign-in check, and the three sign-outs.
 */
class TestPageFrame : public BackendTestCase
{
    Q_OBJECT

    std::unique_ptr<SignedInWindow> m_window;

    // Builds a frame from defaults and shows it in the test's window. adjust runs after the
    // defaults are filled in, so it can replace any of them, the body and the actions included.
    // The result is nullptr when the window could not show the frame.
    GlobalLayout *openFrame(AppDrawerModel model,
                            std::optional<QString> activeKey = std::nullopt,
                            std::function<void(GlobalLayout::Params &)> adjust = {})
    {
        // A window already there is kept: a test can open several frames one after another against
        // the same page list, or make a window of its own size first.
        if (!m_window)
            m_window = std::make_unique<SignedInWindow>();
        GlobalLayout::Params params;
        params.pageTitle = QStringLiteral("Test page");
        params.drawerModel = std::move(model);
        params.activeKey = std::move(activeKey);
        params.body = new QLabel(QStringLiteral("content"));
        params.onRefresh = [] {};
        if (adjust)
            adjust(params);
        // params is moved from here, so a change to it after this line would not reach the frame.
        auto *frame = new GlobalLayout(std::move(params));
        if (!m_window->show(frame))
            return nullptr;
        return frame;
    }

    // Sends the event straight to the widget, so the test does not depend on where the real
    // pointer is. sendEvent delivers before it returns, which is why an event on the stack will
    // do.
    static void enter(QWidget *widget)
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(widget, &event);
    }
    // The counterpart of enter. A Leave event carries no position, so a plain QEvent is enough.
    static void leave(QWidget *widget)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }
    // Reads the button's own property instead of isEnabled(): this is the state the header gives
    // its actions. A property that was not set reads as false.
    static bool actionEnabled(QAbstractButton *button)
    {
        return button->property("actionEnabled").toBool();
    }

    // Without the first reset, a sidebar collapsed by one test would still be collapsed in the
    // next test that opens the same section.
    void prepare() override
    {
        GlobalLayoutState::resetSidebarState();
        ContextManager::resetForTests();
    }

private Q_SLOTS:
    // Runs after every test and every data row, failed ones included, so openFrame starts the next
    // one with a new window.
    void cleanup() { m_window.reset(); }

    // The steps build on each other: each frame starts from the state the one before it left.
    // Every frame is deleted before the next is opened, so whatever carries over is held outside
    // the frames.
    void sidebarStateAcrossPagesAndSections()
    {
        GlobalLayout *first =
            openFrame(AppDrawerModel::linkage(), QStringLiteral("linkage_beranda"));
        QVERIFY(first);
        QVERIFY(first->drawer()->isExpanded());
        QCOMPARE(first->drawer()->width(), AppDrawer::kExpandedWidth);
        first->actionHeader()->toggleButton()->click();
        QVERIFY(!first->drawer()->isExpanded());
        // The state changes with the click, but the width may take a while to follow, hence the
        // wait for it alone.
        QTRY_COMPARE(first->drawer()->width(), AppDrawer::kCollapsedWidth);
        delete first;

        // Another page of the same section keeps it collapsed.
        GlobalLayout *second =
            openFrame(AppDrawerModel::linkage(), QStringLiteral("linkage_kredit"));
        QVERIFY(!second->drawer()->isExpanded());
        // No wait this time: a page opened with the sidebar collapsed has to start at the narrow
        // width, without shrinking before the user's eyes.
        QCOMPARE(second->drawer()->width(), AppDrawer::kCollapsedWidth);
        delete second;

        // Another section opens it again.
        GlobalLayout *third = openFrame(AppDrawerModel::colending());
        QVERIFY(third->drawer()->isExpanded());
        // Collapsed on purpose. The fourth frame shows the same section, so without the reset it
        // would start collapsed, and its being expanded would not be put down to the reset.
        third->actionHeader()->toggleButton()->click();
        delete third;

        // A card forgets the last section: the same section starts expanded.
        GlobalLayoutState::resetSidebarState();
        GlobalLayout *fourth = openFrame(AppDrawerModel::colending());
        QVERIFY(fourth->drawer()->isExpanded());
    }

    // On a page with a guide the help button floats over the page's lower
    // right: the page runs under it to the frame's bottom edge, the button is
    // drawn above it, and a control at the bottom right of a card (24 px from
    // the frame's edges, 24 px inside) stays uncovered at every size.
    void helpButtonKeepsItsCorner_data()
    {
        // Widths and heights of the whole window. The corner has to work out at the smallest as
        // well as the largest, since the page's layout moves the submit button along with it.
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void helpButtonKeepsItsCorner()
    {
        QFETCH(QSize, size);
        // Made here because openFrame would otherwise make a window of the default size.
        m_window = std::make_unique<SignedInWindow>(size);
        // The last route of the list is the page on top. It is set before the frame is built, so
        // the frame finds a page with a guide from the start.
        AppNavigator::instance().replaceAll({DashboardRoute(), AnalisaPefindoUploadRoute()});
        GlobalLayout *frame =
            openFrame(AppDrawerModel::analisaSlik(), std::nullopt, [](GlobalLayout::Params &p) {
                auto *page = new QWidget;
                auto *grid = new QGridLayout(page);
                // 48 is the 24 px from the frame's edge to the card plus the 24 px inside the
                // card, which puts the button where a card's submit button would be.
                grid->setContentsMargins(0, 0, 48, 48);
                // Row 0 and column 0 take all the spare room, so the button in cell (1, 1) ends up
                // in the bottom right corner at any size.
                grid->setRowStretch(0, 1);
                grid->setColumnStretch(0, 1);
                auto *submit = new QPushButton(QStringLiteral("Ajukan Analisa"));
                grid->addWidget(submit, 1, 1, Qt::AlignRight | Qt::AlignBottom);
                p.body = page;
            });
        QVERIFY(frame);
        QVERIFY(frame->tutorialButton());
        QTRY_VERIFY(frame->tutorialButton()->isVisible());
        // The faults come back as text, so a failure names the controls concerned and not just a
        // false condition.
        const QStringList faults = RenderChecks::helpButtonFaults(m_window->window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        // Inside the window, over the page, which runs to the frame's bottom.
        const QRect help = RenderChecks::globalRect(frame->tutorialButton());
        // The rectangles belong to widgets with different parents and can be compared only in
        // global coordinates.
        QVERIFY(RenderChecks::globalRect(m_window->window.get()).contains(help));
        // Equal bottom edges mean that the frame keeps no empty strip for the button underneath
        // the page.
        QCOMPARE(RenderChecks::globalRect(frame->body()).bottom(),
                 RenderChecks::globalRect(frame).bottom());
        QVERIFY(RenderChecks::isPaintedOver(frame->tutorialButton(), frame->body()));
        QVERIFY(RenderChecks::helpBandFaults(m_window->window.get()).isEmpty());
    }

    void toggleRedrawsEveryFrameOnScreen()
    {
        GlobalLayout *frame = openFrame(AppDrawerModel::analisaSlik());
        // The second frame shows the same section but is not put into the window: the change has
        // to reach it through the shared state, not through a click or a new page.
        auto *other = new GlobalLayout(
            {QStringLiteral("other"), {}, {}, AppDrawerModel::analisaSlik(), new QWidget, [] {}});
        frame->actionHeader()->toggleButton()->click();
        QVERIFY(!other->drawer()->isExpanded());
        QTRY_VERIFY(frame->actionHeader()->toggleButton()->isVisible());
        // No window has taken this frame over, so the test deletes it.
        delete other;
    }

    void activeChildOpensItsGroup()
    {
        // The child's key is a full portal address that depends on the configuration, so it is
        // read from the model instead of being written out.
        GlobalLayout *frame =
            openFrame(AppDrawerModel::orvanep2p(),
                      AppDrawerModel::orvanep2p().items.last().children.first().key);
        AppDrawer *drawer = frame->drawer();
        QVERIFY(drawer->isGroupOpen(QStringLiteral("akunSaya")));
        DrawerTile *group = drawer->tile(QStringLiteral("akunSaya"));
        // While the group is open, its child has a tile and carries the mark itself; the group
        // just knows of it. Collapsed, the child has no tile, and the group is marked in its
        // place.
        QVERIFY(group->hasActiveChild());
        QVERIFY(!group->isActive());
        frame->actionHeader()->toggleButton()->click();
        // The tile is looked up again after the toggle instead of using the earlier pointer, since
        // the set of tiles changes with it.
        QTRY_VERIFY(drawer->tile(QStringLiteral("akunSaya"))->isActive());
        // Collapsed, the children are hidden; expanded again they are back.
        QCOMPARE(drawer->tiles().size(), AppDrawerModel::orvanep2p().items.size());
        frame->actionHeader()->toggleButton()->click();
        // The two extra tiles are the children of akunSaya: 6 items collapsed, 8 tiles expanded
        // with the group open.
        QTRY_COMPARE(drawer->tiles().size(), AppDrawerModel::orvanep2p().items.size() + 2);
    }

    void webviewItemReportsItsKey()
    {
        QStringList reported;
        GlobalLayout *frame =
            openFrame(AppDrawerModel::orvaneTessaro(), std::nullopt, [&](GlobalLayout::Params &p) {
                p.onWebviewItemTap = [&](const QString &key) { reported << key; };
            });
        // The second entry has no children, so a click on it is a choice and does not open a
        // group.
        const QString key = AppDrawerModel::orvaneTessaro().items.at(1).key;
        QVERIFY(key.startsWith(QLatin1String("http")));
        QTest::mouseClick(frame->drawer()->tile(key), Qt::LeftButton);
        QTRY_COMPARE(reported, QStringList{key});
        QCOMPARE(frame->drawer()->activeKey(), std::optional<QString>(key));
        // The frame only reports the key and marks the entry. What to do with the address is up to
        // the page, so the list of pages stays as it was.
        QCOMPARE(m_window->pageNames(), QStringList{DashboardRoute::name()});
    }

    void hoverMenuSurvivesTheMoveIntoIt()
    {
        // Time passes only through advance(), so the test can stand one millisecond before the end
        // of the delay, which real waiting could not do reliably.
        ManualTimers timers;
        QStringList reported;
        GlobalLayout *frame =
            openFrame(AppDrawerModel::orvanep2p(), std::nullopt, [&](GlobalLayout::Params &p) {
                p.onWebviewItemTap = [&](const QString &key) { reported << key; };
            });
        frame->actionHeader()->toggleButton()->click();
        AppDrawer *drawer = frame->drawer();
        const QString group = QStringLiteral("akunSaya");
        // Waits for the collapsed state and the group's tile together: the hover menu belongs to
        // the collapsed sidebar, where children have no tiles.
        QTRY_VERIFY(drawer->tile(group) && !drawer->isExpanded());

        enter(drawer->tile(group));
        QWidget *menu = drawer->hoverMenu(group);
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        // The menu has to open beside the tile: its left edge lies to the right of the tile's.
        QVERIFY(menu->x() > drawer->tile(group)->mapTo(m_window->window.get(), QPoint()).x());
        // Out of the tile and into the menu within the grace time: it stays.
        leave(drawer->tile(group));
        timers.advance(50);
        enter(menu);
        // Twice the delay: a closing timer left running by the leave above would have fired by
        // now.
        timers.advance(AppDrawer::kHoverCloseDelayMs * 2);
        // The same pointer as before: the menu stayed open and was not closed and opened again.
        QCOMPARE(drawer->hoverMenu(group), menu);
        // Out of the menu: closed at once, with no time passing.
        leave(menu);
        // The timers are not advanced here, so a menu that relied on the delay to close would
        // still be open.
        QTRY_VERIFY(!drawer->hoverMenu(group));

        // Out of the tile elsewhere: closed after the grace time, not before,
        // and a second leave starts the grace again.
        enter(drawer->tile(group));
        QVERIFY(drawer->hoverMenu(group));
        leave(drawer->tile(group));
        // Half the delay goes by before the tile is entered again. If the delay were 200 ms, the
        // check below would come 100 + 199 = 299 ms after the first leave and 199 ms after the
        // second, so the menu is still open only if the delay began anew.
        timers.advance(AppDrawer::kHoverCloseDelayMs / 2);
        enter(drawer->tile(group));
        leave(drawer->tile(group));
        timers.advance(AppDrawer::kHoverCloseDelayMs - 1);
        QVERIFY(drawer->hoverMenu(group));
        // The last millisecond completes the delay counted from the second leave, and the menu
        // must close at exactly that point.
        timers.advance(1);
        QVERIFY(!drawer->hoverMenu(group));

        // An entry acts like the child's own tile and closes the menu.
        enter(drawer->tile(group));
        const QString child = AppDrawerModel::orvanep2p().items.last().children.first().key;
        auto *entry = drawer->hoverMenu(group)->findChild<QWidget *>(
            QStringLiteral("drawerHoverEntry_") + child);
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_COMPARE(reported, QStringList{child});
        QTRY_VERIFY(!drawer->hoverMenu(group));
        // The chosen child has no tile in the collapsed sidebar, so its group carries the mark.
        QVERIFY(drawer->tile(group)->isActive());
    }

    // The sidebar by keyboard: every tile is a Tab stop, drawn with a ring;
    // Enter or Space acts as a tap (an item reports its key, a group opens
    // and keeps the keys); collapsed, a group's menu takes the keys, the
    // arrows walk it, Enter chooses and Escape goes back to the group.
    void sidebarByKeyboard()
    {
        QStringList reported;
        GlobalLayout *frame =
            openFrame(AppDrawerModel::orvanep2p(), std::nullopt, [&](GlobalLayout::Params &p) {
                p.onWebviewItemTap = [&](const QString &key) { reported << key; };
            });
        QVERIFY(frame);
        AppDrawer *drawer = frame->drawer();
        // Keys go to the window and not to a widget: Qt then passes them to whatever has the
        // focus, and Tab moves it as it does for a user.
        QWindow *window = m_window->window->windowHandle();
        m_window->window->activateWindow();
        // Until the window is active no widget in it gets the keyboard focus, and the checks on
        // focus would fail for that reason alone.
        QTRY_VERIFY(QApplication::activeWindow() == m_window->window.get());

        // Tab from the frame's first stop walks through every tile.
        const QString group = QStringLiteral("akunSaya");
        const QList<DrawerTile *> tiles = drawer->tiles();
        QSet<QWidget *> met;
        QStringList stops;
        frame->actionHeader()->toggleButton()->setFocus(Qt::TabFocusReason);
        // Tab goes round the window, and the set ignores tiles met twice. The limit of 80 ends the
        // loop when a tile cannot be reached; the comparison after it then fails instead of the
        // test hanging.
        for (int i = 0; i < 80 && met.size() < tiles.size(); ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            // The names of all the stops are kept, not just the tiles, for the check that the
            // scrolling list is not among them.
            if (QApplication::focusWidget())
                stops << QApplication::focusWidget()->objectName();
            if (auto *tile = qobject_cast<DrawerTile *>(QApplication::focusWidget()))
                met.insert(tile);
        }
        QCOMPARE(met.size(), tiles.size());
        // The list they scroll in is no stop of its own: it follows the tile focused.
        QVERIFY(!stops.contains(QStringLiteral("appDrawerScroll")));

        // The focused tile draws its ring; the same tile without focus does not.
        DrawerTile *first = drawer->tiles().first();
        const QColor ring(AppColors::primary);
        // Looks at one pixel on the ring's left side, 11 px in and halfway down. The grabbed image
        // is in device pixels, so at a ratio of 2 that is column 22. A difference below 40 per
        // channel leaves room for smoothed edges.
        const auto ringAtLeft = [&] {
            const QImage image = first->grab().toImage();
            const int x = int(11 * image.devicePixelRatio());
            const int y = image.height() / 2;
            const QColor c = image.pixelColor(x, y);
            return std::abs(c.red() - ring.red()) < 40 && std::abs(c.green() - ring.green()) < 40 &&
                   std::abs(c.blue() - ring.blue()) < 40;
        };
        first->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(first->hasFocus());
        QVERIFY(ringAtLeft());
        // Moves the focus away so that the same pixel can be looked at again: if it still had the
        // ring's colour, the first check would have proved nothing.
        frame->actionHeader()->toggleButton()->setFocus(Qt::TabFocusReason);
        QVERIFY(!ringAtLeft());

        // An item: Enter reports it.
        DrawerTile *second = drawer->tiles().at(1);
        const QString secondKey = second->item().key;
        second->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(reported, QStringList{secondKey});

        // A group: Space opens it, and the keys go on to its first entry,
        // made just now; the group comes before it in reading order, and the
        // arrows walk the entries as they stand.
        drawer->tile(group)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(drawer->isGroupOpen(group));
        const QString firstChild = QStringLiteral("drawerTile_") +
                                   AppDrawerModel::orvanep2p().items.last().children.first().key;
        // The child's tile exists only once the group is open, so the focus has to be waited for.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), firstChild);
        // Shift+Tab arrives from a keyboard as Key_Backtab with Shift held, so it is sent in that
        // form.
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(drawer->tile(group)->hasFocus());
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget()->objectName(), firstChild);
        QTest::keyClick(window, Qt::Key_Up);
        QVERIFY(drawer->tile(group)->hasFocus());

        // Collapsed: Enter opens the group's menu with the keys on its first entry.
        frame->actionHeader()->toggleButton()->click();
        // The rest of the test is about the collapsed sidebar, so it goes on once the sidebar has
        // reached its final width.
        QTRY_COMPARE(drawer->width(), AppDrawer::kCollapsedWidth);
        QVERIFY(!drawer->isExpanded() && drawer->tile(group));
        // Emptied so that the check after Escape speaks only of what happened in the menu.
        reported.clear();
        // The tile is asked for by key once more, since collapsing changes the tiles on show.
        drawer->tile(group)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(drawer->tile(group)->hasFocus());
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(drawer->hoverMenu(group));
        const QList<DrawerItem> children = AppDrawerModel::orvanep2p().items.last().children;
        QTRY_COMPARE(QApplication::focusWidget()->objectName(),
                     QStringLiteral("drawerHoverEntry_") + children.at(0).key);
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget()->objectName(),
                 QStringLiteral("drawerHoverEntry_") + children.at(1).key);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!drawer->hoverMenu(group));
        QVERIFY(drawer->tile(group)->hasFocus());
        // Opening the menu, walking in it and leaving it with Escape must not choose anything.
        QVERIFY(reported.isEmpty());

        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(drawer->hoverMenu(group));
        // The keys are on the first entry again, so Up goes round to the last. With two children
        // that is index 1, the key expected below.
        QTest::keyClick(window, Qt::Key_Up);
        // Key_Enter is the one on the number pad; the main key, Key_Return, was used above. Both
        // have to choose.
        QTest::keyClick(window, Qt::Key_Enter);
        QTRY_COMPARE(reported, QStringList{children.at(1).key});
        QTRY_VERIFY(!drawer->hoverMenu(group));
    }

    // The account menu of the top bar by keyboard: Enter opens it, Down and
    // Enter choose "Keluar", which signs out.
    void accountMenuByKeyboard()
    {
        // Signed in before the frame is built, because the top bar offers the account menu only to
        // a signed-in user.
        env().signIn(env().admin());
        GlobalLayout *frame = openFrame(AppDrawerModel::linkage());
        // The bar finds out about the sign-in in its own time, so the menu is not there at once.
        QTRY_VERIFY_WITH_TIMEOUT(frame->appBar()->accountMenu(), 10000);
        m_window->window->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == m_window->window.get());
        PopupMenu *account = frame->appBar()->accountMenu();
        account->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(account->hasFocus());
        QTest::keyClick(m_window->window->windowHandle(), Qt::Key_Return);
        QFrame *menu = account->openMenu();
        QVERIFY(menu);
        // A popup is a window of its own. Keys are sent to its handle below, which needs it to be
        // the active popup first.
        QTRY_VERIFY(QApplication::activePopupWidget() == menu);
        // Down takes the first entry ("Pengaturan" where the role has it),
        // Up from there goes round to the last, "Keluar".
        const QList<QAbstractButton *> entries = menu->findChildren<QAbstractButton *>();
        QVERIFY(!entries.isEmpty());
        QTest::keyClick(menu->windowHandle(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), entries.first());
        QTest::keyClick(menu->windowHandle(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("popupMenuItem_logout"));
        QTest::keyClick(menu->windowHandle(), Qt::Key_Return);
        // Signing out replaces the whole list: the login page is left alone in it, with no page to
        // go back to.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->pageNames(), QStringList{LoginRoute::name()}, 10000);
    }

    // Follows one route through both lists: pushed, taken back, brought forward again. The history
    // goes from 1 to 2, to 1 and to 2, and the buttons have to agree with it at each step.
    void backAndForwardFollowTheNavigator()
    {
        int refreshes = 0;
        auto refreshCounter = [&](GlobalLayout::Params &p) { p.onRefresh = [&] { ++refreshes; }; };
        GlobalLayout *first = openFrame(AppDrawerModel::linkage(), std::nullopt, refreshCounter);
        // A history of one route has nothing before it, and nothing has been taken back yet, so
        // both buttons start disabled.
        QVERIFY(!first->isBackButtonEnabled());
        QVERIFY(!first->isForwardButtonEnabled());
        QVERIFY(!actionEnabled(first->actionHeader()->backButton()));
        delete first;

        // The page pushed next starts its frame with two routes in the history.
        AppNavigator &nav = AppNavigator::instance();
        // Pushed before the frame is built: the frame has to read the history it finds, not just
        // follow later changes.
        nav.push(LinkageCreditMainRoute());
        GlobalLayout *frame = openFrame(AppDrawerModel::linkage(), std::nullopt, refreshCounter);
        QVERIFY(frame->isBackButtonEnabled());
        QVERIFY(actionEnabled(frame->actionHeader()->backButton()));
        QVERIFY(!frame->isForwardButtonEnabled());

        frame->actionHeader()->backButton()->click();
        QCOMPARE(nav.history().size(), 1);
        // The route taken back has moved to the forward list, which turns the two buttons round.
        QTRY_VERIFY(frame->isForwardButtonEnabled());
        QVERIFY(!frame->isBackButtonEnabled());
        QVERIFY(actionEnabled(frame->actionHeader()->forwardButton()));

        frame->actionHeader()->forwardButton()->click();
        // Going forward puts that route back at the end of the history and empties the forward
        // list.
        QCOMPARE(nav.history().size(), 2);
        QCOMPARE(nav.history().last().routeName(), LinkageCreditMainRoute::name());
        QTRY_VERIFY(!frame->isForwardButtonEnabled());

        // A disabled button does nothing.
        frame->actionHeader()->forwardButton()->click();
        // The header's disabled state is a property of its own, so the click itself is tried here:
        // a history still at 2 shows it was ignored.
        QCOMPARE(nav.history().size(), 2);

        frame->actionHeader()->refreshButton()->click();
        // One refresh in all: moving back and forward must not have called the page's refresh.
        QCOMPARE(refreshes, 1);
    }

    // An action given by the page takes the place of the navigator's for that button alone.
    // Forward is enabled though the forward list is empty, and clicking it leaves the history at
    // 1; back still follows the navigator and stays disabled.
    void pageActionsReplaceTheNavigator()
    {
        int forwards = 0;
        GlobalLayout *frame =
            openFrame(AppDrawerModel::linkage(), std::nullopt, [&](GlobalLayout::Params &p) {
                p.onForward = [&] { ++forwards; };
            });
        QVERIFY(frame->isForwardButtonEnabled());
        frame->actionHeader()->forwardButton()->click();
        QCOMPARE(forwards, 1);
        QCOMPARE(AppNavigator::instance().history().size(), 1);
        QVERIFY(!frame->isBackButtonEnabled());
    }

    void portalPageCommandsItsView_data()
    {
        QTest::addColumn<bool>("canGoForward");
        QTest::newRow("portal can go forward") << true;
        QTest::newRow("portal cannot go forward") << false;
    }
    // Back and forward take different ways on a portal page: back calls the page's own action,
    // while forward is sent to the embedded view as a command, and only when that view reports it
    // can go forward.
    void portalPageCommandsItsView()
    {
        QFETCH(bool, canGoForward);
        QStringList commands;
        int backs = 0;
        GlobalLayout *frame =
            openFrame(AppDrawerModel::orvanep2p(), std::nullopt, [&](GlobalLayout::Params &p) {
                p.iframeController = [&](const QString &c) { commands << c; };
                p.onBack = [&] { ++backs; };
                p.webviewCanGoForward = canGoForward;
            });
        QVERIFY(frame->isBackButtonEnabled());
        QCOMPARE(frame->isForwardButtonEnabled(), canGoForward);
        // Both buttons are clicked in both rows, so the row without forward also shows that its
        // click sends nothing.
        frame->actionHeader()->backButton()->click();
        frame->actionHeader()->forwardButton()->click();
        QCOMPARE(backs, 1);
        QCOMPARE(commands, canGoForward ? QStringList{"go-forward"} : QStringList{});
    }

    // The navigator outlives the frames that follow it. A frame still registered after its
    // deletion would be called by the push or the way back, so the frame is deleted before both.
    void frameGoneIgnoresTheNavigator()
    {
        GlobalLayout *frame = openFrame(AppDrawerModel::linkage());
        delete frame;
        AppNavigator::instance().push(LinkageDepositoRoute());
        AppNavigator::instance().goBack();
        // The single entry is the route just taken back, which shows the navigator did its work
        // with the frame gone.
        QCOMPARE(AppNavigator::instance().forwardList().size(), 1);
    }

    void settingMenuFollowsTheRole_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("items");
        QTest::newRow("admin") << "BPR_ADMIN" << 3;
        QTest::newRow("sub-admin") << "BPR_SUB_ADMIN" << 3;
        QTest::newRow("user") << "USER" << 2;
        // Without a role the menu is the ordinary user's, the smaller of the two.
        QTest::newRow("no role") << "" << 2;
    }
    void settingMenuFollowsTheRole()
    {
        QFETCH(QString, role);
        QFETCH(int, items);
        // For the empty row nothing is saved, so the menu meets a missing role and not an empty
        // one.
        if (!role.isEmpty())
            QCoro::waitFor(store().saveRoleCode(role));
        // The role is read while the menu is being built, so it has to be stored before this call.
        const AppDrawerModel model = AppDrawerModel::setting();
        QCOMPARE(model.key, QStringLiteral("settings"));
        QCOMPARE(model.items.size(), items);
        // The third item is the service usage group, with its history and its bills.
        if (items == 3)
            QCOMPARE(model.items.last().children.size(), 2);
    }

    void placeholderPagesUseTheirSectionMenu_data()
    {
        // A column of this type needs the type known to Qt's meta-object system, hence the
        // declaration ahead of the class.
        QTest::addColumn<PageRouteInfo>("route");
        QTest::addColumn<QString>("modelKey");
        QTest::addColumn<QString>("activeKey");
        QTest::newRow("LBBPR list") << PageRouteInfo(LbbprListRoute()) << "orvaneLBBPR"
                                    << "data_lbbpr";
        QTest::newRow("SLIK list") << PageRouteInfo(AnalisaSlikActivityListRoute()) << "orvaneSlik"
                                   << "daftar_aktivitas_slik";
        // A step of a form has no menu entry of its own: it marks the entry it was reached from,
        // here linkage_kredit.
        QTest::newRow("linkage credit step")
            << PageRouteInfo(LinkageCreditStepOneRoute()) << "orvaneLinkage"
            << "linkage_kredit";
        QTest::newRow("services") << PageRouteInfo(ServiceLinkedManagementRoute()) << "settings"
                                  << "service_linked";
    }
    void placeholderPagesUseTheirSectionMenu()
    {
        QFETCH(PageRouteInfo, route);
        QFETCH(QString, modelKey);
        QFETCH(QString, activeKey);
        m_window = std::make_unique<SignedInWindow>();
        // A page is its frame, or holds it.
        QWidget *page = RoutePages::build(route);
        auto *frame = qobject_cast<GlobalLayout *>(page);
        if (!frame)
            frame = page->findChild<GlobalLayout *>();
        QVERIFY(frame);
        QVERIFY(m_window->show(page));
        // Both keys are compared, since a page could use the right menu and mark the wrong entry
        // in it, or none.
        QCOMPARE(frame->drawerModelKey(), modelKey);
        QCOMPARE(frame->drawer()->activeKey(), std::optional<QString>(activeKey));
    }

    void topBarShowsTheSignedInActions_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("settings");
        QTest::newRow("admin") << "BPR_ADMIN" << true;
        QTest::newRow("user") << "USER" << false;
    }
    void topBarShowsTheSignedInActions()
    {
        QFETCH(QString, role);
        QFETCH(bool, settings);
        // The name and the role are saved after the sign-in and before the bar is built, so these
        // are the values the bar finds.
        env().signIn(env().admin());
        QCoro::waitFor(store().saveUserName(QStringLiteral("Ayu Lestari")));
        QCoro::waitFor(store().saveRoleCode(role));
        m_window = std::make_unique<SignedInWindow>();
        auto *bar = new AppBarView(
            true, true, {{QStringLiteral("assets/images/p2p_appbar_monochrome.svg"), 23}});
        QVERIFY(m_window->show(bar));
        QTRY_VERIFY_WITH_TIMEOUT(bar->accountMenu(), 10000);
        QVERIFY(bar->tutorialButton());
        QCOMPARE(bar->findChild<QLabel *>("appBarAccountName")->text(),
                 QStringLiteral("Ayu Lestari"));
        QFrame *menu = bar->accountMenu()->open();
        // findChild gives nullptr for a missing entry, so the pointer turned into bool says
        // whether "Pengaturan" is offered: to an administrator, not to an ordinary user.
        QCOMPARE(bool(menu->findChild<QAbstractButton *>("popupMenuItem_pengaturan")), settings);
        // An open popup would keep taking the input, so it is closed before the test ends.
        menu->close();
    }

    void topBarWithoutSignInShowsLogin()
    {
        m_window = std::make_unique<SignedInWindow>();
        auto *bar = new AppBarView(false, false);
        QVERIFY(m_window->show(bar));
        // The button appears once the bar has found no sign-in. Checked any earlier, the missing
        // account menu below could simply mean that the bar was not ready.
        QTRY_VERIFY_WITH_TIMEOUT(bar->loginButton(), 10000);
        QVERIFY(!bar->accountMenu());
        bar->loginButton()->click();
        QTRY_COMPARE(m_window->pageNames(), QStringList{LoginRoute::name()});
    }

    void topBarHasNoTutorialOnThePortalPage()
    {
        env().signIn(env().admin());
        m_window = std::make_unique<SignedInWindow>();
        // On the page list before the bar is built, so the bar finds the portal page as the
        // current one.
        AppNavigator::instance().push(AppWebviewDetailRoute(QStringLiteral("http://portal.test"),
                                                            {},
                                                            QStringLiteral("TESSARO"),
                                                            {},
                                                            QStringLiteral("Tessaro")));
        auto *bar = new AppBarView(true, true);
        QVERIFY(m_window->show(bar));
        // The account menu shows that the bar has filled in its signed-in actions; only then does
        // a missing tutorial button mean something.
        QTRY_VERIFY_WITH_TIMEOUT(bar->accountMenu(), 10000);
        QVERIFY(!bar->tutorialButton());
    }

    // The top bar's sign-out finishes on this device even when the backend cannot be reached,
    // unlike the fallback menu's, which keeps the sign-in when it is refused.
    void topBarSignOutWorksWithTheBackendDown()
    {
        env().signIn(env().admin());
        // Saved so that the end of the test can tell clearing the sign-in from clearing the whole
        // store: the version has to survive.
        QCoro::waitFor(store().saveAppVersion(QStringLiteral("1.2.3")));
        // Applies to every call and not just the first, so trying again would not help the
        // sign-out through.
        backend().switches().set("POST", "/logout", FailureSwitch::drop().always());
        GlobalLayout *frame = openFrame(AppDrawerModel::linkage());
        QTRY_VERIFY_WITH_TIMEOUT(frame->appBar()->accountMenu(), 10000);
        // A form left unfinished belongs to the session that ends.
        ContextManager::setCustomContext(true);
        QFrame *menu = frame->appBar()->accountMenu()->open();
        menu->findChild<QAbstractButton *>("popupMenuItem_logout")->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_window->pageNames(), QStringList{LoginRoute::name()}, 10000);
        QVERIFY(!ContextManager::getCustomContext()->value);
        QVERIFY(!store().getAccessToken());
        QCOMPARE(store().getAppVersion(), std::optional<QString>(QStringLiteral("1.2.3")));
        // The failed request must not leave the loading veil lying over the login page.
        QVERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
    }

    // The fallback menu's sign-out clears the sign-in only on the backend's confirmation.
    void fallbackMenuSignOut_data()
    {
        QTest::addColumn<bool>("backendFails");
        QTest::newRow("confirmed") << false;
        QTest::newRow("refused") << true;
    }
    void fallbackMenuSignOut()
    {
        QFETCH(bool, backendFails);
        env().signIn(env().admin());
        if (backendFails)
            backend().switches().set(
                "POST", "/logout", FailureSwitch::jsonError(500, "500000000", "Gagal").always());
        m_window = std::make_unique<SignedInWindow>();
        auto *page = new MainScreen;
        QVERIFY(m_window->show(page));
        // Set beforehand so that both outcomes can be seen on it: a confirmed sign-out clears it,
        // a refused one leaves it.
        ContextManager::setCustomContext(true);
        m_window->window->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == m_window->window.get());
        QVERIFY(page->drawer()->isExpanded());
        // Starts before the click, so the line about the reply cannot be missed.
        TestSupport::LogCapture replies;
        QTest::mouseClick(page->drawer()->tile(QStringLiteral("something")), Qt::LeftButton);
        // Waits for the request to reach the backend. From here on the two rows go different ways.
        QTRY_COMPARE_WITH_TIMEOUT(backend().log().count("POST", "/logout"), 1, 10000);
        if (backendFails) {
            // A refusal changes nothing, so there is no new page to wait for. The test waits for
            // the veil to go and the reply to be read; checked too early, "nothing changed" would
            // hold even if the sign-in were cleared a moment later.
            QTRY_VERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
            // The refusal has been read, and what it set off has run.
            QTRY_VERIFY(ClientReplies::allRead(replies.lines(), 1));
            Settle::events();
            QVERIFY(store().getAccessToken());
            // The user stays on the page where the sign-out was tapped.
            QCOMPARE(m_window->pageNames(), QStringList{DashboardRoute::name()});
            QVERIFY(ContextManager::getCustomContext()->value); // still signed in
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(
                m_window->pageNames(), QStringList{LoginRoute::name()}, 10000);
            QVERIFY(!ContextManager::getCustomContext()->value);
            QVERIFY(!store().getAccessToken());
            QVERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
        }
    }

    void mainScreenIgnoresWebviewItems()
    {
        m_window = std::make_unique<SignedInWindow>();
        auto *page = new MainScreen;
        QVERIFY(m_window->show(page));
        AppDrawer *drawer = page->drawer();
        // The ten top-level items of the fallback menu. Children are not counted, whether their
        // group is open or not.
        QCOMPARE(drawer->items().size(), 10);
        QVERIFY(!drawer->isGroupOpen(QStringLiteral("bprVelmora")));
        QTest::mouseClick(drawer->tile(QStringLiteral("bprVelmora")), Qt::LeftButton);
        QTRY_VERIFY(drawer->isGroupOpen(QStringLiteral("bprVelmora")));
        // Group 3g draws as an ordinary child: its own entries do not show.
        QVERIFY(drawer->tile(QStringLiteral("service_usage")));
        // service_bill exists in the menu but lies a level deeper than the sidebar draws, so it
        // has no tile.
        QVERIFY(!drawer->tile(QStringLiteral("service_bill")));
        QTest::mouseClick(drawer->tile(QStringLiteral("opportunity")), Qt::LeftButton);
        // The entry is marked as chosen even though no page opens: the main screen has no portal
        // view to send the address to.
        QTRY_COMPARE(drawer->activeKey(), std::optional<QString>(QStringLiteral("opportunity")));
        QCOMPARE(m_window->pageNames(), QStringList{DashboardRoute::name()});
        // Other items act as everywhere.
        QTest::mouseClick(drawer->tile(QStringLiteral("linkageRequestPage")), Qt::LeftButton);
        // Only the last page is compared: the new one has to lie on top, whatever is below it.
        QTRY_COMPARE(m_window->pageNames().last(), LinkageSubmissionRoute::name());
    }
};

QTEST_MAIN(TestPageFrame)
#include "tst_page_frame.moc"
