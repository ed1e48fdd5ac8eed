#include "app/components/global/global_action_header.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/card/app_card.h"
#include "app/components/shared/consent_letter/consent_letter.h"
#include "app/components/shared/consent_letter/safe_html_view.h"
#include "app/components/shared/external_url_opener.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/image/network_image_loader.h"
#include "app/components/shared/image/network_image_view.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_password.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/mail_link.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/components/shared/service_pages/service_linked_widgets.h"
#include "app/screen/service_linked/service_linked_management_detail_screen.h"
#include "app/screen/service_linked/service_linked_management_screen.h"
#include "app/widgets/button.h"
#include "app/widgets/region_key_stop.h"
#include "app/widgets/tbadge.h"
#include "service_linked_fixture.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/client_replies.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/test_support.h"
#include "utils/app_clock.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVariantAnimation>

/*
 * The linked-services list and the service detail in a shown window against
 * the substitute marketplace: cards and badges, the connect flows with zero,
 * one and two documents and with the partner sign-in, disconnecting, the
 * role rules, the carousel, failures that must close the veil, and the
 * pictures for review.
 */
using ServiceLinkedWidgets::PreviewCarousel;

class TestServiceLinkedScreens : public ServiceLinkedTestCase
{
    Q_OBJECT

    std::unique_ptr<SignedInWindow> m_window;
    std::unique_ptr<ServiceLinkedManagementVM> m_vm;
    ServiceLinkedManagementDetailScreen *m_detail = nullptr;
    QTemporaryDir m_imageCache;
    std::unique_ptr<NetworkImageLoader> m_loader;
    QList<QUrl> m_opened;

    void prepare() override
    {
        ServiceLinkedTestCase::prepare();
        m_vm = std::make_unique<ServiceLinkedManagementVM>();
        if (!m_loader) {
            m_loader = std::make_unique<NetworkImageLoader>(m_imageCache.path());
            AppImageLoader::install(m_loader.get());
        }
        m_opened.clear();
        ExternalUrlOpener::setOpenerForTests([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
        MailLink::setLauncherForTests([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
    }

    QWidget *window() const { return m_window->window.get(); }

    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return m_window->find<T>(name);
    }

    // From the detail page of a partner's service: connect, every consent
    // ticked and sent, up to the partner's sign-in form.
    bool reachPartnerSignIn()
    {
        button("serviceLinkedConnectButton")->click();
        if (!QTest::qWaitFor([this] { return find("consentLetter") != nullptr; }))
            return false;
        auto *letter = find<ConsentLetter>("consentLetter");
        for (CustomCheckbox *box : letter->checkboxes())
            QTest::mouseClick(box->box(), Qt::LeftButton);
        letter->submitButton()->click();
        return QTest::qWaitFor([this] { return find("signInConfirmation") != nullptr; });
    }

    bool veilUp() const { return FullScreenLoading::isShowing(window()); }

    // Opens the detail page and waits for its load to end.
    bool openDetail(const QString &appId, QSize size = {1366, 768})
    {
        m_window = std::make_unique<SignedInWindow>(size);
        m_detail = new ServiceLinkedManagementDetailScreen(appId, m_vm.get());
        if (!m_window->show(m_detail))
            return false;
        return QTest::qWaitFor([this] {
            return !m_detail->isLoading() && !veilUp() &&
                   backend().log().count("GET", "/app-approval/list") +
                           backend().log().count("GET", "/apps/enable-disable/detail") >
                       0;
        });
    }

    // Opens the list page in its frame and waits for its cards; null when
    // they did not come.
    GlobalLayout *openList()
    {
        m_window = std::make_unique<SignedInWindow>();
        GlobalLayout *page = ServiceLinkedManagementScreen::page(m_vm.get());
        auto *screen = page->findChild<ServiceLinkedManagementScreen *>();
        if (!m_window->show(page) ||
            !QTest::qWaitFor([screen] { return screen->cardCount() == 11; }))
            return nullptr;
        return page;
    }

    bool waitLoaded()
    {
        return QTest::qWaitFor([this] { return !m_detail->isLoading() && !veilUp(); });
    }

    Button *button(const QString &name) const { return find<Button>(name); }

    // A text of a failure table: the server's own words as they are, or the
    // app's text of that key with the switch's status and the app's name.
    QString told(const QString &shown, const FailureSwitch &failure, const QString &appId)
    {
        return AppCopy::instance()
            .tr(shown)
            .replace("{status}", QString::number(failure.status))
            .replace("[appName]", app(appId).appName);
    }

    tBadge *badge() const { return find<tBadge>("serviceLinkedBadge"); }

    QString badgeText() const { return badge() ? badge()->params().text : QString(); }

    void typeInto(const QString &name, const QString &text)
    {
        QLineEdit *edit = find<TextFieldBase>(name)->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        m_detail = nullptr;
        m_vm.reset();
        SaveFileChooser::install(nullptr);
        ExternalUrlOpener::setOpenerForTests(nullptr);
        MailLink::setLauncherForTests(nullptr);
        AppClock::setSource(nullptr);
    }

    void cleanupTestCase()
    {
        // This hides the fixture's own: deliver, as it does, the resumptions of waits
        // whose screen was closed, so that none is left suspended when the run ends.
        QCoreApplication::sendPostedEvents();
        AppImageLoader::install(nullptr);
        m_loader.reset();
    }

    // Cards in reply order with their badges; a tap opens the detail of that app.
    void listCards()
    {
        GlobalLayout *page = openList();
        QVERIFY(page);
        QVERIFY(!veilUp());
        auto *ktp = find<AppCard>("appCard0");
        auto *linkage = find<AppCard>("appCard8");
        QCOMPARE(ktp->data().appId, kKtp);
        QCOMPARE(ktp->badge()->params().text, QStringLiteral("Terhubung"));
        QCOMPARE(linkage->data().appId, kLinkage);
        QCOMPARE(linkage->badge()->params().text, QStringLiteral("Belum Terhubung"));
        QCOMPARE(page->pageTitle(), QStringLiteral("Layanan Terhubung"));
        QTest::mouseClick(linkage, Qt::LeftButton);
        QTRY_COMPARE(m_window->pageNames().last(), ServiceLinkedManagementDetailRoute::name());
        const auto *args =
            m_window->host.pages.last().route.argsAs<ServiceLinkedManagementDetailRouteArgs>();
        QVERIFY(args);
        QCOMPARE(args->appId, kLinkage);
        QCOMPARE(args->fromPage.routeName(), ServiceLinkedManagementRoute::name());

        // The refresh shows the new status once the reload answered; the veil closes.
        backend().withData(
            [](SampleData &data) { data.marketplace.appById(kLinkage)->enabled = true; });
        page->actionHeader()->findChild<QAbstractButton *>("refreshButton")->click();
        QTRY_COMPARE(find<AppCard>("appCard8")->badge()->params().text,
                     QStringLiteral("Terhubung"));
        QTRY_VERIFY(!veilUp());
    }

    // The list shares its model with the detail page above it: the detail's
    // loads leave the cards (and their logos) as they are; only a list that
    // changed makes them anew.
    void cardsStayWhileTheDetailLoads()
    {
        QVERIFY(openList());
        const QPointer<AppCard> first = find<AppCard>("appCard0");
        int changes = 0;
        connect(m_vm.get(), &ServiceLinkedManagementVM::changed, this, [&changes] { ++changes; });
        QCoro::waitFor(m_vm->getAppDetail(kKtp));
        QCoro::waitFor(m_vm->getAppBenefitsList());
        QCoro::waitFor(m_vm->getAppPriceSchemesList());
        QVERIFY(changes >= 3);
        Settle::events();
        QCOMPARE(find<AppCard>("appCard0"), first.data());

        backend().withData(
            [](SampleData &data) { data.marketplace.appById(kLinkage)->enabled = true; });
        QCoro::waitFor(m_vm->getAppList());
        Settle::events();
        QVERIFY(!first);
        QCOMPARE(find<AppCard>("appCard8")->badge()->params().text, QStringLiteral("Terhubung"));
    }

    // The last connection is told as far as the server knows it: the day and
    // who, the day alone, or nothing at all (never "pada oleh" with blanks).
    void lastConnectionToldAsFarAsKnown_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("by");
        QTest::addColumn<QString>("shown"); // "" when the line is hidden
        QTest::newRow("day and who") << "2024-05-01T03:00:00Z"
                                     << "Ayu Lestari"
                                     << "Terakhir dihubungkan pada 01 Mei 2024 oleh Ayu Lestari";
        QTest::newRow("day alone") << "2024-05-01T03:00:00Z"
                                   << ""
                                   << "Terakhir dihubungkan pada 01 Mei 2024";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
        QTest::newRow("who alone") << ""
                                   << "Ayu Lestari"
                                   << "";
    }
    void lastConnectionToldAsFarAsKnown()
    {
        QFETCH(QString, at);
        QFETCH(QString, by);
        QFETCH(QString, shown);
        backend().withData([&](SampleData &data) {
            auto *app = data.marketplace.appById(kDadezedar);
            app->enabled = true;
            app->lastConnectedAt = at;
            app->lastConnectedByName = by;
        });
        QVERIFY(openDetail(kDadezedar));
        QCOMPARE(badgeText(), QStringLiteral("Terhubung"));
        auto *line = find<QLabel>("serviceLinkedLastConnected");
        QCOMPARE(line->isVisible(), !shown.isEmpty());
        if (!shown.isEmpty()) {
            QTextDocument rendered;
            rendered.setHtml(line->text());
            QCOMPARE(rendered.toPlainText().simplified(), shown);
        }
    }

    // An app without documents and sign-in goes straight to the plain confirmation.
    void connectWithoutDocuments()
    {
        QVERIFY(openDetail(kDadezedar));
        QCOMPARE(m_detail->variant(), ServiceLinkedManagementDetailScreen::Variant::admin);
        QCOMPARE(badgeText(), QStringLiteral("Belum Terhubung"));
        QVERIFY(!button("serviceLinkedDownloadButton")->isVisible());
        QVERIFY(!find("serviceLinkedLastConnected")->isVisible());
        button("serviceLinkedConnectButton")->click();
        QTRY_VERIFY(find("plainConfirmation"));
        QVERIFY(!find("consentLetter"));
        QCOMPARE(find<QLabel>("dialogHeading")->text(), QStringLiteral("Hubungkan Dadezedar?"));
        button("dialogConnectButton")->click();
        QTRY_VERIFY(find("connectSuccessPopup"));
        QVERIFY(!find("plainConfirmation"));
        QVERIFY(!veilUp());
        QCOMPARE(badgeText(), QStringLiteral("Terhubung"));
        QVERIFY(find("serviceLinkedLastConnected")->isVisible());
        QVERIFY(find<QLabel>("serviceLinkedLastConnected")->text().contains("Ayu Lestari"));
        QVERIFY(app(kDadezedar).enabled);
        button("popupConfirmButton")->click();
        QTRY_VERIFY(!find("connectSuccessPopup"));
        QCOMPARE(button("serviceLinkedConnectButton")->params().type, ButtonType::dangerSecondary);
    }

    // Two documents: tabs, submit only once both are ticked, then the sign-in.
    // A refused sign-in shows the message, empties the password, keeps the e-mail.
    void connectWithSignIn()
    {
        QVERIFY(openDetail(kLinkage));
        button("serviceLinkedConnectButton")->click();
        QTRY_VERIFY(find("consentLetter"));
        auto *letter = find<ConsentLetter>("consentLetter");
        QVERIFY(letter->tabBar() && letter->tabBar()->isVisible());
        QCOMPARE(letter->checkboxes().size(), 2);
        // Rendered safely: the script is gone, the outside picture was not fetched.
        QVERIFY(!letter->pages().at(1)->toPlainText().contains("tidak boleh jalan"));
        QVERIFY(letter->pages().at(0)->toPlainText().contains(QStringLiteral("r\u00e9sum\u00e9")));
        QVERIFY(letter->isSubmitDisabled());
        QTest::mouseClick(letter->checkboxes().at(0)->box(), Qt::LeftButton);
        QVERIFY(letter->isSubmitDisabled());
        QTest::mouseClick(letter->checkboxes().at(1)->box(), Qt::LeftButton);
        QVERIFY(!letter->isSubmitDisabled());
        letter->submitButton()->click();
        QTRY_VERIFY(find("signInConfirmation"));
        QTRY_VERIFY(!find("consentLetter"));

        // The dialog is as tall as what it shows: its buttons close it off,
        // with no empty band below them, whatever messages come and go.
        const auto buttonsEndTheCard = [this] {
            QWidget *card = find<QWidget>("signInConfirmation");
            QWidget *link = find<QWidget>("partnerLinkButton");
            const QRect place(link->mapTo(card, QPoint()), link->size());
            return card->rect().contains(place) && card->height() - place.bottom() <= 40;
        };
        QTRY_VERIFY(buttonsEndTheCard());
        // Both empty fields say so in the same words.
        button("partnerLinkButton")->click();
        QVERIFY(find<TextFieldBase>("partnerEmailInput")->errorText().has_value());
        QCOMPARE(find<TextFieldBase>("partnerPasswordInput")->errorText(),
                 find<TextFieldBase>("partnerEmailInput")->errorText());
        QTRY_VERIFY(buttonsEndTheCard());

        // Nothing is sent while the e-mail is not an address.
        typeInto("partnerEmailInput", "mitra@bpr");
        typeInto("partnerPasswordInput", "x");
        button("partnerLinkButton")->click();
        QCOMPARE(find<TextFieldBase>("partnerEmailInput")->errorText(),
                 QStringLiteral("Format email tidak valid"));
        QCOMPARE(backend().log().count("POST", "/apps/app-auth"), 0);

        find<TextFieldBase>("partnerEmailInput")->lineEdit()->clear();
        typeInto("partnerEmailInput", MarketplaceSamples::kPartnerEmail);
        typeInto("partnerPasswordInput", "-salah");
        button("partnerLinkButton")->click();
        // A widget added to a shown layout is shown on the next event-loop turn.
        QTRY_VERIFY(find("partnerSignInError") && find<QWidget>("partnerSignInError")->isVisible());
        QTRY_VERIFY(buttonsEndTheCard());
        QTRY_VERIFY(!button("partnerLinkButton")->params().isLoading);
        QCOMPARE(find<TextFieldBase>("partnerPasswordInput")->lineEdit()->text(), QString());
        QCOMPARE(find<TextFieldBase>("partnerEmailInput")->lineEdit()->text(),
                 QString(MarketplaceSamples::kPartnerEmail));
        QVERIFY(find("signInConfirmation"));
        QVERIFY(acceptances().isEmpty());

        typeInto("partnerPasswordInput", MarketplaceSamples::kPartnerPassword);
        button("partnerLinkButton")->click();
        QTRY_VERIFY(find("connectSuccessPopup"));
        QVERIFY(!find("signInConfirmation"));
        QCOMPARE(badgeText(), QStringLiteral("Terhubung"));
        QVERIFY(button("serviceLinkedDownloadButton")->isVisible());
        QCOMPARE(acceptances().size(), 2);
        QVERIFY(!veilUp());
    }

    // One document: no tab bar; the download button stays hidden after connecting.
    void connectWithOneDocument()
    {
        QVERIFY(openDetail(kCoLending));
        button("serviceLinkedConnectButton")->click();
        QTRY_VERIFY(find("consentLetter"));
        auto *letter = find<ConsentLetter>("consentLetter");
        QVERIFY(!letter->tabBar() || !letter->tabBar()->isVisible());
        QCOMPARE(letter->checkboxes().size(), 1);
        QTest::mouseClick(letter->checkboxes().at(0)->box(), Qt::LeftButton);
        QVERIFY(!letter->isSubmitDisabled());
        letter->submitButton()->click();
        QTRY_VERIFY(find("plainConfirmation"));
        button("dialogConnectButton")->click();
        QTRY_VERIFY(find("connectSuccessPopup"));
        QCOMPARE(badgeText(), QStringLiteral("Terhubung"));
        QVERIFY(!button("serviceLinkedDownloadButton")->isVisible());
        QVERIFY(acceptances().isEmpty());
    }

    // "back" ends the flow; nothing is sent.
    void consentBackEndsTheFlow()
    {
        QVERIFY(openDetail(kCoLending));
        button("serviceLinkedConnectButton")->click();
        QTRY_VERIFY(find("consentLetter"));
        TestSupport::LogCapture replies;
        find<ConsentLetter>("consentLetter")->backButton()->click();
        QTRY_VERIFY(!find("consentLetter"));
        // What the back press set off has run, and a request it sent has its reply.
        Settle::events();
        QTRY_VERIFY(ClientReplies::allRead(replies.lines()));
        QVERIFY(!find("plainConfirmation"));
        QCOMPARE(backend().log().count("POST", "/apps/enable-disable/assign"), 0);
        // The flow can start again.
        button("serviceLinkedConnectButton")->click();
        QTRY_VERIFY(find("consentLetter"));
    }

    // A listed document whose text could not be had stops the flow with a message.
    void unreadableApprovalStopsTheFlow()
    {
        backend().switches().set("GET",
                                 "/marketplace-content/approval/pricing-policy.html",
                                 FailureSwitch::withStatus(500).always());
        QVERIFY(openDetail(kCoLending));
        button("serviceLinkedConnectButton")->click();
        QTRY_VERIFY(ToastHelper::current());
        QVERIFY(ToastHelper::current()->message().contains("Muat ulang"));
        QVERIFY(!find("consentLetter"));
        QVERIFY(!find("plainConfirmation"));
        // A refresh that gets the text lets the flow go on.
        backend().switches().clear("GET", "/marketplace-content/approval/pricing-policy.html");
        m_detail->frame()->actionHeader()->findChild<QAbstractButton *>("refreshButton")->click();
        QTRY_VERIFY(m_vm->pricingPolicyText().has_value());
        QVERIFY(waitLoaded());
        button("serviceLinkedConnectButton")->click();
        QTRY_VERIFY(find("consentLetter"));
    }

    void disconnect()
    {
        QVERIFY(openDetail(kKtp));
        QCOMPARE(badgeText(), QStringLiteral("Terhubung"));
        QVERIFY(find<QLabel>("serviceLinkedLastConnected")->text().contains("01 Mei 2024"));
        QVERIFY(button("serviceLinkedDownloadButton")->isVisible());
        button("serviceLinkedConnectButton")->click();
        QTRY_VERIFY(find("disconnectConfirmation"));
        // Cancel first: nothing happens.
        button("dialogCancelButton")->click();
        QTRY_VERIFY(!find("disconnectConfirmation"));
        button("serviceLinkedConnectButton")->click();
        QTRY_VERIFY(find("disconnectConfirmation"));
        button("dialogDisconnectButton")->click();
        QTRY_VERIFY(!find("disconnectConfirmation"));
        QVERIFY(!veilUp());
        QCOMPARE(badgeText(), QStringLiteral("Belum Terhubung"));
        QVERIFY(!find("connectSuccessPopup"));
        QVERIFY(!app(kKtp).enabled);
        QVERIFY(acceptances().isEmpty());
    }

    // A connect or disconnect that was not taken says why, after its dialog
    // closed: the server's reason for a refusal (its size for 413), the
    // usual popup for a fault of the server or a request that never left,
    // and, for an answer lost or unreadable after the request had left, that
    // it may have been applied, over the page reloaded from the server (here
    // the server did apply it).
    void switchFailuresAreTold_data()
    {
        QTest::addColumn<bool>("connect");
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("shown"); // the server's reason, or the key of the app's text
        const QString reason = QStringLiteral("Layanan ini belum tersedia untuk bank Anda");
        const QString uncertain = QStringLiteral("serviceSwitchUncertainPopup");
        for (const bool connect : {true, false}) {
            const QString lost = connect ? "service_linked_management.switch_uncertain.connect"
                                         : "service_linked_management.switch_uncertain.disconnect";
            const auto row = [connect](const char *label) -> QTestData & {
                return QTest::newRow(
                           qPrintable(QString::fromLatin1(connect ? "connect, " : "disconnect, ") +
                                      QLatin1String(label)))
                       << connect;
            };
            // clang-format off
            row("refusal with a reason") << FailureSwitch::jsonError(422, "422000001", reason) << "refusalPopup" << reason;
            row("refusal without a body") << FailureSwitch::withStatus(400) << "refusalPopup" << "refusal.refused";
            row("413 proxy page") << FailureSwitch::htmlBody(413) << "refusalPopup" << "refusal.too_large";
            row("502 proxy page") << FailureSwitch::htmlBody(502) << "serverErrorPopup" << "global_error.internal_server_error";
            row("no answer before sending") << FailureSwitch::unreachable() << "connectionErrorPopup" << "load_failed.connection";
            row("answer lost after sending") << FailureSwitch::drop().always() << uncertain << lost;
            row("answer unreadable") << FailureSwitch::malformedBody(200) << uncertain << lost;
            // clang-format on
        }
    }
    void switchFailuresAreTold()
    {
        QFETCH(bool, connect);
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, popup);
        QFETCH(QString, shown);
        const QString appId = connect ? kDadezedar : kKtp;
        const QString assign = QStringLiteral("/apps/enable-disable/assign");
        const QString detail = QStringLiteral("/apps/enable-disable/detail");
        QVERIFY(openDetail(appId));
        const bool applied = popup == "serviceSwitchUncertainPopup";
        backend().switches().set("POST", assign, failure);
        if (applied)
            backend().withData(
                [&](SampleData &data) { data.marketplace.appById(appId)->enabled = connect; });
        const int details = backend().log().count("GET", detail);
        const QString confirmation = connect ? "plainConfirmation" : "disconnectConfirmation";
        button("serviceLinkedConnectButton")->click();
        QTRY_VERIFY(find(confirmation));
        button(connect ? "dialogConnectButton" : "dialogDisconnectButton")->click();
        QTRY_VERIFY(find(popup));
        QTRY_VERIFY(!veilUp());
        QCOMPARE(find<QLabel>(popup + "Text")->text(), told(shown, failure, appId));
        QVERIFY(!find(confirmation));
        QVERIFY(!find("connectSuccessPopup"));
        QCOMPARE(backend().log().count("POST", assign), 1);
        // The page shows what the server has: reloaded when it may have changed.
        QCOMPARE(backend().log().count("GET", detail) > details, applied);
        QCOMPARE(badgeText(),
                 connect == applied ? QStringLiteral("Terhubung")
                                    : QStringLiteral("Belum Terhubung"));
    }

    // The partner sign-in tells every failure above its form, which keeps the
    // e-mail: the partner's own words, that it refused when it gave none, a
    // refusal's reason or size without them, a fault of the server or a
    // request that never left. An answer lost after the sign-in had left
    // closes the form: the page is reloaded and says the service may have
    // been connected.
    void partnerSignInFailuresAreTold_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>(
            "shown"); // in the form, as in the table above; "" for the popup on the page
        const QString reason = QStringLiteral("Akun mitra ini sedang dikunci");
        // clang-format off
        QTest::newRow("refusal with a reason") << FailureSwitch::jsonError(422, "422000001", reason) << reason;
        QTest::newRow("refusal in a success without words") << FailureSwitch::cannedBody(200, R"({"responseCode":"4010001","responseMessage":" "})", FailureSwitch::kPlainJson) << "service_linked_management.partner_refused";
        QTest::newRow("refusal without a body") << FailureSwitch::withStatus(400) << "refusal.refused";
        QTest::newRow("refusal with a proxy page") << FailureSwitch::htmlBody(400) << "refusal.refused";
        QTest::newRow("413 proxy page") << FailureSwitch::htmlBody(413) << "refusal.too_large";
        QTest::newRow("502 proxy page") << FailureSwitch::htmlBody(502) << "global_error.internal_server_error";
        QTest::newRow("no answer before sending") << FailureSwitch::unreachable() << "load_failed.connection";
        QTest::newRow("answer lost after sending") << FailureSwitch::drop().always() << "";
        // clang-format on
    }
    void partnerSignInFailuresAreTold()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, shown);
        QVERIFY(openDetail(kLinkage));
        QVERIFY(reachPartnerSignIn());
        backend().switches().set("POST", "/apps/app-auth", failure);
        const int details = backend().log().count("GET", "/apps/enable-disable/detail");
        typeInto("partnerEmailInput", MarketplaceSamples::kPartnerEmail);
        typeInto("partnerPasswordInput", MarketplaceSamples::kPartnerPassword);
        button("partnerLinkButton")->click();
        if (shown.isEmpty()) {
            QTRY_VERIFY(find("serviceSwitchUncertainPopup"));
            QTRY_VERIFY(!veilUp());
            QCOMPARE(find<QLabel>("serviceSwitchUncertainPopupText")->text(),
                     told("service_linked_management.switch_uncertain.connect", failure, kLinkage));
            QVERIFY(!find("signInConfirmation"));
            QVERIFY(backend().log().count("GET", "/apps/enable-disable/detail") > details);
        } else {
            QTRY_VERIFY(find("partnerSignInError") &&
                        find<QWidget>("partnerSignInError")->isVisible());
            QTRY_VERIFY(!button("partnerLinkButton")->params().isLoading);
            QStringList texts;
            for (QLabel *label : find<QWidget>("partnerSignInError")->findChildren<QLabel *>())
                texts << label->text();
            QVERIFY2(texts.contains(told(shown, failure, kLinkage)), qPrintable(texts.join(" | ")));
            QVERIFY(find("signInConfirmation"));
            QCOMPARE(find<TextFieldBase>("partnerEmailInput")->lineEdit()->text(),
                     QString(MarketplaceSamples::kPartnerEmail));
            QVERIFY(!find("serviceSwitchUncertainPopup"));
        }
        QCOMPARE(backend().log().count("POST", "/apps/app-auth"), 1);
        QVERIFY(!find("connectSuccessPopup"));
        QVERIFY(acceptances().isEmpty());
        QCOMPARE(badgeText(), QStringLiteral("Belum Terhubung"));
    }

    // Frame and connect button for the two admin roles; the top bar alone otherwise.
    void roles_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("admin");
        QTest::newRow("BPR_ADMIN") << "BPR_ADMIN" << true;
        QTest::newRow("BPR_SUB_ADMIN") << "BPR_SUB_ADMIN" << true;
        QTest::newRow("USER") << "USER" << false;
        QTest::newRow("no role") << "" << false;
    }
    void roles()
    {
        QFETCH(QString, role);
        QFETCH(bool, admin);
        env().reset(); // no role stored unless the row gives one
        signInAs(role);
        QVERIFY(openDetail(kKtp));
        QCOMPARE(m_detail->variant(),
                 admin ? ServiceLinkedManagementDetailScreen::Variant::admin
                       : ServiceLinkedManagementDetailScreen::Variant::plain);
        QCOMPARE(m_detail->frame() != nullptr, admin);
        QCOMPARE(button("serviceLinkedConnectButton")->isVisible(), admin);
        QVERIFY(button("serviceLinkedDownloadButton")->isVisible());
        QVERIFY(find("serviceLinkedLastConnected")->isVisible());
        if (admin)
            QCOMPARE(m_detail->frame()->pageTitle(), QStringLiteral("Verifikasi KTP"));
        // A plain user cannot start a flow by any route.
        m_detail->pressConnectButton();
        Settle::events(); // a confirmation opens in the press's own turn
        QCOMPARE(find("disconnectConfirmation") != nullptr, admin);
    }

    // The arrows follow the extents; next scrolls 350 px over 500 ms.
    void carousel()
    {
        QVERIFY(openDetail(kLinkage, {1366, 768}));
        ServiceLinkedWidgets::PreviewCarousel *carousel = m_detail->carousel();
        QCOMPARE(carousel->images().size(), 5);
        QVERIFY(carousel->maxExtent() > 0);
        QVERIFY(!carousel->showPrev());
        QVERIFY(carousel->showNext());
        QVERIFY(carousel->nextButton()->isVisible());
        carousel->nextButton()->click();
        QVariantAnimation *animation = carousel->animation();
        QCOMPARE(animation->duration(), 500);
        QCOMPARE(animation->endValue().toDouble(), 350.0);
        animation->setCurrentTime(500);
        QCOMPARE(carousel->offset(), 350.0);
        // The first item, 130 px still in view, is squeezed to its 200 px and cut.
        const QRect first = carousel->items().at(0)->geometry();
        QCOMPARE(first.width(), PreviewCarousel::kShrinkExtent - PreviewCarousel::kGap);
        QCOMPARE(first.left(), 130 - PreviewCarousel::kShrinkExtent);
        QVERIFY(carousel->showPrev() && carousel->prevButton()->isVisible());
        // Clamped at the end: the next arrow goes.
        carousel->jumpTo(carousel->maxExtent() - 100);
        carousel->next();
        QCOMPARE(animation->endValue().toDouble(), carousel->maxExtent());
        animation->setCurrentTime(500);
        QVERIFY(!carousel->showNext());
        carousel->previous();
        animation->setCurrentTime(500);
        QVERIFY(carousel->showNext());

        // No previews, no arrows.
        m_window.reset();
        QVERIFY(openDetail(kDadezedar));
        QVERIFY(m_detail->carousel()->images().isEmpty());
        QVERIFY(!m_detail->carousel()->showPrev() && !m_detail->carousel()->showNext());
        QVERIFY(!m_detail->carousel()->nextButton()->isVisible());
    }

    // Server HTML: no script runs, nothing from outside; only web and mail links open.
    void serverLinks_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.test/a" << true;
        QTest::newRow("http") << "http://example.test/a" << true;
        QTest::newRow("mailto") << "mailto:cs@example.test" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("program scheme") << "ms-settings:privacy" << false;
        QTest::newRow("relative") << "/local/path" << false;
    }
    void serverLinks()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QCOMPARE(ServiceLinkedWidgets::openServerLink(QUrl(address)), opened);
        QCOMPARE(m_opened.size(), opened ? 1 : 0);
    }

    void summaryAndSignupLinks()
    {
        QVERIFY(openDetail(kLinkage));
        auto *summary = find<SafeHtmlView>("serviceLinkedSummary");
        QVERIFY(summary->toPlainText().contains("Kredit Linkage"));
        Q_EMIT summary->anchorClicked(QUrl("https://example.test/layanan"));
        Q_EMIT summary->anchorClicked(QUrl("file:///etc/passwd"));
        QCOMPARE(m_opened, QList<QUrl>{QUrl("https://example.test/layanan")});
        // The summary's link by the keys: its own Tab stop, Space on it.
        const auto summaryLinks = summary->findChildren<RegionKeyStop *>();
        QCOMPARE(summaryLinks.size(), 1);
        QTest::keyClick(summaryLinks.constFirst(), Qt::Key_Space);
        QCOMPARE(m_opened.size(), 2);
        QCOMPARE(m_opened.last(), QUrl("https://example.test/layanan"));
        QVERIFY(reachPartnerSignIn());
        // By the link's own Tab stop, as Space on it presses it.
        const auto links = find<QWidget>("partnerRegisterLink")->findChildren<RegionKeyStop *>();
        QCOMPARE(links.size(), 1);
        QTest::keyClick(links.constFirst(), Qt::Key_Space);
        QCOMPARE(m_opened.last(), QUrl("https://partner.example.test/daftar/linkage"));
        // A sign-up address of another scheme is not opened.
        m_opened.clear();
        button("dialogCancelButton")->click();
        QTRY_VERIFY(!find("signInConfirmation"));
    }

    // No failure leaves the veil or the page's loading state up, and each is
    // told where its part would be: a detail that did not load in the frame
    // of the page, a section in the section's place.
    void failuresCloseTheVeil_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("told");   // the failure panel; "" when nothing failed
        QTest::addColumn<QString>("hidden"); // the section the panel stands in for
        // clang-format off
        QTest::newRow("detail 500") << "/apps/enable-disable/detail" << FailureSwitch::withStatus(500).always() << "serviceLinkedDetailLoadFailure" << "";
        QTest::newRow("detail HTML") << "/apps/enable-disable/detail" << FailureSwitch::htmlBody(200).always() << "serviceLinkedDetailLoadFailure" << "";
        QTest::newRow("detail dropped") << "/apps/enable-disable/detail" << FailureSwitch::drop().always() << "serviceLinkedDetailLoadFailure" << "";
        QTest::newRow("detail slow") << "/apps/enable-disable/detail" << FailureSwitch::delay(300) << "" << "";
        QTest::newRow("benefits 500") << "/app-benefits/list" << FailureSwitch::withStatus(500).always() << "serviceLinkedBenefitsLoadFailure" << "serviceLinkedBenefits";
        QTest::newRow("pricing malformed") << "/app-pricing-schemes/list" << FailureSwitch::malformedBody().always() << "serviceLinkedPricingLoadFailure" << "serviceLinkedPricing";
        QTest::newRow("approvals dropped") << "/app-approval/list" << FailureSwitch::drop().always() << "serviceLinkedApprovalLoadFailure" << "";
        QTest::newRow("images HTML") << "/app-image-assets/list" << FailureSwitch::htmlBody(502).always() << "serviceLinkedPreviewLoadFailure" << "";
        // clang-format on
    }
    void failuresCloseTheVeil()
    {
        QFETCH(QString, path);
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, told);
        QFETCH(QString, hidden);
        backend().switches().set("GET", path, failure);
        m_window = std::make_unique<SignedInWindow>();
        m_detail = new ServiceLinkedManagementDetailScreen(kLinkage, m_vm.get());
        QVERIFY(m_window->show(m_detail));
        QTRY_VERIFY(backend().log().count("GET", "/apps/enable-disable/detail") > 0);
        QVERIFY(waitLoaded());
        const bool detailFailed = told == "serviceLinkedDetailLoadFailure";
        QCOMPARE(m_detail->variant(),
                 detailFailed ? ServiceLinkedManagementDetailScreen::Variant::failed
                              : ServiceLinkedManagementDetailScreen::Variant::admin);
        const QStringList panels{"serviceLinkedDetailLoadFailure",
                                 "serviceLinkedApprovalLoadFailure",
                                 "serviceLinkedPreviewLoadFailure",
                                 "serviceLinkedBenefitsLoadFailure",
                                 "serviceLinkedPricingLoadFailure"};
        for (const QString &name : panels) {
            auto *panel = find<LoadFailurePanel>(name);
            const bool shown = panel && panel->isVisibleTo(window());
            QVERIFY2(shown == (name == told), qPrintable(name));
            if (shown) {
                QVERIFY(!panel->text().isEmpty());
                QVERIFY(panel->retryButton()->isVisibleTo(window()));
            }
        }
        if (!hidden.isEmpty())
            QVERIFY(!find(hidden)->isVisibleTo(window()));
        if (!detailFailed)
            QVERIFY(find("serviceLinkedBenefits"));
    }

    // A detail that did not load keeps the frame of the user's role, so the
    // way out stays; its retry loads the page once the server is back.
    void failedDetailKeepsTheWayOut_data()
    {
        QTest::addColumn<QString>("roleCode");
        QTest::newRow("admin") << "BPR_ADMIN";
        QTest::newRow("plain user") << "USER";
    }
    void failedDetailKeepsTheWayOut()
    {
        QFETCH(QString, roleCode);
        signInAs(roleCode);
        backend().switches().set(
            "GET", "/apps/enable-disable/detail", FailureSwitch::withStatus(500).always());
        m_window = std::make_unique<SignedInWindow>();
        m_detail = new ServiceLinkedManagementDetailScreen(kKtp, m_vm.get());
        QVERIFY(m_window->show(m_detail));
        QTRY_VERIFY(find<LoadFailurePanel>("serviceLinkedDetailLoadFailure"));
        QVERIFY(waitLoaded());
        auto *panel = find<LoadFailurePanel>("serviceLinkedDetailLoadFailure");
        QTRY_VERIFY(panel->isVisibleTo(window()));
        QCOMPARE(panel->text(),
                 AppCopy::instance().tr("load_failed.server").replace("{status}", "500"));
        // The top bar's home stays, and for the admins the section menu.
        auto *home = find<QAbstractButton>("appBarHomeButton");
        QVERIFY(home && home->isVisibleTo(window()));
        QCOMPARE(find("appDrawer") != nullptr, roleCode == "BPR_ADMIN");
        QVERIFY(!find("serviceLinkedConnectButton")->isVisibleTo(window()));

        backend().switches().reset();
        panel->retryButton()->click();
        QTRY_VERIFY(m_detail->variant() != ServiceLinkedManagementDetailScreen::Variant::failed &&
                    m_detail->variant() != ServiceLinkedManagementDetailScreen::Variant::loading);
        QVERIFY(waitLoaded());
        QCOMPARE(badgeText(), QStringLiteral("Terhubung"));
    }

    // A list that did not load says so in the cards' place, never as an empty
    // marketplace and never with the cards of the load before.
    void failedListIsTold()
    {
        GlobalLayout *page = openList();
        QVERIFY(page);
        backend().switches().set(
            "GET", "/apps/enable-disable/list", FailureSwitch::drop().always());
        page->actionHeader()->findChild<QAbstractButton *>("refreshButton")->click();
        QTRY_VERIFY(find<LoadFailurePanel>("serviceLinkedLoadFailure")->isVisibleTo(window()));
        QTRY_VERIFY(!veilUp());
        QCOMPARE(find<LoadFailurePanel>("serviceLinkedLoadFailure")->text(),
                 AppCopy::instance().tr("load_failed.connection"));
        QVERIFY(!find("serviceLinkedCards")->isVisibleTo(window()));

        backend().switches().reset();
        find<LoadFailurePanel>("serviceLinkedLoadFailure")->retryButton()->click();
        QTRY_VERIFY(find("serviceLinkedCards")->isVisibleTo(window()));
        QVERIFY(!find("serviceLinkedLoadFailure")->isVisibleTo(window()));
        QCOMPARE(page->findChild<ServiceLinkedManagementScreen *>()->cardCount(), 11);
    }

    // Without the document list the consent it names is unknown: connecting stops.
    void failedApprovalListStopsConnecting()
    {
        backend().switches().set(
            "GET", "/app-approval/list", FailureSwitch::withStatus(500).always());
        QVERIFY(openDetail(kLinkage));
        QVERIFY(find("serviceLinkedApprovalLoadFailure")->isVisibleTo(window()));
        button("serviceLinkedConnectButton")->click();
        QTRY_VERIFY(ToastHelper::current());
        QVERIFY(!find("consentLetter"));
        QVERIFY(!find("signInConfirmation"));
        QCOMPARE(backend().log().count("POST", "/apps/enable-disable/assign"), 0);
    }

    // A save target that cannot be written gives a message; the veil closes.
    void downloadFailureIsReported()
    {
        QTemporaryDir dir;
        m_chooser.answer = dir.filePath("missing-folder/out.zip");
        QVERIFY(openDetail(kKtp));
        button("serviceLinkedDownloadButton")->click();
        QTRY_VERIFY(ToastHelper::current());
        QVERIFY(ToastHelper::current()->message().contains("tidak dapat disimpan"));
        QVERIFY(!veilUp());
        QCOMPARE(
            backend().log().last("POST", "/app-approval/download-pdf")->json().value("types"),
            QJsonValue(QJsonArray{"REPRESENTATION_AGREEMENT_AUTHORIZATION", "PRICING_POLICY"}));
    }

    // A card's "Lihat Detail" reads as one link: never broken over two lines,
    // even after a description that leaves room for "Lihat" alone at the end
    // of its line (one is made so for the card's width and font).
    void cardLinkStaysOnOneLine()
    {
        const QString link =
            AppCopy::instance().tr(QStringLiteral("service_linked_management.view_detail"));
        // Which line of `label`'s text, laid out at its width as the label does,
        // holds each end of the last `link`; -1 when there is none.
        const auto linesOfLink = [&link](const QString &html, const QFont &font, int width) {
            QTextDocument document;
            document.setDefaultFont(font);
            document.setDocumentMargin(0);
            document.setHtml(html);
            document.setTextWidth(width);
            document.size(); // lays the text out
            const QString plain = document.toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
            const int at = int(plain.lastIndexOf(link));
            if (at < 0)
                return std::pair(-1, -1);
            const QTextBlock block = document.findBlock(at);
            const QTextLayout *layout = block.layout();
            if (!layout || layout->lineCount() == 0)
                return std::pair(-1, -1);
            return std::pair(
                layout->lineForTextPosition(at - block.position()).lineNumber(),
                layout->lineForTextPosition(at + int(link.size()) - 1 - block.position())
                    .lineNumber());
        };
        m_window = std::make_unique<SignedInWindow>(QSize(1920, 1080));
        GlobalLayout *list = ServiceLinkedManagementScreen::page(m_vm.get());
        QVERIFY(m_window->show(list));
        QTRY_COMPARE(list->findChild<ServiceLinkedManagementScreen *>()->cardCount(), 11);
        Settle::all();
        auto *first = find<AppCard>("appCard0");
        QVERIFY(first);
        const QLabel *paragraph = first->paragraph();
        const int width = paragraph->contentsRect().width();
        // The description that, followed by the link with a plain blank, parts it.
        QString description;
        for (int words = 1; words < 80 && description.isEmpty(); ++words) {
            const QString candidate = QStringLiteral("Layanan") +
                                      QStringLiteral(" data").repeated(words) + QLatin1Char('.');
            const auto [start, end] = linesOfLink(
                QStringLiteral("<p style=\"line-height:150%; margin:0\">%1 <b><u>%2</u></b></p>")
                    .arg(candidate, link),
                paragraph->font(),
                width);
            if (start >= 0 && start != end)
                description = candidate;
        }
        QVERIFY2(!description.isEmpty(), "no description parts the link at this width");
        backend().withData([description](SampleData &data) {
            data.marketplace.apps.first().description = description;
        });
        m_window = std::make_unique<SignedInWindow>(QSize(1920, 1080));
        list = ServiceLinkedManagementScreen::page(m_vm.get());
        QVERIFY(m_window->show(list));
        QTRY_VERIFY(
            find<AppCard>("appCard0") &&
            find<AppCard>("appCard0")->paragraph()->text().contains(description.toHtmlEscaped()));
        Settle::all();
        const QLabel *shown = find<AppCard>("appCard0")->paragraph();
        const auto [start, end] =
            linesOfLink(shown->text(), shown->font(), shown->contentsRect().width());
        QVERIFY2(start >= 0, qPrintable(shown->text()));
        QVERIFY2(start == end, qPrintable(shown->text()));
    }

    // Pictures for the eye at the three window sizes.
    void render_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void render()
    {
        QFETCH(QSize, size);
        const QString dir = QStringLiteral(SERVICE_LINKED_RENDER_DIR);
        QDir().mkpath(dir);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const auto shot = [&](const QString &name) {
            // Pictures from the loopback host take their places.
            QTRY_VERIFY([this] {
                const auto views = window()->findChildren<NetworkImageView *>();
                return std::none_of(views.cbegin(), views.cend(), [](const NetworkImageView *v) {
                    return v->isVisible() && v->state() == NetworkImageView::State::loading;
                });
            }());
            Settle::all();
            QVERIFY(window()->grab().save(dir + "/" + name + "_" + tag + ".png"));
        };

        m_window = std::make_unique<SignedInWindow>(size);
        GlobalLayout *list = ServiceLinkedManagementScreen::page(m_vm.get());
        QVERIFY(m_window->show(list));
        QTRY_COMPARE(list->findChild<ServiceLinkedManagementScreen *>()->cardCount(), 11);
        shot("list");

        QVERIFY(openDetail(kKtp, size));
        shot("detail_admin_connected");
        button("serviceLinkedConnectButton")->click();
        QTRY_VERIFY(find("disconnectConfirmation"));
        if (!CHECK_INSIDE(find("disconnectConfirmation"), window()))
            return;
        shot("disconnect_confirmation");

        QVERIFY(openDetail(kLinkage, size));
        shot("detail_admin_not_connected");
        button("serviceLinkedConnectButton")->click();
        QTRY_VERIFY(find("consentLetter"));
        shot("consent_two_documents");
        auto *letter = find<ConsentLetter>("consentLetter");
        for (CustomCheckbox *box : letter->checkboxes())
            QTest::mouseClick(box->box(), Qt::LeftButton);
        letter->submitButton()->click();
        QTRY_VERIFY(find("signInConfirmation"));
        typeInto("partnerEmailInput", MarketplaceSamples::kPartnerEmail);
        typeInto("partnerPasswordInput", "salah");
        button("partnerLinkButton")->click();
        QTRY_VERIFY(find("partnerSignInError") && find<QWidget>("partnerSignInError")->isVisible());
        QTRY_VERIFY(!button("partnerLinkButton")->params().isLoading);
        shot("sign_in_error");
        typeInto("partnerPasswordInput", MarketplaceSamples::kPartnerPassword);
        button("partnerLinkButton")->click();
        QTRY_VERIFY(find("connectSuccessPopup"));
        shot("success_popup");

        QVERIFY(openDetail(kCoLending, size));
        button("serviceLinkedConnectButton")->click();
        QTRY_VERIFY(find("consentLetter"));
        shot("consent_one_document");

        env().reset();
        signInAs(QStringLiteral("USER"));
        QVERIFY(openDetail(kKtp, size));
        shot("detail_plain_user");
    }
};

QTEST_MAIN(TestServiceLinkedScreens)
#include "tst_service_linked_screens.moc"
