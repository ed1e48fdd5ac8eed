// The tutorial page against the substitute backend's guides, its cards'
// thumbnails through the shared image loader, and the video dialog with the
// real browser engine (and with one that cannot start).
#include "app/components/internal/webview/web_controller_factory.h"
#include "app/components/internal/youtube_player/youtube_player_popup.h"
#include "app/components/shared/card/tutorial_card.h"
#include "app/components/shared/image/network_image_loader.h"
#include "app/components/shared/image/network_image_view.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/screen/getting_started/app_tutorial_card_services.h"
#include "app/screen/getting_started/getting_started_screen.h"
#include "app/screen/getting_started/getting_started_vm.h"
#include "app/screen/page_frame_seam.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/backend_test_environment.h"
#include "support/component_env.h"
#include "support/fake_navigation.h"
#include "support/fake_web_controller.h"
#include "support/settle.h"
#include "support/tutorial_test_case.h"
#include "system/route/app_navigator.h"
#include "utils/youtube_helper.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// Limit in milliseconds for waits on the embed page, which a real browser engine has to start up
// for and load. The waiting macros return as soon as their condition holds, so the long limit
// costs time only in a failing run.
constexpr int kPageTimeout = 45000;

// Reduces guides to their selection keys, in order, so one comparison covers which topics there
// are and their sequence, and a failure prints readable strings.
QStringList keysOf(const QList<Guide> &guides)
{
    QStringList out;
    for (const Guide &guide : guides)
        out << GettingStartedVM::selectionKey(guide);
    return out;
}

QStringList titlesOf(const QList<Guide> &guides)
{
    QStringList out;
    // A guide without a title adds an empty string instead of being skipped, so the list keeps one
    // entry per guide and its length can be trusted as a count.
    for (const Guide &guide : guides)
        out << guide.title.value_or(QString());
    return out;
}

} // namespace

// Each slot is one test, and a slot ending in _data supplies rows to the slot of the same name.
// GettingStartedVM::guides() is static, so topics loaded in one test would still be there in the
// next. The test bodies do not empty it themselves, yet the failed-fetch tests only hold when they
// start with nothing loaded.
class TstGettingStarted : public TutorialTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void topicsFromTheBackend()
    {
        GettingStartedVM vm;
        // waitFor runs the event loop until the coroutine has finished, so the checks that follow
        // see the loaded state and need no polling.
        QCoro::waitFor(vm.initialize(std::nullopt));
        QVERIFY(!vm.isLoading());
        // The synthetic topic first; a topic without videos is left out.
        QCOMPARE(
            keysOf(GettingStartedVM::guides()),
            (QStringList{"all_tutorials", "main-ktp", "main-slik", "main-manajemen-pengguna"}));
        // The synthetic topic is recognised by its id, while the backend topic further down is
        // checked by guideKey. selectionKey gives one comparable string for both kinds.
        QCOMPARE(vm.selectedGuide()->id, QStringLiteral("all_tutorials"));
        QCOMPARE(vm.selectedGuide()->title,
                 ComponentEnv::copy("getting_started.title_all_tutorial"));
        // Every video of every topic, a shared one twice.
        QCOMPARE(titlesOf(vm.filteredChildren()),
                 (QStringList{"Mengunggah foto KTP",
                              "Membaca hasil analisa",
                              "Mengajukan analisa SLIK",
                              "Membaca hasil analisa",
                              "Menambah pengguna"}));
        // The cache outlives the view model: a second one asks nobody.
        backend().log().clear();
        GettingStartedVM other;
        QCoro::waitFor(other.initialize(QStringLiteral("main-slik")));
        // The log was cleared just before the second view model was made, so a size of 0 means its
        // initialize sent no request and took the topics from the static list.
        QCOMPARE(backend().log().all().size(), 0);
        QCOMPARE(other.selectedGuide()->guideKey, QStringLiteral("main-slik"));
    }

    // Only the key of a listed topic selects it; the other rows fall back to the synthetic topic.
    // The id "10" is refused because that topic has a key of its own, and "main-kosong" because a
    // topic without videos never enters the list.
    void selectionByKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("selected");
        QTest::newRow("topic key") << "main-ktp"
                                   << "main-ktp";
        QTest::newRow("unknown key") << "main-nothing"
                                     << "all_tutorials";
        QTest::newRow("a video's id") << "v-ktp-1"
                                      << "all_tutorials";
        QTest::newRow("topic id when it has a key") << "10"
                                                    << "all_tutorials";
        QTest::newRow("empty topic") << "main-kosong"
                                     << "all_tutorials";
    }
    void selectionByKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, selected);
        GettingStartedVM vm;
        QCoro::waitFor(vm.initialize(key));
        // Dereferencing the selection relies on the fallback: after a successful load some topic
        // is selected, even for an unknown key.
        QCOMPARE(GettingStartedVM::selectionKey(*vm.selectedGuide()), selected);
    }

    // The counts come from the five titles under "all_tutorials". "ANALISA" finds "Membaca hasil
    // analisa" twice, since two topics share that video, and "Mengajukan analisa SLIK" once, which
    // makes 3. "ngguna" occurs only inside "pengguna".
    void searchIgnoresCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("matches");
        QTest::newRow("empty") << "" << 5;
        QTest::newRow("upper case") << "ANALISA" << 3;
        QTest::newRow("inside a word") << "ngguna" << 1;
        QTest::newRow("nothing") << "zzz" << 0;
    }
    void searchIgnoresCase()
    {
        QFETCH(QString, text);
        QFETCH(int, matches);
        GettingStartedVM vm;
        QCoro::waitFor(vm.initialize(std::nullopt));
        vm.searchTutorial(text);
        QCOMPARE(vm.filteredChildren().size(), matches);
    }

    // Starts on the third of four topics, so one step forward reaches the last one and a second
    // step has nowhere to go.
    void nextTopicAndTopicChoice()
    {
        GettingStartedVM vm;
        QCoro::waitFor(vm.initialize(QStringLiteral("main-slik")));
        // The text must be non-empty before the topic changes, otherwise the later check for an
        // empty search would pass without the change having cleared anything.
        vm.searchTutorial(QStringLiteral("x"));
        QCoro::waitFor(vm.selectNextGuide());
        QCOMPARE(GettingStartedVM::selectionKey(*vm.selectedGuide()),
                 QStringLiteral("main-manajemen-pengguna"));
        QCOMPARE(vm.searchText(), QString());
        QTRY_COMPARE(m_router.names(), QStringList{"GettingStartedRoute"});
        QCOMPARE(m_router.pages.last().route.pathParams().value("guideKey").toString(),
                 QStringLiteral("main-manajemen-pengguna"));
        // On the last topic, and on the topic already shown, nothing happens.
        QCoro::waitFor(vm.selectNextGuide());
        QCoro::waitFor(vm.selectParentGuide(*vm.selectedGuide()));
        // Still the single page from the first step, so neither of the two calls above navigated
        // again.
        QCOMPARE(m_router.pages.size(), 1);
    }

    // After a failed fetch there must be no topics and no selection. If the failure were stored as
    // a loaded list, the view model would have nothing to show once the backend recovers.
    void failedFetchLeavesTheCacheEmpty()
    {
        FailureSwitch failure;
        failure.status = 500;
        backend().switches().set("GET", "/cms/getting-started-guide/list", failure);
        GettingStartedVM vm;
        QCoro::waitFor(vm.initialize(std::nullopt));
        QVERIFY(GettingStartedVM::guides().isEmpty());
        QVERIFY(!vm.selectedGuide());
        backend().switches().reset();
        QCoro::waitFor(vm.refreshData(std::nullopt));
        // Four entries: the synthetic topic plus the three backend topics that have videos.
        QCOMPARE(GettingStartedVM::guides().size(), 4);
    }

    void pageListsCardsWithThumbnails()
    {
        GettingStartedVM vm;
        // The screen works on a view model owned by the test. Locals are destroyed in reverse
        // order, so declaring vm first keeps it alive until the screen is gone.
        GettingStartedScreen screen(std::nullopt, &vm);
        screen.resize(1280, 900);
        screen.show();
        // Both conditions are needed, because a load that failed also ends with isLoading false
        // but leaves no selected guide.
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isLoading() && vm.selectedGuide(), 10000);
        // These pointers are a snapshot of the current cards. The search below removes the cards,
        // so the list must not be used after it.
        QList<TutorialCard *> cards = screen.findChildren<TutorialCard *>();
        QCOMPARE(cards.size(), 5);
        QVERIFY(screen.findChild<QWidget *>("gettingStartedSearch")->isVisible());
        // Thumbnails come from the video platform's image host through the shared loader.
        QTRY_VERIFY_WITH_TIMEOUT(
            backend().log().find("GET", "/vi/ktpUpload01/mqdefault.jpg").size() == 1, 10000);
        // A logged request only shows that the picture was asked for. This waits until it has been
        // received, decoded and handed to the card.
        QTRY_VERIFY_WITH_TIMEOUT(!cards.first()->thumbnail()->image().isNull(), 10000);
        QCOMPARE(screen.frame()->args().pageTitle, QStringLiteral("Tutorial"));
        QCOMPARE(screen.frame()->args().drawerItems.size(), 4);
        QVERIFY(screen.frame()->args().onForward);
        // Waits until no card is still loading, so the saved picture does not catch half of the
        // thumbnails in progress. A thumbnail that ended in another state than loading also
        // satisfies this.
        QTRY_VERIFY_WITH_TIMEOUT(std::none_of(cards.cbegin(),
                                              cards.cend(),
                                              [](const TutorialCard *card) {
                                                  return card->thumbnail()->state() ==
                                                         NetworkImageView::State::loading;
                                              }),
                                 10000);
        Settle::all();
        // Saving a pixmap does not create missing folders, so the output folder has to exist
        // before the first save.
        QDir().mkpath(WEB_RENDER_DIR);
        QVERIFY(screen.grab().save(WEB_RENDER_DIR "/tutorials_list.png"));

        // A search that finds nothing shows the not-found picture and text.
        auto *edit = screen.findChild<QWidget *>("gettingStartedSearch")->findChild<QLineEdit *>();
        QVERIFY(edit);
        // Typing into the real line edit, rather than calling searchTutorial, also tests the path
        // from the field to the view model.
        QTest::keyClicks(edit, "zzz");
        QTRY_COMPARE(vm.searchText(), QStringLiteral("zzz"));
        QTRY_VERIFY(screen.findChild<QWidget *>("gettingStartedNotFound")->isVisible());
        QCOMPARE(screen.findChildren<TutorialCard *>().size(), 0);
        QVERIFY(screen.grab().save(WEB_RENDER_DIR "/tutorials_not_found.png"));

        // A topic other than "all_tutorials" has no search field.
        QCoro::waitFor(vm.selectParentGuide(GettingStartedVM::guides().at(1)));
        QTRY_VERIFY(!screen.findChild<QWidget *>("gettingStartedSearch")->isVisible());
        // The topic at index 1 is "main-ktp", which has two videos. The count also shows that
        // "zzz" no longer filters, as it would leave no cards.
        QCOMPARE(screen.findChildren<TutorialCard *>().size(), 2);
    }

    void videoDialogPlaysTheEmbedPage()
    {
        QWidget window;
        window.resize(1400, 900);
        ModalLayer layer(&window);
        window.show();
        auto *popup =
            new YoutubePlayerPopup(QStringLiteral("https://www.youtube.com/watch?v=ktpUpload01"));
        // The address is built on the test backend's base URL, so the engine loads the embed page
        // from there and the request shows up in the log.
        QCOMPARE(popup->embedUrl(),
                 backend().baseUrl() +
                     "embed/ktpUpload01?autoplay=1&controls=1&rel=0&fs=0&enablejsapi=1");
        layer.showDialog(popup);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().find("GET", "/embed/ktpUpload01").size() == 1,
                                 kPageTimeout);
        // A QPointer turns null when its object is deleted, which lets the last line of this test
        // see that closing the dialog destroyed the controller.
        QPointer<WebController> controller = popup->controller();
        // Asks the page itself, again and again, until the dialog's additions are in place: its
        // own fullscreen button exists and the share button is hidden. The button is tested first,
        // so the style lookup is not reached while the button is still absent.
        QTRY_VERIFY_WITH_TIMEOUT(
            QCoro::waitFor(
                controller->evaluate("document.getElementById('custom-fullscreen-btn') !== null && "
                                     "getComputedStyle(document.querySelector('.ytp-share-button'))"
                                     ".display === 'none'"))
                .toBool(),
            kPageTimeout);
        QVERIFY(popup->isReady());
        // The page's own button toggles the dialog's fullscreen; Escape leaves it.
        controller->runScript("document.getElementById('custom-fullscreen-btn').click();");
        QTRY_VERIFY_WITH_TIMEOUT(popup->isFullscreen(), 10000);
        // Escape is sent as an event inside the page, not as a Qt key press, so it is the page's
        // listener that has to report back to the dialog.
        controller->runScript(
            "document.dispatchEvent(new KeyboardEvent('keydown', {key: 'Escape'}));");
        QTRY_VERIFY_WITH_TIMEOUT(!popup->isFullscreen(), 10000);
        Settle::all();
        // The engine paints the page at its new size in its own process, and tells nothing when.
        QTest::qWait(300);
        QVERIFY(window.grab().save(WEB_RENDER_DIR "/video_dialog.png"));
        QVERIFY(layer.closeDialog(popup));
        // Polled because the controller may be deleted in a later turn of the event loop than the
        // close itself.
        QTRY_VERIFY(!controller);
    }

    // The dialog in windows from the smallest up: the player keeps its 16:9
    // and shrinks to what the window leaves, the close cross stays at its
    // top-right corner inside the window, the whole centred with room round
    // it; a window with room shows the player at its full 1088x612.
    void videoDialogFitsTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1024x640") << QSize(1024, 640);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    // Runs once per window size and compares positions in global coordinates. For the aspect
    // check, an exact 16:9 makes width times 9 equal height times 16: 1088x612 gives 9792 on both
    // sides. One pixel of height shifts the second product by 16, hence the tolerance of 16.
    void videoDialogFitsTheWindow()
    {
        QFETCH(QSize, window);
        QWidget frame;
        frame.resize(window);
        ModalLayer layer(&frame);
        frame.show();
        // The positions read below are only meaningful once the window system has really shown the
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        auto *popup =
            new YoutubePlayerPopup(QStringLiteral("https://www.youtube.com/watch?v=ktpUpload01"));
        ModalOptions options;
        options.barrierDismissible = true;
        options.insets = {};
        layer.showDialog(popup, options);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().find("GET", "/embed/ktpUpload01").size() == 1,
                                 kPageTimeout);
        Settle::all();
        // The engine paints the page at its size in its own process, and tells nothing when.
        QTest::qWait(300);
        QDir().mkpath(WEB_RENDER_DIR);
        QVERIFY(frame.grab().save(QStringLiteral(WEB_RENDER_DIR "/video_dialog_%1.png")
                                      .arg(QString::fromLatin1(QTest::currentDataTag()))));
        const QRect inside(frame.mapToGlobal(QPoint(0, 0)), frame.size());
        // A widget's own position is relative to its parent. Mapping to global coordinates makes
        // popup, player and cross comparable with each other and with the window, whatever their
        // parents are.
        const auto at = [](const QWidget *w) {
            return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        };
        auto *player = popup->findChild<QWidget *>(QStringLiteral("videoPlayerArea"));
        auto *close = popup->findChild<QWidget *>(QStringLiteral("videoCloseButton"));
        QVERIFY(player && close && close->isVisible());
        QVERIFY2(inside.contains(at(popup)),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(at(popup).x())
                                .arg(at(popup).y())
                                .arg(popup->width())
                                .arg(popup->height())));
        QVERIFY(inside.contains(at(player)));
        QVERIFY(inside.contains(at(close)));
        // Centred on the page with room round it, never against an edge with
        // its cross over the window's bar.
        const int leftRoom = at(popup).left() - inside.left();
        // QRect::right() is the last column inside the rectangle, so subtracting two right edges
        // gives the true gap. A 900 pixel popup at offset 62 in a 1024 pixel window ends at column
        // 961, and 1023 - 961 is again 62.
        const int rightRoom = inside.right() - at(popup).right();
        const int topRoom = at(popup).top() - inside.top();
        // A difference of one pixel is allowed because an odd amount of spare width cannot be
        // split evenly.
        QVERIFY2(qAbs(leftRoom - rightRoom) <= 1 && std::min(leftRoom, rightRoom) >= 24 &&
                     topRoom >= 24,
                 qPrintable(QStringLiteral("%1 px left, %2 px right, %3 px above")
                                .arg(leftRoom)
                                .arg(rightRoom)
                                .arg(topRoom)));
        QCOMPARE(close->size(), QSize(50, 50));
        // The cross sits just outside the player's top-right corner.
        QCOMPARE(at(close).left(), at(player).right() + 1);
        // The cross starts 40 pixels above the player and is 50 tall, so its lowest 10 pixels lie
        // beside the player's top edge. Together with its width this adds 50 pixels across and 40
        // upwards to the player, the same amounts as in the full-size condition below.
        QCOMPARE(at(close).top(), at(player).top() - 40);
        // 16:9 within a pixel of rounding, never larger than its own size.
        QVERIFY2(qAbs(player->width() * 9 - player->height() * 16) <= 16,
                 qPrintable(QStringLiteral("%1x%2").arg(player->width()).arg(player->height())));
        QVERIFY(player->width() <= YoutubePlayerPopup::playerWidth);
        // The player must have its full size only where player and cross both fit, that is from
        // 1138x652 upwards. The 1024x640 row falls short and skips this check; 1366x768 and
        // 1920x1080 must meet it.
        if (window.width() >= YoutubePlayerPopup::playerWidth + 50 &&
            window.height() >= YoutubePlayerPopup::playerHeight + 40)
            QCOMPARE(player->size(),
                     QSize(YoutubePlayerPopup::playerWidth, YoutubePlayerPopup::playerHeight));
        QVERIFY(layer.closeDialog(popup));
    }

    void videoDialogShowsFailedWhenTheEngineCannotStart()
    {
        // The factory must be replaced before the popup is made, so that the popup receives the
        // fake controller instead of a real engine.
        WebControllerFactory::setFactory([](QObject *parent) -> WebController * {
            auto *controller = new FakeWebController(WebController::State::initializing, parent);
            // The zero timer lets the factory return a controller that is still initializing and
            // reports the failure in a later event loop turn, like an engine that fails while
            // starting. With the controller as context, the callback is dropped if the controller
            // is deleted first.
            QTimer::singleShot(0, controller, [controller] {
                controller->finishInit(WebController::State::failed, QStringLiteral("no engine"));
            });
            return controller;
        });
        QWidget window;
        window.resize(1400, 900);
        ModalLayer layer(&window);
        window.show();
        auto *popup = new YoutubePlayerPopup(QStringLiteral("https://youtu.be/hasilAnalisa"));
        layer.showDialog(popup);
        QTRY_VERIFY(!popup->isReady());
        auto *failed = popup->findChild<QLabel *>("videoFailedText");
        QVERIFY(failed && failed->isVisible());
        QCOMPARE(failed->text(), QStringLiteral("Failed"));
        // The close button must stay visible in the failed state too, so the user can still leave
        // the dialog.
        QVERIFY(popup->findChild<QWidget *>("videoCloseButton")->isVisible());
        QVERIFY(window.grab().save(WEB_RENDER_DIR "/video_dialog_failed.png"));
        // The factory is static and would outlive this test, so the fake is taken out again for
        // the tests that need the real engine.
        WebControllerFactory::setFactory(nullptr);
    }

    // An empty id in a row means that no video id is expected. The rows fix the precedence of an
    // embed path over the v parameter, the short host with the id as its path, and that subdomains
    // count while other hosts do not.
    void videoIds_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("id");
        QTest::newRow("watch") << "https://www.youtube.com/watch?v=abc"
                               << "abc";
        QTest::newRow("embed wins over v") << "https://youtube.com/embed/xyz?v=abc"
                                           << "xyz";
        QTest::newRow("no embed, no v") << "https://www.youtube.com/channel/c"
                                        << "";
        QTest::newRow("short") << "https://youtu.be/short1"
                               << "short1";
        QTest::newRow("short without path") << "https://youtu.be/"
                                            << "";
        QTest::newRow("subdomain") << "https://m.youtube.com/watch?v=mob"
                                   << "mob";
        QTest::newRow("other host") << "https://vimeo.com/watch?v=abc"
                                    << "";
        QTest::newRow("not a link") << "::::"
                                    << "";
    }
    void videoIds()
    {
        QFETCH(QString, link);
        QFETCH(QString, id);
        QCOMPARE(YoutubeHelper::getVideoId(link).value_or(QString()), id);
        // A thumbnail address exists exactly when an id was found. The embed address differs: it
        // is a plain string, and without an id it becomes a blank page.
        QCOMPARE(YoutubeHelper::getThumbnailUrl(link).has_value(), !id.isEmpty());
        if (id.isEmpty())
            QCOMPARE(YoutubeHelper::getEmbedUrl(link), QStringLiteral("about:blank"));
    }

    // Topics that did not load are told with a retry on the page, never an
    // empty tutorial page.
    void failedFetchIsToldOnThePage_data() { addLoadFailureRows(false); }
    // Each row brings a failure and the copy key of the message it should lead to. The test then
    // follows the page through the failure, the retry button and the recovered list.
    void failedFetchIsToldOnThePage()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, text);
        backend().switches().set("GET", "/cms/getting-started-guide/list", failure.always());
        GettingStartedVM vm;
        GettingStartedScreen screen(std::nullopt, &vm);
        screen.resize(1280, 900);
        screen.show();
        // The request count is needed as well, because isLoading could be false before the load
        // has begun, and the check would then pass too early.
        QTRY_VERIFY_WITH_TIMEOUT(
            !vm.isLoading() && backend().log().count("GET", "/cms/getting-started-guide/list") > 0,
            10000);
        auto *panel = screen.findChild<LoadFailurePanel *>("gettingStartedLoadFailure");
        QTRY_VERIFY(panel->isVisible());
        // The row holds a copy key, not the final text. The placeholder is filled with 500 for
        // messages that contain it, and the others pass through the replacement unchanged.
        QCOMPARE(panel->text(), AppCopy::instance().tr(text).replace("{status}", "500"));
        QVERIFY(panel->retryButton()->isVisible());
        // The backend must work again before the click, or the retry would run into the same
        // failure.
        backend().switches().reset();
        panel->retryButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isLoading() && vm.selectedGuide(), 10000);
        QVERIFY(!panel->isVisible());
        // The retry has to fill the page that is already open: the panel disappears and all five
        // cards appear without a new screen being made.
        QCOMPARE(screen.findChildren<TutorialCard *>().size(), 5);
    }
};

// Generates a main function that sets up the application object and runs the slots. As the class
// with Q_OBJECT is defined in a source file, its generated moc code has to be included after it.
QTEST_MAIN(TstGettingStarted)
#include "tst_getting_started.moc"
