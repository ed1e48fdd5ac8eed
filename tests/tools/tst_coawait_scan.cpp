// The source check for awaited calls that build temporaries in their
// arguments: what it must catch, and what it must leave alone.
#include "coawait_scan.h"

#include <QTest>

// Feeds snippets of source text to scanCoAwaitArguments() and compares the reasons it gives, in
// the order found, with the expected list. An empty list means the snippet must be left alone, so
// the table pins down false alarms as well as misses.
class TstCoAwaitScan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findings_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("reasons");
        const QStringList none;
        const QStringList conditional{QStringLiteral("conditional expression")};
        const QStringList braced{QStringLiteral("braced list")};
        // clang-format off
        QTest::newRow("conditional argument")
            << "auto r = co_await repo.log(c.isEmpty() ? std::nullopt : std::optional<QString>(c), e);"
            << conditional;
        QTest::newRow("conditional deep in a nested call")
            << "co_await send(wrap(first, flag ? a : b));" << conditional;
        QTest::newRow("braced list") << "co_await client.post(path, {{\"a\", 1}});" << braced;
        QTest::newRow("aggregate temporary") << "co_await open(Options{1, true});" << braced;
        QTest::newRow("through a pointer and template arguments")
            << "co_await self->fetch<Reply>(\n    Query{page},\n    token);" << braced;
        // The first call is in order and adds nothing, so one reason is expected for two awaits.
        QTest::newRow("two awaits, one bad")
            << "co_await a(x);\nco_await b(y ? 1 : 2);" << conditional;
        QTest::newRow("named locals") << "Options o{1, true};\nco_await open(o, std::move(q));"
                                      << none;
        // Here the conditional encloses the await instead of standing among its arguments.
        QTest::newRow("conditional around the result")
            << "const bool ok = v ? co_await v->check() : false;" << none;
        QTest::newRow("conditional after the call") << "x = co_await f(a) ? 1 : 2;" << none;
        // The conditional belongs to the lambda's body, which runs later and builds no temporary
        // for the call.
        QTest::newRow("lambda argument")
            << "co_await QCoro::connect(t, this, [this](int v) { m = v > 0 ? v : 0; });" << none;
        QTest::newRow("mutable lambda") << "co_await run([n]() mutable { return n++; });" << none;
        QTest::newRow("in a comment") << "// co_await f(a ? b : c);\n/* co_await g({}); */" << none;
        QTest::newRow("in a string") << "log(\"co_await f(a ? b : c)\");" << none;
        QTest::newRow("in a raw string") << "const char *s = R\"js(co_await f({}))js\";" << none;
        // The keyword must be a whole word; as the tail of a longer name it does not count.
        QTest::newRow("a longer name") << "my_co_await(a ? b : c);" << none;
        QTest::newRow("question mark in a character") << "co_await put(QLatin1Char('?'));"
                                                       << none;
        // clang-format on
    }
    void findings()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, reasons);
        QStringList found;
        for (const CoAwaitFinding &f : scanCoAwaitArguments(source))
            found << f.reason;
        QCOMPARE(found, reasons);
    }

    void findingNamesItsLineAndCall()
    {
        const QList<CoAwaitFinding> found = scanCoAwaitArguments(
            QStringLiteral("QCoro::Task<> f()\n{\n    co_await g(\n        a ? b : c);\n}\n"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().line, 3);
        QCOMPARE(found.first().expression, QStringLiteral("co_await g( a ? b : c)"));
    }
};

QTEST_GUILESS_MAIN(TstCoAwaitScan)
#include "tst_coawait_scan.moc"
