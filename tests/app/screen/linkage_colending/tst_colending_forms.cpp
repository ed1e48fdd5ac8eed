/*
 * Drives the two co-lending pages through their widgets and checks what the user sees, which
 * requests leave and which analytics follow. Each test opens its page in a new signed-in window,
 * fills fields found by object name and mostly sends through submit(), which waits for loading to
 * end so that the request log can be read right after it. Tests of failures set a switch on the
 * request path before sending. The two tests about extra clicks also take over the timers, so that
 * the time during which a popup ignores clicks ends when the test says so.
 */
#include "app/components/global/app_drawer.h"
#include "app/components/global/global_action_header.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/popup/click_hold.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/screen/linkage_colending/colending_screen.h"
#include "app/screen/linkage_colending/colending_vm.h"
#include "app/widgets/button.h"
#include "linkage_test_fixture.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/manual_timers.h"
#include "support/stray_clicks.h"
#include "utils/optional_text_notifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStyleHints>
#include <QTest>

#include <functional>

using ScreenFactory = std::function<ColendingScreen *()>;
// Lets the factory be the type of a test data column and be read back with QFETCH.
Q_DECLARE_METATYPE(ScreenFactory)

namespace {

// Returns a maker and not a page: data rows are built before the test has a window, and a widget
// is created only when open() calls the factory.
ScreenFactory dengan()
{
    return [] { return new ColendingDenganJaminanScreen; };
}
ScreenFactory tanpa()
{
    return [] { return new ColendingTanpaJaminanScreen; };
}

} // namespace

// The window and the page are shared by the helpers, so a test has to call open() before it uses
// any of find(), type() or submit().
class TestColendingForms : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<SignedInWindow> m_window;
    // A QPointer because the page is not deleted here; it turns null once the widget is destroyed,
    // so it can't dangle after the window is replaced.
    QPointer<ColendingScreen> m_screen;

    // The context is what unfinishedFlag() reads. It is reset here so that a flag set by one test
    // does not count in the next.
    void prepare() override
    {
        LinkageTest::signIn(env());
        ContextManager::resetForTests();
    }

    // The old window is dropped first: assigning straight away would build the new window while
    // the old one still existed.
    void open(const ScreenFactory &make = dengan())
    {
        m_window.reset();
        m_window = std::make_unique<SignedInWindow>();
        m_screen = make();
        QVERIFY(m_window->show(m_screen));
    }

    // Gives null when nothing of that name and type is found, which the tests use to show that a
    // popup is absent. Without a type argument it looks for a plain QWidget, enough for checks of
    // presence and visibility.
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return m_window->find<T>(name);
    }

    Button *button() const { return find<Button>("colendingSubmit"); }
    // Reads the button's own parameter and not QWidget::isEnabled().
    bool buttonDisabled() const { return button()->params().isDisabled; }
    void type(const QString &field, const QString &text)
    {
        LinkageTest::type(find<TextFieldBase>(field), text);
    }
    QString text(const QString &field) const
    {
        return find<TextFieldBase>(field)->controller()->text();
    }
    // Looks for the common form field type, so it serves the Select as well as the text fields. An
    // empty string stands both for a field without an error and for no field of that name.
    QString fieldError(const QString &name) const
    {
        auto *field = find<FormFieldWidget>(name);
        return field && field->errorText() ? *field->errorText() : QString();
    }
    // The texts are set up on each call because the _data functions use this too, and those run
    // before their test has opened a window.
    static QString copy(const char *key)
    {
        ComponentEnv::init();
        return ComponentEnv::copy(key);
    }

    // Goes through a real click on the option, near its left edge at half height, and not through
    // the view model. The wait at the end makes sure that the view model has followed before the
    // caller types into the other form.
    void chooseType(bool individu)
    {
        auto *group = find<RadioButtonGroup>("colendingApplicantType");
        QWidget *option = group->options().at(individu ? 0 : 1);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(5, option->height() / 2));
        QTRY_COMPARE(m_screen->vm()->isIndividu(), individu);
    }

    // Entries that pass every rule: the phone number starts with 0 and has nine digits, one more
    // than the minimum of eight. With false the amount stays empty, which keeps the send button
    // disabled.
    void fillIndividu(bool withAmount = true)
    {
        type("colendingNamaLengkap", "Budi Santoso");
        type("colendingEmail", "budi@contoh.id");
        type("colendingNomorPonsel", "081234567");
        if (withAmount)
            type("colendingNilaiIndividu", "2500000");
    }

    // The callers switch to the business unit with chooseType(false) first, so that these fields
    // are the ones shown.
    void fillBisnisUnit()
    {
        type("colendingNamaPerusahaan", "PT Maju Jaya");
        type("colendingNamaPic", "Sari");
        find<Select>("colendingJabatanPic")->choose("Direktur");
        type("colendingEmailPic", "sari@maju.id");
        type("colendingNomorPonselPic", "0812345678");
        type("colendingNilaiBisnisUnit", "7000000");
    }

    // For a form that is ready to send. The answer arrives through the event loop, so the end of
    // loading is polled for; afterwards the log holds the requests of this submission. It doesn't
    // wait for the popup or for analytics, which the tests poll for themselves.
    void submit()
    {
        QVERIFY(!buttonDisabled());
        button()->click();
        QTRY_VERIFY(!m_screen->isLoading());
    }

    // A signature is requested ahead of the submission itself, so a count of 0 shows that the form
    // was stopped before anything was sent.
    int signatureRequests()
    {
        return backend().log().count("POST", "/auth/app-generate-signature");
    }

private Q_SLOTS:
    // Qt Test calls this after every data row, also after a failed one, so no window outlives its
    // row.
    void cleanup() { m_window.reset(); }

    void freshPage_data()
    {
        QTest::addColumn<ScreenFactory>("make");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("activeKey");
        QTest::newRow("with collateral")
            << dengan() << copy("colending.title") << "colending_dengan_jaminan";
        QTest::newRow("without collateral")
            << tanpa() << copy("colending.title_unsecured") << "colending_tanpa_jaminan";
    }
    void freshPage()
    {
        QFETCH(ScreenFactory, make);
        QFETCH(QString, title);
        QFETCH(QString, activeKey);
        open(make);
        QCOMPARE(m_screen->frame()->pageTitle(), title);
        // Both pages use the same drawer model; the active entry is what tells them apart.
        QCOMPARE(m_screen->frame()->drawerModelKey(), QStringLiteral("orvaneCoLending"));
        QCOMPARE(m_screen->frame()->drawer()->activeKey(), std::optional<QString>(activeKey));
        QVERIFY(find("colendingIndividuForm")->isVisible());
        QVERIFY(!find("colendingBisnisUnitForm")->isVisible());
        QVERIFY(buttonDisabled());
        // The two types are told apart by their texts.
        const OptionList types = CoLendingVM::getPeriodePembayaran();
        QVERIFY(types.at(0).value("value") != types.at(1).value("value"));
        chooseType(false);
        QVERIFY(!find("colendingIndividuForm")->isVisible());
        QVERIFY(find("colendingBisnisUnitForm")->isVisible());
    }

    // The two pages differ in the loan kind and the event; the type in the body's
    // keys and the borrower named in the event.
    void twins_data()
    {
        QTest::addColumn<ScreenFactory>("make");
        QTest::addColumn<bool>("individu");
        QTest::addColumn<QString>("jenisPinjaman");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("coLendingType");
        QTest::addColumn<QString>("borrowerType");
        // The page name, the loan kind and coLendingType follow the page alone, borrowerType
        // follows the applicant alone, and the event name combines the two. That makes four rows
        // for two pages with two applicant types.
        QTest::addColumn<QString>("pageName");
        // clang-format off
        QTest::newRow("with collateral, individual") << dengan() << true << "CLB"
            << "Submit Co-Lending Dengan Jaminan - Individu" << "Dengan Jaminan" << "Individu"
            << "Form Pengajuan Co-Lending Dengan Jaminan";
        QTest::newRow("with collateral, business unit") << dengan() << false << "CLB"
            << "Submit Co-Lending Dengan Jaminan - Badan Usaha" << "Dengan Jaminan" << "Badan Usaha"
            << "Form Pengajuan Co-Lending Dengan Jaminan";
        QTest::newRow("without collateral, individual") << tanpa() << true << "UC"
            << "Submit Co-Lending Tanpa Jaminan - Individu" << "Tanpa Jaminan" << "Individu"
            << "Form Pengajuan Co-Lending Tanpa Jaminan";
        QTest::newRow("without collateral, business unit") << tanpa() << false << "UC"
            << "Submit Co-Lending Tanpa Jaminan - Badan Usaha" << "Tanpa Jaminan" << "Badan Usaha"
            << "Form Pengajuan Co-Lending Tanpa Jaminan";
        // clang-format on
    }
    void twins()
    {
        QFETCH(ScreenFactory, make);
        QFETCH(bool, individu);
        QFETCH(QString, jenisPinjaman);
        QFETCH(QString, event);
        QFETCH(QString, coLendingType);
        QFETCH(QString, borrowerType);
        QFETCH(QString, pageName);
        open(make);
        if (individu) {
            fillIndividu();
        } else {
            chooseType(false);
            fillBisnisUnit();
        }
        // Complete and not sent yet: leaving it asks.
        QVERIFY(LinkageTest::unfinishedFlag());
        submit();
        // The path depends on the applicant type only. Both pages post to the same two paths, and
        // the loan kind in the body tells the backend which page it was.
        const QString path = individu ? "/colending/individu" : "/colending/bisnis_unit";
        const RecordedRequest sent = *backend().log().last("POST", path);
        QCOMPARE(sent.responseStatus, 200);
        const QJsonObject body = sent.json();
        QCOMPARE(body.value("jenisPinjaman").toString(), jenisPinjaman);
        const QStringList keys = individu ? QStringList{"namaLengkap",
                                                        "email",
                                                        "nomorPonsel",
                                                        "nilaiPengajuan",
                                                        "jenisPinjaman"}
                                          : QStringList{"namaPerusahaan",
                                                        "namaPic",
                                                        "jabatanPic",
                                                        "emailPic",
                                                        "nomorPonselPic",
                                                        "nilaiPengajuan",
                                                        "jenisPinjaman"};
        // The equal count together with the search below shows that the body has exactly these
        // keys, none missing and none extra.
        QCOMPARE(body.keys().size(), keys.size());
        // The order is read from the raw bytes because QJsonObject sorts its keys and so loses the
        // order in which they were sent.
        const QString order = QString::fromUtf8(sent.body);
        qsizetype at = -1;
        for (const QString &key : keys) {
            // The quotes keep a key from matching the start of a longer one, such as nomorPonsel
            // in nomorPonselPic. The first key of a compact body is found at 1, which is above the
            // starting -1. A missing key gives -1, which is never above the last position, so it
            // fails even in first place.
            const qsizetype next = order.indexOf('"' + key + '"');
            QVERIFY2(next > at, qPrintable(key));
            at = next;
        }
        // toInteger() gives 0 for a JSON text, so this also shows that the amount went out as a
        // number, without the thousands dots that the field displays.
        QCOMPARE(body.value("nilaiPengajuan").toInteger(), individu ? 2500000 : 7000000);
        if (!individu)
            QCOMPARE(body.value("jabatanPic").toString(), QStringLiteral("Direktur"));
        QCOMPARE(sent.hasHeader("app-id"), individu);

        // Analytics travel in requests of their own and may arrive after the submission has ended,
        // hence the polling.
        QTRY_COMPARE(LinkageTest::events(backend(), event).size(), 1);
        const QJsonObject properties = LinkageTest::events(backend(), event).first();
        QCOMPARE(properties.value("coLendingType").toString(), coLendingType);
        QCOMPARE(properties.value("borrowerType").toString(), borrowerType);
        QCOMPARE(properties.value("pageName").toString(), pageName);

        QTRY_VERIFY(find("popupConfirmSubmission"));
        // Sent: the form is finished, and its confirmation leads away unasked.
        QVERIFY(!LinkageTest::unfinishedFlag());
        QVERIFY(find<QLabel>("popupConfirmTitle")->text().contains("Co-Lending"));
        if (individu) {
            find<Button>("popupConfirmButton")->click();
        } else {
            // Escape does what the popup's cross does: it leads on to the landing page too.
            QWidget *popup = find("popupConfirmSubmission");
            // A real key press goes to the widget that has the focus, so the key is sent there if
            // it lies inside the popup, and otherwise to the popup itself.
            QWidget *focused = QApplication::focusWidget();
            QTest::keyClick(focused && popup->isAncestorOf(focused) ? focused : popup,
                            Qt::Key_Escape);
        }
        // The landing page takes the place of the form and is not stacked on it: one page in the
        // window and one entry in the history.
        QTRY_COMPARE(m_window->pageNames(), QStringList{ColendingSubmissionRoute::name()});
        QCOMPARE(AppNavigator::instance().history().size(), 1);
    }

    // A new pair before every submission, even with one stored; the business unit
    // goes without an app id right after an individual's request.
    void freshPairEverySubmission()
    {
        open();
        fillIndividu();
        submit();
        QCOMPARE(signatureRequests(), 1);
        // Copied now, because the second submission stores a new signature in the same place.
        const std::optional<QString> first = env().store().getCoLendingSignature();
        QVERIFY(first);
        // The result popup is closed without leaving the page, as a user cannot
        // type behind it.
        if (QWidget *open = m_window->layer->topDialog())
            m_window->layer->closeDialog(open);
        chooseType(false);
        fillBisnisUnit();
        submit();
        QCOMPARE(signatureRequests(), 2);
        const RecordedRequest sent = *backend().log().last("POST", "/colending/bisnis_unit");
        QCOMPARE(sent.responseStatus, 200);
        QVERIFY(!sent.hasHeader("app-id"));
        const std::optional<QString> second = env().store().getCoLendingSignature();
        // The header must hold the pair stored last, and the next check shows that this is not the
        // pair of the first submission.
        QCOMPARE(sent.header("tc-x-signature"), second->toUtf8());
        QVERIFY(*first != *second);
        // The filter matches part of a name, so it catches the individual's event and the business
        // unit's event alike: one for each submission.
        QTRY_COMPARE(LinkageTest::eventNames(backend()).filter("Submit Co-Lending").size(), 2);
    }

    void phoneAndEmailRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("error");
        // Put together from the same pieces as the message that the field shows for a value that
        // is too short.
        const QString minimum = copy("minimum") + " 8 " + copy("characters");
        QTest::newRow("seven digits") << "colendingNomorPonsel"
                                      << "0812345"
                                      << "0812345" << minimum;
        // Eight digits meet the minimum length, so the missing 0 at the front is the one rule
        // broken here.
        QTest::newRow("no leading 0") << "colendingNomorPonsel"
                                      << "81234567"
                                      << "81234567" << copy("phone_validation_text");
        // Twelve characters are typed and the two letters never enter the field. The ten digits
        // left satisfy both rules, so no error is expected.
        QTest::newRow("letters dropped") << "colendingNomorPonsel"
                                         << "08ab12345678"
                                         << "0812345678"
                                         << "";
        QTest::newRow("e-mail without a dot") << "colendingEmail"
                                              << "budi@contoh"
                                              << "budi@contoh" << copy("email_validation_text");
        QTest::newRow("e-mail with a dot") << "colendingEmail"
                                           << "budi@contoh.id"
                                           << "budi@contoh.id"
                                           << "";
    }
    void phoneAndEmailRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, error);
        open();
        // The error is read straight after the last key, with no submission: the rules are applied
        // while the user types.
        type(field, typed);
        QCOMPARE(text(field), shown);
        QCOMPARE(fieldError(field), error);
    }

    // The button waits for the amount; the amount then validates the whole form.
    void amountGatesTheButton()
    {
        open();
        fillIndividu(false);
        QVERIFY(buttonDisabled());
        // An incomplete form already counts as unfinished, although it can't be sent yet.
        QVERIFY(LinkageTest::unfinishedFlag());
        // The e-mail is emptied before the amount is typed, so the required message below can only
        // come from the amount validating the other fields too.
        m_screen->vm()->emailController()->clear();
        type("colendingNilaiIndividu", "1500000");
        // The field groups the digits in threes with dots while they are typed; tests that compare
        // its text have to expect the dots.
        QCOMPARE(text("colendingNilaiIndividu"), QStringLiteral("1.500.000"));
        QCOMPARE(fieldError("colendingEmail"), copy("required"));
        QVERIFY(buttonDisabled());
        type("colendingEmail", "budi@contoh.id");
        QVERIFY(!buttonDisabled());
        QVERIFY(LinkageTest::unfinishedFlag());
    }

    // Each form keeps its entries while the other is shown.
    void switchingKeepsBothForms()
    {
        open();
        type("colendingNamaLengkap", "Budi");
        chooseType(false);
        type("colendingNamaPerusahaan", "PT Maju");
        // Switched back and forth, so that each form is read after it has been hidden once.
        chooseType(true);
        QCOMPARE(text("colendingNamaLengkap"), QStringLiteral("Budi"));
        chooseType(false);
        QCOMPARE(text("colendingNamaPerusahaan"), QStringLiteral("PT Maju"));
    }

    // A switch leaves the button as it was; pressing it checks the empty business
    // form, shows its messages and sends nothing.
    void buttonKeptAfterSwitch()
    {
        open();
        fillIndividu();
        QVERIFY(!buttonDisabled());
        chooseType(false);
        QVERIFY(!buttonDisabled());
        // Clicked directly, and the messages are read without waiting: the check of the form is
        // done within the click itself.
        button()->click();
        QCOMPARE(fieldError("colendingNamaPerusahaan"), copy("required"));
        QCOMPARE(fieldError("colendingJabatanPic"), copy("required"));
        QCOMPARE(fieldError("colendingNilaiBisnisUnit"), copy("required"));
        QVERIFY(!m_screen->isLoading());
        QCOMPARE(signatureRequests(), 0);
        QCOMPARE(backend().log().count("POST", "/colending/bisnis_unit"), 0);
    }

    // An answer lost after the request left, or one that came unreadable, may
    // mean the partner took it: told as such ("maybe"), never as an outage
    // that invites sending it again.
    void failures_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("message"); // empty: the usual text; "maybe": may have arrived
        // The backend says clearly that it failed, so this is an ordinary error. The text sent
        // with it, x, is not shown; the user gets the usual message.
        QTest::newRow("500") << FailureSwitch::jsonError(500, "500", "x") << "";
        QTest::newRow("HTML") << FailureSwitch::htmlBody(200) << "maybe";
        QTest::newRow("dropped") << FailureSwitch::drop().always() << "maybe";
        // Well-formed JSON that reports success, but its payload is a text where the refusal below
        // has a number. It counts as unreadable, so the outcome is uncertain and not a success.
        QTest::newRow("payload a text")
            << FailureSwitch::cannedBody(200, R"({"success":true,"message":"ok","payload":"1"})")
            << "maybe";
        // The success field decides and not the status: a 201 with false is a refusal, and its
        // message is shown word for word.
        QTest::newRow("refused")
            << FailureSwitch::cannedBody(
                   201, R"({"success":false,"message":"Nasabah sudah terdaftar","payload":0})")
            << "Nasabah sudah terdaftar";
    }
    void failures()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, message);
        open();
        fillIndividu();
        // Only the submission path is switched. The signature request before it still succeeds, so
        // the failure hits the last step.
        backend().switches().set("POST", "/colending/individu", failure);
        submit();
        if (message == "maybe") {
            QTRY_VERIFY(find("maybeReceivedPopup"));
            QCOMPARE(find<QLabel>("maybeReceivedText")->text(),
                     copy("submission_maybe_received.message_partner"));
            QVERIFY(!find("globalErrorPopup"));
            // The dropped row goes on dropping, so an automatic second attempt would be logged
            // here as well. A count of 1 shows that there is none.
            QCOMPARE(backend().log().count("POST", "/colending/individu"), 1);
        } else {
            QTRY_VERIFY(find("globalErrorPopup"));
            // Counts over the whole window, because find() would not reveal that the same popup
            // had been opened twice.
            QCOMPARE(m_window->window->findChildren<QWidget *>("globalErrorPopup").size(), 1);
            QCOMPARE(find<QLabel>("globalErrorText")->text(),
                     message.isEmpty() ? copy("global_error.internal_server_error") : message);
        }
        QVERIFY(!find("popupConfirmSubmission"));
        // The event stands for a submission that was accepted, so no failure may produce it, not
        // even one that may have arrived.
        QVERIFY(
            LinkageTest::events(backend(), ColendingTwin::denganJaminan().eventIndividu).isEmpty());
        // The entries survive and the button stays enabled, so the user can decide to send again
        // without typing everything anew.
        QCOMPARE(text("colendingNamaLengkap"), QStringLiteral("Budi Santoso"));
        QVERIFY(!buttonDisabled());
    }

    // A double-click on the send button: its second click lands on the
    // outcome shown under it, which ignores clicks for as long as a
    // double-click takes, so the outcome stays to be read. One request left.
    void aDoubleClickLeavesTheOutcome_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("popup");
        QTest::newRow("answer lost") << FailureSwitch::drop().always() << "maybeReceivedPopup";
        QTest::newRow("refused")
            << FailureSwitch::cannedBody(
                   201, R"({"success":false,"message":"Nasabah sudah terdaftar","payload":0})")
            << "globalErrorPopup";
    }
    void aDoubleClickLeavesTheOutcome()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, popup);
        open();
        fillIndividu();
        backend().switches().set("POST", "/colending/individu", failure);
        // Taken over before the first click, so that the hold is ended by advance() below and not
        // by the time that the polling takes.
        ManualTimers timers;
        QWidget *root = m_window->window.get();
        // Computed while the button is still uncovered. The clicks go to the native window at this
        // point and not to the button, so Qt delivers each one to whatever lies on top there:
        // first the button, later what the popup has laid over it.
        const QPoint at = button()->mapTo(root, button()->rect().center());
        QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(find(popup));
        QTRY_VERIFY(!m_screen->isLoading());
        QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, at);
        // Lets anything that the second click may have queued run first; otherwise the popup could
        // look open only because its closing had not been handled yet.
        QCoreApplication::processEvents();
        QVERIFY(find(popup));
        QCOMPARE(backend().log().count("POST", "/colending/individu"), 1);
        // Past the moment a click closes it, as any click would.
        timers.advance(ClickHold::holdMs());
        // The two popups name their confirming button differently.
        auto *ok = find(popup)->findChild<QAbstractButton *>(
            popup == "maybeReceivedPopup" ? "popupConfirmButton" : "tPopupConfirmButton");
        QVERIFY(ok);
        QTest::mouseClick(
            root->windowHandle(), Qt::LeftButton, {}, ok->mapTo(root, ok->rect().center()));
        QTRY_VERIFY(!find(popup));
        QCOMPARE(text("colendingNamaLengkap"), QStringLiteral("Budi Santoso"));
    }

    // Clicks that follow "Ajukan" while its outcome appears, where the button
    // was (on the dimmed window beside the popup) and beside the popup: the
    // outcome stays to be read and no second request leaves, then or later;
    // Escape closes it and the form keeps what it held.
    void strayClicksLeaveTheOutcome_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::newRow("answer lost") << FailureSwitch::drop().always();
        QTest::newRow("refused") << FailureSwitch::cannedBody(
            201, R"({"success":false,"message":"Nasabah sudah terdaftar","payload":0})");
    }
    void strayClicksLeaveTheOutcome()
    {
        QFETCH(FailureSwitch, failure);
        open();
        fillIndividu();
        backend().switches().set("POST", "/colending/individu", failure);
        ManualTimers timers;
        QWidget *root = m_window->window.get();
        const QPoint at = button()->mapTo(root, button()->rect().center());
        QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(!m_screen->isLoading());
        QTRY_VERIFY(m_window->layer->topDialog());
        // A stray click that got through could delete the popup. The QPointer then reads null, and
        // the name is copied below so that a failure message can still tell which popup it was.
        const QPointer<QWidget> outcome = m_window->layer->topDialog();
        const QString name = outcome->objectName();
        // The condition that must hold throughout: exactly one submission in the log. It is handed
        // to clickThrough and checked again after the hold and after Escape.
        const auto once = [this] {
            return backend().log().count("POST", "/colending/individu") == 1;
        };
        // An empty result means that every stray click was ignored; any other text says what went
        // wrong and becomes part of the failure message.
        const QString went = StrayClicks::clickThrough(root, timers, at, once);
        QVERIFY2(went.isEmpty(), qPrintable(name + QLatin1Char(' ') + went));

        // Long after it appeared, a click where the button was reaches nothing.
        timers.advance(ClickHold::holdMs());
        QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QVERIFY(outcome && outcome->isVisible());
        QVERIFY(once());
        QTest::keyClick(outcome, Qt::Key_Escape);
        // Closing may either delete the popup or only hide it, and both count as closed.
        QTRY_VERIFY(!outcome || !outcome->isVisible());
        QCOMPARE(text("colendingNamaLengkap"), QStringLiteral("Budi Santoso"));
        QVERIFY(once());
    }

    void unreadableAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("comma") << ",";
        // Far above 9223372036854775807, the largest signed 64-bit number, so it has to be
        // reported as an error and must not be cut down to some other amount.
        QTest::newRow("beyond 64 bits") << "99999999999999999999";
    }
    void unreadableAmount()
    {
        QFETCH(QString, typed);
        open();
        // Everything except the amount is valid, so the amount alone keeps the button disabled.
        fillIndividu(false);
        type("colendingNilaiIndividu", typed);
        QCOMPARE(fieldError("colendingNilaiIndividu"), copy("number_validation_text"));
        QVERIFY(buttonDisabled());
        // The view model is called directly because the disabled button can't be pressed. It has
        // to refuse the amount by itself, before it asks for a signature.
        QCOMPARE(QCoro::waitFor(m_screen->vm()->submit()).kind, SubmissionOutcome::Kind::failed);
        QCOMPARE(signatureRequests(), 0);
        QCOMPARE(backend().log().count("POST", "/colending/individu"), 0);
    }

    void noAppId()
    {
        // prepare() has already signed in with the app ids stored, so the environment is reset and
        // the sign-in repeated without them.
        env().reset();
        LinkageTest::signIn(env(), false);
        open();
        fillIndividu();
        submit();
        // The individual's request needs an app id. Without one the submission ends with a toast,
        // ahead of the signature request, and the form can still be sent.
        QVERIFY(ToastHelper::current());
        QCOMPARE(signatureRequests(), 0);
        QCOMPARE(backend().log().count("POST", "/colending/individu"), 0);
        QVERIFY(!buttonDisabled());
    }

    // Refresh empties both forms and goes back to the individual's.
    void refreshResets()
    {
        open();
        fillIndividu();
        chooseType(false);
        fillBisnisUnit();
        m_screen->frame()->actionHeader()->refreshButton()->click();
        QVERIFY(m_screen->vm()->isIndividu());
        QVERIFY(find("colendingIndividuForm")->isVisible());
        // The radio group keeps its own choice beside the view model's, so both are checked for
        // having gone back.
        QCOMPARE(find<RadioButtonGroup>("colendingApplicantType")->chosenValue(),
                 std::optional<QString>(CoLendingVM::individuText()));
        QVERIFY(text("colendingNamaLengkap").isEmpty());
        // The business form is hidden by now, but its fields still exist and can be read, so a
        // value left behind would show up here.
        QVERIFY(text("colendingNilaiBisnisUnit").isEmpty());
        QVERIFY(!m_screen->vm()->jabatanPicNotifier()->value());
        QVERIFY(buttonDisabled());
    }
};

QTEST_MAIN(TestColendingForms)
#include "tst_colending_forms.moc"
