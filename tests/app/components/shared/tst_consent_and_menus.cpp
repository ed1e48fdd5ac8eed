/*
 * Drives the consent letter, its HTML page, the collapsible guide, the popup menu and the status
 * indicator, mostly through simulated mouse clicks and key presses, and compares what they show
 * and report. Tests that need input put a widget in a Host, or lay a ModalLayer over the Host's
 * window, and check ready() before acting. Results come back through callbacks that write to local
 * lists and counters, so those locals must still exist whenever a callback can fire. The functions
 * ending in _data supply rows that the test of the same name fetches with QFETCH. State that
 * changes through the event loop is polled with the QTRY macros, while plain comparisons require
 * the change to have happened already.
 */
#include "support/component_env.h"

#include "app/components/shared/consent_letter/collapsible_guide.h"
#include "app/components/shared/consent_letter/consent_letter.h"
#include "app/components/shared/consent_letter/safe_html_view.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/status_indicator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QVariantAnimation>

using ComponentEnv::Host;

namespace {

// Builds count letters numbered from 1 in their texts, so documents(2, ...) holds "Dokumen 1" and
// "Dokumen 2" at indexes 0 and 1. Each letter keeps the raw downloads pointer, so the list must
// outlive whatever can still call onDownload. A count of 0 gives an empty list.
QList<ConsentLetterContent> documents(int count, QStringList *downloads)
{
    QList<ConsentLetterContent> list;
    for (int i = 0; i < count; ++i) {
        ConsentLetterContent c;
        // Every index after 0 gets the same title, so only counts up to 2 produce distinct tabs.
        c.tabTitle = i == 0 ? QStringLiteral("S&K Partner") : QStringLiteral("Ketentuan Biaya");
        c.htmlContent = QStringLiteral("<h3>Dokumen %1</h3><p>Isi dokumen.</p>").arg(i + 1);
        c.checkboxText = QStringLiteral("Saya menyetujui <b>Dokumen %1</b>").arg(i + 1);
        c.downloadText = QStringLiteral("Unduh dokumen %1").arg(i + 1);
        // i is captured by value because the callback runs long after the loop has ended; the
        // letter at index 1 appends "2".
        c.onDownload = [downloads, i] { *downloads << QString::number(i + 1); };
        list << c;
    }
    return list;
}

// Clicks the centre of the box itself, not of the whole checkbox row with its text. It toggles: a
// second call on the same checkbox takes the agreement back, which submitFollowsTheAgreements
// relies on.
void tick(CustomCheckbox *box)
{
    QTest::mouseClick(box->box(), Qt::LeftButton);
}

} // namespace

class TestConsentAndMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the shared environment is in place before
    // any widget is made.
    void initTestCase() { ComponentEnv::init(); }

    // Feeds in a page that mixes two ordinary paragraphs with scripts, a style sheet, images and a
    // link. The paragraphs must survive as text, the script bodies must not, and the resource
    // requests must be turned down and recorded.
    void serverHtmlRunsAndFetchesNothing()
    {
        SafeHtmlView view;
        // The script tag appears in lower and in upper case, so a filter that matched only one
        // spelling would leave "injected" or "alert" in the text checked below.
        view.setDocumentHtml(QStringLiteral(
            "<html><head><link rel='stylesheet' href='https://evil.example/s.css'>"
            "<script>document.write('injected')</script></head>"
            "<body><p>Pasal 1. Ketentuan umum.</p>"
            "<img src='https://tracker.example/pixel.png'>"
            "<img src='file:///etc/passwd'>"
            "<p style=\"background-image: url('http://evil.example/bg.png')\">Pasal 2.</p>"
            "<SCRIPT type='text/javascript'>alert(1)</SCRIPT>"
            "<a href='https://phish.example'>tautan</a></body></html>"));
        const QString text = view.toPlainText();
        QVERIFY(text.contains(QStringLiteral("Pasal 1. Ketentuan umum.")));
        QVERIFY(text.contains(QStringLiteral("Pasal 2.")));
        QVERIFY(!text.contains(QStringLiteral("injected")));
        QVERIFY(!text.contains(QStringLiteral("alert")));
        QVERIFY(!text.contains(QStringLiteral("document.write")));
        // Whatever was asked for from outside was refused, nothing was loaded.
        view.resize(400, 300);
        // Rendering into a pixmap forces layout and painting without showing a window, so images
        // that are only requested at that stage have been asked for before the refusals are read.
        view.grab();
        QVERIFY(
            view.refusedResources().contains(QStringLiteral("https://tracker.example/pixel.png")));
        QVERIFY(view.refusedResources().contains(QStringLiteral("file:///etc/passwd")));
        QVERIFY(!view.openExternalLinks());
        QVERIFY(!view.openLinks());
        // This address is not in the page above, so the refusal is shown to apply to a direct
        // request as well, not just to what the document happened to contain.
        const QVariant refused =
            view.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://x/y.png")));
        QCOMPARE(refused.value<QImage>().size(),
                 QSize(1, 1)); // an empty picture, not the remote one
        // The two kinds are refused differently: an image request gets a valid 1x1 picture, a
        // style sheet request gets an invalid QVariant.
        QCOMPARE(view.loadResource(QTextDocument::StyleSheetResource,
                                   QUrl(QStringLiteral("https://evil.example/s.css"))),
                 QVariant());
        // The app's own resources still load.
        QVERIFY(view.loadResource(QTextDocument::ImageResource,
                                  QUrl(QStringLiteral("qrc:/assets/images/default_no_image.png")))
                    .isValid());
    }

    void submitFollowsTheAgreements_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("no documents") << 0;
        QTest::newRow("one document") << 1;
        QTest::newRow("two documents") << 2;
    }

    // Ticks the agreements one by one and expects submitting to become possible only after the
    // last. With two documents the button is still disabled after the first tick and enabled after
    // the second; unticking either would break the condition again, which the end of the test
    // tries with the first.
    void submitFollowsTheAgreements()
    {
        QFETCH(int, count);
        QStringList downloads;
        int submits = 0;
        auto *letter = new ConsentLetter(QStringLiteral("Surat Persetujuan"),
                                         documents(count, &downloads),
                                         QStringLiteral("Hubungkan"),
                                         [&] { ++submits; });
        Host host(letter, {760, 900});
        QVERIFY(host.ready());
        // The optional parts are null pointers when absent: tabs exist from two documents up, the
        // download link from one up. Code using these getters has to allow for null.
        QCOMPARE(letter->tabBar() != nullptr, count >= 2);
        QCOMPARE(letter->downloadLink() != nullptr, count >= 1);
        QCOMPARE(letter->checkboxes().size(), count);
        QVERIFY(letter->isSubmitDisabled());
        QVERIFY(!letter->submitButton()->isEnabled());

        for (int i = 0; i < count; ++i) {
            QVERIFY(letter->isSubmitDisabled());
            tick(letter->checkboxes().at(i));
        }
        // With no documents the loop above does not run and submitting must stay disabled: an
        // empty set of agreements does not count as agreed.
        QCOMPARE(letter->isSubmitDisabled(), count == 0);
        // The rest needs an enabled button and a checkbox at index 0, and the empty letter has
        // neither.
        if (count == 0)
            return;
        QTest::mouseClick(letter->submitButton(), Qt::LeftButton);
        QCOMPARE(submits, 1);
        // Unticking one disables it again.
        tick(letter->checkboxes().at(0));
        QVERIFY(letter->isSubmitDisabled());
        // A disabled button does not emit a click, so the counter has to stay at 1.
        QTest::mouseClick(letter->submitButton(), Qt::LeftButton);
        QCOMPARE(submits, 1);
    }

    // Uses the download link once on each tab. The recorded order "1", "2" shows that both the
    // caption and the action of the one link follow the current tab.
    void tabsChangeTheDownloadLink()
    {
        QStringList downloads;
        auto *letter = new ConsentLetter(
            QStringLiteral("Surat"), documents(2, &downloads), QStringLiteral("Kirim"), nullptr);
        Host host(letter, {760, 900});
        QVERIFY(host.ready());
        QCOMPARE(letter->downloadLink()->text(), QStringLiteral("Unduh dokumen 1"));
        QTest::mouseClick(letter->downloadLink(), Qt::LeftButton);
        // Tab object names count from 0, so consentLetterTab_1 is the second document.
        QTest::mouseClick(
            letter->findChild<QAbstractButton *>(QStringLiteral("consentLetterTab_1")),
            Qt::LeftButton);
        QCOMPARE(letter->currentIndex(), 1);
        QCOMPARE(letter->downloadLink()->text(), QStringLiteral("Unduh dokumen 2"));
        QTest::mouseClick(letter->downloadLink(), Qt::LeftButton);
        QCOMPARE(downloads, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QVERIFY(letter->pages().at(1)->toPlainText().contains(QStringLiteral("Dokumen 2")));
    }

    // The back button must take the letter off the layer without calling the submit callback. The
    // count is compared straight after the click, so the removal may not be put off to a later
    // event.
    void backClosesTheDialog()
    {
        auto *page = new QWidget;
        Host host(page, {900, 900});
        QVERIFY(host.ready());
        int submits = 0;
        QStringList downloads;
        auto *letter = new ConsentLetter(QStringLiteral("Surat"),
                                         documents(1, &downloads),
                                         QStringLiteral("Kirim"),
                                         [&] { ++submits; });
        auto *layer = new ModalLayer(host.window());
        ModalOptions transparent;
        transparent.insets = {};
        layer->showDialog(letter, transparent);
        QCOMPARE(layer->topDialog(), letter);
        QTest::mouseClick(letter->backButton(), Qt::LeftButton);
        QCOMPARE(layer->count(), 0);
        QCOMPARE(submits, 0);
    }

    // A letter longer than its area is read by keyboard: Tab reaches it
    // (ringed), the arrows, PageDown and End scroll it, and Tab goes on to
    // the agreement; alone in its window (Qt's chain) and in a popup, whose
    // Tab walks its controls in reading order.
    void letterScrollsByKeyboard_data()
    {
        QTest::addColumn<bool>("inPopup");
        QTest::newRow("alone") << false;
        QTest::newRow("in a popup") << true;
    }
    // Runs the same key sequence in both settings: from the download link into the page, through
    // the scrolling keys, then out to the agreement. Every step depends on the focus and scroll
    // position left by the one before.
    void letterScrollsByKeyboard()
    {
        QFETCH(bool, inPopup);
        QStringList downloads;
        QList<ConsentLetterContent> contents = documents(1, &downloads);
        QString longText;
        // Eighty paragraphs make the page taller than its area. The check on bar->maximum()
        // further down confirms it, since without a scroll range the key checks would mean
        // nothing.
        for (int i = 1; i <= 80; ++i)
            longText += QStringLiteral("<p>Pasal %1. Isi perjanjian.</p>").arg(i);
        contents[0].htmlContent = longText;
        auto *letter =
            new ConsentLetter(QStringLiteral("Surat"), contents, QStringLiteral("Kirim"), nullptr);
        // In the popup case the Host gets an empty widget and the letter goes on the layer over
        // it; otherwise the letter itself fills the Host. Either way host.window() is the window
        // that receives the keys.
        Host host(inPopup ? new QWidget : letter, {760, 900});
        QVERIFY(host.ready());
        if (inPopup) {
            auto *layer = new ModalLayer(host.window());
            layer->showDialog(letter, ModalOptions());
            QTRY_VERIFY(letter->isVisible());
        }
        SafeHtmlView *page = letter->pages().at(0);
        auto *ring = letter->findChild<QWidget *>(QStringLiteral("consentLetterFocusRing"));
        QVERIFY(ring);
        QScrollBar *bar = page->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);

        // The download link is the stop just before the page, so a single Tab from here has to
        // land on the page.
        letter->downloadLink()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(letter->downloadLink()->hasFocus());
        // Keys go to the window, not to a widget, so they reach whatever holds the focus. Sent
        // straight to the page, they could scroll it even if Tab had never got there.
        QTest::keyClick(host.window()->windowHandle(), Qt::Key_Tab);
        QVERIFY(page->hasFocus());
        QTRY_VERIFY(ring->isVisible());
        // The ring must fill its parent exactly, and mapped to window coordinates it must lie
        // wholly inside the window, or part of it would be cut off.
        QCOMPARE(ring->geometry(), ring->parentWidget()->rect());
        QVERIFY(host.window()->rect().contains(
            QRect(ring->mapTo(host.window(), QPoint()), ring->size())));

        QTest::keyClick(host.window()->windowHandle(), Qt::Key_Down);
        // Remembered so that PageDown has to move further than the arrow did, not merely away from
        // the top.
        const int afterDown = bar->value();
        QVERIFY(afterDown > 0);
        QTest::keyClick(host.window()->windowHandle(), Qt::Key_PageDown);
        QVERIFY(bar->value() > afterDown);
        QTest::keyClick(host.window()->windowHandle(), Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(host.window()->windowHandle(), Qt::Key_PageUp);
        QVERIFY(bar->value() < bar->maximum());
        QTest::keyClick(host.window()->windowHandle(), Qt::Key_Home);
        QCOMPARE(bar->value(), 0);

        QTest::keyClick(host.window()->windowHandle(), Qt::Key_Tab);
        QVERIFY(!page->hasFocus());
        // The focus may sit on the checkbox or on a child inside it. isAncestorOf() is false for
        // the widget itself, hence the second comparison.
        QVERIFY(letter->checkboxes().at(0)->isAncestorOf(QApplication::focusWidget()) ||
                letter->checkboxes().at(0) == QApplication::focusWidget());
        QTRY_VERIFY(!ring->isVisible());
    }

    // The documents keep their full height where the window has room; in the
    // smallest window they give way so nothing below is drawn over them.
    void shortWindowsShrinkOnlyTheDocuments_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("fullHeight");
        QTest::newRow("1366x768") << QSize(1366, 768) << true;
        QTest::newRow("1024x640") << QSize(1024, 640) << false;
    }
    // Shows the two-document letter on a layer in each window size and compares geometry.
    // Rectangles are mapped to the card first, because positions relative to different parents
    // cannot be compared.
    void shortWindowsShrinkOnlyTheDocuments()
    {
        QFETCH(QSize, window);
        QFETCH(bool, fullHeight);
        Host host(new QWidget, window);
        QVERIFY(host.ready());
        QStringList downloads;
        auto *letter = new ConsentLetter(
            QStringLiteral("Surat"), documents(2, &downloads), QStringLiteral("Kirim"), nullptr);
        auto *layer = new ModalLayer(host.window());
        layer->showDialog(letter, ModalOptions());
        // Layout changes are posted as events. Delivering the pending ones for all objects settles
        // the sizes before they are measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        const auto *area = letter->findChild<QWidget *>(QStringLiteral("consentLetterDocuments"));
        const auto *card = letter->findChild<QWidget *>(QStringLiteral("consentLetterCard"));
        QVERIFY(area && card);
        // 320 is the full height. The comparison works both ways: the 1366x768 window must give
        // exactly 320, and the 1024x640 one must give something else, though never under 120.
        QCOMPARE(area->height() == 320, fullHeight);
        QVERIFY(area->height() >= 120);
        const QRect areaBox(area->mapTo(card, QPoint()), area->size());
        const auto *firstBox =
            letter->findChild<QWidget *>(QStringLiteral("consentLetterAgreement_0"));
        // QRect::bottom() is top + height - 1: an area at y 100 with height 320 has its bottom at
        // 419, and a box directly beneath it starts at 420.
        QVERIFY(firstBox->mapTo(card, QPoint()).y() >= areaBox.bottom());
        const QRect submit(letter->submitButton()->mapTo(card, QPoint()),
                           letter->submitButton()->size());
        QVERIFY(card->rect().contains(submit));
        QVERIFY(host.window()->rect().contains(
            QRect(card->mapTo(host.window(), QPoint()), card->size())));
    }

    // Opens the guide fully, starts closing it and reverses it halfway. isExpanded() tells the
    // target state and changes with the click, while progress() runs between 0.0 and 1.0 behind
    // it.
    void guideExpandsAndTurnsBack()
    {
        auto *content = new QLabel(QStringLiteral("1. Foto KTP harus jelas.\n2. Tidak buram."));
        auto *guide = new CollapsibleGuide(QStringLiteral("Panduan foto KTP"), content);
        Host host(guide);
        QVERIFY(host.ready());
        auto *body = guide->findChild<QWidget *>(QStringLiteral("collapsibleGuideBody"));
        QVERIFY(!guide->isExpanded());
        QCOMPARE(body->height(), 0);

        QTest::mouseClick(guide->header(), Qt::LeftButton);
        QVERIFY(guide->isExpanded());
        QTRY_COMPARE(guide->progress(), 1.0);
        // Strictly greater: the open body has to leave some room around the content, not just
        // match its size hint.
        QTRY_VERIFY(body->height() > content->sizeHint().height());

        // A second tap during the animation turns it back from where it is.
        QTest::mouseClick(guide->header(), Qt::LeftButton);
        // Waits for a value strictly between the ends, so that the next click surely lands while
        // the guide is still closing.
        QTRY_VERIFY(guide->progress() < 1.0 && guide->progress() > 0.0);
        const double midway = guide->progress();
        QTest::mouseClick(guide->header(), Qt::LeftButton);
        QVERIFY(guide->isExpanded());
        QCOMPARE(guide->animation()->direction(), QAbstractAnimation::Forward);
        QVERIFY(guide->animation()->state() == QAbstractAnimation::Running);
        // The small slack allows for the reading shifting slightly around the click. With midway
        // at 0.60 the progress must be at least 0.55, which an animation restarted from 0 would
        // miss.
        QVERIFY(guide->progress() >= midway - 0.05);
        QTRY_COMPARE(guide->progress(), 1.0);
    }

    // Opens the menu twice: closed by an outside press it must report nothing, closed by choosing
    // an entry it must report that entry's id once.
    void popupMenuReportsOnlyAChoice()
    {
        QStringList chosen;
        // entry(text) returns a callable that makes a new QLabel on each call. The text is
        // captured by value, so the callable stays valid after entry has returned.
        const auto entry = [](const QString &text) { return [text] { return new QLabel(text); }; };
        auto *menu =
            new PopupMenu(new QLabel(QStringLiteral("Akun")),
                          {{QStringLiteral("pengaturan"), entry(QStringLiteral("Pengaturan"))},
                           {QStringLiteral("logout"), entry(QStringLiteral("Keluar"))}},
                          QPoint(-10, 35),
                          [&](const QString &v) { chosen << v; });
        Host host(menu);
        QVERIFY(host.ready());
        QTest::mouseClick(menu, Qt::LeftButton);
        QFrame *open = menu->openMenu();
        QVERIFY(open);
        // At the offset asked for, but kept 8 px clear of the window's left side.
        const QPoint asked = menu->mapToGlobal(QPoint(-10, 35));
        const int windowLeft = menu->window()->mapToGlobal(QPoint(0, 0)).x();
        // Only x is clamped. With the window's left side at 100 and the asked x at 90, the menu
        // opens at max(90, 108) = 108; y stays as asked.
        QCOMPARE(open->pos(), QPoint(std::max(asked.x(), windowLeft + 8), asked.y()));
        // Closed by a tap outside: nothing reported.
        QTest::mousePress(open, Qt::LeftButton, {}, QPoint(-50, -50));
        QTRY_VERIFY(!menu->openMenu());
        QVERIFY(chosen.isEmpty());

        open = menu->open();
        // Each entry's button is named after the entry's id, the same string the callback
        // receives.
        auto *logout = open->findChild<QAbstractButton *>(QStringLiteral("popupMenuItem_logout"));
        QVERIFY(logout);
        QTest::mouseClick(logout, Qt::LeftButton);
        QCOMPARE(chosen, QStringList{QStringLiteral("logout")});
        QTRY_VERIFY(!menu->openMenu());
    }

    // The account menu by keyboard: Enter or Space opens it, the arrows walk
    // the enabled entries round, Enter or Space chooses, Escape closes and
    // nothing is chosen; the focus comes back to the face each time.
    void popupMenuByKeyboard_data()
    {
        QTest::addColumn<int>("openKey");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("chosen"); // "" closed without a choice
        const int down = Qt::Key_Down, up = Qt::Key_Up;
        QTest::newRow("Enter, Down, Enter: the first entry")
            << int(Qt::Key_Return) << QList<int>{down, int(Qt::Key_Return)} << "pengaturan";
        // The entries are pengaturan, bantuan (disabled) and logout. The first Down goes to
        // pengaturan, the second skips bantuan and lands on logout. Key_Enter is the keypad key,
        // Key_Return the main one, and both must choose.
        QTest::newRow("Space, Down twice, Enter: the disabled entry is passed over")
            << int(Qt::Key_Space) << QList<int>{down, down, int(Qt::Key_Enter)} << "logout";
        // With nothing highlighted, Up starts at logout; the next Up skips bantuan and reaches
        // pengaturan.
        QTest::newRow("Up from nothing: the last; Up again: the first")
            << int(Qt::Key_Return) << QList<int>{up, up, int(Qt::Key_Space)} << "pengaturan";
        // The three steps are pengaturan, logout and, wrapping round, pengaturan again.
        QTest::newRow("Down past the last: round to the first")
            << int(Qt::Key_Return) << QList<int>{down, down, down, int(Qt::Key_Return)}
            << "pengaturan";
        QTest::newRow("End then Enter")
            << int(Qt::Key_Return) << QList<int>{int(Qt::Key_End), int(Qt::Key_Return)} << "logout";
        QTest::newRow("Escape closes")
            << int(Qt::Key_Return) << QList<int>{down, int(Qt::Key_Escape)} << "";
    }
    // Opens the menu with the row's key, sends the remaining keys to the popup, then checks the
    // choice and the returned focus.
    void popupMenuByKeyboard()
    {
        QFETCH(int, openKey);
        QFETCH(QList<int>, keys);
        QFETCH(QString, chosen);

        QStringList choices;
        const auto entry = [](const QString &text) { return [text] { return new QLabel(text); }; };
        auto *menu =
            new PopupMenu(new QLabel(QStringLiteral("Akun")),
                          {{QStringLiteral("pengaturan"), entry(QStringLiteral("Pengaturan"))},
                           {QStringLiteral("bantuan"), entry(QStringLiteral("Bantuan")), false},
                           {QStringLiteral("logout"), entry(QStringLiteral("Keluar"))}},
                          QPoint(-10, 35),
                          [&](const QString &v) { choices << v; });
        Host host(menu);
        QVERIFY(host.ready());
        menu->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(menu->hasFocus());
        QTest::keyClick(host.window()->windowHandle(), Qt::Key(openKey));
        QFrame *open = menu->openMenu();
        QVERIFY(open);
        // The popup has to be the active one before it gets keys; sent earlier, they might find it
        // not yet ready to handle them.
        QTRY_VERIFY(QApplication::activePopupWidget() == open);
        for (const int key : keys) {
            // Only the last key of a row may close the menu. If an earlier one did, the test stops
            // here before using the frame pointer again.
            QVERIFY(menu->openMenu());
            QTest::keyClick(open->windowHandle(), Qt::Key(key));
        }
        QTRY_VERIFY(!menu->openMenu());
        // The whole list is compared, so an entry reported twice fails just like a wrong one.
        QCOMPARE(choices, chosen.isEmpty() ? QStringList() : QStringList{chosen});
        QTRY_VERIFY(menu->hasFocus());
    }

    void statusIndicatorColours_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QColor>("text");
        QTest::newRow("active") << true << QColor(0xFF9DE0A4) << QColor(0xFF3BC14A)
                                << QColor(0xFF1B658C);
        QTest::newRow("inactive") << false << QColor(0xFFE0E4E8) << QColor(0xFFC2C9D1)
                                  << QColor(0xFF91979D);
    }

    // Needs no Host: the colours come from getters, and the background is read from an off-screen
    // rendering of the pill at its preferred size.
    void statusIndicatorColours()
    {
        QFETCH(bool, active);
        QFETCH(QColor, fill);
        QFETCH(QColor, border);
        QFETCH(QColor, text);
        StatusIndicator pill(QStringLiteral("Esensial"), active);
        QCOMPARE(pill.dotFill(), fill);
        QCOMPARE(pill.dotBorder(), border);
        QCOMPARE(pill.textColor(), text);
        pill.resize(pill.sizeHint());
        // The pill's own background is the same pale blue in both states.
        QCOMPARE(pill.grab().toImage().pixelColor(pill.width() - 4, pill.height() / 2),
                 QColor(0xFFE8F0F4));
    }
};

// Supplies main() with an application object and runs the private slots in the order they are
// declared. The .moc include after it is required because a class with Q_OBJECT is defined in a
// source file, not a header.
QTEST_MAIN(TestConsentAndMenus)
#include "tst_consent_and_menus.moc"
