// Every way off every form of the app, through the real window after a real
// sign-in. The forms are found by walking the route table: a page that holds a
// form whose fields take typing is a form page, whoever wrote it and whether or
// not anyone listed it. On each of them, typed but incomplete and typed
// complete, every way out (back, forward, home, sidebar, the top bar's menu,
// refresh, sign-out, closing the window) asks once, and who stays keeps the
// page and the input. A form that was sent is finished: the confirmation leads
// away unasked, nothing leads back into it, and it is never sent twice.
// The dialogs that take typing or ticks hold their change the same way: the
// window's close and the sign-out ask while it is unsent; the dialog's own
// ways out (Escape, its cross, "Batal") cancel it without a question.
#include "app/screen/linkage_colending/linkage_test_fixture.h"
#include "support/settle.h"
#include "support/sign_in_window.h"

#include "support/answering_open_chooser.h"

#include "app/components/global/app_drawer.h"
#include "app/components/shared/consent_letter/consent_letter.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/form/form.h"
#include "app/components/shared/form/form_field_widget.h"
#include "app/components/shared/input/input_toggle_action.h"
#include "app/components/shared/input/text_field_base.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/click_hold.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/page_stack_router.h"
#include "app/route_pages.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_consent_letter.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_main_screen.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_vm.h"
#include "app/screen/service_bill/transfer_proof_popup.h"
#include "app/screen/service_linked/service_linked_management_detail_screen.h"
#include "app/screen/user_access_management/edit_layanan.h"
#include "app/screen/user_access_management/user_access_management_screen.h"
#include "app/screen/user_access_management/user_access_management_vm.h"
#include "app/widgets/button.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/field_icon_button.h"
#include "app/widgets/popup_menu.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/state/context_manager.h"
#include "utils/optional_text_notifier.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool unfinishedForm()
{
    const std::optional<CustomContext> holder = ContextManager::getCustomContext();
    return holder && holder->value;
}

// The fields of the page's forms that a user can type into now.
QList<QWidget *> typeableFields(const QWidget *page)
{
    QList<QWidget *> found;
    for (const Form *form : page->findChildren<Form *>()) {
        if (!form->isVisible())
            continue;
        for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
            if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
                found << edit;
        }
        for (QPlainTextEdit *edit : form->findChildren<QPlainTextEdit *>()) {
            if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
                found << edit;
        }
    }
    return found;
}

QString textOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->toPlainText();
    return {};
}

void clearField(QWidget *field)
{
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
}

// Values that pass the usual rules of the forms: a name, an e-mail, numbers of
// the lengths the identity and phone fields take, an amount, an address.
const QStringList &candidateValues()
{
    static const QStringList values{QStringLiteral("Sari Dewi"),
                                    QStringLiteral("sari.dewi@contoh.co.id"),
                                    QStringLiteral("081234567890"),
                                    QStringLiteral("3374010101900001"),
                                    QStringLiteral("012345678901234"),
                                    QStringLiteral("5000000"),
                                    QStringLiteral("12345"),
                                    QStringLiteral("Jl. Merdeka No. 1"),
                                    QStringLiteral("01/01/1990")};
    return values;
}

// The form field that holds the widget, or nullptr.
FormFieldWidget *fieldOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *field = qobject_cast<FormFieldWidget *>(w))
            return field;
    }
    return nullptr;
}

// Fills every visible field of the page's forms as a user would until each
// passes its rule: a value from the candidates typed in each text field, the
// first option of each select. True when every shown form then validates.
bool fillCompletely(QWidget *page)
{
    for (int round = 0; round < 3; ++round) {
        for (Select *select : page->findChildren<Select *>()) {
            if (select->isVisible() && select->isEnabled() && !select->chosenValue() &&
                !select->params().items.isEmpty())
                select->choose(select->params().items.first().value(QStringLiteral("value")));
        }
        Settle::events();
        for (QWidget *edit : typeableFields(page)) {
            FormFieldWidget *field = fieldOf(edit);
            if (!field || !field->validationMessage())
                continue;
            for (const QString &value : candidateValues()) {
                clearField(edit);
                QTest::keyClicks(edit, value);
                if (!field->validationMessage())
                    break;
            }
        }
        Settle::events();
        bool valid = true;
        for (Form *form : page->findChildren<Form *>()) {
            if (form->isVisible())
                valid = form->validate() && valid;
        }
        if (valid)
            return true;
    }
    return false;
}

} // namespace

class TstWaysOut : public SignInWindowTestCase
{
    Q_OBJECT

    void prepare() override
    {
        SignInWindowTestCase::prepare();
        LinkageTest::signIn(env());
        // An administrator: the top bar's menu offers the settings as well.
        QCoro::waitFor(store().saveRoleCode(QStringLiteral("BPR_ADMIN")));
        ContextManager::resetForTests();
    }

    static AppNavigator &nav() { return AppNavigator::instance(); }

    QString topRoute() const
    {
        const std::optional<PageRouteInfo> top = view()->router()->currentRoute();
        return top ? top->routeName() : QString();
    }

    bool open(const PageRouteInfo &route)
    {
        nav().push(route);
        return QTest::qWaitFor([&] { return topRoute() == route.routeName(); }, 10000);
    }

    // The shown, enabled widget of that name on the page (a frame rebuilds its
    // header and deletes the old one later).
    QWidget *shown(const QString &name) const
    {
        QWidget *page = currentPage();
        if (!page)
            return nullptr;
        for (QWidget *widget : page->findChildren<QWidget *>(name)) {
            if (widget->isVisible() && widget->isEnabled())
                return widget;
        }
        return nullptr;
    }

    bool questionOnTop() const
    {
        return topDialog() && topDialog()->objectName() == QLatin1String("alertDialogView");
    }

    void answer(const char *button)
    {
        QTRY_VERIFY(questionOnTop());
        auto *pressed = topDialog()->findChild<QWidget *>(QLatin1String(button));
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton, {}, pressed->rect().center());
        QTRY_VERIFY(!questionOnTop());
    }

    // The page's shown sidebar entry that leads to another page, or nullptr.
    DrawerTile *otherSidebarEntry() const
    {
        QWidget *page = currentPage();
        if (!page)
            return nullptr;
        for (DrawerTile *tile : page->findChildren<DrawerTile *>()) {
            if (tile->isVisible() && !tile->isParent() && !tile->isActive())
                return tile;
        }
        return nullptr;
    }

    // Takes the way out; false when the page offers no such way.
    bool takeWayOut(const QString &way)
    {
        const auto press = [](QWidget *widget) {
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        };
        if (way == QLatin1String("window close")) {
            view()->close();
            return true;
        }
        if (way == QLatin1String("sidebar")) {
            DrawerTile *tile = otherSidebarEntry();
            if (tile)
                press(tile);
            return tile;
        }
        if (way == QLatin1String("top-bar menu") || way == QLatin1String("sign-out")) {
            auto *menu = pageChild<PopupMenu>(QStringLiteral("accountMenu"));
            if (!menu)
                return false;
            QFrame *card = menu->open();
            if (!card)
                return false;
            const QString value = way == QLatin1String("sign-out") ? QStringLiteral("logout")
                                                                   : QStringLiteral("pengaturan");
            auto *item =
                card->findChild<QAbstractButton *>(QStringLiteral("popupMenuItem_") + value);
            if (!item)
                return false;
            item->click();
            return true;
        }
        const QHash<QString, QString> buttons{
            {QStringLiteral("back"), QStringLiteral("backButton")},
            {QStringLiteral("forward"), QStringLiteral("forwardButton")},
            {QStringLiteral("home"), QStringLiteral("appBarHomeButton")},
            {QStringLiteral("refresh"), QStringLiteral("refreshButton")}};
        QWidget *button = shown(buttons.value(way));
        const bool enabled = button && (button->objectName() == QLatin1String("appBarHomeButton") ||
                                        button->property("actionEnabled").toBool());
        if (!enabled)
            return false;
        press(button);
        return true;
    }

    static QStringList waysOut()
    {
        return {QStringLiteral("back"),
                QStringLiteral("forward"),
                QStringLiteral("home"),
                QStringLiteral("sidebar"),
                QStringLiteral("top-bar menu"),
                QStringLiteral("refresh"),
                QStringLiteral("sign-out"),
                QStringLiteral("window close")};
    }

    // The routes whose pages may be opened without their own record, and that
    // do not start the web engine (its tests are apart).
    static QStringList sweptRoutes()
    {
        QStringList routes;
        const QStringList skipped{SplashRoute::name(),
                                  LoginRoute::name(),
                                  AppWebviewDetailRoute::name(),
                                  GettingStartedRoute::name()};
        for (const QString &name : RoutePages::routeNames()) {
            if (!skipped.contains(name) && !AppNavigator::unguardedRoutes().contains(name))
                routes << name;
        }
        return routes;
    }

    QCoro::Task<> sendLinkageCredit(LinkageCreditMainScreen *screen)
    {
        LinkageCreditConsentLetter *letter =
            LinkageCreditConsentLetter::open(screen, screen->creditVm());
        if (!letter)
            co_return;
        QTest::mouseClick(letter->declaration()->box(), Qt::LeftButton);
        letter->sendButton()->click();
    }

    // Opens the route with a page ahead of it to step forward to (the form,
    // the dashboard, and back): true when its form takes typing.
    bool showForm(const PageRouteInfo &route)
    {
        if (!open(route) || !open(DashboardRoute()))
            return false;
        nav().goBack();
        if (!QTest::qWaitFor([&] { return topRoute() == route.routeName(); }, 10000))
            return false;
        Settle::events();
        QTest::qWait(50);
        return !typeableFields(currentPage()).isEmpty();
    }

    // Types into the form, one key or all of it: whether the page then reports
    // input to lose, or nothing when the sweep cannot complete the form.
    std::optional<bool> fill(bool complete)
    {
        const QList<QWidget *> fields = typeableFields(currentPage());
        if (fields.isEmpty())
            return false;
        if (complete) {
            if (!fillCompletely(currentPage()))
                return std::nullopt;
        } else {
            fields.first()->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(fields.first(), QStringLiteral("1"));
        }
        Settle::events();
        return unfinishedForm();
    }

    // After a page was left unasked (the window closed, signed out): the
    // window shown and signed in, the dashboard alone.
    void recover()
    {
        if (!view()->isVisible())
            view()->show();
        if (topRoute() == LoginRoute::name()) {
            LinkageTest::signIn(env());
            QCoro::waitFor(store().saveRoleCode(QStringLiteral("BPR_ADMIN")));
        }
        ContextManager::setCustomContext(false);
        nav().replaceAll({DashboardRoute()});
        QTRY_COMPARE(topRoute(), DashboardRoute::name());
    }

    // The last shown, enabled widget of the window whose name starts so (a
    // list's last row: not the signed-in administrator's own).
    QWidget *lastShown(const QString &prefix) const
    {
        QWidget *found = nullptr;
        for (QWidget *widget : view()->findChildren<QWidget *>()) {
            if (widget->objectName().startsWith(prefix) && widget->isVisible() &&
                widget->isEnabled())
                found = widget;
        }
        return found;
    }

    // For a failure's message: the names of the shown controls of the page.
    QStringList shownNames() const
    {
        QStringList names;
        for (QWidget *widget : currentPage()->findChildren<QWidget *>()) {
            if (widget->isVisible() && widget->focusPolicy() != Qt::NoFocus &&
                !widget->objectName().isEmpty())
                names << widget->objectName();
        }
        return names;
    }

    static void press(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    static void typeIn(QWidget *field, const QString &text)
    {
        QLineEdit *edit = qobject_cast<QLineEdit *>(field);
        if (auto *base = qobject_cast<TextFieldBase *>(field))
            edit = base->lineEdit();
        QVERIFY(edit);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // The top dialog once it has that name (a dialog that opens over a load).
    QWidget *dialogNamed(const QString &name)
    {
        [[maybe_unused]] const bool came = QTest::qWaitFor(
            [&] { return topDialog() && topDialog()->objectName() == name; }, 10000);
        return topDialog() && topDialog()->objectName() == name ? topDialog() : nullptr;
    }

    // Opens the dialog where a user opens it; nullptr when it did not come.
    QWidget *openDialog(const QString &which)
    {
        if (which == QLatin1String("editEmail") || which == QLatin1String("editLayanan")) {
            if (!open(UserAccessManagementRoute()))
                return nullptr;
            const QString button = which == QLatin1String("editEmail")
                                       ? QStringLiteral("editEmailButton")
                                       : QStringLiteral("editLayananButton");
            // A staff member's row: one whose services read (an invited
            // user has none yet) and whom the administrator may change.
            QWidget *edit = nullptr;
            if (!QTest::qWaitFor(
                    [&] {
                        auto *list = currentPage()->findChild<UserAccessManagementScreen *>();
                        if (!list)
                            return false;
                        const auto &rows = list->vm()->rows();
                        for (int i = 0; i < rows.size(); ++i) {
                            if (rows.at(i).userId == QLatin1String("user-staff-01"))
                                edit = shown(button + QString::number(i));
                        }
                        return edit != nullptr;
                    },
                    10000))
                return nullptr;
            press(edit);
            QWidget *dialog = dialogNamed(which + QStringLiteral("Dialog"));
            // Each fills itself once shown: the current address, the user's services.
            bool filled = false;
            if (auto *services = qobject_cast<EditLayanan *>(dialog)) {
                filled = QTest::qWaitFor([&] { return services->vm()->isLoaded(); }, 10000);
            } else if (dialog) {
                filled = QTest::qWaitFor(
                    [&] {
                        auto *field =
                            dialog->findChild<TextFieldBase *>(QStringLiteral("editEmailInput"));
                        return field && !field->lineEdit()->text().isEmpty();
                    },
                    10000);
            }
            if (!filled)
                qInfo("%s did not fill itself", qPrintable(which));
            return dialog;
        }
        if (which == QLatin1String("serviceConsent") || which == QLatin1String("partnerSignIn")) {
            if (!open(ServiceLinkedManagementDetailRoute(ServiceLinkedManagementRoute(),
                                                         QStringLiteral("app-linkage"))))
                return nullptr;
            // Connect once the app's documents are read: the letter shows them.
            QWidget *connect = nullptr;
            if (!QTest::qWaitFor(
                    [&] {
                        auto *detail =
                            qobject_cast<ServiceLinkedManagementDetailScreen *>(currentPage());
                        if (!detail)
                            detail =
                                currentPage()->findChild<ServiceLinkedManagementDetailScreen *>();
                        return detail && !detail->isLoading() && !topDialog() &&
                               (connect = shown(QStringLiteral("serviceLinkedConnectButton")));
                    },
                    10000))
                return nullptr;
            press(connect);
            if (which == QLatin1String("serviceConsent"))
                return dialogNamed(QStringLiteral("consentLetter"));
            // The sign-in comes after the letter, when the app has documents.
            [[maybe_unused]] const bool came = QTest::qWaitFor(
                [&] {
                    return topDialog() &&
                           (topDialog()->objectName() == QLatin1String("consentLetter") ||
                            topDialog()->objectName() == QLatin1String("signInConfirmation"));
                },
                10000);
            auto *letter = qobject_cast<ConsentLetter *>(topDialog());
            if (!letter)
                return dialogNamed(QStringLiteral("signInConfirmation"));
            for (CustomCheckbox *box : letter->checkboxes())
                press(box->box());
            letter->submitButton()->click();
            return dialogNamed(QStringLiteral("signInConfirmation"));
        }
        if (which == QLatin1String("creditConsent")) {
            if (!open(LinkageCreditMainRoute()))
                return nullptr;
            auto *screen = qobject_cast<LinkageCreditMainScreen *>(currentPage());
            if (!screen)
                screen = currentPage()->findChild<LinkageCreditMainScreen *>();
            return screen ? LinkageCreditConsentLetter::open(screen, screen->creditVm()) : nullptr;
        }
        if (which == QLatin1String("transferProof")) {
            if (!open(ServiceBillRoute()))
                return nullptr;
            QWidget *upload = nullptr;
            if (!QTest::qWaitFor(
                    [&] { return (upload = lastShown(QStringLiteral("billUploadButton"))); },
                    10000))
                return nullptr;
            press(upload);
            return dialogNamed(QStringLiteral("transferProofPopup"));
        }
        return nullptr;
    }

    // Changes the dialog as a user would: types a new address, removes or
    // adds a tick, chooses a file.
    void changeDialog(const QString &which, QWidget *dialog)
    {
        if (which == QLatin1String("editEmail")) {
            auto *field = dialog->findChild<InputToggleAction *>(QStringLiteral("editEmailInput"));
            QVERIFY(field);
            // The address is locked until its pencil is pressed.
            press(field->editButton());
            typeIn(field, QStringLiteral("citra.baru@contoh.co.id"));
            QCOMPARE(field->lineEdit()->text(), QStringLiteral("citra.baru@contoh.co.id"));
        } else if (which == QLatin1String("editLayanan")) {
            // The boxes come with the services' answer, shown from the event loop.
            CustomCheckbox *open = nullptr;
            QTRY_VERIFY2(
                [&] {
                    for (CustomCheckbox *box : dialog->findChildren<CustomCheckbox *>()) {
                        if (box->isVisible() && !box->isDisabled())
                            return (open = box) != nullptr;
                    }
                    return false;
                }(),
                "no box the user may change");
            press(open->box());
        } else if (which == QLatin1String("partnerSignIn")) {
            typeIn(dialog->findChild<TextFieldBase *>(QStringLiteral("partnerEmailInput")),
                   QStringLiteral("mitra@contoh.co.id"));
        } else if (which == QLatin1String("transferProof")) {
            QTemporaryDir dir;
            QVERIFY(dir.isValid());
            const QString path = dir.filePath(QStringLiteral("bukti.pdf"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\n%%EOF\n");
            file.close();
            AnsweringOpenChooser chooser;
            chooser.answer = {path};
            FileChooser::install(&chooser);
            auto *popup = qobject_cast<TransferProofPopup *>(dialog);
            QVERIFY(popup);
            popup->fileField()->pickFile();
            QTRY_VERIFY(popup->isActionEnabled());
            FileChooser::install(nullptr);
        } else {
            CustomCheckbox *box = dialog->findChild<CustomCheckbox *>();
            QVERIFY(box);
            press(box->box());
        }
        Settle::events();
    }

private Q_SLOTS:
    // The route table walked once: each page that holds a form taking typing,
    // and for each the ways out that ask (or not) with input typed, both
    // incomplete and complete. Who stays keeps the page and what was typed.
    void everyFormAsksOnEveryWayOut()
    {
        QElapsedTimer spent;
        spent.start();
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);

        QStringList formPages;
        QStringList faults;
        QStringList notOffered;
        for (const QString &name : sweptRoutes()) {
            const std::optional<PageRouteInfo> route = RoutePages::routeNamed(name);
            QVERIFY(route);
            if (!showForm(*route)) {
                if (topRoute() != name)
                    notOffered << name + QStringLiteral(": not shown, ") + topRoute() +
                                      QStringLiteral(" on top");
                recover();
                continue;
            }
            formPages << name;

            for (const bool complete : {false, true}) {
                const QString state =
                    complete ? QStringLiteral("complete") : QStringLiteral("incomplete");
                const QString where = name + QStringLiteral(" (") + state + QStringLiteral("): ");
                // Each state on a page of its own, as the user finds it.
                if (!showForm(*route)) {
                    faults << where + QStringLiteral("the form went away");
                    break;
                }
                const std::optional<bool> filled = fill(complete);
                if (!filled || !*filled) {
                    if (filled)
                        faults << where + QStringLiteral("typed input is not reported");
                    else
                        notOffered << where + QStringLiteral("not completed by the sweep");
                    recover();
                    continue;
                }
                QString typed = textOf(typeableFields(currentPage()).value(0));
                for (const QString &way : waysOut()) {
                    // A question that came after the last way was given up on
                    // (a slow machine): answered as a user staying would.
                    if (questionOnTop())
                        answer("alertDialogCancelButton");
                    if (!takeWayOut(way)) {
                        notOffered << where + way;
                        continue;
                    }
                    const auto leftPage = [&] {
                        return topRoute() != name || !view()->isVisible() ||
                               textOf(typeableFields(currentPage()).value(0)) != typed;
                    };
                    // The question comes from the press itself; a page left
                    // may wait for the sign-in check.
                    Settle::events();
                    if (!QTest::qWaitFor([&] { return questionOnTop() || leftPage(); }, 1000)) {
                        // Pressed, and nothing changed: no way off this page.
                        notOffered << where + way + QStringLiteral(" does nothing");
                        continue;
                    }
                    if (!questionOnTop()) {
                        faults << where + way + QStringLiteral(" left without asking");
                        // Back to the page as it was, for the next way.
                        recover();
                        if (!showForm(*route) || fill(complete) != true) {
                            faults << where + QStringLiteral("the form could not be filled again");
                            break;
                        }
                        typed = textOf(typeableFields(currentPage()).value(0));
                        continue;
                    }
                    QCOMPARE(questions(), 1);
                    answer("alertDialogCancelButton");
                    Settle::events();
                    if (topRoute() != name || !view()->isVisible())
                        faults << where + QStringLiteral("staying after ") + way +
                                      QStringLiteral(" lost the page");
                    else if (textOf(typeableFields(currentPage()).value(0)) != typed)
                        faults << where + QStringLiteral("staying after ") + way +
                                      QStringLiteral(" lost the input");
                    if (!unfinishedForm())
                        faults << where + QStringLiteral("staying after ") + way +
                                      QStringLiteral(" dropped the question");
                }
                // Leaving for good asks once more, then goes, and leaves no question behind.
                if (unfinishedForm() && takeWayOut(QStringLiteral("home"))) {
                    answer("alertDialogConfirmButton");
                    QTRY_COMPARE_WITH_TIMEOUT(topRoute(), DashboardRoute::name(), 10000);
                    QVERIFY(!unfinishedForm());
                }
                recover();
            }
        }
        qInfo("form pages found: %s", qPrintable(formPages.join(QStringLiteral(", "))));
        qInfo("ways a page does not offer: %s", qPrintable(notOffered.join(QStringLiteral("; "))));
        qInfo("swept in %lld ms", spent.elapsed());
        for (const QString &fault : std::as_const(faults))
            qInfo("fault: %s", qPrintable(fault));
        // The forms the app is known to have are among those found: a sweep
        // that found nothing would pass on anything.
        for (const QString &known : {LinkageDepositoRoute::name(),
                                     LinkageCreditMainRoute::name(),
                                     RegistrationFormRoute::name(),
                                     AjukanVerifikasiNpwpRoute::name()})
            QVERIFY2(formPages.contains(known), qPrintable(known));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every dialog that takes typing or ticks, changed: the window's close
    // and the sign-out ask once, and who stays keeps the dialog and its
    // change; the dialog's own way out (Escape) cancels it unasked and leaves
    // nothing held; leaving for good through the question closes the window.
    void everyDialogWithInputAsks_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("Ubah Email") << "editEmail";
        QTest::newRow("Pengaturan Layanan") << "editLayanan";
        QTest::newRow("consent letter of a service") << "serviceConsent";
        QTest::newRow("partner sign-in") << "partnerSignIn";
        QTest::newRow("consent letter of a credit") << "creditConsent";
        QTest::newRow("transfer proof") << "transferProof";
    }
    void everyDialogWithInputAsks()
    {
        QFETCH(QString, which);
        // The bank's lists (its users, its bills) are read by its id.
        QCoro::waitFor(store().saveBizId(
            backend().withData([](const SampleData &data) { return data.bank.bizId; })));
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);

        for (const QString &way : {QStringLiteral("window close"), QStringLiteral("sign-out")}) {
            QWidget *dialog = openDialog(which);
            QVERIFY2(dialog,
                     qPrintable(which + QStringLiteral(" did not open on ") + topRoute() +
                                QStringLiteral(", top dialog ") +
                                (topDialog() ? topDialog()->objectName() : QString()) +
                                QStringLiteral(", shown: ") + shownNames().join(QLatin1Char(' '))));
            const QPointer<QWidget> guard(dialog);
            QVERIFY2(!ContextManager::isHeldByDialog(), "opened unchanged, it already holds");
            changeDialog(which, dialog);
            QVERIFY2(ContextManager::isHeldByDialog(), "the change is not reported");
            QVERIFY(nav().wouldAsk());

            if (way == QLatin1String("window close")) {
                QVERIFY(!view()->close());
            } else {
                // The account menu lies under the dialog's barrier; its
                // sign-out is taken as the menu would take it.
                QVERIFY(takeWayOut(way));
            }
            QTRY_VERIFY(questionOnTop());
            QCOMPARE(questions(), 1);
            answer("alertDialogCancelButton");
            Settle::events();
            QVERIFY(view()->isVisible());
            // (A veil of the page's own may pass over it meanwhile.)
            QTRY_VERIFY2(guard && topDialog() == guard,
                         qPrintable(QStringLiteral("staying after ") + way +
                                    QStringLiteral(" lost the dialog; on top: ") +
                                    (topDialog() ? topDialog()->objectName() : QString())));
            QVERIFY2(ContextManager::isHeldByDialog(), "staying dropped the change");
            QCOMPARE(topRoute() == LoginRoute::name(), false);

            // The dialog's own way out cancels it: no question, nothing held.
            // Escape, or the cross of a dialog that refuses Escape (the proof
            // popup: a half-sent upload is not dropped by a stray key).
            if (auto *proof = qobject_cast<TransferProofPopup *>(dialog))
                proof->closeIcon()->click();
            else
                QTest::keyClick(view()->modalLayer(), Qt::Key_Escape);
            QTRY_VERIFY(!guard || !guard->isVisible());
            QVERIFY(!questionOnTop());
            QVERIFY(!ContextManager::isHeldByDialog());
            recover();
        }

        // Leaving for good: the question once, then the window goes.
        QWidget *dialog = openDialog(which);
        QVERIFY(dialog);
        changeDialog(which, dialog);
        QVERIFY(!view()->close());
        answer("alertDialogConfirmButton");
        QTRY_VERIFY(!view()->isVisible());
        QVERIFY(!questionOnTop());
        QVERIFY(!ContextManager::isHeldByDialog());
    }

    // Refresh on a typed form asks; leaving through it empties the form
    // without a single "required" under its fields.
    void refreshEmptiesWithoutMessages()
    {
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        for (const PageRouteInfo &route : {PageRouteInfo(LinkageDepositoRoute()),
                                           PageRouteInfo(LinkageCreditMainRoute()),
                                           PageRouteInfo(AjukanVerifikasiNpwpRoute())}) {
            QVERIFY(open(route));
            QTRY_VERIFY(!typeableFields(currentPage()).isEmpty());
            QWidget *first = typeableFields(currentPage()).first();
            first->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(first, QStringLiteral("1"));
            QVERIFY(unfinishedForm());
            QVERIFY(takeWayOut(QStringLiteral("refresh")));
            answer("alertDialogConfirmButton");
            Settle::events();
            QCOMPARE(topRoute(), route.routeName());
            QTRY_VERIFY(!typeableFields(currentPage()).isEmpty());
            QVERIFY(textOf(typeableFields(currentPage()).first()).isEmpty());
            for (const FormFieldWidget *field : currentPage()->findChildren<FormFieldWidget *>())
                QVERIFY2(!field->hasError(),
                         qPrintable(route.routeName() + QLatin1Char(' ') + field->objectName() +
                                    QLatin1Char(' ') + field->errorText().value_or(QString())));
            QVERIFY(!unfinishedForm());
            nav().replaceAll({DashboardRoute()});
        }
    }

    // The popup of a check whose answer was lost says that what was typed is
    // kept, and every way out of it keeps it: its list opens with no leave
    // question and the step back shows the form as it was, which still asks
    // before it is dropped; its cross and Escape leave the form as it is.
    void theDoubtKeepsTheForm_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("its list, then back") << "list";
        QTest::newRow("its cross") << "cross";
        QTest::newRow("Escape") << "Escape";
    }
    void theDoubtKeepsTheForm()
    {
        QFETCH(QString, way);
        knowService(QStringLiteral("VERIFIKASI_NPWP"));
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        QVERIFY(open(AjukanVerifikasiNpwpRoute()));
        const QString number = QStringLiteral("3201012345678901");
        const QString name = QStringLiteral("Budi Santoso");
        QTRY_VERIFY(shown(QStringLiteral("npwpKtpNumberInput")));
        typeIn(shown(QStringLiteral("npwpKtpNumberInput")), number);
        typeIn(shown(QStringLiteral("npwpNameInput")), name);
        QVERIFY(unfinishedForm());
        backend().switches().set(
            "POST", "/npwp-verification/verify", FailureSwitch::drop().always());
        auto *send = qobject_cast<Button *>(shown(QStringLiteral("npwpSingleSubmit")));
        QVERIFY(send);
        QTRY_VERIFY(!send->params().isDisabled);
        press(send);
        QWidget *yes = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(topDialog() && (yes = topDialog()->findChild<QWidget *>(
                                                     QStringLiteral("npwpConfirmPopupConfirm"))),
                                 10000);
        press(yes);
        auto *doubt =
            qobject_cast<PopupConfirm *>(dialogNamed(QStringLiteral("maybeReceivedPopup")));
        QVERIFY(doubt);
        timers().advance(ClickHold::holdMs());
        if (way == QLatin1String("list"))
            press(doubt->button());
        else if (way == QLatin1String("cross"))
            press(doubt->closeButton());
        else
            QTest::keyClick(doubt, Qt::Key_Escape);
        if (way == QLatin1String("list")) {
            QTRY_VERIFY_WITH_TIMEOUT(questionOnTop() || topRoute() == NpwpActivityListRoute::name(),
                                     10000);
            QVERIFY2(!questionOnTop(), "opening the list asked to leave the kept form");
            QVERIFY(takeWayOut(QStringLiteral("back")));
            QTRY_VERIFY_WITH_TIMEOUT(
                questionOnTop() || topRoute() == AjukanVerifikasiNpwpRoute::name(), 10000);
            QVERIFY2(!questionOnTop(), "the way back to the kept form asked");
        } else {
            QTRY_VERIFY(!topDialog());
            Settle::events();
            QVERIFY(!questionOnTop());
        }
        QCOMPARE(topRoute(), AjukanVerifikasiNpwpRoute::name());
        QTRY_VERIFY(shown(QStringLiteral("npwpKtpNumberInput")));
        const auto typed = [this](const char *field) {
            return qobject_cast<TextFieldBase *>(shown(QLatin1String(field)))->lineEdit()->text();
        };
        QCOMPARE(typed("npwpKtpNumberInput"), number);
        QCOMPARE(typed("npwpNameInput"), name);
        // Kept, it is still the form's input: leaving it now asks.
        QVERIFY(unfinishedForm());
        QCOMPARE(backend().log().count("POST", "/npwp-verification/verify"), 1);
        ContextManager::setCustomContext(false);
        nav().replaceAll({DashboardRoute()});
    }

    // A partner bank's form whose submission's answer was lost: the popup
    // says that what was typed is kept, and it is. Every way off the form
    // after it (the section's "Beranda", back, home, a page of the top bar)
    // goes unasked, and the form's entry finds it with every value; shown
    // again, it is the user's input: leaving it asks, and who leaves finds
    // the form empty next time. Nothing was sent twice.
    void aPartnerFormsDoubtKeepsTheForm_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("submit");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("beranda");
        QTest::addColumn<QString>("way");
        struct Partner
        {
            const char *tag;
            QString route;
            const char *submit;
            const char *path;
            const char *beranda;
        };
        // clang-format off
        const QList<Partner> partners{
            {"deposit", LinkageDepositoRoute::name(), "linkageDepositoSubmit", "/linkage/deposit", "linkage_beranda"},
            {"co-lending with collateral", ColendingDenganJaminanRoute::name(), "colendingSubmit", "/colending/individu", "colending_beranda"},
        };
        // clang-format on
        for (const Partner &partner : partners) {
            for (const char *way : {"sidebar", "back", "home", "top-bar menu"})
                QTest::addRow("%s, %s", partner.tag, way)
                    << partner.route << QString::fromLatin1(partner.submit)
                    << QString::fromLatin1(partner.path) << QString::fromLatin1(partner.beranda)
                    << QString::fromLatin1(way);
        }
    }
    void aPartnerFormsDoubtKeepsTheForm()
    {
        QFETCH(QString, route);
        QFETCH(QString, submit);
        QFETCH(QString, path);
        QFETCH(QString, beranda);
        QFETCH(QString, way);
        const PageRouteInfo form = *RoutePages::routeNamed(route);
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        QVERIFY(open(route == LinkageDepositoRoute::name()
                         ? PageRouteInfo(LinkageSubmissionRoute())
                         : PageRouteInfo(ColendingSubmissionRoute())));
        QVERIFY(open(form));
        QTRY_VERIFY(!typeableFields(currentPage()).isEmpty());
        Settle::events();
        QVERIFY(fillCompletely(currentPage()));
        const QString typed = textOf(typeableFields(currentPage()).value(0));
        QVERIFY(!typed.isEmpty());

        const int before = backend().log().count("POST", path.toUtf8());
        backend().switches().set("POST", path.toUtf8(), FailureSwitch::drop().always());
        QWidget *button = nullptr;
        QTRY_VERIFY((button = shown(submit)) != nullptr);
        QTRY_VERIFY(!qobject_cast<Button *>(button)->params().isDisabled);
        press(button);
        auto *doubt =
            qobject_cast<PopupConfirm *>(dialogNamed(QStringLiteral("maybeReceivedPopup")));
        QVERIFY(doubt);
        auto *text = doubt->findChild<QLabel *>(QStringLiteral("maybeReceivedText"));
        QVERIFY(text && text->text().contains(QStringLiteral("tetap tersimpan")));
        timers().advance(ClickHold::holdMs());
        press(doubt->button());
        QTRY_VERIFY(!topDialog());
        backend().switches().clear("POST", path.toUtf8());

        // Off the form: nothing asks, nothing is said to be lost.
        if (way == QLatin1String("sidebar")) {
            QWidget *tile = shown(QStringLiteral("drawerTile_") + beranda);
            QVERIFY(tile);
            press(tile);
        } else {
            QVERIFY(takeWayOut(way));
        }
        QTRY_VERIFY_WITH_TIMEOUT(questionOnTop() || topRoute() != route, 10000);
        QVERIFY2(!questionOnTop(), "a way off the kept form asked to give it up");
        Settle::events();
        QVERIFY(!questionOnTop());
        QVERIFY(!unfinishedForm());

        // Its entry finds it as it was.
        QVERIFY(open(form));
        QTRY_VERIFY(!typeableFields(currentPage()).isEmpty());
        QCOMPARE(textOf(typeableFields(currentPage()).value(0)), typed);
        QVERIFY(unfinishedForm());
        QVERIFY(!questionOnTop());

        // Shown again it is the user's: leaving asks, and who leaves gives it up.
        QVERIFY(takeWayOut(QStringLiteral("home")));
        answer("alertDialogConfirmButton");
        QTRY_COMPARE_WITH_TIMEOUT(topRoute(), DashboardRoute::name(), 10000);
        QVERIFY(open(form));
        QTRY_VERIFY(!typeableFields(currentPage()).isEmpty());
        QVERIFY(textOf(typeableFields(currentPage()).value(0)).isEmpty());
        QCOMPARE(backend().log().count("POST", path.toUtf8()), before + 1);
        nav().replaceAll({DashboardRoute()});
    }

    // Closing the window over a typed form asks once; who confirms closes it,
    // and the question is not asked a second time on the way.
    void windowCloseAsksThenCloses()
    {
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        QVERIFY(open(LinkageDepositoRoute()));
        QTRY_VERIFY(!typeableFields(currentPage()).isEmpty());
        QWidget *first = typeableFields(currentPage()).first();
        first->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(first, QStringLiteral("1"));
        QVERIFY(unfinishedForm());
        QVERIFY(!view()->close());
        QTRY_VERIFY(questionOnTop());
        QVERIFY(view()->isVisible());
        answer("alertDialogConfirmButton");
        QTRY_VERIFY(!view()->isVisible());
        QVERIFY(!questionOnTop());
        QCOMPARE(nav().runningNavigations(), 0);
    }

    // The other forms sent, completed as the sweep completes them: the form is
    // finished once accepted (no question on its way out), its confirmation
    // leads on, and one request went.
    void sentFormIsFinished_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("submit");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("landing");
        QTest::newRow("deposit") << LinkageDepositoRoute::name() << "linkageDepositoSubmit"
                                 << "/linkage/deposit" << LinkageSubmissionRoute::name();
        QTest::newRow("co-lending") << ColendingDenganJaminanRoute::name() << "colendingSubmit"
                                    << "/colending/individu" << ColendingSubmissionRoute::name();
        QTest::newRow("new user") << RegistrationFormRoute::name() << "registrationSubmit"
                                  << "/cms/users/register" << DashboardRoute::name();
    }
    void sentFormIsFinished()
    {
        QFETCH(QString, route);
        QFETCH(QString, submit);
        QFETCH(QString, path);
        QFETCH(QString, landing);
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        QVERIFY(open(*RoutePages::routeNamed(route)));
        QTRY_VERIFY(!typeableFields(currentPage()).isEmpty());
        Settle::events();
        QVERIFY(fillCompletely(currentPage()));
        QVERIFY(unfinishedForm());

        const int before = backend().log().count("POST", path.toUtf8());
        QWidget *button = nullptr;
        QTRY_VERIFY((button = shown(submit)) != nullptr);
        QTRY_VERIFY(!qobject_cast<Button *>(button)->params().isDisabled);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(backend().log().count("POST", path.toUtf8()), before + 1, 10000);
        QAbstractButton *ok = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(topDialog() && ((ok = topDialog()->findChild<QAbstractButton *>(
                                                      QStringLiteral("popupConfirmButton"))) ||
                                                 (ok = topDialog()->findChild<QAbstractButton *>(
                                                      QStringLiteral("registrationPopupOk")))),
                                 10000);
        QVERIFY(!unfinishedForm());
        ok->click();
        QTRY_VERIFY_WITH_TIMEOUT(questionOnTop() || topRoute() == landing, 10000);
        QVERIFY2(!questionOnTop(), "a sent form asked before it was left");
        QCOMPARE(backend().log().count("POST", path.toUtf8()), before + 1);
    }

    // The credit wizard sent: OK, Escape or the cross on its confirmation lead
    // to the landing unasked, alone in the history; one request on the wire,
    // whatever the user tries next.
    void sentCreditWizardIsFinished_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close cross") << "cross";
    }
    void sentCreditWizardIsFinished()
    {
        QFETCH(QString, way);
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        QVERIFY(open(LinkageSubmissionRoute()));
        QVERIFY(open(LinkageCreditMainRoute()));
        auto *screen = qobject_cast<LinkageCreditMainScreen *>(currentPage());
        if (!screen)
            screen = currentPage()->findChild<LinkageCreditMainScreen *>();
        QVERIFY(screen);
        QTRY_VERIFY(shown(QStringLiteral("dataPemohonBadan.namaBadan")));
        auto *name = pageChild<QWidget>(QStringLiteral("dataPemohonBadan.namaBadan"))
                         ->findChild<QLineEdit *>();
        QVERIFY(name);
        QTest::keyClicks(name, QStringLiteral("CV Sumber Rejeki"));
        QVERIFY(unfinishedForm());
        // The rest of the four steps as the user would have filled them.
        LinkageCreditVm *form = screen->creditVm();
        form->text(QStringLiteral("dataPermohonanKredit.jumlahPermohonanKredit"))
            ->setText(QStringLiteral("500.000.000"));
        form->selection(QStringLiteral("dataPermohonanKredit.jenisPermohonanKredit"))
            ->setValue(QStringLiteral("Modal Kerja"));
        form->selection(QStringLiteral("dataPenjamin.tipePenjamin"))
            ->setValue(QStringLiteral("Individu"));

        const int before = backend().log().count("POST", "/linkage/kredit");
        sendLinkageCredit(screen);
        QTRY_COMPARE_WITH_TIMEOUT(
            backend().log().count("POST", "/linkage/kredit"), before + 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(topDialog() && topDialog()->objectName() ==
                                                    QLatin1String("popupConfirmSubmission"),
                                 10000);
        const bool unsentAfterSend = unfinishedForm();

        if (way == QLatin1String("ok"))
            topDialog()->findChild<Button *>(QStringLiteral("popupConfirmButton"))->click();
        else if (way == QLatin1String("escape"))
            QTest::keyClick(view()->modalLayer(), Qt::Key_Escape);
        else
            topDialog()
                ->findChild<QAbstractButton *>(QStringLiteral("popupConfirmCloseButton"))
                ->click();

        // A false question, answered "Batal", kept the sent wizard; a second
        // send from it was a second application.
        bool asked = false;
        QTRY_VERIFY_WITH_TIMEOUT(
            (asked = questionOnTop()) || topRoute() == LinkageSubmissionRoute::name(), 10000);
        if (asked) {
            answer("alertDialogCancelButton");
            if (auto *still = currentPage()->findChild<LinkageCreditMainScreen *>();
                still || (still = qobject_cast<LinkageCreditMainScreen *>(currentPage()))) {
                sendLinkageCredit(still);
                // Ends as soon as a second application arrives.
                [[maybe_unused]] const bool second = QTest::qWaitFor(
                    [&] { return backend().log().count("POST", "/linkage/kredit") > before + 1; },
                    10000);
            }
        }
        QCOMPARE(backend().log().count("POST", "/linkage/kredit"), before + 1);
        QVERIFY2(!unsentAfterSend, "a sent form still read as unsent");
        QVERIFY2(!asked, "a sent form asked before it was left");
        QCOMPARE(topRoute(), LinkageSubmissionRoute::name());
        QCOMPARE(nav().history().size(), 1);
        QVERIFY(nav().forwardList().isEmpty());
        QVERIFY(!shown(QStringLiteral("backButton")) ||
                !shown(QStringLiteral("backButton"))->property("actionEnabled").toBool());
        QVERIFY(!unfinishedForm());
    }
};

QTEST_MAIN(TstWaysOut)
#include "tst_ways_out.moc"
