/*
 * Checks three plain functions against data tables: the outcome for a link type and a stored role,
 * the body text key for a role, and the HTML made from text with ** marks. Each test slot runs
 * once per row of its _data twin and compares one return value. Rows share no state, so their
 * order does not matter.
 */
#include "app/screen/dashboard/popup_denied_service.h"
#include "app/screen/dashboard/service_access.h"

#include <QTest>

using Outcome = ServiceAccess::Outcome;
// Columns carry their cells through Qt's meta-type system, so both custom column types are
// declared to it, at namespace scope as the macro requires.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestServiceAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decision_data()
    {
        QTest::addColumn<QString>("linkType");
        QTest::addColumn<std::optional<QString>>("role");
        QTest::addColumn<Outcome>("expected");
        const std::optional<QString> none;
        const std::optional<QString> admin = QStringLiteral("BPR_ADMIN");
        const std::optional<QString> subAdmin = QStringLiteral("BPR_SUB_ADMIN");
        const std::optional<QString> user = QStringLiteral("USER");
        const std::optional<QString> unknown = QStringLiteral("AUDITOR");
        // Engaged but holding a null string, unlike none, which holds nothing. With NO_LINK the
        // two part: none gives deniedPopup, this gives serviceDetail.
        const std::optional<QString> empty = QString();
        const QList<std::pair<const char *, std::optional<QString>>> roles{
            {"admin", admin},
            {"sub-admin", subAdmin},
            {"user", user},
            {"no role", none},
            {"unknown role", unknown},
            {"empty role", empty}};
        // For these two link types the role must not matter, so every role is paired with both:
        // six roles give twelve rows, such as "BIZ_ONLY, no role".
        for (const auto &[name, role] : roles) {
            QTest::addRow("LINKED, %s", name) << "LINKED" << role << Outcome::openService;
            QTest::addRow("BIZ_ONLY, %s", name) << "BIZ_ONLY" << role << Outcome::deniedPopup;
        }
        QTest::newRow("NO_LINK, admin") << "NO_LINK" << admin << Outcome::serviceDetail;
        QTest::newRow("NO_LINK, sub-admin") << "NO_LINK" << subAdmin << Outcome::serviceDetail;
        QTest::newRow("NO_LINK, user") << "NO_LINK" << user << Outcome::deniedPopup;
        QTest::newRow("NO_LINK, no role counts as USER")
            << "NO_LINK" << none << Outcome::deniedPopup;
        // Any stored role other than "USER" is treated as an administrator's.
        QTest::newRow("NO_LINK, unknown role") << "NO_LINK" << unknown << Outcome::serviceDetail;
        QTest::newRow("NO_LINK, empty role") << "NO_LINK" << empty << Outcome::serviceDetail;
        // Uses admin, which NO_LINK lets through to serviceDetail, so the refusal here can come
        // only from the link type.
        QTest::newRow("unknown link type opens nothing")
            << "SOMETHING" << admin << Outcome::deniedPopup;
        QTest::newRow("link type is case-sensitive") << "linked" << admin << Outcome::deniedPopup;
    }
    void decision()
    {
        QFETCH(QString, linkType);
        QFETCH(std::optional<QString>, role);
        QFETCH(Outcome, expected);
        QCOMPARE(ServiceAccess::decide(linkType, role), expected);
    }

    void deniedBody_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("sub-admin") << "BPR_SUB_ADMIN"
                                   << "description_1_sub_admin";
        // Of these rows only BPR_SUB_ADMIN has a body of its own; the others, an unknown role
        // included, share the user's.
        QTest::newRow("admin reads the user body") << "BPR_ADMIN"
                                                   << "description_1_user";
        QTest::newRow("user") << "USER"
                              << "description_1_user";
        QTest::newRow("unknown") << "AUDITOR"
                                 << "description_1_user";
    }
    void deniedBody()
    {
        QFETCH(QString, role);
        QFETCH(QString, suffix);
        QCOMPARE(ServiceAccess::deniedBodyKey(role), "popup_confirmation.layanan." + suffix);
    }

    void boldMarkup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("two bold words") << "a **b** c **d** e"
                                        << "a <b>b</b> c <b>d</b> e";
        // An unpaired mark still yields balanced HTML: the bold runs to the end and is closed
        // there.
        QTest::newRow("a single mark bolds the rest") << "plain **rest of it"
                                                      << "plain <b>rest of it</b>";
        QTest::newRow("no mark") << "plain"
                                 << "plain";
        // The text's own < and & are escaped while the added b tags stay markup; escaping the
        // finished HTML instead would turn those tags into visible text.
        QTest::newRow("markup in the text is escaped") << "<i>x</i> **&**"
                                                       << "&lt;i&gt;x&lt;/i&gt; <b>&amp;</b>";
    }
    void boldMarkup()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(boldMarkupToHtml(text), html);
    }
};

// No slot needs a widget or window, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestServiceAccess)
#include "tst_service_access.moc"
