// Leaving a page, through the real page stack, frames and bars after a real
// sign-in: every way off a form with typed input asks once (who stays keeps the
// input, who leaves leaves the flag behind with the form), and stepping back
// and forth leaves no hidden pages nor waiting pushes behind. A form kept for
// the user's return (its submission's answer was lost, and its popup led to
// the list) is found again, with all it held, by every way back to it; a page
// out of view reads nothing, whichever way it left the screen.
#include "support/sign_in_window.h"

#include "app/screen/analisa_mutasi_rekening/amr_test_fixture.h"

#include "support/answering_open_chooser.h"
#include "support/fake_navigation.h"

#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/popup/click_hold.h"
#include "app/components/shared/popup/maybe_received_popup.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/route_pages.h"
#include "app/widgets/button.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/text_field_base.h"
#include "app/page_stack_router.h"
#include "app/widgets/popup_menu.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/state/context_manager.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

bool unfinishedForm()
{
    const std::optional<CustomContext> holder = ContextManager::getCustomContext();
    return holder && holder->value;
}

PageRouteInfo routeNamed(const QString &name)
{
    const std::optional<PageRouteInfo> route = RoutePages::routeNamed(name);
    return route.value_or(PageRouteInfo());
}

// The first field of the page a user can type into, past any search box.
QLineEdit *firstTypeable(const QWidget *page)
{
    for (TextFieldBase *field : page->findChildren<TextFieldBase *>()) {
        QLineEdit *edit = field->lineEdit();
        if (edit && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() &&
            !field->objectName().contains(QLatin1String("search"), Qt::CaseInsensitive))
            return edit;
    }
    return nullptr;
}

} // namespace

class TstLeavingPages : public SignInWindowTestCase
{
    Q_OBJECT

    void prepare() override
    {
        SignInWindowTestCase::prepare();
        env().signIn(env().admin());
    }

    static AppNavigator &nav() { return AppNavigator::instance(); }

    QString topRoute() const
    {
        const std::optional<PageRouteInfo> top = view()->router()->currentRoute();
        return top ? top->routeName() : QString();
    }

    // Pushes the route and waits until its page is on top.
    void open(const PageRouteInfo &route)
    {
        nav().push(route);
        QTRY_COMPARE_WITH_TIMEOUT(topRoute(), route.routeName(), 10000);
    }

    // Clicks the shown widget of that name on the page on top.
    void click(const QString &name)
    {
        QWidget *widget = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((widget = pageChild<QWidget>(name)) && widget->isVisible() &&
                                     widget->isEnabled(),
                                 10000);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // The entry of the top bar's account menu, chosen as a user does.
    void chooseFromAccountMenu(const QString &value)
    {
        PopupMenu *menu = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (menu = pageChild<PopupMenu>(QStringLiteral("accountMenu"))) != nullptr, 10000);
        QFrame *card = menu->open();
        QVERIFY(card);
        auto *item = card->findChild<QAbstractButton *>(QStringLiteral("popupMenuItem_") + value);
        QVERIFY(item);
        item->click();
    }

    // The leave question on top of the window, answered with that button.
    void answer(const QString &button)
    {
        QTRY_VERIFY(topDialog() && topDialog()->objectName() == QLatin1String("alertDialogView"));
        auto *pressed = topDialog()->findChild<QWidget *>(button);
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton, {}, pressed->rect().center());
        QTRY_VERIFY(!topDialog());
    }

    QLineEdit *field(const QString &name) const
    {
        auto *input = pageChild<TextFieldBase>(name);
        return input ? input->lineEdit() : nullptr;
    }

    // The NPWP form with a number and a name typed, the activity list below it.
    void fillNpwpForm()
    {
        QTRY_VERIFY_WITH_TIMEOUT(field(QStringLiteral("npwpNameInput")), 10000);
        QLineEdit *number = field(QStringLiteral("npwpNpwpNumberInput"));
        if (!number)
            number = field(QStringLiteral("npwpKtpNumberInput"));
        QVERIFY(number);
        QTest::keyClicks(number, QStringLiteral("1234567890123456"));
        QTest::keyClicks(field(QStringLiteral("npwpNameInput")), QStringLiteral("Sari Dewi"));
        QVERIFY(unfinishedForm());
    }

    void takeWayOut(const QString &way)
    {
        if (way == QLatin1String("back"))
            click(QStringLiteral("backButton"));
        else if (way == QLatin1String("forward"))
            click(QStringLiteral("forwardButton"));
        else if (way == QLatin1String("home"))
            click(QStringLiteral("appBarHomeButton"));
        else if (way == QLatin1String("sidebar"))
            click(QStringLiteral("drawerTile_daftar_aktivitas_npwp"));
        else if (way == QLatin1String("settings"))
            chooseFromAccountMenu(QStringLiteral("pengaturan"));
        else if (way == QLatin1String("sign-out"))
            chooseFromAccountMenu(QStringLiteral("logout"));
        else
            QFAIL(qPrintable(way));
    }

    // The bank and its bank-statement package, as sign-in and the bank's
    // settings give them: the lists read by the business, the upload form
    // shows its fields by the package.
    SampleData bankInPlace()
    {
        const SampleData data = backend().withData([](const SampleData &d) { return d; });
        QCoro::waitFor(store().saveBizId(data.bank.bizId));
        AmrTest::setFlags(backend(),
                          QJsonObject{{"AMR_KOMPREHENSIF", true}, {"AMR_ESENSIAL", false}});
        return data;
    }

    AnsweringOpenChooser m_chooser;
    QTemporaryDir m_files;

    // Gives the form on top a value as a user would: a bulk check picks its
    // sheet, any other form has its first field typed. Returns how to read
    // that value back.
    std::function<QString()> giveValue(const QString &mode)
    {
        QWidget *page = currentPage();
        if (mode == QLatin1String("ktpPhoto")) {
            // The KTP form opens on its photo step: the card's photo is picked.
            const QString photo = m_files.filePath(QStringLiteral("ktp.png"));
            QImage card(320, 200, QImage::Format_RGB32);
            card.fill(Qt::darkCyan);
            if (!card.save(photo))
                return {};
            m_chooser.answer = {photo};
            FilePickerComponent *picker = nullptr;
            if (!QTest::qWaitFor([&] {
                    return (picker = pageChild<FilePickerComponent>(
                                QStringLiteral("ktpPhotoPicker"))) != nullptr;
                }))
                return {};
            picker->pickFile();
            const QPointer<FilePickerComponent> kept(picker);
            return [kept] { return kept ? kept->shownText() : QString(); };
        }
        if (mode.endsWith(QLatin1String("Bulk"))) {
            const QString kind = mode.chopped(4); // "ktp" or "npwp"
            auto *type = pageChild<RadioButtonGroup>(kind + QStringLiteral("VerificationType"));
            if (!type)
                return {};
            type->options().at(1)->click();
            const QString sheet = m_files.filePath(QStringLiteral("daftar.xlsx"));
            QFile file(sheet);
            if (!file.open(QIODevice::WriteOnly) || file.write("PK\x03\x04 data") <= 0)
                return {};
            file.close();
            m_chooser.answer = {sheet};
            FilePickerComponent *picker = nullptr;
            if (!QTest::qWaitFor([&] {
                    return (picker = pageChild<FilePickerComponent>(kind +
                                                                    QStringLiteral("BulkPicker")));
                }))
                return {};
            picker->pickFile();
            const QPointer<FilePickerComponent> kept(picker);
            return [kept] { return kept ? kept->shownText() : QString(); };
        }
        QLineEdit *edit = nullptr;
        if (!QTest::qWaitFor([&] { return (edit = firstTypeable(page)) != nullptr; }, 10000))
            return {};
        QTest::keyClicks(edit, QStringLiteral("Sari Dewi"));
        if (edit->text().isEmpty()) // a field of figures
            QTest::keyClicks(edit, QStringLiteral("12345"));
        const QPointer<QLineEdit> kept(edit);
        return [kept] { return kept ? kept->text() : QString(); };
    }

    // The may-have-arrived popup over the form, as a submission whose answer
    // was lost shows it, answered by its own button: a partner's, without a
    // list, only closes; one with a list opens it.
    void answerTheDoubt(const std::optional<PageRouteInfo> &list)
    {
        MaybeReceivedPopup::show(currentPage(), list);
        PopupConfirm *popup = nullptr;
        QTRY_VERIFY((popup = qobject_cast<PopupConfirm *>(topDialog())) != nullptr);
        QCOMPARE(popup->objectName(), QStringLiteral("maybeReceivedPopup"));
        QTRY_VERIFY(popup->button()->isEnabled());
        // Past the hold that keeps a stray click off a fresh outcome.
        timers().advance(ClickHold::holdMs());
        popup->button()->click();
        if (list)
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), list->routeName(), 10000);
        QTRY_VERIFY(!topDialog());
    }

private Q_SLOTS:
    void everyWayOutAsksOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("landing");
        QTest::newRow("back arrow") << "back" << NpwpActivityListRoute::name();
        QTest::newRow("forward arrow") << "forward" << NpwpActivityListRoute::name();
        QTest::newRow("home") << "home" << DashboardRoute::name();
        QTest::newRow("sidebar") << "sidebar" << NpwpActivityListRoute::name();
        QTest::newRow("top bar: Keluar") << "sign-out" << LoginRoute::name();
    }
    void everyWayOutAsksOnce()
    {
        QFETCH(QString, way);
        QFETCH(QString, landing);
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        open(NpwpActivityListRoute());
        open(AjukanVerifikasiNpwpRoute());
        if (way == QLatin1String("forward")) {
            // A page ahead to step forward to: the list again, then back to a
            // form that holds nothing yet, so neither move asks.
            click(QStringLiteral("drawerTile_daftar_aktivitas_npwp"));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), NpwpActivityListRoute::name(), 10000);
            click(QStringLiteral("backButton"));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), AjukanVerifikasiNpwpRoute::name(), 10000);
            QVERIFY(!topDialog());
        }
        fillNpwpForm();
        const QStringList history = routeNames(nav().history());
        const QStringList forward = routeNames(nav().forwardList());

        // Staying keeps the page, what was typed, the lists and the flag.
        takeWayOut(way);
        answer(QStringLiteral("alertDialogCancelButton"));
        QCOMPARE(topRoute(), AjukanVerifikasiNpwpRoute::name());
        QCOMPARE(field(QStringLiteral("npwpNameInput"))->text(), QStringLiteral("Sari Dewi"));
        QCOMPARE(routeNames(nav().history()), history);
        QCOMPARE(routeNames(nav().forwardList()), forward);
        QVERIFY(unfinishedForm());

        // Leaving asks once more, and then goes.
        takeWayOut(way);
        answer(QStringLiteral("alertDialogConfirmButton"));
        QTRY_COMPARE_WITH_TIMEOUT(topRoute(), landing, 10000);
        QVERIFY(!unfinishedForm());
        QVERIFY(!topDialog());

        if (way == QLatin1String("back")) {
            // The input was given up: forward shows the form empty, unasked.
            click(QStringLiteral("forwardButton"));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), AjukanVerifikasiNpwpRoute::name(), 10000);
            QTRY_VERIFY(field(QStringLiteral("npwpNameInput")));
            QVERIFY(field(QStringLiteral("npwpNameInput"))->text().isEmpty());
            QVERIFY(!topDialog());
        }
        if (landing != LoginRoute::name()) {
            // The flag went with its form: the next page changes unasked.
            open(AjukanVerifikasiNpwpRoute());
            QVERIFY(!topDialog());
        }
        QCOMPARE(view()->router()->stackSize(), int(nav().history().size()));
    }

    // The linkage credit form asks before the home button too.
    void linkageCreditFormAsksBeforeHome()
    {
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        open(LinkageCreditMainRoute());
        TextFieldBase *name = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((name = pageChild<TextFieldBase>(
                                      QStringLiteral("dataPemohonBadan.namaBadan"))) != nullptr,
                                 10000);
        QTRY_VERIFY(name->isVisible());
        QVERIFY(name->lineEdit());
        QTest::keyClicks(name->lineEdit(), QStringLiteral("CV Maju"));
        QVERIFY(unfinishedForm());

        click(QStringLiteral("appBarHomeButton"));
        answer(QStringLiteral("alertDialogCancelButton"));
        QCOMPARE(topRoute(), LinkageCreditMainRoute::name());
        QCOMPARE(name->lineEdit()->text(), QStringLiteral("CV Maju"));

        click(QStringLiteral("appBarHomeButton"));
        answer(QStringLiteral("alertDialogConfirmButton"));
        QTRY_COMPARE_WITH_TIMEOUT(topRoute(), DashboardRoute::name(), 10000);
        QCOMPARE(nav().history().size(), 1);
        QVERIFY(!unfinishedForm());
    }

    // The LBBPR dashboard, its "Data LBBPR" page, back, back, round after round:
    // the page stack stays as deep as the history and no push is left waiting
    // for a page that left it.
    void roundTripsLeaveNoPagesBehind()
    {
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        for (int round = 0; round < 3; ++round) {
            open(DashboardDetailRoute());
            click(QStringLiteral("drawerTile_data_lbbpr"));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), LbbprListRoute::name(), 10000);
            QCOMPARE(view()->router()->stackSize(), 3);

            click(QStringLiteral("backButton"));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), DashboardDetailRoute::name(), 10000);
            click(QStringLiteral("backButton"));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), DashboardRoute::name(), 10000);
            QCOMPARE(view()->router()->stackSize(), 1);
            QCOMPARE(view()->router()->count(), 1);
            QCOMPARE(nav().runningNavigations(), 0);
        }
    }

    // A form kept for the user's return: its submission's answer was lost,
    // and the popup that says its data is kept led to the service's list.
    // Every way back to the form (the step back, the sidebar's entry of the
    // form, a step forward, home and the service again) shows that form with
    // its value, unasked; the question comes only over the form on screen
    // (sign-out shows it first).
    // The partner forms' popup has no list and only closes; the form stays
    // kept all the same, and the section's "Beranda" leads to the landing
    // unasked.
    void everyWayBackFindsTheKeptForm_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("entry"); // the form's sidebar entry
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("way");
        struct Form
        {
            const char *tag;
            QString form;
            QString list;
            const char *entry;
            const char *mode;
        };
        // clang-format off
        const QList<Form> forms{
            {"NPWP single", AjukanVerifikasiNpwpRoute::name(), NpwpActivityListRoute::name(), "ajukan_verifikasi_npwp", "typed"},
            {"NPWP bulk", AjukanVerifikasiNpwpRoute::name(), NpwpActivityListRoute::name(), "ajukan_verifikasi_npwp", "npwpBulk"},
            {"KTP single", AnalisaKtpAjukanRoute::name(), IdVerificationActivityListRoute::name(), "unggah_data_ktp", "ktpPhoto"},
            {"KTP bulk", AnalisaKtpAjukanRoute::name(), IdVerificationActivityListRoute::name(), "unggah_data_ktp", "ktpBulk"},
            {"SLIK", AnalisaSlikUploadRoute::name(), AnalisaSlikActivityListRoute::name(), "unggah_berkas_slik", "typed"},
            {"Pefindo", AnalisaPefindoUploadRoute::name(), AnalisaPefindoActivityListRoute::name(), "unggah_berkas_pefindo", "typed"},
            {"bank statement", AnalisaMutasiRekeningUploadMutationRoute::name(), AnalisaMutasiRekeningActivityListRoute::name(), "unggah_mutasi", "typed"},
            {"co-lending with collateral", ColendingDenganJaminanRoute::name(), ColendingSubmissionRoute::name(), "colending_dengan_jaminan", "typed"},
            {"co-lending without collateral", ColendingTanpaJaminanRoute::name(), ColendingSubmissionRoute::name(), "colending_tanpa_jaminan", "typed"},
            {"linkage deposit", LinkageDepositoRoute::name(), LinkageSubmissionRoute::name(), "linkage_deposito", "typed"},
            {"linkage credit", LinkageCreditMainRoute::name(), LinkageSubmissionRoute::name(), "linkage_kredit", "typed"},
        };
        // clang-format on
        for (const Form &form : forms) {
            for (const char *way : {"back", "sidebar", "forward", "home", "sign-out"})
                QTest::addRow("%s, %s", form.tag, way)
                    << form.form << form.list << QString::fromLatin1(form.entry)
                    << QString::fromLatin1(form.mode) << QString::fromLatin1(way);
        }
    }
    void everyWayBackFindsTheKeptForm()
    {
        QFETCH(QString, form);
        QFETCH(QString, list);
        QFETCH(QString, entry);
        QFETCH(QString, mode);
        QFETCH(QString, way);
        bankInPlace();
        FileChooser::install(&m_chooser);
        const auto uninstall = qScopeGuard([] { FileChooser::install(nullptr); });
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        open(routeNamed(list));
        open(routeNamed(form));
        // A user types once the form has loaded what it shows (its veil is up
        // until then).
        QTRY_VERIFY_WITH_TIMEOUT(waitingIndicators().isEmpty(), 10000);
        const QPointer<QWidget> formPage = currentPage();
        const std::function<QString()> value = giveValue(mode);
        QVERIFY(value);
        QTRY_VERIFY(!value().isEmpty());
        const QString given = value();

        const bool partner =
            list == ColendingSubmissionRoute::name() || list == LinkageSubmissionRoute::name();
        if (partner) {
            // Their popup has no list (the partner bank holds it): it only
            // closes, the form stays on screen kept, and the section's
            // "Beranda" leads to the landing unasked.
            answerTheDoubt(std::nullopt);
            QVERIFY(!topDialog());
            click(QStringLiteral("drawerTile_") + (list == ColendingSubmissionRoute::name()
                                                       ? QStringLiteral("colending_beranda")
                                                       : QStringLiteral("linkage_beranda")));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), list, 10000);
            QVERIFY(!topDialog());
        } else {
            answerTheDoubt(routeNamed(list));
        }
        QVERIFY(!unfinishedForm());

        if (way == QLatin1String("back")) {
            click(QStringLiteral("backButton"));
        } else if (way == QLatin1String("sidebar")) {
            click(QStringLiteral("drawerTile_") + entry);
        } else if (way == QLatin1String("forward")) {
            // Back onto the form, forward off it: asked over the form on
            // screen; who stays has it still. (The wizards' own header
            // arrows step through their steps, so the navigator's forward.)
            click(QStringLiteral("backButton"));
            QTRY_COMPARE_WITH_TIMEOUT(currentPage(), formPage.data(), 10000);
            nav().goForward();
            answer(QStringLiteral("alertDialogCancelButton"));
        } else if (way == QLatin1String("home")) {
            click(QStringLiteral("appBarHomeButton"));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), DashboardRoute::name(), 10000);
            QVERIFY(!topDialog());
            open(routeNamed(list));
            click(QStringLiteral("drawerTile_") + entry);
        } else if (way == QLatin1String("sign-out")) {
            // What signing out gives up is shown, and asked about over it.
            chooseFromAccountMenu(QStringLiteral("logout"));
            QTRY_COMPARE_WITH_TIMEOUT(currentPage(), formPage.data(), 10000);
            answer(QStringLiteral("alertDialogCancelButton"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(topRoute(), form, 10000);
        QVERIFY(formPage);
        QCOMPARE(currentPage(), formPage.data());
        QVERIFY(formPage->isVisible());
        QCOMPARE(value(), given);
        // Not known to be sent: it is dropped only by a user who was asked.
        QVERIFY(unfinishedForm());
        if (topDialog()) {
            qWarning() << "DIALOG" << topDialog() << topDialog()->metaObject()->className();
            for (QWidget *w : topDialog()->findChildren<QWidget *>())
                if (!w->objectName().isEmpty())
                    qWarning() << "  child" << w->objectName();
            for (QLabel *l : topDialog()->findChildren<QLabel *>())
                qWarning() << "  text" << l->text();
        }
        QVERIFY(!topDialog());
        QCOMPARE(view()->router()->count(), view()->router()->stackSize());
        // A picture of what the user finds, for a look by eye when asked for.
        const QString pictures = qEnvironmentVariable("TALVYN_WAYS_PICTURES");
        if (!pictures.isEmpty()) {
            QDir().mkpath(pictures);
            QVERIFY(view()->grab().save(pictures + QLatin1Char('/') +
                                        QString::fromLatin1(QTest::currentDataTag()) +
                                        QStringLiteral(".png")));
        }
    }

    // A form's read that was stopped because a page was opened over the
    // form (or it was kept for the user's return) is no failure to tell: no
    // popup over the page on top, and the form asks again when it shows.
    void aCoveredFormAsksAgain_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("over");
        QTest::newRow("linkage deposit: its banks")
            << LinkageDepositoRoute::name() << QStringLiteral("/mastercode/bank")
            << LinkageSubmissionRoute::name();
        QTest::newRow("user registration: its services")
            << RegistrationFormRoute::name() << QStringLiteral("/apps/enable-disable/list")
            << UserAccessManagementRoute::name();
    }
    void aCoveredFormAsksAgain()
    {
        QFETCH(QString, form);
        QFETCH(QString, path);
        QFETCH(QString, over);
        bankInPlace();
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        backend().switches().set("GET", path, FailureSwitch::delay(300000).always());
        open(routeNamed(form));
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().count("GET", path) >= 1, 10000);
        const qsizetype asked = backend().log().count("GET", path);
        open(routeNamed(over));
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().find("GET", path).constLast().clientLeft, 5000);
        // The turns of the event loop in which a told failure would come.
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
        QVERIFY(!topDialog());
        QCOMPARE(topRoute(), over);

        backend().switches().clear("GET", path);
        click(QStringLiteral("backButton"));
        QTRY_COMPARE_WITH_TIMEOUT(topRoute(), form, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().count("GET", path) > asked, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            backend().log().find("GET", path).constLast().responseStatus == 200, 10000);
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
        QVERIFY(!topDialog());
    }

    // A list whose answer hangs ends its read when it leaves the screen,
    // whichever way: the sidebar's form of the same service opened over it,
    // back, home, forward. The server sees the connection closed, and
    // nothing of the stopped read is told over the page that followed.
    void aReadEndsWithItsPageOnScreen_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("way");
        struct List
        {
            const char *tag;
            QString list;
            const char *path;
            QString form;
            const char *entry;
        };
        // clang-format off
        const QList<List> lists{
            {"NPWP", NpwpActivityListRoute::name(), "/npwp-verification/list", AjukanVerifikasiNpwpRoute::name(), "ajukan_verifikasi_npwp"},
            {"SLIK", AnalisaSlikActivityListRoute::name(), "/slik/list", AnalisaSlikUploadRoute::name(), "unggah_berkas_slik"},
            {"bank statement", AnalisaMutasiRekeningActivityListRoute::name(), "/bank-statement/list", AnalisaMutasiRekeningUploadMutationRoute::name(), "unggah_mutasi"},
        };
        // clang-format on
        for (const List &list : lists) {
            for (const char *way : {"sidebar", "back", "home", "forward"})
                QTest::addRow("%s, %s", list.tag, way)
                    << list.list << QString::fromLatin1(list.path) << list.form
                    << QString::fromLatin1(list.entry) << QString::fromLatin1(way);
        }
    }
    void aReadEndsWithItsPageOnScreen()
    {
        QFETCH(QString, list);
        QFETCH(QString, path);
        QFETCH(QString, form);
        QFETCH(QString, entry);
        QFETCH(QString, way);
        // The services' app ids, as opening each from the dashboard stores them.
        const SampleData data = bankInPlace();
        for (const char *code : {"VERIFIKASI_NPWP", "SLIK", "ANALISA_MUTASI_REKENING"})
            store().saveAppIdByCode(QString::fromLatin1(code),
                                    data.appByCode(QString::fromLatin1(code))->appId);
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        const auto hang = [&] {
            backend().switches().set("GET", path, FailureSwitch::delay(300000).always());
        };
        if (way == QLatin1String("back")) {
            open(routeNamed(form));
            hang();
            open(routeNamed(list));
        } else if (way == QLatin1String("forward")) {
            open(routeNamed(list));
            open(routeNamed(form));
            hang();
            click(QStringLiteral("backButton"));
            QTRY_COMPARE_WITH_TIMEOUT(topRoute(), list, 10000);
        } else {
            hang();
            open(routeNamed(list));
        }
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().count("GET", path) >= 1, 10000);
        const auto hanging = [&] {
            const QList<RecordedRequest> reads = backend().log().find("GET", path);
            return !reads.isEmpty() && reads.constLast().responseStatus == 0 &&
                   !reads.constLast().clientLeft;
        };
        QVERIFY(hanging());

        if (way == QLatin1String("sidebar"))
            click(QStringLiteral("drawerTile_") + entry);
        else if (way == QLatin1String("back"))
            click(QStringLiteral("backButton"));
        else if (way == QLatin1String("home"))
            click(QStringLiteral("appBarHomeButton"));
        else
            click(QStringLiteral("forwardButton"));
        const QString landing = way == QLatin1String("home") ? DashboardRoute::name() : form;
        QTRY_COMPARE_WITH_TIMEOUT(topRoute(), landing, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().find("GET", path).constLast().clientLeft, 5000);
        QCOMPARE(backend().log().find("GET", path).constLast().responseStatus, 0);
        // The read was stopped on this side (the server saw it go): the turns
        // of the event loop in which a told failure would come, no clock.
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
        if (topDialog()) {
            qWarning() << "DIALOG" << topDialog() << topDialog()->metaObject()->className();
            for (QWidget *w : topDialog()->findChildren<QWidget *>())
                if (!w->objectName().isEmpty())
                    qWarning() << "  child" << w->objectName();
            if (auto *l = topDialog()->findChild<QLabel *>())
                qWarning() << l->text();
        }
        QVERIFY(!topDialog());
        QCOMPARE(topRoute(), landing);
    }
};

QTEST_MAIN(TstLeavingPages)
#include "tst_leaving_pages.moc"
