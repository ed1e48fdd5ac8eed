/*
 * Exercises the app, service and tutorial cards and the guide model, with fakes in place of the
 * image loader and the tutorial card's services. Both fakes hold their coroutines at a gate, so a
 * test can stop an answer, look at the card in between and then let it go on. init() installs the
 * fakes, a fixed clock and an empty store before any card is made. cleanup() opens the gates
 * before it removes the fakes, so that no coroutine is left waiting in a deleted object.
 */
#include "support/answer_gate.h"
#include "support/kit_metrics.h"
#include "support/settle.h"
#include "support/test_support.h"

#include "app/components/shared/card/app_card.h"
#include "app/components/shared/card/service_card.h"
#include "app/components/shared/card/tutorial_card.h"
#include "app/components/shared/card/tutorial_card_services.h"
#include "app/components/shared/image/network_image_view.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "style_kit/app/components/image/app_image_loader.h"
#include "style_kit/system/localization/translation_loader.h"
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"
#include "system/services/app_local_storage.h"
#include "utils/app_clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Answers through its gate; addresses ending in "broken" fail.
class FakeLoader : public AppImageLoader
{
public:
    // Open unless a test closes it, so most tests get their image without touching it. The loader
    // is shared by all tests, which is why cleanup() opens the gate again.
    AnswerGate gate;

    // Takes the address by value because the coroutine may be suspended at the gate after the
    // caller's own copy is gone.
    QCoro::Task<QImage> load(QUrl url) override
    {
        co_await gate.wait();
        // A null image is how a failed load is reported. A video with "v=broken" gets the
        // thumbnail address ending in "/broken" and so fails here.
        if (url.path().endsWith(QLatin1String("broken")))
            co_return QImage();
        QImage image(64, 36, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        co_return image;
    }
};

// Records what a tutorial card asks of the app, each call when it is made;
// the recordings answer through the gate, and either may fail.
class FakeServices : public TutorialCardServices
{
public:
    AnswerGate gate;
    // Empty means that the recording succeeds; a text is returned to the card as the reason for
    // the failure.
    std::optional<QString> trackFailure;
    std::optional<QString> logFailure;
    // The calls in the order they were made, which is what the tutorial tests compare to prove the
    // sequence of steps.
    QStringList calls;
    QVariantMap trackedProperties;
    QString trackedEvent;
    QString trackedPage;
    UserActivityEntry loggedEntry;
    QString openedVideo;

    std::optional<QString> thumbnailUrl(const std::optional<QString> &videoUrl) const override
    {
        // Only addresses with a "v=" carry a video id.
        if (!videoUrl || !videoUrl->contains(QLatin1String("v=")))
            return std::nullopt;
        return QStringLiteral("https://thumbs.example/") +
               videoUrl->section(QLatin1String("v="), 1);
    }

    QCoro::Task<std::optional<QString>>
    trackUserEvent(QString eventName, QVariantMap properties, QString pageName) override
    {
        // Noted before the wait, so a test can see that the call was made while its answer is
        // still held at the gate.
        calls << QStringLiteral("track");
        trackedEvent = eventName;
        trackedProperties = properties;
        trackedPage = pageName;
        co_await gate.wait();
        // Read after the wait, so the outcome is the one set when the gate lets the call through.
        co_return trackFailure;
    }

    QCoro::Task<std::optional<QString>> logUserActivity(UserActivityEntry entry) override
    {
        calls << QStringLiteral("log");
        loggedEntry = entry;
        co_await gate.wait();
        co_return logFailure;
    }

    // Not a coroutine and not gated: opening the player is the last step, and nothing waits for an
    // answer from it.
    void openVideoPlayer(QWidget *, const QString &videoUrl) override
    {
        calls << QStringLiteral("play");
        openedVideo = videoUrl;
    }
};

// Builds a guide with a fixed title, which the tutorial tests expect back as "Video Name". Passing
// std::nullopt for the address gives a guide without a video.
Guide guide(std::optional<QString> videoUrl,
            std::optional<QString> description = QStringLiteral("d"))
{
    Guide g;
    g.title = QStringLiteral("Cara mengunggah laporan");
    g.description = std::move(description);
    g.videoUrl = std::move(videoUrl);
    return g;
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, so each row starts with new services,
// an empty store and the same fixed time.
class TestCards : public QObject
{
    Q_OBJECT

    std::unique_ptr<TranslationLoader> m_translations;
    DotEnv m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
    FakeLoader m_loader;
    // Owned by this class: init() creates it, and cleanup() uninstalls it and then deletes it.
    FakeServices *m_services = nullptr;

    // Waits for the asynchronous instance; init() has to have configured the paths first.
    AppLocalStorage *storage() { return QCoro::waitFor(AppLocalStorage::instance()); }

private Q_SLOTS:
    void initTestCase()
    {
        m_translations = std::make_unique<TranslationLoader>();
        // The expected texts, such as "Terhubung" and "Lihat Detail", are Indonesian, so a failed
        // language change ends the run here instead of in every comparison.
        QVERIFY(m_translations->changeLanguage(QStringLiteral("id")));
        m_settings.loadFromData("BASE_URL=http://localhost/\n");
        AppEnvironment::instance().setReader(&m_settings);
    }

    void cleanupTestCase() { AppEnvironment::instance().setReader(nullptr); }

    void init()
    {
        // Exact card sizes such as 420 x 196 are compared below, so the metrics are set to fixed
        // values before any card exists.
        KitMetrics::use({1366, 768});
        AppImageLoader::install(&m_loader);
        m_services = new FakeServices;
        TutorialCardServices::install(m_services);
        m_dir = std::make_unique<QTemporaryDir>();
        // Resetting comes before configuring, so the new paths apply to a new store and nothing
        // saved by an earlier test shows through.
        AppLocalStorage::resetForTests();
        AppLocalStorage::configure(m_dir->filePath("prefs.json"), m_dir->filePath("prefs.key"));
        // The time goes into the recorded properties, where this moment appears as
        // "2026-03-05T10:20:30.400", milliseconds included.
        AppClock::setSource([] { return QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30, 400)); });
    }

    void cleanup()
    {
        AppClock::setSource(nullptr);
        AppLocalStorage::resetForTests();
        // Nothing waits on a fake that is about to go.
        m_services->gate.open();
        m_loader.gate.open();
        // Uninstalled before it is deleted, so the installed pointer does not outlive the object.
        TutorialCardServices::install(nullptr);
        delete m_services;
        AppImageLoader::install(nullptr);
        KitMetrics::reset();
    }

    void appCardBadge_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("textColor");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("border");
        QTest::newRow("connected") << true << "Terhubung" << QColor(0xFF2C9138)
                                   << QColor(0xFFEBF9ED) << QColor(0xFFC9F9CE);
        QTest::newRow("not connected") << false << "Belum Terhubung" << QColor(0xFF616469)
                                       << QColor(0xFFF0F2F4) << QColor(0xFFE0E0E0);
    }

    void appCardBadge()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        QFETCH(QColor, textColor);
        QFETCH(QColor, background);
        QFETCH(QColor, border);
        AppCardData data;
        data.isEnabled = enabled;
        // Logo and description are left empty because the badge depends on the data's isEnabled
        // alone in this test.
        AppCard card(QString(), QString(), data, [] {});
        const BadgeParams &badge = card.badge()->params();
        QCOMPARE(badge.text, text);
        QCOMPARE(badge.colors.text, textColor);
        QCOMPARE(badge.colors.background, background);
        QCOMPARE(badge.colors.border, border);
        // The weight is the same for both states, so it is checked here and has no column of its
        // own.
        QCOMPARE(badge.fontWeight, 600);
    }

    void appCardTapAndLogo()
    {
        int taps = 0;
        AppCardData data;
        data.appName = QStringLiteral("Analisa SLIK");
        m_loader.gate.close(); // the logo arrives when the test says so
        AppCard card(QStringLiteral("https://logos.example/slik.svg"),
                     QStringLiteral("Ringkas <b>laporan</b> SLIK"),
                     data,
                     [&] { ++taps; });
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(card.size(), QSize(420, 196));
        QVERIFY(card.logo()->isSpinning());
        // The same pointer is used again after the logo has loaded, so the card must hide its
        // spinner and not delete it.
        auto *spinner = card.logo()->findChild<TcircularProgressIndicator *>();
        QVERIFY(spinner && spinner->isVisible());
        // Exactly one load waits at the gate, so the card asked for its logo once.
        QCOMPARE(m_loader.gate.waitingCount(), 1);
        m_loader.gate.open();
        // Opening the gate resumes the load through the event loop, so the state is polled.
        QTRY_COMPARE(card.logo()->state(), NetworkImageView::State::loaded);
        QVERIFY(!card.logo()->isSpinning());
        QVERIFY(!spinner->isVisible());
        // The description is text, never markup of its own; the link follows it.
        QVERIFY(card.paragraph()->text().contains("Ringkas &lt;b&gt;laporan&lt;/b&gt; SLIK "));
        // The link's words are held together: they never part at a line's end.
        QVERIFY(
            card.paragraph()->text().contains(QStringLiteral("Lihat") + QChar::Nbsp + "Detail"));

        // A tap on the description or the logo is a tap on the card.
        QTest::mouseClick(&card, Qt::LeftButton, {}, card.paragraph()->mapTo(&card, QPoint(2, 2)));
        // mapTo turns the logo's point (2, 2) into the card's coordinates. The count of two
        // afterwards covers both clicks, one tap for each.
        QTest::mouseClick(&card, Qt::LeftButton, {}, card.logo()->mapTo(&card, QPoint(2, 2)));
        QCOMPARE(taps, 2);

        // A logo that cannot be had leaves the spinner.
        AppCard broken(QStringLiteral("https://logos.example/broken"), QString(), data, [] {});
        // The gate is open by now, so this load ends at once with a null image. The failed state
        // keeps the spinner, whereas the loaded one hides it.
        QTRY_COMPARE(broken.logo()->state(), NetworkImageView::State::failed);
        QVERIFY(broken.logo()->isSpinning());
    }

    void serviceCardTapsOnce_data()
    {
        QTest::addColumn<ServiceCardType>("type");
        QTest::newRow("main") << ServiceCardType::main;
        QTest::newRow("secondary") << ServiceCardType::secondary;
        QTest::newRow("services") << ServiceCardType::services;
    }

    // Clicks near the top and near the bottom of the card, then uses the keyboard; each of the
    // three must count as one tap.
    void serviceCardTapsOnce()
    {
        QFETCH(ServiceCardType, type);
        int taps = 0;
        ServiceCard card(new QLabel(QStringLiteral("Logo")),
                         QStringLiteral("Deskripsi layanan"),
                         type,
                         [&] { ++taps; });
        // The height follows the card's own size hint, so the second click, 20 pixels above the
        // bottom edge, stays inside for every card type.
        card.resize(500, card.sizeHint().height());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(30, 30));
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(250, card.height() - 20));
        QCOMPARE(taps, 2);
        // One stop for the keys, the card itself: nothing inside it takes Tab.
        QVERIFY(card.focusPolicy() & Qt::TabFocus);
        // The search covers nested children as well, so a focusable button deep inside the card
        // would be caught and named in the failure.
        for (const QWidget *part : card.findChildren<QWidget *>())
            QVERIFY2(!(part->focusPolicy() & Qt::TabFocus), qPrintable(part->objectName()));
        card.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&card, Qt::Key_Space);
        QCOMPARE(taps, 3);
    }

    void tutorialThumbnail_data()
    {
        QTest::addColumn<std::optional<QString>>("video");
        QTest::addColumn<NetworkImageView::State>("state");
        QTest::addColumn<bool>("play");
        using S = std::optional<QString>;
        // An absent and an empty address both count as no video: no thumbnail and no play mark.
        QTest::newRow("no video") << S() << NetworkImageView::State::missing << false;
        QTest::newRow("empty video") << S("") << NetworkImageView::State::missing << false;
        // An address without a readable video id: no thumbnail, but it still plays.
        QTest::newRow("no video id")
            << S("https://video.example/about") << NetworkImageView::State::missing << true;
        QTest::newRow("thumbnail")
            << S("https://video.example/watch?v=abc") << NetworkImageView::State::loaded << true;
        // A thumbnail that cannot be loaded does not take the play mark away, since the video
        // itself may still play.
        QTest::newRow("thumbnail fails")
            << S("https://video.example/watch?v=broken") << NetworkImageView::State::failed << true;
    }

    void tutorialThumbnail()
    {
        QFETCH(std::optional<QString>, video);
        QFETCH(NetworkImageView::State, state);
        QFETCH(bool, play);
        // The card is not shown in this test, so the thumbnail has to start loading without
        // waiting for the card to become visible.
        TutorialCard card(guide(video));
        QTRY_COMPARE(card.thumbnail()->state(), state);
        QCOMPARE(card.showsPlayMark(), play);
        // The size is the same in every row, so a missing or failed thumbnail must not shrink the
        // card.
        QCOMPARE(card.size(), QSize(250, 280));
    }

    void tutorialWithoutVideoIgnoresTaps()
    {
        TutorialCard card(guide(std::nullopt));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QTest::mouseClick(&card, Qt::LeftButton);
        // Lets pending events run first, so that a call made late would already be in the list
        // when it is checked.
        Settle::events();
        QVERIFY(m_services->calls.isEmpty());
    }

    void tutorialTapRecordsThenPlays()
    {
        // The stored id ends up in the collection name, as "activity_record.BPR01.activity", and
        // the stored user name in the log entry.
        QCoro::waitFor(storage()->saveBizId(QStringLiteral("BPR01")));
        QCoro::waitFor(storage()->saveUserName(QStringLiteral("Sari")));
        TutorialCard card(guide(QStringLiteral("https://video.example/about")));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // One step at a time: the activity log waits for the analytics
        // answer, the video for both.
        m_services->gate.close();
        QTest::mouseClick(&card, Qt::LeftButton);
        QTRY_COMPARE(m_services->calls, QStringList{"track"});
        // Lets the waiting analytics call go and leaves the gate closed, so the log call stops
        // there in turn. Steps started together would already have given a longer list.
        m_services->gate.release();
        QTRY_COMPARE(m_services->calls, (QStringList{"track", "log"}));
        m_services->gate.release();
        QTRY_COMPARE(m_services->calls, (QStringList{"track", "log", "play"}));

        // One map serves for both recordings: the analytics event and the log entry's payloadAfter
        // must carry the same name and time.
        const QVariantMap properties{{"Video Name", "Cara mengunggah laporan"},
                                     {"Date", "2026-03-05T10:20:30.400"}};
        QCOMPARE(m_services->trackedEvent, "View Video");
        QCOMPARE(m_services->trackedPage, "Halaman Getting Started");
        QCOMPARE(m_services->trackedProperties, properties);
        const UserActivityEntry &entry = m_services->loggedEntry;
        QCOMPARE(entry.collection, "activity_record.BPR01.activity");
        QCOMPARE(entry.eventType, "View Video");
        QCOMPARE(entry.payloadAfter, properties);
        QVERIFY(entry.payloadBefore.isEmpty());
        // No user id was stored.
        QCOMPARE(entry.userId, "N/A");
        QCOMPARE(entry.userName, "Sari");
        // The address is passed on unchanged, and this one has no video id, so playing does not
        // depend on a thumbnail.
        QCOMPARE(m_services->openedVideo, "https://video.example/about");
    }

    void tutorialRecordingFailures_data()
    {
        QTest::addColumn<bool>("trackFails");
        QTest::addColumn<QStringList>("calls");
        // When the analytics call fails the activity log is skipped, but the video still opens. A
        // failure of the log itself comes after both recordings were tried.
        QTest::newRow("analytics fails") << true << QStringList{"track", "play"};
        QTest::newRow("activity log fails") << false << QStringList{"track", "log", "play"};
    }

    // A failed recording is logged and the video still opens.
    void tutorialRecordingFailures()
    {
        QFETCH(bool, trackFails);
        QFETCH(QStringList, calls);
        // Created before the card, so it is already listening when the click leads to the warning.
        TestSupport::LogCapture log;
        if (trackFails)
            m_services->trackFailure = QStringLiteral("analytics offline");
        else
            m_services->logFailure = QStringLiteral("HTTP 500");
        TutorialCard card(guide(QStringLiteral("https://video.example/watch?v=abc")));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QTest::mouseClick(&card, Qt::LeftButton);
        QTRY_COMPARE(m_services->calls, calls);
        const QString expected = trackFails ? "err: analytics offline" : "err: HTTP 500";
        // Read without polling, so the line has to be there by the time the calls are complete. On
        // failure the whole captured log is printed.
        QVERIFY2(log.lines().join('\n').contains(expected), qPrintable(log.lines().join('\n')));
    }

    void tutorialHover()
    {
        TutorialCard card(guide(QStringLiteral("https://video.example/watch?v=abc")));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // The enter event is sent by hand with local, scene and global positions, so the result
        // does not depend on where the real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&card, &enter);
        QVERIFY(card.isHovered());
        QCOMPARE(card.borderColor(), QColor(0xFF1B658C));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&card, &leave);
        QVERIFY(!card.isHovered());
        QCOMPARE(card.borderColor(), QColor(0xFFE0E4E8));
    }

    // Decodes a guide with a child, encodes it back, and then tries three inputs with wrong types.
    void guideModel()
    {
        QString error;
        const auto decoded = Guide::fromJson(
            QJsonDocument::fromJson("{\"id\": 7, \"title\": \"A\", \"description\": null, "
                                    "\"videoUrl\": \"https://v\", \"guideKey\": \"k\", "
                                    "\"children\": [{\"id\": \"c1\", \"title\": \"B\"}]}")
                .object(),
            &error);
        QVERIFY2(decoded, qPrintable(error));
        // The JSON holds the number 7 while the child uses a text id; the number is accepted and
        // kept as the text "7".
        QCOMPARE(decoded->id, "7");
        QCOMPARE(decoded->description, std::nullopt);
        QCOMPARE(decoded->children.size(), 1);
        QCOMPARE(decoded->children.first().title, "B");
        // Encoding and decoding again must give an equal guide, so toJson() has to keep the
        // children and the absent description.
        QCOMPARE(Guide::fromJson(decoded->toJson()), decoded);

        // A wrong type is refused rather than converted, and the error names the field. A number
        // for the title fails, although a number for the id was accepted above.
        QVERIFY(!Guide::fromJson(QJsonObject{{"title", 3}}, &error));
        QVERIFY(error.contains("title"));
        QVERIFY(!Guide::fromJson(QJsonObject{{"children", "x"}}, &error));
        // The list itself is valid here but its element is a number, so the refusal has to come
        // from decoding the child.
        QVERIFY(!Guide::fromJson(QJsonObject{{"children", QJsonArray{1}}}, &error));
    }
};

// Creates the application object that widgets need and runs the slots. The .moc include after it
// supplies the meta-object code for a Q_OBJECT class defined in a source file.
QTEST_MAIN(TestCards)
#include "tst_cards.moc"
