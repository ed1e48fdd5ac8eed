#include "app_navigator.h"

#include "system/route/app_router.h"
#include "system/route/app_routes.h"
#include "system/route/leave_confirmation.h"
#include "system/route/router_host.h"
#include "system/route/session_validator.h"
#include "system/state/context_manager.h"
#include "system/state/upload_under_way.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcNavigator, "talvyn.route.navigator")

AppNavigator &AppNavigator::instance()
{
    // Lives for the whole run; never destroyed, so no page outlives it.
    static auto *navigator = new AppNavigator;
    return *navigator;
}

AppNavigator::AppNavigator(QObject *parent)
    : QObject(parent)
{}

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

bool AppNavigator::holdsUnsent(bool keptStays) const
{
    // Both are read every time: the flag and the page on screen.
    const std::optional<CustomContext> holder = ContextManager::getCustomContext();
    const std::optional<PageRouteInfo> current = m_host ? m_host->currentRoute() : std::nullopt;
    const bool alwaysAsk = current && specialConfirmationRoutes().contains(current->routeName());
    const bool keptUnsent = !keptStays && m_kept && m_kept->unsent;
    return (holder && holder->value) || ContextManager::isHeldByDialog() || alwaysAsk ||
           UploadUnderWay::current() || keptUnsent;
}

bool AppNavigator::wouldAsk() const
{
    return m_confirmation && !m_asking && holdsUnsent(false);
}

QCoro::Task<bool> AppNavigator::mayLeave()
{
    return askToLeave(false);
}

QCoro::Task<bool> AppNavigator::askToLeave(bool keptStays)
{
    LeaveConfirmation *const confirmation = m_confirmation;
    if (!holdsUnsent(keptStays) || !confirmation)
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
        if (self)
            m_asking = false;
        co_return false;
    }
    m_asking = false;
    ContextManager::setCustomContext(false);
    ContextManager::releaseHolders();
    // The question named the upload and what leaving does to it.
    UploadUnderWay::stopAll();
    UploadUnderWay::goOn();
    if (!keptStays)
        m_kept.reset();
    co_return true;
}

QCoro::Task<QVariant> AppNavigator::push(PageRouteInfo route)
{
    const Running running(this);
    QPointer<AppNavigator> self(this);

    // A push keeps every page below: one kept for a return stays kept.
    QCoro::Task<bool> question = askToLeave(true);
    const bool leave = co_await question;
    if (!self || !leave)
        co_return QVariant();
    QCoro::Task<QVariant> pushed = pushAsked(route);
    co_return co_await pushed;
}

QCoro::Task<QVariant> AppNavigator::pushKeepingCurrent(PageRouteInfo route)
{
    const Running running(this);
    // What the page holds goes below with it; the page opened over it starts
    // with nothing unsent of its own.
    const std::optional<CustomContext> holder = ContextManager::getCustomContext();
    KeptPage kept;
    kept.index = m_history.size() - 1;
    kept.route = m_history.isEmpty() ? PageRouteInfo() : m_history.last();
    kept.unsent = holder && holder->value;
    m_kept = kept;
    ContextManager::setCustomContext(false);
    QCoro::Task<QVariant> pushed = pushAsked(route);
    co_return co_await pushed;
}

QCoro::Task<QVariant> AppNavigator::pushAsked(PageRouteInfo route)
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
            m_kept.reset();
            if (m_host)
                m_host->replaceCurrent(LoginRoute());
            Q_EMIT changed();
            co_return QVariant();
        }
    }

    if (!m_host)
        co_return QVariant();
    const QVariant result = co_await m_host->pushPage(route);
    if (self)
        Q_EMIT changed();
    co_return result;
}

bool AppNavigator::backReturnsToKept() const
{
    // The host's stack stands for the history place by place, so the page
    // below the top is the kept one itself, not one built anew since.
    return m_kept && m_host && m_history.size() >= 2 && m_history.size() - 2 == m_kept->index &&
           m_host->stackSize() == int(m_history.size()) &&
           RouterHost::isSameRoute(m_history.at(m_kept->index), m_kept->route);
}

void AppNavigator::takeBackKept()
{
    const bool unsent = m_kept && m_kept->unsent;
    m_kept.reset();
    if (unsent)
        ContextManager::setCustomContext(true);
}

QCoro::Task<> AppNavigator::clearAndPush(PageRouteInfo route)
{
    const Running running(this);
    QPointer<AppNavigator> self(this);

    QCoro::Task<bool> question = mayLeave();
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
    m_kept.reset();
    m_history = routes;
    m_forward.clear();
    if (m_host)
        m_host->replaceStack(routes);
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

    // The page kept below is dropped only by a step back onto its place that
    // cannot show it again as it was.
    const bool ontoKept = back && m_kept && m_history.size() - 2 == m_kept->index;
    QCoro::Task<bool> question = askToLeave(!ontoKept || backReturnsToKept());
    const bool leave = co_await question;
    // The lists may have moved while the question was open.
    if (!self || !leave || (back ? m_history.size() <= 1 : m_forward.isEmpty()))
        co_return;

    const bool returning = back && backReturnsToKept();
    if (back)
        m_forward.append(m_history.takeLast());
    else
        m_history.append(m_forward.takeLast());
    if (returning) {
        // The kept page is shown again as the user left it.
        m_host->popTop(QVariant());
        takeBackKept();
    } else if (m_host) {
        // The page left goes from the stack with its place in the history, so
        // round trips never pile hidden pages (and their waiting pushes) below.
        m_host->followHistory(m_history);
        if (m_kept && m_history.size() <= m_kept->index + 1)
            m_kept.reset();
    }
    Q_EMIT changed();
}

void AppNavigator::pop(QVariant result)
{
    if (!m_host || m_host->stackSize() <= 1)
        return;
    const bool returning = backReturnsToKept();
    m_host->popTop(std::move(result));
    if (returning)
        takeBackKept();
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
