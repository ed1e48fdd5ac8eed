// The keyboard in the app's window: no button is focused when a page opens,
// Tab walks the login page and the dashboard in reading order, the focused
// control shows the theme's ring (its picture differs from the unfocused one
// just there; pictures under keyboard_focus/), and Enter activates buttons, links and cards as
// Space does.
#include "support/sign_in_window.h"

#include "app/components/global/app_bar_view.h"
#include "app/components/global/app_drawer.h"
#include "app/components/global/global_action_header.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/table_filter/table_filter.h"
#include "app/components/shared/table_filter/table_filter_dropdown.h"
#include "app/keyboard_focus_aid.h"
#include "app/page_stack_router.h"
#include "app/screen/dashboard/dashboard_sections.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/reading_focus_order.h"
#include "app/widgets/ttooltip.h"
#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/theme/app_theme.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

class TstKeyboardFocus : public SignInWindowTestCase
{
    Q_OBJECT

    KeyboardFocusAid *aid() const { return view()->findChild<KeyboardFocusAid *>(); }

    // Object names of the controls that Tab reaches from the start, in order.
    QStringList tabWalk(int steps)
    {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            names << (now ? now->objectName() : QString());
        }
        return names;
    }

    // Where a picture of the window at that size goes (keyboard_focus/).
    static QString shot(const QString &name, QSize window)
    {
        QDir().mkpath(QStringLiteral(KEYBOARD_FOCUS_DIR));
        return QStringLiteral(KEYBOARD_FOCUS_DIR "/%1_%2x%3.png")
            .arg(name)
            .arg(window.width())
            .arg(window.height());
    }

    // The focused control's ring is drawn in the theme's colour around it, and
    // the window's picture there differs from the picture without focus.
    void checkRing(QAbstractButton *control)
    {
        QVERIFY(control);
        QTRY_COMPARE(aid()->ringedControl(), control);
        const QRect around(control->mapTo(view(), QPoint(-4, -4)), control->size() + QSize(8, 8));
        const QImage focused = view()->grab(around).toImage();
        QDir().mkpath(QStringLiteral(KEYBOARD_FOCUS_DIR));
        QVERIFY(view()->grab().save(QStringLiteral(KEYBOARD_FOCUS_DIR "/") + control->objectName() +
                                    QStringLiteral(".png")));
        const QColor ring = AppTheme::active()->dynamicPrimaryColor();
        // The ring's left side, at the control's middle height.
        const QColor edge = focused.pixelColor(2, focused.height() / 2);
        QVERIFY2(qAbs(edge.red() - ring.red()) < 40 && qAbs(edge.green() - ring.green()) < 40 &&
                     qAbs(edge.blue() - ring.blue()) < 40,
                 qPrintable(control->objectName() + QLatin1Char(' ') + edge.name()));
        view()->router()->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(!aid()->ringedControl());
        const QImage plain = view()->grab(around).toImage();
        QVERIFY(focused != plain);
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(aid()->ringedControl(), control);
    }

private Q_SLOTS:
    void loginPageByKeyboard()
    {
        openApp({1366, 768});
        QTRY_COMPARE(currentPageName(), QStringLiteral("loginScreen"));
        // The form's first field waits for typing; no button took the focus.
        QTRY_VERIFY(QApplication::focusWidget() &&
                    QApplication::focusWidget()->objectName() == QLatin1String("loginEmailField"));

        const SampleUser user = env().admin();
        const QStringList walk = tabWalk(4);
        QCOMPARE(walk,
                 (QStringList{"loginPasswordField",
                              "loginPasswordToggle",
                              "loginForgotPasswordLink",
                              "loginCallOurTeamLink"}));
        auto *email = pageChild<QLineEdit>(QStringLiteral("loginEmailField"));
        email->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(email, user.email);
        QTest::keyClick(email, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), user.password);
        // With both fields filled the button takes its place in the walk.
        QCOMPARE(tabWalk(3),
                 (QStringList{"loginPasswordToggle", "loginForgotPasswordLink", "loginButton"}));
        for (const char *name : {"loginPasswordToggle", "loginForgotPasswordLink", "loginButton"}) {
            auto *control = pageChild<QAbstractButton>(QLatin1String(name));
            control->setFocus(Qt::TabFocusReason);
            checkRing(control);
        }
        // Enter on the eye shows the password; Enter on the button signs in.
        auto *password = pageChild<QLineEdit>(QStringLiteral("loginPasswordField"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        auto *toggle = pageChild<QAbstractButton>(QStringLiteral("loginPasswordToggle"));
        toggle->setFocus(Qt::TabFocusReason);
        QTest::keyClick(toggle, Qt::Key_Return);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        auto *button = pageChild<QAbstractButton>(QStringLiteral("loginButton"));
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Enter);
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 20000);
    }

    void dashboardByKeyboard()
    {
        env().signIn(env().admin());
        openApp({1366, 768});
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        QWidget *start = QApplication::focusWidget();
        QVERIFY(!qobject_cast<QAbstractButton *>(start));

        // The logo at the top left first, where the eye meets it.
        const QStringList walk = tabWalk(7);
        qDebug() << walk;
        QCOMPARE(walk.mid(0, 4),
                 (QStringList{"dashboardHeaderHome",
                              "dashboardTutorialButton",
                              "accountMenu",
                              "lbbprDashboardButton"}));
        QVERIFY(walk.mid(4).contains(QStringLiteral("serviceCardButton_ORVANE_P2P")));
        auto *card = currentPage()->findChild<QAbstractButton *>(
            QStringLiteral("serviceCardButton_ORVANE_P2P"));
        card->setFocus(Qt::TabFocusReason);
        checkRing(card);
        auto *tutorial =
            currentPage()->findChild<QAbstractButton *>(QStringLiteral("dashboardTutorialButton"));
        tutorial->setFocus(Qt::TabFocusReason);
        checkRing(tutorial);
        // Enter on the link opens the tutorial page.
        QTest::keyClick(tutorial, Qt::Key_Return);
        QTRY_COMPARE(AppNavigator::instance().history().last().routeName(),
                     GettingStartedRoute::name());
    }

    // A control that loses the focus because it is hidden or disabled (a part of
    // the page replaced, a button waiting for its answer) hands it on without a
    // ring, no key being pressed: a hidden one to the next control of the page
    // in reading order, a disabled one back to the pages; Qt's own hand-off
    // "as by Tab" would ring the next control of its chain, the top bar's logo
    // or the help button. A real Tab still walks.
    void aHiddenOrDisabledControlHandsTheFocusToThePages_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::newRow("hidden") << true;
        QTest::newRow("disabled") << false;
    }
    void aHiddenOrDisabledControlHandsTheFocusToThePages()
    {
        QFETCH(bool, hide);
        env().signIn(env().admin());
        openApp({1366, 768});
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        auto *card = currentPage()->findChild<QAbstractButton *>(
            QStringLiteral("serviceCardButton_ORVANE_P2P"));
        QVERIFY(card);
        card->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), card);
        if (hide)
            card->hide();
        else
            card->setEnabled(false);
        auto *pages = view()->findChild<PageStackRouter *>();
        if (hide) {
            // The control after it on the page, not the frame round it.
            const auto next = [&] {
                auto *now = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
                return now && now != card && now->isVisible() && currentPage()->isAncestorOf(now);
            };
            QTRY_VERIFY(next());
        } else {
            QTRY_COMPARE(QApplication::focusWidget(), pages);
        }
        QCOMPARE(aid()->ringedControl(), nullptr);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *next = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        QVERIFY(next);
        QTRY_COMPARE(aid()->ringedControl(), next);
    }

    // The control that had the keys goes (hidden, deleted, or built anew in
    // its place, as a picker's preview is after a file is chosen): the keys go
    // to the control now in its place, else to the next one in reading order,
    // never to nobody or to a frame round the page. The ring shows there
    // while the keyboard is in use; after a click it waits for a key.
    void aControlThatGoesHandsTheKeysToItsPlace_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<QString>("expected");
        for (const bool byKeys : {true, false}) {
            const char *input = byKeys ? "keys" : "click";
            QTest::addRow("hidden, %s", input) << "hide" << byKeys << "last";
            QTest::addRow("deleted, %s", input) << "delete" << byKeys << "last";
            QTest::addRow("built anew, %s", input) << "rebuild" << byKeys << "middle";
        }
    }
    void aControlThatGoesHandsTheKeysToItsPlace()
    {
        QFETCH(QString, how);
        QFETCH(bool, byKeys);
        QFETCH(QString, expected);
        openApp();
        view()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view()));
        auto *box = new QWidget(currentPage());
        box->setGeometry(10, 10, 160, 150);
        auto *column = new QVBoxLayout(box);
        const auto button = [box](const char *name) {
            auto *made = new QPushButton(QLatin1String(name), box);
            made->setObjectName(QLatin1String(name));
            return made;
        };
        for (const char *name : {"first", "middle", "last"})
            column->addWidget(button(name));
        box->show();
        QPointer<QWidget> middle = box->findChild<QWidget *>(QStringLiteral("middle"));
        if (byKeys) {
            QTest::keyClick(view(), Qt::Key_Shift);
            middle->setFocus(Qt::TabFocusReason);
        } else {
            QTest::mouseClick(middle, Qt::LeftButton);
        }
        QTRY_COMPARE(QApplication::focusWidget(), middle.data());
        if (how == QLatin1String("hide")) {
            middle->hide();
        } else {
            delete middle.data();
            if (how == QLatin1String("rebuild"))
                column->insertWidget(1, button("middle"));
        }
        QWidget *target = nullptr;
        QTRY_VERIFY((target = box->findChild<QWidget *>(expected)) && target->isVisible() &&
                    QApplication::focusWidget() == target);
        QCOMPARE(aid()->ringedControl() == target, byKeys);
        // After a click the first key shows where the keys are.
        QTest::keyClick(target, Qt::Key_A);
        QCOMPARE(aid()->ringedControl(), target);
    }

    // Every stop of the landing page shows its ring whole: the scroll areas
    // (stops of their own, whose keys scroll them) just inside their edge,
    // and the first card, flush with the page's left side, without its left
    // side cut.
    void landingStopsShowTheirRingWhole_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void landingStopsShowTheirRingWhole()
    {
        QFETCH(QSize, window);
        env().signIn(env().admin());
        openApp(window);
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        AppNavigator::instance().push(LinkageSubmissionRoute());
        QTRY_VERIFY(pageChild<QAbstractButton>(QStringLiteral("submissionLandingFirstCard")));
        auto *card = pageChild<QAbstractButton>(QStringLiteral("submissionLandingFirstCard"));
        const QColor brand = AppTheme::active()->dynamicPrimaryColor();
        const auto ringAt = [&](QWidget *control, QPoint inside) {
            const QImage image = view()->grab().toImage();
            const QPoint at = control->mapTo(view(), inside) * image.devicePixelRatio();
            const QColor c = image.pixelColor(at);
            return qAbs(c.red() - brand.red()) < 40 && qAbs(c.green() - brand.green()) < 40 &&
                   qAbs(c.blue() - brand.blue()) < 40;
        };

        // Whatever scroll area Tab meets on its way to the card is ringed.
        view()->router()->setFocus(Qt::OtherFocusReason);
        bool cardMet = false;
        for (int i = 0; i < 60 && !cardMet; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *stop = QApplication::focusWidget();
            QVERIFY(stop);
            if (auto *area = qobject_cast<QAbstractScrollArea *>(stop)) {
                QTRY_COMPARE(aid()->ringedControl(), stop);
                QVERIFY2(ringAt(area, QPoint(1, area->height() / 2)),
                         qPrintable(stop->objectName()));
            }
            cardMet = stop == card;
        }
        QVERIFY(cardMet);
        QTRY_COMPARE(aid()->ringedControl(), card);
        auto *ring = view()->findChild<QWidget *>(QStringLiteral("keyboardFocusRing"));
        QVERIFY(ring && ring->isVisible());
        QVERIFY(ring->parentWidget()->rect().contains(ring->geometry()));
        QVERIFY(ringAt(card, QPoint(1, card->height() / 2)));
        QVERIFY(ringAt(card, QPoint(card->width() + 1, card->height() / 2)));
        view()->grab().save(shot(card->objectName(), window));

        // The page's scroll area is no stop (Tab in the frame passes it by):
        // should a key give it the focus all the same (Qt's own chain
        // elsewhere), no frame is drawn round the whole page.
        auto *scroll = pageChild<QAbstractScrollArea>(QStringLiteral("submissionLandingScroll"));
        QVERIFY(scroll);
        scroll->setFocus(Qt::BacktabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), scroll);
        QCOMPARE(aid()->ringedControl(), nullptr);
        QVERIFY(!ring->isVisible());
    }

    // The focus that a closed popup gives back to the control that opened it
    // shows the ring when a key closed the popup (Escape, Enter or Space on
    // its button), as Tab would: the keyboard is still in use there. After a
    // click it shows none, as after any click. The login page's help popup
    // lies on the window's modal layer; the dashboard's account menu is a
    // window of its own, which Qt closes itself.
    void aPopupClosedByAKeyRingsItsOpener_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("ringed");
        // clang-format off
        QTest::newRow("dialog: Escape") << false << "Escape" << "" << true;
        QTest::newRow("dialog: Enter on OK") << false << "Enter" << "popupConfirmButton" << true;
        QTest::newRow("dialog: Space on the cross") << false << "Space" << "popupConfirmCloseButton" << true;
        QTest::newRow("dialog: click on OK") << false << "click" << "popupConfirmButton" << false;
        QTest::newRow("dialog: click on the cross") << false << "click" << "popupConfirmCloseButton" << false;
        QTest::newRow("menu: Escape") << true << "Escape" << "" << true;
        QTest::newRow("menu: click outside") << true << "click" << "" << false;
        // clang-format on
    }
    void aPopupClosedByAKeyRingsItsOpener()
    {
        QFETCH(bool, menu);
        QFETCH(QString, how);
        QFETCH(QString, target);
        QFETCH(bool, ringed);
        if (menu)
            env().signIn(env().admin());
        openApp({1366, 768});
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(),
                                  menu ? DashboardRoute::name() : QStringLiteral("loginScreen"),
                                  10000);
        auto *opener = pageChild<QAbstractButton>(menu ? QStringLiteral("accountMenu")
                                                       : QStringLiteral("loginCallOurTeamLink"));
        QVERIFY(opener);
        opener->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(aid()->ringedControl(), opener);
        QTest::keyClick(opener, Qt::Key_Space);

        // What has the keys now: the menu's window, or the dialog's control.
        QPointer<QWidget> popup;
        if (menu) {
            QTRY_VERIFY(QApplication::activePopupWidget());
            popup = QApplication::activePopupWidget();
        } else {
            QTRY_VERIFY(topDialog());
            popup = topDialog();
        }
        QWidget *button = target.isEmpty() ? nullptr : popup->findChild<QWidget *>(target);
        QVERIFY(target.isEmpty() || button);
        QWidget *keys = popup->focusWidget() ? popup->focusWidget() : popup.data();
        if (how == QLatin1String("Escape")) {
            QTest::keyClick(keys, Qt::Key_Escape);
        } else if (how == QLatin1String("Enter") || how == QLatin1String("Space")) {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, how == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Space);
        } else if (button) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            // Beside the menu: the open menu's window takes the press, as Qt
            // gives it every press while it is open, and closes.
            QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-8, popup->height() / 2));
        }
        QTRY_VERIFY(!popup || !popup->isVisible());
        // A menu's window gives the focus back once the app's window is the
        // active one again, which a window manager does and the offscreen
        // platform leaves to the test.
        view()->window()->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), opener);
        QCOMPARE(aid()->ringedControl() == opener, ringed);
    }

    // On the KTP form a click on empty space gives the focus to the page's
    // scroll area, with no ring; when code then hands the focus on "as by a
    // key" (the window's return after a file dialog, once the window manager
    // makes it active again on that click) still none shows, nor after a
    // key: the page's scroll area is no stop, and a frame round the whole
    // form would point at nothing.
    void aClickOnEmptySpaceLeavesNoRing_data()
    {
        QTest::addColumn<bool>("keyFirst");
        QTest::newRow("after a click") << false;
        QTest::newRow("after a key") << true;
    }
    void aClickOnEmptySpaceLeavesNoRing()
    {
        QFETCH(bool, keyFirst);
        env().signIn(env().admin());
        openApp({1366, 768});
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        AppNavigator::instance().replaceAll({AnalisaKtpAjukanRoute()});
        QAbstractScrollArea *scroll = nullptr;
        QTRY_VERIFY((scroll = pageChild<QAbstractScrollArea>(QStringLiteral("ktpPageScroll"))) &&
                    scroll->isVisible());
        auto *content = qobject_cast<QScrollArea *>(scroll)->widget();
        QVERIFY(content);
        // Empty space: the content's right margin, beside the form.
        QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(content->width() - 4, 40));
        QWidget *clicked = QApplication::focusWidget();
        QVERIFY(clicked);
        QCOMPARE(aid()->ringedControl(), nullptr);
        if (keyFirst)
            QTest::keyClick(clicked, Qt::Key_Shift);
        clicked->clearFocus();
        clicked->setFocus(Qt::ShortcutFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), clicked);
        QCOMPARE(aid()->ringedControl(), nullptr);
        QTest::keyClick(clicked, Qt::Key_Down);
        QCOMPARE(aid()->ringedControl(), nullptr);
    }

    // A control that draws its own focus look shows none after a click gave
    // it the keys, until a key is pressed: a radio's halo, a check box's
    // veil, a month cell's ring. Drawn with the keys after the click, it is
    // drawn as without them (the pointer moved away, no hover look either);
    // after a key it is not.
    void aClickShowsNoFocusLook_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("radio option") << "radio";
        QTest::newRow("check box") << "checkbox";
        QTest::newRow("month cell") << "month";
    }
    void aClickShowsNoFocusLook()
    {
        QFETCH(QString, what);
        env().signIn(env().admin());
        openApp({1366, 768});
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        const auto firstShown = [](QWidget *root, const QString &name) -> QWidget * {
            for (QWidget *each : root->findChildren<QWidget *>(name)) {
                if (each->isVisible() && each->isEnabled())
                    return each;
            }
            return nullptr;
        };
        QWidget *control = nullptr;
        if (what == QLatin1String("radio")) {
            AppNavigator::instance().push(AjukanVerifikasiNpwpRoute());
            QTRY_VERIFY_WITH_TIMEOUT((control = [&]() -> QWidget * {
                                         for (RadioOption *option :
                                              currentPage()->findChildren<RadioOption *>()) {
                                             if (option->isVisible() && !option->isOn())
                                                 return option;
                                         }
                                         return nullptr;
                                     }()),
                                     10000);
        } else if (what == QLatin1String("checkbox")) {
            AppNavigator::instance().push(RegistrationFormRoute());
            QTRY_VERIFY_WITH_TIMEOUT(
                (control = firstShown(currentPage(), QStringLiteral("customCheckboxBox"))), 10000);
        } else {
            QWidget *dashboard = currentPage();
            AppNavigator::instance().push(LbbprListRoute());
            QTRY_VERIFY_WITH_TIMEOUT(currentPage() && currentPage() != dashboard, 10000);
            LbbprUploadPopup::open(currentPage(), std::nullopt, [] {});
            QTRY_VERIFY(topDialog());
            auto *field = topDialog()->findChild<QWidget *>(QStringLiteral("datepickerField"));
            QVERIFY(field);
            QTest::mouseClick(field, Qt::LeftButton);
            QTRY_VERIFY(QApplication::activePopupWidget());
            control =
                QApplication::activePopupWidget()->findChild<QWidget *>(QStringLiteral("month_1"));
        }
        QVERIFY(control);
        QTest::mouseClick(control, Qt::LeftButton);
        QTRY_VERIFY(control->hasFocus());
        // The pointer away from it: what shows now is the focus look alone.
        QTest::mouseMove(control, QPoint(-200, -200));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(control, &leave);
        const QImage afterClick = control->grab().toImage();
        control->clearFocus();
        const QImage without = control->grab().toImage();
        QVERIFY2(afterClick == without, "a click left a focus look");
        control->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(control, Qt::Key_Shift);
        QVERIFY2(control->grab().toImage() != without, "a key shows no focus look");
    }

    // A filter panel opened by a click shows no row marked and holds the
    // keys itself: the first Tab goes to the first row, the first Down to
    // the chosen row (else the first), where the ring then shows.
    void aFilterPanelOpenedByAClick_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Down") << int(Qt::Key_Down);
    }
    void aFilterPanelOpenedByAClick()
    {
        QFETCH(int, key);
        // The usage page asks for the bank's services by its id.
        const SampleUser admin = env().admin();
        env().signIn(admin);
        const QString bizId =
            backend().withData([](const SampleData &data) { return data.bank.bizId; });
        QCoro::waitFor(store().saveBizId(bizId));
        QCoro::waitFor(store().saveUserId(admin.userId));
        openApp({1366, 768});
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        AppNavigator::instance().push(ServiceUsageRoute());
        TableFilter *chip = nullptr;
        // Once the services have come: the chip is built anew with them.
        const auto offered = [this]() -> TableFilter * {
            for (auto *each : currentPage()->findChildren<TableFilter *>(
                     QStringLiteral("usageServicesFilter"))) {
                if (each->isVisible() && each->isEnabled() && !each->params().options.isEmpty())
                    return each;
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT((chip = offered()), 10000);
        QTest::mouseClick(chip, Qt::LeftButton);
        const QPointer<TableFilterDropdown> panel = chip->dropdown();
        QVERIFY(panel && panel->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), panel.data());
        QCOMPARE(aid()->ringedControl(), nullptr);
        for (TableFilterRow *row : panel->rows())
            QVERIFY2(!FocusLook::shows(row), qPrintable(row->objectName()));
        QTest::keyClick(panel, Qt::Key(key));
        QWidget *expected = key == Qt::Key_Tab ? panel->rows().constFirst() : panel->startRow();
        QCOMPARE(QApplication::focusWidget(), expected);
        QTRY_COMPARE(aid()->ringedControl(), expected);
        QTest::keyClick(expected, Qt::Key_Escape);
        QTRY_VERIFY(!panel || !panel->isVisible());
    }

    // A part built anew in place of one whose control had the keys (the
    // dashboard's account menu once the session is read) hands them to the
    // new control of its name, ringed as the old one was; keys held
    // elsewhere stay where they are.
    void aPartBuiltAnewHandsOnItsKeys_data()
    {
        QTest::addColumn<bool>("heldByThePart");
        QTest::newRow("the part's control had the keys") << true;
        QTest::newRow("the keys were elsewhere") << false;
    }
    void aPartBuiltAnewHandsOnItsKeys()
    {
        QFETCH(bool, heldByThePart);
        openApp();
        view()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view()));
        const auto part = [this] {
            auto *box = new QWidget(currentPage());
            box->setGeometry(10, 10, 120, 40);
            auto *button = new QPushButton(QStringLiteral("Menu"), box);
            button->setObjectName(QStringLiteral("partMenu"));
            return box;
        };
        QPointer<QWidget> old = part();
        old->show();
        auto *elsewhere = new QPushButton(QStringLiteral("Lain"), currentPage());
        elsewhere->setGeometry(200, 10, 120, 40);
        elsewhere->show();
        QWidget *holder = heldByThePart ? old->findChild<QWidget *>("partMenu") : elsewhere;
        QTest::keyClick(view(), Qt::Key_Shift); // the keyboard is in use
        holder->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), holder);

        QWidget *built = part();
        ReadingFocusOrder::handKeysOver(old, built);
        old->hide();
        delete old;
        QWidget *expected = heldByThePart ? built->findChild<QWidget *>("partMenu") : elsewhere;
        QCOMPARE(QApplication::focusWidget(), expected);
        QCOMPARE(built->isVisible(), heldByThePart); // else shown as a layout shows it, later
        QTRY_COMPARE(aid()->ringedControl(), expected);
    }

    // Parts laid over a page outside its layout take their place in the
    // reading order where the eye meets them: a bar across the page's top
    // (the dashboard's compact bar) before the page, a close cross in its
    // corner and a floating help button after it.
    void overlaysReadWhereTheySit_data()
    {
        QTest::addColumn<QRect>("overlay");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("a bar across the top")
            << QRect(0, 0, 380, 60) << QStringList{"overlay", "title", "body"};
        QTest::newRow("a cross in the top corner")
            << QRect(360, 0, 30, 30) << QStringList{"title", "body", "overlay"};
        QTest::newRow("a floating help button")
            << QRect(350, 550, 40, 40) << QStringList{"title", "body", "overlay"};
    }
    void overlaysReadWhereTheySit()
    {
        QFETCH(QRect, overlay);
        QFETCH(QStringList, order);
        QWidget root;
        root.resize(400, 600);
        auto *outer = new QVBoxLayout(&root);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *page = new QWidget(&root);
        outer->addWidget(page);
        auto *column = new QVBoxLayout(page);
        for (const char *name : {"title", "body"}) {
            auto *button = new QPushButton(QLatin1String(name), page);
            button->setObjectName(QLatin1String(name));
            column->addWidget(button);
        }
        auto *over = new QPushButton(QStringLiteral("over"), &root);
        over->setObjectName(QStringLiteral("overlay"));
        over->setGeometry(overlay);
        root.show(); // lays the page out
        QStringList names;
        for (const QWidget *stop : ReadingFocusOrder::tabStops(&root))
            names << stop->objectName();
        QCOMPARE(names, order);
    }

    void iconOnlyControlsAreNamedAndHinted()
    {
        env().addSettings("CLIENT_ORVANE_P2P_BASE_URL=" + backend().baseUrl().toUtf8() +
                          "portal/p2p\n");
        env().signIn(env().admin());
        openApp({1366, 768});
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        AppNavigator::instance().push(LinkageSubmissionRoute());
        QTRY_VERIFY(currentPage()->findChild<GlobalActionHeader *>());
        auto *header = currentPage()->findChild<GlobalActionHeader *>();
        for (QAbstractButton *button : header->findChildren<QAbstractButton *>())
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
        auto *bar = currentPage()->findChild<AppBarView *>();
        QTRY_VERIFY_WITH_TIMEOUT(bar->accountMenu(), 10000);
        for (QWidget *control : {static_cast<QWidget *>(bar->homeButton()),
                                 static_cast<QWidget *>(bar->accountMenu())}) {
            QVERIFY(!control->accessibleName().isEmpty());
            QCOMPARE(control->toolTip(), control->accessibleName());
        }

        // A plain hint shows in the app's own bubble, not the platform's.
        auto *tips = view()->findChild<AppToolTips *>();
        QVERIFY(tips);
        // Asked over the logo inside the home button: the button's hint shows.
        QWidget *home = bar->homeButton();
        QWidget *logo = home->findChildren<QWidget *>().constLast();
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), logo->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(logo, &help);
        QVERIFY(tips->bubble());
        QCOMPARE(tips->bubble()->findChild<QLabel *>()->text(), QStringLiteral("Beranda"));
        QVERIFY(!QToolTip::isVisible());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(home, &leave);
        QVERIFY(!tips->bubble());

        // Collapsed, a single tile has a hint; a group, whose hover menu names it, has none.
        AppNavigator::instance().push(DashboardCards::portalCards().first().linkedRoute());
        QTRY_VERIFY(currentPage()->findChild<AppDrawer *>());
        currentPage()->findChild<GlobalActionHeader *>()->toggleButton()->click();
        QTRY_VERIFY(!currentPage()->findChild<AppDrawer *>()->isExpanded());
        auto *drawer = currentPage()->findChild<AppDrawer *>();
        int groups = 0;
        for (DrawerTile *tile : drawer->tiles()) {
            QVERIFY(!tile->accessibleName().isEmpty() || tile->isParent());
            QCOMPARE(tile->toolTip().isEmpty(), tile->isParent());
            groups += tile->isParent() ? 1 : 0;
        }
        QCOMPARE(groups, 1);
        GlobalLayoutState::resetSidebarState();
    }
};

QTEST_MAIN(TstKeyboardFocus)
#include "tst_keyboard_focus.moc"
