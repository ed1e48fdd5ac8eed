/*
 * Plays a user at the registration page, the e-mail dialog and the services dialog, and compares
 * what is on screen with what the substitute backend logged. A test opens the page with
 * openRegistration() or openList(), which return only once its data has loaded, then clicks and
 * types through widgets found by object name. Request counts are taken before an action and
 * compared after it, because the log keeps growing during a test. Failure switches give the
 * replies for the error cases. Two table tests, for the e-mail result texts and the service locks,
 * call the view model's functions directly without a window.
 */
#include "app/components/global/global_layout.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_toggle_action.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/screen/user_access_management/edit_email.h"
#include "app/screen/user_access_management/edit_layanan.h"
#include "app/screen/user_access_management/registration_form_screen.h"
#include "app/screen/user_access_management/registration_form_vm.h"
#include "app/screen/user_access_management/user_access_management_screen.h"
#include "app/widgets/button.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/field_icon_button.h"
#include "data/api/client/api_transfer_timeout.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "user_access_fixture.h"
#include "utils/optional_text_notifier.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

/*
 * The registration page, the e-mail dialog and the services dialog in a
 * shown window against the substitute main backend: what each sends, the
 * popups of each outcome, the lock rules of the services, a load that must
 * not lead to wiping a user's access, and the pictures for review.
 */
QString copyOf(const QString &key)
{
    // Expected texts come from the same copy table that the app reads, so the checks follow a
    // change of wording and do not fix the words.
    return AppCopy::instance().tr(key);
}

// One window at a time is owned by m_window. The screen pointers m_registration and m_list only
// borrow from the page shown in it, so they are valid until that window is replaced or cleanup()
// runs.
class TestUserAccessForms : public UserAccessTestCase
{
    Q_OBJECT

    std::unique_ptr<SignedInWindow> m_window;

    // Needs an open window: m_window is null until openRegistration() or openList() has run, and
    // the helpers below go through it as well.
    QWidget *window() const { return m_window->window.get(); }
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return m_window->find<T>(name);
    }
    bool veilUp() const { return FullScreenLoading::isShowing(window()); }
    QWidget *top() const { return m_window->layer->topDialog(); }
    // Gives an empty name when no dialog is open, so a retrying comparison can poll this before
    // the popup has appeared.
    QString topName() const { return top() ? top()->objectName() : QString(); }

    // Goes through key events as a user would, so the field's editing signals and validation run.
    // Selecting everything and pressing Backspace first makes the new text replace the old one.
    // The field must exist, as the lookup is not checked.
    void typeInto(const QString &name, const QString &text)
    {
        QLineEdit *edit = find<TextFieldBase>(name)->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // A real mouse click on the box, so a box that is disabled ignores it. It toggles: a second
    // call on the same name takes the tick away again.
    void tick(const QString &name)
    {
        QTest::mouseClick(find<CustomCheckbox>(name)->box(), Qt::LeftButton);
    }

    // ---- registration ----
    RegistrationFormScreen *m_registration = nullptr;

    // The form on top of the user list, as the list's add button opens it,
    // unless `routes` gives the page stack.
    bool openRegistration(QSize size = {1366, 768}, QList<PageRouteInfo> routes = {})
    {
        // The log is cumulative, so the wait below looks for one request more than before. In
        // render(), which opens the form twice in one row, the first page's request would
        // otherwise satisfy the second wait.
        const int before = backend().log().count("GET", "/apps/enable-disable/list");
        // The new window is built before the old one is destroyed, and m_registration still points
        // into the old one until it is set again below.
        m_window = std::make_unique<SignedInWindow>(size);
        if (routes.isEmpty())
            routes = {UserAccessManagementRoute(), RegistrationFormRoute()};
        // The navigator gets the page stack first, while the page itself is made here and put into
        // the window. The last route in the list is the current one, so the form comes last.
        AppNavigator::instance().replaceAll(routes);
        GlobalLayout *page = RegistrationFormScreen::page();
        m_registration = page->findChild<RegistrationFormScreen *>();
        if (!m_window->show(page))
            return false;
        // Both conditions are needed: the request is logged before its reply has been read, and
        // the service boxes can only be found once the app list has arrived.
        return QTest::qWaitFor([this, before] {
            return backend().log().count("GET", "/apps/enable-disable/list") == before + 1 &&
                   !m_registration->vm()->appList().isEmpty();
        });
    }

    // The position among the available services is also the number in the box's object name: index
    // 2 is "registrationService2". An unknown name gives -1, for which no box exists.
    int serviceIndex(const QString &appName) const
    {
        return int(m_registration->vm()->getAvailableLayanan().indexOf(appName));
    }

    // The text fields are typed into, while the two selects are set through their notifiers
    // without opening a menu. The role and the services are left as they are, for each test to
    // choose.
    void fillRegistration(const QString &email)
    {
        typeInto("registrationFullName", QStringLiteral("Dewi Anggraini"));
        typeInto("registrationEmail", email);
        typeInto("registrationPhone", QStringLiteral("081311112222"));
        m_registration->vm()->division()->setValue(QStringLiteral("Credit"));
        m_registration->vm()->jobPosition()->setValue(QStringLiteral("Staff"));
    }

    QJsonObject registrationBody()
    {
        return backend().log().last("POST", "/cms/users/register")->json();
    }

    // ---- dialogs ----
    UserAccessManagementScreen *m_list = nullptr;

    bool openList(QSize size = {1366, 768})
    {
        // Taken before the page is shown, since showing it starts the request that the wait below
        // counts.
        const int before = listRequests();
        m_window = std::make_unique<SignedInWindow>(size);
        GlobalLayout *page = UserAccessManagementScreen::page();
        m_list = page->findChild<UserAccessManagementScreen *>();
        if (!m_window->show(page))
            return false;
        return QTest::qWaitFor(
            [this, before] { return listRequests() == before + 1 && !m_list->vm()->isLoading(); });
    }
    int listRequests() { return backend().log().count("GET", "/biz-users/list"); }
    // The row index is the suffix of the row's button names. A user who is not in the list gives
    // -1, and callers use the result without a check, so the user must be among the loaded rows.
    int rowOf(const QString &userId) const
    {
        const auto &rows = m_list->vm()->rows();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).userId == userId)
                return i;
        }
        return -1;
    }

    EditLayanan *openServices(const QString &userId)
    {
        find<QAbstractButton>(QStringLiteral("editLayananButton%1").arg(rowOf(userId)))->click();
        // Adding the two flags waits for either end of the load, so the same helper serves the
        // tests of a failed load. It returns null when neither comes in time; callers check that,
        // and then which of the two it was.
        if (!QTest::qWaitFor([this] {
                auto *dialog = find<EditLayanan>("editLayananDialog");
                return dialog && dialog->vm()->loadFailed() + dialog->vm()->isLoaded() > 0;
            }))
            return nullptr;
        return find<EditLayanan>("editLayananDialog");
    }

    // Gives an empty string for an unknown name, so a test with a misspelt service compares
    // against an empty id.
    QString appIdOf(const QString &name)
    {
        return backend().withData([&](SampleData &data) {
            for (const MarketplaceApp &app : data.marketplace.apps) {
                if (app.appName == name)
                    return app.appId;
            }
            return QString();
        });
    }

    // Opens the staff member's e-mail dialog and sends a new address.
    void sendNewEmail()
    {
        // The QTRY checks in this helper return from the helper alone, not from the test that
        // called it. Callers therefore look at QTest::currentTestFailed() before they go on.
        find<QAbstractButton>(QStringLiteral("editEmailButton%1").arg(rowOf(kStaffId)))->click();
        QTRY_VERIFY(find("editEmailDialog"));
        auto *field = find<InputToggleAction>("editEmailInput");
        // The user's address arrives after the dialog does. Waiting for it keeps the load from
        // colliding with the typed text. The field is read-only until its edit button is clicked,
        // so that click has to come before the typing.
        QTRY_VERIFY(!field->lineEdit()->text().isEmpty());
        field->editButton()->click();
        typeInto("editEmailInput", QStringLiteral("citra@bpr-sumber-rejeki.test"));
        find<Button>("editEmailSend")->click();
    }

    // Changes the backend's data only. A page or dialog that has already loaded its list does not
    // see it, so call this before opening one.
    void setEnabled(const QString &appId, bool enabled)
    {
        backend().withData([&](SampleData &data) {
            for (MarketplaceApp &app : data.marketplace.apps) {
                if (app.appId == appId)
                    app.enabled = enabled;
            }
        });
    }

private Q_SLOTS:
    void cleanup()
    {
        // The window goes first, as the screens live in it, and then the pointers to them are
        // cleared. The stall limit is put back here and not in the test that shortens it, because
        // a failed check leaves that test early.
        m_window.reset();
        m_registration = nullptr;
        m_list = nullptr;
        ApiTransferTimeout::set(ApiTransferTimeout::kDefaultMs);
    }

    // ---- registration ----

    // An administrator who leaves the role alone registers a "USER"; a
    // disabled app cannot be ticked; success's OK leaves the page.
    void registrationByAdmin()
    {
        QVERIFY(openRegistration());
        QVERIFY(find("registrationRole")->isVisible());
        QCOMPARE(m_registration->vm()->role()->value(), QStringLiteral("USER"));
        const QStringList names = m_registration->vm()->getAvailableLayanan();
        const QStringList enabled = m_registration->vm()->getLinkedLayanan();
        // The test needs at least one service of each sort. If all of them were enabled,
        // disabledName would stay empty and the click below would look for a box that does not
        // exist.
        QVERIFY(names.size() > enabled.size() && !enabled.isEmpty());
        QString disabledName;
        for (const QString &name : names) {
            if (!enabled.contains(name))
                disabledName = name;
        }
        const QString enabledName = enabled.first();
        fillRegistration(QStringLiteral("dewi@bpr-sumber-rejeki.test"));
        // Clicked before the enabled service, and the appIds check further down then shows that
        // this click left nothing behind in the request.
        tick(QStringLiteral("registrationService%1").arg(serviceIndex(disabledName)));
        QVERIFY(!m_registration->vm()->isTicked(disabledName));
        tick(QStringLiteral("registrationService%1").arg(serviceIndex(enabledName)));
        QVERIFY(m_registration->vm()->isTicked(enabledName));

        find<Button>("registrationSubmit")->click();
        QTRY_COMPARE(topName(), QStringLiteral("registrationSuccessPopup"));
        QVERIFY(!veilUp());
        const QJsonObject body = registrationBody();
        QCOMPARE(body.value("roleCode").toString(), QStringLiteral("USER"));
        // Exactly one id is expected, translated from the service's name: the form shows names,
        // but the request carries ids.
        QCOMPARE(body.value("appIds").toArray(), QJsonArray{appIdOf(enabledName)});
        QCOMPARE(body.value("division").toString(), QStringLiteral("Credit"));
        QCOMPARE(body.value("jobPosition").toString(), QStringLiteral("Staff"));
        // Success alone does not move the user. Both pages are still on the stack while the popup
        // is open, and only its OK removes the form.
        QCOMPARE(m_window->pageNames().size(), 2);
        find<Button>("registrationPopupOk")->click();
        QTRY_COMPARE(m_window->pageNames(), QStringList{UserAccessManagementRoute::name()});
    }

    // Success's OK ends on the user list, whether the form was opened from
    // it or is the only page (opened by its address): never on the finished
    // form. The list then shows the new user.
    void registrationEndsOnTheList_data()
    {
        QTest::addColumn<bool>("alone");
        QTest::newRow("opened from the list") << false;
        QTest::newRow("the only page") << true;
    }
    void registrationEndsOnTheList()
    {
        QFETCH(bool, alone);
        // The list runs from the bottom page to the top one, so the user list is put in front of
        // the form to lie beneath it.
        QList<PageRouteInfo> routes{RegistrationFormRoute()};
        if (!alone)
            routes.prepend(UserAccessManagementRoute());
        QVERIFY(openRegistration({1366, 768}, routes));
        QCOMPARE(m_window->pageNames().size(), routes.size());
        fillRegistration(QStringLiteral("dewi@bpr-sumber-rejeki.test"));
        find<Button>("registrationSubmit")->click();
        QTRY_COMPARE(topName(), QStringLiteral("registrationSuccessPopup"));
        find<Button>("registrationPopupOk")->click();
        QTRY_COMPARE(m_window->pageNames(), QStringList{UserAccessManagementRoute::name()});
        if (alone) // a pop leaves the history alone; a page put in place is its last entry
            QCOMPARE(AppNavigator::instance().getCurrentRouteName(),
                     UserAccessManagementRoute::name());
        QVERIFY(!top());

        // The list as it opens now holds the user just registered.
        GlobalLayout *page = UserAccessManagementScreen::page();
        // The same window is used again with a new list page, which has to send its own request.
        // The count is therefore taken between making the page and showing it.
        m_list = page->findChild<UserAccessManagementScreen *>();
        const int before = listRequests();
        QVERIFY(m_window->show(page));
        page->show(); // the window is on screen already; its new child is not
        QTRY_VERIFY(listRequests() == before + 1 && !m_list->vm()->isLoading());
        QStringList names;
        for (const UserAccessRow &row : m_list->vm()->rows())
            names << row.email;
        QVERIFY2(names.contains(QStringLiteral("dewi@bpr-sumber-rejeki.test")),
                 qPrintable(names.join(QStringLiteral(", "))));
        // Neither the OK nor the new list page may send the registration a second time.
        QCOMPARE(backend().log().count("POST", "/cms/users/register"), 1);
    }

    // Escape is the result popup's OK: the success popup closes and leaves the
    // page as OK does, the duplicate popup closes and the page keeps its input.
    void registrationResultClosesOnEscape_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<int>("pagesAfter");
        QTest::newRow("success") << QStringLiteral("dewi@bpr-sumber-rejeki.test")
                                 << "registrationSuccessPopup" << 1;
        // The staff address is already known to the backend, so no switch is needed. Two pages
        // remain because the form stays open for a correction; after a success only the list is
        // left.
        QTest::newRow("duplicate")
            << QStringLiteral("staf@bpr-sumber-rejeki.test") << "registrationDuplicatePopup" << 2;
    }
    void registrationResultClosesOnEscape()
    {
        QFETCH(QString, email);
        QFETCH(QString, popup);
        QFETCH(int, pagesAfter);
        QVERIFY(openRegistration());
        fillRegistration(email);
        find<Button>("registrationSubmit")->click();
        QTRY_COMPARE(topName(), popup);
        // The popup took the focus; Escape goes to whatever has it.
        QTRY_VERIFY(top()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!top());
        QTRY_COMPARE(m_window->pageNames().size(), pagesAfter);
        // Escape must act on the popup only and not set off another send from the form beneath it.
        QCOMPARE(backend().log().count("POST", "/cms/users/register"), 1);
    }

    // Who chooses the role, and what goes out.
    void registrationRole_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("choice"); // "" leaves the select alone
        QTest::addColumn<bool>("selectShown");
        QTest::addColumn<QString>("sent");
        // clang-format off
        QTest::newRow("admin picks sub-admin") << kAdminId << "BPR_ADMIN" << "BPR_SUB_ADMIN" << true << "BPR_SUB_ADMIN";
        // Only an administrator sees the select. For everyone else it is hidden and "USER" goes
        // out, whatever role the person signed in has.
        QTest::newRow("sub-admin") << kSubAdminId << "BPR_SUB_ADMIN" << "" << false << "USER";
        QTest::newRow("user") << kStaffId << "USER" << "" << false << "USER";
        // clang-format on
    }
    void registrationRole()
    {
        QFETCH(QString, userId);
        QFETCH(QString, role);
        QFETCH(QString, choice);
        QFETCH(bool, selectShown);
        QFETCH(QString, sent);
        // Another session already exists, so its stored values are cleared before the new sign-in.
        // The page is opened after both, because what it shows depends on the role.
        QCoro::waitFor(store().clearAppLocalStorage());
        signInAs(userId, role);
        QVERIFY(openRegistration());
        QCOMPARE(find("registrationRole")->isVisible(), selectShown);
        fillRegistration(QStringLiteral("eko@bpr-sumber-rejeki.test"));
        if (!choice.isEmpty())
            m_registration->vm()->role()->setValue(choice);
        find<Button>("registrationSubmit")->click();
        QTRY_COMPARE(topName(), QStringLiteral("registrationSuccessPopup"));
        QCOMPARE(registrationBody().value("roleCode").toString(), sent);
        // Nothing ticked: an empty list.
        QCOMPARE(registrationBody().value("appIds").toArray(), QJsonArray());
    }

    // Phone and e-mail rules stop the send and show their messages.
    void registrationValidation()
    {
        QVERIFY(openRegistration());
        // Both values break a rule: the address has no dot after the at sign, and the number put
        // in next lacks its leading 0. Both messages must show after the one click, so the first
        // error does not hide the second.
        fillRegistration(QStringLiteral("dewi@bpr"));
        typeInto("registrationPhone", QStringLiteral("81311112222"));
        find<Button>("registrationSubmit")->click();
        QCOMPARE(find<Input>("registrationPhone")->validationMessage(),
                 std::optional(copyOf("phone_validation_text")));
        QCOMPARE(find<Input>("registrationEmail")->validationMessage(),
                 std::optional(copyOf("email_validation_text")));
        // Checked without waiting, as the validation messages are there as soon as click()
        // returns.
        QCOMPARE(backend().log().count("POST", "/cms/users/register"), 0);
        typeInto("registrationPhone", QStringLiteral("081311112222"));
        typeInto("registrationEmail", QStringLiteral("dewi@bpr.c"));
        QCOMPARE(find<Input>("registrationPhone")->validationMessage(), std::nullopt);
        QCOMPARE(find<Input>("registrationEmail")->validationMessage(), std::nullopt);
    }

    // A known e-mail: the duplicate popup naming it; another refusal: the
    // failed popup with the server's reason, or the size of what was sent
    // (413, 414), or the status; a reply that does not read: a short message
    // without popup. Every input kept, the page stays.
    void registrationRefused_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<std::optional<FailureSwitch>>("failure");
        QTest::addColumn<QString>("popup"); // "" for the short message
        QTest::addColumn<QString>("shown"); // the popup's text; "" for one naming the e-mail
        const QString x = QStringLiteral("x@bpr-sumber-rejeki.test");
        const QString reason = QStringLiteral("Nomor telepon sudah dipakai pengguna lain");
        const QString refused = QStringLiteral("registrationRefusalPopup");
        // clang-format off
        QTest::newRow("409") << QStringLiteral("staf@bpr-sumber-rejeki.test") << std::optional<FailureSwitch>() << "registrationDuplicatePopup" << "";
        // The server's reason is not shown for a 409: the duplicate popup names the typed e-mail
        // in this row as in the one before.
        QTest::newRow("409 with a reason") << x << std::optional(FailureSwitch::jsonError(409, "409", reason)) << "registrationDuplicatePopup" << "";
        QTest::newRow("400 with a reason") << x << std::optional(FailureSwitch::jsonError(400, "400", reason)) << refused << reason;
        QTest::newRow("422 with a reason") << x << std::optional(FailureSwitch::jsonError(422, "422", reason)) << refused << reason;
        // The reason is text from outside and must show as it was written, tags included, not be
        // rendered as bold.
        QTest::newRow("422 reason with markup") << x << std::optional(FailureSwitch::jsonError(422, "422", "<b>Data</b> tidak valid")) << refused << "<b>Data</b> tidak valid";
        // With no reason to quote, the popup falls back to a general sentence with the status
        // filled in, here 400. The proxy page in the next row gives the same text, since nothing
        // in it can be read as a reason.
        QTest::newRow("400 without a body") << x << std::optional(FailureSwitch::withStatus(400)) << refused << copyOf("refusal.refused").replace("{status}", "400");
        QTest::newRow("400 proxy page") << x << std::optional(FailureSwitch::htmlBody(400)) << refused << copyOf("refusal.refused").replace("{status}", "400");
        QTest::newRow("413 proxy page") << x << std::optional(FailureSwitch::htmlBody(413)) << refused << copyOf("refusal.too_large");
        QTest::newRow("414") << x << std::optional(FailureSwitch::withStatus(414)) << refused << copyOf("refusal.too_long");
        QTest::newRow("unreadable") << x << std::optional(FailureSwitch::malformedBody(201)) << "" << "";
        // clang-format on
    }
    void registrationRefused()
    {
        QFETCH(QString, email);
        QFETCH(std::optional<FailureSwitch>, failure);
        QFETCH(QString, popup);
        QFETCH(QString, shown);
        if (failure)
            backend().switches().set("POST", "/cms/users/register", *failure);
        QVERIFY(openRegistration());
        fillRegistration(email);
        // The unreadable reply makes the client log a warning. Declaring it in advance keeps it
        // from being taken as unexpected, and Qt Test also fails the row if no warning comes.
        if (popup.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
        find<Button>("registrationSubmit")->click();
        // The request is logged before its reply is handled, so the veil must be down too before
        // the outcome can be judged.
        QTRY_VERIFY(backend().log().count("POST", "/cms/users/register") == 1 && !veilUp());
        if (popup.isEmpty()) {
            QTRY_VERIFY(ToastHelper::current());
            QCOMPARE(ToastHelper::current()->message(),
                     copyOf("user_access_management.user_registration.failed"));
            QVERIFY(!top());
        } else {
            QTRY_COMPARE(topName(), popup);
            const QString text = find<QLabel>("registrationPopupText")->text();
            // A duplicate is recognised by the e-mail somewhere in the text, while the other
            // popups must match in full. The label holds escaped text: "<b>Data</b>" is stored as
            // "&lt;b&gt;Data&lt;/b&gt;" and so reads as typed.
            if (shown.isEmpty())
                QVERIFY(text.contains(email));
            else
                QCOMPARE(text, shown.toHtmlEscaped());
            QCOMPARE(find<QLabel>("popupHeading")->text(),
                     copyOf("user_access_management.user_registration.failed_popup_title"));
            // A refusal is told by its own popup alone: no outage, no short message.
            QVERIFY(!ToastHelper::current());
            QVERIFY(!find("serverErrorPopup"));
            find<Button>("registrationPopupOk")->click();
            QTRY_VERIFY(!top());
        }
        // A refusal must cost the user nothing: the form is still on top of the list and holds
        // what was entered, so the user can correct it and send again.
        QCOMPARE(m_window->pageNames().size(), 2);
        QCOMPARE(m_registration->vm()->email()->text(), email);
        QCOMPARE(m_registration->vm()->fullName()->text(), QStringLiteral("Dewi Anggraini"));
        QCOMPARE(m_registration->vm()->division()->value(),
                 std::optional(QStringLiteral("Credit")));
    }

    // ---- e-mail dialog ----

    void emailResults_data()
    {
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");      // of the result
        QTest::addColumn<QString>("replyMessage"); // the read reply's, "" for none
        QTest::addColumn<bool>("okay");
        QTest::addColumn<QString>("shown");
        // For a 409 the dialog uses its own sentence with the new address in it, and neither the
        // result's message nor the reply's is shown.
        const QString dup =
            copyOf("user_access_management.edit_email.failed_subtitle_duplicate_email")
                .replace("{email}", "baru@x.test");
        // clang-format off
        QTest::newRow("200") << true << 200 << "" << "ok" << true << copyOf("user_access_management.edit_email.success_subtitle");
        QTest::newRow("201") << true << 201 << "" << "ok" << true << copyOf("user_access_management.edit_email.success_subtitle");
        // The client counts 202 as a success, but the dialog does not: the change is not done yet,
        // so the failed title appears with the reply's own message.
        QTest::newRow("202") << true << 202 << "" << "Menunggu" << false << "Menunggu";
        QTest::newRow("409") << false << 409 << "body" << "Email sudah digunakan" << false << dup;
        // Without a message from a reply that could be read, the result's message is shown. The
        // two rows with status 500 further down give the same order: "Gangguan" wins over "body"
        // when there is one.
        QTest::newRow("400") << false << 400 << "body 400" << "" << false << "body 400";
        QTest::newRow("403 empty") << false << 403 << "" << "" << false << copyOf("error_message_api");
        QTest::newRow("time-out") << false << 408 << copyOf("request_timeout") << "" << false << copyOf("request_timeout");
        QTest::newRow("500 read") << false << 500 << "body" << "Gangguan" << false << "Gangguan";
        QTest::newRow("500 unread") << false << 500 << "body" << "" << false << "body";
        // With no message at all the text depends on the status: 502 gets the internal server
        // error text, while the empty 403 above gets the general one.
        QTest::newRow("502 empty") << false << 502 << "" << "" << false << copyOf("global_error.internal_server_error");
        // clang-format on
    }
    void emailResults()
    {
        QFETCH(bool, success);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, replyMessage);
        QFETCH(bool, okay);
        QFETCH(QString, shown);
        ApiResponse<CmsUserVerifyEditEmailResponse> result;
        result.success = success;
        result.statusCode = status;
        // An empty column leaves the optional unset, which is not the same as an empty message.
        // The reply record below is treated the same way.
        if (!message.isEmpty())
            result.message = message;
        if (!replyMessage.isEmpty())
            result.data = CmsUserVerifyEditEmailResponse{"x", replyMessage, std::nullopt};
        const EditEmailResponse response =
            EditEmailVm::responseFor(result, QStringLiteral("baru@x.test"));
        QCOMPARE(response.success, okay);
        QCOMPARE(response.message, shown);
        QCOMPARE(response.title,
                 copyOf(okay ? "user_access_management.edit_email.success_title"
                             : "user_access_management.edit_email.failed_title"));
    }

    // Send only for a new text; a success closes the dialog, OK reloads the list.
    void emailDialog()
    {
        QVERIFY(openList());
        const int staff = rowOf(kStaffId);
        find<QAbstractButton>(QStringLiteral("editEmailButton%1").arg(staff))->click();
        QTRY_VERIFY(find("editEmailDialog"));
        auto *field = find<InputToggleAction>("editEmailInput");
        // The address is loaded after the dialog opens, so this waits for it. Until the edit
        // button is clicked the field stays locked, and there is nothing to send.
        QTRY_COMPARE(field->lineEdit()->text(), QStringLiteral("staf@bpr-sumber-rejeki.test"));
        QVERIFY(field->lineEdit()->isReadOnly());
        QVERIFY(find<Button>("editEmailSend")->params().isDisabled);
        field->editButton()->click();
        QVERIFY(!field->lineEdit()->isReadOnly());
        typeInto("editEmailInput", QStringLiteral("citra@bpr-sumber-rejeki.test"));
        QVERIFY(!find<Button>("editEmailSend")->params().isDisabled);
        // Typing the old address back must disable the button again: what counts is a difference
        // from the loaded address, not whether the user has typed.
        typeInto("editEmailInput", QStringLiteral("staf@bpr-sumber-rejeki.test"));
        QVERIFY(find<Button>("editEmailSend")->params().isDisabled);
        typeInto("editEmailInput", QStringLiteral("citra@bpr-sumber-rejeki.test"));
        find<Button>("editEmailSend")->click();
        QTRY_COMPARE(topName(), QStringLiteral("editEmailResultPopup"));
        // On success the dialog is already gone when the result popup shows, unlike after a
        // failure, where it stays beneath the popup.
        QVERIFY(!find("editEmailDialog"));
        QVERIFY(!veilUp());
        QCOMPARE(backend().log().last("POST", "/cms/users/verify-edit-email")->json(),
                 (QJsonObject{{"userId", kStaffId}, {"email", "citra@bpr-sumber-rejeki.test"}}));
        // Taken while the popup is still open, so the extra request can only come from its OK and
        // not from the successful send.
        const int before = listRequests();
        find<Button>("editEmailResultOk")->click();
        QTRY_COMPARE(listRequests(), before + 1);
        QTRY_VERIFY(!top());
    }

    // A time-out: the connection popup, then the failed popup over the dialog,
    // which keeps the text; OK reloads the list all the same.
    void emailTimeOut()
    {
        QVERIFY(openList());
        backend().switches().set(
            "POST", "/cms/users/verify-edit-email", FailureSwitch::noAnswer(5000));
        // Shortens the stall limit so that the request ends after 300 ms without an answer. It is
        // set after the list has loaded, and cleanup() restores it.
        ApiTransferTimeout::set(300);
        sendNewEmail();
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(topName(), QStringLiteral("connectionErrorPopup"));
        // The two popups come one after the other. The connection popup has to be closed by hand
        // here before the dialog's own result popup is expected on top.
        m_window->layer->closeDialog(top());
        QTRY_COMPARE(topName(), QStringLiteral("editEmailResultPopup"));
        QCOMPARE(find<QLabel>("editEmailResultText")->text(), copyOf("request_timeout"));
        QVERIFY(!veilUp());
        QVERIFY(find("editEmailDialog"));
        const int before = listRequests();
        find<Button>("editEmailResultOk")->click();
        QTRY_COMPARE(listRequests(), before + 1);
        QCOMPARE(find<InputToggleAction>("editEmailInput")->lineEdit()->text(),
                 QStringLiteral("citra@bpr-sumber-rejeki.test"));
    }

    // A refused change through the client: the failed popup over the dialog
    // with the server's reason (its envelope's too), the size of what was
    // sent (413, 414) or the status; a known address keeps its own text. No
    // outage popup; the dialog keeps the text.
    void emailRefusals_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("shown");
        // The same sentence is written out inside the JSON of the "400 message" row, so the two
        // must be changed together.
        const QString reason = QStringLiteral("Domain e-mail ini tidak diizinkan untuk bank Anda");
        const QString dup =
            copyOf("user_access_management.edit_email.failed_subtitle_duplicate_email")
                .replace("{email}", "citra@bpr-sumber-rejeki.test");
        // clang-format off
        QTest::newRow("409 known address") << FailureSwitch::jsonError(409, "409", reason) << dup;
        QTest::newRow("422 envelope") << FailureSwitch::jsonError(422, "4220000", reason) << reason;
        // This body has a plain "message" key in place of the envelope, and its text must be shown
        // just as an envelope's would be.
        QTest::newRow("400 message") << FailureSwitch::cannedBody(400, R"({"message":"Domain e-mail ini tidak diizinkan untuk bank Anda"})") << reason;
        QTest::newRow("400 proxy page") << FailureSwitch::htmlBody(400) << copyOf("refusal.refused").replace("{status}", "400");
        QTest::newRow("404 without a body") << FailureSwitch::withStatus(404) << copyOf("failure.not_found");
        QTest::newRow("413 proxy page") << FailureSwitch::htmlBody(413) << copyOf("refusal.too_large");
        // For 413 and 414 the text about the size is shown even when the server gives a reason;
        // for 400 and 422 the reason wins.
        QTest::newRow("414 with a reason") << FailureSwitch::jsonError(414, "414", reason) << copyOf("refusal.too_long");
        // clang-format on
    }
    void emailRefusals()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, shown);
        QVERIFY(openList());
        backend().switches().set("POST", "/cms/users/verify-edit-email", failure);
        sendNewEmail();
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(topName(), QStringLiteral("editEmailResultPopup"));
        // The label holds escaped text, so the expected text is escaped in the same way before the
        // two are compared.
        QCOMPARE(find<QLabel>("editEmailResultText")->text(), shown.toHtmlEscaped());
        QVERIFY(!find("serverErrorPopup"));
        QVERIFY(!veilUp());
        QVERIFY(find("editEmailDialog"));
        QCOMPARE(find<InputToggleAction>("editEmailInput")->lineEdit()->text(),
                 QStringLiteral("citra@bpr-sumber-rejeki.test"));
        QCOMPARE(backend().log().count("POST", "/cms/users/verify-edit-email"), 1);
    }

    // ---- services dialog ----

    void locks_data()
    {
        // A service the bank has not enabled is locked whoever is signed in. For an enabled one an
        // administrator is free with the roles listed, and a sub-administrator is free with plain
        // users and with their own account. A user or someone without a role is locked, even for
        // themselves.
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("self");
        QTest::addColumn<bool>("locked");
        // clang-format off
        QTest::newRow("app the bank lacks") << false << "BPR_ADMIN" << "USER" << false << true;
        QTest::newRow("admin, admin") << true << "BPR_ADMIN" << "BPR_ADMIN" << false << false;
        QTest::newRow("admin, user") << true << "BPR_ADMIN" << "USER" << false << false;
        QTest::newRow("user") << true << "USER" << "USER" << false << true;
        QTest::newRow("user, self") << true << "USER" << "USER" << true << true;
        QTest::newRow("no role") << true << "" << "USER" << false << true;
        QTest::newRow("sub-admin, user") << true << "BPR_SUB_ADMIN" << "USER" << false << false;
        QTest::newRow("sub-admin, self") << true << "BPR_SUB_ADMIN" << "BPR_SUB_ADMIN" << true << false;
        QTest::newRow("sub-admin, sub-admin") << true << "BPR_SUB_ADMIN" << "BPR_SUB_ADMIN" << false << true;
        QTest::newRow("sub-admin, admin") << true << "BPR_SUB_ADMIN" << "BPR_ADMIN" << false << true;
        // clang-format on
    }
    void locks()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, signedIn);
        QFETCH(QString, chosen);
        QFETCH(bool, self);
        QFETCH(bool, locked);
        // Looks at the rule alone, with no dialog or backend involved, so a failing row points
        // straight at the rule.
        QCOMPARE(EditLayananVm::isLocked(enabled, signedIn, chosen, self), locked);
    }

    // An administrator gives a plain user the linkage service and a role: the
    // linkage app goes with the user's customer reference; OK reloads the list.
    void servicesByAdmin()
    {
        const QString linkage = QStringLiteral("app-linkage");
        // Both steps come before the list and dialog are opened: the backend must already offer
        // the app as enabled when it is asked, and the stored id must be in place for the app to
        // recognise it as the linkage service.
        setEnabled(linkage, true);
        store().saveAppIdByCode(QStringLiteral("LINKAGE"), linkage);
        QVERIFY(openList());
        EditLayanan *dialog = openServices(kStaffId);
        QVERIFY(dialog && dialog->vm()->isLoaded());
        QVERIFY(find("editLayananRole")->isVisible());
        QCOMPARE(dialog->vm()->targetRoleNotifier()->value(),
                 std::optional(QStringLiteral("USER")));
        const QStringList names = dialog->vm()->getAvailableLayanan();
        const QStringList connected = dialog->vm()->connectedLayanan();
        // The user must already have a service, or the comparison below could not show that
        // existing services are sent along with the new one.
        QVERIFY(!connected.isEmpty());
        const QString linkageName = QStringLiteral("Kredit Linkage");
        QVERIFY(!dialog->vm()->isTicked(linkageName));
        // The number in the box's name is the service's position among the available ones, so the
        // index has to come from that list and not from the connected services.
        tick(QStringLiteral("editLayananService%1").arg(names.indexOf(linkageName)));
        dialog->vm()->targetRoleNotifier()->setValue(QStringLiteral("BPR_SUB_ADMIN"));
        find<Button>("editLayananSend")->click();
        QTRY_COMPARE(topName(), QStringLiteral("editLayananSuccessPopup"));
        QVERIFY(!find("editLayananDialog"));
        const QJsonObject body =
            backend().log().last("PATCH", "/cms/users/" + kStaffId + "/update-access")->json();
        // keys() returns the names sorted, so this says nothing about their order in the request;
        // it checks that these two are present and no others.
        QCOMPARE(body.keys(), (QStringList{"apps", "roleCode"}));
        QCOMPARE(body.value("roleCode").toString(), QStringLiteral("BPR_SUB_ADMIN"));
        const QJsonArray apps = body.value("apps").toArray();
        // The expected list follows the order of the available services, not the order of ticking.
        // Services that are neither connected nor just ticked are skipped. The linkage app alone
        // carries a customerRefId, made of "tc-" and the user id.
        QJsonArray expected;
        for (const QString &name : names) {
            if (!connected.contains(name) && name != linkageName)
                continue;
            const QString id = appIdOf(name);
            expected.append(id == linkage
                                ? QJsonObject{{"appId", id}, {"customerRefId", "tc-" + kStaffId}}
                                : QJsonObject{{"appId", id}});
        }
        QCOMPARE(apps, expected);
        const int before = listRequests();
        find<Button>("editLayananSuccessOk")->click();
        QTRY_COMPARE(listRequests(), before + 1);
    }

    // A sub-administrator: no role select, no roleCode; another sub-admin's
    // boxes are locked and sending gives back the same apps.
    void servicesBySubAdmin()
    {
        // Stored values of the earlier session are cleared first, so the dialog sees only the
        // sub-administrator's role.
        QCoro::waitFor(store().clearAppLocalStorage());
        signInAs(kSubAdminId, QStringLiteral("BPR_SUB_ADMIN"));
        QVERIFY(openList());
        EditLayanan *dialog = openServices(kStaffId);
        QVERIFY(dialog && dialog->vm()->isLoaded());
        QVERIFY(!find("editLayananRole")->isVisible());
        // The person chosen here is a plain user, so by the lock rules each service that the bank
        // has enabled must be free for a sub-administrator.
        const QStringList enabled = dialog->vm()->getLinkedLayanan();
        for (const QString &name : enabled)
            QVERIFY(!dialog->vm()->isDisabled(name));
        find<Button>("editLayananSend")->click();
        QTRY_COMPARE(topName(), QStringLiteral("editLayananSuccessPopup"));
        QVERIFY(!backend()
                     .log()
                     .last("PATCH", "/cms/users/" + kStaffId + "/update-access")
                     ->json()
                     .contains("roleCode"));
    }

    // An administrator's target without a role: the select says it is required
    // and nothing is sent until a role is chosen.
    void servicesNeedARole()
    {
        QVERIFY(openList());
        EditLayanan *dialog = openServices(kStaffId);
        QVERIFY(dialog && dialog->vm()->isLoaded());
        auto *role = find<Select>("editLayananRole");
        QVERIFY(role->isVisible());
        // The staff user does have a role, so it is taken away by hand to reach the case without
        // one.
        dialog->vm()->targetRoleNotifier()->setValue(std::nullopt);
        find<Button>("editLayananSend")->click();
        QTRY_VERIFY(role->errorText());
        QCOMPARE(*role->errorText(), AppCopy::instance().tr(QStringLiteral("required")));
        QVERIFY(find("editLayananDialog"));
        // The click was stopped by the missing role, so no PATCH has gone out. The second attempt
        // below goes through the same dialog, which shows that the error does not block it for
        // good.
        QCOMPARE(backend().log().count("PATCH", "/cms/users/" + kStaffId + "/update-access"), 0);
        dialog->vm()->targetRoleNotifier()->setValue(QStringLiteral("USER"));
        find<Button>("editLayananSend")->click();
        QTRY_COMPARE(topName(), QStringLiteral("editLayananSuccessPopup"));
    }

    // The administrator's role select shows the chosen user's role, also a
    // role that no one may pick (another administrator's), and the
    // placeholder once no role is chosen; never an empty field.
    void servicesRoleShowsTheRole_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a user") << kStaffId << "User";
        QTest::newRow("a sub-admin") << kSubAdminId << "Sub Admin";
        // This role is not among the ones offered, so the select has to find its label elsewhere
        // than in its own menu.
        QTest::newRow("an administrator") << kAdminId << "BPR Admin";
    }
    void servicesRoleShowsTheRole()
    {
        QFETCH(QString, user);
        QFETCH(QString, shown);
        QVERIFY(openList());
        EditLayanan *dialog = openServices(user);
        QVERIFY(dialog && dialog->vm()->isLoaded());
        auto *role = find<Select>("editLayananRole");
        QVERIFY(role && role->isVisible());
        auto *text = role->findChild<ElidedLabel *>(QStringLiteral("selectText"));
        QVERIFY(text);
        // The first text may need a moment after the load, so it is retried. The changes further
        // down are compared at once, because the label must follow the notifier directly.
        QTRY_COMPARE(text->text(), shown);
        // A role shown but not offered: the menu still offers the two roles alone.
        QCOMPARE(role->params().items, RegistrationFormVM::roles());
        dialog->vm()->targetRoleNotifier()->setValue(std::nullopt);
        QCOMPARE(text->text(),
                 AppCopy::instance().tr(QStringLiteral("user_access_management.select_role")));
        dialog->vm()->targetRoleNotifier()->setValue(QStringLiteral("USER"));
        QCOMPARE(text->text(), QStringLiteral("User"));
    }

    // Either list did not load: the dialog tells why in the boxes' place, in
    // the words every list uses, sends nothing, and its button loads again.
    void servicesThatDidNotLoad_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("told");
        // The status is filled into the sentence by hand here, as the panel is expected to name
        // the 500 it received.
        const QString server = copyOf("load_failed.server").replace("{status}", "500");
        // clang-format off
        QTest::newRow("user's services, 500") << "/app-users/list" << FailureSwitch::withStatus(500) << server;
        QTest::newRow("user's services, no answer") << "/app-users/list" << FailureSwitch::drop() << copyOf("load_failed.connection");
        QTest::newRow("bank's services, 500") << "/apps/enable-disable/list" << FailureSwitch::withStatus(500) << server;
        // clang-format on
    }
    void servicesThatDidNotLoad()
    {
        QFETCH(QString, path);
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, told);
        QVERIFY(openList());
        // Set after the user list has opened, so only the dialog's own loading fails. always() is
        // added to each row's failure.
        backend().switches().set("GET", path, failure.always());
        EditLayanan *dialog = openServices(kStaffId);
        QVERIFY(dialog && dialog->vm()->loadFailed());
        auto *panel = find<LoadFailurePanel>("editLayananLoadFailure");
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->text(), told);
        QVERIFY(!find("editLayananBoxes")->isVisible());
        QVERIFY(find<Button>("editLayananSend")->params().isDisabled);
        // The button is disabled, so the click must do nothing. The next line calls the view model
        // directly to show that it refuses by itself too: sending after a failed load could
        // replace the user's services with an empty list.
        find<Button>("editLayananSend")->click();
        QCOMPARE(QCoro::waitFor(dialog->vm()->submitUpdates()), false);
        QCOMPARE(backend().log().count("PATCH", "/cms/users/" + kStaffId + "/update-access"), 0);

        // Clears the switches so the retry reaches the normal routes. The count is taken after the
        // failed load, so the check below sees the retry's request alone.
        backend().switches().reset();
        const int asked = backend().log().count("GET", "/app-users/list");
        QTest::mouseClick(panel->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(dialog->vm()->isLoaded());
        QCOMPARE(backend().log().count("GET", "/app-users/list"), asked + 1);
        QVERIFY(!panel->isVisible());
        QVERIFY(find("editLayananBoxes")->isVisible());
        QVERIFY(!find<Button>("editLayananSend")->params().isDisabled);
        QVERIFY(!dialog->vm()->connectedLayanan().isEmpty());
        // One box for each service: loading a second time must not leave boxes missing or doubled.
        QCOMPARE(dialog->findChildren<CustomCheckbox *>().size(),
                 dialog->vm()->getAvailableLayanan().size());
    }

    // A user who was invited and has not signed in yet has no services: the
    // list loads with none ticked, and may be sent.
    void servicesOfAnInvitedUser()
    {
        QVERIFY(openList());
        EditLayanan *dialog = openServices(QStringLiteral("user-invited-01"));
        QVERIFY(dialog);
        // An empty list is a loaded state and not a failed one. That is why sending is allowed
        // here, while a list that failed to load, which shows no ticks either, keeps the button
        // disabled.
        QVERIFY(dialog->vm()->isLoaded());
        QVERIFY(!find("editLayananLoadFailure")->isVisible());
        QVERIFY(dialog->vm()->connectedLayanan().isEmpty());
        QVERIFY(!dialog->vm()->getAvailableLayanan().isEmpty());
        QVERIFY(!find<Button>("editLayananSend")->params().isDisabled);
    }

    // A failed update: a short message, the dialog stays with its ticks. A
    // refusal says the server's reason (or the size, or the status); any
    // other failure, 200 for 204 included, that access was not changed.
    void refusedUpdateKeepsTheDialog_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("shown");
        const QString reason = QStringLiteral("Peran Sub Admin sudah mencapai batas");
        // Shown where the reply is not a refusal that can be quoted. In the first row even a 200
        // gets it, because only 204 counts as done for this update.
        const QString notChanged = copyOf("user_access_management.edit_layanan.send_failed");
        // clang-format off
        QTest::newRow("200 for 204") << FailureSwitch::cannedBody(200, "{}") << notChanged;
        QTest::newRow("422 envelope") << FailureSwitch::jsonError(422, "4220000", reason) << reason;
        QTest::newRow("400 message") << FailureSwitch::cannedBody(400, R"({"message":"Peran Sub Admin sudah mencapai batas"})") << reason;
        QTest::newRow("400 without a body") << FailureSwitch::withStatus(400) << copyOf("refusal.refused").replace("{status}", "400");
        QTest::newRow("413 proxy page") << FailureSwitch::htmlBody(413) << copyOf("refusal.too_large");
        // The envelope has a reason, but for a 500 it is not shown: the message only says that
        // access was not changed.
        QTest::newRow("500 envelope") << FailureSwitch::jsonError(500, "5000000", reason) << notChanged;
        // clang-format on
    }
    void refusedUpdateKeepsTheDialog()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, shown);
        QVERIFY(openList());
        // The path contains the user id, so the switch affects only updates of this staff member,
        // and the dialog still loads normally.
        backend().switches().set("PATCH", "/cms/users/" + kStaffId + "/update-access", failure);
        EditLayanan *dialog = openServices(kStaffId);
        QVERIFY(dialog && dialog->vm()->isLoaded());
        find<Button>("editLayananSend")->click();
        // This failure is told by a toast and not by a popup, which leaves the dialog on top for
        // another attempt.
        QTRY_VERIFY(ToastHelper::current());
        QCOMPARE(ToastHelper::current()->message(), shown);
        QVERIFY(!veilUp());
        QVERIFY(find("editLayananDialog"));
        QVERIFY(!find("serverErrorPopup"));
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
        const QString dir = QStringLiteral(USER_ACCESS_RENDER_DIR);
        QDir().mkpath(dir);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Settles first, so that the picture does not catch a half-finished layout. A file name
        // joins the shot's name and the row's tag, such as registration_bpr_admin_1366x768.png. A
        // failed save ends only this lambda, though the test is still marked as failed.
        const auto shot = [&](const QString &name) {
            Settle::all();
            QVERIFY(window()->grab().save(dir + "/" + name + "_" + tag + ".png"));
        };
        for (const char *role : {"BPR_ADMIN", "BPR_SUB_ADMIN"}) {
            // Each role needs a clean store, a new sign-in and a page opened afterwards, in this
            // order, as the page shows the role select or leaves it out when it opens.
            QCoro::waitFor(store().clearAppLocalStorage());
            signInAs(QLatin1String(role) == QLatin1String("BPR_ADMIN") ? kAdminId : kSubAdminId,
                     QLatin1String(role));
            QVERIFY(openRegistration(size));
            CHECK_TEXTS(window());
            shot(QStringLiteral("registration_") + QString::fromLatin1(role).toLower());
        }
        QCoro::waitFor(store().clearAppLocalStorage());
        signInAs(kAdminId, QStringLiteral("BPR_ADMIN"));
        QVERIFY(openList(size));
        find<QAbstractButton>(QStringLiteral("editEmailButton%1").arg(rowOf(kStaffId)))->click();
        // Waits for the address to be filled in, otherwise the first picture could show an empty
        // field.
        QTRY_VERIFY(find<InputToggleAction>("editEmailInput") &&
                    !find<InputToggleAction>("editEmailInput")->lineEdit()->text().isEmpty());
        CHECK_INSIDE(find("editEmailDialog"), window());
        shot("email_locked");
        find<InputToggleAction>("editEmailInput")->editButton()->click();
        // An incomplete address, typed on purpose so that the field's error message is in the
        // picture. The next shot has it corrected.
        typeInto("editEmailInput", QStringLiteral("citra@bpr"));
        shot("email_editing_error");
        typeInto("editEmailInput", QStringLiteral("citra@bpr-sumber-rejeki.test"));
        shot("email_editing");
        // The dialog must be gone before the services dialog opens, so that the next pictures show
        // one dialog alone.
        find<Button>("editEmailCancel")->click();
        QTRY_VERIFY(!find("editEmailDialog"));

        QVERIFY(openServices(kStaffId));
        CHECK_INSIDE(find("editLayananDialog"), window());
        shot("services_free");
        find<Button>("editLayananCancel")->click();
        QTRY_VERIFY(!find("editLayananDialog"));
        QCoro::waitFor(store().clearAppLocalStorage());
        signInAs(kSubAdminId, QStringLiteral("BPR_SUB_ADMIN"));
        QVERIFY(openList(size));
        // A sub-administrator looking at an administrator is one of the locked cases in
        // locks_data(), so the boxes show their locked look here.
        QVERIFY(openServices(kAdminId));
        shot("services_locked");
    }
};

QTEST_MAIN(TestUserAccessForms)
#include "tst_user_access_forms.moc"
