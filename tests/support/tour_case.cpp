#include "tour_case.h"
#include "demo_settings.h"
#include "render_checks.h"
#include "settle.h"

#include "app/screen/dashboard/dashboard_header.h"
#include "app/screen/dashboard/dashboard_service_card.h"
#include "app/widgets/button.h"
#include "app/widgets/popup_menu.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>

namespace {

// Warnings and errors of Qt and the app's log, with their category.
QStringList g_warnings;
QtMessageHandler g_next = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << QStringLiteral("%1: %2").arg(QLatin1String(context.category), message);
    if (g_next)
        g_next(type, context, message);
}

// What the offscreen platform of headless runs says of itself: it cannot
// raise a window or grab the keyboard (a popup asks both), and it has no GL,
// so the web engine says it draws without one. Under a window system none of
// these is printed; any other warning still fails the tour.
bool isOffscreenPlatformNote(const QString &line)
{
    static const QStringList kNotes = {
        QStringLiteral("This plugin does not support raise()"),
        QStringLiteral("This plugin does not support grabbing the keyboard"),
        QStringLiteral("WebEngineContext used before QtWebEngineCore::initialize() or OpenGL "
                       "context creation failed."),
        QStringLiteral("No suitable graphics backend found"),
    };
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    return std::any_of(kNotes.cbegin(), kNotes.cend(), [&](const QString &note) {
        return line.trimmed().endsWith(note);
    });
}

} // namespace

void TourTestCase::prepare()
{
    SignInWindowTestCase::prepare();
    static const bool once = [this] {
        g_next = qInstallMessageHandler(collectWarnings);
        // Exactly the settings of a demo run, so a setting the demo lacks fails here.
        env().addSettings(demoSettings(env().baseUrl()));
        return true;
    }();
    Q_UNUSED(once)
    QVERIFY(env().loadSamples(QStringLiteral("demo")));
    g_warnings.clear();
}

SampleUser TourTestCase::userOfRole(const QString &role)
{
    for (const SampleUser &user : env().users()) {
        if (user.roleCode == role)
            return user;
    }
    return {};
}

bool TourTestCase::everyRequestAnswered()
{
    if (!env().everyRequestAnswered())
        return false;
    // The backend has answered, but the answer may still be on its way. A
    // reply to an earlier window's request may come in too: only the requests
    // sent here count.
    return everyReplyRead();
}

bool TourTestCase::everyReplyRead() const
{
    static const QRegularExpression line(
        QStringLiteral(R"(\] (-->|<--) (?:\S+ )?(GET|POST|PUT|PATCH|DELETE) (\S+))"));
    QHash<QString, int> unread;
    for (const QString &text : output()) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch())
            continue;
        QString key = match.captured(2) + QLatin1Char(' ') + match.captured(3);
        if (key.endsWith(QLatin1Char(':')))
            key.chop(1);
        if (match.captured(1) == QLatin1String("-->"))
            ++unread[key];
        else if (unread.value(key) > 0)
            --unread[key];
    }
    return std::all_of(unread.cbegin(), unread.cend(), [](int n) { return n == 0; });
}

// Steps the screens' timers until the backend has answered every request and
// nothing tells the user to wait; what still waits when the deadline passes.
QStringList TourTestCase::settle(bool dialogExpected)
{
    const QDeadlineTimer deadline(20000);
    QStringList waiting;
    bool quietBefore = false;
    do {
        timers().advance(100);
        // The answers come over loopback from the backend's own thread: a
        // short turn of the event loop lets them in between timer steps.
        QTest::qWait(20);
        waiting = waitingIndicators();
        if (dialogExpected)
            waiting.removeIf(
                [](const QString &w) { return w.startsWith(QLatin1String("dialog ")); });
        // Quiet on two turns in a row: what the last answer set off (cards
        // laid out and shown by queued calls, a follow-up request) has run.
        const bool quiet = waiting.isEmpty() && everyRequestAnswered();
        if (quiet && quietBefore)
            return {};
        quietBefore = quiet;
    } while (!deadline.hasExpired());
    if (!everyRequestAnswered())
        waiting << QStringLiteral("a request without answer");
    return waiting;
}

QString TourTestCase::topRouteName() const
{
    const QList<PageRouteInfo> history = AppNavigator::instance().history();
    return history.isEmpty() ? QString() : history.last().routeName();
}

void TourTestCase::signIn(const QString &role, QSize size)
{
    const SampleUser user = userOfRole(role);
    QVERIFY(!user.email.isEmpty());
    openApp(size);
    QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QStringLiteral("loginScreen"), 10000);
    typeInto(QStringLiteral("loginEmailField"), user.email);
    typeInto(QStringLiteral("loginPasswordField"), user.password);
    QTest::mouseClick(pageChild<Button>(QStringLiteral("loginButton")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 15000);
    const QStringList waiting = settle();
    QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(QLatin1String(", "))));
}

// Taps the dashboard's way in; false when the role has no such entry.
bool TourTestCase::tapEntry(const QString &entry)
{
    if (entry == QLatin1String("SETTINGS")) {
        auto *header = pageChild<DashboardHeader>(QStringLiteral("dashboardHeader"));
        if (!header || !header->accountMenu())
            return false;
        QFrame *menu = header->accountMenu()->open();
        auto *item =
            menu ? menu->findChild<QAbstractButton *>(QStringLiteral("popupMenuItem_pengaturan"))
                 : nullptr;
        if (!item) {
            if (menu)
                menu->close();
            return false;
        }
        item->click();
        return true;
    }
    if (entry == QLatin1String("LBBPR")) {
        auto *button = pageChild<QWidget>(QStringLiteral("lbbprDashboardButton"));
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    auto *card = pageChild<DashboardServiceCard>(QStringLiteral("serviceCard_") + entry);
    if (!card)
        return false;
    card->ensurePolished();
    QTest::mouseClick(card->card(), Qt::LeftButton);
    return true;
}

QWidget *TourTestCase::shownTile(const QString &key) const
{
    auto *tile = pageChild<QWidget>(QStringLiteral("drawerTile_") + key);
    return tile && tile->isVisible() ? tile : nullptr;
}

bool TourTestCase::tapTile(const QString &key)
{
    QWidget *tile = shownTile(key);
    if (!tile)
        return false;
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, tile->height() / 2));
    return true;
}

bool TourTestCase::tapControl(const QString &prefix)
{
    QWidget *page = currentPage();
    if (!page)
        return false;
    for (QWidget *control : page->findChildren<QWidget *>()) {
        if (!control->objectName().startsWith(prefix) || !control->isVisible() ||
            !control->isEnabled())
            continue;
        QTest::mouseClick(
            control, Qt::LeftButton, {}, QPoint(control->width() / 2, control->height() / 2));
        return true;
    }
    return false;
}

void TourTestCase::walkToPopupPage(const TourPopup &popup)
{
    const QString entry = QLatin1String(popup.entry);
    if (!entry.isEmpty()) {
        QVERIFY2(tapEntry(entry), qPrintable(entry));
        QTRY_VERIFY_WITH_TIMEOUT(topRouteName() != DashboardRoute::name(), 15000);
        const QStringList waiting = settle();
        QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(QLatin1String(", "))));
    }
    for (const QString &key :
         QString::fromLatin1(popup.tiles).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QVERIFY2(tapTile(key), qPrintable(key));
        const QStringList waiting = settle();
        QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(QLatin1String(", "))));
    }
}

QWidget *TourTestCase::findControl(const QString &path) const
{
    const auto findIn = [&path](QWidget *root) -> QWidget * {
        QWidget *found = root;
        for (const QString &name : path.split(QLatin1Char('>'))) {
            QWidget *next = nullptr;
            for (QWidget *child : found->findChildren<QWidget *>(name)) {
                if (child->isVisible()) {
                    next = child;
                    break;
                }
            }
            if (!next)
                return nullptr;
            found = next;
        }
        return found;
    };
    if (QWidget *found = findIn(view()))
        return found;
    // The panels, pickers and menus open over the window: windows of their own.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top == view()->window() || !top->isVisible() ||
            (top->windowFlags() & Qt::Popup) != Qt::Popup)
            continue;
        if (QWidget *found = findIn(top))
            return found;
    }
    return nullptr;
}

QList<QWidget *> TourTestCase::pressToOpen(const char *presses)
{
    QList<QWidget *> before;
    for (const QString &path :
         QString::fromLatin1(presses).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QWidget *control = findControl(path);
        if (!control) {
            QTest::qFail(
                qPrintable(QStringLiteral("no control %1 shows").arg(path)), __FILE__, __LINE__);
            return before;
        }
        // A field down a long form is scrolled to, as a user scrolls to it.
        for (QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
            if (auto *page = qobject_cast<QScrollArea *>(up)) {
                page->ensureWidgetVisible(control, 0, 80);
                Settle::all();
            }
        }
        before = RenderChecks::visiblePopups(view());
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        settle(true);
        Settle::all();
    }
    return before;
}

QStringList TourTestCase::unexpectedWarnings() const
{
    QStringList found;
    for (const QString &line : std::as_const(g_warnings)) {
        if (!isOffscreenPlatformNote(line))
            found << line;
    }
    return found;
}
