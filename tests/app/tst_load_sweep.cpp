// Every page of the route table, opened in the app's own window after a real
// sign-in against the substitute backend with the demo's samples: the reads
// the page sends on opening are taken from the backend's request log, then
// each of them fails in turn (500, 401, an unreadable body, a dropped
// connection, no answer at all) while the page opens again. What the user
// must see each time: the failure told with a way to load again (or, for an
// expired session, the session popup or the login page), the top bar's back
// or home button at hand and no veil over it, and never "no data" alone. The
// pages come from the route table, so a page added later is swept without
// anyone listing it. Each page's opening is also counted on the log: the same
// request sent twice on one opening fails the page. The tour's popups are swept the same way: each
// opened once on its page so that it has shown data, then opened again with each of its reads
// failing; it tells the failure inside itself (or the session popup does), closes on Escape, and
// what it showed before never stands alone as if it were current. A run sweeps every SWEEP_PARTS-th
// row (pages, then popups) from SWEEP_PART (environment; all rows without them), so the sweep runs
// in parts side by side; each part writes its table of outcomes under the build folder
// (load_sweep/).
#include "support/tour_case.h"

#include "app/components/shared/load_failure.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/route_pages.h"
#include "data/api/client/api_transfer_timeout.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <algorithm>

namespace {

enum class Kind { status500, status401, malformed, drop, noAnswer, endless };

const QList<QPair<Kind, const char *>> &kinds()
{
    static const QList<QPair<Kind, const char *>> all{{Kind::status500, "500"},
                                                      {Kind::status401, "401"},
                                                      {Kind::malformed, "malformed"},
                                                      {Kind::drop, "drop"},
                                                      {Kind::noAnswer, "no answer"},
                                                      {Kind::endless, "endless"}};
    return all;
}

FailureSwitch failureOf(Kind kind)
{
    switch (kind) {
    case Kind::status500:
        return FailureSwitch::withStatus(500).always();
    case Kind::status401:
        return FailureSwitch::withStatus(401).always();
    case Kind::malformed:
        return FailureSwitch::malformedBody(200).always();
    case Kind::drop:
        return FailureSwitch::drop().always();
    case Kind::noAnswer:
        // The client's time-out ends it on the test's clock, long before the
        // server lets go in real time.
        return FailureSwitch::noAnswer(3000).always();
    case Kind::endless:
        // Refused once past the client's limit for a data answer.
        return FailureSwitch::endless().always();
    }
    return {};
}

// The pages that are not reached from a signed-in window: the splash hands
// over by itself, and the sign-in road's pages send the user to the dashboard.
bool isSignedOutPage(const QString &routeName)
{
    return routeName == SplashRoute::name() || routeName == LoginRoute::name() ||
           routeName == ForgotPasswordRoute::name() || routeName == ResetPasswordRoute::name() ||
           routeName == RegisterBprRoute::name() || routeName == DemoRoute::name();
}

// Files and portal pages are not the page's reads of data.
bool isDataRead(const RecordedRequest &request)
{
    if (request.method != QLatin1String("GET"))
        return false;
    const QString last = request.path.section(QLatin1Char('/'), -1);
    return !last.contains(QLatin1Char('.')) && !request.path.startsWith(QLatin1String("/portal"));
}

int sweepSetting(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// Whether the sweep's row of that number is this part's.
bool inThisPart(qsizetype row)
{
    const int parts = std::max(1, sweepSetting("SWEEP_PARTS", 1));
    return row % parts == sweepSetting("SWEEP_PART", 0) % parts;
}

// What the user must read for each kind of failure: a server fault is no lost
// connection, and an unreadable answer no server fault.
QString failureText(Kind kind)
{
    LoadFailure failure;
    switch (kind) {
    case Kind::status500:
        failure.why = {ApiFailure::Kind::status, 500};
        break;
    case Kind::status401:
        failure.why = {ApiFailure::Kind::status, 401};
        break;
    case Kind::malformed:
        failure.why = {ApiFailure::Kind::unreadable, 200};
        break;
    case Kind::drop:
        failure.why = {ApiFailure::Kind::connection, 0};
        break;
    case Kind::noAnswer:
        failure.why = {ApiFailure::Kind::timeout, 0};
        break;
    case Kind::endless:
        failure.why = {ApiFailure::Kind::unreadable, 0, false, true};
        break;
    }
    return failure.text();
}

// The texts a part of the window shows: its labels' and the failure notices'.
QStringList textsShown(const QWidget *within)
{
    QStringList texts;
    for (const QLabel *label : within->findChildren<QLabel *>()) {
        if (label->isVisibleTo(within->window()) && !label->text().isEmpty())
            texts << label->text();
    }
    for (const QWidget *widget : within->findChildren<QWidget *>()) {
        const QVariant text = widget->property("failureText");
        if (widget->isVisibleTo(within->window()) && text.isValid())
            texts << text.toString();
    }
    return texts;
}

} // namespace

class TstLoadSweep : public TourTestCase
{
    Q_OBJECT

    bool m_signedIn = false;
    QStringList m_table;
    // The role signed in, while m_signedIn.
    QString m_role;

    // The main backend's 401 ends the session: the login page is the only page.
    bool signedOut() const
    {
        return topRouteName() == LoginRoute::name() ||
               currentPageName() == QLatin1String("loginScreen");
    }

    void ensureSignedIn(const QString &role = QStringLiteral("BPR_ADMIN"))
    {
        if (m_signedIn && m_role == role && view() && !signedOut())
            return;
        m_signedIn = false;
        signIn(role);
        if (!QTest::currentTestFailed()) {
            m_signedIn = true;
            m_role = role;
        }
    }

    // Opens the page on top of the dashboard, as a fresh page, without
    // waiting for what it loads.
    void open(const PageRouteInfo &route)
    {
        AppNavigator::instance().replaceAll({DashboardRoute(), route});
    }

    QWidget *page() const { return currentPage(); }

    bool shown(const QWidget *widget) const { return widget && widget->isVisibleTo(view()); }

    // The failure is told: a failure panel with its retry, a popup with a
    // retry, the session popup, or (a main backend's 401) the login page.
    QString told() const
    {
        if (signedOut())
            return QStringLiteral("signed out");
        if (view()->findChild<QWidget *>(QStringLiteral("unauthorizedPopup")))
            return QStringLiteral("session popup");
        for (LoadFailurePanel *panel : view()->findChildren<LoadFailurePanel *>()) {
            if (shown(panel) && !panel->text().isEmpty() && shown(panel->retryButton()))
                return QStringLiteral("told");
        }
        if (QWidget *dialog = topDialog()) {
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                if (shown(button) && button->objectName().endsWith(QLatin1String("Retry")))
                    return QStringLiteral("told in a popup");
            }
        }
        // A part too small for the panel tells it on one line with its retry.
        for (QAbstractButton *button : page()->findChildren<QAbstractButton *>()) {
            if (shown(button) && button->objectName().endsWith(QLatin1String("Retry")))
                return QStringLiteral("told in place");
        }
        return {};
    }

    // The way out: the top bar's back or home at hand, no veil over it.
    bool wayOut() const
    {
        if (signedOut())
            return true;
        if (FullScreenLoading::isShowing(view()))
            return false;
        for (const char *name : {"backButton", "appBarHomeButton"}) {
            auto *button = page()->findChild<QAbstractButton *>(QLatin1String(name));
            if (shown(button) && button->isEnabled())
                return true;
        }
        return false;
    }

    bool noDataShown() const
    {
        for (const QLabel *label : view()->findChildren<QLabel *>()) {
            if (shown(label) && label->text().contains(QLatin1String("Data belum tersedia")))
                return true;
        }
        return false;
    }

    // The loads of the case before have ended: an answer of theirs landing in
    // the next case would stand for that case's (the charts' view models live
    // as long as the app).
    void awaitQuiet()
    {
        QDeadlineTimer deadline(5000);
        while (!everyReplyRead() && !deadline.hasExpired()) {
            timers().advance(100);
            QTest::qWait(10);
        }
        clearOutput();
    }

    // The popup of that name, when the modal layer shows it.
    QWidget *shownPopup(const QString &name) const
    {
        for (QWidget *dialog :
             view()->modalLayer()->findChildren<QWidget *>(name, Qt::FindDirectChildrenOnly)) {
            if (shown(dialog))
                return dialog;
        }
        return nullptr;
    }

    // The failure told for a popup: inside it (a failure panel or a retry),
    // by the session popup or the login page; when the popup did not open,
    // wherever the page tells it.
    QString toldByPopup(const QString &name) const
    {
        if (signedOut())
            return QStringLiteral("signed out");
        if (view()->findChild<QWidget *>(QStringLiteral("unauthorizedPopup")))
            return QStringLiteral("session popup");
        const QWidget *popup = shownPopup(name);
        if (!popup)
            return told();
        for (LoadFailurePanel *panel : popup->findChildren<LoadFailurePanel *>()) {
            if (shown(panel) && !panel->text().isEmpty() && shown(panel->retryButton()))
                return QStringLiteral("told in the popup");
        }
        for (QAbstractButton *button : popup->findChildren<QAbstractButton *>()) {
            if (shown(button) && button->objectName().endsWith(QLatin1String("Retry")))
                return QStringLiteral("told in the popup");
        }
        return {};
    }

    // Whether the failure told is the one that happened; else what was said
    // in its place (a notice of its own: what the popup shows that it did not
    // show when it loaded).
    std::optional<QString>
    toldOtherwise(Kind kind, const QString &popupName, const QStringList &loaded) const
    {
        const bool session =
            signedOut() || view()->findChild<QWidget *>(QStringLiteral("unauthorizedPopup"));
        if (session)
            return kind == Kind::status401
                       ? std::nullopt
                       : std::optional<QString>(QStringLiteral("session ended"));
        const QWidget *within = shownPopup(popupName);
        if (!within)
            within = topDialog() ? topDialog() : page();
        const QString expected = failureText(kind);
        const QStringList texts = textsShown(within);
        if (std::any_of(texts.cbegin(), texts.cend(), [&](const QString &text) {
                return text.contains(expected);
            }))
            return std::nullopt;
        QStringList notices;
        for (LoadFailurePanel *panel : within->findChildren<LoadFailurePanel *>()) {
            if (shown(panel))
                notices << panel->text();
        }
        for (const QWidget *widget : within->findChildren<QWidget *>()) {
            if (shown(widget) && widget->property("failureText").isValid())
                notices << widget->property("failureText").toString();
        }
        if (notices.isEmpty()) {
            for (const QString &text : texts) {
                if (!loaded.contains(text))
                    notices << text;
            }
        }
        return notices.join(QLatin1String(" / "));
    }

    // Escape closes the popup (a popup without it is gone already).
    bool closesOnEscape(const QString &name)
    {
        const QPointer<QWidget> popup = shownPopup(name);
        if (!popup)
            return true;
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : view(), Qt::Key_Escape);
        for (int turn = 0; turn < 50 && popup && popup->isVisible(); ++turn) {
            timers().advance(20);
            QTest::qWait(10);
        }
        return !popup || !popup->isVisible();
    }

    QStringList waitingBesidePopups() const
    {
        QStringList waiting = waitingIndicators();
        waiting.removeIf([](const QString &w) { return w.startsWith(QLatin1String("dialog ")); });
        return waiting;
    }

    // Signed in as the popup's role (or on the login page), its page reached
    // from the dashboard and its text typed: the opener is at hand.
    void reachOpener(const TourPopup &popup)
    {
        const QString role = QLatin1String(popup.role);
        if (role.isEmpty()) {
            if (!view() || m_signedIn || !signedOut()) {
                m_signedIn = false;
                openApp();
                QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QStringLiteral("loginScreen"), 10000);
            }
        } else {
            ensureSignedIn(role);
            QVERIFY(m_signedIn);
            if (topRouteName() != DashboardRoute::name()) {
                AppNavigator::instance().replaceAll({DashboardRoute()});
                const QStringList waiting = settle();
                QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(QLatin1String(", "))));
            }
            walkToPopupPage(popup);
            if (QTest::currentTestFailed())
                return;
        }
        const QString typed = QLatin1String(popup.typed);
        if (!typed.isEmpty()) {
            // The first field that takes the text (a number field refuses letters).
            bool taken = false;
            for (QLineEdit *field : page()->findChildren<QLineEdit *>()) {
                if (taken || !shown(field) || !field->isEnabled() || field->isReadOnly())
                    continue;
                field->setFocus(Qt::OtherFocusReason);
                QTest::keyClicks(field, typed);
                taken = !field->text().isEmpty();
            }
            QVERIFY(taken);
        }
    }

    bool pressOpener(const TourPopup &popup)
    {
        auto *control = pageChild<QWidget>(QLatin1String(popup.opener));
        if (!shown(control) || !control->isEnabled())
            return false;
        QTest::mouseClick(
            control, Qt::LeftButton, {}, QPoint(control->width() / 2, control->height() / 2));
        return true;
    }

    // Steps the screens' clocks until the page (or the popup of that name)
    // has told the outcome or the backend has nothing more to answer; for
    // "no answer" each held read ends by its time-out. The short real waits
    // between steps are for the loopback: the backend answers on its own
    // thread, in real time.
    // False when the page did not ask again (it keeps what an earlier visit
    // loaded).
    bool awaitOutcome(const QString &path, Kind kind, const QString &popupName = {})
    {
        const auto toldNow = [&] { return popupName.isEmpty() ? told() : toldByPopup(popupName); };
        const auto waitingNow = [&] {
            return popupName.isEmpty() ? waitingIndicators() : waitingBesidePopups();
        };
        QDeadlineTimer asked(3000);
        // Time moves only once the read is on its way.
        while (backend().log().count(QStringLiteral("GET"), path) == 0) {
            if (asked.hasExpired())
                return false;
            timers().advance(50);
            QTest::qWait(10);
        }
        // An endless answer is read to the client's data limit: seconds of
        // real time on a busy machine, while the clocks barely move (a long
        // step between two blocks would count as a stalled transfer).
        const bool endless = kind == Kind::endless;
        QDeadlineTimer deadline(endless ? 30000 : 8000);
        // A held read ends after its time-out; a page may send its next read
        // only then. Four time-outs at most: the session's own clocks run too.
        int timeOuts = kind == Kind::noAnswer ? 4 : 0;
        for (int turn = 0; turn < (endless ? 3000 : 400) && !deadline.hasExpired(); ++turn) {
            const bool step = timeOuts > 0 && turn % 10 == 0;
            if (step)
                --timeOuts;
            timers().advance(step ? ApiTransferTimeout::kDefaultMs + 1 : endless ? 10 : 100);
            QTest::qWait(10);
            // A held read stays unanswered on the backend's side until it lets go.
            const bool answered = kind == Kind::noAnswer || everyRequestAnswered();
            if (!toldNow().isEmpty() && answered && !FullScreenLoading::isShowing(view())) {
                // A few more turns: what the answer set off has run.
                for (int more = 0; more < 3; ++more) {
                    timers().advance(100);
                    QTest::qWait(10);
                }
                return true;
            }
            if (timeOuts == 0 && turn > 20 && answered && waitingNow().isEmpty())
                return true;
        }
        return true;
    }

    // Whatever the failure left open goes, with the switches.
    void closeEverything()
    {
        backend().switches().reset();
        if (signedOut())
            m_signedIn = false;
        while (view()->modalLayer()->count() > 0)
            ModalLayer::closeDialogOf(view()->modalLayer()->topDialog());
        // A turn of the event loop: the closed dialogs' queued hides run
        // before their deletion below.
        QTest::qWait(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The page's reads of data on the backend's log, each path once.
    QStringList dataReadsLogged()
    {
        QStringList reads;
        for (const RecordedRequest &request : backend().log().all()) {
            if (isDataRead(request) && !reads.contains(request.path))
                reads << request.path;
        }
        return reads;
    }

    // The paths among these whose requests the client sent without reading
    // their reply yet, by its log of each request and each reply.
    QStringList unreadReplies(const QStringList &paths) const
    {
        static const QRegularExpression line(
            QStringLiteral(R"(\] (-->|<--) (?:\S+ )?GET (\S+?):?(?:\s|$))"));
        QHash<QString, int> unread;
        for (const QString &text : output()) {
            const QRegularExpressionMatch match = line.match(text);
            if (!match.hasMatch())
                continue;
            const QString address = QUrl(match.captured(2)).path();
            for (const QString &path : paths) {
                if (!address.endsWith(path))
                    continue;
                if (match.captured(1) == QLatin1String("-->"))
                    ++unread[path];
                else if (unread.value(path) > 0)
                    --unread[path];
            }
        }
        QStringList open;
        for (auto it = unread.cbegin(); it != unread.cend(); ++it) {
            if (it.value() > 0)
                open << it.key();
        }
        return open;
    }

private Q_SLOTS:
    void cleanupTestCase()
    {
        const QString dir = QStringLiteral(LOAD_SWEEP_DIR);
        QDir().mkpath(dir);
        QFile file(dir + QStringLiteral("/part%1.txt").arg(sweepSetting("SWEEP_PART", 0)));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(m_table.join(QLatin1Char('\n')).toUtf8() + "\n");
    }

    void sweep_data()
    {
        QTest::addColumn<QString>("routeName");
        const QStringList names = RoutePages::routeNames();
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (inThisPart(i) && !isSignedOutPage(names.at(i)))
                QTest::newRow(qPrintable(names.at(i))) << names.at(i);
        }
    }
    void sweep()
    {
        QFETCH(QString, routeName);
        ensureSignedIn();
        QVERIFY(m_signedIn);
        const std::optional<PageRouteInfo> route = RoutePages::routeNamed(routeName);
        QVERIFY(route);

        // The reads the page sends when nothing fails.
        backend().log().clear();
        backend().switches().reset();
        open(*route);
        const QStringList waiting = settle();
        QSet<QString> seen;
        QStringList reads;
        for (const RecordedRequest &request : backend().log().all()) {
            if (isDataRead(request) && !seen.contains(request.path)) {
                seen.insert(request.path);
                reads << request.path;
            }
        }
        if (!waiting.isEmpty())
            m_table << QStringLiteral("%1 | (opening) | - | still waiting: %2")
                           .arg(routeName, waiting.join(QLatin1String(", ")));
        if (reads.isEmpty())
            m_table << QStringLiteral("%1 | (no reads) | - | -").arg(routeName);

        QStringList silent;
        for (const QString &path : reads) {
            for (const auto &[kind, kindName] : kinds()) {
                ensureSignedIn();
                QVERIFY(m_signedIn);
                awaitQuiet();
                // The dashboard below loads nothing until shown; the switch is
                // set before the page opens so its first read fails.
                backend().switches().reset();
                backend().switches().set(QStringLiteral("GET"), path, failureOf(kind));
                backend().log().clear();
                open(*route);
                if (!awaitOutcome(path, kind)) {
                    m_table << QStringLiteral("%1 | %2 | %3 | not asked again (earlier rows kept)")
                                   .arg(routeName, path, QLatin1String(kindName));
                    backend().switches().reset();
                    continue;
                }
                const QString outcome = told();
                const bool out = wayOut();
                const bool noData = noDataShown();
                backend().switches().reset();
                QString verdict = outcome.isEmpty() ? QStringLiteral("SILENT") : outcome;
                if (!out)
                    verdict += QStringLiteral(", NO WAY OUT");
                if (noData && outcome.isEmpty())
                    verdict += QStringLiteral(", reads as no data");
                m_table << QStringLiteral("%1 | %2 | %3 | %4")
                               .arg(routeName, path, QLatin1String(kindName), verdict);
                if (outcome.isEmpty() || !out)
                    silent
                        << QStringLiteral("%1 %2: %3").arg(path, QLatin1String(kindName), verdict);
                closeEverything();
            }
        }
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1String("; "))));
    }

    // Opening a page asks each thing once: the same request twice on one
    // opening is a double load (two replies racing for one place, and twice
    // the server's work). Counted on the backend's log, every request alike.
    void oneRequestPerOpening_data() { sweep_data(); }
    void oneRequestPerOpening()
    {
        QFETCH(QString, routeName);
        ensureSignedIn();
        QVERIFY(m_signedIn);
        const std::optional<PageRouteInfo> route = RoutePages::routeNamed(routeName);
        QVERIFY(route);
        awaitQuiet();
        backend().switches().reset();
        backend().log().clear();
        open(*route);
        settle();
        QHash<QString, int> sent;
        QStringList order;
        for (const RecordedRequest &request : backend().log().all()) {
            const QString key =
                request.method + QLatin1Char(' ') + request.path +
                (request.query.isEmpty() ? QString()
                                         : QLatin1Char('?') + QString::fromUtf8(request.query)) +
                (request.bodySha256.isEmpty()
                     ? QString()
                     : QLatin1Char(' ') + QString::fromLatin1(request.bodySha256));
            if (!sent.contains(key))
                order << key;
            ++sent[key];
        }
        QStringList twice;
        for (const QString &key : std::as_const(order)) {
            if (sent.value(key) > 1)
                twice << QStringLiteral("%1 (%2 times)").arg(key).arg(sent.value(key));
        }
        m_table << QStringLiteral("%1 | (opening) | requests | %2")
                       .arg(routeName,
                            twice.isEmpty()
                                ? QStringLiteral("each once")
                                : QStringLiteral("TWICE: ") + twice.join(QLatin1String(", ")));
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QLatin1String("; "))));
    }

    // Leaving a page stops the reads it still waits for and reads nothing:
    // each page is left for the dashboard while every read it sent on
    // opening is held unanswered by the backend. At once, with the clocks
    // still, the client has ended each of those replies (no connection stays
    // open for an answer nobody will see), and the leaving sent none of them
    // again. Reads the dashboard sends itself are not the page's.
    void leavingStopsReads_data() { sweep_data(); }
    void leavingStopsReads()
    {
        QFETCH(QString, routeName);
        ensureSignedIn();
        QVERIFY(m_signedIn);
        const std::optional<PageRouteInfo> route = RoutePages::routeNamed(routeName);
        QVERIFY(route);
        awaitQuiet();
        backend().switches().reset();
        backend().log().clear();
        AppNavigator::instance().replaceAll({DashboardRoute()});
        settle();
        const QStringList dashboard = dataReadsLogged();
        backend().log().clear();
        open(*route);
        settle();
        QStringList held;
        for (const QString &path : dataReadsLogged()) {
            if (!dashboard.contains(path))
                held << path;
        }
        if (held.isEmpty()) {
            m_table << QStringLiteral("%1 | (leaving) | - | no reads of its own").arg(routeName);
            return;
        }

        awaitQuiet();
        for (const QString &path : std::as_const(held))
            backend().switches().set(
                QStringLiteral("GET"), path, FailureSwitch::noAnswer(4000).always());
        backend().log().clear();
        open(*route);
        // The page's reads are on their way: the first is held by the backend.
        QDeadlineTimer asked(5000);
        const auto heldCount = [&] {
            int sent = 0;
            for (const QString &path : std::as_const(held))
                sent += backend().log().count(QStringLiteral("GET"), path);
            return sent;
        };
        while (heldCount() == 0 && !asked.hasExpired()) {
            timers().advance(20);
            QTest::qWait(10);
        }
        if (heldCount() == 0) {
            m_table << QStringLiteral("%1 | (leaving) | - | not asked again (earlier rows kept)")
                           .arg(routeName);
            backend().switches().reset();
            return;
        }
        // A few turns more for the reads sent beside the first.
        for (int turn = 0; turn < 5; ++turn) {
            timers().advance(20);
            QTest::qWait(10);
        }
        backend().log().clear();
        AppNavigator::instance().replaceAll({DashboardRoute()});
        QStringList open;
        QDeadlineTimer ended(2000);
        do {
            timers().advance(10);
            QTest::qWait(10);
            open = unreadReplies(held);
        } while (!open.isEmpty() && !ended.hasExpired());
        QStringList readAgain;
        for (const QString &path : std::as_const(held)) {
            if (backend().log().count(QStringLiteral("GET"), path) > 0)
                readAgain << path;
        }
        backend().switches().reset();
        QString verdict = QStringLiteral("stopped");
        if (!open.isEmpty())
            verdict = QStringLiteral("LEFT OPEN: ") + open.join(QLatin1String(", "));
        if (!readAgain.isEmpty())
            verdict += QStringLiteral(", READ ON LEAVING: ") + readAgain.join(QLatin1String(", "));
        m_table << QStringLiteral("%1 | (leaving) | held | %2").arg(routeName, verdict);
        // The held connections end on the backend's side on their own.
        awaitQuiet();
        QVERIFY2(open.isEmpty() && readAgain.isEmpty(), qPrintable(verdict));
    }

    // The popups take the rows after the pages, so the parts share them out.
    void popups_data()
    {
        QTest::addColumn<int>("index");
        const qsizetype pages = RoutePages::routeNames().size();
        for (int i = 0; i < TourRoutes::popups().size(); ++i) {
            if (inThisPart(pages + i))
                QTest::newRow(TourRoutes::popups().at(i).name) << i;
        }
    }
    void popups()
    {
        QFETCH(int, index);
        const TourPopup &popup = TourRoutes::popups().at(index);
        const QString row = QStringLiteral("popup ") + QLatin1String(popup.name);

        // The reads the popup sends when nothing fails; what it then shows is
        // the earlier content of every later opening.
        backend().switches().reset();
        reachOpener(popup);
        if (QTest::currentTestFailed())
            return;
        awaitQuiet();
        backend().log().clear();
        QVERIFY2(pressOpener(popup), popup.opener);
        const QStringList waiting = settle(true);
        QWidget *dialog = topDialog();
        QVERIFY2(dialog, qPrintable(row + QStringLiteral(" does not open")));
        const QString name = dialog->objectName();
        const QStringList loaded = textsShown(dialog);
        QStringList reads;
        for (const RecordedRequest &request : backend().log().all()) {
            if (isDataRead(request) && !reads.contains(request.path))
                reads << request.path;
        }
        if (!waiting.isEmpty())
            m_table << QStringLiteral("%1 | (opening) | - | still waiting: %2")
                           .arg(row, waiting.join(QLatin1String(", ")));
        if (reads.isEmpty())
            m_table << QStringLiteral("%1 | (no reads) | - | -").arg(row);
        QVERIFY2(closesOnEscape(name), qPrintable(row + QStringLiteral(" stays on Escape")));
        settle();

        QStringList faults;
        for (const QString &path : reads) {
            for (const auto &[kind, kindName] : kinds()) {
                if (!m_signedIn || signedOut()) {
                    reachOpener(popup);
                    if (QTest::currentTestFailed())
                        return;
                }
                awaitQuiet();
                backend().switches().reset();
                backend().switches().set(QStringLiteral("GET"), path, failureOf(kind));
                backend().log().clear();
                QVERIFY2(pressOpener(popup), popup.opener);
                if (!awaitOutcome(path, kind, name)) {
                    m_table << QStringLiteral("%1 | %2 | %3 | not asked again (earlier rows kept)")
                                   .arg(row, path, QLatin1String(kindName));
                    closeEverything();
                    continue;
                }
                const QString outcome = toldByPopup(name);
                const std::optional<QString> otherwise = toldOtherwise(kind, name, loaded);
                const bool noData = noDataShown();
                // Every text of the opening that loaded is there again.
                const QWidget *failed = shownPopup(name);
                const QStringList now = failed ? textsShown(failed) : QStringList();
                const bool earlierShown =
                    failed && std::all_of(loaded.cbegin(), loaded.cend(), [&](const QString &t) {
                        return now.contains(t);
                    });
                const bool session = outcome == QLatin1String("session popup") ||
                                     outcome == QLatin1String("signed out");
                // The session popup's own button is the way on from there.
                const bool closes = session || closesOnEscape(name);
                const bool out = wayOut();
                QString verdict = outcome.isEmpty() ? QStringLiteral("SILENT") : outcome;
                if (!outcome.isEmpty() && otherwise)
                    verdict += QStringLiteral(", TOLD AS ANOTHER FAILURE: ") + *otherwise;
                if (!closes)
                    verdict += QStringLiteral(", STAYS ON ESCAPE");
                if (!out)
                    verdict += QStringLiteral(", NO WAY OUT");
                if (noData && outcome.isEmpty())
                    verdict += QStringLiteral(", reads as no data");
                if (earlierShown && outcome.isEmpty())
                    verdict += QStringLiteral(", shows the earlier opening as current");
                m_table << QStringLiteral("%1 | %2 | %3 | %4")
                               .arg(row, path, QLatin1String(kindName), verdict);
                if (outcome.isEmpty() || otherwise || !closes || !out)
                    faults
                        << QStringLiteral("%1 %2: %3").arg(path, QLatin1String(kindName), verdict);
                closeEverything();
            }
        }
        // A page that holds typed text asks before it goes: the next row
        // starts in a new window.
        if (popup.typed[0] != '\0')
            m_signedIn = false;
        QVERIFY2(faults.isEmpty(),
                 qPrintable(row + QStringLiteral(": ") + faults.join(QLatin1String("; "))));
    }
};

QTEST_MAIN(TstLoadSweep)
#include "tst_load_sweep.moc"
