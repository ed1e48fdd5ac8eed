// Length rules of the text fields count and cut characters as the user sees
// them: never half a surrogate pair, a combining mark with its letter.
#include "support/component_env.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/text_input_rules.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBoundaryFinder>

using ComponentEnv::copy;
using ComponentEnv::Host;

// Test data columns and QFETCH carry values through Qt's meta type system, so the enum is declared
// to it here. The macro has to stand outside any namespace, which is why it comes before the
// unnamed one.
Q_DECLARE_METATYPE(TextInputRules::Allowed)

namespace {

using A = TextInputRules::Allowed;

// Named pieces of text, so the tables read.
const QString kGrin = QStringLiteral("\U0001F600"); // a surrogate pair
const QString kWink = QStringLiteral("\U0001F609");
const QString kEAcute = QStringLiteral("e\u0301"); // e and a combining acute
// Three surrogate pairs held together by two zero width joiners: 3 * 2 + 2 = 8 UTF-16 units that
// count as one character.
const QString kFamily = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
const QString kFlag = QStringLiteral("\U0001F1EE\U0001F1E9"); // two regional indicators
const QString kHigh = QString(QChar(0xD83D));                 // a lone high surrogate

// Marker for the expected column: the tests compare with it to tell a refused edit from one that
// gives a text. No row may use it as real text.
const QString kRefused = QStringLiteral("<refused>");

// Reads the list from the directory named by TALVYN_VECTORS_DIR. A file that does not open, or is
// not a JSON array, gives an empty list and no error here; the size check in the test of the same
// name turns that into a failure.
QStringList naughtyStrings()
{
    QFile file(qEnvironmentVariable("TALVYN_VECTORS_DIR") +
               QStringLiteral("/naughty-strings/blns.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList strings;
    for (const QJsonValue &v : QJsonDocument::fromJson(file.readAll()).array())
        strings << v.toString();
    return strings;
}

// Unit offsets at which a whole character starts or ends, in rising order, from 0 to the length of
// the text. For "e", a combining acute and "a" the result is 0, 2, 3. This is Qt's own
// segmentation, so the naughty string test can check a cut without asking the rules under test
// where it belongs.
QList<int> boundaries(const QString &text)
{
    QList<int> at{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder starts at 0, so the first call already moves past it; that is why 0 is put in the
    // list by hand. After the last boundary the finder returns -1, which ends the loop.
    for (qsizetype b = finder.toNextBoundary(); b > 0; b = finder.toNextBoundary())
        at << int(b);
    return at;
}

// A key that writes the whole text at once, as a keyboard or an input method
// does for an emoji (QTest::keyClicks would send its two halves apart).
void typeAtOnce(QWidget *target, const QString &text)
{
    // Key code 0 names no key, so the editor has only the event's text to go by, and both halves
    // of a pair arrive in one insertion.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, once per row. A failed QVERIFY or QCOMPARE returns from the slot at once, so later lines
// may rely on the earlier checks.
class TestWholeCharacters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ComponentEnv::init(); }

    void characterCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("ascii") << QStringLiteral("abc") << 3;
        QTest::newRow("surrogate pair") << kGrin << 1;
        QTest::newRow("letter with combining mark") << kEAcute << 1;
        QTest::newRow("joined emoji family") << kFamily << 1;
        QTest::newRow("flag") << kFlag << 1;
        QTest::newRow("mixed") << QStringLiteral("a") + kGrin + kEAcute + QStringLiteral("1") << 4;
        QTest::newRow("lone high surrogate") << kHigh << 1;
    }

    void characterCount()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(TextInputRules::characterCount(text), count);
    }

    // The maximum counts characters, while from, to and cursor are UTF-16 offsets. An emoji after
    // "abc" makes 4 characters but leaves the cursor at 3 + 2 = 5. The cursor of a refused row is
    // a filler that is never compared.
    void replace_data()
    {
        QTest::addColumn<A>("allowed");
        QTest::addColumn<int>("max"); // -1: none
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("after"); // kRefused: nothing changes
        QTest::addColumn<int>("cursor");

        const QString abc = QStringLiteral("abc");
        // clang-format off
        QTest::newRow("emoji in the last place") << A::any << 4 << abc << 3 << 3 << kGrin
                                                 << abc + kGrin << 5;
        QTest::newRow("emoji with no place left") << A::any << 3 << abc << 3 << 3 << kGrin
                                                  << kRefused << 0;
        QTest::newRow("two emoji, one place") << A::any << 4 << abc << 3 << 3 << kGrin + kWink
                                              << abc + kGrin << 5;
        QTest::newRow("family emoji is one character") << A::any << 4 << abc << 3 << 3
                                                       << kFamily + kGrin << abc + kFamily
                                                       << int(3 + kFamily.size());
        // The field is full at 3 characters, yet the mark is accepted: it merges with the "e", so
        // the count stays 3 while the text grows to 4 units. Counting the inserted text by itself
        // would refuse it.
        QTest::newRow("mark joins the letter before it") << A::any << 3 << "abe" << 3 << 3
                                                         << QStringLiteral("\u0301")
                                                         << "abe\u0301" << 4;
        QTest::newRow("letter and mark pasted, one place") << A::any << 4 << abc << 3 << 3
                                                           << kEAcute + "x" << abc + kEAcute << 5;
        QTest::newRow("inserted in the middle") << A::any << 4 << abc << 1 << 1 << "xy"
                                                << "axbc" << 2;
        // The two selected letters free their places before the new text is measured: emoji, "z"
        // and the remaining "c" make exactly 3. The cursor lands after the inserted part, 2 + 1 =
        // 3 units.
        QTest::newRow("replacing a selection") << A::any << 3 << abc << 0 << 2 << kGrin + "z"
                                               << kGrin + "zc" << 3;
        QTest::newRow("digits drop an emoji") << A::digits << -1 << "12" << 2 << 2
                                              << "3" + kGrin + "4" << "1234" << 4;
        QTest::newRow("digits drop a digit's mark") << A::digits << -1 << "" << 0 << 0
                                                    << QStringLiteral("1\u0301") << "1" << 1;
        QTest::newRow("digits refuse letters") << A::digits << -1 << "12" << 2 << 2 << "ab"
                                               << kRefused << 0;
        // Nothing of the input survives the filter, so the edit is refused as a whole. Treating it
        // as an insertion of empty text would delete the selected "23".
        QTest::newRow("refused key keeps the selection") << A::digits << -1 << "12345" << 1 << 3
                                                         << "a" << kRefused << 0;
        QTest::newRow("Arabic-Indic digits are no digits") << A::digits << -1 << "" << 0 << 0
                                                           << QStringLiteral("\u0661\u0662")
                                                           << kRefused << 0;
        QTest::newRow("currency keeps separators") << A::currency << -1 << "" << 0 << 0
                                                   << "Rp 1.500,00" << "1.500,00" << 8;
        // The result still has 6 characters against a maximum of 5. A text that starts out too
        // long must remain editable downwards, so removal is not measured against the maximum.
        QTest::newRow("deleting is always allowed") << A::digits << 5 << "1234567" << 6 << 7 << ""
                                                    << "123456" << 6;
        QTest::newRow("no growing past the maximum") << A::any << 5 << "1234567" << 7 << 7 << "8"
                                                     << kRefused << 0;
        QTest::newRow("maximum 0") << A::any << 0 << "" << 0 << 0 << "a" << kRefused << 0;
        // A lone half the text already holds is kept: the rules judge only
        // what the user adds.
        QTest::newRow("half pair already there") << A::any << 3 << kHigh << 1 << 1 << "ab"
                                                 << kHigh + "ab" << 3;
        // clang-format on
    }

    void replace()
    {
        QFETCH(A, allowed);
        QFETCH(int, max);
        QFETCH(QString, before);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, inserted);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        TextInputRules rules;
        rules.allowed = allowed;
        if (max >= 0)
            rules.maxLength = max;
        const auto r = rules.replace(before, from, to, inserted);
        // A refusal is an empty result, distinct from an accepted edit that happens to leave the
        // text as it was.
        if (after == kRefused) {
            QVERIFY(!r);
            return;
        }
        QVERIFY(r);
        QCOMPARE(r->text, after);
        QCOMPARE(r->cursor, cursor);
    }

    // The edit found from the text before and after it and the cursor.
    void editFromOutcome_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("expected");
        // Maximum 4, digits.
        QTest::newRow("typed at the end") << "12"
                                          << "123" << 3 << "123";
        // The field already holds 4 digits, so the typed 9 has no place. The edit is refused, and
        // the last digit is not pushed out to make room.
        QTest::newRow("typed in the middle, over") << "1234"
                                                   << "12934" << 3 << kRefused;
        QTest::newRow("repeated digit typed in front") << "11"
                                                       << "111" << 1 << "111";
        QTest::newRow("pasted over a selection") << "1234"
                                                 << "1x5y4" << 4 << "154";
        QTest::newRow("pasted, cut at the maximum") << "12"
                                                    << "123456" << 6 << "1234";
        QTest::newRow("deleted") << "1234"
                                 << "124" << 2 << "124";
    }

    void editFromOutcome()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QFETCH(QString, expected);
        TextInputRules rules;
        rules.allowed = A::digits;
        rules.maxLength = 4;
        const auto r = rules.edit(before, after, cursor);
        if (expected == kRefused)
            QVERIFY(!r);
        else
            QCOMPARE(r.value_or(TextInputRules::Result{}).text, expected);
    }

    // Every string of the list, pasted whole into an empty field of a few
    // maximum lengths: what stays is the longest run of its own whole
    // characters that fits; with digits only, only its ASCII digits stay.
    void naughtyStrings_data()
    {
        QTest::addColumn<int>("max");
        QTest::newRow("1") << 1;
        QTest::newRow("3") << 3;
        QTest::newRow("8") << 8;
    }

    void naughtyStrings()
    {
        QFETCH(int, max);
        // The slot hides the free function of the same name inside the class, so the leading :: is
        // needed to reach the loader.
        const QStringList strings = ::naughtyStrings();
        QVERIFY2(strings.size() > 500, "naughty strings not found under TALVYN_VECTORS_DIR");
        TextInputRules any;
        any.maxLength = max;
        TextInputRules digits;
        digits.allowed = A::digits;
        digits.maxLength = max;
        int cut = 0;
        for (const QString &s : strings) {
            const auto r = any.replace(QString(), 0, 0, s);
            if (s.isEmpty()) {
                // Inserting nothing into an empty field is an accepted edit with an empty result,
                // not a refusal.
                QVERIFY(r && r->text.isEmpty());
                continue;
            }
            QVERIFY2(r, qPrintable(s));
            const QList<int> at = boundaries(s);
            const int kept = int(r->text.size());
            // The next checks pin the result down together: it is a prefix of the input, it ends
            // on a character boundary, and it fits the maximum. The block for shortened strings
            // adds that one more character would not have fitted.
            QVERIFY2(s.startsWith(r->text), qPrintable(s));
            QVERIFY2(at.contains(kept), qPrintable(s));
            QVERIFY2(TextInputRules::characterCount(r->text) <= max, qPrintable(s));
            if (kept < s.size()) {
                ++cut;
                // The index stays in range: kept is known to be a boundary and is below the
                // length, which is itself the last boundary, so another one follows.
                const int next = at.at(at.indexOf(kept) + 1);
                QVERIFY2(TextInputRules::characterCount(s.left(next)) > max, qPrintable(s));
                // back() needs a text that is not empty. With nothing kept, the check above would
                // already have failed, as a single first character does not exceed a maximum of 1
                // or more.
                QVERIFY2(!r->text.back().isHighSurrogate(), qPrintable(s));
            }

            const auto d = digits.replace(QString(), 0, 0, s);
            // A string without ASCII digits may be refused, so an empty result is no failure here.
            // Where there is one, each digit is one unit, and size() can stand for the character
            // count.
            if (d) {
                QVERIFY2(d->text.size() <= max, qPrintable(s));
                for (QChar c : d->text)
                    QVERIFY2(c >= u'0' && c <= u'9', qPrintable(s));
            }
        }
        // Counted anew for each maximum; without it the test could pass although the branch for
        // shortened strings hardly ran.
        QVERIFY(cut > 100); // the list did reach the cut
    }

    void typingAndPasting_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        // Maximum 4.
        QTest::newRow("line: emoji typed in the last place")
            << 1 << false << "abc" << kGrin << "abc" + kGrin;
        QTest::newRow("line: emoji typed into a full field")
            << 1 << false << "abcd" << kGrin << "abcd";
        QTest::newRow("line: emoji pasted, one place")
            << 1 << true << "abc" << kGrin + kWink << "abc" + kGrin;
        QTest::newRow("line: mark after the last letter")
            << 1 << false << "abce" << QStringLiteral("\u0301") << "abc" + kEAcute;
        QTest::newRow("lines: emoji typed in the last place")
            << 4 << false << "abc" << kGrin << "abc" + kGrin;
        QTest::newRow("lines: emoji typed into a full field")
            << 4 << false << "abcd" << kGrin << "abcd";
        QTest::newRow("lines: emoji pasted, one place")
            << 4 << true << "abc" << kGrin + kWink << "abc" + kGrin;
    }

    void typingAndPasting()
    {
        QFETCH(int, lines);
        QFETCH(bool, paste);
        QFETCH(QString, preset);
        QFETCH(QString, input);
        QFETCH(QString, text);
        // The field gets a pointer to this controller. Declared before the host, it is destroyed
        // after it.
        TextEditingController controller(preset);
        Input::Params p;
        p.controller = &controller;
        p.maxLength = 4;
        p.maxLines = lines;
        auto *field = new Input(p);
        Host host(field);
        QVERIFY(host.ready());
        QWidget *editor = field->editor()->editor();
        editor->setFocus();
        // Puts the cursor behind the preset text. With several lines, End alone stops at the end
        // of the current line, so Ctrl is added to reach the end of the text.
        QTest::keyClick(editor, Qt::Key_End, lines > 1 ? Qt::ControlModifier : Qt::NoModifier);
        if (paste) {
            QApplication::clipboard()->setText(input);
            QTest::keySequence(editor, QKeySequence::Paste);
        } else {
            typeAtOnce(editor, input);
        }
        // The controller and the visible editor must agree, also after a refused key, and the text
        // that remains must pass the field's own validation.
        QCOMPARE(controller.text(), text);
        QCOMPARE(field->editor()->text(), text);
        QVERIFY(field->validate());
    }

    // The field's own length rules count the same characters as typing does.
    void validatorCountsCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Five characters in 2 + 2 + 2 + 8 + 1 = 15 units, so a validator that counted units would
        // reject it against the maximum of 5.
        const QString five = kGrin + kGrin + kEAcute + kFamily + "a";
        const QString atMost = copy("maximum") + " 5 " + copy("characters");
        const QString atLeast = copy("minimum") + " 2 " + copy("characters");
        QTest::newRow("five characters, eleven units") << five << "";
        QTest::newRow("six characters") << five + kFlag << atMost;
        // Two units but one character, so it falls below the minimum of 2; a count of units would
        // let it pass.
        QTest::newRow("one letter with its mark") << kEAcute << atLeast;
    }

    void validatorCountsCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Input::Params p;
        p.minLength = 2;
        p.maxLength = 5;
        // No message means the text is valid; it is mapped to an empty string so that valid rows
        // can share the expected column.
        QCOMPARE(Input::validationMessageFor(p, text).value_or(QString()), expected);
    }
};

// Supplies main() with the application object that the widgets and the clipboard need. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestWholeCharacters)
#include "tst_whole_characters.moc"
