#include "page_stack_router.h"

#include "app/app_memory.h"
#include "app/widgets/reading_focus_order.h"
#include "system/route/app_router.h"
#include "system/route/app_routes.h"
#include "system/state/context_manager.h"
#include "system/state/read_scope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPageStack, "talvyn.route.pages")

namespace {

// Deletes the page that left with its reads named: a read that its teardown
// sends (a reset that reloads, in a part's destructor) is the left page's,
// and is not sent. A child of the page, so it goes with it.
class TornDownWithItsReads : public QObject
{
public:
    TornDownWithItsReads(ReadScope::Key reads, QObject *page)
        : QObject(page)
        , m_reads(reads)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::DeferredDelete)
            return false;
        const ReadScope::Key shown = ReadScope::current();
        ReadScope::setCurrent(m_reads);
        // This filter goes with the page: nothing of it is read after.
        delete watched;
        ReadScope::setCurrent(shown);
        return true;
    }

private:
    ReadScope::Key m_reads;
};

} // namespace

PageStackRouter::PageStackRouter(PageBuilder build, QWidget *parent)
    : QStackedWidget(parent)
    , m_build(std::move(build))
{
    setObjectName(QStringLiteral("pageStack"));
}

PageStackRouter::~PageStackRouter()
{
    // Pushes still waiting for their page hear that it went away, once the
    // window is gone: resumed from here they would run into its half-destroyed
    // frames (a header rebuilt into a window that is being torn down).
    const QList<Entry> entries = std::exchange(m_entries, {});
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return; // the app is going away; nobody waits any more
    for (const Entry &entry : entries) {
        QMetaObject::invokeMethod(
            app,
            [closed = entry.closed]() mutable { closed.complete(QVariant()); },
            Qt::QueuedConnection);
    }
}

void PageStackRouter::endPendingPushes()
{
    // Copies: a push that ends may navigate and change the list.
    const QList<Entry> entries = m_entries;
    for (const Entry &entry : entries) {
        Completer<QVariant> closed = entry.closed;
        closed.complete(QVariant());
    }
}

void PageStackRouter::clearUnfinishedForm()
{
    const std::optional<CustomContext> holder = ContextManager::getCustomContext();
    if (holder && holder->value)
        ContextManager::setCustomContext(false);
}

void PageStackRouter::showInitialRoute()
{
    // The splash entry is the table's one initial entry.
    replaceStack({SplashRoute()});
}

std::optional<PageStackRouter::Entry> PageStackRouter::makeEntry(const PageRouteInfo &route)
{
    if (!AppRouter::resolve(route))
        return std::nullopt;
    if (m_keptPage && isSameRoute(route, m_keptRoute)) {
        // The kept page again, as it was: out of its old place, if it has one.
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).page == m_keptPage) {
                m_displaced.append(m_entries.takeAt(i));
                break;
            }
        }
        if (indexOf(m_keptPage) >= 0)
            removeWidget(m_keptPage);
        return Entry{route, m_keptPage, {}, m_nextKey++, m_keptReads};
    }
    // What the page reads while it is built is its own.
    const ReadScope::Key before = ReadScope::current();
    const ReadScope::Key reads = ReadScope::newPage();
    ReadScope::setCurrent(reads);
    QWidget *page = m_build(route);
    if (!page) {
        ReadScope::setCurrent(before);
        ReadScope::end(reads);
        qCWarning(lcPageStack, "no page built for %s", qPrintable(route.routeName()));
        return std::nullopt;
    }
    return Entry{route, page, {}, m_nextKey++, reads};
}

AppRouteObserver::PageKey PageStackRouter::topKey() const
{
    return m_entries.isEmpty() ? 0 : m_entries.last().key;
}

ReadScope::Key PageStackRouter::topReads() const
{
    return m_entries.isEmpty() ? 0 : m_entries.last().reads;
}

void PageStackRouter::append(const Entry &entry)
{
    const AppRouteObserver::PageKey previous = topKey();
    // The page covered stays, out of view: what it was still reading nobody
    // sees now.
    if (!m_entries.isEmpty())
        ReadScope::pause(m_entries.last().reads);
    m_entries.append(entry);
    // The stack holds the focus while the pages change, so that Qt does not
    // hand it to the new page's first control (a button that would look stuck):
    // the page starts with nothing focused unless it focuses a field itself.
    setFocus(Qt::OtherFocusReason);
    addWidget(entry.page);
    setCurrentWidget(entry.page);
    ReadScope::setCurrent(entry.reads);
    clearUnfinishedForm();
    appRouteObserver().didPush(entry.key, previous);
    // The kept page's old place ends now that the page stands in its new one.
    const QList<Entry> displaced = std::exchange(m_displaced, {});
    for (const Entry &old : displaced)
        drop(old, QVariant());
}

void PageStackRouter::drop(const Entry &entry, const QVariant &result)
{
    if (entry.page && entry.page == m_keptPage) {
        // Kept: set aside for the way back, unless it stands in the stack
        // again (this entry was its old place).
        if (!inStack(entry.page)) {
            removeWidget(entry.page);
            entry.page->hide();
            ReadScope::pause(entry.reads);
        }
    } else {
        discard(entry.page, entry.reads);
    }
    appRouteObserver().didPop(entry.key, topKey());
    Completer<QVariant> closed = entry.closed;
    closed.complete(result);
}

void PageStackRouter::discard(QWidget *page, ReadScope::Key reads)
{
    if (page) {
        removeWidget(page);
        // Queued behind the page's own deletion, which frees most of it.
        connect(page, &QObject::destroyed, this, [] { AppMemory::releaseFreedSoon(); });
        page->installEventFilter(new TornDownWithItsReads(reads, page));
        page->deleteLater();
    }
    // Its reads still under way stop: nobody will see their answers.
    ReadScope::end(reads);
}

bool PageStackRouter::inStack(const QWidget *page) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [page](const Entry &entry) {
        return entry.page == page;
    });
}

void PageStackRouter::keepTop()
{
    if (m_entries.isEmpty())
        return;
    const Entry &top = m_entries.last();
    if (m_keptPage != top.page)
        releaseKept();
    m_keptPage = top.page;
    m_keptRoute = top.route;
    m_keptReads = top.reads;
}

void PageStackRouter::releaseKept()
{
    QPointer<QWidget> page = std::exchange(m_keptPage, {});
    const ReadScope::Key reads = std::exchange(m_keptReads, 0);
    m_keptRoute = PageRouteInfo();
    // In the stack it goes as every page does, when it leaves.
    if (page && !inStack(page))
        discard(page, reads);
}

bool PageStackRouter::keptOnTop() const
{
    return m_keptPage && !m_entries.isEmpty() && m_entries.last().page == m_keptPage;
}

QCoro::Task<QVariant> PageStackRouter::pushPage(PageRouteInfo route)
{
    const std::optional<Entry> entry = makeEntry(route);
    if (!entry)
        co_return QVariant();
    append(*entry);
    const Completer<QVariant> closed = entry->closed;
    co_return co_await closed;
}

void PageStackRouter::replaceCurrent(PageRouteInfo route)
{
    const std::optional<Entry> entry = makeEntry(route);
    if (!entry)
        return;
    // The new page is shown before the old one goes, so the stack never flashes empty.
    std::optional<Entry> old;
    if (!m_entries.isEmpty())
        old = m_entries.takeLast();
    append(*entry);
    if (old)
        drop(*old, QVariant());
}

void PageStackRouter::replaceStack(QList<PageRouteInfo> routes)
{
    const QList<Entry> old = std::exchange(m_entries, {});
    for (const PageRouteInfo &route : routes) {
        if (const std::optional<Entry> entry = makeEntry(route))
            append(*entry);
    }
    for (qsizetype i = old.size() - 1; i >= 0; --i)
        drop(old.at(i), QVariant());
}

void PageStackRouter::followHistory(QList<PageRouteInfo> history)
{
    if (history.isEmpty() || !AppRouter::resolve(history.last()))
        return;
    // The pages below that stand for the same places of the history stay; the
    // last route's page is always built anew, as a replacement would, but
    // for the kept page.
    qsizetype keep = 0;
    while (keep < history.size() - 1 && keep < m_entries.size() &&
           isSameRoute(m_entries.at(keep).route, history.at(keep)))
        ++keep;
    const QList<Entry> gone = m_entries.mid(keep);
    m_entries.resize(keep);
    const std::optional<Entry> entry = makeEntry(history.last());
    // The new page is shown before the old ones go, so the stack never flashes empty.
    if (entry)
        append(*entry);
    for (qsizetype i = gone.size() - 1; i >= 0; --i)
        drop(gone.at(i), QVariant());
}

void PageStackRouter::popTop(QVariant result)
{
    if (m_entries.isEmpty())
        return;
    const Entry top = m_entries.takeLast();
    if (!m_entries.isEmpty()) {
        setCurrentWidget(m_entries.last().page);
        clearUnfinishedForm();
    }
    ReadScope::setCurrent(topReads());
    drop(top, result);
}

std::optional<PageRouteInfo> PageStackRouter::currentRoute() const
{
    if (m_entries.isEmpty())
        return std::nullopt;
    return m_entries.last().route;
}

bool PageStackRouter::focusNextPrevChild(bool next)
{
    return ReadingFocusOrder::moveFocus(this, next) || QStackedWidget::focusNextPrevChild(next);
}
