/*
 * Starts coroutines that wait on an object, ends that object and checks that the wait still
 * finishes. The tests hand the task to watch, which copies its result into a shared optional, then
 * delete the sender or its parent and run the event loop until the optional is filled. The first
 * test emits the signal instead. A wait cut off this way yields a fallback: false, an empty list
 * or a null image.
 */
#include "app/components/internal/webview/web_controller.h"
#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/image/network_image_loader.h"
#include "support/fake_web_controller.h"
#include "utils/signal_or_destroyed.h"

#include <QApplication>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>

namespace {

// Holds a coroutine's result once it has ended; the test keeps no other handle.
template<typename T>
std::shared_ptr<std::optional<T>> watch(QCoro::Task<T> task)
{
    auto ended = std::make_shared<std::optional<T>>();
    // The callback shares ownership of the optional, so a result that comes after a failed check
    // has ended the test still has a place to go.
    task.then([ended](T value) { *ended = std::move(value); });
    return ended;
}

} // namespace

// A coroutine that waits for a signal ends when the sender is destroyed first,
// instead of staying suspended (and its frame never freed) for ever.
class TestWaitsEndWithTheirSender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalThenArguments()
    {
        QObject sender;
        QSignalSpy spy(&sender, &QObject::objectNameChanged);
        // The sender is a parameter, not a capture: parameters are copied into the coroutine
        // frame, while captures would die with the temporary lambda at the end of this statement.
        auto ended = watch([](QObject *s) -> QCoro::Task<QString> {
            const auto fired = co_await signalOrDestroyed(s, &QObject::objectNameChanged);
            co_return fired ? std::get<0>(*fired) : QStringLiteral("gone");
        }(&sender));
        QVERIFY(!*ended);
        sender.setObjectName(QStringLiteral("named"));
        // No event loop runs in between, so the emission itself must resume the coroutine.
        QCOMPARE(*ended, QStringLiteral("named"));
        // A later emission resumes nothing.
        sender.setObjectName(QStringLiteral("again"));
        QCOMPARE(*ended, QStringLiteral("named"));
    }

    void senderDestroyedEndsTheWaitFromTheEventLoop()
    {
        auto *sender = new QObject;
        auto ended = watch([](QObject *s) -> QCoro::Task<bool> {
            const auto fired = co_await signalOrDestroyed(s, &QObject::objectNameChanged);
            co_return fired.has_value();
        }(sender));
        delete sender;
        QVERIFY(!*ended); // not inside the destructor
        QTRY_VERIFY(ended->has_value());
        QCOMPARE(**ended, false);
    }

    void webControllerGoneWhileStarting()
    {
        auto *controller = new FakeWebController(WebController::State::initializing);
        auto ended = watch(WebController::whenReady(controller));
        delete controller;
        QTRY_VERIFY(ended->has_value());
        QCOMPARE(**ended, false);
    }

    void fileDialogGoneWithItsParent()
    {
        auto *parent = new QWidget;
        auto ended =
            watch(FileChooser::instance()->openFiles(parent, {QStringLiteral("pdf")}, false));
        // The dialog must exist as a child before the parent is deleted, or the test would not
        // cover a dialog destroyed while open.
        QTRY_VERIFY(parent->findChild<QFileDialog *>());
        delete parent;
        QTRY_VERIFY(ended->has_value());
        QCOMPARE(**ended, QStringList());
    }

    void imageLoaderGoneWhileTheServerIsSilent()
    {
        // Takes the connection and never answers.
        QTcpServer silent;
        // Without a port argument the system picks a free one, which the URL reads back through
        // serverPort().
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QTemporaryDir cache;
        auto *loader = new NetworkImageLoader(cache.path());
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/a.png").arg(silent.serverPort()));
        auto ended = watch(loader->load(url));
        // A pending connection shows that the request is under way, so the delete falls in the
        // middle of the load.
        QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), 60000);
        delete loader;
        QTRY_VERIFY(ended->has_value());
        QVERIFY((*ended)->isNull());
    }
};

QTEST_MAIN(TestWaitsEndWithTheirSender)
#include "tst_waits_end_with_their_sender.moc"
