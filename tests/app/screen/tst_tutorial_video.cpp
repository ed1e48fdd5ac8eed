// A tutorial view recorded through the app's own services, and the video
// dialog opened from a card in a real window with the real browser engine:
// opened, closed, opened again, and the page under it closed while the
// recording or the player is still loading.
#include "app/components/internal/webview/web_controller_factory.h"
#include "app/components/internal/youtube_player/youtube_player_popup.h"
#include "app/components/shared/card/tutorial_card.h"
#include "app/components/shared/image/network_image_loader.h"
#include "app/components/shared/modal_layer.h"
#include "app/screen/getting_started/app_tutorial_card_services.h"
#include "app/screen/getting_started/getting_started_screen.h"
#include "app/screen/getting_started/getting_started_vm.h"
#include "support/backend_test_environment.h"
#include "support/client_replies.h"
#include "support/component_env.h"
#include "support/fake_navigation.h"
#include "support/settle.h"
#include "support/test_support.h"
#include "support/tutorial_test_case.h"
#include "system/route/app_navigator.h"

#include <QJsonObject>
#include <QPointer>
#include <QTest>

namespace {

// Milliseconds allowed for the browser engine to request the embed page; the other timed waits in
// these tests get 10000.
constexpr int kPageTimeout = 45000;
const QString kActivityPath = QStringLiteral("/log-user/activity/create");

} // namespace

class TstTutorialVideo : public TutorialTestCase
{
    Q_OBJECT

    // The dialogs on the window's layer that are video players.
    static QList<YoutubePlayerPopup *> players(const ModalLayer &layer)
    {
        // The search runs through the layer's parent widget, so it finds a player at whatever
        // depth it hangs under the window. It is made afresh on each call. The pointers are plain
        // ones, so a test that closes a dialog keeps it in a QPointer instead.
        QList<YoutubePlayerPopup *> found;
        for (YoutubePlayerPopup *popup : layer.parentWidget()->findChildren<YoutubePlayerPopup *>())
            found << popup;
        return found;
    }

private Q_SLOTS:
    void recordsAViewThroughTheAppServices_data()
    {
        QTest::addColumn<QString>("collection");
        QTest::newRow("with a collection") << "activity_record.biz-1.activity";
        QTest::newRow("without a collection") << "";
    }
    void recordsAViewThroughTheAppServices()
    {
        QFETCH(QString, collection);
        UserActivityEntry entry;
        entry.collection = collection;
        entry.eventType = TutorialCard::eventName();
        entry.payloadAfter = {
            {QStringLiteral("Video Name"), QStringLiteral("Mengunggah foto KTP")}};
        entry.userId = QStringLiteral("user-1");
        entry.userName = QStringLiteral("Ayu");
        // The result is an optional error text: an empty optional means the view was recorded, and
        // a text is printed as the reason when the check fails.
        const std::optional<QString> failed = QCoro::waitFor(m_cards.logUserActivity(entry));
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
        const QList<RecordedRequest> sent = backend().log().find("POST", kActivityPath);
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = sent.first().json();
        // An empty collection must leave the key out of the body altogether. Sending it as an
        // empty string would fail here in the second row.
        QCOMPARE(body.contains(QStringLiteral("collection")), !collection.isEmpty());
        if (!collection.isEmpty())
            QCOMPARE(body.value(QStringLiteral("collection")).toString(), collection);
        QCOMPARE(body.value(QStringLiteral("event_type")).toString(), TutorialCard::eventName());
        QCOMPARE(body.value(QStringLiteral("payload_after"))
                     .toObject()
                     .value(QStringLiteral("Video Name"))
                     .toString(),
                 QStringLiteral("Mengunggah foto KTP"));
        QCOMPARE(body.value(QStringLiteral("user_name")).toString(), QStringLiteral("Ayu"));
    }

    void cardOpensTheVideoAgainAndSurvivesItsPageClosing()
    {
        QWidget window;
        window.resize(1400, 900);
        ModalLayer layer(&window);
        GettingStartedVM vm;
        // The test deletes the screen itself while the window lives on. Qt takes a deleted child
        // off its parent's list, so the window does not delete it again, and the QPointer turns
        // null.
        QPointer<GettingStartedScreen> screen =
            new GettingStartedScreen(std::nullopt, &vm, &window);
        screen->setGeometry(window.rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isLoading() && vm.selectedGuide(), 10000);
        // Looks the card up again for each click, so no pointer to a card is held between the two
        // openings. It gives null when there are no cards, hence the check before the first click.
        const auto firstCard = [&]() -> TutorialCard * {
            const QList<TutorialCard *> cards = screen->findChildren<TutorialCard *>();
            return cards.isEmpty() ? nullptr : cards.first();
        };
        QVERIFY(firstCard());

        // Open, let the player load, close.
        QTest::mouseClick(firstCard(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(players(layer).size(), 1, 10000);
        // The embed request reaching the backend shows that the player got as far as loading its
        // page, not merely that the dialog appeared.
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().find("GET", "/embed/ktpUpload01").size() == 1,
                                 kPageTimeout);
        QCOMPARE(backend().log().find("POST", kActivityPath).size(), 1);
        QPointer<YoutubePlayerPopup> first = players(layer).first();
        QVERIFY(layer.closeDialog(first));
        // The QPointer clears only when the popup is really destroyed, which may come after
        // closeDialog() has returned, so this check retries.
        QTRY_VERIFY(!first);

        // Open again, and close the page under the player while it loads.
        QTest::mouseClick(firstCard(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(players(layer).size(), 1, 10000);
        QPointer<YoutubePlayerPopup> second = players(layer).first();
        // The player must not depend on the page that opened it. The screen goes while the second
        // player is up, and the checks below want that player to go on loading, stay alive and
        // close normally.
        delete screen.data();
        // The log still holds the first opening's request, so the second one brings the count to
        // 2.
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().find("GET", "/embed/ktpUpload01").size() == 2,
                                 kPageTimeout);
        QVERIFY(second);
        QVERIFY(layer.closeDialog(second));
        QTRY_VERIFY(!second);
        QCOMPARE(backend().log().find("POST", kActivityPath).size(), 2);
    }

    void pageClosedWhileTheViewIsBeingRecorded()
    {
        // The activity log answers late: the page goes before the player would open.
        backend().switches().set("POST", kActivityPath, FailureSwitch::delay(300).always());
        QWidget window;
        window.resize(1400, 900);
        ModalLayer layer(&window);
        GettingStartedVM vm;
        QPointer<GettingStartedScreen> screen =
            new GettingStartedScreen(std::nullopt, &vm, &window);
        screen->setGeometry(window.rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isLoading() && vm.selectedGuide(), 10000);
        QList<TutorialCard *> cards = screen->findChildren<TutorialCard *>();
        QVERIFY(!cards.isEmpty());
        // The capture starts before the click, so that the line for the reply to this click cannot
        // be missed.
        TestSupport::LogCapture replies;
        QTest::mouseClick(cards.first(), Qt::LeftButton);
        // Deleted straight after the click: with the answer held back by 300 ms, the reply arrives
        // when the page is already gone.
        delete screen.data();
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().find("POST", kActivityPath).size() == 1, 10000);
        // Every reply has been read, and what it set off has run: no player opened.
        QTRY_VERIFY(ClientReplies::allRead(replies.lines(), 1));
        // An absence can only be checked once nothing is pending. Without this step the counts
        // below could be zero just because a player had not opened yet.
        Settle::all();
        QCOMPARE(players(layer).size(), 0);
        // Counts every dialog on the layer, so a popup of another kind would fail the test too.
        QCOMPARE(layer.count(), 0);
    }
};

QTEST_MAIN(TstTutorialVideo)
#include "tst_tutorial_video.moc"
