/*
 * Checks the helpers that turn response headers, URLs and user input into file names, and two
 * small text formatters. Tables give exact results for chosen inputs, while the
 * Content-Disposition cases and the naughty strings are read from JSON files below
 * TestSupport::vectorsDir(). Where no exact result is practical, unsafeReason() and
 * FileNameRules::brokenRule() judge the name instead, and an empty answer from them means that no
 * rule is broken. Names to be saved and names only to be shown follow different rules: the first
 * lose the signs Windows refuses, the second keep them.
 */
#include "support/file_name_rules.h"
#include "support/test_support.h"
#include "utils/general_utils.h"
#include "utils/picked_file_notifier.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

using Headers = QMap<QString, QStringList>;
// QFETCH and addColumn need the type known to Qt's meta-type system. The alias is needed too: the
// comma in QMap<QString, QStringList> would split the macro's argument in two. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Headers)

namespace {

// A file that can't be opened and text that isn't valid JSON both give a null document, whose
// object() and array() are empty. A loop over them would pass without testing anything, which is
// why the large sets are checked for a minimum size after loading.
QJsonDocument readVector(const QString &relativePath)
{
    QFile file(TestSupport::vectorsDir() + u'/' + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll());
}

// Builds a header map with one entry that holds a one-element list, the shape the header parser
// takes.
Headers disposition(const QString &value)
{
    return {{QStringLiteral("content-disposition"), {value}}};
}

// What may never reach a save dialog, whatever the server or the user sent.
QString unsafeReason(const QString &name)
{
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts
    // as two.
    if (name.size() > 255)
        return QStringLiteral("longer than 255 units");
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c == u'/' || c == u'\\')
            return QStringLiteral("path separator at %1").arg(i);
        // Covers the C0 controls below 0x20, DEL at 0x7f and the C1 controls from 0x80 to 0x9f.
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f))
            return QStringLiteral("control character at %1").arg(i);
        // A cut in the middle of a pair leaves a high surrogate without its low half. The test for
        // the last index comes first, so name[i + 1] is never read past the end.
        if (name[i].isHighSurrogate() && (i + 1 == name.size() || !name[i + 1].isLowSurrogate()))
            return QStringLiteral("split surrogate pair at %1").arg(i);
    }
    if (name == u".." || name == u".")
        return QStringLiteral("a relative folder");
    return {};
}

} // namespace

class TestGeneralUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void extractFilenameFromHeaders_data()
    {
        QTest::addColumn<Headers>("headers");
        QTest::addColumn<QString>("expected");

        // An unquoted value ends at the semicolon, so the size parameter doesn't become part of
        // the name.
        QTest::newRow("token, then another parameter")
            << disposition("attachment; filename=data.xlsx; size=10") << "data.xlsx";
        QTest::newRow("double quotes")
            << disposition("attachment; filename=\"data.xlsx\"") << "data.xlsx";
        QTest::newRow("single quotes")
            << disposition("attachment; filename='data.xlsx'") << "data.xlsx";
        QTest::newRow("double quotes, then another parameter")
            << disposition("attachment; filename=\"a.pdf\"; size=1") << "a.pdf";
        // Map keys are case-sensitive, so the parser can't simply look up one spelling of the
        // header name.
        QTest::newRow("header name in any case")
            << Headers{{"Content-Disposition", {"attachment; filename=x.pdf"}}} << "x.pdf";
        QTest::newRow("first element of a list")
            << Headers{{"content-disposition",
                        {"attachment; filename=first.pdf", "attachment; filename=second.pdf"}}}
            << "first.pdf";
        // Upper case sorts first in the map, so the lower-case entry comes last.
        QTest::newRow("last matching name in map order")
            << Headers{{"CONTENT-DISPOSITION", {"attachment; filename=early.pdf"}},
                       {"content-disposition", {"attachment; filename=late.pdf"}}}
            << "late.pdf";
        QTest::newRow("no such header")
            << Headers{{"content-type", {"application/pdf; filename=x.pdf"}}} << "";
        QTest::newRow("empty list") << Headers{{"content-disposition", {}}} << "";
        QTest::newRow("no file name") << disposition("attachment; size=10") << "";
        // The order of the parameters doesn't matter: filename* wins although it comes second.
        // %C3%A9 is the UTF-8 form of é.
        QTest::newRow("filename* wins over filename")
            << disposition(
                   "attachment; filename=\"plain.pdf\"; filename*=UTF-8''r%C3%A9sum%C3%A9.pdf")
            << "résumé.pdf";
        // In UTF-8 the byte E4 opens a three-byte sequence, and here a dot follows it. The
        // decoding fails as a whole and the plain name is used instead of a damaged one.
        QTest::newRow("undecodable filename* falls back")
            << disposition("attachment; filename=\"plain.pdf\"; filename*=UTF-8''%E4.pdf")
            << "plain.pdf";
        // Two rules act here: the last segment is ".bashrc.pdf", and then its leading dot is
        // trimmed.
        QTest::newRow("folders of a slash path dropped")
            << disposition("attachment; filename=\"../../home/user/.bashrc.pdf\"") << "bashrc.pdf";
        QTest::newRow("folders of a backslash path dropped")
            << disposition("attachment; filename=..\\..\\Windows\\win.ini") << "win.ini";
        // Folders have to be dropped after percent-decoding; before it, the value holds no slash
        // at all.
        QTest::newRow("encoded slash in filename* dropped")
            << disposition("attachment; filename*=UTF-8''..%2F..%2Fsecret.pdf") << "secret.pdf";
        // A value that names nothing gives an empty name here, not the "file" that
        // sanitizeFilename() returns for a name made only of dots.
        QTest::newRow("dot-dot names nothing") << disposition("attachment; filename=\"..\"") << "";
        QTest::newRow("blank names nothing") << disposition("attachment; filename=\"  \"") << "";
        QTest::newRow("reserved characters replaced")
            << disposition("attachment; filename=\"a<b>.pdf\"") << "a_b_.pdf";
        QTest::newRow("control character replaced")
            << disposition("attachment; filename*=UTF-8''a%0Ab.pdf") << "a_b.pdf";
    }
    void extractFilenameFromHeaders()
    {
        QFETCH(Headers, headers);
        QFETCH(QString, expected);
        QCOMPARE(GeneralUtils::extractFilenameFromHeaders(headers), expected);
    }

    // The same lookup for a map whose values are single strings instead of lists. The header name
    // is again matched in any case, and a map without the header gives an empty name.
    void extractFilenameFromTextHeaders()
    {
        const QMap<QString, QString> headers{{"Content-Disposition", "inline; filename=\"r.pdf\""}};
        QCOMPARE(GeneralUtils::extractFilenameFromHeaders(headers), QStringLiteral("r.pdf"));
        QCOMPARE(GeneralUtils::extractFilenameFromHeaders(QMap<QString, QString>{}), QString());
    }

    /*
     * The parser against the jshttp/content-disposition parse cases (most of them
     * after tc2231) and the RFC 6266 examples. The file name they expect is the
     * effective one ("filename", decoded filename* first); a case without one
     * must give "". Cases run with parser options (multipart form fields, no
     * extended decoding) concern other parsers and are skipped.
     *
     * Deliberately different, listed in `ours` below:
     * - a name holding a folder keeps only its last segment ("/foo.html",
     *   "\\foo.html" decoded from filename*, "total/" which then names nothing);
     * - names are sanitised for saving: '"' and '?' become "_", and so do the C1
     *   control characters that ISO-8859-1 decoding of bytes 0x80-0x9F yields;
     * - a token wrapped in single quotes loses them ("'foo.bar'" -> "foo.bar"),
     *   a form some servers send and the download screens expect.
     */
    void contentDispositionVectors_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("expected");

        // Maps the complete header text to the name expected here. A key must match the vector's
        // header character for character, or the override is not applied. For example, the value
        // foo"bar;baz"qux ends at the semicolon, and the quote left in foo"bar then becomes "_".
        const QHash<QString, QString> ours{
            {"attachment; filename=total/; foo=bar", ""},
            {"attachment; filename=\"/foo.html\"", "foo.html"},
            {"attachment; filename=\"\\\\foo.html\"", "foo.html"},
            {"attachment; filename*=UTF-8''%5cfoo.html", "foo.html"},
            {"attachment; filename=\"the \\\"plans\\\".pdf\"", "the _plans_.pdf"},
            {"attachment; filename=\"\\\"quoting\\\" tested.html\"", "_quoting_ tested.html"},
            {"attachment; filename=foo\"bar;baz\"qux", "foo_bar"},
            {"attachment; filename==?ISO-8859-1?Q?foo-=E4.html?=", "=_ISO-8859-1_Q_foo-=E4.html_="},
            {"attachment; filename=\"=?ISO-8859-1?Q?foo-=E4.html?=\"",
             "=_ISO-8859-1_Q_foo-=E4.html_="},
            {"attachment; filename*=ISO-8859-1''%82%20rates.pdf", "_ rates.pdf"},
            {"attachment; filename*=iso-8859-1''foo-%c3%a4-%e2%82%ac.html",
             QStringLiteral("foo-\u00c3\u00a4-\u00e2_\u00ac.html")},
            {"attachment; filename='foo.bar'", "foo.bar"},
        };

        const QJsonObject jshttp =
            readVector("content-disposition/jshttp-content-disposition-parse-cases.json").object();
        const QJsonArray cases = jshttp.value("cases").toArray();
        // Stops the test when the file is missing or unreadable, since the loop below would then
        // add no rows.
        QVERIFY2(cases.size() > 100, "content-disposition vectors not found");
        int row = 0;
        // Starts with every listed header and loses each one as its case turns up. What is left at
        // the end matches no case that ran.
        QSet<QString> differing(ours.keyBegin(), ours.keyEnd());
        for (const QJsonValue &entry : cases) {
            const QJsonObject c = entry.toObject();
            // Counted before the skip, so the number in a row's name is the position of the case
            // in the file, starting at 1. It also keeps the names apart if a header occurs twice.
            ++row;
            if (c.contains("options"))
                continue;
            const QString header = c.value("header").toString();
            // A case without "parameters" or "filename" yields an undefined value here, and
            // toString() turns it into "", the answer expected when there is no name.
            const QString theirs = c.value("expected")["parameters"]["filename"].toString();
            // Stands after the skip on purpose: a listed header that occurs only in skipped cases
            // stays in the set and fails the check at the end.
            differing.remove(header);
            // The vector's own expectation applies unless the header is listed above.
            QTest::addRow("jshttp %d: %s", row, qPrintable(header))
                << header << ours.value(header, theirs);
        }

        const QJsonObject rfc =
            readVector("content-disposition/rfc6266-section5-examples.json").object();
        for (const QJsonValue &entry : rfc.value("cases").toArray()) {
            const QJsonObject c = entry.toObject();
            const QString header = c.value("header").toString();
            QTest::addRow("rfc6266: %s", qPrintable(header))
                << header << c.value("rfc6266_expected_filename").toString();
        }
        // Catches a mistyped key, and an entry that has gone stale after the vector file changed.
        QVERIFY2(differing.isEmpty(), "a listed difference matches no vector case");
    }
    void contentDispositionVectors()
    {
        QFETCH(QString, header);
        QFETCH(QString, expected);
        QCOMPARE(GeneralUtils::extractFilenameFromHeaders(disposition(header)), expected);
    }

    void extractFilenameFromUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("logsError");

        // The query and the fragment are no part of the name, and %20 is decoded to a blank.
        QTest::newRow("decoded last segment")
            << "https://files.example/proof/bukti%20bayar.png?sig=abc#top"
            << "bukti bayar.png" << false;
        // "file" stands in when the URL gives no usable name. An empty last segment, a name
        // without a dot and an empty URL count as ordinary input and are not expected to log; the
        // malformed URLs further down are.
        QTest::newRow("path ends in a slash") << "https://files.example/proof/"
                                              << "file" << false;
        QTest::newRow("no dot in the name") << "https://files.example/proof/readme"
                                            << "file" << false;
        QTest::newRow("empty") << ""
                               << "file" << false;
        QTest::newRow("bad percent escape") << "https://files.example/a%zz.png"
                                            << "file" << true;
        QTest::newRow("unparsable") << "http://[::1/x.png"
                                    << "file" << true;
        QTest::newRow("not UTF-8") << "https://files.example/a%E4.png"
                                   << "file" << true;
        // Decoding turns the last segment into "../../evil.pdf", so the folders must be dropped
        // once more after it.
        QTest::newRow("encoded folders dropped") << "https://files.example/dl/..%2F..%2Fevil.pdf"
                                                 << "evil.pdf" << false;
        // Decodes to "..", which does contain a dot, so looking for a dot is not enough to accept
        // a name.
        QTest::newRow("encoded dot-dot") << "https://files.example/dl/%2E%2E"
                                         << "file" << false;
        // A name to show as the user gave it: the signs no Windows name holds stay.
        QTest::newRow("every sign of the name")
            << "https://files.example/proof/bukti%20%C3%B1%25%26'%22%24(x)%23%E6%97%A5%E6%9C%AC.pdf"
            << QStringLiteral("bukti ñ%&'\"$(x)#日本.pdf") << false;
        QTest::newRow("signs Windows refuses") << "https://files.example/a%3Cb%3E%3A%7C%3F%2A.png"
                                               << "a<b>:|?*.png" << false;
        // %E2%80%AE is U+202E, the right-to-left override. Left in place, it would show "gpj.exe"
        // as "exe.jpg" and hide the real extension.
        QTest::newRow("controls shown as underscores")
            << "https://files.example/a%0Ab%E2%80%AEgpj.exe"
            << "a_b_gpj.exe" << false;
    }
    void extractFilenameFromUrl()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QFETCH(bool, logsError);
        if (logsError) {
            // Has to be registered before the call. It also demands the message: Qt Test fails the
            // row if no warning matches the pattern.
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("^Error extracting filename from URL: "));
        }
        QCOMPARE(GeneralUtils::extractFilenameFromUrl(url), expected);
    }

    // The notifier starts with the decoded name for display and keeps the stored URL unchanged,
    // still percent-encoded. A URL that names no file gives "payment_proof.png" here instead of
    // the general "file".
    void createFileNotifierFromUrl()
    {
        const QString stored = QStringLiteral("https://files.example/proof/bukti%20bayar.png");
        // The factory returns a raw pointer that the caller owns; the unique_ptr deletes it at the
        // end of the test.
        std::unique_ptr<PickedFileNotifier> named(GeneralUtils::createFileNotifierFromUrl(stored));
        QCOMPARE(named->value(), (PickedFile{"bukti bayar.png", 0, std::nullopt, stored}));

        const QString folder = QStringLiteral("https://files.example/proof/");
        std::unique_ptr<PickedFileNotifier> unnamed(
            GeneralUtils::createFileNotifierFromUrl(folder));
        QCOMPARE(unnamed->value(), (PickedFile{"payment_proof.png", 0, std::nullopt, folder}));
    }

    void sanitizeFilename_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        const QString base300(300, u'b');
        // One character but two UTF-16 units, needed to test a cut that would fall between them.
        const QString emoji = QStringLiteral("\U0001F600");
        QTest::newRow("reserved characters") << "a<b>.pdf"
                                             << "a_b_.pdf";
        // Each sign becomes one underscore, nine in all. The slash and the backslash are replaced
        // like the others; unlike the header parser, this function doesn't treat them as the end
        // of a folder.
        QTest::newRow("all nine reserved") << "a<>:\"|?*/\\b.txt"
                                           << "a_________b.txt";
        QTest::newRow("blanks and dots around") << " .. x.pdf . "
                                                << "x.pdf";
        // Windows reserves device names with any extension, so "_file" goes before the dot; a
        // change after it would not help.
        QTest::newRow("reserved device name") << "con.txt"
                                              << "con_file.txt";
        QTest::newRow("device name keeps its case") << "Lpt9.log"
                                                    << "Lpt9_file.log";
        QTest::newRow("device name without extension") << "COM1"
                                                       << "COM1_file";
        // Only a complete device name counts, not a word that begins with one.
        QTest::newRow("not a device name") << "console.txt"
                                           << "console.txt";
        QTest::newRow("device name with an extension") << "AUX.pdf"
                                                       << "AUX_file.pdf";
        // The device name ends at the first dot, not the last: compared up to the last dot,
        // "aux.tar" would look harmless.
        QTest::newRow("device name with two extensions") << "aux.tar.gz"
                                                         << "aux_file.tar.gz";
        // The blank before the dot has to go before the name is compared, or "NUL " would not be
        // recognised as a device.
        QTest::newRow("device name, blank before the extension") << "NUL .txt"
                                                                 << "NUL_file.txt";
        QTest::newRow("blank before the extension") << "laporan .pdf"
                                                    << "laporan.pdf";
        QTest::newRow("blanks and dots before the extension") << "laporan . .pdf"
                                                              << "laporan.pdf";
        // The three direction marks, U+200E, U+200F and U+061C, are removed without a trace. The
        // stronger embedding, override and isolate controls become "_" instead; see
        // bidirectionalControlsAreReplaced().
        QTest::newRow("left-to-right mark") << QStringLiteral("lap\u200Eoran.pdf") << "laporan.pdf";
        QTest::newRow("right-to-left mark") << QStringLiteral("\u200Ffdp.exe") << "fdp.exe";
        QTest::newRow("Arabic letter mark") << QStringLiteral("a\u061Cb.pdf") << "ab.pdf";
        // Trimming leaves nothing of this name, so "file" takes its place. Only an empty input may
        // give an empty result.
        QTest::newRow("dots only") << "...."
                                   << "file";
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("control characters")
            << QStringLiteral("a\u0001b\u007fc\td.txt") << "a_b_c_d.txt";
        QTest::newRow("C1 control character") << QStringLiteral("a\u0085b.txt") << "a_b.txt";
        // The base gives way, not the extension: 251 units plus the 4 of ".pdf" make 255.
        QTest::newRow("long base keeps the extension")
            << base300 + ".pdf" << base300.first(251) + ".pdf";
        QTest::newRow("long name without extension") << base300 << base300.first(255);
        const QString longExtension = "a." + QString(260, u'e');
        // With 260 units after the dot, the extension can't be kept whole within 255. The name is
        // cut as plain text instead, leaving "a." and 253 times "e".
        QTest::newRow("extension of 250 or more") << longExtension << longExtension.first(255);
        // Unit 251 of the base would be the first half of the emoji.
        QTest::newRow("cut never splits a character")
            << QString(250, u'a') + emoji + "tail.pdf" << QString(250, u'a') + ".pdf";
    }
    void sanitizeFilename()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(GeneralUtils::sanitizeFilename(name), expected);
    }

    // Inputs where the rules of a sanitised name once broke, or nearly could:
    // the cut at 255 units, the order of cut and trim, bidirectional controls.
    void sanitizedNameKeepsItsRules_data()
    {
        // There is no column for the expected name: these rows are judged by the rules alone, so
        // any result that keeps them passes.
        QTest::addColumn<QString>("name");
        const QString a250(250, u'a');
        const QString emoji = QStringLiteral("\U0001F600");
        // 250 plus "abcd" makes 254 units, so the blank is unit 255 and the cut would leave it at
        // the end. Trimming only before the cut is not enough.
        QTest::newRow("cut ends on a blank") << a250 + QStringLiteral("abcd efgh");
        // rightJustified() pads only the short literal, from 9 to 20 units, so 13 blanks precede
        // "xyz.pdf". The 251 units left for the base then end on the first of them.
        QTest::newRow("cut ends on blanks before the extension")
            << a250 + QStringLiteral("  xyz.pdf").rightJustified(20, u' ');
        // The dot is unit 255, and the long extension after it is cut off completely, so the name
        // would end on a dot.
        QTest::newRow("cut ends on a dot") << a250 + QStringLiteral("abcd.") + QString(300, u'e');
        // The base is cut after 251 units: 245 letters and ". . . ". Blanks and dots alternate
        // there, so trimming one kind and then the other once would not remove them all.
        QTest::newRow("cut ends on dots before the extension")
            << QString(245, u'a') + QStringLiteral(". . . . .   zzzz.pdf");
        // The cut drops the "x" and trimming drops the blanks, which leaves "CON.txt". The device
        // check has to come after both steps.
        QTest::newRow("device name left by the cut")
            << QStringLiteral("CON") + QString(300, u' ') + QStringLiteral("x.txt");
        QTest::newRow("device name left by the whole cut")
            << QStringLiteral("nul") + QString(300, u' ') + u'x';
        // Exactly 255 units long, so no cut is needed at first. Adding "_file" would make it 260,
        // so the length has to be limited again after the suffix.
        QTest::newRow("device name with a long extension")
            << QStringLiteral("AUX.") + QString(251, u'e');
        // The extension takes 249 units with its dot, which leaves 6 for the base. "COM1" fits,
        // but "COM1_file" has 9 units and would bring the name to 258.
        QTest::newRow("device name with an extension of 249")
            << QStringLiteral("COM1  ") + QString(300, u' ') + u'.' + QString(248, u'e');
        QTest::newRow("right-to-left override") << QStringLiteral("\u202Egpj.exe");
        QTest::newRow("every embedding and isolate control")
            << QStringLiteral("a\u202Ab\u202Bc\u202Cd\u202De\u2066f\u2067g\u2068h\u2069.txt");
        QTest::newRow("override as the extension") << QStringLiteral("invoice.\u202Efdp");
        // 249 letters and the two units of the emoji fill the 251 units of the base exactly, so
        // the emoji can stay whole while the blank after it is cut off.
        QTest::newRow("emoji at the cut, blank after")
            << QString(249, u'a') + emoji + QStringLiteral(" b.pdf");
        // Units 251 to 260 are U+FEFF, an invisible character, so a cut at 255 falls among them.
        QTest::newRow("byte-order marks at the cut")
            << QString(250, u'a') + QString(10, QChar(0xfeff)) + QStringLiteral("b");
        QTest::newRow("only blanks and reserved characters") << QStringLiteral(" <> . ");
        // 400 units of nothing but dots and blanks: both too long and, once trimmed, empty.
        QTest::newRow("long name of dots and blanks") << QStringLiteral(". ").repeated(200);
        // The long extension goes with the cut, and a dot of the base becomes the last.
        QTest::newRow("cut makes a dot after a blank the last")
            << QStringLiteral("a .b") + QString(260, u'x') + u'.' + QString(260, u'y');
    }
    void sanitizedNameKeepsItsRules()
    {
        QFETCH(QString, name);
        const QString safe = GeneralUtils::sanitizeFilename(name);
        // The checker gets the input as well as the result and answers with the text of the broken
        // rule, or with an empty string if all hold.
        const QString broken = FileNameRules::brokenRule(name, safe);
        QVERIFY2(broken.isEmpty(), qPrintable(broken + ": " + safe.left(40)));
    }

    // Pins down the replacement itself, which the rule check doesn't spell out: one underscore for
    // each control, at the start of a name and inside it.
    void bidirectionalControlsAreReplaced()
    {
        QCOMPARE(GeneralUtils::sanitizeFilename(QStringLiteral("\u202Egpj.exe")),
                 QStringLiteral("_gpj.exe"));
        QCOMPARE(GeneralUtils::sanitizeFilename(QStringLiteral("\u2067a\u2069.pdf")),
                 QStringLiteral("_a_.pdf"));
    }

    // Whatever a user picks or a server sends, the name is safe to save.
    void naughtyStrings()
    {
        const QJsonArray strings = readVector("naughty-strings/blns.json").array();
        QVERIFY2(strings.size() > 500, "naughty strings not found");
        // Silences the category while many odd inputs pass through the helpers. The filter applies
        // to the whole process, so the empty rules at the end of the test lift it again for the
        // slots that follow.
        QLoggingCategory::setFilterRules(QStringLiteral("talvyn.utils=false"));
        for (const QJsonValue &value : strings) {
            const QString s = value.toString();
            // Each string is tried as it is, with an extension, repeated 40 times to reach the
            // length limit, and behind a folder that leads upwards.
            const QStringList inputs{s, s + ".pdf", s.repeated(40), "../" + s};
            for (const QString &input : inputs) {
                const QString safe = GeneralUtils::sanitizeFilename(input);
                QVERIFY2(unsafeReason(safe).isEmpty(),
                         qPrintable(unsafeReason(safe) + ": " + input.left(80)));
                // Holds in both directions: an empty input stays empty, and any other input gives
                // a name, if need be a substitute.
                QCOMPARE(safe.isEmpty(), input.isEmpty());
                const QString broken = FileNameRules::brokenRule(input, safe);
                QVERIFY2(broken.isEmpty(), qPrintable(broken + ": " + input.left(80)));

                // The input is not escaped, so a quote inside it can end the value early. The
                // resulting name can't be predicted for every string, so only its safety is
                // checked.
                const QString fromHeader = GeneralUtils::extractFilenameFromHeaders(
                    disposition("attachment; filename=\"" + input + "\""));
                QVERIFY2(unsafeReason(fromHeader).isEmpty(), qPrintable(input.left(80)));
                // Percent-encoding yields plain ASCII, so fromLatin1() loses nothing. Slashes are
                // encoded as well, which makes the whole input one path segment until it is
                // decoded.
                const QString fromUrl = GeneralUtils::extractFilenameFromUrl(
                    "https://files.example/" + QString::fromLatin1(QUrl::toPercentEncoding(input)));
                // Only the basic rules apply to this name: it may keep signs such as "<" and "?"
                // because it is meant for display.
                QVERIFY2(unsafeReason(fromUrl).isEmpty(), qPrintable(input.left(80)));
            }
        }
        QLoggingCategory::setFilterRules(QString());
    }

    void formatStringConstantCase_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        // Underscores become blanks, and each word keeps one capital with the rest in lower case.
        // "BPR" therefore turns into "Bpr", although it looks like an abbreviation.
        QTest::newRow("three words") << "BPR_SUB_ADMIN"
                                     << "Bpr Sub Admin";
        QTest::newRow("one word") << "USER"
                                  << "User";
        QTest::newRow("empty") << ""
                               << "N/A";
        QTest::newRow("lower case in") << "bpr_admin"
                                       << "Bpr Admin";
        // The split keeps the empty piece between the two underscores, so joining gives two
        // blanks.
        QTest::newRow("empty piece") << "A__B"
                                     << "A  B";
    }
    void formatStringConstantCase()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(GeneralUtils::formatStringConstantCase(code), expected);
    }

    // Every line break and tab becomes one blank; other text stays as it is.
    void oneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "laporan.pdf"
                               << "laporan.pdf";
        QTest::newRow("newline") << "a\nb.pdf"
                                 << "a b.pdf";
        // The pair has to be handled before its single characters, or "\r\n" would give two
        // blanks.
        QTest::newRow("crlf is one break") << "a\r\nb.pdf"
                                           << "a b.pdf";
        QTest::newRow("lone cr, tab, vt, ff") << "a\rb\tc\vd\fe"
                                              << "a b c d e";
        // Line separator U+2028, paragraph separator U+2029 and next line U+0085 break a line just
        // as "\n" does.
        QTest::newRow("unicode separators")
            << QString::fromUtf16(u"a\u2028b\u2029c\u0085d") << "a b c d";
        // Breaks are replaced one for one and not merged, so QString::simplified() would not do
        // here.
        QTest::newRow("two breaks stay two blanks") << "a\n\nb"
                                                    << "a  b";
        // Blanks at both ends stay, and so does the surrogate pair of the emoji.
        QTest::newRow("blanks and other text kept")
            << QString::fromUtf16(u" \u00e9t\u00e9 \U0001F600 ")
            << QString::fromUtf16(u" \u00e9t\u00e9 \U0001F600 ");
    }
    void oneLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(GeneralUtils::oneLine(text), expected);
    }
};

QTEST_GUILESS_MAIN(TestGeneralUtils)
#include "tst_general_utils.moc"
