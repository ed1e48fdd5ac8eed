// The registration form's field rules, as one table of texts and the message
// each rule answers.
#include "support/component_env.h"

#include "app/screen/register_bpr/personal_data_validator.h"

#include <QTest>

// Runs the validator without any form: rules() walks the table, and messagesAreTranslated() covers
// what comparing with AppCopy alone cannot show.
class TstPersonalDataValidator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ComponentEnv::init(); }

    void rules_data();
    void rules();
    void messagesAreTranslated();
};

namespace {
// The values go through the table as plain ints, and rules() switches on them. A new rule needs
// its own case there, because the default branch takes whatever is left as password.
enum Rule { notEmpty, number, email, password };
}

void TstPersonalDataValidator::rules_data()
{
    // The column is int, so rows that name an enumerator cast it; the stored type has to match the
    // column.
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("text");
    // The key of the expected message; empty when the text is valid.
    QTest::addColumn<QString>("errorKey");

    const QString empty = QStringLiteral("error_empty_field");
    const QString badNumber = QStringLiteral("error_invalid_number_format");
    const QString badEmail = QStringLiteral("error_invalid_email_format");
    const QString badPassword = QStringLiteral("error_invalid_password_format");

    // Every rule refuses an absent or empty text first.
    for (int rule : {notEmpty, number, email, password}) {
        // QString() is null while the literal below is empty but not null, and both must give the
        // same message. The four rules make eight rows, such as "rule 2: null" for email. For
        // number, email and password this also fixes the order: the empty message comes before the
        // format message.
        QTest::addRow("rule %d: null", rule) << rule << QString() << empty;
        QTest::addRow("rule %d: empty", rule) << rule << QStringLiteral("") << empty;
    }
    // One blank counts as content, so the rule must not trim before it tests.
    QTest::newRow("not empty: one blank") << int(notEmpty) << QStringLiteral(" ") << QString();
    QTest::newRow("not empty: text")
        << int(notEmpty) << QStringLiteral("AHU-0012.AH.01") << QString();

    // Fifteen digits with a leading zero: the text is judged as characters, and its numeric value
    // plays no part.
    QTest::newRow("number: digits")
        << int(number) << QStringLiteral("012345678901234") << QString();
    QTest::newRow("number: one digit") << int(number) << QStringLiteral("7") << QString();
    QTest::newRow("number: inner space") << int(number) << QStringLiteral("0812 3456") << badNumber;
    QTest::newRow("number: plus sign") << int(number) << QStringLiteral("+628123456") << badNumber;
    QTest::newRow("number: dash") << int(number) << QStringLiteral("01.234-567") << badNumber;
    QTest::newRow("number: letters") << int(number) << QStringLiteral("12a4") << badNumber;
    // In a regular expression a closing $ also matches just before a final line break, so a
    // pattern ended that way would let this text through.
    QTest::newRow("number: trailing line break")
        << int(number) << QStringLiteral("123\n") << badNumber;
    // These are digits to Unicode, and QChar::isDigit accepts them, but the rule takes 0 to 9
    // alone.
    QTest::newRow("number: other script digits")
        << int(number) << QStringLiteral("١٢٣") << badNumber;

    // Two letters after the last dot are enough; the row with "bank.c" holds the other side of
    // that limit.
    QTest::newRow("email: dotted local part, two letters")
        << int(email) << QStringLiteral("admin.bpr.satu@bank.co") << QString();
    QTest::newRow("email: plus and percent")
        << int(email) << QStringLiteral("a+b%c@mail-server.example.id") << QString();
    QTest::newRow("email: one letter after the last dot")
        << int(email) << QStringLiteral("admin@bank.c") << badEmail;
    QTest::newRow("email: digits after the last dot")
        << int(email) << QStringLiteral("admin@bank.12") << badEmail;
    QTest::newRow("email: no at sign") << int(email) << QStringLiteral("admin.bank.co") << badEmail;
    QTest::newRow("email: two at signs") << int(email) << QStringLiteral("a@b@bank.co") << badEmail;
    QTest::newRow("email: blank inside")
        << int(email) << QStringLiteral("ad min@bank.co") << badEmail;
    // The same trap as for numbers: the line break after a valid address must not be overlooked.
    QTest::newRow("email: trailing line break")
        << int(email) << QStringLiteral("admin@bank.co\n") << badEmail;

    // The lower limit: one upper case letter, six lower case and one digit make eight.
    QTest::newRow("password: exactly eight")
        << int(password) << QStringLiteral("Abcdefg1") << QString();
    // Seventeen characters with a dash, a blank and an exclamation mark: characters outside the
    // three required kinds are allowed.
    QTest::newRow("password: long with symbols")
        << int(password) << QStringLiteral("s3cret-Pass word!") << QString();
    // Has upper case, lower case and a digit, so the length of seven is the sole reason to refuse
    // it. The next three rows have eight characters and lack one kind each.
    QTest::newRow("password: seven") << int(password) << QStringLiteral("Abcdef1") << badPassword;
    QTest::newRow("password: no upper case")
        << int(password) << QStringLiteral("abcdefg1") << badPassword;
    QTest::newRow("password: no lower case")
        << int(password) << QStringLiteral("ABCDEFG1") << badPassword;
    QTest::newRow("password: no digit")
        << int(password) << QStringLiteral("Abcdefgh") << badPassword;
    // Eight characters if the break is counted, seven if not. A dot in a regular expression does
    // not match a line break by default, so a length test built on it refuses this text.
    QTest::newRow("password: line break counts for no character")
        << int(password) << QStringLiteral("Abc\ndef1") << badPassword;
}

// Picks the validator method from the row's number and compares its optional answer: no value
// means valid, otherwise it holds the translated message.
void TstPersonalDataValidator::rules()
{
    QFETCH(int, rule);
    QFETCH(QString, text);
    QFETCH(QString, errorKey);

    const PersonalDataValidator validator;
    std::optional<QString> answer;
    switch (rule) {
    case notEmpty:
        answer = validator.validateNotEmpty(text);
        break;
    case number:
        answer = validator.validateNumberPattern(text);
        break;
    case email:
        answer = validator.validateEmailPattern(text);
        break;
    default:
        answer = validator.validatePasswordPattern(text);
        break;
    }
    // An empty key marks a valid row. For the others the "<valid>" stand-by text makes a wrongly
    // accepted input fail with a readable difference, where reading an empty optional would be
    // undefined.
    if (errorKey.isEmpty())
        QCOMPARE(answer, std::nullopt);
    else
        QCOMPARE(answer.value_or(QStringLiteral("<valid>")), AppCopy::instance().tr(errorKey));
}

// rules() puts the same translation on both sides, so it would still pass if a missing text came
// back as its bare key. This test catches that by looking for the key's prefix.
void TstPersonalDataValidator::messagesAreTranslated()
{
    const PersonalDataValidator validator;
    // The first rule needs an empty text to fail, since "x" is valid for it; "x" breaks the other
    // three formats.
    const QList<std::optional<QString>> answers = {
        validator.validateNotEmpty(QString()),
        validator.validateNumberPattern(QStringLiteral("x")),
        validator.validateEmailPattern(QStringLiteral("x")),
        validator.validatePasswordPattern(QStringLiteral("x")),
    };
    for (const std::optional<QString> &answer : answers) {
        QVERIFY(answer);
        QVERIFY2(!answer->startsWith(QLatin1String("error_")), qPrintable(*answer));
    }
}

QTEST_MAIN(TstPersonalDataValidator)
#include "tst_personal_data_validator.moc"
