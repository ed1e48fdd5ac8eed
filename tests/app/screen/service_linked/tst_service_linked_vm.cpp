/*
 * Runs the linked-services view model against the fixture's backend and asserts on both its state
 * and the requests the backend logged. Most cases load a detail first, because the sections, the
 * approvals and the connection work on the app that load selected. Failures are staged through
 * backend switches keyed by method and path, and the coroutines are run to their end with
 * QCoro::waitFor before the state is checked. The view model is rebuilt by prepare, while
 * process-wide settings such as the clock, the file chooser, the time zone and the logging rules
 * are put back by cleanup or by scope guards.
 */
#include "app/components/shared/form/text_editing_controller.h"
#include "service_linked_fixture.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/test_support.h"
#include "utils/app_clock.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <ctime>

/*
 * The linked-services view model against the substitute marketplace: card
 * records, the detail and its sections, approvals, connecting with and
 * without the partner sign-in, disconnecting and the approval download.
 */
class TestServiceLinkedVm : public ServiceLinkedTestCase
{
    Q_OBJECT

    std::unique_ptr<ServiceLinkedManagementVM> m_vm;

    void prepare() override
    {
        // The fixture has to be ready before the view model exists, so the base call comes first.
        // cleanup drops the view model, so a new one is needed here for the next case.
        ServiceLinkedTestCase::prepare();
        m_vm = std::make_unique<ServiceLinkedManagementVM>();
    }

    void loadDetail(const QString &appId)
    {
        // Empties the logo, benefits and other sections a previous detail left, so that a case
        // which loads two apps in turn does not read the first one's data under the second.
        m_vm->initFreshDetailScreen();
        QCoro::waitFor(m_vm->getAppDetail(appId));
    }

    // getAppApproval takes no id: it asks for the app chosen by the last successful detail load,
    // which is why the detail is loaded here first. After a failed detail it would send nothing.
    void loadApprovals(const QString &appId)
    {
        loadDetail(appId);
        QCoro::waitFor(m_vm->getAppApproval());
    }

private Q_SLOTS:
    // Qt Test calls this after every test function and data row, failed ones included. The chooser
    // and the clock are static settings, so a source left installed would carry over into the next
    // case.
    void cleanup()
    {
        m_vm.reset();
        SaveFileChooser::install(nullptr);
        AppClock::setSource(nullptr);
    }

    void cardRecords_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("needsLogin");
        // When "card" is false the two columns needsLogin and isEnabled are not compared; their
        // values in those rows only fill the table.
        QTest::addColumn<bool>("isEnabled");
        // clang-format off
        QTest::newRow("enabled, sign-in") << R"({"appId":"a","appName":"A","appStatus":"ENABLED","appSigninApiUrl":"masuk"})" << true << true << true;
        // The status is matched exactly: "enabled" gives a card that is not enabled, the same as a
        // missing status.
        QTest::newRow("status in small letters") << R"({"appId":"a","appName":"A","appStatus":"enabled"})" << true << false << false;
        QTest::newRow("no status") << R"({"appId":"a","appName":"A"})" << true << false << false;
        // An empty address counts as none, so needsLogin follows from a non-empty appSigninApiUrl
        // and not from the key being present.
        QTest::newRow("empty sign-in address") << R"({"appId":"a","appName":"A","appSigninApiUrl":""})" << true << false << false;
        QTest::newRow("no name") << R"({"appId":"a"})" << false << false << false;
        QTest::newRow("no id") << R"({"appName":"A"})" << false << false << false;
        // clang-format on
    }
    void cardRecords()
    {
        QFETCH(QString, json);
        QFETCH(bool, card);
        QFETCH(bool, needsLogin);
        QFETCH(bool, isEnabled);
        const std::optional<AppDetail> detail =
            AppDetail::fromJson(QJsonDocument::fromJson(json.toUtf8()).object());
        // Parsing succeeds even for the rows without a name or an id. Refusing such an entry is
        // the job of cardOf, not of fromJson.
        QVERIFY(detail);
        const std::optional<AppCardData> data = ServiceLinkedManagementVM::cardOf(*detail);
        QCOMPARE(data.has_value(), card);
        if (data) {
            QCOMPARE(data->needsLogin, needsLogin);
            QCOMPARE(data->isEnabled, isEnabled);
            QCOMPARE(data->description, QString());
        }
    }

    // Entries that lack what a card needs are skipped; a failed reload keeps the
    // list and says why (the page shows the failure, not the kept cards). Each
    // load notifies as it starts (the page's spinner) and as it ends.
    void appList()
    {
        // The spy is attached before the first load and kept for all three, so its count is
        // cumulative: 2 after the first load and 6 after the third.
        QSignalSpy changed(m_vm.get(), &ServiceLinkedManagementVM::changed);
        QCoro::waitFor(m_vm->getAppList());
        QCOMPARE(m_vm->appList().size(), 11);
        QCOMPARE(changed.size(), 2);
        QVERIFY(!m_vm->listFailure());
        backend().switches().set(
            "GET",
            "/apps/enable-disable/list",
            FailureSwitch::cannedBody(
                200,
                R"({"responseCode":"200","responseMessage":"ok","data":{"page":1,"perPage":9,"total":3,)"
                R"("app":[{"appId":"a","appName":"A"},{"appId":"b"},{"appId":"c","appName":"C","appStatus":"ENABLED"}]}})"));
        QCoro::waitFor(m_vm->getAppList());
        // Entry "b" has no appName and is dropped, which leaves "a" and "c" and moves "c" to index
        // 1. The reply's own total of 3 plays no part in the size.
        QCOMPARE(m_vm->appList().size(), 2);
        QCOMPARE(m_vm->appList().at(1).appId, QStringLiteral("c"));
        QVERIFY(m_vm->appList().at(1).isEnabled);
        backend().switches().set("GET", "/apps/enable-disable/list", FailureSwitch::htmlBody(502));
        QCoro::waitFor(m_vm->getAppList());
        QCOMPARE(m_vm->appList().size(), 2);
        // Three loads with two notifications each make 6, so the failed load also reports its end;
        // otherwise a page would keep its spinner.
        QCOMPARE(changed.size(), 6);
        QVERIFY(m_vm->listFailure());
        QCOMPARE(m_vm->listFailure()->why.statusCode, 502);
        QVERIFY(!m_vm->isListLoading());
    }

    // 23:30Z on 1 May 2024 is "01 Mei 2024" in any zone; none gives empty texts.
    void lastConnected_data()
    {
        QTest::addColumn<QByteArray>("zone");
        // Converted to local time the stamp would be 06:30 on 2 May in Jakarta and 16:30 on 1 May
        // in Los Angeles. The Jakarta row therefore fails if the date is taken from local time.
        QTest::newRow("Jakarta") << QByteArray("Asia/Jakarta");
        QTest::newRow("Los Angeles") << QByteArray("America/Los_Angeles");
    }
    void lastConnected()
    {
        QFETCH(QByteArray, zone);
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        // The C library keeps its zone data from the last tzset, so changing the variable alone
        // might not reach the date functions.
        tzset();
        // QVERIFY and QCOMPARE return from the function when they fail. The guard runs on those
        // paths too, so the row's zone does not stay set for later cases.
        const auto restore = qScopeGuard([before] {
            qputenv("TZ", before);
            tzset();
        });
        loadDetail(kKtp);
        QVERIFY(m_vm->selectedApp());
        QCOMPARE(m_vm->lastConnectedDate(), QStringLiteral("01 Mei 2024"));
        QCOMPARE(m_vm->lastConnectedByName(), QStringLiteral("Ayu Lestari"));
        QCOMPARE(m_vm->roleCode(), QStringLiteral("BPR_ADMIN"));
        // The same view model now loads an app without a last connection. The texts of the first
        // app must give way to empty ones instead of staying on.
        loadDetail(kLinkage);
        QCOMPARE(m_vm->lastConnectedDate(), QString());
        QCOMPARE(m_vm->lastConnectedByName(), QString());
    }

    // A failed detail leaves no app selected, whether it was another app's or
    // this app's own again: an older state shown as current is what connect
    // would act on. The failure is told instead.
    void failedDetailNeverShowsAnotherApp()
    {
        loadDetail(kKtp);
        QVERIFY(m_vm->selectedApp());
        QCOMPARE(m_vm->selectedApp()->appId, kKtp);
        // always() keeps the failure in force for both loads below, first for the same app and
        // then for the other one.
        backend().switches().set(
            "GET", "/apps/enable-disable/detail", FailureSwitch::withStatus(500).always());
        loadDetail(kKtp);
        QVERIFY(!m_vm->selectedApp());
        QVERIFY(m_vm->detailFailure());
        loadDetail(kLinkage);
        QVERIFY(!m_vm->selectedApp());
        QVERIFY(m_vm->detailFailure());
        // The section loads then ask for nothing.
        const int before = backend().log().all().size();
        // With no app selected there is no id to ask for. The count covers the whole log and not
        // one path, so a request to any endpoint would show.
        QCoro::waitFor(m_vm->getAppBenefitsList());
        QCoro::waitFor(m_vm->getAppApproval());
        QCOMPARE(backend().log().all().size(), before);
    }

    // Each section has its own load, run after the detail. The second half checks what happens to
    // section data on a reset, on an empty answer and on an incomplete entry.
    void sections()
    {
        loadDetail(kLinkage);
        QCoro::waitFor(m_vm->getLandscapeLogo());
        QVERIFY(m_vm->landscapeLogo()->endsWith("logo-linkage.svg"));
        QCoro::waitFor(m_vm->getAppPreviewImages());
        QCOMPARE(m_vm->previewImages().size(), 5);
        QVERIFY(m_vm->previewImages().at(1).endsWith("preview-photo.png"));
        QCoro::waitFor(m_vm->getAppBenefitsList());
        QCOMPARE(m_vm->benefits().size(), 3);
        QCoro::waitFor(m_vm->getAppPriceSchemesList());
        QCOMPARE(m_vm->pricingSchemes().size(), 3);
        QVERIFY(m_vm->pricingSchemes().at(0).description.startsWith("<p>"));

        // An empty logo list keeps no logo and still notifies; a new load starts clean.
        m_vm->initFreshDetailScreen();
        QVERIFY(!m_vm->landscapeLogo());
        QVERIFY(m_vm->benefits().isEmpty());
        loadDetail(kDadezedar);
        // Attached after loadDetail so that the detail's own notifications are not counted. The
        // logo load notifies once, unlike the list load, which also notifies as it starts.
        QSignalSpy changed(m_vm.get(), &ServiceLinkedManagementVM::changed);
        QCoro::waitFor(m_vm->getLandscapeLogo());
        QVERIFY(!m_vm->landscapeLogo());
        QCOMPARE(changed.size(), 1);
        // A benefit lacking its icon is skipped.
        backend().switches().set(
            "GET",
            "/app-benefits/list",
            FailureSwitch::cannedBody(
                200,
                R"({"responseCode":"200","responseMessage":"ok","data":{"appBenefits":[)"
                R"({"title":"T","description":"D"},{"title":"T2","description":"D2","imagePath":"ikon.svg"}]}})"));
        QCoro::waitFor(m_vm->getAppBenefitsList());
        // "T" has no imagePath and is dropped, so "T2" is the only benefit left and stands at
        // index 0. The entry is skipped without failing the whole list.
        QCOMPARE(m_vm->benefits().size(), 1);
        QCOMPARE(m_vm->benefits().at(0).title, QStringLiteral("T2"));
    }

    // Ids are taken even when a text cannot be fetched; that marks the approvals unreadable.
    void approvals()
    {
        loadApprovals(kLinkage);
        QVERIFY(m_vm->pricingPolicyApprovalId() && m_vm->representationApprovalId());
        QVERIFY(m_vm->pricingPolicyText()->contains("Ketentuan Biaya"));
        // The accented letters match only if the page's bytes were decoded with the right
        // character set; a wrong one would change them while the plain letters still matched.
        QVERIFY(m_vm->representationText()->contains(QStringLiteral("r\u00e9sum\u00e9")));
        QVERIFY(!m_vm->hasUnreadableApproval());
        // Both approval types are asked for in one request, as one comma-separated value.
        QCOMPARE(backend().log().last("GET", "/app-approval/list")->queryValue("appApprovalTypes"),
                 QStringLiteral("PRICING_POLICY,REPRESENTATION_AGREEMENT_AUTHORIZATION"));
        // The texts go out without the app's headers.
        const std::optional<RecordedRequest> text =
            backend().log().last("GET", "/marketplace-content/approval/pricing-policy.html");
        QVERIFY(text);
        QVERIFY(!text->hasHeader("authorization"));
        QVERIFY(!text->hasHeader("x-device-id"));

        // The 404 hits the representation page alone. Its id still comes from the approval list,
        // so the id is present, the text is missing, and that combination turns
        // hasUnreadableApproval on.
        backend().switches().set("GET",
                                 "/marketplace-content/approval/partner-terms-latin1.html",
                                 FailureSwitch::withStatus(404));
        loadApprovals(kLinkage);
        QVERIFY(m_vm->representationApprovalId());
        QVERIFY(!m_vm->representationText());
        QVERIFY(m_vm->hasUnreadableApproval());

        // An app without documents is not the same as one whose documents cannot be read. This
        // load also has to drop the unreadable mark left by the one before.
        loadApprovals(kDadezedar);
        QVERIFY(!m_vm->hasApprovalDocuments());
        QVERIFY(!m_vm->hasUnreadableApproval());
    }

    // Accepted connection: both approvals recorded, pricing first; one id or a
    // disconnection records none.
    void connectWithoutSignIn()
    {
        loadApprovals(kLinkage);
        // The ids are copied out before connecting, so the expected list does not depend on what
        // the view model holds afterwards.
        const QString pricing = *m_vm->pricingPolicyApprovalId();
        const QString representation = *m_vm->representationApprovalId();
        QVERIFY(QCoro::waitFor(m_vm->enableDisableApp(kLinkage, true)));
        QVERIFY(m_vm->selectedApp()->isEnabled);
        QCOMPARE(m_vm->lastConnectedByName(), QStringLiteral("Ayu Lestari"));
        const QList<QPair<QString, QString>> expected{{pricing, "user-admin-01"},
                                                      {representation, "user-admin-01"}};
        // Comparing lists checks the order as well as the content: pricing must be recorded before
        // representation, both under the signed-in user.
        QCOMPARE(acceptances(), expected);
        const auto body = backend().log().last("POST", "/apps/enable-disable/assign")->json();
        QCOMPARE(body.value("status").toString(), QStringLiteral("ENABLED"));

        // Disconnecting goes through the same call with false. The count of 2 is left over from
        // the connection above and must not grow.
        QVERIFY(QCoro::waitFor(m_vm->enableDisableApp(kLinkage, false)));
        QVERIFY(!m_vm->selectedApp()->isEnabled);
        QCOMPARE(acceptances().size(), 2);

        loadApprovals(kCoLending);
        // This app has a pricing approval but no representation. Connecting still succeeds, yet
        // nothing is recorded, because both ids are needed for either to be.
        QVERIFY(m_vm->pricingPolicyApprovalId() && !m_vm->representationApprovalId());
        QVERIFY(QCoro::waitFor(m_vm->enableDisableApp(kCoLending, true)));
        QCOMPARE(acceptances().size(), 2);

        // A refused assignment changes nothing.
        backend().switches().set("POST",
                                 "/apps/enable-disable/assign",
                                 FailureSwitch::jsonError(409, "409010003", "tidak"));
        // The app was connected just above, so a refused disconnection has to leave it enabled.
        // The state changes only after the server accepts.
        QVERIFY(!QCoro::waitFor(m_vm->enableDisableApp(kCoLending, false)));
        QVERIFY(m_vm->selectedApp()->isEnabled);
    }

    // Three attempts in a row on one view model: a refused password, no answer, then the right
    // password. Each one starts from the fields the previous attempt left.
    void partnerSignIn()
    {
        loadApprovals(kLinkage);
        m_vm->emailController()->setText(MarketplaceSamples::kPartnerEmail);
        m_vm->passwordController()->setText(QStringLiteral("salah-sekali"));
        QVERIFY(!QCoro::waitFor(m_vm->enableDisableNeedAuthorizationApp(kLinkage)));
        QCOMPARE(m_vm->errorMessage(), QStringLiteral("Email atau kata sandi mitra salah"));
        QCOMPARE(m_vm->emailController()->text(), QString(MarketplaceSamples::kPartnerEmail));
        // A refusal clears the password but keeps the email, so only the password has to be typed
        // again.
        QCOMPARE(m_vm->passwordController()->text(), QString());
        QVERIFY(!m_vm->selectedApp()->isEnabled);
        QVERIFY(acceptances().isEmpty());

        // No answer at all: false, no message, the fields keep what was typed.
        m_vm->passwordController()->setText(QStringLiteral("lagi"));
        // The drop has to be persistent, as the client may send a request again when its
        // connection closes without an answer; a single drop could then end in a real reply.
        backend().switches().set("POST", "/apps/app-auth", FailureSwitch::drop().always());
        QVERIFY(!QCoro::waitFor(m_vm->enableDisableNeedAuthorizationApp(kLinkage)));
        QVERIFY(!m_vm->errorMessage());
        QCOMPARE(m_vm->passwordController()->text(), QStringLiteral("lagi"));
        // Without this the persistent drop would also swallow the last attempt below.
        backend().switches().clear("POST", "/apps/app-auth");

        m_vm->passwordController()->setText(MarketplaceSamples::kPartnerPassword);
        QVERIFY(QCoro::waitFor(m_vm->enableDisableNeedAuthorizationApp(kLinkage)));
        QVERIFY(m_vm->selectedApp()->isEnabled);
        QCOMPARE(m_vm->emailController()->text(), QString());
        QCOMPARE(m_vm->passwordController()->text(), QString());
        // Two records in all: the refused and the unanswered attempts added none, and the accepted
        // one recorded both approvals.
        QCOMPARE(acceptances().size(), 2);
    }

    // "200" followed by more digits is accepted.
    void signInCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("200010004") << "200010004" << true;
        QTest::newRow("200") << "200" << true;
        // "4002001" contains 200 but does not begin with it, so the row fails if the code is
        // searched for 200 anywhere instead of at the start.
        QTest::newRow("4002001") << "4002001" << false;
    }
    void signInCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        loadDetail(kLinkage);
        // The HTTP status is 200 in every row, so the outcome depends on the responseCode in the
        // body alone.
        backend().switches().set(
            "POST",
            "/apps/app-auth",
            FailureSwitch::cannedBody(200,
                                      QByteArray("{\"responseCode\":\"") + code.toUtf8() +
                                          "\",\"responseMessage\":\"pesan\"}"));
        QCOMPARE(QCoro::waitFor(m_vm->enableDisableNeedAuthorizationApp(kLinkage)), accepted);
    }

    // The partner password reaches no log line, whatever category is on.
    void passwordNeverLogged()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        // The filter rules apply to the whole process, so they are reset even when a check below
        // returns early.
        const auto restore = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        TestSupport::LogCapture log;
        loadApprovals(kLinkage);
        const QString secret = QStringLiteral("Rahasia-Mitra-789");
        m_vm->emailController()->setText(MarketplaceSamples::kPartnerEmail);
        m_vm->passwordController()->setText(secret);
        // One refused and one accepted sign-in, with different passwords, so the log is searched
        // after both outcomes.
        QVERIFY(!QCoro::waitFor(m_vm->enableDisableNeedAuthorizationApp(kLinkage)));
        m_vm->passwordController()->setText(MarketplaceSamples::kPartnerPassword);
        QVERIFY(QCoro::waitFor(m_vm->enableDisableNeedAuthorizationApp(kLinkage)));
        const QStringList lines = log.lines();
        // Without this check the two searches below would also pass on an empty log, for example
        // if request logging were off.
        QVERIFY(!lines.filter("/apps/app-auth").isEmpty()); // the request was logged
        QVERIFY(lines.filter(secret).isEmpty());
        QVERIFY(lines.filter(MarketplaceSamples::kPartnerPassword).isEmpty());
    }

    // The suggested name: the server's, else APPROVAL_ and the local time, by content type.
    void downloadNames_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("pdf") << QByteArray("application/pdf") << "APPROVAL_20240501_093000.pdf";
        QTest::newRow("zip") << QByteArray("application/zip") << "APPROVAL_20240501_093000.zip";
        // A type that is neither pdf nor zip falls back to the zip ending, so this row is given
        // zip bytes below.
        QTest::newRow("neither") << QByteArray("text/plain") << "APPROVAL_20240501_093000.zip";
    }
    void downloadNames()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QString, suggested);
        // A fixed local time of 1 May 2024, 09:30:00 becomes 20240501_093000 in the name. cleanup
        // puts the real clock back.
        AppClock::setSource([] { return QDateTime(QDate(2024, 5, 1), QTime(9, 30)); });
        loadDetail(kKtp);
        // Bytes of the kind the name says: a page in their place is no file.
        const QByteArray bytes = suggested.endsWith(QLatin1String(".pdf"))
                                     ? QByteArray("%PDF-1.7")
                                     : QByteArray("PK\x03\x04", 4);
        // Status 201 marks a reply that carries a file; with 200 the same call would save nothing
        // and not ask for a name.
        backend().switches().set("POST",
                                 "/app-approval/download-pdf",
                                 FailureSwitch::cannedBody(201, bytes, contentType));
        QVERIFY(QCoro::waitFor(m_vm->downloadPdfAppApproval({"PRICING_POLICY"}, nullptr)));
        QCOMPARE(m_chooser.suggested, QStringList{suggested});
        QCOMPARE(m_chooser.titles,
                 QStringList{AppCopy::instance().tr(suggested.endsWith(QLatin1String(".zip"))
                                                        ? "file_dialog.save_zip_title"
                                                        : "file_dialog.save_pdf_title")});
        // The dialog is offered both endings in one entry whichever type arrives; only the title
        // and the suggested name follow the type.
        QCOMPARE(m_chooser.extensions, QStringList{"zip,pdf"});
    }

    void downloadSaves()
    {
        QTemporaryDir dir;
        loadDetail(kKtp);
        m_chooser.answer = dir.filePath("dokumen.pdf");
        QVERIFY(QCoro::waitFor(m_vm->downloadPdfAppApproval({"PRICING_POLICY"}, nullptr)));
        // No reply is staged here, so the backend's own file name is used and comes before the
        // APPROVAL_ name.
        QCOMPARE(m_chooser.suggested, QStringList{"PRICING_POLICY.pdf"});
        QFile saved(*m_chooser.answer);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith("%PDF"));
        // A target that cannot be written is reported.
        m_chooser.answer = dir.filePath("no-such-folder/dokumen.pdf");
        QVERIFY(!QCoro::waitFor(m_vm->downloadPdfAppApproval({"PRICING_POLICY"}, nullptr)));
        // Nothing to save (HTTP 200) ends silently.
        backend().switches().set("POST",
                                 "/app-approval/download-pdf",
                                 FailureSwitch::cannedBody(200, "%PDF", "application/pdf"));
        // The chooser double adds a suggestion at each prompt, so the list is emptied first; if it
        // stays empty, no dialog was asked for. The target is still the unwritable one, so an
        // attempted save would also return false.
        m_chooser.suggested.clear();
        QVERIFY(QCoro::waitFor(m_vm->downloadPdfAppApproval({"PRICING_POLICY"}, nullptr)));
        QVERIFY(m_chooser.suggested.isEmpty());
    }
};

// The class has Q_OBJECT and is declared in this .cpp, so the moc output must be included here,
// after the class.
QTEST_MAIN(TestServiceLinkedVm)
#include "tst_service_linked_vm.moc"
