/*
 * Runs one table of texts through JsString::literal and holds each result to two rules. The
 * literal must carry nothing raw that could end it or its surrounding script block early, and it
 * must read back as exactly the text that went in. The data slot fills the table, and the slot
 * with the matching name then runs once for each row.
 */
#include "support/test_support.h"
#include "utils/js_string_literal.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// The literal uses only escapes that JSON shares with JavaScript, so a JSON
// reader gives back what a page's script engine would.
class TstJsStringLiteral : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripsAndStaysInert_data()
    {
        QTest::addColumn<QString>("text");
        // A null QString compares equal to an empty one, so reading back "" passes.
        QTest::newRow("empty") << QString();
        QTest::newRow("quotes and backslashes") << QStringLiteral("a\"b'c\\d\\\\\"");
        QTest::newRow("line ends") << QStringLiteral("a\nb\r\nc\u2028d\u2029e");
        QTest::newRow("script end") << QStringLiteral("</script><script>alert(1)</script><!--");
        QTest::newRow("controls") << QStringLiteral("\x01\x1f\x7f\u0085\t");
        // Put together from a QChar because a string literal cannot spell half of a surrogate
        // pair.
        QTest::newRow("lone surrogate") << (QString(QChar(0xDC00)) + QStringLiteral("x"));
        QTest::newRow("astral") << QStringLiteral("\U0001F600 ok");
        QFile file(TestSupport::vectorsDir() + "/naughty-strings/blns.json");
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonArray strings = QJsonDocument::fromJson(file.readAll()).array();
            for (qsizetype i = 0; i < strings.size(); ++i)
                QTest::addRow("blns %lld", qlonglong(i)) << strings.at(i).toString();
        }
    }
    void roundTripsAndStaysInert()
    {
        QFETCH(QString, text);
        const QString literal = JsString::literal(text);
        QVERIFY(literal.startsWith(QLatin1Char('"')) && literal.endsWith(QLatin1Char('"')));
        // Only the text between the two outer quotes is checked. U+1F600 is stored as the
        // surrogates D83D and DE00, so it passes only if both come out as escapes.
        for (const QChar c : literal.mid(1, literal.size() - 2)) {
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() != 0x2028 && c.unicode() != 0x2029 &&
                         c != QLatin1Char('<') && !c.isSurrogate(),
                     "no raw line end, control, surrogate or tag opener");
        }
        // QJsonDocument holds an array or an object at its top level, so the literal is wrapped in
        // brackets and read back as element 0.
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(("[" + literal + "]").toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(doc.array().at(0).toString(), text);
    }
};

QTEST_GUILESS_MAIN(TstJsStringLiteral)
#include "tst_js_string_literal.moc"
