#include "support/manual_timers.h"
#include "utils/app_timer.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// What one sleeping coroutine went through.
struct Trace
{
    int resumes = 0;
    std::optional<bool> woke;
    bool frameFreed = false;
};

// Lives in the coroutine's frame: its destructor shows that the frame was freed.
struct FrameMark
{
    Trace *trace;
    ~FrameMark() { trace->frameFreed = true; }
};

QCoro::Task<> sleeper(int msec, QObject *context, Trace *trace)
{
    const FrameMark mark{trace};
    const bool woke = co_await AppTimer::sleep(msec, context);
    ++trace->resumes;
    trace->woke = woke;
}

} // namespace

class TestAppTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Stepped time: when the context lives, dies before or dies after the wake.
    void sleepOnSteppedTime_data()
    {
        QTest::addColumn<int>("destroyAt"); // ms; -1: the context outlives the test
        QTest::addColumn<bool>("woke");
        QTest::addColumn<int>("resumedAt"); // ms at which the coroutine went on
        QTest::newRow("wakes when due") << -1 << true << 300;
        QTest::newRow("context dies while waiting") << 120 << false << 120;
        QTest::newRow("context dies the moment before") << 299 << false << 299;
        QTest::newRow("context dies after the wake") << 400 << true << 300;
    }
    void sleepOnSteppedTime()
    {
        QFETCH(int, destroyAt);
        QFETCH(bool, woke);
        QFETCH(int, resumedAt);
        ManualTimers timers;
        auto context = std::make_unique<QObject>();
        Trace trace;
        sleeper(300, context.get(), &trace);
        QCOMPARE(trace.resumes, 0);
        QCOMPARE(timers.pendingCount(), 1);

        int resumedWhen = -1;
        for (int now = 1; now <= 1000; ++now) {
            timers.advance(1);
            if (now == destroyAt) {
                const int before = trace.resumes;
                context.reset();
                // Never from inside the destruction; at the next turn.
                QCOMPARE(trace.resumes, before);
                QCoreApplication::processEvents();
            }
            if (trace.resumes > 0 && resumedWhen < 0)
                resumedWhen = now;
        }
        QCOMPARE(resumedWhen, resumedAt);
        QCOMPARE(trace.resumes, 1); // never a second time, whatever happened later
        QCOMPARE(trace.woke, std::optional<bool>(woke));
        QVERIFY2(trace.frameFreed, "the coroutine ran to its end, nothing waits any more");
        QCOMPARE(timers.pendingCount(), 0);
    }

    void goneContextAnswersAtOnce()
    {
        ManualTimers timers;
        Trace trace;
        sleeper(100, nullptr, &trace);
        QCOMPARE(trace.woke, std::optional<bool>(false));
        QVERIFY(trace.frameFreed);
        QCOMPARE(timers.pendingCount(), 0);
    }

    // Qt's own timers, when no test source is installed.
    void sleepOnQtTimers()
    {
        auto context = std::make_unique<QObject>();
        Trace woken;
        sleeper(0, context.get(), &woken);
        QCOMPARE(woken.resumes, 0);
        QTRY_COMPARE(woken.resumes, 1);
        QCOMPARE(woken.woke, std::optional<bool>(true));

        // Destroyed with its zero timer already queued: the timer never fires
        // into the finished coroutine.
        Trace cut;
        sleeper(0, context.get(), &cut);
        context.reset();
        QCOMPARE(cut.resumes, 0);
        QCoreApplication::processEvents();
        QCOMPARE(cut.woke, std::optional<bool>(false));
        QVERIFY(cut.frameFreed);
        QCoreApplication::processEvents();
        QCOMPARE(cut.resumes, 1);
    }

    // Several sleepers on one context, set at different moments, wake in order.
    void sleepersWakeInTheirOrder()
    {
        ManualTimers timers;
        QObject context;
        QStringList order;
        auto nap = [&](int msec, QString name) -> QCoro::Task<> {
            if (co_await AppTimer::sleep(msec, &context))
                order << name;
        };
        nap(500, QStringLiteral("long"));
        timers.advance(100);
        nap(100, QStringLiteral("short, started later"));
        nap(400, QStringLiteral("long, started later"));
        timers.advance(1000);
        QCOMPARE(order, (QStringList{"short, started later", "long", "long, started later"}));
    }
};

QTEST_GUILESS_MAIN(TestAppTimer)
#include "tst_app_timer.moc"
