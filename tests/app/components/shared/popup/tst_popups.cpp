/*
 * Exercises the shared popups, the loading veil, the self-placing menus, snackbars and toasts
 * against a real test window, with a fake router host behind the navigator. A typical test opens
 * something, finds its widgets by object name, presses them with simulated input, then checks the
 * modal layer's count, the page stack and whether the task returned on opening has finished. The
 * window is new for each test row, while the router host and the picture sets last for the whole
 * run. Tests of outcome popups also need a hand-moved clock, because clicks count there only after
 * a hold has run out. The message sweep counts its shots, and the slot declared after it uses that
 * count, so their order matters.
 */
#include "app/components/shared/alert_dialog/alert_dialog_view.h"
#include "app/components/shared/api_response_handler.h"
#include "app/components/shared/datepicker/calendar_popup.h"
#include "app/components/shared/external_url_opener.h"
#include "app/components/shared/popup/click_hold.h"
#include "app/components/shared/popup/failure_popup.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/maybe_received_popup.h"
#include "app/components/shared/popup/popup_bantuan_cs.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/popup/popup_confirm_submission.h"
#include "app/components/shared/popup/t_popup.h"
#include "app/components/shared/popup/t_snack_bar.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/popup/tscroll_view_dialog.h"
#include "app/components/shared/table_filter/table_filter.h"
#include "app/components/shared/table_filter/table_filter_dropdown.h"
#include "app/components/shared/tutorial_floating_button.h"
#include "app/widgets/button.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/context_menu.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/spinner.h"
#include "app/widgets/ttooltip.h"
#include "constants/deployment_texts.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "support/fake_navigation.h"
#include "support/popup_test_window.h"
#include "support/reference_pictures.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/tutorial_service.h"

#include "support/manual_timers.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>

#include <map>
#include <memory>

// Lets a test data column carry a list of these spans: Qt handles QList of a type by itself once
// the element type is declared. The macro specialises a Qt template, so it has to stand at global
// scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(PopupConfirmSubmission::TextSpan)

namespace {

// Builds the expected result of a textSpans row from short literals. The bool of each pair goes
// into the second member of the span, which is true for text that came from $eta and false for
// everything else, the service name included.
QList<PopupConfirmSubmission::TextSpan>
spans(std::initializer_list<std::pair<const char *, bool>> list)
{
    QList<PopupConfirmSubmission::TextSpan> out;
    for (const auto &[text, eta] : list)
        out.append({QString::fromUtf8(text), eta});
    return out;
}

// The messages of the popup sweep, each with its longest values.
const QStringList &sweptMessages()
{
    // Each name serves three times: in the row's tag, as the choice of branch in
    // messagesReadWhole, and as the name its reference picture is checked under. A name added here
    // needs its own branch there, since one that matches none falls into the last branch and is
    // shown as a toast. Renaming one also leaves its old picture without a message.
    static const QStringList all{QStringLiteral("settings set aside"),
                                 QStringLiteral("settings not kept"),
                                 QStringLiteral("file gone"),
                                 QStringLiteral("refusal"),
                                 QStringLiteral("server error in its words"),
                                 QStringLiteral("access denied in its words"),
                                 QStringLiteral("maybe received by a partner"),
                                 QStringLiteral("snackbar"),
                                 QStringLiteral("toast")};
    return all;
}

const QList<QSize> &sweptSizes()
{
    // Every message is shown at each of these sizes, so nine messages make 18 rows. Each size has
    // its own folder of reference pictures, named after it, so a new size needs a new set.
    static const QList<QSize> all{QSize(1024, 640), QSize(1366, 768)};
    return all;
}

// Takes the place of the recorder behind the tutorial service while the floating button is
// pressed. Both calls finish at once with no value and wait for nothing, so opening a guide
// depends on no server.
class SilentRecorder : public TutorialAccessRecorder
{
public:
    QCoro::Task<std::optional<QString>> trackMenuAccess(Properties) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>>
    logUserActivity(QString, QString, Properties, QString, QString) override
    {
        co_return std::nullopt;
    }
};

} // namespace

/*
 * The app's popups on a window's modal layer: the confirmation popup closes
 * before it calls back, the server-error popup's button closes only that
 * popup, the waiting veil's hide closes only its own veil, and the prepared
 * submission and help popups.
 */
class TestPopups : public QObject
{
    Q_OBJECT

    std::unique_ptr<PopupTestWindow> m_ui;
    // Shared by all tests and not rebuilt between rows, so pages opened by one row are still in it
    // until useNavigator clears them. The navigator holds a plain pointer to it.
    FakeRouterHost m_host;
    FakeSessionValidator m_validator;
    // Keyed by size, such as "1366x768". The sets outlive the rows, so that
    // messageReferencesAreShots can ask the very sets the sweep used which of their pictures no
    // message named.
    std::map<QString, std::unique_ptr<ReferenceSet>> m_messageSets;
    // Counts the sweep rows that got as far as their picture check. It adds up over all rows and
    // is never set back.
    int m_messageShots = 0;

    // The pictures of the swept messages kept in the tree, one set a size.
    ReferenceSet &messageReferences(QSize size)
    {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        // Looking up a new size inserts an empty pointer, and the reference lets the block below
        // fill it in place, so a set is made once and then reused. A fresh set on each call would
        // have lost the names checked earlier.
        std::unique_ptr<ReferenceSet> &kept = m_messageSets[name];
        if (!kept) {
            kept = std::make_unique<ReferenceSet>(
                QStringLiteral(MESSAGE_REFERENCES_DIR "/") + name,
                QStringLiteral(REFERENCE_FAULTS_DIR "/messages/") + name);
        }
        return *kept;
    }

    // The window with its popups, for a look by eye, when POPUP_RENDER_DIR names a folder.
    void savePicture(QString name)
    {
        // An unset variable reads as empty, so an ordinary run writes nothing. The folder has to
        // exist already, because saving a pixmap creates no directories.
        const QString dir = qEnvironmentVariable("POPUP_RENDER_DIR");
        if (dir.isEmpty())
            return;
        // Each run of other characters becomes one underscore, so the row "file gone 1024x640" is
        // saved as file_gone_1024x640.png.
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        // A failed QVERIFY returns only from this helper. The row is marked as failed, but the
        // calling test runs on with its remaining checks.
        QVERIFY(m_ui->window->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // Puts the navigator on the fake host with exactly the given pages, the last one on top. The
    // host is emptied first because it still holds what an earlier row left, and the host is set
    // before replaceAll, which needs somewhere to put the pages.
    void useNavigator(QList<PageRouteInfo> pages)
    {
        m_host.closeAll();
        AppNavigator::instance().setRouterHost(&m_host);
        AppNavigator::instance().setSessionValidator(&m_validator);
        AppNavigator::instance().replaceAll(pages);
    }

private Q_SLOTS:
    // Runs before every data row as well as every plain test, so no dialog, veil or snackbar of
    // one row's window is found in the next.
    void init() { m_ui = std::make_unique<PopupTestWindow>(); }
    void cleanup()
    {
        // The window and its popups go first, while the navigator still has its host. The
        // navigator is a singleton that outlives this object, so it must then let go of the
        // pointers to the two members here. Clearing them does no harm after a test that never
        // called useNavigator.
        m_ui.reset();
        AppNavigator::instance().setRouterHost(nullptr);
        AppNavigator::instance().setSessionValidator(nullptr);
    }

    void popupConfirmClosesThenCallsBack_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::newRow("main button") << QStringLiteral("popupConfirmButton");
        QTest::newRow("close icon") << QStringLiteral("popupConfirmCloseButton");
    }
    // Proves the order of events by reading the layer from inside the callback: the count has to
    // be 0 already at that moment. Both the main button and the close icon must lead to the same
    // single call.
    void popupConfirmClosesThenCallsBack()
    {
        QFETCH(QString, pressed);
        int calls = 0;
        // Starts at a value no count can have, so a callback that never ran cannot pass for one
        // that found no dialog open.
        int openWhenCalled = -1;
        auto *popup = new PopupConfirm(
            QStringLiteral("Judul"),
            {new QLabel(QStringLiteral("Isi"))},
            std::nullopt,
            std::nullopt,
            [&] {
                ++calls;
                openWhenCalled = m_ui->layer->count();
            },
            QStringLiteral("Lanjut"));
        // The task is kept because it finishes only when the dialog closes, which makes isReady()
        // a second sign of closing beside the layer's count.
        auto shown = m_ui->layer->showDialog(popup);
        auto *button = popup->findChild<QAbstractButton *>(pressed);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(calls, 1);
        QCOMPARE(openWhenCalled, 0);
        QVERIFY(shown.isReady());
        // A second press while the popup goes away calls back no more.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(calls, 1);
    }

    // Leaves out both optional arguments, and with them the icon and its background, and pins what
    // the popup falls back to. The popup is never shown, so its width must be fixed by the
    // constructor: 32 px more than kWidth, 16 for each side.
    void popupConfirmDefaultsToSupportIcon()
    {
        PopupConfirm popup(QStringLiteral("Judul"), {}, std::nullopt, std::nullopt, {}, "OK");
        QCOMPARE(popup.iconBackgroundColor(), QColor(0xFFEEEEEE));
        QCOMPARE(popup.icon().size, 30);
        QCOMPARE(popup.icon().color, std::optional<QColor>(QColor(Qt::black)));
        QCOMPARE(popup.icon().icon.name(), PopupConfirm::defaultIcon().icon.name());
        QCOMPARE(popup.width(), PopupConfirm::kWidth + 2 * 16);
    }

    void globalErrorOkClosesOnlyItself_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("dialogUnder");
        QTest::newRow("one page") << 1 << false;
        QTest::newRow("two pages") << 2 << false;
        QTest::newRow("over another dialog") << 2 << true;
    }
    // Checks that OK takes away one dialog and nothing else. In the last row there are two pages
    // and one dialog beneath, so the layer goes from 2 to 1 and the page stack stays at 2. A
    // button that popped a page, or closed the whole layer, would fail one of the two counts.
    void globalErrorOkClosesOnlyItself()
    {
        QFETCH(int, pages);
        QFETCH(bool, dialogUnder);
        QList<PageRouteInfo> stack{DashboardRoute()};
        if (pages == 2)
            stack.append(UserAccessManagementRoute());
        useNavigator(stack);
        if (dialogUnder)
            m_ui->layer->showDialog(new AlertDialogView({}, {}));

        // Made before the popup opens, so that the hold which starts with the popup runs on this
        // clock. Time then moves only with advance(), and the test needs no real waiting.
        ManualTimers timers;
        auto shown = TPopup::instance().globalError(m_ui->window.get());
        QWidget *popup = m_ui->layer->topDialog();
        QCOMPARE(popup->objectName(), QStringLiteral("globalErrorPopup"));
        // An outcome ignores clicks for longer than a slow double-click.
        timers.advance(ClickHold::holdMs());
        QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("globalErrorTitle"))->text(),
                 PopupTestWindow::tr(QStringLiteral("global_error.internal_server_error_title")));
        auto *ok = popup->findChild<AppElevatedButton *>(QStringLiteral("tPopupConfirmButton"));
        QCOMPARE(ok->text(), PopupTestWindow::tr(QStringLiteral("ok")));
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());

        QVERIFY(shown.isReady());
        QCOMPARE(m_ui->layer->count(), dialogUnder ? 1 : 0);
        QCOMPARE(m_host.stackSize(), pages);
    }

    void appNotAccessibleOpensDownloadPageAndStays_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("browser opens it") << true;
        QTest::newRow("cannot be opened") << false;
    }
    // The download button hands its address to the system and leaves the popup open whether or not
    // the browser took it. So the layer still counts 1 in both rows, and the task must not have
    // finished.
    void appNotAccessibleOpensDownloadPageAndStays()
    {
        QFETCH(bool, opens);
        DotEnv settings;
        settings.loadFromData("TALVYN_CONNECT_DOWNLOAD_URL=https://unduh.talvyn.example/app\n");
        AppEnvironment::instance().setReader(&settings);
        QList<QUrl> opened;
        // Takes the place of the system's browser: it notes each address and answers with the
        // row's outcome. Comparing the whole list afterwards also catches an address that was
        // opened twice.
        ExternalUrlOpener::setOpenerForTests([&](const QUrl &url) {
            opened << url;
            return opens;
        });

        auto shown = TPopup::instance().appNotAccessible(m_ui->window.get());
        auto *button = m_ui->layer->topDialog()->findChild<AppElevatedButton *>(
            QStringLiteral("tPopupConfirmButton"));
        QCOMPARE(button->text(), PopupTestWindow::tr(QStringLiteral("download")));
        if (!opens) {
            // Has to be announced before the click that causes it. Qt Test fails a row whose
            // announced message never comes, so this also proves that the failed opening is
            // logged.
            QTest::ignoreMessage(QtDebugMsg, "Could not launch https://unduh.talvyn.example/app");
        }
        // No clock is moved on before this click, unlike in the server-error test: this popup
        // takes clicks from the moment it opens.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://unduh.talvyn.example/app"))});
        QCOMPARE(m_ui->layer->count(), 1);
        QVERIFY(!shown.isReady());

        ExternalUrlOpener::setOpenerForTests(nullptr);
        AppEnvironment::instance().setReader(nullptr);
    }

    void popupViewPlacesItsButton_data()
    {
        QTest::addColumn<bool>("centred");
        QTest::newRow("at the right") << false;
        QTest::newRow("centred") << true;
    }
    // Measures the button against the card drawn inside the view and not against the view itself,
    // whose width may differ from the card's.
    void popupViewPlacesItsButton()
    {
        QFETCH(bool, centred);
        TPopupView::Params params;
        params.confirmText = QStringLiteral("OK");
        params.content = {new QLabel(QStringLiteral("Isi"))};
        params.maxWidth = 425;
        if (centred)
            params.actionsAlignment = Qt::AlignHCenter;
        auto *view = new TPopupView(params);
        m_ui->layer->showDialog(view);
        // Lets the pending layout and show events run. Before that the card and the button may
        // still have their starting geometry.
        QApplication::processEvents();
        const QRect card = view->cardRect();
        QCOMPARE(card.width(), 425);
        const QRect button = view->confirmButton()->geometry();
        // The centres may differ by one pixel because QRect rounds a centre to whole pixels. At
        // the right, the button's edge must lie 32 + 48 = 80 px inside the card's edge. Both edges
        // come from right(), which names the last pixel inside, so the usual off-by-one cancels
        // out.
        if (centred)
            QVERIFY(qAbs(button.center().x() - card.center().x()) <= 1);
        else
            QCOMPARE(card.right() - 32 - 48, button.right());
    }

    // Follows the layer's count: 1 with a plain dialog, still 1 after a hide with no veil, 2 with
    // the veil, 3 with a popup over it, then 2 once the veil has gone from between them. The last
    // hide finds no veil and must leave both dialogs alone. The page stack stays at 2 throughout.
    void hideClosesOnlyTheVeil()
    {
        useNavigator({DashboardRoute(), UserAccessManagementRoute()});
        // Nothing to hide: neither the page nor an open dialog goes.
        m_ui->layer->showDialog(new AlertDialogView({}, {}));
        FullScreenLoading::hide(m_ui->window.get());
        QCOMPARE(m_ui->layer->count(), 1);
        QCOMPARE(m_host.stackSize(), 2);

        FullScreenLoading::show(m_ui->window.get());
        QVERIFY(FullScreenLoading::isShowing(m_ui->window.get()));
        QCOMPARE(m_ui->layer->topDialog()->objectName(), QStringLiteral("fullScreenLoading"));
        // Neither a tap outside nor Escape lifts it.
        m_ui->tap(QPoint(5, 5));
        QTest::keyClick(m_ui->layer, Qt::Key_Escape);
        QCOMPARE(m_ui->layer->count(), 2);

        // A popup opened over the veil stays when the veil goes.
        m_ui->layer->showDialog(new AlertDialogView({}, {}));
        FullScreenLoading::hide(m_ui->window.get());
        QCOMPARE(m_ui->layer->count(), 2);
        // The count alone would not tell which dialog went. The top one has to be the plain
        // dialog, so hide must look for its own veil and not simply close whatever lies on top.
        QCOMPARE(m_ui->layer->topDialog()->objectName(), QStringLiteral("alertDialogView"));
        QVERIFY(!FullScreenLoading::isShowing(m_ui->window.get()));
        FullScreenLoading::hide(m_ui->window.get());
        QCOMPARE(m_ui->layer->count(), 2);
        QCOMPARE(m_host.stackSize(), 2);
    }

    // A spinner turns only where it is seen: one beneath an open popup (a
    // page's, or the veil a failed download leaves under its failure popup)
    // holds still until the popup closes, since every frame of it repaints
    // the popup over it; one in the popup on top turns.
    void spinnersBeneathAPopupHoldStill()
    {
        auto *onPage = new QWidget(m_ui->page);
        onPage->setGeometry(540, 370, 36, 36);
        onPage->show();
        SpinnerTicker pageTicker(onPage);
        // Stays set to running for the whole test. What changes is isTicking(), which also depends
        // on whether the widget is in view, so the spinner starts again by itself once nothing
        // covers it.
        pageTicker.setRunning(true);
        // Polled and not checked once, since the ticker may start or stop only after the event
        // loop has run. The inView() checks further down are answered at once.
        QTRY_VERIFY(pageTicker.isTicking());

        FullScreenLoading::show(m_ui->window.get());
        QWidget *veil = m_ui->layer->topDialog();
        QVERIFY(SpinnerTicker::inView(veil));
        QVERIFY(!SpinnerTicker::inView(onPage));
        QTRY_VERIFY(!pageTicker.isTicking());

        auto shown = FailurePopup::show(m_ui->window.get(),
                                        QStringLiteral("downloadFailedPopup"),
                                        QStringLiteral("Terjadi Gangguan"),
                                        QStringLiteral("Server sedang mengalami gangguan."));
        QWidget *popup = m_ui->layer->topDialog();
        QVERIFY(popup != veil);
        QVERIFY(!SpinnerTicker::inView(veil));
        // A child added to the popup on top counts as in view, while the veil just beneath it does
        // not, so the answer depends on the dialog a widget belongs to.
        auto *inPopup = new QWidget(popup);
        inPopup->show();
        QVERIFY(SpinnerTicker::inView(inPopup));

        // Opens the view one layer at a time: closing the popup brings the veil back into view,
        // and only hiding the veil frees the page's spinner.
        m_ui->layer->closeDialog(popup);
        QVERIFY(SpinnerTicker::inView(veil));
        FullScreenLoading::hide(m_ui->window.get());
        QVERIFY(SpinnerTicker::inView(onPage));
        QTRY_VERIFY(pageTicker.isTicking());
    }

    // A veil can close without hide() being called, when a dialog beneath it closes and takes
    // everything above it along. The record of the veil has to go at that moment. A stale one
    // would keep isShowing() true, or make the later hide act on the new dialog, which must still
    // be there at the end.
    void veilClosedByItsDialogUnderIsForgotten()
    {
        QWidget *under = new AlertDialogView({}, {});
        m_ui->layer->showDialog(under);
        FullScreenLoading::show(m_ui->window.get());
        m_ui->layer->closeDialog(under); // takes the veil above it along
        QVERIFY(!FullScreenLoading::isShowing(m_ui->window.get()));
        m_ui->layer->showDialog(new AlertDialogView({}, {}));
        FullScreenLoading::hide(m_ui->window.get());
        QCOMPARE(m_ui->layer->count(), 1);
    }

    // The page that opened a veil goes before it could hide it (it left
    // while its read was out): the veil goes with it, not over the window.
    void veilGoesWithItsPage()
    {
        // Two pages in one window each open a veil of their own, so the layer counts 2. Deleting
        // one page must take only its veil, which brings the count to 1. isShowing() is asked
        // about the window and still says yes, because the other page's veil counts for the window
        // they share.
        auto *page = new QWidget(m_ui->window.get());
        auto *other = new QWidget(m_ui->window.get());
        FullScreenLoading::show(other);
        FullScreenLoading::show(page);
        QCOMPARE(m_ui->layer->count(), 2);
        delete page;
        QCOMPARE(m_ui->layer->count(), 1);
        QVERIFY(FullScreenLoading::isShowing(m_ui->window.get()));
        // This veil goes by hide, before its page does. Deleting the page afterwards must find
        // nothing left to close, so the count ends at 0.
        FullScreenLoading::hide(other);
        QVERIFY(!FullScreenLoading::isShowing(m_ui->window.get()));
        delete other;
        QCOMPARE(m_ui->layer->count(), 0);
    }

    void scrollViewDialogDefaults()
    {
        // With no sizes given, the body is a third of 1366 wide, 455.33 rounded to 455, and 768
        // high, with 50 px kept free on each side. The second dialog shows that given values
        // replace all of these.
        TscrollViewDialog plain({{new QLabel(QStringLiteral("Isi"))}, {}, {}, {}, {}, {}});
        QCOMPARE(plain.bodySize(), QSize(qRound(1366.0 / 3), 768));
        QCOMPARE(plain.insets(), QMargins(50, 50, 50, 50));
        TscrollViewDialog sized(
            {{}, QStringLiteral("Syarat"), {}, 400.0, 300.0, QMargins(8, 8, 8, 8)});
        QCOMPARE(sized.bodySize(), QSize(400, 300));
        QCOMPARE(sized.insets(), QMargins(8, 8, 8, 8));
    }

    // The rows fix the rule by its edges. Upper-case "LINKAGE" still leads to the linkage page, so
    // case does not matter, and "Deposito" without that word goes to the co-lending page, which
    // takes every name not recognised as linkage.
    void landingRoute_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("route");
        QTest::newRow("Kredit Linkage") << "Kredit Linkage" << LinkageSubmissionRoute::name();
        QTest::newRow("Deposito Linkage") << "Deposito Linkage" << LinkageSubmissionRoute::name();
        QTest::newRow("upper case") << "LINKAGE" << LinkageSubmissionRoute::name();
        QTest::newRow("Co-Lending") << "Co-Lending" << ColendingSubmissionRoute::name();
        QTest::newRow("any other name") << "Deposito" << ColendingSubmissionRoute::name();
    }
    void landingRoute()
    {
        QFETCH(QString, service);
        QFETCH(QString, route);
        QCOMPARE(PopupConfirmSubmission::landingRouteFor(service).routeName(), route);
    }

    // The rows show how a text is cut. Each placeholder becomes a span of its own and is not
    // merged with its neighbours, so "Hasil $service dalam $eta." gives five spans. "$eta atau
    // $eta" gives three, with no empty span at either end. Placeholders match by exact case, so
    // "$ETA" stays as plain text.
    void textSpans_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QList<PopupConfirmSubmission::TextSpan>>("expected");
        QTest::newRow("no placeholder") << "Terima kasih." << spans({{"Terima kasih.", false}});
        QTest::newRow("eta and service") << "Hasil $service dalam $eta."
                                         << spans({{"Hasil ", false},
                                                   {"Kredit Linkage", false},
                                                   {" dalam ", false},
                                                   {"3 hari", true},
                                                   {".", false}});
        QTest::newRow("eta twice")
            << "$eta atau $eta" << spans({{"3 hari", true}, {" atau ", false}, {"3 hari", true}});
        QTest::newRow("case matters")
            << "$ETA dan $Service" << spans({{"$ETA dan $Service", false}});
    }
    void textSpans()
    {
        QFETCH(QString, description);
        QFETCH(QList<PopupConfirmSubmission::TextSpan>, expected);
        QCOMPARE(PopupConfirmSubmission::generateTextSpans(
                     description, QStringLiteral("3 hari"), QStringLiteral("Kredit Linkage")),
                 expected);
    }

    void submissionConfirmationOpensLandingEvenFromCloseIcon_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::newRow("OK") << QStringLiteral("popupConfirmButton");
        QTest::newRow("close icon") << QStringLiteral("popupConfirmCloseButton");
    }
    // Closing by the icon counts as agreeing here: both ways close the popup and lead to the
    // landing page of the service. That page replaces the whole stack, so the host ends with one
    // name although it started with two pages.
    void submissionConfirmationOpensLandingEvenFromCloseIcon()
    {
        QFETCH(QString, pressed);
        useNavigator({DashboardRoute(), LinkageDepositoRoute()});
        ManualTimers timers;
        showPopupConfirmSubmission(m_ui->window.get(), QStringLiteral("Deposito Linkage"));
        auto *popup = qobject_cast<PopupConfirm *>(m_ui->layer->topDialog());
        QVERIFY(popup);
        const QString title =
            PopupTestWindow::tr(QStringLiteral("popup_confirmation.submission.title"));
        // Guards the comparison after it. If the translated title lost its placeholder, the
        // replacement would do nothing on either side and the check would pass without showing
        // that the service name is filled in.
        QVERIFY(title.contains(QLatin1String("$service")));
        QCOMPARE(
            popup->findChild<QLabel *>(QStringLiteral("popupConfirmTitle"))->text(),
            QString(title).replace(QLatin1String("$service"), QLatin1String("Deposito Linkage")));
        QCOMPARE(popup->button()->text(), QStringLiteral("OK"));
        QCOMPARE(popup->icon().color, std::optional<QColor>(QColor(0xFF3BC14A)));
        // A tap outside does not close it, once clicks count either.
        timers.advance(ClickHold::holdMs());
        m_ui->tap(QPoint(5, 5));
        QCOMPARE(m_ui->layer->count(), 1);

        auto *button = popup->findChild<QAbstractButton *>(pressed);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(m_ui->layer->count(), 0);
        // Polled because the route may change only after the event loop has run, whereas the popup
        // is already gone when the click returns.
        QTRY_COMPARE(m_host.names(), QStringList{LinkageSubmissionRoute::name()});
    }

    // Unlike the submission popup, closing this one goes nowhere: the stack still holds both
    // pages. The address shown comes from the deployment texts, so the test reads it from there
    // and does not repeat it.
    void helpPopupShowsSupportAddressAndOnlyCloses()
    {
        useNavigator({DashboardRoute(), AnalisaSlikActivityListRoute()});
        auto *popup = new PopupBantuanCS;
        ModalOptions options;
        options.barrierDismissible = false;
        auto shown = m_ui->layer->showDialog(popup, options);
        QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("popupBantuanEmail"))->text(),
                 DeploymentTexts::supportEmail());
        QCOMPARE(popup->iconBackgroundColor(), QColor(0xFFEEEEEE));
        QTest::mouseClick(popup->closeButton(), Qt::LeftButton);
        QVERIFY(shown.isReady());
        QCOMPARE(m_host.stackSize(), 2);
    }

    // The guide is chosen from the page on top when the button is pressed: on the Pefindo upload
    // page the route that opens must carry the key "main-pefindo". The fake recorder has to be in
    // place before the click, because the tutorial service calls on it.
    void floatingButtonOpensTheGuideOfThePage()
    {
        useNavigator({DashboardRoute(), AnalisaPefindoUploadRoute()});
        SilentRecorder recorder;
        TutorialService::instance().setRecorder(&recorder);
        TutorialFloatingButton button(m_ui->window.get());
        QCOMPARE(button.tooltip()->message(), QStringLiteral("Tutorial"));
        button.show();
        QTest::mouseClick(button.button(), Qt::LeftButton);
        QTRY_COMPARE(m_host.names().last(), GettingStartedRoute::name());
        QCOMPARE(m_host.pages.last().route.argsAs<GettingStartedRouteArgs>()->guideKey,
                 std::optional<QString>(QStringLiteral("main-pefindo")));
        TutorialService::instance().setRecorder(nullptr);
    }

    // The floating help button takes the focus only when the user moves it
    // there; focus that Qt hands on by itself stays with the page.
    void helpButtonLeavesThePageItsFocus_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("helpFocused");
        QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("shift+tab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("click") << int(Qt::MouseFocusReason) << true;
        QTest::newRow("a popup closed") << int(Qt::PopupFocusReason) << false;
        QTest::newRow("the window came back") << int(Qt::ActiveWindowFocusReason) << false;
        QTest::newRow("a focused field went away") << int(Qt::OtherFocusReason) << false;
    }
    // Focus is always given to the help button, and the row says where it must end up. For the
    // reasons a user causes it stays there. For the others it has to move on to the line edit,
    // although nothing here ever focuses that field.
    void helpButtonLeavesThePageItsFocus()
    {
        QFETCH(int, reason);
        QFETCH(bool, helpFocused);
        QWidget *window = m_ui->window.get();
        auto *field = new QLineEdit(window);
        field->setObjectName(QStringLiteral("pageField"));
        auto *help = new TutorialFloatingButton(window);
        field->show();
        help->show();
        window->activateWindow();
        // Qt reports a focus widget only for the active window, so without this wait the last
        // comparison could see null whatever the button did.
        QVERIFY(QTest::qWaitForWindowActive(window));
        help->button()->setFocus(Qt::FocusReason(reason));
        // The cast gives both branches a common type. The button and the line edit are unrelated
        // widget classes, and the conditional operator finds no shared base for them by itself.
        QWidget *expected = helpFocused ? static_cast<QWidget *>(help->button()) : field;
        QTRY_COMPARE(QApplication::focusWidget(), expected);
    }

    // A popup that places itself, opened from a control in the window's
    // bottom-right corner, lies wholly inside the window, above the control.
    void selfPlacingPopupsStayInside_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::newRow("date picker") << "picker";
        QTest::newRow("table filter dropdown") << "filter";
        QTest::newRow("context menu") << "context";
        QTest::newRow("popup menu") << "menu";
    }
    // Each branch puts its control flush into the bottom-right corner, where a popup that simply
    // opened below or to the right would leave the window. All four then go through the same
    // checks, so a new kind of popup only has to set opened and control.
    void selfPlacingPopupsStayInside()
    {
        QFETCH(QString, popup);
        QWidget *window = m_ui->window.get();
        QWidget *opened = nullptr;
        QWidget *control = nullptr;
        if (popup == QLatin1String("picker")) {
            control = new QLineEdit(window);
            control->setGeometry(window->width() - 120, window->height() - 40, 120, 40);
            control->show();
            auto *calendar = new CalendarPopup(
                QDate(2020, 1, 1), QDate(2030, 12, 31), QDate(2025, 3, 3), control);
            // The calendar has a control as its parent and would otherwise live until the window
            // goes. With this set, the close at the end of the test deletes it.
            calendar->setAttribute(Qt::WA_DeleteOnClose);
            calendar->showUnder(control);
            opened = calendar;
        } else if (popup == QLatin1String("filter")) {
            TableFilterParams params;
            params.label = QStringLiteral("Status");
            params.options = {{QStringLiteral("1"), QStringLiteral("Sesuai")},
                              {QStringLiteral("0"), QStringLiteral("Tidak Sesuai")}};
            params.onSelect = [](const QString &) {};
            auto *chip = new TableFilter(params, window);
            chip->adjustSize();
            chip->move(window->width() - chip->width(), window->height() - chip->height());
            chip->show();
            chip->openDropdown();
            control = chip;
            opened = chip->dropdown();
        } else if (popup == QLatin1String("context")) {
            auto *field = new QLineEdit(window);
            field->setGeometry(window->width() - 120, window->height() - 40, 120, 40);
            field->show();
            control = field;
            opened = ContextMenu::showFor(
                field, window->mapToGlobal(QPoint(window->width() - 2, window->height() - 2)));
        } else {
            auto *menu = new PopupMenu(
                new QLabel(QStringLiteral("v")),
                {{QStringLiteral("a"), nullptr, true}, {QStringLiteral("b"), nullptr, true}},
                QPoint(0, 25),
                {},
                window);
            menu->setGeometry(window->width() - 24, window->height() - 24, 24, 24);
            menu->show();
            control = menu;
            opened = menu->open();
        }
        QVERIFY(opened);
        // A popup of this kind is a window of its own, so its final place is known only once it is
        // on screen.
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        const QStringList faults = RenderChecks::popupFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Above its control: the window has no room below it (a context menu
        // opens where the pointer is, so it is only kept inside).
        if (popup != QLatin1String("context")) {
            // The popup's geometry is in screen coordinates, so the control's point is mapped
            // there too. The popup has to end above the control's middle, which lets it overlap
            // the upper half: with a 40 px field at the window's edge, it must end more than 20 px
            // above that edge.
            QVERIFY(opened->geometry().bottom() <
                    control->mapToGlobal(QPoint(0, control->height() / 2)).y());
        }
        opened->close();
    }

    // Every message of the shared popups, snackbars and toasts with the
    // longest values they carry (a settings path, a file name, the server's
    // own words), at the smallest window and at a laptop's: each reads whole.
    // A popup grows with its text up to the window (its own greatest height
    // aside), then its text scrolls between its cross and its button, which
    // stay in view; no word runs past its line; a snackbar or a toast lies
    // inside the window with its text whole.
    void messagesReadWhole_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QSize>("size");
        for (const QSize size : sweptSizes()) {
            for (const QString &message : sweptMessages()) {
                // The tag joins the message and the size, as in "toast 1024x640". That keeps rows
                // of the same message apart and gives savePicture its file name.
                QTest::newRow(qPrintable(
                    QStringLiteral("%1 %2x%3").arg(message).arg(size.width()).arg(size.height())))
                    << message << size;
            }
        }
    }
    // Shows one message, gathers every layout fault into one list so that a failing row reports
    // them all, then compares the picture. The layout is judged while the popup is still held, and
    // the picture is taken after the hold, since held buttons look different. The message is
    // closed at the end, so that nothing of it is left for the next row.
    void messagesReadWhole()
    {
        QFETCH(QString, message);
        QFETCH(QSize, size);
        ManualTimers timers;
        QWidget *window = m_ui->window.get();
        window->resize(size);
        // The page is resized by hand beside the window, so that the picture shows it filling the
        // new size.
        m_ui->page->resize(size);
        const auto tr = [](const char *key) {
            return PopupTestWindow::tr(QString::fromLatin1(key));
        };
        // Paths as the app's settings lie on a user's machine: no space to
        // break at, the damaged file's copy longer still.
        const QString folder =
            QStringLiteral("/home/ayu.lestari.wulandari/.config/Talvyn/talvyn-connect");
        const QString file = folder + QStringLiteral("/preferences.json");
        const QString aside = file + QStringLiteral(".corrupt-20261217-224400-2");
        const QString fileName = QStringLiteral(
            "Rekening_Koran_PT_BPR_Sejahtera_Abadi_Nusantara_Periode_Januari_sampai_Desember_"
            "2026_revisi_ketiga.pdf");
        // A server's refusal that lists what it refused, with its reference.
        QString serverWords = QStringLiteral(
            "Pengajuan tidak dapat diproses karena data berikut tidak sesuai dengan data "
            "kependudukan: ");
        // Fourteen clauses make the text long enough to test how a popup deals with more words
        // than it can show at once. The reference after them is one long word, to test the line
        // breaking.
        for (int i = 1; i <= 14; ++i)
            serverWords +=
                QStringLiteral("kolom %1 (nama ibu kandung, tempat dan tanggal lahir), ").arg(i);
        serverWords += QStringLiteral("referensi REF-7f3a9c2e-41d8-4b6a-9e0f-2c5d8a1b3e7f-"
                                      "20261217224400.");

        // Holds the task of a popup, and stays empty for a snackbar or a toast. Those set passing
        // instead, so exactly one of the two is filled, and passing decides at the end whether
        // shown.back() may be read.
        std::vector<QCoro::Task<>> shown;
        QWidget *passing = nullptr; // a snackbar or a toast
        if (message == QLatin1String("settings set aside")) {
            shown.push_back(FailurePopup::show(window,
                                               QStringLiteral("settingsSetAsidePopup"),
                                               tr("settings_set_aside.title"),
                                               tr("settings_set_aside.message")
                                                   .replace(QStringLiteral("{path}"), file)
                                                   .replace(QStringLiteral("{aside}"), aside)));
        } else if (message == QLatin1String("settings not kept")) {
            shown.push_back(FailurePopup::show(
                window,
                QStringLiteral("storageNotKeptPopup"),
                tr("storage_not_kept_title"),
                tr("storage_not_kept").replace(QStringLiteral("{path}"), folder)));
        } else if (message == QLatin1String("file gone")) {
            shown.push_back(FailurePopup::tellFileGone(window, fileName));
        } else if (message == QLatin1String("refusal")) {
            shown.push_back(FailurePopup::show(
                window, QStringLiteral("refusalPopup"), tr("refusal.title"), serverWords));
        } else if (message == QLatin1String("server error in its words")) {
            shown.push_back(TPopup::instance().globalErrorSaying(window, serverWords));
        } else if (message == QLatin1String("access denied in its words")) {
            shown.push_back(ApiResponseHandler::instance().showPopup(
                window, ApiResponseRules::Popup::forbidden, serverWords));
        } else if (message == QLatin1String("maybe received by a partner")) {
            shown.push_back(MaybeReceivedPopup::show(window, std::nullopt));
        } else if (message == QLatin1String("snackbar")) {
            SnackBar *bar = tSnackBar::show(serverWords + QLatin1Char(' ') + fileName);
            SnackBarMessenger::of(window)->showSnackBar(bar);
            // Kept by hand because a snackbar or a toast is not a dialog of the modal layer, and
            // topDialog() would not find it.
            passing = bar;
        } else {
            ToastHelper::show(window, serverWords + QLatin1Char(' ') + fileName);
            passing = ToastHelper::current();
        }
        // Moves no time on, so a toast is still up and a popup still held when the layout is
        // measured.
        timers.advance(0);
        Settle::all();

        QStringList faults;
        const QRect area = RenderChecks::globalRect(window);
        QWidget *popup = passing ? passing : m_ui->layer->topDialog();
        QVERIFY(popup);
        if (!area.contains(RenderChecks::globalRect(popup)))
            faults << RenderChecks::describeAt(popup) + QStringLiteral(" is not inside the window");
        faults += RenderChecks::cutLabels(popup);
        faults += RenderChecks::cutWidgetFaults(window);
        // A button counts as out of view when a parent clips any part of it, so that its visible
        // part is smaller than the whole, or when it reaches past the window. Buttons hidden
        // within the popup are passed over, since their geometry means nothing.
        for (const QAbstractButton *button : popup->findChildren<QAbstractButton *>()) {
            const QRect whole = RenderChecks::globalRect(button);
            if (button->isVisibleTo(popup) &&
                (RenderChecks::visibleRect(button) != whole || !area.contains(whole)))
                faults << RenderChecks::describeAt(button) + QStringLiteral(" is out of view");
        }
        // A popup whose text scrolls has taken all the height it may.
        const QMargins insets = ModalOptions().insets;
        // The smaller of the popup's own limit and the window's height less the default insets. If
        // the insets were 40 px each, a 640 px window would leave 560, and a popup limited to 500
        // could take 500. A popup with no limit has Qt's very large default maximum, so the window
        // decides. The popups shown here must use the default insets for this to hold.
        const int tallest =
            std::min(popup->maximumHeight(), window->height() - insets.top() - insets.bottom());
        for (const QScrollArea *scroll : popup->findChildren<QScrollArea *>()) {
            // A scroll bar with a maximum above 0 means that some text is out of sight. That is
            // accepted only once the popup has no height left to grow into, as a shorter one
            // should have grown instead of scrolling.
            if (scroll->verticalScrollBar()->maximum() > 0 && popup->height() < tallest)
                faults << QStringLiteral("%1 scrolls in a popup %2 px high of the %3 it may take")
                              .arg(scroll->objectName())
                              .arg(popup->height())
                              .arg(tallest);
        }
        // Saved before the faults are judged, so a row that fails on its layout still leaves a
        // picture to look at.
        savePicture(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // As it looks, against its picture kept in the tree: once its buttons
        // take clicks (a user reads it longer than they are held), with the
        // pointer off the window, whose page would show its hover look.
        timers.advance(ClickHold::holdMs());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(window->windowHandle(), &leave);
        Settle::all();
        CHECK_REFERENCE(messageReferences(size), window->grab().toImage(), message);
        // Comes after the picture check, so a row that ended earlier on a layout fault is not
        // counted and messageReferencesAreShots then skips.
        ++m_messageShots;

        if (!passing) {
            // Only popups are closed by hand, and closing must finish the task that showed them.
            // Without the test on passing, back() would be called on an empty vector.
            m_ui->layer->closeDialog(popup);
            QVERIFY(shown.back().isReady());
        }
        // Lets a toast live out its time on this clock, before the clock and the window go.
        timers.advance(ToastWidget::kDurationMs);
    }

    // Every message picture kept in the tree is still some message's (when
    // every row of the sweep ran).
    void messageReferencesAreShots()
    {
        if (m_messageShots != sweptMessages().size() * sweptSizes().size())
            QSKIP("not every message took its shot");
        QStringList unnamed;
        for (const QSize size : sweptSizes())
            unnamed += messageReferences(size).unnamed();
        QVERIFY2(
            unnamed.isEmpty(),
            qPrintable(QStringLiteral("references no message names (renewing removes them): ") +
                       unnamed.join(QStringLiteral(", "))));
    }

    // An outcome popup ignores clicks while the clicks that sent the request
    // may still come; meanwhile its buttons look as they do when they cannot
    // be pressed, with the plain pointer over them, and once it takes clicks
    // they look and point as ever. Keys are never held.
    void heldButtonsLookUnpressable_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::newRow("failure popup") << QStringLiteral("failure");
        QTest::newRow("server error popup") << QStringLiteral("server error");
    }
    // Takes a picture of each button during the hold and another after it, and compares the two.
    // The popup is opened by the same calls the app uses, so a hold missing from either kind would
    // show up here.
    void heldButtonsLookUnpressable()
    {
        QFETCH(QString, popup);
        ManualTimers timers;
        QWidget *window = m_ui->window.get();
        auto shown = popup == QLatin1String("failure")
                         ? FailurePopup::show(window,
                                              QStringLiteral("failurePopup"),
                                              QStringLiteral("Gagal"),
                                              QStringLiteral("Berkas tidak dapat dibaca."))
                         : TPopup::instance().globalError(window);
        QWidget *dialog = m_ui->layer->topDialog();
        QVERIFY(dialog);
        QList<QAbstractButton *> buttons;
        // Only buttons that can be seen in the dialog count, since a hidden one has no held look
        // to compare. The list must not be empty, or the loops below would check nothing and still
        // pass.
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (button->isVisibleTo(dialog))
                buttons << button;
        }
        QVERIFY(!buttons.isEmpty());
        Settle::all();

        // Halfway through the moment: a deliberate click shows no change.
        timers.advance(ClickHold::holdMs() / 2);
        QVERIFY(ClickHold::isHolding(dialog));
        QHash<QAbstractButton *, QImage> held;
        for (QAbstractButton *button : buttons) {
            held.insert(button, button->grab().toImage());
            QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
        }
        // Half the hold has passed already, so this brings the clock to one and a half holds,
        // clearly past the end.
        timers.advance(ClickHold::holdMs());
        QVERIFY(!ClickHold::isHolding(dialog));
        for (QAbstractButton *button : buttons) {
            QVERIFY2(button->grab().toImage() != held.value(button),
                     qPrintable(button->objectName() + QStringLiteral(" looked the same held")));
            QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
            // The app's button held is the app's button that cannot be pressed.
            if (auto *own = qobject_cast<Button *>(button)) {
                own->setIsDisabled(true);
                QCOMPARE(own->grab().toImage(), held.value(button));
                own->setIsDisabled(false);
            }
        }
        // The end of the hold must not close the popup. The task is still open here and finishes
        // only with the Escape that follows.
        QVERIFY(!shown.isReady());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(shown.isReady());
    }
};

// Supplies main() with an application object and runs the private slots of the class. The class is
// declared in a source file, so the generated meta-object code has to be included after it.
QTEST_MAIN(TestPopups)
#include "tst_popups.moc"
