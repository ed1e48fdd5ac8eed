// The app's window from its minimum size up to 2560 px: the sign-in pages keep
// every field and link inside the window and the dashboard keeps its content,
// the user's name and the account menu reachable. Each case leaves a picture
// under the build folder (window_fit/) for a person to look at.
#include "support/settle.h"
#include "support/sign_in_window.h"

#include "app/page_stack_router.h"
#include "app/screen/dashboard/dashboard_header.h"
#include "app/screen/dashboard/dashboard_sections.h"
#include "app/widgets/popup_menu.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

namespace {

// Gives the widget's place in its window's own coordinates, origin at the window's top left, so
// that widgets with different parents can be compared.
QRect inWindow(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

// What of the widget its scroll area's viewport or the window can show.
QRect shownArea(const QWidget *widget)
{
    // The window's rect() starts at 0,0, the same coordinates inWindow() gives, so the two can be
    // intersected directly.
    QRect area = widget->window()->rect();
    // Climbs through every ancestor, so with nested scroll areas each viewport narrows the result
    // further.
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<const QScrollArea *>(up))
            area &= inWindow(scroll->viewport());
    }
    return area;
}

// Whether the whole width of the widget can be seen (heights scroll).
bool wholeAcross(const QWidget *widget)
{
    const QRect place = inWindow(widget);
    const QRect area = shownArea(widget);
    // QRect::right() is left + width - 1, so both edges count as inside: in a 1024 px wide window
    // a widget at x 900 passes at 124 px wide (right edge 1023) and fails at 125.
    return place.left() >= area.left() && place.right() <= area.right();
}

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which then runs once per row
// and reads its row with QFETCH.
class TstWindowFit : public SignInWindowTestCase
{
    Q_OBJECT

    void save(const QString &name)
    {
        Settle::all();
        const QString dir = QStringLiteral(WINDOW_FIT_DIR);
        // A failed QVERIFY here marks the case as failed but returns only from save(); the calling
        // test goes on.
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(view()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    void windowKeepsItsMinimum()
    {
        openApp({1366, 768});
        QCOMPARE(view()->minimumSize(), AppView::kMinimumSize);
        // Smaller than the minimum both ways: QWidget holds a resize to its minimum size, so the
        // window must end at kMinimumSize and not at 600x400.
        view()->resize(600, 400);
        QTRY_COMPARE(view()->size(), AppView::kMinimumSize);
    }

    void windowOpensAtAShareOfTheScreen_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("opened");
        // The share is 85 percent: 1920 x 0.85 = 1632 and 1040 x 0.85 = 884.
        QTest::newRow("full HD") << QSize(1920, 1040) << QSize(1632, 884);
        // 728 x 0.85 is about 619, under the minimum height of 640, so the height is raised while
        // the width stays at its share, 1161.
        QTest::newRow("laptop: the minimum height") << QSize(1366, 728) << QSize(1161, 640);
        // The share of the height, 510, rises to the minimum of 640 and is then cut to the 600
        // available: the screen's limit has to be applied after the minimum.
        QTest::newRow("small screen: never larger") << QSize(1024, 600) << QSize(1024, 600);
        QTest::newRow("4K") << QSize(3840, 2100) << QSize(3264, 1785);
    }
    void windowOpensAtAShareOfTheScreen()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, opened);
        QCOMPARE(AppView::initialSize(available), opened);
    }

    void splashFollowsTheWindow()
    {
        AppView window;
        window.resize(AppView::kMinimumSize);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The splash's box fills the resized window (once it has faded in).
        const QSize larger(1600, 900);
        const auto cornerIsBox = [&] {
            const QImage shot = window.grab().toImage();
            // The size is compared first because && stops there: until the resize has arrived, the
            // pixel at 1595,895 lies outside the image. Equal, non-white colours near opposite
            // corners then mean that the box reaches both.
            return shot.size() == larger &&
                   shot.pixelColor(larger.width() - 5, larger.height() - 5) ==
                       shot.pixelColor(5, 5) &&
                   shot.pixelColor(5, 5) != QColor(Qt::white);
        };
        window.resize(larger);
        // Takes a new picture on each try for up to 5 seconds, which leaves time for both the
        // resize and the fade.
        QVERIFY(QTest::qWaitFor(cornerIsBox, 5000));
    }

    void signInPagesFit_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("window");
        // Three pages at five sizes make 15 rows, named like "login 1366x768".
        for (const char *page : {"login", "forgot", "reset"}) {
            for (const QSize size : {QSize(1366, 768),
                                     QSize(1536, 864),
                                     QSize(1920, 1080),
                                     QSize(2560, 1440),
                                     AppView::kMinimumSize}) {
                const QString name = QStringLiteral("%1 %2x%3")
                                         .arg(QLatin1String(page))
                                         .arg(size.width())
                                         .arg(size.height());
                QTest::newRow(qPrintable(name)) << QString::fromLatin1(page) << size;
            }
        }
    }
    void signInPagesFit()
    {
        QFETCH(QString, page);
        QFETCH(QSize, window);
        openApp(window);
        // "login" has no branch: it is the page the app must open at by itself without a signed-in
        // user.
        if (page == QLatin1String("forgot"))
            AppNavigator::instance().clearAndPush(ForgotPasswordRoute());
        else if (page == QLatin1String("reset"))
            AppNavigator::instance().clearAndPush(ResetPasswordRoute(QStringLiteral("a@b.test")));
        // The row holds only the start of the page's name, so "login" matches "loginScreen".
        QTRY_VERIFY(currentPageName().startsWith(page));
        QTRY_COMPARE(view()->size(), window);
        Settle::all(); // the pages take their sizes after the first layout

        // Counts the controls really measured, so that a page where none are found cannot pass
        // through an empty loop.
        int checked = 0;
        for (QWidget *control : currentPage()->findChildren<QWidget *>()) {
            const bool isControl =
                qobject_cast<QLineEdit *>(control) || qobject_cast<QAbstractButton *>(control);
            // Controls the page keeps hidden are passed over and do not count towards the minimum
            // of three.
            if (!isControl || !control->isVisibleTo(view()))
                continue;
            ++checked;
            QVERIFY2(wholeAcross(control),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4 wide, shown %5..%6")
                                    .arg(control->objectName())
                                    .arg(inWindow(control).x())
                                    .arg(inWindow(control).y())
                                    .arg(control->width())
                                    .arg(shownArea(control).left())
                                    .arg(shownArea(control).right())));
        }
        QVERIFY(checked >= 3);
        save(QStringLiteral("%1_%2x%3").arg(page).arg(window.width()).arg(window.height()));
    }

    void dashboardHolds_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("minimum") << AppView::kMinimumSize;
        QTest::newRow("1100") << QSize(1100, 700);
        QTest::newRow("1366") << QSize(1366, 768);
        QTest::newRow("1920") << QSize(1920, 1080);
        QTest::newRow("2560") << QSize(2560, 1440);
    }
    void dashboardHolds()
    {
        QFETCH(QSize, window);
        // Comes before openApp(), so that the app finds the user signed in and goes to the
        // dashboard without the form.
        env().signIn(env().admin());
        openApp(window);
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        QTRY_COMPARE(view()->size(), window);
        QWidget *page = currentPage();
        // The user's name and the role's cards come from the local store.
        QTRY_VERIFY(page->findChild<DashboardHeader *>() &&
                    page->findChild<DashboardHeader *>()->isLoaded());
        Settle::all();
        // Saved ahead of the checks below, so a case that fails one of them still leaves its
        // picture.
        save(QStringLiteral("dashboard_%1x%2").arg(window.width()).arg(window.height()));

        // The user's own controls are inside the window and the menu opens.
        for (const char *name : {"dashboardTutorialButton", "dashboardUserName", "accountMenu"}) {
            QWidget *widget = page->findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(widget && widget->isVisibleTo(view()), name);
            QVERIFY2(wholeAcross(widget), name);
        }
        // The supporting services line up with the main panel.
        QWidget *panel = page->findChild<QWidget *>(QStringLiteral("dashboardMainServicesBox"));
        QWidget *firstSupporting = page->findChild<QWidget *>(
            QStringLiteral("serviceCard_") + DashboardCards::supportingCards().first().appCode);
        QVERIFY(panel && firstSupporting);
        // Compared in window coordinates, since the card and the panel need not share a parent.
        QCOMPARE(inWindow(firstSupporting).left(), inWindow(panel).left());

        // Nothing is cut by the box around it, and no text is cut short.
        for (QWidget *widget : page->findChildren<QWidget *>()) {
            QWidget *parent = widget->parentWidget();
            // The last condition passes over a scroll area's content, whose parent is the
            // viewport: it may rightly be larger than what shows. Widgets deeper inside that
            // content are still checked.
            if (!widget->isVisibleTo(view()) || widget->isWindow() || !parent ||
                qobject_cast<QScrollArea *>(parent->parentWidget()))
                continue;
            const QRect box = parent->rect();
            // geometry() is relative to the parent, as is the parent's rect(), so no mapping is
            // needed. Only left and right are compared.
            const QRect place = widget->geometry();
            QVERIFY2(place.left() >= box.left() && place.right() <= box.right(),
                     qPrintable(QStringLiteral("%1 (%2..%3) in %4 (%5 wide) of %6")
                                    .arg(widget->objectName())
                                    .arg(place.left())
                                    .arg(place.right())
                                    .arg(parent->objectName())
                                    .arg(box.width())
                                    .arg(parent->parentWidget()->objectName())));
            // For a wrapping label, heightForWidth() gives the height its text needs at the
            // present width; a lower label would lose lines.
            if (auto *label = qobject_cast<QLabel *>(widget); label && label->wordWrap())
                QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                         qPrintable(label->text()));
        }
        auto *menu = page->findChild<PopupMenu *>(QStringLiteral("accountMenu"));
        QFrame *opened = menu->open();
        QVERIFY(opened);
        QTRY_VERIFY(opened->isVisible());
        auto *logout = opened->findChild<QWidget *>(QStringLiteral("popupMenuItem_logout"));
        QVERIFY(logout);
        // Global coordinates hold even if the opened frame is a window of its own, where mapping
        // to the main window would not work.
        const QRect shown(logout->mapToGlobal(QPoint()), logout->size());
        const QRect inside(view()->mapToGlobal(QPoint()), view()->size());
        QVERIFY(inside.contains(shown));
        // Not flush against the window's right edge either.
        const QRect card(opened->mapToGlobal(QPoint()), opened->size());
        // With the window at x 0 and 1024 px wide, its right edge is 1023, so the card may reach
        // 1015 at most.
        QVERIFY2(inside.right() - card.right() >= 8,
                 qPrintable(QString::number(inside.right() - card.right())));
        opened->close();
    }
};

QTEST_MAIN(TstWindowFit)
#include "tst_window_fit.moc"
