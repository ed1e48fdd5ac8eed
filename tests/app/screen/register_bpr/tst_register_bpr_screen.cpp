// The BPR registration form: the Register button follows the field rules,
// messages wait for the user's touch, and the two document dialogs lead to
// the login page with the success snackbar.
#include "support/component_env.h"
#include "support/fake_navigation.h"

#include "app/components/shared/consent_letter/html_document_view.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/tform_input_text_field.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/t_snack_bar.h"
#include "app/screen/register_bpr/register_bpr_screen.h"
#include "app/widgets/field_icon_button.h"
#include "app/widgets/tbutton_text.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

using Field = RegisterBprScreen::Field;

// A shown window with its modal layer, holding the form; the app's navigator
// talks to a recording page stack.
struct Fixture
{
    // The order matters: the host needs the form, the layer needs the host's window, and the
    // navigator gets the recording stack before the stack is set to the registration route. Tests
    // can then tell "nothing happened" from that single entry.
    Fixture()
    {
        screen = new RegisterBprScreen;
        host = std::make_unique<ComponentEnv::Host>(screen, QSize(1366, 768));
        layer = new ModalLayer(host->window());
        AppNavigator::instance().setRouterHost(&pages);
        pages.replaceStack({RegisterBprRoute()});
    }
    // The navigator is a singleton and outlives the fixture. A destructor's body runs before the
    // members are destroyed, so the navigator lets go of the page stack while it still exists.
    ~Fixture() { AppNavigator::instance().setRouterHost(nullptr); }

    // Sends key events to the focused editor, as a user would, and does not set the text directly.
    // It does not clear the field first, so existing text stays.
    void type(Field field, const QString &text) const
    {
        QLineEdit *edit = screen->field(field)->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

    // Expects empty fields. The values sit close to the rules: the password has exactly eight
    // characters with upper case, lower case and a digit, and the phone number is digits without a
    // plus sign.
    void fillValid() const
    {
        type(Field::certificateNumber, QStringLiteral("AHU-0012.AH.01.01"));
        type(Field::npwpNumber, QStringLiteral("012345678901000"));
        type(Field::companyName, QStringLiteral("PT BPR Sejahtera"));
        type(Field::email, QStringLiteral("admin.bpr@sejahtera.co"));
        type(Field::password, QStringLiteral("Rahasia1"));
        type(Field::directorPhone, QStringLiteral("081234567890"));
    }

    // Searches the whole window, because the dialogs are looked up here too. Gives nullptr when
    // the name or the type does not match.
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return host->window()->findChild<T *>(name);
    }

    // An empty string means that no dialog is open, so a test comparing names fails cleanly
    // without touching a null pointer.
    QString topDialog() const
    {
        return layer->topDialog() ? layer->topDialog()->objectName() : QString();
    }

    // QVERIFY returns from the function it stands in, which is why this returns void. For a null
    // button the failure is recorded and press() ends, but the calling test goes on to its next
    // line.
    static void press(QAbstractButton *button)
    {
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Declared first and therefore destroyed last: the host and its widgets are gone before the
    // page stack goes.
    FakeRouterHost pages;
    RegisterBprScreen *screen = nullptr;
    std::unique_ptr<ComponentEnv::Host> host;
    ModalLayer *layer = nullptr;
};

} // namespace

// Each test builds its own Fixture on the stack, so typed text, open dialogs and the page stack
// start anew. Tests check host->ready() before they send input.
class TstRegisterBprScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ComponentEnv::init(); }

    void startsDisabledWithoutMessages();
    void buttonFollowsEveryRule_data();
    void buttonFollowsEveryRule();
    void invalidFieldShowsItsMessageOnceTouched();
    void passwordFieldHidesUntilToggled();
    void declineTermsClosesAndKeepsTheForm();
    void declinePrivacyShowsTermsAgain();
    void acceptBothEndsOnLoginWithSnackbar();
    void disabledButtonOpensNothing();
};

void TstRegisterBprScreen::startsDisabledWithoutMessages()
{
    Fixture f;
    QVERIFY(f.host->ready());
    QVERIFY(!f.screen->isFormValid());
    QVERIFY(!f.screen->registerButton()->isEnabled());
    // The index is cast straight to Field, so the enumerators must run from 0 without gaps up to
    // kFieldCount.
    for (int i = 0; i < RegisterBprScreen::kFieldCount; ++i) {
        TformInputTextField *field = f.screen->field(Field(i));
        QVERIFY(!field->objectName().isEmpty());
        // The form is already invalid here, yet no label may show before the user has touched a
        // field.
        QVERIFY(!field->errorLabel()->isVisible());
        QVERIFY(f.screen->controller(Field(i))->text().isEmpty());
    }
    // Half of the fixture's 1366 wide window, 683, given as a double to match the returned type.
    QCOMPARE(f.screen->dividerWidth(), 1366.0 / 2);
}

// One row per field, each breaking that field's own rule. The certificate and the company name are
// broken by leaving them empty.
void TstRegisterBprScreen::buttonFollowsEveryRule_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("badText");
    QTest::newRow("certificate empty") << int(Field::certificateNumber) << QString();
    QTest::newRow("npwp with dashes") << int(Field::npwpNumber) << QStringLiteral("01.234.567-8");
    QTest::newRow("company empty") << int(Field::companyName) << QString();
    QTest::newRow("email one-letter end") << int(Field::email) << QStringLiteral("a@b.c");
    QTest::newRow("password no digit") << int(Field::password) << QStringLiteral("Rahasiaku");
    QTest::newRow("phone with plus") << int(Field::directorPhone) << QStringLiteral("+6281234");
}

void TstRegisterBprScreen::buttonFollowsEveryRule()
{
    QFETCH(int, field);
    QFETCH(QString, badText);
    Fixture f;
    QVERIFY(f.host->ready());
    f.fillValid();
    // The valid form is the baseline: with it proven, the disabled button further down can come
    // only from the one field rewritten.
    QVERIFY(f.screen->isFormValid());
    QVERIFY(f.screen->registerButton()->isEnabled());

    // Rewriting one field to a bad text disables the button again.
    QLineEdit *edit = f.screen->field(Field(field))->lineEdit();
    edit->setFocus();
    edit->selectAll();
    // Clears the selected text by itself, which the rows with an empty bad text depend on:
    // keyClicks sends nothing for them.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, badText);
    QVERIFY(!f.screen->isFormValid());
    QVERIFY(!f.screen->registerButton()->isEnabled());
    QVERIFY(f.screen->field(Field(field))->hasError());
}

void TstRegisterBprScreen::invalidFieldShowsItsMessageOnceTouched()
{
    Fixture f;
    QVERIFY(f.host->ready());
    f.type(Field::npwpNumber, QStringLiteral("12 34"));
    TformInputTextField *npwp = f.screen->field(Field::npwpNumber);
    // A field without an error would compare as an empty string and fail here, without reading an
    // empty optional.
    QCOMPARE(npwp->errorText().value_or(QString()),
             ComponentEnv::copy("error_invalid_number_format"));
    QVERIFY(npwp->errorLabel()->isVisible());
    // Untouched fields stay quiet, although empty.
    QVERIFY(!f.screen->field(Field::companyName)->errorLabel()->isVisible());
}

void TstRegisterBprScreen::passwordFieldHidesUntilToggled()
{
    Fixture f;
    QVERIFY(f.host->ready());
    // field() hands out the general field type. The cast reaches the toggle button and fails for a
    // plain text field.
    auto *password = qobject_cast<TformPasswordInputTextField *>(f.screen->field(Field::password));
    QVERIFY(password);
    QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Password);
    Fixture::press(password->toggleButton());
    QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Normal);
}

void TstRegisterBprScreen::declineTermsClosesAndKeepsTheForm()
{
    Fixture f;
    QVERIFY(f.host->ready());
    f.fillValid();
    Fixture::press(f.screen->registerButton());
    QCOMPARE(f.topDialog(), QStringLiteral("registerTermsDialog"));
    auto *document = f.find<HtmlDocumentView>(QStringLiteral("registerTermsDialogDocument"));
    QVERIFY(document);
    // A length well above a heading's shows that the document has been loaded; its wording is not
    // checked.
    QVERIFY(document->toPlainText().size() > 50);

    Fixture::press(f.find<QAbstractButton>(QStringLiteral("registerTermsDialogNo")));
    // Declining must close the dialog and do nothing else: the typed email, the valid state and
    // the single registration page are checked after it.
    QCOMPARE(f.layer->count(), 0);
    QCOMPARE(f.screen->controller(Field::email)->text(), QStringLiteral("admin.bpr@sejahtera.co"));
    QVERIFY(f.screen->isFormValid());
    QCOMPARE(f.pages.names(), QStringList{QStringLiteral("RegisterBprRoute")});
}

// Walks forward to the privacy policy and back. The count of 1 at both steps shows that the
// dialogs replace each other and do not pile up.
void TstRegisterBprScreen::declinePrivacyShowsTermsAgain()
{
    Fixture f;
    QVERIFY(f.host->ready());
    f.fillValid();
    Fixture::press(f.screen->registerButton());
    Fixture::press(f.find<QAbstractButton>(QStringLiteral("registerTermsDialogYes")));
    // One dialog at a time: the terms made way for the privacy policy.
    QCOMPARE(f.layer->count(), 1);
    QCOMPARE(f.topDialog(), QStringLiteral("registerPrivacyDialog"));

    Fixture::press(f.find<QAbstractButton>(QStringLiteral("registerPrivacyDialogNo")));
    QCOMPARE(f.layer->count(), 1);
    QCOMPARE(f.topDialog(), QStringLiteral("registerTermsDialog"));
    QCOMPARE(f.pages.names(), QStringList{QStringLiteral("RegisterBprRoute")});
}

// The full path: Register, accept the terms, accept the policy. The page, the history, the dialogs
// and the message are checked together, since the last acceptance sets all four.
void TstRegisterBprScreen::acceptBothEndsOnLoginWithSnackbar()
{
    Fixture f;
    QVERIFY(f.host->ready());
    f.fillValid();
    Fixture::press(f.screen->registerButton());
    Fixture::press(f.find<QAbstractButton>(QStringLiteral("registerTermsDialogYes")));
    Fixture::press(f.find<QAbstractButton>(QStringLiteral("registerPrivacyDialogYes")));

    // The whole list is compared, so the login page must have replaced the registration page and
    // not been pushed on top of it.
    QCOMPARE(f.pages.names(), QStringList{QStringLiteral("LoginRoute")});
    // The navigator keeps its own history beside the host's pages, and the two must agree.
    QCOMPARE(routeNames(AppNavigator::instance().history()),
             QStringList{QStringLiteral("LoginRoute")});
    QCOMPARE(f.layer->count(), 0);
    SnackBarMessenger *messenger = SnackBarMessenger::of(f.host->window());
    // The order of the operands matters: current() may be asked only when a messenger was found.
    QVERIFY(messenger && messenger->current());
    QCOMPARE(messenger->current()->message(), ComponentEnv::copy("success_snackbar_text"));
}

// One field of six is filled, so the form stays invalid. The mouse click lands on the disabled
// button and no dialog may follow.
void TstRegisterBprScreen::disabledButtonOpensNothing()
{
    Fixture f;
    QVERIFY(f.host->ready());
    f.type(Field::companyName, QStringLiteral("PT BPR Sejahtera"));
    Fixture::press(f.screen->registerButton());
    QCOMPARE(f.layer->count(), 0);
}

QTEST_MAIN(TstRegisterBprScreen)
#include "tst_register_bpr_screen.moc"
