/*
 * Checks how long toasts and snackbars live, where they sit and how they give way to one another,
 * using a clock that moves only when a test calls advance(). Each test function, and each data
 * row, gets a fresh window and timer set from init(). The usual path is to show a message, keep a
 * QPointer to it, advance the timers, call settle(), then look at the pointer. The settle() step
 * matters because an expired widget may still be waiting for its deferred delete, and the QPointer
 * turns null only once that has run.
 */
#include "app/components/shared/popup/t_snack_bar.h"
#include "app/components/shared/popup/toast_helper.h"
#include "style_kit/system/popup/app_overlay.h"
#include "support/manual_timers.h"
#include "support/popup_test_window.h"

#include <QFrame>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

/*
 * Toasts and snackbars with stepped timers: one toast at a time at the top
 * right, shown at once, fading from 4.7 s, gone at 5 s, and never in the way
 * of a click; snackbars for 3 s each, one after the other.
 */
class TestToasts : public QObject
{
    Q_OBJECT

    std::unique_ptr<PopupTestWindow> m_ui;
    // Declared after m_ui, so default destruction would drop the timers before the window;
    // cleanup() resets both explicitly in the other order.
    std::unique_ptr<ManualTimers> m_timers;

    // Lets the deleteLater of a removed surface run.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private Q_SLOTS:
    void init()
    {
        // The timers come first, so they are already in place while the window is built.
        m_timers = std::make_unique<ManualTimers>();
        m_ui = std::make_unique<PopupTestWindow>();
    }
    void cleanup()
    {
        // The window and its child widgets go while the stepped timers still exist.
        m_ui.reset();
        m_timers.reset();
    }

    void toastLivesFiveSeconds_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<bool>("present");
        // Time 0 is a step of its own: the toast starts at opacity 0 and reaches 1 only when
        // advance(0) runs.
        QTest::newRow("first turn of the loop") << 0 << 1.0 << true;
        QTest::newRow("4.699 s") << 4699 << 1.0 << true;
        // Opacity reads 0 right at 4700 ms, with no values in between, yet the toast stays present
        // until 5000 ms.
        QTest::newRow("4.7 s starts fading") << 4700 << 0.0 << true;
        QTest::newRow("4.999 s") << 4999 << 0.0 << true;
        QTest::newRow("5 s removed") << 5000 << 0.0 << false;
    }
    void toastLivesFiveSeconds()
    {
        QFETCH(int, at);
        QFETCH(double, opacity);
        QFETCH(bool, present);
        ToastHelper::show(m_ui->window.get(), QStringLiteral("Berkas berhasil diunduh"));
        QPointer<ToastWidget> toast = ToastHelper::current();
        QVERIFY(toast);
        QCOMPARE(toast->opacity(), 0.0);
        m_timers->advance(at);
        settle();
        QCOMPARE(bool(toast), present);
        QCOMPARE(ToastHelper::current() != nullptr, present);
        // In the 5000 ms row the toast is already deleted, so its opacity can't be read.
        if (toast)
            QCOMPARE(toast->opacity(), opacity);
    }

    void newToastReplacesTheOldAtOnce()
    {
        ToastHelper::show(m_ui->window.get(), QStringLiteral("pertama"));
        QPointer<ToastWidget> first = ToastHelper::current();
        m_timers->advance(2000);
        ToastHelper::show(m_ui->window.get(), QStringLiteral("kedua"));
        QPointer<ToastWidget> second = ToastHelper::current();
        // Before settle() the replaced toast still exists but must already be hidden, so two are
        // never visible together.
        QVERIFY(first && !first->isVisible());
        settle();
        QVERIFY(!first);
        QCOMPARE(second->message(), QStringLiteral("kedua"));
        // The first toast's 5 s pass; the second stays its own full 5 s.
        m_timers->advance(4999);
        // The clock is now at 2000 + 4999 = 6999 ms: past the first toast's end at 5000, and 1 ms
        // short of the second's at 7000.
        settle();
        QVERIFY(second && second->isVisible());
        QCOMPARE(m_ui->window->findChildren<ToastWidget *>().size(), 1);
        m_timers->advance(1);
        settle();
        QVERIFY(!second);
    }

    void toastSitsTopRightAndLetsClicksThrough()
    {
        QSignalSpy pageClicks(m_ui->page, &QPushButton::clicked);
        ToastHelper::show(m_ui->window.get(), QStringLiteral("Berkas berhasil diunduh"));
        ToastWidget *toast = ToastHelper::current();
        m_timers->advance(0);
        const QRect box = toast->geometry();
        QCOMPARE(box.top(), 125);
        // QRect::right() is x + width - 1, so the 1 is added back to get the true edge, 50 px from
        // the window's side.
        QCOMPARE(box.right() + 1, m_ui->window->width() - 50);
        QVERIFY(box.width() > 100);

        // Both on the toast and beside it, the click lands on the page.
        for (const QPoint &at : {box.center(), QPoint(20, 20)}) {
            // childAt() skips widgets that are transparent for mouse events, so it finds the page
            // even beneath the toast.
            QCOMPARE(m_ui->window->childAt(at), m_ui->page);
            // Clicking the window handle rather than a widget lets Qt pick the receiver itself, as
            // with a real click.
            QTest::mouseClick(m_ui->window->windowHandle(), Qt::LeftButton, {}, at);
        }
        QCOMPARE(pageClicks.count(), 2);
    }

    void toastWithoutContextDoesNothing()
    {
        ToastHelper::show(nullptr, QStringLiteral("x"));
        // current() is static, so this also relies on an earlier test's toast having gone with its
        // window.
        QVERIFY(!ToastHelper::current());
    }

    void snackBarsLastThreeSecondsEach()
    {
        SnackBarMessenger *messenger = SnackBarMessenger::of(m_ui->window.get());
        QPointer<SnackBar> copied = tSnackBar::show(QStringLiteral("ID berhasil disalin"));
        QPointer<SnackBar> saved = tSuccessSnackBar(QStringLiteral("Pendaftaran berhasil"));
        // show() only builds the bar; it appears once the messenger gets it and has no other on
        // display.
        messenger->showSnackBar(copied);
        messenger->showSnackBar(saved);
        QCOMPARE(messenger->current(), copied.data());
        QVERIFY(copied->isVisible() && !saved->isVisible());
        // Only waiting bars count: two were handed over and one is showing, so 1 is left.
        QCOMPARE(messenger->queued(), 1);

        const QRect bar = copied->geometry();
        QCOMPARE(bar.left(), 15);
        QCOMPARE(bar.right() + 1, m_ui->window->width() - 15);
        QCOMPARE(bar.bottom() + 1, m_ui->window->height() - 10);

        m_timers->advance(2999);
        QVERIFY(copied && copied->isVisible());
        m_timers->advance(1);
        settle();
        QVERIFY(!copied);
        QCOMPARE(messenger->current(), saved.data());
        QVERIFY(saved->isVisible());
        // The second bar's time starts when the first leaves, so it ends at 3000 + 3000 = 6000 ms.
        m_timers->advance(3000);
        settle();
        QVERIFY(!saved);
        QVERIFY(!messenger->current());
    }

    // A panel open over the window's foot is a window of its own, above the
    // snackbar: the message rises above it, and stays at the foot when the
    // panel is elsewhere or leaves it no room.
    void snackBarClearsAnOpenPanel_data()
    {
        QTest::addColumn<QRect>("panel"); // in the window
        QTest::addColumn<int>("bottom");  // the bar's, in the window; -1: at the foot
        // The panel's top is at y = 300, and the bar keeps a 10 px gap above it, so its lower edge
        // is at 290.
        QTest::newRow("over the foot") << QRect(400, 300, 300, 460) << 300 - 10;
        QTest::newRow("at the top") << QRect(400, 0, 300, 200) << -1;
        QTest::newRow("the whole height") << QRect(400, 0, 300, 760) << -1;
    }
    void snackBarClearsAnOpenPanel()
    {
        QFETCH(QRect, panel);
        QFETCH(int, bottom);
        auto *popup = new QFrame(m_ui->window.get(), Qt::Popup | Qt::FramelessWindowHint);
        // A popup is a top-level window placed in screen coordinates, so the panel's corner is
        // mapped from the window's.
        popup->setGeometry(QRect(m_ui->window->mapToGlobal(panel.topLeft()), panel.size()));
        popup->show();
        // The panel has to be on screen before the bar is placed, since the bar's position depends
        // on it.
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QPointer<SnackBar> bar = tSnackBar::show(QStringLiteral("Surat keterangan gagal diunduh"));
        SnackBarMessenger::of(m_ui->window.get())->showSnackBar(bar);
        const QRect shown = bar->geometry();
        const int foot = m_ui->window->height() - 10;
        QCOMPARE(shown.bottom() + 1, bottom < 0 ? foot : bottom);
        if (bottom >= 0)
            QVERIFY(!shown.intersects(panel));
        // The panel closes first, then the bar's 3 s run out, so neither is left over for the next
        // row.
        delete popup;
        m_timers->advance(3000);
        settle();
    }

    void snackBarLooks()
    {
        // These bars never reach a messenger, so the test owns and deletes them.
        std::unique_ptr<SnackBar> info(tSnackBar::show(QStringLiteral("a")));
        QCOMPARE(info->look().background, QColor(0xFFE8F0F4));
        QCOMPARE(info->look().border, std::optional<QColor>(QColor(0xFFC8DAE3)));
        QCOMPARE(info->look().text, QColor(0xFF1B658C));
        QCOMPARE(info->durationMs(), 3000);
        std::unique_ptr<SnackBar> success(tSuccessSnackBar(QStringLiteral("b")));
        QCOMPARE(success->look().background, QColor(0xFF4CAF50));
        // The success look has no border at all: the optional is empty, not a transparent colour.
        QVERIFY(!success->look().border);
        QCOMPARE(success->look().text, QColor(Qt::white));
    }
};

// Runs the private slots, pairing each test with its _data function; the moc include below is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestToasts)
#include "tst_toasts.moc"
