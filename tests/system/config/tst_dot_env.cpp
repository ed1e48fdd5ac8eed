/*
 * Checks how settings text is turned into keys, values, key order and warnings. Whole fixture
 * files are compared with stored JSON results, and a table of short inputs pins one rule of the
 * line syntax per row. Further tests cover the warning text, a file that cannot be opened and the
 * growth of the parse time. Apart from the missing-file test, everything goes straight through the
 * static DotEnv::parse, so no state passes between tests.
 */
#include "support/test_support.h"
#include "system/config/dot_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <limits>

class TestDotEnv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The reference reader's output on its own test files (where two references
    // disagree, the dotenv package's reading is the one followed).
    void referenceFixtures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("main") << QStringLiteral("motdotla-dotenv-tests");
        QTest::newRow("multiline") << QStringLiteral("motdotla-dotenv-tests-multiline");
        QTest::newRow("byte-order mark") << QStringLiteral("motdotla-dotenv-tests.bom");
    }
    void referenceFixtures()
    {
        QFETCH(QString, name);
        const QDir dir(TestSupport::vectorsDir() + QStringLiteral("/dotenv"));
        QFile input(dir.filePath(name + QStringLiteral(".env")));
        QFile oracle(dir.filePath(name + QStringLiteral(".expected-dotenv-17.4.2.json")));
        QVERIFY2(input.open(QIODevice::ReadOnly), qPrintable(input.fileName()));
        QVERIFY2(oracle.open(QIODevice::ReadOnly), qPrintable(oracle.fileName()));
        const QJsonObject expected = QJsonDocument::fromJson(oracle.readAll()).object();
        // Unreadable JSON also ends up as an empty object; without this check the loop below would
        // run zero times.
        QVERIFY(!expected.isEmpty());

        const DotEnv::Parsed parsed = DotEnv::parse(input.readAll());
        QCOMPARE(parsed.warnings, QStringList());
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            QVERIFY2(parsed.values.contains(it.key()), qPrintable(it.key()));
            QCOMPARE(parsed.values.value(it.key()), it.value().toString());
        }
        // The loop proves that the expected keys are there; the two size checks rule out extra
        // keys and a key listed twice in the order.
        QCOMPARE(parsed.values.size(), expected.size());
        QCOMPARE(parsed.order.size(), expected.size());
    }

    // Where present is false the value column is not compared, so its empty string means nothing
    // there.
    void lines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("warnings");

        QTest::newRow("hash ends an unquoted value")
            << QByteArray("A=abc#def\n") << "A" << true << "abc" << 0;
        QTest::newRow("hash right after =") << QByteArray("A=#x\n") << "A" << true << "" << 0;
        QTest::newRow("last line without newline")
            << QByteArray("A=1\nB=two") << "B" << true << "two" << 0;
        QTest::newRow("CR line ends") << QByteArray("A=1\rB=2\r") << "B" << true << "2" << 0;
        QTest::newRow("CRLF line ends") << QByteArray("A=1\r\nB=2\r\n") << "B" << true << "2" << 0;
        QTest::newRow("colon form") << QByteArray("A: value\n") << "A" << true << "value" << 0;
        QTest::newRow("key named export")
            << QByteArray("export=1\n") << "export" << true << "1" << 0;
        QTest::newRow("later duplicate wins")
            << QByteArray("A=1\nA=2\n") << "A" << true << "2" << 0;
        QTest::newRow("escaped quotes kept")
            << QByteArray("A=\"say \\\"hi\\\"\"\n") << "A" << true << "say \\\"hi\\\"" << 0;
        // The file holds DIR='C:\' here: a backslash does not hide the closing quote, and it stays
        // in the value.
        QTest::newRow("backslash before closing quote")
            << QByteArray("DIR='C:\\'\n") << "DIR" << true << "C:\\" << 0;
        // With text after the closing quote the quotes lose their meaning, and the rest of the
        // line is taken as it stands: 'x' y.
        QTest::newRow("text after closing quote")
            << QByteArray("A='x' y\n") << "A" << true << "'x' y" << 0;
        QTest::newRow("double quotes expand \\n only there")
            << QByteArray("A=\"1\\n2\\r3\"\n") << "A" << true << "1\n2\r3" << 0;

        // Lines the reader cannot take: skipped with a warning, the rest still read.
        QTest::newRow("unclosed quote stays on its line")
            << QByteArray("A=\"abc\nB=2\n") << "B" << true << "2" << 0;
        // An unclosed quote gives no warning: the value runs to the end of its line and keeps the
        // opening quote.
        QTest::newRow("unclosed quote value")
            << QByteArray("A='abc\nB=2\n") << "A" << true << "'abc" << 0;
        QTest::newRow("no separator") << QByteArray("just text\nB=2\n") << "B" << true << "2" << 1;
        QTest::newRow("no key") << QByteArray("=value\nB=2\n") << "B" << true << "2" << 1;
        QTest::newRow("blank inside key") << QByteArray("MY KEY=1\n") << "MY" << false << "" << 1;
        // The colon form needs a blank after the colon: "A: value" above is read, "A:b" is not a
        // setting at all.
        QTest::newRow("colon without blank") << QByteArray("A:b\n") << "A" << false << "" << 1;
        QTest::newRow("export alone") << QByteArray("export\nB=2\n") << "B" << true << "2" << 1;
        QTest::newRow("key of other letters")
            << QByteArray("ÜBER=1\n") << "ÜBER" << false << "" << 1;
        QTest::newRow("invalid UTF-8 in a value")
            << QByteArray("A=\xff\xfe ok\nB=2\n") << "B" << true << "2" << 0;
        // The length is given because the constructor would otherwise stop at the first NUL: 6
        // bytes for the first line and 4 for the second make 10.
        QTest::newRow("NUL bytes") << QByteArray("A=1\0\0\nB=2\n", 10) << "B" << true << "2" << 0;
        // Two bad lines, two warnings; the third line is still read.
        QTest::newRow("binary junk")
            << QByteArray("\x01\x02\x03\n\xc3(\nB=2\n") << "B" << true << "2" << 2;
    }
    void lines()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(bool, present);
        QFETCH(QString, value);
        QFETCH(int, warnings);

        const DotEnv::Parsed parsed = DotEnv::parse(file);
        QCOMPARE(parsed.values.contains(key), present);
        if (present)
            QCOMPARE(parsed.values.value(key), value);
        QCOMPARE(parsed.warnings.size(), warnings);
    }

    void warningsNameTheLineNotItsText()
    {
        const DotEnv::Parsed parsed = DotEnv::parse("A=\"multi\nline\"\nTOKEN sk_live_123\n");
        QCOMPARE(parsed.warnings, QStringList{QStringLiteral("line 3: no KEY=VALUE")});
    }

    void keysKeepFileOrder()
    {
        const DotEnv::Parsed parsed = DotEnv::parse("B=1\nA=2\nB=3\nC=4\n");
        // B comes twice but is listed once, at the place of its first appearance, even though the
        // later value wins.
        QCOMPARE(parsed.order, (QStringList{"B", "A", "C"}));
    }

    void missingFileLoadsEmpty()
    {
        DotEnv reader;
        QVERIFY(!reader.loadFromFile(QStringLiteral("/nonexistent/.env")));
        // A failed load still counts as loaded: loadFromFile returns false and leaves one warning,
        // yet reads are allowed and find no value.
        QVERIFY(reader.isLoaded());
        QVERIFY(reader.keys().isEmpty());
        QCOMPARE(reader.value(QStringLiteral("ENVIRONMENT")), std::nullopt);
        QCOMPARE(reader.warnings().size(), 1);
    }
    // The parse time grows with the file, not with its square. Each shape is
    // timed against a file of the same size where every reader is quick (a
    // comment that ends the value's search, a quote closed at once); a search
    // to the end of the text per line makes it hundreds of times slower.
    void parseTimeIsLinear_data()
    {
        QTest::addColumn<QByteArray>("shape");
        QTest::addColumn<QByteArray>("reference");
        QTest::newRow("unquoted values without comments")
            << QByteArray("KEY=value\n").repeated(100000)
            << QByteArray("KEY=valu#\n").repeated(100000);
        // Both texts are 200005 bytes long and differ in one character near the end, x or the
        // closing quote, so the sizes match as the test requires.
        QTest::newRow("a quote never closed, many escaped quotes")
            << "A=\"" + QByteArray("\\\"").repeated(100000) + "x\n"
            << "A=\"" + QByteArray("\\\"").repeated(100000) + "\"\n";
    }
    void parseTimeIsLinear()
    {
        QFETCH(QByteArray, shape);
        QFETCH(QByteArray, reference);
        QCOMPARE(shape.size(), reference.size());
        // Takes the quickest of three runs, since other load on the machine can only make a run
        // slower.
        const auto bestOfThree = [](const QByteArray &data) {
            qint64 best = std::numeric_limits<qint64>::max();
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer timer;
                timer.start();
                const DotEnv::Parsed parsed = DotEnv::parse(data);
                // The clock is read while parsed still exists, so the time to free it is not
                // counted.
                best = std::min(best, timer.nsecsElapsed());
                Q_UNUSED(parsed);
            }
            return best;
        };
        const qint64 shapeTime = bestOfThree(shape);
        const qint64 referenceTime = bestOfThree(reference);
        // Times are in nanoseconds: a reference of 10 ms allows 20 * 10 + 100 = 300 ms. The fixed
        // 100 ms keep a very short reference time from making the limit too tight.
        QVERIFY2(shapeTime < 20 * referenceTime + 100'000'000,
                 qPrintable(QStringLiteral("%1 ms against %2 ms")
                                .arg(shapeTime / 1000000)
                                .arg(referenceTime / 1000000)));
    }
};

QTEST_GUILESS_MAIN(TestDotEnv)
#include "tst_dot_env.moc"
