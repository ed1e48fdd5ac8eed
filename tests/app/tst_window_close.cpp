// Closing the app's window in the middle of a navigation, through the real
// page stack and frames after a real sign-in: every navigation ends at the
// close (none is left to a loop that has stopped), nothing of the window's
// teardown may run code into the window being destroyed, and the frames of the
// pages below the top one never keep a stale back or forward state. A close
// always asks or closes a window that holds nothing typed, whatever is open
// over the page: the leave question, a popup, a file dialog. Under an X
// server the close is the window manager's, sent through the server.
#include "support/answering_open_chooser.h"
#include "support/real_file_dialog.h"
#include "support/settle.h"
#include "support/sign_in_window.h"

#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/text_field_base.h"
#include "app/components/shared/popup/click_hold.h"
#include "app/components/shared/popup/maybe_received_popup.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/widgets/blocked_close_watch.h"

#include "app/components/global/global_layout.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/page_stack_router.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/state/context_manager.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef TALVYN_TEST_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace {

// Counts the close events that reach a window.
class CloseCount : public QObject
{
public:
    int closes = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        return QObject::eventFilter(watched, event);
    }
};

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

#ifdef TALVYN_TEST_HAS_XCB
// What a window manager sends when the user presses the window's close button.
bool sendDeleteWindow(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const auto atom = [connection](const QByteArray &name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return value;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection,
                   0,
                   message.window,
                   XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    return true;
}
#endif

} // namespace

class TstWindowClose : public SignInWindowTestCase
{
    Q_OBJECT

    void prepare() override
    {
        SignInWindowTestCase::prepare();
        env().signIn(env().admin());
    }

    static AppNavigator &nav() { return AppNavigator::instance(); }

    // Pushes the route; the history grows at once, the page once the sign-in
    // check has answered.
    QCoro::Task<QVariant> open(const PageRouteInfo &route)
    {
        const int pages = view()->router()->stackSize();
        QCoro::Task<QVariant> pushed = nav().push(route);
        const bool shown = QTest::qWaitFor(
            [&] {
                const std::optional<PageRouteInfo> top = view()->router()->currentRoute();
                return view()->router()->stackSize() == pages + 1 && top &&
                       top->routeName() == route.routeName();
            },
            10000);
        if (!shown)
            qWarning("%s was not shown", qPrintable(route.routeName()));
        return pushed;
    }

    // The frame of the page at this depth of the stack (0 is the bottom).
    GlobalLayout *frameAt(int depth) const
    {
        QWidget *page = view()->router()->widget(depth);
        if (auto *frame = qobject_cast<GlobalLayout *>(page))
            return frame;
        return page ? page->findChild<GlobalLayout *>() : nullptr;
    }

private Q_SLOTS:
    void closingAfterSteppingBackAndInAgain_data()
    {
        QTest::addColumn<bool>("leaveQuestionOpen");
        QTest::newRow("pages only") << false;
        QTest::newRow("leave question open") << true;
    }
    void closingAfterSteppingBackAndInAgain()
    {
        QFETCH(bool, leaveQuestionOpen);
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);

        // The KTP list, its submission form, the back arrow, the form again.
        open(IdVerificationActivityListRoute());
        open(AnalisaKtpAjukanRoute());
        nav().goBack();
        QCOMPARE(view()->router()->currentRoute()->routeName(),
                 IdVerificationActivityListRoute::name());
        QCOMPARE(nav().forwardList().size(), 1);
        QCoro::Task<QVariant> pending = open(AnalisaKtpAjukanRoute());
        QCOMPARE(view()->router()->currentRoute()->routeName(), AnalisaKtpAjukanRoute::name());

        // The push emptied the forward list: the list page's frame below says so
        // at once, not only when the form above it closes.
        QVERIFY(nav().forwardList().isEmpty());
        const int below = view()->router()->stackSize() - 2;
        GlobalLayout *listFrame = frameAt(below);
        QVERIFY(listFrame);
        QVERIFY(!listFrame->isForwardButtonEnabled());
        QVERIFY(listFrame->isBackButtonEnabled());

        if (leaveQuestionOpen) {
            // A form with unsaved input: the next push waits on the question.
            ContextManager::setCustomContext(true);
            pending = nav().push(DashboardRoute());
            QVERIFY(topDialog());
        }
        QVERIFY(!pending.isReady());

        QPointer<QWidget> page = currentPage();
        QVERIFY(nav().runningNavigations() > 0);
        if (leaveQuestionOpen) {
            // The question stands for the close too: nothing goes until the
            // user leaves there, and then the window goes with the push on
            // its way.
            QVERIFY(!view()->close());
            QVERIFY(questionOnTop());
            QVERIFY(!pending.isReady());
            press("alertDialogConfirmButton");
            QTRY_VERIFY(!view()->isVisible());
        } else {
            // In the app, closing its one window ends the event loop: every
            // wait on the window ends at the close, while the window is still
            // whole, never by events queued for a loop that no longer runs.
            // So no spinning here before looking.
            view()->close();
        }
        QVERIFY(page);
        QVERIFY(pending.isReady());
        QCOMPARE(nav().runningNavigations(), 0);
        QVERIFY(!topDialog());
        closeApp();
        QVERIFY(!page);
        QVERIFY(!nav().routerHost());
    }

private:
    // Closes the window as the user does: under an X server the window
    // manager's request, which goes through the server as the close button's
    // does (and which Qt does not deliver while a dialog window blocks the
    // window); elsewhere the close event. True once it has arrived.
    bool closeAsTheUserDoes()
    {
        auto *watch = view()->findChild<BlockedCloseWatch *>();
        if (!watch)
            return false;
        QSignalSpy heldOff(watch, &BlockedCloseWatch::closeAsked);
        CloseCount count;
        view()->installEventFilter(&count);
        const auto arrived = [&] { return count.closes + heldOff.count() > 0; };
        bool sent = false;
#ifdef TALVYN_TEST_HAS_XCB
        if (onX11())
            sent = sendDeleteWindow(view());
#endif
        if (!sent)
            view()->close();
        const bool came = arrived() || QTest::qWaitFor(arrived, 10000);
        view()->removeEventFilter(&count);
        return came;
    }

    QLineEdit *field(const char *name) const
    {
        auto *input = pageChild<TextFieldBase>(QLatin1String(name));
        return input ? input->lineEdit() : nullptr;
    }

    bool questionOnTop() const
    {
        return topDialog() && topDialog()->objectName() == QLatin1String("alertDialogView");
    }

    // The question is the dialog on top, and drawn on top where the user meets it.
    bool questionInView() const
    {
        if (!questionOnTop() || !topDialog()->isVisible())
            return false;
        QWidget *question = topDialog();
        QWidget *hit = view()->modalLayer()->childAt(question->geometry().center());
        return hit == question || question->isAncestorOf(hit);
    }

    void press(const char *button)
    {
        auto *pressed = topDialog()->findChild<QWidget *>(QLatin1String(button));
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton, {}, pressed->rect().center());
    }

private Q_SLOTS:
    // A close with input unsent asks, and the question stays until it is
    // answered, whatever the page's own work does to its dialogs meanwhile:
    // a popup under the question that closes when its work ends (an upload's
    // progress) no longer takes the question with it, and a dialog opened
    // after it (a veil, a popup) goes beneath it instead of hiding it. Left,
    // the window closes; stayed, the next close asks again.
    void aCloseAlwaysAsksOrCloses_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("leave");
        for (const char *meanwhile :
             {"a popup below closes", "a veil opens over it", "a popup opens over it"}) {
            QTest::addRow("%s, left", meanwhile) << QString::fromLatin1(meanwhile) << true;
            QTest::addRow("%s, stayed", meanwhile) << QString::fromLatin1(meanwhile) << false;
        }
    }
    void aCloseAlwaysAsksOrCloses()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, leave);
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        ContextManager::setCustomContext(true);
        ModalLayer *layer = view()->modalLayer();
        const auto popup = [] {
            auto *widget = new QWidget;
            widget->setObjectName(QStringLiteral("pagePopup"));
            widget->setMinimumSize(300, 200);
            return widget;
        };

        const QPointer<QWidget> below =
            meanwhile == QLatin1String("a popup below closes") ? popup() : nullptr;
        if (below)
            layer->showDialog(below, ModalOptions());
        QVERIFY(!view()->close());
        QVERIFY(questionInView());

        QPointer<QWidget> after;
        if (below) {
            // As its own work ends.
            QVERIFY(layer->closeDialog(below));
        } else if (meanwhile == QLatin1String("a veil opens over it")) {
            FullScreenLoading::show(currentPage());
            QVERIFY(FullScreenLoading::isShowing(currentPage()));
        } else {
            after = popup();
            layer->showDialog(after, ModalOptions());
        }
        QVERIFY2(questionInView(),
                 qPrintable(QStringLiteral("on top: ") +
                            (topDialog() ? topDialog()->objectName() : QString())));

        if (leave) {
            press("alertDialogConfirmButton");
            QTRY_VERIFY(!view()->isVisible());
            return;
        }
        press("alertDialogCancelButton");
        QVERIFY(view()->isVisible());
        QVERIFY(!questionOnTop());
        // What the page opened meanwhile is there, on top once the question went.
        if (after)
            QCOMPARE(topDialog(), after.data());
        if (FullScreenLoading::isShowing(currentPage()))
            FullScreenLoading::hide(currentPage());
        QVERIFY(!view()->close());
        QVERIFY(questionInView());
        press("alertDialogConfirmButton");
        QTRY_VERIFY(!view()->isVisible());
    }

    // The dashboard as it settles, its reads still under way, nothing typed:
    // a close closes the window, unasked.
    void aCloseOnTheSettlingDashboardCloses()
    {
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        QVERIFY(closeAsTheUserDoes());
        QTRY_VERIFY(!view()->isVisible());
        QVERIFY(!questionOnTop());
    }

    // A close that comes while something is open over a typed form: the
    // leave question (asked for the home button), the confirmation of the
    // submission, the popup of a submission whose answer was lost, a file
    // dialog. The question stands, once, in view; "Batal" keeps the window,
    // the page, every value and what was open; leaving closes the window. A
    // close held off by a file dialog is answered once the dialog ends, and a
    // window that holds nothing typed then closes.
    void aCloseOverWhatIsOpenAsksOrCloses_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<bool>("leave");
        for (const char *over :
             {"the leave question", "the confirmation", "the uncertain outcome", "a file dialog"}) {
            QTest::addRow("%s, stayed", over) << QString::fromLatin1(over) << false;
            QTest::addRow("%s, left", over) << QString::fromLatin1(over) << true;
        }
        QTest::addRow("a file dialog over nothing typed")
            << QStringLiteral("nothing typed") << true;
    }
    void aCloseOverWhatIsOpenAsksOrCloses()
    {
        QFETCH(QString, over);
        QFETCH(bool, leave);
        const bool fileDialog =
            over == QLatin1String("a file dialog") || over == QLatin1String("nothing typed");
        if (fileDialog && !onX11())
            QSKIP("a window that a dialog blocks hears a close only from an X server");
        knowService(QStringLiteral("VERIFIKASI_NPWP"));
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        open(NpwpActivityListRoute());
        open(AjukanVerifikasiNpwpRoute());
        QTRY_VERIFY_WITH_TIMEOUT(field("npwpNameInput") && field("npwpNameInput")->isVisible(),
                                 10000);

        // What the user typed or chose, read back at the end.
        std::function<QString()> value;
        const QString typed = QStringLiteral("Budi Santoso");
        QTemporaryDir files;
        std::unique_ptr<RealFileDialogs> realDialogs;
        FilePickerComponent *picker = nullptr;
        if (fileDialog) {
            auto *mode = pageChild<RadioButtonGroup>(QStringLiteral("npwpVerificationType"));
            QVERIFY(mode);
            mode->options().at(1)->click();
            QTRY_VERIFY(
                (picker = pageChild<FilePickerComponent>(QStringLiteral("npwpBulkPicker"))));
            if (over == QLatin1String("a file dialog")) {
                // A sheet chosen first: the form holds it.
                const QString sheet = files.filePath(QStringLiteral("daftar.xlsx"));
                QFile file(sheet);
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write("PK\x03\x04 data") > 0);
                file.close();
                AnsweringOpenChooser chooser;
                chooser.answer = {sheet};
                FileChooser::install(&chooser);
                picker->pickFile();
                QTRY_VERIFY(!picker->shownText().isEmpty());
                FileChooser::install(nullptr);
                const QPointer<FilePickerComponent> kept(picker);
                value = [kept] { return kept ? kept->shownText() : QString(); };
            }
            realDialogs = std::make_unique<RealFileDialogs>();
            picker->pickFile();
            QVERIFY(RealFileDialogs::waitForDialog());
        } else {
            QLineEdit *number = field("npwpKtpNumberInput");
            QVERIFY(number);
            QTest::keyClicks(number, QStringLiteral("3201012345678901"));
            QTest::keyClicks(field("npwpNameInput"), typed);
            value = [this] {
                return field("npwpNameInput") ? field("npwpNameInput")->text() : QString();
            };
        }
        const QString given = value ? value() : QString();
        QCOMPARE(ContextManager::getCustomContext().value_or(CustomContext()).value,
                 over != QLatin1String("nothing typed"));

        QPointer<QWidget> below;
        if (over == QLatin1String("the leave question")) {
            auto *home = pageChild<QWidget>(QStringLiteral("appBarHomeButton"));
            QVERIFY(home);
            QTest::mouseClick(home, Qt::LeftButton, {}, home->rect().center());
            QTRY_VERIFY(questionOnTop());
        } else if (over == QLatin1String("the confirmation")) {
            QWidget *send = nullptr;
            QTRY_VERIFY((send = pageChild<QWidget>(QStringLiteral("npwpSingleSubmit"))) &&
                        send->isEnabled());
            QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
            QTRY_VERIFY_WITH_TIMEOUT(topDialog() && topDialog()->findChild<QWidget *>(
                                                        QStringLiteral("npwpConfirmPopupConfirm")),
                                     10000);
            below = topDialog();
        } else if (over == QLatin1String("the uncertain outcome")) {
            const std::optional<PageRouteInfo> list = NpwpActivityListRoute();
            MaybeReceivedPopup::show(currentPage(), list);
            QTRY_VERIFY(topDialog() &&
                        topDialog()->objectName() == QLatin1String("maybeReceivedPopup"));
            below = topDialog();
            // Past the moment a fresh outcome ignores clicks.
            timers().advance(ClickHold::holdMs());
        }

        QVERIFY(closeAsTheUserDoes());
        if (fileDialog) {
            // Held until the dialog ends: the close has arrived, and what it
            // set going (a queued question) has run, yet nothing asks.
            Settle::events();
            QVERIFY(view()->isVisible());
            QVERIFY(!questionOnTop());
            QPointer<QFileDialog> dialog = RealFileDialogs::waitForDialog();
            QVERIFY(dialog);
            dialog->reject();
            if (over == QLatin1String("nothing typed")) {
                QTRY_VERIFY(!view()->isVisible());
                return;
            }
        }
        // Asked once, in view, over whatever was open.
        QTRY_VERIFY(questionInView());
        QCOMPARE(questions(), 1);
        QVERIFY(view()->isVisible());
        if (leave) {
            press("alertDialogConfirmButton");
            QTRY_VERIFY(!view()->isVisible());
            return;
        }
        press("alertDialogCancelButton");
        Settle::events();
        QVERIFY(view()->isVisible());
        QVERIFY(!questionOnTop());
        QCOMPARE(view()->router()->currentRoute()->routeName(), AjukanVerifikasiNpwpRoute::name());
        QCOMPARE(value(), given);
        QVERIFY(ContextManager::getCustomContext().value_or(CustomContext()).value);
        if (below)
            QCOMPARE(topDialog(), below.data());
        // The next close asks again.
        QVERIFY(closeAsTheUserDoes());
        QTRY_VERIFY(questionInView());
        press("alertDialogCancelButton");
        QVERIFY(view()->isVisible());
    }
};

QTEST_MAIN(TstWindowClose)
#include "tst_window_close.moc"
