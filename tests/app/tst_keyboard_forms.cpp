// The forms filled by the keyboard alone, in the app's own window against the
// substitute backend: from the dashboard to the form by Tab and Enter on the
// way in and on the sidebar's tile, each field reached by Tab and typed into,
// the choices made by Space, Enter and the arrows, the form sent by Enter on
// its button; then the request the backend received carries exactly what was
// typed (names with diacritics and apostrophes, numbers with leading zeros).
#include "support/answering_save_chooser.h"
#include "support/focus_order.h"
#include "support/pointer_regions.h"
#include "support/tour_case.h"

#include "app/components/global/global_layout.h"
#include "app/components/shared/datepicker/calendar_popup.h"
#include "app/components/shared/datepicker/datepicker2.h"
#include "app/components/shared/datepicker/picker_popup.h"
#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/components/shared/verification/unduh_hasil_verifikasi_menu.h"
#include "app/keyboard_focus_aid.h"
#include "app/page_stack_router.h"
#include "app/screen/analisa_ktp/ktp_test_fixture.h"
#include "app/screen/dashboard/dashboard_header.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_main_screen.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_main_screen_vm.h"
#include "app/widgets/button.h"
#include "app/widgets/popup_menu.h"
#include "substitute_backend/request_log.h"
#include "system/route/app_routes.h"
#include "utils/app_clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool isInside(const QWidget *root, const QWidget *widget)
{
    return widget && (widget == root || root->isAncestorOf(widget));
}

QString nameOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            return w->objectName();
    }
    return QStringLiteral("nothing");
}

} // namespace

class TstKeyboardForms : public TourTestCase
{
    Q_OBJECT

    // Presses Tab (Shift+Tab backwards) until the focus is on the control or
    // inside it; false when a round of the window never gets there.
    bool tabTo(QWidget *control, bool backwards = false)
    {
        for (int i = 0; i < 120; ++i) {
            if (isInside(control, QApplication::focusWidget()))
                return true;
            // What the last keys changed (a field's message come or gone) is
            // laid out before the next key, as the user's window has it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QWidget *from = QApplication::focusWidget();
            QTest::keyClick(
                from ? from : view(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            noteCuts(QApplication::focusWidget());
        }
        return isInside(control, QApplication::focusWidget());
    }

    // Each stop that Tab reaches shows its field whole in its scroll areas;
    // the ones cut are told when the test ends (its walk goes on).
    void noteCuts(QWidget *stop)
    {
        if (!stop)
            return;
        for (const FocusOrder::Cut &cut : FocusOrder::cutsOf(stop)) {
            const QString fault = QStringLiteral("%1 is reached cut at the %2 of %3")
                                      .arg(nameOf(FocusOrder::fieldOf(stop)),
                                           cut.sides.join(QLatin1Char(' ')),
                                           nameOf(cut.area));
            if (!m_cuts.contains(fault))
                m_cuts << fault;
        }
    }

    bool tabToNamed(const QString &name, bool backwards = false)
    {
        QWidget *control = pageChild<QWidget>(name);
        if (!control) {
            qWarning() << "no control" << name;
            return false;
        }
        const bool reached = tabTo(control, backwards);
        if (!reached)
            qWarning() << "Tab never reaches" << name << "; the focus is on"
                       << nameOf(QApplication::focusWidget());
        return reached;
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // An open menu window has the keys, as it has for the user.
        QWidget *focused = QApplication::activePopupWidget()
                               ? QApplication::activePopupWidget()->focusWidget()
                               : QApplication::focusWidget();
        if (!focused)
            focused = QApplication::activePopupWidget();
        QTest::keyClick(focused ? focused : view(), Qt::Key(key), modifiers);
    }

    // Waits until the window system made the popup's window the active one,
    // as it is before a user's keys can reach it. A popup closed before that
    // leaves its activation behind, which Qt, finding the window gone, takes
    // for the app losing the keyboard: it closes every popup.
    static bool activeAtLast(const QPointer<QWidget> &popup)
    {
        return QTest::qWaitFor([&popup] {
                   return !popup || QGuiApplication::focusWindow() == popup->windowHandle();
               }) &&
               popup;
    }

    // Tab to the field of that name, then type as a user does, key by key.
    void typeAt(const QString &name, const QString &text)
    {
        QVERIFY2(tabToNamed(name), qPrintable(name));
        typeText(text);
    }

    // Key by key into the focused control; a letter beyond ASCII comes as the
    // key event an input method or a keyboard layout gives, with its text.
    static void typeText(const QString &text)
    {
        for (const QChar c : text) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (c.unicode() < 0x80) {
                QTest::keyClick(focused, char(c.unicode()));
            } else {
                QTest::sendKeyEvent(
                    QTest::Press, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(
                    QTest::Release, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }

    // The text of the line edit inside the field of that name.
    QString shown(const QString &name) const
    {
        auto *field = pageChild<QWidget>(name);
        auto *edit = field ? field->findChild<QLineEdit *>() : nullptr;
        return edit ? edit->text() : QString();
    }

    // Signed in as the bank's administrator, the form opened by keys; false
    // when either failed (the failure is recorded).
    bool signInAndOpenByKeys(const QString &entry, const QString &tile, const QString &routeName)
    {
        signIn(QStringLiteral("BPR_ADMIN"));
        if (!QTest::currentTestFailed())
            openByKeys(entry, tile, routeName);
        return !QTest::currentTestFailed();
    }

    // From the dashboard by keys: Tab to the way in and Enter, then Tab to the
    // sidebar's tile and Enter.
    void openByKeys(const QString &entry, const QString &tile, const QString &routeName)
    {
        view()->router()->setFocus(Qt::OtherFocusReason);
        QVERIFY2(tabToNamed(QStringLiteral("serviceCardButton_") + entry), qPrintable(entry));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(topRouteName() != DashboardRoute::name(), 15000);
        QVERIFY(settle().isEmpty());
        QWidget *tileWidget = shownTile(tile);
        QVERIFY2(tileWidget, qPrintable(tile));
        QVERIFY2(tabTo(tileWidget), qPrintable(tile));
        press(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), routeName, 15000);
        QVERIFY(settle().isEmpty());
    }

    // Once a menu's window has gone, a window manager makes the app's window
    // the active one again; the offscreen platform leaves none active.
    void backToWindow()
    {
        QTRY_VERIFY(!QApplication::activePopupWidget());
        view()->window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), view()->window());
    }

    // Where the keys are once a result popup closed by keys has left its
    // page on screen: on the page's first control, with its ring, as on a
    // page opened from the sidebar; otherwise what the user meets instead.
    QString arrivalFault(const QString &after)
    {
        QWidget *page = currentPage();
        auto *frame = qobject_cast<GlobalLayout *>(page);
        if (!frame && page)
            frame = page->findChild<GlobalLayout *>();
        QWidget *body = frame && frame->body() ? frame->body() : page;
        if (!body)
            return after + QStringLiteral(": no page");
        QWidget *first = FocusOrder::firstInReadingOrder(FocusOrder::tabStops(body));
        QWidget *now = QApplication::focusWidget();
        if (!first || now != first)
            return QStringLiteral("%1: the keys are on %2, not on the page's first control %3")
                .arg(after, nameOf(now), nameOf(first));
        const KeyboardFocusAid *aid = view()->findChild<KeyboardFocusAid *>();
        if (!aid || aid->ringedControl() != now)
            return QStringLiteral("%1: %2 shows no focus ring").arg(after, nameOf(now));
        return QString();
    }

    // Tab to the choice field, open its menu with Down, press Down `downs`
    // times (the menu opens with nothing marked: the first marks the first
    // entry) and choose with Enter; what the field then shows.
    QString chooseAt(const QString &name, int downs)
    {
        auto *select = pageChild<Select>(name);
        if (!select || !tabTo(select))
            return QStringLiteral("not reached");
        press(Qt::Key_Down);
        if (!select->menu() || !select->menu()->isVisible())
            return QStringLiteral("no menu");
        for (int i = 0; i < downs; ++i)
            press(Qt::Key_Down);
        press(Qt::Key_Return);
        backToWindow();
        return select->shownText();
    }

    // The focused field's text all chosen and typed over, as Ctrl+A and keys.
    void retype(const QString &name, const QString &text)
    {
        QVERIFY2(tabToNamed(name), qPrintable(name));
        press(Qt::Key_A, Qt::ControlModifier);
        typeText(text);
    }

    // Tab to the choice field, open its menu with Down, type into its search
    // and take the first entry left by Down and Enter; the value chosen.
    QString searchAt(const QString &name, const QString &typed)
    {
        auto *select = pageChild<Select>(name);
        if (!select)
            return QStringLiteral("no field");
        // A list that comes from the backend (the regions) has to be there.
        if (!QTest::qWaitFor([select] { return select->canOpen(); }, 10000))
            return QStringLiteral("its list never came");
        if (!tabTo(select))
            return QStringLiteral("not reached");
        press(Qt::Key_Down);
        if (!select->menu() || !select->menu()->isVisible())
            return QStringLiteral("no menu");
        typeText(typed);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        backToWindow();
        return select->chosenValue().value_or(QString());
    }

    // Tab into the radio group, then the arrows to the option and Space.
    void radioAt(const QString &name, int index)
    {
        auto *group = pageChild<RadioButtonGroup>(name);
        QVERIFY2(group, qPrintable(name));
        QVERIFY2(tabTo(group), qPrintable(name));
        auto *focused = qobject_cast<RadioOption *>(QApplication::focusWidget());
        QVERIFY(focused);
        const qsizetype at = group->options().indexOf(focused);
        for (qsizetype i = at; i < index; ++i)
            press(Qt::Key_Right);
        for (qsizetype i = at; i > index; --i)
            press(Qt::Key_Left);
        press(Qt::Key_Space);
        QTRY_VERIFY2(group->options().at(index)->isOn(), qPrintable(name));
    }

    // Tab to the date field, Enter, then the calendar's keys from where it
    // starts: Home marks the start month's first day, Shift+PageUp/PageDown
    // go by year, PageUp/PageDown by month, Right by day; Enter chooses.
    void dateAt(const QString &name, QDate day)
    {
        auto *field = pageChild<Datepicker2>(name);
        QVERIFY2(field, qPrintable(name));
        QVERIFY2(tabTo(field), qPrintable(name));
        press(Qt::Key_Return);
        QTRY_VERIFY(field->openPicker() && field->openPicker()->isVisible());
        auto *calendar = qobject_cast<CalendarPopup *>(field->openPicker());
        QVERIFY(calendar);
        press(Qt::Key_Home);
        QVERIFY(calendar->selectedDate());
        const QDate start = *calendar->selectedDate();
        const int months = (day.year() - start.year()) * 12 + day.month() - start.month();
        for (int i = 0; i < std::abs(months) / 12; ++i)
            press(months < 0 ? Qt::Key_PageUp : Qt::Key_PageDown, Qt::ShiftModifier);
        for (int i = 0; i < std::abs(months) % 12; ++i)
            press(months < 0 ? Qt::Key_PageUp : Qt::Key_PageDown);
        press(Qt::Key_Home);
        for (int i = 1; i < day.day(); ++i)
            press(Qt::Key_Right);
        QCOMPARE(calendar->selectedDate().value_or(QDate()), day);
        press(Qt::Key_Return);
        backToWindow();
        QTRY_VERIFY(!field->openPicker());
    }

    void addressAt(const QString &base)
    {
        QCOMPARE(searchAt(base + "provinsi", QStringLiteral("JAKARTA")), QStringLiteral("31"));
        QCOMPARE(searchAt(base + "kabKota", QStringLiteral("SELATAN")), QStringLiteral("3174"));
        QCOMPARE(searchAt(base + "kec", QStringLiteral("TEBET")), QStringLiteral("317401"));
        QCOMPARE(searchAt(base + "kel", QStringLiteral("TEBET TIMUR")),
                 QStringLiteral("3174011001"));
    }

    // The wizard's continue, by Tab and Enter; on to the step.
    void continueByKeys(int page, int nextStep)
    {
        const QString name = QStringLiteral("linkageCreditContinue%1").arg(page);
        QTRY_VERIFY2(pageChild<QWidget>(name) && pageChild<QWidget>(name)->isEnabled(),
                     qPrintable(name));
        QVERIFY(tabToNamed(name));
        press(Qt::Key_Return);
        auto *wizard = qobject_cast<LinkageCreditMainScreen *>(currentPage());
        if (!wizard)
            wizard = currentPage()->findChild<LinkageCreditMainScreen *>();
        QVERIFY(wizard);
        if (nextStep >= 0)
            QTRY_COMPARE(wizard->mainVm()->currentStep(), nextStep);
        // The last continue opens the consent letter.
        const QStringList waiting = settle(nextStep < 0);
        QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(QLatin1String(", "))));
    }

    QStringList m_cuts;
    QTemporaryDir m_files;
    AnsweringOpenChooser m_chooser;
    AnsweringSaveChooser m_saver;

private Q_SLOTS:
    void cleanup()
    {
        FileChooser::install(nullptr);
        SaveFileChooser::install(nullptr);
        m_saver = AnsweringSaveChooser();
        const QStringList cuts = std::exchange(m_cuts, {});
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QStringLiteral("; "))));
    }

    // The co-lending form for a person: a name with diacritics and an
    // apostrophe, a phone number with its leading zero, an amount.
    void colendingIndividualByKeys()
    {
        if (!signInAndOpenByKeys(QStringLiteral("CO_LENDING"),
                                 QStringLiteral("colending_dengan_jaminan"),
                                 ColendingDenganJaminanRoute::name()))
            return;
        const QString name = QStringLiteral("Ni Luh Putu Ayu D'Sétiawati Çandra");
        typeAt(QStringLiteral("colendingNamaLengkap"), name);
        typeAt(QStringLiteral("colendingEmail"), QStringLiteral("ayu.dsetiawati@contoh.id"));
        typeAt(QStringLiteral("colendingNomorPonsel"), QStringLiteral("0812003456"));
        typeAt(QStringLiteral("colendingNilaiIndividu"), QStringLiteral("2500000"));
        // Shift+Tab back to the name: it still holds what was typed.
        QVERIFY(tabToNamed(QStringLiteral("colendingNamaLengkap"), true));
        QCOMPARE(shown(QStringLiteral("colendingNamaLengkap")), name);
        QVERIFY(tabToNamed(QStringLiteral("colendingSubmit")));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().last("POST", "/colending/individu"), 15000);
        settle(true);
        const RecordedRequest sent = *backend().log().last("POST", "/colending/individu");
        QCOMPARE(sent.responseStatus, 200);
        const QJsonObject body = sent.json();
        QCOMPARE(body.value("namaLengkap").toString(), name);
        QCOMPARE(body.value("email").toString(), QStringLiteral("ayu.dsetiawati@contoh.id"));
        QCOMPARE(body.value("nomorPonsel").toString(), QStringLiteral("0812003456"));
        QCOMPARE(body.value("nilaiPengajuan").toInteger(), 2500000);
        // The answer: its popup holds the keyboard, Escape leads on.
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        QTRY_VERIFY(isInside(topDialog(), QApplication::focusWidget()));
        press(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), ColendingSubmissionRoute::name(), 10000);
    }

    // The co-lending form for a business, without collateral: the applicant
    // kind by the arrows and Space, the PIC's position by its menu's search.
    void colendingBusinessByKeys()
    {
        if (!signInAndOpenByKeys(QStringLiteral("CO_LENDING"),
                                 QStringLiteral("colending_tanpa_jaminan"),
                                 ColendingTanpaJaminanRoute::name()))
            return;
        radioAt(QStringLiteral("colendingApplicantType"), 1);
        QTRY_VERIFY(pageChild<QWidget>(QStringLiteral("colendingBisnisUnitForm"))->isVisible());
        const QString company = QStringLiteral("PT Karya Anak Bangsa D'Sélatan");
        const QString pic = QStringLiteral("Kadek Ñoman O'Brien");
        typeAt(QStringLiteral("colendingNamaPerusahaan"), company);
        typeAt(QStringLiteral("colendingNamaPic"), pic);
        QCOMPARE(searchAt(QStringLiteral("colendingJabatanPic"), QStringLiteral("Pemilik")),
                 QStringLiteral("Pemilik"));
        typeAt(QStringLiteral("colendingEmailPic"), QStringLiteral("kadek@karya.id"));
        typeAt(QStringLiteral("colendingNomorPonselPic"), QStringLiteral("0812000345"));
        typeAt(QStringLiteral("colendingNilaiBisnisUnit"), QStringLiteral("7000000"));
        QVERIFY(tabToNamed(QStringLiteral("colendingSubmit")));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().last("POST", "/colending/bisnis_unit"), 15000);
        settle(true);
        const QJsonObject body = backend().log().last("POST", "/colending/bisnis_unit")->json();
        QCOMPARE(body.value("namaPerusahaan").toString(), company);
        QCOMPARE(body.value("namaPic").toString(), pic);
        QCOMPARE(body.value("jabatanPic").toString(), QStringLiteral("Pemilik"));
        QCOMPARE(body.value("emailPic").toString(), QStringLiteral("kadek@karya.id"));
        QCOMPARE(body.value("nomorPonselPic").toString(), QStringLiteral("0812000345"));
        QCOMPARE(body.value("nilaiPengajuan").toInteger(), 7000000);
        QCOMPARE(body.value("jenisPinjaman").toString(), QStringLiteral("UC"));
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        QTRY_VERIFY(isInside(topDialog(), QApplication::focusWidget()));
        press(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), ColendingSubmissionRoute::name(), 10000);
    }

    // A new user: the account menu by Enter and the arrows, the settings'
    // user list, the form with its two choice fields by the arrows and a
    // service ticked by Space; the success popup closed by Escape.
    void userRegistrationByKeys()
    {
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        auto *header = pageChild<DashboardHeader>(QStringLiteral("dashboardHeader"));
        QVERIFY(header && header->accountMenu());
        view()->router()->setFocus(Qt::OtherFocusReason);
        QVERIFY(tabTo(header->accountMenu()));
        press(Qt::Key_Return);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QWidget *menu = QApplication::activePopupWidget();
        auto *settings =
            menu->findChild<QAbstractButton *>(QStringLiteral("popupMenuItem_pengaturan"));
        QVERIFY(settings);
        for (int i = 0; i < 6 && !settings->hasFocus(); ++i)
            press(Qt::Key_Down);
        QVERIFY2(settings->hasFocus(), qPrintable(nameOf(QApplication::focusWidget())));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(topRouteName() != DashboardRoute::name(), 15000);
        QVERIFY(settle().isEmpty());
        backToWindow();
        if (topRouteName() != UserAccessManagementRoute::name()) {
            QWidget *tile = shownTile(QStringLiteral("user_account"));
            QVERIFY(tile);
            QVERIFY(tabTo(tile));
            press(Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), UserAccessManagementRoute::name(), 15000);
            QVERIFY(settle().isEmpty());
        }
        QVERIFY(tabToNamed(QStringLiteral("addUserButton")));
        press(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), RegistrationFormRoute::name(), 15000);
        QVERIFY(settle().isEmpty());

        const QString name = QStringLiteral("I Gusti Ayu Ngurah D'Ávila Sukmawatī");
        typeAt(QStringLiteral("registrationFullName"), name);
        typeAt(QStringLiteral("registrationEmail"), QStringLiteral("gusti.ayu@contoh.id"));
        typeAt(QStringLiteral("registrationPhone"), QStringLiteral("0813000789"));
        const QString division = chooseAt(QStringLiteral("registrationDivision"), 3);
        QCOMPARE(division, QStringLiteral("Credit"));
        const QString position = chooseAt(QStringLiteral("registrationJobPosition"), 2);
        QCOMPARE(position, QStringLiteral("Kepala Bagian/Manager"));
        // The first service the bank has, ticked by Space.
        CustomCheckbox *service = nullptr;
        for (auto *box : currentPage()->findChildren<CustomCheckbox *>()) {
            if (box->objectName().startsWith(QLatin1String("registrationService")) &&
                box->isVisible() && box->isEnabled() &&
                (!service || box->objectName() < service->objectName()))
                service = box;
        }
        QVERIFY(service);
        QVERIFY(tabTo(service));
        press(Qt::Key_Space);
        QVERIFY(service->isChecked());
        QVERIFY(tabToNamed(QStringLiteral("registrationSubmit")));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().last("POST", "/cms/users/register"), 15000);
        settle(true);
        const RecordedRequest sent = *backend().log().last("POST", "/cms/users/register");
        QCOMPARE(sent.responseStatus, 201);
        const QJsonObject body = sent.json();
        QCOMPARE(body.value("userName").toString(), name);
        QCOMPARE(body.value("userEmail").toString(), QStringLiteral("gusti.ayu@contoh.id"));
        QCOMPARE(body.value("phoneNumber").toString(), QStringLiteral("0813000789"));
        QCOMPARE(body.value("division").toString(), division);
        QCOMPARE(body.value("jobPosition").toString(), position);
        QCOMPARE(body.value("appIds").toArray().size(), 1);
        // The answer holds the keyboard, its OK ringed, and Enter presses it.
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        const QPointer<QWidget> popup = topDialog();
        QCOMPARE(popup->objectName(), QStringLiteral("registrationSuccessPopup"));
        QTRY_VERIFY2(
            isInside(popup, QApplication::focusWidget()),
            qPrintable(
                popup->objectName() + QStringLiteral(": the focus is on ") +
                nameOf(view()->window()->focusWidget()) +
                (QApplication::activeWindow() ? QString() : QStringLiteral(", no window active"))));
        QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("registrationPopupOk"));
        const KeyboardFocusAid *aid = view()->findChild<KeyboardFocusAid *>();
        QVERIFY(aid);
        QCOMPARE(aid->ringedControl(), QApplication::focusWidget());
        press(Qt::Key_Return);
        QTRY_VERIFY(!popup || !popup->isVisible());
        // Back on the user list, the keys on its first control.
        QTRY_VERIFY_WITH_TIMEOUT(
            pageChild<QWidget>(QStringLiteral("addUserButton")) &&
                pageChild<QWidget>(QStringLiteral("addUserButton"))->isVisible(),
            15000);
        QVERIFY(settle().isEmpty());
        QTRY_VERIFY2(arrivalFault(QStringLiteral("after the registration's result")).isEmpty(),
                     qPrintable(arrivalFault(QStringLiteral("after the registration's result"))));
    }

    // A transfer proof sent by keys from the invoice list: the row's upload
    // button (and then its "Perbarui Bukti Transfer", the proof sent again),
    // the file picked, "Unggah", and the result's OK by Enter. The list is
    // loaded anew meanwhile, and the keys are back on the same row's action,
    // now "Perbarui Bukti Transfer", with the ring: where the user was, not
    // at the top of the page.
    void transferProofByKeys_data()
    {
        QTest::addColumn<int>("sends");
        QTest::newRow("upload") << 1;
        QTest::newRow("upload, then update") << 2;
    }
    void transferProofByKeys()
    {
        QFETCH(int, sends);
        FileChooser::install(&m_chooser);
        const QString proof = m_files.filePath(QStringLiteral("bukti.png"));
        QVERIFY(QImage(40, 40, QImage::Format_RGB32).save(proof, "PNG"));
        m_chooser.answer = {proof};
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        walkToPopupPage(TourPopup{"", "", "SETTINGS", "service_usage service_bill", "", ""});
        if (QTest::currentTestFailed())
            return;
        backToWindow();
        view()->router()->setFocus(Qt::OtherFocusReason);
        const auto shown = [this](const QString &name, bool prefix) -> QWidget * {
            for (QWidget *each : currentPage()->findChildren<QWidget *>()) {
                if (each->isVisible() && each->isEnabled() &&
                    (prefix ? each->objectName().startsWith(name) : each->objectName() == name))
                    return each;
            }
            return nullptr;
        };
        QWidget *action = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((action = shown(QStringLiteral("billUploadButton"), true)), 15000);
        const QString row = action->objectName().mid(QStringLiteral("billUploadButton").size());
        const QString update = QStringLiteral("billUpdateLink") + row;
        auto *aid = view()->window()->findChild<KeyboardFocusAid *>();
        QVERIFY(aid);
        for (int send = 0; send < sends; ++send) {
            QVERIFY(tabTo(action));
            press(Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
            QWidget *popup = topDialog();
            QCOMPARE(popup->objectName(), QStringLiteral("transferProofPopup"));
            auto *field = popup->findChild<QWidget *>(QStringLiteral("transferProofField"));
            QVERIFY(field);
            auto *choose = field->findChild<QWidget *>(QStringLiteral("filePickerChoose"));
            QVERIFY(choose);
            QVERIFY(tabTo(choose));
            press(Qt::Key_Return);
            auto *button = popup->findChild<QWidget *>(QStringLiteral("transferProofButton"));
            QVERIFY(button);
            QTRY_VERIFY(button->isEnabled());
            QVERIFY(tabTo(button));
            press(Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(topDialog() && topDialog()->objectName() ==
                                                        QStringLiteral("transferResultSuccess"),
                                     15000);
            const QPointer<QWidget> result = topDialog();
            QTRY_COMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("transferResultOk"));
            // The list has loaded anew under the result before the user reads it.
            QTRY_VERIFY_WITH_TIMEOUT(shown(update, false), 15000);
            press(Qt::Key_Return);
            QTRY_VERIFY(!result);
            QVERIFY(settle().isEmpty());
            QTRY_COMPARE(nameOf(QApplication::focusWidget()), update);
            QTRY_COMPARE(aid->ringedControl(), QApplication::focusWidget());
            action = QApplication::focusWidget();
        }
    }

    // The registration's searchable drop-downs by keys: opened by Down, a
    // search that leaves several options chosen by Enter (the first one
    // left, or the one marked), and Down from the search into the list, where
    // the arrows move and Enter chooses.
    void searchableDropDownsByKeys_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("downs"); // after the search; 0: Enter in the search
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("Divisi, Enter on a search") << "registrationDivision" << "co" << 0 << "Commercial";
        QTest::newRow("Divisi, Down into the list") << "registrationDivision" << "" << 2 << "Commercial";
        QTest::newRow("Jabatan, Enter on a search") << "registrationJobPosition" << "a" << 0 << "Kepala Bagian/Manager";
        QTest::newRow("Jabatan, Down into a searched list") << "registrationJobPosition" << "a" << 2 << "Staff";
        // clang-format on
    }
    void searchableDropDownsByKeys()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, downs);
        QFETCH(QString, expected);
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        walkToPopupPage(TourPopup{"", "", "SETTINGS", "user_account", "", ""});
        if (QTest::currentTestFailed())
            return;
        backToWindow();
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), UserAccessManagementRoute::name(), 15000);
        QVERIFY(tapControl(QStringLiteral("addUserButton")));
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), RegistrationFormRoute::name(), 15000);
        QVERIFY(settle().isEmpty());
        view()->router()->setFocus(Qt::OtherFocusReason);
        auto *select = pageChild<Select>(field);
        QVERIFY(select && tabTo(select));
        press(Qt::Key_Down);
        QTRY_VERIFY(select->menu() && select->menu()->isVisible());
        const QPointer<SelectMenu> menu = select->menu();
        QVERIFY(activeAtLast(QPointer<QWidget>(menu.data())));
        QCOMPARE(QApplication::focusWidget(), menu->searchBox());
        typeText(typed);
        for (int i = 0; i < downs; ++i) {
            press(Qt::Key_Down);
            // The first Down leaves the search for the list's first option.
            QVERIFY2(menu && QApplication::focusWidget() == menu->list(),
                     qPrintable(QStringLiteral("Down leaves the keys on ") +
                                nameOf(QApplication::focusWidget())));
        }
        press(Qt::Key_Return);
        QTRY_VERIFY2(!menu, "the menu stays open after Enter");
        backToWindow();
        QCOMPARE(select->chosenValue().value_or(QString()), expected);
    }

    // A user's services changed by keys: a row's settings button by Tab and
    // Enter, a service ticked by Space, "Simpan" by Enter. The answer opens
    // with the keys and the ring on its OK, and Enter closes it.
    void serviceAccessByKeys()
    {
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        walkToPopupPage(TourPopup{"", "", "SETTINGS", "user_account", "", ""});
        if (QTest::currentTestFailed())
            return;
        backToWindow();
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), UserAccessManagementRoute::name(), 15000);
        // The first user whose services load with one that may be ticked.
        QWidget *box = nullptr;
        for (int row = 0; row < 20 && !box; ++row) {
            auto *edit = pageChild<QWidget>(QStringLiteral("editLayananButton%1").arg(row));
            if (!edit || !edit->isVisible())
                continue;
            QVERIFY(tabTo(edit));
            press(Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
            QVERIFY(settle(true).isEmpty());
            auto *failed =
                topDialog()->findChild<QWidget *>(QStringLiteral("editLayananLoadFailure"));
            for (QWidget *each : topDialog()->findChildren<CustomCheckbox *>()) {
                if (!box && !(failed && failed->isVisible()) && each->isVisible() &&
                    each->isEnabled() && !FocusOrder::tabStops(each).isEmpty())
                    box = each;
            }
            if (!box) {
                press(Qt::Key_Escape);
                QTRY_VERIFY(!topDialog());
            }
        }
        QVERIFY2(box, "no user with a service to tick");
        QVERIFY(tabTo(box));
        press(Qt::Key_Space);
        QWidget *send = topDialog()->findChild<QWidget *>(QStringLiteral("editLayananSend"));
        QVERIFY(send);
        QVERIFY(tabTo(send));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(topDialog() && topDialog()->objectName() ==
                                                    QLatin1String("editLayananSuccessPopup"),
                                 15000);
        QVERIFY(settle(true).isEmpty());
        const QPointer<QWidget> popup = topDialog();
        QTRY_COMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("editLayananSuccessOk"));
        const KeyboardFocusAid *aid = view()->findChild<KeyboardFocusAid *>();
        QVERIFY(aid);
        QCOMPARE(aid->ringedControl(), QApplication::focusWidget());
        press(Qt::Key_Return);
        QTRY_VERIFY(!popup || !popup->isVisible());
    }

    // A single KTP check: the photo chosen by Enter on the picker's button,
    // the read number typed over with one of leading zeros, the name with an
    // apostrophe and diacritics, the birth date moved by the calendar's keys
    // (by year, by month, to the month's start, by day) and chosen by Enter;
    // the reopened calendar keeps it. The question and the result by keys.
    void ktpSingleByKeys()
    {
        FileChooser::install(&m_chooser);
        // One of the demo's sample cards, which its reader makes out.
        m_chooser.answer = {QStringLiteral(SAMPLE_CARDS_DIR "/ktp_sri_wahyuningsih.png")};
        if (!signInAndOpenByKeys(QStringLiteral("VERIFIKASI_KTP"),
                                 QStringLiteral("unggah_data_ktp"),
                                 AnalisaKtpAjukanRoute::name()))
            return;
        auto *picker = pageChild<QWidget>(QStringLiteral("ktpPhotoPicker"));
        QVERIFY(picker);
        auto *pick = picker->findChild<QAbstractButton *>();
        QVERIFY(pick);
        QVERIFY(tabTo(pick));
        press(Qt::Key_Return);
        QVERIFY(tabToNamed(QStringLiteral("ktpStepButton")));
        QTRY_VERIFY(pageChild<QWidget>(QStringLiteral("ktpStepButton"))->isEnabled());
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        QTRY_VERIFY(isInside(topDialog(), QApplication::focusWidget()));
        QWidget *confirm =
            topDialog()->findChild<QWidget *>(QStringLiteral("ktpStepOneConfirmButton"));
        QVERIFY(confirm);
        QVERIFY(tabTo(confirm));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(pageChild<QWidget>(QStringLiteral("ktpNikInput")) &&
                                     pageChild<QWidget>(QStringLiteral("ktpNikInput"))->isVisible(),
                                 15000);
        QVERIFY(settle().isEmpty());
        // Step two by keys: its first control has the keys, where the eye
        // finds them (a field shows its own focus, a button its ring), not the
        // step's box.
        QTRY_VERIFY2(QApplication::focusWidget() &&
                         FocusOrder::isTabStop(QApplication::focusWidget()) &&
                         isInside(currentPage(), QApplication::focusWidget()),
                     qPrintable(QStringLiteral("on step two the keys are on ") +
                                nameOf(QApplication::focusWidget())));
        // Each place of it that shows a hand is a Tab stop: the two photos,
        // which Enter opens and Escape closes, back on the photo.
        const QList<QWidget *> stops = FocusOrder::tabStops(currentPage());
        for (const PointerRegions::Spot &spot :
             PointerRegions::handSpots(currentPage(), [](const QWidget *) { return false; }))
            QVERIFY2(PointerRegions::isCovered(spot, stops),
                     qPrintable(nameOf(spot.widget) +
                                QStringLiteral(" shows a hand that no Tab stop reaches")));
        for (const char *photo : {"ktpStepTwoKtpPhoto", "ktpStepTwoSelfiePhoto"}) {
            auto *preview = pageChild<QWidget>(QLatin1String(photo));
            if (!preview)
                continue; // no selfie was picked
            auto *thumbnail =
                preview->findChild<QWidget *>(QStringLiteral("imagePreviewThumbnail"));
            QVERIFY2(thumbnail && tabTo(thumbnail), photo);
            QCOMPARE(view()->findChild<KeyboardFocusAid *>()->ringedControl(), thumbnail);
            press(Qt::Key_Return);
            QTRY_VERIFY2(topDialog(), photo);
            press(Qt::Key_Escape);
            QTRY_VERIFY(!topDialog());
            QTRY_COMPARE(QApplication::focusWidget(), thumbnail);
        }

        const QString nik = QStringLiteral("0031740917089001");
        const QString name = QStringLiteral("Ni Kadek D'Arsawati Ñoman Ütami");
        retype(QStringLiteral("ktpNikInput"), nik);
        retype(QStringLiteral("ktpNameInput"), name);
        QCOMPARE(shown(QStringLiteral("ktpNikInput")), nik);
        QCOMPARE(shown(QStringLiteral("ktpNameInput")), name);
        // From the read date to 5 March 1975.
        auto *dob = pageChild<Datepicker2>(QStringLiteral("ktpDobInput"));
        QVERIFY(dob);
        // The date the demo's sample person carries: the keys walk from it.
        const QDate read =
            QLocale(QLocale::Indonesian)
                .toDate(dob->params().controller->text(), QStringLiteral("dd MMMM yyyy"));
        QVERIFY2(read.isValid() && read > QDate(1975, 3, 31),
                 qPrintable(dob->params().controller->text()));
        QVERIFY(tabTo(dob));
        press(Qt::Key_Return);
        QTRY_VERIFY(dob->openPicker() && dob->openPicker()->isVisible());
        for (int i = 0; i < read.year() - 1975; ++i)
            press(Qt::Key_PageUp, Qt::ShiftModifier);
        for (int i = 0; i < read.month() - 3; ++i)
            press(Qt::Key_PageUp);
        for (int i = 0; i < 3 - read.month(); ++i)
            press(Qt::Key_PageDown);
        press(Qt::Key_Home);
        for (int i = 0; i < 4; ++i)
            press(Qt::Key_Right);
        press(Qt::Key_Return);
        backToWindow();
        QTRY_COMPARE(dob->params().controller->text(), QStringLiteral("05 Maret 1975"));
        QVERIFY(isInside(dob, QApplication::focusWidget()));
        // The closed calendar goes once the event loop turns, as between two keys.
        QTRY_VERIFY(!dob->openPicker());
        // Opened again it stands on the chosen day: Enter keeps it.
        press(Qt::Key_Return);
        QTRY_VERIFY(dob->openPicker() && dob->openPicker()->isVisible());
        press(Qt::Key_Return);
        backToWindow();
        QTRY_COMPARE(dob->params().controller->text(), QStringLiteral("05 Maret 1975"));

        QVERIFY(tabToNamed(QStringLiteral("ktpStepButton")));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        QWidget *send = topDialog()->findChild<QWidget *>(QStringLiteral("ktpSubmitPopupConfirm"));
        QVERIFY(send);
        QVERIFY(tabTo(send));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().last("POST", "/identity-verification/verify"),
                                 15000);
        settle(true);
        const RecordedRequest sent = *backend().log().last("POST", "/identity-verification/verify");
        const QJsonObject body = sent.json();
        QCOMPARE(body.value("nik").toString(), nik);
        QCOMPARE(body.value("name").toString(), name);
        QCOMPARE(body.value("dob").toString(), QStringLiteral("05-03-1975"));
        // The result holds the keyboard; Escape closes it.
        QTRY_VERIFY_WITH_TIMEOUT(
            topDialog() && topDialog()->objectName() == QLatin1String("ktpDetailPopup"), 15000);
        const QPointer<QWidget> popup = topDialog();
        QTRY_VERIFY(isInside(popup, QApplication::focusWidget()));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!popup || !popup->isVisible());
    }

    // The deposit form: an amount, the purpose, the bank found by typing in
    // its menu's search and chosen by Enter, an account number with a leading
    // zero, an account name pasted with a line break (sent as the space the
    // field shows), the letter picked by Enter on the picker's button.
    void depositByKeys()
    {
        FileChooser::install(&m_chooser);
        m_chooser.answer = {
            KtpTest::writeFile(m_files, QStringLiteral("Surat Deposito.pdf"), 4096)};
        if (!signInAndOpenByKeys(QStringLiteral("LINKAGE"),
                                 QStringLiteral("linkage_deposito"),
                                 LinkageDepositoRoute::name()))
            return;
        typeAt(QStringLiteral("linkageDepositoNominal"), QStringLiteral("1500000"));
        const QString purpose = QStringLiteral("Modal kerja UMKM Bu Sri's & Ñyoman");
        typeAt(QStringLiteral("linkageDepositoDetailPenggunaan"), purpose);
        auto *bank = pageChild<Select>(QStringLiteral("linkageDepositoBank"));
        QVERIFY(bank);
        QVERIFY(tabTo(bank));
        press(Qt::Key_Down);
        QTRY_VERIFY(bank->menu() && bank->menu()->isVisible());
        typeText(QStringLiteral("BNI"));
        press(Qt::Key_Return);
        backToWindow();
        QCOMPARE(bank->chosenValue().value_or(QString()), QStringLiteral("BANK BNI"));
        typeAt(QStringLiteral("linkageDepositoNoRekening"), QStringLiteral("0012345678"));
        QVERIFY(tabToNamed(QStringLiteral("linkageDepositoNamaRekening")));
        QGuiApplication::clipboard()->setText(QStringLiteral("Koperasi D'Jaya\nSéjahtera"));
        press(Qt::Key_V, Qt::ControlModifier);
        const QString accountName = shown(QStringLiteral("linkageDepositoNamaRekening"));
        QCOMPARE(accountName, QStringLiteral("Koperasi D'Jaya Séjahtera"));
        auto *picker = pageChild<QWidget>(QStringLiteral("linkageDepositoSurat"));
        QVERIFY(picker);
        auto *pick = picker->findChild<QAbstractButton *>();
        QVERIFY(pick);
        QVERIFY(tabTo(pick));
        press(Qt::Key_Return);
        QVERIFY(tabToNamed(QStringLiteral("linkageDepositoSubmit")));
        QTRY_VERIFY(pageChild<QWidget>(QStringLiteral("linkageDepositoSubmit"))->isEnabled());
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().last("POST", "/linkage/deposit"), 15000);
        settle(true);
        const RecordedRequest sent = *backend().log().last("POST", "/linkage/deposit");
        QCOMPARE(sent.responseStatus, 200);
        QCOMPARE(sent.part("nominal")->content, QByteArray("1500000"));
        QCOMPARE(QString::fromUtf8(sent.part("detailPenggunaan")->content), purpose);
        QCOMPARE(sent.part("namaBank")->content, QByteArray("BANK BNI"));
        QCOMPARE(QString::fromUtf8(sent.part("namaRekeningBank")->content), accountName);
        QCOMPARE(sent.part("noRekeningBank")->content, QByteArray("0012345678"));
        QCOMPARE(sent.part("file")->fileName, QStringLiteral("Surat Deposito.pdf"));
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        QTRY_VERIFY(isInside(topDialog(), QApplication::focusWidget()));
        press(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), LinkageSubmissionRoute::name(), 10000);
    }

    // The linkage credit wizard, every step by keys: texts with diacritics
    // and apostrophes, numbers with leading zeros, the regions found by typing
    // in their menus, the radios by the arrows, the birth dates by the
    // calendar's keys, the address tick by Space, the consent letter's tick
    // and its send by keys; the request carries what was typed.
    void linkageWizardByKeys()
    {
        if (!signInAndOpenByKeys(QStringLiteral("LINKAGE"),
                                 QStringLiteral("linkage_kredit"),
                                 LinkageCreditMainRoute::name()))
            return;
        const QString b = QStringLiteral("dataPemohonBadan.");
        const QString o = QStringLiteral("dataPemohonBadan.alamatKantor.");
        typeAt(b + "noIdentitasBadanUsaha", QStringLiteral("012345678901234"));
        typeAt(b + "namaBadan", QStringLiteral("CV Karya D'Sélatan"));
        typeAt(b + "pemilikManfaat", QStringLiteral("Ni Wayan Ayu D'Arsa"));
        QCOMPARE(searchAt(b + "bidangUsaha", QStringLiteral("Konstruksi")),
                 QStringLiteral("Konstruksi"));
        QCOMPARE(searchAt(b + "jenisBadan", QStringLiteral("CV")), QStringLiteral("CV"));
        typeAt(b + "pendapatanPerBulan", QStringLiteral("200000000"));
        typeAt(b + "noAktaPendirian", QStringLiteral("AKTA-012/2015"));
        typeAt(b + "noSkKemenkumhamAktaPendirian", QStringLiteral("AHU-0012345"));
        typeAt(b + "nib", QStringLiteral("0120001234567"));
        typeAt(b + "telepon", QStringLiteral("0211234567"));
        typeAt(b + "alamatEmailBadan", QStringLiteral("cv@karya.id"));
        addressAt(o);
        typeAt(o + "kodePos", QStringLiteral("12810"));
        typeAt(QStringLiteral("alamatLengkapKantor"), QStringLiteral("Jl. Tebet Raya 1"));
        typeAt(o + "rt", QStringLiteral("001"));
        typeAt(o + "rw", QStringLiteral("002"));
        continueByKeys(1, 1);
        if (QTest::currentTestFailed())
            return;

        const QString p = QStringLiteral("dataPemilikPengurusBadanUsaha.");
        const QString k = QStringLiteral("dataPemilikPengurusBadanUsaha.alamatSesuaiKtp.");
        const QString owner = QStringLiteral("I Gusti Ngurah D'Ñyoman Ütama");
        typeAt(p + "namaSesuaiIdentitasPemilik", owner);
        typeAt(p + "nikPemilik", QStringLiteral("0071010101900001"));
        typeAt(p + "npwp", QStringLiteral("0123456789012345"));
        typeAt(p + "teleponPemilik", QStringLiteral("08123456789"));
        typeAt(p + "alamatEmailPemilik", QStringLiteral("ngurah@karya.id"));
        radioAt(p + "jenisKelaminPemilik", 0);
        typeAt(p + "tempatLahirPemilik", QStringLiteral("Denpasar"));
        dateAt(p + "tanggalLahirPemilik", QDate(1975, 3, 5));
        QCOMPARE(searchAt(p + "statusPernikahanPemilik", QStringLiteral("Menikah")),
                 QStringLiteral("Menikah"));
        QCOMPARE(searchAt(p + "pendidikanTerakhir", QStringLiteral("S1")), QStringLiteral("S1"));
        typeAt(p + "pekerjaanPemilik", QStringLiteral("Wiraswasta"));
        QCOMPARE(searchAt(p + "jabatan", QStringLiteral("Direktur")), QStringLiteral("Direktur"));
        addressAt(k);
        typeAt(k + "kodePos", QStringLiteral("12810"));
        typeAt(QStringLiteral("alamatLengkapSesuaiKtp"), QStringLiteral("Jl. Tebet Barat 2"));
        typeAt(k + "rt", QStringLiteral("003"));
        typeAt(k + "rw", QStringLiteral("004"));
        QVERIFY(tabToNamed(p + "alamatSaatIniSesuaiKtp"));
        press(Qt::Key_Space);
        continueByKeys(2, 2);
        if (QTest::currentTestFailed())
            return;

        const QString c = QStringLiteral("dataPermohonanKredit.");
        QCOMPARE(searchAt(c + "jenisPermohonanKredit", QStringLiteral("Baru")),
                 QStringLiteral("Baru"));
        QCOMPARE(searchAt(c + "tujuanFasilitasKredit", QStringLiteral("Modal Kerja")),
                 QStringLiteral("Modal Kerja"));
        typeAt(c + "jumlahPermohonanKredit", QStringLiteral("500000000"));
        QCOMPARE(searchAt(c + "jangkaWaktuKreditBulan", QStringLiteral("24 bulan")),
                 QStringLiteral("2 tahun (24 bulan)"));
        auto *period = pageChild<RadioButtonGroup>(c + "periodePembayaran");
        QVERIFY(period);
        radioAt(c + "periodePembayaran", int(period->options().size()) - 1);
        continueByKeys(3, 3);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(searchAt(QStringLiteral("dataAgunan.agunan"), QStringLiteral("Tanah dan")),
                 QStringLiteral("Tanah dan Bangunan"));
        typeAt(QStringLiteral("dataAgunan.keteranganAgunan"), QStringLiteral("SHM No. 012"));
        radioAt(QStringLiteral("dataPenjamin.tipePenjamin"), 0);
        const QString g = QStringLiteral("dataPenjamin.individu.");
        const QString ga = QStringLiteral("dataPenjamin.individu.alamat.");
        QTRY_VERIFY(pageChild<QWidget>(g + "nik"));
        const QString guarantor = QStringLiteral("Siti 'Aisyah Rahmawatï");
        typeAt(g + "namaSesuaiIdentitas", guarantor);
        typeAt(g + "nik", QStringLiteral("0001010101900002"));
        radioAt(g + "jenisKelamin", 1);
        typeAt(g + "tempatLahir", QStringLiteral("Bandung"));
        dateAt(g + "tanggalLahir", QDate(1985, 3, 2));
        typeAt(g + "pekerjaan", QStringLiteral("Pedagang"));
        QCOMPARE(searchAt(g + "statusPernikahan", QStringLiteral("Menikah")),
                 QStringLiteral("Menikah"));
        typeAt(g + "keterangan", QStringLiteral("Istri pemilik"));
        addressAt(ga);
        typeAt(ga + "kodePos", QStringLiteral("12810"));
        typeAt(QStringLiteral("alamatLengkapPenjamin"), QStringLiteral("Jl. Penjamin 3"));
        typeAt(ga + "rt", QStringLiteral("007"));
        typeAt(ga + "rw", QStringLiteral("008"));
        continueByKeys(5, -1);
        if (QTest::currentTestFailed())
            return;

        // The consent letter: it holds the keyboard; its tick by Space, its send by Enter.
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        QWidget *letter = topDialog();
        QTRY_VERIFY(isInside(letter, QApplication::focusWidget()));
        auto *declaration =
            letter->findChild<QWidget *>(QStringLiteral("linkageCreditConsentDeclaration"));
        QVERIFY(declaration);
        QVERIFY(tabTo(declaration));
        press(Qt::Key_Space);
        QWidget *send = letter->findChild<QWidget *>(QStringLiteral("linkageCreditConsentSend"));
        QVERIFY(send);
        QTRY_VERIFY(send->isEnabled());
        QVERIFY(tabTo(send));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().last("POST", "/linkage/kredit"), 15000);
        settle(true);
        const RecordedRequest sent = *backend().log().last("POST", "/linkage/kredit");
        QCOMPARE(sent.responseStatus, 201);
        const QJsonObject body = sent.jsonDocument().object();
        const QJsonObject badan = body.value("dataPemohonBadan").toObject();
        QCOMPARE(badan.value("noIdentitasBadanUsaha").toString(),
                 QStringLiteral("012345678901234"));
        QCOMPARE(badan.value("namaBadan").toString(), QStringLiteral("CV Karya D'Sélatan"));
        QCOMPARE(badan.value("pemilikManfaat").toArray(),
                 QJsonArray{QStringLiteral("Ni Wayan Ayu D'Arsa")});
        QCOMPARE(badan.value("nib").toString(), QStringLiteral("0120001234567"));
        QCOMPARE(badan.value("alamatKantor").toObject().value("kel").toString(),
                 QStringLiteral("3174011001"));
        QCOMPARE(badan.value("alamatKantor").toObject().value("rt").toString(),
                 QStringLiteral("001"));
        const QJsonObject pemilik = body.value("dataPemilikPengurusBadanUsaha").toObject();
        QCOMPARE(pemilik.value("namaSesuaiIdentitasPemilik").toString(), owner);
        QCOMPARE(pemilik.value("nikPemilik").toString(), QStringLiteral("0071010101900001"));
        QCOMPARE(pemilik.value("npwp").toString(), QStringLiteral("0123456789012345"));
        QCOMPARE(pemilik.value("tanggalLahirPemilik").toString(), QStringLiteral("1975-03-05"));
        const QJsonObject kredit = body.value("dataPermohonanKredit").toObject();
        QCOMPARE(kredit.value("jumlahPermohonanKredit").toString(), QStringLiteral("500.000.000"));
        const QJsonObject individu =
            body.value("dataPenjamin").toObject().value("individu").toObject();
        QCOMPARE(individu.value("namaSesuaiIdentitas").toString(), guarantor);
        QCOMPARE(individu.value("nik").toString(), QStringLiteral("0001010101900002"));
        QCOMPARE(individu.value("tanggalLahir").toString(), QStringLiteral("1985-03-02"));
        QCOMPARE(individu.value("alamat").toObject().value("rw").toString(), QStringLiteral("008"));
        // The answer holds the keyboard; Escape leads on to the landing, with
        // no question about leaving a form that has been sent.
        QTRY_VERIFY_WITH_TIMEOUT(topDialog() && topDialog()->objectName() ==
                                                    QLatin1String("popupConfirmSubmission"),
                                 10000);
        QTRY_VERIFY(isInside(topDialog(), QApplication::focusWidget()));
        press(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), LinkageSubmissionRoute::name(), 10000);
        QVERIFY(!topDialog());
    }

    // From the login page by keys: the forgotten-password link by Tab and
    // Enter, the address typed and sent by Enter on the button, the reset
    // form's fields in reading order (each past its eye), the code and Enter
    // on "Kirim"; then the sign-in with the new password, all by keys.
    void forgotResetAndSignInByKeys()
    {
        const QString email = QStringLiteral("Admin@BPR-Sumber-Rejeki.test");
        const QString password = QStringLiteral("Baru'Sandi-456");
        openApp({1366, 768});
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QStringLiteral("loginScreen"), 10000);
        view()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), view()->window());
        QVERIFY(tabToNamed(QStringLiteral("loginForgotPasswordLink")));
        press(Qt::Key_Return);
        QTRY_COMPARE(currentPageName(), QStringLiteral("forgotPasswordScreen"));
        typeAt(QStringLiteral("forgotEmailField"), email);
        QVERIFY(tabToNamed(QStringLiteral("forgotSubmitButton")));
        press(Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QStringLiteral("resetPasswordScreen"), 10000);
        QVERIFY(settle().isEmpty());
        typeAt(QStringLiteral("resetPasswordField"), password);
        typeAt(QStringLiteral("resetConfirmField"), password);
        const QString code = backend().withData(
            [&](const SampleData &data) { return data.pendingResetCodes.value(email.toLower()); });
        QVERIFY(!code.isEmpty());
        typeAt(QStringLiteral("resetCodeField"), code);
        QVERIFY(tabToNamed(QStringLiteral("resetSubmitButton")));
        press(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QStringLiteral("loginScreen"), 10000);
        const RecordedRequest reset = *backend().log().last("POST", "/reset-password");
        QCOMPARE(reset.json().value("email").toString(), email);
        QVERIFY(reset.json().value("password").toString() == password);
        QVERIFY(reset.json().value("password_confirm").toString() == password);
        QCOMPARE(reset.json().value("otp").toString(), code);

        typeAt(QStringLiteral("loginEmailField"), email);
        typeAt(QStringLiteral("loginPasswordField"), password);
        QVERIFY(tabToNamed(QStringLiteral("loginButton")));
        press(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 15000);
    }

    // A single NPWP check: the number kind switched to NPWP by the arrows
    // and Space, a 15-digit number with leading zeros, a name with an
    // apostrophe and diacritics, sent by Enter; the request carries them.
    void npwpSingleByKeys()
    {
        if (!signInAndOpenByKeys(QStringLiteral("VERIFIKASI_NPWP"),
                                 QStringLiteral("ajukan_verifikasi_npwp"),
                                 AjukanVerifikasiNpwpRoute::name()))
            return;
        auto *kinds = pageChild<RadioButtonGroup>(QStringLiteral("npwpDocumentType"));
        QVERIFY(kinds);
        int npwp = -1;
        for (int i = 0; i < kinds->options().size(); ++i) {
            if (kinds->options().at(i)->value() == QLatin1String("NPWP"))
                npwp = i;
        }
        QVERIFY(npwp >= 0);
        radioAt(QStringLiteral("npwpDocumentType"), npwp);
        // The new number field shows from the event loop, before the next key.
        QTRY_VERIFY(pageChild<QWidget>(QStringLiteral("npwpNpwpNumberInput")) &&
                    pageChild<QWidget>(QStringLiteral("npwpNpwpNumberInput"))->isVisible());
        const QString number = QStringLiteral("001234567890123");
        const QString name = QStringLiteral("Putu D'Ayu Wèdari");
        typeAt(QStringLiteral("npwpNpwpNumberInput"), number);
        typeAt(QStringLiteral("npwpNameInput"), name);
        QVERIFY(tabToNamed(QStringLiteral("npwpSingleSubmit")));
        QTRY_VERIFY(pageChild<QWidget>(QStringLiteral("npwpSingleSubmit"))->isEnabled());
        press(Qt::Key_Return);
        // The question holds the keyboard; its confirm by Tab and Enter.
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        QTRY_VERIFY(isInside(topDialog(), QApplication::focusWidget()));
        QWidget *confirm =
            topDialog()->findChild<QWidget *>(QStringLiteral("npwpConfirmPopupConfirm"));
        QVERIFY(confirm);
        QVERIFY(tabTo(confirm));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().last("POST", "/npwp-verification/verify"), 15000);
        settle(true);
        const QJsonObject body = backend().log().last("POST", "/npwp-verification/verify")->json();
        QCOMPARE(body.value("verificationType").toString(), QStringLiteral("NPWP"));
        QCOMPARE(body.value("inputNumber").toString(), number);
        QCOMPARE(body.value("fullName").toString(), name);
        // The result holds the keyboard; Escape closes it.
        QTRY_VERIFY_WITH_TIMEOUT(
            topDialog() && topDialog()->objectName() == QLatin1String("npwpResultPopup"), 15000);
        const QPointer<QWidget> popup = topDialog();
        QTRY_VERIFY(isInside(popup, QApplication::focusWidget()));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!popup || !popup->isVisible());
    }

    // The KTP bulk check: "Kolektif" by the arrows and Space, the sheet
    // picked by Enter on the picker's button, the question confirmed and the
    // result closed by keys; the sheet goes out as it is on disk.
    void ktpBulkByKeys()
    {
        const QByteArray sheet =
            QStringLiteral("NIK;Nama;Tanggal Lahir\n"
                           "0031740917089001;Ni Made D'Ayu Sárasvati;05-03-1975\n")
                .toUtf8();
        const QString path = m_files.filePath(QStringLiteral("daftar.csv"));
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(sheet);
        }
        FileChooser::install(&m_chooser);
        m_chooser.answer = {path};
        if (!signInAndOpenByKeys(QStringLiteral("VERIFIKASI_KTP"),
                                 QStringLiteral("unggah_data_ktp"),
                                 AnalisaKtpAjukanRoute::name()))
            return;
        radioAt(QStringLiteral("ktpVerificationType"), 1);
        auto *picker = pageChild<QWidget>(QStringLiteral("ktpBulkPicker"));
        QVERIFY(picker);
        QTRY_VERIFY(picker->isVisible());
        auto *pick = picker->findChild<QAbstractButton *>();
        QVERIFY(pick);
        QVERIFY(tabTo(pick));
        press(Qt::Key_Return);
        QTRY_VERIFY(pageChild<QWidget>(QStringLiteral("ktpBulkSubmitButton"))->isEnabled());
        QVERIFY(tabToNamed(QStringLiteral("ktpBulkSubmitButton")));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        QTRY_VERIFY(isInside(topDialog(), QApplication::focusWidget()));
        QWidget *confirm =
            topDialog()->findChild<QWidget *>(QStringLiteral("ktpSubmitPopupConfirm"));
        QVERIFY(confirm);
        QVERIFY(tabTo(confirm));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().last("POST", "/identity-verification/verify-bulk"),
                                 15000);
        settle(true);
        const RecordedRequest sent =
            *backend().log().last("POST", "/identity-verification/verify-bulk");
        QCOMPARE(sent.responseStatus, 201);
        QVERIFY(sent.part("file"));
        QCOMPARE(sent.part("file")->fileName, QStringLiteral("daftar.csv"));
        QCOMPARE(sent.part("file")->size, sheet.size());
        QTRY_VERIFY_WITH_TIMEOUT(
            topDialog() && topDialog()->objectName() == QLatin1String("ktpBulkResultPopup"), 15000);
        const QPointer<QWidget> popup = topDialog();
        QTRY_VERIFY(isInside(popup, QApplication::focusWidget()));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!popup || !popup->isVisible());
    }

    // The date-range statement of a check list, by keys alone: its menu opens
    // by Enter and the panel takes the keys on its first date; Tab goes round
    // the panel's own controls; Escape closes it and the keys are back on its
    // trigger. Opened again, each day is chosen in its field's calendar by
    // keys (Enter opens it, PageUp goes a month back, Home to the month's
    // first day, the arrows by a day, Enter takes the day), "Unduh" is reached
    // by Tab and pressed by Enter, and the statement of exactly those days is
    // saved where the save dialog said.
    void rangeStatementByKeys_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("routeName");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("path");
        QTest::newRow("KTP") << "VERIFIKASI_KTP" << IdVerificationActivityListRoute::name()
                             << "ktpRange"
                             << "/identity-verification/pdf-summary";
        QTest::newRow("NPWP") << "VERIFIKASI_NPWP" << NpwpActivityListRoute::name() << "npwpRange"
                              << "/npwp-verification/pdf-summary";
    }
    void rangeStatementByKeys()
    {
        QFETCH(QString, entry);
        QFETCH(QString, routeName);
        QFETCH(QString, prefix);
        QFETCH(QString, path);
        const QString file = m_files.filePath(prefix + QStringLiteral(".pdf"));
        m_saver.answer = file;
        SaveFileChooser::install(&m_saver);
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        view()->router()->setFocus(Qt::OtherFocusReason);
        QVERIFY(tabToNamed(QStringLiteral("serviceCardButton_") + entry));
        press(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), routeName, 15000);
        QVERIFY(settle().isEmpty());
        auto *trigger = pageChild<QWidget>(prefix + QStringLiteral("Trigger"));
        QVERIFY(trigger);
        QVERIFY(tabTo(trigger));
        press(Qt::Key_Return);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QPointer<QWidget> panel = QApplication::activePopupWidget();
        QCOMPARE(panel->objectName(), prefix + QStringLiteral("Panel"));
        QVERIFY(activeAtLast(panel));
        auto *from = panel->findChild<Datepicker2 *>(prefix + QStringLiteral("From"));
        auto *to = panel->findChild<Datepicker2 *>(prefix + QStringLiteral("To"));
        QVERIFY(from && to);
        // The panel took the keys: its first date, with no Tab pressed.
        QTRY_VERIFY2(isInside(from, QApplication::focusWidget()),
                     qPrintable(nameOf(QApplication::focusWidget())));
        // Tab goes round the panel's controls, the two dates ("Unduh" waits
        // for them), and never leaves it.
        QList<QWidget *> round;
        for (int i = 0; i < 6; ++i) {
            press(Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            QVERIFY2(isInside(panel, now), qPrintable(nameOf(now)));
            if (!round.contains(now))
                round << now;
        }
        QVERIFY(
            std::any_of(round.cbegin(), round.cend(), [&](QWidget *w) { return isInside(to, w); }));
        // Escape closes it; the keys go back to the trigger.
        press(Qt::Key_Escape);
        QTRY_VERIFY(!panel || !panel->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), trigger);

        // Again, with the first and the tenth of last month chosen.
        press(Qt::Key_Return);
        QTRY_VERIFY(QApplication::activePopupWidget());
        panel = QApplication::activePopupWidget();
        auto *range = qobject_cast<UnduhHasilVerifikasiPanel *>(panel.data());
        QVERIFY(range);
        QVERIFY(activeAtLast(panel));
        QTRY_VERIFY(isInside(range->startPicker(), QApplication::focusWidget()));
        const QDate month = AppClock::now().date().addMonths(-1);
        const QDate first(month.year(), month.month(), 1);
        const QDate tenth = first.addDays(9);
        // Both calendars open on today, the last day either field offers:
        // a month back, its first day, then so many days on.
        const QList<std::pair<Datepicker2 *, int>> picks = {{range->startPicker(), 0},
                                                            {range->endPicker(), 9}};
        for (const auto &[field, daysOn] : picks) {
            QVERIFY(tabTo(field));
            press(Qt::Key_Return);
            QPointer<QWidget> calendar = field->openPicker();
            QVERIFY(calendar);
            QVERIFY2(activeAtLast(calendar), "the calendar closed before it had the keys");
            press(Qt::Key_PageUp);
            press(Qt::Key_Home);
            for (int i = 0; i < daysOn; ++i)
                press(Qt::Key_Right);
            press(Qt::Key_Return);
            QTRY_VERIFY(!calendar);
            QVERIFY2(range->isVisible(), "the panel closed with the calendar");
            QTRY_VERIFY(isInside(field, QApplication::focusWidget()));
        }
        QCOMPARE(range->startDate(), std::optional<QDate>(first));
        QCOMPARE(range->endDate(), std::optional<QDate>(tenth));
        QVERIFY(range->downloadButton()->isEnabled());
        QVERIFY(tabTo(range->downloadButton()));
        // The panel is a window of its own: its "Unduh" shows the ring all the same.
        const KeyboardFocusAid *aid = view()->findChild<KeyboardFocusAid *>();
        QVERIFY(aid);
        QCOMPARE(aid->ringedControl(), range->downloadButton());
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().last("GET", path), 15000);
        QVERIFY(settle().isEmpty());
        QCOMPARE(m_saver.asked, 1);
        const RecordedRequest sent = *backend().log().last("GET", path);
        QCOMPARE(sent.responseStatus, 200);
        QCOMPARE(sent.queryValue(QStringLiteral("dateFrom")).value_or(QString()),
                 first.toString(Qt::ISODate));
        QCOMPARE(sent.queryValue(QStringLiteral("dateTo")).value_or(QString()),
                 tenth.toString(Qt::ISODate));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith("%PDF"));
    }
};

QTEST_MAIN(TstKeyboardForms)
#include "tst_keyboard_forms.moc"
