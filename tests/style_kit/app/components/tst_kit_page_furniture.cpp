/*
 * Builds real widgets, reads back their size hints, geometry, colours and state, and sends them
 * mouse clicks through QTest. Each test function, and each row of a data-driven one, gets a fresh
 * PopupTestWindow from init(). Tests that need a parent or a dialog layer take it from m_ui, while
 * the others own their widgets locally. AppNavigator is a singleton that outlives a single test,
 * so whatever a test installs there has to be taken out again in cleanup(). Slots ending in _data
 * supply the rows that the slot of the same name fetches.
 */
#include "style_kit/app/components/animation/app_animated_slide.h"
#include "style_kit/app/components/animation/app_animated_stack.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/app/components/button/app_icon_button.h"
#include "style_kit/app/components/global/error_view.h"
#include "style_kit/app/components/header/app_bar_header.h"
#include "style_kit/app/components/image/app_asset_image.h"
#include "style_kit/app/components/indicator/app_dot_indicator_view.h"
#include "style_kit/app/components/list_item/app_list_tile.h"
#include "style_kit/app/components/loading/app_loading_container.h"
#include "style_kit/app/components/loading/app_single_time_loading.h"
#include "style_kit/app/components/navigation/app_bottom_navigation_bar.h"
#include "style_kit/app/components/tab/app_tab_bar_view.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_theme.h"
#include "support/fake_navigation.h"
#include "support/popup_test_window.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

/*
 * The kit's loaders, animation wrappers and page furniture: sizes that follow
 * a text style, what a hidden page may receive, what "back" closes, and the
 * small edge cases of the list tile, count badge, error page and bars.
 */
class TestKitPageFurniture : public QObject
{
    Q_OBJECT

    std::unique_ptr<PopupTestWindow> m_ui;

private Q_SLOTS:
    // QTest runs this before each test function and again before each data row, so widgets
    // parented to the window never carry over.
    void init() { m_ui = std::make_unique<PopupTestWindow>(); }
    void cleanup()
    {
        // Deletes the window together with any widgets a test parented to it, which is why those
        // tests can create them with a bare new.
        m_ui.reset();
        // The fakes installed by primaryBackClosesWhatHoldsIt() are locals of that function.
        // Clearing both pointers here keeps the next test from reaching objects that no longer
        // exist, and it also runs when a check fails and the test returns early.
        AppNavigator::instance().setRouterHost(nullptr);
        AppNavigator::instance().setSessionValidator(nullptr);
    }

    void loadingContainerIsOneLineHigh_data()
    {
        // The number is an index into both lineHeights and makers in the test, so the rows and the
        // two arrays must keep the same order.
        QTest::addColumn<int>("kind");
        QTest::newRow("label") << 0;
        QTest::newRow("caption") << 1;
        QTest::newRow("badge") << 2;
        QTest::newRow("smallest") << 3;
    }
    void loadingContainerIsOneLineHigh()
    {
        QFETCH(int, kind);
        const AppTextStyle &styles = AppTextStyle::instance();
        const double lineHeights[] = {styles.label().lineHeight(),
                                      styles.caption().lineHeight(),
                                      styles.badge().lineHeight(),
                                      styles.smallest().lineHeight()};
        const double lineHeight = lineHeights[kind];
        using Make = AppLoadingContainer *(*)();
        const Make makers[] = {&AppLoadingContainer::labelText,
                               &AppLoadingContainer::captionText,
                               &AppLoadingContainer::badgeText,
                               &AppLoadingContainer::smallestText};
        std::unique_ptr<AppLoadingContainer> box(makers[kind]());
        // The height is rounded up so that a fractional line still fits: a line height of 16.8
        // would give 17.
        QCOMPARE(box->sizeHint(), QSize(1366, int(std::ceil(lineHeight))));
        QCOMPARE(box->borderRadius(), 8.0);
        // An explicit width and height replace the one-line default: 40 and 30.0 come back as the
        // size hint, although the label style is still passed.
        AppLoadingContainer tall(AppTextStyle::instance().label(), 40, 30.0, 4.0);
        QCOMPARE(tall.sizeHint(), QSize(40, 30));
    }

    void singleTimeLoadingShowsPlaceholderInChildSize()
    {
        auto *child = new QLabel(QStringLiteral("Rp 12.500.000"));
        // A fixed size makes the expected 180 by 40 independent of the font the text is drawn
        // with.
        child->setFixedSize(180, 40);
        AppSingleTimeLoading loading(true, child, 8);
        loading.resize(loading.sizeHint());
        loading.show();
        QCOMPARE(loading.sizeHint(), QSize(180, 40));
        QCOMPARE(loading.placeholder()->geometry(), child->geometry());
        // The child is faded out but keeps its geometry, which is what lets the placeholder be
        // compared with it while loading is true.
        QCOMPARE(loading.childOpacity(), 0.0);
        QCOMPARE(loading.placeholderOpacity(), 1.0);
        QCOMPARE(loading.placeholder()->borderRadius(), 8.0);
    }

    void slideIsAtRestFromTheFirstFrame()
    {
        // The slide is neither shown nor given time to run, so these values come from construction
        // alone: it knows a start offset of (0, -1) yet already rests at (0, 0) with full opacity.
        AppAnimatedSlide slide(new QLabel(QStringLiteral("x")));
        QCOMPARE(slide.startOffset(), QPointF(0, -1));
        QVERIFY(slide.isShown());
        QCOMPARE(slide.currentOffset(), QPointF(0, 0));
        QCOMPARE(slide.currentOpacity(), 1.0);
    }

    void stackLetsOnlyTheSelectedPageTakeInput_data()
    {
        QTest::addColumn<int>("selected");
        QTest::newRow("second page") << 1;
        // With three pages the valid indexes are 0 to 2, so 5 matches no page: the loop then
        // expects each page to head for opacity 0 and scale 0.95 and to refuse input.
        QTest::newRow("no such page") << 5;
    }
    void stackLetsOnlyTheSelectedPageTakeInput()
    {
        QFETCH(int, selected);
        QList<QPushButton *> buttons;
        QList<QWidget *> pages;
        for (int i = 0; i < 3; ++i) {
            buttons << new QPushButton(QStringLiteral("page %1").arg(i));
            pages << buttons.last();
        }
        // The stack starts on page 0, so both rows are real changes of selection. It is a child of
        // the window and is deleted with it.
        auto *stack = new AppAnimatedStack(0, pages, 500, m_ui->window.get());
        stack->setGeometry(m_ui->window->rect());
        stack->show();
        stack->setSelectedIndex(selected);
        // Targets are where the animation is heading, so they can be checked at once. No event
        // loop runs between the switch and these checks, which is what keeps page 0 partly visible
        // for the check after the loop.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(stack->targetOpacity(i), i == selected ? 1.0 : 0.0);
            QCOMPARE(stack->targetScale(i), i == selected ? 1.0 : 0.95);
            QCOMPARE(stack->takesInput(i), i == selected);
        }
        // Right after the switch the old page still shows, yet takes no tap.
        QVERIFY(stack->currentOpacity(0) > 0);
        // childAt() passes over hidden widgets and those transparent for mouse events, so it
        // reports which page a tap at this point would reach, not which one is painted on top.
        QWidget *hit = m_ui->window->childAt(QPoint(50, 50));
        if (selected < 3)
            QCOMPARE(hit, buttons.at(selected));
        else
            QVERIFY(!buttons.contains(hit));
    }

    void primaryBackClosesWhatHoldsIt()
    {
        FakeRouterHost host;
        FakeSessionValidator validator;
        AppNavigator::instance().setRouterHost(&host);
        AppNavigator::instance().setSessionValidator(&validator);
        // Two pages are needed so that the two cases differ: closing the dialog must leave 2, and
        // closing a page must leave 1.
        AppNavigator::instance().replaceAll({DashboardRoute(), DashboardDetailRoute()});

        // On a dialog: the dialog closes, the pages stay.
        AppBarHeader *inDialog = AppBarHeader::primary(QStringLiteral("Detail"));
        m_ui->layer->showDialog(inDialog);
        QTest::mouseClick(inDialog->backButton(), Qt::LeftButton);
        QCOMPARE(m_ui->layer->count(), 0);
        QCOMPARE(host.stackSize(), 2);

        // On a page: the top page closes.
        std::unique_ptr<AppBarHeader> onPage(AppBarHeader::primary(QStringLiteral("Detail")));
        onPage->show();
        QTest::mouseClick(onPage->backButton(), Qt::LeftButton);
        QCOMPARE(host.names(), QStringList{DashboardRoute::name()});

        // A bar built with its own callback runs only that: the counter reaches 1 and the router
        // still holds the single page left by the previous step.
        int backs = 0;
        std::unique_ptr<AppBarHeader> custom(AppBarHeader::white([&backs] { ++backs; }));
        custom->show();
        QTest::mouseClick(custom->backButton(), Qt::LeftButton);
        QCOMPARE(backs, 1);
        QCOMPARE(host.stackSize(), 1);
    }

    void barVariants()
    {
        std::unique_ptr<AppBarHeader> main(AppBarHeader::main());
        QVERIFY(!main->backButton());
        QVERIFY(main->findChild<AppAssetImage *>(QStringLiteral("logo_orvane")));
        QCOMPARE(main->sizeHint().height(), 57);
        // An empty callback still yields a back button, which the colour check below dereferences.
        // Only the main bar is expected to have none.
        std::unique_ptr<AppBarHeader> white(AppBarHeader::white({}));
        QCOMPARE(white->backgroundColor(), QColor(Qt::white));
        QCOMPARE(white->backButton()->resolvedIconColor(), QColor(Qt::black));
        std::unique_ptr<AppBarHeader> primary(AppBarHeader::primary(QStringLiteral("x")));
        QCOMPARE(primary->backgroundColor(), AppTheme::active()->dynamicPrimaryColorDark());
    }

    void listTileWithOnlyATitleFillsTheRow()
    {
        auto *title = AppText::paragraph(QStringLiteral("Judul"));
        // The null and nullopt slots must add nothing to the layout, hence the count of 1 below.
        // An empty placeholder item would narrow the title.
        AppListTile tile({title, nullptr, nullptr, nullptr, std::nullopt, std::nullopt});
        tile.resize(600, tile.sizeHint().height());
        tile.show();
        QCOMPARE(tile.layout()->count(), 1);
        const int sm = 16;
        QCOMPARE(title->geometry().left(), sm);
        // QRect::right() is left + width - 1, so 1 is added to get the true edge: 600 - 16 = 584.
        QCOMPARE(title->geometry().right() + 1, 600 - sm);
    }

    void listTileHeaderCloseDoesNothing()
    {
        auto *tile = AppListTile::header();
        tile->setParent(m_ui->window.get());
        // setParent() hides a widget, so show() has to come after it for the final visibility
        // check to mean anything.
        tile->show();
        auto *close = tile->findChild<AppIconButton *>(QStringLiteral("appListTileCloseButton"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(tile->isVisible());
    }

    void dotIndicatorShowsZero()
    {
        // Zero is a count like any other and is not left blank. A single digit gives equal width
        // and height, while 128 needs a wider shape.
        AppDotIndicatorView zero(0);
        QCOMPARE(zero.text(), QStringLiteral("0"));
        QCOMPARE(zero.sizeHint().width(), zero.sizeHint().height());
        AppDotIndicatorView many(128);
        QVERIFY(many.sizeHint().width() > zero.sizeHint().width());
    }

    void errorViewWithoutPicture()
    {
        ErrorView view(QString(), QStringLiteral("Oops..."), QStringLiteral("Coba lagi."));
        view.resize(800, 600);
        view.show();
        // The image widget is found by name even though it is hidden: an empty path keeps the
        // widget in the tree but blank and not visible.
        auto *picture = view.findChild<AppAssetImage *>(QStringLiteral("errorViewImage"));
        QVERIFY(picture->isBlank());
        QVERIFY(!picture->isVisible());
        auto *title = view.findChild<QLabel *>(QStringLiteral("errorViewTitle"));
        auto *message = view.findChild<QLabel *>(QStringLiteral("errorViewMessage"));
        // The positions exist only after the resize and show above have laid the view out. The
        // order from top to bottom is title, message, button.
        QVERIFY(title->y() < message->y());
        QVERIFY(message->y() < view.okButton()->y());
        QCOMPARE(view.okButton()->text(), QStringLiteral("Ok"));
    }

    void bottomNavigationReportsEveryTap()
    {
        QList<int> taps;
        // Index 2 is already current, so the first click below taps the selected item. It is
        // reported too, giving 2 and then 0.
        AppBottomNavigationBar bar(2, [&taps](int index) { taps << index; });
        bar.resize(800, bar.sizeHint().height());
        bar.show();
        QCOMPARE(AppBottomNavigationBar::items().size(), 4);
        QTest::mouseClick(bar.itemButton(2), Qt::LeftButton);
        QTest::mouseClick(bar.itemButton(0), Qt::LeftButton);
        QCOMPARE(taps, (QList<int>{2, 0}));
        QCOMPARE(bar.currentIndex(), 2); // the caller decides the selection
    }

    void tabTapSwitchesTheController()
    {
        // Declared before the view because the view is given its address: locals are destroyed in
        // reverse order, so the controller outlives it.
        AppTabController controller(3);
        AppTabBarView tabs(
            {{QStringLiteral("Semua"), QStringLiteral("Aktif"), QStringLiteral("Selesai")},
             &controller});
        tabs.resize(600, tabs.sizeHint().height());
        tabs.show();
        // The click goes to the bar itself at the centre of the third tab, so the bar has to work
        // out the tab from the position. The tab rectangle is in floating point and is rounded to
        // a pixel.
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center().toPoint());
        QCOMPARE(controller.index(), 2);
        // Three tabs allow indexes 0 to 2, so 7 is ignored and the index stays at 2 instead of
        // being clamped or wrapped.
        controller.animateTo(7);
        QCOMPARE(controller.index(), 2);
    }
};

// Supplies main(). The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestKitPageFurniture)
#include "tst_kit_page_furniture.moc"
