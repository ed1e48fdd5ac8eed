// Every form of the app walked with the keyboard in the whole window: Tab
// reaches each control of the form in reading order (top to bottom, left to
// right), Shift+Tab retraces it, and the form's variants (another number
// type, the collective upload, the wizard's later steps, the dialogs) do the
// same. A step change or a closed dialog leaves the focus on the page.
#include "support/focus_order.h"
#include "support/settle.h"
#include "support/sign_in_window.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/form/form_field_widget.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/screen/analisa_ktp/submission_ktp/submission_ktp_main_screen.h"
#include "app/screen/analisa_ktp/submission_ktp/submission_ktp_main_vm.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_main_screen.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_main_screen_vm.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTest>

#include <QCoro/QCoroTask>

#include <functional>

namespace {

// Picks the option of that value in the radio group of that name.
void choose(QWidget *page, const QString &group, const QString &value)
{
    auto *radios = page->findChild<RadioButtonGroup *>(group);
    QVERIFY2(radios, qPrintable(group));
    for (RadioOption *option : radios->findChildren<RadioOption *>()) {
        if (option->value() == value) {
            option->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no option %1 in %2").arg(value, group)));
}

void nextSteps(QWidget *page, int steps)
{
    auto *wizard = qobject_cast<LinkageCreditMainScreen *>(page);
    if (!wizard)
        wizard = page->findChild<LinkageCreditMainScreen *>();
    QVERIFY(wizard);
    for (int i = 0; i < steps; ++i)
        wizard->mainVm()->goToNextStep();
    QCOMPARE(wizard->mainVm()->currentStep(), steps);
    // The step's page joins the shown page through its layout, which shows it
    // from the event loop: what the user sees before they press Tab.
    QTRY_VERIFY(wizard->findChild<QWidget *>(QStringLiteral("linkageCreditStepPage%1").arg(steps)));
    QTRY_VERIFY(wizard->findChild<QWidget *>(QStringLiteral("linkageCreditStepPage%1").arg(steps))
                    ->isVisible());
}

struct FormCase
{
    const char *name;
    PageRouteInfo route;
    // What the user does on the page before walking; may open a dialog.
    std::function<void(QWidget *page)> prepare;
    // Walks the top dialog instead of the page's content.
    bool inDialog = false;
};

QList<FormCase> formCases()
{
    const auto nothing = [](QWidget *) {};
    const auto clickNamed = [](const char *name) {
        return [name](QWidget *page) {
            QTRY_VERIFY(page->findChild<QAbstractButton *>(QLatin1String(name)));
            page->findChild<QAbstractButton *>(QLatin1String(name))->click();
        };
    };
    // clang-format off
    return {
        {"NPWP submission, KTP number", AjukanVerifikasiNpwpRoute(), nothing},
        {"NPWP submission, NPWP number", AjukanVerifikasiNpwpRoute(),
         [](QWidget *page) { choose(page, QStringLiteral("npwpDocumentType"), QStringLiteral("NPWP")); }},
        {"NPWP submission, collective", AjukanVerifikasiNpwpRoute(),
         [](QWidget *page) { choose(page, QStringLiteral("npwpVerificationType"), QStringLiteral("Kolektif")); }},
        {"KTP submission", AnalisaKtpAjukanRoute(), nothing},
        {"Pefindo upload", AnalisaPefindoUploadRoute(), nothing},
        {"SLIK upload", AnalisaSlikUploadRoute(), nothing},
        {"bank statement upload", AnalisaMutasiRekeningUploadMutationRoute(), nothing},
        {"co-lending with collateral", ColendingDenganJaminanRoute(), nothing},
        {"co-lending without collateral", ColendingTanpaJaminanRoute(), nothing},
        {"deposit linkage", LinkageDepositoRoute(), nothing},
        {"linkage wizard, first step", LinkageCreditMainRoute(), nothing},
        {"linkage wizard, second step", LinkageCreditMainRoute(), [](QWidget *page) { nextSteps(page, 1); }},
        {"linkage wizard, third step", LinkageCreditMainRoute(), [](QWidget *page) { nextSteps(page, 2); }},
        {"linkage wizard, fourth step", LinkageCreditMainRoute(), [](QWidget *page) { nextSteps(page, 3); }},
        {"user registration", RegistrationFormRoute(), nothing},
        {"bank registration", RegisterBprRoute(), nothing},
        {"user e-mail dialog", UserAccessManagementRoute(), clickNamed("editEmailButton0"), true},
        {"user services dialog", UserAccessManagementRoute(), clickNamed("editLayananButton0"), true},
        {"LBBPR upload dialog", LbbprListRoute(),
         [](QWidget *page) { LbbprUploadPopup::open(page, std::nullopt, [] {}); }, true},
    };
    // clang-format on
}

} // namespace

class TstFormFocusOrder : public SignInWindowTestCase
{
    Q_OBJECT

    QWidget *openForm(const FormCase &form)
    {
        // The sign-in stores the bank, the user and the role beside the
        // tokens: the user list asks for the bank's users and offers their
        // actions by role.
        const SampleUser admin = env().admin();
        env().signIn(admin);
        const QString bizId =
            backend().withData([](const SampleData &data) { return data.bank.bizId; });
        QCoro::waitFor(store().saveBizId(bizId));
        QCoro::waitFor(store().saveUserId(admin.userId));
        QCoro::waitFor(store().saveRoleCode(admin.roleCode));
        openApp({1366, 768});
        [&] { QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000); }();
        // The page's own object name is not its route's name: wait for the page
        // on top of the stack to change instead.
        QWidget *dashboard = currentPage();
        AppNavigator::instance().push(form.route);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(currentPage() && currentPage() != dashboard, 10000); }();
        return currentPage();
    }

private Q_SLOTS:
    void tabFollowsReadingOrder_data()
    {
        QTest::addColumn<int>("index");
        const QList<FormCase> cases = formCases();
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(cases.at(i).name) << i;
    }
    void tabFollowsReadingOrder()
    {
        QFETCH(int, index);
        const FormCase form = formCases().at(index);
        QWidget *page = openForm(form);
        QVERIFY(page);
        form.prepare(page);
        if (QTest::currentTestFailed())
            return;
        QWidget *root = nullptr;
        if (form.inDialog) {
            QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
            root = topDialog();
        } else {
            root = page->findChild<QWidget *>(QStringLiteral("globalLayoutContent"));
            if (!root)
                root = page;
        }
        // Whatever the page (or the dialog) still loads settles before the
        // walk; the open dialog itself is what is walked, not a wait.
        const QString walkedDialog =
            form.inDialog ? QStringLiteral("dialog ") + root->objectName() : QString();
        QTRY_VERIFY_WITH_TIMEOUT(waitingIndicators().isEmpty() ||
                                     waitingIndicators() == QStringList{walkedDialog},
                                 10000);
        // The places of the controls are read once Qt has laid the window out,
        // as it has before a user can press a key.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QString fault = FocusOrder::readingOrderFault(root);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // After a step change the focus is on the new step's page (the control
    // that had it went with the old step or sits below the new one), so Tab
    // goes on to the new step's first control, not to the floating help
    // button or the top bar.
    void stepChangeLeavesTheFocusOnThePage_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("stepPage");
        QTest::newRow("linkage wizard") << "linkage"
                                        << "linkageCreditStepPage1";
        QTest::newRow("KTP submission") << "ktp"
                                        << "ktpStepTwo";
    }
    void stepChangeLeavesTheFocusOnThePage()
    {
        QFETCH(QString, form);
        QFETCH(QString, stepPage);
        const bool linkage = form == QLatin1String("linkage");
        FormCase opened{"",
                        linkage ? PageRouteInfo(LinkageCreditMainRoute())
                                : PageRouteInfo(AnalisaKtpAjukanRoute()),
                        nullptr};
        QWidget *page = openForm(opened);
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(waitingIndicators().isEmpty(), 10000);
        auto *content = page->findChild<QWidget *>(QStringLiteral("globalLayoutContent"));
        QVERIFY(content);
        // The user is somewhere in the first step's form.
        const QList<QWidget *> stops = FocusOrder::tabStops(content);
        QVERIFY(!stops.isEmpty());
        stops.constLast()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), stops.constLast());
        if (linkage) {
            auto *wizard = qobject_cast<LinkageCreditMainScreen *>(page);
            QVERIFY(wizard);
            wizard->mainVm()->goToNextStep();
        } else {
            auto *ktp = qobject_cast<SubmissionKtpMainScreen *>(page);
            QVERIFY(ktp);
            ktp->mainVm()->nextStep();
        }
        QWidget *step = page->findChild<QWidget *>(stepPage);
        QVERIFY(step);
        QTRY_VERIFY(step->isVisible());
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QVERIFY2(focused == step || step->isAncestorOf(focused), qPrintable(focused->objectName()));
        QTest::keyClick(focused, Qt::Key_Tab);
        QVERIFY2(step->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(QApplication::focusWidget()->objectName()));
    }

    // The wizard by keys: each step arrives with the keys on its own first
    // field, not on the step bar. A step's title in the bar is a stop only
    // while a press on it leads somewhere (a step shown before, other than
    // the current one), and the ring round it holds its lines whole.
    void wizardStepsByKeys()
    {
        // The keyboard is in use when the wizard opens.
        const SampleUser admin = env().admin();
        env().signIn(admin);
        openApp({1366, 768});
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        QWidget *dashboard = currentPage();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view(),
                        Qt::Key_Shift);
        AppNavigator::instance().push(LinkageCreditMainRoute());
        QTRY_VERIFY_WITH_TIMEOUT(currentPage() && currentPage() != dashboard, 10000);
        auto *wizard = currentPage()->findChild<LinkageCreditMainScreen *>();
        if (!wizard)
            wizard = qobject_cast<LinkageCreditMainScreen *>(currentPage());
        QVERIFY(wizard);
        const auto titles = [wizard] {
            QList<QWidget *> blocks;
            for (int i = 0; i < 4; ++i)
                blocks << wizard->findChild<QWidget *>(
                    QStringLiteral("linkageCreditStepTitle%1").arg(i));
            return blocks;
        };
        const auto stopsOfTheBar = [&] {
            QStringList names;
            for (QWidget *title : titles()) {
                if (title && (title->focusPolicy() & Qt::TabFocus))
                    names << title->objectName();
            }
            return names;
        };
        for (int step = 0; step < 4; ++step) {
            if (step > 0) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
                wizard->mainVm()->goToNextStep();
            }
            const QString name = QStringLiteral("linkageCreditStepPage%1").arg(step);
            QTRY_VERIFY(wizard->findChild<QWidget *>(name) &&
                        wizard->findChild<QWidget *>(name)->isVisible());
            QWidget *stepPage = wizard->findChild<QWidget *>(name);
            // On a control of the step's page, not on the page itself.
            QTRY_VERIFY2(QApplication::focusWidget() != stepPage &&
                             stepPage->isAncestorOf(QApplication::focusWidget()),
                         qPrintable(QStringLiteral("step %1 arrives on %2")
                                        .arg(step + 1)
                                        .arg(QApplication::focusWidget()
                                                 ? QApplication::focusWidget()->objectName()
                                                 : QStringLiteral("nothing"))));
            QStringList before;
            for (int i = 0; i < step; ++i)
                before << QStringLiteral("linkageCreditStepTitle%1").arg(i);
            QCOMPARE(stopsOfTheBar(), before);
        }
        // Back on the first step: the three later steps lead somewhere.
        wizard->mainVm()->jumpToStep(0);
        QTRY_VERIFY(wizard->findChild<QWidget *>(QStringLiteral("linkageCreditStepPage0")));
        QTRY_COMPARE(stopsOfTheBar(),
                     (QStringList{"linkageCreditStepTitle1",
                                  "linkageCreditStepTitle2",
                                  "linkageCreditStepTitle3"}));
        Settle::all();
        auto *ring = view()->findChild<QWidget *>(QStringLiteral("keyboardFocusRing"));
        for (int i = 1; i < 4; ++i) {
            QWidget *title = titles().at(i);
            QVERIFY(title);
            // The step's box holds its title whole.
            QVERIFY2(title->parentWidget()->rect().contains(title->geometry()),
                     qPrintable(QStringLiteral("step %1's title lies outside its box").arg(i + 1)));
            title->setFocus(Qt::TabFocusReason);
            Settle::all();
            ring = view()->findChild<QWidget *>(QStringLiteral("keyboardFocusRing"));
            QVERIFY(ring && ring->isVisible());
            const QRect drawn(ring->mapTo(view(), QPoint(0, 0)), ring->size());
            // Each line of the title and the name below it, as wide and as
            // high as its text needs, lies inside the ring and is not cut by
            // the step's own box.
            for (QLabel *line : title->findChildren<QLabel *>()) {
                const QRect needs = line->fontMetrics().boundingRect(
                    QRect(0, 0, line->width(), 1000), Qt::TextWordWrap, line->text());
                const QRect text(line->mapTo(view(), QPoint(0, 0)),
                                 QSize(needs.width(), line->heightForWidth(line->width())));
                QVERIFY2(drawn.adjusted(2, 2, -2, -2).contains(text),
                         qPrintable(QStringLiteral("step %1: '%2' needs %3,%4 %5x%6, ring %7,%8 "
                                                   "%9x%10")
                                        .arg(i + 1)
                                        .arg(line->text())
                                        .arg(text.x())
                                        .arg(text.y())
                                        .arg(text.width())
                                        .arg(text.height())
                                        .arg(drawn.x())
                                        .arg(drawn.y())
                                        .arg(drawn.width())
                                        .arg(drawn.height())));
                const QRect shownBox(line->mapTo(view(), QPoint(0, 0)), line->size());
                QVERIFY(
                    QRect(title->mapTo(view(), QPoint(0, 0)), title->size()).contains(shownBox));
                QVERIFY(line->height() >= text.height());
            }
        }
    }

    // The keyboard's ring surrounds the control it marks: the checkbox's box,
    // the radio's mark and its whole name, reached by Tab, and still after the
    // messages that a judged form shows above them have pushed them down.
    void ringSurroundsItsControl()
    {
        QWidget *page = openForm(FormCase{"", PageRouteInfo(LinkageCreditMainRoute()), nullptr});
        QVERIFY(page);
        nextSteps(page, 1);
        auto *content = page->findChild<QWidget *>(QStringLiteral("globalLayoutContent"));
        QVERIFY(content);
        auto *domicile =
            page->findChild<QWidget *>(QStringLiteral("linkageCreditOwnerDomicileSubsection"));
        QVERIFY(domicile);
        auto *box = domicile->findChild<QWidget *>(QStringLiteral("customCheckboxBox"));
        auto *radio = page->findChild<RadioOption *>(QStringLiteral("radioOption_Laki-laki"));
        QVERIFY(box && radio);
        const QFontMetrics metrics(radio->font());
        // The mark sits in the first 40 pixels, its name after them.
        const int nameEnd = 40 + metrics.horizontalAdvance(radio->text());

        const auto ringAround = [&](QWidget *control, int rightOfControl) {
            QWidget *window = page->window();
            auto *ring = window->findChild<QWidget *>(QStringLiteral("keyboardFocusRing"));
            QVERIFY(ring && ring->isVisible());
            const QRect drawn(ring->mapTo(window, QPoint(0, 0)), ring->size());
            const QRect marked(
                control->mapTo(window, QPoint(0, 0)),
                QSize(std::max(control->width(), rightOfControl), control->height()));
            // The ring's line is 2 wide just inside its box: it clears the
            // control by a pixel at least.
            const QRect clear = marked.adjusted(-3, -3, 3, 3);
            QVERIFY2(drawn.contains(clear),
                     qPrintable(QStringLiteral("ring %1,%2 %3x%4 around %5,%6 %7x%8")
                                    .arg(drawn.x())
                                    .arg(drawn.y())
                                    .arg(drawn.width())
                                    .arg(drawn.height())
                                    .arg(marked.x())
                                    .arg(marked.y())
                                    .arg(marked.width())
                                    .arg(marked.height())));
            QVERIFY(qAbs(drawn.center().y() - marked.center().y()) <= 1);
        };
        const auto tabTo = [&](QWidget *control) {
            const QList<QWidget *> stops = FocusOrder::tabStops(content);
            const qsizetype at = stops.indexOf(control);
            QVERIFY(at > 0);
            stops.at(at - 1)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(stops.at(at - 1), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), control);
            Settle::all();
        };

        for (QWidget *control : {static_cast<QWidget *>(radio), box}) {
            const int right = control == radio ? nameEnd : 0;
            tabTo(control);
            ringAround(control, right);
            if (QTest::currentTestFailed())
                return;
            auto *form = page->findChild<Form *>(QStringLiteral("linkageCreditForm2"));
            QVERIFY(form);
            const QPoint before = control->mapTo(page->window(), QPoint(0, 0));
            form->validate();
            Settle::all();
            if (control == box)
                QVERIFY(control->mapTo(page->window(), QPoint(0, 0)) != before);
            ringAround(control, right);
            if (QTest::currentTestFailed())
                return;
            // Cleared for the next control: the page judged afresh.
            for (FormFieldWidget *field : form->findChildren<FormFieldWidget *>())
                field->clearError();
            Settle::all();
        }
    }
};

QTEST_MAIN(TstFormFocusOrder)
#include "tst_form_focus_order.moc"
