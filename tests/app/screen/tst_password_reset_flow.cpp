// Forgot and reset password in a real window against the substitute backend:
// the code request, the reset code table, the resend countdown on stepped
// timers, the way back to the login page and the keyboard.
#include "support/client_replies.h"
#include "support/settle.h"
#include "support/sign_in_window.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/page_stack_router.h"
#include "app/screen/reset_password/reset_password_screen.h"
#include "app/widgets/button.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// QTest keeps data columns as typed values in Qt's meta-type system, so the optional is declared
// to it here. The macro belongs at global scope, outside the anonymous namespace, and ahead of the
// addColumn and QFETCH that name the type.
Q_DECLARE_METATYPE(std::optional<FailureSwitch>)

namespace {

// Looks the text up at the moment of the call, so an expectation names a translation key and not a
// wording in one language.
QString text(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// Keeps the order of the history, so one QCOMPARE checks which routes are there and how they are
// stacked.
QStringList routeNames(const QList<PageRouteInfo> &routes)
{
    QStringList names;
    for (const PageRouteInfo &route : routes)
        names << route.routeName();
    return names;
}

// The whole reset searches the test output for this exact string, so it has to stay distinctive
// enough not to turn up there by chance.
const QString kNewPassword = QStringLiteral("Baru-Sandi-456");

} // namespace

// Private slots are run as tests, and a slot ending in _data supplies the rows for the slot it is
// named after. The helpers stay outside the slots section so that QTest does not run them as
// tests.
class TestPasswordResetFlow : public SignInWindowTestCase
{
    Q_OBJECT

    AppNavigator &nav() { return AppNavigator::instance(); }

    // A missing label and a hidden one both give an empty string, so comparing with QString()
    // means "no message is showing". The prefix picks the page: "reset" looks for resetErrorText.
    QString errorOf(const QString &prefix) const
    {
        auto *label = pageChild<QLabel>(prefix + QStringLiteral("ErrorText"));
        return label && label->isVisible() ? label->text() : QString();
    }

    // A failed QVERIFY2 returns from this helper alone: the failure is recorded and the null
    // button is not clicked, but the calling test goes on to its next line.
    void click(const QString &name)
    {
        auto *button = pageChild<QAbstractButton>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The login page first (the splash's way), then straight to the page.
    void openResetPage(const QString &email)
    {
        openApp();
        nav().clearAndPush(ResetPasswordRoute(email));
        QTRY_COMPARE(currentPageName(), QStringLiteral("resetPasswordScreen"));
    }

    // The confirmation is a separate argument so that a test can make the two passwords differ.
    void fillReset(const QString &password, const QString &confirmation, const QString &code)
    {
        typeInto(QStringLiteral("resetPasswordField"), password);
        typeInto(QStringLiteral("resetConfirmField"), confirmation);
        typeInto(QStringLiteral("resetCodeField"), code);
    }

    // Explains a failed focus check. A widget has keyboard focus only while its window is active,
    // so the report names both, with "none" where there is no such widget.
    static QString focusReport()
    {
        QWidget *focused = QApplication::focusWidget();
        QWidget *active = QApplication::activeWindow();
        return QStringLiteral("focus: %1 (%2), active window: %3 (%4)")
            .arg(focused ? focused->objectName() : QStringLiteral("none"),
                 focused ? QString::fromLatin1(focused->metaObject()->className()) : QString(),
                 active ? active->objectName() : QStringLiteral("none"),
                 active ? QString::fromLatin1(active->metaObject()->className()) : QString());
    }

    // The backend's table is looked up by the lower-case address, so a code requested for
    // "Admin@..." is found under "admin@...". An address with no pending code gives an empty
    // string.
    QString pendingCodeOf(const QString &email)
    {
        return backend().withData(
            [&](const SampleData &data) { return data.pendingResetCodes.value(email.toLower()); });
    }

    // A completed reset changes a password in the sample data and a code request leaves a pending
    // code. Both go back to a known start here, so that no test depends on what an earlier one
    // did.
    void prepare() override
    {
        SignInWindowTestCase::prepare();
        // Read before withData is entered, so the lambda works on the data alone and makes no
        // further call on the backend.
        const QString password = backend().samplePassword();
        backend().withData([&](SampleData &data) {
            for (SampleUser &user : data.users)
                user.password = password;
            data.pendingResetCodes.clear();
        });
    }

private Q_SLOTS:
    // In each row one of the two message columns is filled and the other is empty; the test takes
    // the key if there is one. An unset failure leaves the answer to the backend itself.
    void forgotPasswordAnswers_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<std::optional<FailureSwitch>>("failure");
        QTest::addColumn<QString>("messageKey"); // a translation key, or empty
        QTest::addColumn<QString>("message");    // else the text itself
        QTest::newRow("no account: the translated not-found text")
            << "tidak.ada@bpr.test" << std::optional<FailureSwitch>()
            << "forgot_password.email_not_found" << QString();
        QTest::newRow("another refusal: the backend's own message")
            << "admin@bpr-sumber-rejeki.test"
            << std::optional(
                   FailureSwitch::jsonError(429, "429004005", "Terlalu banyak permintaan"))
            << QString() << "Terlalu banyak permintaan";
        QTest::newRow("no reply: told as such, the page stays usable")
            << "admin@bpr-sumber-rejeki.test" << std::optional(FailureSwitch::drop().always())
            << "load_failed.connection" << QString();
    }
    void forgotPasswordAnswers()
    {
        QFETCH(QString, email);
        QFETCH(std::optional<FailureSwitch>, failure);
        QFETCH(QString, messageKey);
        QFETCH(QString, message);
        // The switch is set before the app opens, so it is in place well before the submit. It
        // names one method and path, which leaves other requests alone.
        if (failure)
            backend().switches().set("POST", "/forgot-password", *failure);
        openApp();
        click(QStringLiteral("loginForgotPasswordLink"));
        QTRY_COMPARE(currentPageName(), QStringLiteral("forgotPasswordScreen"));
        // The link on the login page leaves the forgot page as the sole history entry, with no
        // login page below it.
        QCOMPARE(routeNames(nav().history()), QStringList{ForgotPasswordRoute::name()});
        // The pointer is kept across the submit, which works because the page stays for every row;
        // the page name is checked again after the reply.
        auto *button = pageChild<Button>(QStringLiteral("forgotSubmitButton"));
        // An empty form starts with the button disabled. Typing the address has to enable it, or
        // the click further down would send nothing.
        QVERIFY(button->params().isDisabled);

        typeInto(QStringLiteral("forgotEmailField"), email);
        click(QStringLiteral("forgotSubmitButton"));
        // Checked without waiting: the press itself has to set the loading state. A retrying check
        // would turn the event loop and could let the reply end that state first.
        QVERIFY(button->params().isLoading);
        QTRY_COMPARE(errorOf(QStringLiteral("forgot")),
                     messageKey.isEmpty() ? message : text(messageKey));
        // The error must also end the loading: no indicator is left waiting, and the button can be
        // pressed for another try.
        QCOMPARE(waitingIndicators(), QStringList());
        QVERIFY(!button->params().isDisabled);
        QCOMPARE(currentPageName(), QStringLiteral("forgotPasswordScreen"));

        // The next edit clears the message.
        typeInto(QStringLiteral("forgotEmailField"), QStringLiteral("x"));
        // No retry here, as the message has to go with the edit itself.
        QCOMPARE(errorOf(QStringLiteral("forgot")), QString());
    }

    // The form shows with its page, not a turn later: a key typed at once
    // (a Tab from the focused first field) reaches the field it aims at.
    void formShowsWithItsPage()
    {
        openApp();
        nav().clearAndPush(ResetPasswordRoute(QStringLiteral("admin@bpr-sumber-rejeki.test")));
        // Plain checks on purpose. The QTRY macros run the event loop while they wait, which would
        // let a form that appears a turn late pass.
        QCOMPARE(currentPageName(), QStringLiteral("resetPasswordScreen"));
        for (const char *name : {"resetPasswordField", "resetConfirmField", "resetCodeField"})
            QVERIFY2(pageChild<QLineEdit>(QString::fromLatin1(name))->isVisible(), name);
    }

    void wholeResetWithTheTypedAddress()
    {
        // Mixed case on purpose: the page and the request must carry the address as typed, while
        // the backend still has to match it to the account.
        const QString email = QStringLiteral("Admin@BPR-Sumber-Rejeki.test");
        openApp();
        click(QStringLiteral("loginForgotPasswordLink"));
        QTRY_COMPARE(currentPageName(), QStringLiteral("forgotPasswordScreen"));
        // The keys below go where the focus is, and a field reports focus only in an active
        // window. Activation can take a few event loop turns, hence the retrying check.
        view()->activateWindow();
        auto *field = pageChild<QLineEdit>(QStringLiteral("forgotEmailField"));
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, email);
        QTest::keyClick(field, Qt::Key_Return); // Enter sends, as the button would

        QTRY_COMPARE(currentPageName(), QStringLiteral("resetPasswordScreen"));
        QCOMPARE(routeNames(nav().history()), QStringList{ResetPasswordRoute::name()});
        QCOMPARE(qobject_cast<ResetPasswordScreen *>(currentPage())->email(), email);

        // Keyboard: new password, Tab past its eye, confirmation, Tab past
        // its eye, code, Enter.
        auto *password = pageChild<QLineEdit>(QStringLiteral("resetPasswordField"));
        QTRY_VERIFY(password->hasFocus());
        QTest::keyClicks(password, kNewPassword);
        QTest::keyClick(password, Qt::Key_Tab);
        // The first Tab moved the focus to the eye button, so the second is sent to whatever has
        // focus now. Sent to the password field again, it would not test the step from the eye to
        // the confirmation.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *confirmation = pageChild<QLineEdit>(QStringLiteral("resetConfirmField"));
        QTRY_VERIFY2(confirmation->hasFocus(), qPrintable(focusReport()));
        QTest::keyClicks(confirmation, kNewPassword);
        QTest::keyClick(confirmation, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *code = pageChild<QLineEdit>(QStringLiteral("resetCodeField"));
        QTRY_VERIFY(code->hasFocus());
        // Read from the backend's data in place of a delivered message. It has to happen after the
        // forgot page's request was served, since prepare() cleared the older codes.
        QTest::keyClicks(code, pendingCodeOf(email));
        QTest::keyClick(code, Qt::Key_Return);

        // Done: the login page takes the reset page's place; the history keeps it below.
        QTRY_COMPARE(currentPageName(), QStringLiteral("loginScreen"));
        // The extra parentheses keep the comma in the braces from splitting the macro's arguments;
        // a list of one name does not need them.
        QCOMPARE(routeNames(nav().history()),
                 (QStringList{ResetPasswordRoute::name(), LoginRoute::name()}));
        // The login page appears after the reset was answered, so the log already holds this
        // request and the result can be dereferenced.
        const RecordedRequest reset = *backend().log().last("POST", "/reset-password");
        QCOMPARE(reset.json().value("email").toString(), email);
        // QVERIFY with == and not QCOMPARE, because a failing QCOMPARE prints both values and
        // would put the password in the output.
        QVERIFY(reset.json().value("password").toString() == kNewPassword);
        QVERIFY(reset.json().value("password_confirm").toString() == kNewPassword);
        QCOMPARE(waitingIndicators(), QStringList());

        // The new password signs in.
        typeInto(QStringLiteral("loginEmailField"), email);
        typeInto(QStringLiteral("loginPasswordField"), kNewPassword);
        click(QStringLiteral("loginButton"));
        QTRY_COMPARE(currentPageName(), DashboardRoute::name());
        // Comes last so that it covers the reset and the sign-in alike. The failure text is fixed
        // and does not repeat the offending line.
        for (const QString &line : output())
            QVERIFY2(!line.contains(kNewPassword), "the password reached the output");
    }

    // Tab goes through the whole form in reading order, each eye after its
    // field, and Shift+Tab comes back the same way; typed in sequence, each
    // text lands in its own field.
    void keyboardWalksTheFormInReadingOrder()
    {
        const QString email = QStringLiteral("admin@bpr-sumber-rejeki.test");
        openResetPage(email);
        view()->activateWindow();
        auto *password = pageChild<QLineEdit>(QStringLiteral("resetPasswordField"));
        QTRY_VERIFY(password->hasFocus());
        // Eight stops, so seven Tabs lead from the first to the last. A control added to the form
        // has to be added here at its place in the reading order.
        const QStringList order{"resetPasswordField",
                                "resetPasswordToggle",
                                "resetConfirmField",
                                "resetConfirmToggle",
                                "resetCodeField",
                                "resetResendLink",
                                "resetSubmitButton",
                                "resetBackToLoginLink"};
        // Filled in sequence, the button takes its place in the walk.
        const QStringList typed{kNewPassword, QString(), kNewPassword, QString(), "123456"};
        // The walk begins with the field that already has focus. The loop runs i from 0 to 6 and
        // adds one name per Tab, which makes eight names to compare.
        QStringList walked{QApplication::focusWidget()->objectName()};
        for (qsizetype i = 0; i + 1 < order.size(); ++i) {
            QWidget *now = QApplication::focusWidget();
            // The typed texts line up with the stops: 0, 2 and 4 are the fields, 1 and 3 the eyes
            // with nothing to type. The size check covers stops 5 and 6, which have no entry.
            if (i < typed.size() && !typed.at(i).isEmpty())
                QTest::keyClicks(now, typed.at(i));
            QTest::keyClick(now, Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, order);
        QCOMPARE(password->text(), kNewPassword);
        QCOMPARE(pageChild<QLineEdit>(QStringLiteral("resetConfirmField"))->text(), kNewPassword);
        QCOMPARE(pageChild<QLineEdit>(QStringLiteral("resetCodeField"))->text(),
                 QStringLiteral("123456"));
        // Starts at the last stop and puts each name in front, so the backward walk can be
        // compared with the same list as the forward one.
        QStringList back{QApplication::focusWidget()->objectName()};
        for (qsizetype i = 0; i + 1 < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            back.prepend(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(back, order);
        // The focus passed over the submit button in both directions with the form filled in, and
        // that must not press it.
        QCOMPARE(backend().log().count("POST", "/reset-password"), 0);
    }

    void resetCodeTable_data()
    {
        QTest::addColumn<FailureSwitch>("reply");
        QTest::addColumn<QString>("messageKey"); // a translation key, or empty
        QTest::addColumn<QString>("message");    // else the text itself
        QTest::addColumn<QString>("page");
        // Builds the reply envelope: "200" gives a responseCode of 200 and the message "x". No row
        // expects "x", so a page that showed the server's own text would fail.
        const auto body = [](const char *code) {
            return "{\"responseCode\":\"" + QByteArray(code) + "\",\"responseMessage\":\"x\"}";
        };
        const QString unexpected = QStringLiteral("Unexpected Error");
        // The HTTP status is 400 while the body's code begins with 401. The last row sends the
        // same code with HTTP 401 and expects the same text, so the code in the body decides.
        QTest::newRow("401004004: wrong code")
            << FailureSwitch::cannedBody(400, body("401004004"))
            << "reset_password_screen.otp_invalid" << QString() << "resetPasswordScreen";
        QTest::newRow("422004004: password rule")
            << FailureSwitch::cannedBody(422, body("422004004"))
            << "reset_password_screen.password_condition" << QString() << "resetPasswordScreen";
        // Both message columns are empty because the test does not look for an error once the
        // login page is reached.
        QTest::newRow("200004004: done") << FailureSwitch::cannedBody(200, body("200004004"))
                                         << QString() << QString() << "loginScreen";
        // HTTP 200 with an unknown code in the body: success takes the code 200004004, so the page
        // stays and shows the general error.
        QTest::newRow("200 alone is no success")
            << FailureSwitch::cannedBody(200, body("200")) << QString() << unexpected
            << "resetPasswordScreen";
        QTest::newRow("another code") << FailureSwitch::cannedBody(500, body("500004004"))
                                      << QString() << unexpected << "resetPasswordScreen";
        QTest::newRow("no reply") << FailureSwitch::drop().always() << "load_failed.connection"
                                  << QString() << "resetPasswordScreen";
        // The backend's own answer to a wrong code: a 401 that is no expired sign-in.
        QTest::newRow("HTTP 401: wrong code")
            << FailureSwitch::jsonError(401, "401004004", "Kode OTP salah")
            << "reset_password_screen.otp_invalid" << QString() << "resetPasswordScreen";
    }
    void resetCodeTable()
    {
        QFETCH(FailureSwitch, reply);
        QFETCH(QString, messageKey);
        QFETCH(QString, message);
        QFETCH(QString, page);
        backend().switches().set("POST", "/reset-password", reply);
        openResetPage(QStringLiteral("admin@bpr-sumber-rejeki.test"));
        fillReset(kNewPassword, kNewPassword, QStringLiteral("123456"));
        click(QStringLiteral("resetSubmitButton"));
        // Without this wait, the page check below would pass at once in the rows that stay on the
        // reset page, before anything was sent. At least one is enough, so a repeated request does
        // not fail the row.
        QTRY_VERIFY(backend().log().count("POST", "/reset-password") >= 1);
        QTRY_COMPARE(currentPageName(), page);
        if (page == QLatin1String("resetPasswordScreen")) {
            QTRY_COMPARE(errorOf(QStringLiteral("reset")),
                         messageKey.isEmpty() ? message : text(messageKey));
            // The typed values stay; the next edit clears the message.
            typeInto(QStringLiteral("resetCodeField"), QStringLiteral("7"));
            QCOMPARE(errorOf(QStringLiteral("reset")), QString());
        }
        // Runs for the success row too, so no indicator may outlive the move to the login page.
        QTRY_COMPARE(waitingIndicators(), QStringList());
    }

    void mismatchedPasswordsSendNothing()
    {
        openResetPage(QStringLiteral("admin@bpr-sumber-rejeki.test"));
        // The two differ by a trailing "!", so neither is empty and the mismatch is what stops the
        // form.
        fillReset(kNewPassword, kNewPassword + QStringLiteral("!"), QStringLiteral("123456"));
        click(QStringLiteral("resetSubmitButton"));
        // Compared without waiting, since the page finds the mismatch itself during the press and
        // needs no reply for it.
        QCOMPARE(errorOf(QStringLiteral("reset")),
                 text(QStringLiteral("reset_password_screen.password_confirm_not_same")));
        // What the press set off has run, and a request it sent has its reply.
        Settle::events();
        QTRY_VERIFY(ClientReplies::allRead(output()));
        QCOMPARE(backend().log().count("POST", "/reset-password"), 0);
        QCOMPARE(waitingIndicators(), QStringList());
    }

    void resendCountsDownFiveToZero()
    {
        // A refused resend: the countdown runs on and the message shows.
        backend().switches().set(
            "POST", "/forgot-password", FailureSwitch::jsonError(404, "404004005", "x"));
        openResetPage(QStringLiteral("admin@bpr-sumber-rejeki.test"));
        auto *link = pageChild<QAbstractButton>(QStringLiteral("resetResendLink"));
        auto *page = qobject_cast<ResetPasswordScreen *>(currentPage());
        QCOMPARE(link->text(), text(QStringLiteral("reset_password_screen.send_otp_again")));
        const QString waiting = text(QStringLiteral("reset_password_screen.please_wait_otp"));
        // Guards the loop below: without the placeholder the replacement would change nothing, and
        // all six steps would be compared with the same text.
        QVERIFY(waiting.contains(QStringLiteral("[Second]")));

        QTest::mouseClick(link, Qt::LeftButton);
        // Waiting for the reply does not use up the countdown. Its timers move with advance(), so
        // the link still shows 5 when the loop starts.
        QTRY_COMPARE(errorOf(QStringLiteral("reset")),
                     text(QStringLiteral("forgot_password.email_not_found")));
        QCOMPARE(backend().log().last("POST", "/forgot-password")->json().value("email").toString(),
                 QStringLiteral("admin@bpr-sumber-rejeki.test"));
        // Six passes, each checking before it advances: 5 is seen at 0 ms, 0 at 5000 ms, and the
        // sixth advance to 6000 ms brings the link back.
        for (int second = 5; second >= 0; --second) {
            // replace() edits the string in place, so each pass works on a copy and the
            // placeholder is still there for the next.
            QCOMPARE(link->text(), QString(waiting).replace("[Second]", QString::number(second)));
            QVERIFY(!link->isEnabled());
            QTest::mouseClick(link, Qt::LeftButton); // resting: no second request
            timers().advance(1000);
        }
        // Six seconds after the tap it is a link again.
        QCOMPARE(link->text(), text(QStringLiteral("reset_password_screen.send_otp_again")));
        QVERIFY(link->isEnabled());
        QVERIFY(page->isResendAllowed());
        // The first tap sent one request; the six clicks made during the countdown added none.
        QCOMPARE(backend().log().count("POST", "/forgot-password"), 1);
        QCOMPARE(timers().pendingCount(), 0); // the countdown stopped
    }

    void successfulResendShowsAFreshPage()
    {
        const QString email = QStringLiteral("staf@bpr-sumber-rejeki.test");
        openResetPage(email);
        // The old and the new page have the same name, so the name cannot show the change. A
        // QPointer turns null when its widget is destroyed, and that is what the test waits for.
        QPointer<QWidget> first = currentPage();
        // Filled in so that the empty fields checked later prove a new form and not one that was
        // never touched.
        fillReset(kNewPassword, kNewPassword, QStringLiteral("111111"));
        click(QStringLiteral("resetResendLink"));
        QTRY_VERIFY(!first);
        QCOMPARE(currentPageName(), QStringLiteral("resetPasswordScreen"));
        // Looked up again, because the page that was filled in no longer exists.
        auto *page = qobject_cast<ResetPasswordScreen *>(currentPage());
        QCOMPARE(page->email(), email);
        // The fresh page starts with a usable link and does not take over the countdown of the
        // page it replaced.
        QVERIFY(page->isResendAllowed());
        for (const char *name : {"resetPasswordField", "resetConfirmField", "resetCodeField"})
            QCOMPARE(pageChild<QLineEdit>(QLatin1String(name))->text(), QString());
        // prepare() cleared the codes, so a code found now comes from this resend.
        QVERIFY(!pendingCodeOf(email).isEmpty());
        QCOMPARE(timers().pendingCount(), 0); // the old page's countdown went with it
    }

    // The one word serves twice: "forgot" is the start of forgotPasswordScreen and the prefix of
    // forgotBackToLoginLink.
    void backToLogin_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("forgot") << "forgot";
        QTest::newRow("reset") << "reset";
    }
    void backToLogin()
    {
        QFETCH(QString, page);
        env().signIn(env().admin()); // the check of the login route clears a stored session
        openApp();
        if (page == QLatin1String("forgot"))
            nav().clearAndPush(ForgotPasswordRoute());
        else
            nav().clearAndPush(ResetPasswordRoute(QStringLiteral("a@b.test")));
        QTRY_VERIFY(currentPageName().startsWith(page));
        click(page + QStringLiteral("BackToLoginLink"));
        QTRY_COMPARE(currentPageName(), QStringLiteral("loginScreen"));
        // Going back leaves the login page alone in the history, unlike a completed reset, which
        // keeps the reset page below it.
        QCOMPARE(routeNames(nav().history()), QStringList{LoginRoute::name()});
    }

    void forgotPageOpensEmptyAgain()
    {
        openApp();
        nav().clearAndPush(ForgotPasswordRoute());
        QTRY_COMPARE(currentPageName(), QStringLiteral("forgotPasswordScreen"));
        // An address with no account brings up an error, so the page is left with both a typed
        // text and a message that must not come back.
        typeInto(QStringLiteral("forgotEmailField"), QStringLiteral("tidak.ada@bpr.test"));
        click(QStringLiteral("forgotSubmitButton"));
        // Waits for the refusal before leaving; otherwise there might be no message yet, and its
        // absence later would prove nothing.
        QTRY_VERIFY(!errorOf(QStringLiteral("forgot")).isEmpty());
        click(QStringLiteral("forgotBackToLoginLink"));
        QTRY_COMPARE(currentPageName(), QStringLiteral("loginScreen"));
        click(QStringLiteral("loginForgotPasswordLink"));
        QTRY_COMPARE(currentPageName(), QStringLiteral("forgotPasswordScreen"));
        QCOMPARE(pageChild<QLineEdit>(QStringLiteral("forgotEmailField"))->text(), QString());
        QCOMPARE(errorOf(QStringLiteral("forgot")), QString());
        // The button follows the empty field: disabled again, although it was usable when the page
        // was left.
        QVERIFY(pageChild<Button>(QStringLiteral("forgotSubmitButton"))->params().isDisabled);
    }
};

// Supplies main() with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPasswordResetFlow)
#include "tst_password_reset_flow.moc"
