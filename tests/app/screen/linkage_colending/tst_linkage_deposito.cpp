#include "app/components/global/app_drawer.h"
#include "app/components/global/global_action_header.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_currency.h"
#include "app/components/shared/popup/click_hold.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/screen/linkage_colending/linkage_deposito_screen.h"
#include "app/screen/linkage_colending/linkage_deposito_vm.h"
#include "app/widgets/button.h"
#include "linkage_test_fixture.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/client_replies.h"
#include "support/manual_timers.h"
#include "support/settle.h"
#include "support/stray_clicks.h"
#include "support/test_support.h"
#include "utils/optional_text_notifier.h"
#include "utils/picked_file_notifier.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

class TestLinkageDeposito : public BackendTestCase
{
    Q_OBJECT

private:
    QTemporaryDir m_files;
    AnsweringOpenChooser m_chooser;
    std::unique_ptr<SignedInWindow> m_window;
    QPointer<LinkageDepositoScreen> m_screen;

    void prepare() override
    {
        LinkageTest::signIn(env());
        ContextManager::resetForTests();
        FileChooser::install(&m_chooser);
    }

    void open()
    {
        m_window.reset();
        m_window = std::make_unique<SignedInWindow>();
        m_screen = new LinkageDepositoScreen;
        QVERIFY(m_window->show(m_screen));
    }

    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return m_window->find<T>(name);
    }

    Button *button() const { return find<Button>("linkageDepositoSubmit"); }
    bool buttonDisabled() const { return button()->params().isDisabled; }
    void type(const QString &field, const QString &text)
    {
        LinkageTest::type(find<TextFieldBase>(field), text);
    }
    QString text(const QString &field) const
    {
        return find<TextFieldBase>(field)->controller()->text();
    }
    QString fieldError(const QString &name) const
    {
        auto *field = find<FormFieldWidget>(name);
        return field && field->errorText() ? *field->errorText() : QString();
    }
    static QString copy(const char *key)
    {
        ComponentEnv::init();
        return ComponentEnv::copy(key);
    }

    void pick(const QString &fileName, qint64 size = 2048)
    {
        m_chooser.answer = {LinkageTest::writeFile(m_files, fileName, size)};
        find<FilePickerComponent>("linkageDepositoSurat")->pickFile();
        QCoreApplication::processEvents();
    }

    void fill(bool withAccountName = true)
    {
        QTRY_VERIFY(!m_screen->vm()->bankList().isEmpty());
        type("linkageDepositoNominal", "1500000");
        type("linkageDepositoDetailPenggunaan", "Modal kerja UMKM");
        find<Select>("linkageDepositoBank")->choose("BANK BNI");
        type("linkageDepositoNoRekening", "0123456789");
        if (withAccountName)
            type("linkageDepositoNamaRekening", "BPR Sumber Rejeki");
    }

    // Presses the button and waits for the submission to end.
    void submit()
    {
        QVERIFY(!buttonDisabled());
        button()->click();
        QTRY_VERIFY(!m_screen->isLoading());
    }

    int signatureRequests() const
    {
        return const_cast<TestLinkageDeposito *>(this)->backend().log().count(
            "POST", "/auth/app-generate-signature");
    }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        FileChooser::install(nullptr);
    }

    // The frame, the bank names as options (never the bank codes), the button off.
    void freshPage()
    {
        ContextManager::setCustomContext(true);
        open();
        QVERIFY(!LinkageTest::unfinishedFlag());
        QVERIFY(buttonDisabled());
        GlobalLayout *frame = m_screen->frame();
        QCOMPARE(frame->pageTitle(), copy("linkage_deposito_title"));
        QCOMPARE(frame->drawerModelKey(), QStringLiteral("orvaneLinkage"));
        QCOMPARE(frame->drawer()->activeKey(), std::optional<QString>("linkage_deposito"));
        QTRY_COMPARE(m_screen->vm()->bankList().size(), 5);
        const auto *bank = find<Select>("linkageDepositoBank");
        for (const auto &option : bank->params().items)
            QCOMPARE(option.value("value"), option.value("name"));
        QCOMPARE(bank->params().items.first().value("value"), QStringLiteral("BANK BRI"));
        QCOMPARE(backend().log().count("GET", "/mastercode/bank"), 1);
    }

    // Digits are grouped as typed; letters do not get in.
    void typing()
    {
        open();
        type("linkageDepositoNominal", "1500000");
        QCOMPARE(text("linkageDepositoNominal"), QStringLiteral("1.500.000"));
        type("linkageDepositoNominal", "ab");
        QCOMPARE(text("linkageDepositoNominal"), QStringLiteral("1.500.000"));
        type("linkageDepositoNoRekening", "01a2b3");
        QCOMPARE(text("linkageDepositoNoRekening"), QStringLiteral("0123"));
    }

    // Until the account name holds text the button stays off; from then on every
    // change validates the whole form. The unfinished flag stays up while
    // anything is typed, complete or not: the complete form is the one a user
    // least wants to lose.
    void buttonFollowsTheForm()
    {
        open();
        fill(false);
        QVERIFY(buttonDisabled());
        QVERIFY(LinkageTest::unfinishedFlag());
        QVERIFY(fieldError("linkageDepositoNominal").isEmpty());
        type("linkageDepositoNamaRekening", "B");
        QVERIFY(!buttonDisabled());
        QVERIFY(LinkageTest::unfinishedFlag());

        m_screen->vm()->detailPenggunaanController()->clear();
        QVERIFY(buttonDisabled());
        QVERIFY(LinkageTest::unfinishedFlag());
        QCOMPARE(fieldError("linkageDepositoDetailPenggunaan"), copy("required"));
        // An account name typed into an otherwise empty form shows every message.
        m_screen->vm()->reset();
        type("linkageDepositoNamaRekening", "B");
        QCOMPARE(fieldError("linkageDepositoNominal"), copy("required"));
        QCOMPARE(fieldError("linkageDepositoBank"), copy("required"));
        QCOMPARE(fieldError("linkageDepositoNoRekening"), copy("required"));
        QVERIFY(buttonDisabled());
    }

    // A letter is checked by its extension alone, with exact case; a refused one
    // drops the letter held before.
    void letter()
    {
        open();
        pick("surat.pdf", 40 * 1024 * 1024);
        auto *picker = find<FilePickerComponent>("linkageDepositoSurat");
        QVERIFY(!picker->error());
        QCOMPARE(m_screen->vm()->suratFile()->value()->fileName, QStringLiteral("surat.pdf"));
        pick("surat.PDF");
        QCOMPARE(picker->error().value_or(QString()), QStringLiteral("Invalid file format"));
        QVERIFY(!m_screen->vm()->suratFile()->value());
    }

    // The whole path: a letter sent from disk under its base name, the bank's name,
    // the amount as digits; the confirmation, the event and the way back home.
    void submissionWithLetter()
    {
        open();
        fill();
        pick("Surat Deposito.pdf", 200 * 1024);
        submit();
        const RecordedRequest sent = *backend().log().last("POST", "/linkage/deposit");
        QCOMPARE(sent.parts.size(), 6);
        QCOMPARE(sent.part("nominal")->content, QByteArray("1500000"));
        QCOMPARE(sent.part("detailPenggunaan")->content, QByteArray("Modal kerja UMKM"));
        QCOMPARE(sent.part("namaBank")->content, QByteArray("BANK BNI"));
        QCOMPARE(sent.part("namaRekeningBank")->content, QByteArray("BPR Sumber Rejeki"));
        QCOMPARE(sent.part("noRekeningBank")->content, QByteArray("0123456789"));
        QCOMPARE(sent.part("file")->fileName, QStringLiteral("Surat Deposito.pdf"));
        QCOMPARE(sent.part("file")->size, 200 * 1024);
        QCOMPARE(sent.responseStatus, 200);

        QTRY_VERIFY(find("popupConfirmSubmission"));
        QVERIFY(find<QLabel>("popupConfirmTitle")->text().contains("Deposito Linkage"));
        QTRY_COMPARE(LinkageTest::events(backend(), LinkageDepositoVM::kEventName).size(), 1);
        const QJsonObject event =
            LinkageTest::events(backend(), LinkageDepositoVM::kEventName).first();
        QCOMPARE(event.value("linkageType").toString(), QStringLiteral("Deposito"));
        QCOMPARE(event.value("bankName").toString(), QStringLiteral("BANK BNI"));
        QCOMPARE(event.value("pageName").toString(), LinkageDepositoVM::kPageName);
        // The form keeps its values behind the confirmation.
        QCOMPARE(text("linkageDepositoNominal"), QStringLiteral("1.500.000"));

        find<Button>("popupConfirmButton")->click();
        QTRY_COMPARE(m_window->pageNames(), QStringList{LinkageSubmissionRoute::name()});
        QCOMPARE(AppNavigator::instance().history().size(), 1);
    }

    // No letter: the five text parts only. The first submission asks for the
    // linkage pair and stores it; the next reuses it.
    void signatureIsAskedOnce()
    {
        open();
        fill();
        submit();
        QCOMPARE(backend().log().last("POST", "/linkage/deposit")->parts.size(), 5);
        QCOMPARE(signatureRequests(), 1);
        QVERIFY(env().store().getLinkageSignature());
        QVERIFY(env().store().getLinkageToken());
        open();
        fill();
        submit();
        QCOMPARE(backend().log().count("POST", "/linkage/deposit"), 2);
        QCOMPARE(backend().log().last("POST", "/linkage/deposit")->responseStatus, 200);
        QCOMPARE(signatureRequests(), 1);
        QTRY_COMPARE(LinkageTest::events(backend(), LinkageDepositoVM::kEventName).size(), 2);
    }

    // However it fails, one error popup, no confirmation, no event, the form kept
    // and the button usable again. A refusal (success false) shows the backend's reason.
    void failures_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        // Of the popup; empty: the usual text; "maybe": may have arrived (an
        // answer lost after the request left, or unreadable, is no outage).
        QTest::addColumn<QString>("message");
        QTest::newRow("500") << FailureSwitch::jsonError(500, "500", "x") << "";
        QTest::newRow("HTML") << FailureSwitch::htmlBody(200) << "maybe";
        QTest::newRow("dropped") << FailureSwitch::drop().always() << "maybe";
        // A refusal without a body to read is still no outage ("@": a text key).
        QTest::newRow("413 from a proxy") << FailureSwitch::htmlBody(413) << "@refusal.too_large";
        QTest::newRow("no payload")
            << FailureSwitch::cannedBody(200, R"({"success":true,"message":"ok"})") << "maybe";
        QTest::newRow("refused")
            << FailureSwitch::cannedBody(
                   200, R"({"success":false,"message":"Kuota deposito habis","payload":0})")
            << "Kuota deposito habis";
        QTest::newRow("refused with 201")
            << FailureSwitch::cannedBody(201, R"({"success":false,"message":"","payload":0})")
            << "";
    }
    void failures()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, message);
        if (message.startsWith(u'@'))
            message = AppCopy::instance().tr(message.mid(1));
        open();
        fill();
        backend().switches().set("POST", "/linkage/deposit", failure);
        submit();
        if (message == "maybe") {
            QTRY_VERIFY(find("maybeReceivedPopup"));
            QCOMPARE(find<QLabel>("maybeReceivedText")->text(),
                     copy("submission_maybe_received.message_partner"));
            QVERIFY(!find("globalErrorPopup"));
            QCOMPARE(backend().log().count("POST", "/linkage/deposit"), 1);
        } else {
            QTRY_VERIFY(find("globalErrorPopup"));
            QCOMPARE(m_window->window->findChildren<QWidget *>("globalErrorPopup").size(), 1);
            QCOMPARE(find<QLabel>("globalErrorText")->text(),
                     message.isEmpty() ? copy("global_error.internal_server_error") : message);
        }
        QVERIFY(!find("popupConfirmSubmission"));
        QVERIFY(LinkageTest::events(backend(), LinkageDepositoVM::kEventName).isEmpty());
        QCOMPARE(text("linkageDepositoNamaRekening"), QStringLiteral("BPR Sumber Rejeki"));
        QVERIFY(!buttonDisabled());
        QVERIFY(!button()->params().isLoading);
    }

    // Clicks that follow "Ajukan Deposito" while its outcome appears, where
    // the button was and beside the popup: the outcome stays to be read and no
    // second request leaves, then or later; Escape closes it and the form
    // keeps what it held.
    void strayClicksLeaveTheOutcome_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::newRow("answer lost") << FailureSwitch::drop().always();
        QTest::newRow("refused") << FailureSwitch::cannedBody(
            200, R"({"success":false,"message":"Kuota deposito habis","payload":0})");
    }
    void strayClicksLeaveTheOutcome()
    {
        QFETCH(FailureSwitch, failure);
        open();
        fill();
        backend().switches().set("POST", "/linkage/deposit", failure);
        ManualTimers timers;
        QWidget *root = m_window->window.get();
        QTRY_VERIFY(!buttonDisabled());
        // In view, where a user clicks it.
        for (QWidget *w = button(); w; w = w->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
                scroll->ensureWidgetVisible(button());
                break;
            }
        }
        const QPoint at = button()->mapTo(root, button()->rect().center());
        QVERIFY(root->rect().contains(at));
        QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(!m_screen->isLoading());
        QTRY_VERIFY(m_window->layer->topDialog());
        const QPointer<QWidget> outcome = m_window->layer->topDialog();
        const QString name = outcome->objectName();
        const auto once = [this] { return backend().log().count("POST", "/linkage/deposit") == 1; };
        const QString went = StrayClicks::clickThrough(root, timers, at, once);
        QVERIFY2(went.isEmpty(), qPrintable(name + QLatin1Char(' ') + went));

        timers.advance(ClickHold::holdMs());
        QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QVERIFY(outcome && outcome->isVisible());
        QVERIFY(once());
        QTest::keyClick(outcome, Qt::Key_Escape);
        QTRY_VERIFY(!outcome || !outcome->isVisible());
        QCOMPARE(text("linkageDepositoNamaRekening"), QStringLiteral("BPR Sumber Rejeki"));
        QVERIFY(once());
    }

    // A request that gets no answer: the button's spinner stays up, second by
    // second, until the failure is told (it may have arrived: it had left);
    // never a disabled button without a word. The deposit was sent once.
    void noAnswerKeepsTheWaitVisible()
    {
        open();
        fill();
        ManualTimers timers;
        backend().switches().set("POST", "/linkage/deposit", FailureSwitch::noAnswer(8000));
        button()->click();
        QTRY_VERIFY(backend().log().count("POST", "/linkage/deposit") == 1);
        int toldAt = -1;
        for (int second = 1; second <= 120 && toldAt < 0; ++second) {
            timers.advance(1000);
            // Real time only for the loopback's failure to reach the client.
            QTest::qWait(5);
            if (find("maybeReceivedPopup")) {
                toldAt = second;
                break;
            }
            QVERIFY2(m_screen->isLoading() && button()->params().isLoading,
                     qPrintable(QStringLiteral("no spinner and no word at %1 s").arg(second)));
        }
        if (toldAt < 0)
            QTRY_VERIFY_WITH_TIMEOUT(find("maybeReceivedPopup"), 10000);
        QVERIFY(!button()->params().isLoading);
        QCOMPARE(backend().log().count("POST", "/linkage/deposit"), 1);
        QCOMPARE(text("linkageDepositoNamaRekening"), QStringLiteral("BPR Sumber Rejeki"));
    }

    // An amount that reads as no whole number is refused by the field; nothing is sent.
    void unreadableAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("comma") << ",";
        QTest::newRow("dot") << ".";
        QTest::newRow("dots and commas") << ".,.";
        QTest::newRow("beyond 64 bits") << "99999999999999999999";
    }
    void unreadableAmounts()
    {
        QFETCH(QString, typed);
        open();
        fill();
        m_screen->vm()->nominalController()->clear();
        type("linkageDepositoNominal", typed);
        // Grouping stops where the digits stop making a 64-bit amount.
        QCOMPARE(text("linkageDepositoNominal").remove('.'), QString(typed).remove('.'));
        QCOMPARE(fieldError("linkageDepositoNominal"), copy("number_validation_text"));
        QVERIFY(buttonDisabled());
        // Not even a forced call sends it.
        QCOMPARE(QCoro::waitFor(m_screen->vm()->submit()).kind, SubmissionOutcome::Kind::failed);
        QCOMPARE(backend().log().count("POST", "/linkage/deposit"), 0);
    }

    // Without credentials nothing is sent: a notice, and the button usable again.
    void noCredentials_data()
    {
        QTest::addColumn<bool>("appIdStored");
        QTest::newRow("no app id") << false;
        QTest::newRow("no pair in the reply") << true;
    }
    void noCredentials()
    {
        QFETCH(bool, appIdStored);
        if (!appIdStored) {
            env().reset();
            LinkageTest::signIn(env(), false);
        } else
            backend().switches().set(
                "POST",
                "/auth/app-generate-signature",
                FailureSwitch::cannedBody(200, R"({"responseCode":"200","responseMessage":"ok"})"));
        open();
        fill();
        submit();
        QCOMPARE(backend().log().count("POST", "/linkage/deposit"), 0);
        QCOMPARE(signatureRequests(), appIdStored ? 1 : 0);
        QVERIFY(ToastHelper::current());
        QVERIFY(!find("globalErrorPopup"));
        QVERIFY(!buttonDisabled());
    }

    void bankListFails()
    {
        backend().switches().set("GET", "/mastercode/bank", FailureSwitch::htmlBody(500));
        TestSupport::LogCapture replies;
        open();
        QTRY_COMPARE(backend().log().count("GET", "/mastercode/bank"), 1);
        // The failed list has been read and handled.
        QTRY_VERIFY(ClientReplies::allRead(replies.lines(), 1));
        Settle::events();
        QVERIFY(find<Select>("linkageDepositoBank")->params().items.isEmpty());
        QVERIFY(!find<Select>("linkageDepositoBank")->canOpen());
        // The form says the banks did not come, and asks for them again on request.
        QTRY_VERIFY(find("depositoBankListFailure"));
        QCOMPARE(find<QLabel>("depositoBankListFailureText")->text(),
                 AppCopy::instance().tr("load_failed.server").replace("{status}", "500"));
        find<QAbstractButton>("depositoBankListFailureRetry")->click();
        QTRY_COMPARE(backend().log().count("GET", "/mastercode/bank"), 2);
        QTRY_VERIFY(!find<Select>("linkageDepositoBank")->params().items.isEmpty());
        QTRY_VERIFY(!find("depositoBankListFailure"));
    }

    void letterVanished()
    {
        open();
        fill();
        pick("surat.pdf");
        QVERIFY(QFile::remove(m_files.filePath("surat.pdf")));
        submit();
        QTRY_VERIFY(find("globalErrorPopup"));
        QCOMPARE(backend().log().count("POST", "/linkage/deposit"), 0);
        QCOMPARE(m_screen->vm()->suratFile()->value()->fileName, QStringLiteral("surat.pdf"));
        QVERIFY(!buttonDisabled());
    }

    // The page goes while its request runs: the answer finds nothing to touch.
    void pageClosedDuringSubmission()
    {
        open();
        fill();
        backend().switches().set("POST", "/linkage/deposit", FailureSwitch::delay(200));
        TestSupport::LogCapture replies;
        button()->click();
        QVERIFY(m_screen->isLoading());
        delete m_screen;
        QTRY_COMPARE(backend().log().count("POST", "/linkage/deposit"), 1);
        QTRY_VERIFY(backend().log().last("POST", "/linkage/deposit")->responseStatus != 0);
        // The answer has been read, with nobody left to show it.
        QTRY_VERIFY(ClientReplies::allRead(replies.lines(), 1));
        Settle::events();
        QVERIFY(!find("popupConfirmSubmission"));
        QVERIFY(!find("globalErrorPopup"));
    }

    // The frame's refresh empties the form and the letter; the banks stay.
    void refreshResets()
    {
        open();
        fill();
        pick("surat.png");
        m_screen->frame()->actionHeader()->refreshButton()->click();
        QVERIFY(text("linkageDepositoNominal").isEmpty());
        QVERIFY(!m_screen->vm()->suratFile()->value());
        QVERIFY(!m_screen->vm()->selectedBank()->value());
        QVERIFY(m_screen->vm()->depositoData().isEmpty());
        QVERIFY(buttonDisabled());
        QCOMPARE(m_screen->vm()->bankList().size(), 5);
    }
};

QTEST_MAIN(TestLinkageDeposito)
#include "tst_linkage_deposito.moc"
