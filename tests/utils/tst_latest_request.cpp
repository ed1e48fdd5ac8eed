#include "utils/completer.h"
#include "utils/latest_request.h"

#include <QTest>

#include <QCoro/QCoroTask>

namespace {

// A paged list as the list screens keep one: every page change starts a load,
// and the page whose reply is applied is the one shown. The test answers each
// load's reply itself, in any order.
class PagedList
{
public:
    int shownPage = 0;
    int appliedReplies = 0;

    // A load still waiting ends with the list, as a screen's request ends with
    // its reply: no suspended coroutine is left behind.
    ~PagedList()
    {
        const QList<Completer<int>> waiting = m_replies.values();
        for (Completer<int> reply : waiting)
            reply.complete(-1);
    }

    void open(int page) { load(m_replies[page]); }
    void answer(int page) { m_replies[page].complete(page); }
    void reset()
    {
        m_latest.dropAll();
        shownPage = 0;
    }

private:
    QCoro::Task<> load(Completer<int> reply)
    {
        const LatestRequest::Ticket ticket = m_latest.begin();
        const int rows = co_await reply;
        if (!m_latest.isLatest(ticket))
            co_return;
        shownPage = rows;
        ++appliedReplies;
    }

    LatestRequest m_latest;
    QMap<int, Completer<int>> m_replies;
};

} // namespace

class TestLatestRequest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyTheLatestLoadDecides_data()
    {
        QTest::addColumn<QList<int>>("opened");
        QTest::addColumn<QList<int>>("answered");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("applied");
        // clang-format off
        QTest::newRow("one load")                      << QList<int>{2}       << QList<int>{2}       << 2 << 1;
        QTest::newRow("replies in order")              << QList<int>{2, 3}    << QList<int>{2, 3}    << 3 << 1;
        QTest::newRow("older reply ends last")         << QList<int>{2, 3}    << QList<int>{3, 2}    << 3 << 1;
        QTest::newRow("three loads, middle last")      << QList<int>{1, 2, 3} << QList<int>{3, 1, 2} << 3 << 1;
        QTest::newRow("latest not answered yet")       << QList<int>{2, 3}    << QList<int>{2}       << 0 << 0;
        // clang-format on
    }
    void onlyTheLatestLoadDecides()
    {
        QFETCH(QList<int>, opened);
        QFETCH(QList<int>, answered);
        QFETCH(int, shown);
        QFETCH(int, applied);
        PagedList list;
        for (int page : opened)
            list.open(page);
        for (int page : answered)
            list.answer(page);
        QCOMPARE(list.shownPage, shown);
        QCOMPARE(list.appliedReplies, applied);
    }

    // A load that starts after the earlier one ended applies as well: tickets
    // only compete while their requests overlap.
    void sequentialLoadsEachApply()
    {
        PagedList list;
        list.open(1);
        list.answer(1);
        list.open(2);
        list.answer(2);
        QCOMPARE(list.shownPage, 2);
        QCOMPARE(list.appliedReplies, 2);
    }

    // A reset drops every reply in flight; the next load applies again.
    void dropAllMakesRepliesInFlightStale()
    {
        PagedList list;
        list.open(4);
        list.reset();
        list.answer(4);
        QCOMPARE(list.shownPage, 0);
        QCOMPARE(list.appliedReplies, 0);
        list.open(5);
        list.answer(5);
        QCOMPARE(list.shownPage, 5);
    }
};

QTEST_GUILESS_MAIN(TestLatestRequest)
#include "tst_latest_request.moc"
