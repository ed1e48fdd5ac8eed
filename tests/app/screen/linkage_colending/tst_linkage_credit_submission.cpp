#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_consent_letter.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_main_screen.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_vm.h"
#include "app/widgets/button.h"
#include "linkage_test_fixture.h"
#include "support/client_replies.h"
#include "support/settle.h"
#include "support/test_support.h"
#include "system/services/service_credentials.h"
#include "utils/optional_text_notifier.h"

#include <QLabel>
#include <QTest>

class TestLinkageCreditSubmission : public BackendTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<SignedInWindow> m_window;
    QPointer<LinkageCreditMainScreen> m_screen;
    QPointer<LinkageCreditConsentLetter> m_letter;

    void prepare() override
    {
        LinkageTest::signIn(env());
        ContextManager::resetForTests();
    }

    LinkageCreditVm *vm() const { return m_screen->creditVm(); }

    void open()
    {
        m_window.reset();
        m_window = std::make_unique<SignedInWindow>();
        m_screen = new LinkageCreditMainScreen;
        QVERIFY(m_window->show(m_screen));
        AppNavigator::instance().push(LinkageSubmissionRoute());
        AppNavigator::instance().push(LinkageCreditMainRoute());
    }

    // The application as a user would have filled the four steps.
    void fill(bool withLegalForm = true)
    {
        const auto text = [this](const char *key, const QString &value) {
            vm()->text(QLatin1String(key))->setText(value);
        };
        const auto choose = [this](const char *key, const QString &value) {
            vm()->selection(QLatin1String(key))->setValue(value);
        };
        text("dataPemohonBadan.namaBadan", "CV Sumber Rejeki");
        text("dataPemohonBadan.noIdentitasBadanUsaha", "01.234.567.8-901.000");
        if (withLegalForm)
            choose("dataPemohonBadan.jenisBadan", "CV");
        text("dataPemohonBadan.pendapatanPerBulan", "200.000.000");
        text("dataPemilikPengurusBadanUsaha.namaSesuaiIdentitasPemilik", "Budi Santoso");
        text("dataPemilikPengurusBadanUsaha.tanggalLahirPemilik", "1980-07-15");
        choose("dataPermohonanKredit.jenisPermohonanKredit", "Modal Kerja");
        text("dataPermohonanKredit.jumlahPermohonanKredit", "500.000.000");
        choose("dataPermohonanKredit.jangkaWaktuKreditBulan", "24");
        choose("dataAgunan.agunan", "Tanah dan Bangunan");
        choose("dataPenjamin.tipePenjamin", "Individu");
        text("dataPenjamin.individu.nik", "3374010101900001");
    }

    void openLetter()
    {
        m_letter = LinkageCreditConsentLetter::open(m_screen, vm());
        QVERIFY(m_letter);
        QTRY_VERIFY(m_letter->isVisible());
    }

    void tick() { QTest::mouseClick(m_letter->declaration()->box(), Qt::LeftButton); }
    bool ticked() const { return m_letter->declaration()->isChecked(); }
    Button *send() const { return m_letter->sendButton(); }

    // Presses send and waits until the request has gone out.
    void sendAndWait(int requestsBefore = 0)
    {
        QVERIFY(!send()->params().isDisabled);
        send()->click();
        QTRY_COMPARE(backend().log().count("POST", "/linkage/kredit"), requestsBefore + 1);
    }

    // A tap on the dimmed window beside the top dialog.
    void tapOutside()
    {
        const QList<QWidget *> barriers =
            m_window->layer->findChildren<QWidget *>(QStringLiteral("modalBarrier"));
        QVERIFY(!barriers.isEmpty());
        QTest::mouseClick(barriers.last(), Qt::LeftButton, {}, QPoint(3, 3));
    }

    int signatureRequests()
    {
        return backend().log().count("POST", "/auth/app-generate-signature");
    }

    int popups(const char *name) const
    {
        return int(m_window->window->findChildren<QWidget *>(QLatin1String(name)).size());
    }

    static QString copy(const char *key)
    {
        ComponentEnv::init();
        return ComponentEnv::copy(key);
    }

private Q_SLOTS:
    void cleanup() { m_window.reset(); }

    // Send follows the declaration; an unticked send is not even tried.
    void sendFollowsTheDeclaration()
    {
        open();
        openLetter();
        QVERIFY(m_letter->isSendDisabled());
        QVERIFY(send()->params().isDisabled);
        QCOMPARE(send()->params().label, copy("continue"));
        QCOMPARE(m_letter->backButton()->params().label, copy("back"));
        TestSupport::LogCapture replies;
        send()->click();
        // What the press set off has run, and a request it sent has its reply.
        Settle::events();
        QTRY_VERIFY(ClientReplies::allRead(replies.lines()));
        QCOMPARE(backend().log().count("POST", "/linkage/kredit"), 0);
        tick();
        QVERIFY(ticked());
        QVERIFY(!send()->params().isDisabled);
        QTest::mouseClick(m_letter->declaration()->caption(), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(!ticked());
        QVERIFY(send()->params().isDisabled);
    }

    // Back, and a tap beside the letter, close it and leave the form as it was.
    void closingKeepsTheForm()
    {
        open();
        fill();
        const QByteArray before = vm()->toJson().toJson();
        openLetter();
        tick();
        m_letter->backButton()->click();
        QTRY_VERIFY(!m_letter);
        openLetter();
        tapOutside();
        QTRY_VERIFY(!m_letter);
        QCOMPARE(vm()->toJson().toJson(), before);
        QCOMPARE(backend().log().count("POST", "/linkage/kredit"), 0);
    }

    // The whole path: one signature request only when the pair is missing, the
    // request as the form's body with the linkage headers and the bearer, the
    // substitute's 201 taken as acceptance, the event, and OK leaving the
    // landing alone in the history.
    void accepted_data()
    {
        QTest::addColumn<bool>("pairStored");
        QTest::addColumn<bool>("withLegalForm");
        QTest::addColumn<QString>("borrowerType");
        QTest::newRow("pair missing, legal form") << false << true << "CV";
        QTest::newRow("pair stored, no legal form") << true << false << "N/A";
    }
    void accepted()
    {
        QFETCH(bool, pairStored);
        QFETCH(bool, withLegalForm);
        QFETCH(QString, borrowerType);
        if (pairStored) {
            CredentialRequest request(CredentialService::linkage);
            request.askBy = CredentialRequest::AskBy::appId;
            QVERIFY(QCoro::waitFor(ServiceCredentialStep::obtain(request)));
        }
        const int asksBefore = signatureRequests();
        open();
        fill(withLegalForm);
        openLetter();
        tick();
        sendAndWait();
        QTRY_VERIFY(m_window->find("popupConfirmSubmission"));
        QCOMPARE(signatureRequests(), pairStored ? asksBefore : asksBefore + 1);
        const std::optional<QString> signature = env().store().getLinkageSignature();
        const std::optional<QString> token = env().store().getLinkageToken();
        QVERIFY(signature && token);

        const RecordedRequest sent = *backend().log().last("POST", "/linkage/kredit");
        QCOMPARE(sent.responseStatus, 201);
        QCOMPARE(sent.body, vm()->toJson().toJson());
        QCOMPARE(sent.header("tc-x-signature"), signature->toUtf8());
        QCOMPARE(sent.header("tc-x-token"), token->toUtf8());
        QCOMPARE(sent.header("app-id"),
                 env().store().getAppIdByCode(QStringLiteral("LINKAGE")).value_or("-").toUtf8());
        QVERIFY(!sent.bearerToken().isEmpty());

        QTRY_VERIFY(m_window->find("popupConfirmSubmission"));
        QTRY_VERIFY(!m_letter);
        QVERIFY(m_window->find<QLabel>("popupConfirmTitle")->text().contains("Kredit Linkage"));
        QTRY_COMPARE(LinkageTest::events(backend(), LinkageCreditVm::kEventName).size(), 1);
        const QJsonObject event =
            LinkageTest::events(backend(), LinkageCreditVm::kEventName).first();
        QCOMPARE(event.value("linkageType").toString(), QStringLiteral("Kredit"));
        QCOMPARE(event.value("borrowerType").toString(), borrowerType);
        QCOMPARE(event.value("pageName").toString(), LinkageCreditVm::kPageName);

        m_window->find<Button>("popupConfirmButton")->click();
        QTRY_COMPARE(m_window->pageNames(), QStringList{LinkageSubmissionRoute::name()});
        QCOMPARE(AppNavigator::instance().history().size(), 1);
    }

    // An accepted application is finished: the wizard asks nothing before it
    // is left, and a second send of the same form, however it is reached,
    // makes no second request and says again that it went.
    void acceptedIsNeverSentTwice()
    {
        open();
        fill();
        ContextManager::setCustomContext(true);
        openLetter();
        tick();
        sendAndWait();
        QTRY_VERIFY(m_window->find("popupConfirmSubmission"));
        QVERIFY(!ContextManager::getCustomContext()->value);
        QVERIFY(vm()->isSent());
        m_window->layer->closeDialog(m_window->layer->topDialog());
        QTRY_VERIFY(!m_window->find("popupConfirmSubmission"));

        // Typing into the sent form does not make it unsent.
        vm()->text(QStringLiteral("dataPemohonBadan.namaBadan"))
            ->setText(QStringLiteral("CV Lain"));
        Settle::events();
        QVERIFY(!ContextManager::getCustomContext()->value);
        openLetter();
        tick();
        send()->click();
        QTRY_VERIFY(m_window->find("popupConfirmSubmission"));
        Settle::events();
        QCOMPARE(backend().log().count("POST", "/linkage/kredit"), 1);
        QTRY_COMPARE(LinkageTest::events(backend(), LinkageCreditVm::kEventName).size(), 1);

        // A refresh empties it for a new application, which may go.
        vm()->reset();
        QVERIFY(!vm()->isSent());
    }

    // A readable 200 is an acceptance as much as the substitute's 201.
    void acceptedWith200()
    {
        open();
        fill();
        openLetter();
        tick();
        backend().switches().set(
            "POST",
            "/linkage/kredit",
            FailureSwitch::cannedBody(200, R"({"success":true,"message":"ok","payload":12})"));
        sendAndWait();
        QTRY_VERIFY(m_window->find("popupConfirmSubmission"));
        QTRY_VERIFY(!m_letter);
        QTRY_COMPARE(LinkageTest::events(backend(), LinkageCreditVm::kEventName).size(), 1);
    }

    // However it fails, and a refusal is a failure: exactly one error popup (with
    // the partner bank's reason when it gave one), no confirmation, no event, the
    // letter open and ticked; once the popup is closed the user may send again.
    void failures_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        // Of the popup; empty: the usual text; "maybe": it may have arrived.
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("noNamaBadan"); // the substitute refuses it by itself
        const auto canned = [](int status, const char *body) {
            return FailureSwitch::cannedBody(status, QByteArray(body));
        };
        QTest::newRow("500") << FailureSwitch::jsonError(500, "500", "x") << "" << false;
        QTest::newRow("500 empty") << FailureSwitch::withStatus(500) << "" << false;
        // An answer lost after the request left, or one that came unreadable:
        // the partner may have taken it, so no outage that invites a resend.
        const QString maybe = QStringLiteral("maybe");
        QTest::newRow("not JSON") << FailureSwitch::htmlBody(200) << maybe << false;
        QTest::newRow("truncated JSON") << FailureSwitch::malformedBody(201) << maybe << false;
        QTest::newRow("dropped") << FailureSwitch::drop().always() << maybe << false;
        QTest::newRow("empty 201") << canned(201, "") << maybe << false;
        QTest::newRow("no payload")
            << canned(200, R"({"success":true,"message":"ok"})") << maybe << false;
        QTest::newRow("payload a text")
            << canned(201, R"({"success":true,"message":"ok","payload":"12"})") << maybe << false;
        QTest::newRow("refused 200")
            << canned(200, R"({"success":false,"message":"Plafon linkage habis","payload":0})")
            << "Plafon linkage habis" << false;
        QTest::newRow("refused 201 without a reason")
            << canned(201, R"({"success":false,"message":"","payload":0})") << "" << false;
        QTest::newRow("refused by the substitute")
            << FailureSwitch::delay(0) << "Nama badan usaha dan jumlah permohonan wajib diisi"
            << true;
    }
    void failures()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, message);
        QFETCH(bool, noNamaBadan);
        open();
        fill();
        if (noNamaBadan)
            vm()->text(QStringLiteral("dataPemohonBadan.namaBadan"))->clear();
        backend().switches().set("POST", "/linkage/kredit", failure);
        openLetter();
        tick();
        TestSupport::LogCapture replies;
        sendAndWait();
        const bool maybe = message == QLatin1String("maybe");
        const QString popup =
            maybe ? QStringLiteral("maybeReceivedPopup") : QStringLiteral("globalErrorPopup");
        QTRY_VERIFY(m_window->find(popup));
        // Every reply has been read and handled: a second popup would be up.
        QTRY_VERIFY(ClientReplies::allRead(replies.lines()));
        Settle::events();
        QCOMPARE(popups(qPrintable(popup)), 1);
        if (maybe) {
            QCOMPARE(m_window->find<QLabel>("maybeReceivedText")->text(),
                     copy("submission_maybe_received.message_partner"));
            QCOMPARE(popups("globalErrorPopup"), 0);
            QCOMPARE(backend().log().count("POST", "/linkage/kredit"), 1);
        } else {
            QCOMPARE(m_window->find<QLabel>("globalErrorText")->text(),
                     message.isEmpty() ? copy("global_error.internal_server_error") : message);
        }
        QVERIFY(!m_window->find("popupConfirmSubmission"));
        QVERIFY(m_letter);
        QVERIFY(ticked());
        QVERIFY(LinkageTest::events(backend(), LinkageCreditVm::kEventName).isEmpty());

        m_window->find<QWidget>(popup)
            ->findChild<QAbstractButton *>(maybe ? "popupConfirmButton" : "tPopupConfirmButton")
            ->click();
        QTRY_VERIFY(!m_letter->isSending());
        QVERIFY(m_letter);
        QVERIFY(ticked());
        QVERIFY(!m_letter->declaration()->isDisabled());
        QVERIFY(!send()->params().isDisabled);
        QVERIFY(!send()->params().isLoading);
        QTRY_COMPARE(popups(qPrintable(popup)), 0);
    }

    // Without credentials nothing is sent: a short notice, no error popup, and the
    // send stops running with the letter open.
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
        } else {
            backend().switches().set(
                "POST",
                "/auth/app-generate-signature",
                FailureSwitch::cannedBody(200, R"({"responseCode":"200","responseMessage":"ok"})"));
        }
        open();
        fill();
        openLetter();
        tick();
        send()->click();
        QTRY_VERIFY(!m_letter->isSending());
        QCOMPARE(backend().log().count("POST", "/linkage/kredit"), 0);
        QCOMPARE(signatureRequests(), appIdStored ? 1 : 0);
        QVERIFY(!env().store().getLinkageSignature());
        QVERIFY(ToastHelper::current());
        QCOMPARE(popups("globalErrorPopup"), 0);
        QVERIFY(m_letter);
        QVERIFY(!send()->params().isLoading);
        QVERIFY(!send()->params().isDisabled);
    }

    // While the answer is awaited the declaration cannot be unticked, so an
    // accepted application is confirmed; a second press sends nothing more.
    void declarationLockedWhileSending()
    {
        open();
        fill();
        openLetter();
        tick();
        backend().switches().set("POST", "/linkage/kredit", FailureSwitch::delay(300));
        TestSupport::LogCapture replies;
        send()->click();
        QVERIFY(m_letter->isSending());
        QVERIFY(send()->params().isLoading);
        QVERIFY(m_letter->declaration()->isDisabled());
        tick();
        QTest::mouseClick(m_letter->declaration()->caption(), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(ticked());
        send()->click();
        QTRY_VERIFY(m_window->find("popupConfirmSubmission"));
        QTRY_VERIFY(!m_letter);
        QCOMPARE(backend().log().count("POST", "/linkage/kredit"), 1);
        // The acceptance's event goes out after the confirmation: awaited here,
        // it cannot arrive in the next test's log and be counted there.
        QTRY_COMPARE(LinkageTest::events(backend(), LinkageCreditVm::kEventName).size(), 1);
    }

    // The letter closed while its request runs: the answer reaches no freed
    // letter. An acceptance is still confirmed over the window; a failure, with
    // nobody left to tell, shows nothing.
    void closedWhileSending_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("byTapOutside");
        QTest::newRow("accepted, closed by back") << true << false;
        QTest::newRow("accepted, closed by a tap outside") << true << true;
        QTest::newRow("failed") << false << false;
    }
    void closedWhileSending()
    {
        QFETCH(bool, accepted);
        QFETCH(bool, byTapOutside);
        open();
        fill();
        openLetter();
        tick();
        backend().switches().set("POST",
                                 "/linkage/kredit",
                                 accepted ? FailureSwitch::delay(200)
                                          : FailureSwitch::cannedBody(500, "{}"));
        if (!accepted) {
            // Hold the failure back as well, so the letter is gone first.
            backend().switches().set(
                "POST", "/auth/app-generate-signature", FailureSwitch::delay(200));
        }
        TestSupport::LogCapture replies;
        send()->click();
        QVERIFY(m_letter->isSending());
        QVERIFY(!m_letter->backButton()->params().isDisabled);
        if (byTapOutside)
            tapOutside();
        else
            m_letter->backButton()->click();
        QTRY_VERIFY(!m_letter);
        QTRY_COMPARE(backend().log().count("POST", "/linkage/kredit"), 1);
        QTRY_VERIFY(backend().log().last("POST", "/linkage/kredit")->responseStatus != 0);
        if (accepted) {
            QTRY_VERIFY(m_window->find("popupConfirmSubmission"));
            QTRY_COMPARE(LinkageTest::events(backend(), LinkageCreditVm::kEventName).size(), 1);
        } else {
            // The refusal has been read and handled.
            QTRY_VERIFY(ClientReplies::allRead(replies.lines(), 1));
            Settle::events();
            QVERIFY(!m_window->find("popupConfirmSubmission"));
            QCOMPARE(popups("globalErrorPopup"), 0);
        }
    }

    // Any text of any field reaches the backend unchanged, inside valid JSON:
    // the strings are spread over every text field, a request per round.
    void naughtyStringsReachTheBackend()
    {
        QFile file(qEnvironmentVariable("TALVYN_VECTORS_DIR") +
                   QStringLiteral("/naughty-strings/blns.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray strings = QJsonDocument::fromJson(file.readAll()).array();
        QVERIFY(strings.size() > 100);
        QStringList textKeys;
        QStringList currencyKeys; // the amount input keeps only what makes an amount
        for (const LinkageCreditVm::Field &field : LinkageCreditVm::fields()) {
            if (field.kind != LinkageCreditVm::FieldKind::selection)
                textKeys << QString::fromLatin1(field.key);
            if (field.kind == LinkageCreditVm::FieldKind::currency)
                currencyKeys << QString::fromLatin1(field.key);
        }
        QVERIFY(textKeys.size() > 60);

        open();
        qsizetype next = 0;
        int rounds = 0;
        while (next < strings.size()) {
            // Each round a new application: an accepted form is never sent again.
            vm()->reset();
            QHash<QString, QString> typed;
            for (const QString &key : std::as_const(textKeys)) {
                typed.insert(key, strings.at(next++ % strings.size()).toString());
                vm()->text(key)->setText(typed.value(key));
            }
            // Selections carry outside text too.
            vm()->selection(QStringLiteral("dataPemohonBadan.jenisBadan"))
                ->setValue(strings.at(next++ % strings.size()).toString());
            QCoro::waitFor(vm()->onSubmit());
            ++rounds;
            const RecordedRequest sent = *backend().log().last("POST", "/linkage/kredit");
            QJsonParseError error;
            const QJsonDocument received = QJsonDocument::fromJson(sent.body, &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
            QCOMPARE(sent.body, vm()->toJson().toJson());
            for (const QString &key : std::as_const(textKeys)) {
                if (!key.startsWith(QLatin1String("data")) || currencyKeys.contains(key))
                    continue; // a field the body does not carry, or an amount
                QJsonValue value = received.object();
                for (const QString &part : key.split('.'))
                    value = value.toObject().value(part);
                if (value.isArray())
                    value = value.toArray().first(); // the beneficial owner's list
                QCOMPARE(value.toString(), typed.value(key));
            }
            const QJsonObject badan = received.object().value("dataPemohonBadan").toObject();
            QCOMPARE(badan.value("namaBadan").toString(),
                     vm()->text(QStringLiteral("dataPemohonBadan.namaBadan"))->text());
            QCOMPARE(badan.value("jenisBadan").toString(),
                     *vm()->selection(QStringLiteral("dataPemohonBadan.jenisBadan"))->value());
        }
        QCOMPARE(backend().log().count("POST", "/linkage/kredit"), rounds);
    }
};

QTEST_MAIN(TestLinkageCreditSubmission)
#include "tst_linkage_credit_submission.moc"
