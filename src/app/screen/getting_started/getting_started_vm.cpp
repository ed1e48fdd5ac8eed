#include "getting_started_vm.h"

#include "style_kit/system/localization/app_copy.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/state/session_scope.h"
#include "utils/app_timer.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTimer>

#include <chrono>

namespace {

QList<Guide> &cache()
{
    static QList<Guide> guides;
    return guides;
}

// Lets the event loop run once (a zero timer), the way the page's first
// notification waits for the frame.
QCoro::Task<> nextTurn()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

} // namespace

QString GettingStartedVM::selectionKey(const Guide &guide)
{
    return guide.guideKey.value_or(guide.id.value_or(QString()));
}

GettingStartedVM::GettingStartedVM(QObject *parent)
    : QObject(parent)
{
    // The tutorials are the same for everyone; what one user typed and chose is theirs.
    SessionScope::onEnd(this, [this] { startAfresh(); });
}

void GettingStartedVM::startAfresh()
{
    m_search.clear();
    m_selected.reset();
    m_failure.reset();
    Q_EMIT changed();
}

const QList<Guide> &GettingStartedVM::guides()
{
    return cache();
}

void GettingStartedVM::clearCacheForTests()
{
    cache().clear();
}

QList<Guide> GettingStartedVM::filteredChildren() const
{
    if (!m_selected)
        return {};
    if (m_search.isEmpty())
        return m_selected->children;
    const QString needle = m_search.toLower();
    QList<Guide> out;
    for (const Guide &child : m_selected->children) {
        if (child.title.value_or(QString()).toLower().contains(needle))
            out.append(child);
    }
    return out;
}

void GettingStartedVM::setLoading(bool loading)
{
    m_loading = loading;
    Q_EMIT changed();
}

QCoro::Task<> GettingStartedVM::initialize(std::optional<QString> guideKey)
{
    QPointer<GettingStartedVM> self(this);
    m_loading = true;
    co_await nextTurn();
    if (!self)
        co_return;
    Q_EMIT changed();
    if (cache().isEmpty())
        co_await fetchAndCacheGuides();
    if (!self)
        co_return;
    if (!cache().isEmpty())
        updateSelectedGuide(guideKey.value_or(allTutorialsKey()));
    setLoading(false);
}

QCoro::Task<> GettingStartedVM::fetchAndCacheGuides()
{
    QPointer<GettingStartedVM> self(this);
    const ApiResult<GuideListApiResponse> result = co_await m_repository.getGuides();
    if (!self)
        co_return;
    if (!result.error.isEmpty()) {
        cache().clear();
        m_failure = LoadFailure::of(result);
        co_return;
    }
    if (!result.value || !result.value->responseCode.startsWith(QLatin1String("200"))) {
        // An empty page would read as "no tutorials": the page says why instead.
        m_failure = LoadFailure::of(result);
        co_return;
    }
    m_failure.reset();

    QList<Guide> topics;
    Guide all;
    all.id = allTutorialsKey();
    all.guideKey = allTutorialsKey();
    all.title = AppCopy::instance().tr(QStringLiteral("getting_started.title_all_tutorial"));
    all.description = AppCopy::instance().tr(QStringLiteral("getting_started.desc_all_tutorial"));
    for (const Guide &topic : result.value->data) {
        if (topic.children.isEmpty())
            continue;
        topics.append(topic);
        all.children.append(topic.children);
    }
    topics.prepend(all);
    cache() = topics;
}

void GettingStartedVM::updateSelectedGuide(const QString &key)
{
    const QList<Guide> &topics = cache();
    m_selected.reset();
    for (const Guide &topic : topics) {
        if (selectionKey(topic) == key) {
            m_selected = topic;
            return;
        }
    }
    if (!topics.isEmpty())
        m_selected = topics.first();
}

QCoro::Task<> GettingStartedVM::selectParentGuide(Guide guide)
{
    const QString key = selectionKey(guide);
    if (m_selected && selectionKey(*m_selected) == key)
        co_return;
    QPointer<GettingStartedVM> self(this);
    m_search.clear();
    setLoading(true);
    AppNavigator::instance().push(GettingStartedRoute(key));
    // The push may have closed this page already.
    if (!co_await AppTimer::sleep(50, self.data()))
        co_return;
    updateSelectedGuide(key);
    setLoading(false);
}

QCoro::Task<> GettingStartedVM::selectNextGuide()
{
    const QList<Guide> topics = cache();
    if (!m_selected || topics.size() < 2)
        co_return;
    const QString key = selectionKey(*m_selected);
    for (qsizetype i = 0; i + 1 < topics.size(); ++i) {
        if (selectionKey(topics.at(i)) == key) {
            co_await selectParentGuide(topics.at(i + 1));
            co_return;
        }
    }
}

QCoro::Task<> GettingStartedVM::refreshData(std::optional<QString> guideKey)
{
    cache().clear();
    co_await initialize(guideKey);
}

void GettingStartedVM::searchTutorial(const QString &text)
{
    m_search = text;
    Q_EMIT changed();
}
