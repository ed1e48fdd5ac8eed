#include "app_navigator.h"

#include "system/route/app_router.h"
#include "system/route/app_routes.h"
#include "system/route/leave_confirmation.h"
#include "system/route/router_host.h"
#include "system/route/session_validator.h"
#include "system/state/context_manager.h"
#include "system/state/session_scope.h"
#include "system/state/upload_under_way.h"

#include <QLoggingCategory>
#include <QPointer>

#include <utility>

Q_LOGGING_CATEGORY(lcNavigator, "talvyn.route.navigator")

AppNavigator &AppNavigator::instance()
{
    // Lives for the whole run; never destroyed, so no page outlives it.
    static auto *navigator = new AppNavigator;
    return *navigator;
}

AppNavigator::AppNavigator(QObject *parent)
    : QObject(parent)
{
    // A kept form belongs to the session it was typed in.
    SessionScope::onEnd(this, [this] { releaseKept(); });
}

AppNavigator::~AppNavigator() = default;

void AppNavigator::setRouterHost(RouterHost *host)
{
    m_host = host;
}

void AppNavigator::setSessionValidator(SessionValidator *validator)
{
    m_validator = validator;
}

void AppNavigator::setLeaveConfirmation(LeaveConfirmation *confirmation)
{
    m_confirmation = confirmation;
}

QStringList AppNavigator::unguardedRoutes()
{
    return {ForgotPasswordRoute::name(), ResetPasswordRoute::name()};
}

QStringList AppNavigator::specialConfirmationRoutes()
{
    return {};
}

// Counts a navigation from its start to its end; the navigator may go first.
class AppNavigator::Running
{
public:
    explicit Running(AppNavigator *navigator)
        : m_navigator(navigator)
    {
        ++navigator->m_running;
    }
    ~Running()
    {
        if (m_navigator)
            --m_navigator->m_running;
    }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

private:
    QPointer<AppNavigator> m_navigator;
};

QCoro::Task<bool> AppNavigator::isSignedIn()
{
    if (!m_validator) {
        qCWarning(lcNavigator, "no sign-in check attached; treating the session as signed out");
        co_return false;
    }
    co_return co_await m_validator->validateAccessToken();
}

bool AppNavigator::holdsUnsent() const
{
    // Both are read every time: the flag and the page on screen.
    const std::optional<CustomContext> holder = ContextManager::getCustomContext();
    const std::optional<PageRouteInfo> current = m_host ? m_host->currentRoute() : std::nullopt;
    const bool alwaysAsk = current && specialConfirmationRoutes().contains(current->routeName());
    return (holder && holder->value) || ContextManager::isHeldByDialog() || alwaysAsk ||
           UploadUnderWay::current();
}

bool AppNavigator::keptOutOfView() const
{
    return m_kept && m_host && !m_host->keptOnTop();
}

bool AppNavigator::wouldAsk() const
{
    return m_confirmation && !m_asking && (holdsUnsent() || keptOutOfView());
}

QCoro::Task<bool> AppNavigator::mayLeave()
{
    // The question is asked over what it is about: the kept form comes on
    // screen first, so the user sees what leaving gives up.
    if (m_confirmation && !m_asking && keptOutOfView())
        showKept();
    QCoro::Task<bool> question = askToLeave(Way::ending);
    co_return co_await question;
}

QCoro::Task<bool> AppNavigator::mayReload()
{
    return askToLeave(Way::ending);
}

QCoro::Task<bool> AppNavigator::mayStopUpload()
{
    return askToLeave(Way::upload);
}

bool AppNavigator::keptLeavesUnasked() const
{
    return m_kept && m_kept->leavesUnasked && m_host && m_host->keptOnTop() &&
           !ContextManager::isHeldByDialog() && !UploadUnderWay::current();
}

QCoro::Task<bool> AppNavigator::askToLeave(Way way)
{
    LeaveConfirmation *const confirmation = m_confirmation;
    const bool holds = way == Way::upload ? UploadUnderWay::current().has_value() : holdsUnsent();
    if (!holds || !confirmation)
        co_return true;
    // Kept as it is for the way back: nothing is lost, nothing to ask.
    if (way == Way::navigation && keptLeavesUnasked())
        co_return true;
    // The question is already on screen for another way out: the user answers
    // that one; this one neither asks twice nor goes ahead unasked.
    if (m_asking)
        co_return false;

    QPointer<AppNavigator> self(this);
    m_asking = true;
    // An upload sends nothing more behind the question: what it says of the
    // files sent stays true until the answer, and a stop stops there.
    UploadUnderWay::hold();
    QCoro::Task<std::optional<bool>> question = confirmation->confirmLeave();
    const std::optional<bool> answer = co_await question;
    if (!self || answer != true) {
        UploadUnderWay::goOn();
        if (self) {
            m_asking = false;
            Q_EMIT answered(false);
        }
        co_return false;
    }
    m_asking = false;
    if (way != Way::upload) {
        ContextManager::setCustomContext(false);
        ContextManager::releaseHolders();
    }
    // The question named the upload and what leaving does to it.
    UploadUnderWay::stopAll();
    UploadUnderWay::goOn();
    Q_EMIT answered(true);
    co_return true;
}

void AppNavigator::leavingTop()
{
    if (!m_kept || !m_host || !m_host->keptOnTop())
        return;
    // Once off the screen it is a kept form like any other: shown again, a
    // way off it asks.
    const bool unasked = std::exchange(m_kept->leavesUnasked, false);
    // Left unasked while it holds its input (no window to ask in): still
    // kept. Left with nothing unsent (sent, emptied, or given up at the
    // question): it goes, and its route builds a fresh form from now on.
    const std::optional<CustomContext> holder = ContextManager::getCustomContext();
    if (!holder || !holder->value) {
        releaseKept();
        return;
    }
    // Left unasked for a look elsewhere: its input stays with it, and the
    // page that comes holds nothing unsent of its own.
    if (unasked)
        ContextManager::setCustomContext(false);
}

void AppNavigator::afterShown()
{
    // Its input is not known to be sent, whatever the form's own flag said
    // when it was kept (a complete upload form reports nothing unsent): it is
    // dropped only by a user who was asked.
    if (m_kept && m_host && m_host->keptOnTop())
        ContextManager::setCustomContext(true);
}

void AppNavigator::keepCurrent()
{
    if (!m_host || m_host->stackSize() == 0)
        return;
    if (m_kept && !m_host->keptOnTop())
        releaseKept(); // one kept form at a time: the later one is the one meant
    m_kept = KeptPage{*m_host->currentRoute(), true};
    m_host->keepTop();
}

void AppNavigator::releaseKept()
{
    m_kept.reset();
    if (m_host)
        m_host->releaseKept();
}

QCoro::Task<QVariant> AppNavigator::push(PageRouteInfo route)
{
    const Running running(this);
    QPointer<AppNavigator> self(this);

    QCoro::Task<bool> question = askToLeave(Way::navigation);
    const bool leave = co_await question;
    if (!self || !leave)
        co_return QVariant();
    QCoro::Task<QVariant> pushed = pushAsked(route, false);
    co_return co_await pushed;
}

QCoro::Task<QVariant> AppNavigator::pushKeepingCurrent(PageRouteInfo route)
{
    const Running running(this);
    // What the page holds stays with it; the page opened over it starts with
    // nothing unsent of its own.
    if (m_host && m_host->stackSize() > 0) {
        if (m_kept && !m_host->keptOnTop())
            releaseKept(); // one kept form at a time: the later one is the one meant
        m_kept = KeptPage{*m_host->currentRoute()};
        m_host->keepTop();
    }
    ContextManager::setCustomContext(false);
    QCoro::Task<QVariant> pushed = pushAsked(route, true);
    co_return co_await pushed;
}

QCoro::Task<QVariant> AppNavigator::pushAsked(PageRouteInfo route, bool keepsTop)
{
    // Counted as running by its caller.
    QPointer<AppNavigator> self(this);

    m_history.append(route);
    m_forward.clear();
    // At once: the frames of the pages below read the back and forward state,
    // and they must not keep the old one until this page closes.
    Q_EMIT changed();

    if (!unguardedRoutes().contains(route.routeName())) {
        const bool signedIn = co_await isSignedIn();
        if (!self)
            co_return QVariant();
        if (!signedIn) {
            releaseKept();
            if (m_host)
                m_host->replaceCurrent(LoginRoute());
            Q_EMIT changed();
            co_return QVariant();
        }
    }

    if (!m_host)
        co_return QVariant();
    if (!keepsTop)
        leavingTop();
    QCoro::Task<QVariant> pushed = m_host->pushPage(route);
    afterShown();
    const QVariant result = co_await pushed;
    if (self)
        Q_EMIT changed();
    co_return result;
}

void AppNavigator::showKept()
{
    if (!m_kept || !m_host)
        return;
    const PageRouteInfo route = m_kept->route;
    m_history.append(route);
    m_forward.clear();
    // Shown at once; the push ends with its page, as every push does, and
    // nobody waits for it.
    QCoro::Task<QVariant> pushed = m_host->pushPage(route);
    afterShown();
    Q_EMIT changed();
}

QCoro::Task<> AppNavigator::clearAndPush(PageRouteInfo route)
{
    const Running running(this);
    QPointer<AppNavigator> self(this);

    // The sign-in page ends the session: what is kept goes with it.
    const Way way = route.routeName() == LoginRoute::name() ? Way::ending : Way::navigation;
    QCoro::Task<bool> question = askToLeave(way);
    const bool leave = co_await question;
    if (!self || !leave)
        co_return;

    QList<PageRouteInfo> stack{route};
    if (!unguardedRoutes().contains(route.routeName())) {
        const bool signedIn = co_await isSignedIn();
        if (!self)
            co_return;
        if (!signedIn)
            stack = {LoginRoute()};
    }
    replaceAll(stack);
    Q_EMIT changed();
}

void AppNavigator::replaceAll(QList<PageRouteInfo> routes)
{
    // The sign-in page starts a session afresh: nothing of the last one stays.
    if (routes.size() == 1 && routes.first().routeName() == LoginRoute::name())
        releaseKept();
    leavingTop();
    m_history = routes;
    m_forward.clear();
    if (m_host)
        m_host->replaceStack(routes);
    afterShown();
    Q_EMIT changed();
}

void AppNavigator::goBack()
{
    if (m_history.size() > 1)
        step(true);
}

void AppNavigator::goForward()
{
    if (!m_forward.isEmpty())
        step(false);
}

QCoro::Task<> AppNavigator::step(bool back)
{
    const Running running(this);
    QPointer<AppNavigator> self(this);

    QCoro::Task<bool> question = askToLeave(Way::navigation);
    const bool leave = co_await question;
    // The lists may have moved while the question was open.
    if (!self || !leave || (back ? m_history.size() <= 1 : m_forward.isEmpty()))
        co_return;

    if (back)
        m_forward.append(m_history.takeLast());
    else
        m_history.append(m_forward.takeLast());
    if (m_host) {
        leavingTop();
        // The page left goes from the stack with its place in the history, so
        // round trips never pile hidden pages (and their waiting pushes) below;
        // the kept form comes back as it was wherever its route is met.
        m_host->followHistory(m_history);
        afterShown();
    }
    Q_EMIT changed();
}

void AppNavigator::pop(QVariant result)
{
    if (!m_host || m_host->stackSize() <= 1)
        return;
    leavingTop();
    m_host->popTop(std::move(result));
    afterShown();
    Q_EMIT changed();
}

void AppNavigator::openLoginRoute()
{
    clearAndPush(LoginRoute());
}

QString AppNavigator::getCurrentRouteName() const
{
    if (m_history.isEmpty())
        return QStringLiteral("Unknown Route");
    return m_history.last().routeName();
}

QString AppNavigator::getCurrentRoutePath() const
{
    if (m_history.isEmpty())
        return {};
    return AppRouter::pathOf(getCurrentRouteName());
}
