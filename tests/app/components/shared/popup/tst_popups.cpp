#include "app/components/shared/alert_dialog/alert_dialog_view.h"
#include "app/components/shared/datepicker/calendar_popup.h"
#include "app/components/shared/external_url_opener.h"
#include "app/components/shared/popup/click_hold.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/popup_bantuan_cs.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/popup/popup_confirm_submission.h"
#include "app/components/shared/popup/t_popup.h"
#include "app/components/shared/popup/tscroll_view_dialog.h"
#include "app/components/shared/table_filter/table_filter.h"
#include "app/components/shared/table_filter/table_filter_dropdown.h"
#include "app/components/shared/tutorial_floating_button.h"
#include "app/widgets/button.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/context_menu.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/ttooltip.h"
#include "constants/deployment_texts.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "support/fake_navigation.h"
#include "support/popup_test_window.h"
#include "support/render_checks.h"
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
#include <QStyleHints>
#include <QTest>

Q_DECLARE_METATYPE(PopupConfirmSubmission::TextSpan)

namespace {

QList<PopupConfirmSubmission::TextSpan>
spans(std::initializer_list<std::pair<const char *, bool>> list)
{
    QList<PopupConfirmSubmission::TextSpan> out;
    for (const auto &[text, eta] : list)
        out.append({QString::fromUtf8(text), eta});
    return out;
}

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
    FakeRouterHost m_host;
    FakeSessionValidator m_validator;

    void useNavigator(QList<PageRouteInfo> pages)
    {
        m_host.closeAll();
        AppNavigator::instance().setRouterHost(&m_host);
        AppNavigator::instance().setSessionValidator(&m_validator);
        AppNavigator::instance().replaceAll(pages);
    }

private Q_SLOTS:
    void init() { m_ui = std::make_unique<PopupTestWindow>(); }
    void cleanup()
    {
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
    void popupConfirmClosesThenCallsBack()
    {
        QFETCH(QString, pressed);
        int calls = 0;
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
    void appNotAccessibleOpensDownloadPageAndStays()
    {
        QFETCH(bool, opens);
        DotEnv settings;
        settings.loadFromData("TALVYN_CONNECT_DOWNLOAD_URL=https://unduh.talvyn.example/app\n");
        AppEnvironment::instance().setReader(&settings);
        QList<QUrl> opened;
        ExternalUrlOpener::setOpenerForTests([&](const QUrl &url) {
            opened << url;
            return opens;
        });

        auto shown = TPopup::instance().appNotAccessible(m_ui->window.get());
        auto *button = m_ui->layer->topDialog()->findChild<AppElevatedButton *>(
            QStringLiteral("tPopupConfirmButton"));
        QCOMPARE(button->text(), PopupTestWindow::tr(QStringLiteral("download")));
        if (!opens) {
            QTest::ignoreMessage(QtDebugMsg, "Could not launch https://unduh.talvyn.example/app");
        }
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
        QApplication::processEvents();
        const QRect card = view->cardRect();
        QCOMPARE(card.width(), 425);
        const QRect button = view->confirmButton()->geometry();
        if (centred)
            QVERIFY(qAbs(button.center().x() - card.center().x()) <= 1);
        else
            QCOMPARE(card.right() - 32 - 48, button.right());
    }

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
        QCOMPARE(m_ui->layer->topDialog()->objectName(), QStringLiteral("alertDialogView"));
        QVERIFY(!FullScreenLoading::isShowing(m_ui->window.get()));
        FullScreenLoading::hide(m_ui->window.get());
        QCOMPARE(m_ui->layer->count(), 2);
        QCOMPARE(m_host.stackSize(), 2);
    }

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

    void scrollViewDialogDefaults()
    {
        TscrollViewDialog plain({{new QLabel(QStringLiteral("Isi"))}, {}, {}, {}, {}, {}});
        QCOMPARE(plain.bodySize(), QSize(qRound(1366.0 / 3), 768));
        QCOMPARE(plain.insets(), QMargins(50, 50, 50, 50));
        TscrollViewDialog sized(
            {{}, QStringLiteral("Syarat"), {}, 400.0, 300.0, QMargins(8, 8, 8, 8)});
        QCOMPARE(sized.bodySize(), QSize(400, 300));
        QCOMPARE(sized.insets(), QMargins(8, 8, 8, 8));
    }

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
        QTRY_COMPARE(m_host.names(), QStringList{LinkageSubmissionRoute::name()});
    }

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
        QVERIFY(QTest::qWaitForWindowActive(window));
        help->button()->setFocus(Qt::FocusReason(reason));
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
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        const QStringList faults = RenderChecks::popupFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Above its control: the window has no room below it (a context menu
        // opens where the pointer is, so it is only kept inside).
        if (popup != QLatin1String("context")) {
            QVERIFY(opened->geometry().bottom() <
                    control->mapToGlobal(QPoint(0, control->height() / 2)).y());
        }
        opened->close();
    }
};

QTEST_MAIN(TestPopups)
#include "tst_popups.moc"
